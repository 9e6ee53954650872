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

// One edit of an old file: the note's new content, or a delete.
struct TOldNoteChange {
  OldNote note;
  bool isDelete = false;
  bool isNew = false;
};

// The program's script fonts by the absolute value of a negative old font code (1..8).
std::string ScriptFontName(int32_t script);

// The font that replaces a nameless or retired font of an old note.
inline constexpr char kReplacementNotesFont[] = "ZuvevEV-400/UZE";

class TUserNotes : public TProtoUserNotes {
 public:
  // Reads the whole file; a damaged file sets error. withDisplay: the file's
  // display settings are looked up (a probe of the file leaves them alone).
  TUserNotes(const std::string& path, bool& error, bool withDisplay = true);
  std::string ClassName() const override { return "TUserNotes"; }

  bool AcceptsModule(const TProtoModule* module) const override;
  // Only the one corpus the file was made for.
  bool FitsText(int32_t corpus) const override { return corpus == fCorpus; }
  bool FindGroup(int32_t corpus, const std::string& toolName, int32_t& group, bool isTool) const override;
  int32_t GetNoteCount(const TProtoModule* module) const override;
  double GetNoteDate(int32_t group, int32_t note, bool isTool) const override;
  void GetGroupKey(int32_t group, bool isTool, std::string& toolName, int16_t& corpus) const override;
  // The note in the current format's form (styles named by the font table).
  bool ReadNote(int32_t group, int32_t note, bool isTool, TNoteTextInfoRec& content) const override;
  bool FindNoteIndex(const TProtoModule* module, int32_t place, int32_t& note, bool anyChar,
                     int32_t charNum) const override;
  bool GetNotePosition(const TProtoModule* module, int32_t note, int32_t& charNum, int32_t& place) const override;
  const std::vector<NoteBookVerse>* GetVerseList(const TProtoModule* module) const override;
  // A text note of the file's corpus (URLs and pictures are not kept); the
  // file is written anew and takes the new note's time.
  void StoreNote(int32_t place, int32_t charNum, bool& error, bool& isNew, const TNoteTextInfoRec& content,
                 const TProtoModule* module) override;
  // error is set when the verse has no note.
  void DeleteNote(int32_t place, int32_t charNum, bool& error, bool& deleted, bool& found,
                  const TProtoModule* module) override;

  // The edit record of a note: font codes by font name (a font the table
  // lacks joins it), colour codes, the plain links.
  TOldNoteChange MakeOldNoteChange(const TNoteTextInfoRec& content, bool isNew);
  // Writes the file anew (through a temporary file) with the change at note n:
  // insert before the old note n (N + 1 appends), replace or delete it. The
  // caller has already put the verse into, or taken it out of, fVerseList.
  // The notes and dates in memory change only when the file was written.
  void WriteOldNoteChange(int32_t n, const TOldNoteChange& change, bool& error);
  // Gives the style records of a file without a font table the codes of a new
  // table built from their fonts (in memory only).
  void RenumberNoteFonts();
  // Writes what is in memory as the whole file. The first write of a file
  // keeps a copy of it in the notes archive first (when the application has
  // named the archive folder); no write happens when that copy fails.
  bool CommitOldNotes();
  const std::string& GetPath() const { return fPath; }

  int32_t fVersion = 0;
  int16_t fCorpus = 0;
  bool fIsEmpty = false;
  bool fHasFonts = false;
  bool fHasDates = false;
  std::vector<NoteBookVerse> fVerseList;
  std::vector<OldNote> fNotes;
  std::vector<double> fDates;
  TUserNotesFonts fFonts;
  // The style records were given the codes of a new font table while the file
  // was read; the file itself keeps its old codes until it is next written.
  bool fFontsRenumbered = false;
  // A copy of the file as it was opened is in the archive.
  bool fArchived = false;
  std::string fPath;
};

// How panes read the notes of an old file, note by note (1-based): the text
// (with two returns when asked), the style records and the plain links. A
// list made for a module that is not an old notes file logs so and reads
// nothing.
class TUserDisplayList : public TObj {
 public:
  explicit TUserDisplayList(const TProtoModule* module);
  std::string ClassName() const override { return "TUserDisplayList"; }

  int32_t GetEntryCount() const;
  // False (and nothing read) outside 1..N.
  bool ReadNoteBytes(int32_t n, bool withReturns, std::vector<uint8_t>& bytes) const;
  // The note's text and its two returns; length = text length + 2.
  bool ReadEntryText(int32_t n, std::vector<uint8_t>& bytes, int32_t& length) const;
  bool ReadNoteStyles(int32_t n, std::vector<OldNoteStyleRec>& styles) const;
  bool ReadEntryHypers(int32_t n, std::vector<NoteHyperRec>& hyperlinks) const;
  int32_t GetTextLength(int32_t n) const;
  int32_t GetStyleCount(int32_t n) const;
  int32_t GetHyperCount(int32_t n) const;

 private:
  const OldNote* Note(int32_t n) const;
  const TUserNotes* fNotes;
};

// The whole old file of the notes in memory: version 2, the verse list, the
// pointer tables and blocks, the notes record (both flags set), the font table
// and the dates; big-endian.
std::vector<uint8_t> WriteOldNotesBytes(const TUserNotes& notes);
// A file of the older format without notes, for the corpus.
std::vector<uint8_t> WriteEmptyOldNotesBytes(int16_t corpus);

// Writes the destination file anew with the source's notes: a verse in both
// gets the destination's text, a return and the source's text; the source's
// font codes follow the destination's table; every verse the source holds
// takes the time now. Both must be old files of one corpus. The destination's
// notes in memory follow the file.
void MergeOldNotes(TUserNotes& dest, const TUserNotes& source, bool& error);

// Fills an empty current-format notes module with one text group holding every
// old note (text turned into UTF-8 when the new module's fIsUTF8 is set, a
// leading reference line removed), writes it, and then moves the old file into
// the archive. A failed write leaves both files as they were.
void ConvertOldNotes(const TUserNotes& old, TNewUserNotes& notes, const std::string& archiveFolder, bool& error);

// Removes a first line such as "Gen 1:3" (shorter than 12 bytes) with its line
// ends; styles and links move back with the text.
void RemoveLeadingReferenceLine(TNoteTextInfoRec& note);
