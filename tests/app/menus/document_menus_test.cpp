#include "app/menus/document_menus.h"

#include <gtest/gtest.h>

#include "app/commands/document_menu_items.h"
#include "app/menus/menu_fixture.h"
#include "app/menus/search_entry_insertion.h"
#include "app/sessions/find_commands.h"
#include "foundation/setting_descriptors.h"
#include "foundation/settings_cache.h"
#include "framework/target/menu_bar.h"

namespace {

// A document that can find, with or without a selection.
class TFindDoc : public TKindDoc {
 public:
  using TKindDoc::TKindDoc;
  void GetFindReplaceSupport(bool& canFind, bool& canReplace) override {
    canFind = true;
    canReplace = true;
  }
  bool HasSelection() override { return fSelected; }
  bool GetKeyboardLanguage(int16_t& language) override {
    language = 1;
    return fEntryFocus;
  }
  bool fSelected = false;
  bool fEntryFocus = false;
};

class DocumentMenusTest : public MenuTest {
 protected:
  void TearDown() override {
    gDocumentMenuFactsProc = nullptr;
    gSyntaxDatabaseKindProc = nullptr;
    MenuTest::TearDown();
  }
  TFindDoc* FindDoc(int16_t kind) {
    auto* window = new TRecordingWindow();
    window->ShowWindow(true);
    auto* d = new TFindDoc(window->GetRootModel(), kind);
    EXPECT_TRUE(window->AddDocument(d));
    return d;
  }
  std::u16string Title(TMenu* menu, int16_t item) {
    std::u16string t;
    GetMenuItemTitle(menu, item, t);
    return t;
  }
};

TEST_F(DocumentMenusTest, FindItemsFollowTheDocumentAndReplaceNeverShows) {
  TMenu* search = MakeMenuOfCount(131, 17);
  MakeMenuOfCount(kSearchCommandMenu, 21);
  TFindDoc* doc = FindDoc(1);
  UpdateDocumentMenus(doc, false, false);
  EXPECT_FALSE(IsMenuItemEnabled(search, 12)) << "no find bar to open";
  EXPECT_FALSE(IsMenuItemEnabled(search, 13)) << "nothing to find again";
  gDocumentItemHooks.openFindReplace = [](TDocument*, TDocument*) {};
  gFindText = u"grace";
  UpdateDocumentMenus(doc, false, false);
  EXPECT_TRUE(IsMenuItemEnabled(search, 12));
  EXPECT_TRUE(IsMenuItemEnabled(search, 13));
  EXPECT_FALSE(IsMenuItemEnabled(search, 15));  // nothing selected
  EXPECT_FALSE(IsMenuItemEnabled(search, 17));
  EXPECT_FALSE(IsMenuItemEnabled(search, 4));   // the focus is in the text, not the entry
  EXPECT_TRUE(IsMenuItemEnabled(search, 8));
  doc->fSelected = true;
  doc->fEntryFocus = true;
  UpdateDocumentMenus(doc, false, false);
  EXPECT_TRUE(IsMenuItemEnabled(search, 15));
  EXPECT_TRUE(IsMenuItemEnabled(search, 4));
  EXPECT_FALSE(IsMenuItemEnabled(search, 17));
  // While no document command may run, nothing is tested.
  UpdateDocumentMenus(doc, true, false);
  EXPECT_FALSE(IsMenuItemEnabled(search, 12));
  EXPECT_FALSE(IsMenuItemEnabled(search, 10));
  gDocumentItemHooks.openFindReplace = nullptr;
  gFindText.clear();
}

TEST_F(DocumentMenusTest, SearchCommandsByWindowKind) {
  TMenu* commands = MakeMenuOfCount(kSearchCommandMenu, 21);
  struct Case {
    int16_t kind;
    std::vector<int16_t> enabled;
  };
  const Case cases[] = {
      {1, {1, 2, 3, 4, 5, 6, 7, 9, 10, 11, 12, 13, 15, 16, 19, 20, 21}},
      {6, {1, 2, 3, 4, 5, 6, 7, 9, 14, 20, 21}},
      {7, {1, 2, 3, 4, 9}},
      {15, {1, 2, 3, 4, 5, 6, 7, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21}},
      {10, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.kind);
    TFindDoc* doc = FindDoc(c.kind);
    doc->fEntryFocus = true;
    TDocumentMenuFacts facts;
    facts.entryFocus = true;
    UpdateSearchCommandMenu(commands, doc, facts);
    std::vector<int16_t> enabled;
    for (int16_t i = 1; i <= 21; ++i) {
      if (IsMenuItemEnabled(commands, i)) enabled.push_back(i);
    }
    EXPECT_EQ(enabled, c.enabled);
  }
}

TEST_F(DocumentMenusTest, ReferenceCharactersFollowTheVerseNotation) {
  TMenu* refs = MakeMenu(203, {u"-", u"-", u"-", u"-", u", comma", u"-", u"-", u"-", u"-", u"-", u"-", u"-", u"-",
                               u": colon", u"-", u"-"});
  gDocumentMenuFactsProc = [](TDocument*, TDocumentMenuFacts& f) { f.searchType = 1; };
  TFindDoc* doc = FindDoc(1);
  UpdateReferenceSubmenu(refs, doc, false);
  EXPECT_EQ(Title(refs, 5), u", comma");
  EXPECT_EQ(Title(refs, 14), u": colon");
  EXPECT_TRUE(IsMenuItemEnabled(refs, 13));
  EXPECT_FALSE(IsMenuItemEnabled(refs, 4));

  SetBoolSetting(kSettingUseEuropeanVerseNotation, true, true);
  UpdateReferenceSubmenu(refs, doc, false);
  EXPECT_EQ(Title(refs, 5), u". comma");
  EXPECT_EQ(Title(refs, 14), u", colon");
}

TEST_F(DocumentMenusTest, TagMenuOfTheSeptuagintAndTheCommandItems) {
  for (int16_t n = 1; n <= 12; ++n) fStrings.fTexts[{5000, n}] = "Tag " + std::to_string(n);
  fStrings.fTexts[{9000, 38}] = "Any Tag";
  fStrings.fTexts[{9000, 37}] = "Tag Command";
  TMenu* tags = MakeMenu(kTagSubmenu, {});
  FillTagMenu(tags, 2, "LXX Rahlfs");
  ASSERT_EQ(tags->CountItems(), 15);
  EXPECT_EQ(TagMenuLastFixedItem(), 15);
  EXPECT_EQ(Title(tags, 5), u"Tag 5");  // no dialog for the Septuagint
  EXPECT_FALSE(IsMenuItemEnabled(tags, 5));
  EXPECT_EQ(Title(tags, 4), u"Tag 4\u2026");
  EXPECT_EQ(Title(tags, 6), u"Tag 6");

  DeleteAllMenuItems(tags);
  FillTagMenu(tags, 2, "NA28");
  EXPECT_EQ(Title(tags, 5), u"Tag 5\u2026");
  EXPECT_TRUE(IsMenuItemEnabled(tags, 5));

  // A plain tag goes into the entry in brackets; the last item asks for a tag.
  static TMenuEntryInsertion inserted;
  gEntryInsertionHooks.insertIntoEntry = [](TDocument*, TWindow*, const TMenuEntryInsertion& i) { inserted = i; };
  fStrings.fTexts[{10800, 23}] = "ALL";
  fApp.InsertSearchTagFor(6, 2, nullptr, nullptr, "NA28");
  EXPECT_EQ(inserted.text, u"[Tag 6]");
  EXPECT_EQ(inserted.flags, kInsertTag);
  fApp.InsertSearchTagFor(15, 2, nullptr, nullptr, "NA28");
  EXPECT_EQ(inserted.text, u"[ALL ]");
  EXPECT_EQ(inserted.selectFromEnd, 5);
  EXPECT_EQ(inserted.selectLength, 4);
  gEntryInsertionHooks = TEntryInsertionHooks();
}

// Items 1-3 of the search menu: the title follows the module, the enabling
// the entry and (for tools) the current field.
TEST_F(DocumentMenusTest, SearchItemsTitledByTheModuleAndEnabledByTheEntry) {
  for (int16_t n : {1, 2, 3, 5, 7, 8, 26}) fStrings.fTexts[{9060, n}] = "Title " + std::to_string(n);
  TMenu* search = MakeMenuOfCount(131, 17);
  MakeMenuOfCount(kSearchCommandMenu, 21);
  static TDocumentMenuFacts facts;
  // The pane layer's answers; the case's Alt stands for the key at refresh time.
  gDocumentMenuFactsProc = [](TDocument*, TDocumentMenuFacts& f) {
    const bool entry = f.entryFocus;
    f = facts;
    f.entryFocus = entry;
  };
  struct Case {
    const char* what;
    int16_t kind;
    bool entry;
    TDocumentMenuFacts facts;
    std::u16string title1, title2;
    bool on1, on2, on3;
  };
  auto F = [](auto set) {
    TDocumentMenuFacts f;
    set(f);
    return f;
  };
  const Case cases[] = {
      {"untagged text in the entry", 1, true, F([](auto&) {}), u"Title 8", u"Title 2", false, true, true},
      {"tagged text", 1, true, F([](auto& f) { f.tagged = true; }), u"Title 7", u"Title 1", true, true, true},
      {"tagged, focus in the text", 1, false, F([](auto& f) { f.tagged = true; }), u"Title 7", u"Title 1", false,
       false, false},
      {"Greek roots with Alt", 1, true,
       F([](auto& f) { f.tagged = f.altHeld = f.rootsLoaded = true, f.language = 2; }), u"Title 5", u"Title 1",
       true, true, true},
      {"Hebrew syntax search", 1, true,
       F([](auto& f) { f.tagged = f.partType6 = true, f.language = 3, f.searchType = 3; }), u"Title 3",
       u"Title 1", true, true, true},
      {"flag 10 alone", 1, true, F([](auto& f) { f.flag10 = true; }), u"Title 8", u"Title 2", true, true, true},
      {"tool on a Scripture field", 6, true, F([](auto& f) { f.scripture = true; }), u"Title 8", u"Title 26", false,
       true, false},
      {"tool past its last field", 6, true, F([](auto& f) { f.fieldInRange = false; }), u"Title 8", u"Title 2",
       false, false, false},
      {"search all of a kind beyond 4", 15, true, F([](auto& f) { f.searchAllKind = 5; }), u"Title 8", u"Title 2",
       false, false, false},
      {"search all of kind 2", 15, true, F([](auto& f) { f.searchAllKind = 2; }), u"Title 8", u"Title 2", false,
       true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    facts = c.facts;
    TFindDoc* doc = FindDoc(c.kind);
    doc->fEntryFocus = c.entry;
    UpdateDocumentMenus(doc, false, false);
    EXPECT_EQ(Title(search, 1), c.title1);
    EXPECT_EQ(Title(search, 2), c.title2);
    EXPECT_EQ(IsMenuItemEnabled(search, 1), c.on1);
    EXPECT_EQ(IsMenuItemEnabled(search, 2), c.on2);
    EXPECT_EQ(IsMenuItemEnabled(search, 3), c.on3);
  }
}

TEST_F(DocumentMenusTest, SearchWindowSubmenuByTheModule) {
  fStrings.fTexts[{9015, 3}] = "Key Numbers";
  fStrings.fTexts[{9015, 4}] = "Morphology";
  TMenu* commands = MakeMenuOfCount(205, 6);
  struct Case {
    const char* what;
    int16_t kind;
    TDocumentMenuFacts facts;
    std::u16string title3;
    std::vector<int16_t> enabled;  // among items 3-6
  };
  TDocumentMenuFacts english, hebrew, greek, pericopes;
  hebrew.language = 3;
  hebrew.tagged = true;
  greek.language = 2;
  greek.tagged = true;
  pericopes.hasPericopes = true;
  const Case cases[] = {
      {"untagged modern text", 1, english, u"Key Numbers", {3, 4, 5}},
      {"tagged Hebrew", 1, hebrew, u"Morphology", {3, 4, 5}},
      {"tagged Greek", 1, greek, u"Item C", {4, 5}},
      {"a text with pericopes", 1, pericopes, u"Key Numbers", {3, 4, 5, 6}},
      {"not a search window", 6, english, u"Item C", {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SetMenuItemText(commands, 3, u"Item C");
    TFindDoc* doc = FindDoc(c.kind);
    UpdateSearchWindowSubmenu(commands, doc, c.facts);
    EXPECT_EQ(Title(commands, 3), c.title3);
    std::vector<int16_t> enabled;
    for (int16_t i = 3; i <= 6; ++i) {
      if (IsMenuItemEnabled(commands, i)) enabled.push_back(i);
    }
    EXPECT_EQ(enabled, c.enabled);
  }
}

}  // namespace

namespace {

// A title taken from a list keeps its "&" as the mnemonic: the user reads the
// title without it.
TEST_F(DocumentMenusTest, ListTitlesShowWithoutTheirMnemonicMarker) {
  fStrings.fTexts[{9060, 4}] = "Named &Ranges\u2026";
  fStrings.fTexts[{9060, 21}] = "Find && Replace\u2026";
  TMenu* search = MakeMenuOfCount(131, 17);
  MakeMenuOfCount(kSearchCommandMenu, 21);
  UpdateDocumentMenus(nullptr, false, false);
  std::u16string shown;
  GetMenuStringClean(search->fTheHMenu, 9, shown);
  EXPECT_EQ(shown, u"Named Ranges\u2026");
  GetMenuStringClean(search->fTheHMenu, 11, shown);
  EXPECT_EQ(shown, u"Find & Replace\u2026");
}

}  // namespace
