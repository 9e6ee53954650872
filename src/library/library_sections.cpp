#include "library/library_sections.h"

#include <algorithm>
#include <cstdint>
#include <utility>

#include "foundation/string_arrays.h"
#include "foundation/text_convert.h"
#include "foundation/typed_arrays.h"
#include "library/library_bookmark.h"
#include "library/library_nodes.h"
#include "panes/bookmarks/bookmarks.h"
#include "platform/data/dictionary.h"
#include "platform/files/file.h"
#include "platform/files/file_make.h"
#include "platform/files/file_types.h"
#include "platform/files/folder_listing.h"
#include "platform/text/string_lists.h"
#include "platform/text/text_services.h"
#include "settings/files/binary_settings_file.h"
#include "settings/files/pref_file.h"
#include "settings/lists/recent_modules.h"
#include "settings/lists/user_groups.h"
#include "settings/maps/map_records.h"
#include "settings/records/folder_rec.h"

namespace {

constexpr int16_t kTitlesList = 650;
constexpr int16_t kSectionTitlesList = 400;
constexpr int16_t kTimelineTitleList = 300;
constexpr int16_t kTimelineTitleIndex = 47;
constexpr int16_t kParallelsTitleIndex = 7;
constexpr int16_t kAtlasTitleIndex = 8;
constexpr int32_t kRecentRowsShown = 5;
// The library mode that shows the recent modules alone, all of them.
constexpr int32_t kRecentOnlyMode = 21;
// Open states are kept for the first children of the user-files section.
constexpr int32_t kOpenStatusPositions = 16;
constexpr int32_t kSyntaxFileKind = 26;
constexpr int32_t kDiagramFileKind = 27;
constexpr int32_t kStackFileKind = 20;
constexpr int32_t kPaperFileKind = 21;
// Folders deeper than this in a stored list are not made.
constexpr int32_t kMaxFolderDepth = 64;

struct TListTitle {
  int16_t list;
  int16_t index;
};
constexpr TListTitle kRootTitles[kLibrarySectionCount] = {{kTitlesList, 14},         {kSectionTitlesList, 90},
                                                          {kTitlesList, 19},         {kSectionTitlesList, 91},
                                                          {kSectionTitlesList, 92}, {kSectionTitlesList, 93}};
constexpr int16_t kUserFolderTitles[kUserFileFolderCount] = {9, 10, 18, 17, 11, 12, 16};

std::u16string SectionListText(int16_t list, int16_t index) {
  std::u16string text;
  GetListString(list, index, text);
  return text;
}

std::u16string Upper(std::u16string text) {
  UpperCaseW(text);
  return text;
}

bool LessIgnoringCase(const std::u16string& a, const std::u16string& b) {
  const std::u16string ua = Upper(a), ub = Upper(b);
  return ua != ub ? ua < ub : a < b;
}

bool StartsWithIgnoringCase(const std::u16string& text, const std::u16string& prefix) {
  return text.size() >= prefix.size() && Upper(text.substr(0, prefix.size())) == Upper(prefix);
}

// Names of the files of a kind in a folder (flat, with their extensions), or
// their paths below it (walked, without extensions). A walk for stacks or
// papers lists every file, so the kind is checked here: a text file beside
// the stacks is no stack.
std::vector<std::u16string> FilesOfKind(const std::u16string& folderPath, int32_t kind, int16_t mode) {
  std::vector<std::u16string> out;
  if (folderPath.empty()) return out;
  TFile* folder = FolderObjectOfPath(folderPath);
  if (folder == nullptr) return out;
  TUStrArray names;
  GetFileNamesInFolder(folder, mode, u"", kind, names, false);
  DisposeTFile(folder);
  for (int32_t i = 1; i <= names.Count(); ++i) {
    std::u16string name = names.Get(i);
    uint32_t type = 0;
    if (!GetUFileTypeOK(name, type) || type != static_cast<uint32_t>(kind)) continue;
    if (mode != kSearchKind) name.erase(name.rfind(u'.'));
    out.push_back(name);
  }
  return out;
}

std::vector<std::u16string> SubfoldersOf(const std::u16string& folderPath) {
  std::vector<std::u16string> out;
  if (folderPath.empty()) return out;
  TUStrArray names;
  std::u16string root = folderPath;
  while (root.size() > 1 && root.back() == u'/') root.pop_back();
  ListSubfoldersRecursive(root, root, names);
  for (int32_t i = 1; i <= names.Count(); ++i) {
    std::u16string path = names.Get(i);
    if (path.empty() || path.front() != u'/') path.insert(path.begin(), u'/');
    out.push_back(path);
  }
  return out;
}

TOrganizeNode* FindFolderNamed(TOrganizeNode* root, const std::u16string& name) {
  if (root == nullptr) return nullptr;
  for (int32_t i = 1; i <= root->Count(); ++i) {
    TOrganizeNode* child = root->Get(i);
    if (!child->IsFolder()) continue;
    if (child->fTheName == name) return child;
    if (TOrganizeNode* found = FindFolderNamed(child, name)) return found;
  }
  return nullptr;
}

void CollectOpenFolders(const TOrganizeNode* folder, std::vector<std::u16string>& names) {
  if (folder == nullptr) return;
  for (int32_t i = 1; i <= folder->Count(); ++i) {
    const TOrganizeNode* child = folder->Get(i);
    if (!child->IsOpenFolder()) continue;
    names.push_back(child->fTheName);
    CollectOpenFolders(child, names);
  }
}

}  // namespace

