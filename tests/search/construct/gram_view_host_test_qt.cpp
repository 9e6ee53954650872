// Construct windows opened by the program's commands in a workspace: each
// gets its view and the widget that shows it, with the palette on its side,
// the bottom bar's controls and drops from the palette; the widget goes with
// the window.

#include <gtest/gtest.h>

#include <QApplication>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QImage>
#include <QPointer>
#include <QScrollBar>
#include <QWheelEvent>

#include <memory>
#include <string>

#include "app/commands/menu_command.h"
#include "app/commands/new_windows.h"
#include "app/messages/document_messages.h"
#include "app/sessions/app_workspace_fixture.h"
#include "app/sessions/session_records.h"
#include "platform/data/byte_buffer.h"
#include "platform/windows/window_qt.h"
#include "search/construct/gram_app_hooks.h"
#include "search/construct/gram_columns.h"
#include "search/construct/gram_doc.h"
#include "search/construct/gram_palette.h"
#include "search/construct/gram_view.h"
#include "search/construct/gram_view_host_qt.h"
#include "search/construct/gram_view_qt.h"
#include "search/construct_search/parse_gram_doc.h"
#include "support/gram_test_doc.h"
#include "support/painted_pixels_qt.h"

namespace {

class GramViewHostTest : public WorkspaceTest {
 protected:
  void SetUp() override {
    WorkspaceTest::SetUp();
    gApplication = &fProg;
    fSavedMaker = gNewGramDocHook;
    fSavedNewWindow = gNewWindowHooks;
    fSavedMenu = gMenuCommandHooks;
    fSavedMessages = gDocumentMessageHooks;
    fSavedView = gGramViewHooks;
    InstallParseGramDocMaker();
    sMade = nullptr;
    sMaker = gNewGramDocHook;
    gNewGramDocHook = [](int16_t kind, TDocument* source, TObj* module, bool recycling, bool useGiven,
                         bool restoring) -> TGramDoc* {
      return sMade = sMaker(kind, source, module, recycling, useGiven, restoring);
    };
    InstallConstructViewQt();
    InstallConstructAppHooks();
  }
  void TearDown() override {
    fProg.FreeAllWindows();
    gApplication = &fApp;
    gNewGramDocHook = fSavedMaker;
    gNewWindowHooks = fSavedNewWindow;
    gMenuCommandHooks = fSavedMenu;
    gDocumentMessageHooks = fSavedMessages;
    gGramViewHooks = fSavedView;
    WorkspaceTest::TearDown();
  }

  // The construct window the last command made, when it is its workspace's
  // current document.
  TGramDoc* Front() {
    TGramDoc* doc = sMade;
    auto* workspace = doc != nullptr ? AsWorkspace(doc->fWindow) : nullptr;
    if (workspace == nullptr) return nullptr;
    TZone* zone = GetDocumentZone(doc);
    TDocument* front = nullptr;
    return zone != nullptr && GetZoneFrontDocument(zone, front) && front == doc ? doc : nullptr;
  }
  static inline TGramDoc* sMade = nullptr;

