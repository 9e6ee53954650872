#include "documents/dialog_kinds/range_storage.h"

#include "foundation/setting_descriptors.h"
#include "foundation/settings_cache.h"
#include "platform/data/dictionary.h"
#include "settings/files/pref_file.h"
#include "settings/lists/search_ranges.h"

bool SaveRangesOK(TNewSettingsFile& file, const std::vector<TNamedRange>& ranges) {
  TDictionaryList list;
  for (const TNamedRange& range : ranges) {
    TDictionaryPtr dict = NewDictionaryPtr();
    SetDictionaryUnicodeString(dict.get(), kRangeNameKey, range.name);
    SetDictionaryUnicodeString(dict.get(), kRangeDefinitionKey, range.definition);
    list.push_back(std::move(dict));
  }
  file.SetCountedObjArray(kRangesInfoDictKey, std::move(list), false);
  const bool saved = file.Save();
  const auto rangeCount = static_cast<int64_t>(ranges.size());
  if (GetIntSetting(kSettingRangeNum) > rangeCount + 1) SetIntSetting(kSettingRangeNum, rangeCount + 1);
  return saved;
}
