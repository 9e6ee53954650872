// The info pane shown in a window through the toolkit: clicks on section
// headers, the cross-reference marquee, dragging a section title, and the
// word-list and own-tool items that hide when scrolled out of the content.

#include <QTest>
#include <QWidget>
#include <gtest/gtest.h>


#include "../../framework/documents/framework_fixture.h"
#include "../../framework/target/scoped_qt_windows.h"
#include "info_table_double.h"
#include "controls/control_factory.h"
#include "controls/control_windows_qt.h"
#include "foundation/setting_descriptors.h"
#include "foundation/settings_cache.h"
#include "framework/documents/item_operations.h"
#include "panes/core/pane_test_support.h"
#include "panes/document/pane_doc_view.h"
#include "panes/graphic/graphic_services.h"
#include "panes/graphic/info_pane.h"
#include "panes/graphic/info_pane_view.h"
#include "platform/drawing/bitmap_render.h"
#include "platform/windows/dragging.h"
#include "platform/windows/dragging_qt.h"
#include "platform/windows/window_qt.h"
#include "qvnutils/drag_drop.h"
#include "support/temp_path_override.h"

using namespace panetest;

namespace {

using infotest::FillFromTable;
using infotest::OrderStore;
auto& gRows = infotest::gRows;

class TInfoViewApp : public TRecordingPaneApp {
 public:
  // Item controls as the program makes them.
  void MakeDialogControl(TQuorvaView* view, int16_t item, TControlItemInfo* info) override {
    if (view == nullptr || info == nullptr) return;
    Rect r{};
    if (auto* model = dynamic_cast<TQuorvaHybrid*>(view->GetModel())) model->GetItemRect(item, r);
    TControl* control = nullptr;
    CreateControlOfKind(item, r, info, control, view);
  }
  TQuorvaViewClass GetViewClass(int16_t viewKind) override {
    if (viewKind == kPaneViewKindBase + kInfoPane) return ViewClassOf<TInfoPaneView>();
    if (viewKind != kEntryReference) return TRecordingPaneApp::GetViewClass(viewKind);
    TQuorvaViewClass c;
    c.create = [](TQuorvaView* parent, const Rect& bounds, TQuorvaModel* model) -> TQuorvaView* {
      return new TProtoPaneDocView(parent, bounds, model);
    };
    return c;
  }
};

class TInfoWindowDoc : public TTestPaneDoc {
 public:
  using TTestPaneDoc::TTestPaneDoc;
  void MakePane(int32_t kind, TProtoPane*& pane) override {
    if (kind == kInfoPane)
      pane = new TInfoPane(this);
    else
      TTestPaneDoc::MakePane(kind, pane);
  }
};

class InfoPaneViewQtTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!IsMainThread()) RegisterThreadName("Main Thread");
    fSaved = gApplication;
    gApplication = &fApp;
    SetSettingsPathResolver([this](ESettingsLocation loc) { return fTemp.Path() + SettingsFileName(loc); });
    OrderStore::Install();
    fSavedStarter = gInfoJobStarter;
    gInfoJobStarter = FillFromTable;
    gRows = {{1, 30}, {7, 6}, {8, 3}, {10, 8}};
    gLocalizableStrResource = &fLists;
    gInternalStrResource = &fLists;
    for (int16_t n = 1; n <= kInfoSectionCount; ++n) fLists.fTexts[{kInfoSectionTitleList, n}] = "Section " + std::to_string(n);
    fQt = std::make_unique<ScopedQtWindows>();
    InstallControlWindows();
    fWindow = new TRecordingWindow();
    fWindow->ShowWindow(true);
    fDoc = new TInfoWindowDoc(fWindow->GetRootModel());
    ASSERT_TRUE(fWindow->AddDocument(fDoc));
    fDoc->SetViewSize(600, 816);
    fPane = dynamic_cast<TInfoPane*>(fDoc->Add(kInfoPane));
    ASSERT_NE(fPane, nullptr);
    fView = dynamic_cast<TInfoPaneView*>(fPane->GetView());
    ASSERT_NE(fView, nullptr);
    dynamic_cast<TProtoPaneDocView*>(fDoc->GetView())->ArrangeItems();
    fPane->InitInfoSections(0, 0, 0, 0, 1);
    fPane->SetupInfoItems();
    UpdateAllInfo(fPane, 0);
    fWidget = WidgetOf(fView);
    ASSERT_NE(fWidget, nullptr);
    fWidget->window()->show();
  }
  void TearDown() override {
    gQtDragExec = nullptr;
    QvnUtilsSetDragProvider(nullptr);
    while (fApp.fWindows.Count() > 0) delete fApp.fWindows.GetWindow(1);
    RemoveControlWindows();
    fQt.reset();
    FreeDragCursors();
    gInfoJobStarter = fSavedStarter;
    ResetInfoSettingsStore();
    FreeAllSettingsCaches();
    SetSettingsPathResolver({});
    gLocalizableStrResource = nullptr;
    gInternalStrResource = nullptr;
    gApplication = fSaved;
  }
  static QWidget* WidgetOf(TQuorvaView* view) {
    auto* native = dynamic_cast<TQtNativeWindow*>(view->GetWindowHandle());
    return native != nullptr ? native->Widget() : nullptr;
  }
  QPoint HeaderOf(int16_t section) const {
    const Rect& r = fPane->Sections()[section - 1].header;
    return QPoint(r.left + 4, r.top + 4);
  }
  static QPoint Inside(const Rect& r) { return QPoint(r.left + 2, r.top + 2); }

  TInfoViewApp fApp;
  TMapStrResource fLists;
  TEntryApplication* fSaved = nullptr;
  TTempPathOverride fTemp;
  TInfoJobStarter fSavedStarter = nullptr;
  std::unique_ptr<ScopedQtWindows> fQt;
  TRecordingWindow* fWindow = nullptr;
  TInfoWindowDoc* fDoc = nullptr;
  TInfoPane* fPane = nullptr;
  TInfoPaneView* fView = nullptr;
  QWidget* fWidget = nullptr;
};

}  // namespace

