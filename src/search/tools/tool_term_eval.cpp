#include "search/tools/tool_term_eval.h"

#include <algorithm>
#include <memory>

#include "modules/text/word_group.h"
#include "modules/tools/helps_version.h"
#include "modules/tools/tool_fields.h"
#include "modules/tools/tool_refs.h"

namespace {

constexpr uint32_t kScanProgressDelay = 90;  // ticks before the dialog opens
constexpr int32_t kScanProgressStep = 20;     // units between updates

int64_t PerEntry(TToolSearchWindow& window) {
  THelpsVersion* tool = window.Tool();
  return tool != nullptr && tool->fPositionsPerArticle > 0 ? tool->fPositionsPerArticle : 1;
}

}  // namespace

bool LookUpToolWords(TToolSearchWindow& window, int32_t field, const TWdGroup& group, TToolSlotList& list) {
  list = TToolSlotList{};
  THelpsVersion* tool = window.Tool();
  if (tool == nullptr || tool->fFields == nullptr || field < 1 || field > tool->fFields->GetCount()) return false;
  THelpWdListInfo* info = tool->fFields->GetInfo(field);
  if (info == nullptr || info->wdGroupIndex == nullptr) return false;
  THelpsRefList refs(tool);
  bool cancelled = false;
  bool ok = false;
  const TToolsRange* range = window.SearchRange();
  info->wdGroupIndex->SearchWords(group, refs, cancelled, ok, range != nullptr && range->HasRanges() ? range : nullptr);
  window.fCancelled = cancelled;
  if (!ok || cancelled) return false;
  list.fPositions.reserve(static_cast<size_t>(refs.fCount));
  for (int32_t n = 1; n <= refs.fCount; ++n) list.fPositions.push_back(refs.Item(n));
  std::sort(list.fPositions.begin(), list.fPositions.end());
  return true;
}

bool EvaluateToolSlot(TToolSearchWindow& window, int32_t field, const TToolSlotItem& item, TToolSlotList& list) {
  list = TToolSlotList{};
  // A parallel module always searches the window's current field.
  if (field == 0 || window.IsParallel()) field = window.CurrentSearchField();
  if (!item.fAllWords && !item.fScan && item.fHighlightCondition == 0) {
    if (item.fGroup == nullptr) return false;
    return LookUpToolWords(window, field, *item.fGroup, list);
  }
  list.fEntire = true;
  if (window.IsParallel()) return true;
  if (item.fHighlightCondition != 0) {
    // Found highlights are the slot's only places, never every position.
    const bool found = window.FindToolHighlights(item, list);
    list.fEntire = false;
    std::sort(list.fPositions.begin(), list.fPositions.end());
    return found && !list.fPositions.empty();
  }
  if (item.fScan) return ScanToolText(window, item.fScanText, list);
  return true;
}

bool EvaluateToolTerm(TToolSearchWindow& window, int32_t field, const std::vector<TToolSlotItem>& items,
                      TToolSlotList& result) {
  result = TToolSlotList{};
  if (items.empty()) return true;
  std::vector<TToolSlotList> slots(items.size());
  for (size_t k = 0; k < items.size(); ++k) {
    if (!EvaluateToolSlot(window, field, items[k], slots[k])) {
      result = std::move(slots[0]);
      return false;
    }
  }
  if (slots.size() == 1) {
    result = std::move(slots[0]);
    return true;
  }
  const bool allEntire =
      std::all_of(slots.begin(), slots.end(), [](const TToolSlotList& s) { return s.fEntire; });
  if (allEntire) {
    result = std::move(slots[0]);
    return true;
  }
  MatchConsecutiveSlots(slots, PerEntry(window));
  result.fPositions = UniteSlotPositions(slots);
  return true;
}

