#include "modules/text/word_list.h"

#include <gtest/gtest.h>

#include <vector>

#include "modules/text/module_blocks.h"
#include "modules/text/word_group.h"
#include "platform/files/file.h"
#include "support/module_writer.h"
#include "support/temp_path_override.h"

namespace {

std::vector<int32_t> Hits(const TWdGroup& group) { return {group.fHits.begin(), group.fHits.end()}; }

class WordListTest : public ::testing::Test {
 protected:
  void TearDown() override {
    if (fFile != nullptr) DisposeTFile(fFile);
  }
  TFile* Write(const TModuleWriter& w, size_t cut = SIZE_MAX) {
    if (fFile != nullptr) DisposeTFile(fFile);
    const std::string path = fTemp.Path() + "words.bin";
    EXPECT_TRUE(w.WriteFile(path, cut));
    fFile = OpenModuleTestFile(path);
    return fFile;
  }
  // A plain sorted list of the words, read back from a file.
  std::unique_ptr<TWordList> Plain(const std::vector<std::string>& words, int16_t language = 1) {
    TModuleWriter w;
    WriteWordList(w, words);
    bool err = false;
    auto list = std::make_unique<TWordList>(Write(w), language, nullptr, false, false, false, false, err);
    EXPECT_FALSE(err);
    return list;
  }

  TTempPathOverride fTemp;
  TFile* fFile = nullptr;
};

TEST_F(WordListTest, ReadsGoldenBlock) {
  const uint8_t bytes[] = {0, 0, 0, 3,            // count
                           0, 0, 0, 1, 0, 0, 0, 3, 0, 0, 0, 6,  // offsets
                           0, 0, 0, 8,            // length
                           'a', 'b', 'c', 'a', 'b', 'a', 'b', 'c',
                           0, 0, 0x5E, 0xED};  // the next block
  TModuleWriter w;
  w.Bytes(std::string(reinterpret_cast<const char*>(bytes), sizeof(bytes)));
  bool err = false;
  TFile* file = Write(w);
  TWordList list(file, 1, nullptr, false, false, false, false, err);
  ASSERT_FALSE(err);
  EXPECT_EQ(list.GetCount(), 3);
  std::string word;
  for (auto [n, want] : std::vector<std::pair<int32_t, const char*>>{{1, "ab"}, {2, "cab"}, {3, "abc"}, {0, ""}, {4, ""}}) {
    list.ReadWord(n, word);
    EXPECT_EQ(word, want) << n;
  }
  EXPECT_EQ(ReadModuleInt32(file, err), 0x5EED);

  // Count 0 has no length word: the next block follows the count.
  TModuleWriter empty;
  WriteWordList(empty, {});
  empty.Int32(0x5EED);
  file = Write(empty);
  TWordList none(file, 1, nullptr, false, false, false, false, err);
  ASSERT_FALSE(err);
  EXPECT_EQ(none.GetCount(), 0);
  EXPECT_EQ(ReadModuleInt32(file, err), 0x5EED);
}

TEST_F(WordListTest, DamagedBlocksAreRefusedAndOffsetsStayInside) {
  TModuleWriter w;
  WriteWordList(w, {"alpha", "beta", "gamma"});
  // Cut at every length short of the whole block.
  for (size_t cut = 0; cut < w.Size(); cut += 3) {
    SCOPED_TRACE(cut);
    bool err = false;
    TWordList list(Write(w, cut), 1, nullptr, false, false, false, false, err);
    EXPECT_TRUE(err);
  }
  // Huge or negative counts and lengths.
  for (auto [at, value] : std::vector<std::pair<size_t, int32_t>>{{0, 0x7FFFFFFF}, {0, -1}, {0, 0x40000001}, {16, 0x7FFFFFFF}, {16, -5}}) {
    SCOPED_TRACE(value);
    TModuleWriter damaged = w;
    damaged.Patch32(at, value);
    bool err = false;
    TWordList list(Write(damaged), 1, nullptr, false, false, false, false, err);
    EXPECT_TRUE(err);
  }
  // Offsets pointing anywhere read as empty or clipped words, never outside.
  TModuleWriter wild = w;
  wild.Patch32(4, -7);
  wild.Patch32(8, 0x7FFFFFF0);
  wild.Patch32(12, 3);
  bool err = false;
  TWordList list(Write(wild), 1, nullptr, false, false, false, false, err);
  ASSERT_FALSE(err);
  std::string word;
  list.ReadWord(1, word);
  EXPECT_EQ(word, "");
  list.ReadWord(2, word);
  EXPECT_EQ(word, "");
  list.ReadWord(3, word);
  EXPECT_EQ(word, "phabetagamma");
  int32_t index = 0;
  list.FindWord("beta", index);  // any answer, but no crash
}

TEST_F(WordListTest, BinarySearchFindsWordsAndInsertionPoints) {
  auto list = Plain({"and", "begin", "beginning", "god", "the", "was"});
  struct Case {
    const char* word;
    bool found;
    int32_t index;
  };
  const Case cases[] = {{"and", true, 1},    {"beginning", true, 3}, {"was", true, 6},
                        {"a", false, 1},     {"beg", false, 2},      {"zeal", false, 7},
                        {"go", false, 4},    {"gods", false, 5}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.word);
    int32_t index = 0;
    EXPECT_EQ(list->FindWord(c.word, index), c.found);
    EXPECT_EQ(index, c.index);
  }
  auto empty = Plain({});
  int32_t index = 0;
  EXPECT_FALSE(empty->FindWord("x", index));
  EXPECT_EQ(index, 1);
}

