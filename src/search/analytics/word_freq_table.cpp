#include "search/analytics/word_freq_table.h"

#include <algorithm>
#include <memory>

#include "foundation/debug_log.h"
#include "foundation/string_arrays.h"
#include "foundation/text_convert.h"
#include "modules/text/module_blocks.h"
#include "modules/tools/helps_version.h"
#include "modules/text/text_list.h"
#include "modules/text/verse_table.h"
#include "modules/text/version.h"
#include "modules/text/word_group.h"
#include "platform/data/byte_buffer.h"
#include "platform/files/file.h"
#include "search/analytics/search_results.h"
#include "search/analytics/word_freq_doc.h"
#include "search/tab/search_doc.h"
#include "settings/records/analysis_display_rec.h"
#include "text/user/error_record.h"

namespace {

constexpr int32_t kWholeLastChapter = 9999;
// Before the first book of every later range in text order.
const char kRangeSeparator[] = "\r          - - -\r";

// Relative verse (1-based) of a verse index of the tables.
int32_t RelativeVerse(int32_t index) { return index - kVerseBase; }

int32_t BookFirstVerse(const TVsTable& table, int32_t book) {
  return book <= 1 ? 1 : RelativeVerse(table.fBookVerseEnds.Get(book - 1)) + 1;
}
int32_t BookLastVerse(const TVsTable& table, int32_t book) { return RelativeVerse(table.fBookVerseEnds.Get(book)); }
int32_t ChapterFirstVerse(const TVsTable& table, int32_t absChapter) {
  return absChapter <= 1 ? 1 : RelativeVerse(table.fChapterVerseEnds.Get(absChapter - 1)) + 1;
}
int32_t ChapterLastVerse(const TVsTable& table, int32_t absChapter) {
  return RelativeVerse(table.fChapterVerseEnds.Get(absChapter));
}

// Stream offset of verse r's first word; the word total past the last verse.
int64_t VerseStartOffset(const WdFreqWork& work, int32_t verse) {
  if (work.fToolUnits) return std::clamp(verse - 1, 0, work.fVerseCount);
  if (verse < 1) return 0;
  if (verse > work.fVerseCount) return work.fWordTotal;
  return work.fVerseStarts[static_cast<size_t>(verse - 1)];
}

int32_t BookOfVerse(const TVsTable& table, int32_t verse) {
  int32_t book = 0;
  table.GetBookOfVerse(static_cast<int16_t>(std::clamp(verse + kVerseBase, -32768, 32767)), book);
  return book;
}

int32_t ChapterOfVerse(const TVsTable& table, int32_t verse) {
  int32_t chapter = 0;
  table.GetChapterOfVerse(static_cast<int16_t>(std::clamp(verse + kVerseBase, -32768, 32767)), chapter);
  return chapter;
}

TTableRec* NewRow(const std::string& name, int32_t hits, int32_t words, int32_t verses, int32_t density,
                  bool isBook) {
  auto* row = new TTableRec();
  row->fName = name;
  row->fHits = hits;
  row->fWords = words;
  row->fVerses = verses;
  row->fRatio = RowRatio(density, hits, words);
  row->fVerseRatio = RowRatio(density, hits, verses);
  row->fIsBook = isBook;
  return row;
}

// The state of one table build: the running hit index and the pending group
// of books without hits.
class TTextTableBuilder {
 public:
  TTextTableBuilder(WdFreqWork& work, const TWdFreqOptions& options, TTableArray& table)
      : fWork(work), fOptions(options), fTable(table), fTextOrder(options.sortMode <= 1) {}

  void Build() {
    for (size_t r = 0; r < fWork.fRanges.size(); ++r) {
      const TWdFreqRange& range = fWork.fRanges[r];
      const int32_t firstBook = BookOfVerse(*fWork.fVerseTable, range.fFirstVerse);
      const int32_t lastBook = BookOfVerse(*fWork.fVerseTable, range.fLastVerse);
      for (int32_t book = firstBook; book >= 1 && book <= lastBook; ++book)
        AddBookRow(range, r > 0, book, book == firstBook, book == lastBook);
      FlushEmptyBooks();
    }
  }

