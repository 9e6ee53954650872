// TText editing: typing, pasting and deleting. Each edit records the range it
// changed with its change of length, so the next layout redoes only the
// paragraphs touched.

#include <algorithm>
#include <cctype>

#include "foundation/char_array.h"
#include "text/conversion/script_classes.h"
#include "text/layout/text_object.h"
#include "framework/records/hyper_pict.h"
#include "framework/records/typed_lists.h"
#include "text/records/text_records.h"
#include "text/user/user_document.h"

namespace {

// Ranges, extra widths and record starts after an edit at pos move with it.
void ShiftRanges(TTextInvalArray& ranges, int32_t pos, int32_t delta) {
  std::vector<int32_t> v;
  for (int32_t n = 1; n <= ranges.EntryCount(); ++n) {
    int32_t from = 0, d = 0, to = 0;
    ranges.GetEntry(n, from, d, to);
    if (from > pos) from = std::max(pos, from + delta);
    if (to > pos) to = std::max(pos, to + delta);
    v.insert(v.end(), {from, to, d});
  }
  ranges.Clear();
  for (size_t k = 0; k < v.size(); k += 3) ranges.AddRange(v[k], v[k + 1], v[k + 2]);
}

void ShiftPositions(TLongIntArray& values, int32_t firstIndex, int32_t stride, int32_t pos, int32_t delta) {
  for (int32_t n = firstIndex; n <= values.Count(); n += stride) {
    int32_t p = values.Get(n);
    if (p > pos) values.Put(std::max(pos, p + delta), n);
  }
}

// The first character of typed bytes: a two- or three-byte UTF-8 sequence in
// Unicode text, else the first byte.
char16_t FirstTypedChar(const std::string& bytes, bool unicode) {
  if (bytes.empty()) return 0;
  uint8_t b0 = static_cast<uint8_t>(bytes[0]);
  if (!unicode || b0 < 0xC0 || b0 >= 0xF0 || bytes.size() < 2) return b0;
  auto cont = [&](size_t k) { return static_cast<char16_t>(static_cast<uint8_t>(bytes[k]) & 0x3F); };
  if (b0 >= 0xE0 && bytes.size() >= 3) return static_cast<char16_t>(((b0 & 0x0F) << 12) | (cont(1) << 6) | cont(2));
  return static_cast<char16_t>(((b0 & 0x1F) << 6) | cont(1));
}

}  // namespace

int32_t TText::ParagraphOfPosition(int32_t pos) const {
  // Counted from the returns, so that it holds before the next layout too.
  int32_t n = 1;
  for (int32_t q = 0; q < std::min(pos, fLength); ++q)
    if (fChars->GetByte(q) == 13) ++n;
  return std::clamp(n, 1, std::max(fParaCount, 1));
}

void TText::AddParagraphsForReturns(int32_t pos, const std::string& bytes) {
  if (!fParaFormats || fParaCount == 0) return;
  int32_t returns = static_cast<int32_t>(std::count(bytes.begin(), bytes.end(), '\r'));
  if (returns == 0) return;
  // Each new paragraph takes the format of the one it was typed in; a
  // diagram stays after the paragraph's end, which moves to the last part.
  int32_t para = ParagraphOfPosition(pos);
  int32_t format = fParaFormats->Get(para);
  for (int32_t k = 0; k < returns; ++k) {
    fParaFormats->Insert(format, para + 1);
    if (fParaStarts) fParaStarts->Insert(0, para + 1);
    if (fParaDiagrams && fParaDiagrams->Count() >= para) fParaDiagrams->Insert(0, para);
  }
  fParaCount += returns;
}

void TText::RemoveParagraphsForReturns(int32_t from, int32_t to) {
  if (!fParaFormats || fParaCount <= 1) return;
  bool anyReturn = false;
  for (int32_t q = from; q < to && !anyReturn; ++q) anyReturn = fChars->GetByte(q) == 13;
  if (!anyReturn) return;
  // The paragraph a deleted return ends is the one that goes; the format of
  // the paragraph that continues stays.
  int32_t para = ParagraphOfPosition(from);
  for (int32_t q = to - 1; q >= from && fParaCount > 1; --q) {
    if (fChars->GetByte(q) != 13) continue;
    int32_t gone = std::min(para + 1, fParaCount);
    if (gone <= fParaFormats->Count()) fParaFormats->Delete(gone);
    if (fParaStarts && gone <= fParaStarts->Count()) fParaStarts->Delete(gone);
    if (fParaDiagrams && gone <= fParaDiagrams->Count()) fParaDiagrams->Delete(gone);
    --fParaCount;
  }
}

