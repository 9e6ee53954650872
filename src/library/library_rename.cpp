#include "library/library_rename.h"

#include <algorithm>
#include <filesystem>
#include <vector>

#include "foundation/rect_record.h"
#include "foundation/string_access.h"
#include "foundation/text_convert.h"
#include "framework/application/application.h"
#include "framework/records/tutorial_events.h"
#include "library/library_names.h"
#include "library/library_nodes.h"
#include "library/library_sections.h"
#include "library/library_tree_draw.h"
#include "library/library_user_file_rename.h"
#include "settings/records/folder_rec.h"

namespace {

namespace fs = std::filesystem;

// Non-folder rows below folder, in order.
void CollectItemNames(const TOrganizeNode* folder, const TOrganizeNode* skip, std::vector<std::string>& names) {
  if (folder == nullptr) return;
  for (int32_t i = 1; i <= folder->Count(); ++i) {
    const TOrganizeNode* child = folder->Get(i);
    if (child->IsFolder()) {
      CollectItemNames(child, skip, names);
    } else if (child != skip && !child->IsDivider()) {
      names.push_back(UStrToMacRoman(child->fTheName));
    }
  }
}

// Every row below folder but skip, folders included.
void CollectAllNames(const TOrganizeNode* folder, const TOrganizeNode* skip, std::vector<std::string>& names) {
  if (folder == nullptr) return;
  for (int32_t i = 1; i <= folder->Count(); ++i) {
    const TOrganizeNode* child = folder->Get(i);
    if (child != skip && !child->IsDivider()) names.push_back(UStrToMacRoman(child->fTheName));
    if (child->IsFolder()) CollectAllNames(child, skip, names);
  }
}

bool IsBelow(const TOrganizeNode* node, const TOrganizeNode* folder) {
  if (folder == nullptr) return false;
  for (int32_t i = 1; i <= folder->Count(); ++i) {
    const TOrganizeNode* child = folder->Get(i);
    if (child == node || (child->IsFolder() && IsBelow(node, child))) return true;
  }
  return false;
}

// What a folder's new name is checked against, from the rows of its list.
TFolderNameCheck FolderCheckOf(TLibraryTree& tree, const TOrganizeNode* node) {
  TFolderNameCheck check;
  const int32_t section = node->fSection;
  if (section == kUserFilesSection && node->fSubKind == kUserGroupsSubKind) {
    TOrganizeNode* groups = GetSectionNode(kUserFilesSection, kUserGroupsSubKind, &tree);
    TOrganizeNode* parent = nullptr;
    FindParentNode(node, tree.SectionRoot(kUserFilesSection), parent);
    if (parent == groups && groups != nullptr) {
      check.inUserGroups = true;
      for (int32_t i = 1; i <= groups->Count(); ++i) {
        const TOrganizeNode* child = groups->Get(i);
        if (child != node && child->IsFolder()) check.groupFolderNames.push_back(UStrToMacRoman(child->fTheName));
      }
      return check;
    }
  }
  switch (section) {
    case kTextsSection:
      CollectItemNames(tree.SectionRoot(kTextsSection), node, check.moduleNames);
      check.displayNameKind = 1;
      break;
    case kToolsSection: {
      TOrganizeNode* root = tree.SectionRoot(kToolsSection);
      TOrganizeNode* parallels = GetSectionNode(kToolsSection, kParallelsSubKind, &tree);
      if (parallels != nullptr && !parallels->fIsParallel) parallels = nullptr;
      if (parallels != nullptr && (node == parallels || IsBelow(node, parallels))) {
        CollectItemNames(parallels, node, check.moduleNames);
        check.displayNameKind = 3;
      } else if (root != nullptr) {
        for (int32_t i = 1; i <= root->Count(); ++i) {
          const TOrganizeNode* child = root->Get(i);
          if (child == parallels) continue;
          if (child->IsFolder()) CollectItemNames(child, node, check.moduleNames);
          else if (!child->IsDivider()) check.moduleNames.push_back(UStrToMacRoman(child->fTheName));
        }
        check.displayNameKind = 2;
      }
      break;
    }
    case kAtlasSection: CollectItemNames(GetSectionNode(kAtlasSection, kMapsSubKind, &tree), node, check.moduleNames); break;
    case kUserFilesSection:
      if (node->fSubKind == kUserToolsSubKind || node->fSubKind == kUserNotesSubKind) {
        CollectItemNames(GetSectionNode(kUserFilesSection, node->fSubKind, &tree), node, check.moduleNames);
        check.displayNameKind = node->fSubKind == kUserToolsSubKind ? 4 : 5;
      }
      if (node->fSubKind == kStacksSubKind) {
        check.diskFolder = UStrToAnsi(tree.fSources.stacksFolder);
      } else if (node->fSubKind == kPapersSubKind) {
        check.diskFolder = UStrToAnsi(tree.fSources.papersFolder);
        check.papers = true;
        check.ownSubfolder = UStrToMacRoman(tree.fSources.ownSubfolder);
      }
      break;
    default: break;
  }
  return check;
}

// The row's place on disk below the stacks' or papers' folder: the folders
// from the fixed folder down, then its own name.
std::u16string DiskPathOf(TLibraryTree& tree, const TOrganizeNode* node) {
  const std::u16string& base =
      node->fSubKind == kStacksSubKind ? tree.fSources.stacksFolder : tree.fSources.papersFolder;
  TOrganizeNode* fixed = GetSectionNode(kUserFilesSection, node->fSubKind, &tree);
  if (base.empty() || fixed == nullptr) return {};
  std::vector<std::u16string> parts;
  const TOrganizeNode* at = node;
  while (at != fixed) {
    parts.push_back(at->fTheName);
    TOrganizeNode* parent = nullptr;
    FindParentNode(at, fixed, parent);
    if (parent == nullptr) return {};
    at = parent;
  }
  std::u16string path = base;
  for (auto it = parts.rbegin(); it != parts.rend(); ++it) {
    if (path.empty() || path.back() != u'/') path += u'/';
    path += *it;
  }
  return path;
}

// The file of a stack or paper row: its own name with the kind's extension,
// the name on disk keeping its case.
std::u16string StackOrPaperFile(TLibraryTree& tree, const TOrganizeNode* node) {
  const std::u16string path = DiskPathOf(tree, node);
  if (path.empty()) return {};
  return path + (node->fSubKind == kStacksSubKind ? u".astack" : u".apaper");
}

}  // namespace

