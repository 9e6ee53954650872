#include <gtest/gtest.h>

#include "import_fixture.h"

namespace {

TEST(ImportWords, BuildsSequenceConcordanceTextAndStyles) {
  const TImportBase base = SmallBase();
  TImportContext ctx = MakeContext(base);
  const std::string text =
      "Gen 1:1 <B>In</B> the beginning. God\r"
      "Gen 1:2 And the <i>earth</I>.\r"
      "Gen 1:3 God<BR>said.\r";
  ASSERT_TRUE(BuildUserBible(ctx, text));
  const TVerseDetailsRec& d = ctx.details;
  // The word list's own order folds case: byte order would put "God" before "beginning".
  EXPECT_EQ(d.words, (std::vector<std::string>{"And", "beginning", "earth", "God", "In", "said", "the"}));
  // Codes: words by number, 32501 for punctuation and the line-break tag.
  EXPECT_EQ(d.wordSequence,
            (std::vector<int16_t>{5, 7, 2, 32501, 4, 1, 7, 3, 32501, 4, 32501, 6, 32501}));
  EXPECT_EQ(d.verseFirstWords, (std::vector<int32_t>{0, 5, 9}));
  // "beginning." ends a sentence inside verse 1; "earth." ends one at verse 2's end.
  EXPECT_EQ(d.sentenceFirstWords, (std::vector<int32_t>{0, 4, 9}));
  const int32_t v1 = -32766, v2 = -32765, v3 = -32764;
  EXPECT_EQ(d.sentenceSpans, (std::vector<int32_t>{(v1 & 0xFFFF) | (v1 << 16), (v1 & 0xFFFF) | (v2 << 16),
                                                   (v3 & 0xFFFF) | (v3 << 16)}));
  // "God" is in verses 1 and 3, "the" twice in verse 1... once per verse.
  EXPECT_EQ(d.versePostingStarts, (std::vector<int32_t>{1, 2, 3, 4, 6, 7, 8}));
  EXPECT_EQ(d.versePostings, (std::vector<int16_t>{v2, v1, v2, v1, v3, v1, v3, v1, v2}));
  EXPECT_EQ(d.sentencePostings.size(), 9u);
  EXPECT_EQ(d.text, "In the beginning. GodAnd the earth.God\rsaid.");
  EXPECT_EQ(d.verseTextEnds, (std::vector<int32_t>{21, 35, 44}));
  EXPECT_EQ(d.verseTokenEnds, (std::vector<int32_t>{5, 9, 13}));
  ASSERT_EQ(d.styleRuns.size(), 5u);
  EXPECT_EQ(d.styleRuns[0].face, 1);
  EXPECT_EQ(d.styleRuns[0].startChar, 0);
  EXPECT_EQ(d.styleRuns[1].face, 0);
  EXPECT_EQ(d.styleRuns[1].startChar, 2);
  EXPECT_EQ(d.styleRuns[2].face, 2);
  EXPECT_EQ(d.verseFirstStyles, (std::vector<int32_t>{0, 2, 4}));
}

TEST(ImportWords, TagAndParagraphRules) {
  const TImportBase base = SmallBase();
  struct Case {
    const char* name;
    std::string text;
    int entry;  // 0: accepted
  } cases[] = {
      {"bold twice", "Gen 1:1 <B><B>a</B>\r", 32},
      {"close italic not open", "Gen 1:1 a</I>\r", 33},
      {"unknown tag", "Gen 1:1 <G26>a\r", 34},
      {"colour not known", "Gen 1:1 <COLOR=OCHRE>a</COLOR>\r", 35},
      {"italic open at line end", "Gen 1:1 <I>a\r", 36},
      {"sup closed by sub", "Gen 1:1 <SUP>a</SUB>\r", 0},
      {"colour any case, sixth char free", "Gen 1:1 <color:red>a</COLOR>\r", 0},
      {"lone < is text", "Gen 1:1 a < b\r", 0},
      {"lower-case bold", "Gen 1:1 <b>a</b>\r", 0},
      // A book's first mark adds no paragraph; then more paragraphs than two
      // thirds of the sentences so far.
      {"too many paragraphs", "Gen 1:1 \xA6 a\rGen 1:2 \xA6 b\rExod 1:1 \xA6 c \xA6 d\r", 39},
      {"paragraphs within limit", "Gen 1:1 \xA6 a. b. c.\rGen 1:2 \xA6 b.\rExod 1:1 \xA6 c \xA6 d\r", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TImportContext ctx = MakeContext(base);
    const bool ok = BuildUserBible(ctx, c.text);
    EXPECT_EQ(ok, c.entry == 0);
    if (c.entry != 0) {
      ASSERT_FALSE(ctx.alerts.empty());
      EXPECT_EQ(ctx.alerts.back().entry, c.entry);
    }
  }
}

TEST(ImportWords, RefusesDamagedAndOverlongInput) {
  const TImportBase base = SmallBase();
  for (char first : {'\0', '\xFE', '\xFF'}) {
    TImportContext ctx = MakeContext(base);
    EXPECT_FALSE(BuildUserBible(ctx, std::string(1, first) + "Gen 1:1 a\r"));
  }
  // A verse past the 16-bit offsets is refused, not cut while its words stay.
  TImportContext ctx = MakeContext(base);
  EXPECT_FALSE(BuildUserBible(ctx, "Gen 1:1 " + std::string(33000, 'a') + "\r"));
  EXPECT_TRUE(ctx.failed);
}

TEST(ImportWords, VerseCountPast16BitIndexesIsRefused) {
  TImportBase base = SmallBase();
  base.chapterVerses[0] = std::vector<int16_t>(40, 1999);
  std::string text;
  for (int c = 1; c <= 40 && text.size() < 2'000'000; ++c)
    for (int v = 1; v <= 1999; ++v) text += "Gen " + std::to_string(c) + ":" + std::to_string(v) + " a\r";
  TImportContext ctx = MakeContext(base);
  EXPECT_FALSE(BuildUserBible(ctx, text));
  ASSERT_FALSE(ctx.alerts.empty());
  EXPECT_EQ(ctx.alerts.back().entry, 37);
  // Nothing was stored past the last index a verse can have.
  EXPECT_TRUE(ctx.details.bookVerseEnds.empty());
}

TEST(ImportWords, ByteOrderMarkIsStripped) {
  const TImportBase base = SmallBase();
  TImportContext ctx = MakeContext(base, true);
  ASSERT_TRUE(BuildUserBible(ctx, "\xEF\xBB\xBFGen 1:1 a\r"));
  EXPECT_EQ(ctx.details.bookNumbers, (std::vector<int16_t>{1}));
}

TEST(ImportWords, GreekUtf8WithParagraphs) {
  const TImportBase base = SmallBase();
  TImportContext ctx = MakeContext(base, true);
  const std::string pilcrow = "\xC2\xB6";
  // The mark right after a book's first reference adds no paragraph.
  const std::string text = "Gen 1:1 " + pilcrow + " \xCE\xB5\xCE\xBD \xCE\xB1\xCF\x81\xCF\x87\xE1\xBF\x87. x.\r"
                           "Gen 1:2 " + pilcrow + " \xCE\xB5\xCE\xBD.\r";
  ASSERT_TRUE(BuildUserBible(ctx, text));
  const TVerseDetailsRec& d = ctx.details;
  EXPECT_TRUE(d.hasParagraphs);
  EXPECT_EQ(d.words.size(), 3u);
  // One paragraph ends at verse 2's mark, the last one with the book.
  EXPECT_EQ(d.paraEnds.size(), 2u);
  EXPECT_EQ(d.paraBookChapterEnds, (std::vector<int16_t>{2}));
  EXPECT_EQ(d.paraBookEnds.size(), 1u);
  EXPECT_EQ(d.wordSequence.front(), 32502);
}

TEST(ImportWords, WordPast32500IsStoredNegativeAndIndexed) {
  TImportBase base = SmallBase();
  base.chapterVerses[0] = {2000};
  std::string text;
  const int words = 32501;
  int verse = 0;
  for (int w = 1; w <= words; ++w) {
    if ((w - 1) % 20 == 0) {
      if (verse > 0) text += "\r";
      text += "Gen 1:" + std::to_string(++verse);
    }
    char word[16];
    std::snprintf(word, sizeof word, " w%05d", w);
    text += word;
  }
  text += "\r";
  TImportContext ctx = MakeContext(base);
  ASSERT_TRUE(BuildUserBible(ctx, text)) << ctx.alerts.back().entry << " " << ctx.alerts.back().first;
  const TVerseDetailsRec& d = ctx.details;
  ASSERT_EQ(d.words.size(), 32501u);
  EXPECT_EQ(d.wordSequence[32499], 32500);
  EXPECT_EQ(d.wordSequence.back(), -1);
  const int32_t start = d.versePostingStarts.back();
  ASSERT_GT(start, 0);
  EXPECT_EQ(d.versePostings[start - 1], -32767 + verse);
}

}  // namespace
