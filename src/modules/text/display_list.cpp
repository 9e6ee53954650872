#include "modules/text/display_list.h"

#include <algorithm>

#include "foundation/char_array.h"
#include "framework/application/application.h"
#include "framework/services/help_records.h"
#include "modules/text/module_blocks.h"
#include "platform/data/byte_buffer.h"
#include "platform/files/file.h"
#include "platform/files/file_fields.h"
#include "text/records/text_records.h"

namespace {

void Header(TFile* file, int16_t size, int32_t& count, int64_t& offset, bool& err) {
  count = 0;
  offset = 0;
  if (err) return;
  SkipTFileCountedBlock(file, size, count, offset, err);
  if (err) count = 0;
}

}  // namespace

TDisplayList::TDisplayList(TProtoModule* module, bool& err, bool extended, bool noAdjust,
                           bool skipFirstByte, bool tableInMemory, bool shortTabs)
    : TProtoModuleDependant(module), fSkipFirstByte(skipFirstByte), fNoAdjust(noAdjust) {
  TFile* file = GetModuleFile();
  if (file == nullptr) err = true;
  if (tableInMemory && !err) {
    fEntryCount = ReadModuleInt32(file, err);
    if (!err && (fEntryCount < 0 || !TFileHoldsBytes(file, -1, int64_t{fEntryCount} * 4))) {
      err = true;
      SetLastFileError(kFileEndOfFileErr);
    }
    if (!err) {
      const int64_t g = int64_t{fEntryCount} * 4;
      const int64_t ask = g > 2000000 ? g + 1000000 : g <= 400000 ? 2 * g : int64_t{fEntryCount} * 6;
      if (!CheckMemoryOK(TheApplication(), nullptr, static_cast<int32_t>(ask / 1024))) err = true;
    }
    if (!err) {
      fWordTableOffset = GetTFilePos(file, err);
      TByteBuffer block;
      ReadModuleBlock(file, block, int64_t{fEntryCount} * 4, err);
      if (!err) {
        fWordTable = std::make_unique<TLongIntArray>(100);
        if (fEntryCount > 0) block.GetLongIntArray(0, 1, fEntryCount, file->fSwap, *fWordTable);
      }
    }
  } else {
    Header(file, 4, fEntryCount, fWordTableOffset, err);
  }
  Header(file, 2, fWordPosCount, fWordPosOffset, err);
  Header(file, 4, fTextEndCount, fTextEndOffset, err);
  Header(file, 1, fTextByteCount, fTextOffset, err);
  if (extended && !err) {
    Header(file, 2, fEntryValueCount, fEntryValueOffset, err);
    fTabTableCount = ReadModuleInt32(file, err);
    const int64_t tableSize = shortTabs ? kStoredShortTabTableSize : kStoredTabTableSize;
    if (!err && (fTabTableCount < 0 || !TFileHoldsBytes(file, -1, fTabTableCount * tableSize))) {
      err = true;
      SetLastFileError(kFileEndOfFileErr);
    }
    if (!err) {
      fTabTables = std::make_unique<TTabTableArray>();
      if (shortTabs)
        fTabTables->ReadShortTables(file, fTabTableCount, file->fSwap);
      else
        fTabTables->ReadTables(file, fTabTableCount, file->fSwap);
    }
    Header(file, 4, fStyleStartCount, fStyleStartOffset, err);
    Header(file, 12, fStyleRunCount, fStyleRunOffset, err);
  }
}

TDisplayList::~TDisplayList() = default;

int32_t TDisplayList::EntryOf(int64_t ref) const {
  return static_cast<int32_t>(std::clamp<int64_t>(ref + 32766, 0, std::max(fEntryCount - 1, 0)));
}

int32_t TDisplayList::ReadInt32At(int64_t pos, bool& err) {
  TByteBuffer b;
  TFile* file = GetModuleFile();
  ReadModuleBlockAt(file, b, pos, 4, err);
  return err ? 0 : b.GetInt32(0, file->fSwap);
}

