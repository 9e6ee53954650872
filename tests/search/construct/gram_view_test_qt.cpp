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

#include <QMouseEvent>

#include "platform/menus/menus.h"
#include "search/construct/gram_object.h"

namespace {

using gramtest::TTestClause;

void FillThreeDatabases(TMenu* menu) {
  for (const char* name : {"Tellwick", "ETCBC", "K-W"}) AppendMenuItemMac(menu, name);
}

// The menu as it opens.
QList<QAction*> Opened(QToolButton* button) {
  QMenu* menu = button->menu();
  emit menu->aboutToShow();
  return menu->actions();
}

TEST(GramViewQtTest, AHebrewWindowChoosesItsSyntaxDatabaseFromAToolButtonMenu) {
  gramtest::TGramHooksScope hooks;
  gGramDocHooks.fillSyntaxMenu = &FillThreeDatabases;
  TShown hebrew(kGramHebrew);
  QToolButton* popup = hebrew.widget->SyntaxPopup();
  ASSERT_NE(popup, nullptr);
  EXPECT_FALSE(popup->isHidden());
  EXPECT_FALSE(hebrew.widget->SyntaxLabel()->isHidden());
  EXPECT_EQ(popup->text().toStdString(), hebrew.doc->fSyntaxPopupText) << "it names the window's database";
  // Placed by hand in the bottom bar, left of the check box, with its label
  // just before it.
  const QRect at = popup->geometry();
  EXPECT_EQ(at.width(), kSyntaxPopupWidth);
  EXPECT_GE(at.top(), 700 - 36);
  EXPECT_LT(at.right(), 1200 - 17 - 100);
  EXPECT_EQ(hebrew.widget->SyntaxLabel()->geometry().right() + 1, at.left() + 1);

  const QList<QAction*> entries = Opened(popup);
  ASSERT_EQ(entries.size(), 3);
  entries[0]->trigger();
  EXPECT_EQ(hebrew.doc->fSyntaxKind, kSyntaxTellwick);
  EXPECT_EQ(popup->text(), QStringLiteral("Tellwick"));
  Opened(popup)[1]->trigger();
  EXPECT_EQ(hebrew.doc->fSyntaxKind, kSyntaxEtcbc);
  EXPECT_EQ(hebrew.doc->fPalette->fSyntaxKind, kSyntaxEtcbc) << "the palette follows the database";
  EXPECT_EQ(popup->text(), QStringLiteral("ETCBC"));
  Opened(popup)[2]->trigger();
  EXPECT_EQ(hebrew.doc->fSyntaxKind, kSyntaxAF);
  // A name too long for the popup widens it to the left.
  const QRect before = popup->geometry();
  hebrew.doc->fSyntaxPopupText = std::string(40, 'W');
  hebrew.widget->SyncControls();
  EXPECT_GT(popup->width(), kSyntaxPopupWidth);
  EXPECT_EQ(popup->geometry().right(), before.right());
  EXPECT_LT(hebrew.widget->SyntaxLabel()->geometry().left(), before.left()) << "the label moves along";

  // Only a Hebrew window with a choice shows them.
  TShown greek(kGramGreek);
  EXPECT_TRUE(greek.widget->SyntaxPopup()->isHidden());
  EXPECT_TRUE(greek.widget->SyntaxLabel()->isHidden());
  gGramDocHooks.fillSyntaxMenu = [](TMenu* menu) { AppendMenuItemMac(menu, "ETCBC"); };
  TShown single(kGramHebrew);
  EXPECT_TRUE(single.widget->SyntaxPopup()->isHidden());
}

TEST(GramViewQtTest, TheBottomBarRunsSearchButtonBoxPopupAndLabelFromTheRight) {
  gramtest::TGramHooksScope hooks;
  gGramDocHooks.fillSyntaxMenu = &FillThreeDatabases;
  TShown shown(kGramHebrew);
  TGramViewWidget* widget = shown.widget.get();
  const QRect search = widget->SearchButton()->geometry();
  EXPECT_EQ(search, QRect(1200 - 17 - 100, 700 - 7 - 20, 100, 20));
  const QRect box = widget->BothDirectionsBox()->geometry();
  const QRect popup = widget->SyntaxPopup()->geometry();
  const QRect label = widget->SyntaxLabel()->geometry();
  EXPECT_LT(box.right(), search.left());
  EXPECT_LT(popup.right(), box.left());
  EXPECT_LE(label.right(), popup.left());
  for (const QRect& r : {search, box, popup, label}) EXPECT_GE(r.top(), 700 - 36) << "inside the bottom bar";
  EXPECT_EQ(shown.doc->fBottomBarControlsLeft, label.left()) << "the linked-window line stops at the label";

  // The box is the window's both-directions state, both ways.
  const int changes = shown.doc->fContentChanges;
  widget->BothDirectionsBox()->click();
  EXPECT_TRUE(shown.doc->fBothDirections);
  EXPECT_GT(shown.doc->fContentChanges, changes);
  shown.doc->fBothDirections = false;
  widget->SyncControls();
  EXPECT_FALSE(widget->BothDirectionsBox()->isChecked());
  EXPECT_FALSE(shown.doc->fBothDirections) << "showing the state does not toggle it";

  // Without the popup the line stops at the box.
  TShown greek(kGramGreek);
  EXPECT_EQ(greek.doc->fBottomBarControlsLeft, greek.widget->BothDirectionsBox()->geometry().left());
}

void MoveMouse(QWidget* widget, QPoint at) {
  QMouseEvent move(QEvent::MouseMove, QPointF(at), QPointF(widget->mapToGlobal(at)), Qt::NoButton, Qt::NoButton,
                   Qt::NoModifier);
  QApplication::sendEvent(widget, &move);
}

TEST(GramViewQtTest, TheDepthButtonShowsOverAClauseColumnAndItsMenuSetsTheDepth) {
  for (const int16_t kind : {kGramGreek, kGramHebrew}) {
    SCOPED_TRACE(kind);
    TShown shown(kind);
    TTestGramDoc* doc = shown.doc.get();
    doc->fElements->EnsureColumns(doc, 2);
    Rect frame;
    GetNewItemFrame(doc, nullptr, nullptr, 2, 1, frame);
    auto* clause = new TTestClause(doc, 501, 3, 60, frame);
    doc->fElements->GetColumnList(2)->InsertItem(clause, nullptr, 2, 1);
    TGramObject* first = AddPlain(doc, 2, 401, clause);
    const int16_t top = doc->ContainerColumnsTop(clause);
    QToolButton* button = shown.widget->DepthButton();
    ASSERT_NE(button, nullptr);
    EXPECT_TRUE(button->isHidden());

    MoveMouse(shown.widget.get(), QPoint(first->fFrame.left + 5, top + 10));
    ASSERT_FALSE(button->isHidden());
    const int wantLeft = kind == kGramHebrew ? first->fFrame.right - 21 : first->fFrame.left + 8;
    EXPECT_EQ(button->geometry(), QRect(wantLeft, top - 21, 30, 20)) << "mirrored in a Hebrew window";

    clause->SetColumnDepth(2, 4);
    const QList<QAction*> entries = Opened(button);
    ASSERT_EQ(entries.size(), 10);
    EXPECT_TRUE(entries[4]->isChecked()) << "the column's depth is checked";
    EXPECT_FALSE(entries[0]->isChecked());
    EXPECT_EQ(entries[9]->text(), QString(QChar(0x221E)));
    entries[9]->trigger();
    EXPECT_EQ(clause->GetColumnDepth(2), 9);
    EXPECT_EQ(clause->GetColumnDepth(3), 9) << "an empty column takes the depth too";
    EXPECT_EQ(clause->GetDefaultDepth(), 9);

    // A clause that is gone takes its button with it.
    MoveMouse(shown.widget.get(), QPoint(first->fFrame.left + 5, top + 10));
    ASSERT_FALSE(button->isHidden());
    TTestClause* kept = clause;
    doc->DeleteItem(kept);
    shown.widget->SyncControls();
    EXPECT_TRUE(button->isHidden());
    doc->fElements->EnsureColumns(doc, 2);
    clause = new TTestClause(doc, 501, 3, 60, frame);
    doc->fElements->GetColumnList(2)->InsertItem(clause, nullptr, 2, 1);

    // Over an empty column's header the button goes.
    Rect empty;
    GetColumnRect(doc, clause, 3, top, empty);
    MoveMouse(shown.widget.get(), QPoint(kind == kGramHebrew ? empty.right - 50 : empty.left + 50, top + 10));
    EXPECT_TRUE(button->isHidden());
  }
}

}  // namespace

