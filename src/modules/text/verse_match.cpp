#include "modules/text/verse_match.h"

#include <algorithm>
#include <cstdlib>

#include "foundation/string_arrays.h"
#include "modules/text/module_blocks.h"
#include "modules/text/verse_table.h"
#include "platform/data/byte_buffer.h"
#include "platform/files/file.h"

namespace {

constexpr int32_t kOldestCanonMapSize = 100;

std::unique_ptr<TIntArray> CopyOf(const TIntArray* a) {
  if (a == nullptr) return nullptr;
  auto copy = std::make_unique<TIntArray>();
  copy->Assign(*a);
  return copy;
}

// Position of a verse slot within its book (1-based).
int32_t VerseInBook(const TVsTable& table, int32_t book, int32_t verse) {
  const int32_t before = book <= 1 ? kVerseBase : table.fBookVerseEnds.Get(book - 1);
  return verse - before;
}

}  // namespace

// ---- TBookMatchRec / TXVsMatchArray -------------------------------------------

TRecord* TBookMatchRec::Clone() const {
  auto* copy = new TBookMatchRec();
  copy->match = CopyOf(match.get());
  copy->invMatch = CopyOf(invMatch.get());
  copy->numMatch = numMatch;
  copy->numInvMatch = numInvMatch;
  return copy;
}

void TBookMatchRec::ReadFromBuffer(TByteBuffer* buffer, int32_t& pos, bool swap) {
  if (buffer != nullptr) {
    numMatch = buffer->GetInt32(pos + 8, swap);
    numInvMatch = buffer->GetInt32(pos + 12, swap);
  }
  pos += 16;
}

void TBookMatchRec::WriteToBuffer(TByteBuffer* buffer, int32_t& pos, bool swap) const {
  if (buffer != nullptr) {
    buffer->PutInt32(pos, match != nullptr ? 1 : 0, swap);
    buffer->PutInt32(pos + 4, invMatch != nullptr ? 1 : 0, swap);
    buffer->PutInt32(pos + 8, numMatch, swap);
    buffer->PutInt32(pos + 12, numInvMatch, swap);
  }
  pos += 16;
}

TUStrArray* TXVsMatchArray::GetFieldNames() const {
  auto* names = new TUStrArray();
  names->Add(u"nXinBk/chNum)");
  names->Add(u"relVsNum/vsNum");
  names->Add(u"del");
  return names;
}

// ---- TVsMatch: reading --------------------------------------------------------

TVsMatch::~TVsMatch() = default;

void TVsMatch::ReadCanon(TFile* file, bool& error) {
  ReadModuleInt16Array(file, fBookCanon, fBookCount, error);
}

void TVsMatch::BuildCanonMap() {
  fMaxCanon = 0;
  for (int32_t b = 1; b <= fBookCount; ++b) {
    int32_t canon = fBookCanon.Get(b);
    if (canon <= 0) canon = 1;
    if (canon > kMaxCanonicalBook) canon = fBookCount;
    fBookCanon.Put(static_cast<int16_t>(canon), b);
    fMaxCanon = std::max(fMaxCanon, canon);
  }
  fCanonMap.Clear();
  for (int32_t c = 1; c <= fMaxCanon; ++c) fCanonMap.Add(0);
  for (int32_t b = 1; b <= fBookCount; ++b) fCanonMap.Put(static_cast<int16_t>(b), fBookCanon.Get(b));
}

void TVsMatch::ReadStoredTables(TFile* file, bool newLayout, bool& error) {
  const int32_t valuesPerBook = newLayout ? 2 : 4;
  TByteBuffer headers;
  ReadModuleBlock(file, headers, static_cast<int64_t>(fBookCount) * valuesPerBook * 4, error);
  if (error) return;
  const bool swap = file->fSwap;
  for (int32_t b = 1; b <= fBookCount; ++b) fBookMatches.push_back(std::make_unique<TBookMatchRec>());
  for (int32_t b = 1; b <= fBookCount && !error; ++b) {
    TBookMatchRec& rec = *fBookMatches[b - 1];
    const int32_t at = (b - 1) * valuesPerBook * 4;
    const int32_t present = newLayout ? 1 : headers.GetInt32(at, swap);
    rec.numMatch = headers.GetInt32(at + (valuesPerBook - 2) * 4, swap);
    rec.numInvMatch = headers.GetInt32(at + (valuesPerBook - 1) * 4, swap);
    if ((newLayout && rec.numMatch <= 0) || (!newLayout && present == 0)) continue;
    if (rec.numMatch < 0 || rec.numInvMatch < 0) {
      error = true;
      break;
    }
    rec.match = std::make_unique<TIntArray>();
    rec.invMatch = std::make_unique<TIntArray>();
    // Entry v of the stored arrays is verse v (1-based).
    ReadModuleInt16Array(file, *rec.match, rec.numMatch, error);
    ReadModuleInt16Array(file, *rec.invMatch, rec.numInvMatch, error);
  }
}

