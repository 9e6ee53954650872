#include "text/user/text_rows.h"

#include <algorithm>
#include <cstdlib>

#include "framework/records/hyper_pict.h"
#include "platform/data/style_records.h"
#include "text/layout/text_object.h"

// --- column-width tables --------------------------------------------------

int16_t TColumnWidths::Entry(int32_t column) const {
  if (count <= 0) return 0;
  const int32_t n = std::clamp<int32_t>(column, 1, std::min<int32_t>(count, kMaxRowColumns));
  return entries[static_cast<size_t>(n - 1)];
}

int32_t ColumnWeight(int16_t entry) { return std::abs(entry) % 100; }
bool ColumnIsRightToLeft(int16_t entry) { return entry < 0; }
bool ColumnIsCentred(int16_t entry) { return entry >= 0 && ((std::abs(entry) / 100) & 1) != 0; }
int32_t ColumnCellFlags(int16_t entry) { return (std::abs(entry) / 100) / 2; }

// --- skip ranges ------------------------------------------------------------

bool TSkipRanges::FindRangeAt(int32_t position, int32_t from, int32_t& index, int32_t count) const {
  index = 0;
  const int32_t last = count > 0 ? std::min(count, RangeCount()) : RangeCount();
  for (int32_t n = std::max(from, 1); n <= last; ++n) {
    if (RangeHolds(position, n)) {
      index = n;
      return true;
    }
  }
  return false;
}

void TIndexInfo::AddSkipRange(int32_t start, int32_t length, int32_t element, ESkipType type) {
  if (element > fFirstSkip->Count()) {
    // The next element: its ranges start after all others.
    while (fFirstSkip->Count() < element) fFirstSkip->AddItem(fSkipRanges->RangeCount() + 1);
    fSkipRanges->AddRange(start, length);
    fSkipTypes->AddItem(type);
    return;
  }
  int32_t first = 0, last = 0;
  VerseSkipSpan(element, first, last);
  int32_t at = first;
  while (at <= last && fSkipRanges->RangeStart(at) < start) ++at;
  fSkipRanges->InsertRange(start, length, at);
  fSkipTypes->InsertItem(type, at);
  for (int32_t n = element + 1; n <= fFirstSkip->Count(); ++n)
    fFirstSkip->PutItem(fFirstSkip->GetItem(n) + 1, n);
}

void TIndexInfo::VerseSkipSpan(int32_t element, int32_t& first, int32_t& last) const {
  first = fFirstSkip->GetItem(element);
  last = element < fFirstSkip->Count() ? fFirstSkip->GetItem(element + 1) - 1
                                       : fSkipRanges->RangeCount();
  if (first < 1) {
    first = 0;
    last = -1;
  }
}

void TIndexInfo::FindRefRange(int32_t from, int32_t to, int32_t& start, int32_t& length) const {
  start = length = 0;
  for (int32_t n = std::max(from, 1); n <= std::min(to, fSkipRanges->RangeCount()); ++n) {
    if (fSkipTypes->GetItem(n) == kSkipTypeRef) {
      fSkipRanges->GetRange(n, start, length);
      return;
    }
  }
}

bool TIndexInfo::IsInRefRange(int32_t position, int32_t from, int32_t count) const {
  int32_t index = 0;
  return fSkipRanges->FindRangeAt(position, from, index, count) &&
         fSkipTypes->GetItem(index) == kSkipTypeRef;
}

void TIndexInfo::RemoveSkipped(int32_t& position, int32_t from, int32_t to) const {
  const int32_t original = position;
  for (int32_t n = std::max(from, 1); n <= std::min(to, fSkipRanges->RangeCount()); ++n) {
    if (fSkipRanges->RangeStart(n) >= original) break;
    position -= fSkipRanges->RangeLength(n);
  }
}

void TIndexInfo::AddSkipped(int32_t& position, int32_t from, ESkipType excluded, int32_t to) const {
  for (int32_t n = std::max(from, 1); n <= std::min(to, fSkipRanges->RangeCount()); ++n) {
    if (excluded != kSkipTypeUnspecified && fSkipTypes->GetItem(n) == excluded) continue;
    if (position < fSkipRanges->RangeStart(n)) break;
    position += fSkipRanges->RangeLength(n);
  }
}

void TIndexInfo::ClearAll() {
  fFirstSkip->Clear();
  fSkipTypes->Clear();
  fSkipRanges->Clear();
}

void TIndexInfo::Assign(const TIndexInfo& other) {
  Clear();
  for (int32_t n = 1; n <= other.Count(); ++n) AddItem(other.GetItem(n));
  ClearAll();
  for (int32_t n = 1; n <= other.fFirstSkip->Count(); ++n) fFirstSkip->AddItem(other.fFirstSkip->GetItem(n));
  for (int32_t n = 1; n <= other.fSkipTypes->Count(); ++n) fSkipTypes->AddItem(other.fSkipTypes->GetItem(n));
  for (int32_t n = 1; n <= other.fSkipRanges->Count(); ++n)
    fSkipRanges->AddItem(other.fSkipRanges->GetItem(n));
}

