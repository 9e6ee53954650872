#include "platform/drawing/themed_painting.h"

#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QPalette>
#include <functional>

#include "foundation/setting_descriptors.h"
#include "foundation/settings_cache.h"
#include "foundation/text_sizes_colours.h"
#include "platform/drawing/graphics_factories_qt.h"
#include "platform/drawing/render.h"
#include "platform/drawing/render_qt.h"
#include "platform/drawing/themed_painting_qt.h"
#include "support/temp_path_override.h"

namespace {

const RGBColor kOlive{0x8080, 0x8080, 0};

QColor QColorOf(const RGBColor& c) {
  TColorRef ref = RGBToColorRef(c);
  return QColor(ColorRefRed(ref), ColorRefGreen(ref), ColorRefBlue(ref));
}

RGBColor Theme(int32_t kind, bool variant) {
  RGBColor c;
  GetThemeBkgrColor(kind, variant, c);
  return c;
}

class ThemedPaintingTest : public testing::Test {
 protected:
  static void SetUpTestSuite() {
    int32_t step = 0;
    CreateGraphicsFactories(step);
    std::string error;
    LoadProgramFonts(QVN_RESOURCES_DIR "/fonts/font_families.json", error);
  }
  void SetUp() override {
    fTarget = std::make_unique<TImageRenderTarget>(QSize(240, 100), 1.0, QColor(Qt::white));
    fRender.SetTarget(fTarget.get());
    fRender.BeginDrawing();
    fRender.SetForeColor(kOlive);
  }
  void TearDown() override {
    fRender.EndDrawing();
    fRender.SetTarget(nullptr);
    SetBoolSetting(kSettingIsNightMode, false, true);
  }
  QColor Px(int x, int y) const { return fTarget->Image().pixelColor(x, y); }
  int InkIn(QRect r) const {
    int n = 0;
    for (int y = r.top(); y <= r.bottom(); y++)
      for (int x = r.left(); x <= r.right(); x++) n += Px(x, y) != QColor(Qt::white) ? 1 : 0;
    return n;
  }
  // The routine left the state as it found it.
  void ExpectStateKept() {
    EXPECT_EQ(fRender.StateDepth(), 0u);
    EXPECT_EQ(fRender.LockCount(), 1);
    RGBColor c;
    fRender.GetForeColor(c);
    EXPECT_EQ(c.red, kOlive.red);
    EXPECT_EQ(c.blue, kOlive.blue);
  }

