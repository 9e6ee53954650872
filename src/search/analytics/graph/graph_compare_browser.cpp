#include "search/analytics/graph/graph_compare_browser.h"

#include <algorithm>

#include "foundation/text_convert.h"
#include "foundation/text_sizes_colours.h"
#include "framework/services/alert_routing.h"
#include "modules/text/version.h"
#include "panes/browse/search_all_lists.h"
#include "platform/drawing/palette_colours.h"
#include "platform/drawing/render.h"
#include "platform/text/string_lists.h"
#include "search/analytics/element_texts.h"
#include "search/analytics/graph/graph_class_popups.h"
#include "search/analytics/graph/graph_data.h"
#include "search/analytics/graph/graph_doc.h"
#include "search/analytics/graph/graph_fonts.h"
#include "search/analytics/search_results.h"
#include "settings/records/analysis_display_rec.h"

namespace {

// The first row's label.
constexpr int16_t kCurrentSearchList = 300;
constexpr int16_t kCurrentSearchEntry = 213;
// Class -1: the graph counts by module, and the rows are words and forms.
constexpr int32_t kByModuleClass = -1;
constexpr int16_t kRowFontSizeKind = 3;
constexpr int16_t kTickedColour = 7;
constexpr int16_t kRowColour = 12;

bool CompareInRect(const Rect& r, Point p) { return p.h >= r.left && p.h < r.right && p.v >= r.top && p.v < r.bottom; }

bool CompareRightToLeft(int16_t language) { return language == 3 || language == 6 || language == 7 || language == 8; }

int16_t CompareShort(int64_t v) { return static_cast<int16_t>(std::clamp<int64_t>(v, -32767, 32766)); }

std::u16string CompareLabelText(const TCompareBrowserLabelArray& labels, int32_t i, int16_t& language) {
  std::u16string textU;
  std::string text;
  labels.GetLabel(i, language, textU, text);
  if (!textU.empty()) return textU;
  return AnsiToUStr(text);
}

}  // namespace

// ---- the list ------------------------------------------------------------------

TCompareBrowser::TCompareBrowser(TObj* doc) : fDoc(doc) {}

TCompareBrowser::~TCompareBrowser() { fRowLabels.FreeLabels(); }

void TCompareBrowser::GetLabelInfo(AnalysisModuleRec& settings, bool& tagged, bool& syntax) {
  (void)settings;
  tagged = syntax = false;
}

void TCompareBrowser::EntryFlags(int32_t entry, bool& tagged, bool& syntax) const {
  (void)entry;
  tagged = syntax = false;
}

void TCompareBrowser::AddRow(int32_t key, int16_t language, const std::string& text, bool unicode) {
  fRowKeys.Add(key);
  if (unicode)
    fRowLabels.AddLabelU(AnsiToUStr(text));
  else
    fRowLabels.AddLabel(language, text);
}

void TCompareBrowser::ListItems(bool tagged) {
  const TSearchAllIndex* index = fResults->fSearchAllResults.get();
  const TSearchAllStandardLists* lists = index->fStandardLists.get();
  if (lists == nullptr) return;
  using EKind = TSearchAllStandardLists::EKind;
  // Tagged texts list lexical forms, then inflected forms; others inflected
  // forms, then key numbers. The second list's keys follow the first's.
  const EKind first = tagged ? TSearchAllStandardLists::kLemmas : TSearchAllStandardLists::kWords;
  const EKind second = tagged ? TSearchAllStandardLists::kWords : TSearchAllStandardLists::kKeyNumbers;
  const int16_t language = fResults->fEntryMode > 0 ? fResults->fEntryMode : int16_t{1};
  const auto unicodeOf = [lists](EKind kind, int32_t id) {
    return lists->IsUnicode() || (kind == TSearchAllStandardLists::kWords && lists->WordIsUnicode(id));
  };
  const int32_t firstCount = lists->Count(first);
  const int32_t secondCount = lists->Count(second);
  for (int32_t id = 1; id <= firstCount; ++id) AddRow(id, language, lists->Text(first, id), unicodeOf(first, id));
  if (firstCount > 0 && secondCount > 0) AddRow(kCompareSeparatorKey, 1, std::string(), false);
  for (int32_t id = 1; id <= secondCount; ++id)
    AddRow(id + firstCount + 1, language, lists->Text(second, id), unicodeOf(second, id));
}

