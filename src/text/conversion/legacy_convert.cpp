#include "text/conversion/legacy_convert.h"

#include "foundation/char_array.h"
#include "foundation/pair_arrays.h"
#include "foundation/text_convert.h"
#include "foundation/utf8_chars.h"
#include "platform/data/style_records.h"
#include "platform/files/file_types.h"
#include "text/conversion/script_classes.h"
#include "text/scripts/arabic_chars.h"
#include "text/scripts/arabic_syriac_encoder.h"
#include "text/scripts/greek_chars.h"
#include "text/scripts/greek_encoder.h"
#include "text/scripts/hebrew_chars.h"
#include "text/scripts/hebrew_encoder.h"
#include "text/scripts/latin_chars.h"
#include "text/scripts/script_codes.h"
#include "text/scripts/syriac_chars.h"
#include "text/scripts/translit_encoder.h"
#include "text/scripts/uncial_chars.h"

namespace {

void AppendUnits(char16_t u1, char16_t u2, char16_t u3, std::string& out) {
  std::string piece;
  bool usedNext = false;
  if (u1 != 0) {
    CodeUnitToUTF8(u1, u2, piece, usedNext);
    out += piece;
    if (usedNext) u2 = 0;
  }
  if (u2 != 0) {
    CodeUnitToUTF8(u2, u3, piece, usedNext);
    out += piece;
    if (usedNext) u3 = 0;
  }
  if (u3 != 0) {
    CodeUnitToUTF8(u3, 0, piece, usedNext);
    out += piece;
  }
}

void AppendLegacyChar(int16_t script, const TCharArray& chars, int32_t count, std::string& out,
                      int32_t& position) {
  char16_t u1 = 0, u2 = 0, u3 = 0;
  switch (script) {
    case kScriptGreek: GreekCharToUnicode(position, chars, count, u1, u2, u3); break;
    case kScriptHebrew:
    case kScriptPaleoHebrew: HebrewCharToUnicode(position, chars, count, u1, u2); break;
    case kScriptTranslit: TranslitCharToUnicode(position, chars, u1); break;
    case kScriptManuscript: ManuscriptCharToUnicode(position, chars, u1, u2, u3); break;
    case kScriptSyriac: SyriacCharToUnicode(position, chars, count, u1); break;
    case kScriptArabic: ArabicCharToUnicode(position, chars, count, u1, u2); break;
    case kScriptUncial: UncialCharToUnicode(position, chars, count, u1, u2); break;
    case kScriptUTF8: {
      // Already UTF-8: one whole sequence when valid, else the byte alone.
      size_t n = ValidUTF8SequenceLength(chars.Data(), static_cast<size_t>(count), static_cast<size_t>(position));
      if (n == 0) n = 1;
      out.append(reinterpret_cast<const char*>(chars.Data()) + position, n);
      position += static_cast<int32_t>(n) - 1;
      return;
    }
    default: LatinCharToUnicode(position, chars, u1); break;
  }
  AppendUnits(u1, u2, u3, out);
}

bool IsHebrewScript(int16_t script) { return script == kScriptHebrew || script == kScriptPaleoHebrew; }

uint8_t ByteAt(const TCharArray& a, int32_t p) { return a.GetByte(p); }

// The run that holds position p: the last pair starting at or before it (0
// when none, that is the Latin text before the first pair).
int32_t RunAt(const TLongPairArray& runs, int32_t p) {
  int32_t found = 0;
  for (int32_t i = runs.GetPairCount(); i >= 1; --i) {
    if (runs.GetFirst(i) <= p) {
      found = i;
      break;
    }
  }
  return found;
}

// The position after the last blank before position (0 when none).
int32_t WordStartBefore(const TCharArray& out, int32_t position) {
  for (int32_t k = position - 1; k >= 0; --k)
    if (out.GetByte(k) == ' ') return k + 1;
  return 0;
}

// Whether every run over [from, to) is Latin or transliteration.
bool IsLatinOrTranslitStretch(const TLongPairArray& runs, int32_t from, int32_t to) {
  auto fits = [](int32_t script) { return script <= kScriptLatin || script == kScriptTranslit; };
  int32_t holder = RunAt(runs, from);
  if (holder > 0 && !fits(runs.GetSecond(holder))) return false;
  for (int32_t i = holder + 1; i <= runs.GetPairCount(); ++i)
    if (runs.GetFirst(i) < to && !fits(runs.GetSecond(i))) return false;
  return true;
}

void StartScriptRun(TLongPairArray& runs, const TCharArray& out, int32_t oldPosition, int16_t script) {
  if (script > kScriptLatin) {
    runs.AddPair(oldPosition, script);
    return;
  }
  int32_t count = runs.GetPairCount();
  if (count == 0 || runs.GetSecond(count) < 2) return;
  // Blanks, digits and punctuation after a foreign word join the Latin run.
  int32_t lastStart = runs.GetFirst(count);
  int32_t start = oldPosition;
  while (start - 1 > lastStart && IsScriptNeutralByte(ByteAt(out, start - 1))) --start;
  runs.AddPair(start, script);
}

}  // namespace

