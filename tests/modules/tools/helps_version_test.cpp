#include "modules/tools/helps_version.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <utility>

#include "foundation/typed_arrays.h"
#include "platform/data/dictionary.h"
#include "modules/tools/article_titles.h"
#include "modules/tools/helps_display_list.h"
#include "modules/tools/parallel_version.h"
#include "modules/tools/tool_refs.h"
#include "settings/texts/parallel_display_rec.h"
#include "modules/tools/tool_fields.h"
#include "modules/tools/tool_file_writer.h"
#include "platform/text/string_lists.h"
#include "support/string_list_fakes.h"
#include "support/temp_path_override.h"

namespace {

TToolFileSpec LexiconSpec() {
  TToolFileSpec spec;
  spec.fields = {{"Greek", 2, {"agape", "logos", "pneuma"}, {}},
                 {"Scripture", -1, {}, {{1, 3}, {2, 5}}},
                 {"Greek roots", 2, {"leg", "pne"}, {}},
                 {"English", 1, {"love", "word"}, {}}};
  spec.articleTitle = {1, 2, 1};
  spec.titles = {"Alpha", "Beta", "Gamma"};
  spec.articleStart = {1, 3, 4};
  spec.entryWordTotals = {2, 5, 6, 9, 12};
  spec.linkTargets = {"[Lexicon, Greek, logos]"};
  return spec;
}

class HelpsVersionTest : public ::testing::Test {
 protected:
  void SetUp() override {
    fSavedLocal = gLocalizableStrResource;
    gLocalizableStrResource = &fStrings;
    fStrings.fTexts[{9000, 75}] = "All Greek";
  }
  void TearDown() override { gLocalizableStrResource = fSavedLocal; }

  std::unique_ptr<THelpsVersion> Open(const TModuleWriter& w, bool& err, size_t count = SIZE_MAX) {
    const std::string path = fTemp.Path() + "Lexicon.tool";
    EXPECT_TRUE(count == SIZE_MAX ? w.WriteFile(path) : w.WriteFile(path, count));
    TFile* file = OpenModuleTestFile(path);
    EXPECT_NE(file, nullptr);
    err = false;
    return THelpsVersion::Create(file, err, false, 0);
  }

  TTempPathOverride fTemp;
  TMapStrResource fStrings;
  TProtoStrResource* fSavedLocal = nullptr;
};

TEST_F(HelpsVersionTest, OpensTheTablesOfAToolFile) {
  bool err = true;
  std::unique_ptr<THelpsVersion> tool = Open(WriteToolFile(LexiconSpec()), err);
  ASSERT_FALSE(err);
  ASSERT_NE(tool, nullptr);
  EXPECT_TRUE(tool->IsToolModule());
  EXPECT_EQ(tool->fModuleName, "LEX");
  // The header's language is the tool's type (2: a dictionary); the
  // library's type list is set from it when the tool opens.
  EXPECT_EQ(tool->fToolLang, 2);
  EXPECT_EQ(tool->fPositionsPerArticle, 1000);
  EXPECT_EQ(tool->fSixFormatValues[5], 6);
  EXPECT_EQ(tool->fFormatFlagA, 1);  // clamped
  EXPECT_TRUE(tool->fHasLinkTargets);
  EXPECT_EQ(tool->fArticleCount, 3);
  EXPECT_EQ(tool->GetNumUnits(), 5);

  // Four stored fields; the two Greek word fields give one combined field.
  EXPECT_EQ(tool->fStoredFieldCount, 4);
  ASSERT_EQ(tool->GetNumFields(), 5);
  THelpWdListInfo* combined = tool->fFields->GetInfo(5);
  EXPECT_EQ(combined->wdGroupLanguage, 2);
  EXPECT_EQ(combined->wdGroupName, "All Greek");
  EXPECT_EQ(combined->wdGroupList, nullptr);
  EXPECT_TRUE(tool->fFields->GetInfo(2)->wdGroupIsScripture);
  EXPECT_TRUE(tool->UsesLanguage(1));
  EXPECT_FALSE(tool->UsesLanguage(3));

  // Words are read on first use, with the index map of a Greek field.
  TProtoWordList* english = tool->fFields->GetInfo(4)->wdGroupList;
  int32_t index = 0;
  EXPECT_TRUE(english->FindWord("word", index));
  EXPECT_EQ(index, 2);
  EXPECT_FALSE(english->HasIndexMap());
  TProtoWordList* greek = tool->fFields->GetInfo(1)->wdGroupList;
  bool loadErr = true;
  greek->EnsureLoaded(loadErr);
  ASSERT_FALSE(loadErr);
  std::string word;
  greek->ReadWord(3, word);
  EXPECT_EQ(word, "pneuma");
  ASSERT_TRUE(greek->HasIndexMap());
  greek->MapIndex(index);
  EXPECT_EQ(index, 2);
  auto* verses = static_cast<TScriptureList*>(tool->fFields->GetInfo(2)->wdGroupList);
  int16_t book = 0, verse = 0;
  ASSERT_TRUE(verses->GetRecord(2, book, verse));
  EXPECT_EQ(book, 2);
  EXPECT_EQ(verse, 5);
  EXPECT_EQ(tool->fFields->FindField("greek", kFieldIgnoreCase), tool->fFields->GetInfo(1));
  EXPECT_EQ(tool->fFields->FindField("greek ROOTS", kFieldIgnoreCase), tool->fFields->GetInfo(3));
  EXPECT_EQ(tool->fFields->FindField("ENGLISH WORDS", kFieldIgnoreCase | kFieldShorterLength),
            tool->fFields->GetInfo(4));
  EXPECT_EQ(tool->fFields->FindField("Hebrew", kFieldIgnoreCase), nullptr);

  // Title words to their first articles; the entry-to-article search.
  EXPECT_EQ(tool->GetTitleFirstArticle(1), 1);
  EXPECT_EQ(tool->GetTitleFirstArticle(2), 2);
  EXPECT_EQ(tool->GetTitleFirstArticle(3), 0);
  EXPECT_EQ(tool->FindArticle(3), 2);
  EXPECT_EQ(tool->FindArticle(99), 3);

  std::string target;
  tool->fDisplayList->GetLinkTarget(1, target);
  EXPECT_EQ(target, "[Lexicon, Greek, logos]");
  tool->fDisplayList->GetLinkTarget(2, target);
  EXPECT_TRUE(target.empty());
}

TEST_F(HelpsVersionTest, DamagedFilesAreRefusedWithoutReadingPastTheirEnd) {
  const TModuleWriter good = WriteToolFile(LexiconSpec());
  // Every cut through the tool's own part fails cleanly.
  const size_t front = 256 + 44 + 4 + std::string("About this module").size();
  for (size_t cut = front; cut < good.Size(); cut += 7) {
    SCOPED_TRACE(cut);
    bool err = false;
    EXPECT_EQ(Open(good, err, cut), nullptr);
    EXPECT_TRUE(err);
  }

  struct Case {
    const char* what;
    size_t offset;
    int32_t value;
  };
  const size_t format = front;
  const size_t fieldCount = format + 36 + 4;
  const size_t firstKind = fieldCount + 4 + 32;
  const Case cases[] = {
      {"no positions per article", format, 0},
      {"field count past the file", fieldCount, 0x7FFFFFF},
      {"negative field count", fieldCount, -3},
      {"field kind above 100", firstKind, 101},
      {"word count past the file", firstKind + 4, 0x40000000},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TModuleWriter bad = good;
    bad.Patch32(c.offset, c.value);
    bool err = false;
    EXPECT_EQ(Open(bad, err), nullptr);
    EXPECT_TRUE(err);
  }

  // A Scripture field's kind names its versification in 16 bits: a kind
  // below that is damage, not a versification.
  TToolFileSpec versesFirst = LexiconSpec();
  std::swap(versesFirst.fields[0], versesFirst.fields[1]);
  const TModuleWriter verses = WriteToolFile(versesFirst);
  for (int32_t kind : {-2, -32768, -40000, INT32_MIN}) {
    SCOPED_TRACE(kind);
    TModuleWriter patched = verses;
    patched.Patch32(firstKind, kind);
    bool err = false;
    const bool opens = Open(patched, err) != nullptr;
    EXPECT_EQ(opens, kind >= -32768);
    EXPECT_EQ(err, kind < -32768);
  }
}

}  // namespace

