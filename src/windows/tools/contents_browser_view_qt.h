#pragma once
// The contents browser's strip in a running program: a non-native child
// widget beside the tool window's panes with the filter field, the rows and
// the scroll bar. It paints from the model and hands mouse input to
// TBrowserView; presses are small state machines ended by the release.

#include <QWidget>
#include <functional>
#include <memory>
#include <string>

#include "windows/tools/contents_browser.h"
#include "windows/tools/contents_browser_view.h"

class QLineEdit;
class QScrollBar;

class TBrowserStrip : public QWidget, public TBrowserSurface {
 public:
  explicit TBrowserStrip(QWidget* parent);
  ~TBrowserStrip() override;

  // Takes the model (not owned) and its view.
  void Attach(TBrowser* browser);
  TBrowser* Browser() const { return fBrowser; }
  TBrowserView* View() const { return fView.get(); }
  QLineEdit* FilterField() const { return fFilter; }
  QScrollBar* ScrollBar() const { return fBar; }
  // The model is going: the strip answers nothing more.
  void Detach();
  // Places the strip at (left, top) with the browser's width and the height.
  void Place(int left, int top, int height);

  // ---- TBrowserSurface ----
  void Invalidate() override { update(); }
  int32_t ListHeight() override;
  void SetScrollBar(int32_t maximum, int32_t value) override;
  int32_t LabelWidth(const std::string& label, int16_t language, bool unicode) override;
  void Rearrange() override;
  std::u16string FilterText() override;
  void ClearFilterText() override;

  // Fixed label widths (tests); unset: measured in the row font.
  std::function<int32_t(const std::string& label)> fMeasure;
  // The window places its parts again after a width change.
  std::function<void()> fRearrange;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void leaveEvent(QEvent* event) override;
  void wheelEvent(QWheelEvent* event) override;
  void contextMenuEvent(QContextMenuEvent* event) override;

 private:
  void PlaceChildren();
  void DrawRow(class QPainter& painter, int32_t row, const Rect& list, bool current);
  QFont RowFont(const TBrowserRowFont& spec) const;

  TBrowser* fBrowser = nullptr;
  std::unique_ptr<TBrowserView> fView;
  QLineEdit* fFilter = nullptr;
  QScrollBar* fBar = nullptr;
  int16_t fTracking = 0;
  bool fSettingBar = false;
  bool fBarActed = false;
};

// Makes the strip and the model for tool windows in the running program.
void InstallContentsBrowser();
