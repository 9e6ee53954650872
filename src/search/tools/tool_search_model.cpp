#include "search/tools/tool_search_model.h"

#include <algorithm>

#include "highlights/hilite_apply.h"
#include "highlights/hilite_data.h"
#include "highlights/hilite_files.h"
#include "highlights/color_hilite.h"
#include "modules/text/version.h"
#include "modules/text/word_group.h"
#include "modules/tools/helps_display_list.h"
#include "modules/tools/helps_version.h"
#include "modules/tools/tool_fragments.h"
#include "search/search_functions.h"

namespace {

constexpr int16_t kToolSearchFailed = 39;  // list 7000
constexpr int32_t kAnyHighlightStyle = 32767;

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

bool FindToolHighlightWords(const THiliteToolInfoRec& hilites, int32_t style, int32_t standardStyle,
                            const TToolsRange* range, int64_t perEntry,
                            const std::function<bool(int32_t unit, std::vector<int32_t>& ends)>& boundaries,
                            const std::function<int32_t(int32_t unit)>& wordsBefore, std::vector<int64_t>& positions) {
  const bool anyStyle = style == kAnyHighlightStyle;
  const TToolHiliteArray& records = hilites.fToolHiliteInfo;
  for (int32_t n = 1; n <= hilites.GetNumParagraphs(); ++n) {
    int32_t first = 0;
    int32_t last = 0;
    hilites.GetHiliteRange(n, first, last);
    bool matched = false;
    std::vector<int32_t> ends;
    bool endsRead = false;
    int32_t before = 0;
    for (int32_t r = std::max(first, 1); r <= last && r <= records.GetHiliteCount(); ++r) {
      int32_t unit = 0, start = 0, stop = 0, recordStyle = 0, article = 0, relParagraph = 0;
      records.GetHilite(r, unit, start, stop, recordStyle, article, relParagraph);
      const bool styleMatches = anyStyle || recordStyle == style || recordStyle == standardStyle;
      bool inRange = range == nullptr;
      for (int32_t k = 1; !inRange && k <= range->GetCount(); ++k) {
        int32_t a = 0, b = 0;
        range->GetRange(k, a, b);
        inRange = article >= a && article <= b;
      }
      if (!styleMatches || !inRange) {
        if (matched) break;
        continue;
      }
      matched = true;
      if (!endsRead) {
        if (!boundaries(unit, ends)) return false;
        before = wordsBefore(unit);
        endsRead = true;
      }
      // The word holding a character: the first whose end lies beyond it.
      auto wordAt = [&ends](int32_t character) {
        const auto it = std::upper_bound(ends.begin(), ends.end(), character);
        return static_cast<int32_t>(it - ends.begin()) + 1;
      };
      const int32_t firstWord = wordAt(start);
      const int32_t lastWord = std::min(wordAt(std::max(stop - 1, start)), static_cast<int32_t>(ends.size()));
      for (int32_t w = firstWord; w <= lastWord; ++w)
        positions.push_back(static_cast<int64_t>(article) * perEntry + before + w);
    }
  }
  return !positions.empty();
}

bool TToolSearchModel::FindToolHighlights(const TToolSlotItem& item, TToolSlotList& list) {
  if (fHighlights) return fHighlights(item, list);
  if (fToolHilites == nullptr || item.fGroup == nullptr) return false;
  const int64_t perEntry = fTool != nullptr && fTool->fPositionsPerArticle > 0 ? fTool->fPositionsPerArticle : 1;
  auto boundaries = [this](int32_t unit, std::vector<int32_t>& ends) {
    TToolScanUnit read;
    if (!ReadScanUnit(unit, read)) return false;
    ends = std::move(read.fBoundaries);
    return true;
  };
  auto wordsBefore = [this](int32_t unit) {
    int32_t article = 0;
    int32_t relParagraph = 0;
    GetArticleAndParagraph(fTool, unit, article, relParagraph);
    int32_t words = 0;
    for (int32_t u = EntryFirstUnit(article); u < unit; ++u) {
      TToolScanUnit read;
      if (ReadScanUnit(u, read)) words += static_cast<int32_t>(read.fBoundaries.size());
    }
    return words;
  };
  list.fPositions.clear();
  const bool found = FindToolHighlightWords(*fToolHilites, item.fGroup->fValue1, item.fGroup->fValue2,
                                            SearchRange(), perEntry, boundaries, wordsBefore, list.fPositions);
  list.fPositions = Sorted(std::move(list.fPositions));
  return found;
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

namespace {

bool ReadOtherWindow(const TToolSearchModel& model, TObj* doc, TToolOtherWindow& out) {
  if (doc == nullptr) return false;
  return model.fOtherWindows ? model.fOtherWindows(doc, out) : ReadToolOtherWindow(doc, out);
}

}  // namespace

bool TToolSearchModel::MapOtherDocToToolEntries(THelpsParseUnit& unit, TToolSlotList& list) {
  TToolOtherWindow other;
  if (!ReadOtherWindow(*this, unit.fOtherDoc, other) || other.fText == nullptr) return false;
  return MapVersesToToolEntries(*this, *other.fText, other.fVerses, list);
}

bool TToolSearchModel::ExpandByLanguageFields(THelpsParseUnit& unit, TToolSlotList& list) {
  TToolOtherWindow other;
  if (!ReadOtherWindow(*this, unit.fOtherDoc, other) || other.fText == nullptr) return false;
  TToolTabLanguageFields fields(*this, other);
  const int64_t perEntry = fTool != nullptr && fTool->fPositionsPerArticle > 0 ? fTool->fPositionsPerArticle : 1;
  return ::ExpandByLanguageFields(fields, other.fText->fLang, perEntry, list);
}

void TToolSearchModel::TakeProgramHighlights() {
  fToolHilites = gColorHilite != nullptr && fTool != nullptr ? GetToolHiliteInfo(*gColorHilite, fTool->fModuleName)
                                                             : nullptr;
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
