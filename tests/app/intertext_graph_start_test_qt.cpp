// The program started for real on a virtual X display, on a home that holds
// a tagged Greek text, a tagged English text and the word map that aligns
// them: a search tab searches one Greek word (a lexical form), the toolbar's
// Analytics menu opens the hits as a bar chart named by that form, and the
// chart's class popup, clicked, opens its menu under it with the intertext
// line. That line opens the dialog that asks which text stands for each hit:
// it offers the English text. Cancel puts the class popup back; the English
// text chosen with OK gives the chart the class of the aligned text's lexical
// forms. Each step leaves a picture in the pictures folder.

#include <gtest/gtest.h>

#include <QImage>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "support/aligned_texts_home.h"
#include "support/analysis_program_qt.h"
#include "support/painted_pixels_qt.h"
#include "support/program_start.h"
#include "support/screen_pictures_qt.h"

namespace {

namespace fs = std::filesystem;

constexpr char kIntertextFolderVariable[] = "QVN_INTERTEXT_GRAPH_PICTURES";
constexpr char kIntertextChildTest[] = "IntertextGraphStart.StepsOnTheDisplay";
// The Analytics menu's bar chart of the hit words, past its Open line, the
// Graphs heading, the separator and the Tables heading.
constexpr int kBarChartRows = 5;
// The class popup's intertext line of a tagged text, that many rows down.
constexpr int kIntertextLineRows = 4;
// The dialog's top left on the screen (centred on the main window), and its
// items within it: the text popup, the lexical-forms button, OK and Cancel
// (OK left of Cancel, as this platform places them).
const QPoint kDialog(320, 260);
constexpr int kTextPopupX = 180, kTextPopupY = 44;
constexpr int kRadioX = 36, kLexicalY = 110;
constexpr int kOkX = 206, kCancelX = 302, kButtonsY = 148;

// The aligned texts' home, its search tabs searching words (not reading the
// entry as verse references) and offering no flexible search.
void WriteIntertextHome(const std::string& home) {
  ASSERT_NO_FATAL_FAILURE(WriteHomeAlignedTexts(home));
  fs::create_directories(home + "Quorvandel Files/Preferences");
  std::ofstream(home + "Quorvandel Files/Preferences/searchtab.apref")
      << "{\"fieldtypenum\":1,\"defaultflexsearch\":false}";
}

// Where a band item of the kind stands on the screen, from the last band the
// log lists and the view's place on the screen.
bool IntertextBandItem(const std::string& home, int kind, int item, QRect& frame) {
  const std::string band = LastLogLine(home, "Graph band laid out (kind " + std::to_string(kind) + ",");
  const std::string screen = LastLogLine(home, "Graph window: view on screen at ");
  const size_t at = band.find(" " + std::to_string(item) + "@");
  if (at == std::string::npos || screen.empty()) return false;
  int left = 0, top = 0, right = 0, bottom = 0;
  if (std::sscanf(band.c_str() + band.find('@', at) + 1, "%d,%d,%d,%d", &left, &top, &right, &bottom) != 4) return false;
  int x = 0, y = 0;
  if (std::sscanf(screen.c_str() + screen.find(" at ") + 4, "%d,%d", &x, &y) != 2) return false;
  frame = QRect(QPoint(x + left, y + top), QPoint(x + right - 1, y + bottom - 1));
  return true;
}

}  // namespace

