// Renaming the user files of the Library's own section against the
// program's real lists: a notes file made through the program's notes
// library, its library entry, its display settings and its loaded module;
// the favourite workspaces and their settings file.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <set>
#include <string>

#include "app/core/app_core.h"
#include "app/wiring/library_lists.h"
#include "app/wiring/lower_layer_services.h"
#include "app/wiring/program_settings_lists.h"
#include "foundation/string_arrays.h"
#include "foundation/text_convert.h"
#include "foundation/threads.h"
#include "framework/documents/document.h"
#include "framework/documents/window.h"
#include "framework/target/interface_language.h"
#include "library/library_action_menu.h"
#include "library/library_nodes.h"
#include "library/library_sections.h"
#include "library/library_user_file_rename.h"
#include "modules/entry/module_entry.h"
#include "modules/text/library_registration.h"
#include "modules/tools/loaded_modules.h"
#include "modules/tools/module_files.h"
#include "panes/notes/notes_pane_links.h"
#include "platform/data/dictionary.h"
#include "platform/files/file.h"
#include "platform/files/file_make.h"
#include "platform/files/file_types.h"
#include "platform/menus/menu_items.h"
#include "platform/menus/menus.h"
#include "platform/services/alerts.h"
#include "platform/text/string_lists.h"
#include "settings/files/display_settings_file.h"
#include "settings/lists/search_ranges.h"
#include "settings/records/folder_rec.h"
#include "settings/records/display_rec.h"
#include "settings/texts/notes_settings.h"
#include "settings/texts/tool_settings.h"
#include "support/held_keys.h"
#include "support/recording_alert_sink.h"
#include "support/shipped_string_lists.h"
#include "support/temp_path_override.h"

namespace fs = std::filesystem;

namespace {

constexpr int32_t kNotesKind = 5;

// A notes editor on the file: it lets go of the notes once its changes are dropped.
class TNotesEditorStandIn : public TDocument {
 public:
  TNotesEditorStandIn() : TDocument(nullptr, 50) {}
  int16_t GetDocKind() override { return 50; }
  bool UsesModule(TObj*, bool) override { return fHolds; }
  void ClearWindowChanged() override {
    fChangesDropped = true;
    fHolds = false;
  }
  bool fHolds = true;
  bool fChangesDropped = false;
};

TDocument* gOpenDocument = nullptr;
void OpenDocuments(TDocumentList*& list) {
  list = new TDocumentList();
  if (gOpenDocument != nullptr) list->Add(gOpenDocument);
}

class UserFileRenameTest : public ShippedStringListsTest {
 protected:
  void SetUp() override {
    ShippedStringListsTest::SetUp();
    if (!IsMainThread()) RegisterThreadName("Main Thread");
    SetAlertSink(&fAlerts);
    fSavedFolders = gDataFolders;
    fSavedPrefs = gPreferencesFolderPath;
    fSavedData = gDataFolderPath;
    fRoot = fs::path(fTemp.Path());
    fs::create_directories(fRoot / "Quorvandel Files");
    gDataFolders.fUserFiles = (fRoot / "Quorvandel Files").string();
    gDataFolders.fUserFilesCopy = gDataFolders.fUserFiles;
    gDataFolderPath = (fRoot / "Quorvandel Files").string();
    fs::create_directories(fRoot / "Preferences");
    gPreferencesFolderPath = (fRoot / "Preferences").string() + "/";
    fStartedTypes = GetModuleNameListOfKind(kNotesKind) == nullptr;
    if (fStartedTypes) FileTypesStartUp();
    InstallNotesLibraryHooks();
    bool error = false;
    LoadProgramLibraryLists(error);
    ASSERT_TRUE(ProgramLibraryListsLoaded());
    SetAllDocumentsProc(&OpenDocuments);
  }
  void TearDown() override {
    SetAllDocumentsProc(&GetAllDocuments);
    gOpenDocument = nullptr;
    ReleaseProgramLibraryLists();
    gNotesLibraryHooks = TNotesLibraryHooks{};
    if (fStartedTypes) FileTypesShutDown();
    gPreferencesFolderPath = fSavedPrefs;
    gDataFolders = fSavedFolders;
    gDataFolderPath = fSavedData;
    SetAlertSink(nullptr);
    ShippedStringListsTest::TearDown();
  }

