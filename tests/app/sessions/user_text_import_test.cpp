// Importing a user text: the checks before the import and where it goes.

#include "app/sessions/user_text_import.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "platform/files/file.h"
#include "platform/services/alerts.h"
#include "support/recording_alert_sink.h"
#include "support/temp_path_override.h"

namespace fs = std::filesystem;

namespace {

std::string gWent;
int16_t gTarget = -1;
std::u16string gProposed;

class UserTextImportTest : public ::testing::Test {
 protected:
  void SetUp() override {
    gWent.clear();
    gTarget = -1;
    gProposed.clear();
    gUserTextImportHooks.openTLGWorkDialog = [](const std::u16string&, int16_t target) {
      gWent = "work dialog";
      gTarget = target;
      return true;
    };
    gUserTextImportHooks.importIntoUserTool = [](const std::u16string&, int16_t, int16_t target, int16_t) {
      gWent = "into tool";
      gTarget = target;
      return true;
    };
    gUserTextImportHooks.askNewUserToolName = [](const std::u16string&, int16_t, int16_t, int64_t size,
                                                 const std::u16string& proposed) {
      gWent = "new tool of " + std::to_string(size);
      gProposed = proposed;
      return true;
    };
    // The import question's first button.
    fAlerts.fPress = kAlertYes;
    SetAlertSink(&fAlerts);
  }
  void TearDown() override {
    SetAlertSink(nullptr);
    gUserTextImportHooks = TUserTextImportHooks{};
  }
  std::u16string File(const std::string& name) {
    const fs::path p = fs::path(fTemp.Path()) / name;
    std::ofstream(p) << "0123456789";
    return UStrFromNativePath(p.string());
  }
  TTempFolder fTemp;
  TRecordingAlertSink fAlerts;
};

TEST_F(UserTextImportTest, TheFileGoesToTheWorkDialogATargetToolOrANewTool) {
  struct Case {
    const char* file;
    int16_t kind;
    int16_t target;
    const char* went;
  };
  const Case cases[] = {
      {"tlg0012.txt", 4, 3, "work dialog"},
      {"Homer.txt", 4, 0, "new tool of 10"},  // only corpus files open the work dialog
      {"Notes.rtf", 2, 5, "into tool"},
      {"Notes.rtf", 1, 0, "new tool of 10"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    gWent.clear();
    EXPECT_TRUE(ImportUserTextFileAt(File(c.file), c.kind, c.target, 0));
    EXPECT_EQ(gWent, c.went);
  }
  EXPECT_EQ(gProposed, u"Notes");
  // The name dialog's import takes the file from the pending record.
  EXPECT_EQ(gPendingUserTextImport.fKind, 1);
  EXPECT_EQ(gPendingUserTextImport.fSize, 10);
  gPendingUserTextImport = TPendingUserTextImport{};
  EXPECT_EQ(fAlerts.fShown.size(), 4u);  // each import asked first
}

TEST_F(UserTextImportTest, ARefusedQuestionOrAMissingFileImportsNothing) {
  fAlerts.fPress = kAlertCancel;
  EXPECT_FALSE(ImportUserTextFileAt(File("Notes.rtf"), 1, 0, 0));
  EXPECT_FALSE(ImportUserTextFileAt(u"/no/such/file.rtf", 1, 0, 0));
  EXPECT_TRUE(gWent.empty());
}

// An import the program cannot carry out, or one whose importer failed, is
// never reported as done; the user is told when the hand-over is missing.
TEST_F(UserTextImportTest, AMissingOrFailedHandOverIsNoSuccess) {
  struct Case {
    const char* file;
    int16_t kind;
    int16_t target;
  };
  const Case cases[] = {{"tlg0012.txt", 4, 0}, {"Notes.rtf", 2, 5}, {"Notes.txt", 3, 0}};
  gUserTextImportHooks = TUserTextImportHooks{};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    fAlerts.fShown.clear();
    EXPECT_FALSE(ImportUserTextFileAt(File(c.file), c.kind, c.target, 0));
    // The question, then the alert saying the import cannot be done.
    EXPECT_EQ(fAlerts.fShown.size(), 2u);
  }
  EXPECT_TRUE(gPendingUserTextImport.fPath.empty());

  gUserTextImportHooks.askNewUserToolName = [](const std::u16string&, int16_t, int16_t, int64_t,
                                               const std::u16string&) { return false; };
  EXPECT_FALSE(ImportUserTextFileAt(File("Notes.txt"), 3, 0, 0));
  EXPECT_TRUE(gPendingUserTextImport.fPath.empty());
}

TEST(UserTextImportDialog, FilterAndTitleOfEachKind) {
  struct Case {
    int16_t kind;
    int32_t filter;
    int16_t title;
  };
  for (const Case& c : {Case{1, 10, 24}, Case{2, 5, 21}, Case{3, 3, 7}, Case{4, 4, 17}, Case{9, 3, 7}}) {
    SCOPED_TRACE(c.kind);
    int32_t filter = 0;
    int16_t title = 0;
    ImportDialogStrings(c.kind, filter, title);
    EXPECT_EQ(filter, c.filter);
    EXPECT_EQ(title, c.title);
  }
}

}  // namespace
