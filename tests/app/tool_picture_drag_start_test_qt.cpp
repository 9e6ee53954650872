// A picture link in a tool's text, used on the program started for real on a
// virtual X display: pressing on it and moving away drags the picture itself,
// faded, under the pointer; with Alt held the same press and move drag
// nothing. Pictures go to the build tree's "pictures/tool-picture-drag"
// folder.

#include <gtest/gtest.h>

#include <QBuffer>
#include <QColor>
#include <QImage>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

#include "foundation/data_folders.h"
#include "modules/tools/tool_file_writer.h"
#include "support/program_start.h"
#include "support/screen_pictures_qt.h"
#include "support/temp_path_override.h"

namespace {

namespace fs = std::filesystem;

constexpr char kPictureDragFolderVariable[] = "QVN_TOOL_PICTURE_DRAG_FOLDER";
constexpr char kPictureDragChildTest[] = "ToolPictureDragStart.OnTheDisplay";
constexpr unsigned long kDragReturnKeysym = 0xff0d;
constexpr unsigned long kDragEscapeKeysym = 0xff1b;
constexpr unsigned long kDragAltKeysym = 0xffe9;
// The pane's first lines, where the link stands.
const QRect kPaneLinesArea(4, 172, 900, 40);
// Where the drag is taken: an empty part of the pane, well away from the text.
constexpr int kDropX = 600;
constexpr int kDropY = 450;
// The picture: a block of strong red.
constexpr int kPictureWidth = 80;
constexpr int kPictureHeight = 60;

std::string PictureBytes() {
  // Red in shades, so the stored picture is more than a few bytes (tools
  // keep no pictures that small).
  QImage image(kPictureWidth, kPictureHeight, QImage::Format_ARGB32);
  uint32_t seed = 7;
  for (int y = 0; y < kPictureHeight; ++y)
    for (int x = 0; x < kPictureWidth; ++x) {
      seed = seed * 1103515245u + 12345u;
      image.setPixelColor(x, y, QColor(200 + static_cast<int>((seed >> 16) % 41), 0, 0));
    }
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  image.save(&buffer, "PNG");
  return bytes.toStdString();
}

// A dictionary of one article whose text links "picture" to the tool's
// first embedded picture.
TToolFileSpec PictureTool() {
  TToolFileSpec spec;
  spec.docName = "LEXP";
  spec.language = 1;
  spec.flags |= 1 << 4;
  spec.fields = {{"Titles", 1, {"lamp"}, {}, {}}, {"English", 1, {"picture"}, {}, {}}};
  spec.articleTitle = {1};
  spec.titles = {"lamp"};
  spec.articleStart = {1};
  spec.entryTexts = {"lamp see picture of it\r"};
  spec.entryWordEnds = {{4, 8, 16, 19, 22}};
  spec.entryWordTotals = {5};
  spec.entryStyles = {{{0, 0, 12, 0, 1, 0, 0}}};
  spec.hypers = {{{9, 16, 2000, 1, 0}}};
  const std::string picture = PictureBytes();
  spec.pictureStarts = {0, static_cast<int32_t>(picture.size())};
  spec.pictureData = picture;
  return spec;
}

// The middle of the nth word (from 1) of the first line of dark ink in the
// area: words are runs of inked columns split by gaps of at least 4 pixels
// (x < 0 when there are fewer words).
QPoint WordCentre(const QImage& image, const QRect& area, int nth) {
  int top = -1, bottom = -1;
  auto dark = [&](int x, int y) {
    const QColor c = image.pixelColor(x, y);
    return c.red() + c.green() + c.blue() < 300;
  };
  for (int y = area.top(); y <= area.bottom(); ++y) {
    bool inked = false;
    for (int x = area.left(); x <= area.right() && !inked; ++x) inked = dark(x, y);
    if (inked && top < 0) top = y;
    if (inked) bottom = y;
    if (!inked && top >= 0) break;
  }
  if (top < 0) return QPoint(-1, -1);
  int word = 0, start = -1, gap = 0;
  for (int x = area.left(); x <= area.right(); ++x) {
    bool inked = false;
    for (int y = top; y <= bottom && !inked; ++y) inked = dark(x, y);
    if (inked) {
      if (start < 0 || gap >= 4) {
        if (start >= 0 && word == nth) break;
        ++word;
        start = x;
      }
      gap = 0;
    } else if (start >= 0 && ++gap == 4 && word == nth) {
      return QPoint((start + x - 4) / 2, (top + bottom) / 2);
    }
  }
  return QPoint(-1, -1);
}

// Pixels near the point that show the picture faded over a light ground.
int FadedPicturePixels(const QImage& image, QPoint at) {
  int count = 0;
  const QRect around(at.x() - kPictureWidth, at.y() - kPictureHeight, 2 * kPictureWidth, 2 * kPictureHeight);
  for (int y = std::max(around.top(), 0); y <= std::min(around.bottom(), image.height() - 1); ++y)
    for (int x = std::max(around.left(), 0); x <= std::min(around.right(), image.width() - 1); ++x) {
      const QColor c = image.pixelColor(x, y);
      // 0.6 of a strong red over white is about (240, 102, 102).
      if (c.red() > 200 && c.green() > 70 && c.green() < 140 && std::abs(c.green() - c.blue()) < 20) ++count;
    }
  return count;
}

}  // namespace

