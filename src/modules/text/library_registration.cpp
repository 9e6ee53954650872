#include "modules/text/library_registration.h"

#include <algorithm>

#include "foundation/debug_log.h"
#include "foundation/string_arrays.h"
#include "foundation/text_convert.h"
#include "modules/text/proto_version.h"
#include "settings/files/display_settings_file.h"
#include "framework/services/module_titles.h"
#include "settings/files/pref_file.h"
#include "settings/records/display_rec.h"
#include "settings/records/folder_rec.h"

std::atomic<TModuleKindListsHook> gModuleKindListsHook{nullptr};

void SyncVersionType(const TProtoVersion* module, int16_t language, const TSortedStringArray* names,
                     const std::u16string& typeKey, TDisplaySettingsFile* displayFile,
                     TVInfoArray* types) {
  if (module == nullptr || names == nullptr || types == nullptr) return;
  int32_t index = 0;
  if (!names->FindIndex(module->fModuleName, index)) return;
  TVersionTypeRec* rec = types->GetInfo(index);
  if (rec == nullptr) return;
  const int32_t flags = module->GetFlags();
  if (rec->fVLang == language && rec->fVCorpus == module->fCorpus &&
      rec->fVDocClass == module->fDocClass && rec->fVDisplay == module->fDisplay &&
      rec->fVFlags == flags)
    return;
  rec->fVLang = language;
  rec->fVCorpus = module->fCorpus;
  rec->fVDocClass = module->fDocClass;
  rec->fVDisplay = module->fDisplay;
  rec->fVFlags = flags;
  if (displayFile != nullptr)
    displayFile->SetDisplayDict(typeKey, MacRomanToUStr(module->fModuleName), true, *rec);
}

void SyncModuleVersionType(const TProtoVersion* module) {
  const TModuleKindListsHook hook = gModuleKindListsHook.load();
  if (module == nullptr || hook == nullptr) return;
  const int32_t type = module->GetModuleType();
  if (type == kModuleTypeUserTool) return;
  TModuleKindLists lists;
  if (!hook(type, lists)) return;
  switch (type) {
    case kModuleTypeText:
      SyncVersionType(module, module->fLang, lists.names, u"text.versioninfo", lists.displaySettings,
                      lists.types);
      break;
    case kModuleTypeTool:
      SyncVersionType(module, module->fToolLang, lists.names, u"tool.versioninfo",
                      lists.displaySettings, lists.types);
      break;
    case kModuleTypeParallel:
      SyncVersionType(module, module->fLang, lists.names, u"parallel.versioninfo",
                      lists.displaySettings, lists.types);
      break;
    default:
      break;
  }
}

// ---- registration of new modules ---------------------------------------------

std::atomic<TStoreModuleDefaultsHook> gStoreModuleDefaultsHook{nullptr};
std::atomic<TToolCategoriesHook> gToolCategoriesHook{nullptr};

