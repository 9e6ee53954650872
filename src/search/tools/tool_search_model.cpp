#include "search/tools/tool_search_model.h"

#include <algorithm>

#include "modules/tools/helps_display_list.h"
#include "modules/tools/helps_version.h"
#include "modules/tools/tool_fragments.h"
#include "search/search_functions.h"

namespace {

constexpr int16_t kToolSearchFailed = 39;  // list 7000

std::vector<int64_t> Sorted(std::vector<int64_t> values) {
  std::sort(values.begin(), values.end());
  values.erase(std::unique(values.begin(), values.end()), values.end());
  return values;
}

void ToRefList(const TToolSlotList& list, THelpsRefList& refs) {
  refs.SetItems(list.fPositions);
  refs.fEntireModule = list.fEntire;
}

TToolSlotList FromRefList(const THelpsRefList& refs) {
  TToolSlotList list;
  list.fEntire = refs.fEntireModule;
  for (int32_t n = 1; !refs.fEntireModule && n <= refs.fCount; ++n) list.fPositions.push_back(refs.Item(n));
  list.fPositions = Sorted(std::move(list.fPositions));
  return list;
}

}  // namespace

TToolSearchModel::TToolSearchModel(THelpsVersion* tool, int32_t field) : fTool(tool), fField(field) {}

bool TToolSearchModel::FindToolHighlights(const TToolSlotItem& item, TToolSlotList& list) {
  return fHighlights && fHighlights(item, list);
}

int32_t TToolSearchModel::EntryCount() const { return fTool != nullptr ? fTool->fArticleCount : 0; }

int32_t TToolSearchModel::EntryFirstUnit(int32_t entry) const {
  if (fTool == nullptr || !fTool->fArticleStart) return 1;
  if (entry >= 1 && entry <= fTool->fArticleCount) return fTool->fArticleStart->Get(entry);
  // One past the last entry: one past the last unit.
  return fTool->fDisplayList ? fTool->fDisplayList->GetEntryCount() + 1 : 1;
}

bool TToolSearchModel::ReadScanUnit(int32_t unit, TToolScanUnit& out) {
  TToolEntry entry;
  if (!ReadToolEntry(fTool, unit, entry, true)) return false;
  out.fText = std::move(entry.chars);
  out.fBoundaries = std::move(entry.wordStarts);
  return true;
}

bool TToolSearchModel::IsUnicode() const { return fTool != nullptr && fTool->IsUnicode(); }

bool TToolSearchModel::CombineToolRefLists(THelpsParseUnit& node, TToolSlotList& left, const TToolSlotList& right,
                                           bool filter, int16_t, int16_t) {
  if (dynamic_cast<TXORFunction*>(node.fFunction.get()) != nullptr) {
    // Words of the entries that only one side names.
    const int64_t m = fTool != nullptr && fTool->fPositionsPerArticle > 0 ? fTool->fPositionsPerArticle : 1;
    auto entries = [m](const TToolSlotList& l) {
      std::vector<int64_t> e;
      for (int64_t p : l.fPositions) e.push_back(p / m);
      return Sorted(std::move(e));
    };
    const std::vector<int64_t> a = entries(left);
    const std::vector<int64_t> b = entries(right);
    std::vector<int64_t> kept;
    for (int64_t p : left.fPositions)
      if (!std::binary_search(b.begin(), b.end(), p / m)) kept.push_back(p);
    for (int64_t p : right.fPositions)
      if (!std::binary_search(a.begin(), a.end(), p / m)) kept.push_back(p);
    left.fPositions = Sorted(std::move(kept));
    return true;
  }
  auto* andFunction = dynamic_cast<TANDFunction*>(node.fFunction.get());
  if (andFunction == nullptr) {
    // OR: every word of both sides.
    if (left.fEntire || right.fEntire) {
      left.fEntire = true;
      left.fPositions.clear();
      return true;
    }
    left.fPositions.insert(left.fPositions.end(), right.fPositions.begin(), right.fPositions.end());
    left.fPositions = Sorted(std::move(left.fPositions));
    return true;
  }
  if (filter) return false;  // position markers are filtered by the window's panes
  THelpsRefList list(fTool);
  THelpsRefList other(fTool);
  ToRefList(left, list);
  ToRefList(right, other);
  const bool distance = andFunction->fWithin && andFunction->fMaxDistance != kDistanceUnset;
  const int32_t lower =
      andFunction->fMinDistance == kDistanceUnset ? 0 : std::max(andFunction->fMinDistance, 0);
  CombineRefLists(list, other, andFunction->fNot, distance ? andFunction->fMaxDistance : 0, lower, distance,
                  andFunction->fRightBefore, andFunction->fRightAfter);
  left = FromRefList(list);
  return true;
}

void TToolSearchModel::ReportToolSearchFailure() {
  fFailureIndex = kToolSearchFailed;
  fFailureInsert = fTool != nullptr ? fTool->fModuleName : std::string();
}

bool TToolSearchModel::Run(THelpsParseUnit* root, TToolSlotList& result) {
  fCancelled = false;
  fFailureIndex = 0;
  fFailureInsert.clear();
  const bool ok = EvaluateToolUnit(root, *this, result);
  result.fPositions = Sorted(std::move(result.fPositions));
  return ok && !fCancelled;
}
