#include "search/word_stream_cache.h"

#include <algorithm>

#include "modules/text/module_blocks.h"
#include "modules/text/text_list.h"
#include "modules/text/version.h"
#include "platform/data/byte_buffer.h"
#include "foundation/threads.h"
#include "platform/files/file.h"

TWordStreamCache::TWordStreamCache() = default;

TWordStreamCache::~TWordStreamCache() { Reset(); }

void TWordStreamCache::Reset() {
  for (auto& reader : fReaders) {
    if (!reader) continue;
    reader->RequestStop();
    reader->Join();
    reader.reset();
  }
  for (auto& load : fLoads) load.reset();
  fText = nullptr;
  fVerseCount = 0;
}

void TWordStreamCache::WaitForReaders() {
  for (auto& reader : fReaders)
    if (reader) reader->Join();
}

bool TWordStreamCache::PartReady(int32_t part) const {
  if (part < 0 || part > 3) return false;
  const auto& load = fLoads[static_cast<size_t>(part)];
  return load && load->done.load(std::memory_order_acquire) && !load->failed;
}

bool TWordStreamCache::EnsurePart(TVersion* text, int32_t part) {
  TTextList* list = text != nullptr ? text->fTextList.get() : nullptr;
  // A stream already in memory is read where it is.
  if (list == nullptr || text->fFromFile == nullptr || list->InMemory()) return false;
  if (fText != text || fVerseCount != list->fVerseCount) {
    Reset();
    fText = text;
    fVerseCount = list->fVerseCount;
  }
  const size_t p = static_cast<size_t>(part);
  if (fLoads[p]) return PartReady(part);
  // What the reader needs is taken here: the worker touches the file only.
  const int64_t offsets[4] = {list->fStreamOffset, list->fPart1Offset, list->fPart2Offset, list->fPart3Offset};
  const int32_t width = part == 3 || list->fWide ? 4 : 2;
  const int32_t count = std::max(std::min(list->fPartCounts[p], list->fWordCount), 0);
  const int64_t offset = offsets[p];
  TFile* file = text->fFromFile;
  auto load = std::make_shared<TLoad>();
  fLoads[p] = load;
  fReaders[p] = BeginNamedThread(
      [load, file, offset, count, width](void*) -> int32_t {
        bool err = false;
        TByteBuffer block;
        ReadModuleBlockAt(file, block, offset, int64_t{count} * width, err);
        if (!err && !NamedThreadStopRequested()) {
          load->stream.resize(static_cast<size_t>(count));
          for (int32_t i = 0; i < count; ++i)
            load->stream[static_cast<size_t>(i)] =
                width == 4 ? block.GetInt32(i * 4, file->fSwap) : block.GetInt16(i * 2, file->fSwap);
        }
        load->failed = err || NamedThreadStopRequested();
        load->done.store(true, std::memory_order_release);
        return 0;
      },
      nullptr, "Search word streams");
  return false;
}

bool TWordStreamCache::ReadEntryWords(TVersion* text, int32_t n, bool verses, bool& err, int32_t& count,
                                      TLongIntArray& words, int32_t part) {
  if (part < 0 || part > 3 || !verses || err) return false;
  if (!EnsurePart(text, part)) return false;
  TTextList* list = text->fTextList.get();
  int32_t tableCount = 0;
  const TLongIntArray* table = list->GetTable(true, err, tableCount);
  if (err || table == nullptr) return false;
  const std::vector<int32_t>& stream = fLoads[static_cast<size_t>(part)]->stream;
  const int32_t wordCount = list->fWordCount;
  // The same bounds as the text list's reader: damaged tables stay inside the stream.
  const int32_t k = n + 32767;
  int64_t first = 0, end = 0;
  if (k > tableCount || k < 1) {
    first = end = tableCount > 0 ? table->Get(tableCount) : 0;
  } else {
    first = table->Get(k);
    end = k < tableCount ? table->Get(k + 1) : wordCount;
  }
  const int32_t start = static_cast<int32_t>(std::clamp<int64_t>(first, 0, wordCount));
  int32_t length = static_cast<int32_t>(std::clamp<int64_t>(end - first, 0, wordCount - start));
  const int32_t streamCount = static_cast<int32_t>(stream.size());
  length = std::clamp(length, 0, std::max(streamCount - start, 0));
  const int32_t available = std::max(streamCount - start, 0);
  const int32_t toRead = std::min(length + 1, available);
  words.Truncate(static_cast<uint32_t>(std::max(count, 0)));
  for (int32_t i = 0; i < toRead; ++i) words.Add(stream[static_cast<size_t>(start + i)]);
  if (toRead == length) words.Add(list->fWide || part == 3 ? -1 : 32767);
  count = std::max(count, 0) + length;
  return true;
}
