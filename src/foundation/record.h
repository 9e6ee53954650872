#pragma once
// Small building blocks on TObj: records stored in binary files, objects a keyed
// cache may own, one-value boxes, the kept copy of an action's argument list, and
// raw memory blocks.

#include <cstddef>
#include <cstdint>
#include <string>
#include <typeinfo>
#include <vector>

#include "foundation/obj.h"

class TByteBuffer;

// Base of every record stored in binary files. Subclasses read and write their
// fields at a position of a byte buffer; with a nil buffer they only advance
// the position by each field's size, which is how the flattened size is measured.
class TRecord : public TObj {
 public:
  TRecord() = default;

  // A new record with the same values; the base has none.
  virtual TRecord* Clone() const;
  virtual void ReadFromBufferVersion(TByteBuffer* buffer, int32_t version, int32_t& pos, bool swap);
  virtual void ReadFromBuffer(TByteBuffer* buffer, int32_t& pos, bool swap);
  virtual void WriteToBuffer(TByteBuffer* buffer, int32_t& pos, bool swap) const;
  virtual void WriteToBufferVersion(TByteBuffer* buffer, int32_t version, int32_t& pos, bool swap) const;

  void CalcFlattenedSize();
  int32_t GetFlattenedSize();
  int32_t GetFlattenedSizeForVersion(int32_t version);

  int32_t fFlattenedSize = -1;  // -1 = not yet measured
};

// Base of objects a keyed cache may own. Destroying one that a cache owns first
// tells the cache (knClearData with the object), so the cache drops its entry.
class TCachedObj : public TObj {
 public:
  TCachedObj() = default;
  ~TCachedObj() override;
  // Releases the object only when no cache owns it.
  void FreeIfNotCached();

  std::string fCacheKey;
  TObj* fOwningCache = nullptr;
};

// One-value boxes that let a number, text or object travel where an object is
// expected.
class TWrapper : public TObj {};

template <class T>
class TWrapperOf : public TWrapper {
 public:
  explicit TWrapperOf(T value) : fVal(std::move(value)) {}
  const T& GetVal() const { return fVal; }
  T fVal;
};

class TWrapBool : public TWrapperOf<bool> {
 public:
  using TWrapperOf::TWrapperOf;
};
class TWrapInt : public TWrapperOf<int32_t> {
 public:
  using TWrapperOf::TWrapperOf;
};
class TWrapInt64 : public TWrapperOf<int64_t> {
 public:
  using TWrapperOf::TWrapperOf;
};
class TWrapFloat : public TWrapperOf<long double> {
 public:
  using TWrapperOf::TWrapperOf;
};
class TWrapStr : public TWrapperOf<std::string> {
 public:
  using TWrapperOf::TWrapperOf;
  void SetVal(const std::string& value) { fVal = value; }
};
// Holds an object without owning it.
class TWrapObj : public TWrapperOf<TObj*> {
 public:
  using TWrapperOf::TWrapperOf;
  std::u16string ToUString(const std::u16string& prefix) const override;
};

TWrapObj* WrapObject(TObj* obj);

// Tests whether an object is an instance of a class (or a subclass).
using TClassTest = bool (*)(const TObj* obj);
template <class T>
bool IsInstanceOf(const TObj* obj) {
  return dynamic_cast<const T*>(obj) != nullptr;
}

// Keeps a copy of an action's argument list after the call has returned. Each
// argument becomes one item: numbers, Booleans and texts are boxed, objects are
// taken over, and kinds that cannot be kept (character, pointer, class) are nil.
class TDataArray : public TObj {
 public:
  explicit TDataArray(const TActionArgs& args);
  // Releases every item, objects that came in the argument list included (pass
  // WrapObject(obj) to keep one).
  ~TDataArray() override;

  int32_t Count() const { return static_cast<int32_t>(fItems.size()); }
  // False with fewer items than classes; else each item (a TWrapObj by its
  // wrapped object) must be an instance of the class at its position.
  bool MatchesClasses(std::initializer_list<TClassTest> classes) const;
  template <class... Ts>
  bool MatchesClassesOf() const {
    return MatchesClasses({&IsInstanceOf<Ts>...});
  }
  // 1-based; the value of a TWrapInt item, else 0.
  int32_t GetInt(int32_t index) const;
  // 1-based; the item, or the wrapped object of a TWrapObj.
  TObj* GetObject(int32_t index) const;
  // One argument per item; objects stay owned by this array.
  TActionArgs ToArgumentList() const;

  std::u16string ToUString(const std::u16string& prefix) const override;

  std::vector<TObj*> fItems;
};

// Raw memory. The name is a label for diagnostics only.
void* AllocNamedBlock(size_t size, bool& failed, const char* name);
void FreeNamedBlock(void*& block, const char* name);
// Copies count bytes; the areas may overlap.
void BlockMove(const void* source, void* destination, size_t count);
