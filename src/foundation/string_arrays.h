#pragma once
// Lists of text: TStrArray (byte strings holding MacRoman text), TUStrArray
// (UTF-16), and TSortedStringArray (insertion order plus a sorted index for
// exact lookup). Positions are 1-based; reading outside 1..count gives "".

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "foundation/proto_array.h"
#include "foundation/typed_arrays.h"

// Equality and order flags of the string arrays.
inline constexpr int32_t kStrIgnoreCase = 1;
inline constexpr int32_t kStrIgnoreDiacritics = 2;
inline constexpr int32_t kStrSortStable = 4;  // passed by Sort(true); the compare ignores it
inline constexpr int32_t kStrMatchPrefix = 8;  // byte strings: the shorter may be the start of the longer

class TStrArray : public TProtoArray<std::string> {
  using Base = TProtoArray<std::string>;

 public:
  // Item equality: flag 1 ignores case, 2 diacritics; with 8 two non-empty
  // strings match when the shorter begins the longer.
  static bool EqualItems(const std::string& stored, const std::string& other, int32_t flags);
  // The order of FindSorted and Sort (flags 1 and 2 as above).
  static int32_t CompareItems(const std::string& item, const std::string& stored, int32_t flags);

  TStrArray() : Base(kDefaultGrowBy, &EqualItems) {}
  explicit TStrArray(uint32_t growBy) : Base(growBy, &EqualItems) {}
  // Virtual parameterless constructor: subclasses answer their own kind.
  virtual TStrArray* Create() const { return new TStrArray(); }
  // Same step, same storage capacity, same strings.
  TStrArray* Clone() const;

  void Add(const std::string& text) { AddItem(text); }
  void Insert(const std::string& text, int32_t index) { InsertItemByCopy(text, index); }
  void Delete(int32_t index) { DeleteItems(index, 1); }
  void DeleteRange(int32_t index, int32_t count) { DeleteItems(index, count); }
  std::string Get(int32_t index) const { return GetItem(index); }
  void Get(int32_t index, std::string& text) const { text = ItemRef(index); }
  std::string Last() const { return LastItem(); }
  void Put(const std::string& text, int32_t index) { PutItem(text, index); }

  // Inserts the text at its sorted place unless an equal string (ignoring case
  // and diacritics) is present.
  void AddSorted(const std::string& text);
  // exact: byte equality, else ignoring case. The string at start itself is
  // not compared; start 0 searches everything.
  bool Find(const std::string& text, bool exact, int32_t start, int32_t& index) const;
  bool FindPrefix(const std::string& text, bool exact, int32_t start, int32_t& index) const;
  bool FindWithFlags(const std::string& text, int32_t start, int32_t& index, int32_t flags) const {
    return FindItemFrom(text, start, index, flags);
  }
  // The position from the start, 0 when absent.
  int32_t IndexOf(const std::string& text, bool exact) const;
  bool Contains(const std::string& text, bool exact) const { return IndexOf(text, exact) > 0; }
  // Ignoring case and diacritics: true with the first equal string's position,
  // or false with the insertion position.
  bool FindSorted(const std::string& text, int32_t& index) const {
    return BinarySearch(&CompareItems, text, index, kStrIgnoreCase | kStrIgnoreDiacritics);
  }
  template <class Compare>
  bool FindSortedWith(const std::string& text, Compare&& compare, int32_t& index, int32_t flags) const {
    return BinarySearch(std::forward<Compare>(compare), text, index, flags);
  }
  // Ignoring case and diacritics; both values of the flag give the same order.
  void Sort(bool stable = false);
  // The first n strings of the other over this array's first n; the strings
  // beyond n stay.
  void CopyFrom(const TStrArray& other, int32_t n) { AssignFirst(other, n); }
  // count strings, both indexes 0-based, raising the count.
  void CopyRange(const TStrArray& other, int32_t sourceIndex, int32_t count, int32_t destIndex) {
    Base::CopyFrom(other, sourceIndex, count, destIndex);
  }

  // knCreateJsonRep answers a new nlohmann::json array of the strings (the
  // result is a nlohmann::json* the caller deletes).
  TActionResult HandleActionResponse(EActionType kind, const TActionArgs& args) override;
  std::u16string ToUString(const std::u16string& prefix) const override;
};

