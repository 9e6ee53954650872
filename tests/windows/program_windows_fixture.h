#pragma once
// Qt windows under a dialog program of the given kind, standing in for the
// application while a test runs; every window left open is closed after it.

#include <gtest/gtest.h>

#include <memory>

#include "controls/control_factory.h"
#include "controls/control_windows_qt.h"
#include "foundation/threads.h"
#include "framework/documents/window.h"
#include "framework/target/scoped_qt_windows.h"
#include "support/shipped_string_lists.h"
#include "support/temp_path_override.h"

template <class Prog>
class ProgramWindowsFixture : public ShippedStringListsTest {
 protected:
  void SetUp() override {
    ShippedStringListsTest::SetUp();
    if (!IsMainThread()) RegisterThreadName("Main Thread");
    fSavedApplication = gApplication;
    gApplication = &fProg;
    fProg.fStarted = true;
    fQt = std::make_unique<ScopedQtWindows>();
    InstallControlWindows();
  }
  void TearDown() override {
    while (fProg.fClosingWindows.Count() > 0) fProg.fClosingWindows.FreeFirst();
    while (fProg.fWindows.Count() > 0) {
      TWindow* w = fProg.fWindows.GetWindow(1);
      w->fClosing = true;
      delete w;
    }
    ClearHooks();
    RemoveControlWindows();
    fQt.reset();
    AfterQtWindows();
    gApplication = fSavedApplication;
    AfterApplication();
    ShippedStringListsTest::TearDown();
  }
  // Steps of a fixture's own in the tear-down: hooks taken back once the
  // windows are gone, then what goes with the Qt windows, then what outlives
  // the program.
  virtual void ClearHooks() {}
  virtual void AfterQtWindows() {}
  virtual void AfterApplication() {}

  TTempPathOverride fPrefs;
  Prog fProg;
  TEntryApplication* fSavedApplication = nullptr;
  std::unique_ptr<ScopedQtWindows> fQt;
};
