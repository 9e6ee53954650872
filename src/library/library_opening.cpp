// Opening a document of a library item's kind, and loading the user-notes
// files of the library list at start-up.

#include "library/library_opening.h"
#include "windows/tools/user_module_doc.h"

#include <algorithm>
#include <vector>

#include "app/commands/amplify_runs.h"
#include "app/commands/selection_search.h"
#include "app/core/app_core.h"
#include "app/core/proto_prog.h"
#include "app/wiring/library_lists.h"
#include "app/wiring/program_settings_lists.h"
#include "foundation/debug_log.h"
#include "foundation/string_access.h"
#include "foundation/string_arrays.h"
#include "foundation/text_convert.h"
#include "framework/application/application.h"
#include "framework/documents/document.h"
#include "framework/documents/window.h"
#include "framework/services/module_titles.h"
#include "framework/services/recent_modules.h"
#include "modules/entry/module_entry.h"
#include "modules/tools/loaded_modules.h"
#include "platform/data/dictionary.h"
#include "platform/files/file.h"
#include "platform/files/file_make.h"
#include "platform/files/file_names.h"
#include "platform/files/file_types.h"
#include "platform/services/alert_utils.h"
#include "platform/text/text_services.h"
#include "search/tab/search_doc.h"
#include "search/tab/text_search_window.h"
#include "settings/appearance/installed_modules.h"
#include "settings/files/pref_file.h"
#include "settings/lists/search_ranges.h"
#include "settings/records/folder_rec.h"
#include "settings/texts/notes_settings.h"

namespace {

TDocument* SearchWindowOfText(const std::string& name, bool& error) { return NewSearchWindowForText(name, error); }

TDocument* ToolWindowNamed(const std::string& name, bool userTool, bool& error) {
  error = false;
  if (name.empty()) return nullptr;
  TAmplifyToolWindow* window = nullptr;
  if (gAmplifyWindowHooks.newToolWindow != nullptr)
    window = gAmplifyWindowHooks.newToolWindow(name, userTool, 0, nullptr, nullptr, false);
  error = window == nullptr;
  return window != nullptr ? window->Document() : nullptr;
}

void ResearchWindowFor(const std::u16string& text) { SearchAllForText(text); }

bool SameNameLoosely(const std::u16string& a, const std::u16string& b) {
  return CompareUStrLanguage(a, b, 0, true, true) == 0;
}

}  // namespace

TLibraryOpeningHooks gLibraryOpeningHooks = {
    .newSearchWindow = &SearchWindowOfText,
    .newToolSearchWindow = &NewToolSearchWindow,
    .openUserTool = [](const std::string& name, bool& error) -> TDocument* { return OpenUserToolByName(name, error); },
    .searchAllForText = &ResearchWindowFor,
    .openWorkspace = &OpenWorkspaceByName,
};

TDocument* NewTimelineWindow(bool select, bool& error) {
  error = gLibraryOpeningHooks.newTimelineWindow == nullptr;
  return error ? nullptr : gLibraryOpeningHooks.newTimelineWindow(select, error);
}

TDocument* OpenTextWithDataPane(const std::string& dataFile) {
  if (dataFile.empty() || gLibraryOpeningHooks.openTextWithDataPane == nullptr) return nullptr;
  return gLibraryOpeningHooks.openTextWithDataPane(dataFile);
}

TDocument* NewToolSearchWindow(const std::string& name, bool& error) { return ToolWindowNamed(name, false, error); }


TDocument* OpenWorkspaceByName(const std::u16string& name, bool& opened) {
  opened = false;
  if (name.empty()) return nullptr;
  if (TApplication* app = TheApplication()) {
    TWindow* front = app->fWindows.GetFrontWindow();
    for (int32_t n = 1; n <= app->fWindows.GetCount(); ++n) {
      TWindow* window = app->fWindows.GetWindow(n);
      if (window == nullptr || window == front) continue;
      std::u16string title;
      window->GetPlainTitle(title);
      if (!SameNameLoosely(title, name)) continue;
      window->Select();
      opened = true;
      return GetWindowDocument(window);
    }
  }
  if (gLibraryOpeningHooks.openStoredWorkspace != nullptr) opened = gLibraryOpeningHooks.openStoredWorkspace(name);
  return nullptr;
}

// ---- stored workspaces ----

