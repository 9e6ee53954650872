#include "settings/records/display_rec.h"

#include "foundation/number_format.h"
#include "foundation/text_convert.h"
#include "foundation/text_sizes_colours.h"
#include "platform/data/dictionary.h"
#include "platform/data/record_fields.h"

namespace {

constexpr int32_t kDocNameField = 32;

void MakeIfNil(TDictionary*& dict) {
  if (dict == nullptr) NewDictionary(dict);
}

// One dump line: line break, prefix, tab, then the labelled values.
void AddDumpLine(std::u16string& s, const std::u16string& prefix, const std::u16string& text) {
  s += u"\n" + prefix + u"\t" + text;
}

}  // namespace

// ---- Comparison routines -------------------------------------------------------------

void PutBooleanIfDiffers(bool value, bool defaultValue, const std::u16string& key, TDictionary*& dict) {
  if (value == defaultValue) return;
  MakeIfNil(dict);
  SetDictionaryBoolean(dict, key, value);
}

void PutLongIntIfDiffers(int32_t value, int32_t defaultValue, const std::u16string& key, TDictionary*& dict) {
  if (value == defaultValue) return;
  MakeIfNil(dict);
  SetDictionaryLongInt(dict, key, value);
}

void PutMacStringIfDiffers(const std::string& value, const std::string& defaultValue, const std::u16string& key,
                           TDictionary*& dict) {
  if (value == defaultValue) return;
  MakeIfNil(dict);
  PutMacStringKey(dict, key, value);
}

void PutUStringIfDiffers(const std::u16string& value, const std::u16string& defaultValue,
                         const std::u16string& key, TDictionary*& dict) {
  if (value == defaultValue) return;
  MakeIfNil(dict);
  SetDictionaryUnicodeString(dict, key, value);
}

void PutColorIfDiffers(const RGBColor& value, const RGBColor& defaultValue, const std::u16string& key,
                       TDictionary*& dict) {
  if (SameColor(value, defaultValue)) return;
  MakeIfNil(dict);
  SetDictionaryColor(dict, key, value);
}

// ---- Dictionary forms ------------------------------------------------------------------

void PutMacStringKey(TDictionary* dict, const std::u16string& key, const std::string& value) {
  SetDictionaryUnicodeString(dict, key, MacRomanToUStr(value));
}

void ReadInt32Key(const TDictionary* dict, const std::u16string& key, int32_t& field) {
  int32_t value = 0;
  if (GetDictionaryLongIntOK(dict, key, value)) field = value;
}

void ReadInt16Key(const TDictionary* dict, const std::u16string& key, int16_t& field) {
  int32_t value = 0;
  if (GetDictionaryLongIntOK(dict, key, value)) field = static_cast<int16_t>(value);
}

void ReadInt8Key(const TDictionary* dict, const std::u16string& key, int8_t& field) {
  int32_t value = 0;
  if (GetDictionaryLongIntOK(dict, key, value)) field = static_cast<int8_t>(value);
}

void ReadBooleanKey(const TDictionary* dict, const std::u16string& key, bool& field) {
  bool value = false;
  if (GetDictionaryBooleanOK(dict, key, value)) field = value;
}

void ReadMacStringKey(const TDictionary* dict, const std::u16string& key, std::string& field) {
  std::string value;
  if (GetDictionaryStringOK(dict, key, value)) field = value;
}

void ReadColorKey(const TDictionary* dict, const std::u16string& key, RGBColor& field) {
  RGBColor value;
  if (GetDictionaryColorOK(dict, key, value)) field = value;
}

TDictionary* NewDisplayDictionary() {
  TDictionary* dict = nullptr;
  NewDictionary(dict);
  return dict;
}

void SetDictionaryLongIntValue(TDictionary* dict, const std::u16string& key, int32_t value) {
  SetDictionaryLongInt(dict, key, value);
}

void SetDictionaryBooleanValue(TDictionary* dict, const std::u16string& key, bool value) {
  SetDictionaryBoolean(dict, key, value);
}

