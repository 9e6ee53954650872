// The tool window's views with their real controls: the window's view and
// its tool panes are the tool window's own, a click in the contents
// browser's strip goes to the browser and never counts as a click on the
// window's document, a range link taken up drags as a picture under the
// program's link type but not with Alt held, and the printout names the searched
// field in its header.

#include <gtest/gtest.h>

#include <QDrag>
#include <QMimeData>
#include <QBuffer>
#include <QImage>
#include <QProcess>
#include <QTemporaryDir>

#include <memory>
#include <string>

#include "../../modules/tools/tool_file_writer.h"
#include "../../panes/core/pane_test_support.h"
#include "app/core/registries.h"
#include "controls/user_text_controls.h"
#include "framework/documents/item_operations.h"
#include "modules/tools/helps_version.h"
#include "panes/core/proto_pane.h"
#include "panes/navigation/tool_pane.h"
#include "panes/panetext/pane_text_connections.h"
#include "panes/printing/pane_print.h"
#include "panes/text/pane_hit_test.h"
#include "platform/drawing/graphics_factories_qt.h"
#include "platform/drawing/print_render.h"
#include "platform/drawing/print_render_qt.h"
#include "platform/windows/cursors.h"
#include "panes/text/pane_text_hooks.h"
#include "platform/drawing/bitmap_render.h"
#include "platform/images/pictures_qt.h"
#include "platform/windows/drag_store.h"
#include "platform/windows/dragging_qt.h"
#include "support/held_keys.h"
#include "support/temp_path_override.h"
#include "support/test_tool_window_doc.h"
#include "text/user/text_group.h"
#include "text/user/user_document.h"
#include "windows/program_windows_fixture.h"
#include "windows/tools/helps_main_doc_view.h"
#include "windows/tools/helps_main_doc_view_qt.h"
#include "windows/tools/helps_search_doc.h"

namespace {

// A tool of one short article.
TToolFileSpec LinkTool() {
  TToolFileSpec spec;
  spec.language = 1;
  spec.fields = {{"Titles", 1, {"alpha"}, {}, {}}, {"English", 1, {"beta"}, {}, {}}};
  spec.articleTitle = {1};
  spec.titles = {"one"};
  spec.articleStart = {1};
  spec.entryTexts = {"see alpha and more words after it"};
  spec.entryWordEnds = {{3, 9, 13, 18, 24, 30, 33}};
  spec.entryWordTotals = {7};
  spec.entryStyles = {{}};
  return spec;
}

// A browser strip that counts what reaches it.
class TFakeBrowserView : public TQuorvaView {
 public:
  using TQuorvaView::TQuorvaView;
  void MouseDown(PointF p, const QuorvaEvent& event, int16_t& trackingKind, bool& autoScrollOff) override {
    ++fPresses;
    trackingKind = 0;
  }
  int fPresses = 0;
};

// The dialog program that makes the registered views.
class TToolViewsProg : public TDialogProg {
 public:
  TQuorvaViewClass GetViewClass(int16_t kind) override {
    TQuorvaViewClass c = ViewClassFor(kind);
    return c.create != nullptr ? c : TDialogProg::GetViewClass(kind);
  }
};

class HelpsViewsQtTest : public ProgramWindowsFixture<TToolViewsProg> {
 protected:
  // Texts are measured with the program's fonts.
  static void SetUpTestSuite() {
    ProgramWindowsFixture::SetUpTestSuite();
    int32_t step = 0;
    CreateGraphicsFactories(step);
  }
  void SetUp() override {
    ProgramWindowsFixture::SetUp();
    InstallToolWindowViews();
    InstallHelpsMainDocViewsQt();
    InstallPaneTextConnections();
    InstallDragDataStore();
    InstallQtPictureToolkit();
    InstallPaneTextHooks();
    const std::string path = fTemp.Path() + "Links.tool";
    ASSERT_TRUE(WriteToolFile(LinkTool()).WriteFile(path));
    bool err = false;
    fTool = THelpsVersion::Create(OpenModuleTestFile(path), err, false, 0);
    ASSERT_FALSE(err);
    fSavedInput = InputSystem();
    SetInputSystem(&fKeys);
  }
  void ClearHooks() override {
    gQtDragExec = nullptr;
    FreeDragCursors();
    SetInputSystem(fSavedInput);
  }
  void AfterApplication() override { fTool.reset(); }

