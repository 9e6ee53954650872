#include <gtest/gtest.h>

#include "panes/document/highlight_buttons.h"

namespace {

struct Case {
  const char* what;
  Rect selection;
  Rect lead;
  bool hasHilite;
  bool recent[3];
  Point main;
  int16_t removeH;   // -1: not shown
  int16_t recentH[3];  // -1: not shown
};

}  // namespace

TEST(HighlightButtons, RowAboveTheSelection) {
  const Case cases[] = {
      {"first recent style only", {100, 50, 120, 250}, {100, 50, 120, 250}, false, {true, false, false},
       {80, 150}, -1, {130, -1, -1}},
      {"a highlight and three styles widen the row", {100, 50, 120, 250}, {100, 50, 120, 250}, true,
       {true, true, true}, {80, 180}, 160, {100, 120, 140}},
      {"a narrow first rectangle leads", {100, 50, 140, 400}, {100, 300, 118, 330}, false, {false, false, false},
       {80, 315}, -1, {-1, -1, -1}},
      {"the row stays over the first rectangle", {100, 0, 200, 800}, {100, 600, 120, 700}, false,
       {true, false, false}, {80, 620}, -1, {600, -1, -1}},
  };
  for (const Case& c : cases) {
    THighlightButtonPlaces places;
    PlaceHighlightButtons(c.selection, c.lead, c.hasHilite, c.recent, places);
    EXPECT_EQ(places.main.v, c.main.v) << c.what;
    EXPECT_EQ(places.main.h, c.main.h) << c.what;
    EXPECT_EQ(places.removeShown, c.removeH >= 0) << c.what;
    if (places.removeShown) EXPECT_EQ(places.remove.h, c.removeH) << c.what;
    for (int n = 0; n < 3; ++n) {
      EXPECT_EQ(places.recentShown[n], c.recentH[n] >= 0) << c.what << " " << n;
      if (places.recentShown[n]) {
        EXPECT_EQ(places.recent[n].h, c.recentH[n]) << c.what << " " << n;
        EXPECT_EQ(places.recent[n].v, c.main.v) << c.what << " " << n;
      }
    }
  }
}
