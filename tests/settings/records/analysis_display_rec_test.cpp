#include "settings/records/analysis_display_rec.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/data/dictionary.h"
#include "settings/records/golden_bytes.h"

namespace {

struct AnalysisDictDeleter {
  void operator()(TDictionary* d) const { FreeDictionary(d); }
};
using AnalysisDictPtr = std::unique_ptr<TDictionary, AnalysisDictDeleter>;

AnalysisDictPtr EmptyDict() {
  TDictionary* d = nullptr;
  NewDictionary(d);
  return AnalysisDictPtr(d);
}

std::vector<int32_t> Order(const TStatisticsDisplayRec& rec, int32_t k) {
  std::vector<int32_t> v;
  const TSortTypeArray* order = rec.GetOrder(k);
  for (int32_t i = 1; i <= order->Count(); ++i) v.push_back(order->Get(i));
  return v;
}

std::vector<int32_t> Items(const TBooleanArray& items) {
  std::vector<int32_t> v;
  for (int32_t i = 1; i <= items.Count(); ++i) v.push_back(items.Get(i) ? 1 : 0);
  return v;
}

std::vector<int32_t> NumberArray(const TDictionary* dict, const char16_t* key) {
  std::vector<int32_t> v;
  EXPECT_TRUE(ReadLongIntArrayKey(dict, key, v));
  return v;
}

// ---- Parsing list ------------------------------------------------------------------------

TEST(ParseDisplayRecTest, ParseItemsAsBitSum) {
  TParseDisplayRec withTranslit(1), without(0);
  AnalysisDictPtr a(withTranslit.ToDictionary()), b(without.ToDictionary());
  int32_t bits = -1;
  bool translit = false;
  EXPECT_TRUE(GetDictionaryLongIntOK(a.get(), u"parse.parseitems", bits));
  EXPECT_EQ(bits, 0);
  EXPECT_TRUE(GetDictionaryBooleanOK(a.get(), u"parse.showtranslit", translit));
  EXPECT_TRUE(translit);
  EXPECT_TRUE(GetDictionaryBooleanOK(b.get(), u"parse.showtranslit", translit));
  EXPECT_FALSE(translit);

  TParseDisplayRec rec(0);
  AnalysisDictPtr six = EmptyDict();
  SetDictionaryLongInt(six.get(), u"parse.parseitems", 6);
  rec.FromDictionary(six.get());
  EXPECT_EQ(Items(*rec.parseitems), (std::vector<int32_t>{1, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}));
  EXPECT_EQ(rec.ParseItemBits(), 6);

  // A dictionary without the key leaves no item on.
  AnalysisDictPtr none = EmptyDict();
  rec.FromDictionary(none.get());
  EXPECT_EQ(rec.parseitems->Count(), 0);
  EXPECT_EQ(rec.ParseItemBits(), 0);
}

TEST(ParseDisplayRecTest, StoredLayoutsNewAndOld) {
  TParseDisplayRec rec(1);
  rec.size = 5;
  rec.tagdisplay = -2;
  for (bool on : {true, false, true}) rec.parseitems->Add(on);
  rec.suppresssyntax = true;
  for (bool big : {true, false}) {
    SCOPED_TRACE(big);
    Bytes want = TGolden(60, big).U16(0, 5).U16(2, 0xFFFE).Byte(4, 1).Byte(6, 1).Byte(8, 1).Byte(24, 1).Byte(26, 1).Get();
    EXPECT_EQ(WriteRecord(rec, big), want);
    TParseDisplayRec back(0);
    EXPECT_EQ(ReadRecord(back, want, big), 60);
    TDictionary* diff = nullptr;
    EXPECT_FALSE(back.DiffersFrom(&rec, diff));
    EXPECT_EQ(back.parseitems->Count(), 14);
  }
  // The old layout has 12 items and no syntax flag.
  Bytes old = TGolden(58, true).U16(0, 4).Byte(4, 1).Byte(6 + 11, 1).Byte(22, 1).Get();
  TParseDisplayRec back(0);
  TByteBuffer buffer(0);
  buffer.data = old;
  int32_t pos = 0;
  back.ReadOldLayout(&buffer, pos, true);
  EXPECT_EQ(pos, 58);
  EXPECT_EQ(back.parseitems->Count(), 12);
  EXPECT_TRUE(back.parseitems->Get(12));
  EXPECT_TRUE(back.showtranslit);
  EXPECT_FALSE(back.suppresssyntax);
}

// ---- Statistics --------------------------------------------------------------------------

TEST(StatisticsDisplayRecTest, DefaultOrdersFollowTheFlags) {
  struct Case {
    int32_t flags;
    std::vector<int32_t> order;
  };
  const Case cases[] = {{0x0401, {2, 6}}, {0x0001, {1}}, {0, {2}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.flags);
    TStatisticsDisplayRec rec(c.flags);
    for (int32_t k = 1; k <= 15; ++k) EXPECT_EQ(Order(rec, k), c.order);
    EXPECT_EQ(rec.GetOrder(16), nullptr);
  }
}

TEST(StatisticsDisplayRecTest, StoredLayoutAndOldSortMode) {
  TStatisticsDisplayRec rec(0);
  rec.size = 7;
  rec.numelements = 15;
  rec.countmode = 4;
  rec.secondsort = 9;
  rec.suppressnameupdate = true;
  rec.GetOrder(2)->Add(5);  // order 2 = 2, 5
  for (bool big : {true, false}) {
    SCOPED_TRACE(big);
    TGolden g(472, big);
    g.U16(0, 7).U16(2, 1).U16(4, 1).U32(8, 15);
    for (int32_t k = 0; k < 15; ++k) g.U32(12 + 28 * k, k == 1 ? 2 : 1).U16(16 + 28 * k, 2);
    g.U16(16 + 28 + 2, 5);
    g.U16(432, 4).Byte(439, 1).U16(440, 9);
    EXPECT_EQ(WriteRecord(rec, big), g.Get());
    TStatisticsDisplayRec back(1);
    EXPECT_EQ(ReadRecord(back, g.Get(), big), 472);
    EXPECT_EQ(Order(back, 2), (std::vector<int32_t>{2, 5}));
    EXPECT_EQ(Order(back, 3), (std::vector<int32_t>{2}));
    TDictionary* diff = nullptr;
    EXPECT_FALSE(back.DiffersFrom(&rec, diff));
  }

  // An old record with one sort mode for all: every order becomes 6, 2 (swapped).
  Bytes old = WriteRecord(rec, true);
  old[435] = 3;  // oldsortmode
  old[436] = 1;  // oldsortswap
  TStatisticsDisplayRec back(0);
  ReadRecord(back, old, true);
  for (int32_t k = 1; k <= 15; ++k) EXPECT_EQ(Order(back, k), (std::vector<int32_t>{6, 2}));
  EXPECT_EQ(back.oldsortmode, 0);
  EXPECT_FALSE(back.oldsortswap);

  // A damaged count above 12 reads all 12 slots, not more.
  Bytes big = WriteRecord(rec, true);
  big[12] = 0x7F;
  ReadRecord(back, big, true);
  EXPECT_EQ(back.GetOrder(1)->Count(), 12);
  EXPECT_EQ(Order(back, 2), (std::vector<int32_t>{2, 5}));
}

TEST(StatisticsDisplayRecTest, ElementsInTheDictionary) {
  TStatisticsDisplayRec rec(0), other(0);
  AnalysisDictPtr dict(rec.ToDictionary());
  std::vector<int32_t> elements = NumberArray(dict.get(), u"stat.elements");
  ASSERT_EQ(elements.size(), 195u);
  EXPECT_EQ(elements[0], 1);
  EXPECT_EQ(elements[1], 2);
  EXPECT_EQ(elements[2], 0);

  // Only the third value of order 15 differs: the whole array is the difference.
  rec.GetOrder(15)->Add(3);
  rec.GetOrder(15)->Add(4);
  other.GetOrder(15)->Add(3);
  other.GetOrder(15)->Add(8);
  TDictionary* diff = nullptr;
  ASSERT_TRUE(rec.DiffersFrom(&other, diff));
  AnalysisDictPtr owned(diff);
  EXPECT_EQ(diff->Count(), 1);
  std::vector<int32_t> diffElements = NumberArray(diff, u"stat.elements");
  ASSERT_EQ(diffElements.size(), 195u);
  EXPECT_EQ(diffElements[13 * 14], 3);
  EXPECT_EQ(diffElements[13 * 14 + 3], 4);

  // Reading: counts above 12 are cut, a short array gives 0 for what is missing.
  AnalysisDictPtr partial = EmptyDict();
  TLongIntArray values;
  for (int32_t v : {20, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 2, 7}) values.Add(v);
  SetDictionaryLongIntArray(partial.get(), u"stat.elements", &values);
  TStatisticsDisplayRec read(0);
  read.FromDictionary(partial.get());
  EXPECT_EQ(read.GetOrder(1)->Count(), 12);
  EXPECT_EQ(Order(read, 2), (std::vector<int32_t>{7, 0}));
  EXPECT_TRUE(Order(read, 3).empty());
}

TEST(StatisticsDisplayRecTest, FillCountModeFromTagDisplay) {
  struct Case {
    int16_t tag;
    int16_t want;
  };
  const Case cases[] = {{1, 1}, {2, 1}, {3, 2}, {4, 3}, {5, 4}, {6, 5}, {7, 5}, {8, 3}, {0, 3}, {-3, -2}, {-7, -5}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.tag);
    TStatisticsDisplayRec rec(0);
    rec.tagdisplay = c.tag;
    rec.countmode = 0;
    rec.FillCountMode();
    EXPECT_EQ(rec.countmode, c.want);
  }
  TStatisticsDisplayRec set(0);
  set.countmode = 2;
  set.tagdisplay = 5;
  set.FillCountMode();
  EXPECT_EQ(set.countmode, 2);
}

