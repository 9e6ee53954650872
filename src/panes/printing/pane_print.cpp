#include "panes/printing/pane_print.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "documents/core/text_documents.h"
#include "documents/dialog_kinds/text_print.h"
#include "documents/entry/entry_doc.h"
#include "documents/export/selection_verses.h"
#include "documents/export/single_verse.h"
#include "foundation/char_array.h"
#include "foundation/setting_descriptors.h"
#include "foundation/settings_cache.h"
#include "foundation/string_arrays.h"
#include "foundation/text_sizes_colours.h"
#include "framework/documents/document.h"
#include "modules/text/ref_list.h"
#include "modules/tools/helps_version.h"
#include "panes/core/pane_procedures.h"
#include "panes/core/proto_pane.h"
#include "panes/core/proto_pane_doc.h"
#include "panes/lookup/tool_word_lookup.h"
#include "panes/printing/print_fonts.h"
#include "platform/data/style_records.h"
#include "platform/services/alert_utils.h"
#include "text/layout/text_object.h"
#include "text/user/text_group.h"
#include "text/user/text_rows.h"

// ---- unit records ----

TUStrArray* TRefInfoArray::GetFieldNames() const {
  auto* names = new TUStrArray();
  for (const char16_t* n : {u"refIndex", u"refLength", u"totalChars"}) names->AddItem(n);
  return names;
}

void TRefInfoArray::PutField(int32_t n, int32_t field, int32_t value) {
  if (n < 1) return;
  while (Count() < 3 * n) Add(0);
  Put(value, 3 * n - 2 + field);
}

int32_t TRefInfoArray::GetField(int32_t n, int32_t field) const {
  if (n < 1 || 3 * n > Count()) return 0;
  return Get(3 * n - 2 + field);
}

TSearchPrintRec::TSearchPrintRec() = default;
TSearchPrintRec::~TSearchPrintRec() = default;

TText* TSearchPrintRec::Text(int32_t n) const {
  return n >= 1 && n <= fTextCount ? fTexts[static_cast<size_t>(n)].get() : nullptr;
}

int32_t TSearchPrintRec::LineCount() const {
  int32_t lines = 0;
  for (int32_t n = 1; n <= fTextCount; ++n)
    if (const TText* t = Text(n)) lines = std::max(lines, t->fLineCount);
  return lines;
}

bool TSearchPrintRec::Finished() const { return fLine > LineCount(); }

TSearchPrintRec* TSearchPrintArray::Item(int32_t n) const {
  return n >= 1 && n <= Count() ? fRecords[static_cast<size_t>(n - 1)].get() : nullptr;
}

TSearchPrintRec* TSearchPrintArray::Add() {
  fRecords.push_back(std::make_unique<TSearchPrintRec>());
  return fRecords.back().get();
}

// ---- column layout ----

int16_t LayOutPrintColumns(const TPrintColumnInput& in, std::vector<Rect>& columns) {
  columns.clear();
  const int32_t count = static_cast<int32_t>(in.shares.size());
  const int32_t printableWidth = in.printable.right - in.printable.left;
  const int32_t sharing = std::clamp(in.sharingPanes, 1, std::max(count, 1));
  const int32_t gaps = (sharing - 1) * in.gap;
  int32_t width = printableWidth - gaps;
  auto windowWidth = [&](int32_t i) {
    return i < static_cast<int32_t>(in.windowWidths.size()) ? in.windowWidths[static_cast<size_t>(i)] : 0;
  };
  if (in.windowWidth) {
    width = 0;
    for (int32_t i = 0; i < sharing; ++i) width += windowWidth(i);
    if (width + gaps > printableWidth) return kPrintRowTooWide;
  }
  double runningShare = 0;
  int32_t before = 0;
  for (int32_t i = 0; i < count; ++i) {
    const bool firstRow = i < in.firstRowColumns;
    if (i == in.firstRowColumns && in.secondGroupAsRow) {
      runningShare = 0;
      before = 0;
    }
    const double share = in.shares[static_cast<size_t>(i)];
    int32_t left = in.printable.left;
    int32_t columnWidth = in.windowWidth ? windowWidth(i) : width;
    if (firstRow || in.secondGroupAsRow) {
      left += static_cast<int32_t>(std::lround(width * runningShare)) + in.gap * before;
      if (!in.windowWidth && !in.panesInSequence) columnWidth = static_cast<int32_t>(std::lround(width * share));
      runningShare += share;
      ++before;
    }
    columns.push_back(Rect{in.printable.top, static_cast<int16_t>(left), in.printable.bottom,
                           static_cast<int16_t>(left + columnWidth)});
  }
  return 0;
}

