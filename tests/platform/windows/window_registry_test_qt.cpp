#include "platform/windows/window_registry.h"

#include <gtest/gtest.h>

#include "platform/windows/native_window.h"

namespace {

// Handles are compared only, never used, in these tests.
TNativeWindow* H(uintptr_t n) { return reinterpret_cast<TNativeWindow*>(n * 16); }

class WindowRegistryTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetDialogRegistries();
    ClearWorkspaceWindows();
  }
  void TearDown() override {
    ResetDialogRegistries();
    ClearWorkspaceWindows();
  }
};

TEST_F(WindowRegistryTest, ModalRegistryHoldsFiftyOneAndRefusesMore) {
  for (uintptr_t i = 1; i <= 51; ++i) ASSERT_TRUE(AddModalDialog(H(i))) << i;
  EXPECT_EQ(gModalDialogCount, 50);
  EXPECT_FALSE(AddModalDialog(H(52)));
  EXPECT_EQ(gModalDialogCount, 50);
  EXPECT_EQ(FindModalDialog(H(52)), -1);
  EXPECT_EQ(FindModalDialog(H(51)), 50);
}

TEST_F(WindowRegistryTest, RemovingASlotKeepsTheOrderOfTheRest) {
  for (uintptr_t i = 1; i <= 4; ++i) AddModalDialog(H(i));
  EXPECT_TRUE(RemoveModalDialog(1));
  EXPECT_EQ(gModalDialogCount, 2);
  EXPECT_EQ(gModalDialogs[0], H(1));
  EXPECT_EQ(gModalDialogs[1], H(3));
  EXPECT_EQ(gModalDialogs[2], H(4));
  EXPECT_FALSE(RemoveModalDialog(3));   // above the count
  EXPECT_FALSE(RemoveModalDialog(-1));  // never a slot
  ResetDialogRegistries();
  EXPECT_FALSE(RemoveModalDialog(0));
  EXPECT_FALSE(RemoveOwnedDialog(0));
}

TEST_F(WindowRegistryTest, OwnedDialogsAreFoundByOwner) {
  EXPECT_EQ(FindOwnedDialogByOwner(H(9)), 0);  // empty: count + 1
  AddOwnedDialog(H(1), H(10));
  AddOwnedDialog(H(2), H(20));
  AddOwnedDialog(H(3), H(20));
  EXPECT_EQ(FindOwnedDialogByOwner(H(20)), 1);
  EXPECT_EQ(FindOwnedDialogByOwner(H(30)), 3);
  EXPECT_TRUE(RemoveOwnedDialog(0));
  EXPECT_EQ(FindOwnedDialogByOwner(H(20)), 0);
}

TEST_F(WindowRegistryTest, WorkspaceWindowsComeToTheFront) {
  BringWorkspaceWindowToFront(H(1), false);
  BringWorkspaceWindowToFront(H(2), false);
  BringWorkspaceWindowToFront(H(3), false);
  // Each new window went first; the old first moved to the end.
  std::vector<TNativeWindow*> expect{H(3), H(1), H(2)};
  EXPECT_EQ(gWorkspaceWindows, expect);
  // The third of three to the front: third, second, first.
  gWorkspaceWindows = {H(1), H(2), H(3)};
  BringWorkspaceWindowToFront(H(3), false);
  expect = {H(3), H(2), H(1)};
  EXPECT_EQ(gWorkspaceWindows, expect);
  EXPECT_EQ(gFrontWorkspaceWindow, H(3));
  EXPECT_EQ(WorkspaceWindowIndex(H(1)), 2);
  EXPECT_FALSE(IsWorkspaceWindow(H(7)));
}

TEST_F(WindowRegistryTest, OpenDialogsKeepTheWorkspaceOrderUnlessForced) {
  gWorkspaceWindows = {H(1), H(2)};
  AddModalDialog(H(9));
  BringWorkspaceWindowToFront(H(2), false);
  EXPECT_EQ(gWorkspaceWindows.front(), H(1));
  BringWorkspaceWindowToFront(H(2), true);
  EXPECT_EQ(gWorkspaceWindows.front(), H(2));
}

TEST_F(WindowRegistryTest, RemoveWorkspaceWindowIgnoresBadIndexes) {
  gWorkspaceWindows = {H(1), H(2), H(3)};
  RemoveWorkspaceWindow(-1);
  RemoveWorkspaceWindow(3);
  EXPECT_EQ(gWorkspaceWindows.size(), 3u);
  RemoveWorkspaceWindow(0);
  std::vector<TNativeWindow*> expect{H(2), H(3)};
  EXPECT_EQ(gWorkspaceWindows, expect);
  EXPECT_EQ(gFrontWorkspaceWindow, H(2));
}

TEST(LegacyControlKindTest, MapsEachKindOfTheTable) {
  struct Case {
    int16_t kind;
    bool native;
    int32_t variant, controlKind, number;
  };
  // A = 5, B = 7, C = 9.
  const Case cases[] = {
      {-110, false, 0, 132, 10005}, {-12, false, 0, 132, 10005}, {-72, true, 0, 0, 0},
      {-55, false, 0, 512, 9},      {-42, false, 0, 7, 0},       {-37, false, 9, 7, 5},
      {-25, false, 119, 132, 5},    {-24, false, 120, 132, 10005}, {-23, false, 0, 132, 10005},
      {-22, false, 256, 132, 10005}, {-20, false, 9, 2, 0},      {-10, false, 0, 2, 5},
      {-7, true, 0, 0, 0},          {-6, true, 0, 0, 5},         {-4, false, 0, 0, 5},
      {-5, false, 0, 0, 0},         {3, false, 0, 0, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.kind);
    bool native = true;
    int32_t variant = -1, controlKind = -1, number = -1;
    MapLegacyControlKind(c.kind, 5, 7, native, variant, controlKind, number, 9);
    EXPECT_EQ(native, c.native);
    EXPECT_EQ(variant, c.variant);
    EXPECT_EQ(controlKind, c.controlKind);
    EXPECT_EQ(number, c.number);
  }
}

TEST(WideBufferTest, CopiesAndTellsWhetherThereWasText) {
  std::u16string buffer = u"old";
  EXPECT_FALSE(CopyToWideBuffer(buffer, u""));
  EXPECT_TRUE(buffer.empty());
  EXPECT_TRUE(CopyToWideBuffer(buffer, u"Genesis"));
  EXPECT_EQ(buffer, u"Genesis");
}

}  // namespace
