#include "settings/maps/map_settings_file.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>

#include "foundation/string_arrays.h"
#include "foundation/typed_arrays.h"
#include "platform/data/list_columns.h"
#include "settings/files/settings_files_fixture.h"
#include "settings/maps/file_bytes.h"
#include "settings/maps/map_records.h"
#include "settings/maps/map_settings_records.h"
#include "settings/records/golden_bytes.h"

namespace {



void PutBig32(Bytes& bytes, size_t at, uint32_t v) {
  for (int i = 0; i < 4; ++i) bytes.at(at + i) = static_cast<uint8_t>(v >> (24 - 8 * i));
}

// The bytes of a record at an offset of a file image.
void PutRecord(Bytes& bytes, size_t at, const TRecord& record) {
  Bytes stored = WriteRecord(record, true);
  std::copy(stored.begin(), stored.end(), bytes.begin() + static_cast<std::ptrdiff_t>(at));
}

class MapSettingsFileTest : public SettingsFilesTest {
 protected:
  std::string fMapPath = Path("Map Settings.qvn1");
  std::string fLayerPath = Path("User Layers.qvn1");
};

TEST_F(MapSettingsFileTest, NewFileHasItsFixedSizeAndDefaults) {
  bool error = false;
  { TMapSettingsFile file(fMapPath, error); }
  ASSERT_FALSE(error);
  Bytes bytes = FileBytes(fMapPath);
  ASSERT_EQ(bytes.size(), 208448u);

  // Version 2, the default map record and zeros everywhere else.
  Bytes want(208448, 0);
  PutBig32(want, 0, 2);
  PutRecord(want, 205548, TMapDefaultRec());
  EXPECT_EQ(bytes, want);

  bool again = false;
  TMapSettingsFile reopened(fMapPath, again);
  ASSERT_FALSE(again);
  std::unique_ptr<TRecord> record = reopened.ReadRecord(kMapDefaultType, 0, again, true);
  auto* defaults = dynamic_cast<TMapDefaultRec*>(record.get());
  ASSERT_NE(defaults, nullptr);
  for (int32_t i = 1; i <= 4; ++i) {
    EXPECT_EQ(defaults->labelStyles->Get(i)->labelFont, "LatoPS-400/FMT");
    EXPECT_EQ(defaults->labelStyles->Get(i)->labelFlag, i >= 3);
  }
  EXPECT_EQ(defaults->mapOption1, 1);
  EXPECT_EQ(reopened.ReadInt32(kSiteGroupCountType, 0, again, true), 0);
  EXPECT_FALSE(again);
}

TEST_F(MapSettingsFileTest, VersionZeroFileIsMadeAfresh) {
  // Version 0 and longer than a map settings file.
  Bytes old(300000, 0x5A);
  PutBig32(old, 0, 0);
  PutFileBytes(fMapPath, old);
  bool error = false;
  { TMapSettingsFile file(fMapPath, error); }
  ASSERT_FALSE(error);
  Bytes want(208448, 0);
  PutBig32(want, 0, 2);
  PutRecord(want, 205548, TMapDefaultRec());
  EXPECT_EQ(FileBytes(fMapPath), want);
}

TEST_F(MapSettingsFileTest, SectionPlacesFollowTheRecordSizes) {
  bool error = false;
  TMapSettingsFile file(fMapPath, error);
  ASSERT_FALSE(error);
  struct Case {
    int16_t type;
    int32_t index;
    int32_t size;
    int64_t offset;
  };
  const Case cases[] = {
      {kMapDatabasePathType, 0, 256, 4},      {kMapAltitudePathType, 0, 256, 260},
      {kMapFileCountType, 0, 4, 516},         {kMapFileSlotType, 50, 328, 16592},
      {kMapFilePathType, 50, 256, 16624},     {kSiteGroupCountType, 0, 4, 16920},
      {kSiteGroupSlotType, 2, 124, 17048},    {kCustomSiteCountType, 0, 4, 41724},
      {kRouteDisplayCountType, 0, 4, 102528}, {kRegionDisplayCountType, 0, 4, 124932},
      {kRegionDisplaySlotType, 1, 256, 124936}, {kMapDefaultType, 0, 244, 205548},
      {kMapDefaultLayersType, 0, 256, 205792}, {kLayerCountType, 0, 4, -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.type);
    int32_t size = 0;
    int64_t offset = 0;
    file.GetDataLocation(c.type, c.index, size, offset);
    EXPECT_EQ(size, c.size);
    EXPECT_EQ(offset, c.offset);
  }
  EXPECT_EQ(file.LayerListOffset(2), 176136);
  EXPECT_EQ(file.LayerListOffset(4), 195744);
  EXPECT_EQ(file.LayerListOffset(5), -1);
}

TEST_F(MapSettingsFileTest, VersionOneFileIsBackedUpAndGetsTheNewLabelFont) {
  fInternal.fTexts[{10453, 6}] = "Backup";
  // A version-1 file: old fonts in the label styles and two site groups.
  Bytes image(208448, 0);
  PutBig32(image, 0, 1);
  TMapDefaultRec oldDefaults;
  for (int32_t i = 1; i <= 4; ++i) oldDefaults.labelStyles->Get(i)->labelFont = "GenevaPS-400/FMT";
  oldDefaults.mapOption4 = 1;
  PutRecord(image, 205548, oldDefaults);
  PutBig32(image, 16920, 2);
  for (int i = 0; i < 2; ++i) {
    TSiteGroupRec group;
    group.groupName = i == 0 ? "Cities" : "Rivers";
    group.labelFont = "GenevaPS-400/FMT";
    group.labelSize = 9;
    PutRecord(image, 16924 + 124 * i, group);
  }
  PutFileBytes(fMapPath, image);

  bool error = false;
  TMapSettingsFile file(fMapPath, error);
  ASSERT_FALSE(error);
  EXPECT_EQ(FileBytes(Path("Backup Map Settings.qvn1")), image);
  EXPECT_EQ(file.ReadInt32(0, 0, error, false), 2);

  std::unique_ptr<TRecord> record = file.ReadRecord(kMapDefaultType, 0, error, false);
  auto* defaults = static_cast<TMapDefaultRec*>(record.get());
  for (int32_t i = 1; i <= 4; ++i) EXPECT_EQ(defaults->labelStyles->Get(i)->labelFont, "LatoPS-400/FMT");
  EXPECT_EQ(defaults->mapOption4, 1);

  TSiteGroupArray groups;
  EXPECT_EQ(file.ReadCountedRecordArray(kSiteGroupSlotType, groups, error, true), 2);
  ASSERT_FALSE(error);
  ASSERT_EQ(groups.Count(), 2);
  EXPECT_EQ(groups.Get(2)->groupName, "Rivers");
  EXPECT_EQ(groups.Get(2)->labelFont, "LatoPS-400/FMT");
  EXPECT_EQ(groups.Get(2)->labelSize, 9);
  groups.FreeAll();
}

TEST_F(MapSettingsFileTest, CutShortOldFilesAreLeftAsTheyAre) {
  Bytes image(208448, 0);
  PutBig32(image, 0, 1);
  image.resize(20000);
  PutFileBytes(fMapPath, image);
  bool error = false;
  { TMapSettingsFile file(fMapPath, error); }
  EXPECT_TRUE(error);
  EXPECT_EQ(FileBytes(fMapPath), image);
  EXPECT_NE(DebugLog().find("too short to upgrade"), std::string::npos);
}

TEST_F(MapSettingsFileTest, NewerAndNegativeVersionsAreLeftAlone) {
  Bytes image(208448, 0);
  PutBig32(image, 0, 3);
  PutFileBytes(fMapPath, image);
  bool error = false;
  { TMapSettingsFile file(fMapPath, error); }
  EXPECT_TRUE(error);
  EXPECT_EQ(FileBytes(fMapPath), image);

  PutBig32(image, 0, 0xFFFFFFFF);
  PutFileBytes(fMapPath, image);
  error = false;
  { TMapSettingsFile file(fMapPath, error); }
  EXPECT_FALSE(error);
  EXPECT_EQ(FileBytes(fMapPath), image);
}

TEST_F(MapSettingsFileTest, LayerListsKeepItemsByEndIndexAndLeaveTheRestAlone) {
  bool error = false;
  TMapSettingsFile file(fMapPath, error);
  TStrArray names, items;
  TIntArray ends;
  for (const char* n : {"Towns", "Wells", "Third"}) names.Add(n);
  for (int16_t e : {3, 5, 6}) ends.Add(e);
  for (const char* n : {"a", "b", "c", "d", "e", "f"}) items.Add(n);
  file.WriteLayerList(3, 3, error, ends, items, names);
  // Writing two layers leaves the third layer's name and item in the file.
  file.WriteLayerList(3, 2, error, ends, items, names);
  ASSERT_FALSE(error);

  int32_t count = 0;
  TStrArray readNames, readItems;
  TIntArray readEnds;
  file.ReadLayerList(3, count, error, readEnds, readNames, readItems);
  ASSERT_FALSE(error);
  EXPECT_EQ(count, 2);
  ASSERT_EQ(readItems.Count(), 5);
  EXPECT_EQ(readItems.Get(4), "d");  // the second layer's items are 4 and 5
  EXPECT_EQ(readItems.Get(5), "e");
  EXPECT_EQ(readNames.Get(2), "Wells");

  Bytes bytes = FileBytes(fMapPath);
  size_t list = 176136 + 9804;
  EXPECT_EQ(bytes[list + 3], 2);
  EXPECT_EQ(bytes[list + 4 + 64], 5);  // "Third" stays
  EXPECT_EQ(bytes[list + 3404 + 5 * 32 + 1], 'f');
  // The other lists were not touched.
  EXPECT_EQ(bytes[176136 + 3], 0);

  file.ReadLayerList(1, count, error, readEnds, readNames, readItems);
  EXPECT_TRUE(error);
}

TEST_F(MapSettingsFileTest, UserLayerFileStoresAtMostOneHundredLayers) {
  bool error = false;
  {
    TMapUserLayerSettingsFile file(fLayerPath, error);
    ASSERT_FALSE(error);
    EXPECT_EQ(FileBytes(fLayerPath), [] {
      Bytes b(9852, 0);
      b[3] = 1;
      return b;
    }());

    TPropertyIDGroup table(nullptr);
    TIntArray ends;
    TStrArray items;
    for (int i = 1; i <= 101; ++i) {
      table.AddStr(1, "L" + std::to_string(i));
      ends.Add(static_cast<int16_t>(std::min(i * 2, 200)));
    }
    for (int i = 1; i <= 200; ++i) items.Add("i" + std::to_string(i));
    file.SetLayers(101, table, ends, items, error);
    ASSERT_FALSE(error);
  }
  Bytes bytes = FileBytes(fLayerPath);
  ASSERT_EQ(bytes.size(), 9852u);
  EXPECT_EQ(bytes[4 + 43], 100);  // the count at 44
  EXPECT_EQ(bytes[48 + 99 * 32], 4);  // "L100"
  EXPECT_EQ(bytes[3248 + 99 * 2 + 1], 200);

  TMapUserLayerSettingsFile reopened(fLayerPath, error);
  ASSERT_FALSE(error);
  EXPECT_EQ(reopened.numLayers, 100);
  EXPECT_EQ(reopened.layerNames->Count(), 100);
  EXPECT_EQ(reopened.layerNames->Get(100), "L100");
  EXPECT_EQ(reopened.itemNames->Count(), 200);
  EXPECT_EQ(reopened.itemEnds->Get(3), 6);
}

TEST(MapSettingsRecordsTest, UserLayerHeaderRoundTripsAndCapsItsLists) {
  TUserLayerHeader header;
  header.numLayers = 2;
  header.layerNames->Add("One");
  header.layerNames->Add("Two");
  header.itemEnds->Add(1);
  header.itemEnds->Add(3);
  for (const char* n : {"x", "y", "z"}) header.itemNames->Add(n);
  TGolden golden(9844, true);
  golden.U32(40, 2).PStr(44, "One").PStr(76, "Two").U16(3244, 1).U16(3246, 3);
  golden.PStr(3444, "x").PStr(3476, "y").PStr(3508, "z");
  EXPECT_EQ(WriteRecord(header, true), golden.Get());

  // A stored count above 100 and an end index above 200 are kept in range.
  TGolden damaged = golden;
  damaged.U32(40, 0x00010002).U16(3244 + 99 * 2, 999);
  TUserLayerHeader back;
  ReadRecord(back, damaged.Get(), true);
  EXPECT_EQ(back.numLayers, 100);
  EXPECT_EQ(back.layerNames->Get(2), "Two");
  EXPECT_EQ(back.itemNames->Count(), 200);
  EXPECT_EQ(back.itemNames->Get(3), "z");
}

}  // namespace
