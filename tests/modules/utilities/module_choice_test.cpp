#include "modules/utilities/module_choice.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "foundation/string_arrays.h"
#include "modules/text/library_registration.h"
#include "documents/dialogs/about_box.h"
#include "foundation/char_array.h"
#include "modules/text/proto_version.h"
#include "modules/text/references/reference_fixture.h"
#include "modules/tools/loaded_modules.h"
#include "settings/records/display_rec.h"
#include "settings/records/folder_rec.h"
#include "foundation/text_convert.h"
#include "framework/services/recent_modules.h"
#include "modules/usertools/user_tool_test_support.h"
#include "modules/usertools/user_version.h"
#include "platform/data/dictionary.h"
#include "settings/files/display_settings_file.h"
#include "settings/files/pref_file.h"
#include "settings/texts/tool_display_rec.h"
#include "settings/texts/tool_settings.h"

namespace {

struct TInstalled {
  const char* name;
  int16_t corpus;
  bool folder = false;
};

// One library of texts (kind 1) and one of tools (kind 2) for the hook.
struct TLibrary {
  TSortedStringArray names;
  TFolderArray library;
  TVInfoArray types;
  void Fill(const std::vector<TInstalled>& modules) {
    for (const TInstalled& m : modules) {
      names.Add(m.name);
      auto* rec = new TFolderRec();
      rec->isFolder = m.folder;
      library.Add(rec);
      types.Add(new TVersionTypeRec(m.corpus, 1, 0, 1, 0));
    }
  }
  ~TLibrary() {
    for (int32_t n = 1; n <= library.Count(); ++n) delete library.Get(n);
    for (int32_t n = 1; n <= types.Count(); ++n) delete types.Get(n);
  }
};

TLibrary* gTexts = nullptr;
TLibrary* gTools = nullptr;
bool ListsHook(int32_t kind, TModuleKindLists& lists) {
  TLibrary* library = kind == kModuleTypeText ? gTexts : kind == kModuleTypeTool ? gTools : nullptr;
  if (library == nullptr) return false;
  lists.names = &library->names;
  lists.library = &library->library;
  lists.types = &library->types;
  return true;
}

class ModuleChoiceTest : public ::testing::Test {
 protected:
  void SetUp() override {
    fTexts.Fill({{"Greek texts", 0, true}, {"ASV", 1}, {"LXX", 2}, {"KJV", 1}, {"KING JAMES", 1}, {"BHS", 3}});
    fTools.Fill({{"LEXICON", 0}, {"Maps", 0, true}});
    gTexts = &fTexts;
    gTools = &fTools;
    gModuleKindListsHook.store(ListsHook);
  }
  void TearDown() override {
    gModuleKindListsHook.store(nullptr);
    gTexts = gTools = nullptr;
  }
  TLibrary fTexts, fTools;
};

TEST_F(ModuleChoiceTest, TextsOfACorpusPreferTheDisplaysOwnChoice) {
  const struct {
    int16_t corpus;
    TPreferredTexts preferred;
    const char* first;
    const char* second;
  } cases[] = {
      {1, {"KJV", "ASV"}, "KJV", "ASV"},
      {1, {"LXX", "KJV"}, "KJV", "ASV"},  // a preferred text of another corpus is not used
      {1, {"NIV", ""}, "ASV", "KJV"},     // not installed: the library's order
      {2, {}, "LXX", "LXX"},              // only one text: both slots
      {0, {}, "", ""},                    // a folder is no text
      {5, {"KJV", "ASV"}, "", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.corpus);
    std::string first = "stale", second = "stale";
    ChooseTextsOfCorpus(c.corpus, nullptr, c.preferred, second, first);
    EXPECT_EQ(first, c.first);
    EXPECT_EQ(second, c.second);
  }
}

TEST_F(ModuleChoiceTest, CodesNameTheKindOfModuleEvenWhenItDoesNotOpen) {
  // No module file stands behind these lists: nothing opens, but the kind
  // tells what the code named.
  const struct {
    const char* code;
    int16_t kind;
  } cases[] = {
      {"King_James", kCodeKindText},  // "_" stands for a blank
      {"kjv", kCodeKindText},         // texts ignore case
      {"lexicon", kCodeKindTool},
      {"Maps", kCodeKindTool},        // a folder: nothing found, kind 2
      {"NOTHING", kCodeKindTool},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.code);
    TProtoUserNotes* notes = nullptr;
    TProtoModule* module = nullptr;
    int16_t kind = 0;
    EXPECT_FALSE(OpenModuleByCode(c.code, "", "", notes, module, kind));
    EXPECT_EQ(kind, c.kind);
    EXPECT_EQ(module, nullptr);
    EXPECT_EQ(notes, nullptr);
  }
}