void TCompareBrowser::ListModules(bool tagged, bool syntax) {
  const TSearchAllObjArray& rows = fResults->fSearchAllResults->fResults;
  const int16_t kind = GraphKind();
  for (int32_t n = 1; n <= rows.Count(); ++n) {
    const TSearchAllObj* row = rows.GetObj(n);
    if (row == nullptr || (row->fModuleKind != 0 && row->fModuleKind != 10)) break;
    if (row->fHitPositions == nullptr || row->fHits < 1) continue;
    bool listed = true;
    if (kind == kGraphAlongText || kind == kGraphAlongTextByItem) {
      // A row left out of the searches the graph follows has no plot here.
      listed = !row->fBool2;
    } else if (tagged || syntax) {
      bool entryTagged = false;
      bool entrySyntax = false;
      EntryFlags(n, entryTagged, entrySyntax);
      listed = tagged ? !entrySyntax : !entryTagged;
    }
    if (listed) AddRow(n, 1, row->fModuleName, true);
  }
}

void TCompareBrowser::Refill() {
  fRowKeys.Clear();
  fRowLabels.FreeLabels();
  BindData();
  if (fResults != nullptr && fResults->fSearchAllResults != nullptr) {
    AnalysisModuleRec settings;
    bool tagged = false;
    bool syntax = false;
    GetLabelInfo(settings, tagged, syntax);
    if (fDisplay != nullptr && fDisplay->theclass == kByModuleClass)
      ListItems(tagged);
    else
      ListModules(tagged, syntax);
  }
  if (fRowKeys.Count() > 0) {
    std::u16string current;
    GetListString(kCurrentSearchList, kCurrentSearchEntry, current);
    fRowKeys.InsertItem(kCompareCurrentSearchKey, 1);
    fRowLabels.InsertLabelU(current, 1);
    fRowKeys.InsertItem(kCompareSeparatorKey, 2);
    fRowLabels.InsertLabelU(std::u16string(), 2);
  }
  UpdateScrollRange();
}

int32_t TCompareBrowser::VisibleRows() const { return std::max(fViewHeight, 0) / kCompareRowHeight + 1; }

void TCompareBrowser::UpdateScrollRange() {
  fBarMax = std::max(fRowKeys.Count() - VisibleRows() + 1, 0);
  fBarShown = fBarMax > 0;
  // Fewer rows than before keep the list within its new range.
  fScrollPos = std::clamp(fScrollPos, 0, fBarMax * kCompareRowHeight);
  SetScrollBarValue();
}

void TCompareBrowser::SetScrollBarValue() { fBarValue = fScrollPos / kCompareRowHeight; }

int32_t TCompareBrowser::GetScrollDelta(ECompareScrollPart part, int32_t newValue) const {
  const int32_t page = std::max(fViewHeight - kCompareRowHeight, 0);
  switch (part) {
    case ECompareScrollPart::kUpArrow: return -kCompareRowHeight;
    case ECompareScrollPart::kDownArrow: return kCompareRowHeight;
    case ECompareScrollPart::kPageUp: return -page;
    case ECompareScrollPart::kPageDown: return page;
    case ECompareScrollPart::kThumb: return (newValue - fBarValue) * kCompareRowHeight;
    default: return 1;
  }
}

bool TCompareBrowser::DoItemTrack(int32_t delta) {
  const int32_t before = fScrollPos;
  fScrollPos = std::clamp(fScrollPos + delta, 0, fBarMax * kCompareRowHeight);
  if (fScrollPos == before) return false;
  SetScrollBarValue();
  return true;
}

int32_t TCompareBrowser::RowKeyAt(Point p) const {
  if (p.v < 0 || p.h < 0 || p.h >= fWidth || (fViewHeight > 0 && p.v >= fViewHeight)) return 0;
  const int32_t row = (p.v + fScrollPos) / kCompareRowHeight + 1;
  return row >= 1 && row <= fRowKeys.Count() ? fRowKeys.Get(row) : 0;
}

bool TCompareBrowser::IsTicked(int32_t key) const {
  if (fPlotKeys == nullptr) return false;
  for (int32_t i = 1; i <= fPlotKeys->Count(); ++i)
    if (fPlotKeys->Get(i) == key) return true;
  return false;
}

