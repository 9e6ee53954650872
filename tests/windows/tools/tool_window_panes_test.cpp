// The panes of a tool window: where they stand beside the contents strip,
// a second pane like the current one, links into units and articles, the
// linked windows a move reaches, verses in other numberings and pictures
// sized by the pane that shows them.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "../../modules/text/references/reference_fixture.h"
#include "../../modules/tools/tool_file_writer.h"
#include "../../panes/core/pane_test_support.h"
#include "foundation/text_sizes_colours.h"
#include "framework/records/hyper_pict.h"
#include "modules/tools/helps_version.h"
#include "modules/tools/tool_refs.h"
#include "panes/core/proto_pane.h"
#include "panes/document/horiz_panes.h"
#include "panes/navigation/goto_info.h"
#include "panes/navigation/tool_pane.h"
#include "platform/data/dictionary.h"
#include "settings/records/pane_display_rec.h"
#include "support/temp_path_override.h"
#include "support/test_tool_window_doc.h"
#include "text/layout/text_object.h"
#include "text/user/text_group.h"
#include "text/user/text_rows.h"

using namespace panetest;

namespace {

// Three articles of one unit each.
TToolFileSpec ThreeArticles() {
  TToolFileSpec spec;
  spec.language = 1;
  spec.fields = {{"Titles", 1, {"alpha"}, {}, {}}};
  spec.articleTitle = {1, 2, 3};
  spec.titles = {"one", "two", "three"};
  spec.articleStart = {1, 2, 3};
  spec.entryWordTotals = {1, 2, 3};
  return spec;
}

// A tool window that notes where it is sent and which windows move with it.
class TPanesWindow : public TTestToolWindowDoc {
 public:
  using TTestToolWindowDoc::TTestToolWindowDoc;
  void ScrollToPosition(int32_t position, bool scroll, bool fromText, bool following, bool update) override {
    fScrolls.push_back(position);
    fCurrentVerse = position;
  }
  void FollowLinkedDoc(TEntryDoc* source, int32_t position) override { fFollowed.push_back(position); }
  std::vector<int32_t> fScrolls;
  std::vector<int32_t> fFollowed;
};

class ToolWindowPanesTest : public PaneTest {
 protected:
  void SetUp() override {
    PaneTest::SetUp();
    const std::string path = fTemp.Path() + "Three.tool";
    ASSERT_TRUE(WriteToolFile(ThreeArticles()).WriteFile(path));
    bool err = false;
    fTool = THelpsVersion::Create(OpenModuleTestFile(path), err, false, 0);
    ASSERT_FALSE(err);
  }
  void TearDown() override {
    fTool.reset();
    PaneTest::TearDown();
  }
  // A tool pane appended to the window, with its display settings loaded.
  static THelpsPane* AddToolPane(THelpsMainDoc& doc, double share) {
    auto* pane = new THelpsPane(&doc);
    AppendSubModel(&doc, pane);
    pane->fWidthShare = share;
    pane->fModule = doc.fTool;
    pane->LoadDisplaySettings(true);
    if (doc.fCurrentPane == nullptr) doc.fCurrentPane = pane;
    return pane;
  }

  TTempPathOverride fTemp;
  std::unique_ptr<THelpsVersion> fTool;
};

TEST_F(ToolWindowPanesTest, ThePanesShareTheRoomRightOfTheContentsStrip) {
  struct Case {
    int16_t windowWidth;
    int panes;
    bool strip;
  };
  const Case cases[] = {{800, 1, false}, {800, 2, false}, {800, 2, true}, {520, 3, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.windowWidth) + " wide, " + std::to_string(c.panes) + " panes" +
                 (c.strip ? ", strip" : ""));
    TTestToolWindowDoc doc(fTool.get());
    ASSERT_NE(doc.GetView(), nullptr);
    doc.GetView()->SetBounds(Rect{0, 0, 600, c.windowWidth});
    std::vector<THelpsPane*> panes;
    for (int n = 0; n < c.panes; ++n) panes.push_back(AddToolPane(doc, 1.0 / c.panes));
    if (c.strip) doc.fBrowser = std::make_unique<TDictionary>();
    const int16_t left = c.strip ? doc.fBrowserWidth : 0;
    EXPECT_EQ(doc.GetPaneAreaLeft(), left);
    doc.ArrangePanes();
    EXPECT_EQ(panes.front()->fFrame.left, left);
    EXPECT_EQ(panes.back()->fFrame.right, c.windowWidth - 16);
    const int room = c.windowWidth - 16 - left;
    for (size_t n = 0; n < panes.size(); ++n) {
      const Rect& r = panes[n]->fFrame;
      if (n > 0) EXPECT_EQ(r.left, panes[n - 1]->fFrame.right) << "pane " << n + 1;
      // Every pane gets its share of the room, give or take the rounding.
      EXPECT_NEAR(r.right - r.left, room / c.panes, 2) << "pane " << n + 1;
    }
    doc.fBrowser.reset();
  }
}

