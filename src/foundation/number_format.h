#pragma once
// Integers, Booleans and floating values as byte-string or UTF-16 text for menus,
// reports, exports and debug descriptions.

#include <cstdint>
#include <string>

class TCharArray;

// Decimal text, a leading "-" for negative values, no padding.
void NumToStr(int32_t n, std::string& s);
std::string NumToStr(int32_t n);
void NumToUStr(int32_t n, std::u16string& s);
std::u16string NumToUStr(int32_t n);
void Int64ToStr(int64_t n, std::string& s);
void Int64ToUStr(std::u16string& s, int64_t n);
// Right-aligned in width characters with leading blanks; a longer number is not cut.
void Int64ToUStrWidth(int32_t width, std::u16string& s, int64_t n);
// Right-aligned to 4 characters.
void NumToUStrPadded(int32_t n, std::u16string& s);
// The separator between groups of three digits (1,234,567); 0 gives plain text.
// A minus sign stays in front of the grouped digits.
void NumToStrWithSeparator(int32_t n, uint8_t separator, std::string& s);
std::string NumToStrWithSeparator(int32_t n, uint8_t separator);

// "TRUE" or "FALSE".
void BoolToStr(bool b, std::string& s);
void BoolToUStr(bool b, std::u16string& s);

// Fixed-point text with 0..9 decimals, rounded half up on the binary value, so
// 0.125 with 2 decimals gives 0.12. stripZeros removes trailing zeros but keeps
// one after the point (3.0). A value that rounds to zero has no sign.
void FloatToFixedStr(int32_t decimals, bool stripZeros, std::string& s, double x);
void FloatToFixedStrNew(int32_t decimals, bool stripZeros, std::string& s, double x);
void FloatToFixedUStr(int32_t decimals, bool stripZeros, std::u16string& s, double x);
std::string FloatToFixedStr(int32_t decimals, bool stripZeros, double x);

// UTF-16 from big-endian byte pairs; an odd first byte is a unit of its own.
void BytesToUStrBE(const TCharArray& bytes, std::u16string& s);