namespace {

int32_t InstalledCount(const TModuleKindLists& lists) {
  return lists.names != nullptr ? lists.names->Count() : 0;
}

// Inserts at position, or appends when it lies past the end.
template <class Insert, class Append>
void PutAt(int32_t position, int32_t count, Insert insert, Append append) {
  if (position >= 1 && position <= count)
    insert(position);
  else
    append();
}

void StoreLibraryEntry(TModuleKindLists& lists, const TFolderRec& rec, int32_t position) {
  TNewSettingsFile* file = lists.librarySettings;
  if (file == nullptr) return;
  file->SetLongInt(kSettingsNumDataTypesKey, 0, false, InstalledCount(lists));
  bool error = false;
  TDictionaryList folders = file->HasKey(kLibraryFolderKey) ? file->GetObjArray(kLibraryFolderKey, error)
                                                            : TDictionaryList();
  TDictionaryPtr dict(rec.ToDictionary());
  if (position >= 1 && position <= static_cast<int32_t>(folders.size()))
    folders.insert(folders.begin() + (position - 1), std::move(dict));
  else
    folders.push_back(std::move(dict));
  file->SetObjArray(kLibraryFolderKey, std::move(folders), false);
  file->Save();
}

bool RegisterModule(int32_t moduleType, const TVersionInfoRec& header, const std::u16string& path,
                    int32_t position, int16_t level, TModuleKindLists& lists) {
  const int32_t n = InstalledCount(lists) + 1;
  const std::string& name = header.fDocName;
  std::string title;
  const bool known = GetModuleTitle(name, title);
  if (moduleType == kModuleTypeTool && !known) title = name;
  const bool insert = position >= 1 && position < n;
  if (insert)
    lists.names->Insert(name, position);
  else
    lists.names->Add(name);
  if (lists.titles != nullptr && lists.titles->Count() == n - 1) {
    if (insert)
      lists.titles->Insert(title, position);
    else
      lists.titles->Add(title);
  }
  auto* type = new TVersionTypeRec(header.fCorpus, header.fLang, header.fFlags, header.fDocClass, header.fDisplay);
  auto* rec = new TFolderRec();
  rec->name = MacRomanToUStr(name);
  rec->path = path;
  rec->level = level;
  if (lists.types != nullptr) {
    if (insert)
      lists.types->Insert(type, position);
    else
      lists.types->Add(type);
  } else {
    delete type;
  }
  StoreLibraryEntry(lists, *rec, insert ? position : n);
  if (lists.library != nullptr) {
    if (insert)
      lists.library->Insert(rec, position);
    else
      lists.library->Add(rec);
  } else {
    delete rec;
  }
  if (const TStoreModuleDefaultsHook store = gStoreModuleDefaultsHook.load())
    store(moduleType, header, lists.displaySettings);
  return true;
}

bool ListsFor(int32_t moduleType, const TVersionInfoRec& header, TModuleKindLists& lists) {
  if (!IsSafeModuleName(header.fDocName)) {
    WriteDebugLog("A module named \"" + header.fDocName + "\" cannot be added to the library");
    return false;
  }
  const TModuleKindListsHook hook = gModuleKindListsHook.load();
  return hook != nullptr && hook(moduleType, lists) && lists.names != nullptr;
}

}  // namespace

bool RegisterTextModule(const TVersionInfoRec& header, const std::u16string& path) {
  TModuleKindLists lists;
  if (!ListsFor(kModuleTypeText, header, lists)) return false;
  return RegisterModule(kModuleTypeText, header, path, 0, 0, lists);
}

bool RegisterParallelModule(const TVersionInfoRec& header, const std::u16string& path) {
  TModuleKindLists lists;
  if (!ListsFor(kModuleTypeParallel, header, lists)) return false;
  return RegisterModule(kModuleTypeParallel, header, path, 0, 0, lists);
}

bool RegisterToolModule(const TVersionInfoRec& header, const std::u16string& path) {
  TModuleKindLists lists;
  if (!ListsFor(kModuleTypeTool, header, lists)) return false;
  TToolCategories categories;
  if (const TToolCategoriesHook hook = gToolCategoriesHook.load()) hook(categories);
  int32_t position = 0;
  int16_t level = 0;
  FindToolPlace(lists, categories, header.fLang, header.fDocName, position, level);
  return RegisterModule(kModuleTypeTool, header, path, position, level, lists);
}

int32_t FindFolderByName(const TModuleKindLists& lists, const std::string& name) {
  int32_t index = 0;
  if (lists.names == nullptr || lists.library == nullptr || !lists.names->FindIndex(name, index)) return 0;
  const TFolderRec* rec = lists.library->GetFolderRec(index);
  return rec != nullptr && rec->isFolder ? index : 0;
}

int32_t FindEnclosingFolder(const TModuleKindLists& lists, int32_t toolIndex) {
  if (lists.library == nullptr) return 0;
  const TFolderRec* tool = lists.library->GetFolderRec(toolIndex);
  if (tool == nullptr) return 0;
  for (int32_t i = toolIndex - 1; i >= 1; --i) {
    const TFolderRec* rec = lists.library->GetFolderRec(i);
    if (rec != nullptr && rec->isFolder && rec->level == tool->level - 1) return i;
  }
  return 0;
}

