#include "settings/maps/time_settings_file.h"

#include <algorithm>
#include <memory>

#include "foundation/debug_log.h"
#include "platform/data/byte_buffer.h"
#include "platform/data/record_fields.h"
#include "platform/files/file.h"
#include "settings/maps/time_records.h"

namespace {

constexpr int32_t kTimeNameFieldSize = 256;

// The ascending values without repeats.
void SortUnique(TIntArray& values) {
  values.SortAscending();
  values.RemoveAdjacentDuplicates();
}

// The file ends at size.
void CutFileAt(TBlockSettingsFile& settings, int64_t size, bool& error) {
  if (error) return;
  std::shared_ptr<TFile> file = settings.GetThreadFile(error);
  if (file) SetFileSize(file.get(), true, error, size);
}

void FlushThreadFile(TBlockSettingsFile& settings, bool& error) {
  if (std::shared_ptr<TFile> file = settings.GetThreadFile(error)) FlushTFile(file.get());
}

}  // namespace

// ---- TTimeSettingsFile ---------------------------------------------------------

TTimeSettingsFile::TTimeSettingsFile(bool& error)
    : TTimeSettingsFile(PreferencesSettingsFilePath(kTimeSettingsNameIndex), error) {}

TTimeSettingsFile::TTimeSettingsFile(const std::string& path, bool& error)
    : TBlockSettingsFile(path, error, kFormatVersion) {
  ComputeOffsets();
  CreateOrUpgrade(error);
}

void TTimeSettingsFile::ComputeOffsets() {
  fTimeDefaultOffset = 4 + kTimeNameFieldSize;
  fLayerDefaultOffset = fTimeDefaultOffset + TTimeDefaultRec::StoredSize();
  fRegionGroupsOffset = fLayerDefaultOffset + TLayerDefaultRec::StoredSize() + 4;
  fTimeGroupsOffset = fRegionGroupsOffset + kGroupSlots * TRegionGroupRec::StoredSize() + 4;
  fCustomTimesOffset = fTimeGroupsOffset + kGroupSlots * TTimeGroupRec::StoredSize();
}

void TTimeSettingsFile::GetDataLocation(int16_t dataType, int32_t index, int32_t& size, int64_t& offset) const {
  int64_t n = std::max(index, 1) - 1;
  switch (dataType) {
    case kTimeNameFieldType: size = kTimeNameFieldSize; offset = 4; return;
    case kTimeDefaultType: size = TTimeDefaultRec::StoredSize(); offset = fTimeDefaultOffset; return;
    case kLayerDefaultType: size = TLayerDefaultRec::StoredSize(); offset = fLayerDefaultOffset; return;
    case kRegionGroupCountType: size = 4; offset = fRegionGroupsOffset - 4; return;
    case kRegionGroupSlotType:
      size = TRegionGroupRec::StoredSize();
      offset = fRegionGroupsOffset + n * size;
      return;
    case kTimeGroupCountType: size = 4; offset = fTimeGroupsOffset - 4; return;
    case kTimeGroupSlotType:
      size = TTimeGroupRec::StoredSize();
      offset = fTimeGroupsOffset + n * size;
      return;
    case kCustomTimeCountType: size = 4; offset = fCustomTimesOffset; return;
    default: TSettingsFile::GetDataLocation(dataType, index, size, offset); return;
  }
}

int64_t TTimeSettingsFile::GetRecordLocation(int16_t dataType, int32_t index) const {
  switch (dataType) {
    case kTimeDefaultType:
    case kLayerDefaultType:
    case kRegionGroupSlotType:
    case kTimeGroupSlotType: {
      int32_t size = 0;
      int64_t offset = -1;
      GetDataLocation(dataType, index, size, offset);
      return offset;
    }
    default: return TSettingsFile::GetRecordLocation(dataType, index);
  }
}

TRecord* TTimeSettingsFile::MakeDataRecord(int16_t dataType) const {
  switch (dataType) {
    case kTimeDefaultType: return new TTimeDefaultRec();
    case kLayerDefaultType: return new TLayerDefaultRec();
    case kRegionGroupSlotType: return new TRegionGroupRec();
    case kTimeGroupSlotType: return new TTimeGroupRec();
    default: return TSettingsFile::MakeDataRecord(dataType);
  }
}

