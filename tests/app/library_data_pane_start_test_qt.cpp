// The program started for real on a virtual X display, on a home that holds
// a tagged Greek text, a tagged English text and the word map that aligns
// them: the toolbar's Library button shows the Library, the map's name typed
// into its search field lists the map's row, and a double click on that row
// opens the map's first text in a search window with the map's pane beside
// it. Each step leaves a picture in the pictures folder.

#include <gtest/gtest.h>

#include <QImage>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "foundation/string_arrays.h"
#include "settings/files/general_settings.h"
#include "support/painted_pixels_qt.h"
#include "support/program_start.h"
#include "support/screen_pictures_qt.h"
#include "support/text_module_writer.h"
#include "support/word_map_writer.h"

namespace {

namespace fs = std::filesystem;

constexpr char kDataPaneFolderVariable[] = "QVN_LIBRARY_DATA_PANE_PICTURES";
constexpr char kDataPaneChildTest[] = "LibraryDataPaneStart.StepsOnTheDisplay";
// The toolbar's Library button, its only button.
constexpr int kDataPaneLibraryX = 47;
constexpr int kDataPaneLibraryY = 41;

// Every verse of both texts says the same five words; the word map pairs
// the n-th word of one with the n-th word of the other.
const char* const kDataPaneGreek[] = {"en", "arche", "logos", "kai", "theos"};
const char* const kDataPaneEnglish[] = {"in", "beginning", "word", "and", "god"};
constexpr int kDataPaneVerses = 9;

// A tagged text of the nine verses of the writers' two books, each verse the
// words in order; the lexical form of a word is the word with the suffix.
TTextModuleSpec DataPaneTextSpec(const std::string& name, int32_t language, const char* const (&words)[5],
                               const std::string& lexicalSuffix) {
  TTextModuleSpec spec;
  spec.moduleName = name;
  spec.language = language;
  spec.tagged = true;
  std::vector<std::string> sorted(std::begin(words), std::end(words));
  std::sort(sorted.begin(), sorted.end());
  spec.textWords = sorted;
  spec.tags = {"N-NSM", "C"};
  for (const std::string& word : sorted) spec.lexicalForms.push_back(word + lexicalSuffix);
  spec.verseStarts.clear();
  spec.codes.clear();
  spec.wordVerses.assign(sorted.size(), {});
  for (int verse = 1; verse <= kDataPaneVerses; ++verse) {
    spec.verseStarts.push_back(static_cast<int32_t>(spec.codes.size()));
    std::string text;
    std::vector<int16_t> ends;
    for (const char* word : words) {
      const auto code = static_cast<int32_t>(std::find(sorted.begin(), sorted.end(), word) - sorted.begin()) + 1;
      spec.codes.push_back(code);
      spec.lexicalCodes.push_back(code);
      spec.tagCodes.push_back(std::string(word) == "kai" || std::string(word) == "and" ? 2 : 1);
      spec.wordVerses[static_cast<size_t>(code - 1)].push_back(verse);
      if (!text.empty()) text += ' ';
      text += word;
      ends.push_back(static_cast<int16_t>(text.size()));
    }
    spec.entries.push_back({text, ends, {}});
  }
  return spec;
}

// The two texts in the home's text library (the Greek one first, so that a
// new search tab searches it), the word map beside them and the general
// settings listing it, as an earlier run that installed it leaves them.
void WriteDataPaneHome(const std::string& home) {
  const std::string texts = home + "Quorvandel/Modules/Texts/";
  fs::create_directories(texts);
  ASSERT_TRUE(WriteTextModule(DataPaneTextSpec("GNTT", 2, kDataPaneGreek, "")).WriteFile(texts + "GNTT.qvt"));
  ASSERT_TRUE(WriteTextModule(DataPaneTextSpec("ENGT", 1, kDataPaneEnglish, "-lex")).WriteFile(texts + "ENGT.qvt"));
  TWordMapSpec map;
  const std::vector<int32_t> values = {1, 2, 3, 4, 5};
  const std::vector<int32_t> columns(values.size(), 1);
  for (const char* name : {"GNTT", "ENGT"}) {
    TWordMapTextSpec text;
    text.name = name;
    for (int verse = 1; verse <= kDataPaneVerses; ++verse) text.verses.push_back({verse, values, columns});
    map.texts.push_back(text);
  }
  ASSERT_TRUE(WriteWordMapFile(map).WriteFile(texts + "aligned.awmap"));

  const std::string prefs = home + "Quorvandel Preferences/";
  fs::create_directories(prefs);
  std::ofstream(prefs + "Text Library.apref")
      << "[{\"com.brackwyn.settings.numDataTypes\":1,\"com.brackwyn.settings.library.folder\":["
      << "{\"folderrec.name\":\"GNTT\",\"folderrec.path\":\"Quorvandel\\\\Modules\\\\Texts\\\\GNTT.qvt\"},"
      << "{\"folderrec.name\":\"ENGT\",\"folderrec.path\":\"Quorvandel\\\\Modules\\\\Texts\\\\ENGT.qvt\"}]}]";
  bool error = false;
  TGeneralSettingsFile general(prefs + "General.apref", error);
  ASSERT_FALSE(error);
  TDefaultRec rec;
  rec.fWordMapFiles->Add("aligned.awmap");
  WriteGeneralSettings(general, rec, true);
  std::ofstream(prefs + "Quorvandel Registry.json")
      << "{\"HKEY_CURRENT_USER\\\\Software\\\\Brackwyn\\\\Quorvandel\":{\"toolbarNew\":{\"text\":\"1,1,\"}}}";
  fs::create_directories(home + "Quorvandel Files/Preferences");
  std::ofstream(home + "Quorvandel Files/Preferences/miscellaneous.apref") << "{\"defaultstartupmode\":1}";
}

// The screen position the library logs after "the first at ".
bool DataPaneRowPoint(const std::string& line, int& x, int& y) {
  const size_t at = line.find("the first at ");
  if (at == std::string::npos) return false;
  return std::sscanf(line.c_str() + at + 13, "%d,%d", &x, &y) == 2;
}

}  // namespace