TEST(StatisticsDisplayRecTest, CloneCopiesOrdersByValue) {
  TStatisticsDisplayRec rec(0);
  rec.GetOrder(4)->Add(11);
  rec.oldsortmode = 2;
  std::unique_ptr<TStatisticsDisplayRec> copy(static_cast<TStatisticsDisplayRec*>(rec.Clone()));
  rec.GetOrder(4)->Add(12);
  EXPECT_EQ(Order(*copy, 4), (std::vector<int32_t>{2, 11}));
  EXPECT_EQ(copy->oldsortmode, 2);
}

// ---- Graphics ----------------------------------------------------------------------------

TEST(GraphicsDisplayRecTest, StoredLayoutsCurrentAndVersion0) {
  TGraphicsDisplayRec rec;
  rec.fontname = "Lato";
  rec.nwdsdensity = 50;
  rec.theclass = 0x12345;  // only the low 16 bits are stored
  rec.offseth = -4;
  rec.chartlabelpos = 3;
  rec.showpercentage = true;
  rec.normalizehits = true;
  for (bool big : {true, false}) {
    SCOPED_TRACE(big);
    TGolden g(136, big);
    g.U32(0, 50).U16(4, 1).U16(6, 4).PStr(8, "Lato");
    for (int i = 0; i < 7; ++i) g.U16(40 + 2 * i, static_cast<uint16_t>(i + 1));
    g.U16(54, 2).U16(56, 3).U16(58, 1).U16(60, 0x2345).Byte(65, 1).U16(66, 1).Byte(70, 1).U32(72, 0xFFFFFFFC);
    g.U16(128, 3).Byte(135, 1);
    EXPECT_EQ(WriteRecord(rec, big), g.Get());
    TGraphicsDisplayRec back;
    EXPECT_EQ(ReadRecord(back, g.Get(), big), 136);
    EXPECT_EQ(back.theclass, 0x2345);
    EXPECT_EQ(back.offseth, -4);
    EXPECT_TRUE(back.showpercentage);
  }
  // Version 0: 80 bytes with chartlabelpos at 72; a class of 0xFFFF reads as -1.
  TGolden v0(80, true);
  v0.U32(0, 7).U16(60, 0xFFFF).U16(66, 3).U16(72, 9).Byte(79, 1);
  TGraphicsDisplayRec back;
  EXPECT_EQ(ReadRecord(back, v0.Get(), true, 0), 80);
  EXPECT_EQ(back.theclass, -1);
  EXPECT_EQ(back.sumplotcolor, 3);
  EXPECT_EQ(back.chartlabelpos, 9);
  EXPECT_TRUE(back.showpercentage);
  EXPECT_EQ(back.offseth, 0);
}

