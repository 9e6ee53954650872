#include "panes/bookmarks/bookmarks.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <set>
#include <utility>
#include <vector>

#include "app/commands/document_menu_items.h"
#include "app/messages/sync_content.h"
#include "app/messages/sync_messages.h"
#include "documents/entry/entry_doc.h"
#include "documents/export/selection_verses.h"
#include "documents/export/single_verse.h"
#include "foundation/data_folders.h"
#include "foundation/debug_log.h"
#include "foundation/program_entry.h"
#include "foundation/settings_cache.h"
#include "foundation/text_convert.h"
#include "foundation/typed_arrays.h"
#include "framework/application/application.h"
#include "framework/documents/item_operations.h"
#include "modules/text/proto_version.h"
#include "modules/text/ref_list.h"
#include "modules/text/version.h"
#include "modules/tools/article_titles.h"
#include "modules/tools/helps_version.h"
#include "panes/core/pane_procedures.h"
#include "panes/core/proto_pane.h"
#include "panes/core/proto_pane_doc.h"
#include "panes/core/proto_pane_view.h"
#include "panes/text/pane_hit_test.h"
#include "platform/data/dictionary.h"
#include "platform/data/property_list.h"
#include "platform/files/file.h"
#include "settings/files/pref_file.h"
#include "settings/files/settings_folders.h"
#include "settings/lists/old_settings_files.h"
#include "settings/records/pane_display_rec.h"
#include "text/user/text_group.h"

namespace fs = std::filesystem;

TObjectArray* gBookmarks = nullptr;
TObjectArray* gLastPositions = nullptr;
TBookmarkHeadingHook gBookmarkHeadingHook = nullptr;

namespace {

// Damaged files whose copy could not be kept aside: never written over.
std::set<std::string> gUncopiedDamagedFiles;

constexpr size_t kSnippetKeepWhole = 30;
constexpr size_t kSnippetLimit = 127;
constexpr char16_t kEllipsis = u'\u2026';
constexpr char16_t kRightToLeftEmbedding = u'\u202B';

// Numbers written by other copies of the program may come back as integers.
bool GetNumberOK(const TDictionary* dict, const std::u16string& key, double& value) {
  if (GetDictionaryDoubleOK(dict, key, value)) return true;
  int32_t n = 0;
  if (GetDictionaryLongIntOK(dict, key, n)) {
    value = n;
    return true;
  }
  int64_t wide = 0;
  if (GetDictionaryInt64OK(dict, key, wide)) {
    value = static_cast<double>(wide);
    return true;
  }
  return false;
}

TDictionary* DictAt(const TObjectArray* array, int32_t n) {
  return array != nullptr ? dynamic_cast<TDictionary*>(array->Get(n)) : nullptr;
}

void FreeDict(TObj* obj) {
  auto* dict = dynamic_cast<TDictionary*>(obj);
  if (dict != nullptr) {
    FreeDictionaryAndContents(dict);
  } else if (obj != nullptr) {
    TObj::Free(obj);
  }
}

// The name and index of a bookmark; false when either is missing.
bool BookmarkIdentity(const TDictionary* bookmark, std::string& name, int32_t& index) {
  return bookmark != nullptr && GetDictionaryStringOK(bookmark, kBookmarkModuleNameKey, name) &&
         GetDictionaryLongIntOK(bookmark, kBookmarkIndexKey, index);
}

bool ReadWholeFileText(const std::string& path, std::string& text) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  text.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  return !in.bad();
}

// The settings folder's path of the named file.
bool SettingsPathOf(int16_t nameIndex, std::string& path) {
  const std::string name = SettingsFileNameForIndex(nameIndex, kPrefFileExtension);
  TFilePtr folder = PreferencesFolderFile();
  if (folder == nullptr || name == std::string(".") + kPrefFileExtension) return false;
  return SettingsFilePathInFolder(name, folder.get(), path);
}