void TTimeSettingsFile::CreateOrUpgrade(bool& error) {
  if (error) return;
  if (IsNewFile()) {
    WriteNewContent(error);
    return;
  }
  int32_t version = ReadInt32(kSettingsRevNumType, 0, error, false);
  if (error || version < 0 || version >= kFormatVersion) return;
  // A cut-short old file is left as it is rather than half upgraded.
  int64_t oldSize = fCustomTimesOffset + 4 - (version == 0 ? 2 : 0);
  if (FileSize(error) < oldSize) {
    WriteDebugLog("Time settings: version " + std::to_string(version) + " file too short to upgrade: " + GetPath());
    error = true;
    return;
  }
  // The backup comes before anything of the old file changes; without it the
  // file is left as it is.
  if (!BackUpOK()) {
    error = true;
    return;
  }
  if (version == 0) UpgradeFromVersion0(error);
  UpgradeToVersion2(error);
}

void TTimeSettingsFile::WriteNewContent(bool& error) {
  if (error) return;
  bool swap = FileSwap(error);
  TByteBuffer content(static_cast<int32_t>(fCustomTimesOffset + 4));
  int32_t pos = 0;
  BufPutInt32(&content, kFormatVersion, swap, pos);
  pos = static_cast<int32_t>(fTimeDefaultOffset);
  TTimeDefaultRec().WriteToBuffer(&content, pos, swap);
  TLayerDefaultRec().WriteToBuffer(&content, pos, swap);
  BufPutInt32(&content, 0, swap, pos);
  TRegionGroupRec regionGroup;
  for (int32_t i = 0; i < kGroupSlots; ++i) regionGroup.WriteToBuffer(&content, pos, swap);
  BufPutInt32(&content, 0, swap, pos);
  TTimeGroupRec timeGroup;
  for (int32_t i = 0; i < kGroupSlots; ++i) timeGroup.WriteToBuffer(&content, pos, swap);
  BufPutInt32(&content, 0, swap, pos);
  WriteBlock(0, content, error);
  FlushThreadFile(*this, error);
}

void TTimeSettingsFile::UpgradeFromVersion0(bool& error) {
  if (error) return;
  bool swap = FileSwap(error);
  int64_t size = FileSize(error);
  int32_t oldEnd = static_cast<int32_t>(fTimeDefaultOffset) + TTimeDefaultRec::StoredSizeVersion0();
  if (!error && (size < oldEnd || size > INT32_MAX - 2)) error = true;
  if (error) return;
  TByteBuffer old;
  ReadBlock(0, static_cast<int32_t>(size), old, error);
  if (error) return;

  TTimeDefaultRec defaults;
  int32_t pos = static_cast<int32_t>(fTimeDefaultOffset);
  defaults.ReadFromBufferVersion(&old, 0, pos, swap);

  // Everything behind the defaults moves up by the two bytes they grew.
  TByteBuffer upgraded(static_cast<int32_t>(size) + 2);
  upgraded.CopyBytesFrom(0, 0, static_cast<int32_t>(fTimeDefaultOffset), old);
  pos = 0;
  BufPutInt32(&upgraded, 1, swap, pos);
  pos = static_cast<int32_t>(fTimeDefaultOffset);
  defaults.WriteToBuffer(&upgraded, pos, swap);
  upgraded.CopyBytesFrom(pos, oldEnd, static_cast<int32_t>(size) - oldEnd, old);
  WriteBlock(0, upgraded, error);
  FlushThreadFile(*this, error);
}

