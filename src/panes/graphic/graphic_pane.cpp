#include "panes/graphic/graphic_pane.h"

#include <algorithm>

#include "documents/entry/entry_doc.h"
#include "foundation/program_entry.h"
#include "foundation/text_convert.h"
#include "foundation/text_sizes_colours.h"
#include "framework/application/application.h"
#include "framework/documents/item_operations.h"
#include "framework/documents/window.h"
#include "framework/modules/proto_module.h"
#include "framework/services/keyboard_shortcuts.h"
#include "modules/text/proto_version.h"
#include "modules/text/ref_list.h"
#include "panes/core/pane_procedures.h"
#include "panes/core/proto_pane_doc.h"
#include "panes/document/pane_header_controls.h"
#include "panes/document/pane_layout.h"
#include "panes/graphic/graphic_services.h"
#include "platform/drawing/palette_colours.h"
#include "platform/files/file.h"
#include "platform/menus/menu_items.h"
#include "platform/menus/menu_shortcuts.h"
#include "platform/menus/menus.h"
#include "platform/text/text_services.h"
#include "platform/windows/cursors.h"
#include "settings/records/pane_display_rec.h"

namespace {

constexpr int32_t kGraphicScrollBarItem = 1002;
// Whole-module positions are the verse plus this.
constexpr int32_t kGraphicWholeModuleBase = 32767;

TApplication* GraphicPaneApp() { return dynamic_cast<TApplication*>(gApplication); }

}  // namespace

TGraphicPane::TGraphicPane(TProtoPaneDoc* doc, int32_t kind) : TProtoPane(doc, kind) {
  fZoomStep = IsInfoPane(this) ? 5 : 9;
}

void TGraphicPane::InitGraphicPane(TProtoVersion* module, bool load, bool secondGroup, double position,
                                   double widthShare, double heightShare) {
  InitPane(module, load, widthShare, heightShare, secondGroup);
  if (TQuorvaView* view = GetView()) fRender = view->GetRender();
  fClickPosition = static_cast<int32_t>(position);
  double share = position;
  Rect r{};
  ComputeFrame(share, r, false, secondGroup);
  fContentRect = r;
  SetupPaneHeaderControls(this);
}

// ---- zoom ----

void TGraphicPane::StepSize(bool smaller) {
  bool info = IsInfoPane(this);
  int16_t low = info ? kInfoZoomMin : kGraphicZoomMin;
  int16_t high = info ? kInfoZoomMax : kGraphicZoomMax;
  bool allowed = smaller ? fZoomStep > low : fZoomStep < high;
  if (allowed) {
    int16_t step = (!info && IsShiftKeyDown()) ? 5 : 1;
    int32_t next = fZoomStep + (smaller ? -step : step);
    fZoomStep = static_cast<int16_t>(std::clamp<int32_t>(next, kGraphicZoomMin, kGraphicZoomMax));
    if (IsSyntaxTreePane(this)) {
      ZoomStepChanged();
      fNeedsLayout = true;
    }
    if (TQuorvaView* view = GetView()) view->Invalidate();
    if (fDoc != nullptr) fDoc->SetWindowChanged();
    if (IsDiagramPane(this)) SetGraphicZoomForStep(fZoomStep, this);
  } else {
    ErrorBeep();
  }
  if (info) RelayoutInfoPane(this);
}

int32_t TGraphicPane::CurrentUnitHeight() {
  int16_t height = 21;
  GetGraphRowHeight(this, height);
  return height;
}

int32_t TGraphicPane::GetUnitCount() { return fModule != nullptr ? fModule->GetNumUnits() : 1; }

// ---- title, colour, frame ----

void TGraphicPane::GetPaneTitle(std::string& name, std::string& title, std::string& detail) {
  name.clear();
  title.clear();
  detail.clear();
  TProtoModule* database = GetDatabase();
  if (database == nullptr) return;
  if (TFile* file = database->GetFromFile()) name = UStrToAnsi(file->fName);
  auto* version = dynamic_cast<TProtoVersion*>(database);
  title = version == nullptr || version->fDocName.empty() ? database->GetModuleName() : version->fDocName;
}

