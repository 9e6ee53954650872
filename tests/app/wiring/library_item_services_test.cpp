// Opening a library item by kind code: tools reach the tool window hook,
// user tools their own opener, codes without windows here open nothing.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/commands/amplify_runs.h"
#include "app/commands/menu_command.h"
#include "app/messages/document_messages.h"
#include "app/messages/query_messages.h"
#include "app/wiring/lower_layer_services.h"
#include "library/library_opening.h"

namespace {

std::vector<std::string> gOpenedItems;

class LibraryItemServicesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    gOpenedItems.clear();
    fSaved = gAmplifyWindowHooks.newToolWindow;
    gAmplifyWindowHooks.newToolWindow = [](const std::string& tool, bool userTool, int32_t, TTextChars*, TTextChars*,
                                           bool) -> TAmplifyToolWindow* {
      gOpenedItems.push_back((userTool ? "user tool " : "tool ") + tool);
      return nullptr;
    };
    // User tools open in their own window, made by the tool windows' layer.
    fSavedUserTool = gLibraryOpeningHooks.openUserTool;
    gLibraryOpeningHooks.openUserTool = [](const std::string& tool, bool&) -> TDocument* {
      gOpenedItems.push_back("user tool " + tool);
      return nullptr;
    };
  }
  void TearDown() override {
    gAmplifyWindowHooks.newToolWindow = fSaved;
    gLibraryOpeningHooks.openUserTool = fSavedUserTool;
    RemoveLibraryItemServices();
  }
  decltype(gAmplifyWindowHooks.newToolWindow) fSaved = nullptr;
  decltype(gLibraryOpeningHooks.openUserTool) fSavedUserTool = nullptr;
};

TEST_F(LibraryItemServicesTest, ToolCodesOpenToolWindowsAndOtherCodesNothing) {
  struct TCase {
    int16_t kind;
    const char16_t* name;
    const char* opened;
  };
  const TCase cases[] = {
      {7, u"BDAG", "tool BDAG"},       {11, u"Louw", "tool Louw"}, {15, u"My Notes", "user tool My Notes"},
      {7, u"", nullptr},               {6, u"BDAG", nullptr},      {17, u"BDAG", nullptr},
      {12, u"Gospels", nullptr},       {0, u"KJV", nullptr},
  };
  for (const TCase& c : cases) {
    gOpenedItems.clear();
    TDocument* document = nullptr;
    OpenLibraryItemByKind(c.kind, c.name, document);
    if (c.opened == nullptr) {
      EXPECT_TRUE(gOpenedItems.empty()) << "code " << c.kind;
    } else {
      EXPECT_EQ(gOpenedItems, std::vector<std::string>{c.opened}) << "code " << c.kind;
    }
  }
}

TEST_F(LibraryItemServicesTest, InstalledAsTheMenuCommandsOpener) {
  InstallLibraryItemServices();
  ASSERT_NE(gMenuCommandHooks.openLibraryItemOfKind, nullptr);
  gMenuCommandHooks.openLibraryItemOfKind(9, u"Strong");
  EXPECT_EQ(gOpenedItems, std::vector<std::string>{"tool Strong"});
  RemoveLibraryItemServices();
  EXPECT_EQ(gMenuCommandHooks.openLibraryItemOfKind, nullptr);
}

// The timeline command and message and a link to a grammatical database end
// in the library's opening routines.
TEST_F(LibraryItemServicesTest, TimelinesAndDatabaseLinksReachTheLibrarysOpening) {
  const TLibraryOpeningHooks saved = gLibraryOpeningHooks;
  gLibraryOpeningHooks.newTimelineWindow = [](bool select, bool&) -> TDocument* {
    gOpenedItems.push_back(select ? "timeline in front" : "timeline behind");
    return nullptr;
  };
  InstallLibraryItemServices();
  gLibraryOpeningHooks.openTextWithDataPane = [](const std::string& name) -> TDocument* {
    gOpenedItems.push_back("data " + name);
    return nullptr;
  };
  ASSERT_NE(gMenuCommandHooks.newTimelineWindow, nullptr);
  ASSERT_NE(gDocumentMessageHooks.newTimelineWindow, nullptr);
  ASSERT_NE(gQueryMessageHooks.searchDocumentForDatabase, nullptr);
  gMenuCommandHooks.newTimelineWindow();
  gDocumentMessageHooks.newTimelineWindow();
  EXPECT_EQ(gQueryMessageHooks.searchDocumentForDatabase("Syntax.gdb"), nullptr);
  EXPECT_EQ(gOpenedItems, (std::vector<std::string>{"timeline in front", "timeline in front", "data Syntax.gdb"}));
  // Without the timeline window nothing opens.
  gLibraryOpeningHooks.newTimelineWindow = nullptr;
  gMenuCommandHooks.newTimelineWindow();
  EXPECT_EQ(gOpenedItems.size(), 3u);
  RemoveLibraryItemServices();
  EXPECT_EQ(gMenuCommandHooks.newTimelineWindow, nullptr);
  EXPECT_EQ(gQueryMessageHooks.searchDocumentForDatabase, nullptr);
  gLibraryOpeningHooks = saved;
}

}  // namespace
