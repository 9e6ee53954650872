// The Library window's edit commands: new folders and dividers, sorting,
// showing a file or a search match, renaming and opening, the program menu's
// commands for the Library and the up and down arrow keys.

#include "library/library_commands.h"

#include <filesystem>
#include <system_error>
#include <vector>

#include "foundation/debug_log.h"
#include "foundation/text_convert.h"
#include "framework/documents/item_operations.h"
#include "framework/services/alert_routing.h"
#include "library/library_action_menu.h"
#include "library/library_display_settings.h"
#include "library/library_export.h"
#include "library/library_nodes.h"
#include "library/library_removal.h"
#include "library/library_rename.h"
#include "library/library_search.h"
#include "library/library_tree_draw.h"
#include "library/library_window.h"
#include "platform/files/file_ops.h"
#include "platform/text/string_lists.h"
#include "platform/text/text_services.h"
#include "platform/windows/cursors.h"
#include "settings/records/folder_rec.h"

namespace {

constexpr int16_t kUpKey = 30;
constexpr int16_t kDownKey = 31;
constexpr int16_t kLeftKey = 28;
constexpr int16_t kRightKey = 29;
// The name a new folder starts from.
constexpr int16_t kNewFolderNameList = 400;
constexpr int16_t kNewFolderNameIndex = 1;

bool IsStacksOrPapers(int32_t section, int32_t subKind) {
  return section == kUserFilesSection && (subKind == kStacksSubKind || subKind == kPapersSubKind);
}

TOrganizeNode* RowAt(TOrganizeNode* parent, int32_t index) {
  if (parent == nullptr) return nullptr;
  return index == 0 ? parent : parent->Get(index);
}

}  // namespace

std::u16string StacksOrPapersFolder(const TLibraryTree& tree, int32_t subKind) {
  std::u16string base = subKind == kStacksSubKind ? tree.fSources.stacksFolder : tree.fSources.papersFolder;
  while (base.size() > 1 && base.back() == u'/') base.pop_back();
  return base;
}

std::u16string DiskFolderOfRow(const TLibraryTree& tree, const TOrganizeNode* row, int32_t subKind) {
  const std::u16string base = StacksOrPapersFolder(tree, subKind);
  if (base.empty() || row == nullptr) return {};
  if (row == GetSectionNode(kUserFilesSection, subKind, &tree)) return base;
  const std::u16string key = u"/" + row->fTheName + u"/";
  for (const std::u16string& path : FolderPathsBelow(base)) {
    const std::u16string closed = path + u"/";
    const size_t at = closed.find(key);
    if (at == std::u16string::npos) continue;
    return base + closed.substr(0, at + key.size() - 1);
  }
  return {};
}

std::vector<std::u16string> FolderPathsBelow(const std::u16string& root) {
  std::vector<std::u16string> out;
  if (root.empty()) return out;
  namespace fs = std::filesystem;
  std::error_code ec;
  const fs::path base(UStrToAnsi(root));
  fs::recursive_directory_iterator it(base, fs::directory_options::skip_permission_denied, ec);
  for (; !ec && it != fs::recursive_directory_iterator(); it.increment(ec)) {
    std::error_code typeError;
    if (!it->is_directory(typeError) || it->is_symlink(typeError)) continue;
    out.push_back(u"/" + AnsiToUStr(fs::relative(it->path(), base, typeError).generic_string()));
  }
  return out;
}

std::u16string UniqueFolderName(const std::u16string& name, const std::vector<std::u16string>& folderPaths) {
  const auto taken = [&](const std::u16string& candidate) {
    const std::u16string key = u"/" + candidate + u"/";
    for (const std::u16string& path : folderPaths)
      if ((path + u"/").find(key) != std::u16string::npos) return true;
    return false;
  };
  std::u16string candidate = name;
  for (int32_t n = 1; taken(candidate); ++n) candidate = name + AnsiToUStr(std::to_string(n));
  return candidate;
}

bool TOrganizeDoc::DoMenuCommand(int16_t command) {
  if (fTree == nullptr) return TProtoPictDoc::DoMenuCommand(command);
  const uint32_t flags = GetActionMenuState(*fTree);
  const auto run = [&](uint32_t bit, int16_t code) {
    if ((flags & bit) != 0) DoLibraryCommand(code);
    return true;
  };
  switch (command) {
    case 6:
      DeselectAll(MakeFrame(), 0);
      InvalidateView();
      FocusItem(kLibSearchFieldItem, 1);
      return true;
    case 20: return run(kActionCanShare, kLibDisplayCode);
    case 49: return run(kActionCanRemove, kLibDeleteCode);
    case 60: {
      // The selection opens as it does with Ctrl held.
      const bool wasDown = gControlKeyDown;
      gControlKeyDown = true;
      DoTyping(13, u"\r", false, false);
      gControlKeyDown = wasDown;
      return true;
    }
    case 101: return run(kActionCanDuplicate, kLibSortCode);
    case 104: return run(kActionCanEditPlain, kLibNewDividerCode);
    case 114: return run(kActionCanEdit, kLibNewFolderCode);
    case 119: return run(kActionCanShow, kLibShowCode);
    default: return TProtoPictDoc::DoMenuCommand(command);
  }
}

