#include "framework/application/application.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include "foundation/crash_log.h"
#include "foundation/data_folders.h"
#include "foundation/string_arrays.h"
#include "foundation/threads.h"
#include "framework/strings_file.h"
#include "platform/text/search_operators.h"
#include "support/temp_path_override.h"

namespace {

TEST(Application, TerminateEndsTheLoopAndNeutralDefaults) {
  gStopMessageLoop = false;
  {
    TApplication app;
    EXPECT_TRUE(app.BeginProgramFinished());
    EXPECT_FALSE(app.SafeModeDialogOpen());
    app.RebuildMenus(0);  // nothing to build yet: must not fail
    app.BeginTerminate();
    EXPECT_TRUE(gStopMessageLoop);
  }
  gStopMessageLoop = false;

  EXPECT_EQ(TheApplication(), nullptr);
  TApplication* app = new TApplication;
  gApplication = app;
  EXPECT_EQ(TheApplication(), app);
  FreeApplication();
  EXPECT_EQ(TheApplication(), nullptr);
}

TEST(Application, BuildDescriptionIsTheBuildName) {
  TApplication app;  // installs the build-name hook
  const std::string text = GetBuildDescription();
  EXPECT_EQ(GetBuildName(), text);
  EXPECT_EQ(text.rfind("Quorvandel Zelka\r\n", 0), 0u);
  EXPECT_NE(text.find("\r\nApp version:\t"), std::string::npos);
  EXPECT_NE(text.find("\r\nApp build:\t"), std::string::npos);
  EXPECT_NE(text.find("\r\nCompiled for "), std::string::npos);
  ASSERT_GE(text.size(), 2u);
  EXPECT_EQ(text.substr(text.size() - 2), "\r\n");
  // Every line ends CR LF: no bare LF.
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '\n') {
      EXPECT_EQ(text[i - 1], '\r') << i;
    }
  }
}

TEST(Application, StartUpLoadsOperatorNamesAndPlacesTheCleanupProgram) {
  TTempPathOverride over;
  SetStringsResourcesFolder(QVN_RESOURCES_DIR);  // the shipped string lists
  {
    TApplication app;
    app.Init();
    ASSERT_NE(gOperatorNames, nullptr);
    EXPECT_EQ(gOperatorNames->Get(1), "<AND>");
    // The clean-up program is copied only from the program's own folder.
    const std::string own = GetProgramFolderPath() + "QvnCleanup";
    EXPECT_EQ(access((over.Path() + "QuorvandelFinalClean/QvnCleanup").c_str(), F_OK) == 0,
              access(own.c_str(), F_OK) == 0);
  }
  EXPECT_EQ(gOperatorNames, nullptr);
  SetStringsResourcesFolder("");
}

}  // namespace
