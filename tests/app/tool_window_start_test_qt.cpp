// A tool the user has as a file, opened with File > Open… on the program
// started for real on a virtual X display: it shows in a tool window with
// its entry area, its panes and its go-to bar; the add button brings an
// extra entry line that takes typing. Pictures
// go to the build tree's "pictures/tool-window" folder.

#include <gtest/gtest.h>

#include <QColor>
#include <QImage>

#include <string>

#include "modules/tools/tool_file_writer.h"
#include "support/program_start.h"
#include "support/screen_pictures_qt.h"
#include "support/tool_program_qt.h"

namespace {

constexpr char kToolFolderVariable[] = "QVN_TOOL_WINDOW_FOLDER";
constexpr char kToolChildTest[] = "ToolWindowStart.OnTheDisplay";
// The add-line button right of the entry box, and the first extra line.
constexpr int kAddLineX = 962;
constexpr int kAddLineY = 100;
constexpr int kLineX = 500;
constexpr int kLineY = 132;
const QRect kLineArea(150, 120, 700, 24);
const QRect kScopeButton(930, 90, 20, 20);
const QRect kMainEntryArea(200, 90, 600, 22);
// The tool's name in its popup, the typed text of the first extra line, the go-to
// field at the foot, the pane's first line and the menu bar.
const QRect kModuleNameArea(10, 92, 100, 16);
const QRect kLineTextArea(140, 121, 500, 20);
const QRect kGoToTextArea(651, 678, 300, 16);
const QRect kPaneLineArea(10, 170, 960, 30);
const QRect kMenuBarArea(0, 0, 480, 20);
constexpr unsigned long kToolSemicolonKeysym = 0x3b;
constexpr unsigned long kToolZKeysym = 0x7a;
// A point in the main entry's box, and the inside of the box right of its
// field popup (the frame left out).
const QPoint kMainEntryClick(500, 100);
// The title in the pane's header, right of its buttons.
const QRect kPaneTitleArea(150, 150, 400, 18);
const QRect kMainEntryInk(192, 91, 700, 20);
constexpr unsigned long kToolControlKeysym = 0xffe3;
constexpr unsigned long kToolShiftKeysym = 0xffe1;

// The rows and columns that hold dark pixels (text) inside an area.
struct TInk {
  int top = -1, bottom = -1, left = -1, right = -1;
  int Height() const { return top < 0 ? 0 : bottom - top + 1; }
};
TInk InkIn(const QImage& image, const QRect& area) {
  TInk ink;
  for (int y = area.top(); y <= area.bottom(); ++y)
    for (int x = area.left(); x <= area.right(); ++x) {
      const QColor c = image.pixelColor(x, y);
      if (c.red() + c.green() + c.blue() >= 300) continue;
      if (ink.top < 0) ink.top = y;
      ink.bottom = y;
      if (ink.left < 0 || x < ink.left) ink.left = x;
      if (x > ink.right) ink.right = x;
    }
  return ink;
}

// A small dictionary: two fields, three titled articles.
TToolFileSpec StartTool() {
  TToolFileSpec spec = LetterTool("LEXI");
  spec.fields = {{"Titles", 1, {"alpha", "beta", "gamma"}, {}, {}}, {"English", 1, {"word"}, {}, {}}};
  // The articles run on, and the last is much shorter than the others: a
  // pane that showed it on every line would end far left of the whole text.
  spec.entryTexts = {"alpha the first letter ", "beta the second letter ", "gamma"};
  spec.entryWordEnds = {{5, 9, 15, 22}, {4, 8, 15, 22}, {5}};
  spec.entryWordTotals = {4, 8, 9};
  return spec;
}

}  // namespace

