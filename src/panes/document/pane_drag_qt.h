#pragma once
// Moving a pane by its header through the toolkit. The drag carries a
// picture of the pane and the pane's place under the program's private pane
// type; the widget of the document's view takes it, shows the drop mark as an
// overlay, scrolls the document while the pointer rests at the top or bottom
// of the pane area, and drops the pane through the document.

#include <QObject>
#include <QPointer>
#include <QString>
#include <QTimer>
#include <cstdint>
#include <memory>

#include "foundation/rect_record.h"

class QDrag;
class QDropEvent;
class QMimeData;
class QWidget;
class TProtoPaneDoc;
class TProtoPaneDocView;
class TProtoPaneView;

inline const QString kPaneMoveMime = QStringLiteral("application/x-quorva-pane-move");

// The private data of a drag of pane `index` of the document: only the same
// document takes it.
std::unique_ptr<QMimeData> NewPaneMoveData(const TProtoPaneDoc* doc, int32_t index);
// The pane index a drag carries for this document; 0 for any other drag.
int32_t PaneMoveIndexOf(const QMimeData* data, const TProtoPaneDoc* doc);
// The drag of a pane, with the picture of its view's widget.
QDrag* NewPaneDrag(QWidget* source, const TProtoPaneDoc* doc, int32_t index);
// Runs the drag of the pane view's pane (through gQtDragExec when set);
// false when the view has no widget and nothing was dragged.
bool StartPaneDrag(TProtoPaneView* view, TProtoPaneDoc* doc, int32_t index);

class TPaneDropTarget : public QObject {
 public:
  // Watches the widget that shows the document's view.
  TPaneDropTarget(QWidget* widget, TProtoPaneDocView* view);
  ~TPaneDropTarget() override;

  bool eventFilter(QObject* watched, QEvent* event) override;

  // The bar that marks where the pane would go (hidden while there is none).
  QWidget* DropMark() const { return fMark; }
  QTimer& AutoScrollTimer() { return fAutoScroll; }
  TProtoPaneDocView* View() const { return fView; }

 private:
  Point ViewPoint(const QDropEvent& event) const;
  void TrackTo(Point p, bool leaving);
  void AutoScrollStep();
  void EndDrag();

  QPointer<QWidget> fWidget;
  TProtoPaneDocView* fView;
  QWidget* fMark = nullptr;  // a child of fWidget
  QTimer fAutoScroll;
  Point fLast{};
  int16_t fScrollDirection = 0;  // 1 up, -1 down
  bool fTracking = false;
};

// Installs the drop target of the view on the widget of its window, once, and
// answers it (nil without a widget); the widget owns it. Documents sharing a
// window each have their own.
TPaneDropTarget* InstallPaneDropTarget(TProtoPaneDocView* view);
void RemovePaneDropTarget(TProtoPaneDocView* view);
// Pane drags start as toolkit drags with a picture and pane documents' views
// take them; called once at start-up.
void InstallPaneDragQt();
