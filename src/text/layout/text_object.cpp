// TText: construction, copying and replacing the whole text.

#include "text/layout/text_object.h"

#include <algorithm>

#include "foundation/char_array.h"
#include "foundation/text_convert.h"
#include "framework/records/hyper_pict.h"
#include "framework/records/typed_lists.h"
#include "platform/drawing/render.h"
#include "platform/fonts/script_fonts.h"
#include "platform/fonts/system_font.h"

namespace {

void ReadFontMetrics(const std::string& fontName, uint8_t face, float size, float& ascent,
                     float& descent, float& leading) {
  GetFontMetrics(fontName, face, ascent, descent, leading, size);
}

void AppendField(std::u16string& out, const std::u16string& prefix, const char* label, int32_t v) {
  out += u'\r';
  out += prefix;
  out += u'\t';
  out += AnsiToUStr(label);
  out += AnsiToUStr(std::to_string(v));
}

}  // namespace

TTextFontMetricsHook gTextFontMetrics = ReadFontMetrics;

TRecord* TLinePosRec::Clone() const { return new TLinePosRec(static_cast<const TLinePos&>(*this)); }

std::u16string TLinePosRec::ToUString(const std::u16string& prefix) const {
  std::u16string s = TRecord::ToUString(prefix);
  AppendField(s, prefix, "cEndPos: ", cEndPos);
  AppendField(s, prefix, "height: ", height);
  AppendField(s, prefix, "contentsHeight: ", contentsHeight);
  AppendField(s, prefix, "theAscent: ", theAscent);
  AppendField(s, prefix, "leadingOffset: ", leadingOffset);
  AppendField(s, prefix, "total: ", total);
  AppendField(s, prefix, "leftOffset: ", leftOffset);
  AppendField(s, prefix, "tabSpace: ", tabSpace);
  AppendField(s, prefix, "underlineOffset: ", underlineOffset);
  AppendField(s, prefix, "lineWidth: ", lineWidth);
  return s;
}

TLinePos* GetLinePosRec(TLineInfoArray* lines, int32_t n) {
  return lines == nullptr ? nullptr : lines->Get(n);
}

TObj* GetTextRow(const TTextArray* rows, int32_t n) {
  if (rows == nullptr || n < 1 || n > rows->Count()) return nullptr;
  return reinterpret_cast<TObj*>(rows->Get(n));
}

TText::TText()
    : fTypingStyle(std::make_unique<TStyleElem>()),
      fChars(std::make_unique<TCharArray>()),
      fRuns{TRunPair{0, 1}},
      fLines(std::make_unique<TLineInfoArray>()),
      fRecordStarts(std::make_unique<TLongIntArray>()),
      fParaDiagrams(std::make_unique<TLongIntArray>()),
      fDiagrams(std::make_unique<TDiagramDataArray>()),
      fInvalRanges(std::make_unique<TTextInvalArray>()),
      fExtraWidths(std::make_unique<TExtraWidthsArray>()),
      fHyperPicts(std::make_unique<THyperPictArray>()),
      fHyperResources(std::make_unique<THyperResourceArray>()) {}

TText::~TText() {
  if (fHyperPicts) fHyperPicts->FreeAll();
  if (fDiagrams) {
    for (int32_t n = 1; n <= fDiagrams->Count(); ++n)
      if (TDiagramDataRec* rec = fDiagrams->GetRec(n)) {
        rec->FreeDiagramObject();
        delete rec;
      }
  }
}

TStyleElem* TText::Style(int32_t n) const {
  return n >= 1 && n <= static_cast<int32_t>(fStyles.size()) ? fStyles[static_cast<size_t>(n - 1)].get()
                                                              : nullptr;
}

void TText::Init(TUserText* owner, TRender* render, const BWRect& bounds, const std::string& fontName,
                 float size, const RGBColor& color, bool rightToLeft) {
  fOwner = owner;
  fDocument = nullptr;  // the owner's document is reached through the owner once user texts exist
  fRender = render;
  fDestRect = fViewRect = bounds;
  fRightToLeft = rightToLeft;
  if (size <= 0) size = 48;
  fSizeScale = size / 12;
  fTabInterval = size * 2;
  float ascent = 0, descent = 0, leading = 0;
  gTextFontMetrics(fontName, 0, size, ascent, descent, leading);
  TLinePos first;
  first.height = first.contentsHeight = first.total = RoundHalfAway(ascent + descent + leading);
  first.theAscent = RoundHalfAway(ascent);
  first.underlineOffset = 0;
  fLines->fLines.assign(1, first);
  fCaretHeight = first.height;
  fLineCount = 1;
  bool runRev = rightToLeft || IsRightToLeftFont(fontName);
  auto style = std::make_unique<TStyleElem>();
  style->stHeight = static_cast<int16_t>(RoundHalfAway(ascent + descent + leading));
  if (fLineSpacing > 0)
    style->stHeight = static_cast<int16_t>(style->stHeight + RoundHalfAway(style->stHeight / 100.0 * fLineSpacing));
  style->stAscent = static_cast<int16_t>(RoundHalfAway(ascent));
  style->stFontName = fontName;
  style->stSize = static_cast<int16_t>(RoundHalfAway(size));
  style->stColor = color;
  style->stRev = runRev;
  fTypingStyle->CopyFrom(*style);
  fStyles.clear();
  fStyles.push_back(std::move(style));
  fStyleCount = 1;
  DropXTables();
  DropWidthCache();
}

