#include "settings/records/highlight_settings_file.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

#include "platform/files/file.h"
#include "platform/files/file_make.h"
#include "settings/files/settings_files_fixture.h"
#include "settings/records/golden_bytes.h"

namespace {

class HiliteSettingsFileTest : public SettingsFilesTest {
 protected:
  void SetUp() override {
    SettingsFilesTest::SetUp();
    NameFile(19, "My Highlights");
    fLocal.fTexts[{400, 187}] = "Yellow";
    fSavedFolder = gHighlightFilesFolder;
    std::string folder = Path("Highlights");
    std::filesystem::create_directories(folder);
    gHighlightFilesFolder = UStrFromNativePath(folder);
  }
  void TearDown() override {
    gHighlightFilesFolder = fSavedFolder;
    SettingsFilesTest::TearDown();
  }

  std::u16string fSavedFolder;
};

TEST_F(HiliteSettingsFileTest, NewFileHoldsTheDefaultStyleOnly) {
  bool error = false;
  TColorHiliteSettingsFile file(u"", error, nullptr);
  ASSERT_FALSE(error);
  EXPECT_TRUE(file.fReleaseFileReference);
  EXPECT_NE(file.GetPath().find("Highlights/My Highlights"), std::string::npos);
  ASSERT_EQ(file.fNumStyles, 1);
  THiliteStyle* style = file.fTheStyles->GetStyle(1);
  ASSERT_NE(style, nullptr);
  EXPECT_EQ(style->name, u"Yellow");
  EXPECT_EQ(style->color, 6);
  EXPECT_EQ(style->intensity, 2);
  EXPECT_EQ(style->vPattern, 4);
  EXPECT_EQ(style->hPattern, 1);
  EXPECT_EQ(style->absStyleNum, 1);
  EXPECT_GT(style->lastModTime, 0);
  EXPECT_NE(file.ToUString(u"").find(u"fNumStyles:            1"), std::u16string::npos);
}

TEST_F(HiliteSettingsFileTest, GroupsAreReadWhereTheFileStands) {
  // A corpus group header, then a tool group header, one after the other.
  std::string path = Path("given.hlt");
  TColorHiliteDataRec group;
  group.corpus = 3;
  group.numVerses = 9;
  TColorHiliteToolDataRec tool;
  tool.toolName = "BDAG";
  tool.numHilites = 4;
  {
    TFile given;
    InitTFile(&given, UStrFromNativePath(path));
    bool error = false;
    TColorHiliteSettingsFile file(u"", error, &given);
    ASSERT_FALSE(error);
    EXPECT_FALSE(file.fReleaseFileReference);
    file.WriteInt32(kSettingsRevNumType, 0, 4, error, false);
    file.WriteRecord(kHiliteCorpusGroupType, 1, group, error, false);
    file.WriteRecord(kHiliteToolGroupType, 1, tool, error, false);
    ASSERT_FALSE(error);
  }
  TFile given;
  InitTFile(&given, UStrFromNativePath(path));
  bool error = false;
  TColorHiliteSettingsFile file(u"", error, &given);
  EXPECT_EQ(file.ReadInt32(kSettingsRevNumType, 0, error, false), 4);
  std::unique_ptr<TRecord> first = file.ReadRecord(kHiliteCorpusGroupType, 1, error, false);
  std::unique_ptr<TRecord> second = file.ReadRecord(kHiliteToolGroupType, 1, error, false);
  ASSERT_FALSE(error);
  auto* readGroup = dynamic_cast<TColorHiliteDataRec*>(first.get());
  auto* readTool = dynamic_cast<TColorHiliteToolDataRec*>(second.get());
  ASSERT_NE(readGroup, nullptr);
  ASSERT_NE(readTool, nullptr);
  EXPECT_EQ(readGroup->corpus, 3);
  EXPECT_EQ(readGroup->numVerses, 9);
  EXPECT_EQ(readTool->toolName, "BDAG");
  EXPECT_EQ(readTool->numHilites, 4);

  struct Case {
    int16_t type;
    int32_t size;
  };
  for (Case c : {Case{552, 16}, Case{553, 4}, Case{554, 8}, Case{556, 40}, Case{557, 4}, Case{559, 8}, Case{560, 52},
                 Case{564, 4}, Case{566, 4}, Case{1, 4}, Case{700, 0}}) {
    SCOPED_TRACE(c.type);
    int32_t size = -1;
    int64_t offset = 0;
    file.GetDataLocation(c.type, 1, size, offset);
    EXPECT_EQ(size, c.size);
    EXPECT_EQ(offset, c.type == 1 ? 4 : -1);
  }
}

TEST_F(HiliteSettingsFileTest, NoFolderIsAnError) {
  gHighlightFilesFolder.clear();
  bool error = false;
  TColorHiliteSettingsFile file(u"", error, nullptr);
  EXPECT_TRUE(error);
  EXPECT_EQ(file.fNumStyles, 1);
}

}  // namespace
