#pragma once
// Versification mapping: for each book of a text its canonical book number and
// the tables between the book's verse positions and the standard numbering,
// so a verse of one text can be shown or searched in another.

#include <cstdint>
#include <memory>
#include <vector>

#include "foundation/obj.h"
#include "foundation/record.h"
#include "foundation/typed_arrays.h"

class TFile;
class TVsTable;

// Verse values of 32767 and above are book-relative: canonical book = value
// div 32767, standard verse in book = value mod 32767.
constexpr int32_t kBookRelativeBase = 32767;
// Canonical book numbers above this are repaired at load.
constexpr int32_t kMaxCanonicalBook = 4096;

// What a match needs of its text module; the module fills it in when it opens.
struct TVsMatchModuleFacts {
  int32_t corpus = 0;
  int32_t bookNumberBase = 0;
  int32_t numBooks = 0;
  bool isTool = false;
};

class TBookMatchRec : public TRecord {
 public:
  TRecord* Clone() const override;
  // Stored form: match present, inverse present, numMatch, numInvMatch (32-bit each).
  void ReadFromBuffer(TByteBuffer* buffer, int32_t& pos, bool swap) override;
  void WriteToBuffer(TByteBuffer* buffer, int32_t& pos, bool swap) const override;

  std::unique_ptr<TIntArray> match;     // entry v: standard verse of verse v
  std::unique_ptr<TIntArray> invMatch;  // entry s: verse of standard verse s (0 none)
  int32_t numMatch = 0;
  int32_t numInvMatch = 0;
};

// Oldest stored form: three 16-bit values per entry, grouped per book behind
// a header entry whose first value counts the entries that follow.
class TXVsMatchArray : public TIntArray {
 public:
  explicit TXVsMatchArray(int32_t entries = 8) : TIntArray(static_cast<uint32_t>(std::max(entries, 1)) * 3) {}
  TUStrArray* GetFieldNames() const override;
  int32_t GetEntryCount() const { return Count() / 3; }
  int16_t GetChapter(int32_t n) const { return Get(3 * n - 2); }
  int16_t GetVerse(int32_t n) const { return Get(3 * n - 1); }
  int16_t GetDel(int32_t n) const { return Get(3 * n); }
  void PutChapter(int16_t v, int32_t n) { Put(v, 3 * n - 2); }
  void PutVerse(int16_t v, int32_t n) { Put(v, 3 * n - 1); }
  void PutDel(int16_t v, int32_t n) { Put(v, 3 * n); }
  void PutEntry(int16_t chapter, int16_t verse, int16_t del, int32_t n) {
    PutChapter(chapter, n);
    PutVerse(verse, n);
    PutDel(del, n);
  }
};

class TVsMatch : public TObj {
 public:
  // New layout at the file's position; the verse table is linked later.
  static TVsMatch* Create(TFile* file, const TVsMatchModuleFacts* module, int32_t bookCount,
                          bool& error);
  // Old layouts: with stored match tables, or the oldest entry format.
  static TVsMatch* CreateOld(TFile* file, const TVsMatchModuleFacts* module, TVsTable* vsTable,
                             int32_t bookCount, bool matchTablesStored, bool& error);
  // A match of no books, made without a file (the stand-in of a text that failed).
  static TVsMatch* CreateEmpty(const TVsMatchModuleFacts* module);
  ~TVsMatch() override;

  // Oldest format: turns the entries into per-book match tables (table linked).
  void BuildMatchTables();
  void ToStandardBookVerse(int32_t& book, int32_t& verse) const;
  void FromStandardBookVerse(int32_t& canonicalBook, int32_t& verse) const;

  TBookMatchRec* BookMatch(int32_t book) const {
    return book >= 1 && book <= static_cast<int32_t>(fBookMatches.size()) ? fBookMatches[book - 1].get()
                                                                         : nullptr;
  }
  int32_t CanonOfBook(int32_t book) const { return fBookCanon.Get(book); }
  int32_t BookOfCanon(int32_t canon) const {
    return canon >= 1 && canon <= fMaxCanon ? fCanonMap.Get(canon) : 0;
  }

  int32_t fBookCount = 0;
  int32_t fMaxCanon = 0;
  int32_t fEntryCount = 0;
  int32_t fInvEntryCount = 0;
  TVsMatchModuleFacts fModule;  // copied from the module when there is one
  bool fHasModule = false;
  TVsTable* fVsTable = nullptr;  // not owned
  TIntArray fBookCanon;
  TIntArray fCanonMap;
  std::unique_ptr<TIntArray> fGroupStarts;
  std::unique_ptr<TIntArray> fInvGroupStarts;
  std::unique_ptr<TXVsMatchArray> fEntries;
  std::unique_ptr<TXVsMatchArray> fInvEntries;
  bool fHasInverse = false;
  std::vector<std::unique_ptr<TBookMatchRec>> fBookMatches;

 private:
  TVsMatch() = default;
  void ReadCanon(TFile* file, bool& error);
  void BuildCanonMap();
  void ReadStoredTables(TFile* file, bool newLayout, bool& error);
  void ReadOldestEntries(TFile* file, bool& error);
};

// A standard verse in book (1-based) as the verse in book of a text's book,
// through the book's inverse table when it has one. One rule for a standard
// verse past the inverse table or past the book's end, whoever converts: it
// gives 0 (never a verse of the next book), except that a tool's book of a
// single verse slot takes it as its verse 1.
int32_t StandardVerseToBookVerse(const TVsMatch* match, const TVsTable& table, int32_t book,
                                 int32_t standard);

// Carries a 32-bit verse value of the source text (a verse index, or a
// book-relative reference) to a verse index of the target text. Not ok gives 0.
void ConvertVerse(const TVsMatch* source, int32_t& verse, const TVsTable* targetTable,
                  const TVsMatch* target, bool& ok);
