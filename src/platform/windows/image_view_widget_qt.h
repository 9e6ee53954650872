#pragma once
// A widget that shows a view by drawing it into an image, and hands the
// mouse to it. A view that draws itself this way lies in its host window as
// one such widget, placed over the view's bounds. A band at the view's top
// (a zone's tab band) may stay uncovered: the widget then shows the view
// from that far down, and the view's points lie that much lower than the
// widget's.

#include <QPointer>
#include <QString>
#include <QWidget>

#include <cstdint>
#include <map>
#include <memory>
#include <string>

#include "platform/drawing/render.h"
#include "platform/windows/view.h"

class QImage;
class QMouseEvent;
class TImageRenderTarget;

class TImageViewWidget : public QWidget {
 public:
  // The widget takes the object name; the view's class hands it the render
  // (the widget cannot: the view's render is not a TQuorvaView operation).
  TImageViewWidget(TQuorvaView* view, QWidget* host, const QString& name);
  ~TImageViewWidget() override;
  TImageViewWidget(const TImageViewWidget&) = delete;
  TImageViewWidget& operator=(const TImageViewWidget&) = delete;

  // The view goes first: the widget no longer reaches it.
  void Forget();
  void SetBand(int band) { fBand = band; }
  int Band() const { return fBand; }
  // A point of the view on the screen.
  QPoint ViewPointOnScreen(Point p) const;

 protected:
  TQuorvaView* View() const { return fView; }
  TRender& Render() { return fRender; }
  const QImage& Image() const;
  // After a double click the release that follows is a click of two (else
  // no click at all).
  void SetClickAfterDoubleClick(bool on) { fClickAfterDoubleClick = on; }

  // What a view class has beyond TQuorvaView's operations: a press makes
  // its document current, a right click shows its menu.
  virtual void MakeViewCurrent() {}
  virtual void ViewRightClick(const QuorvaEvent& event) {}
  // After each paint: whether the view drew, and whether it was the first.
  virtual void Painted(bool drawn, bool first) {}
  // The mouse moved with no button down (the view was told already).
  virtual void Hovered(const QMouseEvent* event) {}
  // The button let go after a press (tracking, when the view tracked it,
  // has ended): a click of the view unless the class says otherwise.
  virtual void Released(const QuorvaEvent& event, int16_t tracking, bool moved);
  // The mouse moved with the button held and no tracking (down: the press's
  // view point). Answers true when the class took the press over (a drag):
  // no click follows.
  virtual bool PressMoved(const QuorvaEvent& event, PointF down) { return false; }

  void resizeEvent(QResizeEvent* event) override;
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;
  void contextMenuEvent(QContextMenuEvent* event) override;
  void wheelEvent(QWheelEvent* event) override;

 private:
  // The view's point lies the band lower; a double click counts two.
  QuorvaEvent EventOf(const QMouseEvent* event) const;
  QSize WholeSize() const { return QSize(width(), height() + fBand); }

  TQuorvaView* fView;
  std::unique_ptr<TImageRenderTarget> fTarget;
  TRender fRender;
  PointF fLast{};
  int16_t fTracking = 0;
  bool fPressed = false;
  bool fMoved = false;
  bool fDoubled = false;
  bool fClickAfterDoubleClick = false;
  bool fPaintedOnce = false;
  int fBand = 0;
};

// The widget a view's image widget goes into: the view's own native
// window's when it has one (own is then set), else that of the window the
// view lies in; nil without either.
QWidget* ImageViewHostOf(TQuorvaView* view, bool& own);

// Places the widget over the view's display bounds (from the host's corner
// when the view has its own window), less the widget's band at the top, and
// shows it on top of its host unless the view is hidden or has no room.
// Logs the place under the name ("Graph window") when it changes or the
// widget is new. Answers whether the widget shows.
bool PlaceImageViewWidget(TImageViewWidget& widget, TQuorvaView* view, bool own, bool made,
                          const std::string& logName);

// The image widgets of one kind of view, by view.
class TImageViewWidgets {
 public:
  TImageViewWidget* Of(TQuorvaView* view) const;
  // The entry of the view (null until a widget is made for it).
  QPointer<TImageViewWidget>& Held(TQuorvaView* view) { return fShown[view]; }
  // The view goes: its widget forgets it and is deleted in a later turn.
  void Forget(TQuorvaView* view);

 private:
  std::map<TQuorvaView*, QPointer<TImageViewWidget>> fShown;
};
