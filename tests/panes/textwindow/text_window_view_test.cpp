// Reference and verse-list windows hide the buttons that would run into
// their neighbours after each arrangement.
#include <gtest/gtest.h>

#include <map>

#include "documents/entry/entry_doc.h"
#include "panes/textwindow/text_window_view.h"

namespace {

using Showing = std::vector<std::pair<int16_t, bool>>;

Showing ShowingFor(int16_t kind, const std::map<int16_t, Rect>& items) {
  return PaneDocOverlapShowing(kind, [&](int16_t item) {
    auto it = items.find(item);
    return it == items.end() ? Rect{} : it->second;
  });
}

Rect SpanRect(int16_t left, int16_t right) { return Rect{0, left, 20, right}; }

TEST(PaneDocOverlapShowingTest, ButtonsHideWhereTheyRunIntoTheirNeighbours) {
  const struct {
    const char* name;
    int16_t kind;
    std::map<int16_t, Rect> items;
    Showing want;
  } cases[] = {
      {"reference, room enough", kEntryReference,
       {{341, SpanRect(300, 340)}, {304, SpanRect(200, 280)}, {90, SpanRect(100, 180)}},
       {{2, true}, {341, true}, {90, true}, {91, true}}},
      {"reference, 341 over the verse label", kEntryReference,
       {{341, SpanRect(250, 290)}, {304, SpanRect(200, 260)}, {90, SpanRect(100, 180)}},
       {{2, false}, {341, false}, {90, true}, {91, true}}},
      {"reference, touching edges still fit", kEntryReference,
       {{341, SpanRect(260, 290)}, {304, SpanRect(200, 260)}, {90, SpanRect(100, 260)}},
       {{2, true}, {341, true}, {90, true}, {91, true}}},
      {"reference without a verse label", kEntryReference,
       {{341, SpanRect(150, 190)}, {90, SpanRect(100, 180)}},
       {{90, false}, {91, false}}},
      {"verse list, narrow", kEntryVerseList,
       {{342, SpanRect(150, 190)}, {91, SpanRect(120, 170)}, {80, SpanRect(160, 200)}, {260, SpanRect(140, 160)}},
       {{90, false}, {91, false}, {342, false}, {2, false}, {260, false}}},
      {"verse list, wide", kEntryVerseList,
       {{342, SpanRect(400, 440)}, {91, SpanRect(120, 170)}, {80, SpanRect(300, 380)}, {260, SpanRect(390, 398)}},
       {{90, true}, {91, true}, {342, true}, {2, true}, {260, true}}},
      {"other kinds arrange nothing", kEntrySearchTab,
       {{341, SpanRect(150, 190)}, {304, SpanRect(200, 260)}},
       {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(ShowingFor(c.kind, c.items), c.want);
  }
}

}  // namespace
