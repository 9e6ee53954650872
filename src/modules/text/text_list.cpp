#include "modules/text/text_list.h"

#include <algorithm>
#include <vector>

#include "foundation/string_arrays.h"
#include "framework/application/application.h"
#include "modules/text/module_blocks.h"
#include "modules/text/ref_list.h"
#include "platform/data/byte_buffer.h"
#include "platform/files/file.h"
#include "platform/files/file_fields.h"

namespace {

void ReadCountedHeader(TFile* file, int16_t itemSize, int32_t& count, int64_t& offset, bool& err) {
  count = 0;
  offset = 0;
  if (err || file == nullptr) {
    err = true;
    return;
  }
  SkipTFileCountedBlock(file, itemSize, count, offset, err);
  if (err) count = 0;
}

void ReadInt32sAt(TFile* file, int64_t pos, int32_t count, TLongIntArray& into, bool& err) {
  TByteBuffer block;
  ReadModuleBlockAt(file, block, pos, static_cast<int64_t>(count) * 4, err);
  if (err) return;
  into.Clear();
  if (count > 0) block.GetLongIntArray(0, 1, count, file->fSwap, into);
}

}  // namespace

TUStrArray* TSntcToVsArray::GetFieldNames() const {
  auto* names = new TUStrArray();
  names->Add(u"firstVs");
  names->Add(u"lastVs");
  return names;
}

int32_t TSntcToVsArray::GetRange(int32_t n) const {
  return static_cast<int32_t>(static_cast<uint32_t>(static_cast<uint16_t>(GetFirstVerse(n))) |
                              (static_cast<uint32_t>(static_cast<uint16_t>(GetLastVerse(n))) << 16));
}

TTextList::TTextList(TProtoModule* module, bool& err, bool wide, bool syntax)
    : TProtoModuleDependant(module), fWide(wide || syntax), fSyntax(syntax), fVerseTable(200),
      fSentenceTable(200) {
  TFile* file = GetModuleFile();
  ReadCountedHeader(file, 4, fVerseCount, fVerseTableOffset, err);
  if (!err && !CheckMemoryOK(TheApplication(), nullptr,
                             static_cast<int32_t>(std::min<int64_t>(int64_t{fVerseCount} * 12 / 1024 + 1, INT32_MAX))))
    err = true;
  ReadCountedHeader(file, 4, fSentenceCount, fSentenceTableOffset, err);
  if (syntax) {
    int32_t ranges = 0;
    ReadCountedHeader(file, 4, ranges, fSntcToVsOffset, err);
    fSentenceCount = std::min(fSentenceCount, ranges);
    ReadCountedHeader(file, 4, fWordCount, fStreamOffset, err);
  } else {
    ReadCountedHeader(file, fWide ? 4 : 2, fWordCount, fStreamOffset, err);
    int32_t ranges = 0;
    ReadCountedHeader(file, 4, ranges, fSntcToVsOffset, err);
    fSentenceCount = std::min(fSentenceCount, ranges);
  }
  if (!syntax) fPart1Offset = fPart2Offset = fPart3Offset = fStreamOffset;
  for (int32_t& c : fPartCounts) c = fWordCount;
}

TTextList::~TTextList() = default;

void TTextList::SetPart1Stream(TFile* file, bool wide, bool& err) {
  ReadCountedHeader(file, wide ? 4 : 2, fPartCounts[1], fPart1Offset, err);
}

void TTextList::SetPart2Stream(TFile* file, bool wide, bool& err) {
  ReadCountedHeader(file, wide ? 4 : 2, fPartCounts[2], fPart2Offset, err);
}

void TTextList::SetPart3Stream(TFile* file, bool& err) {
  ReadCountedHeader(file, 4, fPartCounts[3], fPart3Offset, err);
}

TTextList::TTextList(TProtoModule* module, int32_t wordCount, int32_t verseCount, int32_t sentenceCount,
                     TTextListFill fill)
    : TProtoModuleDependant(module), fWide(true), fVerseTable(200), fSentenceTable(200), fFill(std::move(fill)),
      fInMemory(true) {
  fWordCount = std::max(wordCount, 0);
  for (int32_t& c : fPartCounts) c = 0;
  fPartCounts[0] = fWordCount;
  fVerseCount = std::max(verseCount, 0);
  fSentenceCount = std::max(sentenceCount, 0);
}

