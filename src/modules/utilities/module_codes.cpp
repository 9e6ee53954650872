#include "modules/utilities/module_codes.h"

#include <memory>
#include <mutex>
#include <vector>

#include "foundation/text_convert.h"
#include "foundation/typed_arrays.h"
#include "foundation/settings_cache.h"
#include "foundation/setting_descriptors.h"
#include "foundation/string_access.h"
#include "foundation/string_arrays.h"
#include "framework/services/module_titles.h"
#include "modules/entry/module_entry.h"
#include "modules/text/library_registration.h"
#include "modules/text/proto_version.h"
#include "modules/text/version.h"
#include "modules/text/word_group.h"
#include "modules/tools/helps_version.h"
#include "modules/tools/module_files.h"
#include "modules/tools/tool_fields.h"
#include "modules/utilities/tool_entry.h"
#include "platform/data/dictionary.h"
#include "settings/records/folder_rec.h"
#include "text/user/error_record.h"

namespace {

// Keys of the module information dictionaries (string list 11000).
constexpr int16_t kInfoTypeNumberKey = 4;
constexpr int16_t kInfoFurtherCodeKey = 20;
constexpr int16_t kInfoAliasesKey = 22;
constexpr int32_t kTypeText = 1;
constexpr int32_t kTypeUserTool = 11;

// The key-numbered English Bibles, in the order they are tried.
const char* const kKeyedTextCodes[] = {"KJVK", "NASBK", "ESVK", "NKJVK", "CSBK", "NRSVK"};

std::mutex gKeyedLock;
std::unique_ptr<TVersion> gKeyedText;
bool gKeyedTried = false;

TDictionary* InfoAt(int32_t i) { return dynamic_cast<TDictionary*>(gModuleInfoList->Get(i)); }

bool ListsAlias(const TDictionary* info, const std::u16string& aliasesKey, const std::string& name) {
  TStrArray* raw = nullptr;
  if (!GetDictionaryStrArrayOK(info, aliasesKey, raw)) return false;
  std::unique_ptr<TStrArray> aliases(raw);
  for (int32_t n = 1; n <= aliases->Count(); ++n)
    if (EqualStrLoose(aliases->Get(n), name)) return true;
  return false;
}

bool ToolHasEntry(const std::string& toolName, const std::string& fieldName, const std::string& entryText) {
  THelpsVersion* tool = GetToolModule(toolName, 0);
  if (tool == nullptr || !tool->fFields) return false;
  int32_t field = fieldName.empty() ? 1 : 0;
  for (int32_t n = 1; n <= tool->GetNumFields() && field == 0; ++n) {
    const THelpWdListInfo* info = tool->fFields->GetInfo(n);
    if (info != nullptr && EqualStrLoose(info->wdGroupName, fieldName)) field = n;
  }
  int32_t first = 0, last = 0;
  return field > 0 && FindToolEntry(entryText, field, tool, last, first);
}

bool TextLists(TModuleKindLists& lists) {
  TModuleKindListsHook hook = gModuleKindListsHook.load();
  return hook != nullptr && hook(kModuleTypeText, lists) && lists.names != nullptr;
}

bool SubstituteProc(int16_t kind, const std::string& name, std::string& successor) {
  (void)kind;  // the information list covers every kind it names
  successor = name;
  return GetSubstituteModuleName(successor) && successor != name;
}

}  // namespace

bool TextHoldsReference(const std::string& textName, const std::string& reference) {
  TVersion* text = GetTextModule(textName, 0);
  if (text == nullptr) return false;
  std::string work = reference;
  TVsGroupArray ranges;
  bool err = false;
  TError quiet(nullptr, 0, false);
  text->ParseReferences(work, ranges, err, false, false, quiet);
  return !err && ranges.GetRangeCount() > 0;
}

bool GetSubstituteModuleName(std::string& name) {
  EnsureModuleInfoList();
  if (gModuleInfoList == nullptr) return false;
  const std::u16string nameKey = ModuleInfoKey(kModuleInfoNameKey);
  const std::u16string aliasesKey = ModuleInfoKey(kInfoAliasesKey);
  for (int32_t i = 1; i <= gModuleInfoList->Count(); ++i) {
    std::string moduleName;
    if (!GetDictionaryStringOK(InfoAt(i), nameKey, moduleName)) continue;
    if (ListsAlias(InfoAt(i), aliasesKey, name)) {
      name = moduleName;
      return true;
    }
  }
  return false;
}

