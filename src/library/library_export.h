#pragma once
// The Library's export of its tools' bibliography entries, the check and
// repair of a notes file with its own repair log, and the export command
// that leads to either.

#include <cstdint>
#include <memory>
#include <string>

class TOrganizeDoc;
class TOrganizeNode;

// Texts of list 400: the progress message, the default file name and the
// save dialog's prompt.
inline constexpr int16_t kLibraryExportTexts = 400;
inline constexpr int16_t kLibraryExportProgressMessage = 193;
inline constexpr int16_t kLibraryExportFileName = 194;
inline constexpr int16_t kLibraryExportPrompt = 195;
// List 7500: the export could not be written.
inline constexpr int16_t kLibraryExportFailedAlert = 321;
// List 151: the windows of the notes file are closed before it is checked.
inline constexpr int16_t kNotesCheckQuestionList = 151;
inline constexpr int16_t kNotesCheckCloseQuestion = 62;
// The record a library window leaves in a saved workspace.
inline constexpr int32_t kLibraryWorkspaceRecord = 21;

// The progress of a whole export, one per top-level entry.
class TLibraryExportProgress {
 public:
  virtual ~TLibraryExportProgress() = default;
  // False once the user cancelled.
  virtual bool ShowProgressOK(int32_t done, int32_t total) = 0;
};
// Makes the progress window (tests give their own).
using TLibraryExportProgressMaker = std::unique_ptr<TLibraryExportProgress> (*)();
extern TLibraryExportProgressMaker gLibraryExportProgressMaker;

// Command 14: with Alt and Shift held the check of the first selected notes
// file, otherwise the export.
void DoLibraryExportCommand(TOrganizeDoc& library, TOrganizeNode* first);

// "<notes name> Repair-Log-yyyymmdd-hhnn-ss.txt" for the program's start time.
std::string RepairLogFileName(const std::string& notesName);
// Checks and repairs the notes file of a library row, logging into its own
// repair log; the debug log is put back as it was afterwards.
void ValidateRepairUserNote(const TOrganizeNode* entry);
