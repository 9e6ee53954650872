// The Format commands on a document's text and on picture documents.

#include "app/messages/format_commands.h"

#include <gtest/gtest.h>

#include <vector>

#include "platform/data/style_records.h"
#include "text/layout/fixed_metrics_render.h"
#include "text/layout/text_object.h"
#include "text/user/user_document.h"

using namespace textlay;

namespace {

class TFormatDoc : public TUserDocument {
 public:
  explicit TFormatDoc(int16_t kind) : TUserDocument(nullptr), fKind(kind) {}
  int16_t GetDocKind() override { return fKind; }
  void AddTextUndo(uint8_t kind) override { fUndoKinds.push_back(kind); }
  int16_t fKind;
  std::vector<uint8_t> fUndoKinds;
};

TText* gText = nullptr;
int gPictureFonts = 0;
int gControlUpdates = 0;

class FormatCommandsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    fText = MakeText(&fRender, 400, "Grace and peace");
    gText = fText.get();
    gPictureFonts = 0;
    gControlUpdates = 0;
    gFormatHooks.formatText = [](TDocument* d) { return d->GetDocKind() == 3 ? nullptr : gText; };
    gFormatHooks.pictureFont = [](TDocument*, const std::string&) { ++gPictureFonts; };
    gFormatHooks.updateFormatControls = [](TDocument*) { ++gControlUpdates; };
  }
  void TearDown() override { gFormatHooks = TFormatHooks{}; }
  TSelectionStyle Selected() { return GetTextSelectionStyle(*fText); }

  FixedMetricsScope fMetrics;
  TFixedMetricsRender fRender;
  std::unique_ptr<TText> fText;
};

TEST_F(FormatCommandsTest, EachCommandIsOneUndoStepOnTheSelection) {
  TFormatDoc doc(1);
  fText->SetSelection(0, 5);
  ApplySizeCommand(10, &doc);  // step 10 is 24 points
  EXPECT_EQ(Selected().fSize, 24);
  ApplyFaceCommand(kFaceBold, false, &doc);
  EXPECT_EQ(Selected().fFace & kFaceBold, kFaceBold);
  ApplyFaceCommand(kFaceBold, true, &doc);  // plain clears every face bit
  EXPECT_EQ(Selected().fFace, 0);
  ToggleSmallCaps(&doc);
  EXPECT_TRUE(Selected().fSmallCaps);
  ToggleSmallCaps(&doc);
  EXPECT_FALSE(Selected().fSmallCaps);
  EXPECT_EQ(doc.fUndoKinds, std::vector<uint8_t>(5, kFormatUndoKind));
  EXPECT_TRUE(doc.fContentChanged);
  // Face and small caps bring the format controls up to date; size does not.
  EXPECT_EQ(gControlUpdates, 4);
}

TEST_F(FormatCommandsTest, BaselineStepsOneLevelAtATime) {
  TFormatDoc doc(1);
  fText->SetSelection(6, 9);
  struct Step {
    int16_t command;
    int16_t level;
  };
  const Step steps[] = {{kSuperscriptCommand, 1}, {kSuperscriptCommand, 2}, {kSubscriptCommand, 1},
                        {11, 0},                  {kSubscriptCommand, -1}};
  for (const Step& s : steps) {
    SCOPED_TRACE(s.command);
    ApplyBaselineCommand(s.command, &doc);
    EXPECT_EQ(Selected().fSuperscript, s.level);
  }
}

TEST_F(FormatCommandsTest, JustificationByItemAndByValue) {
  TFormatDoc doc(1);
  int32_t formats[] = {0};
  fText->SetParagraphs(formats, 1, 0, nullptr);  // a text with a paragraph table
  fText->SetSelection(0, 3);
  auto alignment = [&] { return Selected().fAlignment; };
  ApplyJustificationCommand(2, &doc);
  EXPECT_EQ(alignment(), 2);  // centred
  ApplyJustificationValue(-1, &doc);
  EXPECT_EQ(alignment(), 3);  // end-aligned
  ApplyJustificationCommand(3, &doc);
  EXPECT_EQ(alignment(), 3);
}

TEST_F(FormatCommandsTest, PicturesFormatThemselvesAndTextlessDocumentsNothing) {
  TFormatDoc map(10);
  ApplyFontCommand("Corvessa", &map);
  EXPECT_EQ(gPictureFonts, 1);
  EXPECT_TRUE(map.fUndoKinds.empty());
  EXPECT_EQ(gControlUpdates, 0);
  ApplyFaceCommand(kFaceBold, false, &map);  // face refreshes the controls even for pictures
  EXPECT_EQ(gControlUpdates, 1);

  TFormatDoc none(3);
  ApplySizeCommand(4, &none);
  ApplyBaselineCommand(kSuperscriptCommand, &none);
  EXPECT_TRUE(none.fUndoKinds.empty());
  EXPECT_FALSE(none.fContentChanged);
}

}  // namespace
