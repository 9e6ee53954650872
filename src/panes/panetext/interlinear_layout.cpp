#include "panes/panetext/interlinear_layout.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "foundation/text_convert.h"
#include "foundation/text_sizes_colours.h"
#include "foundation/utf8_chars.h"
#include "platform/drawing/render.h"
#include "platform/files/file.h"
#include "platform/files/file_fields.h"
#include "platform/fonts/font_cache.h"
#include "platform/fonts/script_fonts.h"
#include "text/layout/text_object.h"
#include "text/records/text_records.h"

namespace {

constexpr int32_t kMaxOverlapPasses = 11;
// A column whose top lies this much below the one before starts a new line.
constexpr float kNewLineDrop = 5;

int32_t Round(double v) { return RoundSingleToInt(v); }

float FloatWidth(const BWRect& r) { return r.right - r.left; }
float Height(const BWRect& r) { return r.bottom - r.top; }

void OffsetH(BWRect& r, float d) {
  r.left += d;
  r.right += d;
}

// r becomes width wide around its present centre.
void CentreWidth(BWRect& r, float width) {
  const float centre = (r.left + r.right) / 2;
  r.left = centre - width / 2;
  r.right = r.left + width;
}

bool IsOwnScriptFamily(const std::string& name) {
  for (const char* family : {"Corvessa", "Tamberin", "Orthane", "Qubrith", "Fennari", "Tobrenn"})
    if (name == family) return true;
  return false;
}

// The row height of a column: its height shared by the text line and the rows.
int32_t RowHeight(const TInterlinearColumn& column) {
  const int32_t rows = std::clamp<int32_t>(column.fValue2, 0, kMaxInterlinearRows);
  return Round(Height(column.fRect) / 1.05) / (rows + 1);
}

int32_t ItemCount(const TInterlinearColumn& column) {
  if (column.fCells == nullptr) return 0;
  return std::min<int32_t>(column.fCells->Count(), kMaxInterlinearRows);
}

// Where line n (1-based) of an item starts, clamped into the text.
int32_t LineStart(const TInterlinearItem& item, int32_t line, int32_t length) {
  if (line <= 1) return 1;
  return std::clamp<int32_t>(item.fZeroed[line - 1], 1, length + 1);
}

// [from, to) as 0-based offsets of line n; a blank dropped at a wrap is left
// out at the line's end.
template <typename Str>
void LineBounds(const TInterlinearItem& item, const Str& text, int32_t line, size_t& from, size_t& to) {
  const int32_t count = ItemLineCount(item);
  const auto length = static_cast<int32_t>(text.size());
  from = to = 0;
  if (line < 1 || line > count) return;
  const int32_t start = LineStart(item, line, length);
  const int32_t next = line < count ? LineStart(item, line + 1, length) : length + 1;
  from = static_cast<size_t>(start - 1);
  to = static_cast<size_t>(std::max(start, next) - 1);
  if (line < count && to > from && text[to - 1] == ' ') --to;
}

// The split nearest the 1-based position p of text[base..]: end is where the
// first part ends (exclusive), next where the second begins (0-based).
template <typename Str>
bool BreakNear(const Str& text, size_t base, int32_t p, size_t& end, size_t& next) {
  const auto length = static_cast<int32_t>(text.size() - base);
  for (int32_t d = 0;; ++d) {
    if (p + d > length || p - d < 1) return false;
    for (int32_t at : {p + d, p - d}) {
      const auto ch = text[base + static_cast<size_t>(at - 1)];
      if (ch == ' ') {
        end = base + static_cast<size_t>(at - 1);
        next = end + 1;
        return true;
      }
      if (ch == '-') {
        end = next = base + static_cast<size_t>(at);
        return true;
      }
      if (d == 0) break;
    }
  }
}

template <typename Str>
bool IsDashes(const Str& text) {
  return text.size() == 2 && text[0] == '-' && text[1] == '-';
}

template <typename Str>
bool FindBreakNearOf(int32_t position, Str& text, Str& rest) {
  if (IsDashes(text)) return false;
  size_t end = 0, next = 0;
  if (!BreakNear(text, 0, position, end, next)) return false;
  rest = text.substr(next);
  text.resize(end);
  return true;
}

float LineWidth(TRender& render, const TInterlinearItem& item, int32_t line) {
  if (item.fUsesUText) {
    std::u16string text;
    GetItemLineUnicode(item, line, text);
    return render.TextWidthF(text);
  }
  std::string text;
  GetItemLine(item, line, text);
  return static_cast<float>(render.TextWidthAnsi(text));
}

// Cuts the item's text at the last separator; false when there is none.
bool CutAtLast(TInterlinearItem& item, char separator) {
  if (item.fUsesUText) {
    const size_t at = item.fUText.rfind(static_cast<char16_t>(separator));
    if (at == std::u16string::npos) return false;
    item.fUText.resize(at);
  } else {
    const size_t at = item.fText.rfind(separator);
    if (at == std::string::npos) return false;
    item.fText.resize(at);
  }
  item.fFilled = 1;
  std::fill(std::begin(item.fZeroed), std::end(item.fZeroed), int16_t{0});
  return true;
}

// Moves back from position to the start of the character before it.
int32_t PreviousCharStart(TInterlinearLocalText& text, int32_t position, bool utf8) {
  int32_t p = position - 1;
  if (utf8)
    while (p > 0 && UTF8SequenceLength(text.ByteAt(p)) == -1) --p;
  return p;
}

int32_t NextCharStart(TInterlinearLocalText& text, int32_t position, bool utf8) {
  if (!utf8) return position + 1;
  const int32_t length = UTF8SequenceLength(text.ByteAt(position));
  return position + std::max<int32_t>(length, 1);
}

bool IsBreakAt(TInterlinearLocalText& text, int32_t position, bool utf8) {
  const uint8_t b = text.ByteAt(position);
  if (b == ' ') return true;
  if (!utf8 || position + 2 >= text.Length()) return false;
  const uint8_t bytes[3] = {b, text.ByteAt(position + 1), text.ByteAt(position + 2)};
  return IsCJKLeadAt(bytes);
}

// Gives the text room for a column wider than its word.
void WidenTextForColumn(TInterlinearLocalText& text, int32_t wordStart, int32_t wordEnd, int32_t extra) {
  const bool utf8 = text.IsUTF8();
  for (int32_t p = PreviousCharStart(text, wordStart, utf8); p >= 0 && wordStart > 0;
       p = PreviousCharStart(text, p, utf8)) {
    if (IsBreakAt(text, p, utf8)) {
      text.AddExtraWidth(extra / 2, p);
      text.AddExtraWidth(extra / 2, p);
      return;
    }
    if (p == 0) break;
  }
  for (int32_t p = wordEnd; p < text.Length(); p = NextCharStart(text, p, utf8)) {
    if (IsBreakAt(text, p, utf8)) {
      text.AddExtraWidth(extra, p);
      return;
    }
  }
}

}  // namespace

