#include "search/analytics/link_doc.h"

#include "controls/control_factory.h"
#include "documents/views/text_view.h"
#include "foundation/debug_log.h"
#include "foundation/text_sizes_colours.h"
#include "framework/application/application.h"
#include "framework/documents/control.h"
#include "framework/documents/item_operations.h"
#include "framework/target/document_names.h"
#include "modules/text/proto_version.h"
#include "panes/browse/browsing_doc.h"
#include "panes/printing/pane_print_view.h"
#include "platform/data/dialog_items.h"
#include "platform/drawing/render.h"
#include "platform/drawing/themed_painting.h"
#include "platform/files/file.h"
#include "platform/files/file_fields.h"
#include "platform/files/file_types.h"
#include "platform/services/alert_utils.h"
#include "search/analytics/concord_doc.h"
#include "search/analytics/link_band.h"
#include "search/analytics/stat_doc.h"
#include "search/tab/stat_info.h"
#include "text/user/text_group.h"
#include "windows/tools/helps_main_doc.h"

namespace {

constexpr int16_t kActionIcon = 321;
constexpr int16_t kSaveNameList = 400;
constexpr int16_t kFrontPaneAlertList = 7003;

// Hides or shows every control on the view (and on its controls) for the
// tab's place in its zone, apart from the state each control keeps of its
// own; true when one of them changed.
bool SetControlsHiddenByTab(TQuorvaView* view, bool hidden) {
  TQuorvaViewList* children = view != nullptr ? view->GetChildren() : nullptr;
  if (children == nullptr) return false;
  bool changed = false;
  for (int32_t i = 1; i <= children->Count(); ++i) {
    auto* control = dynamic_cast<TControl*>(children->GetView(i));
    if (control == nullptr) continue;
    if (control->IsHiddenByDocument() != hidden) {
      control->SetHiddenByDocument(hidden);
      control->Invalidate();
      changed = true;
    }
    if (SetControlsHiddenByTab(control, hidden)) changed = true;
  }
  return changed;
}

// The band with its line, in the view's local coordinates.
Rect LinkBandFrame(const Rect& localBounds) {
  Rect band = LinkHeaderRect(localBounds);
  ++band.bottom;
  return band;
}

}  // namespace

EAnalysisList AnalysisListOf(int16_t subKind) {
  switch (subKind) {
    case kWordFreqSubKind: return EAnalysisList::kWordFreq;
    case kConcordSubKind: return EAnalysisList::kConcord;
    default: return EAnalysisList::kAnalysis;
  }
}

int32_t AnalysisRecordKind(int16_t subKind) {
  switch (subKind) {
    case kStatSubKind: return kStatRecordKind;
    case kWordFreqSubKind: return kWordFreqRecordKind;
    case kConcordSubKind: return kConcordRecordKind;
    default: return 0;
  }
}

Rect LinkHeaderRect(const Rect& b) {
  return Rect{b.top, b.left, static_cast<int16_t>(b.top + kLinkHeaderHeight), b.right};
}

Rect LinkTextRect(const Rect& b) {
  Rect r = SimpleTextRect(b);
  r.top = static_cast<int16_t>(LinkHeaderRect(b).bottom + 4);
  return r;
}

Rect LinkScrollBarRect(const Rect& v, int16_t headerBottom) {
  const int16_t top = headerBottom == -1 ? -1 : static_cast<int16_t>(headerBottom + 1);
  return Rect{top, static_cast<int16_t>(v.right - 15), static_cast<int16_t>(v.bottom - 14),
              static_cast<int16_t>(v.right + 1)};
}

// ---- the document ----

// The view is made with the document's first base, before the analysis it is
// can be told apart: its class is chosen by the sub-kind here.
int16_t LinkDocViewKind(int16_t subKind) {
  if (subKind == kConcordSubKind) return kConcordViewKind;
  return subKind == kStatSubKind ? kStatViewKind : kLinkDocKind;
}

TLinkDoc::TLinkDoc(TQuorvaModel* owner, int16_t subKind, TStatInfo* statInfo)
    : TSimpleTextDoc(owner, kLinkDocKind, subKind, LinkDocViewKind(subKind)) {
  if (statInfo != nullptr) LinkToSearch(statInfo);
}

TLinkDoc::~TLinkDoc() { UnlinkFromSearch(); }

