// A construct window run as a search: the checks that refuse a construct
// before it is built, the language a text must have, place items, and the
// tree a search tab gets from the window.

#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "modules/text/ref_list.h"
#include "modules/text/version.h"
#include "platform/services/alerts.h"
#include "platform/text/search_operators.h"
#include "platform/text/text_services.h"
#include "search/tag_set.h"
#include "search/search_term.h"
#include "search/construct/gram_connectors.h"
#include "search/construct_search/construct_search.h"
#include "search/construct_search/parse_gram_doc.h"
#include "search/parse_unit.h"
#include "search/english_text_fixture.h"
#include "search/search_fixtures.h"
#include "search/final_parse.h"
#include "search/word_hit.h"
#include "search/search_functions.h"
#include "search/search_run.h"
#include "search/tab/stat_info.h"
#include "support/gram_test_doc.h"
#include "support/recording_alert_sink.h"
#include "text/user/user_text.h"
#include "support/shipped_string_lists.h"

using gramtest::AddPlain;
using gramtest::TTestGram;
using gramtest::TTestGramDoc;
using gramtest::TTestGroup;

namespace {

TTestGroup* AddLink(TGramDoc* doc, int16_t kind, int16_t from, int16_t to, bool negated = false) {
  auto* link = new TTestGroup(doc, kind, from, to, Rect{0, 0, 30, 100});
  link->fNegated = negated;
  doc->fConnectors->AppendItem(link);
  return link;
}

TTestGram* AddItem(TGramDoc* doc, int16_t column, int16_t kind, bool negated = false) {
  TTestGram* item = AddPlain(doc, column, kind);
  item->fNegated = negated;
  return item;
}

class ConstructCheckTest : public ::testing::Test {
 protected:
  gramtest::TGramHooksScope fHooks;
};

TEST_F(ConstructCheckTest, ColumnsLinksAndItemsAreRefusedWithTheirCodes) {
  struct Case {
    const char* name;
    int16_t kind;
    std::function<TGramObject*(TGramDoc*)> build;  // answers the item the error must name (nil: any)
    int16_t want;
  };
  const Case cases[] = {
      {"empty construct", kGramSimple, [](TGramDoc*) -> TGramObject* { return nullptr; }, 5},
      {"gap column", kGramSimple,
       [](TGramDoc* d) -> TGramObject* {
         AddItem(d, 1, 401);
         AddItem(d, 3, 401);
         return nullptr;
       },
       6},
      {"gap column, Hebrew", kGramHebrew,
       [](TGramDoc* d) -> TGramObject* {
         AddItem(d, 1, 401);
         AddItem(d, 3, 401);
         return nullptr;
       },
       46},
      {"sixteen columns", kGramSimple,
       [](TGramDoc* d) -> TGramObject* {
         for (int16_t c = 1; c <= 16; ++c) AddItem(d, c, 401);
         return nullptr;
       },
       23},
      {"every column negated", kGramSimple,
       [](TGramDoc* d) -> TGramObject* { return AddItem(d, 1, 401, true); }, 8},
      {"neighbouring negated columns", kGramSimple,
       [](TGramDoc* d) -> TGramObject* {
         AddItem(d, 1, 401);
         AddItem(d, 2, 401, true);
         TGramObject* second = AddItem(d, 3, 401, true);
         AddItem(d, 4, 401);
         return second;
       },
       27},
      {"place item first", kGramSimple,
       [](TGramDoc* d) -> TGramObject* { return AddItem(d, 1, kPlaceGramKind); }, 9},
      {"place item in a negated column", kGramSimple,
       [](TGramDoc* d) -> TGramObject* {
         AddItem(d, 1, 401);
         AddItem(d, 2, 401, true);
         return AddItem(d, 2, kPlaceGramKind);
       },
       25},
      {"two 304 words", kGramSimple,
       [](TGramDoc* d) -> TGramObject* {
         AddItem(d, 1, 304);
         return AddItem(d, 1, 304);
       },
       12},
      {"tags apart", kGramSimple,
       [](TGramDoc* d) -> TGramObject* {
         AddItem(d, 1, 201);
         AddItem(d, 1, 401);
         return AddItem(d, 1, 202);
       },
       14},
      {"tags of both negations", kGramSimple,
       [](TGramDoc* d) -> TGramObject* {
         AddItem(d, 1, 401);
         AddItem(d, 1, 201);
         return AddItem(d, 1, 202, true);
       },
       15},
      {"two place items", kGramSimple,
       [](TGramDoc* d) -> TGramObject* {
         AddItem(d, 1, 401);
         AddItem(d, 1, kPlaceGramKind);
         return AddItem(d, 1, kPlaceGramKind);
       },
       13},
      {"link past the used columns", kGramSimple,
       [](TGramDoc* d) -> TGramObject* {
         AddItem(d, 1, 401);
         AddItem(d, 2, 401);
         return AddLink(d, kWithinGramKind, 1, 3);
       },
       10},
      {"negated first column linked to column 3", kGramSimple,
       [](TGramDoc* d) -> TGramObject* {
         AddItem(d, 1, 401, true);
         AddItem(d, 2, 401);
         AddItem(d, 3, 401);
         return AddLink(d, kWithinGramKind, 1, 3);
       },
       19},
      {"inter-text link at a negated column", kGramSimple,
       [](TGramDoc* d) -> TGramObject* {
         AddItem(d, 1, 401, true);
         AddItem(d, 2, 401);
         return AddLink(d, kInterGramKind, 1, 2);
       },
       11},
      {"empty inter-text link", kGramSimple,
       [](TGramDoc* d) -> TGramObject* {
         AddItem(d, 1, 401);
         AddItem(d, 2, 401);
         return AddLink(d, kInterGramKind, 1, 2);
       },
       24},
      {"negated inner column no within link spans", kGramSimple,
       [](TGramDoc* d) -> TGramObject* {
         AddItem(d, 1, 401);
         TGramObject* negated = AddItem(d, 2, 401, true);
         AddItem(d, 3, 401);
         return negated;
       },
       30},
      {"negated inner column reached from afar", kGramSimple,
       [](TGramDoc* d) -> TGramObject* {
         for (int16_t c = 1; c <= 4; ++c) AddItem(d, c, 401, c == 2);
         AddLink(d, kWithinGramKind, 1, 3);
         return AddLink(d, kAgreeGramKind, 2, 4);
       },
       32},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TTestGramDoc doc(c.kind);
    TGramObject* culprit = c.build(&doc);
    TConstructTarget target;
    target.fTextLanguage = c.kind == kGramHebrew ? 3 : 1;
    int16_t used = 0;
    TConstructError err;
    EXPECT_FALSE(CheckConstruct(&doc, doc.fElements.get(), doc.fConnectors.get(), false, target, used, err));
    EXPECT_EQ(err.fList, kConstructCheckList);
    EXPECT_EQ(err.fCode, c.want);
    if (culprit != nullptr) EXPECT_EQ(err.fItem, culprit);
    if (c.want == 23) EXPECT_EQ(err.fInsert, "15");
  }
}

TEST_F(ConstructCheckTest, TrailingEmptyColumnsDoNotCountAndWideItemsRaiseTheOptionMode) {
  TTestGramDoc doc(kGramSimple);
  AddItem(&doc, 1, 401);
  AddItem(&doc, 2, 516);
  doc.fElements->EnsureColumns(&doc, 5);
  TConstructTarget target;
  int16_t used = 0;
  TConstructError err;
  ASSERT_TRUE(CheckConstruct(&doc, doc.fElements.get(), doc.fConnectors.get(), false, target, used, err))
      << err.fCode;
  EXPECT_EQ(used, 2);
  EXPECT_EQ(target.fOptionMode, 2);

  // An inner construct may be empty and always asks for the wider mode.
  TTestGramDoc empty(kGramSimple);
  TConstructTarget inner;
  EXPECT_TRUE(CheckConstruct(&empty, empty.fElements.get(), empty.fConnectors.get(), true, inner, used, err));
  EXPECT_EQ(used, 0);
  EXPECT_EQ(inner.fOptionMode, 2);
}

TEST_F(ConstructCheckTest, HebrewSyntaxItemsNeedTheDatabaseOfTheText) {
  for (int16_t choice : {int16_t{kSyntaxTellwick}, int16_t{kSyntaxEtcbc}}) {
    for (int16_t textKind : {int16_t{0}, int16_t{kSyntaxEtcbc}}) {
      SCOPED_TRACE(std::to_string(choice) + "/" + std::to_string(textKind));
      TTestGramDoc doc(kGramHebrew);
      doc.fSyntaxKind = choice;
      AddItem(&doc, 1, 501);
      TConstructTarget target;
      target.fTextLanguage = 3;
      target.fTextSyntaxKind = textKind;
      int16_t used = 0;
      TConstructError err;
      const bool ok = CheckConstruct(&doc, doc.fElements.get(), doc.fConnectors.get(), false, target, used, err);
      const bool agree = (choice == kSyntaxEtcbc) == (textKind == kSyntaxEtcbc);
      EXPECT_EQ(ok, agree);
      EXPECT_EQ(err.fCode, agree ? 0 : 36);
    }
  }
}

TEST(ConstructLanguageTest, TheTextMustHaveTheConstructsLanguageAndTags) {
  struct Case {
    int16_t language, gramKind, textLanguage;
    bool tagged;
    int16_t want;
  };
  const Case cases[] = {
      {0, kGramSimple, 1, true, 94},  {1, kGramSimple, 1, false, 0},  {1, kGramSimple, 2, true, 78},
      {-1, kGramSimple, 1, true, 78}, {2, kGramGreek, 1, true, 0},    {2, kGramGreek, 2, true, 0},
      {2, kGramGreek, 3, true, 78},   {2, kGramGreek, 2, false, 93},  {3, kGramHebrew, 6, true, 0},
      {3, kGramHebrew, 8, true, 0},   {3, kGramHebrew, 1, true, 78},  {3, kGramHebrew, 3, false, 93},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.language) + " on " + std::to_string(c.textLanguage));
    TConstructTarget target;
    target.fTextLanguage = c.textLanguage;
    target.fTextTagged = c.tagged;
    EXPECT_EQ(CheckConstructLanguage(c.language, c.gramKind, target), c.want);
  }
}

