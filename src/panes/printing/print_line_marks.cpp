// Highlights and compare marks behind the printed lines. The units of a
// block lie one after another in text 1 (their extents come from fRefInfo);
// each unit's stored positions count from the end of its reference label.

#include <algorithm>
#include <cmath>

#include "framework/documents/item_operations.h"
#include "highlights/color_hilite.h"
#include "highlights/hilite_data.h"
#include "highlights/hilite_drawing.h"
#include "highlights/hilite_files.h"
#include "highlights/marks/diff_mark_paint.h"
#include "highlights/marks/diff_text_verse.h"
#include "highlights/marks/tool_line_paint.h"
#include "highlights/marks/visible_range.h"
#include "modules/text/ref_list.h"
#include "modules/text/version.h"
#include "panes/core/pane_procedures.h"
#include "panes/core/proto_pane.h"
#include "panes/core/proto_pane_doc.h"
#include "panes/lookup/pane_lookup.h"
#include "panes/printing/pane_print.h"
#include "panes/printing/print_line_marks.h"
#include "platform/drawing/render.h"
#include "settings/records/pane_display_rec.h"
#include "text/layout/text_object.h"

namespace {

// The window item that switches the marking of text differences on.
constexpr int32_t kPrintCompareSwitchItem = 90;

// Where each unit of a block lies in text 1.
class TPrintedUnitLines : public TTextToolLines {
 public:
  TPrintedUnitLines(TText* text, const TSearchPrintRec& column) : TTextToolLines(text), fColumn(column) {}
  // unit is the unit's place in the block.
  bool UnitRange(int32_t unit, int32_t& start, int32_t& end) override {
    if (unit < 1 || unit > fColumn.fRefCount) return false;
    start = (unit > 1 ? fColumn.fRefInfo->GetTotalChars(unit - 1) : 0) +
            std::max(fColumn.fRefInfo->GetRefLength(unit), 0);
    end = fColumn.fRefInfo->GetTotalChars(unit);
    return start < end;
  }

 private:
  const TSearchPrintRec& fColumn;
};

// The verse of a text pane's unit in the pane's own text; false without one.
bool UnitVerse(TProtoPane* pane, int32_t unit, int32_t& verse) {
  TProtoRefList* list = nullptr;
  pane->GetRefList(list);
  verse = list != nullptr ? static_cast<int32_t>(list->RefAt(unit)) : unit;
  bool converted = false;
  pane->ConvertReference(verse, converted);
  return converted;
}

}  // namespace

bool TPanePrint::ShowsTextDifferences() {
  TProtoPaneDoc* doc = fDoc != nullptr && fDoc->IsProtoPaneDoc() ? static_cast<TProtoPaneDoc*>(fDoc) : nullptr;
  TQuorvaView* view = doc != nullptr ? doc->GetView() : nullptr;
  return view != nullptr && GetItemValue(view, kPrintCompareSwitchItem) > 0;
}

TProtoPane* TPanePrint::GetComparePartner(TProtoPane* pane) {
  TProtoPane* partner = nullptr;
  return FindComparePartner(pane, partner) ? partner : nullptr;
}

bool TPanePrint::GetUnitDifferences(TProtoPane* pane, TProtoPane* partner, int32_t unit, TDiffHiliteArray& marks) {
  auto* text = dynamic_cast<TVersion*>(pane->fModule);
  auto* other = dynamic_cast<TVersion*>(partner->fModule);
  int32_t verse = 0, otherVerse = 0;
  if (text == nullptr || other == nullptr || !UnitVerse(pane, unit, verse) || !UnitVerse(partner, unit, otherVerse))
    return false;
  return ComputeTextVerseDifferences(*text, verse, *other, otherVerse, TDiffOptions::FromSettings(), marks);
}

