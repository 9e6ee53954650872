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

// Abbreviations from string list 14301 and full names from 14300.
void LoadBuiltInBookNames(TImportBase& base);

// One entry "c:a b t" of a special-block list: in chapter c the b verses from
// a stand at the standard positions targetBase + t onwards. False when the
// entry does not read so.
bool ParseSpecialVerseBlock(const std::string& entry, int16_t targetBase, TSpecialVerseBlock& block);
// The blocks of lists 14400-14404 for the books (17, 27, 67, 72, 73) the base has.
void LoadSpecialVerseBlocks(TImportBase& base);