TEST(ConstructLanguageTest, WordItemsOfAPlainConstructMustAgree) {
  gramtest::TGramHooksScope hooks;
  TTestGramDoc doc(kGramSimple);
  EXPECT_EQ(GetConstructLanguage(&doc), 1);  // no word items: any plain text
  AddItem(&doc, 1, 301)->fScript = 2;
  AddItem(&doc, 2, 304)->fScript = 2;
  EXPECT_EQ(GetConstructLanguage(&doc), 2);
  AddItem(&doc, 3, 301)->fScript = 3;
  EXPECT_EQ(GetConstructLanguage(&doc), 0);
  TTestGramDoc greek(kGramGreek);
  AddItem(&greek, 1, 301)->fScript = 3;
  EXPECT_EQ(GetConstructLanguage(&greek), kGramGreek);
}

TEST(PlaceItemTest, PositionsAndRangesAreReadOrRefused) {
  struct Case {
    const char* text;
    int16_t want;
    int32_t from, to;
  };
  const Case cases[] = {
      {"-1\xD0-3", 0, -1, -3}, {" 2 \xD0 5 ", 0, 2, 5}, {"4", 0, 4, 0},     {"-2", 0, -2, 0},
      {"2-5", 0, 2, 5},        {"-1-3", 18, 0, 0},      {"3-1", 20, 3, 1},  {"-1\xD0-1", 20, -1, -1},
      {"123456", 34, 0, 0},    {"0", 19, 0, 0},         {"", 19, 0, 0},     {"x", 18, 0, 0},
      {"2-", 19, 2, 0},        {"2-+3", 18, 2, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    int32_t from = 99, to = 99, start = -1, end = -1;
    EXPECT_EQ(ReadPlaceRange(c.text, from, to, start, end), c.want);
    if (c.want == 0 || c.want == 20) {
      EXPECT_EQ(from, c.from);
      EXPECT_EQ(to, c.to);
    }
    if (c.want != 0) EXPECT_LE(start, end);
  }
}

// ---- the tree of a construct ----

class ConstructTreeTest : public EnglishTextTest {
 protected:
  void SetUp() override {
    EnglishTextTest::SetUp();
    fRun.fCancel = &fCancel;
    fTarget.fDoc = &fDoc;
    fTarget.fText = fText.get();
    fTarget.fRun = &fRun;
  }
  TTestGram* AddWord(TGramDoc* doc, int16_t column, const std::string& word) {
    TTestGram* item = AddPlain(doc, column, kWordGramFirst, nullptr, true);
    item->SetText(word);
    return item;
  }
  TTestGram* AddProto(TGramDoc* doc, int16_t column, const std::string& text) {
    TTestGram* item = AddPlain(doc, column, kProtoGramKind, nullptr, true);
    item->SetText(text);
    return item;
  }
  std::vector<int32_t> VersesOf(TParseUnit* root) {
    std::unique_ptr<TRefList> list;
    if (!EvaluateUnit(root, list, false, fRun)) return {-1};
    std::vector<int32_t> verses;
    for (int32_t n = 1; list && n <= list->GetCount(); ++n)
      verses.push_back(static_cast<int32_t>(list->RefAt(n)) + 32767);
    return verses;
  }
  std::vector<int32_t> VersesOfEntry(const std::string& entry) {
    TSearchRun run;
    TSearchResult result;
    if (!RunTextSearch(&fDoc, fText.get(), entry, run, result)) return {-1};
    std::vector<int32_t> verses;
    for (int32_t n = 1; n <= result.fRefs->GetCount(); ++n)
      verses.push_back(static_cast<int32_t>(result.fRefs->RefAt(n)) + 32767);
    return verses;
  }

  gramtest::TGramHooksScope fHooks;
  TFakeSearchDoc fDoc;
  TSearchRun fRun;
  std::atomic<bool> fCancel{false};
  TConstructTarget fTarget;
};

TEST_F(ConstructTreeTest, AOneColumnConstructFindsWhatItsEntryFinds) {
  TTestGramDoc doc(kGramSimple);
  AddWord(&doc, 1, "love");
  TConstructError err;
  std::unique_ptr<TParseUnit> root = BuildConstructTree(&doc, fTarget, err);
  ASSERT_NE(root, nullptr) << err.fList << "/" << err.fCode;
  EXPECT_TRUE(root->IsLeaf());
  EXPECT_EQ(root->fConstructOrder, 1);
  EXPECT_EQ(VersesOf(root.get()), VersesOfEntry("love"));
  EXPECT_EQ(VersesOf(root.get()), (std::vector<int32_t>{7, 8}));
}

TEST_F(ConstructTreeTest, BothDirectionsJoinTheConstructAndItsReverseByOr) {
  TTestGramDoc doc(kGramSimple);
  AddWord(&doc, 1, "god");
  doc.fBothDirections = true;
  TConstructError err;
  std::unique_ptr<TParseUnit> root = BuildConstructTree(&doc, fTarget, err);
  ASSERT_NE(root, nullptr) << err.fCode;
  ASSERT_FALSE(root->IsLeaf());
  EXPECT_NE(dynamic_cast<TORFunction*>(root->fFunction.get()), nullptr);
  EXPECT_EQ(root->fLeft->fConstructOrder, 1);
  EXPECT_EQ(root->fRight->fConstructOrder, 2);
  EXPECT_EQ(VersesOf(root.get()), VersesOfEntry("god"));
  // The search's sequences keep the direction each ran in, for the
  // statistics' "followed by" and "preceded by".
  TStatInfo stats(nullptr, [](uint64_t) { return false; });
  stats.RebuildTermRecords(root.get(), true);
  ASSERT_EQ(stats.TermCount(), 2);
  EXPECT_EQ(stats.GetInfo(1)->fConstructOrder, 1);
  EXPECT_EQ(stats.GetInfo(2)->fConstructOrder, 2);
}

TEST_F(ConstructTreeTest, BlankItemTextsAndBadPlaceRangesAreRefused) {
  // An item text of blanks only.
  {
    TTestGramDoc doc(kGramSimple);
    TTestGram* blank = AddWord(&doc, 1, "   ");
    TConstructError err;
    EXPECT_EQ(BuildConstructTree(&doc, fTarget, err), nullptr);
    EXPECT_EQ(err.fCode, 82);
    EXPECT_EQ(err.fItem, blank);
  }
  // A place item with a bad range names its list and the failing part.
  {
    TTestGramDoc doc(kGramSimple);
    AddWord(&doc, 1, "god");
    TTestGram* place = AddPlain(&doc, 1, kPlaceGramKind, nullptr, true);
    place->SetText("3-1");
    TConstructError err;
    EXPECT_EQ(BuildConstructTree(&doc, fTarget, err), nullptr);
    EXPECT_EQ(err.fList, kPlaceItemList);
    EXPECT_EQ(err.fCode, 20);
    EXPECT_EQ(err.fStart, 2);
  }
}

TEST_F(ConstructTreeTest, APlaceItemGivesItsWordSlotTheRange) {
  TTestGramDoc doc(kGramSimple);
  AddWord(&doc, 1, "god");
  TTestGram* place = AddPlain(&doc, 1, kPlaceGramKind, nullptr, true);
  place->SetText("-1\xD0-3");
  place->fNegated = true;
  TConstructError err;
  std::unique_ptr<TParseUnit> root = BuildConstructTree(&doc, fTarget, err);
  ASSERT_NE(root, nullptr) << err.fList << "/" << err.fCode;
  TTagSet* set = root->fTerm->LastTagSet();
  ASSERT_NE(set, nullptr);
  EXPECT_EQ(set->fPlaceFrom, -1);
  EXPECT_EQ(set->fPlaceTo, -3);
  EXPECT_TRUE(set->fPlaceNegated);
}

TEST_F(ConstructTreeTest, AHebrewConstructCarriesItsSyntaxDatabaseInTheRun) {
  // The text passes for a tagged Hebrew one up to its words (which it cannot
  // read as Hebrew): the choice must reach the run before them, not a shared setting.
  fText->fLang = 7;
  fText->fTagged = true;
  for (int16_t choice : {int16_t{kSyntaxEtcbc}, int16_t{kSyntaxTellwick}}) {
    SCOPED_TRACE(choice);
    TTestGramDoc doc(kGramHebrew);
    doc.fSyntaxKind = choice;
    AddWord(&doc, 1, "god");
    TConstructError err;
    fRun.fHebrewSyntaxChoice = -1;
    BuildConstructTree(&doc, fTarget, err);
    EXPECT_NE(err.fCode, 78);
    EXPECT_EQ(fRun.fHebrewSyntaxChoice, choice);
    EXPECT_EQ(fTarget.fHebrewSyntaxChoice, choice);
  }
  // A Hebrew construct on a text without tags is refused with the tab's name.
  fText->fTagged = false;
  TTestGramDoc doc(kGramHebrew);
  AddWord(&doc, 1, "god");
  TConstructError err;
  EXPECT_EQ(BuildConstructTree(&doc, fTarget, err), nullptr);
  EXPECT_EQ(err.fCode, 93);
  EXPECT_EQ(err.fInsert, "Search 1");
}

// ---- links and negated columns ----

// The construct window's own connectors, as the palette makes them.
TGramObject* AddWithin(TGramDoc* doc, int16_t from, int16_t to, const std::string& distance, bool negated = false) {
  auto* link = new TWithinGram(doc, Point{0, 0}, from, to, nullptr, true, true);
  link->SetText(distance);
  link->fNegated = negated;
  doc->fConnectors->AppendItem(link);
  return link;
}

TGramObject* AddAgree(TGramDoc* doc, int16_t from, int16_t to, const std::string& features) {
  auto* link = new TAgreeGram(doc, Point{0, 0}, from, nullptr, true);
  link->fLastColumn = to;
  link->SetText(features);
  doc->fConnectors->AppendItem(link);
  return link;
}

class ConstructLinkTest : public ConstructTreeTest {
 protected:
  // The construct's verses, or {-code} when it is refused.
  std::vector<int32_t> Run(TGramDoc& doc) {
    fErr = TConstructError();
    std::unique_ptr<TParseUnit> root = BuildConstructTree(&doc, fTarget, fErr);
    if (!root) return {-fErr.fCode};
    return HitVersesOf(root.get());
  }
  std::vector<int32_t> HitVersesOf(TParseUnit* root) {
    return FinalHitVerses(root, fText.get());
  }
  // Two word columns joined by a within link of the given distance (none: no link).
  std::vector<int32_t> TwoWords(const std::string& a, const std::string& b, const char* distance,
                                bool both = false, bool negated = false) {
    TTestGramDoc doc(kGramSimple);
    AddWord(&doc, 1, a);
    AddWord(&doc, 2, b);
    if (distance != nullptr) AddWithin(&doc, 1, 2, distance, negated);
    doc.fBothDirections = both;
    return Run(doc);
  }
  TConstructError fErr;
};

TEST_F(ConstructLinkTest, WithinLinksKeepTheWordsAtTheirDistanceInOrder) {
  // "and" before "god": side by side in verse 3, five words apart in 5, four in 8.
  struct Case {
    const char* a;
    const char* b;
    const char* distance;
    bool both;
    V want;
  };
  const Case cases[] = {
      {"and", "god", nullptr, false, {3, 5, 8}},  // unlinked columns: anywhere after
      {"and", "god", "1", false, {3}},
      {"and", "god", "4", false, {3, 8}},
      {"and", "god", "2 4", false, {8}},
      {"and", "god", "2-4", false, {8}},
      {"god", "and", "3", false, {8}},
      // Both directions: the construct read forward or reversed.
      {"god", "and", "3", true, {3, 8}},
      {"god", "and", nullptr, true, {1, 3, 5, 8}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.a) + " " + c.b + " " + (c.distance ? c.distance : "-") + (c.both ? " both" : ""));
    EXPECT_EQ(TwoWords(c.a, c.b, c.distance, c.both), c.want);
  }
}

