// The pane set of a pane document: the current pane, adding and closing
// panes, close requests and pane drags.

#include "panes/document/pane_set.h"

#include <algorithm>

#include "foundation/program_entry.h"
#include "foundation/settings_cache.h"
#include "foundation/setting_descriptors.h"
#include "foundation/string_arrays.h"
#include "foundation/text_convert.h"
#include "framework/application/application.h"
#include "framework/modules/module_icons.h"
#include "framework/modules/proto_module.h"
#include "framework/services/module_titles.h"
#include "framework/documents/control.h"
#include "framework/documents/item_operations.h"
#include "modules/entry/module_entry.h"
#include "modules/text/proto_version.h"
#include "panes/core/pane_procedures.h"
#include "panes/core/proto_pane.h"
#include "panes/core/proto_pane_doc.h"
#include "panes/document/pane_commands.h"
#include "panes/document/pane_layout.h"
#include "platform/data/dialog_items.h"
#include "platform/drawing/bitmap_render.h"
#include "platform/services/alert_utils.h"
#include "platform/windows/cursors.h"
#include "platform/windows/dragging.h"
#include "platform/windows/view.h"
#include "framework/documents/window.h"
#include "settings/records/folder_rec.h"
#include "text/user/text_group.h"
#include "text/user/user_document.h"

TPaneLibraryNameHook gPaneLibraryNameHook = nullptr;
TSyntaxPaneModuleHook gSyntaxPaneModuleHook = nullptr;

bool GetPaneLibraryName(int16_t listKind, int32_t index, std::string& name) {
  name.clear();
  if (gPaneLibraryNameHook != nullptr) return gPaneLibraryNameHook(listKind, index, name);
  const TSortedStringArray* names = GetModuleNameList(listKind);
  if (names == nullptr || index < 1 || index > names->Count()) return false;
  name = names->Get(index);
  return true;
}

namespace {

// The module layer ignores it; it marks an open the user asked for.
constexpr int32_t kPaneOpenFlag2 = 0x02;

constexpr int16_t kPaneAlertList = 7500;
constexpr int16_t kOnlyFirstGroupPaneAlert = 128;
constexpr int16_t kGroupFullAlert = 127;

bool IsGraphicOrHoriz(TProtoPane* pane) { return pane != nullptr && (IsGraphicPane(pane) || IsHorizPane(pane)); }

// Panes of a split document say which group they stand in; without a split
// every pane is in the first.
void SyncGroupFlags(TProtoPaneDoc* doc) {
  for (int32_t n = 1; n <= doc->GetPaneCount(); ++n)
    if (TProtoPane* pane = doc->GetPane(n)) pane->fInSecondGroup = doc->fSplitIndex > 0 && n >= doc->fSplitIndex;
}

void InvalidatePaneArea(TProtoPaneDoc* doc, int32_t top) {
  Rect bounds{};
  if (TQuorvaView* view = doc->GetView()) view->GetBounds(bounds);
  doc->InvalRect(Rect{static_cast<int16_t>(top), bounds.left, bounds.bottom, static_cast<int16_t>(bounds.right - 15)});
}

void ArrangeDocControls(TProtoPaneDoc* doc) {
  if (TQuorvaView* view = doc->GetView()) view->ArrangeControls();
}

void InvalidatePaneView(TProtoPane* pane) {
  if (pane != nullptr)
    if (TQuorvaView* view = pane->GetView()) view->Invalidate();
}

int32_t FirstGroupCount(TProtoPaneDoc* doc) {
  return doc->fSplitIndex > 0 ? doc->fSplitIndex - 1 : doc->GetPaneCount();
}

// Frees a pane that was just inserted and could not be kept, whatever the
// pane count (the guard of CloseCurrentPane keeps the last pane otherwise).
void DiscardNewPane(TProtoPaneDoc* doc, TProtoPane* pane) {
  if (doc->GetPaneCount() > 1) {
    doc->SetCurrentPane(pane);
    doc->CloseCurrentPane();
    if (doc->GetPaneIndex(pane) == 0) return;
  }
  int32_t index = doc->GetPaneIndex(pane);
  if (index == 0) return;
  if (doc->fCurrentPane == pane) doc->fCurrentPane = nullptr;
  doc->DeleteSubModel(index);
  delete pane;
  if (doc->fSplitIndex > doc->GetPaneCount()) doc->fSplitIndex = 0;
  SyncGroupFlags(doc);
}

}  // namespace

