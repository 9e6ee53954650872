// Lines, words and paragraphs from positioned items, and whole-file extraction.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "modules/pdf/pdf_manager.h"
#include "modules/pdf/pdf_page.h"
#include "modules/pdf/pdf_reader.h"
#include "pdf_test_files.h"

namespace {

TPDFTextItem* Glyph(const std::string& text, float left, float bottom, float width = 5, float height = 8,
                    int16_t size = 10) {
  return new TPDFTextItem(text, false, false, height, width, bottom, left, 1, size);
}

std::unique_ptr<TPDFPage> LetterPage() {
  auto page = std::make_unique<TPDFPage>(1);
  page->SetBox(612, 0, 0, 792);
  return page;
}

TEST(PDFPageTest, ItemsFormLinesInContentOrder) {
  auto page = LetterPage();
  page->AddItem(Glyph("a", 100, 700));
  page->AddItem(Glyph("b", 105, 700));
  page->AddItem(Glyph("c", 100, 680));  // next baseline
  page->AddItem(Glyph("d", 110, 700));  // back to the first line: a new one
  page->AddItem(Glyph("x", 700, 700));  // off the page
  page->AddItem(Glyph("y", 100, 700, 0));  // no width
  page->AddItem(Glyph(" ", 100, 500));  // a lone blank starts nothing
  ASSERT_EQ(page->LineCount(), 3);
  EXPECT_EQ(page->Line(1)->GetText(), "ab");
  EXPECT_EQ(page->Line(2)->GetText(), "c");
  EXPECT_EQ(page->Line(3)->GetText(), "d");
  EXPECT_FLOAT_EQ(page->fMarginLeft, 100);
}

TEST(PDFPageTest, BlanksOnlyAtWordGaps) {
  auto page = LetterPage();
  float x = 100;
  for (const char* word : {"in", "the", "begin"}) {
    for (const char* c = word; *c != 0; ++c) {
      page->AddItem(Glyph(std::string(1, *c), x, 700));
      x += 5.5f;  // glyphs 0.5 apart
    }
    x += 2.5f;  // words 3 apart
  }
  EXPECT_EQ(page->Line(1)->GetText(), "in the begin");
}

TEST(PDFPageTest, RightToLeftRunsAreReversed) {
  auto page = LetterPage();
  const char* glyphs[] = {"\xD7\x90", "\xD7\x91", "\xD7\x92", "x"};  // alef bet gimel shown left to right
  float x = 100;
  for (const char* g : glyphs) {
    page->AddItem(Glyph(g, x, 700));
    x += 5.5f;
  }
  EXPECT_EQ(page->Line(1)->GetText(), "\xD7\x92\xD7\x91\xD7\x90x");
}

// Pointed Hebrew laid out as LibreOffice draws it: visual order left to
// right, no blank glyphs, and each letter's points drawn just before it with
// no advance. Latin accents come after their letter.
TEST(PDFPageTest, MarksJoinTheirLettersAndWordsKeepReadingOrder) {
  const struct {
    const char* name;
    std::vector<std::vector<std::string>> words;  // clusters: letter, then its marks
    bool rightToLeft;
    std::string want;
  } cases[] = {
      {"Hebrew",
       {{"\xD7\x91\xD6\xBC\xD6\xB0", "\xD7\xA8\xD6\xB5", "\xD7\x90", "\xD7\xA9\xD7\x81\xD6\xB4", "\xD7\x99", "\xD7\xAA"},
        {"\xD7\x91\xD6\xBC\xD6\xB8", "\xD7\xA8\xD6\xB8", "\xD7\x90"},
        {"\xD7\x90\xD6\xB1", "\xD7\x9C\xD6\xB9", "\xD7\x94\xD6\xB4", "\xD7\x99", "\xD7\x9D"}},
       true,
       "\xD7\x91\xD6\xBC\xD6\xB0\xD7\xA8\xD6\xB5\xD7\x90\xD7\xA9\xD7\x81\xD6\xB4\xD7\x99\xD7\xAA "
       "\xD7\x91\xD6\xBC\xD6\xB8\xD7\xA8\xD6\xB8\xD7\x90 "
       "\xD7\x90\xD6\xB1\xD7\x9C\xD6\xB9\xD7\x94\xD6\xB4\xD7\x99\xD7\x9D"},
      {"Latin", {{"e\xCC\x81", "t"}, {"e\xCC\x81", "t", "e\xCC\x81"}}, false, "e\xCC\x81t e\xCC\x81te\xCC\x81"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Glyphs in drawing order with their x.
    std::vector<std::pair<std::string, float>> glyphs;
    float x = 100;
    auto draw = [&](const std::vector<std::string>& word, bool reversed) {
      for (size_t k = 0; k < word.size(); ++k) {
        const std::string& cluster = word[reversed ? word.size() - 1 - k : k];
        size_t letterLen = 2;
        if (static_cast<uint8_t>(cluster[0]) < 0x80) letterLen = 1;
        const std::string letter = cluster.substr(0, letterLen), marks = cluster.substr(letterLen);
        if (c.rightToLeft && !marks.empty()) glyphs.emplace_back(marks, x + 1);
        glyphs.emplace_back(letter, x);
        if (!c.rightToLeft && !marks.empty()) glyphs.emplace_back(marks, x + 2);
        x += 5.5f;
      }
      x += 2.5f;
    };
    if (c.rightToLeft) {
      for (size_t w = c.words.size(); w > 0; --w) draw(c.words[w - 1], true);
    } else {
      for (const auto& w : c.words) draw(w, false);
    }
    auto page = LetterPage();
    for (const auto& [text, left] : glyphs) {
      const bool mark = static_cast<uint8_t>(text[0]) == 0xD6 || static_cast<uint8_t>(text[0]) == 0xCC ||
                        text == "\xD7\x81";
      page->AddItem(Glyph(text, left, 700, mark ? 0 : 5));
    }
    page->Finish();
    ASSERT_EQ(page->LineCount(), 1);
    EXPECT_EQ(page->Line(1)->GetText(), c.want);
  }
}

TEST(PDFPageTest, DegenerateGeometryGivesFiniteLayout) {
  // A page box of no size and lines of no height: every ratio must still be
  // a number, and every line gets a real alignment and kind.
  auto page = std::make_unique<TPDFPage>(1);
  page->SetBox(0, 0, 0, 0);
  for (int i = 0; i < 3; ++i) {
    page->fLines.push_back(std::make_unique<TPDFTextLine>(Glyph("word.", 0, 0, 1, 0)));
  }
  auto* thin = Glyph("x", 0, 0, 1, 0);
  thin->right = thin->left;  // a line of no width as well
  page->fLines.push_back(std::make_unique<TPDFTextLine>(thin));
  page->Finish();
  page->AddPageMarker(0);
  page->FormParagraphs();
  for (int i = 1; i <= page->LineCount(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_TRUE(std::isfinite(page->Line(i)->fGapRatio));
    EXPECT_TRUE(page->Line(i)->fAlignment >= -1 && page->Line(i)->fAlignment <= 1);
    EXPECT_TRUE(page->Line(i)->fLineKind >= 0 && page->Line(i)->fLineKind <= 5);
  }
}

// A line of 5-unit glyphs 0.5 apart, words 3.5 apart.
void AddLine(TPDFPage& page, const std::string& text, float left, float bottom) {
  float x = left;
  for (size_t i = 0; i < text.size();) {
    size_t n = 1;  // one UTF-8 character a glyph
    while (i + n < text.size() && (static_cast<uint8_t>(text[i + n]) & 0xC0) == 0x80) ++n;
    const std::string c = text.substr(i, n);
    i += n;
    if (c == " ") {
      x += 3;
      continue;
    }
    page.AddItem(Glyph(c, x, bottom));
    x += 5.5f;
  }
}

TEST(PDFPageTest, ParagraphsJoinContinuationsAndDropHyphens) {
  auto page = LetterPage();
  AddLine(*page, "The first line of a paragraph runs nearly all the way over to the right -", 72, 600);
  AddLine(*page, "hand edge and then it carries on for quite a while longer in the same way", 72, 588);
  AddLine(*page, "Short end.", 72, 576);
  AddLine(*page, "An indented line begins the next paragraph of this page.", 90, 564);
  page->Finish();
  page->AddPageMarker(0);
  page->FormParagraphs();
  ASSERT_EQ(page->LineCount(), 5);
  EXPECT_EQ(page->Line(3)->fLineKind, kLineContinues);
  EXPECT_EQ(page->Line(4)->fLineKind, kLineContinues);
  EXPECT_EQ(page->Line(5)->fLineKind, kLineParaStart);
  EXPECT_EQ(page->Line(2)->fItems.back()->sText, "t ");  // the hyphen item is gone
  EXPECT_EQ(page->Line(5)->fItems.front()->sText[0], '\t');
}

TEST(PDFPageTest, TextKeys) {
  const struct {
    const char* text;
    const char* key;
  } keys[] = {
      {"Intro duction", "INTRODUCTION"},
      {"\xC3\x89t\xC3\xA9 9", "ETE"},
      {"\xE1\xBC\x98\xCE\xBD \xE1\xBC\x80\xCF\x81\xCF\x87\xE1\xBF\x87", "\xCE\x95\xCE\x9D\xCE\x91\xCE\xA1\xCE\xA7\xCE\x97"},  // Greek, accents go
      {"\xD7\x91\xD6\xBC\xD6\xB0\xD7\xA8\xD6\xB5\xD7\x90 12", "\xD7\x91\xD7\xA8\xD7\x90"},  // Hebrew, points go
      {"- 12 -", ""},
  };
  for (const auto& k : keys) {
    SCOPED_TRACE(k.text);
    EXPECT_EQ(CapitalKey(k.text), k.key);
  }
  EXPECT_EQ(LongestDigitRun("p12 and 345 or 678"), "678");
  EXPECT_EQ(TrailingDigits("Chapter 12"), "12");
  EXPECT_EQ(TrailingDigits("12 Chapter"), "");
}

// Pages of distinct body text, a shared running header, and a printed page
// number (index + 4) at the foot.
std::string BookPDF(int pages) {
  std::vector<std::string> contents;
  for (int i = 1; i <= pages; ++i) {
    contents.push_back("BT /F1 10 Tf 72 760 Td (A Running Header) Tj ET "
                       "BT /F1 10 Tf 72 400 Td (Body of page " + std::string(1, static_cast<char>('a' + i % 26)) +
                       " says " + std::string(static_cast<size_t>(i % 7 + 1), 'x') + ".) Tj ET "
                       "BT /F1 10 Tf 300 30 Td (" + std::to_string(i + 4) + ") Tj ET");
  }
  return pdftest::TextPDF(contents);
}

std::string Extract(pdftest::TPDFFixture& fx, const std::string& pdf, TProtoPDFManager** keep = nullptr) {
  TProtoPDFManager mgr(fx.Open(pdf));
  EXPECT_EQ(mgr.fError, 0);
  for (int p = 1; p <= mgr.fNumPages; ++p) mgr.ExtractPageText(p, p == mgr.fNumPages);
  for (size_t k = 0; k + 1 < mgr.fParaStarts.size(); ++k) {
    const int32_t end = mgr.fParaStarts[k + 1];
    EXPECT_EQ(mgr.fText.substr(end - 2, 2), "\r\r");
  }
  EXPECT_EQ(static_cast<int32_t>(mgr.fText.size()), mgr.fTextLen);
  return mgr.fText;
}

TEST(PDFExtractTest, RunningHeadersAndPrintedPageNumbers) {
  pdftest::TPDFFixture fx;
  const std::string text = Extract(fx, BookPDF(8));
  EXPECT_EQ(text.find("Running"), std::string::npos);
  EXPECT_EQ(text.find("[pg 5]"), 0u);
  EXPECT_NE(text.find("[pg 12]"), std::string::npos);
  EXPECT_NE(text.find("Body of page b says xx."), std::string::npos) << text.substr(0, 200);
  EXPECT_EQ(text.find("\r\r6\r\r"), std::string::npos);  // the foot numbers are removed
  EXPECT_EQ(text.substr(text.size() - 4), "\r\r\r\r");
}

// Lines at the top and foot of a page are removed only when they repeat on
// other pages (or hold no letter at all), whatever their script.
TEST(PDFPageTest, RunningLinesInAnyScript) {
  const std::string greek = "\xCE\xBB\xCF\x8C\xCE\xB3\xCE\xBF\xCF\x82";   // logos
  const std::string hebrewShown = "\xD7\x90\xD7\xA8\xD7\x91";  // bara, drawn left to right
  const std::string hebrew = "\xD7\x91\xD7\xA8\xD7\x90";
  const struct {
    const char* name;
    std::vector<std::string> keys;
    std::vector<std::string> kept;
  } cases[] = {
      {"none repeat", {}, {greek, "Body", hebrew}},
      {"the Greek head repeats", {CapitalKey(greek)}, {"Body", hebrew}},
      {"the Hebrew foot repeats", {CapitalKey(hebrew)}, {greek, "Body"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto page = LetterPage();
    AddLine(*page, greek, 72, 760);
    AddLine(*page, "Body", 72, 400);
    AddLine(*page, hebrewShown, 72, 40);
    AddLine(*page, "7", 300, 20);
    page->Finish();
    std::vector<std::string> keys = c.keys;
    std::sort(keys.begin(), keys.end());
    page->RemoveRunningLines(keys);
    std::vector<std::string> kept;
    for (int i = 1; i <= page->LineCount(); ++i) kept.push_back(page->Line(i)->GetText());
    EXPECT_EQ(kept, c.kept);
    EXPECT_EQ(page->fPrintedNum, "7");
  }
}

TEST(PDFExtractTest, ShortFilesAndFailedOpens) {
  pdftest::TPDFFixture fx;
  // One page: treated alone, no running lines known, still marked.
  const std::string one = Extract(fx, BookPDF(1));
  EXPECT_EQ(one.find("[pg 1]"), 0u);
  EXPECT_NE(one.find("A Running Header"), std::string::npos);
  // Three pages: too few for running lines, but the digit-only foot lines go.
  const std::string three = Extract(fx, BookPDF(3));
  EXPECT_NE(three.find("A Running Header"), std::string::npos);
  EXPECT_EQ(three.find("\r\r7\r\r"), std::string::npos);
  TProtoPDFManager bad(fx.Open("%PDF-1.4\nnothing else", "bad.pdf"));
  EXPECT_EQ(bad.fError, kPDFBadTrailer);
  bad.ExtractPageText(1, true);
  EXPECT_EQ(bad.fText, "\r\r");
}

TEST(PDFExtractTest, ManyPagesKeepAtMostThirtyOnePending) {
  pdftest::TPDFFixture fx;
  TProtoPDFManager mgr(fx.Open(BookPDF(40)));
  ASSERT_EQ(mgr.fNumPages, 40);
  for (int p = 1; p <= 30; ++p) mgr.ExtractPageText(p, false);
  EXPECT_EQ(mgr.fPendingPages.size(), 30u);
  EXPECT_EQ(mgr.fTextLen, 0);
  mgr.ExtractPageText(31, false);  // the look across pages, then page 1 is written
  EXPECT_EQ(mgr.fPendingPages.size(), 30u);
  EXPECT_EQ(mgr.fText.find("[pg 5]"), 0u);
  for (int p = 32; p <= 40; ++p) mgr.ExtractPageText(p, p == 40);
  EXPECT_TRUE(mgr.fPendingPages.empty());
  EXPECT_NE(mgr.fText.find("[pg 44]"), std::string::npos);
  EXPECT_EQ(mgr.fText.find("Running"), std::string::npos);
}

}  // namespace
