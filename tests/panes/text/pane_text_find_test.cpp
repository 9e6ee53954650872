// Find in a pane text: hits in the loaded rows, past them within one pane
// height, wrapping round once, backwards, and misses that beep and leave the
// pane's rows and selection alone.

#include <gtest/gtest.h>

#include <algorithm>

#include "documents/entry/find_worker.h"
#include "panes/text/pane_text_find.h"
#include "platform/text/text_services.h"
#include "unit_group_fixture.h"

using panetexttest::UnitTextFixture;

namespace {

int gFindBeeps = 0;
void CountFindBeep() { ++gFindBeeps; }

class PaneTextFind : public ::testing::Test {
 protected:
  void SetUp() override {
    gFindBeeps = 0;
    fSavedBeep = gErrorBeepHook;
    gErrorBeepHook = CountFindBeep;
  }
  void TearDown() override { gErrorBeepHook = fSavedBeep; }
  TErrorBeepHook fSavedBeep = nullptr;
};

struct LoadedRows {
  int32_t count, first, last;
  bool operator==(const LoadedRows&) const = default;
};
LoadedRows RowsOf(const UnitTextFixture& f) { return {f.group.RowCount(), f.FirstUnit(), f.LastUnit()}; }

}  // namespace

TEST_F(PaneTextFind, SearchesFromTheSelectionWithinAndBeyondTheLoadedRows) {
  // 100 high: ten units a view; the pane shows units from 50.
  struct Case {
    const char* name;
    int32_t selUnit, selOffset, targetUnit;
    bool backwards;
    bool loadsCopy;
  };
  const Case cases[] = {
      {"forward, loaded", 50, 0, 55, false, false},
      {"forward, past the loaded rows", 50, 0, 66, false, true},
      {"backward, loaded", 55, 0, 52, true, false},
      {"backward from the first loaded unit loads earlier units", 50, 0, 45, true, true},
      {"forward wraps to a loaded unit before the selection", 56, 3, 51, false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    UnitTextFixture f(10000, 100, 50);
    f.texts[c.targetUnit] = "u lorem needle ipsum";
    f.Reload();
    f.Select(c.selUnit, c.selOffset);
    const LoadedRows before = RowsOf(f);
    ASSERT_LT(before.last, 66);
    ASSERT_GT(before.first, 45);

    TPaneFindStats stats;
    EXPECT_TRUE(FindInPaneText(&f.group, &f.document, "needle", c.backwards, kFindIgnoreCase, &stats));
    EXPECT_EQ(gFindBeeps, 0);
    EXPECT_EQ(stats.madeCopy, c.loadsCopy);
    EXPECT_EQ(f.group.fSelStartVerse, c.targetUnit);
    EXPECT_EQ(f.group.fSelStartOffset, 8);
    EXPECT_EQ(f.group.fSelEndVerse, c.targetUnit);
    EXPECT_EQ(f.group.fSelEndOffset, 14);
    EXPECT_EQ(f.document.fSelectionChanges, 1);
    // The member text shows the hit as its selection.
    TMultiText* row = f.group.Row(f.group.fCurrentRow);
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->fFirstVerse, c.targetUnit);
    EXPECT_EQ(row->Text(1)->GetSelectedText(), "needle");
    if (!c.loadsCopy) {
      EXPECT_EQ(RowsOf(f).first, before.first);
    }
  }
}

