// The tool and notes panes beside a text: which note or tool entry they show
// for the leading text's verse, the notes list they keep, their size steps,
// and finding, adding and refreshing the notes pane of a notes file.

#include "panes/document/horiz_panes.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "highlights/color_hilite.h"
#include "highlights/hilite_apply.h"
#include "highlights/hilite_data.h"
#include "highlights/hilite_files.h"
#include "platform/files/file.h"
#include "platform/text/text_services.h"
#include "support/temp_path_override.h"
#include "modules/notes/user_notes.h"
#include "modules/text/proto_version.h"
#include "modules/text/ref_list.h"
#include "modules/text/references/reference_fixture.h"
#include "modules/tools/helps_version.h"
#include "modules/tools/tool_file_writer.h"
#include "panes/core/pane_test_support.h"
#include "panes/graphic/pane_view_classes.h"
#include "panes/notes/notes_pane_links.h"
#include "settings/records/pane_display_rec.h"
#include "settings/texts/notes_display_rec.h"

namespace {

using panetest::PaneTest;
using panetest::TTestPaneDoc;

class THorizPlainText : public TProtoVersion {
 public:
  THorizPlainText() : TProtoVersion(nullptr) { SetModuleName("KJV"); }
  int32_t GetNumUnits() const override { return 500; }
};

// Notes at the given places, in the order given (repeats allowed).
class TPlaceNotes : public TProtoUserNotes {
 public:
  explicit TPlaceNotes(std::vector<int32_t> places) : fPlaces(std::move(places)) { SetModuleName("journal"); }
  int32_t GetNoteCount(const TProtoModule* module) const override {
    return module != nullptr ? static_cast<int32_t>(fPlaces.size()) : 0;
  }
  bool GetNotePosition(const TProtoModule*, int32_t note, int32_t& charNum, int32_t& place) const override {
    if (note < 1 || note > static_cast<int32_t>(fPlaces.size())) return false;
    place = fPlaces[static_cast<size_t>(note) - 1];
    charNum = 0;
    return true;
  }
  bool FindGroup(int32_t corpus, const std::string& toolName, int32_t& group, bool isTool) const override {
    group = fGroup;
    return fGroup > 0;
  }
  std::vector<int32_t> fPlaces;
  int32_t fGroup = 0;
};

// A text window whose list holds the given items of its main text.
class TListDoc : public TTestPaneDoc {
 public:
  explicit TListDoc(int16_t kind = 5) : TTestPaneDoc(nullptr, kind), fList(&fText) {
    fMainModule = &fText;
    fTextPanes = true;
  }
  TObj* GetRefList() override { return &fList; }
  void SetItems(const std::vector<int64_t>& items) { fList.SetItems(items); }
  void MakePane(int32_t kind, TProtoPane*& pane) override {
    if (kind == kHorizNotesPane) {
      auto* notes = new THorizNotesPane(this);
      notes->fNotesModule = fNotes;
      pane = notes;
    } else {
      TTestPaneDoc::MakePane(kind, pane);
    }
  }
  void AddPaneByName(const std::string& name, int32_t kind, TProtoPane*& pane, bool secondGroup, bool alert,
                     bool& ok) override {
    fAdded.push_back(name + (secondGroup ? " beside" : " below"));
    pane = Add(kind);
    ok = true;
  }
  THorizPlainText fText;
  TRefList fList;
  TProtoUserNotes* fNotes = nullptr;
  std::vector<std::string> fAdded;
};

constexpr int64_t kHeading = kFirstNonVerseRef + 3;

class HorizPanesTest : public PaneTest {
 protected:
  void TearDown() override {
    gHorizPaneHooks = THorizPaneHooks{};
    gNotesPaneHooks = TNotesPaneHooks{};
    PaneTest::TearDown();
  }
};

TEST_F(HorizPanesTest, NotesListHoldsEachNotedVerseOnceInOrder) {
  TListDoc doc;
  TPlaceNotes notes({40, 20, 40, 70});
  THorizNotesPane pane(&doc);
  pane.fNotesModule = &notes;
  pane.fCurrentEntry = 9;
  EXPECT_EQ(pane.RebuildNotesList(), 3);
  EXPECT_EQ(pane.NotesListItems(), (std::vector<int64_t>{20, 40, 70}));
  EXPECT_EQ(pane.fCurrentEntry, 3);  // lowered to the count
  TProtoRefList* list = nullptr;
  pane.GetRefList(list);
  ASSERT_NE(list, nullptr);
  EXPECT_EQ(list->fCount, 3);

  pane.fNotesModule = nullptr;
  EXPECT_EQ(pane.RebuildNotesList(), 0);
  EXPECT_EQ(pane.fCurrentEntry, 0);
}

TEST_F(HorizPanesTest, NotesPaneShowsTheVersesNoteOrTheNearestBefore) {
  TListDoc doc;
  TPlaceNotes notes({20, 40});
  THorizNotesPane pane(&doc);
  pane.fNotesModule = &notes;
  doc.SetItems({10, 20, 30, kHeading, 40, 50});
  pane.RebuildNotesList();
  struct Case {
    int32_t index;
    bool exact;
    int32_t want;
  };
  const Case cases[] = {
      {2, false, 1}, {3, false, 1}, {3, true, 0},  {4, false, 1}, {1, false, 0},
      {5, false, 2}, {6, false, 2}, {0, false, 0}, {-1, false, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.index);
    int32_t entry = -1, second = -1;
    pane.FindEntryForVerse(c.index, entry, second, c.exact);
    EXPECT_EQ(entry, c.want);
    EXPECT_EQ(second, c.want);
  }
  // A list that starts with a heading: its first verse stands for it.
  doc.SetItems({kHeading, 20, 30});
  int32_t entry = 0, second = 0;
  pane.FindEntryForVerse(1, entry, second, false);
  EXPECT_EQ(entry, 1);

  // The pane follows the leading text; a heading keeps the note shown.
  doc.SetItems({10, 20, 30, kHeading, 40, 50});
  pane.UpdatePosition(false, false, true, 5, 0, 0);
  EXPECT_EQ(pane.fCurrentEntry, 2);
  EXPECT_EQ(pane.GetTextIndex(), 5);
  pane.UpdatePosition(false, false, true, 1, 0, 0);
  EXPECT_EQ(pane.fCurrentEntry, 2);
}

TEST_F(HorizPanesTest, ToolPaneFollowsVersesAndSkipsItemsThatAreNoVerse) {
  TListDoc doc;
  doc.SetItems({100, 200, kHeading, 300});
  gHorizPaneHooks.toolEntriesForVerse = [](TProtoVersion*, TProtoVersion*, int32_t verse, bool wantLast, int32_t& first,
                                           int32_t& last) {
    first = verse / 100;
    last = wantLast ? first + 1 : 0;
    return true;
  };
  THorizHelpsPane pane(&doc);
  pane.fModule = &doc.fText;
  pane.UpdatePosition(false, false, true, 2, 0, 0);
  EXPECT_EQ(pane.fCurrentEntry, 2);
  pane.UpdatePosition(false, false, true, 3, 0, 0);  // a heading
  EXPECT_EQ(pane.fCurrentEntry, 2);
  EXPECT_EQ(pane.fTextIndex, 3);
  pane.UpdatePosition(false, false, false, 4, 0, 7);  // not mapped: the given entry
  EXPECT_EQ(pane.fCurrentEntry, 7);
  pane.UpdatePosition(false, false, true, 4, 0, 0);  // same index, not forced
  EXPECT_EQ(pane.fCurrentEntry, 7);
  pane.UpdatePosition(false, true, true, 4, 0, 0);
  EXPECT_EQ(pane.fCurrentEntry, 3);

  gHorizPaneHooks.toolOutlineName = [](TProtoVersion*, int32_t entry, std::string& name) {
    name = entry == 3 ? "Romans" : "";
    return entry == 3;
  };
  std::string name, title, detail;
  pane.GetPaneTitle(name, title, detail);
  EXPECT_EQ(detail, title + " (Romans) ");

  int32_t entry = 0, last = 0;
  pane.FindEntryForVerse(4, entry, last, true);
  EXPECT_EQ(last, 4);
  doc.fTextPanes = false;
  pane.FindEntryForVerse(4, entry, last, true);
  EXPECT_EQ(entry, 0);
}

TEST_F(HorizPanesTest, SizeStepsStopAtTheirLimits) {
  TListDoc doc;
  THorizHelpsPane tool(&doc);
  ASSERT_NE(tool.GetDisplayRec(), nullptr);
  tool.GetDisplayRec()->size = 18;
  tool.GetDisplayRec()->refsize = 7;
  tool.StepSize(false);
  tool.StepSize(false);
  EXPECT_EQ(tool.GetDisplayRec()->size, 19);
  EXPECT_EQ(tool.GetDisplayRec()->refsize, 7);  // the reference size is the window's
  tool.GetDisplayRec()->size = 1;
  tool.StepSize(true);
  EXPECT_EQ(tool.GetDisplayRec()->size, 1);

  THorizNotesPane notes(&doc);
  ASSERT_NE(notes.GetDisplayRec(), nullptr);
  gHorizPaneHooks.notesStandardizeFonts = [] { return false; };
  notes.GetDisplayRec()->sizeoffset = 8;
  notes.GetDisplayRec()->size = 12;
  notes.StepSize(false);
  notes.StepSize(false);
  EXPECT_EQ(notes.GetDisplayRec()->sizeoffset, 9);
  EXPECT_EQ(notes.GetDisplayRec()->size, 12);
  gHorizPaneHooks.notesStandardizeFonts = [] { return true; };
  notes.StepSize(false);
  EXPECT_EQ(notes.GetDisplayRec()->size, 13);
}

TEST_F(HorizPanesTest, NotesPaneIsFoundOrAddedByWindowKind) {
  TPlaceNotes notes({20});
  struct Case {
    int16_t kind;
    bool fromSearch;
    bool added;
  };
  const Case cases[] = {{5, false, true}, {6, true, true}, {8, false, true},
                        {1, false, true}, {1, true, false}, {3, false, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.kind);
    TListDoc doc(c.kind);
    doc.fNotes = &notes;
    TProtoPane* pane = FindOrAddNotesPane(&doc, "journal", c.fromSearch);
    EXPECT_EQ(pane != nullptr, c.added);
    EXPECT_EQ(doc.fAdded.size(), c.added ? 1u : 0u);
    if (!c.added) continue;
    // Found, not added, the second time.
    EXPECT_EQ(FindOrAddNotesPane(&doc, "journal", c.fromSearch), pane);
    EXPECT_EQ(doc.fAdded, (std::vector<std::string>{"journal beside"}));
  }
  TListDoc doc;
  doc.fNotes = &notes;
  gNotesPaneHooks.shiftHeld = [] { return true; };
  FindOrAddNotesPane(&doc, "journal", false);
  EXPECT_EQ(doc.fAdded, (std::vector<std::string>{"journal below"}));
  TListDoc quiet;
  gNotesPaneHooks.suppressParallel = [] { return true; };
  EXPECT_EQ(FindOrAddNotesPane(&quiet, "journal", false), nullptr);
}

TEST_F(HorizPanesTest, RefreshShowsTheNewNoteOfTheVerse) {
  TListDoc doc;
  doc.SetItems({10, 20, 30, 40});
  TPlaceNotes notes({40});
  doc.fNotes = &notes;
  auto* pane = dynamic_cast<THorizNotesPane*>(FindOrAddNotesPane(&doc, "journal", false));
  ASSERT_NE(pane, nullptr);
  pane->RebuildNotesList();
  notes.fPlaces = {40, 20};  // a note added at verse 20
  EXPECT_TRUE(RefreshNotesPanes(&doc, &notes, 20, true));
  EXPECT_EQ(pane->NotesListItems(), (std::vector<int64_t>{20, 40}));
  EXPECT_EQ(pane->fCurrentEntry, 1);
  TPlaceNotes other({});
  EXPECT_FALSE(RefreshNotesPanes(&doc, &other, 20, true));
}

TEST_F(HorizPanesTest, NotesPaneDisplaysAsItsNotesFileSays) {
  TListDoc doc;
  TPlaceNotes notes({20});
  notes.fDisplayRec = std::make_unique<TNotesDisplayRec>();
  notes.fDisplayRec->size = 17;
  notes.fIsNewFormat = true;
  notes.fGroup = 3;
  THorizNotesPane pane(&doc);
  pane.fNotesModule = &notes;
  pane.LoadDisplaySettings(false);
  EXPECT_EQ(pane.GetDisplayRec()->size, 17);
  TObj* list = nullptr;
  TDisplaySourceRec source;
  pane.GetDisplaySource(list, source);
  EXPECT_EQ(source.pointer, &notes);
  EXPECT_EQ(source.first, 3);
  notes.fGroup = 0;  // no group for the window's text
  pane.GetDisplaySource(list, source);
  EXPECT_EQ(source.first, 0);
  std::string name;
  pane.GetModuleName(name);
  EXPECT_EQ(name, "journal");
}

TEST_F(HorizPanesTest, TheWindowMakesToolAndNotesPanesBesideTheText) {
  TListDoc doc;
  const struct {
    int32_t kind;
    const char* made;
  } cases[] = {{kHorizToolPane, "THorizHelpsPane"}, {kHorizNotesPane, "THorizNotesPane"}};
  for (const auto& c : cases) {
    std::unique_ptr<TProtoPane> pane(MakeGraphicPaneOfKind(&doc, c.kind));
    ASSERT_NE(pane, nullptr);
    EXPECT_EQ(pane->ClassName(), c.made);
    EXPECT_EQ(pane->GetPaneKind(), c.kind);
  }
}

}  // namespace

