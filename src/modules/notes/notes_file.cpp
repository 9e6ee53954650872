#include "modules/notes/notes_file.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <iterator>
#include <string_view>
#include <tuple>

#include "foundation/settings_cache.h"

namespace {

bool ReadGroup(NotesReader& r, bool isTool, TNewUserNoteInfo& g) {
  g.fIsTool = isTool;
  if (isTool) {
    g.fToolName = r.ReadCountedString(kNotesToolNameFieldSize);
  } else {
    g.fCorpus = r.ReadInt32();
    int32_t count = r.ReadInt32();
    int32_t again = r.ReadInt32();
    if (r.fError || count < 0 || count != again || !r.Holds(int64_t{4} * count)) return false;
    g.fVerseList.resize(static_cast<size_t>(count));
    for (NoteBookVerse& v : g.fVerseList) {
      v.book = r.ReadInt16();
      v.verse = r.ReadInt16();
    }
  }
  g.fInfo.ReadFrom(r);
  const TNewNotesInfoRec& in = g.fInfo;
  if (r.fError) return false;
  for (int32_t v : {in.numNotes, in.numChars, in.numStyles, in.numHyper, in.numFormats, in.numURLItems,
                    in.urlDataSize, in.numPictItems, in.pictDataSize})
    if (v < 0) return false;
  if (!isTool && static_cast<int32_t>(g.fVerseList.size()) != in.numNotes) return false;
  const int64_t tables = int64_t{kNotesHeaderRecSize} * in.numNotes + 4 * (int64_t{in.numURLItems} + in.numPictItems);
  if (!r.Holds(tables + in.DataBlockSize())) return false;
  g.fHeaders.resize(static_cast<size_t>(in.numNotes));
  for (TNewNotesHeaderRec& h : g.fHeaders) h.ReadFrom(r);
  g.fUrlPointers.resize(static_cast<size_t>(in.numURLItems));
  for (int32_t& v : g.fUrlPointers) v = r.ReadInt32();
  g.fPicturePointers.resize(static_cast<size_t>(in.numPictItems));
  for (int32_t& v : g.fPicturePointers) v = r.ReadInt32();
  r.ReadBytes(g.fChars, in.numChars);
  g.fStyles.resize(static_cast<size_t>(in.numStyles));
  for (TNewNotesStyleRec& s : g.fStyles) s.ReadFrom(r);
  g.fHypers.resize(static_cast<size_t>(in.numHyper));
  for (NoteHyperRec& h : g.fHypers) h.ReadFrom(r);
  r.Skip(int64_t{kNotesFormatRecSize} * in.numFormats);
  r.ReadBytes(g.fUrlData, in.urlDataSize);
  r.ReadBytes(g.fPictData, in.pictDataSize);
  return !r.fError;
}

void WriteGroup(NotesWriter& w, const TNewUserNoteInfo& g) {
  if (g.fIsTool) {
    w.WriteCountedString(g.fToolName, kNotesToolNameFieldSize);
  } else {
    w.WriteInt32(g.fCorpus);
    w.WriteInt32(static_cast<int32_t>(g.fVerseList.size()));
    w.WriteInt32(static_cast<int32_t>(g.fVerseList.size()));
    for (const NoteBookVerse& v : g.fVerseList) {
      w.WriteInt16(v.book);
      w.WriteInt16(v.verse);
    }
  }
  g.fInfo.WriteTo(w);
  for (const TNewNotesHeaderRec& h : g.fHeaders) h.WriteTo(w);
  for (int32_t v : g.fUrlPointers) w.WriteInt32(v);
  for (int32_t v : g.fPicturePointers) w.WriteInt32(v);
  w.WriteBytes(g.fChars);
  for (const TNewNotesStyleRec& s : g.fStyles) s.WriteTo(w);
  for (const NoteHyperRec& h : g.fHypers) h.WriteTo(w);
  w.WriteZeros(int64_t{kNotesFormatRecSize} * g.fInfo.numFormats);
  w.WriteBytes(g.fUrlData);
  w.WriteBytes(g.fPictData);
}

// The slice [start, start + count) of a 1-based table of size total, as a
// 0-based first index; false when it leaves the table.
bool Slice(int32_t start, int32_t count, int32_t total, int32_t& first) {
  first = std::max(start, 1) - 1;
  return count >= 0 && static_cast<int64_t>(first) + count <= total;
}

// The bytes of entries first..first+count-1 of an offset table over a block:
// offsets rebased to 0 and the bytes they cover. False when the offsets do not
// lie in order inside the block.
bool ReadExtras(const std::vector<int32_t>& table, const std::vector<uint8_t>& block, int32_t first,
                int32_t count, std::vector<int32_t>& offsets, std::vector<uint8_t>& bytes) {
  offsets.clear();
  bytes.clear();
  if (count == 0) return true;
  const int32_t end = first + count < static_cast<int32_t>(table.size())
                          ? table[static_cast<size_t>(first + count)]
                          : static_cast<int32_t>(block.size());
  const int32_t base = table[static_cast<size_t>(first)];
  int32_t prev = base;
  for (int32_t i = first; i < first + count; ++i) {
    int32_t v = table[static_cast<size_t>(i)];
    if (v < prev || v > end) return false;
    offsets.push_back(v - base);
    prev = v;
  }
  if (base < 0 || end > static_cast<int32_t>(block.size())) return false;
  bytes.assign(block.begin() + base, block.begin() + end);
  return true;
}

}  // namespace