void TLinkDoc::LinkToSearch(TStatInfo* statInfo) {
  UnlinkFromSearch();
  if (statInfo == nullptr) return;
  fStatInfo = statInfo;
  fSearchDoc = statInfo->fOwner;
  switch (AnalysisListOf(GetSubKind())) {
    case EAnalysisList::kWordFreq: statInfo->AddWordFreqWindow(this); break;
    case EAnalysisList::kConcord: statInfo->AddConcordWindow(this); break;
    case EAnalysisList::kGraph: statInfo->AddGraphWindow(this); break;
    case EAnalysisList::kAnalysis: statInfo->AddAnalysisWindow(this); break;
  }
  fSearchVersion = fSearchDoc != nullptr ? dynamic_cast<TProtoVersion*>(fSearchDoc->GetVersion()) : nullptr;
}

void TLinkDoc::UnlinkFromSearch() {
  if (fStatInfo == nullptr) return;
  switch (AnalysisListOf(GetSubKind())) {
    case EAnalysisList::kWordFreq: fStatInfo->RemoveWordFreqWindow(this); break;
    case EAnalysisList::kConcord: fStatInfo->RemoveConcordWindow(this); break;
    case EAnalysisList::kGraph: fStatInfo->RemoveGraphWindow(this); break;
    case EAnalysisList::kAnalysis: fStatInfo->RemoveAnalysisWindow(this); break;
  }
  fStatInfo = nullptr;
}

int16_t TLinkDoc::SearchLanguage() const { return fSearchVersion != nullptr ? fSearchVersion->fLang : 1; }

void TLinkDoc::GetTitleParts(TDocument* source, int16_t& titleIndex, std::u16string& suffix) {
  titleIndex = fTitleIndex;
  suffix.clear();
  if (source != nullptr) suffix = u": " + source->GetName();
}

void TLinkDoc::RetitleFromList() {
  int16_t index = 0;
  std::u16string suffix;
  GetTitleParts(fSearchDoc, index, suffix);
  SetNameFromList(this, kAnalysisTitleList, index, suffix, u"");
}

TControlItemInfo* TLinkDoc::GetItemInfo(int16_t item) {
  switch (item) {
    case kLinkSmallSizingItem: {
      TIconItemInfo* info = TIconItemInfo::CreateSmallerTextButton();
      info->fName = "smallSizingBtn";
      info->fPlaceItem = kLinkLargeSizingItem;
      info->fSide = 4;
      info->fAlign = 3;
      return info;
    }
    case kLinkLargeSizingItem: {
      TIconItemInfo* info = TIconItemInfo::CreateLargerTextButton();
      info->fName = "largeSizingBtn";
      if (GetSubKind() != kDifferenceLinkSubKind) {
        info->fPlaceItem = kLinkActionItem;
        info->fSide = 4;
        info->fAlign = 0;
      } else {
        info->fSide = 2;
        info->fOffsetH = 22;
        info->fOffsetV = 2;
      }
      return info;
    }
    case kLinkActionItem: {
      auto* info = new TIconPopupInfo();
      info->fName = "actionBtn";
      info->fWidth = 30;
      info->fHeight = 20;
      info->fIconNum = kActionIcon;
      info->fFlag1 = true;
      info->fFlag2 = true;
      info->fOffsetH = 6;
      if (HasRecycleButton()) {
        info->fPlaceItem = kLinkRecycleItem;
        info->fSide = 4;
        info->fAlign = 0;
      } else {
        info->fSide = 1;
        info->fAlign = 2;
      }
      return info;
    }
    default:
      return TSimpleTextDoc::GetItemInfo(item);
  }
}

void TLinkDoc::DoItemHit(int16_t item, const QuorvaEvent& event) {
  if (item == kLinkSmallSizingItem || item == kLinkLargeSizingItem) {
    DoZoom(item == kLinkSmallSizingItem, false);
    return;
  }
  TTextViewController::DoItemHit(item, event);
}

void TLinkDoc::SaveToWorkspace(TFile* file, bool& error) {
  error = false;
  const int32_t kind = AnalysisRecordKind(GetSubKind());
  if (kind == 0) return;
  if (file == nullptr) {
    error = true;
    return;
  }
  WriteTFileInt32(file, kind, -1, true, GetTFileSwap(file), error);
  if (!error) WriteAnalysisState(file, error);
}

