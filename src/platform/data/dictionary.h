#pragma once
// The program's bag of named, typed values: action arguments and results,
// settings records key by key, drag data, web and sync tasks.
//
// Keys are UTF-16 and compared exactly. By convention a key is a dotted name,
// a blank and a type word ("scroll.stdBkNum LONGINT", "generic.exists BOOLEAN"),
// or a reverse-domain name without type word. The type word is only text: the
// stored value's class alone decides which getter accepts an entry.
//
// Objects stored by reference (the reference kinds of TDictData) belong to the
// dictionary's contents: a dictionary holding references is released with
// FreeDictionaryAndContents, one holding only plain values with FreeDictionary.

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "foundation/obj.h"
#include "foundation/rgb_color.h"

class TStrArray;
class TUStrArray;
class TLongIntArray;
class TDoubleArray;
class TObjectArray;
class TDictionary;

// A value object; Duplicate answers a new, independent value with the same content.
class TDictValue : public TObj {
 public:
  virtual TDictValue* Duplicate() const = 0;
};

class TDictBoolean : public TDictValue {
 public:
  explicit TDictBoolean(bool value) : fValue(value) {}
  TDictValue* Duplicate() const override { return new TDictBoolean(fValue); }
  bool fValue;
};

class TDictNumber : public TDictValue {
 public:
  explicit TDictNumber(int32_t value) : fValue(value) {}
  TDictValue* Duplicate() const override { return new TDictNumber(fValue); }
  int32_t fValue;
};

class TDictDouble : public TDictValue {
 public:
  explicit TDictDouble(double value) : fValue(value) {}
  TDictValue* Duplicate() const override { return new TDictDouble(fValue); }
  double fValue;
};

// A date is also a double.
class TDictDoubleDate : public TDictDouble {
 public:
  using TDictDouble::TDictDouble;
  TDictValue* Duplicate() const override { return new TDictDoubleDate(fValue); }
};

class TDictUInt : public TDictValue {
 public:
  explicit TDictUInt(uint32_t value) : fValue(value) {}
  TDictValue* Duplicate() const override { return new TDictUInt(fValue); }
  uint32_t fValue;
};

class TDictSInt64 : public TDictValue {
 public:
  explicit TDictSInt64(int64_t value) : fValue(value) {}
  TDictValue* Duplicate() const override { return new TDictSInt64(fValue); }
  int64_t fValue;
};

// MacRoman text.
class TDictStr : public TDictValue {
 public:
  explicit TDictStr(std::string value) : fValue(std::move(value)) {}
  TDictValue* Duplicate() const override { return new TDictStr(fValue); }
  std::string fValue;
};

class TDictUStr : public TDictValue {
 public:
  explicit TDictUStr(std::u16string value) : fValue(std::move(value)) {}
  TDictValue* Duplicate() const override { return new TDictUStr(fValue); }
  std::u16string fValue;
};

// Kinds of TDictData.
enum EDictDataKind : int32_t {
  kDictDataBytes = 0,        // raw bytes of any size
  kDictDataStrArray = 1,     // a TStrArray (or any object stored with SetDictionaryObject)
  kDictDataIntArray = 2,     // a TLongIntArray or a subclass
  kDictDataDictArray = 3,    // a TObjectArray of TDictionary objects
  kDictDataSubDictionary = 4,
  kDictDataDoubleArray = 5,  // shared, never freed by the dictionary
  kDictDataUStrArray = 6,
};

// A data entry: either a block of bytes (kind 0, and SetDictionaryPointer), or a
// typed reference to an object (the reference kinds). Destroying the entry frees
// the block only; FreeContents releases the referenced object by kind.
class TDictData : public TDictValue {
 public:
  // A kind-0 style entry with a copy of size bytes from the address.
  TDictData(const void* address, int32_t kind, int32_t size);
  // A reference entry. owns: whether FreeContents may release the object.
  TDictData(TObj* object, int32_t kind, bool owns = true);
  ~TDictData() override;

  TDictValue* Duplicate() const override;
  void FreeContents();
  // Releases the referenced object whatever the kind and keeps nil.
  void FreeObject();

