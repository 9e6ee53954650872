// The format toolbar's items, the groups it hides as a whole, the state its
// buttons show and the recent font families in the appearance file.

#include "windows/text/format_toolbar.h"

#include <gtest/gtest.h>

#include <memory>

#include "foundation/typed_arrays.h"
#include "platform/data/dialog_items.h"
#include "settings/files/pref_file.h"
#include "support/temp_path_override.h"

namespace {

TEST(FormatToolbar, ItemsKeepTheirNamesWidthsAndChain) {
  struct Case {
    int16_t item;
    const char* name;
    int16_t width;
    int16_t placeItem;
  };
  const Case cases[] = {{1300, "fontPopup", 60, 0},          {1302, "sizePopup", 35, 1301},
                        {1303, "fontColorBtn", 31, 1302},    {1304, "boldBtn", 20, 1303},
                        {1311, "centerJUustBtn", 20, 1310}, {1312, "rightJustBtn", 20, 1311}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.item);
    std::unique_ptr<TControlItemInfo> info(GetFormatItemInfo(nullptr, 53, 0, c.item));
    ASSERT_NE(info, nullptr);
    EXPECT_EQ(info->fName, c.name);
    EXPECT_EQ(info->fPlaceItem, c.placeItem);
    EXPECT_EQ(FindFormatItemSpec(c.item)->width, c.width);
  }
  std::unique_ptr<TControlItemInfo> first(GetFormatItemInfo(nullptr, 53, 0, 1300));
  EXPECT_EQ(first->fOffsetH, 59);
  EXPECT_EQ(first->fOffsetV, 12);
  EXPECT_EQ(GetFormatItemInfo(nullptr, 0, 0, 1299), nullptr);
  EXPECT_EQ(GetFormatItemInfo(nullptr, 0, 0, 1313), nullptr);
}

TEST(FormatToolbar, ItemsByDocumentKind) {
  struct Case {
    int16_t kind;
    bool unicode;
    int16_t first, last;
    bool left;
  };
  const Case cases[] = {{10, false, 1300, 1306, false}, {21, false, 1300, 1312, true},
                        {52, true, 1302, 1312, true},   {52, false, 1300, 1312, true},
                        {50, true, 1300, 1309, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.kind);
    int16_t first = 0, last = 0;
    bool left = false;
    FormatToolbarRange(c.kind, c.unicode, first, last, left);
    EXPECT_EQ(first, c.first);
    EXPECT_EQ(last, c.last);
    EXPECT_EQ(left, c.left);
  }
}

TEST(FormatToolbar, AGroupEndingBeyondTheLimitHidesWhole) {
  // Right edges as laid out; the justification group ends at 305.
  std::array<int16_t, 13> rights = {66, 132, 173, 210, 241, 247, 253, 259, 270, 276, 293, 299, 305};
  std::array<bool, 13> visible = FormatItemsVisible(rights, 300);
  for (int i = 0; i < 10; ++i) EXPECT_TRUE(visible[i]) << i;
  for (int i = 10; i < 13; ++i) EXPECT_FALSE(visible[i]) << i;
  // A group is judged by its last button, not by each one.
  rights[5] = 301;  // the italic button alone lies beyond
  visible = FormatItemsVisible(rights, 300);
  EXPECT_TRUE(visible[4]);
  EXPECT_TRUE(visible[5]);
  visible = FormatItemsVisible(rights, 252);
  EXPECT_FALSE(visible[4]);  // bold goes with underline
  EXPECT_TRUE(visible[3]);   // the colour button is a group of its own
}

TEST(FormatToolbar, ButtonsFlipTheirStateOnce) {
  std::unique_ptr<TBooleanArray> state(NewFormatState());
  ASSERT_EQ(state->Count(), 9);
  ToggleFormatState(nullptr, kBoldItem, *state);
  EXPECT_TRUE(state->Get(1));
  ToggleFormatState(nullptr, kBoldItem, *state);
  EXPECT_FALSE(state->Get(1));
  ToggleFormatState(nullptr, kSuperscriptItem, *state);
  EXPECT_TRUE(state->Get(5));
  ToggleFormatState(nullptr, kSubscriptItem, *state);
  EXPECT_FALSE(state->Get(5));
  EXPECT_TRUE(state->Get(6));
  ToggleFormatState(nullptr, kCenterJustItem, *state);
  EXPECT_FALSE(state->Get(7));
  EXPECT_TRUE(state->Get(8));
  EXPECT_FALSE(state->Get(9));
  ToggleFormatState(nullptr, 1300, *state);  // a pop-up changes no entry
  EXPECT_TRUE(state->Get(8));
}

TEST(FormatToolbar, BaselineSteps) {
  struct Case {
    int16_t offset, step, want;
  };
  const Case cases[] = {{0, 1, 1}, {1, 1, 2}, {2, -1, -1}, {-1, -1, -2}, {3, 0, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.offset * 10 + c.step);
    EXPECT_EQ(StepBaselineOffset(c.offset, c.step), c.want);
  }
}

class RecentFonts : public ::testing::Test {
 protected:
  std::unique_ptr<TNewSettingsFile> Open() {
    bool error = false;
    auto file = std::make_unique<TNewSettingsFile>(fPrefs.Path() + "appearance.apref", error);
    EXPECT_FALSE(error);
    return file;
  }
  TTempPathOverride fPrefs;
};

TEST_F(RecentFonts, KeepEightLatestFirstIgnoringCase) {
  auto file = Open();
  std::vector<std::string> got;
  ReadRecentFonts(*file, got);
  EXPECT_TRUE(got.empty());
  for (const char* f : {"Arial", "Times", "Courier"}) MoveToRecentFonts(*file, f);
  // The second entry, chosen again in other letter case, moves to the front
  // as the pop-up spells it.
  MoveToRecentFonts(*file, "TIMES");
  ReadRecentFonts(*file, got);
  EXPECT_EQ(got, (std::vector<std::string>{"TIMES", "Courier", "Arial"}));
  for (const char* f : {"F1", "F2", "F3", "F4", "F5", "F6"}) MoveToRecentFonts(*file, f);
  ReadRecentFonts(*file, got);
  ASSERT_EQ(got.size(), 8u);
  EXPECT_EQ(got.front(), "F6");
  EXPECT_EQ(got.back(), "Courier");  // the oldest, Arial, was pushed out
  // Saved with the file: a fresh reader sees the same list.
  file.reset();
  auto again = Open();
  ReadRecentFonts(*again, got);
  EXPECT_EQ(got.size(), 8u);
}

TEST_F(RecentFonts, MenuLeavesOutProgramFontsWhenAsked) {
  auto file = Open();
  MoveToRecentFonts(*file, "Arial");
  MoveToRecentFonts(*file, "Corvessa");
  std::vector<std::string> entries;
  RecentFontMenuEntries(*file, true, entries);
  EXPECT_EQ(entries, (std::vector<std::string>{"Arial", "-"}));
  RecentFontMenuEntries(*file, false, entries);
  EXPECT_EQ(entries, (std::vector<std::string>{"Corvessa", "Arial", "-"}));
}

}  // namespace
