// The tab strip of a zone: the order its tabs are drawn in and where a press
// on it starts a drag.
#include <gtest/gtest.h>

#include <memory>

#include <QPointer>
#include <QWidget>

#include "controls/control_factory.h"
#include "controls/tab_strip.h"
#include "controls/tab_strip_view_qt.h"
#include "controls_fixture.h"
#include "framework/documents/item_operations.h"
#include "platform/data/dialog_items.h"

namespace {

class TabDrawTest : public ControlsTest {
 protected:
  void SetUp() override {
    ControlsTest::SetUp();
    fSavedApplication = gApplication;
    gApplication = &fProg;
    gTabTitleWidth = [](const std::u16string&, int16_t) { return 52; };
    fSavedDrag = gStartTabDrag;
    gStartTabDrag = [](TQuorvaWindow*, const QuorvaEvent&, int32_t tab) {
      sDragged.push_back(tab);
      return true;
    };
    sDragged.clear();
  }
  void TearDown() override {
    gStartTabDrag = fSavedDrag;
    gTabTitleWidth = nullptr;
    gApplication = fSavedApplication;
    ControlsTest::TearDown();
  }
  static std::vector<int32_t> sDragged;
  TDialogProg fProg;
  TEntryApplication* fSavedApplication = nullptr;
  bool (*fSavedDrag)(TQuorvaWindow*, const QuorvaEvent&, int32_t) = nullptr;
};
std::vector<int32_t> TabDrawTest::sDragged;

std::vector<std::pair<int32_t, int32_t>> Order(const TTabsControl& strip) {
  std::vector<std::pair<int32_t, int32_t>> order;
  for (const TTabPlacement& p : strip.TabDrawOrder()) order.push_back({p.fTab, p.fX});
  return order;
}

TEST_F(TabDrawTest, TheSelectedTabIsDrawnLastOverItsNeighbours) {
  auto* strip = new TTabsControl(View(), 1200);
  strip->SetMaximum(3);
  ASSERT_EQ(strip->fFirstTabOffset, 100);
  ASSERT_EQ(strip->fTabWidth, 220);
  const struct {
    int32_t selected;
    std::vector<std::pair<int32_t, int32_t>> want;
  } cases[] = {
      {2, {{1, 100}, {3, 540}, {2, 320}}},
      {1, {{3, 540}, {2, 320}, {1, 100}}},
      {3, {{1, 100}, {2, 320}, {3, 540}}},
      {0, {{3, 540}, {2, 320}, {1, 100}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.selected);
    strip->fSelectedTab = c.selected;
    EXPECT_EQ(Order(*strip), c.want);
  }
  strip->fNoTabArea = true;
  EXPECT_TRUE(strip->TabDrawOrder().empty());
  auto* empty = new TTabsControl(View(), 600);
  EXPECT_TRUE(empty->TabDrawOrder().empty());
}

TEST_F(TabDrawTest, TheStripPaintsItsBarAndTabsWithTheSelectedTabInTheDocumentColour) {
  for (int32_t kind : {4, 5}) {
    RGBColor a{}, b{};
    GetThemeBkgrColor(3, true, a);
    GetThemeBkgrColor(kind, true, b);
    ASSERT_FALSE(a.red == b.red && a.green == b.green && a.blue == b.blue) << "nothing to tell apart";
  }
  auto* strip = new TPictureDrawn<TTabsControl>(View(), 1200);
  strip->SetMaximum(3);
  strip->SetValue(2);
  ASSERT_EQ(strip->fFirstTabOffset, 100);
  const QImage drawn = strip->DrawToPicture();
  ASSERT_FALSE(drawn.isNull());
  const int bottom = drawn.height() - 1;
  const struct {
    int x, y, kind;
  } cases[] = {
      {90, 2, 4},           // the title bar left of the tabs
      {104, bottom - 10, 5},  // tab 1, not selected
      {534, bottom - 10, 3},  // tab 2, selected
      {544, bottom - 10, 5},  // tab 3
      {318, bottom - 10, 4},  // the gap between tabs 1 and 2 shows the bar
      {90, bottom - 2, 3},  // under the bar
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.x * 1000 + c.y);
    EXPECT_TRUE(HasThemeColor(drawn, c.x, c.y, c.kind, true));
  }

  // Without tabs nothing at all is painted.
  auto* empty = new TPictureDrawn<TTabsControl>(View(), 600);
  const QImage blank = empty->DrawToPicture();
  for (int x : {5, 90, 300}) EXPECT_EQ(qAlpha(blank.pixel(x, 10)), 0);
}

TEST_F(TabDrawTest, APressOnATabDragsTheTabAndElsewhereTheZone) {
  auto* strip = new TTabsControl(View(), 1200);
  strip->SetMaximum(2);
  const struct {
    float h, v;
    bool dragging;
    int32_t tab;  // 0: no tab drag
  } cases[] = {
      {100 + 220 + 5, 10, true, 2},  // on tab 2
      {100 + 5, 10, true, 1},
      {100 + 220 + 5, 2, false, 0},  // the top band moves the zone
      {40, 10, false, 0},            // so does the title area
      {100 + 660 + 5, 10, false, 0}, // right of the tabs: nothing
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.h * 100 + c.v);
    sDragged.clear();
    bool dragging = !c.dragging;
    strip->BeginDrag(PointF{c.h, c.v}, BlankEvent(), dragging);
    EXPECT_EQ(dragging, c.dragging);
    EXPECT_EQ(sDragged, c.tab == 0 ? std::vector<int32_t>{} : std::vector<int32_t>{c.tab});
    // A click through on an inactive window drags the same way.
    sDragged.clear();
    bool handled = !c.dragging;
    strip->ClickThrough(Point{static_cast<int16_t>(c.v), static_cast<int16_t>(c.h)}, BlankEvent(), handled);
    EXPECT_EQ(handled, c.dragging);
    EXPECT_EQ(sDragged.size(), c.tab == 0 ? 0u : 1u);
  }
}

