#pragma once
// The program's one list container: a growable array with 1-based positions.
// Reading outside 1..count gives the empty item (nil, 0, false, "", all-zero
// record), storing beyond the end extends the array, removing out of range does
// nothing. An array never owns the objects its items point to: holders free
// them with FreeAll / DeleteAndFreeRange (or knClearData with true) first.
//
// The reported capacity grows by a fixed step (fGrowBy); the block behind it
// grows geometrically, so appending stays cheap even with a small step.

#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>
#include <type_traits>
#include <utility>
#include <variant>
#include <vector>

#include "foundation/obj.h"
#include "foundation/rect_record.h"

// A procedure with one object argument, bound to an object. Two handlers are the
// same item when their code is the same, whatever object they are bound to.
using TObjectHandlerProc = void (*)(TObj* self, TObj* arg);
struct TObjectHandler {
  TObjectHandlerProc fCode = nullptr;
  TObj* fData = nullptr;
  void operator()(TObj* arg) const {
    if (fCode != nullptr) fCode(fData, arg);
  }
};

// What an item type brings to the array: its built-in equality, and whether it
// is one of the two string kinds (which keep their items beyond n in AssignFirst).
template <class T>
struct TArrayItemTraits {
  static constexpr bool kIsString = false;
  static bool Same(const T& a, const T& b) { return a == b; }
};
template <>
struct TArrayItemTraits<std::string> {
  static constexpr bool kIsString = true;
  static bool Same(const std::string& a, const std::string& b) { return a == b; }
};
template <>
struct TArrayItemTraits<std::u16string> {
  static constexpr bool kIsString = true;
  static bool Same(const std::u16string& a, const std::u16string& b) { return a == b; }
};
template <>
struct TArrayItemTraits<BWRect> {
  static constexpr bool kIsString = false;
  static bool Same(const BWRect& a, const BWRect& b) { return SameBWRect(a, b); }
};
template <>
struct TArrayItemTraits<Point> {
  static constexpr bool kIsString = false;
  static bool Same(const Point& a, const Point& b) { return EqualPoint(a, b); }
};
template <>
struct TArrayItemTraits<Rect> {
  static constexpr bool kIsString = false;
  static bool Same(const Rect& a, const Rect& b) { return EqualRect(a, b); }
};
template <>
struct TArrayItemTraits<TObjectHandler> {
  static constexpr bool kIsString = false;
  static bool Same(const TObjectHandler& a, const TObjectHandler& b) {
    return a.fCode == b.fCode;
  }
};

namespace qvn_array {
// Decimal digits for debug descriptions.
inline std::u16string Decimal(int64_t value) {
  std::string s = std::to_string(value);
  return std::u16string(s.begin(), s.end());
}
// Compare results are read by their sign only, so a compare that answers a
// difference (a - b) still orders correctly.
inline int32_t Sign(int32_t r) { return r < 0 ? -1 : (r > 0 ? 1 : 0); }
}  // namespace qvn_array

// Walks a copy of the items present when the walk began; changing the array
// meanwhile does not disturb it. The caller frees it.
template <class T>
class TProtoEnumerator : public TObj {
 public:
  explicit TProtoEnumerator(std::vector<T> items)
      : fItems(std::move(items)), fCount(static_cast<int32_t>(fItems.size())) {}
  bool MoveNext() {
    if (fCurrent < fCount) ++fCurrent;
    return fCurrent < fCount;
  }
  T GetCurrent() const {
    return fCurrent >= 0 && fCurrent < fCount ? fItems[static_cast<size_t>(fCurrent)] : T{};
  }

 protected:
  std::vector<T> fItems;
  int32_t fCount;
  int32_t fCurrent = -1;
};

// Tag for the constructor that takes the items themselves.
struct TFromItems {};
inline constexpr TFromItems kFromItems{};

template <class T>
class TProtoArray : public TObj {
 public:
  using TItem = T;
  using TTraits = TArrayItemTraits<T>;
  // (stored item, other item, flags) -> equal.
  using TEqualFunc = bool (*)(const T& stored, const T& other, int32_t flags);
  // (new or searched item, stored item, flags) -> -1, 0 or 1.
  using TCompareFunc = int32_t (*)(const T& item, const T& stored, int32_t flags);

