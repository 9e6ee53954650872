#include "library/library_write_back.h"

#include <memory>
#include <unordered_map>
#include <utility>

#include "foundation/debug_log.h"
#include "foundation/string_access.h"
#include "foundation/string_arrays.h"
#include "foundation/text_convert.h"
#include "library/library_bookmark.h"
#include "library/library_hidden.h"
#include "library/library_nodes.h"
#include "library/library_sections.h"
#include "panes/bookmarks/bookmarks.h"
#include "platform/data/byte_buffer.h"
#include "platform/data/dictionary.h"
#include "platform/files/file.h"
#include "platform/files/file_fields.h"
#include "platform/files/file_make.h"
#include "settings/appearance/installed_modules.h"
#include "settings/files/binary_settings_file.h"
#include "settings/files/pref_file.h"
#include "settings/lists/search_ranges.h"
#include "settings/lists/user_groups.h"
#include "settings/maps/map_records.h"
#include "settings/records/folder_rec.h"

double gLibraryLastChangeTime = 0;

namespace {

constexpr char16_t kItemTypeKey[] = u"com.brackwyn.Quorvandel.bookmarkItemType";
constexpr char16_t kItemLevelKey[] = u"com.brackwyn.Quorvandel.bookmarkItemLevel";
constexpr char16_t kFolderIsOpenKey[] = u"com.brackwyn.Quorvandel.bookmarkFolderIsOpen";

void WalkBelow(const TOrganizeNode* folder, int16_t level, bool skipParallels,
               std::vector<TLibraryWalkEntry>& out) {
  int32_t count = folder->Count();
  // Only the parallels folder itself is left out: a tools section without one
  // keeps its last tool.
  if (skipParallels && count > 0 && folder->Get(count)->fSubKind == kParallelsSubKind &&
      folder->Get(count)->IsFolder())
    --count;
  for (int32_t i = 1; i <= count; ++i) {
    const TOrganizeNode* child = folder->Get(i);
    TLibraryWalkEntry entry;
    if (child->fFolderRec != nullptr) entry.rec->Assign(*child->fFolderRec);
    entry.rec->level = level;
    if (entry.rec->isDivider)
      entry.rec->name = u"-";
    else if (entry.rec->isFolder || entry.rec->name.empty())
      entry.rec->name = child->fTheName;
    entry.node = child;
    out.push_back(entry);
    if (child->IsFolder()) WalkBelow(child, static_cast<int16_t>(level + 1), false, out);
  }
}

// A library list stored in its file, saved, and read back into the kind's lists.
bool StoreLibraryList(TNewSettingsFile* file, const std::vector<TLibraryWalkEntry>& entries, int32_t kind,
                      const TLibraryWriteTargets& targets) {
  TDictionaryList list;
  list.reserve(entries.size());
  for (const TLibraryWalkEntry& entry : entries) list.emplace_back(entry.rec->ToDictionary());
  file->SetCountedObjArray(kLibraryFolderKey, std::move(list), false);
  if (!file->Save()) {
    WriteDebugLog("Library list not written: " + file->GetPath());
    return false;
  }
  if (targets.rereadKind) targets.rereadKind(kind);
  return true;
}

bool WriteListSection(TNewSettingsFile* file, const TOrganizeNode* root, bool skipParallels, int32_t kind,
                      const TLibraryWriteTargets& targets) {
  if (file == nullptr || root == nullptr) return true;
  return StoreLibraryList(file, WalkLibrarySection(root, skipParallels), kind, targets);
}

bool WriteTools(TLibraryTree& tree, const TLibraryWriteTargets& targets) {
  TOrganizeNode* tools = tree.SectionRoot(kToolsSection);
  if (!WriteListSection(targets.toolLibrary, tools, true, kLibraryTools, targets)) return false;
  TOrganizeNode* parallels = tools != nullptr ? GetSectionNode(kToolsSection, kParallelsSubKind, &tree) : nullptr;
  if (parallels == nullptr || parallels->fSubKind != kParallelsSubKind) return true;
  return WriteListSection(targets.parallelLibrary, parallels, false, kLibraryParallels, targets);
}

bool WriteMaps(TLibraryTree& tree, const TLibraryWriteTargets& targets) {
  TOrganizeNode* maps = GetSectionNode(kAtlasSection, kMapsSubKind, &tree);
  if (targets.mapListPath.empty() || maps == nullptr) return true;
  TObjectArray records;
  for (const TLibraryWalkEntry& entry : WalkLibrarySection(maps, false)) {
    const auto* payload = dynamic_cast<const TMapFileRec*>(entry.node->fPayload);
    auto* map = payload != nullptr ? static_cast<TMapFileRec*>(payload->Clone()) : new TMapFileRec();
    if (map->folderRec == nullptr) map->folderRec = std::make_unique<TFolderRec>();
    map->folderRec->Assign(*entry.rec);
    map->mapName = UStrToMacRoman(entry.rec->name);
    records.Add(map);
  }
  const bool written = WriteMapListFile(targets.mapListPath, records, targets.mapSlots);
  if (written && targets.mapsWritten) targets.mapsWritten(records);
  records.FreeAll();
  return written;
}

bool WriteFavorites(TLibraryTree& tree, const TLibraryWriteTargets& targets) {
  TOrganizeNode* root = GetSectionNode(kUserFilesSection, kWorkspacesSubKind, &tree);
  if (root == nullptr || targets.favoritesFile == nullptr || targets.favoriteNames == nullptr ||
      targets.favoritePaths == nullptr || targets.favoriteFolders == nullptr)
    return true;
  std::unordered_map<std::u16string, std::u16string> pathOf;
  for (int32_t i = targets.favoriteNames->Count(); i >= 1; --i)
    pathOf[targets.favoriteNames->Get(i)] = i <= targets.favoritePaths->Count() ? targets.favoritePaths->Get(i) : u"";
  targets.favoriteNames->Clear();
  targets.favoritePaths->Clear();
  targets.favoriteFolders->FreeAll();
  for (const TLibraryWalkEntry& entry : WalkLibrarySection(root, false)) {
    const auto found = pathOf.find(entry.rec->name);
    targets.favoriteNames->Add(entry.rec->name);
    targets.favoritePaths->Add(found != pathOf.end() ? found->second : std::u16string());
    targets.favoriteFolders->Add(static_cast<TFolderRec*>(entry.rec->Clone()));
  }
  return targets.favoritesFile->SaveFavorites(*targets.favoriteNames, *targets.favoritePaths,
                                              *targets.favoriteFolders);
}

bool WriteGroups(TLibraryTree& tree, const TLibraryWriteTargets& targets) {
  TOrganizeNode* root = GetSectionNode(kUserFilesSection, kUserGroupsSubKind, &tree);
  if (root == nullptr || targets.userGroupsFile == nullptr) return true;
  TObjectArray records;
  for (const TLibraryWalkEntry& entry : WalkLibrarySection(root, false)) {
    const auto* payload = dynamic_cast<const TUserGroupsDefaultRec*>(entry.node->fPayload);
    auto* group = payload != nullptr ? static_cast<TUserGroupsDefaultRec*>(payload->Clone())
                                     : new TUserGroupsDefaultRec();
    if (group->folderRec == nullptr) group->folderRec = std::make_unique<TFolderRec>();
    group->folderRec->Assign(*entry.rec);
    group->entryName = UStrToMacRoman(entry.rec->name);
    records.Add(group);
  }
  bool error = false;
  targets.userGroupsFile->WriteCountedRecordArray(kUserGroupEntryType, records.Count(), records, error, true);
  records.FreeAll();
  if (error) {
    WriteDebugLog("User groups not written: " + targets.userGroupsFile->GetPath());
    return false;
  }
  if (targets.rereadGroups) targets.rereadGroups();
  return true;
}

bool WriteBookmarks(TLibraryTree& tree, const TLibraryWriteTargets& targets, double now) {
  TOrganizeNode* root = GetSectionNode(kUserFilesSection, kBookmarksSubKind, &tree);
  if (root == nullptr || targets.bookmarks == nullptr || targets.bookmarksPath.empty()) return true;
  MergeLibraryBookmarks(WalkLibrarySection(root, false), *targets.bookmarks, now);
  if (!WritePrefDictArrayAt(*targets.bookmarks, targets.bookmarksPath)) return false;
  if (targets.bookmarksWritten) targets.bookmarksWritten();
  return true;
}

// Each subsection is tried even when an earlier one failed; the section
// answers false when any did.
bool WriteUserFiles(TLibraryTree& tree, const TLibraryWriteTargets& targets, double now) {
  bool ok = WriteListSection(targets.userToolLibrary, GetSectionNode(kUserFilesSection, kUserToolsSubKind, &tree),
                             false, kLibraryUserTools, targets);
  ok = WriteListSection(targets.userNotesLibrary, GetSectionNode(kUserFilesSection, kUserNotesSubKind, &tree), false,
                        kLibraryUserNotes, targets) &&
       ok;
  ok = WriteFavorites(tree, targets) && ok;
  ok = WriteGroups(tree, targets) && ok;
  ok = WriteBookmarks(tree, targets, now) && ok;
  return ok;
}

// Module name folded for the look-up: case and diacritics ignored, up to the
// first zero byte as the comparison reads it.
std::string FoldedModuleName(const std::string& name) {
  std::string out;
  out.reserve(name.size());
  for (char c : name) {
    if (c == '\0') break;
    uint8_t b = FoldMacRomanDiacritic(static_cast<uint8_t>(c));
    if (b >= 'a' && b <= 'z') b = static_cast<uint8_t>(b - 'a' + 'A');
    out.push_back(static_cast<char>(b));
  }
  return out;
}

struct TBookmarkKey {
  std::string name;
  int32_t index;
  bool operator==(const TBookmarkKey& other) const { return index == other.index && name == other.name; }
};
struct TBookmarkKeyHash {
  size_t operator()(const TBookmarkKey& key) const {
    return std::hash<std::string>()(key.name) ^ (std::hash<int32_t>()(key.index) * 0x9E3779B97F4A7C15ull);
  }
};

void FreeBookmarkDict(TObj* obj) {
  if (auto* dict = dynamic_cast<TDictionary*>(obj)) {
    FreeDictionaryAndContents(dict);
  } else if (obj != nullptr) {
    TObj::Free(obj);
  }
}

}  // namespace

