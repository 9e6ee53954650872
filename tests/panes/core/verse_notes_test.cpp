#include <gtest/gtest.h>

#include <set>

#include "framework/documents/window.h"
#include "modules/notes/user_notes.h"
#include "modules/tools/loaded_modules.h"
#include "pane_test_support.h"
#include "panes/core/verse_notes.h"
#include "platform/files/file.h"
#include "platform/files/file_make.h"
#include "support/held_keys.h"
#include "text/user/text_rows.h"
#include "../text/unit_group_fixture.h"

using namespace panetest;

namespace {

// A notes file that holds notes for a fixed set of verses.
class TVerseSetNotes : public TProtoUserNotes {
 public:
  TVerseSetNotes(const std::u16string& path, std::set<int32_t> verses) : fVerses(std::move(verses)) {
    fFromFile = new TFile();
    InitTFile(fFromFile, path);
  }
  bool FindNoteIndex(const TProtoModule*, int32_t place, int32_t& note, bool, int32_t) const override {
    auto it = fVerses.find(place);
    note = it == fVerses.end() ? 0 : static_cast<int32_t>(std::distance(fVerses.begin(), it)) + 1;
    return note > 0;
  }
  std::set<int32_t> fVerses;
};

class TNotesPaneDoc : public TTestPaneDoc {
 public:
  explicit TNotesPaneDoc(int16_t kind) : TTestPaneDoc(nullptr, kind) {}
  void AddPaneByName(const std::string& name, int32_t kind, TProtoPane*& pane, bool secondGroup, bool alert,
                     bool& ok) override {
    fAdded.push_back(name);
    pane = Add(kind);
    ok = true;
  }
  void ScrollToPosition(int32_t position, bool, bool, bool, bool) override { fScrolledTo.push_back(position); }
  std::vector<std::string> fAdded;
  std::vector<int32_t> fScrolledTo;
};

// Three open notes files: "Mine" with notes on 5 and 7, "Group" on 7,
// "Old" on 9.
class VerseNotesTest : public PaneTest {
 protected:
  void SetUp() override {
    PaneTest::SetUp();
    fSaved = GetLoadedModulesList(kLoadedUserNotes);
    SetLoadedModulesList(kLoadedUserNotes, &fList);
    fList.AddModule(new TVerseSetNotes(u"/tmp/none/Mine.zazorovo", {5, 7}));
    fList.AddModule(new TVerseSetNotes(u"/tmp/none/Group.zazorovo", {7}));
    fList.AddModule(new TVerseSetNotes(u"/tmp/none/Old.zazorovo", {9}));
    fSavedInput = InputSystem();
    SetInputSystem(&fKeys);
    fSavedHook = gOpenNotesEntryHook;
    gOpenNotesEntryHook = [](int32_t notesIndex, TDocument*, int32_t position, TProtoModule*) {
      sOpened.push_back({notesIndex, position});
    };
    sOpened.clear();
  }
  void TearDown() override {
    gOpenNotesEntryHook = fSavedHook;
    SetInputSystem(fSavedInput);
    SetLoadedModulesList(kLoadedUserNotes, fSaved);
    PaneTest::TearDown();
  }
  TLoadedModulesList fList{kLoadedUserNotes};
  TLoadedModulesList* fSaved = nullptr;
  THeldKeys fKeys;
  TInputSystem* fSavedInput = nullptr;
  TOpenNotesEntryHook fSavedHook = nullptr;
  static inline std::vector<std::pair<int32_t, int32_t>> sOpened;
};

}  // namespace

TEST_F(VerseNotesTest, TheOpenNotesFilesAreAskedInOrderUpToTheSecondHit) {
  struct Case {
    int32_t verse;
    bool found;
    const char* file;
    int32_t note;
    bool several;
  };
  const Case cases[] = {{5, true, "Mine", 1, false}, {7, true, "Group", 1, true}, {9, true, "Old", 1, false},
                        {8, false, "", 0, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.verse);
    int32_t note = -1;
    TProtoUserNotes* file = nullptr;
    bool several = true;
    EXPECT_EQ(FindVerseNotes(nullptr, c.verse, note, file, several), c.found);
    EXPECT_EQ(note, c.note);
    EXPECT_EQ(several, c.several);
    std::string name;
    for (int32_t n = 1; n <= 3; ++n)
      if (fList.GetModule(n) == file) GetVerseNoteFileName(n, c.verse, nullptr, name);
    EXPECT_EQ(name, c.file);
  }
  std::string name = "stale";
  EXPECT_FALSE(GetVerseNoteFileName(3, 7, nullptr, name));  // "Old" has no note there
  EXPECT_TRUE(name.empty());
  EXPECT_FALSE(GetVerseNoteFileName(4, 7, nullptr, name));  // no such file
}

