// The text window over a real verse table: following a verse in every kind
// of pane, switching the main module, closing panes, its extents, its
// buttons, HoverPick lookups and the phrasing edits.

#include "panes/textwindow/pane_doc.h"

#include <gtest/gtest.h>

#include "platform/files/file_types.h"

#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "../../modules/text/references/reference_fixture.h"
#include "../../text/layout/fixed_metrics_render.h"
#include "../core/pane_test_support.h"
#include "foundation/setting_descriptors.h"
#include "foundation/settings_cache.h"
#include "foundation/string_arrays.h"
#include "framework/modules/module_icons.h"
#include "modules/text/ref_list.h"
#include "modules/text/words/phrasing.h"
#include "panes/graphic/graphic_pane.h"
#include "panes/navigation/goto_info.h"
#include "panes/panetext/combined_texts.h"
#include "platform/data/dialog_items.h"
#include "platform/data/dictionary.h"
#include "platform/menus/menu_items.h"
#include "platform/menus/menus.h"
#include "settings/lists/combined_texts.h"
#include "platform/windows/cursors.h"
#include "settings/records/pane_display_rec.h"
#include "support/held_keys.h"
#include "support/temp_path_override.h"
#include "text/layout/text_object.h"
#include "text/user/text_group.h"
#include "text/user/user_text.h"
#include "documents/views/text_view.h"
#include "framework/documents/control.h"
#include "framework/documents/item_operations.h"
#include "panes/document/pane_doc_view.h"

using namespace panetest;

namespace {

using json = nlohmann::ordered_json;

// A pane beside the text: a tool pane keeps its verse on a heading, a notes
// pane goes to its nearest earlier note.
class TSidePane : public TProtoPane {
 public:
  TSidePane(TProtoPaneDoc* doc, int32_t kind) : TProtoPane(doc, kind) { fFollowsPosition = true; }
  void UpdatePosition(bool reset, bool force, bool map, int32_t position, int32_t unitCount,
                      int32_t entry) override {
    int32_t verse = 0;
    if (!static_cast<TPaneDoc*>(fDoc)->GetPositionVerse(position, verse)) return;
    if (GetPaneKind() == kHorizToolPane) {
      fShownVerse = verse;
      return;
    }
    for (int32_t note : fNotes)
      if (note <= verse) fShownVerse = note;
  }
  bool ScrollToUnit(int32_t, bool, bool, bool, bool) override { return true; }
  std::vector<int32_t> fNotes;
  int32_t fShownVerse = 0;
};

class TCountingInfoPane : public TGraphicPane {
 public:
  explicit TCountingInfoPane(TProtoPaneDoc* doc) : TGraphicPane(doc, kInfoPane) { fFollowsPosition = true; }
  void StartInfoJob(int16_t firstSection) override { ++fJobs; }
  int fJobs = 0;
};

class TTextPaneStub : public TProtoPane {
 public:
  TTextPaneStub(TProtoPaneDoc* doc, int32_t kind) : TProtoPane(doc, kind) { fFollowsPosition = true; }
  bool ScrollToUnit(int32_t, bool, bool, bool, bool) override { return true; }
};

class TTestTextWindow : public TPaneDoc {
 public:
  TTestTextWindow(TProtoVersion* text, TDocument* source = nullptr)
      : TPaneDoc(nullptr, kEntryReference, text, source) {}
  void MakePane(int32_t kind, TProtoPane*& pane) override {
    if (kind == kInfoPane)
      pane = new TCountingInfoPane(this);
    else if (kind == kHorizToolPane || kind == kHorizNotesPane)
      pane = new TSidePane(this, kind);
    else
      pane = new TTextPaneStub(this, kind);
  }
  bool OpenPaneModuleByName(const std::string& name, int32_t kind, TProtoVersion*& module) override {
    module = nullptr;
    fOpenedNames.push_back(name);
    return true;
  }
  bool OpenPaneModuleByIndex(int32_t index, int32_t kind, TProtoVersion*& module) override {
    module = nullptr;
    if (kind == kTextPane) fOpenedIndexes.push_back(index);
    return true;
  }
  TProtoPane* Add(int32_t kind, bool secondGroup = false) {
    TProtoPane* pane = nullptr;
    MakePane(kind, pane);
    AppendSubModel(this, pane);
    if (secondGroup && fSplitIndex == 0) fSplitIndex = static_cast<int16_t>(GetPaneIndex(pane));
    pane->fInSecondGroup = secondGroup;
    if (fCurrentPane == nullptr) fCurrentPane = pane;
    return pane;
  }
  std::vector<std::string> fOpenedNames;
  std::vector<int32_t> fOpenedIndexes;
};

TProtoVersion* gOpenable[2] = {nullptr, nullptr};
TProtoVersion* OpenFromTable(const std::string& name) {
  for (TProtoVersion* text : gOpenable)
    if (text != nullptr && text->GetModuleName() == name) return text;
  return nullptr;
}

class TextWindowTest : public PaneTest {
 protected:
  void SetUp() override {
    PaneTest::SetUp();
    fText = std::make_unique<TReferenceTestText>(StandardFixtureBooks(), "MAIN");
    // A second text of the same corpus that has Genesis alone.
    fGenesis = std::make_unique<TReferenceTestText>(
        std::vector<TFixtureBook>{{"GENESIS", "Gen.", 1, std::vector<int32_t>(50, 10)}}, "GENONLY");
    ASSERT_TRUE(fText->fLoadedOK && fGenesis->fLoadedOK);
    gOpenable[0] = fText.get();
    gOpenable[1] = fGenesis.get();
    fSavedHooks = gPaneDocHooks;
    gPaneDocHooks.openText = &OpenFromTable;
    fSavedInput = InputSystem();
    SetInputSystem(&fKeys);
  }
  void TearDown() override {
    fDoc.reset();
    SetInputSystem(fSavedInput);
    gPaneDocHooks = fSavedHooks;
    gOpenable[0] = gOpenable[1] = nullptr;
    PaneTest::TearDown();
  }
  // A window whose list holds the given positions' verses; heading entries
  // are written as 0x7fff or more.
  void MakeDoc(const std::vector<int64_t>& refs) {
    fDoc = std::make_unique<TTestTextWindow>(fText.get());
    fDoc->fCurrentList->Clear(false);
    fDoc->fCurrentList->SetItems(refs);
    fDoc->fPreviousList->Clear(false);
    fDoc->fPreviousList->SetItems(refs);
    fDoc->GetGoToInfo()->fGoToText->fText->fRender = &fRender;
    if (fDoc->GetView() != nullptr) fDoc->GetView()->SetBounds(Rect{0, 0, 600, 816});
  }
  std::string Label() { return fDoc->GetGoToInfo()->GetGoToText(); }
  int64_t V(int32_t book, int32_t chapter, int32_t verse) { return fText->V(book, chapter, verse); }

