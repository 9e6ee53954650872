#pragma once
// Verse tables: turn a text's verse indexes (signed 16-bit, -32766 for the
// first slot) into book, chapter and verse and back, with the text's own
// displayed numbering (numbering exceptions) and optional chapter titles.

#include <atomic>
#include <cstdint>
#include <memory>
#include <string>

#include "foundation/obj.h"
#include "foundation/pair_arrays.h"
#include "foundation/record.h"
#include "foundation/typed_arrays.h"

class TFile;
class TStrArray;

// The end of chapter 0: verse v of the text's first chapter has index v + kVerseBase.
constexpr int32_t kVerseBase = -32767;

// Set by background analyses around their work: worker threads then see
// displayed verses past a chapter's end reported instead of clamped.
extern std::atomic<bool> gVerseAnalysisRunning;

// Verse slots of a book (1-66) in the standard numbering; 0 for any other book.
void GetStandardBookVerseCount(int32_t book, int32_t& count);

// Stored form of one numbering-exception pair.
class TExceptionRec : public TRecord {
 public:
  TExceptionRec() = default;
  TExceptionRec(int16_t refVerse, int16_t diff) : fRefVerse(refVerse), fDiff(diff) {}
  TRecord* Clone() const override { return new TExceptionRec(fRefVerse, fDiff); }
  void ReadFromBuffer(TByteBuffer* buffer, int32_t& pos, bool swap) override;
  void WriteToBuffer(TByteBuffer* buffer, int32_t& pos, bool swap) const override;

  int16_t fRefVerse = 0;
  int16_t fDiff = 0;
};

// Pairs (start, diff) of 16-bit values; pair n is values 2n-1 and 2n.
class TExceptionArray : public TIntArray {
 public:
  explicit TExceptionArray(uint32_t growPairs = 8) : TIntArray(growPairs * 2) {}
  TUStrArray* GetFieldNames() const override;
  TExceptionArray* Clone() const override;

  int32_t GetPairCount() const { return Count() / 2; }
  void GetPair(int32_t n, int16_t& start, int16_t& diff) const {
    start = GetStart(n);
    diff = GetDiff(n);
  }
  int16_t GetStart(int32_t n) const { return Get(2 * n - 1); }
  int16_t GetDiff(int32_t n) const { return Get(2 * n); }
  void PutStart(int16_t start, int32_t n) { Put(start, 2 * n - 1); }
  void PutPair(int16_t start, int16_t diff, int32_t n);
  // The pairs from n on move up by one.
  void InsertPair(int16_t start, int16_t diff, int32_t n);
  void AssignPairs(const TExceptionArray& other) { Assign(other); }
  void CopyPairs(const TExceptionArray& source, int32_t sourcePair, int32_t count, int32_t destPair);
};

// Pairs (book or absolute chapter, 1-based position of its first listed verse).
class TVerseIndexArray : public TLongPairArray {
 public:
  TVerseIndexArray() : TLongPairArray(200) {}
  void AddPair(int32_t unit, int32_t position) {
    Add(unit);
    Add(position);
  }
  int32_t GetUnit(int32_t n) const { return GetFirst(n); }
  int32_t GetPosition(int32_t n) const { return GetSecond(n); }
};

// One decoded exception entry.
struct TExceptionEntry {
  bool carriesChapter = false;
  int32_t chapter = 0;  // displayed chapter when carriesChapter (0 for a negative start)
  int32_t verse = 0;    // start verse
  int32_t diff = 0;
  int32_t rawStart = 0;  // start as read, values below -256 taken unsigned
};

class TVsTable : public TObj {
 public:
  // Reads the block at the file's position; bookCount 0 reads it from the file.
  TVsTable(TFile* file, int32_t bookCount, bool hasChapterTitles, bool corpusOne,
           bool newTitleLayout, bool& error);
  static TVsTable* CreateEmpty();
  ~TVsTable() override;

  virtual void ReadExceptions(TFile* file, int32_t chapterCount, bool& error);

