// Pictures standing in the texts of a pane document's tool panes: the box the
// line layout leaves for them comes from the pane's picture size, kept
// within the text's frame; texts of other panes leave no room.

#include <gtest/gtest.h>

#include <memory>

#include "../../text/layout/fixed_metrics_render.h"
#include "framework/records/hyper_pict.h"
#include "pane_test_support.h"
#include "settings/records/pane_display_rec.h"
#include "text/layout/text_object.h"
#include "text/user/layout_hooks.h"
#include "text/user/text_group.h"
#include "text/user/text_rows.h"

using panetest::PaneDocTest;

namespace {

// What the program installs at start-up: the element's box from its document.
void AskTheDocument(TUserDocument* document, TUserText* owner, TText*, TObj* element, int16_t& width,
                    int16_t& height, bool& flag) {
  bool noCount = false;
  int16_t sizeCode = 0;
  TObj* reference = nullptr;
  document->GetHyperlinkInfo(owner, element, flag, noCount, sizeCode, height, width, reference);
}

class PaneDocPicturesTest : public PaneDocTest {
 protected:
  void SetUp() override {
    PaneDocTest::SetUp();
    fSavedHooks = gTextDocumentHooks;
    gTextDocumentHooks.getHyperlinkInfo = AskTheDocument;
  }
  void TearDown() override {
    gTextDocumentHooks = fSavedHooks;
    PaneDocTest::TearDown();
  }
  // The pane's text: one row 400 wide whose text holds a picture at 4.
  TText* GivePicture(TProtoPane* pane) {
    auto* group = new TUserTextGrp();
    group->Init(fDoc.get(), nullptr, BWRect{0, 400, 0, 300}, "Test", 12, RGBColor{}, false);
    pane->fPaneText = group;
    TText* text = group->Row(1)->Text(1);
    text->fRender = &fRender;
    text->SetTextString("see  here", false);
    text->fHyperPicts = std::make_unique<THyperPictArray>();
    auto* picture = new THyperPictRec();
    picture->theCharPos = 4;
    picture->theAspectRatio = 1;
    text->fHyperPicts->Add(picture);
    return text;
  }

  textlay::FixedMetricsScope fMetrics;
  textlay::TFixedMetricsRender fRender;
  TTextDocumentHooks fSavedHooks;
};

TEST_F(PaneDocPicturesTest, AToolPanesPictureTakesTheBoxOfThePanesPictureSize) {
  TProtoPane* tool = fDoc->Add(kToolPane);
  ASSERT_NE(tool->GetDisplayRec(), nullptr);
  TText* text = GivePicture(tool);
  // The row texts of a pane have no document of their own: the pane's answers.
  ASSERT_EQ(text->fDocument, nullptr);
  struct Case {
    int16_t sizeCode;
    int16_t width, height;
  };
  const Case cases[] = {{0, 48, 32},     // no size chosen: code 3
                        {2, 24, 16},     {4, 96, 64},
                        {7, 400, 267}};  // 768 x 512 kept within the 400 of the frame
  for (const Case& c : cases) {
    SCOPED_TRACE(c.sizeCode);
    tool->GetDisplayRec()->hyperpictdisplay = c.sizeCode;
    int16_t height = 0;
    bool flag = true;
    EXPECT_EQ(GetElementExtent(*text, 4, height, flag), c.width);
    EXPECT_EQ(height, c.height);
    EXPECT_FALSE(flag);
    EXPECT_EQ(GetElementExtent(*text, 3, height, flag), 0);  // no picture there
  }
}

TEST_F(PaneDocPicturesTest, ATextPanesPictureLeavesNoRoom) {
  TProtoPane* pane = fDoc->Add(kTextPane);
  TText* text = GivePicture(pane);
  int16_t height = 5;
  bool flag = true;
  EXPECT_EQ(GetElementExtent(*text, 4, height, flag), 0);
  EXPECT_EQ(height, 0);
}

}  // namespace