  bool IsReference() const { return fIsReference; }
  int32_t GetKind() const { return fKind; }
  int32_t GetSize() const { return fSize; }
  const uint8_t* GetBytes() const { return fBytes.empty() ? nullptr : fBytes.data(); }
  TObj* GetObject() const { return fObject; }
  // False for a copy's shared reference to an object that could not be copied.
  bool OwnsObject() const { return fOwnsObject; }
  // Drops the reference without releasing the object.
  void ForgetObject() { fObject = nullptr; }
  // The stored pointer: the referenced object, or the pointer bytes of a block.
  void* GetPointer() const;

 private:
  int32_t fKind;
  int32_t fSize;
  bool fIsReference = false;
  bool fOwnsObject = false;
  std::vector<uint8_t> fBytes;
  TObj* fObject = nullptr;
};

class TDictLongIntArray : public TDictValue {
 public:
  explicit TDictLongIntArray(const TLongIntArray* source);
  ~TDictLongIntArray() override;
  TDictValue* Duplicate() const override;
  std::unique_ptr<TLongIntArray> fArray;
};

class TDictDoubleArray : public TDictValue {
 public:
  explicit TDictDoubleArray(const TDoubleArray* source);
  ~TDictDoubleArray() override;
  TDictValue* Duplicate() const override;
  std::unique_ptr<TDoubleArray> fArray;
};

class TDictStrArray : public TDictValue {
 public:
  explicit TDictStrArray(const TStrArray* source);
  ~TDictStrArray() override;
  TDictValue* Duplicate() const override;
  std::unique_ptr<TStrArray> fArray;
};

// The map from key to owned value object.
using BWObjectDictionary = std::unordered_map<std::u16string, std::unique_ptr<TDictValue>>;

class TDictionary : public TObj {
 public:
  TDictionary() = default;
  ~TDictionary() override;
  int32_t Count() const { return static_cast<int32_t>(fMap.size()); }
  BWObjectDictionary fMap;
};

// ---- Creation and release --------------------------------------------------------

void NewDictionary(TDictionary*& dict);
// Frees the dictionary and its value objects (objects referred to by data entries
// stay); sets the variable to nil.
void FreeDictionary(TDictionary*& dict);
// Releases every referenced object (each once), then the dictionary.
void FreeDictionaryAndContents(TDictionary*& dict);
// Removes every entry; referenced objects stay.
void ClearDictionary(TDictionary* dict);
// Frees the object of every reference entry (shut-down of a dictionary that holds
// only object references); the entries then hold nil.
void FreeDictionaryObjects(TDictionary* dict);
// A new dictionary with a duplicate of every entry.
TDictionary* CopyDictionary(const TDictionary* source);
// Duplicates every source entry into the target; a replaced target entry has its
// referenced object released first.
void MergeDictionary(TDictionary* target, const TDictionary* source);

// ---- Generic access ----------------------------------------------------------------

// Stores the value under the key (the dictionary takes it), freeing the previous value.
void PutDictionaryValue(TDictionary* dict, TDictValue* value, const std::u16string& key);
TDictValue* FindDictionaryValue(const TDictionary* dict, const std::u16string& key);
void RemoveDictionaryKey(TDictionary* dict, const std::u16string& key);
// The same, freeing what the entry holds (a sub-dictionary's own entries).
void RemoveDictionaryKeyAndContents(TDictionary* dict, const std::u16string& key);
// A new array of every key (the caller frees it).
TUStrArray* GetDictionaryKeys(const TDictionary* dict);

// ---- Typed setters (nothing for a nil dictionary) ------------------------------------

