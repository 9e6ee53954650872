#pragma once
// The word-code compare of two tagged texts: lemma strings (mode 2) or
// grammatical tags (mode 3), word by word.

#include <cstdint>
#include <string>
#include <vector>

#include "highlights/marks/diff_marks.h"

// One verse of a tagged text: the strings of its words (1-based through
// Word) and, for word n, the character position that follows it.
struct TTaggedVerse {
  std::vector<std::string> words;
  std::vector<int32_t> wordEnds;
  int16_t language = 0;
  int32_t Count() const { return static_cast<int32_t>(words.size()); }
  const std::string& Word(int32_t n) const;
  int32_t WordEnd(int32_t n) const;  // the last entry past the table, 0 before it
};

// A Hebrew tag cut to its major fields.
void TrimMinorHebrewTag(std::string& tag);
// The compare form of a word string for text A's language and the mode.
void NormalizeTagString(std::string& s, int16_t language, const TDiffOptions& options);
// Whether the options ask for any normalising of A's strings.
bool TaggedCompareNormalizes(int16_t language, const TDiffOptions& options);

// Appends the marks of one verse; word numbers count from A's first word.
// Trailing words without a string are left out.
void CompareTaggedWords(const TTaggedVerse& a, const TTaggedVerse& b, const TDiffOptions& options,
                        TDiffHiliteArray& marks);
// The same for two verses as read from their texts: a verse of A with
// headings is compared paragraph by paragraph (marks keep their places in the
// whole verse); with a heading only in B, A is compared with B's first paragraph.
void CompareTaggedVerses(const TDiffVerse& a, const TDiffVerse& b, const TDiffOptions& options,
                         TDiffHiliteArray& marks);
