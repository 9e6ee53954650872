#include "text/user/text_group.h"

#include <algorithm>
#include <climits>

#include "foundation/setting_descriptors.h"
#include "foundation/settings_cache.h"
#include "foundation/text_sizes_colours.h"
#include "foundation/typed_arrays.h"
#include "platform/drawing/geometry.h"
#include "platform/drawing/path.h"
#include "platform/data/dictionary.h"
#include "platform/drawing/render.h"
#include "platform/services/alert_utils.h"
#include "platform/windows/view.h"
#include "text/layout/text_object.h"
#include "text/user/user_document.h"

namespace {

uint8_t ByteOf(const TText& text, int32_t p) {
  if (p < 0 || p >= text.fLength) return 0;
  return static_cast<uint8_t>(text.GetTextRange(p, 1)[0]);
}

// Length of the character at p: one UTF-8 sequence, or one byte.
int32_t CharLengthAt(const TText& text, int32_t p, bool utf8) {
  if (!utf8) return 1;
  int32_t q = p + 1;
  while (q < text.fLength && (ByteOf(text, q) & 0xC0) == 0x80) ++q;
  return q - p;
}

int32_t PrevCharAt(const TText& text, int32_t p, bool utf8) {
  int32_t q = p - 1;
  if (utf8)
    while (q > 0 && (ByteOf(text, q) & 0xC0) == 0x80) --q;
  return std::max(q, 0);
}

bool Before(int32_t verseA, int32_t offsetA, int32_t verseB, int32_t offsetB) {
  return verseA < verseB || (verseA == verseB && offsetA < offsetB);
}

}  // namespace

TUserTextGrp::TUserTextGrp()
    : fRows(std::make_unique<TTextArray>()),
      fEmphasizedRects(std::make_unique<TLongIntArray>()),
      fKeyNumberRects(std::make_unique<TBWRectArray>()),
      fInterlinearInfos(std::make_unique<TIInfoArray>()) {}

TUserTextGrp::~TUserTextGrp() {
  for (int32_t n = RowCount(); n >= 1; --n) delete Row(n);
  fRows->Clear();
  ClearInterlinear();
}

void TUserTextGrp::MarkInterlinearDirty() {
  for (int32_t n = 1; n <= fInterlinearInfos->Count(); ++n)
    if (TInterlinearInfo* info = fInterlinearInfos->GetInfo(n)) info->fFlag = true;
}

void TUserTextGrp::ClearInterlinear() {
  fInterlinearInfos->FreeAll();
  fInterlinearCount = 0;
}

void TUserTextGrp::OffsetInterlinear(float dh, float dv) { OffsetInterlinearOf(INT32_MIN, INT32_MAX, dh, dv); }

// The rectangles of the records of elements first..last.
void TUserTextGrp::OffsetInterlinearOf(int32_t first, int32_t last, float dh, float dv) {
  if (dh == 0 && dv == 0) return;
  for (int32_t n = 1; n <= fInterlinearInfos->Count(); ++n) {
    TInterlinearInfo* info = fInterlinearInfos->GetInfo(n);
    if (info == nullptr || info->fColumns == nullptr || info->fValue < first || info->fValue > last) continue;
    for (int32_t c = 1; c <= info->fColumns->Count(); ++c) {
      TInterlinearColumn* column = info->fColumns->GetColumn(c);
      if (column == nullptr) continue;
      column->fRect = BWRect{column->fRect.left + dh, column->fRect.right + dh, column->fRect.top + dv,
                             column->fRect.bottom + dv};
    }
  }
}

void TUserTextGrp::SendInterlinearAction(int16_t kind, TRender* render, int32_t startIndex, int32_t endIndex) {
  TDictionary* params = nullptr;
  NewDictionary(params);
  if (kind != 4) SetDictionaryPointer(params, u"interlinear.render TRender", render);
  if (kind != 1) {
    SetDictionaryLongInt(params, u"interlinear.startIndex LONGINT", startIndex);
    SetDictionaryLongInt(params, u"interlinear.endIndex LONGINT", endIndex);
  }
  if (kind == 2) SetDictionaryBoolean(params, u"interlinear.doResetData BOOLEAN", false);
  DoInterlinearAction(kind, params);
  FreeDictionary(params);
}

TRowSetup TUserTextGrp::RowSetup() {
  TRowSetup s;
  s.owner = this;
  s.render = GetRender();
  s.bounds = fBounds;
  s.fontName = fFontName;
  s.fontSize = fFontSize;
  s.color = fTextColor;
  s.rightToLeft = fRightToLeft;
  s.unicode = fUnicode;
  s.wholeLinesOnly = fWholeLinesOnly;
  return s;
}

void TUserTextGrp::Init(TUserDocument* document, TQuorvaView* view, const BWRect& r,
                        const std::string& fontName, int16_t fontSize, const RGBColor& color,
                        bool rightToLeft) {
  fDocument = document;
  fView = view;
  fBounds = r;
  fFontName = fontName;
  fFontSize = fontSize;
  fTextColor = color;
  fRightToLeft = rightToLeft;
  fRows->Add(new TMultiText(RowSetup()));
}

float TUserTextGrp::RowTop(int32_t n) const {
  TMultiText* row = Row(n);
  TText* text = row != nullptr ? row->Text(1) : nullptr;
  return text != nullptr ? text->fDestRect.top : fBounds.top;
}

int32_t TUserTextGrp::RowLastElement(int32_t n) const {
  TMultiText* row = Row(n);
  return row != nullptr ? row->fFirstVerse + row->fVerseCount - 1 : 0;
}

int32_t TUserTextGrp::RowAtOffset(float y) const {
  for (int32_t n = 1; n <= RowCount(); ++n)
    if (RowTop(n) + static_cast<float>(Row(n)->fHeight) > y) return n;
  return RowCount();
}

void TUserTextGrp::ShiftRows(float d) {
  for (int32_t n = 1; n <= RowCount(); ++n) {
    TMultiText* row = Row(n);
    for (int32_t c = 1; c <= row->fTextCount; ++c) {
      TText* t = row->Text(c);
      t->fDestRect.top -= d;
      t->fDestRect.bottom -= d;
    }
  }
  OffsetInterlinear(0, -d);
}

