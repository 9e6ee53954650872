// The bookmark click through the toolkit: a Shift+Alt click on a unit of a
// pane's text toggles that unit's bookmark; a plain click leaves none.

#include <QTest>
#include <QWidget>
#include <gtest/gtest.h>

#include "../../framework/documents/framework_fixture.h"
#include "../../framework/target/scoped_qt_windows.h"
#include "../text/unit_group_fixture.h"
#include "bookmark_test_support.h"
#include "controls/control_windows_qt.h"
#include "controls/user_text_controls.h"
#include "app/commands/document_menu_items.h"
#include "app/messages/sync_content.h"
#include "app/messages/sync_messages.h"
#include "platform/data/dialog_items.h"

using namespace panetest;

namespace {

// Documents get a view with a child window of its own, as in the program.
class TWindowBookmarkApp : public TRecordingPaneApp {
 public:
  TQuorvaViewClass GetViewClass(int16_t viewKind) override {
    if (viewKind == kEntryReference) return ViewClassOf<TTargetCustomView>();
    return TRecordingPaneApp::GetViewClass(viewKind);
  }
};

class BookmarkClickQtTest : public BookmarkTest {
 protected:
  void SetUp() override {
    BookmarkTest::SetUp();
    if (!IsMainThread()) RegisterThreadName("Main Thread");
    gApplication = &fWindowApp;
    fQt = std::make_unique<ScopedQtWindows>();
    InstallControlWindows();
    InstallPaneBookmarkHooks();
    fWindow = new TRecordingWindow();
    fWindow->ShowWindow(true);
    fWindowDoc = new TBookmarkDoc(fWindow->GetRootModel());
    fWindowDoc->fRefList = fList.get();
    ASSERT_TRUE(fWindow->AddDocument(fWindowDoc));
  }
  void TearDown() override {
    while (fWindowApp.fWindows.Count() > 0) delete fWindowApp.fWindows.GetWindow(1);
    RemoveControlWindows();
    fQt.reset();
    gPaneBookmarkClickHook = nullptr;
    gSyncHooks.reloadBookmarks = nullptr;
    gDocumentItemHooks.moduleHasBookmarks = nullptr;
    gSyncContentHooks.mergeFiles = nullptr;
    BookmarkTest::TearDown();
  }

  // The pane texts' rows measure with these until the window goes.
  textlay::FixedMetricsScope fMetrics;
  textlay::TFixedMetricsRender fRender;
  TWindowBookmarkApp fWindowApp;
  std::unique_ptr<ScopedQtWindows> fQt;
  TRecordingWindow* fWindow = nullptr;
  TBookmarkDoc* fWindowDoc = nullptr;
};

}  // namespace

TEST_F(BookmarkClickQtTest, AShiftAltClickOnAVerseTogglesItsBookmark) {
  for (int32_t unit = 1; unit <= 20; ++unit) fList->AddRef(100 + unit);
  fWindowDoc->SetViewSize(600, 816);
  TProtoPane* pane = fWindowDoc->Add(kTextPane);
  fWindowDoc->ArrangePanes();
  // The pane owns its text; every unit is one row of one 10-high line.
  auto* group = new panetexttest::TUnitGroup(&fRender, nullptr);
  pane->fPaneText = group;
  std::unique_ptr<TControlItemInfo> info(pane->GetItemInfo(kPaneTextItem));
  auto* textInfo = dynamic_cast<TStaticUserTextItemInfo*>(info.get());
  ASSERT_NE(textInfo, nullptr);
  auto* control = new TUserTextGrpControl(pane->GetView(), *textInfo, Rect{30, 0, 330, 400}, kPaneTextItem);
  group->fVerseCount = 20;
  group->ScrollToElement(1, false, false, false, true);
  ASSERT_GT(group->RowCount(), 4);

  control->Show();
  QWidget* widget = ControlWidget(control);
  ASSERT_NE(widget, nullptr);
  widget->window()->show();
  const float rowTop = group->RowTop(4);
  const QPoint fourthUnit(40, static_cast<int>(rowTop) + 2);
  ASSERT_EQ(group->VerseAtPoint(PointF{40, rowTop + 2}), 4);

  QTest::mouseClick(widget, Qt::LeftButton, Qt::NoModifier, fourthUnit);
  EXPECT_TRUE(gBookmarks == nullptr || gBookmarks->Count() == 0);

  QTest::mouseClick(widget, Qt::LeftButton, Qt::ShiftModifier | Qt::AltModifier, fourthUnit);
  ASSERT_NE(gBookmarks, nullptr);
  ASSERT_EQ(gBookmarks->Count(), 1);
  int32_t index = 0;
  EXPECT_TRUE(GetDictionaryLongIntOK(dynamic_cast<TDictionary*>(gBookmarks->Get(1)), kBookmarkIndexKey, index));
  EXPECT_EQ(index, 104);
  EXPECT_EQ(ReadJSONFile(SettingsFile()).size(), 1u);

  QTest::mouseClick(widget, Qt::LeftButton, Qt::ShiftModifier | Qt::AltModifier, fourthUnit);
  EXPECT_EQ(gBookmarks->Count(), 0);
  EXPECT_EQ(ReadJSONFile(SettingsFile()), nlohmann::json::array());
}
