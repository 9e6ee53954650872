#include "framework/services/toolbar_layout.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

std::vector<int32_t> RowOf(const std::string& text, bool legacy = false) {
  TToolbarLayout layout;
  layout.Apply(ParseToolbarLayoutText(text, legacy));
  return layout.Entries();
}

}  // namespace

TEST(ToolbarButtons, DescriptorsCarryPictureCommandAndStyle) {
  struct Case {
    int32_t descriptor;
    int32_t image;
    int32_t command;
    uint8_t style;
  };
  const Case cases[] = {
      {1, 0, 4500, 18},     // library: check button
      {4, 3, 4505, 18},     // instant details: check button
      {2, 1, 4502, 16},     // plain
      {8, 7, 2871, 144},    // atlas: drop-down, command = its menu
      {34, 33, 2886, 144},  // stack: menu number, not 4522
      {31, 30, 4503, 16},   // search-all is never a drop-down
      {41, 41, 4501, 16},   // picture 20100 is the last image
      {42, 39, 4526, 16},   // picture 20047 comes before 20050
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.descriptor);
    const TToolbarButton b = ToolbarDescriptorButton(c.descriptor);
    EXPECT_EQ(b.fImage, c.image);
    EXPECT_EQ(b.fCommand, c.command);
    EXPECT_EQ(b.fStyle, c.style);
    EXPECT_EQ(b.fState, kToolbarStateEnabled);
    EXPECT_EQ(b.fData, c.descriptor);
  }
  EXPECT_TRUE(ToolbarDescriptorButton(0).IsSeparator());
  EXPECT_TRUE(ToolbarDescriptorButton(43).IsSeparator());
  EXPECT_EQ(ToolbarImagePosition(12345), 1);
  EXPECT_EQ(ToolbarPictureNumbers().size(), 42u);
}

