#include "platform/menus/accel_list.h"

#include <gtest/gtest.h>

namespace {

void ExpectEqualCounts(const TAccelList& list) {
  EXPECT_EQ(list.fCommandNames->Count(), list.Count());
  EXPECT_EQ(list.fItemPositions->Count(), list.Count());
  EXPECT_EQ(list.fMenuNumbers->Count(), list.Count());
}

TEST(AccelListTest, EmptyListFindsNothing) {
  TAccelList list;
  EXPECT_EQ(list.Count(), 0);
  EXPECT_FALSE(list.fChanged);
  EXPECT_EQ(list.IndexOfShortcut("8S"), -1);
  EXPECT_EQ(list.IndexOfCommand("save"), -1);
  EXPECT_EQ(list.FindMenuItem(129, 1), -1);
  EXPECT_EQ(list.FindEntry("8S", 129, 1), -1);
  list.DeleteMenuItem(129, 1);
  list.Delete(1);
  EXPECT_EQ(list.Count(), 0);
}

TEST(AccelListTest, AddInsertGetAndDeleteKeepColumnsTogether) {
  TAccelList list;
  list.Add("8S", "save", 129, 5);
  list.Add("8O", "open", 129, 2);
  list.Insert("9Z", "redo", 130, 2, 1);
  ExpectEqualCounts(list);
  ASSERT_EQ(list.Count(), 3);
  int32_t menu = 0;
  int32_t position = 0;
  list.Get(1, menu, position);
  EXPECT_EQ(menu, 130);
  EXPECT_EQ(position, 2);
  EXPECT_EQ(list.KeyName(2), "8S");
  EXPECT_EQ(list.IndexOfCommand("open"), 3);
  EXPECT_EQ(list.IndexOfShortcut("8s"), -1) << "key names are exact";

  list.Delete(2);
  ExpectEqualCounts(list);
  EXPECT_EQ(list.IndexOfShortcut("8S"), -1);
  EXPECT_EQ(list.IndexOfShortcut("8O"), 2);
  list.Delete(0);
  list.Delete(3);
  EXPECT_EQ(list.Count(), 2);

  // Inserting beyond the end appends rather than leaving columns uneven.
  list.Insert("8P", "print", 129, 9, 40);
  ExpectEqualCounts(list);
  EXPECT_EQ(list.IndexOfShortcut("8P"), 3);
}

TEST(AccelListTest, SharedKeyNamesAreToldApartByMenuItem) {
  TAccelList list;
  list.Add("8F", "find", 131, 1);
  list.Add("8F", "findAgain", 150, 4);
  EXPECT_EQ(list.IndexOfShortcut("8F"), 1);
  EXPECT_EQ(list.FindEntry("8F", 131, 1), 1);
  EXPECT_EQ(list.FindEntry("8F", 150, 4), 2);
  EXPECT_EQ(list.FindEntry("8F", 150, 5), -1);
  EXPECT_EQ(list.FindMenuItem(150, 4), 2);
}

TEST(AccelListTest, LookupsFindEntriesThatDoNotStandTogether) {
  // A shortcut that wins over an older one is inserted before it, so entries
  // of one menu or one key name can be apart.
  TAccelList list;
  list.Add("8A", "", 129, 1);
  list.Add("8B", "", 130, 1);
  list.Add("8A", "", 131, 3);
  list.Add("8C", "", 129, 4);
  EXPECT_EQ(list.FindMenuItem(129, 4), 4);
  EXPECT_EQ(list.FindEntry("8A", 131, 3), 3);
  list.DeleteMenuItem(129, 4);
  EXPECT_EQ(list.IndexOfShortcut("8C"), -1);
  ExpectEqualCounts(list);
}

TEST(AccelListTest, ShiftMenuItemsMovesOnlyThatMenusLaterItems) {
  TAccelList list;
  list.Add("8A", "", 129, 1);
  list.Add("8B", "", 129, 3);
  list.Add("8C", "", 130, 3);
  list.ShiftMenuItems(129, 2, 1);
  EXPECT_EQ(list.FindMenuItem(129, 1), 1);
  EXPECT_EQ(list.FindMenuItem(129, 4), 2);
  EXPECT_EQ(list.FindMenuItem(130, 3), 3);
}

}  // namespace
