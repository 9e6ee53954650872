#include "panes/document/pane_layout.h"

#include <algorithm>
#include <cmath>

#include "foundation/setting_descriptors.h"
#include "foundation/settings_cache.h"
#include "settings/records/pane_display_rec.h"
#include "foundation/typed_arrays.h"
#include "framework/documents/control.h"
#include "framework/documents/item_operations.h"
#include "modules/text/proto_version.h"
#include "panes/core/pane_procedures.h"
#include "panes/core/proto_pane.h"
#include "panes/core/proto_pane_doc.h"
#include "panes/document/pane_commands.h"
#include "panes/lookup/interlinear_setup.h"
#include "panes/lookup/pane_lookup.h"
#include "platform/services/alert_utils.h"
#include "platform/windows/view.h"
#include "text/user/text_group.h"
#include "text/user/user_document.h"

TSingleWindowModeHook gSingleWindowModeHook = nullptr;

namespace {

// Items of the pane document's view kept in step with the panes.
constexpr int32_t kCompareItem = 90;
constexpr int32_t kCompareExtraItem = 91;
constexpr int32_t kSingleWindowItem = 93;
constexpr int32_t kSingleWindowExtraItem = 94;

void ArrangePaneView(TProtoPane* pane) {
  if (TQuorvaView* view = pane->GetView()) view->ArrangeControls();
}

Rect DocBounds(TProtoPaneDoc* doc) {
  Rect bounds{};
  if (TQuorvaView* view = doc->GetView()) view->GetBounds(bounds);
  return bounds;
}

int32_t RoundHalf(double value) { return static_cast<int32_t>(std::lround(value)); }

}  // namespace

int16_t GetPaneHeaderInset(TProtoPane* pane) {
  if (pane == nullptr) return 0;
  return IsHorizParallelPane(pane) ? 2 : 22;
}

void GetPaneContentRect(TProtoPane* pane, Rect& r) {
  if (pane == nullptr) return;
  TProtoPaneDoc* doc = pane->GetDoc();
  if (doc != nullptr && doc->fStackedPanes) {
    r.top = static_cast<int16_t>(r.top + 16);
    r.left = static_cast<int16_t>(r.left + 135);
  } else {
    int16_t margin = 0;
    if (doc != nullptr) doc->GetContentTopMargin(margin);
    r.top = static_cast<int16_t>(r.top + margin + GetPaneHeaderInset(pane) + 8);
  }
  // Room on the right for the notes margin.
  r.left = static_cast<int16_t>(r.left + 16);
  r.right = static_cast<int16_t>(r.right - 19);
}

bool IsPaneShown(TProtoPane* pane) {
  if (pane == nullptr) return false;
  TProtoPaneDoc* doc = pane->GetDoc();
  TProtoPane* zoomed = doc != nullptr ? doc->GetZoomedPane() : nullptr;
  return zoomed == nullptr || zoomed == pane;
}

bool IsNonParallelPane(TProtoPane* pane) {
  int32_t kind = PaneKindOf(pane);
  return kind != kParallelPane && kind != kHorizParallelPane;
}

void SetNewPaneShare(TProtoPane* pane, int32_t firstCount, int32_t secondCount, bool inSecondGroup) {
  if (pane == nullptr) return;
  int32_t n = inSecondGroup ? secondCount : firstCount;
  pane->fWidthShare = n > 1 ? 1.0 / (n - 1) : 1.0;
}

namespace {

void NormaliseWidths(TProtoPaneDoc* doc, int32_t first, int32_t last) {
  double sum = 0;
  for (int32_t n = first; n <= last; ++n)
    if (TProtoPane* pane = doc->GetPane(n)) sum += pane->fWidthShare;
  if (sum <= 0) return;
  for (int32_t n = first; n <= last; ++n)
    if (TProtoPane* pane = doc->GetPane(n)) pane->fWidthShare /= sum;
}

void PlaceRun(TProtoPaneDoc* doc, int32_t first, int32_t last, int32_t lastFlagAt, bool split) {
  double position = 0;
  for (int32_t n = first; n <= last; ++n) {
    TProtoPane* pane = doc->GetPane(n);
    if (pane == nullptr) continue;
    pane->PlacePane(position, n == lastFlagAt, split);
    ArrangePaneView(pane);
  }
}

}  // namespace

