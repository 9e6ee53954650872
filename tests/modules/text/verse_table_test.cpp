#include "modules/text/verse_table.h"

#include <gtest/gtest.h>

#include <thread>

#include "foundation/setting_descriptors.h"
#include "foundation/settings_cache.h"
#include "foundation/string_arrays.h"
#include "modules/text/module_blocks.h"
#include "platform/data/byte_buffer.h"
#include "platform/files/file.h"
#include "support/module_writer.h"
#include "support/temp_path_override.h"

namespace {

// Book 1: chapters of 31 and 25 verses; book 2: one chapter of 10 verses.
TVerseTableSpec SmallText() { return MakeVerseTableSpec({{31, 25}, {10}}); }

class VerseTableTest : public ::testing::Test {
 protected:
  // Writes the block followed by a sentinel and opens the file at its start.
  TFile* Open(const TModuleWriter& w) {
    const std::string path = fTemp.Path() + "module.bin";
    if (fFile != nullptr) DisposeTFile(fFile);
    EXPECT_TRUE(w.WriteFile(path));
    fFile = OpenModuleTestFile(path);
    return fFile;
  }
  void TearDown() override {
    if (fFile != nullptr) DisposeTFile(fFile);
  }
  std::unique_ptr<TVsTable> Read(const TVerseTableSpec& spec, const TVerseTableLayout& layout = {},
                                 int32_t bookCount = 0, bool* errorOut = nullptr) {
    TModuleWriter w;
    WriteVerseTable(w, spec, layout);
    w.Int32(0x5EED);
    TFile* file = Open(w);
    bool error = true;
    auto table = std::make_unique<TVsTable>(file, bookCount, !spec.chapterTitles.empty(), false,
                                            layout.newTitleLayout, error);
    if (errorOut != nullptr) *errorOut = error;
    EXPECT_FALSE(error);
    // The block is read whole: the next value in the file follows it.
    EXPECT_EQ(ReadModuleInt32(file, error), 0x5EED);
    return table;
  }

  TTempPathOverride fTemp;
  TFile* fFile = nullptr;
};

TEST_F(VerseTableTest, ReadsGoldenBytes) {
  // Two books (1 chapter of 3 verses, 1 chapter of 2), one exception group.
  const uint8_t bytes[] = {
      0, 0, 0, 2,                 // book count
      0, 1, 0, 2,                 // book chapter ends
      0x80, 0x04, 0x80, 0x06,     // book verse ends -32764, -32762
      0, 0, 0, 2,                 // chapter count
      0x80, 0x04, 0x80, 0x06,     // chapter verse ends
      0, 0, 0, 1,                 // chapter exceptions: chapter 2 -> group 1
      0, 0, 0, 2,                 // exception count
      0, 1, 0, 0,                 // header: one entry
      0, 1, 0xFF, 0xFF,           // start 1, diff -1
  };
  TModuleWriter w;
  w.Bytes(std::string(reinterpret_cast<const char*>(bytes), sizeof bytes));
  TFile* file = Open(w);
  bool error = true;
  TVsTable table(file, 0, false, false, true, error);
  ASSERT_FALSE(error);
  EXPECT_EQ(table.fBookCount, 2);
  EXPECT_EQ(table.fChapterCount, 2);
  EXPECT_EQ(table.fExceptionCount, 2);
  EXPECT_EQ(table.GetVerseCount(), 5);
  EXPECT_TRUE(table.ChapterStartsAtZero(2));
  EXPECT_FALSE(table.ChapterStartsAtZero(1));
}

TEST_F(VerseTableTest, SplitsAndMakesVerses) {
  auto table = Read(SmallText());
  struct Case {
    int16_t verse;
    int32_t book, chapter, verseNum;
  };
  const Case cases[] = {{-32766, 1, 1, 1}, {-32736, 1, 1, 31}, {-32735, 1, 2, 1},
                        {-32711, 1, 2, 25}, {-32710, 2, 1, 1}, {-32701, 2, 1, 10}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.verse);
    int32_t book, chapter, verseNum;
    std::string title;
    table->SplitVerse(c.verse, book, chapter, verseNum, title, true);
    EXPECT_EQ(book, c.book);
    EXPECT_EQ(chapter, c.chapter);
    EXPECT_EQ(verseNum, c.verseNum);
    int16_t made;
    bool beyond = true;
    table->MakeVerse(c.book, c.chapter, c.verseNum, made, beyond);
    EXPECT_EQ(made, c.verse);
    EXPECT_FALSE(beyond);
  }
  EXPECT_EQ(table->GetVerseCount(), 66);
  int32_t n;
  table->GetBookVerseCount(1, n);
  EXPECT_EQ(n, 56);
  table->GetBookVerseCount(2, n);
  EXPECT_EQ(n, 10);
  table->GetBookVerseCount(3, n);
  EXPECT_EQ(n, 0);
  EXPECT_TRUE(table->IsFirstVerseOfBook(-32766));
  EXPECT_TRUE(table->IsFirstVerseOfBook(-32710));
  EXPECT_FALSE(table->IsFirstVerseOfBook(-32735));
  EXPECT_TRUE(table->IsFirstVerseOfChapter(-32735));
  EXPECT_TRUE(table->IsLastVerseOfChapter(-32736));
  EXPECT_FALSE(table->IsLastVerseOfChapter(-32735));
  // Past the last book: the last book; lookups never leave the arrays.
  int32_t book, chapter;
  table->GetBookOfVerse(32000, book);
  table->GetChapterOfVerse(32000, chapter);
  EXPECT_EQ(book, 2);
  EXPECT_EQ(chapter, 3);
}