// ---- current pane ----

void TProtoPaneDoc::SetCurrentPane(TProtoPane* pane) {
  if (pane == nullptr) return;
  if (fCurrentPane != nullptr && (pane == fCurrentPane || GetPaneCount() <= 1)) return;
  TProtoPane* previous = fCurrentPane;
  if (GetPaneCount() > 1) {
    // Both headers change.
    InvalidatePaneView(previous);
    InvalidatePaneView(pane);
  }
  fCurrentPane = pane;
  SetActiveText(pane->GetPaneText());
  fFocusItem = 0;
  SetScrollText(this, pane->GetPaneText());
  SyncWithPane(IsGraphicOrHoriz(previous));
}

void TProtoPaneDoc::ActivatePane(TProtoPane* pane) {
  if (pane == nullptr) return;
  TControl* control = pane->GetView() != nullptr ? FindItemControl(pane->GetView(), kPaneTextItem) : nullptr;
  if (control != nullptr) {
    if (pane != fCurrentPane && GetPaneCount() >= 2) SetCurrentPane(pane);
    TEntryDoc::FocusControl(control, 7);
  } else {
    SetCurrentPane(pane);
  }
}

void TProtoPaneDoc::ActivatePaneUnfocused(TProtoPane* pane, bool unfocus) {
  if (unfocus && fCurrentPane != nullptr && fCurrentPane != pane && fFocusItem == kPaneTextItem)
    SetItemKeyFocus(fCurrentPane->GetView(), kPaneTextItem, 3, false);
  ActivatePane(pane);
}

bool TProtoPaneDoc::ActivatePaneAt(bool unfocus, Point p) {
  for (int32_t n = 1; n <= GetPaneCount(); ++n) {
    TProtoPane* pane = GetPane(n);
    if (pane == nullptr || !IsPaneShown(pane)) continue;
    Rect frame{};
    pane->GetPaneFrameInDoc(frame);
    if (p.v >= frame.top && p.v < frame.bottom && p.h >= frame.left && p.h < frame.right) {
      ActivatePaneUnfocused(pane, unfocus);
      return true;
    }
  }
  return false;
}

void TProtoPaneDoc::UpdateNavigation() {
  if (fCurrentPane == nullptr) return;
  Rect margin{};
  fCurrentPane->GetNotesMarginRect(margin);
  if (TQuorvaView* view = fCurrentPane->GetView()) {
    view->Invalidate();
  }
}

// ---- adding panes ----

bool TProtoPaneDoc::OpenPaneModuleByIndex(int32_t index, int32_t kind, TProtoVersion*& module) {
  module = nullptr;
  if (kind == kInfoPane || kind == kAlignmentPane) return true;
  if (kind == kSyntaxTreePane) {
    module = gSyntaxPaneModuleHook != nullptr ? gSyntaxPaneModuleHook(index, GetPaneModuleOpenFlags()) : nullptr;
    return module != nullptr;
  }
  int16_t list = GetDocKind() == kEntryTool ? 2 : GetDocKind() == kEntryUserModule ? 4 : 1;
  std::string name;
  if (!GetPaneLibraryName(list, index, name)) return false;
  int32_t flags = list == 4 ? kOpenMayLocate : GetPaneModuleOpenFlags();
  module = dynamic_cast<TProtoVersion*>(OpenModule(list, name, flags));
  return module != nullptr;
}

bool TProtoPaneDoc::OpenPaneModuleByName(const std::string& name, int32_t kind, TProtoVersion*& module) {
  module = nullptr;
  if (kind == kInfoPane || kind == kAlignmentPane) return true;
  int16_t list = kind == kHorizToolPane ? 2 : kind == kHorizParallelPane ? 1 : 5;
  int32_t flags = list == 2 ? GetPaneModuleOpenFlags() : list == 1 ? kOpenMayLocate | kPaneOpenFlag2 : kOpenMayLocate;
  module = dynamic_cast<TProtoVersion*>(OpenModule(list, name, flags));
  return module != nullptr;
}

