#pragma once
// The rolling set of dated session backups in the backups folder of the
// caches: listing them oldest first, pruning before each new one and naming
// the new one by the local date and time.

#include <cstdint>
#include <ctime>
#include <string>
#include <vector>

class TFile;

constexpr int16_t kBackupFolderIndex = 36;
constexpr int16_t kBackupNameIndex = 37;
// At most this many backups exist right after a save.
constexpr int32_t kMaxSessionBackups = 50;

// The backup name template of the file-name list ("%@" where the date goes)
// and its listing prefix, the template without its last three characters.
std::u16string SessionBackupTemplate();
std::u16string SessionBackupPrefix(const std::u16string& nameTemplate);
// "yyyy_MM_dd HH_mm_ss" of a local time, so that the names sort by age.
std::u16string SessionBackupStamp(const std::tm& local);
std::u16string SessionBackupName(const std::u16string& nameTemplate, const std::tm& local);

// The backups in the folder (names with the prefix and the session
// extension), sorted ignoring case and diacritics: oldest first.
std::vector<std::u16string> ListSessionBackups(const TFile* folder, const std::u16string& prefix);
// Deletes the oldest backups until fewer than keep remain. A backup that
// cannot be deleted is passed over and the next one tried. Answers how many
// were deleted.
int32_t PruneSessionBackups(const TFile* folder, std::vector<std::u16string>& names, int32_t keep);

// The backups folder (made on disk when missing); nil when it cannot be had.
TFile* GetSessionBackupFolder(bool create);
