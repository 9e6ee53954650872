// Deleting rows from the Library window: the question asked first, the
// documents closed, the files moved to the Trash or archived, and the rows
// taken out of the tree with what follows from it.

#include "library/library_removal.h"

#include <filesystem>
#include <functional>
#include <system_error>
#include <unordered_set>
#include <vector>

#include "foundation/debug_log.h"
#include "foundation/text_convert.h"
#include "framework/documents/document.h"
#include "framework/documents/window.h"
#include "framework/modules/proto_module.h"
#include "framework/services/alert_routing.h"
#include "framework/services/recent_modules.h"
#include "library/library_commands.h"
#include "library/library_nodes.h"
#include "library/library_rename.h"
#include "library/library_search.h"
#include "library/library_sections.h"
#include "library/library_window.h"
#include "modules/notes/user_notes.h"
#include "modules/tools/loaded_modules.h"
#include "platform/text/string_lists.h"
#include "settings/maps/map_records.h"
#include "settings/records/folder_rec.h"
#include "windows/tools/user_module_doc.h"

TLibraryRemovalHooks gLibraryRemovalHooks;

namespace {

namespace fs = std::filesystem;

constexpr int16_t kNoteEditorDocKind = 50;

bool IsUserFileKind(const TOrganizeNode* row, int32_t subKind) {
  return row->fSection == kUserFilesSection && row->fSubKind == subKind;
}
bool IsStackOrPaper(const TOrganizeNode* row) {
  return IsUserFileKind(row, kStacksSubKind) || IsUserFileKind(row, kPapersSubKind);
}

std::u16string TrimmedFolder(std::u16string folder) {
  while (folder.size() > 1 && folder.back() == u'/') folder.pop_back();
  return folder;
}

// A stored path ("\" or "/" separated) below a folder; an absolute one as it is.
std::u16string BelowFolder(const std::u16string& folder, std::u16string path) {
  for (char16_t& c : path)
    if (c == u'\\') c = u'/';
  if (!path.empty() && path.front() == u'/') return path;
  return TrimmedFolder(folder) + u"/" + path;
}

// Every file below root, as "/a/b.ext" relative to it.
std::vector<std::u16string> FilesBelow(const std::u16string& root, const std::u16string& fileName) {
  std::vector<std::u16string> out;
  if (root.empty()) return out;
  std::error_code ec;
  const fs::path base(UStrToAnsi(root));
  const std::string wanted = UStrToAnsi(fileName);
  fs::recursive_directory_iterator it(base, fs::directory_options::skip_permission_denied, ec);
  for (; !ec && it != fs::recursive_directory_iterator(); it.increment(ec)) {
    std::error_code typeError;
    if (!it->is_regular_file(typeError) || it->path().filename().string() != wanted) continue;
    out.push_back(u"/" + AnsiToUStr(fs::relative(it->path(), base, typeError).generic_string()));
  }
  return out;
}

// The selected rows of sections 2 to 6 in tree order, looking into open
// folders (every folder while searching); a selected folder's rows are
// visited too.
void CollectSelectedRows(TOrganizeNode* folder, bool allFolders, std::vector<TOrganizeNode*>& out) {
  for (int32_t i = 1; i <= folder->Count(); ++i) {
    TOrganizeNode* row = folder->Get(i);
    if (row->fSelected) out.push_back(row);
    if (row->IsFolder() && (allFolders || row->IsOpenFolder())) CollectSelectedRows(row, allFolders, out);
  }
}
std::vector<TOrganizeNode*> SelectedRows(TOrganizeDoc* library) {
  std::vector<TOrganizeNode*> out;
  if (library->IsSearchActive() && library->fSearch != nullptr) {
    for (const TFindMatchRec& match : library->fSearch->fFindMatches)
      if (match.fNode != nullptr && match.fNode->fSelected && match.fNode->fSection != kRecentSection)
        out.push_back(match.fNode);
    return out;
  }
  for (int32_t section = kTextsSection; section <= kUserFilesSection; ++section)
    if (TOrganizeNode* root = library->SectionRoot(section)) CollectSelectedRows(root, false, out);
  return out;
}

TProtoModule* LoadedModuleOf(const TOrganizeNode* row) {
  const int32_t kind = RowModuleKind(row);
  if (kind == 0) return nullptr;
  TLoadedModulesList* loaded = GetLoadedModulesList(static_cast<int16_t>(kind));
  TProtoModule* module = nullptr;
  if (loaded == nullptr || loaded->GetKind() != kind || !loaded->FindModule(UStrToMacRoman(row->fTheName), module))
    return nullptr;
  return module;
}

// What an open document could be showing of the row.
struct TRowUse {
  TProtoModule* module = nullptr;
  TProtoUserNotes* notes = nullptr;
  std::u16string mapFile;
  std::u16string stackOrPaperFile;
  bool Any() const { return module != nullptr || !mapFile.empty() || !stackOrPaperFile.empty(); }
};
TRowUse RowUse(TLibraryTree& tree, TOrganizeNode* row) {
  TRowUse use;
  if (row->IsFolder() || row->IsDivider()) return use;
  use.module = LoadedModuleOf(row);
  if (IsUserFileKind(row, kUserNotesSubKind)) use.notes = dynamic_cast<TProtoUserNotes*>(use.module);
  std::u16string file;
  if (row->fSection == kAtlasSection && row->fSubKind == kMapsSubKind && GetRowFile(tree, row, file))
    use.mapFile = file;
  if (IsStackOrPaper(row) && GetRowFile(tree, row, file)) use.stackOrPaperFile = file;
  return use;
}
TDocument* DocumentUsing(const TRowUse& use) {
  if (!use.Any()) return nullptr;
  return FindDocumentUsingUserFile(use.notes != nullptr ? nullptr : use.module, use.notes, use.mapFile,
                                   use.stackOrPaperFile);
}

std::u16string ListText(int16_t list, int16_t index, const std::u16string& param) {
  bool found = false;
  std::string text;
  GetListStringUTF8(list, index, found, text);
  std::u16string out = found ? AnsiToUStr(text) : u"%@";
  const size_t at = out.find(u"%@");
  if (at != std::u16string::npos) out.replace(at, 2, param);
  return out;
}

void FreeRow(TOrganizeDoc* library, TOrganizeNode* row) {
  RemoveFindMatch(library, row);
  delete row;
}

}  // namespace

