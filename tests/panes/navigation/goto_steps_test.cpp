// The go-to bar's arithmetic: the session record head, completing a typed
// number from the current reference, the chapter walk and the hit step.

#include "panes/navigation/goto_steps.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/files/file.h"
#include "support/temp_path_override.h"

namespace {

// A file in a fresh folder, opened for writing in the byte order asked for.
class HeadFile {
 public:
  explicit HeadFile(bool bigEndian, const std::string& bytes = std::string()) {
    fPath = fFolder.Path() + "session.bin";
    std::ofstream(fPath, std::ios::binary) << bytes;
    fFile = new TFile();
    fFile->fFolderPath = UStrFromNativePath(std::filesystem::path(fPath).parent_path().string());
    fFile->fName = UStrFromNativePath("session.bin");
    bool error = false;
    OpenTFile(fFile, error);
    EXPECT_FALSE(error);
    SetTFileSwap(fFile, bigEndian);
  }
  ~HeadFile() { Close(); }
  void Close() {
    if (fFile == nullptr) return;
    CloseTFile(fFile, true);
    DisposeTFile(fFile);
  }
  std::string Bytes() {
    Close();
    return ReadWholeFile(fPath);
  }
  TTempFolder fFolder;
  std::string fPath;
  TFile* fFile = nullptr;
};

std::string StepNameField(const std::string& name) {
  std::string field(32, '\0');
  field[0] = static_cast<char>(name.size());
  field.replace(1, name.size(), name);
  return field;
}

TEST(NavigationRecordHead, KindByDocumentKind) {
  const std::pair<int16_t, int32_t> cases[] = {{1, 1},  {5, 2},   {6, 3}, {8, 5}, {9, 6}, {17, 11},
                                               {23, 26}, {7, 0},  {2, 0}, {0, 0}, {24, 0}};
  for (const auto& [docKind, want] : cases) EXPECT_EQ(NavigationRecordKind(docKind), want) << docKind;
}

TEST(NavigationRecordHead, GoldenBytesInBothByteOrders) {
  struct Case {
    bool bigEndian;
    std::string kindBytes;
  };
  const Case cases[] = {{true, std::string("\0\0\0\x03", 4)}, {false, std::string("\x03\0\0\0", 4)}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.bigEndian);
    HeadFile f(c.bigEndian);
    bool error = false;
    WriteNavigationRecordHead(f.fFile, 3, "BDAG", error);
    EXPECT_FALSE(error);
    EXPECT_EQ(f.Bytes(), c.kindBytes + StepNameField("BDAG"));
  }
  // A name longer than the field keeps 31 bytes.
  HeadFile f(true);
  bool error = false;
  const std::string longName(40, 'x');
  WriteNavigationRecordHead(f.fFile, 26, longName, error);
  EXPECT_EQ(f.Bytes(), std::string("\0\0\0\x1a", 4) + StepNameField(longName.substr(0, 31)));
}

