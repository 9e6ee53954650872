// The hit-graph window's worker jobs on real threads: the fill job over the
// library's texts with its progress, two windows taking turns, a window
// closed while its job runs, and the click job's class trials. Searches are
// hidden documents of a fake factory that a test can hold at a gate.

#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "foundation/typed_arrays.h"
#include "framework/jobs/thread_jobs.h"
#include "panes/browse/search_all_lists.h"
#include "search/analytics/graph/graph_data.h"
#include "search/analytics/graph/graph_doc.h"
#include "search/analytics/graph/graph_jobs.h"
#include "search/analytics/graph/graph_points.h"
#include "search/analytics/search_results.h"
#include "search/subsearch/hidden_search.h"
#include "settings/records/analysis_display_rec.h"
#include "support/shipped_string_lists.h"
#include "support/temp_path_override.h"

namespace {

using namespace std::chrono_literals;
constexpr auto kBound = 20s;

// What the fake searches saw and a gate that holds each search until the
// test lets it through (when gated).
struct TSearches {
  std::mutex lock;
  std::condition_variable changed;
  bool gated = false;
  int32_t released = 0;
  std::vector<std::string> started;  // modules, in the order searched
  std::vector<std::string> entries;
  std::vector<int32_t> liveManagersAtStart;
  int32_t closed = 0;
  std::set<std::string> refused;  // modules that cannot be opened
  std::set<std::string> failing;  // modules whose search fails
  std::map<std::string, std::vector<int64_t>> hits;

  // Waits until n searches started; false after the bound.
  bool WaitStarted(size_t n) {
    std::unique_lock<std::mutex> guard(lock);
    return changed.wait_for(guard, kBound, [&] { return started.size() >= n; });
  }
  void Release() {
    std::lock_guard<std::mutex> guard(lock);
    ++released;
    changed.notify_all();
  }
};

class TGatedHiddenDoc : public THiddenSearchDoc {
 public:
  TGatedHiddenDoc(TSearches& seen, std::string module) : fSeen(seen), fModule(std::move(module)) {}
  void SetSearchOptions(int32_t, int16_t, int16_t) override {}
  void SetCancelFlag(const std::atomic<bool>* cancel) override { fCancel = cancel; }
  void SetEntry(const std::string& entry) override { fEntry = entry; }
  bool RunEntry() override {
    std::unique_lock<std::mutex> guard(fSeen.lock);
    fSeen.started.push_back(fModule);
    fSeen.entries.push_back(fEntry);
    fSeen.liveManagersAtStart.push_back(LiveThreadManagerCount());
    const int32_t mine = static_cast<int32_t>(fSeen.started.size());
    fSeen.changed.notify_all();
    // A real search polls the job's stop flag as it goes.
    while (fSeen.gated && fSeen.released < mine) {
      if (fCancel != nullptr && fCancel->load()) return false;
      fSeen.changed.wait_for(guard, 5ms);
    }
    return fSeen.failing.count(fModule) == 0;
  }
  std::vector<int32_t> GetRefList() const override {
    std::lock_guard<std::mutex> guard(fSeen.lock);
    const auto it = fSeen.hits.find(fModule);
    return std::vector<int32_t>(it == fSeen.hits.end() ? 0 : it->second.size(), 1);
  }
  std::vector<int64_t> GetHitPositions() const override {
    std::lock_guard<std::mutex> guard(fSeen.lock);
    const auto it = fSeen.hits.find(fModule);
    return it == fSeen.hits.end() ? std::vector<int64_t>{} : it->second;
  }
  bool LoadEntryStarts() override { return true; }
  int32_t WordStart(int32_t) const override { return 0; }
  bool MapVerseTo(int32_t verse, int32_t& searched) const override {
    searched = verse;
    return true;
  }
  void Close() override {
    std::lock_guard<std::mutex> guard(fSeen.lock);
    ++fSeen.closed;
    fSeen.changed.notify_all();
  }

