#pragma once
// Records of a few 32-bit numbers kept flat in a TLongIntArray: pairs (two
// values per item) and multi-value items (n values per item). Item i of a pair
// array is values 2i-1 and 2i; item i of a multi-value array values
// (i-1)*n+1 .. i*n. The value-level operations stay available.

#include <cstdint>

#include "foundation/typed_arrays.h"

class TLongPairArray : public TLongIntArray {
 public:
  TLongPairArray() = default;
  // An empty array growing by 2 x pairs values (0: the default step).
  explicit TLongPairArray(uint32_t pairs) : TLongIntArray(pairs * 2) {}
  static TLongPairArray* CreateWithGrowBy(uint32_t pairs) { return new TLongPairArray(pairs); }

  // The step in pairs.
  uint32_t GetGrowBy() const override { return fGrowBy / 2; }
  TUStrArray* GetFieldNames() const override;
  TLongPairArray* Clone() const override;

  int32_t GetPairCount() const { return Count() / 2; }
  void TruncatePairs(int32_t n) { Truncate(n <= 0 ? 0u : static_cast<uint32_t>(n) * 2); }
  int32_t GetFirst(int32_t i) const { return GetItem(FirstPos(i)); }
  int32_t GetSecond(int32_t i) const { return GetItem(FirstPos(i) + 1); }
  void GetPair(int32_t i, int32_t& first, int32_t& second) const {
    first = GetFirst(i);
    second = GetSecond(i);
  }
  void PutFirst(int32_t value, int32_t i) {
    if (FirstPos(i) >= 1) PutItem(value, FirstPos(i));
  }
  void PutSecond(int32_t value, int32_t i) {
    if (FirstPos(i) >= 1) PutItem(value, FirstPos(i) + 1);
  }
  void PutPair(int32_t first, int32_t second, int32_t i);
  void AddPair(int32_t first, int32_t second) {
    AddItem(first);
    AddItem(second);
  }
  // Inserts the pair before pair i.
  void InsertPair(int32_t first, int32_t second, int32_t i);
  void DeletePair(int32_t i) { DeletePairs(i, 1); }
  void DeletePairs(int32_t i, int32_t n);
  // Adds delta to both values of every pair from pair i on.
  void OffsetPairsFrom(int32_t i, int32_t delta);

  // For sorted disjoint ranges (first = start, second = end): adds the range,
  // merging it with every range it overlaps or touches.
  void AddRange(int32_t start, int32_t end);
  // True when value lies between pair i's values; it may equal the first only
  // with includeFirst and the second only with includeSecond.
  bool PairContains(int32_t i, int32_t value, bool includeFirst, bool includeSecond) const;
  // For sorted disjoint ranges: pair is the range holding the value or the one
  // after it; true when the value is inside (its edges as the flags allow).
  bool LocateValue(int32_t value, bool includeStart, bool includeEnd, int32_t& pair) const;

 protected:
  // Position of pair i's first value; -1 for a pair that cannot exist.
  static int32_t FirstPos(int32_t i) { return i >= 1 && i <= 0x3FFFFFFF ? 2 * i - 1 : -1; }
};

// Sorted disjoint (start, end) ranges.
class TRangeArray : public TLongPairArray {
 public:
  using TLongPairArray::TLongPairArray;
};

class TMultiLongIntArray : public TLongIntArray {
 public:
  // n values per item (taken as 1 when below 1); step 8 items.
  explicit TMultiLongIntArray(int16_t n);
  // Step growBy items (0: 8 items).
  TMultiLongIntArray(int16_t n, uint32_t growBy);
  static TMultiLongIntArray* CreateWithGrowBy(int16_t n, uint32_t growBy) {
    return new TMultiLongIntArray(n, growBy);
  }

  int16_t GetValuesPerItem() const { return fValuesPerItem; }
  // The step in items.
  uint32_t GetGrowBy() const override { return fGrowBy / static_cast<uint32_t>(fValuesPerItem); }
  // The texts "1" to n.
  TUStrArray* GetFieldNames() const override;
  TMultiLongIntArray* Clone() const override;

  int32_t GetItemCount() const { return Count() / fValuesPerItem; }
  // count items of a source with the same n, item indexes 0-based.
  void CopyItems(const TMultiLongIntArray& source, int32_t sourceItem, int32_t count, int32_t destItem);
  // Removes item i (1-based), or count items from item i.
  void DeleteItem(int32_t i) { DeleteItems(i, 1); }
  void DeleteItems(int32_t i, int32_t count);

 protected:
  int16_t fValuesPerItem;
};
