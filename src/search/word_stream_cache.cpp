#include "search/word_stream_cache.h"

#include <algorithm>

#include "modules/text/module_blocks.h"
#include "modules/text/text_list.h"
#include "modules/text/version.h"
#include "platform/data/byte_buffer.h"
#include "platform/files/file.h"

void TWordStreamCache::Reset() {
  fText = nullptr;
  fVerseCount = 0;
  for (auto& s : fStreams) std::vector<int32_t>().swap(s);
  fLoaded.fill(false);
}

bool TWordStreamCache::EnsurePart(TVersion* text, int32_t part, bool& err) {
  TTextList* list = text != nullptr ? text->fTextList.get() : nullptr;
  if (list == nullptr) return false;
  if (fText != text || fVerseCount != list->fVerseCount) {
    Reset();
    fText = text;
    fVerseCount = list->fVerseCount;
  }
  const size_t p = static_cast<size_t>(part);
  if (fLoaded[p]) return true;
  const int64_t offsets[4] = {list->fStreamOffset, list->fPart1Offset, list->fPart2Offset, list->fPart3Offset};
  const int32_t width = part == 3 || list->fWide ? 4 : 2;
  const int32_t count = std::max(std::min(list->fPartCounts[p], list->fWordCount), 0);
  TFile* file = text->fFromFile;
  if (file == nullptr) return false;
  TByteBuffer block;
  ReadModuleBlockAt(file, block, offsets[p], int64_t{count} * width, err);
  if (err) return false;
  std::vector<int32_t>& stream = fStreams[p];
  stream.resize(static_cast<size_t>(count));
  for (int32_t i = 0; i < count; ++i)
    stream[static_cast<size_t>(i)] = width == 4 ? block.GetInt32(i * 4, file->fSwap) : block.GetInt16(i * 2, file->fSwap);
  fLoaded[p] = true;
  return true;
}

bool TWordStreamCache::ReadEntryWords(TVersion* text, int32_t n, bool verses, bool& err, int32_t& count,
                                      TLongIntArray& words, int32_t part) {
  if (part < 0 || part > 3 || !verses) return false;
  if (!EnsurePart(text, part, err)) return false;
  TTextList* list = text->fTextList.get();
  int32_t tableCount = 0;
  const TLongIntArray* table = list->GetTable(true, err, tableCount);
  if (err || table == nullptr) return false;
  const std::vector<int32_t>& stream = fStreams[static_cast<size_t>(part)];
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
