#include "panes/document/pane_doc_view.h"

#include "controls/control_factory.h"
#include "documents/entry/entry_menus.h"
#include "framework/documents/control.h"
#include "framework/documents/window.h"
#include "framework/modules/proto_module.h"
#include "framework/documents/item_operations.h"
#include "panes/core/pane_procedures.h"
#include "panes/core/proto_pane.h"
#include "panes/core/proto_pane_doc.h"
#include "panes/core/proto_pane_view.h"
#include "panes/document/pane_layout.h"
#include "panes/document/proto_tag_parse_manager.h"
#include "panes/printing/pane_print.h"
#include "platform/menus/menu_items.h"
#include "platform/menus/menus.h"
#include "platform/windows/cursors.h"
#include "text/user/text_group.h"
#include "modules/text/proto_version.h"
#include "platform/drawing/render.h"
#include "platform/windows/view_model_cast.h"

int16_t gHilitePaletteTool = 0;
TSearchTabHeaderMenuHook gSearchTabHeaderMenuHook = nullptr;
TPaneDropTargetHook gPaneDropTargetHook = nullptr;
TPaneDropTargetHook gPaneDropTargetRemoveHook = nullptr;

namespace {

constexpr int32_t kDocScrollBarItem = 1002;
constexpr int32_t kQuickEntryItem = 263;
constexpr int16_t kPaneDocTimer = 15;
// Pointers of the highlight palette's tools over a pane's text.
constexpr int16_t kHiliteToolCursor1 = 212;
constexpr int16_t kHiliteToolCursor2 = 210;
constexpr int16_t kHiliteToolCursor3 = 211;

bool InStrip(int32_t value, int32_t edge) { return value >= edge - 4 && value < edge + 4; }

bool InFrame(Point p, const Rect& r) { return p.v >= r.top && p.v < r.bottom && p.h >= r.left && p.h < r.right; }

}  // namespace

TProtoPaneDocView::TProtoPaneDocView(TQuorvaView* parent, const Rect& bounds, TQuorvaModel* model)
    : TEntryDocView(parent, model, bounds), fPaneDoc(dynamic_cast<TProtoPaneDoc*>(model)) {}

TProtoPaneDoc* TProtoPaneDocView::PaneDoc() {
  return ViewModelAs(this, fPaneDoc);
}

TProtoPaneDocView::~TProtoPaneDocView() {
  if (gPaneDropTargetRemoveHook != nullptr) gPaneDropTargetRemoveHook(this);
  FinishPrinting();
}

void TProtoPaneDocView::SetupControls() {
  // Set up once: a window kind that sets its view up again keeps one bar.
  if (FindItemControl(this, kDocScrollBarItem) != nullptr) return;
  CreateItemControl(this, kDocScrollBarItem);
  PlaceScrollBars();
  ShowItem(this, kDocScrollBarItem, true);
  if (gPaneDropTargetHook != nullptr) gPaneDropTargetHook(this);
}

void TProtoPaneDocView::Show(bool visible) {
  if (PaneDoc() != nullptr)
    for (int32_t n = 1; n <= PaneDoc()->GetPaneCount(); ++n)
      if (TQuorvaView* view = PaneDoc()->GetPane(n)->GetView()) view->Show(visible);
  TEntryDocView::Show(visible);
}

void TProtoPaneDocView::Activate(bool active) {
  Invalidate();
  TProtoPaneDoc* doc = PaneDoc();
  if (doc == nullptr) return;
  int16_t kind = doc->GetDocKind();
  int32_t extra = kind == kEntrySearchTab ? 9 : kind == kEntryTool ? 12 : kind == kEntrySearchAll ? 648 : 0;
  for (int32_t item : {6, 260, extra})
    if (item > 0) InvalidateItem(this, item);
  if (TProtoPane* pane = doc->GetCurrentPane()) {
    TQuorvaView* paneView = pane->GetView();
    if (paneView != nullptr) paneView->Invalidate();
    // The focused item is the pane's (its text) or the document's own.
    if (paneView != nullptr && doc->fFocusItem != 0 && HasItem(paneView, doc->fFocusItem))
      RefreshFocusKey(doc, paneView, active, false);
    else
      RefreshFocusKey(doc, this, active, false);
  }
  if (active) {
    doc->StartTimer(kPaneDocTimer);
  } else {
    doc->StopTimer(kPaneDocTimer);
    ShowItem(this, kQuickEntryItem, false);
    doc->DisablePaneButtons();
  }
}

