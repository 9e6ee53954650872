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
#include "platform/menus/menu_shortcuts.h"
#include "platform/menus/menus.h"
#include "foundation/string_arrays.h"
#include "modules/text/library_registration.h"
#include "settings/records/display_rec.h"
#include "settings/records/folder_rec.h"
#include "settings/records/pane_display_rec.h"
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
  std::string reference;
  EXPECT_TRUE(GetDictionaryStringOK(result.get(), kDetailsVerseReferenceKey, reference));
  EXPECT_EQ(reference, "Gen 2-3");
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
    // The tool command answers Ctrl+T.
    uint8_t key = 0;
    int32_t modifiers = 0;
    GetItemShortcut(menu, kToolOptionCommand, key, modifiers);
    EXPECT_EQ(key, 'T');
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

namespace {

// What the details steps were asked, one line per call.
std::vector<std::string> gStepCalls;
bool gWordThere = false;
bool gDiagramThere = false;

void RecordStep(const std::string& step, std::initializer_list<int32_t> numbers) {
  std::string line = step;
  for (int32_t n : numbers) line += " " + std::to_string(n);
  gStepCalls.push_back(line);
}

TToolDetailsSteps RecordingSteps() {
  TToolDetailsSteps steps;
  steps.isScriptureField = [](TProtoVersion*, int32_t field) { return field == 7; };
  steps.showScriptureLink = [](TProtoPane*, int32_t field, int32_t entry, int32_t span, bool expanded,
                               TDictionary*, TSingleVerse&) {
    RecordStep("scripture", {field, entry, span, expanded ? 1 : 0});
    return true;
  };
  steps.showOtherToolLink = [](TProtoPane*, int32_t n, TDictionary*, TSingleVerse&) {
    RecordStep("tool", {n});
    return true;
  };
  steps.showWebLink = [](TProtoPane*, int32_t n, TDictionary*, TSingleVerse&) {
    RecordStep("web", {n});
    return true;
  };
  steps.showToolParagraphs = [](TProtoPane*, int32_t unit, TDictionary*, TSingleVerse&) {
    RecordStep("paragraphs", {unit});
    return true;
  };
  steps.showEntryLink = [](TProtoPane*, int32_t unit, TDictionary*, TSingleVerse&) {
    RecordStep("entry", {unit});
    return true;
  };
  steps.showWordAtPoint = [](TProtoPane*, PointF, TDictionary*, TSingleVerse&) {
    if (gWordThere) RecordStep("word", {});
    return gWordThere;
  };
  steps.diagramLinkAtPoint = [](TProtoPane*, PointF, int32_t& unit) {
    unit = gDiagramThere ? 33000 : 0;
    return gDiagramThere;
  };
  return steps;
}

class ToolHoverTest : public ToolPaneTest {
 protected:
  void SetUp() override {
    ToolPaneTest::SetUp();
    if (gTagParseManager == nullptr) {
      MakeTagParseManager();
      fMadeManager = true;
    }
    gToolDetailsSteps = RecordingSteps();
    gStepCalls.clear();
    gWordThere = gDiagramThere = false;
  }
  void TearDown() override {
    gToolDetailsSteps = DefaultToolDetailsSteps();
    if (fMadeManager) ReleaseTagParseManager();
    ToolPaneTest::TearDown();
  }
  // One hover; answers the steps it ran and the details type (-1: none set).
  std::vector<std::string> Hover(const TToolHoverLink* link, bool force, bool expanded, int32_t& type,
                                 bool& didUpdate) {
    gStepCalls.clear();
    auto result = std::make_unique<TDictionary>();
    type = -1;
    didUpdate = false;
    ShowToolLinkDetails(fPane, link, force, expanded, result.get(), fDetails, PointF{});
    GetDictionaryLongIntOK(result.get(), kDetailsTypeKey, type);
    GetDictionaryBooleanOK(result.get(), kDetailsDidUpdateKey, didUpdate);
    return gStepCalls;
  }
  TSingleVerse fDetails;
  bool fMadeManager = false;
};

TEST_F(ToolHoverTest, EachLinkKindReachesItsStepWithTheRecordsNumbers) {
  struct Case {
    const char* what;
    TToolHoverLink link;
    const char* step;  // nullptr: not a link the details know; the word is asked
    int32_t type;
  };
  // range is the entry link's unit, the link table entry of 998 and 999 and
  // a Scripture link's span; typeIndex the Scripture list entry.
  const Case cases[] = {
      {"Scripture field", {7, 2, 41}, "scripture 7 41 2 0", kScriptureLinkDetailsType},
      {"a field that holds no Scripture", {6, 2, 41}, nullptr, kDetailsUntaggedWord},
      {"another tool", {999, 12, 3}, "tool 12", kOtherToolLinkDetailsType},
      {"web address", {998, 4, 0}, "web 4", -1},
      {"this tool's unit", {0, 32800, 0}, "paragraphs 32800", -1},
      {"this tool's article", {0, -3, 0}, "paragraphs -3", -1},
      {"entry link", {-1, 32790, 0}, "entry 32790", kEntryLinkDetailsType},
      {"range kind", {2005, 32791, 9}, "entry 32791", kEntryLinkDetailsType},
      {"negative range kind", {-2020, 32792, 9}, "entry 32792", kEntryLinkDetailsType},
      {"answer blank", {996, 5, 0}, nullptr, kDetailsUntaggedWord},
      {"scroll link", {-5, 32793, 0}, nullptr, kDetailsUntaggedWord},
  };
  gWordThere = true;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    gTagParseManager->fLastEntry = 0;
    gTagParseManager->fLastWordText.clear();
    int32_t type = 0;
    bool didUpdate = false;
    const std::vector<std::string> calls = Hover(&c.link, false, false, type, didUpdate);
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0], c.step != nullptr ? c.step : "word");
    EXPECT_EQ(type, c.type);
    if (c.step != nullptr && (c.step[0] == 'p' || c.step[0] == 'e')) {
      EXPECT_TRUE(didUpdate);
    }
  }
}

