#include "search/search_functions.h"

#include <algorithm>
#include <cstdlib>
#include <set>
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

namespace {

// What the pair walks read of a hit.
struct THitKey {
  int32_t pos = 0;
  int32_t end = 0;  // pos + deltaHit
  int32_t firstWord = 0;
  bool nulls = false;
};

std::vector<THitKey> Keys(const TWordHit& hits) {
  const THitIndexArray& index = *hits.fHitIndex;
  std::vector<THitKey> keys(static_cast<size_t>(index.GetCount()));
  for (int32_t n = 1; n <= index.GetCount(); ++n) {
    THitKey& k = keys[static_cast<size_t>(n - 1)];
    k.pos = index.GetHitPos(n);
    k.end = k.pos + index.GetDeltaHit(n);
    k.firstWord = index.GetWdHit(1, n);
    k.nulls = index.GetNullCPos(1, n) != 0 && index.GetNullType(1, n) != ' ';
  }
  return keys;
}

// First index (0-based) whose pos is at least value.
size_t LowerBound(const std::vector<THitKey>& keys, int64_t value) {
  return static_cast<size_t>(std::lower_bound(keys.begin(), keys.end(), value,
                                              [](const THitKey& k, int64_t v) { return k.pos < v; }) -
                             keys.begin());
}

// Appends entries of two operands in ascending hitPos, one per hitPos.
void AppendChosen(TWordHit& result, const TWordHit& first, const std::vector<size_t>& fromFirst,
                  const TWordHit& second, const std::vector<size_t>& fromSecond) {
  std::vector<std::pair<int32_t, std::pair<int, size_t>>> all;
  all.reserve(fromFirst.size() + fromSecond.size());
  for (size_t i : fromFirst) all.push_back({first.fHitIndex->GetHitPos(static_cast<int32_t>(i + 1)), {0, i}});
  for (size_t j : fromSecond) all.push_back({second.fHitIndex->GetHitPos(static_cast<int32_t>(j + 1)), {1, j}});
  std::stable_sort(all.begin(), all.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  THitEntry e;
  bool any = false;
  int32_t last = 0;
  for (const auto& item : all) {
    if (any && item.first == last) continue;
    const TWordHit& from = item.second.first == 0 ? first : second;
    from.fHitIndex->GetEntry(static_cast<int32_t>(item.second.second + 1), e);
    result.AppendEntry(e);
    last = item.first;
    any = true;
  }
}

constexpr int64_t kNoLimit = int64_t{1} << 40;

}  // namespace

void TANDFunction::OrderedPairs(TWordHit& result, const TWordHit& first, const TWordHit& second) const {
  const std::vector<THitKey> xs = Keys(first);
  const std::vector<THitKey> ys = Keys(second);
  const int64_t limit = !fWithin ? kNoLimit : (fMaxDistance == 0 ? fMinDistance : fMaxDistance);
  std::vector<size_t> chosenX;
  std::vector<char> chosenY(ys.size(), 0);
  size_t suffixFrom = ys.size();  // without a distance every later hit follows too
  THitEntry x, y;
  for (size_t i = 0; i < xs.size(); ++i) {
    // Candidates start one word before the end (null words may touch it).
    size_t j = LowerBound(ys, int64_t{xs[i].end});
    bool found = false;
    first.fHitIndex->GetEntry(static_cast<int32_t>(i + 1), x);
    for (; j < ys.size() && ys[j].pos - int64_t{xs[i].end} <= limit; ++j) {
      if (!fWithin && j >= suffixFrom) {
        found = true;
        break;
      }
      second.fHitIndex->GetEntry(static_cast<int32_t>(j + 1), y);
      if (!Follows(x, y)) continue;
      found = true;
      if (!fWithin) {
        suffixFrom = std::min(suffixFrom, j);
        break;
      }
      chosenY[j] = 1;
    }
    if (found) chosenX.push_back(i);
  }
  std::vector<size_t> fromY;
  for (size_t j = 0; j < ys.size(); ++j)
    if (chosenY[j] || j >= suffixFrom) fromY.push_back(j);
  AppendChosen(result, first, chosenX, second, fromY);
}

void TANDFunction::AndNotOrdered(TWordHit& result, const TWordHit& left, const TWordHit& right) const {
  const std::vector<THitKey> ls = Keys(left);
  const std::vector<THitKey> rs = Keys(right);
  const int64_t limit = !fWithin ? kNoLimit : (fMaxDistance == 0 ? fMinDistance : fMaxDistance);
  int32_t maxDelta = 0;
  for (const THitKey& r : rs) maxDelta = std::max(maxDelta, r.end - r.pos);
  // Prefix minimum of the right hits' ends: the earliest-ending right hit so far.
  std::vector<int32_t> minEnd(rs.size());
  for (size_t j = 0; j < rs.size(); ++j) minEnd[j] = j == 0 ? rs[j].end : std::min(minEnd[j - 1], rs[j].end);
  std::vector<size_t> kept;
  THitEntry l, r;
  for (size_t i = 0; i < ls.size(); ++i) {
    const int32_t bound = i + 1 < ls.size() ? ls[i + 1].pos : ls[i].pos;
    // The walk examines the right hits before the bound and the first one at or after it.
    size_t k = LowerBound(rs, bound);
    if (k >= rs.size()) k = rs.empty() ? 0 : rs.size() - 1;
    bool related = false;
    if (!rs.empty()) {
      left.fHitIndex->GetEntry(static_cast<int32_t>(i + 1), l);
      if (fRightBefore) {
        size_t j = LowerBound(rs, ls[i].pos);
        if (!fWithin) {
          // Some examined right hit ends before this one begins (null words may touch it).
          related = minEnd[k] < ls[i].pos;
          for (size_t t = 0; t <= k && t < j && !related && ls[i].nulls; ++t) {
            right.fHitIndex->GetEntry(static_cast<int32_t>(t + 1), r);
            related = Follows(r, l);
          }
        } else {
          const size_t from = LowerBound(rs, int64_t{ls[i].pos} - limit - maxDelta - 1);
          for (size_t t = from; t <= k && t < rs.size() && !related; ++t) {
            right.fHitIndex->GetEntry(static_cast<int32_t>(t + 1), r);
            related = Follows(r, l);
          }
        }
      } else {
        for (size_t t = LowerBound(rs, ls[i].end); t <= k && t < rs.size() && !related; ++t) {
          if (rs[t].pos - int64_t{ls[i].end} > limit) break;
          right.fHitIndex->GetEntry(static_cast<int32_t>(t + 1), r);
          related = Follows(l, r);
        }
      }
    }
    const bool lastExamined = rs.empty() || k == rs.size() - 1;
    if (!related && (rs.empty() || rs[k].pos != ls[i].pos || lastExamined)) kept.push_back(i);
  }
  AppendChosen(result, left, kept, right, {});
}

void TANDFunction::PairsWithin(TWordHit& result, const TWordHit& left, const TWordHit& right) const {
  const std::vector<THitKey> ls = Keys(left);
  const std::vector<THitKey> rs = Keys(right);
  const int64_t limit = fMaxDistance == 0 ? fMinDistance : fMaxDistance;
  int32_t maxDelta = 0;
  for (const THitKey& r : rs) maxDelta = std::max(maxDelta, r.end - r.pos);
  std::vector<char> chosenL(ls.size(), 0), chosenR(rs.size(), 0);
  THitEntry l, r;
  for (size_t i = 0; i < ls.size(); ++i) {
    left.fHitIndex->GetEntry(static_cast<int32_t>(i + 1), l);
    // Right hits ending more than the distance before this one cannot pair.
    for (size_t j = LowerBound(rs, int64_t{ls[i].pos} - limit - maxDelta); j < rs.size(); ++j) {
      right.fHitIndex->GetEntry(static_cast<int32_t>(j + 1), r);
      if (WithinDistance(l, r)) {
        chosenL[i] = chosenR[j] = 1;
      } else if (r.hitPos >= l.hitPos) {
        break;
      }
    }
  }
  // Ascending, each hitPos once unless the first word differs.
  std::vector<std::pair<std::pair<int32_t, int32_t>, std::pair<int, size_t>>> all;
  for (size_t i = 0; i < ls.size(); ++i)
    if (chosenL[i]) all.push_back({{ls[i].pos, ls[i].firstWord}, {0, i}});
  for (size_t j = 0; j < rs.size(); ++j)
    if (chosenR[j]) all.push_back({{rs[j].pos, rs[j].firstWord}, {1, j}});
  std::stable_sort(all.begin(), all.end(), [](const auto& a, const auto& b) { return a.first.first < b.first.first; });
  THitEntry e;
  std::set<std::pair<int32_t, int32_t>> seen;
  for (const auto& item : all) {
    if (!seen.insert(item.first).second) continue;
    const TWordHit& from = item.second.first == 0 ? left : right;
    from.fHitIndex->GetEntry(static_cast<int32_t>(item.second.second + 1), e);
    result.AppendEntry(e);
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