void LegacyTextToUnicode(const std::string& text, int16_t script, std::string& result) {
  result.clear();
  if (text.empty()) return;
  if (script == kScriptLatin) {
    result = MacRomanToUTF8(text);
    return;
  }
  if (script == kScriptUTF8) {
    result = text;
    return;
  }
  TCharArray chars(text);
  const int32_t count = chars.GetSize();
  result.reserve(text.size() * 2);
  for (int32_t position = 0; position < count; ++position) {
    uint8_t b = chars.GetByte(position);
    if (IsHebrewScript(script) && b >= '0' && b <= '9') {
      // A stored number is drawn as it stands: read its digits backwards, in
      // one step, however long it is.
      int32_t last = position;
      while (last + 1 < count && chars.GetByte(last + 1) >= '0' && chars.GetByte(last + 1) <= '9') ++last;
      for (int32_t k = last; k >= position; --k) result.push_back(static_cast<char>(chars.GetByte(k)));
      position = last;
      continue;
    }
    AppendLegacyChar(script, chars, count, result, position);
  }
}

void DecodeLegacyChar(int16_t script, const TCharArray& chars, int32_t count, std::string& piece,
                      int32_t& position) {
  piece.clear();
  AppendLegacyChar(script, chars, count, piece, position);
}

void UnicodeToLegacyText(const std::string& text, int16_t& script, std::string& result) {
  UStrToLegacyOK(AnsiToUStr(text), script, result);
}

bool UStrToLegacyOK(const std::u16string& text, int16_t& script, std::string& result) {
  result.clear();
  if (text.empty()) return true;
  TCharArray* chars = CharArrayFromUStr(text);
  int32_t length = static_cast<int32_t>(text.size()) * 2;
  TLongPairArray* runs = nullptr;
  bool ok = false;
  UTF16CharsToLegacy(chars, nullptr, false, ok, runs, length, false);
  bool answer = true;
  if (ok) {
    script = runs->GetPairCount() > 0 ? static_cast<int16_t>(runs->GetSecond(1)) : kScriptLatin;
    result = chars->GetStr(0, length);
  } else {
    // No legacy font shows the text: it stays UTF-8 and says so.
    length = static_cast<int32_t>(text.size()) * 2;
    bool empty = false;
    UTF16CharsToUTF8(*chars, nullptr, length, empty);
    result = chars->GetStr(0, length);
    script = kScriptUTF8;
    answer = !empty;
  }
  delete chars;
  delete runs;
  return answer;
}

