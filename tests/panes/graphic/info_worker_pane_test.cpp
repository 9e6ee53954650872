// The info pane over its real worker: a job double fills sections from a
// table on the worker thread, and the pane takes the rows and pane-level
// results on the test (main) thread.

#include "panes/graphic/info_worker_pane.h"

#include <gtest/gtest.h>

#include <atomic>
#include <map>
#include <memory>
#include <thread>

#include "panes/core/pane_test_support.h"
#include "panes/graphic/graphic_services.h"
#include "panes/graphic/info_pane.h"
#include "panes/graphic/info_rows.h"
#include "panes/graphic/info_worker.h"

namespace {

std::map<int16_t, int32_t> gRows;
std::atomic<bool> gHeld{false};

// Index 99 stands for a slow read: it runs until cancelled. The double
// reads the index the job was given.
constexpr int32_t kSlowIndex = 99;
bool PaneTableJob(TInfoPaneThreadData& job, TInfoWorkerContext&) {
  if (job.fIndex == kSlowIndex) {
    gHeld.store(true);
    while (!job.Cancelled()) std::this_thread::yield();
    return false;
  }
  for (const auto& [section, count] : gRows) {
    if (!job.Refreshes(section)) continue;
    for (int32_t i = 0; i < count; ++i) {
      if (job.Cancelled()) return false;
      auto* row = new TCrossRefRec(job.fOwnerPane);
      row->fLevel = 1;
      row->fModuleName = "M" + std::to_string(section);
      row->fRefText = "v" + std::to_string(job.fIndex) + "." + std::to_string(i);
      row->fDisplayText = InfoTitleToUnicode(row->fRefText);
      job.AddRow(section, row);
    }
  }
  job.fTitleLabel = u"Verse " + InfoTitleToUnicode(std::to_string(job.fIndex));
  job.fModulesInUse = {"KJV"};
  job.fCurrentIndex = job.fIndex;
  job.fResetVertOffset = job.fFirstSection == 0;
  job.fAlternativeFirstTitle = job.fIndex > 10;
  return true;
}

class TWorkerPaneDoc : public panetest::TTestPaneDoc {
 public:
  void MakePane(int32_t kind, TProtoPane*& pane) override { pane = new TInfoPane(this); }
};

class InfoWorkerPaneTest : public panetest::PaneTest {
 protected:
  void SetUp() override {
    PaneTest::SetUp();
    fSavedStarter = gInfoJobStarter;
    fSavedCanceller = gInfoJobCanceller;
    InstallInfoPaneWorker();
    SetInfoJobProcedure(&PaneTableJob);
    gRows = {{1, 2}, {7, 3}};
    gHeld.store(false);
    fDoc = std::make_unique<TWorkerPaneDoc>();
    fDoc->SetViewSize(600, 816);
    fPane = static_cast<TInfoPane*>(fDoc->Add(kInfoPane));
    SetText(400, 209, "Alternative");
    SetText(412, 1, "Commentaries");
  }
  void TearDown() override {
    fDoc.reset();
    SetInfoJobProcedure(nullptr);
    gInfoJobStarter = fSavedStarter;
    gInfoJobCanceller = fSavedCanceller;
    PaneTest::TearDown();
  }
  void Refresh(int32_t verse, int16_t section = 0) {
    fPane->fCurrentIndex = verse;
    UpdateAllInfo(fPane, section);
    if (verse == kSlowIndex)
      while (!gHeld.load()) std::this_thread::yield();
  }
  void Finish() {
    TInfoPaneWorker* worker = InfoPaneWorkerOf(fPane);
    ASSERT_NE(worker, nullptr);
    while (!worker->CheckProgress()) std::this_thread::yield();
  }
  std::vector<std::string> Shown(int16_t section) {
    std::vector<std::string> texts;
    for (const TInfoRowBox& row : fPane->Sections()[section - 1].rows) texts.push_back(row.text);
    return texts;
  }

  std::unique_ptr<TWorkerPaneDoc> fDoc;
  TInfoPane* fPane = nullptr;
  TInfoJobStarter fSavedStarter = nullptr;
  TInfoJobCanceller fSavedCanceller = nullptr;
};

TEST_F(InfoWorkerPaneTest, QuickSecondVerseShowsOnlyItsRowsAndResults) {
  fPane->fVertOffset = 40;
  Refresh(kSlowIndex);  // still reading when the verse changes again
  Refresh(12);
  Finish();
  EXPECT_EQ(Shown(1), (std::vector<std::string>{"v12.0", "v12.1"}));
  EXPECT_EQ(Shown(7), (std::vector<std::string>{"v12.0", "v12.1", "v12.2"}));
  EXPECT_TRUE(fPane->Sections()[0].visible);
  EXPECT_FALSE(fPane->Sections()[1].visible);
  EXPECT_TRUE(fPane->Sections()[10].visible);
  EXPECT_EQ(fPane->fTitleLabel, u"Verse 12");
  EXPECT_EQ(fPane->SectionTitle(1), u"Alternative");
  EXPECT_EQ(fPane->fCurrentIndex, 12);
  EXPECT_EQ(fPane->fVertOffset, 0);
  EXPECT_TRUE(fPane->UsesModule("KJV"));
  EXPECT_TRUE(fPane->UsesModule("M7"));
  EXPECT_FALSE(fPane->UsesModule("M2"));
  // The shown rows keep their records: a click reaches the application.
  std::vector<TInfoDataRec*> refs = InfoSectionRows(fPane, kInfoCrossRefSection);
  ASSERT_EQ(refs.size(), 3u);
  refs[1]->Click(QuorvaEvent{});
  EXPECT_EQ(fApp.fOpenedRefs, std::vector<std::string>{"M7|v12.1"});
}

TEST_F(InfoWorkerPaneTest, OneSectionJobReplacesOnlyThatSection) {
  Refresh(5);
  Finish();
  fPane->fVertOffset = 40;
  Refresh(16, kInfoCrossRefSection);
  Finish();
  EXPECT_EQ(Shown(1), (std::vector<std::string>{"v5.0", "v5.1"}));
  EXPECT_EQ(Shown(7), (std::vector<std::string>{"v16.0", "v16.1", "v16.2"}));
  EXPECT_EQ(fPane->fVertOffset, 40);
  EXPECT_EQ(fPane->SectionTitle(1), u"Commentaries");  // section 1 was not refreshed
  EXPECT_EQ(InfoPaneWorkerOf(fPane)->JobsRun(), 2);
}

TEST_F(InfoWorkerPaneTest, ClosingThePaneDuringAJobWaitsAndTakesNothing) {
  Refresh(5);
  Finish();
  Refresh(kSlowIndex);
  TInfoPane* gone = fPane;
  fDoc.reset();  // frees the pane while its job reads
  EXPECT_EQ(InfoPaneWorkerOf(gone), nullptr);
}

}  // namespace
