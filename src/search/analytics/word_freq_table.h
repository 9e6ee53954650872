#pragma once
// The word-frequency table of a search: for the books (and, as chosen, the
// chapters) of the searched range, the hits found there, the words and verses
// the text has there and how densely the hits occur. One routine,
// ComputeWordFrequency, computes it from a search's results into rows; the
// word-frequency window writes them as its report.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "foundation/record.h"
#include "foundation/typed_arrays.h"

class THelpsVersion;
class TInt64Array;
class TToolsRange;
class TProtoVersion;
class TSearchResults;
class TVersion;
class TVsGroupArray;
class TVsTable;
class TWdFreqDisplayRec;
class TWdFreqDoc;

// One row: a book, a group of books without hits, or a chapter.
class TTableRec : public TRecord {
 public:
  TRecord* Clone() const override;
  // Rows are never stored.
  void ReadFromBuffer(TByteBuffer*, int32_t&, bool) override {}
  void WriteToBuffer(TByteBuffer*, int32_t&, bool) const override {}

  std::string fName;
  float fRatio = 0;
  float fVerseRatio = 0;
  int32_t fHits = 0;
  int32_t fWords = 0;
  int32_t fVerses = 0;
  bool fIsBook = false;
};

// The rows in table order; its holder frees them (FreeAll).
class TTableArray : public TObjectArray {
 public:
  TTableArray() : TObjectArray(100) {}
  TTableRec* Row(int32_t n) const { return static_cast<TTableRec*>(Get(n)); }
};

// One searched range in stream offsets (0-based, end exclusive) and its
// verses (1-based, relative to the text's first verse).
struct TWdFreqRange {
  int64_t fStart = 0;
  int64_t fEnd = 0;
  int64_t fStartAgain = 0;
  int32_t fFirstChapter = 1;
  int32_t fLastChapter = 9999;
  int32_t fFirstVerse = 1;
  int32_t fLastVerse = 0;
};

// The working record of one computation.
struct WdFreqWork {
  int16_t fRangeCount = 0;
  int16_t fBookCount = 0;
  std::vector<TWdFreqRange> fRanges;
  // Hit positions: 1-based word positions, ascending.
  std::vector<int64_t> fHitPositions;
  // Stream offset of each verse's first word; entry r - 1 for verse r.
  std::vector<int32_t> fVerseStarts;
  std::vector<int32_t> fWordCodes;
  int32_t fHitCount = 0;
  int32_t fVerseCount = 0;
  int64_t fWordTotal = 0;
  int32_t fDensity = 1000;
  const TVsTable* fVerseTable = nullptr;  // the module's
  bool fWideCodes = false;
  // The label of a book row.
  std::function<std::string(int32_t book)> fBookLabel;
  // The label of a chapter (the versification's own when it has one).
  std::function<std::string(int32_t book, int32_t absChapter)> fChapterLabel;
  bool fError = false;
  bool fWhole = false;
  // A tool's table counts in verses: offsets are verse - 1, a row's words are
  // its span and every hit counts (its position was a distinct word).
  bool fToolUnits = false;
};

// What the table is computed from: a search's word positions and ranges.
struct TWdFreqInput {
  const TInt64Array* phraseHits = nullptr;
  int32_t phraseHitCount = 0;
  const TVsGroupArray* verseRanges = nullptr;
  bool explicitRanges = true;
  int16_t rangeIndex = 1;
};
TWdFreqInput WdFreqInputOf(const TSearchResults& results);

// The table options a computation reads.
struct TWdFreqOptions {
  int16_t sortMode = 0;
  bool showChapters = false;
  // One row per book or chapter: the graph's use, never grouped.
  bool oneRowPerUnit = false;
  // Without a document book labels come straight from the name list.
  bool forDocument = false;
};

// ---- the steps, open to tests and the bench ----
// The verse starts against the verse table and the code stream: ascending,
// inside the stream, one for every verse of the table. False sets fError.
bool CheckVerseStarts(WdFreqWork& work);
// Range records from the verse ranges (none: the whole text).
void MakeTextRanges(WdFreqWork& work, const TVsGroupArray* ranges);
void BuildTextTable(WdFreqWork& work, const TWdFreqOptions& options, TTableArray& table);
// Sort modes 2-5: largest key first (3 hits, 4 words, 5 verses, else ratio).
void SortWordFreqTable(TTableArray& table, int16_t sortMode);
// Words from offset start to end: end markers skipped with the code after
// them, special codes not counted.
int32_t CountWords(const WdFreqWork& work, int64_t start, int64_t end);
// density × hits / count, 0 without a count.
float RowRatio(int32_t density, int32_t hits, int32_t count);

// Book labels from the module's name list (nameList) or its display names,
// and chapter labels from a verse table.
std::function<std::string(int32_t book)> WdFreqBookLabels(const TProtoVersion* module, bool nameList);
std::function<std::string(int32_t book, int32_t absChapter)> WdFreqChapterLabels(const TVsTable* verses);

// ---- tools keyed to Bible verses ----
// Range records from the tool search's article ranges (none: every article),
// each cut to its first and last article keyed to a verse. A tool without a
// verse table or a Scripture field sets fError.
void InitToolRanges(WdFreqWork& work, THelpsVersion& tool, const TToolsRange* articleRanges);
// A range whose articles skip books keeps covering the skipped books, so no
// record ever starts after it ends; fWordTotal is the sum of the spans.
void SplitToolRangesByBook(WdFreqWork& work);
// Hit positions become the verses of their articles (unkeyed ones dropped),
// ascending; a repeated position counts once.
void MapToolHits(WdFreqWork& work, THelpsVersion& tool, const TInt64Array* hits, int32_t hitCount);
void BuildToolTable(WdFreqWork& work, const TWdFreqOptions& options, TTableArray& table);
bool ComputeToolWordFrequency(const TSearchResults& results, THelpsVersion& tool, const TWdFreqDisplayRec& settings,
                              bool oneRowPerUnit, TWdFreqDoc* document, TTableArray& table);

// Reads a text's verse starts and its whole word-code stream into the work
// record; a read error or a stream that does not fit the verse starts sets
// fError.
void ReadTextWords(TVersion& text, WdFreqWork& work);

// Fills the table (freeing its rows first), sorts it and, with a document,
// writes its report. False on error: the table is left empty.
bool ComputeWordFrequency(const TWdFreqInput& input, TProtoVersion* module, const TWdFreqDisplayRec& settings,
                          bool oneRowPerUnit, TWdFreqDoc* document, TTableArray& table);
bool ComputeWordFrequency(const TSearchResults& results, TProtoVersion* module, const TWdFreqDisplayRec& settings,
                          bool oneRowPerUnit, TWdFreqDoc* document, TTableArray& table);
