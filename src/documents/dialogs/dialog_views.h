#pragma once
// The views of dialogs: the dialog document's own view and the view of an
// item list. Neither draws: the controls draw themselves.

#include <string>

#include "controls/target_custom_view.h"
#include "documents/views/text_view.h"

class TDialogDoc;
class TDitl;

class TDialogDocView : public TTextView {
 public:
  TDialogDocView(TQuorvaView* parent, TQuorvaModel* model, const Rect& bounds);
  std::string ClassName() const override { return "TDialogDocView"; }
  void Activate(bool active) override {}
  void Draw(bool& drawn) override { drawn = true; }
  // Only the focused field of the page (not a list) counts as an item under
  // the point.
  bool FindItemAt(TTextViewHit& hit) override;
  // Over the focused field's selection: the drag cursors, copy with Alt.
  bool AdjustDragCursor(Point p) override;
  // The dialog document; read it through here, the member stays empty when
  // the view was made during the document's construction.
  TDialogDoc* Dialog();

  TDialogDoc* fDialog = nullptr;
};

class TStandardDITLView : public TTargetCustomView {
 public:
  TStandardDITLView(TQuorvaView* parent, const Rect& bounds, TQuorvaModel* model);
  TStandardDITLView(TQuorvaWindow* window, const Rect& bounds, TQuorvaModel* model);
  std::string ClassName() const override { return "TStandardDITLView"; }
  void Draw(bool& drawn) override { drawn = true; }
  bool IsOffScreen() override { return true; }
  // The item list's localised page title.
  void GetViewTitle(std::u16string& text) override;
  // Clicks and context menus belong to the dialog's own view.
  void Click(const QuorvaEvent& event, bool& handled, Point p) override;
  void MouseDown(PointF p, const QuorvaEvent& event, int16_t& trackingKind, bool& autoScrollOff) override;
  void MouseTrack(int16_t trackingKind, PointF& previous, PointF& current, bool& handled) override;
  void MouseUp(PointF p, int16_t trackingKind) override;
  bool BuildContextMenu(int16_t itemNumber, TMenu* menu, Point clickPoint, TMenuRefArray* subMenus,
                        TDictionary* options) override;
  void DoContextMenuCommand(int16_t menuNumber, int16_t item, Point clickPoint, int16_t itemNumber, TMenu* menu,
                            TMenuRefArray* subMenus, TDictionary* options) override;
  // The item list; read it through here, as Dialog() above.
  TDitl* Ditl();

  TDitl* fDitl = nullptr;

 private:
  Point ToParent(Point p);
  PointF ToParentF(PointF p);
};

// The localised entry (list, index) of the string lists; empty for index 0.
void GetDitlTitle(int16_t list, int16_t index, std::u16string& text);

// Where the preferences frame puts its search field and results in a view
// of local bounds b: the field at the top right, the results under it, as
// high as their rows (at most 500).
void PlacePrefSearchItems(const Rect& b, int32_t resultRows, int32_t rowHeight, Rect& field, Rect& results);

// The preferences frame's view: places the search items and outlines the
// item the last search hit pointed to.
class TPrefDialogDocView : public TDialogDocView {
 public:
  using TDialogDocView::TDialogDocView;
  std::string ClassName() const override { return "TPrefDialogDocView"; }
  void ArrangeControls() override;
  void Draw(bool& drawn) override;
  bool MouseMoved(const QuorvaEvent& event, Point p) override;
};
