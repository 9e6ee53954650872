#include <gtest/gtest.h>

#include "study/import/import_sample.h"
#include "study/import/user_bible_import.h"
#include "text/conversion/legacy_convert.h"
#include "text/scripts/script_codes.h"

namespace {

TEST(ImportSample, EncodingAndScriptOfTheSample) {
  struct Case {
    const char* what;
    std::string sample;
    int16_t requested;
    bool ok, unicode;
    int16_t language;
  } cases[] = {
      {"UTF-16 mark", "\xFF\xFEG\0e\0", 1, false, false, 1},
      {"UTF-16 big-endian mark", "\xFE\xFF\0G", 1, false, false, 1},
      {"NUL first", std::string("\0Gen 1:1 a", 10), 1, false, false, 1},
      {"ASCII verses", "Gen 1:1 In the beginning\r\nGen 1:2 And\r\n", 1, true, false, 1},
      {"MacRoman letter", "Gen 1:1 caf\x8E au lait\r", 1, true, false, 1},
      {"accented Latin", "Gen 1:1 caf\xC3\xA9 au lait\r", 1, true, true, 1},
      {"Greek", "Gen 1:1 \xE1\xBC\x90\xCE\xBD \xE1\xBC\x80\xCF\x81\xCF\x87\xE1\xBF\x87\r", 1, true, true, 2},
      {"Hebrew", "Gen 1:1 \xD7\x91\xD7\xA8\xD7\x90\xD7\xA9\xD7\x99\xD7\xAA\r", 1, true, true, 3},
      {"Greek after a pilcrow and quotes", "Gen 1:1 \xC2\xB6 \xE2\x80\x9C\xCE\xBB\xCF\x8C\xCE\xB3\xCE\xBF\xCF\x82\r", 1,
       true, true, 2},
      // Letters in the reference are never looked at.
      {"Greek reference only", "\xCE\x93\xCE\xB5\xCE\xBD 1:1 In\r", 1, true, false, 1},
      {"Arabic asked for", "Gen 1:1 a\r", 7, true, true, 7},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    bool unicode = false;
    int16_t language = 0;
    TImportAlert alert;
    EXPECT_EQ(ExamineImportSample(c.sample, c.requested, unicode, language, alert), c.ok);
    if (!c.ok) {
      EXPECT_EQ(alert.list, kSampleAlertList);
      EXPECT_EQ(alert.entry, kSampleRefusedEntry);
      continue;
    }
    EXPECT_EQ(unicode, c.unicode);
    EXPECT_EQ(language, c.language);
  }
}

TEST(ImportSample, ScriptOfTheLastTriedCharacter) {
  // An unknown character ends the scan as Latin; otherwise the last script wins.
  EXPECT_EQ(DetectImportScript(u"Gen 1:1 \u05D0 \u03B1\r"), 2);
  EXPECT_EQ(DetectImportScript(u"Gen 1:1 \u03B1 \u00E9\r"), 1);
  EXPECT_EQ(DetectImportScript(u"Gen 1:1 \u03B1 \u4E00\r"), 1);
  EXPECT_EQ(DetectImportScript(u"Gen 1:1 abc\r"), 1);
}

TEST(ImportSample, GreekBecomesEightBitWithItsPilcrow) {
  std::string text = "Gen 1:1 \xC2\xB6 \xCE\xBB\xCF\x8C\xCE\xB3\xCE\xBF\xCF\x82 <B>x</B>.\r\nGen 1:2 \xCE\xBA\xCE\xB1\xCE\xAF\n";
  ASSERT_TRUE(ConvertUTF8ToLegacy(text, 2));
  const size_t line = text.find('\r');
  ASSERT_NE(line, std::string::npos);
  EXPECT_EQ(text.substr(0, 9), "Gen 1:1 \xB9");
  EXPECT_EQ(text.substr(line, 10), "\r\nGen 1:2 ");
  EXPECT_EQ(text.back(), '\n');
  for (char c : text) EXPECT_NE(static_cast<uint8_t>(c), 0xC2);
  // The Greek words come back from the Greek font (accents decomposed).
  const size_t word = text.find(' ', 9) + 1;
  std::string back;
  LegacyTextToUnicode(text.substr(word, text.find(' ', word) - word), kScriptGreek, back);
  EXPECT_EQ(back, "\xCE\xBB\xCE\xBF\xCC\x81\xCE\xB3\xCE\xBF\xCF\x82");
  EXPECT_NE(text.find("<B>x</B>."), std::string::npos);
  // A character no 8-bit font has leaves the text as it was.
  std::string cjk = "Gen 1:1 \xE4\xB8\x80\r";
  EXPECT_FALSE(ConvertUTF8ToLegacy(cjk, 2));
  EXPECT_EQ(cjk, "Gen 1:1 \xE4\xB8\x80\r");
}

}  // namespace
