#include "search/tab/toc_popover_qt.h"

#include <QCloseEvent>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QTimer>
#include <QWheelEvent>
#include <algorithm>

#include "foundation/rgb_color.h"
#include "foundation/setting_descriptors.h"
#include "foundation/settings_cache.h"
#include "foundation/text_convert.h"
#include "foundation/text_sizes_colours.h"
#include "framework/documents/item_operations.h"
#include "modules/text/ref_list.h"
#include "modules/text/references/goto_grid.h"
#include "panes/core/proto_pane.h"
#include "platform/text/string_lists.h"
#include "platform/windows/view.h"
#include "search/tab/search_doc.h"
#include "search/tab/toc_popover_doc.h"

namespace {

constexpr int kPressTimerMs = 250;
constexpr int kButtonItem = 4;
constexpr int kPointerSize = 10;

QColor ThemeColour(int32_t kind, bool active) {
  RGBColor c;
  GetThemeBkgrColor(kind, !active, c);
  return QColor(c.red >> 8, c.green >> 8, c.blue >> 8);
}

QString TocListText(int16_t list, int16_t index) {
  std::u16string text;
  GetListString(list, index, text);
  return QString::fromStdU16String(text);
}

QFont LabelFont(float size) {
  QFont font;
  font.setPointSizeF(size);
  return font;
}

}  // namespace

TTocPopoverWidget::TTocPopoverWidget(std::unique_ptr<TSearchTableOfContentsPopover> popover, QWidget* parent)
    : QWidget(parent, Qt::Popup | Qt::FramelessWindowHint), fPopover(std::move(popover)) {
  setAttribute(Qt::WA_DeleteOnClose);
  setAttribute(Qt::WA_TranslucentBackground);
  setMouseTracking(false);
  setFocusPolicy(Qt::StrongFocus);
  fPressTimer = new QTimer(this);
  fPressTimer->setInterval(kPressTimerMs);
  // A held cell is redrawn while the press lasts.
  QObject::connect(fPressTimer, &QTimer::timeout, this, [this] { update(); });
  fBack = new QPushButton(this);
  fGoTo = new QPushButton(this);
  fBack->setFocusPolicy(Qt::NoFocus);
  fGoTo->setFocusPolicy(Qt::NoFocus);
  QObject::connect(fBack, &QPushButton::clicked, this, [this] { fPopover->DoItemHit(kTocBackItem); });
  QObject::connect(fGoTo, &QPushButton::clicked, this, [this] { fPopover->DoItemHit(kTocGoToItem); });
  fScroll = new QScrollBar(Qt::Vertical, this);
  QObject::connect(fScroll, &QScrollBar::valueChanged, this, [this](int value) {
    fPopover->Scroll(value, true, false);
  });
  fPopover->fInvalidate = [this] { update(); };
  fPopover->fOnRebuilt = [this] { Relayout(); };
  fPopover->fOnClose = [this] {
    if (fClosing) return;
    fPressTimer->stop();
    // The window goes once the event that chose has been handled.
    QTimer::singleShot(0, this, [this] { close(); });
  };
  UpdateHeaderButtons();
}

TTocPopoverWidget::~TTocPopoverWidget() {
  fPopover->fInvalidate = nullptr;
  fPopover->fOnRebuilt = nullptr;
  fPopover->fOnClose = nullptr;
  if (TSearchDoc* doc = fPopover->fSearchDoc; doc != nullptr && doc->fTocPopover == fPopover.get())
    doc->fTocPopover = nullptr;
}

void TTocPopoverWidget::closeEvent(QCloseEvent* event) {
  fClosing = true;
  fPressTimer->stop();
  if (TSearchDoc* doc = fPopover->fSearchDoc; doc != nullptr && doc->fTocPopover == fPopover.get())
    doc->fTocPopover = nullptr;
  QWidget::closeEvent(event);
}

void TTocPopoverWidget::UpdateHeaderButtons() {
  const bool shown = fPopover->HeaderButtonsShown();
  fBack->setVisible(shown);
  fGoTo->setVisible(shown);
  fBack->setText(QString::fromStdU16String(MacRomanToUStr(fPopover->BackButtonText())));
  fBack->setToolTip(TocListText(kTocButtonTitleList, fPopover->BackButtonTitleIndex()));
  fGoTo->setText(TocListText(kTocButtonTitleList, fPopover->GoToButtonTitleIndex()));
  fBack->adjustSize();
  fGoTo->adjustSize();
}

