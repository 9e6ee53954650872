#include <gtest/gtest.h>

#include <QApplication>
#include <QCloseEvent>
#include <QImage>
#include <QMenu>
#include <QMenuBar>
#include <QTest>
#include <QWidget>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "foundation/settings_cache.h"
#include "foundation/setting_descriptors.h"
#include "foundation/threads.h"
#include "framework/documents/document.h"
#include "framework/target/dialog_procedures_qt.h"
#include "framework/target/frame_procedures_qt.h"
#include "framework/target/modal_gate.h"
#include "framework/target/overlay_procedures_qt.h"
#include "framework/target/target_window.h"
#include "framework/target/toolbar.h"
#include "framework/target/window_procedure_qt.h"
#include "platform/files/file.h"
#include "platform/files/file_make.h"
#include "platform/menus/menus.h"
#include "platform/menus/menus_qt.h"
#include "platform/windows/window_qt.h"
#include "platform/windows/window_registry.h"
#include "scoped_qt_windows.h"
#include "target_fixture.h"

namespace {

// A document whose keys and workspace writes are visible.
class TFrameDoc : public TDocument {
 public:
  TFrameDoc(TQuorvaModel* owner, int16_t kind, std::string content = "doc")
      : TDocument(owner, kind), fKind(kind), fContent(std::move(content)) {}
  ~TFrameDoc() override {
    if (fDeaths != nullptr) ++*fDeaths;
  }
  int16_t GetDocKind() override { return fKind; }
  void DoKeyDown(const QuorvaEvent&) override { ++fKeys; }
  void SaveToWorkspace(TFile* file, bool& error) override {
    ++fWrites;
    if (error) return;
    // A failure half-way: part of the content is out when it fails.
    const size_t count = fFailHalfWay ? fContent.size() / 2 : fContent.size();
    if (!file->PosWriteFromBuffOK(fContent.data(), 0, static_cast<int64_t>(count), false)) error = true;
    if (fFailHalfWay) error = true;
  }
  int16_t fKind;
  std::string fContent;
  int fKeys = 0;
  int fWrites = 0;
  bool fFailHalfWay = false;
  int* fDeaths = nullptr;
};

// Records what the frame procedures and dialogs ask of the application.
class TFrameApp : public TRecordingTargetApp {
 public:
  void Terminate() override { ++fTerminations; }
  // Typed characters go on to the window.
  bool DoKeyDown(const QuorvaEvent&) override { return false; }
  int fTerminations = 0;
};

std::string ReadAll(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

QWidget* WidgetOf(TQuorvaWindow* window) {
  return static_cast<TQtNativeWindow*>(window->GetNativeWindow())->Widget();
}

class TargetWindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!IsMainThread()) RegisterThreadName("Main Thread");
    fDir = std::filesystem::temp_directory_path() /
           ("qvn-frames-" + std::to_string(::getpid()) + "-" +
            ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::remove_all(fDir);
    std::filesystem::create_directories(fDir);
    SetSettingsPathResolver([this](ESettingsLocation loc) { return (fDir / SettingsFileName(loc)).string(); });
    fSavedApplication = gApplication;
    gApplication = &fApp;
    InstallFrameProcedures();
    InstallDialogProcedures();
    InstallOverlayProcedures();
  }
  void TearDown() override {
    InstallOverlayProcedures(false);
    InstallDialogProcedures(false);
    InstallFrameProcedures(false);
    gModalWindowStacks.Clear();
    gTargetWindowHooks = TTargetWindowHooks{};
    while (fApp.fClosingWindows.Count() > 0) fApp.fClosingWindows.FreeFirst();
    while (fApp.fWindows.Count() > 0) Free(fApp.fWindows.GetWindow(1));
    while (fApp.fFloatingWindows.Count() > 0) Free(fApp.fFloatingWindows.GetWindow(1));
    if (fApp.fMainWindow != nullptr) Free(fApp.fMainWindow);
    ClearWorkspaceWindows();
    gApplication = fSavedApplication;
    FreeAllSettingsCaches();
    SetSettingsPathResolver(nullptr);
    std::filesystem::remove_all(fDir);
  }
  static void Free(TWindow* window) {
    window->fClosing = true;
    delete window;
  }
  TTargetWindow* NewWorkspace() { return new TTargetWindow(kWorkspaceWindowKind, nullptr, false, false, false, false); }
  // A shown document window of the kind holding one document.
  TTargetWindow* OpenDocument(int16_t windowKind, int16_t docKind, TFrameDoc** doc = nullptr) {
    TTargetWindow* window = nullptr;
    TQuorvaHybrid* zone = nullptr;
    auto* d = new TFrameDoc(nullptr, docKind);
    OpenDocumentWindow(d, windowKind, nullptr, false, false, false, false, window, zone);
    if (doc != nullptr) *doc = d;
    return window;
  }
  TFile* FileAt(const std::string& name) {
    TFile* file = new TFile;
    InitTFile(file, UStrFromNativePath((fDir / name).string()));
    return file;
  }