 private:
  TSearches& fSeen;
  std::string fModule;
  std::string fEntry;
  const std::atomic<bool>* fCancel = nullptr;
};

// Plots a test gives each class (point counts); records the classes computed.
class TCountingCompute : public TGraphCompute {
 public:
  void Compute(TNewGraphDoc& doc, bool, bool& changed, bool& redo) override {
    changed = true;
    redo = false;
    fTried.push_back(doc.Class());
    TPtsGroupRec* plot = doc.Graph()->Points()->Plot(1);
    const auto it = fPoints.find(doc.Class());
    const int32_t n = it == fPoints.end() ? 0 : it->second;
    plot->fNumPoints = n;
    plot->fPoints->SetCount(n);
    for (int32_t i = 1; i <= n; ++i) plot->fPoints->SetValue(10, i);
    doc.Graph()->Points()->fMaxValue = 10;
  }
  std::map<int32_t, int32_t> fPoints;
  std::vector<int32_t> fTried;
};

class GraphJobs : public ShippedStringListsTest {
 protected:
  void SetUp() override {
    ShippedStringListsTest::SetUp();
    CreateThreadManagerList();
    SetHiddenSearchDocFactory([this](const std::string& module, int32_t) -> std::unique_ptr<THiddenSearchDoc> {
      {
        std::lock_guard<std::mutex> guard(fSeen.lock);
        if (fSeen.refused.count(module) != 0) return nullptr;
      }
      return std::make_unique<TGatedHiddenDoc>(fSeen, module);
    });
  }
  void TearDown() override {
    SetHiddenSearchDocFactory(nullptr);
    FreeThreadManagerList();
    ShippedStringListsTest::TearDown();
  }

  // A graph of a search across the library over rows named by module (a
  // name starting with "tool" is a tool row); rows in searched are done.
  std::unique_ptr<TNewGraphDoc> LibraryDoc(const std::vector<std::string>& modules,
                                           const std::set<std::string>& searched = {}) {
    auto doc = std::make_unique<TNewGraphDoc>(nullptr, kGraphAlongText, nullptr, nullptr);
    auto results = std::make_unique<TSearchResults>();
    results->fWindowKind = kSearchAllWindow;
    results->fEntryText = "love";
    results->fSearchAllResults = std::make_shared<TSearchAllIndex>(nullptr);
    for (const std::string& module : modules) {
      auto* row = new TSearchAllObj();
      row->fModuleName = module;
      row->fModuleKind = module.rfind("tool", 0) == 0 ? 1 : 0;
      row->fBool1 = searched.count(module) != 0;
      row->fHits = row->fBool1 ? 99 : 0;
      results->fSearchAllResults->fResults.Add(row);
    }
    doc->SetSearchResults(std::move(results));
    auto compute = std::make_unique<TCountingCompute>();
    fCompute = compute.get();
    doc->SetCompute(std::move(compute));
    return doc;
  }

  static const TSearchAllObj& Row(const TNewGraphDoc& doc, int32_t n) {
    return *doc.fSearchResults->fSearchAllResults->fResults.GetObj(n);
  }

  // Polls the window as its timer would until its job has gone.
  static bool PollUntilEnded(TNewGraphDoc& doc) {
    const auto until = std::chrono::steady_clock::now() + kBound;
    while (doc.fThreadJob != nullptr) {
      if (std::chrono::steady_clock::now() > until) return false;
      CheckGraphJob(doc);
      std::this_thread::sleep_for(2ms);
    }
    return true;
  }

