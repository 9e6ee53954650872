#include "search/analytics/graph/graph_doc_view_qt.h"

#include <QContextMenuEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QToolTip>
#include <QWheelEvent>
#include <QWidget>
#include <algorithm>
#include <map>
#include <memory>

#include "documents/export/single_verse.h"
#include "foundation/debug_log.h"
#include "foundation/text_convert.h"
#include "platform/data/dictionary.h"
#include "platform/fonts/script_fonts.h"
#include "platform/drawing/render.h"
#include "platform/drawing/render_qt.h"
#include "platform/windows/window.h"
#include "platform/windows/window_qt.h"
#include "search/analytics/graph/graph_doc_view.h"

namespace {

// The details verse as rich text: each run in its font and size.
QString GraphDetailsHtml(const TSingleVerse& verse) {
  const std::string bytes = verse.Text();
  const auto decoded = [&verse](const std::string& piece) {
    return verse.fHasUTF8Chars ? QString::fromUtf8(piece.data(), static_cast<qsizetype>(piece.size()))
                               : QString::fromStdU16String(MacRomanToUStr(piece));
  };
  QString html;
  const int32_t size = static_cast<int32_t>(bytes.size());
  for (int32_t k = 1; k <= verse.RunCount(); ++k) {
    const TStyleInfoRec* run = verse.Run(k);
    const int32_t from = std::clamp(run->stStartChar, 0, size);
    const int32_t to = std::clamp(verse.RunEnd(k), from, size);
    std::string family;
    GetFontFamily(run->stFontName, family);
    html += QStringLiteral("<span style=\"font-family:'%1'; font-size:%2pt\">%3</span>")
                .arg(QString::fromStdString(family).toHtmlEscaped())
                .arg(run->stSize)
                .arg(decoded(bytes.substr(static_cast<size_t>(from), static_cast<size_t>(to - from))).toHtmlEscaped());
  }
  if (verse.RunCount() == 0) html = decoded(bytes).toHtmlEscaped();
  return QStringLiteral("<p style=\"white-space:pre\">") + html + QStringLiteral("</p>");
}

// Paints the view into its image and hands the mouse to it.
class TGraphViewWidget : public QWidget {
 public:
  TGraphViewWidget(TNewGraphDocView* view, QWidget* host) : QWidget(host), fView(view) {
    setMouseTracking(true);
    setObjectName(QStringLiteral("graphView"));
    fTarget = std::make_unique<TImageRenderTarget>(QSize(1, 1), 1.0);
    fRender.SetTarget(fTarget.get());
    fView->SetRender(&fRender);
  }
  ~TGraphViewWidget() override {
    if (fView != nullptr) fView->SetRender(nullptr);
    fRender.SetTarget(nullptr);
  }
  // The view goes first: the widget no longer reaches it.
  void Forget() {
    fView = nullptr;
    hide();
  }

 protected:
  void resizeEvent(QResizeEvent* event) override {
    QWidget::resizeEvent(event);
    fTarget->Resize(size(), 1.0);
  }

  void paintEvent(QPaintEvent*) override {
    if (fView == nullptr) return;
    if (fTarget->LogicalSize() != size()) fTarget->Resize(size(), 1.0);
    fTarget->Image().fill(Qt::white);
    bool drawn = false;
    fView->Draw(drawn);
    QPainter painter(this);
    painter.drawImage(QPoint(0, 0), fTarget->Image());
    // Where the view stands on the screen, for anyone reading the band's
    // places in the log.
    const QPoint screen = mapToGlobal(QPoint(0, 0));
    if (!fScreenLogged || screen != fLoggedScreen) {
      fScreenLogged = true;
      fLoggedScreen = screen;
      WriteDebugLog("Graph window: view on screen at " + std::to_string(screen.x()) + "," + std::to_string(screen.y()));
    }
    if (!fPaintedOnce) {
      fPaintedOnce = true;
      const QRgb corner = fTarget->Image().pixel(2, 2);
      WriteDebugLog("Graph window: first paint " + std::to_string(width()) + "x" + std::to_string(height()) +
                    (drawn ? " drawn" : " not drawn") + ", corner " + std::to_string(qRed(corner)) + "," +
                    std::to_string(qGreen(corner)) + "," + std::to_string(qBlue(corner)));
    }
  }

