#pragma once
// The table-of-contents popover on screen: a pop-up window that draws the
// popover document with a painter, passes presses, drags, releases, Return
// and the wheel to it, holds its header buttons and scroll bar, and runs the
// press timer while a cell is held.

#include <QPoint>
#include <QRect>
#include <QWidget>
#include <memory>

class QPushButton;
class QScrollBar;
class QTimer;
class TSearchDoc;
class TSearchTableOfContentsPopover;

class TTocPopoverWidget : public QWidget {
 public:
  // Takes the popover; the widget deletes itself when the popover closes.
  explicit TTocPopoverWidget(std::unique_ptr<TSearchTableOfContentsPopover> popover, QWidget* parent = nullptr);
  ~TTocPopoverWidget() override;

  TSearchTableOfContentsPopover& Popover() const { return *fPopover; }
  // Sizes and places the window for the button's centre within the tab's
  // window (both in global coordinates) and arranges its items.
  void Place(QPoint buttonCentre, const QRect& window);
  // The top-left corner of the grid's content (the popover's frame less its
  // border), in the widget's coordinates.
  QPoint ContentOrigin() const { return {kBorder, kBorder}; }
  QTimer* PressTimer() const { return fPressTimer; }
  QPushButton* BackButton() const { return fBack; }
  QPushButton* GoToButton() const { return fGoTo; }
  QScrollBar* ScrollBar() const { return fScroll; }
  bool OpensAbove() const { return fAbove; }

  // Room around the content that the popover's pointer and shadow take.
  static constexpr int kBorder = 20;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void wheelEvent(QWheelEvent* event) override;
  void closeEvent(QCloseEvent* event) override;

 private:
  void UpdateHeaderButtons();
  void Arrange();
  void Relayout();
  QPointF ToContent(const QPointF& p) const;
  float GridWidth() const;

  std::unique_ptr<TSearchTableOfContentsPopover> fPopover;
  QTimer* fPressTimer = nullptr;
  QPushButton* fBack = nullptr;
  QPushButton* fGoTo = nullptr;
  QScrollBar* fScroll = nullptr;
  QPoint fButtonCentre;
  QRect fWindowRect;
  QSize fContentSize;
  int fPointerOffset = 15;
  bool fAbove = false;
  bool fClosing = false;
};

// Opens the popover of a search tab for its button's centre within the
// tab's window (global coordinates). "searchtocstyle" 2 gives rows.
TTocPopoverWidget* OpenTocPopover(TSearchDoc* doc, QPoint buttonCentre, const QRect& window);
// The tab's button opens it (installed at start-up).
void InstallTocPopover();
