#include "settings/maps/map_records.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "settings/records/folder_rec.h"
#include "settings/records/golden_bytes.h"

namespace {

TEST(MapRecordsTest, StoredSizesMatchTheMeasuredLayouts) {
  struct Case {
    const char* name;
    std::function<TRecord*()> make;
    int32_t size;
  };
  const Case cases[] = {
      {"map file", [] { return new TMapFileRec(); }, TMapFileRec::StoredSize()},
      {"site group", [] { return new TSiteGroupRec(); }, TSiteGroupRec::StoredSize()},
      {"custom site", [] { return new TCustomSiteRec(); }, TCustomSiteRec::StoredSize()},
      {"route", [] { return new TRouteDisplayRec(); }, TRouteDisplayRec::StoredSize()},
      {"region", [] { return new TRegionDisplayRec(); }, TRegionDisplayRec::StoredSize()},
  };
  const int32_t want[] = {328, 124, 304, 112, 256};
  for (size_t i = 0; i < std::size(cases); ++i) {
    SCOPED_TRACE(cases[i].name);
    std::unique_ptr<TRecord> record(cases[i].make());
    EXPECT_EQ(cases[i].size, want[i]);
    EXPECT_EQ(record->GetFlattenedSize(), want[i]);
    int32_t readSize = 0;
    record->ReadFromBuffer(nullptr, readSize, true);
    EXPECT_EQ(readSize, want[i]);
  }
}

TEST(MapRecordsTest, MapFileRecordHoldsItsFolderRecordAtOffset288) {
  TMapFileRec rec;
  rec.mapName = "Galilee";
  rec.mapPath = "Maps\\galilee.amap";
  rec.folderRec->isFolder = true;
  rec.folderRec->level = 2;
  rec.folderRec->folderIconID = 0x0102;
  for (bool big : {true, false}) {
    SCOPED_TRACE(big ? "big-endian" : "little-endian");
    TGolden golden(328, big);
    golden.PStr(0, "Galilee").PStr(32, "Maps\\galilee.amap");
    golden.Byte(288, 1).Byte(291, 1).U16(292, 2).U16(296, 0x0102);
    EXPECT_EQ(WriteRecord(rec, big), golden.Get());

    TMapFileRec back;
    EXPECT_EQ(ReadRecord(back, golden.Get(), big), 328);
    EXPECT_EQ(back.mapName, "Galilee");
    EXPECT_EQ(back.mapPath, "Maps\\galilee.amap");
    EXPECT_TRUE(back.folderRec->isFolder);
    EXPECT_EQ(back.folderRec->level, 2);
    EXPECT_EQ(back.folderRec->folderIconID, 0x0102);
  }
}

TEST(MapRecordsTest, SiteGroupLayoutAndRefusedStyleByte) {
  TSiteGroupRec rec;
  rec.groupName = "Cities";
  rec.flagSetA->Put(true, 1);
  rec.flagSetA->Put(true, 12);
  rec.flagSetB->Put(true, 3);
  rec.labelFont = "LatoPS-400/FMT";
  rec.labelSize = 7;
  rec.labelColor = -2;
  rec.labelStyle = 5;
  rec.groupOption = 0x0304;
  rec.flagSetC->Put(true, 6);
  rec.groupFlag1 = 1;
  rec.groupFlag2 = 2;
  rec.groupFlag3 = 3;
  rec.labelFlag1 = 4;
  rec.labelFlag2 = 9;

  TGolden golden(124, true);
  golden.PStr(0, "Cities").Byte(32, 1).Byte(43, 1).Byte(46, 1).PStr(56, "LatoPS-400/FMT");
  golden.U16(88, 7).U16(90, 0xFFFE).Byte(92, 5).U16(94, 0x0304).Byte(101, 1);
  golden.Byte(104, 1).Byte(105, 2).Byte(106, 3).Byte(107, 4).Byte(110, 9);
  EXPECT_EQ(WriteRecord(rec, true), golden.Get());

  TSiteGroupRec back;
  ReadRecord(back, golden.Get(), true);
  EXPECT_EQ(back.flagSetA->Count(), 12);
  EXPECT_TRUE(back.flagSetA->Get(12));
  EXPECT_FALSE(back.flagSetA->Get(2));
  EXPECT_TRUE(back.flagSetC->Get(6));
  EXPECT_EQ(back.labelColor, -2);
  EXPECT_EQ(WriteRecord(back, true), golden.Get());

  // A style byte above 127 is refused; the record keeps its style.
  Bytes damaged = golden.Get();
  damaged[92] = 200;
  TSiteGroupRec kept;
  kept.labelStyle = 3;
  ReadRecord(kept, damaged, true);
  EXPECT_EQ(kept.labelStyle, 3);
  EXPECT_EQ(kept.groupOption, 0x0304);  // later fields still read
}

TEST(MapRecordsTest, CustomSiteKeepsOnlyTheStoredCountOfValues) {
  TCustomSiteRec rec;
  rec.siteName = "Well";
  rec.labelSize = 4;
  rec.siteValue1 = 10;
  rec.siteValue2 = 20;
  rec.siteValue3 = 30;
  rec.labelStyle = 1;
  rec.labelFlag1 = 1;
  rec.labelFlag2 = 2;
  rec.flagSetC->Put(true, 2);
  for (int16_t v : {11, -12, 13}) rec.valueList->Add(v);

  TGolden golden(304, true);
  golden.PStr(0, "Well").U16(64, 4).U16(66, 10).U16(68, 20).Byte(72, 1).U16(74, 30).Byte(76, 1).Byte(77, 2);
  golden.Byte(79, 1).U32(84, 3).U16(88, 11).U16(90, 0xFFF4).U16(92, 13);
  EXPECT_EQ(WriteRecord(rec, true), golden.Get());

  struct Case {
    const char* name;
    uint32_t storedCount;
    int32_t want;
  };
  const Case cases[] = {{"count 3", 3, 3}, {"count above 100", 150, 100}, {"negative", 0xFFFFFFFF, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TGolden stored(304, true);
    for (int i = 0; i < 100; ++i) stored.U16(88 + 2 * i, static_cast<uint16_t>(i + 1));
    stored.U32(84, c.storedCount);
    TCustomSiteRec back;
    for (int16_t v : {7, 7, 7, 7, 7}) back.valueList->Add(v);
    ReadRecord(back, stored.Get(), true);
    ASSERT_EQ(back.valueList->Count(), c.want);
    if (c.want > 0) EXPECT_EQ(back.valueList->Get(c.want), c.want);
  }

  // Measuring the size reads without a buffer and must not empty the list.
  int32_t pos = 0;
  rec.ReadFromBuffer(nullptr, pos, true);
  EXPECT_EQ(pos, 304);
  EXPECT_EQ(rec.valueList->Count(), 3);
}

TEST(MapRecordsTest, DetailArraysStartAtDefaultsAndResetToTheirColours) {
  TRouteDisplayDetailArray routes;
  ASSERT_EQ(routes.Count(), 4);
  for (int32_t i = 1; i <= 4; ++i) {
    EXPECT_EQ(routes.Get(i)->colorCode, 1);
    EXPECT_EQ(routes.Get(i)->lineWidthCode, 2);
  }
  routes.Get(2)->hidden = 1;
  routes.SetDefaults();
  const int16_t routeColors[] = {3, 5, 1, 6};
  for (int32_t i = 1; i <= 4; ++i) EXPECT_EQ(routes.Get(i)->colorCode, routeColors[i - 1]);
  EXPECT_EQ(routes.Get(2)->hidden, 0);
  EXPECT_EQ(routes.Get(5), nullptr);

  TRegionDisplayDetailArray regions;
  ASSERT_EQ(regions.Count(), 16);
  EXPECT_EQ(regions.Get(16)->fillCode, 8);
  regions.SetDefaults();
  EXPECT_EQ(regions.Get(1)->colorCode, 1);
  EXPECT_EQ(regions.Get(13)->colorCode, 13);
  EXPECT_EQ(regions.Get(14)->colorCode, 1);
  EXPECT_EQ(regions.Get(16)->colorCode, 3);
}

TEST(MapRecordsTest, RouteAndRegionLayoutsAndDeepClones) {
  TRouteDisplayRec route;
  route.routeName = "Exodus";
  route.routeValue1 = 0x01020304;
  route.routeValue3 = -1;
  route.segmentDisplays->SetDefaults();
  route.segmentDisplays->Get(4)->hidden = 1;
  route.displayFlag2 = 1;
  TGolden routeBytes(112, true);
  routeBytes.PStr(0, "Exodus").U32(32, 0x01020304).U32(40, 0xFFFFFFFF);
  const uint16_t colors[] = {3, 5, 1, 6};
  for (int i = 0; i < 4; ++i) routeBytes.U16(44 + 12 * i, colors[i]).U16(46 + 12 * i, 2).U16(48 + 12 * i, 1);
  routeBytes.Byte(44 + 36 + 8, 1).Byte(93, 1);
  EXPECT_EQ(WriteRecord(route, true), routeBytes.Get());

  std::unique_ptr<TRouteDisplayRec> clone(static_cast<TRouteDisplayRec*>(route.Clone()));
  clone->segmentDisplays->Get(1)->colorCode = 9;
  EXPECT_EQ(route.segmentDisplays->Get(1)->colorCode, 3);
  std::unique_ptr<TRecord> second(route.Clone());
  EXPECT_EQ(WriteRecord(*second, true), routeBytes.Get());

  TRegionDisplayRec region;
  region.regionName = "Judah";
  region.regionValue1 = 1;
  region.regionValue2 = 2;
  region.displayFlag1 = 1;
  region.displayFlag3 = 1;
  region.outlineColor = 4;
  region.outlineWidthCode = 5;
  region.regionValue3 = 6;
  region.kindDisplays->Get(16)->hiddenLabel = 1;
  for (bool big : {true, false}) {
    SCOPED_TRACE(big ? "big-endian" : "little-endian");
    TGolden regionBytes(256, big);
    regionBytes.PStr(0, "Judah").U16(32, 1).U16(34, 2).Byte(36, 1).Byte(38, 1).U16(40, 4).U16(42, 5).U16(44, 6);
    for (int i = 0; i < 16; ++i) regionBytes.U16(48 + 12 * i, 1).U16(50 + 12 * i, 8);
    regionBytes.Byte(48 + 15 * 12 + 9, 1);
    EXPECT_EQ(WriteRecord(region, big), regionBytes.Get());
    TRegionDisplayRec back;
    ReadRecord(back, regionBytes.Get(), big);
    EXPECT_EQ(WriteRecord(back, big), regionBytes.Get());
  }
}

}  // namespace