// Reads the array; found is false for a missing, empty or damaged file.
TObjectArray* ReadPrefDictArrayFound(const std::string& path, bool& found) {
  found = false;
  auto* array = new TObjectArray();
  std::error_code ec;
  if (!fs::exists(path, ec)) return array;
  std::string text;
  const std::uintmax_t size = fs::file_size(path, ec);
  std::string why;
  if (ec || size > (64u << 20) || !ReadWholeFileText(path, text)) {
    why = "Preference list could not be read: " + path;
  } else {
    text.erase(std::remove(text.begin(), text.end(), '\0'), text.end());
    if (text.find_first_not_of(" \t\r\n") == std::string::npos) return array;
    TObjectArray* parsed = nullptr;
    std::string reason;
    if (ParseJSONToDictionaries(text, parsed, reason)) {
      delete array;
      found = true;
      return parsed;
    }
    why = "Preference list is damaged (" + reason + "): " + path;
  }
  // Kept aside before anything may write over it; one line says so.
  if (KeepCorruptCopy(path, why)) {
    gUncopiedDamagedFiles.erase(path);
  } else {
    gUncopiedDamagedFiles.insert(path);
  }
  return array;
}

// A legacy-encoded label through the application's conversion; empty when
// it answers nothing.
std::u16string LegacyLabelToUStr(const std::string& label, int16_t language) {
  if (gApplication == nullptr) return std::u16string();
  std::unique_ptr<TDictionary> params(new TDictionary());
  SetDictionaryLongInt(params.get(), u"utf.language LONGINT", language);
  SetDictionaryString(params.get(), u"utf.string Str", label);
  const TActionResult result =
      gApplication->HandleActionResponse(knGetUTF16Value, TActionArgs{static_cast<TObj*>(params.get())});
  if (result == 0 || result == reinterpret_cast<TActionResult>(gObjectTrue)) return std::u16string();
  std::unique_ptr<TObj> answer(reinterpret_cast<TObj*>(result));
  std::u16string text;
  if (auto* dict = dynamic_cast<TDictionary*>(answer.get()))
    GetDictionaryUnicodeStringOK(dict, u"utf.unicodestring UStr", text);
  return text;
}

// The full reference of a text pane's verse as its display record shows
// labels. Native book names of a legacy-encoded text are in its script's
// font encoding, so the application turns them into Unicode.
std::u16string SnippetVerseLabel(TProtoPane* pane, TProtoVersion* module, int32_t verse) {
  auto* text = dynamic_cast<TVersion*>(module);
  const TPaneDisplayRec* display = pane->GetDisplayRec();
  if (text == nullptr || display == nullptr) return std::u16string();
  int32_t width = 0;
  std::string label;
  text->MakeVerseLabel(static_cast<int16_t>(verse), true, true, *display, width, label);
  if (label.empty()) return std::u16string();
  if (display->nativebookname && text->fHasAltBookNames) {
    if (text->IsUnicode()) return AnsiToUStr(label);
    std::u16string converted = LegacyLabelToUStr(label, text->fLang);
    if (!converted.empty()) return converted;
  }
  return MacRomanToUStr(label);
}

// The heading of the tool entry that holds a tool pane's unit: the title of
// its article. A tool pane numbers its units through its reference list; a
// horizontal one shows display entries themselves.
bool ToolEntryHeading(TProtoPane* pane, int32_t unit, std::u16string& heading) {
  heading.clear();
  auto* tool = pane != nullptr ? dynamic_cast<THelpsVersion*>(pane->fModule) : nullptr;
  if (tool == nullptr) return false;
  int64_t entry = unit;
  if (pane->GetPaneKind() == kToolPane) {
    TProtoRefList* list = nullptr;
    pane->GetRefList(list);
    if (list != nullptr) entry = list->GetRef(unit, true);
  }
  const int32_t article = tool->FindArticle(static_cast<int32_t>(entry));
  if (article <= 0) return false;
  heading = GetArticleTitleUnicode(article, tool);
  TrimBookmarkSnippet(heading);
  return !heading.empty();
}

void MarkSyncNeeded() {
  if (auto* app = dynamic_cast<TApplication*>(gApplication)) app->MarkSyncNeeded(kBookmarkSyncKind);
}