 private:
  struct TSpan {
    int64_t start = 0;
    int64_t end = 0;
    int32_t firstVerse = 0;
    int32_t lastVerse = 0;
  };

  // Clamped to the range; verses counted within it too, so that a book cut
  // by a range is measured by the same stretch for words and verses.
  TSpan SpanOf(const TWdFreqRange& range, int32_t firstVerse, int32_t lastVerse) const {
    TSpan span;
    span.firstVerse = std::max(firstVerse, range.fFirstVerse);
    span.lastVerse = std::min(lastVerse, range.fLastVerse);
    span.start = std::max<int64_t>(VerseStartOffset(fWork, firstVerse), range.fStart);
    span.end = std::min<int64_t>(VerseStartOffset(fWork, lastVerse + 1), range.fEnd);
    if (span.end < span.start) span.end = span.start;
    return span;
  }

  // Hits inside the span from the hit index on; the index moves past every
  // position up to the span's end. Repeated positions count once.
  int32_t TakeHits(const TSpan& span, size_t& index, int64_t& lastCounted) const {
    int32_t hits = 0;
    const std::vector<int64_t>& hitsAt = fWork.fHitPositions;
    while (index < hitsAt.size() && hitsAt[index] <= span.end) {
      const int64_t position = hitsAt[index++];
      if (position <= span.start || (position <= lastCounted && !fWork.fToolUnits)) continue;
      lastCounted = position;
      ++hits;
    }
    return hits;
  }

  int32_t VersesOf(const TSpan& span) const { return std::max(span.lastVerse - span.firstVerse + 1, 0); }

  void AddBookRow(const TWdFreqRange& range, bool laterRange, int32_t book, bool firstOfRange, bool lastOfRange) {
    const TVsTable& verses = *fWork.fVerseTable;
    const std::string plainLabel = fWork.fBookLabel ? fWork.fBookLabel(book) : std::to_string(book);
    std::string label = plainLabel;
    if (fTextOrder && laterRange && firstOfRange && fTable.Count() > 0) label = kRangeSeparator + label;
    const TSpan span = SpanOf(range, BookFirstVerse(verses, book), BookLastVerse(verses, book));
    const size_t firstHit = fHitIndex;
    const int64_t lastBefore = fLastCounted;
    const int32_t hits = TakeHits(span, fHitIndex, fLastCounted);
    const int32_t words = CountWords(fWork, span.start, span.end);
    const int32_t verseCount = VersesOf(span);
    const bool chapters = fOptions.showChapters;
    if (hits > 0 || !fTextOrder || fOptions.oneRowPerUnit) {
      if (!fTextOrder || fOptions.oneRowPerUnit) {
        if (chapters)
          AddChapterRows(range, book, plainLabel, firstOfRange, lastOfRange, firstHit, lastBefore);
        else
          fTable.Add(NewRow(label, hits, words, verseCount, fWork.fDensity, true));
        return;
      }
      FlushEmptyBooks();
      fTable.Add(NewRow(label, hits, words, verseCount, fWork.fDensity, true));
      if (chapters) AddChapterRows(range, book, plainLabel, firstOfRange, lastOfRange, firstHit, lastBefore);
      return;
    }
    if (!fPending) {
      fPending = true;
      fPendingSingle = true;
      fPendingFirst = label;
      fPendingWords = fPendingVerses = 0;
    } else {
      fPendingSingle = false;
    }
    fPendingLast = plainLabel;
    fPendingWords += words;
    fPendingVerses += verseCount;
  }

  void FlushEmptyBooks() {
    if (!fPending) return;
    const std::string label = fPendingSingle ? fPendingFirst : fPendingFirst + " - " + fPendingLast;
    fTable.Add(NewRow(label, 0, fPendingWords, fPendingVerses, fWork.fDensity, true));
    fPending = false;
  }

