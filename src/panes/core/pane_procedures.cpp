#include "panes/core/pane_procedures.h"

#include <cmath>

#include "foundation/setting_descriptors.h"
#include "framework/documents/item_operations.h"
#include "foundation/settings_cache.h"
#include "foundation/text_sizes_colours.h"
#include "modules/text/proto_version.h"
#include "modules/text/ref_list.h"
#include "panes/core/proto_pane.h"
#include "panes/core/proto_pane_doc.h"
#include "panes/core/proto_pane_view.h"
#include "platform/fonts/script_fonts.h"
#include "settings/records/pane_display_rec.h"
#include "settings/texts/tool_display_rec.h"
#include "text/user/text_group.h"

TPaneModuleChangedHook gUpdateInterlinearButtonHook = nullptr;
TPaneModuleChangedHook gUpdateRelatedModulesHook = nullptr;
TScreenResolutionHook gScreenResolutionHook = nullptr;
TPaneNotesMarkerHook gFindTextPaneNotesHook = nullptr;
TPaneNotesMarkerHook gFindToolPaneNotesHook = nullptr;

namespace {

bool KindIs(TProtoPane* pane, int32_t kind) { return pane != nullptr && pane->GetPaneKind() == kind; }

bool RightToLeftLanguage(int16_t language) {
  return language == 3 || language == 6 || language == 7 || language == 8;
}

}  // namespace

int32_t PaneKindOf(TProtoPane* pane) { return pane != nullptr ? pane->GetPaneKind() : -1; }
bool IsHorizToolPane(TProtoPane* pane) { return KindIs(pane, kHorizToolPane); }
bool IsHorizNotesPane(TProtoPane* pane) { return KindIs(pane, kHorizNotesPane); }
bool IsHorizParallelPane(TProtoPane* pane) { return KindIs(pane, kHorizParallelPane); }
bool IsSyntaxTreePane(TProtoPane* pane) { return KindIs(pane, kSyntaxTreePane); }
bool IsDiagramPane(TProtoPane* pane) { return KindIs(pane, kDiagramPane); }
bool IsInfoPane(TProtoPane* pane) { return KindIs(pane, kInfoPane); }
bool IsAlignmentPane(TProtoPane* pane) { return KindIs(pane, kAlignmentPane); }

bool IsGraphicPane(TProtoPane* pane) {
  int32_t kind = PaneKindOf(pane);
  return kind == kSyntaxTreePane || kind == kDiagramPane || kind == kInfoPane || kind == kAlignmentPane;
}

bool IsHorizPane(TProtoPane* pane) {
  int32_t kind = PaneKindOf(pane);
  return kind == kHorizToolPane || kind == kHorizNotesPane || kind == kHorizParallelPane;
}

bool GetPaneModule(TProtoPane* pane, TProtoVersion*& module) {
  module = pane != nullptr ? pane->fModule : nullptr;
  return module != nullptr;
}

bool GetPaneTextModule(TProtoPane* pane, TProtoVersion*& module) {
  module = nullptr;
  TProtoVersion* m = nullptr;
  if (!GetPaneModule(pane, m)) return false;
  if (m->IsToolModule() || m->IsUserModule() || m->IsParallelModule()) return false;
  module = m;
  return true;
}

bool GetPaneToolModule(TProtoPane* pane, TProtoVersion*& module) {
  module = nullptr;
  TProtoVersion* m = nullptr;
  if (!GetPaneModule(pane, m) || !m->IsToolModule()) return false;
  module = m;
  return true;
}

TProtoVersion* GetPaneOrListModule(int16_t docKind, TProtoPane* pane, TProtoRefList* refList) {
  if (docKind == kEntryParallel) {
    TProtoVersion* module = nullptr;
    GetPaneTextModule(pane, module);
    return module;
  }
  return refList != nullptr ? dynamic_cast<TProtoVersion*>(refList->fModule) : nullptr;
}

void SetPaneModule(TProtoPane* pane, TProtoVersion* module) {
  if (pane == nullptr) return;
  pane->fModule = module;
  if (gUpdateInterlinearButtonHook != nullptr) gUpdateInterlinearButtonHook(pane);
  if (gUpdateRelatedModulesHook != nullptr) gUpdateRelatedModulesHook(pane);
}

int32_t GetPaneRef(TProtoPane* pane, int32_t n) {
  if (pane == nullptr) return 0;
  TProtoRefList* list = nullptr;
  pane->GetRefList(list);
  return list != nullptr ? static_cast<int32_t>(list->GetRef(n, false)) : 0;
}

bool DocHasRefs(TProtoPaneDoc* doc) {
  if (doc == nullptr) return false;
  int32_t count = 0;
  doc->GetRefCount(count);
  return count > 0;
}

void GetPaneFontName(TProtoPane* pane, std::string& fontName) {
  if (pane != nullptr)
    pane->GetFontName(fontName);
  else
    fontName = "ZuvevEV-400/UZE";
}

void GetPaneFontInfo(TProtoPane* pane, std::string& fontName, int16_t& pointSize, RGBColor& color) {
  GetPaneFontName(pane, fontName);
  if (pane == nullptr) {
    pointSize = 12;
    GetColorCodeRGB(1, color);
    return;
  }
  int32_t points = 12;
  GetFontSizeForStep(pane->GetTextSize(), points);
  pointSize = static_cast<int16_t>(points);
  pane->GetPaneTextColor(color);
}

int16_t GetPaneLinkDisplay(TProtoPane* pane) {
  if (pane == nullptr || pane->GetDisplayRec() == nullptr) return 1;
  return pane->GetDisplayRec()->hyperpictdisplay;
}