int32_t RowModuleKind(const TOrganizeNode* row) {
  if (row == nullptr || row->IsFolder() || row->IsDivider()) return 0;
  switch (row->fSection) {
    case kTextsSection: return kLoadedTexts;
    case kToolsSection: return row->fSubKind == kParallelsSubKind || row->fIsParallel ? kLoadedParallels : kLoadedTools;
    case kUserFilesSection:
      if (row->fSubKind == kUserToolsSubKind) return kLoadedUserTools;
      if (row->fSubKind == kUserNotesSubKind) return kLoadedUserNotes;
      return 0;
    default: return 0;
  }
}

int32_t SummarizeSelection(TOrganizeDoc* library, bool& allOrganisational, bool& hasOwnFile) {
  allOrganisational = true;
  hasOwnFile = false;
  std::vector<TOrganizeNode*> rows;
  for (int32_t section = kTextsSection; section <= kUserFilesSection; ++section)
    if (TOrganizeNode* root = library->SectionRoot(section)) CollectSelectedRows(root, library->IsSearchActive(), rows);
  for (const TOrganizeNode* row : rows) {
    if (row->fSection == kDatabasesSection) {
      hasOwnFile = true;
      allOrganisational = false;
    } else if (IsStackOrPaper(row)) {
      // A folder of stacks or papers is a folder on disk.
      hasOwnFile = true;
      if (!row->IsFolder()) allOrganisational = false;
    } else if (IsUserFileKind(row, kUserGroupsSubKind) || IsUserFileKind(row, kBookmarksSubKind)) {
    } else if (!row->IsFolder() && !row->IsDivider()) {
      allOrganisational = false;
    }
  }
  if (rows.empty()) allOrganisational = false;
  return static_cast<int32_t>(rows.size());
}

int32_t FindUserFilePath(TLibraryTree& tree, bool isPaper, TOrganizeNode* entry, bool& failed,
                         const std::vector<std::u16string>& paths, const std::u16string& name) {
  failed = true;
  TOrganizeNode* subsection = GetSectionNode(kUserFilesSection, isPaper ? kPapersSubKind : kStacksSubKind, &tree);
  if (subsection == nullptr) return 0;
  TOrganizeNode* holder = nullptr;
  FindParentNode(entry, subsection, holder);
  if (holder == nullptr) return 0;
  const bool top = holder == subsection;
  const std::u16string key = top ? u"/" + name : holder->fTheName + u"/" + name;
  int32_t found = 0, matches = 0;
  for (size_t i = 0; i < paths.size(); ++i) {
    const bool match = top ? paths[i] == key : paths[i].find(key) != std::u16string::npos;
    if (!match) continue;
    ++matches;
    found = static_cast<int32_t>(i + 1);
  }
  failed = matches != 1;
  if (matches > 1)
    ShowAlertW(kLibraryCommandAlerts, isPaper ? kAmbiguousPaperAlert : kAmbiguousStackAlert, entry->fTheName);
  return found;
}

