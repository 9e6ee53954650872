#include "panes/document/pane_header_menus.h"

#include <algorithm>

#include "foundation/string_arrays.h"
#include "foundation/text_convert.h"
#include "panes/panetext/combined_texts.h"
#include "platform/data/byte_buffer.h"
#include "platform/data/dictionary.h"
#include "settings/lists/combined_texts.h"
#include "settings/lists/interlinear_sets.h"

namespace {

void WriteSets(TNewSettingsFile* file, const std::u16string& key, const TDictionaryList& sets) {
  if (file == nullptr) return;
  TDictionaryList copies;
  for (const TDictionaryPtr& set : sets) copies.push_back(TDictionaryPtr(CopyDictionary(set.get())));
  file->SetCountedObjArray(key, std::move(copies), true);
}

bool SameMembers(std::vector<std::string> a, std::vector<std::string> b) {
  std::sort(a.begin(), a.end());
  std::sort(b.begin(), b.end());
  return a == b;
}

}  // namespace

std::vector<std::string> CombinedTextVersionsOf(const TDictionary* set) {
  std::vector<std::string> versions;
  TObj* object = nullptr;
  if (set == nullptr || !GetDictionaryObjectOK(set, kCombinedTextVersionsKey, object)) return versions;
  if (const auto* list = dynamic_cast<const TStrArray*>(object))
    for (int32_t n = 1; n <= list->Count(); ++n) versions.push_back(list->Get(n));
  return versions;
}

std::u16string CombinedTextNameOf(const TDictionary* set) {
  std::u16string name;
  if (set != nullptr) GetDictionaryUnicodeStringOK(set, kCombinedTextNameKey, name);
  return name;
}

bool IsCombinedTextSaveDisabled(const std::string& module, const std::vector<std::string>& extras,
                                const TDictionaryList& sets) {
  if (extras.empty()) return true;
  std::vector<std::string> shown{module};
  shown.insert(shown.end(), extras.begin(), extras.end());
  // A saved set that merely holds the module and the last extra among other
  // versions is another combination and may be saved beside it.
  for (const TDictionaryPtr& set : sets)
    if (SameMembers(CombinedTextVersionsOf(set.get()), shown)) return true;
  return false;
}

std::u16string MakeCombinedTextName(const std::string& module, const std::vector<std::string>& extras,
                                    const std::u16string& givenName, const TDictionaryList& sets) {
  std::u16string name;
  if (extras.size() > 2) {
    name = !givenName.empty() ? givenName : AnsiToUStr(module + " + " + std::to_string(extras.size()));
  } else {
    std::string joined = module;
    for (const std::string& extra : extras) joined += " + " + extra;
    name = AnsiToUStr(joined);
  }
  std::u16string candidate = name;
  TDictionary* found = nullptr;
  for (int32_t n = 1; FindCombinedText(candidate, found, &sets); ++n)
    candidate = name + u" (" + AnsiToUStr(std::to_string(n)) + u")";
  return candidate;
}

std::u16string SaveCombinedText(const std::string& module, const std::vector<std::string>& extras,
                                const std::u16string& givenName, TDictionaryList& sets, TNewSettingsFile* file) {
  const std::u16string name = MakeCombinedTextName(module, extras, givenName, sets);
  TDictionaryPtr set = NewDictionaryPtr();
  SetDictionaryUnicodeString(set.get(), kCombinedTextNameKey, name);
  auto* versions = new TStrArray();
  versions->Add(module);
  for (const std::string& extra : extras) versions->Add(extra);
  SetDictionaryObject(set.get(), kCombinedTextVersionsKey, versions);
  sets.push_back(std::move(set));
  WriteSets(file, kCombinedTextInfoDictKey, sets);
  return name;
}

bool LoadInterlinearSetForModule(const std::vector<uint8_t>& data, TInterlinearSaveRec& rec,
                                 const TInterlinearRowFits& fits) {
  if (static_cast<int32_t>(data.size()) < TInterlinearSaveRec::StoredSize()) return false;
  TByteBuffer buffer(static_cast<int32_t>(data.size()));
  buffer.data = data;
  TInterlinearSaveRec loaded;
  int32_t pos = 0;
  loaded.ReadFromBuffer(&buffer, pos, false);
  for (int32_t n = loaded.moduleNames->Count(); n >= 1; --n)
    if (!fits || !fits(loaded.moduleNames->Get(n))) loaded.moduleNames->Delete(n);
  rec.Assign(loaded);
  return true;
}

