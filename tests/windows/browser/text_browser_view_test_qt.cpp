// The browser's rows as child widgets of its clip view, and its printout of
// every text to PDF, counted in pages.

#include <gtest/gtest.h>

#include <QPrinter>
#include <QTemporaryDir>
#include <QTest>
#include <fstream>
#include <iterator>
#include <regex>

#include "windows/browser/text_browser_view_qt.h"

namespace {

int CountViewPdfPages(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  const std::regex page("/Type\\s*/Page[^s]");
  return static_cast<int>(std::distance(std::sregex_iterator(bytes.begin(), bytes.end(), page), std::sregex_iterator()));
}

// One corpus, four texts: tagged Greek, pointed Hebrew, an Arabic verse and
// a text that lacks the book.
std::vector<TBrowserRowContent> FourTexts() {
  return {
      {QStringLiteral("GNT"), {QString::fromUtf8("Ἐν ἀρχῇ ἦν ὁ λόγος, καὶ ὁ λόγος ἦν πρὸς τὸν θεόν")}},
      {QStringLiteral("WTT"), {QString::fromUtf8("בְּרֵאשִׁית בָּרָא אֱלֹהִים אֵת הַשָּׁמַיִם וְאֵת הָאָרֶץ")}},
      {QStringLiteral("SVD"), {QString::fromUtf8("فِي الْبَدْءِ خَلَقَ اللهُ السَّمَاوَاتِ وَالأَرْضَ")}},
      {QStringLiteral("NT only"), {}},
  };
}

}  // namespace

TEST(TextBrowserViewQt, RowsAreChildWidgetsOfTheClipViewStackedByHeight) {
  TTextBrowserClipView clip;
  clip.resize(600, 400);
  clip.SetRows(FourTexts(), 0);
  const auto rows = clip.Rows();
  ASSERT_EQ(rows.size(), 4u);
  int top = 0;
  for (TTextBrowserRowWidget* row : rows) {
    EXPECT_EQ(row->parentWidget(), &clip);
    EXPECT_EQ(row->y(), top);
    top += row->height();
  }
  for (size_t i = 0; i < 3; ++i) EXPECT_GE(rows[i]->height(), 63);
  EXPECT_EQ(rows[3]->height(), 18);

  // A hidden top part moves every row up; a short view makes only the rows
  // it shows, and rebuilding frees the old ones.
  clip.resize(600, 70);
  clip.SetRows(FourTexts(), 10);
  ASSERT_EQ(clip.Rows().size(), 2u);
  EXPECT_EQ(clip.Rows()[0]->y(), -10);
  EXPECT_EQ(clip.findChildren<TTextBrowserRowWidget*>().size(), 2);
}

// Presses on the list area, on a row or below the rows, reach the browser
// in the list area's coordinates.
TEST(TextBrowserViewQt, ClicksInTheListAreaReachTheBrowser) {
  TTextBrowserClipView clip;
  clip.resize(600, 400);
  clip.SetRows(FourTexts(), 0);
  std::vector<int> clicks;
  clip.fClickInList = [&clicks](int y) {
    clicks.push_back(y);
    return true;
  };
  QTest::mouseClick(&clip, Qt::LeftButton, {}, QPoint(10, 390));
  QTest::mouseClick(clip.Rows()[1], Qt::LeftButton, {}, QPoint(10, 5));
  EXPECT_EQ(clicks, (std::vector<int>{390, clip.Rows()[1]->y() + 5}));
}

TEST(TextBrowserViewQt, PrintsEveryTextToPdfAndRefusesATooNarrowPage) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  std::vector<TBrowserRowContent> many;
  for (int i = 0; i < 12; ++i) {
    for (const TBrowserRowContent& t : FourTexts()) many.push_back(t);
  }
  struct Case {
    const char* name;
    std::vector<TBrowserRowContent> texts;
    int clipWidth;
    bool fits;
    int minPages, maxPages;
  };
  const Case cases[] = {
      {"four.pdf", FourTexts(), 500, true, 1, 1},
      {"many.pdf", many, 500, true, 2, 48},
      {"narrow.pdf", FourTexts(), 5000, false, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const QString path = dir.filePath(QString::fromLatin1(c.name));
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(path);
    printer.setPageSize(QPageSize(QPageSize::A5));
    const TBrowserPrintResult result = PrintBrowserTexts(printer, c.texts, c.clipWidth, true);
    EXPECT_EQ(result.ok, c.fits);
    if (c.fits) {
      const int pages = CountViewPdfPages(path.toStdString());
      EXPECT_EQ(pages, result.pages);
      EXPECT_GE(pages, c.minPages);
      EXPECT_LE(pages, c.maxPages);
    } else {
      EXPECT_EQ(result.alertList, 7500);
      EXPECT_EQ(result.alertIndex, 31);
      EXPECT_FALSE(QFile::exists(path));
    }
  }
}

#include <QScrollBar>

#include "windows/browser/text_browser_widget_qt.h"

TEST(TextBrowserViewQt, ScrollBarCountsTenPerTextAndDraggingMovesTheRowWidgets) {
  TTextBrowserWidget browser;
  browser.resize(616, 200);
  std::vector<TBrowserRowContent> texts = FourTexts();
  for (int i = 0; i < 3; ++i) {
    for (const TBrowserRowContent& t : FourTexts()) texts.push_back(t);
  }
  browser.SetTexts(texts);
  EXPECT_EQ(browser.ScrollBar()->maximum(), 150);
  EXPECT_FALSE(browser.ScrollBar()->isHidden());
  EXPECT_EQ(browser.ClipView()->width(), 600);
  const int firstHeight = browser.ClipView()->Rows().front()->height();

  browser.ScrollBar()->setSliderPosition(7);  // a drag within the first text
  const int expected = static_cast<int>(std::lround(static_cast<double>(7.0f / 10.0f) * firstHeight));
  ASSERT_FALSE(browser.ClipView()->Rows().empty());
  EXPECT_EQ(browser.ClipView()->Rows().front()->y(), -expected);
  EXPECT_EQ(browser.ScrollBar()->value(), 7);
  for (TTextBrowserRowWidget* row : browser.ClipView()->Rows()) EXPECT_EQ(row->parentWidget(), browser.ClipView());

  browser.ScrollBar()->setSliderPosition(100);  // far: a jump to text 11
  EXPECT_EQ(browser.RowList()->fTopIndex, 11);
  EXPECT_EQ(browser.ClipView()->Rows().front()->y(), 0);
  EXPECT_EQ(browser.ScrollBar()->value(), 100);

  // One text: no bar, the clip view keeps the full width.
  browser.SetTexts({FourTexts().front()});
  EXPECT_TRUE(browser.ScrollBar()->isHidden());
  EXPECT_EQ(browser.ScrollBar()->maximum(), 0);
  EXPECT_EQ(browser.ClipView()->width(), 616);
}