  TModuleKindLists NotesLists() {
    TModuleKindLists lists;
    EXPECT_TRUE(gModuleKindListsHook.load()(kNotesKind, lists));
    return lists;
  }
  // The notes file's path as the library list keeps it.
  fs::path NotesFile(const std::u16string& name) {
    TModuleKindLists lists = NotesLists();
    for (int32_t n = 1; n <= lists.library->Count(); ++n) {
      const TFolderRec* rec = lists.library->GetFolderRec(n);
      if (rec->name == name) return fs::path(gDataFolders.fUserFiles) / UStrToAnsi(StoredToNativePath(rec->path));
    }
    return {};
  }
  std::set<std::string> NotesFolderFiles() {
    std::set<std::string> names;
    for (const auto& entry : fs::recursive_directory_iterator(fRoot / "Quorvandel Files"))
      if (entry.is_regular_file()) names.insert(entry.path().filename().string());
    return names;
  }
  bool Loaded(const std::string& name) {
    TProtoModule* module = nullptr;
    return GetLoadedModulesList(kNotesKind)->FindModule(name, module) && module != nullptr;
  }

  TTempPathOverride fTemp;
  fs::path fRoot;
  TRecordingAlertSink fAlerts;
  TDataFolderSet fSavedFolders;
  std::string fSavedPrefs;
  std::string fSavedData;
  bool fStartedTypes = false;
};

}  // namespace

TEST_F(UserFileRenameTest, ANotesFileTakesItsNewNameOnDiskInTheListsAndItsSettings) {
  ASSERT_TRUE(CreateUserNotesFile(u"Journal", nullptr));
  const fs::path before = NotesFile(u"Journal");
  ASSERT_TRUE(fs::exists(before)) << before;
  ASSERT_EQ(before.extension(), ".zazorovo");
  // Display settings of its own.
  TModuleKindLists lists = NotesLists();
  bool error = false;
  TDictionaryPtr kind = lists.displaySettings->GetObj(kNotesDisplayKey, 0, error);
  ASSERT_TRUE(kind);
  TDictionary* own = nullptr;
  NewDictionary(own);
  SetDictionaryLongInt(own, u"display.fontsize", 17);
  SetDictionarySubDictionary(kind.get(), u"Journal", own);
  lists.displaySettings->SetObj(kNotesDisplayKey, 0, true, std::move(kind));

  // Only the case changes: the file follows all the same.
  ASSERT_TRUE(RenameUserNotesFile(u"Journal", u"journal"));
  EXPECT_TRUE(fAlerts.fShown.empty());
  EXPECT_EQ(NotesFolderFiles(), (std::set<std::string>{"journal.zazorovo"}));
  EXPECT_TRUE(Loaded("journal")) << "opened again under its new name";

  // What is stored reads back after a restart of the lists.
  ReleaseProgramLibraryLists();
  LoadProgramLibraryLists(error);
  EXPECT_EQ(NotesFile(u"journal").filename(), "journal.zazorovo");
  EXPECT_TRUE(NotesFile(u"Journal").empty());
  EXPECT_TRUE(GetModuleNameListOfKind(kNotesKind)->Contains("journal"));
  lists = NotesLists();
  kind = lists.displaySettings->GetObj(kNotesDisplayKey, 0, error);
  ASSERT_TRUE(kind);
  EXPECT_EQ(kind->fMap.count(u"Journal"), 0u);
  EXPECT_EQ(kind->fMap.count(u"journal"), 1u);
}