  static constexpr uint32_t kDefaultGrowBy = 8;

  explicit TProtoArray(uint32_t growBy = kDefaultGrowBy, TEqualFunc equalFunc = nullptr)
      : fEqualFunc(equalFunc), fGrowBy(growBy == 0 ? kDefaultGrowBy : growBy) {}
  // Holds exactly the given items (count = capacity), step 8, no equality function.
  TProtoArray(TFromItems, std::vector<T> items) : fGrowBy(kDefaultGrowBy) {
    Reallocate(static_cast<uint32_t>(items.size()));
    for (uint32_t i = 0; i < fCapacity; ++i) fItems[i] = std::move(items[i]);
    fCount = fCapacity;
  }
  static TProtoArray* CreateFrom(std::vector<T> items) {
    return new TProtoArray(kFromItems, std::move(items));
  }

  // ---- capacity and count ----
  int32_t Count() const { return static_cast<int32_t>(fCount); }
  int32_t GetCount() const { return static_cast<int32_t>(fCount); }
  bool IsEmpty() const { return fCount == 0; }
  int32_t GetCapacity() const { return static_cast<int32_t>(fCapacity); }
  // Storage becomes exactly n long; the count is cut to n when larger.
  void SetCapacity(int32_t n) {
    if (n < 0) return;
    Reallocate(static_cast<uint32_t>(n));
  }
  virtual uint32_t GetGrowBy() const { return fGrowBy; }
  // A step of 0 would stall growth and divide by zero when a deletion refits
  // the storage; it is taken as the default step.
  void SetGrowBy(uint32_t n) { fGrowBy = n == 0 ? kDefaultGrowBy : n; }
  // Count 0; storage exactly one step long, every slot empty.
  virtual void Clear() {
    fCount = 0;
    Reallocate(fGrowBy);
    EmptySlots(0, fCapacity);
  }
  // Count 0; storage and slots kept for reuse.
  virtual void ResetCount() { fCount = 0; }
  // Count := min(count, n); storage cut to exactly count slots when more than
  // one step would be spare.
  void Truncate(uint32_t n) {
    if (n < fCount) fCount = n;
    if (static_cast<uint64_t>(fCapacity) > static_cast<uint64_t>(fCount) + fGrowBy) Reallocate(fCount);
  }

  // ---- reading (inline, allocation-free for plain items) ----
  T GetItem(int32_t pos) const { return InRange(pos) ? fItems[pos - 1] : T{}; }
  // The stored item itself, or a shared empty item outside 1..count. Valid until
  // the array is next changed.
  const T& ItemRef(int32_t pos) const { return InRange(pos) ? fItems[pos - 1] : kEmptyItem; }
  T LastItem() const { return fCount > 0 ? fItems[fCount - 1] : T{}; }
  // Items start..start+n-1, n clipped to what exists (n = INT32_MAX: all from start).
  std::vector<T> CopyItemsOut(int32_t start, int32_t n) const {
    std::vector<T> out;
    if (start < 1 || n <= 0) return out;
    int64_t avail = static_cast<int64_t>(fCount) - start + 1;
    int64_t take = std::min<int64_t>(n, avail);
    if (take <= 0) return out;
    out.assign(fItems.get() + (start - 1), fItems.get() + (start - 1 + take));
    return out;
  }
  void CopyItemsOut(int32_t start, int32_t n, std::vector<T>& out) const { out = CopyItemsOut(start, n); }

  // Raw walk over positions 1..count. Do not change the array during such a
  // walk; GetEnumerator walks a copy instead.
  const T* begin() const { return fItems.get(); }
  const T* end() const { return fItems.get() + fCount; }

