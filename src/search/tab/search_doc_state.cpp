// The search tab's saved state inside a workspace or session file.

#include <algorithm>

#include "documents/entry/entry_records.h"
#include "documents/entry/search_history.h"
#include "platform/data/byte_buffer.h"
#include "platform/files/file.h"
#include "platform/files/file_fields.h"
#include "search/tab/condition_row_services.h"
#include "search/tab/search_doc.h"
#include "search/tab/search_doc_record.h"
#include "search/tab/stat_info.h"
#include "settings/records/pane_display_rec.h"

namespace {

// Saved ranges are numbered from 2; 1 is the whole text.
int16_t SavedRangeIndexOfName(const std::string& name) {
  if (name.empty() || gSearchTabHooks.rangeName == nullptr) return 1;
  std::string candidate;
  for (int16_t index = 2; index < 1000 && gSearchTabHooks.rangeName(index, candidate); ++index)
    if (candidate == name) return index;
  return 1;
}

// The bytes of the record's parts for a save version: the fixed head, then
// the display record, then the fixed tail.
struct TRecordParts {
  int32_t head = 0;
  int32_t displayVersionAt = -1;  // -1: the layout implies it
  int32_t displayVersion = 1;
  int32_t tail = 0;
};

TRecordParts PartsOf(int32_t version) {
  if (version < 0 || version > 5) return {74, 72, 2, 96};
  if (version == 5) return {72, -1, 1, 96};
  if (version >= 1) return {80, -1, 1, 0};
  return {76, -1, 0, 0};
}

}  // namespace

void TSearchDoc::WriteDocState(TFile* file, bool& error) {
  if (error || file == nullptr) return;
  WriteNextTFileInt32(file, kSearchTabSaveVersion, error);
  if (error) return;
  TSearchDocRec rec;
  const int32_t panes = GetPaneCount();
  rec.fPaneCount = static_cast<int16_t>(panes);
  rec.fOptionMode = fFieldType;
  rec.fContext = fContext;
  rec.fHistoryCount = fHistory != nullptr ? static_cast<int16_t>(std::min(fHistory->Count(), 32767)) : int16_t{0};
  rec.fSplitValue = HasPaneSplit() ? static_cast<int16_t>(panes - fSplitIndex + 1) : int16_t{0};
  rec.fThirdOption = fThirdOption;
  rec.fConditionRows = fConditionCount;
  rec.fSearchType = static_cast<int16_t>(fSearchType);
  rec.fRefIndex = GetCurrentVerse();
  rec.fSplitProportion = static_cast<float>(fSplitRatio);
  rec.fLinkId = static_cast<int64_t>(fLinkId);
  rec.fLinkZoneData = fStatInfo != nullptr ? static_cast<int64_t>(fStatInfo->fLinkId) : 0;
  std::string name;
  if (fRangeChoice > 1 && gSearchTabHooks.rangeName != nullptr) gSearchTabHooks.rangeName(fRangeChoice, name);
  rec.fRangeName = name;
  if (const TVerseDisplayRec* display = GetWindowDisplay()) rec.fDisplay->Assign(*display);
  rec.fNamedByUser = !fNamedAutomatically;
  rec.fEntryModified = IsEntryModified();
  rec.fFlexType = fSearchType == kSearchFlex;
  rec.fVersesType = fSearchType == kSearchVerses;
  TByteBuffer buffer(rec.StoredSize());
  int32_t pos = 0;
  rec.WriteToBuffer(&buffer, pos, GetTFileSwap(file));
  WriteTFileFromBuffer(file, buffer, -1, pos, true, error);
  if (!error && rec.fHistoryCount > 0) fHistory->Save(file, error);
}

bool TSearchDoc::ReadDocState(TFile* file, const std::string& fileName, bool& error) {
  if (error || file == nullptr) return false;
  ReadEntryRecords(this, file, error);
  const bool swap = GetTFileSwap(file);
  int32_t version = 0;
  if (!error) ReadTFileInt32(file, version, -1, false, swap, error);
  if (error) return false;
  if (!CheckSaveVersionOK(version, fileName)) return false;

  // The record's bytes, part by part; counts come from the layout, never the file.
  const TRecordParts parts = PartsOf(version);
  TByteBuffer head;
  ReadTFileToBuffer(file, head, -1, parts.head, false, error);
  if (error) return false;
  int32_t displayVersion = parts.displayVersion;
  if (parts.displayVersionAt >= 0) displayVersion = head.GetInt16(parts.displayVersionAt, swap);
  if (displayVersion < 0 || displayVersion > TVerseDisplayRec::CurrentVersion()) {
    CheckSaveVersionOK(kSearchTabSaveVersion + 1, fileName);  // the newer-layout alert
    return false;
  }
  const int32_t displaySize = TVerseDisplayRec::StoredSizeForVersion(displayVersion);
  TByteBuffer rest;
  ReadTFileToBuffer(file, rest, -1, displaySize + parts.tail, false, error);
  if (error) return false;
  TByteBuffer whole(parts.head + displaySize + parts.tail);
  std::copy(head.GetData(), head.GetData() + parts.head, whole.GetData());
  std::copy(rest.GetData(), rest.GetData() + displaySize + parts.tail, whole.GetData() + parts.head);
  TSearchDocRec rec;
  int32_t pos = 0;
  rec.ReadFromBufferVersion(&whole, version, pos, swap);
  rec.ClampLoadedValues();

  if (version > 0 && rec.fHistoryCount > 0) {
    if (fHistory == nullptr) fHistory = std::make_unique<THistory>(this);
    fHistory->Load(rec.fHistoryCount, file, error, version > 1);
    if (error) return false;
  }
  fRangeChoice = SavedRangeIndexOfName(rec.fRangeName);
  ChangeSearchType(rec.fSearchType, true);
  SetFieldType(rec.fOptionMode);
  fResultFieldType = rec.fOptionMode;
  if (version > 0) {
    fThirdOption = rec.fThirdOption;
    fNamedAutomatically = !rec.fNamedByUser;
    if (rec.fSplitProportion > 0) fSplitRatio = rec.fSplitProportion;
  }
  // The rows follow the restored values (a saved row count alone holds no kinds).
  ShowConditionRows(this, true);
  fContext = rec.fContext;
  UpdateEntryLanguage(false);
  if (rec.fPaneCount < 0 || rec.fSplitValue < 0 || rec.fSplitValue > rec.fPaneCount) {
    error = true;
    return false;
  }
  ReadPaneInfo(rec.fPaneCount, rec.fSplitValue, error, file, PaneLayoutVersionOf(version));
  if (error) return false;
  if (fWindowDisplay != nullptr) fWindowDisplay->Assign(*rec.fDisplay);
  SetEntryModifiedMark(rec.fEntryModified && !EntryBytes().empty());
  if (version > 0) fLinkId = static_cast<uint64_t>(rec.fLinkId);
  fSavedLinkZoneId = rec.fLinkZoneData;
  // Older layouts kept the tab's analysis windows after its record.
  bool accepted = true;
  if (version < 3 && rec.fHasAnalysis) ReadExtraState(file, rec.fHasConcordance, accepted, error);
  return accepted && !error;
}
