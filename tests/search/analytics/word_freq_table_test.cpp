// The word-frequency table: books without hits grouped in text order, hits
// counted once per position, the sort modes and their chapter rows, the
// separator before a later range, ratios of empty rows, and a text whose
// verse starts do not fit its word stream.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "foundation/typed_arrays.h"
#include "modules/text/verse_table.h"
#include "modules/text/version.h"
#include "modules/text/word_group.h"
#include "search/analytics/word_freq_doc.h"
#include "search/analytics/word_freq_table.h"
#include "settings/records/analysis_display_rec.h"
#include "support/temp_path_override.h"
#include "support/text_module_writer.h"

namespace {

// Four books of two chapters of two verses, three words a verse: book b
// holds offsets 12(b-1) .. 12b-1, that is positions 12(b-1)+1 .. 12b.
class WdFreqFixture {
 public:
  WdFreqFixture() : fTable(TVsTable::CreateEmpty()) {
    fTable->fBookCount = 4;
    fTable->fChapterCount = 8;
    for (int32_t b = 1; b <= 4; ++b) {
      fTable->fBookVerseEnds.Add(static_cast<int16_t>(kVerseBase + 4 * b));
      fTable->fBookChapterEnds.Add(static_cast<int16_t>(2 * b));
    }
    for (int32_t c = 1; c <= 8; ++c) fTable->fChapterVerseEnds.Add(static_cast<int16_t>(kVerseBase + 2 * c));
    for (int32_t v = 0; v < 16; ++v) fWork.fVerseStarts.push_back(3 * v);
    fWork.fWordCodes.assign(48, 1);
    fWork.fWordTotal = 48;
    fWork.fVerseTable = fTable.get();
    fWork.fBookLabel = [](int32_t book) { return "B" + std::to_string(book); };
  }
  ~WdFreqFixture() { fRows.FreeAll(); }

  // The rows for the hits within the verse ranges (none: the whole text).
  const TTableArray& Build(std::vector<int64_t> hits, const TWdFreqOptions& options,
                           const TVsGroupArray* ranges = nullptr) {
    fRows.FreeAll();
    fWork.fHitPositions = std::move(hits);
    EXPECT_TRUE(CheckVerseStarts(fWork));
    MakeTextRanges(fWork, ranges);
    BuildTextTable(fWork, options, fRows);
    if (options.sortMode > 1) SortWordFreqTable(fRows, options.sortMode);
    return fRows;
  }

  std::vector<std::string> Names() const {
    std::vector<std::string> names;
    for (int32_t n = 1; n <= fRows.Count(); ++n) names.push_back(fRows.Row(n)->fName);
    return names;
  }

