// The picture window on the toolkit: printing to PDF with and without
// scaling to the page, the detached frameless tool window (Escape, full
// screen, hand scrolling that only queues repaints) and the workspace data
// of a window with a real picture.

#include <gtest/gtest.h>

#include <memory>

#include <QApplication>
#include <QBuffer>
#include <QImage>
#include <QPainter>
#include <QNativeGestureEvent>
#include <QPointingDevice>
#include <QPrinter>
#include <QScreen>
#include <QTest>
#include <fstream>
#include <iterator>
#include <regex>

#include "foundation/setting_descriptors.h"
#include "foundation/settings_cache.h"
#include "foundation/text_sizes_colours.h"
#include "../../platform/files/file_test_temp.h"
#include "platform/data/byte_buffer.h"
#include "platform/drawing/bitmap_render.h"
#include "platform/drawing/print_render.h"
#include "platform/drawing/print_render_qt.h"
#include "platform/drawing/view_units.h"
#include "documents/printing/document_printing.h"
#include "platform/files/file.h"
#include "platform/files/file_fields.h"
#include "platform/images/pictures.h"
#include "platform/drawing/graphics_factories_qt.h"
#include "platform/fonts/font_cache.h"
#include "platform/images/pictures_qt.h"
#include "support/temp_path_override.h"
#include "platform/text/text_services.h"
#include "platform/data/style_records.h"
#include "text/layout/text_object.h"
#include "windows/picture/picture_doc.h"
#include "windows/picture/picture_navigation.h"
#include "windows/picture/picture_window_qt.h"
#include "windows/picture/tool_picture_links.h"
#include "windows/picture/note_picture_links.h"
#include "modules/notes/user_notes.h"
#include "modules/tools/helps_version.h"
#include "modules/tools/tool_file_writer.h"
#include "support/module_writer.h"

namespace {

TQuorvaPic* ImagePicture(int width, int height) {
  QImage image(width, height, QImage::Format_ARGB32_Premultiplied);
  image.fill(QColor(200, 40, 40));
  return new TQuorvaPic(MakeQtPictureBitmap(image), true);
}

// Page objects of a PDF file ("/Type /Page", not the "/Pages" tree).
int CountPicturePdfPages(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  const std::regex page("/Type\\s*/Page(?!s)");
  return static_cast<int>(std::distance(std::sregex_iterator(bytes.begin(), bytes.end(), page), std::sregex_iterator()));
}

class PictureWindowQtTest : public ::testing::Test {
 protected:
  void SetUp() override { InstallQtPictureToolkit(); }
  TTempPathOverride fPrefs;
};

}  // namespace

namespace {

// The print dialog answered with a letter-sized PDF file.
class TPdfPrintHost : public TPrintDialogHost {
 public:
  explicit TPdfPrintHost(std::string path) : fPath(std::move(path)) { SetPrintDialogHost(this); }
  ~TPdfPrintHost() override { SetPrintDialogHost(nullptr); }
  bool RunPrintDialog(TPrintDialogRecord&, std::unique_ptr<TPrintDevice>& device) override {
    device = NewPdfPrintDevice(fPath, 612, 792, 72);
    return true;
  }
  std::string fPath;
};

}  // namespace

TEST_F(PictureWindowQtTest, PrintsToPdfWithAndWithoutScalingToThePage) {
  InstallQtPrintDialogHost();
  // A print render leaves its scale behind for later bitmaps; the tests
  // after this one draw at the screen's.
  const int32_t savedScaleFactor = gLastScaleFactor;
  for (const SettingRec* margin :
       {&kSettingLeftMargin, &kSettingTopMargin, &kSettingRightMargin, &kSettingBottomMargin})
    SetDoubleSetting(*margin, 1, true);
  struct Case {
    bool scale;
    bool marquee;
    int wantPages;
  };
  // 1600 x 1600 shown pixels on letter paper less one-inch margins (468 x
  // 648 points): four tiles across and three down unscaled; a 300-pixel
  // marquee fits one page.
  const Case cases[] = {{false, false, 12}, {true, false, 1}, {false, true, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.scale << c.marquee);
    SetBoolSetting(kSettingPrintScaleGraphics, c.scale, true);
    TPictureDoc doc(nullptr, ImagePicture(800, 800));
    doc.fZoom = 4.0f;
    doc.fBaseScale = 0.5f;
    doc.UpdateScrollRanges();
    if (c.marquee) {
      Rect content;
      doc.GetContentRect(content);
      doc.SelectInRect(Rect{content.top, content.left, static_cast<int16_t>(content.top + 300),
                            static_cast<int16_t>(content.left + 300)});
    }
    SetPrintScale(&doc, 80);
    const std::string path = fPrefs.Path() + "printed.pdf";
    TPdfPrintHost host(path);
    doc.DoPrinting(false, 0);
    EXPECT_EQ(CountPicturePdfPages(path), c.wantPages);
    double scale = 0;
    GetPrintScale(&doc, scale);
    EXPECT_DOUBLE_EQ(scale, 80);  // the document's own scale is back
  }
  SetBoolSetting(kSettingPrintScaleGraphics, false, true);
  gLastScaleFactor = savedScaleFactor;
}

