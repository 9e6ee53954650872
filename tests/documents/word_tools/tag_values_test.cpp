// The tag dialog's rules that need no window: rows per part of speech, value
// lists and greyed entries, value texts, extra values and the tag reader.

#include "documents/word_tools/tag_values.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

TEST(CountTagRows, SchemesDropRowsAndNoneShowsMoreThanNine) {
  struct Case {
    const char* what;
    TTagScheme scheme;
    int32_t names;
    int16_t want;
  };
  auto scheme = [](int16_t pos, bool f5000, bool kindFour, bool secondSyntax, bool arabic) {
    TTagScheme s;
    s.partOfSpeech = pos;
    s.family5000 = f5000;
    s.kindFour = kindFour;
    s.secondSyntax = secondSyntax;
    s.arabic = arabic;
    return s;
  };
  const Case cases[] = {
      {"verb: one fewer", scheme(1, false, false, false, false), 5, 4},
      {"verb, kind four", scheme(1, false, true, false, false), 5, 5},
      {"4: one row", scheme(4, false, false, false, false), 5, 1},
      {"4: second syntax two", scheme(4, false, false, true, false), 5, 2},
      {"4: Arabic all", scheme(4, false, false, true, true), 5, 5},
      {"6: Arabic one", scheme(6, false, false, false, true), 5, 1},
      {"7: two fewer", scheme(7, false, false, false, false), 10, 8},
      {"7, kind four: one fewer", scheme(7, false, true, false, false), 10, 9},
      {"5000 family keeps all", scheme(1, true, false, false, false), 5, 5},
      {"twelve names: nine rows", scheme(3, true, false, false, false), 12, 9},
      {"twelve names after a cut: nine", scheme(7, false, false, false, false), 12, 9},
      {"empty list", scheme(1, false, false, false, false), 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(CountTagRows(c.scheme, c.names), c.want);
  }
}

TEST(PrepareValueText, JoinsWordsAndCapitalisesOnlyLetters) {
  struct Case {
    std::u16string in;
    bool capitalise;
    std::u16string want;
  };
  const Case cases[] = {
      {u"first person", true, u"firstPerson"},
      {u"first person", false, u"firstperson"},
      {u"a, b", true, u"a, b"},
      {u"a  b", true, u"a B"},               // of two blanks only the second goes
      {u"person 3", true, u"person3"},      // a digit keeps its code
      {u"type (b)", true, u"type(b)"},
      {u"singular, 1 plural", true, u"singular, 1Plural"},
      {u" x", true, u" x"},                 // the first character is never removed
      {u"", true, u""},
  };
  for (const Case& c : cases) {
    std::u16string text = c.in;
    PrepareValueText(text, c.capitalise);
    EXPECT_EQ(text, c.want);
  }
}

TEST(TagValues, AddFindAndRemoveWholeItems) {
  std::u16string values;
  EXPECT_TRUE(AddTagValue(values, u"singular"));
  EXPECT_TRUE(AddTagValue(values, u"plural"));
  EXPECT_FALSE(AddTagValue(values, u"plural"));  // once only
  EXPECT_FALSE(AddTagValue(values, u" "));       // the blank entry is no value
  EXPECT_EQ(values, u"singular, plural");
  EXPECT_EQ(FindTagValue(values, u"plural"), 11);
  EXPECT_EQ(FindTagValue(values, u"sing"), 0);
  EXPECT_TRUE(AddTagValue(values, u"dual"));

  struct Case {
    std::u16string remove;
    std::u16string want;
  };
  const Case cases[] = {{u"plural", u"singular, dual"}, {u"dual", u"singular, plural"}, {u"singular", u"plural, dual"},
                        {u"none", u"singular, plural, dual"}};
  for (const Case& c : cases) {
    std::u16string v = values;
    EXPECT_EQ(RemoveTagValue(v, c.remove), c.remove != u"none");
    EXPECT_EQ(v, c.want);
  }
  std::u16string one = u"dual";
  EXPECT_TRUE(RemoveTagValue(one, u"dual"));
  EXPECT_EQ(one, u"");
}

TEST(TagReader, TokensAreLowerCasedWithTheirNegation) {
  TagParseRec rec;
  InitTagParse(rec, u"[VERB firstPerson -(Singular, plural) -dual]");
  std::vector<std::u16string> tokens;
  std::vector<bool> negated;
  std::u16string token;
  while (NextTagToken(rec, token)) {
    tokens.push_back(token);
    negated.push_back(rec.negated);
  }
  EXPECT_EQ(tokens, (std::vector<std::u16string>{u"verb", u"firstperson", u"singular", u"plural", u"dual"}));
  EXPECT_EQ(negated, (std::vector<bool>{false, false, true, false, true}));

  InitTagParse(rec, u"");
  EXPECT_FALSE(NextTagToken(rec, token));
  InitTagParse(rec, u"  - ) ,");
  EXPECT_FALSE(NextTagToken(rec, token));
}

TEST(TagValueLists, SubstitutionsFormsAndEntriesOffered) {
  struct Case {
    const char* what;
    int16_t pos;
    bool f5000, kindFour, masoretic, secondSyntax, arabic;
    int16_t list;
    int32_t length;
    int16_t wantList, wantForm;
    int32_t wantCount;
  };
  const Case cases[] = {
      {"Arabic 6206", 3, false, false, false, false, true, 6206, 6, 6224, 0, 6},
      {"Masoretic verb 6204: the new list's length", 1, false, false, true, false, false, 6204, 6, 6225, 0, 6},
      {"verb 6201 forms, four", 1, false, false, false, false, false, 6201, 9, 6201, 999, 4},
      {"verb 6201 kind four", 1, false, true, false, false, false, 6201, 9, 6201, 999, 2},
      {"verb 6204 Arabic unchanged", 1, false, false, false, false, true, 6204, 6, 6204, 0, 6},
      {"7 6209 second syntax", 7, false, false, false, true, false, 6209, 12, 6209, 0, 9},
      {"6 6218 kind four", 6, false, true, false, false, false, 6218, 5, 6218, 0, 2},
      {"5000 family 5209", 2, true, false, false, false, false, 5209, 4, 5209, 2, 4},
      {"5000 family 5204", 2, true, false, false, false, false, 5204, 4, 5204, 1, 4},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TTagScheme s;
    s.partOfSpeech = c.pos;
    s.family5000 = c.f5000;
    s.kindFour = c.kindFour;
    s.masoretic = c.masoretic;
    s.secondSyntax = c.secondSyntax;
    s.arabic = c.arabic;
    TTagValueList v;
    v.list = c.list;
    SubstituteTagValueList(s, v);
    CountTagValues(s, c.length, v);
    EXPECT_EQ(v.list, c.wantList);
    EXPECT_EQ(v.formCode, c.wantForm);
    EXPECT_EQ(v.hasForms, c.wantForm != 0);
    EXPECT_EQ(v.count, c.wantCount);
  }
}

TEST(TagValueLists, GreyedEntriesFollowTheFirstRowOrTheScheme) {
  TTagScheme s;
  s.family5000 = true;
  s.partOfSpeech = 10;
  const std::vector<std::u16string> rowOne = {u" ", u"aa", u"bb", u"cc", u"dd", u"ee", u"ff", u"gg", u"hh", u"ii"};
  EXPECT_EQ(GreyedTagEntries5000(s, 2, u"bb", false, rowOne), (std::vector<int16_t>{1, 2, 3, 4, 5, 8, 9, 10}));
  EXPECT_EQ(GreyedTagEntries5000(s, 2, u"ii", false, rowOne), (std::vector<int16_t>{1, 2, 3, 4, 5, 6, 7, 10}));
  EXPECT_TRUE(GreyedTagEntries5000(s, 2, u"bb", true, rowOne).empty());  // extra values in row 1
  EXPECT_TRUE(GreyedTagEntries5000(s, 2, u" ", false, rowOne).empty());  // no value in row 1
  EXPECT_TRUE(GreyedTagEntries5000(s, 3, u"bb", false, rowOne).empty());
  s.partOfSpeech = 4;
  EXPECT_EQ(GreyedTagEntries5000(s, 2, u"aa", false, rowOne).front(), 12);
  EXPECT_EQ(GreyedTagEntries5000(s, 2, u"bb", false, rowOne).back(), 10);

  TTagScheme hebrew;
  hebrew.partOfSpeech = 7;
  EXPECT_EQ(GreyedTagEntries6000(hebrew, 8), (std::vector<int16_t>{2, 3, 4, 5, 6, 7, 8}));
  hebrew.masoretic = true;
  EXPECT_TRUE(GreyedTagEntries6000(hebrew, 8).empty());
  hebrew.arabic = true;
  EXPECT_EQ(GreyedTagEntries6000(hebrew, 8), (std::vector<int16_t>{9, 10}));
}