void TUserTextGrp::LineAtOffset(float offset, int32_t& line, TText*& text) {
  line = 0;
  text = nullptr;
  float top = 0;
  for (int32_t n = 1; n <= RowCount(); ++n) {
    TMultiText* row = Row(n);
    TText* first = row->Text(1);
    if (top + static_cast<float>(row->fHeight) > offset) {
      text = first;
      line += first->LineAtY(offset - top);
      return;
    }
    top += static_cast<float>(row->fHeight);
    line += first->fLineCount;
  }
}

void TUserTextGrp::TopPosition(int32_t& row, int32_t& line, float& heightAbove) {
  row = line = 0;
  heightAbove = 0;
  if (RowCount() == 0) return;
  // How far the rows have scrolled: the view top below the first row's top.
  const float offset = fBounds.top - RowTop(1);
  for (int32_t n = 1; n <= RowCount(); ++n) {
    const float height = static_cast<float>(Row(n)->fHeight);
    if (heightAbove + height > offset || n == RowCount()) {
      row = n;
      TText* first = Row(n)->Text(1);
      line = first->LineAtY(offset - heightAbove);
      return;
    }
    heightAbove += height;
  }
}

void TUserTextGrp::GetSelectionBounds(BWRect& r) {
  r = BWRect{};
  if (!FindSelectedText()) return;
  TBWRectArray rects;
  AppendSelectionRects(*Row(fCurrentRow)->Text(fCurrentColumn), rects);
  for (int32_t n = 1; n <= rects.GetCount(); ++n) {
    const BWRect q = rects.Get(n);
    if (n == 1) {
      r = q;
      continue;
    }
    r = BWRect{std::min(r.left, q.left), std::max(r.right, q.right), std::min(r.top, q.top),
               std::max(r.bottom, q.bottom)};
  }
}

TBWRectArray* TUserTextGrp::GetSelectionRects() {
  auto* rects = new TBWRectArray();
  int32_t first = 0, last = 0;
  for (int32_t n = 1; n <= RowCount(); ++n)
    for (int16_t c = 1; c <= Row(n)->fTextCount; ++c)
      if (Row(n)->fSelected[static_cast<size_t>(c)]) {
        if (first == 0) first = n;
        last = n;
      }
  if (first == 0) return rects;
  // Only headings or pericope titles selected in plain rows show no rectangles.
  bool onlySkipped = true;
  for (int32_t n = first; n <= last; ++n) {
    TMultiText* row = Row(n);
    for (int16_t c = 1; c <= row->fTextCount; ++c)
      if (row->fSelected[static_cast<size_t>(c)]) AppendSelectionRects(*row->Text(c), *rects);
    TText* t = row->Text(1);
    if (row->fTextCount != 1 || row->fIndex == nullptr || row->fIndex->fSkipRanges->RangeCount() == 0 ||
        SkipRangeAt(*row->fIndex, t->fSelStart) == 0 || SkipRangeAt(*row->fIndex, t->fSelEnd) == 0)
      onlySkipped = false;
  }
  if (onlySkipped) rects->DeleteRange(1, rects->GetCount());
  return rects;
}

// --- rows -----------------------------------------------------------------------

bool TUserTextGrp::AddRow(int32_t element, bool below) {
  const int32_t before = RowCount();
  float top = fBounds.top;
  if (before > 0) top = below ? RowTop(before) + static_cast<float>(Row(before)->fHeight) : RowTop(1);
  bool failed = false;
  MakeTextElements(below ? before + 1 : 1, element, failed, !below, below && before > 0);
  if (failed || RowCount() != before + 1) return false;
  const int32_t n = below ? RowCount() : 1;
  TMultiText* row = Row(n);
  row->LayoutRow(fBounds, 0);
  if (!below) top -= static_cast<float>(row->fHeight);
  for (int32_t c = 1; c <= row->fTextCount; ++c) {
    TText* t = row->Text(c);
    const float h = t->fDestRect.bottom - t->fDestRect.top;
    t->fDestRect.top = top;
    t->fDestRect.bottom = top + h;
  }
  if (row->Text(1) != nullptr && row->Text(1)->fInterlinearRows > 0) {
    const int32_t first = row->fFirstVerse, last = row->fFirstVerse + row->fVerseCount - 1;
    SendInterlinearAction(2, GetRender(), first, last);
    // The subclass may have changed the row; above, its bottom stays in place.
    const int32_t oldHeight = row->fHeight;
    TText* tallest = row->TallestText();
    const TLinePos* lastLine = tallest != nullptr ? tallest->fLines->Get(tallest->fLineCount) : nullptr;
    if (lastLine != nullptr) row->fHeight = lastLine->total;
    if (row->fHeight != oldHeight && !below) {
      const float d = static_cast<float>(oldHeight - row->fHeight);
      for (int32_t c = 1; c <= row->fTextCount; ++c) {
        row->Text(c)->fDestRect.top += d;
        row->Text(c)->fDestRect.bottom += d;
      }
      OffsetInterlinearOf(first, last, 0, d);
    }
  }
  if (!below && before > 0 && fCurrentRow > 0) {
    ++fCurrentRow;
    fCurrentColumn = 1;
  }
  MirrorInto(n);
  return true;
}

bool TUserTextGrp::LoadRowBelow(int32_t element, bool& failed) {
  failed = false;
  if (RowCount() > 0) {
    if (fVerseCount < 1) return false;
    element = RowLastElement(RowCount()) + 1;
    if (element > fVerseCount) return false;
  }
  failed = !AddRow(std::max(element, 1), true);
  return !failed;
}

bool TUserTextGrp::LoadRowAbove(bool& failed) {
  failed = false;
  int32_t element = std::max(fTopVerse, 1);
  if (RowCount() > 0) {
    if (fVerseCount < 1) return false;
    element = Row(1)->fFirstVerse - 1;
    if (element < 1) return false;
  }
  failed = !AddRow(element, false);
  return !failed;
}

bool TUserTextGrp::LoadRowsFrom(int32_t element) {
  RemoveRows(RowCount(), true);
  ClearInterlinear();
  const float height = fBounds.bottom - fBounds.top;
  bool failed = false;
  while (LoadRowBelow(element, failed)) {
    float below = 0;
    for (int32_t n = 2; n <= RowCount(); ++n) below += static_cast<float>(Row(n)->fHeight);
    if (below >= height) break;
  }
  // Bring the element's line to the top.
  float offset = 0;
  for (int32_t n = 1; n <= RowCount(); ++n) {
    TMultiText* row = Row(n);
    if (element > RowLastElement(n)) {
      offset += static_cast<float>(row->fHeight);
      continue;
    }
    const int32_t index = element - row->fFirstVerse + 1;
    int32_t lineTop = 0;
    for (int32_t c = 1; c <= row->fTextCount; ++c) {
      const TLinePos* line = row->Text(c)->fLines->Get(row->fIndex->VerseLine(index));
      if (line != nullptr) lineTop = std::max(lineTop, line->total - line->height);
    }
    offset += static_cast<float>(lineTop);
    break;
  }
  ShiftRows(offset);
  fTopVerse = element;
  return !failed;
}

