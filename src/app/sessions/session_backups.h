#pragma once
// Writing the dated session backups: the name of a new one and the pruning
// before it, so that at most fifty exist after a save. The backups folder and
// the listing are those of the backup menu.

#include <cstdint>
#include <ctime>
#include <string>
#include <vector>

class TFile;

constexpr int16_t kBackupNameIndex = 37;
// At most this many backups exist right after a save.
constexpr int32_t kMaxSessionBackups = 50;

// The backup name template of the file-name list ("%@" where the date goes).
std::u16string SessionBackupTemplate();
// "yyyy_MM_dd HH_mm_ss" of a local time, so that the names sort by age.
std::u16string SessionBackupStamp(const std::tm& local);
std::u16string SessionBackupName(const std::u16string& nameTemplate, const std::tm& local);

// Deletes the oldest of the listed backups (oldest first) until fewer than
// keep remain. A backup that cannot be deleted is passed over and the next
// one tried. Answers how many were deleted; names keeps the rest.
int32_t PruneSessionBackups(const std::u16string& folderPath, std::vector<std::u16string>& names, int32_t keep);

// The backups folder as a file object, made on disk when create is set and
// it is missing; nil when it cannot be had.
TFile* GetSessionBackupFolder(bool create);