void UTF16CharsToLegacy(TCharArray*& chars, TStyleInfoArray* styles, bool keepGoing, bool& ok,
                        TLongPairArray*& runs, int32_t& length, bool mirror) {
  runs = new TLongPairArray();
  auto* out = new TCharArray(length * 2 + 4);
  int32_t position = 0;
  int16_t currentScript = 0;
  ok = true;
  bool tagMode = false;
  bool passThrough = false;
  std::string tagWord;
  int32_t nextStyle = 1;
  const int32_t units = length / 2;
  for (int32_t i = 0; i < units && ok; ++i) {
    if (styles != nullptr) {
      while (nextStyle <= styles->Count()) {
        TStyleInfoRec* rec = styles->GetRec(nextStyle);
        if (rec == nullptr || rec->stStartChar > 2 * i) break;
        rec->stStartChar = position;
        ++nextStyle;
      }
    }
    char16_t unit = chars->GetWord(i);
    if (unit == '[') {
      tagMode = true;
      tagWord.clear();
    } else if (tagMode) {
      if (unit == ' ') passThrough = IsListedCommandName(tagWord);
      else if (unit == ']') tagMode = passThrough = false;
      else if (unit < 0x80 && ((unit >= 'A' && unit <= 'Z') || (unit >= 'a' && unit <= 'z')))
        tagWord.push_back(static_cast<char>(unit));
    }
    if (passThrough) {
      std::string piece;
      bool usedNext = false;
      CodeUnitToUTF8(unit, i + 1 < units ? chars->GetWord(i + 1) : 0, piece, usedNext);
      if (usedNext) ++i;
      out->PutStr(piece, position, true);
      position += static_cast<int32_t>(piece.size());
      continue;
    }
    bool unitOK = true;
    PutLegacyChar(unit, *out, currentScript, unitOK, position, mirror, *runs);
    if (!keepGoing) ok = unitOK;
  }
  if (ok) {
    delete chars;
    chars = out;
  } else {
    delete out;
  }
  length = position;
}

void UTF16CharsToUTF8(TCharArray& chars, TStyleInfoArray* styles, int32_t& length, bool& empty) {
  std::u16string units;
  chars.GetUStr(0, length, units);
  std::string utf8;
  if (styles != nullptr) {
    int32_t nextStyle = 1;
    std::string piece;
    for (size_t i = 0; i < units.size(); ++i) {
      while (nextStyle <= styles->Count()) {
        TStyleInfoRec* rec = styles->GetRec(nextStyle);
        if (rec == nullptr || rec->stStartChar > static_cast<int32_t>(2 * i)) break;
        rec->stStartChar = static_cast<int32_t>(utf8.size());
        ++nextStyle;
      }
      bool usedNext = false;
      CodeUnitToUTF8(units[i], i + 1 < units.size() ? units[i + 1] : 0, piece, usedNext);
      utf8 += piece;
      if (usedNext) ++i;
    }
  } else {
    utf8 = UStrToAnsi(units);
  }
  chars.SetStr(utf8);
  length = static_cast<int32_t>(utf8.size());
  empty = utf8.empty();
}

void PutLegacyChar(char16_t unit, TCharArray& out, int16_t& currentScript, bool& ok, int32_t& position,
                   bool mirror, TLongPairArray& runs) {
  const int32_t pairs = runs.GetPairCount();
  // The start of the Arabic run this character may continue: the first Arabic
  // letter after another script must not reshape the bytes before it.
  const int32_t runStart =
      pairs > 0 && runs.GetSecond(pairs) == kScriptArabic ? runs.GetFirst(pairs) : position;
  const int32_t startPosition = position;
  int16_t scriptOfChar = currentScript;
  uint8_t byte = 0;
  ok = CodePointToLegacy(unit, runStart, byte, scriptOfChar, currentScript, mirror, position, out);
  if (!ok || byte == 0) {
    if (!ok) position = startPosition;
    return;
  }
  out.PutByte(byte, position);
  ++position;
  if (scriptOfChar == currentScript || byte == ' ') return;
  // The run begins at the first byte this character wrote.
  int32_t oldPosition = std::min(startPosition, position - 1);
  const int32_t lastScript = pairs > 0 ? runs.GetSecond(pairs) : kScriptLatin;
  if (scriptOfChar == kScriptTranslit) {
    // Transliteration runs start at a word start: a transliteration letter
    // pulls its whole word into the run. A word that already holds letters
    // of another font (a Greek letter with a mark only this font has) keeps
    // them: the run then starts at the character.
    const int32_t wordStart = WordStartBefore(out, oldPosition);
    if (IsLatinOrTranslitStretch(runs, wordStart, oldPosition)) {
      int32_t holder = RunAt(runs, wordStart);
      int32_t holderStart = holder > 0 ? runs.GetFirst(holder) : 0;
      int32_t holderScript = holder > 0 ? runs.GetSecond(holder) : kScriptLatin;
      if (holderStart < wordStart && holderScript != kScriptTranslit) {
        StartScriptRun(runs, out, wordStart, kScriptTranslit);
      } else {
        if (holder == 0) {
          runs.InsertPair(wordStart, kScriptTranslit, 1);
          holder = 1;
        } else {
          runs.PutPair(wordStart, kScriptTranslit, holder);
        }
        if (holder < runs.GetPairCount()) runs.DeletePairs(holder + 1, runs.GetPairCount() - holder);
      }
    } else {
      StartScriptRun(runs, out, oldPosition, kScriptTranslit);
    }
    currentScript = kScriptTranslit;
    return;
  }
  // Latin letters after a transliteration letter in the same word stay in
  // its run until the next blank.
  if (lastScript == kScriptTranslit && scriptOfChar == kScriptLatin &&
      runs.GetFirst(pairs) >= WordStartBefore(out, oldPosition)) {
    currentScript = kScriptTranslit;
    return;
  }
  StartScriptRun(runs, out, oldPosition, scriptOfChar);
  currentScript = scriptOfChar;
}

