#include "platform/windows/cursors.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// Records what the cursor routines ask of the toolkit.
class TFakeInput : public TInputSystem {
 public:
  bool KeyDown(EKey key) const override { return key == fDown; }
  bool CapsLockOn() const override { return true; }
  int32_t KeyboardLanguage() const override { return 8; }
  bool MouseButtonDown() const override { return fButton; }
  void CursorScreenPos(int32_t& x, int32_t& y) const override {
    x = fX;
    y = fY;
  }
  void DoubleClickDistance(int32_t& dx, int32_t& dy) const override { dx = dy = 4; }
  void ProcessPendingInput(int32_t) override {
    // Each poll the mouse moves two pixels to the right; the release comes
    // when asked for.
    fX += 2;
    if (++fPolls == fReleaseAt) {
      fButton = false;
      gMouseCaptured = false;
    }
  }
  TCursorHandle MakeCursor(const void*, int32_t, int32_t, int32_t, int32_t) override { return 0; }
  void FreeCursor(TCursorHandle) override {}
  void SetCursor(EStandardCursor standard, TCursorHandle own) override {
    fSet.push_back(standard);
    fOwn = own;
  }

  EKey fDown = kAltKey;
  bool fButton = true;
  int32_t fX = 100, fY = 50;
  int fPolls = 0;
  int fReleaseAt = -1;
  std::vector<EStandardCursor> fSet;
  TCursorHandle fOwn = 0;
};

class CursorsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    SetInputSystem(&input);
    gModifierState = 0;
  }
  void TearDown() override {
    SetInputSystem(nullptr);
    gMouseCaptured = false;
    SetAlternativeCursor(134, 0);
    SetArrowOverride(0);
  }
  TFakeInput input;
};

TEST_F(CursorsTest, KeyQueriesRecordTheModifierState) {
  EXPECT_TRUE(IsAltKeyDown());
  EXPECT_FALSE(IsShiftKeyDown());
  EXPECT_EQ(gModifierState, kModAlt);
  EXPECT_TRUE(gOptionKeyDown);
  input.fDown = TInputSystem::kControlKey;
  EXPECT_FALSE(IsAltKeyDown());
  EXPECT_TRUE(IsControlKeyDown());
  EXPECT_EQ(gModifierState, kModControl);
  EXPECT_EQ(IsCapsLockOn(), 1);
  EXPECT_TRUE(IsGreekKeyboard());
}

TEST_F(CursorsTest, NumbersChooseTheCursor) {
  struct Case {
    int16_t number;
    TInputSystem::EStandardCursor want;
  };
  // Own cursors that were never loaded stand in as the arrow.
  const Case cases[] = {{0, TInputSystem::kArrow},   {1, TInputSystem::kIBeam},
                        {4, TInputSystem::kWait},    {2, TInputSystem::kCross},
                        {3, TInputSystem::kCross},   {142, TInputSystem::kCross},
                        {213, TInputSystem::kCross}, {-1, TInputSystem::kCross},
                        {129, TInputSystem::kArrow}, {212, TInputSystem::kArrow}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.number);
    SetCursorByID(c.number);
    ASSERT_FALSE(input.fSet.empty());
    EXPECT_EQ(input.fSet.back(), c.want);
    EXPECT_EQ(CurrentCursorID(), c.number);
  }
}

TEST_F(CursorsTest, AlternativesAndArrowOverrideTakeOver) {
  SetAlternativeCursor(134, 777);
  SetCursorByID(134);
  EXPECT_EQ(input.fSet.back(), TInputSystem::kOwn);
  EXPECT_EQ(input.fOwn, 777);
  SetAlternativeCursor(135, 888);  // 135 has no alternative
  SetCursorByID(135);
  EXPECT_EQ(input.fSet.back(), TInputSystem::kArrow);
  SetArrowOverride(555);
  SetCursorByID(0);
  EXPECT_EQ(input.fSet.back(), TInputSystem::kOwn);
  EXPECT_EQ(input.fOwn, 555);
}

TEST(CursorHotSpotTest, FractionsByNumber) {
  struct Case {
    int16_t number;
    int32_t w, h, x, y;
  };
  const Case cases[] = {{132, 21, 21, 3, 5},   {129, 21, 21, 10, 10}, {131, 21, 21, 8, 8},
                        {136, 21, 21, 1, 4},   {141, 21, 21, 1, 6},   {210, 21, 21, 20, 1},
                        {202, 21, 21, 1, 1},   {133, 30, 20, 15, 10}, {0, 1, 1, 0, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.number);
    int32_t x = -1, y = -1;
    GetCursorHotSpot(c.number, c.w, c.h, x, y);
    EXPECT_EQ(x, c.x);
    EXPECT_EQ(y, c.y);
  }
}

TEST(CursorHotSpotTest, HeightFollowsTheScaleInSteps) {
  EXPECT_EQ(CursorHeightForScale(96), 20);
  EXPECT_EQ(CursorHeightForScale(120), 20);
  EXPECT_EQ(CursorHeightForScale(144), 30);
  EXPECT_EQ(CursorHeightForScale(192), 40);
}

TEST_F(CursorsTest, WaitMouseMovedOrUpStopsAtReleaseOrDistance) {
  gMouseCaptured = true;
  // Moving right two pixels a poll: past 4 after the third poll.
  EXPECT_TRUE(WaitMouseMovedOrUp(nullptr, Point{0, 0}));
  // Released on the first poll: false however far the mouse went.
  input.fPolls = 0;
  input.fReleaseAt = 1;
  input.fButton = true;
  gMouseCaptured = true;
  EXPECT_FALSE(WaitMouseMovedOrUp(nullptr, Point{0, 0}));
}

TEST_F(CursorsTest, TrackingTimerStartsAndStops) {
  gMouseCaptured = true;
  Point p;
  EXPECT_TRUE(TrackMouseWithTimer(nullptr, p, 0.05));
  EXPECT_EQ(TrackingTimerInterval(), 50);
  EXPECT_TRUE(TrackMouseWithTimer(nullptr, p, 0));
  EXPECT_EQ(TrackingTimerInterval(), 0);
  gMouseCaptured = false;
  EXPECT_FALSE(TrackMouseWithTimer(nullptr, p, 0));
}

}  // namespace
