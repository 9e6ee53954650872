// Finding a work in a TLG corpus file by its block starts.

#include "app/sessions/tlg_import.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <utility>
#include <vector>

namespace {

// A corpus in memory: a citation run is two bytes, 0x80 | work and 0xFF.
struct Corpus {
  std::string bytes;
  int32_t reads = 0;

  void Cite(int64_t at, int32_t work) {
    if (static_cast<int64_t>(bytes.size()) < at + 2) bytes.resize(static_cast<size_t>(at + 2), 'x');
    bytes[static_cast<size_t>(at)] = static_cast<char>(0x80 | work);
    bytes[static_cast<size_t>(at + 1)] = static_cast<char>(0xFF);
  }
  TTLGSource Source(std::vector<int32_t>* progress = nullptr) {
    TTLGSource s;
    s.fSize = static_cast<int64_t>(bytes.size());
    s.read = [this](int64_t pos, int32_t count, std::string& out) {
      ++reads;
      if (pos > static_cast<int64_t>(bytes.size())) return false;
      out = bytes.substr(static_cast<size_t>(pos), static_cast<size_t>(count));
      return true;
    };
    s.decode = [](const std::string& run, TTLGCitation& c) {
      if (run.size() < 2) return false;
      c.fWork = static_cast<uint8_t>(run[0]) & 0x7F;
      c.fText = u"work " + std::u16string(1, static_cast<char16_t>(u'0' + c.fWork));
      return true;
    };
    if (progress != nullptr) s.progress = [progress](int32_t p) {
      progress->push_back(p);
      return true;
    };
    return s;
  }
};

TTLGCitation Work(int32_t n) { return {n, u"WORK " + std::u16string(1, static_cast<char16_t>(u'0' + n))}; }

// Works 1, 2 and 3 over six blocks: 2 starts inside block 1 and ends inside block 4.
Corpus ThreeWorks() {
  Corpus c;
  c.bytes.assign(6 * kTLGBlockSize, 'x');
  c.Cite(0, 1);
  c.Cite(kTLGBlockSize, 1);
  c.Cite(kTLGBlockSize + 100, 2);
  for (int b = 2; b <= 4; ++b) c.Cite(int64_t{b} * kTLGBlockSize, 2);
  c.Cite(4 * kTLGBlockSize + 500, 3);
  c.Cite(5 * kTLGBlockSize, 3);
  return c;
}

TEST(TLGWork, FoundBetweenItsFirstAndLastCitation) {
  struct Case {
    int32_t work;
    int64_t start;
    int64_t end;
  };
  const Case cases[] = {
      {1, 0, kTLGBlockSize + 100},
      {2, kTLGBlockSize + 100, 4 * kTLGBlockSize + 500},
      {3, 4 * kTLGBlockSize + 500, 6 * kTLGBlockSize},  // runs to the end of the file
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.work);
    Corpus corpus = ThreeWorks();
    int64_t start = 0;
    int64_t end = 0;
    ASSERT_TRUE(LocateTLGWork(corpus.Source(), Work(c.work), start, end));
    EXPECT_EQ(start, c.start);
    EXPECT_EQ(end, c.end);
    // Block heads and the two edge blocks only.
    EXPECT_LE(corpus.reads, 6 + 2);
  }
}

// Corpora of three blocks whose citations are given as (position, work).
Corpus Cited(std::initializer_list<std::pair<int64_t, int32_t>> citations) {
  Corpus c;
  c.bytes.assign(3 * kTLGBlockSize, 'x');
  for (const auto& [at, work] : citations) c.Cite(at, work);
  return c;
}

TEST(TLGWork, EdgesNearBlockStartsAndWorksMissingInBetween) {
  constexpr int64_t B = kTLGBlockSize;
  struct Case {
    const char* what;
    Corpus corpus;
    int32_t work;
    bool found;
    int64_t start;
    int64_t end;
  };
  const Case cases[] = {
      // Start and end both in the block before the first higher head: the
      // end is the next citation after the start, not the block's first.
      {"whole work inside one block", Cited({{0, 1}, {100, 2}, {500, 3}, {B, 3}, {2 * B, 3}}), 2, true, 100,
       500},
      {"work ends at the next block's start", Cited({{0, 1}, {100, 2}, {B, 3}, {2 * B, 3}}), 2, true, 100, B},
      {"work begins at a block start", Cited({{0, 1}, {B, 2}, {2 * B, 3}}), 2, true, B, 2 * B},
      {"first work of the file", Cited({{0, 1}, {300, 2}, {B, 2}, {2 * B, 3}}), 1, true, 0, 300},
      // Works 1 and 3 with nothing of 2 between them.
      {"missing work in the middle", Cited({{0, 1}, {B, 1}, {B + 40, 3}, {2 * B, 3}}), 2, false, 0, 0},
      {"missing work at a block start", Cited({{0, 1}, {B, 3}, {2 * B, 3}}), 2, false, 0, 0},
      {"number below the first work", Cited({{0, 2}, {B, 2}, {2 * B, 3}}), 1, false, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Corpus corpus = c.corpus;
    int64_t start = -7;
    int64_t end = -7;
    const bool found = LocateTLGWork(corpus.Source(), Work(c.work), start, end);
    ASSERT_EQ(found, c.found);
    if (!found) continue;
    EXPECT_EQ(start, c.start);
    EXPECT_EQ(end, c.end);
    EXPECT_LT(start, end);
  }
}

TEST(TLGWork, MissingWorksAndShortFiles) {
  Corpus corpus = ThreeWorks();
  int64_t start = 0;
  int64_t end = 0;
  EXPECT_FALSE(LocateTLGWork(corpus.Source(), Work(9), start, end));
  Corpus small;
  small.Cite(0, 1);
  small.bytes.resize(kTLGBlockSize - 1, 'x');
  EXPECT_FALSE(LocateTLGWork(small.Source(), Work(1), start, end));  // no whole block
}

TEST(TLGWork, ProgressFromFortyOneBlocksAndCancel) {
  for (int blocks : {40, 41}) {
    SCOPED_TRACE(blocks);
    Corpus corpus;
    corpus.bytes.assign(static_cast<size_t>(blocks) * kTLGBlockSize, 'x');
    for (int b = 0; b < blocks; ++b) corpus.Cite(int64_t{b} * kTLGBlockSize, 1);
    std::vector<int32_t> progress;
    int64_t start = 0;
    int64_t end = 0;
    ASSERT_TRUE(LocateTLGWork(corpus.Source(&progress), Work(1), start, end));
    EXPECT_EQ(end, corpus.bytes.size());
    EXPECT_EQ(progress.empty(), blocks == 40);
    if (blocks == 41) EXPECT_EQ(progress, (std::vector<int32_t>{49, 98}));

    TTLGSource cancelling = corpus.Source();
    cancelling.progress = [](int32_t) { return false; };
    EXPECT_EQ(LocateTLGWork(cancelling, Work(1), start, end), blocks == 40);
  }
}

TEST(TLGWork, MegabytesAreCutNotRounded) {
  struct Case {
    int64_t bytes;
    const char* text;
  };
  const Case cases[] = {{1500000, "1.50"}, {500000, "0.50"}, {50000, "0.05"}, {1999999, "1.99"},
                        {123456789, "123.45"}, {0, "0.00"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.bytes);
    EXPECT_EQ(FormatCutMegabytes(c.bytes), c.text);
  }
}

}  // namespace