TEST_F(PictureWindowQtTest, DetachedWindowIsAFramelessToolThatClosesOnEscapeAndFillsTheScreen) {
  InstallPictureScreens();
  TPictureDoc doc(nullptr, ImagePicture(300, 200), true);
  TDetachedPictureWindow window(&doc);
  EXPECT_TRUE(window.windowFlags() & Qt::FramelessWindowHint);
  EXPECT_EQ(window.windowFlags() & Qt::WindowType_Mask, Qt::Tool);
  window.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
  doc.ToggleFullScreen();
  window.ApplyWindowRect();
  const QRect screen = window.screen()->geometry();
  EXPECT_TRUE(window.geometry().contains(screen)) << window.geometry().width() << "x" << window.geometry().height();
  QTest::keyClick(&window, Qt::Key_Escape);
  EXPECT_FALSE(window.isVisible());
  gPictureScreenRectHook = nullptr;
}

TEST_F(PictureWindowQtTest, TheDetachedWindowDrawsTheCaptionUnderThePicture) {
  TFontBackend* fonts = GetFontBackend();
  int32_t failStep = 0;
  CreateGraphicsFactories(failStep);
  TPictureDoc doc(nullptr, ImagePicture(100, 60), true);
  TDetachedPictureWindow window(&doc);
  window.resize(500, 400);
  window.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
  // Pixels of the caption's rectangle that are not the background.
  auto inked = [&] {
    const QImage shot = window.grab().toImage();
    const Rect r = doc.CaptionRect();
    const QColor background = shot.pixelColor(2, 2);
    int count = 0;
    for (int y = r.top; y < r.bottom; ++y)
      for (int x = r.left; x < r.right; ++x) count += shot.pixelColor(x, y) != background ? 1 : 0;
    return count;
  };
  EXPECT_EQ(inked(), 0);
  doc.SetCaptionFromSource("Plate 4: Ur", false);
  // A size no earlier test drew with: its font is made with the faces just installed.
  TText* caption = doc.CaptionText();
  ASSERT_NE(caption, nullptr);
  TStyleElem style;
  style.CopyFrom(*caption->Style(1));
  style.stSize = 23;
  caption->UpdateStyleMetrics(style);
  caption->SetStyleForRange(0, caption->fLength, style);
  EXPECT_GT(inked(), 20);
  SetFontBackend(fonts);
}

TEST_F(PictureWindowQtTest, DetachedButtonsFollowTheMouseOverTheWindow) {
  TPictureDoc doc(nullptr, ImagePicture(300, 200), true);
  doc.fEntry = 3;
  doc.fAdjacentEnabled = true;
  TDetachedPictureWindow window(&doc);
  window.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
  QTest::mouseMove(&window, QPoint(5, window.height() / 2));
  EXPECT_TRUE(doc.fButtonsShown);
  EXPECT_TRUE(doc.fPriorShown);
  EXPECT_FALSE(doc.fNextShown);
  QTest::mouseMove(&window, QPoint(window.width() - 5, window.height() / 2));
  EXPECT_TRUE(doc.fNextShown);
  QEvent leave(QEvent::Leave);
  QApplication::sendEvent(&window, &leave);
  EXPECT_FALSE(doc.fButtonsShown);
  EXPECT_FALSE(doc.fNextShown);
}

