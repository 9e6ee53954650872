#include <gtest/gtest.h>

#include "panes/document/pane_doc_test_support.h"
#include "support/held_keys.h"

using namespace panetest;

namespace {

struct SheetCall {
  int16_t code = 0;
  std::string countText;
};
std::vector<SheetCall> gSheets;

void RecordSheet(TDocument*, int16_t code, const std::string& countText, int32_t, bool, bool, bool) {
  gSheets.push_back({code, countText});
}

class CountedDoc : public TSetDoc {
 public:
  void GetRefCount(int32_t& count) override { count = fUnits; }
  int32_t fUnits = 0;
};

class PaneOutputTest : public PaneSetTest {
 protected:
  void SetUp() override {
    PaneSetTest::SetUp();
    SetText(400, 118, "More than ^0 units.");
    gSheets.clear();
    fSavedHook = gPrintSaveSheetHook;
    gPrintSaveSheetHook = RecordSheet;
    fSavedInput = InputSystem();
    SetInputSystem(&fKeys);
    fCounted.AddPanes(1);
  }
  void TearDown() override {
    SetInputSystem(fSavedInput);
    gPrintSaveSheetHook = fSavedHook;
    PaneSetTest::TearDown();
  }
  bool Check(bool printing, int32_t units) {
    fCounted.fUnits = units;
    int32_t count = 0;
    return fCounted.CheckOutputSizeOK(printing, false, count, false, false);
  }
  CountedDoc fCounted;
  THeldKeys fKeys;
  TInputSystem* fSavedInput = nullptr;
  TPrintSaveSheetHook fSavedHook = nullptr;
};

}  // namespace

TEST_F(PaneOutputTest, LongCopiesNeedShiftAndTheWindowsKey) {
  EXPECT_TRUE(Check(false, 1000));
  EXPECT_TRUE(AlertsShown().empty());
  EXPECT_FALSE(Check(false, 1001));
  ASSERT_EQ(fAlerts.fShown.size(), 1u);
  EXPECT_NE(fAlerts.fShown[0].fText.find(u"More than"), std::u16string::npos);
  fKeys.fShift = true;
  EXPECT_FALSE(Check(false, 1001));
  fKeys.fWindows = true;
  EXPECT_TRUE(Check(false, 1001));
  EXPECT_EQ(fAlerts.fShown.size(), 2u);
}

TEST_F(PaneOutputTest, LongPrintsAskThePrintOrSaveSheet) {
  EXPECT_TRUE(Check(true, 199));
  EXPECT_TRUE(gSheets.empty());
  // The sheet answers later, so the print does not go on now.
  EXPECT_FALSE(Check(true, 200));
  ASSERT_EQ(gSheets.size(), 1u);
  EXPECT_EQ(gSheets[0].code, 2);
  EXPECT_EQ(gSheets[0].countText, "200");

  // An explicit range counts instead of the reference list.
  fCounted.fRangeStart = 10;
  fCounted.fRangeEnd = 20;
  EXPECT_TRUE(Check(true, 5000));
}
