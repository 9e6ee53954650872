// Drags out of real (offscreen) windows and drops onto them: the data a drag
// carries, the drop effect returned to the starting window, drop reports from
// toolkit events, the drop highlight and the feedback window. No modal drag
// loop runs: the toolkit's exec is replaced.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDrag>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QMimeData>
#include <QPointer>
#include <QTest>
#include <string>
#include <vector>

#include "foundation/text_sizes_colours.h"
#include "platform/windows/cursors.h"
#include "platform/windows/drag_store.h"
#include "platform/windows/dragging.h"
#include "platform/windows/dragging_qt.h"
#include "platform/drawing/geometry.h"
#include "platform/windows/model.h"
#include "platform/windows/native_window.h"
#include "platform/windows/view.h"
#include "platform/windows/window.h"
#include "platform/windows/window_qt.h"
#include "qvnutils/drag_drop.h"

namespace {

std::string P(Point p) { return std::to_string(p.h) + "," + std::to_string(p.v); }

class TDragWindow : public TQuorvaWindow {
 public:
  TDragWindow() : TQuorvaWindow(kDocumentWindowKind, nullptr, nullptr, false, false, false) {
    fContent = new TQuorvaView(this, MakeRect(0, 0, 400, 300), nullptr);
    fChild = new TQuorvaView(fContent, MakeRect(20, 30, 120, 130), nullptr);
    fModel = new TQuorvaModel(ViewClassOf<TQuorvaView>(), this);
    fModel->SetModelName(u"Genesis");
  }
  ~TDragWindow() override {
    FreeDragFeedback(this);
    delete fModel;
    delete fChild;
    delete fContent;
    DestroyNativeWindow(this);
  }
  TQuorvaView* GetContentView() override { return fContent; }
  TQuorvaModel* GetModelByIndex(int32_t index) override { return index == 1 ? fModel : nullptr; }
  void FindModelAt(TQuorvaModel*& model, bool& found, Point) override {
    model = fModel;
    found = true;
  }
  bool MakeDragImage(TDragRef, int16_t, TQuorvaModel*, Point) override { return true; }
  bool AddDragData(TDragRef, Point) override { return fTabDataAnswer; }
  void DragOver(TDragRef, int32_t item, Point p) override {
    TDragFeedback* record = CurrentDragFeedback();
    fLog.push_back("over " + std::to_string(item) + (record != nullptr ? " record" : "") +
                   (record != nullptr && record->ending ? " ending" : "") +
                   (record != nullptr && record->release ? " release" : ""));
    if (record != nullptr) {
      record->show = fShowFeedback;
      record->feedbackRect = MakeRect(10, 10, 110, 40);
      record->captionStyle = true;
    }
  }
  void DragFinished(int32_t effect) override {
    fLog.push_back("finished " + std::to_string(effect));
  }
  void Drop(TDragRef, int32_t item, Point p) override {
    int32_t size = 0;
    std::u16string text;
    if (GetDragDataSize(0, 1, kDropTextType, size) == kDragDataOK) {
      text.resize(size_t(size) / 2);
      GetDragData(0, 1, kDropTextType, text.data(), size, 0);
    }
    fLog.push_back("drop " + std::to_string(item) + " at " + P(p) + " text " +
                   QString::fromStdU16String(text).toStdString());
  }

  TQuorvaView* fContent;
  TQuorvaView* fChild;
  TQuorvaModel* fModel;
  bool fTabDataAnswer = false;
  bool fShowFeedback = false;
  std::vector<std::string> fLog;
};

struct Finished {
  TQuorvaWindow* window;
  int32_t effect;
};
std::vector<Finished> gFinished;
void RecordFinished(TQuorvaWindow* window, int32_t effect) { gFinished.push_back({window, effect}); }

class DragAndDropTest : public ::testing::Test {
 protected:
  void SetUp() override {
    InstallQtWindowSystem();
    InstallQtDragAndDrop();
    gFinished.clear();
    gDragFinishedHook = &RecordFinished;
    gQtDragExec = [this](QDrag& drag, Qt::DropActions allowed) {
      formats.push_back(drag.mimeData()->formats());
      texts.push_back(drag.mimeData()->text());
      allowedActions = allowed;
      std::u16string title;
      GetDragSourceTitle(0, title);
      titles.push_back(title);
      storeHadModel = CheckDragDataType(0, 1, uint32_t(gCurrentDragKind)) == kDragDataOK;
      return answer;
    };
    window = new TDragWindow();
    window->GetNativeWindow()->SetPos(EZOrder::kKeep, 40, 30, 400, 300, kSwpNoZOrder);
    ASSERT_TRUE(window->fChild->CreateViewWindow());
    window->fChild->Show(true);
    window->ShowWindow(true);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(Widget(window->GetNativeWindow())));
  }
  void TearDown() override {
    delete window;
    gQtDragExec = nullptr;
    gDragFinishedHook = nullptr;
    gDragSourceWindow = nullptr;
    gDragStartedInWindow = false;
    FreeCurrentDragData();
  }
  static QWidget* Widget(TNativeWindow* w) { return static_cast<TQtNativeWindow*>(w)->Widget(); }
  QuorvaEvent Event(int16_t h, int16_t v) {
    QuorvaEvent e;
    InitEventRecord(e);
    e.where = Pt(h, v);
    return e;
  }

