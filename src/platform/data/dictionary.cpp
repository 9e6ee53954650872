#include "platform/data/dictionary.h"

#include <algorithm>
#include <cstring>
#include <exception>
#include <unordered_set>

#include "foundation/debug_log.h"
#include "foundation/string_arrays.h"
#include "foundation/text_convert.h"
#include "foundation/typed_arrays.h"

namespace {

using TFreedSet = std::unordered_set<TObj*>;

void FreeDictionaryContentsOnce(TDictionary* dict, TFreedSet& freed);

// Releases an object unless this release pass already did: two entries (or a
// nested dictionary and its parent) may name the same object.
bool FreeOnce(TObj* obj, TFreedSet& freed) {
  if (obj == nullptr || obj == gObjectTrue || !freed.insert(obj).second) return false;
  delete obj;
  return true;
}

void FreeDictionaryOnce(TDictionary* dict, TFreedSet& freed) {
  if (dict == nullptr || freed.count(dict) != 0) return;
  FreeDictionaryContentsOnce(dict, freed);
  FreeOnce(dict, freed);
}

// The kind rules of FreeContents for one referenced object.
void FreeReferenced(TObj* obj, int32_t kind, TFreedSet& freed) {
  switch (kind) {
    case kDictDataStrArray:
    case kDictDataIntArray:
    case kDictDataUStrArray:
      FreeOnce(obj, freed);
      break;
    case kDictDataDictArray:
      if (auto* array = dynamic_cast<TObjectArray*>(obj)) {
        if (freed.count(array) != 0) break;
        for (int32_t i = 1; i <= array->Count(); ++i) {
          TObj* item = array->Get(i);
          if (auto* sub = dynamic_cast<TDictionary*>(item)) {
            FreeDictionaryOnce(sub, freed);
          } else {
            FreeOnce(item, freed);
          }
        }
        array->Clear();
      }
      FreeOnce(obj, freed);
      break;
    case kDictDataSubDictionary:
      if (auto* sub = dynamic_cast<TDictionary*>(obj)) {
        FreeDictionaryOnce(sub, freed);
      } else {
        FreeOnce(obj, freed);
      }
      break;
    default:
      break;  // kind 5 is shared; other kinds are not the dictionary's
  }
}

TDictData* DataEntry(const TDictionary* dict, const std::u16string& key) {
  return dynamic_cast<TDictData*>(FindDictionaryValue(dict, key));
}

// The referenced object of a data entry of the given kind.
TObj* ReferenceOfKind(const TDictionary* dict, const std::u16string& key, int32_t kind) {
  TDictData* data = DataEntry(dict, key);
  if (data == nullptr || !data->IsReference() || data->GetKind() != kind) return nullptr;
  return data->GetObject();
}

TStrArray* ToStrArray(const TUStrArray& source) {
  auto* out = new TStrArray(static_cast<uint32_t>(source.Count()));
  for (int32_t i = 1; i <= source.Count(); ++i) out->Add(UStrToMacRoman(source.GetItem(i)));
  return out;
}

TUStrArray* ToUStrArray(const TStrArray& source) {
  auto* out = new TUStrArray(static_cast<uint32_t>(source.Count()));
  for (int32_t i = 1; i <= source.Count(); ++i) out->Add(MacRomanToUStr(source.GetItem(i)));
  return out;
}

int HexValue(char16_t c) {
  if (c >= u'0' && c <= u'9') return c - u'0';
  if (c >= u'A' && c <= u'F') return c - u'A' + 10;
  if (c >= u'a' && c <= u'f') return c - u'a' + 10;
  return -1;
}

bool ParseColor(const std::u16string& text, RGBColor& color) {
  if (text.size() != 7 || text[0] != u'#') return false;
  int channel[3];
  for (int i = 0; i < 3; ++i) {
    int hi = HexValue(text[1 + 2 * i]);
    int lo = HexValue(text[2 + 2 * i]);
    if (hi < 0 || lo < 0) return false;
    channel[i] = (hi * 16 + lo) * 257;
  }
  color.red = static_cast<uint16_t>(channel[0]);
  color.green = static_cast<uint16_t>(channel[1]);
  color.blue = static_cast<uint16_t>(channel[2]);
  return true;
}

void FreeDictionaryContentsOnce(TDictionary* dict, TFreedSet& freed) {
  for (auto& entry : dict->fMap) {
    if (auto* data = dynamic_cast<TDictData*>(entry.second.get())) {
      if (data->IsReference()) {
        // Mark the entry empty before releasing, so nothing can reach it again.
        TObj* obj = data->GetObject();
        int32_t kind = data->GetKind();
        bool owns = data->OwnsObject();
        data->ForgetObject();
        if (owns) FreeReferenced(obj, kind, freed);
      }
    }
  }
}

}  // namespace