bool TPanePrint::PrepareLineMarks(TSearchPrintRec& column, TPrintLineMarks& marks) {
  marks = TPrintLineMarks();
  TProtoPane* pane = column.fPane;
  // Only text 1 holds the units; the cells of a table row do not.
  if (pane == nullptr || column.fTextCount != 1 || column.fRefCount == 0 || fRender == nullptr) return false;
  const int32_t kind = PaneKindOf(pane);
  const bool tool = kind == kToolPane || kind == kHorizToolPane;
  if (gColorHilite != nullptr && (tool || kind == kTextPane)) {
    const TPaneDisplayRec* display = pane->GetDisplayRec();
    marks.hideWords = display != nullptr && display->hidewordhilite;
    marks.hideVerses = display != nullptr && display->hideversehilite;
    if (tool || !(marks.hideWords && marks.hideVerses)) {
      for (int32_t n = 1; n <= column.fRefCount && !marks.hilites; ++n) {
        int32_t set = 0, entry = 0;
        marks.hilites = pane->GetHiliteAt(column.fRefInfo->GetRefIndex(n), set, entry);
      }
    }
    marks.toolHilites = tool;
    if (marks.hilites && !tool) pane->GetModuleName(marks.moduleName);
  }
  if (kind == kTextPane && ShowsTextDifferences()) marks.partner = GetComparePartner(pane);
  if (marks.partner != nullptr) marks.text = column.Text(1)->GetText();
  return marks.Any();
}

void TPanePrint::DrawLineMarks(TSearchPrintRec& column, int32_t line, TPrintLineMarks& marks) {
  TText* text = column.Text(1);
  const TLinePos* rec = GetLinePosRec(text->fLines.get(), line);
  if (rec == nullptr) return;
  TPrintedUnitLines lines(text, column);
  for (const TUnitPart& part : UnitsOnLine(*column.fRefInfo, column.fRefCount, text->LineStart(line), rec->cEndPos)) {
    const int32_t unit = column.fRefInfo->GetRefIndex(part.n);
    int32_t start = 0, end = 0;
    if (!lines.UnitRange(part.n, start, end)) continue;
    int32_t set = 0, entry = 0;
    if (marks.hilites && column.fPane->GetHiliteAt(unit, set, entry)) {
      if (marks.toolHilites) {
        if (const THiliteToolInfoRec* info = gColorHilite->GetToolInfo(set))
          DrawToolLineHilites(*fRender, *gColorHilite, *info, entry, part.n, 0, lines, line, start);
      } else if (THiliteVerseInfoRec* info = gColorHilite->GetCorpusInfo(set)) {
        // The label (the verse number) is where whole-verse symbols go.
        const int32_t unitStart = part.n > 1 ? column.fRefInfo->GetTotalChars(part.n - 1) : 0;
        TTextLineSpan span;
        if (GetTextLineSpan(*text, line, unitStart, end, span)) {
          const int32_t label = start - unitStart;
          THiliteLine verseLine;
          verseLine.start = span.first - label;
          verseLine.stop = span.last - label;
          verseLine.markerPos = -label;
          verseLine.markerLen = label;
          verseLine.top = span.top;
          verseLine.bottom = span.contentsBottom;
          verseLine.baseline = span.baseline;
          verseLine.leading = span.leading;
          const float width = text->fDestRect.right - text->fDestRect.left, left = text->fDestRect.left;
          auto pixel = [&](int32_t position) {
            const float x = TextLinePixel(*text, line, start + position);
            return text->fRightToLeft ? width - x : x;
          };
          DrawVerseLineHilites(*fRender, *gColorHilite, *info, marks.moduleName, entry, verseLine, marks.hideWords,
                               marks.hideVerses, [&](const TLineHilite& item, float& l, float& r) {
                                 l = pixel(item.start);
                                 r = pixel(item.stop);
                                 if (r < l) std::swap(l, r);
                                 l += left;
                                 r += left;
                               });
        }
      }
    }
    if (marks.partner != nullptr) {
      auto found = marks.differences.find(unit);
      if (found == marks.differences.end()) {
        TDiffHiliteArray differences;
        if (!GetUnitDifferences(column.fPane, marks.partner, unit, differences)) differences.Clear();
        found = marks.differences.emplace(unit, std::move(differences)).first;
      }
      TDiffMarkLine markLine;
      if (found->second.Count() > 0 && GetTextDiffMarkLine(*text, line, start, end, markLine))
        DrawVerseDiffMarks(*fRender, found->second, 0, markLine, marks.text, TextDiffPixel(*text, line));
    }
  }
}