void RefreshLibraryBookmarkLists() {
  if (auto* app = dynamic_cast<TApplication*>(gApplication)) app->RefreshLibraryLists(kBookmarkLibraryLists);
}

// Every document that shows panes, each once.
std::vector<TProtoPaneDoc*> OpenPaneDocuments() {
  std::vector<TProtoPaneDoc*> docs;
  for (int32_t i = 1; i <= gPaneList.Count(); ++i) {
    TProtoPane* pane = gPaneList.Get(i);
    TProtoPaneDoc* doc = pane != nullptr ? pane->GetDoc() : nullptr;
    if (doc != nullptr && std::find(docs.begin(), docs.end(), doc) == docs.end()) docs.push_back(doc);
  }
  return docs;
}

void LoadList(int16_t nameIndex, TObjectArray*& array, bool& error, bool& importedAndRead) {
  importedAndRead = false;
  if (error) return;
  std::string path;
  bool imported = false;
  GetPrefDictArrayFile(nameIndex, path, imported, error);
  FreePrefDictArray(array);
  if (error) {
    array = new TObjectArray();
    return;
  }
  bool found = false;
  array = ReadPrefDictArrayFound(path, found);
  importedAndRead = imported && found;
}

void SaveList(int16_t nameIndex, const TObjectArray* array) {
  std::string path;
  if (!SettingsPathOf(nameIndex, path)) {
    WriteDebugLog("Preference list not saved: no settings folder");
    return;
  }
  WritePrefDictArrayAt(array, path);
}

TProtoRefList* RefListOf(TEntryDoc* doc) {
  return doc != nullptr ? dynamic_cast<TProtoRefList*>(doc->GetRefList()) : nullptr;
}

}  // namespace

void FreePrefDictArray(TObjectArray*& array) {
  if (array == nullptr) return;
  for (int32_t i = 1; i <= array->Count(); ++i) FreeDict(array->Get(i));
  delete array;
  array = nullptr;
}

// ---- files -----------------------------------------------------------------------------

void GetPrefDictArrayFile(int16_t nameIndex, std::string& path, bool& imported, bool& error) {
  imported = false;
  path.clear();
  if (!SettingsPathOf(nameIndex, path)) {
    error = true;
    return;
  }
  std::error_code ec;
  if (fs::exists(path, ec)) return;
  // The legacy file is only looked at, never made: a missing one is no import.
  const std::string name = fs::path(path).filename().string();
  const std::string legacy = GetUserPreferencesFolderPath() + name;
  if (legacy != path && fs::is_regular_file(legacy, ec)) {
    path = legacy;
    imported = true;
    WriteDebugLog("GetPrefDictArrayFile:" + name + " was imported from User Preferences folder.");
  }
}

TObjectArray* ReadPrefDictArrayAt(const std::string& path) {
  bool found = false;
  return ReadPrefDictArrayFound(path, found);
}

bool WritePrefDictArrayAt(const TObjectArray* array, const std::string& path) {
  if (gUncopiedDamagedFiles.count(path) != 0) {
    WriteDebugLog("Preference list not saved: the damaged file could not be kept aside: " + path);
    return false;
  }
  std::vector<const TDictionary*> dicts;
  for (int32_t i = 1; array != nullptr && i <= array->Count(); ++i) {
    if (const TDictionary* d = DictAt(array, i)) dicts.push_back(d);
  }
  return WriteSettingsJSON(dicts, path);
}

// ---- bookmarks ---------------------------------------------------------------------------

void LoadBookmarks(bool& error) {
  bool importedAndRead = false;
  LoadList(kBookmarksFileIndex, gBookmarks, error, importedAndRead);
  if (importedAndRead) SaveBookmarks();
}

void SaveBookmarks() {
  SaveList(kBookmarksFileIndex, gBookmarks);
  MarkSyncNeeded();
}

bool BookmarksFilePath(std::string& path) { return SettingsPathOf(kBookmarksFileIndex, path); }

void BookmarksRewritten(bool updatePanes) {
  MarkSyncNeeded();
  if (!updatePanes) return;
  for (TProtoPaneDoc* doc : OpenPaneDocuments()) doc->UpdateNavigation();
}