  // ---- writing ----
  void AddItem(const T& item) {
    if (static_cast<uint64_t>(fCount) + 1 > fCapacity) {
      T copy = item;  // item may live in our own storage
      Reallocate(fCapacity + fGrowBy);
      fItems[fCount++] = std::move(copy);
      return;
    }
    fItems[fCount++] = item;
  }
  void PutItem(const T& item, int32_t pos) {
    if (pos < 1) return;
    T copy = item;
    GrowToHold(static_cast<uint32_t>(pos));
    ExtendCountTo(static_cast<uint32_t>(pos));
    fItems[pos - 1] = std::move(copy);
  }
  void SetItem(int32_t pos, const T& item) { PutItem(item, pos); }
  // Writes the items at pos, pos+1, ...; the count becomes max(count, pos+n-1).
  void PutItems(const std::vector<T>& items, int32_t pos) {
    if (pos < 1 || items.empty()) return;
    std::vector<T> copy = items;
    uint64_t last = static_cast<uint64_t>(pos) + copy.size() - 1;
    GrowToHold(static_cast<uint32_t>(last));
    ExtendCountTo(static_cast<uint32_t>(last));
    for (size_t i = 0; i < copy.size(); ++i) fItems[pos - 1 + i] = std::move(copy[i]);
  }
  // Moves the items at pos..count up by one (as a block) and stores the item;
  // beyond the count the positions in between hold empty items.
  void InsertItem(const T& item, int32_t pos) { InsertAt(item, pos); }
  // The same result; kept for items that own memory (strings).
  void InsertItemByCopy(const T& item, int32_t pos) { InsertAt(item, pos); }
  void AppendArray(const TProtoArray* other) {
    if (other == nullptr || other->fCount == 0) return;
    CopyFrom(*other, 0, static_cast<int32_t>(other->fCount), static_cast<int32_t>(fCount));
  }
  // Copies the other array's slots s..s+n-1 (0-based) into slots d..d+n-1,
  // raising the count to d+n. Nothing when the other's storage is too short.
  void CopyFrom(const TProtoArray& other, int32_t srcOffset, int32_t n, int32_t dstOffset) {
    if (n <= 0 || srcOffset < 0 || dstOffset < 0) return;
    if (static_cast<uint64_t>(other.fCapacity) < static_cast<uint64_t>(srcOffset) + n) return;
    // Not std::vector: its bool form has no contiguous storage.
    std::unique_ptr<T[]> copy;
    const T* src = other.fItems.get() + srcOffset;
    if (&other == this) {  // overlapping ranges of the same storage
      copy = std::make_unique<T[]>(n);
      std::copy(src, src + n, copy.get());
      src = copy.get();
    }
    uint64_t newCount = std::max<uint64_t>(fCount, static_cast<uint64_t>(dstOffset) + n);
    if (newCount > fCapacity) Reallocate(static_cast<uint32_t>(newCount));
    ExtendCountTo(static_cast<uint32_t>(newCount));
    std::copy(src, src + n, fItems.get() + dstOffset);
  }
  void CopyFrom(const TProtoArray* other, int32_t srcOffset, int32_t n, int32_t dstOffset) {
    if (other != nullptr) CopyFrom(*other, srcOffset, n, dstOffset);
  }
  // The first n items of the other over this array's first n; a number array is
  // then cut to n, a string array keeps its items beyond n.
  void AssignFirst(const TProtoArray& other, int32_t n) {
    if (n < 0) return;
    CopyFrom(other, 0, n, 0);
    if constexpr (!TTraits::kIsString) {
      if (fCount > static_cast<uint32_t>(n)) fCount = static_cast<uint32_t>(n);
    }
  }
  void AssignFirst(const TProtoArray* other, int32_t n) {
    if (other != nullptr) AssignFirst(*other, n);
  }

