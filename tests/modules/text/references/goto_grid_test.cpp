#include "modules/text/references/goto_grid.h"

#include <gtest/gtest.h>

#include "modules/text/references/reference_fixture.h"

namespace {

// Labels measure half the font size per character.
class TMeasuredGoto : public TVersionGoto {
 public:
  using TVersionGoto::TVersionGoto;
  float MeasureLabel(const std::u16string& label, float fontSize) const override {
    ++fMeasures;
    return 0.5f * fontSize * static_cast<float>(label.size());
  }
  mutable int fMeasures = 0;
};

class TTabDelegate : public TProtoVersionGotoDelegate {
 public:
  float GetMaxHeight() override { return 250; }
  float GetHeaderHeight() override { return 44; }
  float GetCellHeight() override { return 26; }
};

class GotoGridTest : public ::testing::Test {
 protected:
  std::unique_ptr<TMeasuredGoto> Make(int32_t mode, int32_t book, int32_t chapter, int16_t current,
                                      bool grid = true, TProtoVersionGotoDelegate* delegate = nullptr,
                                      const TProtoVersion* text = nullptr) {
    auto g = std::make_unique<TMeasuredGoto>(text != nullptr ? text : &fText, grid, "Lato", chapter,
                                             book, current, 12, 45, 35, mode, delegate);
    g->Prepare();
    return g;
  }
  std::u16string Label(const TVersionGoto& g, int32_t index, int32_t section) {
    std::u16string text;
    g.GetCellLabel(index, section, text);
    return text;
  }