class TUStrArray : public TProtoArray<std::u16string> {
  using Base = TProtoArray<std::u16string>;

 public:
  // Flag 1 ignores case, 2 diacritics.
  static bool EqualItems(const std::u16string& stored, const std::u16string& other, int32_t flags);
  // The system collation; flag 1 ignores case.
  static int32_t CompareItems(const std::u16string& item, const std::u16string& stored, int32_t flags);

  TUStrArray() : Base(kDefaultGrowBy, &EqualItems) {}
  explicit TUStrArray(uint32_t growBy) : Base(growBy, &EqualItems) {}
  TUStrArray* Clone() const;

  void Add(const std::u16string& text) { AddItem(text); }
  void Insert(const std::u16string& text, int32_t index) { InsertItemByCopy(text, index); }
  void Delete(int32_t index) { DeleteItems(index, 1); }
  void DeleteRange(int32_t index, int32_t count) { DeleteItems(index, count); }
  std::u16string Get(int32_t index) const { return GetItem(index); }
  void Get(int32_t index, std::u16string& text) const { text = ItemRef(index); }
  std::u16string Last() const { return LastItem(); }
  void Last(std::u16string& text) const { text = LastItem(); }
  void Put(const std::u16string& text, int32_t index) { PutItem(text, index); }

  bool Find(const std::u16string& text, bool exact, int32_t start, int32_t& index) const;
  int32_t IndexOf(const std::u16string& text, bool exact) const;
  bool Contains(const std::u16string& text, bool exact) const { return IndexOf(text, exact) > 0; }
  bool FindSorted(const std::u16string& text, int32_t& index) const {
    return BinarySearch(&CompareItems, text, index, kStrIgnoreCase | kStrIgnoreDiacritics);
  }
  void Sort(bool stable = false);
  void CopyFrom(const TUStrArray& other, int32_t n) { AssignFirst(other, n); }

  std::u16string ToUString(const std::u16string& prefix) const override;
};

// Strings in insertion order (the public indexes) with a second, sorted copy
// for exact lookup: shorter strings first, equal lengths by unsigned bytes.
class TSortedStringArray : public TObj {
 public:
  TSortedStringArray();
  ~TSortedStringArray() override;
  TSortedStringArray* Clone() const;
  void Clear();

  int32_t Count() const { return fStrings->Count(); }
  // The insertion-order strings themselves; owned here, never freed by callers.
  TStrArray* GetStrings() const { return fStrings.get(); }
  std::string Get(int32_t index) const { return fStrings->Get(index); }
  void Get(int32_t index, std::string& text) const { fStrings->Get(index, text); }

  void Add(const std::string& text);
  void Insert(const std::string& text, int32_t index);
  // Nothing when the index was never stored.
  void Delete(int32_t index);
  void Put(const std::string& text, int32_t index);

  // Exact bytes.
  bool Contains(const std::string& text) const;
  // True with the insertion-order index of an equal string.
  bool FindIndex(const std::string& text, int32_t& index) const;
  // With any of the flags 1, 2, 4, 8: a linear search with those equality
  // flags; otherwise FindIndex.
  bool FindWithFlags(const std::string& text, int32_t flags, int32_t& index) const;

  // Length first, then bytes as unsigned values.
  static int32_t CompareLengthThenBytes(const std::string& item, const std::string& stored, int32_t flags);

  std::u16string ToUString(const std::u16string& prefix) const override;

 protected:
  int32_t SortedPosition(const std::string& text) const;

  std::unique_ptr<TStrArray> fStrings;
  std::unique_ptr<TStrArray> fAlphabeticalStrings;
  std::unique_ptr<TLongIntArray> fIndexes;
};

// A plain list of byte strings, 0-based.
using TArrayOfStr = std::vector<std::string>;
using TStrListPredicate = bool (*)(const std::string& text, const std::string& element, intptr_t argument);

// The index of the first element the predicate accepts, -1 when none.
int32_t FindInStrList(const TArrayOfStr& list, const std::string& text, TStrListPredicate predicate,
                      intptr_t argument);
bool StrListContains(const TArrayOfStr& list, const std::string& text);
// True when some element contains the text.
bool StrListContainsPart(const TArrayOfStr& list, const std::string& text);
