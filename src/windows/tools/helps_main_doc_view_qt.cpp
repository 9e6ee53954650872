#include "windows/tools/helps_main_doc_view_qt.h"

#include <QDataStream>
#include <QDrag>
#include <QImage>
#include <QMimeData>
#include <QPainter>
#include <QPixmap>
#include <QWidget>

#include "foundation/debug_log.h"
#include "platform/images/pictures_qt.h"
#include "platform/text/text_services.h"
#include "platform/windows/drag_store.h"
#include "platform/windows/dragging_qt.h"
#include "platform/windows/model.h"
#include "platform/windows/view.h"
#include "platform/windows/window.h"
#include "platform/windows/window_qt.h"
#include "windows/tools/helps_main_doc.h"
#include "windows/tools/helps_main_doc_view.h"

namespace {

QWidget* WidgetOf(TQuorvaView* view) {
  if (view == nullptr) return nullptr;
  TNativeWindow* handle = view->GetWindowHandle();
  if (handle == nullptr && view->GetWindow() != nullptr) handle = view->GetWindow()->GetNativeWindow();
  auto* native = dynamic_cast<TQtNativeWindow*>(handle);
  return native != nullptr ? native->Widget() : nullptr;
}

bool RunToolLinkDrag(THelpsMainDoc* doc, TQuorvaView* source, const TToolLinkDrag& link) {
  QWidget* widget = WidgetOf(source);
  if (widget == nullptr && doc != nullptr) widget = WidgetOf(doc->GetView());
  if (widget == nullptr || doc == nullptr) return false;
  // The window reads the picture onto the drag and draws its image; a
  // picture that cannot be read drags nothing.
  auto* drag = new QDrag(widget);
  const auto ref = reinterpret_cast<TDragRef>(drag);
  doc->fDragPictureNumber = link.number;
  gCurrentDragKind = kToolLinkDragKind;
  const int16_t data = doc->AddDragData(ref, kToolLinkDragKind);
  const bool ready = data == 0 && doc->MakeDragImage(ref, kToolLinkDragKind, link.origin);
  if (ready) {
    FillToolLinkDrag(*drag, doc, link);
    WriteDebugLog("Tool window picture drag " + std::to_string(link.number));
    ExecQtDrag(drag, Qt::CopyAction);
  } else {
    WriteDebugLog("Tool window picture " + std::to_string(link.number) + " not dragged: " +
                  (data != 0 ? "unreadable" : "no image"));
    ErrorBeep();
    drag->deleteLater();
  }
  FreeCurrentDragData();
  gCurrentDragKind = 0;
  return true;
}

}  // namespace

void FillToolLinkDrag(QDrag& drag, THelpsMainDoc* doc, const TToolLinkDrag& link) {
  QByteArray bytes;
  QDataStream out(&bytes, QIODevice::WriteOnly);
  std::string tool;
  if (doc != nullptr) doc->GetModuleName(tool);
  out << QString::fromStdString(tool) << static_cast<qint32>(link.kind) << static_cast<qint32>(link.number);
  auto* data = new QMimeData();
  data->setData(kToolLinkMime, bytes);
  drag.setMimeData(data);
  const QImage* image = doc != nullptr ? QtImageOf(doc->fDragImage.bitmap.get()) : nullptr;
  if (image == nullptr || image->isNull()) return;
  drag.setPixmap(QPixmap::fromImage(*image));
  drag.setHotSpot(QPoint(doc->fDragImage.hotSpot.h, doc->fDragImage.hotSpot.v));
}

QDrag* NewToolLinkDrag(QWidget* source, THelpsMainDoc* doc, const TToolLinkDrag& link) {
  auto* drag = new QDrag(source);
  FillToolLinkDrag(*drag, doc, link);
  return drag;
}

bool ToolLinkOf(const QMimeData* data, QString& tool, int& kind, int& number) {
  if (data == nullptr || !data->hasFormat(kToolLinkMime)) return false;
  QByteArray bytes = data->data(kToolLinkMime);
  QDataStream in(bytes);
  qint32 k = 0, n = 0;
  in >> tool >> k >> n;
  if (in.status() != QDataStream::Ok) return false;
  kind = k;
  number = n;
  return true;
}

void InstallHelpsMainDocViewsQt() { gToolLinkDragHook = &RunToolLinkDrag; }