  TTempPathOverride fOverride;
  std::unique_ptr<TImageRenderTarget> fTarget;
  TRender fRender;
};

TEST_F(ThemedPaintingTest, EveryRoutineLeavesTheStateAsItFoundIt) {
  TQtBitmap picture(QImage(8, 8, QImage::Format_ARGB32_Premultiplied));
  const Rect r = MakeRect(10, 10, 150, 40);
  const std::pair<const char*, std::function<void()>> routines[] = {
      {"panel", [&] { PaintRectColorKind(fRender, r, true); }},
      {"grey", [&] { EraseRectWithPanelGrey(fRender, r); }},
      {"header", [&] { DrawHeaderBar(fRender, u"Header", r, r, false, true); }},
      {"tab label", [&] { DrawTabLabel(fRender, u"Genesis", r, 2, 2, true); }},
      {"tab item", [&] { DrawTabItem(fRender, u"Item", 4, r, kOlive, &picture, true, true); }},
      {"tab title", [&] { DrawTabTitle(fRender, u"", r, kOlive, &picture, false); }},
      {"flat", [&] { DrawPopupButtonFlat(fRender, u"Flat", r, &picture, true, false); }},
      {"grey button", [&] { DrawPopupButtonGrey(fRender, u"Grey", r, &picture); }},
      {"pill", [&] { DrawPopupButtonPill(fRender, u"Pill", r, &picture, true); }},
      {"bevel", [&] { DrawBevelPopup(fRender, &picture, r, 5, &picture, true, true, true, true); }},
      {"badge", [&] { DrawNumberBadge(fRender, 1, 1, true, r, 0); }},
  };
  for (const auto& [name, draw] : routines) {
    SCOPED_TRACE(name);
    draw();
    ExpectStateKept();
  }
}

TEST_F(ThemedPaintingTest, PanelsFillWithTheirThemeColours) {
  PaintRectColorKind(fRender, MakeRect(0, 0, 50, 50), false);
  EXPECT_EQ(Px(25, 25), QColorOf(Theme(3, false)));
  EraseRectWithPanelGrey(fRender, MakeRect(60, 0, 100, 50));
  EXPECT_EQ(Px(80, 25), QColor(0xF0, 0xF0, 0xF0));
  SetBoolSetting(kSettingIsNightMode, true, true);
  EraseRectWithPanelGrey(fRender, MakeRect(60, 0, 100, 50));
  EXPECT_EQ(Px(80, 25), QColor(0x32, 0x32, 0x32));
  gThemeControlGrey = RGBColor{0x1010, 0x2020, 0x3030};
  DrawPopupButtonGrey(fRender, u"", MakeRect(110, 0, 150, 20), nullptr);
  EXPECT_EQ(Px(120, 10), QColor(0x10, 0x20, 0x30));
  gThemeControlGrey = RGBColor{0xD9D9, 0xD9D9, 0xD9D9};
}

TEST_F(ThemedPaintingTest, SelectedTabsHaveLessRoomAndTheLighterFill) {
  const Rect r = MakeRect(0, 0, 200, 30);
  EXPECT_FLOAT_EQ(TabLabelTextRoom(r, false) - TabLabelTextRoom(r, true), 30);
  EXPECT_FLOAT_EQ(TabLabelTextRoom(r, false), 148);

  DrawTabLabel(fRender, u"", MakeRect(0, 0, 100, 30), 1, 1, true);
  DrawTabLabel(fRender, u"", MakeRect(120, 0, 220, 30), 2, 1, true);
  EXPECT_EQ(Px(50, 28), QColorOf(Theme(3, true)));
  EXPECT_EQ(Px(170, 28), QColorOf(Theme(5, true)));
  // The bottom reaches a unit lower; the right side stops 3 units short.
  EXPECT_EQ(Px(50, 30), QColorOf(Theme(3, true)));
  EXPECT_EQ(Px(98, 15), QColor(Qt::white));
  // Top corners round (only partly covered), bottom corners square.
  EXPECT_NE(Px(0, 0), QColorOf(Theme(3, true)));
  EXPECT_NE(Px(96, 0), QColorOf(Theme(3, true)));
  EXPECT_EQ(Px(0, 30), QColorOf(Theme(3, true)));
}

TEST_F(ThemedPaintingTest, ComboItems) {
  TComboDrawRec rec;
  rec.fItemRect = TRect{0, 0, 200, 20};
  rec.fText = u"Matthew";
  rec.fState1 = 1;
  bool separator = true;

  // No data: nothing at all, and the result is left alone.
  rec.fItemData = 0;
  DrawComboItem(fRender, rec, true, separator);
  EXPECT_TRUE(separator);
  // Data -1: nothing drawn.
  rec.fItemData = -1;
  DrawComboItem(fRender, rec, true, separator);
  EXPECT_FALSE(separator);
  EXPECT_EQ(InkIn(QRect(0, 0, 240, 100)), 0);

  struct Case {
    uint32_t state1, state2;
    bool selected;
  };
  const Case cases[] = {{1, 0, false}, {1, 1, true}, {2, 0, true}, {4, 0, false}};
  TComboItemData line;
  line.fKind = kComboItemSeparator;
  rec.fItemData = reinterpret_cast<intptr_t>(&line);
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.state1 << "/" << c.state2);
    rec.fState1 = c.state1;
    rec.fState2 = c.state2;
    DrawComboItem(fRender, rec, false, separator);
    EXPECT_EQ(separator, c.selected);
  }
  // A line across the middle, no text (the left part stays empty).
  EXPECT_GT(InkIn(QRect(20, 9, 160, 2)), 100);
  EXPECT_EQ(InkIn(QRect(0, 0, 7, 8)), 0);
  EXPECT_EQ(InkIn(QRect(10, 0, 180, 7)), 0);

  TComboItemData plain;
  rec.fItemData = reinterpret_cast<intptr_t>(&plain);
  rec.fItemRect = TRect{0, 40, 200, 60};
  rec.fState1 = 1;
  rec.fState2 = 0;
  DrawComboItem(fRender, rec, false, separator);
  EXPECT_FALSE(separator);
  EXPECT_GT(InkIn(QRect(5, 40, 80, 20)), 10);  // the text
  // Text only in states 1, 2 and 4.
  rec.fItemRect = TRect{0, 70, 200, 90};
  rec.fState1 = 3;
  DrawComboItem(fRender, rec, false, separator);
  EXPECT_EQ(InkIn(QRect(0, 70, 240, 20)), 0);
}

TEST_F(ThemedPaintingTest, BadgeCircleOnlyForAStateFromZero) {
  DrawNumberBadge(fRender, 1, 1, true, MakeRect(20, 20, 60, 40), -1);
  EXPECT_EQ(InkIn(QRect(0, 0, 240, 100)), 0);
  DrawNumberBadge(fRender, 1, 1, true, MakeRect(20, 20, 60, 40), 0);
  // The circle: 15 across at the widened, raised rectangle's corner + 1.
  EXPECT_EQ(Px(19 + 7, 20 + 7), QColorOf(Theme(8, true)));
  EXPECT_EQ(Px(19 + 20, 20 + 7), QColor(Qt::white));
}

TEST_F(ThemedPaintingTest, PictureBoxesSitAtTheRightEdge) {
  Rect box = PictureBoxAtRight(MakeRect(0, 0, 100, 20), 12, 4);
  EXPECT_EQ(box.right, 96);
  EXPECT_EQ(box.left, 84);
  EXPECT_EQ(box.top, 4);
  EXPECT_EQ(box.bottom, 16);
  box = PictureBoxAtRight(MakeRect(0, 0, 100, 20), 10, 3, 2);
  EXPECT_EQ(box.top, 7);
}

TEST_F(ThemedPaintingTest, SystemColoursComeFromThePalette) {
  InstallQtSystemControlColors();
  TSystemControlColors colors;
  GetSystemControlColors(colors);
  QColor highlight = QGuiApplication::palette().color(QPalette::Active, QPalette::Highlight);
  EXPECT_EQ(QColorOf(colors.highlight), QColor(highlight.red(), highlight.green(), highlight.blue()));
  gSystemControlColorsProc = nullptr;
  GetSystemControlColors(colors);
  EXPECT_EQ(colors.window.red, 0xFFFF);
}

}  // namespace
