// A text pane in a window of the toolkit: made by the pane factory and set
// up with its header and text item, it shows its text; its module popup
// switches the module (a module that does not open changes nothing, Shift
// adds a version column), its size steps stop at 1 and 19, a highlight
// applied while highlights are hidden shows them again, and its view turns
// short clicks into the HoverPick lookup (at once, or deferred until a
// double click cancels it); a press in its text hands it the keyboard.

#include <cctype>
#include <QColor>
#include <QFontDatabase>
#include <QImage>
#include <QTest>
#include <QWidget>
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "../../framework/documents/framework_fixture.h"
#include "../../framework/target/scoped_qt_windows.h"
#include "../panetext/pane_text_fixture.h"
#include "app/menus/display_menus.h"
#include "panes/core/pane_menu_facts.h"
#include "controls/control_factory.h"
#include "controls/control_windows_qt.h"
#include "documents/core/document_hooks.h"
#include "foundation/setting_descriptors.h"
#include "foundation/settings_cache.h"
#include "foundation/text_convert.h"
#include "framework/documents/control.h"
#include "framework/documents/item_operations.h"
#include "framework/modules/module_icons.h"
#include "framework/services/module_titles.h"
#include "panes/lookup/book_lists.h"
#include "platform/menus/menu_items.h"
#include "platform/menus/menus.h"
#include "settings/records/display_rec.h"
#include "settings/records/folder_rec.h"
#include "highlights/color_hilite.h"
#include "highlights/hilite_files.h"
#include "panes/core/pane_procedures.h"
#include "panes/core/pane_text_elements.h"
#include "panes/document/pane_doc_view.h"
#include "panes/document/text_pane.h"
#include "panes/document/text_pane_view.h"
#include "panes/graphic/pane_view_classes.h"
#include "panes/panetext/pane_highlights.h"
#include "panes/panetext/pane_text.h"
#include "panes/panetext/pane_text_hooks.h"
#include "platform/drawing/graphics_factories_qt.h"
#include "platform/drawing/palette_colours.h"
#include "platform/text/text_services.h"
#include "platform/windows/window_qt.h"
#include "support/temp_path_override.h"

using namespace panetest;
using panetexttest::MakeFixtureTextSpec;
using panetexttest::Verse;

namespace {

int gBeeps = 0;

class TTextPaneApp : public TRecordingPaneApp {
 public:
  void RebuildMenus(int16_t) override { ++fMenuRebuilds; }
  int fMenuRebuilds = 0;
  void MakeDialogControl(TQuorvaView* view, int16_t item, TControlItemInfo* info) override {
    if (view == nullptr || info == nullptr) return;
    Rect r{};
    if (auto* model = dynamic_cast<TQuorvaHybrid*>(view->GetModel())) model->GetItemRect(item, r);
    TControl* control = nullptr;
    CreateControlOfKind(item, r, info, control, view);
  }
  void ShowSelectionInTool(TDocument* document, TObj* object, int32_t value) override {
    fShownLinks.push_back(value);
  }
  std::vector<int32_t> fShownLinks;
  TQuorvaViewClass GetViewClass(int16_t viewKind) override {
    if (viewKind == kPaneViewKindBase + kTextPane) return ViewClassOf<TPaneView>();
    if (viewKind != kEntryReference) return TRecordingPaneApp::GetViewClass(viewKind);
    TQuorvaViewClass c;
    c.create = [](TQuorvaView* parent, const Rect& bounds, TQuorvaModel* model) -> TQuorvaView* {
      return new TProtoPaneDocView(parent, bounds, model);
    };
    return c;
  }
};

// The window's HoverPick switch (item 93), holding its value.
class THoverPickSwitch : public TControl {
 public:
  explicit THoverPickSwitch(TQuorvaView* parent) : TControl(parent, kHoverPickItem, kHoverPickItem, Rect{}) {}
  int32_t GetValue() override { return fValueKept; }
  void SetValue(int32_t value) override { fValueKept = value; }
  int32_t fValueKept = 1;
};

class TTextPaneDoc : public TTestPaneDoc {
 public:
  using TTestPaneDoc::TTestPaneDoc;
  void MakePane(int32_t kind, TProtoPane*& pane) override {
    pane = MakeGraphicPaneOfKind(this, kind);
    if (pane == nullptr) TTestPaneDoc::MakePane(kind, pane);
  }
  bool OpenPaneModuleByName(const std::string& name, int32_t kind, TProtoVersion*& module) override {
    auto it = fModules.find(name);
    module = it != fModules.end() ? it->second : nullptr;
    return module != nullptr;
  }
  TObj* GetRefList() override { return fList; }
  void StartTimer(int16_t timerKind) override { fTimers.push_back(timerKind); }
  void StopTimer(int16_t timerKind) override { fTimers.push_back(static_cast<int16_t>(-timerKind)); }
  void LookUpSourceClick(TQuorvaModel* source, bool flag, int32_t a, int32_t b) override {
    fLookups.push_back(source);
  }
  void RefreshAfterPaneChange() override { ++fRefreshes; }
  void SetModuleByName(const std::string& name) override { fMainModuleNames.push_back(name); }
  void DoOKButton(bool, bool, bool& done) override {
    ++fRuns;
    done = true;
  }
  std::vector<std::string> fMainModuleNames;
  int fRuns = 0;
  void ScrollToPosition(int32_t position, bool, bool, bool, bool) override { fScrolledTo.push_back(position); }

