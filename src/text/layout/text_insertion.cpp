// TText: styled and Unicode insertion, pasting from the clipboard and
// appending another text.

#include <algorithm>
#include <memory>

#include "platform/data/byte_buffer.h"
#include "foundation/char_array.h"
#include "foundation/pair_arrays.h"
#include "platform/data/style_records.h"
#include "platform/services/alert_utils.h"
#include "platform/services/clipboard.h"
#include "platform/text/rtf_reader.h"
#include "text/conversion/legacy_convert.h"
#include "text/conversion/legacy_to_utf8.h"
#include "text/layout/text_object.h"
#include "text/layout/text_paste.h"
#include "text/scripts/script_codes.h"
#include "text/user/user_document.h"

TReadHTMLClipboardHook gReadHTMLClipboard = nullptr;

namespace {

// Alert of a styled insertion that would make the text too long.
constexpr int16_t kTooLongAlertIndex = 13;
// The document's length check of pasted and typed text.
constexpr int16_t kPasteLengthAlertIndex = 6;
// Papers take 5 only through their own reader, and the bibliography (11).
constexpr int16_t kPaperDocKind = 21;

// Line feeds and vertical tabs become returns (a return and line feed one
// return); the style records after a dropped byte move back with the text.
void ConvertLineEnds(std::string& bytes, TStyleInfoArray* styles) {
  std::string out;
  out.reserve(bytes.size());
  for (size_t k = 0; k < bytes.size(); ++k) {
    char c = bytes[k];
    if (c == '\n' && k > 0 && bytes[k - 1] == '\r') {
      if (styles != nullptr) styles->ShiftStarts(static_cast<int32_t>(out.size()), -1);
      continue;
    }
    out += c == '\n' || c == '\v' ? '\r' : c;
  }
  bytes.swap(out);
}

}  // namespace

TPasteContent::TPasteContent() : fChars(std::make_unique<TCharArray>()), fStyles(std::make_unique<TStyleInfoArray>()) {}

TPasteContent::~TPasteContent() {
  if (fStyles) fStyles->FreeAll();
}

bool ReadPasteContent(TNativeWindow* window, int16_t docKind, TPasteContent& content) {
  content.fFormat = 0;
  content.fExtraData = IsClipboardFormatReady(window, kClipFormatPaperBiblio);
  if (IsClipboardFormatReady(window, kClipFormatStyledMacRoman)) {
    auto buffer = std::make_unique<TByteBuffer>();
    if (GetBytesFromClipboardOK(window, buffer.get(), kClipFormatStyledMacRoman) &&
        UnflattenStyledText(buffer.get(), false, content.fChars.get(), content.fStyles.get())) {
      content.fFormat = kClipFormatStyledMacRoman;
      return true;
    }
  }
  int16_t rich = IsClipboardFormatReady(window, kClipFormatRTF) ? kClipFormatRTF : 0;
  if (rich == 0 && docKind != kPaperDocKind && IsClipboardFormatReady(window, kClipFormatRTFNoObjects))
    rich = kClipFormatRTFNoObjects;
  if (rich != 0 && GetStyledTextFromClipboardOK(window, content.fChars.get(), content.fStyles.get(), rich)) {
    content.fFormat = rich;
    return true;
  }
  content.fStyles->FreeAll();
  if (gReadHTMLClipboard != nullptr && IsClipboardFormatReady(window, kClipFormatHTML) &&
      gReadHTMLClipboard(window, content.fChars.get(), content.fStyles.get())) {
    content.fFormat = kClipFormatHTML;
    return true;
  }
  content.fStyles->FreeAll();
  for (int16_t plain : {kClipFormatUnicodeText, kClipFormatText}) {
    if (IsClipboardFormatReady(window, plain) && GetDataFromClipboardOK(window, content.fChars.get(), plain)) {
      content.fFormat = plain;
      return true;
    }
  }
  return false;
}

void TText::SetRangeStyle(int32_t from, int32_t to, const std::string& fontName, float size, int16_t fontCode,
                          uint8_t face, const RGBColor& color, int16_t superScript, int32_t styleID, bool smallCaps,
                          bool forceUnicode, bool rightToLeft, bool redraw) {
  to = std::min(to, fLength);
  if (from >= to) return;
  TStyleElem style;
  MakeStyle(fontName, fontCode, size, face, rightToLeft, color, superScript, styleID, smallCaps, forceUnicode, style);
  SetStyleForRange(from, to, style);
  if (!redraw) return;
  MarkNeedsLayout();
  if (fSelEnd > from && fSelEnd <= to) fTypingStyle->CopyFrom(style);
}

