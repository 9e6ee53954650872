#include "search/analytics/stat_doc_view.h"

#include "controls/control_factory.h"
#include "framework/application/application.h"
#include "framework/documents/control.h"
#include "framework/documents/item_operations.h"
#include "framework/records/tutorial_events.h"
#include "search/analytics/long_text.h"
#include "search/analytics/stat_doc.h"
#include "search/analytics/stat_doc_view_lines.h"
#include "settings/records/analysis_display_rec.h"
#include "text/layout/text_object.h"

namespace {

// The caption of the report line under a point of item 550 (in the item's
// coordinates); empty when the line is not of an intertext column.
std::u16string CaptionAt(TStatDoc& doc, const PointF& at, float& lineTop) {
  TLongText* text = doc.GetLongTextObject();
  if (text == nullptr || !doc.fTaggedText || doc.ParagraphCount() < 1 || text->RowCount() < 1) return {};
  const int32_t paragraph = text->VerseAtPoint(at);
  if (paragraph < 1) return {};
  int32_t line = 0;
  TText* row = nullptr;
  text->LineAtOffset(at.v - text->RowTop(1), line, row);
  if (row == nullptr || line < 1) return {};
  const std::string chars = row->GetText();
  const int32_t start = row->LineStart(line);
  if (start < 0 || start > static_cast<int32_t>(chars.size())) return {};
  std::u16string leading;
  for (size_t i = static_cast<size_t>(start); i < chars.size() && chars[i] == '\t'; ++i) leading += u'\t';
  const int32_t level = StatLineLevel(leading);
  if (level < 1) return {};
  const int32_t position = StatWordPositionOf(doc.fSectionStarts, paragraph);
  const TSortTypeArray* order = doc.fStatSettings->GetOrder(position);
  if (order == nullptr || level > order->Count()) return {};
  const ESortType type = order->Get(level);
  if (!IsCaptionedElement(type) || gIntertextCaptionProc == nullptr) return {};
  lineTop = at.v;
  return gIntertextCaptionProc(&doc, position, type);
}

}  // namespace

TStatDocView::TStatDocView(TQuorvaView* parent, TQuorvaModel* model, const Rect& bounds)
    : TLinkDocView(parent, model, bounds) {}

TStatDoc* TStatDocView::GetStatDoc() const { return dynamic_cast<TStatDoc*>(GetModel()); }

void TStatDocView::SetupControls() {
  TLinkDocView::SetupControls();
  CreateItemControl(this, kStatSortLabelItem);
  CreateItemControl(this, kStatSortPopupItem);
  ShowItem(this, kStatSortLabelItem, true);
  ShowItem(this, kStatSortPopupItem, true);
  CreateItemControl(this, kStatHoverLabelItem);
  ShowItem(this, kStatHoverLabelItem, false);
}

void TStatDocView::ArrangeControls() {
  for (int16_t item : {kStatSortLabelItem, kStatSortPopupItem})
    if (HasItem(this, item)) ResetItem(item, this);
  TLinkDocView::ArrangeControls();
}

bool TStatDocView::MouseMoved(const QuorvaEvent& event, Point p) {
  UpdateHoverLabel(p);
  return TLinkDocView::MouseMoved(event, p);
}

void TStatDocView::UpdateHoverLabel(Point p) {
  TStatDoc* doc = GetStatDoc();
  if (doc == nullptr || !HasItem(this, kStatHoverLabelItem)) return;
  Rect frame;
  GetItemBounds(this, kLinkTextItem, frame);
  const bool inside = p.h >= frame.left && p.h < frame.right && p.v >= frame.top && p.v < frame.bottom;
  float lineTop = 0;
  const std::u16string caption =
      inside ? CaptionAt(*doc, PointF{float(p.h - frame.left), float(p.v - frame.top)}, lineTop) : std::u16string();
  if (caption.empty()) {
    ShowItem(this, kStatHoverLabelItem, false);
    return;
  }
  SetItemTextW(this, kStatHoverLabelItem, caption);
  MoveItemToAndShow(this, kStatHoverLabelItem,
                    Point{static_cast<int16_t>(frame.top + lineTop - 8), static_cast<int16_t>(p.h + 6)});
}

void TStatDocView::TripleClick(const QuorvaEvent& event, int16_t itemNumber, Point p) {
  (void)p;
  NotifyTutorialEx("tripleClick", std::string(), this, FindItemControl(this, itemNumber), GetStatDoc(), 0);
  if (TApplication* app = TheApplication()) app->DoMenuCommand(kSearchSelectionMenu, kSearchSelectionItem);
}
