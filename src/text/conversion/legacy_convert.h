#pragma once
// Conversion between legacy text (bytes of the program's own fonts, one
// script code saying which font) and Unicode, both ways. Unicode text that
// mixes scripts becomes legacy bytes plus script runs: a TLongPairArray of
// (start byte, script code) pairs in increasing order, text before the first
// pair being Latin. Text with a character no legacy font can show comes back
// as UTF-8 under kScriptUTF8.

#include <cstdint>
#include <string>

class TCharArray;
class TLongPairArray;
class TStyleInfoArray;

// Legacy bytes of one script to UTF-8. kScriptUTF8 gives the text itself.
void LegacyTextToUnicode(const std::string& text, int16_t script, std::string& result);
// The UTF-8 of the character at position (0-based); the script's decoder may
// move position past further bytes it consumed.
void DecodeLegacyChar(int16_t script, const TCharArray& chars, int32_t count, std::string& piece,
                      int32_t& position);

// UTF-8 to legacy bytes; script becomes the code of the first run. An empty
// text leaves script unchanged.
void UnicodeToLegacyText(const std::string& text, int16_t& script, std::string& result);
// False only when even the UTF-8 fallback is empty.
bool UStrToLegacyOK(const std::u16string& text, int16_t& script, std::string& result);

// chars holds UTF-16 units (little-endian), length counts its bytes. On success
// chars is replaced by the legacy bytes and length is their count; runs is a
// new array the caller frees. keepGoing skips characters that cannot be
// converted instead of failing. mirror swaps round brackets and square ones
// (right-to-left text). Style records starting at a converted character move
// with it.
void UTF16CharsToLegacy(TCharArray*& chars, TStyleInfoArray* styles, bool keepGoing, bool& ok,
                        TLongPairArray*& runs, int32_t& length, bool mirror);
// The UTF-16 units of chars re-encoded as UTF-8 in place.
void UTF16CharsToUTF8(TCharArray& chars, TStyleInfoArray* styles, int32_t& length, bool& empty);

// One UTF-16 unit into out at position, starting or extending a script run.
void PutLegacyChar(char16_t unit, TCharArray& out, int16_t& currentScript, bool& ok, int32_t& position,
                   bool mirror, TLongPairArray& runs);
// The legacy byte and script of one UTF-16 unit; false when no font has it.
// Encoders may write bytes before the answered one at position.
bool CodePointToLegacy(char16_t unit, int32_t runStart, uint8_t& byte, int16_t& script,
                       int16_t currentScript, bool mirror, int32_t& position, TCharArray& out);