TEST_F(ConstructLinkTest, DistancesThatCanNeverHoldAreRefusedOnTheirLink) {
  // Three columns cannot lie within one word of each other.
  TTestGramDoc doc(kGramSimple);
  AddWord(&doc, 1, "the");
  AddWord(&doc, 2, "heaven");
  AddWord(&doc, 3, "and");
  TGramObject* link = AddWithin(&doc, 1, 3, "1");
  EXPECT_EQ(Run(doc), (V{-16}));
  EXPECT_EQ(fErr.fList, kConstructCheckList);
  EXPECT_EQ(fErr.fItem, link);
  EXPECT_EQ(fErr.fEnd, 1);
  // A negated distance alone, or reaching past the plain ones, can never be told apart.
  EXPECT_EQ(TwoWords("and", "god", "3", false, true), (V{-17}));
  TTestGramDoc wider(kGramSimple);
  for (int16_t c = 1; c <= 3; ++c) AddWord(&wider, c, c == 2 ? "god" : "and");
  AddWithin(&wider, 1, 2, "3");
  TGramObject* outside = AddWithin(&wider, 1, 3, "2", true);
  EXPECT_EQ(Run(wider), (V{-17}));
  EXPECT_EQ(fErr.fItem, outside);
}

TEST_F(ConstructLinkTest, ANegatedColumnDropsMatchesWithItsWordInReach) {
  // "love" stands two words before "god" in verse 7 and nowhere before it in verse 8.
  for (const char* distance : {"1", "2"}) {
    SCOPED_TRACE(distance);
    TTestGramDoc doc(kGramSimple);
    AddWord(&doc, 1, "love")->fNegated = true;
    AddWord(&doc, 2, "god");
    AddWithin(&doc, 1, 2, distance);
    // One word past the bound, the negated word does not count.
    EXPECT_EQ(Run(doc), std::string(distance) == "1" ? (V{1, 3, 5, 7, 8}) : (V{1, 3, 5, 8}));
  }
  // A negated last column without a link: nothing after the word at all.
  TTestGramDoc after(kGramSimple);
  AddWord(&after, 1, "god");
  AddWord(&after, 2, "is")->fNegated = true;
  EXPECT_EQ(Run(after), (V{1, 3, 5, 8}));
  // A negated column between two others: not between their words.
  TTestGramDoc between(kGramSimple);
  AddWord(&between, 1, "and");
  AddWord(&between, 2, "the")->fNegated = true;
  AddWord(&between, 3, "god");
  AddWithin(&between, 1, 3, "5");
  EXPECT_EQ(Run(between), (V{3, 8}));
}

