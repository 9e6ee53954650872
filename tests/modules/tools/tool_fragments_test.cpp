#include "modules/tools/tool_fragments.h"

#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <string>

#include "documents/export/single_verse.h"
#include "foundation/setting_descriptors.h"
#include "foundation/settings_cache.h"
#include "foundation/text_sizes_colours.h"
#include "modules/tools/article_paragraphs.h"
#include "modules/tools/helps_version.h"
#include "modules/tools/tool_file_writer.h"
#include "platform/data/style_records.h"
#include "settings/texts/tool_display_rec.h"
#include "support/temp_path_override.h"

namespace {

int32_t StepOfSize(int32_t size) {
  int32_t step = 0;
  GetStepForFontSize(size, step);
  return step;
}

std::unique_ptr<THelpStyleArray> Runs(std::initializer_list<std::array<int32_t, 7>> runs) {
  auto array = std::make_unique<THelpStyleArray>();
  for (const auto& r : runs) array->Add(r[0], r[1], r[2], r[3], r[4], r[5], r[6]);
  return array;
}

// A marker-headed paragraph after a paragraph that is only a return.
class ToolFragmentsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    TToolFileSpec spec;
    spec.fields = {{"English", 1, {"word"}, {}}};
    spec.articleTitle = {1};
    spec.articleStart = {1};
    spec.entryWordTotals = {0, 0, 0};
    spec.entryWordEnds = {{}, {}, {}};
    spec.entryTexts = {"\r", "1 " + kBody + "\r", "x"};
    spec.entryStyles = {{{0, 0, 12, 0, 1, 0, 0}},
                        {{0, 0, 8, 1, 1, 0, 0}, {2, 0, 12, 0, 1, 0, 0}, {6, 2, 16, 0, 1, 2, 0}},
                        {{0, 0, 12, 0, 1, 0, 0}}};
    const std::string path = fTemp.Path() + "Fragments.tool";
    ASSERT_TRUE(WriteToolFile(spec).WriteFile(path));
    bool err = false;
    fTool = THelpsVersion::Create(OpenModuleTestFile(path), err, false, 0);
    ASSERT_FALSE(err);
    fTool->fDisplayRec->size = static_cast<int16_t>(StepOfSize(12));
  }

  const std::string kBody = "The beginning of the article text is.";  // 38 characters
  TTempPathOverride fTemp;
  std::unique_ptr<THelpsVersion> fTool;
};

TEST_F(ToolFragmentsTest, EntriesAreReadWithTheirRuns) {
  TToolEntry entry;
  ASSERT_TRUE(ReadToolEntry(fTool.get(), 2, entry, true));
  EXPECT_EQ(entry.chars, "1 " + kBody + "\r");
  EXPECT_EQ(entry.styles.GetCount(), 3);
  EXPECT_FALSE(ReadToolEntry(fTool.get(), 4, entry, false));
  EXPECT_FALSE(ReadToolEntry(fTool.get(), 0, entry, false));
}

TEST_F(ToolFragmentsTest, AFragmentDropsTheMarkerAndPassesOverEmptyParagraphs) {
  double scale = 0;
  std::unique_ptr<TSingleVerse> verse = MakeArticleFragment(scale, 1 - kRelativeEntryBase, false, true, fTool.get());
  ASSERT_NE(verse, nullptr);
  // The return-only paragraph gives nothing; the small "1 " marker goes and
  // the trailing return is trimmed.
  EXPECT_EQ(verse->Text(), "[LEX] " + kBody);
  EXPECT_DOUBLE_EQ(scale, 1.0);
  // The remaining first run covers the label; the third run is moved by the
  // label's length less the two characters removed.
  ASSERT_EQ(verse->RunCount(), 2);
  EXPECT_EQ(verse->Run(1)->stSize, 12);
  EXPECT_EQ(verse->Run(2)->stStartChar, 6 + 6 - 2);
  EXPECT_EQ(verse->Run(2)->stFontName, "Tamberin");
  EXPECT_TRUE(verse->Run(2)->stRev);
  EXPECT_EQ(verse->Run(2)->stSize, 16);

  // Without a label, at a 24-point display the fragment is scaled to 12 points.
  fTool->fDisplayRec->size = static_cast<int16_t>(StepOfSize(24));
  verse = MakeArticleFragment(scale, 2 - kRelativeEntryBase, false, false, fTool.get());
  ASSERT_NE(verse, nullptr);
  EXPECT_EQ(verse->Text(), kBody);
  EXPECT_DOUBLE_EQ(scale, 0.5);
  EXPECT_EQ(verse->Run(1)->stSize, 12);

  EXPECT_EQ(MakeArticleFragment(scale, 1 - kRelativeEntryBase, false, false, nullptr), nullptr);
}

TEST_F(ToolFragmentsTest, ColouredFragmentsAreAllBlackOrAllWhite) {
  RGBColor white;
  GetColorCodeRGB(13, white);
  for (bool whiteBackground : {true, false}) {
    SCOPED_TRACE(whiteBackground);
    SetBoolSetting(kSettingUseWhitePictureBackground, whiteBackground, true);
    double scale = 0;
    std::unique_ptr<TSingleVerse> verse = MakeArticleFragment(scale, 2 - kRelativeEntryBase, true, false, fTool.get());
    ASSERT_NE(verse, nullptr);
    ASSERT_GE(verse->RunCount(), 1);
    const uint16_t want = whiteBackground ? 0 : white.red;
    for (int32_t r = 1; r <= verse->RunCount(); ++r) EXPECT_EQ(verse->Run(r)->stColor.red, want) << r;
  }
}