  ScopedQtWindows fQt;
  std::filesystem::path fDir;
  TEntryApplication* fSavedApplication = nullptr;
  TFrameApp fApp;
};

}  // namespace

TEST_F(TargetWindowTest, WorkspaceAndDocumentWindowsOpenPaintAndActivate) {
  TTargetWindow* workspace = NewWorkspace();
  ASSERT_NE(workspace->GetNativeWindow(), nullptr);
  EXPECT_EQ(gWorkspaceWindows.front(), workspace->GetNativeWindow());
  EXPECT_EQ(gCurrentFrameWindow, workspace->GetNativeWindow());
  EXPECT_NE(workspace->GetClickManager(), nullptr);

  TFrameDoc* doc = nullptr;
  TTargetWindow* document = OpenDocument(kDocumentWindowKind, 1, &doc);
  ASSERT_NE(document->GetNativeWindow(), nullptr);
  EXPECT_EQ(document->GetNativeWindow()->WindowClass(), "QuorvaChild");
  EXPECT_EQ(GetWindowDocument(document), doc);
  EXPECT_EQ(document->GetOwnerHandle(), nullptr) << "a workspace never owns a new window this way";

  workspace->Select();
  document->Select();
  EXPECT_TRUE(workspace->IsVisible());
  EXPECT_TRUE(document->IsVisible());
  EXPECT_EQ(fApp.fWindows.GetFrontWindow(), document);

  // Painting fills the empty content area with the dialog background.
  workspace->SetContentSize(220, 140);
  QImage shot = WidgetOf(workspace)->grab().toImage();
  ASSERT_FALSE(shot.isNull());
  const RGBColor bg = GetDialogBackgroundColor();
  const QColor mid = shot.pixelColor(shot.width() / 2, shot.height() / 2);
  EXPECT_EQ(mid.red(), bg.red >> 8);
  EXPECT_EQ(mid.green(), bg.green >> 8);
  EXPECT_EQ(mid.blue(), bg.blue >> 8);

  // A second workspace is the current frame at once; when it goes the first
  // is again.
  TTargetWindow* second = NewWorkspace();
  EXPECT_EQ(gCurrentFrameWindow, second->GetNativeWindow());
  EXPECT_EQ(gWorkspaceWindows.front(), second->GetNativeWindow());
  Free(second);
  EXPECT_EQ(gCurrentFrameWindow, workspace->GetNativeWindow());
  ASSERT_EQ(gWorkspaceWindows.size(), 1u);

  // Activation of a workspace makes it the front workspace.
  TTargetWindow* third = NewWorkspace();
  EXPECT_EQ(gWorkspaceWindows.front(), third->GetNativeWindow());
  QEvent activate(QEvent::WindowActivate);
  QApplication::sendEvent(WidgetOf(workspace), &activate);
  EXPECT_EQ(gWorkspaceWindows.front(), workspace->GetNativeWindow());
  EXPECT_EQ(gCurrentFrameWindow, workspace->GetNativeWindow());
}