TEST_F(UserFileRenameTest, NotesKeptOpenByTheUserKeepTheirName) {
  ASSERT_TRUE(CreateUserNotesFile(u"Journal", nullptr));
  ASSERT_NE(GetUserNotesModule("Journal", 0), nullptr);
  TNotesEditorStandIn editor;
  gOpenDocument = &editor;
  fAlerts.fPress = kAlertCancel;
  EXPECT_FALSE(RenameUserNotesFile(u"Journal", u"Diary"));
  EXPECT_EQ(fAlerts.fShown.size(), 1u) << "asked once whether to close";
  EXPECT_EQ(NotesFolderFiles(), (std::set<std::string>{"Journal.zazorovo"}));
  EXPECT_TRUE(Loaded("Journal")) << "the notes stay loaded under the open editor";
  EXPECT_FALSE(editor.fChangesDropped);

  // Agreeing closes the editor without saving into the file, and the rename goes on.
  fAlerts.fShown.clear();
  fAlerts.fPress = kAlertYes;
  EXPECT_TRUE(RenameUserNotesFile(u"Journal", u"Diary"));
  EXPECT_TRUE(editor.fChangesDropped);
  EXPECT_EQ(NotesFolderFiles(), (std::set<std::string>{"Diary.zazorovo"}));
}

TEST_F(UserFileRenameTest, AFailureAfterTheDiskRenamePutsTheFileBack) {
  ASSERT_TRUE(CreateUserNotesFile(u"Journal", nullptr));
  // The stored entry went missing: the list cannot follow the file.
  TModuleKindLists lists = NotesLists();
  lists.librarySettings->SetCountedObjArray(kLibraryFolderKey, TDictionaryList{}, true);
  EXPECT_FALSE(RenameUserNotesFile(u"Journal", u"Diary"));
  EXPECT_EQ(NotesFolderFiles(), (std::set<std::string>{"Journal.zazorovo"}));
  ASSERT_EQ(fAlerts.fShown.size(), 1u);
  EXPECT_EQ(NotesFile(u"Journal").filename(), "Journal.zazorovo");
  // A name another file has already is refused before anything moves.
  fAlerts.fShown.clear();
  std::ofstream(NotesFile(u"Journal").parent_path() / "Taken.zazorovo") << "x";
  EXPECT_FALSE(RenameUserNotesFile(u"Journal", u"Taken"));
  EXPECT_EQ(NotesFolderFiles(), (std::set<std::string>{"Journal.zazorovo", "Taken.zazorovo"}));
  EXPECT_EQ(fAlerts.fShown.size(), 1u);
}

TEST_F(UserFileRenameTest, AFavoriteWorkspaceIsRenamedWithItsStoredList) {
  TFile* prefs = FolderObjectOfPath(AnsiToUStr(gPreferencesFolderPath));
  bool error = false;
  LoadProgramSettingsLists(prefs, error);
  TProgramSettingsLists& lists = ProgramSettingsLists();
  ASSERT_TRUE(lists.favoritesFile && lists.favoriteNames && lists.favoritePaths && lists.favoriteFolders);
  fs::create_directories(fRoot / "Quorvandel Files" / "Workspaces");
  std::ofstream(fRoot / "Quorvandel Files" / "Workspaces" / "Lent.quorva") << "x";
  lists.favoriteNames->Add(u"Lent");
  lists.favoritePaths->Add(u"Workspaces/Lent.quorva");
  auto* folder = new TFolderRec();
  folder->name = u"Lent";
  lists.favoriteFolders->Add(folder);

  EXPECT_FALSE(RenameWorkspaceFavorite(u"Advent", u"Easter")) << "not a favourite";
  ASSERT_TRUE(RenameWorkspaceFavorite(u"lent", u"Holy Week"));
  EXPECT_TRUE(fs::exists(fRoot / "Quorvandel Files" / "Workspaces" / "Holy Week.quorva"));
  EXPECT_FALSE(fs::exists(fRoot / "Quorvandel Files" / "Workspaces" / "Lent.quorva"));
  // The stored list, read afresh, names the new file, still relative to the data folder.
  TWorkspaceFavsFile file(prefs);
  TUStrArray* names = nullptr;
  TUStrArray* paths = nullptr;
  TFolderArray* folders = nullptr;
  file.LoadFavorites(names, paths, folders);
  ASSERT_NE(names, nullptr);
  ASSERT_EQ(names->Count(), 1);
  EXPECT_EQ(names->Get(1), u"Holy Week");
  EXPECT_EQ(paths->Get(1), u"Workspaces/Holy Week.quorva");
  EXPECT_EQ(folders->GetFolderRec(1)->name, u"Holy Week");
  delete names;
  delete paths;
  folders->FreeAll();
  delete folders;
  ReleaseProgramSettingsLists();
  DisposeTFile(prefs);
}