TEST_F(VerseNotesTest, NotesOpenAsPanesOnceEachOrInNewWindows) {
  TNotesPaneDoc doc(kEntryReference);
  bool stopped = true;
  OpenVerseNotes(nullptr, 12, 7, "", &doc, stopped);
  EXPECT_FALSE(stopped);
  EXPECT_EQ(doc.fAdded, (std::vector<std::string>{"Mine", "Group"}));
  EXPECT_EQ(doc.fScrolledTo, (std::vector<int32_t>{12}));
  EXPECT_TRUE(sOpened.empty());

  // Only the named file; with Ctrl held in new windows, and no scroll.
  TNotesPaneDoc other(kEntryReference);
  fKeys.fControl = true;
  OpenVerseNotes(nullptr, 12, 7, "group", &other, stopped);
  EXPECT_TRUE(other.fAdded.empty());
  EXPECT_TRUE(other.fScrolledTo.empty());
  EXPECT_EQ(sOpened, (std::vector<std::pair<int32_t, int32_t>>{{2, 7}}));

  // A parallel window always opens new windows.
  fKeys.fControl = false;
  sOpened.clear();
  TNotesPaneDoc parallel(kEntryParallel);
  OpenVerseNotes(nullptr, 12, 5, "", &parallel, stopped);
  EXPECT_TRUE(parallel.fAdded.empty());
  EXPECT_EQ(sOpened, (std::vector<std::pair<int32_t, int32_t>>{{1, 5}}));
}

TEST_F(VerseNotesTest, FortyOpenWindowsStopTheNewWindowsWithOneAlert) {
  SetText(7003, 26, "No more than ^0 windows.");
  TWindow window(0, nullptr, false, false, false, false);
  for (int n = 0; n < kMaxNotesWindows; ++n) fApp.fWindows.Add(&window);
  fKeys.fControl = true;
  TNotesPaneDoc doc(kEntryReference);
  bool stopped = false;
  OpenVerseNotes(nullptr, 12, 7, "", &doc, stopped);
  EXPECT_TRUE(stopped);
  EXPECT_TRUE(sOpened.empty());
  ASSERT_EQ(fAlerts.fShown.size(), 1u);
  EXPECT_NE(fAlerts.fShown[0].fText.find(u"No more than"), std::u16string::npos);
  fApp.fWindows.Remove(&window);
}

TEST(VerseFirstLineTest, TheVerseLabelIsSkipped) {
  panetexttest::UnitTextFixture f(1, 300, 1);
  TMultiText row(f.group.RowSetup());
  TText* text = row.Text(1);
  text->fRender = &f.render;
  // 40 characters a line: verse 3's label fills the first line; verse 4's
  // label ends line 2 and its first word wraps to line 3.
  const std::string label3 = "Third verse label that fills a line now ";  // 40
  const std::string text3 = "three three three three three three ";     // 36
  const std::string label4 = "4 ";
  const std::string text4 = "four four";
  text->SetTextString(label3 + text3 + label4 + text4, false);
  const int32_t start4 = static_cast<int32_t>(label3.size() + text3.size());
  row.fIndex->AddPair(0, 0);
  row.fIndex->AddSkipRange(0, static_cast<int32_t>(label3.size()), 1, kSkipTypeRef);
  row.fIndex->AddPair(start4, 0);
  row.fIndex->AddSkipRange(start4, static_cast<int32_t>(label4.size()), 2, kSkipTypeRef);
  row.fFirstVerse = 3;
  row.fVerseCount = 2;
  row.LayoutRow(BWRect{0, 200, 0, 300}, 0);
  EXPECT_EQ(GetVerseFirstLine(3, &row), 2);
  EXPECT_EQ(GetVerseFirstLine(4, &row), 3);
  EXPECT_EQ(GetVerseFirstLine(5, &row), 0);  // not in the row
  EXPECT_EQ(GetVerseFirstLine(3, nullptr), 0);
}
