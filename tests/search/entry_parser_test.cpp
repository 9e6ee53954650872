// The search-entry parser and term reader: entries into trees, and the
// errors (with their byte ranges and inserts) of malformed entries.
#include <gtest/gtest.h>

#include "foundation/char_array.h"
#include "modules/text/version.h"
#include "modules/text/word_group.h"
#include "platform/text/search_operators.h"
#include "modules/text/word_list.h"
#include "search/entry_parser.h"
#include "search/search_functions.h"
#include "search/parse_unit.h"
#include "search/english_text_fixture.h"
#include "search/search_fixtures.h"
#include "search/search_term.h"
#include "search/tag_set.h"
#include "support/shipped_string_lists.h"

namespace {

class EntryParserTest : public EnglishTextTest {
 protected:
  // The tree, or "E<index> <start>-<end> <insert>" from the record, or the alert.
  std::string Parse(const std::string& entry) {
    fDoc.fError.Reset(nullptr, 0, false);
    fDoc.fAlertIndex = 0;
    TCharArray chars(entry);
    TSearchRun run;
    TGetParse parser(&fDoc, nullptr, fText.get(), &chars, 0, 0, 0, false, false, run);
    bool cancelled = false;
    const bool ok = parser.Parse(cancelled);
    auto root = parser.TakeRoot();
    if (fDoc.fAlertIndex != 0) return "A" + std::to_string(fDoc.fAlertIndex) + " " + fDoc.fAlertInsert;
    if (!ok) {
      const TError& e = fDoc.fError;
      std::string s = "E" + std::to_string(e.fIndex) + " " + std::to_string(e.fStart) + "-" + std::to_string(e.fEnd);
      if (!e.fInsert.empty()) s += " " + e.fInsert;
      return s;
    }
    fRoot = std::move(root);
    return TreeText(fRoot.get(), fText.get());
  }

