// The info workers' 10-ms poll on the toolkit's main loop: finished jobs are
// handed over without the owner polling, and one poll at a time.

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QTest>
#include <gtest/gtest.h>

#include "panes/graphic/info_worker.h"
#include "panes/graphic/info_worker_qt.h"

namespace {

bool QuickJob(TInfoPaneThreadData&, TInfoWorkerContext&) { return true; }

int gFirstTakes = 0;
int gSecondTakes = 0;
bool gInFirstTake = false;
bool gSecondTakenInsideFirst = false;

// The first pane's take runs the event loop for a while, as an alert would,
// long enough for the second worker's poll to come round several times.
void TakeFirst(TGraphicPane*, TInfoPaneThreadData&) {
  ++gFirstTakes;
  gInFirstTake = true;
  QDeadlineTimer deadline(60);
  while (!deadline.hasExpired()) QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
  gInFirstTake = false;
}

void TakeSecond(TGraphicPane*, TInfoPaneThreadData&) {
  ++gSecondTakes;
  if (gInFirstTake) gSecondTakenInsideFirst = true;
}

TEST(InfoWorkerPollQt, FinishedJobsAreTakenByThePollOneAtATime) {
  InstallInfoPollTimerQt();
  SetInfoJobProcedure(&QuickJob);
  {
    TInfoPaneWorker first(nullptr, "UpdateAllInfo First", &TakeFirst);
    TInfoPaneWorker second(nullptr, "UpdateAllInfo Second", &TakeSecond);
    first.Start(new TInfoPaneThreadData(nullptr, 0));
    second.Start(new TInfoPaneThreadData(nullptr, 0));
    ASSERT_TRUE(QTest::qWaitFor([] { return gFirstTakes == 1 && gSecondTakes == 1; }, 5000));
    EXPECT_FALSE(gSecondTakenInsideFirst);
    EXPECT_FALSE(first.IsRunning());
    EXPECT_FALSE(second.IsRunning());
  }
  SetInfoJobProcedure(nullptr);
  SetInfoPollTimer({});
}

}  // namespace
