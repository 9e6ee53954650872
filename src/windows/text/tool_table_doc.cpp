#include "windows/text/tool_table_doc.h"

#include <algorithm>
#include <cmath>

#include "controls/control_factory.h"
#include "documents/workspace/workspace.h"
#include "framework/application/application.h"
#include "documents/export/single_verse.h"
#include "foundation/text_sizes_colours.h"
#include "framework/documents/hybrid.h"
#include "framework/documents/item_operations.h"
#include "framework/target/document_names.h"
#include "platform/data/dialog_items.h"
#include "platform/fonts/system_font.h"
#include "platform/text/text_services.h"
#include "text/layout/text_object.h"
#include "text/user/user_text.h"

namespace {

constexpr int16_t kHorizontalRange = 1440;

float ScaleForStep(int32_t step) {
  int32_t size = 12;
  GetFontSizeForStep(step, size);
  return static_cast<float>(size) / 12.0f;
}

}  // namespace

Rect ToolTableTextRect(const Rect& b) {
  Rect r = SimpleTextRect(b);
  r.top = static_cast<int16_t>(r.top + 22);
  r.right = static_cast<int16_t>(r.right + 3);
  r.bottom = static_cast<int16_t>(r.bottom - 15);
  return r;
}

Rect ToolTableVScrollBarRect(const Rect& b) {
  return Rect{static_cast<int16_t>(b.top + 22), static_cast<int16_t>(b.right - 15),
              static_cast<int16_t>(b.bottom - 15), static_cast<int16_t>(b.right + 1)};
}

Rect ToolTableHScrollBarRect(const Rect& b) {
  return Rect{static_cast<int16_t>(b.bottom - 15), b.left, static_cast<int16_t>(b.bottom + 1),
              static_cast<int16_t>(b.right - 14)};
}

int16_t ToolTableTextLeft(int16_t frameLeft, int32_t horizontalValue) {
  return static_cast<int16_t>(frameLeft - 16 * horizontalValue);
}

int32_t ZoomedScrollValue(int32_t value, int32_t oldMax, int32_t newMax) {
  if (oldMax <= 0) return value;
  return static_cast<int32_t>(std::lround(static_cast<double>(value) / oldMax * newMax));
}

TToolTableDoc::TToolTableDoc(TQuorvaModel* owner) : TSimpleTextDoc(owner, kToolTableDocKind) {
  SetRecycling(true);
  GetArialFontSpec(fFontName);
  auto* text = new TUserText();
  Rect r;
  GetTextRect(r);
  int32_t size = 12;
  GetFontSizeForStep(fSizeStep, size);
  text->Init(this, GetView(), BWRect{float(r.left), float(r.right), float(r.top), float(r.bottom)}, fFontName,
             static_cast<int16_t>(size), RGBColor{}, false);
  fMainText = text;
}

TToolTableDoc::~TToolTableDoc() {
  if (fScrollText == fMainText) fScrollText = nullptr;
  delete fMainText;
  fMainText = nullptr;
}

TToolTableDoc* TToolTableDoc::Open() {
  TWorkspace* workspace = nullptr;
  if (TheApplication() != nullptr) workspace = AsWorkspace(TheApplication()->fWindows.GetFrontWindow());
  if (workspace == nullptr) workspace = NewWorkspaceForDocument();
  if (workspace == nullptr) return nullptr;
  auto* doc = new TToolTableDoc(workspace->GetRootModel());
  if (!workspace->AddDocument(doc)) {
    delete doc;
    return nullptr;
  }
  doc->SetUpView();
  return doc;
}

void TToolTableDoc::Duplicate() {
  TToolTableDoc* copy = Open();
  if (copy == nullptr) return;
  copy->CopyTableFrom(*this);
  copy->SetName(GetName());
  if (TQuorvaView* view = copy->GetView()) view->ArrangeControls();
  copy->ShowWindow();
}

void TToolTableDoc::CopyTableFrom(TToolTableDoc& other) {
  SetRecycling(false);
  fToolName = other.fToolName;
  fSizeStep = other.fSizeStep;
  fTabTableCount = other.fTabTableCount;
  if (fMainText == nullptr || fMainText->fText == nullptr || other.fMainText == nullptr ||
      other.fMainText->fText == nullptr) {
    return;
  }
  TText& from = *other.fMainText->fText;
  TSingleVerse styled;
  styled.LoadFromText(from, 0, from.fLength);
  TText& to = *fMainText->fText;
  to.SetTextString("", false);
  to.SetSelection(0, 0);
  styled.CopyToText(to, false);
  to.fSizeScale = ScaleForStep(fSizeStep);
  to.SetSelection(to.fLength, to.fLength);
  to.InvalidateAll();
}

float TToolTableDoc::GetTextScale() { return ScaleForStep(fSizeStep); }

void TToolTableDoc::GetTextRect(Rect& r) {
  r = ToolTableTextRect(LocalModelBounds(this));
}

TControlItemInfo* TToolTableDoc::GetItemInfo(int16_t item) {
  switch (item) {
    case 1: {
      TIconItemInfo* info = TIconItemInfo::CreateSmallerTextButton();
      info->fName = "smallSizingBtn";
      info->fPlaceItem = 2;
      info->fSide = kPlaceLeft;
      info->fAlign = kPlaceBottom;
      return info;
    }
    case 2: {
      TIconItemInfo* info = TIconItemInfo::CreateLargerTextButton();
      info->fName = "largeSizingBtn";
      info->fPlaceItem = kRecycleButtonItem;
      info->fSide = kPlaceLeft;
      info->fAlign = 0;
      info->fOffsetH = 6;
      return info;
    }
    case kSimpleTextItem: {
      auto* info = new TStaticUserTextItemInfo();
      info->fName = "tableText";
      GetTextRect(info->fPlaceRect);
      info->fSide = kPlaceTop;
      info->fFontName = fFontName;
      int32_t size = 12;
      GetFontSizeForStep(kToolTableDefaultStep, size);
      info->fFontSize = static_cast<int16_t>(size);
      info->fTextOwner = fMainText;
      info->fFlag3 = false;  // no frame: the text fills its rectangle exactly
      return info;
    }
    case kToolTableHScrollItem: {
      auto* info = new TScrollControlItemInfo(1025);
      info->fMax = kHorizontalRange;
      return info;
    }
    default:
      return TSimpleTextDoc::GetItemInfo(item);
  }
}