TLibraryEntry::TLibraryEntry() : folder(std::make_unique<TFolderRec>()) {}
TLibraryEntry::TLibraryEntry(TLibraryEntry&&) noexcept = default;
TLibraryEntry& TLibraryEntry::operator=(TLibraryEntry&&) noexcept = default;
TLibraryEntry::~TLibraryEntry() = default;

TLibraryTree::TLibraryTree(int32_t libraryMode) : fLibraryMode(libraryMode) {}

TLibraryTree::~TLibraryTree() {
  for (TOrganizeNode*& root : fSections) {
    delete root;
    root = nullptr;
  }
}

TOrganizeNode* TLibraryTree::SectionRoot(int32_t section) const {
  if (section < 1 || section > kLibrarySectionCount) return nullptr;
  return fSections[section - 1];
}

int32_t TLibraryTree::RecentModuleKind(const std::u16string& name) const {
  const TRecentModulesArray* recent = fSources.recentModules;
  if (recent == nullptr) return 0;
  const std::string macName = UStrToMacRoman(name);
  for (int32_t i = 1; i <= recent->Count(); ++i) {
    const TRecentModulesRec* entry = recent->Get(i);
    if (entry != nullptr && entry->moduleName == macName) return entry->moduleKind;
  }
  return 0;
}

// ---- Rebuilding -------------------------------------------------------------------------------------

void TLibraryTree::StoreOpenStatus(bool& stored) {
  TOrganizeNode* root = SectionRoot(kUserFilesSection);
  if (root == nullptr || fSources.openStatus == nullptr) return;
  for (int32_t j = 1; j <= std::min(root->Count(), kOpenStatusPositions); ++j) {
    const TOrganizeNode* folder = root->Get(j);
    if (!folder->fIsSystemFolder) continue;
    fSources.openStatus->PutItem(folder->fFolderRec->isOpen ? 1 : 0, j);
    stored = true;
  }
}

void TLibraryTree::FreeSection(int32_t section) {
  TOrganizeNode* root = SectionRoot(section);
  if (root == nullptr) return;
  while (root->Count() > 0) {
    TOrganizeNode* child = root->TakeItem(root->Count());
    delete child;
  }
}

