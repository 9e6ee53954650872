#pragma once
// Checking and mending the ties inside notes: every hyperlink needs a sane
// character range, an existing URL or picture and (but for pictures) a link
// style starting where it starts; every link style needs its hyperlink; every
// URL and picture must be used. The repair of a whole file archives a copy,
// writes every group anew without the broken pieces and logs what went.

#include <cstdint>
#include <string>
#include <vector>

#include "foundation/obj.h"
#include "modules/notes/notes_file.h"

class TNewUserNotes;

// The hyperlink colour of link styles (16-bit channels).
constexpr RGBColor16 kNoteLinkColor{13107, 29298, 52171};
bool IsNoteLinkStyle(const TNewNotesStyleRec& style);

class THyperInfoValidateRepair : public TObj {
 public:
  std::string ClassName() const override { return "THyperInfoValidateRepair"; }

  void SetCorpusGroup(int32_t key) {
    corpusKey = key;
    isTool = false;
  }
  void SetToolGroup(const std::string& name) {
    toolName = name;
    isTool = true;
  }
  // Takes the note (which it changes when repairing) and its starts in the group.
  void LoadFromNote(TNoteTextInfoRec* note, const TNewNotesHeaderRec& header);
  void ValidateNote();
  void CountNoteProblems(int32_t& badLinks, int32_t& unusedStyles, int32_t& unusedPicts,
                         int32_t& unusedURLs) const;
  std::string NoteLabel(int32_t bk, int32_t vs) const;
  // Logs the repair heading when the note has a problem; answers whether it has.
  bool ReportNoteRepair(int32_t bk, int32_t vs);
  // Removes the broken pieces from the loaded note.
  void RepairNote();

  TNoteTextInfoRec* fNote = nullptr;
  TNewNotesHeaderRec fStarts;
  int32_t matchedLinks = 0;
  std::vector<int32_t> styleStatus, hyperStatus, urlStatus, pictStatus;
  int32_t corpusKey = 0;
  std::string toolName;
  bool isTool = false;
  bool repaired = false;
};

// Archives a copy of the file into archiveFolder, then writes it anew with the
// broken pieces of every note removed. valid: no note needed repair. Nothing is
// changed when the copy cannot be archived or a note cannot be read (error).
void RepairNotesFile(TNewUserNotes& notes, const std::string& archiveFolder, bool& valid, bool& error);