int16_t SplitPrintTableRow(std::array<std::unique_ptr<TText>, kMaxPrintCells + 1>& texts) {
  TText* first = texts[1].get();
  if (first == nullptr) return 0;
  const std::string all = first->GetText();
  const size_t tab = all.find('\t');
  if (tab == std::string::npos) return 1;
  const TStyleElem* base = first->Style(1);
  int16_t cell = 1;
  size_t start = tab + 1;
  for (;;) {
    ++cell;
    // The last cell takes the rest of the row, later tabs and all.
    const size_t next = cell < kMaxPrintCells ? all.find('\t', start) : std::string::npos;
    const size_t end = next == std::string::npos ? all.size() : next;
    auto text = std::make_unique<TText>();
    text->Init(nullptr, first->fRender, first->fViewRect, base != nullptr ? base->stFontName : std::string(),
               base != nullptr ? static_cast<float>(base->stSize) : 12.0f, base != nullptr ? base->stColor : RGBColor{},
               first->fRightToLeft);
    text->fUTF8 = first->fUTF8;
    text->fLineSpacing = first->fLineSpacing;
    text->SetTextString(all.substr(start, end - start), false);
    const int32_t segStart = static_cast<int32_t>(start), segEnd = static_cast<int32_t>(end);
    for (int32_t run = 1; run <= static_cast<int32_t>(first->fRuns.size()); ++run) {
      const int32_t from = std::max(first->RunStart(run), segStart);
      const int32_t to = std::min(first->fRuns[static_cast<size_t>(run - 1)].fEnd, segEnd);
      if (from >= to) continue;
      if (const TStyleElem* style = first->Style(first->fRuns[static_cast<size_t>(run - 1)].fStyle))
        text->SetStyleForRange(from - segStart, to - segStart, *style);
    }
    texts[static_cast<size_t>(cell)] = std::move(text);
    if (next == std::string::npos) break;
    start = next + 1;
  }
  first->DeleteRange(static_cast<int32_t>(tab), first->fLength);
  return cell;
}

// ---- creation ----

namespace {

int32_t InchesToPoints(const SettingRec& rec) {
  return static_cast<int32_t>(std::lround(std::clamp(GetDoubleSetting(rec), 0.0, 5.0) * 72.0));
}

int32_t TextWidthOf(TUserTextGrp* text) {
  if (text == nullptr) return 0;
  BWRect r;
  text->GetBounds(r);
  return RoundSingleToInt(r.right - r.left);
}

BWRect ToBWRect(const Rect& r) {
  return BWRect{static_cast<float>(r.left), static_cast<float>(r.right), static_cast<float>(r.top),
                static_cast<float>(r.bottom)};
}

TProtoPaneDoc* AsPaneDoc(TDocument* doc) {
  return doc != nullptr && doc->IsProtoPaneDoc() ? static_cast<TProtoPaneDoc*>(doc) : nullptr;
}

int16_t DocKindOf(TDocument* doc) { return doc != nullptr ? doc->GetDocKind() : 0; }

// The analysis documents of sub-kinds 2, 5 and 7 show every unit as a table row.
bool IsTableDocument(TDocument* doc) {
  if (DocKindOf(doc) != kAnalysisDocKind) return false;
  const int16_t sub = doc->GetSubKind();
  return sub == 2 || sub == 5 || sub == 7;
}

// The column widths of tab set n of a text.
TColumnWidths TabSetWidths(const TText& text, int32_t tabSet) {
  std::vector<int16_t> stops;
  TColumnWidths widths;
  if (text.GetTabTable(tabSet, stops))
    for (int32_t i = 1; i < static_cast<int32_t>(stops.size()) && widths.count < kMaxRowColumns; ++i)
      widths.entries[static_cast<size_t>(widths.count++)] = stops[static_cast<size_t>(i)];
  return widths;
}

}  // namespace