void TLibraryTree::ReloadLibrary(int32_t section) {
  EndRename(false);
  if (fProgramSources) fSources = ProgramLibrarySources();
  fHasMaps = fSources.hasMaps;
  fHasTimelines = fSources.hasTimelines;
  bool stored = false;
  const bool whole = section <= 0 || section > kLibrarySectionCount || SectionRoot(section) == nullptr;
  if (whole) {
    StoreOpenStatus(stored);
    fAmplifyNode = nullptr;
    for (TOrganizeNode*& root : fSections) {
      delete root;
      root = nullptr;
    }
    BuildSectionRoots(-1);
    LoadSections(-1);
    ShowInstallItems(!fHasMaps, !fHasTimelines);
  } else {
    std::vector<std::u16string> stacks, papers;
    if (section == kUserFilesSection) {
      RememberOpenFolders(stacks, papers);
      StoreOpenStatus(stored);
    }
    FreeSection(section);
    BuildSectionRoots(section);
    LoadSections(section);
    if (section == kUserFilesSection) ReopenFolders(stacks, papers);
  }
  if (stored && fSources.saveOpenStatus != nullptr) fSources.saveOpenStatus();
  fLastFilterText.clear();
  ApplySearchFilter();
  RedrawTree();
}

void TLibraryTree::BuildSectionRoots(int32_t section) {
  if (section == -1) {
    for (int32_t s = 1; s <= kLibrarySectionCount; ++s) {
      delete fSections[s - 1];
      const TListTitle& t = kRootTitles[s - 1];
      auto* root = new TOrganizeNode(this, s, 0, 0, SectionListText(t.list, t.index), true, false, false, false);
      root->fFolderRec->isOpen = true;
      fSections[s - 1] = root;
    }
  }
  if (section == -1 || section == kAtlasSection) {
    TOrganizeNode* root = SectionRoot(kAtlasSection);
    const std::u16string atlas = fHasMaps ? SectionListText(kTitlesList, kAtlasTitleIndex) : std::u16string();
    root->Add(new TOrganizeNode(this, kAtlasSection, kMapsSubKind, 0, atlas, fHasMaps, false, true, false));
    const std::u16string timeline =
        fHasTimelines ? SectionListText(kTimelineTitleList, kTimelineTitleIndex) : std::u16string();
    root->Add(new TOrganizeNode(this, kAtlasSection, kTimelineSubKind, 0, timeline, false, false, false, false));
  }
  if (section == -1 || section == kUserFilesSection) {
    TOrganizeNode* root = SectionRoot(kUserFilesSection);
    for (int32_t j = 1; j <= kUserFileFolderCount; ++j) {
      const std::u16string title = SectionListText(kTitlesList, kUserFolderTitles[j - 1]);
      auto* folder = new TOrganizeNode(this, kUserFilesSection, j, 0, title, true, false, true, false);
      folder->fFolderRec->isOpen = fSources.openStatus != nullptr && fSources.openStatus->GetItem(j) != 0;
      root->Add(folder);
    }
  }
}

void TLibraryTree::LoadSections(int32_t section) {
  auto wanted = [section](int32_t s) { return section == -1 || section == s; };
  if (wanted(kRecentSection)) LoadRecentSection(SectionRoot(kRecentSection));
  if (wanted(kTextsSection))
    FillStoredList(fSources.textLibrary, kTextsSection, 0, false, SectionRoot(kTextsSection));
  if (wanted(kDatabasesSection)) LoadSyntaxSection(SectionRoot(kDatabasesSection));
  if (wanted(kToolsSection)) {
    FillStoredList(fSources.toolLibrary, kToolsSection, 0, false, SectionRoot(kToolsSection));
    AddParallelsFolder();
  }
  if (wanted(kAtlasSection)) {
    TOrganizeNode* atlas = GetSectionNode(kAtlasSection, kMapsSubKind, this);
    if (fSources.maps != nullptr && atlas != nullptr && atlas->IsFolder()) {
      std::vector<TLibraryEntry> entries;
      for (int32_t i = 1; i <= fSources.maps->Count(); ++i) {
        const auto* map = dynamic_cast<const TMapFileRec*>(fSources.maps->Get(i));
        if (map == nullptr || map->folderRec == nullptr) continue;
        TLibraryEntry entry;
        entry.folder->Assign(*map->folderRec);
        entry.folder->name = MacRomanToUStr(map->mapName);
        entry.payload.reset(map->Clone());
        entries.push_back(std::move(entry));
      }
      BuildFolderTree(kAtlasSection, kMapsSubKind, false, entries, atlas);
    }
  }
  if (wanted(kUserFilesSection)) LoadUserFilesFolders();
}

