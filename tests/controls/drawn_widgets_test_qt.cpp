// Toolkit widgets that show the program's own drawing, and the joystick
// slider's widget reporting its moves.
#include <QSlider>
#include <gtest/gtest.h>

#include "controls/button_controls.h"
#include "controls/control_factory.h"
#include "controls/control_pictures.h"
#include "controls/icon_controls.h"
#include "controls/icon_popup.h"
#include "controls/popup_menu.h"
#include "controls/scroll_control.h"
#include "framework/application/application.h"
#include "framework/modules/obj_cache.h"
#include "platform/drawing/geometry.h"
#include "platform/images/icon_cache_qt.h"
#include "platform/images/pictures_qt.h"
#include "controls_fixture.h"

namespace {

using DrawnWidgetTest = ControlsTest;

TEST_F(DrawnWidgetTest, LabelledAndTallSlidersShowTheirOwnDrawingButScrollBarsDoNot) {
  int32_t step = 0;
  CreateGraphicsFactories(step);
  const int32_t savedScale = gLastScaleFactor;
  gLastScaleFactor = 96;
  TScrollControlItemInfo info;
  info.fFlags = 0x12;
  info.fMax = 5;
  auto* slider = new TScrollControl(View(), info, Rect{0, 0, 30, 120}, 64);
  ASSERT_EQ(slider->Kind(), kKindLabelledSlider);
  QWidget* w = ShownWidget(slider);
  ASSERT_NE(w, nullptr);
  const QImage shown = w->grab().toImage();
  EXPECT_TRUE(HasThemeColor(shown, 60, 15, 8, false));  // the track as the control draws it

  TScrollControlItemInfo bar;
  bar.fMax = 10;
  auto* scroll = new TScrollControl(View(), bar, Rect{40, 0, 56, 120}, 65);
  const QImage toolkit = ShownWidget(scroll)->grab().toImage();
  EXPECT_FALSE(HasThemeColor(toolkit, 60, 8, 8, false));
  gLastScaleFactor = savedScale;
}

TEST_F(DrawnWidgetTest, PopupButtonsShowTheirOwnArrow) {
  int32_t step = 0;
  CreateGraphicsFactories(step);
  const int32_t savedScale = gLastScaleFactor;
  gLastScaleFactor = 96;
  TPopupMenuItemInfo info(kCompactPopup21ItemKind);
  auto* popup = new TPopupMenu(View(), info, Rect{0, 0, 21, 120}, 66);
  ASSERT_TRUE(popup->IsButtonForm());
  QWidget* w = ShownWidget(popup);
  ASSERT_NE(w, nullptr);
  const QImage shown = w->grab().toImage();
  // The arrow inside its widest row, as the control draws it.
  EXPECT_TRUE(HasThemeColor(shown, 109, 9, 12, popup->IsActive()));
  gLastScaleFactor = savedScale;
}

TEST_F(DrawnWidgetTest, BevelPopupsShowTheirOwnFaceAndArrow) {
  int32_t step = 0;
  CreateGraphicsFactories(step);
  const int32_t savedScale = gLastScaleFactor;
  gLastScaleFactor = 96;
  TBevelPopupInfo info;
  info.fTitle = u"KJVT";
  auto* bevel = new TBevelPopup(View(), info, Rect{0, 0, 20, 100}, 67);
  bevel->fBackgroundKind = 4;
  QWidget* w = ShownWidget(bevel);
  ASSERT_NE(w, nullptr);
  const QImage shown = w->grab().toImage();
  // The face in its background colour and the arrow, as the control draws them.
  EXPECT_TRUE(HasThemeColor(shown, 60, 3, 4, bevel->IsActive()));
  EXPECT_TRUE(HasThemeColor(shown, 91, 8, 12, bevel->IsActive()));
  gLastScaleFactor = savedScale;
}

TEST_F(DrawnWidgetTest, JoystickItemMovesReportHowFarFromTheLastSetPosition) {
  TJoystickSliderInfo info;
  info.fMin = -10;
  info.fMax = 10;
  TControl* control = nullptr;
  CreateControlOfKind(12, Rect{0, 0, 100, 20}, &info, control, View());
  auto* joystick = dynamic_cast<TJoystickSlider*>(control);
  ASSERT_NE(joystick, nullptr);
  joystick->SetValue(0);
  auto* slider = qobject_cast<QSlider*>(ShownWidget(joystick));
  ASSERT_NE(slider, nullptr);
  EXPECT_EQ(slider->orientation(), Qt::Vertical);
  EXPECT_EQ(slider->minimum(), -10);
  EXPECT_EQ(slider->maximum(), 10);
  slider->setValue(4);  // pulled down
  EXPECT_EQ(joystick->fBarPosition, 4);
  EXPECT_EQ(joystick->GetValue(), -4);
  ASSERT_EQ(fDoc->fTracks, std::vector<int16_t>{12});
  EXPECT_EQ(fDoc->fTrackEvents.back().reserved1, -4);
  // Back where it was set: nothing to report.
  slider->setValue(0);
  EXPECT_EQ(fDoc->fTracks.size(), 1u);
}

// The program's shipped pictures through the picture cache, for one test.
class ShippedPictures {
 public:
  ShippedPictures() : fIcons(QtIconToolkit(), QString(QVN_RESOURCES_DIR).toStdU16String()) {
    int32_t step = 0;
    CreateGraphicsFactories(step);
    InstallQtPictureToolkit();
    gLastScaleFactor = 96;
    gIconCache = &fIcons;
    gQuorvaPicCache = fPictures.get();
  }
  ~ShippedPictures() {
    gQuorvaPicCache = fSavedPictures;
    gIconCache = fSavedIcons;
    gLastScaleFactor = fSavedScale;
  }