TEST_F(TabDrawTest, ATabItemSelectsItsTabReportsItselfAndPassesWheelsAndDrags) {
  auto* strip = new TTabsControl(View(), 400);
  strip->SetMaximum(3);
  ASSERT_TRUE(strip->fScrolling);
  auto* item = new TTabItemControl(strip, Rect{0, 0, 30, 100}, kTabItemBase + 1);
  EXPECT_EQ(item->Kind(), -105);
  fDoc->fHits.clear();
  item->DoClick(BlankEvent());
  EXPECT_EQ(fDoc->fHits, (std::vector<int16_t>{kTabItemBase + 1}));
  EXPECT_EQ(strip->GetValue(), 1);
  // Its wheel turns scroll the strip.
  EXPECT_TRUE(item->MouseWheel(BlankEvent(), -15, 0));
  EXPECT_EQ(strip->fScrolled, 1);
}

TEST_F(TabDrawTest, ANewFrameOrPlaceLaysTheTabsOutAgain) {
  auto* strip = new TTabsControl(View(), 400);
  strip->SetMaximum(3);
  ASSERT_TRUE(strip->fScrolling);
  // The height is the description's (the model gives none: the default).
  const int16_t height = GetTabStripHeight(TZoneTabsItemInfo(false));
  // Wider: the three tabs fit at full width; the top stays.
  strip->SetFrame(Rect{50, 0, 300, 1200});
  EXPECT_FALSE(strip->fScrolling);
  EXPECT_EQ(strip->fTabWidth, 220);
  EXPECT_EQ(strip->Bounds().top, 0);
  EXPECT_EQ(strip->Bounds().bottom - strip->Bounds().top, height);
  EXPECT_EQ(strip->GetTabRect(3).left, 100 + 440);
  // Moved without a window: the bounds follow and the tabs with them.
  strip->MoveTo(Point{10, 20});
  EXPECT_EQ(strip->Bounds().top, 10);
  EXPECT_EQ(strip->Bounds().right - strip->Bounds().left, 1200);
  EXPECT_EQ(strip->GetTabRect(1).left, 20 + 100);
}