// ---- Value classes ----------------------------------------------------------------

TDictData::TDictData(const void* address, int32_t kind, int32_t size)
    : fKind(kind), fSize(size < 0 ? 0 : size) {
  if (fSize > 0) {
    fBytes.assign(static_cast<size_t>(fSize), 0);
    if (address != nullptr) std::memcpy(fBytes.data(), address, static_cast<size_t>(fSize));
  }
}

TDictData::TDictData(TObj* object, int32_t kind, bool owns)
    : fKind(kind),
      fSize(static_cast<int32_t>(sizeof(TObj*))),
      fIsReference(true),
      fOwnsObject(owns),
      fObject(object) {}

TDictData::~TDictData() = default;

void* TDictData::GetPointer() const {
  if (fIsReference) return fObject;
  void* p = nullptr;
  if (!fBytes.empty()) std::memcpy(&p, fBytes.data(), std::min(fBytes.size(), sizeof p));
  return p;
}

TDictValue* TDictData::Duplicate() const {
  if (!fIsReference) return new TDictData(GetBytes(), fKind, fSize);
  if (fObject == nullptr) return new TDictData(nullptr, fKind, false);
  TObj* copy = nullptr;
  switch (fKind) {
    case kDictDataStrArray:
      if (auto* a = dynamic_cast<const TStrArray*>(fObject)) copy = a->Clone();
      break;
    case kDictDataIntArray:
      if (auto* a = dynamic_cast<const TLongIntArray*>(fObject)) copy = a->Clone();
      break;
    case kDictDataDictArray:
      if (auto* a = dynamic_cast<const TObjectArray*>(fObject)) {
        auto* out = new TObjectArray(static_cast<uint32_t>(a->Count()));
        for (int32_t i = 1; i <= a->Count(); ++i) {
          // Only dictionaries can be copied; anything else becomes nil.
          out->Add(CopyDictionary(dynamic_cast<const TDictionary*>(a->Get(i))));
        }
        copy = out;
      }
      break;
    case kDictDataSubDictionary:
      if (auto* d = dynamic_cast<const TDictionary*>(fObject)) copy = CopyDictionary(d);
      break;
    case kDictDataUStrArray:
      if (auto* a = dynamic_cast<const TUStrArray*>(fObject)) copy = a->Clone();
      break;
    default:
      break;
  }
  // What cannot be copied is shared, and the copy never releases it.
  if (copy == nullptr) return new TDictData(fObject, fKind, false);
  return new TDictData(copy, fKind, true);
}

void TDictData::FreeContents() {
  if (!fIsReference || fObject == nullptr) return;
  TObj* obj = fObject;
  fObject = nullptr;
  if (!fOwnsObject) return;
  TFreedSet freed;
  FreeReferenced(obj, fKind, freed);
  // Kinds the dictionary does not release stay reachable by the caller.
  if (freed.empty()) fObject = obj;
}

void TDictData::FreeObject() {
  if (!fIsReference || fObject == nullptr) return;
  TObj* obj = fObject;
  fObject = nullptr;
  if (fOwnsObject && obj != gObjectTrue) delete obj;
}

TDictLongIntArray::TDictLongIntArray(const TLongIntArray* source) : fArray(new TLongIntArray()) {
  if (source != nullptr) fArray->Assign(*source);
}
TDictLongIntArray::~TDictLongIntArray() = default;
TDictValue* TDictLongIntArray::Duplicate() const { return new TDictLongIntArray(fArray.get()); }

TDictDoubleArray::TDictDoubleArray(const TDoubleArray* source) : fArray(new TDoubleArray()) {
  if (source != nullptr) fArray->Assign(*source);
}
TDictDoubleArray::~TDictDoubleArray() = default;
TDictValue* TDictDoubleArray::Duplicate() const { return new TDictDoubleArray(fArray.get()); }

