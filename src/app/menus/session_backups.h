#pragma once
// The menu of automatic session backups (1118): newest first, then a
// separator and the item that deletes them all. Each item stays bound to the
// file it was made for, so a backup written while the menu is open shifts
// nothing; the delete item asks first.

#include <string>
#include <vector>

class TMenu;

inline constexpr int16_t kSessionBackupMenu = 1118;

// The backup folder (the caches folder's "Backups"), with a trailing "/".
std::u16string SessionBackupFolderPath();
// The start every backup's name shares: the backup name without its " %@".
std::u16string SessionBackupNamePattern();
// Backup file names (with extension) in the folder, oldest first.
std::vector<std::u16string> ListSessionBackups(const std::u16string& folderPath);
// "Session Backup 2026_01_31 09_05_00.quorva" -> its local time as shown in
// the menu; the name's rest as it stands when it is no time stamp.
std::u16string SessionBackupMenuTitle(const std::u16string& fileName, const std::u16string& pattern);

// Fills the menu; remembers which file each item stands for.
void FillSessionBackupMenuFrom(TMenu* menu, const std::u16string& folderPath);
// The file a menu item was made for (empty for the last two items or when
// the menu was not filled).
std::u16string SessionBackupFileForItem(int32_t item);
// The choice: an item re-opens its backup; the last two delete every backup
// after the user agrees, then refill the menu. Answers whether files went.
bool ChooseSessionBackup(TMenu* menu, int32_t item, const std::u16string& folderPath);
