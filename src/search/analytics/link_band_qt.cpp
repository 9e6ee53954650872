#include "search/analytics/link_band_qt.h"

#include <QPaintEvent>
#include <QWidget>

#include "controls/own_drawn_widgets_qt.h"
#include "search/analytics/link_band.h"

namespace {

// Paints the band and lets every click through to the window below it.
class TLinkBandWidget : public QWidget {
 public:
  TLinkBandWidget(TLinkBandControl* control, QWidget* host) : QWidget(host), fControl(control) {
    setFocusPolicy(Qt::NoFocus);
    setAttribute(Qt::WA_TransparentForMouseEvents, true);
  }

 protected:
  void paintEvent(QPaintEvent* event) override { PaintWithControlDraw(fControl, this, event->rect()); }

 private:
  TLinkBandControl* fControl;
};

QWidget* MakeLinkBandWidget(TTargetControl* control, const std::string& className, QWidget* host) {
  auto* band = dynamic_cast<TLinkBandControl*>(control);
  if (band == nullptr || className != "QuorvaOwnerControl") return nullptr;
  auto* widget = new TLinkBandWidget(band, host);
  // Under the band's buttons and labels, whenever they were made.
  widget->lower();
  return widget;
}

}  // namespace

void InstallLinkBandWidgets() { AddOwnDrawnWidgetMaker(MakeLinkBandWidget); }
