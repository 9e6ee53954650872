#include "library/library_window_view_qt.h"

#include <QApplication>
#include <QCursor>
#include <QDataStream>
#include <QDrag>
#include <QDragEnterEvent>
#include <QDragLeaveEvent>
#include <QDragMoveEvent>
#include <QDropEvent>
#include <QEvent>
#include <QImage>
#include <QMimeData>
#include <QPainter>
#include <QPixmap>
#include <QPointer>
#include <QTimer>
#include <QWidget>

#include <algorithm>
#include <cstdlib>
#include <map>
#include <string>

#include "foundation/debug_log.h"
#include "framework/target/toolbar.h"
#include "library/library_drag.h"
#include "library/library_window.h"
#include "platform/data/dictionary.h"
#include "platform/images/pictures.h"
#include "platform/images/pictures_qt.h"
#include "platform/windows/dragging.h"
#include "platform/windows/dragging_qt.h"
#include "platform/windows/image_view_widget_qt.h"
#include "platform/windows/model.h"

namespace {

// The widget leaves the zone's tab band above the view uncovered: view
// points lie that much lower than the widget's.
int TabBandOf(TOrganizeDocView* view) {
  return view != nullptr && view->fOrganizeDoc != nullptr ? view->fOrganizeDoc->GetToolbarHeight() : 0;
}

// Paints the view into its image and hands the mouse to it.
class TLibraryViewWidget : public TImageViewWidget {
 public:
  TLibraryViewWidget(TOrganizeDocView* view, QWidget* host)
      : TImageViewWidget(view, host, QStringLiteral("libraryView")), fLibraryView(view) {
    SetClickAfterDoubleClick(true);
    fLibraryView->SetRender(&Render());
    setAcceptDrops(true);
    fScrollTimer.setInterval(50);
    connect(&fScrollTimer, &QTimer::timeout, this, [this] { DragMovedTo(fDragPoint); });
  }
  ~TLibraryViewWidget() override {
    if (View() != nullptr) fLibraryView->SetRender(nullptr);
  }

 protected:
  void MakeViewCurrent() override { fLibraryView->MakeDocCurrent(); }
  void ViewRightClick(const QuorvaEvent& event) override { fLibraryView->RightClick(event); }
  // A marquee ends with its release: no click on the row the mouse let go over.
  void Released(const QuorvaEvent& event, int16_t tracking, bool moved) override {
    if (tracking == kTrackMarquee) return;
    TImageViewWidget::Released(event, tracking, moved);
  }

  bool PressMoved(const QuorvaEvent& event, PointF down) override {
    const int distance = QApplication::startDragDistance();
    if (std::abs(event.where.h - down.h) <= distance && std::abs(event.where.v - down.v) <= distance) return false;
    bool dragging = false;
    fLibraryView->BeginDrag(down, event, dragging);
    return true;
  }

