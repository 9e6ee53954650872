// What the range, agreement, link and text-function dialogs make of their
// fields.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "search/construct/gram_item_dialog_rules.h"

namespace {

const std::string kDash(1, kMacRomanEnDash);

TEST(RangeDialogRulesTest, AcceptChecksFieldsByMode) {
  struct Case {
    int16_t mode;
    bool equal;
    const char* first;
    const char* second;
    int16_t alert;
    int16_t focus;
    std::string text;
  };
  const Case cases[] = {
      {kRangeCount, false, "5+", "", 0, 0, "5+"},
      {kRangeCount, false, " +5 ", "", 0, 0, "+5"},
      {kRangeCount, false, "+5-", "", kRangeBadNumber, 4, ""},
      {kRangeCount, false, "5+", "7", kRangeBadNumber, 4, ""},
      {kRangeCount, false, "3", "3", kRangeNotGreater, 5, ""},
      {kRangeCount, false, "2", "7", 0, 0, "2 - 7"},
      {kRangeWithin, true, "3", "3", 0, 0, "3 - 3"},
      {kRangeWithin, true, "4", "3", kRangeLess, 5, ""},
      {kRangeWithin, false, "", "", kRangeBadNumber, 4, ""},
      {kRangeWithin, false, "1a", "", kRangeBadNumber, 4, ""},
      {kRangeWithin, false, "0", "", kRangeBelowOne, 4, ""},
      {kRangeWithin, false, "123456", "", kRangeTooLong, 4, ""},
      {kRangeWithin, false, "2", "0", kRangeBelowOne, 5, ""},
      {kRangePlace, false, "-3", "-5", 0, 0, "-3 " + kDash + " -5"},
      {kRangePlace, false, "-5", "-3", kRangeLess, 5, ""},
      {kRangePlace, false, "2", "1", kRangeLess, 5, ""},
      {kRangePlace, false, "0", "", kRangeZeroPlace, 4, ""},
      {kRangePlace, false, "-2", "", 0, 0, "-2"},
      {kRangeText, false, "anything (", "", 0, 0, "anything ("},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.mode << " '" << c.first << "' '" << c.second << "'");
    TRangeChoice choice;
    choice.equalBounds = c.equal;
    choice.first = c.first;
    choice.second = c.second;
    const TRangeResult r = AcceptRangeFields(c.mode, choice);
    EXPECT_EQ(r.alert, c.alert);
    EXPECT_EQ(r.focusItem, c.focus);
    EXPECT_EQ(r.text, c.text);
  }
}

TEST(RangeDialogRulesTest, CountModifierByWindowAndRadio) {
  TRangeChoice choice;
  choice.first = "2";
  choice.second = "7";
  choice.windowKind = 2;
  choice.radio10 = true;
  EXPECT_EQ(AcceptRangeFields(kRangeCount, choice).text, "2 - 7=i");
  choice.radio11 = true;
  EXPECT_EQ(AcceptRangeFields(kRangeCount, choice).text, "2 - 7=t");
  choice.windowKind = 1;
  EXPECT_EQ(AcceptRangeFields(kRangeCount, choice).text, "2 - 7=k");
  choice.radio10 = false;
  EXPECT_EQ(AcceptRangeFields(kRangeCount, choice).text, "2 - 7");
}