TLibraryWalkEntry::TLibraryWalkEntry() : rec(new TFolderRec()) {}
TLibraryWalkEntry::TLibraryWalkEntry(const TLibraryWalkEntry& other)
    : rec(static_cast<TFolderRec*>(other.rec->Clone())), node(other.node) {}
TLibraryWalkEntry& TLibraryWalkEntry::operator=(const TLibraryWalkEntry& other) {
  if (this != &other) {
    rec->Assign(*other.rec);
    node = other.node;
  }
  return *this;
}
TLibraryWalkEntry::~TLibraryWalkEntry() { delete rec; }

std::vector<TLibraryWalkEntry> WalkLibrarySection(const TOrganizeNode* root, bool skipParallels) {
  std::vector<TLibraryWalkEntry> out;
  if (root != nullptr) WalkBelow(root, 0, skipParallels, out);
  return out;
}

bool WriteLibrarySections(TLibraryTree& tree, const TLibraryWriteTargets& targets) {
  if (gHiddenLibraryActive) return true;
  const double now = targets.now ? targets.now() : GetAbsoluteTime();
  bool allWritten = true, anyWritten = false;
  for (int32_t section = kTextsSection; section <= kLibrarySectionCount; ++section) {
    if (!tree.fSectionChanged[section - 1]) continue;
    bool ok = true;
    switch (section) {
      case kTextsSection:
        ok = WriteListSection(targets.textLibrary, tree.SectionRoot(kTextsSection), false, kLibraryTexts, targets);
        break;
      case kToolsSection: ok = WriteTools(tree, targets); break;
      case kAtlasSection: ok = WriteMaps(tree, targets); break;
      case kUserFilesSection: ok = WriteUserFiles(tree, targets, now); break;
      default: break;  // the databases section has no list
    }
    // A failed section stays marked, so the next change writes it again.
    if (ok) {
      tree.fSectionChanged[section - 1] = false;
      anyWritten = true;
    }
    allWritten = allWritten && ok;
  }
  if (anyWritten) gLibraryLastChangeTime = now;
  return allWritten;
}