TEST_F(TargetWindowTest, ModalDialogGatesWorkspaceAndDocumentWindows) {
  TTargetWindow* workspace = NewWorkspace();
  TFrameDoc* doc = nullptr;
  TTargetWindow* document = OpenDocument(kDocumentWindowKind, 1, &doc);
  workspace->Select();
  document->Select();
  TFrameDoc* wsDoc = new TFrameDoc(workspace->GetRootModel(), 1);
  workspace->AddDocument(wsDoc);

  QTest::keyClick(WidgetOf(document), Qt::Key_A);
  QTest::keyClick(WidgetOf(workspace), Qt::Key_A);
  ASSERT_EQ(doc->fKeys, 1);
  ASSERT_EQ(wsDoc->fKeys, 1);

  // Owned by the workspace: the document window is neither its owner nor disabled.
  TTargetWindow* dialog = new TTargetWindow(kModalCaptionDialogKind, workspace, true, false, false, false);
  EXPECT_TRUE(document->IsEnabled());
  TFrameDoc* dialogDoc = new TFrameDoc(dialog->GetRootModel(), 5);
  dialog->AddDocument(dialogDoc);
  dialog->Show();
  gModalWindowStacks.input.push_back(dialog->GetNativeWindow());

  QTest::keyClick(WidgetOf(document), Qt::Key_B);
  QTest::keyClick(WidgetOf(workspace), Qt::Key_B);
  EXPECT_EQ(doc->fKeys, 1) << "a document window takes no keys under a modal dialog";
  EXPECT_EQ(wsDoc->fKeys, 1) << "nor does a workspace";
  EXPECT_TRUE(WidgetOf(dialog)->isEnabled()) << "its owner is off, the dialog is not";
  QTest::keyClick(WidgetOf(dialog), Qt::Key_B);
  EXPECT_EQ(dialogDoc->fKeys, 1) << "the modal dialog itself is never gated";

  // Closing and activating are refused too; nothing is asked of the application.
  QCloseEvent close;
  QApplication::sendEvent(WidgetOf(workspace), &close);
  EXPECT_FALSE(close.isAccepted());
  EXPECT_TRUE(fApp.fMenuCommands.empty());
  QTest::mouseClick(WidgetOf(document), Qt::LeftButton, {}, QPoint(5, 5));

  gModalWindowStacks.Clear();
  Free(dialog);
  QTest::keyClick(WidgetOf(document), Qt::Key_C);
  EXPECT_EQ(doc->fKeys, 2) << "input flows again once the dialog is gone";
  EXPECT_TRUE(workspace->IsEnabled()) << "the owner the dialog switched off is on again";
  QTest::keyClick(WidgetOf(workspace), Qt::Key_C);
  EXPECT_EQ(wsDoc->fKeys, 2);
}

TEST_F(TargetWindowTest, ClosingTheLastVisibleWorkspaceAsksTheApplication) {
  TTargetWindow* first = NewWorkspace();
  first->Select();
  QCloseEvent close;
  QApplication::sendEvent(WidgetOf(first), &close);
  EXPECT_FALSE(close.isAccepted()) << "the window stays; the application decides";
  ASSERT_EQ(fApp.fMenuCommands.size(), 1u);
  EXPECT_EQ(fApp.fMenuCommands[0], (std::pair<int32_t, int32_t>{129, 27}));

  // With another workspace on screen the close goes its ordinary way.
  TTargetWindow* second = NewWorkspace();
  second->Select();
  QCloseEvent again;
  QApplication::sendEvent(WidgetOf(first), &again);
  EXPECT_EQ(fApp.fMenuCommands.size(), 1u);
}

