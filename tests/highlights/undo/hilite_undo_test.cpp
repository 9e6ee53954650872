#include "highlights/undo/hilite_undo.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "framework/documents/document.h"
#include "framework/modules/proto_module.h"
#include "highlights/hilite_apply.h"
#include "highlights/hilite_fixture.h"
#include "modules/text/ref_list.h"
#include "modules/text/version.h"
#include "platform/files/file.h"
#include "support/text_module_writer.h"

namespace {

// (paragraph, start, stop, style) of every tool record, in order.
using UndoRecs = std::vector<std::array<int32_t, 4>>;
using ParagraphList = std::vector<int32_t>;

class TUndoToolModule : public TProtoModule {
 public:
  bool IsToolModule() const override { return true; }
};

// Selection and document notice of a tool pane.
class TFakePane : public THiliteUndoPane {
 public:
  void GetSelectedUnits(int32_t& first, int32_t& last) const override {
    first = fFirst;
    last = fLast;
  }
  void TextSelectionChanged() override { ++fSelectionNotices; }
  int32_t fFirst = 1, fLast = 1;
  int fSelectionNotices = 0;
};

std::vector<int16_t> gFileAlerts;
void RecordFileAlert(int16_t code, const std::u16string&) { gFileAlerts.push_back(code); }

class HiliteUndoTest : public ColorHiliteTest {
 protected:
  void SetUp() override {
    ColorHiliteTest::SetUp();
    fHilite = std::make_unique<TColorHilite>(u"");
    fFile = fHilite.get();
    SetHiliteUndoFile(&fFile);
    fTool.SetModuleName("Tool");
    // The pane shows paragraphs 1 to 5 as its units 1 to 5.
    fRefs.SetItems({1, 2, 3, 4, 5});
    gFileAlerts.clear();
    fSavedAlert = gFileErrorAlertHook.load();
    gFileErrorAlertHook.store(&RecordFileAlert);
  }
  void TearDown() override {
    gFileErrorAlertHook.store(fSavedAlert);
    SetHiliteUndoFile(nullptr);
    fHilite.reset();
    ColorHiliteTest::TearDown();
  }

  THiliteToolInfoRec& Group() { return *GetToolHiliteInfo(*fHilite, "Tool"); }
  void SetGroup(const std::vector<TParaEntry>& entries) {
    fHilite->fToolInfo.clear();
    fHilite->fToolInfo.push_back(MakeTool("Tool", entries));
  }
  static UndoRecs RecordsOf(const THiliteToolInfoRec& rec) {
    UndoRecs out;
    for (int32_t r = 1; r <= rec.fToolHiliteInfo.GetHiliteCount(); ++r) {
      TToolHiliteArray::TItem v{};
      rec.fToolHiliteInfo.GetHiliteValues(r, v);
      out.push_back({v[0], v[1], v[2], v[3]});
    }
    return out;
  }
  UndoRecs Records() { return RecordsOf(Group()); }
  ParagraphList ParagraphsWithRecords() { return Values(Group().fParagraphs); }
  void EraseParagraph(int32_t paragraph, int32_t keepFirst = 0) {
    int32_t index = 0;
    ASSERT_TRUE(Group().FindParagraph(paragraph, index));
    int32_t first = 0, last = 0;
    Group().GetHiliteRange(index, first, last);
    for (int32_t r = last; r >= first + keepFirst; --r) Group().DeleteHilite(index, r);
  }
  template <class Entry>
  std::unique_ptr<Entry> Begin(char code, int32_t unit = 0) {
    auto entry = std::make_unique<Entry>(nullptr, &fPane, &fRefs, &fTool, code, unit);
    entry->SetUndoKind(code);
    entry->SaveState();
    return entry;
  }

