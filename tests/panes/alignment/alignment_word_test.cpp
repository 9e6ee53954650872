// The pane text made for a clicked word: one verse of the word's text, found
// in the reference list, with the clicked words selected.

#include "panes/alignment/alignment_word.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "alignment_fixture.h"
#include "alignment_word_fixture.h"
#include "foundation/text_convert.h"
#include "modules/text/ref_list.h"
#include "panes/alignment/alignment_copy.h"
#include "panes/alignment/alignment_data.h"
#include "panes/alignment/alignment_pane.h"
#include "panes/core/pane_test_support.h"
#include "platform/drawing/render.h"
#include "settings/records/pane_display_rec.h"
#include "support/temp_path_override.h"
#include "text/user/text_group.h"

namespace {

using aligntest::kFirstVerse;

class TWordRefListDoc : public panetest::TTestPaneDoc {
 public:
  TObj* GetRefList() override { return static_cast<TProtoModuleDependant*>(fList.get()); }
  std::unique_ptr<TProtoRefList> fList;
};

class AlignmentWordTest : public panetest::PaneTest {
 protected:
  void SetUp() override {
    PaneTest::SetUp();
    fTexts = std::make_unique<aligntest::TInstalledTexts>(fTemp.Path());
    fA = fTexts->Install(aligntest::TextSpec("ATX", {{"be", "reshit ", "bara ", "elohim "}, {"x "}}));
    fB = fTexts->Install(aligntest::TextSpec("BTX", {{"in ", "the ", "beginning "}, {"and "}}));
    ASSERT_NE(fA, nullptr);
    ASSERT_NE(fB, nullptr);
    fDoc.fList = std::make_unique<TProtoRefList>(fA, true);
    // The clicked verse is the list's second entry.
    fDoc.fList->SetItems({kFirstVerse + 1, kFirstVerse});
    fPane = std::make_unique<TAlignmentPane>(&fDoc);
    fPane->fRender = &fRender;
    fPane->fMainText = fA;
    fPane->fTexts = {fA, fB};
    int32_t width = 0;
    ASSERT_NE(fPane->GetDisplayRec(), nullptr);
    fB->MakeVerseLabel(static_cast<int16_t>(kFirstVerse), false, true, *fPane->GetDisplayRec(), width, fLabel);
    fWords = std::make_unique<aligntest::TWordTextsInstalled>(&fRender);
    aligntest::WordTexts().entries[{fB, 2}] = fLabel + "In  the beginning, God";
  }
  void TearDown() override {
    fWords.reset();
    fPane.reset();
    fTexts.reset();
    PaneTest::TearDown();
  }
  std::string Selected() {
    std::u16string text;
    fPane->GetPaneText()->GetSelectedText(text);
    return UStrToMacRoman(text);
  }

