// The tool pane: where a Scripture link of a tool is read, the option popup's
// choices and menu, the zoom buttons without a diagram.

#include "panes/navigation/tool_pane.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "../core/pane_test_support.h"
#include "panes/core/proto_pane_view.h"
#include "modules/text/version.h"
#include "panes/diagram/diagram_viewer.h"
#include "panes/tagparse/tag_parse_manager.h"
#include "platform/data/dictionary.h"
#include "documents/export/single_verse.h"
#include "panes/navigation/helps_pane_doc.h"
#include "platform/menus/menu_items.h"
#include "platform/menus/menus.h"
#include "support/temp_path_override.h"
#include "support/text_module_writer.h"

using namespace panetest;

namespace {

class TModeDoc : public THelpsPaneDoc {
 public:
  TModeDoc() : THelpsPaneDoc(nullptr, kEntryTool, "Test", 12, 0, true, nullptr) {}
  void DisplayResults(bool) override { fShown.push_back(fDisplayMode); }
  std::vector<int16_t> fShown;
};

class ToolPaneTest : public PaneTest {
 protected:
  void SetUp() override {
    PaneTest::SetUp();
    const char* modes[] = {"Summary", "Détails", "Table", "Outline"};
    for (int16_t n = 1; n <= 4; ++n) SetText(kDisplayModeNameList, n, modes[n - 1]);
    for (int16_t n = 1; n <= 11; ++n) SetText(kToolOptionList, n, "Option " + std::to_string(n));
    fDoc = std::make_unique<TModeDoc>();
    fDoc->FinishGoToDocCreation(nullptr);
    fPane = new THelpsPane(fDoc.get());
    AppendSubModel(fDoc.get(), fPane);
  }
  void TearDown() override {
    gToolPaneHooks = TToolPaneHooks{};
    fDoc.reset();
    fTexts.clear();
    PaneTest::TearDown();
  }
  // A text whose Genesis has the chapters' verse counts given.
  const TVersion* OpenText(const std::string& name, std::vector<int32_t> genesis) {
    TTextModuleSpec spec;
    spec.moduleName = name;
    spec.chapterVerses = {genesis, {4}};
    const std::string path = fTemp.Path() + name + ".qvt";
    EXPECT_TRUE(WriteTextModule(spec).WriteFile(path));
    bool err = false;
    fTexts.push_back(TVersion::Create(OpenModuleTestFile(path), err, false, 0));
    EXPECT_FALSE(err);
    return fTexts.back().get();
  }