void TUserTextGrp::RemoveRows(int32_t count, bool fromBottom) {
  count = std::min(count, RowCount());
  if (count < 1) return;
  if (!fromBottom) {
    fCurrentRow -= count;
    if (fCurrentRow < 1) fCurrentRow = 1;
    if (fHasSelection) fCurrentColumn = 1;
  }
  for (int32_t k = 0; k < count; ++k) {
    const int32_t n = fromBottom ? RowCount() : 1;
    TMultiText* row = Row(n);
    fRows->Delete(n);
    SendInterlinearAction(4, nullptr, row->fFirstVerse, row->fFirstVerse + row->fVerseCount - 1);
    delete row;
  }
  if (fCurrentRow > RowCount()) fCurrentRow = RowCount();
}

void TUserTextGrp::TrimRows() {
  if (RowCount() == 0) return;
  const int32_t top = RowAtOffset(fBounds.top);
  if (top - 1 > 4) RemoveRows(top - 1 - 4, false);
  int32_t bottom = 1;
  for (int32_t n = 1; n <= RowCount(); ++n)
    if (RowTop(n) < fBounds.bottom) bottom = n;
  const int32_t below = RowCount() - bottom;
  if (below > 1) RemoveRows(below - 1, true);
}

void TUserTextGrp::FillRowsBelow(float& shift) {
  while (RowCount() > 0) {
    const int32_t n = RowCount();
    TText* first = Row(n)->Text(1);
    first->UpdateLayout();
    const TLinePos* line = first->fLines->Get(first->fLineCount - 1);
    const float bottom = RowTop(n) + (line != nullptr ? static_cast<float>(line->total) : 0) - shift;
    if (bottom >= fBounds.bottom) return;
    if (RowLastElement(n) >= fVerseCount) {
      if (bottom < fBounds.top) shift -= fBounds.top - bottom;
      return;
    }
    bool failed = false;
    if (!LoadRowBelow(0, failed)) return;
  }
}

// --- scrolling ------------------------------------------------------------------

void TUserTextGrp::ScrollBy(float pixels, bool) {
  if (pixels == 0 || RowCount() == 0) return;
  if (pixels < 0) {
    while (RowTop(1) - pixels > fBounds.top) {
      bool failed = false;
      if (!LoadRowAbove(failed)) {
        pixels = std::min(0.0f, RowTop(1) - fBounds.top);
        break;
      }
    }
  } else {
    FillRowsBelow(pixels);
    pixels = std::max(pixels, 0.0f);
  }
  if (pixels == 0) return;
  ShiftRows(pixels);
  if (fMayTrimRows) TrimRows();
  fTopVerse = ElementBelowTop(0);
}

int32_t TUserTextGrp::ElementBelowTop(int32_t count) {
  if (RowCount() == 0) return fTopVerse;
  const int32_t n = RowAtOffset(fBounds.top);
  TMultiText* row = Row(n);
  TText* first = row->Text(1);
  const int32_t line = first->LineAtY(fBounds.top - RowTop(n));
  int32_t index = 1;
  for (int32_t i = 1; i <= row->fIndex->GetPairCount(); ++i)
    if (row->fIndex->VerseLine(i) <= line) index = i;
  const int32_t element = row->fFirstVerse + index - 1 + count;
  return std::clamp(element, 1, std::max(fVerseCount, 1));
}

bool TUserTextGrp::LineOfElement(int32_t element, int32_t& line) {
  line = 0;
  for (int32_t n = 1; n <= RowCount(); ++n) {
    TMultiText* row = Row(n);
    if (element >= row->fFirstVerse && element <= RowLastElement(n)) {
      line += row->fIndex->VerseLine(element - row->fFirstVerse + 1);
      return true;
    }
    line += row->Text(1)->fLineCount;
  }
  return false;
}

bool TUserTextGrp::ElementAtLine(int32_t line, int32_t& element) {
  element = RowLastElement(RowCount());
  for (int32_t n = 1; n <= RowCount(); ++n) {
    TMultiText* row = Row(n);
    const int32_t lines = row->Text(1)->fLineCount;
    if (line > lines) {
      line -= lines;
      continue;
    }
    int32_t index = 1;
    for (int32_t i = 1; i <= row->fIndex->GetPairCount(); ++i)
      if (row->fIndex->VerseLine(i) <= line && row->fIndex->VerseLine(i) > row->fIndex->VerseLine(index))
        index = i;
    element = row->fFirstVerse + index - 1;
    return true;
  }
  return false;
}

int32_t TUserTextGrp::LineTop(int32_t line) {
  int32_t top = 0;
  for (int32_t n = 1; n <= RowCount(); ++n) {
    TMultiText* row = Row(n);
    TText* first = row->Text(1);
    if (line > first->fLineCount && n < RowCount()) {
      line -= first->fLineCount;
      top += row->fHeight;
      continue;
    }
    const TLinePos* rec = first->fLines->Get(std::clamp(line, 1, std::max(first->fLineCount, 1)));
    return top + (rec != nullptr ? rec->total - rec->height : 0);
  }
  return top;
}

int32_t TUserTextGrp::GetTopLine() {
  if (RowCount() == 0) return 1;
  int32_t lines = 0;
  const int32_t n = RowAtOffset(fBounds.top);
  for (int32_t k = 1; k < n; ++k) lines += Row(k)->Text(1)->fLineCount;
  return lines + Row(n)->Text(1)->LineAtY(fBounds.top - RowTop(n));
}

bool TUserTextGrp::ScrollToLine(int32_t line) {
  bool failed = false;
  while (line < 1) {
    const int32_t before = RowCount();
    if (!LoadRowAbove(failed) || RowCount() == before) break;
    line += Row(1)->Text(1)->fLineCount;
  }
  auto loadedLines = [&]() {
    int32_t total = 0;
    for (int32_t n = 1; n <= RowCount(); ++n) total += Row(n)->Text(1)->fLineCount;
    return total;
  };
  while (loadedLines() < line && LoadRowBelow(0, failed)) {
  }
  line = std::clamp(line, 1, std::max(loadedLines(), 1));
  const float d = RowTop(1) + static_cast<float>(LineTop(line)) - fBounds.top;
  ScrollBy(d, false);
  // Scrolling up or not at all loads nothing below: an empty text that was
  // given its first row above here still has the rest of the page to fill.
  float shift = 0;
  FillRowsBelow(shift);
  return !failed;
}

