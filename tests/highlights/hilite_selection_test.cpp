#include "highlights/hilite_selection.h"

#include <gtest/gtest.h>

#include "highlights/hilite_fixture.h"

namespace {

// One verse whose display text starts with an inserted verse number of
// `inserted` characters; words are five characters long.
class TFakeSelection : public THiliteSelectionText {
 public:
  void GetHiliteSelection(int32_t& firstUnit, int32_t& start, int32_t& lastUnit, int32_t& stop) const override {
    firstUnit = fFirst;
    start = fStart;
    lastUnit = fLast;
    stop = fStop;
  }
  bool IsInInsertedRun(int32_t, int32_t displayPos) const override { return displayPos <= fInserted; }
  int32_t ToStoredPosition(int32_t, int32_t displayPos) const override { return displayPos - fInserted; }
  void GetWordBounds(int32_t, int32_t pos, int32_t& wordStart, int32_t& wordStop) const override {
    wordStart = pos / 5 * 5;
    wordStop = wordStart + 5;
  }
  int32_t fFirst = 10, fStart = 0, fLast = 10, fStop = 0, fInserted = 2;
};

using HiliteSelectionTest = ColorHiliteTest;

TEST_F(HiliteSelectionTest, TextSelectionsAreCheckedAndConverted) {
  struct Case {
    const char* what;
    int16_t mode;
    int32_t first, start, last, stop;
    bool ok, whole;
    int32_t wantStart, wantStop;
    size_t alerts;
  } cases[] = {
      {"plain range", 3, 10, 4, 10, 8, true, false, 2, 6, 0},
      {"1000 verses", 3, 10, 4, 1009, 8, true, true, 4, 8, 0},
      {"too many verses", 3, 10, 4, 1010, 8, false, false, 4, 8, 1},
      {"one end in the verse number", 3, 10, 0, 10, 8, false, false, 0, 8, 1},
      {"both ends in it: the whole verse", 3, 10, 0, 10, 2, true, true, 0, 2, 0},
      {"empty range", 3, 10, 6, 10, 6, false, false, 6, 6, 1},
      {"erasing an empty range", 0, 10, 6, 10, 6, true, false, 4, 4, 0},
      {"symbol snaps to one word", -4, 10, 6, 10, 20, true, false, 3, 8, 0},
      {"short symbol range stays", -4, 10, 6, 10, 14, true, false, 4, 12, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    fAlerts.fShown.clear();
    TFakeSelection text;
    text.fFirst = c.first;
    text.fStart = c.start;
    text.fLast = c.last;
    text.fStop = c.stop;
    int32_t first = 0, last = 0, start = 0, stop = 0;
    bool whole = false, ok = false;
    CheckTextHiliteSelection(c.mode, text, first, last, start, stop, whole, ok);
    EXPECT_EQ(ok, c.ok);
    EXPECT_EQ(fAlerts.fShown.size(), c.alerts);
    if (!ok) continue;
    EXPECT_EQ(whole, c.whole);
    EXPECT_EQ(std::make_pair(start, stop), std::make_pair(c.wantStart, c.wantStop));
  }
}

TEST_F(HiliteSelectionTest, ToolSelectionsNeedARangeOnlyForBands) {
  struct Case {
    int16_t mode;
    int32_t first, start, last, stop;
    bool ok;
  } cases[] = {{2, 5, 3, 5, 9, true},  {2, 5, 3, 5, 3, false},   {-7, 5, 3, 5, 3, true},
               {0, 5, 3, 5, 3, true},  {2, 5, 3, 1004, 0, true}, {2, 5, 3, 1005, 0, false}};
  for (const Case& c : cases) {
    bool ok = false;
    CheckToolHiliteSelection(c.mode, c.first, c.start, c.last, c.stop, ok);
    EXPECT_EQ(ok, c.ok) << c.mode << " " << c.last << " " << c.stop;
  }
}

}  // namespace
