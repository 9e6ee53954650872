#include <gtest/gtest.h>

#include <fstream>
#include <numeric>
#include <sstream>

#include "import_fixture.h"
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

}  // namespace
