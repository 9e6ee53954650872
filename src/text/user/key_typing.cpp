#include "text/user/key_typing.h"

#include <algorithm>

#include "foundation/char_array.h"
#include "foundation/setting_descriptors.h"
#include "foundation/settings_cache.h"
#include "foundation/text_convert.h"
#include "platform/data/style_records.h"
#include "platform/fonts/font_cache.h"
#include "platform/text/string_lists.h"
#include "platform/text/text_services.h"
#include "platform/windows/cursors.h"
#include "text/conversion/legacy_convert.h"
#include "text/layout/text_object.h"
#include "text/scripts/hebrew_chars.h"
#include "text/scripts/script_codes.h"
#include "text/scripts/uncial_chars.h"
#include "text/typing/greek_marks.h"
#include "text/typing/hebrew_points.h"
#include "text/typing/joining_forms.h"
#include "text/typing/keyboards.h"
#include "text/typing/mark_fitting.h"
#include "text/user/typing_rules.h"
#include "text/user/user_document.h"
#include "text/user/user_text.h"

TModuleLanguageHook gModuleLanguageHook = nullptr;
TUserActivityHook gUserActivityHook = nullptr;

namespace {

constexpr uint8_t kBackspace = 8;
constexpr uint8_t kForwardDeleteKey = 127;
constexpr uint8_t kSigma = 115, kFinalSigma = 167;
constexpr uint8_t kHolem = 79, kHolemAlt = 191;
// (medial, final); kaf last.
constexpr uint8_t kHebrewPairs[][2] = {{109, 77}, {110, 78}, {112, 80}, {120, 88}, {107, 75}};
constexpr uint8_t kKaf = 107;

std::string TypingFamily(TText& t) {
  std::string family, face;
  if (t.fTypingStyle != nullptr) ParseFontSpec(t.fTypingStyle->stFontName, family, face);
  return family;
}

bool TextIsUnicode(TUserText* text) {
  return text->fUnicode ||
         (text->fText != nullptr && text->fText->fTypingStyle != nullptr && text->fText->fTypingStyle->stForceUnicode);
}

std::string UnitToUTF8(char16_t c) {
  std::u16string u(1, c);
  return UStrToAnsi(u);
}

// The font of the style run at the caret; at a boundary between runs of
// opposite direction a bracket before or at the caret picks the far run.
std::string FontAtCaret(TText& t) {
  const int32_t start = t.fSelStart;
  int32_t run = start <= 0 ? 1 : t.RunOfChar(start);
  if (run < t.fRunCount) {
    bool opposite = false;
    int32_t otherEnd = 0;
    if (t.DirectionBoundary(start, opposite, otherEnd) && opposite) {
      const std::string before = start > 0 ? t.GetTextRange(start - 1, 1) : std::string(" ");
      const std::string at = start < t.fLength ? t.GetTextRange(start, 1) : std::string(" ");
      const std::string farBefore = otherEnd > 0 ? t.GetTextRange(otherEnd - 1, 1) : std::string(" ");
      const bool reversed = before == ">" || before == "]";
      const bool opening = (at == "<" || at == "[") && farBefore != ">" && farBefore != "]";
      if (reversed || opening) run = otherEnd <= 0 ? 1 : t.RunOfChar(otherEnd);
    }
  }
  const TStyleElem* style = t.Style(run <= static_cast<int32_t>(t.fRuns.size()) && run >= 1
                                        ? t.fRuns[static_cast<size_t>(run - 1)].fStyle
                                        : 1);
  std::string family, face;
  if (style != nullptr) ParseFontSpec(style->stFontName, family, face);
  return family;
}

int16_t DocumentLanguage(TUserDocument* document) {
  int16_t language = 0;
  if (document != nullptr) document->GetLanguage(language);
  return language;
}

bool LegacyBreak(bool hebrew, uint8_t b) { return IsLegacyWordBreak(hebrew, b); }

// --- final forms in legacy texts -------------------------------------------

void SigmaRule(TUserText* text, uint8_t& byte) {
  const TTypingContext c = GetTypingContext(text);
  if (byte == kBackspace) {
    const int32_t at = c.selStart != c.selEnd ? c.selStart - 1 : c.selStart - 2;
    const uint8_t letter = c.selStart != c.selEnd ? c.before : c.twoBefore;
    const bool breakAfter = LegacyBreak(false, c.atEnd);
    if (letter == kFinalSigma && !breakAfter) text->SetCharAt(at, kSigma);
    if (letter == kSigma && breakAfter) text->SetCharAt(at, kFinalSigma);
    return;
  }
  if (byte == kSigma && LegacyBreak(false, c.atEnd)) byte = kFinalSigma;
  if (LegacyBreak(false, byte)) {
    if (c.before == kSigma) text->SetCharAt(c.selStart - 1, kFinalSigma);
  } else if (c.before == kFinalSigma) {
    text->SetCharAt(c.selStart - 1, kSigma);
  }
}

// The letter just before caret (or the letter under a point there) turns from
// one form into the other.
void ReplaceHebrewForm(TUserText* text, int32_t caret, uint8_t from, uint8_t to, bool kaf) {
  const uint8_t before = text->GetCharAt(caret - 1);
  if (before == from) {
    text->SetCharAt(caret - 1, to);
  } else if (IsHebrewPoint(before) && text->GetCharAt(caret - 2) == from) {
    text->SetCharAt(caret - 2, to);
    if (kaf) {
      uint8_t point = before;
      HebrewFitPoint(to, point);
      if (point != before) text->SetCharAt(caret - 1, point);
    }
  }
}

void HebrewFinalRule(TUserText* text, uint8_t m, uint8_t f, uint8_t& byte) {
  const TTypingContext c = GetTypingContext(text);
  const bool breakAtEnd = LegacyBreak(true, c.atEnd);
  if (byte == kBackspace) {
    // The caret after the deletion, and the letter that will stand before it.
    const int32_t caret = c.selStart != c.selEnd ? c.selStart : c.selStart - 1;
    if (LegacyBreak(true, text->GetCharAt(caret - 2))) return;  // a one-letter word
    if (breakAtEnd)
      ReplaceHebrewForm(text, caret, m, f, m == kKaf);
    else
      ReplaceHebrewForm(text, caret, f, m, m == kKaf);
    return;
  }
  if (!IsHebrewPoint(byte)) {
    if (LegacyBreak(true, byte))
      ReplaceHebrewForm(text, c.selStart, m, f, m == kKaf);
    else
      ReplaceHebrewForm(text, c.selStart, f, m, m == kKaf);
  } else if (c.before == f && !breakAtEnd) {
    text->SetCharAt(c.selStart - 1, m);
  }
  if (byte == m && breakAtEnd && !LegacyBreak(true, text->GetCharAt(c.selStart - 1))) byte = f;
}

void HolemRule(TUserText* text, uint8_t& byte) {
  const TTypingContext c = GetTypingContext(text);
  auto isHolem = [](uint8_t b) { return b == kHolem || b == kHolemAlt; };
  if (byte == kBackspace) {
    const int32_t caret = c.selStart != c.selEnd ? c.selStart : c.selStart - 1;
    const uint8_t letter = text->GetCharAt(caret - 1);
    if (isHolem(c.atEnd)) text->SetCharAt(c.selEnd, letter == 'l' ? kHolemAlt : kHolem);
    if (isHolem(letter)) text->SetCharAt(caret - 1, text->GetCharAt(caret - 2) == 'l' ? kHolemAlt : kHolem);
    return;
  }
  if (isHolem(byte)) {
    byte = c.before == 'l' || c.atEnd == 'a' ? kHolemAlt : kHolem;
  } else if (byte == 'a' && c.before == kHolem && c.twoBefore != 'w') {
    text->DoTyping(kBackspace, std::string());
    text->DoTyping(kHolemAlt, std::string());
  }
}

// --- composed marks ----------------------------------------------------------

void GreekComposers(TUserText* text, uint8_t& byte) {
  const TTypingContext c = GetTypingContext(text);
  bool merged = false;
  if (IsGreekSimpleMark(byte)) {
    GreekPlaceMark(c.twoBefore, c.before, true, merged, byte);
  } else if (IsGreekCapitalBreathing(byte)) {
    GreekMergeCapitalBreathing(c.before, byte, merged);
  } else if (IsGreekCombinedMark(byte)) {
    GreekFitCombinedMark(c.before, byte);
  } else if (IsGreekIotaSubscript(byte)) {
    GreekPlaceIotaSubscript(c.twoBefore, c.before, true, byte);
  }
  if (merged) text->DoTyping(kBackspace, std::string());
}

void HebrewPointComposers(TUserText* text, uint8_t& byte) {
  const TTypingContext c = GetTypingContext(text);
  uint8_t previous2 = c.twoBefore, previous1 = c.before;
  if (IsHebrewDagesh(byte)) {
    if (!HebrewDageshCarrier(previous2, previous1)) {
      ErrorBeep();
      return;
    }
    HebrewDageshGlyph(previous1, byte);
  } else if (IsHebrewPoint(byte)) {
    if (!HebrewPointCarrier(previous2, previous1)) {
      ErrorBeep();
      return;
    }
    HebrewFitPoint(previous1, byte);
  }
}

void SemiticComposer(TUserText* text, uint8_t& byte, bool arabic) {
  const TTypingContext c = GetTypingContext(text);
  // A backspace works on what will surround the caret once it is done.
  const int32_t caret = byte == kBackspace && c.selStart == c.selEnd ? c.selStart - 1 : c.selStart;
  if (caret < 0) return;
  const uint8_t previous1 = text->GetCharAt(caret - 1), previous2 = text->GetCharAt(caret - 2);
  uint8_t newPrev = ' ', newNext = ' ';
  int32_t state = 0;
  uint8_t typed = byte;
  if (arabic)
    ArabicTypeChar(previous2, previous1, c.atEnd, c.afterEnd, typed, newPrev, newNext, state);
  else
    SyriacTypeChar(previous2, previous1, c.atEnd, c.afterEnd, typed, newPrev, newNext, state);
  if (newPrev != ' ') text->SetCharAt(state != 0 ? caret - 2 : caret - 1, newPrev);
  if (newNext != ' ') text->SetCharAt(c.selEnd, newNext);
  if (byte != kBackspace) byte = typed;
}

}  // namespace

