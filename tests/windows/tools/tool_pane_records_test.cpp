// The panes a tool window saves: the two pane records byte for byte in both
// byte orders, a window's panes written and read back, the older display
// layout, the article ranges after the panes, and damaged records that stop
// with the file's error while the panes read before them stay.

#include "windows/tools/tool_pane_records.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <cstdint>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "../../modules/tools/tool_file_writer.h"
#include "../../panes/core/pane_test_support.h"
#include "foundation/string_arrays.h"
#include "framework/modules/module_icons.h"
#include "modules/tools/helps_version.h"
#include "modules/tools/tool_refs.h"
#include "panes/core/proto_pane.h"
#include "panes/navigation/tool_pane.h"
#include "platform/data/byte_buffer.h"
#include "platform/files/file.h"
#include "platform/files/scratch_file.h"
#include "settings/texts/notes_display_rec.h"
#include "settings/texts/tool_display_rec.h"
#include "support/temp_path_override.h"
#include "support/test_tool_window_doc.h"

using namespace panetest;

namespace {

using StoredBytes = std::vector<uint8_t>;

StoredBytes Int32(int32_t v, bool swap) {
  const auto u = static_cast<uint32_t>(v);
  StoredBytes b = {uint8_t(u), uint8_t(u >> 8), uint8_t(u >> 16), uint8_t(u >> 24)};
  if (swap) std::swap(b[0], b[3]), std::swap(b[1], b[2]);
  return b;
}

StoredBytes Single(float f, bool swap) {
  int32_t v = 0;
  std::memcpy(&v, &f, 4);
  return Int32(v, swap);
}

StoredBytes Cat(std::initializer_list<StoredBytes> parts) {
  StoredBytes all;
  for (const StoredBytes& p : parts) all.insert(all.end(), p.begin(), p.end());
  return all;
}

StoredBytes Zeros(size_t n) { return StoredBytes(n, 0); }

StoredBytes Flat(const TRecord& record, bool swap) {
  auto& r = const_cast<TRecord&>(record);
  TByteBuffer buffer(r.GetFlattenedSize());
  int32_t pos = 0;
  record.WriteToBuffer(&buffer, pos, swap);
  return StoredBytes(buffer.GetData(), buffer.GetData() + buffer.GetSize());
}

StoredBytes OfBuffer(const TByteBuffer& b) { return StoredBytes(b.GetData(), b.GetData() + b.GetSize()); }

// The 40 bytes of a pane record.
StoredBytes PaneHead(int32_t format, int32_t kind, float one, float split, bool second, bool swap) {
  return Cat({Int32(format, swap), Int32(kind, swap), Single(one, swap), Single(split, swap),
              StoredBytes{uint8_t(second ? 1 : 0)}, Zeros(23)});
}

StoredBytes ToolDisplay(bool swap) {
  THelpsDisplayRec display;
  display.SetDefaults();
  return Flat(display, swap);
}

TEST(ToolPaneRecords, BothRecordsLayOutTheirFieldsInEitherByteOrder) {
  for (bool swap : {false, true}) {
    SCOPED_TRACE(swap ? "big-endian" : "little-endian");
    THelpsPaneInfoRec pane;
    pane.fSizeOneGroup = 0.5f;
    pane.fSizeSplit = 0.25f;
    pane.fStartsSecondGroup = true;
    EXPECT_EQ(Flat(pane, swap), PaneHead(1, 0, 0.5f, 0.25f, true, swap));
    EXPECT_EQ(pane.GetFlattenedSize(), kHelpsPaneInfoSize);

    TToolExtraPaneInfoRec notes;
    notes.fNotesName = "Study";
    notes.fSizeOneGroup = 1.0f;
    notes.fSizeSplit = 0.5f;
    notes.fStartsSecondGroup = true;
    notes.fDisplay->SetDefaults();
    const StoredBytes name = Cat({StoredBytes{5, 'S', 't', 'u', 'd', 'y'}, Zeros(26)});
    const StoredBytes want = Cat({Zeros(4), name, Single(1.0f, swap), Single(0.5f, swap), StoredBytes{1, 0, 0, 0},
                            Flat(*notes.fDisplay, swap), Zeros(400)});
    EXPECT_EQ(Flat(notes, swap), want);
    EXPECT_EQ(notes.GetFlattenedSize(), 48 + TNotesDisplayRec::StoredSize() + 400);

    // Read back, they hold what was written.
    TByteBuffer buffer;
    buffer.SetSize(static_cast<int32_t>(want.size()));
    std::memcpy(buffer.GetData(), want.data(), want.size());
    TToolExtraPaneInfoRec back;
    int32_t pos = 0;
    back.ReadFromBuffer(&buffer, pos, swap);
    EXPECT_EQ(pos, static_cast<int32_t>(want.size()));
    EXPECT_EQ(back.fNotesName, "Study");
    EXPECT_EQ(back.fSizeSplit, 0.5f);
    EXPECT_TRUE(back.fStartsSecondGroup);
  }
}

// A stored notes name opens only an installed notes file of that name.
TEST(ToolPaneRecords, ANotesNameIsLookedUpAmongInstalledNotesOnly) {
  TSortedStringArray installed;
  installed.Add("Study");
  SetModuleNameList(kNotesModuleKind, &installed);
  const struct {
    const char* name;
    bool want;
  } cases[] = {{"Study", true}, {"study", false}, {"", false}, {"../Study", false}, {"/tmp/Study", false},
               {"Study/..", false}};
  for (const auto& c : cases) EXPECT_EQ(IsInstalledNotesName(c.name), c.want) << c.name;
  SetModuleNameList(kNotesModuleKind, nullptr);
  EXPECT_FALSE(IsInstalledNotesName("Study"));
}

class ToolPaneRecordsTest : public PaneTest {
 protected:
  void SetUp() override {
    PaneTest::SetUp();
    TToolFileSpec spec;
    spec.language = 1;
    spec.fields = {{"Titles", 1, {"alpha"}, {}, {}}, {"English", 1, {"beta"}, {}, {}}};
    spec.articleTitle = {1, 2};
    spec.titles = {"one", "two"};
    spec.articleStart = {1, 2};
    spec.entryWordTotals = {1, 2};
    const std::string path = fTemp.Path() + "Lex.tool";
    ASSERT_TRUE(WriteToolFile(spec).WriteFile(path));
    bool err = false;
    fTool = THelpsVersion::Create(OpenModuleTestFile(path), err, false, 0);
    ASSERT_FALSE(err);
  }
  void TearDown() override {
    fTool.reset();
    PaneTest::TearDown();
  }