bool WriteMapListFile(const std::string& path, const TObjectArray& maps, int32_t maxCount) {
  const int32_t count = maps.Count();
  if (count > maxCount) {
    WriteDebugLog("Map list not written: " + std::to_string(count) + " maps do not fit in " + path);
    return false;
  }
  TFile* file = nullptr;
  int16_t err = 0;
  if (!GetFileFromFullPathOK(AnsiToUStr(path), err, file) || file == nullptr) {
    WriteDebugLog("Map list not written: cannot find " + path);
    return false;
  }
  bool error = false;
  OpenTFile(file, error);
  const int64_t size = error ? 0 : GetTFileSize(file, error);
  const int64_t end = kMapListRecordsOffset + static_cast<int64_t>(count) * TMapFileRec::StoredSize();
  if (!error && (size < kMapListRecordsOffset || end > size)) {
    WriteDebugLog("Map list not written: the file is too short: " + path);
    error = true;
  }
  if (!error) {
    const bool swap = GetTFileSwap(file);
    TByteBuffer buffer(static_cast<int32_t>(end - kMapListCountOffset));
    buffer.PutInt32(0, count, swap);
    int32_t pos = 4;
    for (int32_t i = 1; i <= count; ++i) {
      const int32_t start = pos;
      if (const auto* map = dynamic_cast<const TMapFileRec*>(maps.Get(i))) map->WriteToBuffer(&buffer, pos, swap);
      pos = start + TMapFileRec::StoredSize();
    }
    WriteTFileFromBuffer(file, buffer, kMapListCountOffset, buffer.GetSize(), false, error);
  }
  if (IsTFileOpen(file)) CloseTFile(file, true);
  DisposeTFile(file);
  return !error;
}

