#include "library/library_action_menu.h"

#include <string>

#include "foundation/text_convert.h"
#include "library/library_nodes.h"
#include "library/library_sections.h"
#include "library/library_tree_draw.h"
#include "modules/entry/module_entry.h"
#include "modules/notes/user_notes.h"
#include "platform/menus/menu_items.h"
#include "platform/menus/menu_shortcuts.h"
#include "platform/menus/menus.h"
#include "platform/text/string_lists.h"
#include "platform/windows/cursors.h"
#include "settings/records/folder_rec.h"

namespace {

constexpr int16_t kShowTexts = 9906;
constexpr int16_t kShowEntry = 9;
constexpr int16_t kMenuTexts = 9000;
constexpr int16_t kNewGroupEntry = 44;
constexpr uint8_t kBackspaceKey = 8;

bool AltAndShiftHeld() { return IsAltKeyDown() && IsShiftKeyDown(); }

// The first selected row in tree order, into open folders only.
TOrganizeNode* FirstSelectedBelow(TOrganizeNode* folder) {
  if (folder == nullptr) return nullptr;
  for (int32_t i = 1; i <= folder->Count(); ++i) {
    TOrganizeNode* child = folder->Get(i);
    if (child->fSelected) return child;
    if (child->IsOpenFolder()) {
      if (TOrganizeNode* found = FirstSelectedBelow(child)) return found;
    }
  }
  return nullptr;
}

TOrganizeNode* FindFirstSelectedRow(TLibraryTree& tree) {
  for (int32_t s = 1; s <= kLibrarySectionCount; ++s) {
    if (TOrganizeNode* found = FirstSelectedBelow(tree.SectionRoot(s))) return found;
  }
  return nullptr;
}

bool SelectedIn(TLibraryTree& tree, int32_t section, bool intoClosedFolders) {
  TOrganizeNode* root = tree.SectionRoot(section);
  TOrganizeNode::TSelectionFacts facts;
  return root != nullptr && root->DescribeFirstSelected(true, intoClosedFolders, facts);
}

void Enable(TMenu* menu, int16_t position, bool enabled) {
  if (!enabled) DisableMenuItemByNum(menu, position);
}

TMenu* RegisteredMenu(int32_t number) {
  TMenu* menu = GetMenuByNumber(number);
  if (menu == nullptr) menu = NewPopupMenu(number, "");
  return menu;
}

}  // namespace

uint32_t GetActionMenuState(TLibraryTree& tree) {
  const TLibraryTreeFrame frame = TreeFrameOf(tree);
  const bool searching = frame.searchActive;
  TOrganizeNode::TSelectionFacts facts;
  bool found = false;
  int32_t foundSection = 0;
  if (searching) {
    for (TOrganizeNode* match : frame.findMatches) {
      TOrganizeNode::TSelectionFacts f;
      if (match == nullptr || !match->fSelected || !match->DescribeFirstSelected(false, false, f)) continue;
      // Only what a listed row tells by itself counts while searching.
      facts.isFolder = f.isFolder;
      facts.isFixed = f.isFixed;
      facts.isOpenable = f.isOpenable;
      found = true;
      break;
    }
  } else {
    for (int32_t s = 1; s <= kLibrarySectionCount && !found; ++s) {
      TOrganizeNode* root = tree.SectionRoot(s);
      if (root != nullptr && root->DescribeFirstSelected(true, false, facts)) {
        found = true;
        foundSection = s;
      }
    }
  }
  const bool userFile =
      !searching && (foundSection == kUserFilesSection || !found) && facts.isRenamable && !facts.isFolder;
  bool canEdit = found && !searching && !facts.isRecent && !facts.isFixed;
  if (facts.isFixed && !canEdit) {
    // A selected folder of the user files (but the workspaces) takes new rows.
    if (TOrganizeNode* root = tree.SectionRoot(kUserFilesSection)) {
      for (int32_t i = 1; i <= root->Count(); ++i) {
        const TOrganizeNode* child = root->Get(i);
        if (child->fIsSystemFolder && child->fSelected && child->fSubKind != kWorkspacesSubKind) canEdit = true;
      }
    }
  }
  const bool canEditPlain = canEdit && !facts.isStack && !facts.isPaper;
  uint32_t flags = 0;
  if (canEdit) flags |= kActionCanEdit;
  if (canEditPlain) flags |= kActionCanEditPlain;
  if (found && !searching && !facts.isRecent && !facts.isStack && !facts.isPaper) flags |= kActionCanDuplicate;
  if ((canEditPlain || (found && facts.isPaper)) && !tree.IsPopover()) flags |= kActionCanShare;
  if (found && !facts.isRecent && !facts.isFixed) flags |= kActionCanRemove;
  if (found && facts.isOpenable && !facts.isFolder) flags |= kActionCanGroup;
  if (found && (searching || userFile)) flags |= kActionCanShow;
  if (found && facts.isRenamable && tree.fRenameNode == nullptr) flags |= kActionCanRename;
  if (found && facts.isRenamable && facts.isFolder && !facts.isStack && !facts.isPaper) flags |= kActionCanSetIcon;
  return flags;
}

bool GetSelectionSections(TLibraryTree& tree, bool& inOtherSections) {
  const bool intoClosed = TreeFrameOf(tree).searchActive;
  inOtherSections = false;
  if (SelectedIn(tree, kToolsSection, intoClosed)) return true;
  for (int32_t s : {kTextsSection, kAtlasSection, kUserFilesSection}) {
    if (SelectedIn(tree, s, intoClosed)) inOtherSections = true;
  }
  return false;
}

