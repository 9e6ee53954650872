#pragma once
// Typed faces on the generic growable array: lists of objects, flags, numbers,
// points and rectangles. Positions are 1-based; reading outside 1..count gives
// 0, false or an all-zero record. Put and Insert take the value first.

#include <cstdint>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "foundation/proto_array.h"
#include "foundation/rect_record.h"

class TUStrArray;

// The operations every typed array shares, forwarding to the generic ones.
// Order for FindSorted / SortAscending: ascending by value; a comparison with
// not-a-number counts as less.
template <class T>
class TTypedArray : public TProtoArray<T> {
  using Base = TProtoArray<T>;

 public:
  static bool EqualValues(const T& stored, const T& other, int32_t) {
    return TArrayItemTraits<T>::Same(stored, other);
  }
  static int32_t CompareValues(const T& item, const T& stored, int32_t) {
    if (item > stored) return 1;
    if (item == stored) return 0;
    return -1;
  }

  TTypedArray() : Base(Base::kDefaultGrowBy, &EqualValues) {}
  explicit TTypedArray(uint32_t growBy) : Base(growBy, &EqualValues) {}

  void Add(const T& value) { this->AddItem(value); }
  void Insert(const T& value, int32_t index) { this->InsertItem(value, index); }
  void Delete(int32_t index) { this->DeleteItems(index, 1); }
  void DeleteRange(int32_t index, int32_t count) { this->DeleteItems(index, count); }
  T Last() const { return this->LastItem(); }
  T Get(int32_t index) const { return this->GetItem(index); }
  void Get(int32_t index, T& value) const { value = this->GetItem(index); }
  void Put(const T& value, int32_t index) { this->PutItem(value, index); }
  bool Contains(const T& value) const { return this->ContainsItem(value); }
  bool Find(const T& value, int32_t start, int32_t& index) const { return this->FindItem(value, start, index); }
  bool FindSorted(const T& value, int32_t& index) const {
    return this->BinarySearch(&CompareValues, value, index, 0);
  }
  // Exactly the other's values, or exactly its first n.
  void Assign(const TTypedArray& other) { this->AssignFirst(other, other.Count()); }
  void AssignCount(const TTypedArray& other, int32_t n) { this->AssignFirst(other, n); }
  // count values from the source, both indexes 0-based, raising the count.
  void CopyRange(const TTypedArray& source, int32_t sourceIndex, int32_t count, int32_t destIndex) {
    Base::CopyFrom(source, sourceIndex, count, destIndex);
  }
  void Append(const TTypedArray& other) { Base::CopyFrom(other, 0, other.Count(), this->Count()); }
  void SortAscending() { Base::Sort(&CompareValues, 0, true); }
};

// List of object references; never frees them on its own.
class TObjectArray : public TProtoObjectArray<TObj> {
 public:
  TObjectArray() = default;
  explicit TObjectArray(uint32_t growBy) : TProtoObjectArray<TObj>(growBy) {}
  // Virtual parameterless constructor: subclasses answer their own kind.
  virtual TObjectArray* Create() const { return new TObjectArray(); }
  // Shallow copy: same step, same references.
  TObjectArray* Clone() const;
  // For i = 0..count-1: frees the object at destIndex+i and puts there a clone
  // of the source's record at sourceIndex+i (nil for nil). Items are records.
  void CloneRange(const TObjectArray& source, int32_t sourceIndex, int32_t count, int32_t destIndex);
  // Deep copy of the other: clones its records and frees the surplus objects.
  void AssignClones(const TObjectArray& other);
};

class TBooleanArray : public TTypedArray<bool> {
 public:
  using TTypedArray<bool>::TTypedArray;
  std::u16string ToUString(const std::u16string& prefix) const override;
};

class TBytesArray : public TTypedArray<uint8_t> {
 public:
  using TTypedArray<uint8_t>::TTypedArray;
  std::u16string ToUString(const std::u16string& prefix) const override;
};

class TByteArrayArray : public TProtoObjectArray<TBytesArray> {
 public:
  using TProtoObjectArray<TBytesArray>::TProtoObjectArray;
};

class TIntArray : public TTypedArray<int16_t> {
 public:
  using TTypedArray<int16_t>::TTypedArray;
  // Nil, or a new list of the names of the values of one logical item.
  virtual TUStrArray* GetFieldNames() const { return nullptr; }
  virtual TIntArray* Clone() const;
  virtual void Add(int16_t value) { AddItem(value); }
  // One item per UTF-16 code unit of the text.
  void SetFromUString(const std::u16string& text);
  bool SharesValueWith(const TIntArray* other) const;
  // Deletes every value the other contains, scanning from the last.
  void RemoveValuesIn(const TIntArray* other);
  std::u16string ToUString(const std::u16string& prefix) const override;
};