TEST(ToolPictureDragStart, OnTheDisplay) {
  const char* folder = std::getenv(kPictureDragFolderVariable);
  if (folder == nullptr || QGuiApplication::platformName() != "xcb")
    GTEST_SKIP() << "runs only on an X display, started by the picture-drag test";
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
  fs::create_directories(h + "Downloads");
  const std::string source = h + "Downloads/Lexp.qvn2";
  ASSERT_TRUE(WriteToolFile(PictureTool()).WriteFile(source));

  pid_t pid = SpawnProgram(program, h, std::string());
  ASSERT_GT(pid, 0);
  ASSERT_TRUE(WaitForLog(h, "TMyProg.DoIdle first turn")) << ReadDebugLog(h);
  std::this_thread::sleep_for(std::chrono::seconds(1));
  QImage shown = PaintedScreen();

  OpenFileByMenu(input, source);
  ASSERT_TRUE(WaitForLog(h, "Tool window opened on LEXP")) << ReadDebugLog(h);
  shown = ScreenSettled(shown);
  save(shown, "1-opened.png");
  // "picture", the third word of the article, carries the link.
  const QPoint link = WordCentre(shown, kPaneLinesArea, 3);
  ASSERT_GE(link.x(), 0) << "the article's text is not in the pane";

  // With Alt held the press and the move drag nothing.
  input.HoldKey(kDragAltKeysym, true);
  input.ButtonDown(link.x(), link.y());
  input.MoveHeld(link.x(), link.y(), kDropX, kDropY);
  std::this_thread::sleep_for(std::chrono::milliseconds(700));
  QImage during = Screen();
  save(during, "2-alt-drag.png");
  input.ButtonUp();
  input.HoldKey(kDragAltKeysym, false);
  EXPECT_EQ(FadedPicturePixels(during, QPoint(kDropX, kDropY)), 0) << "a picture went with the pointer with Alt held";
  shown = ScreenSettled(during);

  // Without Alt the picture itself, faded, goes with the pointer.
  input.ButtonDown(link.x(), link.y());
  input.MoveHeld(link.x(), link.y(), kDropX, kDropY);
  const bool started = WaitForLog(h, "Tool window picture drag 1");
  input.MoveHeld(kDropX, kDropY, kDropX + 10, kDropY + 10);
  std::this_thread::sleep_for(std::chrono::milliseconds(700));
  during = Screen();
  save(during, "3-drag.png");
  input.Press(kDragEscapeKeysym);
  input.ButtonUp();
  EXPECT_TRUE(started) << ReadDebugLog(h);
  EXPECT_GT(FadedPicturePixels(during, QPoint(kDropX + 10, kDropY + 10)), kPictureWidth * kPictureHeight / 2)
      << "the faded picture does not follow the pointer";

  EXPECT_EQ(FinishProgram(pid), 0);
  std::ofstream(pictures + "debug.log") << ReadDebugLog(h);
  // The drag with Alt held never started.
  const std::string log = ReadDebugLog(h);
  EXPECT_EQ(log.find("Tool window picture drag 1"), log.rfind("Tool window picture drag 1"));
}

TEST(ToolPictureDragStart, APictureLinkDragsItsPictureButNotWithAlt) {
  if (std::getenv(kPictureDragFolderVariable) != nullptr) GTEST_SKIP() << "the display side runs the other test";
  if (const std::string why = WhyNoDisplayRun(); !why.empty()) GTEST_SKIP() << why;
  const std::string folder = BuildPicturesFolder("tool-picture-drag");
  for (const auto& old : fs::directory_iterator(folder)) fs::remove_all(old.path());
  ASSERT_TRUE(RunTestOnDisplay(kPictureDragChildTest, kPictureDragFolderVariable, folder));
}