namespace {

struct TNewPanePlace {
  bool secondGroup = false;
  bool newSplit = false;
};

// Inserts a made pane where its group ends; an info pane ending the first
// group stays last.
void InsertNewPane(TProtoPaneDoc* doc, TProtoPane* pane, TNewPanePlace& place) {
  int32_t count = doc->GetPaneCount();
  int32_t at = count + 1;
  if (!place.secondGroup && doc->fSplitIndex > 0) {
    at = doc->fSplitIndex;
    ++doc->fSplitIndex;
  }
  if (!place.secondGroup && at > 1 && IsInfoPane(doc->GetPane(at - 1))) --at;
  doc->InsertSubModel(at, pane);
  pane->fInSecondGroup = place.secondGroup;
  if (place.secondGroup && doc->fSplitIndex <= 0) {
    doc->fSplitIndex = static_cast<int16_t>(doc->GetPaneCount());
    place.newSplit = true;
  }
}

void PlaceNewPane(TProtoPaneDoc* doc, TProtoPane* pane, const TNewPanePlace& place) {
  int32_t count = doc->GetPaneCount();
  int32_t first = FirstGroupCount(doc);
  LayOutPanes(doc, count, first, place.newSplit, place.secondGroup, !place.secondGroup);
  ArrangeDocControls(doc);
  int16_t margin = 0;
  doc->GetContentTopMargin(margin);
  int32_t top = place.secondGroup && doc->fSplitIndex > 1 && !doc->fStackedPanes ? doc->fSecondGroupTop
                                                                                  : doc->GetContentTop() - 2;
  InvalidatePaneArea(doc, top);
}

int32_t UnitShownByCurrentPane(TProtoPaneDoc* doc, bool graphicToo) {
  TProtoPane* current = doc->fCurrentPane;
  if (current == nullptr) return 1;
  if (IsHorizPane(current) || current->GetPaneText() == nullptr || (graphicToo && IsGraphicPane(current)))
    return doc->GetCurrentVerse();
  return current->GetCurrentIndex();
}

// A new pane that cannot show the unit is not kept.
bool ScrollNewPane(TProtoPaneDoc* doc, TProtoPane*& pane, int32_t unit) {
  if (pane->ScrollToUnit(unit, true, true, true, false)) return true;
  DiscardNewPane(doc, pane);
  pane = nullptr;
  return false;
}

}  // namespace

void TProtoPaneDoc::AddPaneByIndex(int32_t moduleIndex, int32_t kind, TProtoPane*& pane, bool scroll, bool alert,
                                   bool& ok) {
  pane = nullptr;
  ok = false;
  TNewPanePlace place;
  if (GetDocKind() == kEntryParallel) {
    if (NoRoomForPane(this, false, false, alert)) return;
  } else if (HasTextPanes()) {
    if (fStackedPanes && NoRoomForPane(this, false, true, alert)) return;
    if (NoRoomForPane(this, false, false, false)) {
      if (!fStackedPanes && NoRoomForPane(this, true, false, alert)) return;
      place.secondGroup = true;
    }
  }
  TProtoVersion* module = nullptr;
  if (!OpenPaneModuleByIndex(moduleIndex, kind, module)) return;
  MakePane(kind, pane);
  if (pane == nullptr) return;
  InsertNewPane(this, pane, place);
  int32_t count = GetPaneCount();
  int32_t first = FirstGroupCount(this);
  SetNewPaneShare(pane, first, count - first, place.secondGroup);
  double heightShare = count > 1 ? 1.0 / (count - 1) : 1.0;
  pane->fHeightShare = heightShare;
  InitPane(pane, moduleIndex, place.secondGroup, module, heightShare, pane->fWidthShare);
  PlaceNewPane(this, pane, place);
  ok = true;
  if (fCurrentPane == nullptr) {
    fCurrentPane = GetPane(1);
    SetScrollText(this, fCurrentPane->GetPaneText());
  }
  if (scroll && !ScrollNewPane(this, pane, UnitShownByCurrentPane(this, false))) ok = false;
  if (GetPaneCount() > 1) SetWindowChanged();
  bool tooFew = false;
  UpdateCompareItems(this, tooFew);
  if (ok && GetPaneCount() > 1 && fCurrentPane != nullptr) RefreshAfterPaneChange();
}

