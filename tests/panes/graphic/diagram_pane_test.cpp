// The diagram pane: context lines above the current verse, the space of a
// verse without a diagram, the zoomed labels, the hovered word's details and
// the related-word lookup.

#include "panes/graphic/diagram_pane.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>

#include "modules/text/proto_version.h"
#include "panes/core/pane_test_support.h"
#include "panes/graphic/graphic_services.h"
#include "panes/tagparse/tag_parse_manager.h"
#include "platform/data/dictionary.h"
#include "platform/drawing/render.h"

namespace {

using panetest::PaneDocTest;

constexpr int32_t kBase = 32767;

int32_t Number(const TDictionary& d, const std::u16string& key) {
  int32_t v = -1;
  return GetDictionaryLongIntOK(&d, key, v) ? v : -1;
}
std::u16string Text(const TDictionary& d, const std::u16string& key) {
  std::u16string v = u"(none)";
  GetDictionaryUnicodeStringOK(&d, key, v);
  return v;
}

class TDiagramText : public TProtoVersion {
 public:
  TDiagramText() : TProtoVersion(nullptr) {}
};

// Each verse with a diagram is a baseline in the first list and a row of
// words in the second, its words fHeight units high; the row's bottom ends
// the verse's line.
struct TestVerse {
  std::vector<std::string> words;
  int16_t height = 40;
};
std::map<int32_t, TestVerse> gVerses;
int32_t gFailVerse = 0;

class TWordBox : public TDiagramObject {
 public:
  TWordBox(int16_t type, const std::string& form, Rect r) {
    fType = type;
    fForm = form;
    fWordLink = type == kDiagramTextObject;
    fRect = r;
  }
  void Draw(TRender*, Point origin) override { gDrawn.push_back({fForm, origin, fPrepared}); }
  struct Drawn {
    std::string form;
    Point origin;
    bool prepared;
  };
  static std::vector<Drawn> gDrawn;
};
std::vector<TWordBox::Drawn> TWordBox::gDrawn;

bool BuildTestVerse(TObjectList& first, TObjectList& second, TGraphicPane*, const std::vector<uint8_t>& bytes,
                    int32_t top, int32_t& low, int32_t& high) {
  int32_t verse = bytes[0] | bytes[1] << 8;
  if (verse == gFailVerse) return false;
  const TestVerse& v = gVerses.at(verse);
  auto t = static_cast<int16_t>(top);
  first.Add(new TWordBox(1, "", Rect{t, 0, static_cast<int16_t>(t + 2), 500}));
  int16_t left = 10;
  for (const std::string& w : v.words) {
    second.Add(new TWordBox(kDiagramTextObject, w, Rect{t, left, static_cast<int16_t>(t + v.height),
                                                        static_cast<int16_t>(left + 50)}));
    left = static_cast<int16_t>(left + 60);
  }
  low = std::min(low, 10);
  high = std::max<int32_t>(high, left);
  return true;
}

class DiagramPaneTest : public PaneDocTest {
 protected:
  void SetUp() override {
    PaneDocTest::SetUp();
    gVerses.clear();
    gFailVerse = 0;
    fSaved = gDiagramServices;
    gDiagramServices.database = [](TProtoVersion* text) { return text; };
    gDiagramServices.holdsVerse = [](TProtoVersion*, int32_t verse) { return gVerses.count(verse) != 0; };
    gDiagramServices.readVerse = [](TProtoVersion*, int32_t verse, std::vector<uint8_t>& bytes) {
      bytes = {static_cast<uint8_t>(verse & 0xFF), static_cast<uint8_t>(verse >> 8)};
      return true;
    };
    gDiagramServices.buildObjects = BuildTestVerse;
    fPane = std::make_unique<TDiagramPane>(fDoc.get());
    fPane->fModule = &fText;
  }
  void TearDown() override {
    fPane.reset();
    gDiagramServices = fSaved;
    PaneDocTest::TearDown();
  }
  void ShowVerse(int32_t verse, int32_t height = 400) {
    fPane->fCurrentIndex = verse + kBase;
    fPane->fNeedsLayout = true;
    fPane->LayOutDiagrams(height);
  }

