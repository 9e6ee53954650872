// The contents browser's strip driven with the mouse offscreen: label
// clicks open articles, only the 16 by 16 triangle opens and closes, Alt
// drags select ranges, the left margins clear ranges and close groups, the
// grip keeps 60 pixels.

#include <gtest/gtest.h>

#include <QLineEdit>
#include <QScrollBar>
#include <QTest>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "modules/tools/tool_refs.h"
#include "support/program_start.h"
#include "support/temp_path_override.h"
#include "windows/tools/contents_browser_view_qt.h"

namespace {

struct TArticle {
  std::string title;
  int32_t level;
};

class TListedData : public TBrowserData {
 public:
  TListedData(std::vector<TArticle> articles, std::vector<int32_t> points)
      : fArticles(std::move(articles)), fPoints(std::move(points)) {
    Reset();
  }

 protected:
  bool ReadTitle(int32_t article, std::string& title) const override {
    title.clear();
    if (article < 1 || article > ArticleCount()) return false;
    title = fArticles[static_cast<size_t>(article - 1)].title;
    return true;
  }
  bool HasLevelTable() const override { return true; }
  int32_t ArticleLevel(int32_t article) const override {
    return article >= 1 && article <= ArticleCount() ? fArticles[static_cast<size_t>(article - 1)].level : 0;
  }
  bool IsVerseKeyed() const override { return false; }
  int32_t ArticleCount() const override { return static_cast<int32_t>(fArticles.size()); }
  int32_t IndexCount() const override { return static_cast<int32_t>(fPoints.size()); }
  int32_t IndexArticle(int32_t point) const override { return fPoints[static_cast<size_t>(point - 1)]; }
  bool IndexLabel(int32_t, std::string&) const override { return false; }
  bool HasUnicodeTitles() const override { return false; }

 private:
  std::vector<TArticle> fArticles;
  std::vector<int32_t> fPoints;
};

class TRecordingBrowser : public TBrowser {
 public:
  using TBrowser::TBrowser;
  void GoToArticle(int32_t article) override { fOpened.push_back(article); }
  std::vector<int32_t> fOpened;
};

// Four index points (articles 1, 3, 6, 7); article 1 has one child.
std::vector<TArticle> Handbook() {
  return {{"Alpha", 0}, {"Abraham", 1}, {"Isaac", 0}, {"Jacob", 1}, {"Esau", 1}, {"Joseph", 0}, {"Moses", 0}};
}

// Rows start at y 35 (below the filter field) and are 30 high at the top
// level, 20 below it; the triangle of a top-level row spans x 8..23.
int RowMiddle(int row) { return 35 + 30 * (row - 1) + 15; }

class ContentsBrowserStripTest : public ::testing::Test {
 protected:
  void SetUp() override {
    fStrip = std::make_unique<TBrowserStrip>(nullptr);
    fStrip->fMeasure = [](const std::string& label) { return 7 * static_cast<int32_t>(label.size()); };
    fBrowser = std::make_unique<TRecordingBrowser>(
        nullptr, 170, std::make_unique<TListedData>(Handbook(), std::vector<int32_t>{1, 3, 6, 7}), fStrip.get());
    fStrip->Attach(fBrowser.get());
    fStrip->Place(0, 0, 435);
  }
  void TearDown() override {
    fStrip.reset();
    fBrowser.reset();
  }
  void Click(int x, int y, Qt::KeyboardModifiers keys = Qt::NoModifier) {
    QTest::mouseClick(fStrip.get(), Qt::LeftButton, keys, QPoint(x, y));
  }
  std::vector<std::pair<int32_t, int32_t>> Ranges() const {
    std::vector<std::pair<int32_t, int32_t>> out;
    TToolsRange* ranges = fBrowser->Ranges();
    for (int32_t n = 1; n <= ranges->GetCount(); ++n) {
      int32_t a = 0, b = 0;
      ranges->GetRange(n, a, b);
      out.emplace_back(a, b);
    }
    return out;
  }