void LayOutFirstGroup(TProtoPaneDoc* doc, int32_t count, int32_t firstCount) {
  if (doc == nullptr) return;
  NormaliseWidths(doc, 1, firstCount);
  if (!doc->fStackedPanes) PlaceRun(doc, 1, firstCount, count, doc->fSplitIndex > 0);
}

void LayOutSecondGroup(TProtoPaneDoc* doc, int32_t count, int32_t firstCount, bool newSplit) {
  if (doc == nullptr) return;
  if (newSplit) {
    doc->fSplitRatio = 0.45;
    doc->UpdateSecondGroupTop();
    if (!doc->fStackedPanes) PlaceRun(doc, 1, firstCount, firstCount, true);
  }
  NormaliseWidths(doc, firstCount + 1, count);
  if (!doc->fStackedPanes) PlaceRun(doc, firstCount + 1, count, count, true);
}

void NormaliseStackedShares(TProtoPaneDoc* doc) {
  if (doc == nullptr) return;
  int32_t count = doc->GetPaneCount();
  double sum = 0;
  for (int32_t n = 1; n <= count; ++n)
    if (TProtoPane* pane = doc->GetPane(n)) sum += pane->fHeightShare;
  if (sum <= 0) return;
  for (int32_t n = 1; n <= count; ++n)
    if (TProtoPane* pane = doc->GetPane(n)) pane->fHeightShare /= sum;
  if (!doc->fStackedPanes) return;
  double position = 0;
  for (int32_t n = 1; n <= count; ++n) {
    TProtoPane* pane = doc->GetPane(n);
    if (pane == nullptr) continue;
    pane->PlacePane(position, false, false);
    ArrangePaneView(pane);
  }
}

void LayOutPanes(TProtoPaneDoc* doc, int32_t count, int32_t firstCount, bool newSplit, bool secondGroup,
                 bool firstGroup) {
  if (doc == nullptr) return;
  if (firstGroup) LayOutFirstGroup(doc, count, firstCount);
  if (secondGroup) LayOutSecondGroup(doc, count, firstCount, newSplit);
  NormaliseStackedShares(doc);
}

void SyncPanesToVerse(TProtoPaneDoc* doc, int32_t verse, int32_t unitCount, bool sideOnly, bool reset, bool force) {
  if (doc == nullptr) return;
  bool going = true;
  for (int32_t n = 1; n <= doc->GetPaneCount() && going; ++n) {
    TProtoPane* pane = doc->GetPane(n);
    if (pane == nullptr) continue;
    bool textPane = !IsHorizPane(pane) && !IsGraphicPane(pane);
    bool asksToMove = textPane && doc->HasTextPanes() && pane->fMoveRequested;
    const bool hasAlternatives = pane->fDualModules != nullptr && pane->fDualModules->Count() > 0 && verse > 0;
    if (!asksToMove && hasAlternatives) SwitchPaneModuleForVerse(verse, pane, doc, asksToMove);
    bool moves = (pane != doc->fCurrentPane || force || asksToMove) && (pane->fFollowsPosition || reset);
    if (sideOnly && textPane) moves = false;
    if (!moves) continue;
    if (asksToMove && hasAlternatives) {
      bool switched = false;
      SwitchPaneModuleForVerse(verse, pane, doc, switched);
    }
    pane->UpdatePosition(reset, force, true, verse, unitCount, 0);
    going = pane->ScrollToUnit(verse, true, reset, true, false);
  }
}