TEST_F(ConstructLinkTest, InterLinksDescribeTheWordsBetween) {
  for (bool negated : {false, true}) {
    SCOPED_TRACE(negated);
    TTestGramDoc doc(kGramSimple);
    AddWord(&doc, 1, "and");
    AddWord(&doc, 2, "god");
    auto* inter = new TInterGram(&doc, Point{0, 0}, nullptr, 1, true);
    inter->fNegated = negated;
    auto* member = new TTestGram(&doc, kWordGramFirst, Rect{0, 0, 30, 115}, true);
    member->SetText("the");
    inter->InsertMember(member, 1);
    doc.fConnectors->AppendItem(inter);
    // Verse 3 has nothing between; verse 5 has "on the seventh day"; verse 8 "love is of".
    EXPECT_EQ(Run(doc), negated ? (V{3, 8}) : (V{3}));
  }
}

TEST_F(ConstructLinkTest, AgreementNamesAreReadByTheirBeginnings) {
  struct Case {
    int16_t kind;
    const char* features;
    int16_t want;  // 0: built
  };
  const Case cases[] = {
      {kGramSimple, "word", 0},   {kGramSimple, "w", 0},       {kGramSimple, "word w", 4},
      {kGramSimple, "colour", 2}, {kGramSimple, "keynumber", 28}, {kGramSimple, "  ", 3},
      {kGramGreek, "k", 1},       {kGramGreek, "ca", 0},       {kGramGreek, "case cas", 4},
  };
  // A tagged Greek text for the Greek names.
  TTextModuleSpec spec;
  spec.language = 2;
  spec.moduleName = "GNTT";
  spec.tagged = true;
  spec.textWords = {"ab", "cd"};
  spec.codes = {1, 2, 1};
  spec.verseStarts = {0, 2};
  spec.tags = {"n-nsm", "v-pai"};
  spec.tagCodes = spec.codes;
  spec.lexicalForms = {"alpha", "beta"};
  spec.lexicalCodes = spec.codes;
  for (int i = 0; i < 2; ++i) spec.entries.push_back({"x", {1}, {}});
  TTempFolder greekFolder;
  std::unique_ptr<TVersion> greek = OpenSpec(spec, greekFolder.Path());
  ASSERT_NE(greek, nullptr);
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.kind) + " " + c.features);
    fTarget.fText = c.kind == kGramGreek ? greek.get() : fText.get();
    TTestGramDoc doc(c.kind);
    AddProto(&doc, 1, "*");
    AddProto(&doc, 2, "*");
    TGramObject* link = AddAgree(&doc, 1, 2, c.features);
    TConstructError err;
    std::unique_ptr<TParseUnit> root = BuildConstructTree(&doc, fTarget, err);
    EXPECT_EQ(err.fCode, c.want) << err.fList;
    if (c.want != 0) {
      EXPECT_EQ(err.fList, kConstructCheckList);
      EXPECT_EQ(err.fItem, link);
    }
  }
  // The words themselves agreeing: "god ... god" in verse 8 only.
  fTarget.fText = fText.get();
  TTestGramDoc same(kGramSimple);
  AddWord(&same, 1, "god");
  AddProto(&same, 2, "*");
  AddAgree(&same, 1, 2, "word");
  EXPECT_EQ(Run(same), (V{8}));
}