void TProtoPaneDoc::AddPaneByName(const std::string& moduleName, int32_t kind, TProtoPane*& pane, bool secondGroup,
                                  bool alert, bool& ok) {
  pane = nullptr;
  ok = false;
  if (GetBoolSetting(kSettingVerticalParallelPanes) && kind != kHorizParallelPane) secondGroup = !secondGroup;
  if (kind != kHorizParallelPane && NoRoomForPane(this, secondGroup, fStackedPanes, alert)) return;
  TProtoVersion* module = nullptr;
  if (!OpenPaneModuleByName(moduleName, kind, module)) return;
  MakePane(kind, pane);
  if (pane == nullptr) return;
  TNewPanePlace place;
  place.secondGroup = secondGroup;
  if (secondGroup && fSplitIndex <= 0) UpdateSecondGroupTop();
  InsertNewPane(this, pane, place);
  int32_t count = GetPaneCount();
  int32_t first = FirstGroupCount(this);
  SetNewPaneShare(pane, first, count - first, place.secondGroup);
  double heightShare = count > 1 ? 1.0 / (count - 1) : 1.0;
  pane->fHeightShare = heightShare;
  InitPane(pane, 0, place.secondGroup, module, heightShare, pane->fWidthShare);
  PlaceNewPane(this, pane, place);
  ok = true;
  if (fCurrentPane == nullptr) {
    fCurrentPane = GetPane(1);
    SetScrollText(this, fCurrentPane->GetPaneText());
  }
  if (!ScrollNewPane(this, pane, UnitShownByCurrentPane(this, true))) ok = false;
  SetWindowChanged();
  bool tooFew = false;
  UpdateCompareItems(this, tooFew);
  if (ok && kind == kHorizParallelPane) RefreshAfterPaneChange();
}

// ---- closing panes ----

void TProtoPaneDoc::CloseCurrentPane() {
  TProtoPane* pane = fCurrentPane;
  int32_t index = GetPaneIndex(pane);
  int32_t count = GetPaneCount();
  // The last pane stays: a pane document always has a current pane.
  if (index == 0 || count <= 1) return;
  bool onlyFirstGroupPane = fSplitIndex == 2 && index == 1;
  if (onlyFirstGroupPane && !fStackedPanes) {
    ShowListAlert(kPaneAlertList, kOnlyFirstGroupPaneAlert, u"");
    return;
  }
  bool wasGraphic = IsGraphicOrHoriz(pane);
  TProtoPane* neighbour = GetPane(index == 1 ? 2 : index - 1);
  if (pane->GetPaneText() != nullptr && static_cast<TUserText*>(pane->GetPaneText()) == fMainText)
    ActivatePaneUnfocused(neighbour, true);
  if (fMainText == static_cast<TUserText*>(pane->GetPaneText())) fMainText = nullptr;
  if (fScrollText == static_cast<TUserText*>(pane->GetPaneText())) fScrollText = nullptr;
  DeleteSubModel(index);
  delete pane;
  fCurrentPane = neighbour;
  SetScrollText(this, neighbour->GetPaneText());
  bool fromFirst = fSplitIndex <= 0 || index < fSplitIndex;
  if (onlyFirstGroupPane) {
    // Stacked: the groups are not shown, so the split simply ends.
    fSplitIndex = 0;
  } else if (fSplitIndex > 0 && index < fSplitIndex) {
    --fSplitIndex;
  } else if (index == count && index == fSplitIndex) {
    fSplitIndex = 0;
  }
  SyncGroupFlags(this);
  int32_t now = GetPaneCount();
  bool splitGone = fSplitIndex <= 0;
  LayOutPanes(this, now, FirstGroupCount(this), false, !fromFirst && !splitGone, fromFirst || splitGone);
  InvalidatePaneArea(this, GetContentTop());
  SyncWithPane(wasGraphic);
  SetWindowChanged();
  bool tooFew = false;
  UpdateCompareItems(this, tooFew);
}

void TProtoPaneDoc::RequestPaneClose(TProtoPane* pane, bool closeOthers) {
  if (GetZoomedPane() != nullptr)
    if (auto* application = dynamic_cast<TApplication*>(gApplication)) application->ZoomPane(nullptr);
  if (pane != nullptr) {
    fPaneToClose = pane;
    fCloseOtherPanes = closeOthers;
  } else if (closeOthers && PaneKindOf(fCurrentPane) == kTextPane) {
    fPaneToClose = fCurrentPane;
    fCloseOtherPanes = true;
  } else {
    CloseCurrentPane();
    ArrangeDocControls(this);
  }
  DoPendingPaneClose(this);
  RefreshAfterPaneChange();
}