TEST(ToolRunStylesTest, RunSizesFollowTheDisplaySizeOnTheLadder) {
  struct Case {
    int32_t displaySize;
    int32_t runSize;
    int16_t want;
  };
  const Case cases[] = {{12, 16, 16}, {9, 16, 12}, {12, 12, 12}, {12, 11, 11}, {9, 12, 9}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.displaySize << " " << c.runSize);
    THelpsDisplayRec display;
    display.size = static_cast<int16_t>(StepOfSize(c.displaySize));
    display.font = "Plain";
    TSingleVerse verse;
    verse.AppendString("abc");
    ApplyToolRunStyles(display, 1, 0, verse, *Runs({{0, 0, c.runSize, 0, 1, 0, 0}}));
    ASSERT_EQ(verse.RunCount(), 1);
    EXPECT_EQ(verse.Run(1)->stSize, c.want);
    EXPECT_EQ(verse.Run(1)->stFontName, "Plain");
  }
}

TEST(ToolRunStylesTest, StyledVersesTakeScriptFontsColoursAndFaces) {
  std::unique_ptr<TSingleVerse> verse = MakeStyledVerse(
      7, 2, *Runs({{0, 0, 20, 0, 3, 1, 0}, {4, 6, 9, 1, 1, 0, 1}}), std::string("abc def"));
  ASSERT_EQ(verse->RunCount(), 2);
  const TStyleInfoRec& plain = *verse->Run(1);
  EXPECT_EQ(plain.stFontName, "QuorvandelPS-400/FMT");
  EXPECT_EQ(plain.stSize, 12);  // styled verses ignore run sizes
  RGBColor red;
  GetColorCodeRGB(3, red);
  EXPECT_EQ(plain.stColor.red, red.red);
  EXPECT_EQ(plain.stColor.green, red.green);
  EXPECT_FALSE(plain.stRev);
  const TStyleInfoRec& script = *verse->Run(2);
  EXPECT_EQ(script.stStartChar, 4);
  EXPECT_EQ(script.stFontName, "Qubrith");
  EXPECT_TRUE(script.stRev);
  EXPECT_EQ(script.stSuperScript, 1);
  EXPECT_TRUE(script.stUseSmallCaps);

  std::string family;
  bool rightToLeft = true;
  EXPECT_TRUE(ToolScriptFont(1, family, rightToLeft));
  EXPECT_EQ(family, "Corvessa");
  EXPECT_FALSE(rightToLeft);
  EXPECT_FALSE(ToolScriptFont(0, family, rightToLeft));
  EXPECT_FALSE(ToolScriptFont(9, family, rightToLeft));
  EXPECT_FALSE(ToolScriptFont(-2, family, rightToLeft));
}

TEST(ToolRunStylesTest, CitationStepsRiseWithTheScript) {
  TTempPathOverride temp;
  THelpsDisplayRec display;
  display.size = 6;
  SetBoolSetting(kSettingCitScaleFontSize, false, true);
  EXPECT_EQ(CitationSizeStep(display, 3), 6);
  SetBoolSetting(kSettingCitScaleFontSize, true, true);
  SetIntSetting(kSettingCitTheScaledFontSize, 4, true);
  const struct {
    int16_t language;
    int32_t want;
  } cases[] = {{1, 4}, {2, 5}, {3, 8}, {6, 8}, {8, 8}, {7, 9}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.language);
    EXPECT_EQ(CitationSizeStep(display, c.language), c.want);
  }
  SetIntSetting(kSettingCitTheScaledFontSize, 17, true);
  EXPECT_EQ(CitationSizeStep(display, 7), 19);

  // A citation piece takes the pane's font and text colour at the citation size.
  SetIntSetting(kSettingCitTheScaledFontSize, 4, true);
  display.font = "Plain";
  RGBColor colour;
  colour.red = 1234;
  display.SetTextColor(colour);
  TSingleVerse verse;
  verse.AppendString("abc");
  ApplyCitationStyle(display, 2, verse);
  ASSERT_EQ(verse.RunCount(), 1);
  int32_t size = 0;
  GetFontSizeForStep(5, size);
  EXPECT_EQ(verse.Run(1)->stSize, size);
  EXPECT_EQ(verse.Run(1)->stFontName, "Plain");
  EXPECT_EQ(verse.Run(1)->stColor.red, 1234);
  // Runs of a citation are sized from the citation's size.
  TSingleVerse runs;
  runs.AppendString("abcdef");
  ApplyCitationRunStyles(display, 1, 2, 0, runs, *Runs({{0, 0, 12, 0, 1, 0, 0}, {3, 3, 24, 0, 1, 0, 0}}));
  ASSERT_EQ(runs.RunCount(), 2);
  GetFontSizeForStep(4, size);
  EXPECT_EQ(runs.Run(1)->stSize, size);
  EXPECT_EQ(runs.Run(2)->stFontName, "Olvanis");
  EXPECT_EQ(runs.Run(2)->stSize, ToolRunPointSize(size, 24));
}

}  // namespace
