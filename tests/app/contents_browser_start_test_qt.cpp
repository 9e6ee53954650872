// The table of contents of a tool, used as a user does on the program
// started for real on a virtual X display: the contents button of a tool
// window brings the strip beside the panes, typing in its field filters the
// titles, and a click on a title shows that article in the pane and names it
// in the go-to field. Pictures go
// to the build tree's "pictures/contents-browser-start" folder.

#include <gtest/gtest.h>

#include <QColor>
#include <QImage>

#include <string>

#include "modules/tools/tool_file_writer.h"
#include "support/program_start.h"
#include "support/screen_pictures_qt.h"
#include "support/tool_program_qt.h"

namespace {

constexpr char kContentsFolderVariable[] = "QVN_CONTENTS_BROWSER_FOLDER";
constexpr char kContentsChildTest[] = "ContentsBrowserStart.OnTheDisplay";
// The table-of-contents button left of the entry area, the strip below it.
constexpr int kContentsButtonX = 22;
constexpr int kContentsButtonY = 124;
const QRect kStripArea(0, 150, 170, 400);
const QRect kPaneArea(300, 170, 600, 300);
constexpr int kFilterX = 80;
constexpr int kFilterY = 168;
constexpr int kFirstRowX = 80;
constexpr int kFirstRowY = 191;
// Right of the only listed title, inside its row.
constexpr int kFilteredRowBlankX = 150;
// The go-to field at the window's bottom names the article the pane shows.
const QRect kGoToArea(652, 677, 300, 18);

// Pixels dark enough to be text.
int GoToTextPixels(const QImage& image) {
  int count = 0;
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x)
      if (QColor(image.pixel(x, y)).lightness() < 128) ++count;
  return count;
}

// A small dictionary: five titled articles, each its own paragraph and long
// enough that the pane scrolls to show a later one.
TToolFileSpec ContentsTool() {
  TToolFileSpec spec;
  spec.docName = "LEXC";
  spec.language = 1;
  const std::vector<std::string> titles = {"alpha", "beta", "gamma", "delta", "epsilon"};
  const std::vector<std::string> places = {"first", "second", "third", "fourth", "fifth"};
  spec.fields = {{"Titles", 1, titles, {}, {}}, {"English", 1, {"letter"}, {}, {}}};
  spec.articleTitle = {1, 2, 3, 4, 5};
  spec.titles = titles;
  spec.articleStart = {1, 2, 3, 4, 5};
  int16_t total = 0;
  for (size_t a = 0; a < titles.size(); ++a) {
    std::vector<std::string> words = {titles[a], "the", places[a], "letter"};
    for (int i = 0; i < 30; ++i) words.insert(words.end(), {"and", "more", "about", "it"});
    std::string text;
    std::vector<int16_t> ends;
    for (const std::string& word : words) {
      if (!text.empty()) text += ' ';
      text += word;
      ends.push_back(static_cast<int16_t>(text.size()));
    }
    spec.entryTexts.push_back(text + "\r");
    spec.entryWordEnds.push_back(ends);
    total = static_cast<int16_t>(total + static_cast<int16_t>(ends.size()));
    spec.entryWordTotals.push_back(total);
    spec.entryStyles.push_back({});
  }
  return spec;
}

}  // namespace

TEST(ContentsBrowserStart, OnTheDisplay) {
  TToolProgramRun run(kContentsFolderVariable);
  if (!run.OnDisplay()) GTEST_SKIP() << "runs only on an X display, started by the contents-browser test";
  QImage shown;
  ASSERT_NO_FATAL_FAILURE(run.StartWithToolOpened(ContentsTool(), "Lexc.qvn2", "Tool window opened on LEXC", shown));

  // The contents button brings the strip beside the pane.
  const QImage stripBefore = shown.copy(kStripArea);
  run.input.Click(kContentsButtonX, kContentsButtonY);
  ASSERT_TRUE(WaitForLog(run.home, "Contents browser shown for LEXC")) << ReadDebugLog(run.home);
  shown = ScreenSettled(shown);
  run.Save(shown, "2-contents.png");
  EXPECT_NE(shown.copy(kStripArea), stripBefore) << "no strip beside the pane";

  // Typing in the strip's field keeps the titles holding a word that starts so.
  run.input.Click(kFilterX, kFilterY);
  run.input.Type("gam");
  ASSERT_TRUE(WaitForLog(run.home, "Contents browser filter: gam (1 rows)")) << ReadDebugLog(run.home);
  shown = ScreenSettled(shown);
  run.Save(shown, "3-filtered.png");
  // The pane still shows the first article, which is not listed: no row is
  // marked as the current one.
  EXPECT_EQ(shown.pixelColor(kFilteredRowBlankX, kFirstRowY), QColor(Qt::white)) << "a listed row is marked current";

  // A click on the title shows its article in the pane, and the go-to field
  // names it in place of the first article.
  const QImage paneBefore = shown.copy(kPaneArea);
  const QImage goToBefore = shown.copy(kGoToArea);
  ASSERT_GT(GoToTextPixels(goToBefore), 0) << "the go-to field names no article";
  run.input.Click(kFirstRowX, kFirstRowY);
  ASSERT_TRUE(WaitForLog(run.home, "Contents browser opened article 3")) << ReadDebugLog(run.home);
  shown = ScreenSettled(shown);
  run.Save(shown, "4-article.png");
  EXPECT_NE(shown.copy(kPaneArea), paneBefore) << "the pane did not move to the article";
  EXPECT_NE(shown.copy(kGoToArea), goToBefore) << "the go-to field still names the first article";
  EXPECT_GT(GoToTextPixels(shown.copy(kGoToArea)), 0) << "the go-to field went blank";

  // The button again takes the strip away; the pane moves back to the left.
  const QImage stripShown = shown.copy(kStripArea);
  run.input.Click(kContentsButtonX, kContentsButtonY);
  shown = ScreenSettled(shown);
  run.Save(shown, "5-closed.png");
  EXPECT_NE(shown.copy(kStripArea), stripShown) << "the strip stayed";

  EXPECT_EQ(run.Finish("debug.log"), 0);
}

TEST(ContentsBrowserStart, TheContentsButtonFiltersAndOpensAnArticle) {
  if (const std::string why = WhyNoDisplayRunFrom(kContentsFolderVariable); !why.empty()) GTEST_SKIP() << why;
  const std::string folder = FreshPicturesFolder("contents-browser-start");
  ASSERT_TRUE(RunTestOnDisplay(kContentsChildTest, kContentsFolderVariable, folder));
}
