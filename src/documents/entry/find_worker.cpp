#include "documents/entry/find_worker.h"

#include <unicode/normalizer2.h>
#include <unicode/uchar.h>
#include <unicode/unistr.h>

#include <algorithm>
#include <memory>

#include "foundation/char_array.h"
#include "foundation/pair_arrays.h"
#include "foundation/string_access.h"
#include "foundation/text_convert.h"
#include "foundation/utf8_chars.h"
#include "platform/data/style_records.h"
#include "platform/text/text_services.h"
#include "text/conversion/legacy_convert.h"
#include "text/user/word_chars.h"

TFindScriptHooks gFindScriptHooks;

namespace {

constexpr const char* kNoteFont = "Scrivel";

uint8_t FoldMacRomanByte(uint8_t b) {
  switch (b) {
    case 0x80: case 0x81: case 0xAE: case 0xCB: case 0xCC: case 0xE5: case 0xE7: return 'A';
    case 0x82: return 'C';
    case 0x83: case 0xE6: case 0xE8: case 0xE9: return 'E';
    case 0x84: return 'N';
    case 0x85: case 0xAF: case 0xCD: case 0xCE: case 0xEE: case 0xEF: case 0xF1: return 'O';
    case 0x86: case 0xF2: case 0xF3: case 0xF4: return 'U';
    case 0x87: case 0x88: case 0x89: case 0x8A: case 0x8B: case 0x8C: case 0xBE: return 'a';
    case 0x8D: return 'c';
    case 0x8E: case 0x8F: case 0x90: case 0x91: return 'e';
    case 0x92: case 0x93: case 0x94: case 0x95: return 'i';
    case 0x96: return 'n';
    case 0x97: case 0x98: case 0x99: case 0x9A: case 0x9B: case 0xBF: case 0xCF: return 'o';
    case 0x9C: case 0x9D: case 0x9E: case 0x9F: return 'u';
    case 0xA7: return 's';
    case 0xD8: return 'y';
    case 0xD9: return 'Y';
    case 0xEA: case 0xEB: case 0xEC: case 0xED: return 'I';
    default: return b;
  }
}

}  // namespace

void FoldMacRomanAccents(std::string& piece) {
  for (char& c : piece) c = static_cast<char>(FoldMacRomanByte(static_cast<uint8_t>(c)));
}

void StripMarksFromUTF8(std::string& text) {
  if (IsASCIIText(text)) return;
  UErrorCode status = U_ZERO_ERROR;
  const icu::Normalizer2* nfd = icu::Normalizer2::getNFDInstance(status);
  if (U_FAILURE(status) || nfd == nullptr) return;
  icu::UnicodeString decomposed = nfd->normalize(icu::UnicodeString::fromUTF8(text), status);
  if (U_FAILURE(status)) return;
  icu::UnicodeString kept;
  for (int32_t i = 0; i < decomposed.length();) {
    const UChar32 c = decomposed.char32At(i);
    if (u_charType(c) != U_NON_SPACING_MARK && u_charType(c) != U_ENCLOSING_MARK) kept.append(c);
    i += U16_LENGTH(c);
  }
  text.clear();
  kept.toUTF8String(text);
}

