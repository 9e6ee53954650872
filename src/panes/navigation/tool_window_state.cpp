#include "panes/navigation/tool_window_state.h"

#include <cmath>

#include "platform/data/byte_buffer.h"
#include "platform/files/file.h"
#include "platform/files/file_fields.h"

namespace {

bool BufferHolds(const TByteBuffer& buffer, int32_t pos, int32_t width) {
  return pos >= 0 && static_cast<int64_t>(pos) + width <= buffer.GetSize();
}

// Reads count bytes at the file's position into buffer; a read past the end
// is an error and leaves the position alone.
bool ReadBytes(TFile* file, TByteBuffer& buffer, int32_t count, bool& error) {
  if (error) return false;
  if (count < 0 || !TFileHoldsBytes(file, -1, count)) {
    error = true;
    return false;
  }
  buffer.SetSize(count);
  if (count > 0) ReadTFileToBuffer(file, buffer, -1, count, false, error);
  return !error;
}

// Runs a read and puts the file back where it began when the read failed.
template <typename Read>
void ReadWhole(TFile* file, bool& error, Read read) {
  if (error) return;
  if (file == nullptr) {
    error = true;
    return;
  }
  const int64_t start = file->GetThreadPosition();
  read();
  if (error) file->SetThreadPosition(start);
}

}  // namespace

void PutToolWindowRecord(TByteBuffer& buffer, int32_t pos, const TToolWindowRecord& r, bool swap) {
  if (buffer.GetSize() < pos + kToolWindowRecordSize) buffer.SetSize(pos + kToolWindowRecordSize);
  for (int32_t i = 0; i < kToolWindowRecordSize; ++i) buffer.PutByte(pos + i, 0);
  buffer.PutInt16(pos + 0, r.fPaneCount, swap);
  buffer.PutInt16(pos + 2, r.fField, swap);
  buffer.PutInt16(pos + 4, r.fDisplayMode, swap);
  buffer.PutInt16(pos + 6, r.fHistoryCount, swap);
  buffer.PutInt16(pos + 8, r.fScope, swap);
  buffer.PutInt16(pos + 10, r.fExtraRowCount, swap);
  buffer.PutInt16(pos + 12, r.fBrowserWidth, swap);
  buffer.PutInt32(pos + 16, r.fHitIndex, swap);
  buffer.PutInt32(pos + 20, r.fRangeCount, swap);
  buffer.PutSingle(pos + 24, r.fSplit, swap);
  buffer.PutInt64(pos + 28, r.fLinkID, swap);
  buffer.PutInt64(pos + 36, r.fEntryLinkID, swap);
  buffer.PutByte(pos + 44, r.fStateFlag ? 1 : 0);
  buffer.PutByte(pos + 45, r.fHasLinks ? 1 : 0);
  buffer.PutByte(pos + 46, r.fRecycling ? 1 : 0);
  buffer.PutByte(pos + 47, r.fVisible ? 1 : 0);
  buffer.PutByte(pos + 48, r.fEntryModified ? 1 : 0);
  buffer.PutByte(pos + 49, r.fFlex ? 1 : 0);
  buffer.PutByte(pos + 50, r.fTextClickOff ? 1 : 0);
}

bool GetToolWindowRecord(const TByteBuffer& buffer, int32_t pos, int32_t version, bool swap,
                         TToolWindowRecord& r) {
  r = TToolWindowRecord();
  if (version > 3) {
    if (!BufferHolds(buffer, pos, kToolWindowRecordSize)) return false;
    r.fPaneCount = buffer.GetInt16(pos + 0, swap);
    r.fField = buffer.GetInt16(pos + 2, swap);
    r.fDisplayMode = buffer.GetInt16(pos + 4, swap);
    r.fHistoryCount = buffer.GetInt16(pos + 6, swap);
    r.fScope = buffer.GetInt16(pos + 8, swap);
    r.fExtraRowCount = buffer.GetInt16(pos + 10, swap);
    r.fBrowserWidth = buffer.GetInt16(pos + 12, swap);
    r.fHitIndex = buffer.GetInt32(pos + 16, swap);
    r.fRangeCount = buffer.GetInt32(pos + 20, swap);
    r.fSplit = buffer.GetSingle(pos + 24, swap);
    r.fLinkID = buffer.GetInt64(pos + 28, swap);
    r.fEntryLinkID = buffer.GetInt64(pos + 36, swap);
    r.fStateFlag = buffer.GetByte(pos + 44) != 0;
    r.fHasLinks = buffer.GetByte(pos + 45) != 0;
    r.fRecycling = buffer.GetByte(pos + 46) != 0;
    r.fVisible = buffer.GetByte(pos + 47) != 0;
    r.fEntryModified = buffer.GetByte(pos + 48) != 0;
    r.fFlex = buffer.GetByte(pos + 49) != 0;
    r.fTextClickOff = buffer.GetByte(pos + 50) != 0;
    return true;
  }
  if (!BufferHolds(buffer, pos, kOldToolWindowRecordSize)) return false;
  r.fPaneCount = buffer.GetInt16(pos + 0, swap);
  r.fField = buffer.GetInt16(pos + 2, swap);
  r.fDisplayMode = buffer.GetInt16(pos + 4, swap);
  r.fRecycling = buffer.GetByte(pos + 6) != 0;
  r.fVisible = buffer.GetByte(pos + 7) != 0;
  r.fHitIndex = buffer.GetInt32(pos + 8, swap);
  r.fRangeCount = buffer.GetInt32(pos + 12, swap);
  r.fEntryLinkID = buffer.GetInt32(pos + 16, swap);
  r.fHistoryCount = buffer.GetInt16(pos + 20, swap);
  r.fScope = buffer.GetInt16(pos + 22, swap);
  r.fExtraRowCount = buffer.GetInt16(pos + 24, swap);
  r.fStateFlag = buffer.GetByte(pos + 26) != 0;
  r.fHasLinks = buffer.GetByte(pos + 27) != 0;
  r.fBrowserWidth = buffer.GetInt16(pos + 28, swap);
  r.fEntryModified = buffer.GetByte(pos + 30) != 0;
  r.fFlex = buffer.GetByte(pos + 31) != 0;
  r.fLinkID = buffer.GetInt32(pos + 32, swap);
  r.fSplit = buffer.GetSingle(pos + 36, swap);
  return true;
}

