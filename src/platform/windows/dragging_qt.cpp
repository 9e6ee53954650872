#include "platform/windows/dragging_qt.h"

#include <QApplication>
#include <QDrag>
#include <QDragEnterEvent>
#include <QDragLeaveEvent>
#include <QDragMoveEvent>
#include <QDropEvent>
#include <QPalette>
#include <QPointer>

#include "platform/windows/drag_store.h"
#include "platform/windows/dragging.h"
#include "platform/drawing/rgb_colour_ops.h"
#include "platform/windows/window_qt.h"

std::function<Qt::DropAction(QDrag&, Qt::DropActions)> gQtDragExec;

Qt::DropAction ExecQtDrag(QDrag* drag, Qt::DropActions allowed) {
  QPointer<QDrag> guard(drag);
  const Qt::DropAction result = gQtDragExec ? gQtDragExec(*drag, allowed) : drag->exec(allowed);
  if (!guard.isNull()) guard->deleteLater();
  return result;
}

namespace {

int32_t EffectOf(Qt::DropAction action) {
  switch (action) {
    case Qt::CopyAction: return kQvnDropEffectCopy;
    case Qt::MoveAction: return kQvnDropEffectMove;
    default: return kQvnDropEffectNone;
  }
}

Qt::DropActions ActionsOf(uint32_t effects) {
  Qt::DropActions actions;
  if ((effects & kQvnDropEffectCopy) != 0) actions |= Qt::CopyAction;
  if ((effects & kQvnDropEffectMove) != 0) actions |= Qt::MoveAction;
  return actions;
}

QWidget* WidgetOf(void* window) {
  auto* native = static_cast<TNativeWindow*>(window);
  if (!IsNativeWindow(native)) return nullptr;
  auto* qt = dynamic_cast<TQtNativeWindow*>(native);
  return qt != nullptr ? qt->Widget() : nullptr;
}

int32_t PerformQtDrag(void* window, const QvnDragFormat* formats, int32_t count, uint32_t allowed) {
  QWidget* widget = WidgetOf(window);
  if (widget == nullptr) return kQvnDropEffectNone;
  // The drag owns its data and is gone when exec returns.
  auto* drag = new QDrag(widget);
  drag->setMimeData(NewDragMimeData(formats, count).release());
  Qt::DropActions actions = ActionsOf(allowed);
  return EffectOf(ExecQtDrag(drag, actions));
}

void SendQtDragMessage(void* window, uint32_t message, intptr_t first, intptr_t second) {
  DeliverDragMessage(static_cast<TNativeWindow*>(window), message, first, second);
}

// Turns the toolkit's drag events on a registered widget into drop-target
// reports.
class TQtDropFilter : public QObject {
 public:
  TQtDropFilter(QWidget* widget, TNativeWindow* native, int32_t flag)
      : QObject(widget), fWidget(widget), fNative(native), fFlag(flag) {}

  bool eventFilter(QObject* watched, QEvent* event) override {
    if (watched != fWidget) return false;
    switch (event->type()) {
      case QEvent::DragEnter:
      case QEvent::DragMove:
      case QEvent::Drop: {
        auto* drop = static_cast<QDropEvent*>(event);
        TDropOffer offer = OfferOf(*drop);
        int16_t phase = event->type() == QEvent::DragEnter ? kDropTargetEnter
                        : event->type() == QEvent::DragMove ? kDropTargetOver
                                                           : kDropTargetDrop;
        if (phase == kDropTargetEnter) fForeign = offer.foreign;
        int32_t effect = DropTargetEvent(fNative, phase, ScreenPixels(drop->position()), offer);
        if (effect != kQvnDropEffectNone) {
          drop->setDropAction(Qt::CopyAction);
          drop->accept();
        } else {
          drop->ignore();
        }
        return true;
      }
      case QEvent::DragLeave: {
        TDropOffer offer;
        offer.foreign = fForeign;
        QPoint cursor = QCursor::pos();
        DropTargetEvent(fNative, kDropTargetLeave, ScreenPixels(fWidget->mapFromGlobal(cursor)), offer);
        event->accept();
        return true;
      }
      default:
        return false;
    }
  }

  int32_t Flag() const { return fFlag; }