void SetDictionaryBoolean(TDictionary* dict, const std::u16string& key, bool value);
void SetDictionaryLongInt(TDictionary* dict, const std::u16string& key, int32_t value);
void SetDictionaryUInt(TDictionary* dict, const std::u16string& key, uint32_t value);
void SetDictionaryInt64(TDictionary* dict, const std::u16string& key, int64_t value);
void SetDictionaryDouble(TDictionary* dict, const std::u16string& key, double value);
void SetDictionaryDate(TDictionary* dict, const std::u16string& key, double value);
void SetDictionaryString(TDictionary* dict, const std::u16string& key, const std::string& value);
void SetDictionaryUnicodeString(TDictionary* dict, const std::u16string& key, const std::u16string& value);
// "#RRGGBB", each pair the channel / 257.
void SetDictionaryColor(TDictionary* dict, const std::u16string& key, const RGBColor& color);
void SetDictionaryData(TDictionary* dict, const std::u16string& key, const void* address, int32_t size);
// The pointer itself, as a data entry; never released by the dictionary.
void SetDictionaryPointer(TDictionary* dict, const std::u16string& key, const void* pointer);
// The object passes into the dictionary's contents; it is not copied.
void SetDictionaryReference(TDictionary* dict, const std::u16string& key, int32_t kind, TObj* object);
void SetDictionaryObject(TDictionary* dict, const std::u16string& key, TObj* object);
void SetDictionaryIntArrayRef(TDictionary* dict, const std::u16string& key, TLongIntArray* array);
void SetDictionaryDictArray(TDictionary* dict, const std::u16string& key, TObjectArray* array);
void SetDictionarySubDictionary(TDictionary* dict, const std::u16string& key, TDictionary* sub);
void SetDictionaryDoubleArrayRef(TDictionary* dict, const std::u16string& key, TDoubleArray* array);
void SetDictionaryUStrArrayRef(TDictionary* dict, const std::u16string& key, TUStrArray* array);
// A copy of the array; the caller keeps its own.
void SetDictionaryStrArray(TDictionary* dict, const std::u16string& key, const TStrArray* array);
void SetDictionaryLongIntArray(TDictionary* dict, const std::u16string& key, const TLongIntArray* array);

// ---- Typed getters: true when the key is there with a kind the getter accepts -------

bool GetDictionaryBooleanOK(const TDictionary* dict, const std::u16string& key, bool& value);
bool GetDictionaryLongIntOK(const TDictionary* dict, const std::u16string& key, int32_t& value);
bool GetDictionaryUIntOK(const TDictionary* dict, const std::u16string& key, uint32_t& value);
bool GetDictionaryInt64OK(const TDictionary* dict, const std::u16string& key, int64_t& value);
bool GetDictionaryDoubleOK(const TDictionary* dict, const std::u16string& key, double& value);
bool GetDictionaryDateOK(const TDictionary* dict, const std::u16string& key, double& value);
bool GetDictionaryStringOK(const TDictionary* dict, const std::u16string& key, std::string& value);
bool GetDictionaryUnicodeStringOK(const TDictionary* dict, const std::u16string& key, std::u16string& value);
bool GetDictionaryColorOK(const TDictionary* dict, const std::u16string& key, RGBColor& color);
// Copies the entry's bytes (GetDictionaryDataSizeOK of them) into the buffer.
bool GetDictionaryDataOK(const TDictionary* dict, const std::u16string& key, void* buffer);
// The same, copying at most bufferSize bytes: for callers that did not ask the size first.
bool GetDictionaryDataOK(const TDictionary* dict, const std::u16string& key, void* buffer, int32_t bufferSize);
bool GetDictionaryDataSizeOK(const TDictionary* dict, const std::u16string& key, int32_t& size);
bool GetDictionaryDataKindOK(const TDictionary* dict, const std::u16string& key, int32_t& kind);
// The pointer of a data entry; nil with missing = true when there is none.
void* GetDictionaryPointer(const TDictionary* dict, const std::u16string& key, bool& missing);
// The referenced object itself, still owned by the dictionary; out is nil first.
bool GetDictionaryObjectOK(const TDictionary* dict, const std::u16string& key, TObj*& object);
bool GetDictionaryIntArrayRefOK(const TDictionary* dict, const std::u16string& key, TLongIntArray*& array);
bool GetDictionaryDictArrayOK(const TDictionary* dict, const std::u16string& key, TObjectArray*& array);
bool GetDictionarySubDictionaryOK(const TDictionary* dict, const std::u16string& key, TDictionary*& sub);
// New arrays the caller owns; out is nil first.
bool GetDictionaryStrArrayOK(const TDictionary* dict, const std::u16string& key, TStrArray*& array);
bool GetDictionaryUStrArrayOK(const TDictionary* dict, const std::u16string& key, TUStrArray*& array);
bool GetDictionaryDoubleArrayOK(const TDictionary* dict, const std::u16string& key, TDoubleArray*& array);
