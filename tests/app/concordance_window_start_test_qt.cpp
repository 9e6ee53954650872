// The program started for real on a virtual X display: a search window
// searches its text for "love", the toolbar's Analytics menu opens the
// concordance beside it, which lists the form with its count and every
// verse with its context; a click on a verse reference shows the verse in a
// window of its own; the quit writes the concordance into the session,
// which the next start reads back. Each step leaves a picture in the
// pictures folder.
//
// A key-numbered text whose concordance settings ask for parts of speech
// ends every context line with the hit's key tag: the same search on two
// fresh homes, once without and once with those settings kept with the
// text, shows the tags in a column right of the contexts.

#include <gtest/gtest.h>

#include <QImage>

#include <chrono>
#include <string>
#include <thread>

#include "platform/data/dictionary.h"
#include "settings/files/pref_file.h"
#include "support/analysis_program_qt.h"
#include "support/bible_text_writer.h"
#include "support/painted_pixels_qt.h"
#include "support/program_start.h"
#include "support/screen_pictures_qt.h"

namespace {

constexpr char kConcordFolderVariable[] = "QVN_CONCORDANCE_WINDOW_PICTURES";
constexpr char kConcordChildTest[] = "ConcordanceWindowStart.StepsOnTheDisplay";
// The report of the zone under its band: the heading, then the first
// verse line with its reference in the first tab column.
const QRect kConcordReport(QPoint(380, 110), QPoint(995, 400));
constexpr int kConcordReferenceX = 455;
constexpr int kConcordReferenceY = 153;

constexpr char kKeyTagsFolderVariable[] = "QVN_CONCORDANCE_KEY_TAGS_PICTURES";
constexpr char kKeyTagsChildTest[] = "ConcordanceWindowStart.KeyTagsOnTheDisplay";
// Right of this column the context lines never reach: what is inked there
// is the tags' column.
constexpr int kTagColumnX = 780;

// The home's text given key numbers; with tags, the text's concordance
// settings (kept in the texts' display settings) ask for parts of speech.
void WriteKeyNumberedHome(const std::string& home, bool tags) {
  WriteHomeWordsSearchText(home, 3100);
  WriteBibleSizedText(home + "Quorvandel/Modules/Texts/", "KJVB", 3100, true);
  if (!tags) return;
  bool error = false;
  TNewSettingsFile file(home + "Quorvandel Preferences/Text Settings.apref", error);
  ASSERT_FALSE(error);
  TDictionary* kind = nullptr;
  NewDictionary(kind);
  TDictionary* text = nullptr;
  NewDictionary(text);
  SetDictionaryBoolean(text, u"concord.showpartspeech", true);
  SetDictionarySubDictionary(kind, u"KJVB", text);
  file.SetObj(u"text.concorddisplay", 0, false, TDictionaryPtr(kind));
  ASSERT_TRUE(file.Save());
}

// The concordance of "love" on a fresh home; answers the dark pixels of
// the report right of the contexts.
int InkRightOfContexts(bool tags, const std::string& picture) {
  TAnalysisProgramRun run(kKeyTagsFolderVariable);
  WriteKeyNumberedHome(run.home, tags);
  EXPECT_NO_FATAL_FAILURE(run.Start());
  EXPECT_NO_FATAL_FAILURE(run.SearchNewTab("love", nullptr));
  std::string report;
  EXPECT_NO_FATAL_FAILURE(run.OpenAnalysis(7, "Concordance built", picture, report));
  EXPECT_NE(report.find("1 entries"), std::string::npos) << report;
  const int ink = DarkPixels(run.shown, QRect(QPoint(kTagColumnX, kConcordReport.top() + 30),
                                              kConcordReport.bottomRight()));
  EXPECT_EQ(run.Finish(tags ? "with-tags.log" : "without-tags.log"), 0);
  return ink;
}

}  // namespace