bool NotesEqual(const TNoteTextInfoRec& a, const TNoteTextInfoRec& b) {
  if (a.bkNum != b.bkNum || a.vsNum != b.vsNum || a.charNum != b.charNum || a.reserved != b.reserved ||
      a.numFormats != b.numFormats || a.chars != b.chars || a.hyperlinks != b.hyperlinks ||
      a.urlOffsets != b.urlOffsets || a.pictOffsets != b.pictOffsets || a.urlChars != b.urlChars ||
      a.pictBytes != b.pictBytes || a.styles.size() != b.styles.size())
    return false;
  for (size_t i = 0; i < a.styles.size(); ++i)
    if (!SameNoteStyle(a.styles[i], b.styles[i])) return false;
  return true;
}

int32_t TNewUserNoteInfo::IndexOfVerse(NoteBookVerse v) const {
  auto it = std::lower_bound(fVerseList.begin(), fVerseList.end(), v);
  if (it == fVerseList.end() || *it != v) return 0;
  return static_cast<int32_t>(it - fVerseList.begin()) + 1;
}

int64_t TNewUserNoteInfo::FileSize() const {
  const int64_t key = fIsTool ? kNotesToolNameFieldSize : 12 + 4 * int64_t{fInfo.numNotes};
  return key + kNotesInfoRecSize + int64_t{kNotesHeaderRecSize} * fInfo.numNotes +
         4 * (int64_t{fInfo.numURLItems} + fInfo.numPictItems) + fInfo.DataBlockSize();
}

NotesReadResult ReadNotesImage(const std::vector<uint8_t>& bytes, NotesFileImage& image) {
  image = NotesFileImage();
  NotesReader r(bytes.data(), static_cast<int64_t>(bytes.size()));
  r.fSwap = true;  // the order of the program's other data files unless the marker says otherwise
  r.SetOrderFromMarker(r.ReadRawInt32());
  NotesFileImage read;
  read.fHeader.ReadFrom(r);
  if (r.fError) return NotesReadResult::damaged;
  if (read.fHeader.version > kNotesFormatVersion) return NotesReadResult::newerVersion;
  const int32_t counts[2] = {read.fHeader.numTextGroups, read.fHeader.numToolGroups};
  for (int kind = 0; kind < 2; ++kind) {
    // Each group takes at least its key and counts, so the count is checked before reserving.
    const int64_t least = 12 + kNotesInfoRecSize;
    if (counts[kind] < 0 || !r.Holds(least * counts[kind])) return NotesReadResult::damaged;
    std::vector<TNewUserNoteInfo>& groups = read.Groups(kind == 1);
    for (int32_t i = 0; i < counts[kind]; ++i) {
      TNewUserNoteInfo g;
      if (!ReadGroup(r, kind == 1, g)) return NotesReadResult::damaged;
      // A note whose slices leave their blocks could be neither shown, changed
      // nor repaired: the file is damaged.
      TNoteTextInfoRec note;
      for (int32_t n = 1; n <= g.NoteCount(); ++n)
        if (!ReadGroupNote(g, n, note)) return NotesReadResult::damaged;
      groups.push_back(std::move(g));
    }
  }
  image = std::move(read);
  return NotesReadResult::ok;
}

std::vector<uint8_t> WriteNotesImage(const NotesFileImage& image) {
  std::vector<uint8_t> out;
  NotesWriter w(out);
  w.WriteInt32(1);
  TNewNotesFileHeader header = image.fHeader;
  header.version = kNotesFormatVersion;
  header.numTextGroups = static_cast<int32_t>(image.fTextGroups.size());
  header.numToolGroups = static_cast<int32_t>(image.fToolGroups.size());
  header.WriteTo(w);
  for (const TNewUserNoteInfo& g : image.fTextGroups) WriteGroup(w, g);
  for (const TNewUserNoteInfo& g : image.fToolGroups) WriteGroup(w, g);
  return out;
}

