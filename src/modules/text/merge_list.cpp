#include "modules/text/merge_list.h"

#include <limits>

#include "modules/text/ref_list.h"

// ---- TMergeList ----------------------------------------------------------------

TMergeList::TMergeList(TProtoRefList* target, TProtoRefList* source, bool exclude)
    : fTarget(target), fSource(source), fExclude(exclude) {
  fTargetCount = target != nullptr ? target->fCount : 0;
  fSourceCount = source != nullptr ? source->fCount : 0;
  fTargetLimit = fTargetCount;
  fSourceLimit = fSourceCount;
  fResult.reserve(static_cast<size_t>(fTargetCount));
}

int64_t TMergeList::NextTarget(int32_t& position) { return fTarget->Item(++position); }

int64_t TMergeList::NextSource(int32_t& position) { return fSource->Item(++position); }

void TMergeList::AddResult(int64_t value, bool exclude) { fResult.push_back(value); }

bool TMergeList::Merge() {
  if (fTarget == nullptr || fSource == nullptr || !BuildOK()) return false;
  // Values are compared in 64 bits: wide lists and high references stay exact.
  int32_t t = 0, s = 0;
  int64_t sv = std::numeric_limits<int64_t>::min();
  while (t < fTargetLimit) {
    const int64_t tv = NextTarget(t);
    while (sv < tv && s < fSourceLimit) sv = NextSource(s);
    if ((tv == sv) != fExclude) AddResult(tv, fExclude);
  }
  fTarget->SetItems(fResult);
  return true;
}

// ---- TBigMergeList -------------------------------------------------------------

TBigMergeList::TBigMergeList(TProtoRefList* target, TProtoRefList* source,
                             const TVerseUnitMatch* match, bool exclude, bool secondSide)
    : TMergeList(target, source, exclude) {
  if (match == nullptr || target == nullptr || source == nullptr) return;
  const TLongIntArray& ends = secondSide ? match->fSecondSideEnds : match->fFirstSideEnds;
  fBuilt = GroupUnits(*target, ends, fTargetUnits) && GroupUnits(*source, ends, fSourceUnits);
  fTargetLimit = static_cast<int32_t>(fTargetUnits.size());
  fSourceLimit = static_cast<int32_t>(fSourceUnits.size());
}

bool TBigMergeList::GroupUnits(const TProtoRefList& list, const TLongIntArray& ends,
                               std::vector<TUnit>& units) {
  units.clear();
  // Unit ends must ascend, or references could fall into two units.
  for (int32_t j = 2; j <= ends.Count(); ++j)
    if (ends.Get(j) <= ends.Get(j - 1)) return false;
  int32_t i = 1;
  for (int32_t j = 1; j <= ends.Count() && i <= list.fCount; ++j) {
    const int64_t last = ends.Get(j);
    if (last < list.Item(i)) continue;
    units.push_back({j, i});
    while (i <= list.fCount && list.Item(i) <= last) ++i;
  }
  return true;
}

void TBigMergeList::UnitRange(const std::vector<TUnit>& units, int32_t p, int32_t count,
                              int32_t& first, int32_t& last) {
  first = units[static_cast<size_t>(p - 1)].first;
  last = p < static_cast<int32_t>(units.size()) ? units[static_cast<size_t>(p)].first - 1 : count;
}

int64_t TBigMergeList::NextTarget(int32_t& position) {
  fTargetUnitPos = ++position;
  return fTargetUnits[static_cast<size_t>(position - 1)].unit;
}

int64_t TBigMergeList::NextSource(int32_t& position) {
  fSourceUnitPos = ++position;
  return fSourceUnits[static_cast<size_t>(position - 1)].unit;
}

void TBigMergeList::AddResult(int64_t value, bool exclude) {
  int32_t tFirst = 0, tLast = 0;
  UnitRange(fTargetUnits, fTargetUnitPos, fTargetCount, tFirst, tLast);
  if (exclude) {
    for (int32_t i = tFirst; i <= tLast; ++i) fResult.push_back(fTarget->Item(i));
    return;
  }
  int32_t sFirst = 0, sLast = 0;
  UnitRange(fSourceUnits, fSourceUnitPos, fSourceCount, sFirst, sLast);
  int64_t lastAdded = std::numeric_limits<int64_t>::min();
  auto add = [&](int64_t v) {
    if (v > lastAdded) {
      fResult.push_back(v);
      lastAdded = v;
    }
  };
  int32_t i = tFirst, k = sFirst;
  while (i <= tLast || k <= sLast) {
    if (k > sLast || (i <= tLast && fTarget->Item(i) <= fSource->Item(k)))
      add(fTarget->Item(i++));
    else
      add(fSource->Item(k++));
  }
}
