// The plots of a hit graph: their points, the kept plots a graph window
// stores (golden bytes in both byte orders, a round trip, damaged blocks),
// the plot keys and labels, and the copy a report takes.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "documents/core/text_documents.h"
#include "foundation/string_arrays.h"
#include "platform/data/byte_buffer.h"
#include "platform/files/scratch_file.h"
#include "search/analytics/graph/graph_points.h"
#include "support/shipped_string_lists.h"

namespace {

// A plot with a title, a width and n points valued base, base + 1, ...
void FillPlot(TPtsGroupRec& plot, const std::string& title, int16_t width, int32_t n, int32_t base) {
  plot.fTitle = title;
  plot.fBarWidth = width;
  plot.fLanguage = 2;
  plot.fMaxValue = base + n;
  plot.fNumPoints = n;
  plot.fPoints->SetCount(n);
  for (int32_t i = 1; i <= n; ++i) {
    plot.fPoints->SetValue(base + i - 1, i);
    plot.fPoints->SetX(i, static_cast<float>(i) + 0.5f);
    plot.fPoints->SetY(i, static_cast<float>(-i));
  }
}

// Three kept plots of 2, 3 and 4 points behind their head.
void FillThreePlots(TGraphPoints& points) {
  points.fNumPlots = 3;
  points.fRangeStart = 11;
  points.fRangeEnd = 99;
  points.fRangeCount = 2;
  points.fModuleName = "KJV";
  points.fRangeName = "Gospels";
  FillPlot(*points.Plot(1), "love", 10, 2, 100);
  FillPlot(*points.Plot(2), "faith", 20, 3, 200);
  FillPlot(*points.Plot(3), "hope", 30, 4, 300);
}

std::unique_ptr<TByteBuffer> WriteBlock(const TGraphPoints& points, bool swap) {
  auto bytes = std::make_unique<TByteBuffer>();
  int32_t pos = 0;
  bool error = false;
  WriteScratchRecord("graph-block-test", swap, *bytes, pos, error,
                     [&](TFile* file, bool& failed) { points.WriteSuperimposed(file, failed); });
  EXPECT_FALSE(error);
  bytes->SetSize(pos);
  return bytes;
}

// Reads the first size bytes of the block into points; answers the error flag.
bool ReadBlock(const TByteBuffer& bytes, int32_t size, bool swap, TGraphPoints& points) {
  TByteBuffer cut;
  cut.AppendBytes(bytes, size, 0);
  TScratchFile scratch("graph-block-test", swap);
  EXPECT_NE(scratch.fFile, nullptr);
  EXPECT_TRUE(scratch.Fill(cut, 0));
  bool error = false;
  points.ReadSuperimposed(scratch.fFile, error);
  return error;
}

constexpr int32_t kHead = TSuperimposeGraphRec::kStoredSize;
constexpr int32_t kPlotHead = TPtsGroupRec::kStoredSize;
constexpr int32_t kPoint = TGraphPtsArray::PointSize;

TEST(GraphPoints, PointArraysKeepTheirThreeColumnsInStep) {
  TGraphPtsArray pts;
  pts.SetCount(8);
  for (int32_t i = 1; i <= 8; ++i) {
    pts.SetValue(i * 10, i);
    pts.SetX(i, 1.5f);
    pts.SetY(i, 2.5f);
  }
  pts.SetCount(5);
  ASSERT_EQ(pts.Count(), 5);
  EXPECT_EQ(pts.fX.Count(), 5);
  EXPECT_EQ(pts.fY.Count(), 5);
  for (int32_t i = 1; i <= 5; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(pts.GetValue(i), 0);
    EXPECT_EQ(pts.GetX(i), 0.0f);
    EXPECT_EQ(pts.GetY(i), 0.0f);
  }
  // Outside 1..count every column answers 0.
  EXPECT_EQ(pts.GetValue(6), 0);
  EXPECT_EQ(pts.GetX(0), 0.0f);
  EXPECT_EQ(pts.GetY(-1), 0.0f);

  pts.SetValue(7, 2);
  pts.SetX(2, 3.0f);
  pts.AddToValue(5, 2);
  pts.InsertPoint(42, 2);
  EXPECT_EQ(pts.Count(), 6);
  EXPECT_EQ(pts.GetValue(2), 42);
  EXPECT_EQ(pts.GetX(2), 0.0f);
  EXPECT_EQ(pts.GetValue(3), 12);
  EXPECT_EQ(pts.GetX(3), 3.0f);

  TGraphPtsArray copy;
  copy.Assign(pts);
  pts.Clear();
  EXPECT_EQ(copy.Count(), 6);
  EXPECT_EQ(copy.GetValue(3), 12);
}

// The stored layout, byte by byte: the head, one plot's record and its points.
TEST(GraphPoints, StoredBlockHasTheFixedLayoutInBothByteOrders) {
  for (bool swap : {false, true}) {
    SCOPED_TRACE(swap ? "big-endian" : "little-endian");
    TGraphPoints points(kGraphAlongText, nullptr);
    points.fNumPlots = 1;
    points.fRangeStart = 0x01020304;
    points.fRangeEnd = 7;
    points.fRangeCount = 1;
    points.fModuleName = "ABC";
    points.fRangeName = "R";
    FillPlot(*points.Plot(1), "T", 0x0506, 1, 9);
    points.Plot(1)->fTitleIsAnsi = true;
    const auto bytes = WriteBlock(points, swap);
    ASSERT_EQ(bytes->GetSize(), kHead + kPlotHead + kPoint);

    EXPECT_EQ(bytes->GetInt32(0, swap), 1);
    EXPECT_EQ(bytes->GetByte(swap ? 4 : 7), 0x01);  // the high byte of fRangeStart
    EXPECT_EQ(bytes->GetInt32(4, swap), 0x01020304);
    EXPECT_EQ(bytes->GetInt32(8, swap), 7);
    EXPECT_EQ(bytes->GetInt32(12, swap), 1);
    EXPECT_EQ(bytes->GetByte(16), 3);
    std::string name;
    bytes->GetStrBytes(17, 3, name);
    EXPECT_EQ(name, "ABC");
    EXPECT_EQ(bytes->GetByte(48), 1);
    EXPECT_EQ(bytes->GetByte(49), 'R');
    for (int32_t at = 80; at < kHead; ++at) EXPECT_EQ(bytes->GetByte(at), 0) << at;

    const int32_t plot = kHead;
    EXPECT_EQ(bytes->GetInt32(plot, swap), 0);
    EXPECT_EQ(bytes->GetInt32(plot + 4, swap), 1);
    EXPECT_EQ(bytes->GetInt32(plot + 8, swap), 10);
    EXPECT_EQ(bytes->GetInt16(plot + 12, swap), 0x0506);
    EXPECT_EQ(bytes->GetInt16(plot + 14, swap), 2);
    EXPECT_EQ(bytes->GetByte(plot + 16), 1);
    EXPECT_EQ(bytes->GetByte(plot + 17), 'T');
    EXPECT_EQ(bytes->GetByte(plot + 272), 1);

    const int32_t point = kHead + kPlotHead;
    EXPECT_EQ(bytes->GetInt32(point, swap), 9);
    EXPECT_EQ(bytes->GetSingle(point + 4, swap), 1.5f);
    EXPECT_EQ(bytes->GetSingle(point + 8, swap), -1.0f);
  }
}

TEST(GraphPoints, ThreeKeptPlotsRestoreTitlesWidthsAndPoints) {
  for (bool swap : {false, true}) {
    SCOPED_TRACE(swap ? "big-endian" : "little-endian");
    TGraphPoints written(kGraphAlongText, nullptr);
    FillThreePlots(written);
    const auto bytes = WriteBlock(written, swap);
    ASSERT_EQ(bytes->GetSize(), kHead + 3 * kPlotHead + (2 + 3 + 4) * kPoint);

    TGraphPoints read(kGraphAlongText, nullptr);
    EXPECT_FALSE(ReadBlock(*bytes, bytes->GetSize(), swap, read));
    EXPECT_EQ(read.fNumPlots, 3);
    EXPECT_EQ(read.fRangeStart, 11);
    EXPECT_EQ(read.fRangeEnd, 99);
    EXPECT_EQ(read.fRangeCount, 2);
    EXPECT_EQ(read.fModuleName, "KJV");
    EXPECT_EQ(read.fRangeName, "Gospels");
    for (int32_t i = 1; i <= 3; ++i) {
      SCOPED_TRACE(i);
      const TPtsGroupRec* want = written.Plot(i);
      const TPtsGroupRec* got = read.Plot(i);
      ASSERT_NE(got, nullptr);
      EXPECT_EQ(got->fTitle, want->fTitle);
      EXPECT_EQ(got->fBarWidth, want->fBarWidth);
      EXPECT_EQ(got->fLanguage, 2);
      EXPECT_EQ(got->fMaxValue, want->fMaxValue);
      ASSERT_EQ(got->fNumPoints, want->fNumPoints);
      ASSERT_EQ(got->fPoints->Count(), want->fNumPoints);
      for (int32_t p = 1; p <= want->fNumPoints; ++p) {
        EXPECT_EQ(got->fPoints->GetValue(p), want->fPoints->GetValue(p));
        EXPECT_EQ(got->fPoints->GetX(p), want->fPoints->GetX(p));
        EXPECT_EQ(got->fPoints->GetY(p), want->fPoints->GetY(p));
      }
    }
    for (int32_t i = 4; i <= kGraphMaxPlots; ++i) {
      EXPECT_EQ(read.Plot(i)->fNumPoints, 0) << i;
      EXPECT_EQ(read.Plot(i)->fPoints->Count(), 0) << i;
    }
    EXPECT_EQ(read.Plot(8), nullptr);
  }
}

// A file cut short keeps what was whole before the cut and ends with one plot.
TEST(GraphPoints, DamagedBlockKeepsTheWholePlotsAndEndsWithOnePlot) {
  TGraphPoints written(kGraphAlongText, nullptr);
  FillThreePlots(written);
  const auto bytes = WriteBlock(written, false);
  const int32_t plot2Points = kHead + kPlotHead + 2 * kPoint + kPlotHead;

  struct Case {
    const char* what;
    int32_t size;
    int32_t plot1Points;  // points plot 1 keeps
  };
  const Case cases[] = {
      {"inside plot 2's points", plot2Points + kPoint + 5, 2},
      {"inside plot 2's record", plot2Points - 100, 2},
      {"inside the head", kHead - 1, 0},
      {"inside plot 1's points", kHead + kPlotHead + 4, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TGraphPoints read(kGraphAlongText, nullptr);
    EXPECT_TRUE(ReadBlock(*bytes, c.size, false, read));
    EXPECT_EQ(read.fNumPlots, 1);
    EXPECT_EQ(read.Plot(1)->fNumPoints, c.plot1Points);
    if (c.plot1Points > 0) {
      EXPECT_EQ(read.Plot(1)->fTitle, "love");
      EXPECT_EQ(read.Plot(1)->fPoints->GetValue(2), 101);
    }
    EXPECT_EQ(read.Plot(2)->fNumPoints, 0);
    EXPECT_EQ(read.Plot(3)->fNumPoints, 0);
  }
}

// Counts in the stored head and plot records are not trusted: a plot count
// outside the seven plots, or a point count the bytes left cannot hold, is an
// error before anything is allocated or read for it.
TEST(GraphPoints, ImpossibleCountsInTheBlockAreRefused) {
  TGraphPoints written(kGraphAlongText, nullptr);
  FillThreePlots(written);
  const auto good = WriteBlock(written, true);

  for (int32_t count : {0, -1, 8, 1000000, INT32_MIN}) {
    SCOPED_TRACE(count);
    TByteBuffer bytes;
    bytes.AppendBytes(*good, good->GetSize(), 0);
    bytes.PutInt32(0, count, true);
    TGraphPoints read(kGraphAlongText, nullptr);
    EXPECT_TRUE(ReadBlock(bytes, bytes.GetSize(), true, read));
    EXPECT_EQ(read.fNumPlots, 1);
    EXPECT_EQ(read.fModuleName, "");
    EXPECT_EQ(read.Plot(1)->fNumPoints, 0);
  }
  for (int32_t points : {-3, 1000, 0x7FFFFFFF}) {
    SCOPED_TRACE(points);
    TByteBuffer bytes;
    bytes.AppendBytes(*good, good->GetSize(), 0);
    bytes.PutInt32(kHead + 4, points, true);  // plot 1 claims points that are not stored
    TGraphPoints read(kGraphAlongText, nullptr);
    EXPECT_TRUE(ReadBlock(bytes, bytes.GetSize(), true, read));
    EXPECT_EQ(read.fNumPlots, 1);
    EXPECT_EQ(read.Plot(1)->fNumPoints, 0);
    EXPECT_EQ(read.Plot(1)->fPoints->Count(), 0);
    // The head was sound and is kept.
    EXPECT_EQ(read.fModuleName, "KJV");
  }
}

TEST(GraphPoints, StoredTitlesAndNamesAreCutToTheirFields) {
  TGraphPoints written(kGraphAlongText, nullptr);
  written.fModuleName = std::string(40, 'm');
  written.fRangeName = std::string(32, 'r');
  FillPlot(*written.Plot(1), std::string(300, 't'), 1, 1, 1);
  const auto bytes = WriteBlock(written, false);
  ASSERT_EQ(bytes->GetSize(), kHead + kPlotHead + kPoint);
  TGraphPoints read(kGraphAlongText, nullptr);
  EXPECT_FALSE(ReadBlock(*bytes, bytes->GetSize(), false, read));
  EXPECT_EQ(read.fModuleName, std::string(31, 'm'));
  EXPECT_EQ(read.fRangeName, std::string(31, 'r'));
  EXPECT_EQ(read.Plot(1)->fTitle, std::string(255, 't'));
}

// The stored point count is the number of points written, so a plot whose
// count runs past its arrays cannot make the reader take the next plot's
// bytes as points.
TEST(GraphPoints, StoredPointCountMatchesThePointsWritten) {
  TGraphPoints written(kGraphAlongText, nullptr);
  written.fNumPlots = 2;
  FillPlot(*written.Plot(1), "a", 1, 2, 1);
  written.Plot(1)->fNumPoints = 5;
  FillPlot(*written.Plot(2), "b", 1, 3, 1);
  written.Plot(2)->fNumPoints = 1;  // points past the count are not in use
  const auto bytes = WriteBlock(written, false);
  EXPECT_EQ(bytes->GetSize(), kHead + 2 * kPlotHead + 3 * kPoint);
  TGraphPoints read(kGraphAlongText, nullptr);
  EXPECT_FALSE(ReadBlock(*bytes, bytes->GetSize(), false, read));
  EXPECT_EQ(read.Plot(1)->fNumPoints, 2);
  EXPECT_EQ(read.Plot(2)->fNumPoints, 1);
  EXPECT_EQ(read.Plot(2)->fTitle, "b");
}

TEST(GraphPoints, KindDecidesBetweenItemListsAndAxisTables) {
  for (int16_t kind : {kGraphAlongText, kGraphAlongTextByItem, kGraphBarChart, kGraphPieChart,
                       kGraphFrequencyBars, kGraphTextComparison}) {
    SCOPED_TRACE(kind);
    TGraphPoints points(kind, nullptr);
    const bool items = kind == kGraphBarChart || kind == kGraphPieChart || kind == kGraphFrequencyBars;
    EXPECT_EQ(points.fBarLabels1 != nullptr, items);
    EXPECT_EQ(points.fBarKeys != nullptr, items);
    EXPECT_EQ(points.fWordGroups != nullptr, !items);
    EXPECT_EQ(points.fChapCoords != nullptr, !items);
    EXPECT_EQ(points.fPlots.Count(), kGraphMaxPlots);
    EXPECT_EQ(points.fNumPlots, 1);
    EXPECT_EQ(points.fGridStep, 1);
    EXPECT_EQ(points.fMaxValue, 1);
    EXPECT_EQ(points.fTickStep, 2);
  }
}

class GraphPlotKeys : public ShippedStringLists<> {};

TEST_F(GraphPlotKeys, NewSearchLeavesOneKeyWithItsLabel) {
  TGraphPoints points(kGraphAlongText, nullptr);
  points.fPlotKeys.Add(3);
  points.fPlotKeys.Add(5);
  points.fPlotKeys.Add(8);
  points.fLabels.AddLabel(2, "logos");
  points.fLabels.AddLabelU(u"one");
  points.fLabels.AddLabelU(u"two");
  points.ResetPlotKeys();
  ASSERT_EQ(points.fPlotKeys.Count(), 1);
  EXPECT_EQ(points.fPlotKeys.Get(1), -1);
  ASSERT_EQ(points.fLabels.Count(), 1);
  int16_t language = 0;
  std::u16string textU;
  std::string text;
  points.fLabels.GetLabel(1, language, textU, text);
  EXPECT_EQ(language, 1);
  EXPECT_EQ(textU, u"This search");
  // A label past the list: language 1 and empty texts.
  points.fLabels.GetLabel(2, language, textU, text);
  EXPECT_EQ(language, 1);
  EXPECT_EQ(textU, u"");
  EXPECT_EQ(text, "");
}

TEST(GraphPoints, LabelsInsertAndAnswerTheirParts) {
  TCompareBrowserLabelArray labels;
  labels.AddLabel(3, "shalom");
  labels.InsertLabelU(u"first", 1);
  labels.InsertLabelU(u"last", 99);
  ASSERT_EQ(labels.Count(), 3);
  int16_t language = 0;
  std::u16string textU;
  std::string text;
  labels.GetLabel(1, language, textU, text);
  EXPECT_EQ(textU, u"first");
  EXPECT_EQ(language, 1);
  labels.GetLabel(2, language, textU, text);
  EXPECT_EQ(language, 3);
  EXPECT_EQ(text, "shalom");
  EXPECT_EQ(textU, u"");
  labels.GetLabel(3, language, textU, text);
  EXPECT_EQ(textU, u"last");
}

// A report's copy owns its own plots, labels and axis tables: changing or
// freeing the window's graph afterwards leaves the copy as it was.
TEST(GraphPoints, CopyIsIndependentOfItsSource) {
  TGraphPoints copy(kGraphAlongText, nullptr);
  {
    TGraphPoints source(kGraphAlongText, nullptr);
    FillThreePlots(source);
    source.fPlotKeys.Add(-1);
    source.fLabels.AddLabel(2, "agape");
    source.fTotalPlot.fTitle = "Total";
    source.fTotalPlot.fPoints->SetCount(2);
    source.fTotalPlot.fPoints->SetValue(6, 2);
    auto* group = new TWordGroupRec();
    group->fValues[0] = 1;
    group->fValues[1] = 500;
    source.fWordGroups->Add(group);
    auto* book = new TBookCoordRec();
    book->bookNum = 40;
    book->bkHPos = 120;
    source.fBookCoords->Add(book);
    source.fChapCoords->SetChapNum(5, 1);
    source.fChapCoords->SetChapHPos(33, 1);
    source.fRangeBreaks->Add(77);
    copy.CopyFrom(source);
    source.Plot(1)->fPoints->SetValue(-5, 1);
    group->fValues[1] = 0;
  }
  EXPECT_EQ(copy.fNumPlots, 3);
  EXPECT_EQ(copy.fModuleName, "KJV");
  EXPECT_EQ(copy.Plot(1)->fPoints->GetValue(1), 100);
  EXPECT_EQ(copy.Plot(3)->fTitle, "hope");
  EXPECT_EQ(copy.fPlotKeys.Get(1), -1);
  int16_t language = 0;
  std::u16string textU;
  std::string text;
  copy.fLabels.GetLabel(1, language, textU, text);
  EXPECT_EQ(language, 2);
  EXPECT_EQ(text, "agape");
  EXPECT_EQ(copy.fTotalPlot.fTitle, "Total");
  EXPECT_EQ(copy.fTotalPlot.fPoints->GetValue(2), 6);
  ASSERT_EQ(copy.fWordGroups->Count(), 1);
  EXPECT_EQ(copy.fWordGroups->GetGroupRec(1)->fValues[1], 500);
  ASSERT_NE(copy.fBookCoords->Get(1), nullptr);
  EXPECT_EQ(copy.fBookCoords->Get(1)->bkHPos, 120);
  EXPECT_EQ(copy.fChapCoords->GetChapNum(1), 5);
  EXPECT_EQ(copy.fChapCoords->GetChapHPos(1), 33);
  EXPECT_EQ(copy.fRangeBreaks->Get(1), 77);
}

}  // namespace
