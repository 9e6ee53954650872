#include "panes/tools/user_tool_archive.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/sessions/module_install.h"
#include "foundation/string_arrays.h"
#include "foundation/text_convert.h"
#include "modules/text/library_registration.h"
#include "framework/documents/document.h"
#include "framework/documents/window.h"
#include "modules/tools/helps_version.h"
#include "modules/tools/loaded_modules.h"
#include "modules/usertools/user_tool_writer.h"
#include "modules/usertools/user_version.h"
#include "platform/files/file.h"
#include "platform/files/file_make.h"
#include "platform/services/dates.h"
#include "settings/files/settings_files_fixture.h"
#include "settings/records/display_rec.h"
#include "settings/records/library_lists.h"
#include "support/module_writer.h"

namespace fs = std::filesystem;

namespace {

std::vector<uint8_t> SmallVerseTable() {
  TModuleWriter w;
  WriteVerseTable(w, MakeVerseTableSpec({{3, 2}, {4}}));
  return w.Data();
}

bool TestVerseTable(std::vector<uint8_t>& bytes) {
  bytes = SmallVerseTable();
  return true;
}

// The installed tools the library knows.
TSortedStringArray& ToolNames() {
  static TSortedStringArray names;
  return names;
}
TVInfoArray& ToolTypes() {
  static TVInfoArray types;
  return types;
}

bool ToolLists(int32_t kind, TModuleKindLists& lists) {
  if (kind != 2) return false;
  lists.names = &ToolNames();
  lists.types = &ToolTypes();
  return true;
}

fs::path gToolsFolder;
std::u16string ToolsFolderOf(EModuleDestination destination) {
  return destination == EModuleDestination::kTools ? UStrFromNativePath(gToolsFolder.string() + "/") : u"";
}

std::string FileContents(const std::string& path) { return ReadWholeFile(path); }

uint32_t BigEndian32(const std::string& bytes, size_t at) {
  uint32_t v = 0;
  for (size_t i = 0; i < 4; ++i) v = (v << 8) | static_cast<uint8_t>(bytes[at + i]);
  return v;
}

class UserToolArchiveTest : public SettingsFilesTest {
 protected:
  void SetUp() override {
    SettingsFilesTest::SetUp();
    fInternal.fTexts[{14300, 1}] = "GENESIS";
    fInternal.fTexts[{14300, 2}] = "EXODUS";
    fInternal.fTexts[{14301, 1}] = "Gen";
    fInternal.fTexts[{14301, 2}] = "Ex";
    fLocal.fTexts[{4302, 2}] = "Title words";
    fInternal.fTexts[{kArchiveFolderNamesList, kArchiveFolderItem}] = "User Tools Archive";
    fLocal.fTexts[{kArchiveNoteList, kArchiveNoteItem}] = "Archived on %@ from the user tool %@.";
    SetDefaultVerseTableProc(&TestVerseTable);
    fSavedLists = gModuleKindListsHook.load();
    gModuleKindListsHook.store(&ToolLists);
    fSavedInstall = gModuleInstallHooks;
    gModuleInstallHooks = TModuleInstallHooks{};
    gModuleInstallHooks.folderOf = &ToolsFolderOf;
    gToolsFolder = fs::path(Folder()) / "Tools";
    fs::create_directories(gToolsFolder);
    fs::create_directories(UserTools());
  }
  void TearDown() override {
    gModuleInstallHooks = fSavedInstall;
    gModuleKindListsHook.store(fSavedLists);
    SetDefaultVerseTableProc(nullptr);
    ToolNames().Clear();
    ToolTypes().FreeAll();
    SettingsFilesTest::TearDown();
  }

  fs::path UserTools() const { return fs::path(Folder()) / "User Tools"; }
  fs::path Archive() const { return fs::path(Folder()) / "User Tools Archive"; }

  // A blank user tool written by the program itself, opened.
  std::unique_ptr<TUserVersion> MakeUserTool(const std::string& name) {
    const fs::path path = UserTools() / (name + ".amytool");
    WriteBytes(path.string(), "");
    auto* file = new TFile();
    InitTFile(file, UStrFromNativePath(path.string()));
    bool err = false;
    OpenTFile(file, err);
    EXPECT_FALSE(err);
    std::unique_ptr<TUserVersion> tool = TUserVersion::Create(file, err, false, 1);
    EXPECT_FALSE(err);
    return tool;
  }