TPanePrint::TPanePrint(TDocument* doc, TProtoPane* pane, TUserText* entryText, TUserTextGrp* text,
                       int32_t rangeStart, int32_t rangeEnd, bool selectionOnly, bool& ok)
    : fDoc(doc),
      fPane(pane),
      fEntryText(entryText),
      fText(text),
      fColumns(std::make_unique<TSearchPrintArray>()),
      fVerse(std::make_unique<TSingleVerse>()) {
  ok = true;
  const bool allPanes = GetBoolSetting(kSettingPrintAllPanes);
  if (allPanes) {
    const int64_t mode = GetIntSetting(kSettingPrintColumnsMode);
    if (mode == 1) {
      fSecondGroupAsRow = DocKindOf(doc) == kEntryParallel;
      fPanesInSequence = false;
    } else if (mode == 2) {
      fSecondGroupAsRow = true;
      fPanesInSequence = false;
    }
  }
  TProtoPaneDoc* paneDoc = AsPaneDoc(doc);
  const bool printsPanes = allPanes && paneDoc != nullptr;

  // The layout of every pane; a selection or a single column takes its own.
  TPrintColumnInput in;
  Rect page;
  if (doc != nullptr) doc->GetPageRect(page);
  in.printable = TextPrintRect(page, 0);
  in.gap = InchesToPoints(kSettingPrintPaneSpacing);
  in.windowWidth = GetBoolSetting(kSettingPrintWindowWidth);
  in.secondGroupAsRow = fSecondGroupAsRow;
  in.panesInSequence = fPanesInSequence;
  const int32_t paneCount = paneDoc != nullptr ? paneDoc->GetPaneCount() : 0;
  std::vector<TProtoPane*> columnPanes;
  int32_t onlyIndex = 0;  // 1-based among the laid-out panes, 0: all print
  if (printsPanes && paneCount > 0) {
    in.sharingPanes = paneDoc->GetFirstGroupCount();
    in.firstRowColumns = fPanesInSequence ? 1 : (paneDoc->fSplitIndex > 0 ? paneDoc->fSplitIndex - 1 : paneCount);
    for (int32_t n = 1; n <= paneCount; ++n) {
      TProtoPane* p = paneDoc->GetPane(n);
      in.shares.push_back(p->fWidthShare);
      in.windowWidths.push_back(TextWidthOf(p->GetPaneText()));
    }
    if (selectionOnly) {
      onlyIndex = std::max(paneDoc->GetPaneIndex(pane), 1);
      columnPanes.push_back(paneDoc->GetPane(onlyIndex));
    } else {
      for (int32_t n = 1; n <= paneCount; ++n) columnPanes.push_back(paneDoc->GetPane(n));
    }
  } else {
    in.sharingPanes = 1;
    in.firstRowColumns = 1;
    in.shares.push_back(1.0);
    in.windowWidths.push_back(TextWidthOf(pane != nullptr ? pane->GetPaneText() : text));
    columnPanes.push_back(pane);
  }
  fColumnCount = static_cast<int16_t>(columnPanes.size());
  fFirstRowColumns = onlyIndex > 0 ? 1 : static_cast<int16_t>(in.firstRowColumns);

  std::vector<Rect> rects;
  int16_t refusal = LayOutPrintColumns(in, rects);
  for (int32_t i = 0; i < fColumnCount && refusal == 0; ++i) {
    TSearchPrintRec* column = fColumns->Add();
    column->fPane = columnPanes[static_cast<size_t>(i)];
    const size_t at = onlyIndex > 0 ? static_cast<size_t>(onlyIndex - 1) : static_cast<size_t>(i);
    // A column without a pane spans the printable area.
    column->fRect = column->fPane != nullptr ? rects[at] : in.printable;
    column->fLine = 1;
    column->fTop = 0;
    if (column->fRect.right - column->fRect.left < kMinPrintColumnWidth) refusal = kPrintColumnTooNarrow;
  }
  if (refusal != 0) {
    ShowListAlert(kPanePrintAlertList, refusal, u"");
    ok = false;
    return;
  }

  fSpacing = static_cast<int16_t>(std::clamp<int64_t>(GetIntSetting(kSettingPrintSpacing), 1, 3) - 1);
  fResumeColumn = 0;
  TUserTextGrp* source = pane != nullptr ? pane->GetPaneText() : text;
  if (rangeStart >= 1 && rangeEnd >= 1) {
    fPosition = rangeStart - 1;
    fLastUnit = rangeEnd;
  } else {
    if (selectionOnly && source != nullptr) {
      // Without a selection nothing is printed.
      fPosition = std::max(source->fSelStartVerse - 1, 0);
      fLastUnit = source->fSelEndVerse;
    } else {
      fPosition = 0;
      fLastUnit = 0;
      const int32_t counted = fPanesInSequence && DocKindOf(doc) == kEntryParallel && paneDoc != nullptr
                                  ? paneDoc->GetFirstGroupCount()
                                  : fFirstRowColumns;
      for (int32_t n = 1; n <= std::min<int32_t>(counted, fColumnCount); ++n) {
        TSearchPrintRec* column = Column(n);
        const bool single = IsHorizPane(column->fPane) || IsGraphicPane(column->fPane);
        TUserTextGrp* columnText = ColumnText(*column);
        fLastUnit = std::max(fLastUnit, single ? 1 : (columnText != nullptr ? columnText->fVerseCount : 0));
      }
    }
    if (IsHorizPane(pane) && !selectionOnly && printsPanes) {
      // The verses map to the entries of the horizontal pane.
      int32_t first = 0, second = 0;
      pane->FindEntryForVerse(fPosition + 1, first, second, false);
      const int32_t start = first;
      pane->FindEntryForVerse(fLastUnit, first, second, false);
      fPosition = start - 1;
      fLastUnit = second;
    } else if (IsHorizPane(pane) && selectionOnly && fLastUnit > fPosition) {
      MapToolSelectionToList(pane);
    }
  }
  fNeedsFill = true;
  fDone = false;
  fSearchHeading = GetBoolSetting(kSettingPrintSearchHeading);
  fPageNumbers = GetBoolSetting(kSettingPrintShowPageNum);
  fPaneTitles = GetBoolSetting(kSettingPrintPaneName) && PrintsPaneTitles();
}