bool TUserTextGrp::ScrollToElement(int32_t element, bool convert, bool notify, bool, bool reset) {
  if (convert) ConvertElementNumber(element);
  element = std::clamp(element, 1, std::max(fVerseCount, 1));
  bool ok = true;
  const bool loaded = RowCount() > 0 && element >= Row(1)->fFirstVerse &&
                      element <= RowLastElement(RowCount());
  if (reset) {
    fSelStartVerse = fSelEndVerse = fFixedVerse = 1;
    fSelStartOffset = fSelEndOffset = fFixedOffset = 0;
    ok = LoadRowsFrom(element);
  } else if (loaded) {
    int32_t line = 0;
    ok = LineOfElement(element, line) && ScrollToLine(line);
  } else {
    ok = LoadRowsFrom(element);
  }
  MarkInterlinearDirty();
  if (notify && ok && fDocument != nullptr) fDocument->ScrollToPosition(element, false, true, false, false);
  return ok;
}

void TUserTextGrp::ScrollToSelection() {
  if (!fHasSelection || RowCount() == 0) return;
  auto rowOf = [&](int32_t element) {
    for (int32_t n = 1; n <= RowCount(); ++n)
      if (element >= Row(n)->fFirstVerse && element <= RowLastElement(n)) return n;
    return 0;
  };
  int32_t element = fSelStartVerse, offset = fSelStartOffset;
  int32_t n = rowOf(element);
  if (n == 0) {
    element = fSelEndVerse;
    offset = fSelEndOffset;
    n = rowOf(element);
  }
  if (n == 0) {
    ScrollToElement(fSelStartVerse, false, false, false, false);
    return;
  }
  TMultiText* row = Row(n);
  TText* first = row->Text(1);
  const int32_t start = ElementStartInRow(row, element);
  const int32_t pos = std::min(start + std::min(offset, first->fLength), first->fLength);
  const TLinePos* rec = first->fLines->Get(first->LineOfChar(pos));
  if (rec == nullptr) return;
  const float top = RowTop(n) + static_cast<float>(rec->total - rec->height);
  const float bottom = RowTop(n) + static_cast<float>(rec->total);
  float d = 0;
  if (top < fBounds.top)
    d = top - fBounds.top;
  else if (bottom > fBounds.bottom)
    d = bottom - fBounds.bottom;
  if (d != 0) ScrollBy(d, true);
}

int32_t TUserTextGrp::GetScrollLineCount() {
  if (RowCount() == 0 || RowLastElement(RowCount()) < fVerseCount) return 32767;
  int32_t lines = 0;
  for (int32_t n = 1; n < RowCount(); ++n) lines += Row(n)->Text(1)->fLineCount;
  return lines + CountLines(Row(RowCount())->Text(1));
}

int32_t TUserTextGrp::LinesPerPage(int32_t, bool negate) {
  if (RowCount() == 0) return 0;
  int32_t count = 0;
  for (int32_t n = 1; n <= RowCount(); ++n) {
    TText* first = Row(n)->Text(1);
    for (int32_t l = 1; l <= first->fLineCount; ++l) {
      const TLinePos* rec = first->fLines->Get(l);
      const float top = RowTop(n) + static_cast<float>(rec->total - rec->height);
      if (top >= fBounds.top && RowTop(n) + static_cast<float>(rec->total) <= fBounds.bottom) ++count;
    }
  }
  return negate ? -count : count;
}

// --- selection ------------------------------------------------------------------

int32_t TUserTextGrp::ElementStartInRow(TMultiText* row, int32_t element) {
  return row->fIndex->VerseStartChar(element - row->fFirstVerse + 1);
}

void TUserTextGrp::CharToVerse(int32_t rowIndex, int32_t position, int32_t& element, int32_t& offset) {
  TMultiText* row = Row(rowIndex);
  element = 0;
  offset = 0;
  if (row == nullptr) return;
  if (row->fTextCount > 1) {
    element = row->fFirstVerse;
    offset = position;
    const int32_t column = std::clamp<int32_t>(fCurrentColumn, 1, row->fTextCount);
    for (int32_t c = 1; c < column; ++c) offset += row->Text(c)->fLength + 1;
    return;
  }
  const int32_t count = row->fIndex->GetPairCount();
  if (count == 0) {
    element = row->fFirstVerse;
    return;
  }
  int32_t index = 1;
  for (int32_t i = 2; i <= count; ++i)
    if (row->fIndex->VerseStartChar(i) <= position) index = i;
  element = row->fFirstVerse + index - 1;
  offset = position - row->fIndex->VerseStartChar(index);
}

void TUserTextGrp::ClearRowTexts(TMultiText* row) {
  for (int32_t c = 1; c <= row->fTextCount; ++c) {
    TText* t = row->Text(c);
    row->fSelected[static_cast<size_t>(c)] = false;
    t->fActive = false;
    t->SetSelection(0, 0);
    t->fCaretVisible = false;
  }
}

void TUserTextGrp::MirrorInto(int32_t n) {
  TMultiText* row = Row(n);
  if (row == nullptr) return;
  ClearRowTexts(row);
  if (!fHasSelection || row->fVerseCount < 1) return;
  const int32_t first = row->fFirstVerse, last = RowLastElement(n);
  if (fSelEndVerse < first || fSelStartVerse > last) return;
  TText* col1 = row->Text(1);
  auto position = [&](int32_t element, int32_t offset) {
    const int32_t index = element - first + 1;
    const int32_t start = row->fIndex->VerseStartChar(index);
    const int32_t end = index < row->fIndex->GetPairCount() ? row->fIndex->VerseStartChar(index + 1)
                                                            : col1->fLength;
    return std::min(start + offset, end);
  };
  int32_t s = fSelStartVerse < first ? 0 : position(fSelStartVerse, fSelStartOffset);
  int32_t e = fSelEndVerse > last ? col1->fLength : position(fSelEndVerse, fSelEndOffset);
  const int32_t column = std::clamp<int32_t>(std::max<int32_t>(fCurrentColumn, 1), 1, row->fTextCount);
  for (int32_t c = 1; c < column; ++c) {
    s -= row->Text(c)->fLength + 1;
    e -= row->Text(c)->fLength + 1;
  }
  TText* t = row->Text(column);
  row->fSelected[static_cast<size_t>(column)] = true;
  t->fActive = fActive;
  t->SetSelection(std::max(s, 0), std::max(e, 0));
}

