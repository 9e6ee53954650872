#pragma once
// Page labels of tools that carry printed page numbers: the value of a label
// ("xiv", "XC", "12") for comparing pages, and the bracketed label around a
// position in a paragraph's text.

#include <cstdint>
#include <string>

// The longest bracketed label taken, brackets included.
inline constexpr int32_t kMaxBracketedLabel = 255;

// Roman numerals (C, L, X, V, I in either case; no D or M) by their value,
// anything else as a decimal number with its dashes dropped.
void PageLabelValue(const std::string& text, int32_t& value);

// The label between the nearest "[" or "{" at or before position and the
// next "]" or "}" at or after it (to the end without one), cut to 255
// characters before the brackets are removed; start is the opening bracket's
// position, and the label is empty (start -1) without an opening bracket.
void ExtractBracketedLabel(const std::string& text, int32_t position, std::string& label, int32_t& start);