  void mousePressEvent(QMouseEvent* event) override {
    if (fView == nullptr || event->button() != Qt::LeftButton) return;
    fView->MakeDocCurrent();
    const QuorvaEvent e = EventOf(event);
    fLast = PointF{static_cast<float>(e.where.h), static_cast<float>(e.where.v)};
    bool autoScrollOff = false;
    fTracking = 0;
    fView->MouseDown(fLast, e, fTracking, autoScrollOff);
    fPressed = true;
    fMoved = false;
  }

  void mouseMoveEvent(QMouseEvent* event) override {
    if (fView == nullptr) return;
    const QuorvaEvent e = EventOf(event);
    if (!fPressed) {
      fView->MouseMoved(e, e.where);
      // The details of what lies under the mouse show beside it, until the
      // program has an instant-details window to show them in.
      TSingleVerse verse;
      TDictionary* results = nullptr;
      NewDictionary(results);
      fView->UpdateInstantDetails(nullptr, &verse, 0, results);
      bool updated = false;
      GetDictionaryBooleanOK(results, u"instantDetails.didUpdate BOOLEAN", updated);
      FreeDictionaryAndContents(results);
      if (!updated || verse.fNumChars <= 0) {
        QToolTip::hideText();
        fShownDetails.clear();
        return;
      }
      const QString html = GraphDetailsHtml(verse);
      QToolTip::showText(event->globalPosition().toPoint(), html, this);
      if (html != fShownDetails) {
        fShownDetails = html;
        const std::string text = verse.fHasUTF8Chars ? verse.Text() : MacRomanToUTF8(verse.Text());
        WriteDebugLog("Graph details: " + text + " (" + std::to_string(verse.RunCount()) + " runs)");
      }
      return;
    }
    if (fTracking == 0) return;
    PointF previous = fLast;
    PointF current{static_cast<float>(e.where.h), static_cast<float>(e.where.v)};
    bool handled = false;
    fView->MouseTrack(fTracking, previous, current, handled);
    if (current.h != fLast.h) fMoved = true;
    fLast = current;
  }

  void mouseReleaseEvent(QMouseEvent* event) override {
    if (fView == nullptr || !fPressed) return;
    fPressed = false;
    const QuorvaEvent e = EventOf(event);
    const int16_t tracking = fTracking;
    fTracking = 0;
    if (tracking != 0) fView->MouseUp(PointF{static_cast<float>(e.where.h), static_cast<float>(e.where.v)}, tracking);
    // A drag that moved the graph is no click.
    if (tracking != 0 && fMoved) return;
    bool handled = false;
    fView->Click(e, handled, e.where);
    if (handled) WriteDebugLog("Graph clicked at " + std::to_string(e.where.h) + "," + std::to_string(e.where.v));
  }

  void mouseDoubleClickEvent(QMouseEvent* event) override {
    if (fView == nullptr) return;
    const QuorvaEvent e = EventOf(event);
    fView->DoubleClick(e, e.where);
  }

  void wheelEvent(QWheelEvent* event) override {
    if (fView == nullptr) return;
    const QPoint notches = event->angleDelta() / 120;
    QuorvaEvent e;
    const QPoint p = event->position().toPoint();
    e.where = Point{static_cast<int16_t>(p.y()), static_cast<int16_t>(p.x())};
    if (!notches.isNull() && fView->MouseWheel(e, notches.x() * 10, notches.y())) {
      event->accept();
      return;
    }
    QWidget::wheelEvent(event);
  }

  void contextMenuEvent(QContextMenuEvent* event) override {
    if (fView == nullptr) return;
    QuorvaEvent e;
    e.where = Point{static_cast<int16_t>(event->pos().y()), static_cast<int16_t>(event->pos().x())};
    fView->RightClick(e);
    event->accept();
  }

