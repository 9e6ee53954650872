// A notes file of 5,000 verse notes and 500 tool notes: open it, and change
// one note (the whole file written anew through a temporary file).

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "modules/notes/notes_file.h"
#include "modules/notes/user_notes.h"

namespace {

constexpr int kTextNotes = 5000;
constexpr int kToolNotes = 500;

TNoteTextInfoRec Note(int32_t bk, int32_t vs, int32_t ch) {
  TNoteTextInfoRec n;
  const std::string text = "A note of a few words about this place, with a second line.\rAnd more.";
  n.chars.assign(text.begin(), text.end());
  n.styles.resize(2);
  n.styles[1].startChar = 20;
  n.hyperlinks = {{0, 5, 0, 0}};
  n.bkNum = bk;
  n.vsNum = vs;
  n.charNum = ch;
  return n;
}

class NotesFile {
 public:
  NotesFile() {
    fFolder = (std::filesystem::temp_directory_path() / ("qvn-notes-bench-" + std::to_string(::getpid()))).string();
    std::filesystem::create_directories(fFolder);
    fPath = fFolder + "/Bench.zazorovo";
    NotesFileImage image;
    TNewUserNoteInfo text;
    std::vector<TNoteTextInfoRec> notes;
    for (int i = 0; i < kTextNotes; ++i) {
      const auto v = NoteBookVerse{static_cast<int16_t>(1 + i / 100), static_cast<int16_t>(1 + i % 100)};
      text.fVerseList.push_back(v);
      notes.push_back(Note(v.book, v.verse, 0));
    }
    BuildNotesGroup(text, notes);
    image.fTextGroups.push_back(text);
    TNewUserNoteInfo tool;
    tool.fIsTool = true;
    tool.fToolName = "Lexicon";
    notes.clear();
    for (int i = 0; i < kToolNotes; ++i) notes.push_back(Note(1 + i / 10, i % 10, 0));
    BuildNotesGroup(tool, notes);
    image.fToolGroups.push_back(tool);
    WriteNotesFileBytes(fPath, WriteNotesImage(image));
  }
  ~NotesFile() {
    std::error_code ec;
    std::filesystem::remove_all(fFolder, ec);
  }
  std::string fFolder;
  std::string fPath;
};

void BM_OpenNotesFile(benchmark::State& state) {
  NotesFile file;
  for (auto _ : state) {
    bool error = false;
    TNewUserNotes notes(file.fPath, error);
    benchmark::DoNotOptimize(notes.GroupCount(false));
  }
}
BENCHMARK(BM_OpenNotesFile);

void BM_ReplaceOneNote(benchmark::State& state) {
  NotesFile file;
  bool error = false;
  TNewUserNotes notes(file.fPath, error);
  TNoteTextInfoRec change = Note(0, 0, 0);
  for (auto _ : state) {
    notes.WriteNoteChange(kTextNotes / 2, 1, change, error, false);
    benchmark::DoNotOptimize(error);
  }
}
BENCHMARK(BM_ReplaceOneNote);

}  // namespace