bool GetRowFile(TLibraryTree& tree, TOrganizeNode* row, std::u16string& file) {
  file.clear();
  if (row == nullptr || row->IsDivider() || IsSectionRoot(row, &tree)) return false;
  const TLibraryRemovalHooks& hooks = gLibraryRemovalHooks;
  const std::u16string mainData = hooks.mainDataFolder != nullptr ? hooks.mainDataFolder() : std::u16string();
  if (const int32_t kind = RowModuleKind(row); kind != 0) {
    if (hooks.moduleFile == nullptr || row->fFolderRec == nullptr) return false;
    file = hooks.moduleFile(kind, row->fTheName, row->fFolderRec->path);
    return !file.empty();
  }
  if (row->IsFolder() && !IsStackOrPaper(row)) return false;
  switch (row->fSection) {
    case kDatabasesSection:
      if (tree.fSources.syntaxFolder.empty()) return false;
      file = TrimmedFolder(tree.fSources.syntaxFolder) + u"/" + row->fTheName;
      return true;
    case kAtlasSection: {
      if (row->fSubKind != kMapsSubKind || tree.fSources.maps == nullptr) return false;
      const std::string macName = UStrToMacRoman(row->fTheName);
      for (int32_t i = 1; i <= tree.fSources.maps->Count(); ++i) {
        const auto* map = dynamic_cast<const TMapFileRec*>(tree.fSources.maps->Get(i));
        if (map == nullptr || map->mapName != macName || map->mapPath.empty()) continue;
        file = BelowFolder(mainData, MacRomanToUStr(map->mapPath));
        return true;
      }
      return false;
    }
    case kUserFilesSection: break;
    default: return false;
  }
  if (IsStackOrPaper(row)) {
    const bool isPaper = row->fSubKind == kPapersSubKind;
    const std::u16string base = TrimmedFolder(isPaper ? tree.fSources.papersFolder : tree.fSources.stacksFolder);
    if (base.empty()) return false;
    if (row->IsFolder()) {
      const std::u16string key = u"/" + row->fTheName + u"/";
      for (const std::u16string& path : FolderPathsBelow(base)) {
        const std::u16string closed = path + u"/";
        const size_t at = closed.find(key);
        if (at == std::u16string::npos) continue;
        file = base + closed.substr(0, at + key.size() - 1);
        return true;
      }
      return false;
    }
    const std::u16string fileName = row->fTheName + (isPaper ? u".apaper" : u".astack");
    const std::vector<std::u16string> paths = FilesBelow(base, fileName);
    if (paths.empty()) return false;
    bool failed = false;
    const int32_t at = paths.size() == 1 ? 1 : FindUserFilePath(tree, isPaper, row, failed, paths, fileName);
    if (failed || at < 1) return false;
    file = base + paths[static_cast<size_t>(at - 1)];
    return true;
  }
  if (row->fSubKind == kWorkspacesSubKind && row->fFolderRec != nullptr && !row->fFolderRec->path.empty()) {
    file = BelowFolder(mainData, row->fFolderRec->path);
    return true;
  }
  return false;
}

void RemoveFindMatch(TOrganizeDoc* library, const TOrganizeNode* row) {
  if (library == nullptr || library->fSearch == nullptr || row == nullptr) return;
  std::vector<TFindMatchRec>& matches = library->fSearch->fFindMatches;
  for (auto it = matches.begin(); it != matches.end(); ++it) {
    if (it->fNode != row) continue;
    matches.erase(it);
    break;
  }
  // Rows freed with their folder must not stay listed either.
  for (int32_t i = 1; i <= row->Count(); ++i) RemoveFindMatch(library, row->Get(i));
}

void RemoveRowsNamed(const std::u16string& name, TOrganizeNode* folder, TOrganizeDoc* library) {
  if (folder == nullptr) return;
  TOrganizeNode* parent = nullptr;
  TOrganizeNode* row = nullptr;
  while (FindEntryInSection(name, folder, parent, row) && row != nullptr && parent != nullptr) {
    parent->Remove(row);
    FreeRow(library, row);
    parent = row = nullptr;
  }
}

