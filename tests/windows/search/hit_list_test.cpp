// The hit list: sorted insertion of positions and starts, and the walks that
// turn the hits inside one verse or tool entry into character ranges.

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "foundation/char_array.h"
#include "foundation/typed_arrays.h"
#include "foundation/utf8_chars.h"
#include "modules/text/display_list.h"
#include "modules/text/proto_version.h"
#include "modules/text/ref_list.h"
#include "modules/text/version.h"
#include "support/temp_path_override.h"
#include "support/text_module_writer.h"
#include "panes/browse/word_stat_arrays.h"
#include "panes/core/pane_text_elements.h"
#include "windows/search/hit_list.h"

namespace {

// A text with just the fields the walks read.
class TFakeText : public TProtoVersion {
 public:
  TFakeText(int16_t display, int16_t language, int32_t flags = 0) : TProtoVersion(nullptr) {
    fDisplay = display;
    fLang = language;
    fFlags = flags;
  }
};

TWdStatInfo Words(int32_t word, uint8_t nullHit = 32, int32_t syntaxLength = 0) {
  TWdStatInfo w;
  w.Word = word;
  w.nullHitChar = nullHit;
  w.syntaxLength = syntaxLength;
  return w;
}

std::vector<int64_t> Positions(const THitList& list) {
  std::vector<int64_t> out;
  for (int32_t n = 1; n <= list.fCount; ++n) out.push_back(list.PositionAt(n));
  return out;
}

std::unique_ptr<TIntArray> Table(const std::vector<int16_t>& ends) {
  auto t = std::make_unique<TIntArray>();
  for (int16_t e : ends) t->Add(e);
  return t;
}

using HitRanges = std::vector<std::pair<int32_t, int32_t>>;

HitRanges RangesOf(const TBoldHit& hits) {
  HitRanges out;
  for (int32_t n = 1; n <= hits.GetCount(); ++n) {
    int32_t s = 0, e = 0;
    hits.GetHit(n, s, e);
    out.emplace_back(s, e);
  }
  return out;
}

TEST(HitList, PositionsStaySortedWithoutDuplicatesAndKeepTheFirstWords) {
  THitList list(nullptr, nullptr);
  const std::vector<std::pair<int64_t, int32_t>> adds = {{5, 50}, {3, 30}, {5, 51}, {9, 90}, {3, 31}};
  for (auto [pos, word] : adds) list.AddHitWord(Words(word), pos);
  EXPECT_EQ(Positions(list), (std::vector<int64_t>{3, 5, 9}));
  ASSERT_EQ(list.fWords->GetCount(), 3);
  EXPECT_EQ(list.fWords->GetWord(1), 30);
  EXPECT_EQ(list.fWords->GetWord(2), 50);
  EXPECT_EQ(list.fWords->GetWord(3), 90);

  // Signed order: negative positions go first.
  list.AddHitWord(Words(1), -4);
  EXPECT_EQ(Positions(list).front(), -4);
}

TEST(HitList, StartsKeepEqualValuesInOrder) {
  THitList list(nullptr, nullptr);
  for (int64_t p : {7, 2, 7}) list.AddHitStart(p);
  ASSERT_EQ(list.fStartCount, 3);
  EXPECT_EQ(list.StartAt(1), 2);
  EXPECT_EQ(list.StartAt(2), 7);
  EXPECT_EQ(list.StartAt(3), 7);
}

TEST(HitList, ResetEmptiesEverythingButTheCursor) {
  THitList list(nullptr, nullptr);
  list.AddHitWord(Words(1), 4);
  list.AddHitStart(4);
  list.fWalkCursor = 5;
  list.Reset(nullptr, nullptr);
  EXPECT_EQ(list.fCount, 0);
  EXPECT_EQ(list.fStartCount, 0);
  EXPECT_EQ(list.fWords->GetCount(), 0);
  EXPECT_EQ(list.fWalkCursor, 5);
  list.AddHitWord(Words(2), 1);
  EXPECT_EQ(Positions(list), (std::vector<int64_t>{1}));
}

TEST(HitList, ReferencesReplaceThePositionsOnly) {
  TFakeText tool(0, 1);
  THitList list(&tool, nullptr);
  for (int64_t p : {1, 2, 3}) list.AddHitWord(Words(1), p);
  list.AddHitStart(9);
  TRefList refs(&tool);
  for (int64_t r : {32768004, 32769001}) refs.AddRef(r);
  list.AssignFromRefList(refs);
  EXPECT_EQ(Positions(list), (std::vector<int64_t>{32768004, 32769001}));
  EXPECT_EQ(list.fStartCount, 1);
  EXPECT_EQ(list.fWords->GetCount(), 3);
}

// A Latin text without character stepping (display word 0): word w of the
// verse spans [table[w-1] - 1, table[w] - 1).
TEST(HitList, VerseWalkMakesRangesFromTheWordEnds) {
  TFakeText text(0, 1);
  // Words end at 6, 6 (empty second word), 12, 18; the verse starts at word 101.
  auto table = Table({6, 6, 12, 18});
  struct Case {
    const char* what;
    std::vector<std::pair<int64_t, TWdStatInfo>> hits;
    HitRanges expected;
  };
  const std::vector<Case> cases = {
      {"first word starts at the base", {{101, Words(1)}}, {{1000, 1005}}},
      {"empty word takes the word before it", {{102, Words(1)}}, {{1000, 1005}}},
      {"same range is added once", {{101, Words(1)}, {102, Words(2)}}, {{1000, 1005}}},
      {"null hit and syntax hit make no range",
       {{101, Words(1, 'x')}, {103, Words(1, 32, 3)}, {104, Words(4)}},
       {{1011, 1017}}},
      {"hits outside the verse are left", {{90, Words(1)}, {103, Words(3)}, {105, Words(5)}}, {{1005, 1011}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    THitList list(&text, nullptr);
    for (const auto& [pos, words] : c.hits) list.AddHitWord(words, pos);
    TBoldHit hits;
    list.MarkVerseHits(1000, 5, 101, 104, hits, table.get());
    EXPECT_EQ(RangesOf(hits), c.expected);
  }

  // An empty first word gives nothing.
  THitList list(&text, nullptr);
  list.AddHitWord(Words(1), 101);
  TBoldHit hits;
  auto emptyFirst = Table({1, 6});
  list.MarkVerseHits(0, 5, 101, 102, hits, emptyFirst.get());
  EXPECT_EQ(hits.GetCount(), 0);
}

TEST(HitList, EmptyListWalksToNothingWithTheCursorAtOne) {
  TFakeText text(0, 1);
  THitList list(&text, nullptr);
  list.fWalkCursor = 9;
  auto table = Table({3, 6});
  TBoldHit hits;
  list.MarkVerseHits(0, 1, 1, 2, hits, table.get());
  EXPECT_EQ(hits.GetCount(), 0);
  EXPECT_EQ(list.fWalkCursor, 1);
}

// The cursor is kept between verses, also when a later walk goes back.
TEST(HitList, VerseWalksOverConsecutiveAndEarlierVerses) {
  TFakeText text(0, 1);
  THitList list(&text, nullptr);
  for (int64_t p : {2, 4, 7, 9}) list.AddHitWord(Words(1), p);
  auto table = Table({3, 6, 9});  // every verse has three words
  auto walk = [&](int64_t first) {
    TBoldHit hits;
    list.MarkVerseHits(0, 1, first, first + 2, hits, table.get());
    return RangesOf(hits);
  };
  EXPECT_EQ(walk(1), (HitRanges{{2, 5}}));
  EXPECT_EQ(walk(4), (HitRanges{{0, 2}}));
  EXPECT_EQ(walk(7), (HitRanges{{0, 2}, {5, 8}}));
  EXPECT_EQ(walk(1), (HitRanges{{2, 5}}));
  EXPECT_EQ(walk(10), HitRanges{});
}

// With character stepping a Unicode text moves each offset one whole UTF-8
// character on; an Arabic text then widens the range to whole words.
TEST(HitList, UnicodeSteppingAndArabicWholeWords) {
  // "αβ γδ": α β γ δ are two bytes each, the blank one.
  const std::string greek = "\xCE\xB1\xCE\xB2 \xCE\xB3\xCE\xB4";
  TCharArray bytes(greek);
  TFakeText unicode(4, 2);
  EXPECT_EQ(UTF8CharLength(bytes.GetByte(0)), 2);

  // Offsets read from the verse text need the directory; the table-only
  // walk steps by one byte, so check the Arabic widening on its own.
  const std::string arabic = "\xD8\xA8\xD8\xB3\xD9\x85 \xD8\xA7\xD9\x84\xD9\x84\xD9\x87";  // بسم الله
  TCharArray ar(arabic);
  int32_t start = 2, end = 4;  // inside the first word
  THitList::TrimArabicRange(ar, ar.GetSize(), start, end);
  EXPECT_EQ(start, 0);
  EXPECT_EQ(end, 7);  // through the blank that ends the word
  start = 9, end = 11;  // inside the second word
  THitList::TrimArabicRange(ar, ar.GetSize(), start, end);
  EXPECT_EQ(start, 7);
  EXPECT_EQ(end, static_cast<int32_t>(arabic.size()));

  THitList list(&unicode, nullptr);
  list.AddHitWord(Words(1), 2);
  auto table = Table({5, 10});
  TBoldHit hits;
  list.MarkVerseHits(0, 1, 1, 2, hits, table.get());
  EXPECT_EQ(RangesOf(hits), (HitRanges{{5, 10}}));
}

// The walk reads the verse's word ends and, for an Arabic text, its bytes
// from the text's own display list, and widens the hit to the whole word.
TEST(HitList, ArabicVerseReadFromTheTextWidensToWholeWords) {
  TTempPathOverride temp;
  const std::string verse = "\xD8\xA8\xD8\xB3\xD9\x85 \xD8\xA7\xD9\x84\xD9\x84\xD9\x87.";  // two words and a stop
  TTextModuleSpec spec = MakeLongTextSpec(3, 3, verse);
  spec.language = 7;
  spec.unicode = true;
  spec.entries[0].wordEnds = {8, 13};  // the second word's stored extent lies inside it
  const std::string path = temp.Path() + "arabic.qvn2";
  ASSERT_TRUE(WriteTextModule(spec).WriteFile(path));
  bool err = false;
  auto text = TVersion::Create(OpenModuleTestFile(path), err, false, 1);
  ASSERT_FALSE(err);
  ASSERT_NE(text->fDisplayList, nullptr);

  THitList list(text.get(), text->fDisplayList.get());
  list.AddHitWord(Words(1), 2);
  TBoldHit hits;
  list.MarkVerseHits(100, 1, 1, 2, hits, nullptr);
  // From the word's first letter through the stop that ends it.
  EXPECT_EQ(RangesOf(hits), (HitRanges{{107, 116}}));

  // A verse the list cannot read gives nothing.
  TBoldHit none;
  list.MarkVerseHits(0, 40000, 1, 2, none, nullptr);
  EXPECT_EQ(none.GetCount(), 0);
}

TEST(HitList, ToolWalkDividesByTheStride) {
  THitList list(nullptr, nullptr);
  const int64_t stride = 1000;
  for (int64_t p : {32767 * stride + 2, 32768 * stride + 4, 32768 * stride + 1, 32769 * stride + 1})
    list.AddHitWord(Words(1), p);
  auto table = Table({4, 9, 9, 15});  // word 3 is empty
  TBoldHit hits;
  list.MarkEntryHits(hits, 32768, 100, stride, table.get());
  EXPECT_EQ(RangesOf(hits), (HitRanges{{100, 104}, {109, 115}}));

  // Walking an earlier entry afterwards finds its hit again.
  TBoldHit earlier;
  list.MarkEntryHits(earlier, 32767, 0, stride, table.get());
  EXPECT_EQ(RangesOf(earlier), (HitRanges{{4, 9}}));

  // An entry without hits gives nothing.
  TBoldHit none;
  list.MarkEntryHits(none, 40000, 0, stride, table.get());
  EXPECT_EQ(none.GetCount(), 0);
}

}  // namespace
