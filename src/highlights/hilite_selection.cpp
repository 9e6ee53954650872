#include "highlights/hilite_selection.h"

#include "framework/services/alert_routing.h"

namespace {

constexpr int16_t kSelectionAlertList = 7003;
constexpr int16_t kTooManyVerses = 49;
constexpr int16_t kTooManyParagraphs = 48;
constexpr int16_t kHalfInInserted = 50;
constexpr int16_t kEmptyRange = 51;
// A symbol over a range this long sits on one word.
constexpr int32_t kSymbolSnapLength = 9;

void Refuse(int16_t index, const char16_t* insert, bool& ok) {
  ShowAlertW(kSelectionAlertList, index, insert);
  ok = false;
}

}  // namespace

void CheckTextHiliteSelection(int16_t mode, const THiliteSelectionText& text, int32_t& firstUnit, int32_t& lastUnit,
                              int32_t& start, int32_t& stop, bool& wholeUnit, bool& ok) {
  ok = true;
  text.GetHiliteSelection(firstUnit, start, lastUnit, stop);
  if (lastUnit - firstUnit >= kMaxHiliteUnits) return Refuse(kTooManyVerses, u"1000", ok);
  wholeUnit = firstUnit != lastUnit;
  if (wholeUnit) return;
  const bool startInserted = text.IsInInsertedRun(firstUnit, start + 1);
  const bool stopInserted = text.IsInInsertedRun(firstUnit, stop);
  if (startInserted != stopInserted) return Refuse(kHalfInInserted, u"", ok);
  if (startInserted) {
    wholeUnit = true;
    return;
  }
  if (mode != 0 && start >= stop) return Refuse(kEmptyRange, u"", ok);
  if (mode < 0 && stop - start >= kSymbolSnapLength) {
    int32_t wordStart = 0, wordStop = 0;
    text.GetWordBounds(firstUnit, start, wordStart, wordStop);
    if (wordStop < stop) {
      start = wordStart;
      stop = wordStop;
    }
  }
  start = text.ToStoredPosition(firstUnit, start);
  stop = text.ToStoredPosition(firstUnit, stop);
}

void CheckToolHiliteSelection(int16_t mode, int32_t firstUnit, int32_t start, int32_t lastUnit, int32_t stop,
                              bool& ok) {
  ok = true;
  if (lastUnit - firstUnit >= kMaxHiliteUnits) return Refuse(kTooManyParagraphs, u"1000", ok);
  if (mode > 0 && firstUnit == lastUnit && start >= stop) Refuse(kEmptyRange, u"", ok);
}