void TUserTextGrp::MirrorSelection() {
  for (int32_t n = 1; n <= RowCount(); ++n) MirrorInto(n);
  fSavedStartVerse = fSelStartVerse;
  fSavedStartOffset = fSelStartOffset;
}

void TUserTextGrp::SetSelectionAtPoint(const PointF& p, bool extend, int32_t& position) {
  position = 0;
  if (RowCount() == 0) return;
  int32_t n = RowCount();
  for (int32_t k = 1; k <= RowCount(); ++k) {
    if (RowTop(k) + static_cast<float>(Row(k)->fHeight) > p.v) {
      n = k;
      break;
    }
  }
  TMultiText* row = Row(n);
  int16_t column = row->fTextCount;
  for (int16_t c = 1; c <= row->fTextCount; ++c) {
    const BWRect& f = row->Text(c)->fDestRect;
    if (p.h >= f.left && p.h <= f.right) {
      column = c;
      break;
    }
  }
  fCurrentRow = n;
  fCurrentColumn = column;
  position = CharAtPointOf(*row->Text(column), p);
  int32_t element = 0, offset = 0;
  CharToVerse(n, position, element, offset);
  if (extend) {
    if (Before(fFixedVerse, fFixedOffset, element, offset)) {
      fSelStartVerse = fFixedVerse;
      fSelStartOffset = fFixedOffset;
      fSelEndVerse = element;
      fSelEndOffset = offset;
    } else {
      fSelStartVerse = element;
      fSelStartOffset = offset;
      fSelEndVerse = fFixedVerse;
      fSelEndOffset = fFixedOffset;
    }
  } else {
    fSelStartVerse = fSelEndVerse = fFixedVerse = element;
    fSelStartOffset = fSelEndOffset = fFixedOffset = offset;
  }
  fHasSelection = true;
  fGoalX = -1;
}

bool TUserTextGrp::FindSelectedText() {
  for (int32_t n = 1; n <= RowCount(); ++n) {
    TMultiText* row = Row(n);
    for (int16_t c = 1; c <= row->fTextCount; ++c) {
      TText* t = row->Text(c);
      if (t->fSelEnd > t->fSelStart) {
        fCurrentRow = n;
        fCurrentColumn = c;
        return true;
      }
    }
  }
  return false;
}

void TUserTextGrp::SelectAll(bool caretAtEnd) {
  fHasSelection = true;
  fSelEndVerse = fVerseCount;
  fSelEndOffset = kElementEndOffset;
  if (!caretAtEnd) {
    fSelStartVerse = fFixedVerse = 1;
    fSelStartOffset = fFixedOffset = 0;
    for (int32_t n = 1; n <= RowCount(); ++n) {
      TMultiText* row = Row(n);
      for (int16_t c = 1; c <= row->fTextCount; ++c) {
        row->fSelected[static_cast<size_t>(c)] = true;
        row->Text(c)->fActive = true;
        row->Text(c)->SetSelection(0, row->Text(c)->fLength);
      }
    }
    return;
  }
  fSelStartVerse = fFixedVerse = fVerseCount;
  fSelStartOffset = fFixedOffset = kElementEndOffset;
  for (int32_t n = 1; n <= RowCount(); ++n) ClearRowTexts(Row(n));
  if (RowCount() > 0 && RowLastElement(RowCount()) >= fVerseCount) {
    TMultiText* row = Row(RowCount());
    TText* last = row->Text(row->fTextCount);
    row->fSelected[static_cast<size_t>(row->fTextCount)] = true;
    last->fActive = true;
    last->SetSelection(last->fLength, last->fLength);
    fCurrentRow = RowCount();
    fCurrentColumn = row->fTextCount;
  }
}

bool TUserTextGrp::HasSelection() {
  if (!fHasSelection || !Before(fSelStartVerse, fSelStartOffset, fSelEndVerse, fSelEndOffset))
    return false;
  if (fSelEndVerse - fSelStartVerse < kMaxCopiedElements) return true;
  ShowListAlertMac(kRefusedActionAlertList, 8, std::to_string(kMaxCopiedElements - 1));
  return false;
}

void TUserTextGrp::CopySelection(int32_t format) {
  if (fDocument != nullptr) fDocument->CopyGroupSelection(this, format);
}

void TUserTextGrp::GetSelection(int32_t& start, int32_t& end) {
  start = fSelStartOffset;
  end = fSelStartVerse == fSelEndVerse ? fSelEndOffset : start + 1;
}

void TUserTextGrp::SelectWordAt(const PointF& p, bool wildcards) {
  fWordTracking = true;
  int32_t pos = 0;
  SetSelectionAtPoint(p, false, pos);
  MirrorSelection();
  TMultiText* row = Row(fCurrentRow);
  if (row == nullptr) return;
  TText* t = row->Text(std::clamp<int32_t>(fCurrentColumn, 1, row->fTextCount));
  int32_t s = pos, e = pos;
  t->WordBounds(pos, s, e, false);
  if (wildcards) {
    while (s > 0 && (ByteOf(*t, s - 1) == '*' || ByteOf(*t, s - 1) == '?')) --s;
    while (e < t->fLength && (ByteOf(*t, e) == '*' || ByteOf(*t, e) == '?')) ++e;
  }
  if (s == e && pos > 1 && pos < t->fLength) {
    // A non-word character inside the text is taken alone.
    s = pos;
    e = pos + CharLengthAt(*t, pos, fUnicode || t->fUTF8);
  }
  t->SetSelection(s, e);
  CharToVerse(fCurrentRow, s, fSelStartVerse, fSelStartOffset);
  fFixedVerse = fSelStartVerse;
  fFixedOffset = fSelStartOffset;
  CharToVerse(fCurrentRow, e, fSelEndVerse, fSelEndOffset);
  MirrorSelection();
}

void TUserTextGrp::SelectParagraph() { SelectUnitOfCurrentText(&SelectParagraphOfText); }

void TUserTextGrp::SelectSentence() { SelectUnitOfCurrentText(&SelectSentenceOfText); }

