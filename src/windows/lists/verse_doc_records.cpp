#include "windows/lists/verse_doc_records.h"

#include <algorithm>

#include "platform/data/byte_buffer.h"
#include "platform/data/record_fields.h"
#include "platform/files/file.h"
#include "platform/files/file_fields.h"
#include "settings/records/pane_display_rec.h"

namespace {

void PutZeros(TByteBuffer* buffer, int32_t count, int32_t& pos) {
  for (int32_t i = 0; i < count; ++i) BufPutByte(buffer, 0, pos);
}

std::unique_ptr<TVerseDisplayRec> CloneDisplay(const TVerseDisplayRec* display) {
  if (display == nullptr) return nullptr;
  return std::unique_ptr<TVerseDisplayRec>(static_cast<TVerseDisplayRec*>(display->Clone()));
}

// The display record after the header: the layout of its version.
void ReadDisplay(TVerseDisplayRec& display, TByteBuffer* buffer, int32_t version, int32_t& pos, bool swap) {
  display.ReadFromBufferVersion(buffer, version, pos, swap);
}

}  // namespace

// ---- TVerseDocRec -------------------------------------------------------------

TVerseDocRec::TVerseDocRec() : fDisplay(std::make_unique<TVerseDisplayRec>()) {}
TVerseDocRec::~TVerseDocRec() = default;

TRecord* TVerseDocRec::Clone() const {
  auto* copy = new TVerseDocRec();
  copy->fDisplayVersion = fDisplayVersion;
  copy->fPaneCount = fPaneCount;
  copy->fShowAll = fShowAll;
  copy->fRecycling = fRecycling;
  copy->fPosition = fPosition;
  copy->fOldPosition = fOldPosition;
  copy->fSplit = fSplit;
  copy->fAutoName = fAutoName;
  copy->fCompare = fCompare;
  copy->fPaneFlag = fPaneFlag;
  copy->fLinkID = fLinkID;
  copy->fDisplay = CloneDisplay(fDisplay.get());
  return copy;
}

void TVerseDocRec::ReadFromBuffer(TByteBuffer* buffer, int32_t& pos, bool swap) {
  ReadFromBufferVersion(buffer, kVerseListSaveVersion, pos, swap);
}

void TVerseDocRec::ReadFromBufferVersion(TByteBuffer* buffer, int32_t version, int32_t& pos, bool swap) {
  const bool older = version >= 0 && version <= 3;
  BufGetInt16(buffer, swap, fPaneCount, pos);
  BufGetBoolean(buffer, fShowAll, pos);
  BufGetBoolean(buffer, fRecycling, pos);
  BufGetInt32(buffer, swap, fPosition, pos);
  BufGetInt32(buffer, swap, fOldPosition, pos);
  BufGetInt16(buffer, swap, fSplit, pos);
  BufGetBoolean(buffer, fAutoName, pos);
  BufGetBoolean(buffer, fCompare, pos);
  pos += 2;
  BufGetBoolean(buffer, fPaneFlag, pos);
  pos += 1;
  BufGetInt64(buffer, swap, fLinkID, pos);
  if (!fDisplay) fDisplay = std::make_unique<TVerseDisplayRec>();
  if (older) {
    pos += 16;
    fDisplayVersion = 1;
  } else {
    pos += 32;
    BufGetInt16(buffer, swap, fDisplayVersion, pos);
  }
  ReadDisplay(*fDisplay, buffer, fDisplayVersion, pos, swap);
}

void TVerseDocRec::WriteToBuffer(TByteBuffer* buffer, int32_t& pos, bool swap) const {
  WriteToBufferVersion(buffer, kVerseListSaveVersion, pos, swap);
}

void TVerseDocRec::WriteToBufferVersion(TByteBuffer* buffer, int32_t version, int32_t& pos, bool swap) const {
  const bool older = version >= 0 && version <= 3;
  BufPutInt16(buffer, fPaneCount, swap, pos);
  BufPutBoolean(buffer, fShowAll, pos);
  BufPutBoolean(buffer, fRecycling, pos);
  BufPutInt32(buffer, fPosition, swap, pos);
  BufPutInt32(buffer, fOldPosition, swap, pos);
  BufPutInt16(buffer, fSplit, swap, pos);
  BufPutBoolean(buffer, fAutoName, pos);
  BufPutBoolean(buffer, fCompare, pos);
  PutZeros(buffer, 2, pos);
  BufPutBoolean(buffer, fPaneFlag, pos);
  PutZeros(buffer, 1, pos);
  BufPutInt64(buffer, fLinkID, swap, pos);
  TVerseDisplayRec defaults;
  const TVerseDisplayRec& display = fDisplay ? *fDisplay : defaults;
  if (older) {
    PutZeros(buffer, 16, pos);
    display.WriteToBufferVersion(buffer, 1, pos, swap);
  } else {
    PutZeros(buffer, 32, pos);
    BufPutInt16(buffer, static_cast<int16_t>(TVerseDisplayRec::CurrentVersion()), swap, pos);
    display.WriteToBuffer(buffer, pos, swap);
  }
}

int64_t TVerseDocRec::LinkIDForVersion(int32_t version) const {
  // The old 32-bit field keeps its sign: -1 stays -1.
  return version <= 2 ? static_cast<int64_t>(fOldPosition) : fLinkID;
}

// ---- TReferenceDocRec ---------------------------------------------------------

TReferenceDocRec::TReferenceDocRec() : fDisplay(std::make_unique<TVerseDisplayRec>()) {}
TReferenceDocRec::~TReferenceDocRec() = default;

