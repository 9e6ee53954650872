#include "library/library_cache_names.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "foundation/string_arrays.h"
#include "framework/jobs/thread_jobs.h"
#include "modules/text/references/reference_fixture.h"
#include "modules/text/version.h"
#include "modules/tools/loaded_modules.h"
#include "platform/data/dictionary.h"
#include "support/module_writer.h"
#include "support/temp_path_override.h"
#include "support/text_module_writer.h"

namespace {

using Texts = std::vector<std::string>;

void Fill(TStrArray& list, const Texts& items) {
  for (const std::string& s : items) list.Add(s);
}

std::vector<std::pair<std::string, std::string>> Pairs(const TStrArray& keys, const TStrArray& values) {
  std::vector<std::pair<std::string, std::string>> out;
  for (int32_t i = 1; i <= keys.Count(); ++i) out.emplace_back(keys.Get(i), values.Get(i));
  return out;
}

}  // namespace

TEST(LibraryBookKeys, EachBookGivesItsKeyItsNameAndItsOtherNameOnceSorted) {
  using P = std::vector<std::pair<std::string, std::string>>;
  struct Case {
    const char* what;
    Texts names;
    bool withAbbrevs;
    Texts abbrevs;
    bool withOthers;
    Texts others;
    P want;
  };
  const Case cases[] = {
      {"abbreviation and name", Texts({"GENESIS"}), true, Texts({"Gen"}), false, {},
       P{{"Gen", "Genesis"}, {"Genesis", "Genesis"}}},
      {"abbreviation equal to the title-cased name gives one key", Texts({"JOB"}), true, Texts({"Job"}), false,
       {}, P{{"Job", "Job"}}},
      {"without abbreviations the untreated name is the key", Texts({"EXODUS"}), false, {}, false, {},
       P{{"EXODUS", "Exodus"}, {"Exodus", "Exodus"}}},
      {"an other name stands for itself; one equal to the key is left out", Texts({"PSALMS", "AMOS"}), true,
       Texts({"Ps", "Am"}), true, Texts({"Psalter", "Am"}),
       P{{"Am", "Amos"}, {"Amos", "Amos"}, {"Ps", "Psalms"}, {"Psalms", "Psalms"}, {"Psalter", "Psalter"}}},
      // MacRoman 0x83 is a capital E with acute: sorted as a plain E.
      {"accents are folded for the order, case is kept", Texts({"EZRA", "\x83XODE"}), true,
       Texts({"Ez", "\x83x"}), false, {},
       P{{"\x83x", "\x83xode"}, {"\x83xode", "\x83xode"}, {"Ez", "Ezra"}, {"Ezra", "Ezra"}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TStrArray names, abbrevs, others, keys, values;
    Fill(names, c.names);
    Fill(abbrevs, c.abbrevs);
    Fill(others, c.others);
    AddBookKeys(names, c.withAbbrevs ? &abbrevs : nullptr, c.withOthers ? &others : nullptr, keys, values);
    EXPECT_EQ(Pairs(keys, values), c.want);
  }
}

TEST(LibraryBookKeys, InsertPositionFindsEqualKeysAndPlacesNewOnes) {
  TStrArray keys;
  Fill(keys, {"Am", "Gen", "Ps"});
  struct Case {
    const char* key;
    int32_t want;
  };
  const Case cases[] = {{"Am", 1}, {"Gen", 2}, {"Ps", 3}, {"A", 1}, {"Ex", 2}, {"Zech", 4}, {"gen", 4}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.key);
    EXPECT_EQ(FindKeyInsertPosition(keys, c.key), c.want);
  }
}

TEST(LibraryCacheRecords, AnItemThatIsNoModuleGetsOneRecordNamedAfterIt) {
  TThreadData job;
  std::vector<std::unique_ptr<TLibraryCacheRec>> records;
  MakeLibraryCacheRecords({6, "Sermon notes", 0}, job, records);
  ASSERT_EQ(records.size(), 1u);
  EXPECT_EQ(records[0]->fStoredTitle, "Sermon notes");
  EXPECT_EQ(records[0]->fInfoStrings, nullptr);
  EXPECT_EQ(records[0]->fEntryKeys, nullptr);
}

TEST(LibraryCacheRecords, AModuleThatIsNotInstalledKeepsItsNameAsStoredTitle) {
  TThreadData job;
  std::vector<std::unique_ptr<TLibraryCacheRec>> records;
  MakeLibraryCacheRecords({2, "NoSuchText", 1}, job, records);
  ASSERT_EQ(records.size(), 1u);
  EXPECT_EQ(records[0]->fStoredTitle, "NoSuchText");
  EXPECT_EQ(records[0]->fEntryCount, 0);
}

TEST(LibraryCacheRecords, AnOpenTextGivesItsNameInformationStringsAndBookKeys) {
  TScopedStringLists lists;
  lists.Set(11000, 23, "module.typewords StrArray");
  TTempFolder folder;
  TTextModuleSpec spec;
  spec.bookNames = {"GENESIS", "EXODUS"};
  spec.bookAbbrevs = {"Gen", "Exodus"};
  const std::string path = folder.Path() + "KJVT.qvt";
  ASSERT_TRUE(WriteTextModule(spec).WriteFile(path));
  bool err = false;
  std::unique_ptr<TVersion> text = TVersion::Create(OpenModuleTestFile(path), err, false, 0);
  ASSERT_FALSE(err);
  text->SetModuleName("KJVT");
  text->fInfoDict = std::make_unique<TDictionary>();
  TStrArray words;
  Fill(words, {"Translation", "bible", "English"});
  SetDictionaryStrArray(text->fInfoDict.get(), u"module.typewords StrArray", &words);
  TLoadedModulesList loaded(kLoadedTexts);
  loaded.AddModule(text.release());
  SetLoadedModulesList(kLoadedTexts, &loaded);

  std::string storedTitle;
  std::unique_ptr<TStrArray> info, keys, names;
  GetModuleBookNames(1, "kjvt", storedTitle, info, keys, names);
  SetLoadedModulesList(kLoadedTexts, nullptr);

  EXPECT_EQ(storedTitle, "KJVT");
  ASSERT_NE(info, nullptr);
  EXPECT_EQ(Pairs(*info, *info), (std::vector<std::pair<std::string, std::string>>{
                                      {"bible", "bible"}, {"English", "English"}, {"Translation", "Translation"}}));
  ASSERT_NE(keys, nullptr);
  ASSERT_NE(names, nullptr);
  // Exodus's abbreviation is its name: one key for it.
  EXPECT_EQ(Pairs(*keys, *names), (std::vector<std::pair<std::string, std::string>>{
                                      {"Exodus", "Exodus"}, {"Gen", "Genesis"}, {"Genesis", "Genesis"}}));
}