  textlay::FixedMetricsScope fMetrics;
  textlay::TFixedMetricsRender fRender;
  THeldKeys fKeys;
  TInputSystem* fSavedInput = nullptr;
  TPaneDocHooks fSavedHooks;
  std::unique_ptr<TReferenceTestText> fText;
  std::unique_ptr<TReferenceTestText> fGenesis;
  std::unique_ptr<TTestTextWindow> fDoc;
};

TEST_F(TextWindowTest, AVerseChangeMovesTheLabelAndEveryPaneBesideTheText) {
  const int64_t heading = 2 * 32767 + 5;
  MakeDoc({V(1, 1, 1), V(1, 1, 2), heading, V(1, 1, 5), V(2, 1, 1)});
  fDoc->Add(kTextPane);
  auto* tool = static_cast<TSidePane*>(fDoc->Add(kHorizToolPane));
  auto* notes = static_cast<TSidePane*>(fDoc->Add(kHorizNotesPane));
  auto* info = static_cast<TCountingInfoPane*>(fDoc->Add(kInfoPane));
  notes->fNotes = {static_cast<int32_t>(V(1, 1, 1)), static_cast<int32_t>(V(1, 1, 4))};

  fDoc->ScrollToPosition(2, true, false, false, false);
  EXPECT_EQ(Label(), "Gen. 1:2");
  EXPECT_EQ(tool->fShownVerse, V(1, 1, 2));
  EXPECT_EQ(notes->fShownVerse, V(1, 1, 1));
  EXPECT_EQ(info->fJobs, 1);

  // A heading is no verse: the tool pane stays, the label empties.
  fDoc->ScrollToPosition(3, true, false, false, false);
  EXPECT_EQ(Label(), "");
  EXPECT_EQ(tool->fShownVerse, V(1, 1, 2));
  EXPECT_EQ(info->fJobs, 2);

  fDoc->ScrollToPosition(4, true, false, false, false);
  EXPECT_EQ(Label(), "Gen. 1:5");
  EXPECT_EQ(tool->fShownVerse, V(1, 1, 5));
  EXPECT_EQ(notes->fShownVerse, V(1, 1, 4));
  EXPECT_EQ(info->fJobs, 3);
}

// Side-pane positions 1.. stand for the verses listed here.
std::vector<int32_t> gSideVerses;
bool SideVerse(TProtoPane*, int32_t position, int32_t& verse) {
  if (position < 1 || position > static_cast<int32_t>(gSideVerses.size())) return false;
  verse = gSideVerses[static_cast<size_t>(position - 1)];
  return true;
}

TEST_F(TextWindowTest, AScrolledToolOrNotesPaneMovesTheWindowToItsVerse) {
  MakeDoc({V(1, 1, 1), V(1, 1, 2), V(1, 1, 5), V(2, 1, 1)});
  fDoc->Add(kTextPane);
  TProtoPane* tool = fDoc->Add(kHorizToolPane);
  TProtoPane* notes = fDoc->Add(kHorizNotesPane);
  gSideVerses = {static_cast<int32_t>(V(1, 1, 5)), static_cast<int32_t>(V(1, 1, 3)),
                 static_cast<int32_t>(V(3, 1, 1))};
  gPaneDocHooks.sidePaneVerse = &SideVerse;
  fDoc->fCurrentPane = tool;
  struct Case {
    int32_t toolPosition;
    int32_t want;
    const char* label;
  };
  const Case cases[] = {
      {1, 3, "Gen. 1:5"},  // listed
      {2, 2, "Gen. 1:3"},  // missing: the entry before it in Genesis
      {3, 2, "Lev. 1:1"},  // missing and no entry of its book before it: the window stays
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.toolPosition);
    fDoc->ScrollToPosition(c.toolPosition, false, true, false, false);
    EXPECT_EQ(fDoc->GetCurrentVerse(), c.want);
    EXPECT_EQ(Label(), c.label);
  }
  fDoc->fCurrentPane = notes;
  fDoc->ScrollToPosition(1, false, true, false, false);
  EXPECT_EQ(fDoc->GetCurrentVerse(), 3);
  // A scroll that comes from the window moves it as any pane would.
  fDoc->ScrollToPosition(4, true, false, false, false);
  EXPECT_EQ(fDoc->GetCurrentVerse(), 4);
  EXPECT_EQ(Label(), "Exod. 1:1");
}