  TTempPathOverride fPaths;
  TSearches fSeen;
  TCountingCompute* fCompute = nullptr;
};

TEST_F(GraphJobs, TheFillJobSearchesTheTextsNotYetSearchedAndShowsEachStep) {
  // Ten texts, four searched already; of the six left one cannot be opened
  // and one search fails: both count as searched with no hits.
  std::vector<std::string> modules;
  for (int i = 1; i <= 10; ++i) modules.push_back("T" + std::to_string(i));
  auto doc = LibraryDoc(modules, {"T1", "T4", "T5", "T9"});
  fSeen.gated = true;
  fSeen.refused = {"T6"};
  fSeen.failing = {"T7"};
  fSeen.hits = {{"T2", {5, 8}}, {"T3", {1}}, {"T7", {4}}, {"T8", {2, 3, 9}}, {"T10", {7}}};

  ASSERT_TRUE(StartGraphFillJob(*doc));
  ASSERT_NE(doc->fThreadJob, nullptr);
  EXPECT_TRUE(doc->Graph()->fJobRunning);
  EXPECT_FALSE(doc->fControls.keepEnabled);
  EXPECT_FALSE(StartGraphFillJob(*doc)) << "one job at a time";

  // The step of each module shows before its search ends; T6 is never
  // searched, so five searches start for six steps.
  const std::vector<std::string> searchedOrder = {"T2", "T3", "T7", "T8", "T10"};
  const int32_t stepOfSearch[] = {1, 2, 4, 5, 6};
  const int32_t shown[] = {17, 33, 50, 67, 83, 100};
  for (size_t n = 1; n <= searchedOrder.size(); ++n) {
    ASSERT_TRUE(fSeen.WaitStarted(n));
    CheckGraphJob(*doc);
    EXPECT_TRUE(GraphJobProgressShown(*doc));
    EXPECT_EQ(GraphJobProgressValue(*doc), shown[stepOfSearch[n - 1] - 1]) << "search " << n;
    fSeen.Release();
  }
  ASSERT_TRUE(PollUntilEnded(*doc));

  EXPECT_EQ(fSeen.started, searchedOrder);
  EXPECT_EQ(fSeen.entries, std::vector<std::string>(5, "love"));
  EXPECT_EQ(fSeen.closed, 5);
  EXPECT_FALSE(doc->Graph()->fJobRunning);
  EXPECT_FALSE(doc->fResultsPending.load());
  EXPECT_EQ(LiveThreadManagerCount(), 0);
  struct Want {
    int32_t row;
    int32_t hits;
  };
  const Want wants[] = {{1, 99}, {2, 2}, {3, 1}, {4, 99}, {5, 99}, {6, 0}, {7, 0}, {8, 3}, {9, 99}, {10, 1}};
  for (const Want& w : wants) {
    SCOPED_TRACE(w.row);
    EXPECT_TRUE(Row(*doc, w.row).fBool1);
    EXPECT_EQ(Row(*doc, w.row).fHits, w.hits);
  }
  EXPECT_EQ(Row(*doc, 8).fHitPositions->Count(), 3);
  EXPECT_EQ(Row(*doc, 8).fHitPositions->Get(3), 9);

  // Every module is known now: a second fill searches nothing.
  const int32_t before = doc->fRecomputes;
  EXPECT_TRUE(StartGraphFillJob(*doc));
  EXPECT_EQ(doc->fThreadJob, nullptr);
  EXPECT_EQ(doc->fRecomputes, before + 1);
}

TEST_F(GraphJobs, AToolFirstInTheListEndsTheFillAtOnceWithOneRecompute) {
  auto doc = LibraryDoc({"tool1", "T1", "T2"});
  const int32_t before = doc->fRecomputes;
  EXPECT_TRUE(StartGraphFillJob(*doc));
  EXPECT_EQ(doc->fThreadJob, nullptr);
  EXPECT_EQ(doc->fRecomputes, before + 1);
  EXPECT_TRUE(fSeen.started.empty());
  EXPECT_FALSE(Row(*doc, 2).fBool1);

  // Texts before a tool are searched; those after it are not.
  auto mixed = LibraryDoc({"T1", "tool1", "T2"});
  ASSERT_TRUE(StartGraphFillJob(*mixed));
  ASSERT_TRUE(PollUntilEnded(*mixed));
  EXPECT_EQ(fSeen.started, std::vector<std::string>{"T1"});
  EXPECT_FALSE(Row(*mixed, 3).fBool1);
}

TEST_F(GraphJobs, TwoWindowsFillOneAfterTheOther) {
  auto first = LibraryDoc({"A1", "A2"});
  auto second = LibraryDoc({"B1", "B2"});
  fSeen.gated = true;
  ASSERT_TRUE(StartGraphFillJob(*first));
  ASSERT_TRUE(StartGraphFillJob(*second));
  ASSERT_TRUE(fSeen.WaitStarted(1));
  fSeen.Release();
  ASSERT_TRUE(fSeen.WaitStarted(2));
  fSeen.Release();
  // The second job waits while the first one's manager is in the list, even
  // after the first one's searches are done.
  {
    std::lock_guard<std::mutex> guard(fSeen.lock);
    EXPECT_EQ(fSeen.started, (std::vector<std::string>{"A1", "A2"}));
  }
  ASSERT_TRUE(PollUntilEnded(*first));
  fSeen.Release();
  fSeen.Release();
  ASSERT_TRUE(PollUntilEnded(*second));
  EXPECT_EQ(fSeen.started, (std::vector<std::string>{"A1", "A2", "B1", "B2"}));
  // Only the second job's manager was left when its searches ran.
  EXPECT_EQ(fSeen.liveManagersAtStart, (std::vector<int32_t>{2, 2, 1, 1}));
  EXPECT_TRUE(Row(*second, 2).fBool1);
}

TEST_F(GraphJobs, ClosingAWindowStopsAndJoinsItsRunningJob) {
  auto doc = LibraryDoc({"T1", "T2", "T3"});
  fSeen.gated = true;
  ASSERT_TRUE(StartGraphFillJob(*doc));
  ASSERT_TRUE(fSeen.WaitStarted(1));
  TSearchAllIndex* index = doc->fSearchResults->fSearchAllResults.get();
  std::shared_ptr<TSearchAllIndex> keep = doc->fSearchResults->fSearchAllResults;
  doc.reset();  // never released: the search ends by the stop flag
  EXPECT_EQ(LiveThreadManagerCount(), 0);
  std::lock_guard<std::mutex> guard(fSeen.lock);
  EXPECT_EQ(fSeen.started, std::vector<std::string>{"T1"});
  EXPECT_EQ(fSeen.closed, 1);
  // Nothing of the stopped search reached the rows.
  EXPECT_FALSE(index->fResults.GetObj(1)->fBool1);
}

TEST_F(GraphJobs, AClickJobShowsItsResultsInTheFirstClassWithTwoPoints) {
  auto doc = std::make_unique<TNewGraphDoc>(nullptr, kGraphBarChart, nullptr, nullptr);
  auto results = std::make_unique<TSearchResults>();
  results->fModuleName = "KJV";
  results->fNHits = 40;
  doc->SetSearchResults(std::move(results));
  auto compute = std::make_unique<TCountingCompute>();
  TCountingCompute& counting = *compute;
  doc->SetCompute(std::move(compute));
  doc->SetClass(1);
  TGraphPoints& points = *doc->Graph()->Points();
  points.fBarLabels1 = std::make_unique<TStrArray>();
  points.fBarLabels1->Add("love");
  points.fBarLabels1->Add("wo[rd");

  const int32_t second = doc->NextClass(1);
  const int32_t third = doc->NextClass(second);
  counting.fPoints = {{1, 1}, {second, 1}, {third, 3}};
  fSeen.hits = {{"KJV", {3, 7, 11}}};
  fSeen.gated = true;

  // An item text the search entry would misread starts nothing.
  EXPECT_FALSE(StartGraphClickJob(*doc, 2));
  ASSERT_TRUE(StartGraphClickJob(*doc, 1));
  EXPECT_FALSE(GraphJobProgressShown(*doc));
  EXPECT_FALSE(StartGraphClickJob(*doc, 1)) << "a click while a job runs does nothing";
  ASSERT_TRUE(fSeen.WaitStarted(1));
  fSeen.Release();
  counting.fTried.clear();
  ASSERT_TRUE(PollUntilEnded(*doc));

  EXPECT_EQ(fSeen.started, std::vector<std::string>{"KJV"});
  EXPECT_EQ(fSeen.entries, std::vector<std::string>{"=love"});
  EXPECT_EQ(doc->Class(), third);
  ASSERT_GE(counting.fTried.size(), 3u);
  EXPECT_EQ(std::vector<int32_t>(counting.fTried.begin(), counting.fTried.begin() + 3),
            (std::vector<int32_t>{1, second, third}));
  EXPECT_EQ(doc->fSearchResults->fNHits, 3);
  EXPECT_EQ(doc->fSearchResults->fEntryText, "=love");
  ASSERT_EQ(doc->fPriorResults.size(), 1u);
  EXPECT_EQ(doc->fPriorResults.back()->fNHits, 40);

  // Back brings the earlier results with their class.
  doc->GoBack();
  EXPECT_EQ(doc->fSearchResults->fNHits, 40);
  EXPECT_EQ(doc->Class(), 1);

  // No class gives two points: every class of the cycle is tried once and
  // the first comes back. A failing search changes nothing.
  counting.fPoints = {{1, 1}};
  fSeen.gated = false;
  ASSERT_TRUE(StartGraphClickJob(*doc, 1));
  ASSERT_TRUE(PollUntilEnded(*doc));
  EXPECT_EQ(doc->Class(), 1);
  EXPECT_EQ(doc->fPriorResults.size(), 1u);
  fSeen.failing = {"KJV"};
  ASSERT_TRUE(StartGraphClickJob(*doc, 1));
  ASSERT_TRUE(PollUntilEnded(*doc));
  EXPECT_EQ(doc->fPriorResults.size(), 1u);
  EXPECT_EQ(doc->fSearchResults->fNHits, 3);
}

}  // namespace