TEST_F(ToolWindowPanesTest, AnotherPaneShowsWhatTheCurrentOneShows) {
  TTestToolWindowDoc doc(fTool.get());
  doc.GetView()->SetBounds(Rect{0, 0, 600, 800});
  THelpsPane* first = AddToolPane(doc, 1.0);
  first->GetDisplayRec()->size = 7;
  first->GetDisplayRec()->hyperpictdisplay = 4;
  doc.fDisplayRec->size = 3;

  ASSERT_TRUE(doc.AddPaneLikeCurrent());
  ASSERT_EQ(doc.GetPaneCount(), 2);
  auto* second = dynamic_cast<THelpsPane*>(doc.GetPane(2));
  ASSERT_NE(second, nullptr);
  EXPECT_EQ(second->fModule, fTool.get());
  EXPECT_EQ(second->GetDisplayRec()->size, 7);
  EXPECT_EQ(second->GetDisplayRec()->hyperpictdisplay, 4);
  EXPECT_EQ(doc.fCurrentPane, first) << "the user stays in the pane he was in";
  // Side by side, each half of the room.
  EXPECT_FALSE(second->fInSecondGroup);
  EXPECT_NEAR(first->fWidthShare, 0.5, 1e-9);
  EXPECT_NEAR(second->fWidthShare, 0.5, 1e-9);
  EXPECT_EQ(second->fFrame.left, first->fFrame.right);

  // A copy into another window carries the settings through that window's
  // own record.
  TTestToolWindowDoc other(fTool.get());
  auto* copy = new THelpsPane(&other);
  AppendSubModel(&other, copy);
  doc.ClonePane(first, copy, 1, 0, &other);
  EXPECT_EQ(other.fDisplayRec->size, 7);
  EXPECT_EQ(copy->GetDisplayRec()->size, 7);
}