TEST(ToolbarButtons, ItemNamesMapToCommandsOrMenus) {
  struct Case {
    const char* name;
    int32_t command;
  };
  const Case cases[] = {{"com.brackwyn.toolbar.library", 4500},
                        {"com.brackwyn.toolbar.searchall", 4503},
                        {"com.brackwyn.toolbar.stack", 2886},
                        {"com.brackwyn.toolbar.wordstudy", 2925},
                        {"com.brackwyn.toolbar.", 0},
                        {"com.brackwyn.toolbar.libraryx", 0},
                        {"library", 0},
                        {"", 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(ToolbarCommandForItemName(c.name), c.command);
  }
}

TEST(ToolbarLayoutText, LegacyEntriesTakeTodaysNumbers) {
  struct Case {
    int32_t in;
    int32_t want;
  };
  const Case cases[] = {{0, 0},   {2, 1},   {5, 4},   {6, 4},   {16, 14}, {17, 15},
                        {33, 30}, {34, 31}, {40, 35}, {41, 42}, {-1, -1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.in);
    EXPECT_EQ(ConvertLegacyToolbarEntry(c.in), c.want);
  }
  EXPECT_EQ(ParseToolbarLayoutText("3,2,-1,34,", true), (std::vector<int32_t>{1, -1, 31}));
}

TEST(ToolbarLayoutText, SavedRowsLoadAndSaveInTheirTextForm) {
  EXPECT_EQ(RowOf("3,1,-1,31,"), (std::vector<int32_t>{-1, 1, -1, 31}));
  EXPECT_EQ(RowOf("2,-1,4,"), (std::vector<int32_t>{-1, 4})) << "a leading separator is not doubled";
  EXPECT_EQ(FormatToolbarLayoutText({-1, 1, -1, 31}), "4,-1,1,-1,31,");

  TToolbarLayout layout;
  layout.ApplyDefault();
  EXPECT_EQ(layout.Count(), 30);
  EXPECT_EQ(layout.Entries().front(), -1);
  EXPECT_TRUE(layout.IsLastButtonSearchAll());
  EXPECT_EQ(layout.LastOrdinaryCommand(), 4513) << "windowhelp, the search-all slot does not count";
  TToolbarLayout again;
  again.Apply(ParseToolbarLayoutText(FormatToolbarLayoutText(layout.Entries()), false));
  EXPECT_EQ(again.Buttons(), layout.Buttons());
}

// Saved layouts come from a file the user can damage: whatever it says, the
// row stays within the cap and holds only known buttons or separators.
TEST(ToolbarLayoutText, DamagedSavedLayoutsLoadClamped) {
  std::string many = "500,";
  for (int i = 0; i < 500; ++i) many += std::to_string(i % 42 + 1) + ",";
  struct Case {
    std::string text;
    std::vector<int32_t> want;  // empty: only the size is checked
    size_t size;
  };
  const Case cases[] = {
      {many, {}, static_cast<size_t>(kMaxToolbarButtons)},
      {"99,1,", {-1, 1}, 2},                 // the count says more than there is
      {"1,1,2,4,", {-1, 1, 2, 4}, 4},        // ... or less
      {"3,0,77,-5,", {-1, -1, -1, -1}, 4},   // unknown descriptors become separators
      {"3,x,2,4z,", {-1, 2, -1}, 3},     // so do fields that are no numbers
      {"3,99999999999999999999,1,", {-1, 1}, 2},
      {"", {-1}, 1},
      {",,,,", {-1, -1, -1}, 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text.substr(0, 40));
    const std::vector<int32_t> row = RowOf(c.text);
    EXPECT_EQ(row.size(), c.size);
    if (!c.want.empty()) {
      EXPECT_EQ(row, c.want);
    }
    for (int32_t e : row) EXPECT_TRUE(e == -1 || ToolbarButtonInfo(e) != nullptr);
  }
  EXPECT_LE(ParseToolbarLayoutText(many, false).size(), static_cast<size_t>(kMaxToolbarButtons));
  EXPECT_LE(RowOf(many, true).size(), static_cast<size_t>(kMaxToolbarButtons));
}

TEST(ToolbarCustomising, InsertionsStopAtTheCap) {
  TToolbarLayout layout;
  layout.Apply({});
  while (layout.CanInsert()) ASSERT_TRUE(layout.InsertButton(layout.Count(), 1));
  EXPECT_EQ(layout.Count(), kMaxToolbarButtons);
  EXPECT_FALSE(layout.InsertButton(0, 2));
  EXPECT_FALSE(layout.InsertButton(layout.Count(), -1));
  ASSERT_TRUE(layout.DeleteButton(5));
  EXPECT_TRUE(layout.InsertButton(0, 2));
  EXPECT_EQ(layout.Count(), kMaxToolbarButtons);

  TToolbarLayout small;
  small.Apply({1});
  EXPECT_FALSE(small.InsertButton(3, 2)) << "past the end";
  EXPECT_FALSE(small.InsertButton(0, 43)) << "no such button";
  EXPECT_FALSE(small.DeleteButton(2));
  EXPECT_FALSE(small.MoveButton(0, 2));
  ASSERT_TRUE(small.InsertButton(2, 31));
  ASSERT_TRUE(small.MoveButton(2, 0));
  EXPECT_EQ(small.Entries(), (std::vector<int32_t>{31, -1, 1}));
  EXPECT_EQ(small.LastOrdinaryCommand(), 4500);
}

TEST(ToolbarCustomising, EndingCleansSeparators) {
  struct Case {
    std::vector<int32_t> row;
    bool cutRuns;
    std::vector<int32_t> want;
  };
  const Case cases[] = {
      {{-1, 1, -1, -1, -1, -1, -1, -1, 2}, true, {-1, 1, -1, -1, -1, -1, 2}},
      {{-1, 1, -1, -1, -1, -1, -1, -1, 2}, false, {-1, 1, -1, -1, -1, -1, -1, -1, 2}},
      {{-1, 1, -1}, true, {-1, 1}},
      {{-1, 1, -1, -1, 31}, false, {-1, 1, 31}},
      {{-1, 1, -1, -1, 31, -1}, true, {-1, 1, 31}},
      {{-1, -1}, true, {}},
      {{-1, 31}, true, {31}},
  };
  for (const Case& c : cases) {
    TToolbarLayout layout;
    layout.Apply({});
    layout.DeleteButton(0);
    for (int32_t e : c.row) layout.InsertButton(layout.Count(), e);
    layout.CleanSeparators(c.cutRuns);
    EXPECT_EQ(layout.Entries(), c.want);
  }
}

TEST(ToolbarSearchAllLabel, PrefixAndScopeSuffix) {
  EXPECT_EQ(ComposeSearchAllLabel(1, u"Search", u"All", u"All"), u"Search");
  EXPECT_EQ(ComposeSearchAllLabel(2, u"Search", u"Bibles", u"All"), u"\u03B1 Search - Bibles");
  EXPECT_EQ(ComposeSearchAllLabel(3, u"Search", u"All", u"All"), u"\u2135 Search");
  EXPECT_EQ(ComposeSearchAllLabel(9, u"Search", u"", u"All"), u"Search") << "no scope item: no suffix";
}
