#pragma once
// Merge lists: the intersection or difference of two ascending reference
// lists of one module in a single pass, by single references or by units of
// verses that a verse match joins.

#include <cstdint>
#include <memory>
#include <vector>

#include "foundation/obj.h"
#include "foundation/typed_arrays.h"

class TProtoRefList;

// The units of verses between two versifications: for each side, the last
// relative verse of every unit, ascending.
class TVerseUnitMatch : public TObj {
 public:
  TLongIntArray fFirstSideEnds;
  TLongIntArray fSecondSideEnds;
};

class TMergeList : public TObj {
 public:
  // exclude: difference, else intersection. The lists stay the caller's.
  TMergeList(TProtoRefList* target, TProtoRefList* source, bool exclude);
  // Runs the walk and gives the target the result; false when the merge
  // could not be built (the target is then left as it was).
  bool Merge();

 protected:
  virtual bool BuildOK() const { return true; }
  virtual int64_t NextTarget(int32_t& position);
  virtual int64_t NextSource(int32_t& position);
  virtual void AddResult(int64_t value, bool exclude);

  TProtoRefList* fTarget;
  TProtoRefList* fSource;
  int32_t fTargetCount = 0;
  int32_t fSourceCount = 0;
  int32_t fTargetLimit = 0;
  int32_t fSourceLimit = 0;
  std::vector<int64_t> fResult;
  bool fExclude = false;
};

// Compares units: two references are equal when one unit holds both.
class TBigMergeList : public TMergeList {
 public:
  // secondSide: group by the second text's units.
  TBigMergeList(TProtoRefList* target, TProtoRefList* source, const TVerseUnitMatch* match,
                bool exclude, bool secondSide);

 protected:
  bool BuildOK() const override { return fBuilt; }
  int64_t NextTarget(int32_t& position) override;
  int64_t NextSource(int32_t& position) override;
  void AddResult(int64_t value, bool exclude) override;

 private:
  struct TUnit {
    int32_t unit;
    int32_t first;  // 1-based index of the unit's first reference
  };
  static bool GroupUnits(const TProtoRefList& list, const TLongIntArray& ends, std::vector<TUnit>& units);
  // The range [first, last] of the list's references in unit position p.
  static void UnitRange(const std::vector<TUnit>& units, int32_t p, int32_t count, int32_t& first,
                        int32_t& last);

  std::vector<TUnit> fTargetUnits;
  std::vector<TUnit> fSourceUnits;
  int32_t fTargetUnitPos = 0;
  int32_t fSourceUnitPos = 0;
  bool fBuilt = false;
};