TPanePrint::~TPanePrint() = default;

void TPanePrint::MapToolSelectionToList(TProtoPane* pane) {
  auto* tool = dynamic_cast<THelpsVersion*>(pane->fModule);
  TProtoRefList* list = nullptr;
  pane->GetRefList(list);
  if (tool == nullptr || list == nullptr) return;
  // The articles' verses as places in the list; an end between two places
  // takes the places inside the selection, so an unmapped article prints
  // nothing rather than some other verse.
  int32_t first = 0, last = 0;
  list->FindRef(first, GetToolArticleUnit(fPosition + 1, tool));
  const bool lastFound = list->FindRef(last, GetToolArticleUnit(fLastUnit, tool));
  fPosition = first - 1;
  fLastUnit = std::min(lastFound ? last : last - 1, list->GetCount());
  fRangeInList = true;
}

TUserTextGrp* TPanePrint::ColumnText(const TSearchPrintRec& column) const {
  return column.fPane != nullptr ? column.fPane->GetPaneText() : fText;
}

int32_t TPanePrint::UnitCountOf(TSearchPrintRec& column) {
  TUserTextGrp* text = ColumnText(column);
  return text != nullptr ? text->fVerseCount : 0;
}

// ---- column texts ----

void TPanePrint::PrepareColumnTexts(TRender* render) {
  fRender = render;
  for (int32_t n = 1; n <= fColumns->Count(); ++n) {
    TSearchPrintRec& column = *Column(n);
    if (column.fPrepared) continue;
    column.fPrepared = true;
    column.fTextCount = 1;
    column.fRefCount = 0;
    column.fRefInfo = std::make_unique<TRefInfoArray>();
    TUserTextGrp* text = ColumnText(column);
    TMultiText* row = text != nullptr ? text->Row(1) : nullptr;
    TText* model = row != nullptr ? row->Text(1) : nullptr;
    if (model == nullptr) {
      column.fTextCount = 0;
      continue;
    }
    std::string fontName = text->fFontName;
    float size = text->fFontSize > 0 ? text->fFontSize : 12.0f;
    RGBColor color = text->fTextColor;
    if (!model->fRuns.empty())
      if (const TStyleElem* style = model->Style(model->fRuns.front().fStyle)) {
        fontName = style->stFontName;
        color = style->stColor;
      }
    if (const TStyleElem* style = model->Style(1); style != nullptr && style->stSize > 0) size = style->stSize;
    auto printed = std::make_unique<TText>();
    printed->Init(nullptr, render, ToBWRect(column.fRect), fontName, size, color, model->fRightToLeft);
    printed->fLineSpacing = model->fLineSpacing;
    printed->fInterlinearRows = model->fInterlinearRows;
    column.fTexts[1] = std::move(printed);
    column.fLine = 1;
    column.fLastEntry = 0;
  }
  fColumnsPrepared = true;
}