void TLibraryTree::LoadUserFilesFolders() {
  FillStoredList(fSources.userToolLibrary, kUserFilesSection, kUserToolsSubKind, false,
                 GetSectionNode(kUserFilesSection, kUserToolsSubKind, this));
  FillStoredList(fSources.userNotesLibrary, kUserFilesSection, kUserNotesSubKind, false,
                 GetSectionNode(kUserFilesSection, kUserNotesSubKind, this));
  LoadUserFileFolder(kStacksSubKind);
  LoadUserFileFolder(kPapersSubKind);

  if (TOrganizeNode* favorites = GetSectionNode(kUserFilesSection, kWorkspacesSubKind, this);
      favorites != nullptr && fSources.favoriteNames != nullptr) {
    for (int32_t i = 1; i <= fSources.favoriteNames->Count(); ++i) {
      const TFolderRec* rec =
          fSources.favoriteFolders != nullptr ? fSources.favoriteFolders->GetFolderRec(i) : nullptr;
      const std::u16string name = fSources.favoriteNames->Get(i);
      auto* row = new TOrganizeNode(this, kUserFilesSection, kWorkspacesSubKind,
                                    rec != nullptr ? rec->folderIconID : 0, name, false, false, false, false);
      if (rec != nullptr) {
        const int16_t icon = row->fFolderRec->folderIconID;
        row->fFolderRec->Assign(*rec);
        row->fFolderRec->folderIconID = icon;
        // Favourites are not nested: each is a plain row of its folder.
        row->fFolderRec->isFolder = row->fFolderRec->isDivider = false;
        row->fFolderRec->level = 0;
      }
      row->fFolderRec->name = name;
      favorites->Add(row);
    }
  }

  if (TOrganizeNode* groups = GetSectionNode(kUserFilesSection, kUserGroupsSubKind, this);
      groups != nullptr && fSources.userGroups != nullptr) {
    TObjectArray records;
    bool error = false;
    fSources.userGroups->ReadCountedRecordArray(kUserGroupEntryType, records, error, true);
    std::vector<TLibraryEntry> entries;
    for (int32_t i = 1; i <= records.Count(); ++i) {
      const auto* group = dynamic_cast<const TUserGroupsDefaultRec*>(records.Get(i));
      if (group == nullptr || group->folderRec == nullptr) continue;
      TLibraryEntry entry;
      entry.folder->Assign(*group->folderRec);
      entry.folder->name = MacRomanToUStr(group->entryName);
      entry.payload.reset(group->Clone());
      entries.push_back(std::move(entry));
    }
    records.FreeAll();
    BuildFolderTree(kUserFilesSection, kUserGroupsSubKind, false, entries, groups);
  }

  if (TOrganizeNode* bookmarks = GetSectionNode(kUserFilesSection, kBookmarksSubKind, this)) {
    std::vector<TLibraryEntry> entries;
    ReadBookmarkEntries(entries);
    BuildFolderTree(kUserFilesSection, kBookmarksSubKind, false, entries, bookmarks);
  }
}

// ---- Stored lists -----------------------------------------------------------------------------------

void TLibraryTree::FillStoredList(TNewSettingsFile* file, int32_t section, int32_t subKind, bool parallels,
                                  TOrganizeNode* parent) {
  if (file == nullptr || parent == nullptr) return;
  bool missing = false;
  TDictionaryList list = file->GetObjArray(kLibraryFolderKey, missing);
  std::vector<TLibraryEntry> entries;
  for (const TDictionaryPtr& dict : list) {
    std::u16string name;
    // An entry that is no dictionary or has no name is left out; the others
    // still build.
    if (dict == nullptr || !GetDictionaryUnicodeStringOK(dict.get(), u"folderrec.name", name)) continue;
    TLibraryEntry entry;
    entry.folder->FromDictionary(dict.get());
    entries.push_back(std::move(entry));
  }
  BuildFolderTree(section, subKind, parallels, entries, parent);
}

