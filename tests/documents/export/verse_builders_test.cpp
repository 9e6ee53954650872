#include "documents/export/verse_builders.h"

#include <gtest/gtest.h>

#include "export_settings_scope.h"

#include <string>
#include <vector>

#include "../../text/layout/fixed_metrics_render.h"
#include "documents/export/single_verse.h"
#include "foundation/setting_descriptors.h"
#include "foundation/settings_cache.h"
#include "foundation/text_sizes_colours.h"
#include "platform/fonts/system_font.h"
#include "support/temp_path_override.h"

namespace {

int16_t LadderSize(int32_t step) {
  int32_t size = 0;
  GetFontSizeForStep(step, size);
  return static_cast<int16_t>(size);
}

int32_t Step(int16_t size) {
  int32_t step = 0;
  GetStepForFontSize(size, step);
  return step;
}

std::string SystemFont() {
  std::string s;
  GetSystemFontName(s);
  return s;
}

struct RunView {
  int32_t start;
  std::string font;
  bool operator==(const RunView&) const = default;
};

std::vector<RunView> Runs(const TSingleVerse& v) {
  std::vector<RunView> out;
  for (int32_t r = 1; r <= v.RunCount(); ++r) out.push_back({v.Run(r)->stStartChar, v.Run(r)->stFontName});
  return out;
}

class VerseBuildersTest : public testing::Test {
 protected:
  TTempPathOverride fPaths;
  TExportSettingsScope fSettings;
};

TEST_F(VerseBuildersTest, ScriptTextJoiningAUTF8FragmentTakesItsUnicodeFont) {
  const std::string exportFont = GetStrSetting(kSettingUnicodeExportDefaultFont);
  struct Case {
    const char* font;
    std::string text;
    std::string wantText;
    int32_t stepsDown;
    std::string wantFont;
  };
  const Case cases[] = {
      {"Corvessa", "abg", "\xCE\xB1\xCE\xB2\xCE\xB3", 0, exportFont},
      {"Arial", "caf\x8E", "caf\xC3\xA9", 0, "Arial"},
      {"Olvanis", "", "", 0, "QuorvandelPS-400/FMT"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.font);
    TSingleVerse v;
    v.fHasUTF8Chars = true;
    v.AppendStyledString(c.text, c.font, false, false, 0, 24);
    EXPECT_EQ(v.Text(), c.wantText);
    if (!c.wantText.empty()) {
      ASSERT_EQ(v.RunCount(), 1);
      EXPECT_EQ(v.Run(1)->stFontName, c.wantFont);
      EXPECT_EQ(v.Run(1)->stSize, 24);
    }
  }
  // Semitic scripts also step down the size ladder.
  const std::pair<const char*, int32_t> semitic[] = {{"Tamberin", 3}, {"Tobrenn", 3}, {"Qubrith", 4},
                                                      {"Fennari", 6}};
  for (const auto& [font, steps] : semitic) {
    SCOPED_TRACE(font);
    TSingleVerse v;
    v.fHasUTF8Chars = true;
    std::string text = "b";
    std::string name = font;
    int16_t size = 48;
    v.ConvertStringForVerse(text, name, false, size);
    EXPECT_EQ(size, LadderSize(std::max(1, Step(48) - steps)));
    EXPECT_EQ(name, exportFont);
    EXPECT_FALSE(text.empty());
  }
}

// UTF-8 text named with a legacy script font keeps its characters and takes
// the Unicode font of its script, stepped down as converted text is.
TEST_F(VerseBuildersTest, UTF8ScriptTextTakesItsUnicodeFontUnchanged) {
  const std::string exportFont = GetStrSetting(kSettingUnicodeExportDefaultFont);
  struct Case {
    const char* font;
    std::string text;
    int32_t stepsDown;
    std::string wantFont;
  };
  const Case cases[] = {{"Corvessa", "\xCE\xB1\xCE\xB2", 0, exportFont},
                        {"Tamberin", "\xD7\x90\xD7\x91", 3, exportFont},
                        {"Arial", "caf\xC3\xA9", 0, "Arial"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.font);
    TSingleVerse v;
    v.fHasUTF8Chars = true;
    v.AppendStyledStringMarked(c.text, c.font, true, false, false, 0, 48);
    EXPECT_EQ(v.Text(), c.text);
    ASSERT_EQ(v.RunCount(), 1);
    EXPECT_EQ(v.Run(1)->stFontName, c.wantFont);
    EXPECT_EQ(v.Run(1)->stSize, LadderSize(Step(48) - c.stepsDown));
  }
}

TEST_F(VerseBuildersTest, UTF8TextJoiningALegacyFragment) {
  // MacRoman can hold it: it becomes MacRoman and the fragment stays legacy.
  TSingleVerse v;
  v.AppendStyledString("caf\x8E ", "Arial", false, false, 0, 12);
  v.AppendStyledStringMarked("\xC3\xA9t\xC3\xA9", "Arial", true, false, false, 1, 12);
  EXPECT_FALSE(v.fHasUTF8Chars);
  EXPECT_EQ(v.Text(), "caf\x8E \x8Et\x8E");
  EXPECT_EQ(v.RunCount(), 2);  // the second run is bold

  // It cannot: the whole fragment turns UTF-8 first, its runs kept.
  TSingleVerse w;
  w.AppendStyledString("abg", "Corvessa", false, false, 0, 12);
  w.AppendStyledString(" \x8E", "Arial", false, false, 2, 12);
  w.AppendStyledStringMarked(" \xE4\xB8\xAD", "Arial", true, false, false, 0, 12);
  EXPECT_TRUE(w.fHasUTF8Chars);
  EXPECT_EQ(w.Text(), "\xCE\xB1\xCE\xB2\xCE\xB3 \xC3\xA9 \xE4\xB8\xAD");
  EXPECT_EQ(Runs(w), (std::vector<RunView>{{0, GetStrSetting(kSettingUnicodeExportDefaultFont)},
                                            {6, "Arial"},
                                            {9, "Arial"}}));
  EXPECT_EQ(w.Run(2)->stFace, 2);
}

TEST_F(VerseBuildersTest, LegacyTextToUTF8) {
  std::string out = "stale";
  LegacyTextToUTF8("", 2, out);
  EXPECT_EQ(out, "");
  LegacyTextToUTF8("\x8E", 1, out);
  EXPECT_EQ(out, "\xC3\xA9");
  LegacyTextToUTF8("abg", 2, out);
  EXPECT_EQ(out, "\xCE\xB1\xCE\xB2\xCE\xB3");
}

TEST_F(VerseBuildersTest, TextCharsTakeTheLanguageFontWithBracketsInTheSystemFont) {
  TSingleVerse v;
  v.AppendString("x");
  v.AppendTextChars("ab [1] c [2]", 3, false);
  EXPECT_EQ(Runs(v), (std::vector<RunView>{{1, "Tamberin"}, {4, SystemFont()}, {7, "Tamberin"},
                                            {10, SystemFont()}}));
  EXPECT_TRUE(v.Run(1)->stRev);
  EXPECT_FALSE(v.Run(2)->stRev);
  EXPECT_EQ(v.Run(2)->stSize, 12);

  TSingleVerse plain;
  plain.AppendTextChars("ab [1]", 2, true);
  EXPECT_EQ(Runs(plain), (std::vector<RunView>{{0, "Corvessa"}}));
  EXPECT_FALSE(plain.Run(1)->stRev);
}

TEST_F(VerseBuildersTest, NonBreakingSpacesRemovedOrShrunk) {
  TSingleVerse v;
  v.AppendStyledString("a\xCA" "b", "Arial", false, false, 0, 12);
  TSingleVerse w;
  w.Assign(v);
  v.MarkNonBreakingSpaces(true);
  EXPECT_EQ(v.Text(), std::string("a\0b", 3));
  w.MarkNonBreakingSpaces(false);
  ASSERT_EQ(w.RunCount(), 3);
  EXPECT_EQ(w.Run(2)->stFontName, SystemFont());
  EXPECT_EQ(w.Run(2)->stSize, 1);
  EXPECT_EQ(w.Run(3)->stFontName, "Arial");
}

TEST_F(VerseBuildersTest, CitationDropsEditorialBracketsAndPlainsTheStyle) {
  // Colour codes 1 (black) and 2 (the editorial colour here).
  RGBColor editorial;
  GetColorCodeRGB(2, editorial);
  TSingleVerse v;
  v.AppendStyledStringWithColor("In the ", "Arial", false, false, false, 1, 3, 24);
  v.AppendStyledStringWithColor("[word]", "Arial", false, false, false, 2, 0, 12);
  v.AppendStyledStringWithColor(" was", "Corvessa", false, false, false, 1, 1, 12);
  v.AppendStyledStringWithColor(" [x]", "Tamberin", false, false, false, 2, 0, 12);
  v.PrepareForCitation(1, 2);
  // The first bracket run goes with the blank after it; the last one has no
  // blank after it, so only its characters go.
  EXPECT_EQ(v.Text(), "In the was");
  ASSERT_EQ(v.RunCount(), 2);
  EXPECT_EQ(v.Run(1)->stFace, 2);  // italic kept, bold gone
  EXPECT_EQ(v.Run(2)->stFace, 0);
  EXPECT_EQ(v.Run(1)->stSize, LadderSize(4));  // the default step
  EXPECT_EQ(v.Run(2)->stSize, LadderSize(5));  // Greek one step up
  EXPECT_EQ(v.Run(1)->stColor.red, 0);

  SetBoolSetting(kSettingCitToolScaleFontSize, false, true);
  TSingleVerse same;
  same.AppendStyledStringWithColor("[k]", "Arial", false, false, false, 2, 0, 30);
  same.PrepareForCitation(2, 2);  // equal codes: nothing removed
  EXPECT_EQ(same.Text(), "[k]");
  EXPECT_EQ(same.Run(1)->stSize, 30);
}

TEST_F(VerseBuildersTest, LanguageAndFontNamesPair) {
  for (int16_t lang : {2, 3, 4, 5, 6, 7, 8, 10}) {
    SCOPED_TRACE(lang);
    EXPECT_EQ(LanguageOfFont(FontOfLanguage(lang)), lang);
  }
  EXPECT_EQ(LanguageOfFont("Arial"), 1);
  EXPECT_EQ(FontOfLanguage(9), SystemFont());
}

}  // namespace