TVsMatch* TVsMatch::Create(TFile* file, const TVsMatchModuleFacts* module, int32_t bookCount,
                           bool& error) {
  auto* m = new TVsMatch();
  error = false;
  if (module != nullptr) {
    m->fModule = *module;
    m->fHasModule = true;
  }
  m->fBookCount = std::max(bookCount, 0);
  m->ReadCanon(file, error);
  if (!error) m->BuildCanonMap();
  if (!error) m->ReadStoredTables(file, true, error);
  return m;
}

TVsMatch* TVsMatch::CreateOld(TFile* file, const TVsMatchModuleFacts* module, TVsTable* vsTable,
                              int32_t bookCount, bool matchTablesStored, bool& error) {
  auto* m = new TVsMatch();
  error = false;
  if (module != nullptr) {
    m->fModule = *module;
    m->fHasModule = true;
  }
  m->fVsTable = vsTable;
  m->fBookCount = std::max(vsTable != nullptr ? vsTable->fBookCount
                           : module != nullptr ? module->numBooks
                                               : bookCount,
                           0);
  m->ReadCanon(file, error);
  if (matchTablesStored) {
    if (!error) m->BuildCanonMap();
    if (!error) m->ReadStoredTables(file, false, error);
  } else {
    m->ReadOldestEntries(file, error);
  }
  return m;
}

void TVsMatch::ReadOldestEntries(TFile* file, bool& error) {
  fMaxCanon = kOldestCanonMapSize;
  ReadModuleInt16Array(file, fCanonMap, kOldestCanonMapSize, error);
  fGroupStarts = std::make_unique<TIntArray>();
  ReadModuleInt16Array(file, *fGroupStarts, fBookCount, error);
  const int64_t entries = ReadModuleInt32(file, error);
  fHasInverse = entries < 0;
  fEntries = std::make_unique<TXVsMatchArray>();
  ReadModuleInt16Array(file, *fEntries, std::llabs(entries) * 3, error);
  if (error) return;
  fEntryCount = fEntries->GetEntryCount();
  if (!fHasInverse) return;
  fInvGroupStarts = std::make_unique<TIntArray>();
  ReadModuleInt16Array(file, *fInvGroupStarts, fBookCount, error);
  const int64_t inverse = ReadModuleInt32(file, error);
  fInvEntries = std::make_unique<TXVsMatchArray>();
  ReadModuleInt16Array(file, *fInvEntries, std::llabs(inverse) * 3, error);
  if (!error) fInvEntryCount = fInvEntries->GetEntryCount();
}

// ---- TVsMatch: building from the oldest format ----------------------------------

namespace {

struct TOldEntry {
  int32_t chapter, verse, count;
};

// The groups of an entry array, one list per book (entries past the array are dropped).
std::vector<std::vector<TOldEntry>> SplitGroups(const TXVsMatchArray* entries,
                                                const TIntArray* starts, int32_t books) {
  std::vector<std::vector<TOldEntry>> groups(static_cast<size_t>(books));
  if (entries == nullptr || starts == nullptr) return groups;
  const int32_t n = entries->GetEntryCount();
  for (int32_t b = 1; b <= books; ++b) {
    const int32_t g = starts->Get(b);
    if (g <= 0 || g > n) continue;
    const int32_t k = std::clamp<int32_t>(entries->GetChapter(g), 0, n - g);
    auto& group = groups[static_cast<size_t>(b - 1)];
    group.reserve(static_cast<size_t>(k));
    for (int32_t i = g + 1; i <= g + k; ++i)
      group.push_back({entries->GetChapter(i), entries->GetVerse(i), entries->GetDel(i)});
  }
  return groups;
}

}  // namespace