  // The first verse's third word is a hit when set.
  bool ShowsHitsInPane(TProtoPane*) override { return fShowHits; }
  bool IsHitModule(TProtoVersion*) override { return fShowHits; }
  void GetVerseHits(TProtoPane*, int32_t verse, TUserTextGrp*, TBoldHit* hits, bool) override {
    if (!fShowHits || hits == nullptr || verse != Verse(1)) return;
    for (const auto& [start, end] : fHitRanges) hits->AddHit(start, end);
  }
  void GetVerseMarkers(TProtoPane*, int32_t verse, std::vector<TVerseMarker>& markers) override {
    if (fShowHits && verse == Verse(1)) markers = fMarkers;
  }
  std::vector<TVerseMarker> fMarkers;
  void GetVerseBars(TProtoPane*, int32_t verse, TBoldHit* bars) override {
    if (!fShowHits || bars == nullptr || verse != Verse(1)) return;
    for (const auto& [start, end] : fBarRanges) bars->AddBar(start, end);
  }
  bool fShowHits = false;
  std::vector<std::pair<int32_t, int32_t>> fHitRanges = {{7, 16}};
  std::vector<std::pair<int32_t, int32_t>> fBarRanges;

  std::map<std::string, TProtoVersion*> fModules;
  TObj* fList = nullptr;
  // Started timers, and stopped ones negated.
  std::vector<int16_t> fTimers;
  std::vector<TQuorvaModel*> fLookups;
  std::vector<int32_t> fScrolledTo;
  int fRefreshes = 0;
};

class TextPaneQtTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    int32_t step = 0;
    CreateGraphicsFactories(step);
    const QString path = QString(QVN_FIXTURES_DIR "/platform/fonts/baerlin_regular.ttf");
    ASSERT_GE(QFontDatabase::addApplicationFont(path), 0);
  }
  void SetUp() override {
    if (!IsMainThread()) RegisterThreadName("Main Thread");
    fSaved = gApplication;
    gApplication = &fApp;
    gLocalizableStrResource = &fLists;
    gInternalStrResource = &fLists;
    fSavedBeep = gErrorBeepHook;
    gBeeps = 0;
    gErrorBeepHook = [] { ++gBeeps; };
    SetSettingsPathResolver([this](ESettingsLocation loc) { return fTemp.Path() + SettingsFileName(loc); });

    fText = OpenText(MakeFixtureTextSpec(), "FIXT");
    // A second text that has a fourth book the first lacks.
    TTextModuleSpec second = MakeFixtureTextSpec();
    second.chapterVerses.push_back({1});
    second.bookNames.push_back("Numbers");
    second.bookAbbrevs.push_back("Num");
    second.verseStarts.push_back(static_cast<int32_t>(second.codes.size()));
    second.codes.push_back(1);
    second.entries.push_back({"In the wilderness.", {18}, {}});
    fSecond = OpenText(second, "SECOND");
    ASSERT_NE(fText, nullptr);
    ASSERT_NE(fSecond, nullptr);
    fList = std::make_unique<TRefList>(fText.get());
    for (int32_t n = 1; n <= 5; ++n) fList->AddRef(Verse(n));

    fQt = std::make_unique<ScopedQtWindows>();
    InstallControlWindows();
    fWindow = new TRecordingWindow();
    fWindow->ShowWindow(true);
    fDoc = new TTextPaneDoc(fWindow->GetRootModel());
    ASSERT_TRUE(fWindow->AddDocument(fDoc));
    fDoc->SetViewSize(400, 500);
    fDoc->fModules = {{"FIXT", fText.get()}, {"SECOND", fSecond.get()}};
    fDoc->fList = fList.get();
    fDoc->fCurrentVerse = 1;
    fDoc->fShowHits = fShowHits;
    new THoverPickSwitch(fDoc->GetView());

    fPane = dynamic_cast<TPane*>(fDoc->Add(kTextPane));
    ASSERT_NE(fPane, nullptr) << "the pane factory makes text panes";
    fPane->Init(fText.get(), false, 1.0, 1.0, false, 0);
    fView = dynamic_cast<TPaneView*>(fPane->GetView());
    ASSERT_NE(fView, nullptr);
    TPaneDisplayRec& display = *fPane->GetDisplayRec();
    display.font = "B\x8Arlin";
    display.showsectionheadings = false;
    display.showbookdividers = false;
    UpdatePaneTextFont(fPane);
    dynamic_cast<TProtoPaneDocView*>(fDoc->GetView())->ArrangeItems();
    fPane->SetTextUnitCount(fList->GetCount());
    fPane->ScrollToUnit(1, false, false, false, true);
    fWidget = WidgetOf(fView);
    ASSERT_NE(fWidget, nullptr);
    fWidget->window()->show();
  }
  bool fShowHits = false;
  void TearDown() override {
    gColorHilite = nullptr;
    gDocumentLayerState = TDocumentLayerState{};
    while (fApp.fWindows.Count() > 0) delete fApp.fWindows.GetWindow(1);
    RemoveControlWindows();
    fQt.reset();
    FreeAllSettingsCaches();
    SetSettingsPathResolver({});
    gErrorBeepHook = fSavedBeep;
    gLocalizableStrResource = nullptr;
    gInternalStrResource = nullptr;
    gApplication = fSaved;
  }
  std::unique_ptr<TVersion> OpenText(TTextModuleSpec spec, const std::string& name) {
    spec.moduleName = name;
    const std::string path = fTemp.Path() + name + ".qvt";
    EXPECT_TRUE(WriteTextModule(spec).WriteFile(path));
    bool err = false;
    std::unique_ptr<TVersion> text = TVersion::Create(OpenModuleTestFile(path), err, false, 0);
    EXPECT_FALSE(err);
    return text;
  }
  static QWidget* WidgetOf(TQuorvaView* view) {
    auto* native = dynamic_cast<TQtNativeWindow*>(view->GetWindowHandle());
    return native != nullptr ? native->Widget() : nullptr;
  }
  TPaneText* Text() { return dynamic_cast<TPaneText*>(fPane->GetPaneText()); }
  std::string RowChars(int32_t row) {
    TText* text = Text()->Row(row)->Text(1);
    return text->fChars->GetStr(0, text->fLength);
  }
  std::string Popup() {
    std::u16string shown;
    GetItemTextW(fView, kPaneModulePopupItem, shown);
    return UStrToMacRoman(shown);
  }
  QuorvaEvent Event(bool shift = false) {
    QuorvaEvent event;
    InitEventRecord(event);
    event.shift = shift;
    return event;
  }
  // A press at `down` and a release at `up` of one click on the pane's text.
  void ClickText(Point down, Point up) {
    TControl* text = FindItemControl(fView, kPaneTextItem);
    ASSERT_NE(text, nullptr);
    QuorvaEvent event = Event();
    event.where = down;
    int16_t tracking = 1;
    bool cont = true;
    fView->ChildMouseDown(down, text, event, tracking, cont);
    event.where = up;
    bool handled = false;
    fView->ChildClick(text, event, 0, 1, handled);
  }

  textlay::FixedMetricsScope fMetrics;
  TTextPaneApp fApp;
  TMapStrResource fLists;
  TEntryApplication* fSaved = nullptr;
  TErrorBeepHook fSavedBeep = nullptr;
  TTempPathOverride fTemp;
  std::unique_ptr<TVersion> fText;
  std::unique_ptr<TVersion> fSecond;
  std::unique_ptr<TRefList> fList;
  std::unique_ptr<ScopedQtWindows> fQt;
  TRecordingWindow* fWindow = nullptr;
  TTextPaneDoc* fDoc = nullptr;
  TPane* fPane = nullptr;
  TPaneView* fView = nullptr;
  QWidget* fWidget = nullptr;
};

}  // namespace

