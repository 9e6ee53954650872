#include "modules/utilities/module_choice.h"

#include <algorithm>
#include <vector>

#include "documents/dialogs/about_box.h"
#include "foundation/char_array.h"
#include "foundation/string_access.h"
#include "framework/application/application.h"
#include "framework/modules/obj_cache.h"
#include "platform/images/pictures.h"
#include "foundation/string_arrays.h"
#include "foundation/text_convert.h"
#include "framework/services/module_titles.h"
#include "framework/services/recent_modules.h"
#include "platform/data/dictionary.h"
#include "modules/entry/module_entry.h"
#include "modules/notes/user_notes.h"
#include "modules/text/library_registration.h"
#include "modules/text/proto_version.h"
#include "modules/text/version.h"
#include "modules/text/word_group.h"
#include "modules/tools/article_paragraphs.h"
#include "modules/tools/loaded_modules.h"
#include "modules/tools/parallel_version.h"
#include "modules/usertools/user_version.h"
#include "modules/utilities/module_codes.h"
#include "settings/files/display_settings_file.h"
#include "settings/files/pref_file.h"
#include "settings/records/display_rec.h"
#include "settings/records/folder_rec.h"
#include "settings/texts/tool_settings.h"
#include "text/user/error_record.h"

namespace {

// Codes that answer for one another: two Hebrew texts and their database,
// and the editions of one Greek text.
struct TCodeAlternatives {
  const char* code;
  std::vector<std::string> alternatives;
};
const TCodeAlternatives kAlternatives[] = {
    {"HMT", {"HMTA", "HMTSYN"}},
    {"HMTA", {"HMT", "HMTSYN"}},
    {"GNTC", {"GNT28", "GNT27", "GNT26", "GNT25"}},
};

// The installed name of a kind: looked up ignoring case and accents or
// exactly; a library entry that is a folder or divider is no module.
bool FindInstalled(int32_t kind, const std::string& name, bool loose, std::string& found) {
  TModuleKindListsHook hook = gModuleKindListsHook.load();
  TModuleKindLists lists;
  if (hook == nullptr || !hook(kind, lists) || lists.names == nullptr || name.empty()) return false;
  int32_t index = 0;
  const int32_t flags = loose ? kCompareIgnoreCase | kCompareIgnoreDiacritics : 0;
  if (!lists.names->FindWithFlags(name, flags, index) || index < 1) return false;
  const TFolderRec* entry = lists.library != nullptr ? lists.library->GetFolderRec(index) : nullptr;
  if (entry != nullptr && !entry->IsModule()) return false;
  found = lists.names->Get(index);
  return true;
}

// The stored library entry of a module: the one at index when it names the
// module, else the first that does; 0 when none does.
int32_t StoredLibraryEntry(const TDictionaryList& entries, int32_t index, const std::u16string& name) {
  auto names = [&](int32_t n) {
    TFolderRec rec;
    rec.FromDictionary(entries[static_cast<size_t>(n - 1)].get());
    return rec.IsModule() && rec.name == name;
  };
  const auto count = static_cast<int32_t>(entries.size());
  if (index >= 1 && index <= count && names(index)) return index;
  for (int32_t n = 1; n <= count; ++n)
    if (names(n)) return n;
  return 0;
}

void RemoveStoredLibraryEntry(TNewSettingsFile& file, int32_t index, const std::u16string& name) {
  bool error = false;
  const int32_t count = file.GetLongInt(kSettingsNumDataTypesKey, 0, error);
  if (error) return;
  TDictionaryList entries = file.GetObjArray(kLibraryFolderKey, error);
  const int32_t at = error ? 0 : StoredLibraryEntry(entries, index, name);
  if (at == 0) return;
  entries.erase(entries.begin() + (at - 1));
  file.SetObjArray(kLibraryFolderKey, std::move(entries), false);
  file.SetLongInt(kSettingsNumDataTypesKey, 0, false, count - 1);
  file.Save();
}

void RemoveToolDisplayEntries(TDisplaySettingsFile& file, const std::u16string& name) {
  for (const char16_t* key :
       {kToolInfoKey, kToolDisplayKey, kToolAnalysisKey, kToolGraphicsKey, kToolWdFreqKey, kToolConcordKey}) {
    bool error = false;
    TDictionaryPtr kind = file.GetObj(key, 0, error);
    if (error || !kind) continue;
    if (kind->fMap.find(name) == kind->fMap.end()) continue;
    RemoveDictionaryKeyAndContents(kind.get(), name);
    file.SetObj(key, 0, false, std::move(kind));
  }
  file.Save();
}

}  // namespace

void RemoveUserToolFromLibrary(int32_t index, TUserVersion* tool, bool refresh) {
  TModuleKindLists lists;
  const TModuleKindListsHook hook = gModuleKindListsHook.load();
  const bool haveLists = hook != nullptr && hook(kCodeKindUserTool, lists) && lists.names != nullptr;
  std::string name;
  if (tool != nullptr) name = tool->GetModuleName();
  else if (haveLists && index >= 1 && index <= lists.names->Count()) name = lists.names->Get(index);
  if (name.empty()) return;

  int32_t at = 0;
  if (haveLists) {
    if (index >= 1 && index <= lists.names->Count() && lists.names->Get(index) == name) at = index;
    else if (!lists.names->FindIndex(name, at)) at = 0;
  }
  if (tool != nullptr) {
    if (TLoadedModulesList* loaded = GetLoadedModulesList(kCodeKindUserTool)) loaded->RemoveModule(tool);
  }
  if (at > 0) {
    // The lists run in step: the type record goes with the name.
    lists.names->Delete(at);
    if (lists.library != nullptr && at <= lists.library->Count()) lists.library->DeleteAndFreeRange(at, 1);
    if (lists.types != nullptr && at <= lists.types->Count()) lists.types->DeleteAndFreeRange(at, 1);
  }
  const std::u16string key = MacRomanToUStr(name);
  if (haveLists && lists.librarySettings != nullptr)
    RemoveStoredLibraryEntry(*lists.librarySettings, at > 0 ? at : index, key);
  if (haveLists && lists.displaySettings != nullptr) RemoveToolDisplayEntries(*lists.displaySettings, key);
  RemoveRecentModule(kCodeKindUserTool, name, true);
  if (refresh && gRefreshLibraryListsHook != nullptr) gRefreshLibraryListsHook(0);
}

