// A text window with a text pane, a tool pane beside it and a notes pane
// below, following one verse, written into a session record and rebuilt
// from it into a fresh window that follows verses the same way.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "../../modules/text/references/reference_fixture.h"
#include "../../text/layout/fixed_metrics_render.h"
#include "../core/pane_test_support.h"
#include "foundation/text_convert.h"
#include "modules/notes/user_notes.h"
#include "modules/text/ref_list.h"
#include "foundation/typed_arrays.h"
#include "panes/document/horiz_panes.h"
#include "panes/document/pane_layout.h"
#include "panes/document/text_pane.h"
#include "panes/navigation/goto_info.h"
#include "panes/panetext/pane_text.h"
#include "panes/textwindow/pane_doc.h"
#include "panes/textwindow/pane_doc_saved_panes.h"
#include "panes/textwindow/pane_doc_session.h"
#include "app/sessions/session_records.h"
#include "documents/workspace/zone.h"
#include "platform/data/byte_buffer.h"
#include "platform/files/file.h"
#include "settings/lists/interlinear_sets.h"
#include "settings/records/pane_display_rec.h"
#include "support/temp_path_override.h"

using namespace panetest;

namespace {

// Notes at fixed verses of any text.
class TVerseNotes : public TProtoUserNotes {
 public:
  explicit TVerseNotes(std::vector<int32_t> places) : fPlaces(std::move(places)) { SetModuleName("journal"); }
  int32_t GetNoteCount(const TProtoModule* module) const override {
    return module != nullptr ? static_cast<int32_t>(fPlaces.size()) : 0;
  }
  bool GetNotePosition(const TProtoModule*, int32_t note, int32_t& charNum, int32_t& place) const override {
    if (note < 1 || note > static_cast<int32_t>(fPlaces.size())) return false;
    place = fPlaces[static_cast<size_t>(note) - 1];
    charNum = 0;
    return true;
  }
  std::vector<int32_t> fPlaces;
};

TProtoVersion* gTexts[2] = {nullptr, nullptr};  // the main text, the tool
TProtoUserNotes* gNotes = nullptr;

TProtoVersion* Lookup(const std::string& name) {
  for (TProtoVersion* module : gTexts)
    if (module != nullptr && module->GetModuleName() == name) return module;
  return nullptr;
}

// The module entry stands behind these names in the program.
class TTableServices : public TTextWindowPaneServices {
 public:
  using TTextWindowPaneServices::TTextWindowPaneServices;
  bool OpenModule(const std::string& name, int32_t libraryKind, std::string& found,
                  TProtoVersion*& module) override {
    module = Lookup(name);
    if (module == nullptr) return false;
    found = module->GetModuleName();
    return true;
  }
};

// The fixture modules have no words to lay out: each pane takes the unit it
// is sent to as shown, so the window goes on to the next pane.
template <class Pane>
class TUnlaid : public Pane {
 public:
  using Pane::Pane;
  bool ScrollToUnit(int32_t unit, bool, bool, bool, bool) override {
    fShownUnit = unit;
    return true;
  }
  int32_t fShownUnit = 0;
};
using TUnlaidTextPane = TUnlaid<TPane>;

class TSessionWindow : public TPaneDoc {
 public:
  explicit TSessionWindow(TProtoVersion* text) : TPaneDoc(nullptr, kEntryReference, text) {}
  void MakePane(int32_t kind, TProtoPane*& pane) override {
    // The window's own factory decides the kind's class.
    TPaneDoc::MakePane(kind, pane);
    const std::string made = pane != nullptr ? pane->ClassName() : "";
    delete pane;
    if (made == "TPane")
      pane = new TUnlaidTextPane(this);
    else if (made == "THorizHelpsPane")
      pane = new TUnlaid<THorizHelpsPane>(this);
    else if (made == "THorizNotesPane")
      pane = new TUnlaid<THorizNotesPane>(this);
    else
      pane = nullptr;
  }
  std::unique_ptr<TSavedPaneServices> MakePaneServices() override { return std::make_unique<TTableServices>(this); }
};

class TextWindowSessionTest : public PaneTest {
 protected:
  void SetUp() override {
    PaneTest::SetUp();
    fText = std::make_unique<TReferenceTestText>(StandardFixtureBooks(), "MAIN");
    fTool = std::make_unique<TReferenceTestText>(StandardFixtureBooks(), "COMMENTARY", true);
    ASSERT_TRUE(fText->fLoadedOK && fTool->fLoadedOK);
    gTexts[0] = fText.get();
    gTexts[1] = fTool.get();
    fVerses = {V(1, 1, 1), V(1, 1, 2), V(1, 2, 1), V(1, 2, 5), V(1, 3, 1)};
    // Notes at the first and fourth verses of the list.
    fNotes = std::make_unique<TVerseNotes>(std::vector<int32_t>{static_cast<int32_t>(fVerses[0]),
                                                                static_cast<int32_t>(fVerses[3])});
    gNotes = fNotes.get();
    gHorizPaneHooks.openNotes = [](const std::string& name) -> TProtoUserNotes* {
      return gNotes != nullptr && gNotes->GetModuleName() == name ? gNotes : nullptr;
    };
    // Tool entry n covers the verses of chapter n.
    gHorizPaneHooks.toolEntriesForVerse = [](TProtoVersion*, TProtoVersion*, int32_t verse, bool wantLast, int32_t& first,
                                             int32_t& last) {
      auto* text = static_cast<TReferenceTestText*>(gTexts[0]);
      first = verse >= text->V(1, 3, 1) ? 3 : verse >= text->V(1, 2, 1) ? 2 : 1;
      last = wantLast ? first : 0;
      return true;
    };
    fPath = fFolder.Path() + "window.qvw";
  }
  void TearDown() override {
    gHorizPaneHooks = THorizPaneHooks{};
    gTexts[0] = gTexts[1] = nullptr;
    gNotes = nullptr;
    PaneTest::TearDown();
  }
  int64_t V(int32_t book, int32_t chapter, int32_t verse) { return fText->V(book, chapter, verse); }

