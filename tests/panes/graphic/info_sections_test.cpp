#include "panes/graphic/info_sections.h"

#include <gtest/gtest.h>

#include <optional>
#include <vector>

namespace {

struct StoreDouble {
  static inline std::optional<TInfoOrder> stored;
  static inline std::vector<TInfoOrder> writes;
  static inline std::optional<int32_t> numCommentaries;
  static std::optional<TInfoOrder> Read() { return stored; }
  static void Write(const TInfoOrder& order) { writes.push_back(order); }
  static std::optional<int32_t> ReadNum() { return numCommentaries; }
};

class InfoSectionsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    StoreDouble::stored.reset();
    StoreDouble::writes.clear();
    StoreDouble::numCommentaries.reset();
    SetInfoSettingsStore({&StoreDouble::Read, &StoreDouble::Write, &StoreDouble::ReadNum});
  }
  void TearDown() override { ResetInfoSettingsStore(); }
};

TEST_F(InfoSectionsTest, StoredOrderIsTakenOnlyAsAPermutationOfTheElevenSections) {
  const TInfoOrder def{1, 7, 8, 10, 2, 9, 3, 4, 5, 6, 11};
  const TInfoOrder custom{11, 10, 9, 8, 7, 6, 5, 4, 3, 2, 1};
  struct Case {
    const char* what;
    std::optional<TInfoOrder> stored;
    TInfoOrder expected;
  } cases[] = {
      {"nothing stored", std::nullopt, def},
      {"a permutation", custom, custom},
      {"ten values", TInfoOrder{1, 2, 3, 4, 5, 6, 7, 8, 9, 10}, def},
      {"twelve values", TInfoOrder{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 1}, def},
      {"a repeated section", TInfoOrder{1, 1, 3, 4, 5, 6, 7, 8, 9, 10, 11}, def},
      {"a section past 11", TInfoOrder{12, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11}, def},
      {"a zero", TInfoOrder{0, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11}, def},
  };
  for (const Case& c : cases) {
    StoreDouble::stored = c.stored;
    EXPECT_EQ(ReadInfoSectionOrder(), c.expected) << c.what;
  }
}

TEST_F(InfoSectionsTest, ExpandedMaskZeroOpensTheFirstSectionOfTheOrder) {
  auto open = [](const std::vector<bool>& e) {
    std::vector<int> s;
    for (size_t i = 0; i < e.size(); ++i)
      if (e[i]) s.push_back(static_cast<int>(i) + 1);
    return s;
  };
  EXPECT_EQ(open(InfoExpandedFromMask(0, DefaultInfoSectionOrder())), std::vector<int>{1});
  EXPECT_EQ(open(InfoExpandedFromMask(0, {7, 1, 8, 10, 2, 9, 3, 4, 5, 6, 11})), std::vector<int>{7});
  EXPECT_EQ(open(InfoExpandedFromMask(5, DefaultInfoSectionOrder())), (std::vector<int>{1, 3}));
  // Round trip through the stored mask, including section 11's bit.
  std::vector<bool> e = InfoExpandedFromMask(0x401 | 0x200, DefaultInfoSectionOrder());
  EXPECT_EQ(InfoMaskFromExpanded(e), 0x601u);
}

TEST_F(InfoSectionsTest, InitialLimitComesFromNumCommentariesWhenNotGivenAndIsClamped) {
  struct Case {
    int32_t given;
    std::optional<int32_t> stored;
    int32_t expected;
  } cases[] = {
      {0, 1, 2}, {0, 500, 100}, {0, 40, 40}, {0, std::nullopt, 2}, {30, 500, 30}, {150, std::nullopt, 100},
      {-4, std::nullopt, 2},
  };
  for (const Case& c : cases) {
    StoreDouble::numCommentaries = c.stored;
    EXPECT_EQ(InitialInfoSectionLimit(c.given), c.expected) << c.given;
  }
}

TEST_F(InfoSectionsTest, MoreAndFewerStepByTenOrFiveWithCoversWithinFiveToHundred) {
  EXPECT_EQ(StepInfoSectionLimit(95, true, false), 100);
  EXPECT_EQ(StepInfoSectionLimit(10, false, false), 5);
  EXPECT_EQ(StepInfoSectionLimit(98, true, true), 100);
  EXPECT_EQ(StepInfoSectionLimit(20, false, true), 15);
  EXPECT_EQ(StepInfoSectionLimit(7, false, true), 5);
}

