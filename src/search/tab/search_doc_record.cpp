#include "search/tab/search_doc_record.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "platform/data/byte_buffer.h"
#include "platform/data/record_fields.h"
#include "settings/records/pane_display_rec.h"
#include "settings/records/record_padding.h"

namespace {

constexpr int32_t kRangeNameField = 32;
constexpr int32_t kReservedWords = 20;

// A 32-bit value of the old layouts, widened.
int64_t GetWidened(TByteBuffer* buffer, bool swap, int32_t& pos) {
  int32_t value = 0;
  BufGetInt32(buffer, swap, value, pos);
  return value;
}

}  // namespace

TSearchDocRec::TSearchDocRec() : fDisplay(std::make_unique<TVerseDisplayRec>()) {
  fDisplayVersion = static_cast<int16_t>(TVerseDisplayRec::CurrentVersion());
}

TSearchDocRec::~TSearchDocRec() = default;

TRecord* TSearchDocRec::Clone() const {
  auto* copy = new TSearchDocRec();
  std::unique_ptr<TVerseDisplayRec> display(static_cast<TVerseDisplayRec*>(fDisplay->Clone()));
  copy->fPaneCount = fPaneCount;
  copy->fOptionMode = fOptionMode;
  copy->fContext = fContext;
  copy->fHistoryCount = fHistoryCount;
  copy->fSplitValue = fSplitValue;
  copy->fThirdOption = fThirdOption;
  copy->fConditionRows = fConditionRows;
  copy->fSearchType = fSearchType;
  copy->fDisplayVersion = fDisplayVersion;
  copy->fRefIndex = fRefIndex;
  copy->fSplitProportion = fSplitProportion;
  copy->fLinkZoneData = fLinkZoneData;
  copy->fLinkId = fLinkId;
  copy->fRangeName = fRangeName;
  copy->fDisplay = std::move(display);
  copy->fRecycle = fRecycle;
  copy->fHasAnalysis = fHasAnalysis;
  copy->fNamedByUser = fNamedByUser;
  copy->fCompareText = fCompareText;
  copy->fHasConcordance = fHasConcordance;
  copy->fReserved = fReserved;
  copy->fGroupMode = fGroupMode;
  copy->fEntryModified = fEntryModified;
  copy->fFlexType = fFlexType;
  copy->fVersesType = fVersesType;
  copy->fHoverPick = fHoverPick;
  return copy;
}

int32_t TSearchDocRec::StoredSize() const {
  return 7 * 2 + 2 + 4 + 4 + 8 + 8 + kRangeNameField + 2 + TVerseDisplayRec::StoredSize() + 4 + 1 + 11 +
         kReservedWords * 4;
}

void TSearchDocRec::WriteToBuffer(TByteBuffer* buffer, int32_t& pos, bool swap) const {
  for (int16_t value : {fPaneCount, fOptionMode, fContext, fHistoryCount, fSplitValue, fThirdOption, fConditionRows})
    BufPutInt16(buffer, value, swap, pos);
  BufPutInt16(buffer, fSearchType, swap, pos);
  BufPutInt32(buffer, fRefIndex, swap, pos);
  BufPutSingle(buffer, fSplitProportion, swap, pos);
  BufPutInt64(buffer, fLinkZoneData, swap, pos);
  BufPutInt64(buffer, fLinkId, swap, pos);
  BufPutPString(buffer, fRangeName.substr(0, kRangeNameField - 1), kRangeNameField, pos);
  BufPutInt16(buffer, static_cast<int16_t>(TVerseDisplayRec::CurrentVersion()), swap, pos);
  fDisplay->WriteToBuffer(buffer, pos, swap);
  PutZeroBytes(buffer, 4 + 1, pos);
  for (bool flag : {fHoverPick, fRecycle, fHasAnalysis, fNamedByUser, fCompareText, fHasConcordance, fReserved,
                    fGroupMode, fEntryModified, fFlexType, fVersesType})
    BufPutBoolean(buffer, flag, pos);
  PutZeroBytes(buffer, kReservedWords * 4, pos);
}

void TSearchDocRec::ReadFromBuffer(TByteBuffer* buffer, int32_t& pos, bool swap) {
  ReadCurrent(buffer, pos, swap, false);
}

void TSearchDocRec::ReadFromBufferVersion(TByteBuffer* buffer, int32_t version, int32_t& pos, bool swap) {
  if (version < 0 || version > 5)
    ReadCurrent(buffer, pos, swap, false);
  else if (version == 5)
    ReadCurrent(buffer, pos, swap, true);
  else if (version >= 1)
    ReadVersions1To4(buffer, pos, swap);
  else
    ReadVersion0(buffer, pos, swap);
}