namespace {

class TLexiconNamedTool : public THelpsVersion {
 public:
  TLexiconNamedTool() : THelpsVersion(nullptr) { fModuleName = "Lexicon"; }
};

TEST_F(HorizPanesTest, ToolPaneBesideATextReportsItsToolsParagraphHighlights) {
  panetest::TRecordingPaneApp app;
  TEntryApplication* savedApp = gApplication;
  gApplication = &app;
  TTempFolder temp;
  const std::u16string savedFolder = gHighlightFilesFolder;
  gHighlightFilesFolder = UStrFromNativePath(temp.Path());
  auto hilite = std::make_unique<TColorHilite>(u"Tool.hlt");
  gColorHilite = hilite.get();
  {
    TListDoc doc;
    TLexiconNamedTool tool;
    THorizHelpsPane pane(&doc);
    pane.fModule = &tool;
    int32_t set = 0, entry = 0;
    EXPECT_FALSE(pane.GetHiliteAt(5, set, entry));
    pane.ApplyToolHilite(3, &pane, 5, 6, 0, kHiliteUnitEnd, false);
    // Units of the pane are the tool's paragraphs themselves.
    EXPECT_TRUE(pane.GetHiliteAt(5, set, entry));
    EXPECT_GT(set, 0);
    EXPECT_TRUE(pane.GetHiliteAt(6, set, entry));
    EXPECT_FALSE(pane.GetHiliteAt(7, set, entry));
    // Without a pane text there is no selection to highlight.
    EXPECT_FALSE(pane.HiliteSelection(3));
  }
  gColorHilite = nullptr;
  hilite.reset();
  gHighlightFilesFolder = savedFolder;
  gApplication = savedApp;
}

}  // namespace