TEST_F(TargetWindowTest, SaveWindowReplacesTheFileOnlyAfterAWholeWrite) {
  TFrameDoc* doc = nullptr;
  TTargetWindow* window = OpenDocument(kDocumentWindowKind, 1, &doc);
  const auto path = fDir / "Study.qvw";
  { std::ofstream(path, std::ios::binary) << "the old workspace, longer than the new"; }
  SetWindowFile(window, FileAt("Study.qvw"));
  doc->fContent = "new state";

  window->SetChanged(true);
  EXPECT_TRUE(window->SaveWindow(false));
  EXPECT_EQ(ReadAll(path), "new state") << "the old, longer content does not trail the new";
  EXPECT_FALSE(window->IsChanged());

  doc->fContent = "a state that fails half-way";
  doc->fFailHalfWay = true;
  EXPECT_FALSE(window->SaveWindow(false));
  EXPECT_EQ(ReadAll(path), "new state") << "a failed save leaves the saved file whole";
  EXPECT_TRUE(window->IsChanged());
  for (const auto& entry : std::filesystem::directory_iterator(fDir)) {
    EXPECT_EQ(entry.path().filename().string().find("Study.qvw."), std::string::npos) << entry.path();
  }

  // Without a file there is nothing to write to.
  TTargetWindow* unsaved = OpenDocument(kDocumentWindowKind, 1);
  EXPECT_FALSE(unsaved->SaveWindow(false));
}

TEST_F(TargetWindowTest, SaveAsProposesTheNameWithItsCharactersAndWritesTheChosenFile) {
  TTargetWindow* workspace = NewWorkspace();
  auto* doc = new TFrameDoc(workspace->GetRootModel(), 1, "zones");
  workspace->AddDocument(doc);
  doc->SetName(u"Ψαλμοί: Ωδή 1/2 – ŝ");
  EXPECT_EQ(ProposedWorkspaceName(workspace, true), u"Ψαλμοί- Ωδή 1-2 – ŝ");

  static std::u16string proposed;
  static TFile* answer = nullptr;
  gTargetWindowHooks.askForWorkspaceFile = [](TTargetWindow*, const std::u16string& name, int16_t list,
                                              int16_t index) -> TFile* {
    proposed = name;
    EXPECT_EQ(list, 400);
    EXPECT_EQ(index, 12);
    TFile* a = answer;
    answer = nullptr;
    return a;
  };

  // Cancelled: nothing saved, the window keeps its changes and stays open.
  workspace->SetChanged(true);
  EXPECT_FALSE(SaveWindowChanges(workspace, true));
  EXPECT_TRUE(workspace->IsChanged());
  EXPECT_EQ(fApp.fWindows.IndexOf(workspace), 1);
  EXPECT_EQ(fApp.fClosingWindows.Count(), 0);

  answer = FileAt("Ωδή.qvw");
  EXPECT_TRUE(SaveWindowAs(workspace, false, false, false));
  EXPECT_EQ(ReadAll(fDir / "Ωδή.qvw"), "zones");
  ASSERT_NE(GetWindowFile(workspace), nullptr);
  EXPECT_EQ(GetWindowFile(workspace)->fName, u"Ωδή.qvw");
  EXPECT_FALSE(workspace->IsChanged());
  std::u16string title;
  TQuorvaWindow::GetTitle(workspace, true, title);
  EXPECT_EQ(title, u"Ωδή");
  EXPECT_EQ(ProposedWorkspaceName(workspace, false), u"Ωδή") << "later the file's name is proposed";
}

