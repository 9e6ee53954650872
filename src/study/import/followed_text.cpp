#include "study/import/followed_text.h"

#include <algorithm>

#include "foundation/string_arrays.h"
#include "modules/text/verse_match.h"
#include "modules/text/verse_table.h"
#include "modules/text/version.h"
#include "study/import/user_bible_import.h"

namespace {

std::vector<int16_t> MapEntries(const TIntArray* map, int32_t count) {
  std::vector<int16_t> entries;
  if (map == nullptr) return entries;
  for (int32_t n = 1; n <= count && n <= map->Count(); ++n) entries.push_back(map->Get(n));
  return entries;
}

// The first pair index of the chapters after absChapter, or one past the pairs.
int32_t NextGroupStart(const TVsTable& table, int32_t absChapter) {
  for (int32_t c = absChapter + 1; c <= table.fChapterCount; ++c)
    if (const int32_t start = table.fChapterExceptions->Get(c); start > 0) return start;
  return table.fExceptions->GetPairCount() + 1;
}

}  // namespace

bool MakeImportBaseFromText(const TVersion& text, TImportBase& base) {
  const TVsTable* table = text.fVsTable.get();
  if (table == nullptr || text.fBookNames == nullptr || text.fBookAbbrevs == nullptr || text.fNumBooks <= 0)
    return false;
  base = TImportBase();
  base.builtIn = false;
  for (int32_t book = 1; book <= text.fNumBooks; ++book) {
    base.names.push_back(book <= text.fBookNames->Count() ? text.fBookNames->Get(book) : std::string());
    base.abbreviations.push_back(book <= text.fBookAbbrevs->Count() ? text.fBookAbbrevs->Get(book)
                                                                     : base.names.back());
    std::vector<int16_t> verses;
    const int32_t first = table->ChaptersBeforeBook(book) + 1;
    const int32_t last = book <= table->fBookCount ? table->fBookChapterEnds.Get(book) : first - 1;
    for (int32_t c = first; c <= last; ++c) verses.push_back(static_cast<int16_t>(table->ChapterVerseCount(c)));
    base.chapterVerses.push_back(std::move(verses));
    int32_t firstChapter = 1;
    if (book <= table->fBookCount) table->GetFirstChapterNumber(book, firstChapter);
    base.firstChapters.push_back(static_cast<int16_t>(firstChapter));
  }
  return true;
}

void ApplyFollowedText(const TVersion& text, TVerseDetailsRec& d) {
  const TVsTable* table = text.fVsTable.get();
  const TVsMatch* match = text.fVsMatch.get();
  d.bookMatches.assign(d.bookNumbers.size(), {});
  d.chapterExceptions.resize(d.chapterVerseEnds.size(), 0);
  // The pairs are built anew: a chapter takes the followed text's pairs, else
  // keeps its own (a chapter marker), so no group is left unreferenced.
  const std::vector<int16_t> own = std::move(d.exceptions);
  d.exceptions.clear();
  std::vector<int16_t> ownStarts(d.chapterExceptions.size(), 0);
  ownStarts.swap(d.chapterExceptions);
  auto keepOwn = [&](size_t c) {
    const auto header = static_cast<size_t>(ownStarts[c]);
    if (header == 0 || 2 * header > own.size()) return;
    const auto count = static_cast<size_t>(std::max<int16_t>(own[2 * (header - 1)], 0));
    const size_t end = std::min(own.size(), 2 * (header + count));
    d.chapterExceptions[c] = static_cast<int16_t>(d.exceptions.size() / 2 + 1);
    d.exceptions.insert(d.exceptions.end(), own.begin() + static_cast<std::ptrdiff_t>(2 * (header - 1)),
                        own.begin() + static_cast<std::ptrdiff_t>(end));
  };
  // A text that names its chapters lends its labels, chapter by chapter.
  const bool labels = text.fNamedChapters && table != nullptr && table->fChapterTitles != nullptr;
  d.chapterLabels.clear();
  if (labels) d.chapterLabels.assign(d.chapterVerseEnds.size(), std::string());
  size_t chapter = 0;  // imported chapters, 0-based
  for (size_t b = 0; b < d.bookNumbers.size(); ++b) {
    const int32_t book = d.bookNumbers[b];
    const size_t chapters = static_cast<size_t>(d.bookChapterEnds[b]) - chapter;
    if (match != nullptr) {
      if (const TBookMatchRec* rec = match->BookMatch(book)) {
        d.bookMatches[b].match = MapEntries(rec->match.get(), rec->numMatch);
        d.bookMatches[b].inverse = MapEntries(rec->invMatch.get(), rec->numInvMatch);
      }
      d.bookNumbers[b] = static_cast<int16_t>(match->CanonOfBook(book));
    }
    const bool pairsToCopy = table != nullptr && table->fChapterExceptions != nullptr &&
                             table->fExceptions != nullptr && book <= table->fBookCount;
    if (!pairsToCopy)
      for (size_t j = 0; j < chapters; ++j) keepOwn(chapter + j);
    if (pairsToCopy) {
      const int32_t firstChapter = table->ChaptersBeforeBook(book) + 1;
      const int32_t lastChapter = table->fBookChapterEnds.Get(book);
      for (size_t j = 0; j < chapters; ++j) {
        const int32_t followed = firstChapter + static_cast<int32_t>(j);
        if (followed > lastChapter) {
          keepOwn(chapter + j);
          continue;
        }
        if (labels && followed <= table->fChapterTitles->Count())
          d.chapterLabels[chapter + j] = table->fChapterTitles->Get(followed);
        const int32_t start = table->fChapterExceptions->Get(followed);
        if (start <= 0) {
          keepOwn(chapter + j);
          continue;
        }
        // Copied pairs follow those already in the table.
        const int32_t end = NextGroupStart(*table, followed);
        d.chapterExceptions[chapter + j] = static_cast<int16_t>(d.exceptions.size() / 2 + 1);
        for (int32_t pair = start; pair < end; ++pair) {
          d.exceptions.push_back(table->fExceptions->GetStart(pair));
          d.exceptions.push_back(table->fExceptions->GetDiff(pair));
        }
      }
    }
    chapter += chapters;
  }
}