TEST_F(ConstructLinkTest, LinksToAClauseColumnOtherThanDistancesAreRefused) {
  TTestGramDoc doc(kGramSimple);
  AddWord(&doc, 1, "god");
  AddWord(&doc, 2, "is");
  doc.fElements->GetColumnList(2)->fHoldsClause = true;
  TGramObject* agree = AddAgree(&doc, 1, 2, "word");
  int16_t used = 0;
  TConstructError err;
  EXPECT_FALSE(CheckConstruct(&doc, doc.fElements.get(), doc.fConnectors.get(), false, fTarget, used, err));
  EXPECT_EQ(err.fCode, 18);
  EXPECT_EQ(err.fItem, agree);
  doc.fConnectors->RemoveItem(agree);
  delete agree;
  AddWithin(&doc, 1, 2, "2");
  EXPECT_TRUE(CheckConstruct(&doc, doc.fElements.get(), doc.fConnectors.get(), false, fTarget, used, err));
}

using gramtest::TWordClause;

TEST_F(ConstructLinkTest, AClauseHangsItsInnerConstructOnItsWordSlot) {
  for (bool gap : {true, false}) {
    SCOPED_TRACE(gap);
    TTestGramDoc doc(kGramSimple);
    auto* clause = new TWordClause(&doc, 502, 3, 40, Rect{0, 0, 100, 348});
    doc.fElements->EnsureColumns(&doc, 1);
    doc.fElements->GetColumnList(1)->InsertItem(clause, nullptr, 1, 1);
    AddPlain(&doc, 1, kWordGramFirst, clause, true)->SetText("love");
    AddPlain(&doc, gap ? 3 : 2, kWordGramFirst, clause, true)->SetText("is");
    fTarget.fOptionMode = 0;
    TConstructError err;
    std::unique_ptr<TParseUnit> root = BuildConstructTree(&doc, fTarget, err);
    EXPECT_EQ(fTarget.fOptionMode, 2);
    if (gap) {
      EXPECT_EQ(root, nullptr);
      EXPECT_EQ(err.fCode, 6);
      continue;
    }
    ASSERT_NE(root, nullptr) << err.fCode;
    TTagSet* slot = root->fTerm->GetTagSet(1);
    ASSERT_NE(slot->fClauseUnit, nullptr);
    EXPECT_EQ(slot->fClauseUnit->fTerm->fNumTagSets, 2);
    // The inner words are scanned first, their hits kept for the slot.
    EXPECT_EQ(HitVersesOf(root.get()), (V{1, 3, 5, 7, 8}));
    EXPECT_GT(slot->fReferenceHits->fNumHits, 0);
  }
  // A clause text the reader refuses fails without an alert of its own.
  TTestGramDoc doc(kGramSimple);
  auto* clause = new TWordClause(&doc, 502, 1, 40, Rect{0, 0, 100, 348});
  clause->fClauseText = "zzzq";
  doc.fElements->EnsureColumns(&doc, 1);
  doc.fElements->GetColumnList(1)->InsertItem(clause, nullptr, 1, 1);
  TConstructError err;
  EXPECT_EQ(BuildConstructTree(&doc, fTarget, err), nullptr);
  EXPECT_TRUE(err.fSilent);
}