TEST_F(TextPaneQtTest, ShowsItsTextWithItsHeader) {
  ASSERT_NE(Text(), nullptr);
  EXPECT_EQ(Text()->fPane, fPane);
  ASSERT_GE(Text()->RowCount(), 1);
  EXPECT_NE(RowChars(1).find("In the beginning."), std::string::npos);
  EXPECT_EQ(Popup(), "FIXT");
  EXPECT_TRUE(HasItem(fView, kPaneSmallerItem));
  EXPECT_TRUE(HasItem(fView, kPaneLargerItem));

  TControl* item = FindItemControl(fView, kPaneTextItem);
  ASSERT_NE(item, nullptr);
  Rect r{};
  item->GetBounds(r);
  ASSERT_GT(r.right - r.left, 50);
  const QImage shown = fWidget->grab().toImage();
  ASSERT_FALSE(shown.isNull());
  // Text is drawn dark on the light pane: some pixels of the text area are.
  int dark = 0;
  for (int y = r.top; y < r.bottom && y < shown.height(); ++y)
    for (int x = r.left; x < r.right && x < shown.width(); ++x)
      if (qGray(shown.pixel(x, y)) < 128) ++dark;
  EXPECT_GT(dark, 20);
}

// The text item's bounds are in the pane's coordinates: its widget sits inside
// the pane's widget, below the header, where the pane places it (not at the
// same numbers from the window's corner), also after the pane is placed anew.
TEST_F(TextPaneQtTest, TheTextWidgetLiesInsideThePaneBelowItsHeader) {
  TControl* item = FindItemControl(fView, kPaneTextItem);
  ASSERT_NE(item, nullptr);
  QWidget* text = WidgetOf(item);
  ASSERT_NE(text, nullptr) << "the text item has a widget of its own";
  QWidget* top = fWidget->window();
  auto inWindow = [top](QWidget* w) { return QRect(w->mapTo(top, QPoint(0, 0)), w->size()); };
  auto check = [&](const char* when) {
    SCOPED_TRACE(when);
    Rect content{};
    item->GetBounds(content);
    Rect frame{};
    fView->GetBounds(frame);
    ASSERT_GT(content.top, 0) << "the header stands above the text";
    const QRect pane = inWindow(fWidget);
    const QRect shown = inWindow(text);
    EXPECT_TRUE(pane.contains(shown)) << "pane " << pane.x() << "," << pane.y() << " " << pane.width() << "x"
                                      << pane.height() << "; text " << shown.x() << "," << shown.y() << " "
                                      << shown.width() << "x" << shown.height();
    EXPECT_EQ(shown.topLeft(), pane.topLeft() + QPoint(content.left, content.top));
    EXPECT_EQ(shown.size(), QSize(content.right - content.left, content.bottom - content.top));
    EXPECT_GT(pane.top(), 0) << "the pane lies below the entry area";
  };
  check("as built");
  fDoc->SetViewSize(360, 460);
  dynamic_cast<TProtoPaneDocView*>(fDoc->GetView())->ArrangeItems();
  check("after a new size");
}