void TToolTableDoc::DoItemHit(int16_t item, const QuorvaEvent& event) {
  if (item == 1 || item == 2) {
    DoZoom(item == 1, false);
    return;
  }
  TSimpleTextDoc::DoItemHit(item, event);
}

void TToolTableDoc::DoItemTrack(int16_t item, const QuorvaEvent& event) {
  Rect r;
  GetTextRect(r);
  if (item != kToolTableHScrollItem) TSimpleTextDoc::DoItemTrack(item, event);
  // A horizontal scroll moves the whole table.
  InvalRect(r);
}

void TToolTableDoc::DoZoom(bool smaller, bool alternate) {
  if ((smaller && fSizeStep <= 1) || (!smaller && fSizeStep >= 19)) {
    ++fBeeps;
    ErrorBeep();
    return;
  }
  const int32_t delta = smaller ? -1 : 1;
  fSizeStep = static_cast<int16_t>(fSizeStep + delta);
  const int32_t value = fScrollValue;
  const int32_t oldMax = fScrollMax;
  if (fMainText != nullptr && fMainText->fText != nullptr) {
    TText& text = *fMainText->fText;
    for (auto& style : text.fStyles) {
      if (style == nullptr) continue;
      int32_t step = 4;
      GetStepForFontSize(style->stSize, step);
      step = std::clamp(step + delta, 1, 19);
      int32_t size = 12;
      GetFontSizeForStep(step, size);
      style->stSize = static_cast<int16_t>(size);
      text.UpdateStyleMetrics(*style);
    }
    text.fSizeScale = ScaleForStep(fSizeStep);
    text.InvalidateAll();
  }
  // The new maximum grows with the text; without a laid-out view it follows the scale.
  const int32_t newMax = static_cast<int32_t>(std::lround(oldMax * ScaleForStep(fSizeStep) /
                                                          ScaleForStep(fSizeStep - delta)));
  fScrollMax = newMax;
  fScrollValue = ZoomedScrollValue(value, oldMax, newMax);
}

void TToolTableDoc::ShowStyledText(const std::string& toolName, const std::string& title, const TSingleVerse& verse) {
  fSizeStep = kToolTableDefaultStep;
  if (fMainText != nullptr && fMainText->fText != nullptr) {
    TText& text = *fMainText->fText;
    text.SetTextString("", false);
    text.fSizeScale = ScaleForStep(fSizeStep);
    verse.CopyToText(text, true);
    text.InvalidateAll();
  }
  fToolName = toolName;
  SetNameFromListMac(this, 500, 52, title.empty() ? toolName : title, "");
}

// ---- the view ---------------------------------------------------------------------------

void TToolTableDocView::SetupControls() {
  CreateItemControl(this, 1);
  CreateItemControl(this, 2);
  CreateItemControl(this, kToolTableHScrollItem);
  TSimpleTextDocView::SetupControls();
  ShowItem(this, kToolTableHScrollItem, true);
}

void TToolTableDocView::PlaceScrollBars() {
  Rect bounds;
  GetLocalBounds(bounds);
  if (HasItem(this, kTextScrollBarItem)) SetItemLocalFrame(this, kTextScrollBarItem, ToolTableVScrollBarRect(bounds));
  if (HasItem(this, kToolTableHScrollItem)) {
    SetItemLocalFrame(this, kToolTableHScrollItem, ToolTableHScrollBarRect(bounds));
  }
}

void TToolTableDocView::ArrangeControls() {
  TSimpleTextDoc* doc = GetSimpleDoc();
  TText* text = doc != nullptr && doc->GetMainUserText() != nullptr ? doc->GetMainUserText()->fText.get() : nullptr;
  // The vertical scroll offset survives the re-placing.
  const float kept = text != nullptr ? std::max(0.0f, text->fViewRect.top - text->fDestRect.top) : 0;
  TSimpleTextDocView::ArrangeControls();
  if (text != nullptr) {
    const int32_t columns = HasItem(this, kToolTableHScrollItem) ? GetItemValue(this, kToolTableHScrollItem) : 0;
    const float width = text->fDestRect.right - text->fDestRect.left;
    const float height = text->fDestRect.bottom - text->fDestRect.top;
    text->fDestRect.left = ToolTableTextLeft(static_cast<int16_t>(text->fViewRect.left), columns);
    text->fDestRect.right = text->fDestRect.left + width;
    text->fDestRect.top = text->fViewRect.top - kept;
    text->fDestRect.bottom = text->fDestRect.top + height;
  }
  ResetItem(kRecycleButtonItem, this);
  ResetItem(2, this);
  ResetItem(1, this);
}

void TToolTableDocView::EnableControls(bool enabled) {
  TSimpleTextDocView::EnableControls(enabled);
  if (HasItem(this, kToolTableHScrollItem)) SetItemDisabled(this, kToolTableHScrollItem, !enabled);
}

void TToolTableDocView::Draw(bool& drawn) {
  TSimpleTextDocView::Draw(drawn);
  DrawButtonBand(this, IsActive());
}
