// The saved record of a hit-graph window: golden bytes in both byte orders
// (kind 17, the settings with zoom step, offset, kind and naming flag, the
// kept plots), the window restored from it, and records cut anywhere or
// holding impossible counts refused whole.

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>

#include "app/sessions/session_records.h"
#include "platform/data/byte_buffer.h"
#include "platform/files/scratch_file.h"
#include "search/analytics/graph/graph_data.h"
#include "search/analytics/graph/graph_doc.h"
#include "search/analytics/graph/graph_points.h"
#include "search/analytics/graph/graph_window_record.h"
#include "settings/records/analysis_display_rec.h"
#include "support/shipped_string_lists.h"
#include "support/temp_path_override.h"

namespace {

// Bytes as the record lays them out, in one byte order.
class TGolden {
 public:
  explicit TGolden(bool bigEndian) : fBig(bigEndian) {}
  TGolden& I32(int32_t v) { return Int(static_cast<uint32_t>(v), 4); }
  TGolden& I16(int16_t v) { return Int(static_cast<uint16_t>(v), 2); }
  TGolden& F32(float f) {
    uint32_t v = 0;
    std::memcpy(&v, &f, 4);
    return Int(v, 4);
  }
  TGolden& Byte(uint8_t v) {
    fBytes.push_back(static_cast<char>(v));
    return *this;
  }
  TGolden& Zeros(int n) {
    fBytes.append(static_cast<size_t>(n), '\0');
    return *this;
  }
  // A length byte, the text and zeros to the field's size.
  TGolden& PStr(const std::string& text, int field) {
    Byte(static_cast<uint8_t>(text.size()));
    fBytes += text;
    return Zeros(field - 1 - static_cast<int>(text.size()));
  }
  std::string fBytes;

