#include <cstring>

#include "window_routing_test_fixture.h"

using namespace routing_test;

namespace {

using MouseInput = RoutingTest;

// A drop record of the utility library: tag, two values, screen x and y.
std::vector<uint8_t> DropRecord(int32_t x, int32_t y) {
  std::vector<uint8_t> data(32, 0);
  std::memcpy(data.data(), kDropRecordTag, 16);
  const uint8_t golden[8] = {static_cast<uint8_t>(x), static_cast<uint8_t>(x >> 8), static_cast<uint8_t>(x >> 16),
                             static_cast<uint8_t>(x >> 24), static_cast<uint8_t>(y), static_cast<uint8_t>(y >> 8),
                             static_cast<uint8_t>(y >> 16), static_cast<uint8_t>(y >> 24)};
  std::memcpy(data.data() + 24, golden, 8);
  return data;
}

}  // namespace

TEST(WheelAmounts, NotchesAndScrollStepsInViewUnits) {
  struct Case {
    int32_t delta;
    int32_t lines;
    int32_t want;
  };
  const Case wheel[] = {{120, 3, 45}, {-120, 3, -45}, {120, 0, 1800}, {60, 3, 23}, {-60, 3, -23}, {120, 7, 106}};
  for (const Case& c : wheel) {
    SCOPED_TRACE(std::to_string(c.delta) + " at " + std::to_string(c.lines));
    EXPECT_EQ(WheelStepAmount(c.delta, WheelDeltaPerLine(c.lines)), c.want);
  }
  // A scroll outside its bar: whole lines of 120 integer-divided by the step.
  EXPECT_EQ(ScrollNotchAmount(0, WheelDeltaPerLine(3)), 45);
  EXPECT_EQ(ScrollNotchAmount(0, WheelDeltaPerLine(7)), 105);
  EXPECT_EQ(ScrollNotchAmount(1, WheelDeltaPerLine(7)), -105);
  EXPECT_EQ(ScrollNotchAmount(3, WheelDeltaPerLine(0)), -1800);
}

TEST_F(MouseInput, AScrollOutsideItsBarMovesOnlyThatBarsAxis) {
  QuorvaEvent e;
  InitEventRecord(e);
  WindowScrollNotch(fWindow, e, 0, false);
  WindowScrollNotch(fWindow, e, 1, true);
  const std::vector<std::string> want{"wheel 0 45", "wheel -45 0"};
  EXPECT_EQ(fLog, want);
}

TEST_F(MouseInput, ThePassOnFlagHoldsOnlyWhileTheEventIsPassedOn) {
  TNativeWindow* native = fWindow->GetNativeWindow();
  int asked = 0;
  int nestedAnswer = -1;
  auto declining = [&] {
    ++asked;
    return 1;
  };
  const int32_t answer = RouteScrollMessage(native, declining, [&] {
    EXPECT_TRUE(fApp.fScrollPassOn);
    // What the default handling hands back meanwhile is not asked again.
    nestedAnswer = RouteScrollMessage(native, declining, [] {});
  });
  EXPECT_EQ(answer, 1);
  EXPECT_EQ(nestedAnswer, 0);
  EXPECT_EQ(asked, 1);
  EXPECT_FALSE(fApp.fScrollPassOn);
  // Later scrolls reach the handler again.
  RouteScrollMessage(native, declining, [] {});
  EXPECT_EQ(asked, 2);
}

TEST(DropRecords, OnlyAFullRecordWithTheProgramsTagGivesItsPoint) {
  const std::vector<uint8_t> good = DropRecord(-5, 70000);
  TPoint p{};
  ASSERT_TRUE(DropPointFromRecord(3, good.data(), good.size(), p));
  EXPECT_EQ(p.x, -5);
  EXPECT_EQ(p.y, 70000);

  std::vector<uint8_t> foreign = good;
  foreign[3] ^= 0xFF;
  EXPECT_FALSE(DropPointFromRecord(3, foreign.data(), foreign.size(), p));
  EXPECT_FALSE(DropPointFromRecord(3, good.data(), 31, p)) << "short";
  EXPECT_FALSE(DropPointFromRecord(2, good.data(), good.size(), p)) << "other types carry no point";
}

TEST_F(MouseInput, ADropRecordWithItsOwnPointDropsThereAndABadOneDropsNothing) {
  TNativeWindow* native = fWindow->GetNativeWindow();
  const TNativePoint origin = native->ClientToScreen(TNativePoint{0, 0});
  const std::vector<uint8_t> good = DropRecord(origin.x + 12, origin.y + 34);
  WindowDrop(fWindow, 3, good.data(), good.size(), TPoint{origin.x + 1, origin.y + 1});
  std::vector<uint8_t> bad = good;
  bad[0] ^= 1;
  WindowDrop(fWindow, 3, bad.data(), bad.size(), TPoint{origin.x + 1, origin.y + 1});
  WindowDrop(fWindow, 1, nullptr, 0, TPoint{origin.x + 5, origin.y + 6});
  const std::vector<std::string> want{"drop 12,34", "relayout", "relayout", "drop 5,6", "relayout"};
  EXPECT_EQ(fLog, want);
}