TEST_F(VerseTableTest, BookCountFromCallerAndStandardCounts) {
  TVerseTableLayout layout;
  layout.writeBookCount = false;
  auto table = Read(SmallText(), layout, 2);
  EXPECT_EQ(table->fBookCount, 2);
  EXPECT_EQ(table->GetVerseCount(), 66);

  int32_t total = 0, n;
  for (int32_t b = 0; b <= 67; ++b) {
    GetStandardBookVerseCount(b, n);
    total += n;
  }
  EXPECT_EQ(total, 31218);
  GetStandardBookVerseCount(19, n);
  EXPECT_EQ(n, 2577);
}

TEST_F(VerseTableTest, ExceptionsShiftDisplayedVerses) {
  TVerseTableSpec spec = MakeVerseTableSpec({{10, 10, 10}});
  AddChapterExceptions(spec, 2, {{1, -1}});          // chapter 2 numbers from 0
  AddChapterExceptions(spec, 3, {{1, 0}, {5, 1}});   // stored 5.. shown as 6..
  auto table = Read(spec);

  int32_t book, chapter, verseNum;
  std::string title;
  const int16_t firstOfTwo = -32767 + 11;
  table->SplitVerse(firstOfTwo, book, chapter, verseNum, title, true);
  EXPECT_EQ(verseNum, 0);
  table->SplitVerse(firstOfTwo, book, chapter, verseNum, title, false);
  EXPECT_EQ(verseNum, 1);

  int16_t verse;
  bool beyond;
  table->MakeVerse(1, 2, 0, verse, beyond);  // verse 0 exists in chapter 2
  EXPECT_EQ(verse, firstOfTwo);
  table->MakeVerse(1, 1, 0, verse, beyond);  // elsewhere 0 means 1
  EXPECT_EQ(verse, -32766);

  struct Case {
    int32_t shown, stored;
    bool beyond;
  };
  // Chapter 3: displayed 1-4 as stored, 5 missing, 6-11 are stored 5-10, past 11 clamps.
  const Case cases[] = {{4, 4, false}, {5, 5, true}, {6, 5, false}, {11, 10, false}, {40, 10, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.shown);
    int32_t v = c.shown;
    table->FromDisplayVerse(1, 3, v, beyond);
    EXPECT_EQ(v, c.stored);
    EXPECT_EQ(beyond, c.beyond);
  }
  int32_t last;
  table->GetLastVerseOfChapter(1, 3, last);
  EXPECT_EQ(last, 11);

  // A worker thread during a background analysis sees the overflow reported.
  gVerseAnalysisRunning = true;
  int32_t v = 40;
  std::thread([&] { table->FromDisplayVerse(1, 3, v, beyond); }).join();
  gVerseAnalysisRunning = false;
  EXPECT_EQ(v, 40);
  EXPECT_TRUE(beyond);
}

