#pragma once
// Small shared types of the text-module layer: the word group of one search
// term, verse-range and hit-pointer arrays, the inter-text and pericope
// records, and the safe way from a module-dependent object to its text module.

#include <atomic>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "foundation/record.h"
#include "foundation/typed_arrays.h"

class TOperatorRecArray;
class TProtoModule;
class TProtoModuleDependant;
class TProtoVersion;

// Five 32-bit values per hit: "vsNum", "interVsNum", "wordOffset", "startHit", "endHit".
class THitPtrArray : public TLongIntArray {
 public:
  THitPtrArray() : TLongIntArray(50) {}
  TUStrArray* GetFieldNames() const override;
  THitPtrArray* Clone() const override;
  void AddHit(int32_t verse, int32_t interVerse, int32_t wordOffset, int32_t start, int32_t end);
  void GetHit(int32_t n, int32_t& verse, int32_t& interVerse, int32_t& wordOffset, int32_t& start,
              int32_t& end) const;
  int32_t GetHitVerse(int32_t n) const { return Get(5 * n - 4); }
  int32_t GetHitCount() const { return Count() / 5; }
};

class TInterTextInfoRec : public TRecord {
 public:
  TInterTextInfoRec();
  ~TInterTextInfoRec() override;
  // The numbers and the further objects are not copied.
  TRecord* Clone() const override;

  int32_t fValue1 = 0;
  int32_t fValue2 = 0;
  int32_t fValue3 = 0;
  std::string fText1;
  std::string fText2;
  std::unique_ptr<TInt64Array> fPositions;
  std::unique_ptr<THitPtrArray> fHits;
  std::unique_ptr<TObj> fObject1;
  std::unique_ptr<TObj> fObject2;
  std::unique_ptr<TObj> fObject3;
  bool fFlag = false;
};

class TPericopeInfoRec : public TRecord {
 public:
  TRecord* Clone() const override;
  std::unique_ptr<TLongIntArray> fLists[5];
};

// Verse ranges as pairs of 16-bit verse indexes ("firstVs", "lastVs").
class TVsGroupArray : public TIntArray {
 public:
  TVsGroupArray() : TIntArray(16) {}
  TUStrArray* GetFieldNames() const override;
  TIntArray* Clone() const override;
  int32_t GetRangeCount() const { return Count() / 2; }
  void AddRange(int16_t first, int16_t last);
  void GetRange(int32_t n, int16_t& first, int16_t& last) const;
  void PutRange(int16_t first, int16_t last, int32_t n);
  int16_t GetFirstVerse(int32_t n) const { return Get(2 * n - 1); }
  int16_t GetLastVerse(int32_t n) const { return Get(2 * n); }
  void PutFirstVerse(int16_t verse, int32_t n) { Put(verse, 2 * n - 1); }
  void PutLastVerse(int16_t verse, int32_t n) { Put(verse, 2 * n); }
  void CutToRanges(int32_t n) { Truncate(static_cast<uint32_t>(std::max(n, 0)) * 2); }
  void CopyRanges(const TVsGroupArray& source, int32_t sourceRange, int32_t count, int32_t destRange);
  // Ranges are tested in order; none is assumed sorted.
  bool ContainsVerse(int16_t verse) const;
};

// The word-list indexes that one search term matched.
class TWdGroup : public TObj {
 public:
  TWdGroup();
  ~TWdGroup() override;

  void Clear();
  void SetMatchesAll();
  void AddHit(int32_t index) { fHits.Add(index); }
  void AddSecondHit(int32_t index) { fSecondHits.Add(index); }
  int32_t GetHitCount() const { return fHits.Count(); }
  bool ContainsHit(int32_t index) const { return fHits.Contains(index); }
  // Runs of three or more consecutive ascending values become (-first, last).
  void CompressHits();
  // Takes the other group's hits in and frees it; merging a group with itself
  // leaves it as it is.
  void MergeWith(TWdGroup* other);
  // The hits as word numbers: compressed runs (-first, last) opened, and
  // otherwise a negative number read as a 16-bit word number past 32767.
  std::vector<int32_t> HitWords() const;

  TLongIntArray fHits;
  TLongIntArray fSecondHits;
  std::string fText;
  int16_t fValue1 = 0;
  int16_t fValue2 = 0;
  int16_t fValue3 = 0;
  int32_t fValue4 = 0;
  std::unique_ptr<TOperatorRecArray> fOperators;
  std::unique_ptr<TInterTextInfoRec> fInterTextInfo;
  bool fMatchesAll = false;
  bool fFlag1 = false;
  bool fCompressed = false;
  bool fFlag2 = false;
};

// The calling thread's instance of a module (module type, name, flags); the
// module registry installs it. Nil answers none.
using TThreadModuleHook = TProtoModule* (*)(int32_t moduleType, const std::string& name, int32_t flags);
extern std::atomic<TThreadModuleHook> gThreadModuleHook;

// The text module behind a dependant, as the calling thread's own instance;
// none (with a debug-log line) for a freed module or one that is no text module.
TProtoVersion* GetProtoVersion(const TProtoModuleDependant* dependant);
// Forgets the last module name logged for having no file.
void ResetProtoVersionLog();
