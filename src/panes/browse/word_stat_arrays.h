#pragma once
// The word statistics of search hits: one row per hit word (word, lexical
// form, tags, syntax, counts, variant, phrase and paired words and an
// optional group of word pairs). Rows share flat storage arrays and hold
// record numbers into them, so thousands of hits keep a dozen arrays rather
// than an object each. Rows and records are 1-based; a record number of 0
// means the row has no such part.

#include <array>
#include <cstdint>
#include <vector>

#include "foundation/pair_arrays.h"
#include "foundation/typed_arrays.h"

class TUStrArray;

// Thirteen values per record, in column order.
class TSingleStatArray : public TLongIntArray {
 public:
  static constexpr int32_t kSize = 13;
  enum EColumn {
    kWord = 1, kLex, kTag, kTag2, kLex2, kSyntax, kNumVariants, kNumPhraseWds, kSyntaxLength,
    kResultNum, kNumHits, kNumPairedWds, kNullHitChar
  };
  explicit TSingleStatArray(uint32_t growByRecords = 8);
  uint32_t GetGrowBy() const override { return TLongIntArray::GetGrowBy() / kSize; }
  TUStrArray* GetFieldNames() const override;

  int32_t GetCount() const { return static_cast<int32_t>(static_cast<uint32_t>(Count()) / kSize); }
  void AddRecord(const int32_t* values);
  void PutRecord(const int32_t* values, int32_t n);
  void GetRecord(int32_t n, int32_t* values) const;
  void DeleteRecord(int32_t n);
  // Offsets count records from 0.
  void CopyRecords(const TSingleStatArray& source, int32_t sourceOffset, int32_t count, int32_t destOffset);

  int32_t GetValue(int32_t column, int32_t n) const;
  void SetValue(int32_t value, int32_t column, int32_t n);
  int32_t GetWord(int32_t n) const { return GetValue(kWord, n); }
  int32_t GetLex(int32_t n) const { return GetValue(kLex, n); }
  int32_t GetTag(int32_t n) const { return GetValue(kTag, n); }
  int32_t GetSyntax(int32_t n) const { return GetValue(kSyntax, n); }
  int32_t GetNumVariants(int32_t n) const { return GetValue(kNumVariants, n); }
  int32_t GetSyntaxLength(int32_t n) const { return GetValue(kSyntaxLength, n); }
  int32_t GetResultNum(int32_t n) const { return GetValue(kResultNum, n); }
  int32_t GetNumHits(int32_t n) const { return GetValue(kNumHits, n); }
  int32_t GetNumPairedWds(int32_t n) const { return GetValue(kNumPairedWds, n); }
  uint8_t GetNullHitChar(int32_t n) const { return static_cast<uint8_t>(GetValue(kNullHitChar, n)); }
  void SetTag(int32_t value, int32_t n) { SetValue(value, kTag, n); }
  void SetResultNum(int32_t value, int32_t n) { SetValue(value, kResultNum, n); }
  void SetTag2IfEmpty(int32_t value, int32_t n);
  void SetLex2IfEmpty(int32_t value, int32_t n);
  void IncNumHits(int32_t n) { SetValue(GetNumHits(n) + 1, kNumHits, n); }
};

class TVariantWdArray : public TMultiLongIntArray {
 public:
  static constexpr int32_t kSize = 12;
  explicit TVariantWdArray(uint32_t growByRecords = 8) : TMultiLongIntArray(kSize, growByRecords) {}
  void AddRecord(const int32_t* values);
  void GetRecord(int32_t n, int32_t* values) const;
  void PutRecord(const int32_t* values, int32_t n);
};

class TPhraseWdArray : public TMultiLongIntArray {
 public:
  static constexpr int32_t kSize = 10;
  explicit TPhraseWdArray(uint32_t growByRecords = 8) : TMultiLongIntArray(kSize, growByRecords) {}
  void AddRecord(const int32_t* values);
  void GetRecord(int32_t n, int32_t* values) const;
  void PutRecord(const int32_t* values, int32_t n);
  int32_t GetValue(int32_t k, int32_t n) const;
  // Record n's ten values (n > 0), or every value of the longer array (n = 0);
  // missing values read as 0.
  bool RecordsEqual(const TPhraseWdArray& other, int32_t n) const;
  // At the first differing value, whether this array's is greater.
  bool RecordGreater(const TPhraseWdArray& other, int32_t n) const;
};