 private:
  TGolden& Int(uint32_t v, int size) {
    for (int i = 0; i < size; ++i) {
      const int shift = fBig ? 8 * (size - 1 - i) : 8 * i;
      fBytes.push_back(static_cast<char>((v >> shift) & 0xFF));
    }
    return *this;
  }
  bool fBig;
};

// Settings whose every stored field is known.
void KnownSettings(TGraphicsDisplayRec& d) {
  d.nwdsdensity = 500;
  d.axissize = 2;
  d.titlesize = 3;
  d.fontname = "Lato";
  d.plotcolor->Truncate(0);
  for (int16_t c = 11; c <= 17; ++c) d.plotcolor->Add(c);
  d.thestyle = 2;
  d.thesuperimpose = 1;
  d.theclass = 5;
  d.showtotalplot = true;
  d.useblackbkgd = false;
  d.showgrid = true;
  d.sumplotcolor = 9;
  d.normalizehits = false;
  d.chartlabelpos = 3;
  d.hasbeenmodified = true;
  d.usesamecolor = false;
  d.sortbycount = true;
  d.showchapterdetails = false;
  d.showpercentage = true;
}

std::string Expected(bool big) {
  TGolden g(big);
  g.I32(17);
  // The settings: density, sizes, font, seven colours, kind 2, style,
  // superimposing, class, four flags (kept plots follow).
  g.I32(500).I16(2).I16(3).PStr("Lato", 32);
  for (int16_t c = 11; c <= 17; ++c) g.I16(c);
  g.I16(2).I16(2).I16(1).I16(5).Byte(1).Byte(1).Byte(0).Byte(1);
  // Sum colour, zoom step 4 (factor 2), normalising, offset 120, the
  // reserve, label place, then modified, name kept (not following), same
  // colour, sort by count, chapters, percentages.
  g.I16(9).I16(4).Byte(0).Zeros(1).I32(120).Zeros(52).I16(3);
  g.Byte(1).Byte(1).Byte(0).Byte(1).Byte(0).Byte(1);
  // The kept plots: two, the range, module and range names, the reserve.
  g.I32(2).I32(11).I32(99).I32(1).PStr("KJV", 32).PStr("Acts", 32).Zeros(40);
  g.I32(0).I32(2).I32(7).I16(4).I16(2).PStr("love", 256).Byte(0);
  g.I32(3).F32(1.5f).F32(-1.0f).I32(4).F32(2.5f).F32(-2.0f);
  g.I32(0).I32(1).I32(5).I16(0).I16(1).PStr("hope", 256).Byte(1);
  g.I32(5).F32(0.0f).F32(0.0f);
  return g.fBytes;
}

class GraphWindowRecord : public ShippedStringListsTest {
 protected:
  // A graph along the text with two plots, zoomed to 2 and scrolled 120.
  std::unique_ptr<TNewGraphDoc> KnownWindow() {
    auto doc = std::make_unique<TNewGraphDoc>(nullptr, kGraphAlongText, nullptr, nullptr);
    KnownSettings(*doc->Graph()->fDisplay);
    doc->Graph()->fDataView->fZoom = 2.0f;
    doc->Graph()->fDataView->fScrollH = 120;
    doc->fAutoNamed = false;
    TGraphPoints& points = *doc->Graph()->Points();
    points.fNumPlots = 2;
    points.fRangeStart = 11;
    points.fRangeEnd = 99;
    points.fRangeCount = 1;
    points.fModuleName = "KJV";
    points.fRangeName = "Acts";
    TPtsGroupRec& love = *points.Plot(1);
    love.fTitle = "love";
    love.fMaxValue = 7;
    love.fBarWidth = 4;
    love.fLanguage = 2;
    love.fNumPoints = 2;
    love.fPoints->SetCount(2);
    love.fPoints->SetValue(3, 1);
    love.fPoints->SetX(1, 1.5f);
    love.fPoints->SetY(1, -1.0f);
    love.fPoints->SetValue(4, 2);
    love.fPoints->SetX(2, 2.5f);
    love.fPoints->SetY(2, -2.0f);
    TPtsGroupRec& hope = *points.Plot(2);
    hope.fTitle = "hope";
    hope.fMaxValue = 5;
    hope.fLanguage = 1;
    hope.fTitleIsAnsi = true;
    hope.fNumPoints = 1;
    hope.fPoints->SetCount(1);
    hope.fPoints->SetValue(5, 1);
    return doc;
  }
  static std::string Written(TNewGraphDoc& doc, bool swap) {
    TByteBuffer buffer;
    int32_t end = 0;
    bool error = false;
    WriteScratchRecord("graph-record-test", swap, buffer, end, error,
                       [&](TFile* file, bool& failed) { doc.SaveToWorkspace(file, failed); });
    EXPECT_FALSE(error);
    std::string bytes;
    buffer.GetStrBytes(0, end, bytes);
    return bytes;
  }
  static void Fill(TByteBuffer& buffer, const std::string& bytes) {
    buffer.SetSize(static_cast<int32_t>(bytes.size()));
    if (!bytes.empty()) std::memcpy(buffer.GetData(), bytes.data(), bytes.size());
  }
  TTempPathOverride fPaths;
};

TEST_F(GraphWindowRecord, AWindowIsWrittenAsGoldenBytesAndComesBackWhole) {
  for (bool swap : {false, true}) {
    SCOPED_TRACE(swap ? "big-endian" : "little-endian");
    auto doc = KnownWindow();
    const std::string bytes = Written(*doc, swap);
    EXPECT_EQ(bytes, Expected(swap));
    // Saving leaves the window's own settings as they were.
    EXPECT_FALSE(doc->Graph()->fDisplay->hassuperimposedplots);
    EXPECT_EQ(doc->Graph()->fDisplay->zoomnumber, 0);

    TByteBuffer buffer;
    Fill(buffer, bytes);
    int32_t pos = 0;
    TGraphWindowRecord record;
    ASSERT_TRUE(ReadGraphWindowRecord(buffer, pos, swap, false, record));
    EXPECT_EQ(pos, buffer.GetSize());
    TNewGraphDoc restored(nullptr, kGraphBarChart, nullptr, &record);
    EXPECT_EQ(restored.Kind(), kGraphAlongText);
    EXPECT_FLOAT_EQ(restored.Graph()->fDataView->fZoom, 2.0f);
    EXPECT_EQ(restored.Graph()->fDataView->fScrollH, 120);
    EXPECT_EQ(restored.Graph()->fDisplay->zoomnumber, 0);
    EXPECT_EQ(restored.Graph()->fDisplay->offseth, 0);
    EXPECT_FALSE(restored.fAutoNamed);
    EXPECT_EQ(restored.Class(), 5);
    const TGraphPoints& points = *restored.Graph()->Points();
    ASSERT_EQ(points.fNumPlots, 2);
    EXPECT_EQ(points.fModuleName, "KJV");
    EXPECT_EQ(points.Plot(1)->fTitle, "love");
    EXPECT_EQ(points.Plot(1)->fPoints->GetValue(2), 4);
    EXPECT_EQ(points.Plot(2)->fTitle, "hope");
    EXPECT_TRUE(restored.fControls.clearEnabled);
    // Written again, the restored window gives the same bytes.
    restored.Graph()->fDataView->fZoom = 2.0f;
    restored.Graph()->fDataView->fScrollH = 120;
    EXPECT_EQ(Written(restored, swap), bytes);
  }
}

TEST_F(GraphWindowRecord, OnePlotOrAnotherKindWritesNoKeptPlots) {
  auto doc = KnownWindow();
  doc->Graph()->Points()->fNumPlots = 1;
  const std::string one = Written(*doc, false);
  EXPECT_EQ(one.size(), 4u + TGraphicsDisplayRec::StoredSize());
  EXPECT_EQ(one[4 + 4 + 2 + 2 + 32 + 14 + 8 + 1], 0);  // no kept plots follow
  TNewGraphDoc bars(nullptr, kGraphBarChart, nullptr, nullptr);
  EXPECT_EQ(Written(bars, true).size(), 4u + TGraphicsDisplayRec::StoredSize());
}

TEST(GraphZoomNumber, QuarterStepsOfADoubling) {
  struct Case {
    double zoom;
    int16_t number;
  };
  const Case cases[] = {{1.0, 0}, {2.0, 4}, {8.0, 12}, {1.1892071, 1}, {1.09, 0}, {1.095, 1}, {0.5, -4}, {0.0, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.zoom);
    EXPECT_EQ(GraphZoomNumber(c.zoom), c.number);
  }
  EXPECT_FLOAT_EQ(GraphZoomFromNumber(4), 2.0f);
  EXPECT_FLOAT_EQ(GraphZoomFromNumber(12), 8.0f);
  EXPECT_FLOAT_EQ(GraphZoomFromNumber(1), 1.1892071f);
}

TEST_F(GraphWindowRecord, RecordsCutAnywhereOrWithImpossibleCountsAreRefusedWhole) {
  for (bool swap : {false, true}) {
    SCOPED_TRACE(swap ? "big-endian" : "little-endian");
    const std::string whole = Expected(swap);
    // Every length short of the whole record, and the older layout's
    // rectangle missing after a whole one.
    for (size_t cut = 0; cut < whole.size(); ++cut) {
      TByteBuffer buffer;
      Fill(buffer, whole.substr(0, cut));
      int32_t pos = 0;
      TGraphWindowRecord record;
      ASSERT_FALSE(ReadGraphWindowRecord(buffer, pos, swap, false, record)) << cut;
      ASSERT_EQ(pos, 0) << cut;
    }
    TByteBuffer buffer;
    Fill(buffer, whole);
    int32_t pos = 0;
    TGraphWindowRecord record;
    EXPECT_FALSE(ReadGraphWindowRecord(buffer, pos, swap, true, record));

    // Counts read from the record: the plot count, a plot's points, and a
    // record of another kind.
    const size_t head = 4 + TGraphicsDisplayRec::StoredSize();
    struct Case {
      const char* name;
      size_t at;
      int32_t value;
    };
    const Case cases[] = {
        {"plot count 1000000", head, 1000000},
        {"plot count 0", head, 0},
        {"plot count -1", head, -1},
        {"points 0x7FFFFFFF", head + 120 + 4, 0x7FFFFFFF},
        {"points -3", head + 120 + 4, -3},
        {"kind 16", 0, 16},
    };
    for (const Case& c : cases) {
      SCOPED_TRACE(c.name);
      std::string damaged = whole;
      TGolden value(swap);
      value.I32(c.value);
      damaged.replace(c.at, 4, value.fBytes);
      TByteBuffer bytes;
      Fill(bytes, damaged);
      int32_t at = 0;
      TGraphWindowRecord refused;
      EXPECT_FALSE(ReadGraphWindowRecord(bytes, at, swap, false, refused));
      EXPECT_EQ(at, 0);
    }
  }
  // With the rectangle of older sessions it is taken too.
  TGolden withRect(true);
  withRect.fBytes = Expected(true);
  withRect.I16(40).I16(60).I16(440).I16(660);
  TByteBuffer buffer;
  Fill(buffer, withRect.fBytes);
  int32_t pos = 0;
  TGraphWindowRecord record;
  ASSERT_TRUE(ReadGraphWindowRecord(buffer, pos, true, true, record));
  EXPECT_EQ(pos, buffer.GetSize());
  EXPECT_EQ(record.rect.right, 660);
  TNewGraphDoc restored(nullptr, kGraphAlongText, nullptr, &record);
  EXPECT_EQ(restored.ScreenRect().bottom, 440);

  // A session stepping over the record takes it whole or refuses it.
  TSessionOpenRequest skip;
  TByteBuffer session;
  Fill(session, Expected(false));
  pos = 0;
  bool ok = false;
  TDocument* made = nullptr;
  EXPECT_TRUE(OpenGraphWindowRecord(kGraphRecordKind, session, pos, false, skip, ok, made));
  EXPECT_EQ(pos, session.GetSize());
  EXPECT_EQ(made, nullptr);
  Fill(session, Expected(false).substr(0, 300));
  pos = 0;
  EXPECT_FALSE(OpenGraphWindowRecord(kGraphRecordKind, session, pos, false, skip, ok, made));
  EXPECT_EQ(pos, 0);
}

}  // namespace