bool TCompareBrowser::TickRow(int32_t key) {
  if (key == kCompareSeparatorKey || fPlotKeys == nullptr || fPlotLabels == nullptr) return false;
  int32_t at = 0;
  for (int32_t i = 1; i <= fPlotKeys->Count() && at == 0; ++i)
    if (fPlotKeys->Get(i) == key) at = i;
  if (at > 0) {
    fPlotKeys->DeleteItem(at);
    if (at <= fPlotLabels->Count()) {
      TObj* label = fPlotLabels->Get(at);
      fPlotLabels->Delete(at);
      delete label;
    }
  } else if (fKeptCount + fPlotKeys->Count() < kGraphMaxPlots) {
    int32_t row = 0;
    for (int32_t i = 1; i <= fRowKeys.Count() && row == 0; ++i)
      if (fRowKeys.Get(i) == key) row = i;
    auto* label = new TCompareBrowserLabel();
    if (row > 0) fRowLabels.GetLabel(row, label->fLanguage, label->fTextU, label->fText);
    // The labels run in step with the keys: a missing one is made up first.
    while (fPlotLabels->Count() < fPlotKeys->Count()) fPlotLabels->AddLabel(1, std::string());
    fPlotKeys->Add(key);
    fPlotLabels->Insert(label, fPlotKeys->Count());
  } else {
    ShowAlertDetailForDocMac(kCompareAlertList, kCompareTooManyPlots, kCompareTooManyPlotsDetail, std::string(),
                             dynamic_cast<TDocument*>(fDoc));
    return false;
  }
  RecomputeGraph(false);
  return true;
}

// ---- bound to a graph window ------------------------------------------------------

TNewCompareBrowser::TNewCompareBrowser(TNewGraphDoc* doc)
    : TCompareBrowser(doc), fGraphDoc(doc), fGraphData(doc != nullptr ? doc->Graph() : nullptr) {
  Refill();
}

void TNewCompareBrowser::BindData() {
  if (fGraphDoc == nullptr || fGraphData == nullptr) return;
  fResults = fGraphDoc->fSearchResults.get();
  fKeptCount = fGraphData->fKeptPlots;
  fModule = fGraphData->fModule;
  fDisplay = fGraphData->fDisplay.get();
  TGraphPoints* points = fGraphData->Points();
  fPlotKeys = points != nullptr ? &points->fPlotKeys : nullptr;
  fPlotLabels = points != nullptr ? &points->fLabels : nullptr;
}

void TNewCompareBrowser::RecomputeGraph(bool densityStep) {
  if (fGraphDoc != nullptr) fGraphDoc->Recompute(densityStep);
}

void TNewCompareBrowser::GetLabelInfo(AnalysisModuleRec& settings, bool& tagged, bool& syntax) {
  tagged = syntax = false;
  if (fGraphDoc == nullptr || fGraphData == nullptr) return;
  fGraphDoc->GetTagFlags(tagged, syntax);
  LabelSettings(*fGraphData, tagged, syntax, settings);
  settings.fTagged = tagged;
}

int16_t TNewCompareBrowser::GraphKind() const { return fGraphDoc != nullptr ? fGraphDoc->Kind() : 0; }

void TNewCompareBrowser::EntryFlags(int32_t entry, bool& tagged, bool& syntax) const {
  tagged = syntax = false;
  if (fResults == nullptr || fResults->fSearchAllResults == nullptr) return;
  const TSearchAllObj* row = fResults->fSearchAllResults->fResults.GetObj(entry);
  if (row == nullptr) return;
  bool failed = false;
  const auto* text = dynamic_cast<const TVersion*>(OpenResultModule(*row, failed));
  if (text == nullptr || failed) return;
  tagged = text->fTagged;
  syntax = text->HasSyntaxModules();
}

// ---- the view ---------------------------------------------------------------------

void TCompareBrowserView::Place(const Rect& bounds) {
  fBounds = bounds;
  if (fBrowser == nullptr) return;
  fBrowser->fViewHeight = bounds.bottom - bounds.top;
  fBrowser->UpdateScrollRange();
}

Rect TCompareBrowserView::Divider() const {
  const int16_t left = CompareShort(int64_t{fBounds.right} - 1);
  return Rect{fBounds.top, left, fBounds.bottom, CompareShort(int64_t{left} + 5)};
}

