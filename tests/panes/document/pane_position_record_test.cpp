// A pane document whose position moved is recorded once as its module's last
// reading position, unless it was closed before the program recorded it.

#include <gtest/gtest.h>

#include <memory>

#include "../bookmarks/bookmark_test_support.h"
#include "panes/document/pane_commands.h"
#include "platform/text/text_services.h"

using namespace panetest;

TEST_F(BookmarkTest, MovedDocumentsAreRecordedOnceAndClosedOnesSkipped) {
  for (int64_t ref : {100, 200, 300}) fList->AddRef(ref);
  fDoc->ScrollToPosition(2, false, false, false, false);
  fDoc->ScrollToPosition(3, false, false, false, false);
  EXPECT_TRUE(IsPositionNoted(fDoc.get()));

  auto closed = std::make_unique<TBookmarkDoc>();
  closed->fModuleName = "ESV";
  closed->fRefList = fList.get();
  closed->ScrollToPosition(1, false, false, false, false);
  ASSERT_TRUE(IsPositionNoted(closed.get()));
  closed.reset();

  RecordNotedPositions();
  EXPECT_FALSE(IsPositionNoted(fDoc.get()));
  ASSERT_NE(gLastPositions, nullptr);
  EXPECT_EQ(gLastPositions->Count(), 1);
  // The list was saved: the file answers without it.
  int32_t index = 0;
  EXPECT_TRUE(FindLastPosition("KJV", nullptr, index));
  EXPECT_EQ(index, 300);
  EXPECT_FALSE(FindLastPosition("ESV", nullptr, index));

  // Nothing noted since: nothing is written again.
  fApp.fSyncMarks.clear();
  RecordNotedPositions();
  EXPECT_TRUE(fApp.fSyncMarks.empty());
}

TEST_F(BookmarkTest, IdleTurnsRecordAtMostEveryThreeSeconds) {
  static uint32_t ticks = 0;
  ticks = 6000;
  gPositionRecordTicks = [] { return ticks; };
  for (int64_t ref : {100, 200, 300}) fList->AddRef(ref);
  fDoc->ScrollToPosition(2, false, false, false, false);
  fDoc->DoIdle();
  EXPECT_FALSE(IsPositionNoted(fDoc.get()));
  int32_t index = 0;
  EXPECT_TRUE(FindLastPosition("KJV", nullptr, index));
  EXPECT_EQ(index, 200);

  // A second move within three seconds waits for a later idle turn.
  fDoc->ScrollToPosition(3, false, false, false, false);
  ticks += 100;
  fDoc->DoIdle();
  EXPECT_TRUE(IsPositionNoted(fDoc.get()));
  ticks += 80;
  fDoc->DoIdle();
  EXPECT_FALSE(IsPositionNoted(fDoc.get()));
  EXPECT_TRUE(FindLastPosition("KJV", nullptr, index));
  EXPECT_EQ(index, 300);
  gPositionRecordTicks = &TickCount60;
}
