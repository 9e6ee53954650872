#include "highlights/marks/tagged_diff.h"

#include <gtest/gtest.h>

namespace {

// Words laid out one blank apart: each end is where the next word starts.
TTaggedVerse Verse(std::vector<std::string> words, int16_t language = 1) {
  TTaggedVerse v;
  int32_t pos = 0;
  for (const auto& w : words) {
    pos += static_cast<int32_t>(w.size()) + 1;
    v.wordEnds.push_back(pos);
  }
  v.words = std::move(words);
  v.language = language;
  return v;
}

std::vector<TDiffHiliteRec> Compare(const TTaggedVerse& a, const TTaggedVerse& b, const TDiffOptions& o) {
  TDiffHiliteArray marks;
  CompareTaggedWords(a, b, o, marks);
  return marks.Marks();
}

TDiffOptions Lemmas(bool homographs = false) {
  TDiffOptions o;
  o.mode = 2;
  o.ignoreHomographs = homographs;
  return o;
}

TEST(TaggedDiff, WordsAddedMissingAndChanged) {
  const TTaggedVerse full = Verse({"aa", "bb", "cc", "dd"});
  const TTaggedVerse shorter = Verse({"aa", "cc", "dd"});
  EXPECT_TRUE(Compare(full, full, Lemmas()).empty());

  auto added = Compare(full, shorter, Lemmas());
  ASSERT_EQ(added.size(), 1u);
  EXPECT_TRUE(added[0].isAddition);
  EXPECT_EQ(added[0].startChar, 4);  // "bb" at bytes 3..4
  EXPECT_EQ(added[0].stopChar, 6);

  auto missing = Compare(shorter, full, Lemmas());
  ASSERT_EQ(missing.size(), 1u);
  EXPECT_FALSE(missing[0].isAddition);
  EXPECT_TRUE(missing[0].IsOmission());
  EXPECT_EQ(missing[0].startChar, 4) << "before A's word that follows";

  auto changed = Compare(full, Verse({"aa", "xx", "cc", "dd"}), Lemmas());
  ASSERT_EQ(changed.size(), 1u);
  EXPECT_FALSE(changed[0].isAddition);
  EXPECT_EQ(changed[0].startChar, 4);
  EXPECT_EQ(changed[0].stopChar, 6);
}

TEST(TaggedDiff, VerseCompareTakesWordCodesOnlyWhenBothTextsAreTagged) {
  const TTaggedVerse lemmasA = Verse({"aa", "bb"}), lemmasB = Verse({"aa", "xx"});
  TDiffVerse a{"aa bb", {}, 1, false, &lemmasA};
  TDiffVerse b{"aa bb", {}, 1, false, &lemmasB};
  TDiffHiliteArray marks;
  ComputeVerseDifferences(a, b, Lemmas(), marks);
  EXPECT_EQ(marks.Count(), 1) << "same words, different lemmas";
  marks.Clear();
  ComputeVerseDifferences(a, b, TDiffOptions{}, marks);
  EXPECT_EQ(marks.Count(), 0) << "mode 1 compares the words themselves";
  b.tagged = nullptr;
  ComputeVerseDifferences(a, b, Lemmas(), marks);
  EXPECT_EQ(marks.Count(), 0) << "an untagged text falls back to words";
}

TEST(TaggedDiff, HomographSuffixesAreDroppedUnlessTheyEndInZero) {
  const TTaggedVerse a = Verse({"logos_1", "theos"});
  EXPECT_TRUE(Compare(a, Verse({"logos_2", "theos"}), Lemmas(true)).empty());
  EXPECT_EQ(Compare(a, Verse({"logos_2", "theos"}), Lemmas(false)).size(), 1u);
  EXPECT_EQ(Compare(Verse({"logos_10", "theos"}), Verse({"logos", "theos"}), Lemmas(true)).size(), 1u);
}

TEST(TaggedDiff, MinorHebrewTagFields) {
  const struct {
    const char* tag;
    const char* trimmed;
  } cases[] = {
      {"Aamsa", "Aam"}, {"AacC", "AacC"}, {"Ncmsa", "Ncms"}, {"NcmsC", "NcmsC"},
      {"Sp3ms", "Sp3m"}, {"Vqp3msX", "Vqp3ms"}, {"Vqp", "Vqp"}, {"R", "R"},
  };
  for (const auto& c : cases) {
    std::string tag = c.tag;
    TrimMinorHebrewTag(tag);
    EXPECT_EQ(tag, c.trimmed) << c.tag;
  }
  TDiffOptions tags;
  tags.mode = 3;
  tags.ignoreMinorHebrewTags = true;
  const TTaggedVerse a = Verse({"Vqp3msa", "Ncmsa"}, 3);
  EXPECT_TRUE(Compare(a, Verse({"Vqp3msb", "Ncmsa"}, 3), tags).empty());
  tags.ignoreMinorHebrewTags = false;
  EXPECT_EQ(Compare(a, Verse({"Vqp3msb", "Ncmsa"}, 3), tags).size(), 1u);
}

TEST(TaggedDiff, AGapNextToAWordWithoutAStringIsMarkedOverTheWordBeforeIt) {
  // B has "xx" where A has none, and an empty word two places before the gap:
  // the omission becomes a change over A's "cc".
  const auto marks = Compare(Verse({"aa", "bb", "", "cc", "dd", "ee"}), Verse({"aa", "bb", "", "cc", "xx", "dd", "ee"}),
                             Lemmas());
  ASSERT_EQ(marks.size(), 1u);
  EXPECT_EQ(marks[0], (TDiffHiliteRec{8, 10, 4, 5, false}));
}

// "aa bb", a heading line, then "cc dd"; the heading's word has no string.
TDiffVerse WithHeading(const TTaggedVerse& words) {
  return TDiffVerse{"aa bb\rHead\rcc dd", {{0, 0, false}, {6, -1, false}, {10, 0, false}}, 1, false, &words};
}

TEST(TaggedDiff, VersesWithHeadingsAreComparedByParagraph) {
  TTaggedVerse headed = Verse({"aa", "bb", "", "cc", "dd"});
  headed.wordEnds = {3, 6, 11, 14, 17};
  const TTaggedVerse plain = Verse({"aa", "bb"});
  const TDiffVerse plainVerse{"aa bb", {}, 1, false, &plain};

  // A heading only in B: A is compared with B's first paragraph.
  TDiffHiliteArray marks;
  ComputeVerseDifferences(plainVerse, WithHeading(headed), Lemmas(), marks);
  EXPECT_EQ(marks.Count(), 0);
  TDiffVerse unheaded = WithHeading(headed);
  unheaded.runs.clear();
  ComputeVerseDifferences(plainVerse, unheaded, Lemmas(), marks);
  EXPECT_EQ(marks.Count(), 1) << "without the heading B's last words are missing in A";

  // A heading in A: the second paragraph is compared on its own, so its words
  // are a change rather than an addition, at their places in the whole verse.
  marks.Clear();
  ComputeVerseDifferences(WithHeading(headed), plainVerse, Lemmas(), marks);
  ASSERT_EQ(marks.Count(), 1);
  EXPECT_EQ(*marks.GetDiff(1), (TDiffHiliteRec{11, 17, 5, 5, false}));
  marks.Clear();
  ComputeVerseDifferences(unheaded, plainVerse, Lemmas(), marks);
  ASSERT_EQ(marks.Count(), 1);
  EXPECT_TRUE(marks.GetDiff(1)->isAddition);
}

}  // namespace
