// The diagram pane over a written text and its diagram file: context lines
// above the current verse, the space of a verse without a diagram, a damaged
// verse, the zoomed labels, the hovered word after scrolls and zooms, and the
// related-word lookup.

#include "panes/graphic/diagram_pane.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>

#include "modules/text/companion_modules.h"
#include "modules/text/ref_list.h"
#include "modules/text/version.h"
#include "panes/core/pane_test_support.h"
#include "panes/diagram/diagram_objects.h"
#include "panes/diagram/diagram_records.h"
#include "panes/diagram/diagram_test_support.h"
#include "panes/graphic/graphic_services.h"
#include "panes/tagparse/tag_parse_manager.h"
#include "platform/data/byte_buffer.h"
#include "platform/data/dictionary.h"
#include "platform/data/record_fields.h"
#include "platform/drawing/render.h"
#include "support/module_writer.h"
#include "support/temp_path_override.h"
#include "support/text_module_writer.h"

namespace {

using panetest::PaneDocTest;

// Verse n of the written text (1..9) is n - 32767; its index in the pane is n.
constexpr int32_t kBase = 32767;
constexpr int32_t kTextVerses = 9;

int32_t Number(const TDictionary& d, const std::u16string& key) {
  int32_t v = -1;
  return GetDictionaryLongIntOK(&d, key, v) ? v : -1;
}
std::u16string ResultText(const TDictionary& d, const std::u16string& key) {
  std::u16string v = u"(none)";
  GetDictionaryUnicodeStringOK(&d, key, v);
  return v;
}

// A verse's diagram: a line in the first group, a row of linked words 50
// wide every 60 units from 10 in the second, each `height` high. A damaged
// verse's second group claims one word more than it holds.
struct TestVerse {
  std::vector<std::string> words;
  int16_t height = 40;
  int16_t lineLeft = 0;
  int16_t lineRight = 500;
  bool damaged = false;
};

void PutVerse(TByteBuffer* b, int32_t& pos, const TestVerse& v) {
  constexpr bool kBigEndian = true;
  BufPutInt32(b, 1, kBigEndian, pos);
  TObjectInfoRec line;
  line.fTypeCode = kLineObject;
  line.fRect = Rect{0, v.lineLeft, 2, v.lineRight};
  line.WriteToBuffer(b, pos, kBigEndian);
  BufPutInt32(b, static_cast<int32_t>(v.words.size()) + (v.damaged ? 1 : 0), kBigEndian, pos);
  int16_t left = 10;
  for (size_t i = 0; i < v.words.size(); ++i) {
    TObjectInfoRec info;
    info.fTypeCode = kTextObject;
    info.fRect = Rect{0, left, v.height, static_cast<int16_t>(left + 50)};
    info.WriteToBuffer(b, pos, kBigEndian);
    TTextObjectInfoRec word;
    word.fLanguageCode = 1;
    word.fColorCode = 1;
    word.fFontSize = 12;
    word.fLinkNumber = static_cast<int32_t>(i) + 1;
    word.fText = v.words[i];
    word.WriteToBuffer(b, pos, kBigEndian);
    left = static_cast<int16_t>(left + 60);
  }
}

std::string VerseBytes(const TestVerse& v) {
  int32_t size = 0;
  PutVerse(nullptr, size, v);
  TByteBuffer buffer(size);
  int32_t pos = 0;
  PutVerse(&buffer, pos, v);
  return std::string(reinterpret_cast<const char*>(buffer.GetData()), static_cast<size_t>(size));
}

class DiagramPaneTest : public PaneDocTest {
 protected:
  void SetUp() override {
    PaneDocTest::SetUp();
    const std::string path = fFolder.Path() + "KJVT.qvt";
    ASSERT_TRUE(WriteTextModule(MakeOneWordTextSpec("w")).WriteFile(path));
    bool err = false;
    fText = TVersion::Create(OpenModuleTestFile(path), err, false, 1);
    ASSERT_FALSE(err);
    ASSERT_NE(fText, nullptr);
    ASSERT_EQ(fText->GetNumUnits(), kTextVerses);
    fPane = std::make_unique<TDiagramPane>(fDoc.get());
    fPane->fModule = fText.get();
    ASSERT_NE(fPane->GetView(), nullptr);
    fPane->GetView()->SetBounds(Rect{0, 0, 400, 600});
  }
  void TearDown() override {
    fPane.reset();
    fText.reset();
    PaneDocTest::TearDown();
  }
  // Writes the diagram file of the verses (1..9) and has the text read it.
  void WriteDiagrams(const std::map<int32_t, TestVerse>& verses) {
    fText->fDiagram.reset();
    std::vector<std::string> entries;
    std::vector<std::pair<int16_t, int16_t>> places;
    for (const auto& [n, verse] : verses) {
      TRefListInfoRec place;
      TAbsRefList::VerseToPair(n - kBase, fText.get(), place);
      places.emplace_back(place.bkNum, place.bkVerse);
      entries.push_back(VerseBytes(verse));
    }
    const std::string path = fFolder.Path() + "KJVT.diagram";
    ASSERT_TRUE(WriteDiagramFile({}, entries, places).WriteFile(path));
    bool err = false;
    auto file = std::make_unique<TDiagram>(OpenModuleTestFile(path), err, fText.get());
    ASSERT_FALSE(err);
    fText->fDiagram = std::move(file);
  }
  void WriteRun(int32_t first, int32_t last, int16_t height = 40) {
    std::map<int32_t, TestVerse> verses;
    for (int32_t v = first; v <= last; ++v) verses[v] = {{"w" + std::to_string(v)}, height};
    WriteDiagrams(verses);
  }
  void ShowVerse(int32_t verse, int32_t height = 400) {
    fPane->fCurrentIndex = verse;
    fPane->fNeedsLayout = true;
    fPane->LayOutDiagrams(height);
  }
  std::u16string Hovered(Point p) {
    if (gTagParseManager != nullptr) gTagParseManager->fLastDiagramWord = nullptr;
    TDictionary results;
    fPane->HoverDiagramWord(&results, p);
    return ResultText(results, u"DiagramInflect");
  }

