// Writing the Library back: a tools section of 3,000 entries (folders of 30
// tools) stored in its library file, and 2,000 bookmark entries merged into
// the bookmark dictionaries (the look-up by folded module name and index).

#include <benchmark/benchmark.h>

#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "foundation/text_convert.h"
#include "foundation/typed_arrays.h"
#include "library/library_bookmark.h"
#include "library/library_nodes.h"
#include "library/library_sections.h"
#include "library/library_write_back.h"
#include "panes/bookmarks/bookmarks.h"
#include "platform/data/dictionary.h"
#include "settings/records/folder_rec.h"
#include "settings/files/pref_file.h"

namespace {

constexpr int kToolEntries = 3000;
constexpr int kToolsPerFolder = 30;
constexpr int kBookmarks = 2000;

class TWriteBackFolder {
 public:
  TWriteBackFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "qvn-bench-XXXXXX").string();
    if (::mkdtemp(pattern.data()) != nullptr) fFolder = pattern;
  }
  ~TWriteBackFolder() {
    std::error_code ec;
    if (!fFolder.empty()) std::filesystem::remove_all(fFolder, ec);
  }
  std::string Path(const std::string& name) const { return fFolder + "/" + name; }

 private:
  std::string fFolder;
};

void BM_WriteBackToolList(benchmark::State& state) {
  TWriteBackFolder folder;
  bool error = false;
  TNewSettingsFile file(folder.Path("Tool Library.apref"), error);
  TLibraryTree tree;
  auto* root = new TOrganizeNode(&tree, kToolsSection, 0, 0, u"Tools", true, false, true, false);
  tree.fSections[kToolsSection - 1] = root;
  TOrganizeNode* current = nullptr;
  for (int i = 0; i < kToolEntries; ++i) {
    if (i % (kToolsPerFolder + 1) == 0) {
      current = new TOrganizeNode(&tree, kToolsSection, 0, 0, u"Folder " + AnsiToUStr(std::to_string(i)), true,
                                  false, false, false);
      root->Add(current);
      continue;
    }
    current->Add(new TOrganizeNode(&tree, kToolsSection, 0, 0, u"Tool " + AnsiToUStr(std::to_string(i)), false,
                                   false, false, false));
  }
  TLibraryWriteTargets targets;
  targets.toolLibrary = &file;
  targets.now = [] { return 1.0; };
  bool toggle = false;
  for (auto _ : state) {
    // A change each round, so the file is really written.
    root->Get(1)->fFolderRec->isOpen = toggle = !toggle;
    tree.fSectionChanged[kToolsSection - 1] = true;
    if (!WriteLibrarySections(tree, targets)) state.SkipWithError("the tool list was not written");
  }
  state.SetItemsProcessed(state.iterations() * kToolEntries);
}
BENCHMARK(BM_WriteBackToolList)->Unit(benchmark::kMillisecond);

void BM_MergeBookmarks(benchmark::State& state) {
  TLibraryTree tree;
  TOrganizeNode root(&tree, kUserFilesSection, kBookmarksSubKind, 0, u"Bookmarks", true, false, true, false);
  for (int i = 0; i < kBookmarks; ++i) {
    const std::string name = "Module " + std::to_string(i % 200);
    auto* row = new TOrganizeNode(&tree, kUserFilesSection, kBookmarksSubKind, 0, AnsiToUStr(name), false, false,
                                  false, false);
    auto* payload = new TBookmarkDefaultRec();
    payload->fModuleName = name;
    payload->fIndex = i;
    row->SetPayload(payload);
    root.Add(row);
  }
  const std::vector<TLibraryWalkEntry> entries = WalkLibrarySection(&root, false);
  for (auto _ : state) {
    state.PauseTiming();
    auto* bookmarks = new TObjectArray();
    // Stored in the reverse order of the tree.
    for (int i = kBookmarks - 1; i >= 0; --i) {
      TDictionary* dict = nullptr;
      NewDictionary(dict);
      SetDictionaryString(dict, kBookmarkModuleNameKey, "MODULE " + std::to_string(i % 200));
      SetDictionaryLongInt(dict, kBookmarkIndexKey, i);
      bookmarks->Add(dict);
    }
    state.ResumeTiming();
    MergeLibraryBookmarks(entries, bookmarks, 2.0);
    if (bookmarks->Count() != kBookmarks) state.SkipWithError("bookmarks were lost in the merge");
    state.PauseTiming();
    FreePrefDictArray(bookmarks);
    state.ResumeTiming();
  }
  state.SetItemsProcessed(state.iterations() * kBookmarks);
}
BENCHMARK(BM_MergeBookmarks)->Unit(benchmark::kMillisecond);

}  // namespace
