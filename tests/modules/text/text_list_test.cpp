#include "modules/text/text_list.h"

#include <gtest/gtest.h>

#include <vector>

#include "framework/modules/proto_module.h"
#include "modules/text/ref_list.h"
#include "platform/files/file.h"
#include "support/module_writer.h"
#include "support/temp_path_override.h"

namespace {

std::vector<int32_t> ListValues(const TLongIntArray& a) { return {a.begin(), a.end()}; }

// Three verses of 2, 3 and 2 words; two sentences sharing the second verse.
struct TTextListSpec {
  std::vector<int32_t> verseStarts{0, 2, 5};
  std::vector<int32_t> sentenceStarts{0, 3};
  std::vector<int32_t> codes{10, 11, 12, 13, 14, -1, 16};
  std::vector<std::pair<int32_t, int32_t>> sentenceVerses{{-32766, -32765}, {-32765, -32764}};
};

struct TTextListOffsets {
  size_t verseCount = 0, verseTable = 0, stream = 0;
};

TTextListOffsets WriteTextList(TModuleWriter& w, const TTextListSpec& spec, bool wide) {
  TTextListOffsets at;
  at.verseCount = w.Size();
  w.Int32(static_cast<int32_t>(spec.verseStarts.size()));
  at.verseTable = w.Size();
  for (int32_t v : spec.verseStarts) w.Int32(v);
  w.Int32(static_cast<int32_t>(spec.sentenceStarts.size()));
  for (int32_t v : spec.sentenceStarts) w.Int32(v);
  w.Int32(static_cast<int32_t>(spec.codes.size()));
  at.stream = w.Size();
  for (int32_t c : spec.codes) wide ? w.Int32(c) : w.Int16(c);
  w.Int32(static_cast<int32_t>(spec.sentenceVerses.size()));
  for (auto [first, last] : spec.sentenceVerses) {
    w.Int16(first);
    w.Int16(last);
  }
  return at;
}

class TextListTest : public ::testing::Test {
 protected:
  std::unique_ptr<TTextList> Open(const TModuleWriter& w, bool wide, bool& err, size_t cut = SIZE_MAX) {
    const std::string path = fTemp.Path() + "text.bin";
    EXPECT_TRUE(w.WriteFile(path, cut));
    fModule = std::make_unique<TProtoModule>(OpenModuleTestFile(path));
    err = false;
    return std::make_unique<TTextList>(fModule.get(), err, wide, false);
  }
  TTempPathOverride fTemp;
  std::unique_ptr<TProtoModule> fModule;
};

TEST_F(TextListTest, ReadsEntriesInBothWidths) {
  for (bool wide : {false, true}) {
    SCOPED_TRACE(wide);
    TModuleWriter w;
    WriteTextList(w, TTextListSpec(), wide);
    bool err = false;
    auto list = Open(w, wide, err);
    ASSERT_FALSE(err);
    EXPECT_EQ(list->fWordCount, 7);
    struct Case {
      int32_t verse;
      std::vector<int32_t> want;
      int32_t count;
    };
    const Case cases[] = {
        {-32766, {10, 11, 12}, 2},
        {-32765, {12, 13, 14, -1}, 3},
        // The last verse reads to the word count; the code after it lies past
        // the stream, so the end marker stands in for it.
        {-32764, {-1, 16, wide ? -1 : 32767}, 2},
        // Past the table: one code at the last verse's start, length 0.
        {-32700, {-1}, 0},
    };
    for (const Case& c : cases) {
      SCOPED_TRACE(c.verse);
      TLongIntArray words;
      int32_t count = 0;
      list->ReadEntryWords(c.verse, true, err, count, words, kMainStream);
      ASSERT_FALSE(err);
      EXPECT_EQ(ListValues(words), c.want);
      EXPECT_EQ(count, c.count);
    }
    // Words are appended after those already counted.
    TLongIntArray words;
    int32_t count = 0;
    list->ReadEntryWords(-32766, true, err, count, words, kMainStream);
    list->ReadEntryWords(-32766, false, err, count, words, kMainStream);
    EXPECT_EQ(ListValues(words), (std::vector<int32_t>{10, 11, 10, 11, 12, 13}));
    EXPECT_EQ(count, 5);
  }
}

TEST_F(TextListTest, SentencesAndVerses) {
  TModuleWriter w;
  WriteTextList(w, TTextListSpec(), false);
  bool err = false;
  auto list = Open(w, false, err);
  ASSERT_FALSE(err);
  TRefList refs(fModule.get());
  refs.AddRef(-32766);
  refs.AddRef(-32765);
  EXPECT_TRUE(list->SentencesToVerses(refs));
  EXPECT_EQ(refs.fCount, 3);
  EXPECT_EQ(refs.Item(3), -32764);

  int32_t sentence = 0;
  list->SentenceOfVerse(-32765, sentence, err, true);
  EXPECT_EQ(sentence, -32766);
  list->SentenceOfVerse(-32765, sentence, err, false);
  EXPECT_EQ(sentence, -32765);
  list->SentenceOfVerse(-32764, sentence, err, true);
  EXPECT_EQ(sentence, -32765);
}

TEST_F(TextListTest, DamagedListsFailOrStayInside) {
  TModuleWriter w;
  const TTextListOffsets at = WriteTextList(w, TTextListSpec(), false);
  for (size_t cut = 0; cut < w.Size(); cut += 5) {
    SCOPED_TRACE(cut);
    bool err = false;
    auto list = Open(w, false, err, cut);
    if (!err) {
      TLongIntArray words;
      int32_t count = 0;
      list->ReadEntryWords(-32766, true, err, count, words, kMainStream);
    }
    EXPECT_TRUE(err);
  }
  for (int32_t huge : {0x7FFFFFFF, -3, 0x40000000}) {
    SCOPED_TRACE(huge);
    TModuleWriter damaged = w;
    damaged.Patch32(at.verseCount, huge);
    bool err = false;
    Open(damaged, false, err);
    EXPECT_TRUE(err);
  }
  // Verse starts anywhere: reads stay inside the stream, lengths never below 0.
  TModuleWriter wild = w;
  wild.Patch32(at.verseTable + 4, 0x7FFFFFF0);
  wild.Patch32(at.verseTable + 8, -40);
  bool err = false;
  auto list = Open(wild, false, err);
  ASSERT_FALSE(err);
  for (int32_t verse : {-32766, -32765, -32764}) {
    TLongIntArray words;
    int32_t count = 0;
    list->ReadEntryWords(verse, true, err, count, words, kMainStream);
    EXPECT_FALSE(err);
    EXPECT_GE(count, 0);
    EXPECT_LE(words.Count(), 8);
  }
}

}  // namespace