bool ReadLongIntArrayKey(const TDictionary* dict, const std::u16string& key, std::vector<int32_t>& values) {
  const TLongIntArray* array = nullptr;
  if (auto* copied = dynamic_cast<const TDictLongIntArray*>(FindDictionaryValue(dict, key))) {
    array = copied->fArray.get();
  } else {
    TLongIntArray* referenced = nullptr;
    if (GetDictionaryIntArrayRefOK(dict, key, referenced)) array = referenced;
  }
  if (array == nullptr) return false;
  values.clear();
  for (int32_t i = 1; i <= array->Count(); ++i) values.push_back(array->Get(i));
  return true;
}

void PutLongIntArrayKey(TDictionary* dict, const std::u16string& key, const std::vector<int32_t>& values) {
  TLongIntArray array;
  for (int32_t v : values) array.Add(v);
  SetDictionaryLongIntArray(dict, key, &array);
}

// ---- Colour codes ------------------------------------------------------------------------

bool SameColor(const RGBColor& a, const RGBColor& b) {
  return a.red == b.red && a.green == b.green && a.blue == b.blue;
}

int16_t ColorToColorCode(const RGBColor& color) {
  for (int16_t code = 1; code <= 22; ++code) {
    RGBColor standard;
    GetColorCodeRGB(code, standard);
    if (SameColor(standard, color)) return code;
  }
  return 21;
}

int16_t ColorToTintCode(const RGBColor& color) {
  for (int16_t tint = 1; tint <= 10; ++tint) {
    RGBColor standard;
    GetBkgrTintRGB(tint, standard);
    if (SameColor(standard, color)) return tint;
  }
  return 10;
}

// ---- TVersionTypeRec -----------------------------------------------------------------------

TVersionTypeRec::TVersionTypeRec(int16_t corpus, int16_t language, int32_t flags, int16_t docClass,
                                 int16_t display)
    : fVCorpus(corpus), fVLang(language), fVFlags(flags), fVDocClass(docClass), fVDisplay(display) {}

TRecord* TVersionTypeRec::Clone() const {
  return new TVersionTypeRec(fVCorpus, fVLang, fVFlags, fVDocClass, fVDisplay);
}

void TVersionTypeRec::ReadFromBuffer(TByteBuffer* buffer, int32_t& pos, bool swap) {
  BufGetInt16(buffer, swap, fVCorpus, pos);
  BufGetInt16(buffer, swap, fVLang, pos);
  BufGetInt32(buffer, swap, fVFlags, pos);
  BufGetInt16(buffer, swap, fVDocClass, pos);
  BufGetInt16(buffer, swap, fVDisplay, pos);
}

void TVersionTypeRec::WriteToBuffer(TByteBuffer* buffer, int32_t& pos, bool swap) const {
  BufPutInt16(buffer, fVCorpus, swap, pos);
  BufPutInt16(buffer, fVLang, swap, pos);
  BufPutInt32(buffer, fVFlags, swap, pos);
  BufPutInt16(buffer, fVDocClass, swap, pos);
  BufPutInt16(buffer, fVDisplay, swap, pos);
}

namespace {

const TKeyedField<TVersionTypeRec> kTypeKeys[] = {
    {u"versioninfo.corpus", &TVersionTypeRec::fVCorpus},     {u"versioninfo.lang", &TVersionTypeRec::fVLang},
    {u"versioninfo.flags", &TVersionTypeRec::fVFlags},       {u"versioninfo.docclass", &TVersionTypeRec::fVDocClass},
    {u"versioninfo.display", &TVersionTypeRec::fVDisplay},
};

const TKeyedField<TVersionInfoRec> kInfoKeys[] = {
    {u"versioninfo.docname", &TVersionInfoRec::fDocName},
    {u"versioninfo.corpus", &TVersionInfoRec::fCorpus},
    {u"versioninfo.lang", &TVersionInfoRec::fLang},
    {u"versioninfo.minversion", &TVersionInfoRec::fMinVersion},
    {u"versioninfo.flags", &TVersionInfoRec::fFlags},
    {u"versioninfo.docclass", &TVersionInfoRec::fDocClass},
    {u"versioninfo.display", &TVersionInfoRec::fDisplay},
};

}  // namespace

TDictionary* TVersionTypeRec::ToDictionary() const { return KeyedDictionary<TVersionTypeRec>(*this, kTypeKeys); }

void TVersionTypeRec::FromDictionary(const TDictionary* dict) {
  ReadKeyedFields<TVersionTypeRec>(*this, kTypeKeys, dict);
}

