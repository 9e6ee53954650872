#pragma once
// The preparation every typed key passes before a user text takes it:
// keyboard layouts mapped onto the script fonts' keys, keys converted into
// letters of the document's script, typographic quotes, the final and medial
// letter forms, accents and vowel points composed with the letter before the
// caret, and Unicode input from an input method turned into legacy bytes.

#include <cstdint>
#include <string>

class TText;
class TUserDocument;
class TUserText;

// The language of an installed module named in a bracket command; false when
// no module has the name. Nil: no module is found.
using TModuleLanguageHook = bool (*)(const std::string& moduleName, int16_t& language);
extern TModuleLanguageHook gModuleLanguageHook;
// Notes user activity for the usage log; nil: nothing is noted.
using TUserActivityHook = void (*)();
extern TUserActivityHook gUserActivityHook;

// The language of the module named by "[name " just before the position;
// language 1 when there is none.
bool GetBracketModuleLanguage(TText& text, int32_t position, int16_t& language);

// Whether a key typed into a Unicode text is turned into the document's script.
bool ShouldConvertKey(TUserText* text, TUserDocument* document, uint8_t byte);
// The key in the document's script: unicodeText becomes the letter (byte 0).
void ConvertKeyToScript(TUserText* text, TUserDocument* document, int16_t language, uint8_t& byte,
                        std::string& unicodeText);
// Straight quotes become typographic ones.
void ApplySmartQuotes(TUserText* text, bool unicode, uint8_t& byte, std::string& unicodeText);
// Final forms and composed marks in a text of the program's script fonts.
// May type a backspace or a replacement into the text before the byte goes in.
void ApplyLegacyTypingRules(TUserText* text, uint8_t& byte);
// Unicode input typed into a legacy text: the bytes of the script fonts.
void ConvertUnicodeInput(TUserText* text, uint8_t& byte, std::string& unicodeText, bool& typingAllowed,
                         int32_t& byteCount, int16_t& state);

// Prepares one key (or, with unicodeText, one piece of input-method text) and
// types it. key comes back as the byte typed, 0 when unicodeText was typed.
void TypeKeyIntoUserText(TUserDocument* document, TUserText* text, int16_t& key, int32_t& byteCount,
                         int16_t& state, bool noLayoutMapping, bool smartQuotes, std::string& unicodeText);
