#include "modules/wordmaps/module_tag_tables.h"

#include <gtest/gtest.h>

#include <string>

#include "foundation/string_arrays.h"
#include "framework/modules/module_icons.h"
#include "platform/data/dictionary.h"
#include "platform/text/string_lists.h"
#include "support/string_list_fakes.h"

namespace {

class TagTablesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    fSaved = gInternalStrResource;
    fSavedLocal = gLocalizableStrResource;
    gInternalStrResource = &fStrings;
    gLocalizableStrResource = &fStrings;
    // Field names of a tag list 5200: "Case" is field 3, "Tense" field 9.
    const char* fields[] = {"Pers", "Num", "Case", "Gen", "Deg", "Voice", "Mood", "Asp", "Tense", "Form", "Stem"};
    for (int16_t i = 1; i <= 11; ++i) fStrings.fTexts[{5200, i}] = fields[i - 1];
    // 6200: fields 1..11 for the extended rules.
    for (int16_t i = 1; i <= 11; ++i) fStrings.fTexts[{6200, i}] = "F" + std::to_string(i);
  }
  void TearDown() override {
    gInternalStrResource = fSaved;
    gLocalizableStrResource = fSavedLocal;
    SetTagTableSettingHook(nullptr);
    SetGKKeyedModuleNames({}, false);
    SetModuleNameList(1, nullptr);
  }
  TMapStrResource fStrings;
  TProtoStrResource* fSaved = nullptr;
  TProtoStrResource* fSavedLocal = nullptr;
};

TEST_F(TagTablesTest, ValueListOfAFieldFollowsTheWordKind) {
  struct Case {
    int16_t kind;
    const char* field;
    int16_t id;
    bool found;
  } cases[] = {
      {5, "nothing", 5214, true},  {9, "Case", 5214, true},   // no search at all
      {1, "Tense", 5215, true},    {1, "Form", 5215, true},   {1, "Stem", 5218, true},
      {2, "Case", 5217, true},     {2, "Stem", 5218, true},   {11, "Stem", 5218, true},
      {3, "Case", 5220, true},     {7, "Case", 5219, true},   {4, "Tense", 5210, true},
      {7, "Form", 5216, true},     {10, "Tense", 5212, true}, {7, "Stem", 5218, true},
      {6, "Case", 5203, true},
      // Unknown abbreviation: L + n, then the kind's rules.
      {6, "Xyz", 5211, false},     {2, "Xyz", 5218, false},   {3, "Xyz", 5211, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "kind " << c.kind << " " << c.field);
    int16_t id = 0;
    EXPECT_EQ(GetTagValueListID(c.kind, 5200, 11, id, c.field), c.found);
    EXPECT_EQ(id, c.id);
  }
}

TEST_F(TagTablesTest, ExtendedValueListsHonourOptionsAndTheAspectSetting) {
  struct Case {
    int16_t kind;
    int field;
    bool a, b, c, d;
    int16_t id;
  } cases[] = {
      {2, 1, 0, 0, 0, 0, 6210}, {6, 1, 0, 0, 0, 0, 6215}, {5, 1, 0, 0, 0, 0, 6201}, {5, 2, 0, 0, 0, 0, 6216},
      {6, 3, 0, 0, 0, 0, 6214}, {1, 4, 0, 0, 0, 1, 6225}, {1, 4, 0, 0, 0, 0, 6204}, {4, 5, 0, 0, 0, 0, 6212},
      {3, 5, 0, 0, 0, 0, 6205}, {3, 6, 0, 0, 1, 0, 6221}, {3, 7, 1, 0, 0, 0, 6719}, {3, 7, 0, 1, 0, 0, 6219},
      {3, 7, 0, 0, 0, 0, 6207}, {6, 9, 0, 0, 1, 0, 6218}, {3, 9, 0, 0, 1, 0, 6222}, {3, 10, 0, 0, 0, 0, 6220},
      {3, 11, 0, 0, 0, 0, 6223},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "kind " << c.kind << " field " << c.field);
    int16_t id = 0;
    EXPECT_TRUE(GetTagValueListIDEx(c.kind, 6200, 11, id, "F" + std::to_string(c.field), c.a, c.b, c.c, c.d));
    EXPECT_EQ(id, c.id);
  }
  // With the modern labels on, option B off now differs from the setting.
  SetTagTableSettingHook([](const std::u16string& key) { return key == u"usemodernverbaspectlabels"; });
  int16_t id = 0;
  GetTagValueListIDEx(3, 6200, 11, id, "F7", false, false, false, false);
  EXPECT_EQ(id, 6219);
  GetTagValueListIDEx(3, 6200, 11, id, "F7", false, true, false, false);
  EXPECT_EQ(id, 6207);
}

