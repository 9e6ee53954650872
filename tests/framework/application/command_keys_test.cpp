#include "framework/application/command_keys.h"

#include <gtest/gtest.h>

namespace {

TEST(CommandKeys, TableCases) {
  struct Case {
    int32_t c;
    bool shift, win, alt;
    int32_t want;
  };
  const Case cases[] = {
      {97, true, false, false, 101},   // Shift folds a to A
      {101, true, false, false, 0},    // E has no command
      {101, false, false, false, 0},
      {97, false, false, false, 1},
      {121, false, false, false, 25},
      {31, true, false, true, 538},    // arrow plus Shift and Alt
      {31, false, true, false, 238},   // arrow plus the Windows key
      {28, true, true, true, 739},
      {30, false, false, false, 37},
      {3, false, false, true, 603},
      {3, false, false, false, 203},
      {8, false, true, false, 208},
      {8, false, false, false, 49},
      {22, false, false, false, 0},
      {23, false, false, true, 623},
      {45, true, false, true, 354},    // Alt tested before Shift
      {45, true, false, false, 152},
      {45, false, false, false, 55},
      {59, true, false, true, 53},     // Shift tested before Alt
      {59, false, false, true, 352},
      {49, false, false, false, 27},
      {57, false, false, false, 35},
      {48, false, false, false, 36},
      {65, false, false, false, 101},
      {90, false, false, false, 126},
      {74, false, false, false, 0},
      {102, false, true, false, 206},
      {102, false, false, false, 6},
      {170, false, false, false, 328},
      {197, false, false, false, 324},
      {251, false, false, false, 311},
      {250, false, false, false, 0},
      {0, false, false, false, 0},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(::testing::Message() << k.c << " shift " << k.shift << " win " << k.win << " alt " << k.alt);
    EXPECT_EQ(CommandKeyCode(k.c, k.shift, k.win, k.alt), k.want);
  }
}

}  // namespace
