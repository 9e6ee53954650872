#include "settings/files/display_settings_file.h"

#include "platform/data/dictionary.h"
#include "settings/records/display_rec.h"

namespace {

TDictionary* SubDictionary(const TDictionary* dict, const std::u16string& key) {
  TDictionary* sub = nullptr;
  return GetDictionarySubDictionaryOK(dict, key, sub) ? sub : nullptr;
}

// Stores sub under the key, releasing what the key held before with its contents.
void PutSubDictionary(TDictionary* dict, const std::u16string& key, TDictionary* sub) {
  auto it = dict->fMap.find(key);
  if (it != dict->fMap.end()) {
    if (auto* data = dynamic_cast<TDictData*>(it->second.get())) data->FreeContents();
    dict->fMap.erase(it);
  }
  SetDictionarySubDictionary(dict, key, sub);
}

TDictionary* DefaultsOf(TDisplayRec* rec) { return rec != nullptr ? rec->ToDictionary() : nullptr; }

}  // namespace

void TDisplaySettingsFile::FillMissingEntry(const std::u16string&, const std::u16string&,
                                            TDictionary*) {}

TDictionary* TDisplaySettingsFile::KindDictLocked(TDictionary& dict,
                                                  const std::u16string& displayKey,
                                                  bool& repaired) {
  TDictionary* kind = SubDictionary(&dict, displayKey);
  if (kind != nullptr && SubDictionary(kind, kDisplayDefaultKey) != nullptr) return kind;
  TDictionary* defaults = DefaultsOf(MakeDefaultRecord(displayKey).get());
  if (defaults == nullptr) return kind;
  if (kind == nullptr) {
    kind = new TDictionary();
    PutSubDictionary(&dict, displayKey, kind);
  }
  PutSubDictionary(kind, kDisplayDefaultKey, defaults);
  MarkChangedLocked(displayKey);
  repaired = true;
  return kind;
}

bool TDisplaySettingsFile::MergeModuleLocked(TDictionary* kind, const std::u16string& moduleName,
                                             TDictionary* result) {
  // The default's own key is never a module's.
  if (kind == nullptr || moduleName == kDisplayDefaultKey) return false;
  TDictionary* entry = SubDictionary(kind, moduleName);
  if (entry == nullptr) return false;
  MergeDictionary(result, entry);
  return true;
}

TDictionaryPtr TDisplaySettingsFile::GetDisplayDict(const std::u16string& displayKey,
                                                    const std::u16string& moduleName) {
  TDictionaryPtr result;
  bool repaired = false;
  bool found = false;
  UseDict([&](TDictionary& dict) {
    TDictionary* kind = KindDictLocked(dict, displayKey, repaired);
    TDictionary* defaults = kind != nullptr ? SubDictionary(kind, kDisplayDefaultKey) : nullptr;
    if (defaults == nullptr) return;
    result = CopyDictionaryPtr(defaults);
    found = MergeModuleLocked(kind, moduleName, result.get());
  });
  if (repaired) Save();
  // The default's own key asks for no module's entry to be made.
  if (!result || found || moduleName == kDisplayDefaultKey) return result;
  FillMissingEntry(displayKey, moduleName, result.get());
  UseDict(
      [&](TDictionary& dict) {
        MergeModuleLocked(SubDictionary(&dict, displayKey), moduleName, result.get());
      },
      false);
  return result;
}

std::unique_ptr<TDisplayRec> TDisplaySettingsFile::GetDisplayRecord(
    const std::u16string& displayKey, const std::u16string& moduleName) {
  std::unique_ptr<TDisplayRec> rec = MakeDefaultRecord(displayKey);
  if (!rec) return nullptr;
  TDictionaryPtr dict = GetDisplayDict(displayKey, moduleName);
  if (dict) rec->FromDictionary(dict.get());
  return rec;
}

void TDisplaySettingsFile::SetDisplayDict(const std::u16string& displayKey,
                                          const std::u16string& moduleName, bool save,
                                          const TDisplayRec& record) {
  std::unique_ptr<TDisplayRec> defaults = MakeDefaultRecord(displayKey);
  if (!defaults || moduleName == kDisplayDefaultKey) return;
  bool changed = false;
  UseDict(
      [&](TDictionary& dict) {
        bool repaired = false;
        TDictionary* kind = KindDictLocked(dict, displayKey, repaired);
        if (kind == nullptr) return;
        defaults->FromDictionary(SubDictionary(kind, kDisplayDefaultKey));
        TDictionary* diff = nullptr;
        if (!record.DiffersFrom(defaults.get(), diff)) {
          FreeDictionaryAndContents(diff);
          diff = new TDictionary();
        }
        PutSubDictionary(kind, moduleName, diff);
        MarkChangedLocked(displayKey);
        changed = true;
      },
      false);
  if (changed && save) Save();
}

void TDisplaySettingsFile::ResetDisplayKey(const std::u16string& displayKey,
                                           TDictionaryPtr defaults, bool save) {
  if (!defaults) return;
  UseDict(
      [&](TDictionary& dict) {
        auto* kind = new TDictionary();
        SetDictionarySubDictionary(kind, kDisplayDefaultKey, defaults.release());
        PutSubDictionary(&dict, displayKey, kind);
        MarkChangedLocked(displayKey);
      },
      false);
  // The reset kind is always written; save is kept for the callers' protocol.
  Save();
}

void TDisplaySettingsFile::ResetDisplayKeyToDefault(const std::u16string& displayKey, bool save) {
  std::unique_ptr<TDisplayRec> rec = MakeDefaultRecord(displayKey);
  if (!rec) return;
  ResetDisplayKey(displayKey, TDictionaryPtr(rec->ToDictionary()), save);
}

bool TDisplaySettingsFile::HasModuleEntry(const std::u16string& displayKey,
                                          const std::u16string& moduleName) {
  bool has = false;
  UseDict([&](TDictionary& dict) {
    TDictionary* kind = SubDictionary(&dict, displayKey);
    has = kind != nullptr && moduleName != kDisplayDefaultKey &&
          SubDictionary(kind, moduleName) != nullptr;
  });
  return has;
}