bool TText::InsertStyledChars(const uint8_t* bytes, int32_t count, const std::string& fontName, float size,
                              uint8_t face, bool rightToLeft, const RGBColor& color) {
  if (count < 0 || (count > 0 && bytes == nullptr)) return false;
  if (LengthAfterReplace(count) >= kMaxStyledLength) {
    ShowListAlertMac(kTextLengthAlertList, kTooLongAlertIndex, "");
    return false;
  }
  std::string text(reinterpret_cast<const char*>(bytes), static_cast<size_t>(count));
  ClampSelection();
  int32_t start = fSelStart;
  InsertBytes(text);
  if (!fontName.empty() && count > 0) {
    // One leading and one trailing blank keep the surrounding style.
    int32_t from = start, to = start + count;
    if (text.front() == ' ') ++from;
    if (to > from && text.back() == ' ') --to;
    SetRangeStyle(from, to, fontName, size, 1, face, color, 0, 0, false, false, rightToLeft, true);
  }
  SetSelection(start + count, start + count);
  MarkNeedsLayout();
  return true;
}

bool TText::InsertStyledString(const std::string& text, const RGBColor& color, float size, uint8_t face,
                               const std::string& fontName, bool rightToLeft) {
  if (text.empty()) return false;
  return InsertStyledChars(reinterpret_cast<const uint8_t*>(text.data()), static_cast<int32_t>(text.size()),
                           fontName, size, face, rightToLeft, color);
}

namespace {

// UTF-16 bytes (little-endian) of chars converted for the text: UTF-8 for a
// UTF-8 text, else legacy bytes with their (start, language) ranges. The
// style records move with the characters.
bool ConvertUTF16ForText(const TText& text, std::unique_ptr<TCharArray>& chars, TStyleInfoArray* styles,
                         std::unique_ptr<TLongPairArray>& ranges) {
  int32_t length = chars->GetSize();
  if (text.fUTF8) {
    bool empty = false;
    TStyleInfoArray none;
    UTF16CharsToUTF8(*chars, styles != nullptr ? styles : &none, length, empty);
    chars->SetSize(length);
    return !empty;
  }
  // Brackets read right to left in a right-to-left text typed without a
  // keyboard language.
  int16_t language = 0;
  bool mirror = text.fRightToLeft && (text.fDocument == nullptr || !text.fDocument->GetKeyboardLanguage(language));
  bool ok = false;
  TLongPairArray* runs = nullptr;
  TCharArray* raw = chars.release();
  UTF16CharsToLegacy(raw, styles, true, ok, runs, length, mirror);
  chars.reset(raw);
  ranges.reset(runs);
  if (!ok || length <= 0) return false;
  chars->SetSize(length);
  return true;
}

}  // namespace

bool TText::InsertUnicodeString(const std::u16string& text) {
  if (text.empty()) return false;
  auto chars = std::make_unique<TCharArray>();
  chars->SetUStr(text);
  std::unique_ptr<TLongPairArray> ranges;
  if (!ConvertUTF16ForText(*this, chars, nullptr, ranges)) return false;
  ClampSelection();
  int32_t start = fSelStart;
  std::string bytes = chars->GetStr(0, chars->GetSize());
  InsertBytes(bytes);
  int32_t end = start + static_cast<int32_t>(bytes.size());
  if (ranges) ApplyLanguageFonts(*ranges, start, end);
  MarkNeedsLayout();
  SetSelection(end, end);
  return true;
}

void TText::Paste(TNativeWindow* window, bool keepPlain, int32_t& length) {
  length = 0;
  TPasteContent content;
  int16_t docKind = fDocument != nullptr ? fDocument->GetDocKind() : 0;
  if (!ReadPasteContent(window, docKind, content)) return;
  PasteContent(content, keepPlain, length);
}