void TProtoPaneDocView::AdjustCursor(const QuorvaEvent& event, Point p) {
  TProtoPaneDoc* doc = PaneDoc();
  TProtoPane* pane = doc != nullptr ? doc->GetCurrentPane() : nullptr;
  auto* module = pane != nullptr ? dynamic_cast<TProtoModule*>(pane->fModule) : nullptr;
  if (module != nullptr && !module->IsUserModule() && gHilitePaletteTool != 0) {
    const Rect& f = pane->fFrame;
    // Below the pane's header; stacked panes keep their header at the left.
    Rect body{static_cast<int16_t>(f.top + 27), static_cast<int16_t>(f.left + (doc->fStackedPanes ? 135 : 0)), f.bottom,
              f.right};
    if (InFrame(p, body)) {
      if (gHilitePaletteTool == 2) return SetCursorByID(kHiliteToolCursor2);
      TTextViewHit hit;
      hit.point = p;
      if (FindItemAt(hit)) return SetCursorByID(gHilitePaletteTool == 1 ? kHiliteToolCursor1 : kHiliteToolCursor3);
    }
  }
  TEntryDocView::AdjustCursor(event, p);
}

void TProtoPaneDocView::UpdateInstantDetails(TDictionary* params, TObj* details, intptr_t arg, TDictionary* results) {
  if (gProtoTagParseManager != nullptr)
    gProtoTagParseManager->UpdateInstantDetails(PaneDoc(), params, arg, details, results);
}

bool TProtoPaneDocView::BuildContextMenu(int16_t itemNumber, TMenu* menu, Point clickPoint, TMenuRefArray* subMenus,
                                         TDictionary* options) {
  if (itemNumber == kEntryFieldItem || PaneDoc() == nullptr)
    return TEntryDocView::BuildContextMenu(itemNumber, menu, clickPoint, subMenus, options);
  TProtoPaneDoc* doc = PaneDoc();
  // Only the entry strip above the panes has a menu of the document's own.
  bool inStrip = clickPoint.v >= fBounds.top && clickPoint.v < doc->GetContentTop();
  if (inStrip && doc->GetDocKind() == kEntrySearchTab) {
    bool tooFew = false;
    UpdateCompareItems(doc, tooFew);
    int16_t mode = 0, second = 0;
    doc->GetOptionModes(mode, second);
    if (gSearchTabHeaderMenuHook != nullptr) gSearchTabHeaderMenuHook(doc, menu, subMenus, tooFew, mode != 8);
  }
  return inStrip;
}

void TProtoPaneDocView::DoContextMenuCommand(int16_t menuNumber, int16_t item, Point clickPoint, int16_t itemNumber,
                                             TMenu* menu, TMenuRefArray* subMenus, TDictionary* options) {
  if (menuNumber < 1) return;
  if (itemNumber == kEntryFieldItem || PaneDoc() == nullptr)
    return TEntryDocView::DoContextMenuCommand(menuNumber, item, clickPoint, itemNumber, menu, subMenus, options);
  std::u16string title;
  if (TMenu* chosen = GetMenuByNumber(menuNumber)) GetMenuItemRawText(chosen, item, title);
  int16_t kind = PaneDoc()->GetDocKind();
  if ((kind == kEntrySearchTab || kind == kEntryTool || kind == kEntryUserModule) && gPendingCommandHook != nullptr) {
    TPendingCommand command;
    command.menu = menuNumber;
    command.item = item;
    command.text = title;
    command.set = true;
    gPendingCommandHook(command);
  }
  if (gEntryDocHooks.notifyTutorial != nullptr) gEntryDocHooks.notifyTutorial("rightClick");
}

