#include "panes/panetext/combined_texts.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "foundation/string_arrays.h"
#include "framework/modules/module_icons.h"
#include "panes/core/pane_test_support.h"
#include "platform/data/dictionary.h"
#include "platform/menus/menus.h"
#include "platform/text/text_services.h"
#include "settings/lists/combined_texts.h"
#include "modules/text/version.h"

namespace {

TDictionaryPtr MakeCombinedSet(const std::u16string& name, const std::vector<std::string>& versions, bool withVersions = true) {
  TDictionaryPtr set = NewDictionaryPtr();
  SetDictionaryUnicodeString(set.get(), kCombinedTextNameKey, name);
  if (withVersions) {
    auto* list = new TStrArray();
    for (const std::string& v : versions) list->Add(v);
    SetDictionaryObject(set.get(), kCombinedTextVersionsKey, list);
  }
  return set;
}

std::vector<std::u16string> ItemTitles(TMenu* menu) {
  std::vector<std::u16string> titles;
  for (int16_t n = 1; n <= menu->CountItems(); ++n) {
    std::u16string title;
    if (menu->ItemRecord(n)->fKind == kMenuItemSeparator) {
      title = u"-";
    } else {
      GetMenuItemTitle(menu, n, title);
    }
    titles.push_back(title);
  }
  return titles;
}

class CombinedTextsTest : public panetest::PaneDocTest {
 protected:
  void SetUp() override {
    PaneDocTest::SetUp();
    fSets.push_back(MakeCombinedSet(u"Greek NT + English", {"NA28", "ESV"}));
    fSets.push_back(MakeCombinedSet(u"Only one", {"NA28", "MISSING"}));
    fSets.push_back(MakeCombinedSet(u"Text and tool", {"ESV", "BDAG"}));
    fSets.push_back(MakeCombinedSet(u"No versions", {}, false));
    fSets.push_back(MakeCombinedSet(u"Three texts", {"MISSING", "ESV", "KJV", "NA28"}));
    for (const char* t : {"ESV", "KJV", "NA28"}) fTexts.Add(t);
    fTools.Add("BDAG");
    SetModuleNameList(kTextModuleKind, &fTexts);
    SetModuleNameList(kToolModuleKind, &fTools);
    fMenu = NewUntitledPopupMenu();
  }
  void TearDown() override {
    FreeMenu(fMenu);
    SetModuleNameList(kTextModuleKind, nullptr);
    SetModuleNameList(kToolModuleKind, nullptr);
    PaneDocTest::TearDown();
  }
  TDictionaryList fSets;
  TSortedStringArray fTexts, fTools;
  TMenu* fMenu = nullptr;
};

TEST_F(CombinedTextsTest, SetsAreFoundByNameIgnoringCaseAndAccents) {
  struct Case {
    std::u16string name;
    bool found;
    std::vector<std::string> versions;
  };
  const Case cases[] = {
      {u"Greek NT + English", true, {"NA28", "ESV"}},
      {u"gréek nt + ENGLISH", true, {"NA28", "ESV"}},
      {u"Greek NT", false, {}},
      {u"No versions", false, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.name.begin(), c.name.end()));
    const TStrArray* versions = nullptr;
    EXPECT_EQ(GetCombinedTextVersions(c.name, versions, &fSets), c.found);
    std::vector<std::string> got;
    for (int32_t n = 1; versions != nullptr && n <= versions->Count(); ++n) got.push_back(versions->Get(n));
    EXPECT_EQ(got, c.versions);
  }
  TDictionary* set = nullptr;
  EXPECT_TRUE(FindCombinedText(u"no VERSIONS", set, &fSets));
  EXPECT_EQ(set, fSets[3].get());
}

TEST_F(CombinedTextsTest, OnlySetsWithTwoInstalledVersionsAreOffered) {
  SetText(kArrangeSetsList, kArrangeSetsIndex, "Arrange Combined Texts...");
  struct Case {
    const char* name;
    bool texts, tools, footer;
    std::vector<std::u16string> titles;
  };
  const Case cases[] = {
      {"texts", true, false, false, {u"Greek NT + English", u"Three texts"}},
      {"texts and tools", true, true, false, {u"Greek NT + English", u"Text and tool", u"Three texts"}},
      {"tools only", false, true, false, {}},
      {"with footer", true, false, true, {u"Greek NT + English", u"Three texts", u"-", u"Arrange Combined Texts..."}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    DeleteAllMenuItems(fMenu);
    AppendCombinedTextItems(fMenu, c.footer, c.texts, c.tools, &fSets);
    EXPECT_EQ(ItemTitles(fMenu), c.titles);
  }
}

// A text of the given number of books, numbered as the standard books.
class TBooksText : public TVersion {
 public:
  explicit TBooksText(int16_t books) : TVersion(nullptr) { fNumBooks = books; }
};

// Opens the modules the test names and counts the scrolls.
class TVersionsDoc : public panetest::TTestPaneDoc {
 public:
  bool OpenPaneModuleByName(const std::string& name, int32_t kind, TProtoVersion*& module) override {
    fOpened.push_back(name + (kind == kHorizToolPane ? "|tool" : "|text"));
    auto at = fModules.find(name);
    module = at != fModules.end() ? at->second : nullptr;
    return module != nullptr;
  }
  void ScrollToPosition(int32_t position, bool, bool, bool, bool) override { fScrolls.push_back(position); }
  std::map<std::string, TProtoVersion*> fModules;
  std::vector<std::string> fOpened;
  std::vector<int32_t> fScrolls;
};

int gCombinedBeeps = 0;

TEST_F(CombinedTextsTest, AddingAVersionColumn) {
  TBooksText own(2), same(2), more(3), tool(1);
  TErrorBeepHook savedBeep = gErrorBeepHook;
  gErrorBeepHook = [] { ++gCombinedBeeps; };
  struct Case {
    const char* name;
    int32_t kind;
    std::string module;
    bool force;
    bool added;
    int beeps;
  };
  const Case cases[] = {
      {"a text with a book the pane lacks", kTextPane, "MORE", false, true, 0},
      {"a text of the same books", kTextPane, "SAME", false, false, 1},
      {"forced", kTextPane, "SAME", true, true, 0},
      {"a tool", kToolPane, "TOOL", false, true, 0},
      {"a module that does not open", kTextPane, "NONE", true, false, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    gCombinedBeeps = 0;
    TVersionsDoc doc;
    doc.fModules = {{"SAME", &same}, {"MORE", &more}, {"TOOL", &tool}};
    TProtoPane* pane = doc.Add(c.kind);
    pane->fModule = &own;
    EXPECT_EQ(AddPaneVersion(pane, c.module, c.force), c.added);
    ASSERT_EQ(doc.fOpened.size(), 1u);
    EXPECT_EQ(doc.fOpened[0], c.module + (c.kind == kToolPane ? "|tool" : "|text"));
    EXPECT_EQ(gCombinedBeeps, c.beeps);
    EXPECT_EQ(doc.fScrolls.size(), c.added ? 1u : 0u);
    const int32_t columns = pane->fDualModules != nullptr ? pane->fDualModules->Count() : 0;
    EXPECT_EQ(columns, c.added ? 1 : 0);
    if (c.added) {
      EXPECT_EQ(pane->fDualModules->Get(1), doc.fModules[c.module]);
    }
  }
  gErrorBeepHook = savedBeep;
}

}  // namespace