  void AddChapterRows(const TWdFreqRange& range, int32_t book, const std::string& bookLabel, bool firstOfRange,
                      bool lastOfRange, size_t hitIndex, int64_t lastCounted) {
    const TVsTable& verses = *fWork.fVerseTable;
    int32_t first = verses.ChaptersBeforeBook(book) + 1;
    int32_t last = verses.fBookChapterEnds.Get(book);
    if (firstOfRange) first = std::max(first, range.fFirstChapter);
    if (lastOfRange) last = std::min(last, range.fLastChapter);
    const int16_t mode = fOptions.sortMode;
    const bool prefixed = mode > 1 || fOptions.oneRowPerUnit;
    const std::string prefix = bookLabel + " ";
    bool pending = false;
    std::string pendingFirst, pendingLast;
    int32_t pendingWords = 0, pendingVerses = 0, pendingCount = 0;
    auto flush = [&]() {
      if (!pending) return;
      std::string label = pendingCount == 1 ? pendingFirst : pendingFirst + "-" + pendingLast;
      if (mode > 1) label = prefix + label;
      fTable.Add(NewRow(label, 0, pendingWords, pendingVerses, fWork.fDensity, false));
      pending = false;
    };
    for (int32_t chapter = first; chapter <= last; ++chapter) {
      const TSpan span = SpanOf(range, ChapterFirstVerse(verses, chapter), ChapterLastVerse(verses, chapter));
      const int32_t hits = TakeHits(span, hitIndex, lastCounted);
      const int32_t words = CountWords(fWork, span.start, span.end);
      const int32_t verseCount = VersesOf(span);
      const std::string number =
          fWork.fChapterLabel ? fWork.fChapterLabel(book, chapter)
                              : std::to_string(chapter - verses.ChaptersBeforeBook(book));
      if (hits == 0 && mode <= 3 && !fOptions.oneRowPerUnit) {
        if (!pending) {
          pending = true;
          pendingFirst = number;
          pendingWords = pendingVerses = pendingCount = 0;
        }
        pendingLast = number;
        pendingWords += words;
        pendingVerses += verseCount;
        ++pendingCount;
        continue;
      }
      flush();
      fTable.Add(NewRow(prefixed ? prefix + number : number, hits, words, verseCount, fWork.fDensity, false));
    }
    flush();
  }

  WdFreqWork& fWork;
  const TWdFreqOptions& fOptions;
  TTableArray& fTable;
  const bool fTextOrder;
  size_t fHitIndex = 0;
  int64_t fLastCounted = 0;
  bool fPending = false;
  bool fPendingSingle = true;
  std::string fPendingFirst, fPendingLast;
  int32_t fPendingWords = 0;
  int32_t fPendingVerses = 0;
};

float SortKey(const TTableRec& row, int16_t mode) {
  switch (mode) {
    case 3: return static_cast<float>(row.fHits);
    case 4: return static_cast<float>(row.fWords);
    case 5: return static_cast<float>(row.fVerses);
    default: return row.fRatio;
  }
}

std::string ChapterLabelOf(const TVsTable& table, int32_t book, int32_t absChapter) {
  if (table.fChapterTitles != nullptr && absChapter <= table.fChapterTitles->Count()) {
    std::string title;
    table.fChapterTitles->Get(absChapter, title);
    if (!title.empty()) return title;
  }
  return std::to_string(table.GetChapterNumber(absChapter, table.ChaptersBeforeBook(book)));
}

// Entry ranges become ranges of the text: a chosen named range that was not
// taken as given is parsed again for this text.
bool ResolveRanges(const TWdFreqInput& input, TProtoVersion& module, TVsGroupArray& ranges) {
  ranges.CutToRanges(0);
  if (input.explicitRanges || input.verseRanges == nullptr || input.verseRanges->GetRangeCount() == 0) {
    if (input.verseRanges != nullptr) ranges.CopyRanges(*input.verseRanges, 1, input.verseRanges->GetRangeCount(), 1);
    return true;
  }
  // Without a named range the empty definition stands: the whole text.
  if (input.rangeIndex <= 1) return true;
  std::string definition;
  if (gSearchTabHooks.rangeDefinition == nullptr || !gSearchTabHooks.rangeDefinition(input.rangeIndex, definition))
    return false;
  if (!module.IsUnicode()) definition = AnsiToMacRoman(definition);
  TError error(nullptr, 0, false);
  bool err = false;
  module.ParseReferences(definition, ranges, err, false, true, error);
  return !err;
}

}  // namespace