TEST(NavigationRecordHead, ReadsBackAndRefusesDamagedHeads) {
  const std::string good = std::string("\0\0\0\x0b", 4) + StepNameField("Notes");
  struct Case {
    const char* what;
    std::string bytes;
    bool wantError;
    int32_t wantKind;
    std::string wantName;
  };
  std::string badLength = good;
  badLength[4] = 40;
  const Case cases[] = {
      {"a whole head", good, false, 11, "Notes"},
      {"cut inside the name", good.substr(0, 20), true, 0, ""},
      {"cut inside the kind", good.substr(0, 2), true, 0, ""},
      {"empty", "", true, 0, ""},
      {"a kind from a newer program", std::string("\0\0\0\x40", 4) + StepNameField("Notes"), true, 0, ""},
      {"a negative kind", std::string("\xff\xff\xff\xff", 4) + StepNameField("Notes"), true, 0, ""},
      {"a length byte past the field", badLength, true, 0, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    HeadFile f(true, c.bytes);
    int32_t kind = -5;
    std::string name = "stale";
    bool error = false;
    ReadNavigationRecordHead(f.fFile, kind, name, error);
    EXPECT_EQ(error, c.wantError);
    EXPECT_EQ(kind, c.wantKind);
    EXPECT_EQ(name, c.wantName);
  }
}

TEST(GoToCompletion, TypedNumbersTakeTheCurrentReference) {
  struct Case {
    const char* reference;
    const char* typed;
    bool european;
    bool want;
    const char* completed;
    int32_t prefix;
  };
  const Case cases[] = {
      {"Gen 1:1", "5", false, true, "Gen 5", 4},
      {"Gen 1:1", ":5", false, true, "Gen 1:5", 5},
      {"Gen 1:1", "12 3", false, true, "Gen 12 3", 4},
      {"Gen 1:1", ".5", false, true, "Gen 1.5", 5},
      {"Gen 1:1", ",5", true, true, "Gen 1,5", 5},
      // "," is no verse separator without the European notation.
      {"Gen 1:1", ",5", false, true, "Gen ,5", 4},
      {"1 Sam 3:4", "5", false, true, "1Sam 5", 5},
      {"1 Sam 3:4", ":9", false, true, "1Sam 3:9", 6},
      {"Gen 1:1", "John 3:16", false, false, "John 3:16", 0},
      {"Gen 1:1", "", false, false, "", 0},
      {"", "5", false, false, "5", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.reference) + " + " + c.typed);
    std::string completed;
    int32_t prefix = -1;
    EXPECT_EQ(CompleteGoToText(c.reference, c.typed, c.european, completed, prefix), c.want);
    EXPECT_EQ(completed, c.completed);
    EXPECT_EQ(prefix, c.prefix);
  }
}

TEST(GoToUnitWalk, ChapterStepsLandOnAChaptersFirstVerse) {
  // Twelve chapters of three verses: position p is in chapter (p - 1) / 3 + 1.
  const int32_t count = 36;
  auto chapterOf = [](int32_t p) { return (p - 1) / 3 + 1; };
  auto first = [](int32_t chapter) { return (chapter - 1) * 3 + 1; };
  struct Case {
    const char* what;
    int32_t from;
    bool up, byTen;
    int32_t want;
  };
  const Case cases[] = {
      {"previous from mid-chapter: its own first verse", first(3) + 1, true, false, first(3)},
      {"previous from a first verse: the chapter before", first(3), true, false, first(2)},
      {"previous from the last verse of a chapter", first(4) + 2, true, false, first(4)},
      {"previous in the first chapter", 2, true, false, 1},
      {"previous at the start", 1, true, false, 1},
      {"next", first(3) + 1, false, false, first(4)},
      {"next in the last chapter stops at the end", first(12), false, false, count},
      {"ten back from mid-chapter", first(12) + 1, true, true, first(2)},
      {"ten back from a first verse", first(12), true, true, first(2)},
      {"ten back near the start", first(4), true, true, 1},
      {"ten on", first(1), false, true, first(11)},
      {"ten on near the end", first(9), false, true, count},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(StepOverUnits(c.from, count, c.up, c.byTen, chapterOf), c.want);
  }
  EXPECT_EQ(StepOverUnits(1, 0, false, false, chapterOf), 0);
}

TEST(GoToHitStep, StepsFromThePlaceThroughTheHits) {
  const std::vector<int64_t> hits = {10, 20, 30, 40};
  struct Case {
    const char* what;
    int64_t place;
    bool previous, byTen;
    int32_t want;
  };
  const Case cases[] = {
      {"next from exactly a hit", 20, false, false, 3},
      {"previous from exactly a hit", 20, true, false, 1},
      {"next from between hits", 25, false, false, 3},
      {"previous from between hits", 25, true, false, 2},
      {"next before the first", 5, false, false, 1},
      {"previous before the first beeps", 5, true, false, 0},
      {"next past the last beeps", 45, false, false, 0},
      {"previous past the last", 45, true, false, 4},
      {"next from the last beeps", 40, false, false, 0},
      {"previous from the first beeps", 10, true, false, 0},
      {"ten on stops at the last", 10, false, true, 4},
      {"ten back stops at the first", 40, true, true, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(StepHitIndex(hits.data(), 4, c.place, c.previous, c.byTen), c.want);
  }
  EXPECT_EQ(StepHitIndex(nullptr, 0, 5, false, false), 0);
}

}  // namespace
