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
#include "foundation/text_convert.h"
#include "foundation/text_sizes_colours.h"
#include "documents/export/single_verse.h"
#include "framework/documents/control.h"
#include "framework/documents/item_operations.h"
#include "panes/graphic/info_rows.h"
#include "panes/tagparse/tag_parse_manager.h"
#include "platform/data/dictionary.h"
#include "platform/drawing/graphics_factories_qt.h"
#include "platform/drawing/render_qt.h"
#include "platform/drawing/rgb_colour_ops.h"
#include "platform/menus/menu_items.h"
#include "platform/menus/menus.h"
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

// The info pane's view; tests may draw it into a picture of their own.
class TTestInfoPaneView : public TInfoPaneView {
 public:
  using TInfoPaneView::TInfoPaneView;
  using TInfoPaneView::SetOwnRender;
};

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
    if (viewKind == kPaneViewKindBase + kInfoPane) return ViewClassOf<TTestInfoPaneView>();
    if (viewKind != kEntryReference) return TRecordingPaneApp::GetViewClass(viewKind);
    TQuorvaViewClass c;
    c.create = [](TQuorvaView* parent, const Rect& bounds, TQuorvaModel* model) -> TQuorvaView* {
      return new TProtoPaneDocView(parent, bounds, model);
    };
    return c;
  }
};

// A row object whose details are its text; word-list rows show none.
class TDetailsRow : public TInfoDataRec {
 public:
  TDetailsRow(TGraphicPane* pane, std::u16string text, bool details) : TInfoDataRec(pane), fText(std::move(text)), fDetails(details) {}
  bool ShowsDetails() const override { return fDetails; }
  void FillRowDetails(std::u16string& details, bool& ok, bool, bool) override {
    details = u"about " + fText;
    ok = true;
  }
  std::u16string GetText() const override { return fText; }
  void Click(const QuorvaEvent& event) override { ++fClicks; }
  std::u16string fText;
  bool fDetails;
  int fClicks = 0;
};

// The document's scroll bar, keeping its value and maximum.
class TScrollBarDouble : public TControl {
 public:
  explicit TScrollBarDouble(TQuorvaView* parent) : TControl(parent, 1002, 1002, Rect{}) {}
  int32_t GetValue() override { return fValueKept; }
  int32_t GetMaximum() override { return fMaximumKept; }
  void SetValue(int32_t value) override { fValueKept = value; }
  void SetMaximum(int32_t maximum) override { fMaximumKept = maximum; }
  int32_t fValueKept = 0;
  int32_t fMaximumKept = 0;
};

class TInfoWindowDoc : public TTestPaneDoc {
 public:
  using TTestPaneDoc::TTestPaneDoc;
  void AddPaneByName(const std::string& moduleName, int32_t kind, TProtoPane*& pane, bool secondGroup, bool alert,
                     bool& ok) override {
    fAdded.push_back({moduleName, kind, secondGroup});
    pane = nullptr;
    ok = false;
  }
  void StartTimer(int16_t timerKind) override { fTimers.push_back(timerKind); }
  void StopTimer(int16_t timerKind) override { fTimers.push_back(static_cast<int16_t>(-timerKind)); }
  // Started timers, and stopped ones negated.
  std::vector<int16_t> fTimers;
  struct Added {
    std::string name;
    int32_t kind;
    bool secondGroup;
  };
  std::vector<Added> fAdded;
  void MakePane(int32_t kind, TProtoPane*& pane) override {
    if (kind == kInfoPane)
      pane = new TInfoPane(this);
    else
      TTestPaneDoc::MakePane(kind, pane);
  }
};

