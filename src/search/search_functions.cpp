#include "search/search_functions.h"

#include <algorithm>
#include <cstdlib>
#include <vector>

#include "modules/text/ref_list.h"
#include "modules/text/verse_table.h"
#include "search/word_hit.h"

namespace {

std::vector<int64_t> ItemsOf(const TRefList& list) {
  std::vector<int64_t> v;
  const int32_t n = list.GetCount();
  v.reserve(static_cast<size_t>(std::max(n, 0)));
  for (int32_t i = 1; i <= n; ++i) v.push_back(list.RefAt(i));
  return v;
}

// The chapter or book that holds a verse; the verse itself at scope 0.
int32_t UnitOf(int64_t verse, int16_t scope, const TVsTable* table) {
  if (scope == 0 || table == nullptr) return static_cast<int32_t>(verse);
  int32_t unit = 0;
  if (scope == 1)
    table->GetChapterOfVerse(static_cast<int16_t>(verse), unit);
  else
    table->GetBookOfVerse(static_cast<int16_t>(verse), unit);
  return unit;
}

void ReadEntry(const TWordHit& hits, int32_t n, THitEntry& entry) { hits.fHitIndex->GetEntry(n, entry); }

int32_t Count(const TWordHit& hits) { return hits.fHitIndex->GetCount(); }

bool HasNullWords(const THitEntry& e) { return e.nullCPos[0] != 0 && e.nullTypes[0] != ' '; }

// Appends in ascending hitPos; an entry at an already present hitPos is dropped.
void AddAscending(TWordHit& result, const THitEntry& entry) {
  const int32_t count = Count(result);
  int32_t i = count;
  while (i >= 1 && result.fHitIndex->GetHitPos(i) > entry.hitPos) --i;
  if (i >= 1 && result.fHitIndex->GetHitPos(i) == entry.hitPos) return;
  if (i == count) {
    result.AppendEntry(entry);
    return;
  }
  THitEntry copy = entry;
  for (TWordHit*& h : copy.localHits)
    if (h != nullptr) h = CloneWordHit(*h);
  result.fHitIndex->InsertEntry(copy, i + 1);
  ++result.fNumHits;
}

// Removes later duplicates (same start, span, first word and letter).
void RemoveDuplicates(TWordHit& result) {
  for (int32_t n = Count(result); n >= 2; --n) {
    const THitIndexArray& a = *result.fHitIndex;
    if (a.GetHitPos(n) == a.GetHitPos(n - 1) && a.GetDeltaHit(n) == a.GetDeltaHit(n - 1) &&
        a.GetWdHit(1, n) == a.GetWdHit(1, n - 1) && a.GetNullType(1, n) == a.GetNullType(1, n - 1)) {
      result.fHitIndex->FreeEntryLocalHits(n);
      result.fHitIndex->DeleteEntry(n);
      --result.fNumHits;
    }
  }
}

}  // namespace

// ---- verse lists -----------------------------------------------------------------

void IntersectRefLists(TRefList& left, const TRefList& right, int16_t scope, bool wordCheck, bool exclude,
                       const TVsTable* unitTable) {
  // An unresolved list stands for every verse: it neither narrows nor excludes.
  if (right.fTooCommon && !right.fEntireModule) return;
  if (left.fTooCommon && !left.fEntireModule && !exclude) {
    left.Assign(right);
    return;
  }
  if (right.fEntireModule) {
    if (exclude) left.Clear(false);
    return;
  }
  if (left.fEntireModule) {
    if (exclude) {
      left.Clear(false);
      left.FillEntireModule();
    } else {
      left.Assign(right);
      return;
    }
  }
  const int16_t unitScope = wordCheck ? 0 : scope;
  const std::vector<int64_t> a = ItemsOf(left);
  const std::vector<int64_t> b = ItemsOf(right);
  // Both lists ascend, so their units do too: one walk with a cursor.
  auto keep = [&](const std::vector<int64_t>& from, const std::vector<int64_t>& other, bool keepWhenPresent) {
    std::vector<int64_t> kept;
    kept.reserve(from.size());
    size_t j = 0;
    for (int64_t verse : from) {
      const int32_t unit = UnitOf(verse, unitScope, unitTable);
      while (j < other.size() && UnitOf(other[j], unitScope, unitTable) < unit) ++j;
      const bool present = j < other.size() && UnitOf(other[j], unitScope, unitTable) == unit;
      if (present == keepWhenPresent) kept.push_back(verse);
    }
    return kept;
  };
  std::vector<int64_t> out = keep(a, b, !exclude);
  if (!exclude && unitScope != 0) {
    // A chapter or book hit needs the right term's verses too: the final pass
    // scans from a unit's first candidate to its last.
    const std::vector<int64_t> fromRight = keep(b, a, true);
    std::vector<int64_t> both;
    both.reserve(out.size() + fromRight.size());
    std::set_union(out.begin(), out.end(), fromRight.begin(), fromRight.end(), std::back_inserter(both));
    out.swap(both);
  }
  left.fEntireModule = false;
  left.SetItems(out);
}

