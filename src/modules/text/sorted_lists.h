#pragma once
// Union of two ascending position lists (verse indexes or 64-bit word
// positions) computed in place in the first list.

#include <cstdint>

class TLongIntArray;
class TInt64Array;

// A view of one list; the arrays belong to the caller.
struct SortedListRef {
  int32_t count = 0;
  TLongIntArray* longs = nullptr;  // used when !uses64
  TInt64Array* wides = nullptr;    // used when uses64
  bool uses64 = false;
};

// Afterwards first holds the ascending union without duplicates. When first is
// empty and second is not, the two views exchange their storage; callers copy
// both views back into their own fields.
void MergeSortedLists(SortedListRef& first, SortedListRef& second);
