#pragma once
// Merging one notes file into another group by group, joining the notes that
// stand at the same place, and keeping copies of notes files in the archive.

#include <cstdint>
#include <string>

#include "modules/notes/notes_file.h"

class TNewUserNotes;

// The destination note, two line ends, the source note; the source's styles
// and links move behind the destination's text and its links keep pointing at
// their own URLs and pictures. Position and time stay the destination's.
TNoteTextInfoRec JoinNotes(const TNoteTextInfoRec& dest, const TNoteTextInfoRec& source);

// Writes the destination anew with source group n joined into it: a group the
// destination lacks is appended, notes at the same place are joined. Files of
// different formats or text encodings are not merged (error).
void MergeNotesGroup(TNewUserNotes& dest, const TNewUserNotes& source, int32_t sourceGroup, bool& error,
                     bool isTool);

// The archive folder of the notes files; the application core installs it
// (the folder beside the user-notes folder). Empty: no archive can be made.
using TNotesArchiveFolderProc = std::string (*)();
extern TNotesArchiveFolderProc gNotesArchiveFolderHook;

// Puts a copy of the file (keepOriginal) or the file itself into the archive
// folder, created when missing. An older copy of the same name moves to name1
// .. name99 (the number before the extension), or is deleted when all are
// taken. False when nothing was archived.
bool ArchiveNotesFile(const std::string& path, const std::string& archiveFolder, bool keepOriginal);
