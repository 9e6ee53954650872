// A workspace opened by name: an open window of that title (not the front
// one) comes forward; otherwise the stored workspace is asked for.

#include <gtest/gtest.h>

#include <string>

#include "documents/workspace/workspace_fixture.h"
#include "library/library_opening.h"

namespace {

class LibraryWorkspaceOpenTest : public WorkspaceTest {
 protected:
  void SetUp() override {
    WorkspaceTest::SetUp();
    fSaved = gLibraryOpeningHooks;
    sAsked.clear();
    gLibraryOpeningHooks.openStoredWorkspace = [](const std::u16string& name) {
      sAsked = name;
      return false;
    };
  }
  void TearDown() override {
    gLibraryOpeningHooks = fSaved;
    WorkspaceTest::TearDown();
  }
  TWorkspace* Titled(const std::u16string& title) {
    TWorkspace* w = NewWorkspace();
    w->SetTitle(title, true);
    w->MakeActiveZone(ZoneWith(w, {u"Genesis"}, 1));
    return w;
  }
  static inline std::u16string sAsked;
  TLibraryOpeningHooks fSaved{};
};

TEST_F(LibraryWorkspaceOpenTest, AnOpenWindowOfThatTitleComesForward) {
  TWorkspace* study = Titled(u"Word Study");
  TWorkspace* other = Titled(u"Other");
  other->Select();
  ASSERT_EQ(fApp.fWindows.GetFrontWindow(), other);

  bool opened = false;
  OpenWorkspaceByName(u"word study", opened);
  EXPECT_TRUE(opened);
  EXPECT_EQ(fApp.fWindows.GetFrontWindow(), study);
  EXPECT_TRUE(sAsked.empty());

  // The front window itself is not looked at: the stored workspace is asked for.
  OpenWorkspaceByName(u"Word Study", opened);
  EXPECT_FALSE(opened);
  EXPECT_EQ(sAsked, u"Word Study");

  // A name no window has and no stored workspace opens nothing.
  gLibraryOpeningHooks.openStoredWorkspace = nullptr;
  OpenWorkspaceByName(u"Missing", opened);
  EXPECT_FALSE(opened);
  EXPECT_EQ(fApp.fWindows.GetFrontWindow(), study);
}

}  // namespace
