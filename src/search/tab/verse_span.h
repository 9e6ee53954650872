#pragma once
// Where one verse of a text stands among the text's word positions, as the
// search tab's hit drawing needs it.

#include <cstdint>
#include <memory>

class TLongIntArray;
class TIntArray;
class TProtoVersion;

struct TVerseSpan {
  int32_t index = 0;  // 1-based
  int64_t first = 0;  // the verse's first word position
  int64_t last = 0;   // the next verse's start, or INT32_MAX for the last verse
  const TLongIntArray* starts = nullptr;  // every verse's start, owned by the text
};

// False when the text has no word table or the verse (a -32767-based
// reference) lies outside it.
bool FindVerseSpan(TProtoVersion* text, int32_t verse, TVerseSpan& span);
// Where each word of an imported Bible's verse (absolute index) ends in its
// stored text, one past the word, as its panes count them, and, when asked,
// where each word begins (0-based): its hits mark the word's own characters,
// not the punctuation and blanks before it. Nil for a text that keeps no
// verse texts of its own (its display list holds the ends).
std::unique_ptr<TIntArray> ImportedVerseWordEnds(TProtoVersion* text, int32_t index,
                                                 std::unique_ptr<TIntArray>* starts = nullptr);