void TProtoPaneDocView::TripleClick(const QuorvaEvent& event, int16_t itemNumber, Point p) {
  TProtoPaneDoc* doc = PaneDoc();
  TProtoPane* pane = doc != nullptr ? doc->GetCurrentPane() : nullptr;
  bool paneText = pane != nullptr && pane->GetPaneText() != nullptr &&
                  static_cast<TUserText*>(pane->GetPaneText()) == doc->fMainText;
  if (!paneText || IsHorizNotesPane(pane) || IsGraphicPane(pane) || pane->GetView() == nullptr)
    return TEntryDocView::TripleClick(event, itemNumber, p);
  // The word is looked up as a triple click in the pane's text does.
  if (auto* view = dynamic_cast<TProtoPaneView*>(pane->GetView())) view->LookUpClickedWord(event, true);
}

TPanePrint* MakePanePrint(TProtoPaneDoc* doc, TProtoPane* currentPane, TUserText* entryText, int32_t rangeStart,
                          int32_t rangeEnd, bool selectionOnly, bool& ok) {
  return new TPanePrint(doc, currentPane, entryText, nullptr, rangeStart, rangeEnd, selectionOnly, ok);
}

void TProtoPaneDocView::SetupPrinting(bool selectionOnly, bool& ok) {
  ok = false;
  TProtoPaneDoc* doc = PaneDoc();
  TPanePrintClass printClass = GetPrintClass();
  if (doc == nullptr || printClass == nullptr) return;
  FinishPrinting();
  fPrint = printClass(doc, doc->GetCurrentPane(), doc->TEntryDoc::GetUserTextForItem(kEntryFieldItem),
                      doc->fRangeStart, doc->fRangeEnd, selectionOnly, ok);
  if (ok && fPrint != nullptr) {
    fPrint->PrepareColumnTexts(GetRender());
  } else {
    delete fPrint;
    fPrint = nullptr;
    ok = false;
  }
  // An explicit range serves one print only.
  doc->fRangeStart = doc->fRangeEnd = 0;
}

void TProtoPaneDocView::PrintPage(int16_t page, bool measuring, bool firstPage, bool& done) {
  if (fPrint == nullptr) return TEntryDocView::PrintPage(page, measuring, firstPage, done);
  fPrint->fRender = GetRender();
  int32_t vertical = 0;
  fPrint->PrintPage(page, measuring, firstPage, vertical, done);
}

void TProtoPaneDocView::FinishPrinting() {
  if (fPrint == nullptr) return;
  fPrint->FreeColumnTexts();
  delete fPrint;
  fPrint = nullptr;
}

void TProtoPaneDocView::Draw(bool& drawn) {
  TEntryDocView::Draw(drawn);
  drawn = true;
}

void TProtoPaneDocView::ArrangeItems() { ArrangePanes(true, true); }

void TProtoPaneDocView::ArrangePanes(bool firstGroup, bool secondGroup) {
  TProtoPaneDoc* doc = PaneDoc();
  if (doc == nullptr) return;
  int32_t count = doc->GetPaneCount();
  auto place = [&](int32_t first, int32_t last, bool split) {
    double position = 0;
    for (int32_t n = first; n <= last; ++n) {
      TProtoPane* pane = doc->GetPane(n);
      if (pane == nullptr) continue;
      pane->PlacePane(position, n == last, split);
      if (TQuorvaView* view = pane->GetView()) view->ArrangeControls();
    }
  };
  if (doc->fStackedPanes) {
    place(1, count, false);
    return;
  }
  doc->UpdateSecondGroupTop();
  bool split = doc->fSplitIndex > 0;
  if (firstGroup) place(1, split ? doc->fSplitIndex - 1 : count, split);
  if (secondGroup && split) place(doc->fSplitIndex, count, false);
}

bool TProtoPaneDocView::HitTestDivider(int16_t& kind, Point p) {
  if (TEntryDocView::HitTestDivider(kind, p)) return true;
  return HitTestPaneDividers(kind, p);
}

