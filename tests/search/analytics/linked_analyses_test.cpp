// The block of analysis windows older files saved after a search window's
// record: the older layout is stepped over to its last byte and opens
// nothing; the list of tagged items opens one window per item, with a
// workspace around those between its begin and end; an unknown item ends
// the list; a cut or a count the bytes cannot hold is the file's error, and
// what was opened before it stays.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "documents/zones/workspace_records.h"
#include "platform/data/byte_buffer.h"
#include "platform/files/file.h"
#include "platform/files/file_fields.h"
#include "platform/files/scratch_file.h"
#include "search/analytics/graph/graph_data.h"
#include "search/analytics/graph/graph_points.h"
#include "search/analytics/linked_analyses.h"
#include "settings/records/analysis_display_rec.h"

namespace {

// What the reader asked for, one line per call.
class TRecordingOpener : public TLinkedAnalysisOpener {
 public:
  void BeginWorkspace(const TWorkspaceSaveRec& window, const TWorkspaceExtraSaveRec* extra) override {
    fCalls.push_back("begin " + window.theTitle + (extra != nullptr ? " extra" : ""));
  }
  void EndWorkspace(int32_t frontIndex) override { fCalls.push_back("end " + std::to_string(frontIndex)); }
  void DropWorkspace() override { fCalls.push_back("drop"); }
  void NewerWorkspace() override { fCalls.push_back("newer"); }
  void OpenAnalysis(int32_t code, const TRecord& settings, std::unique_ptr<TGraphPoints> kept,
                    const Rect& rect) override {
    std::string line = "open " + std::to_string(code) + " at " + std::to_string(rect.top) + "," +
                       std::to_string(rect.left) + "," + std::to_string(rect.bottom) + "," +
                       std::to_string(rect.right);
    if (auto* stat = dynamic_cast<const TStatisticsDisplayRec*>(&settings)) line += " sort " + std::to_string(stat->sort);
    if (kept != nullptr) line += " plots " + std::to_string(kept->fNumPlots);
    fCalls.push_back(line);
  }
  std::vector<std::string> fCalls;
};

using TBlockWriter = std::function<void(TFile* file, bool& error)>;

void Int(TFile* file, int32_t value, bool& error) { WriteTFileInt32(file, value, -1, true, GetTFileSwap(file), error); }

void RectOf(TFile* file, const Rect& r, bool& error) {
  for (int16_t v : {r.top, r.left, r.bottom, r.right}) WriteTFileInt16(file, v, -1, true, GetTFileSwap(file), error);
}

void Object(TFile* file, TRecord& record, bool& error) { WriteTFileObject(file, &record, -1, true, error); }

std::string Written(bool swap, const TBlockWriter& write) {
  TByteBuffer buffer;
  int32_t end = 0;
  bool error = false;
  WriteScratchRecord("linked-analyses-test", swap, buffer, end, error, write);
  EXPECT_FALSE(error);
  std::string bytes;
  buffer.GetStrBytes(0, end, bytes);
  return bytes;
}

struct TReadResult {
  std::vector<std::string> calls;
  bool accepted = true;
  bool error = false;
  int64_t at = 0;
};

TReadResult ReadLinkedBlock(const std::string& bytes, bool swap, bool concordance) {
  TByteBuffer buffer;
  buffer.SetSize(static_cast<int32_t>(bytes.size()));
  if (!bytes.empty()) buffer.PutStrBytes(0, bytes);
  TScratchFile scratch("linked-analyses-read", swap);
  EXPECT_TRUE(scratch.Fill(buffer, 0));
  TRecordingOpener opener;
  TReadResult result;
  ReadLinkedAnalyses(scratch.fFile, concordance, result.accepted, result.error, opener);
  bool posError = false;
  result.at = GetTFilePos(scratch.fFile, posError);
  result.calls = opener.fCalls;
  return result;
}

// Two kept plots of one point each, as a graph along the text keeps them.
void KeptPlots(TFile* file, bool& error) {
  TGraphPoints points(kGraphAlongText, nullptr);
  points.fNumPlots = 2;
  points.fModuleName = "KJV";
  for (int32_t n = 1; n <= 2; ++n) {
    TPtsGroupRec& plot = *points.Plot(n);
    plot.fTitle = n == 1 ? "love" : "hope";
    plot.fNumPoints = 1;
    plot.fPoints->SetCount(1);
    plot.fPoints->SetValue(n, 1);
  }
  points.WriteSuperimposed(file, error);
}

const Rect kStatRect{40, 50, 300, 400};
const Rect kWordFreqRect{60, 70, 320, 420};

// -3, statistics, word frequencies (19), graph with kept plots, -2, then a
// statistics window outside the workspace, -1.
void FullBlock(TFile* file, bool& error) {
  Int(file, 0, error);
  Int(file, kLinkedEndCode, error);
  Int(file, kLinkedWorkspaceCode, error);
  TWorkspaceSaveRec window;
  window.theTitle = "Study";
  window.frontIndex = 2;
  window.tabWindowVersionNumber = 5;
  window.theSizeRect = {20, 20, 600, 900};
  Object(file, window, error);
  TWorkspaceExtraSaveRec extra;
  extra.fName = u"Study of love";
  Object(file, extra, error);
  TStatisticsDisplayRec stat(0);
  stat.sort = 3;
  Int(file, kLinkedStatCode, error);
  Object(file, stat, error);
  TWdFreqDisplayRec wordFreq;
  Int(file, kLinkedOldWordFreqCode, error);
  Object(file, wordFreq, error);
  TGraphicsDisplayRec graph;
  graph.hassuperimposedplots = true;
  Int(file, kLinkedGraphCode, error);
  Object(file, graph, error);
  KeptPlots(file, error);
  Int(file, kLinkedWorkspaceEndCode, error);
  stat.sort = 2;
  Int(file, kLinkedStatCode, error);
  Object(file, stat, error);
  RectOf(file, kStatRect, error);
  Int(file, kLinkedEndCode, error);
}

}  // namespace