TEST_F(PaneTextFind, AMissBeepsAndLeavesRowsAndSelectionAsTheyWere) {
  struct Case {
    const char* name;
    int32_t targetUnit;  // 0: nowhere
    bool backwards;
  };
  const Case cases[] = {
      {"nowhere", 0, false},
      {"more than one pane height past the loaded rows", 120, false},
      {"more than one pane height before them, backwards", 10, true},
      {"before the selection but out of reach of the wrap", 20, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    gFindBeeps = 0;
    UnitTextFixture f(10000, 100, 50);
    if (c.targetUnit > 0) f.texts[c.targetUnit] = "needle";
    f.Reload();
    f.Select(53, 2);
    const LoadedRows before = RowsOf(f);
    const int32_t made = f.group.fMade;

    TPaneFindStats stats;
    EXPECT_FALSE(FindInPaneText(&f.group, &f.document, "needle", c.backwards, 0, &stats));
    EXPECT_EQ(gFindBeeps, 1);
    EXPECT_EQ(RowsOf(f), before);
    EXPECT_EQ(f.group.fMade, made);  // the pane text itself loaded nothing
    EXPECT_EQ(f.group.fSelStartVerse, 53);
    EXPECT_EQ(f.group.fSelStartOffset, 2);
    EXPECT_EQ(f.document.fSelectionChanges, 0);
    // At most one pane height (ten 10-high units, plus the one that passes
    // the limit) was loaded, and the copy never grew past its row limit.
    EXPECT_LE(stats.unitsLoaded, 11);
    EXPECT_LE(stats.mostRows, std::max(before.count, kFindCopyRowLimit) + 1);
  }
}

TEST_F(PaneTextFind, WrapsOnceAtTheModuleEndAndStopsAtItsStart) {
  // 30 units, shown from 21: the forward pass runs out of units, the wrap
  // loads the units before the loaded rows within the same budget.
  UnitTextFixture f(30, 100, 21);
  f.texts[20] = "needle";
  f.texts[25] = "lorem";
  f.Reload();
  f.Select(25, 0);
  EXPECT_TRUE(FindInPaneText(&f.group, &f.document, "needle", false, 0));
  EXPECT_EQ(f.group.fSelStartVerse, 20);

  // A text only inside the selection's own unit, behind the start, is found
  // by the wrap's last stretch; nothing is found twice.
  UnitTextFixture g(30, 100, 21);
  g.texts[22] = "needle lorem";
  g.Reload();
  g.Select(22, 3);
  EXPECT_TRUE(FindInPaneText(&g.group, &g.document, "needle", false, 0));
  EXPECT_EQ(g.group.fSelStartVerse, 22);
  EXPECT_EQ(g.group.fSelStartOffset, 0);
  EXPECT_EQ(gFindBeeps, 0);
}

TEST_F(PaneTextFind, WithoutASelectionTheSearchStartsAtTheFirstVisibleCharacter) {
  UnitTextFixture f(10000, 100, 50);
  f.texts[50] = "needle one";
  f.texts[52] = "needle two";
  f.Reload();
  EXPECT_TRUE(FindInPaneText(&f.group, &f.document, "needle", false, 0));
  EXPECT_EQ(f.group.fSelStartVerse, 50);
  EXPECT_TRUE(FindInPaneText(&f.group, &f.document, "needle", false, 0));
  EXPECT_EQ(f.group.fSelStartVerse, 52);
}

TEST_F(PaneTextFind, WalksTheMemberTextsOfARowInTheSearchDirection) {
  UnitTextFixture f(10000, 100, 50);
  f.texts[52] = "alpha\tneedle";
  f.SplitColumns();
  ASSERT_EQ(f.group.Row(3)->fTextCount, 2);

  // Forwards into the second member: the offset counts the first member and
  // its separator, and the second member shows the hit.
  f.Select(51, 0);
  EXPECT_TRUE(FindInPaneText(&f.group, &f.document, "needle", false, 0));
  EXPECT_EQ(f.group.fSelStartVerse, 52);
  EXPECT_EQ(f.group.fSelStartOffset, 6);
  EXPECT_EQ(f.group.Row(3)->Text(2)->GetSelectedText(), "needle");

  // Backwards from the next unit: the second member, then the first.
  f.Select(53, 0);
  EXPECT_TRUE(FindInPaneText(&f.group, &f.document, "alpha", true, 0));
  EXPECT_EQ(f.group.fSelStartVerse, 52);
  EXPECT_EQ(f.group.fSelStartOffset, 0);
  EXPECT_EQ(f.group.Row(3)->Text(1)->GetSelectedText(), "alpha");
  EXPECT_EQ(gFindBeeps, 0);
}