TEST_F(VerseTableTest, BooksThatRenumberChapters) {
  // Book 2's two stored chapters are shown as chapters 3 and 4.
  TVerseTableSpec spec = MakeVerseTableSpec({{5}, {6, 7}});
  AddChapterExceptions(spec, 2, {{3 * 256 + 1, 0}});
  AddChapterExceptions(spec, 3, {{4 * 256 + 1, 0}});
  auto table = Read(spec);

  EXPECT_TRUE(table->BookRenumbersChapters(2));
  EXPECT_FALSE(table->BookRenumbersChapters(1));
  int32_t n;
  table->GetChapterCount(2, n, true);
  EXPECT_EQ(n, 4);
  table->GetChapterCount(2, n, false);
  EXPECT_EQ(n, 2);
  table->GetMaxChapterNumber(2, n);
  EXPECT_EQ(n, 4);
  table->GetFirstChapterNumber(2, n);
  EXPECT_EQ(n, 3);
  table->GetFirstChapterNumber(1, n);
  EXPECT_EQ(n, 1);
  EXPECT_EQ(table->GetChapterNumber(3, 1), 4);
  table->GetLastVerseOfChapter(2, 4, n);
  EXPECT_EQ(n, 7);

  int32_t abs;
  table->FindAbsChapter(2, 4, 2, abs);
  EXPECT_EQ(abs, 3);
  int16_t verse;
  bool beyond;
  table->MakeVerse(2, 4, 2, verse, beyond);
  EXPECT_EQ(verse, -32767 + 5 + 6 + 2);
  int32_t book, chapter, verseNum;
  std::string title;
  table->SplitVerse(verse, book, chapter, verseNum, title, true);
  EXPECT_EQ(book, 2);
  EXPECT_EQ(chapter, 4);
  EXPECT_EQ(verseNum, 2);
}

TEST_F(VerseTableTest, FormatsChapterAndVerse) {
  TVerseTableSpec spec = MakeVerseTableSpec({{5, 5, 20}, {8}});
  auto table = Read(spec);
  const int16_t john316 = -32767 + 10 + 16;
  const int16_t oneChapterVerse5 = -32767 + 30 + 5;
  int32_t book;
  std::string text;
  table->FormatChapterVerse(oneChapterVerse5, false, false, book, text);
  EXPECT_EQ(book, 2);
  EXPECT_EQ(text, "5");
  table->FormatChapterVerse(john316, false, false, book, text);
  EXPECT_EQ(text, "3:16");
  table->FormatChapterVerse(john316, false, true, book, text);
  EXPECT_EQ(text, "3.16");
  table->FormatChapterVerse(john316, true, false, book, text);
  EXPECT_EQ(text, "16");
  SetBoolSetting(kSettingUseEuropeanVerseNotation, true, true);
  table->FormatChapterVerse(john316, false, true, book, text);
  SetBoolSetting(kSettingUseEuropeanVerseNotation, false, true);
  EXPECT_EQ(text, "3,16");
}