void BeginRename(TLibraryTree& tree, TOrganizeNode* node) {
  if (node == nullptr || node->fRenameText != nullptr) return;
  TObj* editText = tree.RenameEditText();
  if (editText == nullptr) return;  // no window: nothing to edit in
  const TLibraryTreeFrame frame = TreeFrameOf(tree);
  DeselectAll(frame, 0);
  int32_t textSize = 0;
  int32_t rowHeight = 0;
  GetRowMetrics(false, false, node->fTwoLine, textSize, rowHeight);
  BWRect r;
  GetNodeTextRect(node, frame.scroll.h, frame.scroll.v, r);
  r.left -= static_cast<float>(gLibraryRowPadding);
  if (node->IsFolder()) r.left += static_cast<float>(rowHeight + 2);
  const float down = static_cast<float>(gLibraryRowPadding / 2);
  r.top += down;
  r.bottom += down;
  // Never less than one row high, whatever the row's own rectangle.
  r.bottom = std::max(r.bottom, r.top + static_cast<float>(rowHeight));
  r.top -= 3;
  r.bottom -= 3;
  r.right = static_cast<float>(frame.content.right - 16);
  node->fRenameText = editText;
  ClearSearchField(tree, false);
  tree.ShowRenameBox(r, node->fTheName, textSize);
  tree.fRenameNode = node;
  NotifyTutorial("search", "", node, nullptr, 0);
}

bool ValidateRename(TLibraryTree& tree, TOrganizeNode* node, const std::u16string& newName,
                    const std::u16string& oldName) {
  if (newName == oldName) return true;
  const std::string name = UStrToMacRoman(newName);
  const bool longName = node->fSection == kUserFilesSection && node->fSubKind >= kStacksSubKind &&
                        node->fSubKind <= kWorkspacesSubKind;
  if (!CheckNameLength(name, longName) || !CheckNameCharacters(name)) return false;
  if (node->IsFolder()) return CheckFolderName(name, FolderCheckOf(tree, node));
  if (node->fSection == kUserFilesSection) {
    std::vector<std::string> others;
    CollectAllNames(GetSectionNode(kUserFilesSection, node->fSubKind, &tree), node, others);
    return CheckUserFileName(name, others);
  }
  return true;
}

