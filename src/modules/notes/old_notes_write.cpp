// Writing notes files of the older format: single-note edits, stores and
// deletes, and the merge of two old files. The file is always written whole
// through a temporary file that then takes its place; the notes in memory
// change only after that succeeded.

#include <algorithm>
#include <cstring>

#include "foundation/debug_log.h"
#include "foundation/rgb_color.h"
#include "foundation/text_sizes_colours.h"
#include "modules/notes/note_text.h"
#include "modules/notes/notes_merge.h"
#include "modules/notes/old_notes.h"
#include "modules/text/proto_version.h"
#include "platform/data/style_records.h"
#include "platform/drawing/palette_colours.h"

namespace {

constexpr int16_t kOldNotesVersion = 2;
constexpr int16_t kOldColorBlack = 1;
constexpr int16_t kOldColorBlue = 5;
constexpr int16_t kOldColorWhite = 13;
constexpr uint8_t kOldNotesReturn = 13;

// Big-endian numbers, the order of old notes files.
class OldWriter {
 public:
  explicit OldWriter(std::vector<uint8_t>& out) : fOut(out) {}
  void I16(int32_t v) {
    const auto u = static_cast<uint16_t>(v);
    fOut.push_back(static_cast<uint8_t>(u >> 8));
    fOut.push_back(static_cast<uint8_t>(u));
  }
  void I32(int32_t v) {
    const auto u = static_cast<uint32_t>(v);
    for (int shift = 24; shift >= 0; shift -= 8) fOut.push_back(static_cast<uint8_t>(u >> shift));
  }
  void F64(double v) {
    uint64_t bits = 0;
    static_assert(sizeof bits == sizeof v);
    std::memcpy(&bits, &v, sizeof bits);
    for (int shift = 56; shift >= 0; shift -= 8) fOut.push_back(static_cast<uint8_t>(bits >> shift));
  }
  void Byte(uint8_t v) { fOut.push_back(v); }
  void Bytes(const std::vector<uint8_t>& b) { fOut.insert(fOut.end(), b.begin(), b.end()); }
  void Counted(const std::string& s, size_t field) {
    const size_t n = std::min(s.size(), field - 1);
    Byte(static_cast<uint8_t>(n));
    fOut.insert(fOut.end(), s.begin(), s.begin() + static_cast<std::ptrdiff_t>(n));
    fOut.insert(fOut.end(), field - 1 - n, 0);
  }

 private:
  std::vector<uint8_t>& fOut;
};

bool SameColor(const RGBColor16& a, const RGBColor& b) {
  return a.red == b.red && a.green == b.green && a.blue == b.blue;
}

int16_t ScriptFontCode(const std::string& name) {
  for (int32_t script = 1; script <= 8; ++script)
    if (name == ScriptFontName(script)) return static_cast<int16_t>(-script);
  return 0;
}

void MarkSyncNeeded() {
  if (gNotesSyncNeededHook != nullptr) gNotesSyncNeededHook(kSyncNeededNotes);
}

}  // namespace

std::vector<uint8_t> WriteOldNotesBytes(const TUserNotes& notes) {
  std::vector<uint8_t> out;
  OldWriter w(out);
  const auto n = static_cast<int32_t>(notes.fNotes.size());
  w.I32(kOldNotesVersion);
  w.I32(static_cast<int32_t>(notes.fVerseList.size()));
  w.I32(static_cast<int32_t>(notes.fVerseList.size()));
  for (const NoteBookVerse& v : notes.fVerseList) {
    w.I16(v.book);
    w.I16(v.verse);
  }
  w.I32(n);
  int32_t chars = 0, styles = 0, hypers = 0;
  std::vector<int32_t> textPtr, stylePtr, hyperPtr;
  for (const OldNote& note : notes.fNotes) {
    textPtr.push_back(chars + 1);
    stylePtr.push_back(styles + 1);
    hyperPtr.push_back(hypers + 1);
    chars += static_cast<int32_t>(note.chars.size());
    styles += static_cast<int32_t>(note.styles.size());
    hypers += static_cast<int32_t>(note.hyperlinks.size());
  }
  for (const auto* table : {&textPtr, &stylePtr, &hyperPtr})
    for (int32_t v : *table) w.I32(v);
  w.I32(chars);
  for (const OldNote& note : notes.fNotes) w.Bytes(note.chars);
  w.I32(styles);
  for (const OldNote& note : notes.fNotes)
    for (const OldNoteStyleRec& s : note.styles) {
      w.I16(s.startChar);
      w.I16(s.fontCode);
      w.I16(s.size);
      w.I16(s.superScript);
      w.I16(s.colorCode);
      w.Byte(s.face);
      w.Byte(s.useSmallCaps);
    }
  w.I32(hypers);
  for (const OldNote& note : notes.fNotes)
    for (const NoteHyperRec& h : note.hyperlinks) {
      w.I16(h.startChar);
      w.I16(h.stopChar);
      w.I16(h.hyperType);
      w.I16(h.numRange);
      w.I32(0);
    }
  w.I16(notes.fCorpus);
  w.Byte(1);
  w.Byte(1);
  for (int i = 0; i < 7; ++i) w.I32(0);
  const TUserNotesFonts& fonts = notes.fFonts;
  w.I32(static_cast<int32_t>(fonts.codes.size()));
  for (int32_t code : fonts.codes) w.I32(code);
  for (const std::string& name : fonts.names) w.Counted(name, 32);
  for (int32_t i = 0; i < n; ++i) w.F64(i < static_cast<int32_t>(notes.fDates.size()) ? notes.fDates[static_cast<size_t>(i)] : 0);
  return out;
}

