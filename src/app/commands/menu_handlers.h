#pragma once
// The handlers of the fixed menus, one per menu family; the dispatch picks
// one by menu number.

#include "app/commands/menu_command.h"

void DoApplicationMenu(const TMenuCommand& command);   // 128 (and 232)
void DoFileMenu(const TMenuCommand& command);          // 129
void DoEditMenu(const TMenuCommand& command);          // 130
void DoHelpMenu(const TMenuCommand& command);          // 230
void DoDailyReadingMenu(const TMenuCommand& command);  // 255
void DoSearchAllFieldMenu(const TMenuCommand& command);  // 2870

void DoWindowMenu(const TMenuCommand& command);   // 135
void DoTabMenu(const TMenuCommand& command);      // 190
void DoArrangeMenu(const TMenuCommand& command);  // 192

// 131, 138/206, 140, 143, 146, 150, 151/152, 182/183, 184/185, 200, 203,
// 205, 209, 2885, 3001.
void DoDocumentMenu(const TMenuCommand& command);

void DoAmplifyMenu(const TMenuCommand& command);          // 134, 2880
void DoToolAmplifyMenu(const TMenuCommand& command);      // 215, 216, 226
void DoNamedSearchMenu(const TMenuCommand& command);      // 217
void DoTextAmplifyMenu(const TMenuCommand& command);      // 220-224
void DoAtlasPlacesMenu(const TMenuCommand& command);      // 227
void DoWorkspaceMenu(const TMenuCommand& command);        // 219, 1125
void DoRecentAmplifyMenu(const TMenuCommand& command);    // 1116, 1117
void DoSearchInMenu(const TMenuCommand& command);         // 204, 2882
void DoModuleMenu(const TMenuCommand& command);           // 310-314, 320-323
// Folder submenus of the library (10001 on) and amplify (5001 on) menus.
void DoLibraryFolderChoice(const TMenuCommand& command);
void DoAmplifyFolderChoice(const TMenuCommand& command);

void DoSessionBackupMenu(const TMenuCommand& command);  // 1118
void DoStackMenuChoice(const TMenuCommand& command);    // 2886, 2983
void DoNewPaperMenu(const TMenuCommand& command);       // 2887

// The item's title without its shortcut part, UTF-16 and byte forms.
std::u16string ItemTitle(const TMenuCommand& command);
std::string ItemTitleMac(const TMenuCommand& command);
// The number of items of the command's menu (0 when it does not exist).
int32_t ItemCount(const TMenuCommand& command);
