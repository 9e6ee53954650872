// The window-words and inter-text phrase commands read from an entry, with
// another search window (a fake over a second written text) to draw on.
#include <gtest/gtest.h>

#include <algorithm>

#include "foundation/char_array.h"
#include "modules/text/version.h"
#include "modules/text/word_group.h"
#include "modules/text/word_list.h"
#include "platform/text/search_operators.h"
#include "search/entry_parser.h"
#include "search/parse_unit.h"
#include "search/phrases/phrase_commands.h"
#include "search/search_fixtures.h"
#include "search/search_term.h"
#include "search/tag_set.h"
#include "support/shipped_string_lists.h"

namespace {

class TFakeWindow : public TPhraseWindow {
 public:
  bool IsSearchTab() const override { return true; }
  bool IsSearchWindow() const override { return true; }
  bool IsDocument(const TSearchDocument* document) const override { return document == fSelf; }
  TVersion* Text() override { return fText; }
  int16_t NestedRuns() const override { return fNested; }
  bool RunIfNeeded() override {
    ++fRuns;
    return fRunSucceeds;
  }
  std::vector<int32_t> ResultVerses() override { return fVerses; }
  std::vector<int32_t> FoundWords(int16_t kind) override { return fFound; }

  TVersion* fText = nullptr;
  const TSearchDocument* fSelf = nullptr;
  int16_t fNested = 0;
  int fRuns = 0;
  bool fRunSucceeds = true;
  std::vector<int32_t> fVerses;
  std::vector<int32_t> fFound;
};

TFakeWindow* gWindow = nullptr;
TPhraseWindow* FindWindow(TSearchDocument*, const std::string& name) {
  return name == "Other" ? gWindow : nullptr;
}

constexpr int32_t kGenesis11 = -32766;

class WindowCommandsTest : public ShippedStringListsTest {
 protected:
  void SetUp() override {
    ShippedStringListsTest::SetUp();
    LoadOperatorNames();
    fText = OpenSpec(MakeWordsSpec(EnglishVerses()), fFolder.Path());
    TVerseWords other;
    other.verses = {{"god", "made", "the", "earth"}, {"earth", "and", "light"}};
    other.chapterVerses = {{2}};
    other.bookNames = {"Genesis"};
    other.bookAbbrevs = {"Gen"};
    fOther = OpenSpec(MakeWordsSpec(other), fFolder.Path(), "other.qvt");
    ASSERT_NE(fText, nullptr);
    ASSERT_NE(fOther, nullptr);
    fWindow.fText = fOther.get();
    fWindow.fVerses = {kGenesis11, kGenesis11 + 1};
    gWindow = &fWindow;
    gFindPhraseWindowHook = &FindWindow;
  }
  void TearDown() override {
    gFindPhraseWindowHook = nullptr;
    gWindow = nullptr;
    fRoot.reset();
    FreeOperatorNames();
    ShippedStringListsTest::TearDown();
  }

  // "" when parsed, else "E<index> <insert>".
  std::string Parse(const std::string& entry) {
    fDoc.fError.Reset(nullptr, 0, false);
    TCharArray chars(entry);
    TSearchRun run;
    TGetParse parser(&fDoc, nullptr, fText.get(), &chars, 0, 0, 0, false, false, run);
    bool cancelled = false;
    const bool ok = parser.Parse(cancelled);
    fRoot = parser.TakeRoot();
    if (ok) return "";
    return "E" + std::to_string(fDoc.fError.fIndex) + " " + fDoc.fError.fInsert;
  }
  int32_t Word(TVersion& text, const char* word) {
    int32_t index = 0;
    EXPECT_TRUE(text.WordListOfKind(0)->FindExactWord(word, index)) << word;
    return index;
  }