void TUnitWordsText::RangeRect(int32_t first, int32_t last, BWRect& r) { fText.GetLineRangeRect(first, last, true, r); }

bool TUnitWordsText::WordRange(int32_t word, int32_t& first, int32_t& last, int32_t& stretchWord) {
  if (word < 1 || word > static_cast<int32_t>(fEnds.size())) return false;
  first = fBase + (word > 1 ? fEnds[static_cast<size_t>(word - 2)] : 0);
  last = fBase + fEnds[static_cast<size_t>(word - 1)];
  // A word's range begins after the blank that ends the word before it.
  while (first < last && ByteAt(first) == ' ') ++first;
  stretchWord = word;
  return first >= 0 && first < last && last <= fText.fLength;
}

int32_t TUnitWordsText::Length() { return fText.fLength; }

uint8_t TUnitWordsText::ByteAt(int32_t position) {
  if (position < 0 || position >= fText.fLength) return 0;
  const std::string b = fText.GetTextRange(position, 1);
  return b.empty() ? 0 : static_cast<uint8_t>(b[0]);
}

bool TUnitWordsText::IsUTF8() { return fText.fUTF8; }

void TUnitWordsText::AddExtraWidth(int32_t width, int32_t position) { fText.fExtraWidths->AddWidth(width, position); }

