#include "panes/notes/note_positions.h"

#include <algorithm>

#include "panes/web/note_links.h"

namespace {

// The position within the sum of one part's paragraphs; true with the
// paragraph and offset when it lies in the part, else the rest is lowered
// by the part's length.
bool FindInPart(const std::vector<int32_t>& lengths, int32_t& rest, int32_t& paragraph, int32_t& offset) {
  for (size_t k = 0; k < lengths.size(); ++k) {
    if (rest <= lengths[k]) {
      paragraph = static_cast<int32_t>(k) + 1;
      offset = rest;
      return true;
    }
    rest -= std::max<int32_t>(lengths[k], 0);
  }
  return false;
}

int64_t PartLength(const std::vector<int32_t>& lengths) {
  int64_t sum = 0;
  for (int32_t n : lengths) sum += std::max<int32_t>(n, 0);
  return sum;
}

}  // namespace

bool NotesPositionToSection(const TNoteParagraphs& note, int32_t position, int32_t& paragraph, bool& secondPart,
                            int32_t& offset) {
  paragraph = 0;
  offset = 0;
  secondPart = false;
  if (position <= 0) return false;
  if (!note.HasRecords()) {
    if (position > note.length) return false;
    offset = position;
    return true;
  }
  int32_t rest = position;
  if (FindInPart(note.first, rest, paragraph, offset)) return true;
  if (FindInPart(note.second, rest, paragraph, offset)) {
    secondPart = true;
    return true;
  }
  paragraph = offset = 0;
  return false;
}

bool NotesSectionToPosition(const TNoteParagraphs& note, int32_t paragraph, int32_t offset, bool secondPart,
                            int32_t& position) {
  position = 0;
  if (offset <= 0) return false;
  if (!note.HasRecords()) {
    if (offset > note.length) return false;
    position = offset;
    return true;
  }
  const std::vector<int32_t>& part = secondPart ? note.second : note.first;
  if (paragraph < 1 || paragraph > static_cast<int32_t>(part.size())) return false;
  if (offset > part[paragraph - 1]) return false;
  int64_t before = secondPart ? PartLength(note.first) : 0;
  for (int32_t k = 0; k < paragraph - 1; ++k) before += std::max<int32_t>(part[k], 0);
  const int64_t sum = before + offset;
  if (sum > INT32_MAX) return false;
  position = static_cast<int32_t>(sum);
  return true;
}

bool CopyBufferRange(const std::vector<int32_t>& offsets, const std::vector<uint8_t>& buffer, int32_t n,
                     bool& error, std::vector<uint8_t>& out, int32_t end, int32_t count) {
  out.clear();
  if (n < 1 || n > count || n > static_cast<int32_t>(offsets.size())) return false;
  const int32_t from = offsets[n - 1];
  const int32_t to = n == count || n >= static_cast<int32_t>(offsets.size()) ? end : offsets[n];
  // A damaged table must not reach outside the buffer.
  if (to - from <= 0 || from < 0 || to > static_cast<int32_t>(buffer.size())) {
    error = true;
    return false;
  }
  out.assign(buffer.begin() + from, buffer.begin() + to);
  return true;
}

void BuildNotesLinkTable(TRowLinkTable& row, int32_t firstEntry, int32_t count, const std::vector<int32_t>& verses,
                         const TEntryLinkReader& read, bool& error) {
  row = TRowLinkTable();
  if (count <= 0 || !read) return;
  row.runningCounts.assign(static_cast<size_t>(count), 0);
  int32_t links = 0;
  for (int32_t k = 0; k < count && !error; ++k) {
    const int32_t verse = k < static_cast<int32_t>(verses.size()) ? verses[k] : 0;
    TEntryLinkText entry;
    if (!read(firstEntry + k, verse, entry)) {
      error = true;
      break;
    }
    const int32_t base = static_cast<int32_t>(row.text.size());
    for (int32_t start : entry.starts) {
      // Starts outside the entry's own text are ignored (a cut note).
      if (start < 0 || start >= static_cast<int32_t>(entry.bytes.size())) continue;
      row.linkStarts.push_back(base + start);
      ++links;
    }
    row.runningCounts[k] = links;
    row.text.insert(row.text.end(), entry.bytes.begin(), entry.bytes.end());
  }
  row.totalLinks = links;
  row.totalBytes = static_cast<int32_t>(row.text.size());
}

std::string RowLinkText(const TRowLinkTable& row, int32_t n) {
  if (n < 1 || n > static_cast<int32_t>(row.linkStarts.size())) return {};
  const int32_t from = row.linkStarts[n - 1];
  int32_t to = n < static_cast<int32_t>(row.linkStarts.size()) ? row.linkStarts[n] : row.totalBytes;
  to = std::min<int32_t>(to, static_cast<int32_t>(row.text.size()));
  if (from < 0 || from >= to) return {};
  to = std::min<int32_t>(to, from + static_cast<int32_t>(kMaxLinkTextBytes));
  return std::string(row.text.begin() + from, row.text.begin() + to);
}
