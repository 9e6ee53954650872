#include "modules/text/references/reference_texts.h"

#include <gtest/gtest.h>

#include "foundation/setting_descriptors.h"
#include "foundation/settings_cache.h"
#include "foundation/typed_arrays.h"
#include "framework/services/module_titles.h"
#include "platform/data/dictionary.h"
#include "modules/text/references/reference_fixture.h"

namespace {

class ReferenceTextsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    fLists.Set(14303, 1, "Gen");
    fLists.Set(14303, 40, "Matt");
    fLists.Set(14303, 77, "1 Macc");
    fLists.Set(14303, 90, "1 Mac");
    fLists.Set(9015, 3, "Key Numbers");
    fLists.Set(9015, 4, "Morphology");
    fLists.Set(11000, 1, "module.name Str");
    fLists.Set(11000, 17, "module.footnotelink Str");
    fLists.Set(11000, 18, "module.footnotemarks Str");
    fLists.Set(11000, 29, "module.pagelabel Str");
    ReloadStandardBookLists();
  }
  void TearDown() override {
    SetBoolSetting(kSettingUseSblAbbreviations, false, true);
    fLists.fLists.fTexts.clear();
    ReloadStandardBookLists();
  }
  TScopedStringLists fLists;
};

TEST_F(ReferenceTextsTest, BookNamesAndVerseReferences) {
  TReferenceTestText text;
  const struct {
    int32_t book;
    bool plain;
    const char* want;
  } names[] = {{1, false, "Genesis"}, {8, false, "1John"}, {8, true, "1JOHN"}, {0, false, ""}, {9, false, ""}};
  for (const auto& c : names) {
    SCOPED_TRACE(c.book);
    text.fPlainBookNames = c.plain;
    std::string name = "old";
    text.GetBookName(c.book, name);
    EXPECT_EQ(name, c.want);
  }

  std::string ref;
  text.GetVerseRefText(text.V(1, 2, 3), ref);
  EXPECT_EQ(ref, "Gen. 2:3");
  text.GetVerseRefText(text.V(6, 1, 4), ref);
  EXPECT_EQ(ref, "Jude 4");  // a book of one chapter shows the verse alone

  // Standard abbreviations only for mapped texts of corpus 0.
  SetBoolSetting(kSettingUseSblAbbreviations, true, true);
  text.GetVerseRefText(text.V(4, 1, 2), ref);
  EXPECT_EQ(ref, "Matt 1:2");
  text.GetOwnVerseRefText(text.V(4, 1, 2), ref);
  EXPECT_EQ(ref, "Matt. 1:2");
  text.GetVerseRefText(text.V(5, 1, 2), ref);
  EXPECT_EQ(ref, "John 1:2");  // no standard abbreviation: its own
  text.fCorpus = 1;
  text.GetVerseRefText(text.V(1, 1, 1), ref);
  EXPECT_EQ(ref, "Gen. 1:1");
}

TEST_F(ReferenceTextsTest, GreekOldTestamentEditionsNumberOneBookApart) {
  SetBoolSetting(kSettingUseSblAbbreviations, true, true);
  const std::vector<TFixtureBook> books = {{"1 MACCABEES", "1Ma", 77, {3}}};
  for (const auto& [name, want] : {std::pair{"QLXA", "1 Mac"}, {"OTHER", "1 Macc"}, {"qlxa", "1 Macc"}}) {
    SCOPED_TRACE(name);
    TReferenceTestText text(books, name);
    std::string abbrev;
    GetRefBookAbbrev(1, &text, abbrev);
    EXPECT_EQ(abbrev, want);
  }
}

TEST_F(ReferenceTextsTest, LabelsFromTheFolderDictionary) {
  TReferenceTestText text;
  std::string label;
  text.GetPageLabel(label);
  EXPECT_EQ(label, "Page");
  text.GetCaptionLabel(label);
  EXPECT_EQ(label, "Caption");
  text.GetInfoLabel(label);
  EXPECT_EQ(label, "");
  text.fInfoDict = std::make_unique<TDictionary>();
  text.GetPageLabel(label);
  EXPECT_EQ(label, "Page");
  SetDictionaryString(text.fInfoDict.get(), u"module.pagelabel Str", "Folio");
  text.GetPageLabel(label);
  EXPECT_EQ(label, "Folio");

  const struct {
    int16_t lang;
    bool tagged;
    const char* want;
  } tags[] = {{1, false, "Key Numbers"}, {1, true, ""}, {3, true, "Morphology"}, {3, false, ""}, {2, true, ""}};
  for (const auto& c : tags) {
    text.fLang = c.lang;
    text.fTagged = c.tagged;
    text.GetTagLabel(label);
    EXPECT_EQ(label, c.want) << c.lang << c.tagged;
  }
}