void TPanePrint::SetColumnsRender(TRender* render) {
  fRender = render;
  for (int32_t n = 1; n <= fColumns->Count(); ++n) {
    TSearchPrintRec& column = *Column(n);
    for (int32_t t = 1; t <= column.fTextCount; ++t)
      if (TText* text = column.Text(t)) text->fRender = render;
  }
}

void TPanePrint::FreeColumnTexts() {
  for (int32_t n = 1; n <= fColumns->Count(); ++n) {
    TSearchPrintRec& column = *Column(n);
    for (auto& text : column.fTexts) text.reset();
    column.fTextCount = 0;
    column.fPrepared = false;
  }
  fColumnsPrepared = false;
}

// ---- filling a block ----

void TPanePrint::FillBlock() {
  fNeedsFill = false;
  if (fPosition >= fLastUnit) {
    fDone = true;
    return;
  }
  for (int32_t n = 1; n <= fColumns->Count(); ++n) {
    TSearchPrintRec& column = *Column(n);
    if (column.fTextCount == 0) continue;
    for (size_t t = 2; t < column.fTexts.size(); ++t) column.fTexts[t].reset();
    column.fTextCount = 1;
    TText* first = column.Text(1);
    first->DeleteRange(0, first->fLength);
    first->fFrameStyle = 0;
    if (column.fPending) column.fPending->Clear();
    column.fRefInfo->Truncate(0);
    column.fRefCount = 0;
    column.fLine = 1;
  }
  for (;;) {
    ++fPosition;
    for (int32_t n = 1; n <= fColumns->Count(); ++n) AddUnitToColumn(*Column(n), fPosition);
    fDone = fPosition >= fLastUnit;
    if (fDone) break;
    bool ended = true;
    for (int32_t n = 1; n <= fColumns->Count() && ended; ++n) {
      TSearchPrintRec& column = *Column(n);
      if (column.fTextCount == 0 || UnitCountOf(column) < fPosition) continue;
      ended = ColumnEndsParagraph(column);
    }
    if (ended) break;
  }
  for (int32_t n = 1; n <= fColumns->Count(); ++n) {
    TSearchPrintRec& column = *Column(n);
    FlushPending(column);
    for (int32_t t = 1; t <= column.fTextCount; ++t) {
      TText* text = column.Text(t);
      text->MarkNeedsLayout();
      text->UpdateLayout();
    }
  }
}