TEST(IntertextGraphStart, StepsOnTheDisplay) {
  TAnalysisProgramRun run(kIntertextFolderVariable);
  if (!run.OnDisplay()) GTEST_SKIP() << "runs only on an X display, started by the intertext graph test";
  const std::string& h = run.home;
  TFakeInput& input = run.input;
  QImage& shown = run.shown;
  ASSERT_NO_FATAL_FAILURE(WriteIntertextHome(h));
  ASSERT_NO_FATAL_FAILURE(run.Start());
  ASSERT_NO_FATAL_FAILURE(run.SearchNewTab("logos"));
  std::string opened;
  ASSERT_NO_FATAL_FAILURE(run.OpenAnalysis(kBarChartRows, "Graph window opened", "2-bars.png", opened));
  // One bar, named by the lexical form of the hits in Greek letters (not by
  // its number).
  EXPECT_NE(opened.find("kind 7, 1 plots"), std::string::npos) << opened;
  EXPECT_NE(opened.find(", bars: \u03bb\u03bf\u03b3\u03bf\u03c3"), std::string::npos) << opened;

  // The class popup, clicked, then its intertext line.
  QRect popup;
  ASSERT_TRUE(IntertextBandItem(h, 7, 3, popup)) << ReadDebugLog(h);
  const QImage beforePopup = shown;
  // The popup's menu opens under it (not where the band stands in the view).
  const QRect underPopup(QPoint(popup.left() + 4, popup.bottom() + 6), QSize(60, 60));
  auto openDialog = [&](const char* picture) {
    input.Click(popup.center().x(), popup.center().y());
    const QImage plain = beforePopup.copy(underPopup);
    for (int look = 0; look < 20 && shown.copy(underPopup) == plain; ++look) shown = ScreenChangedFrom(shown);
    shown = ScreenHeldStill(shown);
    run.Save(shown, picture);
    EXPECT_NE(shown.copy(underPopup), plain) << "no menu under the class popup";
    const size_t dialogs = LogCount(h, "Intertext dialog opened");
    for (int n = 0; n < kIntertextLineRows; ++n) input.Press(TAnalysisProgramRun::kDownKeysym);
    input.Press(TAnalysisProgramRun::kReturnKeysym);
    return WaitForMoreLog(h, "Intertext dialog opened", dialogs);
  };
  ASSERT_TRUE(openDialog("3-class-popup.png")) << ReadDebugLog(h);
  shown = ScreenSettled(shown);
  run.Save(shown, "4-dialog.png");
  // A search of plain words defines no words of other texts: the popup
  // offers the English text the word map aligns with the Greek one.
  const std::string dialog = LastLogLine(h, "Intertext dialog opened");
  EXPECT_NE(dialog.find("1 entries: ENGT, class 1"), std::string::npos) << dialog;

  // Cancel: the dialog goes and the class popup shows the class it showed
  // before the intertext line was chosen.
  const size_t cancels = LogCount(h, "Intertext dialog cancelled");
  input.Click(kDialog.x() + kCancelX, kDialog.y() + kButtonsY);
  ASSERT_TRUE(WaitForMoreLog(h, "Intertext dialog cancelled", cancels)) << ReadDebugLog(h);
  shown = ScreenSettled(shown);
  run.Save(shown, "5-cancelled.png");
  EXPECT_EQ(shown.copy(popup), beforePopup.copy(popup)) << "the class popup did not come back";
  EXPECT_EQ(LogCount(h, "Graph class from the intertext dialog"), 0u);

  // Again; the English text chosen in the dialog's popup, lexical forms, OK:
  // the chart takes the class of the aligned text's lexical forms.
  ASSERT_TRUE(openDialog("6-class-popup.png")) << ReadDebugLog(h);
  shown = ScreenSettled(shown);
  input.Click(kDialog.x() + kTextPopupX, kDialog.y() + kTextPopupY);
  shown = ScreenChangedFrom(shown);
  run.Save(shown, "7-text-popup.png");
  input.Press(TAnalysisProgramRun::kReturnKeysym);
  shown = ScreenSettled(shown);
  input.Click(kDialog.x() + kRadioX, kDialog.y() + kLexicalY);
  shown = ScreenSettled(shown);
  run.Save(shown, "8-lexical-chosen.png");
  const size_t answers = LogCount(h, "Graph class from the intertext dialog");
  input.Click(kDialog.x() + kOkX, kDialog.y() + kButtonsY);
  ASSERT_TRUE(WaitForMoreLog(h, "Graph class from the intertext dialog", answers)) << ReadDebugLog(h);
  EXPECT_NE(LastLogLine(h, "Intertext dialog answered").find("class 1000"), std::string::npos)
      << LastLogLine(h, "Intertext dialog answered");
  const std::string taken = LastLogLine(h, "Graph class from the intertext dialog");
  EXPECT_NE(taken.find(": 1000, "), std::string::npos) << taken;
  shown = ScreenSettled(shown);
  run.Save(shown, "9-aligned-class.png");
  EXPECT_NE(shown.copy(popup), beforePopup.copy(popup)) << "the class popup still shows the lexical forms";
  EXPECT_EQ(LogCount(h, "Intertext dialog cancelled"), 1u) << "OK answered as a cancel";
  EXPECT_EQ(run.Finish(), 0);
}

TEST(IntertextGraphStart, AUserCountsHitsByTheAlignedText) {
  if (const std::string why = WhyNoDisplayRunFrom(kIntertextFolderVariable); !why.empty()) GTEST_SKIP() << why;
  ExpectDisplaySideShows(kIntertextChildTest, kIntertextFolderVariable, "intertext_graph", "4-dialog.png");
}