bool FavoriteWorkspaceFullPath(const std::u16string& stored, const std::string& modulesFolder, std::u16string& path) {
  path.clear();
  if (stored.empty()) return false;
  std::u16string native = stored;
  for (char16_t& c : native) {
    if (c == u'\\') c = u'/';
  }
  if (native.front() == u'/') {
    path = native;
    return true;
  }
  // A damaged or foreign list must not reach files outside the folder.
  if (!IsSafeRelativePath(native) || modulesFolder.empty()) return false;
  path = UStrFromNativePath(modulesFolder);
  if (path.back() != u'/') path += u'/';
  path += native;
  return true;
}

std::u16string FavoriteWorkspaceStoredPath(const std::u16string& fullPath, const std::string& modulesFolder) {
  std::u16string folder = UStrFromNativePath(modulesFolder);
  if (folder.empty()) return fullPath;
  if (folder.back() != u'/') folder += u'/';
  if (fullPath.size() > folder.size() && fullPath.compare(0, folder.size(), folder) == 0)
    return fullPath.substr(folder.size());
  return fullPath;
}

namespace {

// The favourite's index (1-based) among the entries that have both a name and
// a path; 0 when none has that name.
int32_t FavoriteWorkspaceIndex(const TProgramSettingsLists& lists, const std::u16string& name) {
  if (!lists.favoriteNames || !lists.favoritePaths) return 0;
  const int32_t count = std::min(lists.favoriteNames->Count(), lists.favoritePaths->Count());
  for (int32_t n = 1; n <= count; ++n) {
    if (EqualUStr(lists.favoriteNames->Get(n), name, true, true)) return n;
  }
  return 0;
}

// The stored file when it is there to be read; nil otherwise.
TFile* ExistingFavoriteFile(const std::u16string& stored, const std::u16string& name) {
  std::u16string path;
  if (!FavoriteWorkspaceFullPath(stored, gDataFolderPath, path)) {
    if (!stored.empty()) WriteDebugLogU(u"Favourite workspace " + name + u": its path leaves the modules folder");
    return nullptr;
  }
  TFile* file = nullptr;
  int16_t err = 0;
  if (!GetFileFromFullPathOK(path, err, file) || file == nullptr || !PathIsFile(path)) {
    DisposeTFile(file);
    return nullptr;
  }
  return file;
}

// The located file takes the favourite's place; the favourites are saved.
void StoreLocatedFavorite(TProgramSettingsLists& lists, int32_t at, const TFile* file) {
  const std::u16string located = TFileFullPath(file);
  const std::u16string name = NameWithoutExt(GetTFileName(file));
  lists.favoriteNames->Put(name, at);
  lists.favoritePaths->Put(FavoriteWorkspaceStoredPath(located, gDataFolderPath), at);
  if (lists.favoriteFolders) {
    if (TFolderRec* rec = lists.favoriteFolders->GetFolderRec(at)) rec->name = name;
  }
  if (lists.favoritesFile && lists.favoriteFolders)
    lists.favoritesFile->SaveFavorites(*lists.favoriteNames, *lists.favoritePaths, *lists.favoriteFolders);
  WriteDebugLogU(u"Favourite workspace " + name + u" located at " + located);
}

}  // namespace

bool OpenStoredWorkspaceFile(const std::u16string& name, const TStoredWorkspaceSteps& steps) {
  TProgramSettingsLists& lists = ProgramSettingsLists();
  const int32_t at = FavoriteWorkspaceIndex(lists, name);
  if (at == 0) {
    WriteDebugLogU(u"No favourite workspace is named " + name);
    return false;
  }
  TFile* file = ExistingFavoriteFile(lists.favoritePaths->Get(at), name);
  if (file == nullptr) {
    if (steps.locate == nullptr || !steps.locate(name, file) || file == nullptr) {
      DisposeTFile(file);
      WriteDebugLogU(u"Favourite workspace " + name + u" was not located");
      return false;
    }
    StoreLocatedFavorite(lists, at, file);
  }
  const bool opened = steps.reopen != nullptr && steps.reopen(file);
  WriteDebugLogU(u"Stored workspace " + name + (opened ? u" opened from " : u" did not open from ") +
                 TFileFullPath(file));
  DisposeTFile(file);
  return opened;
}

