#include <gtest/gtest.h>

#include "import_fixture.h"
#include "study/import/builtin_versification.h"

namespace {

struct RefCase {
  const char* text;
  bool european;
  bool ok;
  int book, chapter, verse;
};

TEST(ImportReference, ReadsLinesInOrder) {
  const TImportBase base = SmallBase();
  // Each row continues from the reference before it.
  const RefCase cases[] = {
      {"Gen 1:1 In", false, true, 1, 1, 1},
      {"2 And", false, true, 1, 1, 2},
      {"3:1 Now", false, true, 1, 3, 1},
      {"Gen. 2:4 x", false, true, 1, 2, 4},
      {"Gen 1,1 x", false, false, 0, 0, 0},
      {"Gen 1,1 x", true, true, 1, 1, 1},
      {"Gen 2000:1 x", false, false, 0, 0, 0},
      {"Gen 1:2000 x", false, false, 0, 0, 0},
      {"Phil 1:1 x", false, true, 3, 1, 1},
      {"Jo 1:1 x", false, false, 0, 0, 0},
      {"Exod 2.3 x", false, true, 2, 2, 3},
  };
  TImportRef ref;  // carried from row to row like the pass does
  for (const RefCase& c : cases) {
    SCOPED_TRACE(c.text);
    TImportContext ctx = MakeContext(base);
    ctx.europeanNotation = c.european;
    const std::string line = c.text;
    int32_t pos = 0;
    std::string token;
    ReadReferenceToken(line, pos, token);
    TImportRef attempt = ref;
    EXPECT_EQ(ParseImportReference(ctx, token, attempt), c.ok);
    if (!c.ok) {
      ASSERT_EQ(ctx.alerts.size(), 1u);
      EXPECT_EQ(ctx.alerts[0].entry, 23);
      continue;
    }
    EXPECT_EQ(attempt.book, c.book);
    EXPECT_EQ(attempt.chapter, c.chapter);
    EXPECT_EQ(attempt.verse, c.verse);
    ref = attempt;
  }
}

TEST(ImportReference, TokenStopsAtTextAfterReference) {
  const std::string line = "Gen 1:1 In the beginning";
  int32_t pos = 0;
  std::string token;
  ReadReferenceToken(line, pos, token);
  EXPECT_EQ(token, "Gen 1:1");
  EXPECT_EQ(line.substr(pos), "In the beginning");
}

TEST(ImportText, LineEndsAndByteOrderMark) {
  std::string text = "\xEF\xBB\xBF" "a\r\nb\n\rc\nd\re";
  NormaliseImportText(text);
  EXPECT_EQ(text, "a\rb\rc\rd\re");
}

TEST(ImportVersification, RecordsSkippedAndOutOfOrderVerses) {
  const TImportBase base = SmallBase();
  TImportContext ctx = MakeContext(base);
  // Chapter 1 has 5 verses in the base: 1, 2, 4 then chapter 2 -> (3,1)(4,2).
  // Chapter 2: verses 1, 3, 2 -> (2,1)(3,-1) and one caution for the book.
  // Chapter 3 starts with verse 0 -> (1,-1); the last chapter gets no closing pair.
  const std::string text =
      "Gen 1:1 a\r2 b\r4 c\r2:1 d\r3 e\r2 f\r3:0 g\r1 h\rExod 1:1 i\r";
  ASSERT_TRUE(BuildImportVersification(ctx, text));
  const TVerseDetailsRec& d = ctx.details;
  EXPECT_EQ(d.bookNumbers, (std::vector<int16_t>{1, 2}));
  EXPECT_EQ(d.bookChapterEnds, (std::vector<int16_t>{3, 4}));
  EXPECT_EQ(d.bookVerseEnds, (std::vector<int16_t>{-32767 + 8, -32767 + 9}));
  EXPECT_EQ(d.chapterVerseEnds, (std::vector<int16_t>{-32764, -32761, -32759, -32758}));
  EXPECT_EQ(d.chapterExceptions, (std::vector<int16_t>{1, 4, 8, 0}));
  // Chapter 2 read 3 of the base's 4 verses: (4,1) closes it.
  EXPECT_EQ(d.exceptions,
            (std::vector<int16_t>{2, 0, 3, 1, 4, 2, 3, 0, 2, 1, 3, -1, 4, 1, 1, 0, 1, -1}));
  ASSERT_EQ(ctx.alerts.size(), 1u);
  EXPECT_EQ(ctx.alerts[0].entry, 26);
  EXPECT_FALSE(ctx.failed);
  // Text positions in the book against the base's: skipped verses shift
  // what follows, missing verses at a chapter's end shift the next chapter.
  ASSERT_EQ(d.bookMatches.size(), 2u);
  EXPECT_EQ(d.bookMatches[0].match, (std::vector<int16_t>{1, 2, 4, 6, 8, 9, 10, 11}));
  EXPECT_EQ(d.bookMatches[0].inverse, (std::vector<int16_t>{1, 2, 0, 3, 0, 4, 0, 5, 6, 7, 8}));
  EXPECT_EQ(d.bookMatches[1].match, (std::vector<int16_t>{1}));
  EXPECT_EQ(d.bookMatches[1].inverse, (std::vector<int16_t>{1}));
}

struct RefusalCase {
  const char* name;
  std::string text;
  int entry;
};

TEST(ImportVersification, RefusesBadTexts) {
  const TImportBase base = SmallBase();
  const RefusalCase cases[] = {
      {"empty line", "Gen 1:1 a\r\r2 b\r", 42},
      {"empty last line", "Gen 1:1 a\r\r", 42},
      {"leading blank", " Gen 1:1 a\r", 42},
      {"bad reference", "Gen 1:x a\r", 23},
      {"unknown book", "Zzz 1:1 a\r", 23},
      {"chapter 2000", "Gen 2000:1 a\r", 23},
      {"third out of order", "Gen 1:3 a\r2 b\r1 c\r2:2 d\r1 e\r", 26},
      {"too many chapters", "Gen 1:1 a\r2:1 b\r3:1 c\r4:1 d\r", 43},
      {"too many verses", "Gen 1:1 a\r2\r3\r4\r5\r6\r7\r8\r9\r10\r11\r12\r13\r14\r15\r16\r2:1 x\r", 37},
  };
  for (const RefusalCase& c : cases) {
    SCOPED_TRACE(c.name);
    TImportContext ctx = MakeContext(base);
    EXPECT_FALSE(BuildImportVersification(ctx, c.text));
    EXPECT_TRUE(ctx.failed);
    ASSERT_FALSE(ctx.alerts.empty());
    EXPECT_EQ(ctx.alerts.back().list, 7001);
    EXPECT_EQ(ctx.alerts.back().entry, c.entry);
  }
}

TEST(ImportVersification, MoreBooksThanTheBaseAreRefused) {
  TImportBase base = SmallBase();
  base.abbreviations.resize(2);
  base.names.resize(2);
  base.chapterVerses.resize(2);
  TImportContext ctx = MakeContext(base);
  // Genesis comes back after Exodus: a third book for a two-book base.
  EXPECT_FALSE(BuildImportVersification(ctx, "Gen 1:1 a\rExod 1:1 b\rGen 2:1 c\r"));
  ASSERT_FALSE(ctx.alerts.empty());
  EXPECT_EQ(ctx.alerts.back().entry, 50);
}

}  // namespace

