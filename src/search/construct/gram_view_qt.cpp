#include "search/construct/gram_view_qt.h"

#include <QApplication>
#include <QDataStream>
#include <QDrag>
#include <QDragEnterEvent>
#include <QMouseEvent>
#include <QWheelEvent>
#include <QPainter>
#include <QPrinter>
#include <algorithm>
#include <cstdint>

#include "foundation/text_convert.h"
#include "platform/drawing/render_qt.h"
#include "platform/menus/menu_items.h"
#include "platform/menus/menus.h"
#include "platform/text/string_lists.h"
#include "platform/windows/dragging.h"
#include "platform/windows/dragging_qt.h"
#include "search/construct/gram_doc.h"
#include "search/construct/gram_object.h"
#include "search/construct/gram_palette.h"
#include "search/construct/gram_palette_captions.h"
#include "search/construct/gram_view.h"
#include "search/construct/gram_view_host_qt.h"
#include "text/layout/text_object.h"
#include "text/user/user_text.h"

std::unique_ptr<QMimeData> NewConstructDragMime(int16_t kind, uint64_t windowID) {
  QByteArray bytes;
  QDataStream out(&bytes, QIODevice::WriteOnly);
  out << static_cast<qint32>(kind) << static_cast<quint64>(windowID);
  auto data = std::make_unique<QMimeData>();
  data->setData(kConstructDragMime, bytes);
  return data;
}

bool ReadConstructDragMime(const QMimeData* data, int16_t& kind, uint64_t& windowID) {
  if (data == nullptr || !data->hasFormat(kConstructDragMime)) return false;
  QByteArray bytes = data->data(kConstructDragMime);
  QDataStream in(bytes);
  qint32 k = 0;
  quint64 id = 0;
  in >> k >> id;
  if (in.status() != QDataStream::Ok || (k != kGramDragKind && k != kPaletteDragKind)) return false;
  kind = static_cast<int16_t>(k);
  windowID = id;
  return true;
}

TGramViewWidget::TGramViewWidget(TGramDocView* view, TGramDoc* doc, QWidget* parent)
    : QWidget(parent), fView(view), fDoc(doc) {
  setAcceptDrops(true);
  setMouseTracking(true);
  fAutoScroll.setInterval(kAutoScrollInterval);
  connect(&fAutoScroll, &QTimer::timeout, this, [this] { AutoScrollStep(); });
  const Rect bounds = fDoc->fViewBounds;
  resize(bounds.right - bounds.left, bounds.bottom - bounds.top);
  fTarget = std::make_unique<TImageRenderTarget>(size(), 1.0);
  fRender.SetTarget(fTarget.get());
  // The window draws with its own render when it has one; it then draws into
  // this widget's image.
  if (fDoc->GetRender() == nullptr) fDoc->fRender = &fRender;
  fDocRender = fDoc->GetRender();
  if (fDocRender != &fRender) fDocRender->SetTarget(fTarget.get());
  MakeControls();
}

namespace {

QRect QRectOf(const Rect& r) { return QRect(r.left, r.top, r.right - r.left, r.bottom - r.top); }

QString GramListText(int16_t list, int16_t index) {
  std::u16string text;
  GetListString(list, index, text);
  return QString::fromStdU16String(text);
}

}  // namespace

