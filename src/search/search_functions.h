#pragma once
// The combination functions of the parse tree's inner nodes: verse lists of
// the two operands become one list of candidate verses, and inside a verse the
// operands' word hits become the node's hits.

#include <cstdint>
#include <memory>

#include "foundation/obj.h"

class TRefList;
class TVsTable;
class TWordHit;
struct THitEntry;

// Operator codes.
inline constexpr int16_t kOpAnd = 1;
inline constexpr int16_t kOpOr = 2;
inline constexpr int16_t kOpAndNot = 3;
inline constexpr int16_t kOpXor = 4;
inline constexpr int16_t kOpAfter = 5;
inline constexpr int16_t kOpBefore = 6;
inline constexpr int16_t kOpWithin = 7;

inline constexpr int32_t kDistanceUnset = 1073741823;

class TFunction : public TObj {
 public:
  TFunction(int16_t scope, const TVsTable* unitTable, int16_t type);
  ~TFunction() override;
  std::string ClassName() const override { return "TFunction"; }

  // The result is left in left; a nil left takes the right list over.
  virtual void CombineRefLists(std::unique_ptr<TRefList>& left, std::unique_ptr<TRefList>& right,
                               bool wordCheck) {}
  virtual void CombineWordHits(TWordHit& result, const TWordHit& left, const TWordHit& right, bool& stop);

  int16_t fType = 0;
  int16_t fScope = 0;
  const TVsTable* fUnitTable = nullptr;
  bool fIsAnd = false;
};

class TANDFunction : public TFunction {
 public:
  TANDFunction(int16_t scope, const TVsTable* unitTable, int16_t type);
  std::string ClassName() const override { return "TANDFunction"; }
  void CombineRefLists(std::unique_ptr<TRefList>& left, std::unique_ptr<TRefList>& right,
                       bool wordCheck) override;
  void CombineWordHits(TWordHit& result, const TWordHit& left, const TWordHit& right, bool& stop) override;
  // Sets the flag of an operator code (1, 3, 5, 6, 7).
  void SetCodeFlag(int16_t code);
  bool HasCodeFlag(int16_t code) const;
  bool IsPositional() const { return fRightAfter || fRightBefore || fWithin; }

  int32_t fMinDistance = kDistanceUnset;
  int32_t fMaxDistance = kDistanceUnset;
  int16_t fDistanceUnit = 0;
  bool fNot = false;
  bool fRightAfter = false;
  bool fRightBefore = false;
  bool fWithin = false;
  bool fPlainAnd = false;

 private:
  bool Follows(const THitEntry& x, const THitEntry& y) const;
  bool WithinDistance(const THitEntry& l, const THitEntry& r) const;
  void OrderedPairs(TWordHit& result, const TWordHit& first, const TWordHit& second) const;
  void AndNotOrdered(TWordHit& result, const TWordHit& left, const TWordHit& right) const;
  void PairsWithin(TWordHit& result, const TWordHit& left, const TWordHit& right) const;
};

class TORFunction : public TFunction {
 public:
  TORFunction(int16_t scope, const TVsTable* unitTable, int16_t type);
  std::string ClassName() const override { return "TORFunction"; }
  void CombineRefLists(std::unique_ptr<TRefList>& left, std::unique_ptr<TRefList>& right,
                       bool wordCheck) override;
  void CombineWordHits(TWordHit& result, const TWordHit& left, const TWordHit& right, bool& stop) override;
};

class TXORFunction : public TORFunction {
 public:
  TXORFunction(int16_t scope, const TVsTable* unitTable, int16_t type);
  ~TXORFunction() override;
  std::string ClassName() const override { return "TXORFunction"; }
  void CombineWordHits(TWordHit& result, const TWordHit& left, const TWordHit& right, bool& stop) override;

  std::unique_ptr<TANDFunction> fAndPart;
  std::unique_ptr<TWordHit> fUnionHits;
  std::unique_ptr<TWordHit> fBothHits;
};

// The function of an operator code (1-7).
TFunction* CreateFunction(int16_t scope, const TVsTable* unitTable, int16_t code);

// Verse-list operations of the evaluation, over sorted lists.
// left := the left verses with (without, when exclude) a right verse in the
// same verse, chapter (scope 1) or book (scope 2).
void IntersectRefLists(TRefList& left, const TRefList& right, int16_t scope, bool wordCheck, bool exclude,
                       const TVsTable* unitTable);
// left := the union of both.
void MergeRefLists(TRefList& left, const TRefList& right);
// Merge of two word hits (OR and plain AND).
void MergeWordHits(TWordHit& result, const TWordHit& left, const TWordHit& right);
