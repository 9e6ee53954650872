// A session of a workspace holding a search tab and a tool window, saved to a
// file and read back in the same process: the save no longer fails on the
// tool window, and both windows come back.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "../../modules/tools/tool_file_writer.h"
#include "../../panes/core/pane_test_support.h"
#include "app/sessions/session_records.h"
#include "app/sessions/session_reopen.h"
#include "app/sessions/session_save.h"
#include "documents/workspace/workspace.h"
#include "documents/workspace/zone.h"
#include "foundation/setting_descriptors.h"
#include "foundation/settings_cache.h"
#include "foundation/text_convert.h"
#include "framework/strings_file.h"
#include "modules/tools/helps_version.h"
#include "modules/tools/loaded_modules.h"
#include "panes/navigation/helps_pane_doc.h"
#include "modules/text/version.h"
#include "platform/files/file.h"
#include "platform/files/file_make.h"
#include "platform/text/search_operators.h"
#include "search/tab/search_doc.h"
#include "search/tab/search_doc_session.h"
#include "search/tab/search_print.h"
#include "support/module_writer.h"
#include "support/temp_path_override.h"
#include "support/text_module_writer.h"
#include "windows/tools/tool_window_session.h"

using namespace panetest;

namespace {

// Genesis 1-2 and Exodus 1, every verse "love".
TTextModuleSpec SmallText() {
  TTextModuleSpec spec;
  spec.moduleName = "KJVS";
  spec.chapterVerses = {{6, 3}, {4}};
  spec.textWords = {"love"};
  spec.verseStarts.clear();
  spec.codes.clear();
  for (int32_t v = 0; v < 13; ++v) {
    spec.verseStarts.push_back(v);
    spec.codes.push_back(1);
    spec.entries.push_back({"love", {4}, {}});
  }
  return spec;
}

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

class SearchToolSessionTest : public PaneTest {
 protected:
  static void SetUpTestSuite() {
    SetStringsResourcesFolder(QVN_RESOURCES_DIR);
    sLocal = new TStrResource("MyLocalizable.strings");
    sInternal = new TStrResource("Internal.strings");
    SetStringsResourcesFolder("");
  }
  static void TearDownTestSuite() {
    delete sLocal;
    delete sInternal;
  }
  void SetUp() override {
    PaneTest::SetUp();
    gApplication = &fSessionApp;
    gLocalizableStrResource = sLocal;
    gInternalStrResource = sInternal;
    LoadOperatorNames();
    SetIntSetting(kSettingFieldTypeNum, 1, true);
    SetBoolSetting(kSettingDefaultFlexSearch, false, true);
    fSavedTexts = GetLoadedModulesList(kLoadedTexts);
    fTexts = std::make_unique<TLoadedModulesList>(kLoadedTexts);
    SetLoadedModulesList(kLoadedTexts, fTexts.get());
    const std::string path = fFolder.Path() + "text.qvt";
    ASSERT_TRUE(WriteTextModule(SmallText()).WriteFile(path));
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
    InstallToolWindowSessionRecords();
    fSavedTools = GetLoadedModulesList(kLoadedTools);
    fTools = std::make_unique<TLoadedModulesList>(kLoadedTools);
    SetLoadedModulesList(kLoadedTools, fTools.get());
    TToolFileSpec spec;
    spec.language = 1;
    spec.fields = {{"Words", 1, {"alpha"}, {}, {}}};
    spec.articleTitle = {1};
    spec.titles = {"one"};
    spec.articleStart = {1};
    spec.entryWordTotals = std::vector<int32_t>(2, 1);
    const std::string toolPath = fFolder.Path() + "Lex.tool";
    ASSERT_TRUE(WriteToolFile(spec).WriteFile(toolPath));
    std::unique_ptr<THelpsVersion> tool = THelpsVersion::Create(OpenModuleTestFile(toolPath), failed, false, 0);
    ASSERT_FALSE(failed);
    ASSERT_NE(tool, nullptr);
    fTool = tool.get();
    fTools->AddModule(tool.release());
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
    SetLoadedModulesList(kLoadedTools, fSavedTools);
    fTools.reset();
    FreeOperatorNames();
    SetIntSetting(kSettingFieldTypeNum, -1, true);
    PaneTest::TearDown();
  }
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

  static inline TStrResource* sLocal = nullptr;
  static inline TStrResource* sInternal = nullptr;
  TSessionApp fSessionApp;
  TTempPathOverride fSettings;
  TTempFolder fFolder;
  TFile* fSessionFolder = nullptr;
  TVersion* fText = nullptr;
  std::unique_ptr<TLoadedModulesList> fTexts;
  TLoadedModulesList* fSavedTexts = nullptr;
  THelpsVersion* fTool = nullptr;
  std::unique_ptr<TLoadedModulesList> fTools;
  TLoadedModulesList* fSavedTools = nullptr;
};

TEST_F(SearchToolSessionTest, AToolWindowAndASearchTabSaveAndReopen) {
  TWorkspace* workspace = NewWorkspaceForDocument();
  ASSERT_NE(workspace, nullptr);
  auto* tab = new TSearchDoc(fText, false, false, true, workspace->GetRootModel());
  ASSERT_TRUE(workspace->AddDocument(tab));
  tab->SetEntryBytes("love", false);
  // The tool window in a workspace of its own.
  TWorkspace* second = NewWorkspaceForDocument();
  ASSERT_NE(second, nullptr);
  auto* toolWindow = new THelpsPaneDoc(second->GetRootModel(), kEntryTool, "", 0, 0, true, fTool);
  ASSERT_TRUE(second->AddDocument(toolWindow));
  toolWindow->fDisplayMode = 3;

  bool error = false;
  TFile* file = WriteSessionFileSafely(u"Startup session", fSessionFolder, &WriteSessionWindows, error);
  ASSERT_FALSE(error);
  ASSERT_NE(file, nullptr);
  EXPECT_TRUE(DocumentWithoutSessionRecord().empty());
  CloseWindows();
  ASSERT_TRUE(Open<THelpsPaneDoc>().empty());

  TSessionReopenResult result;
  ReopenSessionFile(file, false, true, error, result);
  DisposeTFile(file);
  EXPECT_FALSE(error) << result.fProblem;
  const std::vector<TSearchDoc*> tabs = Open<TSearchDoc>();
  const std::vector<THelpsPaneDoc*> tools = Open<THelpsPaneDoc>();
  ASSERT_EQ(tabs.size(), 1u);
  ASSERT_EQ(tools.size(), 1u);
  EXPECT_EQ(tabs[0]->EntryBytes(), "love");
  EXPECT_EQ(tools[0]->fTool, fTool);
  EXPECT_EQ(tools[0]->fDisplayMode, 3);
}

}  // namespace