void OpenLibraryItemByKind(int16_t kind, const std::u16string& name, TDocument*& document) {
  document = nullptr;
  const TLibraryOpeningHooks& hooks = gLibraryOpeningHooks;
  const std::string macName = UStrToMacRoman(name);
  bool error = false;
  if (kind >= 1 && kind <= 5) {
    if (hooks.newSearchWindow != nullptr) document = hooks.newSearchWindow(macName, error);
  } else if (kind >= 7 && kind <= 11) {
    if (hooks.newToolSearchWindow != nullptr) document = hooks.newToolSearchWindow(macName, error);
  } else if (kind == kOpenParallelItem) {
    if (hooks.newParallelWindow != nullptr) document = hooks.newParallelWindow(macName, error);
  } else if (kind == kOpenMapItem) {
    if (!name.empty() && hooks.openMap != nullptr) hooks.openMap(name);
  } else if (kind == kOpenTimelineItem) {
    document = NewTimelineWindow(true, error);
  } else if (kind == kOpenUserToolItem) {
    if (hooks.openUserTool != nullptr) document = hooks.openUserTool(macName, error);
  } else if (kind == kOpenUserNotesItem) {
    if (hooks.newUserNotesWindow != nullptr) document = hooks.newUserNotesWindow(macName, error);
  } else if (kind == kOpenResearchItem) {
    if (hooks.searchAllForText != nullptr) hooks.searchAllForText(name);
  } else if (kind == kOpenWorkspaceItem) {
    bool opened = false;
    if (hooks.openWorkspace != nullptr) document = hooks.openWorkspace(name, opened);
    error = !opened;
  }
  if (error) WriteDebugLogU(u"Library item could not be opened: " + name);
  // Whatever opened (or nothing), the empty start-up window has had its turn.
  if (hooks.closeSpareWindow != nullptr) hooks.closeSpareWindow(nullptr, true);
}

void OpenLibraryItemMac(int16_t kind, const std::string& name, TDocument*& document) {
  OpenLibraryItemByKind(kind, MacRomanToUStr(name), document);
}

// ---- user-notes files at start-up ----

int32_t LoadUserNotesList(const TFolderArray& library, TNotesFileOpener opens, TNotesEntryRemover removeEntry) {
  int32_t lost = 0;
  for (int32_t n = library.Count(); n >= 1; --n) {
    const TFolderRec* rec = library.GetFolderRec(n);
    if (rec == nullptr || !rec->IsModule()) continue;
    if (opens(UStrToMacRoman(rec->name))) continue;
    // Walking down keeps the lower entries' places valid.
    const std::u16string name = rec->name;
    removeEntry(n, name);
    WriteDebugLogU(u"User notes file left the library, it would not open: " + name);
    ShowListAlert(kOpeningAlertList, kNotesFileLostAlert, name);
    ++lost;
  }
  return lost;
}

namespace {

bool NotesFileOpens(const std::string& name) { return GetUserNotesModule(name, 0) != nullptr; }

// The stored list runs in step with the list in memory; the file itself is
// left where it is.
void RemoveStoredNotesEntry(int32_t index, const std::u16string& name) {
  TLibrarySettingsFile* file = KindLibraryFile(kLibraryUserNotes);
  if (file == nullptr) return;
  bool error = false;
  const int32_t count = file->GetLongInt(kSettingsNumDataTypesKey, 0, error);
  TDictionaryList entries = file->GetObjArray(kLibraryFolderKey, error);
  if (error || index < 1 || index > static_cast<int32_t>(entries.size())) return;
  TFolderRec stored;
  stored.FromDictionary(entries[static_cast<size_t>(index - 1)].get());
  if (stored.name != name) return;
  entries.erase(entries.begin() + (index - 1));
  file->SetObjArray(kLibraryFolderKey, std::move(entries), false);
  file->SetLongInt(kSettingsNumDataTypesKey, 0, false, count > 0 ? count - 1 : 0);
  file->Save();
}

}  // namespace

void PutLoadedNotesInLibraryOrder(TLoadedModulesList& loaded, int32_t loadedBefore) {
  // Modules open before the walk (a second walk, after a sync) keep their
  // places; only the walk's own are turned round.
  loaded.ReverseOrder(loadedBefore + 1, loaded.GetCount());
}

void LoadUserNotesFiles(bool markChanged) {
  const TFolderArray* library = GetLibraryFolderList(kLibraryUserNotes);
  if (library == nullptr) return;
  TLoadedModulesList* loaded = GetLoadedModulesList(kLoadedUserNotes);
  const int32_t loadedBefore = loaded != nullptr ? loaded->GetCount() : 0;
  const int32_t lost = LoadUserNotesList(*library, &NotesFileOpens, &RemoveStoredNotesEntry);
  if (lost > 0) {
    RereadProgramLibraryList(kLibraryUserNotes);
    if (markChanged) {
      if (TProtoProg* app = TheProtoProg()) app->fDefaultStartupPending = true;
    }
  }
  // Turned round before the lists refresh, so what they show is in order.
  if (loaded != nullptr) PutLoadedNotesInLibraryOrder(*loaded, loadedBefore);
  if (gRefreshLibraryListsHook != nullptr) gRefreshLibraryListsHook(6);
}
