#include "panes/document/pane_drag_qt.h"

#include <QDataStream>
#include <QDrag>
#include <QDragEnterEvent>
#include <QDragMoveEvent>
#include <QDropEvent>
#include <QMimeData>
#include <QPalette>
#include <QPixmap>
#include <QWidget>

#include "framework/documents/control.h"
#include "framework/documents/item_operations.h"
#include "panes/core/proto_pane.h"
#include "panes/core/proto_pane_doc.h"
#include "panes/core/proto_pane_view.h"
#include "panes/document/pane_doc_view.h"
#include "platform/windows/dragging_qt.h"
#include "platform/windows/model.h"
#include "platform/windows/window.h"
#include "platform/windows/window_qt.h"

namespace {

constexpr int32_t kDocScrollBarItem = 1002;
// The pointer this close to the top or bottom of the pane area scrolls.
constexpr int32_t kAutoScrollBand = 16;
constexpr int kAutoScrollIntervalMs = 60;

// The widget that shows a view: its own, else its window's.
QWidget* WidgetOf(TQuorvaView* view) {
  if (view == nullptr) return nullptr;
  TNativeWindow* handle = view->GetWindowHandle();
  if (handle == nullptr && view->GetWindow() != nullptr) handle = view->GetWindow()->GetNativeWindow();
  auto* native = dynamic_cast<TQtNativeWindow*>(handle);
  return native != nullptr ? native->Widget() : nullptr;
}

// The document is named by its address: compared, never followed.
quint64 DocumentKey(const TProtoPaneDoc* doc) { return static_cast<quint64>(reinterpret_cast<uintptr_t>(doc)); }

bool StartPaneDragHook(TProtoPaneView* view, TProtoPaneDoc* doc, int32_t index) {
  return StartPaneDrag(view, doc, index);
}

void InstallDropTargetHook(TProtoPaneDocView* view) { InstallPaneDropTarget(view); }

}  // namespace

std::unique_ptr<QMimeData> NewPaneMoveData(const TProtoPaneDoc* doc, int32_t index) {
  QByteArray bytes;
  QDataStream out(&bytes, QIODevice::WriteOnly);
  out << DocumentKey(doc) << static_cast<qint32>(index);
  auto data = std::make_unique<QMimeData>();
  data->setData(kPaneMoveMime, bytes);
  return data;
}

int32_t PaneMoveIndexOf(const QMimeData* data, const TProtoPaneDoc* doc) {
  if (data == nullptr || doc == nullptr || !data->hasFormat(kPaneMoveMime)) return 0;
  QByteArray bytes = data->data(kPaneMoveMime);
  QDataStream in(bytes);
  quint64 key = 0;
  qint32 index = 0;
  in >> key >> index;
  if (in.status() != QDataStream::Ok || key != DocumentKey(doc)) return 0;
  return index >= 1 && index <= doc->GetPaneCount() ? index : 0;
}

QDrag* NewPaneDrag(QWidget* source, const TProtoPaneDoc* doc, int32_t index) {
  auto* drag = new QDrag(source);
  drag->setMimeData(NewPaneMoveData(doc, index).release());
  if (source != nullptr) {
    QPixmap picture = source->grab();
    drag->setPixmap(picture.scaledToWidth(std::min(picture.width(), 240), Qt::SmoothTransformation));
  }
  return drag;
}

bool StartPaneDrag(TProtoPaneView* view, TProtoPaneDoc* doc, int32_t index) {
  QWidget* source = WidgetOf(view);
  if (source == nullptr || doc == nullptr) return false;
  // The drag ends on the document that started it: its view takes it.
  if (auto* docView = dynamic_cast<TProtoPaneDocView*>(doc->GetView())) InstallPaneDropTarget(docView);
  QDrag* drag = NewPaneDrag(source, doc, index);
  gCurrentDragKind = kPaneDragKind;
  ExecQtDrag(drag, Qt::MoveAction);
  gCurrentDragKind = 0;
  return true;
}

// ---- the drop side ----

TPaneDropTarget::TPaneDropTarget(QWidget* widget, TProtoPaneDocView* view)
    : QObject(widget), fWidget(widget), fView(view) {
  fMark = new QWidget(widget);
  fMark->setObjectName(QStringLiteral("paneDropMark"));
  fMark->setAttribute(Qt::WA_TransparentForMouseEvents);
  fMark->setAutoFillBackground(true);
  QPalette palette = fMark->palette();
  palette.setColor(QPalette::Window, widget->palette().color(QPalette::Highlight));
  fMark->setPalette(palette);
  fMark->hide();
  fAutoScroll.setInterval(kAutoScrollIntervalMs);
  connect(&fAutoScroll, &QTimer::timeout, this, [this] { AutoScrollStep(); });
  widget->installEventFilter(this);
  widget->setAcceptDrops(true);
  gPaneDropTargetRemoveHook = &RemovePaneDropTarget;
}