 private:
  TDropOffer OfferOf(const QDropEvent& drop) const {
    TDropOffer offer;
    // Drags of this program carry their data in the drag data store; the
    // private formats of another instance mean nothing here.
    offer.foreign = drop.source() == nullptr;
    const QMimeData* data = drop.mimeData();
    if (offer.foreign && data != nullptr) {
      if (data->hasText()) {
        offer.hasText = true;
        offer.text = data->text().toStdU16String();
      }
      if (data->hasFormat(kRichTextMime)) {
        offer.hasRichText = true;
        offer.richText = data->data(kRichTextMime).toStdString();
      }
    }
    return offer;
  }

  TNativePoint ScreenPixels(const QPointF& local) const {
    QPoint global = fWidget->mapToGlobal(local.toPoint());
    auto* qt = dynamic_cast<TQtNativeWindow*>(fNative);
    if (qt == nullptr || !IsNativeWindow(fNative)) return TNativePoint{global.x(), global.y()};
    return TNativePoint{qt->ToDevice(global.x()), qt->ToDevice(global.y())};
  }

  QPointer<QWidget> fWidget;
  TNativeWindow* fNative;
  int32_t fFlag;
  bool fForeign = false;
};

void* RegisterQtDropWindow(void* window, int32_t flag) {
  QWidget* widget = WidgetOf(window);
  if (widget == nullptr) return nullptr;
  auto* filter = new TQtDropFilter(widget, static_cast<TNativeWindow*>(window), flag);
  widget->installEventFilter(filter);
  widget->setAcceptDrops(true);
  return filter;
}

void UnregisterQtDropWindow(void* window, void* target) {
  QWidget* widget = WidgetOf(window);
  auto* filter = static_cast<TQtDropFilter*>(target);
  if (widget == nullptr) return;
  // Only a filter that belongs to this widget is removed.
  const QList<TQtDropFilter*> own = widget->findChildren<TQtDropFilter*>(Qt::FindDirectChildrenOnly);
  if (filter == nullptr || !own.contains(filter)) return;
  widget->removeEventFilter(filter);
  delete filter;
  if (own.size() == 1) widget->setAcceptDrops(false);
}

TColorRef QtHighlightColor() {
  if (QApplication::instance() == nullptr) return kDefaultHighlightColorRef;
  QColor c = QApplication::palette().color(QPalette::Active, QPalette::Highlight);
  return MakeColorRef(uint8_t(c.red()), uint8_t(c.green()), uint8_t(c.blue()));
}

void ReleaseQtMouseGrab() {
  if (QWidget* grabber = QWidget::mouseGrabber()) grabber->releaseMouse();
}

}  // namespace

std::unique_ptr<QMimeData> NewDragMimeData(const QvnDragFormat* formats, int32_t count) {
  auto data = std::make_unique<QMimeData>();
  for (int32_t i = 0; formats != nullptr && i < count; ++i) {
    const QvnDragFormat& f = formats[i];
    QByteArray bytes(static_cast<const char*>(f.bytes), qsizetype(f.bytes != nullptr ? f.size : 0));
    switch (f.kind) {
      case kQvnDragUnicodeText:
        data->setText(QString::fromUtf16(reinterpret_cast<const char16_t*>(bytes.constData()),
                                         bytes.size() / 2));
        break;
      case kQvnDragRichText:
        data->setData(kRichTextMime, bytes);
        break;
      case kQvnDragDataObject:
        data->setData(kQuorvaDataObjectMime, bytes);
        break;
      case kQvnDragDataDictionary:
        data->setData(kQuorvaDataDictionaryMime, bytes);
        break;
      default:
        break;
    }
  }
  return data;
}

QvnDragProvider QtDragProvider() {
  return QvnDragProvider{&PerformQtDrag, &SendQtDragMessage, &RegisterQtDropWindow,
                         &UnregisterQtDropWindow};
}

void InstallQtDragAndDrop() {
  QvnDragProvider provider = QtDragProvider();
  QvnUtilsSetDragProvider(&provider);
  InstallDragDataStore();
  gSystemHighlightColorHook = &QtHighlightColor;
  gDragToolkitHooks.releaseCapture = &ReleaseQtMouseGrab;
}
