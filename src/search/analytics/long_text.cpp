#include "search/analytics/long_text.h"

#include <algorithm>

#include "documents/export/single_verse.h"
#include "foundation/char_array.h"
#include "modules/tools/helps_version.h"
#include "foundation/text_sizes_colours.h"
#include "framework/documents/document.h"
#include "framework/services/help_records.h"
#include "search/analytics/long_text_display_list.h"
#include "search/analytics/long_text_doc.h"
#include "text/layout/text_object.h"
#include "text/records/text_records.h"
#include "text/user/user_document.h"

void LongTextColumnShares(int16_t subKind, int16_t columnCount, TColumnWidths& columns) {
  columns = TColumnWidths{};
  if (columnCount <= 0) return;
  columns.count = std::min<int16_t>(columnCount, kMaxRowColumns);
  if (subKind == kParseLinkSubKind && columns.count >= 3) {
    columns.entries[0] = 20;
    columns.entries[1] = 20;
    columns.entries[2] = 60;
    return;
  }
  if (subKind == kDifferenceLinkSubKind && columns.count >= 3) {
    columns.entries[0] = 20;
    columns.entries[1] = 40;
    columns.entries[2] = 40;
    return;
  }
  for (int16_t n = 0; n < columns.count; ++n) columns.entries[static_cast<size_t>(n)] = 100 / columnCount;
}

int16_t LongTextTabPointSize(int16_t step) {
  static const int16_t kLadder[] = {8, 10, 12, 14, 16, 18, 21};
  return step >= 1 && step <= 7 ? kLadder[step - 1] : 14;
}

// ---- the element ----

TLongTextElem::TLongTextElem(const TRowSetup& setup, TDocument* document, bool showsHits, const TColumnWidths& columns,
                             TUserTextGrp* group, TLongTextDisplayList* displayList)
    : THelpsPaneTextElem(setup, nullptr, false, false, group, nullptr),
      fOwnerDocument(document),
      fDisplayList(displayList),
      fColumns(columns),
      fShowsHits(showsHits),
      fReportFont(setup.fontName.empty() ? std::string(kReportFontSpec) : setup.fontName) {}

TLongTextElem::~TLongTextElem() = default;

void TLongTextElem::Assign(const TMultiText& other) {
  THelpsPaneTextElem::Assign(other);
  const auto* source = dynamic_cast<const TLongTextElem*>(&other);
  if (source == nullptr) return;
  fOwnerDocument = source->fOwnerDocument;
  fDisplayList = source->fDisplayList;
  fColumns = source->fColumns;
  fShowsHits = source->fShowsHits;
  fReportFont = source->fReportFont;
}

void TLongTextElem::GetElementNumber(TIntArray& numbers) {
  numbers.Truncate(0);
  numbers.AddItem(fColumns.count);
  for (int16_t value : fColumns.entries) numbers.AddItem(value);
}

void TLongTextElem::GetDisplaySource(TDisplayList*& displayList) { displayList = fDisplayList; }

int32_t TLongTextElem::GetUnitCount() { return fDisplayList != nullptr ? fDisplayList->EntryCount() : 0; }

bool TLongTextElem::ReadEntryLevels(int32_t, int32_t& level, int32_t& previousLevel) {
  level = previousLevel = 0;
  return fColumns.count > 1;
}

void TLongTextElem::ApplyHypers(const THyperArray& hypers, bool& error) {
  if (fShowsHits) THelpsPaneTextElem::ApplyHypers(hypers, error);
}

void TLongTextElem::GetFontInfo(std::string& fontName, std::string& paneFontName, int16_t& pointSize,
                                RGBColor& paneColor, RGBColor& color) {
  // Report runs carry their own sizes: the base size 12 leaves them as written.
  fontName = paneFontName = fReportFont;
  pointSize = 12;
  GetThemeBkgrColor(12, true, paneColor);
  color = paneColor;
}

void TLongTextElem::FillUnits(VsBuildRec& rec, int32_t, bool, bool& error) {
  ReadUnitText(rec, rec.firstUnit, error);
  if (!error) LoadNextUnit(rec, false, error);
}