TPaneDropTarget::~TPaneDropTarget() {
  if (fWidget != nullptr) fWidget->removeEventFilter(this);
}

Point TPaneDropTarget::ViewPoint(const QDropEvent& event) const {
  QPoint at = event.position().toPoint();
  return Point{static_cast<int16_t>(at.y()), static_cast<int16_t>(at.x())};
}

bool TPaneDropTarget::eventFilter(QObject* watched, QEvent* event) {
  if (watched != fWidget) return false;
  TProtoPaneDoc* doc = fView != nullptr ? fView->PaneDoc() : nullptr;
  switch (event->type()) {
    case QEvent::DragEnter:
    case QEvent::DragMove: {
      auto* drag = static_cast<QDropEvent*>(event);
      int32_t index = PaneMoveIndexOf(drag->mimeData(), doc);
      // Another program's or window's drag is the window's own business.
      if (index == 0) return false;
      if (!fTracking) {
        fTracking = true;
        doc->fDragPaneIndex = index;
      }
      fLast = ViewPoint(*drag);
      TrackTo(fLast, false);
      drag->setDropAction(Qt::MoveAction);
      drag->accept();
      return true;
    }
    case QEvent::DragLeave:
      if (!fTracking) return false;
      TrackTo(fLast, true);
      EndDrag();
      event->accept();
      return true;
    case QEvent::Drop: {
      auto* drop = static_cast<QDropEvent*>(event);
      if (PaneMoveIndexOf(drop->mimeData(), doc) == 0) return false;
      TrackTo(ViewPoint(*drop), true);
      bool moved = doc->DropPane(ViewPoint(*drop));
      doc->fDropMarkPane = 0;
      EndDrag();
      drop->setDropAction(Qt::MoveAction);
      if (moved)
        drop->accept();
      else
        drop->ignore();
      return true;
    }
    default:
      return false;
  }
}

void TPaneDropTarget::TrackTo(Point p, bool leaving) {
  TProtoPaneDoc* doc = fView->PaneDoc();
  Rect erase{};
  Rect mark{};
  doc->TrackPaneDrag(p, leaving, erase, mark);
  if (mark.right > mark.left) {
    fMark->setGeometry(mark.left, mark.top, mark.right - mark.left, mark.bottom - mark.top);
    fMark->raise();
    fMark->show();
  } else if (erase.right > erase.left || leaving) {
    fMark->hide();
  }
  if (leaving) return;
  Rect area{};
  doc->GetPaneAreaRect(area);
  fScrollDirection = p.v < area.top + kAutoScrollBand ? 1 : p.v >= area.bottom - kAutoScrollBand ? -1 : 0;
  if (fScrollDirection == 0)
    fAutoScroll.stop();
  else if (!fAutoScroll.isActive())
    fAutoScroll.start();
}

void TPaneDropTarget::AutoScrollStep() {
  TControl* bar = FindItemControl(fView, kDocScrollBarItem);
  if (bar == nullptr || fScrollDirection == 0) return;
  QuorvaEvent event{};
  event.where = fLast;
  bar->DoMouseWheel(event, 0, fScrollDirection);
  TrackTo(fLast, false);
}

void TPaneDropTarget::EndDrag() {
  fAutoScroll.stop();
  fScrollDirection = 0;
  fMark->hide();
  fTracking = false;
}

void RemovePaneDropTarget(TProtoPaneDocView* view) {
  QWidget* widget = WidgetOf(view);
  if (widget == nullptr) return;
  for (QObject* child : widget->children())
    if (auto* existing = dynamic_cast<TPaneDropTarget*>(child); existing != nullptr && existing->View() == view)
      delete existing;
}

TPaneDropTarget* InstallPaneDropTarget(TProtoPaneDocView* view) {
  QWidget* widget = WidgetOf(view);
  if (widget == nullptr) return nullptr;
  // No meta-object of its own, so the children are asked by their C++ type.
  for (QObject* child : widget->children())
    if (auto* existing = dynamic_cast<TPaneDropTarget*>(child); existing != nullptr && existing->View() == view)
      return existing;
  return new TPaneDropTarget(widget, view);
}

void InstallPaneDragQt() {
  gPaneDragStartHook = &StartPaneDragHook;
  gPaneDropTargetHook = &InstallDropTargetHook;
}