void TOrganizeDoc::DoLibraryCommand(int16_t code) {
  if (fTree == nullptr) return;
  TOrganizeNode* parent = nullptr;
  int32_t section = 0, index = 0;
  const bool found = FindFirstSelectedRow(this, parent, section, index);
  TOrganizeNode* first = found ? RowAt(parent, index) : nullptr;
  switch (code) {
    case kLibNewFolderCode:
    case kLibNewDividerCode: {
      if (first == nullptr) return;
      const bool divider = code == kLibNewDividerCode;
      TOrganizeNode* userRoot = SectionRoot(kUserFilesSection);
      // Dividers never go among the fixed folders of the user files.
      if (divider && userRoot != nullptr && (parent == userRoot)) return;
      NewLibraryEntry(parent, section, true, divider, index, parent->fSubKind);
      return;
    }
    case kLibDeleteCode: DeleteSelection(); return;
    case kLibSortCode: {
      if (first == nullptr) return;
      TOrganizeNode* userRoot = SectionRoot(kUserFilesSection);
      const bool closedSubsection = first->IsFolder() && parent == userRoot && index > 0;
      TOrganizeNode* folder = first->IsOpenFolder() || closedSubsection ? first : parent;
      // The recent list, the atlas's and the user files' fixed folders keep
      // their order.
      if (folder == SectionRoot(kRecentSection) || folder == SectionRoot(kAtlasSection) || folder == userRoot)
        return;
      SortFolder(folder, section);
      return;
    }
    case kLibShowCode: {
      if (IsSearchActive()) {
        fTree->fLibraryMode = kLibraryModeAll;
        if (TQuorvaView* view = GetView()) SetItemTextW(view, kLibSearchFieldItem, u"");
        // Emptying the search opens the folders above the selected matches
        // and scrolls to the first.
        SetSearchText(u"");
        UpdateFilterButton(*fTree);
        return;
      }
      if (first == nullptr || index == 0 || gRevealFileHook == nullptr) return;
      std::u16string path;
      if (!GetRowFile(*fTree, first, path)) return;
      const size_t slash = path.rfind(u'/');
      gRevealFileHook(path.substr(0, slash == 0 ? 1 : slash), path);
      return;
    }
    case kLibRenameCode:
      if (first != nullptr && first->IsRenamable()) BeginRename(first);
      return;
    case kLibOpenCode: OpenSelectionInWorkspace(); return;
    case kLibDisplayCode: if (first != nullptr) ShowDisplaySettings(parent, section, index, parent->fSubKind); return;
    case kLibExportCode: DoLibraryExportCommand(*this, first); return;
    default:
      // Any other code does nothing.
      return;
  }
}

TOrganizeNode* TOrganizeDoc::NewLibraryEntry(TOrganizeNode* parent, int32_t section, bool rename, bool divider,
                                             int32_t position, int32_t subKind) {
  if (fTree == nullptr || parent == nullptr) return nullptr;
  if (subKind == 0 && section != kTextsSection && section != kToolsSection) subKind = position;
  TOrganizeNode* userRoot = SectionRoot(kUserFilesSection);
  if (section == kRecentSection) {
    ErrorBeep();
    return nullptr;
  }
  if (section == kUserFilesSection) {
    switch (subKind) {
      case kUserToolsSubKind:
      case kUserNotesSubKind:
      case kStacksSubKind:
      case kPapersSubKind:
      case kBookmarksSubKind:
        if (parent == userRoot) {
          parent = GetSectionNode(kUserFilesSection, subKind, fTree.get());
          position = 0;
        }
        break;
      case kWorkspacesSubKind:
        if (!divider) {
          ErrorBeep();
          return nullptr;
        }
        if (parent == userRoot) {
          parent = GetSectionNode(kUserFilesSection, subKind, fTree.get());
          position = 0;
        }
        break;
      case kUserGroupsSubKind: {
        TOrganizeNode* groups = GetSectionNode(kUserFilesSection, kUserGroupsSubKind, fTree.get());
        if (parent == userRoot) {
          parent = groups;
          position = 0;
        } else if (!divider && parent != groups) {
          ShowAlertMac(kLibraryCommandAlerts, kFolderInGroupAlert, "");
          return nullptr;
        }
        break;
      }
      default: return nullptr;
    }
    if (parent == nullptr) return nullptr;
  }
  if (position < 0 || position > parent->Count()) return nullptr;
  const TLibraryTreeFrame frame = MakeFrame();
  if (rename) DeselectAll(frame, 0);

  const bool onDisk = !divider && IsStacksOrPapers(section, subKind);
  std::u16string name = u"-";
  if (!divider) {
    bool listed = false;
    std::string text;
    GetListStringUTF8(kNewFolderNameList, kNewFolderNameIndex, listed, text);
    name = listed && !text.empty() ? AnsiToUStr(text) : u"New Folder";
    if (onDisk) name = UniqueFolderName(name, FolderPathsBelow(StacksOrPapersFolder(*fTree, subKind)));
  }
  auto* node = new TOrganizeNode(fTree.get(), section, subKind, 0, name, !divider, divider, false, false);
  CreateNodePayload(section, subKind, nullptr, node);

  TOrganizeNode* reference = RowAt(parent, position);
  TOrganizeNode* holder = parent;
  const bool inGroups = section == kUserFilesSection && subKind == kUserGroupsSubKind;
  if (reference->IsOpenFolder() && !inGroups) {
    holder = reference;
    reference->Insert(node, 1);
  } else {
    parent->Insert(node, position + 1);
  }

  if (onDisk) {
    // Without the parent's folder on disk the row stays in the tree only.
    const std::u16string folder = DiskFolderOfRow(*fTree, holder, subKind);
    if (!folder.empty()) {
      std::error_code ec;
      std::filesystem::create_directory(std::filesystem::path(UStrToAnsi(folder + u"/" + name)), ec);
    }
  }

  node->fSelected = true;
  if (position == 0 && parent->fFolderRec != nullptr) parent->fFolderRec->isOpen = true;
  UpdateScrollRanges();
  ResetOverlayItems();
  InvalidateView();
  MarkSectionChanged(*fTree, section, false, false);
  if (fVisible)
    WriteDebugLogU(u"Library made " + std::u16string(divider ? u"a divider" : u"the folder \"" + name + u"\"") +
                   u" in section " + AnsiToUStr(std::to_string(section)));
  if (rename && !divider) BeginRename(node);
  return node;
}

