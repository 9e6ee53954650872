#pragma once
// Numbers typed by users or read from data files (with a strict character
// check of their own), download and file sizes given in kilobytes, bit masks
// as strings of ones and zeros, and hexadecimal text as a 64-bit number.

#include <cstdint>
#include <string>

// Blanks are removed first. With digitsOnly every character must be a digit;
// without, any run of "+" and "-" may come before the first digit and only
// digits after it. A bad character sets error and value 0; otherwise the value
// is the text as a decimal 32-bit number (0 when the run time cannot read it,
// such as "--5" or an overflow). An empty text is 0 without error.
void ParseWholeNumber(const std::string& text, int32_t& value, bool& error, bool digitsOnly);

// An integer part, an optional "." with digits, an optional "E" or "e" with a
// signed exponent. Error (value 0) when neither part holds a digit or a part
// holds a bad character. An exponent too large to matter gives infinity or 0
// instead of running on.
void ParseDecimalNumber(const std::string& text, double& value, bool& error);

// [-]digits[.digits] without checks; what is not a number reads as 0.
void ParseSimpleDecimal(const std::string& text, double& value);

// "-" for 0, "N KB" below 400, then "x.y MB", "N MB" from 100 units and "x.y GB"
// from 800 units; a unit is 1024 with unitsOf1024, else 1000.
void FormatKilobytes(bool unitsOf1024, std::string& text, uint64_t kilobytes);
void FormatKilobytesBinary(std::string& text, uint64_t kilobytes);
void FormatKilobytesDecimal(std::string& text, uint64_t kilobytes);

// count digits of the mask (low and high 32 bits), highest first; empty for a
// count of 0 or less. Places beyond bit 63 read as "0".
void BitsToText(int16_t count, std::u16string& text, uint32_t low, uint32_t high);

// Hexadecimal digits read from the last character to the first; any other
// character counts as a 0 digit. Overflow wraps.
int64_t HexToInt64(const std::string& text);
