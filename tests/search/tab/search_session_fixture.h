#pragma once
// A workspace session saved to a file in a fresh folder and read back in the
// same process, with one small text loaded and the search tab's records
// installed; each test adds the records of the other windows it saves.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "../../panes/core/pane_test_support.h"
#include "app/sessions/session_records.h"
#include "documents/workspace/workspace.h"
#include "documents/workspace/zone.h"
#include "foundation/setting_descriptors.h"
#include "foundation/settings_cache.h"
#include "foundation/text_convert.h"
#include "framework/strings_file.h"
#include "modules/text/version.h"
#include "modules/tools/loaded_modules.h"
#include "platform/files/file.h"
#include "platform/files/file_make.h"
#include "platform/text/search_operators.h"
#include "search/tab/search_doc.h"
#include "search/tab/search_doc_session.h"
#include "search/tab/search_print.h"
#include "support/module_writer.h"
#include "support/session_test_modules.h"
#include "support/shipped_string_lists.h"
#include "support/temp_path_override.h"
#include "support/text_module_writer.h"

namespace searchsession {

using namespace panetest;

// Gives a search tab made inside a workspace its own view.
class TSessionApp : public TRecordingPaneApp {
 public:
  TQuorvaViewClass GetViewClass(int16_t kind) override {
    if (kind != 1) return TRecordingPaneApp::GetViewClass(kind);
    TQuorvaViewClass view;
    view.create = [](TQuorvaView* parent, const Rect& bounds, TQuorvaModel* model) -> TQuorvaView* {
      return new TSearchDocView(parent, bounds, model);
    };
    return view;
  }
};

class SearchSessionFixture : public ShippedStringLists<PaneTest> {
 protected:
  void SetUp() override {
    ShippedStringLists<PaneTest>::SetUp();
    if (HasFatalFailure()) return;
    gApplication = &fSessionApp;
    LoadOperatorNames();
    SetIntSetting(kSettingFieldTypeNum, 1, true);
    SetBoolSetting(kSettingDefaultFlexSearch, false, true);
    fSavedTexts = GetLoadedModulesList(kLoadedTexts);
    fTexts = std::make_unique<TLoadedModulesList>(kLoadedTexts);
    SetLoadedModulesList(kLoadedTexts, fTexts.get());
    const std::string path = fFolder.Path() + "text.qvt";
    ASSERT_TRUE(WriteTextModule(SessionTestText("love")).WriteFile(path));
    bool failed = false;
    std::unique_ptr<TVersion> text = TVersion::Create(OpenModuleTestFile(path), failed, false, 1);
    ASSERT_FALSE(failed);
    ASSERT_NE(text, nullptr);
    fText = text.get();
    fTexts->AddModule(text.release());
    ClearSessionDocumentTables();
    gWorkspaceDocumentRecords = TWorkspaceDocumentRecords{};
    InstallSessionDocumentRecords();
    InstallSearchTabSessionRecords();
    fSessionFolder = new TFile;
    fSessionFolder->fIsFolder = true;
    InitTFile(fSessionFolder, UStrFromNativePath(fFolder.Path()));
  }
  void TearDown() override {
    CloseWindows();
    DisposeTFile(fSessionFolder);
    ClearSessionDocumentTables();
    gWorkspaceDocumentRecords = TWorkspaceDocumentRecords{};
    SetLoadedModulesList(kLoadedTexts, fSavedTexts);
    fTexts.reset();
    FreeOperatorNames();
    SetIntSetting(kSettingFieldTypeNum, -1, true);
    ShippedStringLists<PaneTest>::TearDown();
  }
  // Closes every window, so no document outlives the modules it shows.
  void CloseWindows() {
    while (fSessionApp.fClosingWindows.Count() > 0) fSessionApp.fClosingWindows.FreeFirst();
    while (fSessionApp.fWindows.Count() > 0) {
      TWindow* w = fSessionApp.fWindows.GetWindow(1);
      w->fClosing = true;
      delete w;
    }
  }
  template <class Doc>
  std::vector<Doc*> Open() {
    std::vector<Doc*> found;
    for (int32_t i = 1; i <= fSessionApp.fWindows.Count(); ++i) {
      TWindow* w = fSessionApp.fWindows.GetWindow(i);
      for (int32_t z = 1; TZone* zone = GetWorkspaceZone(w, z); ++z)
        for (int32_t d = 1; d <= zone->CountDocuments(); ++d)
          if (auto* doc = dynamic_cast<Doc*>(zone->GetDocument(d))) found.push_back(doc);
    }
    return found;
  }

  TSessionApp fSessionApp;
  TTempPathOverride fSettings;
  TTempFolder fFolder;
  TFile* fSessionFolder = nullptr;
  TVersion* fText = nullptr;
  std::unique_ptr<TLoadedModulesList> fTexts;
  TLoadedModulesList* fSavedTexts = nullptr;
};

}  // namespace searchsession
