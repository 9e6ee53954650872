#include "platform/drawing/palette_colours_qt.h"

#include <QColorDialog>

#include "platform/drawing/palette_colours.h"
#include "platform/windows/window_qt.h"

namespace {

bool ChooseWithDialog(TNativeWindow* window, RGBColor& c) {
  QWidget* parent = nullptr;
  if (auto* qtWindow = dynamic_cast<TQtNativeWindow*>(window)) parent = qtWindow->Widget();
  TColorRef start = RGBToColorRef(c);
  QColor chosen = QColorDialog::getColor(
      QColor(ColorRefRed(start), ColorRefGreen(start), ColorRefBlue(start)), parent);
  if (!chosen.isValid()) return false;
  c = ColorRefToRGB(MakeColorRef(uint8_t(chosen.red()), uint8_t(chosen.green()),
                                 uint8_t(chosen.blue())));
  return true;
}

}  // namespace

void InstallQtColorChooser() { gChooseColorProc = &ChooseWithDialog; }