TEST_F(PictureWindowQtTest, HandScrollingQueuesRepaintsWithoutRunningTheEventLoop) {
  TPictureDoc doc(nullptr, ImagePicture(3000, 2000), true);
  doc.fZoom = 2.0f;
  doc.fBaseScale = 0.5f;
  TDetachedPictureWindow window(&doc);
  window.resize(500, 400);
  window.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
  doc.UpdateScrollRanges();
  ASSERT_GT(doc.GetBarMaximum(true), 0);
  QTest::mousePress(&window, Qt::LeftButton, Qt::ControlModifier, QPoint(200, 200));
  const int paintsBefore = window.PaintCount();
  QMouseEvent move(QEvent::MouseMove, QPointF(150, 170), window.mapToGlobal(QPointF(150, 170)), Qt::LeftButton,
                   Qt::LeftButton, Qt::ControlModifier);
  QApplication::sendEvent(&window, &move);
  EXPECT_EQ(doc.fHOffset, 50);
  EXPECT_EQ(doc.fVOffset, 30);
  EXPECT_EQ(window.PaintCount(), paintsBefore);  // only queued
  QTRY_VERIFY_WITH_TIMEOUT(window.PaintCount() > paintsBefore, 2000);
  QTest::mouseRelease(&window, Qt::LeftButton, Qt::ControlModifier, QPoint(150, 170));
}

TEST_F(PictureWindowQtTest, WorkspaceDataRestoresPictureCaptionAndZoom) {
  TPictureDoc doc(nullptr, ImagePicture(120, 90));
  doc.SetCaptionFromSource("Fig. 3. The temple", false);
  doc.CaptionText()->SetRangeFace(kFaceItalic, 0, 7);
  doc.fZoom = 1.4142135f;
  doc.fModuleName = "Tool";
  doc.fEntry = 12;
  doc.fWindowName = u"\u00C9tang du Temple\u2026";  // MacRoman has both
  for (bool swap : {false, true}) {
    SCOPED_TRACE(swap);
    TByteBuffer buffer;
    int32_t pos = 0;
    bool error = false;
    doc.WriteWorkspaceData(buffer, pos, swap, error);
    ASSERT_FALSE(error);
    TPictureDoc restored(nullptr);
    int32_t at = 0;
    bool accepted = false;
    restored.ReadWorkspaceData(buffer, at, swap, accepted, error);
    ASSERT_FALSE(error);
    EXPECT_TRUE(accepted);
    EXPECT_EQ(at, pos);
    EXPECT_EQ(restored.PictureWidth(), 120);
    EXPECT_EQ(restored.PictureHeight(), 90);
    EXPECT_EQ(restored.CaptionChars(), "Fig. 3. The temple");
    ASSERT_EQ(restored.CaptionText()->fRuns, doc.CaptionText()->fRuns);
    EXPECT_EQ(restored.CaptionText()->Style(restored.CaptionText()->fRuns[0].fStyle)->stFace, kFaceItalic);
    EXPECT_EQ(restored.CaptionText()->Style(restored.CaptionText()->fRuns[1].fStyle)->stFace, 0);
    EXPECT_FLOAT_EQ(restored.fZoom, doc.fZoom);
    EXPECT_EQ(restored.fModuleName, "Tool");
    EXPECT_EQ(restored.fEntry, 12);
    EXPECT_EQ(restored.fWindowName, doc.fWindowName);
  }
}

