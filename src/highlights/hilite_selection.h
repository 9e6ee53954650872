#pragma once
// The checks a pane runs on its selection before it highlights: too many
// units, an end inside inserted display material (verse numbers and the
// like), an empty range; symbols snap to one word; display positions become
// positions in the stored text.

#include <cstdint>

// What the checks read of a pane's text; the pane implements it.
class THiliteSelectionText {
 public:
  virtual ~THiliteSelectionText() = default;
  // First and last unit, start in the first and stop in the last (display positions).
  virtual void GetHiliteSelection(int32_t& firstUnit, int32_t& start, int32_t& lastUnit, int32_t& stop) const = 0;
  // True when a display position of the verse lies in inserted material.
  virtual bool IsInInsertedRun(int32_t verse, int32_t displayPos) const = 0;
  // The display position less the inserted runs before it.
  virtual int32_t ToStoredPosition(int32_t verse, int32_t displayPos) const = 0;
  // The word at a position, relative to the verse's first character.
  virtual void GetWordBounds(int32_t verse, int32_t pos, int32_t& wordStart, int32_t& wordStop) const = 0;
};

// At most this many units after the first.
inline constexpr int32_t kMaxHiliteUnits = 1000;

// mode: the absolute number of the style applied, a negative symbol number,
// or 0 to erase. ok false: refused with an alert, nothing to do.
void CheckTextHiliteSelection(int16_t mode, const THiliteSelectionText& text, int32_t& firstUnit, int32_t& lastUnit,
                              int32_t& start, int32_t& stop, bool& wholeUnit, bool& ok);
// The tool twin: a selection record only, no conversion.
void CheckToolHiliteSelection(int16_t mode, int32_t firstUnit, int32_t start, int32_t lastUnit, int32_t stop,
                              bool& ok);
