#include "app/menus/display_menus.h"

#include <gtest/gtest.h>

#include "app/menus/document_menus.h"
#include "app/menus/lookup_menus.h"
#include "app/menus/menu_fixture.h"
#include "app/menus/menu_refresh.h"
#include "app/menus/window_menu.h"
#include "foundation/setting_descriptors.h"

namespace {

// A pane document (a search window, tool or reference window).
class TPaneDoc : public TKindDoc {
 public:
  using TKindDoc::TKindDoc;
  bool IsProtoPaneDoc() override { return true; }
  bool HasTextPanes() override { return fTextPanes; }
  bool fTextPanes = true;
};

class DisplayMenusTest : public MenuTest {
 protected:
  void TearDown() override {
    gPaneMenuFactsProc = nullptr;
    gDocumentMenuFactsProc = nullptr;
    gLookupMenuHooks = TLookupMenuHooks();
    MenuTest::TearDown();
  }
  TPaneDoc* PaneDoc(int16_t kind, const std::u16string& name = u"Doc") {
    auto* window = new TRecordingWindow();
    window->ShowWindow(true);
    auto* d = new TPaneDoc(window->GetRootModel(), kind);
    d->SetModelName(name);
    EXPECT_TRUE(window->AddDocument(d));
    return d;
  }
  TMenuContext Context(TDocument* document) {
    TMenuContext c;
    c.app = &fApp;
    c.document = document;
    c.window = document != nullptr ? document->GetWindow() : nullptr;
    return c;
  }
  static std::vector<int16_t> Enabled(TMenu* menu, std::initializer_list<int16_t> items) {
    std::vector<int16_t> on;
    for (int16_t i : items) {
      if (IsMenuItemEnabled(menu, i)) on.push_back(i);
    }
    return on;
  }
  static std::u16string Title(TMenu* menu, int16_t item) {
    std::u16string t;
    GetMenuItemTitle(menu, item, t);
    return t;
  }
};

TEST_F(DisplayMenusTest, SelectionMenuByWhatThePaneHolds) {
  TMenu* menu = MakeMenuOfCount(138, 13);
  struct Case {
    const char* what;
    int16_t kind;
    TPaneMenuFacts facts;
    std::vector<int16_t> enabled;
  };
  TPaneMenuFacts text, tagged, amplify, entry, horizontal;
  text.hasCurrentPane = text.verses = text.currentTextIsPane = true;
  tagged = text;
  tagged.paneTagged = true;
  amplify = tagged;
  amplify.amplifiable = true;
  entry = text;
  entry.entryFocus = true;
  entry.entryEmpty = false;
  entry.currentTextIsPane = false;
  horizontal = text;
  horizontal.paneHorizontal = true;
  const Case cases[] = {
      {"verses of an untagged text", 1, text, {1, 2, 3, 4, 5, 10, 12, 13}},
      {"a tagged text", 1, tagged, {1, 2, 3, 4, 5, 6, 10, 12, 13}},
      {"a tagged selection the details know", 1, amplify, {1, 2, 3, 4, 5, 6, 9, 10, 12, 13}},
      {"a filled entry", 1, entry, {1, 4, 5, 9, 10, 12, 13}},
      {"a horizontal pane", 1, horizontal, {1, 2, 3, 5, 12, 13}},
      {"a map", 10, TPaneMenuFacts(), {12, 13}},
  };
  static TPaneMenuFacts facts;
  gPaneMenuFactsProc = [](TDocument*, TPaneMenuFacts& f) { f = facts; };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    facts = c.facts;
    TPaneDoc* doc = PaneDoc(c.kind);
    doc->fTextPanes = c.kind != 10;
    RefreshSelectionMenu(menu, Context(doc), PaneMenuFactsOf(doc));
    EXPECT_EQ(Enabled(menu, {1, 2, 3, 4, 5, 6, 7, 9, 10, 12, 13}), c.enabled);
  }
  // A window that runs modally tests nothing.
  facts = tagged;
  TPaneDoc* doc = PaneDoc(1);
  doc->GetWindow()->fModal = true;
  RefreshSelectionMenu(menu, Context(doc), PaneMenuFactsOf(doc));
  EXPECT_EQ(Enabled(menu, {1, 2, 3, 4, 5, 6, 7, 9, 10, 12, 13}), (std::vector<int16_t>{12, 13}));
}

