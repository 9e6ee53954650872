#pragma once
// Word maps between two versions of a verse: for each word of a text, the
// characters of the other version's verse that correspond to it. The
// interlinear keeps one map per row slot in a difference table and looks
// words up in it; the search builds and reads maps with the same class.

#include <cstdint>

#include "foundation/typed_arrays.h"

class TDiffHiliteArray;
class TVersion;

// A map never takes more records than this from one comparison: a damaged
// module cannot make it grow past any sensible verse.
inline constexpr int32_t kMaxWordMapRecords = 256;

// Records of three values (fromWordNum, toStartChar, toStopChar); record n
// holds values 3n-2 .. 3n. A word without counterpart holds (-1, 0).
class TDiffWordMap : public TLongIntArray {
 public:
  TDiffWordMap() : TLongIntArray(48) {}
  std::string ClassName() const override { return "TDiffWordMap"; }
  TUStrArray* GetFieldNames() const override;

  int32_t RecordCount() const { return Count() / 3; }
  void AddRecord(int32_t fromWordNum, int32_t toStartChar, int32_t toStopChar);
  int32_t GetFromWordNum(int32_t n) const { return Get(3 * n - 2); }
  int32_t GetToStartChar(int32_t n) const { return Get(3 * n - 1); }
  int32_t GetToStopChar(int32_t n) const { return Get(3 * n); }
  void SetFromWordNum(int32_t value, int32_t n) { Put(value, 3 * n - 2); }
  void SetToStartChar(int32_t value, int32_t n) { Put(value, 3 * n - 1); }
  void SetToStopChar(int32_t value, int32_t n) { Put(value, 3 * n); }
  // The first record of the word; false (and 0, 0) when there is none.
  bool FindWord(int32_t word, int32_t& toStartChar, int32_t& toStopChar) const;
};

// One word map or nil per interlinear row slot (1-based). The table does not
// free its maps: its holder sends knClearData with true first.
class TDifferenceTable : public TObjectArray {
 public:
  explicit TDifferenceTable(int32_t slotCount);
  // The table owns the maps its slots were built with.
  ~TDifferenceTable() override { FreeAll(); }
  std::string ClassName() const override { return "TDifferenceTable"; }
  TDiffWordMap* GetMap(int32_t slot) const;
};

// Builds the map of one slot from the records of a comparison of the slot's
// version (first) with the text (second). Records flagged as additions have
// no word match and are skipped; a word whose code in the text's second word
// stream is a special code is counted to the word before it. Ranges become
// 0-based with the stop exclusive. The slot's map is reused when there is one.
// A slot outside the table builds nothing.
void BuildRowWordMap(const TVersion* text, int32_t slot, const TDiffHiliteArray& records,
                     const TLongIntArray* secondCodes, TDifferenceTable& table);

// The range of the word's first record in the slot's map; 0 and 0 without a
// map or record.
void FindWordRange(int32_t word, int32_t slot, const TDifferenceTable* table, int32_t& toStopChar,
                   int32_t& toStartChar);
