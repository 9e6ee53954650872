#include <gtest/gtest.h>

#include <fstream>
#include <numeric>
#include <sstream>

#include "framework/strings_file.h"
#include "import_fixture.h"
#include "platform/text/string_lists.h"
#include "study/import/builtin_versification.h"

namespace {

std::string ResourceBytes() {
  std::ifstream in(std::string(QVN_RESOURCES_DIR) + "/Default Versification.vtbl", std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

TEST(BuiltInVersification, ShippedFileHasTheStandardLayout) {
  TImportBase base;
  ASSERT_TRUE(ParseBuiltInVersification(ResourceBytes(), base));
  ASSERT_EQ(base.chapterVerses.size(), 66u);
  size_t chapters = 0;
  int verses = 0;
  for (const auto& book : base.chapterVerses) {
    chapters += book.size();
    verses += std::accumulate(book.begin(), book.end(), 0);
  }
  EXPECT_EQ(chapters, 1189u);
  EXPECT_EQ(verses, 31102);
  EXPECT_EQ(base.chapterVerses[0][0], 31);  // Genesis 1
  EXPECT_EQ(base.chapterVerses[18].size(), 150u);  // Psalms
  EXPECT_EQ(base.firstChapters, std::vector<int16_t>(66, 1));
}

// A book whose first chapter's pairs open with a chapter-number pair starts
// at that number.
TEST(BuiltInVersification, ChapterNumberPairsGiveTheFirstChapter) {
  Golden g;
  g.I32(3).I16s({2, 3, 4}).I16s({-32760, -32757, -32755});  // books: chapter and verse ends
  g.I32(4).I16s({-32764, -32760, -32757, -32755});          // chapters: verse ends
  g.I16s({1, 0, 3, 0});                                     // their first pairs
  g.I32(4).I16s({1, 0, -1, 0, 1, 0, 3 * 256 + 1, 0});
  TImportBase base;
  ASSERT_TRUE(ParseBuiltInVersification(g.b, base));
  EXPECT_EQ(base.firstChapters, (std::vector<int16_t>{0, 3, 1}));
  EXPECT_EQ(base.chapterVerses, (std::vector<std::vector<int16_t>>{{3, 4}, {3}, {2}}));
  g.b.resize(g.b.size() - 2);  // the last pair cut short
  EXPECT_FALSE(ParseBuiltInVersification(g.b, base));
}

TEST(BuiltInVersification, DamagedBytesAreRefused) {
  const std::string good = ResourceBytes();
  TImportBase base;
  EXPECT_FALSE(ParseBuiltInVersification("", base));
  EXPECT_FALSE(ParseBuiltInVersification(good.substr(0, 200), base));
  std::string huge = good;
  huge[0] = '\x7F';  // a book count far past the file's size
  EXPECT_FALSE(ParseBuiltInVersification(huge, base));
  EXPECT_TRUE(base.chapterVerses.empty());
}

// The shipped special blocks sit inside chapters the base has: Greek Esther
// 10:4-13 and Daniel 3:24-90 map past their books. The additions that need
// chapters of their own (Esther 11-16, Susanna, Bel) are refused.
TEST(BuiltInVersification, ShippedSpecialBlocks) {
  SetStringsResourcesFolder(QVN_RESOURCES_DIR);
  TStrResource internal("Internal.strings");
  TProtoStrResource* before = gInternalStrResource;
  gInternalStrResource = &internal;
  TImportBase base;
  ASSERT_TRUE(ParseBuiltInVersification(ResourceBytes(), base));
  LoadBuiltInBookNames(base);
  LoadSpecialVerseBlocks(base);
  gInternalStrResource = before;
  ASSERT_EQ(base.specialBlocks.size(), 66u);
  for (size_t b = 0; b < 66; ++b) {
    SCOPED_TRACE(b + 1);
    const size_t expected = b + 1 == 17 || b + 1 == 27 ? 1 : 0;
    ASSERT_EQ(base.specialBlocks[b].size(), expected);
  }
  const TSpecialVerseBlock esther = base.specialBlocks[16][0], daniel = base.specialBlocks[26][0];
  EXPECT_EQ(std::vector<int>({esther.chapter, esther.first, esther.count, esther.target}),
            std::vector<int>({10, 4, 10, 168}));
  EXPECT_EQ(std::vector<int>({daniel.chapter, daniel.first, daniel.count, daniel.target}),
            std::vector<int>({3, 24, 67, 358}));

  std::string esth = "Esth 10:1 a\r";
  for (int v = 2; v <= 13; ++v) esth += std::to_string(v) + " a\r";
  TImportContext ctx = MakeContext(base);
  ASSERT_TRUE(BuildImportVersification(ctx, esth));
  ASSERT_EQ(ctx.details.bookMatches.size(), 1u);
  const std::vector<int16_t>& match = ctx.details.bookMatches[0].match;
  ASSERT_EQ(match.size(), 13u);
  // Esther 10:1 is the book's verse 165 (of 167); 10:4-13 stand at 168-177.
  EXPECT_EQ(match[0], 165);
  EXPECT_EQ(match[3], 168);
  EXPECT_EQ(match[12], 177);
  for (const char* text : {"Esth 10:1 a\r11:1 b\r", "Dan 12:1 a\r13:1 b\r", "Dan 12:1 a\r14:1 b\r"}) {
    SCOPED_TRACE(text);
    TImportContext more = MakeContext(base);
    EXPECT_FALSE(BuildImportVersification(more, text));
    ASSERT_FALSE(more.alerts.empty());
    EXPECT_EQ(more.alerts.back().entry, 43);
  }
}

}  // namespace