// --- rows -------------------------------------------------------------------

namespace {

int32_t LastLineTotal(TText& text) {
  text.UpdateLayout();
  const TLinePos* last = text.fLines->Get(text.fLineCount);
  return last != nullptr ? last->total : 0;
}

void ApplyColumnEntry(TText& text, int16_t entry) {
  text.fRightToLeft = ColumnIsRightToLeft(entry);
  text.fCentred = ColumnIsCentred(entry);
  text.fFrameStyle = static_cast<int16_t>(ColumnCellFlags(entry));
}

void AlignColumnBaselines(int32_t count, TText* const* texts) {
  int32_t smallest = INT32_MAX;
  for (int32_t i = 0; i < count; ++i) {
    TText* t = texts[i];
    if (t->fHyperPicts != nullptr && t->fHyperPicts->Count() > 0) return;
    const TLinePos* first = t->fLines->Get(1);
    if (first != nullptr) smallest = std::min(smallest, first->theAscent);
  }
  if (smallest == INT32_MAX) return;
  for (int32_t i = 0; i < count; ++i) {
    TText* t = texts[i];
    const TLinePos* first = t->fLines->Get(1);
    if (first == nullptr || first->theAscent <= smallest) continue;
    const float d = static_cast<float>(first->theAscent - smallest);
    t->fViewRect.top -= d;
    t->fViewRect.bottom -= d;
    t->fDestRect.top -= d;
  }
}

}  // namespace

void LayoutColumns(int32_t count, TText* const* texts, const BWRect& r,
                   const TColumnWidths& table, float verticalOffset) {
  if (count < 1) return;
  int32_t weightSum = 0;
  const int32_t n = std::min<int32_t>(table.count, count);
  if (count >= 2 && n > 0) {
    for (int32_t i = 1; i <= n; ++i) weightSum += ColumnWeight(table.Entry(i));
    weightSum = std::max(weightSum, 100);
  }
  const float width = r.right - r.left;
  float left = r.left;
  for (int32_t i = 1; i <= count; ++i) {
    BWRect frame = r;
    if (count >= 2) {
      const float w = weightSum > 0
                          ? static_cast<float>(RoundHalfAway(static_cast<double>(ColumnWeight(table.Entry(i))) /
                                                             weightSum * width))
                          : width / static_cast<float>(count);
      frame.left = left + (i == 1 ? 2.0f : 8.0f);
      frame.right = left + w - (i == count ? 2.0f : 8.0f);
      left = frame.right + 8;
    }
    TText* t = texts[i - 1];
    t->fViewRect = frame;
    t->fDestRect = frame;
    t->fDestRect.top += verticalOffset;
    t->fDestRect.bottom = t->fDestRect.top + (frame.bottom - frame.top);
    if (t->fLength > 0) t->InvalidateAll();
    t->UpdateLayout();
  }
  if (count >= 2) AlignColumnBaselines(count, texts);
}

void SplitIntoColumns(std::array<std::unique_ptr<TText>, kMaxRowColumns + 1>& texts,
                      int16_t& count, const TColumnWidths& table, bool unicode) {
  TText* first = texts[1].get();
  if (first == nullptr) return;
  const std::string all = first->GetText();
  const size_t tab = all.find('\t');
  if (tab == std::string::npos) {
    count = 1;
    if (table.count > 0) ApplyColumnEntry(*first, table.Entry(1));
    return;
  }
  const TStyleElem* base = first->Style(1);
  int16_t column = 1;
  size_t start = tab + 1;
  while (column < kMaxRowColumns) {
    // The last column there is room for keeps the rest, tabs and all.
    const size_t next = column + 1 < kMaxRowColumns ? all.find('\t', start) : std::string::npos;
    const size_t end = next == std::string::npos ? all.size() : next;
    auto text = std::make_unique<TText>();
    text->Init(first->fOwner, first->fRender, first->fViewRect,
               base != nullptr ? base->stFontName : std::string(),
               base != nullptr ? static_cast<float>(base->stSize) : 12.0f,
               base != nullptr ? base->stColor : RGBColor{}, false);
    ++column;
    if (table.count > 0) ApplyColumnEntry(*text, table.Entry(column));
    text->fUTF8 = unicode;
    text->fClipLines = first->fClipLines;
    text->SetTextString(all.substr(start, end - start), false);
    // Every style run that overlaps the segment, moved to the segment.
    const int32_t segStart = static_cast<int32_t>(start), segEnd = static_cast<int32_t>(end);
    for (int32_t run = 1; run <= static_cast<int32_t>(first->fRuns.size()); ++run) {
      const int32_t runStart = first->RunStart(run), runEnd = first->fRuns[static_cast<size_t>(run - 1)].fEnd;
      const int32_t from = std::max(runStart, segStart), to = std::min(runEnd, segEnd);
      if (from >= to) continue;
      const TStyleElem* style = first->Style(first->fRuns[static_cast<size_t>(run - 1)].fStyle);
      if (style != nullptr) text->SetStyleForRange(from - segStart, to - segStart, *style);
    }
    text->UpdateLayout();
    texts[static_cast<size_t>(column)] = std::move(text);
    if (next == std::string::npos) break;
    start = next + 1;
  }
  count = column;
  first->DeleteRange(static_cast<int32_t>(tab), first->fLength);
  if (table.count > 0) ApplyColumnEntry(*first, table.Entry(1));
}

