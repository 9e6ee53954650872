// Feeds arbitrary bytes to both notes-file readers. The current format: every
// note of every group is read and looked up by its place, the file is written
// anew and must read back whole with the same notes and write to the same
// bytes. The older format: the file opens as a notes module, every note is
// read as a pane reads it, and the module's rewrite must open again with the
// same notes. Build with -fsanitize=fuzzer,address,undefined (QVN_BUILD_FUZZ); run by hand:
//   ./notes_file_fuzz -max_len=8192 corpus/notes_file_fuzz/

#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <cstdio>
#include <string>
#include <vector>

#include "foundation/data_folders.h"
#include "modules/notes/notes_file.h"
#include "modules/notes/old_notes.h"

namespace {

std::vector<TNoteTextInfoRec> ReadGroups(const NotesFileImage& image) {
  std::vector<TNoteTextInfoRec> all;
  for (bool isTool : {false, true}) {
    for (const TNewUserNoteInfo& group : image.Groups(isTool)) {
      for (int32_t n = 1; n <= group.NoteCount(); ++n) {
        TNoteTextInfoRec note;
        if (!ReadGroupNote(group, n, note)) __builtin_trap();
        int32_t first = 0, last = 0, position = 0;
        GetVerseNoteRange(group, n, first, last);
        if (first < 1 || last > group.NoteCount() || first > n || last < n) __builtin_trap();
        FindNoteByPosition(group, note.bkNum, note.vsNum, position, false, note.charNum);
        FindNoteInHeaders(group, note.bkNum, note.vsNum, note.charNum, position);
        all.push_back(std::move(note));
      }
      group.IndexOfVerse(NoteBookVerse{1, 1});
    }
  }
  return all;
}

void CheckCurrentFormat(const std::vector<uint8_t>& bytes) {
  NotesFileImage image;
  if (ReadNotesImage(bytes, image) != NotesReadResult::ok) return;
  const std::vector<TNoteTextInfoRec> notes = ReadGroups(image);
  const std::vector<uint8_t> written = WriteNotesImage(image);
  NotesFileImage back;
  if (ReadNotesImage(written, back) != NotesReadResult::ok) __builtin_trap();
  const std::vector<TNoteTextInfoRec> again = ReadGroups(back);
  if (again.size() != notes.size()) __builtin_trap();
  for (size_t i = 0; i < notes.size(); ++i)
    if (!NotesEqual(notes[i], again[i])) __builtin_trap();
  if (WriteNotesImage(back) != written) __builtin_trap();
}

std::vector<std::vector<uint8_t>> ReadOldNotes(const TUserNotes& notes) {
  std::vector<std::vector<uint8_t>> texts;
  TUserDisplayList list(&notes);
  for (int32_t n = 1; n <= list.GetEntryCount(); ++n) {
    std::vector<uint8_t> bytes;
    int32_t length = 0;
    list.ReadEntryText(n, bytes, length);
    std::vector<OldNoteStyleRec> styles;
    list.ReadNoteStyles(n, styles);
    std::vector<NoteHyperRec> hypers;
    list.ReadEntryHypers(n, hypers);
    TNoteTextInfoRec content;
    notes.ReadNote(0, n, false, content);
    texts.push_back(std::move(bytes));
  }
  return texts;
}

void CheckOldFormat(const std::string& folder, const uint8_t* data, size_t size) {
  const std::string path = folder + "Fuzz Notes";
  if (FILE* out = std::fopen(path.c_str(), "wb")) {
    if (size > 0) std::fwrite(data, 1, size, out);
    std::fclose(out);
  }
  bool error = false;
  TUserNotes notes(path, error, false);
  if (error) return;
  const std::vector<std::vector<uint8_t>> texts = ReadOldNotes(notes);
  const std::vector<uint8_t> written = WriteOldNotesBytes(notes);
  if (FILE* out = std::fopen(path.c_str(), "wb")) {
    std::fwrite(written.data(), 1, written.size(), out);
    std::fclose(out);
  }
  TUserNotes back(path, error, false);
  if (error || ReadOldNotes(back) != texts || WriteOldNotesBytes(back) != written) __builtin_trap();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const std::string folder = [] {
    // TMPDIR may name a memory file system: the savers sync every file.
    std::string pattern = (std::filesystem::temp_directory_path() / "qvn-notes-fuzz-XXXXXX").string();
    const char* made = ::mkdtemp(pattern.data());
    const std::string path = (made != nullptr ? pattern : std::filesystem::temp_directory_path().string()) + "/";
    SetPathOverride(path);
    return path;
  }();
  CheckCurrentFormat(std::vector<uint8_t>(data, data + size));
  CheckOldFormat(folder, data, size);
  return 0;
}