TEST(GraphicsDisplayRecTest, PlotColoursInTheDictionary) {
  TGraphicsDisplayRec rec;
  AnalysisDictPtr dict = EmptyDict();
  TLongIntArray three;
  for (int32_t v : {4, 5, 6}) three.Add(v);
  SetDictionaryLongIntArray(dict.get(), u"graphics.plotcolor", &three);
  rec.FromDictionary(dict.get());
  ASSERT_EQ(rec.plotcolor->Count(), 7);
  EXPECT_EQ(rec.PlotColor(3), 6);
  EXPECT_EQ(rec.PlotColor(4), 0);

  TGraphicsDisplayRec defaults;
  TDictionary* diff = nullptr;
  ASSERT_TRUE(rec.DiffersFrom(&defaults, diff));
  AnalysisDictPtr owned(diff);
  EXPECT_EQ(diff->Count(), 1);
  EXPECT_EQ(NumberArray(diff, u"graphics.plotcolor"), (std::vector<int32_t>{4, 5, 6, 0, 0, 0, 0}));

  // A full round trip through the dictionary.
  rec.fontname = "Gentium";
  rec.useblackbkgd = true;
  AnalysisDictPtr full(rec.ToDictionary());
  TGraphicsDisplayRec back;
  back.FromDictionary(full.get());
  EXPECT_FALSE(back.DiffersFrom(&rec, diff));
}

