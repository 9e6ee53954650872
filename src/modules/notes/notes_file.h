#pragma once
// A notes file in memory: its groups with their counts, note headers, offset
// tables and data blocks; reading it from bytes (every count checked against
// the bytes that are there), reading one note out of a group, assembling a
// group from whole notes, and writing the whole file anew.

#include <cstdint>
#include <string>
#include <vector>

#include "modules/notes/notes_records.h"

// One note in memory, or a request to add, replace or delete one. chars holds
// the note's own bytes (no trailing line ends).
struct TNoteTextInfoRec {
  std::vector<uint8_t> chars;
  std::vector<TNewNotesStyleRec> styles;
  std::vector<NoteHyperRec> hyperlinks;
  int32_t numFormats = 0;
  // Offsets of each URL in urlChars and of each picture entry in pictBytes, the first 0.
  std::vector<int32_t> urlOffsets;
  std::vector<int32_t> pictOffsets;
  std::vector<uint8_t> urlChars;
  std::vector<uint8_t> pictBytes;
  int32_t bkNum = 0;
  int32_t vsNum = 0;
  int32_t charNum = 0;
  int32_t reserved = 0;
  double modTime = 0;
  bool isDelete = false;
  bool isNew = false;
  bool isTool = false;
  bool keepEmptyGroups = false;
};

// True when the two notes have the same content (times are not compared).
bool NotesEqual(const TNoteTextInfoRec& a, const TNoteTextInfoRec& b);

struct NoteBookVerse {
  int16_t book = 0;
  int16_t verse = 0;
  auto operator<=>(const NoteBookVerse&) const = default;
};

// One group: a text group (a corpus with one verse per note) or a tool group.
struct TNewUserNoteInfo {
  bool fIsTool = false;
  int32_t fCorpus = 0;
  std::string fToolName;
  std::vector<NoteBookVerse> fVerseList;
  TNewNotesInfoRec fInfo;
  std::vector<TNewNotesHeaderRec> fHeaders;
  std::vector<int32_t> fUrlPointers;
  std::vector<int32_t> fPicturePointers;
  // The data block, decoded: characters, style runs, hyperlinks, URL and picture
  // bytes (format records carry nothing; fInfo.numFormats counts them).
  std::vector<uint8_t> fChars;
  std::vector<TNewNotesStyleRec> fStyles;
  std::vector<NoteHyperRec> fHypers;
  std::vector<uint8_t> fUrlData;
  std::vector<uint8_t> fPictData;

  int32_t NoteCount() const { return static_cast<int32_t>(fHeaders.size()); }
  // The note's index for a verse (1-based), 0 when the verse has none.
  int32_t IndexOfVerse(NoteBookVerse v) const;
  // Bytes the group takes in the file.
  int64_t FileSize() const;
};

struct NotesFileImage {
  TNewNotesFileHeader fHeader;
  std::vector<TNewUserNoteInfo> fTextGroups;
  std::vector<TNewUserNoteInfo> fToolGroups;
  std::vector<TNewUserNoteInfo>& Groups(bool isTool) { return isTool ? fToolGroups : fTextGroups; }
  const std::vector<TNewUserNoteInfo>& Groups(bool isTool) const { return isTool ? fToolGroups : fTextGroups; }
};

enum class NotesReadResult { ok, damaged, newerVersion };

// Reads a whole notes file. A damaged file (short, counts that do not fit,
// slices outside their blocks) or one of a newer format version leaves image empty.
NotesReadResult ReadNotesImage(const std::vector<uint8_t>& bytes, NotesFileImage& image);
// The file's bytes: marker 1, header (group counts from the image), groups.
std::vector<uint8_t> WriteNotesImage(const NotesFileImage& image);

// Reads note n (1-based) of a group; false for an index outside the group.
bool ReadGroupNote(const TNewUserNoteInfo& group, int32_t n, TNoteTextInfoRec& note);

// Puts the notes in order into a group with the given key; each note's
// position, time and reserved value go into its header as they are.
void BuildNotesGroup(TNewUserNoteInfo& group, const std::vector<TNoteTextInfoRec>& notes);

// Binary search of a group's headers by (book, verse, character): true and the
// index of a match, otherwise false and the index at which the position goes.
bool FindNoteByPosition(const TNewUserNoteInfo& group, int32_t bkNum, int32_t vsNum, int32_t& position,
                        bool ignoreChar, int32_t charNum);

// The same question by a scan from the first header: whether (book, verse,
// character) is there, and where it is or goes (count + 1 past the end).
bool FindNoteInHeaders(const TNewUserNoteInfo& group, int32_t bkNum, int32_t vsNum, int32_t charNum,
                       int32_t& position);
// The first and last note around note n that share its book and verse
// (0, 0 for n outside the group).
void GetVerseNoteRange(const TNewUserNoteInfo& group, int32_t n, int32_t& first, int32_t& last);

// Removes the tool groups without notes or name and the text groups without notes or verses.
void DropEmptyNotesGroups(NotesFileImage& image);

// Reads a file whole; false when it cannot be read.
bool ReadWholeFile(const std::string& path, std::vector<uint8_t>& bytes);
// Writes a notes file through a temporary file in its folder that then takes
// its place; replaceable so that a failing disc can be shown.
using TNotesFileWriteProc = bool (*)(const std::string& path, const std::vector<uint8_t>& bytes);
extern TNotesFileWriteProc gNotesFileWriter;
bool WriteNotesFileBytes(const std::string& path, const std::vector<uint8_t>& bytes);