void MergeLibraryBookmarks(const std::vector<TLibraryWalkEntry>& entries, TObjectArray*& bookmarks, double now) {
  auto* merged = new TObjectArray();
  // Each old dictionary by its folded name and index, the first one kept;
  // a dictionary taken into the new list is cleared from the old one.
  std::unordered_map<TBookmarkKey, int32_t, TBookmarkKeyHash> byKey;
  const int32_t oldCount = bookmarks != nullptr ? bookmarks->Count() : 0;
  for (int32_t i = 1; i <= oldCount; ++i) {
    const auto* dict = dynamic_cast<const TDictionary*>(bookmarks->Get(i));
    std::string name;
    int32_t index = 0;
    if (dict == nullptr || !GetDictionaryStringOK(dict, kBookmarkModuleNameKey, name) ||
        !GetDictionaryLongIntOK(dict, kBookmarkIndexKey, index))
      continue;
    byKey.emplace(TBookmarkKey{FoldedModuleName(name), index}, i);
  }
  for (const TLibraryWalkEntry& entry : entries) {
    const TFolderRec& rec = *entry.rec;
    const int32_t level = rec.level;
    const int32_t open = rec.isOpen ? 1 : 0;
    if (rec.IsModule()) {
      const auto* payload = entry.node != nullptr ? dynamic_cast<const TBookmarkDefaultRec*>(entry.node->fPayload)
                                                  : nullptr;
      const std::string name = payload != nullptr && !payload->fModuleName.empty() ? payload->fModuleName
                                                                                    : UStrToMacRoman(rec.name);
      const int32_t index = payload != nullptr ? payload->fIndex : 0;
      const auto found = byKey.find(TBookmarkKey{FoldedModuleName(name), index});
      if (found == byKey.end()) continue;
      auto* dict = dynamic_cast<TDictionary*>(bookmarks->Get(found->second));
      bookmarks->Put(nullptr, found->second);
      byKey.erase(found);
      if (dict == nullptr) continue;
      int32_t oldLevel = 0, oldOpen = 0;
      const bool same = GetDictionaryLongIntOK(dict, kItemLevelKey, oldLevel) && oldLevel == level &&
                        GetDictionaryLongIntOK(dict, kFolderIsOpenKey, oldOpen) && oldOpen == open;
      SetDictionaryLongInt(dict, kItemLevelKey, level);
      SetDictionaryLongInt(dict, kFolderIsOpenKey, open);
      if (!same) SetDictionaryDouble(dict, kBookmarkTimestampKey, now);
      merged->Add(dict);
      continue;
    }
    TDictionary* dict = nullptr;
    NewDictionary(dict);
    SetDictionaryString(dict, kBookmarkModuleNameKey, UStrToAnsi(rec.name));
    SetDictionaryLongInt(dict, kItemTypeKey, rec.isFolder ? 1 : 2);
    SetDictionaryLongInt(dict, kItemLevelKey, level);
    SetDictionaryLongInt(dict, kFolderIsOpenKey, open);
    SetDictionaryDouble(dict, kBookmarkTimestampKey, now);
    merged->Add(dict);
  }
  for (int32_t i = 1; i <= oldCount; ++i) FreeBookmarkDict(bookmarks->Get(i));
  delete bookmarks;
  bookmarks = merged;
}
