// Opening notes for a selection and suspending a module's file.

#include "app/sessions/user_files.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "app/core/proto_prog.h"
#include "app/wiring/lower_layer_services.h"
#include "foundation/program_entry.h"
#include "framework/services/recent_modules.h"
#include "framework/documents/document.h"
#include "platform/files/file.h"
#include "platform/files/file_make.h"
#include "platform/services/alerts.h"
#include "support/recording_alert_sink.h"
#include "support/temp_path_override.h"

namespace {

std::vector<std::string> gFileSteps;
bool gPaneHasSelection = true;
TFile* gModuleFile = nullptr;

class TKindDocument : public TDocument {
 public:
  explicit TKindDocument(int16_t kind) : TDocument(nullptr), fKind(kind) {}
  int16_t GetDocKind() override { return fKind; }
  int16_t fKind;
};

class UserFilesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    gFileSteps.clear();
    gPaneHasSelection = true;
    gUserFileHooks.editNotesWindowSelection = [](TDocument*, const std::u16string&) { gFileSteps.push_back("window"); };
    gUserFileHooks.editPaneSelection = [](TDocument*, const std::u16string&) {
      gFileSteps.push_back("pane");
      return gPaneHasSelection;
    };
    gUserFileHooks.chooseNoteVerse = [](TDocument*, const std::u16string&) { gFileSteps.push_back("verse"); };
    gUserFileHooks.loadedModuleFile = [](const std::string& name) { return name == "KJV" ? gModuleFile : nullptr; };
    SetAlertSink(&fAlerts);
  }
  void TearDown() override {
    SetAlertSink(nullptr);
    gUserFileHooks = TUserFileHooks{};
  }
  TProtoProg fProg;
  TRecordingAlertSink fAlerts;
};

TEST_F(UserFilesTest, NotesOpenForTheSelectionTheirWindowOrAChosenVerse) {
  TKindDocument notesWindow(9);
  TKindDocument text(1);
  fProg.OpenUserNotesFile(&notesWindow, u"Journal", 0);
  fProg.OpenUserNotesFile(&text, u"Journal", 0);
  gPaneHasSelection = false;
  fProg.OpenUserNotesFile(&text, u"Journal", 0);
  EXPECT_EQ(gFileSteps, (std::vector<std::string>{"window", "pane", "pane", "verse"}));
  EXPECT_TRUE(fAlerts.fShown.empty());

  // The sample notes are not written into.
  gFileSteps.clear();
  fProg.OpenUserNotesFile(&text, u"sample Notes (English)", 0);
  EXPECT_TRUE(gFileSteps.empty());
  ASSERT_EQ(fAlerts.fShown.size(), 1u);
}

// The notes last opened for editing are remembered until they leave the
// recent list; other notes leaving it change nothing.
TEST_F(UserFilesTest, TheLastEditedNotesAreForgottenWhenTheyLeaveTheRecentList) {
  TEntryApplication* saved = gApplication;
  gApplication = &fProg;
  InstallNotesServices();
  TKindDocument text(1);
  fProg.OpenUserNotesFile(&text, u"Journal", 0);
  fProg.OpenUserNotesFile(&text, u"sample notes", 0);
  EXPECT_EQ(fProg.fLastUserNotesName, "Journal") << "refused notes are not remembered";
  RemoveRecentModule(5, "Sermons", false);
  RemoveRecentModule(1, "Journal", false);
  EXPECT_EQ(fProg.fLastUserNotesName, "Journal");
  RemoveRecentModule(5, "Journal", false);
  EXPECT_EQ(fProg.fLastUserNotesName, "");
  RemoveNotesServices();
  gApplication = saved;
}

TEST_F(UserFilesTest, ASuspendedModuleFileIsClosedAndOpenedAgain) {
  TTempFolder temp;
  const std::filesystem::path path = std::filesystem::path(temp.Path()) / "KJV.atext";
  std::ofstream(path) << "module";
  gModuleFile = new TFile;
  InitTFile(gModuleFile, UStrFromNativePath(path.string()));
  bool error = false;
  OpenFileWithOptions(gModuleFile, kOpenReadOnly, error);
  ASSERT_FALSE(error);

  bool wasOpen = false;
  fProg.SuspendModuleFile("KJV", true, wasOpen);
  EXPECT_TRUE(wasOpen);
  EXPECT_FALSE(IsTFileOpen(gModuleFile));
  fProg.SuspendModuleFile("KJV", true, wasOpen);
  EXPECT_FALSE(wasOpen);  // closed already
  fProg.SuspendModuleFile("KJV", false, wasOpen);
  EXPECT_TRUE(IsTFileOpen(gModuleFile));
  fProg.SuspendModuleFile("Unknown", true, wasOpen);
  EXPECT_FALSE(wasOpen);
  CloseTFile(gModuleFile, false);
  DisposeTFile(gModuleFile);
  gModuleFile = nullptr;
}

}  // namespace
