// The link record of a search tab: unique link ids, one term record per
// counted term, and the dependent windows told of new results.

#include "search/tab/stat_info.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <set>

#include "../../panes/core/pane_test_support.h"
#include "framework/documents/document.h"

using namespace panetest;

namespace {

TEST(LinkId, ATakenIdIsRaisedByOneCarryingIntoTheHighHalf) {
  const std::set<uint64_t> taken = {0xFFFFFFFFULL, 0x100000000ULL, 7};
  auto isTaken = [&](uint64_t id) { return taken.count(id) > 0; };
  EXPECT_EQ(MakeUniqueLinkId(0xFFFFFFFFULL, isTaken), 0x100000001ULL);
  EXPECT_EQ(MakeUniqueLinkId(6, isTaken), 6u);
  EXPECT_EQ(MakeUniqueLinkId(7, isTaken), 8u);
  TStatInfo record(nullptr, [](uint64_t) { return false; });
  EXPECT_EQ(record.fLinkId, static_cast<uint64_t>(reinterpret_cast<uintptr_t>(&record)));
}

class TCountingDoc : public TDocument {
 public:
  TCountingDoc() : TDocument(nullptr) {}
  void SearchResultsChanged() override { ++fResults; }
  void SearchSettingsChanged() override { ++fSettings; }
  int fResults = 0;
  int fSettings = 0;
};

class StatInfoTest : public PaneTest {};

TEST_F(StatInfoTest, LinkedWindowsAreToldAndFreeingTheRecordLeavesThem) {
  TCountingDoc graph, concordance;
  auto record = std::make_unique<TStatInfo>(nullptr, [](uint64_t) { return false; });
  record->AddGraphWindow(&graph);
  record->AddGraphWindow(&graph);
  record->AddConcordWindow(&concordance);
  EXPECT_EQ(record->fGraphWindows->Count(), 1) << "a window is listed once";
  record->RebuildTermRecords(nullptr, true);
  record->NotifySettingsChanged();
  EXPECT_EQ(graph.fResults, 1);
  EXPECT_EQ(graph.fSettings, 1);
  EXPECT_EQ(concordance.fResults, 1);
  record->RemoveConcordWindow(&concordance);
  record->NotifyResultsChanged();
  EXPECT_EQ(concordance.fResults, 1);
  EXPECT_FALSE(record->GetInfo(0));
  EXPECT_FALSE(record->GetInfo(1));
  record.reset();
  EXPECT_EQ(graph.fResults, 2) << "the windows outlive the record";
}

TEST_F(StatInfoTest, ARunForAnAnalysisWindowDoesNotTellTheWindowsAgain) {
  TCountingDoc graph;
  TStatInfo record(nullptr, [](uint64_t) { return false; });
  record.AddGraphWindow(&graph);
  struct Case {
    const char* name;
    bool first, second;
    std::vector<std::string> words;
    int told;
  } cases[] = {
      {"an ordinary run", false, false, {}, 1},
      {"first re-run flag", true, false, {}, 0},
      {"second re-run flag", false, true, {}, 0},
      {"re-run words", false, false, {"love"}, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    graph.fResults = 0;
    record.fRerunFlags[0] = c.first;
    record.fRerunFlags[1] = c.second;
    record.fRerunWords = c.words;
    record.RebuildTermRecords(nullptr, true);
    EXPECT_EQ(graph.fResults, c.told);
  }
}

}  // namespace
