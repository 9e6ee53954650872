// The mouse on a syntax-tree view: implied elements stand for no word, a
// constituent reports its words (coordinated parts together, at most 256),
// its details are rebuilt only when it changes or when forced, the words
// another pane points at are found within their verse, and the right-click
// menu's items.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "documents/export/single_verse.h"
#include "foundation/text_convert.h"
#include "foundation/typed_arrays.h"
#include "panes/menu/pane_context_menu.h"
#include "panes/tagparse/cross_highlight.h"
#include "panes/tagparse/tag_parse_manager.h"
#include "platform/data/dictionary.h"
#include "platform/menus/menu_items.h"
#include "platform/menus/menus.h"
#include "framework/documents/control.h"
#include "framework/documents/item_operations.h"
#include "controls/scroll_control.h"
#include "platform/data/dialog_items.h"
#include "syntax_tree_draw_fixture.h"

namespace {

using syntaxtest::SyntaxDrawTest;

class SyntaxHoverTest : public SyntaxDrawTest {
 protected:
  void SetUp() override {
    SyntaxDrawTest::SetUp();
    fPane->WidestLabel() = 40;
    fView->RecomputeTreeRect();
    if (gTagParseManager != nullptr) gTagParseManager->fLastWord = 0;
    SetText(9210, 16, "Display Style...");
    SetText(9300, 80, "Copy Link");
    SetText(9300, 10, "About");
    NewDictionary(fResults);
  }
  void TearDown() override {
    FreeDictionaryAndContents(fResults);
    SyntaxDrawTest::TearDown();
  }
  // The centre of a drawn word's text.
  Point CentreOf(const std::u16string& text) {
    DrawAll();
    const auto* drawn = fRender.FindText(text);
    EXPECT_NE(drawn, nullptr);
    if (drawn == nullptr) return Point{};
    float ascent = 0, descent = 0, leading = 0;
    fRender.SetFont(Drawing().fonts.wordFont, 0, static_cast<float>(Drawing().fonts.wordSize));
    fRender.GetFontInfo(ascent, descent, leading);
    return Point{static_cast<int16_t>(drawn->start.v - ascent / 2), static_cast<int16_t>(drawn->start.h + drawn->width / 2)};
  }
  // A point on the constituent's label.
  Point OnNode(const TSyntaxNode* node) {
    const Point at = Drawing().frame.NodePoint(node->fLevel, node->fPosition);
    return Point{static_cast<int16_t>(at.v - 3), static_cast<int16_t>(at.h + 2)};
  }
  void Hover(Point p, TSingleVerse* details = nullptr, bool force = false) {
    FreeDictionaryAndContents(fResults);
    NewDictionary(fResults);
    TDictionary* params = nullptr;
    NewDictionary(params);
    SetDictionaryBoolean(params, kDetailsForceKey, force);
    fView->UpdateInstantDetails(params, details, PackDetailsPoint(p), fResults);
    FreeDictionary(params);
  }
  int32_t Result(const char16_t* key) {
    int32_t value = -1;
    GetDictionaryLongIntOK(fResults, key, value);
    return value;
  }
  std::vector<int32_t> Words() {
    std::vector<int32_t> words;
    TLongIntArray* array = nullptr;
    if (auto* held = dynamic_cast<TDictLongIntArray*>(FindDictionaryValue(fResults, kCrossWordsKey)))
      array = held->fArray.get();
    if (array != nullptr)
      for (int32_t i = 1; i <= array->Count(); ++i) words.push_back(array->Get(i));
    return words;
  }
  bool DidUpdate() {
    bool updated = false;
    GetDictionaryBooleanOK(fResults, kDetailsDidUpdateKey, updated);
    return updated;
  }