// The verses are laid out before the text's widget paints; they are drawn on
// that widget all the same, not on the surface they were measured with.
TEST_F(TextPaneQtTest, TheVersesAreDrawnOnTheTextWidget) {
  TControl* item = FindItemControl(fView, kPaneTextItem);
  ASSERT_NE(item, nullptr);
  QWidget* text = WidgetOf(item);
  ASSERT_NE(text, nullptr);
  ASSERT_GE(Text()->RowCount(), 1);
  // Shown as the document shows its pane and the pane its text.
  fView->Show(true);
  ShowItem(fView, kPaneTextItem, true);
  const QImage shown = text->grab().toImage();
  ASSERT_FALSE(shown.isNull());
  int dark = 0;
  for (int y = 0; y < shown.height(); ++y)
    for (int x = 0; x < shown.width(); ++x)
      if (qGray(shown.pixel(x, y)) < 128) ++dark;
  EXPECT_GT(dark, 20);
}

class TextPaneHitsQtTest : public TextPaneQtTest {
 protected:
  void SetUp() override {
    fShowHits = true;
    fSavedHooks = gPaneTextHiliteHooks;
    InstallPaneHighlightHooks();
    TextPaneQtTest::SetUp();
  }
  void TearDown() override {
    TextPaneQtTest::TearDown();
    gPaneTextHiliteHooks = fSavedHooks;
  }
  // Shows the document's pane and the pane its text, as the program does;
  // the text's widget.
  QWidget* ShowText() {
    fView->Show(true);
    ShowItem(fView, kPaneTextItem, true);
    return WidgetOf(FindItemControl(fView, kPaneTextItem));
  }
  RGBColor HitColour() {
    uint8_t flag = 0;
    RGBColor hit;
    fPane->GetHitsColor(flag, hit);
    return hit;
  }
  TPaneTextHiliteHooks fSavedHooks;
};

// A hit word gets a bar in the lightened hit colour under it, on the line of
// the word and about as wide as the word.
TEST_F(TextPaneHitsQtTest, AHitWordHasABarUnderIt) {
  TControl* item = FindItemControl(fView, kPaneTextItem);
  ASSERT_NE(item, nullptr);
  QWidget* text = WidgetOf(item);
  ASSERT_NE(text, nullptr);
  fView->Show(true);
  ShowItem(fView, kPaneTextItem, true);
  uint8_t flag = 0;
  RGBColor hit;
  fPane->GetHitsColor(flag, hit);
  LightenRGBColor(hit, 3);
  const QColor bar(hit.red >> 8, hit.green >> 8, hit.blue >> 8);
  const QImage shown = text->grab().toImage();
  ASSERT_FALSE(shown.isNull());
  auto isBar = [&](int x, int y) {
    const QColor c = shown.pixelColor(x, y);
    return std::abs(c.red() - bar.red()) <= 6 && std::abs(c.green() - bar.green()) <= 6 &&
           std::abs(c.blue() - bar.blue()) <= 6;
  };
  // The word's strokes cross the bar, so the bar's pixels are counted per row.
  int widest = 0, barRow = -1, barLeft = -1, dark = 0, darkTop = shown.height(), darkBottom = -1;
  for (int y = 0; y < shown.height(); ++y) {
    int count = 0, left = -1;
    for (int x = 0; x < shown.width(); ++x) {
      if (isBar(x, y)) {
        ++count;
        if (left < 0) left = x;
      }
      if (qGray(shown.pixel(x, y)) < 128 && y < 40) {
        ++dark;
        darkTop = std::min(darkTop, y);
        darkBottom = std::max(darkBottom, y);
      }
    }
    if (count > widest) {
      widest = count;
      barRow = y;
      barLeft = left;
    }
  }
  ASSERT_GT(dark, 20) << "the verse is drawn";
  EXPECT_GE(widest, 30) << "a bar as wide as a word";
  EXPECT_GT(barRow, darkTop) << "the bar lies on the first verse's line";
  EXPECT_LE(barRow, darkBottom + 2);
  EXPECT_GT(barLeft, 10) << "it starts at the hit word, not at the verse's start";
}

// Two hits over the same words: the pane's rows are built again with both,
// and the second bar stands one level above the first.
TEST_F(TextPaneHitsQtTest, OverlappingHitsStackTheirBars) {
  QWidget* text = ShowText();
  ASSERT_NE(text, nullptr);
  RGBColor hit = HitColour();
  LightenRGBColor(hit, 3);
  const QColor bar(hit.red >> 8, hit.green >> 8, hit.blue >> 8);
  // The rows holding a stretch of bar pixels, top to bottom (the hit
  // word's glyph edges give a few such pixels, a bar many).
  auto barRows = [&] {
    const QImage shown = text->grab().toImage();
    std::vector<int> rows;
    for (int y = 0; y < shown.height(); ++y) {
      int count = 0;
      for (int x = 0; x < shown.width(); ++x) {
        const QColor c = shown.pixelColor(x, y);
        if (std::abs(c.red() - bar.red()) <= 6 && std::abs(c.green() - bar.green()) <= 6 &&
            std::abs(c.blue() - bar.blue()) <= 6)
          ++count;
      }
      if (count >= 30) rows.push_back(y);
    }
    return rows;
  };
  const std::vector<int> one = barRows();
  ASSERT_FALSE(one.empty());

  fDoc->fHitRanges = {{7, 16}, {10, 20}};
  // The rows on screen were built with one hit; they show two once rebuilt.
  fPane->RebuildContents();
  const std::vector<int> two = barRows();
  ASSERT_FALSE(two.empty());
  EXPECT_GE(two.size(), 2 * one.size()) << "a second bar of the same thickness";
  EXPECT_EQ(two.back(), one.back()) << "the first bar stays on the bottom level";
  EXPECT_LT(two.front(), one.front()) << "the second is raised";
}