  TReferenceTestText fText;
  TTabDelegate fDelegate;
};

TEST_F(GotoGridTest, BooksInTwoSections) {
  auto g = Make(kGotoBooks, 0, 0, fText.V(5, 2, 1));
  EXPECT_EQ(g->GetItemCount(), 8);
  EXPECT_TRUE(g->fTwoSections);
  EXPECT_EQ(g->fFirstSectionSize, 3);  // the books before Matthew
  EXPECT_EQ(Label(*g, 0, 0), u"Gen");   // the abbreviation without its full stop
  EXPECT_EQ(Label(*g, 0, 1), u"Matt");
  EXPECT_EQ(Label(*g, 1, 1), u"John");
  EXPECT_TRUE(g->IsCurrentCell(1, 1, false));
  EXPECT_FALSE(g->IsCurrentCell(1, 0, false));
  std::u16string heading;
  g->GetHeaderText(2, heading);
  EXPECT_EQ(heading, u"Exodus");

  // A list, or a text that does not start with Genesis, has one section.
  EXPECT_FALSE(Make(kGotoBooks, 0, 0, 0, false)->fTwoSections);
  fText.fBookNames->Put("BERESHIT", 1);
  EXPECT_FALSE(Make(kGotoBooks, 0, 0, 0)->fTwoSections);
  fText.fBookNames->Put("GENESIS", 1);
  fText.fBookNames->Put("MATTHIAS", 4);
  auto one = Make(kGotoBooks, 0, 0, 0);
  EXPECT_FALSE(one->fTwoSections);
  EXPECT_EQ(one->fFirstSectionSize, 8);
}

TEST_F(GotoGridTest, ChaptersAndVerses) {
  auto chapters = Make(kGotoChapters, 1, 0, fText.V(1, 7, 2));
  EXPECT_EQ(chapters->GetItemCount(), 50);
  EXPECT_TRUE(chapters->IsCurrentCell(6, 0, false));
  EXPECT_EQ(Label(*chapters, 6, 0), u"7");
  std::u16string heading;
  chapters->GetHeaderText(7, heading);
  EXPECT_EQ(heading, u"Genesis 7");
  // The current verse in another book marks no chapter.
  EXPECT_FALSE(Make(kGotoChapters, 2, 0, fText.V(1, 7, 2))->IsCurrentCell(6, 0, false));

  auto verses = Make(kGotoVerses, 2, 3, fText.V(2, 3, 8));
  EXPECT_EQ(verses->GetItemCount(), 8);
  EXPECT_TRUE(verses->IsCurrentCell(7, 0, false));
  verses->GetHeaderText(8, heading);
  EXPECT_EQ(heading, u"Exodus 3:8");
  EXPECT_FALSE(Make(kGotoVerses, 2, 2, fText.V(2, 3, 8))->IsCurrentCell(7, 0, false));
}

TEST_F(GotoGridTest, ChapterStartingAtVerseZero) {
  // Psalms 1-2; chapter 2 has 4 slots shown as verses 0 to 3.
  TVerseTableSpec spec = MakeVerseTableSpec({{3, 4}});
  AddChapterExceptions(spec, 2, {{1, -1}});
  TReferenceTestText psalms({{"PSALMS", "Ps_a", 19, {3, 4}}}, "PS", false, &spec);
  auto verses = Make(kGotoVerses, 1, 2, psalms.V(1, 2, 0), true, nullptr, &psalms);
  EXPECT_EQ(verses->GetItemCount(), 4);
  std::string label;
  bool zeroBased = false;
  verses->GetItemLabel(1, label, zeroBased);
  EXPECT_EQ(label, "0");
  EXPECT_TRUE(zeroBased);
  EXPECT_TRUE(verses->IsCurrentCell(0, 0, true));
  EXPECT_FALSE(verses->IsCurrentCell(1, 0, true));
  std::u16string heading;
  verses->GetHeaderText(1, heading);
  EXPECT_EQ(heading, u"Psalm 2:0");
  auto books = Make(kGotoBooks, 0, 0, 0, true, nullptr, &psalms);
  EXPECT_EQ(Label(*books, 0, 0), u"Ps\na");  // the first "_" breaks the line
}

TEST_F(GotoGridTest, CellWidthsAndHeights) {
  // Without a delegate nothing limits the height.
  auto free = Make(kGotoChapters, 1, 0, 0);
  EXPECT_FLOAT_EQ(free->GetCellWidth(true, 200), 45);
  auto list = Make(kGotoChapters, 1, 0, 0, false);
  EXPECT_FLOAT_EQ(list->GetGridSize(200, true), 0);
  EXPECT_FLOAT_EQ(Make(kGotoChapters, 1, 0, 0, false, &fDelegate)->GetGridSize(200, true), 50 * 26);

  // 50 cells in 200 units: more columns would make the cells narrower than
  // the minimum, so the first count (4 columns) stays.
  auto narrow = Make(kGotoChapters, 1, 0, 0, true, &fDelegate);
  EXPECT_FLOAT_EQ(narrow->GetCellWidth(true, 200), 47.5f);
  EXPECT_FLOAT_EQ(narrow->GetGridSize(200, true), 13 * 50);
  // In 400 units columns are added until the grid fits 250.
  auto wide = Make(kGotoChapters, 1, 0, 0, true, &fDelegate);
  EXPECT_FLOAT_EQ(wide->GetCellWidth(false, 400), 37.5f);
  EXPECT_FLOAT_EQ(wide->GetCellWidth(false, 999), 37.5f);  // cached

  // Two sections leave room for their headers.
  auto books = Make(kGotoBooks, 0, 0, 0, true, &fDelegate);
  const float cell = books->GetCellWidth(true, 100);
  EXPECT_FLOAT_EQ(cell, 47.5f);
  EXPECT_FLOAT_EQ(books->GetGridSize(100, true), (2 + 3) * 50 + 2 * 44);
}

TEST_F(GotoGridTest, FontFitting) {
  auto g = Make(kGotoChapters, 1, 0, 0);
  float needed = 0;
  EXPECT_FLOAT_EQ(g->FitFontSize(needed, 40), 12);  // "50" is 12 wide
  EXPECT_FLOAT_EQ(needed, 16);
  const int measures = g->fMeasures;
  EXPECT_FLOAT_EQ(g->FitFontSize(needed, 5), 12);  // cached
  EXPECT_EQ(g->fMeasures, measures);

  auto small = Make(kGotoChapters, 1, 0, 0);
  EXPECT_FLOAT_EQ(small->FitFontSize(needed, 12), 10);  // never below 10
  EXPECT_FLOAT_EQ(needed, 14);
  // The program's own measuring works without a window.
  TVersionGoto plain(&fText, true, "Lato", 0, 1, 0, 12, 45, 35, kGotoChapters, nullptr);
  plain.Prepare();
  const float size = plain.FitFontSize(needed, 40);
  EXPECT_GE(size, 10);
  EXPECT_LE(size, 12);
  auto fits = Make(kGotoChapters, 1, 0, 0);
  EXPECT_FLOAT_EQ(fits->FitFontSize(needed, 16), 11);  // 11 is narrower than 16 - 4
  EXPECT_FLOAT_EQ(needed, 15);
}

}  // namespace