void TTextList::FillMemoryLocked(bool& err) {
  if (fVerseLoaded.load()) return;
  TTextListMemory memory;
  // The tables must hold what the counts promised: readers index them by those.
  if (!fFill || !fFill(memory) || memory.codes.size() != static_cast<size_t>(fWordCount) ||
      memory.verseStarts.size() != static_cast<size_t>(fVerseCount) ||
      memory.sentenceStarts.size() < static_cast<size_t>(fSentenceCount) ||
      memory.sentenceVerses.size() < static_cast<size_t>(fSentenceCount)) {
    err = true;
    return;
  }
  fMemoryCodes = std::move(memory.codes);
  fVerseTable.Clear();
  for (int32_t start : memory.verseStarts) fVerseTable.Add(start);
  fSentenceTable.Clear();
  fSntcToVs.Clear();
  for (size_t n = 0; n < static_cast<size_t>(fSentenceCount); ++n) {
    fSentenceTable.Add(memory.sentenceStarts[n]);
    fSntcToVs.Add(memory.sentenceVerses[n].first);
    fSntcToVs.Add(memory.sentenceVerses[n].second);
  }
  fSentenceLoaded = fSntcToVsLoaded = true;
  fVerseLoaded = true;
}

void TTextList::LoadVerseTable(bool& err) {
  if (err || fVerseLoaded.load()) return;
  std::lock_guard<std::mutex> guard(fLoadLock);
  if (fVerseLoaded.load()) return;
  if (fInMemory) {
    FillMemoryLocked(err);
    return;
  }
  if (fModule != nullptr &&
      !CheckMemoryOK(TheApplication(), nullptr, static_cast<int32_t>((int64_t{fVerseCount} * 4 + 20000) / 1024))) {
    err = true;
    return;
  }
  ReadInt32sAt(GetModuleFile(), fVerseTableOffset, fVerseCount, fVerseTable, err);
  fVerseLoaded = !err;
}

void TTextList::LoadSentenceTables(bool& err) {
  if (err || fSntcToVsLoaded.load()) return;
  std::lock_guard<std::mutex> guard(fLoadLock);
  if (fSntcToVsLoaded.load()) return;
  if (fInMemory) {
    FillMemoryLocked(err);
    return;
  }
  TFile* file = GetModuleFile();
  if (!fSentenceLoaded.load()) {
    ReadInt32sAt(file, fSentenceTableOffset, fSentenceCount, fSentenceTable, err);
    fSentenceLoaded = !err;
  }
  if (err) return;
  TByteBuffer block;
  ReadModuleBlockAt(file, block, fSntcToVsOffset, int64_t{fSentenceCount} * 4, err);
  if (err) return;
  fSntcToVs.Clear();
  if (fSentenceCount > 0) block.GetIntArray(0, 1, fSentenceCount * 2, file->fSwap, fSntcToVs);
  fSntcToVsLoaded = true;
}

void TTextList::UnloadVerseTable() {
  if (fInMemory) return;  // nothing to read it back from
  std::lock_guard<std::mutex> guard(fLoadLock);
  fVerseTable.Clear();
  fVerseLoaded = false;
}

void TTextList::UnloadSentenceTables() {
  if (fInMemory) return;
  std::lock_guard<std::mutex> guard(fLoadLock);
  fSentenceTable.Clear();
  fSntcToVs.Clear();
  fSentenceLoaded = false;
  fSntcToVsLoaded = false;
}

const TLongIntArray* TTextList::GetTable(bool verses, bool& err, int32_t& count) {
  if (verses) {
    LoadVerseTable(err);
    count = fVerseCount;
    return err ? nullptr : &fVerseTable;
  }
  LoadSentenceTables(err);
  count = fSentenceCount;
  return err ? nullptr : &fSentenceTable;
}

void TTextList::EntryBounds(const TLongIntArray& table, int32_t tableCount, int32_t k, int32_t& start,
                            int32_t& length) const {
  int64_t first = 0, end = 0;
  if (k > tableCount || k < 1) {
    first = end = tableCount > 0 ? table.Get(tableCount) : 0;
  } else {
    first = table.Get(k);
    end = k < tableCount ? table.Get(k + 1) : fWordCount;
  }
  // Damaged tables must not send a read outside the stream or below zero.
  start = static_cast<int32_t>(std::clamp<int64_t>(first, 0, fWordCount));
  length = static_cast<int32_t>(std::clamp<int64_t>(end - first, 0, fWordCount - start));
}

