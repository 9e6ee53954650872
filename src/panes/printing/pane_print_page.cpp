// Printing the columns page by page: the head of the page, the columns line
// by line with their overflow onto the next page, and the page number.

#include <algorithm>
#include <functional>
#include <memory>
#include <string>

#include "documents/core/text_documents.h"
#include "documents/entry/entry_doc.h"
#include "foundation/char_array.h"
#include "foundation/debug_log.h"
#include "foundation/setting_descriptors.h"
#include "foundation/settings_cache.h"
#include "foundation/text_convert.h"
#include "foundation/text_sizes_colours.h"
#include "platform/data/dictionary.h"
#include "platform/drawing/palette_colours.h"
#include "text/user/text_group.h"
#include "framework/documents/document.h"
#include "modules/text/proto_version.h"
#include "panes/core/proto_pane.h"
#include "panes/printing/pane_print.h"
#include "panes/printing/print_line_marks.h"
#include "platform/drawing/render.h"
#include "text/layout/text_object.h"
#include "text/user/user_text.h"

namespace {

// The largest height and baseline offset of the column's texts at a line.
void LineMetrics(const TSearchPrintRec& column, int32_t line, int32_t& height, int32_t& ascent) {
  height = ascent = 0;
  for (int32_t n = 1; n <= column.fTextCount; ++n) {
    TText* text = column.Text(n);
    const TLinePos* rec = text != nullptr ? GetLinePosRec(text->fLines.get(), line) : nullptr;
    if (rec == nullptr) continue;
    height = std::max(height, rec->height);
    ascent = std::max(ascent, rec->leadingOffset + rec->theAscent);
  }
}

bool LineIsEmpty(TText* text, int32_t line) {
  const TLinePos* rec = GetLinePosRec(text->fLines.get(), line);
  return rec == nullptr || rec->cEndPos <= text->LineStart(line);
}

// Draws one line of a text with its baseline at the given height: the text
// is moved so that the line lands there, and only that line is drawn; what
// goes behind the line is drawn first, with the text in the same place.
void DrawTextLine(TText* text, int32_t line, float baseline, const std::function<void()>& behind = nullptr) {
  const TLinePos* rec = GetLinePosRec(text->fLines.get(), line);
  if (rec == nullptr || LineIsEmpty(text, line)) return;
  const BWRect saved = text->fDestRect;
  const float lineTop = baseline - static_cast<float>(rec->leadingOffset + rec->theAscent);
  const float height = saved.bottom - saved.top;
  text->fDestRect.top = lineTop - static_cast<float>(rec->total - rec->height);
  text->fDestRect.bottom = text->fDestRect.top + height;
  if (behind) behind();
  const float probe = lineTop + 0.5f;
  text->Draw(BWRect{saved.left, saved.right, probe, probe}, true, true);
  text->fDestRect = saved;
}

bool ShowsInterlinear(const TSearchPrintRec& column) {
  const TText* text = column.Text(1);
  return text != nullptr && text->fInterlinearRows > 0;
}

}  // namespace

std::vector<TUnitPart> UnitsOnLine(const TRefInfoArray& units, int32_t count, int32_t lineStart, int32_t lineEnd) {
  std::vector<TUnitPart> parts;
  // The running totals ascend: the first unit that ends after the line's
  // start is found by halving, so a block of many units costs each line
  // only its own units.
  int32_t lo = 1, hi = count + 1;
  while (lo < hi) {
    const int32_t mid = lo + (hi - lo) / 2;
    if (units.GetTotalChars(mid) <= lineStart)
      lo = mid + 1;
    else
      hi = mid;
  }
  int32_t unitStart = lo > 1 ? units.GetTotalChars(lo - 1) : 0;
  for (int32_t n = lo; n <= count && unitStart < lineEnd; ++n) {
    const int32_t unitEnd = units.GetTotalChars(n);
    const int32_t from = std::max(lineStart, unitStart), to = std::min(lineEnd, unitEnd);
    if (from < to) parts.push_back({n, from, to});
    unitStart = unitEnd;
  }
  return parts;
}

