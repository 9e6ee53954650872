// Syntax items of search entries: single names, alternatives joined by ",",
// function lists and attribute items, and their errors.
#include <gtest/gtest.h>

#include <map>
#include <utility>
#include <vector>

#include "foundation/char_array.h"
#include "modules/text/version.h"
#include "modules/text/word_group.h"
#include "platform/text/search_operators.h"
#include "search/search_fixtures.h"
#include "search/search_term.h"
#include "search/syntax/syntax_items.h"
#include "search/tag_set.h"
#include "support/shipped_string_lists.h"

namespace {

// The shipped lists with some entries replaced.
class TOverlayStrResource : public TProtoStrResource {
 public:
  void FindListString(int16_t listId, int16_t index, std::string& text, bool& found) override {
    auto it = fTexts.find({listId, index});
    if (it != fTexts.end()) {
      text = it->second;
      found = true;
      return;
    }
    fBase->FindListString(listId, index, text, found);
  }
  TProtoStrResource* fBase = nullptr;
  std::map<std::pair<int16_t, int16_t>, std::string> fTexts;
};

class SyntaxItemsTest : public ShippedStringListsTest {
 protected:
  void SetUp() override {
    ShippedStringListsTest::SetUp();
    LoadOperatorNames();
    fOverlay.fBase = gLocalizableStrResource;
    gLocalizableStrResource = &fOverlay;
    fOverlay.fTexts[{5507, 16}] = "Functions";
    fOverlay.fTexts[{5605, 31}] = "Functions";
    fOverlay.fTexts[{3500, 10}] = "Attributes";
    fOverlay.fTexts[{3160, 1}] = "masculine";
    fOverlay.fTexts[{3160, 2}] = "feminine";
    fOverlay.fTexts[{3170, 1}] = "plural";
    fOverlay.fTexts[{3170, 2}] = "singular";
    fOverlay.fTexts[{3180, 5}] = "perfect";
    fOverlay.fTexts[{3180, 6}] = "perf";
    for (int16_t i = 3; i <= 9; ++i) fOverlay.fTexts[{3170, i}] = "x" + std::to_string(i);
    fOverlay.fTexts[{3170, 10}] = "passive";
    fOverlay.fTexts[{3200, 3}] = "construct";
    fText = OpenSpec(MakeWordsSpec(EnglishVerses()), fFolder.Path());
    ASSERT_NE(fText, nullptr);
    fText->fTagged = true;
    fText->fLang = 3;
  }
  void TearDown() override {
    fText.reset();
    FreeOperatorNames();
    ShippedStringListsTest::TearDown();
  }

  void UseKind(int16_t kind) {
    fText->fModuleName = kind == 4 ? "HebSyntax2" : kind == 3 ? "HebSyntaxA" : "Tagged";
  }

  // Reads one word slot; the error index, or 0.
  int16_t Read(const std::string& entry, int filledSlots = 0) {
    fDoc.fError.Reset(nullptr, 0, false);
    fTerm = std::make_unique<TWdSequence>();
    for (int n = 0; n < filledSlots; ++n) fTerm->AddTagSet(new TTagSet());
    TCharArray chars(entry);
    TSearchRun run;
    TParseBuild build(&chars, static_cast<int16_t>(entry.size()), 0, fText.get(), &fDoc, false, &run);
    int16_t position = 0;
    int16_t error = 0;
    bool atEnd = false;
    build.ReadWordSlot(position, error, atEnd, true, fTerm.get(), &fDoc);
    return error;
  }

  // The codes of condition c of slot s.
  std::vector<int64_t> Codes(int32_t s = 1, int32_t c = 1) const {
    std::vector<int64_t> codes;
    const TTagSet* slot = fTerm->GetTagSet(s);
    const TTagCondition* condition = slot != nullptr ? slot->Condition(c) : nullptr;
    if (condition == nullptr || condition->code != kCondSyntax) return codes;
    for (int32_t n = 1; n <= SyntaxItemCount(*condition->group); ++n) codes.push_back(SyntaxItem(*condition->group, n)->fCode);
    return codes;
  }