TFindWorker::TFindWorker(const std::string& findText, int32_t options, TFindStyleTest styleTest,
                         const TTextRuns* styleRuns, const std::string* characters, TText* text)
    : fStyleRuns(styleRuns), fStyleTest(std::move(styleTest)), fText(text), fOptions(options) {
  fUTF8 = text != nullptr ? text->fUTF8 : true;
  if (characters != nullptr) {
    fChars = characters;
  } else {
    fOwnChars = text != nullptr ? text->GetText() : std::string();
    fChars = &fOwnChars;
  }
  fFindText = findText;
  if (!fUTF8) {
    // The find text in the legacy fonts, with the script of each stretch, so
    // that a Greek word is compared with Greek text only.
    std::u16string units = AnsiToUStr(findText);
    auto* chars = new TCharArray(static_cast<int32_t>(units.size() * 2));
    for (size_t i = 0; i < units.size(); ++i) {
      chars->PutByte(static_cast<uint8_t>(units[i] & 0xFF), static_cast<int32_t>(i * 2));
      chars->PutByte(static_cast<uint8_t>(units[i] >> 8), static_cast<int32_t>(i * 2 + 1));
    }
    bool ok = false;
    TLongPairArray* runs = nullptr;
    int32_t length = chars->GetSize();
    UTF16CharsToLegacy(chars, nullptr, false, ok, runs, length, false);
    if (ok && chars != nullptr) {
      fFindText.assign(reinterpret_cast<const char*>(chars->BytePtr(0)), static_cast<size_t>(std::max(length, 0)));
      if (length == 0) fFindText.clear();
      if (runs != nullptr)
        for (int32_t i = 1; i <= runs->GetPairCount(); ++i)
          fFindRuns.emplace_back(runs->GetFirst(i), static_cast<int16_t>(runs->GetSecond(i)));
    }
    delete runs;
    delete chars;
  }
  fTextLength = static_cast<int32_t>(fChars->size());
  fFindLanguage = fTextLanguage = fUTF8 ? -1 : 1;
  fInNote = false;
  fCurrentRun = -1;
  // Normalise the find text once for the whole search.
  if (fUTF8) {
    if ((fOptions & kFindIgnoreMarks) != 0) StripMarksFromUTF8(fFindText);
  } else if (fOptions != 0) {
    for (int32_t r = static_cast<int32_t>(fFindRuns.size()) - 1; r >= 0; --r) {
      const int32_t from = std::clamp<int32_t>(fFindRuns[static_cast<size_t>(r)].first, 0,
                                               static_cast<int32_t>(fFindText.size()));
      const int32_t to = r + 1 < static_cast<int32_t>(fFindRuns.size())
                             ? std::clamp<int32_t>(fFindRuns[static_cast<size_t>(r + 1)].first, from,
                                                   static_cast<int32_t>(fFindText.size()))
                             : static_cast<int32_t>(fFindText.size());
      std::string piece = fFindText.substr(static_cast<size_t>(from), static_cast<size_t>(to - from));
      const size_t before = piece.size();
      NormalizePiece(piece, fFindRuns[static_cast<size_t>(r)].second);
      fFindText.replace(static_cast<size_t>(from), static_cast<size_t>(to - from), piece);
      const int32_t delta = static_cast<int32_t>(piece.size()) - static_cast<int32_t>(before);
      if (delta != 0)
        for (size_t k = static_cast<size_t>(r) + 1; k < fFindRuns.size(); ++k) fFindRuns[k].first += delta;
    }
    const int32_t head = fFindRuns.empty() ? static_cast<int32_t>(fFindText.size())
                                           : std::clamp<int32_t>(fFindRuns.front().first, 0,
                                                                 static_cast<int32_t>(fFindText.size()));
    std::string piece = fFindText.substr(0, static_cast<size_t>(head));
    const size_t before = piece.size();
    NormalizePiece(piece, 1);
    fFindText.replace(0, static_cast<size_t>(head), piece);
    const int32_t delta = static_cast<int32_t>(piece.size()) - static_cast<int32_t>(before);
    for (auto& run : fFindRuns) run.first += delta;
  }
  fFindLength = static_cast<int32_t>(fFindText.size());
}

int32_t TFindWorker::NextPos(const std::string& s, int32_t p, bool utf8) const {
  if (!utf8) return p + 1;
  return p + (p < static_cast<int32_t>(s.size()) ? UTF8CharLength(static_cast<uint8_t>(s[static_cast<size_t>(p)])) : 1);
}

int32_t TFindWorker::PrevPos(const std::string& s, int32_t p, bool utf8) const {
  if (!utf8 || p <= 0) return p - 1;
  int32_t q = p - 1;
  while (q > 0 && (static_cast<uint8_t>(s[static_cast<size_t>(q)]) & 0xC0) == 0x80) --q;
  return q;
}

std::string TFindWorker::CharAt(const std::string& s, int32_t p, bool utf8) const {
  if (p < 0 || p >= static_cast<int32_t>(s.size())) return std::string();
  const int32_t n = utf8 ? UTF8CharLength(static_cast<uint8_t>(s[static_cast<size_t>(p)])) : 1;
  return s.substr(static_cast<size_t>(p), static_cast<size_t>(n));
}

void TFindWorker::NormalizePiece(std::string& piece, int16_t script) const {
  if (fOptions == 0) return;
  if (fUTF8) {
    if ((fOptions & kFindIgnoreMarks) != 0) StripMarksFromUTF8(piece);
    return;
  }
  if (script <= 1) {
    if ((fOptions & kFindIgnoreMarks) != 0) FoldMacRomanAccents(piece);
    if ((fOptions & kFindIgnoreCase) != 0) NormalizeMacText(piece, true);
    return;
  }
  for (int32_t i = static_cast<int32_t>(piece.size()) - 1; i >= 0; --i) {
    auto ch = static_cast<uint8_t>(piece[static_cast<size_t>(i)]);
    if ((fOptions & kFindIgnoreCase) != 0 && gFindScriptHooks.convertCharForLanguage != nullptr) {
      gFindScriptHooks.convertCharForLanguage(script, ch);
      piece[static_cast<size_t>(i)] = static_cast<char>(ch);
    }
    if ((fOptions & kFindIgnoreMarks) != 0 && gFindScriptHooks.isStrippedChar != nullptr &&
        gFindScriptHooks.isStrippedChar(script, ch))
      piece.erase(static_cast<size_t>(i), 1);
  }
}

