#pragma once
// The workspace toolbar on the toolkit: a strip at the top of the workspace
// window with one tool button per button of the row, separators, and the
// search-all box over its slot. Clicks, right clicks and the stack button's
// long press go to the toolbar object; the widget holds no logic of its own.

#include <QPointer>
#include <QWidget>
#include <vector>

class QTimer;
class QToolButton;
class TQtSearchAllBox;
class TToolbarObj;

class TQtToolbarWidget : public QWidget {
  Q_OBJECT
 public:
  TQtToolbarWidget(TToolbarObj* toolbar, QWidget* parent);

  // Makes the buttons of the toolbar object's row anew.
  void Rebuild();
  // Places the buttons, then the search-all box: right-aligned when its slot
  // ends the row, hidden when there is no room for it.
  void Relayout();
  TQtSearchAllBox* SearchAllBox() const { return fBox; }
  // The widget of row entry index (a button, a separator or the slot).
  QWidget* ItemWidget(int32_t index) const;
  // The row entry under a point of the widget; -1 when none.
  int32_t ButtonAt(QPoint p) const;
  // The button that lists the entries a narrow window has no room for; shown
  // only then.
  QToolButton* OverflowButton() const { return fOverflow; }
  // The row entries hidden for want of room, in row order.
  const std::vector<int32_t>& HiddenEntries() const { return fHidden; }
  int StripHeight() const;

 protected:
  bool event(QEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void contextMenuEvent(QContextMenuEvent* event) override;
  void wheelEvent(QWheelEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void StackPressed();
  void StackReleased();
  void ShowOverflowMenu();
  TToolbarObj* fToolbar;
  std::vector<QWidget*> fItems;
  std::vector<int32_t> fHidden;
  QToolButton* fOverflow;
  TQtSearchAllBox* fBox;
  QTimer* fLongPress;
  bool fStackHandled = false;
};

// Installs the toolbar's toolkit side (peers and the customisation dialog).
void InstallQtToolbar();
// The widget of a toolbar object; nil without one.
TQtToolbarWidget* QtToolbarWidget(const TToolbarObj* toolbar);