TText* TText::Clone(const TText& source, TRender* render, TUserText* owner) {
  auto* t = new TText();
  t->Init(owner, render, source.fViewRect, std::string(), 0, RGBColor{}, source.fRightToLeft);
  t->fDestRect = source.fDestRect;
  t->fViewRect = source.fViewRect;
  t->fCaretHeight = source.fCaretHeight;
  t->fSelStart = source.fSelStart;
  t->fSelEnd = source.fSelEnd;
  t->fPivot = source.fPivot;
  t->fCaretPoint = source.fCaretPoint;
  t->fCaretTick = source.fCaretTick;
  t->fCaretMode = source.fCaretMode;
  t->fCaretVisible = source.fCaretVisible;
  t->fNeedsLayout = source.fNeedsLayout;
  t->fActive = source.fActive;
  t->fRightToLeft = source.fRightToLeft;
  t->fCentred = source.fCentred;
  t->fNoWrap = source.fNoWrap;
  t->fFoundHilite = source.fFoundHilite;
  t->fInsertAfterRun = source.fInsertAfterRun;
  t->fSizeScale = source.fSizeScale;
  t->fTabInterval = source.fTabInterval;
  t->fLineSpacing = source.fLineSpacing;
  t->fJoinedScript = source.fJoinedScript;
  t->fInterlinearRows = source.fInterlinearRows;
  t->fFrameStyle = source.fFrameStyle;
  t->fLength = source.fLength;
  t->fLineCount = source.fLineCount;
  t->fColumnCount = source.fColumnCount;
  t->fParaCount = source.fParaCount;
  t->fRunCount = source.fRunCount;
  t->fStyleCount = source.fStyleCount;
  t->fTabTableCount = source.fTabTableCount;
  t->fTypingStyle->CopyFrom(*source.fTypingStyle);
  t->fChars->Assign(*source.fChars);
  t->fRuns = source.fRuns;
  t->fStyles.clear();
  for (const auto& s : source.fStyles) {
    auto copy = std::make_unique<TStyleElem>();
    copy->CopyFrom(*s);
    t->fStyles.push_back(std::move(copy));
  }
  t->fLines->fLines = source.fLines->fLines;
  for (int32_t n = 1; n <= source.fDiagrams->Count(); ++n)
    if (TDiagramDataRec* rec = source.fDiagrams->GetRec(n))
      t->fDiagrams->AddItem(rec->Clone());
  t->fExtraWidths->Assign(*source.fExtraWidths);
  t->fHyperPicts->CopyFrom(*source.fHyperPicts);
  t->fHyperResources->Assign(*source.fHyperResources);
  if (source.fBlanks) {
    t->fBlanks = std::make_unique<TCurriculumBlankArray>();
    t->fBlanks->Assign(*source.fBlanks);
  }
  t->fInvalRanges->Assign(*source.fInvalRanges);
  t->fRecordStarts->Assign(*source.fRecordStarts);
  auto copyFirst = [](const TLongIntArray* from, int32_t count) {
    auto to = std::make_unique<TLongIntArray>();
    for (int32_t n = 1; n <= std::min(count, from->Count()); ++n) to->Add(from->Get(n));
    return to;
  };
  if (source.fParaFormats) t->fParaFormats = copyFirst(source.fParaFormats.get(), source.fParaCount);
  if (source.fParaStarts) t->fParaStarts = copyFirst(source.fParaStarts.get(), source.fParaCount);
  t->fParaDiagrams = copyFirst(source.fParaDiagrams.get(), source.fParaCount);
  if (source.fTabTables) {
    t->fTabTables = std::make_unique<TTabTableArray>();
    t->fTabTables->AssignFrom(*source.fTabTables);
  }
  std::copy(std::begin(source.fColumnEnds), std::end(source.fColumnEnds), std::begin(t->fColumnEnds));
  t->fGoalX = source.fGoalX;
  t->fLastTypedDir = source.fLastTypedDir;
  t->fUTF8 = source.fUTF8;
  t->fClipLines = source.fClipLines;
  return t;
}

void TText::SetText(const uint8_t* buffer, int32_t length, bool redraw) {
  SetTextChars(buffer, 0, length, redraw);
}