TEST_F(PictureWindowQtTest, CaptionStylesOfOlderSavesAndOfAWhiteCaptionAreReadAsTheyWereMeant) {
  RGBColor white, plain;
  GetColorCodeRGB(13, white);
  GetColorCodeRGB(1, plain);
  struct Case {
    const char* name;
    bool whiteBackground;
    int32_t saveVersion;
    uint16_t wantRed;
  };
  const Case cases[] = {
      {"white kept on the white background", true, 2, white.red},
      {"white stored as the text colour", false, 2, plain.red},
      {"an older save counts styles from 0", true, 1, white.red},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SetBoolSetting(kSettingUseWhitePictureBackground, c.whiteBackground, true);
    TPictureDoc doc(nullptr, ImagePicture(30, 20));
    doc.SetCaptionFromSource("Ur", false);
    doc.CaptionText()->SetRangeColor(white, 0, 2);
    TByteBuffer buffer;
    int32_t pos = 0;
    bool error = false;
    doc.WriteWorkspaceData(buffer, pos, false, error);
    ASSERT_FALSE(error);
    const int32_t styles = doc.CaptionText()->fStyles.size();
    const int32_t runStyle = 360 + 2 + styles * 50 + 4;
    const int32_t style = doc.CaptionText()->fRuns[0].fStyle;
    buffer.PutInt32(328, c.saveVersion, false);
    buffer.PutInt32(runStyle, c.saveVersion < 2 ? style - 1 : style, false);
    TPictureDoc restored(nullptr);
    int32_t at = 0;
    bool accepted = false;
    restored.ReadWorkspaceData(buffer, at, false, accepted, error);
    ASSERT_FALSE(error);
    ASSERT_TRUE(accepted);
    TText* text = restored.CaptionText();
    ASSERT_EQ(text->fRuns.size(), 1u);
    EXPECT_EQ(text->fRuns[0].fStyle, style);
    EXPECT_EQ(text->Style(style)->stColor.red, c.wantRed);
  }
  SetBoolSetting(kSettingUseWhitePictureBackground, false, true);
}

TEST_F(PictureWindowQtTest, APictureCopyTakesThePictureAtItsOwnSizeWhateverTheZoom) {
  TPictureDoc doc(nullptr, ImagePicture(120, 80));
  doc.fZoom = 4.0f;
  doc.fBaseScale = 0.5f;
  bool error = true;
  TQuorvaPic* copy = nullptr;
  doc.CreatePicture(false, false, error, copy);
  ASSERT_FALSE(error);
  ASSERT_NE(copy, nullptr);
  ASSERT_TRUE(copy->HasImage()) << copy->fWidth << "x" << copy->fHeight;
  TByteBuffer data;
  copy->GetData(data);
  QImage decoded;
  ASSERT_TRUE(decoded.loadFromData(reinterpret_cast<const uchar*>(data.data.data()), int(data.GetSize())));
  const QImage* image = &decoded;
  // The copy is the picture's own rectangle (the document layer keeps a
  // 2-pixel margin off it), not the 240 x 160 shown.
  EXPECT_LE(copy->fWidth, 120u);
  EXPECT_GE(copy->fWidth, 116u);
  EXPECT_EQ(QColor(image->pixel(image->width() / 2, image->height() / 2)).red(), 200);
  delete copy;
}

TEST_F(PictureWindowQtTest, ACopyTakesThePictureAndTheStyledCaption) {
  TPictureDoc doc(nullptr, ImagePicture(120, 90));
  doc.SetCaptionFromSource("Plate 4: Ur", false);
  doc.CaptionText()->SetRangeFace(kFaceBold, 0, 5);
  doc.fZoom = 1.4142135f;
  std::unique_ptr<TPictureDoc> copy(doc.OpenCopy(false, false));
  EXPECT_EQ(copy->PictureWidth(), 120);
  EXPECT_NE(copy->fPicture, doc.fPicture);
  EXPECT_EQ(copy->CaptionChars(), "Plate 4: Ur");
  EXPECT_EQ(copy->CaptionText()->fRuns, doc.CaptionText()->fRuns);
  EXPECT_EQ(copy->CaptionText()->Style(1)->stFace, doc.CaptionText()->Style(1)->stFace);
  EXPECT_FLOAT_EQ(copy->fZoom, doc.fZoom);
}