TEST_F(TargetWindowTest, SetWindowRectPlacesTheWindowItIsAskedFor) {
  FreeMenuBar();  // made afresh with its toolkit bar
  InstallQtMenus();
  ASSERT_NE(QtMenuBar(), nullptr);
  QtMenuBar()->addMenu("File");
  TTargetWindow* back = NewWorkspace();
  TTargetWindow* front = NewWorkspace();
  back->Select();
  front->Select();
  ASSERT_EQ(gCurrentFrameWindow, front->GetNativeWindow());
  const TNativeRect frontBefore = front->GetNativeWindow()->GetFrameRect();

  // The content lies below the menu bar the window shows.
  const int32_t bar = back->fMenuBarHeight;
  EXPECT_GT(bar, 0) << "a workspace shows the menu bar";
  auto contentOrigin = [&] { return back->GetNativeWindow()->ClientToScreen({0, bar}); };
  auto contentHeight = [&] { return back->GetNativeWindow()->GetClientRect().Height() - bar; };

  back->SetWindowRect(TRect{40, 50, 340, 250}, true, true);
  EXPECT_EQ(contentOrigin(), (TNativePoint{40, 50}));
  EXPECT_EQ(back->GetNativeWindow()->GetClientRect().Width(), 300);
  EXPECT_EQ(contentHeight(), 200);
  EXPECT_EQ(front->GetNativeWindow()->GetFrameRect(), frontBefore) << "the current frame window stays put";
  Rect content;
  back->GetContentRect(content);
  EXPECT_EQ(content.top, bar);
  EXPECT_EQ(content.bottom, 200 + bar);

  // Without the size flag only the place changes, and the other way round.
  back->SetWindowRect(TRect{60, 70, 0, 0}, true, false);
  EXPECT_EQ(contentOrigin(), (TNativePoint{60, 70}));
  EXPECT_EQ(back->GetNativeWindow()->GetClientRect().Width(), 300);
  back->SetWindowRect(TRect{0, 0, 120, 90}, false, true);
  EXPECT_EQ(contentOrigin(), (TNativePoint{60, 70}));
  EXPECT_EQ(back->GetNativeWindow()->GetClientRect().Width(), 120);
  EXPECT_EQ(contentHeight(), 90);
  FreeMenuBar();
  gMenuPeerFactory = nullptr;
}

namespace {

// A toolbar shown on no screen, 30 units high.
int gSearchPlacements = 0;
class TFakeToolbarPeer : public TToolbarPeer {
 public:
  void Rebuild() override {}
  void SetButtonChecked(int32_t, bool) override {}
  bool IsShown() const override { return fShown; }
  void SetShown(bool shown) override { fShown = shown; }
  int16_t Height() const override { return 30; }
  void Invalidate() override {}
  bool GlobalButtonRect(int32_t, Rect&) const override { return false; }
  void PlaceSearchAllBox() override { ++gSearchPlacements; }
  void UpdateSearchAllField() override {}
  bool SearchFieldHasFocus() const override { return false; }
  bool fShown = true;
};

}  // namespace

TEST_F(TargetWindowTest, AWorkspaceKeepsItsToolbarAboveTheContentUntilItGoes) {
  gToolbarPeerFactory = [](TToolbarObj*) -> TToolbarPeer* { return new TFakeToolbarPeer; };
  gSearchPlacements = 0;
  TTargetWindow* workspace = NewWorkspace();
  TTargetWindow* document = OpenDocument(kDocumentWindowKind, 1);
  ASSERT_NE(workspace->GetToolbar(), nullptr);
  EXPECT_EQ(document->GetToolbar(), nullptr) << "only workspaces have one";
  EXPECT_EQ(workspace->GetToolbarHeight(), 30);
  workspace->Select();
  Rect content;
  workspace->GetContentRect(content);
  EXPECT_EQ(content.top, workspace->fMenuBarHeight + 30);

  workspace->SetWindowRect(TRect{10, 10, 400, 300}, true, true);
  EXPECT_GE(gSearchPlacements, 1) << "the search box follows the new size";

  const TWindow* gone = workspace;
  Free(workspace);
  EXPECT_EQ(WorkspaceToolbar(gone), nullptr);
  gToolbarPeerFactory = nullptr;
}

TEST_F(TargetWindowTest, TheSessionsPlaceForAWindowLeavesItHidden) {
  TTargetWindow* window = OpenDocument(kDocumentWindowKind, 1);
  ASSERT_FALSE(window->IsVisible());
  SetWindowNormalRect(window, MakeRect(120, 140, 420, 540));
  Rect frame;
  window->GetFrame(frame);
  EXPECT_EQ(frame.left, 120);
  EXPECT_EQ(frame.top, 140);
  EXPECT_EQ(frame.right - frame.left, 300);
  EXPECT_EQ(frame.bottom - frame.top, 400);
  EXPECT_FALSE(window->IsVisible());
  SetWindowNormalRect(window, MakeRect(0, 0, 0, 0));
  window->GetFrame(frame);
  EXPECT_EQ(frame.left, 120) << "an empty rectangle changes nothing";
}

