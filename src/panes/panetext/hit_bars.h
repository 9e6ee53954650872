#pragma once
// The geometry of the bars that join the words of one hit in a text pane and
// of the markers drawn at word boundaries: stack levels for overlapping
// bars, thickness and raise of a bar, the size of a marker box, and the
// words of a hit that runs in from earlier verses.

#include <array>
#include <cstdint>

inline constexpr int32_t kMaxBarLevels = 16;

// The levels of one unit's bars: a bar takes the level above the bars still
// running at its first word; when all sixteen are taken it shares the top.
class THitBarLevels {
 public:
  // The level (1-16) of a bar over the words first..last.
  int32_t Take(int32_t first, int32_t last);
  void Reset();
  int32_t Current() const { return fCurrent; }

 private:
  std::array<int32_t, kMaxBarLevels + 1> fLastWord{};  // slot 0 unused
  int32_t fCurrent = 0;
};

struct TBarGeometry {
  int32_t thickness = 1;
  // How far the bar's bottom lies above the line's baseline.
  int32_t raise = 0;
};
// markerHeight: the ascent of the pane's font.
TBarGeometry BarGeometry(double markerHeight, int32_t level, bool rightToLeft);

struct TMarkerBox {
  int32_t width = 0;
  int32_t stroke = 1;
};
TMarkerBox MarkerBox(double markerHeight, int32_t lineHeight, char marker);

// How many of the two units before a unit showing verse hold the verses
// just before it in turn (0 when the previous unit is not verse - 1); only
// hits begun in those run into the unit. previous and beforePrevious are the
// verses of those units, or any value not a verse when there is none.
int32_t ConsecutiveVersesBefore(int32_t verse, int32_t previous, int32_t beforePrevious);

// A hit that starts at word offset (1-based) among the words an earlier
// verse has left from that point on and spans length words: the words it
// covers in the next unit (0 when it ends before).
int32_t RunInWords(int32_t offset, int32_t length, int32_t remainingWords);
