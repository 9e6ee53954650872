#include "highlights/hilite_services.h"

#include <gtest/gtest.h>

#include "app/sessions/user_file_merges.h"
#include "foundation/setting_descriptors.h"
#include "foundation/settings_cache.h"
#include "highlights/hilite_files.h"
#include "highlights/hilite_fixture.h"

namespace {

class HiliteServicesTest : public ColorHiliteTest {
 protected:
  void SetUp() override {
    ColorHiliteTest::SetUp();
    fSaved = gHighlightMergeSteps;
    InstallHighlightServices();
  }
  void TearDown() override {
    CloseHighlightFile();
    SetStrSetting(kSettingCurrentHiliteFile, "", true);
    gHighlightMergeSteps = fSaved;
    ColorHiliteTest::TearDown();
  }
  static void AddStyle(TColorHilite& hl, int32_t abs, const char16_t* name, int16_t color) {
    auto* style = new THiliteStyle();
    style->absStyleNum = abs;
    style->name = name;
    style->color = color;
    hl.fTheStyles->Add(style);
    hl.fNumStyles = hl.fTheStyles->Count();
    hl.fMaxAbsoluteStyleNum = std::max(hl.fMaxAbsoluteStyleNum, abs);
  }
  THighlightMergeSteps fSaved;
};

TEST_F(HiliteServicesTest, FoldingAddsEveryHighlightUnderTheTargetsStylesAndMovesTheCurrentFile) {
  {
    TColorHilite source(u"Source.hlt");
    AddStyle(source, 2, u"Green", 10);
    source.fCorpusInfo.push_back(MakeCorpus(2, {"ESV"}, {{1, 1, 5.0, {{1, 0, 3, 2}}}, {1, 2, 5.0, {{1, 4, 6, 1}}}}));
    source.fToolInfo.push_back(MakeTool("BDAG", {{40, 5.0, {{1, 2, 2}}}}));
    TColorHilite target(u"Target.hlt");
    AddStyle(target, 2, u"Red", 3);
    target.fCorpusInfo.push_back(MakeCorpus(2, {"KJV"}, {{1, 1, 7.0, {{1, 5, 9, 1}}}}));
    bool error = false;
    source.WriteFile(error);
    target.WriteFile(error);
    ASSERT_FALSE(error);
  }
  SetStrSetting(kSettingCurrentHiliteFile, "Source.hlt", true);
  OpenHighlightFile(false);
  // The application's merge, after its question.
  const THighlightMergeSteps& steps = gHighlightMergeSteps;
  ASSERT_TRUE(steps.mergeAndWrite(u"Source.hlt", u"Target.hlt"));
  ASSERT_TRUE(steps.isCurrentFile(u"Source.hlt"));
  steps.makeCurrentFile(u"Target.hlt");
  EXPECT_TRUE(steps.deleteFile(u"Source.hlt"));

  EXPECT_EQ(GetStrSetting(kSettingCurrentHiliteFile), "Target.hlt");
  EXPECT_FALSE(std::filesystem::exists(Path("Highlights/Source.hlt")));
  ASSERT_NE(gColorHilite, nullptr);
  const TColorHilite& hl = *gColorHilite;
  // Green looked like no target style: it came over under a free number.
  ASSERT_EQ(hl.fNumStyles, 3);
  EXPECT_EQ(hl.fTheStyles->GetStyle(3)->name, u"Green");
  EXPECT_EQ(hl.fTheStyles->GetStyle(3)->absStyleNum, 3);
  const THiliteVerseInfoRec& corpus = *hl.GetCorpusInfo(1);
  EXPECT_EQ(corpus.fTheTexts.Get(2), "ESV");
  EXPECT_EQ(Records(corpus), (std::vector<std::array<int32_t, 4>>{{2, 0, 3, 3}, {1, 5, 9, 1}, {2, 4, 6, 1}}));
  EXPECT_EQ(Values(corpus.fVersePtrs), (std::vector<int32_t>{1, 3}));
  ASSERT_EQ(hl.GetNumTools(), 1);
  EXPECT_EQ(hl.GetToolInfo(1)->fToolHiliteInfo.GetAbsStyleNum(1), 3);
}

}  // namespace