class TUInt16Array : public TTypedArray<uint16_t> {
 public:
  using TTypedArray<uint16_t>::TTypedArray;
  // The values from..from+count-1 as UTF-16 code units (clipped to the array).
  std::u16string ToUStringRange(int32_t from, int32_t count) const;
  std::u16string ToUString(const std::u16string& prefix) const override;
};

class TLongIntArray : public TTypedArray<int32_t> {
 public:
  using TTypedArray<int32_t>::TTypedArray;
  virtual TUStrArray* GetFieldNames() const { return nullptr; }
  virtual TLongIntArray* Clone() const;
  // Adds delta to every value from position from (1 or more) to the end.
  void OffsetFrom(int32_t delta, int32_t from);
  // The 16-bit values at offset+1..; the count becomes offset + their number.
  void SetFromIntArray(int32_t offset, const TIntArray* values);
  // The numbers of the JSON array at start+1..; other elements are skipped;
  // the count becomes start + the numbers stored.
  void SetFromJSONArray(int32_t start, const nlohmann::json& array);
  // Every value v with low <= v <= high becomes newValue, or v + delta.
  void ReplaceValuesInRange(int32_t low, int32_t high, int32_t newValue);
  void OffsetValuesInRange(int32_t low, int32_t high, int32_t delta);
  std::u16string ToUString(const std::u16string& prefix) const override;

 protected:
  // Copies step, count and values into a new array of a subclass.
  void CopyValuesInto(TLongIntArray& target) const;
  void SetCountTo(uint32_t n);
};

class TInt64Array : public TTypedArray<int64_t> {
 public:
  using TTypedArray<int64_t>::TTypedArray;
  std::u16string ToUString(const std::u16string& prefix) const override;
};

class TUInt32Array : public TTypedArray<uint32_t> {
 public:
  using TTypedArray<uint32_t>::TTypedArray;
  std::u16string ToUString(const std::u16string& prefix) const override;
};

class TUInt64Array : public TTypedArray<uint64_t> {
 public:
  using TTypedArray<uint64_t>::TTypedArray;
  std::u16string ToUString(const std::u16string& prefix) const override;
};

class TSingleArray : public TTypedArray<float> {
 public:
  using TTypedArray<float>::TTypedArray;
  // Virtual constructor with a growth step; subclasses answer their own kind.
  virtual TSingleArray* CreateWithGrowBy(uint32_t growBy) const { return new TSingleArray(growBy); }
  // Ascending; a comparison with not-a-number counts as less.
  void Sort() { SortAscending(); }
  std::u16string ToUString(const std::u16string& prefix) const override;
};

class TDoubleArray : public TTypedArray<double> {
 public:
  using TTypedArray<double>::TTypedArray;
  std::u16string ToUString(const std::u16string& prefix) const override;
};

// Points and rectangles have no order; their equality is EqualPoint, EqualRect
// and EqualBWRect (sides equal after rounding).
template <class T, bool (*Equal)(const T&, const T&)>
class TShapeArray : public TProtoArray<T> {
  using Base = TProtoArray<T>;

 public:
  static bool EqualShapes(const T& stored, const T& other, int32_t) { return Equal(stored, other); }
  TShapeArray() : Base(Base::kDefaultGrowBy, &EqualShapes) {}
  explicit TShapeArray(uint32_t growBy) : Base(growBy, &EqualShapes) {}
  void Add(const T& value) { this->AddItem(value); }
  T Get(int32_t index) const { return this->GetItem(index); }
  void Get(int32_t index, T& value) const { value = this->GetItem(index); }
  void Put(const T& value, int32_t index) { this->PutItem(value, index); }
  void DeleteRange(int32_t index, int32_t count) { this->DeleteItems(index, count); }
  T Last() const { return this->LastItem(); }
  bool Contains(const T& value) const { return this->ContainsItem(value); }
  bool Find(const T& value, int32_t start, int32_t& index) const { return this->FindItem(value, start, index); }
};

class TPointArray : public TShapeArray<Point, EqualPoint> {
 public:
  using TShapeArray<Point, EqualPoint>::TShapeArray;
  std::u16string ToUString(const std::u16string& prefix) const override;
};

class TRectArray : public TShapeArray<Rect, EqualRect> {
 public:
  using TShapeArray<Rect, EqualRect>::TShapeArray;
  std::u16string ToUString(const std::u16string& prefix) const override;
};

class TBWRectArray : public TShapeArray<BWRect, EqualBWRect> {
 public:
  using TShapeArray<BWRect, EqualBWRect>::TShapeArray;
  // True at the first rectangle containing the point (edges included). rect
  // holds each scanned item in turn: on false the last one, unchanged when empty.
  bool FindContaining(const PointF& point, BWRect& rect) const;
  std::u16string ToUString(const std::u16string& prefix) const override;
};