TEST(TagKindListTest, KnownPairsOnly) {
  struct Case {
    int16_t type, kind, id;
  } cases[] = {{1, 1, 4610}, {1, 6, 4615}, {1, 7, 0},    {2, 3, 4601}, {2, 4, 4602}, {3, 3, 4632},
               {4, 1, 4640}, {4, 2, 0},    {5, 2, 4651}, {6, 4, 4663}, {6, 5, 4601}, {6, 8, 4665},
               {7, 2, 4671}, {8, 1, 0},    {0, 0, 0}};
  for (const Case& c : cases) {
    int16_t id = -1;
    EXPECT_EQ(GetTagKindListID(c.type, c.kind, id), c.id != 0) << c.type << "," << c.kind;
    EXPECT_EQ(id, c.id);
  }
}

TEST(TagTextScanTest, WildcardsAndBlanks) {
  bool found = true;
  HasNonWildcardFrom("N??*", 2, found);
  EXPECT_FALSE(found);
  HasNonWildcardFrom("N?*V", 2, found);
  EXPECT_TRUE(found);
  int32_t pos = 2;
  bool past = true;
  SkipBlanks("a   b", pos, past);
  EXPECT_EQ(pos, 5);
  EXPECT_FALSE(past);
  pos = 2;
  SkipBlanks("a  ", pos, past);
  EXPECT_TRUE(past);
}

TEST_F(TagTablesTest, LexiconPairingPrefersTheUsersChoice) {
  fStrings.fTexts[{11000, 15}] = "pairedlexicon";
  fStrings.fTexts[{11000, 16}] = "pairedlexicon2";
  TDictionary settings;
  SetDictionaryString(&settings, u"pairedlexicon2", "MyLex");
  EXPECT_TRUE(LexiconMatchesTextKeys("ZZZ", "MyLex", &settings));
  EXPECT_FALSE(LexiconMatchesTextKeys("ZZZ", "MyLex", nullptr));
  EXPECT_TRUE(LexiconMatchesTextKeys("QKJV", "QKJLex", nullptr));
  EXPECT_FALSE(LexiconMatchesTextKeys("QKJV", "QNSLex", nullptr));
  EXPECT_TRUE(LexiconMatchesTextKeys("QNSB", "Big KeyLex", nullptr));
  EXPECT_FALSE(LexiconMatchesTextKeys("QNKB", "Big KeyLex", nullptr));
  EXPECT_TRUE(LexiconMatchesTextKeys("QNKB", "KeyLex Big", nullptr));
  EXPECT_TRUE(LexiconMatchesTextKeys("QGMX", "GKLexH full", nullptr));
  EXPECT_TRUE(LexiconMatchesTextKeys("QGKNT", "GKLexG", nullptr));
}

TEST_F(TagTablesTest, GKKeysAndSpecialScriptsNeedThreeCharacters) {
  EXPECT_TRUE(UsesGKKeyNumbers("QNIV"));
  EXPECT_TRUE(UsesGKKeyNumbers("gklexg extra"));
  EXPECT_FALSE(UsesGKKeyNumbers("QN"));
  SetGKKeyedModuleNames({u"QN", u"Other"}, true);
  EXPECT_TRUE(UsesGKKeyNumbers("QN"));  // two characters: the list alone decides
  EXPECT_FALSE(UsesGKKeyNumbers("other"));

  EXPECT_EQ(GetSpecialScriptOfText("qcbX"), -11);
  EXPECT_EQ(GetSpecialScriptOfText("QSY"), -12);
  EXPECT_EQ(GetSpecialScriptOfText("QETH"), -14);
  EXPECT_EQ(GetSpecialScriptOfText("QC"), 1);
  EXPECT_EQ(GetSpecialScriptOfText("KJV"), 1);
}

TEST_F(TagTablesTest, OriginalLanguageTextComesFromTheInstalledTexts) {
  TSortedStringArray installed;
  for (const char* name : {"KJV", "QLXA", "QHMnew", "QBHS"}) installed.Add(name);
  SetModuleNameList(1, &installed);
  std::string name;
  EXPECT_TRUE(FindOriginalLanguageText(name, nullptr, true));
  EXPECT_EQ(name, "QLXA");
  EXPECT_TRUE(FindOriginalLanguageText(name, nullptr, false));
  EXPECT_EQ(name, "QBHS");  // a fixed code before the prefix rule
  TSortedStringArray fewer;
  for (const char* name2 : {"KJV", "QHMnew"}) fewer.Add(name2);
  SetModuleNameList(1, &fewer);
  EXPECT_TRUE(FindOriginalLanguageText(name, nullptr, false));
  EXPECT_EQ(name, "QHMnew");
  EXPECT_FALSE(FindOriginalLanguageText(name, nullptr, true));
}

}  // namespace