void TTextList::ReadEntryWords(int32_t n, bool verses, bool& err, int32_t& count, TLongIntArray& words,
                               int32_t part) {
  int32_t tableCount = 0;
  const TLongIntArray* table = GetTable(verses, err, tableCount);
  if (err || table == nullptr) return;
  int32_t start = 0, length = 0;
  EntryBounds(*table, tableCount, n + 32767, start, length);
  int stream = 0;
  if ((part & kMainStream) == 0 && part >= 1 && part <= 3) stream = part;
  const int64_t offsets[4] = {fStreamOffset, fPart1Offset, fPart2Offset, fPart3Offset};
  const int32_t width = stream == 3 || fWide ? 4 : 2;
  const int32_t streamCount = std::min(fPartCounts[stream], fWordCount);
  length = std::clamp(length, 0, std::max(streamCount - start, 0));
  const int32_t available = std::max(streamCount - start, 0);
  const int32_t toRead = std::min(length + 1, available);
  if (fInMemory) {
    // Only the word codes are held; other parts have no stream here (toRead is 0).
    words.Truncate(static_cast<uint32_t>(std::max(count, 0)));
    for (int32_t i = 0; i < toRead && stream == 0; ++i) words.Add(fMemoryCodes[static_cast<size_t>(start + i)]);
    if (toRead == length) words.Add(-1);
    count = std::max(count, 0) + length;
    return;
  }
  TFile* file = GetModuleFile();
  TByteBuffer block;
  ReadModuleBlockAt(file, block, offsets[stream] + int64_t{start} * width, int64_t{toRead} * width, err);
  if (err) return;
  words.Truncate(static_cast<uint32_t>(std::max(count, 0)));
  for (int32_t i = 0; i < toRead; ++i)
    words.Add(width == 4 ? block.GetInt32(i * 4, file->fSwap) : block.GetInt16(i * 2, file->fSwap));
  if (toRead == length) words.Add(width == 4 ? -1 : 32767);
  count = std::max(count, 0) + length;
}

void TTextList::ReadVerseWordOffsets(int32_t k, bool withStart, bool& err, int32_t& startOffset,
                                     int32_t& count, TLongIntArray& offsets) {
  startOffset = 0;
  count = 0;
  if (fInMemory) return;  // word offsets belong to syntax streams on file
  LoadVerseTable(err);
  if (err) return;
  int32_t start = 0;
  EntryBounds(fVerseTable, fVerseCount, k, start, count);
  TFile* file = GetModuleFile();
  const int64_t pos = fStreamOffset + int64_t{start} * 4;
  if (withStart && k > 1 && start > 0) {
    TByteBuffer one;
    ReadModuleBlockAt(file, one, pos - 4, 4, err);
    if (err) return;
    startOffset = one.GetInt32(0, file->fSwap);
  }
  ReadInt32sAt(file, pos, count, offsets, err);
  if (err) count = 0;
}

bool TTextList::SentencesToVerses(TProtoRefList& list) {
  bool err = false;
  LoadSentenceTables(err);
  if (err) return false;
  std::vector<int64_t> verses;
  int64_t last = -32767;
  for (int32_t i = 1; i <= list.fCount; ++i) {
    const int64_t s = list.Item(i) + 32767;
    if (s < 1 || s > fSentenceCount) continue;
    int32_t first = fSntcToVs.GetFirstVerse(static_cast<int32_t>(s));
    int32_t end = fSntcToVs.GetLastVerse(static_cast<int32_t>(s));
    if (first > end) std::swap(first, end);
    for (int32_t v = std::max<int64_t>(first, last + 1); v <= end; ++v) verses.push_back(v);
    last = std::max<int64_t>(last, end);
  }
  list.SetItems(verses);
  return true;
}

void TTextList::SentenceOfVerse(int32_t verse, int32_t& sentence, bool& err, bool first) {
  sentence = 0;
  LoadSentenceTables(err);
  if (err || fSentenceCount < 1) return;
  const int32_t count = fSentenceCount;
  auto key = [&](int32_t n) { return first ? fSntcToVs.GetFirstVerse(n) : fSntcToVs.GetLastVerse(n); };
  int32_t lo = 1, hi = count;
  while (lo < hi) {
    const int32_t mid = lo + (hi - lo) / 2;
    if (key(mid) < verse)
      lo = mid + 1;
    else
      hi = mid;
  }
  int32_t n = lo;
  if (first) {
    while (n > 1 && fSntcToVs.GetFirstVerse(n) >= verse) --n;
    if (fSntcToVs.GetLastVerse(n) < verse && n < count) ++n;
  } else {
    while (n < count && fSntcToVs.GetLastVerse(n) <= verse) ++n;
    if (fSntcToVs.GetFirstVerse(n) > verse && n > 1) --n;
  }
  sentence = n - 32767;
}
