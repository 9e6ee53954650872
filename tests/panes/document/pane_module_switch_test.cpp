// A pane with alternative texts moves to the one that holds the verse, and
// takes that text's script font.

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "foundation/typed_arrays.h"
#include "modules/text/ref_list.h"
#include "modules/text/version.h"
#include "panes/document/pane_commands.h"
#include "panes/document/pane_doc_test_support.h"
#include "settings/records/pane_display_rec.h"
#include "support/temp_path_override.h"
#include "support/text_module_writer.h"

using namespace panetest;

namespace {

TEST(PaneScriptFont, FontAndSizeFollowTheNewLanguage) {
  struct Case {
    const char* what;
    int16_t from, to;
    const char* font;
    int16_t size, refsize;
  };
  // The record starts at "Segoe UI Light" 8/7.
  const Case cases[] = {
      {"Latin to Hebrew", 1, 3, "Tamberin", 11, 10},
      {"Latin to Arabic", 1, 7, "Fennari", 12, 11},
      {"Latin to a mixed text", 1, 10, "Orthane", 8, 7},
      {"Hebrew to Syriac", 3, 6, "Qubrith", 9, 8},
      {"Hebrew back to Latin takes the remembered font", 3, 1, "Segoe UI Light", 5, 4},
      {"Latin to transliteration keeps the font", 1, 4, "Segoe UI Light", 8, 7},
      {"same language", 2, 2, "Corvessa", 8, 7},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TPaneDisplayRec display;
    display.basefont.clear();
    if (c.from == 3) display.basefont = "Segoe UI Light";
    ApplyScriptFontChange(display, c.from, c.to, "Default", true);
    EXPECT_EQ(display.font, c.font);
    EXPECT_EQ(display.size, c.size);
    EXPECT_EQ(display.refsize, c.refsize);
  }
  // Without a remembered font the module's own font is taken; a tool keeps
  // its reference size.
  TPaneDisplayRec display;
  display.basefont.clear();
  ApplyScriptFontChange(display, 2, 1, "Default", false);
  EXPECT_EQ(display.font, "Default");
  TPaneDisplayRec hebrew;
  ApplyScriptFontChange(hebrew, 1, 3, "Default", false);
  EXPECT_EQ(hebrew.refsize, 7);
  EXPECT_EQ(hebrew.basefont, "Segoe UI Light");
}

class TSwitchListDoc : public TSetDoc {
 public:
  TObj* GetRefList() override { return fRefList; }
  TObj* fRefList = nullptr;
};

class PaneModuleSwitchTest : public PaneTest {
 protected:
  void SetUp() override {
    PaneTest::SetUp();
    fDoc = std::make_unique<TSwitchListDoc>();
    fDoc->SetViewSize(600, 816);
    fMain = Text("MAIN");
    fList = std::make_unique<TRefList>(fMain);
    // The nine verses of the main text, by their verse indexes.
    std::vector<int64_t> verses;
    for (int32_t n = 1; n <= 9; ++n) verses.push_back(-32767 + n);
    fList->SetItems(verses);
    fDoc->fRefList = fList.get();
    // Pane 1 stays current; pane 2 follows the position.
    fDoc->AddPanes(2);
    fDoc->SetCurrentPane(fDoc->GetPane(1));
    fPane = fDoc->Unit(2);
    fPane->fFollowsPosition = true;
    fPane->fDualModules = new TObjectArray();
  }
  void TearDown() override {
    fDoc.reset();
    fList.reset();
    fTexts.clear();
    PaneTest::TearDown();
  }
  TVersion* Text(const std::string& name, int16_t language = 1) {
    TTextModuleSpec spec;
    spec.moduleName = name;
    const std::string path = fTemp.Path() + name + ".qvt";
    EXPECT_TRUE(WriteTextModule(spec).WriteFile(path));
    bool err = false;
    fTexts.emplace_back(TVersion::Create(OpenModuleTestFile(path), err, false, 1));
    EXPECT_FALSE(err);
    fTexts.back()->fLang = language;
    return fTexts.back().get();
  }
  // A text of another corpus holds none of the main text's verses.
  TVersion* TextWithoutTheVerses(const std::string& name) {
    TVersion* text = Text(name);
    text->fCorpus = static_cast<int16_t>(fMain->fCorpus + 1);
    return text;
  }
  std::vector<std::string> Alternatives() const {
    std::vector<std::string> names;
    for (int32_t n = 1; n <= fPane->fDualModules->Count(); ++n)
      names.push_back(static_cast<TProtoVersion*>(fPane->fDualModules->Get(n))->GetModuleName());
    return names;
  }

