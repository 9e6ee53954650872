#pragma once
// A small corpus-0 text without a module file for the reference tests: its
// verse table and versification are written with the module writer and read
// back; book names, abbreviations and canonical numbers are set here.

#include <memory>
#include <string>
#include <vector>

#include "foundation/string_arrays.h"
#include "modules/text/proto_version.h"
#include "modules/text/verse_match.h"
#include "modules/text/verse_table.h"
#include "platform/files/file.h"
#include "support/module_writer.h"
#include "support/string_list_fakes.h"
#include "support/temp_path_override.h"

struct TFixtureBook {
  std::string name;
  std::string abbrev;
  int32_t canon;
  std::vector<int32_t> chapters;  // verses per chapter
  std::vector<int32_t> match = {};
  std::vector<int32_t> invMatch = {};
};

// Genesis (50 chapters of 10 verses), Exodus, Leviticus, Matthew, John,
// Jude (one chapter), Jonah and 1 John.
inline std::vector<TFixtureBook> StandardFixtureBooks() {
  return {{"GENESIS", "Gen.", 1, std::vector<int32_t>(50, 10)},
          {"EXODUS", "Exod.", 2, {8, 8, 8}},
          {"LEVITICUS", "Lev.", 3, {5, 5}},
          {"MATTHEW", "Matt.", 40, {6, 6}},
          {"JOHN", "John", 43, {5, 5, 5}},
          {"JUDE", "Jude", 65, {25}},
          {"JONAH", "Jonah", 32, {4, 4}},
          {"1JOHN", "1John", 62, {4, 4, 4, 4, 4}}};
}

class TReferenceTestText : public TProtoVersion {
 public:
  explicit TReferenceTestText(const std::vector<TFixtureBook>& books = StandardFixtureBooks(),
                              const std::string& moduleName = "TEST", bool isTool = false,
                              TVerseTableSpec* spec = nullptr)
      : TProtoVersion(nullptr), fIsTool(isTool) {
    SetModuleName(moduleName);
    std::vector<std::vector<int32_t>> chapters;
    std::vector<TBookMatchSpec> matches;
    fBookNames = std::make_unique<TStrArray>();
    fBookAbbrevs = std::make_unique<TStrArray>();
    for (const TFixtureBook& b : books) {
      chapters.push_back(b.chapters);
      matches.push_back({b.canon, b.match, b.invMatch});
      fBookNames->Add(b.name);
      fBookAbbrevs->Add(b.abbrev);
    }
    TModuleWriter w;
    WriteVerseTable(w, spec != nullptr ? *spec : MakeVerseTableSpec(chapters));
    WriteVsMatchNew(w, matches);
    const std::string path = fTemp.Path() + "text.bin";
    w.WriteFile(path);
    TFile* file = OpenModuleTestFile(path);
    bool err = false;
    fVsTable = std::make_unique<TVsTable>(file, 0, false, false, true, err);
    fCorpus = 0;
    fNumBooks = static_cast<int16_t>(books.size());
    fMatchFacts.corpus = 0;
    fMatchFacts.numBooks = fNumBooks;
    fMatchFacts.isTool = isTool;
    fVsMatch.reset(TVsMatch::Create(file, &fMatchFacts, fVsTable->fBookCount, err));
    fVsMatch->fVsTable = fVsTable.get();
    fLoadedOK = !err;
    DisposeTFile(file);
  }
  bool IsToolModule() const override { return fIsTool; }

  // The verse index of book, displayed chapter and verse.
  int16_t V(int32_t book, int32_t chapter, int32_t verse) const {
    int16_t index = 0;
    bool beyond = false;
    fVsTable->MakeVerse(book, chapter, verse, index, beyond);
    return index;
  }

  TTempPathOverride fTemp;
  bool fIsTool = false;
  bool fLoadedOK = false;
};

// Installs in-memory string lists for the test and removes them after.
class TScopedStringLists {
 public:
  TScopedStringLists() {
    gLocalizableStrResource = &fLists;
    gInternalStrResource = &fLists;
  }
  ~TScopedStringLists() {
    gLocalizableStrResource = nullptr;
    gInternalStrResource = nullptr;
  }
  void Set(int16_t list, int16_t index, const std::string& text) { fLists.fTexts[{list, index}] = text; }
  TMapStrResource fLists;
};
