#include "settings/maps/time_settings_file.h"

#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <iterator>
#include <memory>

#include "settings/files/settings_files_fixture.h"
#include "settings/maps/file_bytes.h"
#include "settings/maps/time_records.h"
#include "settings/records/golden_bytes.h"

namespace {



uint32_t FloatBits(float f) {
  uint32_t bits;
  std::memcpy(&bits, &f, 4);
  return bits;
}

Bytes Append(Bytes a, const Bytes& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}


TEST(TimeRecordsTest, EventLayoutsOfBothVersions) {
  TTimeInfoRec event;
  event.name = "Exile";
  event.altNames = "Captivity";
  event.timeStart = -586.0f;
  event.timeEnd = -538.5f;
  event.timeEndVar = 2.0f;
  event.startCode = 1;
  event.endCode = 2;
  event.dating = 3;
  event.eventClass = 4;
  event.region = 5;
  event.subRegion = 6;
  event.subRegionMax = 7;
  event.fromRegion = 8;
  event.scripture = "2Ki 25";
  event.description = "Babylon";

  TGolden current(808, true);
  current.PStr(0, "Exile").PStr(32, "Captivity").U32(64, FloatBits(-586.0f)).U32(68, FloatBits(-538.5f));
  current.U32(76, FloatBits(2.0f));
  for (int i = 0; i < 8; ++i) current.U16(80 + 2 * i, static_cast<uint16_t>(i + 1));
  current.PStr(96, "2Ki 25").PStr(352, "Babylon");
  EXPECT_EQ(WriteRecord(event, true), current.Get());

  TGolden old(400, true);
  old.PStr(0, "Exile").PStr(32, "Captivity").U32(64, FloatBits(-586.0f)).U32(68, FloatBits(-538.5f));
  old.U32(76, FloatBits(2.0f));
  const uint16_t oldInts[] = {1, 2, 3, 4, 5, 6, 8};
  for (int i = 0; i < 7; ++i) old.U16(80 + 2 * i, oldInts[i]);
  old.PStr(96, "2Ki 25");
  EXPECT_EQ(WriteRecord(event, true, 0), old.Get());

  TTimeInfoRec fromOld;
  EXPECT_EQ(ReadRecord(fromOld, old.Get(), true, 0), 400);
  EXPECT_EQ(fromOld.subRegionMax, 0);
  EXPECT_EQ(fromOld.description, "");
  EXPECT_EQ(fromOld.fromRegion, 8);
  EXPECT_FLOAT_EQ(fromOld.timeEnd, -538.5f);

  // The field marks "@" and "|" are taken out of a stored description.
  TGolden marked = current;
  marked.PStr(352, "a@b|c");
  TTimeInfoRec back;
  ReadRecord(back, marked.Get(), true);
  EXPECT_EQ(back.description, "abc");
  EXPECT_EQ(back.subRegionMax, 7);
}

TEST(TimeRecordsTest, GroupDefaultsAndLayouts) {
  TRegionGroupRec region;
  TGolden regionBytes(188, true);
  regionBytes.Byte(32, 1).Byte(33, 1).Byte(34, 1);
  const uint16_t order[] = {2, 6, 5, 1, 7, 8, 3, 4, 0, 0, 0, 0, 0, 1, 1, 1};
  for (int i = 0; i < 16; ++i) regionBytes.U16(48 + 2 * i, order[i]);
  regionBytes.PStr(80, "LatoPS-400/FMT").U16(112, 5).U16(114, 0xFFFF).Byte(116, 1).U16(118, 1);
  regionBytes.Byte(120, 1).Byte(121, 1);
  EXPECT_EQ(WriteRecord(region, true), regionBytes.Get());

  TTimeGroupRec group;
  TGolden groupBytes(320, true);
  groupBytes.U16(64, 0xF060).U16(66, 2500);  // -4000
  for (int i = 1; i <= 16; ++i) {
    bool own = i <= 5 || i == 7;
    groupBytes.Byte(68 + i - 1, own ? 1 : 0);
    groupBytes.U16(84 + 2 * (i - 1), static_cast<uint16_t>(own ? i : 1));
    groupBytes.U16(116 + 2 * (i - 1), 1).U16(148 + 2 * (i - 1), 1);
  }
  groupBytes.PStr(212, "LatoPS-400/FMT").U16(244, 5).U16(246, 0xFFFF);
  EXPECT_EQ(WriteRecord(group, true), groupBytes.Get());

  TTimeDefaultRec defaults;
  defaults.timeToolName = "Tool";
  TGolden defaultBytes(172, true);
  defaultBytes.PStr(0, "LatoPS-400/FMT").U16(32, 5).U16(34, 3).Byte(37, 1).Byte(40, 1).U16(42, 1).PStr(44, "Tool");
  EXPECT_EQ(WriteRecord(defaults, true), defaultBytes.Get());
  TGolden oldDefaults(170, true);
  oldDefaults.PStr(0, "LatoPS-400/FMT").U16(32, 5).U16(34, 3).Byte(37, 1).Byte(38, 1).U16(40, 1).PStr(42, "Tool");
  EXPECT_EQ(WriteRecord(defaults, true, 0), oldDefaults.Get());

  TLayerDefaultRec layer;
  layer.layerTimeGroup = "Kings";
  TGolden layerBytes(196, true);
  layerBytes.PStr(32, "Kings").U16(128, 1);
  EXPECT_EQ(WriteRecord(layer, true), layerBytes.Get());
}

class TimeSettingsFileTest : public SettingsFilesTest {
 protected:
  std::string fTimePath = Path("Time Settings.qvn1");
  std::string fUserPath = Path("User Times.qvn1");
};

TEST_F(TimeSettingsFileTest, NewFileHasItsFixedSizeAndDefaults) {
  bool error = false;
  { TTimeSettingsFile file(fTimePath, error); }
  ASSERT_FALSE(error);
  Bytes bytes = FileBytes(fTimePath);
  ASSERT_EQ(bytes.size(), 130688u);
  EXPECT_EQ(Bytes(bytes.begin(), bytes.begin() + 4), Big32(2));
  EXPECT_EQ(Bytes(bytes.begin() + 260, bytes.begin() + 432), WriteRecord(TTimeDefaultRec(), true));
  EXPECT_EQ(Bytes(bytes.begin() + 632 + 255 * 188, bytes.begin() + 632 + 256 * 188),
            WriteRecord(TRegionGroupRec(), true));
  EXPECT_EQ(Bytes(bytes.begin() + 48764, bytes.begin() + 48764 + 320), WriteRecord(TTimeGroupRec(), true));
  EXPECT_EQ(Bytes(bytes.end() - 4, bytes.end()), Big32(0));
  EXPECT_EQ(Bytes(bytes.begin() + 628, bytes.begin() + 632), Big32(0));
}

// A version-0 file: the 170-byte defaults, then the layer defaults, one region
// group and one time group with old values, and no custom times.
Bytes VersionZeroFile() {
  Bytes image = Big32(0);
  image.resize(260, 0);
  TTimeDefaultRec defaults;
  defaults.timeFont = "GenevaPS-400/FMT";
  defaults.timeColor = 7;
  image = Append(image, WriteRecord(defaults, true, 0));
  TLayerDefaultRec layer;
  layer.layerRegionGroup = "Lands";
  image = Append(image, WriteRecord(layer, true));
  image = Append(image, Big32(1));
  TRegionGroupRec region;
  region.groupName = "Lands";
  region.groupFont = "GenevaPS-400/FMT";
  region.groupShown = false;
  region.groupValue3 = 9;
  image = Append(image, WriteRecord(region, true));
  image.resize(image.size() + 255 * 188, 0);
  image = Append(image, Big32(1));
  TTimeGroupRec group;
  group.timeGroupName = "Kings";
  group.timeGroupShown = true;
  group.timeGroupValues2[5] = 42;  // entry 6 stays
  image = Append(image, WriteRecord(group, true));
  image.resize(image.size() + 255 * 320, 0);
  return Append(image, Big32(0));
}

TEST_F(TimeSettingsFileTest, VersionZeroFileIsBackedUpMovedAndUpgraded) {
  fInternal.fTexts[{10453, 6}] = "Backup";
  Bytes image = VersionZeroFile();
  ASSERT_EQ(image.size(), 130686u);
  PutFileBytes(fTimePath, image);

  bool error = false;
  TTimeSettingsFile file(fTimePath, error);
  ASSERT_FALSE(error);
  EXPECT_EQ(FileBytes(Path("Backup Time Settings.qvn1")), image);
  Bytes bytes = FileBytes(fTimePath);
  ASSERT_EQ(bytes.size(), 130688u);
  EXPECT_EQ(Bytes(bytes.begin(), bytes.begin() + 4), Big32(2));
  // The layer defaults moved from 430 to 432.
  EXPECT_EQ(Bytes(bytes.begin() + 432, bytes.begin() + 628), Bytes(image.begin() + 430, image.begin() + 626));

  std::unique_ptr<TRecord> record = file.ReadRecord(kTimeDefaultType, 0, error, false);
  auto* defaults = static_cast<TTimeDefaultRec*>(record.get());
  EXPECT_EQ(defaults->timeFont, "LatoPS-400/FMT");
  EXPECT_EQ(defaults->timeColor, 7);
  EXPECT_EQ(defaults->timeByte3, 0);

  TObjectArray regions;
  EXPECT_EQ(file.ReadCountedRecordArray(kRegionGroupSlotType, regions, error, false), 1);
  auto* region = static_cast<TRegionGroupRec*>(regions.Get(1));
  EXPECT_EQ(region->groupName, "Lands");
  EXPECT_EQ(region->groupFont, "LatoPS-400/FMT");
  EXPECT_TRUE(region->groupShown);
  EXPECT_EQ(region->groupValue3, 1);
  EXPECT_EQ(region->groupOrder[7], 11);
  EXPECT_EQ(region->groupOrder[12], 12);
  EXPECT_EQ(region->groupOrder[13], 1);
  regions.FreeAll();

  TObjectArray groups;
  EXPECT_EQ(file.ReadCountedRecordArray(kTimeGroupSlotType, groups, error, true), 1);
  ASSERT_FALSE(error);
  auto* group = static_cast<TTimeGroupRec*>(groups.Get(1));
  EXPECT_FALSE(group->timeGroupShown);
  const int16_t values2[] = {5, 1, 3, 2, 4, 42, 6, 1};
  for (int i = 0; i < 8; ++i) EXPECT_EQ(group->timeGroupValues2[i], values2[i]) << i;
  groups.FreeAll();
}

TEST_F(TimeSettingsFileTest, UpgradeWithoutBackupLeavesTheOldFileAlone) {
  Bytes image = VersionZeroFile();
  PutFileBytes(fTimePath, image);
  // The backup's name is taken by a folder, so the copy fails.
  fInternal.fTexts[{10453, 6}] = "Backup";
  std::filesystem::create_directory(Path("Backup Time Settings.qvn1"));
  bool error = false;
  { TTimeSettingsFile file(fTimePath, error); }
  EXPECT_TRUE(error);
  EXPECT_EQ(FileBytes(fTimePath), image);

  // A cut-short old file is not upgraded either.
  std::filesystem::remove(Path("Backup Time Settings.qvn1"));
  Bytes cut(image.begin(), image.begin() + 50000);
  PutFileBytes(fTimePath, cut);
  error = false;
  { TTimeSettingsFile file(fTimePath, error); }
  EXPECT_TRUE(error);
  EXPECT_EQ(FileBytes(fTimePath), cut);
}

TEST_F(TimeSettingsFileTest, CustomTimesReadBackSortedWithoutRepeats) {
  bool error = false;
  TTimeSettingsFile file(fTimePath, error);
  TCustomTimeArray times;
  auto* first = new TCustomTimeRec();
  first->customName = "Judges";
  first->count1 = 3;
  for (int16_t v : {5, 3, 5}) first->values1->Add(v);
  first->count2 = 1;
  first->values2->Add(9);
  auto* second = new TCustomTimeRec();
  second->customName = "Empty";
  times.Add(first);
  times.Add(second);
  file.WriteCustomTimes(2, times, error);
  ASSERT_FALSE(error);
  Bytes bytes = FileBytes(fTimePath);
  ASSERT_EQ(bytes.size(), 130688u + 112 + 8 + 112);
  EXPECT_EQ(bytes[130688 + 112 + 1], 5);
  EXPECT_EQ(bytes[130688 + 112 + 3], 3);

  int32_t count = 0;
  TCustomTimeArray back;
  file.ReadCustomTimes(count, back, error);
  ASSERT_FALSE(error);
  ASSERT_EQ(count, 2);
  EXPECT_EQ(back.Get(1)->customName, "Judges");
  EXPECT_EQ(back.Get(1)->count1, 2);
  ASSERT_EQ(back.Get(1)->values1->Count(), 2);
  EXPECT_EQ(back.Get(1)->values1->Get(1), 3);
  EXPECT_EQ(back.Get(1)->values1->Get(2), 5);
  EXPECT_EQ(back.Get(2)->values1->Count(), 0);

  // Writing fewer times leaves the file ending after them.
  file.WriteCustomTimes(0, times, error);
  EXPECT_EQ(FileBytes(fTimePath).size(), 130688u);
  times.FreeAll();
  back.FreeAll();

  // A count larger than the file can hold reads what is there and reports it.
  PutFileBytes(fTimePath, Append(Bytes(bytes.begin(), bytes.begin() + 130684), Big32(1000)));
  TCustomTimeArray cut;
  error = false;
  TTimeSettingsFile damaged(fTimePath, error);
  damaged.ReadCustomTimes(count, cut, error);
  EXPECT_TRUE(error);
  EXPECT_EQ(count, 0);
  EXPECT_EQ(cut.Count(), 0);
}

TEST_F(TimeSettingsFileTest, UserTimesRoundTripAndRefuseImpossibleCounts) {
  bool error = false;
  {
    TUserTimesFile file(fUserPath, error);
    ASSERT_FALSE(error);
    EXPECT_EQ(FileBytes(fUserPath), Bytes(8, 0));
    TTimeInfoArray events;
    TIntArray values1, values2;
    for (const char* name : {"Flood", "Babel"}) {
      auto* event = new TTimeInfoRec();
      event->name = name;
      events.Add(event);
    }
    values1.Add(7);
    values1.Add(8);
    values2.Add(-1);
    values2.Add(-2);
    file.WriteUserTimes(events, values1, values2, error);
    ASSERT_FALSE(error);
    events.FreeAll();
  }
  Bytes bytes = FileBytes(fUserPath);
  ASSERT_EQ(bytes.size(), 8u + 2 * 808 + 8);
  EXPECT_EQ(bytes[7], 2);
  EXPECT_EQ(bytes[8 + 808 + 1], 'B');

  TUserTimesFile file(fUserPath, error);
  TTimeInfoArray events;
  TIntArray values1, values2;
  file.ReadUserTimes(events, values1, values2, error);
  ASSERT_FALSE(error);
  ASSERT_EQ(events.Count(), 2);
  EXPECT_EQ(events.Get(2)->name, "Babel");
  EXPECT_EQ(values1.Get(2), 8);
  EXPECT_EQ(values2.Get(1), -1);
  events.FreeAll();

  bytes[4] = 0x7F;  // a count the file cannot hold
  PutFileBytes(fUserPath, bytes);
  TUserTimesFile damaged(fUserPath, error);
  damaged.ReadUserTimes(events, values1, values2, error);
  EXPECT_TRUE(error);
  EXPECT_EQ(events.Count(), 0);
}

}  // namespace