void TText::RemoveRecordsInRange(int32_t from, int32_t to) {
  // Records whose title run is deleted go, and the document hears of it.
  for (int32_t n = fRecordStarts->Count(); n >= 1; --n) {
    int32_t start = fRecordStarts->Get(n);
    if (start < from || start >= to) continue;
    int32_t run = std::clamp(RunOfChar(start + 1), 1, fRunCount);
    int32_t titleEnd = fRuns[static_cast<size_t>(run - 1)].fEnd;
    if (titleEnd > to) continue;
    fRecordStarts->Delete(n);
    if (fDocument != nullptr) fDocument->RecordDeleted(n);
  }
  // Embedded elements inside the range, or at its end, go with it.
  if (!fHyperPicts) return;
  for (int32_t n = fHyperPicts->Count(); n >= 1; --n) {
    THyperPictRec* element = fHyperPicts->GetRec(n);
    if (element == nullptr || element->theCharPos <= from || element->theCharPos > to) continue;
    fHyperPicts->Delete(n);
    delete element;
  }
}

void TText::ShiftElements(int32_t pos, int32_t delta) {
  if (fHyperPicts) {
    for (int32_t n = 1; n <= fHyperPicts->Count(); ++n) {
      THyperPictRec* element = fHyperPicts->GetRec(n);
      if (element != nullptr && element->theCharPos > pos) element->theCharPos = std::max(pos, element->theCharPos + delta);
    }
  }
  if (fHyperResources) {
    for (int32_t n = 1; n <= fHyperResources->GetResourceCount(); ++n) {
      int32_t at = fHyperResources->GetCharPos(n);
      if (at > pos) fHyperResources->PutPair(std::max(pos, at + delta), fHyperResources->GetResType(n), n);
    }
  }
}

void TText::DeleteRangeRaw(int32_t from, int32_t to) {
  int32_t count = to - from;
  if (count <= 0) return;
  RemoveParagraphsForReturns(from, to);
  RemoveRecordsInRange(from, to);
  ShiftElements(from, -count);
  fChars->DeleteBytes(from, count, false);
  fLength -= count;
  for (TRunPair& r : fRuns) {
    if (r.fEnd >= to) r.fEnd -= count;
    else if (r.fEnd > from) r.fEnd = from;
  }
  MergeRuns();
  ShiftRanges(*fInvalRanges, from, -count);
  ShiftPositions(*fExtraWidths, 2, 2, from, -count);
  ShiftPositions(*fRecordStarts, 1, 1, from, -count);
  fInvalRanges->AddRange(from, from, -count);
  fNeedsLayout = true;
  DropXTables();
}

void TText::DeleteRange(int32_t from, int32_t to) {
  from = std::clamp(from, 0, fLength);
  to = std::clamp(to, from, fLength);
  DeleteRangeRaw(from, to);
  SetSelection(from, from);
}

void TText::InsertBytes(const std::string& bytes) {
  ClampSelection();
  TStyleElem typing;
  typing.CopyFrom(*fTypingStyle);
  if (fSelStart != fSelEnd) DeleteRangeRaw(fSelStart, fSelEnd);
  int32_t pos = fSelStart;
  int32_t n = static_cast<int32_t>(bytes.size());
  if (n == 0) {
    SetSelection(pos, pos);
    return;
  }
  AddParagraphsForReturns(pos, bytes);
  ShiftElements(pos, n);
  fChars->InsertStr(bytes, pos, false);
  int32_t oldLength = fLength;
  fLength += n;
  // The run that holds the new bytes grows; the typing style then claims them.
  for (size_t k = 0; k < fRuns.size(); ++k) {
    TRunPair& r = fRuns[k];
    bool last = k + 1 == fRuns.size();
    if (r.fEnd > pos || (r.fEnd == pos && (last || (!fInsertAfterRun && r.fEnd == oldLength)))) r.fEnd += n;
  }
  ShiftRanges(*fInvalRanges, pos, n);
  ShiftPositions(*fExtraWidths, 2, 2, pos - 1, n);
  ShiftPositions(*fRecordStarts, 1, 1, pos, n);
  fInvalRanges->AddRange(pos, pos + n, n);
  SetStyleForRange(pos, pos + n, typing);
  fNeedsLayout = true;
  DropXTables();
  fSelStart = fSelEnd = pos + n;
  fCaretMode = true;
  fPivot = -1;
  fGoalX = -1;
  fTypingStyle->CopyFrom(typing);
  if (!fLines->fLines.empty()) PlaceCaret();
}

void TText::Paste(const std::string& bytes) {
  // Line feeds become returns; a return followed by a line feed is one return.
  std::string text;
  text.reserve(bytes.size());
  for (size_t k = 0; k < bytes.size(); ++k) {
    if (bytes[k] == '\n') {
      if (k == 0 || bytes[k - 1] != '\r') text += '\r';
    } else {
      text += bytes[k];
    }
  }
  InsertBytes(text);
}

