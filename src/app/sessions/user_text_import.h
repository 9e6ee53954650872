#pragma once
// The import of a user text (a plain, formatted or TLG file) into a user
// tool: the file is asked for, the memory and the user's agreement checked,
// and the import handed to the importer of the research layer.

#include <cstdint>
#include <string>

struct TUserTextImportHooks {
  // Opens the work dialog of a TLG corpus file for the target (0: a new tool).
  void (*openTLGWorkDialog)(const std::u16string& path, int16_t target) = nullptr;
  // Imports the file into the user tool at the target index.
  void (*importIntoUserTool)(const std::u16string& path, int16_t kind, int16_t target, int16_t option) = nullptr;
  // Asks for the new user tool's name (proposed: the file's name) and
  // imports from there.
  void (*askNewUserToolName)(const std::u16string& path, int16_t kind, int16_t option, int64_t size,
                             const std::u16string& proposed) = nullptr;
};
extern TUserTextImportHooks gUserTextImportHooks;

// Asks for the file of the import kind (1 to 4) and imports it.
void ImportUserTextFile(int16_t kind, int16_t target, int16_t option);
// The same for a file already chosen; false when a check refused it.
bool ImportUserTextFileAt(const std::u16string& path, int16_t kind, int16_t target, int16_t option);

// The open dialog's filter group and title string (list 401) of a kind.
void ImportDialogStrings(int16_t kind, int32_t& filter, int16_t& title);

// Tests start from a fresh run.
void ResetFirstImportAlerts();