bool GetBracketModuleLanguage(TText& text, int32_t position, int16_t& language) {
  language = 1;
  if (position <= 2 || position > text.fLength || text.GetTextRange(position - 1, 1) != " ") return false;
  const std::string before = text.GetTextRange(0, position - 1);
  const size_t open = before.rfind('[');
  if (open == std::string::npos) return false;
  std::string name = before.substr(open + 1);
  const size_t first = name.find_first_not_of(' ');
  if (first == std::string::npos) return false;
  name = name.substr(first, name.find_last_not_of(' ') - first + 1);
  int16_t found = 1;
  if (gModuleLanguageHook == nullptr || !gModuleLanguageHook(name, found)) return false;
  language = found;
  return true;
}

bool ShouldConvertKey(TUserText* text, TUserDocument* document, uint8_t byte) {
  if (text == nullptr || text->fText == nullptr || !text->fUnicode || byte < 32) return false;
  const int16_t kind = document != nullptr ? document->GetDocKind() : 0;
  if (kind == 20 || kind == 21 || kind == 50 || kind == 52) return true;
  static constexpr uint8_t kKept[] = {34, 39, 40, 41, 42, 43, 44, 45, 46, 58, 59, 61, 63, 64};
  if (std::find(std::begin(kKept), std::end(kKept), byte) != std::end(kKept)) return false;
  // Outside a bracket command: as many closing brackets as opening ones.
  const std::string before = text->fText->GetTextRange(0, text->fText->fSelStart);
  int32_t depth = 0;
  for (const char ch : before) {
    if (ch == '<' || ch == '[') ++depth;
    if (ch == '>' || ch == ']') --depth;
  }
  return depth % 2 == 0;
}