TEST(LoadedModuleIndexes, LoadedTextsTakeTheirNamesNewIndexes) {
  TSortedStringArray names;
  for (const char* n : {"ASV", "BHS", "KJV"}) names.Add(n);
  const std::vector<TFixtureBook> books = {{"GENESIS", "Gen", 1, {3}}};
  for (int16_t kind : {kLoadedTexts, kLoadedParallels}) {
    SCOPED_TRACE(kind);
    TLoadedModulesList loaded(kind);
    auto* kjv = new TReferenceTestText(books, "KJV");
    auto* niv = new TReferenceTestText(books, "NIV");  // no longer installed
    kjv->fListIndex = 2;
    niv->fListIndex = 4;
    loaded.AddModule(kjv);
    loaded.AddModule(niv);
    UpdateLoadedModuleIndexes(loaded, &names);
    EXPECT_EQ(kjv->fListIndex, kind == kLoadedTexts ? 3 : 2);  // parallels keep theirs
    EXPECT_EQ(niv->fListIndex, 4);
  }
}

TEST(ModuleAboutBox, TheBoxTellsTheModulesNamesAndInformation) {
  TReferenceTestText text({{"GENESIS", "Gen", 1, {3}}}, "KJV");
  text.fLongName = "King James Version";
  text.fInfoText = std::make_unique<TCharArray>(std::string("Public domain.extra"));
  text.fInfoLength = 14;  // only the stored length counts
  TAboutBoxInfo info;
  GetModuleAboutBoxInfo(&text, info);
  EXPECT_EQ(info.longName, "King James Version");
  EXPECT_EQ(info.infoText, "Public domain.");
  EXPECT_FALSE(info.utf8Text);
  EXPECT_EQ(ModuleAboutIconKind(&text), 1);
  EXPECT_EQ(ModuleAboutIconKind(nullptr), 1);
  TReferenceTestText tool({{"GENESIS", "Gen", 1, {3}}}, "LEX", true);
  EXPECT_EQ(ModuleAboutIconKind(&tool), 2);
}

}  // namespace

namespace {

class TToolDisplays : public TDisplaySettingsFile {
 public:
  using TDisplaySettingsFile::TDisplaySettingsFile;
  std::unique_ptr<TDisplayRec> MakeDefaultRecord(const std::u16string& key) override {
    if (key == kToolInfoKey) return std::make_unique<TVersionTypeRec>(0, 1, 0, 4, 0);
    if (key == kToolDisplayKey) return std::make_unique<THelpsDisplayRec>();
    return nullptr;
  }
};

// The user tools "Alpha", "Beta" and "My Tool" in every list the library keeps.
struct TUserToolLibrary {
  TSortedStringArray names;
  TFolderArray library;
  TVInfoArray types;
  std::unique_ptr<TNewSettingsFile> stored;
  std::unique_ptr<TToolDisplays> displays;
  static TUserToolLibrary* gLibrary;
  static bool Hook(int32_t kind, TModuleKindLists& lists) {
    if (kind != kModuleTypeUserTool || gLibrary == nullptr) return false;
    lists.names = &gLibrary->names;
    lists.library = &gLibrary->library;
    lists.types = &gLibrary->types;
    lists.librarySettings = gLibrary->stored.get();
    lists.displaySettings = gLibrary->displays.get();
    return true;
  }
};
TUserToolLibrary* TUserToolLibrary::gLibrary = nullptr;

class RemoveUserToolTest : public UserToolTest {
 protected:
  void SetUp() override {
    UserToolTest::SetUp();
    bool error = false;
    fLib.stored = std::make_unique<TNewSettingsFile>(Path("user tools.apref"), error);
    fLib.displays = std::make_unique<TToolDisplays>(Path("user tool displays.apref"), error);
    ASSERT_FALSE(error);
    TDictionaryList stored;
    int16_t language = 1;
    for (const char* name : {"Alpha", "Beta", "My Tool"}) {
      fLib.names.Add(name);
      auto* rec = new TFolderRec();
      rec->name = MacRomanToUStr(name);
      fLib.library.Add(rec);
      stored.push_back(TDictionaryPtr(rec->ToDictionary()));
      fLib.types.Add(new TVersionTypeRec(0, language++, 0, 4, 0));
      fLib.displays->SetDisplayDict(kToolInfoKey, rec->name, false, *fLib.types.GetInfo(fLib.types.Count()));
      fLib.displays->SetDisplayDict(kToolDisplayKey, rec->name, true, THelpsDisplayRec());
    }
    fLib.stored->SetCountedObjArray(kLibraryFolderKey, std::move(stored), true);
    TUserToolLibrary::gLibrary = &fLib;
    gModuleKindListsHook.store(&TUserToolLibrary::Hook);
    SetLoadedModulesList(kLoadedUserTools, &fLoaded);
    gRefreshLibraryListsHook = [](int32_t kind) { gRefreshed.push_back(kind); };
    gRefreshed.clear();
  }
  void TearDown() override {
    gRefreshLibraryListsHook = nullptr;
    SetLoadedModulesList(kLoadedUserTools, nullptr);
    fLoaded.Clear();
    TUserToolLibrary::gLibrary = nullptr;
    fLib.library.FreeAll();
    fLib.types.FreeAll();
    UserToolTest::TearDown();
  }
  // What each list holds now: names, library entries, type languages, stored
  // entries (with the stored count) and the tools with display entries.
  std::string Lists() {
    std::string out;
    for (int32_t i = 1; i <= fLib.names.Count(); ++i) out += fLib.names.Get(i) + ",";
    out += "|";
    for (int32_t i = 1; i <= fLib.library.Count(); ++i) out += UStrToMacRoman(fLib.library.GetFolderRec(i)->name) + ",";
    out += "|";
    for (int32_t i = 1; i <= fLib.types.Count(); ++i) out += std::to_string(fLib.types.GetInfo(i)->fVLang) + ",";
    out += "|";
    // Read back from the files, as the next start will.
    bool error = false;
    TNewSettingsFile stored(Path("user tools.apref"), error);
    out += std::to_string(stored.GetLongInt(kSettingsNumDataTypesKey, 0, error)) + ":";
    for (const TDictionaryPtr& entry : stored.GetObjArray(kLibraryFolderKey, error)) {
      TFolderRec rec;
      rec.FromDictionary(entry.get());
      out += UStrToMacRoman(rec.name) + ",";
    }
    out += "|";
    TToolDisplays displays(Path("user tool displays.apref"), error);
    for (const char* name : {"Alpha", "Beta", "My Tool"}) {
      const bool info = displays.HasModuleEntry(kToolInfoKey, MacRomanToUStr(name));
      const bool shown = displays.HasModuleEntry(kToolDisplayKey, MacRomanToUStr(name));
      if (info || shown) out += std::string(name) + (info && shown ? "," : "?,");
    }
    return out;
  }

