// Parsing texts of a selected verse part: tags cut to roots, right-to-left
// text split at word boundaries, and words given by lemma and form.

#include "search/tab/selection_tag_texts.h"

#include <gtest/gtest.h>

#include "support/recording_alert_sink.h"
#include "support/shipped_string_lists.h"

namespace {

class SelectionTagTextsTest : public ShippedStringListsTest {
 protected:
  void SetUp() override {
    ShippedStringListsTest::SetUp();
    SetAlertSink(&fAlerts);
  }
  void TearDown() override {
    SetAlertSink(nullptr);
    ShippedStringListsTest::TearDown();
  }
  TRecordingAlertSink fAlerts;
};

TEST_F(SelectionTagTextsTest, TagsAreCutToTheirRootsAndMarkedForATaggedText) {
  struct Case {
    const char* text;
    ERootsKind roots;
    bool tagged;
    const char* want;
  } cases[] = {
      {"logos", ERootsKind::kNone, true, "logos"},
      {"logos(leg", ERootsKind::kGreek, false, "leg"},
      {"logos(leg", ERootsKind::kGreek, true, "+leg"},
      {"logos(leg,log", ERootsKind::kGreek, true, "(+leg,+log)"},
      {"logos", ERootsKind::kGreek, false, "logos"},
      {"#dbr(word)", ERootsKind::kHebrew, false, "dbr"},
      {"#dbr,mlk(x)", ERootsKind::kHebrew, true, ")+dbr,+mlk("},  // mirrored for right to left
      {"#dbr", ERootsKind::kHebrew, false, "dbr"},
      {"[G3056]", ERootsKind::kGreek, true, "[G3056]"},  // a bracketed key stays whole
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(RootPartOfTag(c.text, c.roots, c.tagged), c.want);
  }
}

TEST_F(SelectionTagTextsTest, SelectedTagsJoinWithinTheirLimits) {
  std::string text;
  // A word without a lemma stands as its key with tag texts, else as the placeholder.
  const std::vector<TSelectedTag> tags = {{"en_1", "G1722"}, {"", "G746"}, {"x", "", true}, {"arch_e", "G0"}};
  ASSERT_TRUE(SelectedWordTagsText(tags, false, false, ERootsKind::kNone, false, text));
  EXPECT_EQ(text, "en_1 [article] arche");
  ASSERT_TRUE(SelectedWordTagsText(tags, true, false, ERootsKind::kNone, false, text));
  EXPECT_EQ(text, "[G1722] [G746] [G0]");
  ASSERT_TRUE(SelectedWordTagsText({{"", "H1"}}, false, true, ERootsKind::kNone, false, text));
  EXPECT_EQ(text, "[suffix]");
  EXPECT_TRUE(fAlerts.fShown.empty());

  // Fifteen words are refused, and so is a text of 200 characters.
  EXPECT_FALSE(SelectedWordTagsText(std::vector<TSelectedTag>(15, {"a"}), false, false, ERootsKind::kNone, false, text));
  ASSERT_EQ(fAlerts.fShown.size(), 1u);
  EXPECT_NE(fAlerts.fShown[0].fText.find(u"at most 15 words"), std::u16string::npos);
  ASSERT_TRUE(SelectedWordTagsText(std::vector<TSelectedTag>(14, {"a"}), false, false, ERootsKind::kNone, false, text));
  EXPECT_FALSE(SelectedWordTagsText({{std::string(120, 'a')}, {std::string(79, 'b')}}, false, false,
                                    ERootsKind::kNone, false, text));
  ASSERT_EQ(fAlerts.fShown.size(), 2u);
  EXPECT_NE(fAlerts.fShown[1].fText.find(u"at most 200 characters"), std::u16string::npos);
  EXPECT_TRUE(SelectedWordTagsText({{std::string(120, 'a')}, {std::string(78, 'b')}}, false, false,
                                   ERootsKind::kNone, false, text));
}

TEST_F(SelectionTagTextsTest, RightToLeftTextIsSplitAtTheVersesWordBoundaries) {
  struct Case {
    const char* name;
    const char* text;
    std::vector<int32_t> boundaries;
    int16_t language;
    bool finalForms;
    const char* want;
  } cases[] = {
      {"blanks at unseparated boundaries", "wayyomerelohim", {8}, 6, false, "wayyomer elohim"},
      {"Hebrew before a consonant", "bre$itbara", {6}, 3, false, "bre$it bara"},
      {"Hebrew final forms count as consonants", "abN", {2}, 3, false, "ab N"},
      {"Hebrew before a vowel ends the text", "davarumelek", {5}, 3, false, "davar"},
      {"a boundary at a blank stays", "ab cd", {2, 3}, 6, false, "ab cd"},
      {"final forms before a boundary", "melekmalkam", {5, 11}, 3, true, "meleK malkam"},
      {"several, from the end", "abcdef", {2, 4}, 6, false, "ab cd ef"},
      {"boundaries outside the text", "abc", {0, 3, 9}, 6, false, "abc"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(JoinAtWordBoundaries(c.text, c.boundaries, c.language, c.finalForms), c.want);
  }
}

TEST_F(SelectionTagTextsTest, AWordSharingItsDisplayPositionIsGivenByLemmaAndForm) {
  struct Case {
    const char* name;
    std::vector<TSelectedWordCode> codes;
    const char* text;
    const char* alternative;
  } cases[] = {
      {"plain words", {{"en", "En", false, false, 1}, {"arche", "arche", false, false, 2}}, "(en, arche)", ""},
      {"a lone paired word: the form, its lemma second",
       {{"lego", "eipen", false, false, 1}, {"autos", "auto", false, false, 1}},
       "(eipen, autos)", "lego"},
      {"a continued code is not paired",
       {{"lego", "eipen", true, false, 1}, {"autos", "auto", false, false, 1}}, "(lego, autos)", ""},
      {"a special code after it does not pair", {{"lego", "eipen", false, false, 1}, {"", "", false, true, 1}},
       "lego", ""},
      {"paired after another word",
       {{"kai", "kai", false, false, 1}, {"lego", "eipen", false, false, 2}, {"autos", "auto", false, false, 2}},
       "(kai, lego, eipen, autos)", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::string text, alternative;
    LemmaListWithForms(c.codes, text, alternative);
    EXPECT_EQ(text, c.text);
    EXPECT_EQ(alternative, c.alternative);
  }
}

}  // namespace
