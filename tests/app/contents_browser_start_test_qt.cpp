// The table of contents of a tool, used as a user does on the program
// started for real on a virtual X display: the contents button of a tool
// window brings the strip beside the panes, typing in its field filters the
// titles, and a click on a title shows that article in the pane and names it
// in the go-to field. Pictures go
// to the build tree's "pictures/contents-browser-start" folder.

#include <gtest/gtest.h>

#include <QColor>
#include <QImage>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

#include "foundation/data_folders.h"
#include "modules/tools/tool_file_writer.h"
#include "support/program_start.h"
#include "support/screen_pictures_qt.h"
#include "support/temp_path_override.h"

namespace {

namespace fs = std::filesystem;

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
  const char* folder = std::getenv(kContentsFolderVariable);
  if (folder == nullptr || QGuiApplication::platformName() != "xcb")
    GTEST_SKIP() << "runs only on an X display, started by the contents-browser test";
  const std::string pictures = std::string(folder) + "/";
  const std::string program = GetProgramFolderPath() + "QuorvandelZelka";
  ASSERT_TRUE(fs::exists(program)) << program;
  TTempFolder home;
  const std::string& h = home.Path();
  auto save = [&](const QImage& image, const std::string& name) {
    EXPECT_TRUE(image.save(QString::fromStdString(pictures + name), "PNG")) << name;
  };
  TFakeInput input;
  ASSERT_TRUE(input.Ready()) << "no X test extension";
  fs::create_directories(h + "Downloads");
  const std::string source = h + "Downloads/Lexc.qvn2";
  ASSERT_TRUE(WriteToolFile(ContentsTool()).WriteFile(source));

  pid_t pid = SpawnProgram(program, h, std::string());
  ASSERT_GT(pid, 0);
  ASSERT_TRUE(WaitForLog(h, "TMyProg.DoIdle first turn")) << ReadDebugLog(h);
  std::this_thread::sleep_for(std::chrono::seconds(1));
  QImage shown = PaintedScreen();

  OpenFileByMenu(input, source);
  ASSERT_TRUE(WaitForLog(h, "Tool window opened on LEXC")) << ReadDebugLog(h);
  shown = ScreenSettled(shown);
  save(shown, "1-opened.png");

  // The contents button brings the strip beside the pane.
  const QImage stripBefore = shown.copy(kStripArea);
  input.Click(kContentsButtonX, kContentsButtonY);
  ASSERT_TRUE(WaitForLog(h, "Contents browser shown for LEXC")) << ReadDebugLog(h);
  shown = ScreenSettled(shown);
  save(shown, "2-contents.png");
  EXPECT_NE(shown.copy(kStripArea), stripBefore) << "no strip beside the pane";

  // Typing in the strip's field keeps the titles holding a word that starts so.
  input.Click(kFilterX, kFilterY);
  input.Type("gam");
  ASSERT_TRUE(WaitForLog(h, "Contents browser filter: gam (1 rows)")) << ReadDebugLog(h);
  shown = ScreenSettled(shown);
  save(shown, "3-filtered.png");
  // The pane still shows the first article, which is not listed: no row is
  // marked as the current one.
  EXPECT_EQ(shown.pixelColor(kFilteredRowBlankX, kFirstRowY), QColor(Qt::white)) << "a listed row is marked current";

  // A click on the title shows its article in the pane, and the go-to field
  // names it in place of the first article.
  const QImage paneBefore = shown.copy(kPaneArea);
  const QImage goToBefore = shown.copy(kGoToArea);
  ASSERT_GT(GoToTextPixels(goToBefore), 0) << "the go-to field names no article";
  input.Click(kFirstRowX, kFirstRowY);
  ASSERT_TRUE(WaitForLog(h, "Contents browser opened article 3")) << ReadDebugLog(h);
  shown = ScreenSettled(shown);
  save(shown, "4-article.png");
  EXPECT_NE(shown.copy(kPaneArea), paneBefore) << "the pane did not move to the article";
  EXPECT_NE(shown.copy(kGoToArea), goToBefore) << "the go-to field still names the first article";
  EXPECT_GT(GoToTextPixels(shown.copy(kGoToArea)), 0) << "the go-to field went blank";

  // The button again takes the strip away; the pane moves back to the left.
  const QImage stripShown = shown.copy(kStripArea);
  input.Click(kContentsButtonX, kContentsButtonY);
  shown = ScreenSettled(shown);
  save(shown, "5-closed.png");
  EXPECT_NE(shown.copy(kStripArea), stripShown) << "the strip stayed";

  EXPECT_EQ(FinishProgram(pid), 0);
  std::ofstream(pictures + "debug.log") << ReadDebugLog(h);
}

TEST(ContentsBrowserStart, TheContentsButtonFiltersAndOpensAnArticle) {
  if (std::getenv(kContentsFolderVariable) != nullptr) GTEST_SKIP() << "the display side runs the other test";
  if (const std::string why = WhyNoDisplayRun(); !why.empty()) GTEST_SKIP() << why;
  const std::string folder = BuildPicturesFolder("contents-browser-start");
  for (const auto& old : fs::directory_iterator(folder)) fs::remove_all(old.path());
  ASSERT_TRUE(RunTestOnDisplay(kContentsChildTest, kContentsFolderVariable, folder));
}
