// Greek and Hebrew typed through a Latin keyboard into entry fields: the
// typing style switches to the script's font, and each key becomes the
// script's letter, combined with an accent or point and the letter before it.

#include <algorithm>

#include "foundation/setting_descriptors.h"
#include "foundation/settings_cache.h"
#include "foundation/text_convert.h"
#include "foundation/text_sizes_colours.h"
#include "platform/data/style_records.h"
#include "platform/fonts/script_fonts.h"
#include "text/conversion/legacy_convert.h"
#include "text/layout/text_object.h"
#include "text/typing/keyboards.h"
#include "text/user/user_text.h"

namespace {

int32_t Utf8SequenceLength(uint8_t lead) {
  if (lead < 0xC0) return 1;
  if (lead < 0xE0) return 2;
  if (lead < 0xF0) return 3;
  return 4;
}

}  // namespace

void TUserText::ConvertTypedText(char16_t key, std::u16string& typed, int16_t script, bool typing,
                                 std::string& savedFontName, int16_t& savedFontSize) {
  if (fText == nullptr) return;
  TText& t = *fText;
  const bool applies = (!typed.empty() || (key != 8 && key != 127)) && (script == 2 || script == 3);
  if (!typing) {
    TStyleElem& style = *t.fTypingStyle;
    if (applies) {
      if (savedFontName.empty()) {
        savedFontName = style.stFontName;
        savedFontSize = style.stSize;
      }
      int32_t step = 0;
      GetStepForFontSize(savedFontSize, step);
      int16_t displayStep = 0;
      std::string fontName;
      bool rightToLeft = false;
      GetLanguageFontAndSize(script, static_cast<int16_t>(step), false, displayStep, fontName, rightToLeft);
      int32_t size = 0;
      GetFontSizeForStep(displayStep, size);
      style.stFontName = fontName;
      style.stSize = static_cast<int16_t>(size);
      style.stFontCode = 1;
      style.stRev = rightToLeft;
      t.UpdateStyleMetrics(style);
    } else if (!savedFontName.empty()) {
      style.stFontName = savedFontName;
      style.stSize = savedFontSize;
      style.stRev = false;
      t.UpdateStyleMetrics(style);
      savedFontName.clear();
      savedFontSize = 0;
    }
    return;
  }
  if (!applies) return;
  uint8_t byte = static_cast<uint8_t>(key & 0xFF);
  if (script == 3 && GetBoolSetting(kSettingUseIsraeliKeyboard)) HebrewKeyboardChar(byte);
  std::string previous, previousChar;
  if (t.fSelStart == t.fSelEnd && t.fSelStart > 0) {
    int32_t start = t.fSelStart - 1;
    while (start > 0 && (static_cast<uint8_t>(t.GetTextRange(start, 1)[0]) & 0xC0) == 0x80) --start;
    const std::string ch = t.GetTextRange(start, t.fSelStart - start);
    if (ch.size() > 1 && static_cast<int32_t>(ch.size()) == Utf8SequenceLength(static_cast<uint8_t>(ch[0]))) {
      int16_t legacyScript = 1;
      std::string legacy;
      UnicodeToLegacyText(ch, legacyScript, legacy);
      if (legacyScript == script) {
        previous = legacy;
        previousChar = ch;
      }
    }
  }
  std::string result;
  LegacyTextToUnicode(previous + static_cast<char>(byte), script, result);
  if (!previous.empty() && !result.empty()) {
    if (result.compare(0, previousChar.size(), previousChar) == 0) {
      result.erase(0, previousChar.size());
    } else {
      // An accent combined with the letter before it: the pair replaces it.
      t.SetSelection(t.fSelStart - static_cast<int32_t>(previousChar.size()), t.fSelStart);
      Clear();
    }
  }
  typed = AnsiToUStr(result);
}