bool ReadGroupNote(const TNewUserNoteInfo& group, int32_t n, TNoteTextInfoRec& note) {
  note = TNoteTextInfoRec();
  if (n < 1 || n > group.NoteCount()) return false;
  const TNewNotesHeaderRec& h = group.fHeaders[static_cast<size_t>(n - 1)];
  const TNewNotesInfoRec& in = group.fInfo;
  note.bkNum = h.bkNum;
  note.vsNum = h.vsNum;
  note.charNum = h.charNum;
  note.reserved = h.reserved;
  note.modTime = h.modTime;
  note.isTool = group.fIsTool;
  int32_t first = 0;
  if (h.charStart < 0 || h.charCount < 0 || static_cast<int64_t>(h.charStart) + h.charCount > in.numChars)
    return false;
  note.chars.assign(group.fChars.begin() + h.charStart, group.fChars.begin() + h.charStart + h.charCount);
  if (!Slice(h.styleStart, h.styleCount, in.numStyles, first)) return false;
  note.styles.assign(group.fStyles.begin() + first, group.fStyles.begin() + first + h.styleCount);
  // Older writers kept start characters as 16-bit values.
  for (TNewNotesStyleRec& s : note.styles)
    if (s.startChar < 0) s.startChar += 65536;
  // A last run of size 1 marks an empty last line; it is shown in a readable size.
  if (!note.styles.empty() && note.styles.back().size == 1) {
    TNewNotesStyleRec tail = note.styles.back();
    tail.startChar = h.charCount;
    tail.size = 12;
    note.styles.push_back(tail);
  }
  if (!Slice(h.hyperStart, h.hyperCount, in.numHyper, first)) return false;
  note.hyperlinks.assign(group.fHypers.begin() + first, group.fHypers.begin() + first + h.hyperCount);
  if (!Slice(h.formatStart, h.formatCount, in.numFormats, first)) return false;
  note.numFormats = h.formatCount;
  if (!Slice(h.urlStart, h.urlCount, in.numURLItems, first) ||
      !ReadExtras(group.fUrlPointers, group.fUrlData, first, h.urlCount, note.urlOffsets, note.urlChars))
    return false;
  if (!Slice(h.pictStart, h.pictCount, in.numPictItems, first) ||
      !ReadExtras(group.fPicturePointers, group.fPictData, first, h.pictCount, note.pictOffsets,
                  note.pictBytes))
    return false;
  return true;
}

void BuildNotesGroup(TNewUserNoteInfo& group, const std::vector<TNoteTextInfoRec>& notes) {
  group.fHeaders.clear();
  group.fUrlPointers.clear();
  group.fPicturePointers.clear();
  group.fChars.clear();
  group.fStyles.clear();
  group.fHypers.clear();
  group.fUrlData.clear();
  group.fPictData.clear();
  TNewNotesInfoRec in;
  for (const TNoteTextInfoRec& note : notes) {
    TNewNotesHeaderRec h;
    h.bkNum = note.bkNum;
    h.vsNum = note.vsNum;
    h.charNum = note.charNum;
    h.reserved = note.reserved;
    h.modTime = note.modTime;
    h.charStart = static_cast<int32_t>(group.fChars.size());
    h.charCount = static_cast<int32_t>(note.chars.size());
    h.styleStart = static_cast<int32_t>(group.fStyles.size()) + 1;
    h.styleCount = static_cast<int32_t>(note.styles.size());
    h.hyperStart = static_cast<int32_t>(group.fHypers.size()) + 1;
    h.hyperCount = static_cast<int32_t>(note.hyperlinks.size());
    h.formatStart = in.numFormats + 1;
    h.formatCount = note.numFormats;
    h.urlStart = static_cast<int32_t>(group.fUrlPointers.size()) + 1;
    h.urlCount = static_cast<int32_t>(note.urlOffsets.size());
    h.pictStart = static_cast<int32_t>(group.fPicturePointers.size()) + 1;
    h.pictCount = static_cast<int32_t>(note.pictOffsets.size());
    group.fChars.insert(group.fChars.end(), note.chars.begin(), note.chars.end());
    group.fStyles.insert(group.fStyles.end(), note.styles.begin(), note.styles.end());
    group.fHypers.insert(group.fHypers.end(), note.hyperlinks.begin(), note.hyperlinks.end());
    in.numFormats += note.numFormats;
    for (int32_t off : note.urlOffsets)
      group.fUrlPointers.push_back(static_cast<int32_t>(group.fUrlData.size()) + off);
    if (!note.urlOffsets.empty()) group.fUrlData.insert(group.fUrlData.end(), note.urlChars.begin(), note.urlChars.end());
    for (int32_t off : note.pictOffsets)
      group.fPicturePointers.push_back(static_cast<int32_t>(group.fPictData.size()) + off);
    if (!note.pictOffsets.empty())
      group.fPictData.insert(group.fPictData.end(), note.pictBytes.begin(), note.pictBytes.end());
    group.fHeaders.push_back(h);
  }
  in.numNotes = static_cast<int32_t>(notes.size());
  in.numChars = static_cast<int32_t>(group.fChars.size());
  in.numStyles = static_cast<int32_t>(group.fStyles.size());
  in.numHyper = static_cast<int32_t>(group.fHypers.size());
  in.numURLItems = static_cast<int32_t>(group.fUrlPointers.size());
  in.urlDataSize = static_cast<int32_t>(group.fUrlData.size());
  in.numPictItems = static_cast<int32_t>(group.fPicturePointers.size());
  in.pictDataSize = static_cast<int32_t>(group.fPictData.size());
  group.fInfo = in;
}