  // ---- the drop side of the library's own drags ----
  TOrganizeDoc* DraggingDoc(const QMimeData* data) const {
    TOrganizeDoc* doc = View() != nullptr ? fLibraryView->fOrganizeDoc : nullptr;
    if (doc == nullptr || data == nullptr || !data->hasFormat(kLibraryItemsMime)) return nullptr;
    if (gCurrentDragKind != kLibraryDragKind || doc->fDragSection == 0) return nullptr;
    return doc;
  }
  Point ViewPointOf(const QPointF& p) const {
    return Point{static_cast<int16_t>(p.y() + Band()), static_cast<int16_t>(p.x())};
  }
  // Scrolls near the edges (timer 21 keeps it going) and shows where a drop
  // would land; answers whether it would be taken.
  bool DragMovedTo(Point p) {
    TOrganizeDoc* doc = View() != nullptr ? fLibraryView->fOrganizeDoc : nullptr;
    if (doc == nullptr || doc->fDragSection == 0) {
      fScrollTimer.stop();
      return false;
    }
    fDragPoint = p;
    doc->GetDropTarget(p);
    if (doc->fDragScrolling) {
      if (!fScrollTimer.isActive()) fScrollTimer.start();
    } else {
      fScrollTimer.stop();
    }
    doc->DragOver(0, kDropItem, p);
    return doc->fDragFeedbackRect.bottom > doc->fDragFeedbackRect.top;
  }
  void dragEnterEvent(QDragEnterEvent* event) override {
    if (DraggingDoc(event->mimeData()) == nullptr) {
      event->ignore();
      return;
    }
    event->setDropAction(Qt::MoveAction);
    event->accept();
    DragMovedTo(ViewPointOf(event->position()));
  }
  void dragMoveEvent(QDragMoveEvent* event) override {
    if (DraggingDoc(event->mimeData()) == nullptr) {
      event->ignore();
      return;
    }
    if (DragMovedTo(ViewPointOf(event->position()))) {
      event->setDropAction(Qt::MoveAction);
      event->accept();
    } else {
      event->ignore();
    }
  }
  void dragLeaveEvent(QDragLeaveEvent* event) override {
    fScrollTimer.stop();
    if (View() != nullptr && fLibraryView->fOrganizeDoc != nullptr && fLibraryView->fOrganizeDoc->fDragSection != 0)
      fLibraryView->fOrganizeDoc->DragOver(0, kDragLeftItem, fDragPoint);
    event->accept();
  }
  void dropEvent(QDropEvent* event) override {
    fScrollTimer.stop();
    TOrganizeDoc* doc = DraggingDoc(event->mimeData());
    if (doc == nullptr) {
      event->ignore();
      return;
    }
    const Point p = ViewPointOf(event->position());
    WriteDebugLog("Library drop at " + std::to_string(p.h) + "," + std::to_string(p.v));
    doc->Drop(0, kDropItem, p);
    event->setDropAction(Qt::MoveAction);
    event->accept();
  }
  void paintEvent(QPaintEvent* event) override {
    TImageViewWidget::paintEvent(event);
    TOrganizeDoc* doc = View() != nullptr ? fLibraryView->fOrganizeDoc : nullptr;
    if (doc == nullptr || doc->fDragSection == 0) return;
    const Rect& r = doc->fDragFeedbackRect;
    if (r.bottom <= r.top) return;
    QPainter painter(this);
    const QRect box(r.left, r.top - Band(), r.right - r.left, r.bottom - r.top);
    const QColor ink = palette().color(QPalette::Highlight);
    if (doc->fDragInto) {
      painter.setPen(QPen(ink, 2));
      painter.drawRect(box.adjusted(1, 1, -1, -1));
    } else {
      painter.fillRect(box, ink);
    }
  }
  void Painted(bool drawn, bool first) override {
    if (!first) return;
    Rect local;
    fLibraryView->GetLocalBounds(local);
    WriteDebugLog("Library window: first paint " + std::to_string(width()) + "x" + std::to_string(height()) +
                  (drawn ? " drawn" : " not drawn") + ", local bounds " + std::to_string(local.left) + "," +
                  std::to_string(local.top) + "," + std::to_string(local.right) + "," +
                  std::to_string(local.bottom));
  }

 private:
  // The same view as View(), while that is set.
  TOrganizeDocView* const fLibraryView;
  // Timer 21: scrolling goes on while the mouse rests near an edge.
  QTimer fScrollTimer;
  Point fDragPoint{};
};

// A popover goes when the user turns to another window, as popovers do; a
// press on the workspace's Library button closes it through the button.
class TPopoverCloser : public QObject {
 public:
  TPopoverCloser(TOrganizeDocView* view, QWidget* window) : QObject(window), fView(view) {
    window->installEventFilter(this);
  }
  void Forget() { fView = nullptr; }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() != QEvent::WindowDeactivate || fView == nullptr) return QObject::eventFilter(watched, event);
    TOrganizeDoc* library = fView->fOrganizeDoc;
    if (library == nullptr || !library->fIsPopover || library->fDestroyed) return false;
    Rect button;
    const QPoint mouse = QCursor::pos();
    if (GetToolbarButtonRect(library->fFrontWindow, "library", button) && mouse.x() >= button.left &&
        mouse.x() < button.right && mouse.y() >= button.top && mouse.y() < button.bottom)
      return false;
    WriteDebugLog("Library popover: another window became active");
    CloseLibraryPopover(library);
    return false;
  }

 private:
  TOrganizeDocView* fView;
};

