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

// Creates name + ".zazorovo" in the user-notes folder (name + ".qvn4", the
// older format, while Ctrl and Alt are held). error is cleared on entry and
// set when the file cannot be made; the caller owns the new file object.
void NewUserNotesFile(const std::string& name, TFile*& file, bool& error);
