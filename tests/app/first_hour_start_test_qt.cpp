// A new user's first hour, on the program started for real on a virtual X
// display with an empty data folder: the toolbar's overflow, a whole
// plain-text Bible imported through File > New User File > User Bible… (the
// note, the file dialog, the name dialog, the title dialog's OK clicked), the
// new text opened in a search window and read (the wheel, Page Down, the
// scroll bar, the go-to box), a verse's words selected and copied plainly,
// with their citation and by Ctrl+C, the window shrunk and grown again, a search in the
// text with its hit words marked, a second import of the same name that asks
// before replacing, and a restart that brings the window back.
// Every step leaves a picture in the build tree's "pictures/first-hour"
// folder.

#include <gtest/gtest.h>

#include <QClipboard>
#include <QColor>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QImage>
#include <QRect>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <utility>

#include "foundation/data_folders.h"
#include "framework/strings_file.h"
#include "study/import/user_bible_command.h"
#include "study/import/user_bible_import.h"
#include "support/painted_pixels_qt.h"
#include "support/program_start.h"
#include "support/screen_pictures_qt.h"
#include "support/shipped_string_lists.h"
#include "support/temp_path_override.h"

namespace {

namespace fs = std::filesystem;
using HourClock = std::chrono::steady_clock;

constexpr char kHourFolderVariable[] = "QVN_FIRST_HOUR_FOLDER";
constexpr char kHourChildTest[] = "FirstHourStart.StepsOnTheDisplay";
constexpr auto kHourPoll = std::chrono::milliseconds(50);
constexpr unsigned long kHourReturnKeysym = 0xff0d;
constexpr unsigned long kHourEscapeKeysym = 0xff1b;
constexpr unsigned long kHourControlKeysym = 0xffe3;
constexpr unsigned long kHourPageDownKeysym = 0xff56;
constexpr int kBibleVerses = 31102;

// Where the search window shows what the walk reads, on its 1000x700 window
// at the screen's top left (no window manager moves it).
const QRect kPaneLines(16, 183, 949, 482);
const QRect kVerseCounter(185, 117, 130, 18);  // "Verse n of m"
const QRect kGoToBox(850, 677, 108, 18);
constexpr int kScrollBarX = 992;
constexpr int kWindowWidth = 1000;
constexpr int kWindowHeight = 700;

int DifferingPixels(const QImage& a, const QImage& b, const QRect& r) {
  int count = 0;
  for (int y = r.top(); y <= r.bottom(); ++y)
    for (int x = r.left(); x <= r.right(); ++x) count += a.pixel(x, y) != b.pixel(x, y) ? 1 : 0;
  return count;
}

// Waits (with a bound) until the region differs from the picture, then until
// the screen holds still for a moment: the program has finished drawing.
QImage RegionChangedFrom(const QImage& before, const QRect& r, std::chrono::seconds bound = std::chrono::seconds(8)) {
  QImage shown = Screen();
  for (auto until = HourClock::now() + bound; HourClock::now() < until && DifferingPixels(shown, before, r) == 0;
       shown = Screen())
    std::this_thread::sleep_for(kHourPoll);
  for (auto until = HourClock::now() + std::chrono::seconds(3); HourClock::now() < until;) {
    std::this_thread::sleep_for(std::chrono::milliseconds(250));
    const QImage again = Screen();
    if (again == shown) break;
    shown = again;
  }
  return shown;
}

// Pixels of the selection's highlight, active (light blue) or not (grey),
// in runs across a row (the grey of a letter's edge comes in ones and twos).
int SelectionPixels(const QImage& image, const QRect& r) {
  auto highlight = [](QRgb p) { return p == qRgb(180, 212, 255) || p == qRgb(128, 128, 128); };
  int count = 0;
  for (int y = r.top(); y <= r.bottom(); ++y) {
    int run = 0;
    for (int x = r.left(); x <= r.right() + 1; ++x) {
      if (x <= r.right() && highlight(image.pixel(x, y))) {
        ++run;
        continue;
      }
      if (run >= 20) count += run;
      run = 0;
    }
  }
  return count;
}

// The left and right end of the selection's highlight along a row; -1, -1
// without one.
std::pair<int, int> HighlightEnds(const QImage& image, int y) {
  int left = -1, right = -1;
  for (int x = kPaneLines.left(); x <= kPaneLines.right(); ++x) {
    const QRgb p = image.pixel(x, y);
    if (p != qRgb(180, 212, 255) && p != qRgb(128, 128, 128)) continue;
    if (left < 0) left = x;
    right = x;
  }
  return {left, right};
}

// The middle of the pane scroll bar's thumb: the first long light run down
// its track (the track itself is darker).
int ThumbMiddle(const QImage& image) {
  int runStart = -1;
  for (int y = kPaneLines.top() - 24; y < kPaneLines.bottom() - 20; ++y) {
    const bool light = qGray(image.pixel(kScrollBarX, y)) >= 240;
    if (light && runStart < 0) runStart = y;
    if (!light && runStart >= 0) {
      if (y - runStart >= 10) return (runStart + y) / 2;
      runStart = -1;
    }
  }
  return -1;
}

// The bars under hit words, and those that begin where no letter of their
// word stands (under the blank or the quote before it). A bar lies across
// the bottom of its word's letters: a run of warm pixels (the bar, the red
// letters over it and the blend of both) with bar-coloured pixels in it. Its
// left end must lie under a letter: red ink at that column just above.
struct TBarStarts {
  int bars = 0;
  int early = 0;
};
TBarStarts BarStarts(const QImage& image, const QRect& r) {
  const QRgb bar = HitBarColour();
  auto isBar = [&](QRgb p) {
    return std::abs(qRed(p) - qRed(bar)) <= 2 && std::abs(qGreen(p) - qGreen(bar)) <= 2 &&
           std::abs(qBlue(p) - qBlue(bar)) <= 2;
  };
  auto warm = [](QRgb p) { return qRed(p) >= 200 && qRed(p) - qGreen(p) >= 30 && qRed(p) - qBlue(p) >= 30; };
  auto ink = [](QRgb p) { return qRed(p) >= 200 && qGreen(p) <= 110 && qBlue(p) <= 110; };
  TBarStarts out;
  for (int y = r.top() + 14; y <= r.bottom(); ++y) {
    for (int x = r.left(); x <= r.right();) {
      if (!warm(image.pixel(x, y))) {
        ++x;
        continue;
      }
      int end = x, barPixels = 0;
      for (; end <= r.right() && warm(image.pixel(end, y)); ++end) barPixels += isBar(image.pixel(end, y)) ? 1 : 0;
      if (barPixels >= 5) {
        ++out.bars;
        bool inked = false;
        for (int dy = -14; dy <= 1 && !inked; ++dy)
          for (int dx = 0; dx <= 2 && !inked; ++dx) inked = ink(image.pixel(x + dx, y + dy));
        out.early += inked ? 0 : 1;
      }
      x = end;
    }
  }
  return out;
}

// The verse's text in the generated Bible file, without its reference.
std::string VerseText(const std::string& file, const std::string& reference) {
  std::ifstream in(file);
  for (std::string line; std::getline(in, line);)
    if (line.rfind(reference + " ", 0) == 0) return line.substr(reference.size() + 1);
  return {};
}

// What the clipboard holds once it holds anything (within a bound).
std::string ClipboardText() {
  std::string text;
  for (auto until = HourClock::now() + std::chrono::seconds(5); HourClock::now() < until && text.empty();
       std::this_thread::sleep_for(kHourPoll)) {
    QCoreApplication::processEvents();
    text = QGuiApplication::clipboard()->text().toStdString();
  }
  return text;
}

// A dialog just shown takes clicks once it has settled: the screen changed,
// then a moment more.
QImage HourSettled(const QImage& before, std::chrono::seconds bound = std::chrono::seconds(5)) {
  ScreenChangedFrom(before, bound);
  std::this_thread::sleep_for(std::chrono::milliseconds(1500));
  return Screen();
}

// The user Bible file the import made anywhere under the home folder.
fs::path FindUserBible(const std::string& home) {
  std::error_code ec;
  for (auto it = fs::recursive_directory_iterator(home, ec); it != fs::recursive_directory_iterator();
       it.increment(ec)) {
    if (ec) break;
    if (it->path().extension() == ".qvn2") return it->path();
  }
  return {};
}

// Every verse of the built-in versification in the common plain-text form:
// book names without blanks ("1Samuel"), full punctuation, "love" in every
// tenth verse.
void WritePlainTextBible(const TImportBase& base, const std::string& path) {
  std::ofstream out(path, std::ios::binary);
  int lines = 0;
  for (size_t b = 0; b < base.chapterVerses.size(); ++b) {
    std::string name = base.names[b];
    std::erase(name, ' ');
    if (b == 21) name = "Song";
    for (size_t c = 0; c < base.chapterVerses[b].size(); ++c) {
      for (int v = 1; v <= base.chapterVerses[b][c]; ++v, ++lines) {
        out << name << ' ' << c + 1 << ':' << v << ' ';
        if (lines == 0) {
          out << "In the beginning God created the heaven and the earth.\n";
        } else if (lines % 10 == 0) {
          out << "And they said, \"Love one another; the Lord is near!\" (Verse " << v << ".)\n";
        } else {
          out << "And it came to pass, in verse " << v << ", that the word was heard: go in peace.\n";
        }
      }
    }
  }
  EXPECT_EQ(lines, kBibleVerses);
}

class FirstHourStart : public ShippedStringListsTest {};

}  // namespace

