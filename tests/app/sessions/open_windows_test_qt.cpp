// What open windows do for the application: the slide show moving between a
// search and the analyses in its link zone, the module pop-ups rebuilt after
// an install, and the windows of modules about to be merged closed.

#include <algorithm>

#include "app/commands/full_screen.h"
#include "app/commands/slide_show.h"
#include "app/core/document_links.h"
#include "app/core/proto_prog.h"
#include "app/sessions/module_install.h"
#include "app/sessions/slide_show_partner.h"
#include "app/sessions/user_text_merge.h"
#include "app/sessions/app_workspace_fixture.h"

namespace {

std::vector<TDocument*> gTitled;

class OpenWindowsTest : public WorkspaceTest {
 protected:
  void SetUp() override {
    WorkspaceTest::SetUp();
    gApplication = &fProg;
    gTitled.clear();
    gLinkAnalysisHooks.linkNumber = [](TDocument* d) { return d->GetName() == u"Search" ? 7 : 0; };
    gSlideShowHooks.showSlideTitle = [](TDocument* d) { gTitled.push_back(d); };
  }
  void TearDown() override {
    fProg.FreeAllWindows();
    gApplication = &fApp;
    gLinkAnalysisHooks = TLinkAnalysisHooks{};
    gSlideShowHooks = TSlideShowHooks{};
    WorkspaceTest::TearDown();
  }
  TAppWorkspaceProg fProg;
};

TEST_F(OpenWindowsTest, TheShowMovesBetweenASearchAndItsLinkZone) {
  InstallSlideShowPartnerHooks();
  gSlideShowHooks.setFullScreen = &SetFullScreen;
  TWorkspace* searches = NewWorkspace();
  TTabDoc* search = AddTabDocument(searches, nullptr, 1, u"Search");
  TTabDoc* verses = AddTabDocument(searches, GetDocumentZone(search), 5, u"Verses");
  TWorkspace* analyses = NewWorkspace();
  auto* linkZone = dynamic_cast<TLinkZone*>(NewZoneFor(analyses, 1001, nullptr));
  ASSERT_NE(linkZone, nullptr);
  linkZone->fLinkNumber = 7;
  AppendSubModel(analyses->GetRootModel(), linkZone);
  TTabDoc* graph = AddTabDocument(analyses, linkZone, 30, u"Graph");
  analyses->ResizeContent(false);

  EXPECT_EQ(DocumentZoneKind(graph), 1001);
  EXPECT_EQ(DocumentZoneKind(verses), 1000);
  EXPECT_EQ(LinkZoneSource(graph), search);
  EXPECT_EQ(LinkZoneSource(verses), nullptr);  // not in a link zone

  // A document that is neither a search nor in a link zone has no partner.
  ShowSlideShowPartner(verses);
  EXPECT_TRUE(gTitled.empty());
  ShowSlideShowPartner(search);
  EXPECT_TRUE(analyses->IsVisible());
  EXPECT_EQ(EnlargedWindowCount(), 1);
  // And back from the analysis to its search.
  ShowSlideShowPartner(graph);
  EXPECT_EQ(searches->GetTarget(), search);
  EXPECT_EQ(EnlargedWindowCount(), 2);
  EXPECT_EQ(gTitled, (std::vector<TDocument*>{graph, search}));

  // Analyses whose search is gone lead nowhere.
  linkZone->fLinkNumber = 8;
  EXPECT_EQ(LinkZoneSource(graph), nullptr);
  gTitled.clear();
  ShowSlideShowPartner(graph);
  EXPECT_TRUE(gTitled.empty());
  SetFullScreen(search, false, false, false);
  EXPECT_EQ(EnlargedWindowCount(), 0);
}

std::vector<std::pair<TDocument*, std::string>> gRebuilt;

TEST_F(OpenWindowsTest, InstallingAToolOrUserToolRebuildsTheModulePopupsOfTheirWindows) {
  gRebuilt.clear();
  gModuleInstallHooks.refreshToolPopup = [](TDocument* d, const std::string& name) { gRebuilt.emplace_back(d, name); };
  gModuleInstallHooks.refreshUserToolPopups = [](TDocument* d) { gRebuilt.emplace_back(d, "*"); };
  TWorkspace* w = NewWorkspace();
  TTabDoc* toolSearch = AddTabDocument(w, nullptr, 6, u"Lexicon search");
  TTabDoc* userTool = AddTabDocument(w, GetDocumentZone(toolSearch), 17, u"My tool");
  AddTabDocument(w, GetDocumentZone(toolSearch), 1, u"Search");
  struct Case {
    int16_t docClass;
    int16_t userFileType;
    std::vector<std::pair<TDocument*, std::string>> rebuilt;
  };
  const Case cases[] = {
      {1, 0, {{toolSearch, "BDAG"}}},  {11, 0, {{toolSearch, "BDAG"}}}, {4, 16, {{userTool, "*"}}},
      {4, 30, {}},  // user notes have no pop-up here
      {0, 0, {}},   {3, 0, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.docClass * 100 + c.userFileType);
    gRebuilt.clear();
    RefreshModulePopups(c.docClass, c.userFileType, "BDAG");
    EXPECT_EQ(gRebuilt, c.rebuilt);
  }
  gModuleInstallHooks = TModuleInstallHooks{};
}

TEST_F(OpenWindowsTest, WindowsOfModulesAboutToBeMergedCloseOnlyWhenTheUserAgrees) {
  TObj source;
  TObj target;
  TObj other;
  TWorkspace* w = NewWorkspace();
  TTabDoc* first = AddTabDocument(w, nullptr, 17, u"Source tool");
  first->AddUsedModule(&source);
  TTabDoc* keep = AddTabDocument(w, GetDocumentZone(first), 5, u"Other");
  keep->AddUsedModule(&other);
  TWorkspace* second = NewWorkspace();
  TTabDoc* both = AddTabDocument(second, nullptr, 6, u"Search of both");
  both->AddUsedModule(&source);
  both->AddUsedModule(&target);
  auto names = [&] {
    std::vector<std::u16string> all;
    TDocumentList* list = nullptr;
    GetAllDocuments(list);
    for (int32_t i = 1; i <= list->Count(); ++i) all.push_back(list->GetDoc(i)->GetName());
    delete list;
    std::sort(all.begin(), all.end());
    return all;
  };

  fAlerts.fPress = kAlertNo;
  EXPECT_FALSE(CloseDocumentsUsingModules({&source, &target}, 13, u"A", u"B"));
  EXPECT_EQ(fAlerts.fShown.size(), 1u);
  EXPECT_EQ(names().size(), 3u);

  fAlerts.fPress = kAlertYes;
  EXPECT_TRUE(CloseDocumentsUsingModules({&source, &target}, 13, u"A", u"B"));
  EXPECT_EQ(names(), (std::vector<std::u16string>{u"Other"}));
  // Nothing left to close: no question.
  fAlerts.fShown.clear();
  EXPECT_TRUE(CloseDocumentsUsingModules({&source, &target}, 13, u"A", u"B"));
  EXPECT_TRUE(fAlerts.fShown.empty());
}

}  // namespace