std::map<TOrganizeDocView*, QPointer<TPopoverCloser>>& PopoverClosers() {
  static std::map<TOrganizeDocView*, QPointer<TPopoverCloser>> closers;
  return closers;
}

TImageViewWidgets& LibraryWidgets() {
  static TImageViewWidgets shown;
  return shown;
}

void PlaceLibraryWidget(TOrganizeDocView* view) {
  bool own = false;
  QWidget* host = ImageViewHostOf(view, own);
  if (host == nullptr) return;
  if (view->fOrganizeDoc != nullptr && view->fOrganizeDoc->fIsPopover && host->window() != nullptr) {
    QPointer<TPopoverCloser>& closer = PopoverClosers()[view];
    if (closer.isNull()) closer = new TPopoverCloser(view, host->window());
  }
  QPointer<TImageViewWidget>& held = LibraryWidgets().Held(view);
  const bool made = held.isNull();
  if (made) held = new TLibraryViewWidget(view, host);
  held->SetBand(TabBandOf(view));
  if (!PlaceImageViewWidget(*held, view, own, made, "Library window")) return;
  // Over the zone, under the view's own controls (search field, buttons,
  // scroll bar), which lie in the same host. raise() reorders the host's
  // children: walk a copy, bottom to top, so each control keeps its place
  // over its frame.
  const QObjectList stacked = host->children();
  for (QObject* child : stacked) {
    auto* control = qobject_cast<QWidget*>(child);
    if (control == nullptr || control == held.data() || !control->isVisible()) continue;
    if (held->geometry().contains(control->geometry()) && control->objectName() != QStringLiteral("libraryView"))
      control->raise();
  }
}

void ForgetLibraryWidget(TOrganizeDocView* view) {
  if (auto closer = PopoverClosers().find(view); closer != PopoverClosers().end()) {
    if (!closer->second.isNull()) closer->second->Forget();
    PopoverClosers().erase(closer);
  }
  LibraryWidgets().Forget(view);
}