// ---- the window a search tab runs ----

class ParseGramDocTest : public ConstructTreeTest {
 protected:
  void SetUp() override {
    ConstructTreeTest::SetUp();
    SetAlertSink(&fAlerts);
    sTarget = &fTarget;
    fSavedHook = gConstructTargetHook;
    gConstructTargetHook = [](TEntryDoc*, TConstructTarget& target) {
      target = *sTarget;
      return true;
    };
  }
  void TearDown() override {
    gConstructTargetHook = fSavedHook;
    SetAlertSink(nullptr);
    ConstructTreeTest::TearDown();
  }
  static TConstructTarget* sTarget;
  TConstructTargetHook fSavedHook = nullptr;
  TRecordingAlertSink fAlerts;
};
TConstructTarget* ParseGramDocTest::sTarget = nullptr;

TEST_F(ParseGramDocTest, TheWindowHandsItsTreeToTheTabAndShowsOnlyTheFirstError) {
  TParseGramDoc doc(kGramSimple, nullptr, nullptr, false, false, true);
  int16_t topic = 0;
  doc.GetHelpTopic(topic);
  EXPECT_EQ(topic, 5);

  AddWord(&doc, 1, "love");
  bool failed = true;
  std::unique_ptr<TObj> tree(doc.RunAsSubSearch(false, nullptr, failed));
  EXPECT_FALSE(failed);
  ASSERT_NE(dynamic_cast<TParseUnit*>(tree.get()), nullptr);

  // A gap column: the first failure of a run is shown, the next only beeps.
  AddWord(&doc, 3, "god");
  int beeps = 0;
  TErrorBeepHook savedBeep = gErrorBeepHook;
  static int* sBeeps = nullptr;
  sBeeps = &beeps;
  gErrorBeepHook = [] { ++*sBeeps; };
  tree.reset(doc.RunAsSubSearch(false, nullptr, failed));
  EXPECT_TRUE(failed);
  EXPECT_EQ(tree, nullptr);
  EXPECT_EQ(fAlerts.fShown.size(), 1u);
  fTarget.fRun->fReportErrors = false;
  tree.reset(doc.RunAsSubSearch(false, nullptr, failed));
  EXPECT_TRUE(failed);
  EXPECT_EQ(fAlerts.fShown.size(), 1u);
  EXPECT_EQ(beeps, 1);
  gErrorBeepHook = savedBeep;
}