void RemoveSelectedRows(TOrganizeNode* folder, int32_t section, TOrganizeDoc* library, bool& recentChanged) {
  if (folder == nullptr) return;
  const bool searching = library->IsSearchActive();
  const bool inGroup = IsUserFileKind(folder, kUserGroupsSubKind);
  TLibraryTree* tree = library->fTree.get();
  for (int32_t i = folder->Count(); i >= 1; --i) {
    TOrganizeNode* row = folder->Get(i);
    if (!row->fSelected) {
      if (row->IsFolder() && (row->IsOpenFolder() || searching))
        RemoveSelectedRows(row, section, library, recentChanged);
      continue;
    }
    folder->Remove(row);
    if (row->IsFolder() && !IsStackOrPaper(row)) {
      // A plain folder goes; its rows take its place in their order (inside
      // a user group they go with it).
      for (int32_t c = row->Count(); c >= 1; --c) {
        TOrganizeNode* child = row->Get(c);
        row->Remove(child);
        child->fSelected = false;
        if (inGroup) {
          FreeRow(library, child);
        } else {
          folder->Insert(child, i);
        }
      }
    }
    if (const int32_t kind = RowModuleKind(row); kind != 0) {
      RemoveRecentModule(static_cast<int16_t>(kind), UStrToMacRoman(row->fTheName), false);
      recentChanged = true;
    }
    if (!inGroup && !row->IsFolder() && !row->IsDivider())
      RemoveRowsNamed(row->fTheName, GetSectionNode(kUserFilesSection, kUserGroupsSubKind, tree), library);
    FreeRow(library, row);
  }
}

void RemoveSelectedGroupRows(TOrganizeDoc* library) {
  TOrganizeNode* groups = GetSectionNode(kUserFilesSection, kUserGroupsSubKind, library->fTree.get());
  if (groups == nullptr) return;
  for (int32_t g = groups->Count(); g >= 1; --g) {
    TOrganizeNode* group = groups->Get(g);
    if (group->fSelected) {
      groups->Remove(group);
      FreeRow(library, group);
      continue;
    }
    for (int32_t i = group->Count(); i >= 1; --i) {
      TOrganizeNode* row = group->Get(i);
      if (!row->fSelected) continue;
      group->Remove(row);
      FreeRow(library, row);
    }
  }
}

bool TOrganizeDoc::CloseDocumentsOfSelection() {
  if (fTree == nullptr) return false;
  const std::vector<TOrganizeNode*> rows = SelectedRows(this);
  bool inUse = false;
  for (TOrganizeNode* row : rows) {
    if (DocumentUsing(RowUse(*fTree, row)) == nullptr) continue;
    inUse = true;
    break;
  }
  if (inUse && !ConfirmW(kCloseSelectionQuestionList, kCloseSelectionQuestion, u"")) return false;
  for (TOrganizeNode* row : rows) {
    const TRowUse use = RowUse(*fTree, row);
    if (!use.Any()) continue;
    for (TDocument* last = nullptr;;) {
      TDocument* user = DocumentUsing(use);
      // A document that would not close is not closed again.
      if (user == nullptr || user == last) break;
      last = user;
      const int16_t kind = user->GetDocKind();
      if (kind == kNoteEditorDocKind || kind == kModuleEditorDocKind) user->ClearWindowChanged();
      if (TWindow* window = user->GetWindow()) window->CloseDocument(user, false, false);
    }
    if (use.module != nullptr) {
      // Nothing may keep the module once its row goes.
      if (DocumentUsing(use) != nullptr) return false;
      if (TLoadedModulesList* loaded = GetLoadedModulesList(static_cast<int16_t>(RowModuleKind(row))))
        loaded->RemoveModule(use.module);
    }
    WriteDebugLogU(ListText(kRemovalLogList, kRemovalLogIndex, row->fTheName));
  }
  return true;
}

void TOrganizeDoc::RemoveSelection() {
  if (fTree == nullptr) return;
  if (fTree->fRenameNode != nullptr) EndRename(false);
  // Rows about to be freed must not stay pointed at.
  fClickNode = nullptr;
  fDragFeedbackNode = fDragPressedNode = nullptr;
  fTree->fAmplifyNode = nullptr;
  bool recentChanged = false;
  for (int32_t section = kTextsSection; section <= kUserFilesSection; ++section) {
    TOrganizeNode* root = SectionRoot(section);
    if (root == nullptr) continue;
    bool any = false;
    std::vector<TOrganizeNode*> rows;
    CollectSelectedRows(root, IsSearchActive(), rows);
    any = !rows.empty();
    RemoveSelectedRows(root, section, this, recentChanged);
    if (any) MarkSectionChanged(*fTree, section, true, false);
  }
  RemoveSelectedGroupRows(this);
  MarkSectionChanged(*fTree, kUserFilesSection, false, false);
  if (recentChanged) SaveRecentModules();
  fTree->ReloadLibrary(kRecentSection);
  if (IsSearchActive()) ApplySearchFilter();
  UpdateScrollRanges();
  ResetOverlayItems();
  InvalidateView();
  if (fVisible) WriteDebugLog("Library removed the selected rows");
}