void TTocPopoverWidget::Place(QPoint buttonCentre, const QRect& window) {
  fButtonCentre = buttonCentre;
  fWindowRect = window;
  const QFontMetrics title(LabelFont(12));
  const float titleWidth = static_cast<float>(title.horizontalAdvance(QString::fromStdU16String(fPopover->fTitle)));
  float widest = 0;
  if (fPopover->HeaderButtonsShown())
    widest = static_cast<float>(std::max(fBack->sizeHint().width(), fGoTo->sizeHint().width()));
  const TTocRect tab{window.left(), window.top(), window.left() + window.width(), window.top() + window.height()};
  const TTocPlacement place = fPopover->SizeAndPlace(buttonCentre.x(), buttonCentre.y(), tab, widest, titleWidth);
  fAbove = place.above;
  fPointerOffset = place.pointerOffset;
  fContentSize = QSize(place.frame.right - place.frame.left, place.frame.bottom - place.frame.top);
  resize(fContentSize.width() + 2 * kBorder, fContentSize.height() + 2 * kBorder);
  // The content starts at the computed corner; the border around it holds the pointer.
  move(place.frame.left - kBorder, place.frame.top - kBorder);
  fScroll->setRange(0, place.scrollMax);
  fScroll->setPageStep(std::max(1, fContentSize.height() - kTocHeaderHeight));
  fScroll->setValue(fPopover->fScrollOffset);
  fScroll->setVisible(place.scrollMax > 0);
  Arrange();
  update();
}

void TTocPopoverWidget::Relayout() {
  UpdateHeaderButtons();
  Place(fButtonCentre, fWindowRect);
}

void TTocPopoverWidget::Arrange() {
  const int left = kBorder, top = kBorder;
  const int headerMid = top + kTocHeaderHeight / 2;
  fBack->move(left + 4, headerMid - fBack->height() / 2);
  fGoTo->move(left + fContentSize.width() - fGoTo->width() - 4, headerMid - fGoTo->height() / 2);
  fScroll->setGeometry(left + fContentSize.width() - kTocScrollBarWidth, top + kTocHeaderHeight, kTocScrollBarWidth,
                       fContentSize.height() - kTocHeaderHeight);
}

float TTocPopoverWidget::GridWidth() const {
  return static_cast<float>(fContentSize.width() - (fScroll->isVisible() ? kTocScrollBarWidth : 0));
}

QPointF TTocPopoverWidget::ToContent(const QPointF& p) const { return p - QPointF(kBorder, kBorder); }

void TTocPopoverWidget::paintEvent(QPaintEvent*) {
  TSearchTableOfContentsPopover& pop = *fPopover;
  if (!pop.CellsValid()) pop.LayoutCells(GridWidth());
  const bool active = isActiveWindow() || isVisible();
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.translate(kBorder, kBorder);
  const QRectF bounds(0, 0, fContentSize.width(), fContentSize.height());

  QPainterPath outline;
  outline.addRoundedRect(bounds, 5, 5);
  // The pointer towards the button.
  QPolygonF pointer;
  const double px = fPointerOffset;
  if (fAbove)
    pointer << QPointF(px - kPointerSize, bounds.bottom()) << QPointF(px, bounds.bottom() + kPointerSize)
            << QPointF(px + kPointerSize, bounds.bottom());
  else
    pointer << QPointF(px - kPointerSize, 0) << QPointF(px, -kPointerSize) << QPointF(px + kPointerSize, 0);
  outline.addPolygon(pointer);
  outline.setFillRule(Qt::WindingFill);
  painter.fillPath(outline, ThemeColour(2, active));

  QPainterPath header;
  header.addRoundedRect(QRectF(0, 0, bounds.width(), kTocHeaderHeight), 5, 5);
  painter.fillPath(header, ThemeColour(3, active));
  const QColor textColour = ThemeColour(12, active);
  painter.setPen(textColour);
  painter.setFont(LabelFont(12));
  painter.drawText(QRectF(0, 0, bounds.width(), kTocHeaderHeight), Qt::AlignCenter,
                   QString::fromStdU16String(pop.fTitle));

  painter.setClipRect(QRectF(0, kTocHeaderHeight, GridWidth(), bounds.height() - kTocHeaderHeight));
  painter.translate(0, -pop.fScrollOffset);
  const float labelSize = pop.Grid().fFittedFontSize > 0 && pop.fGridStyle ? pop.Grid().fFittedFontSize
                                                                            : pop.LabelSize();
  painter.setFont(LabelFont(labelSize));
  for (const TTocCell& cell : pop.Cells()) {
    const QRectF r(cell.left, cell.top, cell.right - cell.left, cell.bottom - cell.top);
    const bool current = pop.IsCurrentCell(cell.number) || pop.PressedCell() == cell.number;
    painter.fillRect(r.adjusted(1, 1, -1, -1), ThemeColour(current ? 8 : 1, active));
    painter.setPen(current ? ThemeColour(1, active) : textColour);
    QString label = QString::fromStdU16String(pop.CellLabel(cell.number));
    label.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    if (pop.fGridStyle)
      painter.drawText(r, Qt::AlignCenter, label);
    else
      painter.drawText(r.adjusted(10, 0, 0, 0), Qt::AlignVCenter | Qt::AlignLeft, label);
  }
  painter.setFont(LabelFont(12));
  for (const TTocSectionHeader& section : pop.SectionHeaders()) {
    painter.setPen(textColour);
    const float y = section.top - 6;
    painter.drawLine(QPointF(0, y), QPointF(GridWidth(), y));
    painter.drawText(QPointF(6, y - 4), TocListText(kTocSectionTitleList, section.titleIndex).toUpper());
  }
}