void DoPendingPaneClose(TProtoPaneDoc* doc) {
  if (doc == nullptr || doc->fPaneToClose == nullptr) return;
  TProtoPane* pending = doc->fPaneToClose;
  if (doc->GetPaneIndex(pending) == 0) {
    doc->fPaneToClose = nullptr;
    doc->fCloseOtherPanes = false;
    return;
  }
  if (doc->fCloseOtherPanes) {
    // The kept pane ends alone in the first group; ending the split first
    // keeps the closes below from emptying the first group on the way.
    doc->fSplitIndex = 0;
    for (int32_t n = 1; n <= doc->GetPaneCount(); ++n) doc->GetPane(n)->fInSecondGroup = false;
    bool closed = true;
    while (closed) {
      closed = false;
      for (int32_t n = 1; n <= doc->GetPaneCount(); ++n) {
        TProtoPane* pane = doc->GetPane(n);
        if (pane == pending) continue;
        doc->ActivatePane(pane);
        if (doc->fCurrentPane != pane) doc->SetCurrentPane(pane);
        int32_t before = doc->GetPaneCount();
        doc->CloseCurrentPane();
        closed = doc->GetPaneCount() < before;
        break;
      }
    }
    doc->fSplitIndex = 0;
    if (TProtoPane* first = doc->GetPane(1)) {
      first->fInSecondGroup = false;
      first->fWidthShare = 1.0;
      double position = 0;
      first->PlacePane(position, true, false);
      ArrangePaneView(first);
    }
  } else {
    TProtoPane* previous = doc->fCurrentPane != pending ? doc->fCurrentPane : nullptr;
    doc->ActivatePane(pending);
    if (doc->fCurrentPane != pending) doc->SetCurrentPane(pending);
    doc->CloseCurrentPane();
    if (previous != nullptr && doc->GetPaneIndex(previous) > 0) doc->ActivatePane(previous);
    if (TQuorvaView* view = doc->GetView()) view->ArrangeControls();
  }
  doc->fPaneToClose = nullptr;
  doc->fCloseOtherPanes = false;
}

int16_t ReadingTextStep(int16_t setting, int16_t language) {
  int32_t step = setting < 1 ? 8 : std::min<int32_t>(setting, 19);
  switch (language) {
    case 2: step += 1; break;                    // Greek
    case 3: case 6: case 8: step += 4; break;    // Hebrew, Syriac, paleo-Hebrew
    case 7: step += 5; break;                    // Arabic
    default: break;
  }
  return static_cast<int16_t>(std::min(step, 19));
}

int32_t CountComparablePanes(TProtoPaneDoc* doc, int32_t limit) {
  int32_t count = 0;
  for (int32_t n = 1; doc != nullptr && n <= doc->GetPaneCount() && count < limit; ++n) {
    TProtoPane* pane = doc->GetPane(n);
    if (pane != nullptr && !IsHorizPane(pane) && !IsGraphicPane(pane)) ++count;
  }
  return count;
}

void UpdateCompareItems(TProtoPaneDoc* doc, bool& tooFew) {
  tooFew = true;
  if (doc == nullptr) return;
  tooFew = CountComparablePanes(doc, 2) < 2;
  TQuorvaView* view = doc->GetView();
  if (view == nullptr) return;
  SetItemDisabled(view, kCompareItem, tooFew);
  ShowItem(view, kCompareExtraItem, !tooFew && GetItemValue(view, kCompareItem) > 0);
}

void UpdateItems93And94(TProtoPaneDoc* doc) {
  if (doc == nullptr || doc->GetView() == nullptr) return;
  TQuorvaView* view = doc->GetView();
  bool single = gSingleWindowModeHook != nullptr && gSingleWindowModeHook();
  ShowItem(view, kSingleWindowItem, !single);
  ShowItem(view, kSingleWindowExtraItem, !single && GetItemValue(view, kSingleWindowItem) > 0);
}

void InvalidateSameLanguagePanes(TProtoPaneDoc* doc, TProtoPane* pane) {
  if (doc == nullptr || pane == nullptr) return;
  TProtoVersion* module = pane->fModule;
  for (int32_t n = 1; n <= doc->GetPaneCount(); ++n) {
    TProtoPane* other = doc->GetPane(n);
    if (other == nullptr || IsHorizPane(other) || IsGraphicPane(other) || other->GetPaneText() == nullptr) continue;
    if (module != nullptr && (other->fModule == nullptr || other->fModule->fLang != module->fLang)) continue;
    InvalidateItem(other->GetView(), kPaneTextItem);
  }
}