bool TVersionTypeRec::DiffersFrom(const TDisplayRec* other, TDictionary*& diff) const {
  return KeyedDifferences<TVersionTypeRec>(*this, other, kTypeKeys, diff);
}

std::u16string TVersionTypeRec::ToUString(const std::u16string& prefix) const {
  std::u16string s = TDisplayRec::ToUString(prefix);
  AddDumpLine(s, prefix,
              u"fVCorpus: " + NumToUStr(fVCorpus) + u",\tfVLang: " + NumToUStr(fVLang) + u",\tfVFlags: " +
                  NumToUStr(fVFlags));
  AddDumpLine(s, prefix, u"fVDocClass: " + NumToUStr(fVDocClass) + u",\tfVDisplay: " + NumToUStr(fVDisplay));
  return s + u"\n";
}

// ---- TVersionInfoRec -----------------------------------------------------------------------

TVersionInfoRec::~TVersionInfoRec() { delete fTypeRec; }

void TVersionInfoRec::Assign(const TVersionInfoRec& other) { CopyKeyedFields<TVersionInfoRec>(*this, other, kInfoKeys); }

TVersionTypeRec* TVersionInfoRec::GetTypeRec() {
  if (fTypeRec == nullptr) fTypeRec = new TVersionTypeRec(fCorpus, fLang, fFlags, fDocClass, fDisplay);
  return fTypeRec;
}

bool TVersionInfoRec::IsCorrupt() const {
  if (fMinVersion < 0 || fMinVersion > 10000) return true;
  if (fLang < -25 || fLang > 25) return true;
  if (fCorpus < -100 || fCorpus > 100) return true;
  if (fDocClass < -100 || fDocClass > 100) return true;
  return fDocName.find('\0') != std::string::npos;
}

TRecord* TVersionInfoRec::Clone() const {
  auto* copy = new TVersionInfoRec();
  copy->Assign(*this);
  return copy;
}

void TVersionInfoRec::ReadFromBuffer(TByteBuffer* buffer, int32_t& pos, bool swap) {
  BufGetPString(buffer, kDocNameField, fDocName, pos);
  for (int16_t* field : {&fCorpus, &fLang, &fMinVersion, &fFlags, &fDocClass, &fDisplay}) {
    BufGetInt16(buffer, swap, *field, pos);
  }
}

void TVersionInfoRec::WriteToBuffer(TByteBuffer* buffer, int32_t& pos, bool swap) const {
  BufPutPString(buffer, fDocName, kDocNameField, pos);
  for (int16_t field : {fCorpus, fLang, fMinVersion, fFlags, fDocClass, fDisplay}) {
    BufPutInt16(buffer, field, swap, pos);
  }
}

TDictionary* TVersionInfoRec::ToDictionary() const { return KeyedDictionary<TVersionInfoRec>(*this, kInfoKeys); }

void TVersionInfoRec::FromDictionary(const TDictionary* dict) {
  ReadKeyedFields<TVersionInfoRec>(*this, kInfoKeys, dict);
}

bool TVersionInfoRec::DiffersFrom(const TDisplayRec* other, TDictionary*& diff) const {
  return KeyedDifferences<TVersionInfoRec>(*this, other, kInfoKeys, diff);
}

std::u16string TVersionInfoRec::ToUString(const std::u16string& prefix) const {
  std::u16string s = TDisplayRec::ToUString(prefix);
  AddDumpLine(s, prefix, u"fDocName: " + MacRomanToUStr(fDocName));
  AddDumpLine(s, prefix,
              u"fCorpus: " + NumToUStr(fCorpus) + u",\tfLang: " + NumToUStr(fLang) + u",\tfMinVersion: " +
                  NumToUStr(fMinVersion));
  AddDumpLine(s, prefix,
              u"fFlags: " + NumToUStr(fFlags) + u",\tfDocClass: " + NumToUStr(fDocClass) + u",\tfDisplay: " +
                  NumToUStr(fDisplay));
  return s + u"\n";
}

// ---- TVInfoArray ---------------------------------------------------------------------------

TVersionTypeRec* TVInfoArray::GetInfo(int32_t index) const {
  if (index < 1 || index > Count()) return nullptr;
  return dynamic_cast<TVersionTypeRec*>(Get(index));
}
