#pragma once
// A user text imported into a new user tool: the name dialog asks for the
// tool's name, then the tool is made in the user-tools folder, filled by the
// importer and only then entered in the library. A failed import leaves
// neither a file nor a library entry behind.

#include <cstdint>
#include <string>

// Opens the name dialog for the pending import (proposed: the file's name).
bool AskNewUserToolNameForImport(const std::u16string& path, int16_t kind, int16_t option, int64_t size,
                                 const std::u16string& proposed);

// The pending import into a new user tool of that name; false (and the user
// told why) when the name is taken, the file cannot be read or the import
// failed or was cancelled. The pending record is emptied either way.
bool ImportPendingTextIntoNewUserTool(const std::u16string& name);

// The command event of the name dialog; false for other codes.
bool RunUserTextImportCommandEvent(int16_t code);

// Installs the import's hand-over to the name dialog.
void InstallUserTextImportHooks();
void RemoveUserTextImportHooks();