int16_t TFindWorker::FindLanguageAt(int32_t i) const {
  if (fUTF8) return -1;
  int16_t language = 1;
  for (const auto& run : fFindRuns)
    if (run.first <= i) language = run.second;
  return language;
}

void TFindWorker::TextLanguageAt(int32_t p) {
  if (fText == nullptr || fText->fRuns.empty()) {
    if (fStyleRuns != nullptr && (fOptions & kFindSkipNotes) != 0 && fStyleTest) {
      int32_t style = 0;
      for (const TRunPair& run : *fStyleRuns)
        if (p < run.fEnd) {
          style = run.fStyle;
          break;
        }
      fInNote = style != 0 && fStyleTest(style);
    }
    return;
  }
  // RunOfChar answers the run before a caret position: the character at p
  // is the one before p + 1.
  const int32_t run = fText->RunOfChar(p + 1);
  if (run == fCurrentRun) return;
  fCurrentRun = run;
  if (!fUTF8) {
    int16_t script = 1;
    bool rtl = false;
    fText->GetRunScript(run, script, rtl);
    fTextLanguage = script;
  }
  if ((fOptions & kFindSkipNotes) != 0) {
    const TStyleElem* style = run >= 1 && run <= static_cast<int32_t>(fText->fRuns.size())
                                  ? fText->Style(fText->fRuns[static_cast<size_t>(run - 1)].fStyle)
                                  : nullptr;
    fInNote = style != nullptr && (style->stSuperScript >= 1 || style->stFontName == kNoteFont);
  }
}

bool TFindWorker::SuperscriptAt(int32_t p) const {
  if (fText != nullptr && !fText->fRuns.empty()) {
    const int32_t run = fText->RunOfChar(p + 1);
    if (run < 1 || run > static_cast<int32_t>(fText->fRuns.size())) return false;
    const TStyleElem* style = fText->Style(fText->fRuns[static_cast<size_t>(run - 1)].fStyle);
    return style != nullptr && style->stSuperScript != 0;
  }
  if (fStyleRuns == nullptr || !fStyleTest) return false;
  for (const TRunPair& run : *fStyleRuns)
    if (p < run.fEnd) return fStyleTest(run.fStyle);
  return false;
}

bool TFindWorker::IsWordCharOf(const std::string& s, int32_t p, int16_t language, bool utf8) const {
  if (p < 0 || p >= static_cast<int32_t>(s.size())) return false;
  return IsWordChar(static_cast<uint8_t>(s[static_cast<size_t>(p)]), p, utf8 ? -1 : language, false, &s, nullptr);
}

bool TFindWorker::CharsMatch(const std::string& f, const std::string& t, bool scriptCheck) const {
  if (fUTF8) {
    if (f == t) return true;
    const int32_t flags = ((fOptions & kFindIgnoreCase) != 0 ? kCompareIgnoreCase : 0) |
                          ((fOptions & kFindIgnoreMarks) != 0 ? kCompareIgnoreDiacritics : 0);
    // The thread's collator is made once and kept, not per character.
    return flags != 0 && CompareUStrFlags(AnsiToUStr(f), AnsiToUStr(t), flags) == 0;
  }
  if (scriptCheck && fFindLanguage != fTextLanguage) return false;
  return f == t;
}

std::string TFindWorker::TextCharAt(int32_t p, int32_t& noteState, bool first) {
  TextLanguageAt(p);
  std::string t = CharAt(*fChars, p, fUTF8);
  if ((fOptions & kFindSkipNotes) != 0 && !first) {
    const bool blank = t == " ";
    bool drop = fInNote;
    if (noteState == 0) {
      if (!fInNote && blank) noteState = 1;
    } else if (noteState == 1) {
      noteState = fInNote && !blank ? 2 : 0;
    } else if (!fInNote) {
      // A blank after a note that followed a blank is the note's own.
      if (blank) drop = true;
      noteState = 0;
    }
    if (drop) return std::string();
  }
  NormalizePiece(t, fTextLanguage);
  return t;
}