TMultiText::TMultiText(const TRowSetup& setup)
    : fIndex(std::make_unique<TIndexInfo>()),
      fUnicode(setup.unicode),
      fWholeLinesOnly(setup.wholeLinesOnly) {
  auto text = std::make_unique<TText>();
  text->Init(setup.owner, setup.render, setup.bounds, setup.fontName, setup.fontSize, setup.color,
             setup.rightToLeft);
  text->fUTF8 = setup.unicode;
  text->fClipLines = setup.wholeLinesOnly;
  fHeight = LastLineTotal(*text);
  fTexts[1] = std::move(text);
}

TMultiText::~TMultiText() = default;

TText* TMultiText::Text(int32_t n) const {
  return n >= 1 && n <= fTextCount ? fTexts[static_cast<size_t>(n)].get() : nullptr;
}

void TMultiText::Assign(const TMultiText& other) {
  TText* current = Text(1);
  TUserText* owner = current != nullptr ? current->fOwner : nullptr;
  TRender* render = current != nullptr ? current->fRender : nullptr;
  for (auto& t : fTexts) t.reset();
  fTextCount = other.fTextCount;
  for (int32_t n = 1; n <= other.fTextCount; ++n) {
    if (TText* source = other.Text(n))
      fTexts[static_cast<size_t>(n)].reset(TText::Clone(*source, render, owner));
  }
  fSelected = other.fSelected;
  fHeight = other.fHeight;
  fFirstVerse = other.fFirstVerse;
  fVerseCount = other.fVerseCount;
  fIndex->Assign(*other.fIndex);
  fUnicode = other.fUnicode;
  fWholeLinesOnly = other.fWholeLinesOnly;
}

void TMultiText::LayoutRow(const BWRect& r, float verticalOffset) {
  TColumnWidths table;
  GetColumnWidths(table);
  std::array<TText*, kMaxRowColumns> texts{};
  for (int32_t n = 1; n <= fTextCount; ++n) texts[static_cast<size_t>(n - 1)] = Text(n);
  LayoutColumns(fTextCount, texts.data(), r, table, verticalOffset);
  fHeight = 0;
  for (int32_t n = 1; n <= fTextCount; ++n) fHeight = std::max(fHeight, LastLineTotal(*Text(n)));
  UpdateVerseLines();
}

void TMultiText::SplitColumns(const TColumnWidths& table) {
  SplitIntoColumns(fTexts, fTextCount, table, fUnicode);
}

TText* TMultiText::TallestText() const {
  TText* tallest = Text(1);
  if (fTextCount <= 1) return tallest;
  int32_t best = tallest != nullptr ? LastLineTotal(*tallest) : 0;
  for (int32_t n = 2; n <= fTextCount; ++n) {
    const int32_t h = LastLineTotal(*Text(n));
    if (h > best) {
      best = h;
      tallest = Text(n);
    }
  }
  return tallest;
}

void TMultiText::UpdateVerseLines() {
  const int32_t elements = fIndex->GetPairCount();
  if (fTextCount > 1) {
    if (elements >= 1) fIndex->SetVerseLine(1, 1);
    return;
  }
  TText* text = Text(1);
  if (text == nullptr) return;
  text->UpdateLayout();
  for (int32_t n = 1; n <= elements; ++n) {
    const int32_t at = std::min(fIndex->VerseStartChar(n), text->fLength);
    // The line that holds the character after the start (a start at a line
    // start belongs to that line).
    int32_t line = 1;
    while (line < text->fLineCount && text->fLines->Get(line)->cEndPos <= at) ++line;
    fIndex->SetVerseLine(line, n);
  }
}

void TMultiText::GetVerseIndexInfo(int32_t element, TVerseIndexRec& info) {
  info = TVerseIndexRec{};
  info.index = fIndex.get();
  info.start = fIndex->VerseStartChar(element);
  info.startLine = fIndex->VerseLine(element);
  fIndex->VerseSkipSpan(element, info.firstSkip, info.lastSkip);
  fIndex->FindRefRange(info.firstSkip, info.lastSkip, info.refStart, info.refLength);
}

int32_t SkipRangeAt(const TIndexInfo& index, int32_t position) {
  const TSkipRanges& ranges = *index.fSkipRanges;
  for (int32_t n = 1; n <= ranges.RangeCount(); ++n) {
    if (!ranges.RangeHolds(position, n)) continue;
    const ESkipType type = n <= index.fSkipTypes->GetCount() ? index.fSkipTypes->GetItem(n) : kSkipTypeUnspecified;
    return type == kSkipTypeRef || type == kSkipTypeIndents ? 0 : n;
  }
  return 0;
}