TEST(ToolWindowStart, OnTheDisplay) {
  TToolProgramRun run(kToolFolderVariable);
  if (!run.OnDisplay()) GTEST_SKIP() << "runs only on an X display, started by the tool-window test";
  QImage shown;
  ASSERT_NO_FATAL_FAILURE(run.Start(StartTool(), "Lexi.qvn2", shown));
  run.Save(shown, "1-start.png");
  ASSERT_NO_FATAL_FAILURE(run.OpenTool("Tool window opened on LEXI", shown));
  run.Save(shown, "2-opened.png");

  // The pane reads each article in turn: the text runs on past what the last
  // (short) article would fill three times over.
  const TInk paneLine = InkIn(shown, kPaneLineArea);
  EXPECT_GT(paneLine.right - paneLine.left, 300) << "the pane does not show the tool's articles in turn";

  // The pane's header names the tool and, in brackets, the article it
  // stands in: wider than the tool's name alone.
  const TInk paneTitle = InkIn(shown, kPaneTitleArea);
  EXPECT_GT(paneTitle.right - paneTitle.left, 50) << "the pane's header does not name the tool and its article";

  // A word typed into the main entry stands inside its box, in the size of
  // the tool's name beside it; Ctrl+Z takes it back out.
  const QImage beforeEntry = shown;
  run.input.Click(kMainEntryClick.x(), kMainEntryClick.y());
  run.input.Type("alpha");
  shown = ScreenSettled(beforeEntry);
  run.Save(shown, "2a-entry-typed.png");
  // The box clips what it draws: a word in too large a font shows as a
  // wide cut-off stripe, so the word is held against the go-to field's
  // "alpha" at the foot, written in the window's own size.
  const TInk word = InkIn(shown, kMainEntryInk);
  const TInk goToWord = InkIn(shown, kGoToTextArea);
  const int nameCapitals = InkIn(shown, kModuleNameArea).Height();
  EXPECT_GE(word.Height(), nameCapitals) << "the entry's word is missing or tiny";
  ASSERT_GT(goToWord.right, goToWord.left);
  EXPECT_LE((word.right - word.left) * 2, (goToWord.right - goToWord.left) * 3)
      << "the entry's word is " << word.right - word.left << " px wide, the same word at the foot "
      << goToWord.right - goToWord.left;
  EXPECT_GT(word.top, kMainEntryInk.top()) << "the entry's word is cut at the top of its box";
  run.input.Press(kToolZKeysym, kToolControlKeysym);
  shown = ScreenSettled(shown);
  run.Save(shown, "2b-entry-undone.png");
  EXPECT_EQ(InkIn(shown, kMainEntryInk).Height(), 0) << "Ctrl+Z left the typed word in the entry";

  // Ctrl+Shift+; steps the display mode, as the menu says.
  run.input.PressWithTwo(kToolSemicolonKeysym, kToolControlKeysym, kToolShiftKeysym);
  EXPECT_TRUE(WaitForLog(run.home, "Tool window display mode 2")) << "the display-mode key did nothing";
  shown = ScreenSettled(shown);

  // The scope button steps from articles to paragraphs: its picture changes.
  const QImage scopeBefore = shown.copy(kScopeButton);
  run.input.Click(kScopeButton.center().x(), kScopeButton.center().y());
  shown = ScreenSettled(shown);
  EXPECT_NE(shown.copy(kScopeButton), scopeBefore) << "the scope button did not change";

  // The add button right of the entry box brings an extra line.
  run.input.Click(kAddLineX, kAddLineY);
  ASSERT_TRUE(WaitForLog(run.home, "Tool window entry lines: 1")) << ReadDebugLog(run.home);
  shown = ScreenSettled(shown);
  run.Save(shown, "3-line-added.png");

  // The new line takes typing; the main entry keeps its own text.
  const QImage beforeTyping = ScreenSettled(shown);
  run.input.Click(kLineX, kLineY);
  run.input.Type("beta");
  shown = ScreenSettled(beforeTyping);
  run.Save(shown, "4-typed.png");
  EXPECT_NE(shown.copy(kLineArea), beforeTyping.copy(kLineArea)) << "the typed word does not show in the new line";
  EXPECT_EQ(shown.copy(kMainEntryArea), beforeTyping.copy(kMainEntryArea)) << "the typing went to the main entry";
  // The line and the go-to field write in the window's own text size: "beta"
  // stands as tall as the capitals of the tool's name in its popup, and the
  // go-to field's "alpha" (an ascender and a descender) taller.
  const int capitals = InkIn(shown, kModuleNameArea).Height();
  EXPECT_GE(capitals, 7);
  EXPECT_GE(InkIn(shown, kLineTextArea).Height(), capitals) << "the extra line's text is tiny";
  EXPECT_GT(InkIn(shown, kGoToTextArea).Height(), capitals) << "the go-to field's text is tiny";
  const QImage beforeQuit = shown;

  EXPECT_EQ(run.Finish("debug.log"), 0);

  // The session brings the window back at the next start, with its line.
  ASSERT_NO_FATAL_FAILURE(run.Restart());
  EXPECT_TRUE(WaitForLog(run.home, "Tool window opened on LEXI")) << ReadDebugLog(run.home);
  EXPECT_TRUE(WaitForLog(run.home, "Tool window entry lines: 1")) << ReadDebugLog(run.home);
  shown = ScreenSettled(PaintedScreen());
  run.Save(shown, "5-restarted.png");
  EXPECT_EQ(shown.copy(kMenuBarArea), beforeQuit.copy(kMenuBarArea)) << "the window came back elsewhere";
  EXPECT_NE(shown.copy(kLineArea), beforeTyping.copy(kLineArea)) << "the line came back without its word";
  EXPECT_EQ(run.Finish("debug-restart.log"), 0);
}

TEST(ToolWindowStart, AToolOpensInItsWindowAndTakesExtraLines) {
  if (const std::string why = WhyNoDisplayRunFrom(kToolFolderVariable); !why.empty()) GTEST_SKIP() << why;
  const std::string folder = FreshPicturesFolder("tool-window");
  ASSERT_TRUE(RunTestOnDisplay(kToolChildTest, kToolFolderVariable, folder));
}