  std::unique_ptr<TVsTable> fTable;
  WdFreqWork fWork;
  TTableArray fRows;
};

TEST(WordFreqTable, BooksWithoutHitsGroupInTextOrderAndHitsCountOncePerPosition) {
  WdFreqFixture f;
  // Book 2 holds positions 13-24; 13 is listed twice.
  const TTableArray& rows = f.Build({13, 13, 20}, TWdFreqOptions{});
  ASSERT_EQ(rows.Count(), 3);
  EXPECT_EQ(f.Names(), (std::vector<std::string>{"B1", "B2", "B3 - B4"}));
  // A single book without hits keeps its name.
  EXPECT_EQ(rows.Row(1)->fHits, 0);
  EXPECT_EQ(rows.Row(1)->fWords, 12);
  EXPECT_EQ(rows.Row(1)->fVerses, 4);
  EXPECT_EQ(rows.Row(2)->fHits, 2);
  EXPECT_FLOAT_EQ(rows.Row(2)->fRatio, 1000.0f * 2 / 12);
  EXPECT_FLOAT_EQ(rows.Row(2)->fVerseRatio, 1000.0f * 2 / 4);
  // The group sums its books; its ratios are 0.
  EXPECT_EQ(rows.Row(3)->fWords, 24);
  EXPECT_EQ(rows.Row(3)->fVerses, 8);
  EXPECT_EQ(rows.Row(3)->fRatio, 0.0f);
  for (int32_t n = 1; n <= rows.Count(); ++n) EXPECT_TRUE(rows.Row(n)->fIsBook);

  // With chapters, a book with hits is followed by its chapters: those
  // without hits gathered, each with hits on its own.
  TWdFreqOptions chapters;
  chapters.showChapters = true;
  f.Build({13, 20}, chapters);
  EXPECT_EQ(f.Names(), (std::vector<std::string>{"B1", "B2", "1", "2", "B3 - B4"}));
  f.Build({13}, chapters);
  EXPECT_EQ(f.Names(), (std::vector<std::string>{"B1", "B2", "1", "2", "B3 - B4"}));
  EXPECT_EQ(f.fRows.Row(4)->fHits, 0);
  EXPECT_FALSE(f.fRows.Row(4)->fIsBook);
}

TEST(WordFreqTable, SortModesKeepEveryBookAndChapterModesGiveEveryChapterARow) {
  WdFreqFixture f;
  TWdFreqOptions byHits;
  byHits.sortMode = 3;
  const TTableArray& rows = f.Build({13, 30, 31, 32}, byHits);
  ASSERT_EQ(rows.Count(), 4);
  EXPECT_EQ(rows.Row(1)->fName, "B3");
  EXPECT_EQ(rows.Row(1)->fHits, 3);
  EXPECT_EQ(rows.Row(2)->fName, "B2");

  // The report hides the rows without hits but the table keeps them.
  TWdFreqDisplayRec settings;
  settings.tablesortmode = 3;
  TWdFreqHeaderTexts headers;
  headers.hits1 = "Hits";
  headers.ratio2 = "per %@";
  const std::vector<TWdFreqLine> lines = WdFreqReportLines(rows, settings, headers, 1000, true);
  ASSERT_EQ(lines.size(), 2u + 2 * 2);
  EXPECT_EQ(lines[0].text, "\tHits\t");
  EXPECT_EQ(lines[1].text, "\t\tper 1000");
  EXPECT_TRUE(lines[2].header);
  EXPECT_EQ(lines[3].text, "B3\t3\t250.00");
  EXPECT_EQ(lines[5].text, "B2\t1\t83.33");

  struct Case {
    int16_t mode;
    int32_t rows;
  };
  // Modes 2 and 3 gather chapters without hits; 4 and 5 list them all.
  const Case cases[] = {{2, 6}, {3, 6}, {4, 8}, {5, 8}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.mode);
    TWdFreqOptions options;
    options.sortMode = c.mode;
    options.showChapters = true;
    f.Build({13, 30}, options);
    EXPECT_EQ(f.fRows.Count(), c.rows);
    for (int32_t n = 1; n <= f.fRows.Count(); ++n) {
      EXPECT_FALSE(f.fRows.Row(n)->fIsBook);
      EXPECT_EQ(f.fRows.Row(n)->fName.substr(0, 1), "B") << f.fRows.Row(n)->fName;
    }
  }
  // A chapter row measures its chapter alone.
  EXPECT_EQ(f.fRows.Row(1)->fWords, 6);
  EXPECT_EQ(f.fRows.Row(1)->fVerses, 2);
}

TEST(WordFreqTable, ALaterRangeOpensWithTheSeparatorAndRangesCutTheirBooks) {
  WdFreqFixture f;
  TVsGroupArray ranges;
  ranges.AddRange(static_cast<int16_t>(kVerseBase + 1), static_cast<int16_t>(kVerseBase + 2));  // book 1, chapter 1
  ranges.AddRange(static_cast<int16_t>(kVerseBase + 9), static_cast<int16_t>(kVerseBase + 16));  // books 3-4
  f.Build({2, 40}, TWdFreqOptions{}, &ranges);
  EXPECT_EQ(f.Names(), (std::vector<std::string>{"B1", "\r          - - -\rB3", "B4"}));
  EXPECT_EQ(f.fRows.Row(1)->fWords, 6);
  EXPECT_EQ(f.fRows.Row(1)->fVerses, 2);
  EXPECT_EQ(f.fRows.Row(1)->fHits, 1);
  EXPECT_EQ(f.fRows.Row(3)->fHits, 1);
  // Sorted tables have no separator.
  TWdFreqOptions byRatio;
  byRatio.sortMode = 2;
  f.Build({2, 40}, byRatio, &ranges);
  for (const std::string& name : f.Names()) EXPECT_EQ(name.find("- - -"), std::string::npos) << name;
}

TEST(WordFreqTable, RowsWithoutWordsOrVersesHaveRatioZero) {
  EXPECT_EQ(RowRatio(1000, 5, 0), 0.0f);
  EXPECT_EQ(RowRatio(1000, 0, 0), 0.0f);
  EXPECT_FLOAT_EQ(RowRatio(1000, 1, 4), 250.0f);
  // Book 4 holds only marks: a hit there has no words to relate to.
  WdFreqFixture f;
  for (int32_t i = 36; i < 48; ++i) f.fWork.fWordCodes[static_cast<size_t>(i)] = 32501;
  f.Build({40}, TWdFreqOptions{});
  const TTableRec* last = f.fRows.Row(f.fRows.Count());
  EXPECT_EQ(last->fName, "B4");
  EXPECT_EQ(last->fWords, 0);
  EXPECT_EQ(last->fRatio, 0.0f);
  EXPECT_FLOAT_EQ(last->fVerseRatio, 250.0f);
}