TDictStrArray::TDictStrArray(const TStrArray* source)
    : fArray(source != nullptr ? source->Clone() : new TStrArray()) {}
TDictStrArray::~TDictStrArray() = default;
TDictValue* TDictStrArray::Duplicate() const { return new TDictStrArray(fArray.get()); }

TDictionary::~TDictionary() = default;

// ---- Creation and release ------------------------------------------------------------

void NewDictionary(TDictionary*& dict) { dict = new TDictionary(); }

void FreeDictionary(TDictionary*& dict) {
  delete dict;
  dict = nullptr;
}

void FreeDictionaryAndContents(TDictionary*& dict) {
  if (dict == nullptr) return;
  TFreedSet freed;
  FreeDictionaryOnce(dict, freed);
  dict = nullptr;
}

void ClearDictionary(TDictionary* dict) {
  if (dict != nullptr) dict->fMap.clear();
}

void FreeDictionaryObjects(TDictionary* dict) {
  if (dict == nullptr) return;
  TFreedSet freed;
  for (auto& [key, value] : dict->fMap) {
    auto* data = dynamic_cast<TDictData*>(value.get());
    if (data == nullptr || !data->IsReference()) continue;
    TObj* obj = data->GetObject();
    if (obj == nullptr) continue;
    // Two entries naming one object: release it once, leave no entry dangling.
    if (!freed.insert(obj).second) {
      data->ForgetObject();
      continue;
    }
    data->FreeObject();
  }
}

TDictionary* CopyDictionary(const TDictionary* source) {
  if (source == nullptr) return nullptr;
  auto* copy = new TDictionary();
  MergeDictionary(copy, source);
  return copy;
}

void MergeDictionary(TDictionary* target, const TDictionary* source) {
  if (target == nullptr || source == nullptr) return;
  // Duplicate first: the source may be the target itself.
  std::vector<std::pair<std::u16string, std::unique_ptr<TDictValue>>> copies;
  copies.reserve(source->fMap.size());
  for (const auto& [key, value] : source->fMap) {
    copies.emplace_back(key, value ? std::unique_ptr<TDictValue>(value->Duplicate()) : nullptr);
  }
  for (auto& [key, value] : copies) {
    auto it = target->fMap.find(key);
    if (it != target->fMap.end()) {
      std::unique_ptr<TDictValue> old = std::move(it->second);
      if (auto* data = dynamic_cast<TDictData*>(old.get())) data->FreeContents();
      it->second = std::move(value);
    } else {
      target->fMap.emplace(key, std::move(value));
    }
  }
}

// ---- Generic access ----------------------------------------------------------------------

void PutDictionaryValue(TDictionary* dict, TDictValue* value, const std::u16string& key) {
  if (dict == nullptr) {
    delete value;
    return;
  }
  dict->fMap[key].reset(value);
}

TDictValue* FindDictionaryValue(const TDictionary* dict, const std::u16string& key) {
  if (dict == nullptr) return nullptr;
  auto it = dict->fMap.find(key);
  return it == dict->fMap.end() ? nullptr : it->second.get();
}

void RemoveDictionaryKey(TDictionary* dict, const std::u16string& key) {
  if (dict != nullptr) dict->fMap.erase(key);
}

void RemoveDictionaryKeyAndContents(TDictionary* dict, const std::u16string& key) {
  if (dict == nullptr) return;
  auto it = dict->fMap.find(key);
  if (it == dict->fMap.end()) return;
  if (auto* data = dynamic_cast<TDictData*>(it->second.get())) data->FreeContents();
  dict->fMap.erase(it);
}

TUStrArray* GetDictionaryKeys(const TDictionary* dict) {
  auto* keys = new TUStrArray(dict != nullptr ? static_cast<uint32_t>(dict->fMap.size()) : 0);
  if (dict != nullptr) {
    for (const auto& entry : dict->fMap) keys->Add(entry.first);
  }
  return keys;
}

// ---- Setters ---------------------------------------------------------------------------------