// Hit information: twelve values per record, meaning left to the callers.
class THitInfoArray : public TLongIntArray {
 public:
  static constexpr int32_t kSize = 12;
  explicit THitInfoArray(uint32_t growByRecords = 8);
  TUStrArray* GetFieldNames() const override;
  int32_t GetRecordCount() const { return Count() / kSize; }
  void AddRecord(const int32_t* values);
  void PutRecord(const int32_t* values, int32_t n);
  void GetRecord(int32_t n, int32_t* values) const;
  void InsertRecord(const int32_t* values, int32_t n);
  void CopyRecords(const THitInfoArray& source, int32_t sourceOffset, int32_t count, int32_t destOffset);
  void SetValue(int32_t value, int32_t k, int32_t n);
};

// Cached sort values: SortItem, SortValue, TagValue, IsHebrew, isTransliterate.
class TCachedStatArray : public TLongIntArray {
 public:
  static constexpr int32_t kSize = 5;
  explicit TCachedStatArray(uint32_t growByRecords = 8);
  TUStrArray* GetFieldNames() const override;
  int32_t GetRecordCount() const { return Count() / kSize; }
  void AddRecord(const int32_t* values);
  void PutRecord(const int32_t* values, int32_t n);
  void GetRecord(int32_t n, int32_t* values) const;
  void InsertRecord(const int32_t* values, int32_t n);
  void CopyRecords(const TCachedStatArray& source, int32_t sourceOffset, int32_t count, int32_t destOffset);
  int32_t GetSortItem(int32_t n) const { return GetItem(kSize * (n - 1) + 1); }
  int32_t GetSortValue(int32_t n) const { return GetItem(kSize * (n - 1) + 2); }
  int32_t GetTagValue(int32_t n) const { return GetItem(kSize * (n - 1) + 3); }
  bool GetIsHebrew(int32_t n) const { return GetItem(kSize * (n - 1) + 4) != 0; }
  bool GetIsTransliterate(int32_t n) const { return GetItem(kSize * (n - 1) + 5) != 0; }
};

// One row read out or to be stored. The two group arrays belong to whoever
// holds the record: clear them with ClearWdStatGroupRefs before first use and
// free them with FreeWdStatGroupArrays afterwards.
struct TWdStatInfo {
  int32_t Word = 0;
  int32_t Lex = 0;
  int32_t Tag = 0;
  int32_t Tag2 = 0;
  int32_t Lex2 = 0;
  int32_t Syntax = 0;
  int32_t numVariants = 0;
  int32_t numPhraseWds = 0;
  int32_t syntaxLength = 0;
  int32_t resultNum = 0;
  int32_t numHits = 0;
  int32_t numPairedWds = 0;
  uint8_t nullHitChar = 0;
  std::array<int32_t, 12> variantWds{};
  std::array<int32_t, 10> phraseWds{};
  std::array<int32_t, 10> pairedWdsA{};
  std::array<int32_t, 10> pairedWdsB{};
  TPhraseWdArray* groupWdsA = nullptr;
  TPhraseWdArray* groupWdsB = nullptr;
};

struct TWdHitStatInfo {
  TWdStatInfo wdStat;
  std::array<int32_t, 12> hitInfo{};
  int32_t SortItem = 0;
  int32_t SortValue = 0;
  int32_t TagValue = 0;
  bool IsHebrew = false;
  bool isTransliterate = false;
  TObj* obj = nullptr;
};

void ClearWdStatGroupRefs(TWdStatInfo& info);
void FreeWdStatGroupArrays(TWdStatInfo& info);
void ClearWdStatGroupRefs(TWdHitStatInfo& info);
void FreeWdStatGroupArrays(TWdHitStatInfo& info);
void ClearHitStatExtras(TWdHitStatInfo& info);

class TWdStatInfoArray : public TObj {
 public:
  // Which storage a record number points into.
  enum EPart { kWordPart = 0, kVariantPart = 1, kPhrasePart = 2, kPairedPart = 3, kGroupPart = 4 };

  TWdStatInfoArray() : TWdStatInfoArray(8) {}
  explicit TWdStatInfoArray(uint32_t growBy);
  static TWdStatInfoArray* CreateWithGrowBy(uint32_t growBy) { return new TWdStatInfoArray(growBy); }

  int32_t GetCount() const { return fWordIndex.Count(); }
  uint32_t GetGrowBy() const { return fWords.GetGrowBy(); }
  void Clear();

  void Add(const TWdStatInfo& info);
  void Insert(const TWdStatInfo& info, int32_t n);
  void Put(const TWdStatInfo& info, int32_t n);
  void GetInfo(int32_t n, TWdStatInfo& info) const;

