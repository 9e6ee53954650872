#pragma once
// The flex search of an English text: before the parse, each plain word of
// the entry becomes the list of its forms in the text (the word, its plural,
// its singular, the other forms of its word-form group), and the terms are
// joined with " <AND>", so a list of words finds the verses that hold all of
// them in any form.

#include <cstdint>
#include <string>

class TProtoWordList;

// Rewrites the entry in place. An entry with operators or bracketed
// commands keeps its joins; quoted phrases and wildcard terms stay as typed.
// Without a word list every form counts as present.
void InsertImplicitAnd(std::string& entry, TProtoWordList* words);

// The flex search of a tagged Hebrew text: the entry becomes one quoted
// OR-list of every combination of its words' segmentations (prefix letters,
// stem, suffix letters) that the text has. More than 31 combinations, more
// than 14 words or none found: the caller falls back to the words search.
enum class EHebrewFlex { kRewritten, kHasSyntax, kFallBack };
inline constexpr int32_t kMaxFlexCombinations = 31;
EHebrewFlex RewriteHebrewFlexEntry(std::string& entry, TProtoWordList* words);