// ---- A commentary beside a text ------------------------------------------------------

namespace {

// Three articles of a commentary (entries 1-2, 3-5 and 6-7) whose first
// field, a Scripture field, names Gen 1:3, Gen 2:4 and Exod 1:2, and a text
// window over the Bible text whose verses it follows.
class CommentaryPaneTest : public HorizPanesTest {
 protected:
  void SetUp() override {
    HorizPanesTest::SetUp();
    TToolFileSpec spec;
    spec.language = 1;
    spec.fields = {{"Scripture", -1, {}, {{1, 3}, {1, 14}, {2, 2}}, {}}};
    spec.articleTitle = {1, 2, 3};
    spec.articleStart = {1, 3, 6};
    spec.entryWordTotals = {1, 2, 3, 4, 5, 6, 7};
    const std::string path = fTemp.Path() + "Commentary.tool";
    ASSERT_TRUE(WriteToolFile(spec).WriteFile(path));
    bool err = false;
    fTool = THelpsVersion::Create(OpenModuleTestFile(path), err, false, 0);
    ASSERT_FALSE(err);
    ASSERT_NE(fTool, nullptr);
    ASSERT_TRUE(fToolBooks.fLoadedOK);
    fTool->fVsTable = std::move(fToolBooks.fVsTable);
    fTool->fVsMatch = std::move(fToolBooks.fVsMatch);
  }
  // A verse of the text as its lists hold it.
  int32_t Rel(int32_t book, int32_t chapter, int32_t verse) const { return fText.V(book, chapter, verse); }

