#pragma once
// The notes that the open user-notes files hold for a verse: which files
// have one, their names, and opening them in new windows or as horizontal
// notes panes of a pane document; and the line at which a verse's own text
// starts in a row of a pane text.

#include <cstdint>
#include <string>

class TDocument;
class TMultiText;
class TProtoModule;
class TProtoPaneDoc;
class TProtoUserNotes;

// The open notes files, 1..count in their loaded order.
int32_t GetOpenNotesFileCount();
TProtoUserNotes* GetOpenNotesFile(int32_t n);

// Asks the open notes files in order, stopping at the second that has a note
// for the verse; true with the last file found and its note index, several
// when two were found.
bool FindVerseNotes(const TProtoModule* module, int32_t verse, int32_t& noteIndex, TProtoUserNotes*& notesFile,
                    bool& several);
// The file name (without extension) of open notes file n when it has a note
// for the verse.
bool GetVerseNoteFileName(int32_t fileIndex, int32_t verse, const TProtoModule* module, std::string& name);

// Opens open notes file n's entry for a position in a new window; the
// application core installs it (InstallPaneVerseNotesHooks). Nil: nothing.
using TOpenNotesEntryHook = void (*)(int32_t notesIndex, TDocument* document, int32_t position,
                                     TProtoModule* module);
extern TOpenNotesEntryHook gOpenNotesEntryHook;
void InstallPaneVerseNotesHooks();

// At most this many windows before notes stop opening in new ones.
inline constexpr int32_t kMaxNotesWindows = 40;

// Opens the notes of every open notes file that has one for the reference
// (only the file of that name when one is given, ignoring case and
// diacritics): in new windows with Ctrl held and where panes do not fit the
// document, else as horizontal notes panes. stopped: the window limit was met.
void OpenVerseNotes(TProtoModule* module, int32_t unitToShow, int32_t reference, const std::string& fileName,
                    TProtoPaneDoc* doc, bool& stopped);

// The line (1-based) of the row's first text that holds the start of the
// verse's own text, past the verse label it begins with; 0 when the row does
// not show the verse.
int32_t GetVerseFirstLine(int32_t verse, TMultiText* row);