  THelpsPane* AddToolPane(THelpsMainDoc& doc, double share, bool second) {
    auto* pane = new THelpsPane(&doc);
    doc.InsertSubModel(doc.GetPaneCount() + 1, pane);
    pane->fInSecondGroup = second;
    doc.InitPane(pane, 0, second, fTool.get(), 1, share);
    pane->fWidthShare = share;
    if (doc.fCurrentPane == nullptr) doc.fCurrentPane = pane;
    return pane;
  }

  StoredBytes Written(THelpsMainDoc& doc, bool swap) {
    TScratchFile scratch("tool-pane-test", swap);
    bool error = false;
    doc.WritePaneInfo(scratch.fFile, error);
    EXPECT_FALSE(error);
    TByteBuffer bytes;
    int32_t pos = 0;
    EXPECT_TRUE(scratch.CopyTo(bytes, pos));
    return OfBuffer(bytes);
  }

  // Reads count panes from the bytes into doc; answers the error flag and
  // how far the file was read.
  bool Read(THelpsMainDoc& doc, const StoredBytes& bytes, int32_t count, bool swap, int64_t* end = nullptr) {
    TScratchFile scratch("tool-pane-test", swap);
    TByteBuffer buffer;
    buffer.SetSize(static_cast<int32_t>(bytes.size()));
    if (!bytes.empty()) std::memcpy(buffer.GetData(), bytes.data(), bytes.size());
    EXPECT_TRUE(scratch.Fill(buffer, 0));
    bool error = false;
    doc.ReadPaneInfo(count, 0, error, scratch.fFile, 0);
    if (end != nullptr) *end = scratch.fFile->GetThreadPosition();
    return error;
  }