 public:
  std::unique_ptr<TSessionWindow> MakeWindow() {
    auto window = std::make_unique<TSessionWindow>(fText.get());
    window->fCurrentList->Clear(false);
    window->fCurrentList->SetItems(fVerses);
    window->fPreviousList->Clear(false);
    window->fPreviousList->SetItems(fVerses);
    window->GetGoToInfo()->fGoToText->fText->fRender = &fRender;
    return window;
  }

 protected:
  TProtoPane* AddPane(TPaneDoc& window, int32_t kind, TProtoVersion* module, bool secondGroup, double rowShare,
                      double widthShare) {
    TProtoPane* pane = nullptr;
    window.MakePane(kind, pane);
    if (pane == nullptr) return nullptr;
    if (auto* notes = dynamic_cast<THorizNotesPane*>(pane)) notes->fNotesModule = fNotes.get();
    AppendSubModel(&window, pane);
    if (secondGroup && window.fSplitIndex == 0) window.fSplitIndex = static_cast<int16_t>(window.GetPaneIndex(pane));
    pane->fInSecondGroup = secondGroup;
    pane->fRowShare = rowShare;
    pane->fWidthShare = widthShare;
    pane->fFollowsPosition = true;
    window.InitPane(pane, 0, secondGroup, module, rowShare, widthShare);
    if (window.fCurrentPane == nullptr) window.fCurrentPane = pane;
    return pane;
  }
  TFile* Open() {
    auto* file = new TFile();
    file->fFolderPath = UStrFromNativePath(std::filesystem::path(fPath).parent_path().string());
    file->fName = UStrFromNativePath("window.qvw");
    bool error = false;
    OpenTFile(file, error);
    EXPECT_FALSE(error);
    return file;
  }
  static void Close(TFile* file) {
    CloseTFile(file, true);
    DisposeTFile(file);
  }
  // What the window's panes show after moving to a list position: the
  // label, the tool's entry and the notes pane's entry.
  struct TShown {
    std::string label;
    int32_t textUnit;
    int32_t toolEntry;
    int32_t noteEntry;
  };
  static TShown MoveTo(TPaneDoc& window, int32_t position) {
    window.ScrollToPosition(position, true, false, false, false);
    TShown shown{window.GetGoToInfo()->GetGoToText(), -1, -1, -1};
    for (int32_t n = 1; n <= window.GetPaneCount(); ++n) {
      if (auto* text = dynamic_cast<TUnlaidTextPane*>(window.GetPane(n))) shown.textUnit = text->fShownUnit;
      if (auto* tool = dynamic_cast<THorizHelpsPane*>(window.GetPane(n))) shown.toolEntry = tool->fCurrentEntry;
      if (auto* notes = dynamic_cast<THorizNotesPane*>(window.GetPane(n))) shown.noteEntry = notes->fCurrentEntry;
    }
    return shown;
  }

