#include "modules/text/index_list.h"

#include <algorithm>
#include <memory>
#include <vector>

#include "modules/text/module_blocks.h"
#include "modules/text/ref_list.h"
#include "modules/text/word_group.h"
#include "platform/data/byte_buffer.h"
#include "platform/files/file.h"
#include "platform/files/file_fields.h"

namespace {

constexpr int32_t kStartChunk = 256;

}  // namespace

TIndexList::TIndexList(TProtoModule* module, bool hasSecondIndex, bool& err)
    : TProtoModuleDependant(module) {
  TFile* file = GetModuleFile();
  if (file == nullptr) {
    err = true;
    return;
  }
  SkipTFileCountedBlock(file, 4, fWordCount, fStarts1, err);
  SkipTFileCountedBlock(file, 2, fRefCount1, fRefs1, err);
  if (hasSecondIndex && !err) {
    int32_t ignored = 0;
    SkipTFileCountedBlock(file, 4, ignored, fStarts2, err);
    // The second start table is taken to have one entry per word.
    if (!err && ignored < fWordCount) {
      err = true;
      SetLastFileError(kFileEndOfFileErr);
    }
    SkipTFileCountedBlock(file, 2, fRefCount2, fRefs2, err);
  }
  if (err) fWordCount = fRefCount1 = fRefCount2 = 0;
}

int64_t TIndexList::GetWordRefsPosition(int32_t w, bool first, int32_t& count) {
  count = 0;
  const int64_t starts = first ? fStarts1 : fStarts2;
  const int64_t block = first ? fRefs1 : fRefs2;
  const int32_t refCount = first ? fRefCount1 : fRefCount2;
  if (w < 1 || w > fWordCount || starts == 0) return block;
  TFile* file = GetModuleFile();
  bool err = false;
  TByteBuffer buffer;
  const int32_t pair = w < fWordCount ? 2 : 1;
  ReadModuleBlockAt(file, buffer, starts + int64_t{w - 1} * 4, pair * 4, err);
  if (err) return -1;
  const int32_t s = buffer.GetInt32(0, file->fSwap);
  if (s == 0) return block;
  if (s < 1 || s > refCount + 1) return -1;
  int32_t end = refCount + 1;
  if (w < fWordCount) {
    int32_t next = buffer.GetInt32(4, file->fSwap);
    // Words without references in between: the next word that has some ends this one.
    for (int32_t from = w + 2; next == 0 && from <= fWordCount; from += kStartChunk) {
      const int32_t n = std::min(kStartChunk, fWordCount - from + 1);
      ReadModuleBlockAt(file, buffer, starts + int64_t{from - 1} * 4, int64_t{n} * 4, err);
      if (err) return -1;
      for (int32_t i = 0; i < n && next == 0; ++i) next = buffer.GetInt32(i * 4, file->fSwap);
    }
    if (next != 0) end = next;
  }
  if (end < s || end > refCount + 1) return -1;
  count = end - s;
  return block + int64_t{s - 1} * 2;
}

bool TIndexList::ReadWordRefs(int32_t w, TProtoRefList& list, bool first) {
  int32_t count = 0;
  const int64_t offset = GetWordRefsPosition(w, first, count);
  const int64_t block = first ? fRefs1 : fRefs2;
  if (offset < block || count < 0) return false;
  TFile* file = GetModuleFile();
  bool err = false;
  TByteBuffer buffer;
  ReadModuleBlockAt(file, buffer, offset, int64_t{count} * 2, err);
  if (err) return false;
  std::vector<int64_t> refs(static_cast<size_t>(count));
  for (int32_t i = 0; i < count; ++i) refs[static_cast<size_t>(i)] = buffer.GetInt16(i * 2, file->fSwap);
  list.fWide = false;
  list.SetItems(refs);
  list.fTooCommon = count == 0;
  return true;
}

void TIndexList::GetTermRefs(const TWdGroup& group, TProtoRefList& result, bool& ok, bool narrow,
                             const TIndexRestriction* restriction) {
  ok = true;
  const int32_t perWord = narrow ? 100 : 500;
  const int32_t totalLimit = narrow ? 500 : 10000;
  const bool first = restriction == nullptr || !restriction->secondIndex;
  const TVsGroupArray* groups = restriction != nullptr ? restriction->verseGroups : nullptr;
  if (!result.fTooCommon) result.fTooCommon = group.fMatchesAll;
  result.Clear(false);

  const std::vector<int32_t> words = group.HitWords();
  std::unique_ptr<TRefList> temp;
  int64_t total = 0;
  int32_t frequent = 0;
  bool failed = false;
  for (size_t k = 0; k < words.size() && !result.fTooCommon && !failed; ++k) {
    TProtoRefList* into = &result;
    if (k > 0) {
      if (!temp) temp = std::make_unique<TRefList>(result.fModule);
      into = temp.get();
    }
    const bool tooCommonBefore = result.fTooCommon;
    if (!ReadWordRefs(words[k], *into, first)) {
      failed = true;
      break;
    }
    if (k == 0 && tooCommonBefore) result.fTooCommon = true;
    if (groups != nullptr && groups->GetRangeCount() >= 1) into->RestrictToVerseGroups(*groups);
    total += into->fCount;
    if (into->fCount > perWord) ++frequent;
    if (k > 0) {
      if (frequent > 4 && total > totalLimit)
        result.fTooCommon = true;
      else
        result.AddList(*into);
    }
  }
  if (result.fTooCommon || failed) {
    const bool tooCommon = result.fTooCommon;
    result.Clear(false);
    result.fTooCommon = tooCommon;
  }
  ok = !failed;
}