  std::unique_ptr<TBrowserStrip> fStrip;
  std::unique_ptr<TRecordingBrowser> fBrowser;
};

}  // namespace

TEST_F(ContentsBrowserStripTest, LabelsOpenArticlesAndOnlyTheTriangleOpensRows) {
  Click(60, RowMiddle(2));
  EXPECT_EQ(fBrowser->fOpened, std::vector<int32_t>{3});
  EXPECT_EQ(fBrowser->GetRowCount(), 4);

  // In the triangle's column but outside its 16 by 16 square: nothing.
  Click(6, RowMiddle(1));
  Click(21, 35 + 2);
  EXPECT_EQ(fBrowser->GetRowCount(), 4);

  Click(16, RowMiddle(1));
  EXPECT_EQ(fBrowser->GetRowCount(), 5) << "the triangle opens the row";
  fStrip->grab().toImage().save(QString::fromStdString(BuildPicturesFolder("contents-browser") + "/opened.png"));
  EXPECT_EQ(fBrowser->fOpened, std::vector<int32_t>{3}) << "the triangle opens no article";

  // Within 12 pixels of the left edge a nested row closes its group.
  const int childMiddle = 35 + 30 + 10;
  Click(8, childMiddle);
  EXPECT_EQ(fBrowser->GetRowCount(), 4);
  EXPECT_EQ(fBrowser->fOpened, std::vector<int32_t>{3});
}

TEST_F(ContentsBrowserStripTest, AltDragsSelectRangesAndTheLeftStripClearsThem) {
  // Without Shift the last row passed is the only range.
  QTest::mousePress(fStrip.get(), Qt::LeftButton, Qt::AltModifier, QPoint(60, RowMiddle(1)));
  QTest::mouseMove(fStrip.get(), QPoint(60, RowMiddle(2)));
  QTest::mouseMove(fStrip.get(), QPoint(60, RowMiddle(3)));
  QTest::mouseRelease(fStrip.get(), Qt::LeftButton, Qt::AltModifier, QPoint(60, RowMiddle(3)));
  EXPECT_EQ(Ranges(), (std::vector<std::pair<int32_t, int32_t>>{{6, 6}}));
  EXPECT_TRUE(fBrowser->fOpened.empty());

  // With Shift each row passed toggles: down and back up leaves the middle one.
  fBrowser->ClearRanges();
  const Qt::KeyboardModifiers toggle = Qt::AltModifier | Qt::ShiftModifier;
  QTest::mousePress(fStrip.get(), Qt::LeftButton, toggle, QPoint(60, RowMiddle(1)));
  QTest::mouseMove(fStrip.get(), QPoint(60, RowMiddle(2)));
  QTest::mouseMove(fStrip.get(), QPoint(60, RowMiddle(1)));
  QTest::mouseRelease(fStrip.get(), Qt::LeftButton, toggle, QPoint(60, RowMiddle(1)));
  EXPECT_EQ(Ranges(), (std::vector<std::pair<int32_t, int32_t>>{{3, 5}}));

  // Alt-click in the leftmost 6 pixels clears every range.
  Click(2, RowMiddle(3), Qt::AltModifier);
  EXPECT_TRUE(Ranges().empty());
}

TEST_F(ContentsBrowserStripTest, TheGripKeepsSixtyPixels) {
  // Pressed 3 pixels right of the edge: the edge follows the pointer.
  QTest::mousePress(fStrip.get(), Qt::LeftButton, Qt::NoModifier, QPoint(173, 200));
  QTest::mouseMove(fStrip.get(), QPoint(120, 200));
  EXPECT_EQ(fBrowser->fWidth, 117);
  QTest::mouseMove(fStrip.get(), QPoint(5, 200));
  QTest::mouseRelease(fStrip.get(), Qt::LeftButton, Qt::NoModifier, QPoint(5, 200));
  EXPECT_EQ(fBrowser->fWidth, 60);
}

