#include "modules/utilities/module_codes.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "foundation/setting_descriptors.h"
#include "foundation/settings_cache.h"
#include "foundation/string_arrays.h"
#include "foundation/typed_arrays.h"
#include "framework/services/module_titles.h"
#include "modules/text/library_registration.h"
#include "modules/text/references/reference_fixture.h"
#include "platform/data/dictionary.h"
#include "settings/records/folder_rec.h"

namespace {

struct TInfo {
  std::string name;
  std::vector<std::string> aliases;
  int32_t type = 0;
  std::string furtherCode;
};

class ModuleCodesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    fLists.Set(11000, 1, "module.name Str");
    fLists.Set(11000, 4, "module.type Int");
    fLists.Set(11000, 20, "module.code Str");
    fLists.Set(11000, 22, "module.aliases Arr");
  }
  void TearDown() override {
    gModuleInfoList = nullptr;
    for (int32_t n = 1; n <= fInfos.Count(); ++n) delete fInfos.Get(n);
    gModuleKindListsHook.store(nullptr);
    SetStrSetting(kSettingDefaultSearchText, "", true);
  }
  void Install(const std::vector<TInfo>& infos) {
    for (const TInfo& info : infos) {
      auto* dict = new TDictionary();
      if (!info.name.empty()) SetDictionaryString(dict, u"module.name Str", info.name);
      TStrArray aliases;
      for (const std::string& a : info.aliases) aliases.Add(a);
      SetDictionaryStrArray(dict, u"module.aliases Arr", &aliases);
      if (info.type != 0) SetDictionaryLongInt(dict, u"module.type Int", info.type);
      if (!info.furtherCode.empty()) SetDictionaryString(dict, u"module.code Str", info.furtherCode);
      fInfos.Add(dict);
    }
    gModuleInfoList = &fInfos;
  }

  TScopedStringLists fLists;
  TObjectArray fInfos;
};

TEST_F(ModuleCodesTest, RetiredNamesGiveTheCurrentName) {
  Install({{"", {"ORPHAN"}, 0, ""},  // no name: skipped
           {"NASB20", {"NASB", "NAS95"}, 0, ""},
           {"ESV", {"ESV2001", "\x83SV"}, 0, ""}});  // "ÉSV" in MacRoman
  const struct {
    const char* name;
    bool found;
    const char* want;
  } cases[] = {
      {"nas95", true, "NASB20"}, {"ESV2001", true, "ESV"}, {"esv", true, "ESV"},  // accents ignored
      {"ORPHAN", false, "ORPHAN"}, {"KJV", false, "KJV"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    std::string name = c.name;
    EXPECT_EQ(GetSubstituteModuleName(name), c.found);
    EXPECT_EQ(name, c.want);
  }
}

TEST_F(ModuleCodesTest, CodesResolveToModulesOfTheirType) {
  Install({{"MYTOOL", {"MT"}, 11, ""}, {"LEXICON", {"LX"}, 2, ""}});
  const struct {
    const char* code;
    bool found;
    const char* want;
    bool isUserTool, isText;
  } cases[] = {
      {"mt", true, "MYTOOL", true, false},
      {"LX", true, "LEXICON", false, false},
      {"ZZ", false, "ZZ", false, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.code);
    std::string name = c.code;
    bool isUserTool = true, isText = true;
    EXPECT_EQ(FindModuleForCode(name, "", "", isUserTool, isText), c.found);
    EXPECT_EQ(name, c.want);
    EXPECT_EQ(isUserTool, c.isUserTool);
    EXPECT_EQ(isText, c.isText);
  }
  gModuleInfoList = nullptr;
  std::string name = "mt";
  bool isUserTool = false, isText = false;
  EXPECT_FALSE(FindModuleForCode(name, "", "", isUserTool, isText));
}

TEST_F(ModuleCodesTest, ATextCodeNeedsAReferenceThatTheTextCanOpen) {
  // No text opens here, so an entry text can never be checked: no match,
  // unless the field is "W" (no reference asked).
  Install({{"GNT", {"NA28"}, 1, ""}});
  std::string name = "NA28";
  bool isUserTool = false, isText = false;
  EXPECT_FALSE(FindModuleForCode(name, "", "John 3:16", isUserTool, isText));
  EXPECT_EQ(name, "NA28");
  EXPECT_TRUE(FindModuleForCode(name, "W", "John 3:16", isUserTool, isText));
  EXPECT_EQ(name, "GNT");
  EXPECT_TRUE(isText);
}

// The texts' library: a folder, then ASV and KJV.
TSortedStringArray* gCodesNames = nullptr;
TFolderArray* gCodesLibrary = nullptr;
bool TextListsHook(int32_t kind, TModuleKindLists& lists) {
  if (kind != kModuleTypeText) return false;
  lists.names = gCodesNames;
  lists.library = gCodesLibrary;
  return true;
}

TEST_F(ModuleCodesTest, TheDefaultTextIsTheSettingOrTheFirstTextOfTheLibrary) {
  TSortedStringArray names;
  TFolderArray library;
  for (const char* n : {"Greek texts", "ASV", "KJV"}) names.Add(n);
  const bool folders[] = {true, false, false};
  for (bool folder : folders) {
    auto* rec = new TFolderRec();
    rec->isFolder = folder;
    library.Add(rec);
  }
  gCodesNames = &names;
  gCodesLibrary = &library;
  gModuleKindListsHook.store(TextListsHook);
  const struct {
    const char* setting;
    const char* want;
  } cases[] = {{"KJV", "KJV"}, {"NIV", "ASV"}, {"", "ASV"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.setting);
    SetStrSetting(kSettingDefaultSearchText, c.setting, true);
    std::string name = "stale";
    GetDefaultTextName(name);
    EXPECT_EQ(name, c.want);
  }
  gModuleKindListsHook.store(nullptr);
  std::string name = "stale";
  GetDefaultTextName(name);
  EXPECT_EQ(name, "");
  for (int32_t n = 1; n <= library.Count(); ++n) delete library.Get(n);
}

TEST_F(ModuleCodesTest, TheKeyedTextIsTriedOnceAndStaysEmptyWhenNoneIsInstalled) {
  TSortedStringArray names;
  TFolderArray library;
  names.Add("KJV");
  library.Add(new TFolderRec());
  gCodesNames = &names;
  gCodesLibrary = &library;
  gModuleKindListsHook.store(TextListsHook);
  ReleaseKeyedText();
  EXPECT_FALSE(KeyedTextTried());
  OpenDefaultKeyedText();
  EXPECT_TRUE(KeyedTextTried());
  EXPECT_EQ(KeyedText(), nullptr);
  ReleaseKeyedText();
  EXPECT_FALSE(KeyedTextTried());
  for (int32_t n = 1; n <= library.Count(); ++n) delete library.Get(n);
}

}  // namespace