TEST_F(ToolHoverTest, TheSameLinkIsShownAgainOnlyWhenForcedOrExpandedChanges) {
  const TToolHoverLink scripture{7, 0, 41};
  const TToolHoverLink entry{-1, 41, 0};
  int32_t type = 0;
  bool didUpdate = false;
  EXPECT_EQ(Hover(&scripture, false, false, type, didUpdate).size(), 1u);
  EXPECT_TRUE(Hover(&scripture, false, false, type, didUpdate).empty());
  EXPECT_EQ(Hover(&scripture, true, false, type, didUpdate).size(), 1u);
  // The expanded request reads the other text first.
  EXPECT_EQ(Hover(&scripture, false, true, type, didUpdate), std::vector<std::string>{"scripture 7 41 0 1"});
  EXPECT_TRUE(Hover(&scripture, false, true, type, didUpdate).empty());
  EXPECT_EQ(gTagParseManager->fLastEntry, 41);
  // Another link moves on; nothing under the mouse forgets what was shown.
  const TToolHoverLink next{7, 0, 42};
  EXPECT_EQ(Hover(&next, false, true, type, didUpdate).size(), 1u);
  EXPECT_TRUE(Hover(nullptr, false, true, type, didUpdate).empty());
  EXPECT_TRUE(didUpdate);
  EXPECT_EQ(gTagParseManager->fLastEntry, 0);
  EXPECT_EQ(Hover(&entry, false, true, type, didUpdate).size(), 1u);
}

TEST_F(ToolHoverTest, WithoutALinkTheWordThenADiagramObjectThenNothing) {
  struct Case {
    bool word, diagram;
    const char* step;
  };
  for (const Case& c : {Case{true, true, "word"}, Case{false, true, "paragraphs 33000"}, Case{false, false, nullptr}}) {
    SCOPED_TRACE(c.step != nullptr ? c.step : "nothing");
    gWordThere = c.word;
    gDiagramThere = c.diagram;
    gTagParseManager->fLastEntry = 5;
    gTagParseManager->fLastWordText = "logos";
    fDetails.AppendStyledString("old", "Lato", false, false, 0, 12);
    int32_t type = 0;
    bool didUpdate = false;
    const std::vector<std::string> calls = Hover(nullptr, false, false, type, didUpdate);
    EXPECT_EQ(type, kDetailsUntaggedWord);
    if (c.step != nullptr) {
      EXPECT_EQ(calls, std::vector<std::string>{c.step});
    } else {
      EXPECT_TRUE(calls.empty());
      EXPECT_TRUE(didUpdate);
      EXPECT_TRUE(fDetails.Text().empty());
      EXPECT_EQ(gTagParseManager->fLastEntry, 0);
      EXPECT_TRUE(gTagParseManager->fLastWordText.empty());
    }
  }
}

}  // namespace

namespace {

// Installed texts in library order: name and corpus.
struct TTextLibrary {
  TSortedStringArray names;
  TFolderArray library;
  TVInfoArray types;
  explicit TTextLibrary(std::initializer_list<std::pair<const char*, int16_t>> texts) {
    for (const auto& [name, corpus] : texts) {
      names.Add(name);
      library.Add(new TFolderRec());
      types.Add(new TVersionTypeRec(corpus, 1, 0, 1, 0));
    }
  }
  ~TTextLibrary() {
    for (int32_t n = 1; n <= library.Count(); ++n) delete library.Get(n);
    for (int32_t n = 1; n <= types.Count(); ++n) delete types.Get(n);
  }
};
TTextLibrary* gLibrary = nullptr;

TEST_F(ToolPaneTest, ScriptureLinksOpenInThePanesLinkTextsOfTheCorpus) {
  TTextLibrary library({{"ASV", 0}, {"LXX", 1}, {"KJV", 0}, {"NET", 0}});
  gLibrary = &library;
  gModuleKindListsHook.store([](int32_t kind, TModuleKindLists& lists) {
    if (kind != kModuleTypeText || gLibrary == nullptr) return false;
    lists.names = &gLibrary->names;
    lists.library = &gLibrary->library;
    lists.types = &gLibrary->types;
    return true;
  });
  TPaneDisplayRec* display = fPane->GetDisplayRec();
  ASSERT_NE(display, nullptr);
  struct Case {
    const char* first;
    const char* second;
    int16_t corpus;
    const char* wantFirst;
    const char* wantSecond;
  };
  const Case cases[] = {
      {"KJV", "NET", 0, "KJV", "NET"},
      // A link text of another corpus gives way; the library fills the gap.
      {"LXX", "NET", 0, "NET", "ASV"},
      {"KJV", "NET", 1, "LXX", "LXX"},
      {"", "", 0, "ASV", "KJV"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.first) + "/" + c.second);
    display->defaulthypername = c.first;
    display->seconddefaulthypername = c.second;
    std::string first, second;
    FindLinkTextModules(c.corpus, fPane, nullptr, second, first);
    EXPECT_EQ(first, c.wantFirst);
    EXPECT_EQ(second, c.wantSecond);
  }
  gModuleKindListsHook.store(nullptr);
  gLibrary = nullptr;
}

}  // namespace