TEST_F(DisplayMenusTest, DisplayMenuSettingsTitleAndTextSizes) {
  for (int16_t n = 1; n <= 17; ++n) fStrings.fTexts[{9210, n}] = "Display " + std::to_string(n);
  TMenu* menu = MakeMenuOfCount(140, 19);
  TMenu* sizes = MakeMenuOfCount(146, 6);
  struct Case {
    const char* what;
    int16_t kind;
    int16_t paneKind;
    std::u16string title;
    bool settings;
  };
  const Case cases[] = {
      {"a text pane", 1, 1, u"Display 1", true},
      {"a syntax-tree pane", 1, 8, u"Display 16", true},
      {"a tool window", 6, 1, u"Display 8", true},
      {"user notes", 9, 1, u"Display 12", true},
      {"a web document", 22, 1, u"Display 1", false},
  };
  static TPaneMenuFacts facts;
  gPaneMenuFactsProc = [](TDocument*, TPaneMenuFacts& f) { f = facts; };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    facts = TPaneMenuFacts();
    facts.hasCurrentPane = true;
    facts.paneKind = c.paneKind;
    facts.textSizeStep = 3;
    TPaneDoc* doc = PaneDoc(c.kind);
    doc->fTextPanes = c.kind != 22 && c.kind != 9;
    RefreshDisplayMenu(menu, Context(doc), PaneMenuFactsOf(doc));
    EXPECT_EQ(Title(menu, 1), c.title);
    EXPECT_EQ(IsMenuItemEnabled(menu, 1), c.settings);
  }
  // The size submenu checks the pane's step; the largest step has no
  // larger-text item, and display mode 5 takes the last size away.
  facts = TPaneMenuFacts();
  facts.hasCurrentPane = true;
  facts.textSizeStep = 6;
  facts.displayMode = 5;
  TPaneDoc* doc = PaneDoc(1);
  RefreshDisplayMenu(menu, Context(doc), PaneMenuFactsOf(doc));
  EXPECT_TRUE(IsMenuItemChecked(sizes, 6));
  EXPECT_FALSE(IsMenuItemChecked(sizes, 3));
  EXPECT_FALSE(IsMenuItemEnabled(sizes, 6));
  EXPECT_FALSE(IsMenuItemEnabled(menu, 4));
  EXPECT_TRUE(IsMenuItemEnabled(menu, 2));
  facts.paneHorizontal = true;
  RefreshDisplayMenu(menu, Context(doc), PaneMenuFactsOf(doc));
  EXPECT_FALSE(IsMenuItemEnabled(menu, 2));
  // The items' submenus hang where the refresh finds them; a map's text
  // size is the graph sizes.
  TMenu* layouts = MakeMenuOfCount(182, 5);
  TMenu* graphs = MakeMenuOfCount(183, 2);
  TMenu* styles = MakeMenuOfCount(143, 4);
  auto hung = [menu](int16_t item) {
    TMenu* sub = nullptr;
    return GetItemSubmenu(menu, item, sub) ? sub : nullptr;
  };
  RefreshDisplayMenu(menu, Context(doc), PaneMenuFactsOf(doc));
  EXPECT_EQ(hung(2), sizes);
  EXPECT_EQ(hung(5), layouts);
  EXPECT_EQ(hung(15), styles);
  EXPECT_EQ(hung(16), nullptr) << "no colour menu made";
  RefreshDisplayMenu(menu, Context(PaneDoc(10)), PaneMenuFactsOf(doc));
  EXPECT_EQ(hung(5), graphs);
}

TEST_F(DisplayMenusTest, AtlasItemWaitsForMapsAndForModalMaps) {
  TMenu* menu = MakeMenuOfCount(140, 19);
  static TPaneMenuFacts facts;
  gPaneMenuFactsProc = [](TDocument*, TPaneMenuFacts& f) { f = facts; };
  TPaneDoc* doc = PaneDoc(1);
  RefreshDisplayMenu(menu, Context(doc), PaneMenuFactsOf(doc));
  EXPECT_FALSE(IsMenuItemEnabled(menu, 10));
  SetBoolSetting(kSettingHasMapsInstalled, true, true);
  RefreshDisplayMenu(menu, Context(doc), PaneMenuFactsOf(doc));
  EXPECT_TRUE(IsMenuItemEnabled(menu, 10));
  facts.modalMapWindow = true;
  RefreshDisplayMenu(menu, Context(doc), PaneMenuFactsOf(doc));
  EXPECT_FALSE(IsMenuItemEnabled(menu, 10));
}