  TTempPathOverride fTemp;
  std::unique_ptr<aligntest::TInstalledTexts> fTexts;
  TVersion *fA = nullptr, *fB = nullptr;
  TRender fRender;
  TWordRefListDoc fDoc;
  std::unique_ptr<TAlignmentPane> fPane;
  std::string fLabel;
  std::unique_ptr<aligntest::TWordTextsInstalled> fWords;
};

TEST(AlignmentWordSpanTest, WordsAreRunsOfNonBlankBytes) {
  struct Case {
    const char* text;
    int32_t word;
    bool found;
    int32_t start, end;
  };
  const Case cases[] = {{"In  the beginning,", 1, true, 0, 2},   {"In  the beginning,", 2, true, 4, 7},
                        {"In  the beginning,", 3, true, 8, 18},  {"In  the beginning,", 4, false, 0, 0},
                        {"  lead\tand trail  ", 2, true, 7, 10}, {"", 1, false, 0, 0},
                        {"one", 0, false, 0, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << '"' << c.text << "\" word " << c.word);
    int32_t start = -1, end = -1;
    EXPECT_EQ(FindVerseWordSpan(c.text, c.word, start, end), c.found);
    if (c.found) {
      EXPECT_EQ(start, c.start);
      EXPECT_EQ(end, c.end);
    }
  }
}

TEST_F(AlignmentWordTest, TheClickedWordsOfTheVerseBecomeThePaneTextsSelection) {
  ASSERT_FALSE(fLabel.empty());
  const auto label = static_cast<int32_t>(fLabel.size());
  struct Case {
    int32_t first, last;
    int32_t start, end;  // offsets in the element
    std::string selected;
  };
  const Case cases[] = {{2, 3, label + 4, label + 18, "the beginning,"},
                        {1, 1, label, label + 2, "In"},
                        {4, 4, label + 19, label + 22, "God"},
                        // Word 0 takes in the verse label.
                        {0, 1, 0, label + 2, fLabel + "In"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.first << "-" << c.last);
    ASSERT_TRUE(SelectAlignmentWord(fPane.get(), c.first, c.last, fB, kFirstVerse));
    TUserTextGrp* text = fPane->GetPaneText();
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(aligntest::WordTexts().askedFor, fB);
    EXPECT_EQ(fPane->fModule, fB);
    EXPECT_TRUE(text->HasSelection());
    EXPECT_EQ(text->fSelStartVerse, 2);
    EXPECT_EQ(text->fSelEndVerse, 2);
    EXPECT_EQ(text->fSelStartOffset, c.start);
    EXPECT_EQ(text->fSelEndOffset, c.end);
    EXPECT_EQ(Selected(), c.selected);
  }
}

TEST_F(AlignmentWordTest, AnyFailingStepLeavesNoClickedText) {
  struct Case {
    const char* why;
    int32_t first, last;
    bool withText;
    int32_t verse;
    bool withMaker;
  };
  const Case cases[] = {{"a word past the verse's last", 2, 5, true, kFirstVerse, true},
                        {"words the wrong way round", 3, 2, true, kFirstVerse, true},
                        {"a verse not in the reference list", 1, 1, true, kFirstVerse + 2, true},
                        {"a verse in the list with no text loaded", 1, 1, true, kFirstVerse + 1, true},
                        {"no text", 1, 1, false, kFirstVerse, true},
                        {"no pane text kind installed", 1, 1, true, kFirstVerse, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.why);
    // A clicked text from before is dropped, not kept beside the failure.
    SetAlignmentPaneTextMaker(aligntest::MakeEntryGroup);
    ASSERT_TRUE(SelectAlignmentWord(fPane.get(), 1, 1, fB, kFirstVerse));
    SetAlignmentPaneTextMaker(c.withMaker ? aligntest::MakeEntryGroup : nullptr);
    EXPECT_FALSE(SelectAlignmentWord(fPane.get(), c.first, c.last, c.withText ? fB : nullptr, c.verse));
    EXPECT_EQ(fPane->GetPaneText(), nullptr);
  }
}

}  // namespace

namespace {

TEST_F(AlignmentWordTest, ASingleCopiedCellBecomesThePaneTextOfItsWords) {
  // BTX's words in columns 1, 2, 2: the second cell holds "the beginning".
  TAlignmentVerseData data(kFirstVerse, 2);
  TAlignmentTextVerse row;
  row.textNumber = 2;
  row.labels = {"B"};
  row.chars = "in the beginning ";
  row.wordEnds = {3, 7, 17};
  row.wordCodes = {1, 1, 1};
  row.columns = {1, 2, 2};
  ASSERT_TRUE(data.AddTextElements(row));
  ASSERT_EQ(data.Column(2)->PieceCount(1), 2);
  struct Case {
    int32_t first, last;
    std::string selected;
  } cases[] = {{1, 2, "the beginning,"}, {2, 2, "beginning,"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.selected);
    data.Column(2)->fSelection.Clear();
    data.Column(2)->fSelection.AddPair(c.first, c.last);
    EXPECT_TRUE(CopyAlignmentCellThroughPaneText(fPane.get(), data, 2, 1, 0));
    ASSERT_NE(fPane->GetPaneText(), nullptr);
    EXPECT_EQ(Selected(), c.selected);
  }
  data.Column(2)->fSelection.Clear();
  data.Column(2)->fSelection.AddPair(0, 0);
  EXPECT_FALSE(CopyAlignmentCellThroughPaneText(fPane.get(), data, 2, 1, 0)) << "nothing selected in the cell";
}

}  // namespace
