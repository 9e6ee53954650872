// The commands of a pane document: highlight shortcuts, find, bookmarks,
// alerts, export routing and word-study terms.

#include "panes/document/pane_commands.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "documents/entry/find_worker.h"
#include "foundation/setting_descriptors.h"
#include "foundation/settings_cache.h"
#include "highlights/color_hilite.h"
#include "highlights/hilite_files.h"
#include "modules/text/ref_list.h"
#include "modules/text/version.h"
#include "panes/document/pane_doc_test_support.h"
#include "platform/files/file.h"
#include "platform/text/text_services.h"
#include "settings/records/highlight_records.h"
#include "settings/records/highlight_settings_file.h"
#include "settings/records/pane_display_rec.h"
#include "support/temp_path_override.h"
#include "support/text_module_writer.h"
#include "../text/unit_group_fixture.h"

using namespace panetest;

namespace {

// A text of the module writer's nine verses, opened from the folder.
std::unique_ptr<TVersion> OpenText(const TTempFolder& folder, const std::string& name) {
  const std::string path = folder.Path() + name + ".qvt";
  EXPECT_TRUE(WriteTextModule(TTextModuleSpec{}).WriteFile(path));
  bool err = false;
  std::unique_ptr<TVersion> text(TVersion::Create(OpenModuleTestFile(path), err, false, 1));
  EXPECT_FALSE(err);
  return text;
}

THiliteStyle* StyleWithShortcut(char16_t key) {
  auto* style = new THiliteStyle();
  style->shortcutChar = key;
  return style;
}

TEST(HiliteShortcuts, FirstStyleWhoseKeyIsTheTypedCharacter) {
  THiliteStyleArray styles;
  styles.Add(StyleWithShortcut(0));
  styles.Add(StyleWithShortcut(u'y'));
  styles.Add(StyleWithShortcut(u'g'));
  styles.Add(StyleWithShortcut(u'y'));
  styles.Add(StyleWithShortcut(u'\u05D0'));
  struct Case {
    const char* what;
    char16_t ch;
    std::u16string text;
    int32_t count;
    int16_t want;
  };
  const Case cases[] = {
      {"first of two styles with the key", u'y', u"", 5, 2},
      {"a later style", u'g', u"", 5, 3},
      {"no style has the key", u'q', u"", 5, 0},
      {"a style without a key never matches 0", 0, u"", 5, 0},
      {"the typed text's one unit", 0, u"\u05D0", 5, 5},
      {"a text of two units does not match", 0, u"gg", 5, 0},
      {"styles past the count are not looked at", u'g', u"", 2, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(FindHiliteShortcut(&styles, c.count, c.ch, c.text), c.want);
  }
  EXPECT_EQ(FindHiliteShortcut(nullptr, 5, u'y', u""), 0);
  styles.ClearDataAndFree();
}

TEST(WordStudyTerms, LemmasLoseTheirDecorations) {
  struct Case {
    const char* in;
    const char* want;
  };
  const Case lemmas[] = {
      {"logos", "logos"},
      {"=logos", "logos"},
      {"lo=gos kai", "logos"},
      {"\"kurios legei", "\"kurios\""},
      {"'amen amen", "'amen\""},
      {"(pro+erchomai)", "erchomai"},
      {"(a+b+c)", "+c"},
      {"(legw, eipon) more", "(legw"},
      {"(word)", "(word"},
  };
  for (const Case& c : lemmas) {
    SCOPED_TRACE(c.in);
    std::string term = c.in;
    TrimLemma(term);
    EXPECT_EQ(term, c.want);
  }
  const Case hebrew[] = {
      {"dabar", "dabar"},
      {"dabar [I]", "dabar"},
      {"x[note] dabar", "dabar"},
      {"[note] ab", "ab"},
      {"dabar [open", "dabar"},
      {"da=bar", "dabar"},
      // The shorter of the first two words goes, twice over.
      {"ab dabar melek", "melek"},
      {"dabar ab", "dabar"},
      {"\"dabar", "\"dabar\""},
      {"'dabar", "\"'dabar\""},
      {"dab_2ar", "dabar"},
      {"dab_x2ar", "dabar"},
      {"dab_x1", "dab"},
  };
  for (const Case& c : hebrew) {
    SCOPED_TRACE(c.in);
    std::string term = c.in;
    TrimHebrewLemma(term);
    EXPECT_EQ(term, c.want);
  }
}

// ---- through the document --------------------------------------------------------------

struct HookCalls {
  std::vector<int16_t> styles;
  std::vector<std::pair<int32_t, int32_t>> bookmarks;  // unit, index
  std::vector<std::string> deleted;
  std::vector<std::string> exports;
  int32_t bookmarkCount = 0;
  std::string searchText;
  std::vector<std::pair<bool, bool>> searchForms;
};
HookCalls gCalls;

class TCommandApp : public TRecordingPaneApp {
 public:
  void RefreshLibraryLists(int32_t kind) override { fRefreshedLists.push_back(kind); }
  void DoMenuCommand(int32_t menu, int32_t item) override { fMenuCommands.emplace_back(menu, item); }
  std::vector<int32_t> fRefreshedLists;
  std::vector<std::pair<int32_t, int32_t>> fMenuCommands;
};

class TCommandDoc : public TSetDoc {
 public:
  TObj* GetRefList() override { return fRefList; }
  void GetRefCount(int32_t& count) override { count = 200; }
  void GetModuleName(std::string& name) override { name = fModuleName; }
  void StopTimer(int16_t kind) override { fStoppedTimers.push_back(kind); }
  TObj* GetVersion() override { return fVersion; }
  void UpdateNavigation() override { ++fNavigationUpdates; }
  TObj* fRefList = nullptr;
  TObj* fVersion = nullptr;
  int fNavigationUpdates = 0;
  std::string fModuleName;
  std::vector<int16_t> fStoppedTimers;
};

class PaneCommandsTest : public PaneTest {
 protected:
  void SetUp() override {
    PaneTest::SetUp();
    gApplication = &fCommandApp;
    gCalls = HookCalls{};
    fSavedHooks = gPaneCommandHooks;
    gPaneCommandHooks.applyHiliteStyle = [](TProtoPaneDoc*, int16_t style) { gCalls.styles.push_back(style); };
    gPaneCommandHooks.toggleBookmark = [](TProtoPane*, int32_t unit, int32_t index) {
      gCalls.bookmarks.emplace_back(unit, index);
    };
    gPaneCommandHooks.countModuleBookmarks = [](const std::string&) { return gCalls.bookmarkCount; };
    gPaneCommandHooks.deleteModuleBookmarks = [](const std::string& name) { gCalls.deleted.push_back(name); };
    gPaneCommandHooks.exportPaneText = [](TFile*, bool rtf, TProtoPaneDoc*, bool&, bool, TUserTextGrp*,
                                          TProtoPane*) { gCalls.exports.push_back(rtf ? "rtf" : "plain"); };
    gPaneCommandHooks.exportTaggedWords = [](TFile*, TProtoPane*, bool&) { gCalls.exports.push_back("tagged"); };
    gPaneCommandHooks.selectionSearchText = [](TDocument*, TProtoVersion*, bool a, bool b, std::string& text) {
      gCalls.searchForms.emplace_back(a, b);
      text = gCalls.searchText;
      return !text.empty();
    };
    fDoc = std::make_unique<TCommandDoc>();
    fDoc->SetViewSize(600, 816);
  }
  void TearDown() override {
    fDoc.reset();
    gPaneCommandHooks = fSavedHooks;
    PaneTest::TearDown();
  }
  // A pane whose text is a generated unit text, made current and active.
  panetexttest::TUnitGroup* AddTextPane(int32_t kind = kTextPane) {
    TProtoPane* pane = fDoc->Add(kind);
    auto* group = new panetexttest::TUnitGroup(&fRender, &fTexts);
    group->Init(fDoc.get(), nullptr, BWRect{0, 200, 0, 100}, "Test", 10, RGBColor{}, false);
    group->fVerseCount = 200;
    pane->fPaneText = group;
    fDoc->fCurrentPane = pane;
    return group;
  }

  TCommandApp fCommandApp;
  TPaneCommandHooks fSavedHooks;
  textlay::FixedMetricsScope fMetrics;
  textlay::TFixedMetricsRender fRender;
  std::map<int32_t, std::string> fTexts;
  std::unique_ptr<TCommandDoc> fDoc;
};

TEST_F(PaneCommandsTest, TypedShortcutHighlightsTheSelectionInsteadOfTyping) {
  TTempFolder temp;
  std::u16string savedFolder = gHighlightFilesFolder;
  gHighlightFilesFolder = UStrFromNativePath(temp.Path());
  auto hilite = std::make_unique<TColorHilite>(u"Typing.hlt");
  hilite->fTheStyles->Add(StyleWithShortcut(u'y'));
  hilite->fNumStyles = hilite->fTheStyles->Count();
  gColorHilite = hilite.get();

  TUserTextGrp* paneText = AddTextPane();
  fDoc->fMainText = paneText;
  fDoc->DoTyping(u'y', u"y", false, false);
  EXPECT_EQ(gCalls.styles, std::vector<int16_t>{2});

  // Not a shortcut, a flagged key, or the entry as the active text: typing.
  gCalls.styles.clear();
  fDoc->DoTyping(u'q', u"q", false, false);
  fDoc->DoTyping(u'y', u"y", true, false);
  fDoc->fMainText = fDoc->fEntryText.get();
  fDoc->DoTyping(u'y', u"y", false, false);
  EXPECT_TRUE(gCalls.styles.empty());

  gColorHilite = nullptr;
  hilite.reset();
  gHighlightFilesFolder = savedFolder;
}

TEST_F(PaneCommandsTest, FindRunsInTheCurrentPanesTextAndActivatesItFirst) {
  TProtoPane* other = fDoc->Add(kTextPane);
  fTexts[57] = "u lorem needle ipsum";
  panetexttest::TUnitGroup* group = AddTextPane();
  group->ScrollToElement(50, false, false, false, true);
  fDoc->fMainText = nullptr;
  fDoc->fActivated.clear();

  bool canFind = false, canReplace = true;
  fDoc->GetFindReplaceSupport(canFind, canReplace);
  EXPECT_TRUE(canFind);
  EXPECT_FALSE(canReplace);
  fDoc->FindText(u"needle", kFindIgnoreCase, false);
  ASSERT_EQ(fDoc->fActivated.size(), 1u);
  EXPECT_EQ(fDoc->fActivated[0], fDoc->fCurrentPane);
  EXPECT_EQ(group->fSelStartVerse, 57);
  EXPECT_EQ(group->fSelStartOffset, 8);
  EXPECT_EQ(group->fSelEndOffset, 14);

  // A pane without a text finds nothing and nothing changes.
  fDoc->fCurrentPane = other;
  fDoc->GetFindReplaceSupport(canFind, canReplace);
  EXPECT_FALSE(canFind);
  fDoc->FindText(u"needle", kFindIgnoreCase, false);
  EXPECT_EQ(fDoc->fActivated.size(), 1u);
}

TEST_F(PaneCommandsTest, BookmarkTakesTheUnitsReferenceOrTheToolEntry) {
  TTempFolder temp;
  std::unique_ptr<TVersion> main = OpenText(temp, "MAIN");
  ASSERT_NE(main, nullptr);
  TRefList list(main.get());
  list.SetItems({3, 5, 8});

  TUserTextGrp* text = AddTextPane();
  text->fSelStartVerse = 2;
  // Only while the pane's text is the active text.
  fDoc->AddBookmark();
  EXPECT_TRUE(gCalls.bookmarks.empty());
  fDoc->fMainText = text;
  // Without a reference list there is nothing to mark.
  fDoc->AddBookmark();
  EXPECT_TRUE(gCalls.bookmarks.empty());
  fDoc->fRefList = &list;
  fDoc->AddBookmark();
  ASSERT_EQ(gCalls.bookmarks.size(), 1u);
  EXPECT_EQ(gCalls.bookmarks[0], std::make_pair(2, 5));

  TUserTextGrp* toolText = AddTextPane(kHorizToolPane);
  toolText->fSelStartVerse = 32767 + 40;
  fDoc->fMainText = toolText;
  fDoc->AddBookmark();
  ASSERT_EQ(gCalls.bookmarks.size(), 2u);
  EXPECT_EQ(gCalls.bookmarks[1], std::make_pair(32767 + 40, 40));
}

TEST_F(PaneCommandsTest, BookmarkAndMenuAlertsAreConsumedAndActOnlyOnTheFirstButton) {
  SetText(151, 27, "Delete every bookmark of ^0?");
  fDoc->fModuleName = "KJVT";
  AddTextPane();

  // Nothing to ask without bookmarks.
  AskDeleteModuleBookmarks(fDoc.get());
  EXPECT_TRUE(fAlerts.fShown.empty());
  gCalls.bookmarkCount = 2;
  AskDeleteModuleBookmarks(fDoc.get());
  EXPECT_EQ(fAlerts.fShown.size(), 1u);

  fDoc->AlertResult(151, 27, 0, fDoc.get(), 2);
  EXPECT_TRUE(gCalls.deleted.empty());
  EXPECT_TRUE(fCommandApp.fRefreshedLists.empty());
  fDoc->AlertResult(151, 27, 0, fDoc.get(), 1);
  EXPECT_EQ(gCalls.deleted, std::vector<std::string>{"KJVT"});
  EXPECT_EQ(fCommandApp.fRefreshedLists, std::vector<int32_t>{6});

  fDoc->AlertResult(7011, 17, 0, fDoc.get(), 2);
  EXPECT_TRUE(fCommandApp.fMenuCommands.empty());
  fDoc->AlertResult(7011, 17, 0, fDoc.get(), 1);
  ASSERT_EQ(fCommandApp.fMenuCommands.size(), 1u);
  EXPECT_EQ(fCommandApp.fMenuCommands[0], std::make_pair(128, 5));
}

TEST_F(PaneCommandsTest, SavingGoesToTheTaggedWordOrThePaneExport) {
  AddTextPane();
  struct Case {
    int16_t format;
    const char* want;
  };
  const Case cases[] = {{5, "tagged"}, {2, "rtf"}, {1, "plain"}, {3, "plain"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.format);
    gCalls.exports.clear();
    bool error = false;
    fDoc->WriteToFile(nullptr, c.format, error);
    EXPECT_EQ(gCalls.exports, std::vector<std::string>{c.want});
  }
  int16_t list = 0, index = 0;
  std::string name;
  fDoc->fCurrentPane->fModule = nullptr;
  fDoc->GetDefaultSaveName(list, index, name);
  EXPECT_EQ(list, 400);
  EXPECT_EQ(index, 17);
}

TEST_F(PaneCommandsTest, WordStudyTermsByModuleKind) {
  TTempFolder temp;
  std::unique_ptr<TVersion> module = OpenText(temp, "TAGD");
  ASSERT_NE(module, nullptr);
  AddTextPane();

  std::string term;
  module->fTagged = true;
  module->fLang = 2;
  gCalls.searchText = "  =logos kai ";
  EXPECT_TRUE(GetWordStudyTerm(fDoc.get(), module.get(), term, 3));
  EXPECT_EQ(term, "logos");
  module->fLang = 3;
  gCalls.searchText = "ab dabar [I]";
  EXPECT_TRUE(GetWordStudyTerm(fDoc.get(), module.get(), term, 1));
  EXPECT_EQ(term, "dabar");
  const std::vector<std::pair<bool, bool>> forms{{true, true}, {false, false}};
  EXPECT_EQ(gCalls.searchForms, forms);

  // An untagged text: kind 2 cuts the engine's text before its bracket, kind
  // 3 has no term.
  module->fTagged = false;
  gCalls.searchText = "love [Gen 1:1]";
  EXPECT_TRUE(GetWordStudyTerm(fDoc.get(), module.get(), term, 2));
  EXPECT_EQ(term, "love");
  EXPECT_FALSE(GetWordStudyTerm(fDoc.get(), module.get(), term, 3));
  EXPECT_TRUE(term.empty());
  gCalls.searchText.clear();
  module->fTagged = true;
  EXPECT_FALSE(GetWordStudyTerm(fDoc.get(), module.get(), term, 1));
}

TEST_F(PaneCommandsTest, EditingNeedsTheEntryText) {
  AddTextPane();
  fDoc->fMainText = fDoc->fCurrentPane->GetPaneText();
  EXPECT_TRUE(fDoc->CanEditText());
  EXPECT_EQ(fDoc->fMainText, fDoc->fEntryText.get());

  fDoc->fMainText = nullptr;
  fDoc->fEntryText.reset();
  int16_t refusedBefore = fDoc->fRefusedCount;
  EXPECT_FALSE(fDoc->CanEditText());
  EXPECT_EQ(fDoc->fRefusedCount, refusedBefore + 1);
}

TEST_F(PaneCommandsTest, PencilFadesInAndStopsItsTimer) {
  AddTextPane();
  TProtoPane* pane = fDoc->fCurrentPane;
  // Nothing to fade: the timer stops instead of running on.
  pane->fPencilValue = 0;
  fDoc->DoAnimationStep();
  EXPECT_EQ(pane->fPencilOpacity, 0.0f);
  EXPECT_EQ(fDoc->fStoppedTimers, std::vector<int16_t>{17});
  pane->fPencilValue = 4;
  int steps = 0;
  fDoc->fStoppedTimers.clear();
  while (fDoc->fStoppedTimers.empty() && steps < 100) {
    fDoc->DoAnimationStep();
    ++steps;
  }
  EXPECT_EQ(steps, 15);
  EXPECT_EQ(pane->fPencilOpacity, 1.0f);
  EXPECT_EQ(fDoc->fStoppedTimers, std::vector<int16_t>{17});
}

TEST_F(PaneCommandsTest, DocumentAnswersForItsPanesTexts) {
  TUserTextGrp* first = AddTextPane();
  TUserTextGrp* second = AddTextPane();
  TProtoPane* firstPane = fDoc->GetPane(1);
  TProtoPane* secondPane = fDoc->GetPane(2);
  firstPane->GetDisplayRec()->SetPaneColor(RGBColor{1, 2, 3});
  secondPane->GetDisplayRec()->SetPaneColor(RGBColor{4, 5, 6});

  RGBColor color;
  ASSERT_TRUE(fDoc->GetTextBackground(first, nullptr, color));
  EXPECT_EQ(color.red, 1);
  ASSERT_TRUE(fDoc->GetTextBackground(nullptr, secondPane, color));
  EXPECT_EQ(color.red, 4);
  EXPECT_FALSE(fDoc->GetTextBackground(fDoc->fEntryText.get(), nullptr, color));

  // A right-to-left first row turns the output direction.
  second->ScrollToElement(1, false, false, false, true);
  fDoc->fMainText = second;
  EXPECT_TRUE(fDoc->IsLeftToRight(true));
  second->Row(1)->Text(1)->fRightToLeft = true;
  EXPECT_FALSE(fDoc->IsLeftToRight(true));
  EXPECT_FALSE(fDoc->IsLeftToRight(false));
  // Asked for the active text while another text is active: left to right.
  fDoc->fMainText = first;
  EXPECT_TRUE(fDoc->IsLeftToRight(true));
}

TEST(ScrollBarTracking, TopUnitCountsAsHiddenPastItsThreshold) {
  struct Case {
    float hidden, lineHeight;
    int32_t spacing;
    bool want;
  };
  const Case cases[] = {
      // 0.4 x 20 = 8.
      {8, 20, 0, false},
      {9, 20, 0, true},
      // Spacing 50 adds round((1 - 1/1.5) x 20) = 7.
      {15, 20, 50, false},
      {16, 20, 50, true},
      // Negative spacing counts as none.
      {9, 20, -20, true},
      {0, 10, 0, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.hidden << " of " << c.lineHeight << " at " << c.spacing);
    EXPECT_EQ(TopUnitMostlyHidden(c.hidden, c.lineHeight, c.spacing), c.want);
  }
}

class TTrackingApp : public TCommandApp {
 public:
  void ForceInstantDetailsUpdate() override { ++fForced; }
  int fForced = 0;
};

TEST_F(PaneCommandsTest, DraggingTheScrollBarMovesThePositionToTheTopUnit) {
  TTrackingApp app;
  gApplication = &app;
  panetexttest::TUnitGroup* group = AddTextPane();
  group->ScrollToElement(50, false, false, false, true);
  QuorvaEvent drag;
  drag.message = 1;

  // Unit 50 at the top, 3 of its 10 units hidden: it still counts.
  group->ScrollBy(3, false);
  ASSERT_EQ(group->GetTopVerse(), 50);
  fDoc->DoItemTrack(kScrollTextBarItem, drag);
  EXPECT_EQ(fDoc->fTrackedPosition, 50);
  EXPECT_EQ(fDoc->GetCurrentVerse(), 50);
  EXPECT_EQ(app.fForced, 1);
  // The new position is to be recorded as the module's last one.
  EXPECT_TRUE(IsPositionNoted(fDoc.get()));

  // The same unit again changes nothing.
  fDoc->DoItemTrack(kScrollTextBarItem, drag);
  EXPECT_EQ(app.fForced, 1);

  // Mostly hidden: the next unit is the position.
  group->ScrollBy(3, false);
  fDoc->DoItemTrack(kScrollTextBarItem, drag);
  EXPECT_EQ(fDoc->fTrackedPosition, 51);
  EXPECT_EQ(fDoc->GetCurrentVerse(), 51);
  EXPECT_EQ(app.fForced, 2);
  gApplication = &fCommandApp;
}

TEST_F(PaneCommandsTest, HoverInformationFollowsTheLookupSettingsAndThePressedLink) {
  TTempFolder temp;
  SetSettingsPathResolver([&temp](ESettingsLocation loc) { return temp.Path() + SettingsFileName(loc); });
  // Without a current pane there is always hover information.
  EXPECT_TRUE(fDoc->ShowsHoverInfo());

  TProtoPane* pane = fDoc->Add(kTextPane);
  struct Case {
    const char* what;
    bool usage, noLexicon, noVerse;
    int64_t interaction;
    bool want;
  };
  const Case cases[] = {
      {"all lookups off", false, true, true, 1, true},
      {"a lookup on, interaction 2", true, true, true, 2, true},
      {"a lookup on, interaction 1, details item at 0", false, false, true, 1, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SetBoolSetting(kSettingHoverPickUsageLookup, c.usage, true);
    SetBoolSetting(kSettingHoverPickNoLexiconLookup, c.noLexicon, true);
    SetBoolSetting(kSettingHoverPickNoVerseLookup, c.noVerse, true);
    SetIntSetting(kSettingHoverPickInteraction, c.interaction, true);
    EXPECT_EQ(fDoc->ShowsHoverInfo(), c.want);
  }

  // A press on a link in a tool pane's text holds the information back.
  TProtoPane* tool = fDoc->Add(kToolPane);
  fDoc->fCurrentPane = tool;
  auto* view = dynamic_cast<TProtoPaneView*>(tool->GetView());
  ASSERT_NE(view, nullptr);
  view->fLinkPressed = true;
  EXPECT_FALSE(fDoc->ShowsHoverInfo());
  fDoc->fCurrentPane = pane;
  auto* textView = dynamic_cast<TProtoPaneView*>(pane->GetView());
  ASSERT_NE(textView, nullptr);
  textView->fLinkPressed = true;
  EXPECT_TRUE(fDoc->ShowsHoverInfo());

  FreeAllSettingsCaches();
  SetSettingsPathResolver(nullptr);
}

TEST_F(PaneCommandsTest, FocusOnThePaneTextAndTheCaretAtTheTopOfThePane) {
  panetexttest::TUnitGroup* first = AddTextPane();
  panetexttest::TUnitGroup* second = AddTextPane();
  first->ScrollToElement(20, false, false, false, true);
  second->ScrollToElement(50, false, false, false, true);
  fDoc->fMainText = fDoc->fEntryText.get();

  fDoc->FocusItem(kPaneTextItem, 1);
  EXPECT_EQ(fDoc->fFocusItem, kPaneTextItem);
  EXPECT_EQ(fDoc->fMainText, second);

  // Into the current pane's text: the caret goes to its top unit's start.
  fDoc->fMainText = fDoc->fEntryText.get();
  fDoc->fActivated.clear();
  fDoc->SelectNextPane(false, true);
  EXPECT_EQ(second->fSelStartVerse, 50);
  EXPECT_EQ(second->fSelStartOffset, 0);
  EXPECT_EQ(fDoc->fActivated, std::vector<TProtoPane*>{fDoc->GetPane(2)});
  // Without the to-text flag the next pane, wrapping round.
  fDoc->SelectNextPane(false, false);
  EXPECT_EQ(fDoc->fCurrentPane, fDoc->GetPane(1));
  EXPECT_FALSE(first->fHasSelection);
}

TEST_F(PaneCommandsTest, AClickTheDocumentLeavesGoesToThePaneUnderIt) {
  fDoc->AddPanes(2);
  fDoc->SetCurrentPane(fDoc->GetPane(1));
  LayOutPanes(fDoc.get(), 2, 2, false, false, true);
  Rect second{};
  fDoc->GetPane(2)->GetPaneFrameInDoc(second);
  ASSERT_GT(second.left, 0);
  fDoc->fActivated.clear();

  QuorvaEvent click;
  // Below the second pane's header nothing takes it.
  EXPECT_FALSE(fDoc->DoMouseDown(click, Point{static_cast<int16_t>(second.top + 100),
                                              static_cast<int16_t>(second.left + 20)}));
  EXPECT_TRUE(fDoc->fActivated.empty());
  // Its header makes it current.
  EXPECT_TRUE(fDoc->DoMouseDown(click, Point{static_cast<int16_t>(second.top + 10),
                                             static_cast<int16_t>(second.left + 20)}));
  EXPECT_EQ(fDoc->fActivated, std::vector<TProtoPane*>{fDoc->GetPane(2)});
  // While the first pane is zoomed the second takes no click.
  fDoc->fActivated.clear();
  fDoc->fZoomed = fDoc->GetPane(1);
  EXPECT_FALSE(fDoc->DoMouseDown(click, Point{static_cast<int16_t>(second.top + 10),
                                              static_cast<int16_t>(second.left + 20)}));
  EXPECT_TRUE(fDoc->fActivated.empty());
  fDoc->fZoomed = nullptr;
}

TEST_F(PaneCommandsTest, DataSourceErrorsStopTheRunAndARunsMarksAreCleared) {
  EXPECT_TRUE(fDoc->HasErrorInDataSource());
  std::unique_ptr<TProtoModule> damaged(TProtoModule::CreateWithError("BAD", emFileError));
  fDoc->fVersion = damaged.get();
  EXPECT_TRUE(fDoc->HasErrorInDataSource());
  TTempFolder temp;
  std::unique_ptr<TVersion> good = OpenText(temp, "GOOD");
  fDoc->fVersion = good.get();
  EXPECT_FALSE(fDoc->HasErrorInDataSource());
  fDoc->fVersion = nullptr;

  fDoc->ResetAfterRun();
  EXPECT_EQ(fDoc->fNavigationUpdates, 0);
  fDoc->fRanMark = true;
  fDoc->fRunCount = 2;
  fDoc->ResetAfterRun();
  EXPECT_FALSE(fDoc->fRanMark);
  EXPECT_EQ(fDoc->fRunCount, 0);
  EXPECT_EQ(fDoc->fNavigationUpdates, 1);
}

}  // namespace