TEST_F(DisplayMenusTest, NavigationMenuFollowsTheSyncedPane) {
  TMenu* menu = MakeMenuOfCount(150, 19);
  MakeMenuOfCount(151, 1);
  MakeMenuOfCount(152, 1);
  static TPaneMenuFacts facts;
  gPaneMenuFactsProc = [](TDocument*, TPaneMenuFacts& f) { f = facts; };
  struct Case {
    const char* what;
    int16_t kind;
    int32_t refCount;
    bool bookmarks;
    std::vector<int16_t> enabled;
  };
  const Case cases[] = {
      // Windows of a text or a tool open the notes file that fits them.
      {"a search window following verses", 1, 3, false, {1, 6, 7, 11}},
      {"no verses to follow", 1, 0, true, {2, 6, 7, 8, 11}},
      {"a reference window", 5, 2, false, {1, 6, 7, 9, 11}},
      {"a tool window", 6, 0, false, {6, 11}},
      {"a user tool", 17, 0, false, {6, 12}},
      {"a notes window", 9, 0, false, {6, 7, 11, 12}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    facts = TPaneMenuFacts();
    facts.hasCurrentPane = facts.currentTextIsPane = true;
    facts.refCount = c.refCount;
    facts.bookmarks = c.bookmarks;
    TPaneDoc* doc = PaneDoc(c.kind);
    doc->fTextPanes = c.kind != 17;
    RefreshNavigationMenu(menu, Context(doc), PaneMenuFactsOf(doc));
    EXPECT_EQ(Enabled(menu, {1, 2, 3, 4, 6, 7, 8, 9, 11, 12, 13, 14, 16, 17, 19}), c.enabled);
  }
}

// Submenus 151 and 152 offer the other reference windows of the pane's corpus.
TEST_F(DisplayMenusTest, ReferenceWindowSubmenusOfferTheSameCorpus) {
  TMenu* first = MakeMenu(151, {u"New Reference Window"});
  TMenu* second = MakeMenu(152, {u"New Reference Window"});
  AppendMenuItem(first, u"stale");
  gDocumentMenuFactsProc = [](TDocument* d, TDocumentMenuFacts& f) { f.corpus = d->GetName() == u"Acts" ? 2 : 1; };
  TPaneDoc* current = PaneDoc(1, u"Search");
  PaneDoc(5, u"John");
  PaneDoc(5, u"Acts");
  PaneDoc(5, u"Romans");
  PaneDoc(6, u"Lexicon");

  // In the order the documents are collected: the front window first.
  RefillReferenceWindowSubmenus(1, current);
  for (TMenu* menu : {first, second}) {
    ASSERT_EQ(menu->CountItems(), 4);
    EXPECT_EQ(Title(menu, 1), u"Romans");
    EXPECT_EQ(Title(menu, 2), u"John");
    EXPECT_EQ(Title(menu, 4), u"New Reference Window");
  }
  ASSERT_EQ(OfferedReferenceWindows().size(), 2u);
  EXPECT_EQ(OfferedReferenceWindows()[1]->GetName(), u"John");

  // No window of the corpus: only the fixed item, no separator.
  RefillReferenceWindowSubmenus(7, current);
  EXPECT_EQ(first->CountItems(), 1);
  EXPECT_EQ(second->CountItems(), 1);
  EXPECT_TRUE(OfferedReferenceWindows().empty());
}

TEST_F(DisplayMenusTest, AmplifyFlagsNeedFewerThanFortyWindows) {
  TPaneMenuFacts f;
  f.currentTextIsPane = true;
  f.refCount = 1;
  TPaneDoc* doc = PaneDoc(1);
  const TAmplifyFlags few = AmplifyFlags(doc, false, 39, f);
  EXPECT_TRUE(few.f5 && few.f6 && few.f11 && few.f12 && few.f14);
  const TAmplifyFlags many = AmplifyFlags(doc, false, 40, f);
  EXPECT_TRUE(many.f5);
  EXPECT_FALSE(many.f14);
  EXPECT_FALSE(many.f6);
  // A notes pane is looked up as notes, not as verses.
  f.notesPane = true;
  EXPECT_FALSE(AmplifyFlags(doc, false, 1, f).f5);
  // A restricted build offers nothing but the window count.
  f.notesPane = false;
  const TAmplifyFlags restricted = AmplifyFlags(doc, true, 1, f);
  EXPECT_FALSE(restricted.f5);
  EXPECT_TRUE(restricted.f14);
}

TEST_F(DisplayMenusTest, AmplifyMenuItemsFollowTheFlags) {
  for (int16_t n = 1; n <= 29; ++n) fStrings.fTexts[{9110, n}] = "Amplify " + std::to_string(n);
  TMenu* menu = MakeMenu(134, {});
  MakeMenu(215, {});
  MakeMenu(209, {});
  static TPaneMenuFacts facts;
  gPaneMenuFactsProc = [](TDocument*, TPaneMenuFacts& f) { f = facts; };
  facts.currentTextIsPane = true;
  facts.refCount = 1;
  facts.hasCurrentPane = true;
  TPaneDoc* doc = PaneDoc(1);
  BuildAmplifyMenu(134, doc, doc->GetWindow(), false);
  ASSERT_EQ(menu->CountItems(), 29);
  EXPECT_TRUE(IsMenuItemEnabled(menu, 1));
  EXPECT_TRUE(IsMenuItemEnabled(menu, 2));
  EXPECT_TRUE(IsMenuItemEnabled(menu, 11));
  // No parallels installed: item 18 has no submenu and stays off.
  TMenu* sub = nullptr;
  EXPECT_FALSE(GetItemSubmenu(menu, 18, sub) && sub != nullptr);
  EXPECT_FALSE(IsMenuItemEnabled(menu, 18));
  // The analysis menu is filled once and offers the chart for the pane.
  EXPECT_TRUE(IsMenuItemEnabled(menu, 26));

  BuildAmplifyMenu(134, nullptr, nullptr, false);
  EXPECT_EQ(menu->CountItems(), 29);
  EXPECT_FALSE(IsMenuItemEnabled(menu, 1));
  EXPECT_FALSE(IsMenuItemEnabled(menu, 26));
}

TEST_F(DisplayMenusTest, DefaultSearchTextIsMarkedOrTheFirstText) {
  TMenu* g1 = MakeMenu(310, {u"KJV Bible", u"Young's"});
  TMenu* g2 = MakeMenu(311, {u"Greek NT"});
  for (int32_t n : {312, 313, 314}) MakeMenu(n, {});
  const int32_t groups[5] = {310, 311, 312, 313, 314};
  gLookupMenuHooks.defaultSearchTextTitle = [] { return std::u16string(u"Greek NT"); };
  MarkDefaultSearchText(groups);
  EXPECT_TRUE(IsMenuItemChecked(g2, 1));
  EXPECT_FALSE(IsMenuItemChecked(g1, 1));

  SetMenuItemChecked(g2, 1, false);
  gLookupMenuHooks.defaultSearchTextTitle = [] { return std::u16string(u"A Text in No Group"); };
  MarkDefaultSearchText(groups);
  EXPECT_TRUE(IsMenuItemChecked(g1, 1));
  EXPECT_FALSE(IsMenuItemChecked(g2, 1));
}

}  // namespace

namespace {

TEST_F(DisplayMenusTest, MapMenuOffersTheExtraItemOnlyWithShift) {
  TMenu* menu = MakeMenuOfCount(180, 10);
  TPaneMenuFacts facts;
  TPaneDoc* map = PaneDoc(10);
  RefreshMapMenu(menu, map, facts, true);
  EXPECT_EQ(menu->CountItems(), 12);
  EXPECT_TRUE(IsMenuItemEnabled(menu, 5));
  RefreshMapMenu(menu, map, facts, false);
  EXPECT_EQ(menu->CountItems(), 10);
  // With the format bar shown, or for another document, no extra item.
  facts.formatBarShown = true;
  RefreshMapMenu(menu, map, facts, true);
  EXPECT_EQ(menu->CountItems(), 10);
  RefreshMapMenu(menu, PaneDoc(1), TPaneMenuFacts(), true);
  EXPECT_EQ(menu->CountItems(), 10);
  EXPECT_FALSE(IsMenuItemEnabled(menu, 5));
}

}  // namespace