TEST_F(ParseGramDocTest, ASyntaxDatabaseTheTextLacksIsShownWithTheTabsAndTheWindowsNames) {
  TParseGramDoc doc(kGramHebrew, nullptr, nullptr, false, false, true);
  doc.SetName(u"Clauses");
  doc.fSyntaxKind = kSyntaxEtcbc;
  TTestGram* item = AddItem(&doc, 1, 501);
  fText->fLang = 3;
  fText->fTagged = true;
  fTarget.fTextLanguage = 3;
  fTarget.fTextTagged = true;
  fTarget.fTextSyntaxKind = 0;
  bool failed = false;
  std::unique_ptr<TObj> tree(doc.RunAsSubSearch(false, nullptr, failed));
  EXPECT_TRUE(failed);
  ASSERT_EQ(fAlerts.fShown.size(), 1u);
  const std::u16string& text = fAlerts.fShown[0].fText;
  EXPECT_NE(text.find(u"“Clauses”"), std::u16string::npos) << std::string(text.begin(), text.end());
  EXPECT_NE(text.find(u"“Search 1”"), std::u16string::npos);
  // Nothing in the window is to blame.
  EXPECT_FALSE(item->IsSelected());
  EXPECT_FALSE(fRun.fReportErrors);
}

TEST_F(ConstructLinkTest, ACopyOfTheWindowSearchesAsTheWindowDoes) {
  TNewGramDocHook saved = gNewGramDocHook;
  InstallParseGramDocMaker();
  TParseGramDoc doc(kGramSimple, nullptr, nullptr, false, false, true);
  doc.fSyntaxKind = kSyntaxEtcbc;
  AddWord(&doc, 1, "and");
  AddWord(&doc, 2, "love")->fNegated = true;
  AddWord(&doc, 3, "god");
  AddWithin(&doc, 1, 3, "5");
  doc.fBothDirections = true;
  doc.SetEntryBytes("and god", false);
  doc.MarkEntryModified();
  std::unique_ptr<TGramDoc> copy(doc.MakeCopy());
  gNewGramDocHook = saved;
  ASSERT_NE(dynamic_cast<TParseGramDoc*>(copy.get()), nullptr);
  EXPECT_NE(copy.get(), &doc);
  EXPECT_EQ(copy->fSyntaxKind, kSyntaxEtcbc);
  EXPECT_TRUE(copy->fBothDirections);
  EXPECT_EQ(copy->EntryBytes(), "and god");
  EXPECT_TRUE(copy->IsEntryModified());
  ASSERT_EQ(copy->fElements->fCount, 3);
  EXPECT_TRUE(copy->fElements->GetColumnList(2)->GetGramObject(1)->fNegated);
  ASSERT_EQ(copy->fConnectors->fCount, 1);
  TGramObject* link = copy->fConnectors->GetGramObject(1);
  EXPECT_EQ(link->GetStartColumn(), 1);
  EXPECT_EQ(link->GetEndColumn(), 3);
  EXPECT_EQ(link->Text(), "5");
  // Items are the copy's own.
  EXPECT_NE(link, doc.fConnectors->GetGramObject(1));
  EXPECT_EQ(Run(*copy), Run(doc)) << fErr.fList;
  // "and ... god" of verses 3 and 5, "god ... and" of verse 1; verse 8 has "love" between.
  EXPECT_EQ(Run(doc), (V{1, 3, 5}));
}

