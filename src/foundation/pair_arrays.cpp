#include "foundation/pair_arrays.h"

#include <algorithm>

#include "foundation/string_arrays.h"

// ---------------------------------------------------------------- TLongPairArray

TUStrArray* TLongPairArray::GetFieldNames() const {
  auto* names = new TUStrArray();
  names->Add(u"LongInt 1");
  names->Add(u"LongInt 2");
  return names;
}

TLongPairArray* TLongPairArray::Clone() const {
  auto* copy = new TLongPairArray();
  CopyValuesInto(*copy);
  return copy;
}

void TLongPairArray::PutPair(int32_t first, int32_t second, int32_t i) {
  if (FirstPos(i) < 1) return;
  PutFirst(first, i);
  PutSecond(second, i);
}

void TLongPairArray::InsertPair(int32_t first, int32_t second, int32_t i) {
  int32_t pos = FirstPos(i);
  if (pos < 1) return;
  InsertItem(second, pos);
  InsertItem(first, pos);
}

void TLongPairArray::DeletePairs(int32_t i, int32_t n) {
  int32_t pos = FirstPos(i);
  if (pos < 1 || n <= 0) return;
  int32_t values = n > 0x3FFFFFFF ? 0x7FFFFFFF : 2 * n;
  DeleteItems(pos, values);
}

void TLongPairArray::OffsetPairsFrom(int32_t i, int32_t delta) {
  int32_t pos = FirstPos(std::max(i, 1));
  if (pos >= 1) OffsetFrom(delta, pos);
}

// The ranges are sorted and disjoint, so both their starts and their ends
// ascend and the overlapping ones are found by two binary searches.
void TLongPairArray::AddRange(int32_t start, int32_t end) {
  int32_t pairs = GetPairCount();
  // p: the first pair ending at or after start.
  int32_t lo = 1, hi = pairs + 1;
  while (lo < hi) {
    int32_t mid = lo + (hi - lo) / 2;
    if (GetSecond(mid) >= start) {
      hi = mid;
    } else {
      lo = mid + 1;
    }
  }
  int32_t p = lo;
  // q: the last pair starting at or before end.
  lo = 1;
  hi = pairs + 1;
  while (lo < hi) {
    int32_t mid = lo + (hi - lo) / 2;
    if (GetFirst(mid) > end) {
      hi = mid;
    } else {
      lo = mid + 1;
    }
  }
  int32_t q = lo - 1;
  if (p > q) {
    InsertPair(start, end, q + 1);  // before the first range starting after end
    return;
  }
  PutPair(std::min(start, GetFirst(p)), std::max(end, GetSecond(q)), p);
  if (q > p) DeletePairs(p + 1, q - p);
}

bool TLongPairArray::PairContains(int32_t i, int32_t value, bool includeFirst, bool includeSecond) const {
  if (i < 1 || i > GetPairCount()) return false;
  int32_t first = GetFirst(i);
  int32_t second = GetSecond(i);
  if (value == first) return includeFirst || (value == second && includeSecond);
  if (value == second) return includeSecond;
  return first < value && value < second;
}

bool TLongPairArray::LocateValue(int32_t value, bool includeStart, bool includeEnd, int32_t& pair) const {
  int32_t p = 0;
  bool found = FindSorted(value, p);
  if (p % 2 == 1) {
    pair = (p + 1) / 2;
    return found && includeStart;
  }
  pair = p / 2;
  return !found || includeEnd;
}

// ---------------------------------------------------------------- TMultiLongIntArray

TMultiLongIntArray::TMultiLongIntArray(int16_t n) : TMultiLongIntArray(n, kDefaultGrowBy) {}

// Fewer than one value per item would make every item count divide by zero.
TMultiLongIntArray::TMultiLongIntArray(int16_t n, uint32_t growBy)
    : TLongIntArray((growBy == 0 ? kDefaultGrowBy : growBy) * static_cast<uint32_t>(n < 1 ? 1 : n)),
      fValuesPerItem(n < 1 ? 1 : n) {}

TUStrArray* TMultiLongIntArray::GetFieldNames() const {
  auto* names = new TUStrArray();
  for (int32_t k = 1; k <= fValuesPerItem; ++k) names->Add(qvn_array::Decimal(k));
  return names;
}

TMultiLongIntArray* TMultiLongIntArray::Clone() const {
  auto* copy = new TMultiLongIntArray(fValuesPerItem);
  CopyValuesInto(*copy);
  return copy;
}

void TMultiLongIntArray::CopyItems(const TMultiLongIntArray& source, int32_t sourceItem, int32_t count,
                                   int32_t destItem) {
  if (count <= 0 || source.fValuesPerItem != fValuesPerItem) return;
  int64_t n = fValuesPerItem;
  int64_t s = sourceItem * n, c = count * n, d = destItem * n;
  if (s < 0 || d < 0 || s + c > INT32_MAX || d + c > INT32_MAX) return;
  TLongIntArray::CopyFrom(source, static_cast<int32_t>(s), static_cast<int32_t>(c), static_cast<int32_t>(d));
}

void TMultiLongIntArray::DeleteItems(int32_t i, int32_t count) {
  if (i < 1 || count <= 0) return;
  int64_t n = fValuesPerItem;
  int64_t pos = (i - 1) * n + 1;
  if (pos > INT32_MAX) return;
  int64_t values = std::min<int64_t>(count * n, INT32_MAX);
  TLongIntArray::DeleteItems(static_cast<int32_t>(pos), static_cast<int32_t>(values));
}