  TTempPathOverride fTemp;
  std::vector<std::unique_ptr<TVersion>> fTexts;
  std::unique_ptr<TModeDoc> fDoc;
  THelpsPane* fPane = nullptr;  // the document owns it
};

TEST_F(ToolPaneTest, AScriptureLinkIsReadFromTheNearestVerseATextHas) {
  const TVersion* five = OpenText("FIVE", {3, 2});
  const TVersion* three = OpenText("THREE", {3});
  ASSERT_NE(five, nullptr);
  ASSERT_NE(three, nullptr);
  const int16_t corpus = five->fCorpus;
  struct Case {
    const char* what;
    const TVersion* first;
    const TVersion* second;
    int32_t verse, span;
    const TVersion* want;
    int32_t wantVerse, wantSpan;
  };
  const Case cases[] = {
      {"the first text has it", five, three, 4, 0, five, 4, 0},
      {"only the second has it", three, five, 5, 1, five, 5, 1},
      {"neither: the range from the first text's nearest earlier verse", five, three, 7, 1, five, 5, 3},
      {"neither and the first text is shorter", three, five, 9, 0, three, 3, 6},
      {"no first text", nullptr, five, 4, 0, nullptr, 4, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    int32_t verse = c.verse, span = c.span, index = 0;
    const TVersion* found = FindScriptureLinkVerse(c.first, c.second, corpus, 1, verse, span, index);
    EXPECT_EQ(found, c.want);
    EXPECT_EQ(verse, c.wantVerse);
    EXPECT_EQ(span, c.wantSpan);
    if (found != nullptr) EXPECT_NE(index, 0);
  }
  // A span at its limit stops the walk back.
  int32_t verse = 7, span = 32767, index = 0;
  EXPECT_EQ(FindScriptureLinkVerse(five, three, corpus, 1, verse, span, index), nullptr);
}

TEST_F(ToolPaneTest, ScriptureLinkDetailsShowTheRangeFromTheNearestEarlierVerse) {
  auto* five = const_cast<TVersion*>(OpenText("FIVE", {3, 2}));
  auto* three = const_cast<TVersion*>(OpenText("THREE", {3}));
  ASSERT_NE(five, nullptr);
  ASSERT_NE(three, nullptr);
  // Gen 1:2-3 (verses 2 and 3 of the book) in the first text.
  auto result = std::make_unique<TDictionary>();
  TSingleVerse details;
  ASSERT_TRUE(ShowScriptureLinkDetails(three, five, false, 1, 2, 1, "Lato", result.get(), details));
  int32_t type = 0;
  EXPECT_TRUE(GetDictionaryLongIntOK(result.get(), kDetailsTypeKey, type));
  EXPECT_EQ(type, kScriptureLinkDetailsType);
  std::string name;
  EXPECT_TRUE(GetDictionaryStringOK(result.get(), kDetailsModuleNameKey, name));
  EXPECT_EQ(name, "THREE");
  // Its Genesis has one chapter: the label names verses only.
  EXPECT_TRUE(details.Text().starts_with("[THREE] Gen 2-3")) << details.Text();
  // Verse 7 of Genesis is in neither text: the first text's nearest earlier
  // verse starts the range; an expanded request reads the other text first.
  struct Case {
    bool expanded;
    const char* label;
  };
  for (const Case& c : {Case{false, "[FIVE] Gen 2:2"}, Case{true, "[THREE] Gen 3"}}) {
    SCOPED_TRACE(c.label);
    auto output = std::make_unique<TDictionary>();
    TSingleVerse range;
    ASSERT_TRUE(ShowScriptureLinkDetails(five, three, c.expanded, 1, 7, 0, "Lato", output.get(), range));
    EXPECT_TRUE(range.Text().starts_with(c.label)) << range.Text();
  }
}

TEST_F(ToolPaneTest, TheOptionPopupPicksModesAndTogglesBlanks) {
  EXPECT_EQ(fPane->GetPaneKind(), kToolPane);
  // The tool window makes tool panes of kind 2 only.
  TProtoPane* made = nullptr;
  fDoc->MakePane(kToolPane, made);
  EXPECT_NE(dynamic_cast<THelpsPane*>(made), nullptr);
  delete made;
  fDoc->MakePane(kTextPane, made);
  EXPECT_EQ(dynamic_cast<THelpsPane*>(made), nullptr);
  delete made;
  fDoc->fDisplayMode = 2;
  // The mode the window already has changes nothing; names match without
  // case or accents.
  fPane->ChooseOption(1, "details");
  EXPECT_TRUE(fDoc->fShown.empty());
  fPane->ChooseOption(1, "OUTLINE");
  EXPECT_EQ(fDoc->fShown, (std::vector<int16_t>{4}));
  EXPECT_EQ(DisplayModeOfOptionText("Option 2"), 0);

  EXPECT_FALSE(fDoc->fBlanksOff);
  fPane->ChooseOption(kToolOptionBlanks, "Option 2");
  EXPECT_TRUE(fDoc->fBlanksOff);
  fPane->ChooseOption(kToolOptionBlanks, "Option 11");
  EXPECT_FALSE(fDoc->fBlanksOff);
}

TEST_F(ToolPaneTest, TheBlanksEntryWaitsForTheToolsAnswers) {
  static bool hasStore = false;
  gToolPaneHooks.hasBlanksStore = [](TProtoVersion*) { return hasStore; };
  for (bool store : {false, true}) {
    SCOPED_TRACE(store);
    hasStore = store;
    TMenu* menu = NewPopupMenu(506, std::string());
    fPane->FillItemMenu(kPaneActionItem, menu);
    EXPECT_EQ(menu->CountItems(), 8);
    EXPECT_EQ(IsMenuItemEnabled(menu, kToolOptionBlanks), store);
    EXPECT_TRUE(IsMenuItemEnabled(menu, kToolOptionToolInfo));
    FreeMenu(menu);
  }
}

TEST_F(ToolPaneTest, ZoomButtonsStepTheDiagramWithinItsLimits) {
  QuorvaEvent event;
  // Without a diagram the buttons do nothing.
  fPane->DoItemHit(kToolPaneZoomInItem, event);
  fPane->DoItemHit(kToolPaneZoomOutItem, event);
  TProtoDiagramViewer viewer(nullptr, 100);
  fPane->fDiagram = &viewer;
  fPane->DoItemHit(kToolPaneZoomInItem, event);
  EXPECT_GT(viewer.fZoom, 1.0f);
  event.shift = true;
  for (int n = 0; n < 5; ++n) fPane->DoItemHit(kToolPaneZoomInItem, event);
  EXPECT_FLOAT_EQ(viewer.fZoom, kViewerMaxZoom);
  for (int n = 0; n < 5; ++n) fPane->DoItemHit(kToolPaneZoomOutItem, event);
  EXPECT_FLOAT_EQ(viewer.fZoom, kViewerMinZoom);
  fPane->fDiagram = nullptr;
}

// A pane view whose diagram lies everywhere; it counts the hit tests.
class TCountingView : public TProtoPaneView {
 public:
  using TProtoPaneView::TProtoPaneView;
  bool HyperAtPoint(Point, TObj*& link, bool& flag) override {
    ++gHitTests;
    link = gViewer;
    flag = false;
    return gViewer != nullptr;
  }
  static inline int gHitTests = 0;
  static inline TProtoDiagramViewer* gViewer = nullptr;
};

class TCountingApp : public TRecordingPaneApp {
 public:
  TQuorvaViewClass GetViewClass(int16_t viewKind) override {
    if (viewKind == kPaneViewKindBase + kToolPane) return ViewClassOf<TCountingView>();
    return TRecordingPaneApp::GetViewClass(viewKind);
  }
};

class TDiagramTool : public TProtoVersion {
 public:
  TDiagramTool() : TProtoVersion(nullptr) { SetModuleName("Diagrams"); }
  bool IsToolModule() const override { return true; }
  bool HasExtendedDisplayList() const override { return true; }
};

TEST_F(ToolPaneTest, TheWheelZoomsTheDiagramUnderItReusingNearbyHitTests) {
  TCountingApp app;
  gApplication = &app;
  TDiagramTool tool;
  TProtoDiagramViewer viewer(nullptr, 100);
  TCountingView::gViewer = &viewer;
  TCountingView::gHitTests = 0;
  auto doc = std::make_unique<TModeDoc>();
  doc->FinishGoToDocCreation(nullptr);
  auto* pane = new THelpsPane(doc.get());
  AppendSubModel(doc.get(), pane);
  pane->fModule = &tool;
  pane->fFrame = Rect{50, 10, 450, 410};
  ASSERT_NE(dynamic_cast<TCountingView*>(pane->GetView()), nullptr);

  bool handled = false;
  ZoomDiagramAtPoint(doc.get(), 4, handled, Point{100, 100});
  EXPECT_TRUE(handled);
  EXPECT_EQ(TCountingView::gHitTests, 1);
  const float once = viewer.fZoom;
  EXPECT_GT(once, 1.0f);
  // Three pixels on each axis: the last answer is used again.
  ZoomDiagramAtPoint(doc.get(), 4, handled, Point{103, 97});
  EXPECT_EQ(TCountingView::gHitTests, 1);
  EXPECT_GT(viewer.fZoom, once);
  // Four pixels: a new hit test.
  ZoomDiagramAtPoint(doc.get(), 4, handled, Point{104, 100});
  EXPECT_EQ(TCountingView::gHitTests, 2);
  // Outside every pane nothing is zoomed.
  ZoomDiagramAtPoint(doc.get(), 4, handled, Point{20, 20});
  EXPECT_FALSE(handled);
  pane->fModule = nullptr;
  doc.reset();
  TCountingView::gViewer = nullptr;
  gApplication = &fApp;
}

}  // namespace