TEST_F(TargetWindowTest, ANewPopupWindowRetiresTheOldOne) {
  int deaths = 0;
  auto open = [&deaths](int16_t docKind, bool popup) {
    TTargetWindow* window = nullptr;
    TQuorvaHybrid* zone = nullptr;
    auto* doc = new TFrameDoc(nullptr, docKind);
    doc->fDeaths = &deaths;
    OpenDocumentWindow(doc, kDocumentWindowKind, nullptr, false, false, popup, false,
                       window, zone);
    EXPECT_EQ(zone, window->GetRootModel());
    return window;
  };
  TTargetWindow* library = open(80, true);
  EXPECT_EQ(fApp.fMainWindow, library);
  EXPECT_TRUE(library->GetNativeWindow()->ExStyle() & kWsExToolWindow) << "the library pops up as a tool window";
  EXPECT_TRUE(library->GetNativeWindow()->ExStyle() & kWsExTopmost);

  TTargetWindow* next = open(1, true);
  EXPECT_EQ(fApp.fMainWindow, next);
  EXPECT_EQ(deaths, 1) << "a new pop-up frees the one it retired";
  EXPECT_EQ(fApp.fClosingWindows.Count(), 0);

  TTargetWindow* plain = open(1, false);
  EXPECT_EQ(fApp.fMainWindow, nullptr);
  EXPECT_TRUE(fApp.fClosingWindows.Contains(next)) << "a plain window only retires it";
  EXPECT_EQ(deaths, 1);
  EXPECT_EQ(fApp.fWindows.IndexOf(plain), 1);
}