  std::unique_ptr<TColorHilite> fHilite;
  TColorHilite* fFile = nullptr;
  TUndoToolModule fTool;
  TRefList fRefs{&fTool};
  TFakePane fPane;
  TFileErrorAlertProc fSavedAlert = nullptr;
};

TEST_F(HiliteUndoTest, AppliedStyleIsTakenOutAndPutBackAtItsPlaces) {
  SetGroup({{2, 1.0, {{0, 3, 1}}}, {5, 1.0, {{4, 9, 2}}}});
  const UndoRecs before = Records();
  // A style applied over paragraphs 1 to 3 while the drag cache is on.
  for (int32_t p = 1; p <= 3; ++p) {
    int32_t entry = 0;
    if (Group().FindParagraph(p, entry))
      ApplyToolHilite(Group(), nullptr, 7, entry, p, 2, 8, p, 1, 3, false, true);
    else
      InsertToolParagraph(Group(), nullptr, 7, entry, p, 2, 8, p, 1, 3, true);
  }
  auto undo = Begin<THiliteToolUndo>('&');
  Group().DiscardCache();
  const UndoRecs after = Records();
  ASSERT_EQ(after.size(), before.size() + 3);
  EXPECT_EQ(undo->fUndoKind, kUndoHiliteApply);

  undo->Undo();
  EXPECT_EQ(Records(), before);
  EXPECT_EQ(ParagraphsWithRecords(), (ParagraphList{2, 5}));
  undo->Redo();
  EXPECT_EQ(Records(), after);
  EXPECT_EQ(ParagraphsWithRecords(), (ParagraphList{1, 2, 3, 5}));
  EXPECT_FALSE(undo->WriteFailed());
}

TEST_F(HiliteUndoTest, EraserDragBackOverAUnitRestoresItsFirstState) {
  SetGroup({{1, 1.0, {{0, 3, 1}, {5, 8, 2}}}, {2, 1.0, {{1, 2, 3}}}});
  const UndoRecs before = Records();
  auto undo = Begin<THiliteToolUndo>('-', 1);
  EraseParagraph(1, 1);  // the first pass over A takes one record
  undo->SetCurrentUnit(2);
  EraseParagraph(2);
  undo->SetCurrentUnit(1);
  EraseParagraph(1);  // back over A: the other record goes
  undo->CaptureState(true);
  EXPECT_EQ(undo->fUnits, (std::vector<int32_t>{1, 2}));

  undo->Undo();
  EXPECT_EQ(Records(), before);
  undo->Redo();
  EXPECT_TRUE(Records().empty());
  EXPECT_TRUE(ParagraphsWithRecords().empty());
}

TEST_F(HiliteUndoTest, RemovedSelectionComesBackAndGoesAgain) {
  SetGroup({{1, 1.0, {{0, 3, 1}}}, {2, 1.0, {{1, 2, 3}, {4, 6, 4}}}, {4, 1.0, {{0, 1, 1}}}});
  const UndoRecs before = Records();
  fPane.fFirst = 1;
  fPane.fLast = 3;
  auto undo = Begin<THiliteToolUndo>('^');
  EraseParagraph(1);
  EraseParagraph(2, 1);
  const UndoRecs after = Records();

  undo->Undo();
  EXPECT_EQ(Records(), before);
  undo->Redo();
  EXPECT_EQ(Records(), after);
  EXPECT_EQ(ParagraphsWithRecords(), (ParagraphList{2, 4}));
  undo->Undo();
  EXPECT_EQ(Records(), before);
}

TEST_F(HiliteUndoTest, RestoredRecordsReachTheFileOrTheUserHearsOfIt) {
  SetGroup({{1, 1.0, {{0, 3, 1}}}});
  fPane.fFirst = fPane.fLast = 1;
  auto undo = Begin<THiliteToolUndo>('^');
  EraseParagraph(1);

  undo->Undo();
  EXPECT_FALSE(undo->WriteFailed());
  EXPECT_TRUE(gFileAlerts.empty());
  {
    TColorHilite reread(u"");
    EXPECT_EQ(RecordsOf(*GetToolHiliteInfo(reread, "Tool")), (UndoRecs{{1, 0, 3, 1}}));
  }

  // A folder where the temporary file must go makes the write fail.
  const std::string blocker = fHilite->GetPath() + ".saving";
  std::filesystem::create_directories(blocker);
  std::ofstream(blocker + "/keep") << "x";
  undo->Redo();
  EXPECT_TRUE(undo->WriteFailed());
  EXPECT_EQ(gFileAlerts.size(), 1u);
  EXPECT_TRUE(Records().empty());  // memory holds the redone state
  std::filesystem::remove_all(blocker);
}

TEST_F(HiliteUndoTest, EraserOnAToolPaneHasAPenAndAToolPart) {
  SetGroup({{1, 1.0, {{0, 3, 1}}}});
  TEraseHiliteUndo erase(nullptr, &fPane, &fRefs, &fTool, true, '-', 1);
  EXPECT_NE(dynamic_cast<THiliteToolUndo*>(erase.fTextPart.get()), nullptr);
  EXPECT_NE(erase.fPenPart, nullptr);
  struct Case {
    char code;
    int16_t kind;
  } cases[] = {{'-', kUndoHiliteErase}, {'^', kUndoHiliteRemove}, {'&', kUndoHiliteRemove}};
  for (const Case& c : cases) {
    erase.SetUndoKind(c.code);
    EXPECT_EQ(erase.fUndoKind, c.kind);
    EXPECT_EQ(erase.fTextPart->fUndoKind, c.kind);
    EXPECT_EQ(erase.fPenPart->fUndoKind, c.kind);
  }
  // The removal of a selection tells the pane's document on undo.
  erase.SaveState();
  erase.Undo();
  EXPECT_EQ(fPane.fSelectionNotices, 1);
}

TEST_F(HiliteUndoTest, PenStrokeInAnEmptyUnitIsTakenBackWithItsReference) {
  THilitePenInfoRec& pen = *GetPenHiliteInfo(*fHilite, &fTool);
  TPenHiliteUndo undo(nullptr, &fPane, &fRefs, &fTool, false, '!', 2);
  undo.SetUndoKind('!');
  undo.SaveState();
  // The stroke lands on paragraph 2, which had no pen reference.
  TPenHiliteArray::TItem stroke{};
  for (size_t i = 0; i < stroke.size(); ++i) stroke[i] = static_cast<int32_t>(i * 3 + 1);
  pen.fPenRefs.InsertPair(0, 2, 1);
  pen.fPenPtrs.Add(1);
  pen.fPenTimeStamps.Add(1.0);
  pen.fPenHiliteInfo.InsertHiliteValues(stroke, 1);
  pen.SyncCounts();
  undo.CaptureState(true);

  undo.Undo();
  EXPECT_EQ(pen.GetNumRefs(), 0);
  EXPECT_EQ(pen.fPenHiliteInfo.GetHiliteCount(), 0);
  undo.Redo();
  ASSERT_EQ(pen.GetNumRefs(), 1);
  int32_t first = -1, second = -1;
  pen.fPenRefs.GetPairAt(1, first, second);
  EXPECT_EQ(first, 0);
  EXPECT_EQ(second, 2);
  TPenHiliteArray::TItem back{};
  pen.fPenHiliteInfo.GetHiliteValues(1, back);
  EXPECT_EQ(back, stroke);
}

// Verse records of a Bible text: (text index, start, stop, style) per record.
TEST_F(HiliteUndoTest, TextPaneRemovalComesBackVerseByVerse) {
  TTextModuleSpec spec;
  const std::string path = Path("KJVT.qvt");
  ASSERT_TRUE(WriteTextModule(spec).WriteFile(path));
  bool err = true;
  std::unique_ptr<TVersion> text = TVersion::Create(OpenModuleTestFile(path), err, false, 1);
  ASSERT_FALSE(err);
  ASSERT_NE(text, nullptr);
  TRefList refs(text.get());
  refs.SetItems({1, 2, 3});
  THiliteVerseInfoRec& group = *GetVerseHiliteInfo(*fHilite, text.get());
  InsertHiliteVerse(group, 4, text.get(), text->GetModuleName(), 1, 1, 0, 5, false, false);
  InsertHiliteVerse(group, 6, text.get(), text->GetModuleName(), 2, 2, 2, 9, false, false);
  group.InsertHiliteAt(2, 3, 7, 1, 10, 12);
  const auto before = ColorHiliteTest::Records(group);
  ASSERT_EQ(before.size(), 3u);

  fPane.fFirst = 1;
  fPane.fLast = 3;
  THiliteTextUndo undo(nullptr, &fPane, &refs, text.get(), '^', 0);
  undo.SetUndoKind('^');
  undo.SaveState();
  EXPECT_EQ(undo.fUnits, (std::vector<int32_t>{1, 2}));
  group.DeleteVerseHilites(1);  // verse 1 loses all, verse 2 keeps one
  group.DeleteHilite(1, 1);
  const auto after = ColorHiliteTest::Records(group);
  ASSERT_EQ(after.size(), 1u);

  undo.Undo();
  EXPECT_EQ(ColorHiliteTest::Records(group), before);
  EXPECT_EQ(group.GetNumVerses(), 2);
  undo.Redo();
  EXPECT_EQ(ColorHiliteTest::Records(group), after);
  EXPECT_EQ(group.GetNumVerses(), 1);
}

class TKindUndo : public TUndo {
 public:
  TKindUndo(TDocument* doc, int16_t kind) : TUndo(doc, 'x') { fUndoKind = kind; }
};

TEST_F(HiliteUndoTest, OtherDocumentsLoseOnlyTheirHighlightEntries) {
  struct Case {
    std::vector<int16_t> kinds;
    int32_t current;
    std::vector<int16_t> keptKinds;
    int32_t keptCurrent;
  } cases[] = {
      {{5, 22, 3}, 3, {5, 3}, 2},
      {{5, 24}, 2, {5}, 1},
      // The removed entry was the current one: what came after stays redoable.
      {{5, 26, 3}, 2, {5, 3}, 1},
      {{23, 25}, 1, {}, 0},
  };
  for (const Case& c : cases) {
    TDocument owner(nullptr), other(nullptr);
    owner.fUndoManager = new TUndoManager();
    owner.fUndoManager->Add(new TKindUndo(&owner, 22));
    other.fUndoManager = new TUndoManager();
    for (int16_t kind : c.kinds) other.fUndoManager->Add(new TKindUndo(&other, kind));
    other.fUndoManager->fCurrentIndex = c.current;
    TDocumentList documents;
    documents.Add(&owner);
    documents.Add(&other);

    PurgeOtherHiliteUndos(&owner, documents);
    std::vector<int16_t> kept;
    for (int32_t i = 1; i <= other.fUndoManager->Count(); ++i) kept.push_back(other.fUndoManager->GetEntry(i)->fUndoKind);
    EXPECT_EQ(kept, c.keptKinds);
    EXPECT_EQ(other.fUndoManager->fCurrentIndex, c.keptCurrent);
    EXPECT_EQ(owner.fUndoManager->Count(), 1);
  }
}

}  // namespace