namespace {

TEST(ModulePlaceholders, StandInsForToolsAndParallelsThatFailedToOpen) {
  THelpsVersionError tool("Missing Lexicon");
  EXPECT_TRUE(tool.IsToolModule());
  EXPECT_TRUE(tool.HasLoadError());
  EXPECT_EQ(tool.fModuleName, "Missing Lexicon");
  EXPECT_EQ(tool.GetNumUnits(), 1);
  ASSERT_EQ(tool.GetNumFields(), 1);
  EXPECT_EQ(tool.fFields->GetInfo(1)->wdGroupName, "ERROR");
  EXPECT_EQ(tool.fFields->GetInfo(1)->wdGroupList->GetCount(), 0);
  EXPECT_EQ(tool.FindArticle(5), 1);
  EXPECT_EQ(tool.fCompanionValue, 0);
  std::string title;
  bool err = false;
  int16_t language = 0;
  GetArticleTitle(&tool, 1, title, err, language);
  EXPECT_EQ(title, "ERROR");
  THelpsRefList refs(&tool);
  EXPECT_EQ(refs.GetCount(), 1);

  TParallelVersionError parallel("Missing Parallels");
  EXPECT_TRUE(parallel.IsParallelModule());
  EXPECT_EQ(parallel.GetNumUnits(), 1);
  EXPECT_EQ(parallel.GetNumFields(), 1);
  EXPECT_EQ(parallel.fDisplayRec->defaulttext, "Missing Parallels");
}

}  // namespace

namespace {

TEST_F(HelpsVersionTest, CompanionValueComesFromTheInfoRecord) {
  bool err = true;
  std::unique_ptr<THelpsVersion> tool = Open(WriteToolFile(LexiconSpec()), err);
  ASSERT_FALSE(err);
  EXPECT_EQ(tool->fCompanionValue, -1);  // no info record
  TMapStrResource internal;
  internal.fTexts[{11000, 25}] = "CompanionNumber";
  TProtoStrResource* saved = gInternalStrResource;
  gInternalStrResource = &internal;
  tool->fInfoDict = std::make_unique<TDictionary>();
  EXPECT_EQ(ToolCompanionValue(*tool), -1);  // key absent
  SetDictionaryLongInt(tool->fInfoDict.get(), u"CompanionNumber", 7);
  EXPECT_EQ(ToolCompanionValue(*tool), 7);
  gInternalStrResource = saved;
}

}  // namespace