TEST_F(ToolWindowPanesTest, ALinkToAUnitOrAnArticleGoesThereThroughTheWindowsList) {
  struct Case {
    const char* what;
    std::vector<int64_t> list;  // empty: the whole tool
    int32_t unit;
    std::vector<int32_t> scrolls;
  };
  const Case cases[] = {
      {"a unit", {}, 2, {2}},
      {"article 3", {}, -3, {3}},
      {"an article the tool lacks", {}, -9, {}},
      {"past the last unit", {}, 40, {3}},
      {"a unit in a list of hits", {1 - 32767, 3 - 32767}, 3, {2}},
      {"a unit between the hits", {1 - 32767, 3 - 32767}, 2, {2}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TPanesWindow doc(fTool.get());
    doc.FinishGoToDocCreation(fTool.get());
    if (c.list.empty())
      doc.fRefList->Clear(true);
    else
      doc.fRefList->SetItems(c.list);
    doc.fCurrentVerse = 1;
    THelpsPane* pane = AddToolPane(doc, 1.0);
    doc.ScrollPaneToUnit(pane, 0, c.unit);
    EXPECT_EQ(doc.fScrolls, c.scrolls);
    // The move is in the go-to history: back returns to where the link was.
    auto* info = dynamic_cast<THelpsGoToInfo*>(doc.GetGoToInfo());
    ASSERT_NE(info, nullptr);
    bool back = false, forward = false;
    info->GetBackForwardState(back, forward);
    EXPECT_EQ(back, !c.scrolls.empty() && c.scrolls.front() != 1);
  }
}

TEST_F(ToolWindowPanesTest, EachLinkedWindowFollowsAMoveOnce) {
  TPanesWindow leader(fTool.get());
  leader.FinishGoToDocCreation(fTool.get());
  leader.fRefList->Clear(true);
  TPanesWindow a(fTool.get()), b(fTool.get());
  for (TPanesWindow* other : {&a, &b}) {
    leader.AddLink(other);
    other->AddLink(&leader);
  }
  a.AddLink(&b);
  b.AddLink(&a);

  leader.MarkLinkLeader();
  leader.ShowRefIndex(2, false);
  // Drawing shows the place again: nobody follows a second time.
  leader.ShowRefIndex(2, false);
  EXPECT_EQ(a.fFollowed, std::vector<int32_t>{2});
  EXPECT_EQ(b.fFollowed, std::vector<int32_t>{2});
  EXPECT_TRUE(leader.fFollowed.empty()) << "a move never comes back to where it began";

  // A place outside the list, or links held back, move nobody.
  leader.MarkLinkLeader();
  leader.ShowRefIndex(4, false);
  leader.fLinkSuppressed = true;
  leader.ShowRefIndex(3, false);
  EXPECT_EQ(a.fFollowed.size(), 1u);
  EXPECT_EQ(b.fFollowed.size(), 1u);
  leader.fLinkSuppressed = false;
  leader.UnlinkAll();
  a.UnlinkAll();
}

TEST_F(ToolWindowPanesTest, AVerseOfTheToolsIndexIsCarriedIntoAnotherText) {
  TReferenceTestText toolBooks, text;
  TTestToolWindowDoc doc(fTool.get());
  int32_t verse = text.V(1, 2, 4);
  bool error = true;
  doc.ConvertRefToModule(verse, &text, error);
  EXPECT_TRUE(error) << "a tool without a Scripture index has no verses to carry";

  fTool->fVsTable = std::move(toolBooks.fVsTable);
  fTool->fVsMatch = std::move(toolBooks.fVsMatch);
  struct Case {
    const char* what;
    int32_t verse;
    TProtoVersion* module;
    int32_t want;
    bool error;
  };
  const Case cases[] = {
      {"a verse both have", text.V(1, 2, 4), &text, text.V(1, 2, 4), false},
      {"the tool itself", 77, fTool.get(), 77, false},
      {"no module", 77, nullptr, 77, false},
      {"no verse", 0, &text, 0, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    verse = c.verse;
    error = !c.error;
    doc.ConvertRefToModule(verse, c.module, error);
    EXPECT_EQ(error, c.error);
    if (!c.error) EXPECT_EQ(verse, c.want);
  }
}

TEST_F(ToolWindowPanesTest, ALineHighPictureFollowsTheTextSizeOfThePaneThatShowsIt) {
  TTestToolWindowDoc doc(fTool.get());
  THelpsPane* current = AddToolPane(doc, 0.5);
  THelpsPane* other = AddToolPane(doc, 0.5);
  current->GetDisplayRec()->size = 3;
  other->GetDisplayRec()->size = 9;
  // A picture two lines high in the other pane's text.
  auto* group = new TUserTextGrp();
  group->Init(&doc, nullptr, BWRect{0, 400, 0, 300}, "Test", 12, RGBColor{}, false);
  other->fPaneText = group;
  TText* text = group->Row(1)->Text(1);
  text->SetTextString("see  here", false);
  text->fHyperPicts = std::make_unique<THyperPictArray>();
  auto* picture = new THyperPictRec();
  picture->theCharPos = 4;
  picture->doThumbSizeScaling = true;
  text->fHyperPicts->Add(picture);

  bool lineSize = false, noCount = false;
  int16_t sizeCode = 0, height = 0, width = 0;
  TObj* reference = nullptr;
  doc.GetHyperlinkInfo(group, picture, lineSize, noCount, sizeCode, height, width, reference);
  int32_t fontSize = 0;
  GetFontSizeForStep(9, fontSize);
  EXPECT_TRUE(lineSize);
  EXPECT_EQ(height, 2 * fontSize);
  EXPECT_EQ(width, 3 * fontSize);
}

}  // namespace