TEST_F(VerseTableTest, ChapterTitlesInBothLayouts) {
  for (bool newLayout : {true, false}) {
    SCOPED_TRACE(newLayout);
    TVerseTableSpec spec = MakeVerseTableSpec({{3, 3}, {4}});
    spec.chapterTitles = {"Prologue", "", "Psalm of praise too long"};
    TVerseTableLayout layout;
    layout.newTitleLayout = newLayout;
    auto table = Read(spec, layout);
    int32_t book;
    std::string text;
    table->FormatChapterVerse(-32765, false, false, book, text);
    EXPECT_EQ(text, "Prologue:2");
    table->FormatChapterVerse(-32763, false, false, book, text);
    EXPECT_EQ(text, "2:1");
    // With titles a one-chapter book still shows its chapter.
    table->FormatChapterVerse(-32760, false, false, book, text);
    EXPECT_EQ(text, newLayout ? "Psalm of praise too long:1" : "Psalm of praise:1");
  }
}

TEST_F(VerseTableTest, SentenceTableStopsAfterChapterEnds) {
  TModuleWriter w;
  TVerseTableLayout layout;
  layout.writeBookCount = false;
  layout.sentenceTable = true;
  WriteVerseTable(w, SmallText(), layout);
  w.Int32(0x5EED);
  TFile* file = Open(w);
  bool error = true;
  TSntcTable table(file, 2, error);
  ASSERT_FALSE(error);
  EXPECT_EQ(ReadModuleInt32(file, error), 0x5EED);
  EXPECT_EQ(table.fExceptions, nullptr);
  EXPECT_EQ(table.fExceptionCount, 0);
  int32_t book = 9;
  std::string text = "x";
  table.FormatChapterVerse(-32766, false, false, book, text);
  EXPECT_EQ(book, 0);
  EXPECT_EQ(text, "");
  int32_t verse = 99;
  bool beyond = true;
  table.FromDisplayVerse(1, 1, verse, beyond);
  EXPECT_EQ(verse, 99);
  EXPECT_FALSE(beyond);
}

TEST_F(VerseTableTest, IndexesVerseListsByBookAndChapter) {
  auto table = Read(SmallText());
  TLongIntArray verses;
  for (int32_t v : {-32766, -32740, -32735, -32701}) verses.Add(v);
  std::atomic<bool> stop{false};
  TVerseIndexArray index;
  int32_t count;
  table->IndexVerseList(true, verses, verses.Count(), index, count, stop);
  ASSERT_EQ(count, 2);
  EXPECT_EQ(index.GetUnit(1), 1);
  EXPECT_EQ(index.GetPosition(1), 1);
  EXPECT_EQ(index.GetUnit(2), 2);
  EXPECT_EQ(index.GetPosition(2), 4);
  table->IndexVerseList(false, verses, verses.Count(), index, count, stop);
  ASSERT_EQ(count, 3);
  EXPECT_EQ(index.GetUnit(2), 2);
  EXPECT_EQ(index.GetPosition(2), 3);
  EXPECT_EQ(index.GetUnit(3), 3);

  TLongIntArray none;
  table->IndexVerseList(true, none, 0, index, count, stop);
  EXPECT_EQ(count, 0);
  EXPECT_EQ(index.GetPairCount(), 0);
}

TEST(ExceptionArrayTest, PairsAndStoredForm) {
  TExceptionArray a;
  a.PutPair(2, 0, 1);
  a.PutPair(5, 1, 2);
  a.InsertPair(1, -1, 2);
  ASSERT_EQ(a.GetPairCount(), 3);
  const int16_t want[][2] = {{2, 0}, {1, -1}, {5, 1}};
  for (int32_t n = 1; n <= 3; ++n) {
    int16_t start, diff;
    a.GetPair(n, start, diff);
    EXPECT_EQ(start, want[n - 1][0]);
    EXPECT_EQ(diff, want[n - 1][1]);
  }
  TExceptionArray b;
  b.CopyPairs(a, 2, 2, 1);
  EXPECT_EQ(b.GetStart(1), 1);
  EXPECT_EQ(b.GetDiff(2), 1);
  std::unique_ptr<TUStrArray> names(a.GetFieldNames());
  EXPECT_EQ(names->Get(1), u"refVerse");

  TExceptionRec rec(769, -1);
  TByteBuffer buffer(4);
  int32_t pos = 0;
  rec.WriteToBuffer(&buffer, pos, true);
  EXPECT_EQ(buffer.data, (std::vector<uint8_t>{0x03, 0x01, 0xFF, 0xFF}));
  EXPECT_EQ(rec.GetFlattenedSize(), 4);
  TExceptionRec back;
  pos = 0;
  back.ReadFromBuffer(&buffer, pos, true);
  EXPECT_EQ(back.fRefVerse, 769);
  EXPECT_EQ(back.fDiff, -1);
}

