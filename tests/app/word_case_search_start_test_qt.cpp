// A Unicode user Bible whose words differ only in case ("love" and "Love"),
// searched in the program started for real on a virtual X display: the
// exact form "=love" lists the verses of "love" only, "=Love" those of
// "Love", and "lov*" every verse with a word that begins with "lov" as typed.
// Each search leaves a picture in the pictures folder.

#include <gtest/gtest.h>

#include <QImage>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

#include "foundation/data_folders.h"
#include "framework/strings_file.h"
#include "study/import/user_bible_command.h"
#include "study/import/user_bible_file.h"
#include "study/import/user_bible_import.h"
#include "support/painted_pixels_qt.h"
#include "support/program_start.h"
#include "support/screen_pictures_qt.h"
#include "support/shipped_string_lists.h"
#include "support/temp_path_override.h"

namespace {

namespace fs = std::filesystem;

constexpr char kCaseFolderVariable[] = "QVN_WORD_CASE_FOLDER";
constexpr char kCaseChildTest[] = "WordCaseSearchStart.OnTheDisplay";
constexpr char kCaseModule[] = "CASE.qvn2";
constexpr unsigned long kCaseReturnKeysym = 0xff0d;
constexpr unsigned long kCaseEndKeysym = 0xff57;
constexpr unsigned long kCaseBackSpaceKeysym = 0xff08;

// Which verses (0-based line numbers) hold which forms.
bool HasLove(int line) { return line % 100 == 7; }
bool HasCapitalLove(int line) { return line % 1000 == 3; }
bool HasLoved(int line) { return line % 400 == 9; }

// Verses of every book of the built-in versification, UTF-8 ("café" in
// some), with "Love" opening a few and "love" and "loved" inside others.
std::string CaseBibleText(const TImportBase& base, int& verses) {
  std::string text;
  verses = 0;
  for (size_t b = 0; b < base.chapterVerses.size(); ++b) {
    std::string name = base.names[b];
    std::erase(name, ' ');
    if (b == 21) name = "Song";
    for (size_t c = 0; c < base.chapterVerses[b].size(); ++c) {
      for (int v = 1; v <= base.chapterVerses[b][c]; ++v, ++verses) {
        text += name + ' ' + std::to_string(c + 1) + ':' + std::to_string(v) + ' ';
        if (HasCapitalLove(verses)) text += "Love is patient, ";
        text += "and it came to pass";
        if (HasLove(verses)) text += " that they showed love";
        if (HasLoved(verses)) text += " and were loved";
        if (verses % 50 == 0) text += " at the caf\xC3\xA9";
        text += ", so the word was heard in verse " + std::to_string(v) + ".\r";
      }
    }
  }
  return text;
}

int CountLines(int verses, bool (*has)(int)) {
  int count = 0;
  for (int line = 0; line < verses; ++line)
    if (has(line)) ++count;
  return count;
}

// Types the entry's new text over the old one and runs it.
void SearchFor(TFakeInput& input, const std::string& entry) {
  input.Click(300, 100);
  input.Press(kCaseEndKeysym);
  for (int n = 0; n < 12; ++n) input.Press(kCaseBackSpaceKeysym);
  input.Type(entry);
  input.Press(kCaseReturnKeysym);
}

size_t CaseLogCount(const std::string& home, const std::string& text) {
  const std::string log = ReadDebugLog(home);
  size_t count = 0;
  for (size_t at = log.find(text); at != std::string::npos; at = log.find(text, at + 1)) ++count;
  return count;
}

// Waits (with a bound) for one more "Search result installed" line and
// answers the newest.
std::string NextResult(const std::string& home, size_t before) {
  const std::string mark = "Search result installed";
  for (auto until = std::chrono::steady_clock::now() + std::chrono::seconds(30);
       std::chrono::steady_clock::now() < until; std::this_thread::sleep_for(std::chrono::milliseconds(50))) {
    if (CaseLogCount(home, mark) <= before) continue;
    const std::string log = ReadDebugLog(home);
    const size_t at = log.rfind(mark);
    return log.substr(at, log.find('\n', at) - at);
  }
  return "no search result";
}

class WordCaseSearchStart : public ShippedStringListsTest {};

}  // namespace