// A hit over several words is barred, its words keep their look; two such
// bars from the same word on stack.
TEST_F(TextPaneHitsQtTest, BarsWithoutMarkedWordsStackOverTheSameWords) {
  QWidget* text = ShowText();
  ASSERT_NE(text, nullptr);
  RGBColor hit = HitColour();
  RGBColor light = hit;
  LightenRGBColor(light, 3);
  auto near = [](const QColor& c, const RGBColor& want) {
    return std::abs(c.red() - (want.red >> 8)) <= 6 && std::abs(c.green() - (want.green >> 8)) <= 6 &&
           std::abs(c.blue() - (want.blue >> 8)) <= 6;
  };
  fDoc->fHitRanges.clear();
  fDoc->fBarRanges = {{7, 16}, {7, 12}};
  fPane->RebuildContents();
  const QImage shown = text->grab().toImage();
  int barRows = 0, hitColoured = 0;
  for (int y = 0; y < shown.height(); ++y) {
    int count = 0;
    for (int x = 0; x < shown.width(); ++x) {
      const QColor c = shown.pixelColor(x, y);
      if (near(c, light)) ++count;
      if (near(c, hit)) ++hitColoured;
    }
    if (count >= 30) ++barRows;
  }
  EXPECT_EQ(hitColoured, 0) << "the words keep the text's colour";
  EXPECT_GE(barRows, 4) << "two bars, one above the other";
}

TEST_F(TextPaneQtTest, TheModulePopupIsTallerBesideOtherPanesAndInTheOtherLayout) {
  struct Case {
    bool stacked, layout;
    int want;
  };
  const Case cases[] = {{false, false, 20}, {false, true, 21}, {true, false, 18}, {true, true, 19}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.stacked << c.layout);
    fDoc->fStackedPanes = c.stacked;
    fPane->fLayoutFlag = c.layout;
    fView->ArrangeControls();
    Rect r{};
    GetItemBounds(fView, kPaneModulePopupItem, r);
    EXPECT_EQ(r.bottom - r.top, c.want);
  }
}

TEST_F(TextPaneQtTest, TheModulePopupSwitchesTheModuleAndAFailedOpenChangesNothing) {
  SetItemTextW(fView, kPaneModulePopupItem, u"MISSING");
  fPane->DoItemHit(kPaneModulePopupItem, Event());
  EXPECT_EQ(fPane->fModule, fText.get());
  EXPECT_EQ(Popup(), "FIXT");
  EXPECT_NE(RowChars(1).find("In the beginning."), std::string::npos);

  SetItemTextW(fView, kPaneModulePopupItem, u"SECOND");
  fPane->DoItemHit(kPaneModulePopupItem, Event());
  EXPECT_EQ(fPane->fModule, fSecond.get());
  EXPECT_EQ(Popup(), "SECOND");
  EXPECT_EQ(fPane->fDualModules, nullptr);
  EXPECT_EQ(fDoc->fRefreshes, 2);
  ASSERT_FALSE(fDoc->fScrolledTo.empty()) << "the window follows its main module's pane";
}

TEST_F(TextPaneQtTest, TheWindowFollowsThePaneOfItsMainModuleToTheNextRealVerse) {
  struct Case {
    bool allowOtherModule;  // "allowsearchpanetonotdisplay"
    bool paneShowsMain;
    bool follows;
  };
  const Case cases[] = {{false, true, true}, {true, true, false}, {false, false, false}};
  // The window stands on a book's title: the next real verse is entry 2.
  fList->InsertRefAt(1, 2 * 32767 + 1);
  fPane->SetTextUnitCount(fList->GetCount());
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.allowOtherModule << c.paneShowsMain);
    SetBoolSetting(kSettingAllowSearchPaneToNotDisplay, c.allowOtherModule, true);
    fPane->SetModule("FIXT", nullptr);
    fList->fModule = c.paneShowsMain ? fText.get() : fSecond.get();
    fDoc->fScrolledTo.clear();
    fDoc->fMainModuleNames.clear();
    fDoc->fRuns = 0;
    fPane->SetModule("SECOND", nullptr);
    ASSERT_EQ(fPane->fModule, fSecond.get());
    if (c.follows) {
      EXPECT_EQ(fDoc->fMainModuleNames, std::vector<std::string>{"SECOND"});
      EXPECT_EQ(fDoc->fRuns, 1) << "a window whose module does not decide its language runs again";
      EXPECT_EQ(fDoc->fScrolledTo, std::vector<int32_t>{2});
    } else {
      EXPECT_TRUE(fDoc->fMainModuleNames.empty());
      EXPECT_TRUE(fDoc->fScrolledTo.empty());
    }
  }
  fList->fModule = fText.get();
}

TEST_F(TextPaneQtTest, TheModuleMenuOffersTheTextsOfTheCorpusThatShareABook) {
  // The library: two texts of the main text's corpus, one of another corpus,
  // and one of the corpus without a book of the main text.
  const char* names[] = {"FIXT", "SECOND", "GREEK", "APOC"};
  const int16_t corpora[] = {fText->fCorpus, fText->fCorpus, static_cast<int16_t>(fText->fCorpus + 1), fText->fCorpus};
  TFolderArray entries;
  TSortedStringArray moduleNames;
  TVInfoArray infos;
  for (int n = 0; n < 4; ++n) {
    entries.Add(new TFolderRec());
    moduleNames.Add(names[n]);
    infos.Add(new TVersionTypeRec(corpora[n], 1, 0, 0, 0));
  }
  SetLibraryFolderList(kTextModuleKind, &entries);
  SetModuleNameList(kTextModuleKind, &moduleNames);
  SetVersionInfoList(kTextModuleKind, &infos);
  BookListCache().Add("FIXT", CopyBookListOf(fText.get()));
  BookListCache().Add("SECOND", CopyBookListOf(fSecond.get()));
  auto* apocrypha = new TIntArray();
  apocrypha->Add(9999);
  BookListCache().Add("APOC", apocrypha);

  TMenu* menu = NewUntitledPopupMenu();
  fPane->FillItemMenu(kPaneModulePopupItem, menu);
  std::vector<std::string> titles;
  for (int16_t n = 1; n <= menu->CountItems(); ++n) {
    std::u16string title;
    GetMenuItemTitle(menu, n, title);
    titles.push_back(UStrToMacRoman(title));
  }
  EXPECT_EQ(titles, (std::vector<std::string>{"FIXT", "SECOND"}));
  FreeMenu(menu);

  ForgetAllBookLists();
  SetVersionInfoList(kTextModuleKind, nullptr);
  SetModuleNameList(kTextModuleKind, nullptr);
  SetLibraryFolderList(kTextModuleKind, nullptr);
  entries.FreeAll();
  infos.FreeAll();
}