void TSearchDocRec::ReadCurrent(TByteBuffer* buffer, int32_t& pos, bool swap, bool version5) {
  for (int16_t* field : {&fPaneCount, &fOptionMode, &fContext, &fHistoryCount, &fSplitValue, &fThirdOption,
                         &fConditionRows})
    BufGetInt16(buffer, swap, *field, pos);
  int16_t type = 0;
  BufGetInt16(buffer, swap, type, pos);
  if (!version5 && type >= 0 && type <= 4) fSearchType = type;
  BufGetInt32(buffer, swap, fRefIndex, pos);
  BufGetSingle(buffer, swap, fSplitProportion, pos);
  BufGetInt64(buffer, swap, fLinkZoneData, pos);
  BufGetInt64(buffer, swap, fLinkId, pos);
  BufGetPString(buffer, kRangeNameField, fRangeName, pos);
  if (version5) {
    fDisplayVersion = 1;
  } else {
    BufGetInt16(buffer, swap, fDisplayVersion, pos);
  }
  // A layout newer than ours is refused by the caller; nothing is read as it.
  if (fDisplayVersion <= TVerseDisplayRec::CurrentVersion())
    fDisplay->ReadFromBufferVersion(buffer, fDisplayVersion, pos, swap);
  pos += 4 + 1;
  for (bool* flag : {&fHoverPick, &fRecycle, &fHasAnalysis, &fNamedByUser, &fCompareText, &fHasConcordance,
                     &fReserved, &fGroupMode, &fEntryModified, &fFlexType, &fVersesType})
    BufGetBoolean(buffer, *flag, pos);
  if (version5) fSearchType = 0;
  DeriveSearchType();
  pos += kReservedWords * 4;
}

void TSearchDocRec::ReadVersions1To4(TByteBuffer* buffer, int32_t& pos, bool swap) {
  BufGetInt16(buffer, swap, fPaneCount, pos);
  BufGetInt16(buffer, swap, fOptionMode, pos);
  BufGetBoolean(buffer, fRecycle, pos);
  BufGetBoolean(buffer, fHasAnalysis, pos);
  BufGetInt16(buffer, swap, fContext, pos);
  BufGetInt32(buffer, swap, fRefIndex, pos);
  fLinkId = GetWidened(buffer, swap, pos);
  BufGetInt16(buffer, swap, fHistoryCount, pos);
  BufGetInt16(buffer, swap, fSplitValue, pos);
  BufGetSingle(buffer, swap, fSplitProportion, pos);
  for (bool* flag : {&fNamedByUser, &fCompareText, &fHasConcordance, &fReserved}) BufGetBoolean(buffer, *flag, pos);
  BufGetInt16(buffer, swap, fThirdOption, pos);
  BufGetBoolean(buffer, fGroupMode, pos);
  BufGetBoolean(buffer, fEntryModified, pos);
  fLinkZoneData = GetWidened(buffer, swap, pos);
  BufGetBoolean(buffer, fFlexType, pos);
  BufGetBoolean(buffer, fVersesType, pos);
  BufGetInt16(buffer, swap, fConditionRows, pos);
  fSearchType = 0;
  DeriveSearchType();
  pos += 2 * 4;
  BufGetPString(buffer, kRangeNameField, fRangeName, pos);
  fDisplayVersion = 1;
  fDisplay->ReadFromBufferVersion(buffer, 1, pos, swap);
}

void TSearchDocRec::ReadVersion0(TByteBuffer* buffer, int32_t& pos, bool swap) {
  BufGetInt16(buffer, swap, fPaneCount, pos);
  BufGetInt16(buffer, swap, fOptionMode, pos);
  BufGetBoolean(buffer, fRecycle, pos);
  pos += 1 + 2 + 9 * 4;
  BufGetPString(buffer, kRangeNameField, fRangeName, pos);
  fDisplayVersion = 0;
  fDisplay->ReadFromBufferVersion(buffer, 0, pos, swap);
  fSearchType = 0;
  DeriveSearchType();
}

void TSearchDocRec::DeriveSearchType() {
  if (fSearchType != 0) return;
  fSearchType = fVersesType ? 1 : fFlexType ? 3 : 2;
}

void TSearchDocRec::ClampLoadedValues() {
  const int32_t mode = fOptionMode;
  if (mode > 6 || mode < 0) fSearchType = 1;
  const int32_t magnitude = std::abs(mode);  // in 32 bits: |-32768| does not overflow
  fOptionMode = (magnitude >= 1 && magnitude <= 6) || magnitude == 8 ? static_cast<int16_t>(magnitude) : int16_t{1};
  fContext = std::clamp<int16_t>(fContext, 1, 8);
  fConditionRows = std::clamp<int16_t>(fConditionRows, 0, 9);
  if (!std::isfinite(fSplitProportion) || fSplitProportion <= 0 || fSplitProportion >= 1) fSplitProportion = 0;
  if (fSearchType < 1 || fSearchType > 4) {
    fSearchType = 0;
    DeriveSearchType();
  }
}

int32_t PaneLayoutVersionOf(int32_t saveVersion) {
  if (saveVersion < 0) return -1;
  if (saveVersion == 0) return 0;
  if (saveVersion <= 3) return 1;
  if (saveVersion == 4) return 2;
  return -1;
}