bool IsLastEntryEnabled(TLibraryTree& tree, bool inTools, bool inOtherSections) {
  (void)inOtherSections;
  if (!AltAndShiftHeld()) return inTools;
  const TOrganizeNode* row = FindFirstSelectedRow(tree);
  if (row == nullptr || row->fSection != kUserFilesSection || row->fSubKind != kUserNotesSubKind || row->IsFolder())
    return false;
  // Only a notes file of the current format.
  return dynamic_cast<TNewUserNotes*>(GetUserNotesModule(UStrToMacRoman(row->fTheName), 0)) != nullptr;
}

void FillGroupsSubmenu(TLibraryTree& tree, TMenu* menu, uint32_t flags) {
  if (menu == nullptr) return;
  DeleteAllMenuItems(menu);
  if ((flags & kActionCanGroup) == 0) return;
  AppendListMenuItem(menu, kMenuTexts, kNewGroupEntry);
  AppendSeparator(menu);
  if (TOrganizeNode* groups = GetSectionNode(kUserFilesSection, kUserGroupsSubKind, &tree)) {
    for (int32_t i = 1; i <= groups->Count(); ++i) AppendMenuItem(menu, groups->Get(i)->fTheName);
  }
}

void FillActionMenu(TLibraryTree& tree, TMenu* menu, bool contextMenu) {
  if (menu == nullptr) return;
  DeleteAllMenuItems(menu);
  const uint32_t flags = GetActionMenuState(tree);
  const bool searching = TreeFrameOf(tree).searchActive;
  auto has = [flags](uint32_t bit) { return (flags & bit) != 0; };

  AppendListMenuItem(menu, kLibraryActionTexts, 1);
  SetItemCtrlShortcut(menu, 1, 'N', kShortcutShift);
  Enable(menu, 1, has(kActionCanEdit));
  AppendListMenuItem(menu, kLibraryActionTexts, 2);
  SetItemCtrlShortcut(menu, 2, 'D', kShortcutShift);
  Enable(menu, 2, has(kActionCanEditPlain));
  AppendListMenuItem(menu, kLibraryActionTexts, 3);
  SetItemCtrlShortcut(menu, 3, kBackspaceKey, 0);
  Enable(menu, 3, has(kActionCanRemove));
  AppendListMenuItem(menu, kLibraryActionTexts, 4);
  SetItemCtrlShortcut(menu, 4, 'A', kShortcutShift);
  Enable(menu, 4, has(kActionCanDuplicate));
  AppendSeparator(menu);

  AppendListMenuItem(menu, kLibraryActionTexts, 6);
  if (TMenu* groups = RegisteredMenu(kLibraryGroupsMenu)) {
    FillGroupsSubmenu(tree, groups, flags);
    if (groups->CountItems() > 0) SetItemSubmenu(menu, 6, kLibraryGroupsMenu);
  }
  Enable(menu, 6, has(kActionCanGroup));
  if (has(kActionCanShow) && !searching) {
    AppendListMenuItem(menu, kShowTexts, kShowEntry);
  } else {
    AppendListMenuItem(menu, kLibraryActionTexts, 7);
  }
  SetItemCtrlShortcut(menu, 7, 'S', kShortcutShift);
  Enable(menu, 7, has(kActionCanShow));
  AppendSeparator(menu);

  AppendListMenuItem(menu, kLibraryActionTexts, 9);
  if (TMenu* icons = GetMenuByNumber(kLibraryFolderIconMenu); icons != nullptr && icons->CountItems() > 0)
    SetItemSubmenu(menu, 9, kLibraryFolderIconMenu);
  Enable(menu, 9, has(kActionCanSetIcon));
  AppendListMenuItem(menu, kLibraryActionTexts, 10);
  Enable(menu, 10, has(kActionCanRename));
  AppendListMenuItem(menu, kLibraryActionTexts, 11);
  Enable(menu, 11, has(kActionNever));
  AppendSeparator(menu);

  AppendListMenuItem(menu, kLibraryActionTexts, 13);
  SetItemMark(menu, 13, 'T');
  Enable(menu, 13, has(kActionCanShare));
  bool inOther = false;
  const bool inTools = GetSelectionSections(tree, inOther);
  if (IsLastEntryEnabled(tree, inTools, inOther)) {
    AppendListMenuItem(menu, kLibraryActionTexts, AltAndShiftHeld() ? 19 : 14);
  } else {
    AppendListMenuItem(menu, kLibraryActionTexts, 17);
    DisableMenuItemByNum(menu, 14);
  }
  if (contextMenu) {
    const bool selected = inTools || inOther;
    AppendListMenuItem(menu, kLibraryActionTexts, 15);
    SetItemMark(menu, 15, 'C');
    Enable(menu, 15, !selected);
    AppendListMenuItem(menu, kLibraryActionTexts, 16);
    SetItemMark(menu, 16, 'P');
    Enable(menu, 16, !selected);
  }
}

void UpdateFilterButton(TLibraryTree& tree) {
  if (TreeFrameOf(tree).searchActive) {
    tree.SetFilterButton(false, false);
  } else {
    tree.SetFilterButton(true, tree.fLibraryMode != kLibraryModeAll);
  }
}
