#pragma once
// A note between its stored form and the text object of the note editor:
// its characters and style runs into a text, and an edited text back into a
// note with its link runs as hyperlinks.

#include <string>

#include "modules/notes/notes_file.h"

class TText;
class TPaneDisplayRec;
class TProtoModule;
class TProtoUserNotes;
class TUserText;

// Night mode of the program's appearance, asked while a note is stored (a
// white run typed at night is kept black). The application core installs it.
using TNotesNightModeProc = bool (*)();
extern TNotesNightModeProc gNotesNightModeHook;

// The note into the text: characters, and each run's font, size, face,
// raise, colour and small capitals (an underlined run in the blue of colour
// code 5 in the program's link colour); isUTF8 gives the text's encoding.
void FillTextFromNote(const TNoteTextInfoRec& note, TText& text, bool isUTF8);
// The text's characters and style runs into a note (positions, URLs and
// pictures are left as they are). A run in the link style becomes a web link
// (998) to URL n when entry n of urlStarts stands at its start, else a plain
// link; another run ending where a picture of the text's picture list stands
// becomes a picture link (2000) to that picture's number.
void NoteFromText(const TText& text, TNoteTextInfoRec& note, const std::vector<int32_t>* urlStarts = nullptr);

// The picture list of the note's text gets one record per picture link
// (its stop character and picture number); urlStarts gets the start of every
// web link, in link order, for the editor to keep beside the text.
void FillHyperlinkLists(TText& text, const std::vector<NoteHyperRec>& hyperlinks, std::vector<int32_t>& urlStarts);

// Reference labels at the head of a note. The tool's place text (UTF-16) of a
// paragraph of an article, and a text's verse label (MacRoman) with the
// length of its linked part; the application core installs both, a missing
// one gives no label. The tools' place text and the text's verse reference
// serve unless replaced.
using TNotePlaceTextProc = std::u16string (*)(const TProtoModule* tool, int32_t paragraph, int32_t article);
extern TNotePlaceTextProc gNotePlaceTextHook;
using TNoteVerseLabelProc = void (*)(const TProtoModule* text, int32_t verse, const TPaneDisplayRec& display,
                                     std::string& label, int32_t& linkLength);
extern TNoteVerseLabelProc gNoteVerseLabelHook;

// Puts label (already in the note's encoding) before the note's text in the
// given style, moves every style and link behind it, and makes its first
// linkLength bytes a scripture link.
void InsertLabelInNote(const std::string& label, int32_t linkLength, const TNewNotesStyleRec& labelStyle,
                       TNoteTextInfoRec& note);
// The label of a verse (text module) or of a tool place (paragraph, article)
// put at the head of a note in the display's reference font, size, face and
// colour; a tool label ends by the display's refdisplay: 1 a return, 2 a blank.
void InsertVerseLabelInNote(int32_t place, int32_t article, const TProtoModule* module, bool isUTF8,
                            const TPaneDisplayRec& display, TNoteTextInfoRec& note);

// Note n of a group of the notes into a user text (any notes format): its
// text object and UTF-8 flag, the text's picture list, the scroll bar, and
// the view at the first line. urlStarts, when given, gets the note's web-link
// starts. False (the text left alone) without a user text or such a note.
bool FillUserTextFromNote(const TProtoUserNotes& notes, bool isTool, int32_t note, TUserText* userText,
                          int32_t group, std::vector<int32_t>* urlStarts = nullptr);