bool TLinkDoc::AcceptsLanguage(int16_t language) {
  if (fSearchVersion == nullptr) return true;
  if (language <= 1 || language > 3) return true;
  return language == fSearchVersion->fLang;
}

void TLinkDoc::GetDefaultSaveName(int16_t& list, int16_t& index, std::string& name) {
  list = kSaveNameList;
  name.clear();
  switch (GetSubKind()) {
    case kParseLinkSubKind: index = 20; break;
    case kStatSubKind: index = 22; break;
    case kWordFreqSubKind: index = 27; break;
    default: index = 0; break;
  }
}

void TLinkDoc::GetTextRect(Rect& r) { r = LinkTextRect(LocalModelBounds(this)); }

void TLinkDoc::GetHeaderRect(Rect& r) { r = LinkHeaderRect(LocalModelBounds(this)); }

int16_t TLinkDoc::GetSourceField() {
  if (fSearchDoc == nullptr || fSearchDoc->GetDocKind() != kToolSearchDocKind) return 0;
  auto* tool = dynamic_cast<THelpsMainDoc*>(fSearchDoc);
  return tool != nullptr ? tool->fField : 0;
}

TQuorvaView* TLinkDoc::CreatePrintView(bool selectionOnly, bool& failed) {
  return CreateLinkDocPrintView(this, selectionOnly, failed);
}

TQuorvaView* CreateLinkDocPrintView(TLinkDoc* document, bool selectionOnly, bool& failed) {
  failed = true;
  if (document == nullptr) return nullptr;
  auto* text = dynamic_cast<TUserTextGrp*>(document->GetLongText() != nullptr ? document->GetMainUserText() : nullptr);
  bool ok = false;
  std::unique_ptr<TPanePrint> print;
  // The printout builds its entries through the text's first row: a report
  // never scrolled into view has none yet.
  if (text != nullptr && text->RowCount() == 0 && text->GetLineCount() > 0) {
    bool noRow = false;
    text->MakeTextElements(1, 1, noRow, false, false);
  }
  if (text != nullptr) print = std::make_unique<TBrowsingDocPrint>(document, nullptr, nullptr, text, 0, 0, selectionOnly, ok);
  bool success = false;
  auto* view = new TPanePrintView(document->GetView(), document, ok ? std::move(print) : nullptr, success);
  failed = !ok || !success;
  return view;
}

bool GetFrontPaneDocument(TDocument*& document) {
  document = nullptr;
  TApplication* app = TheApplication();
  TDocument* front = app != nullptr ? app->fWindows.GetFrontDocument() : nullptr;
  if (front == nullptr || !front->HasTextPanes()) {
    ShowListAlert(kFrontPaneAlertList, 1, u"");
    return false;
  }
  document = front;
  return true;
}

// ---- the view ----

TLinkDocView::TLinkDocView(TQuorvaView* parent, TQuorvaModel* model, const Rect& bounds)
    : TSimpleTextDocView(parent, model, bounds) {}

TLinkDocView::~TLinkDocView() = default;

TLinkDoc* TLinkDocView::GetLinkDoc() const { return dynamic_cast<TLinkDoc*>(GetModel()); }

void TLinkDocView::SetupControls() {
  Rect bounds;
  GetLocalBounds(bounds);
  // First, so the buttons lie over it.
  PlaceLinkBand(this, LinkBandFrame(bounds));
  TLinkDoc* doc = GetLinkDoc();
  // The action popup is placed beside the recycle button when the window has
  // one: without it the popup and the sizing buttons have nowhere to stand.
  if (doc != nullptr && doc->HasRecycleButton()) CreateItemControl(this, kLinkRecycleItem);
  if (doc != nullptr && doc->GetSubKind() != kDifferenceLinkSubKind) CreateItemControl(this, kLinkActionItem);
  CreateItemControl(this, kLinkSmallSizingItem);
  CreateItemControl(this, kLinkLargeSizingItem);
  for (int16_t item : {kLinkRecycleItem, kLinkActionItem, kLinkLargeSizingItem, kLinkSmallSizingItem})
    if (HasItem(this, item)) ResetItem(item, this);
  CreateItemControl(this, kLinkScrollBarItem);
  PlaceScrollBars();
  for (int16_t item : {kLinkScrollBarItem, kLinkRecycleItem, kLinkActionItem, kLinkSmallSizingItem,
                       kLinkLargeSizingItem})
    if (HasItem(this, item)) ShowItem(this, item, true);
  if (doc != nullptr && HasItem(this, kLinkRecycleItem))
    SetItemValue(this, kLinkRecycleItem, doc->IsRecycling() ? 1 : 0);
}