void ConvertKeyToScript(TUserText* text, TUserDocument* document, int16_t language, uint8_t& byte,
                        std::string& unicodeText) {
  bool plain = false;
  int16_t keyboardLanguage = 1;
  if (document != nullptr && document->IsEntryDoc() && document->GetKeyboardLanguage(keyboardLanguage)) {
    TUserText* main = document->GetMainUserText();
    if (main != nullptr && main->fText != nullptr) {
      const std::string before = main->fText->GetTextRange(0, main->fText->fSelStart);
      const size_t last = before.find_last_of("<>[]");
      plain = last != std::string::npos && (before[last] == '<' || before[last] == '[');
    }
  }
  int16_t script = kScriptLatin;
  if (!plain) {
    switch (language) {
      case 2: script = kScriptGreek; break;
      case 3:
      case 8: script = kScriptHebrew; break;
      case 6: script = kScriptSyriac; break;
      case 7: script = kScriptArabic; break;
      case 10: script = kScriptUncial; break;
      default: break;
    }
  }
  std::string piece;
  if (script == kScriptLatin) {
    const char16_t unit = MacRomanToUnichar(byte);
    if (unit != 0) piece = UnitToUTF8(unit);
  } else {
    TCharArray one(std::string(1, static_cast<char>(byte)));
    int32_t position = 0;
    DecodeLegacyChar(script, one, 1, piece, position);
  }
  if (piece.empty()) return;
  unicodeText = piece;
  byte = 0;
}

