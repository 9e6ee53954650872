#pragma once
// The fast list: a long single-column list of text rows of one height with
// one selected row and a scroll bar item (1006) in its host view. Subclasses
// supply the rows; the owning document passes clicks, arrow keys and scroll
// bar changes on. TFastListControl shows one in a dialog.

#include <array>
#include <cstdint>
#include <string>

#include "controls/target_control.h"
#include "foundation/obj.h"

class TDocument;
class TRender;

constexpr int16_t kFastListScrollItem = 1006;

class TFastListControl;

class TFastList : public TObj {
 public:
  // Subclasses: the system message font at 12 points, left to right.
  virtual void GetListFont(std::string& name, int32_t& size, bool& rightToLeft);
  virtual void GetRowText(int32_t row, std::u16string& text) { text.clear(); }
  virtual bool SelectsOnClick() { return true; }
  // The list rectangle in the host view; subclasses compute it.
  virtual void CalcListRect() {}
  // Cuts the rectangle's height to whole rows.
  virtual void AlignRectToRows(Rect& r);
  // After a row's text was drawn (baseline, text width, the undecorated text).
  virtual void DrawRowExtras(int32_t baseline, int32_t width, const std::u16string& text) {}
  // The rows changed: first and last row numbers, then SetScrollRange.
  virtual void UpdateScrollRange() {}
  // The last change of a row's text before it is drawn.
  virtual void DecorateRowText(std::u16string& text) {}

  // Row height and baseline from the list font (its ascent, descent and leading).
  void CalcFontMetrics();
  // Item 1006 beside the list rectangle (in host-view coordinates).
  void PlaceScrollBar();
  // Invalidates the rows whose selection state changed since they were drawn.
  void UpdateSelection();
  // Redraws (now, through the render) or invalidates one visible row; offset 1
  // is the top row.
  void RedrawRow(int32_t offset, bool drawNow);
  void DrawRow(int32_t offset);
  // The visible rows (those meeting area, or all) and the frame.
  void Draw(const Rect* area);
  // The rectangle of the row at an offset (1 = top).
  Rect RowRect(int32_t offset) const;
  // Where a row's text of that width starts, and whether it is drawn reversed.
  int32_t TextStart(int32_t width, bool& reversed) const;
  // The frame around the list (and its scroll bar, unless the owner is kind 7).
  Rect FrameRect() const;

  // Stores the owner and host, measures, makes scroll bar 1006 and selects
  // (and centres) the initial row when above 0.
  void InitList(TDocument* owner, TQuorvaView* host, int32_t initialRow);
  void CalcVisibleRows();
  void SetScrollRange();
  void ScrollToValue(int32_t value) { ScrollTo(value * fScrollStep, false); }
  // Clamped to 0 .. last - first - 1, never below 0 (a one-row list stays at 0).
  void ScrollTo(int32_t top, bool force);
  // Up (code 30) or down by one row; true when the selection moved.
  bool ArrowKey(int16_t keyCode);
  // A click at a point of the host view (list rectangle top at 0): whether the
  // list took it, the row offset and whether it was a double click.
  bool Click(const QuorvaEvent& event, int32_t& rowOffset, bool& doubleClick);

  std::string ClassName() const override { return "TFastList"; }

  TDocument* fOwner = nullptr;
  TQuorvaView* fHost = nullptr;
  TFastListControl* fControl = nullptr;
  int32_t fScrollStep = 1;
  int32_t fTop = 0;
  int32_t fSelectedRow = 0;
  int32_t fFirstRow = 1;
  int32_t fLastRow = 0;
  int32_t fScrollMax = 0;
  int32_t fDrawnSelection = 0;
  int32_t fFontSize = 12;
  int32_t fRowHeight = 16;
  int32_t fBaselineOffset = 12;
  int32_t fVisibleRows = 0;
  Rect fListRect;
  std::string fFontName;
  TRender* fRender = nullptr;
  bool fRightToLeft = false;
  bool fSystemCodePage = false;

 private:
  void Invalidate();
  void InvalidateArea(const Rect& r);
};

// The fast list inside a dialog; never frees its list.
class TFastListControl : public TTargetControl {
 public:
  TFastListControl(TQuorvaView* parent, TFastList* list, const Rect& bounds, int32_t itemNumber);
  void GetCreateParams(std::u16string& title, uint32_t& exStyle, uint32_t& style,
                       std::string& className) override;
  bool AcceptsClicks() override { return false; }
  bool CanTakeFocus() override { return true; }
  bool IsList() override { return true; }
  int32_t GetValue() override { return fList != nullptr ? fList->fSelectedRow : 0; }
  void SetValue(int32_t row) override;
  // -1 adds a row; otherwise the last row number becomes n + 1.
  void SetMaximum(int32_t n) override;
  // Draws the list into the control's render.
  void Draw(bool& drawn) override;
  // A new frame redraws the whole list.
  void SetFrame(const Rect& r) override;
  // The focus ring outside the bounds is redrawn in the host view as the
  // focus arrives (reasons below 4) or leaves (below 5).
  bool SetKeyFocus(int16_t reason, bool focused) override;
  std::string ClassName() const override { return "TFastListControl"; }

  // The four strips, 2 units wide, along the edges of the bounds grown by 1
  // at the top and left and 2 at the bottom: where the focus ring is drawn.
  static std::array<Rect, 4> FocusBand(const Rect& bounds);

  // What the widget passes on. A press at a local point: the list's click;
  // a taken one (a new row, or any double click) reports a hit.
  void ListClick(const QuorvaEvent& event, Point local);
  // Up (30) or down (31): a selection that moved reports a hit.
  void ListArrow(int16_t keyCode);
  // "#" selects the last row, "$" the first; true when it was one of them.
  bool ListCharacter(char16_t ch);
  // Wheel steps (positive: up), three rows each.
  void ListWheel(int32_t steps);
  // After a paint the list draws with the control's own render again.
  void PaintEnded();

  TFastList* fList = nullptr;
};
