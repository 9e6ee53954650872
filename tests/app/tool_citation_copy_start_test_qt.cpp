// A few words of a tool's article selected with the mouse and copied by
// Edit > Copy Special > Copy with Citation, in the program started for real
// on a virtual X display: the clipboard holds the words and, after them, the
// tool's citation from its bibliography entry with the link to the passage.
// Pictures and the clipboard's text go to the build tree's
// "pictures/tool-citation-copy" folder.

#include <gtest/gtest.h>

#include <QClipboard>
#include <QColor>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QImage>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "support/program_start.h"
#include "support/screen_pictures_qt.h"
#include "support/tool_program_qt.h"

namespace {

constexpr char kCiteFolderVariable[] = "QVN_TOOL_CITATION_COPY_FOLDER";
constexpr char kCiteChildTest[] = "ToolCitationCopyStart.OnTheDisplay";
// The pane's first lines, below its header.
const QRect kCitePaneArea(10, 172, 960, 60);

// The runs of columns with dark pixels in the first text line of an area,
// left to right: the words of that line.
std::vector<QRect> PaneWordsOfFirstLine(const QImage& image, const QRect& area) {
  auto ink = [&](int x, int y) {
    const QColor c = image.pixelColor(x, y);
    return c.red() + c.green() + c.blue() < 300;
  };
  int top = -1, bottom = -1;
  for (int y = area.top(); y <= area.bottom(); ++y) {
    bool any = false;
    for (int x = area.left(); x <= area.right() && !any; ++x) any = ink(x, y);
    if (any && top < 0) top = y;
    if (any) bottom = y;
    if (!any && top >= 0) break;
  }
  std::vector<QRect> words;
  if (top < 0) return words;
  int start = -1, lastInk = -100;
  for (int x = area.left(); x <= area.right(); ++x) {
    bool any = false;
    for (int y = top; y <= bottom && !any; ++y) any = ink(x, y);
    if (!any) continue;
    if (x - lastInk > 4) {
      if (start >= 0) words.emplace_back(start, top, lastInk - start + 1, bottom - top + 1);
      start = x;
    }
    lastInk = x;
  }
  if (start >= 0) words.emplace_back(start, top, lastInk - start + 1, bottom - top + 1);
  return words;
}

// What the clipboard holds once it holds anything (within a bound).
std::string CopiedClipboardText() {
  using Clock = std::chrono::steady_clock;
  std::string text;
  for (auto until = Clock::now() + std::chrono::seconds(5); Clock::now() < until && text.empty();
       std::this_thread::sleep_for(std::chrono::milliseconds(50))) {
    QCoreApplication::processEvents();
    text = QGuiApplication::clipboard()->text().toStdString();
  }
  return text;
}

}  // namespace

TEST(ToolCitationCopyStart, OnTheDisplay) {
  TToolProgramRun run(kCiteFolderVariable);
  if (!run.OnDisplay()) GTEST_SKIP() << "runs only on an X display, started by the tool citation copy test";
  // The tool's bibliography entry in the data folder (newer than the shipped
  // file, so start-up keeps it), and the citation after the text rather than
  // as a footnote, so the clipboard's plain text holds it.
  std::filesystem::create_directories(run.home + "Quorvandel");
  std::ofstream(run.home + "Quorvandel/Bibliography.txt", std::ios::binary)
      << "LEXI\tBOOK\t<author>Quill, Ada; Moss, Ben\t<title>Letters Explained\t<publisher>Inkwell\r";
  std::filesystem::create_directories(run.home + "Quorvandel Files/Preferences");
  std::ofstream(run.home + "Quorvandel Files/Preferences/bibliography.apref") << "{\"citputtooldetailsasfootnote\":false}";

  QImage shown;
  ASSERT_NO_FATAL_FAILURE(run.StartWithToolOpened(LetterTool("LEXI"), "Lexi.qvn2", "Tool window opened on LEXI", shown));

  // "alpha the first letter": the second to the fourth word dragged over.
  const std::vector<QRect> line = PaneWordsOfFirstLine(shown, kCitePaneArea);
  ASSERT_GE(line.size(), 4u) << "the pane shows no article";
  const int y = line[1].center().y();
  QImage before = shown;
  run.input.Drag(line[1].left() - 1, y, line[3].right() + 2, y);
  shown = ScreenSettled(before);
  run.Save(shown, "2-selected.png");

  // Edit > Copy Special > Copy with Citation.
  QGuiApplication::clipboard()->clear();
  before = shown;
  run.input.Click(55, 10);
  shown = ScreenChangedFrom(before);
  run.input.Click(100, 236);
  shown = ScreenChangedFrom(shown);
  run.Save(shown, "3-copy-special.png");
  run.input.Click(420, 261);
  const bool copied = WaitForLog(run.home, "Tool passage copied with citation");
  const std::string cited = CopiedClipboardText();
  std::ofstream(run.pictures + "clipboard-citation.txt") << cited;
  run.Save(Screen(), "4-after-copy.png");
  ASSERT_TRUE(copied) << ReadDebugLog(run.home);

  // The words first, then the citation in the shipped simple style, the
  // title followed by the link to the passage's place in the tool.
  EXPECT_EQ(cited.rfind("the first letter\n", 0), 0u) << cited;
  const size_t citation = cited.find("Quill, Ada and Ben Moss. ");
  EXPECT_NE(citation, std::string::npos) << cited;
  EXPECT_NE(cited.find("Letters Explained", citation), std::string::npos) << cited;
  EXPECT_NE(cited.find("Inkwell", citation), std::string::npos) << cited;
  EXPECT_NE(cited.find("LEXI#"), std::string::npos) << "no link to the passage: " << cited;

  // The submenu's next item copies the citation alone.
  QGuiApplication::clipboard()->clear();
  before = Screen();
  run.input.Click(55, 10);
  shown = ScreenChangedFrom(before);
  run.input.Click(100, 236);
  shown = ScreenChangedFrom(shown);
  run.input.Click(464, 286);
  const std::string alone = CopiedClipboardText();
  std::ofstream(run.pictures + "clipboard-citation-only.txt") << alone;
  EXPECT_EQ(alone.rfind("Quill, Ada and Ben Moss. ", 0), 0u) << alone;
  EXPECT_EQ(alone.find("the first letter"), std::string::npos) << alone;

  EXPECT_EQ(run.Finish("debug.log"), 0);
}

TEST(ToolCitationCopyStart, CopyWithCitationFromAToolPaneHoldsTheWordsAndTheCitation) {
  if (const std::string why = WhyNoDisplayRunFrom(kCiteFolderVariable); !why.empty()) GTEST_SKIP() << why;
  const std::string folder = FreshPicturesFolder("tool-citation-copy");
  ASSERT_TRUE(RunTestOnDisplay(kCiteChildTest, kCiteFolderVariable, folder));
}