void TGramViewWidget::MakeControls() {
  fSearchButton = new QPushButton(GramListText(300, 54), this);
  fSearchButton->setObjectName(QStringLiteral("searchBtn"));
  fSearchButton->setAutoDefault(false);
  connect(fSearchButton, &QPushButton::clicked, this, [this] {
    fDoc->DoItemHit(kGramSearchItem, QuorvaEvent{});
    update();
  });
  fBothDirections = new QCheckBox(GramListText(8300, 15), this);
  fBothDirections->setObjectName(QStringLiteral("bothDirectionsCheck"));
  connect(fBothDirections, &QCheckBox::toggled, this, [this](bool on) {
    // The window toggles its own state; a box set from that state stays quiet.
    if (on != fDoc->fBothDirections) fDoc->DoItemHit(kGramBothDirectionsItem, QuorvaEvent{});
  });

  fSyntaxMenu = new QMenu(this);
  fSyntaxPopup = new QToolButton(this);
  fSyntaxPopup->setObjectName(QStringLiteral("hebrewSyntaxPopup"));
  fSyntaxPopup->setMenu(fSyntaxMenu);
  fSyntaxPopup->setPopupMode(QToolButton::InstantPopup);
  fSyntaxPopup->setToolButtonStyle(Qt::ToolButtonTextOnly);
  connect(fSyntaxMenu, &QMenu::aboutToShow, this, [this] { RefillMenu(fSyntaxMenu, kGramSyntaxPopupItem); });
  connect(fSyntaxMenu, &QMenu::triggered, this, [this](QAction* action) { ChooseSyntaxDatabase(action); });

  fSyntaxLabel = new QLabel(GramListText(300, 129), this);
  QFont small = fSyntaxLabel->font();
  small.setPointSizeF(small.pointSizeF() * 0.85);
  fSyntaxLabel->setFont(small);
  fSyntaxLabel->setAlignment(Qt::AlignRight | Qt::AlignVCenter);

  fDepthMenu = new QMenu(this);
  fDepthButton = new QToolButton(this);
  fDepthButton->setObjectName(QStringLiteral("constructColumnDepthBtn"));
  fDepthButton->setMenu(fDepthMenu);
  fDepthButton->setPopupMode(QToolButton::InstantPopup);
  fDepthButton->setArrowType(Qt::DownArrow);
  fDepthButton->hide();
  connect(fDepthMenu, &QMenu::aboutToShow, this, [this] { RefillMenu(fDepthMenu, kGramDepthItem); });
  connect(fDepthMenu, &QMenu::triggered, this, [this](QAction* action) { ChooseDepth(action); });

  fHorzBar = new QScrollBar(Qt::Horizontal, this);
  fHorzBar->setObjectName(QStringLiteral("constructHorzBar"));
  fHorzBar->setPageStep(1);
  connect(fHorzBar, &QScrollBar::valueChanged, this, [this](int value) { ScrollBarMoved(kGramHorzBarItem, value); });
  for (int16_t item = kGramFirstCaptionItem; item <= kGramLastCaptionItem; ++item) {
    auto* caption = new QLabel(GramListText(kGramCaptionList, static_cast<int16_t>(kGramCaptionBase + item)), this);
    caption->setObjectName(QStringLiteral("paletteCaption%1").arg(item));
    caption->setFont(small);
    // Hebrew windows mirror the palette: the captions keep to its right edge.
    caption->setAlignment((fDoc->fGramKind == kGramHebrew ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter);
    caption->setAttribute(Qt::WA_TransparentForMouseEvents);
    fCaptions[item - kGramFirstCaptionItem] = caption;
  }
  fVertBar = new QScrollBar(Qt::Vertical, this);
  fVertBar->setObjectName(QStringLiteral("constructVertBar"));
  fVertBar->setPageStep(1);
  connect(fVertBar, &QScrollBar::valueChanged, this, [this](int value) { ScrollBarMoved(kGramVertBarItem, value); });

  // The check box's title sets where the popup goes.
  fBothDirectionsWidth = fBothDirections->sizeHint().width();
  // Filling the menu counts the databases it offers.
  RefillMenu(fSyntaxMenu, kGramSyntaxPopupItem);
  SyncControls();
}

QLabel* TGramViewWidget::Caption(int16_t item) const {
  if (item < kGramFirstCaptionItem || item > kGramLastCaptionItem) return nullptr;
  return fCaptions[item - kGramFirstCaptionItem];
}

void TGramViewWidget::RefillMenu(QMenu* menu, int16_t item) {
  menu->clear();
  TMenu* entries = NewUntitledPopupMenu();
  fDoc->FillItemMenu(item, entries);
  const int32_t count = entries->CountItems();
  for (int32_t n = 1; n <= count; ++n) {
    std::u16string text;
    GetMenuItemRawText(entries, static_cast<int16_t>(n), text);
    QAction* action = menu->addAction(QString::fromStdU16String(text));
    action->setData(n);
    action->setCheckable(true);
    action->setChecked(IsMenuItemChecked(entries, static_cast<int16_t>(n)));
    action->setEnabled(IsMenuItemEnabled(entries, static_cast<int16_t>(n)));
  }
  FreeMenu(entries);
}

void TGramViewWidget::ChooseSyntaxDatabase(QAction* action) {
  if (action == nullptr) return;
  fDoc->ChooseSyntaxDatabase(UStrToMacRoman(action->text().toStdU16String()));
  SyncControls();
  update();
}

void TGramViewWidget::ScrollBarMoved(int16_t item, int value) {
  // The window scrolls by the bar's steps; the bar then shows where it went.
  const int before = item == kGramHorzBarItem ? HorzScrollControlValue(fDoc->fHorzScroll, fDoc->fGramKind)
                                              : fDoc->fVertScroll / kGramScrollStepV;
  fDoc->ScrollBy(item, fDoc->GetScrollDelta(item, 5, 0, before, value));
  SyncControls();
  update();
}

void TGramViewWidget::ChooseDepth(QAction* action) {
  if (action == nullptr) return;
  fDoc->ChooseColumnDepth(static_cast<int16_t>(action->data().toInt()));
  update();
}

void TGramViewWidget::SyncControls() {
  if (fSyntaxPopup == nullptr) return;
  const Rect view = fDoc->fViewBounds;
  fSearchButton->setGeometry(QRectOf(GramSearchButtonRect(view)));
  const Rect box = GramBothDirectionsRect(view, static_cast<int16_t>(fBothDirectionsWidth));
  fBothDirections->setGeometry(QRectOf(box));
  {
    const QSignalBlocker quiet(fBothDirections);
    fBothDirections->setChecked(fDoc->fBothDirections);
  }
  fSyntaxPopup->setText(QString::fromStdU16String(MacRomanToUStr(fDoc->fSyntaxPopupText)));
  const Rect popup = GramSyntaxPopupRect(view, static_cast<int16_t>(fBothDirectionsWidth),
                                         static_cast<int16_t>(fSyntaxPopup->sizeHint().width()));
  fSyntaxPopup->setGeometry(QRectOf(popup));
  const int labelWidth = fSyntaxLabel->fontMetrics().horizontalAdvance(fSyntaxLabel->text()) + 4;
  const Rect label = GramSyntaxLabelRect(popup, static_cast<int16_t>(labelWidth));
  fSyntaxLabel->setGeometry(QRectOf(label));
  const bool syntax = fDoc->ShowsSyntaxControls();
  fSyntaxPopup->setVisible(syntax);
  fSyntaxLabel->setVisible(syntax && GramSyntaxLabelFits(view, label));
  // The linked-window line ends where the controls begin.
  fDoc->fBottomBarControlsLeft = !fSyntaxLabel->isHidden() ? label.left : syntax ? popup.left : box.left;
  {
    const QSignalBlocker quietH(fHorzBar);
    const QSignalBlocker quietV(fVertBar);
    fHorzBar->setGeometry(QRectOf(HorzScrollBarRect(view, fDoc->fGramKind, !fDoc->fVertBarHidden)));
    fHorzBar->setRange(0, fDoc->fHorzBarMax);
    fHorzBar->setValue(HorzScrollControlValue(fDoc->fHorzScroll, fDoc->fGramKind));
    fVertBar->setGeometry(QRectOf(GramVertBarRect(view, static_cast<int16_t>(fDoc->fEntryAreaBottom - view.top),
                                                  fDoc->fGramKind)));
    fVertBar->setRange(0, fDoc->fVertBarMax);
    fVertBar->setValue(fDoc->fVertScroll / kGramScrollStepV);
    fVertBar->setVisible(!fDoc->fVertBarHidden);
  }
  const auto stripTop = static_cast<int16_t>(fDoc->fEntryAreaHeight + 5);
  const auto stripBottom = static_cast<int16_t>(view.bottom - view.top - 36);
  for (int16_t item = kGramFirstCaptionItem; item <= kGramLastCaptionItem; ++item) {
    QLabel* caption = fCaptions[item - kGramFirstCaptionItem];
    const Rect r = GramCaptionRect(fDoc->fPalette.get(), item, fDoc->fGramKind, fDoc->fVertScroll);
    caption->setGeometry(QRectOf(r));
    caption->setVisible(GramCaptionShown(item, r, stripTop, stripBottom, fDoc->fSyntaxAvailable));
  }
  if (fDoc->fDepthButtonShown && fDoc->LiveDepthClause() != nullptr) {
    fDepthButton->setGeometry(fDoc->fDepthButtonAt.h, fDoc->fDepthButtonAt.v, 30, 20);
    fDepthButton->show();
  } else {
    fDepthButton->hide();
  }
}

TGramViewWidget::~TGramViewWidget() {
  fAutoScroll.stop();
  fDoc->fBottomBarControlsLeft = 0;
  if (fDoc->fRender == &fRender) fDoc->fRender = nullptr;
  if (fDocRender != nullptr && fDocRender != &fRender) fDocRender->SetTarget(nullptr);
  fRender.SetTarget(nullptr);
}

void TGramViewWidget::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  fTarget->Resize(size(), 1.0);
  fDoc->fViewBounds = Rect{0, 0, static_cast<int16_t>(height()), static_cast<int16_t>(width())};
  fView->PlaceScrollBars();
  if (fDoc->fPalette) fDoc->fPalette->Layout();
  SyncControls();
}

