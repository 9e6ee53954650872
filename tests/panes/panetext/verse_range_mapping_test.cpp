#include "panes/panetext/verse_range_mapping.h"

#include <gtest/gtest.h>

#include <memory>
#include <numeric>
#include <string>
#include <vector>

#include "modules/text/ref_list.h"
#include "modules/text/version.h"
#include "support/module_writer.h"
#include "support/temp_path_override.h"
#include "support/text_module_writer.h"

namespace {

// Verse index of verse n of a text (n counted from its first verse).
int64_t V(int32_t n) { return n - 32767; }

// Books of identical numbering: verse v is standard verse v.
TBookMatchSpec Identity(int32_t canon, int32_t verses) {
  TBookMatchSpec book;
  book.canon = canon;
  book.match.resize(static_cast<size_t>(verses));
  std::iota(book.match.begin(), book.match.end(), 1);
  book.invMatch = book.match;
  return book;
}

// A Genesis with an extra verse after 1:2 that maps to standard verse 100,
// which the standard Genesis lacks: its later verses shift by one.
TBookMatchSpec GenesisWithExtraVerse(int32_t standardVerses) {
  TBookMatchSpec book;
  book.canon = 1;
  book.match = {1, 2, 100};
  for (int32_t s = 3; s <= standardVerses; ++s) book.match.push_back(s);
  book.invMatch = {1, 2};
  for (int32_t s = 3; s <= standardVerses; ++s) book.invMatch.push_back(s + 1);
  return book;
}

class VerseRangeMappingTest : public ::testing::Test {
 protected:
  // Main: Genesis 10 + 2 verses, Exodus 4.
  std::unique_ptr<TVersion> Open(const TTextModuleSpec& spec) {
    const std::string path = fTemp.Path() + spec.moduleName + ".qvt";
    if (!WriteTextModule(spec).WriteFile(path)) return nullptr;
    bool err = false;
    std::unique_ptr<TVersion> text = TVersion::Create(OpenModuleTestFile(path), err, false, 1);
    return err ? nullptr : std::move(text);
  }
  TTextModuleSpec MainSpec() {
    TTextModuleSpec spec;
    spec.moduleName = "MAIN";
    spec.chapterVerses = {{10, 2}, {4}};
    spec.bookMatches = {Identity(1, 12), Identity(2, 4)};
    return spec;
  }
  // The other text: Genesis 11 + 2 verses (the extra verse is 1:3), Exodus 4.
  TTextModuleSpec OtherSpec(TBookMatchSpec genesis, std::vector<std::vector<int32_t>> chapters = {{11, 2}, {4}}) {
    TTextModuleSpec spec;
    spec.moduleName = "OTHER";
    spec.chapterVerses = std::move(chapters);
    spec.bookMatches = {std::move(genesis), Identity(2, 4)};
    return spec;
  }
  std::vector<int64_t> Items(const TProtoRefList& list) {
    std::vector<int64_t> items;
    for (int32_t n = 1; n <= list.fCount; ++n) items.push_back(list.Item(n));
    return items;
  }

  TTempPathOverride fTemp;
};

TEST_F(VerseRangeMappingTest, AnExtraVerseJoinsAfterItsPredecessor) {
  auto main = Open(MainSpec());
  auto other = Open(OtherSpec(GenesisWithExtraVerse(12)));
  ASSERT_TRUE(main && other);
  TRefList list(main.get());
  list.SetItems({V(1), V(2), V(3)});
  bool error = false;
  EXPECT_EQ(MapRangeToTexts(list, *main, {other.get()}, error), 1);
  EXPECT_FALSE(error);
  EXPECT_EQ(Items(list), (std::vector<int64_t>{V(1), V(2), 32767 + 100, V(3)}));

  // Mapping again adds nothing: the verse is in the list now.
  EXPECT_EQ(MapRangeToTexts(list, *main, {other.get()}, error), 0);
  EXPECT_EQ(list.fCount, 4);
}

TEST_F(VerseRangeMappingTest, TheWholeModuleBecomesAPlainListWithTheExtraVerses) {
  auto main = Open(MainSpec());
  auto other = Open(OtherSpec(GenesisWithExtraVerse(12)));
  ASSERT_TRUE(main && other);
  TRefList list(main.get());
  list.Clear(true);
  bool error = false;
  EXPECT_EQ(MapRangeToTexts(list, *main, {other.get(), nullptr, main.get()}, error), 1);
  EXPECT_FALSE(list.fEntireModule);
  std::vector<int64_t> want = {V(1), V(2), 32767 + 100};
  for (int32_t n = 3; n <= 16; ++n) want.push_back(V(n));
  EXPECT_EQ(Items(list), want);
}

TEST_F(VerseRangeMappingTest, ListsAndBooksThatAreNotMapped) {
  auto main = Open(MainSpec());
  ASSERT_TRUE(main);
  struct Case {
    const char* name;
    TTextModuleSpec other;
    std::vector<int64_t> items;
  };
  TTextModuleSpec withoutTables = OtherSpec({1});
  withoutTables.bookMatches = {{1}, {2}};
  // 16 verses against 12: the counts differ by a quarter.
  TBookMatchSpec longGenesis = GenesisWithExtraVerse(15);
  const Case cases[] = {
      {"a gap in the list", OtherSpec(GenesisWithExtraVerse(12)), {V(1), V(3)}},
      {"a book of very different length", OtherSpec(longGenesis, {{14, 2}, {4}}), {V(1), V(2), V(3)}},
      {"the other text keeps no match records", withoutTables, {V(1), V(2), V(3)}},
      {"verses past the main text", OtherSpec(GenesisWithExtraVerse(12)), {V(40), V(41)}},
      {"verses before the main text", OtherSpec(GenesisWithExtraVerse(12)), {-90000, -89999}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto other = Open(c.other);
    ASSERT_TRUE(other);
    TRefList list(main.get());
    list.SetItems(c.items);
    bool error = false;
    EXPECT_EQ(MapRangeToTexts(list, *main, {other.get()}, error), 0);
    EXPECT_EQ(Items(list), c.items);
  }
}

TEST_F(VerseRangeMappingTest, BookReferencesInTheListAreSkippedWhenReadingTheRange) {
  auto main = Open(MainSpec());
  auto other = Open(OtherSpec(GenesisWithExtraVerse(12)));
  ASSERT_TRUE(main && other);
  TRefList list(main.get());
  // A range ending Genesis 1 (the last verse of its chapter) with a book
  // reference among its verses.
  std::vector<int64_t> items;
  for (int32_t n = 1; n <= 10; ++n) items.push_back(V(n));
  items.insert(items.begin() + 5, 2 * 32767 + 1);
  list.SetItems(items);
  bool error = false;
  EXPECT_EQ(MapRangeToTexts(list, *main, {other.get()}, error), 1);
  const std::vector<int64_t> got = Items(list);
  ASSERT_EQ(got.size(), 12u);
  EXPECT_EQ(got[2], 32767 + 100);
  EXPECT_EQ(got[3], V(3));
}

}  // namespace
