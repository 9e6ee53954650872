#include "modules/text/verse_match.h"

#include <gtest/gtest.h>

#include <array>

#include "modules/text/verse_table.h"
#include "platform/files/file.h"
#include "support/module_writer.h"
#include "support/temp_path_override.h"

namespace {

struct TText {
  std::unique_ptr<TVsTable> table;
  std::unique_ptr<TVsMatch> match;
};

class VerseMatchTest : public ::testing::Test {
 protected:
  // A text file: its verse table, then its match block in the new layout.
  TText Make(const std::string& name, const std::vector<std::vector<int32_t>>& books,
             const std::vector<TBookMatchSpec>& matches, TVsMatchModuleFacts facts = {}) {
    TModuleWriter w;
    WriteVerseTable(w, MakeVerseTableSpec(books));
    WriteVsMatchNew(w, matches);
    const std::string path = fTemp.Path() + name;
    EXPECT_TRUE(w.WriteFile(path));
    TFile* file = OpenModuleTestFile(path);
    bool error = true;
    TText text;
    text.table = std::make_unique<TVsTable>(file, 0, false, false, true, error);
    EXPECT_FALSE(error);
    text.match.reset(TVsMatch::Create(file, &facts, text.table->fBookCount, error));
    EXPECT_FALSE(error);
    text.match->fVsTable = text.table.get();
    DisposeTFile(file);
    return text;
  }

