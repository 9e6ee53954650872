// HTML preparation: tags to the import tag set, characters to UTF-8 with
// script font tags, forced titles, and the tag parser of the build passes.

#include <gtest/gtest.h>

#include <string>

#include "modules/imports/html_import.h"
#include "support/string_list_fakes.h"

namespace {

std::string Converted(const std::string& html, EHTMLCharSet* charSetOut = nullptr) {
  std::string text = html;
  EHTMLCharSet charSet = kHTMLWindowsLatin1;
  ConvertHTMLTags(text, charSet);
  if (charSetOut != nullptr) *charSetOut = charSet;
  return text;
}

TEST(HTMLTags, ConvertedToTheImportTagSet) {
  struct Case {
    const char* in;
    const char* want;
  };
  const Case cases[] = {
      {"<h1>Intro</h1><p>Text</p>", "<h1>Intro\r\r<ALIGN=L>Text\r"},
      {"a<br>b<hr>c", "a\rb\rc"},
      {"<p align=\"center\">x", "\r<ALIGN=C>x"},
      {"<P ALIGN=right>x", "\r<ALIGN=R>x"},
      {"<p style=\"margin-left: 1.0in\">x", "\r<ALIGN=L>\t\tx"},
      {"<p style=\"margin-left: 2.0in\">x", "\r<ALIGN=L>\t\t\tx"},
      {"<p style=\"margin-left: 0.3in\">x", "\r<ALIGN=L>x"},
      {"<li>one", "\r\t\x02 <ALIGN=L>one"},
      {"x\r\r\r\r<p>y", "x\r<ALIGN=L>y"},
      {"x\r\r<p>y", "x\r\r<ALIGN=L>y"},
      {"a<script>var s = '<b>';</script>b", "ab"},
      {"a<STYLE>p {}</style>b", "ab"},
      {"<html>\r<body>\rx</body>", "x"},
      {"<span class=q>x</span>", "x"},
      {"<font size=5>big</font>", "<SIZE=2>big</SIZE>"},
      {"<font size=\"1\">s</font>", "<SIZE=-2>s</SIZE>"},
      {"<font face=Arial>x</font>", "x</SIZE>"},
      {"<b>bold</b> <em>e</em>", "<b>bold</b> <em>e</em>"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.in);
    EXPECT_EQ(Converted(c.in), c.want);
  }
}

TEST(HTMLTags, OnlyWebAndMailLinksStayClickable) {
  struct Case {
    const char* in;
    const char* want;
  };
  const Case cases[] = {
      {"<a href=\"https://example.org/Page\">site</a>", "<A>https://example.org/Page\"site</A>"},
      {"<A HREF=\"http://x.org\" target=\"_blank\">x</A>", "<A>http://x.org\"x</A>"},
      {"<a href='mailto:me@example.org'>mail</a>", "<A>mailto:me@example.org\"mail</A>"},
      {"<a href=\"chapter2.htm\">next</a>", "next"},
      {"<a href=\"file:///etc/passwd\">f</a>", "f"},
      {"<a href=\"C:\\doc.htm\">d</a>", "d"},
      {"<a href=\"javascript:go()\">run</a>", "run"},
      {"<a name=\"top\">here</a>", "here"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.in);
    EXPECT_EQ(Converted(c.in), c.want);
  }
}

TEST(HTMLTags, MetaCharsetIsRead) {
  EHTMLCharSet set = kHTMLWindowsLatin1;
  Converted("<meta charset=\"utf-8\">", &set);
  EXPECT_EQ(set, kHTMLUTF8);
  Converted("<META content=\"text/html; charset=macintosh\">", &set);
  EXPECT_EQ(set, kHTMLMacRoman);
}

class HTMLDecode : public ::testing::Test {
 protected:
  void SetUp() override {
    fSaved = gInternalStrResource;
    fLists.fTexts[{11600, 1}] = "eacute";
    fLists.fTexts[{11601, 1}] = "\xC3\xA9";
    fLists.fTexts[{11600, 2}] = "lt";
    fLists.fTexts[{11601, 2}] = "<";
    gInternalStrResource = &fLists;
  }
  void TearDown() override { gInternalStrResource = fSaved; }
  static std::string Decoded(const std::string& in, EHTMLCharSet set) {
    std::string text = in;
    DecodeHTMLText(text, set);
    return text;
  }
  TMapStrResource fLists;
  TProtoStrResource* fSaved = nullptr;
};

TEST_F(HTMLDecode, EntitiesCharactersAndScripts) {
  struct Case {
    const char* in;
    EHTMLCharSet set;
    const char* want;
  };
  const Case cases[] = {
      {"a&#946;c", kHTMLUTF8, "a<F=g,4>\xCE\xB2<F=0,4>c"},
      {"x & y z", kHTMLUTF8, "x & y z"},
      {"a&nosuch;b", kHTMLUTF8, "a b"},
      {"caf&eacute;", kHTMLUTF8, "caf\xC3\xA9"},
      {"1 &lt; 2 &#60; 3", kHTMLUTF8, "1 &lt; 2 &#60; 3"},
      {"&#55296;", kHTMLUTF8, "\xEF\xBF\xBD"},
      {"caf\xE9 \x93q\x94", kHTMLWindowsLatin1, "caf\xC3\xA9 \xE2\x80\x9Cq\xE2\x80\x9D"},
      {"a\xCA" "b\x8E", kHTMLMacRoman, "a b\xC3\xA9"},
      {"\xCA\x80", kHTMLUTF8, "\xCA\x80"},
      {"\x02 item", kHTMLUTF8, "\xE2\x80\xA2 item"},
      // A digit stays inside a Hebrew run; a blank leaves it.
      {"\xD7\x90" "1 b", kHTMLUTF8, "<F=h,8>\xD7\x90" "1<F=0,4> b"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.in);
    EXPECT_EQ(Decoded(c.in, c.set), c.want);
  }
}

TEST_F(HTMLDecode, CodePageTextThatTriplesInUTF8) {
  // Every cp1252 quotation mark becomes three UTF-8 bytes.
  std::string in(30000, '\x93');
  std::string out = Decoded(in, kHTMLWindowsLatin1);
  EXPECT_EQ(out.size(), 90000u);
  EXPECT_EQ(out.substr(89997), "\xE2\x80\x9C");
}

TEST(HTMLTitles, ForcedAfterEveryFiftyThousandCharacters) {
  std::string line = std::string(99, 'x') + "\r";
  std::string text;
  for (int i = 0; i < 1200; ++i) text += line;  // 120000 characters, no heading
  ForceHTMLTitles(text);
  // Lines here have no blank: the scan reaches the line end and forces nothing.
  EXPECT_EQ(text.find("<title>"), std::string::npos);

  std::string words = "one two three four five six\r";
  text.clear();
  while (text.size() < 120000) text += words;
  ForceHTMLTitles(text);
  size_t first = text.find("<title>one two three four five</title> six\r");
  ASSERT_NE(first, std::string::npos);
  EXPECT_GT(first, 50000u);
  EXPECT_LT(first, 50000u + words.size() + 1);
  size_t second = text.find("<title>", first + 1);
  ASSERT_NE(second, std::string::npos);
  EXPECT_GT(second, first + 50000);
  EXPECT_EQ(text.find("<title>", second + 1), std::string::npos);
}

TEST(HTMLTitles, HeadingResetsTheCount) {
  std::string words = "one two three four five six\r";
  std::string text;
  while (text.size() < 40000) text += words;
  text += "<H2>Part</H2>";
  while (text.size() < 80000) text += words;
  ForceHTMLTitles(text);
  EXPECT_EQ(text.find("<title>"), std::string::npos);
}

TEST(HTMLPrepare, WholeFileBecomesTitledImportText) {
  struct Case {
    const char* in;
    const char* want;
  };
  const Case cases[] = {
      {"<h1>Intro</h1><p>Text</p>", "<h1>Intro\r\r<ALIGN=L>Text\r"},
      {"Plain line\rsecond", "<TITLE>Plain line second"},
      {"<html><title>Name</title><body><p>  x</p>", "<title>Name\r\r<ALIGN=L>  x\r"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.in);
    std::string text = c.in;
    bool error = false;
    EXPECT_FALSE(PrepareHTMLText(text, error, nullptr));
    EXPECT_FALSE(error);
    EXPECT_EQ(text, c.want);
  }
}

TEST(HTMLTagParse, Classification) {
  struct Case {
    const char* tag;
    bool heading, face, faceOff, size, align, sup, link, refStart, refEnd;
    int faceBits, level, step, alignment, script;
  };
  const Case cases[] = {
      {"<h1>", true, true, false, true, true, false, false, false, false, 1, 1, 2, 1, 0},
      {"<H2 class=x>", true, true, false, true, false, false, false, false, false, 1, 2, 1, 0, 0},
      {"<H5>", true, true, false, true, false, false, false, false, false, 2, 5, 0, 0, 0},
      {"<TITLE>", true, true, false, true, true, false, false, false, false, 1, 0, 2, 1, 0},
      {"</b>", false, true, true, false, false, false, false, false, false, 1, 0, 0, 0, 0},
      {"<STRONG>", false, true, false, false, false, false, false, false, false, 1, 0, 0, 0, 0},
      {"<i>", false, true, false, false, false, false, false, false, false, 2, 0, 0, 0, 0},
      {"<U>", false, true, false, false, false, false, false, false, false, 4, 0, 0, 0, 0},
      {"<$>", false, false, false, false, false, false, false, true, false, 0, 0, 0, 0, 0},
      {"</$>", false, false, false, false, false, false, false, false, true, 0, 0, 0, 0, 0},
      {"<F=g,4>", false, false, false, false, false, false, false, false, false, 0, 0, 4, 0, 2},
      {"<F=0,4>", false, false, false, false, false, false, false, false, false, 0, 0, 4, 0, -1},
      {"<F=a,10>", false, false, false, false, false, false, false, false, false, 0, 0, 10, 0, 7},
      {"<SIZE=-2>", false, false, false, true, false, false, false, false, false, 0, 0, -2, 0, 0},
      {"</SIZE>", false, false, false, true, false, false, false, false, false, 0, 0, 0, 0, 0},
      {"<ALIGN=R>", false, false, false, false, true, false, false, false, false, 0, 0, 0, -1, 0},
      {"<sup>", false, false, false, true, false, true, false, false, false, 0, 0, -1, 0, 0},
      {"</sup>", false, false, false, true, false, true, false, false, false, 0, 0, 0, 0, 0},
      {"<A>http://x\"y</A>", false, false, false, false, false, false, true, false, false, 0, 0, 0, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.tag);
    std::string text = c.tag;
    size_t pos = 0;
    ImportTagInfo info = ParseImportTag(text, pos);
    EXPECT_EQ(info.isHeading, c.heading);
    EXPECT_EQ(info.faceChange, c.face);
    EXPECT_EQ(info.faceOff, c.faceOff);
    EXPECT_EQ(info.sizeChange, c.size);
    EXPECT_EQ(info.alignChange, c.align);
    EXPECT_EQ(info.supChange, c.sup);
    EXPECT_EQ(info.linkStart, c.link);
    EXPECT_EQ(info.refStart, c.refStart);
    EXPECT_EQ(info.refEnd, c.refEnd);
    EXPECT_EQ(info.faceBits, c.faceBits);
    EXPECT_EQ(info.headingLevel, c.level);
    EXPECT_EQ(info.sizeStep, c.step);
    EXPECT_EQ(info.alignment, c.alignment);
    EXPECT_EQ(info.script, c.script);
  }
}

}  // namespace