bool ScanToolText(TToolSearchWindow& window, const std::string& pattern, TToolSlotList& list) {
  const int64_t perEntry = PerEntry(window);
  const int32_t entries = window.EntryCount();
  // Entries to scan: the window's range, else every entry.
  std::vector<std::pair<int32_t, int32_t>> spans;
  const TToolsRange* range = window.SearchRange();
  if (range != nullptr && range->HasRanges()) {
    for (int32_t n = 1; n <= range->GetCount(); ++n) {
      int32_t first = 0;
      int32_t last = 0;
      range->GetRange(n, first, last);
      first = std::max(first, 1);
      last = std::min(last, entries);
      if (first <= last) spans.emplace_back(first, last);
    }
  } else if (entries > 0) {
    spans.emplace_back(1, entries);
  }
  list.fEntire = false;
  list.fPositions.clear();
  bool ok = true;
  const uint32_t start = gToolSearchTicks != nullptr ? gToolSearchTicks() : 0;
  std::unique_ptr<TToolSearchProgress> progress;
  for (const auto& [firstEntry, lastEntry] : spans) {
    const int32_t firstUnit = window.EntryFirstUnit(firstEntry);
    const int32_t endUnit = window.EntryFirstUnit(lastEntry + 1);
    const int32_t total = std::max(endUnit - firstUnit, 0);
    int32_t entry = firstEntry;
    int64_t wordsBefore = 0;
    for (int32_t unit = firstUnit; unit < endUnit && ok; ++unit) {
      while (entry < lastEntry && unit >= window.EntryFirstUnit(entry + 1)) {
        ++entry;
        wordsBefore = 0;
      }
      if ((unit - firstUnit) % kScanProgressStep == 0) {
        if (progress == nullptr && gToolSearchTicks != nullptr && gToolSearchProgressFactory != nullptr &&
            gToolSearchTicks() - start > kScanProgressDelay) {
          progress = gToolSearchProgressFactory();
        }
        if (progress != nullptr && !progress->ShowOK(unit - firstUnit + 1, total)) {
          window.fCancelled = true;
          break;
        }
      }
      TToolScanUnit text;
      if (!window.ReadScanUnit(unit, text)) {
        ok = false;
        break;
      }
      text.fEntry = entry;
      text.fWordsBefore = static_cast<int32_t>(wordsBefore);
      ScanToolUnit(text, pattern, window.IsUnicode(), perEntry, list.fPositions);
      wordsBefore += static_cast<int64_t>(text.fBoundaries.size());
    }
    if (window.fCancelled || !ok) break;
  }
  std::sort(list.fPositions.begin(), list.fPositions.end());
  list.fPositions.erase(std::unique(list.fPositions.begin(), list.fPositions.end()), list.fPositions.end());
  return ok && !window.fCancelled;
}

void KeepInEntriesOf(TToolSlotList& list, const TToolSlotList& found, int64_t perEntry) {
  if (found.fEntire) return;
  if (list.fEntire) {
    list = found;
    return;
  }
  if (perEntry < 1) perEntry = 1;
  std::vector<int64_t> entries;
  entries.reserve(list.fPositions.size());
  for (int64_t p : list.fPositions) entries.push_back(p / perEntry);
  std::sort(entries.begin(), entries.end());
  std::vector<int64_t> kept;
  for (int64_t p : found.fPositions) {
    if (std::binary_search(entries.begin(), entries.end(), p / perEntry)) kept.push_back(p);
  }
  list.fPositions = std::move(kept);
}

bool ExpandByLanguageFields(TToolLanguageFields& fields, int32_t language, int64_t perEntry, TToolSlotList& list) {
  std::vector<int32_t> passes;
  const int32_t first = fields.FieldForEntry(language + 3);
  if (first <= 1) {
    passes.push_back(fields.FieldForEntry(language));
  } else {
    passes.push_back(first);
    passes.push_back(fields.FieldForEntry(language));
  }
  std::vector<TToolSlotList> copies;
  for (int32_t field : passes) {
    if (field <= 1) return false;
    TToolSlotList copy = list;
    TToolSlotList found;
    if (!fields.FindFieldHits(field, found)) return false;
    KeepInEntriesOf(copy, found, perEntry);
    copies.push_back(std::move(copy));
  }
  list = std::move(copies[0]);
  if (copies.size() > 1) {
    if (list.fEntire || copies[1].fEntire) {
      list.fEntire = true;
      list.fPositions.clear();
    } else {
      list.fPositions.insert(list.fPositions.end(), copies[1].fPositions.begin(), copies[1].fPositions.end());
      std::sort(list.fPositions.begin(), list.fPositions.end());
      list.fPositions.erase(std::unique(list.fPositions.begin(), list.fPositions.end()), list.fPositions.end());
    }
  }
  return true;
}