void TTocPopoverWidget::mousePressEvent(QMouseEvent* event) {
  if (!rect().contains(event->position().toPoint())) {
    // A press outside a pop-up closes it.
    close();
    return;
  }
  // A press can come before the first drawing after a rebuild.
  if (!fPopover->CellsValid()) fPopover->LayoutCells(GridWidth());
  const QPointF p = ToContent(event->position());
  if (fPopover->MouseDown(static_cast<float>(p.x()), static_cast<float>(p.y()))) fPressTimer->start();
}

void TTocPopoverWidget::mouseMoveEvent(QMouseEvent* event) {
  const QPointF p = ToContent(event->position());
  if (fPopover->MouseTrack(static_cast<float>(p.x()), static_cast<float>(p.y()))) fPressTimer->stop();
}

void TTocPopoverWidget::mouseReleaseEvent(QMouseEvent* event) {
  fPressTimer->stop();
  if (!fPopover->CellsValid()) fPopover->LayoutCells(GridWidth());
  const QPointF p = ToContent(event->position());
  fPopover->MouseUp(static_cast<float>(p.x()), static_cast<float>(p.y()));
}

void TTocPopoverWidget::keyPressEvent(QKeyEvent* event) {
  switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
      fPressTimer->stop();
      fPopover->DefaultAction();
      break;
    case Qt::Key_Escape:
      close();
      break;
    default:
      QWidget::keyPressEvent(event);
  }
}

void TTocPopoverWidget::wheelEvent(QWheelEvent* event) {
  const int steps = -event->angleDelta().y() / 120;
  if (steps != 0 && fPopover->Scroll(steps, false, true)) {
    const QSignalBlocker block(fScroll);
    fScroll->setValue(fPopover->fScrollOffset);
  }
}

TTocPopoverWidget* OpenTocPopover(TSearchDoc* doc, QPoint buttonCentre, const QRect& window) {
  if (doc == nullptr || doc->fTocPopover != nullptr) return nullptr;
  TProtoVersion* text = doc->MainText();
  if (text == nullptr) return nullptr;
  int16_t start = 0;
  if (doc->fCurrentList != nullptr && doc->fCurrentList->GetCount() > 0) {
    TProtoPane* pane = doc->GetCurrentPane();
    const int32_t index =
        std::clamp(pane != nullptr ? pane->GetCurrentIndex() : 1, 1, doc->fCurrentList->GetCount());
    start = static_cast<int16_t>(doc->fCurrentList->RefAt(index));
  }
  const bool grid = GetIntSetting(kSettingSearchTocStyle) != 2;
  auto popover = std::make_unique<TSearchTableOfContentsPopover>(doc, text, start, grid);
  doc->fTocPopover = popover.get();
  auto* widget = new TTocPopoverWidget(std::move(popover));
  widget->Place(buttonCentre, window);
  widget->show();
  widget->raise();
  return widget;
}

namespace {

// The button's centre and the tab's window on screen.
void OpenFromTab(TSearchDoc* doc) {
  Rect window;
  doc->GetWindowScreenRect(window);
  QRect windowRect(window.left, window.top, window.right - window.left, window.bottom - window.top);
  // A tab not on screen yet places it within the screen.
  if (windowRect.isEmpty() && QGuiApplication::primaryScreen() != nullptr)
    windowRect = QGuiApplication::primaryScreen()->availableGeometry();
  QPoint centre(windowRect.left() + 40, windowRect.top() + 40);
  if (TQuorvaView* view = doc->GetView(); view != nullptr) {
    Rect item;
    GetItemBounds(view, kButtonItem, item);
    if (item.right > item.left) {
      Point p{static_cast<int16_t>((item.top + item.bottom) / 2), static_cast<int16_t>((item.left + item.right) / 2)};
      view->LocalToGlobal(p);
      centre = QPoint(windowRect.left() + p.h, windowRect.top() + p.v);
    }
  }
  OpenTocPopover(doc, centre, windowRect);
}

}  // namespace

void InstallTocPopover() { gOpenTocPopoverHook = &OpenFromTab; }