// The part that runs on the display (only when the test below starts it).
TEST_F(WordCaseSearchStart, OnTheDisplay) {
  const char* folder = std::getenv(kCaseFolderVariable);
  if (folder == nullptr || QGuiApplication::platformName() != "xcb")
    GTEST_SKIP() << "runs only on an X display, started by the word case test";
  const std::string pictures = std::string(folder) + "/";
  const std::string program = GetProgramFolderPath() + "QuorvandelZelka";
  ASSERT_TRUE(fs::exists(program)) << program;
  TTempFolder home;
  const std::string& h = home.Path();
  fs::create_directories(h + "Quorvandel/Modules/Texts");
  fs::copy_file(pictures + kCaseModule, h + "Quorvandel/Modules/Texts/" + kCaseModule);
  fs::create_directories(h + "Quorvandel Preferences");
  std::ofstream(h + "Quorvandel Preferences/Text Library.apref")
      << "[{\"com.brackwyn.settings.numDataTypes\":1,\"com.brackwyn.settings.library.folder\":"
      << "[{\"folderrec.name\":\"CASE\",\"folderrec.path\":\"Quorvandel\\\\Modules\\\\Texts\\\\" << kCaseModule
      << "\"}]}]";
  fs::create_directories(h + "Quorvandel Files/Preferences");
  std::ofstream(h + "Quorvandel Files/Preferences/miscellaneous.apref") << "{\"defaultstartupmode\":1}";
  std::ofstream(h + "Quorvandel Files/Preferences/searchtab.apref")
      << "{\"fieldtypenum\":1,\"defaultflexsearch\":false}";
  std::ifstream counts(pictures + "counts.txt");
  int love = 0, capitalLove = 0, anyLov = 0;
  counts >> love >> capitalLove >> anyLov;
  ASSERT_GT(love, 0);

  const pid_t pid = SpawnProgram(program, h, std::string());
  ASSERT_GT(pid, 0);
  ASSERT_TRUE(WaitForLog(h, "Search tab opened")) << ReadDebugLog(h);
  QImage shown = PaintedScreen();
  TFakeInput input;
  ASSERT_TRUE(input.Ready()) << "no X test extension";

  struct Step {
    const char* entry;
    int verses;
    const char* picture;
  };
  const Step steps[] = {
      {"=love", love, "1-exact-love.png"},
      {"=Love", capitalLove, "2-exact-capital-love.png"},
      {"lov*", anyLov, "3-lov-prefix.png"},
  };
  for (const Step& step : steps) {
    SCOPED_TRACE(step.entry);
    const size_t before = CaseLogCount(h, "Search result installed");
    SearchFor(input, step.entry);
    const std::string result = NextResult(h, before);
    EXPECT_EQ(result.rfind("Search result installed: " + std::to_string(step.verses) + " verses", 0), 0u)
        << result;
    shown = ScreenChangedFrom(shown);
    EXPECT_TRUE(shown.save(QString::fromStdString(pictures + step.picture), "PNG")) << step.picture;
  }
  EXPECT_EQ(FinishProgram(pid), 0);
  std::ofstream(pictures + "debug.log") << ReadDebugLog(h);
}

TEST_F(WordCaseSearchStart, ExactFormsAndPrefixesKeepTheirCase) {
  if (std::getenv(kCaseFolderVariable) != nullptr) GTEST_SKIP() << "the display side runs the other test";
  if (const std::string why = WhyNoDisplayRun(); !why.empty()) GTEST_SKIP() << why;
  const std::string folder = BuildPicturesFolder("word-case");
  for (const auto& old : fs::directory_iterator(folder)) fs::remove_all(old.path());

  // The user Bible as the import makes it from a UTF-8 text.
  SetStringsResourcesFolder(QVN_RESOURCES_DIR);
  TImportBase base;
  std::string problem;
  const bool loaded = LoadBuiltInImportBase(base, problem);
  SetStringsResourcesFolder("");
  ASSERT_TRUE(loaded) << problem;
  int verses = 0;
  TImportContext ctx;
  ctx.base = &base;
  ctx.unicode = true;
  ASSERT_TRUE(BuildUserBible(ctx, CaseBibleText(base, verses)));
  TUserBibleHeader header;
  MakeUserBibleVersionInfo("CASE", true, 1, 0, false, false, header.info);
  for (int16_t book : ctx.details.bookNumbers) {
    header.abbreviations.push_back(base.abbreviations[static_cast<size_t>(book - 1)]);
    header.names.push_back(base.names[static_cast<size_t>(book - 1)]);
  }
  ASSERT_TRUE(WriteUserBibleModule(folder + kCaseModule, MakeUserBibleModule(header, ctx.details)));
  const int anyLov = CountLines(verses, [](int line) { return HasLove(line) || HasLoved(line); });
  std::ofstream(folder + "counts.txt") << CountLines(verses, HasLove) << ' ' << CountLines(verses, HasCapitalLove)
                                       << ' ' << anyLov << '\n';

  ASSERT_TRUE(RunTestOnDisplay(kCaseChildTest, kCaseFolderVariable, folder));
  for (const char* name : {"1-exact-love.png", "2-exact-capital-love.png", "3-lov-prefix.png"}) {
    const QImage picture(QString::fromStdString(folder + name));
    ASSERT_FALSE(picture.isNull()) << name;
    EXPECT_GT(ShareOfPaintedPixels(picture), 0.05) << name << ": the screen goes blank";
  }
}
