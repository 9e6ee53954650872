#include "modules/text/verse_table.h"

#include <algorithm>
#include <cstdlib>

#include "foundation/setting_descriptors.h"
#include "foundation/settings_cache.h"
#include "foundation/string_arrays.h"
#include "foundation/threads.h"
#include "modules/text/module_blocks.h"
#include "platform/data/byte_buffer.h"
#include "platform/files/file.h"

std::atomic<bool> gVerseAnalysisRunning{false};

namespace {

constexpr int32_t kStandardVerseCounts[66] = {
    1533, 1213, 859, 1288, 959, 658, 618, 85,  810, 695, 816, 719, 942, 822, 280, 406, 167,
    1070, 2577, 915, 222, 117, 1292, 1364, 154, 1273, 357, 197, 73, 146, 21, 48, 105, 47,
    56,   53,   38,  211, 55,  1071, 678, 1151, 879, 1007, 433, 437, 257, 149, 155, 104, 95,
    89,   47,   113, 83,  46,  25,   303, 108, 105, 61,   105, 13,  14,  25,  404};

constexpr int32_t kOldTitleRecordSize = 16;

}  // namespace

void GetStandardBookVerseCount(int32_t book, int32_t& count) {
  count = book >= 1 && book <= 66 ? kStandardVerseCounts[book - 1] : 0;
}

// ---- TExceptionRec / TExceptionArray ------------------------------------------

void TExceptionRec::ReadFromBuffer(TByteBuffer* buffer, int32_t& pos, bool swap) {
  if (buffer != nullptr) {
    fRefVerse = buffer->GetInt16(pos, swap);
    fDiff = buffer->GetInt16(pos + 2, swap);
  }
  pos += 4;
}

void TExceptionRec::WriteToBuffer(TByteBuffer* buffer, int32_t& pos, bool swap) const {
  if (buffer != nullptr) {
    buffer->PutInt16(pos, fRefVerse, swap);
    buffer->PutInt16(pos + 2, fDiff, swap);
  }
  pos += 4;
}

TUStrArray* TExceptionArray::GetFieldNames() const {
  auto* names = new TUStrArray();
  names->Add(u"refVerse");
  names->Add(u"diff");
  return names;
}

TExceptionArray* TExceptionArray::Clone() const {
  auto* copy = new TExceptionArray(std::max<uint32_t>(1, GetGrowBy() / 2));
  copy->Assign(*this);
  return copy;
}

void TExceptionArray::PutPair(int16_t start, int16_t diff, int32_t n) {
  Put(start, 2 * n - 1);
  Put(diff, 2 * n);
}

void TExceptionArray::InsertPair(int16_t start, int16_t diff, int32_t n) {
  Insert(diff, 2 * n - 1);
  Insert(start, 2 * n - 1);
}

void TExceptionArray::CopyPairs(const TExceptionArray& source, int32_t sourcePair, int32_t count,
                                int32_t destPair) {
  CopyRange(source, 2 * (sourcePair - 1), 2 * count, 2 * (destPair - 1));
}

// ---- TVsTable: reading --------------------------------------------------------

TVsTable::TVsTable()
    : fChapterExceptions(std::make_unique<TIntArray>()),
      fExceptions(std::make_unique<TExceptionArray>(8)) {}

TVsTable::~TVsTable() = default;

TVsTable* TVsTable::CreateEmpty() { return new TVsTable(); }

TVsTable::TVsTable(TFile* file, int32_t bookCount, bool hasChapterTitles, bool corpusOne,
                   bool newTitleLayout, bool& error)
    : TVsTable() {
  error = false;
  fCorpusOne = corpusOne;
  ReadBody(file, bookCount, hasChapterTitles, newTitleLayout, error);
  ReadExceptions(file, fChapterCount, error);
  if (hasChapterTitles) ReadChapterTitles(file, newTitleLayout, error);
}

void TVsTable::ReadBody(TFile* file, int32_t bookCount, bool hasChapterTitles,
                        bool newTitleLayout, bool& error) {
  int32_t books = bookCount > 0 ? bookCount : ReadModuleInt32(file, error);
  if (!error && books < 0) error = true;
  if (error) return;
  ReadModuleInt16Array(file, fBookChapterEnds, books, error);
  ReadModuleInt16Array(file, fBookVerseEnds, books, error);
  if (error) return;
  fBookCount = books;
  const int32_t chapters = ReadModuleInt32(file, error);
  if (!error && chapters < 0) error = true;
  ReadModuleInt16Array(file, fChapterVerseEnds, chapters, error);
  if (!error) fChapterCount = chapters;
}

