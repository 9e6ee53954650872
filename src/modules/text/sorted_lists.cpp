#include "modules/text/sorted_lists.h"

#include <algorithm>
#include <limits>
#include <utility>

#include "foundation/typed_arrays.h"

namespace {

// The second list is copied in front of the first one's values, which move up
// by its count; the output then never overtakes the unread values of the first.
template <class Array, class Value>
int32_t MergeInPlace(Array& a, int32_t countA, const Array& b, int32_t countB) {
  for (int32_t i = countA; i >= 1; --i) a.Put(a.Get(i), countB + i);
  int32_t ia = countB + 1;
  const int32_t endA = countB + countA;
  int32_t ib = 1;
  int32_t out = 0;
  Value last = std::numeric_limits<Value>::min();
  bool wrote = false;
  auto take = [&](Value v) {
    if (!wrote || v > last) {
      a.Put(v, ++out);
      last = v;
      wrote = true;
    }
  };
  while (ia <= endA || ib <= countB) {
    while (ib <= countB && (ia > endA || b.Get(ib) <= a.Get(ia))) take(b.Get(ib++));
    while (ia <= endA && (ib > countB || a.Get(ia) <= b.Get(ib))) take(a.Get(ia++));
  }
  a.Truncate(static_cast<uint32_t>(out));
  return out;
}

template <class Array>
int32_t DropDuplicates(Array& a) {
  int32_t out = 0;
  for (int32_t i = 1; i <= a.Count(); ++i)
    if (out == 0 || a.Get(i) > a.Get(out)) a.Put(a.Get(i), ++out);
  a.Truncate(static_cast<uint32_t>(out));
  return out;
}

}  // namespace

void MergeSortedLists(SortedListRef& first, SortedListRef& second) {
  if (first.count <= 0 || second.count <= 0) {
    if (first.count <= 0 && second.count > 0) {
      std::swap(first, second);
      second.count = 0;
    }
    return;
  }
  // A list merged with itself only loses its duplicates.
  if (first.uses64 ? first.wides == second.wides : first.longs == second.longs) {
    if (first.uses64 && first.wides != nullptr)
      first.count = DropDuplicates(*first.wides);
    else if (!first.uses64 && first.longs != nullptr)
      first.count = DropDuplicates(*first.longs);
    second.count = first.count;
    return;
  }
  if (first.uses64) {
    if (first.wides == nullptr || second.wides == nullptr) return;
    const int32_t a = std::min(first.count, first.wides->Count());
    const int32_t b = std::min(second.count, second.wides->Count());
    first.count = MergeInPlace<TInt64Array, int64_t>(*first.wides, a, *second.wides, b);
  } else {
    if (first.longs == nullptr || second.longs == nullptr) return;
    const int32_t a = std::min(first.count, first.longs->Count());
    const int32_t b = std::min(second.count, second.longs->Count());
    first.count = MergeInPlace<TLongIntArray, int32_t>(*first.longs, a, *second.longs, b);
  }
}