  TTempFolder fFolder;
  std::unique_ptr<TVersion> fText;
  std::unique_ptr<TDiagramPane> fPane;
};

TEST_F(DiagramPaneTest, FifthVerseOfARunStandsUnderFourContextLines) {
  WriteRun(1, kTextVerses);
  ShowVerse(6);
  EXPECT_EQ(fPane->fContextLines, 4);
  // The four before it, then it and the ones that fill 400 pixels.
  ASSERT_GE(fPane->fLineBottoms.size(), 5u);
  EXPECT_EQ(fPane->fLineBottoms[3], 160);
  EXPECT_EQ(fPane->DiagramTopOffset(), 160);  // the view starts at the current verse
  EXPECT_EQ(fPane->fSecondList->Count(), static_cast<int32_t>(fPane->fLineBottoms.size()));

  // The first verse of the text has nothing before it, yet shows its own.
  ShowVerse(1);
  EXPECT_EQ(fPane->fContextLines, 0);
  EXPECT_EQ(fPane->DiagramTopOffset(), 0);
  ASSERT_GE(fPane->fSecondList->Count(), 1);
  auto* first = dynamic_cast<TTextObject*>(GetDiagramObject(fPane->fSecondList->fObjects, 1));
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->fText, "w1");

  // A gap in the run stops the walk back.
  std::map<int32_t, TestVerse> gap;
  for (int32_t v : {1, 2, 3, 5, 6}) gap[v] = {{"w"}, 40};
  WriteDiagrams(gap);
  ShowVerse(6);
  EXPECT_EQ(fPane->fContextLines, 1);
}