TEST_F(InfoPaneViewQtTest, AHeaderClickTogglesItsSectionAndKeepsTheOpenSections) {
  ASSERT_TRUE(fPane->IsInfoSectionExpanded(1));
  ASSERT_FALSE(fPane->IsInfoSectionExpanded(7));
  QTest::mouseClick(fWidget, Qt::LeftButton, Qt::NoModifier, HeaderOf(7));
  EXPECT_TRUE(fPane->IsInfoSectionExpanded(7));
  EXPECT_EQ(GetIntSetting(kSettingInfoPaneDefaultOpen), 1 | 1 << 6);
  ASSERT_EQ(fPane->Sections()[6].rows.size(), 6u) << "the opened section is fetched again";

  // Alt: no toggle, nothing written.
  QTest::mouseClick(fWidget, Qt::LeftButton, Qt::AltModifier, HeaderOf(7));
  EXPECT_TRUE(fPane->IsInfoSectionExpanded(7));
  EXPECT_EQ(GetIntSetting(kSettingInfoPaneDefaultOpen), 1 | 1 << 6);

  QTest::mouseClick(fWidget, Qt::LeftButton, Qt::NoModifier, HeaderOf(1));
  EXPECT_FALSE(fPane->IsInfoSectionExpanded(1));
  EXPECT_EQ(GetIntSetting(kSettingInfoPaneDefaultOpen), 1 << 6);
  EXPECT_FALSE(fDoc->fActivated.empty()) << "the click makes the pane current";
}

TEST_F(InfoPaneViewQtTest, AMarqueeOverCrossReferencesShowsThemTogether) {
  QTest::mouseClick(fWidget, Qt::LeftButton, Qt::NoModifier, HeaderOf(7));
  const TInfoSectionBox& refs = fPane->Sections()[6];
  ASSERT_EQ(refs.rows.size(), 6u);
  const QPoint above(refs.rows[0].rect.left + 2, refs.rows[0].rect.top - 1);
  QTest::mousePress(fWidget, Qt::LeftButton, {}, above);
  QTest::mouseMove(fWidget, Inside(refs.rows[1].rect));
  QTest::mouseMove(fWidget, Inside(refs.rows[3].rect));
  EXPECT_TRUE(refs.rows[1].selected);
  EXPECT_TRUE(refs.rows[3].selected);
  EXPECT_FALSE(refs.rows[0].selected);
  QTest::mouseRelease(fWidget, Qt::LeftButton, {}, Inside(refs.rows[3].rect));
  ASSERT_EQ(fApp.fShownVerses.size(), 1u);
  EXPECT_EQ(fApp.fShownVerses[0].first, "M7");
  EXPECT_EQ(fApp.fShownVerses[0].second, "7:2; 7:3; 7:4");
  EXPECT_FALSE(refs.rows[1].selected);
}