TEST(RangeDialogRulesTest, OpeningSplitsTheItemsText) {
  struct Case {
    int16_t mode;
    std::string text, first, second;
    int16_t radio;
  };
  const Case cases[] = {
      {kRangeCount, "2 - 7=t", "2", "7", 11},
      {kRangeCount, "4=k", "4", "", 10},
      {kRangeWithin, "", "1", "", 0},
      {kRangeWithin, " 3 ", "3", "", 0},
      {kRangePlace, "-3 " + kDash + " -5", "-3", "-5", 0},
      {kRangePlace, "-3", "-3", "", 0},
      {kRangePlace, "2-4", "2", "4", 0},
      {kRangePlace, "", "1", "", 0},
      {kRangeText, "a - b", "a - b", "", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    const TRangeFields f = SplitRangeText(c.mode, c.text);
    EXPECT_EQ(f.first, c.first);
    EXPECT_EQ(f.second, c.second);
    EXPECT_EQ(f.radio, c.radio);
  }
  // What the place dialog writes opens again as it was typed.
  TRangeChoice choice;
  choice.first = "-3";
  choice.second = "-5";
  const TRangeFields again = SplitRangeText(kRangePlace, AcceptRangeFields(kRangePlace, choice).text);
  EXPECT_EQ(again.first, "-3");
  EXPECT_EQ(again.second, "-5");
}

TEST(AgreementRulesTest, WordsSelectTheOneCandidateTheyBegin) {
  const std::vector<std::string> candidates = {"Case", "Number", "Gender", "Person", "Noun"};
  EXPECT_EQ(MatchAgreementWords("case, GEN  pers", candidates), (std::vector<int16_t>{1, 3, 4}));
  EXPECT_TRUE(MatchAgreementWords("n", candidates).empty()) << "fits two words";
  EXPECT_TRUE(MatchAgreementWords("cases x", candidates).empty());
  EXPECT_TRUE(MatchAgreementWords("", candidates).empty());
  EXPECT_EQ(MatchAgreementWords(",,num,", candidates), (std::vector<int16_t>{2}));
}

TEST(AgreementRulesTest, CandidatesMapToDialogItems) {
  // Greek: check boxes 4-6, criteria 8-18, roots box 19, radios 21-23.
  EXPECT_EQ(AgreeCandidateItem(1, 18, 3), 4);
  EXPECT_EQ(AgreeCandidateItem(3, 18, 3), 6);
  EXPECT_EQ(AgreeCandidateItem(4, 18, 3), 8);
  EXPECT_EQ(AgreeCandidateItem(14, 18, 3), 18);
  EXPECT_EQ(AgreeCandidateItem(15, 18, 3), 19);
  EXPECT_EQ(AgreeCandidateItem(16, 18, 3), 21);
  // Hebrew: roots box 16, radio label 17.
  EXPECT_EQ(AgreeCandidateItem(12, 14, 2), 16);
  EXPECT_EQ(AgreeCandidateItem(13, 14, 2), 18);
}

TEST(LinkRulesTest, ListedWindowsByTargetAndCommand) {
  struct Case {
    int16_t target;
    bool type3;
    int16_t command, doc;
    bool language, want;
  };
  const Case cases[] = {
      {6, false, 9, 1, false, true},  {6, false, 10, 1, false, false}, {6, true, 10, 8, false, true},
      {6, true, 11, 1, true, false},  {17, false, 14, 6, false, true}, {17, true, 14, 1, false, false},
      {7, false, 11, 7, false, true}, {7, false, 9, 1, false, false},  {15, false, 11, 2, false, true},
      {2, false, 9, 2, false, true},  {2, false, 11, 1, false, false}, {2, false, 11, 1, true, true},
      {1, false, 12, 5, false, true}, {1, false, 14, 2, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.target << "/" << c.command << "/" << c.doc);
    EXPECT_EQ(IsLinkTargetKind(c.target, c.type3, c.command, c.doc, c.language), c.want);
  }
}

TEST(LinkRulesTest, CommandTextsWithOptions) {
  bool found = false;
  TLinkChoice twelve;
  twelve.command = 12;
  twelve.item10 = "6";
  twelve.item12 = "1";
  twelve.item13 = "1";
  EXPECT_EQ(BuildLinkText(twelve, false, "[near ]", "Search 2", found), "[near 6 Search 2]");
  EXPECT_TRUE(found);
  twelve.item11 = twelve.item16 = twelve.item8 = true;
  EXPECT_EQ(BuildLinkText(twelve, true, "[near ]", "W", found), "=k 6,1,1+W");
  twelve.item12 = "x";
  EXPECT_EQ(BuildLinkText(twelve, true, "[near ]", "W", found), "=k 6,1+W") << "a bad number is left out";

  TLinkChoice eleven;
  eleven.command = 11;
  eleven.tagged = true;
  eleven.item9 = true;
  EXPECT_EQ(BuildLinkText(eleven, false, "[hits ]", "Greek", found), "[hits=t Greek]");
  eleven.item9 = false;
  EXPECT_EQ(BuildLinkText(eleven, false, "[hits ]", "Greek", found), "[hits Greek]");
  EXPECT_EQ(BuildLinkText(eleven, true, "[hits ]", "Greek", found), "Greek");
  EXPECT_EQ(BuildLinkText(eleven, false, "[hits ]", "", found), "[hits ]");
  EXPECT_FALSE(found);
  EXPECT_EQ(BuildLinkText(eleven, true, "[hits ]", "", found), "");
}

TEST(TextFunctionRulesTest, HitRangeAndHead) {
  EXPECT_EQ(TextFunctionHead("NA28", NormaliseHitRange(true, 2, 5, 0, 0)), "NA28 #2-5");
  EXPECT_EQ(TextFunctionHead("NA28", NormaliseHitRange(true, 0, 0, 1, 3)), "NA28 =#1-3");
  EXPECT_EQ(TextFunctionHead("NA28", NormaliseHitRange(false, 2, 5, 1, 3)), "NA28");
  EXPECT_EQ(NormaliseHitRange(true, 0, 4, 0, 0), THitRange{});
  EXPECT_EQ(NormaliseHitRange(true, 3, -2, 0, 7), (THitRange{3, 0, 0, 0}));
  EXPECT_EQ(TextFunctionHead("", THitRange{}), "");
}

}  // namespace

