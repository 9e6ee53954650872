#include "library/library_cache_names.h"

#include <algorithm>
#include <utility>

#include "foundation/debug_log.h"
#include "library/library_search.h"
#include "foundation/string_access.h"
#include "foundation/string_arrays.h"
#include "framework/jobs/thread_jobs.h"
#include "framework/modules/proto_module.h"
#include "framework/services/module_titles.h"
#include "modules/entry/module_entry.h"
#include "modules/text/proto_version.h"
#include "platform/data/dictionary.h"
#include "platform/text/string_utils.h"
#include "windows/tools/bibliography.h"

namespace {

constexpr int16_t kTypeWordsKey = 23;
constexpr int32_t kTextModuleType = 1;
// A damaged entries file cannot make a tool's records without end.
constexpr size_t kMostBibliographyEntries = 500;

void AddPair(TStrArray& keys, TStrArray& values, const std::string& key, const std::string& value) {
  keys.Add(key);
  values.Add(value);
}

std::unique_ptr<TStrArray> NilWhenEmpty(std::unique_ptr<TStrArray> list) {
  if (list != nullptr && list->Count() == 0) list.reset();
  return list;
}

}  // namespace

void AddBookKeys(const TStrArray& names, const TStrArray* abbrevs, const TStrArray* others, TStrArray& keys,
                 TStrArray& values) {
  for (int32_t i = 1; i <= names.Count(); ++i) {
    const std::string untreated = names.Get(i);
    std::string name = untreated;
    TitleCaseMacWord(name);
    const std::string key = abbrevs != nullptr && i <= abbrevs->Count() ? abbrevs->Get(i) : untreated;
    AddPair(keys, values, key, name);
    if (key != name) AddPair(keys, values, name, name);
    if (others != nullptr && i <= others->Count()) {
      const std::string other = others->Get(i);
      if (!other.empty() && other != key && other != name) AddPair(keys, values, other, other);
    }
  }
  SortKeyValuePairs(keys, values);
}

int32_t FindKeyInsertPosition(const TStrArray& keys, const std::string& key) {
  int32_t low = 1, high = keys.Count();
  while (low <= high) {
    const int32_t probe = low + (high - low) / 2;
    const int32_t c = CompareStrFlags(key, keys.Get(probe), kCompareIgnoreDiacritics);
    if (c == 0) return probe;
    if (c > 0) {
      low = probe + 1;
    } else {
      high = probe - 1;
    }
  }
  return low;
}

void SortKeyValuePairs(TStrArray& keys, TStrArray& values) {
  TStrArray sortedKeys, sortedValues;
  for (int32_t i = 1; i <= keys.Count(); ++i) {
    const int32_t at = FindKeyInsertPosition(sortedKeys, keys.Get(i));
    sortedKeys.Insert(keys.Get(i), at);
    sortedValues.Insert(i <= values.Count() ? values.Get(i) : std::string(), at);
  }
  keys.Clear();
  values.Clear();
  for (const std::string& s : sortedKeys) keys.Add(s);
  for (const std::string& s : sortedValues) values.Add(s);
}

void GetLoadedTextBookKeys(const TProtoVersion& text, TStrArray& keys, TStrArray& values) {
  if (text.fBookNames == nullptr) return;
  const TStrArray* abbrevs =
      text.fBookAbbrevs != nullptr && text.fBookAbbrevs->Count() > 0 ? text.fBookAbbrevs.get() : nullptr;
  const TStrArray* others = text.fAltBookNames != nullptr && text.fAltBookNames->Count() > 0
                                ? text.fAltBookNames.get()
                                : nullptr;
  AddBookKeys(*text.fBookNames, abbrevs, others, keys, values);
}

std::unique_ptr<TStrArray> ReadInfoStrings(const TProtoVersion& module) {
  if (module.fInfoDict == nullptr) return nullptr;
  TStrArray* raw = nullptr;
  if (!GetDictionaryStrArrayOK(module.fInfoDict.get(), ModuleInfoKey(kTypeWordsKey), raw)) return nullptr;
  std::unique_ptr<TStrArray> strings(raw);
  strings->Sort();
  return NilWhenEmpty(std::move(strings));
}