  // The window with one tool pane, laid out.
  THelpsSearchDoc* OpenWindow() {
    THelpsSearchDoc* doc = THelpsSearchDoc::Open(fTool.get(), nullptr, kEntryTool, false);
    if (doc == nullptr) return nullptr;
    auto* pane = new THelpsPane(doc);
    doc->InsertSubModel(doc->GetPaneCount() + 1, pane);
    doc->InitPane(pane, 0, false, fTool.get(), 1, 1);
    doc->fCurrentPane = pane;
    SetScrollText(doc, pane->GetPaneText());
    doc->ArrangePanes();
    if (TQuorvaView* view = doc->GetView()) view->ArrangeControls();
    // The pane shows the tool's one article.
    if (TUserTextGrp* text = pane->GetPaneText()) {
      text->fVerseCount = 1;
      text->ScrollToElement(1, false, false, false, true);
    }
    return doc;
  }

  THeldKeys fKeys;
  TInputSystem* fSavedInput = nullptr;
  TTempPathOverride fTemp;
  std::unique_ptr<THelpsVersion> fTool;
};

TEST_F(HelpsViewsQtTest, TheBrowserStripTakesItsClicksAndIsNoDocument) {
  THelpsSearchDoc* doc = OpenWindow();
  ASSERT_NE(doc, nullptr);
  auto* view = dynamic_cast<THelpsMainDocView*>(doc->GetView());
  ASSERT_NE(view, nullptr) << doc->GetView()->ClassName();
  ASSERT_GE(doc->GetPaneCount(), 1);
  EXPECT_EQ(doc->GetPane(1)->GetView()->ClassName(), "THelpsPaneView");

  Rect bounds{};
  view->GetLocalBounds(bounds);
  const int16_t top = doc->GetContentTop();
  auto* browser = new TFakeBrowserView(view, Rect{top, 0, static_cast<int16_t>(bounds.bottom - 28), 120}, nullptr);
  browser->Show(true);
  doc->fBrowser.reset(browser);
  doc->fShowBrowser = true;
  const Point inStrip{static_cast<int16_t>(top + 40), 30};
  const Point inPanes{static_cast<int16_t>(top + 40), static_cast<int16_t>(bounds.right - 40)};
  ASSERT_TRUE(view->InBrowser(inStrip));
  EXPECT_FALSE(view->InBrowser(inPanes));

  TQuorvaModel* clicked = doc;
  EXPECT_FALSE(view->GetClickedDocument(inStrip, clicked));
  EXPECT_EQ(clicked, nullptr);
  clicked = nullptr;
  view->GetClickedDocument(inPanes, clicked);
  EXPECT_EQ(clicked, doc);

  QuorvaEvent event;
  InitEventRecord(event);
  int16_t tracking = -1;
  bool autoScrollOff = false;
  view->MouseDown(PointF{30, static_cast<float>(top + 40)}, event, tracking, autoScrollOff);
  EXPECT_EQ(browser->fPresses, 1);
  view->MouseUp(PointF{30, static_cast<float>(top + 40)}, tracking);

  // Without the browser the strip is the window's again.
  doc->fShowBrowser = false;
  clicked = nullptr;
  view->GetClickedDocument(inStrip, clicked);
  EXPECT_EQ(clicked, doc);
  doc->fShowBrowser = false;
  doc->fBrowser.reset();
}

TEST_F(HelpsViewsQtTest, ARangeLinkDragsAPictureButNotWithAlt) {
  THelpsSearchDoc* doc = OpenWindow();
  ASSERT_NE(doc, nullptr);
  auto* view = dynamic_cast<THelpsMainDocView*>(doc->GetView());
  ASSERT_NE(view, nullptr);
  TQuorvaView* text = FindItemControl(doc->GetPane(1)->GetView(), kPaneTextItem);
  ASSERT_NE(text, nullptr);
  auto* control = dynamic_cast<TCustomUserTextControl*>(text);
  ASSERT_NE(control, nullptr);
  const Point inText{8, 20};

  int drags = 0;
  gQtDragExec = [&](QDrag&, Qt::DropActions) {
    ++drags;
    return Qt::IgnoreAction;
  };
  QuorvaEvent press;
  InitEventRecord(press);
  press.where = inText;

  // Alt held: nothing is taken up from the text.
  fKeys.fAlt = true;
  EXPECT_FALSE(view->CanDragFrom(text, inText));
  EXPECT_EQ(doc->fDragLinkKind, 0);
  fKeys.fAlt = false;

  // A link the view took up: a press with Alt drags nothing at all...
  const TToolLinkDrag link{2000, 1, Point{40, 40}};
  view->fDragLink = link;
  QuorvaEvent altPress = press;
  altPress.alt = true;
  EXPECT_TRUE(control->StartTextDrag(altPress, inText));
  EXPECT_EQ(drags, 0);
  EXPECT_EQ(view->fDragLink.kind, 0);

  // ...and without Alt a link whose picture the tool lacks drags nothing
  // either (a picture drag needs its picture).
  view->fDragLink = link;
  EXPECT_TRUE(control->StartTextDrag(press, inText));
  EXPECT_EQ(drags, 0);
  EXPECT_EQ(doc->fDragPicture, nullptr);
}

class HelpsPrintQtTest : public panetest::PaneTest {
 protected:
  static void SetUpTestSuite() {
    int32_t step = 0;
    CreateGraphicsFactories(step);
  }
  void SetUp() override {
    PaneTest::SetUp();
    const std::string path = fTemp.Path() + "Links.tool";
    ASSERT_TRUE(WriteToolFile(LinkTool()).WriteFile(path));
    bool err = false;
    fTool = THelpsVersion::Create(OpenModuleTestFile(path), err, false, 0);
    ASSERT_FALSE(err);
  }
  void TearDown() override {
    fTool.reset();
    PaneTest::TearDown();
  }
  TTempPathOverride fTemp;
  std::unique_ptr<THelpsVersion> fTool;
};

// The header names the field searched, whichever it is.
TEST_F(HelpsPrintQtTest, TheHeaderNamesTheSearchedField) {
  for (int16_t field : {int16_t{1}, int16_t{2}}) {
    TTestToolWindowDoc doc(fTool.get(), field);
    THelpsMainDocView view(nullptr, Rect{0, 0, 400, 600}, &doc);
    bool ok = true;
    std::unique_ptr<TPanePrint> print(view.GetPrintClass()(&doc, nullptr, nullptr, 0, 0, false, ok));
    ASSERT_NE(print, nullptr);
    EXPECT_FALSE(print->PrintsPaneTitles());
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath("tool.pdf");
    {
      TPrintRender render;
      render.SetPrintDC(NewPdfPrintDevice(path.toStdString(), 612, 792, 300), 1);
      render.BeginDrawing();
      render.SetFont("System", 0, 11);
      print->SetColumnsRender(&render);
      print->PrintHeaderText(PointF{72, 40});
      render.EndDrawing();
      ASSERT_TRUE(render.EndDocument());
      print->SetColumnsRender(nullptr);
    }
    QProcess text;
    text.start("pdftotext", {path, "-"});
    ASSERT_TRUE(text.waitForFinished(30000));
    const QString printed = QString::fromUtf8(text.readAllStandardOutput()).trimmed();
    EXPECT_EQ(printed.toStdString(), doc.FieldName(field)) << field;
  }
}

}  // namespace


