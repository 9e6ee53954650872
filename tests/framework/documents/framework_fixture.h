#pragma once
// An application object with its window lists on a fake desktop, and small
// document and window classes for the framework's tests.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "foundation/threads.h"
#include "framework/application/application.h"
#include "framework/documents/document.h"
#include "framework/documents/window.h"
#include "fake_native_windows.h"

// A document of a given kind whose destruction and save check are visible.
class TKindDoc : public TDocument {
 public:
  TKindDoc(TQuorvaModel* owner, int16_t kind, int* deaths = nullptr)
      : TDocument(owner, kind), fKind(kind), fDeaths(deaths) {}
  ~TKindDoc() override {
    if (fDeaths != nullptr) ++*fDeaths;
  }
  int16_t GetDocKind() override { return fKind; }
  bool CanSave() override { return fCanSave; }
  bool HasRecycleButton() override { return fHasRecycleButton; }
  bool IsRecycling() override { return fRecycling; }
  void SetRecycling(bool on) override { fRecycling = on; }
  bool UsesModuleLanguage() override { return fUsesModuleLanguage; }

  int16_t fKind;
  int* fDeaths;
  bool fCanSave = false;
  bool fHasRecycleButton = false;
  bool fRecycling = false;
  bool fUsesModuleLanguage = false;
};

// A window that records which document it was asked to select.
class TRecordingWindow : public TWindow {
 public:
  explicit TRecordingWindow(bool floating = false, int* deaths = nullptr)
      : TWindow(kDocumentWindowKind, nullptr, false, floating, false, false), fDeaths(deaths) {}
  ~TRecordingWindow() override {
    if (fDeaths != nullptr) ++*fDeaths;
  }
  void SelectDocument(TDocument* document, bool, bool) override { fSelected = document; }
  void Select() override { ++fSelectCount; }
  TDocument* fSelected = nullptr;
  int fSelectCount = 0;
  int* fDeaths;
};

// An application that counts the answers it is asked for.
class TTestApplication : public TApplication {
 public:
  int16_t AskSaveChanges(int32_t, const std::u16string& name) override {
    fAsked.push_back(name);
    return 1;
  }
  void ShowFloatingWindows(bool, bool) override { ++fFloatingShown; }
  std::vector<std::u16string> fAsked;
  int fFloatingShown = 0;
};

class FrameworkTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!IsMainThread()) RegisterThreadName("Main Thread");
    fSavedApplication = gApplication;
    gApplication = &fApp;
  }
  void TearDown() override {
    while (fApp.fClosingWindows.Count() > 0) fApp.fClosingWindows.FreeFirst();
    while (fApp.fWindows.Count() > 0) delete fApp.fWindows.GetWindow(1);
    while (fApp.fFloatingWindows.Count() > 0) delete fApp.fFloatingWindows.GetWindow(1);
    gApplication = fSavedApplication;
  }

  // A shown window holding one document of the kind and name.
  TRecordingWindow* NewWindow(const std::u16string& name, int16_t kind = 1, TKindDoc** doc = nullptr) {
    auto* window = new TRecordingWindow();
    window->ShowWindow(true);
    TKindDoc* d = AddDoc(window, name, kind);
    if (doc != nullptr) *doc = d;
    return window;
  }
  TKindDoc* AddDoc(TWindow* window, const std::u16string& name, int16_t kind = 1) {
    auto* d = new TKindDoc(window->GetRootModel(), kind);
    d->SetModelName(name);
    EXPECT_TRUE(window->AddDocument(d));
    return d;
  }

  TFakeNativeSystem fSystem;
  TTestApplication fApp;
  TEntryApplication* fSavedApplication = nullptr;
};