class InfoPaneViewQtTest : public ::testing::Test {
 protected:
  // Real fonts, so that rows measure as they are drawn.
  static void SetUpTestSuite() {
    int32_t step = 0;
    CreateGraphicsFactories(step);
  }
  void SetUp() override {
    if (!IsMainThread()) RegisterThreadName("Main Thread");
    fSaved = gApplication;
    gApplication = &fApp;
    fSavedPendingHook = gPendingCommandHook;
    gPendingCommandHook = [](const TPendingCommand& command) {
      if (auto* app = dynamic_cast<TRecordingPaneApp*>(gApplication)) app->fPending.push_back(command);
    };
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
    fView = dynamic_cast<TTestInfoPaneView*>(fPane->GetView());
    ASSERT_NE(fView, nullptr);
    dynamic_cast<TProtoPaneDocView*>(fDoc->GetView())->ArrangeItems();
    // Shown as the document shows its panes: the pane's items lie inside it.
    fView->Show(true);
    fPane->fRender = fView->GetRender();  // as the pane's set-up takes it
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
    gPendingCommandHook = fSavedPendingHook;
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
  TPendingCommandHook fSavedPendingHook = nullptr;
  TTempPathOverride fTemp;
  TInfoJobStarter fSavedStarter = nullptr;
  std::unique_ptr<ScopedQtWindows> fQt;
  TRecordingWindow* fWindow = nullptr;
  TInfoWindowDoc* fDoc = nullptr;
  TInfoPane* fPane = nullptr;
  TTestInfoPaneView* fView = nullptr;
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

TEST_F(InfoPaneViewQtTest, RowsAnswerClicksHoverAndDetailsThroughTheirObjects) {
  // Section 8 (topics) open with a topic row and section 10 with a word-list row.
  auto topic = std::make_shared<TDetailsRow>(fPane, u"Covenant", true);
  auto word = std::make_shared<TWordListRec>(fPane);
  word->fWord = "logos";
  word->fLemma = "G3056";
  word->fThirdText = "word";
  for (auto [section, rec] : {std::pair<int16_t, std::shared_ptr<TInfoDataRec>>{8, topic}, {10, word}}) {
    TInfoSectionBox& s = fPane->WorkerSections()[section - 1];
    s.rows = {MakeInfoRowBox(rec)};
    s.visible = true;
    fPane->SetInfoSectionExpanded(section, true);
    fPane->TakeInfoPaneResults(section);
  }
  // Measured in the row fonts, and again at a larger size.
  const int32_t width = fPane->Sections()[7].rows[0].width;
  EXPECT_GT(width, 20);
  fPane->StepSize(false);
  EXPECT_GT(fPane->Sections()[9].rows[0].width, 0);
  EXPECT_GT(fPane->Sections()[7].rows[0].width + fPane->Sections()[9].rows[0].width, width + 1);
  const int32_t larger = fPane->Sections()[9].rows[0].width;
  fPane->StepSize(true);
  EXPECT_LT(fPane->Sections()[9].rows[0].width, larger) << "the word list's font follows the step";
  const Rect topicRect = fPane->Sections()[7].rows[0].rect;
  const Rect wordRect = fPane->Sections()[9].rows[0].rect;

  QTest::mouseClick(fWidget, Qt::LeftButton, Qt::NoModifier, Inside(topicRect));
  EXPECT_EQ(topic->fClicks, 1);

  HoverHitRec hit;
  hit.point = Point{static_cast<int16_t>(topicRect.top + 2), static_cast<int16_t>(topicRect.left + 2)};
  EXPECT_TRUE(fView->TrackHover(hit));
  EXPECT_TRUE(hit.headerOrLink);
  hit = HoverHitRec{};
  hit.point = Point{static_cast<int16_t>(topicRect.bottom + 30), 2};
  EXPECT_FALSE(fView->TrackHover(hit));

  TSingleVerse details;
  TDictionary results;
  TDictionary params;
  fView->UpdateInstantDetails(&params, &details, PackDetailsPoint(Point{static_cast<int16_t>(topicRect.top + 2),
                                                                        static_cast<int16_t>(topicRect.left + 2)}),
                              &results);
  EXPECT_EQ(details.fChars.substr(0, static_cast<size_t>(details.fNumChars)), "about Covenant");
  int32_t type = 0;
  EXPECT_TRUE(GetDictionaryLongIntOK(&results, kDetailsTypeKey, type));
  EXPECT_EQ(type, kDetailsInfoPaneRow);

  // A word-list row fills none and clears what was shown.
  TDictionary results2;
  fView->UpdateInstantDetails(&params, &details, PackDetailsPoint(Point{static_cast<int16_t>(wordRect.top + 2),
                                                                        static_cast<int16_t>(wordRect.left + 2)}),
                              &results2);
  EXPECT_EQ(details.fNumChars, 0);
  bool updated = false;
  EXPECT_TRUE(GetDictionaryBooleanOK(&results2, kDetailsDidUpdateKey, updated));
  EXPECT_TRUE(updated);
  EXPECT_FALSE(GetDictionaryLongIntOK(&results2, kDetailsTypeKey, type));

  // The context menu over the topic offers its articles; elsewhere it does not.
  TMenu* menu = NewUntitledPopupMenu();
  EXPECT_TRUE(fView->BuildContextMenu(0, menu, Point{static_cast<int16_t>(topicRect.top + 2),
                                                     static_cast<int16_t>(topicRect.left + 2)}, nullptr, nullptr));
  EXPECT_EQ(menu->CountItems(), 4);
  EXPECT_TRUE(IsMenuItemEnabled(menu, 2));
  EXPECT_EQ(fPane->fContextTopic, u"Covenant");
  FreeMenu(menu);
  menu = NewUntitledPopupMenu();
  fView->BuildContextMenu(0, menu, Point{static_cast<int16_t>(wordRect.top + 2), static_cast<int16_t>(wordRect.left + 2)},
                          nullptr, nullptr);
  EXPECT_FALSE(IsMenuItemEnabled(menu, 2));
  EXPECT_TRUE(fPane->fContextTopic.empty());
  fView->DoContextMenuCommand(kInfoContextMenu, 1, Point{}, 0, menu, nullptr, nullptr);
  fView->DoContextMenuCommand(kInfoContextMenu, 4, Point{}, 0, menu, nullptr, nullptr);
  fView->DoContextMenuCommand(kInfoTopicSubmenu, 3, Point{}, 0, menu, nullptr, nullptr);
  FreeMenu(menu);
  ASSERT_EQ(fApp.fPending.size(), 3u);
  EXPECT_EQ(fApp.fPending[0].menu, 140);
  EXPECT_EQ(fApp.fPending[0].item, 1);
  EXPECT_EQ(fApp.fPending[1].menu, static_cast<int16_t>(65503));
  EXPECT_EQ(fApp.fPending[1].item, 101);
  EXPECT_EQ(fApp.fPending[2].menu, static_cast<int16_t>(65501));
  EXPECT_EQ(fApp.fPending[2].item, 3);
}

TEST_F(InfoPaneViewQtTest, TheSecondTitleOpensTheOutlinesToolAsAToolPane) {
  fPane->fSecondTitle = u"The Word Became Flesh";
  fPane->fHeadingFromText = false;
  RelayoutInfoPane(fPane);
  // The title is centred; beside it the line is no link.
  const QPoint heading((fPane->fContentRect.left + fPane->fContentRect.right) / 2, fPane->fContentRect.top + 5);
  HoverHitRec hit;
  hit.point = Point{static_cast<int16_t>(heading.y()), static_cast<int16_t>(heading.x())};
  EXPECT_TRUE(fView->TrackHover(hit));
  hit = HoverHitRec{};
  hit.point = Point{static_cast<int16_t>(heading.y()), static_cast<int16_t>(fPane->fContentRect.left + 2)};
  EXPECT_FALSE(fView->TrackHover(hit));
  QTest::mouseClick(fWidget, Qt::LeftButton, Qt::NoModifier, heading);
  QTest::mouseClick(fWidget, Qt::LeftButton, Qt::ShiftModifier, heading);
  ASSERT_EQ(fDoc->fAdded.size(), 2u);
  EXPECT_EQ(fDoc->fAdded[0].name, "Outlines");
  EXPECT_EQ(fDoc->fAdded[0].kind, 3);
  EXPECT_TRUE(fDoc->fAdded[0].secondGroup);
  EXPECT_FALSE(fDoc->fAdded[1].secondGroup) << "Shift keeps it in the first group";
}

TEST_F(InfoPaneViewQtTest, ThePaneDrawsItsSectionsWithTheSelectedReferenceMarked) {
  fPane->fTitleLabel = u"John 1:1";
  fPane->fSecondTitle = u"The Word Became Flesh";
  QTest::mouseClick(fWidget, Qt::LeftButton, Qt::NoModifier, HeaderOf(7));
  fPane->Sections()[6].rows[1].selected = true;
  Rect bounds{};
  fView->GetLocalBounds(bounds);
  TImageRenderTarget target(QSize(bounds.right, bounds.bottom), 1.0);
  auto* render = new TRender();
  render->SetTarget(&target);
  fView->SetOwnRender(render);
  render->BeginDrawing();
  bool drawn = false;
  fView->Draw(drawn);
  render->EndDrawing();
  EXPECT_TRUE(drawn);
  EXPECT_EQ(render->StateDepth(), 0u) << "every saved state is restored";
  fView->SetOwnRender(nullptr);

  const QImage& picture = target.Image();
  auto colour = [](const RGBColor& c) { return QColor(c.red >> 8, c.green >> 8, c.blue >> 8); };
  RGBColor selection;
  GetSelectionColor(false, selection);
  const Rect& r = fPane->Sections()[6].rows[1].rect;
  EXPECT_EQ(picture.pixelColor(r.left + 1, r.top + 1), colour(selection)) << "the selected reference";
  const Rect& other = fPane->Sections()[6].rows[2].rect;
  EXPECT_NE(picture.pixelColor(other.left + 1, other.top + 1), colour(selection));
  // The separator under section 7 is a line in theme colour 9.
  RGBColor line;
  GetThemeBkgrColor(9, !fView->IsActive(), line);
  const Rect& sep = fPane->Sections()[6].separator;
  EXPECT_EQ(picture.pixelColor((sep.left + sep.right) / 2, sep.top), colour(line));
}

TEST_F(InfoPaneViewQtTest, ScrollingFollowsSectionDragsAtTheEdgesAndTheContentsHeight) {
  auto* bar = new TScrollBarDouble(fDoc->GetView());
  gRows[1] = 200;
  fPane->SectionStates()[0].limit = 100;
  UpdateAllInfo(fPane, 1);
  fPane->AdjustScrollBar(false);
  ASSERT_GT(bar->fMaximumKept, 100) << "more than the pane shows";
  Rect bounds{};
  fView->GetLocalBounds(bounds);
  const int16_t savedKind = gCurrentDragKind;
  gCurrentDragKind = kInfoDragKind;
  // 5 pixels above the bottom: 45 into the 50-pixel band scrolls 45 / 5 + 1 down.
  EXPECT_EQ(fPane->GetDropTarget(Point{static_cast<int16_t>(bounds.bottom - 5), 100}), fPane);
  EXPECT_EQ(fPane->fVertOffset, 10);
  EXPECT_EQ(fDoc->fTimers.back(), 21) << "the document's timer repeats it";
  // 20 pixels below the top: 30 into the band scrolls 30 / 5 + 1 up.
  fPane->GetDropTarget(Point{static_cast<int16_t>(bounds.top + 20), 100});
  EXPECT_EQ(fPane->fVertOffset, 3);
  fPane->GetDropTarget(Point{static_cast<int16_t>(bounds.top + 20), 100});
  EXPECT_EQ(fPane->fVertOffset, 0);
  // At the top already, or in the middle: no scrolling, the timer stops.
  fPane->GetDropTarget(Point{static_cast<int16_t>(bounds.top + 20), 100});
  EXPECT_EQ(fPane->fVertOffset, 0);
  EXPECT_EQ(fDoc->fTimers.back(), -21);
  fPane->GetDropTarget(Point{static_cast<int16_t>((bounds.top + bounds.bottom) / 2), 100});
  EXPECT_EQ(fDoc->fTimers.back(), -21);
  // Other drags do not scroll.
  gCurrentDragKind = 15;
  fPane->GetDropTarget(Point{static_cast<int16_t>(bounds.bottom - 5), 100});
  EXPECT_EQ(fPane->fVertOffset, 0);
  gCurrentDragKind = savedKind;

  // Scrolled to the end, then section 1 closes: the offset comes back within
  // the shorter content and the sections stand where it puts them.
  fPane->fVertOffset = bar->fMaximumKept;
  RelayoutInfoPane(fPane);
  QTest::mouseClick(fWidget, Qt::LeftButton, Qt::NoModifier, HeaderOf(1));
  ASSERT_FALSE(fPane->IsInfoSectionExpanded(1));
  EXPECT_LE(fPane->fVertOffset, bar->fMaximumKept);
  EXPECT_EQ(bar->fValueKept, fPane->fVertOffset);
  EXPECT_EQ(fPane->Sections()[0].header.top, fPane->fContentRect.top + 8 - fPane->fVertOffset);
}

TEST_F(InfoPaneViewQtTest, APressOnAReferenceStaysItsClickAndADragShowsTheReferencesTogether) {
  fPane->SetInfoSectionExpanded(7, true);
  TInfoSectionBox& work = fPane->WorkerSections()[6];
  work.rows.clear();
  for (const char* ref : {"Gen 1:1", "Gen 1:2", "Gen 1:3"}) {
    auto rec = std::make_shared<TCrossRefRec>(fPane);
    rec->fLevel = 1;
    rec->fModuleName = "KJV";
    rec->fRefText = ref;
    rec->fDisplayText = AnsiToUStr(ref);
    work.rows.push_back(MakeInfoRowBox(rec));
  }
  work.visible = true;
  fPane->TakeInfoPaneResults(7);
  const TInfoSectionBox& refs = fPane->Sections()[6];
  ASSERT_EQ(refs.rows.size(), 3u);

  QTest::mouseClick(fWidget, Qt::LeftButton, Qt::NoModifier, Inside(refs.rows[1].rect));
  EXPECT_EQ(fApp.fOpenedRefs, std::vector<std::string>{"KJV|Gen 1:2"});
  EXPECT_TRUE(fApp.fShownVerses.empty());
  for (const TInfoRowBox& row : refs.rows) EXPECT_FALSE(row.selected);

  const QPoint above(refs.rows[0].rect.left + 2, refs.rows[0].rect.top - 1);
  QTest::mousePress(fWidget, Qt::LeftButton, {}, above);
  QTest::mouseMove(fWidget, Inside(refs.rows[0].rect));
  QTest::mouseMove(fWidget, Inside(refs.rows[2].rect));
  QTest::mouseRelease(fWidget, Qt::LeftButton, {}, Inside(refs.rows[2].rect));
  ASSERT_EQ(fApp.fShownVerses.size(), 1u);
  EXPECT_EQ(fApp.fShownVerses[0].first, "KJV");
  EXPECT_EQ(fApp.fShownVerses[0].second, "Gen 1:1; Gen 1:2; Gen 1:3");
  EXPECT_EQ(fApp.fOpenedRefs.size(), 1u) << "the drag opens no single reference";
}

TEST_F(InfoPaneViewQtTest, CoversCarryTheirNamesAboveTheirBottomEdge) {
  fPane->fBookCovers = true;
  TInfoSectionBox& work = fPane->WorkerSections()[0];
  work.rows.clear();
  auto rec = std::make_shared<TRefsRec>(fPane, 1);
  rec->fModuleName = "WWWWWW";
  rec->fDisplayName = u"WWWWWW";
  work.rows.push_back(MakeInfoRowBox(rec));
  work.visible = true;
  fPane->TakeInfoPaneResults(1);
  const Rect tile = fPane->Sections()[0].rows[0].rect;
  ASSERT_GT(tile.bottom - tile.top, 60) << "covers are laid out as tiles";

  Rect bounds{};
  fView->GetLocalBounds(bounds);
  TImageRenderTarget target(QSize(bounds.right, bounds.bottom), 1.0);
  auto* render = new TRender();
  render->SetTarget(&target);
  fView->SetOwnRender(render);
  render->BeginDrawing();
  bool drawn = false;
  fView->Draw(drawn);
  render->EndDrawing();
  fView->SetOwnRender(nullptr);
  const QImage& picture = target.Image();
  const QColor paper = picture.pixelColor(tile.left + 1, tile.top + 1);
  auto inked = [&](int32_t top, int32_t bottom) {
    for (int32_t y = top; y < bottom; ++y)
      for (int32_t x = tile.left; x < tile.right; ++x)
        if (picture.pixelColor(x, y) != paper) return true;
    return false;
  };
  EXPECT_TRUE(inked(tile.bottom - 33, tile.bottom - 20)) << "the name sits 23 above the tile's bottom";
  EXPECT_FALSE(inked(tile.top, tile.bottom - 45)) << "no cover picture yet, and no name over it";
}
