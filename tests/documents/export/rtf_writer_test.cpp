#include "documents/export/rtf_writer.h"

#include <gtest/gtest.h>
#include <unicode/locid.h>

#include <filesystem>

#include "documents/export/single_verse.h"
#include "platform/fonts/system_font.h"
#include "support/temp_path_override.h"

namespace {

const RGBColor kBlack{0, 0, 0};
const RGBColor kRed{0xFFFF, 0, 0};

// Default export settings (a fresh settings folder), English interface and
// font numbers counted from 1.
class RTFWriterTest : public testing::Test {
 protected:
  void SetUp() override {
    UErrorCode status = U_ZERO_ERROR;
    fOldLocale = icu::Locale::getDefault();
    icu::Locale::setDefault(icu::Locale("en_US"), status);
    ResetFontNumbers();
  }
  void TearDown() override {
    UErrorCode status = U_ZERO_ERROR;
    icu::Locale::setDefault(fOldLocale, status);
    ResetFontNumbers();
  }
  static std::string Golden(const char* name) {
    return ReadWholeFile((std::filesystem::path(QVN_FIXTURES_DIR) / "documents" / name).string());
  }
  static std::string Build(TSingleVerse& a, TSingleVerse* b = nullptr, bool map = false) {
    bool empty = true;
    std::unique_ptr<TSingleVerse> out;
    BuildRTF(a, b, map, empty, out, nullptr, "Arial", false);
    return out->Text();
  }
  static void Style(TSingleVerse& v, int32_t start, int32_t stop, const std::string& font,
                    int16_t size = 12, uint8_t face = 0, const RGBColor& color = kBlack,
                    int16_t super = 0, bool rev = false) {
    v.ApplyStyle(start, stop, font, size, face, rev, false, color, super, 0, false, false, false);
  }

