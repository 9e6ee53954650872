// The first start with no texts, button by button along the main window's
// toolbar, on the program started for real on a virtual X display: every
// button drawn enabled opens what it offers, every button drawn greyed does
// nothing; the overflow button offers the buttons that did not fit (the
// tutorials among them), and the New drop-down's Search Tab says how to get
// a text in when there is none. Every step leaves a picture in the build
// tree's "pictures/toolbar-walk" folder.

#include <gtest/gtest.h>

#include <QColor>
#include <QImage>
#include <QRect>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "foundation/data_folders.h"
#include "support/program_start.h"
#include "support/screen_pictures_qt.h"
#include "support/temp_path_override.h"

namespace {

namespace fs = std::filesystem;

constexpr char kWalkFolderVariable[] = "QVN_TOOLBAR_WALK_FOLDER";
constexpr char kWalkChildTest[] = "ToolbarWalkStart.EveryButtonOnTheDisplay";
constexpr unsigned long kWalkEscapeKeysym = 0xff1b;
constexpr unsigned long kWalkReturnKeysym = 0xff0d;
constexpr int kWalkToolbarY = 41;

// The buttons of the 1000-pixel-wide main window, by the middle of their
// labels, and the overflow button at the toolbar's end.
struct TWalkButton {
  const char* name;
  int x;
};
constexpr TWalkButton kWalkButtons[] = {
    {"new", 33},       {"library", 89},          {"daily-reading", 170}, {"analytics", 256},
    {"word-study", 337}, {"instant-details", 433}, {"highlight", 523},     {"stack", 588},
    {"notes", 642},    {"user-tools", 711},      {"amplify", 784},       {"workspaces", 862},
};
constexpr int kWalkOverflowX = 985;

// Below the toolbar: where the drop-downs, dialogs and windows show.
const QRect kWalkBelowToolbar(0, 60, 1280, 740);

int WalkDiffering(const QImage& a, const QImage& b, const QRect& r) {
  int count = 0;
  for (int y = r.top(); y <= r.bottom(); ++y)
    for (int x = r.left(); x <= r.right(); ++x) count += a.pixel(x, y) != b.pixel(x, y) ? 1 : 0;
  return count;
}

// A label drawn enabled is black; a greyed one is mid-grey at its darkest.
bool WalkLabelEnabled(const QImage& image, int x) {
  int darkest = 255;
  for (int y = kWalkToolbarY - 7; y <= kWalkToolbarY + 6; ++y)
    for (int dx = -18; dx <= 18; ++dx) darkest = std::min(darkest, qGray(image.pixel(x + dx, y)));
  return darkest < 100;
}

// The screen once it has held still for a moment (a drop-down fading in,
// a dialog laid out).
}  // namespace