void ReloadBookmarks() {
  bool error = false;
  LoadBookmarks(error);
  if (error) return;
  for (TProtoPaneDoc* doc : OpenPaneDocuments()) doc->UpdateNavigation();
  RefreshLibraryBookmarkLists();
}

void TrimBookmarkSnippet(std::u16string& text) {
  for (char16_t& c : text)
    if (c == u'\u00A0') c = u' ';
  const std::u16string blanks = u" \t\r";
  const size_t first = text.find_first_not_of(blanks);
  if (first == std::u16string::npos) {
    text.clear();
    return;
  }
  text = text.substr(first, text.find_last_not_of(blanks) - first + 1);
}

void CutBookmarkSnippet(std::u16string& text) {
  if (text.size() <= kSnippetKeepWhole) return;
  const size_t period = text.find(u'.', kSnippetKeepWhole);
  if (period != std::u16string::npos && period < kSnippetLimit) {
    text.resize(period + 1);
  } else if (text.size() > kSnippetLimit) {
    text.resize(kSnippetLimit);
    text.push_back(kEllipsis);
  }
}

void MakeBookmarkSnippet(TProtoPane* pane, int32_t unit, int32_t index, std::u16string& text) {
  text.clear();
  if (pane == nullptr) return;
  const int32_t kind = pane->GetPaneKind();
  TProtoVersion* module = nullptr;
  GetPaneModule(pane, module);
  std::u16string prefix;
  if ((kind == kToolPane || kind == kHorizToolPane) && module != nullptr && gBookmarkHeadingHook != nullptr &&
      ShowsScriptureVerses(pane->GetDoc()) && gBookmarkHeadingHook(pane, unit, prefix) && !prefix.empty()) {
    prefix += u": ";
  }
  TUserTextGrp* paneText = pane->GetPaneText();
  TMultiText* row = nullptr;
  if (paneText != nullptr) paneText->CreateTextElement(row);
  if (auto* fill = dynamic_cast<TMultiFillText*>(row)) {
    TSingleVerse verse;
    bool stop = false;
    bool error = false;
    fill->BuildVerse(unit, verse, stop, error, 0, true, 0);
    if (!error) {
      verse.ConvertToUnicode(false);
      text = verse.fUnicode;
    }
  }
  if (row != nullptr) TObj::Free(row);
  TrimBookmarkSnippet(text);
  if (kind == kTextPane) {
    std::u16string label = SnippetVerseLabel(pane, module, index);
    TrimBookmarkSnippet(label);
    if (!label.empty()) text = text.empty() ? label : label + u" " + text;
  }
  text = prefix + text;
  CutBookmarkSnippet(text);
}

void GetBookmarkDisplayText(const TDictionary* bookmark, std::u16string& text) {
  text.clear();
  if (bookmark != nullptr) GetDictionaryUnicodeStringOK(bookmark, kBookmarkTextSnippetKey, text);
  int32_t language = 1;
  if (bookmark != nullptr && GetDictionaryLongIntOK(bookmark, kBookmarkModuleLanguageKey, language) &&
      (language == 3 || language == 7 || language == 8)) {
    text.insert(text.begin(), kRightToLeftEmbedding);
  }
  for (char16_t& c : text)
    if (c == u'\r') c = u' ';
}

TObjectArray* GetModuleBookmarks(const std::string& moduleName) {
  TObjectArray* view = nullptr;
  std::vector<int32_t> indexes;
  for (int32_t i = 1; gBookmarks != nullptr && i <= gBookmarks->Count(); ++i) {
    TDictionary* bookmark = DictAt(gBookmarks, i);
    std::string name;
    if (bookmark == nullptr || !GetDictionaryStringOK(bookmark, kBookmarkModuleNameKey, name) ||
        name != moduleName) {
      continue;
    }
    int32_t index = 0;
    GetDictionaryLongIntOK(bookmark, kBookmarkIndexKey, index);
    // Binary search for the first larger index keeps equal ones in order.
    const auto at = std::upper_bound(indexes.begin(), indexes.end(), index);
    const int32_t pos = static_cast<int32_t>(at - indexes.begin()) + 1;
    indexes.insert(at, index);
    if (view == nullptr) view = new TObjectArray();
    view->Insert(bookmark, pos);
  }
  return view;
}