TRecord* TTableRec::Clone() const {
  auto* copy = new TTableRec();
  copy->fName = fName;
  copy->fRatio = fRatio;
  copy->fVerseRatio = fVerseRatio;
  copy->fHits = fHits;
  copy->fWords = fWords;
  copy->fVerses = fVerses;
  copy->fIsBook = fIsBook;
  return copy;
}

float RowRatio(int32_t density, int32_t hits, int32_t count) {
  if (count <= 0) return 0.0f;
  return static_cast<float>(static_cast<double>(density) * hits / count);
}

int32_t CountWords(const WdFreqWork& work, int64_t start, int64_t end) {
  if (work.fToolUnits) return static_cast<int32_t>(std::max<int64_t>(end - start, 0));
  const int64_t stop = std::min<int64_t>(end, static_cast<int64_t>(work.fWordCodes.size()));
  const bool wide = work.fWideCodes;
  int32_t words = 0;
  for (int64_t i = std::max<int64_t>(start, 0); i < stop; ++i) {
    const int32_t code = work.fWordCodes[static_cast<size_t>(i)];
    if (wide ? code == -1 : code == 32767) {
      ++i;  // the code after an end marker is no word either
      continue;
    }
    if (wide ? code < -99 : code > 32500) continue;
    ++words;
  }
  return words;
}

bool CheckVerseStarts(WdFreqWork& work) {
  const int32_t tableVerses = work.fVerseTable != nullptr ? work.fVerseTable->GetVerseCount() : 0;
  work.fVerseCount = static_cast<int32_t>(work.fVerseStarts.size());
  bool ok = work.fVerseTable != nullptr && tableVerses <= work.fVerseCount;
  int64_t previous = 0;
  for (size_t n = 0; ok && n < work.fVerseStarts.size(); ++n) {
    const int64_t start = work.fVerseStarts[n];
    ok = start >= previous && start <= work.fWordTotal;
    previous = start;
  }
  if (!ok) {
    work.fError = true;
    WriteDebugLog("Word frequency: the verse starts do not fit the text's word stream");
  }
  return ok;
}

void MakeTextRanges(WdFreqWork& work, const TVsGroupArray* ranges) {
  work.fRanges.clear();
  const int32_t verses = work.fVerseTable != nullptr ? work.fVerseTable->GetVerseCount() : 0;
  const int32_t count = ranges != nullptr ? ranges->GetRangeCount() : 0;
  for (int32_t n = 1; n <= count; ++n) {
    int32_t first = RelativeVerse(ranges->GetFirstVerse(n));
    int32_t last = RelativeVerse(ranges->GetLastVerse(n));
    if (first > last) std::swap(first, last);
    first = std::max(first, 1);
    last = std::min(last, verses);
    if (first > last) continue;  // outside the text
    TWdFreqRange rec;
    rec.fFirstVerse = first;
    rec.fLastVerse = last;
    rec.fStart = rec.fStartAgain = VerseStartOffset(work, first);
    rec.fEnd = VerseStartOffset(work, last + 1);
    rec.fFirstChapter = ChapterOfVerse(*work.fVerseTable, first);
    rec.fLastChapter = ChapterOfVerse(*work.fVerseTable, last);
    work.fRanges.push_back(rec);
  }
  work.fWhole = work.fRanges.empty();
  if (work.fWhole) {
    TWdFreqRange whole;
    whole.fStart = whole.fStartAgain = 0;
    whole.fEnd = work.fWordTotal;
    whole.fFirstChapter = 1;
    whole.fLastChapter = kWholeLastChapter;
    whole.fFirstVerse = 1;
    whole.fLastVerse = verses;
    if (verses > 0) work.fRanges.push_back(whole);
  }
  work.fRangeCount = static_cast<int16_t>(std::min<size_t>(work.fRanges.size(), 32767));
}