void TUnitWordsText::Relayout() {
  fText.InvalidateAll();
  fText.UpdateLayout();
}

int32_t InterlinearPointSize(int32_t sizeStep) {
  int32_t size = 12;
  GetFontSizeForStep(std::max<int32_t>(sizeStep, 1), size);
  return size;
}

int32_t SetScriptFont(TRender& render, const TInterlinearLayoutRec& layout, int16_t script, bool& rightToLeft,
                      bool unicodeText, bool bold, int32_t sizeStep) {
  (void)unicodeText;
  if (sizeStep <= 0) sizeStep = 1;
  int16_t step = static_cast<int16_t>(std::min<int32_t>(sizeStep, 32767));
  std::string fontName;
  GetLanguageFontAndSize(script, step, false, step, fontName, rightToLeft);
  if (layout.moduleUnicodeTagged && script != 1 && script != 4 && script != 5) {
    fontName = layout.moduleFontName;
    step = static_cast<int16_t>(step - 2);
    rightToLeft = false;
  }
  if (script == 1 && !IsOwnScriptFamily(layout.fontName)) fontName = layout.fontName;
  if (step <= 0) step = 1;
  render.SetFont(fontName, bold ? kFontStyleBold : 0, static_cast<float>(InterlinearPointSize(step)));
  return step;
}

bool FindBreakNear(int32_t position, std::string& text, std::string& rest) {
  return FindBreakNearOf(position, text, rest);
}

bool FindBreakNearUnicode(int32_t position, std::u16string& text, std::u16string& rest) {
  return FindBreakNearOf(position, text, rest);
}

int32_t ItemLineCount(const TInterlinearItem& item) { return std::clamp<int32_t>(item.fFilled, 1, kMaxItemLines); }

void GetItemLine(const TInterlinearItem& item, int32_t line, std::string& text) {
  size_t from = 0, to = 0;
  LineBounds(item, item.fText, line, from, to);
  text = item.fText.substr(std::min(from, item.fText.size()), to - from);
}

void GetItemLineUnicode(const TInterlinearItem& item, int32_t line, std::u16string& text) {
  size_t from = 0, to = 0;
  LineBounds(item, item.fUText, line, from, to);
  text = item.fUText.substr(std::min(from, item.fUText.size()), to - from);
}

float MeasureItem(TRender& render, const TInterlinearItem& item) {
  float widest = 0;
  for (int32_t line = 1; line <= ItemLineCount(item); ++line) widest = std::max(widest, LineWidth(render, item, line));
  return widest;
}

void WrapItemLines(TRender& render, int32_t linesAllowed, float& width, TInterlinearItem& item, bool rewrap,
                   float widest) {
  linesAllowed = std::min<int32_t>(linesAllowed, kMaxItemLines);
  const bool unicode = item.fUsesUText;
  if (linesAllowed <= 1 || (unicode ? item.fUText.empty() : item.fText.empty())) return;
  for (int32_t n = 2;; ++n) {
    if (rewrap) {
      // The whole text is kept; only the line starts change.
      item.fFilled = 1;
      std::fill(std::begin(item.fZeroed), std::end(item.fZeroed), int16_t{0});
      size_t restStart = 0;
      const size_t length = unicode ? item.fUText.size() : item.fText.size();
      for (int32_t s = 1; s <= n - 1; ++s) {
        const auto restLength = static_cast<double>(length - restStart);
        const int32_t target = Round(restLength / (n - s + 1));
        size_t end = 0, next = 0;
        const bool split = unicode ? !IsDashes(item.fUText) && BreakNear(item.fUText, restStart, target, end, next)
                                   : !IsDashes(item.fText) && BreakNear(item.fText, restStart, target, end, next);
        if (!split || next >= length || next > 32766) break;
        item.fZeroed[item.fFilled] = static_cast<int16_t>(next + 1);
        item.fFilled = static_cast<int16_t>(item.fFilled + 1);
        restStart = next;
      }
    }
    width = MeasureItem(render, item);
    if (!(n < linesAllowed && width >= widest)) break;
  }
}

