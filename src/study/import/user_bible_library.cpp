#include "study/import/user_bible_library.h"

#include "foundation/string_arrays.h"
#include "foundation/text_convert.h"
#include "framework/services/recent_modules.h"
#include "modules/text/library_registration.h"
#include "modules/text/proto_version.h"
#include "modules/tools/loaded_modules.h"
#include "platform/data/dictionary.h"
#include "settings/files/display_settings_file.h"
#include "settings/files/pref_file.h"
#include "settings/records/display_rec.h"
#include "settings/records/folder_rec.h"

namespace {

// The kinds of settings a text keeps under its name.
constexpr const char16_t* kTextSettingsKeys[] = {u"text.versioninfo",      u"text.display",
                                                 u"text.parsedisplay",     u"text.analysisdisplay",
                                                 u"text.graphicsdisplay",  u"text.wdfreqdisplay",
                                                 u"text.concorddisplay"};

void RemoveLibraryEntry(TNewSettingsFile* file, int32_t position, int32_t remaining) {
  if (file == nullptr) return;
  bool error = false;
  TDictionaryList folders = file->HasKey(kLibraryFolderKey) ? file->GetObjArray(kLibraryFolderKey, error)
                                                            : TDictionaryList();
  if (position >= 1 && position <= static_cast<int32_t>(folders.size())) folders.erase(folders.begin() + (position - 1));
  file->SetLongInt(kSettingsNumDataTypesKey, 0, false, remaining);
  file->SetObjArray(kLibraryFolderKey, std::move(folders), false);
  file->Save();
}

void RemoveDisplayEntries(TDisplaySettingsFile* file, const std::u16string& name) {
  if (file == nullptr) return;
  for (const char16_t* key : kTextSettingsKeys) {
    if (!file->HasKey(key)) continue;
    bool error = false;
    TDictionaryPtr kind = file->GetObj(key, 0, error);
    if (error || kind == nullptr) continue;
    RemoveDictionaryKeyAndContents(kind.get(), name);
    file->SetObj(key, 0, false, std::move(kind));
  }
  file->Save();
}

bool ReleaseOpenText(const std::string& name) {
  TLoadedModulesList* texts = GetLoadedModulesList(kLoadedTexts);
  return texts == nullptr || texts->ReleaseUnusedModule(name);
}

void RefreshTextMenus() {
  if (gRefreshLibraryListsHook != nullptr) gRefreshLibraryListsHook(kLoadedTexts);
}

}  // namespace

bool UserBibleChanged(const std::string& moduleName) {
  const bool released = ReleaseOpenText(moduleName);
  RefreshTextMenus();
  return released;
}

void UnregisterUserBible(const std::string& moduleName) {
  const TModuleKindListsHook hook = gModuleKindListsHook.load();
  TModuleKindLists lists;
  if (hook == nullptr || !hook(kModuleTypeText, lists) || lists.names == nullptr) return;
  int32_t index = 0;
  if (!lists.names->FindIndex(moduleName, index) || index < 1) return;
  const int32_t count = lists.names->Count();
  if (lists.titles != nullptr && lists.titles->Count() == count) lists.titles->Delete(index);
  lists.names->Delete(index);
  if (lists.types != nullptr && index <= lists.types->Count()) {
    delete lists.types->GetInfo(index);
    lists.types->Delete(index);
  }
  if (lists.library != nullptr && index <= lists.library->Count()) {
    delete lists.library->GetFolderRec(index);
    lists.library->Delete(index);
  }
  RemoveLibraryEntry(lists.librarySettings, index, count - 1);
  RemoveDisplayEntries(lists.displaySettings, MacRomanToUStr(moduleName));
  ReleaseOpenText(moduleName);
  // Saving the recent modules rebuilds the text menus as well.
  RemoveRecentModule(kLoadedTexts, moduleName, true);
}
