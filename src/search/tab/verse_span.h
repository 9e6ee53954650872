#pragma once
// Where one verse of a text stands among the text's word positions, as the
// search tab's hit drawing needs it.

#include <cstdint>

class TLongIntArray;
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
