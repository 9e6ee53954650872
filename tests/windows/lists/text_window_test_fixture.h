#pragma once
// Qt windows under a dialog program of the given kind, with a small text
// "KJVT" (two books, every verse the one word "word") that panes open by name
// and the list windows installed.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "app/commands/new_windows.h"
#include "controls/control_factory.h"
#include "controls/control_windows_qt.h"
#include "foundation/threads.h"
#include "framework/documents/window.h"
#include "framework/target/scoped_qt_windows.h"
#include "modules/text/version.h"
#include "panes/textwindow/pane_doc.h"
#include "support/module_writer.h"
#include "support/shipped_string_lists.h"
#include "support/temp_path_override.h"
#include "support/text_module_writer.h"
#include "windows/lists/list_windows.h"

template <class Prog>
class TextWindowQtFixture : public ShippedStringListsTest {
 protected:
  void SetUp() override {
    ShippedStringListsTest::SetUp();
    if (!IsMainThread()) RegisterThreadName("Main Thread");
    fSavedApplication = gApplication;
    gApplication = &fProg;
    fProg.fStarted = true;
    fQt = std::make_unique<ScopedQtWindows>();
    InstallControlWindows();
    TTextModuleSpec spec;
    spec.moduleName = "KJVT";
    spec.chapterVerses = {{20, 3}, {4}};
    spec.textWords = {"word"};
    spec.verseStarts.clear();
    spec.codes.clear();
    for (int32_t v = 0; v < 27; ++v) {
      spec.verseStarts.push_back(v);
      spec.codes.push_back(1);
      spec.entries.push_back({"word", {4}, {}});
    }
    const std::string path = fPrefs.Path() + "KJVT.qvt";
    ASSERT_TRUE(WriteTextModule(spec).WriteFile(path));
    bool error = false;
    fText = TVersion::Create(OpenModuleTestFile(path), error, false, 1);
    ASSERT_FALSE(error);
    sText = fText.get();
    fSavedHooks = gPaneDocHooks;
    gPaneDocHooks.openText = [](const std::string& name) -> TProtoVersion* {
      return name == "KJVT" ? sText : nullptr;
    };
    InstallListWindows();
  }
  void TearDown() override {
    while (fProg.fClosingWindows.Count() > 0) fProg.fClosingWindows.FreeFirst();
    while (fProg.fWindows.Count() > 0) {
      TWindow* w = fProg.fWindows.GetWindow(1);
      w->fClosing = true;
      delete w;
    }
    gPaneDocHooks = fSavedHooks;
    gMakeTextWindow = nullptr;
    gNewWindowHooks = TNewWindowHooks();
    ClearMoreHooks();
    RemoveControlWindows();
    fQt.reset();
    gApplication = fSavedApplication;
    fText.reset();
    sText = nullptr;
    ShippedStringListsTest::TearDown();
  }
  // Hooks a fixture's tests install beyond the list windows', taken back once
  // the windows are gone.
  virtual void ClearMoreHooks() {}

  // The text the panes' open hook hands out (the hook cannot capture).
  static inline TVersion* sText = nullptr;

  TTempPathOverride fPrefs;
  Prog fProg;
  TEntryApplication* fSavedApplication = nullptr;
  std::unique_ptr<ScopedQtWindows> fQt;
  std::unique_ptr<TVersion> fText;
  TPaneDocHooks fSavedHooks;
};
