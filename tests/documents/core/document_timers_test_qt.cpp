// Document timers on the desktop: ticks arrive until the timer is stopped, a
// timer that kills itself in its tick goes quietly, and a freed document's
// timers are gone.

#include <QTest>
#include <gtest/gtest.h>

#include <memory>

#include "documents/core/document_hooks.h"
#include "documents/core/document_timers.h"
#include "documents/core/target_document.h"

namespace {

class TAnimatedDoc : public TTargetDocument {
 public:
  TAnimatedDoc() : TTargetDocument(nullptr, 2) {}
  void DoAnimationStep() override { ++fSteps; }
  void DoIdle() override { ++fIdles; }
  int fSteps = 0;
  int fIdles = 0;
};

}  // namespace

TEST(QtDocumentTimers, TicksArriveUntilTheTimerStops) {
  InstallQtDocumentLayerHooks();
  TAnimatedDoc doc;
  doc.StartTimer(17);  // after a second it hands over to the 15 ms steps
  ASSERT_NE(doc.TimerHandle(17), 0u);
  doc.TimerFired(17);
  ASSERT_NE(doc.TimerHandle(103), 0u);
  QTRY_VERIFY_WITH_TIMEOUT(doc.fSteps >= 2, 5000);
  doc.StopTimer(17);
  EXPECT_EQ(doc.TimerHandle(103), 0u);
  // Another document's steps keep coming while this one's stay put.
  const int steps = doc.fSteps;
  TAnimatedDoc other;
  other.StartTimer(103);
  QTRY_VERIFY_WITH_TIMEOUT(other.fSteps >= 3, 5000);
  EXPECT_EQ(doc.fSteps, steps);
}

TEST(QtDocumentTimers, AFreedDocumentGetsNoMoreTicks) {
  InstallQtDocumentLayerHooks();
  {
    auto doc = std::make_unique<TAnimatedDoc>();
    doc->StartTimer(103);
    doc->StartTimer(15);
    QTRY_VERIFY_WITH_TIMEOUT(doc->fSteps >= 1, 5000);
  }
  // Ticks of the freed document's timers would reach freed memory (the
  // sanitizer run sees it); a living document's ticks show time passed.
  TAnimatedDoc other;
  other.StartTimer(103);
  QTRY_VERIFY_WITH_TIMEOUT(other.fSteps >= 3, 5000);
}

TEST(QtDocumentTimers, TheDoubleClickTimeIsCappedAtOneSecond) {
  InstallQtDocumentLayerHooks();
  const int32_t interval = DocumentTimerInterval(20, 2);
  EXPECT_GT(interval, 0);
  EXPECT_LE(interval, 1000);
}
