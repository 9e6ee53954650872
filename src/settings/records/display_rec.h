#pragma once
// Display records: records of display options that also turn themselves into a
// flat dictionary of named values and back, and give the dictionary of the
// fields in which they differ from another record. The per-module display
// settings files keep only those differences against a default record.
//
// This file holds the protocol, the field-by-field helpers the records share,
// and a module's identity records (TVersionTypeRec, TVersionInfoRec, TVInfoArray).

#include <cstdint>
#include <span>
#include <string>
#include <type_traits>
#include <variant>
#include <vector>

#include "foundation/record.h"
#include "foundation/rgb_color.h"
#include "foundation/typed_arrays.h"

class TDictionary;

class TDisplayRec : public TRecord {
 public:
  // A new dictionary with every stored field under its key; the caller owns it.
  virtual TDictionary* ToDictionary() const = 0;
  // Sets each field whose key is present with a usable value; absent keys keep
  // the field's value.
  virtual void FromDictionary(const TDictionary* dict) = 0;
  // diff becomes nil, or a new dictionary (the caller owns it) of this record's
  // fields that differ from other's. A record of another class never differs.
  virtual bool DiffersFrom(const TDisplayRec* other, TDictionary*& diff) const = 0;
};

// ---- Comparison routines for DiffersFrom -------------------------------------------
// When value and defaultValue differ, the dictionary is made if nil and the value
// is stored under the key in the same form as ToDictionary writes it.

void PutBooleanIfDiffers(bool value, bool defaultValue, const std::u16string& key, TDictionary*& dict);
void PutLongIntIfDiffers(int32_t value, int32_t defaultValue, const std::u16string& key, TDictionary*& dict);
// MacRoman bytes compared exactly; stored as a Unicode string.
void PutMacStringIfDiffers(const std::string& value, const std::string& defaultValue, const std::u16string& key,
                           TDictionary*& dict);
void PutUStringIfDiffers(const std::u16string& value, const std::u16string& defaultValue,
                         const std::u16string& key, TDictionary*& dict);
void PutColorIfDiffers(const RGBColor& value, const RGBColor& defaultValue, const std::u16string& key,
                       TDictionary*& dict);

// ---- Dictionary forms of record fields ----------------------------------------------
// Writers: numbers sign-extended, MacRoman texts as Unicode strings. Readers set
// the field only when the key holds a usable value: a 16-bit field takes the low
// 16 bits, an 8-bit field the low 8 bits.

void PutMacStringKey(TDictionary* dict, const std::u16string& key, const std::string& value);
void ReadInt32Key(const TDictionary* dict, const std::u16string& key, int32_t& field);
void ReadInt16Key(const TDictionary* dict, const std::u16string& key, int16_t& field);
void ReadInt8Key(const TDictionary* dict, const std::u16string& key, int8_t& field);
void ReadBooleanKey(const TDictionary* dict, const std::u16string& key, bool& field);
// Characters without a MacRoman form are dropped.
void ReadMacStringKey(const TDictionary* dict, const std::u16string& key, std::string& field);
void ReadColorKey(const TDictionary* dict, const std::u16string& key, RGBColor& field);

// A number array entry (a copied array or an array reference); false when the
// key holds anything else.
bool ReadLongIntArrayKey(const TDictionary* dict, const std::u16string& key, std::vector<int32_t>& values);
void PutLongIntArrayKey(TDictionary* dict, const std::u16string& key, const std::vector<int32_t>& values);

// ---- Tables of keyed fields -----------------------------------------------------------
// Most records store plain numbers, flags and texts one key each; a table of
// (key, member) pairs drives their dictionary, reading and comparison alike.

template <class R>
struct TKeyedField {
  const char16_t* key;
  std::variant<int16_t R::*, int32_t R::*, int8_t R::*, bool R::*, std::string R::*> field;
};

void SetDictionaryLongIntValue(TDictionary* dict, const std::u16string& key, int32_t value);
void SetDictionaryBooleanValue(TDictionary* dict, const std::u16string& key, bool value);

template <class R>
void PutKeyedFields(const R& rec, std::span<const TKeyedField<R>> fields, TDictionary* dict) {
  for (const TKeyedField<R>& f : fields) {
    std::visit(
        [&](auto member) {
          using T = std::remove_cvref_t<decltype(rec.*member)>;
          if constexpr (std::is_same_v<T, std::string>) {
            PutMacStringKey(dict, f.key, rec.*member);
          } else if constexpr (std::is_same_v<T, bool>) {
            SetDictionaryBooleanValue(dict, f.key, rec.*member);
          } else {
            SetDictionaryLongIntValue(dict, f.key, rec.*member);
          }
        },
        f.field);
  }
}

template <class R>
void ReadKeyedFields(R& rec, std::span<const TKeyedField<R>> fields, const TDictionary* dict) {
  for (const TKeyedField<R>& f : fields) {
    std::visit(
        [&](auto member) {
          using T = std::remove_cvref_t<decltype(rec.*member)>;
          if constexpr (std::is_same_v<T, std::string>) {
            ReadMacStringKey(dict, f.key, rec.*member);
          } else if constexpr (std::is_same_v<T, bool>) {
            ReadBooleanKey(dict, f.key, rec.*member);
          } else if constexpr (std::is_same_v<T, int8_t>) {
            ReadInt8Key(dict, f.key, rec.*member);
          } else if constexpr (std::is_same_v<T, int16_t>) {
            ReadInt16Key(dict, f.key, rec.*member);
          } else {
            ReadInt32Key(dict, f.key, rec.*member);
          }
        },
        f.field);
  }
}