TEST_F(TextWindowTest, TheCurrentVerseStepsBackOverHeadings) {
  MakeDoc({40000, V(1, 2, 1), 40001, 40002});
  EXPECT_EQ(fDoc->VerseAtOrBefore(4), V(1, 2, 1));
  EXPECT_EQ(fDoc->VerseAtOrBefore(1), 40000);  // stops at the first position
  MakeDoc({});
  EXPECT_EQ(fDoc->VerseAtOrBefore(3), 0);
  fDoc->ShowRefIndex(1, false);
  EXPECT_EQ(Label(), "");
}

TEST_F(TextWindowTest, SwitchingTheMainModuleConvertsTheHistoryAndDropsWhatItLacks) {
  MakeDoc({V(1, 1, 1), V(1, 2, 3), V(2, 1, 4), V(1, 3, 1)});
  TProtoGoToInfo& info = *fDoc->GetGoToInfo();
  for (int64_t ref : {V(1, 1, 1), V(2, 1, 4), V(1, 2, 3), V(2, 2, 2), V(1, 3, 1)})
    info.fHistory.Add(static_cast<int32_t>(ref));
  info.fHistoryIndex = 4;
  fDoc->ScrollToPosition(2, true, false, false, false);

  fDoc->SetModuleByName("GENONLY");
  ASSERT_EQ(fDoc->GetVersion(), fGenesis.get());
  ASSERT_EQ(info.fHistory.Count(), 3);
  EXPECT_EQ(info.fHistory.Get(1), fGenesis->V(1, 1, 1));
  EXPECT_EQ(info.fHistory.Get(2), fGenesis->V(1, 2, 3));
  EXPECT_EQ(info.fHistory.Get(3), fGenesis->V(1, 3, 1));
  // Two entries at or before the current one were dropped.
  EXPECT_EQ(info.fHistoryIndex, 2);
  // The list lost Exodus; the window stays on its verse.
  EXPECT_EQ(fDoc->fCurrentList->GetCount(), 3);
  EXPECT_EQ(fDoc->fCurrentList->RefAt(fDoc->GetCurrentVerse()), fGenesis->V(1, 2, 3));
  EXPECT_EQ(fDoc->fPreviousMainModule, nullptr);

  // The same name, or one that cannot be opened, changes nothing.
  fDoc->SetModuleByName("GENONLY");
  fDoc->SetModuleByName("MISSING");
  EXPECT_EQ(fDoc->GetVersion(), fGenesis.get());
  EXPECT_EQ(info.fHistory.Count(), 3);
}

TEST_F(TextWindowTest, ALinkedWindowIsFollowedToTheVerseAtOrBeforeItsOwn) {
  // Genesis 1:2, 1:5, 2:1, 3:1 and 3:4 with a heading after 2:1.
  MakeDoc({V(1, 1, 2), V(1, 1, 5), V(1, 2, 1), 3 * 32767, V(1, 3, 1), V(1, 3, 4)});
  struct Case {
    int32_t current;
    int64_t target;
    int32_t want;  // 0: stays
  };
  const Case cases[] = {
      {5, V(1, 1, 5), 2},  // exact
      {5, V(1, 1, 1), 1},  // before the first entry: the first
      {6, V(1, 1, 7), 2},  // between 1:5 and 2:1, away from the current entry
      {3, V(1, 1, 7), 0},  // just before the current entry
      {2, V(1, 1, 7), 0},  // the entry after the current one
      {1, V(1, 9, 1), 6},  // after the last entry
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.current << " -> " << c.target);
    fDoc->ScrollToPosition(c.current, true, false, false, false);
    EXPECT_EQ(fDoc->FindFollowPosition(static_cast<int32_t>(c.target)), c.want);
  }

  // Long lists are walked in blocks of a hundred.
  std::vector<int64_t> many;
  for (int32_t chapter = 1; chapter <= 25; ++chapter)
    for (int32_t verse = 1; verse <= 10; ++verse) many.push_back(V(1, chapter, verse));
  MakeDoc(many);
  EXPECT_EQ(fDoc->FindFollowPosition(static_cast<int32_t>(V(1, 13, 4))), 124);
  EXPECT_EQ(fDoc->FindFollowPosition(static_cast<int32_t>(V(1, 24, 10))), 240);

  // Another window of the same corpus moves this one.
  TTestTextWindow other(fGenesis.get());
  other.fCurrentList->Clear(false);
  other.fCurrentList->SetItems({fGenesis->V(1, 20, 3)});
  fDoc->FollowLinkedDoc(&other, 1);
  EXPECT_EQ(fDoc->GetCurrentVerse(), 193);
  EXPECT_EQ(Label(), "Gen. 20:3");
}

TEST_F(TextWindowTest, TheLastPaneOfTheWindowOrFirstGroupIsNeverClosed) {
  struct Case {
    std::vector<bool> groups;  // per pane: in the second group
    int32_t current;
    int32_t command;
    bool closes;
  };
  const Case cases[] = {
      {{false}, 1, 25, false},
      {{false}, 1, 325, false},
      {{false, false}, 2, 25, true},
      {{false, false}, 1, 325, true},
      {{false, true}, 1, 25, false},   // alone in the first group
      {{false, true}, 2, 325, true},   // the second group may empty
      {{false, false, true}, 1, 25, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.groups.size() << " panes, current " << c.current << ", " << c.command);
    MakeDoc({V(1, 1, 1)});
    for (bool second : c.groups) fDoc->Add(kTextPane, second);
    TProtoPane* current = fDoc->GetPane(c.current);
    fDoc->fCurrentPane = current;
    const int32_t before = fDoc->GetPaneCount();
    EXPECT_TRUE(fDoc->DoMenuCommand(static_cast<int16_t>(c.command)));
    if (c.command == 325) {
      EXPECT_EQ(fDoc->fPaneToClose == current, c.closes);
      fDoc->DoIdle();
    }
    EXPECT_EQ(fDoc->GetPaneCount(), c.closes ? before - 1 : before);
    EXPECT_EQ(fDoc->GetPaneIndex(current) == 0, c.closes);
  }
}