  TTempPathOverride fTemp;
};

int32_t Index(const TVsTable& t, int32_t book, int32_t verseInBook) {
  return (book <= 1 ? kVerseBase : t.fBookVerseEnds.Get(book - 1)) + verseInBook;
}

TEST_F(VerseMatchTest, RepairsCanonicalNumbers) {
  TText t = Make("a.bin", {{2}, {2}, {2}}, {{0}, {5000}, {3}});
  EXPECT_EQ(t.match->CanonOfBook(1), 1);
  EXPECT_EQ(t.match->CanonOfBook(2), 3);  // past the limit: the book count
  EXPECT_EQ(t.match->fMaxCanon, 3);
  EXPECT_EQ(t.match->BookOfCanon(3), 3);  // the later book wins
  EXPECT_EQ(t.match->BookOfCanon(2), 0);
}

TEST_F(VerseMatchTest, ConvertsBetweenTexts) {
  // Source: Genesis (3 verses), Exodus (4 verses; its verse 3 is standard 4), a book 40.
  TText src = Make("src.bin", {{3}, {4}, {2}},
                   {{1}, {2, {1, 2, 4, 5}, {1, 2, 0, 3, 4}}, {40}});
  // Target: Exodus first (5 verses, identity), then Genesis with only 2 verses.
  TText dst = Make("dst.bin", {{5}, {2}}, {{2}, {1}});
  const TVsTable& s = *src.table;
  const TVsTable& d = *dst.table;
  struct Case {
    const char* what;
    int32_t verse;
    bool ok;
    int32_t want;
  };
  const Case cases[] = {
      {"renumbered verse", Index(s, 2, 3), true, Index(d, 1, 4)},
      {"identity verse", Index(s, 1, 2), true, Index(d, 2, 2)},
      {"past the target book", Index(s, 1, 3), false, 0},
      {"book-relative", 2 * kBookRelativeBase + 5, true, Index(d, 1, 5)},
      {"book the target lacks", Index(s, 3, 1), false, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    int32_t verse = c.verse;
    bool ok = !c.ok;
    ConvertVerse(src.match.get(), verse, dst.table.get(), dst.match.get(), ok);
    EXPECT_EQ(ok, c.ok);
    EXPECT_EQ(verse, c.want);
  }
  // Within one text: verse indexes unchanged, book-relative values refused.
  int32_t verse = Index(s, 2, 1);
  bool ok = false;
  ConvertVerse(src.match.get(), verse, src.table.get(), src.match.get(), ok);
  EXPECT_TRUE(ok);
  EXPECT_EQ(verse, Index(s, 2, 1));
  verse = kBookRelativeBase + 1;
  ConvertVerse(src.match.get(), verse, src.table.get(), src.match.get(), ok);
  EXPECT_FALSE(ok);
  EXPECT_EQ(verse, 0);
}

TEST_F(VerseMatchTest, StandardVersePastTheTargetBook) {
  TText src = Make("src.bin", {{6}}, {{1}});
  TVsMatchModuleFacts tool;
  tool.isTool = true;
  // A one-verse book with an inverse table of one entry, as a tool and as a text.
  TText toolText = Make("tool.bin", {{1}}, {{1, {1}, {1}}}, tool);
  TText plain = Make("plain.bin", {{1}}, {{1, {1}, {1}}});
  for (auto* target : {&toolText, &plain}) {
    int32_t verse = Index(*src.table, 1, 4);
    bool ok;
    ConvertVerse(src.match.get(), verse, target->table.get(), target->match.get(), ok);
    const bool isTool = target == &toolText;
    EXPECT_EQ(ok, isTool);
    EXPECT_EQ(verse, isTool ? kVerseBase + 1 : 0);
  }
}

TEST_F(VerseMatchTest, CorporaNeedABookNumberBase) {
  TVsMatchModuleFacts facts;
  facts.corpus = 1;
  facts.bookNumberBase = 100;
  TText src = Make("src.bin", {{3}, {3}}, {{102}, {40}}, facts);
  TText dst = Make("dst.bin", {{3}, {3}}, {{1}, {2}});
  int32_t verse = Index(*src.table, 1, 2);
  bool ok;
  ConvertVerse(src.match.get(), verse, dst.table.get(), dst.match.get(), ok);
  EXPECT_TRUE(ok);
  EXPECT_EQ(verse, Index(*dst.table, 2, 2));
  verse = Index(*src.table, 2, 2);  // 40 div 100 is 0: no counterpart
  ConvertVerse(src.match.get(), verse, dst.table.get(), dst.match.get(), ok);
  EXPECT_FALSE(ok);
}

TEST_F(VerseMatchTest, RefusesDamagedMatchBlocks) {
  TModuleWriter whole;
  WriteVsMatchNew(whole, {{1, {1, 2}, {1, 2}}, {2}});
  const std::string path = fTemp.Path() + "m.bin";
  auto fails = [&](const TModuleWriter& w, size_t count) {
    EXPECT_TRUE(w.WriteFile(path, count));
    TFile* file = OpenModuleTestFile(path);
    bool error = false;
    std::unique_ptr<TVsMatch> m(TVsMatch::Create(file, nullptr, 2, error));
    DisposeTFile(file);
    return error;
  };
  EXPECT_FALSE(fails(whole, whole.Size()));
  for (size_t cut = 0; cut < whole.Size(); ++cut) {
    SCOPED_TRACE(cut);
    EXPECT_TRUE(fails(whole, cut));
  }
  // Book 1's numMatch and numInvMatch: huge, and a negative inverse count.
  const std::pair<size_t, int32_t> damages[] = {
      {4, 0x7FFFFFFF}, {4, 0x40000000}, {8, 0x7FFFFFFF}, {8, 0x40000000}, {8, -1}};
  for (const auto& [field, value] : damages) {
    {
      SCOPED_TRACE(testing::Message() << field << " = " << value);
      TModuleWriter w = whole;
      w.Patch32(field, value);
      EXPECT_TRUE(fails(w, w.Size()));
    }
  }
}

// The oldest format: entries in displayed numbers, turned into tables once the
// verse table is there.
class OldestMatchTest : public VerseMatchTest {
 protected:
  TText MakeOldest(TVerseTableSpec spec, int32_t canon,
                   const std::vector<std::array<int32_t, 3>>& entries) {
    TModuleWriter w;
    WriteVerseTable(w, spec);
    w.Int16(canon);
    for (int32_t c = 1; c <= 100; ++c) w.Int16(c == canon ? 1 : 0);
    w.Int16(entries.empty() ? 0 : 1);  // group start of book 1
    w.Int32(entries.empty() ? 0 : static_cast<int32_t>(entries.size()) + 1);
    if (!entries.empty()) {
      w.Int16s({static_cast<int32_t>(entries.size()), 0, 0});
      for (const auto& e : entries) w.Int16s({e[0], e[1], e[2]});
    }
    const std::string path = fTemp.Path() + "old.bin";
    EXPECT_TRUE(w.WriteFile(path));
    TFile* file = OpenModuleTestFile(path);
    bool error = true;
    TText text;
    text.table = std::make_unique<TVsTable>(file, 0, false, false, true, error);
    EXPECT_FALSE(error);
    text.match.reset(TVsMatch::CreateOld(file, nullptr, text.table.get(), 0, false, error));
    EXPECT_FALSE(error);
    DisposeTFile(file);
    text.match->BuildMatchTables();
    return text;
  }
  static std::vector<int32_t> Values(const TIntArray* a) {
    std::vector<int32_t> out;
    for (int32_t i = 1; a != nullptr && i <= a->Count(); ++i) out.push_back(a->Get(i));
    return out;
  }
};

TEST_F(OldestMatchTest, ExtraVersesNumberPastTheStandardCount) {
  // 3 John (14 standard verses) with 12 verses, two of them without counterpart.
  TText t = MakeOldest(MakeVerseTableSpec({{12}}), 64, {{1, 5, 2}});
  const TBookMatchRec* rec = t.match->BookMatch(1);
  ASSERT_NE(rec, nullptr);
  EXPECT_EQ(Values(rec->match.get()), (std::vector<int32_t>{1, 2, 3, 4, 15, 16, 5, 6, 7, 8, 9, 10}));
  EXPECT_EQ(rec->numInvMatch, 16);
  EXPECT_EQ(rec->invMatch->Get(15), 5);
  EXPECT_EQ(rec->invMatch->Get(5), 7);
  EXPECT_EQ(rec->invMatch->Get(11), 0);
}

TEST_F(OldestMatchTest, NumberingExceptionsBecomeEntries) {
  TVerseTableSpec spec = MakeVerseTableSpec({{10}});
  AddChapterExceptions(spec, 1, {{1, 0}, {5, 1}});  // stored 5.. shown as 6..
  TText t = MakeOldest(spec, 1, {});
  const TBookMatchRec* rec = t.match->BookMatch(1);
  ASSERT_NE(rec, nullptr);
  EXPECT_EQ(Values(rec->match.get()), (std::vector<int32_t>{1, 2, 3, 4, 6, 7, 8, 9, 10, 11}));
  EXPECT_EQ(rec->invMatch->Get(5), 0);
  EXPECT_EQ(t.match->fEntryCount, 2);

  // A book without entries or exceptions maps position for position.
  TText plain = MakeOldest(MakeVerseTableSpec({{7}}), 1, {});
  rec = plain.match->BookMatch(1);
  EXPECT_EQ(rec->match, nullptr);
  EXPECT_EQ(rec->numMatch, 7);
  EXPECT_EQ(rec->numInvMatch, 7);
}

}  // namespace