template <class R>
void DiffKeyedFields(const R& rec, const R& other, std::span<const TKeyedField<R>> fields, TDictionary*& diff) {
  for (const TKeyedField<R>& f : fields) {
    std::visit(
        [&](auto member) {
          using T = std::remove_cvref_t<decltype(rec.*member)>;
          if constexpr (std::is_same_v<T, std::string>) {
            PutMacStringIfDiffers(rec.*member, other.*member, f.key, diff);
          } else if constexpr (std::is_same_v<T, bool>) {
            PutBooleanIfDiffers(rec.*member, other.*member, f.key, diff);
          } else {
            PutLongIntIfDiffers(rec.*member, other.*member, f.key, diff);
          }
        },
        f.field);
  }
}

// Copies the fields of the table (records are not copy-assignable).
template <class R>
void CopyKeyedFields(R& target, const R& source, std::span<const TKeyedField<R>> fields) {
  for (const TKeyedField<R>& f : fields) {
    std::visit([&](auto member) { target.*member = source.*member; }, f.field);
  }
}

// A new, empty dictionary.
TDictionary* NewDisplayDictionary();

// The dictionary, reading and comparison of a record whose fields are all keyed.
template <class R>
TDictionary* KeyedDictionary(const R& rec, std::span<const TKeyedField<R>> keys) {
  TDictionary* dict = NewDisplayDictionary();
  PutKeyedFields<R>(rec, keys, dict);
  return dict;
}

template <class R>
bool KeyedDifferences(const R& rec, const TDisplayRec* other, std::span<const TKeyedField<R>> keys,
                      TDictionary*& diff) {
  diff = nullptr;
  auto* o = dynamic_cast<const R*>(other);
  if (o == nullptr) return false;
  DiffKeyedFields<R>(rec, *o, keys, diff);
  return diff != nullptr;
}

// ---- Colour codes -------------------------------------------------------------------

// The first text colour code 1..22 whose standard colour equals the colour; 21
// when none does.
int16_t ColorToColorCode(const RGBColor& color);
// The first background tint 1..10 equal to the colour; 10 when none is.
int16_t ColorToTintCode(const RGBColor& color);
bool SameColor(const RGBColor& a, const RGBColor& b);

// ---- Identity records of a module ----------------------------------------------------

// Kept per module in the display settings files and held in the library lists.
class TVersionTypeRec : public TDisplayRec {
 public:
  TVersionTypeRec(int16_t corpus, int16_t language, int32_t flags, int16_t docClass, int16_t display);

  static constexpr int32_t StoredSize() { return 12; }

  TRecord* Clone() const override;
  void ReadFromBuffer(TByteBuffer* buffer, int32_t& pos, bool swap) override;
  void WriteToBuffer(TByteBuffer* buffer, int32_t& pos, bool swap) const override;
  TDictionary* ToDictionary() const override;
  void FromDictionary(const TDictionary* dict) override;
  bool DiffersFrom(const TDisplayRec* other, TDictionary*& diff) const override;
  std::u16string ToUString(const std::u16string& prefix) const override;

  int16_t fVCorpus = 0;
  int16_t fVLang = 0;
  int32_t fVFlags = 0;
  int16_t fVDocClass = 0;
  int16_t fVDisplay = 0;
};

// The version-info header record of a module file.
class TVersionInfoRec : public TDisplayRec {
 public:
  TVersionInfoRec() = default;
  ~TVersionInfoRec() override;
  TVersionInfoRec(const TVersionInfoRec&) = delete;
  TVersionInfoRec& operator=(const TVersionInfoRec&) = delete;

  static constexpr int32_t StoredSize() { return 44; }

  // Copies the name and the six numbers, not the type record.
  void Assign(const TVersionInfoRec& other);
  // Made from the numbers on the first call and kept; the record owns it.
  TVersionTypeRec* GetTypeRec();
  // Numbers out of their plausible ranges or a zero byte in the name.
  bool IsCorrupt() const;

  TRecord* Clone() const override;
  void ReadFromBuffer(TByteBuffer* buffer, int32_t& pos, bool swap) override;
  void WriteToBuffer(TByteBuffer* buffer, int32_t& pos, bool swap) const override;
  TDictionary* ToDictionary() const override;
  void FromDictionary(const TDictionary* dict) override;
  bool DiffersFrom(const TDisplayRec* other, TDictionary*& diff) const override;
  std::u16string ToUString(const std::u16string& prefix) const override;

  std::string fDocName;  // MacRoman
  int16_t fCorpus = 0;
  int16_t fLang = 0;
  int16_t fMinVersion = 0;
  int16_t fFlags = 0;
  int16_t fDocClass = 0;
  int16_t fDisplay = 0;
  TVersionTypeRec* fTypeRec = nullptr;
};

// One TVersionTypeRec per module of a library list, in the list's order. The
// holder frees the records.
class TVInfoArray : public TObjectArray {
 public:
  TObjectArray* Create() const override { return new TVInfoArray(); }
  // 1-based; nil outside 1..count.
  TVersionTypeRec* GetInfo(int32_t index) const;
};
