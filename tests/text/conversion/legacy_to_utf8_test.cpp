// Styled legacy text to UTF-8: right-to-left runs split and put into Unicode
// order, Hebrew marks moved behind their letters, the bracket rule, and
// blanks before CJK characters.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "foundation/char_array.h"
#include "platform/data/style_records.h"
#include "text/conversion/legacy_to_utf8.h"
#include "../text_test_utils.h"

using namespace textest;

namespace {

struct RunSpec {
  int32_t start;
  std::string font;
  bool rev;
  bool operator==(const RunSpec&) const = default;
};

class Runs {
 public:
  explicit Runs(std::initializer_list<RunSpec> specs) {
    for (const RunSpec& r : specs) {
      auto* rec = new TStyleInfoRec();
      rec->stStartChar = r.start;
      rec->stFontName = r.font;
      rec->stRev = r.rev;
      fArray.Add(rec);
    }
  }
  ~Runs() { fArray.FreeAll(); }
  std::vector<RunSpec> Get() const {
    std::vector<RunSpec> out;
    for (int32_t n = 1; n <= fArray.Count(); ++n) {
      const TStyleInfoRec* r = fArray.GetRec(n);
      out.push_back({r->stStartChar, r->stFontName, r->stRev});
    }
    return out;
  }
  TStyleInfoArray fArray;
};

const char* const kLatinSpec = "ZuvevEV-400/UZE";

}  // namespace

TEST(LegacyToUTF8, RightToLeftRunsPutTheirLatinPiecesInUnicodeOrder) {
  TCharArray buffer(std::string("abc 12 dfg"));  // "e", "i" and "u" are not letters
  Runs runs{{0, "Tamberin", true}};
  bool brackets = false;
  ReorderRightToLeftRuns(buffer, buffer.GetSize(), runs.fArray, brackets);
  EXPECT_EQ(buffer.GetStr(0, buffer.GetSize()), "dfg 21abc ");
  EXPECT_EQ(runs.Get(), (std::vector<RunSpec>{{0, "Tamberin", true}, {3, kLatinSpec, false}, {6, "Tamberin", true}}));
  EXPECT_FALSE(brackets);

  // A run that starts with its Latin piece turns into the Latin run itself;
  // runs of other fonts are left alone.
  TCharArray second(std::string("xy12ab"));
  Runs two{{0, "Lato", false}, {2, "Tamberin", true}};
  ReorderRightToLeftRuns(second, second.GetSize(), two.fArray, brackets);
  EXPECT_EQ(second.GetStr(0, second.GetSize()), "xyab21");
  EXPECT_EQ(two.Get(), (std::vector<RunSpec>{{0, "Lato", false}, {2, "Tamberin", true}, {4, kLatinSpec, false}}));

  TCharArray returns(std::string("\r\r"));
  Runs onlyReturns{{0, "Tamberin", true}};
  ReorderRightToLeftRuns(returns, 2, onlyReturns.fArray, brackets);
  EXPECT_EQ(returns.GetStr(0, 2), "\r\r");
  EXPECT_EQ(onlyReturns.Get().size(), 1u);
}

TEST(LegacyToUTF8, HebrewMarksMoveBehindTheirLetters) {
  TCharArray buffer(Bytes({'a', 149, 'b', 'c', 32, 163, 'd', 202, 'f'}));
  ReorderHebrewMarks(0, buffer.GetSize(), buffer);
  EXPECT_EQ(ByteList(buffer.GetStr(0, buffer.GetSize())),
            (std::vector<int>{'a', 'b', 'c', 149, 32, 'd', 202, 'f', 163}));
}

TEST(LegacyToUTF8, ConvertsRunsAndMovesTheirStarts) {
  TCharArray buffer(std::string("ab 12"));
  Runs runs{{0, "Lato", false}, {3, "Lato", false}};
  int32_t length = buffer.GetSize();
  ConvertLegacyTextToUTF8(buffer, length, &runs.fArray);
  EXPECT_EQ(buffer.GetStr(0, length), "ab 12");
  EXPECT_EQ(runs.Get()[1].start, 3);

  // Hebrew letters become two bytes each: the later run's start moves.
  TCharArray hebrew(std::string("ab x"));
  Runs mixed{{0, "Tamberin", true}, {3, "Lato", false}};
  length = hebrew.GetSize();
  ConvertLegacyTextToUTF8(hebrew, length, &mixed.fArray);
  std::string out = hebrew.GetStr(0, length);
  EXPECT_EQ(out, Decode(3, "ab ") + "x");
  EXPECT_EQ(mixed.Get()[1].start, static_cast<int32_t>(Decode(3, "ab ").size()));
}

TEST(LegacyToUTF8, BracketsOfAHebrewTextStayBrackets) {
  TCharArray hebrew(Bytes({'a', 'b', 178, 'c'}));
  Runs runs{{0, "Tamberin", true}};
  int32_t length = hebrew.GetSize();
  ConvertLegacyTextToUTF8(hebrew, length, &runs.fArray);
  EXPECT_NE(hebrew.GetStr(0, length).find("\xE2\x9F\xA6"), std::string::npos);  // U+27E6
  // The flag lives for one conversion only.
  TCharArray latin(Bytes({'x', 178}));
  Runs latinRuns{{0, "Lato", false}};
  length = latin.GetSize();
  ConvertLegacyTextToUTF8(latin, length, &latinRuns.fArray);
  EXPECT_EQ(latin.GetStr(0, length), "x\xE2\x89\xA4");  // U+2264
}

TEST(LegacyToUTF8, BlanksBeforeCJK) {
  struct Case {
    const char* in;
    const char* want;
  };
  const Case cases[] = {
      {"\xE4\xB8\xAD\xE6\x96\x87", "\xE4\xB8\xAD \xE6\x96\x87"},
      {"plain text", "plain text"},
      {"a\xE4\xB8\xAD", "a\xE4\xB8\xAD"},  // a one-byte character takes no blank
      {"\xCE\xB1\xE4\xB8\xAD", "\xCE\xB1 \xE4\xB8\xAD"},
      {"\xE4\xB8", "\xE4\xB8"},  // cut off
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.in);
    std::string s = c.in;
    InsertBlanksBeforeCJKInString(s);
    EXPECT_EQ(s, c.want);
  }
}
