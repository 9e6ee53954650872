#include "framework/modules/module_data_types.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "foundation/string_arrays.h"
#include "foundation/text_convert.h"
#include "foundation/typed_arrays.h"
#include "framework/modules/module_icons.h"
#include "platform/files/file.h"
#include "settings/records/display_rec.h"
#include "support/string_list_fakes.h"
#include "support/temp_path_override.h"

namespace {

std::string Plist(const std::string& entries) {
  return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\"><dict>" + entries +
         "</dict></plist>\n";
}
std::string Str(const std::string& key, const std::string& value) {
  return "<key>" + key + "</key><string>" + value + "</string>";
}
// The module dictionaries give Booleans as the numbers 0 and 1.
std::string Bool(const std::string& key, bool value) {
  return "<key>" + key + "</key><integer>" + (value ? "1" : "0") + "</integer>";
}

TLibraryModulePaths gPaths;
int gHookCalls = 0;
bool gSettingsOpen = true;
bool FillPaths(TLibraryModulePaths& paths) {
  ++gHookCalls;
  paths = gPaths;
  return gSettingsOpen;
}

class ModuleDataTypes : public ::testing::Test {
 protected:
  void SetUp() override {
    fSavedLists = gInternalStrResource;
    gInternalStrResource = &fLists;
    fLists.fTexts[{11000, 1}] = "Abbreviation";
    fLists.fTexts[{11000, 12}] = "Title";
    fLists.fTexts[{11000, 13}] = "KeyedByNumbers";
    fLists.fTexts[{11000, 14}] = "Language";
    fLists.fTexts[{10453, 17}] = "Resources";
    fLists.fTexts[{10400, 28}] = "Images:icon.png";

    const std::string root = fFolder.Path();
    gPaths.fTexts = {Module("KJV", Str("Abbreviation", "KJV") + Str("Title", "King James") +
                                       Str("Language", "en") + Bool("KeyedByNumbers", true)),
                     "",  // a divider keeps its position
                     Module("NA28", "", Str("Abbreviation", "NA28") + Str("Language", "la")),
                     root + "Missing/Missing.atext"};
    gPaths.fTools = {Module("BDAG", Str("Abbreviation", "BDAG") + Str("Language", "en"))};
    std::filesystem::create_directories(root + "BDAG/Resources/Images");
    std::ofstream(root + "BDAG/Resources/Images/icon.png") << "png";
    // Info.plist is only read when ExtraInfo.plist is missing.
    std::ofstream(root + "KJV/Info.plist") << Plist(Str("Abbreviation", "WRONG"));
    gHookCalls = 0;
    gSettingsOpen = true;
    gLibraryModulePathsHook = &FillPaths;
  }
  void TearDown() override {
    ClearDataTypeCache();
    gLibraryModulePathsHook = nullptr;
    gInternalStrResource = fSavedLists;
  }
  // A module folder with its file and dictionaries; answers the file's path.
  std::string Module(const std::string& name, const std::string& extra, const std::string& info = "") {
    const std::string folder = fFolder.Path() + name + "/";
    std::filesystem::create_directories(folder);
    std::ofstream(folder + name + ".atext") << "module";
    if (!extra.empty()) std::ofstream(folder + "ExtraInfo.plist") << Plist(extra);
    if (!info.empty()) std::ofstream(folder + "Info.plist") << Plist(info);
    return folder + name + ".atext";
  }
  std::u16string Joined(TUStrArray* list) {
    std::u16string s;
    for (int32_t i = 1; i <= list->Count(); ++i) s += list->Get(i) + u"|";
    return s;
  }

