#pragma once
// The built-in versification an import follows when no text is named: the
// book and chapter layout of the program's default versification file.

#include <string>

#include "study/import/user_bible_import.h"

// Reads the verse counts per chapter from the file's bytes (int32 books,
// their chapter and verse ends, int32 chapters, their verse ends and
// exception indexes, int32 pairs). False when a count runs past the bytes
// or the ends do not rise. Names are left as they are.
bool ParseBuiltInVersification(const std::string& bytes, TImportBase& base);

// Abbreviations and full names from string lists 14300 and 14301.
void LoadBuiltInBookNames(TImportBase& base);