 private:
  int32_t fSavedScale = gLastScaleFactor;
  TIconCache* fSavedIcons = gIconCache;
  TQuorvaPicCache* fSavedPictures = gQuorvaPicCache;
  TIconCache fIcons;
  std::unique_ptr<TQuorvaPicCache> fPictures = std::make_unique<TQuorvaPicCache>();
};

// The outline triangles and the popup arrow are the shipped pictures by
// number; a number that ships no picture leaves the stand-in to the caller.
TEST_F(DrawnWidgetTest, TrianglesAndThePopupArrowShowTheShippedPictures) {
  ShippedPictures shipped;

  const struct {
    bool open;
    bool small;
    int x, y;  // inside the drawn triangle
  } cases[] = {{true, false, 5, 3}, {false, false, 3, 5}, {true, true, 4, 2}, {false, true, 2, 4}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.open * 2 + c.small);
    TBitMapRender render;
    bool failed = true;
    const int side = c.small ? 8 : 10;
    render.Setup(nullptr, MakeRect(0, 0, side, side), failed);
    ASSERT_FALSE(failed);
    TTriangleIcon(c.small).Draw(c.open, MakeRect(0, 0, side, side), &render);
    const QImage drawn(render.LockPixels(), render.PixelWidth(), render.PixelHeight(), render.GetStride(),
                       QImage::Format_ARGB32_Premultiplied);
    EXPECT_EQ(drawn.pixel(c.x, c.y), qRgba(0x50, 0x50, 0x50, 0xFF));
    EXPECT_EQ(qAlpha(drawn.pixel(0, 0)), 0);
  }
  EXPECT_NE(GetControlPicture(kPopupArrowPicture), nullptr);
  TBitMapRender render;
  bool failed = true;
  render.Setup(nullptr, MakeRect(0, 0, 10, 10), failed);
  EXPECT_FALSE(DrawControlPicture(&render, 999, MakeRect(0, 0, 10, 10)));
}

