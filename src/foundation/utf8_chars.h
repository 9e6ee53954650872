#pragma once
// UTF-8 knowledge shared by the text engine, the search parser and the
// word-break logic: sequence lengths, validity, a few character classes and the
// stepping of byte positions by whole characters, with a MacRoman fallback for
// texts that are not UTF-8.
//
// Positions in byte strings are 1-based; positions in a TCharArray are its
// 0-based byte positions (reading 0 outside the array).

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

class TCharArray;

// Length of the sequence a lead byte starts, never 0: below 80 -> 1, C0-DF -> 2,
// E0-EF -> 3, F0-F7 -> 4, F8-FB -> 5, FC-FD -> 6, anything else -> 1.
int32_t UTF8CharLength(uint8_t lead);
// 1 for 00-7F, -1 for a continuation byte 80-BF, 2/3/4 for C0-DF/E0-EF/F0-F7,
// 0 for F8-FF.
int32_t UTF8SequenceLength(uint8_t lead);

// One character given as its 1- to 3-byte text; any other length is false.
bool IsUTF8PunctuationChar(std::string_view ch);
bool IsPunctuationCodeUnit(char16_t unit);
// p points at the first byte of a sequence with at least three readable bytes.
bool IsCJKLeadAt(const uint8_t* p);
// IsCJKLeadAt at the 1-based index when two more bytes follow it.
bool IsCJKCharAt(const std::string& s, int32_t index);

// UTF-8 text of one UTF-16 unit; a high surrogate takes next with it when next
// is a low surrogate (usedNext true), otherwise it gives an empty text.
void CodeUnitToUTF8(char16_t unit, char16_t next, std::string& s, bool& usedNext);
// En and em dashes become "-".
void DashesToHyphens(std::string& s);
// No byte 80 or above (an empty text is ASCII).
bool IsASCIIText(std::string_view s);
// Number of leading bytes that form valid UTF-8 (no overlong forms, no
// surrogates, nothing past U+10FFFF); a sequence cut by the end is not valid.
int32_t ValidUTF8PrefixLength(const uint8_t* bytes, int32_t length);
inline int32_t ValidUTF8PrefixLength(std::string_view s) {
  return ValidUTF8PrefixLength(reinterpret_cast<const uint8_t*>(s.data()),
                               static_cast<int32_t>(s.size()));
}
// Same rules as ValidUTF8PrefixLength covering the whole text.
bool IsValidUTF8(std::string_view text);
// Length of the valid sequence at bytes[i] (i < length) under the same rules, 0
// when none starts there.
size_t ValidUTF8SequenceLength(const uint8_t* bytes, size_t length, size_t i);
inline size_t ValidUTF8SequenceLength(std::string_view s, size_t i) {
  return ValidUTF8SequenceLength(reinterpret_cast<const uint8_t*>(s.data()), s.size(), i);
}

// Moves pos by one character: forward when pos < limit, backward when pos > 0.
void StepUTF8Pos(int32_t& pos, int32_t limit, const TCharArray& bytes, bool backward);
// The same on a 1-based byte string: forward when pos <= limit, backward when pos > 1.
void StepUTF8PosInStr(int32_t& pos, int32_t limit, const std::string& s, bool backward);
// Position of the lead byte of the character holding pos.
int32_t UTF8CharStart(int32_t pos, const TCharArray& bytes);
// StepUTF8Pos with utf8, else one byte inside 0..limit; answers the new pos.
int32_t StepCharPos(int32_t& pos, int32_t limit, const TCharArray& bytes, bool backward,
                    bool utf8);
// Nearest position holding the byte, stepping by characters; 0 when a backward
// search finds nothing, limit when a forward one does not.
int32_t FindByteStepping(int32_t start, uint8_t byte, int32_t limit, const TCharArray& bytes,
                         bool backward, bool utf8, bool examineStart);
void AdvanceCharPos(int32_t& pos, const TCharArray& bytes, bool utf8);
void RetreatCharPos(int32_t& pos, int32_t limit, const TCharArray& bytes, bool utf8);
// Characters counted by their lead bytes.
int32_t UTF8CharCount(const std::string& s);
// The first n characters.
void UTF8Copy(const std::string& s, int32_t n, std::string& result);
// Whether the character at pos separates words: punctuation, tab, line feed,
// carriage return, blank; in MacRoman also the dashes, curly quotes and the
// no-break space.
bool IsBreakCharAt(int32_t pos, const TCharArray& bytes, bool utf8);