  TFakeSearchDoc fDoc;
  std::unique_ptr<TParseUnit> fRoot;
};

TEST_F(EntryParserTest, EntriesBecomeTreesOrErrors) {
  struct Case {
    const char* entry;
    const char* want;
  };
  const Case cases[] = {
      {"", "E23 0-0"},
      {"  \"  ", "E23 5-5"},
      {"  \"", "E23 2-2"},
      {"god <AND>", "E14 9-9 <AND>"},
      {"<AND> god", "E10 0-5 <AND>"},
      {"god <AND> <NOT> earth", "(AND+NOT god earth)"},
      {"god <AND> <AND> earth", "E20 10-14 <AND>"},
      {"god <OR> <AND> earth", "E21 9-13 <OR>"},
      {"god <AND> <OR> earth", "E21 10-13 <AND>"},
      {"god <FOLLOWED BY> <PRECEDED BY> earth", "E87 18-27 <FOLLOWED BY>"},
      {"god <OR> earth <AND> love", "(AND (OR god earth) love)"},
      {"god <AND> (earth <OR> love)", "(AND god (OR earth love))"},
      {"(god <OR> earth", "(OR god earth)"},
      {"god) earth", "god"},
      {"god (earth)", "\"god earth\""},
      {"(<AND> god)", "E10 1-6 <AND>"},
      {"()", "E23 1-1"},
      {"1,000", "1,000"},
      {"god, earth", "E35 3-4 KJVT"},
      {"(god, earth)", "earth,god"},
      {"love of god", "\"love of god\""},
      {"god @-earth", "god@-earth"},
      {"god[KEY G26]", "E72 3-3 KJVT"},
      {"*", "*"},
      {"**", "E27 0-2 KJVT"},
      {"god-", "E63 3-4 KJVT"},
      {"=", "E193 1-2 KJVT"},
      {"god <NO>", "E14 8-8 <NOT>"},
      {"god <XYZ>", "E9 5-8 XYZ"},
      {"god [AND] earth", "E69 4-9 <AND>"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.entry);
    EXPECT_EQ(Parse(c.entry), c.want);
  }
}

TEST_F(EntryParserTest, AWordMissingFromTheTextIsReportedNegatedWithTheNearestWord) {
  EXPECT_EQ(Parse("heavenz"), "E-24 0-7 KJVT");
  // The nearest word of the list is where "heavenz" would stand: after "heavens".
  std::string nearest;
  fText->fTextWords->ReadWord(fDoc.fError.fValue - 1, nearest);
  EXPECT_EQ(nearest, "heavens");
}

TEST_F(EntryParserTest, OperatorsAreLimitedPerEntryAndGroupsCountOnFromTheirParent) {
  std::string entry = "god";
  for (int i = 0; i < 30; ++i) entry += " <OR> god";
  EXPECT_EQ(Parse(entry).substr(0, 3), "(OR");
  EXPECT_EQ(Parse(entry + " <OR> god"), "A73 30");
  // A group starts from its parent's count: 29 outside and 2 inside is too many.
  std::string grouped = "god";
  for (int i = 0; i < 29; ++i) grouped += " <OR> god";
  EXPECT_EQ(Parse(grouped + " <OR> (god <OR> god)"), "A73 30");
}

TEST_F(EntryParserTest, SixteenWordsOverflowAPhrase) {
  std::string fifteen = "god";
  for (int i = 1; i < 15; ++i) fifteen += " god";
  EXPECT_EQ(fRoot, nullptr);
  EXPECT_NE(Parse(fifteen).find("god god"), std::string::npos);
  EXPECT_EQ(Parse(fifteen + " god").substr(0, 3), "E84");
  EXPECT_EQ(fDoc.fError.fInsert, "15");
}

TEST_F(EntryParserTest, TermsKnowTheirBytesInTheEntry) {
  ASSERT_EQ(Parse("god <OR> love of god"), "(OR god \"love of god\")");
  EXPECT_EQ(fRoot->fLeft->fTerm->fStartChar, 0);
  EXPECT_EQ(fRoot->fLeft->fTerm->fEndChar, 4);
  EXPECT_EQ(fRoot->fRight->fTerm->fStartChar, 9);
  EXPECT_EQ(fRoot->fRight->fTerm->fEndChar, 20);
}

TEST_F(EntryParserTest, ARangeCommandFirstOrLastIsJoinedByAnd) {
  EXPECT_EQ(Parse("[RANGE Genesis 1] god"), "(AND RANGE god)");
  EXPECT_EQ(Parse("god [RANGE Genesis 1]"), "(AND god RANGE)");
  EXPECT_EQ(Parse("god <OR> [RANGE Genesis 1]"), "(OR god RANGE)");
  EXPECT_EQ(Parse("god [RANGE Genesis 1] earth").substr(0, 4), "E138");
}

TEST_F(EntryParserTest, EntriesThisEngineDoesNotSearchYetEndWithAnError) {
  for (const char* entry : {"[WORDS Search 2]", "[SEARCH Search 2]"}) {
    SCOPED_TRACE(entry);
    EXPECT_EQ(Parse(entry).substr(0, 4), "E241");
  }
  // Without a highlight file no style can be named.
  EXPECT_EQ(Parse("god [HIGHLIGHT yellow]"), "E136 4-22 yellow");
}

TEST_F(EntryParserTest, PositionCommandsStandOnlyBesideAWithinOperator) {
  struct Case {
    const char* entry;
    const char* want;
  };
  const Case cases[] = {
      {"god <WITHIN 3 words> [POSITION]", "E89 30-31"},
      {"god <WITHIN 3 words> [POSITION middle]", "E90 31-37"},
      {"[POSITION start] god", "E88 10-17"},
      {"[POSITION start]@god", "E137 16-18"},
      {"[POSITION start", "E74 10-15"},
      {"god <OR> [POSITION start]", "E91 9-25"},
      {"[POSITION start]", "E91 0-16"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.entry);
    EXPECT_EQ(Parse(c.entry), c.want);
  }
  EXPECT_EQ(Parse("[POSITION s] <WITHIN 2 words> [POSITION END]").substr(0, 5), "E147 ");
  Parse("god <WITHIN 3 words> [POSITION e]");
  ASSERT_NE(fRoot, nullptr);
  ASSERT_NE(fRoot->Right(), nullptr);
  EXPECT_EQ(fRoot->Right()->fMarkerKind, 6);
  EXPECT_EQ(fRoot->Right()->fStart, 21);
  EXPECT_EQ(fRoot->Right()->fEnd, 33);
}

TEST_F(EntryParserTest, PhraseCommandsReportTheirArgumentErrorsOverTheCommand) {
  // Without a window finder the inter-text phrase is refused only after its argument was read.
  EXPECT_EQ(Parse("god [PHRASES 16 Search 2]"), "E161 4-25 Search 1");
  EXPECT_EQ(Parse("god [PHRASES 8,4 Search 2]").substr(0, 4), "E174");
  EXPECT_EQ(Parse("god [PHRASES 3Search 2]").substr(0, 4), "E177");
  EXPECT_EQ(Parse("god [PHRASES 3 Search 2]").substr(0, 4), "E241");
  EXPECT_EQ(Parse("god [PARTIAL 14]").substr(0, 4), "E169");
  EXPECT_EQ(Parse("god [PARTIAL 0]").substr(0, 4), "E169");
  EXPECT_EQ(Parse("god [PARTIAL]").substr(0, 4), "E168");
  // The partial phrase is read; one word cannot lose two.
  EXPECT_EQ(Parse("god [PARTIAL 2]").substr(0, 4), "E170");
}

TEST_F(EntryParserTest, AnEntryLongerThanItsPositionsCanCountIsRefused) {
  const std::string entry(40000, 'a');
  EXPECT_EQ(Parse(entry), "E242 0-0 32767");
}

TEST_F(EntryParserTest, WithinDistancesAreRead) {
  ASSERT_EQ(Parse("god <WITHIN 3 words> earth"), "(AND+WITHIN god earth)");
  auto* f = static_cast<TANDFunction*>(fRoot->fFunction.get());
  EXPECT_EQ(f->fMinDistance, 3);
  EXPECT_EQ(f->fMaxDistance, 0);
  ASSERT_EQ(Parse("god <WITHIN 2-5 w> earth"), "(AND+WITHIN god earth)");
  f = static_cast<TANDFunction*>(fRoot->fFunction.get());
  EXPECT_EQ(f->fMinDistance, 2);
  EXPECT_EQ(f->fMaxDistance, 5);
  EXPECT_EQ(Parse("god <WITHIN 5-2 words> earth").substr(0, 3), "E83");
  EXPECT_EQ(Parse("god <WITHIN 123456 words> earth").substr(0, 3), "E92");
  EXPECT_EQ(Parse("god <WITHIN 0 words> earth").substr(0, 3), "E28");
  EXPECT_EQ(Parse("god <WITHIN 3> earth").substr(0, 3), "E33");
  EXPECT_EQ(Parse("god <WITHIN 3 miles> earth").substr(0, 3), "E34");
}

}  // namespace