void SetDictionaryBoolean(TDictionary* dict, const std::u16string& key, bool value) {
  if (dict != nullptr) PutDictionaryValue(dict, new TDictBoolean(value), key);
}
void SetDictionaryLongInt(TDictionary* dict, const std::u16string& key, int32_t value) {
  if (dict != nullptr) PutDictionaryValue(dict, new TDictNumber(value), key);
}
void SetDictionaryUInt(TDictionary* dict, const std::u16string& key, uint32_t value) {
  if (dict != nullptr) PutDictionaryValue(dict, new TDictUInt(value), key);
}
void SetDictionaryInt64(TDictionary* dict, const std::u16string& key, int64_t value) {
  if (dict != nullptr) PutDictionaryValue(dict, new TDictSInt64(value), key);
}
void SetDictionaryDouble(TDictionary* dict, const std::u16string& key, double value) {
  if (dict != nullptr) PutDictionaryValue(dict, new TDictDouble(value), key);
}
void SetDictionaryDate(TDictionary* dict, const std::u16string& key, double value) {
  if (dict != nullptr) PutDictionaryValue(dict, new TDictDoubleDate(value), key);
}
void SetDictionaryString(TDictionary* dict, const std::u16string& key, const std::string& value) {
  if (dict != nullptr) PutDictionaryValue(dict, new TDictStr(value), key);
}
void SetDictionaryUnicodeString(TDictionary* dict, const std::u16string& key, const std::u16string& value) {
  if (dict != nullptr) PutDictionaryValue(dict, new TDictUStr(value), key);
}

void SetDictionaryColor(TDictionary* dict, const std::u16string& key, const RGBColor& color) {
  if (dict == nullptr) return;
  static const char16_t kHex[] = u"0123456789ABCDEF";
  std::u16string text = u"#";
  for (uint16_t channel : {color.red, color.green, color.blue}) {
    int v = channel / 257;
    text += kHex[v >> 4];
    text += kHex[v & 15];
  }
  PutDictionaryValue(dict, new TDictUStr(text), key);
}

void SetDictionaryData(TDictionary* dict, const std::u16string& key, const void* address, int32_t size) {
  if (dict != nullptr) PutDictionaryValue(dict, new TDictData(address, kDictDataBytes, size), key);
}

void SetDictionaryPointer(TDictionary* dict, const std::u16string& key, const void* pointer) {
  if (dict != nullptr) {
    PutDictionaryValue(dict, new TDictData(&pointer, kDictDataBytes, static_cast<int32_t>(sizeof pointer)), key);
  }
}

void SetDictionaryReference(TDictionary* dict, const std::u16string& key, int32_t kind, TObj* object) {
  if (dict != nullptr) PutDictionaryValue(dict, new TDictData(object, kind, true), key);
}
void SetDictionaryObject(TDictionary* dict, const std::u16string& key, TObj* object) {
  SetDictionaryReference(dict, key, kDictDataStrArray, object);
}
void SetDictionaryIntArrayRef(TDictionary* dict, const std::u16string& key, TLongIntArray* array) {
  SetDictionaryReference(dict, key, kDictDataIntArray, array);
}
void SetDictionaryDictArray(TDictionary* dict, const std::u16string& key, TObjectArray* array) {
  SetDictionaryReference(dict, key, kDictDataDictArray, array);
}
void SetDictionarySubDictionary(TDictionary* dict, const std::u16string& key, TDictionary* sub) {
  SetDictionaryReference(dict, key, kDictDataSubDictionary, sub);
}
void SetDictionaryDoubleArrayRef(TDictionary* dict, const std::u16string& key, TDoubleArray* array) {
  SetDictionaryReference(dict, key, kDictDataDoubleArray, array);
}
void SetDictionaryUStrArrayRef(TDictionary* dict, const std::u16string& key, TUStrArray* array) {
  SetDictionaryReference(dict, key, kDictDataUStrArray, array);
}
void SetDictionaryStrArray(TDictionary* dict, const std::u16string& key, const TStrArray* array) {
  if (dict != nullptr) PutDictionaryValue(dict, new TDictStrArray(array), key);
}
void SetDictionaryLongIntArray(TDictionary* dict, const std::u16string& key, const TLongIntArray* array) {
  if (dict != nullptr) PutDictionaryValue(dict, new TDictLongIntArray(array), key);
}