  TModuleKindListsHook fSavedLists = nullptr;
  TModuleInstallHooks fSavedInstall;
};

TEST_F(UserToolArchiveTest, ALongNamedToolIsConvertedArchivedAndInstalled) {
  const std::string name = "A Very Long Name For A User Tool Indeed";  // 39 bytes
  std::unique_ptr<TUserVersion> tool = MakeUserTool(name);
  ASSERT_NE(tool, nullptr);
  const std::string toolPath = (UserTools() / (name + ".amytool")).string();
  const std::string before = FileContents(toolPath);

  ASSERT_TRUE(ArchiveUserTool(nullptr, tool.get()));

  const std::string newName = name.substr(0, 30) + "\xA1";
  const fs::path installed = gToolsFolder / (name.substr(0, 30) + "\xC2\xB0.qvn2");
  ASSERT_TRUE(fs::exists(installed));
  EXPECT_FALSE(fs::exists(toolPath));
  EXPECT_FALSE(fs::exists(UserTools() / installed.filename()));  // placed, not left behind
  EXPECT_EQ(FileContents((Archive() / (name + ".amytool")).string()), before);
  EXPECT_NE(DebugLog().find("User Tool \"" + name + "\" was archived: " + Archive().string()), std::string::npos);
  int32_t index = 0;
  EXPECT_TRUE(ToolNames().FindIndex(newName, index));

  // Header: new name, version 104, class 1, flags keep their bits with the
  // article levels set.
  const std::string after = FileContents(installed.string());
  std::u16string date;
  GetTodayDateText(false, false, true, date);
  const std::string note = "Archived on " + UStrToMacRoman(date) + " from the user tool " + name.substr(0, 30) + ".";
  ASSERT_EQ(after.size(), before.size() + note.size() + 12);
  EXPECT_EQ(after.substr(0, 256), before.substr(0, 256));
  TModuleWriter head;
  WriteCountedField(head, newName, 32);
  head.Int16s({0, 4, 104, 0x46 | 2, 1, 0x0E});
  const std::vector<uint8_t> want = head.Data();
  EXPECT_EQ(after.substr(256, 44), std::string(want.begin(), want.end()));
  // Block: note length, note, the format record, 0, 1, 0; then the rest moved back.
  EXPECT_EQ(BigEndian32(after, 300), note.size());
  EXPECT_EQ(after.substr(304, note.size()), note);
  size_t at = 304 + note.size();
  EXPECT_EQ(after.substr(at, 28), before.substr(300, 28));
  EXPECT_EQ(after.substr(at + 28, 8), std::string("\0\0\0\1\0\0\0\0", 8));
  EXPECT_EQ(after.substr(at + 36), before.substr(328));

  bool err = false;
  std::unique_ptr<THelpsVersion> opened = THelpsVersion::Create(OpenModuleTestFile(installed.string()), err, false, 1);
  ASSERT_FALSE(err);
  ASSERT_NE(opened, nullptr);
  EXPECT_FALSE(opened->IsUserModule());
  EXPECT_EQ(opened->GetModuleName(), newName);
}

TEST_F(UserToolArchiveTest, ArchivingTwiceKeepsBothCopies) {
  for (int run = 1; run <= 2; ++run) {
    SCOPED_TRACE(run);
    std::unique_ptr<TUserVersion> tool = MakeUserTool("My Tool");
    ASSERT_NE(tool, nullptr);
    ASSERT_TRUE(ArchiveUserTool(nullptr, tool.get()));
  }
  EXPECT_TRUE(fs::exists(Archive() / "My Tool.amytool"));
  EXPECT_TRUE(fs::exists(Archive() / "My Tool1.amytool"));
  EXPECT_TRUE(fs::exists(gToolsFolder / "My Tool\xC2\xB0.qvn2"));
}

TEST_F(UserToolArchiveTest, AFullSetOfNumberedNamesLosesNoOlderCopy) {
  fs::create_directories(Archive());
  WriteBytes((Archive() / "Notes.amytool").string(), "oldest");
  for (int n = 1; n <= 99; ++n) WriteBytes((Archive() / ("Notes" + std::to_string(n) + ".amytool")).string(), "old");
  const std::string toolPath = (UserTools() / "Notes.amytool").string();
  WriteBytes(toolPath, "newest");

  ASSERT_TRUE(MoveToolToArchive(toolPath, true));
  EXPECT_EQ(FileContents((Archive() / "Notes.amytool").string()), "newest");
  EXPECT_EQ(FileContents((Archive() / "Notes100.amytool").string()), "oldest");
  EXPECT_EQ(FileContents(toolPath), "newest");

  // Moved rather than copied: the file goes, and no line is logged for it.
  const std::string moved = (UserTools() / "Moved.amytool").string();
  WriteBytes(moved, "moved");
  ASSERT_TRUE(MoveToolToArchive(moved, false));
  EXPECT_FALSE(fs::exists(moved));
  EXPECT_EQ(FileContents((Archive() / "Moved.amytool").string()), "moved");
  EXPECT_EQ(DebugLog().find("\"Moved\" was archived"), std::string::npos);
  EXPECT_NE(DebugLog().find("\"Notes\" was archived"), std::string::npos);
}

TEST_F(UserToolArchiveTest, AToolThatCannotBeArchivedStaysAsItWas) {
  struct Case {
    const char* what;
    bool cut;
    bool archiveBlocked;
  };
  const Case cases[] = {{"cut file", true, false}, {"archive folder cannot be made", false, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::unique_ptr<TUserVersion> tool = MakeUserTool("Study");
    ASSERT_NE(tool, nullptr);
    const std::string toolPath = (UserTools() / "Study.amytool").string();
    if (c.cut) fs::resize_file(toolPath, 310);
    if (c.archiveBlocked) WriteBytes(Archive().string(), "a file where the folder would be");
    const std::string before = FileContents(toolPath);

    EXPECT_FALSE(ArchiveUserTool(nullptr, tool.get()));
    EXPECT_EQ(FileContents(toolPath), before);
    for (const fs::path& folder : {UserTools(), gToolsFolder})
      for (const auto& entry : fs::directory_iterator(folder))
        EXPECT_EQ(entry.path().extension(), ".amytool") << entry.path();
    EXPECT_EQ(ToolNames().Count(), 0);
    fs::remove_all(Archive());
  }
}

// The shift through the chunk buffers keeps every byte, for files around the
// buffer size and notes longer than it.
TEST_F(UserToolArchiveTest, InsertingTheNoteMovesEveryByteOnce) {
  const std::string record = "RECORD-RECORD-RECORD-RECORD";  // 27 + 1
  struct Case {
    int64_t rest;
    size_t noteLength;
  };
  const Case cases[] = {{0, 5}, {19999, 5}, {20000, 5}, {20001, 40}, {45000, 5}, {50000, 30000}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.rest);
    std::string rest(static_cast<size_t>(c.rest), '\0');
    for (size_t i = 0; i < rest.size(); ++i) rest[i] = static_cast<char>('a' + i % 23);
    const std::string front(300, 'F');
    const std::string path = Path("shift.bin");
    WriteBytes(path, front + record + '!' + rest);
    const std::string note(c.noteLength, 'n');

    auto* file = new TFile();
    InitTFile(file, UStrFromNativePath(path));
    bool err = false;
    OpenTFile(file, err);
    ASSERT_FALSE(err);
    ASSERT_TRUE(file->SetPositionOK(300));
    EXPECT_TRUE(InsertArchiveNote(file, note));
    CloseTFile(file, true);
    DisposeTFile(file);

    TModuleWriter block;
    block.Int32(static_cast<int32_t>(note.size()));
    const std::vector<uint8_t> length = block.Data();
    const std::string want = front + std::string(length.begin(), length.end()) + note + record + '!' +
                             std::string("\0\0\0\1\0\0\0\0", 8) + rest;
    EXPECT_EQ(FileContents(path), want);
  }
}

// A window that records what it was asked to close.
class TClosingWindow : public TWindow {
 public:
  TClosingWindow() : TWindow(0, nullptr, false, false, false, false) {}
  void CloseDocument(TDocument* document, bool, bool) override { fClosed.push_back(document); }
  std::vector<TDocument*> fClosed;
};

class TToolUser : public TDocument {
 public:
  TToolUser(TWindow* window, bool uses) : TDocument(nullptr), fUses(uses) { fWindow = window; }
  bool UsesModule(TObj*, bool) override { return fUses; }
  bool fUses;
};

std::vector<TDocument*>* gOpenDocuments = nullptr;
void OpenDocuments(TDocumentList*& list) {
  list = new TDocumentList();
  for (TDocument* d : *gOpenDocuments) list->Add(d);
}

TEST_F(UserToolArchiveTest, OtherUsersCloseOnlyWhenTheUserAgrees) {
  fLocal.fTexts[{kArchiveQuestionList, kCloseUsersQuestion}] = "Close the windows of %@?";
  fLocal.fTexts[{kArchiveQuestionList, kCloseUsersRemovingQuestion}] = "Close the windows of %@ to remove it?";
  struct Case {
    bool othersUse;
    bool removing;
    EAlertButton press;
    bool yes;
    size_t closedOthers;  // the users, from the last to the first
    bool ownClosed;
  };
  const Case cases[] = {{true, false, kAlertYes, true, 2, true},  {true, false, kAlertNo, false, 0, false},
                        {true, true, kAlertYes, true, 2, false},  {false, false, kAlertYes, true, 0, true},
                        {false, true, kAlertNo, true, 0, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.othersUse << c.removing << c.press);
    TClosingWindow own, firstWindow, lastWindow;
    TToolUser window(&own, true), first(&firstWindow, c.othersUse), unrelated(&firstWindow, false),
        last(&lastWindow, c.othersUse), alsoLast(&lastWindow, c.othersUse);
    std::vector<TDocument*> open{&first, &window, &unrelated, &last, &alsoLast};
    gOpenDocuments = &open;
    SetAllDocumentsProc(&OpenDocuments);
    fAlerts.fShown.clear();
    fAlerts.fPress = c.press;
    std::unique_ptr<TUserVersion> tool = MakeUserTool("Shared");
    ASSERT_NE(tool, nullptr);

    EXPECT_EQ(CloseModuleUsers(&window, tool.get(), c.removing), c.yes);
    EXPECT_EQ(fAlerts.fShown.size(), c.othersUse ? 1u : 0u);
    if (c.othersUse && !fAlerts.fShown.empty())
      EXPECT_NE(fAlerts.fShown[0].fText.find(c.removing ? u"to remove it" : u"Shared?"), std::u16string::npos);
    // Each window is asked once, the last user's first.
    ASSERT_EQ(firstWindow.fClosed.size() + lastWindow.fClosed.size(), c.closedOthers);
    if (c.closedOthers == 2) {
      EXPECT_EQ(lastWindow.fClosed, std::vector<TDocument*>{&alsoLast});
      EXPECT_EQ(firstWindow.fClosed, std::vector<TDocument*>{&first});
    }
    EXPECT_EQ(own.fClosed.size(), c.ownClosed ? 1u : 0u);
    SetAllDocumentsProc(&GetAllDocuments);
    gOpenDocuments = nullptr;
  }
}

}  // namespace

