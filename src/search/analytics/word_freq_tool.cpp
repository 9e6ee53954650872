#include <algorithm>
#include <cstdint>

#include "foundation/debug_log.h"
#include "modules/text/verse_table.h"
#include "modules/tools/article_titles.h"
#include "modules/tools/helps_version.h"
#include "modules/tools/tool_refs.h"
#include "search/analytics/search_results.h"
#include "search/analytics/word_freq_doc.h"
#include "search/analytics/word_freq_table.h"
#include "settings/records/analysis_display_rec.h"

// A tool keyed to Bible verses is tabled by the verses its articles stand
// for: rows measure verses, and a hit belongs to the verse of its article.

namespace {

// The article's verse, 1-based within the tool's verse table; 0 when the
// article is keyed to no verse.
int32_t ToolArticleVerse(THelpsVersion& tool, int32_t article) {
  int16_t verse = 0;
  if (!GetArticleTitleVerse(&tool, article, verse) || verse == 0) return 0;
  const int32_t relative = verse - kVerseBase;
  const int32_t count = tool.fVsTable != nullptr ? tool.fVsTable->GetVerseCount() : 0;
  return relative >= 1 && relative <= count ? relative : 0;
}

int32_t ToolChapterOfVerse(const TVsTable& table, int32_t verse) {
  int32_t chapter = 0;
  table.GetChapterOfVerse(static_cast<int16_t>(verse + kVerseBase), chapter);
  return chapter;
}

}  // namespace

void InitToolRanges(WdFreqWork& work, THelpsVersion& tool, const TToolsRange* articleRanges) {
  work.fRanges.clear();
  work.fToolUnits = true;
  work.fVerseTable = tool.fVsTable.get();
  if (work.fVerseTable == nullptr) {
    work.fError = true;
    WriteDebugLog("Word frequency: the tool has no verse table");
    return;
  }
  work.fVerseCount = work.fVerseTable->GetVerseCount();
  work.fBookCount = static_cast<int16_t>(work.fVerseTable->fBookCount);
  const int32_t articles = std::max(tool.fArticleCount, 0);
  const int32_t count = articleRanges != nullptr ? articleRanges->GetCount() : 0;
  work.fWhole = count == 0;
  bool anyKeyed = false;
  for (int32_t n = 1; n <= std::max(count, 1); ++n) {
    int32_t first = 1, last = articles;
    if (count > 0) articleRanges->GetRange(n, first, last);
    if (first > last) std::swap(first, last);
    first = std::max(first, 1);
    last = std::min(last, articles);
    // The range runs from its first to its last article keyed to a verse.
    int32_t firstVerse = 0, lastVerse = 0;
    int32_t a = last;
    for (; a >= first && lastVerse == 0; --a) lastVerse = ToolArticleVerse(tool, a);
    for (int32_t b = first; b <= a + 1 && firstVerse == 0; ++b) firstVerse = ToolArticleVerse(tool, b);
    if (lastVerse == 0 || firstVerse == 0) continue;
    anyKeyed = true;
    if (firstVerse > lastVerse) std::swap(firstVerse, lastVerse);
    TWdFreqRange range;
    range.fFirstVerse = firstVerse;
    range.fLastVerse = lastVerse;
    range.fStart = range.fStartAgain = firstVerse - 1;
    range.fEnd = lastVerse;
    range.fFirstChapter = ToolChapterOfVerse(*work.fVerseTable, firstVerse);
    range.fLastChapter = ToolChapterOfVerse(*work.fVerseTable, lastVerse);
    work.fRanges.push_back(range);
  }
  if (!anyKeyed && articles > 0 && ToolArticleVerse(tool, 1) == 0 && work.fWhole) {
    // Not one article leads to a verse: the Scripture field cannot be read.
    WriteDebugLog("Word frequency: no article of the tool is keyed to a verse");
  }
  work.fRangeCount = static_cast<int16_t>(std::min<size_t>(work.fRanges.size(), 32767));
}

void SplitToolRangesByBook(WdFreqWork& work) {
  // A range that skips books is not cut there: its book walk shows the
  // skipped books as one row without hits, so their span is counted once and
  // never as an extra record that ends before it starts.
  work.fWordTotal = 0;
  for (TWdFreqRange& range : work.fRanges) {
    if (range.fEnd < range.fStart) std::swap(range.fStart, range.fEnd);
    work.fWordTotal += range.fEnd - range.fStart;
  }
}

void MapToolHits(WdFreqWork& work, THelpsVersion& tool, const TInt64Array* hits, int32_t hitCount) {
  std::vector<int64_t> positions;
  const int32_t count = hits != nullptr ? std::min(hitCount, hits->Count()) : 0;
  positions.reserve(static_cast<size_t>(std::max(count, 0)));
  for (int32_t n = 1; n <= count; ++n) positions.push_back(hits->Get(n));
  std::sort(positions.begin(), positions.end());
  positions.erase(std::unique(positions.begin(), positions.end()), positions.end());
  const int64_t factor = std::max(tool.fPositionsPerArticle, 1);
  work.fHitPositions.clear();
  work.fHitPositions.reserve(positions.size());
  for (int64_t position : positions) {
    // A search window keeps its hits by the display unit that shows them;
    // an article may take several units.
    const int64_t unit = position / factor;
    if (unit < 1 || unit > INT32_MAX) continue;
    const int64_t article = tool.fArticleStart ? tool.FindArticle(static_cast<int32_t>(unit)) : unit;
    if (article < 1 || article > tool.fArticleCount) continue;
    const int32_t verse = ToolArticleVerse(tool, static_cast<int32_t>(article));
    if (verse > 0) work.fHitPositions.push_back(verse);
  }
  // Articles need not follow the verse order; the running index needs it.
  std::sort(work.fHitPositions.begin(), work.fHitPositions.end());
  work.fHitCount = static_cast<int32_t>(work.fHitPositions.size());
}

bool ComputeToolWordFrequency(const TSearchResults& results, THelpsVersion& tool, const TWdFreqDisplayRec& settings,
                              bool oneRowPerUnit, TWdFreqDoc* document, TTableArray& table) {
  table.FreeAll();
  WdFreqWork work;
  // Tools count per a tenth of the density: rows measure verses, not words.
  work.fDensity = std::max(settings.nwddensity / 10, 1);
  InitToolRanges(work, tool, results.fToolRangeCount > 0 ? results.fToolFields.get() : nullptr);
  if (!work.fError) {
    SplitToolRangesByBook(work);
    MapToolHits(work, tool, results.fHits.get(), results.fNHits);
    work.fBookLabel = WdFreqBookLabels(&tool, tool.fCorpus > 0 || document == nullptr);
    work.fChapterLabel = WdFreqChapterLabels(work.fVerseTable);
    TWdFreqOptions options;
    options.sortMode = settings.tablesortmode;
    options.showChapters = settings.showchapters;
    options.oneRowPerUnit = oneRowPerUnit;
    options.forDocument = document != nullptr;
    BuildToolTable(work, options, table);
  }
  if (work.fError) {
    table.FreeAll();
    return false;
  }
  if (settings.tablesortmode > 1) SortWordFreqTable(table, settings.tablesortmode);
  if (document != nullptr) document->WriteTableReport(table, true);
  return true;
}