void TGramViewWidget::paintEvent(QPaintEvent*) {
  fTarget->Image().fill(Qt::white);
  fView->DrawConstruct();
  QPainter painter(this);
  painter.drawImage(QPoint(0, 0), fTarget->Image());
}

QuorvaEvent TGramViewWidget::EventOf(const QMouseEvent* event) const {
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

void TGramViewWidget::mousePressEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) return;
  const QuorvaEvent e = EventOf(event);
  fLast = PointF{static_cast<float>(e.where.h), static_cast<float>(e.where.v)};
  bool autoScrollOff = false;
  fTracking = 0;
  fView->MouseDown(fLast, e, fTracking, autoScrollOff);
  fPressed = true;
  fDragged = false;
  fPressAt = event->position().toPoint();
  update();
}

void TGramViewWidget::mouseMoveEvent(QMouseEvent* event) {
  const QuorvaEvent e = EventOf(event);
  const PointF now{static_cast<float>(e.where.h), static_cast<float>(e.where.v)};
  if (!fPressed) {
    fView->MouseMoved(e, e.where);
    SyncControls();
    return;
  }
  if (fTracking != 0) {
    bool handled = false;
    PointF previous = fLast;
    PointF current = now;
    fView->MouseTrack(fTracking, previous, current, handled);
    fLast = now;
    update();
    return;
  }
  if (!fDragged && (event->position().toPoint() - fPressAt).manhattanLength() >= QApplication::startDragDistance()) {
    fDragged = true;
    bool dragging = false;
    fView->BeginDrag(PointF{static_cast<float>(fPressAt.x()), static_cast<float>(fPressAt.y())}, e, dragging);
    if (dragging) fPressed = false;
    update();
  }
}