void TGraphicPane::GetBackgroundColor(RGBColor& color) {
  color = RGBColor{0xFFFF, 0xFFFF, 0xFFFF};
  switch (GetPaneKind()) {
    case kSyntaxTreePane:
      if (fDisplayRec == nullptr) return;
      if (int16_t tint = fDisplayRec->GetPaneColorCode(); tint < 10)
        GetBkgrTintRGB(tint, color);
      else
        fDisplayRec->GetPaneColor(color);
      return;
    case kInfoPane: {
      TQuorvaView* view = GetView();
      GetThemeBkgrColor(6, view == nullptr || !view->IsActive(), color);
      return;
    }
    case kAlignmentPane:
      // The pane colour, not the text colour: the words are drawn in that.
      if (fDisplayRec != nullptr) fDisplayRec->GetPaneColor(color);
      return;
    default:
      if (IsNightMode())
        GetDarkenedPaletteColor(11, color, 10);
      else
        GetLightenedPaletteColor(11, color, 30);
      return;
  }
}

void TGraphicPane::GetPaneFrame(Rect& r) {
  r = Rect{};
  const Rect& a = fContentRect;
  const Rect& b = fLaidOutRect;
  bool moved = a.top != b.top || a.left != b.left || a.bottom != b.bottom || a.right != b.right;
  if (IsInfoPane(this) && moved) {
    LayOutInfoSections();
    fLaidOutRect = fContentRect;
  }
  if (TQuorvaView* view = GetView()) view->GetBounds(r);
}

void TGraphicPane::PlacePane(double& sharePosition, bool lastInRow, bool split) {
  Rect r{};
  ComputeFrame(sharePosition, r, lastInRow, split);
  fFrame = r;
  TQuorvaView* view = GetView();
  if (view != nullptr) view->SetFrame(r);
  Rect content = r;
  GetPaneContentRect(this, content);
  fContentRect = content;
  if (view != nullptr) view->AdjustScrollBars();
}

// ---- units and scrolling ----

bool TGraphicPane::ScrollToUnit(int32_t unit, bool map, bool rebuild, bool flag, bool notify) {
  int32_t kind = GetPaneKind();
  if (kind == kInfoPane || kind == kAlignmentPane) {
    fCurrentIndex = unit;
  } else {
    fCurrentIndex = 1;
    TProtoRefList* list = nullptr;
    GetRefList(list);
    if (list != nullptr && list->GetCount() > 0) {
      bool converted = false;
      int32_t verse = static_cast<int32_t>(list->RefAt(unit));
      ConvertReference(verse, converted);
      if (!converted) {
        // One retry with the next verse: a verse the text lacks is often
        // followed by one it has.
        verse = unit < list->GetCount() ? static_cast<int32_t>(list->RefAt(unit + 1))
                                        : static_cast<int32_t>(list->RefAt(unit)) + 1;
        ConvertReference(verse, converted);
      }
      fCurrentIndex = converted ? verse + kGraphicWholeModuleBase : 0;
    }
  }
  if (!fKeepOffset) fVertOffset = 0;
  fKeepOffset = false;
  fNeedsLayout = true;
  if (kind == kInfoPane) UpdateAllInfo(this, 0);
  if (TQuorvaView* view = GetView()) view->Invalidate();
  return true;
}