namespace {

// A picture whose stored bytes are more than a tool keeps of a tiny one.
std::string NoisyPng(int width, int height) {
  QImage image(width, height, QImage::Format_ARGB32);
  uint32_t seed = 3;
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) {
      seed = seed * 1103515245u + 12345u;
      image.setPixelColor(x, y, QColor(static_cast<int>((seed >> 16) % 256), 40, 90));
    }
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  image.save(&buffer, "PNG");
  return bytes.toStdString();
}

// One article whose "picture" links to the tool's first picture (40 x 30).
TToolFileSpec PictureLinkTool() {
  TToolFileSpec spec = LinkTool();
  spec.flags |= 1 << 4;
  spec.entryTexts = {"see picture of it"};
  spec.entryWordEnds = {{3, 11, 14, 17}};
  spec.entryWordTotals = {4};
  spec.entryStyles = {{{0, 0, 12, 0, 1, 0, 0}}};
  spec.hypers = {{{4, 11, 2000, 1, 0}}};
  const std::string png = NoisyPng(40, 30);
  spec.pictureStarts = {0, static_cast<int32_t>(png.size())};
  spec.pictureData = png;
  return spec;
}

}  // namespace

// The pane stands below the entry area: a press on its text is found in the
// pane and on the link there, and the link's picture goes on the drag faded.
TEST_F(HelpsViewsQtTest, APressOnAPictureLinkDragsThatPictureFaded) {
  const std::string path = fTemp.Path() + "Pictures.tool";
  ASSERT_TRUE(WriteToolFile(PictureLinkTool()).WriteFile(path));
  bool err = false;
  fTool = THelpsVersion::Create(OpenModuleTestFile(path), err, false, 0);
  ASSERT_FALSE(err);
  THelpsSearchDoc* doc = OpenWindow();
  ASSERT_NE(doc, nullptr);
  auto* view = dynamic_cast<THelpsMainDocView*>(doc->GetView());
  ASSERT_NE(view, nullptr);
  TProtoPane* pane = doc->GetPane(1);
  auto* control = dynamic_cast<TCustomUserTextControl*>(FindItemControl(pane->GetView(), kPaneTextItem));
  ASSERT_NE(control, nullptr);
  TUserTextGrp* text = pane->GetPaneText();
  ASSERT_GE(text->RowCount(), 1);
  TText* row = text->Row(1)->Text(1);
  row->UpdateLayout();
  // The middle of "picture" in the text control and in the window's view.
  const PointF left = row->CharToPoint(5, false);
  const PointF right = row->CharToPoint(10, false);
  ASSERT_GT(right.h, left.h) << "the text was not laid out";
  const Point inText{static_cast<int16_t>(text->RowTop(1) + 4), static_cast<int16_t>((left.h + right.h) / 2)};
  Point inView = inText;
  control->ConvertPointTo(view, inView);
  ASSERT_GT(inView.v, doc->GetContentTop());

  TProtoPane* found = nullptr;
  TUserTextGrp* foundText = nullptr;
  PointF local{};
  ASSERT_TRUE(FindPaneAtPoint(doc, false, found, inView, foundText, local));
  EXPECT_EQ(found, pane);
  EXPECT_EQ(foundText, text);
  EXPECT_NEAR(local.h, inText.h, 1);
  EXPECT_NEAR(local.v, inText.v, 1);

  // Hovering there shows the picture link's cursor, asked of the pane.
  TTextViewHit hit;
  hit.point = inView;
  EXPECT_TRUE(view->FindItemAt(hit));
  EXPECT_TRUE(hit.cursor135);
  EXPECT_FALSE(hit.cursor131);

  // Alt held: the press takes nothing up.
  fKeys.fAlt = true;
  EXPECT_FALSE(view->CanDragFrom(control, inText));
  EXPECT_EQ(doc->fDragLinkKind, 0);
  fKeys.fAlt = false;
  ASSERT_TRUE(view->CanDragFrom(control, inText));
  EXPECT_EQ(doc->fDragLinkKind, 2000);
  EXPECT_EQ(doc->fDragPictureNumber, 1);

  QSize size;
  int alpha = -1;
  QString tool;
  int kind = 0, number = 0;
  gQtDragExec = [&](QDrag& drag, Qt::DropActions) {
    const QImage image = drag.pixmap().toImage();
    size = image.size();
    if (!image.isNull()) alpha = qAlpha(image.pixel(image.width() / 2, image.height() / 2));
    ToolLinkOf(drag.mimeData(), tool, kind, number);
    return Qt::IgnoreAction;
  };
  // The window's own steps: the picture on the drag, then its image.
  EXPECT_EQ(doc->AddDragData(1, kToolPictureDragKind), 0);
  EXPECT_TRUE(doc->MakeDragImage(1, kToolPictureDragKind, inView));
  QuorvaEvent press;
  InitEventRecord(press);
  press.where = inText;
  EXPECT_TRUE(control->StartTextDrag(press, inText));
  EXPECT_EQ(size, QSize(40, 30));
  EXPECT_NEAR(alpha, 153, 2);  // 0.6 of opaque
  EXPECT_EQ(tool, QString::fromStdString(fTool->GetModuleName()));
  EXPECT_EQ(kind, 2000);
  EXPECT_EQ(number, 1);
  // The picture was let go with the drag.
  EXPECT_EQ(doc->fDragPicture, nullptr);
}