double GetSmallestPaneShare(TProtoPaneDoc* doc, bool secondGroup) {
  if (doc == nullptr || doc->fStackedPanes) return 1.0;
  int32_t count = doc->GetPaneCount();
  int32_t first = 1;
  int32_t last = count;
  if (doc->fSplitIndex > 0) {
    if (secondGroup)
      first = doc->fSplitIndex;
    else
      last = doc->fSplitIndex - 1;
  }
  double smallest = 1.0;
  for (int32_t n = first; n <= last; ++n)
    if (TProtoPane* pane = doc->GetPane(n)) smallest = std::min(smallest, pane->fWidthShare);
  return smallest;
}

bool NoRoomForPane(TProtoPaneDoc* doc, bool secondGroup, bool stackedTest, bool alert) {
  if (doc == nullptr) return true;
  int32_t count = doc->GetPaneCount();
  if (count == 0) return false;
  Rect bounds = DocBounds(doc);
  int32_t height = bounds.bottom - bounds.top;
  int32_t width = bounds.right - bounds.left;
  bool full = false;
  if (stackedTest) {
    double smallest = 1.0;
    for (int32_t n = 1; n <= count; ++n)
      if (TProtoPane* pane = doc->GetPane(n)) smallest = std::min(smallest, pane->fHeightShare);
    double share = count * smallest / (count + 1);
    // Each stacked pane keeps at least 32 high.
    full = RoundHalf(32 / share) + doc->GetContentTop() + 29 > height;
  } else {
    int32_t inGroup = 0;
    if (secondGroup)
      inGroup = doc->fSplitIndex > 0 ? count - doc->fSplitIndex + 1 : 0;
    else
      inGroup = doc->fSplitIndex > 0 ? doc->fSplitIndex - 1 : count;
    if (inGroup == 0) {
      full = RoundHalf((height - 16) / 2.0) < 170;
    } else {
      double share = inGroup * GetSmallestPaneShare(doc, secondGroup) / (inGroup + 1);
      full = RoundHalf((width - 16) * share) < 200;
    }
  }
  if (full && alert) ShowListAlert(7500, 1, u"");
  return full;
}

void CopyPaneLayout(TProtoPaneDoc* source, TProtoPaneDoc* target) {
  if (source == nullptr || target == nullptr) return;
  target->fSplitRatio = source->fSplitRatio;
  target->fSecondGroupTop = source->fSecondGroupTop;
  target->fStackedPanes = source->fStackedPanes;
  target->fSplitIndex = source->fSplitIndex;
  int32_t count = source->GetPaneCount();
  bool oneGroup = source->fSplitIndex <= 0 || source->fStackedPanes;
  int32_t firstLast = oneGroup ? count : source->fSplitIndex - 1;
  auto copyRun = [&](int32_t first, int32_t last) {
    double running = 0;
    for (int32_t n = first; n <= last; ++n) {
      TProtoPane* from = source->GetPane(n);
      if (from == nullptr) continue;
      TProtoPane* to = nullptr;
      target->MakePane(from->GetPaneKind(), to);
      if (to == nullptr) continue;
      target->InsertSubModel(n, to);
      to->fInSecondGroup = from->fInSecondGroup;
      to->fWidthShare = from->fWidthShare;
      to->fHeightShare = from->fHeightShare;
      int32_t popupValue = 1;
      source->GetModulePopupValue(from, popupValue);
      source->ClonePane(from, to, popupValue, running, target);
      running += source->fStackedPanes ? from->fHeightShare : from->fWidthShare;
      if (target->fCurrentPane == nullptr) {
        target->fCurrentPane = to;
        SetScrollText(target, to->GetPaneText());
      }
      if (to->GetPaneText() != nullptr) to->GetPaneText()->fVerseCount = 0;
    }
  };
  copyRun(1, firstLast);
  if (!oneGroup) copyRun(source->fSplitIndex, count);
  for (int32_t n = 1; n <= target->GetPaneCount(); ++n)
    if (TProtoPane* pane = target->GetPane(n)) ArrangePaneView(pane);
}

