// The program started for real on a virtual X display, driven as a user
// drives it: the Notes menu's Open Notes File offers the open notes files
// of a search window to choose from, the Search Commands submenu's field
// command asks for the field's start or end before it goes into the entry,
// and a triple-clicked line of a word statistics report runs a new search
// for it. Each step leaves a picture in the build tree's pictures folder.

#include <gtest/gtest.h>

#include <QClipboard>
#include <QGuiApplication>
#include <QImage>
#include <QRect>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>
#include <chrono>

#include "foundation/data_folders.h"
#include "support/painted_pixels_qt.h"
#include "support/program_start.h"
#include "support/screen_pictures_qt.h"
#include "support/temp_path_override.h"

namespace {

namespace fs = std::filesystem;

constexpr char kAnalysisFolderVariable[] = "QVN_ANALYSIS_DIALOGS_PICTURES";
constexpr unsigned long kAnalysisReturn = 0xff0d;
constexpr unsigned long kAnalysisAlt = 0xffe9;
constexpr unsigned long kAnalysisDown = 0xff54;
constexpr unsigned long kAnalysisControl = 0xffe3;
constexpr unsigned long kAnalysisEnd = 0xff57;
// The main window is 1000x700 at the screen's top left (no window manager).
// The toolbar's Notes drop-down, its New Notes File… (lower by an item and a
// separator once a notes file is listed), the question whether to make
// another file, and the name dialog's OK.
constexpr int kAnNotesButtonX = 642, kAnNotesButtonY = 41;
constexpr int kAnNewNotesItemX = 690, kAnNewNotesItemY = 94;
constexpr int kAnSecondNotesItemDrop = 25;
constexpr int kAnQuestionYesX = 602, kAnQuestionYesY = 333;
constexpr int kAnNameOkX = 526, kAnNameOkY = 382;
constexpr int kAnNameFieldX = 500, kAnNameFieldY = 341;
// The search tab's entry across the whole window; the Search menu and its
// Search Commands row.
constexpr int kAnEntryY = 100, kAnEntryLeft = 10;
// The notes choice (its layout centred on the window): the list's first
// and second rows, Open and Cancel.
constexpr int kAnNotesRowX = 420, kAnFirstNotesRowY = 247, kAnSecondNotesRowY = 264;
constexpr int kAnNotesOpenX = 526, kAnNotesOpenY = 471;
constexpr int kAnNotesCancelX = 622, kAnNotesCancelY = 471;
constexpr int kAnSearchMenuX = 99, kAnSearchMenuY = 10;
constexpr int kAnSearchCommandsRowX = 150, kAnSearchCommandsRowY = 108;
// The toolbar's Analytics button; the right edge of the window, where a
// search tab opened beside the report stands.
constexpr int kAnAnalyticsX = 256, kAnAnalyticsY = 41;
const QRect kAnNewTabArea(740, 90, 250, 400);
// The word of the report's line "love = 32", under the line of the word.
constexpr int kAnFormLineX = 436, kAnFormLineY = 217;
// The submenu's [POSITION] row, and the field dialog's Cancel, OK and "The
// end of the field".
constexpr int kAnPositionRowX = 446, kAnPositionRowY = 586;
constexpr int kAnFieldCancelX = 612, kAnFieldCancelY = 398;
constexpr int kAnFieldOkX = 516, kAnFieldOkY = 398;
constexpr int kAnFieldEndX = 366, kAnFieldEndY = 354;
// The Notes menu's Open Notes File.
constexpr int kAnOpenNotesRowX = 243, kAnOpenNotesRowY = 238;

// The program on a fresh home, its pictures and logs kept in the folder the
// display side was given.
struct TAnalysisRun {
  TAnalysisRun() : folder(DisplaySideFolder(kAnalysisFolderVariable)) {}
  bool OnDisplay() const { return folder != nullptr; }

  const char* const folder;
  const std::string pictures = folder != nullptr ? std::string(folder) + "/" : std::string();
  TTempFolder homeFolder;
  const std::string& home = homeFolder.Path();
  TFakeInput input;
  pid_t pid = -1;
  QImage shown;