namespace {

TEST_F(VerseBuildersTest, TextRangesLoadAndCopyBackWithTheirRuns) {
  textlay::FixedMetricsScope metrics;
  textlay::TFixedMetricsRender render;
  auto text = textlay::MakeText(&render, 400, "hello world");
  TStyleElem bold;
  text->SetSelection(0, 5);
  text->GetStyleAtSelection(bold);
  bold.stFace = 1;
  text->SetStyleForRange(0, 5, bold);

  TSingleVerse v;
  v.LoadFromText(*text, 2, 8);
  EXPECT_EQ(v.Text(), "llo wo");
  ASSERT_EQ(v.RunCount(), 2);
  EXPECT_EQ(v.Run(1)->stFace, 1);
  EXPECT_EQ(v.Run(2)->stStartChar, 3);
  EXPECT_TRUE(v.Run(1)->stIsRef);  // not a biblical script

  auto target = textlay::MakeText(&render, 400, "[]");
  target->SetSelection(1, 1);
  v.CopyToText(*target, false);
  EXPECT_EQ(target->GetText(), "[llo wo]");
  ASSERT_GE(target->fRuns.size(), 3u);
  EXPECT_EQ(target->fRuns[0].fEnd, 1);
  EXPECT_EQ(target->fRuns[1].fEnd, 4);
  EXPECT_EQ(target->Style(target->fRuns[1].fStyle)->stFace, 1);

  TSingleVerse u;
  u.LoadFromTextWithUnicode(*text, false);
  EXPECT_EQ(u.fUnicode, u"hello world");
  EXPECT_EQ(u.Text(), "hello world");
}

}  // namespace