TEST(LinkedAnalyses, TheOlderLayoutIsSteppedOverToItsLastByteAndOpensNothing) {
  // Golden bytes: the unused integer, L = 0, G = 0, W = 0 and, with the
  // concordance flag, C = 0; then a marker that must stay unread.
  const std::string marker("\x7e\x7e\x7e\x7e", 4);
  const std::string zeros(20, '\0');
  struct Case {
    const char* name;
    bool concordance;
    int64_t end;
  };
  const Case cases[] = {{"with concordance windows", true, 20}, {"without", false, 16}};
  for (bool swap : {false, true}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(c.name) + (swap ? ", swapped" : ""));
      const TReadResult read = ReadLinkedBlock(zeros + marker, swap, c.concordance);
      EXPECT_FALSE(read.error);
      EXPECT_TRUE(read.accepted);
      EXPECT_EQ(read.at, c.end);
      EXPECT_TRUE(read.calls.empty());
    }
  }

  // Counted pairs are read through and dropped: a statistics window and a
  // word-frequency window, then the marker follows.
  for (bool swap : {false, true}) {
    SCOPED_TRACE(swap);
    int64_t blockEnd = 0;
    const std::string bytes = Written(swap, [&](TFile* file, bool& error) {
      Int(file, 0, error);
      Int(file, 1, error);
      RectOf(file, kStatRect, error);
      TStatisticsDisplayRec stat(0);
      Object(file, stat, error);
      Int(file, 0, error);
      Int(file, 1, error);
      RectOf(file, kWordFreqRect, error);
      TWdFreqDisplayRec wordFreq;
      Object(file, wordFreq, error);
      blockEnd = GetTFilePos(file, error);
      Int(file, 0x7e7e7e7e, error);
    });
    const TReadResult read = ReadLinkedBlock(bytes, swap, false);
    EXPECT_FALSE(read.error);
    EXPECT_EQ(read.at, blockEnd);
    EXPECT_TRUE(read.calls.empty());
  }
}