void TUserTextGrp::SelectUnitOfCurrentText(void (*selectUnit)(TText*)) {
  TMultiText* row = Row(fCurrentRow);
  if (row == nullptr) return;
  TText* t = row->Text(std::clamp<int32_t>(fCurrentColumn, 1, row->fTextCount));
  selectUnit(t);
  if (t->fSelEnd <= t->fSelStart) return;
  const int32_t s = t->fSelStart, e = t->fSelEnd;
  CharToVerse(fCurrentRow, s, fSelStartVerse, fSelStartOffset);
  CharToVerse(fCurrentRow, e, fSelEndVerse, fSelEndOffset);
  fFixedVerse = fSelStartVerse;
  fFixedOffset = fSelStartOffset;
  MirrorSelection();
}

// --- texts ----------------------------------------------------------------------

bool TUserTextGrp::IsActive() {
  return fSelStartVerse >= fTopVerse && fSelStartVerse <= fTopVerse + fVerseCount - 1;
}

bool TUserTextGrp::HasText() {
  TMultiText* row = Row(1);
  if (row == nullptr) return false;
  for (int16_t c = 1; c <= row->fTextCount; ++c)
    if (row->Text(c)->fLength > 0) return true;
  return false;
}

int32_t TUserTextGrp::GetLength() {
  int32_t length = 0;
  for (int32_t n = 1; n <= RowCount(); ++n)
    for (int16_t c = 1; c <= Row(n)->fTextCount; ++c) length += Row(n)->Text(c)->fLength;
  return length;
}

uint8_t TUserTextGrp::GetCharAt(int32_t position) {
  if (position < 0) return 0;
  for (int32_t n = 1; n <= RowCount(); ++n) {
    for (int16_t c = 1; c <= Row(n)->fTextCount; ++c) {
      TText* t = Row(n)->Text(c);
      if (position < t->fLength) return ByteOf(*t, position);
      position -= t->fLength;
    }
  }
  return 0;
}

void TUserTextGrp::GetUnicodeText(std::u16string& text) {
  text.clear();
  for (int32_t n = 1; n <= RowCount(); ++n) {
    TText* t = Row(n)->Text(1);
    text += u'\r';
    text += t->GetUTextRange(0, t->fLength);
  }
}

void TUserTextGrp::GetSelectedText(std::u16string& text) {
  text.clear();
  for (int32_t n = 1; n <= RowCount(); ++n) {
    for (int16_t c = 1; c <= Row(n)->fTextCount; ++c) {
      TText* t = Row(n)->Text(c);
      if (t->fSelEnd > t->fSelStart) {
        text = t->GetUTextRange(t->fSelStart, t->fSelEnd - t->fSelStart);
        return;
      }
    }
  }
}

void TUserTextGrp::Activate() {
  fActive = true;
  for (int32_t n = 1; n <= RowCount(); ++n)
    for (int16_t c = 1; c <= Row(n)->fTextCount; ++c)
      if (Row(n)->fSelected[static_cast<size_t>(c)]) Row(n)->Text(c)->Activate();
}

void TUserTextGrp::Deactivate(bool clearSelection, bool) {
  for (int32_t n = 1; n <= RowCount(); ++n) {
    for (int16_t c = 1; c <= Row(n)->fTextCount; ++c) {
      TText* t = Row(n)->Text(c);
      t->Deactivate();
      if (clearSelection && t->fSelEnd > t->fSelStart) t->SetSelection(0, 0);
    }
  }
  if (clearSelection) fHasSelection = false;
  fActive = false;
}

// --- mouse and keys ---------------------------------------------------------------

void TUserTextGrp::DoMouseDown(const PointF& p, int16_t clickCount, bool extend, bool wildcards,
                               bool, TTextClickRec& click) {
  if (fDocument != nullptr) {
    fDocument->DisablePaneButtons();
    extend = extend && fDocument->ShowsHoverInfo();
  }
  fClickTopVerse = fTopVerse;
  int32_t pos = 0;
  if (!fWordTracking) {
    SetSelectionAtPoint(p, extend, pos);
    MirrorSelection();
  }
  click = TTextClickRec{};
  click.current = pos;
  click.extend = extend;
  click.reportVerticalExit = true;
  click.wordMode = fWordTracking;
  fMayTrimRows = false;
  if (clickCount == 2 || clickCount == 3) {
    // A third click keeps the word: the pane's triple click looks it up,
    // and only a drag that follows widens the selection by paragraphs.
    SelectWordAt(p, wildcards);
    click.wordMode = true;
    click.byParagraphs = clickCount == 3;
  }
}

void TUserTextGrp::DoMouseTrack(const PointF& p, TTextClickRec& click, bool& outside) {
  outside = p.v < fBounds.top || p.v > fBounds.bottom;
  // Auto-scrolling while the mouse is above or below the group.
  if (p.v < fBounds.top) ScrollBy(p.v - fBounds.top, false);
  if (p.v > fBounds.bottom) ScrollBy(p.v - fBounds.bottom, false);
  int32_t pos = 0;
  const PointF inside{p.h, std::clamp(p.v, fBounds.top, fBounds.bottom - 1)};
  SetSelectionAtPoint(inside, true, pos);
  MirrorSelection();
  click.current = pos;
}

void TUserTextGrp::DoMouseUp(TTextClickRec& click) {
  fMayTrimRows = true;
  if (fTopVerse != fClickTopVerse && fDocument != nullptr)
    fDocument->ScrollToPosition(fTopVerse, false, true, false, false);
  fWordTracking = false;
  click.wordMode = false;
  if (fDocument != nullptr) fDocument->TextSelectionChanged();
}

void TUserTextGrp::ClickAt(const PointF& p, bool extend, bool) {
  fClickTopVerse = fTopVerse;
  int32_t pos = 0;
  SetSelectionAtPoint(p, extend, pos);
  MirrorSelection();
  TTextClickRec click;
  DoMouseUp(click);
}

void TUserTextGrp::PlaceCaretAtStart() {
  ClickAt(PointF{fRightToLeft ? fBounds.right : fBounds.left, fBounds.top}, false, false);
}

int32_t TUserTextGrp::VerseAtPoint(const PointF& p) {
  if (RowCount() == 0) return 0;
  int32_t n = RowCount();
  for (int32_t k = 1; k <= RowCount(); ++k)
    if (RowTop(k) + static_cast<float>(Row(k)->fHeight) > p.v) {
      n = k;
      break;
    }
  int32_t element = 0, offset = 0;
  CharToVerse(n, CharAtPointOf(*Row(n)->Text(1), p), element, offset);
  return element;
}

