#pragma once
// Opening a file the user chose: sessions here, every other kind through the
// later layer that opens it. Also the folder comparison the openers use.

#include <cstdint>
#include <string>

class TFile;

// True unless both name the same folder on disk: links, "." and ".." parts
// and a trailing "/" make no difference. A folder that does not exist
// differs from every other one unless their paths are the same.
bool FoldersDiffer(const std::u16string& first, const std::u16string& second);

// Whether the session file is one of the automatic backups: its name begins
// with the backups' prefix (loosely compared) and it lies in the backups
// folder.
bool IsAutomaticSessionBackup(const TFile* file);

// Opens the file of a kind other than a session (nil: refused).
extern bool (*gOpenDocumentFileHook)(const std::u16string& path, uint32_t fileType);

// The alert of a file that cannot be opened.
constexpr int16_t kUnopenableAlertList = 7008;
constexpr int16_t kUnopenableAlert = 22;
constexpr int16_t kUnopenableDetail = 43;
