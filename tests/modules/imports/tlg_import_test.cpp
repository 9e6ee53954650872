// TLG files: which are taken, and Beta Code into the Greek font's encoding
// with the segments the build passes read.

#include <gtest/gtest.h>

#include <string>

#include "modules/imports/tlg_import.h"

namespace {

std::string Convert(const std::string& source, const std::string& leading = "") {
  std::string text = source;
  bool error = false;
  ConvertTLGText(text, leading, error);
  EXPECT_FALSE(error);
  return text;
}

std::string B(std::initializer_list<int> bytes) {
  std::string s;
  for (int b : bytes) s.push_back(static_cast<char>(b));
  return s;
}

TEST(TLGFiles, ChosenByExtension) {
  const std::string marked = B({0xEF, 0x80}) + "x";
  struct Case {
    const char* name;
    std::string text;
    bool continuation;
    ETLGFileKind want;
  };
  const Case cases[] = {
      {"tlg0012.TXT", marked, false, kTLGText},
      {"tlg0012.txt", marked, false, kTLGText},
      {"tlg0012.txt", "plain", false, kTLGRefusedOther},
      {"tlg0012.txt", "plain", true, kTLGText},
      {"authtab.dir", "", false, kTLGAuthorTable},
      {"tlg0012.idt", marked, false, kTLGRefusedIndex},
      {"doccan1.BIN", marked, false, kTLGRefusedIndex},
      {"notes.doc", marked, false, kTLGRefusedOther},
      {"noextension", marked, false, kTLGRefusedOther},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(ClassifyTLGFile(c.name, c.text, c.continuation), c.want);
  }
}

TEST(TLGConvert, BetaCodeSigns) {
  struct Case {
    const char* name;
    std::string in;
    std::string want;
  };
  const Case cases[] = {
      {"capital breathing and accent", " *)/A", " " + B({218}) + "A"},
      {"final and medial sigma", "SOFOS KAI\\ ", "sofo" + B({167}) + " kai" + B({199}) + " "},
      {"sigma by digit", "S1 S2 S3", "s " + B({167}) + " s"},
      {"xi chi digamma", "CX*C*XV", "xcXC" + B({189})},
      {"breathing on a small letter", "A)/", "a" + B({224})},
      {"iota subscript", "W|", "w" + B({246})},
      {"apostrophe and stops", "D' A!B?", "d" + B({213}) + " a.b|"},
      {"question before a bracket", "?[", "["},
      {"tabs and blanks", "@@a@1b^6c", "\t\ta" "b  c"},
      {"punctuation kept in Greek", "%10%3", ":/"},
      {"punctuation in Latin segment", "%", B({3, 0, 160, 0})},
      {"dash", "_", B({3, 0, ' ', 209, ' ', 0})},
      {"line-end hyphen joins the word", "LO- 12" + B({0x80}) + "GOS ", "logo" + B({167}) + " "},
      {"Latin title in bold", "&1Title$", B({3, 121}) + "Title" + B({0, 3, 60, 0})},
      {"Greek font change", "$2A", B({3, 62, 0}) + "a"},
      {"Latin accents", "&cafe/ nai+ve", B({3, 120}) + "caf\x8E na\x95ve"},
      {"dropped bytes", "A`B", "ab"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(Convert(c.in), c.want);
  }
}

TEST(TLGConvert, CitationsBecomeHeadingsAndLineNumbers) {
  // Author "0012", work "001", then a line, a new line number and the next line.
  std::string source = B({0xEF, 0x80, 0xB0, 0xB0, 0xB1, 0xB2, 0xFF, 0xEF, 0x81, 0xB0, 0xB0, 0xB1, 0xFF}) +
                       "MH=NIN" + B({0x80}) + "A)/EIDE";
  std::string want = B({1}) + "Author 12,  Work 1, 1.1.1.1\r\r" + B({0}) + "mh" + B({118}) + "nin" +
                     B({2}) + "2 " + B({0}) + "a" + B({224}) + "eide";
  EXPECT_EQ(Convert(source), want);
}

TEST(TLGConvert, ContinuationStartsFromTheLeadingCitation) {
  std::string leading = B({0xEF, 0x80, 0xB0, 0xB0, 0xB1, 0xB2, 0xFF, 0xEF, 0x81, 0xB0, 0xB0, 0xB1, 0xFF});
  // Only the line number changes: the author and work are not shown again.
  std::string text = Convert(B({0x85}) + "A", leading);
  EXPECT_EQ(text, B({2}) + "5 " + B({0}) + "a");
}

TEST(TLGConvert, AuthorTableEntries) {
  std::string text = "*0012   &1Homerus& Epic." + B({0xFF, 0xFF}) + "*0013   Hesiodus" + B({0xFF}) + "*END";
  bool error = false;
  ConvertTLGAuthorTable(text, error);
  EXPECT_EQ(text, B({1, 0, 3, 121}) + "Homerus" + B({0, 3, 120}) + " Epic.\r" + B({0, 3}) + "\r\r" +
                      B({0, 1}) + "Hesiodus\r" + B({0, 3}));
}

TEST(TLGConvert, LaterPartsGetTheirOwnHeading) {
  std::string text = "abc";
  InsertTLGPartHeading(text, "Homer", 1);
  EXPECT_EQ(text, "abc");
  InsertTLGPartHeading(text, "Homer", 3);
  EXPECT_EQ(text, B({1}) + "Homer (part 3)\r\r" + B({0, 3, 0}) + "abc");
}

}  // namespace

namespace {

TEST(TLGConvert, ShortFormKeyHeadingsEndBeforeTheText) {
  // Author "1234" (short form, Latin text), work "1"; then a level-1 block
  // whose key "5" comes after it, and the text of that section.
  const std::string names = B({0xEF, 0x80, 0xB1, 0xB2, 0xB3, 0xB4, 0xFF, 0xEF, 0x81, 0xB1, 0xFF});
  std::string text = Convert(names + "x" + B({0x91}) + "5" + B({0x80}) + "Lorem ipsum" + B({0x92}) + "6" +
                             B({0x80}) + "&3De re&dolor");
  EXPECT_NE(text.find(B({1}) + "5 Lorem ipsum\r" + B({0, 3, 0})), std::string::npos);
  EXPECT_NE(text.find(B({4}) + "6 De re\r" + B({0, 3, 120}) + "dolor"), std::string::npos);
}

}  // namespace

namespace {

// A short-form author ("123" + last digit), work "1", a first section, then a
// level-1 block whose one-number key "6" is followed by the heading's text.
std::string ShortFormHeading(char lastAuthorDigit, const std::string& afterKey) {
  const std::string names = B({0xEF, 0x80, 0xB1, 0xB2, 0xB3, static_cast<uint8_t>(0xB0 + (lastAuthorDigit - '0')),
                               0xFF, 0xEF, 0x81, 0xB1, 0xFF});
  return Convert(names + "x" + B({0x92}) + "6" + B({0x80}) + afterKey);
}

TEST(TLGConvert, BracketCodesOfShortFormHeadings) {
  struct Case {
    const char* what;
    char lastDigit;
    std::string afterKey;
    std::string want;
  };
  const Case cases[] = {
      // After the title's closing "&" a bracket code joins the heading, decoded.
      {"bold title, parenthesis", '4', "&1De re&[1vita]1", B({1}) + "6 De re(\r" + B({0, 3, 0}) + "vita"},
      {"italic title, brace", '4', "&3De re&]4 dolor", B({4}) + "6 De re}\r" + B({0, 3, 0}) + " dolor"},
      // Another code after the closing "&" is a font shift that ends the heading.
      {"font shift after the title", '4', "&1De re&2dolor", B({1}) + "6 De re\r" + B({0, 3, 122}) + "dolor"},
      // Authors whose name ends in 8 decode the codes of the heading itself
      // and take no title after "&".
      {"author ending in 8", '8', "Lib[1I]1 &1De re", B({1}) + "6 Lib(I) \r" + B({0, 3, 121}) + "De re"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string text = ShortFormHeading(c.lastDigit, c.afterKey);
    EXPECT_NE(text.find(c.want), std::string::npos) << text;
  }
}

}  // namespace