bool FindNoteInHeaders(const TNewUserNoteInfo& group, int32_t bkNum, int32_t vsNum, int32_t charNum,
                       int32_t& position) {
  const auto want = std::tuple{bkNum, vsNum, charNum};
  for (int32_t n = 1; n <= group.NoteCount(); ++n) {
    const TNewNotesHeaderRec& h = group.fHeaders[static_cast<size_t>(n - 1)];
    const auto have = std::tuple{h.bkNum, h.vsNum, h.charNum};
    if (!(have < want)) {
      position = n;
      return have == want;
    }
  }
  position = group.NoteCount() + 1;
  return false;
}

void GetVerseNoteRange(const TNewUserNoteInfo& group, int32_t n, int32_t& first, int32_t& last) {
  first = 0;
  last = 0;
  if (n < 1 || n > group.NoteCount()) return;
  const auto same = [&](int32_t k) {
    const TNewNotesHeaderRec& a = group.fHeaders[static_cast<size_t>(k - 1)];
    const TNewNotesHeaderRec& b = group.fHeaders[static_cast<size_t>(n - 1)];
    return a.bkNum == b.bkNum && a.vsNum == b.vsNum;
  };
  first = n;
  while (first > 1 && same(first - 1)) --first;
  last = n;
  while (last < group.NoteCount() && same(last + 1)) ++last;
}

bool FindNoteByPosition(const TNewUserNoteInfo& group, int32_t bkNum, int32_t vsNum, int32_t& position,
                        bool ignoreChar, int32_t charNum) {
  int32_t lo = 1;
  int32_t hi = group.NoteCount();
  while (lo <= hi) {
    const int32_t mid = lo + (hi - lo) / 2;
    const TNewNotesHeaderRec& h = group.fHeaders[static_cast<size_t>(mid - 1)];
    int cmp = h.bkNum != bkNum ? (h.bkNum < bkNum ? -1 : 1) : h.vsNum != vsNum ? (h.vsNum < vsNum ? -1 : 1) : 0;
    if (cmp == 0 && !ignoreChar && h.charNum != charNum) cmp = h.charNum < charNum ? -1 : 1;
    if (cmp == 0) {
      position = mid;
      return true;
    }
    if (cmp < 0) lo = mid + 1;
    else hi = mid - 1;
  }
  position = lo;
  return false;
}

void DropEmptyNotesGroups(NotesFileImage& image) {
  std::erase_if(image.fToolGroups,
                [](const TNewUserNoteInfo& g) { return g.NoteCount() == 0 || g.fToolName.empty(); });
  std::erase_if(image.fTextGroups,
                [](const TNewUserNoteInfo& g) { return g.NoteCount() == 0 || g.fVerseList.empty(); });
}

bool ReadWholeFile(const std::string& path, std::vector<uint8_t>& bytes) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  return !in.bad();
}

bool WriteNotesFileBytes(const std::string& path, const std::vector<uint8_t>& bytes) {
  return WriteFileThroughTemp(path, std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
}

TNotesFileWriteProc gNotesFileWriter = WriteNotesFileBytes;
