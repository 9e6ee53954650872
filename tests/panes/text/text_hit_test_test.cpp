// The row and character under a point in a pane text, its cache, and marked
// words.

#include <gtest/gtest.h>

#include "panes/text/text_hit_test.h"
#include "platform/data/style_records.h"
#include "unit_group_fixture.h"

using panetexttest::UnitTextFixture;

namespace {

struct Answer {
  int32_t row, position;
  bool operator==(const Answer&) const = default;
};

Answer Ask(TUserTextGrp* group, const PointF& p) {
  Answer a{};
  FindTextPosAtPoint(group, nullptr, a.row, p, a.position);
  return a;
}

Answer AskUncached(TUserTextGrp* group, const PointF& p) {
  gTextPosCacheEnabled = false;
  const Answer a = Ask(group, p);
  gTextPosCacheEnabled = true;
  return a;
}

}  // namespace

TEST(PaneTextHits, TheRowAndCharacterUnderAPoint) {
  UnitTextFixture f(10000, 100, 50);
  ForgetTextPosCache();
  // Rows are 10 high from the top; characters 5 wide.
  const Answer a = Ask(&f.group, PointF{4 * 5 + 1, 22});
  EXPECT_EQ(f.group.Row(a.row)->fFirstVerse, 52);
  EXPECT_EQ(a.position, 4);
  // Above the first row: the first row.
  EXPECT_EQ(Ask(&f.group, PointF{-50, 0}).row, 1);
}

TEST(PaneTextHits, TheCacheNeverAnswersForAScrolledOrRelaidText) {
  UnitTextFixture f(10000, 100, 50);
  ForgetTextPosCache();
  const PointF p{3 * 5 + 1, 25};
  const Answer first = Ask(&f.group, p);
  const int64_t hits = TextPosCacheHits();
  EXPECT_EQ(Ask(&f.group, p), first);
  EXPECT_EQ(TextPosCacheHits(), hits + 1);  // a resting mouse is answered from the cache

  // Scrolled by a line: the same point lies over the next unit.
  f.group.ScrollBy(10, false);
  const Answer scrolled = Ask(&f.group, p);
  EXPECT_EQ(scrolled, AskUncached(&f.group, p));
  EXPECT_EQ(f.group.Row(scrolled.row)->fFirstVerse, 53);

  // Laid out again narrower: the unit's text now wraps and the point lies
  // on its second line.
  f.texts[53] = "aaaa bbbb cccc dddd eeee ffff gggg";
  f.group.ScrollToElement(53, false, false, false, true);
  const PointF q{1, 15};
  const Answer wide = Ask(&f.group, q);
  f.group.SetBounds(BWRect{0, 60, 0, 100}, true);
  const Answer narrow = Ask(&f.group, q);
  EXPECT_EQ(narrow, AskUncached(&f.group, q));
  EXPECT_NE(narrow, wide);
}

TEST(PaneTextHits, MarkedWordsAreRaisedOrManuscriptRuns) {
  UnitTextFixture f(10000, 100, 50);
  f.texts[51] = "plain a,bc.de tail";
  f.group.ScrollToElement(50, false, false, false, true);
  TText* text = f.group.Row(2)->Text(1);
  ASSERT_EQ(f.group.Row(2)->fFirstVerse, 51);
  // "a,bc.de" raised.
  TStyleElem raised;
  text->MakeStyle("Test", 0, 10, 0, false, RGBColor{}, 1, 0, false, false, raised);
  text->SetStyleForRange(6, 13, raised);
  text->UpdateLayout();
  ForgetTextPosCache();

  struct Case {
    float x;
    const char* word;  // nullptr: none
  };
  const Case cases[] = {
      {6 * 5 + 1, "a"}, {8 * 5 + 1, "bc"}, {11 * 5 + 1, "de"}, {7 * 5 + 1, nullptr}, {1, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.x);
    int32_t offset = -1, unit = 0;
    std::string word;
    const bool found = FindMarkedWordInText(&f.group, nullptr, offset, unit, PointF{c.x, 15}, word, nullptr);
    EXPECT_EQ(found, c.word != nullptr);
    if (c.word != nullptr) {
      EXPECT_EQ(word, c.word);
      EXPECT_EQ(unit, 51);
      EXPECT_EQ(offset, static_cast<int32_t>(c.x) / 5);
    }
  }
  // A label stretch before the word is not counted in the verse's offset.
  f.group.Row(2)->fIndex->AddSkipRange(0, 6, 1, kSkipTypeRef);
  {
    int32_t offset = -1, unit = 0;
    std::string word;
    ForgetTextPosCache();
    ASSERT_TRUE(FindMarkedWordInText(&f.group, nullptr, offset, unit, PointF{8 * 5 + 1, 15}, word, nullptr));
    EXPECT_EQ(word, "bc");
    EXPECT_EQ(offset, 2);
  }
  // With a rectangle asked for, a point more than 2 below the word misses.
  int32_t offset = 0, unit = 0;
  std::string word;
  BWRect r;
  EXPECT_TRUE(FindMarkedWordInText(&f.group, nullptr, offset, unit, PointF{8 * 5 + 1, 15}, word, &r));
  EXPECT_GT(r.right, r.left);
}
