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
#include "support/old_notes_writer.h"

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

// A small Bible text written into the folder and opened (nil when it cannot be).
std::unique_ptr<TVersion> OpenNotesTestText(const std::string& folder);
