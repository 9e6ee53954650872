#include "framework/records/window_queries.h"

#include <gtest/gtest.h>

#include <thread>

#include "framework/documents/framework_fixture.h"

namespace {

class WindowQueries : public FrameworkTest {
 protected:
  void TearDown() override {
    gAlertDocument = nullptr;
    gPrintingInProgress = false;
    gRunningTutorialWindow = nullptr;
    fApp.fClosingWindows.Remove(fApp.fMainWindow);  // the fixture frees the windows themselves
    fApp.fMainWindow = nullptr;
    FrameworkTest::TearDown();
  }
};

TEST_F(WindowQueries, WhatAModelHolds) {
  EXPECT_FALSE(HoldsLibraryDocument(nullptr));
  EXPECT_FALSE(HoldsLibraryOrInstantDetails(nullptr));
  TRecordingWindow* library = NewWindow(u"Library", kLibraryDocKind);
  TRecordingWindow* details = NewWindow(u"Details", kInstantDetailsDocKind);
  TRecordingWindow* text = NewWindow(u"Text", 1);
  EXPECT_TRUE(HoldsLibraryDocument(library->GetRootModel()));
  EXPECT_FALSE(HoldsInstantDetailsDocument(library->GetRootModel()));
  EXPECT_TRUE(HoldsInstantDetailsDocument(details->GetRootModel()));
  EXPECT_TRUE(HoldsLibraryOrInstantDetails(details->GetRootModel()));
  EXPECT_FALSE(HoldsLibraryOrInstantDetails(text->GetRootModel()));
  // A document itself has no documents inside.
  TKindDoc* doc = nullptr;
  NewWindow(u"Another", kLibraryDocKind, &doc);
  EXPECT_FALSE(HoldsLibraryDocument(doc));
}

TEST_F(WindowQueries, CountsDocumentsByClass) {
  EXPECT_EQ(CountAllDocuments(), 0);
  TRecordingWindow* first = NewWindow(u"One");
  AddDoc(first, u"Two");
  NewWindow(u"Three");
  EXPECT_EQ(CountAllDocuments(), 3);
  EXPECT_EQ(CountDocumentsOfClass(&typeid(TKindDoc)), 3);
  EXPECT_EQ(CountDocumentsOfClass(&typeid(TDocument)), 0);  // exactly the class
  EXPECT_FALSE(HasDocumentOfClass(&typeid(TDocument)));
  EXPECT_TRUE(HasDocumentOfClass(&typeid(TKindDoc)));
}

TEST_F(WindowQueries, ChangedEditorsComeForwardInTurn) {
  TRecordingWindow* plain = NewWindow(u"Plain", 1);
  TRecordingWindow* editor1 = NewWindow(u"Notes", kEditorDocKind);
  TRecordingWindow* editor2 = NewWindow(u"Paper", kSecondEditorDocKind);
  TRecordingWindow* unchanged = NewWindow(u"Clean", kEditorDocKind);
  EXPECT_FALSE(FindChangedEditor(true));
  plain->fChanged = true;  // changed, but no editor
  EXPECT_FALSE(FindChangedEditor(true));

  editor1->fChanged = true;
  editor2->fChanged = true;
  EXPECT_TRUE(FindChangedEditor(false));
  EXPECT_EQ(editor1->fSelectCount + editor2->fSelectCount, 0);
  EXPECT_TRUE(FindChangedEditor(true));
  EXPECT_EQ(editor1->fSelectCount, 1);
  EXPECT_EQ(editor2->fSelectCount, 1);
  EXPECT_EQ(unchanged->fSelectCount + plain->fSelectCount, 0);
}

TEST_F(WindowQueries, StartWindowIsQueuedOnlyWhenAnotherTakesOver) {
  TKindDoc* mainDoc = nullptr;
  TRecordingWindow* start = NewWindow(u"Start", 1, &mainDoc);
  TRecordingWindow* other = NewWindow(u"Other", 1);
  bool queued = true;
  QueueMainWindowForClosing(other, false, queued);  // no start window yet
  EXPECT_FALSE(queued);
  fApp.fMainWindow = start;

  struct Case {
    const char* label;
    TWindow* window;
    bool force;
    bool printing;
    bool tutorial;
    bool alert;
  };
  const Case refused[] = {
      {"the start window itself", start, true, false, false, false},
      {"nothing takes over", nullptr, false, false, false, false},
      {"printing", other, false, true, false, false},
      {"the tutorial's window", other, false, false, true, false},
      {"an alert of the start window", other, false, false, false, true},
  };
  for (const Case& c : refused) {
    SCOPED_TRACE(c.label);
    gPrintingInProgress = c.printing;
    gRunningTutorialWindow = c.tutorial ? other : nullptr;
    gAlertDocument = c.alert ? mainDoc : nullptr;
    QueueMainWindowForClosing(c.window, c.force, queued);
    EXPECT_FALSE(queued);
    EXPECT_EQ(fApp.fClosingWindows.Count(), 0);
  }
  gPrintingInProgress = false;
  gRunningTutorialWindow = nullptr;
  gAlertDocument = nullptr;

  std::thread worker([&] { QueueMainWindowForClosing(other, true, queued); });
  worker.join();
  EXPECT_FALSE(queued);

  QueueMainWindowForClosing(nullptr, true, queued);
  EXPECT_TRUE(queued);
  QueueMainWindowForClosing(other, false, queued);
  EXPECT_TRUE(queued);
  EXPECT_EQ(fApp.fClosingWindows.Count(), 1);
  EXPECT_TRUE(fApp.fClosingWindows.Contains(start));
}

TEST_F(WindowQueries, HoldingTheInstantDetails) {
  fApp.fInstantDetailsUpdate = false;
  HoldInstantDetails();
  EXPECT_TRUE(fApp.fInstantDetailsUpdate);
}

}  // namespace