void TProtoPaneDoc::DoIdle() {
  TEntryDoc::DoIdle();
  RecordNotedPositionsAtIdle();
  if (fPaneToClose != nullptr) {
    DoPendingPaneClose(this);
    RefreshAfterPaneChange();
  }
}

// ---- pane drags ----

void TProtoPaneDoc::GetPaneAreaRect(Rect& r) {
  Rect bounds{};
  if (TQuorvaView* view = GetView()) view->GetBounds(bounds);
  r = Rect{GetContentTop(), 0, static_cast<int16_t>(bounds.bottom - bounds.top - 28),
           static_cast<int16_t>(bounds.right - bounds.left - 16)};
}

TProtoPaneDoc::TPaneDropSlot TProtoPaneDoc::FindPaneDropSlot(Point p) {
  TPaneDropSlot slot;
  int32_t count = GetPaneCount();
  for (int32_t j = 1; j <= count; ++j) {
    TProtoPane* pane = GetPane(j);
    if (pane == nullptr) continue;
    const Rect& f = pane->fFrame;
    bool past = j >= fDragPaneIndex;
    bool takes = false;
    bool atEnd = false;
    if (fStackedPanes) {
      int32_t height = f.bottom - f.top;
      takes = p.v < (past ? f.bottom + height / 2 : (f.top + f.bottom) / 2);
    } else {
      if (f.bottom <= p.v) continue;
      int32_t width = f.right - f.left;
      int32_t middle = (f.left + f.right) / 2;
      if (pane->fInSecondGroup == fDragPaneGroup) {
        takes = p.h < (past ? f.right + width / 2 : middle);
      } else {
        takes = p.h < middle;
        if (!takes && fSplitIndex > 0 && j == fSplitIndex - 1) takes = atEnd = true;
      }
    }
    if (takes) {
      slot.index = j;
      slot.atGroupEnd = atEnd;
      slot.pastSource = past;
      slot.secondGroup = pane->fInSecondGroup;
      return slot;
    }
  }
  return slot;
}

void TProtoPaneDoc::GetDropMarkRect(int32_t paneIndex, bool after, bool pastSource, Rect& r) {
  r = Rect{};
  TProtoPane* pane = GetPane(paneIndex);
  if (pane == nullptr) return;
  const Rect& f = pane->fFrame;
  if (fStackedPanes) {
    int32_t edge = pastSource ? f.bottom : f.top;
    r = Rect{static_cast<int16_t>(edge - 4), f.left, static_cast<int16_t>(edge + 4), f.right};
    return;
  }
  bool right = after || (pastSource && pane->fInSecondGroup == fDragPaneGroup);
  int32_t left = (right ? f.right : f.left) - 4;
  if (right) {
    Rect bounds{};
    if (TQuorvaView* view = GetView()) view->GetBounds(bounds);
    left = std::min<int32_t>(left, bounds.right - 24);
  } else {
    left = std::max<int32_t>(left, 0);
  }
  r = Rect{f.top, static_cast<int16_t>(left), f.bottom, static_cast<int16_t>(left + 8)};
}

void TProtoPaneDoc::TrackPaneDrag(Point p, bool leaving, Rect& eraseMark, Rect& drawMark) {
  eraseMark = drawMark = Rect{};
  TPaneDropSlot slot = FindPaneDropSlot(p);
  if (!leaving && slot.index == fDropIndex && slot.atGroupEnd == fDropAtGroupEnd) return;
  if (fDropMarkPane > 0) GetDropMarkRect(fDropMarkPane, fDropMarkAfter, fDropMarkPastSource, eraseMark);
  fDropMarkPane = 0;
  fDropMarkAfter = fDropMarkPastSource = fDropMarkGroup = false;
  if (leaving) {
    // Coming back to the same slot draws its mark again.
    fDropIndex = -1;
    return;
  }
  int32_t target = slot.index;
  bool after = slot.atGroupEnd;
  if (target == 0) {
    target = GetPaneCount();
    after = true;
  }
  if ((target != fDropIndex || after || slot.pastSource) && target != fDragPaneIndex) {
    GetDropMarkRect(target, after, slot.pastSource, drawMark);
    fDropMarkPane = target;
    fDropMarkAfter = after;
    fDropMarkPastSource = slot.pastSource;
    fDropMarkGroup = slot.secondGroup;
  }
  // A changed end flag counts as a new slot, so the next move redraws.
  fDropIndex = slot.index + (slot.atGroupEnd != fDropAtGroupEnd ? 1 : 0);
  fDropAtGroupEnd = slot.atGroupEnd;
}

