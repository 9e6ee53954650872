// One keystroke in the Library's search field over 3,000 module rows in 30
// folders, every row with a cache record of 66 book keys: in the mode that
// tries every fact (names, titles, credits, lists) and in the book-key mode.

#include <benchmark/benchmark.h>

#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "foundation/string_arrays.h"
#include "foundation/text_convert.h"
#include "library/library_cache.h"
#include "library/library_nodes.h"
#include "library/library_search.h"
#include "library/library_sections.h"
#include "settings/records/folder_rec.h"

namespace {

constexpr int kRows = 3000;
constexpr int kFolders = 30;
constexpr int kBookKeys = 66;

class TSearchedLibrary {
 public:
  TSearchedLibrary() {
    std::string pattern = (std::filesystem::temp_directory_path() / "qvn-bench-XXXXXX").string();
    if (::mkdtemp(pattern.data()) != nullptr) fFolder = pattern;
    fCache = std::make_unique<TLibraryCache>(fFolder + "/Library.cache", std::vector<TLibraryCacheItem>{},
                                             [](const TLibraryCacheItem&, const TThreadData&,
                                                std::vector<std::unique_ptr<TLibraryCacheRec>>&) {});
    for (int32_t s = 1; s <= kLibrarySectionCount; ++s)
      fTree.fSections[s - 1] = new TOrganizeNode(&fTree, s, 0, 0, u"root", true, false, true, false);
    TOrganizeNode* texts = fTree.SectionRoot(kTextsSection);
    for (int f = 0; f < kFolders; ++f) {
      auto* folder =
          new TOrganizeNode(&fTree, kTextsSection, 0, 0, u"Folder " + Num16(f), true, false, false, false);
      texts->Add(folder);
      for (int i = 0; i < kRows / kFolders; ++i) {
        std::string name = "Module " + std::to_string(100000 + f * 1000 + i);
        folder->Add(new TOrganizeNode(&fTree, kTextsSection, 0, 0, MacRomanToUStr(name), false, false, false, false));
        auto* rec = new TLibraryCacheRec();
        rec->fLibrarySection = kTextsSection;
        rec->fName = name;
        rec->fStoredTitle = "The Holy Bible, edition " + name;
        rec->fModuleTitle = "A translation of the Scriptures (" + name + ")";
        rec->fAuthor = "Translators of " + name;
        auto keys = std::make_unique<TStrArray>();
        auto names = std::make_unique<TStrArray>();
        for (int k = 1; k <= kBookKeys; ++k) {
          keys->Add("Book" + std::to_string(100 + k));
          names->Add("Book name " + std::to_string(k));
        }
        keys->Sort();
        rec->SetLists(nullptr, std::move(keys), std::move(names));
        int32_t index = 0;
        fCache->Find(rec->fLibrarySection, rec->fName, index);
        fCache->Insert(index, rec);
      }
    }
    fSearch = std::make_unique<TLibrarySearch>(fTree, fCache.get());
  }
  ~TSearchedLibrary() {
    fSearch.reset();
    fCache.reset();
    std::error_code ec;
    if (!fFolder.empty()) std::filesystem::remove_all(fFolder, ec);
  }
  static std::u16string Num16(int n) { return MacRomanToUStr(std::to_string(n)); }

  // A keystroke: the text differs from the last one searched.
  size_t Keystroke(int32_t mode, const std::u16string& text) {
    fSearch->fSearchMode = mode;
    fTree.fLastFilterText.clear();
    fSearch->ApplySearchFilter(text);
    return fSearch->fFindMatches.size();
  }

 private:
  std::string fFolder;
  std::unique_ptr<TLibraryCache> fCache;
  TLibraryTree fTree;
  std::unique_ptr<TLibrarySearch> fSearch;
};

TSearchedLibrary& Library() {
  static TSearchedLibrary library;
  return library;
}

void BM_KeystrokeAllModes(benchmark::State& state) {
  TSearchedLibrary& library = Library();
  for (auto _ : state) benchmark::DoNotOptimize(library.Keystroke(kSearchAllModes, u"holy bi"));
  state.counters["rows"] = kRows;
}
BENCHMARK(BM_KeystrokeAllModes)->Unit(benchmark::kMillisecond);

void BM_KeystrokeBookKeys(benchmark::State& state) {
  TSearchedLibrary& library = Library();
  for (auto _ : state) benchmark::DoNotOptimize(library.Keystroke(kSearchTextKeys, u"book1"));
  state.counters["rows"] = kRows;
}
BENCHMARK(BM_KeystrokeBookKeys)->Unit(benchmark::kMillisecond);

}  // namespace