// The drag's picture: the folder icon for a large or scattered selection,
// else the dragged rows as the view shows them.
QPixmap LibraryDragPixmap(TOrganizeDoc* doc, QWidget* widget, int band) {
  const Rect& r = doc->fDragImageRect;
  if (doc->fDragCompact) {
    QImage image(kLibraryDragIconSize, kLibraryDragIconSize, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    const QImage* icon = doc->fFolderIcon != nullptr ? QtImageOf(doc->fFolderIcon->fBitmap.get()) : nullptr;
    QPainter painter(&image);
    if (icon != nullptr && !icon->isNull()) {
      painter.setRenderHint(QPainter::SmoothPixmapTransform);
      painter.drawImage(QRect(0, 0, kLibraryDragIconSize, kLibraryDragIconSize), *icon);
    } else {
      painter.fillRect(QRect(4, 14, 56, 42), QColor(120, 160, 220));
      painter.fillRect(QRect(4, 8, 24, 8), QColor(120, 160, 220));
    }
    return QPixmap::fromImage(image);
  }
  if (r.bottom <= r.top || r.right <= r.left) return {};
  QPixmap rows = widget->grab(QRect(r.left, r.top - band, r.right - r.left, r.bottom - r.top));
  // Shown faded, as dragged rows are.
  QPixmap faded(rows.size());
  faded.fill(Qt::transparent);
  QPainter painter(&faded);
  painter.setOpacity(0.7);
  painter.drawPixmap(0, 0, rows);
  return faded;
}

QByteArray LibraryDragBytes(TOrganizeDoc* doc) {
  QByteArray bytes;
  QDataStream out(&bytes, QIODevice::WriteOnly);
  TObjectArray* items = doc->CreateDragItems();
  const qint32 count = items != nullptr ? items->Count() : 0;
  out << count;
  for (int32_t i = 1; i <= count; ++i) {
    const auto* item = dynamic_cast<const TDictionary*>(items->Get(i));
    std::u16string name;
    int32_t type = 0;
    bool isFolder = false;
    if (item != nullptr) {
      GetDictionaryUnicodeStringOK(item, kLibDragNameKey, name);
      GetDictionaryLongIntOK(item, kLibDragTypeKey, type);
      GetDictionaryBooleanOK(item, kLibDragIsFolderKey, isFolder);
    }
    out << QString::fromStdU16String(name) << static_cast<qint32>(type) << isFolder;
  }
  if (items != nullptr) {
    items->FreeAll();
    delete items;
  }
  return bytes;
}

void RunLibraryDrag(TOrganizeDoc* doc, Point start) {
  auto* view = doc != nullptr ? dynamic_cast<TOrganizeDocView*>(doc->GetView()) : nullptr;
  TImageViewWidget* widget = view != nullptr ? LibraryWidgets().Of(view) : nullptr;
  if (widget == nullptr) return;
  gCurrentDragKind = kLibraryDragKind;
  doc->MakeDragImage(0, kLibraryDragKind, start);
  QPointer<QDrag> drag = new QDrag(widget);
  auto* data = new QMimeData();
  const QByteArray bytes = LibraryDragBytes(doc);
  data->setData(kLibraryItemsMime, bytes);
  drag->setMimeData(data);
  const QPixmap pixmap = LibraryDragPixmap(doc, widget, widget->Band());
  if (!pixmap.isNull()) {
    drag->setPixmap(pixmap);
    const Rect& r = doc->fDragImageRect;
    drag->setHotSpot(QPoint(std::clamp(start.h - r.left, 0, pixmap.width() - 1),
                            std::clamp(start.v - r.top, 0, pixmap.height() - 1)));
  }
  WriteDebugLog("Library drag runs: image " + std::to_string(pixmap.width()) + "x" + std::to_string(pixmap.height()) +
                (doc->fDragCompact ? " (folder icon)" : " (rows)"));
  const Qt::DropAction done = ExecQtDrag(drag.data(), Qt::MoveAction | Qt::CopyAction);
  WriteDebugLog(std::string("Library drag ended") + (done == Qt::IgnoreAction ? " without a drop" : " with a drop"));
  gCurrentDragKind = 0;
}

}  // namespace

const QString kLibraryItemsMime = QStringLiteral("application/x-quorva-library-items");

bool LibraryDragItemsOf(const QMimeData* data, std::vector<TLibraryDragItem>& items) {
  items.clear();
  if (data == nullptr || !data->hasFormat(kLibraryItemsMime)) return false;
  const QByteArray bytes = data->data(kLibraryItemsMime);
  QDataStream in(bytes);
  qint32 count = 0;
  in >> count;
  if (in.status() != QDataStream::Ok || count < 0 || count > bytes.size()) return false;
  for (qint32 i = 0; i < count; ++i) {
    QString name;
    qint32 type = 0;
    bool isFolder = false;
    in >> name >> type >> isFolder;
    if (in.status() != QDataStream::Ok) return false;
    items.push_back(TLibraryDragItem{name.toStdU16String(), type, isFolder});
  }
  return true;
}

QWidget* LibraryWidgetOf(TOrganizeDocView* view) { return LibraryWidgets().Of(view); }

void InstallLibraryViewWidgets() {
  gLibraryViewHooks.placed = &PlaceLibraryWidget;
  gLibraryViewHooks.gone = &ForgetLibraryWidget;
  gLibraryViewHooks.redraw = [](TOrganizeDocView* view) {
    if (QWidget* widget = LibraryWidgetOf(view)) widget->update();
  };
  gLibraryViewHooks.drag = &RunLibraryDrag;
  gLibraryViewHooks.toScreen = [](TOrganizeDocView* view, Point& p) {
    TImageViewWidget* widget = LibraryWidgets().Of(view);
    if (widget == nullptr) return;
    const QPoint screen = widget->ViewPointOnScreen(p);
    p = Point{static_cast<int16_t>(screen.y()), static_cast<int16_t>(screen.x())};
  };
}