  TTempFolder fFolder;
  TFakeSearchDoc fDoc;
  TOverlayStrResource fOverlay;
  std::unique_ptr<TVersion> fText;
  std::unique_ptr<TWdSequence> fTerm;
};

TEST_F(SyntaxItemsTest, NamesBecomeConditionsAlternativesOrFurtherConditions) {
  UseKind(0);
  ASSERT_EQ(Read("[Subject_2]"), 0);
  EXPECT_EQ(Codes(), (std::vector<int64_t>{-5030}));
  const TTagSet* slot = fTerm->GetTagSet(1);
  EXPECT_EQ(SyntaxItem(*slot->Condition(1)->group, 1)->fDepth->Get(1), 2);

  ASSERT_EQ(Read("([Subject],[Object])"), 0);
  EXPECT_EQ(fTerm->fNumTagSets, 1);
  EXPECT_EQ(Codes(), (std::vector<int64_t>{-5030, -5050}));

  ASSERT_EQ(Read("[Subject]@-[Object]"), 0);
  ASSERT_EQ(fTerm->GetTagSet(1)->fCount, 2);
  EXPECT_TRUE(fTerm->GetTagSet(1)->Condition(2)->negated);
  EXPECT_EQ(Codes(1, 2), (std::vector<int64_t>{-5050}));

  // A seventeenth alternative is refused.
  std::string entry = "([Subject]";
  for (int i = 0; i < 16; ++i) entry += ",[Object]";
  EXPECT_EQ(Read(entry + ")"), 153);
}

TEST_F(SyntaxItemsTest, FunctionListsAppendTheCodesOfEachName) {
  UseKind(0);
  ASSERT_EQ(Read("[Functions subj, Obj]"), 0);
  EXPECT_EQ(fTerm->fNumTagSets, 1);
  EXPECT_EQ(Codes(), (std::vector<int64_t>{-5030, -2800, -38960, -5050, -2600, -38980}));

  UseKind(3);
  ASSERT_EQ(Read("[Functions predicate]"), 0);
  EXPECT_EQ(Codes().size(), 12u);
  // Twelve and eight codes pass the sixteen a group holds.
  EXPECT_EQ(Read("[Functions predicate, subject]"), 153);

  // A term that already holds the most word slots takes no list of its own.
  UseKind(0);
  EXPECT_EQ(Read("[Functions subject]", kMaxTermSlots), 84);
  EXPECT_EQ(fTerm->fNumTagSets, kMaxTermSlots);

  struct Case {
    const char* entry;
    int16_t error;
  };
  const Case errors[] = {{"[Functions ]", 189}, {"[Functions subject, nothing]", 190}};
  UseKind(0);
  for (const Case& c : errors) {
    SCOPED_TRACE(c.entry);
    EXPECT_EQ(Read(c.entry), c.error);
  }
}

TEST_F(SyntaxItemsTest, AttributeItemsWriteTheirWordsIntoTheCode) {
  UseKind(4);
  struct Case {
    const char* entry;
    int16_t error;
    int64_t digits;
    const char* insert;
  };
  const Case cases[] = {
      {"[Attributes]", 0, 6000000000, ""},
      {"[Attributes fem plural]", 0, 6201000000, ""},
      {"[Attributes perfect construct]", 0, 6000050030, ""},
      {"[Attributes perf]", 0, 6000060000, ""},  // a whole entry wins over a longer one
      {"[Attributes passive]", 0, 6010000000, ""},
      {"[Attributes per]", 198, 0, "per"},
      {"[Attributes plural odd]", 199, 0, "odd"},
      {"[Nothing]", 9, 0, "Nothing"},  // not a syntax name of this database either
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.entry);
    EXPECT_EQ(Read(c.entry), c.error);
    if (c.error == 0) {
      EXPECT_EQ(Codes(), (std::vector<int64_t>{c.digits - kSyntax4CodeBase}));
    } else {
      EXPECT_EQ(fDoc.fError.fInsert, c.insert);
      const std::string entry = c.entry;
      if (c.error != 9) {
        EXPECT_EQ(fDoc.fError.fStart, static_cast<int32_t>(entry.find(c.insert, 12)));
      }
    }
  }
}

}  // namespace