Rect TCompareBrowserView::ScrollBar() const {
  const int16_t right = CompareShort(int64_t{fBounds.right} - 1);
  return Rect{fBounds.top, CompareShort(int64_t{right} - kCompareScrollBarWidth), fBounds.bottom, right};
}

bool TCompareBrowserView::OnDivider(Point p) const { return CompareInRect(Divider(), p); }

bool TCompareBrowserView::Contains(Point p) const { return CompareInRect(fBounds, p); }

ECompareScrollPart TCompareBrowserView::ScrollPartAt(Point p) const {
  if (fBrowser == nullptr || !fBrowser->fBarShown || !fBrowser->fBarEnabled) return ECompareScrollPart::kNone;
  const Rect bar = ScrollBar();
  if (!CompareInRect(bar, p)) return ECompareScrollPart::kNone;
  if (p.v < bar.top + kCompareScrollBarWidth) return ECompareScrollPart::kUpArrow;
  if (p.v >= bar.bottom - kCompareScrollBarWidth) return ECompareScrollPart::kDownArrow;
  const int32_t track = bar.bottom - bar.top - 3 * kCompareScrollBarWidth;
  const int32_t thumbTop = bar.top + kCompareScrollBarWidth +
                           (fBrowser->fBarMax > 0 ? track * fBrowser->fBarValue / fBrowser->fBarMax : 0);
  if (p.v < thumbTop) return ECompareScrollPart::kPageUp;
  if (p.v >= thumbTop + kCompareScrollBarWidth) return ECompareScrollPart::kPageDown;
  return ECompareScrollPart::kThumb;
}

int32_t TCompareBrowserView::ThumbValueAt(int32_t v) const {
  if (fBrowser == nullptr || fBrowser->fBarMax <= 0) return 0;
  const Rect bar = ScrollBar();
  const int32_t track = std::max(bar.bottom - bar.top - 3 * kCompareScrollBarWidth, 1);
  const int32_t from = v - bar.top - kCompareScrollBarWidth - kCompareScrollBarWidth / 2;
  // The nearest whole row: the thumb never stops between two rows.
  const int32_t value = (2 * from * fBrowser->fBarMax + track) / (2 * track);
  return std::clamp(value, 0, fBrowser->fBarMax);
}

bool TCompareBrowserView::MouseMoved(Point p, int16_t& cursor) {
  cursor = 0;
  if (fBrowser == nullptr) return false;
  if (OnDivider(p)) {
    cursor = kCompareDividerCursor;
    return false;
  }
  const int32_t key =
      Contains(p) ? fBrowser->RowKeyAt(Point{CompareShort(int64_t{p.v} - fBounds.top), CompareShort(int64_t{p.h} - fBounds.left)})
                  : 0;
  const bool changed = key != fHoverKey;
  fHoverKey = key;
  if (key != kCompareSeparatorKey) cursor = kCompareRowCursor;
  return changed;
}

bool TCompareBrowserView::Click(Point p) {
  if (fBrowser == nullptr || !Contains(p) || OnDivider(p)) return false;
  const ECompareScrollPart part = ScrollPartAt(p);
  if (part != ECompareScrollPart::kNone) {
    const int32_t value = part == ECompareScrollPart::kThumb ? ThumbValueAt(p.v) : 0;
    fBrowser->DoItemTrack(fBrowser->GetScrollDelta(part, value));
    return true;
  }
  const int32_t key = fBrowser->RowKeyAt(Point{CompareShort(int64_t{p.v} - fBounds.top), CompareShort(int64_t{p.h} - fBounds.left)});
  if (key != kCompareSeparatorKey) fBrowser->TickRow(key);
  return true;
}

bool TCompareBrowserView::Wheel(int32_t notches) {
  if (fBrowser == nullptr || notches == 0) return false;
  return fBrowser->DoItemTrack(-notches * kCompareRowHeight);
}