TEST_F(DiagramPaneTest, VerseWithoutDiagramTakesSixtyFourUnitsAndTheTextEndStopsTheLayout) {
  WriteDiagrams({{1, {{"a"}, 30}}, {3, {{"b"}, 30}}});
  ShowVerse(1, 100);
  EXPECT_EQ(fPane->fLineBottoms, (std::vector<int32_t>{30, 94, 124}));  // stops once 100 are filled

  // The last verses: no line past the text's ninth verse, no label either.
  WriteRun(7, kTextVerses, 20);
  ShowVerse(8, 1000);
  EXPECT_EQ(fPane->fContextLines, 1);
  EXPECT_EQ(fPane->fLineBottoms, (std::vector<int32_t>{20, 40, 60}));
  std::vector<int32_t> indexes;
  for (const TDiagramPane::Label& label : fPane->VerseLabels()) indexes.push_back(label.index);
  EXPECT_EQ(indexes, (std::vector<int32_t>{8, 9}));
}

TEST_F(DiagramPaneTest, DamagedVerseEndsTheLayoutAndLeavesNoneOfItsObjects) {
  std::map<int32_t, TestVerse> verses;
  for (int32_t v = 1; v <= 5; ++v) verses[v] = {{"w", "x"}, 40};
  verses[3].damaged = true;  // its first group reads, its second does not
  WriteDiagrams(verses);
  ShowVerse(2);
  EXPECT_EQ(fPane->fLineBottoms, (std::vector<int32_t>{40, 80}));
  EXPECT_EQ(fPane->fFirstList->Count(), 2);
  EXPECT_EQ(fPane->fSecondList->Count(), 4);

  // Without a diagram file nothing is laid out.
  fText->fDiagram.reset();
  ShowVerse(4);
  EXPECT_TRUE(fPane->fNeedsLayout);
  EXPECT_EQ(fPane->fLineBottoms.size(), 2u);
  EXPECT_EQ(fPane->GetDatabase(), nullptr);
}

TEST_F(DiagramPaneTest, ZoomStepFourteenScalesLinesAndLabels) {
  WriteRun(1, kTextVerses);
  fPane->fZoomStep = 13;
  fPane->StepSize(false);
  EXPECT_EQ(fPane->fZoomStep, 14);
  EXPECT_FLOAT_EQ(fPane->fZoomFactor, 2.0f);
  ShowVerse(3);
  EXPECT_EQ(fPane->fContextLines, 2);
  EXPECT_EQ(fPane->DiagramTopOffset(), 160);
  EXPECT_EQ(fPane->CurrentUnitHeight(), 80);
  auto labels = fPane->VerseLabels();
  ASSERT_GE(labels.size(), 3u);
  EXPECT_EQ(labels[0].index, 3);
  EXPECT_EQ(labels[0].y, 0);
  EXPECT_EQ(labels[1].index, 4);
  EXPECT_EQ(labels[1].y, 80);
  EXPECT_EQ(labels[2].y, 160);
  // Layout covered the 400 pixels at the doubled scale.
  EXPECT_GE(static_cast<int32_t>(fPane->fLineBottoms.back() - fPane->fLineBottoms[1]) * 2, 400);

  // Scrolled down, the current verse's label is gone and the rest move up.
  fPane->fVertOffset = 30;
  labels = fPane->VerseLabels();
  EXPECT_EQ(labels[0].index, 4);
  EXPECT_EQ(labels[0].y, 50);
}

TEST_F(DiagramPaneTest, PendingScrollRequestIsAppliedByTheNextLayout) {
  WriteRun(1, kTextVerses);
  fPane->fVertOffset = 25;
  fPane->fScrollRequest = 1;
  ShowVerse(5);
  EXPECT_EQ(fPane->fVertOffset, 0);
  fPane->fVertOffset = -10;
  fPane->fScrollRequest = -1;
  ShowVerse(5);
  EXPECT_EQ(fPane->fVertOffset, 30);
  EXPECT_EQ(fPane->fScrollRequest, 0);
}