TEST_F(PictureWindowQtTest, AWindowSavedInAWorkspaceFileComesBackWithPictureCaptionAndZoom) {
  TTempDir dir;
  TPictureDoc doc(nullptr, ImagePicture(64, 48));
  doc.SetCaptionFromSource("Plate 4: Ur", false);
  doc.fZoom = 2.828427f;
  doc.fHOffset = 40;
  dir.Write("work.qvw", "");
  TFile* file = MakeTestFile(dir, "work.qvw");
  bool error = false;
  OpenTFile(file, error);
  ASSERT_FALSE(error);
  doc.SaveToWorkspace(file, error);
  ASSERT_FALSE(error);
  FlushTFile(file);
  ASSERT_TRUE(file->SetPositionOK(0));
  int32_t kind = 0;
  ReadTFileInt32(file, kind, -1, false, file->fSwap, error);
  EXPECT_EQ(kind, 13);
  TPictureDoc restored(nullptr);
  bool accepted = false;
  restored.ReadFromWorkspace(file, accepted, error);
  EXPECT_FALSE(error);
  EXPECT_TRUE(accepted);
  EXPECT_EQ(restored.PictureWidth(), 64);
  EXPECT_EQ(restored.CaptionChars(), "Plate 4: Ur");
  EXPECT_FLOAT_EQ(restored.fZoom, doc.fZoom);
  // A file that ends inside the picture's data is refused.
  CloseTFile(file, true);
  DisposeTFile(file);
  const std::string bytes = dir.Read("work.qvw");
  dir.Write("cut.qvw", bytes.substr(0, bytes.size() - 10));
  TFile* cut = MakeTestFile(dir, "cut.qvw");
  OpenTFile(cut, error);
  ASSERT_TRUE(cut->SetPositionOK(4));
  TPictureDoc other(nullptr, ImagePicture(10, 10));
  other.ReadFromWorkspace(cut, accepted, error);
  EXPECT_TRUE(error);
  EXPECT_EQ(other.PictureWidth(), 10);
  CloseTFile(cut, false);
  DisposeTFile(cut);
}

TEST_F(PictureWindowQtTest, ANativePinchZoomsAboutTheFingers) {
  TPictureDoc doc(nullptr, ImagePicture(2000, 2000), true);
  doc.fZoom = 1.0f;
  doc.fBaseScale = 1.0f;
  TDetachedPictureWindow window(&doc);
  window.resize(600, 500);
  doc.UpdateScrollRanges();
  doc.fHOffset = 300;
  doc.fVOffset = 200;
  Rect c;
  doc.GetContentRect(c);
  const QPointF at(c.left + 100, c.top + 80);
  QNativeGestureEvent pinch(Qt::ZoomNativeGesture, QPointingDevice::primaryPointingDevice(), 2, at, at,
                            window.mapToGlobal(at), 1.0, QPointF());
  QApplication::sendEvent(&window, &pinch);
  EXPECT_FLOAT_EQ(doc.fZoom, 2.0f);
  EXPECT_NEAR((doc.fHOffset + 100) / 2.0, 300 + 100, 1.0);
  EXPECT_NEAR((doc.fVOffset + 80) / 2.0, 200 + 80, 1.0);
}

namespace {

// A module of two entries whose second picture cannot be decoded.
class TTwoPictureModule : public TPictureLinkSource {
 public:
  int32_t EntryCount() override { return 2; }
  bool ReadEntryLinks(int32_t entry, std::vector<TPictureLink>& links) override {
    links = entry == 1 ? std::vector<TPictureLink>{{2000, 1}} : std::vector<TPictureLink>{{2001, 2}, {2002, 3}};
    return true;
  }
  TQuorvaPic* ReadPicture(int32_t number) override { return number == 3 ? nullptr : ImagePicture(40 * number, 30); }
};

TTwoPictureModule gModule;
int gNavigationBeeps = 0;

}  // namespace

TEST_F(PictureWindowQtTest, ArrowKeysStepThroughTheModulesPictures) {
  gPictureLinkSourceHook = [](const std::string&) -> TPictureLinkSource* { return &gModule; };
  const TErrorBeepHook savedBeep = gErrorBeepHook;
  gNavigationBeeps = 0;
  gErrorBeepHook = [] { ++gNavigationBeeps; };
  TPictureDoc doc(nullptr, ImagePicture(40, 30));
  doc.fEntry = 1;
  doc.fLinkIndex = 1;
  doc.fPictureNumber = 1;
  doc.fHOffset = 30;
  doc.DoCursorKey(29, false, false);  // right arrow: next
  EXPECT_EQ(doc.fEntry, 2);
  EXPECT_EQ(doc.fPictureNumber, 2);
  EXPECT_EQ(doc.PictureWidth(), 80);
  EXPECT_EQ(doc.fHOffset, 0);
  // The next link's picture cannot be read: the picture stays, the link is kept.
  doc.DoCursorKey(29, false, false);
  EXPECT_EQ(doc.PictureWidth(), 80);
  EXPECT_EQ(doc.fLinkIndex, 2);
  EXPECT_EQ(doc.fPictureNumber, 3);
  EXPECT_EQ(gNavigationBeeps, 1);
  doc.DoCursorKey(29, false, false);  // wraps to the first entry
  EXPECT_EQ(doc.fEntry, 1);
  EXPECT_EQ(doc.PictureWidth(), 40);
  doc.DoCursorKey(28, false, false);  // left arrow: back to the unreadable one
  EXPECT_EQ(doc.fPictureNumber, 3);
  gErrorBeepHook = savedBeep;
  gPictureLinkSourceHook = nullptr;
}