  TAppWorkspaceProg fProg;
  gramtest::TGramHooksScope fHooks;
  TNewGramDocHook fSavedMaker = nullptr;
  static inline TNewGramDocHook sMaker = nullptr;
  TNewWindowHooks fSavedNewWindow;
  TMenuCommandHooks fSavedMenu;
  TDocumentMessageHooks fSavedMessages;
  TGramViewHooks fSavedView;
};

// The share of painted pixels in a strip of the widget's picture.
double PaintedIn(const QImage& image, const QRect& strip) { return ShareOfPaintedPixels(image.copy(strip)); }

TEST_F(GramViewHostTest, EachCommandOpensAWindowShownByItsConstructWidget) {
  NewWorkspace()->Select();
  for (int16_t kind : {kGramSimple, kGramGreek, kGramHebrew}) {
    SCOPED_TRACE(kind);
    gMenuCommandHooks.newConstructWindowOfKind(nullptr, kind);
    TGramDoc* doc = Front();
    ASSERT_NE(doc, nullptr) << "the command puts the window in front";
    EXPECT_EQ(doc->fGramKind, kind);
    auto* view = dynamic_cast<TGramDocView*>(doc->GetView());
    ASSERT_NE(view, nullptr) << "the window has its construct view";
    EXPECT_EQ(view->fDoc, doc);
    TGramViewWidget* widget = ConstructWidgetOf(doc);
    ASSERT_NE(widget, nullptr) << "the view is shown by a construct widget";
    Rect bounds;
    view->GetDisplayBounds(bounds);
    EXPECT_EQ(widget->geometry(), QRect(bounds.left, bounds.top, bounds.right - bounds.left, bounds.bottom - bounds.top));
    EXPECT_GT(widget->width(), 400);
    EXPECT_TRUE(widget->isVisibleTo(widget->parentWidget()));
    EXPECT_TRUE(widget->SearchButton()->isVisibleTo(widget));
    EXPECT_TRUE(widget->BothDirectionsBox()->isVisibleTo(widget));
    // The horizontal bar scrolls the columns by half columns, the other way
    // round in a Hebrew window (whose bar starts at its right end).
    QScrollBar* bar = widget->HorzBar();
    EXPECT_TRUE(bar->isVisibleTo(widget));
    const Rect barRect = HorzScrollBarRect(doc->fViewBounds, kind, !doc->fVertBarHidden);
    EXPECT_EQ(bar->geometry(), QRect(barRect.left, barRect.top, barRect.right - barRect.left, barRect.bottom - barRect.top));
    EXPECT_EQ(bar->value(), kind == kGramHebrew ? 29 : 0);
    bar->setValue(kind == kGramHebrew ? 27 : 2);
    EXPECT_EQ(doc->fHorzScroll, 116);
    bar->setValue(kind == kGramHebrew ? 29 : 0);
    EXPECT_EQ(doc->fHorzScroll, 0);
    // A wheel notch toward the columns beyond the view (to the left in a
    // Hebrew window) scrolls a half column.
    const QPoint toward(kind == kGramHebrew ? 120 : -120, 0);
    QWheelEvent wheel(QPointF(400, 300), widget->mapToGlobal(QPointF(400, 300)), QPoint(), toward,
                      Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(widget, &wheel);
    EXPECT_EQ(doc->fHorzScroll, 58);
    EXPECT_EQ(bar->value(), kind == kGramHebrew ? 28 : 1) << "the bar follows";
    // The palette's strip is drawn on the window's side (the right one in a
    // Hebrew window); the other side shows the columns' stripes on white.
    const QImage picture = widget->grab().toImage();
    const int top = doc->fEntryAreaBottom + 10;
    const QRect left(0, top, 130, 300);
    const QRect right(picture.width() - 130, top, 130, 300);
    const QRect paletteSide = kind == kGramHebrew ? right : left;
    const QRect columnSide = kind == kGramHebrew ? left : right;
    EXPECT_GT(PaintedIn(picture, paletteSide), 0.6) << "no palette";
    EXPECT_LT(PaintedIn(picture, columnSide), 0.5);
  }
}

TEST_F(GramViewHostTest, ThePaletteDropsIntoTheShownWindowItsCopyIsShownAndTheWidgetGoesWithIt) {
  NewWorkspace()->Select();
  NewConstructWindow(nullptr, kGramGreek);
  TGramDoc* doc = Front();
  ASSERT_NE(doc, nullptr);
  QPointer<TGramViewWidget> widget = ConstructWidgetOf(doc);
  ASSERT_FALSE(widget.isNull());
  doc->fPalette->fDragGroup = 400;
  doc->fPalette->fDragIndex = 5;
  auto data = NewConstructDragMime(kPaletteDragKind, doc->fWindowID);
  const QPoint at(400, doc->GetElementsTop(true) + 5);
  QDragEnterEvent enter(at, Qt::CopyAction | Qt::MoveAction, data.get(), Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(widget.data(), &enter);
  QDropEvent drop(QPointF(at), Qt::CopyAction | Qt::MoveAction, data.get(), Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(widget.data(), &drop);
  EXPECT_TRUE(drop.isAccepted());
  int placed = 0;
  for (int16_t c = 1; c <= doc->fElements->fCount; ++c) placed += doc->fElements->GetColumnList(c)->fCount;
  EXPECT_EQ(placed, 1) << "the item lands in a column";

  // A duplicate is shown too, with the item.
  doc->Duplicate();
  TGramDoc* copy = Front();
  ASSERT_NE(copy, nullptr);
  ASSERT_NE(copy, doc);
  EXPECT_NE(ConstructWidgetOf(copy), nullptr);
  int copied = 0;
  for (int16_t c = 1; c <= copy->fElements->fCount; ++c) copied += copy->fElements->GetColumnList(c)->fCount;
  EXPECT_EQ(copied, 1);
  // A copy for a zone the application names (a tab dragged to another
  // workspace) is made and shown there.
  TWorkspace* other = NewWorkspace();
  TZone* zone = ZoneWith(other, {u"Other"});
  fProg.fNextTargetZone = zone;
  doc->Duplicate();
  fProg.fNextTargetZone = nullptr;
  TGramDoc* moved = sMade;
  ASSERT_NE(moved, nullptr);
  EXPECT_EQ(moved->fWindow, other);
  EXPECT_EQ(GetDocumentZone(moved), zone);
  ASSERT_NE(ConstructWidgetOf(moved), nullptr);
  auto* native = dynamic_cast<TQtNativeWindow*>(other->GetNativeWindow());
  ASSERT_NE(native, nullptr);
  EXPECT_EQ(ConstructWidgetOf(moved)->parentWidget(), native->Widget()) << "shown in that workspace's window";

  // Another window in front in the same zone hides the widget; closing that
  // window frees its widget and leaves this one.
  NewConstructWindow(nullptr, kGramSimple);
  TGramDoc* second = Front();
  ASSERT_NE(second, nullptr);
  ASSERT_NE(second, doc);
  QPointer<TGramViewWidget> secondWidget = ConstructWidgetOf(second);
  ASSERT_FALSE(secondWidget.isNull());
  if (GetDocumentZone(second) == GetDocumentZone(doc)) EXPECT_FALSE(widget->isVisibleTo(widget->parentWidget()));
  second->Close();
  while (fProg.fClosingWindows.Count() > 0) fProg.fClosingWindows.FreeFirst();
  QApplication::processEvents();
  EXPECT_TRUE(secondWidget.isNull()) << "the widget goes with its window";
  EXPECT_EQ(ConstructWidgetOf(second), nullptr);
  EXPECT_FALSE(widget.isNull());
}

TEST_F(GramViewHostTest, ASavedConstructReopensInItsWorkspaceWithItsView) {
  const TWorkspaceDocumentRecords savedRecords = gWorkspaceDocumentRecords;
  InstallSessionDocumentRecords();
  gGramDocHooks.syntaxFilesInstalled = [] { return true; };
  TWorkspace* workspace = NewWorkspace();
  workspace->Select();
  NewConstructWindow(nullptr, kGramHebrew);
  TGramDoc* doc = Front();
  ASSERT_NE(doc, nullptr);
  gramtest::AddPlain(doc, 2);
  doc->fAreaHeight = 120;
  for (bool swap : {false, true}) {
    SCOPED_TRACE(swap);
    TByteBuffer record;
    int32_t pos = 0;
    bool error = false;
    gWorkspaceDocumentRecords.write(doc, record, pos, swap, error);
    ASSERT_FALSE(error);
    ASSERT_EQ(record.GetInt32(0, swap), 0) << "the construct window's session code";

    TWorkspace* into = NewWorkspace();
    int32_t at = 0;
    ASSERT_TRUE(gWorkspaceDocumentRecords.read(into, record, at, swap));
    EXPECT_EQ(at, pos) << "the whole record is read";
    auto* reopened = dynamic_cast<TGramDoc*>(LastOpenedSessionDocument());
    ASSERT_NE(reopened, nullptr);
    EXPECT_EQ(reopened->fWindow, into);
    EXPECT_EQ(reopened->fGramKind, kGramHebrew);
    EXPECT_EQ(reopened->fAreaHeight, 120);
    EXPECT_TRUE(reopened->fSyntaxAvailable) << "a Hebrew window offers syntax items once it knows its kind";
    ASSERT_GE(reopened->fElements->fCount, 2);
    EXPECT_EQ(reopened->fElements->GetColumnList(2)->fCount, 1);
    ASSERT_NE(dynamic_cast<TGramDocView*>(reopened->GetView()), nullptr);
    TGramViewWidget* widget = ConstructWidgetOf(reopened);
    ASSERT_NE(widget, nullptr) << "the reopened window is shown";
    const QImage picture = widget->grab().toImage();
    EXPECT_GT(PaintedIn(picture, QRect(picture.width() - 130, reopened->fEntryAreaBottom + 10, 130, 300)), 0.6)
        << "its palette is drawn";

    // A record cut short is damaged: no window is made.
    TByteBuffer cut;
    cut.SetSize(pos - 3);
    for (int32_t i = 0; i < pos - 3; ++i) cut.PutByte(i, record.GetByte(i));
    const int32_t windows = fProg.fWindows.Count();
    int32_t cutAt = 0;
    EXPECT_FALSE(gWorkspaceDocumentRecords.read(into, cut, cutAt, swap));
    EXPECT_EQ(LastOpenedSessionDocument(), nullptr);
    EXPECT_EQ(fProg.fWindows.Count(), windows);
  }
  gWorkspaceDocumentRecords = savedRecords;
}

}  // namespace