  TDictionary* fResults = nullptr;
};

TEST_F(SyntaxHoverTest, WordsAreFoundButImpliedElementsStandForNone) {
  Word(1, "one", 7);
  Word(0, "-")->fImplied = true;
  Word(2, "two");
  Hover(CentreOf(u"two"));
  EXPECT_EQ(Result(kCrossWordNumKey), 2);
  EXPECT_EQ(Result(kCrossVerseNumKey), 7);
  EXPECT_EQ(Words(), std::vector<int32_t>{2});

  Hover(CentreOf(u"-"));
  EXPECT_EQ(Result(kCrossWordNumKey), 0);
  EXPECT_EQ(Result(kCrossVerseNumKey), 0);
  EXPECT_EQ(Result(kCrossWordCountKey), 0);
  EXPECT_TRUE(Words().empty());
}

TEST_F(SyntaxHoverTest, ALongConstituentReportsAtMostTheArrayAndItsMiddleWordByTheFullCount) {
  TSyntaxNode* s = Node("S", 1, 1);
  for (int32_t n = 1; n <= 300; ++n) Attach(s, Word(n, "w", n == 1 ? 3 : 0));
  const TSyntaxNodeWords found = CollectNodeWords(fPane.get(), s);
  EXPECT_EQ(found.words.size(), static_cast<size_t>(kMaxSyntaxHoverWords));
  EXPECT_EQ(found.words.back(), 256);
  EXPECT_EQ(found.wordNum, 1 + 150);
  EXPECT_EQ(found.verseNum, 3);

  Hover(OnNode(s));
  EXPECT_EQ(Result(kCrossWordCountKey), 256);
  EXPECT_EQ(Result(kCrossWordNumKey), 151);
  EXPECT_EQ(Words().size(), 256u);
}

TEST_F(SyntaxHoverTest, CoordinatedPartsTogetherStayWithinTheArray) {
  TSyntaxNode* clause = Node("N", 3, 1);
  TSyntaxNode* first = Node("NP", 2, 1, clause);
  TSyntaxNode* second = Node("NP", 2, 200, clause);
  first->fNumber = second->fNumber = 1;
  for (int32_t n = 1; n <= 400; ++n) Attach(n <= 200 ? first : second, Word(n, "w"));
  const TSyntaxNodeWords found = CollectNodeWords(fPane.get(), second);
  ASSERT_EQ(found.words.size(), static_cast<size_t>(kMaxSyntaxHoverWords));
  EXPECT_EQ(found.words[199], 200);
  EXPECT_EQ(found.words[200], 201) << "the second part follows the first";
  EXPECT_EQ(found.wordNum, 101);
}

TEST_F(SyntaxHoverTest, CoordinatedConstituentsReportTheWordsOfBoth) {
  TSyntaxNode* clause = Node("N", 3, 3);
  TSyntaxNode* first = Node("NP", 2, 1.5f, clause);
  TSyntaxNode* middle = Node("C", 2, 3, clause);
  TSyntaxNode* second = Node("NP", 2, 4.5f, clause);
  first->fNumber = second->fNumber = 1;
  Attach(first, Word(1, "a", 9));
  Attach(first, Word(2, "b"));
  Attach(middle, Word(3, "and"));
  Attach(second, Word(4, "c"));
  Attach(second, Word(5, "d"));
  for (TSyntaxNode* node : {first, second}) {
    const TSyntaxNodeWords found = CollectNodeWords(fPane.get(), node);
    EXPECT_EQ(found.words, (std::vector<int32_t>{1, 2, 4, 5}));
    EXPECT_EQ(found.wordNum, 2) << "the middle of the first part";
    EXPECT_EQ(found.verseNum, 9);
  }
  EXPECT_EQ(CollectNodeWords(fPane.get(), middle).words, std::vector<int32_t>{3});
}

TEST_F(SyntaxHoverTest, TheDetailsFollowTheConstituentAndAreRebuiltOnlyWhenItChangesOrWhenForced) {
  TSyntaxNode* s = Node("S", 2, 1.5f);
  TSyntaxNode* np = Node("NP", 1, 1, s);
  Attach(np, Word(1, "one"));
  Attach(s, Word(2, "two"));
  TSingleVerse details;
  struct Step {
    const TSyntaxNode* node;
    bool force;
    bool updated;
  };
  const Step steps[] = {{s, false, true}, {s, false, false}, {s, true, true}, {np, false, true}, {nullptr, false, true}};
  for (const Step& step : steps) {
    SCOPED_TRACE(step.node != nullptr ? step.node->fLabel : "none");
    Hover(step.node != nullptr ? OnNode(step.node) : Point{290, 5}, &details, step.force);
    EXPECT_EQ(DidUpdate(), step.updated);
  }

  // While the tree waits for its layout the details still follow, but no
  // words are reported.
  fPane->fNeedsLayout = true;
  Hover(OnNode(s), &details, true);
  EXPECT_TRUE(DidUpdate());
  EXPECT_EQ(Result(kCrossWordCountKey), -1);
}

TEST_F(SyntaxHoverTest, RelatedWordsAreFoundWithinTheirVerseOnly) {
  Word(1, "a", 5);
  Word(2, "b");
  Word(3, "c");
  Word(1, "d", 6);
  struct Case {
    int16_t word;
    int32_t verse;
    const char16_t* text;  // nullptr: none
  };
  const Case cases[] = {{2, 5, u"b"}, {1, 6, u"d"}, {4, 5, nullptr}, {1, 4, nullptr}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.word) + " of " + std::to_string(c.verse));
    TBWRectArray* rects = nullptr;
    const bool found = fView->GetRelatedWords(c.word, nullptr, c.verse, 1, nullptr, rects);
    EXPECT_EQ(found, c.text != nullptr);
    if (c.text == nullptr) {
      EXPECT_EQ(rects, nullptr);
      continue;
    }
    ASSERT_NE(rects, nullptr);
    ASSERT_EQ(rects->Count(), 1);
    const BWRect r = rects->Get(1);
    delete rects;
    const Point centre = CentreOf(c.text);
    EXPECT_TRUE(centre.h >= r.left && centre.h < r.right && centre.v >= r.top && centre.v < r.bottom)
        << centre.h << "," << centre.v << " in " << r.left << "," << r.top << "," << r.right << "," << r.bottom;
  }
}