namespace {

// The view with a render of the test's own.
class TTestPictureView : public TPictureDocView {
 public:
  using TPictureDocView::TPictureDocView;
  using TPictureDocView::SetOwnRender;
};

}  // namespace

TEST_F(PictureWindowQtTest, AScrolledPictureShowsThePartItsOffsetsName) {
  // Red left of picture column 1000, blue right of it; zoom 2 at base 0.5
  // shows it at its own size.
  QImage image(2000, 1200, QImage::Format_ARGB32_Premultiplied);
  image.fill(QColor(0, 0, 220));
  QPainter painter(&image);
  painter.fillRect(QRect(0, 0, 1000, 1200), QColor(220, 0, 0));
  painter.end();
  TPictureDoc doc(nullptr, new TQuorvaPic(MakeQtPictureBitmap(image), true));
  doc.SetModelBounds(Rect{0, 0, 400, 600});
  doc.fZoom = 2.0f;
  doc.fBaseScale = 0.5f;
  doc.UpdateScrollRanges();
  doc.fHOffset = 800;
  doc.fVOffset = 300;
  TTestPictureView view(nullptr, &doc, Rect{0, 0, 400, 600});
  auto* render = new TBitMapRender();
  bool failed = true;
  render->Setup(nullptr, Rect{0, 0, 400, 600}, failed);
  ASSERT_FALSE(failed);
  view.SetOwnRender(render);
  view.DrawContent(PointF{0, 0}, false, 0);
  const uint8_t* pixels = render->LockPixels();
  ASSERT_NE(pixels, nullptr);
  const int32_t stride = render->GetStride();
  const int32_t scale = stride / (4 * 600);
  auto channel = [&](int x, int y, int c) { return pixels[(y * scale) * stride + (x * scale) * 4 + c]; };
  Rect c;
  doc.GetContentRect(c);
  const int y = (c.top + c.bottom) / 2;
  EXPECT_EQ(channel(c.left + 195, y, 2), 220);  // picture column 995: red
  EXPECT_EQ(channel(c.left + 205, y, 0), 220);  // picture column 1005: blue
  EXPECT_EQ(channel(c.left + 205, y, 2), 0);
}