TEST(WordFreqTable, EndMarkersAndTheCodeAfterThemAreNoWords) {
  WdFreqWork work;
  work.fWordCodes = {5, 32767, 9, 6, 32600, 7};
  EXPECT_EQ(CountWords(work, 0, 6), 3);
  work.fWideCodes = true;
  work.fWordCodes = {5, -1, 9, 6, -150, 7};
  EXPECT_EQ(CountWords(work, 0, 6), 3);
  // Nothing is read past the stream.
  EXPECT_EQ(CountWords(work, 4, 99), 1);
}

TEST(WordFreqTable, SortInsertsEqualKeysBeforeTheRowProbed) {
  TTableArray rows;
  for (const auto& [name, hits] : std::vector<std::pair<std::string, int32_t>>{{"a", 5}, {"b", 3}, {"c", 5}, {"d", 9}}) {
    auto* row = new TTableRec();
    row->fName = name;
    row->fHits = hits;
    rows.Add(row);
  }
  SortWordFreqTable(rows, 3);
  std::vector<std::string> names;
  for (int32_t n = 1; n <= rows.Count(); ++n) names.push_back(rows.Row(n)->fName);
  EXPECT_EQ(names, (std::vector<std::string>{"d", "c", "a", "b"}));
  rows.FreeAll();
}

TEST(WordFreqTable, VerseStartsThatDoNotFitTheStreamAreRefused) {
  struct Case {
    const char* what;
    std::vector<int32_t> starts;
  };
  std::vector<int32_t> fine;
  for (int32_t v = 0; v < 16; ++v) fine.push_back(3 * v);
  std::vector<int32_t> beyond = fine, backwards = fine, few(fine.begin(), fine.begin() + 10);
  beyond[15] = 4800;
  backwards[7] = 2;
  const Case cases[] = {{"past the stream", beyond}, {"backwards", backwards}, {"fewer than verses", few}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    WdFreqFixture f;
    f.fWork.fVerseStarts = c.starts;
    EXPECT_FALSE(CheckVerseStarts(f.fWork));
    EXPECT_TRUE(f.fWork.fError);
    BuildTextTable(f.fWork, TWdFreqOptions{}, f.fRows);
    EXPECT_EQ(f.fRows.Count(), 0);
  }
}

// A text of nine verses of two words: Genesis 1-5, Exodus 6-9.
TTextModuleSpec TwoWordVersesSpec() {
  TTextModuleSpec spec;
  spec.verseStarts.clear();
  spec.codes.clear();
  for (int32_t v = 0; v < 9; ++v) {
    spec.verseStarts.push_back(2 * v);
    spec.codes.push_back(1);
    spec.codes.push_back(2);
  }
  return spec;
}

TEST(WordFreqTable, ComputedFromATextModuleAndRefusedWhenItsVerseStartsAreDamaged) {
  TTempFolder temp;
  TInt64Array hits;
  for (int64_t p : {3, 3, 13}) hits.Add(p);
  TWdFreqInput input;
  input.phraseHits = &hits;
  input.phraseHitCount = hits.Count();
  TWdFreqDisplayRec settings;
  settings.showversecount = true;

  struct Case {
    const char* what;
    std::vector<int32_t> starts;
    bool ok;
  };
  const std::vector<int32_t> good = TwoWordVersesSpec().verseStarts;
  std::vector<int32_t> beyond = good, backwards = good;
  beyond[8] = 4000;
  backwards[3] = 1;
  const Case cases[] = {{"sound", good, true}, {"past the stream", beyond, false}, {"backwards", backwards, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TTextModuleSpec spec = TwoWordVersesSpec();
    spec.verseStarts = c.starts;
    const std::string path = temp.Path() + "wdfreq" + std::to_string(&c - cases) + ".qvt";
    ASSERT_TRUE(WriteTextModule(spec).WriteFile(path));
    bool err = false;
    std::unique_ptr<TVersion> text = TVersion::Create(OpenModuleTestFile(path), err, false, 1);
    ASSERT_FALSE(err);
    TTableArray table;
    EXPECT_EQ(ComputeWordFrequency(input, text.get(), settings, false, nullptr, table), c.ok);
    if (!c.ok) {
      EXPECT_EQ(table.Count(), 0);
      continue;
    }
    ASSERT_EQ(table.Count(), 2);
    EXPECT_EQ(table.Row(1)->fName, "Genesis");
    EXPECT_EQ(table.Row(1)->fHits, 1);
    EXPECT_EQ(table.Row(1)->fWords, 10);
    EXPECT_EQ(table.Row(1)->fVerses, 5);
    EXPECT_EQ(table.Row(2)->fName, "Exodus");
    EXPECT_EQ(table.Row(2)->fHits, 1);
    EXPECT_EQ(table.Row(2)->fWords, 8);
    table.FreeAll();
  }
}

}  // namespace
