#include "panes/swatch/hilite_swatch_qt.h"

#include <QMouseEvent>
#include <QPaintEvent>
#include <QWidget>

#include "controls/own_drawn_widgets_qt.h"
#include "panes/swatch/hilite_control.h"

namespace {

class TSwatchWidget : public QWidget {
 public:
  TSwatchWidget(THiliteControl* control, QWidget* host) : QWidget(host), fControl(control) {
    setFocusPolicy(Qt::NoFocus);
  }

 protected:
  void paintEvent(QPaintEvent* event) override { PaintWithControlDraw(fControl, this, event->rect()); }
  void mousePressEvent(QMouseEvent* event) override { event->accept(); }
  void mouseReleaseEvent(QMouseEvent* event) override {
    event->accept();
    // A release outside the swatch takes the press back.
    if (event->button() != Qt::LeftButton || !rect().contains(event->position().toPoint())) return;
    if (fControl->IsDestroying() || !fControl->AcceptsClicks()) return;
    QuorvaEvent click;
    InitEventRecord(click);
    fControl->DoClick(click);
  }

 private:
  THiliteControl* fControl;
};

QWidget* MakeSwatchWidget(TTargetControl* control, const std::string& className, QWidget* host) {
  auto* swatch = dynamic_cast<THiliteControl*>(control);
  return swatch != nullptr && className == "QuorvaOwnerControl" ? new TSwatchWidget(swatch, host) : nullptr;
}

}  // namespace

void InstallHiliteSwatchWidgets() { AddOwnDrawnWidgetMaker(MakeSwatchWidget); }
