#include "platform/windows/click_count.h"

#include <gtest/gtest.h>

namespace {

TClickSettings TestSettings() {
  TClickSettings s;
  s.fDoubleClickTime = 500;
  s.fDoubleClickWidth = 4;
  s.fDoubleClickHeight = 3;
  return s;
}

class ClickCountTest : public ::testing::Test {
 protected:
  void SetUp() override { SetClickSettingsSource(&TestSettings); }
  void TearDown() override {
    SetClickSettingsSource(nullptr);
    ClearCurrentMessageTime();
  }
};

TEST_F(ClickCountTest, PackedPoints) {
  const uint32_t packed = PackPoint(-3, 700);
  EXPECT_EQ(packed, 0x02BCFFFDu);
  EXPECT_EQ(UnpackPoint(packed).x, -3);
  EXPECT_EQ(UnpackPoint(packed).y, 700);
}

TEST_F(ClickCountTest, SeriesOfClicks) {
  struct Step { int32_t h, v; uint32_t time; int16_t count; };
  struct Case { const char* name; std::vector<Step> steps; };
  const Case cases[] = {
      {"single double triple", {{10, 10, 1000, 1}, {10, 10, 1200, 2}, {11, 9, 1400, 3}}},
      {"time measured from the last click", {{10, 10, 1000, 1}, {10, 10, 1500, 2}, {10, 10, 2000, 3}}},
      {"too late", {{10, 10, 1000, 1}, {10, 10, 1501, 1}, {10, 10, 1600, 2}}},
      {"too late anywhere", {{10, 10, 1000, 1}, {400, 300, 5000, 1}}},
      {"within twice the width", {{10, 10, 1000, 1}, {17, 10, 1100, 2}, {3, 10, 1200, 3}}},
      {"farther than twice the width", {{10, 10, 1000, 1}, {18, 10, 1100, 1}, {18, 10, 1200, 2}}},
      {"left of the rectangle", {{10, 10, 1000, 1}, {1, 10, 1100, 1}}},
      {"within twice the height", {{10, 10, 1000, 1}, {10, 15, 1100, 2}, {10, 4, 1200, 3}}},
      {"farther than twice the height", {{10, 10, 1000, 1}, {10, 16, 1100, 1}}},
      {"earlier message time is in time", {{10, 10, 1000, 1}, {10, 10, 900, 2}}},
      {"new series measured from its own start", {{10, 10, 1000, 1}, {40, 40, 1100, 1}, {40, 41, 1300, 2}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TClickManager manager(nullptr);
    for (const Step& s : c.steps) {
      manager.ClickAt(0, PackPoint(s.h, s.v), s.time);
      EXPECT_EQ(manager.GetClickCount(), s.count) << s.h << "," << s.v << " @" << s.time;
    }
  }
}

TEST_F(ClickCountTest, SeriesRemembersWhereAndHowItBegan) {
  TClickManager manager(nullptr);
  EXPECT_EQ(manager.fDoubleClickTime, 500);
  EXPECT_EQ(manager.fDoubleClickHeight, 3);
  EXPECT_EQ(manager.GetClickCount(), 0);
  SetCurrentMessageTime(100);
  manager.Click(4, PackPoint(20, 30));
  EXPECT_EQ(manager.GetClickCount(), 1);
  EXPECT_EQ(manager.fLastKeyFlags, 4u);
  EXPECT_EQ(manager.fLastPoint, PackPoint(20, 30));
  EXPECT_EQ(manager.GetClickRect().Left, 12);
  EXPECT_EQ(manager.GetClickRect().Right, 28);
  EXPECT_EQ(manager.GetClickRect().Top, 24);
  EXPECT_EQ(manager.GetClickRect().Bottom, 36);
  SetCurrentMessageTime(300);
  manager.Click(8, PackPoint(21, 31));
  EXPECT_EQ(manager.GetClickCount(), 2);
  // The flags and point of the series' first click stay.
  EXPECT_EQ(manager.fLastKeyFlags, 4u);
  EXPECT_EQ(manager.fLastPoint, PackPoint(20, 30));
  EXPECT_EQ(manager.fLastTime, 300u);
}

}  // namespace
