#pragma once
// Tool modules and notes files for the notes tests: a tool whose paragraph
// positions are article × 100 + paragraph, hooks that place its notes, and
// helpers that write notes files and make notes.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "framework/modules/proto_module.h"
#include "modules/notes/notes_file.h"
#include "modules/notes/user_notes.h"

class TVersion;

class TFakeNotesTool : public TProtoModule {
 public:
  explicit TFakeNotesTool(const std::string& name, bool userMade = false) : fUserMade(userMade) {
    SetModuleName(name);
  }
  bool IsToolModule() const override { return true; }
  bool IsUserModule() const override { return fUserMade; }
  bool fUserMade;
};

class TFakeParallel : public TProtoModule {
 public:
  bool IsParallelModule() const override { return true; }
};

// Installs the tool place hooks, a fixed clock and a counter of sync requests
// for the life of a test.
class TNotesHooks {
 public:
  TNotesHooks();
  ~TNotesHooks();
  static int gSyncRequests;
  static double gNow;

 private:
  TNoteToolArticleProc fArticle;
  TNoteToolFirstParagraphProc fFirst;
};

TNoteTextInfoRec MakeNote(const std::string& text, int32_t bk = 0, int32_t vs = 0, int32_t ch = 0,
                          double time = 0);
std::string NoteText(const TNoteTextInfoRec& note);

// A group built from whole notes.
TNewUserNoteInfo MakeToolGroup(const std::string& name, const std::vector<TNoteTextInfoRec>& notes);
// Text notes carry their verse in bkNum and vsNum.
TNewUserNoteInfo MakeTextGroup(int32_t corpus, const std::vector<TNoteTextInfoRec>& notes);

bool WriteNotesFixture(const std::string& path, const NotesFileImage& image);
std::vector<uint8_t> FileBytes(const std::string& path);

// One note of an old-format file: its verse, text, one style run in fontCode
// (size 12, colour 1) and its date.
struct TOldNoteSpec {
  int16_t book = 1;
  int16_t verse = 1;
  std::string text;
  double date = 0;
  int16_t fontCode = -1;
};
struct TOldFileSpec {
  int16_t corpus = 0;
  std::vector<TOldNoteSpec> notes;
  std::vector<std::pair<int32_t, std::string>> fonts;
  bool hasFonts = true;
  bool hasDates = true;
};
// The bytes of an old-format notes file, spelled out field by field (big-endian).
std::vector<uint8_t> OldNotesBytes(const TOldFileSpec& spec);
bool WriteBytesFile(const std::string& path, const std::vector<uint8_t>& bytes);

// A small Bible text written into the folder and opened (nil when it cannot be).
std::unique_ptr<TVersion> OpenNotesTestText(const std::string& folder);