TEST_F(InfoSectionsTest, LinksShowOnlyForAnOpenVisibleSectionAtItsLimitOrPastOneStep) {
  EXPECT_TRUE(InfoMoreLinkShown({true, true, 20, 20}));
  EXPECT_FALSE(InfoMoreLinkShown({true, true, 19, 20}));   // fewer rows than asked: nothing more to get
  EXPECT_FALSE(InfoMoreLinkShown({true, true, 100, 100}));  // at the ceiling
  EXPECT_FALSE(InfoMoreLinkShown({false, true, 20, 20}));
  EXPECT_FALSE(InfoMoreLinkShown({true, false, 20, 20}));
  EXPECT_TRUE(InfoFewerLinkShown({true, true, 11, 20}, false));
  EXPECT_FALSE(InfoFewerLinkShown({true, true, 10, 20}, false));
  EXPECT_TRUE(InfoFewerLinkShown({true, true, 6, 20}, true));
}

TEST_F(InfoSectionsTest, HeaderDropMovesTheSectionAndTheSameBoundaryChangesNothing) {
  const TInfoOrder def = DefaultInfoSectionOrder();
  // Section 8 (position 3) over the upper half of position 2's band: the
  // boundary above 7 takes it.
  int32_t drop = InfoDropPosition(def, 8, 2, false);
  ASSERT_EQ(drop, 2);
  TInfoOrder order = def;
  ASSERT_TRUE(MoveInfoSection(order, 8, drop));
  EXPECT_EQ(order, (TInfoOrder{1, 8, 7, 10, 2, 9, 3, 4, 5, 6, 11}));

  // Down: section 1 below the last section.
  order = def;
  drop = InfoDropPosition(order, 1, 11, true);
  ASSERT_EQ(drop, 12);
  ASSERT_TRUE(MoveInfoSection(order, 1, drop));
  EXPECT_EQ(order, (TInfoOrder{7, 8, 10, 2, 9, 3, 4, 5, 6, 11, 1}));

  // The boundaries on either side of the dragged section, and its own band.
  EXPECT_EQ(InfoDropPosition(def, 8, 4, false), 0);  // upper half of the next band
  EXPECT_EQ(InfoDropPosition(def, 8, 2, true), 0);   // lower half of the previous band
  EXPECT_EQ(InfoDropPosition(def, 8, 3, false), 0);
  EXPECT_EQ(InfoDropPosition(def, 8, 0, false), 0);
  order = def;
  EXPECT_FALSE(MoveInfoSection(order, 8, 3));
  EXPECT_FALSE(MoveInfoSection(order, 8, 4));
  EXPECT_FALSE(MoveInfoSection(order, 12, 1));
  EXPECT_EQ(order, def);
}

TEST_F(InfoSectionsTest, WordListFallsBackToFewerColumnsUntilTheyFit) {
  const std::vector<int32_t> eight(8, 100);
  // Two columns of 4 need 2 × (100 + 75) = 350 from the left edge.
  TInfoColumns two = InfoWordListColumns(eight, 0, 350);
  EXPECT_EQ(two.columns, 2);
  EXPECT_EQ(two.rowsPerColumn, 4);
  EXPECT_EQ(two.breakRow, 7);
  TInfoColumns one = InfoWordListColumns(eight, 0, 349);
  EXPECT_EQ(one.columns, 1);
  EXPECT_EQ(one.rowsPerColumn, 8);
  EXPECT_EQ(one.breakRow, 7);
  // Thirteen rows: three columns of 5, the last one short.
  TInfoColumns three = InfoWordListColumns(std::vector<int32_t>(13, 10), 0, 10000);
  EXPECT_EQ(three.columns, 3);
  EXPECT_EQ(three.rowsPerColumn, 5);
  EXPECT_EQ(three.breakRow, 9);
  EXPECT_EQ(InfoWordListColumns({}, 0, 100).columns, 0);
}

}  // namespace
