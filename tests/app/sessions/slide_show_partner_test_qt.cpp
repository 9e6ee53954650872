// The slide show moving between a search and the analyses in its link zone.

#include "app/commands/full_screen.h"
#include "app/commands/slide_show.h"
#include "app/core/document_links.h"
#include "app/core/proto_prog.h"
#include "app/sessions/slide_show_partner.h"
#include "documents/workspace/workspace_fixture.h"

namespace {

class TPartnerTestProg : public TProtoProg {
 public:
  TQuorvaViewClass GetViewClass(int16_t kind) override {
    TQuorvaViewClass c;
    if (GetWorkspaceViewClass(kind, c)) return c;
    return TProtoProg::GetViewClass(kind);
  }
  int16_t AskSaveChanges(int32_t, const std::u16string&) override { return 1; }
  void AdjustCursor() override {}
};

std::vector<TDocument*> gTitled;

class SlideShowPartnerTest : public WorkspaceTest {
 protected:
  void SetUp() override {
    WorkspaceTest::SetUp();
    gApplication = &fProg;
    gTitled.clear();
    gLinkAnalysisHooks.linkNumber = [](TDocument* d) { return d->GetName() == u"Search" ? 7 : 0; };
    gSlideShowHooks.showSlideTitle = [](TDocument* d) { gTitled.push_back(d); };
  }
  void TearDown() override {
    while (fProg.fClosingWindows.Count() > 0) fProg.fClosingWindows.FreeFirst();
    while (fProg.fWindows.Count() > 0) {
      TWindow* w = fProg.fWindows.GetWindow(1);
      w->fClosing = true;
      delete w;
    }
    gApplication = &fApp;
    gLinkAnalysisHooks = TLinkAnalysisHooks{};
    gSlideShowHooks.showSlideTitle = nullptr;
    WorkspaceTest::TearDown();
  }
  TTabDoc* AddTo(TWorkspace* w, TZone* zone, int16_t kind, const std::u16string& name) {
    auto* d = new TTabDoc(zone != nullptr ? static_cast<TQuorvaModel*>(zone) : w->GetRootModel(), kind, name);
    d->ResetMenuFlags(false);
    w->fForcedZone = zone;
    EXPECT_TRUE(w->AddDocument(d));
    w->fForcedZone = nullptr;
    return d;
  }
  TPartnerTestProg fProg;
};

TEST_F(SlideShowPartnerTest, TheShowMovesBetweenASearchAndItsLinkZone) {
  TWorkspace* searches = NewWorkspace();
  TTabDoc* search = AddTo(searches, nullptr, 1, u"Search");
  TTabDoc* verses = AddTo(searches, GetDocumentZone(search), 5, u"Verses");
  TWorkspace* analyses = NewWorkspace();
  AddTo(analyses, nullptr, 5, u"Notes");
  auto* linkZone = dynamic_cast<TLinkZone*>(NewZoneFor(analyses, 1001, nullptr));
  ASSERT_NE(linkZone, nullptr);
  linkZone->fLinkNumber = 7;
  AppendSubModel(analyses->GetRootModel(), linkZone);
  TTabDoc* graph = AddTo(analyses, linkZone, 30, u"Graph");
  analyses->ResizeContent(false);

  // A document that is neither a search nor in a link zone has no partner.
  EXPECT_FALSE(ShowSlideShowPartner(verses));
  EXPECT_TRUE(gTitled.empty());

  ASSERT_TRUE(ShowSlideShowPartner(search));
  EXPECT_EQ(analyses->GetTarget(), graph);
  EXPECT_TRUE(analyses->IsVisible());
  EXPECT_EQ(EnlargedWindowCount(), 1);
  // And back from the analysis to its search.
  ASSERT_TRUE(ShowSlideShowPartner(graph));
  EXPECT_EQ(searches->GetTarget(), search);
  EXPECT_EQ(EnlargedWindowCount(), 2);
  EXPECT_EQ(gTitled, (std::vector<TDocument*>{graph, search}));

  // A search whose analyses are gone stays where it is.
  linkZone->fLinkNumber = 8;
  EXPECT_FALSE(ShowSlideShowPartner(search));
  EXPECT_FALSE(ShowSlideShowPartner(graph));
  SetFullScreen(search, false, false, false);
  EXPECT_EQ(EnlargedWindowCount(), 0);
}

}  // namespace