void TGramViewWidget::mouseReleaseEvent(QMouseEvent* event) {
  if (!fPressed) return;
  fPressed = false;
  const QuorvaEvent e = EventOf(event);
  if (fTracking != 0) {
    fView->MouseUp(PointF{static_cast<float>(e.where.h), static_cast<float>(e.where.v)}, fTracking);
    fTracking = 0;
  } else if (!fDragged) {
    bool handled = false;
    fView->Click(e, handled, e.where);
  }
  update();
}

void TGramViewWidget::mouseDoubleClickEvent(QMouseEvent* event) {
  const QuorvaEvent e = EventOf(event);
  fView->DoubleClick(e, e.where);
  update();
}

TGramDoc* TGramViewWidget::DragSource(const QMimeData* data, int16_t& kind) {
  uint64_t id = 0;
  if (!ReadConstructDragMime(data, kind, id)) return nullptr;
  TGramDoc* source = FindGramDocByID(id);
  // A palette entry is placed by the window whose palette it came from.
  if (kind == kPaletteDragKind && source != fDoc) return nullptr;
  return source;
}

void TGramViewWidget::UpdateAutoScroll(QPoint p) {
  fDragAt = Point{static_cast<int16_t>(p.y()), static_cast<int16_t>(p.x())};
  if (fDoc->AutoScrollSteps(fDragAt) == 0)
    fAutoScroll.stop();
  else if (!fAutoScroll.isActive())
    fAutoScroll.start();
}

void TGramViewWidget::AutoScrollStep() {
  // The timer runs while the window still scrolls.
  if (!fDoc->AutoScroll(fDragAt)) fAutoScroll.stop();
  update();
}

void TGramViewWidget::dragEnterEvent(QDragEnterEvent* event) {
  int16_t kind = 0;
  if (DragSource(event->mimeData(), kind) == nullptr) {
    event->ignore();
    return;
  }
  event->acceptProposedAction();
  UpdateAutoScroll(event->position().toPoint());
}

void TGramViewWidget::dragMoveEvent(QDragMoveEvent* event) {
  int16_t kind = 0;
  if (DragSource(event->mimeData(), kind) == nullptr) {
    event->ignore();
    fAutoScroll.stop();
    return;
  }
  event->acceptProposedAction();
  UpdateAutoScroll(event->position().toPoint());
}

void TGramViewWidget::dragLeaveEvent(QDragLeaveEvent*) { fAutoScroll.stop(); }

void TGramViewWidget::dropEvent(QDropEvent* event) {
  fAutoScroll.stop();
  int16_t kind = 0;
  TGramDoc* source = DragSource(event->mimeData(), kind);
  if (source == nullptr) {
    event->ignore();
    return;
  }
  const QPoint at = event->position().toPoint();
  const Point p{static_cast<int16_t>(at.y()), static_cast<int16_t>(at.x())};
  fDoc->EndTextEditing();
  fDoc->fAltHeld = event->modifiers().testFlag(Qt::AltModifier);
  fDoc->fShiftHeld = event->modifiers().testFlag(Qt::ShiftModifier);
  if (kind == kGramDragKind)
    fDoc->DropFromWindow(source->fWindowID, p);
  else
    fDoc->DropFromPalette(p);
  fDoc->fAltHeld = false;
  fDoc->fShiftHeld = false;
  event->acceptProposedAction();
  update();
}