  TDiagramServices fSaved;
  TDiagramText fText;
  std::unique_ptr<TDiagramPane> fPane;
};

TEST_F(DiagramPaneTest, FifthVerseOfARunStandsUnderFourContextLines) {
  for (int32_t v = 1; v <= 9; ++v) gVerses[v] = {{"w"}, 40};
  ShowVerse(6);
  EXPECT_EQ(fPane->fContextLines, 4);
  // The four before it, then it and the ones that fill 400 pixels.
  ASSERT_GE(fPane->fLineBottoms.size(), 5u);
  EXPECT_EQ(fPane->fLineBottoms[3], 160);
  EXPECT_EQ(fPane->DiagramTopOffset(), 160);  // the view starts at the current verse

  // A gap in the run stops the walk back; the first verse has none before it.
  gVerses.erase(4);
  ShowVerse(6);
  EXPECT_EQ(fPane->fContextLines, 1);
  ShowVerse(1);
  EXPECT_EQ(fPane->fContextLines, 0);
  EXPECT_EQ(fPane->DiagramTopOffset(), 0);
}

TEST_F(DiagramPaneTest, VerseWithoutDiagramTakesSixtyFourUnits) {
  gVerses[1] = {{"a"}, 30};
  gVerses[3] = {{"b"}, 30};
  ShowVerse(1, 100);
  ASSERT_GE(fPane->fLineBottoms.size(), 3u);
  EXPECT_EQ(fPane->fLineBottoms[0], 30);
  EXPECT_EQ(fPane->fLineBottoms[1], 94);
  EXPECT_EQ(fPane->fLineBottoms[2], 124);
  // Layout stops once the content height is filled.
  EXPECT_EQ(fPane->fLineBottoms.size(), 3u);
}

TEST_F(DiagramPaneTest, LayoutEndsAtAVerseThatCannotBeBuiltAndWithoutADatabase) {
  for (int32_t v = 1; v <= 5; ++v) gVerses[v] = {{"w"}, 40};
  gFailVerse = 3;
  ShowVerse(2);
  EXPECT_EQ(fPane->fLineBottoms, (std::vector<int32_t>{40, 80}));

  gDiagramServices.database = [](TProtoVersion*) -> TProtoVersion* { return nullptr; };
  ShowVerse(4);
  EXPECT_TRUE(fPane->fNeedsLayout);  // nothing happened
  EXPECT_EQ(fPane->fLineBottoms.size(), 2u);
}

TEST_F(DiagramPaneTest, ZoomStepFourteenScalesLinesAndLabels) {
  for (int32_t v = 1; v <= 9; ++v) gVerses[v] = {{"w"}, 40};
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
  EXPECT_EQ(labels[0].index, 3 + kBase);
  EXPECT_EQ(labels[0].y, 0);
  EXPECT_EQ(labels[1].index, 4 + kBase);
  EXPECT_EQ(labels[1].y, 80);
  EXPECT_EQ(labels[2].y, 160);
  // Layout covered the 400 pixels at the doubled scale.
  EXPECT_GE(static_cast<int32_t>(fPane->fLineBottoms.back() - fPane->fLineBottoms[1]) * 2, 400);

  // Scrolled down, the current verse's label is gone and the rest move up.
  fPane->fVertOffset = 30;
  labels = fPane->VerseLabels();
  EXPECT_EQ(labels[0].index, 4 + kBase);
  EXPECT_EQ(labels[0].y, 50);
}

TEST_F(DiagramPaneTest, PendingScrollRequestIsAppliedByTheNextLayout) {
  for (int32_t v = 1; v <= 9; ++v) gVerses[v] = {{"w"}, 40};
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
  gVerses[1] = {{"en", "arche"}, 40};
  gVerses[2] = {{"kai", "ho", "logos", "kai", "ho"}, 40};
  ShowVerse(2);
  ASSERT_EQ(fPane->fContextLines, 1);
  // Second "ho" of verse 2: view y 10 lies in the current verse's line. Its
  // words start right at the line's top, the previous line's bottom, and
  // still belong to verse 2.
  Point second{10, 4 * 60 + 20};
  TDictionary first;
  fPane->HoverDiagramWord(&first, second);
  EXPECT_EQ(Number(first, u"DiagramVerseRefNumber"), 2);
  EXPECT_EQ(Text(first, u"DiagramInflect"), u"ho");
  EXPECT_EQ(Number(first, u"DiagramWordOrder"), 1);

  TDictionary again;
  fPane->HoverDiagramWord(&again, second);
  EXPECT_EQ(Text(again, u"DiagramInflect"), u"(none)");
  EXPECT_EQ(Number(again, u"DiagramVerseRefNumber"), -1);

  // Off the words: cleared, so the same word shows again afterwards.
  TDictionary off;
  fPane->HoverDiagramWord(&off, Point{10, 700});
  EXPECT_EQ(Number(off, u"DiagramVerseRefNumber"), 0);
  TDictionary back;
  fPane->HoverDiagramWord(&back, second);
  EXPECT_EQ(Text(back, u"DiagramInflect"), u"ho");

  // A context line's word belongs to its own verse (above the view's top).
  TDictionary context;
  fPane->HoverDiagramWord(&context, Point{-20, 20});
  EXPECT_EQ(Number(context, u"DiagramVerseRefNumber"), 1);
  EXPECT_EQ(Text(context, u"DiagramInflect"), u"en");
  gTagParseManager = saved;
}

TEST_F(DiagramPaneTest, RelatedWordFindsTheSecondOccurrenceInItsVerseLine) {
  gVerses[1] = {{"kai", "ho"}, 40};
  gVerses[2] = {{"ho", "logos", "ho"}, 40};
  gVerses[3] = {{"ho"}, 40};
  ShowVerse(2);
  fPane->fHorizOffset = 5;
  Rect r{};
  ASSERT_TRUE(fPane->FindRelatedWord("ho", 2, 2, r));
  EXPECT_EQ(r.left, 10 + 120 - 5);
  EXPECT_EQ(r.top, 0);
  EXPECT_EQ(r.bottom, 40);
  ASSERT_TRUE(fPane->FindRelatedWord("ho", 2, 1, r));
  EXPECT_EQ(r.left, 10 - 5);
  // Verse 3 has one "ho"; verse 1's lies in the first line, searched whole.
  EXPECT_FALSE(fPane->FindRelatedWord("ho", 3, 2, r));
  EXPECT_FALSE(fPane->FindRelatedWord("logos", 3, 1, r));

  std::vector<BWRect> rects;
  EXPECT_TRUE(FindDiagramWordRects(fPane.get(), 0, "logos", 1, 2, rects));
  ASSERT_EQ(rects.size(), 1u);
  EXPECT_FLOAT_EQ(rects[0].left, 70 - 5);
}

}  // namespace

