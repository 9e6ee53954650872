#pragma once
// Working with a word processor, presentation or note-taking program the user
// has open beside the verses dialog. The program is found by the names of
// the user's running processes (read from the process table, no further
// rights asked). Nothing is typed into another program's window: the verses
// go onto the clipboard and the user is told to paste them there, and the
// text selected in that program is read from the desktop's primary selection.

#include <cstdint>
#include <string>
#include <vector>

// A running process: its identifier and executable name (last path part).
struct TRunningProcess {
  int32_t fId = 0;
  std::string fExecutable;
};

// Lists the running processes in process-table order; false when the table
// cannot be read. The default reads /proc.
using TProcessListProc = bool (*)(std::vector<TRunningProcess>& processes);
extern TProcessListProc gProcessListHook;
bool ListRunningProcesses(std::vector<TRunningProcess>& processes);

// The program name of a target executable ("Word", "WordPad", "powerpnt",
// "soffice", "Evernote"), compared ignoring case; empty for other programs.
std::string PasteTargetProgramName(const std::string& executable);

// A target program is running: its name (the first in process-table order).
bool FindPasteTargetProgram(std::string& programName);

// The clipboard's text (MacRoman); empty when there is none.
void GetClipboardText(std::string& text);
// The text selected in the target program (the desktop's primary selection),
// without leading and trailing characters below 33; empty without a target.
void GetTargetProgramSelection(std::string& text);
// With a target program running, tells the user that the clipboard holds the
// verses for it (alert 193 of list 7500 with the program's name). plainText is
// the verses dialog's wish for unformatted text; the clipboard offers both.
void PasteClipboard(bool plainText);

// The text of the desktop's primary selection (UTF-16); installed by the
// toolkit layer, nil: none.
using TSelectionTextProc = std::u16string (*)();
extern TSelectionTextProc gPrimarySelectionHook;

inline constexpr int16_t kPasteNoticeAlertList = 7500;
inline constexpr int16_t kPasteNoticeAlertIndex = 193;

// The verses dialog's open and close calls: nothing to prepare here.
int32_t VersesDialogOpenHook();
void VersesDialogCloseHook();
