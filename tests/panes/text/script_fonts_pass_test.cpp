// Unicode script fonts over the stretches of a pane text.

#include <gtest/gtest.h>

#include <string>

#include "../../text/layout/fixed_metrics_render.h"
#include "panes/text/script_fonts_pass.h"
#include "platform/data/style_records.h"
#include "text/layout/text_object.h"

namespace {

bool TestFonts(std::string fonts[5]) {
  fonts[0] = "GreekU";
  fonts[1] = "HebrewU";
  fonts[2] = "SyriacU";
  fonts[3] = "ArabicU";
  fonts[4] = "UncialU";
  return true;
}

std::string FontAtByte(TText* text, int32_t pos) {
  return text->Style(text->fRuns[static_cast<size_t>(text->RunOfChar(pos + 1) - 1)].fStyle)->stFontName;
}

}  // namespace

TEST(ScriptFontsPass, EachStretchTakesTheFontOfItsScript) {
  textlay::FixedMetricsScope metrics;
  textlay::TFixedMetricsRender render;
  const TTextUnicodeFontsHook saved = gTextUnicodeFonts;
  gTextUnicodeFonts = TestFonts;
  const std::string greek = "\xCE\xB1\xCE\xB2";             // alpha beta
  const std::string hebrew = "\xD7\xA9\xD7\x9C";            // shin lamed
  const std::string arabic = "\xD8\xA8";                    // beh
  const std::string utf8 = "ab " + greek + ", " + hebrew + " 12 " + arabic + " end";
  auto text = textlay::MakeText(&render, 1000, utf8);
  text->fUTF8 = true;
  ApplyUnicodeScriptFonts(text.get(), "Latin");

  const int32_t g = 3, h = g + 4 + 2, digits = h + 4 + 1, a = digits + 3, end = a + 3;
  struct Case {
    const char* what;
    int32_t pos;
    const char* font;
  };
  const Case cases[] = {
      {"latin", 0, "Latin"},         {"greek", g, "GreekU"},          {"comma after greek", g + 4, "GreekU"},
      {"hebrew", h, "HebrewU"},      {"digits after hebrew", digits, "HebrewU"},
      {"arabic", a, "ArabicU"},      {"latin after", end, "Latin"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(FontAtByte(text.get(), c.pos), c.font);
  }

  // Without a default font the Latin stretches keep theirs; a legacy text is
  // left alone.
  auto second = textlay::MakeText(&render, 1000, "ab " + greek);
  second->fUTF8 = true;
  ApplyUnicodeScriptFonts(second.get(), "");
  EXPECT_EQ(FontAtByte(second.get(), 0), "Test");
  EXPECT_EQ(FontAtByte(second.get(), 3), "GreekU");
  auto legacy = textlay::MakeText(&render, 1000, "ab " + greek);
  legacy->fUTF8 = false;
  ApplyUnicodeScriptFonts(legacy.get(), "Latin");
  EXPECT_EQ(FontAtByte(legacy.get(), 3), "Test");
  gTextUnicodeFonts = saved;
}

namespace {

// The test font has no glyph for c-circumflex; every other font shows all.
bool TestFontShowsChar(const std::string& fontSpec, char32_t c) { return !(fontSpec == "Test" && c == 0x109); }

}  // namespace

TEST(ScriptFontsPass, ALetterTheOwnFontCannotShowStaysInTheScriptStretch) {
  textlay::FixedMetricsScope metrics;
  textlay::TFixedMetricsRender render;
  const TTextUnicodeFontsHook savedFonts = gTextUnicodeFonts;
  const TFontShowsCharHook savedShows = gFontShowsChar;
  gTextUnicodeFonts = TestFonts;
  const std::string greek = "\xCE\xB1";    // alpha
  const std::string hebrew = "\xD7\xA9";   // shin
  const std::string missing = "\xC4\x89";  // c-circumflex, not in "Test"
  const std::string shown = "\xC3\xA9";    // e-acute
  struct Case {
    const char* what;
    std::string utf8;
    int32_t pos;
    bool withQuery;
    const char* font;
  };
  const Case cases[] = {
      {"missing after greek", greek + missing, 2, true, "GreekU"},
      {"shown after greek", greek + shown, 2, true, "Latin"},
      {"missing after greek, no query", greek + missing, 2, false, "Latin"},
      {"missing after latin", "a" + missing + greek, 1, true, "Latin"},
      {"greek after it keeps its own font", greek + missing + greek, 4, true, "GreekU"},
      {"hebrew after missing latin", "a" + missing + hebrew, 3, true, "HebrewU"},
      {"latin after the missing letter ends the stretch", greek + missing + "b", 4, true, "Latin"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    gFontShowsChar = c.withQuery ? TestFontShowsChar : nullptr;
    auto text = textlay::MakeText(&render, 1000, c.utf8);
    text->fUTF8 = true;
    ApplyUnicodeScriptFonts(text.get(), "Latin");
    EXPECT_EQ(FontAtByte(text.get(), c.pos), c.font);
  }
  gFontShowsChar = savedShows;
  gTextUnicodeFonts = savedFonts;
}