namespace {

TEST_F(DiagramPaneTest, ViewHandsHoverMenuAndClickToThePane) {
  TTagParseManager manager;
  TTagParseManager* saved = gTagParseManager;
  gTagParseManager = &manager;
  gVerses[1] = {{"logos"}, 40};
  ShowVerse(1);
  TDiagramPaneView view(static_cast<TQuorvaView*>(nullptr), Rect{0, 0, 300, 400}, fPane.get());

  view.fHoverPoint = Point{10, 20};
  TDictionary results;
  view.UpdateInstantDetails(nullptr, nullptr, 0, &results);
  EXPECT_EQ(Text(results, u"DiagramInflect"), u"logos");
  EXPECT_EQ(Number(results, u"DiagramVerseRefNumber"), 1);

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

}  // namespace

namespace {

class TDrawingDiagramView : public TDiagramPaneView {
 public:
  using TDiagramPaneView::TDiagramPaneView;
  void UseRender(TRender* render) { SetOwnRender(render); }
};

TEST_F(DiagramPaneTest, DrawingPreparesAndPlacesBothListsAtTheScrolledOrigin) {
  for (int32_t v = 1; v <= 3; ++v) gVerses[v] = {{"w" + std::to_string(v)}, 40};
  fPane->fCurrentIndex = 2 + kBase;
  fPane->fNeedsLayout = true;
  fPane->fHorizOffset = 7;
  TDrawingDiagramView view(static_cast<TQuorvaView*>(nullptr), Rect{0, 0, 300, 400}, fPane.get());
  view.UseRender(new TRender());  // the view owns it
  TWordBox::gDrawn.clear();
  bool drawn = false;
  view.Draw(drawn);
  EXPECT_TRUE(drawn);
  EXPECT_EQ(fPane->fContextLines, 1);
  ASSERT_FALSE(TWordBox::gDrawn.empty());
  // Baselines (first list) come before the words, each list back to front.
  EXPECT_EQ(TWordBox::gDrawn.front().form, "");
  EXPECT_EQ(TWordBox::gDrawn.back().form, "w1");
  for (const auto& d : TWordBox::gDrawn) {
    EXPECT_TRUE(d.prepared);
    EXPECT_EQ(d.origin.h, -7);
    EXPECT_EQ(d.origin.v, -40);  // the context line lies above the view
  }

  // Placing the pane again makes every object compute its geometry anew.
  double share = 0;
  fPane->PlacePane(share, true, false);
  EXPECT_FALSE(fPane->fSecondList.At(0)->fPrepared);
}

}  // namespace