  TTempPathOverride fPaths;
  icu::Locale fOldLocale;
};

TEST_F(RTFWriterTest, LegacyGreekEscapesAndConvertsMacRoman) {
  TSingleVerse v;
  // "abg", not-equal (no Windows-1252 form), the Apple mark (above 32767),
  // the three RTF specials, a return and A-umlaut.
  v.AppendString(std::string("abg\xAD\xF0\\{}\r\x80", 10));
  Style(v, 0, 10, "Corvessa");
  v.AppendString(" 1");
  Style(v, 0, 2, "Arial", 10, 1, kRed, 1);
  EXPECT_EQ(Build(v), Golden("legacy_greek.rtf"));
}

TEST_F(RTFWriterTest, HebrewIsWrittenRightToLeftAsUnicode) {
  TSingleVerse v;
  v.fUseUnicode = true;
  v.fIsRightToLeft = true;
  v.AppendString("wlvM");
  Style(v, 0, 4, "Tamberin", 16, 0, kBlack, 0, true);
  v.fUnicode = u"\u05E9\u05DC\u05D5\u05DD";
  v.fNumUnicode = 4;
  v.fRunUnicodeStarts = {0};
  v.fRunBreaks = {-1};
  v.fHasRunBreaks = true;
  EXPECT_EQ(Build(v, nullptr, true), Golden("hebrew_rtl.rtf"));
}

TEST_F(RTFWriterTest, HyperlinkTargetCannotLeaveItsField) {
  TSingleVerse v;
  v.AppendString("see here");
  Style(v, 0, 8, "Arial");
  v.AddHyperlink(4, 7, false, "http://x.org/a\"b{c}", 0);
  EXPECT_EQ(Build(v), Golden("hyperlink.rtf"));
}

TEST_F(RTFWriterTest, FootnoteInsideTheTextAndFromASecondFragment) {
  TSingleVerse v;
  v.AppendString("Word1 note");
  Style(v, 0, 10, "Arial");
  v.fFootnoteStarts = {5};
  v.fFootnoteEnds = {10};
  TSingleVerse note;
  note.AppendString("Note B");
  Style(note, 0, 6, "Arial");
  EXPECT_EQ(Build(v, &note), Golden("footnote.rtf"));
}

// Footnote places are kept by byte; in a UTF-8 text the note must still
// wrap the same characters once the text is written as Unicode.
TEST_F(RTFWriterTest, FootnoteInAUTF8TextWrapsTheSameCharacters) {
  TSingleVerse v;
  v.fHasUTF8Chars = true;
  v.AppendString("\xCE\xB1\xCE\xB2\xCE\xB3 note");  // "alpha beta gamma note"
  Style(v, 0, v.fNumChars, "Arial");
  v.fFootnoteStarts = {7};
  v.fFootnoteEnds = {11};
  v.ConvertForExport();
  const std::string rtf = Build(v);
  const size_t note = rtf.find("\\chftn{\\footnote");
  ASSERT_NE(note, std::string::npos) << rtf;
  // The Greek and the space stand before the note, the word "note" inside it.
  const std::string before = rtf.substr(0, note);
  EXPECT_NE(before.find("\\u947 \\u32 }"), std::string::npos) << rtf;
  EXPECT_EQ(before.find("\\u110 "), std::string::npos) << rtf;
  EXPECT_NE(rtf.find("\\u110 \\u111 \\u116 \\u101 }}", note), std::string::npos) << rtf;
}

TEST_F(RTFWriterTest, InterlinearTableRowsAndCells) {
  TSingleVerse v;
  v.fIsInterlinear = true;
  v.AppendString("In\tbeginning\rEn\tarch\x8e\r");
  Style(v, 0, v.fNumChars, "Arial");
  v.fInterlinearInfo = std::make_unique<TInterlinearRTFInfo>();
  v.fInterlinearInfo->SetCellWidth(1, 1, 20);
  v.fInterlinearInfo->SetCellWidth(1, 2, 50);
  v.fInterlinearInfo->SetCellWidth(2, 1, 20);
  v.fInterlinearInfo->SetCellWidth(2, 2, 40);
  std::unique_ptr<TSingleVerse> out;
  BuildInterlinearRTF(v, out, "Arial");
  EXPECT_EQ(out->Text(), Golden("interlinear.rtf"));
}

TEST_F(RTFWriterTest, WideTableColumnsKeepCountingPast32767Twips) {
  TSingleVerse v;
  v.fIsInterlinear = true;
  v.AppendString("a\tb\tc");
  Style(v, 0, 5, "Arial");
  v.fInterlinearInfo = std::make_unique<TInterlinearRTFInfo>();
  for (int32_t c = 1; c <= 3; ++c) v.fInterlinearInfo->SetCellWidth(1, c, 1000);
  std::unique_ptr<TSingleVerse> out;
  BuildInterlinearRTF(v, out, "Arial");
  EXPECT_NE(out->Text().find("\\cellx20360\\cellx40720\\cellx61080\\pard"), std::string::npos)
      << out->Text();
}

TEST_F(RTFWriterTest, RightToLeftTableSkipsLeadingEmptyCells) {
  TSingleVerse v;
  v.fIsInterlinear = true;
  v.fIsRightToLeft = true;
  v.AppendString("\t\tx\ty");
  Style(v, 0, 6, "Arial");
  v.fInterlinearInfo = std::make_unique<TInterlinearRTFInfo>();
  v.fInterlinearInfo->SetCellWidth(1, 1, 10);
  std::unique_ptr<TSingleVerse> out;
  BuildInterlinearRTF(v, out, "Arial");
  EXPECT_NE(out->Text().find("\\trqr"), std::string::npos);
  EXPECT_NE(out->Text().find("\\cf1 x\\cell y"), std::string::npos) << out->Text();
}

TEST_F(RTFWriterTest, NothingForAFragmentWithoutRuns) {
  TSingleVerse v;
  v.AppendString("plain");
  bool empty = false;
  std::unique_ptr<TSingleVerse> out;
  BuildRTF(v, nullptr, false, empty, out, nullptr, "Arial", false);
  EXPECT_TRUE(empty);
  EXPECT_EQ(out->fNumChars, 0);
}

TEST_F(RTFWriterTest, ColoursAreListedOnceInOrderOfFirstUse) {
  TSingleVerse v;
  v.AppendString("abc");
  Style(v, 0, 1, "Arial", 12, 0, kRed);
  Style(v, 1, 2, "Arial", 12, 1, kBlack);
  Style(v, 2, 3, "Arial", 12, 2, kRed);
  const std::string rtf = Build(v);
  EXPECT_NE(rtf.find("{\\colortbl;\\red255\\green0\\blue0;\\red0\\green0\\blue0;}"), std::string::npos);
  EXPECT_NE(rtf.find("\\cf2 b"), std::string::npos);
  EXPECT_NE(rtf.find("\\i \\cf1 c"), std::string::npos);
}

TEST_F(RTFWriterTest, LinkOnTheLastCharacterIsClosed) {
  TSingleVerse v;
  v.AppendString("ab");
  Style(v, 0, 2, "Arial");
  v.AddHyperlink(1, 1, false, "x", 0);
  const std::string rtf = Build(v);
  EXPECT_NE(rtf.find("{\\fldrslt {\\pard\\plain\\f1 \\fs24\\b0 \\i0 \\ul0 \\outl0 \\shad0 \\cf1 b}\r}}}"),
            std::string::npos)
      << rtf;
}

TEST_F(RTFWriterTest, UnicodeRunsSplitWhenAScriptEnds) {
  TSingleVerse v;
  v.fUseUnicode = true;
  v.AppendString("abc abg abc");
  Style(v, 0, 11, "Arial");
  v.fUnicode = u"abc \u03B1\u03B2\u03B3 abc";
  v.fNumUnicode = 11;
  v.fRunUnicodeStarts = {0};
  bool mixed = false;
  TRTFColorList colors;
  TSingleVerse out;
  WriteRTFBody(out, v, nullptr, mixed, true, colors);
  EXPECT_EQ(v.RunCount(), 2);
  EXPECT_EQ(v.fRunUnicodeStarts, (std::vector<int32_t>{0, 8}));
  EXPECT_NE(out.Text().find("\\u945 \\u946 \\u947 \\u32 }\r{\\plain"), std::string::npos) << out.Text();
}

TEST(RTFEscapes, SignedUnicodeAndEscapedNames) {
  EXPECT_EQ(RTFUnicodeEscape(u'A'), "\\u65 ");
  EXPECT_EQ(RTFUnicodeEscape(0x7FFF), "\\u32767 ");
  EXPECT_EQ(RTFUnicodeEscape(0x8000), "\\u-32768 ");
  EXPECT_EQ(RTFUnicodeEscape(0xFFFF), "\\u-1 ");
  EXPECT_EQ(EscapeRTFText("Bad;Font}{\\", false), "Bad\\'3bFont\\}\\{\\\\");
  EXPECT_EQ(EscapeRTFText("a\"b\r", true), "a%22b\\'0d");
}

}  // namespace

namespace {

TEST_F(RTFWriterTest, LegacyGreekLeavesAsUnicodeWithTheDefaultSettings) {
  TSingleVerse v;
  v.AppendString("abg");
  Style(v, 0, 3, "Corvessa");
  v.ReadExportSettings();
  ASSERT_TRUE(v.fUseUnicode);  // "exportunicode" is on by default
  v.ConvertForExport();
  ASSERT_EQ(v.fNumUnicode, 3);
  EXPECT_EQ(v.fUnicode[0], u'\u03B1');
  const std::string rtf = Build(v, nullptr, true);
  EXPECT_NE(rtf.find("{\\f1 Quorvandel;}"), std::string::npos) << rtf;
  EXPECT_NE(rtf.find("{\\plain\\ltrch\\f1 \\fs24\\b0 \\i0 \\ul0 \\outl0 \\shad0 \\cf1 \\uc0\\u945 "),
            std::string::npos)
      << rtf;
  EXPECT_EQ(v.Text(), "abg");  // the bytes stay as they were
}

}  // namespace