void MergeRefLists(TRefList& left, const TRefList& right) {
  if (left.fEntireModule || right.fEntireModule) {
    left.Clear(true);
    return;
  }
  if (right.fTooCommon) left.fTooCommon = true;
  const std::vector<int64_t> a = ItemsOf(left);
  const std::vector<int64_t> b = ItemsOf(right);
  std::vector<int64_t> out;
  out.reserve(a.size() + b.size());
  std::set_union(a.begin(), a.end(), b.begin(), b.end(), std::back_inserter(out));
  const bool tooCommon = left.fTooCommon;
  left.SetItems(out);
  left.fTooCommon = tooCommon;
}

// ---- TFunction ---------------------------------------------------------------------

TFunction::TFunction(int16_t scope, const TVsTable* unitTable, int16_t type)
    : fType(type), fScope(scope), fUnitTable(unitTable) {}

TFunction::~TFunction() = default;

void TFunction::CombineWordHits(TWordHit& result, const TWordHit& left, const TWordHit& right, bool& stop) {
  stop = false;
}

TFunction* CreateFunction(int16_t scope, const TVsTable* unitTable, int16_t code) {
  switch (code) {
    case kOpOr: return new TORFunction(scope, unitTable, code);
    case kOpXor: return new TXORFunction(scope, unitTable, code);
    default: return new TANDFunction(scope, unitTable, code);
  }
}

// ---- TANDFunction ------------------------------------------------------------------

TANDFunction::TANDFunction(int16_t scope, const TVsTable* unitTable, int16_t type)
    : TFunction(scope, unitTable, type) {
  fIsAnd = true;
  SetCodeFlag(type);
}

void TANDFunction::SetCodeFlag(int16_t code) {
  switch (code) {
    case kOpAnd: fPlainAnd = true; break;
    case kOpAndNot: fNot = true; break;
    case kOpAfter: fRightAfter = true; break;
    case kOpBefore: fRightBefore = true; break;
    case kOpWithin: fWithin = true; break;
    default: break;
  }
}

bool TANDFunction::HasCodeFlag(int16_t code) const {
  switch (code) {
    case kOpAnd: return fPlainAnd;
    case kOpAndNot: return fNot;
    case kOpAfter: return fRightAfter;
    case kOpBefore: return fRightBefore;
    case kOpWithin: return fWithin;
    default: return false;
  }
}

void TANDFunction::CombineRefLists(std::unique_ptr<TRefList>& left, std::unique_ptr<TRefList>& right,
                                   bool wordCheck) {
  if (!right) return;
  if (!left) {
    left = std::move(right);
    return;
  }
  IntersectRefLists(*left, *right, fScope, wordCheck, fNot, fUnitTable);
}

bool TANDFunction::Follows(const THitEntry& x, const THitEntry& y) const {
  const int32_t gap = y.hitPos - x.hitPos - x.deltaHit;
  const bool nulls = HasNullWords(x) || HasNullWords(y);
  if (!(gap > 0 || (gap >= 0 && nulls))) return false;
  if (!fWithin) return true;
  const int32_t g = std::abs(gap);
  if (fMaxDistance == 0) return g <= fMinDistance;
  return g >= fMinDistance && g <= fMaxDistance;
}

