#pragma once
// The child widget of a view that has a window of its own. It has no native
// window id: it draws nothing itself and passes translated mouse input to the
// view input router.

#include <QWidget>

class TQtNativeWindow;
class TQuorvaView;

class TQtViewWidget : public QWidget {
  Q_OBJECT
 public:
  explicit TQtViewWidget(QWidget* parent);
  ~TQtViewWidget() override;
  TQtNativeWindow* fNative = nullptr;
  // The view this widget stands for, while it lives.
  TQuorvaView* View() const;

 protected:
  bool event(QEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void wheelEvent(QWheelEvent* event) override;
  void contextMenuEvent(QContextMenuEvent* event) override;
  void leaveEvent(QEvent* event) override;
};