#include <QLabel>

#include "search/construct/gram_palette.h"

namespace {

// The group captions are labels of their own, over the palette's groups,
// following the mirror of a Hebrew window and the columns' scroll.
TEST(GramViewQtTest, PaletteGroupCaptionsAreLabelsOverTheirGroups) {
  for (int16_t kind : {kGramGreek, kGramHebrew}) {
    SCOPED_TRACE(kind);
    TShown shown(kind, false);
    TGramViewWidget* widget = shown.widget.get();
    ASSERT_TRUE(shown.doc->fPalette);
    const Rect connectors = shown.doc->fPalette->ButtonRect(1, 1);
    QLabel* caption = widget->Caption(11);
    ASSERT_NE(caption, nullptr);
    EXPECT_FALSE(caption->isHidden());
    EXPECT_EQ(caption->geometry(), QRect(connectors.left, connectors.top - 7 - 16, 110, 16));
    EXPECT_EQ(caption->alignment() & Qt::AlignHorizontal_Mask, kind == kGramHebrew ? Qt::AlignRight : Qt::AlignLeft);
    if (kind == kGramHebrew) EXPECT_GT(caption->geometry().left(), 600) << "mirrored to the right";
    EXPECT_FALSE(widget->Caption(12)->isHidden());
    EXPECT_FALSE(widget->Caption(13)->isHidden());
    EXPECT_EQ(widget->Caption(14)->isHidden(), !shown.doc->fSyntaxAvailable);
    EXPECT_EQ(widget->Caption(10), nullptr);

    shown.doc->fVertScroll = 20;
    widget->SyncControls();
    EXPECT_EQ(caption->geometry().top(), connectors.top - 7 - 16 - 20) << "moves with the palette";
    shown.doc->fVertScroll = 0;
  }
}

}  // namespace