// ---- Getters ---------------------------------------------------------------------------------

bool GetDictionaryBooleanOK(const TDictionary* dict, const std::u16string& key, bool& value) {
  TDictValue* v = FindDictionaryValue(dict, key);
  if (auto* b = dynamic_cast<TDictBoolean*>(v)) {
    value = b->fValue;
    return true;
  }
  if (auto* n = dynamic_cast<TDictNumber*>(v)) {
    value = n->fValue == 1;
    return true;
  }
  return false;
}

bool GetDictionaryLongIntOK(const TDictionary* dict, const std::u16string& key, int32_t& value) {
  TDictValue* v = FindDictionaryValue(dict, key);
  if (auto* n = dynamic_cast<TDictNumber*>(v)) {
    value = n->fValue;
    return true;
  }
  if (auto* b = dynamic_cast<TDictBoolean*>(v)) {
    value = b->fValue ? 1 : 0;
    return true;
  }
  return false;
}

bool GetDictionaryUIntOK(const TDictionary* dict, const std::u16string& key, uint32_t& value) {
  auto* v = dynamic_cast<TDictUInt*>(FindDictionaryValue(dict, key));
  if (v == nullptr) return false;
  value = v->fValue;
  return true;
}

bool GetDictionaryInt64OK(const TDictionary* dict, const std::u16string& key, int64_t& value) {
  auto* v = dynamic_cast<TDictSInt64*>(FindDictionaryValue(dict, key));
  if (v == nullptr) return false;
  value = v->fValue;
  return true;
}

bool GetDictionaryDoubleOK(const TDictionary* dict, const std::u16string& key, double& value) {
  auto* v = dynamic_cast<TDictDouble*>(FindDictionaryValue(dict, key));
  if (v == nullptr) return false;
  value = v->fValue;
  return true;
}

bool GetDictionaryDateOK(const TDictionary* dict, const std::u16string& key, double& value) {
  auto* v = dynamic_cast<TDictDoubleDate*>(FindDictionaryValue(dict, key));
  if (v == nullptr) return false;
  value = v->fValue;
  return true;
}

bool GetDictionaryStringOK(const TDictionary* dict, const std::u16string& key, std::string& value) {
  TDictValue* v = FindDictionaryValue(dict, key);
  if (auto* s = dynamic_cast<TDictStr*>(v)) {
    value = s->fValue;
    return true;
  }
  if (auto* u = dynamic_cast<TDictUStr*>(v)) {
    value = UStrToMacRoman(u->fValue);
    return true;
  }
  return false;
}

bool GetDictionaryUnicodeStringOK(const TDictionary* dict, const std::u16string& key, std::u16string& value) {
  try {
    TDictValue* v = FindDictionaryValue(dict, key);
    if (auto* u = dynamic_cast<TDictUStr*>(v)) {
      value = u->fValue;
      return true;
    }
    if (auto* s = dynamic_cast<TDictStr*>(v)) {
      value = MacRomanToUStr(s->fValue);
      return true;
    }
  } catch (const std::exception& e) {
    WriteDebugLog(std::string("Exception during GetDictionaryUnicodeStringOK: ") + e.what());
  }
  return false;
}

bool GetDictionaryColorOK(const TDictionary* dict, const std::u16string& key, RGBColor& color) {
  TDictValue* v = FindDictionaryValue(dict, key);
  if (auto* u = dynamic_cast<TDictUStr*>(v)) return ParseColor(u->fValue, color);
  if (auto* s = dynamic_cast<TDictStr*>(v)) return ParseColor(MacRomanToUStr(s->fValue), color);
  return false;
}

bool GetDictionaryDataOK(const TDictionary* dict, const std::u16string& key, void* buffer) {
  TDictData* data = DataEntry(dict, key);
  return data != nullptr && GetDictionaryDataOK(dict, key, buffer, data->GetSize());
}

bool GetDictionaryDataOK(const TDictionary* dict, const std::u16string& key, void* buffer, int32_t bufferSize) {
  TDictData* data = DataEntry(dict, key);
  if (data == nullptr || buffer == nullptr || bufferSize < 0) return false;
  size_t room = static_cast<size_t>(bufferSize);
  if (data->IsReference()) {
    TObj* obj = data->GetObject();
    std::memcpy(buffer, &obj, std::min(room, sizeof obj));
  } else if (data->GetBytes() != nullptr) {
    std::memcpy(buffer, data->GetBytes(), std::min(room, static_cast<size_t>(data->GetSize())));
  }
  return true;
}

