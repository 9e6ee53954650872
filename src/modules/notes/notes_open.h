#pragma once
// Choosing the notes class of a notes file by its format, and asking which
// corpus a notes file serves without keeping it open as a module.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "modules/notes/notes_file.h"

class TProtoUserNotes;

// The module kind of notes files in the library lists and recent modules.
constexpr int32_t kModuleTypeUserNotes = 5;
// The extension of the current format; every other notes file is of the older one.
inline constexpr char kNewNotesExtension[] = "zazorovo";

// True when the file name's extension is the current format's (letter case aside).
bool IsNewNotesFileName(const std::string& path);

// The notes module of a file: a TNewUserNotes for a "zazorovo" file, a
// TUserNotes for any other. Nil with error set when the file cannot be read
// (the half-made module is freed here). The module-open entry calls it.
std::unique_ptr<TProtoUserNotes> MakeUserNotesForFile(const std::string& path, bool& error);

// The corpus of a notes file and the verses of that corpus's notes: the first
// text group of a current file, the one corpus of an older file. Corpus 0 and
// no verses for a missing, empty or unreadable file.
void ProbeNotesFileCorpus(const std::string& path, int32_t& corpus, std::vector<NoteBookVerse>& verses);
