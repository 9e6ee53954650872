// Fonts, content interpretation and page extraction over small generated files.
#include <gtest/gtest.h>

#include "foundation/rgb_color.h"
#include "modules/pdf/pdf_fonts.h"
#include "modules/pdf/pdf_manager.h"
#include "modules/pdf/pdf_objects.h"
#include "modules/pdf/pdf_page.h"
#include "modules/pdf/pdf_reader.h"
#include "pdf_test_files.h"
#include "platform/drawing/palette_colours.h"

namespace {

// The items of page 1 as the interpreter leaves them, before any layout.
struct TReadPage {
  pdftest::TPDFFixture fx;
  std::unique_ptr<TProtoPDFManager> mgr;
  std::vector<TPDFTextItem*> items;

  explicit TReadPage(const std::string& content, const std::string& fontExtra = "") {
    mgr = std::make_unique<TProtoPDFManager>(fx.Open(pdftest::TextPDF({content}, fontExtra)));
    EXPECT_EQ(mgr->fError, 0);
    mgr->fPendingPages.push_back(std::make_unique<TPDFPage>(1));
    EXPECT_TRUE(mgr->fReader->PreparePage(1, mgr.get()));
    mgr->fReader->ReadPageContents(1, mgr.get());
    for (auto& line : mgr->CurrentPage()->fLines) {
      for (auto& item : line->fItems) items.push_back(item.get());
    }
  }
  std::string Text() const {
    std::string s;
    for (auto* i : items) s += i->sText;
    return s;
  }
};

TEST(PDFContentTest, PlacesGlyphsByWidthsAndMatrices) {
  TReadPage page("BT /F1 12 Tf 72 700 Td (Hi) Tj ET");
  ASSERT_EQ(page.items.size(), 2u);
  EXPECT_EQ(page.items[0]->sText, "H");
  EXPECT_EQ(page.items[1]->sText, "i");
  EXPECT_FLOAT_EQ(page.items[0]->bottom, 700);
  EXPECT_FLOAT_EQ(page.items[0]->left, 72);
  EXPECT_FLOAT_EQ(page.items[1]->left, 72 + 6);  // 500/1000 of 12
  EXPECT_EQ(page.items[0]->fontSize, 12);
  EXPECT_NEAR(page.items[0]->top - page.items[0]->bottom, 6.83 * 1.2, 1e-3);  // default ascent 683

  const struct {
    const char* name;
    const char* content;
    float bLeft;
  } spacing[] = {
      {"Tj", "BT /F1 10 Tf 72 700 Td (AB) Tj ET", 77},
      {"TJ kern", "BT /F1 10 Tf 72 700 Td [(A) -250 (B)] TJ ET", 79.5},
      {"Tz 50", "BT /F1 10 Tf 50 Tz 72 700 Td (AB) Tj ET", 74.5},
      {"Tc", "BT /F1 10 Tf 1 Tc 72 700 Td (AB) Tj ET", 78},
      {"cm scale", "2 0 0 2 0 0 cm BT /F1 10 Tf 36 350 Td (AB) Tj ET", 82},
      {"Tm", "BT /F1 10 Tf 1 0 0 1 72 700 Tm (AB) Tj ET", 77},
      {"extra Q", "Q Q BT /F1 10 Tf 72 700 Td true null Tx (AB) Tj ET Q", 77},
      {"T* leading", "BT /F1 10 Tf 14 TL 72 714 Td T* (AB) Tj ET", 77},
  };
  for (const auto& c : spacing) {
    SCOPED_TRACE(c.name);
    TReadPage p(c.content);
    ASSERT_EQ(p.items.size(), 2u);
    EXPECT_FLOAT_EQ(p.items[1]->left, c.bLeft);
    EXPECT_FLOAT_EQ(p.items[1]->bottom, 700);
  }
  TReadPage half("BT /F1 10 Tf 50 Tz 72 700 Td (A) Tj ET");
  EXPECT_NEAR(half.items[0]->top - half.items[0]->bottom, 6.83, 1e-3);  // heights keep
}

TEST(PDFContentTest, FillColourIndexes) {
  int32_t red = 0;
  FindNearestPaletteColor(RGBColor{65535, 0, 0}, red);
  const struct {
    const char* op;
    int16_t want;
  } cases[] = {{"0.95 g", 13}, {"0.5 g", 2}, {"0 g", 1}, {"1 0 0 rg", static_cast<int16_t>(red)},
               {"0 1 1 0 k", static_cast<int16_t>(red)}, {"0.5 0.5 g", 1}, {"/DeviceGray cs 0.95 sc", 13}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.op);
    TReadPage p(std::string(c.op) + " BT /F1 10 Tf 72 700 Td (A) Tj ET");
    ASSERT_EQ(p.items.size(), 1u);
    EXPECT_EQ(p.items[0]->colorRef, c.want);
  }
}

