#include "panes/lookup/interlinear_setup.h"

#include <algorithm>
#include <cstring>
#include <mutex>

#include "app/wiring/program_settings_lists.h"
#include "foundation/setting_descriptors.h"
#include "foundation/settings_cache.h"
#include "foundation/string_access.h"
#include "foundation/string_arrays.h"
#include "foundation/threads.h"
#include "framework/services/module_titles.h"
#include "modules/entry/module_entry.h"
#include "modules/text/references/name_rules.h"
#include "modules/text/version.h"
#include "platform/data/byte_buffer.h"
#include "platform/data/dictionary.h"
#include "framework/modules/module_icons.h"
#include "settings/lists/interlinear_sets.h"

std::atomic<bool> gInterlinearBatchBuild{false};

namespace {

// The maker's tagged Hebrew Bible, tagged Greek New Testament and an English
// translation keyed to key numbers.
constexpr const char* kDefaultSources[] = {"QBHS", "QGNT", "KJVK"};

constexpr int32_t kFixedPopupItems = 12;
constexpr int32_t kTrailingPopupItems = 3;

std::atomic<TParallelDatabaseFitsProc> gParallelFits{nullptr};

const SettingRec& SourceSetting(int32_t role) {
  if (role == kInterlinearOldTestamentSource) return kSettingOtInterlinearSource;
  if (role == kInterlinearNewTestamentSource) return kSettingNtInterlinearSource;
  return kSettingKeyInterlinearSource;
}

bool IsInstalledText(const std::string& name) {
  const TSortedStringArray* texts = GetModuleNameList(1);
  return texts != nullptr && !name.empty() && texts->Contains(name);
}

// The text a source setting names; an empty setting takes its default first.
TVersion* SourceText(int32_t role, bool& filled) {
  const SettingRec& setting = SourceSetting(role);
  std::string name = GetStrSetting(setting);
  if (name.empty()) {
    GetDefaultInterlinearSource(role, name);
    if (name.empty()) return nullptr;
    SetStrSetting(setting, name, true);
    filled = true;
  }
  return GetTextModule(name, 0);
}

bool IsSourceLanguage(int16_t language) {
  return language == 2 || language == 3 || language == 6 || language == 7 || language == 8 || language == 10;
}

bool IsTagged(const TProtoVersion* text) {
  const auto* version = dynamic_cast<const TVersion*>(text);
  return text != nullptr && (text->fTagged || (version != nullptr && version->fKeyNumbers));
}

bool IsParallelDatabase(const std::string& name) { return EqualStrLoose(name, kHebrewGreekParallelName); }

bool SetFits(const TInterlinearSaveRec& set, const TProtoVersion* text) {
  for (int32_t n = 1; n <= set.moduleNames->Count(); ++n) {
    if (!IsParallelDatabase(set.moduleNames->Get(n))) continue;
    const TParallelDatabaseFitsProc fits = gParallelFits.load();
    if (fits != nullptr && fits(text)) return true;
  }
  for (int32_t flag : {1, 3, 4, 5, 7, 9})
    if (set.GetFlag(flag) != 0) return true;
  return false;
}

}  // namespace

void GetDefaultInterlinearSource(int32_t role, std::string& name) {
  name.clear();
  if (role < kInterlinearOldTestamentSource || role > kInterlinearKeySource) return;
  const std::string candidate = kDefaultSources[role - 1];
  if (IsInstalledText(candidate)) name = candidate;
}

bool CanShowInterlinear(const TProtoVersion* text) {
  return IsTagged(text) && IsKnownEditionName(text->fLang, text->GetModuleName(), false);
}

bool CanShowOriginalInterlinear(const TProtoVersion* text) {
  if (!CanShowInterlinear(text) || text->fCorpus != 0) return false;
  // The Greek and Hebrew source editions are the interlinear's own lines.
  return !(IsSourceLanguage(text->fLang) && IsKnownEditionName(text->fLang, text->GetModuleName(), true));
}

