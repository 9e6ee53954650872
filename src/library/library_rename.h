#pragma once
// Renaming a Library row in place: the rename box over the row, the checks of
// the new name, the renaming of the user file the row stands for, and the
// marking of the section whose stored list changed. The window's side of
// each step goes through TLibraryTree's window virtuals, so a tree without a
// window never starts a rename.

#include <cstdint>
#include <string>

class TLibraryTree;
class TOrganizeNode;

// Opens the rename box over the row; nothing when the row is being renamed.
void BeginRename(TLibraryTree& tree, TOrganizeNode* node);
// Ends the row's rename; with apply the edited name is checked and taken.
// A refused name leaves the box open and the row unchanged.
void EndRename(TLibraryTree& tree, TOrganizeNode* node, bool apply);

// The checks of the new name (each refusal shows its alert).
bool ValidateRename(TLibraryTree& tree, TOrganizeNode* node, const std::u16string& newName,
                    const std::u16string& oldName);
// Closes the box; with apply the row takes the new name.
void ApplyRename(TLibraryTree& tree, TOrganizeNode* node, const std::u16string& newName, bool apply);
// A user-files row whose name changed other than in its accents (any change
// for stacks and papers, which are listed from the disk).
bool NeedsFileRename(const TOrganizeNode* node, const std::u16string& newName, const std::u16string& oldName);
// Renames what the row stands for on disk and in the lists that name it;
// resort is set for stacks and papers. False (alerted) when it failed.
bool RenameUserFile(TLibraryTree& tree, TOrganizeNode* node, const std::u16string& oldName,
                    const std::u16string& newName, bool& resort);

void EndFieldFocus(TLibraryTree& tree);
void ClearSearchField(TLibraryTree& tree, bool dropFocus);

// Marks the section's stored list as changed (never the recent modules) and,
// unless skipSave or a popover asks otherwise (force overrides both), writes
// the changed lists and rebuilds the menus and the other Library windows.
void MarkSectionChanged(TLibraryTree& tree, int32_t section, bool skipSave, bool force);
