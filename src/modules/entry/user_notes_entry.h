#pragma once
// Opening and making user-notes files for the module entry: the module of the
// file's format, and the file of a new notes module.

#include <string>

class TFile;
class TProtoUserNotes;

// The notes module for an opened file: current format by the file's name
// ("zazorovo"), else the older one. The file object goes with the module;
// its handle is closed (the notes modules read by path). Nil with error set
// when the file cannot be read.
void OpenUserNotesFromFile(TFile* file, TProtoUserNotes*& notes, bool& error);

// Where new notes files are made; the application core installs it.
using TUserNotesFolderProc = bool (*)(TFile*& folder);
void SetUserNotesFolderProc(TUserNotesFolderProc proc);
// The user-notes folder's path (the folder is made when missing); empty
// before the application core installed its folder.
std::string UserNotesFolderPath();

// Creates name + ".zazorovo" in the user-notes folder (name + ".qvn4", the
// older format, while Ctrl and Alt are held). error is cleared on entry and
// set when the file cannot be made; the caller owns the new file object.
void NewUserNotesFile(const std::string& name, TFile*& file, bool& error);

// Converts an older notes file into the current format beside the other
// notes: a name the library lists twice is refused (alert 7500/2); the notes'
// display settings stay theirs and their library entry points at the new
// file; the text becomes UTF-8 unless Shift and Alt are held; the old file
// goes to the notes archive. On
// success the caller's file reference is cleared (the old file is gone); on
// failure error is set, what was made is freed and the reference is kept.
void ConvertLegacyUserNotes(TFile*& file, int32_t unused, bool& error);