TEST_F(UserFileRenameTest, AUserToolKeepsItsOwnExtensionAndItsSettingsFollow) {
  TModuleKindLists lists;
  ASSERT_TRUE(gModuleKindListsHook.load()(4, lists));
  auto* settings = dynamic_cast<TToolSettingsFile*>(lists.displaySettings);
  ASSERT_NE(settings, nullptr);
  const fs::path folder = UserFilesSubfolder(68);
  fs::create_directories(folder);
  std::ofstream(folder / "Lexicon.amytool") << "";
  int16_t err = 0;
  TFile* file = nullptr;
  ASSERT_TRUE(GetFileFromFullPathOK(AnsiToUStr((folder / "Lexicon.amytool").string()), err, file));
  std::u16string stored;
  ASSERT_TRUE(LibraryPathOfModuleFile(4, file, stored));
  DisposeTFile(file);
  TVersionInfoRec info;
  RegisterUserTool("Lexicon", stored, info, TUserToolLists{lists.names, lists.types, lists.library},
                   *lists.librarySettings, *settings);
  ASSERT_TRUE(settings->HasModuleEntry(kToolInfoKey, u"Lexicon"));

  ASSERT_TRUE(RenameUserToolFile(u"Lexicon", u"Word Studies"));
  EXPECT_TRUE(fAlerts.fShown.empty());
  EXPECT_TRUE(fs::exists(folder / "Word Studies.amytool"));
  EXPECT_FALSE(fs::exists(folder / "Lexicon.amytool"));
  EXPECT_FALSE(fs::exists(folder / "Word Studies.qvn7"));
  EXPECT_FALSE(settings->HasModuleEntry(kToolInfoKey, u"Lexicon"));
  ASSERT_TRUE(settings->HasModuleEntry(kToolInfoKey, u"Word Studies"));
  bool error = false;
  TDictionaryPtr kind = settings->GetObj(kToolInfoKey, 0, error);
  ASSERT_TRUE(kind);
  TDictionary* record = nullptr;
  ASSERT_TRUE(GetDictionarySubDictionaryOK(kind.get(), u"Word Studies", record));
  std::u16string docName;
  ASSERT_TRUE(GetDictionaryUnicodeStringOK(record, u"versioninfo.docname", docName));
  EXPECT_EQ(docName, u"Word Studies");
  EXPECT_TRUE(GetModuleNameListOfKind(4)->Contains("Word Studies"));
}

TEST_F(UserFileRenameTest, AltAndShiftOfferTheCheckOfACurrentNotesFile) {
  ASSERT_TRUE(CreateUserNotesFile(u"Journal", nullptr));
  TLibraryTree tree;
  tree.FollowProgramSources();
  tree.ReloadLibrary(0);
  TOrganizeNode* notesFolder = GetSectionNode(kUserFilesSection, kUserNotesSubKind, &tree);
  ASSERT_NE(notesFolder, nullptr);
  ASSERT_EQ(notesFolder->Count(), 1);
  notesFolder->fFolderRec->isOpen = true;
  notesFolder->Get(1)->fSelected = true;
  THeldKeys keys;
  TInputSystem* savedInput = InputSystem();
  SetInputSystem(&keys);
  struct Case {
    bool held;
    bool enabled;
    int16_t entry;
  };
  // Without the keys the entry belongs to the tools; with them, to a notes file of the current form.
  const Case cases[] = {{false, false, 17}, {true, true, 19}};
  TMenu* menu = NewPopupMenu(28002, "");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.held);
    keys.fAlt = keys.fShift = c.held;
    EXPECT_EQ(IsLastEntryEnabled(tree, false, true), c.enabled);
    FillActionMenu(tree, menu, false);
    std::u16string shown, wanted;
    GetMenuItemTitle(menu, 14, shown);
    GetListString(kLibraryActionTexts, c.entry, wanted);
    EXPECT_EQ(shown, wanted);
    EXPECT_EQ(IsMenuItemEnabled(menu, 14), c.enabled);
  }
  SetInputSystem(savedInput);
  DeleteMenuByNumber(28002);
  DeleteMenuByNumber(kLibraryGroupsMenu);
}