// Damaged blocks: every cut and every huge or negative count is refused
// without reading past the file or allocating for the count.
TEST_F(VerseTableTest, RefusesDamagedBlocks) {
  TVerseTableSpec spec = MakeVerseTableSpec({{31, 25}, {10}});
  AddChapterExceptions(spec, 2, {{1, -1}});
  spec.chapterTitles = {"A", "B", "C"};
  TModuleWriter whole;
  const TVerseTableOffsets at = WriteVerseTable(whole, spec);

  auto readFails = [&](const TModuleWriter& w, size_t count) {
    const std::string path = fTemp.Path() + "damaged.bin";
    EXPECT_TRUE(w.WriteFile(path, count));
    TFile* file = OpenModuleTestFile(path);
    bool error = false;
    TVsTable table(file, 0, true, false, true, error);
    DisposeTFile(file);
    return error;
  };
  for (size_t cut = 0; cut < whole.Size(); ++cut) {
    SCOPED_TRACE(cut);
    EXPECT_TRUE(readFails(whole, cut));
  }
  for (int64_t field : {at.bookCount, at.chapterCount, at.exceptionCount, at.titleLength}) {
    for (int32_t value : {-1, 0x7FFFFFFF, 0x40000000, 0x20000001}) {
      SCOPED_TRACE(testing::Message() << field << " = " << value);
      TModuleWriter w = whole;
      w.Patch32(static_cast<size_t>(field), value);
      EXPECT_TRUE(readFails(w, w.Size()));
    }
  }
  // A title end offset outside the title bytes.
  TModuleWriter w = whole;
  w.Patch32(static_cast<size_t>(at.titleLength) - 4, 99);
  EXPECT_TRUE(readFails(w, w.Size()));
}

// Any single flipped byte either fails the read or gives a table whose every
// lookup stays inside its arrays (run under the sanitizers).
TEST_F(VerseTableTest, FlippedBytesKeepLookupsInside) {
  TVerseTableSpec spec = MakeVerseTableSpec({{4, 3}, {5}});
  AddChapterExceptions(spec, 2, {{1, -1}, {3, 1}});
  AddChapterExceptions(spec, 3, {{2 * 256 + 1, 0}});
  spec.chapterTitles = {"A", "", "C"};
  TModuleWriter whole;
  WriteVerseTable(whole, spec);
  const std::string path = fTemp.Path() + "flipped.bin";
  for (size_t at = 0; at < whole.Size(); ++at) {
    SCOPED_TRACE(at);
    TModuleWriter w = whole;
    w.Patch8(at, static_cast<uint8_t>(whole.Data()[at] ^ 0xFF));
    ASSERT_TRUE(w.WriteFile(path));
    TFile* file = OpenModuleTestFile(path);
    bool error = false;
    TVsTable table(file, 0, true, false, true, error);
    DisposeTFile(file);
    if (error) continue;
    for (int32_t v = -32766; v <= -32766 + 20; ++v) {
      int32_t book, chapter, verseNum, last;
      std::string text;
      table.SplitVerse(static_cast<int16_t>(v), book, chapter, verseNum, text, true);
      table.FormatChapterVerse(static_cast<int16_t>(v), false, false, book, text);
      int16_t made;
      bool beyond;
      table.MakeVerse(book, chapter, verseNum, made, beyond);
      table.GetLastVerseOfChapter(book, chapter, last);
      table.GetMaxChapterNumber(book, last);
    }
  }
}

}  // namespace