TEST_F(TextPaneQtTest, ShiftAddsTheChosenTextAsAVersionColumn) {
  SetItemTextW(fView, kPaneModulePopupItem, u"SECOND");
  fPane->DoItemHit(kPaneModulePopupItem, Event(true));
  EXPECT_EQ(fPane->fModule, fText.get());
  ASSERT_NE(fPane->fDualModules, nullptr);
  ASSERT_EQ(fPane->fDualModules->Count(), 1);
  EXPECT_EQ(fPane->fDualModules->Get(1), fSecond.get());
  EXPECT_EQ(gBeeps, 0);
}

TEST_F(TextPaneQtTest, TextAndReferenceSizesStepTogetherBetween1And19) {
  struct Case {
    int16_t size, refsize;
    bool smaller;
    int16_t wantSize, wantRef;
    int beeps;
  };
  const Case cases[] = {
      {2, 2, true, 1, 1, 0},    {1, 1, true, 1, 1, 1},     {1, 6, true, 1, 6, 1},   {6, 1, true, 6, 1, 1},
      {18, 18, false, 19, 19, 0}, {19, 19, false, 19, 19, 1}, {4, 19, false, 4, 19, 1}, {19, 4, false, 19, 4, 1},
  };
  TPaneDisplayRec& display = *fPane->GetDisplayRec();
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.size << "/" << c.refsize << (c.smaller ? " smaller" : " larger"));
    display.size = c.size;
    display.refsize = c.refsize;
    gBeeps = 0;
    fPane->DoItemHit(c.smaller ? kPaneSmallerItem : kPaneLargerItem, Event());
    EXPECT_EQ(display.size, c.wantSize);
    EXPECT_EQ(display.refsize, c.wantRef);
    EXPECT_EQ(gBeeps, c.beeps);
  }
  // The new size reaches the pane's text.
  display.size = display.refsize = 4;
  UpdatePaneTextFont(fPane);
  const int16_t before = Text()->fFontSize;
  fPane->StepSize(false);
  EXPECT_GT(Text()->fFontSize, before);
  // With Alt every pane of the window steps.
  TProtoPane* other = fDoc->Add(kTextPane);
  other->GetDisplayRec()->size = other->GetDisplayRec()->refsize = 7;
  QuorvaEvent alt = Event();
  alt.alt = true;
  fPane->DoItemHit(kPaneSmallerItem, alt);
  EXPECT_EQ(display.size, 4);
  EXPECT_EQ(other->GetDisplayRec()->size, 6);
  EXPECT_EQ(other->GetDisplayRec()->refsize, 6);
}

TEST_F(TextPaneQtTest, AHighlightAppliedWhileHighlightsAreHiddenShowsThem) {
  auto hilite = std::make_unique<TColorHilite>(u"");
  gColorHilite = hilite.get();
  TPaneDisplayRec& display = *fPane->GetDisplayRec();
  display.hideversehilite = true;
  display.hidewordhilite = true;
  int32_t set = 0, entry = 0;
  ASSERT_FALSE(fPane->GetHiliteAt(2, set, entry));

  bool notFound = false;
  fPane->ApplyHilite(3, 2, 2, 0, 5, 0, 0, notFound);
  EXPECT_FALSE(notFound);
  EXPECT_FALSE(display.hideversehilite);
  EXPECT_FALSE(display.hidewordhilite);
  EXPECT_TRUE(fPane->GetHiliteAt(2, set, entry));
  EXPECT_FALSE(fPane->GetHiliteAt(3, set, entry));

  // Erasing where nothing is reports it for a single unit.
  fPane->ApplyHilite(0, 3, 3, 0, 5, 0, 0, notFound);
  EXPECT_TRUE(notFound);
}

