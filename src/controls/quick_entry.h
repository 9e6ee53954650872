#pragma once
// The quick-entry box: a self-drawn list of short entries (two texts, or a
// section heading) with its own scroll bar, hover and keyboard selection.
// Its owner fills the entries and resets the list; a click on an entry
// reports the box's item.

#include <memory>
#include <string>

#include "controls/target_control.h"

class TQuickEntryArray;
class TRender;

// Row height, heading size, text size and hover correction of a
// "quickentrysize" step (1..7; others as 4).
struct TQuickEntryMetrics {
  int16_t rowHeight;
  int16_t headingSize;
  int16_t textSize;
  int16_t hoverCorrection;
};
TQuickEntryMetrics QuickEntryRowHeight(int32_t sizeSetting);

class TQuickEntryControl : public TTargetControl {
 public:
  TQuickEntryControl(TQuorvaView* parent, int16_t scrollBarItem, int32_t itemNumber);
  ~TQuickEntryControl() override;
  std::string ClassName() const override { return "TQuickEntryControl"; }

  using TTargetControl::Show;
  void GetCreateParams(std::u16string& title, uint32_t& exStyle, uint32_t& style,
                       std::string& className) override;
  void SetFrame(const Rect& r) override;
  void PlaceScrollBars() override;
  void Show(bool visible) override;
  void DoKeyDown(int32_t key, int32_t modifiers, bool flag) override;
  bool MouseMoved(const QuorvaEvent& event, Point p) override;
  void DoClick(const QuorvaEvent& event) override;
  bool DoMouseWheel(const QuorvaEvent& event, int32_t horizontal, int32_t vertical) override;
  void GetText(std::string& text) override;
  int32_t GetValue() override;
  int32_t GetMaximum() override;
  void Draw(bool& drawn) override;

  // After the owner filled the entries: the scroll range follows their
  // height, the selection goes and count down-steps pick an entry.
  void ResetList(int32_t count);
  // Invalidates a row's band.
  void RedrawRow(int32_t row);
  // Inside the box, less the scroll bar while it shows.
  bool HitTest(Point p);

  TQuickEntryArray* Entries() const { return fEntries.get(); }
  TControl* ScrollBar() const;
  int32_t Offset() const { return fOffset; }
  int32_t SelectedRow() const { return fSelected; }
  int32_t ScrollMaximum() const { return fScrollMaximum; }
  bool KeySelected() const { return fKeySelected; }
  // The user moved the selection with the arrow keys since the last reset;
  // Return takes a suggestion only then.
  bool ChosenByKeys() const { return fChosenByKeys; }
  TQuickEntryMetrics Metrics() const;

 private:
  bool HasFirstText(int32_t row) const;
  // A text row (its text and the grey label after it), a group's heading
  // (no text, its group number third) or a separator (no text, group 0).
  void DrawRow(TRender& render, int32_t row, int32_t baseline, const Rect& local);
  void Select(int32_t row);
  int16_t fScrollItem = 0;
  std::unique_ptr<TQuickEntryArray> fEntries;
  int32_t fOffset = 0;
  int32_t fSelected = 0;
  int32_t fScrollMaximum = 0;
  Point fLastPoint{-32768, -32768};
  bool fKeySelected = false;
  bool fChosenByKeys = false;
  bool fResetting = false;
};
