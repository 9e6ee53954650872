#include "framework/target/interface_language.h"

#include <cstdlib>
#include <vector>

#include "foundation/setting_descriptors.h"
#include "foundation/text_convert.h"
#include "framework/strings_file.h"
#include "framework/target/desktop_fixture.h"

namespace {

// Sets LC_ALL for the test and back afterwards.
class TScopedLocale {
 public:
  explicit TScopedLocale(const char* name) {
    if (const char* old = std::getenv("LC_ALL")) fOld = old, fHad = true;
    ::setenv("LC_ALL", name, 1);
  }
  ~TScopedLocale() {
    if (fHad) ::setenv("LC_ALL", fOld.c_str(), 1);
    else ::unsetenv("LC_ALL");
  }

 private:
  std::string fOld;
  bool fHad = false;
};

using InterfaceLanguageTest = DesktopTest;

TEST_F(InterfaceLanguageTest, StoredLanguageHoldsWhenSupportedElseTheSystemOne) {
  TScopedLocale locale("de_DE.UTF-8");
  struct Case { const char* stored; const char* kept; const char* language; };
  const Case cases[] = {
      {"FR", "FR", "FR"}, {"zh-Hans", "zh-Hans", "zh-Hans"}, {"nl", "", "de"}, {"", "", "de"},
      {"en", "en", "en"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.stored);
    SetRegistryStr(kRegLocalizationLang, c.stored);
    std::string code = "x";
    GetLocalizationLang(code);
    EXPECT_EQ(code, c.kept);
    GetInterfaceLanguage(code);
    EXPECT_EQ(code, c.language);
    EXPECT_EQ(IsLocalizedInterface(), std::string(c.language) != "en");
  }
  SetLocalizationLang("nl");
  std::string stored = "x";
  EXPECT_TRUE(GetRegistryStr(kRegLocalizationLang, stored));
  EXPECT_EQ(stored, "");
  SetLocalizationLang("ja");
  GetLocalizationLang(stored);
  EXPECT_EQ(stored, "ja");
}

TEST_F(InterfaceLanguageTest, TablesAndEULAFollowTheInterfaceLanguage) {
  SetStringsResourcesFolder(Root() + "Resources/");
  WriteFile(Root() + "Resources/FR.lproj/Tutorials.strings", "\"Start\" = \"Commencer\";\n");
  WriteFile(Root() + "Resources/FR.lproj/EULA.html", "<p>licence</p>");
  // The lists come from files now.
  gLocalizableStrResource = nullptr;
  gInternalStrResource = nullptr;
  SetRegistryStr(kRegLocalizationLang, "FR");
  LoadStringTables();
  EXPECT_EQ(gInterfaceLanguage, "FR");
  std::u16string text;
  DoLocalizeString(u"Start", kStringsTutorials, text);
  EXPECT_EQ(text, u"Commencer");
  std::string eula;
  GetEULAPath(eula);
  EXPECT_EQ(eula, Root() + "Resources/FR.lproj/EULA.html");

  SetRegistryStr(kRegLocalizationLang, "en");
  LoadStringTables();
  DoLocalizeString(u"Start", kStringsTutorials, text);
  EXPECT_EQ(text, u"Start");
  GetEULAPath(eula);
  EXPECT_EQ(eula, "");
  StopStringResources();
  SetStringsResourcesFolder("");
}

TEST_F(InterfaceLanguageTest, PrivateFontsAreListedOnceButRegisteredEachTime) {
  static std::vector<std::string> added, removed;
  added.clear();
  removed.clear();
  gPrivateFontHooks.add = [](const std::string& path) { added.push_back(path); return true; };
  gPrivateFontHooks.remove = [](const std::string& path) { removed.push_back(path); };
  RegisterFontInSystem("Quorvandel.ttf", "/fonts", false);
  RegisterFontInSystem("QUORVANDEL.ttf", "/fonts/", false);
  RegisterFontInSystem("Greek.otf", "", false);
  RegisterFontInSystem("Symbols.TTF", "/fonts", false);
  RegisterFontInSystem("notes.woff", "/fonts", false);
  EXPECT_EQ(PrivateFontList(), (std::vector<std::string>{"/fonts/Quorvandel.ttf", "Greek.otf"}));
  EXPECT_EQ(added.size(), 3u);
  RemovePrivateFonts();
  EXPECT_EQ(removed, (std::vector<std::string>{"/fonts/Quorvandel.ttf", "Greek.otf"}));
  EXPECT_TRUE(PrivateFontList().empty());
  gPrivateFontHooks = TPrivateFontHooks{};
  EXPECT_TRUE(PlatformFontsAvailable());
}

class DataFoldersTest : public DesktopTest {
 protected:
  void SetUp() override {
    DesktopTest::SetUp();
    const std::pair<int16_t, const char*> names[] = {
        {24, "Quorvandel Files"}, {70, "Notes"}, {25, "Highlights"}, {26, "Workspaces"},
        {27, "Preferences"}, {68, "Tools"}, {69, "Images"}, {47, "Exports"}, {48, "Library"},
        {52, "Covers"}, {36, "Backups"}, {51, "Papers"}, {19, "General.apref"}};
    for (const auto& [entry, name] : names) fLists.fTexts[{gFolderNameList, entry}] = name;
    fLists.fTexts[{10400, 31}] = "Old Preferences";
    fChoices.clear();
    fAlerts.clear();
    gSupportFolderUI.chooseFolder = [](std::string& path) {
      if (fChoices.empty()) return false;
      path = fChoices.front();
      fChoices.erase(fChoices.begin());
      return !path.empty();
    };
    gSupportFolderUI.alert = [](int16_t index, int16_t detail, const std::string&) {
      fAlerts.emplace_back(index, detail);
    };
  }
  void TearDown() override {
    gSupportFolderUI = TSupportFolderUI{};
    gDataFolders = TDataFolderSet{};
    DesktopTest::TearDown();
  }
  static inline std::vector<std::string> fChoices;
  static inline std::vector<std::pair<int16_t, int16_t>> fAlerts;
};

TEST_F(DataFoldersTest, TheDocumentsFoldersUserFilesAreFoundWithoutAsking) {
  MakeFolder(Root() + "Quorvandel Files");
  bool error = true;
  SetUpSupportFolders(false, false, error);
  ASSERT_FALSE(error);
  const std::string user = Root() + "Quorvandel Files";
  EXPECT_EQ(gDataFolders.fUserFiles, user);
  EXPECT_EQ(gDataFolders.Folder(27), user + "/Preferences");
  EXPECT_EQ(gDataFolders.Folder(52), user + "/Library/Covers");
  EXPECT_TRUE(Exists(user + "/Library/Covers"));
  EXPECT_TRUE(Exists(gDataFolders.fBackups));
  std::string papers;
  EXPECT_TRUE(GetPaperCacheFolder(papers));
  EXPECT_EQ(papers, GetCachesFolderPath() + "Papers");
  EXPECT_TRUE(fAlerts.empty());
}

TEST_F(DataFoldersTest, AMissingStoredFolderIsChosenAgainUntilAcceptable) {
  SetUStrSetting(kSettingQuorvandelUserFilesFolderPathName, AnsiToUStr(Root() + "gone"));
  MakeFolder(Root() + "mine");
  fChoices = {"", Root() + "x/Quorvandel Files", Root() + "mine"};
  bool error = true;
  SetUpSupportFolders(false, false, error);
  ASSERT_FALSE(error);
  EXPECT_EQ(fAlerts, (std::vector<std::pair<int16_t, int16_t>>{{163, 164}, {160, 0}, {184, 0}}));
  EXPECT_EQ(gDataFolders.fUserFiles, Root() + "mine/Quorvandel Files");
  EXPECT_EQ(UStrToAnsi(GetUStrSetting(kSettingQuorvandelUserFilesFolderPathName)),
            Root() + "mine/Quorvandel Files");
}

TEST_F(DataFoldersTest, AFailureKeepsThePreviousFoldersAndAResetSetsPreferencesAside) {
  MakeFolder(Root() + "Quorvandel Files");
  bool error = true;
  SetUpSupportFolders(false, false, error);
  ASSERT_FALSE(error);
  const std::string preferences = gDataFolders.Folder(27);
  WriteFile(preferences + "/General.apref", "{\"a\":1}");

  fLists.fTexts[{gFolderNameList, 69}] = "../Images";  // no plain name: the set-up fails
  SetUpSupportFolders(false, false, error);
  EXPECT_TRUE(error);
  EXPECT_EQ(gDataFolders.Folder(27), preferences);

  fLists.fTexts[{gFolderNameList, 69}] = "Images";
  SetUpSupportFolders(true, false, error, true);
  ASSERT_FALSE(error);
  EXPECT_EQ(ReadWholeFile(Root() + "Quorvandel Files/Old Preferences/General.apref"), "{\"a\":1}");
  EXPECT_TRUE(Exists(preferences));
  EXPECT_FALSE(Exists(preferences + "/General.apref"));
}

}  // namespace
