#include "windows/browser/text_browser_view_qt.h"

#include <QFontMetrics>
#include <QMouseEvent>
#include <QPainter>
#include <QPrinter>
#include <climits>

#include "windows/browser/text_browser_layout.h"

namespace {

constexpr int kRightMargin = 19;

int VerseHeight(const QFontMetrics& metrics, int width, const QString& verse) {
  return metrics.boundingRect(QRect(0, 0, std::max(width, 1), INT_MAX / 4), Qt::TextWordWrap, verse).height();
}

int TextWidth(int width) { return std::max(width - kBrowserTitleColumn - kRightMargin, 1); }

}  // namespace

int MeasureBrowserRow(const TBrowserRowContent& row, int width, const QFont& font) {
  const QFontMetrics metrics(font);
  std::vector<int32_t> bottoms;
  for (const QString& verse : row.verses) bottoms.push_back(VerseHeight(metrics, TextWidth(width), verse));
  return BrowserRowHeight(row.verses.isEmpty(), bottoms);
}

TTextBrowserRowWidget::TTextBrowserRowWidget(const TBrowserRowContent& content, QWidget* clipView)
    : QWidget(clipView), fContent(content) {}

void TTextBrowserRowWidget::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.drawText(QRect(4, 4, kBrowserTitleColumn - 8, 14), Qt::AlignLeft | Qt::AlignTop, fContent.title);
  const QFontMetrics metrics(font());
  int y = 8;
  for (const QString& verse : fContent.verses) {
    const int h = VerseHeight(metrics, TextWidth(width()), verse);
    painter.drawText(QRect(kBrowserTitleColumn, y, TextWidth(width()), h), Qt::TextWordWrap, verse);
    y += h;
  }
  painter.drawLine(0, height() - 1, width(), height() - 1);
}

TTextBrowserClipView::TTextBrowserClipView(QWidget* parent) : QWidget(parent) {}

void TTextBrowserClipView::mousePressEvent(QMouseEvent* event) {
  if (fClickInList && fClickInList(static_cast<int>(event->position().y()))) {
    event->accept();
    return;
  }
  QWidget::mousePressEvent(event);
}

void TTextBrowserClipView::SetRows(const std::vector<TBrowserRowContent>& texts, int topOffset) {
  for (TTextBrowserRowWidget* row : fRows) delete row;
  fRows.clear();
  int top = -topOffset;
  for (const TBrowserRowContent& text : texts) {
    if (top >= height()) break;
    auto* row = new TTextBrowserRowWidget(text, this);
    const int h = MeasureBrowserRow(text, width(), font());
    row->setGeometry(0, top, width(), h);
    row->show();
    fRows.push_back(row);
    top += h;
  }
}

void TTextBrowserClipView::SetPlacedRows(const std::vector<TBrowserRowContent>& texts,
                                         const std::vector<std::pair<int, int>>& places) {
  for (TTextBrowserRowWidget* row : fRows) delete row;
  fRows.clear();
  for (size_t i = 0; i < texts.size() && i < places.size(); ++i) {
    auto* row = new TTextBrowserRowWidget(texts[i], this);
    row->setGeometry(0, places[i].first, width(), places[i].second);
    row->show();
    fRows.push_back(row);
  }
}

TBrowserPrintResult PrintBrowserTexts(QPrinter& printer, const std::vector<TBrowserRowContent>& texts, int clipWidth,
                                      bool printWindowWidth) {
  TBrowserPrintResult result;
  // Page layout in points, as the window measures in pixels at 72 per inch.
  const QRectF area = printer.pageLayout().paintRect(QPageLayout::Point);
  const QFont font;
  const QFontMetrics metrics(font);
  const int textWidth = std::max(static_cast<int>(area.width()) - kBrowserTitleColumn, 1);
  std::vector<TBrowserPrintText> planned;
  for (const TBrowserRowContent& text : texts) {
    TBrowserPrintText p;
    p.title = text.title.toStdString();
    for (const QString& verse : text.verses) p.lineHeights.push_back(VerseHeight(metrics, textWidth, verse));
    planned.push_back(std::move(p));
  }
  const TBrowserPrintPlan plan = PlanBrowserPrint(planned, 0, static_cast<int32_t>(area.height()),
                                                  static_cast<int32_t>(area.width()), clipWidth, printWindowWidth);
  result.alertList = plan.alertList;
  result.alertIndex = plan.alertIndex;
  if (!plan.ok) return result;
  QPainter painter;
  if (!painter.begin(&printer)) return result;
  // Draw in points whatever the printer's resolution.
  const double scale = printer.resolution() / 72.0;
  painter.scale(scale, scale);
  painter.setFont(font);
  int page = 1;
  for (const TBrowserPrintItem& item : plan.items) {
    while (page < item.page) {
      printer.newPage();
      ++page;
    }
    const TBrowserRowContent& text = texts[static_cast<size_t>(item.text - 1)];
    if (item.line == 0) {
      painter.drawText(QRect(0, item.y, static_cast<int>(area.width()), 16), Qt::AlignLeft, text.title);
    } else {
      const int h = planned[static_cast<size_t>(item.text - 1)].lineHeights[static_cast<size_t>(item.line - 1)];
      painter.drawText(QRect(kBrowserTitleColumn, item.y, textWidth, h), Qt::TextWordWrap,
                       text.verses[item.line - 1]);
    }
  }
  painter.end();
  result.ok = true;
  result.pages = std::max(plan.pages, 1);
  return result;
}
