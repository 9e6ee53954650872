#pragma once
// Reference labels of right-to-left texts, drawn in a Hebrew font whose 8-bit
// characters stand for Hebrew letters ("a" the first letter, "q" the letter
// worth 100).

#include <cstdint>
#include <string>

// The letter numeral of n (0..199; larger numbers keep one hundreds letter,
// negative numbers give an empty text). 15 and 16 are written 9+6 and 9+7.
void HebrewNumeral(int32_t n, std::string& text);
// Reverses the bytes of text in place.
void ReverseText(std::string& text);
// "12:3" -> chapter numeral, "." (unless European verse notation is on or
// withSeparator is false), then the verse part reversed. A label without ":",
// "." or "," is reversed whole.
void HebrewReferenceLabel(std::string& label, bool withSeparator);
// "12:34" -> "21:43": each side of the separator reversed in place.
void ReverseReferenceParts(std::string& label);
