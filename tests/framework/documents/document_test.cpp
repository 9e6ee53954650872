#include "framework/documents/document.h"

#include <gtest/gtest.h>

#include "foundation/typed_arrays.h"
#include "framework/documents/undo.h"
#include "framework_fixture.h"
#include "support/counted_obj.h"
#include "support/recording_alert_sink.h"

namespace {

TEST(DocumentKinds, ExtentsHelpTopicsAndKindBits) {
  struct Case {
    int16_t kind;
    int16_t minHeight, minWidth, topic;
    uint32_t bit;
  };
  const Case cases[] = {
      {1, 250, 336, 2, 0},        {2, 300, 370, 1, 4},       {3, 130, 270, 1, 8},
      {7, 350, 496, 21, 64},      {10, 300, 470, 1, 256},    {14, 176, 300, 1, 1024},
      {18, 300, 335, 109, 8192},  {24, 130, 350, 1, 0x40000}, {80, 130, 150, 7, 0},
      {81, 70, 150, 1, 0},        {104, 0, 160, 1, 0},       {108, 0, 160, 1, 0},
      {54, 50, 50, 1, 0},         {999, 130, 160, 1, 0},     {0, 130, 160, 1, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.kind);
    EXPECT_EQ(TDocument::MinWindowExtentForKind(c.kind, true), c.minHeight);
    EXPECT_EQ(TDocument::MinWindowExtentForKind(c.kind, false), c.minWidth);
    EXPECT_EQ(TDocument::HelpTopicForKind(c.kind), c.topic);
    EXPECT_EQ(TDocument::KindMenuBit(c.kind), c.bit);
  }
  EXPECT_TRUE(TDocument::IsLinkableKind(23));
  EXPECT_FALSE(TDocument::IsLinkableKind(2));
}

using DocumentTest = FrameworkTest;

TEST_F(DocumentTest, LifecycleModulesAndUndo) {
  TKindDoc* doc = nullptr;
  TRecordingWindow* window = NewWindow(u"Study", 12, &doc);
  EXPECT_EQ(doc->fState, 1);
  EXPECT_EQ(doc->GetViewKind(), 12);
  EXPECT_TRUE(doc->IsDocument());
  int16_t minHeight = 0;
  int16_t minWidth = 0;
  doc->GetMinWindowSize(minHeight, minWidth);
  EXPECT_EQ(minHeight, 200);
  EXPECT_EQ(minWidth, 250);

  int deaths = 0;
  TCounted module(&deaths);
  doc->AddUsedModule(&module);
  doc->AddUsedModule(&module);
  EXPECT_EQ(doc->fUsedModules->Count(), 2);
  EXPECT_TRUE(doc->UsesModule(&module, false));
  EXPECT_FALSE(doc->UsesModule(nullptr, false));
  doc->RemoveUsedModule(&module);
  EXPECT_EQ(doc->fUsedModules->Count(), 0);

  doc->ContentChanged();
  doc->ContentChanged();
  EXPECT_TRUE(doc->fContentChanged);

  doc->DoUndo();  // no history yet: nothing
  EXPECT_EQ(doc->fUndoManager, nullptr);
  doc->AddUndo(new TUndo(doc, 'T'));
  ASSERT_NE(doc->fUndoManager, nullptr);
  doc->DoUndo();
  EXPECT_EQ(doc->fUndoManager->fCurrentIndex, 0);
  doc->DoRedo();
  EXPECT_EQ(doc->fUndoManager->fCurrentIndex, 1);

  delete window;  // frees the document, its history and its module list, not the module
  EXPECT_EQ(deaths, 0);
}

TEST_F(DocumentTest, ClosingAChangedWindowAsksToSaveExceptForTheLibrary) {
  for (int16_t kind : {80, 1}) {
    SCOPED_TRACE(kind);
    fApp.fAsked.clear();
    TKindDoc* doc = nullptr;
    TRecordingWindow* window = NewWindow(u"Changed", kind, &doc);
    doc->fCanSave = true;
    window->SetChanged(true);
    EXPECT_TRUE(doc->CanClose());
    EXPECT_EQ(fApp.fAsked.size(), kind == 80 ? 0u : 1u);
    delete window;
  }
}

TEST_F(DocumentTest, AdoptStateTakesRecyclingOnlyWithARecycleButton) {
  TKindDoc* old = nullptr;
  NewWindow(u"Old", 1, &old);
  old->fRecycling = true;
  TKindDoc* plain = nullptr;
  NewWindow(u"New", 1, &plain);
  int32_t value = 7;
  plain->AdoptStateFrom(old, value);
  EXPECT_FALSE(plain->fRecycling);
  EXPECT_EQ(value, 0);
  plain->fHasRecycleButton = true;
  plain->AdoptStateFrom(old, value);
  EXPECT_TRUE(plain->fRecycling);
  EXPECT_TRUE(plain->IsWindowKindSet());  // recycling documents count
}

TEST_F(DocumentTest, SaveVersionCheckAlertsOnlyForNewerRecords) {
  TRecordingAlertSink sink;
  SetAlertSink(&sink);
  TKindDoc* doc = nullptr;
  NewWindow(u"Session", 1, &doc);
  EXPECT_TRUE(doc->CheckSaveVersionOK(0, "Session"));
  EXPECT_TRUE(sink.fShown.empty());
  EXPECT_FALSE(doc->CheckSaveVersionOK(1, "Session"));
  EXPECT_EQ(sink.fShown.size(), 1u);
  SetAlertSink(nullptr);
}

TEST_F(DocumentTest, NamingTitlesTheWindow) {
  TKindDoc* doc = nullptr;
  TRecordingWindow* window = NewWindow(u"Old", 1, &doc);
  doc->SetName(u"Romans");
  std::u16string title;
  window->GetPlainTitle(title);
  EXPECT_EQ(title, u"Romans");
  EXPECT_EQ(doc->GetName(), u"Romans");
  EXPECT_TRUE(doc->IsFrontDocument());
  EXPECT_TRUE(doc->IsCurrentDocument());
}

}  // namespace