void ResolveInterlinearModules(TInterlinearSaveRec& set, TInterlinearSlots& slots) {
  slots.fill(nullptr);
  if (!IsMainThread() || gInterlinearBatchBuild.load()) return;
  bool filled = false;
  int32_t used = 0;
  bool sources = set.moduleNames->Count() > 0;
  for (int32_t flag : {1, 6, 7, 8, 9, 10}) sources = sources || set.GetFlag(flag) != 0;
  if (sources) {
    slots[0] = SourceText(kInterlinearOldTestamentSource, filled);
    slots[1] = SourceText(kInterlinearNewTestamentSource, filled);
    used = 2;
  }
  if (set.GetFlag(3) != 0) slots[used++] = SourceText(kInterlinearKeySource, filled);

  int32_t row = 1;
  while (row <= set.moduleNames->Count() && used + row <= kInterlinearSlotCount) {
    const std::string name = set.moduleNames->Get(row);
    if (IsParallelDatabase(name)) {
      ++row;  // drawn by the correspondence lines, not a slot of its own
      continue;
    }
    TVersion* text = IsInstalledText(name) ? GetTextModule(name, 0) : nullptr;
    if (text == nullptr) {
      // No longer installed: the row leaves the set and the next moves up.
      set.moduleNames->Delete(row);
      continue;
    }
    slots[static_cast<size_t>(used + row - 1)] = text;
    ++row;
  }
  if (filled) {
    if (TSettingsCache* cache = GetSettingsCache(kSettingOtInterlinearSource.fLocation)) cache->Save();
  }
}

std::vector<std::vector<uint8_t>> SavedInterlinearSetData() {
  std::vector<std::vector<uint8_t>> sets;
  for (const TDictionaryPtr& dict : ProgramSettingsLists().interlinears) {
    int32_t size = 0;
    if (!GetDictionaryDataSizeOK(dict.get(), kInterlinearSetDataKey, size) || size <= 0) continue;
    std::vector<uint8_t> bytes(static_cast<size_t>(size));
    if (GetDictionaryDataOK(dict.get(), kInterlinearSetDataKey, bytes.data(), size)) sets.push_back(std::move(bytes));
  }
  return sets;
}

void SetParallelDatabaseFitsProc(TParallelDatabaseFitsProc proc) { gParallelFits.store(proc); }

bool InterlinearRowFits(const TProtoVersion* text, const std::string& row) {
  if (row.empty()) return false;
  if (IsParallelDatabase(row)) {
    const TParallelDatabaseFitsProc fits = gParallelFits.load();
    return text != nullptr && fits != nullptr && fits(text);
  }
  return IsInstalledText(row);
}

void LoadInterlinearSettings(const TProtoVersion* text, const std::vector<std::vector<uint8_t>>& savedSets,
                             TInterlinearSaveRec& set, TInterlinearSlots& slots) {
  TInterlinearSaveRec chosen;
  for (int32_t flag = 1; flag <= kInterlinearFlagCount; ++flag) chosen.SetFlag(flag, 0);
  for (int32_t flag : {2, 3, 4, 8}) chosen.SetFlag(flag, 1);
  chosen.moduleNames->Clear();
  for (const std::vector<uint8_t>& bytes : savedSets) {
    TByteBuffer buffer(static_cast<int32_t>(bytes.size()));
    if (!bytes.empty()) std::memcpy(buffer.GetData(), bytes.data(), bytes.size());
    TInterlinearSaveRec saved;
    int32_t pos = 0;
    saved.ReadFromBuffer(&buffer, pos, false);
    if (SetFits(saved, text)) {
      chosen.Assign(saved);
      break;
    }
  }
  set.moduleNames->Clear();  // the copy lays its rows over the old ones
  set.Assign(chosen);
  set.SetFlag(2, 0);
  ResolveInterlinearModules(set, slots);
}

std::vector<std::string> InterlinearPopupModuleItems(const std::vector<std::string>& items, int32_t savedSetCount) {
  std::vector<std::string> modules;
  const auto count = static_cast<int32_t>(items.size());
  const int32_t first = kFixedPopupItems + std::max(savedSetCount, 0) + 1;
  for (int32_t n = first; n <= count - kTrailingPopupItems; ++n) {
    const std::string& item = items[static_cast<size_t>(n - 1)];
    if (item == "-") continue;
    std::string name;
    GetModuleDisplayName(item, 1, name);
    modules.push_back(name);
  }
  return modules;
}

void ReorderInterlinearRows(const std::vector<std::string>& moduleItems, TInterlinearSaveRec& set,
                            TInterlinearSlots& slots) {
  int32_t row = 0;
  std::vector<std::string> ordered;
  for (const std::string& name : moduleItems)
    if (set.moduleNames->Contains(name, true)) ordered.push_back(name);
  for (const std::string& name : ordered) {
    if (++row > set.moduleNames->Count()) break;
    set.moduleNames->Put(name, row);
  }
  ResolveInterlinearModules(set, slots);
}