bool TOrganizeDoc::MoveSelectedFiles(bool toArchive) {
  if (fTree == nullptr) return false;
  std::vector<std::u16string> stayed;
  for (TOrganizeNode* row : SelectedRows(this)) {
    if (toArchive) {
      const int32_t kind = RowModuleKind(row);
      if (kind != kLoadedUserTools && kind != kLoadedUserNotes) continue;
    } else if (row->IsFolder() && !IsStackOrPaper(row)) {
      continue;
    }
    std::u16string file;
    if (!GetRowFile(*fTree, row, file)) continue;
    bool moved = false;
    if (toArchive) {
      moved = gLibraryRemovalHooks.archive != nullptr && gLibraryRemovalHooks.archive(RowModuleKind(row), file);
    } else {
      moved = gLibraryRemovalHooks.moveToTrash != nullptr && gLibraryRemovalHooks.moveToTrash(file);
    }
    if (moved) continue;
    // The file is still where the row says: the row stays with it.
    row->fSelected = false;
    stayed.push_back(file);
    WriteDebugLogU(u"Library kept \"" + row->fTheName + u"\": its file could not be moved: " + file);
  }
  if (stayed.empty()) return true;
  std::u16string names;
  for (const std::u16string& file : stayed) {
    if (!names.empty()) names += u", ";
    names += file;
  }
  ShowAlertW(kLibraryCommandAlerts, toArchive ? kArchiveFailedAlert : kTrashFailedAlert, names);
  return false;
}

void TOrganizeDoc::DeleteSelection() {
  if (fTree == nullptr) return;
  bool allOrganisational = false, hasOwnFile = false;
  const int32_t count = SummarizeSelection(this, allOrganisational, hasOwnFile);
  if (count == 0) return;
  if (allOrganisational && !hasOwnFile) {
    if (CloseDocumentsOfSelection()) RemoveSelection();
    return;
  }
  int16_t index = 0, buttons = 0;
  if (hasOwnFile) {
    index = allOrganisational ? kDeleteFilesAlert : kDeleteWithModulesAlert;
    buttons = kDeleteFilesButtons;
  } else if (count == 1) {
    index = kDeleteOneAlert;
    buttons = kDeleteOneButtons;
  } else {
    index = kDeleteSeveralAlert;
    buttons = kDeleteSeveralButtons;
  }
  const std::vector<TOrganizeNode*> rows = SelectedRows(this);
  // The files alert names the first row that has a file.
  const TOrganizeNode* named = rows.empty() ? nullptr : rows.front();
  for (const TOrganizeNode* row : rows)
    if (index == kDeleteFilesAlert && (row->fSection == kDatabasesSection || IsStackOrPaper(row))) {
      named = row;
      break;
    }
  const bool byName = (index == kDeleteOneAlert || index == kDeleteFilesAlert) && named != nullptr;
  const std::u16string param = byName ? named->fTheName : AnsiToUStr(std::to_string(count));
  if (fVisible) WriteDebugLog("Library asks alert 165/" + std::to_string(index));
  ShowAlertButtonsDetailW(this, kDeleteAlertList, index, 0, buttons, param, u"");
}

void TOrganizeDoc::AlertResult(int16_t list, int16_t index, intptr_t data, TQuorvaModel* model, int16_t button) {
  if (list != kDeleteAlertList || index < 1 || index > 8) {
    TProtoPictDoc::AlertResult(list, index, data, model, button);
    return;
  }
  const bool archive = button == 2 && index <= 4;
  if (button != 1 && !archive) return;
  if (!CloseDocumentsOfSelection()) return;
  // Rows whose files stayed are deselected and so kept.
  MoveSelectedFiles(archive);
  RemoveSelection();
}

void TOrganizeDoc::DoClear() {
  if (fTree == nullptr) return;
  if (fTree->fRenameNode != nullptr || SearchFieldFocused()) {
    TProtoPictDoc::DoClear();
    return;
  }
  DeleteSelection();
}

bool TOrganizeDoc::DoDeleteKey() {
  if (fTree == nullptr || fTree->fRenameNode != nullptr || SearchFieldFocused()) return TProtoPictDoc::DoDeleteKey();
  DeleteSelection();
  return true;
}