  int32_t GetWord(int32_t n) const { return fWords.GetWord(fWordIndex.Get(n)); }
  int32_t GetLex(int32_t n) const { return fWords.GetLex(fWordIndex.Get(n)); }
  int32_t GetTag(int32_t n) const { return fWords.GetTag(fWordIndex.Get(n)); }
  void SetTag(int32_t value, int32_t n);
  int32_t GetSyntax(int32_t n) const { return fWords.GetSyntax(fWordIndex.Get(n)); }
  int32_t GetNumVariants(int32_t n) const { return fWords.GetNumVariants(fWordIndex.Get(n)); }
  int32_t GetSyntaxLength(int32_t n) const { return fWords.GetSyntaxLength(fWordIndex.Get(n)); }
  int32_t GetResultNum(int32_t n) const { return fWords.GetResultNum(fWordIndex.Get(n)); }
  void SetResultNum(int32_t value, int32_t n);
  int32_t GetNumPairedWds(int32_t n) const { return fWords.GetNumPairedWds(fWordIndex.Get(n)); }
  uint8_t GetNullHitChar(int32_t n) const { return fWords.GetNullHitChar(fWordIndex.Get(n)); }
  void SetTag2IfEmpty(int32_t value, int32_t n);
  void SetLex2IfEmpty(int32_t value, int32_t n);
  void IncNumHits(int32_t n);
  void GetPairedWordsA(int32_t n, int32_t* values) const;
  void GetPairedWordsB(int32_t n, int32_t* values) const;

  // Rows 1..r of the other; all of them keeps the other's record numbers.
  void CopyFrom(const TWdStatInfoArray& other, int32_t r);
  // Source rows s+1..s+c over destination rows d+1..d+c.
  void CopyRows(const TWdStatInfoArray& other, int32_t s, int32_t c, int32_t d);
  // Drops storage record k of a part; rows above it in the index list are
  // renumbered and row r loses its reference.
  void RemoveStorageRecord(EPart kind, int32_t k, TLongIntArray& indexList, int32_t r);

  // Read access for callers that walk the storage (and tests).
  const TLongIntArray& GetIndexList(EPart part) const { return const_cast<TWdStatInfoArray*>(this)->IndexList(part); }
  const TLongIntArray& GetGroupStarts() const { return fGroupStarts; }
  const TPhraseWdArray& GetGroupStorageA() const { return fGroupsA; }
  const TPhraseWdArray& GetPhraseStorage() const { return fPhrases; }

 private:
  TLongIntArray& IndexList(EPart part);
  void EnsureRows(int32_t n);
  // First record and record count of group g, clipped to the storage.
  bool GroupRange(int32_t g, int32_t& first, int32_t& count) const;
  int32_t AppendGroup(const TPhraseWdArray& a, const TPhraseWdArray& b);
  int32_t AppendWordRecord(const TWdStatInfo& info);
  // Removes every record whose number is in the (ascending) list and
  // renumbers the index list in one pass; marked (negative) rows become 0.
  void RemoveStorageRecords(EPart kind, const std::vector<int32_t>& records, TLongIntArray& indexList);
  void CopyPart(const TWdStatInfoArray& other, EPart part, int32_t s, int32_t c, int32_t d);

  TSingleStatArray fWords;
  TLongIntArray fWordIndex;
  TVariantWdArray fVariants;
  TLongIntArray fVariantIndex;
  TPhraseWdArray fPhrases;
  TLongIntArray fPhraseIndex;
  TPhraseWdArray fPairedA;
  TPhraseWdArray fPairedB;
  TLongIntArray fPairedIndex;
  TLongIntArray fGroupIndex;
  TLongIntArray fGroupStarts;
  TPhraseWdArray fGroupsA;
  TPhraseWdArray fGroupsB;
};

class TWdHitStatInfoArray : public TObj {
 public:
  TWdHitStatInfoArray() : TWdHitStatInfoArray(8) {}
  explicit TWdHitStatInfoArray(uint32_t growBy);
  static TWdHitStatInfoArray* CreateWithGrowBy(uint32_t growBy) { return new TWdHitStatInfoArray(growBy); }

  int32_t GetCount() const { return fStats.GetCount(); }
  void Add(const TWdHitStatInfo& info);
  void Insert(const TWdHitStatInfo& info, int32_t n);
  void Put(const TWdHitStatInfo& info, int32_t n);
  void GetInfo(int32_t n, TWdHitStatInfo& info) const;
  void GetWdStatInfo(int32_t n, TWdStatInfo& info) const { fStats.GetInfo(n, info); }
  void SetHitInfoValue(int32_t value, int32_t k, int32_t n) { fHitInfo.SetValue(value, k, n); }
  void CopyRows(const TWdHitStatInfoArray& other, int32_t s, int32_t c, int32_t d);

  TWdStatInfoArray& GetStats() { return fStats; }
  const TCachedStatArray& GetCached() const { return fCached; }

 private:
  TWdStatInfoArray fStats;
  THitInfoArray fHitInfo;
  TCachedStatArray fCached;
  TObjectArray fObjects;
};