void TText::DeleteKey(bool forward) {
  ClampSelection();
  if (fSelStart != fSelEnd) {
    DeleteRange(fSelStart, fSelEnd);
  } else if (forward) {
    if (fSelStart < fLength) DeleteRange(fSelStart, fSelStart + CharLength(fSelStart));
  } else if (fSelStart > 0) {
    DeleteRange(PrevCharStart(fSelStart), fSelStart);
  }
  UpdateTypingStyle();
}

bool TText::TypedIsRTL(const std::string& bytes, bool atBoundary, bool afterOpposite) const {
  if (bytes == "\r" || bytes == "\n") return false;
  bool unicode = fUTF8 || fTypingStyle->stForceUnicode;
  char16_t c = FirstTypedChar(bytes, unicode);
  bool strong = c >= 0x80 || std::isalpha(static_cast<unsigned char>(c)) != 0;
  if (strong) return unicode ? IsRightToLeftChar(c) : fTypingStyle->stRev;
  // Blanks, digits and punctuation lean to the surrounding direction.
  if (fRightToLeft) return !atBoundary || fLastTypedDir == 2;
  return atBoundary && afterOpposite && !(c >= '0' && c <= '9');
}

int32_t TText::CollapseForTyping() {
  ClampSelection();
  if (fSelStart != fSelEnd) DeleteRangeRaw(fSelStart, fSelEnd);
  fSelEnd = fSelStart;
  return fSelStart;
}

void TText::TypeBytes(const std::string& bytes) {
  int32_t caret = CollapseForTyping();
  bool opposite = false;
  int32_t other = caret;
  bool boundary = fLength > 0 && DirectionBoundary(caret, opposite, other);
  bool typedRTL = TypedIsRTL(bytes, boundary, opposite);
  if (fLength > 0 && caret == fLength) {
    // At the end the position is a boundary when the last run reads the
    // other way than what is typed.
    bool lastRTL = IsDisplayRunRTL(fRunCount);
    boundary = lastRTL != typedRTL;
    if (!DirectionBoundary(caret, opposite, other)) {
      opposite = false;
      other = caret;
    }
  }
  // Typing goes where it continues visually: to the far end of an opposite
  // stretch when the caret stands on the wrong side of it.
  bool jump = false, backwards = false;
  if (boundary && other != caret) {
    if (other < caret) jump = typedRTL != fRightToLeft;
    else jump = typedRTL != opposite;
    backwards = jump && other < caret;
    if (!jump && typedRTL == fRightToLeft && (fLastTypedDir == 2) != fRightToLeft) {
      jump = true;
      backwards = true;
    }
  }
  int32_t at = jump ? other : caret;
  // A new run at either end of the text when it reads the other way: in
  // Unicode text its font code is the typed script; typing the base
  // direction at a boundary takes the style of the base-direction run before.
  bool endRun = fLength > 0 && ((at == fLength && IsDisplayRunRTL(fRunCount) != typedRTL) ||
                                (at == 0 && IsDisplayRunRTL(1) != typedRTL));
  if (boundary && typedRTL == fRightToLeft) {
    for (int32_t r = std::clamp(RunOfChar(at), 1, fRunCount); r >= 1; --r) {
      if (RunStart(r) >= at && r > 1) continue;
      if (IsDisplayRunRTL(r) == fRightToLeft && Style(fRuns[static_cast<size_t>(r - 1)].fStyle) != nullptr) {
        if (RunStart(r) < at) fTypingStyle->CopyFrom(*Style(fRuns[static_cast<size_t>(r - 1)].fStyle));
        break;
      }
    }
  } else if (endRun && (fUTF8 || fTypingStyle->stForceUnicode)) {
    int16_t script = 1;
    ScriptOfChar(FirstTypedChar(bytes, true), script);
    fTypingStyle->stFontCode = script;
  }
  const TStyleElem* receiving = Style(fRuns[static_cast<size_t>(std::clamp(RunOfChar(at + 1), 1, fRunCount) - 1)].fStyle);
  bool newRun = endRun || receiving == nullptr || !StylesEqual(*fTypingStyle, *receiving, true);
  fSelStart = fSelEnd = at;
  InsertBytes(bytes);
  int32_t n = static_cast<int32_t>(bytes.size());
  int32_t after = at + n;
  if (jump) after = backwards ? at + n : caret;
  else after = typedRTL == fRightToLeft || !newRun ? at + n : caret;
  fSelStart = fSelEnd = std::clamp(after, 0, fLength);
  fLastTypedDir = typedRTL ? 2 : 1;
  if (!fLines->fLines.empty()) PlaceCaret();
}