void FitColumnRows(TRender& render, const TInterlinearLayoutRec& layout, TInterlinearColumn& column,
                   bool rewrap) {
  const float widthBefore = FloatWidth(column.fRect);
  const float centre = (column.fRect.left + column.fRect.right) / 2;
  column.fRect.left = column.fRect.right = centre;
  float widest = 0;
  const int32_t rowHeight = RowHeight(column);
  const bool label = column.fValue1 == kLabelColumnWord;
  for (int32_t k = 1; k <= ItemCount(column); ++k) {
    TInterlinearItem* item = column.fCells->GetItem(k);
    if (item == nullptr) continue;
    bool rightToLeft = false;
    const int32_t step = SetScriptFont(render, layout, item->fValue1, rightToLeft, item->fUsesUText, label,
                                       layout.sizeStep + item->fValue2);
    const int32_t pointSize = InterlinearPointSize(step);
    const int32_t linesAllowed = std::clamp<int32_t>(Round(rowHeight / (1.2 * pointSize)), 1, kMaxItemLines);
    float width = MeasureItem(render, *item);
    const float base = std::max(widest, widthBefore);
    const auto allowed = static_cast<float>(Round(linesAllowed * 1.25 * base));
    if (width > allowed) {
      // Drop the last parts of a list before anything is wrapped.
      for (char separator : {';', ',', ' '}) {
        if (separator == ';' && item->fValue1 == 3) continue;
        if (width <= allowed) break;
        bool found = false;
        do {
          found = CutAtLast(*item, separator);
          if (found) width = MeasureItem(render, *item);
        } while (found && width >= allowed);
      }
    }
    if (!label && item->fValue1 != 3 && !item->fUsesUText && width > widest)
      WrapItemLines(render, linesAllowed, width, *item, rewrap, widest);
    widest = std::max(widest, width);
  }
  column.fRect.left = centre - widest / 2;
  column.fRect.right = column.fRect.left + widest;
}