void TLongTextElem::ReadUnitText(VsBuildRec& rec, int32_t unit, bool& error) {
  rec.unitLength = 0;
  fUnitStyleCount = 0;
  fUnitHypers->Truncate(0);
  fRemovedLines->Truncate(0);
  if (error) return;
  TDisplayList* list = fDisplay != nullptr ? fDisplay : fDisplayList;
  auto* longList = dynamic_cast<TLongTextDisplayList*>(list);
  const int32_t entry = fUnitIsEntry ? unit - kRelativeEntryBase : GetUnitEntry(unit);
  if (longList == nullptr) {
    error = true;
    return;
  }
  fUnitEntry = entry;
  if (rec.unitText == nullptr) rec.unitText = std::make_unique<TCharArray>();
  rec.unitText->SetSize(0);
  int32_t length = 0;
  longList->ReadEntryText(entry, *rec.unitText, error, length);
  if (error) return;
  rec.unitLength = length;
  longList->ReadEntryStyles(*fUnitStyles, entry, error, false, fUnitStyleCount);
  if (error) return;
  THyperArray* hypers = fUnitHypers.get();
  longList->ReadEntryHypers(hypers, entry, error);
  if (error) return;
  const int32_t absolute = entry >= 1 ? entry : entry + kRelativeEntryBase;
  fUnitUnicode = longList->GetEntryFlag(absolute);
  if (rec.hits != nullptr) longList->AddEntryHitRanges(absolute, *rec.hits, rec.builtLength);
}

void TLongTextElem::BuildVerse(int32_t unit, TSingleVerse& fragment, bool& stop, bool& error, int32_t flags,
                               bool clear, int32_t entireList) {
  // A report entry is a paragraph of its own: copies and printouts end it
  // with a return, where the screen gives it a row.
  THelpsPaneTextElem::BuildVerse(unit, fragment, stop, error, flags, clear, entireList);
  if (error) return;
  if (fragment.fNumChars == 0 || fragment.fChars[static_cast<size_t>(fragment.fNumChars - 1)] != '\r')
    fragment.AppendString("\r");
}

// ---- the group ----

TLongText::TLongText() = default;

TLongText::~TLongText() = default;

void TLongText::InitLongText(TDocument* document, TLongTextDisplayList* displayList, bool showsHits,
                             int16_t columnCount) {
  fDocument = document;
  fWidthValue = 0;
  fTextSizeStep = 0;
  fDisplayList = displayList;
  fShowsHits = showsHits;
  fTabTable.reset();
  fColumnCount = columnCount;
  const int16_t subKind = document != nullptr ? document->GetSubKind() : 0;
  LongTextColumnShares(subKind, columnCount, fColumns);
  if (document != nullptr && document->GetDocKind() == kLinkDocKind && subKind == kConcordSubKind) {
    fTabTable = std::make_unique<TTabTableArray>();
    int16_t table[kTabTableValues] = {4, 40, 120, 400, 450};
    fTabTable->AddTable(table);
  }
  fVerseCount = GetLineCount();
}

void TLongText::SetDisplayList(TLongTextDisplayList* displayList) {
  RemoveRows(RowCount(), true);
  fDisplayList = displayList;
  fVerseCount = GetLineCount();
}

int32_t TLongText::GetLineCount() { return fDisplayList != nullptr ? fDisplayList->EntryCount() : 0; }

TObj* TLongText::GetDisplayRecord() { return fDisplayList != nullptr ? fDisplayList->fModule : nullptr; }

void TLongText::CreateTextElement(TMultiText*& row) {
  row = new TLongTextElem(RowSetup(), fDocument, fShowsHits, fColumns, this, fDisplayList);
}

void TLongText::MakeTextElements(int32_t rowIndex, int32_t entry, bool& failed, bool atFront, bool keepStart) {
  failed = true;
  TMultiText* row = nullptr;
  CreateTextElement(row);
  auto* element = dynamic_cast<TLongTextElem*>(row);
  if (element == nullptr) {
    delete row;
    return;
  }
  if (fRows == nullptr) fRows = std::make_unique<TTextArray>();
  rowIndex = std::clamp(rowIndex, 1, RowCount() + 1);
  if (rowIndex > RowCount())
    fRows->Add(row);
  else
    fRows->Insert(row, rowIndex);
  bool error = false;
  if (entry > 0 && entry <= GetLineCount()) {
    const bool utf8 = fDisplayList->GetEntryFlag(entry);
    element->fUnicode = utf8;
    if (TText* text = element->Text(1)) text->fUTF8 = utf8;
    element->BuildText(entry, keepStart, atFront, error);
    if (!error && fColumns.count > 1) element->SplitColumns(fColumns);
  } else {
    error = true;
  }
  if (error) {
    fRows->Delete(rowIndex);
    delete row;
    return;
  }
  for (int32_t n = 1; n <= element->fTextCount; ++n) {
    TText* text = element->Text(n);
    if (text == nullptr) continue;
    if (fWidthValue > 0) text->fTabInterval = fWidthValue;
    if (fTabTable != nullptr) {
      const int16_t points = LongTextTabPointSize(fTextSizeStep);
      text->SetTabTables(fTabTable->TableCount(), fTabTable.get());
      text->fTabInterval = -1;
      text->fSizeScale = static_cast<float>(points) / 12.0f;
    }
  }
  failed = false;
}