TEST_F(ReferenceTextsTest, ModuleInformationStrings) {
  TReferenceTestText text({{"GENESIS", "Gen", 1, {2}}}, "NOTES");
  TObjectArray infos;
  for (const char* name : {"OTHER", "NOTES"}) {
    auto* dict = new TDictionary();
    SetDictionaryString(dict, u"module.name Str", name);
    SetDictionaryString(dict, u"module.footnotelink Str", std::string(name) + "-link");
    SetDictionaryString(dict, u"module.footnotemarks Str", "a-z");
    infos.Add(dict);
  }
  gModuleInfoList = &infos;
  std::string first = "x", second = "x", third = "x";
  GetModuleInfoStrings(&text, first, second, third);
  EXPECT_EQ(first, "NOTES-link");
  EXPECT_EQ(second, "a-z");
  EXPECT_EQ(third, "");
  text.SetModuleName("notes");  // names match exactly
  GetModuleInfoStrings(&text, first, second, third);
  EXPECT_EQ(first, "");
  gModuleInfoList = nullptr;
  for (int32_t n = 1; n <= infos.Count(); ++n) delete infos.Get(n);
}

class StandardNumberingTest : public ::testing::Test {
 protected:
  // Exodus, whose verse 3 is standard verse 4 and which lacks standard verse 3;
  // its inverse table covers five standard verses.
  std::vector<TFixtureBook> Books() {
    return {{"GENESIS", "Gen", 1, {3}},
            {"EXODUS", "Exod", 2, {4}, {1, 2, 4, 5}, {1, 2, 0, 3, 4}},
            {"PHILEMON", "Phlm", 57, {1}}};
  }
};

int32_t StandardIndex(int32_t canon, int32_t verseInBook) {
  return StandardIndexBeforeBook(canon) + verseInBook;
}

TEST_F(StandardNumberingTest, ConvertsBothWays) {
  TReferenceTestText text(Books());
  const struct {
    int16_t verse;       // of the text
    int32_t standard;    // 0: not ok
  } cases[] = {{text.V(1, 1, 2), StandardIndex(1, 2)},
               {text.V(2, 1, 3), StandardIndex(2, 4)},
               {text.V(2, 1, 1), StandardIndex(2, 1)},
               {text.V(3, 1, 1), StandardIndex(57, 1)}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.verse);
    int32_t v = c.verse;
    bool ok = false;
    ModuleToStandardVerse(v, &text, ok);
    EXPECT_TRUE(ok);
    EXPECT_EQ(v, c.standard);
    StandardToModuleVerse(v, &text, ok);
    EXPECT_TRUE(ok);
    EXPECT_EQ(v, c.verse);
  }
}

TEST_F(StandardNumberingTest, VersesTheTextLacks) {
  TReferenceTestText text(Books());
  const struct {
    int32_t standard;
    int32_t want;
  } cases[] = {
      {StandardIndex(2, 3), 0},                 // no verse of the text
      {StandardIndex(2, 6), 0},                 // past the inverse table
      {StandardIndex(1, 4), 0},                 // past the end of Genesis: never Exodus 1
      {StandardIndex(57, 2), 0},                // past the one verse of a text's book
      {StandardIndex(40, 1), 0},                // a book the text lacks
      {StandardIndex(66, 405), 0},              // past the standard numbering
  };
  for (const auto& c : cases) {
    int32_t v = c.standard;
    bool ok = true;
    StandardToModuleVerse(v, &text, ok);
    EXPECT_FALSE(ok) << c.standard;
    EXPECT_EQ(v, c.want);
  }
  // A tool's book of a single verse slot takes any verse of its book.
  TReferenceTestText tool(Books(), "TOOL", true);
  int32_t v = StandardIndex(57, 20);
  bool ok = false;
  StandardToModuleVerse(v, &tool, ok);
  EXPECT_TRUE(ok);
  EXPECT_EQ(v, tool.V(3, 1, 1));
}

TEST_F(StandardNumberingTest, TextsWithoutMappingOrOfAnotherCorpus) {
  TReferenceTestText text(Books());
  text.fVsMatch.reset();
  int32_t v = 123;
  bool ok = false;
  ModuleToStandardVerse(v, &text, ok);
  EXPECT_TRUE(ok);
  EXPECT_EQ(v, 123);
  StandardToModuleVerse(v, &text, ok);
  EXPECT_TRUE(ok);
  EXPECT_EQ(v, 123);

  TReferenceTestText other(Books());
  other.fCorpus = 1;
  v = other.V(1, 1, 1);
  ModuleToStandardVerse(v, &other, ok);
  EXPECT_FALSE(ok);
  EXPECT_EQ(v, 0);

  int32_t value = 2 * 32767 + 4, book = -1, canon = -1;
  SplitBookRelative(&other, value, book, canon);
  EXPECT_EQ(canon, 2);
  EXPECT_EQ(book, 2);
  EXPECT_EQ(value, 4);
  value = 40 * 32767 + 1;
  SplitBookRelative(&other, value, book, canon);
  EXPECT_EQ(book, 0);
}

}  // namespace