void TLibraryTree::BuildFolderTree(int32_t section, int32_t subKind, bool parallels,
                                   std::vector<TLibraryEntry>& entries, TOrganizeNode* parent) {
  if (parent == nullptr) return;
  // The folders open at each depth, innermost last; an entry's level closes
  // the folders it does not reach. A damaged list may nest without end: below
  // the deepest level the rows stay in the deepest folder, so no walk over
  // the tree (nor its release) runs out of stack.
  std::vector<TOrganizeNode*> parents{parent};
  auto levelOf = [&](size_t i) { return std::max<int32_t>(0, entries[i].folder->level); };
  for (size_t i = 0; i < entries.size(); ++i) {
    const int32_t level = levelOf(i);
    while (level < static_cast<int32_t>(parents.size()) - 1) parents.pop_back();
    const int32_t depth = static_cast<int32_t>(parents.size()) - 1;
    const TFolderRec& rec = *entries[i].folder;
    const int32_t rowKind = parallels ? (depth == 0 ? kParallelsSubKind : 0) : subKind;
    auto* row = new TOrganizeNode(this, section, rowKind, rec.folderIconID, rec.name, rec.isFolder, rec.isDivider,
                                  false, entries[i].twoLine);
    const int16_t icon = row->fFolderRec->folderIconID;
    const int16_t group = row->fFolderRec->group;
    row->fFolderRec->Assign(rec);
    row->fFolderRec->folderIconID = icon;
    if (row->fIsParallel) row->fFolderRec->group = group;
    row->fSubtitle = entries[i].subtitle;
    if (entries[i].payload != nullptr) row->SetPayload(entries[i].payload->Clone());
    parents.back()->Add(row);
    if (rec.isFolder && i + 1 < entries.size() && levelOf(i + 1) > depth && depth < kMaxFolderDepth)
      parents.push_back(row);
  }
}

int32_t TLibraryTree::ReadBookmarkEntries(std::vector<TLibraryEntry>& list) const {
  int32_t made = 0;
  const TObjectArray* bookmarks = fSources.bookmarks;
  if (bookmarks == nullptr) return 0;
  for (int32_t i = 1; i <= bookmarks->Count(); ++i) {
    const auto* dict = dynamic_cast<const TDictionary*>(bookmarks->Get(i));
    std::string macName;
    if (dict == nullptr || !GetDictionaryStringOK(dict, kBookmarkModuleNameKey, macName)) continue;
    const std::u16string moduleName = MacRomanToUStr(macName);
    std::u16string snippet;
    GetBookmarkDisplayText(dict, snippet);
    int32_t itemType = 0, itemLevel = 0, folderIsOpen = 0, index = 0;
    if (!GetDictionaryLongIntOK(dict, u"com.brackwyn.Quorvandel.bookmarkItemType", itemType)) itemType = 0;
    if (!GetDictionaryLongIntOK(dict, u"com.brackwyn.Quorvandel.bookmarkItemLevel", itemLevel)) itemLevel = 0;
    if (!GetDictionaryLongIntOK(dict, u"com.brackwyn.Quorvandel.bookmarkFolderIsOpen", folderIsOpen))
      folderIsOpen = 0;
    const bool hasIndex = GetDictionaryLongIntOK(dict, kBookmarkIndexKey, index);
    if (!hasIndex && itemType == 0) continue;
    auto bookmark = std::make_unique<TBookmarkDefaultRec>();
    bookmark->fIndex = hasIndex ? index : 0;
    bookmark->fModuleName = macName;
    bookmark->fTextSnippet = snippet;
    TFolderRec& folder = *bookmark->fFolderRec;
    folder.name = moduleName;
    folder.isFolder = itemType == 1;
    folder.isDivider = itemType == 2;
    folder.level = static_cast<int16_t>(std::clamp<int32_t>(itemLevel, 0, INT16_MAX));
    folder.isOpen = folderIsOpen > 0;
    TLibraryEntry entry;
    entry.folder->Assign(folder);
    entry.subtitle = snippet;
    entry.twoLine = true;
    entry.payload = std::move(bookmark);
    list.push_back(std::move(entry));
    ++made;
  }
  return made;
}