// An icon button shows its picture; the model's highlight fills the oval
// or rounded face under it only for icons that highlight when selected.
TEST_F(DrawnWidgetTest, IconButtonsShowTheirPictureOverTheModelsHighlight) {
  ShippedPictures shipped;
  TIconItemInfo info;
  info.fIconNum = 1004;  // picture 11004
  info.fFlag3 = true;    // highlights when selected
  info.fHighlightColorKind = 8;
  auto* icon = new TPictureDrawn<TIconControl>(View(), info, Rect{0, 0, 10, 10}, 70);
  icon->Show(true);
  const QImage plain = icon->DrawToPicture();
  ASSERT_FALSE(plain.isNull());
  EXPECT_EQ(plain.pixel(5, 3), qRgba(0x50, 0x50, 0x50, 0xFF));  // the picture
  EXPECT_EQ(qAlpha(plain.pixel(5, 0)), 0);

  SetItemHighlight(View(), 70, true);
  EXPECT_TRUE(icon->fHilite);
  const QImage lit = icon->DrawToPicture();
  EXPECT_TRUE(HasThemeColor(lit, 5, 0, 8, icon->IsActive()));
  EXPECT_EQ(lit.pixel(5, 3), qRgba(0x50, 0x50, 0x50, 0xFF));

  // Without the highlight-when-selected flag the model's highlight shows nothing.
  icon->fHighlightWhenSelected = false;
  EXPECT_EQ(qAlpha(icon->DrawToPicture().pixel(5, 0)), 0);
}

// A picture item shows its numbered picture of its kind; one that does not
// ship draws nothing.
TEST_F(DrawnWidgetTest, PictureItemsShowTheirNumberedPicture) {
  ShippedPictures shipped;
  TPictureItemInfo info;
  info.fPictNum = 11003;
  info.fResType = kControlPictureKind;
  auto* picture = new TPictureDrawn<TPictureControl>(View(), info, Rect{0, 0, 10, 10}, 71);
  EXPECT_EQ(picture->GetValue(), 11003);
  const QImage drawn = picture->DrawToPicture();
  EXPECT_EQ(drawn.pixel(3, 5), qRgba(0x50, 0x50, 0x50, 0xFF));
  info.fPictNum = 999;
  auto* missing = new TPictureDrawn<TPictureControl>(View(), info, Rect{20, 0, 30, 10}, 72);
  EXPECT_EQ(qAlpha(missing->DrawToPicture().pixel(3, 5)), 0);

  // Bevel buttons: the value + 10000, or for kind -25 the value itself.
  const struct {
    int16_t kind;
    int16_t value;
  } bevels[] = {{-22, 1003}, {-25, 11003}};
  int32_t item = 75;
  for (const auto& b : bevels) {
    SCOPED_TRACE(b.kind);
    auto* bevel = new TPictureDrawn<TBevelButtonControl>(View(), b.value, Rect{40, 0, 50, 10}, b.kind, item++);
    bevel->Show(true);
    EXPECT_EQ(bevel->PictureNumber(), 11003);
    EXPECT_EQ(bevel->DrawToPicture().pixel(3, 5), qRgba(0x50, 0x50, 0x50, 0xFF));
  }
}

// An icon popup's face is its numbered picture (10000 + its icon number).
TEST_F(DrawnWidgetTest, IconPopupsShowTheirPictureOnTheirFace) {
  ShippedPictures shipped;
  auto greyPixels = [](const QImage& picture) {
    int count = 0;
    for (int y = 0; y < picture.height(); ++y) {
      for (int x = 0; x < picture.width(); ++x) {
        const QRgb p = picture.pixel(x, y);
        count += qAlpha(p) > 200 && std::abs(qRed(p) - 0x50) < 12 && std::abs(qBlue(p) - 0x50) < 12 ? 1 : 0;
      }
    }
    return count;
  };
  TIconPopupInfo info;
  info.fIconNum = 1003;  // picture 11003
  auto* shown = new TPictureDrawn<TIconPopup>(View(), info, 73);
  ASSERT_EQ(shown->fFirstPicture, 11003);
  info.fIconNum = 0;
  auto* bare = new TPictureDrawn<TIconPopup>(View(), info, 74);
  EXPECT_GT(greyPixels(shown->DrawToPicture()), greyPixels(bare->DrawToPicture()) + 10);
}

}  // namespace