TEST_F(ParseGramDocTest, ALinkThatCannotHoldIsShownOnItsTextAndTheEntryRunsAgainLater) {
  TParseGramDoc doc(kGramSimple, nullptr, nullptr, false, false, true);
  AddWord(&doc, 1, "the");
  AddWord(&doc, 2, "heaven");
  AddWord(&doc, 3, "and");
  auto* within = new TWithinGram(&doc, Point{0, 0}, 1, 3, nullptr, true, true);
  within->SetText("1");
  doc.fConnectors->AppendItem(within);
  doc.MarkEntryCurrent();
  bool failed = false;
  std::unique_ptr<TObj> tree(doc.RunAsSubSearch(false, nullptr, failed));
  EXPECT_TRUE(failed);
  EXPECT_EQ(tree, nullptr);
  ASSERT_EQ(fAlerts.fShown.size(), 1u);
  EXPECT_EQ(fAlerts.fShown[0].fText.find(u"cannot be this close") != std::u16string::npos, true);
  EXPECT_TRUE(within->IsSelected());
  int32_t start = -1, end = -1;
  within->fText->GetSelection(start, end);
  EXPECT_EQ(start, 0);
  EXPECT_EQ(end, 1);
  EXPECT_TRUE(doc.IsEntryModified());
}

TEST_F(ParseGramDocTest, AWordTheTextLacksIsShownOnItsItem) {
  TParseGramDoc doc(kGramSimple, nullptr, nullptr, false, false, true);
  TTestGram* word = AddWord(&doc, 1, "godz");
  TConstructError err;
  BuildConstructTree(&doc, fTarget, err);
  EXPECT_LT(err.fCode, 0) << err.fCode << " the nearest word is named";
  bool failed = false;
  std::unique_ptr<TObj> tree(doc.RunAsSubSearch(false, nullptr, failed));
  EXPECT_TRUE(failed);
  ASSERT_EQ(fAlerts.fShown.size(), 1u);
  // The alert of the reader's code, never of a negative index.
  EXPECT_FALSE(fAlerts.fShown[0].fText.empty());
  EXPECT_TRUE(word->IsSelected());
  EXPECT_TRUE(doc.IsEntryModified());
}

TEST(ParseGramDocMakerTest, StartUpMakesEveryConstructWindowSearchable) {
  gramtest::TGramHooksScope hooks;
  TNewGramDocHook saved = gNewGramDocHook;
  InstallParseGramDocMaker();
  std::unique_ptr<TGramDoc> doc(NewGramDoc(kGramHebrew, nullptr, nullptr, false, false, true));
  gNewGramDocHook = saved;
  ASSERT_NE(dynamic_cast<TParseGramDoc*>(doc.get()), nullptr);
  int16_t topic = 0;
  doc->GetHelpTopic(topic);
  EXPECT_EQ(topic, 6);
}

}  // namespace