void TTimeSettingsFile::UpgradeToVersion2(bool& error) {
  if (error) return;
  WriteInt32(kSettingsRevNumType, 0, kFormatVersion, error, false);

  std::unique_ptr<TRecord> record = ReadRecord(kTimeDefaultType, 0, error, false);
  if (auto* defaults = dynamic_cast<TTimeDefaultRec*>(record.get())) {
    defaults->timeFont = kDefaultTimeFont;
    WriteRecord(kTimeDefaultType, 0, *defaults, error, false);
  }

  static constexpr int16_t kRegionOrder[13] = {2, 6, 5, 1, 7, 8, 3, 11, 9, 10, 4, 13, 12};
  int32_t count = std::clamp(ReadInt32(kRegionGroupCountType, 0, error, false), 0, kGroupSlots);
  TObjectArray groups;
  ReadRecordArray(kRegionGroupSlotType, groups, count, -1, error, false);
  for (int32_t i = 1; i <= groups.Count(); ++i) {
    auto* group = static_cast<TRegionGroupRec*>(groups.Get(i));
    group->groupFont = kDefaultTimeFont;
    group->groupShown = true;
    group->groupValue2 = -1;
    group->groupValue3 = 1;
    std::copy(std::begin(kRegionOrder), std::end(kRegionOrder), group->groupOrder.begin());
  }
  if (!error) WriteCountedRecordArray(kRegionGroupSlotType, groups.Count(), groups, error, false);
  groups.FreeAll();

  // Entries 1 to 5 and 7 of the second value list.
  static constexpr int32_t kEntries[6] = {1, 2, 3, 4, 5, 7};
  static constexpr int16_t kValues[6] = {5, 1, 3, 2, 4, 6};
  count = std::clamp(ReadInt32(kTimeGroupCountType, 0, error, false), 0, kGroupSlots);
  ReadRecordArray(kTimeGroupSlotType, groups, count, -1, error, false);
  for (int32_t i = 1; i <= groups.Count(); ++i) {
    auto* group = static_cast<TTimeGroupRec*>(groups.Get(i));
    group->timeGroupFont = kDefaultTimeFont;
    group->timeGroupShown = false;
    group->timeGroupValue2 = -1;
    for (int32_t k = 0; k < 6; ++k) group->timeGroupValues2[kEntries[k] - 1] = kValues[k];
  }
  if (!error) WriteCountedRecordArray(kTimeGroupSlotType, groups.Count(), groups, error, false);
  groups.FreeAll();
  FlushThreadFile(*this, error);
}

void TTimeSettingsFile::ReadCustomTimes(int32_t& count, TCustomTimeArray& times, bool& error) {
  count = 0;
  if (error) return;
  bool swap = FileSwap(error);
  int64_t size = FileSize(error);
  if (!error && size < fCustomTimesOffset + 4) error = true;
  if (error) return;
  TByteBuffer tail;
  ReadBlock(fCustomTimesOffset, static_cast<int32_t>(size - fCustomTimesOffset), tail, error);
  if (error) return;
  int32_t pos = 0;
  int32_t stored = 0;
  BufGetInt32(&tail, swap, stored, pos);
  for (int32_t i = 1; i <= stored; ++i) {
    if (pos + TCustomTimeRec::StoredSize() > tail.GetSize()) {
      WriteDebugLog("Time settings: custom times cut short after " + std::to_string(count));
      error = true;
      break;
    }
    auto* time = new TCustomTimeRec();
    time->ReadFromBuffer(&tail, pos, swap);
    // Counts of 0 or less read nothing; a count past the file's end is an error.
    const std::pair<int32_t*, TIntArray*> lists[2] = {{&time->count1, time->values1.get()},
                                                      {&time->count2, time->values2.get()}};
    for (auto [n, values] : lists) {
      if (*n <= 0) continue;
      if (static_cast<int64_t>(*n) * 2 > tail.GetSize() - pos) {
        error = true;
        break;
      }
      BufGetIntArray(&tail, *n, swap, values, pos);
      SortUnique(*values);
      *n = values->Count();
    }
    if (error) {
      delete time;
      break;
    }
    times.Add(time);
    ++count;
  }
}