namespace {

TEST(TextFunctionModulesTest, WhichModulesTheDialogOffers) {
  TFunctionModule na28{"NA28", 2, 0, true, false, false};
  TFunctionModule lxx{"LXX", 2, 0, true, false, true};
  TFunctionModule kjv{"KJVS", 1, 0, false, true, false};
  TFunctionModule bhs{"BHS", 3, 0, true, false, true};
  TFunctionModule plain{"ESV", 1, 0, false, false, false};
  TFunctionModule otherCorpus{"NA28b", 2, 4, true, false, false};
  EXPECT_TRUE(TextFunctionModulePasses(true, nullptr, false, kjv));
  EXPECT_FALSE(TextFunctionModulePasses(true, nullptr, false, plain));
  EXPECT_FALSE(TextFunctionModulePasses(false, nullptr, false, na28)) << "no list without the document's text";
  // A key-number text: key-number texts and the tagged LXX.
  EXPECT_TRUE(TextFunctionModulePasses(false, &kjv, false, kjv));
  EXPECT_TRUE(TextFunctionModulePasses(false, &kjv, false, lxx));
  EXPECT_FALSE(TextFunctionModulePasses(false, &kjv, false, na28));
  // A tagged Greek text: same language with the same LXX-ness, other
  // languages through the alignment, key-number texts.
  EXPECT_TRUE(TextFunctionModulePasses(false, &na28, false, na28));
  EXPECT_FALSE(TextFunctionModulePasses(false, &na28, false, lxx));
  EXPECT_FALSE(TextFunctionModulePasses(false, &na28, true, bhs)) << "NA28 is not aligned here";
  EXPECT_TRUE(TextFunctionModulePasses(false, &lxx, true, bhs));
  EXPECT_FALSE(TextFunctionModulePasses(false, &lxx, false, bhs));
  EXPECT_TRUE(TextFunctionModulePasses(false, &na28, false, kjv));
  EXPECT_FALSE(TextFunctionModulePasses(false, &na28, false, otherCorpus));
  EXPECT_FALSE(TextFunctionModulePasses(false, &plain, false, na28));
}

std::string Shape(const std::vector<TFolderEntry>& entries) {
  std::string out;
  for (const TFolderEntry& e : entries) {
    out += std::to_string(e.level);
    out += e.kind == TFolderEntry::kHeader ? "H" : e.kind == TFolderEntry::kSeparator ? "-" : "m";
    out += e.name + " ";
  }
  return out;
}

TEST(TextFunctionModulesTest, EmptyFoldersAndStraySeparatorsGo) {
  using E = TFolderEntry;
  std::vector<E> entries = {{E::kSeparator, 0, ""},  {E::kHeader, 0, "Greek"}, {E::kModule, 1, "a"},
                            {E::kSeparator, 1, ""},  {E::kSeparator, 1, ""},  {E::kModule, 1, "b"},
                            {E::kHeader, 0, "Empty"}, {E::kHeader, 1, "Inner"}, {E::kSeparator, 0, ""}};
  TidyModuleFolders(entries);
  EXPECT_EQ(Shape(entries), "0ma 0- 0mb ") << "the only folder left holds everything and opens";

  std::vector<E> two = {{E::kHeader, 0, "G"}, {E::kModule, 1, "a"}, {E::kHeader, 0, "H"}, {E::kModule, 1, "b"}};
  TidyModuleFolders(two);
  EXPECT_EQ(Shape(two), "0HG 1ma 0HH 1mb ");
}

}  // namespace