bool TANDFunction::WithinDistance(const THitEntry& l, const THitEntry& r) const {
  const int32_t measure = std::abs(r.hitPos + r.deltaHit - l.hitPos);
  if (fMaxDistance == 0) {
    if (measure >= 1 && measure <= fMinDistance) return true;
    return measure == 0 && (HasNullWords(l) || HasNullWords(r));
  }
  return measure >= fMinDistance && measure <= fMaxDistance;
}

void TANDFunction::OrderedPairs(TWordHit& result, const TWordHit& first, const TWordHit& second) const {
  const int32_t nx = Count(first);
  const int32_t ny = Count(second);
  THitEntry x, y;
  for (int32_t i = 1; i <= nx; ++i) {
    ReadEntry(first, i, x);
    bool added = false;
    for (int32_t j = 1; j <= ny; ++j) {
      ReadEntry(second, j, y);
      if (!Follows(x, y)) continue;
      if (!added) {
        AddAscending(result, x);
        added = true;
      }
      AddAscending(result, y);
    }
  }
}

void TANDFunction::AndNotOrdered(TWordHit& result, const TWordHit& left, const TWordHit& right) const {
  const int32_t nl = Count(left);
  const int32_t nr = Count(right);
  THitEntry l, r, next;
  for (int32_t i = 1; i <= nl; ++i) {
    ReadEntry(left, i, l);
    int32_t bound = l.hitPos;
    if (i < nl) {
      ReadEntry(left, i + 1, next);
      bound = next.hitPos;
    }
    bool related = false;
    int32_t j = 0;
    while (!related && j < nr) {
      ++j;
      ReadEntry(right, j, r);
      related = fRightBefore ? Follows(r, l) : Follows(l, r);
      if (j >= nr || r.hitPos >= bound) break;
    }
    if (!related && (j == 0 || r.hitPos != l.hitPos || j == nr)) AddAscending(result, l);
  }
}

void TANDFunction::PairsWithin(TWordHit& result, const TWordHit& left, const TWordHit& right) const {
  const int32_t nl = Count(left);
  const int32_t nr = Count(right);
  THitEntry l, r;
  int32_t lastPos = -1073741823;
  auto add = [&](const THitEntry& e) {
    if (e.hitPos > lastPos) {
      result.AppendEntry(e);
      lastPos = e.hitPos;
      return;
    }
    if (e.hitPos == lastPos) {
      for (int32_t k = 1; k <= Count(result); ++k)
        if (result.fHitIndex->GetHitPos(k) == e.hitPos && result.fHitIndex->GetWdHit(1, k) == e.wdHits[0])
          return;
      result.AppendEntry(e);
      return;
    }
    AddAscending(result, e);
  };
  for (int32_t i = 1; i <= nl; ++i) {
    ReadEntry(left, i, l);
    for (int32_t j = 1; j <= nr; ++j) {
      ReadEntry(right, j, r);
      if (WithinDistance(l, r)) {
        add(l);
        add(r);
      } else if (r.hitPos >= l.hitPos) {
        break;
      }
    }
  }
}

void TANDFunction::CombineWordHits(TWordHit& result, const TWordHit& left, const TWordHit& right, bool& stop) {
  const bool leftHas = left.fNumHits > 0;
  const bool rightHas = right.fNumHits > 0;
  const bool whole = left.fWholeVerse || right.fWholeVerse;
  if (!IsPositional()) {
    const bool qualified = fNot ? leftHas && !rightHas : leftHas && rightHas;
    if (!qualified) {
      result.Clear();
    } else if (whole) {
      result.SetWholeVerse();
    } else if (rightHas) {
      MergeWordHits(result, left, right);
    } else {
      left.CopyTo(result);
    }
    return;
  }
  if (whole) {
    if (fNot)
      result.Clear();
    else if (left.fWholeVerse && right.fWholeVerse)
      result.SetWholeVerse();
    else
      (left.fWholeVerse ? right : left).CopyTo(result);
    return;
  }
  if (leftHas && rightHas) {
    result.Clear();
    if (stop) return;
    if (fNot)
      AndNotOrdered(result, left, right);
    else if (fRightAfter)
      OrderedPairs(result, left, right);
    else if (fRightBefore)
      OrderedPairs(result, right, left);
    else
      PairsWithin(result, left, right);
    RemoveDuplicates(result);
  } else if (leftHas && fNot) {
    left.CopyTo(result);
  } else {
    result.Clear();
  }
}