bool OpenModuleByCode(const std::string& code, const std::string& fieldName, const std::string& entryText,
                      TProtoUserNotes*& notes, TProtoModule*& module, int16_t& kind) {
  notes = nullptr;
  module = nullptr;
  kind = kCodeKindTool;
  std::string working = code;
  std::vector<std::string> alternatives;
  if (code.find('_') != std::string::npos) {
    alternatives.push_back(code);
    std::replace(working.begin(), working.end(), '_', ' ');
  } else {
    for (const TCodeAlternatives& a : kAlternatives)
      if (code == a.code) alternatives = a.alternatives;
  }
  std::string name;
  bool found = FindInstalled(kCodeKindText, working, true, name);
  for (size_t i = 0; i < alternatives.size() && !found; ++i)
    found = FindInstalled(kCodeKindText, alternatives[i], false, name);
  if (found) {
    kind = kCodeKindText;
  } else if (FindInstalled(kCodeKindTool, working, true, name)) {
    found = true;
  } else {
    for (int16_t k : {kCodeKindUserTool, kCodeKindUserNotes, kCodeKindParallel}) {
      if (FindInstalled(k, working, false, name)) {
        found = true;
        kind = k;
        break;
      }
    }
  }
  if (!found && gModuleInfoList != nullptr) {
    name = working;
    bool isUserTool = false, isText = false;
    found = FindModuleForCode(name, fieldName, entryText, isUserTool, isText);
    if (found) kind = isText ? kCodeKindText : isUserTool ? kCodeKindUserTool : kCodeKindTool;
  }
  if (!found) return false;
  TProtoModule* opened = GetModuleType(kind, name, 0, false);
  if (kind == kCodeKindUserNotes) {
    notes = dynamic_cast<TProtoUserNotes*>(opened);
    return notes != nullptr;
  }
  module = opened;
  return module != nullptr;
}

void UpdateLoadedModuleIndexes(TLoadedModulesList& loaded, const TSortedStringArray* names) {
  const int16_t kind = loaded.GetKind();
  if (names == nullptr || (kind != kLoadedTexts && kind != kLoadedTools && kind != kLoadedUserTools)) return;
  for (int32_t n = 1; n <= loaded.GetCount(); ++n) {
    auto* version = dynamic_cast<TProtoVersion*>(loaded.GetModule(n));
    if (version == nullptr) continue;
    int32_t index = 0;
    FindModuleIndex(names, version->GetModuleName(), false, index);
    if (index > 0 && index != version->fListIndex) version->fListIndex = index;
  }
}

void ChooseTextsOfCorpus(int16_t corpus, const std::string* reference, const TPreferredTexts& preferred,
                         std::string& second, std::string& first) {
  first = GetInstalledTextCorpus(preferred.first) == corpus ? preferred.first : std::string();
  second = GetInstalledTextCorpus(preferred.second) == corpus ? preferred.second : std::string();
  if (first.empty() && !second.empty()) std::swap(first, second);
  TModuleKindListsHook hook = gModuleKindListsHook.load();
  TModuleKindLists lists;
  if (hook != nullptr && hook(kModuleTypeText, lists) && lists.names != nullptr) {
    for (int32_t n = 1; n <= lists.names->Count() && (first.empty() || second.empty()); ++n) {
      const TFolderRec* entry = lists.library != nullptr ? lists.library->GetFolderRec(n) : nullptr;
      if (entry != nullptr && !entry->IsModule()) continue;
      const std::string name = lists.names->Get(n);
      if (GetInstalledTextCorpus(name) != corpus) continue;
      if (corpus > 0 && reference != nullptr && !TextHoldsReference(name, *reference)) continue;
      if (first.empty())
        first = name;
      else if (name != first)
        second = name;
    }
  }
  if (second.empty()) second = first;
}

int16_t ModuleAboutIconKind(const TProtoVersion* module) {
  if (dynamic_cast<const TParallelVersion*>(module) != nullptr) return 3;
  return module != nullptr && module->IsToolModule() ? 2 : 1;
}

void GetModuleAboutBoxInfo(const TProtoVersion* module, TAboutBoxInfo& info) {
  info = TAboutBoxInfo();
  if (module == nullptr) return;
  AboutInfoRec about;
  GetAboutInfo(module, about);
  info.shortName = about.docName;
  info.longName = about.longName;
  info.versionText = about.versionText;
  if (about.infoText != nullptr && about.infoLength > 0)
    info.infoText = about.infoText->GetStr(0, about.infoLength);
  info.utf8Text = module->IsUnicode();
}

void ShowModuleAboutBox(TProtoVersion* module, TDocument* parent) {
  if (module == nullptr) return;
  TAboutBoxInfo info;
  GetModuleAboutBoxInfo(module, info);
  TObj* picture = gQuorvaPicCache != nullptr
                      ? gQuorvaPicCache->GetModuleIcon(ModuleAboutIconKind(module), 0, module->GetModuleName())
                      : nullptr;
  TAboutTextDlg::Open(info, picture, parent, nullptr, false);
}
