#include <gtest/gtest.h>

#include <string>

#include "foundation/text_sizes_colours.h"
#include "foundation/typed_arrays.h"
#include "panes/diagram/diagram_objects.h"
#include "panes/graphic/graphic_services.h"

namespace {

TEST(GraphicLanguageFonts, EachScriptHasItsFamilyAndStepOffset) {
  struct {
    int16_t language;
    int16_t step;
    bool larger;
    const char* font;
    int32_t ladder;
  } cases[] = {
      {3, 0, false, "Tamberin", 7},           // step 0 counts as 4
      {2, 0, false, "Corvessa", 4},
      {6, 5, false, "Qubrith", 8},
      {7, 5, true, "Fennari", 9},             // the larger set only moves the replacement font
      {8, 1, false, "Tobrenn", 4},
      {10, 6, true, "Orthane", 6},
      {1, 5, false, "ZuvevEV-400/UZE", 5},
      {1, 5, true, "ZuvevEV-400/UZE", 7},
      {3, 18, false, "Tamberin", 19},         // kept to the ladder's top
      {99, 19, true, "ZuvevEV-400/UZE", 19},
  };
  for (const auto& c : cases) {
    int32_t size = 0, expected = -1;
    std::string font;
    diagram::GetFontForLanguage(c.language, c.step, c.larger, size, font);
    GetFontSizeForStep(c.ladder, expected);
    EXPECT_EQ(font, c.font) << c.language << " step " << c.step;
    EXPECT_EQ(size, expected) << c.language << " step " << c.step;
  }
}

TEST(GraphicUnitTop, RowTopIsScaledRoundedAndOffset) {
  TLongIntArray tops;
  tops.Add(100);
  tops.Add(205);
  tops.Add(-35);
  struct {
    int32_t row;
    float zoom;
    int32_t offset;
    int32_t top;
  } cases[] = {
      {0, 2.0f, 7, 7},       // no row yet: just the offset
      {-1, 1.0f, 0, 0},
      {4, 1.0f, 3, 3},       // past the list
      {1, 1.0f, 5, 105},
      {2, 1.0f, 0, 205},
      {2, 0.5f, 0, 103},     // 102.5 rounds up
      {3, 0.5f, 0, -18},     // -17.5 rounds away from zero
      {2, 1.15f, -10, 226},  // 235.75
  };
  for (const auto& c : cases)
    EXPECT_EQ(GetUnitTopScaled(tops, c.row, c.zoom, c.offset), c.top) << c.row << " " << c.zoom;
}

}  // namespace