TEST_F(TextPaneQtTest, TheSelectionIsHighlightedInTheVersesOwnCharacters) {
  auto hilite = std::make_unique<TColorHilite>(u"");
  gColorHilite = hilite.get();
  TText* text = nullptr;
  TUnitPositionRec position;
  ASSERT_TRUE(FindUnitInPaneText(fPane, Text(), 1, text, position));
  const std::string row = RowChars(1);
  const size_t word = row.find("beginning");
  ASSERT_NE(word, std::string::npos);
  ASSERT_GT(position.startChar + 7, 0);
  auto select = [&](int32_t unit, int32_t start, int32_t end) {
    Text()->fSelStartVerse = Text()->fSelEndVerse = unit;
    Text()->fSelStartOffset = start;
    Text()->fSelEndOffset = end;
    Text()->fHasSelection = true;
  };
  // The selection counts in the shown row, label included; the highlight in the verse's text.
  const int32_t start = static_cast<int32_t>(word) - position.startChar;
  const int32_t label = start - 7;  // "In the " comes before the word
  ASSERT_GT(label, 0) << "the verse shows its label first";
  select(1, start, start + 9);
  ASSERT_TRUE(fPane->HiliteSelection(3));
  int32_t set = 0, entry = 0;
  ASSERT_TRUE(fPane->GetHiliteAt(1, set, entry));
  THiliteVerseInfoRec* verses = hilite->GetCorpusInfo(set);
  ASSERT_NE(verses, nullptr);
  int32_t first = 0, last = 0;
  verses->GetHiliteRange(entry, first, last);
  ASSERT_EQ(first, last);
  TVerseHiliteArray::TItem record{};
  verses->fVerseHiliteInfo.GetHiliteValues(first, record);
  EXPECT_EQ(record[1], 7);
  EXPECT_EQ(record[2], 16);

  // Nothing to erase in verse 2: refused with the error sound. The
  // selection starts after the verse's label, as the label's length shows.
  TText* second = nullptr;
  TUnitPositionRec secondAt;
  ASSERT_TRUE(FindUnitInPaneText(fPane, Text(), 2, second, secondAt));
  const std::string secondChars = second->fChars->GetStr(0, second->fLength);
  int32_t secondStart = 0;
  while (secondAt.startChar + secondStart < static_cast<int32_t>(secondChars.size()) &&
         !std::isalpha(static_cast<unsigned char>(secondChars[secondAt.startChar + secondStart])))
    ++secondStart;
  ASSERT_GT(secondStart, 0) << "verse 2 shows its label first";
  gBeeps = 0;
  select(2, secondStart, secondStart + 2);
  EXPECT_FALSE(fPane->HiliteSelection(0));
  EXPECT_EQ(gBeeps, 1);
  // An empty selection takes no style.
  select(2, 3, 3);
  EXPECT_FALSE(fPane->HiliteSelection(3));
  EXPECT_FALSE(fPane->GetHiliteAt(2, set, entry));
  // A later verse's word is stored from that verse's own start, past its label.
  select(2, secondStart, secondStart + 3);
  ASSERT_TRUE(fPane->HiliteSelection(3));
  ASSERT_TRUE(fPane->GetHiliteAt(2, set, entry));
  verses = hilite->GetCorpusInfo(set);
  ASSERT_NE(verses, nullptr);
  verses->GetHiliteRange(entry, first, last);
  verses->fVerseHiliteInfo.GetHiliteValues(first, record);
  EXPECT_EQ(record[1], 0);
  EXPECT_EQ(record[2], 3);
}

TEST_F(TextPaneQtTest, OnlyAClickThatStaysWithin3PixelsLooksUp) {
  struct Case {
    int16_t dh, dv;
    bool lookup;
  };
  const Case cases[] = {{0, 0, true}, {3, -3, true}, {4, 0, false}, {0, -4, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.dh << "," << c.dv);
    fDoc->fLookups.clear();
    ClickText(Point{20, 30}, Point{static_cast<int16_t>(20 + c.dv), static_cast<int16_t>(30 + c.dh)});
    ASSERT_EQ(fDoc->fLookups.size(), c.lookup ? 1u : 0u);
    if (c.lookup) {
      EXPECT_EQ(fDoc->fLookups[0], fPane);
    }
  }
  // The window's HoverPick switch off: no lookup at all.
  SetItemValue(fDoc->GetView(), kHoverPickItem, 0);
  fDoc->fLookups.clear();
  ClickText(Point{20, 30}, Point{20, 30});
  EXPECT_TRUE(fDoc->fLookups.empty());
}

TEST_F(TextPaneQtTest, AClickThatEndsOnTheLinkItBeganOnShowsTheLinkTarget) {
  const TPaneLinkAtHook saved = gPaneLinkAtHook;
  static int16_t linkUnderMouse = 0;
  gPaneLinkAtHook = [](TProtoPane*, Point, int16_t& kind) {
    kind = linkUnderMouse;
    return kind != 0;
  };
  struct Case {
    int16_t pressed, released;
    bool shown;
  };
  const Case cases[] = {{5, 5, true}, {5, 6, false}, {5, 0, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.pressed << " to " << c.released);
    fApp.fShownLinks.clear();
    fView->fLinkPressed = true;
    fView->fPressedLinkKind = c.pressed;
    linkUnderMouse = c.released;
    fView->MouseUp(PointF{30, 20}, 1);
    EXPECT_EQ(fApp.fShownLinks, c.shown ? std::vector<int32_t>{c.pressed} : std::vector<int32_t>{});
    EXPECT_FALSE(fView->fLinkPressed);
  }
  gPaneLinkAtHook = saved;
}

TEST_F(TextPaneQtTest, ADoubleClickCancelsADeferredLookup) {
  SetIntSetting(kSettingHoverPickInteraction, 2, true);
  ClickText(Point{20, 30}, Point{21, 31});
  EXPECT_TRUE(fDoc->fLookups.empty());
  EXPECT_EQ(gDocumentLayerState.sourceClickDoc, fPane);
  ASSERT_FALSE(fDoc->fTimers.empty());
  EXPECT_EQ(fDoc->fTimers.back(), kClickLookupTimer);
  fView->ChildDoubleClick(kPaneTextItem, Event());
  EXPECT_EQ(fDoc->fTimers.back(), -kClickLookupTimer);
}

