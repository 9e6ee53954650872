#include "highlights/hilite_files.h"

#include <gtest/gtest.h>

#include "foundation/setting_descriptors.h"
#include "foundation/settings_cache.h"
#include "highlights/hilite_fixture.h"
#include "platform/menus/menu_items.h"
#include "platform/menus/menus.h"

namespace {

class HiliteFilesTest : public ColorHiliteTest {
 protected:
  void SetUp() override {
    ColorHiliteTest::SetUp();
    fLocal.fTexts[{9000, 23}] = "New Highlight File...";
  }
  void TearDown() override {
    CloseHighlightFile();
    SetStrSetting(kSettingCurrentHiliteFile, "", true);
    ColorHiliteTest::TearDown();
  }
  std::string InFolder(const std::string& name) { return Path("Highlights/" + name); }
  // A file whose first four bytes say the version.
  void MakeFile(const std::string& name, uint8_t version) { PutBytes(InFolder(name), Bytes{0, 0, 0, version, 9, 9}); }
  static std::string Current() { return GetStrSetting(kSettingCurrentHiliteFile); }
};

TEST_F(HiliteFilesTest, TheOpenFileIsNotDeletedFromUnderTheProgram) {
  SetStrSetting(kSettingCurrentHiliteFile, "Study.hlt", true);
  OpenHighlightFile(false);
  ASSERT_NE(gColorHilite, nullptr);
  ASSERT_TRUE(std::filesystem::exists(InFolder("Study.hlt")));
  MakeFile("Other.hlt", 3);

  EXPECT_FALSE(DeleteHighlightFileByName(u"Study.hlt"));
  EXPECT_FALSE(DeleteHighlightFileByName(u"STUDY.hlt"));
  EXPECT_TRUE(std::filesystem::exists(InFolder("Study.hlt")));
  EXPECT_TRUE(DeleteHighlightFileByName(u"Other.hlt"));
  EXPECT_FALSE(std::filesystem::exists(InFolder("Other.hlt")));
  EXPECT_FALSE(DeleteHighlightFileByName(u"Missing.hlt"));
  PutBytes(Path("Outside.hlt"), Bytes{0, 0, 0, 3});
  EXPECT_FALSE(DeleteHighlightFileByName(u"../Outside.hlt"));
  EXPECT_TRUE(std::filesystem::exists(Path("Outside.hlt")));

  // Once another file is current, the first may go.
  SelectHighlightFile(u"Fresh");
  EXPECT_EQ(Current(), "Fresh.hlt");
  EXPECT_TRUE(std::filesystem::exists(InFolder("Fresh.hlt")));
  EXPECT_TRUE(DeleteHighlightFileByName(u"Study.hlt"));
}

TEST_F(HiliteFilesTest, ANewerCurrentFileGivesWayToAReadableOne) {
  struct Case {
    const char* what;
    std::vector<std::pair<const char*, uint8_t>> others;
    const char* want;
  } cases[] = {
      {"version 4 first", {{"A.hlt", 3}, {"B.hlt", 4}, {"C.hlt", 5}}, "B.hlt"},
      {"else the last readable", {{"A.hlt", 3}, {"C.hlt", 5}}, "A.hlt"},
      {"else a new name", {}, "Now1.hlt"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::filesystem::remove_all(Path("Highlights"));
    std::filesystem::create_directories(Path("Highlights"));
    MakeFile("Now.hlt", 5);
    for (const auto& [name, version] : c.others) MakeFile(name, version);
    SetStrSetting(kSettingCurrentHiliteFile, "Now.hlt", true);
    EnsureReadableHighlightFile();
    EXPECT_EQ(Current(), c.want);
  }
}

TEST_F(HiliteFilesTest, NewNamesAreCutCheckedAndListed) {
  MakeFile("Study.hlt", 3);
  MakeFile("study b.hlt", 3);
  std::u16string name = u"Study";
  name += u"0123456789012345678901234567890123";
  EXPECT_TRUE(AcceptNewHighlightFileName(name));
  EXPECT_EQ(name.size(), 28u);

  fAlerts.fShown.clear();
  std::u16string taken = u"STUDY";
  EXPECT_FALSE(AcceptNewHighlightFileName(taken));
  std::u16string foreign = u"\u540d\u524d";
  EXPECT_FALSE(AcceptNewHighlightFileName(foreign));
  EXPECT_EQ(fAlerts.fShown.size(), 2u);
  std::u16string fine = u"Studies";
  EXPECT_TRUE(AcceptNewHighlightFileName(fine));

  std::vector<std::u16string> entries;
  int32_t checked = 0;
  GetHighlightFileMenuEntries(u"study b", false, entries, checked);
  EXPECT_EQ(entries, (std::vector<std::u16string>{u"Study", u"study b", u"-", u"New Highlight File..."}));
  EXPECT_EQ(checked, 2);
  GetHighlightFileMenuEntries(u"", true, entries, checked);
  EXPECT_EQ(entries.size(), 2u);
  EXPECT_EQ(checked, 1);
}

std::u16string gLocated;
std::u16string Locate(const std::u16string&) { return gLocated; }

TEST_F(HiliteFilesTest, AMissingCurrentFileIsLocatedAndCopiedIn) {
  SetLocateHiliteFileHook(&Locate);
  std::filesystem::create_directories(Path("Elsewhere"));
  PutBytes(Path("Elsewhere/Found.hlt"), Bytes{0, 0, 0, 3, 1});
  gLocated = UStrFromNativePath(Path("Elsewhere/Found.hlt"));
  SetStrSetting(kSettingCurrentHiliteFile, "Lost.hlt", true);
  LocateMissingHighlightFile();
  EXPECT_EQ(Current(), "Found.hlt");
  EXPECT_EQ(FileBytes(InFolder("Found.hlt")), (Bytes{0, 0, 0, 3, 1}));

  // Cancelled: the default file.
  gLocated.clear();
  SetStrSetting(kSettingCurrentHiliteFile, "Lost.hlt", true);
  LocateMissingHighlightFile();
  EXPECT_EQ(Current(), "Mine.hlt");
  SetLocateHiliteFileHook(nullptr);
}

TEST_F(HiliteFilesTest, OpeningAndWritingEmptyTheHighlightMenu) {
  TMenu* menu = NewPopupMenu(184, "Highlight");
  ASSERT_NE(menu, nullptr);
  AppendMenuItem(menu, u"Yellow");
  SetStrSetting(kSettingCurrentHiliteFile, "Menu.hlt", true);
  OpenHighlightFile(false);
  EXPECT_EQ(menu->CountItems(), 0);
  AppendMenuItem(menu, u"Yellow");
  bool error = false;
  gColorHilite->WriteFile(error);
  EXPECT_EQ(menu->CountItems(), 0);
  DeleteMenuByNumber(184);
}

TEST_F(HiliteFilesTest, TheDumpListsEveryGroup) {
  SetStrSetting(kSettingCurrentHiliteFile, "Dumped.hlt", true);
  OpenHighlightFile(false);
  gColorHilite->fCorpusInfo.push_back(MakeCorpus(2, {"KJV"}, {{1, 4, 12.0, {{1, 0, 5, 1}}}}));
  gColorHilite->fToolInfo.push_back(MakeTool("BDAG", {{40, 3.0, {{2, 9, 1}}}}));
  DumpHighlightFile(*gColorHilite);
  const std::string log = DebugLog();
  for (const char* line : {"   Hilite Information for: Dumped", "Number of corpuses:    1", "    Text 1 = KJV",
                           "     VerseNum 1 =    4", "  toolName: BDAG", "      absParagraphNum:    40"})
    EXPECT_NE(log.find(line), std::string::npos) << line;
}

}  // namespace