TRecord* TReferenceDocRec::Clone() const {
  auto* copy = new TReferenceDocRec();
  copy->fDisplayVersion = fDisplayVersion;
  copy->fPaneCount = fPaneCount;
  copy->fStyleRunCount = fStyleRunCount;
  copy->fSplit = fSplit;
  copy->fDescriptionFlag = fDescriptionFlag;
  copy->fCompare = fCompare;
  copy->fPosition = fPosition;
  copy->fPaneFlag = fPaneFlag;
  copy->fLinkID = fLinkID;
  copy->fDisplay = CloneDisplay(fDisplay.get());
  return copy;
}

void TReferenceDocRec::ReadFromBuffer(TByteBuffer* buffer, int32_t& pos, bool swap) {
  ReadFromBufferVersion(buffer, kVerseListSaveVersion, pos, swap);
}

void TReferenceDocRec::ReadFromBufferVersion(TByteBuffer* buffer, int32_t version, int32_t& pos, bool swap) {
  const bool oldest = version >= 0 && version <= 2;
  BufGetInt16(buffer, swap, fPaneCount, pos);
  BufGetInt16(buffer, swap, fStyleRunCount, pos);
  BufGetInt16(buffer, swap, fSplit, pos);
  BufGetBoolean(buffer, fDescriptionFlag, pos);
  BufGetBoolean(buffer, fCompare, pos);
  BufGetInt32(buffer, swap, fPosition, pos);
  if (oldest) {
    int32_t link = 0;
    BufGetInt32(buffer, swap, link, pos);
    fLinkID = link;  // sign-extended
  } else {
    pos += 4;
  }
  pos += 2;
  BufGetBoolean(buffer, fPaneFlag, pos);
  pos += 1;
  if (!fDisplay) fDisplay = std::make_unique<TVerseDisplayRec>();
  if (oldest) {
    pos += 28;
    fDisplayVersion = 1;
  } else {
    BufGetInt64(buffer, swap, fLinkID, pos);
    pos += 32;
    if (version == 3)
      fDisplayVersion = 1;
    else
      BufGetInt16(buffer, swap, fDisplayVersion, pos);
  }
  ReadDisplay(*fDisplay, buffer, fDisplayVersion, pos, swap);
}

void TReferenceDocRec::WriteToBuffer(TByteBuffer* buffer, int32_t& pos, bool swap) const {
  WriteToBufferVersion(buffer, kVerseListSaveVersion, pos, swap);
}

void TReferenceDocRec::WriteToBufferVersion(TByteBuffer* buffer, int32_t version, int32_t& pos,
                                            bool swap) const {
  const bool oldest = version >= 0 && version <= 2;
  BufPutInt16(buffer, fPaneCount, swap, pos);
  BufPutInt16(buffer, fStyleRunCount, swap, pos);
  BufPutInt16(buffer, fSplit, swap, pos);
  BufPutBoolean(buffer, fDescriptionFlag, pos);
  BufPutBoolean(buffer, fCompare, pos);
  BufPutInt32(buffer, fPosition, swap, pos);
  BufPutInt32(buffer, oldest ? static_cast<int32_t>(fLinkID) : 0, swap, pos);
  PutZeros(buffer, 2, pos);
  BufPutBoolean(buffer, fPaneFlag, pos);
  PutZeros(buffer, 1, pos);
  TVerseDisplayRec defaults;
  const TVerseDisplayRec& display = fDisplay ? *fDisplay : defaults;
  if (oldest) {
    PutZeros(buffer, 28, pos);
    display.WriteToBufferVersion(buffer, 1, pos, swap);
    return;
  }
  BufPutInt64(buffer, fLinkID, swap, pos);
  PutZeros(buffer, 32, pos);
  if (version == 3) {
    display.WriteToBufferVersion(buffer, 1, pos, swap);
    return;
  }
  BufPutInt16(buffer, static_cast<int16_t>(TVerseDisplayRec::CurrentVersion()), swap, pos);
  display.WriteToBuffer(buffer, pos, swap);
}

// ---- reading and writing at a file's position ----------------------------------

void ReadVerseListRecord(TFile* file, int32_t version, bool referenceLayout, TRecord& record, bool& error) {
  if (error || file == nullptr) return;
  const bool current = version > 3 || version < 0;
  int32_t header = 62;
  if (!current) header = referenceLayout ? (version <= 2 ? 48 : 60) : 44;
  TByteBuffer head;
  ReadTFileToBuffer(file, head, -1, header, false, error);
  if (error) return;
  int32_t displayVersion = 1;
  if (current) displayVersion = head.GetInt16(60, file->fSwap);
  if (displayVersion < 0 || displayVersion > TVerseDisplayRec::CurrentVersion()) {
    error = true;
    return;
  }
  const int32_t displaySize = TVerseDisplayRec::StoredSizeForVersion(displayVersion);
  TByteBuffer display;
  ReadTFileToBuffer(file, display, -1, displaySize, false, error);
  if (error) return;
  TByteBuffer whole(header + displaySize);
  std::copy(head.GetData(), head.GetData() + header, whole.GetData());
  std::copy(display.GetData(), display.GetData() + displaySize, whole.GetData() + header);
  int32_t pos = 0;
  record.ReadFromBufferVersion(&whole, version, pos, file->fSwap);
}

void WriteVerseListRecord(TFile* file, const TRecord& record, bool& error) {
  if (error || file == nullptr) return;
  int32_t size = 0;
  record.WriteToBuffer(nullptr, size, file->fSwap);
  TByteBuffer buffer(size);
  int32_t pos = 0;
  record.WriteToBuffer(&buffer, pos, file->fSwap);
  WriteTFileFromBuffer(file, buffer, -1, pos, true, error);
}