void BuildTextTable(WdFreqWork& work, const TWdFreqOptions& options, TTableArray& table) {
  if (work.fError || work.fVerseTable == nullptr) return;
  TTextTableBuilder(work, options, table).Build();
}

void BuildToolTable(WdFreqWork& work, const TWdFreqOptions& options, TTableArray& table) {
  if (work.fError || work.fVerseTable == nullptr || !work.fToolUnits) return;
  TTextTableBuilder(work, options, table).Build();
}

std::function<std::string(int32_t)> WdFreqBookLabels(const TProtoVersion* module, bool nameList) {
  return [module, nameList](int32_t book) {
    std::string name;
    if (nameList && module->fBookNames != nullptr && book <= module->fBookNames->Count())
      module->fBookNames->Get(book, name);
    else
      module->GetBookName(book, name);
    return name;
  };
}

std::function<std::string(int32_t, int32_t)> WdFreqChapterLabels(const TVsTable* verses) {
  return [verses](int32_t book, int32_t absChapter) { return ChapterLabelOf(*verses, book, absChapter); };
}

void SortWordFreqTable(TTableArray& table, int16_t sortMode) {
  std::vector<TTableRec*> sorted;
  sorted.reserve(static_cast<size_t>(table.Count()));
  for (int32_t n = 1; n <= table.Count(); ++n) {
    TTableRec* row = table.Row(n);
    const float key = SortKey(*row, sortMode);
    // Binary search from the largest key down: an equal key goes before the
    // row probed, a larger one converged on keeps the new row after it.
    size_t low = 0, high = sorted.size();
    while (low < high) {
      const size_t mid = low + (high - low) / 2;
      const float probed = SortKey(*sorted[mid], sortMode);
      if (key == probed) {
        low = mid;
        break;
      }
      if (key > probed)
        high = mid;
      else
        low = mid + 1;
    }
    sorted.insert(sorted.begin() + static_cast<std::ptrdiff_t>(low), row);
  }
  for (size_t n = 0; n < sorted.size(); ++n) table.Put(sorted[n], static_cast<int32_t>(n + 1));
}

void ReadTextWords(TVersion& text, WdFreqWork& work) {
  if (work.fError) return;
  TTextList* list = text.fTextList.get();
  if (list == nullptr) {
    work.fError = true;
    return;
  }
  bool err = false;
  int32_t count = 0;
  const TLongIntArray* starts = list->GetTable(true, err, count);
  if (err || starts == nullptr) {
    work.fError = true;
    return;
  }
  work.fVerseStarts.resize(static_cast<size_t>(std::max(count, 0)));
  for (int32_t n = 1; n <= count; ++n) work.fVerseStarts[static_cast<size_t>(n - 1)] = starts->Get(n);
  work.fWordTotal = std::max(list->fWordCount, 0);
  work.fWideCodes = text.fWideCodes;
  work.fWordCodes.clear();
  if (list->InMemory()) {
    // A user Bible holds its stream in memory: read verse by verse.
    work.fWordCodes.reserve(static_cast<size_t>(work.fWordTotal));
    TLongIntArray codes;
    for (int32_t verse = 1; verse <= count && !err; ++verse) {
      int32_t length = 0;
      codes.Clear();
      list->ReadEntryWords(verse - 32767, true, err, length, codes, 0);
      for (int32_t i = 1; i <= std::min(length, codes.Count()); ++i) work.fWordCodes.push_back(codes.Get(i));
    }
  } else {
    // The whole stream in one block; the read checks it against the file.
    TFile* file = list->GetModuleFile();
    const int32_t width = list->fWide ? 4 : 2;
    TByteBuffer block;
    if (file == nullptr) err = true;
    if (!err) ReadModuleBlockAt(file, block, list->fStreamOffset, work.fWordTotal * width, err);
    if (!err) {
      work.fWordCodes.resize(static_cast<size_t>(work.fWordTotal));
      for (int64_t i = 0; i < work.fWordTotal; ++i)
        work.fWordCodes[static_cast<size_t>(i)] = width == 4 ? block.GetInt32(static_cast<int32_t>(i * 4), file->fSwap)
                                                             : block.GetInt16(static_cast<int32_t>(i * 2), file->fSwap);
    }
  }
  if (err || static_cast<int64_t>(work.fWordCodes.size()) != work.fWordTotal) {
    work.fError = true;
    WriteDebugLog("Word frequency: the text's word codes could not be read");
  }
}