TEST(ConcordanceWindowStart, KeyTagsOnTheDisplay) {
  {
    TAnalysisProgramRun probe(kKeyTagsFolderVariable);
    if (!probe.OnDisplay()) GTEST_SKIP() << "runs only on an X display, started by the key tags test";
  }
  const int without = InkRightOfContexts(false, "1-without-tags.png");
  const int with = InkRightOfContexts(true, "2-with-tags.png");
  EXPECT_LT(without, 20) << "the contexts reach the tags' column";
  EXPECT_GT(with, without + 200) << "no tags right of the contexts";
}

TEST(ConcordanceWindowStart, AKeyNumberedTextShowsTheHitsKeyTags) {
  if (const std::string why = WhyNoDisplayRunFrom(kKeyTagsFolderVariable); !why.empty()) GTEST_SKIP() << why;
  ExpectDisplaySideShows(kKeyTagsChildTest, kKeyTagsFolderVariable, "concordance_key_tags", "2-with-tags.png");
}

TEST(ConcordanceWindowStart, StepsOnTheDisplay) {
  TAnalysisProgramRun run(kConcordFolderVariable);
  if (!run.OnDisplay()) GTEST_SKIP() << "runs only on an X display, started by the concordance window test";
  const std::string& h = run.home;
  QImage& shown = run.shown;
  // File > New: a search window on the text; "love" and Return.
  ASSERT_NO_FATAL_FAILURE(run.StartSearching("love"));

  // The toolbar's Analytics menu, its Concordance entry (three past Word
  // Statistics).
  std::string report;
  ASSERT_NO_FATAL_FAILURE(run.OpenAnalysis(7, "Concordance built", "2-concordance.png", report));
  // One form of "love" with its verses, each with its context line.
  EXPECT_NE(report.find("1 entries"), std::string::npos) << report;
  EXPECT_NE(report.find("\"love\""), std::string::npos) << report;
  EXPECT_GT(DarkPixels(shown, kConcordReport), 500) << "no report under the band";

  // A click on the first verse's reference shows that verse in a verses
  // window beside the search ("Verse 1 of 1").
  const size_t clicked = LogCount(h, "Concordance reference shown");
  run.input.Click(kConcordReferenceX, kConcordReferenceY);
  ASSERT_TRUE(WaitForMoreLog(h, "Concordance reference shown", clicked)) << ReadDebugLog(h);
  // The click may repaint the reference first: wait for the verses window's
  // own place to change, then for the screen to settle.
  const QRect verseArea(QPoint(740, 90), QPoint(990, 200));
  QImage verse = ScreenChangedFrom(shown);
  for (int i = 0; i < 100 && verse.copy(verseArea) == shown.copy(verseArea); ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    verse = Screen();
  }
  verse = ScreenHeldStill(verse);
  run.Save(verse, "3-verse-shown.png");
  EXPECT_NE(verse, shown) << "no verse shown";
  // The verses window opens at the right, where the report's right part was.
  EXPECT_NE(verse.copy(verseArea), shown.copy(verseArea));
  const std::string reference = LastLogLine(h, "Concordance reference shown");
  EXPECT_NE(reference.find("Book1 1:"), std::string::npos) << reference;

  // File > Exit saves the session with the concordance in it.
  ASSERT_NO_FATAL_FAILURE(run.ExitSavingSession());

  // The next start reads the concordance's record (kind 15) back.
  ASSERT_NO_FATAL_FAILURE(run.Restart());
  EXPECT_TRUE(WaitForLog(h, "Concordance window restored")) << ReadDebugLog(h);
  // Once its search has run again the restored concordance is rebuilt.
  EXPECT_TRUE(WaitForLog(h, "Concordance built: 1 entries")) << ReadDebugLog(h);
  shown = ScreenHeldStill(PaintedScreen());
  EXPECT_GT(ShareOfPaintedPixels(shown), 0.05);
  run.Save(shown, "4-restored.png");
  EXPECT_EQ(run.Finish(), 0);
}

TEST(ConcordanceWindowStart, AUserOpensTheConcordanceOfASearch) {
  if (const std::string why = WhyNoDisplayRunFrom(kConcordFolderVariable); !why.empty()) GTEST_SKIP() << why;
  ExpectDisplaySideShows(kConcordChildTest, kConcordFolderVariable, "concordance_window", "2-concordance.png");
}
