#pragma once
// TEntryDocView: the view of every entry document. It draws the entry area
// and its divider, lets the divider be dragged to make the entry taller,
// places the quick-entry list under the active text field, and builds the
// entry's context menus.

#include <cstdint>

#include "documents/views/text_view.h"
#include "foundation/rect_record.h"

class TEntryDoc;
class TUserText;

// Tracking kind of a divider drag.
inline constexpr int16_t kEntryDividerTracking = 10;
inline constexpr int16_t kPanGestureId = 4;

class TEntryDocView : public TTextView {
 public:
  TEntryDocView(TQuorvaView* parent, TQuorvaModel* model, const Rect& bounds);
  std::string ClassName() const override { return "TEntryDocView"; }

  void Draw(bool& drawn) override;
  void Invalidate() override;
  void PlaceScrollBars() override;
  void ArrangeControls() override;
  bool FindItemAt(TTextViewHit& hit) override;
  bool MouseMoved(const QuorvaEvent& event, Point p) override;
  bool HitTestDivider(int16_t& kind, Point p) override;
  void MouseDown(PointF p, const QuorvaEvent& event, int16_t& trackingKind, bool& autoScrollOff) override;
  void MouseTrack(int16_t trackingKind, PointF& previous, PointF& current, bool& handled) override;
  void MouseUp(PointF p, int16_t trackingKind) override;
  bool Gesture(const QuorvaEvent& event, int32_t gestureId, int64_t a, int64_t b, int64_t c, int64_t d) override;
  bool BuildContextMenu(int16_t itemNumber, TMenu* menu, Point clickPoint, TMenuRefArray* subMenus,
                        TDictionary* options) override;
  void DoContextMenuCommand(int16_t menuNumber, int16_t item, Point clickPoint, int16_t itemNumber, TMenu* menu,
                            TMenuRefArray* subMenus, TDictionary* options) override;

  virtual void ArrangeItems() {}
  virtual int16_t GetContentRight() { return fBounds.right; }

  // The divider zone; the drag's repaint area and limits.
  void GetDividerZone(Rect& r);
  void StartDividerDrag(int16_t v);
  // One step of the drag to the vertical position v.
  void TrackDividerTo(int16_t v);

  // The entry document shown; nil until the model is an entry document.
  TEntryDoc* EntryDoc();
  TEntryDoc* fDocument = nullptr;
  Rect fRepaintArea;
  Rect fDragLimits;
  int16_t fDragV = 0;
};

// The quick entry's frame under a text field: 4 below it, 250 high, one
// pixel wider on each side, at most 350 wide (a right-to-left field keeps its
// right edge).
Rect QuickEntryFrame(const Rect& field, bool rightToLeft);
// Item 2's width: its preferred width, at most a fifth of the parent's width
// but never capped below 100.
int16_t FitLeftItemWidth(int32_t preferred, int32_t parentWidth);
// Item 2 at its preferred width (capped as above, left edge kept); any other
// item as wide as its measured title. Nothing without the item's control.
void FitItemWidth(int16_t item, TQuorvaView* view);
// The item's control as wide as its preferred width, redrawn.
void FitItemToContent(int16_t item, TQuorvaView* view);
// A popup at the left inside a text field (the text item's, else the text
// object's frame, else the entry rectangle): as wide as its title (at least
// 10, at most the field's width - 90), and the text starts 2 after it.
void FitEntryPopupItem(int16_t popupItem, int16_t textItem, TEntryDoc* document, TUserText* text);
// Fills the rectangle with interface colour 4 (active or not), keeping the
// render's state.
void FillThemeRect(TRender* render, bool active, const Rect& r);