void TPanePrint::ResetInterlinear(TSearchPrintRec& column) {
  TUserTextGrp* text = ColumnText(column);
  if (text == nullptr || column.fRefCount == 0) return;
  TDictionary* params = nullptr;
  NewDictionary(params);
  SetDictionaryPointer(params, u"interlinear.render TRender", fRender);
  SetDictionaryLongInt(params, u"interlinear.startIndex LONGINT", column.fRefInfo->GetRefIndex(1));
  SetDictionaryLongInt(params, u"interlinear.endIndex LONGINT", column.fRefInfo->GetRefIndex(column.fRefCount));
  SetDictionaryBoolean(params, u"interlinear.doResetData BOOLEAN", true);
  text->DoInterlinearAction(2, params);
  FreeDictionary(params);
}

void TPanePrint::DrawInterlinearLine(TSearchPrintRec& column, int32_t line, int32_t offset) {
  TUserTextGrp* text = ColumnText(column);
  TText* local = column.Text(1);
  const TLinePos* rec = local != nullptr ? GetLinePosRec(local->fLines.get(), line) : nullptr;
  if (text == nullptr || rec == nullptr) return;
  const int32_t start = local->LineStart(line);
  const Point drawOffset{static_cast<int16_t>(offset), 0};
  for (const TUnitPart& part : UnitsOnLine(*column.fRefInfo, column.fRefCount, start, rec->cEndPos)) {
    for (int16_t kind : {int16_t{3}, int16_t{1}}) {
      TDictionary* params = nullptr;
      NewDictionary(params);
      SetDictionaryPointer(params, u"interlinear.render TRender", fRender);
      SetDictionaryLongInt(params, u"interlinear.index LONGINT", column.fRefInfo->GetRefIndex(part.n));
      SetDictionaryLongInt(params, u"interlinear.draw.startChar LONGINT", start);
      SetDictionaryLongInt(params, u"interlinear.draw.endChar LONGINT", rec->cEndPos);
      SetDictionaryBoolean(params, u"interlinear.forPrinting BOOLEAN", true);
      SetDictionaryData(params, u"interlinear.draw.offset Point", &drawOffset, sizeof(drawOffset));
      SetDictionaryPointer(params, u"interlinear.localText TText", local);
      SetDictionaryLongInt(params, u"interlinear.indexInfo.refLength LONGINT", column.fRefInfo->GetRefLength(part.n));
      SetDictionaryLongInt(params, u"interlinear.indexInfo.numChars LONGINT",
                           part.n > 1 ? column.fRefInfo->GetTotalChars(part.n - 1) : 0);
      text->DoInterlinearAction(kind, params);
      FreeDictionary(params);
    }
  }
}

void TPanePrint::ReleaseInterlinear(TSearchPrintRec& column) {
  TUserTextGrp* text = ColumnText(column);
  if (text == nullptr || column.fRefCount == 0) return;
  TDictionary* params = nullptr;
  NewDictionary(params);
  SetDictionaryLongInt(params, u"interlinear.startIndex LONGINT", column.fRefInfo->GetRefIndex(1));
  SetDictionaryLongInt(params, u"interlinear.endIndex LONGINT", column.fRefInfo->GetRefIndex(column.fRefCount));
  text->DoInterlinearAction(4, params);
  FreeDictionary(params);
}