void TGraphicPane::AdjustScrollBar(bool flag) {
  TQuorvaView* docView = fDoc != nullptr ? fDoc->GetView() : nullptr;
  if (docView == nullptr || !HasItem(docView, kGraphicScrollBarItem)) return;
  int32_t kind = GetPaneKind();
  if (kind == kInfoPane) {
    int32_t height = 0;
    GetInfoContentHeight(this, height);
    int32_t maximum = std::max(0, height + fContentRect.top - fContentRect.bottom + 8);
    if (fVertOffset > maximum) fVertOffset = maximum;
    SetItemMaximum(docView, kGraphicScrollBarItem, maximum);
    SetItemValue(docView, kGraphicScrollBarItem, fVertOffset);
    return;
  }
  int32_t count = 1;
  if (kind == kSyntaxTreePane) {
    count = (fModule != nullptr ? fModule->GetNumUnits() : 0) + 1;
  } else if (kind == kAlignmentPane) {
    TProtoRefList* list = nullptr;
    GetRefList(list);
    count = list != nullptr ? list->GetCount() : 0;
  } else {
    count = GraphicPaneUnitCount(this);
  }
  SetItemMaximum(docView, kGraphicScrollBarItem, std::max(0, count - 1));
  SetItemValue(docView, kGraphicScrollBarItem, fCurrentIndex);
}

// ---- header items ----

void TGraphicPane::FillItemMenu(int16_t item, TMenu* menu) {
  if (menu == nullptr) return;
  if (item == kPaneModulePopupItem)
    FillModulePopup(menu);
  else if (item == kPaneActionItem)
    FillActionMenu(menu);
}

void TGraphicPane::FillModulePopup(TMenu* menu) {
  DeleteAllMenuItems(menu);
  std::vector<std::u16string> names;
  ListGraphicDatabaseNames(IsSyntaxTreePane(this), names);
  for (const auto& name : names) AppendMenuItem(menu, name);
}

void TGraphicPane::DoModulePopupChoice() {
  TQuorvaView* view = GetView();
  if (view == nullptr) return;
  std::u16string chosen;
  GetItemTextW(view, kPaneModulePopupItem, chosen);
  TProtoVersion* text = OpenTextOfDiagramDatabase(chosen);
  if (text == nullptr) {
    // Back to what the popup showed before the choice.
    std::u16string shown;
    if (fModule != nullptr)
      shown = MacRomanToUStr(fModule->fDocName.empty() ? fModule->GetModuleName() : fModule->fDocName);
    SetItemTextW(view, kPaneModulePopupItem, shown);
  } else {
    SetPaneModule(this, text);
    fVertOffset = 0;
    int32_t verse = 0;
    if (auto* entry = dynamic_cast<TEntryDoc*>(fDoc)) verse = entry->GetCurrentVerse();
    ScrollToUnit(verse, false, false, false, false);
  }
  ArrangePaneHeaderItems(dynamic_cast<TProtoPaneView*>(view));
}

void TGraphicPane::FillActionMenu(TMenu* menu) {
  DeleteAllMenuItems(menu);
  for (int16_t n = 1; n <= 11; ++n) AppendListMenuItem(menu, kGraphicActionList, n);
  if (fDoc == nullptr) return;

  int32_t split = fDoc->fSplitIndex;
  bool canMove = split != 0 ? (fDoc->GetPaneIndex(this) >= split || split > 2) : fDoc->GetPaneCount() > 1;
  SetMenuItemGrayed(menu, 1, !canMove);
  SetMenuItemListText(menu, kGraphicActionList, fInSecondGroup ? 12 : 1, 1);

  bool zoomed = fDoc->GetZoomedPane() != nullptr;
  SetMenuItemListText(menu, kGraphicActionList, zoomed ? 14 : 6, 6);
  SetMenuItemShortcut(menu, 6, 2812, 13);
  TWindow* window = fDoc->GetWindow();
  bool single = gSingleWindowModeHook != nullptr && gSingleWindowModeHook();
  bool zoomOff = (window != nullptr && window->IsWorkspaceWithKindSet()) || single || IsInfoPane(this);
  SetMenuItemGrayed(menu, 6, zoomOff);

  int16_t follow = IsShiftKeyDown() ? (fFollowsPosition ? 16 : 17) : (fFollowsPosition ? 8 : 15);
  SetMenuItemListText(menu, kGraphicActionList, follow, 8);
  SetMenuItemGrayed(menu, 7, true);
  SetMenuItemGrayed(menu, 2, true);

  int16_t toolsEntry = 0;
  bool rest = true;
  switch (GetPaneKind()) {
    case kSyntaxTreePane: toolsEntry = 16; break;
    case kInfoPane:
      toolsEntry = 13;
      rest = false;
      break;
    case kAlignmentPane: toolsEntry = 15; break;
    default: break;
  }
  if (toolsEntry != 0) {
    SetMenuItemListText(menu, kGraphicToolsList, toolsEntry, 10);
    SetMenuItemGrayed(menu, 10, false);
    SetItemMark(menu, 10, 'T');
  } else {
    SetMenuItemGrayed(menu, 10, true);
  }
  SetMenuItemGrayed(menu, 11, !rest);
  SetMenuItemGrayed(menu, 8, !rest);
}