// The text window's own view, and an application that makes a control for
// every scroll bar it is asked for and counts them.
class TScrollBarApp : public TRecordingPaneApp {
 public:
  TQuorvaViewClass GetViewClass(int16_t viewKind) override {
    if (viewKind != kEntryReference) return TRecordingPaneApp::GetViewClass(viewKind);
    TQuorvaViewClass c;
    c.create = [](TQuorvaView* parent, const Rect& bounds, TQuorvaModel* model) -> TQuorvaView* {
      return new TProtoPaneDocView(parent, bounds, model);
    };
    // A window made without an owner has its view on its own.
    c.createInWindow = [](TQuorvaWindow*, const Rect& bounds, TQuorvaModel* model) -> TQuorvaView* {
      return new TProtoPaneDocView(nullptr, bounds, model);
    };
    return c;
  }
  void MakeDialogControl(TQuorvaView* view, int16_t item, TControlItemInfo*) override {
    if (item != kTextScrollBarItem) return;
    ++fBars;
    new TControl(view, item, item, Rect{});  // the view owns it
  }
  int fBars = 0;
};

// The wheel, Page Up and Page Down move the window's text through its scroll
// bar: a new window has it, once, however often its view is set up.
TEST_F(TextWindowTest, ANewWindowHasItsScrollBar) {
  TScrollBarApp app;
  gApplication = &app;
  MakeDoc({V(1, 1, 1), V(1, 1, 2)});
  EXPECT_NE(dynamic_cast<TProtoPaneDocView*>(fDoc->GetView()), nullptr);
  EXPECT_EQ(app.fBars, 1);
  EXPECT_NE(FindItemControl(fDoc->GetView(), kTextScrollBarItem), nullptr);
  if (fDoc->GetView() != nullptr) fDoc->GetView()->SetupControls();
  EXPECT_EQ(app.fBars, 1);
  fDoc.reset();
  gApplication = &fApp;
}

TEST_F(TextWindowTest, TheWindowIsAtLeast300HighAnd400WithASplit) {
  MakeDoc({V(1, 1, 1)});
  fDoc->Add(kTextPane);
  EXPECT_EQ(fDoc->GetMinWindowExtent(true), 300);
  fDoc->Add(kTextPane, true);
  EXPECT_EQ(fDoc->GetMinWindowExtent(true), 400);
  // All in one row: 200 + 32 over the smallest share.
  fDoc->fAllHorizontal = true;
  fDoc->GetPane(1)->fWidthShare = 0.25;
  fDoc->GetPane(2)->fWidthShare = 0.75;
  EXPECT_EQ(fDoc->GetMinWindowExtent(true), 328);
}

TEST_F(TextWindowTest, TheCompareButtonNeedsTwoTextPanes) {
  MakeDoc({V(1, 1, 1)});
  // Tutorials and scripts find the window's controls by these names.
  const std::pair<int16_t, const char*> names[] = {{kPaneDocModulePopupItem, "searchPopup"},
                                                   {kPaneDocAddPaneItem, "addParallelPopup"},
                                                   {kPaneDocCompareOptionsItem, "compareTextOptionsBtn"},
                                                   {kPaneDocHoverPickOptionsItem, "hoverPickOptionsBtn"},
                                                   {kPaneDocAllHorizontalItem, "allHorizontalBtn"}};
  for (const auto& [item, name] : names) {
    std::unique_ptr<TControlItemInfo> info(fDoc->GetItemInfo(item));
    ASSERT_NE(info, nullptr);
    EXPECT_EQ(info->fName, name);
  }
  fDoc->Add(kTextPane);
  fDoc->Add(kHorizToolPane);
  fDoc->Add(kHorizNotesPane);
  fDoc->Add(kInfoPane);
  EXPECT_FALSE(fDoc->CompareAllowed());
  fDoc->ToggleCompare();
  EXPECT_FALSE(fDoc->fCompareOn);

  fDoc->Add(kTextPane);
  EXPECT_TRUE(fDoc->CompareAllowed());
  fDoc->ToggleCompare();
  EXPECT_TRUE(fDoc->fCompareOn);
  fDoc->ToggleCompare();
  EXPECT_FALSE(fDoc->fCompareOn);
}

TEST_F(TextWindowTest, TheBookChooserListsTheListsBooksInFirstSeenOrder) {
  MakeDoc({V(4, 1, 2), 40000, V(2, 1, 1), V(4, 2, 1), V(1, 3, 3)});
  // Matthew is the fourth book of the text, Exodus the second.
  EXPECT_EQ(fDoc->BooksForMenu(), (std::vector<int32_t>{4, 2, 1}));
  const std::vector<int32_t> every{1, 2, 3, 4, 5, 6, 7, 8};
  MakeDoc({});
  EXPECT_EQ(fDoc->BooksForMenu(), every);
  MakeDoc(std::vector<int64_t>(3001, V(1, 1, 1)));
  EXPECT_EQ(fDoc->BooksForMenu(), every);
  MakeDoc(std::vector<int64_t>(3000, V(2, 1, 1)));
  EXPECT_EQ(fDoc->BooksForMenu(), std::vector<int32_t>{2});
}