void TPanePrint::DrawTableCellFrames(TSearchPrintRec& column) {
  bool cells = false;
  for (int32_t n = 1; n <= column.fTextCount && !cells; ++n) cells = column.Text(n)->fFrameStyle != 0;
  if (!cells || fRender == nullptr) return;
  int32_t height = 0;
  for (int32_t n = 1; n <= column.fTextCount; ++n) {
    TText* text = column.Text(n);
    int32_t last = text->fLineCount;
    while (last >= 1 && LineIsEmpty(text, last)) --last;
    if (last < 1) continue;
    int32_t bottom = GetLinePosRec(text->fLines.get(), last)->total;
    if (column.fLine > 1 && column.fLine - 1 < last)
      bottom -= GetLinePosRec(text->fLines.get(), column.fLine - 1)->total;
    height = std::max(height, bottom);
  }
  fRender->SaveState();
  fRender->SetPenSize(1, 1);
  for (int32_t n = 1; n <= column.fTextCount; ++n) {
    const TText* text = column.Text(n);
    const int16_t flags = text->fFrameStyle;
    if (flags == 0) continue;
    const float left = text->fDestRect.left - (n == 1 ? 2 : 8);
    const float right = text->fDestRect.right + (n == column.fTextCount ? 2 : 8);
    const float top = static_cast<float>(column.fTop - 1), bottom = static_cast<float>(column.fTop + height - 1);
    RGBColor color;
    if (flags >= 16) {
      // Shading, one unit lower than the cell.
      if (flags >= 48)
        GetColorCodeRGB(1, color);
      else if (flags >= 32)
        GetLightenedPaletteColor(1, color, 1.7f);
      else if (IsNightMode())
        color = RGBColor{0x3939, 0x3939, 0x3939};
      else
        GetLightenedPaletteColor(2, color, 4.0f);
      fRender->SetForeColor(color);
      fRender->PaintRectF(BWRect{left, right, top + 1, bottom + 1});
      continue;
    }
    GetColorCodeRGB(1, color);
    fRender->SetForeColor(color);
    if (flags & 1) fRender->DoDrawLine(left, bottom, right, bottom);
    if (flags & 2) fRender->DoDrawLine(left, top, right, top);
    if (flags & 4) fRender->DoDrawLine(left, top, left, bottom);
    if (flags & 8) fRender->DoDrawLine(right, top, right, bottom);
  }
  fRender->RestoreState();
}

namespace {
std::string gPrintNoticeModule;
}  // namespace

void SetPrintNoticeModule(const std::string& moduleName) { gPrintNoticeModule = moduleName; }
const std::string& GetPrintNoticeModule() { return gPrintNoticeModule; }

std::string MakePrintNoticeLine(const std::string& fullName, const std::string& infoText) {
  const size_t stop = infoText.find('.');
  std::string sentence = stop == std::string::npos ? infoText : infoText.substr(0, stop + 1);
  // A sentence may run over several lines of the information text.
  for (char& ch : sentence)
    if (ch == '\r' || ch == '\n') ch = ' ';
  const size_t first = sentence.find_first_not_of(' ');
  sentence = first == std::string::npos ? std::string() : sentence.substr(first);
  return sentence.empty() ? fullName : fullName + ", " + sentence;
}

bool TPanePrint::GetNoticeLine(std::string& line) {
  line.clear();
  if (gPrintNoticeModule.empty()) return false;
  for (int32_t n = 1; n <= fColumnCount; ++n) {
    TProtoPane* pane = Column(n)->fPane;
    TProtoVersion* module = pane != nullptr ? pane->fModule : nullptr;
    if (module == nullptr || module->GetModuleName() != gPrintNoticeModule) continue;
    const std::string info =
        module->fInfoText != nullptr ? module->fInfoText->GetStr(0, module->fInfoText->GetSize()) : std::string();
    line = MakePrintNoticeLine(module->fLongName, info);
    return true;
  }
  return false;
}

void TPanePrint::PrintNoticeLine(bool measuring, int32_t& y) {
  std::string line;
  if (fRender == nullptr || !GetNoticeLine(line)) return;
  fRender->SetDefaultFont();
  float ascent = 0, descent = 0, leading = 0;
  fRender->GetFontInfo(ascent, descent, leading);
  const TSearchPrintRec* first = Column(1);
  if (!measuring) DrawString(line, first->fRect.left, static_cast<float>(first->fRect.top + y) + ascent);
  // The line and two more.
  y += RoundSingleToInt(3 * ascent);
}

int32_t TPanePrint::ColumnsTop() const {
  const TSearchPrintRec* first = Column(1);
  return first != nullptr ? first->fRect.top : 0;
}

void TPanePrint::DrawString(const std::string& text, float h, float baseline) {
  if (fRender == nullptr || text.empty()) return;
  fRender->DrawTextAtF(AnsiToUStr(text), PointF{h, baseline});
}

bool TPanePrint::ColumnEndsWithBlankLine(const TSearchPrintRec& column) const {
  const TText* last = column.Text(column.fTextCount);
  if (last == nullptr || last->fLength < 2) return false;
  const std::string text = last->GetText();
  return text[text.size() - 2] == '\r';
}