TEST(LinkedAnalyses, TaggedItemsOpenTheirWindowsInOrWithoutAWorkspace) {
  struct Case {
    const char* name;
    TBlockWriter write;
    std::vector<std::string> want;
  };
  const Case cases[] = {
      {"statistics and a graph outside a workspace",
       [](TFile* file, bool& error) {
         Int(file, 0, error);
         Int(file, kLinkedEndCode, error);
         TStatisticsDisplayRec stat(0);
         stat.sort = 4;
         Int(file, kLinkedStatCode, error);
         Object(file, stat, error);
         RectOf(file, kStatRect, error);
         // The graph's item has no rectangle.
         TGraphicsDisplayRec graph;
         Int(file, kLinkedGraphCode, error);
         Object(file, graph, error);
         Int(file, kLinkedEndCode, error);
       },
       {"open 14 at 40,50,300,400 sort 4", "open 17 at 0,0,0,0"}},
      {"a workspace with two analyses, its front tab, then one outside",
       &FullBlock,
       {"begin Study extra", "open 14 at 0,0,0,0 sort 3", "open 16 at 0,0,0,0", "open 17 at 0,0,0,0 plots 2",
        "end 2", "open 14 at 40,50,300,400 sort 2"}},
      {"an unknown item ends the list",
       [](TFile* file, bool& error) {
         Int(file, 0, error);
         Int(file, kLinkedEndCode, error);
         TConcordDisplayRec concord;
         Int(file, kLinkedConcordCode, error);
         Object(file, concord, error);
         RectOf(file, kWordFreqRect, error);
         Int(file, 18, error);
         TStatisticsDisplayRec stat(0);
         Int(file, kLinkedStatCode, error);
         Object(file, stat, error);
         RectOf(file, kStatRect, error);
       },
       {"open 15 at 60,70,320,420"}},
  };
  for (bool swap : {false, true}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(c.name) + (swap ? ", swapped" : ""));
      const TReadResult read = ReadLinkedBlock(Written(swap, c.write), swap, false);
      EXPECT_FALSE(read.error);
      EXPECT_TRUE(read.accepted);
      EXPECT_EQ(read.calls, c.want);
    }
  }
}

TEST(LinkedAnalyses, ANewerWorkspaceLayoutIsRefusedAndEndsTheList) {
  const std::string bytes = Written(false, [](TFile* file, bool& error) {
    Int(file, 0, error);
    Int(file, kLinkedEndCode, error);
    TStatisticsDisplayRec stat(0);
    Int(file, kLinkedStatCode, error);
    Object(file, stat, error);
    RectOf(file, kStatRect, error);
    TWorkspaceSaveRec window;
    window.tabWindowVersionNumber = kLinkedWorkspaceVersion + 1;
    Int(file, kLinkedWorkspaceCode, error);
    Object(file, window, error);
    TWorkspaceExtraSaveRec extra;
    Object(file, extra, error);
    Int(file, kLinkedStatCode, error);
    Object(file, stat, error);
    Int(file, kLinkedWorkspaceEndCode, error);
    Int(file, kLinkedEndCode, error);
  });
  const TReadResult read = ReadLinkedBlock(bytes, false, false);
  EXPECT_FALSE(read.error);
  EXPECT_FALSE(read.accepted);
  const std::vector<std::string> want = {"open 14 at 40,50,300,400 sort 1", "newer"};
  EXPECT_EQ(read.calls, want);
}

TEST(LinkedAnalyses, BlocksCutAnywhereOrWithHugeCountsEndWithTheFilesError) {
  for (bool swap : {false, true}) {
    SCOPED_TRACE(swap);
    const std::string whole = Written(swap, &FullBlock);
    const size_t complete = ReadLinkedBlock(whole, swap, false).calls.size();
    // Every cut before the closing -1 is an error; the windows opened
    // before the cut are those the reader asked for, never more.
    for (size_t cut = 0; cut + 4 < whole.size(); ++cut) {
      SCOPED_TRACE(cut);
      const TReadResult read = ReadLinkedBlock(whole.substr(0, cut), swap, false);
      EXPECT_TRUE(read.error);
      EXPECT_LE(read.calls.size(), complete);
      for (const std::string& call : read.calls) EXPECT_NE(call, "drop");
    }
  }

  // Counts of the older layout that the bytes left cannot hold, and a
  // negative one, are refused before a pair is read.
  for (int32_t count : {0x7fffffff, 1000000, -2, -1000}) {
    SCOPED_TRACE(count);
    const std::string bytes = Written(false, [count](TFile* file, bool& error) {
      Int(file, 0, error);
      Int(file, 0, error);
      Int(file, count, error);
      for (int n = 0; n < 8; ++n) Int(file, 0, error);
    });
    const TReadResult read = ReadLinkedBlock(bytes, false, true);
    EXPECT_TRUE(read.error);
    EXPECT_TRUE(read.calls.empty());
    EXPECT_EQ(read.at, 12) << "nothing is read after the count";
  }
}
