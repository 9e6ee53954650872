#pragma once
// Positions inside a note and the link data of notes rows: a note's text is
// kept as two parts of paragraphs, and a 1-based character position runs
// over both (the first part's paragraphs first). A notes or tool row keeps
// the link text of all its entries in one buffer with a table of where each
// link starts.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

// The paragraph lengths (in characters) of a note's two parts. Without
// paragraph records a note is one run of `length` characters.
struct TNoteParagraphs {
  std::vector<int32_t> first;
  std::vector<int32_t> second;
  int32_t length = 0;
  bool HasRecords() const { return !first.empty() || !second.empty(); }
};

// The paragraph (counted within its part), the part and the offset within
// the paragraph of a position; false for a position of 0 or less or beyond
// both parts.
bool NotesPositionToSection(const TNoteParagraphs& note, int32_t position, int32_t& paragraph, bool& secondPart,
                            int32_t& offset);
// The reverse; false when the paragraph is not one of its part or the offset
// is 0 or less or beyond the paragraph.
bool NotesSectionToPosition(const TNoteParagraphs& note, int32_t paragraph, int32_t offset, bool secondPart,
                            int32_t& position);

// Entry n's bytes of a buffer of consecutive entries: from offsets[n - 1] to
// offsets[n] (to end for the last entry, n == count); nothing for n outside
// 1..count; false (and error) for an empty or reversed range or one outside
// the buffer.
bool CopyBufferRange(const std::vector<int32_t>& offsets, const std::vector<uint8_t>& buffer, int32_t n,
                     bool& error, std::vector<uint8_t>& out, int32_t end, int32_t count);

// The link text of one entry of a row: its bytes and the 0-based start of
// each link within them.
struct TEntryLinkText {
  std::vector<uint8_t> bytes;
  std::vector<int32_t> starts;
};
// The links of a row of entries.
struct TRowLinkTable {
  // Per entry of the row: the links of the entries up to and including it.
  std::vector<int32_t> runningCounts;
  // Per link of the row (0-based): its start in `text`.
  std::vector<int32_t> linkStarts;
  std::vector<uint8_t> text;
  int32_t totalLinks = 0;
  int32_t totalBytes = 0;
};
// Reads entry (1-based number within the row, then the entry's verse) into
// the record; false on an error, which stops the walk.
using TEntryLinkReader = std::function<bool(int32_t entry, int32_t verse, TEntryLinkText& links)>;
// Builds the row's table from its entries firstEntry..firstEntry+count-1;
// verses[k] is the verse of the row's entry k + 1 (0 when the list is short).
void BuildNotesLinkTable(TRowLinkTable& row, int32_t firstEntry, int32_t count, const std::vector<int32_t>& verses,
                         const TEntryLinkReader& read, bool& error);
// The text of row link n (1-based): from its start to the next link's (the
// row's text end for the last), at most 255 bytes; empty outside the table
// or for a start outside the text.
std::string RowLinkText(const TRowLinkTable& row, int32_t n);
