#pragma once
// What tests that start the program on an X display read from the screen:
// the whole screen as a picture, and counts of the colours the program paints.

#include <QColor>
#include <QGuiApplication>
#include <QImage>
#include <QPixmap>
#include <QRect>
#include <QScreen>

#include <chrono>
#include <cstdlib>
#include <string>
#include <thread>

#include "foundation/rgb_color.h"
#include "platform/drawing/palette_colours.h"
#include "settings/records/pane_display_rec.h"
#include "support/painted_pixels_qt.h"
#include "support/program_start.h"

// The folder the variable names when this process is a test's display side
// (started by RunTestOnDisplay on an X display); null otherwise.
inline const char* DisplaySideFolder(const char* variable) {
  const char* folder = std::getenv(variable);
  return folder != nullptr && QGuiApplication::platformName() == "xcb" ? folder : nullptr;
}

inline QImage Screen() { return QGuiApplication::primaryScreen()->grabWindow(0).toImage(); }

// Waits (up to 20 seconds) until the screen shows something painted.
inline QImage PaintedScreen() {
  using Clock = std::chrono::steady_clock;
  QImage shown;
  for (auto until = Clock::now() + std::chrono::seconds(20); Clock::now() < until;
       std::this_thread::sleep_for(std::chrono::milliseconds(50))) {
    shown = Screen();
    if (ShareOfPaintedPixels(shown) > 0.05) break;
  }
  return shown;
}

// Waits (with a bound) until the screen differs from the picture; answers
// what it shows then.
inline QImage ScreenChangedFrom(const QImage& before, std::chrono::milliseconds bound = std::chrono::seconds(5)) {
  using Clock = std::chrono::steady_clock;
  QImage shown;
  for (auto until = Clock::now() + bound; Clock::now() < until;
       std::this_thread::sleep_for(std::chrono::milliseconds(50))) {
    shown = Screen();
    if (shown != before) break;
  }
  return shown;
}

// Waits (up to ten seconds) until the part of the screen differs from the
// picture's; answers what the screen shows then.
inline QImage ScreenAreaChangedFrom(const QImage& before, const QRect& area) {
  QImage shown = Screen();
  for (auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
       shown.copy(area) == before.copy(area) && std::chrono::steady_clock::now() < until;
       std::this_thread::sleep_for(std::chrono::milliseconds(50))) {
    shown = Screen();
  }
  return shown;
}

// Waits (up to three seconds) until the screen, first seen as shown, holds
// still from one look to the next a quarter of a second later; answers
// what it shows then.
inline QImage ScreenHeldStill(QImage shown) {
  for (int i = 0; i < 12; ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(250));
    const QImage again = Screen();
    if (again == shown) break;
    shown = again;
  }
  return shown;
}

// Waits until the screen changed from the picture and then held still for a
// moment (up to three seconds more); answers what it shows then.
inline QImage ScreenSettled(const QImage& before) { return ScreenHeldStill(ScreenChangedFrom(before)); }

// File > Open… on the program's menu bar; the path goes into the dialog's
// name field and Return opens it.
inline void OpenFileByMenu(TFakeInput& input, const std::string& path) {
  const QImage before = Screen();
  input.Click(19, 10);
  ScreenChangedFrom(before);
  input.Click(54, 161);
  // The dialog's file list is white where the workspace is grey.
  for (int i = 0; i < 40 && Screen().pixelColor(500, 400) != QColor(Qt::white); ++i)
    std::this_thread::sleep_for(std::chrono::milliseconds(250));
  std::this_thread::sleep_for(std::chrono::milliseconds(500));
  input.Click(480, 463);
  input.Type(path);
  input.Press(0xff0d);  // Return
}

// The pixels of an area dark enough to be text.
inline int DarkPixels(const QImage& image, const QRect& area) {
  int dark = 0;
  for (int y = area.top(); y <= area.bottom(); ++y)
    for (int x = area.left(); x <= area.right(); ++x)
      if (qGray(image.pixel(x, y)) < 110) ++dark;
  return dark;
}

// Pixels (every second one) of the light blue the construct palette's item
// buttons are filled with; the text window's blue links are darker.
inline int PaletteBluePixels(const QImage& image) {
  int count = 0;
  for (int y = 0; y < image.height(); y += 2) {
    for (int x = 0; x < image.width(); x += 2) {
      const QColor c = image.pixelColor(x, y);
      count += c.blue() > 170 && c.blue() > c.red() + 40 && c.green() > c.red() + 20 ? 1 : 0;
    }
  }
  return count;
}

// The colour of the bars under hit words: the panes' hits colour, lightened.
inline QRgb HitBarColour() {
  TPaneDisplayRec display;
  RGBColor colour;
  display.GetHitsColor(colour);
  LightenRGBColor(colour, 3);
  return qRgb(colour.red >> 8, colour.green >> 8, colour.blue >> 8);
}

// Pixels of the colour (give or take the screen's rounding).
inline int PixelsOfColour(const QImage& image, QRgb colour) {
  int count = 0;
  for (int y = 0; y < image.height(); ++y) {
    for (int x = 0; x < image.width(); ++x) {
      const QRgb p = image.pixel(x, y);
      if (std::abs(qRed(p) - qRed(colour)) <= 2 && std::abs(qGreen(p) - qGreen(colour)) <= 2 &&
          std::abs(qBlue(p) - qBlue(colour)) <= 2)
        ++count;
    }
  }
  return count;
}