void TVsMatch::BuildMatchTables() {
  if (fVsTable == nullptr) return;
  const TVsTable& table = *fVsTable;
  auto groups = SplitGroups(fEntries.get(), fGroupStarts.get(), fBookCount);
  std::vector<bool> hasGroup(groups.size());
  for (size_t b = 0; b < groups.size(); ++b)
    hasGroup[b] = fGroupStarts != nullptr && fGroupStarts->Get(static_cast<int32_t>(b) + 1) > 0;

  // 1. Displayed chapter and verse become verses in book.
  auto toVerseInBook = [&](int32_t book, TOldEntry& e) {
    int16_t verse;
    bool beyond;
    table.MakeVerse(book, std::abs(e.chapter), e.verse, verse, beyond);
    e.verse = VerseInBook(table, book, verse);
  };
  for (int32_t b = 1; b <= fBookCount; ++b) {
    int32_t running = 0;
    for (TOldEntry& e : groups[static_cast<size_t>(b - 1)]) {
      toVerseInBook(b, e);
      if (fHasInverse) {
        e.chapter = -e.chapter;
        e.count = -e.count;
      } else {
        running -= e.count;
        e.count = running;
      }
    }
  }
  // 2. Without inverse entries the text's numbering exceptions join the entries.
  if (!fHasInverse) {
    int32_t added = 0;
    for (int32_t c = 1; c <= table.fChapterCount; ++c) {
      const int32_t k = table.GetExceptionEntryCount(c);
      if (k == 0) continue;
      int32_t book;
      table.GetBookOfVerse(static_cast<int16_t>(table.fChapterVerseEnds.Get(c)), book);
      if (book < 1 || book > fBookCount) continue;
      auto& group = groups[static_cast<size_t>(book - 1)];
      if (hasGroup[static_cast<size_t>(book - 1)] && !group.empty() && group.front().verse == 1) continue;
      const int32_t chapterBase = c <= 1 ? kVerseBase : table.fChapterVerseEnds.Get(c - 1);
      int32_t prevDiff = 0;
      for (int32_t i = 1; i <= k; ++i) {
        TExceptionEntry x;
        table.GetExceptionEntry(c, i, x);
        const int32_t count = x.diff - prevDiff;
        prevDiff = x.diff;
        if (x.verse + x.diff == 0) continue;  // shown as verse 0
        TOldEntry e{-1, VerseInBook(table, book, chapterBase + x.verse), count};
        auto at = std::find_if(group.begin(), group.end(),
                               [&](const TOldEntry& o) { return o.verse > e.verse; });
        for (auto it = at; it != group.end(); ++it) it->count += count;
        if (at != group.begin()) e.count += std::prev(at)->count;
        group.insert(at, e);
        hasGroup[static_cast<size_t>(book - 1)] = true;
        ++added;
      }
    }
    fEntryCount += added;
  }
  // 3. Each book's match table.
  fBookMatches.clear();
  for (int32_t b = 1; b <= fBookCount; ++b) {
    auto rec = std::make_unique<TBookMatchRec>();
    int32_t verses;
    table.GetBookVerseCount(b, verses);
    rec->numMatch = verses;
    const auto& group = groups[static_cast<size_t>(b - 1)];
    if (!hasGroup[static_cast<size_t>(b - 1)] || group.empty()) {
      rec->numInvMatch = verses;
      fBookMatches.push_back(std::move(rec));
      continue;
    }
    std::vector<int32_t> match(static_cast<size_t>(verses) + 1, 0);
    int32_t standard = 0, pos = 0, extra;
    GetStandardBookVerseCount(fBookCanon.Get(b), extra);
    int32_t previous = 0;
    for (const TOldEntry& e : group) {
      while (pos + 1 < e.verse && pos < verses) match[static_cast<size_t>(++pos)] = ++standard;
      if (e.chapter <= 0) {
        standard += e.count - previous;
      } else {
        for (int32_t i = 0; i < previous - e.count && pos < verses; ++i)
          match[static_cast<size_t>(++pos)] = ++extra;
      }
      previous = e.count;
    }
    while (pos < verses) match[static_cast<size_t>(++pos)] = ++standard;
    // 4. The inverse: for every standard number placed, the last position with it.
    int32_t largest = 0;
    for (int32_t v = 1; v <= verses; ++v) largest = std::max(largest, match[static_cast<size_t>(v)]);
    rec->match = std::make_unique<TIntArray>();
    rec->invMatch = std::make_unique<TIntArray>();
    for (int32_t v = 1; v <= verses; ++v) rec->match->Add(static_cast<int16_t>(match[static_cast<size_t>(v)]));
    for (int32_t s = 1; s <= largest; ++s) rec->invMatch->Add(0);
    for (int32_t v = 1; v <= verses; ++v)
      if (match[static_cast<size_t>(v)] > 0) rec->invMatch->Put(static_cast<int16_t>(v), match[static_cast<size_t>(v)]);
    rec->numInvMatch = largest;
    fBookMatches.push_back(std::move(rec));
  }
  // 5. The inverse entries have served their purpose.
  fInvEntries.reset();
  fInvGroupStarts.reset();
}