namespace {

// Verses a Bible adds inside a chapter (like Greek Daniel 3:24-90) map past
// the book's standard verses, and the verses after them keep their places.
TEST(ImportVersification, SpecialBlocksMapPastTheBook) {
  TImportBase base = SmallBase();
  base.specialBlocks.resize(1);
  base.specialBlocks[0].push_back({1, 3, 4, 100});
  std::string text;
  for (int v = 1; v <= 9; ++v) text += "Gen 1:" + std::to_string(v) + " a\r";
  text += "Gen 2:1 b\r";
  TImportContext ctx = MakeContext(base);
  ASSERT_TRUE(BuildImportVersification(ctx, text));
  ASSERT_EQ(ctx.details.bookMatches.size(), 1u);
  EXPECT_EQ(ctx.details.bookMatches[0].match, (std::vector<int16_t>{1, 2, 100, 101, 102, 103, 3, 4, 5, 6}));
  // The block's verses count towards what a chapter may hold beyond the base.
  for (int v = 10; v <= 20; ++v) text.insert(text.find("Gen 2:1"), "Gen 1:" + std::to_string(v) + " a\r");
  TImportContext longer = MakeContext(base);
  EXPECT_FALSE(BuildImportVersification(longer, text));
  ASSERT_FALSE(longer.alerts.empty());
  EXPECT_EQ(longer.alerts.back().entry, 37);
}

TEST(ImportVersification, SpecialBlockEntries) {
  TSpecialVerseBlock block;
  ASSERT_TRUE(ParseSpecialVerseBlock("3:24 67 1", 357, block));
  EXPECT_EQ(block.chapter, 3);
  EXPECT_EQ(block.first, 24);
  EXPECT_EQ(block.count, 67);
  EXPECT_EQ(block.target, 358);
  for (const char* bad : {"", "3 24 67 1", "3:24 67", "3:24 0 1", "x:1 2 3"}) {
    SCOPED_TRACE(bad);
    EXPECT_FALSE(ParseSpecialVerseBlock(bad, 357, block));
  }
}

}  // namespace