  TTempFolder fTemp;
  std::vector<std::unique_ptr<TVersion>> fTexts;
  TVersion* fMain = nullptr;
  std::unique_ptr<TRefList> fList;
  std::unique_ptr<TSwitchListDoc> fDoc;
  TUnitPane* fPane = nullptr;
};

TEST_F(PaneModuleSwitchTest, VerseMissingFromThePaneTextSwitchesToTheAlternativeThatHoldsIt) {
  TVersion* own = TextWithoutTheVerses("PART");
  TVersion* elsewhere = TextWithoutTheVerses("ELSE");
  TVersion* hebrew = Text("HEBR", 3);
  fPane->fModule = own;
  fPane->fDualModules->Add(elsewhere);
  fPane->fDualModules->Add(hebrew);

  SyncPanesToVerse(fDoc.get(), 4, 9, false, false, false);
  EXPECT_EQ(fPane->fModule, hebrew);
  EXPECT_EQ(Alternatives(), (std::vector<std::string>{"ELSE", "PART"}));
  EXPECT_EQ(fPane->GetDisplayRec()->font, "Tamberin");
  EXPECT_EQ(fPane->fPositions, std::vector<int32_t>{4});
  EXPECT_EQ(fPane->fScrolledTo, std::vector<int32_t>{4});
  // The current pane does not follow, and did not switch.
  EXPECT_TRUE(fDoc->Unit(1)->fPositions.empty());

  // Now the pane's own text holds the verse and ranks first: it stays.
  SyncPanesToVerse(fDoc.get(), 5, 9, false, false, false);
  EXPECT_EQ(fPane->fModule, hebrew);
}

TEST_F(PaneModuleSwitchTest, WhenBothHoldTheVerseTheEarlierStartingTextWins) {
  TVersion* own = Text("OWN");
  TVersion* alt = Text("ALT");
  fPane->fModule = own;
  fPane->fDualModules->Add(alt);
  bool switched = true;
  own->fBookNumberBase = 1;
  alt->fBookNumberBase = 1;
  SwitchPaneModuleForVerse(2, fPane, fDoc.get(), switched);
  EXPECT_FALSE(switched);
  EXPECT_EQ(fPane->fModule, own);

  own->fBookNumberBase = 40;
  SwitchPaneModuleForVerse(2, fPane, fDoc.get(), switched);
  EXPECT_TRUE(switched);
  EXPECT_EQ(fPane->fModule, alt);
  EXPECT_EQ(Alternatives(), std::vector<std::string>{"OWN"});
}

TEST_F(PaneModuleSwitchTest, NothingSwitchesWithoutAListAUnitOrAHolder) {
  TVersion* own = TextWithoutTheVerses("PART");
  TVersion* none = TextWithoutTheVerses("NONE");
  fPane->fModule = own;
  fPane->fDualModules->Add(none);
  bool switched = true;
  SwitchPaneModuleForVerse(3, fPane, fDoc.get(), switched);
  EXPECT_FALSE(switched);
  // A unit outside the list.
  fPane->fDualModules->Add(Text("FULL"));
  SwitchPaneModuleForVerse(40, fPane, fDoc.get(), switched);
  EXPECT_FALSE(switched);
  fDoc->fRefList = nullptr;
  SwitchPaneModuleForVerse(3, fPane, fDoc.get(), switched);
  EXPECT_FALSE(switched);
  EXPECT_EQ(fPane->fModule, own);
}

// A tool as the pane sees it: its entries are answered through the hook.
class TStandInTool : public TProtoVersion {
 public:
  explicit TStandInTool(const std::string& name) : TProtoVersion(nullptr) { SetModuleName(name); }
  bool IsToolModule() const override { return true; }
};

// Order values of the tools that have an entry for every verse.
std::map<std::string, int32_t> gToolOrders;

bool ToolOrder(TProtoVersion* tool, TProtoVersion*, int32_t, int32_t& order) {
  auto it = gToolOrders.find(tool->GetModuleName());
  if (it == gToolOrders.end()) return false;
  order = it->second;
  return true;
}

TEST_F(PaneModuleSwitchTest, ToolsSwitchToTheLowestOrderThatHasAnEntry) {
  TPaneCommandHooks saved = gPaneCommandHooks;
  gPaneCommandHooks.toolHasVerse = ToolOrder;
  TStandInTool own("OWN"), later("LATER"), sooner("SOONER"), absent("ABSENT");
  struct Case {
    const char* what;
    std::map<std::string, int32_t> orders;
    const char* want;
  };
  const Case cases[] = {
      {"the pane's tool lacks the entry: lowest order wins", {{"LATER", 5}, {"SOONER", 2}}, "SOONER"},
      {"an alternative of lower order than the pane's tool", {{"OWN", 3}, {"LATER", 5}, {"SOONER", 2}}, "SOONER"},
      {"the pane's tool ranks first", {{"OWN", 1}, {"LATER", 5}, {"SOONER", 2}}, "OWN"},
      {"no alternative has an entry", {{"OWN", 9}}, "OWN"},
      {"nothing has an entry", {}, "OWN"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    gToolOrders = c.orders;
    fPane->fModule = &own;
    fPane->fDualModules->Clear();
    fPane->fDualModules->Add(&absent);
    fPane->fDualModules->Add(&later);
    fPane->fDualModules->Add(&sooner);
    bool switched = false;
    SwitchPaneModuleForVerse(3, fPane, fDoc.get(), switched);
    EXPECT_EQ(fPane->fModule->GetModuleName(), c.want);
    EXPECT_EQ(switched, std::string(c.want) != "OWN");
  }
  fPane->fModule = nullptr;
  fPane->fDualModules->Clear();
  gPaneCommandHooks = saved;
}

}  // namespace
