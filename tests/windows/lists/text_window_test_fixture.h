#pragma once
// Program windows with a small text "KJVT" (two books, every verse the one
// word "word") that panes open by name, and the list windows installed.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "app/commands/new_windows.h"
#include "modules/text/version.h"
#include "panes/textwindow/pane_doc.h"
#include "support/module_writer.h"
#include "support/text_module_writer.h"
#include "windows/lists/list_windows.h"
#include "windows/program_windows_fixture.h"

template <class Prog>
class TextWindowQtFixture : public ProgramWindowsFixture<Prog> {
 protected:
  void SetUp() override {
    ProgramWindowsFixture<Prog>::SetUp();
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
    const std::string path = this->fPrefs.Path() + "KJVT.qvt";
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
  void ClearHooks() override {
    gPaneDocHooks = fSavedHooks;
    gMakeTextWindow = nullptr;
    gNewWindowHooks = TNewWindowHooks();
    ClearMoreHooks();
  }
  void AfterApplication() override {
    fText.reset();
    sText = nullptr;
  }
  // Hooks a fixture's tests install beyond the list windows', taken back once
  // the windows are gone.
  virtual void ClearMoreHooks() {}

  // The text the panes' open hook hands out (the hook cannot capture).
  static inline TVersion* sText = nullptr;

  std::unique_ptr<TVersion> fText;
  TPaneDocHooks fSavedHooks;
};