TEST_F(ContentsBrowserStripTest, FilteringHidesTrianglesAndDisablesOpening) {
  fStrip->FilterField()->setText(QStringLiteral("ja"));
  EXPECT_EQ(fBrowser->GetRowCount(), 2);  // Isaac (grey ancestor), Jacob
  bool enabled[kBrowserMenuCount + 1] = {};
  ASSERT_TRUE(fStrip->View()->BuildContextMenu(Point{static_cast<int16_t>(RowMiddle(1)), 60}, enabled));
  EXPECT_FALSE(enabled[1]);
  // Filtered rows are 20 high at their level's indent (17); where a
  // triangle would be, the label opens its article.
  Click(40, 35 + 12);
  EXPECT_EQ(fBrowser->fOpened, std::vector<int32_t>{3}) << "a filtered row has no triangle: the click opens it";
  const QImage picture = fStrip->grab().toImage();
  EXPECT_FALSE(picture.isNull());
  picture.save(QString::fromStdString(BuildPicturesFolder("contents-browser") + "/filtered.png"));
}

TEST_F(ContentsBrowserStripTest, KeysTypedInTheFieldBecomeLettersOfItsLanguage) {
  struct Case {
    int16_t language;
    const char* keys;
    std::u16string shown;
  };
  const Case cases[] = {{2, "lo", u"\u03bb\u03bf"}, {1, "lo", u"lo"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.language);
    fStrip->FilterField()->clear();
    fBrowser->fSearchLanguage = c.language;
    QTest::keyClicks(fStrip->FilterField(), QString::fromLatin1(c.keys));
    EXPECT_EQ(fStrip->FilterField()->text().toStdU16String(), c.shown);
    EXPECT_TRUE(fBrowser->fFiltering);
  }
}

TEST_F(ContentsBrowserStripTest, TheScrollBarStepsByRowsAndPagesKeepOneStepInView) {
  // A list long enough to scroll: open every index point.
  for (int row = 4; row >= 1; --row) fBrowser->ToggleAndRelayout(false, row, false, 0);
  fStrip->Place(0, 0, 120);
  ASSERT_GT(fBrowser->ScrollMaximum(), 0);
  const int32_t page = fStrip->ListHeight() - 16;
  struct Case {
    QAbstractSlider::SliderAction action;
    int32_t want;
  };
  // A move up that would leave less than itself above the top goes to the top.
  const Case cases[] = {{QAbstractSlider::SliderSingleStepAdd, 16},
                        {QAbstractSlider::SliderPageStepAdd, 16 + page},
                        {QAbstractSlider::SliderSingleStepSub, page},
                        {QAbstractSlider::SliderPageStepSub, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.want);
    fStrip->ScrollBar()->triggerAction(c.action);
    EXPECT_EQ(fBrowser->fScrollPos, c.want);
  }
  // The thumb moves by whole steps of its value.
  fStrip->ScrollBar()->setValue(2);
  EXPECT_EQ(fBrowser->fScrollPos, 32);
}

TEST_F(ContentsBrowserStripTest, TheWindowsForwardedEventsReachTheSameOperations) {
  TBrowserView* view = BrowserViewOf(fBrowser.get());
  ASSERT_EQ(view, fStrip->View());
  QuorvaEvent event;
  event.alt = true;
  int16_t kind = 0;
  bool autoScrollOff = false;
  view->MouseDown(PointF{60, static_cast<float>(RowMiddle(4))}, event, kind, autoScrollOff);
  EXPECT_EQ(kind, kBrowserSelectTracking);
  EXPECT_EQ(Ranges(), (std::vector<std::pair<int32_t, int32_t>>{{7, 7}}));
  bool handled = false;
  view->Click(event, handled, Point{static_cast<int16_t>(RowMiddle(4)), 3});
  EXPECT_TRUE(handled);
  EXPECT_TRUE(Ranges().empty());
}
