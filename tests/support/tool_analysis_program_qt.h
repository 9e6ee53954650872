#pragma once
// What the display tests of a tool search's analysis windows share: a
// commentary keyed to Bible verses opened with File > Open…, its English
// field chosen in the field popup, "grace" searched, and the analytics
// button beside the entry opened and one of its entries chosen with the
// keys. Its steps assert, so a test runs each under
// ASSERT_NO_FATAL_FAILURE.

#include <gtest/gtest.h>

#include <QImage>
#include <QPoint>
#include <QRect>

#include <string>

#include "modules/tools/tool_file_writer.h"
#include "support/program_start.h"
#include "support/screen_pictures_qt.h"
#include "support/tool_program_qt.h"

// Four articles keyed to Genesis 1:1, 1:2 and Numbers 1:1, 1:2, in a
// versification of four books of one chapter of two verses; "grace" stands
// in the first three. The Scripture field comes first: the articles' verses
// are read through the first field.
inline TToolFileSpec GraceCommentary() {
  TToolFileSpec spec;
  spec.docName = "COMM";
  spec.language = 3;
  spec.versification = {{2}, {2}, {2}, {2}};
  spec.bookNames = {"Genesis", "Exodus", "Leviticus", "Numbers"};
  spec.fields = {{"Scripture", -1, {}, {{1, 1}, {1, 2}, {4, 1}, {4, 2}}, {}},
                 {"English",
                  1,
                  {"all", "and", "be", "grace", "peace", "to", "with", "you"},
                  {},
                  {{4003}, {1002}, {3002}, {1001, 2001, 3001}, {1003, 4001}, {2002, 4002}, {3003}, {2003, 3004}}}};
  spec.articleTitle = {1, 2, 3, 4};
  spec.articleStart = {1, 2, 3, 4};
  spec.entryTexts = {"grace and peace ", "grace to you ", "grace be with you ", "peace to all "};
  spec.entryWordEnds = {{5, 9, 15}, {5, 8, 12}, {5, 8, 13, 17}, {5, 8, 12}};
  spec.entryWordTotals = {3, 6, 10, 13};
  spec.entryStyles = {{}, {}, {}, {}};
  return spec;
}

struct TToolAnalysisRun : TToolProgramRun {
  static constexpr unsigned long kReturnKeysym = 0xff0d;
  static constexpr unsigned long kDownKeysym = 0xff54;
  // The main entry's box, its field popup with the English entry, and the
  // analytics button at the entry's right end, left of the flex button.
  static constexpr QPoint kEntryClick{500, 100};
  static constexpr QPoint kFieldClick{170, 100};
  static constexpr QPoint kEnglishClick{195, 146};
  static constexpr QPoint kAnalyticsClick{890, 100};
  static inline const QRect kAnalyticsArea{QPoint(870, 88), QPoint(910, 112)};
  // Where an analysis opens: the right part of the window, under its band.
  static inline const QRect kReportArea{QPoint(380, 112), QPoint(995, 400)};

  using TToolProgramRun::TToolProgramRun;

  // What the screen showed after the last step, and once "grace" was found.
  QImage shown;
  QImage searched;

  // The commentary opened, the English field chosen ("1-field-menu.png")
  // and "grace" searched ("2-searched.png"): three articles hold it, and
  // the analytics button shows beside the entry.
  void StartSearchingGrace() {
    ASSERT_NO_FATAL_FAILURE(StartWithToolOpened(GraceCommentary(), "Comm.qvn2", "Tool window opened on COMM", shown));
    input.Click(kFieldClick.x(), kFieldClick.y());
    shown = ScreenSettled(shown);
    Save(shown, "1-field-menu.png");
    input.Click(kEnglishClick.x(), kEnglishClick.y());
    shown = ScreenSettled(shown);
    input.Click(kEntryClick.x(), kEntryClick.y());
    input.Type("grace");
    input.Press(kReturnKeysym);
    ASSERT_TRUE(WaitForLog(home, "Tool search found 3 entries")) << ReadDebugLog(home);
    shown = ScreenSettled(shown);
    Save(shown, "2-searched.png");
    searched = shown;
    EXPECT_GT(DarkPixels(shown, kAnalyticsArea), 20) << "no analytics button beside the entry";
  }

  // The analytics button's menu ("3-analytics-menu.png"), then the entry
  // downs steps down, chosen with Return; waits for the log's line of the
  // window opened.
  void ChooseAnalysis(int downs, const std::string& openedLine) {
    input.Click(kAnalyticsClick.x(), kAnalyticsClick.y());
    shown = ScreenSettled(shown);
    Save(shown, "3-analytics-menu.png");
    ASSERT_NE(shown, searched) << "the analytics menu did not open";
    for (int n = 0; n < downs; ++n) input.Press(kDownKeysym);
    input.Press(kReturnKeysym);
    ASSERT_TRUE(WaitForLog(home, openedLine)) << ReadDebugLog(home);
  }
};
