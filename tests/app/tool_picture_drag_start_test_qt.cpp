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
#include <string>
#include <thread>

#include "modules/tools/tool_file_writer.h"
#include "support/program_start.h"
#include "support/screen_pictures_qt.h"
#include "support/tool_program_qt.h"

namespace {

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
  TToolProgramRun run(kPictureDragFolderVariable);
  if (!run.OnDisplay()) GTEST_SKIP() << "runs only on an X display, started by the picture-drag test";
  QImage shown;
  ASSERT_NO_FATAL_FAILURE(run.StartWithToolOpened(PictureTool(), "Lexp.qvn2", "Tool window opened on LEXP", shown));
  // "picture", the third word of the article, carries the link.
  const QPoint link = WordCentre(shown, kPaneLinesArea, 3);
  ASSERT_GE(link.x(), 0) << "the article's text is not in the pane";

  // With Alt held the press and the move drag nothing.
  run.input.HoldKey(kDragAltKeysym, true);
  run.input.ButtonDown(link.x(), link.y());
  run.input.MoveHeld(link.x(), link.y(), kDropX, kDropY);
  std::this_thread::sleep_for(std::chrono::milliseconds(700));
  QImage during = Screen();
  run.Save(during, "2-alt-drag.png");
  run.input.ButtonUp();
  run.input.HoldKey(kDragAltKeysym, false);
  EXPECT_EQ(FadedPicturePixels(during, QPoint(kDropX, kDropY)), 0) << "a picture went with the pointer with Alt held";
  shown = ScreenSettled(during);

  // Without Alt the picture itself, faded, goes with the pointer.
  run.input.ButtonDown(link.x(), link.y());
  run.input.MoveHeld(link.x(), link.y(), kDropX, kDropY);
  const bool started = WaitForLog(run.home, "Tool window picture drag 1");
  run.input.MoveHeld(kDropX, kDropY, kDropX + 10, kDropY + 10);
  std::this_thread::sleep_for(std::chrono::milliseconds(700));
  during = Screen();
  run.Save(during, "3-drag.png");
  run.input.Press(kDragEscapeKeysym);
  run.input.ButtonUp();
  EXPECT_TRUE(started) << ReadDebugLog(run.home);
  EXPECT_GT(FadedPicturePixels(during, QPoint(kDropX + 10, kDropY + 10)), kPictureWidth * kPictureHeight / 2)
      << "the faded picture does not follow the pointer";

  EXPECT_EQ(run.Finish("debug.log"), 0);
  // The drag with Alt held never started.
  const std::string log = ReadDebugLog(run.home);
  EXPECT_EQ(log.find("Tool window picture drag 1"), log.rfind("Tool window picture drag 1"));
}

TEST(ToolPictureDragStart, APictureLinkDragsItsPictureButNotWithAlt) {
  if (const std::string why = WhyNoDisplayRunFrom(kPictureDragFolderVariable); !why.empty()) GTEST_SKIP() << why;
  const std::string folder = FreshPicturesFolder("tool-picture-drag");
  ASSERT_TRUE(RunTestOnDisplay(kPictureDragChildTest, kPictureDragFolderVariable, folder));
}