  TDragWindow* window = nullptr;
  std::vector<QStringList> formats;
  std::vector<QString> texts;
  std::vector<std::u16string> titles;
  Qt::DropActions allowedActions;
  Qt::DropAction answer = Qt::CopyAction;
  bool storeHadModel = false;
};

TEST(DragMimeDataTest, EachFormatBecomesItsMimeType) {
  const char16_t text[] = u"Gen 1:1";
  const char rtf[] = "{\\rtf1 Gen}";
  int object = 0;
  void* value = &object;
  const QvnDragFormat all[] = {
      {kQvnDragUnicodeText, text, 7 * sizeof(char16_t)},
      {kQvnDragRichText, rtf, sizeof rtf - 1},
      {kQvnDragDataObject, &value, sizeof value},
      {kQvnDragDataDictionary, &value, sizeof value},
      {9, rtf, 3},
  };
  std::unique_ptr<QMimeData> data = NewDragMimeData(all, 5);
  EXPECT_EQ(data->text(), QString("Gen 1:1"));
  EXPECT_EQ(data->data("text/rtf"), QByteArray(rtf));
  EXPECT_EQ(data->data("application/x-quorva-data-object"),
            QByteArray(reinterpret_cast<const char*>(&value), sizeof value));
  EXPECT_TRUE(data->hasFormat("application/x-quorva-data-dictionary"));
  EXPECT_EQ(data->formats().size(), 4);
  EXPECT_TRUE(NewDragMimeData(nullptr, 3)->formats().isEmpty());
}

TEST(ExecQtDragTest, ADropThatRebuildsTheSourceWidgetDoesNotTouchTheFreedDrag) {
  // The drop rebuilds the pane, freeing the widget the drag hangs on and
  // the drag with it; the drag must not be let go a second time.
  auto* widget = new QWidget();
  auto* drag = new QDrag(widget);
  gQtDragExec = [widget](QDrag&, Qt::DropActions) {
    delete widget;
    return Qt::CopyAction;
  };
  EXPECT_EQ(ExecQtDrag(drag, Qt::CopyAction), Qt::CopyAction);
  gQtDragExec = nullptr;

  // A drag that outlives its run is let go once the loop turns.
  QWidget kept;
  QPointer<QDrag> left(new QDrag(&kept));
  gQtDragExec = [](QDrag&, Qt::DropActions) { return Qt::IgnoreAction; };
  EXPECT_EQ(ExecQtDrag(left.data(), Qt::CopyAction), Qt::IgnoreAction);
  gQtDragExec = nullptr;
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_TRUE(left.isNull());
}

TEST_F(DragAndDropTest, DocumentDragCarriesTheProgramsFormatAndTheEffectComesBack) {
  struct Case {
    Qt::DropAction answer;
    int32_t effect;
  };
  const Case cases[] = {{Qt::CopyAction, kQvnDropEffectCopy}, {Qt::IgnoreAction, kQvnDropEffectNone}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.effect);
    formats.clear();
    titles.clear();
    gFinished.clear();
    answer = c.answer;
    ASSERT_TRUE(DoDrag(window, Event(50, 60), nullptr, 1, kDocumentDragKind, true));
    ASSERT_EQ(formats.size(), 1u);
    EXPECT_TRUE(formats[0].contains("application/x-quorva-data-object"));
    EXPECT_EQ(allowedActions, Qt::DropActions(Qt::CopyAction));
    EXPECT_TRUE(storeHadModel);
    EXPECT_EQ(titles[0], u"Genesis");
    ASSERT_EQ(gFinished.size(), 1u);
    EXPECT_EQ(gFinished[0].window, window);
    EXPECT_EQ(gFinished[0].effect, c.effect);
    EXPECT_EQ(window->fLog.back(), "finished " + std::to_string(c.effect));
    EXPECT_TRUE(IsDragSourceHandle(window->GetNativeWindow()));
    EXPECT_EQ(gCurrentDragKind, kDocumentDragKind);
    // The drag is over: its data and source are gone.
    EXPECT_EQ(CurrentDragData(), nullptr);
    EXPECT_EQ(gDragSourceWindow, nullptr);
  }
}

