#pragma once
// Workspace windows on the offscreen Qt windows, with documents that copy
// themselves into the zone the application names, and an application that
// gives zones and workspaces their views and zones their link groups.

#include <gtest/gtest.h>

#include <QApplication>
#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <unistd.h>

#include "controls/tab_strip.h"
#include "documents/workspace/workspace.h"
#include "documents/workspace/workspace_drag.h"
#include "documents/workspace/zone.h"
#include "foundation/setting_descriptors.h"
#include "foundation/settings_cache.h"
#include "foundation/threads.h"
#include "framework/documents/document.h"
#include "framework/target/scoped_qt_windows.h"
#include "framework/target/target_fixture.h"
#include "platform/services/alerts.h"
#include "platform/windows/drag_store.h"
#include "platform/windows/dragging.h"
#include "support/recording_alert_sink.h"

class TWorkspaceTestApp : public TRecordingTargetApp {
 public:
  TQuorvaViewClass GetViewClass(int16_t kind) override {
    TQuorvaViewClass c;
    if (GetWorkspaceViewClass(kind, c)) return c;
    return TRecordingTargetApp::GetViewClass(kind);
  }
  void GetLinkedObject(TQuorvaModel* model, TObj*& object) override {
    auto found = fLinks.find(model);
    object = found != fLinks.end() ? found->second : nullptr;
  }
  int16_t AskSaveChanges(int32_t, const std::u16string&) override { return 1; }
  void AdjustCursor() override {}
  std::map<TQuorvaModel*, TObj*> fLinks;
};

// A tab's document: it copies itself into the zone the application names,
// or into a new window when the application asks for one.
class TTabDoc : public TDocument {
 public:
  TTabDoc(TQuorvaModel* owner, int16_t kind, std::u16string name) : TDocument(owner, kind), fKind(kind) {
    SetModelName(std::move(name));
  }
  ~TTabDoc() override {
    if (fOnDestroy) fOnDestroy(this);
  }
  int16_t GetDocKind() override { return fKind; }
  int16_t GetMinWindowExtent(bool vertical) override { return vertical ? fMinHeight : fMinWidth; }
  bool OKToClose() override { return fClosable; }
  bool CanDuplicate() override { return fCopies; }
  void Duplicate() override {
    if (!fCopies) return;
    TApplication* app = TheApplication();
    TZone* target = app != nullptr ? AsZone(app->fNextTargetZone) : nullptr;
    if (target == nullptr && app != nullptr && app->fOpenInNewWindow) {
      // Placed as the program places a new document: here in a new window.
      auto* copy = new TTabDoc(nullptr, fKind, GetName());
      copy->fMinWidth = fMinWidth;
      copy->fMinHeight = fMinHeight;
      TWindow* window = nullptr;
      bool made = false;
      TZone* zone = nullptr;
      FindWindowForNewDocument(copy, false, window, made, zone);
      return;
    }
    TWindow* window = target != nullptr ? static_cast<TWindow*>(target->GetWorkspace()) : fWindow;
    auto* copy = new TTabDoc(target != nullptr ? static_cast<TQuorvaModel*>(target) : window->GetRootModel(), fKind,
                             GetName());
    copy->fMinWidth = fMinWidth;
    copy->fMinHeight = fMinHeight;
    copy->ResetMenuFlags(false);
    window->AddDocument(copy);
  }

  int16_t fKind;
  int16_t fMinWidth = 100;
  int16_t fMinHeight = 80;
  bool fCopies = true;
  bool fClosable = true;
  std::function<void(TTabDoc*)> fOnDestroy;
};

class WorkspaceTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!IsMainThread()) RegisterThreadName("Main Thread");
    fDir = std::filesystem::temp_directory_path() /
           ("qvn-workspace-" + std::to_string(::getpid()) + "-" +
            ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::remove_all(fDir);
    std::filesystem::create_directories(fDir);
    SetSettingsPathResolver([this](ESettingsLocation loc) { return (fDir / SettingsFileName(loc)).string(); });
    fSavedApplication = gApplication;
    gApplication = &fApp;
    SetAlertSink(&fAlerts);
    InstallDragDataStore();
  }
  void TearDown() override {
    while (fApp.fClosingWindows.Count() > 0) fApp.fClosingWindows.FreeFirst();
    while (fApp.fWindows.Count() > 0) {
      TWindow* w = fApp.fWindows.GetWindow(1);
      w->fClosing = true;
      delete w;
    }
    FreeCurrentDragData();
    gCurrentDragKind = 0;
    SetAlertSink(nullptr);
    gApplication = fSavedApplication;
    FreeAllSettingsCaches();
    SetSettingsPathResolver(nullptr);
    std::filesystem::remove_all(fDir);
  }

  // A workspace with a content area large enough for a few zones.
  TWorkspace* NewWorkspace() {
    auto* w = new TWorkspace();
    w->SetSize(1100, 760, false, false);
    w->ResizeContent(false);
    return w;
  }
  // A document added to a zone (or, with nil, wherever the workspace puts it).
  TTabDoc* Add(TWorkspace* w, TZone* zone, int16_t kind, const std::u16string& name) {
    auto* d = new TTabDoc(zone != nullptr ? static_cast<TQuorvaModel*>(zone) : w->GetRootModel(), kind, name);
    d->ResetMenuFlags(false);
    w->fForcedZone = zone;
    const bool added = w->AddDocument(d);
    w->fForcedZone = nullptr;
    EXPECT_TRUE(added);
    return d;
  }
  // A new zone holding the named documents.
  TZone* ZoneWith(TWorkspace* w, std::initializer_list<const char16_t*> names, int16_t kind = 5) {
    const int32_t before = GetSubModelCount(w->GetRootModel());
    // Kind 5 carries no kind bit, so it never joins a zone that has documents.
    TTabDoc* first = Add(w, nullptr, static_cast<int16_t>(kind), *names.begin());
    EXPECT_EQ(GetSubModelCount(w->GetRootModel()), before + 1);
    TZone* zone = GetDocumentZone(first);
    for (auto it = names.begin() + 1; it != names.end(); ++it) Add(w, zone, kind, *it);
    w->ResizeContent(false);
    return zone;
  }
  static std::u16string Names(const TZone* zone) {
    std::u16string text;
    for (int32_t i = 1; i <= zone->CountDocuments(); ++i) {
      if (i > 1) text += u",";
      text += zone->GetDocument(i)->GetName();
    }
    return text;
  }
  // The screen point of a window point.
  static Point Screen(TWorkspace* w, Point p) {
    if (TQuorvaView* content = w->GetContentView()) content->LocalToGlobal(p);
    return p;
  }
  // The window point that inserts before tab n of a zone's strip.
  static Point InsertionPoint(const TZone* zone, int32_t n) {
    const Rect strip = GetTabStripWindowRect(zone);
    TTabsControl* s = zone->GetTabStrip();
    const int32_t h = strip.left + s->fFirstTabOffset + (n - 1 - s->fScrolled) * s->fTabWidth + 2;
    return Point{static_cast<int16_t>((strip.top + strip.bottom) / 2), static_cast<int16_t>(h)};
  }
  // A tab drag of a document, dropped at a window point of a workspace.
  static void DragTab(TTabDoc* document, TWorkspace* to, Point p) {
    TWorkspace* from = AsWorkspace(document->GetWindow());
    gCurrentDragKind = kTabDrag;
    from->SetActiveZone(GetDocumentZone(document));
    document->AddDragData(0, kTabDrag);
    ASSERT_TRUE(from->MakeDragImage(0, kTabDrag, document, Point{}));
    to->Drop(0, 1, Screen(to, p));
    gCurrentDragKind = 0;
  }
  static void DragZone(TZone* zone, TWorkspace* to, Point p) {
    TWorkspace* from = zone->GetWorkspace();
    gCurrentDragKind = kZoneDrag;
    gDragSourceModel = zone;
    ASSERT_TRUE(from->AddDragData(0, Point{}));
    gDragSourceModel = nullptr;
    to->Drop(0, 1, Screen(to, p));
    gCurrentDragKind = 0;
  }

  ScopedQtWindows fQt;
  std::filesystem::path fDir;
  TEntryApplication* fSavedApplication = nullptr;
  TWorkspaceTestApp fApp;
  TRecordingAlertSink fAlerts;
};