void ApplySmartQuotes(TUserText* text, bool unicode, uint8_t& byte, std::string& unicodeText) {
  if (text == nullptr || text->fText == nullptr || (byte != 34 && byte != 39)) return;
  const int32_t start = text->fText->fSelStart;
  const uint8_t before = text->GetCharAt(start - 1);
  const bool opening = start == 0 || before == 9 || before == 13 || before == ' ' || before == '(' ||
                       before == '[' || before == '{';
  if (byte == 34) {
    // The marks come from the string list, so a translation picks its own.
    std::string mark;
    bool found = false;
    GetListStringUTF8(400, opening ? 122 : 123, found, mark);
    const std::u16string units = found && !mark.empty() ? AnsiToUStr(mark) : std::u16string();
    const char16_t unit = units.empty() ? (opening ? u'\u201C' : u'\u201D') : units[0];
    if (unicode) {
      byte = 0;
      unicodeText = UnitToUTF8(unit);
    } else {
      uint8_t macByte = 0;
      if (UnicharToMacRoman(unit, macByte)) byte = macByte;
    }
    return;
  }
  const uint8_t macByte = opening ? 212 : 213;
  if (unicode) {
    byte = 0;
    unicodeText = UnitToUTF8(MacRomanToUnichar(macByte));
  } else {
    byte = macByte;
  }
}

void ApplyLegacyTypingRules(TUserText* text, uint8_t& byte) {
  const bool endings = GetBoolSetting(kSettingAutoGkHebEnding);
  const bool accents = GetBoolSetting(kSettingAutoGkHebAccents);
  if ((!endings && !accents) || text == nullptr || text->fText == nullptr) return;
  const std::string font = TypingFamily(*text->fText);
  if (font == "Corvessa") {
    if (endings) SigmaRule(text, byte);
    if (accents) GreekComposers(text, byte);
  } else if (font == "Tamberin") {
    if (endings)
      for (const auto& pair : kHebrewPairs) HebrewFinalRule(text, pair[0], pair[1], byte);
    if (accents) {
      HebrewPointComposers(text, byte);
      HolemRule(text, byte);
    }
  } else if (accents && font == "Olvanis") {
    if (IsTranslitMark(byte)) TranslitFitMark(GetTypingContext(text).before, byte);
  } else if (accents && font == "Orthane") {
    if (IsUncialMark(byte)) UncialFitMark(GetTypingContext(text).before, byte);
  } else if (accents && (font == "Qubrith" || font == "Fennari")) {
    SemiticComposer(text, byte, font == "Fennari");
  }
}

