// More of the tool search in the program started for real on a virtual X
// display: once a search with an extra line has run, the main entry and the
// extra line both show their text in the grey of a search that ran, and
// typing into the main entry turns both black again. Pictures go to the
// build tree's "pictures/tool-search-more" folder.

#include <gtest/gtest.h>

#include <QColor>
#include <QImage>

#include <string>

#include "modules/tools/tool_file_writer.h"
#include "support/program_start.h"
#include "support/screen_pictures_qt.h"
#include "support/tool_program_qt.h"

namespace {

constexpr char kMoreSearchFolderVariable[] = "QVN_TOOL_SEARCH_MORE_FOLDER";
constexpr char kMoreSearchChildTest[] = "ToolSearchMoreStart.OnTheDisplay";
constexpr unsigned long kMoreSearchReturnKeysym = 0xff0d;
constexpr unsigned long kMoreSearchEndKeysym = 0xff57;
constexpr unsigned long kMoreSearchEscapeKeysym = 0xff1b;
// The main entry's box, the add-line button right of it and the first extra
// line; the text of each box lies left in it, after its field pop-up.
const QPoint kMoreSearchEntryClick(500, 100);
constexpr int kMoreSearchAddX = 962;
constexpr int kMoreSearchAddY = 100;
const QPoint kMoreSearchLineClick(500, 132);
const QRect kMoreSearchMainText(190, 90, 200, 20);
const QRect kMoreSearchLineText(140, 120, 200, 20);

// Three one-unit articles: titles and an English field.
TToolFileSpec MoreSearchTool() {
  TToolFileSpec spec;
  spec.docName = "LEXI";
  spec.language = 1;
  spec.fields = {{"Titles", 1, {"alpha", "beta", "gamma"}, {}, {{1001}, {2001}, {3001}}},
                 {"English", 1, {"first", "letter", "second", "the"}, {}, {{1003}, {1004, 2004}, {2003}, {1002, 2002}}}};
  spec.articleTitle = {1, 2, 3};
  spec.titles = {"alpha", "beta", "gamma"};
  spec.articleStart = {1, 2, 3};
  spec.entryTexts = {"alpha the first letter ", "beta the second letter ", "gamma"};
  spec.entryWordEnds = {{5, 9, 15, 22}, {4, 8, 15, 22}, {5}};
  spec.entryWordTotals = {4, 8, 9};
  spec.entryStyles = {{}, {}, {}};
  return spec;
}

// The darkest grey level of an area (255: nothing drawn): the colour of the
// text it shows, whatever its anti-aliased edges.
int DarkestGrey(const QImage& image, const QRect& area) {
  int darkest = 255;
  for (int y = area.top(); y <= area.bottom(); ++y)
    for (int x = area.left(); x <= area.right(); ++x) darkest = std::min(darkest, qGray(image.pixel(x, y)));
  return darkest;
}

}  // namespace

TEST(ToolSearchMoreStart, OnTheDisplay) {
  TToolProgramRun run(kMoreSearchFolderVariable);
  if (!run.OnDisplay()) GTEST_SKIP() << "runs only on an X display, started by the tool-search test";
  QImage shown;
  ASSERT_NO_FATAL_FAILURE(run.StartWithToolOpened(MoreSearchTool(), "Lexi.qvn2", "Tool window opened on LEXI", shown));
  TFakeInput& input = run.input;
  const std::string& h = run.home;
  auto save = [&](const QImage& image, const std::string& name) { run.Save(image, name); };

  // A title word, a second line with an English word, and Return.
  input.Click(kMoreSearchEntryClick.x(), kMoreSearchEntryClick.y());
  input.Type("beta");
  shown = ScreenSettled(shown);
  input.Click(kMoreSearchAddX, kMoreSearchAddY);
  ASSERT_TRUE(WaitForLog(h, "Tool window entry lines: 1")) << ReadDebugLog(h);
  shown = ScreenSettled(shown);
  input.Click(kMoreSearchLineClick.x(), kMoreSearchLineClick.y());
  input.Type("letter");
  shown = ScreenSettled(shown);
  save(shown, "1-typed.png");
  const int typedMain = DarkestGrey(shown, kMoreSearchMainText);
  const int typedLine = DarkestGrey(shown, kMoreSearchLineText);
  EXPECT_LT(typedMain, 60) << "the typed main entry is not drawn black";
  EXPECT_LT(typedLine, 60) << "the typed extra line is not drawn black";

  input.Press(kMoreSearchReturnKeysym);
  ASSERT_TRUE(WaitForLog(h, "Tool search found 1 entries (2 hits) in LEXI")) << ReadDebugLog(h);
  shown = ScreenSettled(shown);
  save(shown, "2-ran.png");
  // A search that ran shows its texts grey, the extra line as the main entry.
  const int ranMain = DarkestGrey(shown, kMoreSearchMainText);
  const int ranLine = DarkestGrey(shown, kMoreSearchLineText);
  EXPECT_GT(ranMain, 100) << "the main entry of a search that ran is not grey";
  EXPECT_GT(ranLine, 100) << "the extra line of a search that ran is not grey (" << ranLine << ")";
  EXPECT_NEAR(ranLine, ranMain, 24) << "the extra line and the main entry differ after the run";

  // Typing into the main entry marks the search changed: both black again.
  input.Click(kMoreSearchEntryClick.x(), kMoreSearchEntryClick.y());
  input.Press(kMoreSearchEndKeysym);
  input.Type("s");
  shown = ScreenSettled(shown);
  // The word suggestions under the main entry cover the extra line.
  input.Press(kMoreSearchEscapeKeysym);
  shown = ScreenSettled(shown);
  save(shown, "3-changed.png");
  EXPECT_LT(DarkestGrey(shown, kMoreSearchMainText), 60) << "the changed main entry is not black";
  EXPECT_LT(DarkestGrey(shown, kMoreSearchLineText), 60) << "the extra line of a changed search is not black";

  EXPECT_EQ(run.Finish("debug.log"), 0);
}

TEST(ToolSearchMoreStart, ARunSearchShowsItsMainEntryAndExtraLineAlike) {
  if (const std::string why = WhyNoDisplayRunFrom(kMoreSearchFolderVariable); !why.empty()) GTEST_SKIP() << why;
  const std::string folder = FreshPicturesFolder("tool-search-more");
  ASSERT_TRUE(RunTestOnDisplay(kMoreSearchChildTest, kMoreSearchFolderVariable, folder));
}