  TTempFolder fFolder;
  TFakeSearchDoc fDoc;
  TFakeWindow fWindow;
  std::unique_ptr<TVersion> fText;
  std::unique_ptr<TVersion> fOther;
  std::unique_ptr<TParseUnit> fRoot;
};

TEST_F(WindowCommandsTest, WindowWordsBecomeOneSlotInThisTextsNumbers) {
  fWindow.fFound = {Word(*fOther, "earth"), Word(*fOther, "made"), Word(*fOther, "light")};
  ASSERT_EQ(Parse("[WORDS Other]"), "");
  ASSERT_NE(fRoot, nullptr);
  ASSERT_NE(fRoot->fTerm, nullptr);
  ASSERT_EQ(fRoot->fTerm->fNumTagSets, 1);
  TTagCondition* condition = fRoot->fTerm->GetTagSet(1)->Condition(1);
  ASSERT_NE(condition, nullptr);
  EXPECT_EQ(condition->code, kPhraseWordForms);
  std::vector<int32_t> words = condition->group->HitWords();
  std::sort(words.begin(), words.end());
  std::vector<int32_t> want{Word(*fText, "earth"), Word(*fText, "light")};
  std::sort(want.begin(), want.end());
  EXPECT_EQ(words, want);
  EXPECT_EQ(fWindow.fRuns, 1);
}

TEST_F(WindowCommandsTest, WindowWordsRefusals) {
  EXPECT_EQ(Parse("[WORDS Nobody]"), "E74 Search 1");
  EXPECT_EQ(Parse("[WORDS =x Other]"), "E42 Search 1");
  EXPECT_EQ(Parse("[WORDS =K Other]"), "E135 Search 1");  // neither text has key numbers
  EXPECT_EQ(Parse("[WORDS =T Other]"), "E134 Search 1");  // nor tags
  fWindow.fSelf = &fDoc;
  EXPECT_EQ(Parse("[WORDS Other]"), "E77 Search 1");
  fWindow.fSelf = nullptr;
  fWindow.fNested = 3;
  EXPECT_EQ(Parse("[WORDS Other]"), "E77 Search 1");
  fWindow.fNested = 0;
  fWindow.fRunSucceeds = false;
  // The window reports its own failed run; nothing more is written here.
  EXPECT_NE(Parse("[WORDS Other]").substr(0, 3), "E77");
  EXPECT_LE(fDoc.fError.fIndex, 0);
}

TEST_F(WindowCommandsTest, AnInterTextPhraseTakesItsTableFromTheOtherWindow) {
  // A phrase search lists no words of its own.
  EXPECT_EQ(Parse("god [PHRASES 2,0 Other]"), "E167 ");
  ASSERT_EQ(Parse("[PHRASES 2,0 Other]"), "");
  ASSERT_NE(fRoot, nullptr);
  const TWdSequence* term = fRoot->fTerm.get();
  ASSERT_NE(term, nullptr);
  EXPECT_EQ(term->fPhraseLength, 2);
  EXPECT_EQ(term->fPhraseWindow, 2);
  EXPECT_EQ(term->fNumPhrases, 3);
  const int32_t theEarth[] = {Word(*fText, "the"), Word(*fText, "earth")};
  ASSERT_NE(term->fPhrases, nullptr);
  EXPECT_TRUE(PhraseTableHolds(*term->fPhrases, 2, theEarth));

  EXPECT_EQ(Parse("[PHRASES 2 Nobody]"), "E74 Search 1");
  fWindow.fNested = 3;
  EXPECT_EQ(Parse("[PHRASES 2 Other]"), "E77 Search 1");
}

}  // namespace

#include "modules/text/ref_list.h"
#include "search/search_run.h"

namespace {

TEST_F(WindowCommandsTest, AFinishedSearchDropsItsWordSetsUnlessTheTreeIsScannedAgain) {
  for (const bool handedOn : {false, true}) {
    SCOPED_TRACE(handedOn);
    TSearchRun run;
    run.fTreeHandedOn = handedOn;
    TSearchResult result;
    fDoc.fError.Reset(nullptr, 0, false);
    ASSERT_TRUE(RunTextSearch(&fDoc, fText.get(), "[PHRASES 2,0 Other]", run, result));
    EXPECT_GT(result.fRefs->GetCount(), 0);
    ASSERT_NE(result.fRoot, nullptr);
    const TWdSequence& term = *result.fRoot->fTerm;
    EXPECT_EQ(term.fNumPhrases, handedOn ? 3 : 0);
    ASSERT_NE(term.fPhrases, nullptr);
    EXPECT_EQ(term.fPhrases->Count() == 0, !handedOn);
  }
}

}  // namespace