TEST_F(PictureWindowQtTest, TheDockedViewDrawsThePictureCentredBelowTheCaption) {
  TPictureDoc doc(nullptr, ImagePicture(100, 60));
  doc.SetModelBounds(Rect{0, 0, 400, 600});
  doc.fZoom = 1.0f;
  doc.fBaseScale = 1.0f;
  doc.UpdateScrollRanges();
  TTestPictureView view(nullptr, &doc, Rect{0, 0, 400, 600});
  auto* render = new TBitMapRender();
  bool failed = true;
  render->Setup(nullptr, Rect{0, 0, 400, 600}, failed);
  ASSERT_FALSE(failed);
  view.SetOwnRender(render);
  view.DrawContent(PointF{0, 0}, false, 0);
  const uint8_t* pixels = render->LockPixels();
  ASSERT_NE(pixels, nullptr);
  const int32_t stride = render->GetStride();
  const int32_t scale = stride / (4 * 600);
  auto red = [&](int x, int y) { return pixels[(y * scale) * stride + (x * scale) * 4 + 2]; };
  Rect c;
  doc.GetContentRect(c);
  const int cx = (c.left + c.right) / 2, cy = (c.top + c.bottom) / 2;
  EXPECT_EQ(red(cx, cy), 200);                  // the picture's middle
  EXPECT_EQ(red(cx, c.top + 2), 0);             // above it inside the content: nothing drawn
  EXPECT_EQ(red(cx - 55, cy), 0);               // left of the centred picture
  EXPECT_EQ(red(cx - 45, cy), 200);
  // The whole view: the caption strip under the title band is white, with
  // the caption's text in it, and the picture below.
  auto* whole = new TBitMapRender();
  whole->Setup(nullptr, Rect{0, 0, 400, 600}, failed);
  ASSERT_FALSE(failed);
  view.SetOwnRender(whole);
  doc.SetCaptionFromSource("Plate 4: Ur", false);
  bool drawn = false;
  view.Draw(drawn);
  EXPECT_TRUE(drawn);
  const uint8_t* after = whole->LockPixels();
  ASSERT_NE(after, nullptr);
  auto pixel = [&](int x, int y, int channel) { return after[(y * scale) * stride + (x * scale) * 4 + channel]; };
  EXPECT_EQ(pixel(590, 90, 0), 255);  // right of the caption's text
  EXPECT_EQ(pixel(cx, cy, 2), 200);   // the picture
  EXPECT_EQ(pixel(cx - 55, cy, 2), 0);  // the dark background beside it

  SetBoolSetting(kSettingUseWhitePictureBackground, true, true);
  auto* white = new TBitMapRender();
  white->Setup(nullptr, Rect{0, 0, 400, 600}, failed);
  view.SetOwnRender(white);
  view.DrawContent(PointF{0, 0}, false, 0);
  const uint8_t* light = white->LockPixels();
  ASSERT_NE(light, nullptr);
  EXPECT_EQ(light[(cy * scale) * stride + ((cx - 55) * scale) * 4 + 2], 255);
  SetBoolSetting(kSettingUseWhitePictureBackground, false, true);
}

namespace {

std::string PngBytes(int width, int height) {
  // Noise, so that the file is larger than the 256 bytes below which a
  // stored picture counts as empty.
  QImage image(width, height, QImage::Format_ARGB32);
  uint32_t seed = 7;
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) {
      seed = seed * 1103515245u + 12345u;
      image.setPixel(x, y, 0xFF000000u | (seed >> 8));
    }
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  image.save(&buffer, "PNG");
  return bytes.toStdString();
}

// A tool of three entries: a picture link in the first, none in the second,
// a plain link and a picture link (negative type) in the third.
TToolFileSpec PictureToolSpec() {
  TToolFileSpec spec;
  spec.language = 1;
  spec.flags |= 1 << 4;
  spec.fields = {{"Scripture", -1, {}, {{1, 3}}, {{1001}}}};
  spec.articleTitle = {1};
  spec.articleStart = {1};
  spec.entryTexts = {"a", "b", "c d"};
  spec.entryWordEnds = {{0}, {0}, {0, 2}};
  spec.entryWordTotals = {1, 2, 4};
  spec.entryStyles = {{{0, 0, 12, 0, 1, 0, 0}}, {{0, 0, 12, 0, 1, 0, 0}}, {{0, 0, 12, 0, 1, 0, 0}}};
  spec.hypers = {{{0, 1, 2000, 1, 0}}, {}, {{0, 1, 5, 2, 0}, {2, 3, -2003, 2, 0}}};
  const std::string first = PngBytes(30, 20);
  const std::string second = PngBytes(70, 40);
  spec.pictureStarts = {0, static_cast<int32_t>(first.size()), static_cast<int32_t>(first.size() + second.size())};
  spec.pictureData = first + second;
  return spec;
}

std::unique_ptr<TToolPictureLinks> gToolLinks;

}  // namespace