TEST(PDFContentTest, DeepSaveNestingStaysInsideTheStack) {
  std::string content;
  for (int i = 0; i < 100; ++i) content += "q 1 0 0 1 1 0 cm ";
  content += "BT /F1 10 Tf 0 700 Td (A) Tj ET";
  for (int i = 0; i < 100; ++i) content += " Q";
  content += " BT /F1 10 Tf 5 600 Td (B) Tj ET";
  TReadPage p(content);
  ASSERT_EQ(p.items.size(), 2u);
  EXPECT_FLOAT_EQ(p.items[0]->left, 100);  // past the 30 entries the top one takes the moves
  EXPECT_FLOAT_EQ(p.items[1]->left, 5);   // every Q matched: the first state again
}

TEST(PDFFontTest, EncodingsDifferencesAndToUnicode) {
  const std::string cmap =
      "/CIDInit /ProcSet findresource begin 12 dict begin begincmap\n"
      "1 begincodespacerange <00> <FF> endcodespacerange\n"
      "2 beginbfchar <01> <05D0> <02> <0020> endbfchar\n"
      "1 beginbfrange <41> <43> <00660069> endbfrange\n"
      "endcmap end end";
  const struct {
    const char* name;
    bool withMap;
    std::string content;
    std::string want;
  } cases[] = {
      {"WinAnsi", false, "(Caf\xE9 \x93q\x94)", "Caf\xC3\xA9 \xE2\x80\x9Cq\xE2\x80\x9D"},
      {"ToUnicode literal", true, "(ABC)", "fgh"},
      {"unmapped byte", true, "(z)", "z"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string content = "BT /F1 10 Tf 72 700 Td " + c.content + " Tj ET";
    std::string pdf = pdftest::TextPDF({content});
    if (c.withMap) {
      std::vector<std::string> objs;
      objs.push_back("<< /Type /Catalog /Pages 2 0 R >>");
      objs.push_back("<< /Type /Pages /Kids [4 0 R] /Count 1 /MediaBox [0 0 612 792] /Resources << /Font << /F1 3 0 R >> >> >>");
      objs.push_back("<< /Type /Font /Subtype /Type1 /BaseFont /ABCDEF+Serif-BoldItalic /ToUnicode 6 0 R >>");
      objs.push_back("<< /Type /Page /Parent 2 0 R /Contents 5 0 R >>");
      objs.push_back(pdftest::FlateStream("", content));
      objs.push_back(pdftest::FlateStream("", cmap));
      pdf = pdftest::BuildPDF(objs);
    }
    pdftest::TPDFFixture fx;
    TProtoPDFManager mgr(fx.Open(pdf));
    ASSERT_EQ(mgr.fError, 0);
    mgr.fPendingPages.push_back(std::make_unique<TPDFPage>(1));
    ASSERT_TRUE(mgr.fReader->PreparePage(1, &mgr));
    mgr.fReader->ReadPageContents(1, &mgr);
    std::string text;
    for (auto& line : mgr.CurrentPage()->fLines) {
      for (auto& item : line->fItems) text += item->sText;
    }
    EXPECT_EQ(text, c.want);
    if (c.withMap) {
      TPDFFontAttributes* font = GetFontAttributes(&mgr, "F1");
      ASSERT_NE(font, nullptr);
      EXPECT_EQ(font->fFontName, "Serif-BoldItalic");
      EXPECT_TRUE(font->fIsBold);
      EXPECT_TRUE(font->fIsItalic);
      EXPECT_EQ(GetFontAttributes(&mgr, "F1"), font);  // made once per font
    }
  }
  // Differences over a base encoding, and a name too short for a subset prefix.
  TReadPage diff("BT /F1 10 Tf 72 700 Td (AB) Tj ET",
                 "/BaseFont /ABCDE+Times /Encoding << /BaseEncoding /WinAnsiEncoding /Differences [65 /B /C] >>");
  // The extra keys come later in the font dictionary and win.
  EXPECT_EQ(diff.Text(), "BC");
  EXPECT_EQ(GetFontAttributes(diff.mgr.get(), "F1")->fFontName, "ABCDE+Times");
}

// One page with font F1 (object 3) as given and the content, plus any more
// objects from number 6 on; answers the items' texts and positions.
struct TShown {
  std::string text;
  std::vector<float> lefts;
};

TShown ShowOnePage(const std::string& font, const std::string& content, const std::vector<std::string>& more = {}) {
  std::vector<std::string> objs;
  objs.push_back("<< /Type /Catalog /Pages 2 0 R >>");
  objs.push_back("<< /Type /Pages /Kids [4 0 R] /Count 1 /MediaBox [0 0 612 792] /Resources << /Font << /F1 3 0 R >> >> >>");
  objs.push_back(font);
  objs.push_back("<< /Type /Page /Parent 2 0 R /Contents 5 0 R >>");
  objs.push_back(pdftest::FlateStream("", content));
  for (const auto& o : more) objs.push_back(o);
  pdftest::TPDFFixture fx;
  TProtoPDFManager mgr(fx.Open(pdftest::BuildPDF(objs)));
  TShown shown;
  EXPECT_EQ(mgr.fError, 0);
  mgr.fPendingPages.push_back(std::make_unique<TPDFPage>(1));
  if (!mgr.fReader->PreparePage(1, &mgr)) return shown;
  mgr.fReader->ReadPageContents(1, &mgr);
  for (auto& line : mgr.CurrentPage()->fLines) {
    for (auto& item : line->fItems) {
      shown.text += item->sText;
      shown.lefts.push_back(item->left);
    }
  }
  return shown;
}

// LibreOffice writes every string in hexadecimal, in simple TrueType fonts
// whose widths are only in the Widths array.
TEST(PDFContentTest, HexadecimalStringsInSimpleFonts) {
  std::string widths;
  for (int c = 32; c < 256; ++c) widths += "500 ";
  const std::string simple = "<< /Type /Font /Subtype /TrueType /BaseFont /ABCDEF+DejaVuSans /FirstChar 32 /Widths [" +
                             widths + "] /Encoding /WinAnsiEncoding";
  const std::string cmap = pdftest::Stream("", "begincmap 1 begincodespacerange <00> <FF> endcodespacerange "
                                               "2 beginbfchar <01> <03B1> <02> <05D0> endbfchar endcmap");
  std::string smallWidths = "[";
  for (int c = 1; c <= 2; ++c) smallWidths += "600 ";
  smallWidths += "]";
  const struct {
    const char* name;
    std::string font;
    std::string content;
    std::string want;
    float secondLeft;
  } cases[] = {
      {"literal", simple + " >>", "BT /F1 12 Tf 72 700 Td (Hi) Tj ET", "Hi", 78},
      {"hexadecimal by the encoding", simple + " >>", "BT /F1 12 Tf 72 700 Td <4869> Tj ET", "Hi", 78},
      {"hexadecimal in TJ", simple + " >>", "BT /F1 12 Tf 72 700 Td [<48> -500 <69>] TJ ET", "Hi", 84},
      {"hexadecimal by the map",
       "<< /Type /Font /Subtype /TrueType /BaseFont /ABCDEF+DejaVuSans /FirstChar 1 /Widths " + smallWidths +
           " /ToUnicode 6 0 R >>",
       "BT /F1 10 Tf 72 700 Td <0101> Tj ET", "\xCE\xB1\xCE\xB1", 78},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const TShown shown = ShowOnePage(c.font, c.content, {cmap});
    EXPECT_EQ(shown.text, c.want);
    ASSERT_EQ(shown.lefts.size(), 2u);
    EXPECT_FLOAT_EQ(shown.lefts[1], c.secondLeft);
  }
}

// A marked-content span's ActualText stands for the glyphs drawn in it.
TEST(PDFContentTest, ActualTextReplacesTheSpansGlyphs) {
  std::string widths;
  for (int c = 32; c < 256; ++c) widths += "500 ";
  const std::string font = "<< /Type /Font /Subtype /TrueType /BaseFont /F /FirstChar 32 /Widths [" + widths +
                           "] /Encoding /WinAnsiEncoding >>";
  const TShown shown = ShowOnePage(font,
                                   "BT /F1 10 Tf 72 700 Td (a) Tj /Span << /ActualText <FEFF00660069> >> BDC "
                                   "/P BMC EMC [<58> 0 <59>] TJ EMC (b) Tj ET");
  EXPECT_EQ(shown.text, "afib");
  ASSERT_EQ(shown.lefts.size(), 3u);
  EXPECT_FLOAT_EQ(shown.lefts[2], 87);  // both hidden glyphs still advance
}

// pdfTeX leaves the encoding of a Type 1 font to the font program itself.
TEST(PDFFontTest, TypeOneProgramsOwnEncoding) {
  std::string program =
      "%!PS-AdobeFont-1.0: CMMI10 003.002\n/FontName /CMMI10 def\n/Encoding 256 array\n"
      "0 1 255 {1 index exch /.notdef put} for\ndup 65 /alpha put\ndup 66 /beta put\n"
      "dup 67 /uni05D0 put\ndup 68 /ffi put\nreadonly def\ncurrentdict end\ncurrentfile eexec\n";
  program += std::string("\xD9\xD6\x63\x0F\x00\x11", 6);  // the encrypted part is never read
  const std::string fontFile = pdftest::FlateStream("/Length1 " + std::to_string(program.size() - 6), program);
  const std::string base =
      "<< /Type /Font /Subtype /Type1 /BaseFont /ABCDEF+CMMI10 /FirstChar 65 /Widths [500 500 500 500] "
      "/FontDescriptor 7 0 R";
  const std::string descriptor = "<< /Type /FontDescriptor /FontName /ABCDEF+CMMI10 /FontFile 6 0 R >>";
  const struct {
    const char* name;
    std::string encoding;
    std::string want;
  } cases[] = {
      {"no encoding", "", "\xCE\xB1\xCE\xB2\xD7\x90\xEF\xAC\x83"},
      {"differences over the program's", "/Encoding << /Differences [66 /gamma] >>",
       "\xCE\xB1\xCE\xB3\xD7\x90\xEF\xAC\x83"},
      {"a named encoding wins", "/Encoding /WinAnsiEncoding", "ABCD"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const TShown shown = ShowOnePage(base + " " + c.encoding + " >>", "BT /F1 10 Tf 72 700 Td (ABCD) Tj ET",
                                     {fontFile, descriptor});
    EXPECT_EQ(shown.text, c.want);
  }
}

TEST(PDFFontTest, CompositeWidthsAndIdentityWithoutMap) {
  pdftest::TPDFFixture fx;
  std::vector<std::string> objs;
  objs.push_back("<< /Type /Catalog /Pages 2 0 R >>");
  objs.push_back("<< /Type /Pages /Kids [4 0 R] /Count 1 /MediaBox [0 0 612 792] /Resources << /Font << /F1 3 0 R /F2 6 0 R /F3 7 0 R >> >> >>");
  objs.push_back("<< /Type /Font /Subtype /Type0 /BaseFont /Comp /Encoding /Identity-H /DescendantFonts [<< /DW 700 /W [1 [500 600] 10 12 300] >>] >>");
  objs.push_back("<< /Type /Page /Parent 2 0 R /Contents 5 0 R >>");
  objs.push_back(pdftest::Stream("", "BT /F1 10 Tf 72 700 Td (AB) Tj <0041> Tj ET BT /F3 10 Tf 72 600 Td <00410042> Tj ET"));
  objs.push_back("<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica-Oblique >>");
  objs.push_back("<< /Type /Font /Subtype /Type0 /BaseFont /Heb /Encoding /Identity-H /ToUnicode 8 0 R /DescendantFonts [<< /DW 600 >>] >>");
  objs.push_back(pdftest::Stream("", "begincmap 1 begincodespacerange <0000> <FFFF> endcodespacerange "
                                     "1 beginbfchar <0041> <05D0> endbfchar endcmap"));
  TProtoPDFManager mgr(fx.Open(pdftest::BuildPDF(objs)));
  ASSERT_EQ(mgr.fError, 0);
  mgr.fPendingPages.push_back(std::make_unique<TPDFPage>(1));
  ASSERT_TRUE(mgr.fReader->PreparePage(1, &mgr));
  mgr.fReader->ReadPageContents(1, &mgr);
  // Identity-H without a map shows nothing; with one, two-byte codes map
  // or stand for their own code point.
  ASSERT_EQ(mgr.CurrentPage()->LineCount(), 1);
  EXPECT_EQ(mgr.CurrentPage()->Line(1)->GetText(), "\xD7\x90" "B");
  EXPECT_FLOAT_EQ(mgr.CurrentPage()->Line(1)->fItems[1]->left, 78);
  TPDFFontAttributes* comp = GetFontAttributes(&mgr, "F1");
  ASSERT_NE(comp, nullptr);
  const struct {
    uint32_t code;
    double width;
  } widths[] = {{1, 500}, {2, 600}, {3, 700}, {10, 300}, {12, 300}, {13, 700}, {0, 700}};
  for (const auto& w : widths) {
    SCOPED_TRACE(w.code);
    EXPECT_EQ(comp->CodeWidth(w.code), w.width);
  }
  TPDFFontAttributes* std14 = GetFontAttributes(&mgr, "F2");
  ASSERT_NE(std14, nullptr);
  EXPECT_EQ(std14->fAscent, 629);
  EXPECT_EQ(std14->fFirstChar, 32);
  EXPECT_TRUE(std14->fIsItalic);
  ASSERT_NE(std14->fWidths, nullptr);
  int64_t w = 0;
  EXPECT_TRUE(std14->fWidths->GetInt64('A' - 32 + 1, w));
  EXPECT_EQ(w, 667);
  EXPECT_EQ(GetFontAttributes(&mgr, "F9"), nullptr);
}

TEST(PDFFontTest, ShippedGlyphTableResolvesEveryScript) {
  pdftest::TPDFFixture fx;
  const struct {
    const char* encoding;
    int code;
    std::string want;
  } cases[] = {{"StandardEncoding", 39, "\xE2\x80\x99"}, {"StandardEncoding", 'A', "A"},
               {"WinAnsiEncoding", 0x80, "\xE2\x82\xAC"}, {"MacRomanEncoding", 0x8E, "\xC3\xA9"},
               {"StandardEncoding", 5, ""}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.code);
    const std::vector<std::string> table = BuildEncodingTable(c.encoding, nullptr);
    ASSERT_EQ(table.size(), 256u);
    EXPECT_EQ(table[c.code], c.want);
  }
  int64_t pos = 1;
  std::unique_ptr<TPDFObj> diffs(ParsePDFObject("[1 /alef /Omega /afii57690 /nosuchglyph /sigma1]", pos));
  const std::vector<std::string> table = BuildEncodingTable("StandardEncoding", static_cast<TPDFArray*>(diffs.get()));
  EXPECT_EQ(table[1], "\xD7\x90");
  EXPECT_EQ(table[2], "\xCE\xA9");
  EXPECT_EQ(table[3], "\xD7\xAA");
  EXPECT_EQ(table[4], "");
  EXPECT_EQ(table[5], "\xCF\x82");
  fx.UseGlyphTable("not a dictionary");
  EXPECT_TRUE(BuildEncodingTable("StandardEncoding", nullptr).empty());
}

}  // namespace
