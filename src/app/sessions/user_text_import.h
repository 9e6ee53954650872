#pragma once
// The import of a user text (a plain, formatted or TLG file) into a user
// tool: the file is asked for, the memory and the user's agreement checked,
// and the import handed to the importer of the research layer.

#include <cstdint>
#include <string>

// Each answers true once the import ran, or was handed to a dialog that runs
// it; false when it failed or was refused (the user has been told why).
struct TUserTextImportHooks {
  // Opens the work dialog of a TLG corpus file for the target (0: a new tool).
  bool (*openTLGWorkDialog)(const std::u16string& path, int16_t target) = nullptr;
  // Imports the file into the user tool at the target index.
  bool (*importIntoUserTool)(const std::u16string& path, int16_t kind, int16_t target, int16_t option) = nullptr;
  // Asks for the new user tool's name (proposed: the file's name); the
  // import of the pending record follows from that dialog.
  bool (*askNewUserToolName)(const std::u16string& path, int16_t kind, int16_t option, int64_t size,
                             const std::u16string& proposed) = nullptr;
};
extern TUserTextImportHooks gUserTextImportHooks;

// Asks for the file of the import kind (1 to 4) and imports it.
void ImportUserTextFile(int16_t kind, int16_t target, int16_t option);
// The same for a file already chosen; false when a check refused it or the
// import could not be done. True only when the import ran or its name dialog
// took it over.
bool ImportUserTextFileAt(const std::u16string& path, int16_t kind, int16_t target, int16_t option);

// The open dialog's filter group and title string (list 401) of a kind.
void ImportDialogStrings(int16_t kind, int32_t& filter, int16_t& title);

// What the name dialog of a new user tool hands to the importer: the file,
// its import kind and option, its size, and for a TLG work the byte range
// (both 0 for the whole file). Empty path: nothing pending.
struct TPendingUserTextImport {
  std::u16string fPath;
  int16_t fKind = 0;
  int16_t fOption = 0;
  int64_t fSize = 0;
  int64_t fStart = 0;
  int64_t fEnd = 0;
};
extern TPendingUserTextImport gPendingUserTextImport;

// The alerts of the import (list 7011): it cannot be done here, the name is
// taken by another user tool.
inline constexpr int16_t kUserTextImportAlerts = 7011;
inline constexpr int16_t kImportNotAvailableAlert = 40;
inline constexpr int16_t kUserToolNameTakenAlert = 41;

// Tests start from a fresh run.
void ResetFirstImportAlerts();
