// A Library row dragged with the mouse on a real (offscreen) window: the
// press and the moves past the drag distance start a QDrag that carries the
// dragged entries under the library's private type and shows the rows; the
// drop on a folder's row moves the text into it. No modal drag loop runs: the
// toolkit's exec is replaced by one that drops where the test says.

#include <gtest/gtest.h>

#include <QApplication>
#include <QDrag>
#include <QDragEnterEvent>
#include <QDragMoveEvent>
#include <QDropEvent>
#include <QMimeData>
#include <QTest>
#include <QWidget>

#include <memory>
#include <string>
#include <vector>

#include "app/core/app_core.h"
#include "library/library_drag.h"
#include "library/library_hidden.h"
#include "library/library_nodes.h"
#include "library/library_window.h"
#include "library/library_window_view_qt.h"
#include "framework/application/application.h"
#include "platform/drawing/geometry.h"
#include "platform/windows/dragging_qt.h"
#include "platform/windows/model.h"
#include "platform/windows/window.h"
#include "platform/windows/window_qt.h"
#include "settings/files/general_settings.h"
#include "settings/records/folder_rec.h"
#include "support/shipped_string_lists.h"

namespace {

// A plain window whose top model holds the library.
class TLibDragHostWindow : public TQuorvaWindow {
 public:
  TLibDragHostWindow() : TQuorvaWindow(kDocumentWindowKind, nullptr, nullptr, false, false, false) {
    fHost = new TQuorvaModel(ViewClassOf<TQuorvaView>(), this);
  }
  ~TLibDragHostWindow() override {
    delete fHost;
    DestroyNativeWindow(this);
  }
  TQuorvaModel* fHost;
};

// The program's view class of the library, as the application hands it out.
class TLibDragApp : public TApplication {
 public:
  TQuorvaViewClass GetViewClass(int16_t viewKind) override {
    if (viewKind != kOrganizeDocKind) return TApplication::GetViewClass(viewKind);
    TQuorvaViewClass c;
    c.create = [](TQuorvaView* parent, const Rect& bounds, TQuorvaModel* model) -> TQuorvaView* {
      return new TOrganizeDocView(parent, model, bounds);
    };
    return c;
  }
};

class LibraryDragQtTest : public ShippedStringListsTest {
 protected:
  void SetUp() override {
    ShippedStringListsTest::SetUp();
    fSavedRec = gDefaultRec;
    gDefaultRec = &fRec;
    fSavedHidden = gHiddenLibraryActive;
    gHiddenLibraryActive = true;
    InstallQtWindowSystem();
    fSavedApp = gApplication;
    gApplication = &fApp;
    InstallLibraryViewWidgets();
    fWindow = new TLibDragHostWindow();
    fWindow->GetNativeWindow()->SetPos(EZOrder::kKeep, 40, 30, 300, 500, kSwpNoZOrder);
    fDoc = new TOrganizeDoc(fWindow->fHost, true);
    fDoc->fTextsCollapsed = false;
    TLibraryTree* t = fDoc->fTree.get();
    for (int32_t s = 1; s <= kLibrarySectionCount; ++s) {
      delete t->fSections[s - 1];
      t->fSections[s - 1] = new TOrganizeNode(t, s, 0, 0, u"Section", true, false, true, false);
      t->fSections[s - 1]->fFolderRec->isOpen = true;
    }
    TOrganizeNode* texts = fDoc->SectionRoot(kTextsSection);
    texts->Add(fFolder = new TOrganizeNode(t, kTextsSection, 0, 0, u"Study Set", true, false, false, false));
    fFolder->fFolderRec->isOpen = false;
    texts->Add(fText = new TOrganizeNode(t, kTextsSection, 0, 0, u"KJVB", false, false, false, false));
    fDoc->SetModelBounds(Rect{0, 0, 480, 280});
    fDoc->GetView()->SetBounds(Rect{0, 0, 480, 280});
    fDoc->GetView()->Show(true);
    fDoc->UpdateScrollRanges();
    fWindow->ShowWindow(true);
    fWidget = LibraryWidgetOf(static_cast<TOrganizeDocView*>(fDoc->GetView()));
    ASSERT_NE(fWidget, nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(fWidget->window()));
  }
  void TearDown() override {
    gQtDragExec = nullptr;
    delete fDoc;
    delete fWindow;
    gApplication = fSavedApp;
    gHiddenLibraryActive = fSavedHidden;
    gDefaultRec = fSavedRec;
    ShippedStringListsTest::TearDown();
  }
  // The middle of a row's name, or a point a fraction of the way down it,
  // in the widget's coordinates.
  QPoint RowPoint(const TOrganizeNode* row, double frac) const {
    const int top = row->fBottom - row->fRowHeight - fDoc->fVOffset;
    return QPoint(row->fLeft + 40, top + static_cast<int>(frac * row->fRowHeight));
  }

