// The session file's frame without windows: the safe write through "-temp",
// the end marker and links, and the record loop of the reader.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "app/sessions/session_records.h"
#include "app/sessions/session_reopen.h"
#include "app/sessions/session_save.h"
#include "framework/documents/document.h"
#include "documents/workspace/zone.h"
#include "foundation/text_convert.h"
#include "platform/data/byte_buffer.h"
#include "platform/files/file.h"
#include "platform/files/file_fields.h"
#include "platform/files/file_make.h"
#include "platform/files/file_names.h"
#include "platform/services/alerts.h"
#include "support/recording_alert_sink.h"
#include "support/temp_path_override.h"

namespace fs = std::filesystem;

namespace {

std::string Bytes(std::initializer_list<int> values) {
  std::string s;
  for (int v : values) s += static_cast<char>(v);
  return s;
}

std::string Int32LE(int32_t v) {
  std::string s;
  for (int i = 0; i < 4; ++i) s += static_cast<char>((static_cast<uint32_t>(v) >> (8 * i)) & 0xFF);
  return s;
}

class SessionFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    fDir = fs::path(fTemp.Path());
    fFolder = new TFile;
    fFolder->fIsFolder = true;
    InitTFile(fFolder, UStrFromNativePath(fDir.string() + "/"));
    SetAlertSink(&fAlerts);
  }
  void TearDown() override {
    SetAlertSink(nullptr);
    DisposeTFile(fFolder);
    ClearSessionDocumentTables();
    gSessionWindowHooks = TSessionWindowHooks{};
  }
  std::string Read(const std::string& name) const {
    std::ifstream in(fDir / name, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }
  void Write(const std::string& name, const std::string& bytes) const {
    std::ofstream(fDir / name, std::ios::binary) << bytes;
  }
  TFile* FileNamed(const std::string& name) const {
    auto* file = new TFile;
    InitTFile(file, UStrFromNativePath((fDir / name).string()));
    return file;
  }
  // Writes the given bytes as the session's content.
  TFile* Save(const std::u16string& name, const std::string& content, bool& error, bool fail = false) {
    return WriteSessionFileSafely(
        name, fFolder,
        [&](TFile* file, bool& err) {
          TByteBuffer b;
          b.SetSize(static_cast<int32_t>(content.size()));
          for (size_t i = 0; i < content.size(); ++i) b.PutByte(static_cast<int32_t>(i), content[i]);
          WriteTFileFromBuffer(file, b, 0, b.GetSize(), false, err);
          if (fail) err = true;
        },
        error);
  }

  TTempFolder fTemp;
  fs::path fDir;
  TFile* fFolder = nullptr;
  TRecordingAlertSink fAlerts;
};

