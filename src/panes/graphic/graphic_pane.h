#pragma once
// TGraphicPane: the common base of the panes that draw instead of flowing
// text (syntax tree, diagram, info and alignment panes). It keeps the zoom
// step and factor, the pane's own unit and scroll offsets, the content
// rectangle inside the pane's frame, and answers the header buttons and the
// pane's action menu. TGraphicPaneView makes its pane current before the
// context menu opens.

#include <cstdint>
#include <string>

#include "foundation/rect_record.h"
#include "panes/core/proto_pane.h"
#include "panes/core/proto_pane_view.h"

class TMenu;
class TProtoModule;
class TRender;
struct QuorvaEvent;

// Zoom limits of the graphic panes; the info pane keeps to its own.
inline constexpr int16_t kGraphicZoomMin = 1;
inline constexpr int16_t kGraphicZoomMax = 16;
inline constexpr int16_t kInfoZoomMin = 2;
inline constexpr int16_t kInfoZoomMax = 7;
// String lists of the action menu.
inline constexpr int16_t kGraphicActionList = 9645;
inline constexpr int16_t kGraphicToolsList = 9210;

class TGraphicPane : public TProtoPane {
 public:
  TGraphicPane(TProtoPaneDoc* doc, int32_t kind);
  std::string ClassName() const override { return "TGraphicPane"; }

  // Runs InitPane, takes the view's render, keeps the frame for the position
  // as the content rectangle and makes the header items.
  void InitGraphicPane(TProtoVersion* module, bool load, bool secondGroup, double position, double widthShare,
                       double heightShare);

  // ---- overrides ----
  void FillItemMenu(int16_t item, TMenu* menu) override;
  void DoItemHit(int16_t item, const QuorvaEvent& event) override;
  int32_t GetCurrentIndex() override { return fCurrentIndex; }
  void StepSize(bool smaller) override;
  void GetPaneTitle(std::string& name, std::string& title, std::string& detail) override;
  void GetBackgroundColor(RGBColor& color) override;
  void GetPaneFrame(Rect& r) override;
  void PlacePane(double& sharePosition, bool lastInRow, bool split) override;
  bool ScrollToUnit(int32_t unit, bool map, bool rebuild, bool flag, bool notify) override;
  void AdjustScrollBar(bool flag) override;

  // The database module the pane draws from; nil here.
  virtual TProtoModule* GetDatabase() { return nullptr; }

  // ---- what the kinds fill in (the base does nothing) ----
  // The info pane lays its sections out for the content rectangle.
  virtual void LayOutInfoSections() {}
  // The info pane: the bottom of its last visible section plus the vertical
  // offset plus 20 (0 here).
  virtual int32_t InfoContentHeight() { return 0; }
  // The info pane: cancels a running job and starts one that refreshes the
  // sections from firstSection (0: all).
  virtual void StartInfoJob(int16_t firstSection) {}
  // The info pane's laid-out sections as the hit test asks them (sections
  // 1..11; 0 and false: none).
  virtual bool IsInfoSectionExpanded(int16_t section) { return false; }
  virtual void SetInfoSectionExpanded(int16_t section, bool expanded) {}
  virtual bool InfoSecondTitleAt(Point p) { return false; }
  // The section whose header box holds the point (in number order).
  virtual int16_t InfoHeaderAt(Point p) { return 0; }
  // A link row of an expanded, visible section under the point.
  virtual bool InfoLinkRowAt(Point p, int16_t& section, int32_t& row) { return false; }
  // The cross-reference rows of section 7 as laid out (0 rows while it is
  // closed or hidden), rows from 1 in top-to-bottom order; the module name
  // is empty for a row that names no module.
  virtual int32_t InfoCrossRefCount() { return 0; }
  virtual void GetInfoCrossRef(int32_t row, Rect& bounds, std::string& moduleName, std::string& reference) {
    bounds = Rect{};
    moduleName.clear();
    reference.clear();
  }
  virtual void MarkInfoCrossRef(int32_t row, bool selected) {}
  virtual bool IsInfoCrossRefMarked(int32_t row) { return false; }
  // The syntax-tree pane re-arranges its view's controls after a zoom step.
  virtual void ZoomStepChanged() {}
  // The height of the current unit's drawing, past which scrolling moves to
  // the next unit (the row height here; the diagram pane its scaled height).
  virtual int32_t CurrentUnitHeight();
  // Scrolling down at the last unit: a pane that stops at its end takes the
  // step back and answers true (nothing to redraw).
  virtual bool LimitScrollAtEnd(int32_t delta) { return false; }
  // The number of units the pane scrolls through (its text's units, 1
  // without a text).
  virtual int32_t GetUnitCount();
  // Whether the pane lies in the horizontal arrangement by its own setting.
  virtual bool IsOwnHorizontal() { return fHorizontal; }

  TRender* fRender = nullptr;
  int16_t fZoomStep = 9;
  int32_t fHorizOffset = 0;
  int32_t fLowExtent = 32767;
  int32_t fHighExtent = 0;
  float fZoomFactor = 1.0f;
  Rect fContentRect{};
  Rect fLaidOutRect{};
  int32_t fCurrentIndex = 0;
  int32_t fVertOffset = 0;
  // The pending scroll request the pane scrolling leaves when it moved the
  // current unit (positive after a move down); the next layout applies it.
  int32_t fScrollRequest = 0;
  // Further scroll state of the kinds.
  int32_t fSubWord2 = 0;
  int32_t fSubWord3 = 0;
  int32_t fSubWord4 = 0;
  bool fNeedsLayout = false;
  // The next ScrollToUnit keeps the vertical offset.
  bool fKeepOffset = false;
  bool fHorizontal = false;
  // The cross-reference selection: the row it started on (0 until the mouse
  // reaches one), the row under the mouse, and whether the press lay above
  // the first row or below the last.
  int32_t fCrossRefFirst = 0;
  int32_t fCrossRefLast = 0;
  bool fCrossRefBeganAbove = false;
  bool fCrossRefBeganBelow = false;

 protected:
  void FillActionMenu(TMenu* menu);
  void DoActionChoice(int16_t entry, const QuorvaEvent& event);
  void FillModulePopup(TMenu* menu);
  void DoModulePopupChoice();
};

class TGraphicPaneView : public TProtoPaneView {
 public:
  using TProtoPaneView::TProtoPaneView;
  std::string ClassName() const override { return "TGraphicPaneView"; }
  bool ShowContextMenu(const QuorvaEvent& event, int16_t itemNumber) override;
};
