#include "windows/browser/text_browser_widget_qt.h"

#include <QScrollBar>

namespace {

constexpr int kBarWidth = 16;

}  // namespace

TTextBrowserWidget::TTextBrowserWidget(QWidget* parent)
    : QWidget(parent), fClip(new TTextBrowserClipView(this)), fBar(new QScrollBar(Qt::Vertical, this)) {
  fBar->setSingleStep(1);
  fBar->hide();
  connect(fBar, &QScrollBar::actionTriggered, this, [this](int action) { OnBarAction(action); });
  fHeights = std::make_unique<TRowHeightCache>([this](int32_t text, int32_t) {
    return MeasureBrowserRow(fTexts[static_cast<size_t>(text - 1)], fClip->width(), fClip->font());
  });
  fRows = std::make_unique<TBrowserRowList>(*fHeights, 0, 0);
}

TTextBrowserWidget::~TTextBrowserWidget() = default;

void TTextBrowserWidget::SetTexts(std::vector<TBrowserRowContent> texts) {
  fTexts = std::move(texts);
  Relayout();
}

void TTextBrowserWidget::resizeEvent(QResizeEvent*) { Relayout(); }

void TTextBrowserWidget::Relayout() {
  const int count = static_cast<int>(fTexts.size());
  // The bar takes 16 pixels only when there are at least 2 texts.
  const bool bar = count >= 2;
  fClip->setGeometry(0, 0, width() - (bar ? kBarWidth : 0), height());
  fBar->setGeometry(width() - kBarWidth, 0, kBarWidth, height());
  fHeights->Clear();  // a new width or list lays every row out again
  const int32_t top = fRows->fTopIndex;
  fRows = std::make_unique<TBrowserRowList>(*fHeights, count, fClip->height());
  fRows->fTopIndex = top;
  fRows->Fill();
  fUpdatingBar = true;
  fBar->setRange(0, bar ? (count - 1) * kBrowserUnitsPerText : 0);
  fBar->setPageStep(std::max(count - 1, 1) * kBrowserUnitsPerText);
  fBar->setVisible(fBar->maximum() > 0);
  fUpdatingBar = false;
  ShowRows();
}

void TTextBrowserWidget::ShowRows() {
  std::vector<TBrowserRowContent> visible;
  std::vector<std::pair<int, int>> places;
  for (const TBrowserRowPlace& place : fRows->Rows()) {
    visible.push_back(fTexts[static_cast<size_t>(place.text - 1)]);
    places.emplace_back(place.top, place.height);
  }
  fClip->SetPlacedRows(visible, places);
  fUpdatingBar = true;
  // Inside a bar action the slider position is what the bar keeps.
  fBar->setSliderPosition(fRows->ScrollValue());
  fUpdatingBar = false;
}

void TTextBrowserWidget::OnBarAction(int action) {
  if (fUpdatingBar || fRows->Rows().empty()) return;
  switch (action) {
    case QAbstractSlider::SliderSingleStepSub: fRows->ScrollBy(-10); break;
    case QAbstractSlider::SliderSingleStepAdd: fRows->ScrollBy(10); break;
    case QAbstractSlider::SliderPageStepSub: fRows->ScrollBy(-(fClip->height() - 10)); break;
    case QAbstractSlider::SliderPageStepAdd: fRows->ScrollBy(fClip->height() - 10); break;
    case QAbstractSlider::SliderMove: fRows->DragThumb(fBar->sliderPosition()); break;
    default: return;
  }
  ShowRows();
  if (fScrolled) fScrolled(fRows->fTopIndex, fRows->fTopOffset);
}