void TGraphicPane::DoActionChoice(int16_t entry, const QuorvaEvent& event) {
  if (fDoc == nullptr) return;
  switch (entry) {
    case 1:
      if (!NoRoomForPane(fDoc, !fInSecondGroup, false, false)) ToggleGroup();
      break;
    case 6:
      if (TApplication* app = GraphicPaneApp()) {
        fDoc->SetCurrentPane(this);
        app->ZoomPane(fDoc);
      }
      break;
    case 8: {
      fFollowsPosition = !fFollowsPosition;
      if (event.shift)
        for (int32_t n = 1; n <= fDoc->GetPaneCount(); ++n) {
          TProtoPane* other = fDoc->GetPane(n);
          if (other != this && !IsInfoPane(other)) other->fFollowsPosition = fFollowsPosition;
        }
      break;
    }
    case 10: {
      fDoc->SelectInWindow();
      TProtoPane* previous = fDoc->fCurrentPane;
      fDoc->fCurrentPane = this;
      if (TApplication* app = GraphicPaneApp()) app->DoMenuCommand(140, 1);
      fDoc->fCurrentPane = previous;
      break;
    }
    case 11: {
      TProtoVersion* text = nullptr;
      if (GetPaneTextModule(this, text)) ShowGraphicDatabaseAbout(this, text);
      break;
    }
    default: break;
  }
}

void TGraphicPane::DoItemHit(int16_t item, const QuorvaEvent& event) {
  switch (item) {
    case kPaneModulePopupItem:
      // The syntax-tree pane answers its own popup.
      DoModulePopupChoice();
      break;
    case kPaneSmallerItem:
    case kPaneLargerItem: {
      bool smaller = item == kPaneSmallerItem;
      if (event.alt && fDoc != nullptr) {
        for (int32_t n = 1; n <= fDoc->GetPaneCount(); ++n) fDoc->GetPane(n)->StepSize(smaller);
      } else {
        StepSize(smaller);
      }
      break;
    }
    case kPaneCloseItem:
      // The document closes it later: this pane may be the one to go.
      if (fDoc != nullptr) fDoc->RequestPaneClose(this, event.alt);
      break;
    case kPaneActionItem: {
      TQuorvaView* view = GetView();
      int32_t entry = view != nullptr ? GetItemValue(view, kPaneActionItem) : 0;
      DoActionChoice(static_cast<int16_t>(entry), event);
      if (view != nullptr) SetItemValue(view, kPaneActionItem, 0);
      break;
    }
    default: TProtoPane::DoItemHit(item, event); break;
  }
}

bool TGraphicPaneView::ShowContextMenu(const QuorvaEvent& event, int16_t itemNumber) {
  TProtoPane* pane = GetPane();
  if (pane != nullptr && pane->fDoc != nullptr) pane->fDoc->ActivatePane(pane);
  return TProtoPaneView::ShowContextMenu(event, itemNumber);
}