bool TProtoPaneDoc::DropPane(Point p) {
  Rect area{};
  GetPaneAreaRect(area);
  if (p.v < area.top - 144 || p.v >= area.bottom + 144 || p.h < area.left - 144 || p.h >= area.right + 144)
    return false;
  int32_t count = GetPaneCount();
  int32_t source = fDragPaneIndex;
  TProtoPane* pane = GetPane(source);
  if (pane == nullptr) return false;
  TPaneDropSlot slot = FindPaneDropSlot(p);
  TProtoPane* slotPane = GetPane(slot.index == 0 ? count : slot.index);
  bool fromSecond = pane->fInSecondGroup;
  bool toSecond = slot.atGroupEnd ? false : slotPane != nullptr && slotPane->fInSecondGroup;
  int32_t to = slot.index == 0 ? count : slot.index;
  if (fromSecond == toSecond && !slot.atGroupEnd && to == source) return false;
  if (fSplitIndex > 0 && !fStackedPanes && source == 1 && fSplitIndex == 2) {
    ShowListAlert(kPaneAlertList, kOnlyFirstGroupPaneAlert, u"");
    return false;
  }
  if (fromSecond != toSecond) {
    int32_t inGroup = toSecond ? count - fSplitIndex + 1 : FirstGroupCount(this);
    if (inGroup > 0) {
      double share = inGroup * GetSmallestPaneShare(this, toSecond) / (inGroup + 1);
      Rect bounds{};
      if (TQuorvaView* view = GetView()) view->GetBounds(bounds);
      if (bounds.right < std::lround(160 / share) + 16) {
        ShowListAlert(kPaneAlertList, kGroupFullAlert, u"");
        return false;
      }
    }
  }
  pane->fInSecondGroup = toSecond;
  if (!fromSecond && toSecond) --to;
  if (slot.atGroupEnd) ++to;
  to = std::clamp(to, 1, count);
  if (to != source) MoveSubModel(source, to);
  if (fSplitIndex > 0) {
    int32_t split = fSplitIndex;
    if ((source < split && to >= split) || (!fromSecond && toSecond)) {
      --split;
    } else if ((source >= split && to < split) || (fromSecond && !toSecond)) {
      split = split == count ? 0 : split + 1;
    }
    fSplitIndex = static_cast<int16_t>(split);
  }
  SyncGroupFlags(this);
  int32_t first = FirstGroupCount(this);
  if (fromSecond != toSecond) SetNewPaneShare(pane, first, count - first, toSecond);
  LayOutPanes(this, count, first, false, fSplitIndex > 0, true);
  ArrangeDocControls(this);
  InvalRect(Rect{static_cast<int16_t>(area.top - 144), static_cast<int16_t>(area.left - 144),
                 static_cast<int16_t>(area.bottom + 144), static_cast<int16_t>(area.right + 144)});
  SetWindowChanged();
  return true;
}

// ---- the drag protocol of the document ----

namespace {

constexpr int16_t kPaneMoveDragKind = 15;
constexpr int16_t kInPaneDragKind = 25;
constexpr int16_t kPaneDropCursor = 201;
constexpr int16_t kPaneNoDropCursor = 134;

// The pane an in-pane drag belongs to and the point in its view.
TProtoPane* InPaneDrag(TProtoPaneDoc* doc, Point& p) {
  if (gCurrentDragKind != kInPaneDragKind) return nullptr;
  TProtoPane* pane = doc->GetPane(doc->fDragPaneIndex);
  if (pane == nullptr) return nullptr;
  p.v = static_cast<int16_t>(p.v - pane->fFrame.top);
  p.h = static_cast<int16_t>(p.h - pane->fFrame.left);
  return pane;
}

}  // namespace