void TLinkDocView::PlaceScrollBars() {
  if (!HasItem(this, kLinkScrollBarItem)) return;
  Rect bounds;
  GetLocalBounds(bounds);
  SetItemLocalFrame(this, kLinkScrollBarItem, LinkScrollBarRect(bounds, LinkHeaderRect(bounds).bottom));
}

void TLinkDocView::ArrangeControls() {
  for (int16_t item : {kLinkRecycleItem, kLinkActionItem, kLinkLargeSizingItem, kLinkSmallSizingItem})
    if (HasItem(this, item)) ResetItem(item, this);
  TSimpleTextDoc* doc = GetSimpleDoc();
  if (doc != nullptr && HasItem(this, kLinkTextItem)) {
    Rect r;
    doc->GetTextRect(r);
    SetItemLocalFrame(this, kLinkTextItem, r);
  }
  Rect bounds;
  GetLocalBounds(bounds);
  PlaceLinkBand(this, LinkBandFrame(bounds));
  PlaceScrollBars();
  if (doc != nullptr && doc->GetMainUserText() != nullptr) doc->GetMainUserText()->SetupScrollBar();
}

void TLinkDocView::Draw(bool& drawn) {
  drawn = true;
  TRender* render = GetRender();
  if (render == nullptr) return;
  Rect bounds;
  GetLocalBounds(bounds);
  const Rect band = LinkHeaderRect(bounds);
  PaintRectColorKind(*render, band, IsActive());
  DrawThemedLine(render, band.bottom, band.left, band.bottom, band.right, true);
  RGBColor background;
  GetThemeBkgrColor(1, true, background);
  render->SaveState();
  render->SetForeColor(background);
  render->DoPaintRect(Rect{static_cast<int16_t>(band.bottom + 1), bounds.left, bounds.bottom, bounds.right});
  render->RestoreState();
}

void TLinkDocView::Activate(bool active) {
  TSimpleTextDocView::Activate(active);
  // The band shows the active or inactive colour.
  if (TControl* band = FindItemControl(this, kLinkBandItem)) band->Invalidate();
}

void TLinkDocView::Show(bool visible) {
  const bool wasHidden = IsHidden();
  TSimpleTextDocView::Show(visible);
  // Also when the view was never shown: it is made hidden, but its controls
  // are made shown.
  const bool changed = SetControlsHiddenByTab(this, !visible);
  if (!visible) {
    if (changed) WriteDebugLog("Analysis view " + ClassName() + " hidden with its controls");
    return;
  }
  if (!wasHidden && !changed) return;
  // The zone may have moved the view while it was at the back.
  ArrangeControls();
  Rect r;
  GetBounds(r);
  WriteDebugLog("Analysis view " + ClassName() + " shown at " + std::to_string(r.left) + "," + std::to_string(r.top) + " " +
                std::to_string(r.right - r.left) + "x" + std::to_string(r.bottom - r.top));
}

void TLinkDocView::AdjustCursor(const QuorvaEvent& event, Point p) { TSimpleTextDocView::AdjustCursor(event, p); }

bool TLinkDocView::MouseWheel(const QuorvaEvent& event, int32_t horizontal, int32_t vertical) {
  // The report text is no control of its own: without this the turn over it
  // went nowhere and only the bar itself took the wheel.
  TControl* bar = FindItemControl(this, kLinkScrollBarItem);
  if (bar == nullptr || vertical == 0) return TSimpleTextDocView::MouseWheel(event, horizontal, vertical);
  return bar->DoMouseWheel(event, 0, vertical);
}

void TLinkDocView::ChildClick(TQuorvaView* child, const QuorvaEvent& event, intptr_t arg, int16_t trackingKind,
                              bool& handled) {
  TSimpleTextDocView::ChildClick(child, event, arg, trackingKind, handled);
}

bool TLinkDocView::GetClickedDocument(Point p, TQuorvaModel*& document) {
  TLinkDoc* doc = GetLinkDoc();
  if (doc != nullptr && doc->GetSubKind() == kConcordSubKind) {
    document = doc;
    return true;
  }
  document = nullptr;
  return false;
}
