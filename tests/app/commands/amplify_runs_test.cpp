// Which window takes an amplify request, and what happens when a search
// finds nothing.

#include "app/commands/amplify_runs.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "foundation/text_convert.h"
#include "framework/documents/document.h"
#include "text/user/text_chars.h"

namespace {

class TSourceDoc : public TDocument {
 public:
  explicit TSourceDoc(int16_t kind) : TDocument(nullptr, kind), fKind(kind) {}
  int16_t GetDocKind() override { return fKind; }
  bool HasTextPanes() override { return fTextPanes; }
  int16_t fKind;
  bool fTextPanes = false;
};

// A search window whose runs find something only for texts it is told.
class TFakeSearchWindow : public TAmplifySearchWindow {
 public:
  TFakeSearchWindow(std::string module, std::vector<std::u16string> finds)
      : fDoc(1), fFinds(std::move(finds)) {
    fFacts.recycling = true;
    fFacts.module = std::move(module);
    fFacts.usesModuleLanguage = true;
    fFacts.searchType = 2;
  }
  TDocument* Document() override { return &fDoc; }
  TSearchCandidate Facts() const override { return fFacts; }
  std::u16string EntryText() const override { return fEntry; }
  bool Changed() const override { return fChanged; }
  void PlaceText(const std::u16string& text, TDocument*) override { fEntry = text; }
  void SetSearchType(int16_t type) override { fFacts.searchType = type; }
  void SetTextMode(bool mode) override { fMode = mode; }
  bool TextMode() const override { return fMode; }
  bool Run(bool) override {
    fRuns.push_back(fEntry);
    fChanged = std::find(fFinds.begin(), fFinds.end(), fEntry) == fFinds.end();
    return fChanged;
  }
  int16_t SearchKind() const override { return 1; }
  bool OnScreen() const override { return true; }
  void BringToFront() override { ++fFronted; }
  void AddInfoPane() override {}
  void Present(bool) override { fPresented = true; }
  void Remove() override { fRemoved = true; }