void TProtoPaneDoc::DragAdjustCursor(Point p) {
  if (TProtoPane* pane = InPaneDrag(this, p)) return pane->DragAdjustCursor(p);
  if (gCurrentDragKind != kPaneMoveDragKind) return TEntryDoc::DragAdjustCursor(p);
  Rect area{};
  GetPaneAreaRect(area);
  bool inside = p.v >= area.top && p.v < area.bottom && p.h >= area.left && p.h < area.right;
  SetCursorByID(inside ? kPaneDropCursor : kPaneNoDropCursor);
}

bool TProtoPaneDoc::MakeDragImage(TDragRef drag, int16_t kind, Point p) {
  if (TProtoPane* pane = InPaneDrag(this, p)) return pane->MakeDragImage(drag, kind, p);
  if (kind != kPaneMoveDragKind) return TEntryDoc::MakeDragImage(drag, kind, p);
  TProtoPane* pane = GetPane(fDragPaneIndex);
  TQuorvaView* view = GetView();
  TRender* source = GetWindow() != nullptr ? GetWindow()->GetRender() : nullptr;
  if (pane == nullptr || view == nullptr || source == nullptr) return false;
  // The pane's frame and a pixel around it, in the window's units.
  Point topLeft{static_cast<int16_t>(pane->fFrame.top - 1), static_cast<int16_t>(pane->fFrame.left - 1)};
  Point bottomRight{static_cast<int16_t>(pane->fFrame.bottom + 1), static_cast<int16_t>(pane->fFrame.right + 1)};
  view->LocalToGlobal(topLeft);
  view->LocalToGlobal(bottomRight);
  Rect r{topLeft.v, topLeft.h, bottomRight.v, bottomRight.h};
  TBitMapRender picture;
  bool failed = false;
  picture.Setup(source, r, failed);
  const BWRect area{static_cast<float>(r.left), static_cast<float>(r.right), static_cast<float>(r.top),
                    static_cast<float>(r.bottom)};
  return picture.BuildDragCursors(source, p, area, true);
}

TQuorvaModel* TProtoPaneDoc::GetDropTarget(Point p) {
  if (TProtoPane* pane = InPaneDrag(this, p)) return pane->GetDropTarget(p);
  return TEntryDoc::GetDropTarget(p);
}

void TProtoPaneDoc::DragOver(TDragRef drag, int32_t item, Point p) {
  if (TProtoPane* pane = InPaneDrag(this, p)) return pane->DragOver(drag, item, p);
  if (gCurrentDragKind != kPaneMoveDragKind) return TEntryDoc::DragOver(drag, item, p);
  TDragFeedback* feedback = CurrentDragFeedback();
  bool leaving = feedback != nullptr && feedback->ending;
  Rect erase{};
  Rect mark{};
  TrackPaneDrag(p, leaving, erase, mark);
  if (feedback == nullptr) return;
  if (mark.right > mark.left) {
    feedback->hiliteRect = mark;
    feedback->show = true;
  } else if (erase.right > erase.left) {
    feedback->hiliteRect = Rect{};
    feedback->hide = true;
  }
}

void TProtoPaneDoc::Drop(TDragRef drag, int32_t item, Point p) {
  if (TProtoPane* pane = InPaneDrag(this, p)) return pane->Drop(drag, item, p);
  if (gCurrentDragKind != kPaneMoveDragKind) return TEntryDoc::Drop(drag, item, p);
  DropPane(p);
  fDropMarkPane = 0;
}

// ---- creation and the first pane ----

int32_t TProtoPaneDoc::GetPaneModuleOpenFlags() const { return kOpenMayLocate | (fQuiet ? 0 : kPaneOpenFlag2); }

void TProtoPaneDoc::GetInitialModuleName(std::string& name) {
  name.clear();
  if (auto* module = dynamic_cast<TProtoModule*>(GetVersion())) name = module->GetModuleName();
}