void TPanePrint::AddUnitToColumn(TSearchPrintRec& column, int32_t unit) {
  if (column.fTextCount == 0) return;
  TUserTextGrp* text = ColumnText(column);
  auto* row = text != nullptr ? dynamic_cast<TMultiFillText*>(text->Row(1)) : nullptr;
  if (row == nullptr) return;
  TText* first = column.Text(1);
  int32_t firstEntry = unit, lastEntry = unit;
  // A horizontal pane printed alone takes its own entries, unless the range
  // was turned into places of the document's list.
  if (column.fPane != nullptr && !(IsHorizPane(column.fPane) && fColumnCount == 1 && !fRangeInList))
    column.fPane->FindEntryForVerse(unit, firstEntry, lastEntry, false);
  if (firstEntry <= 0) {
    // An empty paragraph keeps the columns level.
    if (column.fRefCount == 0) {
      if (!column.fPending) column.fPending = std::make_unique<TSingleVerse>();
      column.fPending->AppendString(lastEntry > 0 && lastEntry != column.fLastEntry ? "\r\r" : "\r");
    }
    return;
  }
  if (lastEntry == column.fLastEntry) return;
  column.fLastEntry = lastEntry;
  first->fViewRect = ToBWRect(column.fRect);
  first->fDestRect = first->fViewRect;
  const bool tableDoc = IsTableDocument(fDoc);
  // Those tables read left to right whatever their text's direction.
  if (DocKindOf(fDoc) == kAnalysisDocKind && (fDoc->GetSubKind() == 2 || fDoc->GetSubKind() == 7))
    first->fRightToLeft = false;
  const bool blackText = GetBoolSetting(kSettingPrintAllBlackText);
  TText* model = row->Text(1);
  for (int32_t entry = firstEntry; entry <= lastEntry && entry <= text->fVerseCount; ++entry) {
    fVerse->Clear();
    bool stop = false, error = false;
    row->BuildVerse(entry, *fVerse, stop, error, 0, true, 0);
    if (blackText) fVerse->SetRangeColor(0, fVerse->fNumChars, RGBColor{0, 0, 0});
    if (GetBoolSetting(kSettingUsePrintDefaultFontSize)) SetUnitPrintSizes(column);
    if (fVerse->fHasUTF8Chars) UseUnicodePrintFonts(*fVerse);
    const int32_t before = column.fRefCount > 0 ? column.fRefInfo->GetTotalChars(column.fRefCount) : 0;
    ++column.fRefCount;
    column.fRefInfo->PutRefIndex(column.fRefCount, entry);
    const TStyleInfoRec* firstRun = fVerse->Run(1);
    column.fRefInfo->PutRefLength(column.fRefCount,
                                  firstRun != nullptr && firstRun->stIsRef ? fVerse->RunEnd(1) : -1);
    column.fRefInfo->PutTotalChars(column.fRefCount, before + fVerse->fNumChars);
    if (!column.fPending) column.fPending = std::make_unique<TSingleVerse>();
    column.fPending->AppendVerse(*fVerse, false);
    if (model != nullptr && DocKindOf(fDoc) != kEntryNotes)
      first->SetTabTables(model->fTabTableCount, model->fTabTables.get());
    int32_t tabSet = 0;
    if (DocKindOf(fDoc) == kEntryTool && fVerse->fNumParaMarks > 0 && !fVerse->fParaMarks.empty() &&
        fVerse->fParaMarks.front() < -30000) {
      tabSet = std::abs(fVerse->fParaMarks.front() % 30000);
      if (tabSet < 1 || tabSet > first->fTabTableCount) tabSet = 0;
    }
    if (tableDoc) {
      // Every unit is a row laid out by the row's own column widths.
      TColumnWidths widths;
      row->GetColumnWidths(widths);
      FlushPending(column);
      LayOutTableRow(column, widths);
    } else if (tabSet > 0) {
      FlushPending(column);
      LayOutTableRow(column, TabSetWidths(*first, tabSet));
    } else {
      first->fFrameStyle = 0;
    }
  }
}