std::vector<uint8_t> WriteEmptyOldNotesBytes(int16_t corpus) {
  std::vector<uint8_t> out;
  OldWriter w(out);
  w.I32(kOldNotesVersion);
  // No verses (count and capacity), no notes, and empty text, style and link blocks.
  for (int i = 0; i < 6; ++i) w.I32(0);
  w.I16(corpus);
  w.Byte(1);
  w.Byte(1);
  for (int i = 0; i < 7; ++i) w.I32(0);
  w.I32(0);  // no fonts
  return out;
}

bool TUserNotes::CommitOldNotes() {
  const std::string archive = gNotesArchiveFolderHook != nullptr ? gNotesArchiveFolderHook() : std::string();
  if (!fArchived && !archive.empty()) {
    // Older programs wrote this file; a copy of it as it came stays in the archive.
    if (!ArchiveNotesFile(fPath, archive, true)) {
      WriteDebugLog("Notes file not written, no copy could be archived: " + fPath);
      return false;
    }
    fArchived = true;
  }
  const bool ok = gNotesFileWriter(fPath, WriteOldNotesBytes(*this));
  if (!ok) WriteDebugLog("Notes file not written: " + fPath);
  MarkSyncNeeded();
  return ok;
}

TOldNoteChange TUserNotes::MakeOldNoteChange(const TNoteTextInfoRec& content, bool isNew) {
  TOldNoteChange change;
  change.isNew = isNew;
  change.note.chars = content.chars;
  const bool night = gNotesNightModeHook != nullptr && gNotesNightModeHook();
  for (const TNewNotesStyleRec& s : content.styles) {
    OldNoteStyleRec r;
    r.startChar = s.startChar;
    r.fontCode = ScriptFontCode(s.fontName);
    if (r.fontCode == 0) {
      int32_t code = fFonts.FindNotesFontCode(s.fontName);
      if (code == 0) fFonts.AddNotesFont(code, s.fontName);
      r.fontCode = static_cast<int16_t>(code);
    }
    r.size = s.size;
    r.superScript = s.superScript;
    r.face = static_cast<uint8_t>(s.face & 0xff);
    r.useSmallCaps = s.useSmallCaps;
    if (SameColor(s.color, gLinkColor)) {
      r.colorCode = kOldColorBlue;
    } else {
      int32_t code = kOldColorBlack;
      FindNearestPaletteColor(RGBColor{s.color.red, s.color.green, s.color.blue}, code);
      r.colorCode = static_cast<int16_t>(night && code == kOldColorWhite ? kOldColorBlack : code);
    }
    change.note.styles.push_back(r);
  }
  // Old notes keep plain links only: no URLs or pictures to point at.
  for (const NoteHyperRec& h : content.hyperlinks)
    if (h.hyperType == kNoteLinkPlain) change.note.hyperlinks.push_back({h.startChar, h.stopChar, 0, 0});
  return change;
}

void TUserNotes::WriteOldNoteChange(int32_t n, const TOldNoteChange& change, bool& error) {
  if (error) return;
  const auto count = static_cast<int32_t>(fNotes.size());
  if (n < 1 || n > count + (change.isNew ? 1 : 0)) {
    error = true;
    return;
  }
  std::vector<OldNote> notes = fNotes;
  std::vector<double> dates = fDates;
  dates.resize(fNotes.size(), 0);
  const auto at = static_cast<std::ptrdiff_t>(n - 1);
  if (change.isDelete) {
    notes.erase(notes.begin() + at);
    dates.erase(dates.begin() + at);
  } else if (change.isNew) {
    notes.insert(notes.begin() + at, change.note);
    dates.insert(dates.begin() + at, gNotesClock());
  } else {
    notes[static_cast<size_t>(at)] = change.note;
    dates[static_cast<size_t>(at)] = gNotesClock();
  }
  if (notes.size() != fVerseList.size()) {
    // The verse list must already hold exactly the notes that will be written.
    error = true;
    return;
  }
  std::swap(notes, fNotes);
  std::swap(dates, fDates);
  if (!CommitOldNotes()) {
    std::swap(notes, fNotes);
    std::swap(dates, fDates);
    error = true;
    return;
  }
  fVersion = kOldNotesVersion;
  fIsEmpty = false;
  fHasFonts = true;
  fHasDates = true;
  fFontsRenumbered = false;
}