int32_t TUserTextGrp::LastVisibleVerse() {
  return VerseAtPoint(PointF{fRightToLeft ? fBounds.left : fBounds.right, fBounds.bottom});
}

void TUserTextGrp::DoArrowKey(uint8_t key, bool extend, bool byWord) {
  if (RowCount() == 0) return;
  const int32_t savedVerse = fSavedStartVerse, savedOffset = fSavedStartOffset;
  const int32_t topBefore = fTopVerse;
  ScrollToSelection();
  // The moving state, read from the rows.
  int32_t sr = 1, sc = 1, sp = 0, er = 1, ec = 1, ep = 0;
  bool any = false;
  for (int32_t n = 1; n <= RowCount(); ++n)
    for (int16_t c = 1; c <= Row(n)->fTextCount; ++c)
      if (Row(n)->fSelected[static_cast<size_t>(c)]) {
        if (!any) {
          sr = n;
          sc = c;
          sp = Row(n)->Text(c)->fSelStart;
          any = true;
        }
        er = n;
        ec = c;
        ep = Row(n)->Text(c)->fSelEnd;
      }
  const bool rtl = Row(1)->Text(1)->fRightToLeft;
  const bool forward = key == kDownArrowKey || key == (rtl ? kLeftArrowKey : kRightArrowKey);
  // The end that moves: with a fixed point, the one away from it.
  bool movesEnd = forward;
  if (extend && any && (savedVerse != 0 || savedOffset != 0)) {
    int32_t v = 0, o = 0;
    const int16_t col = fCurrentColumn;
    fCurrentColumn = static_cast<int16_t>(sc);
    CharToVerse(sr, sp, v, o);
    fCurrentColumn = col;
    movesEnd = v == fFixedVerse && o == fFixedOffset;
  }
  int32_t r = movesEnd ? er : sr, c = movesEnd ? ec : sc, p = movesEnd ? ep : sp;
  auto text = [&]() { return Row(r)->Text(std::clamp<int32_t>(c, 1, Row(r)->fTextCount)); };
  bool failed = false;
  // Steps to the row above, loading it when needed; false at the first element.
  auto toRowAbove = [&]() {
    if (r > 1) {
      --r;
      return true;
    }
    if (!LoadRowAbove(failed)) return false;
    // The new row came in front: the old indexes moved down.
    ++sr;
    ++er;
    return true;
  };
  if (key == kUpArrowKey || key == kDownArrowKey) {
    TText* t = text();
    t->UpdateLayout();
    const float x = std::max(t->XOfChar(p), static_cast<float>(fGoalX));
    fGoalX = static_cast<int16_t>(x);
    const int32_t line = t->LineOfChar(p);
    if (key == kDownArrowKey) {
      const int32_t lastLine = std::max(CountLines(t), 1);
      if (line < lastLine) {
        p = CharAtXOf(*t, line + 1, x);
      } else if (r < RowCount() || LoadRowBelow(0, failed)) {
        ++r;
        c = std::min<int32_t>(c, Row(r)->fTextCount);
        p = CharAtXOf(*text(), 1, x);
      } else {
        p = t->fLength;
      }
    } else {
      if (line > 1) {
        p = CharAtXOf(*t, line - 1, x);
      } else if (toRowAbove()) {
        c = std::min<int32_t>(c, Row(r)->fTextCount);
        TText* u = text();
        p = CharAtXOf(*u, std::max(CountLines(u), 1), x);
      } else {
        p = 0;
      }
    }
    TText* u = text();
    if (p >= u->fLength && u->fLength > 0 && ByteOf(*u, u->fLength - 1) == 13) p = u->fLength - 1;
  } else {
    fGoalX = -1;
    const bool right = key == kRightArrowKey;
    const bool ahead = right != rtl;
    TText* t = text();
    const bool utf8 = fUnicode || t->fUTF8;
    if (ahead) {
      if (p + 1 >= t->fLength) {
        if (c < Row(r)->fTextCount) {
          ++c;
          p = 0;
        } else if (r < RowCount() || LoadRowBelow(0, failed)) {
          ++r;
          c = 1;
          p = 0;
        } else {
          p = t->fLength;
        }
      } else {
        p += CharLengthAt(*t, p, utf8);
      }
    } else {
      if (p == 0) {
        if (c > 1) {
          --c;
          p = std::max(text()->fLength - 1, 0);
        } else if (toRowAbove()) {
          c = Row(r)->fTextCount;
          p = std::max(text()->fLength - 1, 0);
        }
      } else {
        p = PrevCharAt(*t, p, utf8);
      }
    }
    if (byWord) {
      int32_t ws = p, we = p;
      Row(r)->Text(1)->WordBounds(p, ws, we, false);
      p = ahead ? we : ws;
    }
  }
  if (movesEnd) {
    er = r;
    ec = c;
    ep = p;
  } else {
    sr = r;
    sc = c;
    sp = p;
  }
  if (!extend) {
    sr = er = r;
    sc = ec = c;
    sp = ep = p;
  }
  fCurrentRow = movesEnd ? er : sr;
  fCurrentColumn = static_cast<int16_t>(movesEnd ? ec : sc);
  int32_t v = 0, o = 0;
  fCurrentColumn = static_cast<int16_t>(sc);
  CharToVerse(sr, sp, v, o);
  fSelStartVerse = v;
  fSelStartOffset = o;
  fCurrentColumn = static_cast<int16_t>(ec);
  CharToVerse(er, ep, v, o);
  fSelEndVerse = v;
  fSelEndOffset = o;
  if (Before(fSelEndVerse, fSelEndOffset, fSelStartVerse, fSelStartOffset)) {
    std::swap(fSelStartVerse, fSelEndVerse);
    std::swap(fSelStartOffset, fSelEndOffset);
  }
  fCurrentRow = movesEnd ? er : sr;
  fCurrentColumn = static_cast<int16_t>(movesEnd ? ec : sc);
  if (!extend) {
    fFixedVerse = fSelStartVerse;
    fFixedOffset = fSelStartOffset;
  }
  fHasSelection = true;
  MirrorSelection();
  ScrollToSelection();
  fSavedStartVerse = savedVerse;
  fSavedStartOffset = savedOffset;
  if (fTopVerse != topBefore && fDocument != nullptr)
    fDocument->ScrollToPosition(fTopVerse, false, true, false, false);
  if (fDocument != nullptr) fDocument->TextSelectionChanged();
}