void TPanePrint::FlushPending(TSearchPrintRec& column) {
  TText* first = column.Text(1);
  if (first == nullptr || !column.fPending || column.fPending->fNumChars == 0) return;
  first->SetSelection(first->fLength, first->fLength);
  column.fPending->CopyToText(*first, false);
  column.fPending->Clear();
}

bool TPanePrint::ColumnEndsParagraph(const TSearchPrintRec& column) const {
  if (column.fTextCount == 1 && column.fPending && column.fPending->fNumChars > 0)
    return column.fPending->fChars[static_cast<size_t>(column.fPending->fNumChars - 1)] == '\r';
  const TText* last = column.Text(column.fTextCount);
  return last->fLength == 0 || last->fChars->GetByte(last->fLength - 1) == '\r';
}

void TPanePrint::SetUnitPrintSizes(TSearchPrintRec& column) {
  const int16_t kind = DocKindOf(fDoc);
  const bool paneDoc = AsPaneDoc(fDoc) != nullptr && kind != kEntryNotes;
  if (!paneDoc && kind != 3 && kind != 13 && kind != 16 && kind != 19) return;
  const int32_t printStep = static_cast<int32_t>(std::clamp<int64_t>(GetIntSetting(kSettingPrintFontSize), 1, 19));
  TProtoPane* pane = column.fPane;
  if (kind == kEntryTool || IsHorizToolPane(pane)) {
    std::string fontName;
    int16_t pointSize = 12;
    RGBColor color;
    GetPaneFontInfo(pane, fontName, pointSize, color);
    int32_t paneStep = 4;
    GetStepForFontSize(pointSize, paneStep);
    SetPrintFontSizes(*fVerse, EPrintSizing::kRelative, printStep, paneStep, false);
  } else if (!IsHorizNotesPane(pane)) {
    SetPrintFontSizes(*fVerse, EPrintSizing::kAbsolute, printStep, 0, PaneKindOf(pane) == kTextPane);
  }
}

void TPanePrint::LayOutTableRow(TSearchPrintRec& column, TColumnWidths widths) {
  column.fTextCount = SplitPrintTableRow(column.fTexts);
  // Cells past the set's widths take its last width, so that every cell
  // stays inside the column.
  while (widths.count > 0 && widths.count < column.fTextCount) {
    widths.entries[static_cast<size_t>(widths.count)] = widths.entries[static_cast<size_t>(widths.count - 1)];
    ++widths.count;
  }
  TText* cells[kMaxPrintCells];
  for (int32_t n = 1; n <= column.fTextCount; ++n) {
    cells[n - 1] = column.Text(n);
    if (widths.count == 0) continue;
    // Each width entry also carries its cell's direction, centring and frame.
    const int16_t entry = widths.Entry(n);
    cells[n - 1]->fRightToLeft = ColumnIsRightToLeft(entry);
    cells[n - 1]->fCentred = ColumnIsCentred(entry);
    cells[n - 1]->fFrameStyle = static_cast<int16_t>(ColumnCellFlags(entry));
  }
  LayoutColumns(column.fTextCount, cells, ToBWRect(column.fRect), widths, 0);
}