// The part that runs on the display (only when the test below starts it).
TEST(ToolbarWalkStart, EveryButtonOnTheDisplay) {
  const char* folder = std::getenv(kWalkFolderVariable);
  if (folder == nullptr || QGuiApplication::platformName() != "xcb")
    GTEST_SKIP() << "runs only on an X display, started by the toolbar walk test";
  const std::string pictures = std::string(folder) + "/";
  const std::string program = GetProgramFolderPath() + "QuorvandelZelka";
  ASSERT_TRUE(fs::exists(program)) << program;
  TTempFolder home;
  const std::string& h = home.Path();
  auto save = [&](const QImage& image, const std::string& name) {
    EXPECT_TRUE(image.save(QString::fromStdString(pictures + name), "PNG")) << name;
  };
  TFakeInput input;
  ASSERT_TRUE(input.Ready()) << "no X test extension";

  const pid_t pid = SpawnProgram(program, h, std::string());
  ASSERT_GT(pid, 0);
  ASSERT_TRUE(WaitForLog(h, "TMyProg.DoIdle first turn")) << ReadDebugLog(h);
  std::this_thread::sleep_for(std::chrono::seconds(1));
  const QImage start = PaintedScreen();
  save(start, "1-start.png");

  // 1. Each button: an enabled one opens its drop-down below the toolbar
  // (Escape closes it again); a greyed one changes nothing.
  std::vector<std::string> enabled;
  for (const TWalkButton& button : kWalkButtons) {
    // The Library button opens no drop-down but the Library in the window,
    // which Escape leaves open (the library window test walks it).
    if (std::string(button.name) == "library") continue;
    const QImage before = Screen();
    const bool active = WalkLabelEnabled(before, button.x);
    input.Click(button.x, kWalkToolbarY);
    if (active) {
      enabled.push_back(button.name);
      const QImage shown = ScreenSettled(before);
      save(shown, std::string("2-") + button.name + ".png");
      EXPECT_GT(WalkDiffering(shown, before, kWalkBelowToolbar), 300) << button.name << " opened nothing";
      input.Press(kWalkEscapeKeysym);
      const QImage closed = ScreenSettled(shown);
      EXPECT_LT(WalkDiffering(closed, start, kWalkBelowToolbar), 50) << button.name << "'s drop-down stayed open";
    } else {
      std::this_thread::sleep_for(std::chrono::milliseconds(1500));
      const QImage shown = Screen();
      save(shown, std::string("2-") + button.name + "-greyed.png");
      EXPECT_EQ(WalkDiffering(shown, before, kWalkBelowToolbar), 0) << "the greyed " << button.name << " did something";
    }
  }
  std::ofstream(pictures + "enabled.txt") << [&] {
    std::string list;
    for (const std::string& name : enabled) list += name + "\n";
    return list;
  }();
  // Making something new and finding things are there from the start.
  for (const char* name : {"new", "notes", "user-tools"})
    EXPECT_NE(std::find(enabled.begin(), enabled.end(), name), enabled.end()) << name << " is greyed at the start";

  // 2. The overflow button offers the buttons that did not fit; the
  // tutorials one opens its levels.
  QImage before = Screen();
  input.Click(kWalkOverflowX, kWalkToolbarY);
  QImage shown = ScreenSettled(before);
  save(shown, "3-overflow.png");
  EXPECT_GT(WalkDiffering(shown, before, kWalkBelowToolbar), 300) << "the overflow button opened nothing";
  before = shown;
  input.Click(1020, 66);
  shown = ScreenSettled(before);
  save(shown, "3-tutorials.png");
  EXPECT_GT(WalkDiffering(shown, before, kWalkBelowToolbar), 300) << "Tutorials offered nothing";
  input.Press(kWalkEscapeKeysym);
  input.Press(kWalkEscapeKeysym);
  shown = ScreenSettled(shown);

  // 3. New > Search Tab with no text installed: a message says how to
  // import one, and Return closes it.
  before = shown;
  input.Click(33, kWalkToolbarY);
  shown = ScreenSettled(before);
  input.Click(60, 88);
  EXPECT_TRUE(WaitForLog(h, "No text is installed yet")) << ReadDebugLog(h);
  shown = ScreenSettled(shown);
  save(shown, "4-no-text.png");
  input.Press(kWalkReturnKeysym);
  shown = ScreenSettled(shown);
  save(shown, "4-closed.png");
  EXPECT_LT(WalkDiffering(shown, start, kWalkBelowToolbar), 50) << "the message did not close";

  const std::string log = ReadDebugLog(h);
  EXPECT_EQ(log.find("Unknown error"), std::string::npos) << log;
  EXPECT_EQ(FinishProgram(pid), 0);
  std::ofstream(pictures + "debug.log") << ReadDebugLog(h);
}

TEST(ToolbarWalkStart, EveryButtonDoesItsJobOrIsGreyed) {
  if (std::getenv(kWalkFolderVariable) != nullptr) GTEST_SKIP() << "the display side runs the other test";
  if (const std::string why = WhyNoDisplayRun(); !why.empty()) GTEST_SKIP() << why;
  const std::string folder = BuildPicturesFolder("toolbar-walk");
  for (const auto& old : fs::directory_iterator(folder)) fs::remove_all(old.path());
  ASSERT_TRUE(RunTestOnDisplay(kWalkChildTest, kWalkFolderVariable, folder));
  for (const char* name : {"1-start.png", "2-new.png", "3-overflow.png", "4-no-text.png"}) {
    const QImage picture(QString::fromStdString(folder + name));
    ASSERT_FALSE(picture.isNull()) << name;
    EXPECT_GT(ShareOfPaintedPixels(picture), 0.05) << name << ": the screen goes blank";
  }
}