// ---- Stacks and papers on disk ---------------------------------------------------------------------

void TLibraryTree::MergeFolderPaths(const std::vector<std::u16string>& folders,
                                    std::vector<std::u16string>& files) const {
  const std::u16string own = fSources.ownSubfolder.empty() ? std::u16string() : u"/" + fSources.ownSubfolder + u"/";
  for (const std::u16string& folder : folders) {
    if (!own.empty() && StartsWithIgnoringCase(folder, own)) continue;
    const std::u16string key = Upper(folder);
    bool represented = false;
    size_t at = files.size();
    for (size_t i = 0; i < files.size(); ++i) {
      const std::u16string prefix = Upper(files[i].substr(0, folder.size()));
      if (prefix == key) {
        represented = true;
        break;
      }
      if (prefix > key) {
        at = i;
        break;
      }
    }
    if (!represented) files.insert(files.begin() + static_cast<std::ptrdiff_t>(at), folder);
  }
}

void TLibraryTree::AddPathNodes(TOrganizeNode* parent, int32_t subKind, const std::u16string& path) {
  std::u16string rest = path;
  while (!rest.empty() && rest.front() == u'/') rest.erase(0, 1);
  while (parent != nullptr) {
    const size_t slash = rest.find(u'/');
    if (slash == std::u16string::npos) {
      if (!rest.empty())
        parent->Add(new TOrganizeNode(this, kUserFilesSection, subKind, 0, rest, false, false, false, false));
      return;
    }
    const std::u16string name = rest.substr(0, slash);
    rest.erase(0, slash + 1);
    if (name.empty()) continue;
    TOrganizeNode* folder = nullptr;
    for (int32_t i = 1; i <= parent->Count() && folder == nullptr; ++i) {
      TOrganizeNode* child = parent->Get(i);
      if (child->IsFolder() && child->fTheName == name) folder = child;
    }
    if (folder == nullptr) {
      folder = new TOrganizeNode(this, kUserFilesSection, subKind, 0, name, true, false, false, false);
      parent->Add(folder);
    }
    parent = folder;
  }
}

void TLibraryTree::LoadUserFileFolder(int32_t subKind) {
  TOrganizeNode* parent = GetSectionNode(kUserFilesSection, subKind, this);
  const std::u16string& folderPath = subKind == kStacksSubKind ? fSources.stacksFolder : fSources.papersFolder;
  if (parent == nullptr || folderPath.empty()) return;
  std::vector<std::u16string> files =
      FilesOfKind(folderPath, subKind == kStacksSubKind ? kStackFileKind : kPaperFileKind, kWalkKind);
  for (std::u16string& file : files) {
    if (file.empty() || file.front() != u'/') file.insert(file.begin(), u'/');
  }
  std::sort(files.begin(), files.end(), LessIgnoringCase);
  if (!fSources.ownSubfolder.empty()) {
    const std::u16string own = u"/" + fSources.ownSubfolder + u"/";
    std::erase_if(files, [&](const std::u16string& f) { return StartsWithIgnoringCase(f, own); });
  }
  std::vector<std::u16string> folders = SubfoldersOf(folderPath);
  std::sort(folders.begin(), folders.end(), LessIgnoringCase);
  MergeFolderPaths(folders, files);
  for (const std::u16string& path : files) AddPathNodes(parent, subKind, path);
}

// ---- Recent modules, databases, parallels ---------------------------------------------------------