  // ---- removing ----
  void DeleteItem(int32_t pos) { DeleteItems(pos, 1); }
  void DeleteItems(int32_t pos, int32_t n) {
    if (pos < 1 || static_cast<uint32_t>(pos) > fCount || n <= 0) return;
    uint32_t first = static_cast<uint32_t>(pos - 1);
    uint32_t k = std::min<uint32_t>(static_cast<uint32_t>(n), fCount - first);
    std::move(fItems.get() + first + k, fItems.get() + fCount, fItems.get() + first);
    EmptySlots(fCount - k, fCount);
    fCount -= k;
    Reallocate((fCount / fGrowBy + 1) * fGrowBy);
  }
  std::vector<T> ExtractItems(int32_t pos, int32_t n) {
    std::vector<T> out = CopyItemsOut(pos, n);
    DeleteItems(pos, n);
    return out;
  }
  void ExtractItems(int32_t pos, int32_t n, std::vector<T>& out) { out = ExtractItems(pos, n); }
  T TakeItem(int32_t pos) {
    T item = GetItem(pos);
    DeleteItem(pos);
    return item;
  }
  // Deletes every equal item (flags 0), testing from the last to the first;
  // the survivors close up in one pass.
  void RemoveItem(const T& item) {
    T copy = item;
    std::vector<bool> gone(fCount, false);
    bool any = false;
    for (uint32_t i = fCount; i >= 1; --i) {
      if (ItemsEqual(fItems[i - 1], copy, 0)) gone[i - 1] = any = true;
    }
    if (!any) return;
    uint32_t kept = 0;
    for (uint32_t i = 0; i < fCount; ++i) {
      if (!gone[i]) {
        if (kept != i) fItems[kept] = std::move(fItems[i]);
        ++kept;
      }
    }
    EmptySlots(kept, fCount);
    fCount = kept;
    Reallocate((fCount / fGrowBy + 1) * fGrowBy);
  }
  // Each run of equal neighbours shrinks to its last member.
  void RemoveAdjacentDuplicates() {
    for (uint32_t q = 1; q < fCount; ++q) {
      uint32_t j = 0;
      while (q + j < fCount && ItemsEqual(fItems[q + j], fItems[q - 1], 0)) ++j;
      if (j > 0) DeleteItems(static_cast<int32_t>(q), static_cast<int32_t>(j));
    }
  }

  // ---- searching and comparing ----
  bool ItemsEqual(const T& stored, const T& other, int32_t flags) const {
    return fEqualFunc != nullptr ? fEqualFunc(stored, other, flags) : TTraits::Same(stored, other);
  }
  bool ContainsItem(const T& item) const {
    int32_t pos;
    return FindItem(item, 0, pos);
  }
  bool FindItem(const T& item, int32_t start, int32_t& pos) const {
    return FindItemFrom(item, start, pos, 0);
  }
  // Compares every position except start itself, the earlier ones first; start
  // 0 searches everything. pos is 0 when nothing is found.
  bool FindItemFrom(const T& item, int32_t start, int32_t& pos, int32_t flags) const {
    pos = 0;
    if (start >= 1) {
      uint32_t upto = std::min<uint32_t>(static_cast<uint32_t>(start) - 1, fCount);
      for (uint32_t i = 0; i < upto; ++i) {
        if (ItemsEqual(fItems[i], item, flags)) {
          pos = static_cast<int32_t>(i + 1);
          return true;
        }
      }
    }
    uint32_t from = start >= 1 ? static_cast<uint32_t>(start) : 0;
    for (uint32_t i = from; i < fCount; ++i) {
      if (ItemsEqual(fItems[i], item, flags)) {
        pos = static_cast<int32_t>(i + 1);
        return true;
      }
    }
    return false;
  }
  // For an array kept in the compare's order: true with the position of the
  // first equal item, or false with the position where inserting keeps the
  // order (1..count+1).
  template <class Compare>
  bool BinarySearch(Compare&& compare, const T& item, int32_t& pos, int32_t flags) const {
    pos = 1;
    if (fCount == 0) return false;
    uint32_t lo = 0, hi = fCount, mid = fCount / 2;
    int32_t r = -1;
    while (lo < hi) {
      r = qvn_array::Sign(static_cast<int32_t>(compare(item, fItems[mid], flags)));
      if (r == 1) {
        lo = mid + 1;
      } else if (r == -1) {
        hi = mid;
      } else {
        break;
      }
      mid = lo + (hi - lo) / 2;
    }
    if (r == 0) {
      while (mid > lo && qvn_array::Sign(static_cast<int32_t>(compare(item, fItems[mid - 1], flags))) == 0) --mid;
    }
    pos = static_cast<int32_t>(mid + 1);
    return r == 0;
  }
  bool SameItems(const TProtoArray* other) const {
    if (other == this) return true;
    if (other == nullptr || other->fCount != fCount) return false;
    for (uint32_t i = 0; i < fCount; ++i) {
      if (!ItemsEqual(fItems[i], other->fItems[i], 0)) return false;
    }
    return true;
  }
  // Binary insertion sort into ascending order of the compare. Equal items do
  // not keep their order. The storage is then exactly count long.
  template <class Compare>
  void Sort(Compare&& compare, int32_t flags, bool byBlockMove = true) {
    (void)byBlockMove;  // block move and item copy give the same result here
    std::vector<T> sorted;
    sorted.reserve(fCount);
    for (uint32_t i = 0; i < fCount; ++i) {
      const T& item = fItems[i];
      int64_t m = static_cast<int64_t>(sorted.size());
      int64_t lo = 1, hi = m, mid = 0;
      bool after = true, done = false;
      while (true) {
        int64_t previous = mid;
        mid = (lo + hi) / 2;
        if (mid == previous) {
          if (after) ++mid;
          done = true;
        }
        if (mid > m) break;
        int32_t r = qvn_array::Sign(static_cast<int32_t>(compare(item, sorted[static_cast<size_t>(mid - 1)], flags)));
        after = r == 1;
        if (done) {
          if (r == 1) ++mid;
          break;
        }
        if (r == 1) {
          lo = mid;
        } else {
          hi = mid;
        }
        if (r == 0) break;
      }
      sorted.insert(sorted.begin() + (mid - 1), item);
    }
    std::unique_ptr<T[]> items(fCount > 0 ? new T[fCount]() : nullptr);
    for (uint32_t i = 0; i < fCount; ++i) items[i] = std::move(sorted[i]);
    fItems = std::move(items);
    fCapacity = fCount;
    fAllocated = fCount;
  }