namespace {

// The first entry of a library list that is a module, by its name's index.
int32_t FirstModuleEntryIndex(int16_t listKind) {
  const TFolderArray* library = GetLibraryFolderList(listKind);
  const TSortedStringArray* names = GetModuleNameList(listKind);
  if (library == nullptr || names == nullptr) return 1;
  for (int32_t n = 1; n <= library->Count(); ++n) {
    const TFolderRec* entry = library->GetFolderRec(n);
    if (entry == nullptr || !entry->IsModule()) continue;
    int32_t index = 0;
    FindModuleIndex(names, UStrToMacRoman(entry->name), false, index);
    return std::max(index, 1);
  }
  return 1;
}

int32_t LibraryIndexOf(int16_t listKind, const std::string& name, bool alert) {
  int32_t index = 0;
  FindModuleIndex(GetModuleNameList(listKind), name, alert, index);
  return index;
}

}  // namespace

int32_t TProtoPaneDoc::GetInitialPaneModuleIndex() {
  std::string name;
  GetInitialModuleName(name);
  int32_t index = 0;
  switch (GetDocKind()) {
    case kEntryNotes: index = LibraryIndexOf(5, name, false); break;
    case kEntryTool: index = LibraryIndexOf(2, name, true); break;
    case kEntryUserModule: index = LibraryIndexOf(4, name, true); break;
    case kEntryParallel:
      index = LibraryIndexOf(1, name, true);
      if (index < 1) {
        // The parallel shows the first text instead, and says so.
        index = 1;
        std::string first;
        if (GetPaneLibraryName(1, 1, first)) SetInitialModuleName(first);
      }
      break;
    default: index = HasTextPanes() ? LibraryIndexOf(1, name, true) : FirstModuleEntryIndex(1); break;
  }
  return std::max(index, 1);
}

void TProtoPaneDoc::AddInitialPane(bool noFirstPane, int32_t& moduleIndex) {
  moduleIndex = GetInitialPaneModuleIndex();
  if (noFirstPane) return;
  TProtoPane* pane = nullptr;
  bool ok = false;
  AddPaneByIndex(moduleIndex, kTextPane, pane, false, false, ok);
  if (pane == nullptr || GetPaneCount() == 0) return;
  fCurrentPane = GetPane(1);
  SetScrollText(this, fCurrentPane->GetPaneText());
}

void TProtoPaneDoc::FinishPaneDocCreation(bool noFirstPane, int32_t& moduleIndex) {
  fSplitIndex = 0;
  fSecondGroupTop = 0;
  fTrackedPosition = fRangeStart = fRangeEnd = 0;
  fSplitRatio = GetDefaultSplit();
  SetDefaultDisplay();
  AddInitialPane(noFirstPane, moduleIndex);
  delete fAuxObject;
  fAuxObject = nullptr;
  fScrollClickModified = fCloseOtherPanes = false;
  fDragPaneIndex = fDropIndex = fDropMarkPane = 0;
  fDragPaneGroup = fDropMarkAfter = fDropAtGroupEnd = fDropMarkGroup = fDropMarkPastSource = false;
}

// ---- items and controls ----

TControlItemInfo* TProtoPaneDoc::GetItemInfo(int16_t item) {
  if (item != kEntryContentBarItem) return TEntryDoc::GetItemInfo(item);
  auto* info = new TScrollControlItemInfo(kPlainScrollBarItemKind);
  info->fFlags = 12;
  return info;
}

TControl* TProtoPaneDoc::FindControlByName(const std::string& name, TQuorvaHybrid* requester) {
  return FindControlByNamePath(name, {});
}

TControl* TProtoPaneDoc::FindControlByNamePath(const std::string& name, const std::vector<std::string>& namePath) {
  for (const std::string& entry : namePath) {
    if (entry.compare(0, 4, "pane") != 0) continue;
    int32_t index = 0;
    for (size_t i = 4; i < entry.size() && entry[i] >= '0' && entry[i] <= '9'; ++i)
      index = std::min(index * 10 + (entry[i] - '0'), 100000);
    if (TProtoPane* pane = GetPane(index))
      if (TControl* control = pane->FindControlByName(name, this)) return control;
    break;
  }
  if (TControl* control = TEntryDoc::FindControlByName(name, this)) return control;
  if (fCurrentPane != nullptr)
    if (TControl* control = fCurrentPane->FindControlByName(name, this)) return control;
  for (int32_t n = 1; n <= GetPaneCount(); ++n) {
    TProtoPane* pane = GetPane(n);
    if (pane == nullptr || pane == fCurrentPane) continue;
    if (TControl* control = pane->FindControlByName(name, this)) return control;
  }
  return nullptr;
}