// ---- Lookups ------------------------------------------------------------------

void TVsMatch::ToStandardBookVerse(int32_t& book, int32_t& verse) const {
  const TBookMatchRec* rec = BookMatch(book);
  if (rec != nullptr && rec->match != nullptr && verse >= 1 && verse <= rec->numMatch)
    verse = rec->match->Get(verse);
  book = fBookCanon.Get(book);
}

void TVsMatch::FromStandardBookVerse(int32_t& canonicalBook, int32_t& verse) const {
  const int32_t book = BookOfCanon(canonicalBook);
  canonicalBook = book;
  const TBookMatchRec* rec = BookMatch(book);
  if (rec != nullptr && rec->invMatch != nullptr && verse >= 1 && verse <= rec->numInvMatch)
    verse = rec->invMatch->Get(verse);
}

TVsMatch* TVsMatch::CreateEmpty(const TVsMatchModuleFacts* module) {
  auto* m = new TVsMatch();
  if (module != nullptr) {
    m->fModule = *module;
    m->fHasModule = true;
  }
  return m;
}

int32_t StandardVerseToBookVerse(const TVsMatch* match, const TVsTable& table, int32_t book,
                                 int32_t standard) {
  if (standard <= 0 || book < 1 || book > table.fBookCount) return 0;
  int32_t verses;
  table.GetBookVerseCount(book, verses);
  const bool oneVerseTool = verses == 1 && match != nullptr && match->fModule.isTool;
  const TBookMatchRec* rec = match != nullptr ? match->BookMatch(book) : nullptr;
  int32_t v = standard;
  if (rec != nullptr && rec->numInvMatch > 0 && standard > rec->numInvMatch)
    return oneVerseTool ? 1 : 0;
  if (rec != nullptr && rec->invMatch != nullptr)
    v = standard <= static_cast<int32_t>(rec->invMatch->Count()) ? rec->invMatch->Get(standard) : 0;
  if (v > verses) return oneVerseTool ? 1 : 0;
  return std::max(v, 0);
}

void ConvertVerse(const TVsMatch* source, int32_t& verse, const TVsTable* targetTable,
                  const TVsMatch* target, bool& ok) {
  ok = false;
  if (source == nullptr || target == nullptr || targetTable == nullptr) {
    verse = 0;
    return;
  }
  if (source == target) {
    ok = verse < kBookRelativeBase;
    if (!ok) verse = 0;
    return;
  }
  const bool relative = verse >= kBookRelativeBase;
  int32_t sourceBook = 0, canon = 0, standard = 0;
  if (relative) {
    canon = verse / kBookRelativeBase;
    standard = verse % kBookRelativeBase;
    sourceBook = source->BookOfCanon(canon);
  } else {
    if (source->fVsTable == nullptr || verse < kVerseBase + 1) {
      verse = 0;
      return;
    }
    source->fVsTable->GetBookOfVerse(static_cast<int16_t>(verse), sourceBook);
    canon = source->CanonOfBook(sourceBook);
  }
  if (source->fModule.corpus != target->fModule.corpus) {
    const int32_t base = source->fModule.bookNumberBase;
    if (base <= 0 || canon / base <= 0) {
      verse = 0;
      return;
    }
    canon %= base;
  }
  const int32_t targetBook = target->BookOfCanon(canon);
  if (targetBook < 1 || targetBook > targetTable->fBookCount) {
    verse = 0;
    return;
  }
  if (!relative) {
    standard = VerseInBook(*source->fVsTable, sourceBook, verse);
    const TBookMatchRec* rec = source->BookMatch(sourceBook);
    if (standard > 0 && rec != nullptr && rec->match != nullptr && standard <= rec->numMatch)
      standard = rec->match->Get(standard);
  }
  const int32_t v = StandardVerseToBookVerse(target, *targetTable, targetBook, standard);
  ok = v > 0;
  if (!ok) {
    verse = 0;
    return;
  }
  verse = targetBook <= 1 ? v + kVerseBase : v + targetTable->fBookVerseEnds.Get(targetBook - 1);
}