void TText::SetTextChars(const uint8_t* buffer, int32_t offset, int32_t length, bool redraw) {
  if (buffer != nullptr && length >= 0) {
    fChars->SetStr(std::string(reinterpret_cast<const char*>(buffer) + offset, static_cast<size_t>(length)));
    fLength = length;
  }
  if (TStyleElem* s1 = Style(1)) {
    TStyleElem first;
    first.CopyFrom(*s1);
    SetDefaultFont(first.stFontName, first.stSize, first.stFontCode, first.stFace, first.stColor,
                   first.stRev, false, false);
  }
  bool hadSelection = fSelStart != fSelEnd;
  fSelStart = fSelEnd = 0;
  if (hadSelection) {
    if (fActive && fRender != nullptr) fRender->ShowCaret(static_cast<int16_t>(fCaretHeight));
    if (buffer != nullptr) fCaretMode = true;
  }
  if (buffer != nullptr) fCaretMode = true;
  fCaretVisible = false;
  if (buffer != nullptr) {
    // The old lines describe text that is gone: lay the new text out from an
    // empty first line, whether or not the caller redraws now.
    if (fLines->fLines.size() > 1) fLines->fLines.resize(1);
    if (!fLines->fLines.empty()) fLines->fLines.front().cEndPos = 0;
    fLineCount = static_cast<int32_t>(fLines->fLines.size());
    fInvalRanges->Clear();
    InvalidateAll();
  }
  DropXTables();
  if (redraw) {
    InvalidateAll();
    UpdateTypingStyle();
  }
}

void TText::SetTextString(const std::string& text, bool redraw) {
  fUTF8 = true;
  SetTextChars(reinterpret_cast<const uint8_t*>(text.data()), 0, static_cast<int32_t>(text.size()), redraw);
}

void TText::SetParagraphs(const int32_t* values, int32_t count, int32_t tabCount,
                          const TTabTableArray* tabTables) {
  fParaCount = std::max(count, 0);
  if (fParaCount == 0) {
    fParaFormats.reset();
    fParaStarts.reset();
  } else {
    fParaFormats = std::make_unique<TLongIntArray>();
    fParaStarts = std::make_unique<TLongIntArray>();
    for (int32_t n = 0; n < fParaCount; ++n) {
      fParaFormats->Add(values != nullptr ? values[n] : 0);
      fParaStarts->Add(0);
    }
  }
  SetTabTables(tabCount, tabTables);
}

void TText::SetTabTables(int32_t tabCount, const TTabTableArray* tabTables) {
  fTabTables.reset();
  fTabTableCount = std::max(tabCount, 0);
  if (tabTables != nullptr) {
    fTabTables = std::make_unique<TTabTableArray>();
    fTabTables->AssignFrom(*tabTables);
    fTabTableCount = std::min(fTabTableCount, fTabTables->TableCount());
  } else {
    fTabTableCount = 0;
  }
}

bool TText::GetTabTable(int32_t n, std::vector<int16_t>& stops) const {
  if (!fTabTables || n < 1 || n > fTabTableCount || n > fTabTables->TableCount()) return false;
  int16_t values[kTabTableValues] = {};
  fTabTables->GetTable(n, values);
  int32_t count = std::clamp<int32_t>(values[0], 0, kMaxTabs);
  stops.assign(values, values + count + 1);
  stops[0] = static_cast<int16_t>(count);
  return true;
}

void TText::SetDiagrams(const int32_t* values, const TDiagramDataArray* records) {
  for (int32_t n = 1; n <= fDiagrams->Count(); ++n)
    if (TDiagramDataRec* rec = fDiagrams->GetRec(n)) {
      rec->FreeDiagramObject();
      delete rec;
    }
  fDiagrams = std::make_unique<TDiagramDataArray>();
  if (records == nullptr || records->Count() == 0) return;
  for (int32_t n = 1; n <= records->Count(); ++n)
    if (TDiagramDataRec* rec = records->GetRec(n)) fDiagrams->AddItem(rec->Clone());
  fParaDiagrams = std::make_unique<TLongIntArray>();
  for (int32_t n = 0; n < fParaCount && values != nullptr; ++n) fParaDiagrams->Add(values[n]);
}

void TText::SetBaseDirection(bool rightToLeft) {
  fRightToLeft = rightToLeft;
  InvalidateAll();
}

void TText::Activate() {
  bool wasActive = fActive;
  fActive = true;
  if (fCaretMode && fRender != nullptr) fRender->ShowCaret(static_cast<int16_t>(fCaretHeight));
  // The highlight is repainted in the active look by the next drawing.
  if (!wasActive && fSelStart != fSelEnd && !fLines->fLines.empty()) HiliteRange(fSelStart, fSelEnd, true, false);
}

void TText::Deactivate() {
  if (fActive && fSelStart != fSelEnd && !fLines->fLines.empty()) HiliteRange(fSelStart, fSelEnd, true, true);
  fActive = false;
  fCaretVisible = false;
  if (fRender != nullptr) fRender->HideCaret();
}

void TText::MarkNeedsLayout() { fNeedsLayout = true; }

void TText::InvalidateAll() {
  fNeedsLayout = true;
  fInvalRanges->AddRange(0, fLength, 0);
}

void TText::InvalidateRange(int32_t from, int32_t to) {
  fNeedsLayout = true;
  fInvalRanges->AddRange(from, to, 0);
}

std::string TText::GetTextRange(int32_t start, int32_t count) const {
  if (count < 1) return std::string();
  return fChars->GetStr(start, count);
}
