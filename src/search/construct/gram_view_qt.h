#pragma once
// The widget that shows a construct view: it paints the view into its render
// target, passes the mouse to the view, and takes drops of construct items
// and palette entries. A drag names its source window by the window's number
// in a private MIME type; while a drag hovers in the band at the top or the
// bottom of the column area a timer scrolls the columns. The bottom bar's
// controls are placed by hand: the search button, the both-directions box,
// and the syntax-database popup with its label, and the palette's group
// captions; the popups are tool buttons
// with menus, the column-depth button over a clause column's header too.

#include <QLabel>
#include <QMenu>
#include <QCheckBox>
#include <QMimeData>
#include <QPushButton>
#include <QScrollBar>
#include <QString>
#include <QTimer>
#include <QToolButton>
#include <QWidget>
#include <cstdint>
#include <memory>

#include "platform/drawing/render.h"
#include "platform/windows/view.h"

class TGramDoc;
class TGramDocView;
class TImageRenderTarget;

inline const QString kConstructDragMime = QStringLiteral("application/x-quorvandel-construct-drag");
inline constexpr int kAutoScrollInterval = 80;

// The payload of a construct drag: the drag kind (17 items, 18 a palette
// entry) and the source window's number (`TGramDoc::fWindowID`).
std::unique_ptr<QMimeData> NewConstructDragMime(int16_t kind, uint64_t windowID);
// False when the data is not a construct drag.
bool ReadConstructDragMime(const QMimeData* data, int16_t& kind, uint64_t& windowID);

class TGramViewWidget : public QWidget {
  Q_OBJECT
 public:
  TGramViewWidget(TGramDocView* view, TGramDoc* doc, QWidget* parent = nullptr);
  ~TGramViewWidget() override;

  QTimer& AutoScrollTimer() { return fAutoScroll; }
  // Items 15, 10, 16, 17 and 18.
  QPushButton* SearchButton() const { return fSearchButton; }
  QCheckBox* BothDirectionsBox() const { return fBothDirections; }
  QToolButton* SyntaxPopup() const { return fSyntaxPopup; }
  QLabel* SyntaxLabel() const { return fSyntaxLabel; }
  QToolButton* DepthButton() const { return fDepthButton; }
  // The palette's group captions, items 11 to 14.
  QLabel* Caption(int16_t item) const;
  // Items 1001 and 1000, placed by hand: a step of either scrolls the
  // columns by a half column or a line.
  QScrollBar* HorzBar() const { return fHorzBar; }
  QScrollBar* VertBar() const { return fVertBar; }
  // Places and shows the popups as the window's state asks.
  void SyncControls();

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;
  void dragEnterEvent(QDragEnterEvent* event) override;
  void dragMoveEvent(QDragMoveEvent* event) override;
  void dragLeaveEvent(QDragLeaveEvent* event) override;
  void dropEvent(QDropEvent* event) override;
  // The wheel scrolls the columns a line (sideways: a half column) a notch.
  void wheelEvent(QWheelEvent* event) override;

 private:
  void AutoScrollStep();
  void UpdateAutoScroll(QPoint p);
  // The source window of a construct drag, nil for any other data.
  TGramDoc* DragSource(const QMimeData* data, int16_t& kind);
  QuorvaEvent EventOf(const QMouseEvent* event) const;
  void MakeControls();
  // Fills a popup's menu from the window's menu of the item (16 or 18): the
  // entries with their check marks; each action carries its position.
  void RefillMenu(QMenu* menu, int16_t item);
  void ChooseSyntaxDatabase(QAction* action);
  void ChooseDepth(QAction* action);
  void ScrollBarMoved(int16_t item, int value);

  TGramDocView* fView;
  TGramDoc* fDoc;
  std::unique_ptr<TImageRenderTarget> fTarget;
  TRender fRender;
  TRender* fDocRender = nullptr;
  QTimer fAutoScroll;
  Point fDragAt{};
  int16_t fTracking = 0;
  bool fPressed = false;
  bool fDragged = false;
  QPoint fPressAt;
  PointF fLast{};
  QPushButton* fSearchButton = nullptr;
  QCheckBox* fBothDirections = nullptr;
  QToolButton* fSyntaxPopup = nullptr;
  QMenu* fSyntaxMenu = nullptr;
  QLabel* fSyntaxLabel = nullptr;
  QToolButton* fDepthButton = nullptr;
  QMenu* fDepthMenu = nullptr;
  QScrollBar* fHorzBar = nullptr;
  QScrollBar* fVertBar = nullptr;
  QLabel* fCaptions[4] = {};
  int fBothDirectionsWidth = 0;
};

class QPrinter;
// Prints the construct (its columns, items and connectors, without the
// palette and the bars) on one page of the printer, scaled down to fit.
// False when nothing could be painted.
bool PrintConstruct(QPrinter& printer, TGramDocView* view);

// Runs construct drags as QDrag with the private MIME type (through the
// program's drag runner, which tests replace) and measures the linked-window
// line in the window's render. Start-up calls it once.
void InstallConstructViewQt();