TEST_F(DragAndDropTest, NothingStartsWithoutAModelOrTabData) {
  EXPECT_FALSE(DoDrag(window, Event(5, 5), nullptr, 7, kDocumentDragKind, true));
  window->fTabDataAnswer = false;
  EXPECT_FALSE(DoDrag(window, Event(5, 5), nullptr, 0, kTabDragKind, true));
  EXPECT_TRUE(formats.empty());
  EXPECT_TRUE(gFinished.empty());
  EXPECT_EQ(CurrentDragData(), nullptr);

  window->fTabDataAnswer = true;
  EXPECT_TRUE(DoDrag(window, Event(5, 5), nullptr, 0, kTabDragKind, true));
  ASSERT_EQ(titles.size(), 1u);
  EXPECT_EQ(titles[0], u"Genesis");  // the tab's source model
  EXPECT_EQ(gFinished.size(), 1u);
}

TEST_F(DragAndDropTest, TextDragRunsTheObjectPreparedBefore) {
  TNativeWindow* native = window->GetNativeWindow();
  ASSERT_EQ(StartDragDropEx(native, u"In the beginning", kQvnDragUnicodeText, 0), 0);
  ASSERT_EQ(StartDragDropEx(native, "{\\rtf1 In}", kQvnDragRichText, 1), 0);
  ASSERT_TRUE(DoDrag(window, Event(5, 5), window->fModel, 0, kTextDragKind, true));
  ASSERT_EQ(formats.size(), 1u);
  EXPECT_TRUE(formats[0].contains("text/plain"));
  EXPECT_TRUE(formats[0].contains("text/rtf"));
  EXPECT_FALSE(formats[0].contains("application/x-quorva-data-object"));
  EXPECT_EQ(texts[0], QString("In the beginning"));
  EXPECT_EQ(QvnPendingDragFormatCount(), 0);
  ASSERT_EQ(gFinished.size(), 1u);
  EXPECT_EQ(gFinished[0].effect, kQvnDropEffectCopy);
}