bool TFindWorker::MatchAt(int32_t p, int32_t& length) {
  const int16_t savedFind = fFindLanguage;
  int32_t i = 0;
  int32_t q = p;
  int32_t noteState = 0;
  std::string lastText = CharAt(*fChars, p, fUTF8);
  bool ok = false;
  for (;;) {
    i = NextPos(fFindText, i, fUTF8);
    if (i >= fFindLength) {
      ok = true;
      break;
    }
    const std::string f = CharAt(fFindText, i, fUTF8);
    fFindLanguage = FindLanguageAt(i);
    const bool scriptCheck = IsWordCharOf(fFindText, i, fFindLanguage, fUTF8);
    std::string t;
    do {
      q = NextPos(*fChars, q, fUTF8);
      if (q >= fTextLength) break;
      t = TextCharAt(q, noteState, false);
    } while (t.empty());
    if (q >= fTextLength) break;
    if (!CharsMatch(f, t, scriptCheck)) break;
    lastText = CharAt(*fChars, q, fUTF8);
  }
  fFindLanguage = savedFind;
  if (ok) length = q - p + static_cast<int32_t>(lastText.size());
  return ok;
}

bool TFindWorker::IsBoundary(int32_t outer, int32_t inner) {
  if (outer < 0 || outer >= fTextLength) return true;
  TextLanguageAt(inner);
  const int16_t innerLanguage = fTextLanguage;
  TextLanguageAt(outer);
  const int16_t outerLanguage = fTextLanguage;
  if (innerLanguage != outerLanguage) return true;
  if (!IsWordCharOf(*fChars, outer, outerLanguage, fUTF8)) return true;
  return SuperscriptAt(outer) != SuperscriptAt(inner);
}

bool TFindWorker::Find(bool backwards, int32_t& matchLength, int32_t& position, int32_t limit, int32_t start) {
  matchLength = 0;
  if (fFindLength == 0) return false;
  limit = std::min(limit, fTextLength);
  const bool checkStart = IsWordCharOf(fFindText, 0, FindLanguageAt(0), fUTF8);
  const int32_t lastFind = PrevPos(fFindText, fFindLength, fUTF8);
  const bool checkEnd = IsWordCharOf(fFindText, lastFind, FindLanguageAt(lastFind), fUTF8);
  int32_t p = backwards && start < 0 ? fTextLength - 1 : start;
  if (backwards && fUTF8 && p > 0) p = UTF8CharStart(p, TCharArray(*fChars));
  fFindLanguage = FindLanguageAt(0);
  const std::string first = CharAt(fFindText, 0, fUTF8);
  const bool firstScriptCheck = IsWordCharOf(fFindText, 0, fFindLanguage, fUTF8);
  while (backwards ? p >= 0 : p < limit) {
    int32_t noteState = 0;
    const std::string t = TextCharAt(p, noteState, true);
    int32_t length = 0;
    if (!t.empty() && CharsMatch(first, t, firstScriptCheck) && MatchAt(p, length)) {
      bool accept = true;
      if ((fOptions & kFindWholeWords) != 0) {
        if (checkStart && p > 0 && !IsBoundary(PrevPos(*fChars, p, fUTF8), p)) accept = false;
        if (accept && checkEnd) {
          int32_t after = p + length;
          if ((fOptions & kFindIgnoreMarks) != 0) {
            // Marks right after the match belong to its last letter.
            while (after < fTextLength) {
              int32_t state = 0;
              const std::string c = CharAt(*fChars, after, fUTF8);
              if (c == " " || !TextCharAt(after, state, true).empty()) break;
              after = NextPos(*fChars, after, fUTF8);
            }
          }
          const int32_t lastMatched = PrevPos(*fChars, p + length, fUTF8);
          if (after < fTextLength && !IsBoundary(after, lastMatched)) accept = false;
        }
      }
      if (accept) {
        position = p;
        matchLength = length;
        return true;
      }
    }
    p = backwards ? PrevPos(*fChars, p, fUTF8) : NextPos(*fChars, p, fUTF8);
  }
  return false;
}

bool TFindWorker::FindInText(TText* text, const std::string* characters, const TTextRuns* styleRuns, bool backwards,
                             int32_t options, const std::string& findText, int32_t& matchLength, int32_t& position,
                             int32_t limit, int32_t start, TFindStyleTest styleTest) {
  TFindWorker worker(findText, options, std::move(styleTest), styleRuns, characters, text);
  return worker.Find(backwards, matchLength, position, limit, start);
}
