#include "modules/text/references/name_rules.h"

#include <gtest/gtest.h>

#include "foundation/setting_descriptors.h"
#include "foundation/settings_cache.h"
#include "modules/text/references/error_version.h"
#include "platform/files/file.h"
#include "modules/text/references/reference_fixture.h"

namespace {

TEST(NameRulesTest, OldTestamentAndEditionNames) {
  const struct {
    const char* name;
    bool greek, hebrew;
  } sources[] = {{"QLX", true, false},   {"QLXT", true, false},  {"qlxt", false, false},
                 {"QBHS", false, true},  {"QBHSX", false, false}, {"QHMT", false, true},
                 {"QHW1", false, true},  {"QHM", false, false},  {"ESV", false, false}};
  for (const auto& c : sources) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(IsGreekOldTestamentName(c.name), c.greek);
    EXPECT_EQ(IsHebrewOldTestamentName(c.name), c.hebrew);
    EXPECT_EQ(IsOldTestamentSourceName(c.name), c.greek || c.hebrew);
  }

  const struct {
    int16_t language;
    const char* name;
    bool check, known;
  } editions[] = {{1, "ESV", true, true},      {1, "ESV-LEM", false, false}, {1, "esv-lem", false, true},
                  {1, "qvulgate", true, false}, {1, "QVULGATE", false, true}, {2, "qgnt28", true, true},
                  {2, "MYGREEK", true, false},  {2, "MYGREEK", false, true},  {3, "QSYRIAC", true, true},
                  {3, "QBHS", true, true},      {7, "ARABIC", true, false},   {4, "ANY", true, true}};
  for (const auto& c : editions) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(IsKnownEditionName(c.language, c.name, c.check), c.known);
  }

  const struct {
    const char* name;
    const char* stripped;
  } suffixes[] = {{"KJVS", "KJV"}, {"NASB-KEY", "NASB"}, {"-KEY", "-KEY"}, {"ESV", "ESV"}, {"", ""}};
  for (const auto& c : suffixes) {
    std::string name = c.name;
    StripEditionSuffix(name);
    EXPECT_EQ(name, c.stripped) << c.name;
  }
}

TEST(NameRulesTest, WhichModulesATextCanServe) {
  TVersionError text("QLXT", emFileError);  // a text object that reads no file
  constexpr int32_t kTagged = 1, kKeys = 1 << 10;
  const struct {
    int16_t textLang;
    const char* textName;
    bool tagged, keyNumbers;
    int16_t language;
    int32_t flags;
    const char* tool;
    bool can;
  } cases[] = {
      {1, "ESV", false, false, 2, 0, "LEX", true},
      {1, "ESV", false, false, 2, 0, "QLXLEX", false},
      {2, "GNT", true, false, 1, 0, "LEX", true},
      {2, "GNT", true, false, 2, 0, "QLXLEX", false},
      {2, "GNT", true, false, 3, kKeys, "HEB", true},
      {2, "GNT", true, false, 3, kTagged, "HEB", false},
      {2, "QLXT", true, false, 2, 0, "QLXLEX", true},
      {2, "QLXT", true, false, 1, 0, "LEX", false},
      {3, "QBHS", true, false, 1, 0, "ANY", true},
      {3, "QBHS", true, false, 3, kTagged, "HEB", true},
      {3, "QBHS", true, false, 6, kTagged, "ARAM", false},
      {3, "QBHS", true, false, 6, kKeys, "ARAM", true},
      {3, "KEYED", false, true, 2, kTagged, "GRK", true},
      {3, "KEYED", false, true, 2, kTagged, "QLXLEX", false},
      {3, "PLAIN", false, false, 2, kKeys, "GRK", false},
      {4, "OTHER", false, false, 1, 0, "ANY", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.textName) + " " + c.tool);
    text.fLang = c.textLang;
    text.SetModuleName(c.textName);
    text.fTagged = c.tagged;
    text.fKeyNumbers = c.keyNumbers;
    EXPECT_EQ(text.CanServeLanguage(c.language, c.flags, c.tool), c.can);
  }
}

TEST(NameRulesTest, VerseLinks) {
  TScopedStringLists lists;
  lists.Set(10620, 2, "bible");
  TReferenceTestText text;
  std::string link = "old";
  MakeVerseLink(nullptr, 0, link);
  EXPECT_EQ(link, "");
  MakeVerseLink(&text, text.V(1, 2, 3), link);
  EXPECT_EQ(link, "https://www.quorvandel.com/link/bible/TEST#Gen._2:3");
  SetBoolSetting(kSettingExportAsQuorva, true, true);
  text.SetModuleName("MY TEXT");
  MakeVerseLink(&text, text.V(1, 2, 3), link);
  SetBoolSetting(kSettingExportAsQuorva, false, true);
  EXPECT_EQ(link, "quorva://bible/MY_TEXT#Gen._2:3");
  // A user Bible's MacRoman name goes into the link as escaped UTF-8.
  text.SetModuleName("KJV\xA1");
  MakeVerseLink(&text, text.V(1, 2, 3), link);
  EXPECT_EQ(link, "https://www.quorvandel.com/link/bible/KJV%c2%b0#Gen._2:3");

  TReferenceTestText tool(StandardFixtureBooks(), "DICT", true);
  MakeVerseLink(&tool, 42, link);
  EXPECT_EQ(link, "https://www.quorvandel.com/link/bible/DICT#42");
}

TEST(NameRulesTest, ByteOrderMarks) {
  TTempPathOverride temp;
  const std::string path = temp.Path() + "data.bin";
  TModuleWriter w;
  w.Int32(0);
  ASSERT_TRUE(w.WriteFile(path));
  TFile* file = OpenModuleTestFile(path);
  ASSERT_NE(file, nullptr);
  const struct {
    uint32_t mark;
    bool before, after;
  } cases[] = {{1, true, false},          {0x1000000, false, true}, {0, false, true},
               {0x12345678, true, true},  {0x12345678, false, false}};
  for (const auto& c : cases) {
    SetTFileSwap(file, c.before);
    SetSwapFromOrderMark(c.mark, file);
    EXPECT_EQ(GetTFileSwap(file), c.after) << c.mark;
  }
  std::string name;
  TVersionError error("X", emFileError);
  GetModuleFileNameUTF8(&error, name);
  EXPECT_EQ(name, "");
  DisposeTFile(file);
}

}  // namespace