TEST_F(TextWindowTest, CompareOptionsSetTheWordOrDisplayKindAndSwitchComparingOn) {
  TTempPathOverride settings;
  MakeDoc({V(1, 1, 1)});
  fDoc->Add(kTextPane);
  fDoc->Add(kTextPane);
  fDoc->ChooseCompareOption(2);
  EXPECT_EQ(GetIntSetting(kSettingDiffWordType), 2);
  EXPECT_TRUE(fDoc->fCompareOn);
  fDoc->ChooseCompareOption(6);
  EXPECT_EQ(GetIntSetting(kSettingDiffDisplayType), 2);
  EXPECT_EQ(GetIntSetting(kSettingDiffWordType), 2);
  EXPECT_TRUE(fDoc->fCompareOn);
  RemoveSetting(kSettingDiffWordType.fKey, kSettingDiffWordType.fLocation);
  RemoveSetting(kSettingDiffDisplayType.fKey, kSettingDiffDisplayType.fLocation);
}

TEST_F(TextWindowTest, TheWindowUsesItsTextsAndThoseOfItsPanes) {
  MakeDoc({V(1, 1, 1)});
  TReferenceTestText other(StandardFixtureBooks(), "OTHER");
  TReferenceTestText unused(StandardFixtureBooks(), "UNUSED");
  TProtoPane* main = fDoc->Add(kTextPane);
  main->fModule = fText.get();
  TProtoPane* second = fDoc->Add(kTextPane);
  second->fModule = &other;
  EXPECT_TRUE(fDoc->UsesModule(fText.get(), false));
  EXPECT_TRUE(fDoc->UsesModule(&other, false));
  EXPECT_FALSE(fDoc->UsesModule(&unused, false));
  // While switching, the old main text still counts as used.
  fDoc->fPreviousMainModule = &unused;
  EXPECT_TRUE(fDoc->UsesModule(&unused, false));
  fDoc->fPreviousMainModule = nullptr;

  // Only panes of the main text show their highlights again.
  for (TProtoPane* pane : {main, second}) {
    ASSERT_NE(pane->GetDisplayRec(), nullptr);
    pane->GetDisplayRec()->hideversehilite = pane->GetDisplayRec()->hidewordhilite = true;
  }
  fDoc->ShowMainModuleHilites();
  EXPECT_FALSE(main->GetDisplayRec()->hideversehilite || main->GetDisplayRec()->hidewordhilite);
  EXPECT_TRUE(second->GetDisplayRec()->hideversehilite && second->GetDisplayRec()->hidewordhilite);
}

TEST_F(TextWindowTest, LegacyTextsGetTheirScriptsFontFamily) {
  struct Case {
    int16_t language, display;
    const char* family;
  };
  const Case cases[] = {{2, 0, "Corvessa"}, {3, 0, "Tamberin"}, {6, 0, "Qubrith"}, {7, 0, "Fennari"},
                        {8, 0, "Tobrenn"},  {1, 10, "Orthane"}, {3, 10, "Orthane"}, {1, 0, ""}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.family);
    EXPECT_EQ(LegacyTextFontFamily(c.language, c.display), c.family);
  }
}

// ---- HoverPick --------------------------------------------------------------------------

// Records which lookups a click ran.
class THoverPickApp : public TRecordingPaneApp {
 public:
  bool GetSelectionReference(TDocument*, TObj*, bool& unusable) override {
    unusable = fUnusable;
    return fReference;
  }
  bool GetSelectionSearchText(TDocument*, bool& first, bool& second) override {
    second = false;
    return fKeyNumber;
  }
  void AmplifyWithText(TDocument*, int16_t kind, const std::string& text, const std::string& second,
                       const std::array<int32_t, 9>& values) override {
    fAmplified.push_back({kind, text});
    fRequireSelection.push_back(values[kLookupRequireSelectionSlot]);
    if (fDuringLookup) fDuringLookup();
  }
  void SearchSelectionInDocument(TDocument*, int32_t verse, const std::string& group, TObj*) override {
    fSearched.push_back({verse, group});
  }
  bool fReference = true;
  bool fUnusable = false;
  bool fKeyNumber = false;
  std::vector<std::pair<int16_t, std::string>> fAmplified;
  std::vector<int32_t> fRequireSelection;
  std::vector<std::pair<int32_t, std::string>> fSearched;
  std::function<void()> fDuringLookup;
};

class HoverPickTest : public TextWindowTest {
 protected:
  void SetUp() override {
    TextWindowTest::SetUp();
    gApplication = &fHoverApp;
    SetStrSetting(kSettingHoverPickVersesGroup, "Verses", true);
    SetBoolSetting(kSettingHoverPickNoVerseLookup, false, true);
    SetBoolSetting(kSettingRequireSelectionToAmplify, true, true);
    MakeDoc({V(1, 1, 1), V(1, 1, 2)});
    fPane = fDoc->Add(kTextPane);
    fPane->fModule = fText.get();
  }
  void TearDown() override {
    for (const SettingRec* rec : {&kSettingHoverPickVersesGroup, &kSettingHoverPickNoVerseLookup,
                                  &kSettingRequireSelectionToAmplify, &kSettingHoverPickVsRefOpen})
      RemoveSetting(rec->fKey, rec->fLocation);
    TextWindowTest::TearDown();
  }
  THoverPickApp fHoverApp;
  TTempPathOverride fSettings;
  TProtoPane* fPane = nullptr;
};