// --- drawing and layout ---------------------------------------------------------------

void TUserTextGrp::Draw(const BWRect& clip, bool noSelection, bool inactive) {
  TRender* render = GetRender();
  if (render == nullptr) return;
  RGBColor back = fBackColor;
  if (fDocument == nullptr || !fDocument->GetTextBackColor(0, 0, back)) back = fBackColor;
  render->SaveState();
  render->SetBackColor(back);
  render->EraseRectF(clip);
  render->RestoreState();
  bool drewInterlinear = false;
  for (int32_t n = 1; n <= RowCount(); ++n) {
    TMultiText* row = Row(n);
    float top = -1e30f;
    for (int16_t c = 1; c <= row->fTextCount; ++c) top = std::max(top, row->Text(c)->fDestRect.top);
    for (int16_t c = 1; c <= row->fTextCount; ++c) {
      TText* t = row->Text(c);
      BWRect r{t->fViewRect.left, t->fViewRect.right, top, top + static_cast<float>(row->fHeight)};
      if (n == RowCount()) r.bottom = std::max(r.bottom, fBounds.bottom);
      r.top = std::max(r.top, clip.top);
      r.bottom = std::min(r.bottom, clip.bottom);
      if (r.top >= r.bottom || r.left >= clip.right || r.right <= clip.left) continue;
      DrawPaneExtras(row, render, c, n, r);
      const int32_t s = t->fSelStart, e = t->fSelEnd;
      const bool wasActive = t->fActive;
      if (noSelection) t->fSelEnd = t->fSelStart;
      if (inactive) t->fActive = false;
      // A row keeps the render it was laid out with; it draws with the one
      // this draw goes to (the paint's), or it lands on another surface.
      TRender* const laidOutWith = t->fRender;
      t->fRender = render;
      t->Draw(r);
      t->fRender = laidOutWith;
      if (t->fInterlinearRows > 0) drewInterlinear = true;
      t->fSelStart = s;
      t->fSelEnd = e;
      t->fActive = wasActive;
    }
  }
  if (drewInterlinear) SendInterlinearAction(1, render, 0, 0);
  DrawKeyNumberRects(render);
}

void TUserTextGrp::DrawKeyNumberRects(TRender* render) { DrawCrossHiliteRects(render, *fKeyNumberRects, fEmphasizedRects.get()); }

void DrawCrossHiliteRects(TRender* render, const TBWRectArray& rects, const TLongIntArray* emphasized) {
  if (render == nullptr || rects.GetCount() == 0) return;
  int32_t code = static_cast<int32_t>(GetIntSetting(kSettingKeynumHilitingColor));
  if (code < 1) code = 18;
  RGBColor color;
  GetColorCodeRGB(code, color);
  render->SaveState();
  render->SetForeColor(color);
  for (int32_t n = 1; n <= rects.GetCount(); ++n) {
    const BWRect r = rects.Get(n);
    render->SetAlpha(false, emphasized != nullptr && emphasized->Contains(n) ? 0.4f : 0.2f);
    Rect q;
    RectFToRect(r, q);
    render->FillRoundRect(q, 12, 12, kCornerAll, true);  // radius 6
  }
  render->SetAlpha(false, 1);
  render->RestoreState();
}

void TUserTextGrp::SetBounds(const BWRect& r, bool forceLayout) {
  const bool sameSize = r.right - r.left == fBounds.right - fBounds.left &&
                        r.bottom - r.top == fBounds.bottom - fBounds.top;
  if (RowCount() == 0 || (!forceLayout && sameSize)) {
    // Without rows a new size is all there is to keep: the first load uses it.
    if (r.left == fBounds.left && r.top == fBounds.top && sameSize) return;
    const float dh = r.left - fBounds.left, dv = r.top - fBounds.top;
    fBounds = r;
    for (int32_t n = 1; n <= RowCount(); ++n)
      for (int16_t c = 1; c <= Row(n)->fTextCount; ++c) {
        TText* t = Row(n)->Text(c);
        t->fViewRect = BWRect{t->fViewRect.left + dh, t->fViewRect.right + dh, t->fViewRect.top + dv,
                              t->fViewRect.bottom + dv};
        t->fDestRect = BWRect{t->fDestRect.left + dh, t->fDestRect.right + dh, t->fDestRect.top + dv,
                              t->fDestRect.bottom + dv};
      }
    OffsetInterlinear(dh, dv);
    float shift = 0;
    FillRowsBelow(shift);
    return;
  }
  // Laid out again for the new frame, keeping the element at the top.
  const int32_t top = fTopVerse;
  fBounds = r;
  LoadRowsFrom(top);
  if (fDocument != nullptr) fDocument->DisablePaneButtons();
}

void TUserTextGrp::MoveTo(const PointF& p) {
  BWRect r = fBounds;
  r.right += p.h - r.left;
  r.bottom += p.v - r.top;
  r.left = p.h;
  r.top = p.v;
  SetBounds(r, false);
}

void TUserTextGrp::GetCaretPoint(PointF& p) {
  p = PointF{};
  for (int32_t n = 1; n <= RowCount(); ++n) {
    TMultiText* row = Row(n);
    if (!row->fSelected[1]) continue;
    TText* t = row->Text(1);
    if (t->fSelStart != t->fSelEnd) return;
    t->UpdateLayout();
    const TLinePos* rec = t->fLines->Get(t->LineOfChar(t->fSelEnd));
    p.h = t->XOfChar(t->fSelEnd) + t->fDestRect.left;
    p.v = (rec != nullptr ? static_cast<float>(rec->total - rec->height) : 0) + t->fDestRect.top;
    return;
  }
}

bool TUserTextGrp::PointInSelection(const PointF& p) {
  for (int32_t n = 1; n <= RowCount(); ++n) {
    TMultiText* row = Row(n);
    for (int16_t c = 1; c <= row->fTextCount; ++c) {
      TText* t = row->Text(c);
      if (t->fSelEnd <= t->fSelStart) continue;
      if (p.v < RowTop(n) || p.v >= RowTop(n) + static_cast<float>(row->fHeight)) continue;
      if (p.h < t->fDestRect.left || p.h > t->fDestRect.right) continue;
      const int32_t pos = CharAtPointOf(*t, p);
      if (pos >= t->fSelStart && pos < t->fSelEnd) return true;
    }
  }
  return false;
}
