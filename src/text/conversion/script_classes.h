#pragma once
// Small questions about Unicode characters and legacy bytes that the
// conversion and the text layout ask: which script a character belongs to,
// whether it runs right to left or combines with the one before it, and which
// bytes stay neutral between script runs.

#include <cstdint>
#include <string>
#include <string_view>

class TCharArray;

// The script code of a character: 1 unless it belongs to one of the legacy
// fonts' scripts (the transliteration and manuscript tables count).
void ScriptOfChar(char16_t c, int16_t& script);
// As ScriptOfChar for the Greek, Hebrew, Arabic, Syriac and Coptic blocks; -1
// for every other character.
void NonLatinScriptOfChar(char16_t c, int16_t& script);
bool IsRightToLeftChar(char16_t c);
bool IsCombiningMark(char16_t c);
bool UStrHasRightToLeftChar(std::u16string_view text);
// "(" <-> ")" and "[" <-> "]".
void MirrorBracket(uint8_t& byte);
// Blanks, digits and the punctuation that joins whichever run it stands in.
bool IsScriptNeutralByte(uint8_t byte);
// A MacRoman letter with an accent or ligature to its small base letter.
void MacRomanFoldAccent(uint8_t& byte, bool& folded);
// Alef wasla (and its presentation forms) to plain alef, in UTF-8 text.
void NormalizeAlefWasla(std::string& text);

// Characters whose glyph depends on the script they stand in (Greek marks
// take the width of their letter and merge with the mark before them, which
// may move position back by one). False when the script has no such glyph.
bool UnicodeToScriptMark(char16_t c, int16_t currentScript, uint8_t& byte, int32_t& position,
                         TCharArray& out);
