#pragma once
// Small stateless routines on 8-bit and UTF-16 texts and on the program's
// arrays: reversing, replacing, suffix tests, stop words, title case,
// splitting, range copies with an overlap rule, UTF-8 code points, face-bit
// toggling and the idioms for releasing objects that hold data.

#include <cstdint>
#include <string>

#include "foundation/obj.h"
#include "platform/files/platform_services.h"  // UStrEndsWith, ReplaceAllUStr

class TBooleanArray;
class TCharArray;
class TIntArray;
class TLongIntArray;
class TObjectArray;
class TStrArray;
class TUStrArray;

// ---- Texts -------------------------------------------------------------------------

void ReverseStr(std::string& text);
// Every byte a becomes b.
void ReplaceChar(uint8_t a, uint8_t b, std::string& text);
// Every occurrence of find, searched from the end so that an inserted
// replacement is never searched again. Nothing for an empty find.
void ReplaceAllStr(const std::string& find, const std::string& replacement, std::string& text);
// ReplaceAllUStr and UStrEndsWith of UTF-16 texts are the file layer's
// (platform_services.h).
// False for an empty suffix or a shorter text; case ignored unless matchCase,
// diacritics always count.
bool StrEndsWith(const std::string& text, const std::string& suffix, bool matchCase);
// "of", "to", "as", "an", "the", "and" in any case.
bool IsStopWord(const std::string& word);
bool IsStopWordU(const std::u16string& word);
// Leading digits and the first character after them kept, the rest in small
// letters (MacRoman capitals with diacritics included).
void TitleCaseMacWord(std::string& word);
void TitleCaseWord(std::u16string& word);
// Upper case through UTF-16 (the 8-bit text is UTF-8). The flag is the one of
// the UTF-16 upper-casing, which has no variants on this platform.
void UpperCaseText(const std::string& text, bool flag, std::string& result);
// Appends the pieces between separators (the last one also when empty); the
// array is not cleared. An empty separator appends the whole text.
void SplitText(const std::string& text, const std::string& separator, TStrArray& pieces);
// At a 0-based byte position: a blank, digit, "*", or a UTF-8 character that
// is punctuation. False for a negative position.
bool IsWordBreakAt(int32_t position, const TCharArray& bytes);
// Code point of a 2- or 3-byte UTF-8 sequence with lead byte lead whose later
// bytes start at position; the position moves past them. 0 with the position
// unchanged for any other lead byte or a sequence cut off by the array's end.
int32_t ReadUTF8CodePoint(uint8_t lead, int32_t& position, const TCharArray& bytes);
// The same for the sequence at the start of a text; 0 for ASCII.
int32_t ReadFirstUTF8CodePoint(const std::string& text);

// ---- Arrays --------------------------------------------------------------------------
// (source, source offset, destination offset, count, destination): item k of
// 1..count goes from index sourceOffset + k to destinationOffset + k. Within
// one array, a move to the right copies from the last item to the first.

void CopyStrArrayItems(const TStrArray& source, int32_t sourceOffset, int32_t destOffset,
                       int32_t count, TStrArray& dest);
void CopyBooleanArrayItems(const TBooleanArray& source, int32_t sourceOffset, int32_t destOffset,
                           int32_t count, TBooleanArray& dest);
void CopyIntArrayItems(const TIntArray& source, int32_t sourceOffset, int32_t destOffset,
                       int32_t count, TIntArray& dest);
void CopyLongIntArrayItems(const TLongIntArray& source, int32_t sourceOffset, int32_t destOffset,
                           int32_t count, TLongIntArray& dest);
// References only: nothing freed, nothing cloned.
void CopyObjectArrayItems(const TObjectArray& source, int32_t sourceOffset, int32_t destOffset,
                          int32_t count, TObjectArray& dest);
// Each target gets a clone of its source record (nil for nil or an object that
// is no record); the object it held before is freed after the clone is made.
void CopyObjectArrayClones(const TObjectArray& source, int32_t sourceOffset, int32_t destOffset,
                           int32_t count, TObjectArray& dest);
// Byte i of 0..count-1 from sourceOffset + i to destOffset + i (0-based);
// positions outside either array read 0 or are not written.
void MoveCharArrayBytes(const TCharArray& source, int32_t sourceOffset, int32_t destOffset,
                        int32_t count, TCharArray& dest);
// count bytes of text from a 0-based offset to a 0-based position of the
// array, forwards; bytes beyond the text or the array are skipped.
void CopyStrToCharArray(const std::string& text, int32_t textOffset, int32_t position,
                        int32_t count, TCharArray& array);
// The destination is cleared, then every text converted is appended.
void UStrArrayToStrArray(const TUStrArray& source, TStrArray& dest);
void StrArrayToUStrArray(const TStrArray& source, TUStrArray& dest);

// ---- Objects -------------------------------------------------------------------------

template <class T>
void FreeObjAndNil(T*& object) {
  FreeAndNil(object);
}
// knClearData with the single argument true (an object array frees what it
// holds and empties itself). Nothing for nil.
void SendClearData(TObj* object);
template <class T>
void ClearDataAndFree(T*& object) {
  if (object == nullptr) return;
  SendClearData(object);
  FreeAndNil(object);
}

// ---- Face bits -------------------------------------------------------------------------

// Toggles the mask's bit (AnyBitSet decides between subtracting and adding,
// so the top bit 128 is added, which wraps and still toggles it).
void ToggleFlagBits(uint8_t mask, uint8_t& bits);
// Adds the mask when AnyBitSet says it is clear (for 128: toggles).
void SetFlagBits(uint8_t mask, uint8_t& bits);