bool GetDictionaryDataSizeOK(const TDictionary* dict, const std::u16string& key, int32_t& size) {
  TDictData* data = DataEntry(dict, key);
  if (data == nullptr) return false;
  size = data->GetSize();
  return true;
}

bool GetDictionaryDataKindOK(const TDictionary* dict, const std::u16string& key, int32_t& kind) {
  TDictData* data = DataEntry(dict, key);
  if (data == nullptr) return false;
  kind = data->GetKind();
  return true;
}

void* GetDictionaryPointer(const TDictionary* dict, const std::u16string& key, bool& missing) {
  TDictData* data = DataEntry(dict, key);
  missing = data == nullptr;
  return data == nullptr ? nullptr : data->GetPointer();
}

bool GetDictionaryObjectOK(const TDictionary* dict, const std::u16string& key, TObj*& object) {
  object = nullptr;
  TDictData* data = DataEntry(dict, key);
  if (data == nullptr || !data->IsReference() || data->GetKind() != kDictDataStrArray) return false;
  object = data->GetObject();
  return true;
}

bool GetDictionaryIntArrayRefOK(const TDictionary* dict, const std::u16string& key, TLongIntArray*& array) {
  array = dynamic_cast<TLongIntArray*>(ReferenceOfKind(dict, key, kDictDataIntArray));
  return array != nullptr;
}

bool GetDictionaryDictArrayOK(const TDictionary* dict, const std::u16string& key, TObjectArray*& array) {
  array = dynamic_cast<TObjectArray*>(ReferenceOfKind(dict, key, kDictDataDictArray));
  return array != nullptr;
}

bool GetDictionarySubDictionaryOK(const TDictionary* dict, const std::u16string& key, TDictionary*& sub) {
  sub = dynamic_cast<TDictionary*>(ReferenceOfKind(dict, key, kDictDataSubDictionary));
  return sub != nullptr;
}

bool GetDictionaryStrArrayOK(const TDictionary* dict, const std::u16string& key, TStrArray*& array) {
  array = nullptr;
  TDictValue* v = FindDictionaryValue(dict, key);
  if (auto* held = dynamic_cast<TDictStrArray*>(v)) {
    array = held->fArray->Clone();
  } else if (auto* s = dynamic_cast<TStrArray*>(ReferenceOfKind(dict, key, kDictDataStrArray))) {
    array = s->Clone();
  } else if (auto* u = dynamic_cast<TUStrArray*>(ReferenceOfKind(dict, key, kDictDataUStrArray))) {
    array = ToStrArray(*u);
  }
  return array != nullptr;
}

bool GetDictionaryUStrArrayOK(const TDictionary* dict, const std::u16string& key, TUStrArray*& array) {
  array = nullptr;
  TDictValue* v = FindDictionaryValue(dict, key);
  if (auto* held = dynamic_cast<TDictStrArray*>(v)) {
    array = ToUStrArray(*held->fArray);
  } else if (auto* s = dynamic_cast<TStrArray*>(ReferenceOfKind(dict, key, kDictDataStrArray))) {
    array = ToUStrArray(*s);
  } else if (auto* u = dynamic_cast<TUStrArray*>(ReferenceOfKind(dict, key, kDictDataUStrArray))) {
    array = u->Clone();
  }
  return array != nullptr;
}

bool GetDictionaryDoubleArrayOK(const TDictionary* dict, const std::u16string& key, TDoubleArray*& array) {
  array = nullptr;
  const TDoubleArray* source = nullptr;
  if (auto* held = dynamic_cast<TDictDoubleArray*>(FindDictionaryValue(dict, key))) {
    source = held->fArray.get();
  } else {
    source = dynamic_cast<TDoubleArray*>(ReferenceOfKind(dict, key, kDictDataDoubleArray));
  }
  if (source == nullptr) return false;
  array = new TDoubleArray(static_cast<uint32_t>(source->Count()));
  array->Assign(*source);
  return true;
}
