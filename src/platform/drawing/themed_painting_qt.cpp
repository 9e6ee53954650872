#include "platform/drawing/themed_painting_qt.h"

#include <QGuiApplication>
#include <QPalette>

#include "platform/drawing/themed_painting.h"

namespace {

RGBColor RGBOf(const QColor& c) {
  return ColorRefToRGB(MakeColorRef(uint8_t(c.red()), uint8_t(c.green()), uint8_t(c.blue())));
}

void PaletteColors(TSystemControlColors& colors) {
  if (qobject_cast<QGuiApplication*>(QCoreApplication::instance()) == nullptr) return;
  const QPalette palette = QGuiApplication::palette();
  colors.window = RGBOf(palette.color(QPalette::Active, QPalette::Base));
  colors.windowText = RGBOf(palette.color(QPalette::Active, QPalette::Text));
  colors.grayText = RGBOf(palette.color(QPalette::Disabled, QPalette::Text));
  colors.highlight = RGBOf(palette.color(QPalette::Active, QPalette::Highlight));
}

}  // namespace

void InstallQtSystemControlColors() { gSystemControlColorsProc = &PaletteColors; }
