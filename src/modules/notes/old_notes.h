#pragma once
// Notes files of the older format: one corpus per file, big-endian, 8-bit
// legacy text with 12-byte style and hyperlink records, a font table and note
// dates. The module reads them whole (an opened file is never written to) and
// converts them into the current format.

#include <cstdint>
#include <string>
#include <vector>

#include "modules/notes/notes_file.h"
#include "modules/notes/user_notes.h"

struct OldNoteStyleRec {
  int32_t startChar = 0;
  int16_t fontCode = 0;
  int16_t size = 0;
  int16_t superScript = 0;
  int16_t colorCode = 0;
  uint8_t face = 0;
  uint8_t useSmallCaps = 0;
};

struct OldNote {
  std::vector<uint8_t> chars;
  std::vector<OldNoteStyleRec> styles;
  std::vector<NoteHyperRec> hyperlinks;
};

// The font table: code i names font i; codes kept in ascending order.
struct TUserNotesFonts {
  std::vector<int32_t> codes;
  std::vector<std::string> names;
  int32_t FindNotesFontCode(const std::string& name) const;
  // A name already there gives its code; otherwise a wished code (not 0) is
  // used as given, 0 takes the first gap in 1, 2, 3 ...
  void AddNotesFont(int32_t& code, const std::string& name);
  // Empty when the code is not there.
  std::string GetNotesFontName(int32_t code) const;
};

// The program's script fonts by the absolute value of a negative old font code (1..8).
std::string ScriptFontName(int32_t script);

class TUserNotes : public TProtoUserNotes {
 public:
  // Reads the whole file; a damaged file sets error.
  TUserNotes(const std::string& path, bool& error);
  std::string ClassName() const override { return "TUserNotes"; }

  bool AcceptsModule(const TProtoModule* module) const override;
  bool FindGroup(int32_t corpus, const std::string& toolName, int32_t& group, bool isTool) const override;
  int32_t GetNoteCount(const TProtoModule* module) const override;
  double GetNoteDate(int32_t group, int32_t note, bool isTool) const override;
  void GetGroupKey(int32_t group, bool isTool, std::string& toolName, int16_t& corpus) const override;
  // The note in the current format's form (styles named by the font table).
  bool ReadNote(int32_t group, int32_t note, bool isTool, TNoteTextInfoRec& content) const override;

  int32_t fVersion = 0;
  int16_t fCorpus = 0;
  bool fIsEmpty = false;
  bool fHasFonts = false;
  bool fHasDates = false;
  std::vector<NoteBookVerse> fVerseList;
  std::vector<OldNote> fNotes;
  std::vector<double> fDates;
  TUserNotesFonts fFonts;
  std::string fPath;
};

// Fills an empty current-format notes module with one text group holding every
// old note (text turned into UTF-8 when the new module's fIsUTF8 is set, a
// leading reference line removed), writes it, and then moves the old file into
// the archive. A failed write leaves both files as they were.
void ConvertOldNotes(const TUserNotes& old, TNewUserNotes& notes, const std::string& archiveFolder, bool& error);

// Removes a first line such as "Gen 1:3" (shorter than 12 bytes) with its line
// ends; styles and links move back with the text.
void RemoveLeadingReferenceLine(TNoteTextInfoRec& note);