bool CodePointToLegacy(char16_t unit, int32_t runStart, uint8_t& byte, int16_t& script,
                       int16_t currentScript, bool mirror, int32_t& position, TCharArray& out) {
  byte = 0;
  if (unit == 0) return false;
  if (unit < 128) {
    byte = static_cast<uint8_t>(unit);
    if (IsScriptNeutralByte(byte)) return true;
    if (byte == 10) {
      byte = 13;
      return true;
    }
    if (mirror && (byte == '(' || byte == ')' || byte == '[' || byte == ']')) {
      MirrorBracket(byte);
      return true;
    }
    script = kScriptLatin;
    return true;
  }
  bool ok = false;
  if (unit >= 0x0370 && unit <= 0x03FF) {
    bool uncial = false;
    ok = UnicodeToGreekChar(unit, byte, out, uncial, position);
    script = uncial ? kScriptUncial : kScriptGreek;
  } else if (unit >= 0x0590 && unit <= 0x05FF) {
    ok = UnicodeToHebrewChar(unit, byte, out, position);
    script = kScriptHebrew;
  } else if (unit >= 0x0600 && unit <= 0x06FF) {
    ok = UnicodeToArabicChar(unit, runStart, byte, position, out);
    script = kScriptArabic;
  } else if (unit >= 0x0700 && unit <= 0x074F) {
    ok = UnicodeToSyriacChar(unit, byte, out, position);
    script = kScriptSyriac;
  } else if (unit >= 0x1F00 && unit <= 0x1FFF) {
    ok = UnicodeToGreekExtChar(unit, byte, out, position);
    script = kScriptGreek;
  } else if (unit >= 0x200B && unit <= 0x200F) {
    return true;  // dropped
  } else if (unit == 0x2038 || unit == 0x25E6) {
    byte = unit == 0x2038 ? 94 : 92;
    script = kScriptHebrew;
    return true;
  } else if (unit >= 0x2C80 && unit <= 0x2CFF) {
    ok = UnicodeToUncialChar(unit, byte);
    script = kScriptUncial;
  } else if (unit >= 0xFB20 && unit <= 0xFB4F) {
    ok = UnicodeToHebrewPresentationChar(unit, byte, out, position);
    script = kScriptHebrew;
  } else if (unit >= 0xFB50 && unit <= 0xFDFF) {
    ok = UnicodeToArabicChar(unit, runStart, byte, position, out);
    script = kScriptArabic;
  } else if (UnicodeToScriptMark(unit, currentScript, byte, position, out)) {
    script = currentScript;
    return true;
  } else if (UnicodeToLatinChar(unit, byte)) {
    script = kScriptLatin;
    return true;
  } else if (UnicodeToTranslitChar(unit, byte, out, position)) {
    script = kScriptTranslit;
    return true;
  } else if (UnicodeToManuscriptChar(unit, byte)) {
    script = kScriptManuscript;
    return true;
  }
  if (!ok) byte = 0;
  return ok;
}