TEST_F(PictureWindowQtTest, AToolsPictureLinksStepThroughItsEntriesAndPictures) {
  const std::string path = fPrefs.Path() + "Pictures.tool";
  ASSERT_TRUE(WriteToolFile(PictureToolSpec()).WriteFile(path));
  bool err = false;
  std::unique_ptr<THelpsVersion> tool(THelpsVersion::Create(OpenModuleTestFile(path), err, false, 0));
  ASSERT_FALSE(err);
  ASSERT_NE(tool, nullptr);
  gToolLinks = std::make_unique<TToolPictureLinks>(tool.get());
  gPictureLinkSourceHook = [](const std::string&) -> TPictureLinkSource* { return gToolLinks.get(); };
  TPictureDoc doc(nullptr, ImagePicture(10, 10));
  // Entry values are the tool's own entry numbers; the window keeps them less 32767.
  doc.SetSource(3, 2, "Pictures", 0);
  EXPECT_EQ(doc.fEntry, 3 - 32767);
  EXPECT_EQ(doc.fLinkIndex, 2);  // the plain link of range 2 does not count
  struct Step {
    int16_t key;
    int32_t entry, link, number, width;
  };
  const Step steps[] = {
      {29, 1, 1, 1, 30},  // next wraps from the last entry to the first
      {29, 3, 2, 2, 70},  // the second entry has no picture
      {28, 1, 1, 1, 30},  // previous
      {28, 3, 2, 2, 70},  // wraps back to the last entry
  };
  for (const Step& s : steps) {
    SCOPED_TRACE(testing::Message() << s.key << " to " << s.entry);
    doc.DoCursorKey(s.key, false, false);
    EXPECT_EQ(doc.fEntry, s.entry - 32767);
    EXPECT_EQ(doc.fLinkIndex, s.link);
    EXPECT_EQ(doc.fPictureNumber, s.number);
    EXPECT_EQ(doc.PictureWidth(), s.width);
  }
  gPictureLinkSourceHook = nullptr;
  gToolLinks.reset();
}

namespace {

// A notes group of three notes: a picture link in the first and third (each
// note's second picture entry is the large version of its first), none in
// the second. It answers only for tool group 2.
class TPictureNotes : public TProtoUserNotes {
 public:
  bool ReadNote(int32_t group, int32_t note, bool isTool, TNoteTextInfoRec& content) const override {
    if (group != 2 || !isTool || note < 1 || note > 3) return false;
    content = TNoteTextInfoRec();
    if (note == 2) {
      content.hyperlinks = {{0, 1, 0, 5}};
      return true;
    }
    const std::string thumbnail = PngBytes(8, 8);
    const std::string large = PngBytes(note == 1 ? 50 : 90, 40);
    content.hyperlinks = {{0, 1, 1, 2000}};
    content.pictOffsets = {0, static_cast<int32_t>(thumbnail.size())};
    content.pictBytes.assign(thumbnail.begin(), thumbnail.end());
    content.pictBytes.insert(content.pictBytes.end(), large.begin(), large.end());
    return true;
  }
};

TPictureNotes gNotes;
std::unique_ptr<TNotePictureLinks> gNoteLinks;

}  // namespace

TEST_F(PictureWindowQtTest, ANotesGroupsPicturesAreSteppedThroughNoteByNote) {
  gNoteLinks = std::make_unique<TNotePictureLinks>(&gNotes, -2, 3);
  gNotePictureLinkSourceHook = [](const std::string&, int16_t group) -> TPictureLinkSource* {
    return group == -2 ? gNoteLinks.get() : nullptr;
  };
  TPictureDoc doc(nullptr, ImagePicture(10, 10));
  doc.SetSource(1, 2, "My Notes", -2);  // the first note, its large picture
  EXPECT_EQ(doc.fEntry, 1 - 32767);
  EXPECT_EQ(doc.fLinkIndex, 1);
  doc.DoCursorKey(29, false, false);  // the second note has none: the third
  EXPECT_EQ(doc.fEntry, 3 - 32767);
  EXPECT_EQ(doc.fPictureNumber, 2);
  EXPECT_EQ(doc.PictureWidth(), 90);
  doc.DoCursorKey(29, false, false);  // round to the first
  EXPECT_EQ(doc.fEntry, 1 - 32767);
  EXPECT_EQ(doc.PictureWidth(), 50);
  // Another group holds nothing: nothing changes.
  doc.fNoteGroup = 3;
  EXPECT_FALSE(doc.GoToAdjacentPicture(true));
  EXPECT_EQ(doc.PictureWidth(), 50);
  gNotePictureLinkSourceHook = nullptr;
  gNoteLinks.reset();
}