// The only pane of a window is current from the start, so making it current
// again changes nothing: the press itself must hand the keyboard to its text,
// and the menus then take the pane's text for the active one.
TEST_F(TextPaneQtTest, APressInTheTextOfTheOnlyPaneTakesTheKeyboardFromTheEntry) {
  ASSERT_EQ(fDoc->GetPaneCount(), 1);
  ASSERT_EQ(fDoc->GetCurrentPane(), fPane);
  TUserText* entry = fDoc->fEntryText.get();
  fDoc->SetActiveText(entry);
  fDoc->fFocusItem = entry != nullptr ? kEntryFieldItem : 0;
  auto* paneText = static_cast<TUserText*>(fPane->GetPaneText());
  ASSERT_NE(paneText, nullptr);
  ASSERT_NE(fDoc->fMainText, paneText);

  const int rebuilds = fApp.fMenuRebuilds;
  ClickText(Point{20, 30}, Point{20, 30});
  EXPECT_EQ(fDoc->fMainText, paneText);
  EXPECT_EQ(fDoc->fFocusItem, kPaneTextItem);
  EXPECT_GT(fApp.fMenuRebuilds, rebuilds) << "the menus still show the entry's items";
  TControl* focused = nullptr;
  EXPECT_TRUE(fDoc->GetFocusControl(focused));
  EXPECT_EQ(focused, FindItemControl(fView, kPaneTextItem));

  const auto savedFacts = gPaneMenuFactsProc;
  gPaneMenuFactsProc = nullptr;
  InstallPaneMenuFacts();
  TPaneMenuFacts facts;
  gPaneMenuFactsProc(fDoc, facts);
  gPaneMenuFactsProc = savedFacts;
  EXPECT_TRUE(facts.currentTextIsPane);
  EXPECT_FALSE(facts.entryFocus);
  int16_t language = 0;
  EXPECT_FALSE(fDoc->GetKeyboardLanguage(language)) << "the menus still take the keyboard for the entry's";

  // The second press of a double click finds the text active already.
  const size_t activations = fDoc->fActivated.size();
  ClickText(Point{20, 30}, Point{20, 30});
  EXPECT_EQ(fDoc->fActivated.size(), activations);
  EXPECT_EQ(fDoc->fMainText, paneText);
}

TEST_F(TextPaneQtTest, ATextWithoutUnicodeFontsShowsInItsScriptFont) {
  struct Case {
    int32_t language;
    bool unicode;
    const char* font;  // nil: the default display font
  };
  const Case cases[] = {{2, false, "Corvessa"}, {3, false, "Tamberin"}, {10, false, "Orthane"},
                        {6, false, "Qubrith"},  {1, false, nullptr},     {2, true, nullptr}};
  TVerseDisplayRec defaults;
  defaults.SetDefaults();
  const std::string defaultFont = defaults.font;
  std::vector<std::unique_ptr<TVersion>> texts;
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.language << (c.unicode ? " unicode" : ""));
    TTextModuleSpec spec = MakeFixtureTextSpec();
    spec.language = c.language;
    spec.unicode = c.unicode;
    const std::string name = "L" + std::to_string(texts.size());
    texts.push_back(OpenText(spec, name));
    ASSERT_NE(texts.back(), nullptr);
    fDoc->fModules[name] = texts.back().get();
    fPane->SetModule(name, nullptr);
    ASSERT_EQ(fPane->fModule, texts.back().get());
    TVersion* text = texts.back().get();
    const std::string want = c.font != nullptr ? c.font
                             : text->fVerseDisplay ? text->fVerseDisplay->font
                                                   : defaultFont;
    EXPECT_EQ(fPane->GetDisplayRec()->font, want);
  }
  fPane->SetModule("FIXT", nullptr);
}

TEST_F(TextPaneQtTest, TheHeadersCloseButtonClosesThePane) {
  TProtoPane* other = fDoc->Add(kTextPane);
  ASSERT_EQ(fDoc->GetPaneCount(), 2);
  fPane->DoItemHit(kPaneCloseItem, Event());
  ASSERT_EQ(fDoc->GetPaneCount(), 1);
  EXPECT_EQ(fDoc->GetPane(1), other);
}

TEST_F(TextPaneQtTest, ReloadingTheDisplayEndsTheOneVerseALineFallback) {
  Text()->SetVersesOnLines(true);
  fPane->LoadDisplaySettings(false);
  EXPECT_FALSE(Text()->VersesOnLines());
}

// A hit's marker stands in the gap before its word in the hits colour: a
// block is wider than a bracket, and no marker draws nothing there.
TEST_F(TextPaneHitsQtTest, MarkersStandInTheGapBeforeTheirWord) {
  QWidget* text = ShowText();
  ASSERT_NE(text, nullptr);
  RGBColor hit = HitColour();
  auto markerPixels = [&](std::vector<TVerseMarker> markers) {
    fDoc->fMarkers = std::move(markers);
    fPane->RebuildContents();
    const QImage shown = text->grab().toImage();
    int count = 0;
    for (int y = 0; y < shown.height(); ++y)
      for (int x = 0; x < shown.width(); ++x) {
        const QColor c = shown.pixelColor(x, y);
        if (std::abs(c.red() - (hit.red >> 8)) <= 40 && std::abs(c.green() - (hit.green >> 8)) <= 40 &&
            std::abs(c.blue() - (hit.blue >> 8)) <= 40)
          ++count;
      }
    return count;
  };
  fDoc->fHitRanges.clear();
  const int none = markerPixels({});
  const int bracket = markerPixels({{6, 'A'}});
  const int block = markerPixels({{6, 'B'}});
  EXPECT_EQ(none, 0);
  EXPECT_GT(bracket, 0);
  EXPECT_GT(block, bracket);
}