TEST_F(SyntaxHoverTest, TheMenuOffersItsThreeItemsAndQueuesItsCommands) {
  Word(1, "one", 5);
  for (bool constituents : {false, true}) {
    SCOPED_TRACE(constituents);
    if (constituents) Attach(Node("S", 1, 1), fPane->fTree.fWordNodes.Get(1));
    TMenu* menu = nullptr;
    TMenuRefArray* menus = nullptr;
    NewContextMenu(kPaneContextMenu, menu, menus);
    ASSERT_TRUE(fView->BuildContextMenu(0, menu, Point{20, 30}, menus, nullptr));
    EXPECT_EQ(menu->CountItems(), 3);
    EXPECT_TRUE(IsMenuItemEnabled(menu, 1));
    EXPECT_EQ(IsMenuItemEnabled(menu, 2), constituents) << "copying needs a tree";
    EXPECT_TRUE(IsMenuItemEnabled(menu, 3));
    EXPECT_EQ(fView->fMenuPoint.h, 30);
    FreeContextMenu(kPaneContextMenu, menu, menus);
  }
  for (int16_t item : {1, 3}) fView->DoContextMenuCommand(kPaneContextMenu, item, Point{}, 0, nullptr, nullptr, nullptr);
  ASSERT_EQ(fApp.fPending.size(), 2u);
  EXPECT_EQ(fApp.fPending[0].menu, kSyntaxPaneCommand);
  EXPECT_EQ(fApp.fPending[0].item, 0);
  EXPECT_EQ(fApp.fPending[1].menu, kSyntaxPaneCommand);
  EXPECT_EQ(fApp.fPending[1].item, 1);
}

TEST_F(SyntaxHoverTest, TheServingScrollBarStandsAtTheRightOrAlongTheBottom) {
  TScrollControlItemInfo info;
  new TScrollControl(fView.get(), info, Rect{}, kSyntaxVertBarItem);  // the view owns its controls
  new TScrollControl(fView.get(), info, Rect{}, kSyntaxHorizBarItem);
  TControl* right = GetItemControl(fView.get(), kSyntaxVertBarItem);
  TControl* bottom = GetItemControl(fView.get(), kSyntaxHorizBarItem);
  ASSERT_NE(right, nullptr);
  ASSERT_NE(bottom, nullptr);
  const Rect view = fView->Bounds();
  int16_t margin = 0;
  fDoc->GetContentTopMargin(margin);

  fPane->fHorizontal = true;
  fView->PlaceScrollBars();
  Rect r{};
  right->GetFrame(r);
  EXPECT_EQ(r.left, view.right - 15);
  EXPECT_EQ(r.right, view.right);
  EXPECT_EQ(r.top, view.top + margin + 22);

  fPane->fHorizontal = false;
  fView->PlaceScrollBars();
  bottom->GetFrame(r);
  EXPECT_EQ(r.top, view.bottom - 15);
  EXPECT_EQ(r.left, view.left + 1);
  EXPECT_EQ(r.right, view.right);

  // In the horizontal layout a sideways turn of the wheel goes to the bar
  // at the right, which then takes both amounts.
  fPane->fHorizontal = true;
  int32_t across = 3, down = 0;
  EXPECT_EQ(fView->FindScrollBar(true, across, Point{}, down), right);
  EXPECT_TRUE(dynamic_cast<TScrollControl*>(right)->fBothAxes);
}

}  // namespace