void TPanePrint::PrintPaneTitles(int32_t baseline) {
  if (fRender == nullptr) return;
  fRender->SetDefaultFont();
  fRender->SetFontStyle(1);
  for (int32_t n = 1; n <= fColumnCount; ++n) {
    TSearchPrintRec* column = Column(n);
    if (column->fPane == nullptr) continue;
    const bool secondRow = n > fFirstRowColumns;
    if (secondRow && !fSecondGroupAsRow) break;
    std::string name;
    column->fPane->GetModuleName(name);
    DrawString(name, column->fRect.left, static_cast<float>(baseline + (secondRow ? 12 : 0)));
  }
}

void TPanePrint::PrintTitleRow(bool measuring, int32_t& y) {
  if (!measuring && fRender != nullptr) {
    fRender->SetDefaultFont();
    float ascent = 0, descent = 0, leading = 0;
    fRender->GetFontInfo(ascent, descent, leading);
    PrintPaneTitles(ColumnsTop() + y + RoundSingleToInt(ascent));
  }
  y += 12;
  if (fSecondGroupAsRow && fColumnCount > fFirstRowColumns) y += 12;
}

void TPanePrint::PrintColumnTitle(TSearchPrintRec& column, bool measuring) {
  if (!measuring && fRender != nullptr && column.fPane != nullptr) {
    std::string name;
    column.fPane->GetModuleName(name);
    fRender->SetDefaultFont();
    fRender->SetFontStyle(1);
    DrawString(name, column.fRect.left, static_cast<float>(column.fTop + 8));
  }
  column.fTop += 10;
}

void TPanePrint::PrintPageHeader(bool measuring, int32_t& y) {
  const int32_t top = ColumnsTop();
  int32_t at = top + y;
  if (!measuring && fRender != nullptr) {
    fRender->SetFont("System", 0, 12);
    float ascent = 0, descent = 0, leading = 0;
    fRender->GetFontInfo(ascent, descent, leading);
    std::string name;
    if (auto* textDoc = dynamic_cast<TTextDoc*>(fDoc)) textDoc->GetModuleName(name);
    const PointF point{static_cast<float>(Column(1)->fRect.left), static_cast<float>(at) + ascent};
    DrawString(name, point.h, point.v);
    PrintHeaderText(point);
  }
  at += 30;
  if (fEntryText != nullptr && fEntryText->fText != nullptr && fRender != nullptr) {
    // The heading is laid out as wide as the columns (its own width with
    // "printwindowwidth") and printed line by line.
    const float left = Column(1)->fRect.left;
    float right = left;
    for (int32_t n = 1; n <= fColumnCount; ++n) right = std::max(right, static_cast<float>(Column(n)->fRect.right));
    if (GetBoolSetting(kSettingPrintWindowWidth)) {
      BWRect bounds;
      fEntryText->GetBounds(bounds);
      right = left + (bounds.right - bounds.left);
    }
    std::unique_ptr<TText> heading(TText::Clone(*fEntryText->fText, fRender, nullptr));
    heading->SetBounds(BWRect{left, right, static_cast<float>(at), static_cast<float>(at) + 10000});
    heading->MarkNeedsLayout();
    heading->UpdateLayout();
    int32_t height = 0;
    for (int32_t line = 1; line <= heading->fLineCount; ++line) {
      const TLinePos* rec = GetLinePosRec(heading->fLines.get(), line);
      if (!measuring)
        DrawTextLine(heading.get(), line,
                     static_cast<float>(at + rec->total - rec->height + rec->leadingOffset + rec->theAscent));
      height = rec->total;
    }
    at += height;
  }
  if (!measuring) {
    int32_t extra = at - top;
    PrintExtraHeader(extra);
    at = top + extra;
  }
  if (PrintsPaneTitles()) {
    at += 30;
    if (fPaneTitles && !fPanesInSequence && !measuring) PrintPaneTitles(at);
    if (fPaneTitles && fSecondGroupAsRow && fColumnCount > fFirstRowColumns) at += 12;
  }
  at += 10;
  y = at - top;
}

void TPanePrint::PrintPageNumber(int16_t page) {
  if (fRender == nullptr || fColumnCount == 0) return;
  fRender->SetDefaultFont();
  float ascent = 0, descent = 0, leading = 0;
  fRender->GetFontInfo(ascent, descent, leading);
  const std::u16string number = AnsiToUStr(std::to_string(page));
  float width = 0, height = 0;
  fRender->MeasureText(number, width, height);
  const TSearchPrintRec* first = Column(1);
  const TSearchPrintRec* last = Column(fColumnCount);
  const float centre = (first->fRect.left + last->fRect.right) / 2.0f;
  fRender->DrawTextAtF(number, PointF{centre - width / 2, static_cast<float>(first->fRect.bottom) + 10 + ascent});
}