void TLibraryTree::LoadSyntaxSection(TOrganizeNode* root) {
  if (root == nullptr) return;
  for (int32_t kind : {kSyntaxFileKind, kDiagramFileKind}) {
    std::vector<std::u16string> names = FilesOfKind(fSources.syntaxFolder, kind, kSearchKind);
    std::sort(names.begin(), names.end(), LessIgnoringCase);
    for (const std::u16string& name : names)
      root->Add(new TOrganizeNode(this, kDatabasesSection, 0, 0, name, false, false, false, false));
  }
  std::vector<std::u16string> titles;
  for (const TLibraryWordMap& map : fSources.wordMaps) {
    if (!map.title.empty()) {
      if (std::find(titles.begin(), titles.end(), map.title) != titles.end()) continue;
      titles.push_back(map.title);
    }
    root->Add(new TOrganizeNode(this, kDatabasesSection, 0, 0, map.fileName, false, false, false, false));
  }
}

void TLibraryTree::LoadRecentSection(TOrganizeNode* root) {
  const TRecentModulesArray* recent = fSources.recentModules;
  if (root == nullptr || recent == nullptr) return;
  int32_t shown = recent->Count();
  if (fLibraryMode != kRecentOnlyMode) shown = std::min(shown, kRecentRowsShown);
  for (int32_t i = 1; i <= shown; ++i) {
    const TRecentModulesRec* entry = recent->Get(i);
    if (entry == nullptr) continue;
    auto* row = new TOrganizeNode(this, kRecentSection, 0, 0, MacRomanToUStr(entry->moduleName), false, false,
                                  false, false);
    root->Add(row);
    TOrganizeNode* where = nullptr;
    switch (entry->moduleKind) {
      case 1: where = SectionRoot(kTextsSection); break;
      case 2: where = SectionRoot(kToolsSection); break;
      case 4: where = GetSectionNode(kUserFilesSection, kUserToolsSubKind, this); break;
      default: break;
    }
    TOrganizeNode *parent = nullptr, *same = nullptr;
    if (where != nullptr && FindEntryInSection(row->fTheName, where, parent, same)) {
      same->ResolveIcon();
      if (same->fIcon != nullptr) {
        row->fIcon = same->fIcon;
        row->fIconResolved = true;
      }
    }
  }
}

void TLibraryTree::AddParallelsFolder() {
  TOrganizeNode* tools = SectionRoot(kToolsSection);
  TNewSettingsFile* file = fSources.parallelLibrary;
  if (tools == nullptr || file == nullptr || !file->HasKey(kLibraryFolderKey)) return;
  auto* folder = new TOrganizeNode(this, kToolsSection, kParallelsSubKind, 0,
                                   SectionListText(kTitlesList, kParallelsTitleIndex), true, false, true, false);
  tools->Add(folder);
  FillStoredList(file, kToolsSection, kParallelsSubKind, true, folder);
}

// ---- Open folders of stacks and papers ------------------------------------------------------------

void TLibraryTree::RememberOpenFolders(std::vector<std::u16string>& stacks,
                                       std::vector<std::u16string>& papers) const {
  CollectOpenFolders(GetSectionNode(kUserFilesSection, kStacksSubKind, this), stacks);
  CollectOpenFolders(GetSectionNode(kUserFilesSection, kPapersSubKind, this), papers);
}

void TLibraryTree::ReopenFolders(const std::vector<std::u16string>& stacks,
                                 const std::vector<std::u16string>& papers) {
  for (const auto& [subKind, names] : {std::pair{kStacksSubKind, &stacks}, std::pair{kPapersSubKind, &papers}}) {
    TOrganizeNode* root = GetSectionNode(kUserFilesSection, subKind, this);
    for (const std::u16string& name : *names) {
      if (TOrganizeNode* folder = FindFolderNamed(root, name)) folder->fFolderRec->isOpen = true;
    }
  }
}

bool FindEntryInSection(const std::u16string& name, TOrganizeNode* folder, TOrganizeNode*& parent,
                        TOrganizeNode*& row) {
  parent = row = nullptr;
  if (folder == nullptr) return false;
  for (int32_t i = 1; i <= folder->Count(); ++i) {
    TOrganizeNode* child = folder->Get(i);
    if (child->IsFolder()) {
      if (FindEntryInSection(name, child, parent, row)) return true;
    } else if (child->fTheName == name) {
      parent = folder;
      row = child;
      return true;
    }
  }
  return false;
}
