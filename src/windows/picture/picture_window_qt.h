#pragma once
// The picture window on the widget toolkit: the detached form, a frameless
// tool window that floats over its source, closes on Escape, scrolls by
// hand with Control held and can fill the screen.

#include <QWidget>

class QPainter;
class TPictureDoc;

// Draws the part of the document's picture that lies in its content and in
// the exposed rectangle, scaling only that part; answers the part drawn.
QRect DrawVisiblePicture(QPainter& painter, TPictureDoc* doc, const QRect& exposed);

class TDetachedPictureWindow : public QWidget {
  Q_OBJECT
 public:
  // The window does not own the document.
  explicit TDetachedPictureWindow(TPictureDoc* doc, QWidget* parent = nullptr);
  // Moves and sizes the window to the document's window rectangle.
  void ApplyWindowRect();
  int PaintCount() const { return fPaints; }
  // Shows or hides the buttons for the mouse at p (outside: hidden).
  void FollowMouse(const QPoint& p);

 protected:
  bool event(QEvent* event) override;
  void paintEvent(QPaintEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void leaveEvent(QEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  TPictureDoc* fDoc;
  QPoint fLast;
  bool fHandScrolling = false;
  int fPaints = 0;
};

// Monitor rectangles for the picture windows come from the screens.
void InstallPictureScreens();