void RemoveBookmarksOutside(TObjectArray* view, TProtoRefList* list) {
  if (view == nullptr) return;
  for (int32_t i = view->Count(); i >= 1; --i) {
    int32_t index = 0;
    int32_t at = 0;
    const TDictionary* bookmark = DictAt(view, i);
    if (bookmark == nullptr || !GetDictionaryLongIntOK(bookmark, kBookmarkIndexKey, index) || list == nullptr ||
        !list->ContainsRef(index, at)) {
      view->Delete(i);
    }
  }
}

int32_t DeleteModuleBookmarks(const std::string& moduleName) {
  int32_t count = 0;
  for (int32_t i = gBookmarks != nullptr ? gBookmarks->Count() : 0; i >= 1; --i) {
    std::string name;
    if (GetDictionaryStringOK(DictAt(gBookmarks, i), kBookmarkModuleNameKey, name) && name == moduleName) {
      FreeDict(gBookmarks->Get(i));
      gBookmarks->Delete(i);
      ++count;
    }
  }
  return count;
}

bool DocHasBookmarks(TDocument* doc) {
  auto* entry = dynamic_cast<TEntryDoc*>(doc);
  if (entry == nullptr || entry->GetDocKind() == kTextBrowserDocKind) return false;
  std::string name;
  entry->GetModuleName(name);
  TObjectArray* view = GetModuleBookmarks(name);
  RemoveBookmarksOutside(view, RefListOf(entry));
  const bool has = view != nullptr && view->Count() > 0;
  delete view;
  return has;
}

void UpdateBookmarkButton(TDocument* doc) {
  if (doc == nullptr || doc->GetView() == nullptr) return;
  ShowItem(doc->GetView(), kBookmarkButtonItem, DocHasBookmarks(doc));
}

void ToggleBookmark(TProtoPane* pane, int32_t unit, int32_t index) {
  if (pane == nullptr) return;
  std::string name;
  pane->GetModuleName(name);
  TProtoVersion* module = nullptr;
  int32_t type = kModuleTypeText;
  int32_t language = 1;
  if (GetPaneModule(pane, module)) {
    type = module->GetModuleType();
    language = module->fLang;
  } else if (pane->GetPaneKind() == kHorizNotesPane) {
    type = 5;
  }
  bool converted = true;
  pane->ConvertReference(index, converted);
  if (converted) {
    if (gBookmarks == nullptr) gBookmarks = new TObjectArray();
    TObjectArray* view = GetModuleBookmarks(name);
    TDictionary* found = nullptr;
    for (int32_t i = 1; view != nullptr && i <= view->Count() && found == nullptr; ++i) {
      int32_t stored = 0;
      if (GetDictionaryLongIntOK(DictAt(view, i), kBookmarkIndexKey, stored) && stored == index)
        found = DictAt(view, i);
    }
    delete view;
    if (found == nullptr) {
      std::u16string snippet;
      MakeBookmarkSnippet(pane, unit, index, snippet);
      TDictionary* bookmark = nullptr;
      NewDictionary(bookmark);
      SetDictionaryString(bookmark, kBookmarkModuleNameKey, name);
      SetDictionaryLongInt(bookmark, kBookmarkModuleTypeKey, type);
      SetDictionaryLongInt(bookmark, kBookmarkIndexKey, index);
      SetDictionaryLongInt(bookmark, kBookmarkModuleLanguageKey, language);
      SetDictionaryUnicodeString(bookmark, kBookmarkTextSnippetKey, snippet);
      SetDictionaryDouble(bookmark, kBookmarkTimestampKey, GetAbsoluteTime());
      gBookmarks->Add(bookmark);
    } else {
      gBookmarks->Remove(found);
      FreeDictionaryAndContents(found);
    }
  }
  if (TProtoPaneDoc* doc = pane->GetDoc()) doc->UpdateNavigation();
  SaveBookmarks();
  RefreshLibraryBookmarkLists();
}

