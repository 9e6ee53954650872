// The table-of-contents popover of a search tab: from books to chapters to
// verses and back, its header at each level, its cells, and where a chosen
// verse moves the tab.

#include "search/tab/toc_popover_doc.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "../../panes/core/pane_test_support.h"
#include "modules/text/ref_list.h"
#include "modules/text/references/goto_grid.h"
#include "modules/text/version.h"
#include "search/search_fixtures.h"
#include "search/tab/search_doc.h"
#include "support/temp_path_override.h"

using namespace panetest;

namespace {

// A tab that records where it is sent.
class TRecordingTab : public TSearchDoc {
 public:
  using TSearchDoc::TSearchDoc;
  void ScrollToPosition(int32_t position, bool, bool, bool, bool) override { fScrolledTo.push_back(position); }
  void ShowRefIndex(int32_t position, bool) override { fShown.push_back(position); }
  std::vector<int32_t> fScrolledTo;
  std::vector<int32_t> fShown;
};

// The text has Genesis 1 (verses 1-3), Genesis 2 (4-5) and Exodus 1 (6-9).
class TocPopoverDocTest : public PaneTest {
 protected:
  void SetUp() override {
    PaneTest::SetUp();
    fText = OpenSpec(MakeWordsSpec(EnglishVerses()), fFolder.Path());
    ASSERT_NE(fText, nullptr);
    fText->fLongName = "King James Test";
  }
  void TearDown() override {
    fTab.reset();
    fText.reset();
    PaneTest::TearDown();
  }
  static int16_t Ref(int32_t verse) { return static_cast<int16_t>(verse - 32767); }
  // A tab whose hit list holds the 1-based verses.
  TRecordingTab* Tab(std::initializer_list<int32_t> verses) {
    fTab = std::make_unique<TRecordingTab>(fText.get(), false, false, true);
    fTab->fCurrentList = std::make_unique<TRefList>(fText.get());
    fTab->fCurrentList->Clear(false);
    for (int32_t v : verses) fTab->fCurrentList->AddRef(Ref(v));
    return fTab.get();
  }
  // Places the popover in a large window and lays out its cells.
  static void Show(TSearchTableOfContentsPopover& pop) {
    const TTocPlacement place = pop.SizeAndPlace(100, 100, {0, 0, 1200, 900}, 60, 100);
    pop.LayoutCells(static_cast<float>(place.frame.right - place.frame.left));
  }
  static void ClickCell(TSearchTableOfContentsPopover& pop, int32_t number) {
    Show(pop);
    for (const TTocCell& c : pop.Cells())
      if (c.number == number) {
        pop.Click((c.left + c.right) / 2, (c.top + c.bottom) / 2 - static_cast<float>(pop.fScrollOffset));
        return;
      }
    ADD_FAILURE() << "no cell " << number;
  }
  TTempFolder fFolder;
  std::unique_ptr<TVersion> fText;
  std::unique_ptr<TRecordingTab> fTab;
};

TEST_F(TocPopoverDocTest, ClicksGoFromBooksToChaptersToVersesAndTheBackButtonReturns) {
  TSearchTableOfContentsPopover pop(nullptr, fText.get(), Ref(5), true);
  EXPECT_EQ(pop.GetDocKind(), 114);
  EXPECT_EQ(pop.fTitle, u"King James Test") << "the module's full title at the book level";
  EXPECT_FALSE(pop.HeaderButtonsShown());
  EXPECT_EQ(pop.Grid().GetItemCount(), 2);

  ClickCell(pop, 1);
  EXPECT_EQ(pop.Level(), kGotoChapters);
  EXPECT_EQ(pop.fTitle, u"Genesis");
  EXPECT_TRUE(pop.HeaderButtonsShown());
  EXPECT_EQ(pop.BackButtonText(), fText->GetModuleName());
  EXPECT_EQ(pop.BackButtonTitleIndex(), 33);
  EXPECT_EQ(pop.GoToButtonTitleIndex(), 34);
  EXPECT_TRUE(pop.IsCurrentCell(2)) << "the tab's verse is in chapter 2";
  EXPECT_FALSE(pop.IsCurrentCell(1));

  ClickCell(pop, 2);
  EXPECT_EQ(pop.Level(), kGotoVerses);
  EXPECT_EQ(pop.fTitle, u"Genesis 2");
  EXPECT_EQ(pop.BackButtonText(), "Genesis");
  EXPECT_EQ(pop.BackButtonTitleIndex(), 32);
  EXPECT_EQ(pop.GoToButtonTitleIndex(), 35);
  EXPECT_EQ(pop.Grid().GetItemCount(), 2);
  EXPECT_EQ(pop.fScrollOffset, 0);

  pop.DoItemHit(kTocBackItem);
  EXPECT_EQ(pop.Level(), kGotoChapters);
  EXPECT_EQ(pop.fTitle, u"Genesis");
  EXPECT_FALSE(pop.CellsValid()) << "a rebuild lays the cells out again";
  pop.DoItemHit(kTocBackItem);
  EXPECT_EQ(pop.Level(), kGotoBooks);
  EXPECT_FALSE(pop.IsClosed());
}

TEST_F(TocPopoverDocTest, AChosenVerseMovesTheTabToTheNearestHitAndCloses) {
  struct Case {
    int32_t book, chapter, verseCell;
    int32_t position;  // in the hit list of verses 3, 7, 8
  };
  const Case cases[] = {
      {2, 1, 2, 2},  // Exodus 1:2 is a hit
      {1, 2, 1, 1},  // Genesis 2:1 has none: the hit before it
      {1, 1, 1, 1},  // Genesis 1:1: none before, the one after
      {2, 1, 4, 3},  // Exodus 1:4: the last hit
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.book << " " << c.chapter << ":" << c.verseCell);
    TRecordingTab* tab = Tab({3, 7, 8});
    TSearchTableOfContentsPopover pop(tab, fText.get(), Ref(3), true);
    int closed = 0;
    pop.fOnClose = [&closed] { ++closed; };
    ClickCell(pop, c.book);
    ClickCell(pop, c.chapter);
    ClickCell(pop, c.verseCell);
    EXPECT_EQ(tab->fScrolledTo, std::vector<int32_t>{c.position});
    EXPECT_TRUE(pop.IsClosed());
    EXPECT_EQ(closed, 1);
  }
}