int32_t CreateToolFolder(TModuleKindLists& lists, const std::string& name) {
  const int32_t n = InstalledCount(lists) + 1;
  lists.names->Insert(name, 1);
  if (lists.titles != nullptr && lists.titles->Count() == n - 1) lists.titles->Insert(name, 1);
  if (lists.types != nullptr) lists.types->Insert(new TVersionTypeRec(0, 0, 0, 0, 0), 1);
  auto* rec = new TFolderRec();
  rec->name = MacRomanToUStr(name);
  rec->isFolder = true;
  StoreLibraryEntry(lists, *rec, 1);
  if (lists.library != nullptr)
    lists.library->Insert(rec, 1);
  else
    delete rec;
  return 1;
}

int32_t FindToolFolder(TModuleKindLists& lists, const TToolCategories& categories, int32_t category,
                       int16_t language, int32_t folderNameIndex) {
  auto folderName = [&categories](int32_t index) {
    return index >= 1 && index <= static_cast<int32_t>(categories.folderNames.size())
               ? categories.folderNames[static_cast<size_t>(index - 1)]
               : std::string();
  };
  std::vector<int32_t> collected;
  if (category == 0) {
    if (const int32_t f = FindFolderByName(lists, folderName(22))) collected.push_back(f);
  } else if (category <= static_cast<int32_t>(categories.names.size())) {
    for (const std::string& known : categories.names[static_cast<size_t>(category - 1)]) {
      int32_t index = 0;
      if (lists.names == nullptr || !lists.names->FindIndex(known, index)) continue;
      if (category == 1) {
        const TVersionTypeRec* type = lists.types != nullptr ? lists.types->GetInfo(index) : nullptr;
        if (type == nullptr || type->fVLang < 0 || type->fVLang > 2 || type->fVLang != language) continue;
      }
      if (const int32_t f = FindEnclosingFolder(lists, index)) collected.push_back(f);
    }
  }
  // The folder collected most often; on a tie the one collected first.
  int32_t best = 0, bestCount = 0;
  for (size_t i = 0; i < collected.size(); ++i) {
    const auto count = static_cast<int32_t>(std::count(collected.begin(), collected.end(), collected[i]));
    if (count > bestCount) {
      best = collected[i];
      bestCount = count;
    }
  }
  if (best != 0) return best;
  return CreateToolFolder(lists, folderName(folderNameIndex));
}

void FindToolPlace(TModuleKindLists& lists, const TToolCategories& categories, int16_t language,
                   const std::string& name, int32_t& position, int16_t& level) {
  int32_t category = 0;
  for (size_t c = 0; c < categories.names.size() && c < 21 && category == 0; ++c)
    for (const std::string& known : categories.names[c])
      if (known == name) category = static_cast<int32_t>(c) + 1;
  if (category == 0) category = language >= 0 && language <= 2 ? 1 : language == 3 ? 2 : 0;
  int32_t nameIndex = category;
  if (category == 1 && language == 0) nameIndex = 3;
  if (category == 1 && language == 1) nameIndex = 4;
  const std::string folderName =
      nameIndex >= 1 && nameIndex <= static_cast<int32_t>(categories.folderNames.size())
          ? categories.folderNames[static_cast<size_t>(nameIndex - 1)]
          : std::string();
  int32_t folder = folderName.empty() ? 0 : FindFolderByName(lists, folderName);
  if (folder == 0) folder = FindToolFolder(lists, categories, category, language, nameIndex);
  const TFolderRec* rec = folder != 0 && lists.library != nullptr ? lists.library->GetFolderRec(folder) : nullptr;
  if (rec == nullptr) {
    level = 0;
    position = InstalledCount(lists) + 1;
    return;
  }
  level = static_cast<int16_t>(rec->level + 1);
  position = folder + 1;
}
