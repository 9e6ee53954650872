// A new notes file through the program's own library lists on a fresh data
// folder: the file is made in the notes folder of the user-files folder, the
// notes library file lists it by the path the module opener reads, the
// notes module opens, and the lists read again at the next start still hold
// it. Names that are taken and a notes folder that cannot be made are told.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "app/core/app_core.h"
#include "app/core/proto_prog.h"
#include "app/messages/document_messages.h"
#include "app/messages/popup_menus.h"
#include "app/wiring/lower_layer_services.h"
#include "app/wiring/library_lists.h"
#include "app/wiring/module_info_services.h"
#include "framework/services/library_folder_files.h"
#include "foundation/string_arrays.h"
#include "foundation/text_convert.h"
#include "foundation/threads.h"
#include "foundation/typed_arrays.h"
#include "framework/services/module_titles.h"
#include "framework/target/interface_language.h"
#include "modules/entry/module_entry.h"
#include "modules/notes/notes_file.h"
#include "modules/notes/user_notes.h"
#include "panes/notes/notes_pane_links.h"
#include "platform/data/dictionary.h"
#include "platform/files/file_types.h"
#include "platform/services/alerts.h"
#include "settings/appearance/installed_modules.h"
#include "platform/files/file.h"
#include "settings/records/library_lists.h"
#include "settings/records/folder_rec.h"
#include "support/recording_alert_sink.h"
#include "support/shipped_string_lists.h"
#include "support/temp_path_override.h"

namespace {

namespace fs = std::filesystem;

class NotesLibraryWiringTest : public ShippedStringListsTest {
 protected:
  void SetUp() override {
    ShippedStringListsTest::SetUp();
    if (!IsMainThread()) RegisterThreadName("Main Thread");
    fSavedFolders = gDataFolders;
    fSavedPrefs = gPreferencesFolderPath;
    fRoot = fs::path(fTemp.Path());
    SetUserFiles(fRoot / "Quorvandel Files");
    fs::create_directories(fRoot / "Preferences");
    gPreferencesFolderPath = (fRoot / "Preferences").string() + "/";
    fStartedTypes = GetModuleNameListOfKind(kLibraryUserNotes) == nullptr;
    if (fStartedTypes) FileTypesStartUp();
    fSavedSink = GetAlertSink();
    SetAlertSink(&fSink);
    InstallNotesLibraryHooks();
    Start();
  }
  void TearDown() override {
    ReleaseProgramLibraryLists();
    gNotesLibraryHooks = TNotesLibraryHooks{};
    SetAlertSink(fSavedSink);
    if (fStartedTypes) FileTypesShutDown();
    gPreferencesFolderPath = fSavedPrefs;
    gDataFolders = fSavedFolders;
    ShippedStringListsTest::TearDown();
  }
  void SetUserFiles(const fs::path& folder) {
    fs::create_directories(folder);
    gDataFolders.fUserFiles = folder.string();
    gDataFolders.fUserFilesCopy = gDataFolders.fUserFiles;
  }
  // The start-up step that reads the library lists (the texts' own files
  // are not made here, so their lists stay empty).
  void Start() {
    bool error = false;
    LoadProgramLibraryLists(error);
    ASSERT_TRUE(ProgramLibraryListsLoaded());
  }
  std::vector<std::string> Listed() const {
    std::vector<std::string> out;
    if (const TSortedStringArray* names = GetModuleNameListOfKind(kLibraryUserNotes))
      for (int32_t i = 1; i <= names->Count(); ++i) out.push_back(names->Get(i));
    return out;
  }
  // name|path of every entry of the notes library file.
  std::vector<std::string> LibraryFileEntries() const {
    std::vector<std::string> out;
    TLibrarySettingsFile* file = KindLibraryFile(kLibraryUserNotes);
    if (file == nullptr) return out;
    bool missing = false;
    for (const TDictionaryPtr& entry : file->GetObjArray(kLibraryFolderKey, missing)) {
      TFolderRec rec;
      rec.FromDictionary(entry.get());
      out.push_back(UStrToAnsi(rec.name) + "|" + UStrToAnsi(rec.path));
    }
    return out;
  }
  std::u16string TakeAlert() {
    if (fSink.fShown.empty()) return u"(no alert)";
    std::u16string text = fSink.fShown.front().fText;
    fSink.fShown.erase(fSink.fShown.begin());
    return text;
  }
  static std::string Read(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }

