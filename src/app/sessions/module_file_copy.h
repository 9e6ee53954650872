#pragma once
// Copying a content module into its library folder. The copy is whole before
// it takes the installed one's place, so a failed copy leaves the installed
// module as it was.

#include <string>

// Copies the file or folder module at source into destFolder under its own
// name when nothing of that name is there or the source was written later
// than it. copied tells whether a copy was made; false on failure.
bool CopyModuleIntoFolderOK(const std::u16string& source, const std::u16string& destFolder, bool& copied);
