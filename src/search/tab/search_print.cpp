#include "search/tab/search_print.h"

#include "foundation/text_convert.h"
#include "framework/documents/item_operations.h"
#include "panes/printing/pane_print.h"
#include "platform/drawing/render.h"
#include "platform/text/string_lists.h"
#include "search/tab/condition_row_controls.h"
#include "search/tab/search_doc.h"

namespace {

class TSearchPrint : public TPanePrint {
 public:
  using TPanePrint::TPanePrint;
  std::string ClassName() const override { return "TSearchPrint"; }

  void PrintHeaderText(const PointF& titlePoint) override {
    auto* doc = dynamic_cast<TSearchDoc*>(fDoc);
    std::string rangeName, optionName;
    if (doc == nullptr || fRender == nullptr || !SearchPrintHeaderTexts(*doc, rangeName, optionName)) return;
    const float rangeStart = titlePoint.h + 100;
    DrawString(rangeName, rangeStart, titlePoint.v);
    const float width = static_cast<float>(fRender->TextWidth(AnsiToUStr(rangeName)));
    // The option mode's own name is printed (not a module title looked up by it).
    DrawString(optionName, SearchPrintOptionModeOffset(rangeStart, width), titlePoint.v);
  }
};

TPanePrint* MakeSearchPrint(TProtoPaneDoc* doc, TProtoPane* currentPane, TUserText* entryText, int32_t rangeStart,
                            int32_t rangeEnd, bool selectionOnly, bool& ok) {
  return new TSearchPrint(doc, currentPane, entryText, nullptr, rangeStart, rangeEnd, selectionOnly, ok);
}

}  // namespace

float SearchPrintOptionModeOffset(float rangeStart, float rangeWidth) {
  return rangeStart + (rangeWidth > 130 ? rangeWidth : 130);
}

bool SearchPrintHeaderTexts(TSearchDoc& doc, std::string& rangeName, std::string& optionName) {
  rangeName.clear();
  optionName.clear();
  if (doc.fSearchType == kSearchVerses) return false;
  std::string bytes;
  if (doc.fRangeChoice > 1 && gSearchTabHooks.rangeName != nullptr)
    gSearchTabHooks.rangeName(doc.fRangeChoice, bytes);
  if (bytes.empty()) GetListStringMac(9000, 30, bytes);
  rangeName = MacRomanToUTF8(bytes);
  bytes.clear();
  if (doc.fFieldType >= 1 && doc.fFieldType <= 6) GetListStringMac(9410, doc.fFieldType, bytes);
  optionName = MacRomanToUTF8(bytes);
  return true;
}

TPanePrintClass TSearchDocView::GetPrintClass() { return &MakeSearchPrint; }

void TSearchDocView::Activate(bool active) {
  TPaneDocView::Activate(active);
  InvalidateItem(this, kTocButtonItem);
}

void TSearchDocView::ArrangeItems() {
  fArranged = true;
  TPaneDocView::ArrangeItems();
  // The condition rows and the buttons under the entry follow the new size.
  auto* doc = dynamic_cast<TSearchDoc*>(GetModel());
  if (doc != nullptr && gConditionRowHooks.rowsChanged != nullptr) gConditionRowHooks.rowsChanged(doc);
}

void TSearchDocView::SetBounds(const Rect& r) {
  const bool resized = r.right - r.left != fBounds.right - fBounds.left || r.bottom - r.top != fBounds.bottom - fBounds.top;
  TPaneDocView::SetBounds(r);
  // Until its first arrangement the tab arranges itself once it is set up.
  auto* doc = dynamic_cast<TSearchDoc*>(GetModel());
  if (!resized || !fArranged || fArranging || doc == nullptr) return;
  fArranging = true;
  // The buttons beside the entry first: the row controls follow the history button.
  for (int16_t item : {kEntryLeftItem, kEntryRecycleItem, kEntryLinkIconItem, kEntryLinkCountItem, kEntryHistoryItem})
    if (FindItemControl(this, item) != nullptr) ResetItem(item, this);
  doc->PlaceEntryField();
  doc->CalcContentRect();
  ArrangeItems();
  PlaceScrollBars();
  fArranging = false;
}
