#include "windows/tools/helps_search_state.h"

#include <cmath>

#include "documents/entry/search_history.h"
#include "platform/data/byte_buffer.h"
#include "platform/data/record_fields.h"
#include "platform/files/file.h"
#include "platform/files/file_fields.h"
#include "settings/records/pane_display_rec.h"
#include "settings/records/record_padding.h"
#include "settings/texts/tool_display_rec.h"
#include "windows/tools/tool_pane_records.h"

namespace {

// The smallest a history item takes: its info record (and, in the old
// form, its end offset besides).
constexpr int64_t kLeastHistoryItem = kHistoryInfoRecSize;

bool GetFlag(TByteBuffer* buffer, int32_t& pos) {
  uint8_t value = 0;
  BufGetByte(buffer, value, pos);
  return value != 0;
}

// A 32-bit value of the old layout, sign-extended.
int64_t GetWidened(TByteBuffer* buffer, bool swap, int32_t& pos) {
  int32_t value = 0;
  BufGetInt32(buffer, swap, value, pos);
  return value;
}

int64_t BytesLeft(TFile* file) {
  bool failed = false;
  const int64_t size = GetTFileSize(file, failed);
  if (failed) return 0;
  const int64_t left = size - file->GetThreadPosition();
  return left > 0 ? left : 0;
}

// Reads count bytes at the file's position; a count the file does not hold
// is an error before anything is allocated.
bool ReadStateBytes(TFile* file, TByteBuffer& buffer, int64_t count, bool& error) {
  if (error) return false;
  if (count < 0 || count > INT32_MAX || !TFileHoldsBytes(file, -1, count)) {
    error = true;
    return false;
  }
  buffer.SetSize(0);
  buffer.SetSize(static_cast<int32_t>(count));
  if (count > 0) ReadTFileToBuffer(file, buffer, -1, static_cast<int32_t>(count), false, error);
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

// ---- THelpsDocRec --------------------------------------------------------------------

TRecord* THelpsDocRec::Clone() const {
  auto* copy = new THelpsDocRec();
  copy->CopyFrom(*this);
  return copy;
}

void THelpsDocRec::CopyFrom(const THelpsDocRec& other) {
  fPaneCount = other.fPaneCount;
  fField = other.fField;
  fDisplayMode = other.fDisplayMode;
  fHistoryCount = other.fHistoryCount;
  fScope = other.fScope;
  fExtraRowCount = other.fExtraRowCount;
  fBrowserWidth = other.fBrowserWidth;
  fHitIndex = other.fHitIndex;
  fRangeCount = other.fRangeCount;
  fSplit = other.fSplit;
  fLinkID = other.fLinkID;
  fEntryLinkID = other.fEntryLinkID;
  fStateFlag = other.fStateFlag;
  fHasLinks = other.fHasLinks;
  fRecycling = other.fRecycling;
  fVisible = other.fVisible;
  fEntryModified = other.fEntryModified;
  fFlex = other.fFlex;
  fTextClickOff = other.fTextClickOff;
}

void THelpsDocRec::Clear() { CopyFrom(THelpsDocRec()); }

void THelpsDocRec::WriteToBuffer(TByteBuffer* buffer, int32_t& pos, bool swap) const {
  for (int16_t value : {fPaneCount, fField, fDisplayMode, fHistoryCount, fScope, fExtraRowCount, fBrowserWidth})
    BufPutInt16(buffer, value, swap, pos);
  PutZeroBytes(buffer, 2, pos);
  BufPutInt32(buffer, fHitIndex, swap, pos);
  BufPutInt32(buffer, fRangeCount, swap, pos);
  BufPutSingle(buffer, fSplit, swap, pos);
  BufPutInt64(buffer, fLinkID, swap, pos);
  BufPutInt64(buffer, fEntryLinkID, swap, pos);
  for (bool flag : {fStateFlag, fHasLinks, fRecycling, fVisible, fEntryModified, fFlex, fTextClickOff})
    BufPutByte(buffer, flag ? 1 : 0, pos);
  PutZeroBytes(buffer, 1 + 10 * 4, pos);
}

void THelpsDocRec::ReadFromBuffer(TByteBuffer* buffer, int32_t& pos, bool swap) {
  Clear();
  for (int16_t* value : {&fPaneCount, &fField, &fDisplayMode, &fHistoryCount, &fScope, &fExtraRowCount, &fBrowserWidth})
    BufGetInt16(buffer, swap, *value, pos);
  SkipBytes(pos, 2);
  BufGetInt32(buffer, swap, fHitIndex, pos);
  BufGetInt32(buffer, swap, fRangeCount, pos);
  BufGetSingle(buffer, swap, fSplit, pos);
  BufGetInt64(buffer, swap, fLinkID, pos);
  BufGetInt64(buffer, swap, fEntryLinkID, pos);
  for (bool* flag : {&fStateFlag, &fHasLinks, &fRecycling, &fVisible, &fEntryModified, &fFlex, &fTextClickOff})
    *flag = GetFlag(buffer, pos);
  SkipBytes(pos, 1 + 10 * 4);
}

void THelpsDocRec::ReadFromBufferVersion(TByteBuffer* buffer, int32_t version, int32_t& pos, bool swap) {
  if (version > 3) {
    ReadFromBuffer(buffer, pos, swap);
    return;
  }
  Clear();
  BufGetInt16(buffer, swap, fPaneCount, pos);
  BufGetInt16(buffer, swap, fField, pos);
  BufGetInt16(buffer, swap, fDisplayMode, pos);
  fRecycling = GetFlag(buffer, pos);
  fVisible = GetFlag(buffer, pos);
  BufGetInt32(buffer, swap, fHitIndex, pos);
  BufGetInt32(buffer, swap, fRangeCount, pos);
  fEntryLinkID = GetWidened(buffer, swap, pos);
  BufGetInt16(buffer, swap, fHistoryCount, pos);
  BufGetInt16(buffer, swap, fScope, pos);
  BufGetInt16(buffer, swap, fExtraRowCount, pos);
  fStateFlag = GetFlag(buffer, pos);
  fHasLinks = GetFlag(buffer, pos);
  BufGetInt16(buffer, swap, fBrowserWidth, pos);
  fEntryModified = GetFlag(buffer, pos);
  fFlex = GetFlag(buffer, pos);
  fLinkID = GetWidened(buffer, swap, pos);
  BufGetSingle(buffer, swap, fSplit, pos);
  SkipBytes(pos, 2 * 4);
}

// ---- TExtraEntryRec ------------------------------------------------------------------

TRecord* TExtraEntryRec::Clone() const {
  auto* copy = new TExtraEntryRec();
  copy->fField = fField;
  copy->fCondition = fCondition;
  copy->fTextLength = fTextLength;
  return copy;
}

void TExtraEntryRec::WriteToBuffer(TByteBuffer* buffer, int32_t& pos, bool swap) const {
  BufPutInt16(buffer, fField, swap, pos);
  BufPutInt16(buffer, fCondition, swap, pos);
  BufPutInt32(buffer, fTextLength, swap, pos);
  PutZeroBytes(buffer, 4 * 4, pos);
}

void TExtraEntryRec::ReadFromBuffer(TByteBuffer* buffer, int32_t& pos, bool swap) {
  fField = fCondition = 0;
  fTextLength = 0;
  BufGetInt16(buffer, swap, fField, pos);
  BufGetInt16(buffer, swap, fCondition, pos);
  BufGetInt32(buffer, swap, fTextLength, pos);
  SkipBytes(pos, 4 * 4);
}

// ---- the document state --------------------------------------------------------------

THelpsSavedState::THelpsSavedState() : fDisplay(std::make_unique<THelpsDisplayRec>()) {}

THelpsSavedState::~THelpsSavedState() = default;

void WriteHelpsSearchState(TFile* file, const THelpsDocRec& rec, const TPaneDisplayRec* display,
                           THistory* history, const std::vector<THelpsSavedRow>& rows, bool& error) {
  if (error) return;
  if (file == nullptr || rows.size() > static_cast<size_t>(kHelpsStateMaxRows)) {
    error = true;
    return;
  }
  const bool swap = GetTFileSwap(file);
  WriteTFileInt32(file, kHelpsSearchSaveVersion, -1, true, swap, error);
  if (error) return;
  THelpsDocRec written;
  written.CopyFrom(rec);
  written.fStateFlag = true;
  written.fExtraRowCount = static_cast<int16_t>(rows.size());
  if (history == nullptr) written.fHistoryCount = 0;
  TByteBuffer buffer(kHelpsDocRecSize);
  int32_t pos = 0;
  written.WriteToBuffer(&buffer, pos, swap);
  WriteTFileFromBuffer(file, buffer, -1, kHelpsDocRecSize, true, error);
  if (error) return;
  THelpsDisplayRec shown;
  if (display != nullptr) shown.Assign(*display);
  buffer.SetSize(0);
  buffer.SetSize(THelpsDisplayRec::StoredSize());
  pos = 0;
  shown.WriteToBuffer(&buffer, pos, swap);
  WriteTFileFromBuffer(file, buffer, -1, THelpsDisplayRec::StoredSize(), true, error);
  if (!error && written.fHistoryCount > 0) history->Save(file, error);
  for (const THelpsSavedRow& row : rows) {
    if (error) return;
    TExtraEntryRec extra;
    extra.fField = row.fField;
    extra.fCondition = row.fCondition;
    extra.fTextLength = static_cast<int32_t>(row.fText.size());
    buffer.SetSize(0);
    buffer.SetSize(kExtraEntryRecSize);
    pos = 0;
    extra.WriteToBuffer(&buffer, pos, swap);
    WriteTFileFromBuffer(file, buffer, -1, kExtraEntryRecSize, true, error);
    if (!error && !row.fText.empty()) WriteTFileStr(file, row.fText, -1, true, error);
  }
}

void ReadHelpsSearchState(TFile* file, THelpsSavedState& state, bool& ok, bool& error) {
  ok = true;
  ReadWhole(file, error, [&] {
    const bool swap = GetTFileSwap(file);
    TByteBuffer buffer;
    if (!ReadStateBytes(file, buffer, 4, error)) return;
    state.fVersion = buffer.GetInt32(0, swap);
    if (state.fVersion < 0) {
      error = true;
      return;
    }
    if (state.fVersion > kHelpsSearchSaveVersion) {
      ok = false;
      return;
    }
    const int32_t version = state.fVersion;
    if (!ReadStateBytes(file, buffer, THelpsDocRec::SizeForVersion(version), error)) return;
    int32_t pos = 0;
    THelpsDocRec& rec = state.fRec;
    rec.ReadFromBufferVersion(&buffer, version, pos, swap);
    // Counts the window would trust: none is negative, the rows fit the
    // entry area's four, and none claims more than the file still holds.
    if (rec.fPaneCount < 0 || rec.fHistoryCount < 0 || rec.fRangeCount < 0 || rec.fExtraRowCount < 0 ||
        rec.fExtraRowCount > kHelpsStateMaxRows) {
      error = true;
      return;
    }
    const int32_t displaySize = THelpsDisplayRec::StoredSizeForVersion(version < 1 ? 0 : 1);
    if (!ReadStateBytes(file, buffer, displaySize, error)) return;
    pos = 0;
    state.fDisplay->SetDefaults();
    state.fDisplay->ReadFromBufferVersion(&buffer, version < 1 ? 0 : 1, pos, swap);
    state.fHistory.reset();
    if (rec.fHistoryCount > 0) {
      if (rec.fHistoryCount * kLeastHistoryItem > BytesLeft(file)) {
        error = true;
        return;
      }
      state.fHistory = std::make_unique<THistory>(nullptr);
      state.fHistory->Load(rec.fHistoryCount, file, error, version > 1);
      if (error) return;
    }
    state.fRows.clear();
    for (int16_t n = 1; n <= rec.fExtraRowCount; ++n) {
      if (!ReadStateBytes(file, buffer, kExtraEntryRecSize, error)) return;
      pos = 0;
      TExtraEntryRec extra;
      extra.ReadFromBuffer(&buffer, pos, swap);
      THelpsSavedRow row;
      row.fField = extra.fField;
      row.fCondition = extra.fCondition;
      if (!ReadStateBytes(file, buffer, extra.fTextLength, error)) return;
      if (extra.fTextLength > 0) buffer.GetStrBytes(0, extra.fTextLength, row.fText);
      state.fRows.push_back(std::move(row));
    }
  });
}

bool CheckHelpsStateTail(TFile* file, int32_t paneCount, int32_t rangeCount, bool& error, int64_t* end) {
  if (error) return false;
  if (file == nullptr || paneCount < 0 || rangeCount < 0) {
    error = true;
    return false;
  }
  const int64_t start = file->GetThreadPosition();
  if (static_cast<int64_t>(paneCount) * kHelpsPaneInfoSize > BytesLeft(file)) {
    error = true;
    return false;
  }
  const bool swap = GetTFileSwap(file);
  TToolPaneRead read;
  for (int32_t n = 1; n <= paneCount && !error; ++n) ReadToolPaneRecord(file, swap, read, error);
  std::vector<int32_t> ranges;
  ReadHelpsStateRanges(file, rangeCount, ranges, error);
  if (end != nullptr) *end = file->GetThreadPosition();
  file->SetThreadPosition(start);
  return !error;
}

void ReadHelpsStateRanges(TFile* file, int32_t rangeCount, std::vector<int32_t>& values, bool& error) {
  values.clear();
  ReadWhole(file, error, [&] {
    if (rangeCount <= 0) {
      if (rangeCount < 0) error = true;
      return;
    }
    const bool swap = GetTFileSwap(file);
    TByteBuffer buffer;
    if (!ReadStateBytes(file, buffer, 4 + static_cast<int64_t>(rangeCount) * 8, error)) return;
    if (buffer.GetInt32(0, swap) != kHelpsRangesMarker) {
      error = true;
      return;
    }
    values.reserve(static_cast<size_t>(rangeCount) * 2);
    for (int32_t at = 4; at < buffer.GetSize(); at += 4) values.push_back(buffer.GetInt32(at, swap));
  });
}

int16_t RestoredHelpsField(int16_t field, int16_t fieldCount) {
  return field < 1 || field > fieldCount ? int16_t{1} : field;
}

int16_t RestoredHelpsDisplayMode(int16_t mode) { return mode >= 1 && mode <= 4 ? mode : int16_t{2}; }

bool IsStoredHelpsScope(int16_t scope) { return scope >= 1 && scope <= 3; }

int16_t RestoredRowField(int16_t field) { return field < 1 ? int16_t{1} : field; }

int16_t RestoredRowCondition(int16_t condition) {
  return condition >= 1 && condition <= 3 ? condition : int16_t{1};
}

bool IsStoredHelpsSplit(float split) { return std::isfinite(split) && split > 0 && split < 1; }
