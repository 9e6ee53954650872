#pragma once
// Choice lists mirror the library's folders and dividers for pop-up menus and
// dialogs. After filtering, these steps remove the dividers and folders that
// the filter left empty or redundant.

#include <cstdint>

class TFolderArray;
class TStrArray;

// Removes entry index (1-based; its record freed) and its text.
void DeleteChoiceListEntry(int32_t index, int16_t& count, TStrArray& names, TFolderArray& entries);
// Drops a divider that is first or last, follows a divider or a folder, or
// precedes another divider.
void PruneChoiceListDividers(int16_t& count, TStrArray& names, TFolderArray& entries);
// The text list's clean-up: dividers, then folders with nothing deeper after
// them, dividers again, then outer folders that hold everything.
void PruneTextChoiceList(int16_t& count, TStrArray& names, TFolderArray& entries);
