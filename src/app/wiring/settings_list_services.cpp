// The dialogs' stored lists: the named search ranges, the interlinear sets and
// the combined texts, read from their settings files at start-up and written
// back through the same files by the dialogs that change them.

#include <memory>
#include <string>
#include <vector>

#include "app/wiring/lower_layer_services.h"
#include "app/wiring/sets_settings_files.h"
#include "documents/dialog_kinds/list_dialogs.h"
#include "documents/dialog_kinds/naming_dialogs.h"
#include "documents/dialog_kinds/range_dialog.h"
#include "foundation/text_convert.h"
#include "platform/data/dictionary.h"
#include "settings/files/pref_file.h"
#include "settings/lists/search_ranges.h"

namespace {

std::unique_ptr<TSearchRangesFile> gRangesFile;
std::unique_ptr<TNewSettingsFile> gInterlinearsFile;
std::unique_ptr<TNewSettingsFile> gCombinedTextsFile;

std::u16string DictText(const TDictionary* dict, const std::u16string& key) {
  std::u16string text;
  if (GetDictionaryUnicodeStringOK(dict, key, text)) return text;
  std::string bytes;
  return GetDictionaryStringOK(dict, key, bytes) ? AnsiToUStr(bytes) : std::u16string();
}

// The file's stored sets, each handed over to the shared list (nil slots are
// left out: the dialogs index the list directly).
void LoadSets(TNewSettingsFile* file, const std::u16string& key, std::vector<TDictionary*>& sets) {
  bool error = false;
  TDictionaryList stored = file->GetObjArray(key, error);
  if (error) return;
  for (TDictionaryPtr& set : stored) {
    if (set != nullptr) sets.push_back(set.release());
  }
}

void FreeSets(std::vector<TDictionary*>& sets) {
  for (TDictionary* set : sets) TDictionaryFree()(set);
  sets.clear();
}

void LoadRanges(TNewSettingsFile* file) {
  bool error = false;
  TDictionaryList stored = file->GetObjArray(kRangesInfoDictKey, error);
  if (error) return;
  for (const TDictionaryPtr& dict : stored) {
    if (dict == nullptr) continue;
    TNamedRange range{DictText(dict.get(), kRangeNameKey), DictText(dict.get(), kRangeDefinitionKey)};
    if (!range.name.empty()) gNamedRanges.push_back(std::move(range));
  }
}

TNewSettingsFile* RangesFile() { return gRangesFile.get(); }

TNewSettingsFile* SetsFile(bool interlinear) {
  return interlinear ? gInterlinearsFile.get() : gCombinedTextsFile.get();
}

}  // namespace

void InstallSettingsListServices() {
  bool failed = false;
  gRangesFile = std::make_unique<TSearchRangesFile>(nullptr, failed);
  // A file that cannot be read leaves its list empty, and nothing is written
  // over what the user had.
  if (failed) gRangesFile.reset();
  gInterlinearsFile.reset(NewSetsSettingsFile(true));
  gCombinedTextsFile.reset(NewSetsSettingsFile(false));

  gNamedRanges.clear();
  if (gRangesFile != nullptr) LoadRanges(gRangesFile.get());
  FreeSets(gInterlinearSets);
  FreeSets(gCombinedTexts);
  gInterlinearSetNames.clear();
  if (gInterlinearsFile != nullptr) LoadSets(gInterlinearsFile.get(), kInterlinearInfoDictKey, gInterlinearSets);
  if (gCombinedTextsFile != nullptr) LoadSets(gCombinedTextsFile.get(), kCombinedTextInfoDictKey, gCombinedTexts);
  for (const TDictionary* set : gInterlinearSets) gInterlinearSetNames.push_back(DictText(set, kInterlinearSetNameKey));

  gRangeSettingsFileHook = &RangesFile;
  gSetsSettingsFileHook = &SetsFile;
}

void RemoveSettingsListServices() {
  gRangeSettingsFileHook = nullptr;
  gSetsSettingsFileHook = nullptr;
  gNamedRanges.clear();
  FreeSets(gInterlinearSets);
  FreeSets(gCombinedTexts);
  gInterlinearSetNames.clear();
  gRangesFile.reset();
  gInterlinearsFile.reset();
  gCombinedTextsFile.reset();
}