TEST_F(DiagramPaneTest, HoveringTheSameWordTwiceWritesTheDetailsOnce) {
  TTagParseManager manager;
  TTagParseManager* saved = gTagParseManager;
  gTagParseManager = &manager;
  WriteDiagrams({{1, {{"en", "arche"}, 40}}, {2, {{"kai", "ho", "logos", "kai", "ho"}, 40}}});
  ShowVerse(2);
  ASSERT_EQ(fPane->fContextLines, 1);
  // Second "ho" of verse 2: view y 10 lies in the current verse's line. Its
  // words start right at the line's top, the previous line's bottom, and
  // still belong to verse 2.
  Point second{10, 4 * 60 + 20};
  TDictionary first;
  fPane->HoverDiagramWord(&first, second);
  EXPECT_EQ(Number(first, u"DiagramVerseRefNumber"), 2 - kBase);
  EXPECT_EQ(ResultText(first, u"DiagramInflect"), u"ho");
  EXPECT_EQ(Number(first, u"DiagramWordOrder"), 1);

  TDictionary again;
  fPane->HoverDiagramWord(&again, second);
  EXPECT_EQ(ResultText(again, u"DiagramInflect"), u"(none)");
  EXPECT_EQ(Number(again, u"DiagramVerseRefNumber"), -1);

  // Off the words: cleared, so the same word shows again afterwards.
  TDictionary off;
  fPane->HoverDiagramWord(&off, Point{10, 590});
  EXPECT_EQ(Number(off, u"DiagramVerseRefNumber"), 0);
  TDictionary back;
  fPane->HoverDiagramWord(&back, second);
  EXPECT_EQ(ResultText(back, u"DiagramInflect"), u"ho");

  // A context line's word belongs to its own verse (above the view's top).
  TDictionary context;
  fPane->HoverDiagramWord(&context, Point{-20, 20});
  EXPECT_EQ(Number(context, u"DiagramVerseRefNumber"), 1 - kBase);
  EXPECT_EQ(ResultText(context, u"DiagramInflect"), u"en");
  gTagParseManager = saved;
}

TEST_F(DiagramPaneTest, HoverFollowsTheWordsAfterAScrollAndAZoom) {
  WriteDiagrams({{1, {{"a", "b", "c"}, 40}}});
  ShowVerse(1);
  const Point p{25, 150};  // "c" at zoom 1 (130..180)
  EXPECT_EQ(Hovered(p), u"c");
  fPane->fHorizOffset = 60;  // everything 60 to the left: "c" at 70..120
  EXPECT_EQ(Hovered(p), u"");
  EXPECT_EQ(Hovered(Point{25, 90}), u"c");
  EXPECT_EQ(Hovered(Point{25, 30}), u"b");
  fPane->fHorizOffset = 0;
  fPane->fZoomStep = 13;
  fPane->StepSize(false);  // factor 2: "b" spans 140..240, rows 0..80
  EXPECT_EQ(Hovered(p), u"b");
  EXPECT_EQ(Hovered(Point{75, 150}), u"b");  // 3 short of the doubled bottom
  EXPECT_EQ(Hovered(Point{79, 150}), u"");
}

TEST_F(DiagramPaneTest, RelatedWordFindsTheSecondOccurrenceInItsVerseLine) {
  WriteDiagrams({{1, {{"kai", "ho"}, 40}}, {2, {{"ho", "logos", "ho"}, 40}}, {3, {{"ho"}, 40}}});
  ShowVerse(2);
  fPane->fHorizOffset = 5;
  Rect r{};
  ASSERT_TRUE(fPane->FindRelatedWord("ho", 2 - kBase, 2, r));
  EXPECT_EQ(r.left, 10 + 120 - 5);
  EXPECT_EQ(r.top, 0);
  EXPECT_EQ(r.bottom, 40);
  ASSERT_TRUE(fPane->FindRelatedWord("ho", 2 - kBase, 1, r));
  EXPECT_EQ(r.left, 10 - 5);
  // Verse 3 has one "ho"; verse 1's lies in the first line, searched whole.
  EXPECT_FALSE(fPane->FindRelatedWord("ho", 3 - kBase, 2, r));
  EXPECT_FALSE(fPane->FindRelatedWord("logos", 3 - kBase, 1, r));
  EXPECT_TRUE(fPane->FindRelatedWord("logos", 1 - kBase, 1, r));

  std::vector<BWRect> rects;
  EXPECT_TRUE(FindDiagramWordRects(fPane.get(), 0, "logos", 1, 2 - kBase, rects));
  ASSERT_EQ(rects.size(), 1u);
  EXPECT_FLOAT_EQ(rects[0].left, 70 - 5);
}