void MergeBookmarkFiles(const std::string& localPath, const std::string& incomingPath, double lastSync) {
  bool incomingFound = false;
  TObjectArray* incoming = ReadPrefDictArrayFound(incomingPath, incomingFound);
  if (!incomingFound) {
    FreePrefDictArray(incoming);
    return;
  }
  bool localFound = false;
  TObjectArray* local = ReadPrefDictArrayFound(localPath, localFound);
  if (!localFound) {
    WritePrefDictArrayAt(incoming, localPath);
    FreePrefDictArray(local);
    FreePrefDictArray(incoming);
    return;
  }
  struct Identity {
    std::string name;
    int32_t index = 0;
    double time = 0;
  };
  const auto identityOf = [](const TDictionary* bookmark, Identity& id) {
    return BookmarkIdentity(bookmark, id.name, id.index) && GetNumberOK(bookmark, kBookmarkTimestampKey, id.time);
  };
  using TKey = std::pair<std::string, int32_t>;
  const auto keysOf = [](const TObjectArray* array) {
    std::set<TKey> keys;
    for (int32_t i = 1; i <= array->Count(); ++i) {
      TKey key;
      if (BookmarkIdentity(DictAt(array, i), key.first, key.second)) keys.insert(key);
    }
    return keys;
  };
  const std::set<TKey> incomingKeys = keysOf(incoming);
  const std::set<TKey> localKeys = keysOf(local);
  // Deleted elsewhere: older than the last sync and no longer in the incoming file.
  for (int32_t i = local->Count(); i >= 1; --i) {
    Identity id;
    if (identityOf(DictAt(local, i), id) && id.time < lastSync && incomingKeys.count({id.name, id.index}) == 0) {
      FreeDict(local->Get(i));
      local->Delete(i);
    }
  }
  // Added elsewhere: newer than the last sync and not here.
  for (int32_t i = 1; i <= incoming->Count(); ++i) {
    Identity id;
    if (identityOf(DictAt(incoming, i), id) && id.time > lastSync && localKeys.count({id.name, id.index}) == 0) {
      local->Add(incoming->Get(i));
      incoming->Put(nullptr, i);
    }
  }
  WritePrefDictArrayAt(local, localPath);
  FreePrefDictArray(local);
  FreePrefDictArray(incoming);
}

void MergeBookmarkFiles(TFile* local, TFile* incoming, double lastSync) {
  if (local == nullptr || incoming == nullptr) return;
  std::string localPath;
  std::string incomingPath;
  GetTFilePathUTF8(local, localPath);
  GetTFilePathUTF8(incoming, incomingPath);
  MergeBookmarkFiles(localPath, incomingPath, lastSync);
}

// ---- last positions ---------------------------------------------------------------------

void LoadLastPositions(TObjectArray*& array, bool& error) {
  bool importedAndRead = false;
  LoadList(kLastPositionsFileIndex, array, error, importedAndRead);
  if (importedAndRead) SaveLastPositions(array);
}

void LoadLastPositionList(bool& error) { LoadLastPositions(gLastPositions, error); }

void SaveLastPositions(const TObjectArray* array) { SaveList(kLastPositionsFileIndex, array); }

void SaveLastPositionList() {
  SaveLastPositions(gLastPositions);
  MarkSyncNeeded();
}

void RecordLastPosition(TEntryDoc* doc, bool save) {
  if (doc == nullptr) return;
  std::string name;
  doc->GetModuleName(name);
  const int32_t n = doc->GetCurrentVerse();
  TProtoRefList* list = RefListOf(doc);
  if (n <= 0 || list == nullptr) return;
  int64_t value = 0;
  if (list->fEntireModule) {
    if (doc->UsesModuleLanguage()) return;
    value = list->RefAt(n);
  } else {
    value = list->GetRef(n, false);
  }
  if (gLastPositions == nullptr) gLastPositions = new TObjectArray();
  TDictionary* entry = nullptr;
  for (int32_t i = 1; i <= gLastPositions->Count() && entry == nullptr; ++i) {
    std::string stored;
    TDictionary* d = DictAt(gLastPositions, i);
    if (d != nullptr && GetDictionaryStringOK(d, kBookmarkModuleNameKey, stored) && stored == name) entry = d;
  }
  if (entry == nullptr) {
    NewDictionary(entry);
    SetDictionaryString(entry, kBookmarkModuleNameKey, name);
    gLastPositions->Add(entry);
  }
  SetDictionaryLongInt(entry, kBookmarkIndexKey, static_cast<int32_t>(value));
  if (save) SaveLastPositionList();
}