TEST_F(HoverPickTest, AVerseClickOpensTheLookupOrShowsTheVersesGroupWithShift) {
  SetIntSetting(kSettingHoverPickVsRefOpen, 2, true);
  fDoc->LookUpSourceClick(fPane, false, 5, 5);
  ASSERT_EQ(fHoverApp.fAmplified.size(), 1u);
  EXPECT_EQ(fHoverApp.fAmplified[0], (std::pair<int16_t, std::string>{159, "Verses"}));
  EXPECT_TRUE(fHoverApp.fSearched.empty());
  // The word under the click is enough; the stored setting stays as it was.
  EXPECT_EQ(fHoverApp.fRequireSelection[0], 0);
  EXPECT_TRUE(GetBoolSetting(kSettingRequireSelectionToAmplify));

  fKeys.fShift = true;
  gPaneDocHooks.groupExists = [](const std::string& name) { return name == "Verses"; };
  fDoc->LookUpSourceClick(fPane, false, 5, 5);
  EXPECT_EQ(fHoverApp.fAmplified.size(), 1u);
  ASSERT_EQ(fHoverApp.fSearched.size(), 1u);
  EXPECT_EQ(fHoverApp.fSearched[0], (std::pair<int32_t, std::string>{static_cast<int32_t>(V(1, 1, 1)), "Verses"}));
}

TEST_F(HoverPickTest, NothingIsLookedUpInAnUnusableTextOrWithVerseLookupsOff) {
  fHoverApp.fUnusable = true;
  fDoc->LookUpSourceClick(fPane, false, 5, 5);
  fHoverApp.fUnusable = false;
  SetBoolSetting(kSettingHoverPickNoVerseLookup, true, true);
  fDoc->LookUpSourceClick(fPane, false, 5, 5);
  EXPECT_TRUE(fHoverApp.fAmplified.empty());
  EXPECT_TRUE(fHoverApp.fSearched.empty());
}

TEST_F(HoverPickTest, AClickWhileALookupRunsStartsNoSecondLookup) {
  SetIntSetting(kSettingHoverPickVsRefOpen, 2, true);
  bool busyInside = false;
  fHoverApp.fDuringLookup = [&] {
    busyInside = IsHoverPickBusy();
    fDoc->LookUpSourceClick(fPane, false, 5, 5);
  };
  fDoc->LookUpSourceClick(fPane, false, 5, 5);
  EXPECT_TRUE(busyInside);
  EXPECT_EQ(fHoverApp.fAmplified.size(), 1u);
  EXPECT_FALSE(IsHoverPickBusy());

  // Once it has ended the next click looks up again.
  fHoverApp.fDuringLookup = nullptr;
  fDoc->LookUpSourceClick(fPane, false, 5, 5);
  EXPECT_EQ(fHoverApp.fAmplified.size(), 2u);
}

TEST_F(TextWindowTest, ALinksTextNamesTheBookOfTheCurrentPanesText) {
  MakeDoc({V(1, 1, 1)});
  std::string name = "unchanged";
  fDoc->ResolveEntryName("Gen.", name);
  EXPECT_EQ(name, "") << "no pane, no text to read the name by";
  TProtoPane* pane = fDoc->Add(kTextPane);
  pane->fModule = fText.get();
  const struct {
    const char* link;
    const char* want;
  } cases[] = {{"Gen.", "Genesis"}, {"exod", "Exodus"}, {"1JOHN", "1John"}, {"Matt.", "Matthew"},
               {"QWERTY.", "Qwerty"}, {"2kings", "2kings"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.link);
    fDoc->ResolveEntryName(c.link, name);
    EXPECT_EQ(name, c.want);
  }
}

// A text whose copying is counted.
struct TCopies {
  int main = 0;
  int pane = 0;
} gCopies;

template <int TCopies::*Counter>
class TCountingText : public TUserTextGrp {
 public:
  void CopySelection(int32_t) override { ++(gCopies.*Counter); }
};

TEST_F(TextWindowTest, CopyingTakesTheTextOrThePanesOwnFormByPaneKind) {
  MakeDoc({V(1, 1, 1)});
  TProtoPane* text = fDoc->Add(kTextPane);
  TProtoPane* tree = fDoc->Add(kSyntaxTreePane);
  TProtoPane* alignment = fDoc->Add(kAlignmentPane);
  alignment->fPaneText = new TCountingText<&TCopies::pane>();
  TCountingText<&TCopies::main> active;
  fDoc->fMainText = &active;
  const struct {
    TProtoPane* current;
    int main;
    int pane;
  } cases[] = {
      {nullptr, 1, 0},    // no pane: the selected text
      {text, 1, 0},       // a text pane: the same
      {tree, 0, 0},       // a syntax tree: its picture, never the text
      {alignment, 0, 1},  // nothing selected in the alignment: its pane text
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.current != nullptr ? c.current->GetPaneKind() : 0);
    gCopies = {};
    fDoc->fCurrentPane = c.current;
    fDoc->DoCopy(0);
    EXPECT_EQ(gCopies.main, c.main);
    EXPECT_EQ(gCopies.pane, c.pane);
  }
  fDoc->fCurrentPane = text;
  fDoc->fMainText = nullptr;
}

// ---- adding panes ---------------------------------------------------------------------

struct TNotesStarts {
  int count = 0;
  bool any = false;
} gNotesStarts;