void TCompareBrowserView::Draw(TRender& render, bool active) const {
  if (fBrowser == nullptr) return;
  render.SaveState();
  RGBColor back;
  GetThemeBkgrColor(3, active, back);
  render.SetBackColor(back);
  render.DoEraseRect(fBounds);
  RGBColor line;
  GetThemeBkgrColor(3, !active, line);
  line.red = static_cast<uint16_t>(line.red * 3 / 4);
  line.green = static_cast<uint16_t>(line.green * 3 / 4);
  line.blue = static_cast<uint16_t>(line.blue * 3 / 4);
  const TSearchResults* results = fBrowser->fResults;
  if (results != nullptr && results->fSearchAllResults != nullptr) {
    const int32_t left = fBounds.left + 3;
    const int32_t right = fBounds.right - 1 - (fBrowser->fBarShown ? kCompareScrollBarWidth : 0);
    const RGBColor ticked = ThemeColorValue(kTickedColour);
    RGBColor plain = ThemeColorValue(kRowColour);
    LightenRGBColor(plain, 1.2f);
    int16_t fontLanguage = 0;
    for (int32_t r = 1; r <= fBrowser->fRowKeys.Count(); ++r) {
      const int32_t top = fBounds.top + (r - 1) * kCompareRowHeight - fBrowser->fScrollPos;
      const int32_t bottom = top + kCompareRowHeight;
      if (bottom <= fBounds.top) continue;
      const int32_t key = fBrowser->fRowKeys.Get(r);
      if (key == kCompareSeparatorKey) {
        const int32_t width = right - left;
        render.SetForeColor(line);
        render.MoveTo(static_cast<float>(left + width / 7), static_cast<float>(top + kCompareRowHeight / 2));
        render.LineTo(static_cast<float>(left + width * 6 / 7), static_cast<float>(top + kCompareRowHeight / 2));
      } else {
        const bool isTicked = fBrowser->IsTicked(key);
        if (isTicked || key == fHoverKey) {
          render.SetForeColor(ticked);
          const int16_t squareTop = CompareShort(top + (kCompareRowHeight - 4) / 2);
          render.DoPaintRect(Rect{squareTop, CompareShort(left + 3), CompareShort(squareTop + 4), CompareShort(left + 7)});
        }
        int16_t language = 1;
        std::u16string text = CompareLabelText(fBrowser->fRowLabels, r, language);
        if (language != fontLanguage) {
          std::string fontName;
          int32_t size = 0;
          FontForLanguage(language, kRowFontSizeKind, fontName, size, language == 1);
          render.SetFont(fontName, 0, static_cast<float>(size));
          fontLanguage = language;
        }
        if (CompareRightToLeft(language)) std::reverse(text.begin(), text.end());
        // Cut to the row's width.
        const int32_t room = right - (left + 12);
        while (!text.empty() && render.TextWidth(text) > room) text.pop_back();
        render.SetForeColor(isTicked ? ticked : plain);
        render.DrawText(text, Point{CompareShort(bottom - 4), CompareShort(left + 12)});
      }
      if (bottom >= fBounds.bottom) break;
    }
  }
  if (fBrowser->fBarShown) {
    // The scroll bar: its track, the arrows' ends and the thumb at its row.
    const Rect bar = ScrollBar();
    RGBColor track = back;
    LightenRGBColor(track, 0.9f);
    render.SetForeColor(track);
    render.DoPaintRect(bar);
    render.SetForeColor(line);
    render.DoFrameRect(bar);
    const int32_t length = bar.bottom - bar.top - 3 * kCompareScrollBarWidth;
    const int32_t thumbTop = bar.top + kCompareScrollBarWidth +
                             (fBrowser->fBarMax > 0 ? length * fBrowser->fBarValue / fBrowser->fBarMax : 0);
    render.DoPaintRect(Rect{CompareShort(thumbTop), CompareShort(bar.left + 2), CompareShort(thumbTop + kCompareScrollBarWidth),
                            CompareShort(bar.right - 2)});
    render.MoveTo(bar.left, static_cast<float>(bar.top + kCompareScrollBarWidth));
    render.LineTo(bar.right, static_cast<float>(bar.top + kCompareScrollBarWidth));
    render.MoveTo(bar.left, static_cast<float>(bar.bottom - kCompareScrollBarWidth));
    render.LineTo(bar.right, static_cast<float>(bar.bottom - kCompareScrollBarWidth));
  }
  // The themed line down the column's right edge.
  render.SetForeColor(line);
  render.MoveTo(static_cast<float>(fBounds.right - 1), fBounds.top);
  render.LineTo(static_cast<float>(fBounds.right - 1), fBounds.bottom);
  render.RestoreState();
}