TEST_F(InfoPaneViewQtTest, DraggingASectionTitleToAnotherBoundaryMovesTheSection) {
  // Shown in order: 1, 7, 8, 10, 11. Section 10's title is dragged into the
  // upper half of 7's band; the toolkit's drag hands the moves to the document.
  const Rect title10 = fPane->Sections()[9].header;
  const QPoint grab(title10.right + 6, title10.bottom - 6);
  std::vector<Point> path;
  InstallQtDragAndDrop();
  int drags = 0;
  gQtDragExec = [&](QDrag&, Qt::DropActions) {
    ++drags;
    EXPECT_EQ(gCurrentDragKind, kInfoDragKind);
    for (Point p : path) {
      Point inDoc{static_cast<int16_t>(p.v + fPane->fFrame.top), static_cast<int16_t>(p.h + fPane->fFrame.left)};
      fDoc->DragOver(0, kDropItem, inDoc);
    }
    Point last = path.back();
    fDoc->Drop(0, kDropItem, Point{static_cast<int16_t>(last.v + fPane->fFrame.top),
                                   static_cast<int16_t>(last.h + fPane->fFrame.left)});
    return Qt::MoveAction;
  };
  const Rect h7 = fPane->Sections()[6].header;
  path = {Point{static_cast<int16_t>(h7.top + 1), 100}};
  QTest::mousePress(fWidget, Qt::LeftButton, {}, grab);
  QTest::mouseMove(fWidget, grab + QPoint(0, 12));
  QTest::mouseRelease(fWidget, Qt::LeftButton, {}, grab + QPoint(0, 12));
  ASSERT_EQ(drags, 1) << "a window drag ran";
  EXPECT_EQ(fPane->Order(), (TInfoOrder{1, 10, 7, 8, 2, 9, 3, 4, 5, 6, 11}));
  ASSERT_EQ(OrderStore::writes.size(), 1u);
  EXPECT_EQ(OrderStore::writes[0], fPane->Order());
  EXPECT_FALSE(fPane->IsInfoSectionExpanded(10)) << "a drag is no header click";

  // The boundary it already has: nothing moves, nothing is written.
  const Rect moved10 = fPane->Sections()[9].header;
  const Rect moved7 = fPane->Sections()[6].header;
  path = {Point{static_cast<int16_t>(moved7.top + 1), 100}};
  const QPoint again(moved10.right + 6, moved10.bottom - 6);
  QTest::mousePress(fWidget, Qt::LeftButton, {}, again);
  QTest::mouseMove(fWidget, again + QPoint(0, 12));
  QTest::mouseRelease(fWidget, Qt::LeftButton, {}, again + QPoint(0, 12));
  EXPECT_EQ(fPane->Order(), (TInfoOrder{1, 10, 7, 8, 2, 9, 3, 4, 5, 6, 11}));
  EXPECT_EQ(OrderStore::writes.size(), 1u);
}

TEST_F(InfoPaneViewQtTest, TheWordListAndOwnToolItemsHideWhenScrolledOutAndReturn) {
  // Few rows in section 1, so that everything fits at first.
  gRows[1] = 3;
  UpdateAllInfo(fPane, 1);
  // Open the word list: its popups show beside its title.
  QTest::mouseClick(fWidget, Qt::LeftButton, Qt::NoModifier, HeaderOf(10));
  ASSERT_TRUE(fPane->IsInfoSectionExpanded(10));
  fView->AdjustScrollBars();
  for (int16_t item : {kInfoWordListSortItem, kInfoWordListTypeItem, kInfoCustomiseToolsItem}) {
    ASSERT_TRUE(HasItem(fView, item)) << item;
    EXPECT_FALSE(IsItemHidden(fView, item)) << item;
  }
  Rect sort{};
  GetItemBounds(fView, kInfoWordListSortItem, sort);
  const Rect& header10 = fPane->Sections()[9].header;
  EXPECT_EQ(sort.top, header10.top + 2);
  EXPECT_GT(sort.left, header10.right + 12);

  // Scrolled so far that section 10's header stands above the content.
  fPane->fVertOffset = header10.top - fPane->fContentRect.top + 40;
  RelayoutInfoPane(fPane);
  EXPECT_TRUE(IsItemHidden(fView, kInfoWordListSortItem));
  EXPECT_TRUE(IsItemHidden(fView, kInfoWordListTypeItem));
  const Rect& header11 = fPane->Sections()[10].header;
  EXPECT_EQ(IsItemHidden(fView, kInfoCustomiseToolsItem), header11.top + 1 < fPane->fContentRect.top);

  fPane->fVertOffset = 0;
  RelayoutInfoPane(fPane);
  for (int16_t item : {kInfoWordListSortItem, kInfoWordListTypeItem, kInfoCustomiseToolsItem})
    EXPECT_FALSE(IsItemHidden(fView, item)) << item;
}
