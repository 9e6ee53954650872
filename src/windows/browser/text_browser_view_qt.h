#pragma once
// The text browser's clip view, whose child widgets are the rows (a title
// column and the passage of one text), and the printout of every text.

#include <QString>
#include <QStringList>
#include <QWidget>
#include <functional>
#include <utility>
#include <vector>

class QPrinter;

struct TBrowserRowContent {
  QString title;
  QStringList verses;  // empty: the text lacks the passage, a title-only row
};

// Height of a row for a list area `width` pixels wide.
int MeasureBrowserRow(const TBrowserRowContent& row, int width, const QFont& font);

class TTextBrowserRowWidget : public QWidget {
 public:
  TTextBrowserRowWidget(const TBrowserRowContent& content, QWidget* clipView);
  const TBrowserRowContent& Content() const { return fContent; }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  TBrowserRowContent fContent;
};

class TTextBrowserClipView : public QWidget {
 public:
  explicit TTextBrowserClipView(QWidget* parent = nullptr);
  // Rebuilds the rows from the top text on, stacking them from -topOffset
  // until the view is filled.
  void SetRows(const std::vector<TBrowserRowContent>& texts, int topOffset);
  // Shows rows at places already measured: (top, height) per row, in order.
  void SetPlacedRows(const std::vector<TBrowserRowContent>& texts, const std::vector<std::pair<int, int>>& places);
  std::vector<TTextBrowserRowWidget*> Rows() const { return fRows; }

  // Clicks on the list area outside the rows go to the browser (its click
  // in the list); answering false lets the click pass on.
  std::function<bool(int y)> fClickInList;

 protected:
  void mousePressEvent(QMouseEvent* event) override;

 private:
  std::vector<TTextBrowserRowWidget*> fRows;
};

struct TBrowserPrintResult {
  bool ok = false;
  int pages = 0;
  int alertList = 0;
  int alertIndex = 0;
};

// Prints every text one after another on `printer` (a PDF printer in
// tests). With printWindowWidth a page narrower than the list area less the
// title column prints nothing and names alert 7500/31.
TBrowserPrintResult PrintBrowserTexts(QPrinter& printer, const std::vector<TBrowserRowContent>& texts, int clipWidth,
                                      bool printWindowWidth);