void TTimeSettingsFile::WriteCustomTimes(int32_t count, const TCustomTimeArray& times, bool& error) {
  if (error) return;
  bool swap = FileSwap(error);
  count = std::clamp(count, 0, times.Count());
  TByteBuffer tail;
  int32_t pos = 0;
  EnsureBufferRoom(&tail, pos, 4, kBufferRoomStep);
  BufPutInt32(&tail, count, swap, pos);
  for (int32_t i = 1; i <= count; ++i) {
    const TCustomTimeRec* time = times.Get(i);
    int32_t n1 = std::max(time->count1, 0);
    int32_t n2 = std::max(time->count2, 0);
    EnsureBufferRoom(&tail, pos, TCustomTimeRec::StoredSize() + 2 * (n1 + n2), kBufferRoomStep);
    time->WriteToBuffer(&tail, pos, swap);
    for (int32_t k = 1; k <= n1; ++k) BufPutInt16(&tail, time->values1->Get(k), swap, pos);
    for (int32_t k = 1; k <= n2; ++k) BufPutInt16(&tail, time->values2->Get(k), swap, pos);
  }
  tail.SetSize(pos);
  WriteBlock(fCustomTimesOffset, tail, error);
  CutFileAt(*this, fCustomTimesOffset + pos, error);
  FlushThreadFile(*this, error);
}

// ---- TUserTimesFile ------------------------------------------------------------

TUserTimesFile::TUserTimesFile(bool& error) : TUserTimesFile(PreferencesSettingsFilePath(kUserTimesNameIndex), error) {}

TUserTimesFile::TUserTimesFile(const std::string& path, bool& error) : TBlockSettingsFile(path, error, 0) {
  if (!error && IsNewFile()) WriteHeader(error);
}

int64_t TUserTimesFile::GetRecordLocation(int16_t dataType, int32_t index) const {
  return dataType == kUserTimeEventType ? -1 : TSettingsFile::GetRecordLocation(dataType, index);
}

TRecord* TUserTimesFile::MakeDataRecord(int16_t dataType) const {
  return dataType == kUserTimeEventType ? new TTimeInfoRec() : TSettingsFile::MakeDataRecord(dataType);
}

void TUserTimesFile::ReadUserTimes(TTimeInfoArray& events, TIntArray& values1, TIntArray& values2, bool& error) {
  if (error) return;
  bool swap = FileSwap(error);
  int64_t size = FileSize(error);
  int32_t count = ReadInt32(kSettingsNumDataTypesType, 0, error, false);
  if (error) return;
  constexpr int32_t kPerEvent = TTimeInfoRec::StoredSize() + 4;
  if (count < 0 || 8 + static_cast<int64_t>(count) * kPerEvent > size) {
    WriteDebugLog("User times: the file cannot hold its " + std::to_string(count) + " events");
    error = true;
    return;
  }
  TByteBuffer body;
  ReadBlock(8, count * kPerEvent, body, error);
  if (error) return;
  int32_t pos = 0;
  for (int32_t i = 0; i < count; ++i) {
    auto* event = new TTimeInfoRec();
    event->ReadFromBuffer(&body, pos, swap);
    events.Add(event);
  }
  values1.Clear();
  values2.Clear();
  BufGetIntArray(&body, count, swap, &values1, pos);
  BufGetIntArray(&body, count, swap, &values2, pos);
}

void TUserTimesFile::WriteUserTimes(const TTimeInfoArray& events, const TIntArray& values1, const TIntArray& values2,
                                    bool& error) {
  if (error) return;
  bool swap = FileSwap(error);
  int32_t count = events.Count();
  TByteBuffer content(8 + count * (TTimeInfoRec::StoredSize() + 4));
  int32_t pos = 0;
  BufPutInt32(&content, GetFormatVersion(), swap, pos);
  BufPutInt32(&content, count, swap, pos);
  for (int32_t i = 1; i <= count; ++i) events.Get(i)->WriteToBuffer(&content, pos, swap);
  for (int32_t i = 1; i <= count; ++i) BufPutInt16(&content, values1.Get(i), swap, pos);
  for (int32_t i = 1; i <= count; ++i) BufPutInt16(&content, values2.Get(i), swap, pos);
  WriteBlock(0, content, error);
  CutFileAt(*this, content.GetSize(), error);
  FlushThreadFile(*this, error);
}