  TSourceDoc fDoc;
  TSearchCandidate fFacts;
  std::vector<std::u16string> fFinds;
  std::vector<std::u16string> fRuns;
  std::u16string fEntry;
  bool fChanged = false;
  bool fMode = false;
  int fFronted = 0;
  bool fPresented = false;
  bool fRemoved = false;
};

struct SearchWorld {
  std::vector<std::unique_ptr<TFakeSearchWindow>> open;
  std::vector<std::unique_ptr<TFakeSearchWindow>> made;
  std::vector<int16_t> madeFields;
  std::vector<std::u16string> finds;
};
SearchWorld* gSearchWorld = nullptr;

class AmplifyToTextTest : public ::testing::Test {
 protected:
  void SetUp() override {
    gSearchWorld = &fWorld;
    gAmplifyWindowHooks.searchWindows = [](std::vector<TAmplifySearchWindow*>& out) {
      for (auto& w : gSearchWorld->open) out.push_back(w.get());
    };
    gAmplifyWindowHooks.newSearchWindow = [](const std::string& module, int16_t field, bool) -> TAmplifySearchWindow* {
      gSearchWorld->made.push_back(std::make_unique<TFakeSearchWindow>(module, gSearchWorld->finds));
      gSearchWorld->madeFields.push_back(field);
      return gSearchWorld->made.back().get();
    };
  }
  void TearDown() override {
    gAmplifyWindowHooks = {};
    gSearchWorld = nullptr;
  }
  TFakeSearchWindow& OpenWindow(const std::string& module) {
    fWorld.open.push_back(std::make_unique<TFakeSearchWindow>(module, fWorld.finds));
    return *fWorld.open.back();
  }
  SearchWorld fWorld;
};

TEST_F(AmplifyToTextTest, ARecyclingWindowOfTheModuleTakesTheSearch) {
  fWorld.finds = {u"logos"};
  TFakeSearchWindow& other = OpenWindow("KJV");
  TFakeSearchWindow& same = OpenWindow("NA28");
  bool ok = false;
  std::vector<TDocument*> list;
  AmplifyToText(nullptr, "NA28", ok, false, false, &list, 0, u"logos", nullptr);
  EXPECT_TRUE(ok);
  EXPECT_TRUE(other.fRuns.empty());
  EXPECT_EQ(same.fRuns, std::vector<std::u16string>{u"logos"});
  EXPECT_EQ(same.fFronted, 1);
  EXPECT_TRUE(fWorld.made.empty());
  EXPECT_EQ(list, std::vector<TDocument*>{same.Document()});

  // Asked again for the same text, the window is left as it is.
  AmplifyToText(nullptr, "NA28", ok, false, false, nullptr, 0, u"logos", nullptr);
  EXPECT_EQ(same.fRuns.size(), 1u);
}

TEST_F(AmplifyToTextTest, AFailedRecyclingRunEndsTheCommandWithoutANewWindow) {
  TFakeSearchWindow& window = OpenWindow("NA28");
  bool ok = true;
  AmplifyToText(nullptr, "NA28", ok, false, false, nullptr, 0, u"nothing", nullptr);
  EXPECT_FALSE(ok);
  EXPECT_EQ(window.fRuns.size(), 1u);
  EXPECT_TRUE(fWorld.made.empty());
}

TEST_F(AmplifyToTextTest, AWordSearchThatFindsNothingIsRetriedAsAVerseSearch) {
  fWorld.finds = {u"John 3:16"};
  TTextChars buffer(true, false);
  SetBufferText(buffer, u"John 3 *16");
  bool ok = false;
  std::vector<TDocument*> list;
  AmplifyToText(nullptr, "KJV", ok, false, false, &list, 2, u"", &buffer);
  ASSERT_EQ(fWorld.made.size(), 2u);
  EXPECT_EQ(fWorld.madeFields, (std::vector<int16_t>{2, 8}));
  EXPECT_TRUE(fWorld.made[0]->fRemoved);
  EXPECT_EQ(fWorld.made[1]->fRuns, std::vector<std::u16string>{u"John 3:16"});
  EXPECT_TRUE(fWorld.made[1]->fPresented);
  EXPECT_TRUE(ok);
  EXPECT_EQ(list, std::vector<TDocument*>{fWorld.made[1]->Document()});
  EXPECT_EQ(BufferText(buffer), u"John 3:16");
}

TEST_F(AmplifyToTextTest, QuotedAndPlusTextsAreNotRetried) {
  for (const char16_t* text : {u"\"in the beginning\"", u"+logos", u"(\"logos\")"}) {
    SCOPED_TRACE(UStrToAnsi(text));
    fWorld.made.clear();
    fWorld.madeFields.clear();
    TTextChars buffer(true, false);
    SetBufferText(buffer, text);
    bool ok = true;
    AmplifyToText(nullptr, "KJV", ok, false, false, nullptr, 2, u"", &buffer);
    EXPECT_EQ(fWorld.made.size(), 1u);
    EXPECT_FALSE(ok);
    EXPECT_TRUE(fWorld.made[0]->fRemoved);
  }
}

TEST_F(AmplifyToTextTest, NoWindowWithoutMemory) {
  gAmplifyWindowHooks.memoryAvailable = [](const std::string&, int32_t kb) { return kb < 100000; };
  bool ok = false;
  AmplifyToText(nullptr, "KJV", ok, false, false, nullptr, 0, u"love", nullptr);
  EXPECT_TRUE(fWorld.made.empty());
}

// A tool window that finds what it is told.
class TFakeToolWindow : public TAmplifyToolWindow {
 public:
  TFakeToolWindow(std::string tool, int32_t field, bool finds) : fDoc(6), fTool(std::move(tool)), fField(field), fFinds(finds) {}
  TDocument* Document() override { return &fDoc; }
  bool Recycling() const override { return true; }
  int16_t Kind() const override { return 6; }
  std::string Tool() const override { return fTool; }
  int32_t Field() const override { return fField; }
  TWindow* Window() const override { return nullptr; }
  void SetChanged(bool changed) override { fChanged = changed; }
  bool LookUp(TTextChars*, TTextChars*) override {
    ++fLookUps;
    fChanged = !fFinds;
    return fChanged;
  }
  bool Changed() const override { return fChanged; }
  bool OnScreen() const override { return true; }
  void BringToFront() override { ++fFronted; }
  void LinkTo(TDocument* source) override { fLinkedTo = source; }
  void Present(bool stagger) override {
    fPresented = true;
    fStaggered = stagger;
  }
  void Remove() override { fRemoved = true; }