// The zone's description of the strip decides its title, its band above
// the tabs, its height and whether it shows tabs at all.
class TZoneDoc : public TControlsDoc {
 public:
  using TControlsDoc::TControlsDoc;
  TControlItemInfo* GetItemInfo(int16_t item) override {
    if (item != kTabStripItem) return TControlsDoc::GetItemInfo(item);
    auto* info = new TZoneTabsItemInfo(false);
    info->fText = u"Zone title";
    info->fMargin = 6;
    info->fTextHeight = 20;
    info->fSingleTab = fNoTabs;
    return info;
  }
  bool fNoTabs = false;
};

TEST_F(TabDrawTest, TheStripFollowsTheZonesDescription) {
  auto* zone = new TZoneDoc(fWindow->GetRootModel(), 2);
  ASSERT_TRUE(fWindow->AddDocument(zone));
  auto* strip = new TTabsControl(zone->GetView(), 800);
  strip->SetMaximum(2);
  strip->SetFrame(Rect{0, 0, 10, 800});
  EXPECT_EQ(strip->fTitle, u"Zone title");
  EXPECT_EQ(strip->Bounds().bottom - strip->Bounds().top, 20 + 6 + 11);
  EXPECT_EQ(strip->GetTabRect(1).top, strip->Bounds().top + 6 + 2);
  EXPECT_EQ(strip->TabDrawOrder().size(), 2u);

  zone->fNoTabs = true;
  strip->SetFrame(Rect{0, 0, 10, 700});
  strip->SetMaximum(2);
  EXPECT_EQ(strip->Bounds().bottom - strip->Bounds().top, 26);
  EXPECT_TRUE(strip->fNoTabArea);
  EXPECT_TRUE(strip->TabDrawOrder().empty());

  // A model without a strip description gives the defaults.
  TZoneTabsItemInfo defaults(false);
  EXPECT_EQ(GetTabStripHeight(defaults), 39);
  auto* plain = new TTabsControl(View(), 800);
  std::unique_ptr<TZoneTabsItemInfo> info(plain->GetTabsInfo());
  EXPECT_FALSE(info->fTabItem);
  EXPECT_EQ(info->fMargin, 4);
}

// A strip made before its zone stands in a window has no window of its own;
// the window still shows it, under the strip's buttons, and lets the mouse
// through to the window's own routing.
TEST_F(TabDrawTest, AStripWithoutAWindowIsShownByAWidgetOfItsSize) {
  auto* strip = new TTabsControl(View(), 600);
  ASSERT_FALSE(strip->HasWindow());
  strip->SetMaximum(2);
  strip->SetValue(1);
  QWidget* shown = TabStripViewQt(strip);
  ASSERT_NE(shown, nullptr);
  const QPointer<QWidget> held(shown);
  EXPECT_TRUE(shown->testAttribute(Qt::WA_TransparentForMouseEvents));
  EXPECT_EQ(shown->width(), 600);
  EXPECT_EQ(shown->height(), strip->DeviceBounds().bottom - strip->DeviceBounds().top);
  shown->window()->show();
  const QImage picture = shown->grab().toImage();
  ASSERT_FALSE(picture.isNull());
  EXPECT_TRUE(HasThemeColor(picture, 90, 2, 4, true)) << "the title bar";
  EXPECT_TRUE(HasThemeColor(picture, strip->fFirstTabOffset + strip->fTabWidth + 4, picture.height() - 10, 5, true))
      << "the second tab";

  // Moved with its zone: the widget follows.
  strip->SetBounds(Rect{40, 10, static_cast<int16_t>(40 + shown->height()), 500});
  strip->Invalidate();
  EXPECT_EQ(shown->geometry().topLeft(), QPoint(10, 40));
  EXPECT_EQ(shown->width(), 490);

  // Hidden with its zone, and shown again: the widget follows at once.
  strip->ParentShown(false, false);
  EXPECT_FALSE(shown->isVisible()) << "a hidden strip stays on the screen";
  strip->ParentShown(true, false);
  EXPECT_TRUE(shown->isVisible());

  delete strip;
  EXPECT_TRUE(held.isNull()) << "the widget goes with its strip";
}

}  // namespace