void ApplyRename(TLibraryTree& tree, TOrganizeNode* node, const std::u16string& newName, bool apply) {
  if (apply) {
    node->fTheName = newName;
    node->fFolderRec->name = newName;
    node->fTitleResolved = false;
    node->fTitle.clear();
    if (node->IsFolder() && node->fFolderRec->folderIconID < 1) {
      node->fIcon = nullptr;
      node->fIconResolved = false;
    }
  }
  const int16_t width = tree.HideRenameBox();
  EndFieldFocus(tree);
  node->fRenameText = nullptr;
  node->fTextWidth = width;
  node->fSelected = true;
}

bool NeedsFileRename(const TOrganizeNode* node, const std::u16string& newName, const std::u16string& oldName) {
  if (node == nullptr || node->fSection != kUserFilesSection) return false;
  // Stacks and papers are listed from the disk itself: a row whose name
  // differed from its file's in an accent would name no file.
  if (node->fSubKind == kStacksSubKind || node->fSubKind == kPapersSubKind) return newName != oldName;
  // The other lists look names up ignoring accents: only a change that counts
  // there, case included, renames the file.
  return !EqualStr(UStrToMacRoman(newName), UStrToMacRoman(oldName), false, true);
}

bool RenameUserFile(TLibraryTree& tree, TOrganizeNode* node, const std::u16string& oldName,
                    const std::u16string& newName, bool& resort) {
  resort = false;
  const int32_t subKind = node->fSubKind;
  if (node->IsFolder()) {
    if (subKind != kStacksSubKind && subKind != kPapersSubKind) return true;
    if (node->fIsSystemFolder) return false;
    const std::u16string path = DiskPathOf(tree, node);
    if (path.empty() || !RenameUserFileFolder(path, newName)) return false;
    resort = true;
    return true;
  }
  switch (subKind) {
    case kUserToolsSubKind: return RenameUserToolFile(oldName, newName);
    case kUserNotesSubKind: return RenameUserNotesFile(oldName, newName);
    case kWorkspacesSubKind: return RenameWorkspaceFavorite(oldName, newName);
    case kStacksSubKind:
    case kPapersSubKind: {
      const std::u16string file = StackOrPaperFile(tree, node);
      const bool done = !file.empty() && (subKind == kStacksSubKind ? RenameStackFile(file, newName)
                                                                     : RenamePaperFile(file, newName));
      resort = done;
      return done;
    }
    default: return true;
  }
}

void EndRename(TLibraryTree& tree, TOrganizeNode* node, bool apply) {
  if (node == nullptr || node->fRenameText == nullptr) return;
  const std::u16string newName = tree.RenameBoxText();
  const std::u16string oldName = node->fTheName;
  if (apply && !ValidateRename(tree, node, newName, oldName)) return;
  // The file goes first: when it keeps its old name, so does the row.
  bool resort = false;
  if (apply && NeedsFileRename(node, newName, oldName) && !RenameUserFile(tree, node, oldName, newName, resort))
    apply = false;
  ApplyRename(tree, node, newName, apply);
  if (apply) MarkSectionChanged(tree, node->fSection, false, false);
  tree.fRenameNode = nullptr;
  if (resort) {
    TOrganizeNode* parent = nullptr;
    FindParentNode(node, GetSectionNode(node->fSection, node->fSubKind, &tree), parent);
    if (parent != nullptr) {
      parent->Remove(node);
      parent->Insert(node, FindSortedPosition(parent, node->fTheName));
    }
    tree.LayOutTree();
  }
  tree.InvalidateTree();
  NotifyTutorial("search", "", node, nullptr, 0);
}

void EndFieldFocus(TLibraryTree& tree) { tree.DropFieldFocus(); }

void ClearSearchField(TLibraryTree& tree, bool dropFocus) {
  tree.EmptySearchField();
  if (dropFocus) EndFieldFocus(tree);
}

void MarkSectionChanged(TLibraryTree& tree, int32_t section, bool skipSave, bool force) {
  if (section >= kTextsSection && section <= kLibrarySectionCount) tree.fSectionChanged[section - 1] = true;
  if (!force && (skipSave || tree.IsPopover())) return;
  tree.WriteChangedSections();
  if (TApplication* app = TheApplication()) app->RebuildMenus(0);
  tree.RebuildOtherLibraries();
}
