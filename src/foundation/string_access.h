#pragma once
// Small operations on the two string kinds: 1-based character access, pointers
// and wide buffers for system calls, code-page conversion in place, and equality
// and ordering with the options ignore case and ignore diacritics.

#include <cstdint>
#include <string>

// Flags of CompareStrFlags / CompareUStrFlags.
constexpr int32_t kCompareIgnoreCase = 1;
constexpr int32_t kCompareIgnoreDiacritics = 2;

// Code pages understood by ConvertCodePage besides the ones ICU knows by number.
constexpr int32_t kCodePageUTF16 = 1200;
constexpr int32_t kCodePageWindowsLatin1 = 1252;
constexpr int32_t kCodePageMacRoman = 10000;
constexpr int32_t kCodePageISOLatin1 = 28591;
constexpr int32_t kCodePageUTF8 = 65001;

// The byte at 1-based pos; 0 outside 1..length.
inline uint8_t CharAt(const std::string& s, int32_t pos) {
  return pos >= 1 && static_cast<size_t>(pos) <= s.size() ? static_cast<uint8_t>(s[pos - 1]) : 0;
}
inline char16_t WideCharAt(const std::u16string& s, int32_t pos) {
  return pos >= 1 && static_cast<size_t>(pos) <= s.size() ? s[pos - 1] : 0;
}

// Pointer to the characters, nil for an empty string.
inline char* StrPtrOrNil(std::string& s) { return s.empty() ? nullptr : s.data(); }
inline char16_t* UStrPtrOrNil(std::u16string& s) { return s.empty() ? nullptr : s.data(); }

// s := copy of length bytes (count units); empty for 0 or less or a nil buffer.
void SetStrFromBuf(std::string& s, const void* buffer, int32_t length);
void SetUStrFromBuf(std::u16string& s, const char16_t* buffer, int32_t count);

// A zero-filled buffer of count + 1 wide characters (nil when memory is short);
// release it with MyStrDispose, which ignores nil.
char16_t* MyStrAlloc(int32_t count);
void MyStrDispose(char16_t* buffer);

// Converts the bytes of s in place between code pages (1200 = UTF-16
// little-endian on either side). False when s was empty, or when a page is
// unknown, in which case s is left as it was.
bool ConvertCodePage(std::string& s, int32_t sourcePage, int32_t targetPage);

// Byte strings (MacRoman): compared as zero-terminated, unsigned bytes; ignoring
// diacritics folds accented MacRoman letters to their base letter; ignoring case
// takes a-z as A-Z.
bool EqualStr(const std::string& a, const std::string& b, bool ignoreCase, bool ignoreDiacritics);
inline bool EqualStrLoose(const std::string& a, const std::string& b) { return EqualStr(a, b, true, true); }
// -1, 0 or 1.
int32_t CompareStrFlags(const std::string& a, const std::string& b, int32_t flags);

// UTF-16: the locale-aware comparison of the user's default locale.
bool EqualUStr(const std::u16string& a, const std::u16string& b, bool ignoreCase, bool ignoreDiacritics);
inline bool EqualUStrLoose(const std::u16string& a, const std::u16string& b) {
  return EqualUStr(a, b, true, true);
}
// -1, 0 or 1; flag 1 ignores case; no diacritic folding.
int32_t CompareUStrFlags(const std::u16string& a, const std::u16string& b, int32_t flags);

// The diacritic folds used above, exposed for callers that fold once and compare
// many times.
uint8_t FoldMacRomanDiacritic(uint8_t b);
void FoldUStrDiacritics(std::u16string& s);
