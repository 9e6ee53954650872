#include "windows/tools/tool_found_words.h"

#include <algorithm>
#include <memory>

#include "modules/text/word_group.h"
#include "modules/tools/helps_version.h"
#include "modules/tools/tool_fields.h"
#include "modules/tools/tool_refs.h"
#include "panes/browse/word_stat_arrays.h"
#include "search/parse_unit.h"
#include "search/search_term.h"
#include "search/tag_set.h"
#include "search/tools/tool_unit_eval.h"
#include "windows/search/word_stats.h"
#include "windows/tools/tool_hit_forms.h"

namespace {

struct TFoundWordsRun {
  THelpsVersion& tool;
  THelpsIndexList& index;
  TToolHitTables tables;
  bool throughSections;
  const std::vector<int64_t>& hits;  // sorted, unit form
};

// The word's index positions brought to unit form the way the search's own
// positions were.
std::vector<int64_t> WordUnitPositions(TFoundWordsRun& run, int32_t word) {
  THelpsRefList refs(&run.tool);
  if (!run.index.ReadWordRefs(word, refs)) return {};
  std::vector<int64_t> positions;
  positions.reserve(static_cast<size_t>(std::max(refs.fCount, 0)));
  for (int32_t n = 1; n <= refs.fCount; ++n) positions.push_back(refs.Item(n));
  std::sort(positions.begin(), positions.end());
  std::vector<int64_t> units;
  if (run.throughSections) {
    ConvertArticleHitsToSections(run.tables, positions, units);
    ConvertSectionHitsToUnitForm(run.tables, units);
  } else {
    ConvertArticleHitsToUnits(run.tables, positions, units);
  }
  return units;
}

// The tally of one slot: each of its words at every position that is a hit.
// Answers the number of occurrences found.
int32_t TallySlot(TFoundWordsRun& run, const TWdGroup& group, TStatWords& tally) {
  std::vector<int32_t> words = group.HitWords();
  std::sort(words.begin(), words.end());
  words.erase(std::unique(words.begin(), words.end()), words.end());
  const int64_t stride = std::max<int64_t>(run.tables.stride, 1);
  int32_t found = 0;
  for (int32_t word : words) {
    TWdStatInfo record;
    record.Word = word;
    for (int64_t position : WordUnitPositions(run, word)) {
      if (!std::binary_search(run.hits.begin(), run.hits.end(), position)) continue;
      tally.AddOccurrence(record, static_cast<int32_t>(position / stride), static_cast<int32_t>(position % stride));
      ++found;
    }
  }
  return found;
}

void RecordTerm(TFoundWordsRun& run, TWdSequence& term) {
  term.fStatWords.clear();
  term.fHitCount = 0;
  for (int32_t n = 1; n <= term.fNumTagSets; ++n) {
    auto tally = std::make_unique<TStatWords>(false, false, false);
    const TTagSet* slot = term.GetTagSet(n);
    if (slot != nullptr) {
      const TToolSlotItem item = ToolSlotItemOf(*slot);
      if (item.fGroup != nullptr && !item.fAllWords && !item.fScan && item.fHighlightCondition == 0) {
        const int32_t found = TallySlot(run, *item.fGroup, *tally);
        // A hit of the term is a hit of its first word.
        if (n == 1) term.fHitCount = found;
      }
    }
    term.fStatWords.push_back(std::move(tally));
  }
  term.fNumStatWords = static_cast<int16_t>(term.fStatWords.size());
}

void RecordUnit(TFoundWordsRun& run, TProtoParseUnit* unit) {
  if (unit == nullptr) return;
  if (!unit->IsLeaf()) {
    RecordUnit(run, unit->fLeft.get());
    RecordUnit(run, unit->fRight.get());
  } else if (unit->fTerm != nullptr) {
    RecordTerm(run, *unit->fTerm);
  }
}

}  // namespace

void RecordToolFoundWords(TProtoParseUnit* root, THelpsVersion& tool, THelpWdListInfo* field, bool throughSections,
                          const std::vector<int64_t>& unitHits) {
  if (root == nullptr || field == nullptr || field->wdGroupIndex == nullptr) return;
  std::vector<int64_t> hits = unitHits;
  if (!std::is_sorted(hits.begin(), hits.end())) std::sort(hits.begin(), hits.end());
  TFoundWordsRun run{tool, *field->wdGroupIndex, ToolHitTables(&tool), throughSections, hits};
  RecordUnit(run, root);
}