void TVsTable::ReadExceptions(TFile* file, int32_t chapterCount, bool& error) {
  ReadModuleInt16Array(file, *fChapterExceptions, chapterCount, error);
  const int32_t count = ReadModuleInt32(file, error);
  fExceptions->Clear();
  if (error) return;
  if (count < 0) {
    error = true;
    return;
  }
  if (count == 0) return;
  TByteBuffer buffer;
  TExceptionRec rec;
  ReadModuleBlock(file, buffer, static_cast<int64_t>(rec.GetFlattenedSize()) * count, error);
  if (error) return;
  buffer.GetIntArray(0, 1, 2 * count, file->fSwap, *fExceptions);
  fExceptionCount = count;
}

void TVsTable::ReadChapterTitles(TFile* file, bool newTitleLayout, bool& error) {
  if (error) return;
  auto titles = std::make_unique<TStrArray>();
  TByteBuffer buffer;
  const bool swap = file->fSwap;
  if (newTitleLayout) {
    TByteBuffer ends;
    ReadModuleBlock(file, ends, static_cast<int64_t>(fChapterCount) * 4, error);
    const int32_t total = ReadModuleInt32(file, error);
    ReadModuleBlock(file, buffer, total, error);
    if (error) return;
    int32_t from = 0;
    for (int32_t n = 0; n < fChapterCount; ++n) {
      const int32_t to = ends.GetInt32(n * 4, swap);
      if (to < from || to > total) {
        error = true;  // an end offset outside the title bytes
        return;
      }
      std::string title;
      buffer.GetStrBytes(from, to - from, title);
      titles->Add(title);
      from = to;
    }
  } else {
    ReadModuleBlock(file, buffer, static_cast<int64_t>(fChapterCount) * kOldTitleRecordSize,
                    error);
    if (error) return;
    for (int32_t n = 0; n < fChapterCount; ++n) {
      std::string title;
      buffer.GetPString(n * kOldTitleRecordSize, kOldTitleRecordSize, title);
      titles->Add(title);
    }
  }
  fChapterTitles = std::move(titles);
}

TSntcTable::TSntcTable(TFile* file, int32_t bookCount, bool& error) {
  error = false;
  ReadBody(file, bookCount, false, false, error);
  ReadExceptions(file, fChapterCount, error);
}

void TSntcTable::ReadExceptions(TFile* file, int32_t chapterCount, bool& error) {
  fChapterExceptions.reset();
  fExceptions.reset();
  fExceptionCount = 0;
}

// ---- TVsTable: exceptions -----------------------------------------------------

int32_t TVsTable::GetExceptionEntryCount(int32_t absChapter) const {
  if (fChapterExceptions == nullptr || fExceptions == nullptr) return 0;
  const int32_t group = fChapterExceptions->Get(absChapter);
  if (group <= 0 || group > fExceptions->GetPairCount()) return 0;
  // Entries past the stored pairs are not there.
  return std::clamp<int32_t>(fExceptions->GetStart(group), 0,
                             fExceptions->GetPairCount() - group);
}

bool TVsTable::GetExceptionEntry(int32_t absChapter, int32_t k, TExceptionEntry& entry) const {
  if (k < 1 || k > GetExceptionEntryCount(absChapter)) return false;
  const int32_t pair = fChapterExceptions->Get(absChapter) + k;
  int32_t start = fExceptions->GetStart(pair);
  if (start < -256) start += 65536;
  entry.rawStart = start;
  entry.carriesChapter = start >= 256 || start < 0;
  entry.chapter = start < 0 ? 0 : start / 256;
  entry.verse = std::abs(start) % 256;
  entry.diff = fExceptions->GetDiff(pair);
  return true;
}

bool TVsTable::ChapterStartsAtZero(int32_t absChapter) const {
  TExceptionEntry e;
  return GetExceptionEntry(absChapter, 1, e) && e.verse == 1 && e.diff == -1;
}

bool TVsTable::BookRenumbersChapters(int32_t book) const {
  TExceptionEntry e;
  return GetExceptionEntry(fBookChapterEnds.Get(book), 1, e) && e.carriesChapter;
}