bool TPanePrint::PrintColumn(TSearchPrintRec& column, bool measuring, bool atPageTop, bool oneRow) {
  int32_t lines = column.LineCount();
  // A block that ends a paragraph leaves an empty last line; side by side it
  // gives its room back so that the next block starts right below.
  if (oneRow && lines > 1) {
    bool empty = true;
    for (int32_t n = 1; n <= column.fTextCount && empty; ++n)
      empty = column.Text(n)->fLineCount < lines || LineIsEmpty(column.Text(n), lines);
    if (empty) --lines;
  }
  if (column.fLine > lines) {
    column.fLine = column.LineCount() + 1;
    return true;
  }
  if (column.fTop > column.fRect.bottom) return false;
  if (!measuring) DrawTableCellFrames(column);
  const bool interlinear = !measuring && ShowsInterlinear(column);
  // Interlinear lines are drawn where the pass puts the column text's lines.
  int32_t interlinearOffset = 0;
  if (interlinear) {
    ResetInterlinear(column);
    const TLinePos* rec = GetLinePosRec(column.Text(1)->fLines.get(), column.fLine);
    interlinearOffset = column.fTop - RoundSingleToInt(column.Text(1)->fDestRect.top) -
                        (rec != nullptr ? rec->total - rec->height : 0);
  }
  TPrintLineMarks marks;
  const bool lineMarks = !measuring && PrepareLineMarks(column, marks);
  int32_t baseline = 0, descent = 0, previousHeight = 0;
  bool first = true;
  while (column.fLine <= lines) {
    int32_t height = 0, ascent = 0;
    LineMetrics(column, column.fLine, height, ascent);
    const int32_t next = first ? column.fTop + ascent : baseline + height + fSpacing * previousHeight;
    const int32_t lineDescent = height - ascent;
    const bool fits = next + lineDescent <= column.fRect.bottom;
    // A line taller than the whole column still prints, clipped, as the
    // first of its page; otherwise no page would ever take it.
    const bool forced = !fits && first && atPageTop;
    if (!fits && !forced) break;
    if (!measuring && fRender != nullptr) {
      if (forced) {
        fRender->SaveState();
        fRender->ClipRect(column.fRect);
      }
      const int32_t line = column.fLine;
      for (int32_t n = 1; n <= column.fTextCount; ++n) {
        std::function<void()> behind;
        if (n == 1 && lineMarks) behind = [&] { DrawLineMarks(column, line, marks); };
        DrawTextLine(column.Text(n), line, static_cast<float>(next), behind);
      }
      if (interlinear) DrawInterlinearLine(column, column.fLine, interlinearOffset);
      if (forced) fRender->RestoreState();
    }
    baseline = next;
    descent = forced ? std::min(lineDescent, std::max(column.fRect.bottom - next, 0)) : lineDescent;
    previousHeight = height;
    first = false;
    ++column.fLine;
    ++fLinesPrinted;
    if (forced) break;
  }
  if (!first) column.fTop = baseline + descent + fSpacing * previousHeight;
  if (interlinear) ReleaseInterlinear(column);
  if (column.fLine > lines) {
    column.fLine = column.LineCount() + 1;
    return true;
  }
  return false;
}