  TTempPathOverride fTemp;
  fs::path fRoot;
  TDataFolderSet fSavedFolders;
  std::string fSavedPrefs;
  bool fStartedTypes = false;
  TRecordingAlertSink fSink;
  TAlertSink* fSavedSink = nullptr;
};

TEST_F(NotesLibraryWiringTest, ANewNotesFileIsListedOpensAndIsStillListedAtTheNextStart) {
  ASSERT_TRUE(CreateUserNotesFile(u"My Notes", nullptr)) << UStrToAnsi(TakeAlert());
  const fs::path made = fRoot / "Quorvandel Files" / "User Notes" / "My Notes.zazorovo";
  std::vector<uint8_t> bytes;
  ASSERT_TRUE(ReadWholeFile(made.string(), bytes)) << made;
  NotesFileImage image;
  EXPECT_EQ(ReadNotesImage(bytes, image), NotesReadResult::ok);
  EXPECT_EQ(LibraryFileEntries(), (std::vector<std::string>{"My Notes|User Notes\\My Notes.zazorovo"}));
  EXPECT_EQ(Listed(), (std::vector<std::string>{"My Notes"}));
  TProtoUserNotes* open = GetUserNotesModule("My Notes", 0);
  ASSERT_NE(open, nullptr);
  EXPECT_EQ(open->fFromFile != nullptr ? fs::path(NativePath(TFileFullPath(open->fFromFile))) : fs::path(), made);
  EXPECT_TRUE(fSink.fShown.empty()) << UStrToAnsi(TakeAlert());

  // The next start reads the same list from the library file and opens the
  // same file.
  ReleaseProgramLibraryLists();
  Start();
  EXPECT_EQ(Listed(), (std::vector<std::string>{"My Notes"}));
  EXPECT_NE(GetUserNotesModule("My Notes", 0), nullptr);

  // A taken name (in any case) is told; the file of that name keeps its notes.
  const std::string before = Read(made);
  EXPECT_FALSE(CreateUserNotesFile(u"my notes", nullptr));
  EXPECT_NE(TakeAlert().find(u"There is already a notes file named “my notes”."), std::u16string::npos);
  EXPECT_EQ(Read(made), before);
  EXPECT_EQ(Listed(), (std::vector<std::string>{"My Notes"}));
}

TEST_F(NotesLibraryWiringTest, NotesFollowAUserFilesFolderSetUpAfterStartAndAFolderThatCannotBeMadeIsTold) {
  // A user-files folder chosen while the program runs: the new file is made,
  // listed and opened there.
  SetUserFiles(fRoot / "Elsewhere");
  ASSERT_TRUE(CreateUserNotesFile(u"Journal", nullptr)) << UStrToAnsi(TakeAlert());
  EXPECT_TRUE(fs::exists(fRoot / "Elsewhere" / "User Notes" / "Journal.zazorovo"));
  EXPECT_EQ(LibraryFileEntries(), (std::vector<std::string>{"Journal|User Notes\\Journal.zazorovo"}));
  EXPECT_NE(GetUserNotesModule("Journal", 0), nullptr);

  // A file where the notes folder should be: nothing is made or listed.
  SetUserFiles(fRoot / "Blocked");
  std::ofstream(fRoot / "Blocked" / "User Notes") << "a file, not a folder";
  EXPECT_FALSE(CreateUserNotesFile(u"Sermons", nullptr));
  EXPECT_NE(TakeAlert().find(u"Quorvandel is not allowed to make or write its folders."), std::u16string::npos);
  EXPECT_EQ(Listed(), (std::vector<std::string>{"Journal"}));
  EXPECT_EQ(LibraryFileEntries().size(), 1u);
}

// The toolbar's notes drop-down lists the library's notes files behind the
// library folders that hold them; dividers stay out.
TEST_F(NotesLibraryWiringTest, TheDropDownNamesTheNotesFilesBehindTheirFolders) {
  ASSERT_TRUE(CreateUserNotesFile(u"My Notes", nullptr));
  TFolderArray* library = GetLibraryFolderList(kLibraryUserNotes);
  ASSERT_NE(library, nullptr);
  auto add = [&](const char16_t* name, int16_t level, bool folder, bool divider) {
    auto* rec = new TFolderRec();
    rec->name = name;
    rec->level = level;
    rec->isFolder = folder;
    rec->isDivider = divider;
    library->Add(rec);
  };
  add(u"Sermons", 0, true, false);
  add(u"Easter", 1, false, false);
  add(u"Greek", 1, true, false);
  add(u"Verbs", 2, false, false);
  add(u"", 0, false, true);
  add(u"Loose", 0, false, false);
  InstallNotesServices();
  ASSERT_NE(gPopupMenuHooks.userFileNames, nullptr);
  std::vector<std::u16string> names;
  gPopupMenuHooks.userFileNames(true, names);
  EXPECT_EQ(names, (std::vector<std::u16string>{u"My Notes", u"Sermons/Easter", u"Sermons/Greek/Verbs", u"Loose"}));
  gPopupMenuHooks.userFileNames(false, names);
  EXPECT_TRUE(names.empty()) << "no user tools";
  RemoveNotesServices();
  EXPECT_EQ(gPopupMenuHooks.userFileNames, nullptr);
}

// The library's folder messages (a new folder, entries moved into it) change
// the library file and the lists are read again from it: the names and
// entries follow, the open notes stay open, and after removal the messages
// change nothing.
TEST_F(NotesLibraryWiringTest, ARearrangedLibraryIsReadAgainFromItsFile) {
  ASSERT_TRUE(CreateUserNotesFile(u"My Notes", nullptr));
  TProtoUserNotes* open = GetUserNotesModule("My Notes", 0);
  ASSERT_NE(open, nullptr);
  InstallModuleInfoServices();
  TProtoProg prog;
  constexpr int32_t kNotesItemKind = 10;
  const auto addFolder = [&](const std::string& name) {
    TDictionary params;
    SetDictionaryLongInt(&params, u"module.type LONGINT", kNotesItemKind);
    SetDictionaryString(&params, u"utf.string Str", "\\");
    SetDictionaryString(&params, u"utf.secondString Str", name);
    prog.HandleActionResponseWithObject(knAddFolderOrDividerInFolderPath, &params);
  };
  addFolder("Sermons");
  EXPECT_EQ(LibraryFileEntries(), (std::vector<std::string>{"My Notes|User Notes\\My Notes.zazorovo", "Sermons|"}));
  EXPECT_EQ(Listed(), (std::vector<std::string>{"My Notes", "Sermons"}));
  TFolderArray* library = GetLibraryFolderList(kLibraryUserNotes);
  ASSERT_NE(library, nullptr);
  ASSERT_EQ(library->Count(), 2);
  EXPECT_TRUE(library->GetFolderRec(2)->isFolder);

  // The notes file moves into the folder: one level down, after it.
  TLongIntArray positions;
  positions.Add(1);
  TDictionary move;
  SetDictionaryPointer(&move, u"generic.object TObject", &positions);
  SetDictionaryLongInt(&move, u"module.type LONGINT", kNotesItemKind);
  SetDictionaryString(&move, u"utf.string Str", "\\Sermons\\");
  prog.HandleActionResponseWithObject(knMoveModulesToFolderPath, &move);
  EXPECT_EQ(Listed(), (std::vector<std::string>{"Sermons", "My Notes"}));
  ASSERT_EQ(library, GetLibraryFolderList(kLibraryUserNotes)) << "the modules layer's list was replaced";
  EXPECT_EQ(library->GetFolderRec(2)->level, 1);
  EXPECT_EQ(GetUserNotesModule("My Notes", 0), open);

  RemoveModuleInfoServices();
  EXPECT_EQ(gLibraryFileHook, nullptr);
  EXPECT_EQ(gRebuildLibraryListsHook, nullptr);
  EXPECT_EQ(gDocumentMessageHooks.addFolderOrDivider, nullptr);
  addFolder("Other");
  EXPECT_EQ(Listed().size(), 2u);
}

}  // namespace
