// A command search asked for by the application (a construct whose run came
// back empty) opens a search tab on the text with the command in its entry,
// left for the user to start.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "app/commands/new_windows.h"
#include "app/sessions/app_workspace_fixture.h"
#include "foundation/string_arrays.h"
#include "framework/modules/module_icons.h"
#include "modules/text/version.h"
#include "search/tab/command_search_tab.h"
#include "search/tab/search_doc.h"
#include "support/module_writer.h"
#include "support/temp_path_override.h"
#include "support/text_module_writer.h"
#include "text/layout/text_object.h"
#include "text/user/user_text.h"

namespace {

class CommandSearchTabTest : public WorkspaceTest {
 protected:
  void SetUp() override {
    WorkspaceTest::SetUp();
    gApplication = &fProg;
    fSavedHooks = gNewWindowHooks;
    const std::string path = fFolder.Path() + "KJVT.qvt";
    ASSERT_TRUE(WriteTextModule(TTextModuleSpec()).WriteFile(path));
    bool err = false;
    fText = TVersion::Create(OpenModuleTestFile(path), err, false, 1);
    ASSERT_FALSE(err);
  }
  void TearDown() override {
    fProg.FreeAllWindows();
    gApplication = &fApp;
    gNewWindowHooks = fSavedHooks;
    SetModuleNameList(1, nullptr);
    fText.reset();
    WorkspaceTest::TearDown();
  }

  TAppWorkspaceProg fProg;
  TNewWindowHooks fSavedHooks;
  TTempFolder fFolder;
  std::unique_ptr<TVersion> fText;
};

TEST_F(CommandSearchTabTest, TheTabOpensWithTheCommandTypedAndNotRun) {
  NewWorkspace()->Select();
  TSearchDoc* doc = OpenCommandSearchTabOn(fText.get(), u"[SEARCH Construct 1]");
  ASSERT_NE(doc, nullptr);
  ASSERT_NE(doc->fEntryText, nullptr);
  EXPECT_EQ(doc->fEntryText->fText->GetText(), "[SEARCH Construct 1]");
  EXPECT_TRUE(doc->fEntryModified) << "the user starts the search";
  EXPECT_EQ(doc->fSearchType, 2);
  EXPECT_EQ(doc->fResultList, nullptr) << "nothing ran";
  EXPECT_EQ(OpenCommandSearchTabOn(nullptr, u"[SEARCH A]"), nullptr);
}

TEST_F(CommandSearchTabTest, TheApplicationAsksOnlyForAnInstalledText) {
  InstallCommandSearchTab();
  ASSERT_NE(gNewWindowHooks.openCommandSearch, nullptr);
  TSortedStringArray names;
  names.Add("KJVT");
  SetModuleNameList(1, &names);
  EXPECT_TRUE(gNewWindowHooks.textModuleInstalled("KJVT"));
  EXPECT_FALSE(gNewWindowHooks.textModuleInstalled("Other"));
  EXPECT_FALSE(gNewWindowHooks.textModuleInstalled(""));
  EXPECT_FALSE(OpenCommandSearch("Other", u"Construct 1")) << "no tab for a text not installed";
  RemoveCommandSearchTab();
  EXPECT_EQ(gNewWindowHooks.openCommandSearch, nullptr);
}

}  // namespace