// ---- TORFunction and TXORFunction ----------------------------------------------------

TORFunction::TORFunction(int16_t scope, const TVsTable* unitTable, int16_t type)
    : TFunction(scope, unitTable, type) {}

void TORFunction::CombineRefLists(std::unique_ptr<TRefList>& left, std::unique_ptr<TRefList>& right,
                                  bool wordCheck) {
  if (!right) return;
  if (!left) {
    left = std::move(right);
    return;
  }
  MergeRefLists(*left, *right);
}

void TORFunction::CombineWordHits(TWordHit& result, const TWordHit& left, const TWordHit& right, bool& stop) {
  if (left.fWholeVerse || right.fWholeVerse) {
    result.SetWholeVerse();
  } else if (left.fNumHits > 0 && right.fNumHits > 0) {
    MergeWordHits(result, left, right);
  } else {
    (right.fNumHits > 0 && left.fNumHits == 0 ? right : left).CopyTo(result);
  }
}

TXORFunction::TXORFunction(int16_t scope, const TVsTable* unitTable, int16_t type)
    : TORFunction(scope, unitTable, type),
      fAndPart(std::make_unique<TANDFunction>(scope, unitTable, kOpAnd)),
      fUnionHits(std::make_unique<TWordHit>()),
      fBothHits(std::make_unique<TWordHit>()) {}

TXORFunction::~TXORFunction() = default;

void TXORFunction::CombineWordHits(TWordHit& result, const TWordHit& left, const TWordHit& right, bool& stop) {
  TORFunction::CombineWordHits(*fUnionHits, left, right, stop);
  if (stop) return;
  fAndPart->CombineWordHits(*fBothHits, left, right, stop);
  if (stop) return;
  fAndPart->fNot = true;
  fAndPart->CombineWordHits(result, *fUnionHits, *fBothHits, stop);
  fAndPart->fNot = false;
  fUnionHits->Clear();
  fBothHits->Clear();
}

// ---- merge -------------------------------------------------------------------------

void MergeWordHits(TWordHit& result, const TWordHit& left, const TWordHit& right) {
  result.Clear();
  const int32_t nl = Count(left);
  const int32_t nr = Count(right);
  int32_t i = 1, j = 1;
  THitEntry e;
  int32_t lastPos = 0;
  auto take = [&](const TWordHit& from, int32_t n) {
    ReadEntry(from, n, e);
    if (Count(result) == 0 || e.hitPos >= lastPos) {
      // Nested hits stay shared until the copy below.
      result.fHitIndex->PutEntry(e, Count(result) + 1);
      ++result.fNumHits;
      lastPos = e.hitPos;
    }
  };
  while (i <= nl || j <= nr) {
    while (j <= nr && (i > nl || right.fHitIndex->GetHitPos(j) <= left.fHitIndex->GetHitPos(i))) take(right, j++);
    while (i <= nl && (j > nr || left.fHitIndex->GetHitPos(i) <= right.fHitIndex->GetHitPos(j))) take(left, i++);
  }
  // Duplicates still share their operand's nested hits: drop them before deepening.
  for (int32_t n = Count(result); n >= 2; --n) {
    const THitIndexArray& a = *result.fHitIndex;
    if (a.GetHitPos(n) == a.GetHitPos(n - 1) && a.GetDeltaHit(n) == a.GetDeltaHit(n - 1) &&
        a.GetWdHit(1, n) == a.GetWdHit(1, n - 1) && a.GetNullType(1, n) == a.GetNullType(1, n - 1)) {
      result.fHitIndex->DeleteEntry(n);
      --result.fNumHits;
    }
  }
  for (int32_t n = 1; n <= Count(result); ++n) result.DeepenLocalHits(n);
}
