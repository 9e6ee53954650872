#include <gtest/gtest.h>

#include "app/wiring/program_settings_lists.h"
#include "foundation/settings_cache.h"
#include "foundation/string_arrays.h"
#include "framework/services/keyboard_shortcuts.h"
#include "platform/data/dictionary.h"
#include "settings/appearance/search_all_settings.h"
#include "settings/lists/legacy_bytes.h"
#include "settings/lists/settings_test_env.h"
#include "settings/lists/small_settings_files.h"
#include "settings/records/folder_rec.h"

namespace {

class ProgramSettingsListsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    const std::pair<int16_t, const char*> names[] = {
        {13, "Search All Sets"}, {30, "User Groups"},     {33, "Interlinears"},      {38, "Combined Texts"},
        {44, "Appearance"},      {49, "Paper Settings"},  {50, "Keyboard Shortcuts"}, {53, "Workspace Favorites"},
        {55, "External Websites"}};
    for (const auto& [index, name] : names) env.Name(index, name);
    env.Text(9000, 32, "All Texts");
    env.Text(9000, 64, "Tools");
    env.Text(10460, 4, "Set: ");
    env.Text(17550, 1, "Lexicon");
    env.Text(17551, 1, "https://example.org/lex?q=");
  }
  void TearDown() override {
    ReleaseProgramSettingsLists();
    FreeAllSettingsCaches();
  }
  TSettingsTestEnv env;
};

void SearchAllSet(TLegacyBytes& b, const std::string& name, const std::vector<std::string>& modules) {
  b.PStr(name, 32).I32(static_cast<int32_t>(modules.size()));
  for (size_t i = 0; i < 50; ++i) b.PStr(i < modules.size() ? modules[i] : "", 32);
}

}  // namespace

TEST_F(ProgramSettingsListsTest, LoadsEveryListAndReleasesThem) {
  // Older search-all sets become the user groups on the first run.
  TLegacyBytes sets;
  sets.I32(0).I32(2);
  SearchAllSet(sets, "Greek", {"NA28", "LXX"});
  SearchAllSet(sets, "Empty", {});
  sets.WriteTo(env.PathOf("Search All Sets.qvn1"));

  bool error = false;
  LoadProgramSettingsLists(env.Folder(), error);
  EXPECT_FALSE(error);
  const TProgramSettingsLists& lists = ProgramSettingsLists();

  ASSERT_EQ(lists.userGroups.size(), 2u);
  EXPECT_EQ(lists.userGroups[0].name, u"Set: Greek");
  ASSERT_EQ(lists.userGroups[0].modules->Count(), 2);
  EXPECT_EQ(lists.userGroups[0].modules->GetFolderRec(2)->name, u"LXX");
  EXPECT_EQ(lists.userGroups[1].modules->Count(), 0);

  // New files start with their built-in content.
  EXPECT_EQ(lists.interlinears.size(), 1u);
  EXPECT_FALSE(lists.combinedTexts.empty());
  EXPECT_FALSE(lists.websites.empty());
  ASSERT_NE(lists.favoriteNames, nullptr);
  EXPECT_EQ(lists.favoriteNames->Count(), 0);
  ASSERT_NE(lists.appearanceFile, nullptr);
  EXPECT_TRUE(env.Exists("Appearance.apref"));

  ASSERT_EQ(lists.searchAllSets->Count(), 5);
  EXPECT_EQ(lists.searchAllSets->GetSet(1)->setName, "All Texts");
  EXPECT_EQ(lists.searchAllSets->GetSet(5)->setName, "Tools");

  // The shortcut look-up now reads the user's file.
  ASSERT_NE(gKeyboardShortcutsFile, nullptr);
  gKeyboardShortcutsFile->SetShortcut(u"Find", u"F", true, 3);
  std::u16string key;
  int32_t mods = 0;
  EXPECT_TRUE(gKeyboardShortcutsFile->GetShortcut(u"Find", key, mods));

  ReleaseProgramSettingsLists();
  EXPECT_EQ(gKeyboardShortcutsFile, nullptr);
  EXPECT_TRUE(ProgramSettingsLists().userGroups.empty());
  EXPECT_EQ(ProgramSettingsLists().searchAllSets, nullptr);
}

TEST_F(ProgramSettingsListsTest, SyntaxDatabaseNamesTellDiagramsAndHebrewDatabases) {
  env.Text(10400, 24, " Diagrams");
  bool error = false;
  TNewSettingsFile file(env.PathOf("syntax.apref"), error);
  ASSERT_FALSE(error);
  TDictionary* info = nullptr;
  NewDictionary(info);
  auto entry = [&](const char16_t* name, const char16_t* doc, int32_t hebrew) {
    TDictionary* sub = nullptr;
    NewDictionary(sub);
    SetDictionaryUnicodeString(sub, u"syntaxinfo.docname", doc);
    if (hebrew > 0) SetDictionaryLongInt(sub, u"syntaxinfo.hebrewdatabase", hebrew);
    SetDictionarySubDictionary(info, name, sub);
  };
  entry(u"OpenGNT", u"Greek Syntax", 0);
  entry(u"OpenGNTD", u"Greek Diagrams", 0);
  entry(u"WHS", u"Hebrew Syntax", 4);
  file.SetObj(u"syntax.fileinfo", 0, true, TDictionaryPtr(info));
  EXPECT_EQ(ReadSyntaxDatabaseNames(file),
            (std::vector<std::string>{"OpenGNT", "OpenGNTD_diagram", "WHS_4"}));
}