  void Save(const char* name) const {
    EXPECT_TRUE(shown.save(QString::fromStdString(pictures + name), "PNG")) << name;
  }
  // Starts the program on a home holding the generated text, searched as words.
  void Start(bool searchWindowAtStart = false) {
    const std::string program = GetProgramFolderPath() + "QuorvandelZelka";
    ASSERT_TRUE(fs::exists(program)) << program;
    ASSERT_TRUE(input.Ready()) << "no X test extension";
    WriteHomeWordsSearchText(home, 3100);
    if (searchWindowAtStart)
      std::ofstream(home + "Quorvandel Files/Preferences/miscellaneous.apref") << "{\"defaultstartupmode\":1}";
    pid = SpawnProgram(program, home, std::string());
    ASSERT_GT(pid, 0);
    ASSERT_TRUE(WaitForLog(home, "TMyProg.DoIdle first turn")) << ReadDebugLog(home);
    shown = ScreenHeldStill(PaintedScreen());
  }
  // File > New Search Window.
  void NewSearchWindow() {
    const size_t opened = LogCount(home, "Search tab opened");
    input.Press('f', kAnalysisAlt);
    input.Press('n');
    ASSERT_TRUE(WaitForMoreLog(home, "Search tab opened", opened)) << ReadDebugLog(home);
    shown = ScreenSettled(shown);
  }
  // Types the word into the focused entry and runs the search.
  void Search(const std::string& word) {
    const size_t installed = LogCount(home, "Search result installed");
    input.Type(word);
    input.Press(kAnalysisReturn);
    ASSERT_TRUE(WaitForMoreLog(home, "Search result installed", installed)) << ReadDebugLog(home);
    shown = ScreenSettled(shown);
  }
  void Click(int x, int y) {
    input.Click(x, y);
    shown = ScreenSettled(shown);
  }
  // The toolbar's Notes drop-down, New Notes File…, the name typed over the
  // suggested one and OK; after the first file a question asks whether to
  // make another. Waits for the file in the notes folder.
  void NewNotesFile(const std::string& name, bool another) {
    const size_t asked = LogCount(home, "Dialog opened: TUserFileNameDlg");
    Click(kAnNotesButtonX, kAnNotesButtonY);
    input.Click(kAnNewNotesItemX, kAnNewNotesItemY + (another ? kAnSecondNotesItemDrop : 0));
    if (another) {
      shown = ScreenSettled(shown);
      input.Click(kAnQuestionYesX, kAnQuestionYesY);
    }
    ASSERT_TRUE(WaitForMoreLog(home, "Dialog opened: TUserFileNameDlg", asked)) << ReadDebugLog(home);
    shown = ScreenSettled(shown);
    input.Click(kAnNameFieldX, kAnNameFieldY);
    input.Press('a', kAnalysisControl);
    input.Type(name);
    shown = ScreenSettled(shown);
    Save(("0-" + name + ".png").c_str());
    input.Click(kAnNameOkX, kAnNameOkY);
    fs::path made;
    for (int i = 0; i < 200 && made.empty(); ++i) {
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
      made = NotesFile(name);
    }
    ASSERT_FALSE(made.empty()) << name << ReadDebugLog(home);
    shown = ScreenSettled(shown);
  }
  // The notes file of that name, wherever under home the program made it.
  fs::path NotesFile(const std::string& name) const {
    std::error_code ec;
    for (auto it = fs::recursive_directory_iterator(home, ec); it != fs::recursive_directory_iterator();
         it.increment(ec)) {
      if (ec) break;
      if (it->path().filename() == name + ".zazorovo") return it->path();
    }
    return {};
  }
  // The entry's whole text, selected and copied to the clipboard.
  std::string CopiedEntry() {
    QGuiApplication::clipboard()->clear();
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    input.Press('a', kAnalysisControl);
    input.Press('c', kAnalysisControl);
    std::string copied;
    for (int i = 0; i < 100 && copied.empty(); ++i) {
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
      copied = QGuiApplication::clipboard()->text().toStdString();
    }
    return copied;
  }
  int Finish(const char* logName) {
    const int status = FinishProgram(pid);
    std::ofstream(pictures + logName) << ReadDebugLog(home);
    return status;
  }
};

std::string NotesFileBytes(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// Runs the display side of the test and looks at its pictures.
void RunAnalysisDisplayTest(const char* child, const char* pictures, std::initializer_list<const char*> names) {
  if (const std::string why = WhyNoDisplayRunFrom(kAnalysisFolderVariable); !why.empty()) GTEST_SKIP() << why;
  const std::string folder = FreshPicturesFolder(pictures);
  ASSERT_TRUE(RunTestOnDisplay(child, kAnalysisFolderVariable, folder));
  for (const char* name : names) {
    const QImage picture(QString::fromStdString(folder + name));
    ASSERT_FALSE(picture.isNull()) << name;
    EXPECT_GT(ShareOfPaintedPixels(picture), 0.05) << name << ": the screen goes blank";
  }
}

}  // namespace

TEST(AnalysisDialogsStart, NotesChoiceOnTheDisplay) {
  TAnalysisRun run;
  if (!run.OnDisplay()) GTEST_SKIP() << "runs only on an X display, started by the notes choice test";
  ASSERT_NO_FATAL_FAILURE(run.Start());
  ASSERT_NO_FATAL_FAILURE(run.NewNotesFile("First Notes", false));
  ASSERT_NO_FATAL_FAILURE(run.NewNotesFile("Second Notes", true));
  run.Save("1-two-notes-files.png");
  ASSERT_NO_FATAL_FAILURE(run.NewSearchWindow());
  run.Save("2-search-window.png");
  const std::string firstBefore = NotesFileBytes(run.NotesFile("First Notes"));
  const std::string secondBefore = NotesFileBytes(run.NotesFile("Second Notes"));
  // Notes > Open Notes File: both files are open and fit the window's text,
  // so the user is asked which one.
  auto openNotesFile = [&run](const char* picture) {
    run.input.Press('n', kAnalysisAlt);
    run.shown = ScreenSettled(run.shown);
    run.Save(picture);
    run.input.Click(kAnOpenNotesRowX, kAnOpenNotesRowY);
  };
  openNotesFile("3-notes-menu.png");
  ASSERT_TRUE(WaitForLog(run.home, "Dialog opened: TUserNotesDialog")) << ReadDebugLog(run.home);
  run.shown = ScreenSettled(run.shown);
  run.Save("4-notes-choice.png");
  const QImage choice = run.shown;
  // Both files listed: the first row selected, the second in ink, the
  // third empty.
  const QRect firstRow(kAnNotesRowX - 80, kAnFirstNotesRowY - 6, 200, 12);
  const QRect secondRow(kAnNotesRowX - 80, kAnSecondNotesRowY - 6, 200, 12);
  const QRect thirdRow = secondRow.translated(0, kAnSecondNotesRowY - kAnFirstNotesRowY);
  EXPECT_NE(choice.copy(firstRow), choice.copy(thirdRow)) << "the first file is not listed";
  EXPECT_GT(DarkPixels(choice, secondRow), 20) << "the second file is not listed";
  EXPECT_EQ(DarkPixels(choice, thirdRow), 0) << "more than two files are listed";
  // Cancel opens nothing and asks again next time.
  run.Click(kAnNotesCancelX, kAnNotesCancelY);
  run.Save("5-cancelled.png");
  EXPECT_NE(run.shown, choice) << "the choice stayed open";
  openNotesFile("6-notes-menu-again.png");
  EXPECT_TRUE(WaitForMoreLog(run.home, "Dialog opened: TUserNotesDialog", 1)) << ReadDebugLog(run.home);
  run.shown = ScreenSettled(run.shown);
  run.Save("7-notes-choice-again.png");
  // The second file and Open: a note of the window's verse opens in it.
  run.Click(kAnNotesRowX, kAnSecondNotesRowY);
  run.Save("8-second-chosen.png");
  run.Click(kAnNotesOpenX, kAnNotesOpenY);
  run.Save("9-note-opened.png");
  EXPECT_EQ(NotesFileBytes(run.NotesFile("First Notes")), firstBefore);
  EXPECT_EQ(NotesFileBytes(run.NotesFile("Second Notes")), secondBefore);
  // The note editor cannot be kept in a session: the quit names it, on the
  // window's verse in the chosen file, and keeps the last session.
  run.Finish("debug.log");
  const std::string log = ReadDebugLog(run.home);
  EXPECT_NE(log.find("KJVB B1 1:1 \u2014 Second Notes"), std::string::npos) << log;
  EXPECT_EQ(log.find("\u2014 First Notes"), std::string::npos) << log;
  EXPECT_EQ(LogCount(run.home, "Dialog opened: TUserNotesDialog"), 2u) << log;
}

// Without any notes file, Notes > Open Notes File starts the first one: it
// is made in the notes folder and opened on the window's verse.
TEST(AnalysisDialogsStart, FirstNotesFileOnTheDisplay) {
  TAnalysisRun run;
  if (!run.OnDisplay()) GTEST_SKIP() << "runs only on an X display, started by the first notes file test";
  ASSERT_NO_FATAL_FAILURE(run.Start());
  ASSERT_NO_FATAL_FAILURE(run.NewSearchWindow());
  run.input.Press('n', kAnalysisAlt);
  run.shown = ScreenSettled(run.shown);
  run.input.Click(kAnOpenNotesRowX, kAnOpenNotesRowY);
  auto anyNotesFile = [&run] {
    std::error_code ec;
    for (auto it = fs::recursive_directory_iterator(run.home, ec); it != fs::recursive_directory_iterator();
         it.increment(ec)) {
      if (ec) break;
      if (it->path().extension() == ".zazorovo") return it->path();
    }
    return fs::path();
  };
  fs::path made;
  for (int i = 0; i < 200 && made.empty(); ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    made = anyNotesFile();
  }
  ASSERT_FALSE(made.empty()) << ReadDebugLog(run.home);
  run.shown = ScreenSettled(run.shown);
  run.Save("1-first-notes.png");
  // Nothing to choose from: no choice is offered, the new file is opened.
  run.Finish("debug.log");
  const std::string log = ReadDebugLog(run.home);
  EXPECT_EQ(LogCount(run.home, "Dialog opened: TUserNotesDialog"), 0u) << log;
  EXPECT_NE(log.find("KJVB B1 1:1 \u2014 My Notes"), std::string::npos) << log;
}

TEST(AnalysisDialogsStart, FieldCommandOnTheDisplay) {
  TAnalysisRun run;
  if (!run.OnDisplay()) GTEST_SKIP() << "runs only on an X display, started by the field command test";
  // A window of File > New, whose entry has the keys from the start: the
  // Search menu's entry commands must be offered there too.
  ASSERT_NO_FATAL_FAILURE(run.Start());
  ASSERT_NO_FATAL_FAILURE(run.NewSearchWindow());
  run.input.Type("love ");
  run.shown = ScreenSettled(run.shown);
  run.Save("1-typed.png");
  const QImage typed = run.shown;
  // Its field command asks which end of the field is meant; Cancel leaves
  // the entry as it was.
  auto openFieldDialog = [&run](const char* picture) {
    run.Click(kAnSearchMenuX, kAnSearchMenuY);
    run.input.MoveTo(kAnSearchCommandsRowX, kAnSearchCommandsRowY);
    run.shown = ScreenSettled(run.shown);
    run.input.MoveTo(kAnPositionRowX, kAnSearchCommandsRowY);
    const size_t opened = LogCount(run.home, "Dialog opened: TFieldDialog");
    run.input.Click(kAnPositionRowX, kAnPositionRowY);
    ASSERT_TRUE(WaitForMoreLog(run.home, "Dialog opened: TFieldDialog", opened)) << ReadDebugLog(run.home);
    run.shown = ScreenSettled(run.shown);
    run.Save(picture);
  };
  ASSERT_NO_FATAL_FAILURE(openFieldDialog("3-field-dialog.png"));
  run.Click(kAnFieldCancelX, kAnFieldCancelY);
  run.Save("4-cancelled.png");
  EXPECT_EQ(run.CopiedEntry(), "love ") << "Cancel changed the entry";
  run.shown = ScreenSettled(run.shown);
  run.input.Press(kAnalysisEnd);

  // The end of the field and OK: the command goes in at the caret with the
  // word of that end and a blank before its closing bracket.
  ASSERT_NO_FATAL_FAILURE(openFieldDialog("5-field-dialog-again.png"));
  run.Click(kAnFieldEndX, kAnFieldEndY);
  run.Save("6-end-chosen.png");
  run.Click(kAnFieldOkX, kAnFieldOkY);
  run.shown = ScreenSettled(run.shown);
  run.Save("7-inserted.png");
  // The entry reads "love [POSITION end ]" now: more ink in it than the
  // typed word alone left.
  const QRect entryStrip(kAnEntryLeft, kAnEntryY - 8, 300, 16);
  EXPECT_GT(DarkPixels(run.shown, entryStrip), DarkPixels(typed, entryStrip) + 100) << "nothing was inserted";
  EXPECT_EQ(run.Finish("debug.log"), 0);
}

TEST(AnalysisDialogsStart, StatisticsLineSearchOnTheDisplay) {
  TAnalysisRun run;
  if (!run.OnDisplay()) GTEST_SKIP() << "runs only on an X display, started by the statistics line test";
  ASSERT_NO_FATAL_FAILURE(run.Start());
  ASSERT_NO_FATAL_FAILURE(run.NewSearchWindow());
  ASSERT_NO_FATAL_FAILURE(run.Search("love"));
  run.Save("1-searched.png");
  const size_t built = LogCount(run.home, "Statistics report built");
  // The toolbar's Analytics, Word Statistics past the heading, the two
  // graphs and the disabled Tables heading.
  run.Click(kAnAnalyticsX, kAnAnalyticsY);
  for (int n = 0; n < 4; ++n) run.input.Press(kAnalysisDown);
  run.input.Press(kAnalysisReturn);
  ASSERT_TRUE(WaitForMoreLog(run.home, "Statistics report built", built)) << ReadDebugLog(run.home);
  run.shown = ScreenSettled(run.shown);
  run.Save("2-statistics.png");
  const QImage report = run.shown;
  // A triple click on the word of the line under the word's heading: a new
  // search tab opens beside the report on the line's form and searches it.
  const size_t installed = LogCount(run.home, "Search result installed");
  run.input.Clicks(kAnFormLineX, kAnFormLineY, 3);
  EXPECT_TRUE(WaitForMoreLog(run.home, "Search result installed", installed)) << ReadDebugLog(run.home);
  run.shown = ScreenSettled(run.shown);
  run.Save("3-line-searched.png");
  EXPECT_NE(run.shown.copy(kAnNewTabArea), report.copy(kAnNewTabArea)) << "no search tab opened for the line";
  // The line's form finds what the word found.
  const std::string found = LastLogLine(run.home, "Search result installed");
  EXPECT_NE(found.find(": 32 verses, 32 hits"), std::string::npos) << found;
  EXPECT_EQ(run.Finish("debug.log"), 0);
}

TEST(AnalysisDialogsStart, AUserChoosesAmongTwoOpenNotesFiles) {
  RunAnalysisDisplayTest("AnalysisDialogsStart.NotesChoiceOnTheDisplay", "analysis_notes_choice",
                         {"4-notes-choice.png", "9-note-opened.png"});
}

TEST(AnalysisDialogsStart, AUserWithoutNotesStartsTheFirstFile) {
  RunAnalysisDisplayTest("AnalysisDialogsStart.FirstNotesFileOnTheDisplay", "analysis_first_notes",
                         {"1-first-notes.png"});
}

TEST(AnalysisDialogsStart, AUserFinishesAFieldCommandInTheEntry) {
  RunAnalysisDisplayTest("AnalysisDialogsStart.FieldCommandOnTheDisplay", "analysis_field_command",
                         {"3-field-dialog.png", "7-inserted.png"});
}

TEST(AnalysisDialogsStart, AUserSearchesALineOfTheWordStatistics) {
  RunAnalysisDisplayTest("AnalysisDialogsStart.StatisticsLineSearchOnTheDisplay", "analysis_statistics_line",
                         {"2-statistics.png", "3-line-searched.png"});
}