bool FindModuleForCode(std::string& name, const std::string& fieldName, const std::string& entryText,
                       bool& isUserTool, bool& isText) {
  isUserTool = isText = false;
  if (gModuleInfoList == nullptr) return false;
  const bool checkReference = !entryText.empty() && fieldName != "W";
  const std::u16string nameKey = ModuleInfoKey(kModuleInfoNameKey);
  const std::u16string aliasesKey = ModuleInfoKey(kInfoAliasesKey);
  const std::u16string typeKey = ModuleInfoKey(kInfoTypeNumberKey);
  const std::u16string codeKey = ModuleInfoKey(kInfoFurtherCodeKey);
  std::vector<std::string> toolCandidates;
  for (int32_t i = 1; i <= gModuleInfoList->Count(); ++i) {
    const TDictionary* info = InfoAt(i);
    std::string moduleName;
    if (!GetDictionaryStringOK(info, nameKey, moduleName)) continue;
    bool matched = false;
    if (ListsAlias(info, aliasesKey, name)) {
      int32_t type = 0;
      GetDictionaryLongIntOK(info, typeKey, type);
      isText = type == kTypeText;
      isUserTool = type == kTypeUserTool;
      matched = !(isText && checkReference) || TextHoldsReference(moduleName, entryText);
    }
    if (matched) {
      name = moduleName;
      return true;
    }
    isUserTool = isText = false;
    std::string code;
    if (GetDictionaryStringOK(info, codeKey, code) && EqualStrLoose(code, name)) toolCandidates.push_back(moduleName);
  }
  for (const std::string& candidate : toolCandidates) {
    if (ToolHasEntry(candidate, fieldName, entryText)) {
      name = candidate;
      return true;
    }
  }
  return false;
}

void GetDefaultTextName(std::string& name) {
  name = GetStrSetting(kSettingDefaultSearchText);
  TModuleKindLists lists;
  if (!TextLists(lists)) {
    name.clear();
    return;
  }
  int32_t index = 0;
  if (!name.empty()) FindModuleIndex(lists.names, name, false, index);
  if (index > 0) return;
  name.clear();
  for (int32_t n = 1; n <= lists.names->Count(); ++n) {
    const TFolderRec* entry = lists.library != nullptr ? lists.library->GetFolderRec(n) : nullptr;
    if (entry != nullptr && !entry->IsModule()) continue;
    name = lists.names->Get(n);
    return;
  }
}

TVersion* GetDefaultTextModule() {
  std::string name;
  GetDefaultTextName(name);
  TVersion* text = name.empty() ? nullptr : GetTextModule(name, 0);
  if (text != nullptr) return text;
  TModuleKindLists lists;
  if (!TextLists(lists)) return nullptr;
  for (int32_t n = 1; n <= lists.names->Count() && text == nullptr; ++n) {
    const TFolderRec* entry = lists.library != nullptr ? lists.library->GetFolderRec(n) : nullptr;
    if (entry != nullptr && !entry->IsModule()) continue;
    text = GetTextModule(lists.names->Get(n), 0);
  }
  return text;
}

void OpenDefaultKeyedText() {
  std::lock_guard<std::mutex> guard(gKeyedLock);
  gKeyedTried = true;
  if (gKeyedText) return;
  TModuleKindLists lists;
  if (!TextLists(lists)) return;
  std::string name;
  int32_t index = 0;
  for (const char* code : kKeyedTextCodes) {
    FindModuleIndex(lists.names, code, false, index);
    if (index > 0) {
      name = code;
      break;
    }
  }
  if (name.empty()) return;
  bool notFound = false;
  std::u16string path;
  GetModuleFolderPath(kModuleTypeText, name, index, notFound, path);
  if (notFound) return;
  TFile* file = nullptr;
  bool error = false;
  if (!LocateModuleFileOK(kModuleTypeText, MacRomanToUStr(name), path, error, file, true, index) || error ||
      file == nullptr)
    return;
  bool err = false;
  std::unique_ptr<TVersion> text = TVersion::Create(file, err, true, static_cast<int16_t>(index));
  if (!err) gKeyedText = std::move(text);
}

TVersion* KeyedText() {
  std::lock_guard<std::mutex> guard(gKeyedLock);
  return gKeyedText.get();
}

bool KeyedTextTried() {
  std::lock_guard<std::mutex> guard(gKeyedLock);
  return gKeyedTried;
}

void ReleaseKeyedText() {
  std::lock_guard<std::mutex> guard(gKeyedLock);
  gKeyedText.reset();
  gKeyedTried = false;
}

void InstallModuleNameSubstitution() { SetSubstituteModuleNameProc(SubstituteProc); }