 private:
  QuorvaEvent EventOf(const QMouseEvent* event) const {
    QuorvaEvent e;
    const QPoint p = event->position().toPoint();
    e.where = Point{static_cast<int16_t>(p.y()), static_cast<int16_t>(p.x())};
    e.shift = event->modifiers().testFlag(Qt::ShiftModifier);
    e.alt = event->modifiers().testFlag(Qt::AltModifier);
    e.control = event->modifiers().testFlag(Qt::ControlModifier);
    e.command = e.control;
    e.clickCount = event->type() == QEvent::MouseButtonDblClick ? 2 : 1;
    return e;
  }

  TNewGraphDocView* fView;
  std::unique_ptr<TImageRenderTarget> fTarget;
  TRender fRender;
  PointF fLast{};
  int16_t fTracking = 0;
  bool fPressed = false;
  bool fMoved = false;
  bool fPaintedOnce = false;
  bool fScreenLogged = false;
  QPoint fLoggedScreen;
  QString fShownDetails;
};

std::map<TNewGraphDocView*, QPointer<TGraphViewWidget>>& GraphWidgets() {
  static std::map<TNewGraphDocView*, QPointer<TGraphViewWidget>> shown;
  return shown;
}

// The view's own native window when it has one (the framework places and
// shows it), else the program window it lies in.
QWidget* GraphHostOf(TNewGraphDocView* view, bool& own) {
  own = false;
  if (view == nullptr) return nullptr;
  if (auto* native = dynamic_cast<TQtNativeWindow*>(view->GetWindowHandle()); native != nullptr && native->Widget()) {
    own = true;
    return native->Widget();
  }
  TQuorvaWindow* window = view->GetWindow();
  auto* native = window != nullptr ? dynamic_cast<TQtNativeWindow*>(window->GetNativeWindow()) : nullptr;
  return native != nullptr ? native->Widget() : nullptr;
}

void PlaceGraphWidget(TNewGraphDocView* view) {
  bool own = false;
  QWidget* host = GraphHostOf(view, own);
  if (host == nullptr) return;
  QPointer<TGraphViewWidget>& held = GraphWidgets()[view];
  const bool made = held.isNull();
  if (made) held = new TGraphViewWidget(view, host);
  Rect bounds;
  view->GetDisplayBounds(bounds);
  QRect rect(bounds.left, bounds.top, bounds.right - bounds.left, bounds.bottom - bounds.top);
  if (own) rect.moveTo(0, 0);
  const bool shown = (own || !view->IsHidden()) && !rect.isEmpty();
  if (made || held->geometry() != rect || held->isVisible() != shown)
    WriteDebugLog("Graph window: view placed at " + std::to_string(rect.x()) + "," + std::to_string(rect.y()) + " " +
                  std::to_string(rect.width()) + "x" + std::to_string(rect.height()) +
                  (own ? " in its own window" : "") + (shown ? "" : ", hidden"));
  if (held->geometry() != rect) held->setGeometry(rect);
  if (shown) held->raise();
  if (held->isVisible() != shown) held->setVisible(shown);
  if (shown) held->update();
}

void ForgetGraphWidget(TNewGraphDocView* view) {
  auto found = GraphWidgets().find(view);
  if (found == GraphWidgets().end()) return;
  if (!found->second.isNull()) {
    found->second->Forget();
    found->second->deleteLater();
  }
  GraphWidgets().erase(found);
}

}  // namespace

QWidget* GraphWidgetOf(TNewGraphDocView* view) {
  auto found = GraphWidgets().find(view);
  return found != GraphWidgets().end() ? found->second.data() : nullptr;
}

void InstallGraphViewWidgets() {
  gGraphViewHooks.placed = &PlaceGraphWidget;
  gGraphViewHooks.gone = &ForgetGraphWidget;
  gGraphViewHooks.redraw = [](TNewGraphDocView* view) {
    if (QWidget* widget = GraphWidgetOf(view)) widget->update();
  };
  gGraphViewHooks.toScreen = [](TNewGraphDocView* view, Point& p) {
    QWidget* widget = GraphWidgetOf(view);
    if (widget == nullptr) return;
    const QPoint screen = widget->mapToGlobal(QPoint(p.h, p.v));
    p = Point{static_cast<int16_t>(screen.y()), static_cast<int16_t>(screen.x())};
  };
}