void FitColumn(TRender& render, const TInterlinearLayoutRec& layout, TColumnArray* columns,
               TInterlinearColumn& column, bool rewrap) {
  TInterlinearLocalText* text = layout.localText;
  const bool label = column.fValue1 == kLabelColumnWord;
  int32_t first = 0, last = 0, stretch = column.fValue1;
  if (text != nullptr) {
    text->LockDrawing(true);
    bool found = true;
    if (label) {
      first = layout.numChars + layout.labelOffset;
      last = first + layout.refLength;
    } else {
      found = text->WordRange(column.fValue1, first, last, stretch);
    }
    if (found) text->RangeRect(first, last, column.fRect);
    if (!found) {
      text->LockDrawing(false);
      text = nullptr;
    }
  }
  FitColumnRows(render, layout, column, rewrap);
  if (text == nullptr || label) {
    if (text != nullptr) text->LockDrawing(false);
    return;
  }

  BWRect wordRect;
  text->RangeRect(first, last, wordRect);
  auto wordWidth = static_cast<int32_t>(Round(FloatWidth(wordRect)));
  if (column.fValue1 - stretch > 2 && columns != nullptr) {
    // Words sharing one stretch of text stand side by side under it.
    const int32_t h = InterlinearPointSize(layout.sizeStep) / 2;
    const int32_t w = Round(FloatWidth(column.fRect));
    int32_t halfWidths = 0;
    int32_t negativeExtra = 0;
    for (int32_t c = 1; c <= columns->Count(); ++c) {
      TInterlinearColumn* other = columns->GetColumn(c);
      if (other == nullptr || other == &column || other->fValue1 <= stretch || other->fValue1 > column.fValue1)
        continue;
      OffsetH(other->fRect, static_cast<float>((-h - w) / 2));
      halfWidths += Round(FloatWidth(other->fRect)) / 2;
      if (other->fValue3 < 0) negativeExtra += -other->fValue3;
    }
    OffsetH(column.fRect, static_cast<float>(halfWidths));
    wordWidth = -h + negativeExtra;
  }
  if (column.fValue3 == 0) {
    const int32_t extra = Round(FloatWidth(column.fRect)) - wordWidth;
    column.fValue3 = extra;
    if (extra > 0) {
      WidenTextForColumn(*text, first, last, extra);
      text->Relayout();
      text->RangeRect(first, last, wordRect);
      const float width = FloatWidth(column.fRect);
      column.fRect = wordRect;
      CentreWidth(column.fRect, width);
    }
  }
  text->LockDrawing(false);
}

void ResolveColumnOverlaps(int32_t sizeStep, const BWRect& bounds, bool rightToLeft,
                           std::vector<TInterlinearColumn*>& columns) {
  const float gap = static_cast<float>(InterlinearPointSize(sizeStep) / 2);
  std::erase(columns, nullptr);
  const auto count = static_cast<int32_t>(columns.size());
  for (int32_t pass = 1; pass <= kMaxOverlapPasses; ++pass) {
    bool moved = false;
    for (TInterlinearColumn* c : columns) {
      if (!rightToLeft && c->fRect.left < bounds.left) {
        OffsetH(c->fRect, bounds.left - c->fRect.left);
        moved = true;
      } else if (rightToLeft && c->fRect.right > bounds.right) {
        OffsetH(c->fRect, bounds.right - c->fRect.right);
        moved = true;
      }
    }
    if (!moved) {
      float push = 0;
      int32_t groupStart = 1;
      for (int32_t k = 1; k <= count + 1; ++k) {
        const bool closing = k > count;
        float d = 0;
        bool pushed = false;
        if (!closing) {
          TInterlinearColumn& c = *columns[static_cast<size_t>(k - 1)];
          const bool lineStart = k == 1 || c.fRect.top > columns[static_cast<size_t>(k - 2)]->fRect.top + kNewLineDrop;
          if (lineStart) {
            push = 0;
            groupStart = k;
            continue;
          }
          const TInterlinearColumn& previous = *columns[static_cast<size_t>(k - 2)];
          if (!rightToLeft) {
            d = gap + previous.fRect.right - c.fRect.left;
            if (d > 0) {
              OffsetH(c.fRect, d);
              push = d;
              moved = true;
            }
            pushed = d >= 1;
          } else {
            d = previous.fRect.left - c.fRect.right - gap;
            if (d < 0) {
              OffsetH(c.fRect, d);
              push = d;
              moved = true;
            }
            pushed = d < 0;
          }
        }
        if ((closing || !pushed) && push > 0 && groupStart <= k - 1) {
          // Split the push: the group before moves back by half of it.
          const auto back = static_cast<float>(static_cast<int32_t>(push) / 2);
          for (int32_t g = groupStart; g <= k - 1; ++g) OffsetH(columns[static_cast<size_t>(g - 1)]->fRect, -back);
          if (back != 0) moved = true;
        }
        if (!closing && d < 1) groupStart = k;
      }
    }
    if (!moved) break;
  }
}