void TDisplayList::ReadInt32Pair(int64_t pos, int32_t& first, int32_t& second, bool& err) {
  TByteBuffer b;
  TFile* file = GetModuleFile();
  ReadModuleBlockAt(file, b, pos, 8, err);
  first = err ? 0 : b.GetInt32(0, file->fSwap);
  second = err ? 0 : b.GetInt32(4, file->fSwap);
}

void TDisplayList::TextRange(int32_t i, int32_t& start, int32_t& end, bool& err) {
  start = end = 0;
  if (i < 0 || i >= std::min(fEntryCount, fTextEndCount)) {
    err = true;
    return;
  }
  if (i > 0)
    ReadInt32Pair(fTextEndOffset + int64_t{i - 1} * 4, start, end, err);
  else
    end = ReadInt32At(fTextEndOffset, err);
  // Damaged ends stay inside the text block and never run backwards.
  start = std::clamp(start, 0, fTextByteCount);
  end = std::clamp(end, start, fTextByteCount);
}

void TDisplayList::ReadEntryText(int64_t ref, TCharArray& buffer, bool& err, int32_t& length) {
  if (err) return;
  int32_t start = 0, end = 0;
  TextRange(EntryOf(ref), start, end, err);
  if (err) return;
  if (fSkipFirstByte && end > start) ++start;
  const int32_t existing = std::max(length, 0);
  TByteBuffer bytes;
  ReadModuleBlockAt(GetModuleFile(), bytes, fTextOffset + start, end - start, err);
  if (err) return;
  if (!buffer.SetSize(existing + (end - start))) {
    err = true;
    return;
  }
  for (int32_t k = 0; k < end - start; ++k) buffer.PutByte(bytes.GetData()[k], existing + k);
  length = existing + (end - start);
}

void TDisplayList::GetEntryTextLength(int64_t ref, int32_t& length, bool& err) {
  length = 0;
  const int32_t i = EntryOf(ref);
  int32_t start = 0, end = 0;
  TextRange(i, start, end, err);
  if (err) return;
  length = end - start;
  if (fSkipFirstByte && i == fEntryCount - 1 && i > 0 && length > 0) --length;
}

void TDisplayList::GetEntryWordStart(int32_t i, int32_t& value, bool& err) {
  value = 0;
  if (i <= 0) return;
  if (i > fEntryCount) {
    err = true;
    return;
  }
  value = fWordTable ? fWordTable->Get(i) : ReadInt32At(fWordTableOffset + int64_t{i - 1} * 4, err);
  value = std::clamp(value, 0, fWordPosCount);
}

void TDisplayList::GetEntryLength(int32_t entry, int32_t& count, bool& err) {
  count = 0;
  if (entry < 0 || entry > fEntryCount) {
    err = true;
    return;
  }
  int32_t start = 0, end = 0;
  GetEntryWordStart(entry, start, err);
  GetEntryWordStart(entry + 1, end, err);
  if (entry + 1 > fEntryCount) end = fWordPosCount;
  count = std::max(end - start, 0);
}

void TDisplayList::ReadEntryBytes(TIntArray*& positions, int32_t entry, bool& err, int32_t& count) {
  count = 0;
  int32_t start = 0;
  GetEntryWordStart(entry, start, err);
  GetEntryLength(entry, count, err);
  TByteBuffer bytes;
  TFile* file = GetModuleFile();
  ReadModuleBlockAt(file, bytes, fWordPosOffset + int64_t{start} * 2, int64_t{count} * 2, err);
  if (err) {
    delete positions;
    positions = nullptr;
    count = 0;
    return;
  }
  if (positions == nullptr) positions = new TIntArray();
  positions->Clear();
  const bool adjust = !fSkipFirstByte && !fNoAdjust;
  for (int32_t k = 0; k < count; ++k)
    positions->Add(static_cast<int16_t>(bytes.GetInt16(k * 2, file->fSwap) + (adjust ? 1 : 0)));
}