void WriteToolWindowState(TFile* file, const TToolWindowRecord& record, bool& error) {
  if (error) return;
  if (file == nullptr) {
    error = true;
    return;
  }
  const bool swap = GetTFileSwap(file);
  WriteTFileInt32(file, kToolWindowStateVersion, -1, true, swap, error);
  if (error) return;
  TToolWindowRecord written = record;
  written.fStateFlag = true;
  TByteBuffer buffer(kToolWindowRecordSize);
  PutToolWindowRecord(buffer, 0, written, swap);
  WriteTFileFromBuffer(file, buffer, -1, kToolWindowRecordSize, true, error);
}

void ReadToolWindowState(TFile* file, int32_t& version, TToolWindowRecord& record, bool& ok, bool& error) {
  ok = true;
  ReadWhole(file, error, [&] {
    const bool swap = GetTFileSwap(file);
    TByteBuffer head;
    if (!ReadBytes(file, head, 4, error)) return;
    version = head.GetInt32(0, swap);
    if (version < 0) {
      error = true;
      return;
    }
    if (version > kToolWindowStateVersion) {
      ok = false;
      return;
    }
    const int32_t size = version > 3 ? kToolWindowRecordSize : kOldToolWindowRecordSize;
    TByteBuffer body;
    if (!ReadBytes(file, body, size, error)) return;
    if (!GetToolWindowRecord(body, 0, version, swap, record)) error = true;
  });
}

void WriteToolExtraRows(TFile* file, const std::vector<TToolExtraRow>& rows, bool& error) {
  if (error) return;
  if (file == nullptr) {
    error = true;
    return;
  }
  const bool swap = GetTFileSwap(file);
  for (const TToolExtraRow& row : rows) {
    TByteBuffer buffer(kToolExtraRowRecordSize);
    for (int32_t i = 0; i < kToolExtraRowRecordSize; ++i) buffer.PutByte(i, 0);
    buffer.PutInt16(0, row.fField, swap);
    buffer.PutInt16(2, row.fCondition, swap);
    buffer.PutInt32(4, static_cast<int32_t>(row.fText.size()), swap);
    WriteTFileFromBuffer(file, buffer, -1, kToolExtraRowRecordSize, true, error);
    if (!error && !row.fText.empty()) WriteTFileStr(file, row.fText, -1, true, error);
    if (error) return;
  }
}

void ReadToolExtraRows(TFile* file, int32_t count, std::vector<TToolExtraRow>& rows, bool& error) {
  ReadWhole(file, error, [&] {
    std::vector<TToolExtraRow> read;
    if (count < 0 || !TFileHoldsBytes(file, -1, static_cast<int64_t>(count) * kToolExtraRowRecordSize)) {
      error = true;
      return;
    }
    const bool swap = GetTFileSwap(file);
    for (int32_t n = 0; n < count; ++n) {
      TByteBuffer head;
      if (!ReadBytes(file, head, kToolExtraRowRecordSize, error)) return;
      TToolExtraRow row;
      row.fField = head.GetInt16(0, swap);
      row.fCondition = head.GetInt16(2, swap);
      const int32_t length = head.GetInt32(4, swap);
      TByteBuffer text;
      if (!ReadBytes(file, text, length, error)) return;
      if (length > 0) text.GetStrBytes(0, length, row.fText);
      read.push_back(std::move(row));
    }
    rows = std::move(read);
  });
}

void WriteToolRanges(TFile* file, const std::vector<int32_t>& values, bool& error) {
  if (error || values.empty()) return;
  if (file == nullptr) {
    error = true;
    return;
  }
  const bool swap = GetTFileSwap(file);
  WriteTFileInt32(file, kToolRangesMarker, -1, true, swap, error);
  for (int32_t value : values) {
    if (error) return;
    WriteTFileInt32(file, value, -1, true, swap, error);
  }
}

void ReadToolRanges(TFile* file, int32_t rangeCount, std::vector<int32_t>& values, bool& error) {
  ReadWhole(file, error, [&] {
    values.clear();
    if (rangeCount <= 0) {
      if (rangeCount < 0) error = true;
      return;
    }
    const int64_t bytes = 4 + static_cast<int64_t>(rangeCount) * 8;
    TByteBuffer buffer;
    if (bytes > INT32_MAX || !ReadBytes(file, buffer, static_cast<int32_t>(bytes), error)) {
      error = true;
      return;
    }
    const bool swap = GetTFileSwap(file);
    if (buffer.GetInt32(0, swap) != kToolRangesMarker) {
      error = true;
      return;
    }
    values.reserve(static_cast<size_t>(rangeCount) * 2);
    for (int64_t i = 4; i < bytes; i += 4) values.push_back(buffer.GetInt32(static_cast<int32_t>(i), swap));
  });
}

int16_t RestoredToolField(int16_t field, int16_t fieldCount) {
  return field < 1 || field > fieldCount ? 1 : field;
}

int16_t RestoredDisplayMode(int16_t mode) { return mode == 0 ? 2 : mode; }
