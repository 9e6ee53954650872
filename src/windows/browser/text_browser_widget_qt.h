#pragma once
// The browser's list area: the clip view with one child widget per visible
// row and the scroll bar counting 10 units per text. Scroll bar moves go
// through the row list's thumb and step rules.

#include <QWidget>
#include <functional>
#include <memory>
#include <vector>

#include "windows/browser/text_browser_rows.h"
#include "windows/browser/text_browser_view_qt.h"

class QScrollBar;

class TTextBrowserWidget : public QWidget {
 public:
  explicit TTextBrowserWidget(QWidget* parent = nullptr);
  ~TTextBrowserWidget() override;

  void SetTexts(std::vector<TBrowserRowContent> texts);
  TTextBrowserClipView* ClipView() const { return fClip; }
  QScrollBar* ScrollBar() const { return fBar; }
  TBrowserRowList* RowList() const { return fRows.get(); }
  const TRowHeightCache* Heights() const { return fHeights.get(); }

  // Told the new top text and offset after each scroll bar move.
  std::function<void(int32_t topIndex, int32_t topOffset)> fScrolled;

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  void Relayout();
  void ShowRows();
  void OnBarAction(int action);

  std::vector<TBrowserRowContent> fTexts;
  TTextBrowserClipView* fClip = nullptr;
  QScrollBar* fBar = nullptr;
  std::unique_ptr<TRowHeightCache> fHeights;
  std::unique_ptr<TBrowserRowList> fRows;
  bool fUpdatingBar = false;
};