TEST_F(DragAndDropTest, DropOntoAViewReachesTheWindowsDragOverAndDrop) {
  TNativeWindow* childNative = window->fChild->GetWindowHandle();
  ASSERT_NE(childNative, nullptr);
  void* target = nullptr;
  ASSERT_EQ(RegisterBWDropWindow(childNative, &target, 1), 0);
  ASSERT_NE(target, nullptr);
  QWidget* child = Widget(childNative);
  EXPECT_TRUE(child->acceptDrops());

  QMimeData data;
  data.setText("Ruth 1:16");
  const QPointF at(5, 6);
  QDragEnterEvent enter(at.toPoint(), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(child, &enter);
  EXPECT_TRUE(enter.isAccepted());
  EXPECT_EQ(enter.dropAction(), Qt::CopyAction);
  QDragMoveEvent move(at.toPoint(), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(child, &move);
  EXPECT_TRUE(move.isAccepted());
  QDropEvent drop(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(child, &drop);
  EXPECT_TRUE(drop.isAccepted());

  ASSERT_FALSE(window->fLog.empty());
  EXPECT_EQ(window->fLog.front(), "over -2 record");
  EXPECT_EQ(window->fLog.back(), "drop 1 at 25,36 text Ruth 1:16");
  EXPECT_NE(std::find(window->fLog.begin(), window->fLog.end(), "over -2 record ending"),
            window->fLog.end());
  // Foreign data lives only as long as the drop.
  EXPECT_EQ(CurrentDragData(), nullptr);

  EXPECT_EQ(UnregisterBWDropWindow(childNative, target), 0);
  EXPECT_FALSE(child->acceptDrops());
}

TEST_F(DragAndDropTest, FeedbackWindowIsShownHiddenAndReleased) {
  window->fShowFeedback = true;
  AskDragFeedback(window, 0, false, Pt(20, 20), false);
  ASSERT_NE(window->fDragFeedbackWindow, nullptr);
  EXPECT_TRUE(window->fDragFeedbackShown);
  EXPECT_TRUE(window->fDragFeedbackWindow->GetNativeWindow()->IsVisible());
  EXPECT_EQ(gDragFeedbackSize.right - gDragFeedbackSize.left, 100);
  EXPECT_TRUE(gDragFeedbackCaptionStyle);
  // Caption style: a grey band over a light body.
  QImage shot = Widget(window->fDragFeedbackWindow->GetNativeWindow())->grab().toImage();
  ASSERT_GE(shot.height(), 30);
  RGBColor grey;
  GetColorCodeRGB(2, grey);
  EXPECT_EQ(QColor(shot.pixel(50, 8)).red(), RGBToColorRef(grey) & 0xFF);
  EXPECT_GT(QColor(shot.pixel(50, 24)).red(), QColor(shot.pixel(50, 8)).red());

  // Ending hides and does not show again.
  AskDragFeedback(window, 0, false, Pt(20, 20), true);
  EXPECT_FALSE(window->fDragFeedbackShown);
  ASSERT_NE(window->fDragFeedbackWindow, nullptr);
  EXPECT_FALSE(window->fDragFeedbackWindow->GetNativeWindow()->IsVisible());

  // Release frees it after the other steps.
  AskDragFeedback(window, 0, true, Pt(20, 20), false);
  EXPECT_EQ(window->fDragFeedbackWindow, nullptr);
  EXPECT_FALSE(window->fDragFeedbackShown);
  EXPECT_EQ(window->fLog.back(), "over -2 record release");
}

TEST_F(DragAndDropTest, MovingOutsideOrOverAnotherSourceEndsTheHighlight) {
  TNativeWindow* native = window->GetNativeWindow();
  window->fShowFeedback = true;
  AskDragFeedback(window, 0, false, Pt(20, 20), false);
  window->fDropHighlightShown = true;
  window->fLog.clear();
  UpdateDragFeedback(native, TNativePoint{-5000, -5000}, window, kDragFeedbackMove);
  EXPECT_FALSE(window->fDropHighlightShown);
  ASSERT_EQ(window->fLog.size(), 1u);  // the feedback was shown, so asked once
  window->fShowFeedback = false;

  TDragWindow other;
  gDragSourceWindow = &other;
  gDragStartedInWindow = true;
  window->fDropHighlightShown = true;
  window->fLog.clear();
  TNativePoint inside = native->ClientToScreen(TNativePoint{200, 200});
  UpdateDragFeedback(native, inside, window, kDragFeedbackMove);
  EXPECT_EQ(CurrentCursorID(), kNotAllowedCursor);
  EXPECT_FALSE(window->fDropHighlightShown);
  ASSERT_EQ(window->fLog.size(), 1u);
  EXPECT_EQ(window->fLog[0], "over -2 record release");
  EXPECT_EQ(window->fDragFeedbackWindow, nullptr);

  // Its own drag over itself is acceptable over the model it came from only.
  gDragSourceWindow = window;
  window->fLog.clear();
  UpdateDragFeedback(native, inside, window, kDragFeedbackMove);
  EXPECT_TRUE(window->fLog.empty());
  gDragSourceModel = window->fModel;
  window->SetTarget(window->fModel);  // its DragAdjustCursor answers the arrow
  UpdateDragFeedback(native, inside, window, kDragFeedbackMove);
  EXPECT_EQ(window->fLog, std::vector<std::string>{"over -2 record"});
  EXPECT_NE(CurrentCursorID(), kNotAllowedCursor);
  gDragSourceWindow = nullptr;
  gDragSourceModel = nullptr;
}

TEST_F(DragAndDropTest, OnlyTheDoneMessageOfALiveWindowArrives) {
  DeliverDragMessage(window->GetNativeWindow(), QVN_DRAG_DONE_MESSAGE + 1, 1, 0);
  DeliverDragMessage(nullptr, QVN_DRAG_DONE_MESSAGE, 1, 0);
  DeliverDragMessage(window->fChild->GetWindowHandle(), QVN_DRAG_DONE_MESSAGE, 1, 0);
  EXPECT_TRUE(gFinished.empty());
  EXPECT_TRUE(window->fLog.empty());
  DeliverDragMessage(window->GetNativeWindow(), QVN_DRAG_DONE_MESSAGE, 2, 0);
  EXPECT_EQ(window->fLog, std::vector<std::string>{"finished 2"});
  ASSERT_EQ(gFinished.size(), 1u);
  EXPECT_EQ(gFinished[0].effect, 2);
}

}  // namespace