bool TProtoPaneDocView::HitTestPaneDividers(int16_t& kind, Point p) {
  TProtoPaneDoc* doc = PaneDoc();
  if (doc == nullptr || doc->GetZoomedPane() != nullptr) return false;
  int32_t count = doc->GetPaneCount();
  if (doc->fStackedPanes) {
    for (int32_t n = 1; n < count; ++n) {
      const Rect& f = doc->GetPane(n)->fFrame;
      if (InStrip(p.v, f.bottom) && p.h >= f.left && p.h < f.right) {
        kind = kGroupOrStackedDivider;
        return true;
      }
    }
    return false;
  }
  int32_t firstEnd = doc->fSplitIndex > 0 ? doc->fSplitIndex - 1 : count;
  auto hitLeftEdges = [&](int32_t first, int32_t last) {
    for (int32_t n = first + 1; n <= last; ++n) {
      const Rect& f = doc->GetPane(n)->fFrame;
      if (InStrip(p.h, f.left) && p.v >= f.top && p.v < f.bottom) return true;
    }
    return false;
  };
  if (hitLeftEdges(1, firstEnd) || (doc->fSplitIndex > 0 && hitLeftEdges(doc->fSplitIndex, count))) {
    kind = kSideBySideDivider;
    return true;
  }
  if (doc->fSplitIndex > 0 && p.v >= doc->fSecondGroupTop - 2 && p.v < doc->fSecondGroupTop + 6 &&
      p.h >= fBounds.left && p.h < fBounds.right - 15) {
    kind = kGroupOrStackedDivider;
    return true;
  }
  return false;
}

int32_t TProtoPaneDocView::PaneIndexAt(Point p) {
  if (PaneDoc() == nullptr) return 0;
  for (int32_t n = 1; n <= PaneDoc()->GetPaneCount(); ++n) {
    TProtoPane* pane = PaneDoc()->GetPane(n);
    if (IsPaneShown(pane) && InFrame(p, pane->fFrame)) return n;
  }
  return 0;
}

bool TProtoPaneDocView::MouseWheel(const QuorvaEvent& event, int32_t horizontal, int32_t vertical) {
  TProtoPaneDoc* doc = PaneDoc();
  if (doc == nullptr) return TEntryDocView::MouseWheel(event, horizontal, vertical);
  Point p = event.where;
  if (TRender* render = GetRender()) render->GlobalToLocal(p);
  if (p.v < doc->GetContentTop()) return TEntryDocView::MouseWheel(event, horizontal, vertical);
  if (!IsItemHiddenView(this, kQuickEntryItem)) {
    Rect quick{};
    GetItemBounds(this, kQuickEntryItem, quick);
    if (InFrame(p, quick)) return TEntryDocView::MouseWheel(event, horizontal, vertical);
  }
  int32_t index = PaneIndexAt(p);
  TProtoPane* pane = doc->GetPane(index);
  if (horizontal != 0 && vertical == 0) {
    // A sideways turn only scrolls a syntax tree that can run wide.
    bool wide = IsSyntaxTreePane(pane) && (doc->fStackedPanes || pane->fInSecondGroup);
    if (!wide && !IsDiagramPane(pane)) return TEntryDocView::MouseWheel(event, horizontal, vertical);
    if (wide) {
      vertical = horizontal;
      horizontal = 0;
      int16_t language = pane->fModule != nullptr ? pane->fModule->fLang : 1;
      if (language == 3 || language == 6 || language == 7 || language == 8) vertical = -vertical;
    }
  }
  if (pane != nullptr) {
    // The old pane gives up the key focus only in the window's current document.
    bool current = doc->GetWindow() != nullptr && doc->GetWindow()->GetCurrentModel() == doc;
    doc->ActivatePaneUnfocused(pane, current);
  }
  TControl* bar = FindItemControl(this, kDocScrollBarItem);
  if (bar == nullptr) return pane != nullptr;
  return bar->DoMouseWheel(event, horizontal, vertical);
}
