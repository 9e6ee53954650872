#include "windows/tools/helps_main_doc_view_qt.h"

#include <QDataStream>
#include <QDrag>
#include <QMimeData>
#include <QPainter>
#include <QPixmap>
#include <QWidget>

#include "platform/windows/dragging_qt.h"
#include "platform/windows/model.h"
#include "platform/windows/view.h"
#include "platform/windows/window.h"
#include "platform/windows/window_qt.h"
#include "windows/tools/helps_main_doc.h"
#include "windows/tools/helps_main_doc_view.h"

namespace {

// The picture: the part of the window around the press.
constexpr int kPictureWidth = 160;
constexpr int kPictureHeight = 24;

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
  if (widget == nullptr) return false;
  QDrag* drag = NewToolLinkDrag(widget, doc, link);
  gCurrentDragKind = kToolLinkDragKind;
  if (gQtDragExec)
    gQtDragExec(*drag, Qt::CopyAction);
  else
    drag->exec(Qt::CopyAction);
  drag->deleteLater();
  gCurrentDragKind = 0;
  return true;
}

}  // namespace

QDrag* NewToolLinkDrag(QWidget* source, THelpsMainDoc* doc, const TToolLinkDrag& link) {
  auto* drag = new QDrag(source);
  QByteArray bytes;
  QDataStream out(&bytes, QIODevice::WriteOnly);
  std::string tool;
  if (doc != nullptr) doc->GetModuleName(tool);
  out << QString::fromStdString(tool) << static_cast<qint32>(link.kind) << static_cast<qint32>(link.number);
  auto* data = new QMimeData();
  data->setData(kToolLinkMime, bytes);
  drag->setMimeData(data);
  if (source != nullptr) {
    // The press in the window's coordinates, where its widget draws.
    Point p = link.origin;
    if (doc != nullptr && doc->GetView() != nullptr) doc->GetView()->LocalToGlobal(p);
    const QPoint at(p.h, p.v);
    const QRect area(at.x() - kPictureWidth / 4, at.y() - kPictureHeight / 2, kPictureWidth, kPictureHeight);
    const QPixmap shot = source->grab(area.intersected(source->rect()));
    QPixmap picture(shot.size());
    picture.setDevicePixelRatio(shot.devicePixelRatio());
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    painter.setOpacity(kToolLinkDragOpacity);
    painter.drawPixmap(0, 0, shot);
    painter.end();
    drag->setPixmap(picture);
    drag->setHotSpot(at - area.intersected(source->rect()).topLeft());
  }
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