  TTempPathOverride fTemp;
  std::unique_ptr<THelpsVersion> fTool;
};

TEST_F(ToolPaneRecordsTest, OneToolPaneIsFortyBytesAndItsDisplayAndComesBackAsTheCurrentPane) {
  for (bool swap : {false, true}) {
    SCOPED_TRACE(swap ? "big-endian" : "little-endian");
    TTestToolWindowDoc doc(fTool.get());
    AddToolPane(doc, 1.0, false);
    doc.GetPane(1)->GetDisplayRec()->size = 17;
    const StoredBytes bytes = Written(doc, swap);
    ASSERT_EQ(bytes.size(), size_t(kHelpsPaneInfoSize + THelpsDisplayRec::StoredSize()));
    EXPECT_EQ(StoredBytes(bytes.begin(), bytes.begin() + kHelpsPaneInfoSize), PaneHead(1, 0, 1.0f, 1.0f, false, swap));
    EXPECT_EQ(StoredBytes(bytes.begin() + kHelpsPaneInfoSize, bytes.end()), Flat(*doc.GetPane(1)->GetDisplayRec(), swap));

    TTestToolWindowDoc back(fTool.get());
    int64_t end = 0;
    EXPECT_FALSE(Read(back, bytes, 1, swap, &end));
    EXPECT_EQ(end, static_cast<int64_t>(bytes.size()));
    ASSERT_EQ(back.GetPaneCount(), 1);
    auto* pane = dynamic_cast<THelpsPane*>(back.GetPane(1));
    ASSERT_NE(pane, nullptr);
    EXPECT_EQ(back.fCurrentPane, pane);
    EXPECT_EQ(pane->GetDisplayRec()->size, 17);
    EXPECT_EQ(back.fSplitIndex, 0);
  }
}

// What the reader makes of records it meets in files: a size of 0, the
// first display layout, a second group started by a tool pane.
TEST_F(ToolPaneRecordsTest, StoredRecordsReadAsTheWindowWantsThem) {
  for (bool swap : {false, true}) {
    SCOPED_TRACE(swap ? "big-endian" : "little-endian");
    const StoredBytes display = ToolDisplay(swap);
    const StoredBytes oldDisplay(display.begin(), display.begin() + THelpsDisplayRec::StoredSizeForVersion(0));
    struct Case {
      const char* what;
      StoredBytes bytes;
      int32_t count;
      std::vector<double> shares;
      int16_t split;
    };
    const Case cases[] = {
        // Beside a pane of 0.5, the pane of 0 takes 1: two thirds of the window.
        {"size 0 reads 1",
         Cat({PaneHead(1, 0, 0, 0, false, swap), display, PaneHead(1, 0, 0.5f, 0.5f, false, swap), display}), 2,
         {2.0 / 3, 1.0 / 3}, 0},
        // The file is read exactly to the end of the shorter layout.
        {"format 0 reads the first display layout", Cat({PaneHead(0, 0, 0.5f, 0.5f, false, swap), oldDisplay}), 1,
         {1.0}, 0},
        {"a tool pane starts the second group",
         Cat({PaneHead(1, 0, 1, 1, false, swap), ToolDisplay(swap), PaneHead(1, 0, 1, 1, true, swap),
              ToolDisplay(swap)}),
         2, {1.0, 1.0}, 2},
    };
    for (const Case& c : cases) {
      SCOPED_TRACE(c.what);
      TTestToolWindowDoc doc(fTool.get());
      int64_t end = 0;
      EXPECT_FALSE(Read(doc, c.bytes, c.count, swap, &end));
      EXPECT_EQ(end, static_cast<int64_t>(c.bytes.size()));
      ASSERT_EQ(doc.GetPaneCount(), static_cast<int32_t>(c.shares.size()));
      for (int32_t n = 1; n <= doc.GetPaneCount(); ++n) EXPECT_NEAR(doc.GetPane(n)->fWidthShare, c.shares[n - 1], 1e-6);
      EXPECT_EQ(doc.fSplitIndex, c.split);
      EXPECT_EQ(doc.fCurrentPane, doc.GetPane(1));
    }
  }
}

TEST_F(ToolPaneRecordsTest, TheArticleRangesFollowTheLastPaneOnlyWhenThereAreAny) {
  for (bool swap : {false, true}) {
    SCOPED_TRACE(swap ? "big-endian" : "little-endian");
    TTestToolWindowDoc doc(fTool.get());
    AddToolPane(doc, 1.0, false);
    const size_t paneBytes = kHelpsPaneInfoSize + THelpsDisplayRec::StoredSize();
    EXPECT_EQ(Written(doc, swap).size(), paneBytes);
    doc.fRanges = std::make_unique<TToolsRange>();
    doc.fRanges->AddRange(3, 5);
    doc.fRanges->AddRange(10, 12);
    const StoredBytes bytes = Written(doc, swap);
    EXPECT_EQ(StoredBytes(bytes.begin() + paneBytes, bytes.end()),
              Cat({Int32(0x7FFFFFFF, swap), Int32(3, swap), Int32(5, swap), Int32(10, swap), Int32(12, swap)}));
  }
}

// Two tool panes cut at every length: the read stops with the error, and
// the pane read whole before the cut stays in the window.
TEST_F(ToolPaneRecordsTest, ACutRecordStopsTheReadAndKeepsThePanesBeforeIt) {
  const bool swap = true;
  const StoredBytes one = Cat({PaneHead(1, 0, 0.5f, 0.5f, false, swap), ToolDisplay(swap)});
  const StoredBytes both = Cat({one, one});
  for (size_t keep = 0; keep < both.size(); ++keep) {
    SCOPED_TRACE(keep);
    TTestToolWindowDoc doc(fTool.get());
    EXPECT_TRUE(Read(doc, StoredBytes(both.begin(), both.begin() + keep), 2, swap));
    EXPECT_EQ(doc.GetPaneCount(), keep < one.size() ? 0 : 1);
  }
}

TEST_F(ToolPaneRecordsTest, ImpossibleValuesStopTheReadWithoutAPane) {
  const bool swap = false;
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const float inf = std::numeric_limits<float>::infinity();
  const struct {
    const char* what;
    StoredBytes head;
  } cases[] = {
      {"not a number", PaneHead(1, 0, nan, 0.5f, false, swap)},
      {"infinite", PaneHead(1, 0, 0.5f, inf, false, swap)},
      {"negative", PaneHead(1, 0, -0.5f, 0.5f, false, swap)},
      {"huge", PaneHead(1, 0, 1e30f, 0.5f, false, swap)},
      {"unknown kind", PaneHead(1, 7, 0.5f, 0.5f, false, swap)},
      {"negative kind", PaneHead(1, -2147483647, 0.5f, 0.5f, false, swap)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    TTestToolWindowDoc doc(fTool.get());
    EXPECT_TRUE(Read(doc, Cat({c.head, ToolDisplay(swap)}), 1, swap));
    EXPECT_EQ(doc.GetPaneCount(), 0);
  }
  // A huge count reads what is there and stops at the end.
  TTestToolWindowDoc doc(fTool.get());
  EXPECT_TRUE(Read(doc, Cat({PaneHead(1, 0, 1, 1, false, swap), ToolDisplay(swap)}), 32767, swap));
  EXPECT_EQ(doc.GetPaneCount(), 1);
}

// A notes record whose name is a path, or no installed file, makes no pane
// and does not stop the panes after it.
TEST_F(ToolPaneRecordsTest, ANotesRecordNamingNoInstalledFileIsLeftOut) {
  const bool swap = true;
  TSortedStringArray installed;
  SetModuleNameList(kNotesModuleKind, &installed);
  for (const char* name : {"../../Quorvandel Settings", "/etc/passwd", "Missing"}) {
    SCOPED_TRACE(name);
    TToolExtraPaneInfoRec notes;
    notes.fNotesName = name;
    notes.fSizeOneGroup = notes.fSizeSplit = 0.5f;
    notes.fDisplay->SetDefaults();
    const StoredBytes bytes =
        Cat({PaneHead(0, 4, 0, 0, false, swap), Flat(notes, swap), PaneHead(1, 0, 1, 1, false, swap), ToolDisplay(swap)});
    TTestToolWindowDoc doc(fTool.get());
    EXPECT_FALSE(Read(doc, bytes, 2, swap));
    ASSERT_EQ(doc.GetPaneCount(), 1);
    EXPECT_NE(dynamic_cast<THelpsPane*>(doc.GetPane(1)), nullptr);
  }
  SetModuleNameList(kNotesModuleKind, nullptr);
}

}  // namespace