TEST_F(TextWindowTest, WithoutANotesFileTheNotesMenuStartsOne) {
  MakeDoc({V(1, 1, 1)});
  fDoc->Add(kTextPane);
  gNotesStarts = {};
  gPaneDocHooks.hasNotesFile = [] { return gNotesStarts.any; };
  gPaneDocHooks.beginNewNotesFile = [](TPaneDoc*) { ++gNotesStarts.count; };
  fDoc->AddNotesPane("My Notes");
  EXPECT_EQ(gNotesStarts.count, 1);
  EXPECT_EQ(fDoc->GetPaneCount(), 1);

  gNotesStarts.any = true;
  fDoc->AddNotesPane("My Notes");
  EXPECT_EQ(gNotesStarts.count, 1);
  EXPECT_EQ(fDoc->fOpenedNames, std::vector<std::string>{"My Notes"});
  EXPECT_EQ(fDoc->CountPanesOfKind(kHorizNotesPane), 1);
}

TEST_F(TextWindowTest, TheAddPaneMenuOffersEachKindAndAddsTheChosenPane) {
  MakeDoc({V(1, 1, 1)});
  fDoc->Add(kTextPane);
  TMenu* menu = NewUntitledPopupMenu();
  fDoc->FillAddPaneMenu(menu);
  // The info pane, a separator, then entries 5 to 12 of the list.
  ASSERT_EQ(menu->CountItems(), 10);
  EXPECT_TRUE(IsMenuItemEnabled(menu, 1));
  // Nothing installed: the texts, tools, notes and database entries are off;
  // the combined texts keep their arranging entry; entry 7 has no submenu.
  const struct {
    int16_t entry;
    bool enabled;
  } entries[] = {{3, false}, {4, true}, {5, true}, {6, false}, {7, false}, {8, false}, {9, false}, {10, false}};
  for (const auto& e : entries) EXPECT_EQ(IsMenuItemEnabled(menu, e.entry), e.enabled) << e.entry;
  FreeMenu(menu);

  fDoc->DoAddPaneChoice(0, 1, u"");
  EXPECT_EQ(fDoc->CountPanesOfKind(kInfoPane), 1);
  fDoc->DoAddPaneChoice(3, 1, u"Lexicon");
  EXPECT_EQ(fDoc->CountPanesOfKind(kHorizToolPane), 1);
  gNotesStarts = {};
  gPaneDocHooks.hasNotesFile = [] { return gNotesStarts.any; };
  gPaneDocHooks.beginNewNotesFile = [](TPaneDoc*) { ++gNotesStarts.count; };
  fDoc->DoAddPaneChoice(4, 1, u"My Notes");
  EXPECT_EQ(gNotesStarts.count, 1);
  EXPECT_EQ(fDoc->CountPanesOfKind(kHorizNotesPane), 0);
  EXPECT_EQ(fDoc->fOpenedNames, std::vector<std::string>{"Lexicon"});

  // Recent modules follow the header entry (3): the second one is entry 5.
  fDoc->fAddPaneRecents = {{kTextPane, "GENONLY"}, {kHorizToolPane, "Atlas Notes"}};
  fDoc->DoAddPaneChoice(0, 5, u"Atlas Notes");
  fDoc->DoAddPaneChoice(0, 6, u"");  // past the list: nothing
  EXPECT_EQ(fDoc->fOpenedNames, (std::vector<std::string>{"Lexicon", "Atlas Notes"}));
  EXPECT_EQ(fDoc->CountPanesOfKind(kHorizToolPane), 2);
}

// The texts submenu shows display names; by name a text pane would be looked
// for among the notes files ("could not be found"), so a text goes by its
// place in the text list, also the text the window already shows.
TEST_F(TextWindowTest, AChosenTextIsAddedByItsPlaceInTheTextList) {
  TSortedStringArray texts;
  for (const char* name : {"MAIN", "GENONLY"}) texts.Add(name);
  SetModuleNameList(kTextModuleKind, &texts);
  TSortedStringArray* shown = GetDisplayNameListOfKind(kTextModuleKind);
  // The display names are there when the file-type lists were started.
  std::unique_ptr<TSortedStringArray> savedShown(shown != nullptr ? shown->Clone() : nullptr);
  if (shown != nullptr) {
    shown->Clear();
    for (const char* name : {"Main Edition", "Genesis Only"}) shown->Add(name);
  }
  MakeDoc({V(1, 1, 1)});
  fDoc->Add(kTextPane);
  const struct {
    const char16_t* chosen;
    int32_t index;  // 0: nothing added
    bool displayName;
  } cases[] = {{u"Genesis Only", 2, true}, {u"GENONLY", 2, false}, {u"MAIN", 1, false},
               {u"Main Edition", 1, true}, {u"Unknown", 0, false}};
  int32_t panes = fDoc->GetPaneCount();
  for (const auto& c : cases) {
    if (c.displayName && shown == nullptr) continue;
    SCOPED_TRACE(std::string(c.chosen, c.chosen + std::char_traits<char16_t>::length(c.chosen)));
    fDoc->fOpenedIndexes.clear();
    fDoc->DoAddPaneChoice(1, 1, c.chosen);
    if (c.index == 0) {
      EXPECT_TRUE(fDoc->fOpenedIndexes.empty());
    } else {
      EXPECT_EQ(fDoc->fOpenedIndexes, std::vector<int32_t>{c.index});
      ++panes;
    }
    EXPECT_EQ(fDoc->GetPaneCount(), panes);
  }
  // A recent text goes the same way.
  fDoc->fAddPaneRecents = {{kTextPane, "GENONLY"}};
  fDoc->fOpenedIndexes.clear();
  fDoc->DoAddPaneChoice(0, 4, u"GENONLY");
  EXPECT_EQ(fDoc->fOpenedIndexes, std::vector<int32_t>{2});
  EXPECT_TRUE(fDoc->fOpenedNames.empty());
  if (shown != nullptr) {
    shown->Clear();
    for (int32_t n = 1; n <= savedShown->Count(); ++n) shown->Add(savedShown->Get(n));
  }
  SetModuleNameList(kTextModuleKind, nullptr);
}