bool TUserNotes::FindNoteIndex(const TProtoModule* module, int32_t place, int32_t& note, bool, int32_t) const {
  note = 0;
  NoteBookVerse v;
  if (!AcceptsModule(module) || !NoteTextPlace(module, place, v)) return false;
  const auto it = std::lower_bound(fVerseList.begin(), fVerseList.end(), v);
  if (it == fVerseList.end() || *it != v) return false;
  note = static_cast<int32_t>(it - fVerseList.begin()) + 1;
  return true;
}

bool TUserNotes::GetNotePosition(const TProtoModule* module, int32_t note, int32_t& charNum, int32_t& place) const {
  charNum = 0;
  place = 0;
  if (!AcceptsModule(module) || note < 1 || note > static_cast<int32_t>(fVerseList.size())) return false;
  return NoteVersePlace(module, fCorpus, fVerseList[static_cast<size_t>(note - 1)], place);
}

const std::vector<NoteBookVerse>* TUserNotes::GetVerseList(const TProtoModule* module) const {
  return AcceptsModule(module) ? &fVerseList : nullptr;
}

void TUserNotes::StoreNote(int32_t place, int32_t, bool& error, bool& isNew, const TNoteTextInfoRec& content,
                           const TProtoModule* module) {
  isNew = false;
  if (error) return;
  NoteBookVerse v;
  // A note of another corpus or of a tool has no place in this file.
  if (!AcceptsModule(module) || !NoteTextPlace(module, place, v)) {
    error = true;
    return;
  }
  const auto it = std::lower_bound(fVerseList.begin(), fVerseList.end(), v);
  const int32_t index = static_cast<int32_t>(it - fVerseList.begin()) + 1;
  isNew = it == fVerseList.end() || *it != v;
  const TUserNotesFonts fontsBefore = fFonts;
  if (isNew) fVerseList.insert(it, v);
  WriteOldNoteChange(index, MakeOldNoteChange(content, isNew), error);
  if (error) {
    if (isNew) fVerseList.erase(fVerseList.begin() + (index - 1));
    fFonts = fontsBefore;
    isNew = false;
  }
}

void TUserNotes::DeleteNote(int32_t place, int32_t, bool& error, bool& deleted, bool& found,
                            const TProtoModule* module) {
  deleted = false;
  found = false;
  if (error) return;
  error = true;
  NoteBookVerse v;
  if (!AcceptsModule(module) || !NoteTextPlace(module, place, v)) return;
  const auto it = std::lower_bound(fVerseList.begin(), fVerseList.end(), v);
  found = it != fVerseList.end() && *it == v;
  if (!found) return;
  const int32_t index = static_cast<int32_t>(it - fVerseList.begin()) + 1;
  fVerseList.erase(it);
  error = false;
  TOldNoteChange change;
  change.isDelete = true;
  WriteOldNoteChange(index, change, error);
  if (error) fVerseList.insert(fVerseList.begin() + (index - 1), v);
  deleted = !error;
}

