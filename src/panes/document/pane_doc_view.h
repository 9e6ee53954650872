#pragma once
// TProtoPaneDocView: the main view of a pane document, under which the pane
// views sit. It places the panes when the window or the entry area changes
// size, finds the dividers between panes and between the groups, and sends a
// wheel turn to the document's scroll bar after making the pane under the
// mouse current.

#include <cstdint>

#include "documents/entry/entry_view.h"

class TMenu;
class TProtoPaneDocView;
class TMenuRefArray;
class TPanePrint;
class TProtoPane;
class TProtoPaneDoc;
class TUserText;

// The highlight palette's current tool (0 none, 1, 2 or 3): it chooses the
// pointer over pane texts. The palette sets it.
extern int16_t gHilitePaletteTool;

// The header menu of a search tab's entry strip (menu, menu list, a single
// text pane, the first option mode is not 8); the search-tab part installs
// it. Nil: no menu.
using TSearchTabHeaderMenuHook = void (*)(TProtoPaneDoc* doc, TMenu* menu, TMenuRefArray* subMenus,
                                          bool singlePane, bool notMode8);
extern TSearchTabHeaderMenuHook gSearchTabHeaderMenuHook;

// Lets the view's widget take pane drags; the toolkit side installs it and
// the view calls it when it makes its controls. Nil: nothing.
using TPaneDropTargetHook = void (*)(TProtoPaneDocView* view);
extern TPaneDropTargetHook gPaneDropTargetHook;
// Drops the view's drop target before the view goes: the target outlives the
// view inside the window's widget otherwise.
extern TPaneDropTargetHook gPaneDropTargetRemoveHook;

// Makes the object that prints a document in columns (its current pane,
// entry text, explicit unit range and whether only the selection prints);
// ok false when the columns do not fit. A view class may name its own.
using TPanePrintClass = TPanePrint* (*)(TProtoPaneDoc* doc, TProtoPane* currentPane, TUserText* entryText,
                                        int32_t rangeStart, int32_t rangeEnd, bool selectionOnly, bool& ok);
TPanePrint* MakePanePrint(TProtoPaneDoc* doc, TProtoPane* currentPane, TUserText* entryText, int32_t rangeStart,
                          int32_t rangeEnd, bool selectionOnly, bool& ok);

// What a press on a pane divider is: 1 a divider between panes side by side,
// 0 the group divider or a divider between stacked panes.
inline constexpr int16_t kSideBySideDivider = 1;
inline constexpr int16_t kGroupOrStackedDivider = 0;

class TProtoPaneDocView : public TEntryDocView {
 public:
  TProtoPaneDocView(TQuorvaView* parent, const Rect& bounds, TQuorvaModel* model);
  std::string ClassName() const override { return "TProtoPaneDocView"; }

  ~TProtoPaneDocView() override;

  void SetupControls() override;
  void Show(bool visible) override;
  void Activate(bool active) override;
  void AdjustCursor(const QuorvaEvent& event, Point p) override;
  void UpdateInstantDetails(TDictionary* params, TObj* details, intptr_t arg, TDictionary* results) override;
  bool BuildContextMenu(int16_t itemNumber, TMenu* menu, Point clickPoint, TMenuRefArray* subMenus,
                        TDictionary* options) override;
  void DoContextMenuCommand(int16_t menuNumber, int16_t item, Point clickPoint, int16_t itemNumber, TMenu* menu,
                            TMenuRefArray* subMenus, TDictionary* options) override;
  void TripleClick(const QuorvaEvent& event, int16_t itemNumber, Point p) override;
  void PrintPage(int16_t page, bool measuring, bool firstPage, bool& done) override;
  void PrintHook() override {}
  void FinishPrinting() override;

  // The class that prints the window.
  virtual TPanePrintClass GetPrintClass() { return &MakePanePrint; }
  // Makes the print object for a view made for printing; the document's
  // explicit unit range serves this one print.
  void SetupPrinting(bool selectionOnly, bool& ok);

  void Draw(bool& drawn) override;
  bool HitTestDivider(int16_t& kind, Point p) override;
  bool MouseWheel(const QuorvaEvent& event, int32_t horizontal, int32_t vertical) override;
  void ArrangeItems() override;

  // Places the panes of the groups asked for.
  void ArrangePanes(bool firstGroup, bool secondGroup);
  // The pane dividers under a point of the document's view; false while a
  // pane is zoomed.
  bool HitTestPaneDividers(int16_t& kind, Point p);
  // The pane under a point of the document's view (nil outside the panes).
  int32_t PaneIndexAt(Point p);

  // The document shown. The view is made while the document is still being
  // built, so the typed reference is taken on first use.
  TProtoPaneDoc* PaneDoc();

  TProtoPaneDoc* fPaneDoc = nullptr;
  TPanePrint* fPrint = nullptr;  // owned while the view prints
};