  // ---- enumeration and debug text ----
  TProtoEnumerator<T>* GetEnumerator() const {
    return new TProtoEnumerator<T>(std::vector<T>(fItems.get(), fItems.get() + fCount));
  }
  std::u16string ToUString(const std::u16string& prefix) const override {
    return TObj::ToUString(prefix) + u", fCount: " + qvn_array::Decimal(fCount) + u", Capacity: " +
           qvn_array::Decimal(fCapacity) + u"\r";
  }

 protected:
  bool InRange(int32_t pos) const { return pos >= 1 && static_cast<uint32_t>(pos) <= fCount; }
  // Storage length becomes exactly n (new slots empty, cut slots released).
  // The length is the capacity the array reports; the block behind it may be
  // larger, so that growth by a small fixed step does not copy every item on
  // each step. Slots beyond the length are always empty.
  void Reallocate(uint32_t n) {
    if (n == fCapacity) return;
    if (n <= fAllocated && (n >= fAllocated / 4 || fAllocated <= 64)) {
      if (n < fCapacity) EmptySlots(n, fCapacity);
    } else {
      uint64_t block = n;
      if (n > fCapacity) block = std::max<uint64_t>(n, static_cast<uint64_t>(fAllocated) + fAllocated / 2);
      block = std::min<uint64_t>(block, UINT32_MAX);
      std::unique_ptr<T[]> items(block > 0 ? new T[block]() : nullptr);
      uint32_t keep = std::min(n, fCapacity);
      for (uint32_t i = 0; i < keep; ++i) items[i] = std::move(fItems[i]);
      fItems = std::move(items);
      fAllocated = static_cast<uint32_t>(block);
    }
    fCapacity = n;
    if (fCount > n) fCount = n;
  }
  // Grows by whole steps until the storage holds n items.
  void GrowToHold(uint32_t n) {
    if (fCapacity >= n) return;
    uint64_t steps = (static_cast<uint64_t>(n) - fCapacity + fGrowBy - 1) / fGrowBy;
    Reallocate(static_cast<uint32_t>(fCapacity + steps * fGrowBy));
  }
  // Positions brought into the count without being written hold empty items,
  // even where a spare slot still holds an old value.
  void ExtendCountTo(uint32_t n) {
    if (n <= fCount) return;
    EmptySlots(fCount, n);
    fCount = n;
  }
  void EmptySlots(uint32_t from, uint32_t to) {
    for (uint32_t i = from; i < to; ++i) fItems[i] = T{};
  }
  void InsertAt(const T& item, int32_t pos) {
    if (pos < 1) return;
    T copy = item;
    uint32_t p = static_cast<uint32_t>(pos);
    GrowToHold(p);
    if (fCount == fCapacity) Reallocate(fCapacity + fGrowBy);
    if (p <= fCount) {
      std::move_backward(fItems.get() + (p - 1), fItems.get() + fCount, fItems.get() + fCount + 1);
      ++fCount;
    } else {
      ExtendCountTo(p);
    }
    fItems[p - 1] = std::move(copy);
  }