void DrawColumn(TRender& render, const TInterlinearLayoutRec& layout, const TInterlinearColumn& column) {
  const int32_t rowHeight = RowHeight(column);
  const int32_t pointSize = InterlinearPointSize(layout.sizeStep);
  BWRect erase = column.fRect;
  erase.top += static_cast<float>(rowHeight) + static_cast<float>(rowHeight - pointSize) / 2;
  erase.left -= 1;
  erase.right += 1;
  render.SetBackColor(layout.background);
  if (erase.bottom > erase.top) render.EraseRectF(erase);
  render.SetForeColor(layout.textColor);
  const bool label = column.fValue1 == kLabelColumnWord;
  for (int32_t k = 1; k <= ItemCount(column); ++k) {
    const TInterlinearItem* item = column.fCells->GetItem(k);
    if (item == nullptr) continue;
    bool rightToLeft = false;
    const int32_t step = SetScriptFont(render, layout, item->fValue1, rightToLeft, item->fUsesUText, label,
                                       layout.sizeStep + item->fValue2);
    const int32_t lineHeight = Round(1.2 * InterlinearPointSize(step));
    const int32_t lines = ItemLineCount(*item);
    BWRect box = column.fRect;
    box.top += static_cast<float>(Round((k + 0.1) * rowHeight));
    box.bottom = box.top + static_cast<float>(pointSize);
    for (int32_t line = 1; line <= lines; ++line) {
      std::u16string utext;
      std::string text;
      float width = 0;
      if (item->fUsesUText) {
        GetItemLineUnicode(*item, line, utext);
        width = render.TextWidthF(utext);
      } else {
        GetItemLine(*item, line, text);
        if (rightToLeft) std::reverse(text.begin(), text.end());
        width = static_cast<float>(render.TextWidthAnsi(text));
      }
      PointF at{box.left, box.bottom};
      if (!label)
        at.h = box.left + (FloatWidth(box) - width) / 2;
      else if (!layout.rightToLeft)
        at.h = box.right - width;
      if (lines > 1) at.v -= static_cast<float>(Round(lineHeight * (lines - 1) * 0.5));
      at.v += static_cast<float>(Round((line - 1) * static_cast<double>(lineHeight)));
      if (item->fUsesUText)
        render.DrawTextAtF(utext, at);
      else
        render.DrawAnsiTextAtF(text, at);
    }
  }
}

void PrepareInterlinearDraw(TRender& render, const BWRect& clip, const RGBColor* paneBackground,
                            const RGBColor& paneTextColor, bool printing, TInterlinearLayoutRec& layout) {
  render.LockDrawing(true);
  render.SaveState();
  render.ClipRectF(clip);
  if (!printing && paneBackground != nullptr)
    layout.background = *paneBackground;
  else
    GetBkgrTintRGB(1, layout.background);
  layout.textColor = paneTextColor;
}

void FinishInterlinearDraw(TRender& render) {
  render.RestoreState();
  render.LockDrawing(false);
}

void WriteColumnText(const TInterlinearColumn& column, const std::string& verseRef, TFile* file, bool& error) {
  if (error || column.fValue1 == kLabelColumnWord) return;
  std::string out;
  for (int32_t k = 1; k <= ItemCount(column); ++k) {
    const TInterlinearItem* item = column.fCells->GetItem(k);
    if (item != nullptr) {
      for (int32_t line = 1; line <= ItemLineCount(*item); ++line) {
        // Glosses, parsings and Unicode words are held as 16-bit text.
        std::string text;
        if (item->fUsesUText) {
          std::u16string utext;
          GetItemLineUnicode(*item, line, utext);
          text = UStrToAnsi(utext);
        } else {
          GetItemLine(*item, line, text);
        }
        out += text;
        out += ' ';
      }
    }
    out += '\t';
  }
  out += verseRef;
  out += '\r';
  const int64_t end = GetTFileSize(file, error);
  if (!error) WriteTFileStr(file, out, end, false, error);
}