TEST(TargetWindowPlacement, SheetsAreCentredOverTheOwnerAndKeptInsideAtBottomAndRight) {
  struct Case {
    const char* what;
    TNativeRect owner;
    int32_t width, height;
    TNativePoint want;
  };
  const TNativeRect work{0, 0, 1000, 800};
  const Case cases[] = {
      {"centred", {100, 100, 500, 400}, 200, 100, {200, 200}},
      {"odd sums truncate toward zero", {-101, -51, 0, 0}, 0, 0, {-50, -25}},
      {"runs off the bottom", {600, 600, 800, 800}, 100, 400, {650, 400}},
      {"runs off the right", {900, 100, 1000, 300}, 300, 100, {700, 150}},
      {"off the top and left stays", {-300, -300, -100, -100}, 100, 100, {-250, -250}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(SheetPlacement(c.owner, c.width, c.height, work), c.want);
  }
}

TEST_F(TargetWindowTest, AnEmptyWorkspaceIsNotModeless) {
  TTargetWindow* workspace = NewWorkspace();
  EXPECT_FALSE(workspace->IsModeless());
  auto* zone = new TQuorvaHybrid(workspace->GetRootModel());
  AppendSubModel(workspace->GetRootModel(), zone);
  EXPECT_FALSE(workspace->IsModeless()) << "one zone without documents";
  auto* doc = new TFrameDoc(zone, 1);
  AppendSubModel(zone, doc);
  EXPECT_TRUE(workspace->IsModeless());
  // Models do not free the sub-models they list.
  RemoveSubModel(zone, doc);
  delete doc;
  RemoveSubModel(workspace->GetRootModel(), zone);
  delete zone;
}

TEST_F(TargetWindowTest, NewWorkspaceSizeIsLimitedWhenTheSettingIsOn) {
  int32_t height = 1440, width = 2560;
  LimitNewWorkspaceSize(true, height, width);
  EXPECT_EQ(height, 900);
  EXPECT_EQ(width, 1300);
  height = 600, width = 800;
  LimitNewWorkspaceSize(true, height, width);
  EXPECT_EQ(height, 600);
  EXPECT_EQ(width, 800);

  TTargetWindow* workspace = NewWorkspace();
  int32_t h = 0, w = 0;
  GetDefaultWindowSize(workspace, h, w);
  EXPECT_GT(h, 0);
  SetBoolSetting(kSettingLimitNewWorkspaceSize, true);
  int32_t limitedH = 0, limitedW = 0;
  GetDefaultWindowSize(workspace, limitedH, limitedW);
  EXPECT_EQ(limitedH, std::min(h, 900));
  EXPECT_EQ(limitedW, std::min(w, 1300));
}

TEST_F(TargetWindowTest, ClosingTheSetupAssistantEndsTheProgramOnlyWithNoWorkspaceOnScreen) {
  struct Case {
    const char* what;
    int workspaces;
    bool shown;
    int terminations;
  };
  const Case cases[] = {
      {"no workspace", 0, false, 1},
      {"one hidden workspace", 1, false, 1},
      {"two hidden workspaces", 2, false, 1},
      {"one workspace on screen", 1, true, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    fApp.fTerminations = 0;
    for (int i = 0; i < c.workspaces; ++i) {
      TTargetWindow* ws = NewWorkspace();
      if (c.shown) ws->Select();
    }
    TTargetWindow* assistant = new TTargetWindow(kModalCaptionDialogKind, nullptr, true, false, false, false);
    auto* doc = new TFrameDoc(assistant->GetRootModel(), kSetupAssistantKind);
    assistant->AddDocument(doc);
    assistant->Show();
    QCloseEvent close;
    QApplication::sendEvent(WidgetOf(assistant), &close);
    EXPECT_FALSE(close.isAccepted()) << "the assistant's window closes through the application";
    EXPECT_TRUE(fApp.fClosingWindows.Contains(assistant));
    EXPECT_EQ(fApp.fTerminations, c.terminations);
    while (fApp.fClosingWindows.Count() > 0) fApp.fClosingWindows.FreeFirst();
    while (fApp.fWindows.Count() > 0) Free(fApp.fWindows.GetWindow(1));
  }
}

TEST(FrameProcedures, ClicksOnFloatingWindowBordersAreEatenAndNeverActivate) {
  struct Case {
    int16_t hit;
    bool noActivation;
    int32_t want;
  };
  const Case cases[] = {{1, false, 3},  {0, false, 4}, {4, false, 4},  {10, false, 4}, {18, false, 4},
                        {19, false, 3}, {2, false, 3}, {0, true, 4},   {10, true, 3},  {1, true, 3}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.hit << " " << c.noActivation);
    EXPECT_EQ(FloatingMouseActivateAnswer(c.hit, c.noActivation), c.want);
  }
  EXPECT_EQ(FramelessHitTest(50, 50, 100, 100, false), 1);
  EXPECT_EQ(FramelessHitTest(1, 50, 100, 100, false), 18);
  EXPECT_EQ(FramelessHitTest(1, 50, 100, 100, true), 10);
  EXPECT_EQ(FramelessHitTest(99, 99, 100, 100, true), 17);
  EXPECT_EQ(FramelessHitTest(100, 50, 100, 100, true), 0);
}

TEST_F(TargetWindowTest, OverlaysTakeNoClicksOnTheirEdgesAndTheDragFeedbackNone) {
  TQuorvaWindow* overlay = nullptr;
  TNativeWindow* handle = nullptr;
  CreateOverlayWindowObject(MakeRect(0, 0, 80, 80), overlay, handle);
  ASSERT_NE(handle, nullptr);
  ASSERT_EQ(handle->WindowClass(), "QuorvaOverlayNoKeyboard");
  auto* native = static_cast<TQtNativeWindow*>(handle);
  native->Show(true, false);
  QMouseEvent press(QEvent::MouseButtonPress, QPointF(40, 40), QPointF(40, 40), Qt::LeftButton, Qt::LeftButton,
                    Qt::NoModifier);
  EXPECT_TRUE(QApplication::sendEvent(native->Widget(), &press)) << "taken, whatever the point";
  QKeyEvent key(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, "a");
  EXPECT_TRUE(QApplication::sendEvent(native->Widget(), &key));
  TQuorvaWindow::DestroyNativeWindow(overlay);
  delete overlay;
}