bool FindLastPosition(const std::string& moduleName, const TObjectArray* array, int32_t& index) {
  index = 0;
  TObjectArray* loaded = nullptr;
  if (array == nullptr) {
    bool error = false;
    LoadLastPositions(loaded, error);
    array = loaded;
  }
  bool found = false;
  for (int32_t i = 1; array != nullptr && i <= array->Count(); ++i) {
    std::string name;
    int32_t value = 0;
    if (BookmarkIdentity(DictAt(array, i), name, value) && name == moduleName) {
      index = value;
      found = value != 0;
      break;
    }
  }
  FreePrefDictArray(loaded);
  return found;
}

bool GetLastPositionForDoc(TEntryDoc* doc, int32_t& index) {
  index = 0;
  if (doc == nullptr) return false;
  std::string name;
  doc->GetModuleName(name);
  return FindLastPosition(name, gLastPositions != nullptr ? gLastPositions : nullptr, index);
}

void LoadBookmarkLists() {
  bool error = false;
  LoadBookmarks(error);
  error = false;
  LoadLastPositionList(error);
}

void FreeBookmarkLists() {
  FreePrefDictArray(gBookmarks);
  FreePrefDictArray(gLastPositions);
}

// ---- the pane's click ---------------------------------------------------------------------

bool ToggleBookmarkAtClick(TProtoPaneView* view, TQuorvaView* child, const QuorvaEvent& event) {
  TProtoPane* pane = view != nullptr ? view->GetPane() : nullptr;
  TUserTextGrp* paneText = pane != nullptr ? pane->GetPaneText() : nullptr;
  if (paneText == nullptr || child == nullptr) return false;
  TProtoRefList* list = nullptr;
  pane->GetRefList(list);
  if (list == nullptr) return false;
  Point p = event.where;
  child->GlobalToLocal(p);
  const int32_t unit = paneText->VerseAtPoint(PointF{static_cast<float>(p.h), static_cast<float>(p.v)});
  if (unit <= 0) return false;
  const int64_t ref = list->fTextList ? list->RefAt(unit) : list->GetRef(unit, false);
  ToggleBookmark(pane, unit, static_cast<int32_t>(ref));
  return true;
}

// ---- installation ----------------------------------------------------------------------------

namespace {

using TMergeFilesHook = void (*)(int32_t type, TFile* first, TFile* second, double priorSyncTime);
TMergeFilesHook gOtherMergeFiles = nullptr;

// The sync's settings merges (kind 7) reach only the bookmark file.
void MergeSyncedFiles(int32_t type, TFile* first, TFile* second, double priorSyncTime) {
  if (type == 7) {
    MergeBookmarkFiles(first, second, priorSyncTime);
  } else if (gOtherMergeFiles != nullptr) {
    gOtherMergeFiles(type, first, second, priorSyncTime);
  }
}

bool ModuleHasBookmarks(const std::string& moduleName) {
  TObjectArray* view = GetModuleBookmarks(moduleName);
  const bool has = view != nullptr;
  delete view;
  return has;
}

}  // namespace

void InstallPaneBookmarkHooks() {
  gPaneBookmarkClickHook = ToggleBookmarkAtClick;
  gBookmarkHeadingHook = ToolEntryHeading;
  gSyncHooks.reloadBookmarks = ReloadBookmarks;
  gDocumentItemHooks.moduleHasBookmarks = ModuleHasBookmarks;
  if (gSyncContentHooks.mergeFiles != MergeSyncedFiles) {
    gOtherMergeFiles = gSyncContentHooks.mergeFiles;
    gSyncContentHooks.mergeFiles = MergeSyncedFiles;
  }
}
