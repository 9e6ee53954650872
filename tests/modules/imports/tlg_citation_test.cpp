// Decoding the identification bytes of TLG texts into citations and headings.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "modules/imports/tlg_citation.h"

namespace {

std::string High(const std::string& ascii) {
  std::string s;
  for (char c : ascii) s.push_back(static_cast<char>(static_cast<uint8_t>(c) | 0x80));
  return s;
}

TEST(TLGField, EveryNibbleRule) {
  struct Case {
    uint8_t nibble;
    std::string bytes;
    int16_t want;
    const char* wantStr;
    size_t used;
  };
  const Case cases[] = {
      {0, "", 8, "", 0},
      {5, "", 5, "", 0},
      {8, "\x8C", 12, "", 1},
      {9, "\x8C\xE1", 12, "a", 2},
      {10, "\x83" + High("bc") + "\xFF", 3, "bc", 4},
      {11, "\x81\x82", 130, "", 2},
      {12, "\x81\x82\xE2", 130, "b", 3},
      {13, "\x81\x80" + High("xy") + "\xFF", 128, "xy", 5},
      {14, "", 0, "", 0},
      {15, High("ab") + "\xFF", 0, "ab", 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.nibble));
    int16_t number = 7;
    size_t pos = 0;
    std::string str;
    DecodeTLGField(c.nibble, c.bytes, number, pos, str);
    EXPECT_EQ(number, c.want);
    EXPECT_EQ(str, c.wantStr);
    EXPECT_EQ(pos, c.used);
  }
}

TEST(TLGField, CutOffValueStopsAtTheEnd) {
  int16_t number = 0;
  size_t pos = 0;
  std::string str;
  DecodeTLGField(13, "\x81", number, pos, str);
  EXPECT_EQ(pos, 1u);
  DecodeTLGField(10, "\x81" + High("abc"), number, pos = 0, str);
  EXPECT_EQ(str, "abc");
  EXPECT_EQ(pos, 4u);
}

struct Decoded {
  std::string text;
  bool endsIn8 = false;
  bool plain = false;
  bool shortForm = false;
  int16_t blankLines = 0;
  int16_t indent = -1;
};

Decoded Decode(TRefTLGID& citation, const std::string& bytes, Decoded state = {}) {
  DecodeTLGIDBytes(bytes, citation, false, state.text, state.endsIn8, state.plain, state.shortForm,
                   state.blankLines, state.indent);
  return state;
}

TEST(TLGIDBytes, LevelZeroAloneGivesTheLineNumber) {
  TRefTLGID citation;
  citation.fNames[0] = "12";
  citation.fLevelNums[0] = 4;
  Decoded d = Decode(citation, "\x80");
  EXPECT_TRUE(d.plain);
  EXPECT_EQ(d.text, "5 ");
  EXPECT_EQ(d.indent, 0);
  d = Decode(citation, "\x89\x87\xE1");
  EXPECT_EQ(d.text, "7a ");
}

TEST(TLGIDBytes, NewWorkClearsLevelsAndShowsThemAsOne) {
  TRefTLGID citation;
  citation.fNames[0] = "12";
  citation.fLevelNums[2] = 9;
  citation.fLevelNums[0] = 30;
  // Work name field (0xEF: string), field 1, "0017".
  Decoded d = Decode(citation, "\xEF\x81" + High("0017") + "\xFF");
  EXPECT_FALSE(d.plain);
  EXPECT_EQ(d.text, "Author 12,  Work 17, 1.1.1.1\r\r");
  EXPECT_EQ(d.indent, 3);
  EXPECT_FALSE(citation.fNamesUnshown);
  // A higher level then clears the lower ones; author and work are not repeated.
  d = Decode(citation, "\xA3");
  EXPECT_EQ(d.text, "17, 1.3.1.1\r");
  EXPECT_EQ(d.indent, 2);
}

TEST(TLGIDBytes, EndOfBlockCountsABlankLine) {
  TRefTLGID citation;
  Decoded d = Decode(citation, "\xFE\x81");
  EXPECT_TRUE(d.text.empty());
  EXPECT_EQ(d.blankLines, 1);
  d = Decode(citation, "\xF0", d);
  EXPECT_EQ(d.blankLines, 2);
}

TEST(TLGIDBytes, UnchangedCitationAfterFewBlankLinesShowsOnlyTheLine) {
  TRefTLGID citation;
  citation.fNames[0] = "12";
  citation.fNames[1] = "1";
  citation.fNamesUnshown = false;
  citation.fLevelNums[3] = 1;
  citation.fLevelNums[2] = 1;
  citation.fLevelNums[1] = 2;
  // Level 1 set to the same number: the citation did not change.
  Decoded d = Decode(citation, "\x92\x80");
  EXPECT_EQ(d.text, "1 ");
  EXPECT_EQ(d.indent, 0);
  Decoded many;
  many.blankLines = 3;
  d = Decode(citation, "\x92", many);
  EXPECT_EQ(d.text, "1, 1.1.2.1\r");
  EXPECT_EQ(d.blankLines, 0);
}

TEST(TLGCitation, ShortFormUsesTheTitleAndNoFilling) {
  TRefTLGID citation;
  citation.fNames = {"0059", "3", "Respublica"};
  citation.fLevelNums[2] = 4;
  citation.fLevelNums[0] = 327;
  citation.fLevelStrs[0] = "a";
  std::string text;
  bool endsIn8 = true;
  bool shortForm = false;
  FormatTLGCitation(citation, text, endsIn8, shortForm);
  EXPECT_TRUE(shortForm);
  EXPECT_FALSE(endsIn8);
  EXPECT_EQ(text, "Respublica 4.327a");

  citation.fNames = {"8", "2", "Vita"};
  citation.fNamesUnshown = false;
  FormatTLGCitation(citation, text, endsIn8, shortForm);
  EXPECT_FALSE(shortForm);
  EXPECT_TRUE(endsIn8);
  EXPECT_EQ(text, "2 \xD2Vita\xD3, 1.4.1.327a");
}

TEST(TLGCitation, ChangesThatCount) {
  TRefTLGID a;
  a.fNames[1] = "1";
  std::unique_ptr<TRefTLGID> b(a.Duplicate());
  b->fLevelNums[0] = 9;
  b->fLevelNums[4] = 9;
  b->fNames[0] = "other";
  EXPECT_FALSE(CitationChanged(*b, a));
  b->fLevelStrs[3] = "x";
  EXPECT_TRUE(CitationChanged(*b, a));
  std::unique_ptr<TRefTLGID> c(a.Duplicate());
  c->fNames[1] = "2";
  EXPECT_TRUE(CitationChanged(*c, a));
}

}  // namespace