TEST_F(TextWindowTest, ACombinedTextAddsAPaneOfItsFirstInstalledVersion) {
  TSortedStringArray texts, tools;
  for (const char* name : {"ESV", "KJV"}) texts.Add(name);
  tools.Add("BDAG");
  SetModuleNameList(kTextModuleKind, &texts);
  SetModuleNameList(kToolModuleKind, &tools);
  auto set = [](const std::u16string& name, const std::vector<std::string>& versions) {
    TDictionaryPtr dict = NewDictionaryPtr();
    SetDictionaryUnicodeString(dict.get(), kCombinedTextNameKey, name);
    auto* list = new TStrArray();
    for (const std::string& v : versions) list->Add(v);
    SetDictionaryObject(dict.get(), kCombinedTextVersionsKey, list);
    return dict;
  };
  TDictionaryList sets;
  sets.push_back(set(u"Texts", {"MISSING", "KJV", "ESV"}));
  sets.push_back(set(u"Tools", {"BDAG", "MISSING"}));
  sets.push_back(set(u"Nothing", {"MISSING"}));
  MakeDoc({V(1, 1, 1)});
  fDoc->Add(kTextPane);

  EXPECT_TRUE(fDoc->AddCombinedTextPane(u"Texts", &sets));
  EXPECT_TRUE(fDoc->AddCombinedTextPane(u"Tools", &sets));
  EXPECT_FALSE(fDoc->AddCombinedTextPane(u"Nothing", &sets));
  EXPECT_FALSE(fDoc->AddCombinedTextPane(u"Unknown", &sets));
  // KJV makes the pane, ESV is opened as its column; MISSING is never asked.
  EXPECT_EQ(fDoc->fOpenedNames, (std::vector<std::string>{"KJV", "ESV", "BDAG"}));
  EXPECT_EQ(fDoc->CountPanesOfKind(kTextPane), 2);
  EXPECT_EQ(fDoc->CountPanesOfKind(kHorizToolPane), 1);
  SetModuleNameList(kTextModuleKind, nullptr);
  SetModuleNameList(kToolModuleKind, nullptr);
}

// ---- phrasing -------------------------------------------------------------------------

class PhrasingEditTest : public ::testing::Test {
 protected:
  void SetUp() override { gPhrasingFolder = fTemp.Path() + "Phrasing"; }
  void TearDown() override { gPhrasingFolder.clear(); }
  TTempPathOverride fTemp;
};

TEST_F(PhrasingEditTest, ShiftReturnTabAndDeleteEditTheWordsMarks) {
  TTextPhrasing phrasing("default", "KJV", fTemp.Path() + "KJV.qvt");
  // Return at the fourth word of a verse without marks makes its entry.
  EXPECT_EQ(EditPhrasingAtWord(phrasing, 13, "Gen. 1:1", 4), 1);
  EXPECT_EQ(phrasing.GetData(), json::parse(R"({"Gen. 1:1":[null,null,null,null,"\r"]})"));
  // Tab moves the caret by two where it starts a verse's entry, else by one.
  EXPECT_EQ(EditPhrasingAtWord(phrasing, 9, "Gen. 1:2", 4), 2);
  EXPECT_EQ(EditPhrasingAtWord(phrasing, 9, "Gen. 1:1", 4), 1);
  EXPECT_EQ(phrasing.GetData()["Gen. 1:1"][4], "\r\t");
  EXPECT_EQ(EditPhrasingAtWord(phrasing, 8, "Gen. 1:1", 4), -1);
  EXPECT_EQ(phrasing.GetData()["Gen. 1:1"][4], "\r");
}

TEST_F(PhrasingEditTest, ShiftDeleteOverThreeVersesClearsTheRange) {
  TTextPhrasing phrasing("default", "KJV", fTemp.Path() + "KJV.qvt");
  int32_t kind = 0;
  for (const char* key : {"Gen. 1:1", "Gen. 1:2", "Gen. 1:3"})
    for (int32_t word : {1, 3, 5}) phrasing.TypeMark(u'\r', key, kind, word);
  ClearPhrasingRange(phrasing, {"Gen. 1:1", "Gen. 1:2", "Gen. 1:3"}, 3, 3);
  EXPECT_EQ(phrasing.GetData(),
            json::parse(R"({"Gen. 1:1":[null,"\r",null,null,null,null],"Gen. 1:3":[null,null,null,null,null,"\r"]})"));
}

TEST_F(TextWindowTest, PhrasingEditsNeedATextPaneWithRows) {
  SetText(7500, 259, "Click in a text pane first.");
  MakeDoc({V(1, 1, 1)});
  fDoc->EditTextAtCaret(13);
  fDoc->Add(kInfoPane);
  fDoc->EditTextAtCaret(9);
  ASSERT_EQ(fAlerts.fShown.size(), 2u);
  EXPECT_NE(fAlerts.fShown[0].fText.find(u"Click in a text pane"), std::u16string::npos);
  // Delete edits only with Shift; Shift-Return is taken whole by the edit.
  fDoc->DoDeleteKey();
  EXPECT_EQ(fAlerts.fShown.size(), 2u);
  fKeys.fShift = true;
  fDoc->DoDeleteKey();
  EXPECT_TRUE(fDoc->ReturnIsDefault());
  EXPECT_EQ(fAlerts.fShown.size(), 4u);
  EXPECT_TRUE(fDoc->fSkipNextReturn);
}

}  // namespace