  TDefaultRec fRec;
  TDefaultRec* fSavedRec = nullptr;
  bool fSavedHidden = false;
  TLibDragApp fApp;
  decltype(gApplication) fSavedApp = nullptr;
  TLibDragHostWindow* fWindow = nullptr;
  TOrganizeDoc* fDoc = nullptr;
  QWidget* fWidget = nullptr;
  TOrganizeNode* fFolder = nullptr;
  TOrganizeNode* fText = nullptr;
};

TEST_F(LibraryDragQtTest, TheMouseDragsARowIntoAFolder) {
  std::vector<TLibraryDragItem> carried;
  QSize picture;
  bool dropTaken = false;
  // The drop place lies two thirds of a row above the mouse: just below the
  // folder's row it is the row's upper half, into the folder.
  int32_t textSize = 0, rowHeight = 0;
  GetRowMetrics(false, false, false, textSize, rowHeight);
  const QPoint dropAt = RowPoint(fFolder, 0.25) + QPoint(0, rowHeight * 2 / 3);
  gQtDragExec = [&](QDrag& drag, Qt::DropActions allowed) {
    LibraryDragItemsOf(drag.mimeData(), carried);
    picture = drag.pixmap().size();
    QDragEnterEvent enter(dropAt, allowed, drag.mimeData(), Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(fWidget, &enter);
    QDragMoveEvent move(dropAt, allowed, drag.mimeData(), Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(fWidget, &move);
    QDropEvent drop(QPointF(dropAt), allowed, drag.mimeData(), Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(fWidget, &drop);
    dropTaken = drop.isAccepted();
    return Qt::MoveAction;
  };
  const QPoint pressAt = RowPoint(fText, 0.5);
  QTest::mousePress(fWidget, Qt::LeftButton, Qt::NoModifier, pressAt);
  const int steps = 4;
  const int distance = QApplication::startDragDistance() + 8;
  for (int i = 1; i <= steps; ++i) {
    QMouseEvent moved(QEvent::MouseMove, QPointF(pressAt + QPoint(distance * i / steps, 0)),
                      fWidget->mapToGlobal(QPointF(pressAt + QPoint(distance * i / steps, 0))), Qt::NoButton,
                      Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(fWidget, &moved);
  }
  QTest::mouseRelease(fWidget, Qt::LeftButton, Qt::NoModifier, pressAt + QPoint(distance, 0));

  ASSERT_EQ(carried.size(), 1u);
  EXPECT_EQ(carried[0].name, u"KJVB");
  EXPECT_EQ(carried[0].type, 1);
  EXPECT_FALSE(carried[0].isFolder);
  // Five rows or fewer show themselves: one row's height, not the icon.
  EXPECT_EQ(picture.height(), fText->fRowHeight);
  EXPECT_TRUE(dropTaken);
  ASSERT_EQ(fFolder->Count(), 1);
  EXPECT_EQ(fFolder->Get(1), fText);
  EXPECT_EQ(fDoc->SectionRoot(kTextsSection)->Count(), 1);
  EXPECT_TRUE(fDoc->fTree->fSectionChanged[kTextsSection - 1]);
  EXPECT_EQ(fDoc->fDragSection, 0);
  EXPECT_EQ(gCurrentDragKind, 0);
}

}  // namespace
