// The external web sites in the program started for real on a virtual X
// display: after a search with a word selected in the tab's text, Amplify >
// Web Sites lists the user's enabled sites (a fresh home has the fourteen
// enabled built-in ones). Each step leaves a picture in the build tree's
// "pictures/web-sites" folder.

#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QImage>
#include <QRect>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

#include "foundation/data_folders.h"
#include "support/painted_pixels_qt.h"
#include "support/program_start.h"
#include "support/screen_pictures_qt.h"
#include "support/temp_path_override.h"

namespace {

namespace fs = std::filesystem;

constexpr char kSitesFolderVariable[] = "QVN_WEB_SITES_PICTURES";
constexpr char kSitesChildTest[] = "WebSitesStart.StepsOnTheDisplay";
constexpr unsigned long kSitesReturnKeysym = 0xff0d;
constexpr unsigned long kSitesEscapeKeysym = 0xff1b;

constexpr int kSitesBarY = 10;
constexpr int kAmplifyTitleX = 244;
constexpr int kSitesWordX = 300, kSitesWordY = 420;
constexpr int kSitesRowHeight = 25;
// The enabled built-in sites a fresh home starts with.
constexpr int kEnabledSites = 14;

bool SitesWhite(QRgb p) { return p == qRgb(255, 255, 255); }

// The white inside of the menu box that holds the point.
QRect SitesMenuBoxAt(const QImage& shown, int x, int y) {
  if (!SitesWhite(shown.pixel(x, y))) return QRect();
  int left = x, right = x, top = y, bottom = y;
  while (left > 0 && SitesWhite(shown.pixel(left - 1, y))) --left;
  while (right < shown.width() - 1 && SitesWhite(shown.pixel(right + 1, y))) ++right;
  while (top > 0 && SitesWhite(shown.pixel(left, top - 1))) --top;
  while (bottom < shown.height() - 1 && SitesWhite(shown.pixel(left, bottom + 1))) ++bottom;
  return QRect(QPoint(left, top), QPoint(right, bottom));
}

// Waits (with a bound) until a menu box of at least that height shows at the
// point (the white page beside the menu is cut up by its lines of text).
QRect WaitForSitesMenuBox(int x, int y, QImage& shown, int minHeight = kSitesRowHeight) {
  for (auto until = std::chrono::steady_clock::now() + std::chrono::seconds(5);
       std::chrono::steady_clock::now() < until; std::this_thread::sleep_for(std::chrono::milliseconds(50))) {
    shown = Screen();
    const QRect box = SitesMenuBoxAt(shown, x, y);
    if (!box.isNull() && box.height() >= minHeight && box.width() < 600) return box;
  }
  return QRect();
}

void PrepareSitesHome(const std::string& home) {
  WriteHomeText(home, 31000);
  fs::create_directories(home + "Quorvandel Files/Preferences");
  std::ofstream(home + "Quorvandel Files/Preferences/miscellaneous.apref") << "{\"defaultstartupmode\":1}";
  std::ofstream(home + "Quorvandel Files/Preferences/searchtab.apref")
      << "{\"fieldtypenum\":1,\"defaultflexsearch\":false}";
}

}  // namespace

// The part that runs on the display (only when the test below starts it).
TEST(WebSitesStart, StepsOnTheDisplay) {
  const char* folder = std::getenv(kSitesFolderVariable);
  if (folder == nullptr || QGuiApplication::platformName() != "xcb")
    GTEST_SKIP() << "runs only on an X display, started by the web sites test";
  const std::string pictures = std::string(folder) + "/";
  const std::string program = GetProgramFolderPath() + "QuorvandelZelka";
  ASSERT_TRUE(fs::exists(program)) << program;
  TTempFolder home;
  PrepareSitesHome(home.Path());
  const std::string& h = home.Path();
  auto save = [&](const QImage& image, const char* name) {
    EXPECT_TRUE(image.save(QString::fromStdString(pictures + name), "PNG")) << name;
  };

  const pid_t pid = SpawnProgram(program, h, std::string());
  ASSERT_GT(pid, 0);
  ASSERT_TRUE(WaitForLog(h, "Search tab opened")) << ReadDebugLog(h);
  QImage shown = PaintedScreen();
  TFakeInput input;
  ASSERT_TRUE(input.Ready()) << "no X test extension";

  for (char c : std::string("love")) input.Press(static_cast<unsigned long>(c));
  input.Press(kSitesReturnKeysym);
  ASSERT_TRUE(WaitForLog(h, "Search result installed")) << ReadDebugLog(h);
  shown = ScreenChangedFrom(shown);
  input.Click(kSitesWordX, kSitesWordY);
  input.Click(kSitesWordX, kSitesWordY);
  shown = ScreenChangedFrom(shown);
  save(shown, "1-selected.png");

  input.Click(kAmplifyTitleX, kSitesBarY);
  const QRect amplify = WaitForSitesMenuBox(kAmplifyTitleX, 24, shown);
  save(shown, "2-amplify-menu.png");
  ASSERT_FALSE(amplify.isNull()) << "the Amplify menu did not open";
  // Web Sites is the last item but one.
  const int sitesY = amplify.bottom() - kSitesRowHeight - kSitesRowHeight / 2 + 1;
  input.MoveTo(kAmplifyTitleX + 30, sitesY);
  const QRect sites = WaitForSitesMenuBox(amplify.right() + 8, sitesY, shown, 4 * kSitesRowHeight);
  save(shown, "3-web-sites.png");
  ASSERT_FALSE(sites.isNull()) << "the Web Sites submenu did not open";
  std::ofstream(pictures + "submenu.txt") << sites.height() << "\n";
  // One row per enabled site, and no more: the disabled one is left out.
  EXPECT_GE(sites.height(), kEnabledSites * kSitesRowHeight - 10) << "the enabled sites are not all listed";
  EXPECT_LT(sites.height(), (kEnabledSites + 1) * kSitesRowHeight) << "a disabled site is listed";
  input.Press(kSitesEscapeKeysym);
  input.Press(kSitesEscapeKeysym);
  shown = ScreenChangedFrom(shown);

  EXPECT_EQ(FinishProgram(pid), 0) << ReadDebugLog(h);
  std::ofstream(pictures + "debug.log") << ReadDebugLog(h);
}

TEST(WebSitesStart, TheWebSitesSubmenuListsTheEnabledSites) {
  if (std::getenv(kSitesFolderVariable) != nullptr) GTEST_SKIP() << "the display side runs the other test";
  if (const std::string why = WhyNoDisplayRun(); !why.empty()) GTEST_SKIP() << why;
  const std::string folder = BuildPicturesFolder("web-sites");
  ASSERT_TRUE(RunTestOnDisplay(kSitesChildTest, kSitesFolderVariable, folder));
  for (const char* name : {"1-selected.png", "3-web-sites.png"}) {
    const QImage picture(QString::fromStdString(folder + name));
    ASSERT_FALSE(picture.isNull()) << name;
    EXPECT_GT(ShareOfPaintedPixels(picture), 0.05) << name << ": the screen goes blank";
  }
}
