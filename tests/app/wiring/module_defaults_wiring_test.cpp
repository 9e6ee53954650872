// A module registered in the library gets its display settings stored under
// its name at once, by kind.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/wiring/lower_layer_services.h"
#include "foundation/typed_arrays.h"
#include "framework/services/module_titles.h"
#include "platform/data/dictionary.h"
#include "modules/text/library_registration.h"
#include "modules/text/proto_version.h"
#include "settings/lists/settings_test_env.h"
#include "settings/records/display_rec.h"
#include "settings/records/module_headers.h"
#include "settings/texts/parallel_settings.h"
#include "settings/texts/text_settings.h"
#include "settings/texts/tool_settings.h"

namespace {

TEST(ModuleDefaultsWiring, EachKindStoresItsIdentityUnderTheModulesName) {
  TSettingsTestEnv env;
  for (const auto& [index, name] : {std::pair<int16_t, const char*>{58, "Text Display"}, {60, "Tool Display"},
                                    {64, "Parallel Display"}, {3, "Text Settings"}, {4, "Tool Settings"},
                                    {5, "Parallel Settings"}})
    env.Name(index, name);
  InstallModuleInstallServices();
  ASSERT_NE(gStoreModuleDefaultsHook.load(), nullptr);
  bool failed = false;
  TTextSettingsFile texts(58, env.Folder(), failed, 3);
  TToolSettingsFile tools(60, env.Folder(), failed, 4);
  TParallelSettingsFile parallels(64, env.Folder(), failed, 5);
  ASSERT_FALSE(failed);
  struct Case {
    int32_t type;
    const char* name;
    int16_t language;
    TDisplaySettingsFile* file;
    const char16_t* infoKey;
  };
  const Case cases[] = {
      {kModuleTypeText, "NA28", 2, &texts, kTextInfoKey},
      {kModuleTypeTool, "Lexicon", 3, &tools, kToolInfoKey},
      {kModuleTypeParallel, "Gospels", 1, &parallels, kParallelInfoKey},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TVersionInfoRec header;
    header.fDocName = c.name;
    header.fLang = c.language;
    const std::u16string name = MacRomanToUStr(c.name);
    EXPECT_FALSE(c.file->HasModuleEntry(c.infoKey, name));
    gStoreModuleDefaultsHook.load()(c.type, header, c.file);
    EXPECT_TRUE(c.file->HasModuleEntry(c.infoKey, name));
    auto stored = c.file->GetDisplayRecord(c.infoKey, name);
    ASSERT_NE(stored, nullptr);
    EXPECT_EQ(static_cast<TVersionTypeRec*>(stored.get())->fVLang, c.language);
  }
  // Nothing to store into: nothing happens.
  TVersionInfoRec header;
  header.fDocName = "KJV";
  gStoreModuleDefaultsHook.load()(kModuleTypeText, header, nullptr);
  RemoveModuleInstallServices();
  EXPECT_EQ(gStoreModuleDefaultsHook.load(), nullptr);
}

// A new tool's category comes from the first type word (in the category
// order, ignoring case) that its information lists; folders take their
// names from the folder list.
TEST(ModuleDefaultsWiring, ToolCategoriesFollowTheFirstTypeWordInCategoryOrder) {
  TSettingsTestEnv env;
  env.Text(11000, 1, "module.name");
  env.Text(11000, 23, "module.typewords");
  env.Text(11010, 13, "Commentary");
  env.Text(11010, 24, "Theology");
  env.Text(11010, 10, "Lexicon");
  env.Text(660, 1, "Commentaries");
  env.Text(660, 22, "Other Tools");
  TObjectArray infos;
  struct Known {
    const char* name;
    std::vector<std::string> words;
  };
  const Known known[] = {
      {"Henry", {"Theology", "Commentary"}}, {"BDAG", {"lexicon"}}, {"Systematics", {"Theology"}}, {"Plain", {}}};
  for (const Known& k : known) {
    auto* info = new TDictionary;
    SetDictionaryString(info, u"module.name", k.name);
    TStrArray words;
    for (const std::string& w : k.words) words.Add(w);
    SetDictionaryStrArray(info, u"module.typewords", &words);
    infos.Add(info);
  }
  TObjectArray* saved = gModuleInfoList;
  gModuleInfoList = &infos;
  InstallModuleInstallServices();
  TToolCategories categories;
  ASSERT_TRUE(gToolCategoriesHook.load()(categories));
  ASSERT_EQ(categories.names.size(), 21u);
  EXPECT_EQ(categories.names[0], std::vector<std::string>{"Henry"}) << "commentary is tried before theology";
  EXPECT_EQ(categories.names[1], std::vector<std::string>{"BDAG"});
  EXPECT_EQ(categories.names[11], std::vector<std::string>{"Systematics"});
  ASSERT_EQ(categories.folderNames.size(), 22u);
  EXPECT_EQ(categories.folderNames[0], "Commentaries");
  EXPECT_EQ(categories.folderNames[21], "Other Tools");
  RemoveModuleInstallServices();
  gModuleInfoList = saved;
  infos.FreeAll();
}

}  // namespace