namespace {

struct ChapterZeroCase {
  const char* name;
  std::vector<int16_t> firstChapters;
  const char* text;
  std::vector<int16_t> exceptions, chapterExceptions, genesisMatch;
};

// A book whose base numbering opens with chapter 0 names every chapter by a
// leading pair: (-1, 0) for chapter 0, (256 c + 1, 0) for chapter c, the last
// chapter included. A book that begins past its first chapter keeps an empty
// chapter for each chapter before it.
TEST(ImportVersification, ChapterMarkersAndLeadingEmptyChapter) {
  const ChapterZeroCase cases[] = {
      {"chapter 0 read", {0}, "Gen 1 a\r2 b\r1:1 c\r2 d\r3 e\r4 f\rExod 1:1 g\r",
       {2, 0, -1, 0, 3, 3, 1, 0, 257, 0}, {1, 4, 0}, {1, 2, 6, 7, 8, 9}},
      {"chapter 0 missing", {0}, "Gen 1:1 c\r2 d\r3 e\r4 f\rExod 1:1 g\r",
       {2, 0, -1, 0, 1, 5, 1, 0, 257, 0}, {1, 4, 0}, {6, 7, 8, 9}},
      {"chapter 1 missing", {}, "Gen 2:1 c\r2 d\r3 e\r4 f\rExod 1:1 g\r",
       {1, 0, 1, 5}, {1, 0, 0}, {6, 7, 8, 9}},
      {"chapters 1 and 2 missing", {}, "Gen 3:1 c\r2 d\r3 e\rExod 1:1 g\r",
       {1, 0, 1, 5, 1, 0, 1, 4}, {1, 3, 0, 0}, {10, 11, 12}},
      {"chapter read from verse 3", {}, "Gen 1:3 a\r4 b\r5 c\r2:1 d\rExod 1:1 g\r",
       {2, 0, 1, 2, 4, 2}, {1, 0, 0}, {3, 4, 5, 6}},
  };
  for (const ChapterZeroCase& c : cases) {
    SCOPED_TRACE(c.name);
    TImportBase base = SmallBase();
    base.firstChapters = c.firstChapters;
    TImportContext ctx = MakeContext(base);
    ASSERT_TRUE(BuildImportVersification(ctx, c.text));
    EXPECT_EQ(ctx.details.exceptions, c.exceptions);
    EXPECT_EQ(ctx.details.chapterExceptions, c.chapterExceptions);
    ASSERT_FALSE(ctx.details.bookMatches.empty());
    EXPECT_EQ(ctx.details.bookMatches[0].match, c.genesisMatch);
  }
}

// A verse alone after a book name lands in the book's first chapter, 0 here.
TEST(ImportReference, BookNameStartsAtTheBasesFirstChapter) {
  TImportBase base = SmallBase();
  base.firstChapters = {0};
  TImportContext ctx = MakeContext(base);
  TImportRef ref;
  ASSERT_TRUE(ParseImportReference(ctx, "Gen 3", ref));
  EXPECT_EQ(ref.chapter, 0);
  ASSERT_TRUE(ParseImportReference(ctx, "Exod 3", ref));
  EXPECT_EQ(ref.chapter, 1);
}

}  // namespace