  void GetBookOfVerse(int16_t verse, int32_t& book) const;
  void GetChapterOfVerse(int16_t verse, int32_t& absChapter) const;
  void SplitVerse(int16_t verse, int32_t& book, int32_t& chapter, int32_t& verseNum,
                  std::string& chapterTitle, bool display) const;
  void MakeVerse(int32_t book, int32_t chapter, int32_t verseNum, int16_t& verse,
                 bool& beyondChapter) const;
  int32_t GetVerseCount() const;
  void GetBookVerseCount(int32_t book, int32_t& count) const;
  bool IsFirstVerseOfBook(int16_t verse) const;
  bool IsFirstVerseOfChapter(int16_t verse) const;
  bool IsLastVerseOfChapter(int16_t verse) const;
  void GetAbsChapter(int32_t book, int32_t chapter, int32_t& absChapter) const;
  void FindAbsChapter(int32_t book, int32_t chapter, int32_t verse, int32_t& absChapter) const;
  void GetChapterCount(int32_t book, int32_t& count, bool display) const;
  void GetMaxChapterNumber(int32_t book, int32_t& number) const;
  void GetFirstChapterNumber(int32_t book, int32_t& number) const;
  int32_t GetChapterNumber(int32_t absChapter, int32_t chaptersBeforeBook) const;
  void GetLastVerseOfChapter(int32_t book, int32_t chapter, int32_t& verse) const;
  bool ChapterStartsAtZero(int32_t absChapter) const;
  virtual void FormatChapterVerse(int16_t verse, bool verseOnly, bool periodStyle, int32_t& book,
                                  std::string& text) const;
  virtual void ToDisplayNumbers(int32_t absChapter, int32_t& chapter, int32_t& verse) const;
  virtual void FromDisplayVerse(int32_t book, int32_t absChapter, int32_t& verse,
                                bool& beyondChapter) const;
  // verses is ascending; stops early when stop becomes true.
  void IndexVerseList(bool byBook, const TLongIntArray& verses, int32_t verseCount,
                      TVerseIndexArray& index, int32_t& count, const std::atomic<bool>& stop) const;

  // Helpers over the arrays (1-based; outside values read 0).
  int32_t ChaptersBeforeBook(int32_t book) const;
  int32_t ChapterVerseCount(int32_t absChapter) const;
  bool BookRenumbersChapters(int32_t book) const;
  // Entry k (1-based) of the exception group of a chapter; false when missing.
  bool GetExceptionEntry(int32_t absChapter, int32_t k, TExceptionEntry& entry) const;
  int32_t GetExceptionEntryCount(int32_t absChapter) const;

  TIntArray fBookChapterEnds;
  TIntArray fBookVerseEnds;
  TIntArray fChapterVerseEnds;
  std::unique_ptr<TIntArray> fChapterExceptions;
  std::unique_ptr<TExceptionArray> fExceptions;
  int32_t fBookCount = 0;
  int32_t fChapterCount = 0;
  int32_t fExceptionCount = 0;
  std::unique_ptr<TStrArray> fChapterTitles;
  bool fCorpusOne = false;

 protected:
  TVsTable();
  void ReadBody(TFile* file, int32_t bookCount, bool hasChapterTitles, bool newTitleLayout,
                bool& error);
  void ReadChapterTitles(TFile* file, bool newTitleLayout, bool& error);
};

// A text's sentence numbering: the same shape, no exceptions, no display numbers.
class TSntcTable : public TVsTable {
 public:
  TSntcTable(TFile* file, int32_t bookCount, bool& error);
  void ReadExceptions(TFile* file, int32_t chapterCount, bool& error) override;
  void FormatChapterVerse(int16_t verse, bool verseOnly, bool periodStyle, int32_t& book,
                          std::string& text) const override;
  void ToDisplayNumbers(int32_t absChapter, int32_t& chapter, int32_t& verse) const override {}
  void FromDisplayVerse(int32_t book, int32_t absChapter, int32_t& verse,
                        bool& beyondChapter) const override {
    beyondChapter = false;
  }
};