TWdFreqInput WdFreqInputOf(const TSearchResults& results) {
  TWdFreqInput input;
  input.phraseHits = results.fPhraseHits.get();
  input.phraseHitCount = results.fNPhraseHits;
  input.verseRanges = results.fVerseRanges.get();
  input.explicitRanges = results.fExplicitRanges;
  input.rangeIndex = results.fRangeIndex;
  return input;
}

bool ComputeWordFrequency(const TSearchResults& results, TProtoVersion* module, const TWdFreqDisplayRec& settings,
                          bool oneRowPerUnit, TWdFreqDoc* document, TTableArray& table) {
  if (auto* tool = dynamic_cast<THelpsVersion*>(module))
    return ComputeToolWordFrequency(results, *tool, settings, oneRowPerUnit, document, table);
  return ComputeWordFrequency(WdFreqInputOf(results), module, settings, oneRowPerUnit, document, table);
}

bool ComputeWordFrequency(const TWdFreqInput& input, TProtoVersion* module, const TWdFreqDisplayRec& settings,
                          bool oneRowPerUnit, TWdFreqDoc* document, TTableArray& table) {
  table.FreeAll();
  WdFreqWork work;
  auto* text = dynamic_cast<TVersion*>(module);
  // Tool modules keep their own ranges and mapping; only texts are tabled here.
  if (text == nullptr || text->fVsTable == nullptr) work.fError = true;
  if (!work.fError) {
    work.fVerseTable = text->fVsTable.get();
    work.fBookCount = 0;
    work.fDensity = settings.nwddensity;
    const int32_t hits = input.phraseHits != nullptr ? std::min(input.phraseHitCount, input.phraseHits->Count()) : 0;
    work.fHitPositions.reserve(static_cast<size_t>(std::max(hits, 0)));
    for (int32_t n = 1; n <= hits; ++n) work.fHitPositions.push_back(input.phraseHits->Get(n));
    // The running index needs them ascending.
    if (!std::is_sorted(work.fHitPositions.begin(), work.fHitPositions.end()))
      std::sort(work.fHitPositions.begin(), work.fHitPositions.end());
    work.fHitCount = static_cast<int32_t>(work.fHitPositions.size());
    ReadTextWords(*text, work);
    CheckVerseStarts(work);
  }
  TVsGroupArray ranges;
  if (!work.fError && !ResolveRanges(input, *text, ranges)) work.fError = true;
  if (!work.fError) {
    MakeTextRanges(work, &ranges);
    work.fBookLabel = WdFreqBookLabels(text, text->fCorpus > 0 || document == nullptr);
    work.fChapterLabel = WdFreqChapterLabels(work.fVerseTable);
    TWdFreqOptions options;
    options.sortMode = settings.tablesortmode;
    options.showChapters = settings.showchapters;
    options.oneRowPerUnit = oneRowPerUnit;
    options.forDocument = document != nullptr;
    BuildTextTable(work, options, table);
  }
  if (work.fError) {
    table.FreeAll();
    return false;
  }
  if (settings.tablesortmode > 1) SortWordFreqTable(table, settings.tablesortmode);
  if (document != nullptr) document->WriteTableReport(table, false);
  return true;
}