TEST_F(WordListTest, DisplayFormsByLanguage) {
  struct Case {
    int16_t language;
    const char* stored;
    bool raw;
    std::string want;
  };
  const Case cases[] = {{1, "god", false, "God"},        {1, "god", true, "god"},
                        {4, "elohim", false, "Elohim"},  {2, "logos", false, "logo\xA7"},
                        {3, "mlk", false, "mlK"},        {3, "kk", false, "kk"},
                        {3, "m", false, "m"},            {7, "abc", false, "abc"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.stored);
    auto list = Plain({c.stored}, c.language);
    std::string text;
    list->GetWord(1, false, c.raw, text);
    EXPECT_EQ(text, c.want);
  }
}

TEST_F(WordListTest, NormalisesTypedWords) {
  struct Case {
    int16_t language;
    const char* in;
    bool flag;
    const char* want;
  };
  const Case cases[] = {{1, "Don't", false, "dont"},   {1, "God's-2", false, "gods"},
                        {1, "a-b*", true, "a-b*"},     {1, "2nd", false, "2nd"},
                        {2, "lo-gos", false, "logos"}, {2, "lo-g?s", true, "lo-g?s"},
                        {3, "mlK", false, "mlk"},      {3, "debir", false, "dbr"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.in);
    bool err = false;
    TWordList list(nullptr, c.language, nullptr, false, false, false, false, err);
    std::string word = c.in;
    list.NormalizeTypedWord(word, c.flag);
    EXPECT_EQ(word, c.want);
  }
}

TEST_F(WordListTest, InsertWordKeepsOffsetsInOrder) {
  bool err = false;
  TWordList list(nullptr, 1, nullptr, false, false, false, false, err);
  list.InsertWord("cat", 1);
  list.InsertWord("ant", 1);
  list.InsertWord("dog", 9);
  list.InsertWord("bee", 2);
  EXPECT_EQ(list.GetCount(), 4);
  std::vector<std::string> words;
  for (int32_t n = 1; n <= 4; ++n) words.emplace_back(list.WordView(n));
  EXPECT_EQ(words, (std::vector<std::string>{"ant", "bee", "cat", "dog"}));
  int32_t index = 0;
  EXPECT_TRUE(list.FindWord("cat", index));
  EXPECT_EQ(index, 3);
}