  TUserToolLibrary fLib;
  TLoadedModulesList fLoaded{kLoadedUserTools};
  static std::vector<int32_t> gRefreshed;
};
std::vector<int32_t> RemoveUserToolTest::gRefreshed;

TEST_F(RemoveUserToolTest, ATakenOutToolLeavesEveryListInStep) {
  const std::string all = "Alpha,Beta,My Tool,|Alpha,Beta,My Tool,|1,2,3,|3:Alpha,Beta,My Tool,|Alpha,Beta,My Tool,";
  ASSERT_EQ(Lists(), all);
  // An index outside the lists without a tool names nothing.
  RemoveUserToolFromLibrary(9, nullptr, true);
  EXPECT_EQ(Lists(), all);

  RemoveUserToolFromLibrary(2, nullptr, true);
  EXPECT_EQ(Lists(), "Alpha,My Tool,|Alpha,My Tool,|1,3,|2:Alpha,My Tool,|Alpha,My Tool,");
  // The library is refreshed once (the remembered modules refresh their own list).
  EXPECT_EQ(std::count(gRefreshed.begin(), gRefreshed.end(), 0), 1);
}

TEST_F(RemoveUserToolTest, ALoadedToolGoesByItsNameEvenWithAStaleIndex) {
  const std::string path = Path("My Tool.amytool");
  WriteBytes(path, "");
  bool err = false;
  std::unique_ptr<TUserVersion> tool = TUserVersion::Create(OpenReadWrite(path), err, false, 1);
  ASSERT_FALSE(err);
  ASSERT_NE(tool, nullptr);
  TUserVersion* loaded = tool.release();
  fLoaded.AddModule(loaded);
  ASSERT_EQ(fLoaded.GetCount(), 1);

  // Index 1 is Alpha's: Alpha keeps every entry, and the tool's file stays.
  RemoveUserToolFromLibrary(1, loaded, false);
  EXPECT_EQ(fLoaded.GetCount(), 0);
  EXPECT_EQ(Lists(), "Alpha,Beta,|Alpha,Beta,|1,2,|2:Alpha,Beta,|Alpha,Beta,");
  EXPECT_TRUE(std::filesystem::exists(path));
  EXPECT_EQ(std::count(gRefreshed.begin(), gRefreshed.end(), 0), 0);
}

TEST_F(RemoveUserToolTest, AStoredLibraryWithoutItsCountIsLeftAlone) {
  bool error = false;
  fLib.stored->RemoveKey(kSettingsNumDataTypesKey, true);
  ASSERT_EQ(fLib.stored->GetObjArray(kLibraryFolderKey, error).size(), 3u);
  RemoveUserToolFromLibrary(3, nullptr, false);
  TNewSettingsFile stored(Path("user tools.apref"), error);
  error = false;
  EXPECT_EQ(stored.GetObjArray(kLibraryFolderKey, error).size(), 3u);
  EXPECT_EQ(fLib.names.Count(), 2);
}

}  // namespace