  TTempPathOverride fTemp;
  TReferenceTestText fText;
  TReferenceTestText fToolBooks;
  std::unique_ptr<THelpsVersion> fTool;
};

TEST_F(CommentaryPaneTest, AVerseLeadsToTheArticleThatCoversIt) {
  struct Case {
    const char* what;
    int32_t verse;
    int32_t first;
    int32_t last;  // asked for: only a verse with an entry of its own has one
  };
  const Case cases[] = {
      {"a verse with an entry", Rel(1, 1, 3), 1, 2},
      {"a verse between entries: the article before", Rel(1, 1, 5), 1, 0},
      {"the middle article", Rel(1, 2, 4), 3, 5},
      {"the last article runs to the last entry", Rel(2, 1, 2), 6, 7},
      {"a verse past the last entry", Rel(3, 1, 1), 6, 0},
      {"a verse before every entry", Rel(1, 1, 1), 1, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    int32_t first = -1, last = -1;
    EXPECT_TRUE(ToolEntriesForVerse(fTool.get(), &fText, c.verse, true, first, last));
    EXPECT_EQ(first, c.first);
    EXPECT_EQ(last, c.last);
    EXPECT_TRUE(ToolEntriesForVerse(fTool.get(), &fText, c.verse, false, first, last));
    EXPECT_EQ(last, 0);
  }
  // What cannot be placed gives nothing: the pane then stays where it is.
  int32_t first = -1, last = -1;
  EXPECT_FALSE(ToolEntriesForVerse(fTool.get(), nullptr, Rel(1, 1, 3), true, first, last));
  EXPECT_EQ(first, 0);
  EXPECT_FALSE(ToolEntriesForVerse(&fText, &fText, Rel(1, 1, 3), true, first, last));
  EXPECT_FALSE(ToolEntriesForVerse(fTool.get(), &fText, 40000, true, first, last));
  fTool->fVsTable.reset();
  EXPECT_FALSE(ToolEntriesForVerse(fTool.get(), &fText, Rel(1, 1, 3), true, first, last));
}

// A text window over the fixture text's verses.
class TVerseListDoc : public TTestPaneDoc {
 public:
  explicit TVerseListDoc(TProtoVersion* text) : TTestPaneDoc(nullptr, 5), fList(text) {
    fMainModule = text;
    fTextPanes = true;
  }
  TObj* GetRefList() override { return &fList; }
  TRefList fList;
};

TEST_F(CommentaryPaneTest, TheInstalledPaneFollowsTheLeadingTextsVerse) {
  InstallHorizPaneHooks();
  TVerseListDoc doc(&fText);
  doc.fList.SetItems({Rel(1, 1, 3), Rel(1, 2, 1), Rel(1, 2, 4), kHeading, Rel(2, 1, 2)});
  THorizHelpsPane pane(&doc);
  pane.fModule = fTool.get();
  const struct {
    int32_t index;
    int32_t entry;
  } steps[] = {{1, 1}, {2, 1}, {3, 3}, {4, 3}, {5, 6}};
  for (const auto& s : steps) {
    SCOPED_TRACE(s.index);
    pane.UpdatePosition(false, false, true, s.index, 0, 0);
    EXPECT_EQ(pane.fCurrentEntry, s.entry);
  }
  int32_t entry = 0, last = 0;
  pane.FindEntryForVerse(3, entry, last, true);
  EXPECT_EQ(entry, 3);
  EXPECT_EQ(last, 5);
}

}  // namespace