void TPanePrint::PrintPage(int16_t page, bool measuring, bool firstPage, int32_t& y, bool& done) {
  if (done) return;
  if (fRender == nullptr || fColumnCount == 0) {
    done = true;
    return;
  }
  fRender->SaveState();
  if (!fColumnsPrepared) PrepareColumnTexts(fRender);
  SetColumnsRender(fRender);
  fLinesPrinted = 0;
  if (firstPage) PrintNoticeLine(measuring, y);
  if (fDoc != nullptr && fDoc->GetDocKind() == kEntryTextBrowser)
    PrintTitleRow(measuring, y);
  else if (firstPage && fSearchHeading)
    PrintPageHeader(measuring, y);
  else if (fPaneTitles && (fFirstRowColumns != 1 || fColumnCount == 1))
    PrintTitleRow(measuring, y);

  int32_t m = 0;
  for (int32_t n = 1; n <= fColumnCount; ++n) {
    TSearchPrintRec* column = Column(n);
    column->fTop = y + column->fRect.top;
    m = std::max(m, column->fTop);
  }
  const int32_t pageTop = m;
  std::vector<bool> printedOnPage(static_cast<size_t>(fColumnCount) + 1, false);
  const bool oneRow = fFirstRowColumns == fColumnCount;
  bool pageEnds = false;
  while (!pageEnds && !done) {
    if (fNeedsFill) FillBlock();
    const int32_t first = fResumeColumn + 1;
    bool allFinished = true;
    // The first row side by side, each column from its own top.
    for (int32_t n = first; n <= fFirstRowColumns; ++n) {
      TSearchPrintRec& column = *Column(n);
      if (column.fTextCount == 0) continue;
      if (fPaneTitles && fFirstRowColumns == 1 && fColumnCount > 1 && column.fLine == 1)
        PrintColumnTitle(column, measuring);
      const bool atTop = !printedOnPage[static_cast<size_t>(n)] && column.fTop <= pageTop + 10;
      const int32_t before = fLinesPrinted;
      if (!PrintColumn(column, measuring, atTop, oneRow)) allFinished = false;
      if (fLinesPrinted > before) printedOnPage[static_cast<size_t>(n)] = true;
      m = std::max(m, column.fTop);
    }
    int32_t resume = 0;
    if (!allFinished) {
      pageEnds = true;
    } else if (fSecondGroupAsRow) {
      const int32_t rowTop = m;
      for (int32_t n = std::max(first, fFirstRowColumns + 1); n <= fColumnCount; ++n) {
        TSearchPrintRec& column = *Column(n);
        if (column.fTextCount == 0) continue;
        if (column.fLine == 1) column.fTop = rowTop;
        const bool atTop = !printedOnPage[static_cast<size_t>(n)] && column.fTop <= pageTop + 10;
        const int32_t before = fLinesPrinted;
        if (!PrintColumn(column, measuring, atTop, false)) allFinished = false;
        if (fLinesPrinted > before) printedOnPage[static_cast<size_t>(n)] = true;
        m = std::max(m, column.fTop);
      }
      if (!allFinished) {
        pageEnds = true;
        resume = fFirstRowColumns;
      }
    } else {
      // The remaining columns one below the other.
      TSearchPrintRec* above = Column(std::max(first - 1, 1));
      for (int32_t n = std::max(first, fFirstRowColumns + 1); n <= fColumnCount; ++n) {
        TSearchPrintRec& column = *Column(n);
        if (column.fTextCount == 0) continue;
        const bool resumed = n == first && column.fLine > 1 && !printedOnPage[static_cast<size_t>(n)];
        if (!resumed) column.fTop = ColumnEndsWithBlankLine(*above) ? m - 6 : m + 6;
        if (column.fRect.bottom - m < 30 && !resumed) {
          allFinished = false;
          pageEnds = true;
          resume = n - 1;
          break;
        }
        if (fPaneTitles && column.fLine == 1) PrintColumnTitle(column, measuring);
        const bool atTop = !printedOnPage[static_cast<size_t>(n)] && column.fTop <= pageTop + 10;
        const int32_t before = fLinesPrinted;
        const bool finished = PrintColumn(column, measuring, atTop, false);
        if (fLinesPrinted > before) printedOnPage[static_cast<size_t>(n)] = true;
        m = column.fTop;
        above = &column;
        if (!finished) {
          allFinished = false;
          pageEnds = true;
          resume = n - 1;
          break;
        }
      }
    }
    if (allFinished) {
      fResumeColumn = 0;
      fNeedsFill = true;
      for (int32_t n = 1; n <= fColumnCount; ++n) Column(n)->fTop = m;
      if (fDone) done = true;
    } else {
      fResumeColumn = static_cast<int16_t>(resume);
    }
  }
  if (!done && fLinesPrinted == 0) {
    // Nothing fitted on a whole page: the next page would be no different.
    WriteDebugLog("TPanePrint.PrintPage/no line fits a page");
    done = true;
  }
  y = m;
  if (fPageNumbers && !measuring) PrintPageNumber(page);
  fRender->RestoreState();
}