bool TText::Backspace(bool keyboardLanguage) {
  ClampSelection();
  if (fSelStart != fSelEnd) {
    DeleteRange(fSelStart, fSelEnd);
    return true;
  }
  int32_t caret = fSelStart;
  if (caret == 0) return true;
  bool opposite = false;
  int32_t other = caret;
  int32_t returnTo = -1;
  if (DirectionBoundary(caret, opposite, other) && other != caret) {
    // At a boundary the character meant is the one last typed, at the far
    // end of the stretch; anything else is refused rather than guessed.
    if (keyboardLanguage) {
      if ((fLastTypedDir == 2) != fRightToLeft) {
        returnTo = caret;
        caret = other;
      }
    } else if (fLastTypedDir != 0 && other > caret) {
      returnTo = caret;
      caret = other;
    } else if (!(caret == fLength && other == 0)) {
      // Refused: the document beeps (and alerts after repeated refusals).
      if (fDocument != nullptr) fDocument->BeepOrAlert(kRefusedBackspaceAlert);
      return false;
    }
  }
  if (caret == 0) return false;
  int32_t from = PrevCharStart(caret);
  DeleteRangeRaw(from, caret);
  int32_t at = returnTo >= 0 ? std::min(returnTo, fLength) : from;
  if (returnTo < 0 && !keyboardLanguage && fLastTypedDir != 0 && (fLastTypedDir == 2) != fRightToLeft &&
      DirectionBoundary(at, opposite, other))
    at = other;
  SetSelection(at, at);
  return true;
}

bool TText::InsideMarker(int32_t p) const {
  uint8_t back = 0, ahead = 0;
  for (int32_t q = std::min(p, fLength) - 1; q >= 0 && back == 0; --q) {
    uint8_t b = fChars->GetByte(q);
    if (b == '<' || b == '>' || b == '[' || b == ']') back = b;
  }
  if (back != '<' && back != '[') return false;
  for (int32_t q = std::max(p, 0); q < fLength && ahead == 0; ++q) {
    uint8_t b = fChars->GetByte(q);
    if (b == '<' || b == '>' || b == '[' || b == ']') ahead = b;
  }
  // A marker not yet closed counts as one the caret is inside.
  return ahead == 0 || ahead == (back == '<' ? '>' : ']');
}

void TText::KeyboardInsert(const std::string& bytes) {
  int32_t caret = CollapseForTyping();
  int32_t at = caret;
  bool stay = false;
  if (!fUTF8 && fRightToLeft) {
    // Typing a marker, or typing next to one, goes to the far end of the
    // stretch so that the marker's text stays together; the caret stays.
    bool opposite = false;
    int32_t other = caret;
    bool boundary = fLength > 0 && DirectionBoundary(caret, opposite, other);
    if (bytes[0] == '<' || bytes[0] == '[' || (boundary && InsideMarker(other))) {
      at = boundary ? other : caret;
      stay = true;
    }
  }
  fSelStart = fSelEnd = at;
  InsertBytes(bytes);
  int32_t after = stay ? caret : at + static_cast<int32_t>(bytes.size());
  fSelStart = fSelEnd = std::clamp(after, 0, fLength);
  if (!fLines->fLines.empty()) PlaceCaret();
}

void TText::Replace(const uint8_t* buffer, int32_t count, bool keyboardLanguage) {
  // The document's keyboard language decides where there is a document
  // (entry documents of kind 5 type without one).
  if (fDocument != nullptr) {
    int16_t language = 0;
    keyboardLanguage = fDocument->GetKeyboardLanguage(language) && fDocument->GetDocKind() != 5;
  }
  if (count > 0 && buffer != nullptr) {
    std::string bytes(reinterpret_cast<const char*>(buffer), static_cast<size_t>(count));
    if (keyboardLanguage) KeyboardInsert(bytes);
    else TypeBytes(bytes);
  } else if (count < 0) {
    Backspace(keyboardLanguage);
  } else {
    int32_t change = 0;
    DeleteSelection(change);
  }
  fCaretVisible = false;
}

void TText::InsertString(const std::string& bytes, bool keyboardLanguage) {
  Replace(reinterpret_cast<const uint8_t*>(bytes.data()), static_cast<int32_t>(bytes.size()), keyboardLanguage);
}

void TText::TypeChar(uint8_t byte, const std::string& text) {
  if (!text.empty()) {
    InsertString(text);
  } else if (byte == 8) {
    if (fSelStart == fSelEnd) Replace(nullptr, -1, false);
    else {
      int32_t change = 0;
      DeleteSelection(change);
    }
  } else {
    InsertString(std::string(1, static_cast<char>(byte)));
  }
  MarkNeedsLayout();
}

void TText::DeleteSelection(int32_t& change) {
  change = fSelStart - fSelEnd;
  DeleteRange(fSelStart, fSelEnd);
}

void TText::Clear() {
  int32_t change = 0;
  DeleteSelection(change);
  MarkNeedsLayout();
}