TEST_F(TocPopoverDocTest, ReturnOnAHeldCellGoesAtOnceAndTheGoButtonGoesToTheChosenChapter) {
  TRecordingTab* tab = Tab({2, 5, 9});
  TSearchTableOfContentsPopover pop(tab, fText.get(), Ref(2), true);
  Show(pop);
  const TTocCell exodus = pop.Cells().at(1);
  ASSERT_TRUE(pop.MouseDown(exodus.left + 2, exodus.top + 2));
  pop.DefaultAction();
  EXPECT_EQ(tab->fScrolledTo, std::vector<int32_t>{2}) << "Exodus 1:1 has no hit: the one before it";
  EXPECT_TRUE(pop.IsClosed());

  TRecordingTab* other = Tab({2, 5, 9});
  TSearchTableOfContentsPopover chapters(other, fText.get(), Ref(2), true);
  ClickCell(chapters, 1);
  ClickCell(chapters, 2);
  chapters.DoItemHit(kTocBackItem);
  chapters.fGrid->fChapter = 2;
  chapters.DoItemHit(kTocGoToItem);
  EXPECT_EQ(other->fScrolledTo, std::vector<int32_t>{1}) << "Genesis 2:1 leads to the hit before it";
}

TEST_F(TocPopoverDocTest, TheListStyleHasRowsOf26AcrossTheWholeWidth) {
  TSearchTableOfContentsPopover pop(nullptr, fText.get(), Ref(1), false);
  EXPECT_EQ(pop.LabelSize(), 12);
  const TTocPlacement place = pop.SizeAndPlace(100, 100, {0, 0, 1200, 900}, 0, 50);
  EXPECT_EQ(place.frame.right - place.frame.left, 200);
  EXPECT_EQ(place.contentHeight, 2 * 26);
  EXPECT_EQ(pop.fCellSpacing, 0);
  pop.LayoutCells(200);
  ASSERT_EQ(pop.Cells().size(), 2u);
  for (const TTocCell& c : pop.Cells()) {
    SCOPED_TRACE(c.number);
    EXPECT_EQ(c.bottom - c.top, 26);
    EXPECT_EQ(c.left, 0);
    EXPECT_EQ(c.right, 200);
    EXPECT_EQ(c.top, 26 * c.number) << "below the header strip";
  }
  EXPECT_EQ(pop.CellLabel(2), u"Exodus") << "rows name the whole book";
  EXPECT_EQ(pop.CellAt(50, 10), 0) << "the header strip holds no cell";
  EXPECT_EQ(pop.CellAt(50, 60), 2);
}

TEST_F(TocPopoverDocTest, ScrollingStaysWithinTheGridAndMovesTheCellsUnderThePointer) {
  TSearchTableOfContentsPopover pop(nullptr, fText.get(), Ref(1), false);
  pop.SizeAndPlace(100, 100, {0, 0, 1200, 900}, 0, 50);
  pop.LayoutCells(200);
  pop.SetScrollMax(20);
  EXPECT_TRUE(pop.Scroll(1, false, true));
  EXPECT_EQ(pop.fScrollOffset, 15) << "an arrow moves 15";
  EXPECT_TRUE(pop.Scroll(1, false, true));
  EXPECT_EQ(pop.fScrollOffset, 20) << "no further than the maximum";
  EXPECT_FALSE(pop.Scroll(1, false, true));
  EXPECT_EQ(pop.CellAt(50, 40), 2) << "with the grid moved up by 20";
  EXPECT_TRUE(pop.Scroll(-5, true, false));
  EXPECT_EQ(pop.fScrollOffset, 0) << "the thumb's value, kept at 0 or more";
}

}  // namespace