void TVsTable::ToDisplayNumbers(int32_t absChapter, int32_t& chapter, int32_t& verse) const {
  const int32_t k = GetExceptionEntryCount(absChapter);
  int32_t diff = 0;
  for (int32_t i = 1; i <= k; ++i) {
    TExceptionEntry e;
    GetExceptionEntry(absChapter, i, e);
    if (e.carriesChapter) chapter = e.chapter;
    if (verse < e.verse) break;
    diff = e.diff;
  }
  verse += diff;
}

void TVsTable::FromDisplayVerse(int32_t book, int32_t absChapter, int32_t& verse,
                                bool& beyondChapter) const {
  beyondChapter = false;
  const int32_t n = ChapterVerseCount(absChapter);
  const int32_t k = GetExceptionEntryCount(absChapter);
  if (k > 0) {
    TExceptionEntry first;
    GetExceptionEntry(absChapter, 1, first);
    if (!(first.verse > 1 && verse < first.verse)) {
      bool found = false;
      for (int32_t i = 1; i <= k && !found; ++i) {
        TExceptionEntry e, next;
        GetExceptionEntry(absChapter, i, e);
        const int32_t last = i < k && GetExceptionEntry(absChapter, i + 1, next) ? next.verse - 1 : n;
        if (verse >= e.verse + e.diff && verse <= last + e.diff) {
          verse -= e.diff;
          found = true;
        }
      }
      if (!found && verse <= n) beyondChapter = true;
    }
  }
  if (verse > n) {
    if (!IsMainThread() && gVerseAnalysisRunning.load())
      beyondChapter = true;
    else
      verse = n;
  }
}

// ---- TVsTable: arithmetic -----------------------------------------------------

int32_t TVsTable::ChaptersBeforeBook(int32_t book) const {
  return book > 1 ? fBookChapterEnds.Get(book - 1) : 0;
}

int32_t TVsTable::ChapterVerseCount(int32_t absChapter) const {
  const int32_t before = absChapter <= 1 ? kVerseBase : fChapterVerseEnds.Get(absChapter - 1);
  return fChapterVerseEnds.Get(absChapter) - before;
}

namespace {

// First position in lo..hi whose end is not below the verse, else hi; 0 when hi < 1.
int32_t FirstEndNotBelow(const TIntArray& ends, int32_t lo, int32_t hi, int32_t verse) {
  if (hi < 1) return 0;
  lo = std::clamp(lo, 1, hi);
  while (lo < hi) {
    const int32_t mid = lo + (hi - lo) / 2;
    if (ends.Get(mid) >= verse)
      hi = mid;
    else
      lo = mid + 1;
  }
  return lo;
}

}  // namespace

void TVsTable::GetBookOfVerse(int16_t verse, int32_t& book) const {
  book = FirstEndNotBelow(fBookVerseEnds, 1, fBookCount, verse);
}

void TVsTable::GetChapterOfVerse(int16_t verse, int32_t& absChapter) const {
  int32_t book;
  GetBookOfVerse(verse, book);
  absChapter = FirstEndNotBelow(fChapterVerseEnds, ChaptersBeforeBook(book) + 1, fChapterCount, verse);
}

void TVsTable::SplitVerse(int16_t verse, int32_t& book, int32_t& chapter, int32_t& verseNum,
                          std::string& chapterTitle, bool display) const {
  int32_t absChapter;
  GetBookOfVerse(verse, book);
  GetChapterOfVerse(verse, absChapter);
  chapterTitle.clear();
  if (fChapterTitles != nullptr) fChapterTitles->Get(absChapter, chapterTitle);
  chapter = absChapter - ChaptersBeforeBook(book);
  verseNum = absChapter <= 1 ? verse - kVerseBase : verse - fChapterVerseEnds.Get(absChapter - 1);
  if (display) ToDisplayNumbers(absChapter, chapter, verseNum);
}

void TVsTable::MakeVerse(int32_t book, int32_t chapter, int32_t verseNum, int16_t& verse,
                         bool& beyondChapter) const {
  int32_t absChapter;
  FindAbsChapter(book, chapter, verseNum, absChapter);
  if (verseNum == 0 && !ChapterStartsAtZero(absChapter)) verseNum = 1;
  FromDisplayVerse(book, absChapter, verseNum, beyondChapter);
  const int32_t before = absChapter <= 1 ? kVerseBase : fChapterVerseEnds.Get(absChapter - 1);
  verse = static_cast<int16_t>(before + verseNum);
}