void MergeOldNotes(TUserNotes& dest, const TUserNotes& source, bool& error) {
  if (error) return;
  if (dest.fCorpus != source.fCorpus || dest.fNotes.size() != dest.fVerseList.size() ||
      source.fNotes.size() != source.fVerseList.size()) {
    error = true;
    return;
  }
  // Source font codes that the destination knows under another code.
  TUserNotesFonts fonts = dest.fFonts;
  std::vector<std::pair<int32_t, int32_t>> codeMap;
  for (size_t i = 0; i < source.fFonts.codes.size(); ++i) {
    const int32_t c = source.fFonts.codes[i];
    const int32_t a = fonts.FindNotesFontCode(source.fFonts.names[i]);
    if (a == 0) {
      int32_t wished = c;
      fonts.AddNotesFont(wished, source.fFonts.names[i]);
    } else if (a != c) {
      codeMap.emplace_back(c, a);
    }
  }
  auto mapped = [&](OldNoteStyleRec s, int32_t shift) {
    for (const auto& [from, to] : codeMap)
      if (s.fontCode == from) {
        s.fontCode = static_cast<int16_t>(to);
        break;
      }
    s.startChar += shift;
    return s;
  };
  const double now = gNotesClock();
  std::vector<NoteBookVerse> verses;
  std::vector<OldNote> notes;
  std::vector<double> dates;
  size_t i = 0, j = 0;
  const size_t nd = dest.fVerseList.size(), ns = source.fVerseList.size();
  while (i < nd || j < ns) {
    const bool takeDest = j == ns || (i < nd && dest.fVerseList[i] <= source.fVerseList[j]);
    const bool takeSource = i == nd || (j < ns && source.fVerseList[j] <= dest.fVerseList[i]);
    if (takeDest && takeSource) {
      OldNote joined = dest.fNotes[i];
      joined.chars.push_back(kOldNotesReturn);
      const auto shift = static_cast<int32_t>(joined.chars.size());
      const OldNote& from = source.fNotes[j];
      joined.chars.insert(joined.chars.end(), from.chars.begin(), from.chars.end());
      for (const OldNoteStyleRec& s : from.styles) joined.styles.push_back(mapped(s, shift));
      for (NoteHyperRec h : from.hyperlinks) {
        h.startChar += shift;
        h.stopChar += shift;
        joined.hyperlinks.push_back(h);
      }
      verses.push_back(dest.fVerseList[i]);
      notes.push_back(std::move(joined));
      dates.push_back(now);
      ++i;
      ++j;
    } else if (takeDest) {
      verses.push_back(dest.fVerseList[i]);
      notes.push_back(dest.fNotes[i]);
      dates.push_back(i < dest.fDates.size() ? dest.fDates[i] : 0);
      ++i;
    } else {
      OldNote copy = source.fNotes[j];
      for (OldNoteStyleRec& s : copy.styles) s = mapped(s, 0);
      verses.push_back(source.fVerseList[j]);
      notes.push_back(std::move(copy));
      dates.push_back(now);
      ++j;
    }
  }
  std::swap(dest.fVerseList, verses);
  std::swap(dest.fNotes, notes);
  std::swap(dest.fDates, dates);
  std::swap(dest.fFonts, fonts);
  if (!dest.CommitOldNotes()) {
    std::swap(dest.fVerseList, verses);
    std::swap(dest.fNotes, notes);
    std::swap(dest.fDates, dates);
    std::swap(dest.fFonts, fonts);
    error = true;
    return;
  }
  dest.fVersion = kOldNotesVersion;
  dest.fIsEmpty = false;
  dest.fHasFonts = true;
  dest.fHasDates = true;
}

TUserDisplayList::TUserDisplayList(const TProtoModule* module) : fNotes(dynamic_cast<const TUserNotes*>(module)) {
  if (fNotes == nullptr) WriteDebugLog("TUserDisplayList lacks a valid reference to TUserNotes");
}

const OldNote* TUserDisplayList::Note(int32_t n) const {
  if (fNotes == nullptr || n < 1 || n > static_cast<int32_t>(fNotes->fNotes.size())) return nullptr;
  return &fNotes->fNotes[static_cast<size_t>(n - 1)];
}

int32_t TUserDisplayList::GetEntryCount() const {
  return fNotes == nullptr ? 0 : static_cast<int32_t>(fNotes->fNotes.size());
}

bool TUserDisplayList::ReadNoteBytes(int32_t n, bool withReturns, std::vector<uint8_t>& bytes) const {
  const OldNote* note = Note(n);
  if (note == nullptr) return false;
  bytes = note->chars;
  if (withReturns) bytes.insert(bytes.end(), 2, kOldNotesReturn);
  return true;
}

bool TUserDisplayList::ReadEntryText(int32_t n, std::vector<uint8_t>& bytes, int32_t& length) const {
  length = 0;
  if (!ReadNoteBytes(n, true, bytes)) return false;
  length = static_cast<int32_t>(bytes.size());
  return true;
}

bool TUserDisplayList::ReadNoteStyles(int32_t n, std::vector<OldNoteStyleRec>& styles) const {
  styles.clear();
  const OldNote* note = Note(n);
  if (note == nullptr) return false;
  styles = note->styles;
  return true;
}

bool TUserDisplayList::ReadEntryHypers(int32_t n, std::vector<NoteHyperRec>& hyperlinks) const {
  hyperlinks.clear();
  const OldNote* note = Note(n);
  if (note == nullptr) return false;
  hyperlinks = note->hyperlinks;
  return true;
}

int32_t TUserDisplayList::GetTextLength(int32_t n) const {
  const OldNote* note = Note(n);
  return note == nullptr ? 0 : static_cast<int32_t>(note->chars.size());
}

int32_t TUserDisplayList::GetStyleCount(int32_t n) const {
  const OldNote* note = Note(n);
  return note == nullptr ? 0 : static_cast<int32_t>(note->styles.size());
}

int32_t TUserDisplayList::GetHyperCount(int32_t n) const {
  const OldNote* note = Note(n);
  return note == nullptr ? 0 : static_cast<int32_t>(note->hyperlinks.size());
}