void TOrganizeDoc::SortFolder(TOrganizeNode* folder, int32_t section) {
  if (fTree == nullptr || folder == nullptr) return;
  std::vector<TOrganizeNode*> holder;
  holder.reserve(static_cast<size_t>(folder->Count()));
  for (int32_t i = 1; i <= folder->Count(); ++i) holder.push_back(folder->Get(i));
  folder->Clear();
  // The tools section's last row is the parallels folder; it stays last.
  TOrganizeNode* keptLast = folder == SectionRoot(kToolsSection) && !holder.empty() ? holder.back() : nullptr;
  for (TOrganizeNode* child : holder) {
    if (child == keptLast) continue;
    child->ResolveTitle();
    folder->Insert(child, FindSortedPosition(folder, child->fTitle.empty() ? child->fTheName : child->fTitle));
  }
  if (keptLast != nullptr) folder->Add(keptLast);
  UpdateScrollRanges();
  ResetOverlayItems();
  InvalidateView();
  MarkSectionChanged(*fTree, section, false, false);
}

void TOrganizeDoc::DoCursorKey(int16_t key, bool shift, bool option) {
  if (fTree == nullptr) return;
  if (IsSearchActive() && (key == kLeftKey || key == kRightKey) && SearchFieldFocused()) {
    TProtoPictDoc::DoCursorKey(key, shift, option);
    return;
  }
  // The rename box keeps its own keys.
  if (fTree->fRenameNode != nullptr) return;
  if (key != kUpKey && key != kDownKey) return;
  const TLibraryTreeFrame frame = MakeFrame();
  TOrganizeNode* from = nullptr;
  TOrganizeNode* to = nullptr;
  if (IsSearchActive()) {
    if (fSearch == nullptr) return;
    const std::vector<TFindMatchRec>& matches = fSearch->fFindMatches;
    size_t at = 0;
    while (at < matches.size() && !matches[at].fNode->fSelected) ++at;
    if (at == matches.size()) return;
    if (key == kUpKey && at == 0) return;
    if (key == kDownKey && at + 1 >= matches.size()) return;
    DeselectAll(frame, 0);
    to = matches[key == kUpKey ? at - 1 : at + 1].fNode;
  } else {
    TOrganizeNode* parent = nullptr;
    int32_t section = 0, index = 0;
    if (!FindFirstSelectedRow(this, parent, section, index)) return;
    from = RowAt(parent, index);
    if (index == 0) {
      const int32_t up = section == 1 ? kLibrarySectionCount : section - 1;
      const int32_t down = section == kLibrarySectionCount ? 1 : section + 1;
      if (key == kUpKey) {
        to = SectionRoot(up);
      } else {
        to = from->IsOpenFolder() && from->Count() > 0 ? from->Get(1) : SectionRoot(down);
      }
    } else if (key == kUpKey) {
      to = parent->Get(index == 1 ? parent->Count() : index - 1);
    } else if (from->IsOpenFolder() && from->Count() > 0) {
      to = from->Get(1);
    } else {
      to = parent->Get(index == parent->Count() ? 1 : index + 1);
    }
  }
  if (to == nullptr || to == from) return;
  if (from != nullptr && from->fSelected) ToggleNodeSelection(frame, from, fHOffset, fVOffset);
  if (!to->fSelected) ToggleNodeSelection(frame, to, fHOffset, fVOffset);
  fClickNode = to;
  if (fVisible) WriteDebugLogU(u"Library arrow key selects \"" + to->fTheName + u"\"");
  fVOffset = kPictScrollStep * ScrollToNode(frame, to, false, fVOffset / kPictScrollStep, GetBarMaximum(false));
  ResetOverlayItems();
  InvalidateView();
}