bool ToggleInterlinearExtraRow(TInterlinearSaveRec& rec, const std::string& row) {
  TStrArray& rows = *rec.moduleNames;
  for (int32_t n = 1; n <= rows.Count(); ++n) {
    if (rows.Get(n) == row) {
      rows.Delete(n);
      return true;
    }
  }
  if (rows.Count() >= kInterlinearNameCount) return false;
  rows.Add(row);
  return true;
}

bool SaveInterlinearSet(const TInterlinearSaveRec& rec, TDictionaryList& sets, std::vector<std::u16string>& names,
                        const std::function<bool(std::u16string& name)>& askName, TNewSettingsFile* file) {
  // The set joins the list only once it has a name, so a cancelled dialog
  // leaves no nameless set behind.
  std::u16string name;
  if (!askName || !askName(name) || name.empty()) return false;
  TDictionaryPtr set = NewDictionaryPtr();
  SetDictionaryUnicodeString(set.get(), kInterlinearSetNameKey, name);
  SetInterlinearSetData(set.get(), rec);
  sets.push_back(std::move(set));
  names.clear();
  for (const TDictionaryPtr& each : sets) {
    std::u16string setName;
    GetDictionaryUnicodeStringOK(each.get(), kInterlinearSetNameKey, setName);
    names.push_back(setName);
  }
  WriteSets(file, kInterlinearInfoDictKey, sets);
  return true;
}

bool IsPaneLayoutItemEnabled(int32_t paneCount, int32_t splitIndex, int32_t paneIndex) {
  if (paneCount <= 1) return false;
  if (splitIndex <= 0) return true;
  return paneIndex >= splitIndex || splitIndex > 2;
}

namespace {

constexpr int32_t kRowItemFlags[9] = {3, 4, 5, 6, 7, 8, 9, 1, 10};
constexpr int32_t kShowRowsFlag = 2;

bool AnyRowItemChosen(const TInterlinearSaveRec& rec) {
  for (int32_t flag : kRowItemFlags)
    if (rec.GetFlag(flag) != 0) return true;
  return rec.moduleNames->Count() > 0;
}

}  // namespace

int32_t InterlinearRowItemFlag(int32_t n) { return n >= 1 && n <= 9 ? kRowItemFlags[n - 1] : 0; }

EInterlinearChoice ApplyInterlinearPopupChoice(TInterlinearSaveRec& rec, int32_t entry, int32_t itemCount,
                                               const std::vector<std::vector<uint8_t>>& savedSets,
                                               const std::string& moduleItem, const TInterlinearRowFits& fits) {
  const auto setCount = static_cast<int32_t>(savedSets.size());
  const int32_t firstRow = setCount + 4;
  if (entry < 1 || entry > itemCount || itemCount < firstRow + 8 + 3) return kInterlinearNoChange;
  if (entry == 1) return kInterlinearToggle;
  if (entry == itemCount) return kInterlinearSave;
  if (entry == itemCount - 1) return kInterlinearArrange;
  if (entry >= 3 && entry < 3 + setCount) {
    if (!LoadInterlinearSetForModule(savedSets[static_cast<size_t>(entry - 3)], rec, fits)) return kInterlinearNoChange;
  } else if (entry >= firstRow && entry < firstRow + 9) {
    const int32_t flag = InterlinearRowItemFlag(entry - firstRow + 1);
    rec.SetFlag(flag, rec.GetFlag(flag) != 0 ? 0 : 1);
  } else if (entry >= firstRow + 9 && entry < itemCount - 2 && !moduleItem.empty()) {
    if (!ToggleInterlinearExtraRow(rec, moduleItem)) return kInterlinearNoChange;
  } else {
    return kInterlinearNoChange;
  }
  rec.SetFlag(kShowRowsFlag, AnyRowItemChosen(rec) ? 1 : 0);
  return kInterlinearChanged;
}
