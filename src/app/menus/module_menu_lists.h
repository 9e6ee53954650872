#pragma once
// The module lists the document layer's module menus are filled from: the
// text groups and tool classes as filtered choice lists, and the parallels,
// user-notes and user-tool libraries as they stand. InstallMenuHooks points
// the document layer at them.

#include <cstdint>

class TFolderArray;
class TStrArray;

// A new filtered list (the caller frees the entries, both arrays): texts of
// group 1-5 (4 and 5 the listed and unlisted variants of group 1, any other
// every text), or tools of class 0-4 for groups 8, 9, 7, 10, 11 (any other
// every tool). False only when the library lists are not there yet.
bool BuildModuleMenuList(int16_t group, bool tools, TFolderArray*& library, TStrArray*& names);

// The library of parallels (215, 320, 2905, 2909), user notes (216, 323,
// 2908, 2910) or user tools (226, 322, 2907, 2918), borrowed; the parallels
// are shown by their display names. False for any other menu or while the
// kind's lists do not exist.
bool ModuleKindMenuList(int32_t menuNumber, const TFolderArray*& library, const TStrArray*& names,
                        const TStrArray*& otherNames);