void TText::PasteContent(TPasteContent& content, bool keepPlain, int32_t& length) {
  length = 0;
  if (content.fFormat == 0 || content.fChars->GetSize() == 0) return;
  bool utf16 = content.IsUTF16();
  int32_t readLength = content.fChars->GetSize() / (utf16 ? 2 : 1);
  if (fDocument != nullptr && !fDocument->AllowTextLength(readLength, kPasteLengthAlertIndex)) return;
  std::unique_ptr<TLongPairArray> ranges;
  TStyleInfoArray* styles = content.fStyles.get();
  if (utf16) {
    if (!ConvertUTF16ForText(*this, content.fChars, styles, ranges)) return;
  } else if (fUTF8 && content.fFormat == kClipFormatStyledMacRoman && !keepPlain) {
    int32_t n = content.fChars->GetSize();
    ConvertLegacyTextToUTF8(*content.fChars, n, styles);
    content.fChars->SetSize(n);
  } else if (fUTF8) {
    // Plain clipboard text (and the styled text kept plain) arrives as
    // MacRoman: inserted as it is, anything past ASCII would not be UTF-8.
    std::string utf8;
    LegacyTextToUnicode(content.fChars->GetStr(0, content.fChars->GetSize()), kScriptLatin, utf8);
    content.fChars->SetStr(utf8);
  }
  std::string bytes = content.fChars->GetStr(0, content.fChars->GetSize());
  ConvertLineEnds(bytes, styles);
  int32_t n = static_cast<int32_t>(bytes.size());
  if (n == 0) return;
  if (fDocument != nullptr && !fDocument->AllowTextLength(LengthAfterReplace(n), kPasteLengthAlertIndex)) return;
  ClampSelection();
  int32_t start = fSelStart;
  InsertBytes(bytes);
  int32_t end = start + n;
  bool keepsStyles = fDocument == nullptr || fDocument->KeepsTypedStyles();
  if (keepsStyles && !keepPlain) {
    if (styles != nullptr && styles->Count() > 0)
      ApplyPastedStyles(*styles, start, end, content.fFormat == kClipFormatStyledMacRoman);
    if (ranges) ApplyLanguageFonts(*ranges, start, end);
  }
  MarkNeedsLayout();
  SetSelection(end, end);
  length = n;
  if (content.fExtraData && fDocument != nullptr && fDocument->GetDocKind() == kPaperDocKind)
    fDocument->PasteExtraData();
}

void TText::ApplyPastedStyles(const TStyleInfoArray& styles, int32_t from, int32_t to, bool keepColor) {
  std::string fonts[6];
  LoadUnicodeFonts(fonts);
  const TStyleInfoRec* last = nullptr;
  for (int32_t n = 1; n <= styles.Count(); ++n) {
    const TStyleInfoRec* rec = styles.GetRec(n);
    if (rec == nullptr) continue;
    const TStyleInfoRec* next = n < styles.Count() ? styles.GetRec(n + 1) : nullptr;
    int32_t a = from + std::max(rec->stStartChar, 0);
    int32_t b = next != nullptr ? from + next->stStartChar : to;
    bool rightToLeft = rec->stRev;
    std::string fontName = rec->stFontName;
    MapPastedFont(*rec, rightToLeft, fontName, fonts);
    int16_t size = rec->stSize;
    if (fDocument != nullptr) size = fDocument->ScaleFontSize(size);
    RGBColor color = keepColor ? rec->stColor : fTypingStyle->stColor;
    SetRangeStyle(std::clamp(a, from, to), std::clamp(b, from, to), fontName, size, 1, rec->stFace, color,
                  rec->stSuperScript, rec->stStyleID, rec->stUseSmallCaps, rec->stForceUnicode, rightToLeft, false);
    last = rec;
  }
  if (last != nullptr) {
    const TStyleElem* s = Style(fRuns[static_cast<size_t>(std::clamp(RunOfChar(to), 1, fRunCount) - 1)].fStyle);
    if (s != nullptr) fTypingStyle->CopyFrom(*s);
  }
  MergeRuns();
}

void TText::AppendText(const TText& other) {
  if (other.fLength > 0) {
    int32_t at = fLength;
    fChars->InsertStr(other.GetText(), at, false);
    fLength += other.fLength;
    fRuns.back().fEnd = fLength;
    int32_t start = 0;
    for (const TRunPair& r : other.fRuns) {
      const TStyleElem* s = other.Style(r.fStyle);
      if (s != nullptr && r.fEnd > start) SetStyleForRange(at + start, at + r.fEnd, *s);
      start = r.fEnd;
    }
    fInvalRanges->AddRange(at, fLength, other.fLength);
  }
  if (other.fParaFormats && other.fParaCount > 0) {
    if (!fParaFormats) {
      fParaFormats = std::make_unique<TLongIntArray>(100);
      fParaStarts = std::make_unique<TLongIntArray>(100);
    }
    for (int32_t n = 1; n <= other.fParaCount; ++n) {
      fParaFormats->Insert(other.fParaFormats->Get(n), fParaCount + n);
      fParaStarts->Insert(0, fParaCount + n);
    }
    fParaCount += other.fParaCount;
  }
  fNeedsLayout = true;
  DropXTables();
}