namespace {

TDocument* gRequested = nullptr;

// A window showing the user tool, as the archive request finds it.
class TUserToolWindow : public TToolUser {
 public:
  TUserToolWindow(TWindow* window, TObj* tool) : TToolUser(window, true), fTool(tool) {}
  TObj* GetVersion() override { return fTool; }
  TObj* fTool;
};

TEST_F(UserToolArchiveTest, TheRequestArchivesOnlyAWindowThatIsStillOpen) {
  gUserToolArchiveRequestHook = [](TDocument* window) { gRequested = window; };
  std::unique_ptr<TUserVersion> tool = MakeUserTool("Requested");
  ASSERT_NE(tool, nullptr);
  const std::string toolPath = (UserTools() / "Requested.amytool").string();
  TClosingWindow own;
  TUserToolWindow window(&own, tool.get());
  RequestUserToolArchive(&window);
  EXPECT_EQ(gRequested, &window);

  // Closed before the turn: nothing happens to the tool.
  std::vector<TDocument*> open;
  gOpenDocuments = &open;
  SetAllDocumentsProc(&OpenDocuments);
  EXPECT_FALSE(RunUserToolArchiveRequest(&window));
  EXPECT_TRUE(fs::exists(toolPath));

  open.push_back(&window);
  EXPECT_TRUE(RunUserToolArchiveRequest(&window));
  EXPECT_FALSE(fs::exists(toolPath));
  EXPECT_TRUE(fs::exists(Archive() / "Requested.amytool"));

  SetAllDocumentsProc(&GetAllDocuments);
  gOpenDocuments = nullptr;
  gUserToolArchiveRequestHook = nullptr;
  gRequested = nullptr;
}

}  // namespace