// The part that runs on the display (only when the test below starts it).
TEST_F(FirstHourStart, StepsOnTheDisplay) {
  const char* folder = std::getenv(kHourFolderVariable);
  if (folder == nullptr || QGuiApplication::platformName() != "xcb")
    GTEST_SKIP() << "runs only on an X display, started by the first-hour test";
  const std::string pictures = std::string(folder) + "/";
  const std::string program = GetProgramFolderPath() + "QuorvandelZelka";
  ASSERT_TRUE(fs::exists(program)) << program;
  TTempFolder home;
  const std::string& h = home.Path();
  auto save = [&](const QImage& image, const char* name) {
    EXPECT_TRUE(image.save(QString::fromStdString(pictures + name), "PNG")) << name;
  };
  TFakeInput input;
  ASSERT_TRUE(input.Ready()) << "no X test extension";

  // 1. The first start with no texts: an empty workspace; the toolbar's
  // last buttons wait under the overflow button.
  pid_t pid = SpawnProgram(program, h, std::string());
  ASSERT_GT(pid, 0);
  ASSERT_TRUE(WaitForLog(h, "TMyProg.DoIdle first turn")) << ReadDebugLog(h);
  QImage shown = PaintedScreen();
  save(shown, "1-start.png");
  const QImage start = shown;
  input.Click(985, 41);
  shown = ScreenChangedFrom(shown);
  save(shown, "1-overflow.png");
  EXPECT_NE(shown, start) << "the overflow button opened nothing";
  input.Press(kHourEscapeKeysym);
  shown = ScreenChangedFrom(shown);

  // 2. File > New User File > User Bible…: the note on the file's form, the
  // file dialog, the name dialog, the title dialog.
  input.Click(19, 10);
  shown = ScreenChangedFrom(shown);
  input.Click(72, 84);
  shown = ScreenChangedFrom(shown);
  save(shown, "2-new-user-file.png");
  input.Click(290, 290);
  ASSERT_TRUE(WaitForLog(h, "A Bible to import is a plain-text file")) << ReadDebugLog(h);
  shown = HourSettled(shown);
  save(shown, "2-note.png");
  // A message box can miss the first click under a bare X server (no window
  // manager); a second click, or Return, is what a user gives then.
  // The file dialog's list is white where the workspace behind the note is grey.
  auto fileDialogShown = [] {
    std::this_thread::sleep_for(std::chrono::seconds(2));
    return Screen().pixelColor(500, 420) == QColor(Qt::white);
  };
  input.Click(688, 341);
  if (!fileDialogShown()) {
    input.Click(688, 341);
    if (!fileDialogShown()) input.Press(kHourReturnKeysym);
  }
  shown = HourSettled(shown);
  save(shown, "2-file-dialog.png");
  ASSERT_TRUE(fileDialogShown()) << "the note's OK does not close it";
  input.Click(480, 463);
  input.Type(pictures + "kjv.txt");
  input.Press(kHourReturnKeysym);
  ASSERT_TRUE(WaitForLog(h, "Dialog opened: TNewUserBibleNameDlg")) << ReadDebugLog(h);
  shown = HourSettled(shown);
  save(shown, "2-name-dialog.png");
  input.Click(500, 291);
  input.Press('a', kHourControlKeysym);
  input.Type("KJV");
  input.Press(kHourReturnKeysym);
  ASSERT_TRUE(WaitForLog(h, "Dialog opened: TUserBibleCommentsDlg")) << ReadDebugLog(h);
  shown = HourSettled(shown, std::chrono::seconds(10));
  save(shown, "2-title-dialog.png");
  const QImage titleDialog = shown;
  input.Click(566, 472);
  // The new Bible is on disk, in the library, and open in a window.
  std::this_thread::sleep_for(std::chrono::seconds(3));
  const fs::path made = FindUserBible(h);
  ASSERT_FALSE(made.empty()) << "no user Bible was written\n" << ReadDebugLog(h);
  EXPECT_GT(fs::file_size(made), 100000u) << made;
  shown = ScreenChangedFrom(titleDialog);
  save(shown, "2-opened.png");
  EXPECT_NE(shown, titleDialog) << "the title dialog's OK changed nothing";

  // 3. The new text opened in a search window at its start. Reading it: the
  // wheel over the text moves it on, the verse counter and the go-to box
  // follow; Page Down pages it; a click in the scroll bar's track pages it
  // without selecting anything, and the thumb dragged halfway takes the text
  // far into it.
  std::this_thread::sleep_for(std::chrono::seconds(1));
  shown = Screen();
  save(shown, "3-search-window.png");
  const QImage opened = shown;
  input.Wheel(480, 450, 6);
  shown = RegionChangedFrom(opened, kPaneLines);
  save(shown, "3-wheel.png");
  EXPECT_GT(DifferingPixels(shown, opened, kPaneLines), 1000) << "the wheel did not move the text";
  // The book's title and Genesis 1:1 stood at the top; they are gone from there.
  EXPECT_GT(DifferingPixels(shown, opened, QRect(16, 183, 300, 60)), 200) << "the text's start is still on top";
  EXPECT_GT(DifferingPixels(shown, opened, kVerseCounter), 0) << "the verse counter still shows verse 1";
  EXPECT_GT(DifferingPixels(shown, opened, kGoToBox), 0) << "the go-to box still shows Gen 1:1";

  QImage before = shown;
  input.Click(480, 400);  // the caret into the text: the keys are the pane's
  input.Press(kHourPageDownKeysym);
  shown = RegionChangedFrom(before, kVerseCounter);
  save(shown, "3-page-down.png");
  EXPECT_GT(DifferingPixels(shown, before, kVerseCounter), 0) << "Page Down did not move the text";
  EXPECT_GT(DifferingPixels(shown, before, kPaneLines), 1000);

  before = shown;
  input.Click(kScrollBarX, 560);
  shown = RegionChangedFrom(before, kVerseCounter);
  save(shown, "3-scroll-bar-click.png");
  EXPECT_GT(DifferingPixels(shown, before, kVerseCounter), 0) << "a click in the scroll bar did not page";
  EXPECT_LT(SelectionPixels(shown, kPaneLines), 100) << "a click in the scroll bar selected text";

  before = shown;
  const int thumb = ThumbMiddle(shown);
  ASSERT_GT(thumb, 0) << "no scroll bar thumb in the pane";
  input.Drag(kScrollBarX, thumb, kScrollBarX, 400);
  shown = RegionChangedFrom(before, kVerseCounter);
  save(shown, "3-scroll-bar-drag.png");
  EXPECT_GT(DifferingPixels(shown, before, kVerseCounter), 0) << "dragging the thumb did not move the text";
  EXPECT_GT(ThumbMiddle(shown), thumb + 100) << "the thumb did not stay where it was dragged";

  // The go-to box takes a reference: the text shows John 3:16 at the top
  // (the citation copied below names the verse), and no alert comes.
  before = shown;
  input.Click(905, 685);
  input.Press('a', kHourControlKeysym);
  input.Type("John 3:16");
  input.Press(kHourReturnKeysym);
  shown = RegionChangedFrom(before, kPaneLines);
  save(shown, "3-goto.png");
  EXPECT_GT(DifferingPixels(shown, before, kPaneLines), 1000) << "the go-to box moved nothing";
  EXPECT_GT(DifferingPixels(shown, before, kVerseCounter), 0);

  // 4. Copying: some characters of John 3:16 dragged over (the verse's start
  // stands on the top line), Edit > Copy puts exactly those on the clipboard;
  // Edit > Copy Special > Copy with Citation puts them with the reference.
  const std::string john = VerseText(pictures + "kjv.txt", "John 3:16");
  ASSERT_FALSE(john.empty());
  before = shown;
  input.Drag(200, 196, 370, 196);
  shown = RegionChangedFrom(before, kPaneLines);
  save(shown, "4-selected.png");
  EXPECT_GT(SelectionPixels(shown, QRect(200, 183, 170, 30)), 500) << "the drag selected nothing";
  // The highlight runs from the press to the release, to the nearest
  // character edges.
  const auto [selectedFrom, selectedTo] = HighlightEnds(shown, 186);
  EXPECT_NEAR(selectedFrom, 200, 10);
  EXPECT_NEAR(selectedTo, 370, 10);
  QGuiApplication::clipboard()->clear();
  input.Click(55, 10);
  shown = ScreenChangedFrom(shown);
  save(shown, "4-edit-menu.png");
  input.Click(82, 111);
  const std::string copied = ClipboardText();
  std::ofstream(pictures + "clipboard.txt") << copied;
  // About one character for each 7 or 8 pixels dragged over.
  EXPECT_GE(copied.size(), 15u) << "copied: " << copied;
  EXPECT_LE(copied.size(), 35u) << "copied: " << copied;
  EXPECT_NE(john.find(copied), std::string::npos) << "copied \"" << copied << "\" is not of John 3:16: " << john;
  shown = RegionChangedFrom(shown, QRect(40, 20, 300, 250));
  QGuiApplication::clipboard()->clear();
  input.Click(55, 10);
  shown = ScreenChangedFrom(shown);
  input.Click(100, 236);
  shown = ScreenChangedFrom(shown);
  save(shown, "4-copy-special.png");
  input.Click(420, 261);
  const std::string cited = ClipboardText();
  std::ofstream(pictures + "clipboard-citation.txt") << cited;
  EXPECT_EQ(cited.rfind(copied + "\n", 0), 0u) << "copied with citation: " << cited;
  EXPECT_NE(cited.find("(John 3:16"), std::string::npos) << "no reference with the words: " << cited;
  shown = RegionChangedFrom(shown, QRect(40, 20, 560, 300));
  // The keyboard's Ctrl+C copies the same selection as Edit > Copy did.
  QGuiApplication::clipboard()->clear();
  input.Press('c', kHourControlKeysym);
  const std::string keyed = ClipboardText();
  std::ofstream(pictures + "clipboard-ctrl-c.txt") << keyed;
  EXPECT_EQ(keyed, copied) << "Ctrl+C did not copy the selection";

  // 5. The window shrunk and grown back to its size shows what it showed:
  // nothing it drew at the smaller size, nor the blank it gained, is left.
  before = Screen();
  ASSERT_TRUE(input.ResizeWindowAt(500, 400, 700, 500));
  shown = RegionChangedFrom(before, QRect(0, 0, kWindowWidth, kWindowHeight));
  save(shown, "5-shrunk.png");
  EXPECT_GT(DifferingPixels(shown, before, QRect(700, 0, 300, 700)), 1000) << "the window kept its size";
  ASSERT_TRUE(input.ResizeWindowAt(300, 300, kWindowWidth, kWindowHeight));
  shown = RegionChangedFrom(shown, QRect(700, 0, 300, 700));
  save(shown, "5-grown.png");
  EXPECT_LT(DifferingPixels(shown, before, QRect(0, 0, kWindowWidth, kWindowHeight)), 50)
      << "the grown window differs from how it was before the shrink";

  // 6. A search in the new text: the cursor into the entry, "love" and
  // Return lists the verses and marks the hit words.
  const int barsBefore = PixelsOfColour(shown, HitBarColour());
  input.Click(400, 100);
  input.Type("love");
  input.Press(kHourReturnKeysym);
  // A new tab reads its entry as references: the word is offered as a words
  // search, and Yes lists its verses.
  EXPECT_TRUE(WaitForLog(h, "a words search offered")) << ReadDebugLog(h);
  shown = HourSettled(shown);
  save(shown, "6-words-offer.png");
  input.Click(574, 329);
  if (!WaitForLog(h, "Search result installed")) {
    input.Click(574, 329);
    input.Press(kHourReturnKeysym);
  }
  EXPECT_TRUE(WaitForLog(h, "Search result installed: 3110 verses")) << ReadDebugLog(h);
  std::this_thread::sleep_for(std::chrono::seconds(1));
  shown = Screen();
  save(shown, "6-love.png");
  EXPECT_GT(PixelsOfColour(shown, HitBarColour()), barsBefore + 50) << "the hit words are not marked";
  // Each "Love" follows a quote and a blank: its bar starts under its "L".
  const TBarStarts bars = BarStarts(shown, kPaneLines);
  EXPECT_GT(bars.bars, 0) << "no bars under the hit words";
  EXPECT_EQ(bars.early, 0) << bars.early << " of " << bars.bars << " bars begin before their word";
  EXPECT_EQ(ReadDebugLog(h).find("Unknown error"), std::string::npos) << ReadDebugLog(h);

  // 6b. Importing a Bible of the same name again asks before replacing it;
  // cancelling leaves the text as it was.
  const auto madeTime = fs::last_write_time(made);
  const auto madeSize = fs::file_size(made);
  input.Click(19, 10);
  shown = ScreenChangedFrom(shown);
  input.Click(72, 84);
  shown = ScreenChangedFrom(shown);
  input.Click(290, 290);
  shown = HourSettled(shown);
  ASSERT_TRUE(fileDialogShown()) << "no file dialog for the second import";
  input.Click(480, 463);
  input.Type(pictures + "kjv.txt");
  input.Press(kHourReturnKeysym);
  const size_t nameDialogs = ReadDebugLog(h).rfind("Dialog opened: TNewUserBibleNameDlg");
  for (auto until = HourClock::now() + std::chrono::seconds(10);
       HourClock::now() < until && ReadDebugLog(h).rfind("Dialog opened: TNewUserBibleNameDlg") == nameDialogs;
       std::this_thread::sleep_for(kHourPoll)) {
  }
  shown = HourSettled(shown);
  input.Click(500, 291);
  input.Press('a', kHourControlKeysym);
  input.Type("KJV");
  input.Press(kHourReturnKeysym);
  EXPECT_TRUE(WaitForLog(h, "already exists. Replace it with the imported text?")) << ReadDebugLog(h);
  shown = HourSettled(shown);
  save(shown, "6-replace-question.png");
  input.Press(kHourEscapeKeysym);
  shown = HourSettled(shown);
  save(shown, "6-replace-declined.png");
  EXPECT_EQ(fs::last_write_time(made), madeTime) << "the text was replaced after all";
  EXPECT_EQ(fs::file_size(made), madeSize);

  // 7. File > Exit ends the program cleanly; the next start brings the
  // search window back on the imported text.
  input.Click(19, 10);
  shown = ScreenChangedFrom(shown);
  save(shown, "7-file-menu.png");
  input.Click(44, 569);
  EXPECT_EQ(WaitForProgramEnd(pid), 0) << ReadDebugLog(h);
  std::ofstream(pictures + "debug-first-run.log") << ReadDebugLog(h);
  // Each run writes a log of its own: the first run's goes, so the one read
  // next is the second run's.
  std::error_code ec;
  fs::remove_all(h + "Quorvandel Logs", ec);
  const size_t reopened = 0;
  pid = SpawnProgram(program, h, std::string());
  ASSERT_GT(pid, 0);
  for (auto until = HourClock::now() + std::chrono::seconds(30);
       HourClock::now() < until && ReadDebugLog(h).find("Search result installed: 3110 verses", reopened) == std::string::npos;
       std::this_thread::sleep_for(kHourPoll)) {
  }
  // The search window comes back with its result.
  EXPECT_NE(ReadDebugLog(h).find("Search result installed: 3110 verses", reopened), std::string::npos)
      << ReadDebugLog(h);
  std::this_thread::sleep_for(std::chrono::seconds(2));
  save(Screen(), "7-restarted.png");
  EXPECT_EQ(FinishProgram(pid), 0);
  std::ofstream(pictures + "debug.log") << ReadDebugLog(h);
}

