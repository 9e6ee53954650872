#include "settings/lists/interlinear_sets.h"

#include "platform/data/byte_buffer.h"
#include "platform/data/dictionary.h"
#include "platform/data/record_fields.h"
#include "platform/text/string_lists.h"
#include "settings/records/record_padding.h"

namespace {
constexpr int32_t kNameFieldSize = 32;
}

TInterlinearSaveRec::TInterlinearSaveRec() : moduleNames(std::make_unique<TStrArray>()) {
  SetDefaults(false, 0);
}

TInterlinearSaveRec* TInterlinearSaveRec::CreateWith(bool flag, int32_t value) {
  auto* rec = new TInterlinearSaveRec();
  rec->SetDefaults(flag, value);
  return rec;
}

void TInterlinearSaveRec::SetDefaults(bool flag, int32_t value) {
  for (uint8_t& f : optionFlags) f = 0;
  optionFlags[1] = flag ? static_cast<uint8_t>(value) : 0;
  const uint8_t on = flag ? 1 : 0;
  optionFlags[2] = on;
  optionFlags[3] = on;
  optionFlags[7] = on;
  moduleNames->Clear();
}

uint8_t TInterlinearSaveRec::GetFlag(int32_t index) const {
  return index >= 1 && index <= kInterlinearFlagCount ? optionFlags[index - 1] : 0;
}

void TInterlinearSaveRec::SetFlag(int32_t index, uint8_t value) {
  if (index >= 1 && index <= kInterlinearFlagCount) optionFlags[index - 1] = value;
}

void TInterlinearSaveRec::Assign(const TInterlinearSaveRec& other) {
  for (int32_t i = 0; i < kInterlinearFlagCount; ++i) optionFlags[i] = other.optionFlags[i];
  moduleNames->CopyFrom(*other.moduleNames, other.moduleNames->Count());
}

TRecord* TInterlinearSaveRec::Clone() const {
  auto* copy = new TInterlinearSaveRec();
  copy->Assign(*this);
  return copy;
}

void TInterlinearSaveRec::ReadFromBuffer(TByteBuffer* buffer, int32_t& pos, bool swap) {
  SkipBytes(pos, 38);
  for (uint8_t& f : optionFlags) {
    uint8_t b = 0;
    if (BufGetByte(buffer, b, pos)) f = b;
  }
  moduleNames->Clear();
  for (int32_t i = 0; i < kInterlinearNameCount; ++i) {
    std::string name;
    if (BufGetPString(buffer, kNameFieldSize, name, pos) && !name.empty()) moduleNames->Add(name);
  }
}

void TInterlinearSaveRec::WriteToBuffer(TByteBuffer* buffer, int32_t& pos, bool swap) const {
  PutZeroBytes(buffer, 4 * 9, pos);
  BufPutInt16(buffer, 0, swap, pos);
  for (uint8_t f : optionFlags) BufPutByte(buffer, f, pos);
  for (int32_t i = 1; i <= kInterlinearNameCount; ++i) {
    BufPutPString(buffer, moduleNames->Get(i), kNameFieldSize, pos);
  }
}

void SetInterlinearSetData(TDictionary* dict, const TInterlinearSaveRec& rec) {
  TByteBuffer bytes(TInterlinearSaveRec::StoredSize());
  int32_t pos = 0;
  rec.WriteToBuffer(&bytes, pos, false);
  SetDictionaryData(dict, kInterlinearSetDataKey, bytes.GetData(), bytes.GetSize());
}

TDictionary* MakeDefaultInterlinearDict() {
  TDictionary* dict = nullptr;
  NewDictionary(dict);
  TInterlinearSaveRec rec;
  SetInterlinearSetData(dict, rec);
  return dict;
}

TInterlinearsFile::TInterlinearsFile(const TFile* folder) : TOwnFolderSettingsFile(kInterlinearsFileIndex, folder) {
  if (!NeedsFirstFill()) return;
  SetLongInt(kSettingsRevNumKey, 0, false, 0);
  SetLongInt(kSettingsNumDataTypesKey, 0, true, 1);
  TDictionaryPtr set(MakeDefaultInterlinearDict());
  std::u16string name;
  GetLocalizedListString(kStringsGeneral, kDefaultInterlinearNameList, kDefaultInterlinearNameIndex, name);
  SetDictionaryUnicodeString(set.get(), kInterlinearSetNameKey, name);
  std::unique_ptr<TInterlinearSaveRec> rec(TInterlinearSaveRec::CreateWith(true, 1));
  SetInterlinearSetData(set.get(), *rec);
  SetObj(kInterlinearInfoDictKey, 1, true, std::move(set));
}