void TGramViewWidget::wheelEvent(QWheelEvent* event) {
  const QPoint notches = event->angleDelta() / 120;
  if (notches.isNull()) return;
  if (notches.y() != 0) fDoc->ScrollBy(kGramVertBarItem, -notches.y() * kGramScrollStepV);
  if (notches.x() != 0) fDoc->ScrollBy(kGramHorzBarItem, -notches.x() * kGramScrollStepH);
  SyncControls();
  update();
  event->accept();
}

bool PrintConstruct(QPrinter& printer, TGramDocView* view) {
  if (view == nullptr || view->fDoc == nullptr) return false;
  TGramDoc* doc = view->fDoc;
  const Rect b = doc->fViewBounds;
  const QSize size(b.right - b.left, b.bottom - b.top);
  if (size.isEmpty()) return false;
  TImageRenderTarget target(size, 1.0);
  TRender own;
  const bool borrowed = doc->GetRender() == nullptr;
  if (borrowed) doc->fRender = &own;
  TRender* render = doc->GetRender();
  TRenderTarget* before = render->GetTarget();
  render->SetTarget(&target);
  view->DrawContent(PointF{static_cast<float>(b.left), static_cast<float>(b.top)}, true, 0);
  render->SetTarget(before);
  if (borrowed) doc->fRender = nullptr;

  // The column area, from the entry down to the bottom bar; with a
  // description, from the description down.
  const int strip = 137 + doc->VertBarInset();
  int top = doc->fEntryAreaBottom - b.top;
  if (TUserText* description = doc->fEntryText.get();
      description != nullptr && description->fText != nullptr && description->GetLength() > 0)
    top = std::clamp(static_cast<int>(description->fText->fViewRect.top) - b.top, 0, top);
  QRect area = doc->IsHebrew() ? QRect(0, top, size.width() - strip, size.height() - top - 51)
                               : QRect(strip, top, size.width() - strip, size.height() - top - 51);
  area = area.intersected(QRect(QPoint(0, 0), size));
  if (area.isEmpty()) return false;
  QPainter painter;
  if (!painter.begin(&printer)) return false;
  const QRect page = painter.viewport();
  const qreal scale = std::min<qreal>(1.0 * printer.resolution() / 96.0,
                                      std::min(qreal(page.width()) / area.width(), qreal(page.height()) / area.height()));
  const QRectF to(0, 0, area.width() * scale, area.height() * scale);
  painter.drawImage(to, target.Image(), QRectF(area));
  return painter.end();
}

void InstallConstructViewQt() {
  // Windows made in a workspace are shown by a widget there.
  InstallConstructViewHosts();
  // The linked-window line is measured in the window render's default font.
  gGramDocHooks.textWidth = [](TGramDoc* doc, const std::u16string& text) -> int16_t {
    TRender* render = doc != nullptr ? doc->GetRender() : nullptr;
    if (render == nullptr) return static_cast<int16_t>(std::min<size_t>(text.size() * 6, INT16_MAX));
    render->SaveState();
    render->SetDefaultFont();
    const int32_t width = render->TextWidth(text);
    render->RestoreState();
    return static_cast<int16_t>(std::clamp<int32_t>(width, 0, INT16_MAX));
  };
  gGramViewHooks.startDrag = [](TGramDocView* view, int16_t kind) {
    if (view == nullptr || view->fDoc == nullptr) return false;
    QWidget* source = QApplication::activeWindow();
    auto* drag = new QDrag(source != nullptr ? static_cast<QObject*>(source) : qApp);
    drag->setMimeData(NewConstructDragMime(kind, view->fDoc->fWindowID).release());
    const Qt::DropActions actions = Qt::CopyAction | Qt::MoveAction;
    // Windows that take drops through the program's own drag state learn
    // what is dragged and from where.
    const int16_t savedKind = gCurrentDragKind;
    TQuorvaModel* savedSource = gDragSourceModel;
    gCurrentDragKind = kind;
    gDragSourceModel = view->fDoc;
    ExecQtDrag(drag, actions);
    gCurrentDragKind = savedKind;
    gDragSourceModel = savedSource;
    return true;
  };
}
