#include "panes/graphic/info_pane_layout.h"

#include <gtest/gtest.h>

namespace {

TInfoSectionBoxes Sections() {
  TInfoSectionBoxes s;
  const int32_t kinds[] = {0, 0, 0, 0, 0, 0, 1, 2, 3, 4, 0};
  for (int32_t i = 0; i < kInfoSectionCount; ++i) {
    s[i].layoutKind = kinds[i];
    s[i].lineHeight = 15;
  }
  return s;
}

void AddRows(TInfoSectionBox& s, int32_t count, int32_t width, int16_t level = 1) {
  for (int32_t i = 0; i < count; ++i) s.rows.push_back({level, width, {}});
}

TInfoLayoutInput Input(int16_t right = 400) {
  TInfoLayoutInput in;
  in.content = Rect{30, 0, 300, right};
  return in;
}

TEST(InfoPaneLayoutTest, HeadersFollowTheOrderSkippingHiddenSectionsAndTheOffsetMovesThemAll) {
  TInfoSectionBoxes s = Sections();
  for (int32_t n : {1, 7, 10, 11}) s[n - 1].visible = true;
  TInfoLayoutInput in = Input();
  TInfoLayoutResult r = LayOutInfoSectionBoxes(in, DefaultInfoSectionOrder(), s);
  // Collapsed: each shown section after the first position adds 40 + 20.
  EXPECT_EQ(s[0].header.top, 38);
  EXPECT_EQ(s[6].header.top, 38 + 20 + 40);
  EXPECT_EQ(s[9].header.top, 38 + 2 * 60);
  EXPECT_EQ(s[10].header.top, 38 + 3 * 60);
  EXPECT_EQ(s[0].separator.top, 30 + 20 + 25);
  EXPECT_EQ(s[0].separator.left, 22);
  EXPECT_EQ(s[0].separator.right, 392);
  EXPECT_EQ(r.contentHeight, s[10].header.bottom + 20);

  // The first position hidden: the first shown section still moves down 40.
  s[0].visible = false;
  LayOutInfoSectionBoxes(in, DefaultInfoSectionOrder(), s);
  EXPECT_EQ(s[6].header.top, 30 + 40 + 8);

  in.vertOffset = 25;
  in.secondTitle = true;
  in.zoomStep = 6;
  LayOutInfoSectionBoxes(in, DefaultInfoSectionOrder(), s);
  EXPECT_EQ(s[6].header.top, 30 + 50 - 25 + 40 + 8);
}

TEST(InfoPaneLayoutTest, EightWordListRowsThatDoNotFitTwoColumnsStandInOne) {
  TInfoSectionBoxes s = Sections();
  TInfoSectionBox& words = s[kInfoWordListSection - 1];
  words.visible = words.expanded = true;
  AddRows(words, 8, 120);
  // Two columns need 22 + 2 × (120 + 75) = 412 > 392.
  TInfoLayoutResult r = LayOutInfoSectionBoxes(Input(400), DefaultInfoSectionOrder(), s);
  for (int32_t i = 0; i < 8; ++i) {
    EXPECT_EQ(words.rows[i].rect.left, 22) << i;
    EXPECT_EQ(words.rows[i].rect.top, words.header.bottom - 4 + 13 + i * 17) << i;
  }
  EXPECT_EQ(r.columnBreakRow, 7);
  EXPECT_EQ(r.contentHeight, words.rows[7].rect.bottom + 20);

  // Wide enough: two columns of four, the second 75 past the first's widest.
  r = LayOutInfoSectionBoxes(Input(420), DefaultInfoSectionOrder(), s);
  EXPECT_EQ(words.rows[4].rect.left, 22 + 120 + 75);
  EXPECT_EQ(words.rows[4].rect.top, words.rows[0].rect.top);
  EXPECT_EQ(r.columnBreakRow, 7);
}

TEST(InfoPaneLayoutTest, RowsWrapAtTheRightEdgeAndLevelsStartNewLines) {
  TInfoSectionBoxes s = Sections();
  // Flowing cross references: a level-2 row starts a new group.
  TInfoSectionBox& refs = s[6];
  refs.visible = refs.expanded = true;
  AddRows(refs, 3, 100);
  AddRows(refs, 1, 50, 2);
  // Indented topics: level 1 at x0, level 2 at x0 + 20.
  TInfoSectionBox& topics = s[7];
  topics.visible = topics.expanded = true;
  AddRows(topics, 1, 60, 1);
  AddRows(topics, 2, 60, 2);
  LayOutInfoSectionBoxes(Input(400), DefaultInfoSectionOrder(), s);
  const int32_t blank = Input().blankWidth;
  EXPECT_EQ(refs.rows[1].rect.left, 22 + 100 + blank);
  EXPECT_EQ(refs.rows[2].rect.left, 22 + 2 * (100 + blank));
  EXPECT_EQ(refs.rows[1].rect.top, refs.rows[0].rect.top);
  // 22 + 3 × 104 = 334 + 100 > 392: wraps.
  ASSERT_GT(22 + 3 * (100 + blank) + 100, 392);
  EXPECT_EQ(refs.rows[2].rect.top, refs.rows[0].rect.top) << "third fits: 230 + 100 <= 392";
  EXPECT_EQ(refs.rows[3].rect.left, 22);
  EXPECT_EQ(refs.rows[3].rect.top, refs.rows[0].rect.top + 15 + 11);

  EXPECT_EQ(topics.rows[0].rect.left, 22);
  EXPECT_EQ(topics.rows[1].rect.left, 42);
  EXPECT_EQ(topics.rows[1].rect.top, topics.rows[0].rect.top + 17);
  EXPECT_EQ(topics.rows[2].rect.left, 42 + 64 + 4);
  EXPECT_EQ(topics.rows[1].rect.right - topics.rows[1].rect.left, 64);
}

TEST(InfoPaneLayoutTest, NamesFillCellsAndTheFirstTwoSectionsLeaveRoomForTheirLinks) {
  TInfoSectionBoxes s = Sections();
  s[0].visible = s[0].expanded = true;
  s[6].visible = true;
  AddRows(s[0], 3, 300);
  TInfoLayoutInput in = Input(500);
  in.tileScale = 1.0f;
  LayOutInfoSectionBoxes(in, DefaultInfoSectionOrder(), s);
  // Cells of 230: a third would start at 490 > 492 - 230, so two a line; the
  // name is cut to its cell.
  EXPECT_EQ(s[0].rows[0].rect.right - s[0].rows[0].rect.left, 230);
  EXPECT_EQ(s[0].rows[1].rect.left, 22 + 234);
  EXPECT_EQ(s[0].rows[2].rect.left, 22);
  EXPECT_EQ(s[0].rows[2].rect.top, s[0].rows[0].rect.top + 17);
  const int32_t used = s[0].rows[2].rect.bottom - s[0].rows[0].rect.top;
  // Section 7 follows after the used height, 2, the links' 37 and the 40 gap.
  EXPECT_EQ(s[6].header.top, s[0].header.bottom - 4 + used + 2 + 37 + 40 + 8);
}

}  // namespace