void ConvertUnicodeInput(TUserText* text, uint8_t& byte, std::string& unicodeText, bool& typingAllowed,
                         int32_t& byteCount, int16_t& state) {
  if (text == nullptr || text->fText == nullptr) return;
  TText& t = *text->fText;
  const std::u16string units = AnsiToUStr(unicodeText);
  if (units.empty()) return;
  const int32_t start = t.fSelStart;
  const bool seeded = start > 0;
  TCharArray work(static_cast<int32_t>(units.size()) * 2 + 1);
  int32_t count = 0;
  const uint8_t seed = seeded ? text->GetCharAt(start - 1) : 0;
  if (seeded) work.PutByte(seed, count++);
  const bool mirror = text->IsRightToLeft();
  bool ok = true;
  for (const char16_t unit : units) {
    uint8_t produced = 0;
    int16_t script = state;
    ok = CodePointToLegacy(unit, 0, produced, script, state, mirror, count, work);
    if (!ok) break;
    if (produced != 0) {
      if (produced == 166 && script == 1) {
        produced = 185;
        script = 2;
      }
      if (count >= work.GetSize()) work.SetSize(count + 1);
      work.PutByte(produced, count++);
    }
    state = script;
  }
  if (ok) {
    const int32_t from = seeded ? 1 : 0;
    unicodeText.assign(reinterpret_cast<const char*>(work.Data()) + from, static_cast<size_t>(count - from));
    if (seeded && work.GetByte(0) != seed) {
      text->SetCharAt(start - 1, work.GetByte(0));
      if (unicodeText.empty()) {
        t.InvalidateRange(start - 1, start);
        t.MarkNeedsLayout();
        typingAllowed = false;
      }
    }
  }
  if (unicodeText.size() == 1) {
    if (state == 1) {
      byte = static_cast<uint8_t>(unicodeText[0]);
      unicodeText.clear();
    } else {
      uint8_t b = static_cast<uint8_t>(unicodeText[0]);
      ApplyLegacyTypingRules(text, b);
      unicodeText[0] = static_cast<char>(b);
    }
  }
  byteCount = static_cast<int32_t>(unicodeText.empty() ? 1 : unicodeText.size());
}

void TypeKeyIntoUserText(TUserDocument* document, TUserText* text, int16_t& key, int32_t& byteCount,
                         int16_t& state, bool noLayoutMapping, bool smartQuotes, std::string& unicodeText) {
  if (gUserActivityHook != nullptr) gUserActivityHook();
  state = 1;
  byteCount = 1;
  if (text == nullptr) return;
  const uint8_t incoming = static_cast<uint8_t>(key & 0xFF);
  uint8_t byte = incoming;
  const int16_t language = DocumentLanguage(document);
  TText* t = text->fText.get();
  const bool unicode = TextIsUnicode(text);

  if (unicodeText.empty() && !noLayoutMapping && t != nullptr) {
    const bool entry = document != nullptr && document->IsEntryDoc();
    int16_t bracketLanguage = 1;
    const bool bracketed = !unicode && entry && GetBracketModuleLanguage(*t, t->fSelStart, bracketLanguage);
    if (GetBoolSetting(kSettingUseIsraeliKeyboard)) {
      bool israeli = false;
      if (unicode) {
        israeli = language == 3 || language == 6;
      } else if (entry) {
        if (bracketed) {
          israeli = bracketLanguage == 3 || bracketLanguage == 6;
        } else {
          const std::string font = FontAtCaret(*t);
          israeli = font == "Tamberin" || font == "Qubrith";
        }
      } else {
        const std::string font = TypingFamily(*t);
        israeli = font == "Tamberin" || font == "Qubrith";
      }
      if (israeli) HebrewKeyboardChar(byte);
    }
    // A Greek system layout types Greek already.
    if (GetBoolSetting(kSettingUseGreekKeyboard) && !IsGreekKeyboard()) {
      bool greek = false;
      if (unicode)
        greek = language == 2;
      else if (bracketed)
        greek = bracketLanguage == 2;
      else
        greek = TypingFamily(*t) == "Corvessa";
      if (greek) GreekKeyboardChar(byte);
    }
  }
  const bool convert = unicode && unicodeText.empty() && ShouldConvertKey(text, document, byte);
  if (smartQuotes) ApplySmartQuotes(text, unicode, byte, unicodeText);
  if (convert && byte != 0) ConvertKeyToScript(text, document, language, byte, unicodeText);
  if (incoming == kForwardDeleteKey) {
    ForwardDelete(text);
    return;
  }
  bool typingAllowed = true;
  if (unicode) {
    if (GetBoolSetting(kSettingAutoGkHebEnding) && t != nullptr) ApplyUnicodeFinalForms(text, byte, unicodeText);
  } else if (!unicodeText.empty()) {
    ConvertUnicodeInput(text, byte, unicodeText, typingAllowed, byteCount, state);
  } else {
    ApplyLegacyTypingRules(text, byte);
  }
  if (typingAllowed) text->DoTyping(byte, unicodeText);
  key = byte;
}
