#pragma once
// Merging one notes file into another group by group, joining the notes that
// stand at the same place, and keeping copies of notes files in the archive.

#include <cstdint>
#include <string>

#include "modules/notes/notes_file.h"

class TNewUserNotes;
class TProtoUserNotes;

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

// Removes user-notes file n (1-based in the user-notes name list) from the
// program's lists: its name, its element of the library array with the file
// count, its "notes.display" entry, its recent-modules entry. With a module the
// name is the module's and the module is released from the open notes list
// (which frees it: the caller's pointer is gone afterwards). refreshLibrary:
// the library lists are refreshed. The files themselves are left alone.
void ForgetNotesFile(int32_t index, TProtoUserNotes* notes, bool refreshLibrary);
