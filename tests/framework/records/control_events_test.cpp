#include "framework/records/control_events.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "framework/documents/control.h"
#include "framework/documents/framework_fixture.h"
#include "framework/records/tutorial_events.h"

namespace {

// A document that records the item hits and tracking its controls cause.
class THitDoc : public TKindDoc {
 public:
  using TKindDoc::TKindDoc;
  void DoItemHit(int16_t item, const QuorvaEvent& event) override {
    fHits.push_back(item);
    fLastClicks = event.clickCount;
  }
  void DoItemTrack(int16_t item, const QuorvaEvent&) override { fTracks.push_back(item); }
  std::vector<int16_t> fHits;
  std::vector<int16_t> fTracks;
  int16_t fLastClicks = 0;
};

class TRecordingApp : public TTestApplication {
 public:
  TActionResult HandleActionResponse(EActionType kind, const TActionArgs& args) override {
    if (kind == knCheckTutorialAction) ++fReports;
    return TTestApplication::HandleActionResponse(kind, args);
  }
  int fReports = 0;
};

class ControlEvents : public FrameworkTest {
 protected:
  void SetUp() override {
    FrameworkTest::SetUp();
    gApplication = &fRecorder;
    gRunningTutorial = &fTutorial;
  }
  void TearDown() override {
    gRunningTutorial = nullptr;
    // The windows were listed by the recording application.
    while (fRecorder.fWindows.Count() > 0) delete fRecorder.fWindows.GetWindow(1);
    gApplication = &fApp;
    FrameworkTest::TearDown();
  }
  // A shown window, so the application lists it and it is freed at the end.
  TRecordingWindow* NewShownWindow() {
    auto* window = new TRecordingWindow();
    window->ShowWindow(true);
    return window;
  }
  THitDoc* AddHitDoc(TWindow* window, int16_t kind) {
    auto* doc = new THitDoc(window->GetRootModel(), kind);
    EXPECT_TRUE(window->AddDocument(doc));
    return doc;
  }
  TRecordingApp fRecorder;
  TObj fTutorial;
};

TEST_F(ControlEvents, HitsReachTheModelAfterTheDocumentComesForward) {
  TRecordingWindow* window = NewShownWindow();
  THitDoc* doc = AddHitDoc(window, 1);
  auto* numbered = new TControl(doc->GetView(), 7, 7, Rect{});
  auto* plain = new TControl(doc->GetView(), 0, 0, Rect{});
  QuorvaEvent event;
  event.clickCount = 2;

  ControlHit(plain, event);  // no item number: nothing at all
  ControlHit(nullptr, event);
  EXPECT_TRUE(doc->fHits.empty());
  EXPECT_EQ(window->fSelected, nullptr);
  EXPECT_EQ(fRecorder.fReports, 0);

  ControlHit(numbered, event);
  EXPECT_EQ(doc->fHits, std::vector<int16_t>{7});
  EXPECT_EQ(doc->fLastClicks, 2);
  EXPECT_EQ(window->fSelected, doc);
  EXPECT_EQ(fRecorder.fReports, 1);

  // Tracking always reports and passes on, even without an item number.
  ControlTrack(plain, event);
  EXPECT_EQ(doc->fTracks, std::vector<int16_t>{0});
  EXPECT_EQ(fRecorder.fReports, 2);
  EXPECT_EQ(doc->fHits.size(), 1u);
}

TEST_F(ControlEvents, OwnersByViewKind) {
  TRecordingWindow* window = NewShownWindow();
  THitDoc* outer = AddHitDoc(window, 1);
  // Models that name the document as their owner (not listed in it: the
  // test frees them).
  std::unique_ptr<THitDoc> paneHolder(new THitDoc(outer, 2005));
  THitDoc* pane = paneHolder.get();
  auto* paneControl = new TControl(pane->GetView(), 3, 3, Rect{});
  BringControlOwnerToFront(paneControl);
  EXPECT_EQ(window->fSelected, outer);

  window->fSelected = nullptr;
  std::unique_ptr<THitDoc> plainHolder(new THitDoc(outer, 1000));
  THitDoc* plainKind = plainHolder.get();
  BringControlOwnerToFront(new TControl(plainKind->GetView(), 4, 4, Rect{}));
  EXPECT_EQ(window->fSelected, nullptr);

  THitDoc* library = AddHitDoc(window, 80);
  auto* libraryControl = new TControl(library->GetView(), 5, 5, Rect{});
  EXPECT_FALSE(window->fLibraryActive);
  BringControlOwnerToFront(libraryControl);
  EXPECT_TRUE(window->fLibraryActive);
  EXPECT_EQ(window->fSelected, nullptr);  // the library selects no document
}

}  // namespace