int32_t TVsTable::GetVerseCount() const {
  return fBookCount > 0 ? fBookVerseEnds.Get(fBookCount) - kVerseBase : 0;
}

void TVsTable::GetBookVerseCount(int32_t book, int32_t& count) const {
  if (book < 1 || book > fBookCount)
    count = 0;
  else if (book == 1)
    count = fBookVerseEnds.Get(1) - kVerseBase;
  else
    count = fBookVerseEnds.Get(book) - fBookVerseEnds.Get(book - 1);
}

bool TVsTable::IsFirstVerseOfBook(int16_t verse) const {
  int32_t book;
  GetBookOfVerse(verse, book);
  const int32_t before = book <= 1 ? kVerseBase : fBookVerseEnds.Get(book - 1);
  return verse == before + 1;
}

bool TVsTable::IsFirstVerseOfChapter(int16_t verse) const {
  int32_t absChapter;
  GetChapterOfVerse(verse, absChapter);
  const int32_t before = absChapter <= 1 ? kVerseBase : fChapterVerseEnds.Get(absChapter - 1);
  return verse == before + 1;
}

bool TVsTable::IsLastVerseOfChapter(int16_t verse) const {
  int32_t absChapter;
  GetChapterOfVerse(verse, absChapter);
  return verse == fChapterVerseEnds.Get(absChapter);
}

void TVsTable::GetAbsChapter(int32_t book, int32_t chapter, int32_t& absChapter) const {
  absChapter = std::max(chapter, 1) + ChaptersBeforeBook(book);
}

void TVsTable::FindAbsChapter(int32_t book, int32_t chapter, int32_t verse,
                              int32_t& absChapter) const {
  if (!BookRenumbersChapters(book)) {
    GetAbsChapter(book, chapter, absChapter);
    return;
  }
  const int32_t before = ChaptersBeforeBook(book);
  const int32_t lastChapter = fBookChapterEnds.Get(book);
  int32_t smallestExcess = 32767, bestLow = 0, largestEnd = 0, largestChapter = 0;
  int32_t current = before;
  bool found = false;
  for (int32_t c = before + 1; c <= lastChapter && !found; ++c) {
    current = c;
    const int32_t n = ChapterVerseCount(c);
    const int32_t k = GetExceptionEntryCount(c);
    if (k == 0) {
      if (c - before != chapter) continue;
      if (verse <= n) {
        found = true;
      } else {
        smallestExcess = 1;
        bestLow = c;
        if (n > largestEnd) {
          largestEnd = n;
          largestChapter = c;
        }
      }
      continue;
    }
    TExceptionEntry first;
    GetExceptionEntry(c, 1, first);
    int32_t shown = first.rawStart < 0 ? 0 : first.rawStart / 256;
    if (first.rawStart >= 0 && shown == 0) shown = c - before;
    if (shown != chapter) continue;
    int32_t prevStart = 0, prevDiff = 0, from = 1, firstDiff = 0;
    if (first.carriesChapter) {
      prevStart = first.verse;
      prevDiff = first.diff;
      firstDiff = first.diff;
      from = 2;
    }
    for (int32_t i = from; i <= k && !found; ++i) {
      TExceptionEntry e;
      GetExceptionEntry(c, i, e);
      const int32_t shownStart = e.verse + e.diff;
      const int32_t prevShown = prevStart + prevDiff;
      if (shownStart == verse ||
          (verse >= prevShown && verse <= prevDiff + e.verse - 1 &&
           (shownStart > verse || shownStart <= prevShown))) {
        found = true;
      } else {
        prevStart = e.verse;
        prevDiff = e.diff;
      }
    }
    if (!found && verse > firstDiff && verse >= prevStart + prevDiff && verse <= n + prevDiff)
      found = true;
    if (found) break;
    if (n + prevDiff < verse) {
      if (n + prevDiff > largestEnd) {
        largestEnd = n + prevDiff;
        largestChapter = c;
      }
    } else if (prevDiff < smallestExcess) {
      smallestExcess = prevDiff;
      bestLow = c;
      if (verse == 0) found = true;
    }
  }
  if (found || (bestLow == 0 && largestChapter == 0))
    absChapter = found ? current : lastChapter;
  else if (largestEnd > 0 && largestEnd <= verse)
    absChapter = largestChapter;
  else
    absChapter = bestLow;
}