TEST_F(DiagramPaneTest, ViewHandsHoverMenuAndClickToThePane) {
  TTagParseManager manager;
  TTagParseManager* saved = gTagParseManager;
  gTagParseManager = &manager;
  WriteDiagrams({{1, {{"logos"}, 40}}});
  ShowVerse(1);
  TDiagramPaneView view(static_cast<TQuorvaView*>(nullptr), Rect{0, 0, 300, 400}, fPane.get());

  view.fHoverPoint = Point{10, 20};
  TDictionary results;
  view.UpdateInstantDetails(nullptr, nullptr, 0, &results);
  EXPECT_EQ(ResultText(results, u"DiagramInflect"), u"logos");
  EXPECT_EQ(Number(results, u"DiagramVerseRefNumber"), 1 - kBase);

  // The menu's one entry queues the diagram command.
  view.DoContextMenuCommand(9300, 1, Point{}, 0, nullptr, nullptr, nullptr);
  ASSERT_EQ(fApp.fPending.size(), 1u);
  EXPECT_EQ(static_cast<uint16_t>(fApp.fPending[0].menu), 65506);
  EXPECT_EQ(fApp.fPending[0].item, 1);

  QuorvaEvent event{};
  bool handled = false;
  view.Click(event, handled, Point{10, 20});
  ASSERT_FALSE(fDoc->fActivated.empty());
  EXPECT_EQ(fDoc->fActivated.back(), fPane.get());
  gTagParseManager = saved;
}

class TDrawingDiagramView : public TDiagramPaneView {
 public:
  using TDiagramPaneView::TDiagramPaneView;
  void UseRender(TRender* render) { SetOwnRender(render); }
};

// Whether a stroke of the recorded drawing lies within the columns.
bool DrewBetween(const diagramtest::TRecordingDiagramRender& render, float left, float right) {
  for (const Rect& r : render.fRects)
    if (r.left >= left && r.right <= right + 1) return true;
  for (const auto& l : render.fLines)
    if (std::min(l.h1, l.h2) >= left && std::max(l.h1, l.h2) <= right + 1) return true;
  return false;
}

TEST_F(DiagramPaneTest, DrawingPlacesTheListsAtTheScrolledOriginAndCullsByFreshPaths) {
  // Verse 1's line lies right of the 600-wide view until the pane scrolls.
  WriteDiagrams({{1, {{"a"}, 40, 700, 800}}, {2, {{"b"}, 40, 100, 200}}});
  ShowVerse(1);
  ASSERT_EQ(fPane->fContextLines, 0);
  TDrawingDiagramView view(static_cast<TQuorvaView*>(nullptr), Rect{0, 0, 400, 600}, fPane.get());
  auto* first = new diagramtest::TRecordingDiagramRender();
  view.UseRender(first);  // the view owns it
  bool drawn = false;
  view.Draw(drawn);
  EXPECT_TRUE(drawn);
  EXPECT_TRUE(DrewBetween(*first, 100, 200));
  EXPECT_FALSE(DrewBetween(*first, 650, 800));

  fPane->fHorizOffset = 300;
  auto* second = new diagramtest::TRecordingDiagramRender();
  view.UseRender(second);
  view.Draw(drawn);
  EXPECT_TRUE(DrewBetween(*second, 400, 500));  // the line scrolled into view
  EXPECT_FALSE(DrewBetween(*second, 100, 200));

  // Placing the pane again makes every object compute its geometry anew.
  double share = 0;
  fPane->PlacePane(share, true, false);
  EXPECT_FALSE(GetDiagramObject(fPane->fSecondList->fObjects, 1)->fHitPathCurrent);
}

}  // namespace