  TTempFolder fFolder;
  TMapStrResource fLists;
  TProtoStrResource* fSavedLists = nullptr;
};

TEST_F(ModuleDataTypes, BuildsOnceFromTheLibraryInOrder) {
  BuildDataTypeCache();
  ASSERT_TRUE(DataTypeCacheBuilt());
  EXPECT_EQ(GetDataTypeDictionaries()->Count(), 3);  // no gaps for skipped modules
  EXPECT_EQ(Joined(GetDataTypeListA()), u"KJV|BDAG|");  // "la" stays out
  EXPECT_EQ(Joined(GetDataTypeListB()), u"KJV|");
  std::u16string title;
  EXPECT_TRUE(GetModuleTitle(u"KJV", title));
  EXPECT_EQ(title, u"King James");
  EXPECT_FALSE(GetModuleTitle(u"NA28", title));

  // The tool's icon sits at its library position, after the four text entries.
  EXPECT_EQ(GetModuleIconNames()->Get(5), u"BDAG");
  EXPECT_EQ(UStrToAnsi(GetModuleIconPaths()->Get(5)), fFolder.Path() + "BDAG/Resources/Images/icon.png");
  EXPECT_EQ(GetModuleIconPaths()->Get(1), u"");

  BuildDataTypeCache();
  EXPECT_EQ(gHookCalls, 1);
  ClearDataTypeCache();
  EXPECT_FALSE(DataTypeCacheBuilt());
  BuildDataTypeCache();
  EXPECT_EQ(gHookCalls, 2);
  EXPECT_EQ(GetDataTypeDictionaries()->Count(), 3);
}

TEST_F(ModuleDataTypes, NothingWithoutTheLibrarySettings) {
  gSettingsOpen = false;
  BuildDataTypeCache();
  EXPECT_FALSE(DataTypeCacheBuilt());
  EXPECT_EQ(GetDataTypeListA(), nullptr);
  EXPECT_EQ(FindModuleIconFile(5, u"BDAG"), nullptr);
}

TEST_F(ModuleDataTypes, NewInstallsGoFirstAndIconsAreFoundByName) {
  BuildDataTypeCache();
  AddDataType(Module("ESV", Str("Abbreviation", "ESV") + Str("Language", "en") + Bool("KeyedByNumbers", true) +
                                Str("Title", "Not entered")));
  EXPECT_EQ(GetDataTypeDictionaries()->Count(), 4);
  EXPECT_EQ(Joined(GetDataTypeListA()), u"ESV|KJV|BDAG|");
  EXPECT_EQ(Joined(GetDataTypeListB()), u"ESV|KJV|");
  std::u16string title;
  EXPECT_FALSE(GetModuleTitle(u"ESV", title));

  std::unique_ptr<TFile> atPosition(FindModuleIconFile(5, u"BDAG"));
  ASSERT_NE(atPosition, nullptr);
  std::unique_ptr<TFile> byName(FindModuleIconFile(1, u"BDAG"));  // another position: looked up
  ASSERT_NE(byName, nullptr);
  EXPECT_EQ(byName->fName, u"icon.png");
  EXPECT_EQ(FindModuleIconFile(1, u"KJV"), nullptr);  // KJV has no icon file

  TSortedStringArray tools;
  tools.Add("BDAG");
  SetModuleNameList(kToolModuleKind, &tools);
  // The icon file counts only for a module kept as a folder (class 10 or 11).
  for (int16_t docClass : {11, 1}) {
    SCOPED_TRACE(docClass);
    TVInfoArray infos;
    infos.Add(new TVersionTypeRec(0, 1, 0, docClass, 0));
    SetVersionInfoList(kToolModuleKind, &infos);
    std::unique_ptr<TFile> tool(FindModuleIconFileByName(kToolModuleKind, "BDAG"));
    EXPECT_EQ(tool != nullptr, docClass == 11);
    EXPECT_EQ(FindModuleIconFileByName(kToolModuleKind, "LSJ"), nullptr);
    SetVersionInfoList(kToolModuleKind, nullptr);
    delete infos.Get(1);
  }
  SetModuleNameList(kToolModuleKind, nullptr);
}

}  // namespace
