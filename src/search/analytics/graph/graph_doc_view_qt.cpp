#include "search/analytics/graph/graph_doc_view_qt.h"

#include <QImage>
#include <QMouseEvent>
#include <QPointer>
#include <QToolTip>
#include <QWidget>
#include <algorithm>
#include <string>

#include "documents/export/single_verse.h"
#include "foundation/debug_log.h"
#include "foundation/text_convert.h"
#include "platform/data/dictionary.h"
#include "platform/fonts/script_fonts.h"
#include "platform/windows/image_view_widget_qt.h"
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
class TGraphViewWidget : public TImageViewWidget {
 public:
  TGraphViewWidget(TNewGraphDocView* view, QWidget* host)
      : TImageViewWidget(view, host, QStringLiteral("graphView")), fGraphView(view) {
    fGraphView->SetRender(&Render());
  }
  ~TGraphViewWidget() override {
    if (View() != nullptr) fGraphView->SetRender(nullptr);
  }

 protected:
  void MakeViewCurrent() override { fGraphView->MakeDocCurrent(); }
  void ViewRightClick(const QuorvaEvent& event) override { fGraphView->RightClick(event); }

  void Painted(bool drawn, bool first) override {
    // Where the view stands on the screen, for anyone reading the band's
    // places in the log.
    const QPoint screen = mapToGlobal(QPoint(0, 0));
    if (!fScreenLogged || screen != fLoggedScreen) {
      fScreenLogged = true;
      fLoggedScreen = screen;
      WriteDebugLog("Graph window: view on screen at " + std::to_string(screen.x()) + "," + std::to_string(screen.y()));
    }
    if (first) {
      const QRgb corner = Image().pixel(2, 2);
      WriteDebugLog("Graph window: first paint " + std::to_string(width()) + "x" + std::to_string(height()) +
                    (drawn ? " drawn" : " not drawn") + ", corner " + std::to_string(qRed(corner)) + "," +
                    std::to_string(qGreen(corner)) + "," + std::to_string(qBlue(corner)));
    }
  }

  // The details of what lies under the mouse show beside it, until the
  // program has an instant-details window to show them in.
  void Hovered(const QMouseEvent* event) override {
    TSingleVerse verse;
    TDictionary* results = nullptr;
    NewDictionary(results);
    fGraphView->UpdateInstantDetails(nullptr, &verse, 0, results);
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
  }

  void Released(const QuorvaEvent& event, int16_t tracking, bool moved) override {
    // A drag that moved the graph is no click.
    if (tracking != 0 && moved) return;
    bool handled = false;
    fGraphView->Click(event, handled, event.where);
    if (handled) WriteDebugLog("Graph clicked at " + std::to_string(event.where.h) + "," + std::to_string(event.where.v));
  }

 private:
  // The same view as View(), while that is set.
  TNewGraphDocView* const fGraphView;
  bool fScreenLogged = false;
  QPoint fLoggedScreen;
  QString fShownDetails;
};

TImageViewWidgets& GraphWidgets() {
  static TImageViewWidgets shown;
  return shown;
}

void PlaceGraphWidget(TNewGraphDocView* view) {
  bool own = false;
  QWidget* host = ImageViewHostOf(view, own);
  if (host == nullptr) return;
  QPointer<TImageViewWidget>& held = GraphWidgets().Held(view);
  const bool made = held.isNull();
  if (made) held = new TGraphViewWidget(view, host);
  PlaceImageViewWidget(*held, view, own, made, "Graph window");
}

void ForgetGraphWidget(TNewGraphDocView* view) { GraphWidgets().Forget(view); }

}  // namespace

QWidget* GraphWidgetOf(TNewGraphDocView* view) { return GraphWidgets().Of(view); }

void InstallGraphViewWidgets() {
  gGraphViewHooks.placed = &PlaceGraphWidget;
  gGraphViewHooks.gone = &ForgetGraphWidget;
  gGraphViewHooks.redraw = [](TNewGraphDocView* view) {
    if (QWidget* widget = GraphWidgetOf(view)) widget->update();
  };
  gGraphViewHooks.toScreen = [](TNewGraphDocView* view, Point& p) {
    TImageViewWidget* widget = GraphWidgets().Of(view);
    if (widget == nullptr) return;
    const QPoint screen = widget->ViewPointOnScreen(p);
    p = Point{static_cast<int16_t>(screen.y()), static_cast<int16_t>(screen.x())};
  };
}
