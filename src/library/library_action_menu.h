#pragma once
// The Library's action menu, shared by the window's action button and the
// context menu of its rows: which entries the selection enables, the entries
// themselves with their shortcuts, and the user-groups submenu.

#include <cstdint>

class TLibraryTree;
class TMenu;

inline constexpr int16_t kLibraryActionTexts = 9528;
// The menus the context menu's submenus use.
inline constexpr int32_t kLibraryGroupsMenu = 2806;
inline constexpr int32_t kLibraryFolderIconMenu = 2805;

// Bits of the action menu state.
enum : uint32_t {
  kActionCanEdit = 1,
  kActionCanEditPlain = 2,
  kActionCanDuplicate = 4,
  kActionCanShare = 8,
  kActionCanRemove = 16,
  kActionCanGroup = 32,
  kActionCanShow = 64,
  kActionCanRename = 128,
  kActionNever = 256,
  kActionCanSetIcon = 512,
};

uint32_t GetActionMenuState(TLibraryTree& tree);
// True when a row of the tools section is selected; otherwise
// inOtherSections tells whether the texts, atlas or user-files section holds one.
bool GetSelectionSections(TLibraryTree& tree, bool& inOtherSections);
bool IsLastEntryEnabled(TLibraryTree& tree, bool inTools, bool inOtherSections);
void FillActionMenu(TLibraryTree& tree, TMenu* menu, bool contextMenu);
void FillGroupsSubmenu(TLibraryTree& tree, TMenu* menu, uint32_t flags);
void UpdateFilterButton(TLibraryTree& tree);