  TSourceDoc fDoc;
  std::string fTool;
  int32_t fField;
  bool fFinds;
  bool fChanged = false;
  int fLookUps = 0;
  int fFronted = 0;
  TDocument* fLinkedTo = nullptr;
  bool fPresented = false;
  bool fStaggered = false;
  bool fRemoved = false;
};

// A verse list that takes as many verses as it is told.
class TFakeVerseList : public TAmplifyVerseList {
 public:
  explicit TFakeVerseList(int32_t verses) : fDoc(8), fVerses(verses) {}
  TDocument* Document() override { return &fDoc; }
  int32_t Fill(TAmplifyToolWindow*, int32_t field) override {
    fField = field;
    return fVerses;
  }
  void Present() override { fPresented = true; }
  void Remove() override { fRemoved = true; }
  TSourceDoc fDoc;
  int32_t fVerses;
  int32_t fField = 0;
  bool fPresented = false;
  bool fRemoved = false;
};

std::vector<std::unique_ptr<TFakeToolWindow>>* gTools = nullptr;
std::vector<std::unique_ptr<TFakeToolWindow>>* gMadeTools = nullptr;

class AmplifyToToolTest : public ::testing::Test {
 protected:
  void SetUp() override {
    gTools = &fTools;
    gMadeTools = &fMade;
    gAmplifyWindowHooks.toolWindows = [](std::vector<TAmplifyToolWindow*>& out) {
      for (auto& w : *gTools) out.push_back(w.get());
    };
    gAmplifyWindowHooks.newToolWindow = [](const std::string& tool, bool, int32_t field, TTextChars*, TTextChars*,
                                           bool) -> TAmplifyToolWindow* {
      // A new window runs its look-up as it is made.
      gMadeTools->push_back(std::make_unique<TFakeToolWindow>(tool, field, tool != "EMPTY"));
      gMadeTools->back()->fChanged = tool == "EMPTY";
      return gMadeTools->back().get();
    };
    gAmplifyWindowHooks.toolHeaderLanguage = [](const std::string& tool) -> int16_t { return tool == "BDB" ? 3 : 2; };
    gAmplifyWindowHooks.isScriptureField = [](const std::string&, int32_t field) { return field == 4; };
  }
  void TearDown() override {
    gAmplifyWindowHooks = {};
    gTools = gMadeTools = nullptr;
  }
  std::vector<std::unique_ptr<TFakeToolWindow>> fTools;
  std::vector<std::unique_ptr<TFakeToolWindow>> fMade;
};

TEST_F(AmplifyToToolTest, RecyclingWindowsOfTheToolAndFieldTakeTheLookUp) {
  fTools.push_back(std::make_unique<TFakeToolWindow>("BDAG", 1, true));
  fTools.push_back(std::make_unique<TFakeToolWindow>("BDAG", 2, true));
  fTools.push_back(std::make_unique<TFakeToolWindow>("BDAG", 1, false));
  TTextChars text(false, false);
  bool ok = true;
  std::vector<TDocument*> list;
  AmplifyToTool(nullptr, nullptr, "BDAG", ok, false, &list, 1, nullptr, &text);
  EXPECT_EQ(fTools[0]->fLookUps, 1);
  EXPECT_EQ(fTools[1]->fLookUps, 0);
  EXPECT_EQ(fTools[2]->fLookUps, 1);
  // The failed run clears ok for good; the first window was fronted before it.
  EXPECT_FALSE(ok);
  EXPECT_EQ(fTools[0]->fFronted, 1);
  EXPECT_EQ(list.size(), 2u);
  EXPECT_TRUE(fMade.empty());
}

TEST_F(AmplifyToToolTest, ANewWindowIsTiedToItsSourceOnlyForHebrewScriptureFields) {
  TSourceDoc source(7);
  source.fTextPanes = true;
  struct Case {
    const char* tool;
    int32_t field;
    bool tied;
  };
  for (const Case& c : {Case{"BDB", 4, true}, Case{"BDB", 1, false}, Case{"BDAG", 4, false}}) {
    SCOPED_TRACE(std::string(c.tool) + " " + std::to_string(c.field));
    fMade.clear();
    bool ok = true;
    TTextChars text(false, false);
    AmplifyToTool(&source, nullptr, c.tool, ok, false, nullptr, c.field, nullptr, &text);
    ASSERT_EQ(fMade.size(), 1u);
    EXPECT_EQ(fMade[0]->fLinkedTo, c.tied ? &source : nullptr);
    EXPECT_TRUE(fMade[0]->fPresented);
  }
  // A new window that found nothing is taken away again.
  fMade.clear();
  bool ok = true;
  TTextChars text(false, false);
  AmplifyToTool(&source, nullptr, "EMPTY", ok, false, nullptr, 1, nullptr, &text);
  ASSERT_EQ(fMade.size(), 1u);
  EXPECT_TRUE(fMade[0]->fRemoved);
}

TEST(WordStudyTest, UntaggedModulesSearchThePlusFormAndStudiesRerun) {
  static std::vector<std::string> calls;
  static TSourceDoc existing(24);
  calls.clear();
  gAmplifyWindowHooks.moduleTaggedOrKeyed = [](const std::string& module) { return module == "NA28"; };
  gAmplifyWindowHooks.newWordStudy = [](const std::string& module, const std::u16string& word) -> TDocument* {
    calls.push_back("new " + module + " " + UStrToAnsi(word));
    return nullptr;
  };
  OpenWordStudy("KJV", u"love", nullptr, nullptr);
  OpenWordStudy("NA28", u"logos", nullptr, nullptr);
  EXPECT_EQ(calls, (std::vector<std::string>{"new KJV +love", "new NA28 logos"}));

  calls.clear();
  gAmplifyWindowHooks.findWordStudy = [](TWindow*, const std::string&) -> TDocument* { return &existing; };
  gAmplifyWindowHooks.rerunWordStudy = [](TDocument*, const std::u16string& word) {
    calls.push_back("rerun " + UStrToAnsi(word));
  };
  std::vector<TDocument*> list;
  // Only the window's studies are looked at; the window is a token here.
  auto* someWindow = reinterpret_cast<TWindow*>(0x10);
  EXPECT_EQ(OpenWordStudy("KJV", u"love", &list, someWindow), &existing);
  EXPECT_EQ(calls, std::vector<std::string>{"rerun +love"});
  EXPECT_EQ(list, std::vector<TDocument*>{&existing});
  gAmplifyWindowHooks = {};
}

TEST(TextBrowserTest, OnlyTextBrowsersScroll) {
  static int moved;
  moved = 0;
  gAmplifyWindowHooks.moveTextBrowser = [](TDocument*, int32_t position, bool) { moved = position; };
  TSourceDoc browser(23), other(1);
  ScrollTextBrowser(&other, 5, false);
  EXPECT_EQ(moved, 0);
  ScrollTextBrowser(&browser, 5, false);
  EXPECT_EQ(moved, 5);
  gAmplifyWindowHooks = {};
}

TEST_F(AmplifyToToolTest, LookUpsReuseToolWindowsAndFillAVerseListFromTheArticle) {
  fTools.push_back(std::make_unique<TFakeToolWindow>("BDAG", 1, true));
  static std::unique_ptr<TFakeVerseList> verses;
  static bool isNewList = true;
  verses = std::make_unique<TFakeVerseList>(0);
  gAmplifyWindowHooks.verseListFor = [](TAmplifyToolWindow*, TDocument*, bool& isNew) -> TAmplifyVerseList* {
    isNew = isNewList;
    return verses.get();
  };
  gAmplifyWindowHooks.lastScriptureField = [](const std::string&) { return 4; };
  TTextChars text(false, false);
  bool ok = true;
  LookUpInTool(nullptr, "BDAG", ok, true, 1, &text);
  EXPECT_TRUE(ok);
  EXPECT_EQ(fTools[0]->fLookUps, 1);
  EXPECT_TRUE(fTools[0]->fPresented);
  EXPECT_FALSE(fTools[0]->fStaggered);  // an open window stays where it is
  EXPECT_TRUE(fMade.empty());
  // A new verse list that got no verses goes again.
  EXPECT_EQ(verses->fField, 4);
  EXPECT_TRUE(verses->fRemoved);

  // Another field: a new window, staggered; a reused verse list stays even empty.
  isNewList = false;
  verses = std::make_unique<TFakeVerseList>(0);
  LookUpInTool(nullptr, "BDAG", ok, true, 2, &text);
  ASSERT_EQ(fMade.size(), 1u);
  EXPECT_TRUE(fMade[0]->fStaggered);
  EXPECT_TRUE(verses->fPresented);
  EXPECT_FALSE(verses->fRemoved);
  verses.reset();
}

}  // namespace