TEST_F(FirstHourStart, ANewUserImportsReadsAndSearchesABible) {
  if (std::getenv(kHourFolderVariable) != nullptr) GTEST_SKIP() << "the display side runs the other test";
  if (const std::string why = WhyNoDisplayRun(); !why.empty()) GTEST_SKIP() << why;
  const std::string folder = BuildPicturesFolder("first-hour");
  for (const auto& old : fs::directory_iterator(folder)) fs::remove_all(old.path());
  SetStringsResourcesFolder(QVN_RESOURCES_DIR);
  TImportBase base;
  std::string problem;
  const bool loaded = LoadBuiltInImportBase(base, problem);
  SetStringsResourcesFolder("");
  ASSERT_TRUE(loaded) << problem;
  WritePlainTextBible(base, folder + "kjv.txt");
  ASSERT_TRUE(RunTestOnDisplay(kHourChildTest, kHourFolderVariable, folder));
  for (const char* name : {"1-start.png", "2-title-dialog.png", "2-opened.png", "3-goto.png", "4-selected.png",
                           "5-grown.png", "6-love.png", "7-restarted.png"}) {
    const QImage picture(QString::fromStdString(folder + name));
    ASSERT_FALSE(picture.isNull()) << name;
    EXPECT_GT(ShareOfPaintedPixels(picture), 0.05) << name << ": the screen goes blank";
  }
}