namespace {

// Random entries over the language's own characters: every one ends with a
// tree or an error (the sanitizer run watches the reads).
TEST_F(EntryParserTest, RandomEntriesEndWithATreeOrAnError) {
  const std::string pieces[] = {"god", "love", " ", "(", ")", "<", ">", "[", "]", "<AND>", "<OR>", "<NOT>",
                                "<FOLLOWED BY>", "<WITHIN 2 words>", "<WITHIN", ",", "@", "@-", "\"", "'", ".",
                                ".,", "*", "?(", "=", "{", "}", "[RANGE Genesis 1]", "[KEY", "[FREQUENCY 2+]",
                                "-", "1,000", "[", "th*", "<X", "[TAG noun]"};
  uint32_t seed = 12345;
  auto next = [&seed]() {
    seed = seed * 1103515245u + 12345u;
    return (seed >> 16) & 0x7fff;
  };
  for (int round = 0; round < 3000; ++round) {
    std::string entry;
    const int parts = 1 + static_cast<int>(next() % 9);
    for (int k = 0; k < parts; ++k) entry += pieces[next() % std::size(pieces)];
    SCOPED_TRACE(entry);
    const std::string outcome = Parse(entry);
    EXPECT_FALSE(outcome.empty());
  }
}

}  // namespace