TEST_F(WordListTest, LexicalTermsFindEveryFormAndHomographs) {
  // A suffixed Greek lexical list: forms that normalise alike sit together.
  TModuleWriter w;
  WriteWordList(w, {"lo/gos", "logos", "logos_1", "logos_2", "lu/w"});
  bool err = false;
  TGkHebWordList list(Write(w), 2, nullptr, false, false, true, false, err);
  ASSERT_FALSE(err);
  EXPECT_TRUE(list.fIsLexical);

  TWdGroup all;
  int32_t index = 0;
  bool found = false;
  std::string term = "logos";
  list.FindTerm(false, term, &all, index, found);
  EXPECT_TRUE(found);
  EXPECT_EQ(index, 1);
  EXPECT_EQ(Hits(all), (std::vector<int32_t>{1, 2, 3, 4}));

  TWdGroup one;
  term = "logos_2";
  list.FindTerm(false, term, &one, index, found);
  EXPECT_TRUE(found);
  EXPECT_EQ(Hits(one), (std::vector<int32_t>{4}));

  EXPECT_TRUE(list.FindExactWord("logos_1", index));
  EXPECT_EQ(index, 3);
  EXPECT_FALSE(list.FindExactWord("logos_9", index));

  TWdGroup none;
  term = "kosmos";
  list.FindTerm(false, term, &none, index, found);
  EXPECT_FALSE(found);
  EXPECT_EQ(none.GetHitCount(), 0);
}

TEST_F(WordListTest, UnicodeWordsNormaliseAndFindTheFirstEqual) {
  struct Case {
    std::string in, want;
  };
  const Case cases[] = {
      {"Hello,", "Hello"},
      {"\xD7\x91\xD6\xB0\xD6\xBC\xD7\xA8\xD6\xB5\xD7\x90\xD7\xA9\xD7\x81\xD6\xB4\xD7\x99\xD7\xAA",
       "\xD7\x91\xD7\xA8\xD7\x90\xD7\xA9\xD7\x99\xD7\xAA"},  // points dropped
      {"\xCE\xBB\xE1\xBD\xB9\xCE\xB3\xCE\xBF\xCF\x82", "\xCE\xBB\xCE\xBF\xCE\xB3\xCE\xBF\xCF\x82"},
      {"\xD8\xA3\xD8\xAD\xD9\x85\xD8\xAF", "\xD8\xA7\xD8\xAD\xD9\x85\xD8\xAF"},  // hamza alef
      {"", ""}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.in);
    std::string word = c.in;
    NormalizeUnicodeWord(word);
    EXPECT_EQ(word, c.want);
  }

  TModuleWriter w;
  WriteWordList(w, {"apple", "word", "Word", "WORD", "zebra"});
  bool err = false;
  TUnicodeWordList list(Write(w), nullptr, false, err);
  ASSERT_FALSE(err);
  int32_t index = 0;
  EXPECT_TRUE(list.FindWord("word", index));
  EXPECT_EQ(index, 2);
  EXPECT_TRUE(FindUnicodeWord(&list, 1, false, index, "WORD!"));
  EXPECT_EQ(index, 2);
  EXPECT_FALSE(list.FindWord("moon", index));
  EXPECT_EQ(index, 2);

  TWdGroup group;
  bool found = false;
  std::string term = "word";
  list.FindTerm(false, term, &group, index, found);
  EXPECT_TRUE(found);
  EXPECT_EQ(Hits(group), (std::vector<int32_t>{2, 3, 4}));
  TWdGroup exact;
  term = "Word";
  list.FindTerm(true, term, &exact, index, found);
  EXPECT_EQ(Hits(exact), (std::vector<int32_t>{3}));

  TModuleWriter u;
  WriteWordList(u, {"zeta", "alpha", "mid"});
  TUnicodeWordList unsorted(Write(u), nullptr, true, err);
  EXPECT_TRUE(unsorted.FindWord("alpha", index));
  EXPECT_EQ(index, 2);
}

}  // namespace
