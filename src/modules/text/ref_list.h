#pragma once
// Reference lists: the places of one module that a search yields, kept in
// relative form (absolute - 32767) in ascending order, 32- or 64-bit items,
// or standing for the entire module by a flag. Also the book-and-verse list
// stored in user files, and the 64-bit reference group.

#include <cstdint>
#include <memory>

#include "foundation/record.h"
#include "foundation/typed_arrays.h"
#include "framework/modules/proto_module.h"

class TFile;
class TProtoVersion;
class TVsGroupArray;
class TVerseUnitMatch;

// Relative reference = absolute - kRefBase.
constexpr int64_t kRefBase = 32767;
// Lists of this many items or more are searched by halving.
constexpr int32_t kLinearSearchLimit = 100;

// Inserts value before the first larger item unless an equal one comes first.
void InsertSortedInt64(TInt64Array& array, bool& inserted, int64_t value);
// 1-based index of the first item >= value; 0 when none.
void FindInt64LowerBound(const TInt64Array& array, int32_t& index, int64_t value);

class TProtoRefList : public TProtoModuleDependant {
 public:
  TProtoRefList(TProtoModule* module, bool textList);
  ~TProtoRefList() override;

  virtual int32_t GetCount() const { return fCount; }
  virtual int64_t GetRef(int32_t index, bool absolute) const { return 0; }
  // Relative reference n; 0 outside 1..count.
  int64_t RefAt(int32_t n) const;
  void Clear(bool entire);
  void UseWideItems();
  bool FindRef(int32_t& index, int64_t ref) const;
  void AddRef(int64_t ref);
  void InsertRefAt(int32_t index, int64_t ref);
  bool ContainsRef(int64_t ref, int32_t& index) const;
  void GetNeighbours(int64_t ref, int64_t& next, int64_t& previous) const;
  int64_t NearestRef(int64_t ref) const;
  int64_t RefNearIndex(int32_t index, bool backwards) const;
  void AddList(TProtoRefList& other);
  // Intersection (exclude false) or difference; false when the merge could
  // not be built (the list then stays as it was).
  bool Combine(TProtoRefList& other, int32_t matchingMode, const TVerseUnitMatch* match,
               bool exclude, bool sameNumbering);
  void FillEntireModule();
  void SetFromVerseGroups(TProtoModule* module, const TVsGroupArray& groups);
  void RestrictToVerseGroups(const TVsGroupArray& groups);
  void AddContextVerses(int32_t n);
  void Assign(const TProtoRefList& other);
  void CopyToGroup(TInt64Array& group) const;
  void CopyToSortedGroup(TInt64Array& group, bool mergeAdjacent) const;

  // Item n (1-based) of whichever array holds the items.
  int64_t Item(int32_t n) const;
  // The module's unit count (verses of a text).
  int32_t ModuleUnitCount() const;
  // Replaces the items with the values (ascending) and sets the count.
  void SetItems(const std::vector<int64_t>& values);

  int32_t fCount = 0;
  int32_t fToolValue = 0;
  TLongIntArray fItems32;
  std::unique_ptr<TInt64Array> fItems64;
  bool fTextList = false;
  bool fParallel = false;
  bool fEntireModule = false;
  bool fTooCommon = false;
  uint8_t fToolByte = 0;
  bool fWide = false;
  bool fHighRefs = false;
};

class TRefList : public TProtoRefList {
 public:
  explicit TRefList(TProtoModule* module) : TProtoRefList(module, true) {}
  int32_t GetCount() const override;
  int64_t GetRef(int32_t index, bool absolute) const override { return RefAt(index); }
  TProtoVersion* GetVersion() const;
};

// A standard book and the verse within it.
class TVersion;
class TRefListInfoRec : public TRecord {
 public:
  TRefListInfoRec() = default;
  TRefListInfoRec(int16_t book, int16_t verse) : bkNum(book), bkVerse(verse) {}
  TRecord* Clone() const override { return new TRefListInfoRec(bkNum, bkVerse); }
  void ReadFromBuffer(TByteBuffer* buffer, int32_t& pos, bool swap) override;
  void WriteToBuffer(TByteBuffer* buffer, int32_t& pos, bool swap) const override;
  int16_t bkNum = 0;
  int16_t bkVerse = 0;
};

class TRefListInfoArray : public TIntArray {
 public:
  explicit TRefListInfoArray(uint32_t growPairs = 8) : TIntArray(growPairs * 2) {}
  TUStrArray* GetFieldNames() const override;
  int32_t GetPairCount() const { return Count() / 2; }
  void GetPair(int32_t n, int16_t& book, int16_t& verse) const {
    book = Get(2 * n - 1);
    verse = Get(2 * n);
  }
  void GetRec(TRefListInfoRec*& rec, int32_t n) const;
  void DeletePair(int32_t n) { DeleteRange(2 * n - 1, 2); }
  void InsertPair(const TRefListInfoRec& rec, int32_t n);
};

// Book and verse pairs in ascending order, independent of a text's numbering.
class TAbsRefList : public TObj {
 public:
  TAbsRefList() : fPairs(100) {}
  void Clear();
  void Assign(const TAbsRefList& other);
  bool FindBookVerse(int16_t book, int16_t verse, int32_t& index) const;
  bool FindPair(const TRefListInfoRec& rec, int32_t& index) const {
    return FindBookVerse(rec.bkNum, rec.bkVerse, index);
  }
  void InsertAt(int32_t index, const TRefListInfoRec& rec);
  void DeleteAt(int32_t index);
  // Adds every verse from start to end; bookVerseCount gives a book's verse
  // count. Nothing is added when end lies before start.
  void AddRange(const TRefListInfoRec& start, const TRefListInfoRec& end,
                int32_t (*bookVerseCount)(void* context, int16_t book), void* context, bool& added);
  void WriteToFile(TFile* file, bool& err) const;
  void RecallAbsRefList(TFile* file, bool oldLayout, bool& err);

  // A text's relative verse as its standard book and verse (0, 0 when the
  // text cannot place it).
  static void VerseToPair(int32_t verse, const TVersion* text, TRefListInfoRec& rec);
  static void VerseToBookVerse(int32_t verse, const TVersion* text, int32_t& verseInBook,
                               int32_t& book);
  bool IndexOfVerse(int32_t verse, const TVersion* text, int32_t& index) const;
  // A verse the text cannot place is never added.
  void AddVerse(int32_t verse, const TVersion* text, bool& added);
  void RemoveVerse(int32_t verse, const TVersion* text, bool& found);

  int32_t fCount = 0;
  TRefListInfoArray fPairs;
};

// Absolute 64-bit references.
class TRefListGroup : public TInt64Array {};
