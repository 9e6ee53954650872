#pragma once
// The words of a unit that made a term or a node of the parse tree match:
// one entry per hit (where it starts, how far it spans, the code position of
// each of its words and their syntax details), kept in two flat arrays so a
// verse's hits are added, copied and reset without allocating per hit.

#include <array>
#include <cstdint>
#include <memory>
#include <string>

#include "foundation/obj.h"
#include "foundation/typed_arrays.h"

class TWdSequence;
class TWordHit;

inline constexpr int32_t kMaxHitWords = 15;
inline constexpr int32_t kHitValuesPerEntry = 94;
inline constexpr int32_t kHitObjectsPerEntry = 16;

// One hit; words are numbered 1..15 (stored at 0..14).
struct THitEntry {
  THitEntry() { nullTypes.fill(' '); }
  TWdSequence* fromWdSequence = nullptr;
  int32_t hitPos = 0;
  int32_t absHitPos = 0;
  int32_t deltaHit = 0;
  int32_t numWdHits = 0;
  std::array<int32_t, kMaxHitWords> wdHits{};
  std::array<int32_t, kMaxHitWords> nSyntaxWds{};
  std::array<TWordHit*, kMaxHitWords> localHits{};
  std::array<int16_t, kMaxHitWords> hitLevels{};
  std::array<int16_t, kMaxHitWords> nullHitIndex{};
  std::array<int16_t, kMaxHitWords> nullCPos{};
  std::array<char, kMaxHitWords> nullTypes{};
};

// Zeroes every number and reference; the letters become ' '.
void ClearHitEntry(THitEntry& entry);

class THitIndexValuesArray : public TLongIntArray {
 public:
  using TLongIntArray::TLongIntArray;
  TUStrArray* GetFieldNames() const override;
};

// Owns the nested hits: every item but the first of each group of 16 (the
// term, which belongs to the parse tree).
class THitIndexObjectsArray : public TObjectArray {
 public:
  using TObjectArray::TObjectArray;
  ~THitIndexObjectsArray() override;
  void FreeNested();
};

class THitIndexArray : public TObj {
 public:
  explicit THitIndexArray(int32_t growEntries = 20);
  ~THitIndexArray() override;
  std::string ClassName() const override { return "THitIndexArray"; }

  int32_t GetCount() const { return fValues.Count() / kHitValuesPerEntry; }
  // Outside the stored entries: an empty entry.
  void GetEntry(int32_t n, THitEntry& entry) const;
  void PutEntry(const THitEntry& entry, int32_t n);
  void InsertEntry(const THitEntry& entry, int32_t n);
  // The nested hits are not freed.
  void DeleteEntry(int32_t n);
  void FreeEntryLocalHits(int32_t n);
  void GetLocalHits(int32_t n, std::array<TWordHit*, kMaxHitWords>& hits) const;
  void PutLocalHits(int32_t n, const std::array<TWordHit*, kMaxHitWords>& hits);
  // The first count entries, nested hits shared (the caller replaces them).
  void CopyFrom(const THitIndexArray& source, int32_t count);
  // Count 0, storage kept, nothing freed.
  void ResetAll();
  void FreeLocalHits();

  TWdSequence* GetTerm(int32_t n) const;
  int32_t GetHitPos(int32_t n) const { return Value(n, 1); }
  int32_t GetAbsHitPos(int32_t n) const { return Value(n, 2); }
  int32_t GetDeltaHit(int32_t n) const { return Value(n, 3); }
  int32_t GetNumWdHits(int32_t n) const { return Value(n, 4); }
  int32_t GetWdHit(int32_t k, int32_t n) const { return Value(n, 4 + k); }
  int32_t GetSyntaxWdCount(int32_t k, int32_t n) const { return Value(n, 19 + k); }
  int32_t GetHitLevel(int32_t k, int32_t n) const { return Value(n, 34 + k); }
  int32_t GetNullHitIndex(int32_t k, int32_t n) const { return Value(n, 49 + k); }
  int32_t GetNullCPos(int32_t k, int32_t n) const { return Value(n, 64 + k); }
  char GetNullType(int32_t k, int32_t n) const;
  TWordHit* GetLocalHit(int32_t k, int32_t n) const;

  std::u16string ToUString(const std::u16string& prefix) const override;

  THitIndexValuesArray fValues;
  THitIndexObjectsArray fObjects;

 private:
  int32_t Value(int32_t n, int32_t field) const {
    return n >= 1 && n <= GetCount() ? fValues.Get((n - 1) * kHitValuesPerEntry + field) : 0;
  }
};

class TWordHit : public TObj {
 public:
  TWordHit();
  ~TWordHit() override;
  std::string ClassName() const override { return "TWordHit"; }

  void Clear();
  void SetWholeVerse();
  void CopyTo(TWordHit& target) const;
  // The entry's nested hits are replaced by deep copies.
  void AppendEntry(const THitEntry& entry);
  bool AllOthersMatch(const THitEntry& entry, int32_t skip) const;
  // One hit of the term at a computed position.
  void SetSingleEntry(TWdSequence* term, int32_t position);
  // Replaces every nested hit of entry n by a deep copy.
  void DeepenLocalHits(int32_t n);

  int32_t fNumHits = 0;
  std::unique_ptr<THitIndexArray> fHitIndex;
  bool fWholeVerse = false;
};

// A new word hit holding a deep copy of the source.
TWordHit* CloneWordHit(const TWordHit& source);
