// The instant details of a tagged word written for real over fixture panes:
// the lines the settings ask for, a display word of two tagged words, the key
// interlinear source block and damaged verses.

#include "details_fixture.h"

using tagparsetest::Pieces;
using tagparsetest::WordDetailsTest;

namespace {

const std::vector<std::string> kDetailsGreekVerses = {"en arch hn o-logos", "logos", "hn"};

TEST_F(WordDetailsTest, ATaggedWordShowsTheLinesTheSettingsAskFor) {
  TProtoPane* pane = AddPane(OpenText(tagparsetest::TaggedGreekSpec()), kDetailsGreekVerses);
  struct Case {
    const char* name;
    bool inflect, lemma, parse, translit, gloss;
    int32_t c;
    std::string want;
  };
  const Case cases[] = {
      {"inflected, lexical form and parsing", true, true, true, false, true, 6, "arch arch noun  "},
      {"without the inflected form", false, true, true, false, true, 6, "arch noun  "},
      {"only the parsing line", false, false, true, false, false, 6, "noun  "},
      {"the verb's lexical form", true, true, false, false, false, 11, "hn eimi "},
      {"the verb's parsing", false, false, true, false, false, 11, "verb  "},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Flags(c.inflect, c.lemma, c.parse, c.translit, c.gloss);
    EXPECT_TRUE(Hover(pane, 1, c.c, false, false, true));
    EXPECT_EQ(DetailsType(), kDetailsTaggedWord);
    EXPECT_EQ(fDetails.Text(), c.want);
  }
}

TEST_F(WordDetailsTest, FontsOfTheLines) {
  TProtoPane* pane = AddPane(OpenText(tagparsetest::TaggedGreekSpec()), kDetailsGreekVerses);
  Flags(true, true, true, false, false);
  EXPECT_TRUE(Hover(pane, 1, 6));
  // The inflected form bold, the lexical form plain, both in the Greek font;
  // the parsing's first word bold in the system font.
  EXPECT_EQ(Pieces(fDetails), (std::vector<std::string>{"arch|Corvessa|b", " |System|", "arch|Corvessa|",
                                                        " |System|", "noun|System|b", "  |System|"}));
}

TEST_F(WordDetailsTest, ADisplayWordOfTwoTaggedWordsShowsBoth) {
  TProtoPane* pane = AddPane(OpenText(tagparsetest::TaggedGreekSpec()), kDetailsGreekVerses);
  Flags(false, true, true, false, false);
  EXPECT_TRUE(Hover(pane, 1, 14));
  EXPECT_EQ(fDetails.Text(), "o particle  \r\rlogos noun  ");
  // The second word of the pair alone has no partner after it.
  fDetails.Clear();
  ShowTaggedWordDetails(fManager, 5, &fDetails, fResults);
  EXPECT_EQ(fDetails.Text(), "logos noun  ");
}

TEST_F(WordDetailsTest, WordsOutsideTheCachedVerseShowNothing) {
  TProtoPane* pane = AddPane(OpenText(tagparsetest::TaggedGreekSpec()), kDetailsGreekVerses);
  EXPECT_TRUE(Hover(pane, 1, 6));
  for (int32_t word : {0, -1, 6, 32767}) {
    SCOPED_TRACE(word);
    fDetails.Clear();
    EXPECT_TRUE(ShowTaggedWordDetails(fManager, word, &fDetails, fResults));
    EXPECT_EQ(fDetails.Text(), "");
  }
  std::string text;
  ExtractCachedWordText(fManager, 9, text);
  EXPECT_EQ(text, "");
  ExtractCachedWordText(fManager, 2, text);
  EXPECT_EQ(text, "arch");
}

}  // namespace

namespace {

// A key-numbered English text whose Greek dictionary words are the tagged
// text's lexical forms.
TTextModuleSpec KeySourceSpec() {
  TTextModuleSpec spec = tagparsetest::PlainEnglishSpec();
  spec.moduleName = "KJVK";
  spec.tags = {"G0746", "G1722", "G2316"};
  spec.tagCodes = {2, 1, 3, 1, 2, 3};
  spec.keys = spec.tags;
  spec.greekKeyWords = {"arch", "en", "qeos"};
  return spec;
}

TEST_F(WordDetailsTest, TheKeySourceShowsTheKeyAndTheWordsThatTranslateIt) {
  Install(KeySourceSpec());
  TProtoPane* pane = AddPane(OpenText(tagparsetest::TaggedGreekSpec()), kDetailsGreekVerses);
  Flags(false, true, false, false, false);
  struct Case {
    const char* name;
    const char* source;
    bool suppressed;
    std::string want;
  };
  const Case cases[] = {
      {"the named source", "KJVK", false, "arch  \r\r[KJVK]  G0746  beginning  "},
      {"the block suppressed", "KJVK", true, "arch "},
      {"a source that is not installed", "NONE", false, "arch "},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SetStrSetting(kSettingKeyInterlinearSource, c.source, true);
    SetBoolSetting(kSettingSuppressInstantKeyInfo, c.suppressed, true);
    EXPECT_TRUE(Hover(pane, 1, 6, false, false, true));
    EXPECT_EQ(fDetails.Text(), c.want);
  }
}

}  // namespace