void GetModuleBookNames(int16_t kind, const std::string& name, std::string& storedTitle,
                        std::unique_ptr<TStrArray>& infoStrings, std::unique_ptr<TStrArray>& entryKeys,
                        std::unique_ptr<TStrArray>& entryNames) {
  storedTitle.clear();
  infoStrings.reset();
  entryKeys.reset();
  entryNames.reset();
  TProtoModule* found = nullptr;
  bool notFound = true;
  FindLoadedModule(kind, name, found, notFound);
  // A module nobody has open is read for this and let go again.
  TProtoModule* own = nullptr;
  if (notFound && !OpenModuleFromFile(kind, name, own, true)) own = nullptr;
  const auto* module = dynamic_cast<const TProtoVersion*>(notFound ? own : found);
  if (module == nullptr) {
    storedTitle = name;
    if (own != nullptr) ReleaseModule(own);
    return;
  }
  storedTitle = notFound && !module->fLongName.empty() ? module->fLongName : module->GetModuleName();
  infoStrings = ReadInfoStrings(*module);
  if (kind == kTextModuleType) {
    auto keys = std::make_unique<TStrArray>();
    auto values = std::make_unique<TStrArray>();
    GetLoadedTextBookKeys(*module, *keys, *values);
    entryKeys = NilWhenEmpty(std::move(keys));
    entryNames = NilWhenEmpty(std::move(values));
    if (entryKeys == nullptr || entryNames == nullptr) {
      entryKeys.reset();
      entryNames.reset();
    }
  }
  if (own != nullptr) ReleaseModule(own);
}

std::vector<std::string> ModuleBibliographyEntries(const std::string& name) {
  std::vector<std::string> entries;
  if (gBibliography == nullptr || name.empty()) return entries;
  int32_t position = 0;
  int32_t phase = 0;
  std::string entry;
  // Each call resumes after the last entry found; position 0 after a find
  // means that was the last one.
  while (entries.size() < kMostBibliographyEntries &&
         gBibliography->FindEntry(nullptr, name, entry, position, phase, TPassageRange{})) {
    entries.push_back(entry);
    if (position == 0) break;
  }
  return entries;
}

void MakeLibraryCacheRecords(const TLibraryCacheItem& item, const TThreadData& job,
                             std::vector<std::unique_ptr<TLibraryCacheRec>>& records) {
  auto rec = std::make_unique<TLibraryCacheRec>();
  if (item.moduleKind == 1 || item.moduleKind == 2) {
    std::unique_ptr<TStrArray> info, keys, names;
    GetModuleBookNames(item.moduleKind, item.name, rec->fStoredTitle, info, keys, names);
    rec->SetLists(std::move(info), std::move(keys), std::move(names));
    std::string title;
    if (GetModuleTitle(item.name, title)) rec->fModuleTitle = title;
  } else {
    rec->fStoredTitle = item.name;
  }
  if (item.moduleKind != 2) {
    records.push_back(std::move(rec));
    return;
  }
  // A tool has one record per bibliography entry; the first keeps the lists.
  const std::vector<std::string> entries = ModuleBibliographyEntries(item.name);
  const std::string storedTitle = rec->fStoredTitle;
  const std::string moduleTitle = rec->fModuleTitle;
  for (size_t n = 0; n < entries.size() || n == 0; ++n) {
    auto next = n == 0 ? std::move(rec) : std::make_unique<TLibraryCacheRec>();
    if (n > 0) {
      next->fStoredTitle = storedTitle;
      next->fModuleTitle = moduleTitle;
    }
    if (n < entries.size()) {
      // The entry's fields are tab-separated; the credit lines are fields.
      std::string fields = entries[n];
      std::replace(fields.begin(), fields.end(), '\t', '\r');
      next->fAuthor = GetCreditLine(kSearchAuthor, fields);
      next->fPublisher = GetCreditLine(kSearchPublisher, fields);
    }
    records.push_back(std::move(next));
  }
}
