// The print size and the Unicode fonts of printed units.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "documents/export/single_verse.h"
#include "panes/printing/print_fonts.h"
#include "text/layout/text_object.h"

namespace {

struct RunSpec {
  const char* font;
  int16_t size;
  bool isRef;
};

void MakeVerse(TSingleVerse& verse, const std::vector<RunSpec>& runs) {
  verse.Clear();
  for (const RunSpec& r : runs) verse.AppendStyledString("ab ", r.font, r.isRef, false, 0, r.size);
}

std::vector<int> Sizes(const TSingleVerse& verse) {
  std::vector<int> sizes;
  for (int32_t n = 1; n <= verse.RunCount(); ++n) sizes.push_back(verse.Run(n)->stSize);
  return sizes;
}

TEST(PrintFonts, SizesFollowThePrintStepByScriptAndKind) {
  const std::vector<RunSpec> runs = {
      {"Times", 12, false}, {"Tamberin", 12, false}, {"Fennari", 9, false}, {"Times", 12, true}, {"Qubrith", 12, true}};
  struct Case {
    const char* what;
    EPrintSizing sizing;
    int32_t printStep, paneStep;
    bool textPane;
    std::vector<int> want;
  };
  const Case cases[] = {
      // Step 4 is 12 points; +3 is 16, +4 18; a Latin label in a text pane one down (11).
      {"absolute in a text pane", EPrintSizing::kAbsolute, 4, 0, true, {12, 16, 18, 11, 16}},
      {"absolute elsewhere keeps labels", EPrintSizing::kAbsolute, 4, 0, false, {12, 16, 18, 12, 16}},
      {"held at step 19", EPrintSizing::kAbsolute, 19, 0, false, {96, 96, 96, 96, 96}},
      // Two steps up from each run's own: 12 -> 14, 9 -> 11.
      {"relative to the pane", EPrintSizing::kRelative, 6, 4, false, {14, 14, 11, 14, 14}},
      {"held at step 1", EPrintSizing::kRelative, 1, 10, false, {9, 9, 9, 9, 9}},
      {"kept", EPrintSizing::kKeep, 10, 4, true, {12, 12, 9, 12, 12}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TSingleVerse verse;
    MakeVerse(verse, runs);
    ASSERT_EQ(verse.RunCount(), 5);
    SetPrintFontSizes(verse, c.sizing, c.printStep, c.paneStep, c.textPane);
    EXPECT_EQ(Sizes(verse), c.want);
  }
}

bool UserFonts(std::string fonts[5]) {
  const char* names[5] = {"Greek U", "Hebrew U", "Syriac U", "Arabic U", "Uncial U"};
  for (int i = 0; i < 5; ++i) fonts[i] = names[i];
  return true;
}

TEST(PrintFonts, ProgramFamiliesTakeTheUnicodeFontOfTheirScript) {
  const std::vector<RunSpec> runs = {{"Corvessa", 12, false}, {"Tamberin", 12, false}, {"Qubrith", 12, false},
                                     {"Fennari", 12, false},  {"Orthane", 12, false},  {"Olvanis", 12, false},
                                     {"Times", 12, false}};
  auto fonts = [](const TSingleVerse& verse) {
    std::vector<std::string> names;
    for (int32_t n = 1; n <= verse.RunCount(); ++n) names.push_back(verse.Run(n)->stFontName);
    return names;
  };
  const TTextUnicodeFontsHook saved = gTextUnicodeFonts;
  TSingleVerse verse;
  MakeVerse(verse, runs);
  gTextUnicodeFonts = UserFonts;
  UseUnicodePrintFonts(verse);
  EXPECT_EQ(fonts(verse), (std::vector<std::string>{"Greek U", "Hebrew U", "Syriac U", "Arabic U", "Uncial U",
                                                    kFallbackUnicodeFont, "Times"}));
  // Without the user's fonts every family falls back.
  MakeVerse(verse, runs);
  gTextUnicodeFonts = nullptr;
  UseUnicodePrintFonts(verse);
  EXPECT_EQ(fonts(verse), (std::vector<std::string>{kFallbackUnicodeFont, kFallbackUnicodeFont, kFallbackUnicodeFont,
                                                    kFallbackUnicodeFont, kFallbackUnicodeFont, kFallbackUnicodeFont,
                                                    "Times"}));
  gTextUnicodeFonts = saved;
}

}  // namespace
