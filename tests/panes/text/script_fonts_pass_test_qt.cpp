// The toolkit's glyph query behind the script-font pass.

#include <gtest/gtest.h>

#include "panes/text/script_fonts_pass.h"

TEST(FontShowsCharQt, AnswersFromTheFontsGlyphs) {
  const TFontShowsCharHook saved = gFontShowsChar;
  InstallFontShowsCharQt();
  ASSERT_NE(gFontShowsChar, nullptr);
  EXPECT_TRUE(gFontShowsChar("", U'A'));
  EXPECT_TRUE(gFontShowsChar("NoSuchFamilyPS-400/FMT", U'A'));
  // A noncharacter is in no font.
  EXPECT_FALSE(gFontShowsChar("", 0x10FFFF));
  gFontShowsChar = saved;
}