TEST_F(SessionFileTest, SessionNamesCarryTheExtensionOnce) {
  struct Case {
    const char16_t* in;
    const char16_t* want;
  };
  const Case cases[] = {{u"Study", u"Study.quorva"},
                        {u"Study.quorva", u"Study.quorva"},
                        {u"Study.QUORVA", u"Study.QUORVA.quorva"},
                        {u"Study.qvn3", u"Study.qvn3.quorva"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(UStrToMacRoman(c.in));
    EXPECT_EQ(SessionFileName(c.in), c.want);
  }
}

TEST_F(SessionFileTest, SavesGoThroughATempFileThatNeverOutlivesASuccess) {
  bool error = false;
  TFile* first = Save(u"Study", "one", error);
  ASSERT_FALSE(error);
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(Read("Study.quorva"), "one");
  EXPECT_FALSE(fs::exists(fDir / "Study-temp.quorva"));
  DisposeTFile(first);

  // The same contents again: the target is left as it was.
  const auto stamp = fs::last_write_time(fDir / "Study.quorva");
  DisposeTFile(first = Save(u"Study.quorva", "one", error));
  EXPECT_FALSE(error);
  EXPECT_EQ(fs::last_write_time(fDir / "Study.quorva"), stamp);
  EXPECT_FALSE(fs::exists(fDir / "Study-temp.quorva"));

  // New contents replace the old; a stale "-temp" file does not leak into it.
  Write("Study-temp.quorva", "stale leftovers longer than the session");
  DisposeTFile(first = Save(u"Study", "two", error));
  EXPECT_FALSE(error);
  EXPECT_EQ(Read("Study.quorva"), "two");
  EXPECT_FALSE(fs::exists(fDir / "Study-temp.quorva"));
}

TEST_F(SessionFileTest, AFailedWriteLeavesTheTargetAndUnrelatedFilesAlone) {
  Write("Study.quorva", "the saved session");
  Write("Study", "someone's notes");
  Write("Study.qvn3", "an older session kept by hand");
  bool error = false;
  TFile* left = Save(u"Study", "half", error, /*fail=*/true);
  EXPECT_TRUE(error);
  ASSERT_NE(left, nullptr);
  EXPECT_EQ(GetTFileName(left), u"Study-temp.quorva");
  DisposeTFile(left);
  EXPECT_EQ(Read("Study.quorva"), "the saved session");
  EXPECT_EQ(Read("Study"), "someone's notes");
  EXPECT_EQ(Read("Study.qvn3"), "an older session kept by hand");
}

TEST_F(SessionFileTest, ASessionWithoutWindowsIsTheEndMarkerAlone) {
  bool error = false;
  TFile* file = WriteSessionFileSafely(u"Empty", fFolder, &WriteSessionWindows, error);
  ASSERT_FALSE(error);
  DisposeTFile(file);
  EXPECT_EQ(Read("Empty.quorva"), Bytes({0xFF, 0xFF, 0xFF, 0x7F}));
}

// ---- Reading ----

class SessionReadTest : public SessionFileTest {
 protected:
  // Opens a file of the given bytes and reads it as a session.
  bool Reopen(const std::string& bytes, TSessionReopenResult& result) {
    Write("S.quorva", bytes);
    TFile* file = FileNamed("S.quorva");
    bool error = false;
    ReopenSessionFile(file, false, false, error, result);
    DisposeTFile(file);
    return !error;
  }
};

TEST_F(SessionReadTest, RecordCodesOutsideWindows) {
  int libraryShown = 0;
  static int* shown = nullptr;
  shown = &libraryShown;
  gSessionWindowHooks.showLibraryWindow = [] { ++*shown; };
  struct Case {
    const char* what;
    std::string bytes;
    bool ok;
    bool newer;
    int library;
  };
  const Case cases[] = {
      {"empty file", "", true, false, 0},
      {"end marker only", Int32LE(0x7FFFFFFF), true, false, 0},
      {"library window then end", Int32LE(21) + Int32LE(0x7FFFFFFF), true, false, 1},
      {"code 19 is newer", Int32LE(19), false, true, 0},
      {"code 28 is newer", Int32LE(21) + Int32LE(28) + Int32LE(21), false, true, 1},
      {"zone tree outside a window", Int32LE(-4), false, false, 0},
      {"window end outside a window", Int32LE(-2), false, false, 0},
      {"cut-short window header", Int32LE(-1) + Bytes({1, 2, 3}), false, false, 0},
      {"document without its reader", Int32LE(2) + Int32LE(0), false, false, 0},
      {"trailing bytes after the marker", Int32LE(0x7FFFFFFF) + Bytes({1, 2}), true, false, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    libraryShown = 0;
    fAlerts.fShown.clear();
    TSessionReopenResult result;
    EXPECT_EQ(Reopen(c.bytes, result), c.ok) << result.fProblem;
    EXPECT_EQ(result.fNewer, c.newer);
    EXPECT_EQ(fAlerts.fShown.size(), c.newer ? 1u : 0u);  // the newer-file alert, once
    EXPECT_EQ(libraryShown, c.library);
    EXPECT_TRUE(result.fWorkspaces.empty());
  }
  EXPECT_FALSE(IsReopeningSession());
}

TEST_F(SessionReadTest, ADocumentOutsideAWorkspaceOpensInItsOwnWindow) {
  std::vector<ESessionOpenMode> modes;
  SetSessionDocumentOpener(27, [&](int32_t code, TByteBuffer& b, int32_t& pos, bool swap,
                                   const TSessionOpenRequest& request, bool& ok, TDocument*& made) {
    EXPECT_EQ(code, 27);
    modes.push_back(request.fMode);
    if (b.GetSize() - pos < 8) return false;
    pos += 4;
    ok = b.GetInt32(pos, swap) <= 3;  // the document's own version
    pos += 4;
    made = nullptr;
    return true;
  });
  TSessionReopenResult result;
  EXPECT_TRUE(Reopen(Int32LE(27) + Int32LE(1) + Int32LE(27) + Int32LE(2) + Int32LE(0x7FFFFFFF), result));
  EXPECT_EQ(modes, (std::vector<ESessionOpenMode>{ESessionOpenMode::kOwnWindow, ESessionOpenMode::kOwnWindow}));

  // A document that refuses its record stops the read as a newer file.
  EXPECT_FALSE(Reopen(Int32LE(27) + Int32LE(9) + Int32LE(0x7FFFFFFF), result));
  EXPECT_TRUE(result.fNewer);
  // A record cut short is damage, not a newer file.
  TSessionReopenResult cut;
  EXPECT_FALSE(Reopen(Int32LE(27) + Bytes({1}), cut));
  EXPECT_FALSE(cut.fNewer);
}

// A word study whose search runs again after a read.
class TRerunDoc : public TDocument {
 public:
  TRerunDoc() : TDocument(nullptr) {}
  int16_t GetDocKind() override { return 24; }
  void DoOKButton(bool, bool, bool& done) override {
    ++fRuns;
    done = true;
  }
  int fRuns = 0;
};

std::vector<TDocument*> gPlaced;

TEST_F(SessionReadTest, RestoredSearchesRunAgainUnlessTheLibraryPlacesTheDocuments) {
  std::vector<std::unique_ptr<TRerunDoc>> made;
  SetSessionDocumentOpener(27, [&](int32_t, TByteBuffer&, int32_t& pos, bool, const TSessionOpenRequest&, bool&,
                                   TDocument*& document) {
    pos += 4;
    made.push_back(std::make_unique<TRerunDoc>());
    document = made.back().get();
    return true;
  });
  gPlaced.clear();
  gSessionWindowHooks.placeInLibrary = [](const std::vector<TDocument*>& documents) { gPlaced = documents; };
  const std::string bytes = Int32LE(27) + Int32LE(27) + Int32LE(0x7FFFFFFF);

  TSessionReopenResult result;
  ASSERT_TRUE(Reopen(bytes, result));
  ASSERT_EQ(made.size(), 2u);
  EXPECT_EQ(made[0]->fRuns, 1);
  EXPECT_EQ(made[1]->fRuns, 1);
  EXPECT_TRUE(gPlaced.empty());

  made.clear();
  Write("S.quorva", bytes);
  TFile* file = FileNamed("S.quorva");
  bool error = false;
  TSessionReopenResult forLibrary;
  ReopenSessionFile(file, false, true, error, forLibrary, true);
  DisposeTFile(file);
  ASSERT_FALSE(error);
  ASSERT_EQ(made.size(), 2u);
  EXPECT_EQ(made[0]->fRuns, 0);  // the library runs what it shows
  EXPECT_EQ(gPlaced, (std::vector<TDocument*>{made[0].get(), made[1].get()}));
}

TEST(SessionReopenTitles, UntitledWindowsOfAnAdoptedFileTakeItsName) {
  struct Case {
    const char16_t* title;
    const char16_t* want;  // empty: the window keeps its title
  };
  const Case cases[] = {
      {u"Untitled", u"Study"},         {u"Untitled 3", u"Study 2"}, {u"Untitled X", u""},
      {u"Romans notes", u""},          {u"Untitled7", u"Study 3"},
  };
  int32_t counter = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(UStrToMacRoman(c.title));
    EXPECT_EQ(AdoptedWindowTitle(c.title, u"Untitled", u"Study", counter), c.want);
  }
  EXPECT_EQ(counter, 3);
}

TEST_F(SessionReadTest, AMissingFileIsAnError) {
  TFile* file = FileNamed("Gone.quorva");
  bool error = false;
  TSessionReopenResult result;
  ReopenSessionFile(file, false, false, error, result);
  DisposeTFile(file);
  EXPECT_TRUE(error);
}

TEST(SessionRecordCodes, ClassifyAndJoinTheReopenedList) {
  struct Case {
    int32_t code;
    ESessionRecordKind kind;
    bool joins;
    bool joinsForLibrary;
  };
  const Case cases[] = {
      {0, ESessionRecordKind::kDocument, true, true},     {1, ESessionRecordKind::kDocument, true, true},
      {10, ESessionRecordKind::kDocument, false, true},   {12, ESessionRecordKind::kDocument, false, true},
      {112, ESessionRecordKind::kDocument, false, true},  {14, ESessionRecordKind::kDocument, false, false},
      {17, ESessionRecordKind::kDocument, false, false},  {18, ESessionRecordKind::kDocument, true, true},
      {118, ESessionRecordKind::kDocument, true, true},   {27, ESessionRecordKind::kDocument, true, true},
      {24, ESessionRecordKind::kDocument, false, false},  {21, ESessionRecordKind::kShowWindow, false, false},
      {22, ESessionRecordKind::kShowWindow, false, false}, {19, ESessionRecordKind::kNewer, false, false},
      {28, ESessionRecordKind::kNewer, false, false},     {199, ESessionRecordKind::kNewer, false, false},
      {200, ESessionRecordKind::kEnd, false, false},      {-3, ESessionRecordKind::kEnd, false, false},
      {-6, ESessionRecordKind::kEnd, false, false},       {-5, ESessionRecordKind::kFrame, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.code);
    EXPECT_EQ(ClassifySessionRecord(c.code), c.kind);
    EXPECT_EQ(SessionCodeJoinsReopened(c.code, false), c.joins);
    EXPECT_EQ(SessionCodeJoinsReopened(c.code, true), c.joinsForLibrary);
  }
}

TEST(SessionModuleName, CountedFieldOf32BytesRoundTripsAndRefusesDamage) {
  TByteBuffer b;
  int32_t pos = 4;
  b.SetSize(4);
  WriteSessionModuleName(b, pos, "ESV");
  EXPECT_EQ(pos, 36);
  EXPECT_EQ(b.GetSize(), 36);
  EXPECT_EQ(b.GetByte(4), 3);
  EXPECT_EQ(b.GetByte(5), 'E');
  EXPECT_EQ(b.GetByte(8), 0);
  std::string name;
  int32_t at = 4;
  ASSERT_TRUE(ReadSessionModuleName(b, at, name));
  EXPECT_EQ(name, "ESV");
  EXPECT_EQ(at, 36);

  b.PutByte(4, 40);  // longer than the field
  at = 4;
  EXPECT_FALSE(ReadSessionModuleName(b, at, name));
  at = 8;  // the field would pass the end
  EXPECT_FALSE(ReadSessionModuleName(b, at, name));
}

}  // namespace