bool IsPaneRightToLeft(TProtoPane* pane) {
  if (pane == nullptr) return false;
  if (pane->fModule != nullptr && pane->fModule->IsUnicode() && RightToLeftLanguage(pane->fModule->fLang))
    return true;
  std::string font;
  pane->GetFontName(font);
  return IsRightToLeftFont(font);
}

void UpdatePaneTextFont(TProtoPane* pane) {
  if (pane == nullptr) return;
  TUserTextGrp* text = pane->GetPaneText();
  if (text == nullptr) return;
  std::string font;
  int16_t size = 12;
  RGBColor color;
  GetPaneFontInfo(pane, font, size, color);
  text->fFontName = font;
  text->fFontSize = size;
  text->fTextColor = color;
  text->fRightToLeft = IsPaneRightToLeft(pane);
  if (pane->fModule != nullptr) text->fUnicode = pane->fModule->IsUnicode();
}

int32_t GetPaneScreenResolution() {
  int32_t resolution = gScreenResolutionHook != nullptr ? gScreenResolutionHook() : 96;
  return resolution < 48 ? 90 : resolution;
}

void LimitPaneTextWidth(TProtoPane* pane, Rect& r) {
  if (!GetBoolSetting(kSettingUseMaxPaneTextWidth)) return;
  int32_t resolution = GetPaneScreenResolution();
  if (pane != nullptr) pane->fResolution = resolution;
  double inches = GetDoubleSetting(kSettingPaneTextWidthInches);
  if (inches < 1) inches = 1;
  if (inches > 100) inches = 100;
  int32_t limit = static_cast<int32_t>(std::lround(resolution * inches));
  if (limit >= r.right - r.left) return;
  r.left = static_cast<int16_t>((r.left + r.right - limit) / 2);
  r.right = static_cast<int16_t>(r.left + limit);
}

THelpsDisplayRec* NewPaneDisplayRecCopy(TProtoPane* pane) {
  auto* record = new THelpsDisplayRec();
  record->SetDefaults();
  if (pane != nullptr && pane->GetDisplayRec() != nullptr) record->TPaneDisplayRec::Assign(*pane->GetDisplayRec());
  return record;
}

void SetPaneDisplayRec(TProtoPane* pane, const TPaneDisplayRec& record) {
  if (pane != nullptr && pane->GetDisplayRec() != nullptr) pane->GetDisplayRec()->Assign(record);
}

void ClearDisplaySource(TDisplaySourceRec& source) { source = TDisplaySourceRec(); }

bool PaneHasModulePopup(TProtoPane* pane) {
  int32_t kind = PaneKindOf(pane);
  return kind >= 0 && kind != kToolPane && kind != kInfoPane;
}

bool PaneCanClose(TProtoPane* pane) {
  TProtoPaneDoc* doc = pane != nullptr ? pane->GetDoc() : nullptr;
  if (doc == nullptr) return false;
  int32_t count = doc->GetPaneCount();
  if (doc->HasPaneSplit()) return pane->fInSecondGroup || doc->fSplitIndex > 2;
  return count > 1;
}

bool FindNotesMarkerAt(TProtoPaneView* view, bool open, TObj*& notes, Point p, TLongIntArray& verses, Rect& r) {
  r = Rect{};
  notes = nullptr;
  TProtoPane* pane = view != nullptr ? view->GetPane() : nullptr;
  TProtoPaneDoc* doc = pane != nullptr ? pane->GetDoc() : nullptr;
  if (doc == nullptr || doc->GetCurrentPane() != pane || IsGraphicPane(pane)) return false;
  int32_t kind = pane->GetPaneKind();
  TPaneNotesMarkerHook hook = nullptr;
  if (kind == kTextPane || kind == kParallelPane)
    hook = gFindTextPaneNotesHook;
  else if (kind == kToolPane || kind == kHorizToolPane)
    hook = gFindToolPaneNotesHook;
  if (hook == nullptr) return false;
  // The margin's own left edge becomes the origin, as the markers measure it.
  Rect margin{};
  pane->GetNotesMarginRect(margin);
  Point local{p.v, static_cast<int16_t>(p.h - margin.left)};
  bool found = hook(view, open, notes, local, verses, r);
  r.left = static_cast<int16_t>(r.left + margin.left);
  r.right = static_cast<int16_t>(r.right + margin.left);
  return found;
}

void UpdatePaneCloseButtons(TProtoPaneView* view) {
  TProtoPane* pane = view != nullptr ? view->GetPane() : nullptr;
  TProtoPaneDoc* doc = pane != nullptr ? pane->GetDoc() : nullptr;
  if (doc == nullptr) return;
  bool canClose = PaneCanClose(pane);
  TProtoPane* zoomed = doc->GetZoomedPane();
  TQuorvaView* parent = view->GetParent();
  view->Show(!(zoomed != nullptr && zoomed != pane) && !(parent != nullptr && parent->IsHidden()));
  bool itemsShown = !view->ChildrenHidden() && zoomed == nullptr;
  if (!doc->fStackedPanes || canClose) {
    bool show = canClose && itemsShown;
    ShowItem(view, kPaneCloseItem, show);
    SetItemDisabled(view, kPaneCloseItem, !show);
  } else {
    ShowItem(view, kPaneCloseItem, true);
    SetItemDisabled(view, kPaneCloseItem, true);
  }
  int32_t index = doc->GetPaneIndex(pane);
  int32_t lastOfFirst = doc->HasPaneSplit() ? doc->fSplitIndex - 1 : doc->GetPaneCount();
  ShowItem(view, kPaneAddParallelItem,
           index == lastOfFirst && itemsShown && index < doc->GetParallelCount());
}