TEST(LibraryDataPaneStart, StepsOnTheDisplay) {
  const char* pictures = DisplaySideFolder(kDataPaneFolderVariable);
  if (pictures == nullptr) GTEST_SKIP() << "runs only on an X display, started by the test below";
  const std::string program = GetProgramFolderPath() + "QuorvandelZelka";
  ASSERT_TRUE(fs::exists(program)) << program;
  TTempFolder home;
  WriteDataPaneHome(home.Path());
  if (HasFatalFailure()) return;

  const pid_t pid = SpawnProgram(program, home.Path(), std::string());
  ASSERT_GT(pid, 0);
  ASSERT_TRUE(WaitForLog(home.Path(), "TMyProg.DoIdle first turn")) << ReadDebugLog(home.Path());
  const QImage before = PaintedScreen();
  TFakeInput input;
  ASSERT_TRUE(input.Ready()) << "no X test extension";
  input.Click(kDataPaneLibraryX, kDataPaneLibraryY);
  const bool opened = WaitForLog(home.Path(), "Library window opened");
  const QImage library = ScreenSettled(before);
  ASSERT_TRUE(library.save(QString::fromLocal8Bit(pictures) + "/library.png", "PNG"));

  input.Type("aligned");
  const bool searched = WaitForLog(home.Path(), "Library search \"aligned\"");
  const QImage matches = ScreenSettled(library);
  ASSERT_TRUE(matches.save(QString::fromLocal8Bit(pictures) + "/matches.png", "PNG"));
  const std::string line = LastLogLine(home.Path(), "Library search \"aligned\"");
  int x = 0, y = 0;
  const bool placed = DataPaneRowPoint(line, x, y);
  if (placed) {
    input.Click(x, y);
    std::this_thread::sleep_for(std::chrono::milliseconds(600));
    input.Clicks(x, y, 2);
  }
  const bool paneAdded = WaitForLog(home.Path(), "Data pane of \"aligned.awmap\"");
  const QImage after = ScreenSettled(matches);
  ASSERT_TRUE(after.save(QString::fromLocal8Bit(pictures) + "/map-pane.png", "PNG"));

  const std::string log = ReadDebugLog(home.Path());
  EXPECT_EQ(FinishProgram(pid), 0) << log;
  EXPECT_TRUE(opened) << log;
  EXPECT_TRUE(searched) << log;
  EXPECT_TRUE(placed) << line;
  EXPECT_TRUE(paneAdded) << log;
  EXPECT_NE(log.find("Data pane of \"aligned.awmap\" beside \"GNTT\": added"), std::string::npos) << log;
}

TEST(LibraryDataPaneStart, AWordMapRowOpensItsTextWithTheMapPane) {
  if (const std::string why = WhyNoDisplayRunFrom(kDataPaneFolderVariable); !why.empty()) GTEST_SKIP() << why;
  const std::string folder = BuildPicturesFolder("library-data-pane");
  ASSERT_TRUE(RunTestOnDisplay(kDataPaneChildTest, kDataPaneFolderVariable, folder));
  const QImage library(QString::fromStdString(folder + "library.png"));
  const QImage pane(QString::fromStdString(folder + "map-pane.png"));
  ASSERT_FALSE(library.isNull());
  ASSERT_FALSE(pane.isNull());
  EXPECT_NE(library, pane) << "nothing changed on the screen";
}