  inline static const T kEmptyItem{};

  std::unique_ptr<T[]> fItems;
  uint32_t fCapacity = 0;   // the storage length
  uint32_t fAllocated = 0;  // the block behind it, never shorter
  TEqualFunc fEqualFunc = nullptr;
  uint32_t fCount = 0;
  uint32_t fGrowBy = kDefaultGrowBy;
};

// An array of object references. It never frees them on its own: the holder
// calls FreeAll or DeleteAndFreeRange (or sends knClearData with true).
template <class C>
class TProtoObjectArray : public TProtoArray<C*> {
  using Base = TProtoArray<C*>;

 public:
  using Base::Base;

  void Add(C* obj) { this->AddItem(obj); }
  void Insert(C* obj, int32_t pos) { this->InsertItem(obj, pos); }
  // Removes every occurrence; none is freed.
  void Remove(C* obj) { this->RemoveItem(obj); }
  void Delete(int32_t pos) { this->DeleteItem(pos); }
  void DeleteRange(int32_t pos, int32_t n) { this->DeleteItems(pos, n); }
  C* Get(int32_t pos) const { return this->GetItem(pos); }
  void Put(C* obj, int32_t pos) { this->PutItem(obj, pos); }
  C* Last() const { return this->LastItem(); }
  bool Contains(C* obj) const { return this->ContainsItem(obj); }
  bool Find(C* obj, int32_t start, int32_t& pos) const { return this->FindItem(obj, start, pos); }
  template <class Compare>
  void Sort(Compare&& compare, int32_t flags) {
    Base::Sort(std::forward<Compare>(compare), flags, true);
  }

  // Takes the n objects from pos out of the array, then frees each, in
  // position order.
  void DeleteAndFreeRange(int32_t pos, int32_t n) {
    if (n <= 0) return;
    std::vector<C*> gone = this->ExtractItems(pos, n);
    for (C* obj : gone) {
      if (obj != nullptr) TObj::Free(obj);
    }
  }
  // Frees the objects from the last to the first. The count already excludes
  // an object while its destructor runs, so a destructor that removes itself
  // from the array finds nothing to remove.
  void FreeAll() {
    while (this->fCount > 0) {
      --this->fCount;
      C* obj = this->fItems[this->fCount];
      this->fItems[this->fCount] = nullptr;
      if (obj != nullptr) TObj::Free(obj);
    }
  }
  // knClearData with the single argument true frees the objects; any other
  // argument list only empties the array.
  TActionResult HandleActionResponse(EActionType kind, const TActionArgs& args) override {
    if (kind == knClearData) {
      bool freeThem = args.size() == 1 && std::holds_alternative<bool>(args[0]) && std::get<bool>(args[0]);
      if (freeThem) {
        FreeAll();
      } else {
        this->Clear();
      }
      return 0;
    }
    return Base::HandleActionResponse(kind, args);
  }
  std::u16string ToUString(const std::u16string& prefix) const override {
    std::u16string s = Base::ToUString(prefix);
    std::u16string p = prefix + u"\t";
    for (uint32_t i = 1; i <= this->fCount; ++i) {
      s += p + u"---" + qvn_array::Decimal(i) + u"---\r";
      s += ObjectToUString(this->fItems[i - 1], p + u"\t") + u"\r";
    }
    return s;
  }
};

// A list of target objects, built from the objects themselves.
class TObjArray : public TProtoObjectArray<TObj> {
 public:
  TObjArray() = default;
  explicit TObjArray(std::vector<TObj*> objects) : TProtoObjectArray<TObj>(kFromItems, std::move(objects)) {}
};

// Handlers called with one object argument; equal when their code is equal.
class TObjectHandlerArray : public TProtoArray<TObjectHandler> {
 public:
  using TProtoArray<TObjectHandler>::TProtoArray;
};