void TDisplayList::FindWordAtPosition(int64_t ref, int32_t position, int16_t& index, bool& err,
                                      bool keepFirst, TIntArray* positions) {
  index = 1;
  std::unique_ptr<TIntArray> own;
  if (positions == nullptr) {
    TIntArray* read = nullptr;
    int32_t count = 0;
    ReadEntryBytes(read, EntryOf(ref), err, count);
    own.reset(read);
    positions = read;
  }
  if (err || positions == nullptr || position <= 0) return;
  int32_t at = 0;
  const bool found = positions->FindSorted(static_cast<int16_t>(position), at);
  if (found && !keepFirst)
    while (at < positions->Count() && positions->Get(at + 1) == position) ++at;
  index = static_cast<int16_t>(std::clamp(at, -32768, 32767));
}

int16_t TDisplayList::GetEntryValue(int64_t ref) {
  const int32_t i = static_cast<int32_t>(std::clamp<int64_t>(ref + 32766, -1, INT32_MAX));
  if (i < 0 || i >= fEntryCount || i >= fEntryValueCount || fEntryValueOffset == 0) return 0;
  TByteBuffer b;
  bool err = false;
  TFile* file = GetModuleFile();
  ReadModuleBlockAt(file, b, fEntryValueOffset + int64_t{i} * 2, 2, err);
  return err ? 0 : b.GetInt16(0, file->fSwap);
}

void TDisplayList::ReadEntryStyles(THelpStyleArray& styles, int64_t ref, bool& err, bool withPrevious,
                                   int32_t& count) {
  count = 0;
  styles.Clear();
  if (err || fStyleRunCount == 0 || fStyleStartCount == 0) return;
  const int32_t i = static_cast<int32_t>(std::clamp<int64_t>(ref + 32766, 0, INT32_MAX));
  int32_t start = 0, next = 0;
  if (i < fEntryCount && i + 1 < fStyleStartCount) {
    ReadInt32Pair(fStyleStartOffset + int64_t{i} * 4, start, next, err);
    count = static_cast<int32_t>(std::clamp<int64_t>(int64_t{next} - start, 0, INT32_MAX));
  } else {
    start = ReadInt32At(fStyleStartOffset + int64_t{std::min(fEntryCount, fStyleStartCount - 1)} * 4, err);
    count = static_cast<int32_t>(std::clamp<int64_t>(int64_t{fStyleRunCount} - start, 0, INT32_MAX));
  }
  if (err) return;
  start = std::clamp(start, 0, fStyleRunCount);
  count = std::clamp(count, 0, fStyleRunCount - start);
  bool borrowed = false;
  if (withPrevious && count == 0 && start > 0) {
    --start;
    count = 1;
    borrowed = true;
  }
  TByteBuffer bytes;
  TFile* file = GetModuleFile();
  ReadModuleBlockAt(file, bytes, fStyleRunOffset + int64_t{start} * 12, int64_t{count} * 12, err);
  if (err) {
    count = 0;
    return;
  }
  styles.DecodeRecords(bytes, count, file->fSwap);
  count = styles.GetCount();
  if (count >= 2 && styles.GetField(count, 1) <= styles.GetField(count - 1, 1)) {
    styles.DeleteRecords(1, count);
    --count;
  }
  for (int32_t n = 1; n <= count; ++n) {
    const int32_t face = styles.GetField(n, 6);
    if (face < 0 || face >= 32) styles.SetField(3, n, 6);
  }
  if (!withPrevious) return;
  if (borrowed) {
    styles.SetField(0, 1, 1);
  } else if (count >= 1 && styles.GetField(1, 1) > 0 && start > 0) {
    TByteBuffer previous;
    ReadModuleBlockAt(file, previous, fStyleRunOffset + int64_t{start - 1} * 12, 12, err);
    if (err) return;
    THelpStyleArray one;
    one.DecodeRecords(previous, 1, file->fSwap);
    THelpStyleRec rec;
    one.GetRecord(1, rec);
    rec.startChar = 0;
    if (rec.face < 0 || rec.face >= 32) rec.face = 3;
    styles.InsertRecord(rec, 1);
    ++count;
  }
}