  textlay::FixedMetricsScope fMetrics;
  textlay::TFixedMetricsRender fRender;
  TTempPathOverride fFolder;
  std::string fPath;
  std::unique_ptr<TReferenceTestText> fText;
  std::unique_ptr<TReferenceTestText> fTool;
  std::unique_ptr<TVerseNotes> fNotes;
  std::vector<int64_t> fVerses;
};

TEST_F(TextWindowSessionTest, TextToolAndNotesPanesFollowAVerseAndComeBackFromTheSession) {
  auto window = MakeWindow();
  TProtoPane* text = AddPane(*window, kTextPane, fText.get(), false, 0.6, 1.0);
  TProtoPane* tool = AddPane(*window, kHorizToolPane, fTool.get(), true, 1.0, 0.5);
  TProtoPane* notes = AddPane(*window, kHorizNotesPane, nullptr, false, 0.4, 1.0);
  ASSERT_TRUE(text != nullptr && tool != nullptr && notes != nullptr);
  EXPECT_EQ(text->GetPaneKind(), kTextPane);
  EXPECT_EQ(tool->ClassName(), "THorizHelpsPane");
  EXPECT_EQ(notes->ClassName(), "THorizNotesPane");
  EXPECT_EQ(tool->fModule, fTool.get());
  if (auto* paneText = dynamic_cast<TPaneText*>(text->GetPaneText())) paneText->fPhrasingOff = true;

  // Position n: the label, the tool's chapter entry, the nearest earlier note.
  const struct {
    int32_t position;
    const char* label;
    int32_t toolEntry;
    int32_t noteEntry;
  } steps[] = {{3, "Gen. 2:1", 2, 1}, {4, "Gen. 2:5", 2, 2}, {5, "Gen. 3:1", 3, 2}, {1, "Gen. 1:1", 1, 1}};
  for (const auto& step : steps) {
    SCOPED_TRACE(step.position);
    const TShown shown = MoveTo(*window, step.position);
    EXPECT_EQ(shown.label, step.label);
    EXPECT_EQ(shown.textUnit, step.position);
    EXPECT_EQ(shown.toolEntry, step.toolEntry);
    EXPECT_EQ(shown.noteEntry, step.noteEntry);
  }

  std::ofstream(fPath, std::ios::binary | std::ios::trunc);
  TFile* file = Open();
  bool error = false;
  window->WritePaneInfo(file, error);
  Close(file);
  ASSERT_FALSE(error);

  auto restored = MakeWindow();
  file = Open();
  restored->ReadPaneInfo(3, 1, error, file, 0x8000);
  Close(file);
  ASSERT_FALSE(error);
  EXPECT_TRUE(restored->fKeepReading);
  ASSERT_EQ(restored->GetPaneCount(), 3);
  const struct {
    const char* className;
    std::string module;
    bool secondGroup;
    double rowShare;
  } want[] = {{"TPane", "MAIN", false, 0.6}, {"THorizHelpsPane", "COMMENTARY", true, 1.0},
              {"THorizNotesPane", "journal", false, 0.4}};
  for (int32_t n = 1; n <= 3; ++n) {
    SCOPED_TRACE(n);
    TProtoPane* pane = restored->GetPane(n);
    std::string name;
    pane->GetModuleName(name);
    EXPECT_EQ(pane->ClassName(), want[n - 1].className);
    EXPECT_EQ(name, want[n - 1].module);
    EXPECT_EQ(pane->fInSecondGroup, want[n - 1].secondGroup);
    EXPECT_NEAR(pane->fRowShare, want[n - 1].rowShare, 1e-6);
    EXPECT_TRUE(pane->fFollowsPosition);
  }
  EXPECT_EQ(restored->fSplitIndex, 2);
  EXPECT_EQ(restored->GetPane(2)->fModule, fTool.get());
  EXPECT_EQ(static_cast<THorizNotesPane*>(restored->GetPane(3))->fNotesModule, fNotes.get());
  auto* paneText = dynamic_cast<TPaneText*>(restored->GetPane(1)->GetPaneText());
  ASSERT_NE(paneText, nullptr);
  EXPECT_TRUE(paneText->fPhrasingOff);

  for (const auto& step : steps) {
    SCOPED_TRACE(step.position);
    const TShown shown = MoveTo(*restored, step.position);
    EXPECT_EQ(shown.label, step.label);
    EXPECT_EQ(shown.textUnit, step.position);
    EXPECT_EQ(shown.toolEntry, step.toolEntry);
    EXPECT_EQ(shown.noteEntry, step.noteEntry);
  }

  // Scrolling the notes pane to its second note moves the window to that
  // note's verse.
  TPaneDocHooks savedHooks = gPaneDocHooks;
  gPaneDocHooks.sidePaneVerse = &NotesPaneVerse;
  MoveTo(*restored, 1);
  restored->fCurrentPane = restored->GetPane(3);
  restored->ScrollToPosition(2, false, true, false, false);
  EXPECT_EQ(restored->GetCurrentVerse(), 4);
  EXPECT_EQ(restored->GetGoToInfo()->GetGoToText(), "Gen. 2:5");
  gPaneDocHooks = savedHooks;

  // A window that already has panes keeps them.
  file = Open();
  restored->ReadPaneInfo(3, 1, error, file, 0x8000);
  Close(file);
  EXPECT_EQ(restored->GetPaneCount(), 3);
}

TEST_F(TextWindowSessionTest, AWindowSavedByANewerProgramRestoresNoPanes) {
  // A record of a later layout version (5) at the start of the panes.
  std::ofstream(fPath, std::ios::binary | std::ios::trunc) << std::string("\x00\x05", 2) << std::string(2000, '\0');
  auto window = MakeWindow();
  TFile* file = Open();
  bool error = false;
  window->ReadPaneInfo(2, 0, error, file, 0x8000);
  Close(file);
  EXPECT_FALSE(window->fKeepReading);
  EXPECT_EQ(window->GetPaneCount(), 0);
}

TEST_F(TextWindowSessionTest, ACopiedWindowGetsEveryPaneWithItsTextColumnsAndFiles) {
  auto window = MakeWindow();
  TProtoPane* text = AddPane(*window, kTextPane, fText.get(), false, 0.6, 1.0);
  AddPane(*window, kHorizToolPane, fTool.get(), true, 1.0, 0.5);
  AddPane(*window, kHorizNotesPane, nullptr, false, 0.4, 1.0);
  ASSERT_EQ(window->GetPaneCount(), 3);
  text->fDualModules = new TObjectArray();
  text->fDualModules->Add(fTool.get());
  ASSERT_NE(text->fInterlinear, nullptr);
  text->fInterlinear->SetFlag(1, 1);
  text->GetDisplayRec()->font = "Copied Face";
  static_cast<THorizHelpsPane*>(window->GetPane(2))->fCurrentEntry = 2;

  auto copy = MakeWindow();
  CopyPaneLayout(window.get(), copy.get());
  ASSERT_EQ(copy->GetPaneCount(), 3);
  const struct {
    const char* className;
    std::string module;
    bool secondGroup;
  } want[] = {{"TPane", "MAIN", false}, {"THorizHelpsPane", "COMMENTARY", true}, {"THorizNotesPane", "journal", false}};
  for (int32_t n = 1; n <= 3; ++n) {
    SCOPED_TRACE(n);
    std::string name;
    copy->GetPane(n)->GetModuleName(name);
    EXPECT_EQ(copy->GetPane(n)->ClassName(), want[n - 1].className);
    EXPECT_EQ(name, want[n - 1].module);
    EXPECT_EQ(copy->GetPane(n)->fInSecondGroup, want[n - 1].secondGroup);
  }
  TProtoPane* copied = copy->GetPane(1);
  // The column list is the copy's own; its modules are shared.
  ASSERT_NE(copied->fDualModules, nullptr);
  EXPECT_NE(copied->fDualModules, text->fDualModules);
  ASSERT_EQ(copied->fDualModules->Count(), 1);
  EXPECT_EQ(copied->fDualModules->Get(1), fTool.get());
  ASSERT_NE(copied->fInterlinear, nullptr);
  EXPECT_EQ(copied->fInterlinear->GetFlag(1), 1);
  EXPECT_EQ(copy->GetWindowDisplay()->font, "Copied Face");
  EXPECT_EQ(static_cast<THorizHelpsPane*>(copy->GetPane(2))->fCurrentEntry, 2);
  EXPECT_EQ(static_cast<THorizNotesPane*>(copy->GetPane(3))->fNotesModule, fNotes.get());
  delete text->fDualModules;
  text->fDualModules = nullptr;
  delete copied->fDualModules;
  copied->fDualModules = nullptr;
}

TEST_F(TextWindowSessionTest, TextPanesOfAnotherCorpusMoveToTheMainText) {
  fText->fCorpus = 1;
  fTool->fCorpus = 2;  // stands in for a text of another corpus
  TReferenceTestText sameCorpus(StandardFixtureBooks(), "SAME");
  sameCorpus.fCorpus = 1;
  auto window = MakeWindow();
  TProtoPane* first = AddPane(*window, kTextPane, fTool.get(), false, 0.5, 1.0);
  TProtoPane* second = AddPane(*window, kTextPane, &sameCorpus, false, 0.5, 1.0);
  TProtoPane* notes = AddPane(*window, kHorizNotesPane, nullptr, false, 0.4, 1.0);
  ASSERT_EQ(first->fModule, fTool.get());
  first->fDualModules = new TObjectArray();
  first->fDualModules->Add(&sameCorpus);

  // A text of the main corpus with the main text still shown moves nothing.
  second->fModule = fText.get();
  window->RetargetTextPanes(&sameCorpus);
  EXPECT_EQ(first->fModule, fTool.get());
  EXPECT_NE(first->fDualModules, nullptr);

  // Without a pane on the main text, the other corpus's pane takes it and
  // loses the columns of its old text; the pane of the main corpus stays.
  second->fModule = &sameCorpus;
  window->RetargetTextPanes(fTool.get());
  EXPECT_EQ(first->fModule, fText.get());
  EXPECT_EQ(first->fDualModules, nullptr);
  EXPECT_EQ(second->fModule, &sameCorpus);
  EXPECT_EQ(static_cast<THorizNotesPane*>(notes)->fNotesModule, fNotes.get());

  // Panes of the given module move too, even of the main corpus; with no
  // further library text each later one takes the main text as well.
  first->fModule = &sameCorpus;
  window->RetargetTextPanes(&sameCorpus);
  EXPECT_EQ(first->fModule, fText.get());
  EXPECT_EQ(second->fModule, fText.get());
}

// The whole record through the session's tables: the writer of the window
// kind and the opener of its code, as a session file is written and read.
TextWindowSessionTest* gSessionFixture = nullptr;
std::vector<TPaneDoc*> gRestored;

TEST_F(TextWindowSessionTest, ASavedWindowComesBackThroughTheSessionRecords) {
  InstallSessionDocumentRecords();
  InstallTextWindowSessionRecords();
  const TPaneDocHooks savedHooks = gPaneDocHooks;
  gPaneDocHooks.openText = &Lookup;
  gSessionFixture = this;
  gRestored.clear();
  gPlaceRestoredTextWindow = [](TProtoVersion* text, TWorkspace*) -> TPaneDoc* {
    EXPECT_EQ(text, gTexts[0]);
    gRestored.push_back(gSessionFixture->MakeWindow().release());
    return gRestored.back();
  };
  struct TCleanUp {
    TPaneDocHooks hooks;
    ~TCleanUp() {
      for (TPaneDoc* doc : gRestored) delete doc;
      gRestored.clear();
      gPlaceRestoredTextWindow = nullptr;
      gPaneDocHooks = hooks;
      gWorkspaceDocumentRecords = TWorkspaceDocumentRecords{};
      ClearSessionDocumentTables();
    }
  } cleanUp{savedHooks};

  auto window = MakeWindow();
  AddPane(*window, kTextPane, fText.get(), false, 0.6, 1.0);
  AddPane(*window, kHorizToolPane, fTool.get(), true, 1.0, 0.5);
  AddPane(*window, kHorizNotesPane, nullptr, false, 0.4, 1.0);
  MoveTo(*window, 4);
  window->fWindowDisplay->font = "Saved Face";

  TByteBuffer bytes;
  int32_t end = 0;
  bool error = false;
  ASSERT_TRUE(gWorkspaceDocumentRecords.write);
  gWorkspaceDocumentRecords.write(window.get(), bytes, end, false, error);
  ASSERT_FALSE(error);
  ASSERT_EQ(bytes.GetInt32(0, false), kTextWindowSessionCode);
  // The next record follows at once.
  bytes.SetSize(end + 4);
  bytes.PutStrBytes(end, "next");

  const TSessionDocumentOpener* opener = GetSessionDocumentOpener(kTextWindowSessionCode);
  ASSERT_NE(opener, nullptr);
  TSessionOpenRequest request;
  request.fMode = ESessionOpenMode::kOwnWindow;
  int32_t pos = 0;
  bool ok = false;
  TDocument* made = nullptr;
  ASSERT_TRUE((*opener)(kTextWindowSessionCode, bytes, pos, false, request, ok, made));
  EXPECT_TRUE(ok);
  EXPECT_EQ(pos, end);
  ASSERT_EQ(gRestored.size(), 1u);
  ASSERT_EQ(made, gRestored[0]);
  TPaneDoc& restored = *gRestored[0];
  ASSERT_EQ(restored.GetPaneCount(), 3);
  const char* classes[] = {"TPane", "THorizHelpsPane", "THorizNotesPane"};
  for (int32_t n = 1; n <= 3; ++n) EXPECT_EQ(restored.GetPane(n)->ClassName(), classes[n - 1]);
  EXPECT_EQ(restored.fSplitIndex, 2);
  EXPECT_EQ(restored.GetPane(2)->fModule, fTool.get());
  EXPECT_EQ(static_cast<THorizNotesPane*>(restored.GetPane(3))->fNotesModule, fNotes.get());
  EXPECT_EQ(restored.GetWindowDisplay()->font, "Saved Face");
  // Back at the saved position, with every pane beside the text following.
  EXPECT_EQ(restored.GetCurrentVerse(), 4);
  EXPECT_EQ(restored.GetGoToInfo()->GetGoToText(), "Gen. 2:5");
  const TShown shown = MoveTo(restored, 5);
  EXPECT_EQ(shown.label, "Gen. 3:1");
  EXPECT_EQ(shown.toolEntry, 3);
  EXPECT_EQ(shown.noteEntry, 2);

  // Read into no workspace the record is stepped over and makes nothing.
  pos = 0;
  EXPECT_TRUE(gWorkspaceDocumentRecords.read(nullptr, bytes, pos, false));
  EXPECT_EQ(pos, end);
  EXPECT_EQ(gRestored.size(), 1u);

  // A record cut anywhere is refused, and nothing is read past the cut.
  for (int32_t cut = 0; cut < end; cut += 7) {
    SCOPED_TRACE(cut);
    TByteBuffer part;
    part.SetSize(cut);
    std::string head;
    if (cut > 0) bytes.GetStrBytes(0, cut, head);
    part.PutStrBytes(0, head);
    int32_t at = 0;
    TSessionOpenRequest skip;
    EXPECT_FALSE((*opener)(kTextWindowSessionCode, part, at, false, skip, ok, made));
  }

  // Its text gone, the window is left out.
  gPaneDocHooks.openText = [](const std::string&) -> TProtoVersion* { return nullptr; };
  pos = 0;
  EXPECT_FALSE((*opener)(kTextWindowSessionCode, bytes, pos, false, request, ok, made));
  EXPECT_EQ(gRestored.size(), 1u);
}

}  // namespace