void TVsTable::GetChapterCount(int32_t book, int32_t& count, bool display) const {
  TExceptionEntry e;
  if (display && GetExceptionEntry(fBookChapterEnds.Get(book), 1, e) && e.carriesChapter)
    count = e.chapter;
  else
    count = fBookChapterEnds.Get(book) - ChaptersBeforeBook(book);
}

void TVsTable::GetMaxChapterNumber(int32_t book, int32_t& number) const {
  const int32_t before = ChaptersBeforeBook(book);
  if (!BookRenumbersChapters(book)) {
    number = fBookChapterEnds.Get(book) - before;
    return;
  }
  number = 0;
  for (int32_t c = before + 1; c <= fBookChapterEnds.Get(book); ++c) {
    TExceptionEntry e;
    int32_t shown = c - before;
    if (GetExceptionEntry(c, 1, e) && e.carriesChapter && e.chapter != 0) shown = e.chapter;
    number = std::max(number, shown);
  }
}

void TVsTable::GetFirstChapterNumber(int32_t book, int32_t& number) const {
  TExceptionEntry e;
  number = GetExceptionEntry(ChaptersBeforeBook(book) + 1, 1, e) && e.carriesChapter ? e.chapter : 1;
}

int32_t TVsTable::GetChapterNumber(int32_t absChapter, int32_t chaptersBeforeBook) const {
  TExceptionEntry e;
  if (GetExceptionEntry(absChapter, 1, e) && e.carriesChapter) return e.chapter;
  return absChapter - chaptersBeforeBook;
}

void TVsTable::GetLastVerseOfChapter(int32_t book, int32_t chapter, int32_t& verse) const {
  int32_t absChapter = 0;
  if (BookRenumbersChapters(book)) {
    const int32_t before = ChaptersBeforeBook(book);
    for (int32_t c = before + 1; c <= fBookChapterEnds.Get(book); ++c) {
      TExceptionEntry e;
      int32_t shown = c - before;
      if (GetExceptionEntry(c, 1, e)) {
        shown = e.rawStart == 0 ? 0 : e.rawStart / 256;
        if (e.rawStart != 0 && shown == 0) shown = c - before;
      }
      if (shown == chapter) absChapter = c;
    }
  }
  if (absChapter == 0) FindAbsChapter(book, chapter, 1, absChapter);
  int32_t shownChapter = chapter;
  verse = ChapterVerseCount(absChapter);
  ToDisplayNumbers(absChapter, shownChapter, verse);
}

void TVsTable::FormatChapterVerse(int16_t verse, bool verseOnly, bool periodStyle, int32_t& book,
                                  std::string& text) const {
  int32_t chapter, verseNum;
  std::string title;
  SplitVerse(verse, book, chapter, verseNum, title, true);
  if (fChapterTitles == nullptr && !verseOnly && chapter == 1) {
    int32_t stored;
    GetChapterCount(book, stored, false);
    verseOnly = stored == 1;
  }
  text = std::to_string(verseNum);
  if (verseOnly) return;
  const char* separator = GetBoolSetting(kSettingUseEuropeanVerseNotation) ? ","
                          : periodStyle                                    ? "."
                                                                           : ":";
  text = (title.empty() ? std::to_string(chapter) : title) + separator + text;
}

void TSntcTable::FormatChapterVerse(int16_t verse, bool verseOnly, bool periodStyle, int32_t& book,
                                    std::string& text) const {
  text.clear();
  book = 0;
}

void TVsTable::IndexVerseList(bool byBook, const TLongIntArray& verses, int32_t verseCount,
                              TVerseIndexArray& index, int32_t& count,
                              const std::atomic<bool>& stop) const {
  index.Clear();
  count = 0;
  const TIntArray& ends = byBook ? fBookVerseEnds : fChapterVerseEnds;
  const int32_t units = byBook ? fBookCount : fChapterCount;
  verseCount = std::min(verseCount, verses.Count());
  int32_t pos = 1;
  for (int32_t unit = 1; unit <= units && pos <= verseCount && !stop.load(); ++unit) {
    const int32_t end = ends.Get(unit);
    if (end < verses.Get(pos)) continue;
    index.AddPair(unit, pos);
    ++count;
    while (pos <= verseCount && verses.Get(pos) <= end) ++pos;
  }
}
