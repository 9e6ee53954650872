// The construct widget: drags name their source window by number, drops go
// to the window under the mouse, autoscroll runs on a timer, and a Hebrew
// window shows its palette at the right.

#include <QApplication>
#include <QDragMoveEvent>
#include <QDropEvent>
#include <QImage>
#include <QMimeData>
#include <gtest/gtest.h>

#include <memory>

#include "search/construct/gram_columns.h"
#include "search/construct/gram_doc.h"
#include "search/construct/gram_view.h"
#include "search/construct/gram_view_qt.h"
#include "support/gram_test_doc.h"

namespace {

using gramtest::AddPlain;
using gramtest::TTestGramDoc;

struct TShown {
  TShown(int16_t kind, bool restoring = true)
      : doc(std::make_unique<TTestGramDoc>(kind, nullptr, nullptr, restoring)),
        view(std::make_unique<TGramDocView>(nullptr, doc.get(), Rect{0, 0, 700, 1200})),
        widget(std::make_unique<TGramViewWidget>(view.get(), doc.get())) {}
  ~TShown() {
    widget.reset();
    view.reset();
    doc.reset();
  }
  std::unique_ptr<TTestGramDoc> doc;
  std::unique_ptr<TGramDocView> view;
  std::unique_ptr<TGramViewWidget> widget;
};

void Enter(QWidget* widget, QPoint at, const QMimeData* data) {
  QDragEnterEvent enter(at, Qt::CopyAction | Qt::MoveAction, data, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(widget, &enter);
}

void Move(QWidget* widget, QPoint at, const QMimeData* data) {
  QDragMoveEvent move(at, Qt::CopyAction | Qt::MoveAction, data, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(widget, &move);
}

bool Drop(QWidget* widget, QPoint at, const QMimeData* data, Qt::KeyboardModifiers keys = Qt::NoModifier) {
  QDropEvent drop(QPointF(at), Qt::CopyAction | Qt::MoveAction, data, Qt::LeftButton, keys);
  QApplication::sendEvent(widget, &drop);
  return drop.isAccepted();
}

TEST(GramViewQtTest, DragDataCarriesTheKindAndTheWindowNumberOnly) {
  auto data = NewConstructDragMime(kGramDragKind, 42);
  int16_t kind = 0;
  uint64_t number = 0;
  ASSERT_TRUE(ReadConstructDragMime(data.get(), kind, number));
  EXPECT_EQ(kind, kGramDragKind);
  EXPECT_EQ(number, 42u);
  EXPECT_EQ(data->data(kConstructDragMime).size(), 12) << "two numbers, no pointer";
  QMimeData other;
  other.setText("17 1");
  EXPECT_FALSE(ReadConstructDragMime(&other, kind, number));
  QMimeData wrongKind;
  wrongKind.setData(kConstructDragMime, NewConstructDragMime(5, 1)->data(kConstructDragMime));
  EXPECT_FALSE(ReadConstructDragMime(&wrongKind, kind, number));
}

TEST(GramViewQtTest, ItemsDroppedFromAnotherWindowAreCopiedThere) {
  TShown source(kGramGreek);
  TShown target(kGramGreek);
  TGramObject* item = AddPlain(source.doc.get(), 1);
  item->Select(false);
  source.doc->fDragSourceItem = item;
  source.doc->fDragStart = item->Centre();
  const uint64_t number = source.doc->fWindowID;
  auto data = NewConstructDragMime(kGramDragKind, number);
  const Point at = item->Centre();
  Enter(target.widget.get(), QPoint(at.h, at.v), data.get());
  Move(target.widget.get(), QPoint(at.h, at.v), data.get());
  EXPECT_TRUE(Drop(target.widget.get(), QPoint(at.h, at.v), data.get()));
  ASSERT_GE(target.doc->fElements->fCount, 1);
  EXPECT_EQ(target.doc->fElements->GetColumnList(1)->fCount, 1);
  EXPECT_EQ(source.doc->fElements->GetColumnList(1)->fCount, 1) << "a drop into another window copies";

  // A window that is gone is no source.
  auto stale = NewConstructDragMime(kGramDragKind, number + 1000);
  EXPECT_FALSE(Drop(target.widget.get(), QPoint(at.h, at.v), stale.get()));
  EXPECT_EQ(target.doc->fElements->GetColumnList(1)->fCount, 1);
}

TEST(GramViewQtTest, HoveringInAnEdgeBandScrollsOnATimer) {
  TShown shown(kGramGreek);
  TTestGramDoc* doc = shown.doc.get();
  doc->fVertBarHidden = false;
  doc->fVertBarMax = 10;
  doc->fVertScroll = 48;
  auto data = NewConstructDragMime(kGramDragKind, doc->fWindowID);
  TGramViewWidget* widget = shown.widget.get();
  Rect area;
  doc->GetContentBounds(area);
  const QPoint top(600, area.top + 1);
  Enter(widget, top, data.get());
  Move(widget, top, data.get());
  ASSERT_TRUE(widget->AutoScrollTimer().isActive());
  QMetaObject::invokeMethod(&widget->AutoScrollTimer(), "timeout");
  EXPECT_LT(doc->fVertScroll, 48) << "the band at the top scrolls up";
  // The middle stops the timer; the bottom band starts it again; a drop
  // stops it.
  Move(widget, QPoint(600, 300), data.get());
  EXPECT_FALSE(widget->AutoScrollTimer().isActive());
  const int32_t before = doc->fVertScroll;
  const QPoint bottom(600, area.bottom - 2);
  Move(widget, bottom, data.get());
  ASSERT_TRUE(widget->AutoScrollTimer().isActive());
  QMetaObject::invokeMethod(&widget->AutoScrollTimer(), "timeout");
  EXPECT_GT(doc->fVertScroll, before);
  Drop(widget, QPoint(600, 300), data.get());
  EXPECT_FALSE(widget->AutoScrollTimer().isActive());

  // A palette entry from another window's palette is not taken.
  TShown other(kGramGreek);
  auto palette = NewConstructDragMime(kPaletteDragKind, other.doc->fWindowID);
  EXPECT_FALSE(Drop(widget, QPoint(600, 300), palette.get()));
}

TEST(GramViewQtTest, AHebrewWindowShowsItsPaletteStripAtTheRight) {
  QImage greek, hebrew;
  {
    TShown shown(kGramGreek, false);
    greek = shown.widget->grab().toImage();
  }
  {
    TShown shown(kGramHebrew, false);
    hebrew = shown.widget->grab().toImage();
  }
  ASSERT_FALSE(greek.isNull());
  ASSERT_FALSE(hebrew.isNull());
  // Low in the strip, below the palette's buttons.
  const int y = 600;
  const QColor strip = greek.pixelColor(60, y);
  EXPECT_EQ(hebrew.pixelColor(1200 - 1 - 60, y), strip) << "the strip is mirrored";
  EXPECT_NE(hebrew.pixelColor(60, y), strip) << "columns, not the strip, at the left of a Hebrew window";
  EXPECT_NE(greek.pixelColor(1200 - 1 - 60, y), strip);
}

}  // namespace

#include <QPrinter>
#include <QTemporaryDir>
#include <fstream>
#include <iterator>

namespace {

TEST(GramViewQtTest, AConstructPrintsOnOnePdfPage) {
  TShown shown(kGramGreek);
  AddPlain(shown.doc.get(), 1);
  AddPlain(shown.doc.get(), 2);
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  const QString path = dir.filePath(QStringLiteral("construct.pdf"));
  QPrinter printer(QPrinter::HighResolution);
  printer.setOutputFormat(QPrinter::PdfFormat);
  printer.setOutputFileName(path);
  ASSERT_TRUE(PrintConstruct(printer, shown.view.get()));
  std::ifstream in(path.toStdString(), std::ios::binary);
  const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  EXPECT_EQ(bytes.rfind("%PDF", 0), 0u);
  size_t pages = 0;
  for (size_t at = bytes.find("/Type /Page"); at != std::string::npos; at = bytes.find("/Type /Page", at + 1))
    if (bytes.compare(at, 12, "/Type /Pages") != 0) ++pages;
  EXPECT_EQ(pages, 1u);
  EXPECT_EQ(shown.doc->fPictureOrigin.h, 0) << "the origin is cleared after drawing";
}

}  // namespace