// ---- Word frequencies and concordance ----------------------------------------------------

TEST(WdFreqDisplayRecTest, LayoutAndSingleKeyDifference) {
  TWdFreqDisplayRec rec;
  rec.nwddensity = 0x01020304;
  rec.tablesortmode = 2;
  rec.showversecount = true;
  Bytes want = TGolden(80, true)
                   .U16(0, 1)
                   .Byte(3, 1)
                   .U32(4, 0x01020304)
                   .PStr(8, "Helvetica")
                   .Byte(41, 1)
                   .U16(42, 2)
                   .U16(44, 3)
                   .Get();
  EXPECT_EQ(WriteRecord(rec, true), want);
  TWdFreqDisplayRec back;
  ReadRecord(back, want, true);
  TDictionary* diff = nullptr;
  EXPECT_FALSE(back.DiffersFrom(&rec, diff));

  TWdFreqDisplayRec changed, defaults;
  changed.suppressnameupdate = true;
  ASSERT_TRUE(changed.DiffersFrom(&defaults, diff));
  AnalysisDictPtr owned(diff);
  EXPECT_EQ(diff->Count(), 1);
  EXPECT_NE(FindDictionaryValue(diff, u"wdfreq.suppressnameupdate"), nullptr);
}

TEST(ConcordDisplayRecTest, LayoutAndVersion0) {
  TConcordDisplayRec rec;
  rec.fontname = "Lato";
  rec.contextlength = 6;
  rec.lemmaonright = true;
  rec.showcombinedforms = true;
  Bytes want = TGolden(72, false)
                   .U16(0, 2)
                   .U16(2, 3)
                   .U16(4, 50)
                   .U16(6, 1000)
                   .Byte(9, 1)
                   .U16(12, 6)
                   .Byte(18, 1)
                   .PStr(20, "Lato")
                   .Get();
  EXPECT_EQ(WriteRecord(rec, false), want);

  // Version 0 consumes 12 bytes and keeps the later fields.
  TConcordDisplayRec back;
  back.contextlength = 9;
  back.fontname = "Keep";
  back.hidehitword = true;
  EXPECT_EQ(ReadRecord(back, want, false, 0), 12);
  EXPECT_TRUE(back.lemmaonright);
  EXPECT_EQ(back.contextlength, 9);
  EXPECT_EQ(back.fontname, "Keep");
  EXPECT_TRUE(back.hidehitword);

  AnalysisDictPtr dict(rec.ToDictionary());
  TConcordDisplayRec fromDict;
  fromDict.FromDictionary(dict.get());
  TDictionary* diff = nullptr;
  EXPECT_FALSE(fromDict.DiffersFrom(&rec, diff));
  EXPECT_FALSE(rec.DiffersFrom(&fromDict, diff));
  TWdFreqDisplayRec otherClass;
  EXPECT_FALSE(rec.DiffersFrom(&otherClass, diff));
}

}  // namespace