void ApplyReadingTextSize(TProtoPane* pane, bool on, TPaneZoomRecord& zoom) {
  int32_t kind = PaneKindOf(pane);
  if (kind != kTextPane && kind != kToolPane && kind != kHorizToolPane) return;
  TPaneDisplayRec* record = pane->GetDisplayRec();
  if (record == nullptr) return;
  auto setSize = [record](int16_t size) {
    record->refsize = static_cast<int16_t>(size + (record->refsize - record->size));
    record->size = size;
  };
  bool applied = false;
  const bool useSize = GetBoolSetting(kSettingUseReadingDefaultTextSize);
  if (useSize && on) {
    int16_t language = pane->fModule != nullptr ? pane->fModule->fLang : 1;
    zoom.savedSize = record->size;
    setSize(ReadingTextStep(static_cast<int16_t>(GetIntSetting(kSettingReadingDefaultTextSize)), language));
    applied = true;
  }
  if (GetBoolSetting(kSettingUseReadingDefaultTextSettings)) {
    if (on) {
      zoom.savedDisplay = std::make_shared<TPaneDisplayRec>();
      zoom.savedDisplay->Assign(*record);
      int16_t size = record->size;
      int16_t refSize = record->refsize;
      record->SetDefaults();
      record->size = size;
      record->refsize = refSize;
      record->versedisplay = 2;
      record->refdisplay = 2;
      record->leading = 40;
      applied = true;
    } else if (zoom.savedDisplay != nullptr) {
      int16_t size = record->size;
      int16_t refSize = record->refsize;
      record->Assign(*zoom.savedDisplay);
      record->size = size;
      record->refsize = refSize;
      zoom.savedDisplay.reset();
      applied = true;
    }
  }
  if (useSize && !on && zoom.savedSize > 0) {
    setSize(zoom.savedSize);
    zoom.savedSize = 0;
    applied = true;
  }
  if (!applied) return;
  // Tool panes keep their own entry, the others the document's verse.
  int32_t unit = kind != kTextPane ? pane->GetCurrentIndex()
                                   : (pane->GetDoc() != nullptr ? pane->GetDoc()->GetCurrentVerse() : 0);
  UpdatePaneTextFont(pane);
  if (unit > 0) pane->ScrollToUnit(unit, true, true, true, false);
}

// ---- header buttons that follow the pane's module ----

bool ShowsInterlinearButton(TProtoPane* pane) {
  if (pane == nullptr) return false;
  int32_t kind = pane->GetPaneKind();
  if (kind != kTextPane && kind != kTextBrowserPane) return false;
  return pane->fModule != nullptr && CanShowInterlinear(pane->fModule);
}

void UpdateInterlinearButton(TProtoPane* pane) {
  TQuorvaView* view = pane != nullptr ? pane->GetView() : nullptr;
  TControl* button = view != nullptr ? FindItemControl(view, kPaneInterlinearItem) : nullptr;
  if (button == nullptr) return;
  bool wanted = ShowsInterlinearButton(pane);
  // A hidden pane shows its items again later: only the wish is kept.
  if (view->IsHidden())
    button->SetWantedShown(wanted);
  else
    button->Show(wanted);
}

void UpdateDualModuleButton(TProtoPane* pane) {
  if (pane == nullptr || pane->GetView() == nullptr) return;
  TControl* button = FindItemControl(pane->GetView(), kPaneDualTextItem);
  if (button == nullptr) return;
  bool dual = pane->fDualModules != nullptr && pane->fDualModules->Count() > 0;
  if (button->fHilite == dual) return;
  button->SetHilite(dual);
  InvalidateItem(pane->GetView(), kPaneDualTextItem);
}

namespace {

void UpdateRelatedModuleButtons(TProtoPane* pane) {
  UpdateRelatedModulesButton(pane);
  UpdateDualModuleButton(pane);
}

}  // namespace

void InstallPaneLayoutHooks() {
  gUpdateInterlinearButtonHook = &UpdateInterlinearButton;
  gUpdateRelatedModulesHook = &UpdateRelatedModuleButtons;
}
