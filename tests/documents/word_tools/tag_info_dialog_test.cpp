// The tag information dialog without its window: the tag its rows build,
// values added with shift held, the rules that disable rows, and reading a
// tag given at the start.

#include "documents/word_tools/tag_info_dialog.h"

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "documents/entry/entry_doc.h"
#include "platform/text/string_lists.h"
#include "support/string_list_fakes.h"

namespace {

class TEntryOwner : public TTextViewController {
 public:
  TEntryOwner() : TTextViewController(nullptr, 1) {}
  void InsertIntoEntry(const std::string& text, int32_t flags) override {
    fInserted.push_back(text);
    fFlags = flags;
  }
  std::vector<std::string> fInserted;
  int32_t fFlags = 0;
};

// Rows as an untranslated interface shows them: a popup's text is its entry's own text.
class TTestTagDialog : public TTagInfoDialog {
 public:
  using TTagInfoDialog::TTagInfoDialog;
  void Choose(int16_t n, int32_t entry, bool shift = false) {
    fChecked[n] = fValue[n];
    fValue[n] = entry;
    ChooseValue(n, shift);
    fChecked[n] = entry;
  }
  void Close() override { ++fCloses; }
  int32_t PopupValue(int16_t n) override { return fValue[n]; }
  std::u16string PopupText(int16_t n) override { return fValue[n] >= 1 ? Untranslated(n, static_cast<int16_t>(fValue[n])) : u""; }
  int32_t PopupCheckedEntry(int16_t n) override { return fChecked[n]; }
  void SetPopupValue(int16_t n, int32_t k) override { fValue[n] = fChecked[n] = k; }
  bool IsPopupDisabled(int16_t n) override { return fDisabled[n]; }
  void SetPopupDisabled(int16_t n, bool disabled) override { fDisabled[n] = disabled; }
  bool IsNegated(int16_t n) override { return fNegated[n]; }
  void SetNegated(int16_t n, bool on) override { fNegated[n] = on; }
  void ShowNegation(int16_t n, bool shown) override { fNegationShown[n] = shown; }
  void RedrawRow(int16_t) override {}
  std::array<int32_t, 10> fValue{};
  std::array<int32_t, 10> fChecked{};
  std::array<bool, 10> fDisabled{};
  std::array<bool, 10> fNegated{};
  std::array<bool, 10> fNegationShown{};
  int fCloses = 0;
};

class TagInfoDialogTest : public ::testing::Test {
 protected:
  void SetUp() override {
    for (int16_t family : {5000, 6000}) {
      Put(family, {"verb", "", "noun", "", "participle"});
      // Names of parts of speech 1, 3 and 5; the catalogue and its value lists.
      Put(family + 10, {"person", "number", "case"});
      Put(family + 30, {"person", "number", "case"});
      Put(family + 50, {"person", "number", "case", "tense"});
      Put(family + 200, {"person", "number", "case", "tense"});
      Put(family + 201, {"first person", "second person", "third person"});
      Put(family + 202, {"singular", "plural", "dual"});
      Put(family + 203, {"nominative", "genitive", "neuter"});
      Put(family + 204, {"present", "past"});
    }
    gLocalizableStrResource = &fLists;
  }
  void TearDown() override { gLocalizableStrResource = nullptr; }
  void Put(int16_t list, const std::vector<std::string>& texts) {
    for (size_t i = 0; i < texts.size(); ++i) fLists.fTexts[{list, static_cast<int16_t>(i + 1)}] = texts[i];
  }
  TTagInfoArgs Args(int16_t pos, bool family5000) {
    TTagInfoArgs args;
    args.owner = &fOwner;
    args.scheme.partOfSpeech = pos;
    args.scheme.family5000 = family5000;
    return args;
  }
  TMapStrResource fLists;
  TEntryOwner fOwner;
};

}  // namespace

TEST_F(TagInfoDialogTest, TheTagTakesTheSearchSyntaxOfEachFamily) {
  struct Case {
    bool family5000;
    const char* want;
  };
  const Case cases[] = {{false, "[NOUN firstPerson -singular] "}, {true, "[NOUN first person -singular]"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.want);
    TTestTagDialog dialog(Args(3, c.family5000));
    dialog.Setup();
    ASSERT_EQ(dialog.attributeCount, 3);
    dialog.Choose(1, 2);
    dialog.Choose(2, 2);
    dialog.fNegated[2] = true;
    fOwner.fInserted.clear();
    dialog.InsertAndClose();
    EXPECT_EQ(fOwner.fInserted, std::vector<std::string>{c.want});
    EXPECT_EQ(fOwner.fFlags, kInsertRestyle | '@');
    EXPECT_EQ(dialog.fCloses, 1);
  }
}

TEST_F(TagInfoDialogTest, ShiftAddsThePreviousValueAndTheBlankEntryClearsTheRow) {
  TTestTagDialog dialog(Args(3, false));
  dialog.Setup();
  dialog.Choose(1, 2);
  EXPECT_TRUE(dialog.fNegationShown[1]);
  dialog.Choose(1, 3, true);
  EXPECT_EQ(dialog.extraValues[0], u"first person");
  EXPECT_EQ(dialog.BuildTag(), u"[NOUN (secondPerson, firstPerson)]");
  EXPECT_TRUE(dialog.Has(1, 2));
  EXPECT_TRUE(dialog.Has(1, 3));
  EXPECT_FALSE(dialog.Has(1, 4));

  // Choosing the first value again with shift swaps them back.
  dialog.Choose(1, 2, true);
  EXPECT_EQ(dialog.fValue[1], 2);
  EXPECT_EQ(dialog.extraValues[0], u"second person");

  dialog.Choose(1, 4, true);
  EXPECT_EQ(dialog.extraValues[0], u"second person, first person");
  // Without shift a choice drops the extra values.
  dialog.Choose(1, 3);
  EXPECT_EQ(dialog.extraValues[0], u"");

  dialog.Choose(1, 2, true);
  dialog.fNegated[1] = true;
  dialog.Choose(1, 1, true);
  EXPECT_EQ(dialog.extraValues[0], u"");
  EXPECT_FALSE(dialog.fNegationShown[1]);
  EXPECT_EQ(dialog.BuildTag(), u"[NOUN]");
}

TEST_F(TagInfoDialogTest, DisabledRowsAndNamelessPartsOfSpeech) {
  TTestTagDialog dialog(Args(3, false));
  dialog.Setup();
  dialog.Choose(1, 4);
  dialog.Choose(2, 3);
  dialog.fDisabled[1] = true;  // a rule disabled the row after it got its value
  EXPECT_EQ(dialog.BuildTag(), u"[NOUN plural]");

  fLists.fTexts.erase({6000, 3});
  TTestTagDialog bare(Args(3, false));
  bare.Setup();
  bare.Choose(1, 4);
  bare.Choose(2, 3);
  EXPECT_EQ(bare.BuildTag(), u"thirdPerson plural");
}

TEST_F(TagInfoDialogTest, RowsOfParticiplesFollowTheFirstRowAndItsNegation) {
  struct Case {
    const char* what;
    int32_t entry;
    bool negated;
    std::array<bool, 3> disabled;  // rows 2, 3, 4
  };
  const Case cases[] = {
      {"first person", 2, false, {false, false, false}},
      {"second person", 3, false, {true, true, true}},
      {"third person", 4, false, {true, false, false}},
      {"negated", 2, true, {true, true, true}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TTagInfoArgs args = Args(5, false);
    args.scheme.kindFour = true;  // keeps all four rows
    TTestTagDialog dialog(args);
    dialog.Setup();
    ASSERT_EQ(dialog.attributeCount, 4);
    dialog.Choose(1, c.entry);
    dialog.fNegated[1] = c.negated;
    dialog.ToggleNegation(1);
    EXPECT_EQ(dialog.fDisabled[2], c.disabled[0]);
    EXPECT_EQ(dialog.fDisabled[3], c.disabled[1]);
    EXPECT_EQ(dialog.fDisabled[4], c.disabled[2]);
  }
}

TEST_F(TagInfoDialogTest, AStartingTagSetsThePopupsAndSkipsAmbiguousTokens) {
  TTestTagDialog dialog(Args(3, false));
  dialog.Setup();
  dialog.ParseInitialTag(u"[NOUN -plural firstp third n]");
  EXPECT_EQ(dialog.fValue[2], 3);
  EXPECT_TRUE(dialog.fNegated[2]);
  EXPECT_TRUE(dialog.fNegationShown[2]);
  EXPECT_EQ(dialog.fValue[1], 2);
  EXPECT_FALSE(dialog.fNegated[1]);
  // A row that has a value takes the next one as an extra value.
  EXPECT_EQ(dialog.extraValues[0], u"third person");
  // "n" fits two values of row 3.
  EXPECT_EQ(dialog.fValue[3], 0);
  EXPECT_EQ(dialog.BuildTag(), u"[NOUN (firstPerson, thirdPerson) -plural]");
}

TEST_F(TagInfoDialogTest, ALongNameListStillGivesNineRows) {
  std::vector<std::string> names;
  for (int i = 1; i <= 12; ++i) names.push_back("attribute " + std::to_string(i));
  Put(6030, names);
  TTestTagDialog dialog(Args(3, false));
  dialog.Setup();
  EXPECT_EQ(dialog.attributeCount, kMaxTagRows);
  EXPECT_EQ(dialog.attributeNames.size(), 9u);
  EXPECT_EQ(dialog.rowRects.size(), 9u);
  dialog.ParseInitialTag(u"[NOUN anything]");
  EXPECT_EQ(dialog.BuildTag(), u"[NOUN]");
}

TEST_F(TagInfoDialogTest, TheFifthRowOfTheEleventhPartOfSpeechRulesRowsOneTwoAndSixToEight) {
  fLists.fTexts[{5000, 11}] = "adverb";
  Put(5110, {"r1", "r2", "r3", "r4", "r5", "r6", "r7", "r8"});
  Put(5200, {"person", "number", "case", "tense", "r1", "r2", "r5", "r7"});
  Put(5205, {"near", "far"});
  Put(5206, {"alpha", "beta"});
  Put(5207, {"v1", "v2", "v3", "v4", "v5", "v6", "v7", "v8", "v9"});
  Put(5208, {"alpha", "beta"});
  struct Case {
    const char* what;
    int32_t entry;
    bool negated;
    bool firstRowsOff, laterRowsOff;
  };
  const Case cases[] = {
      {"entry 6", 6, false, true, true},
      {"entry 7", 7, false, true, false},
      {"entry 7 negated", 7, true, true, true},
      {"entry 2", 2, false, false, true},
      {"entry 2 negated", 2, true, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TTestTagDialog dialog(Args(11, true));
    dialog.Setup();
    ASSERT_EQ(dialog.attributeCount, 8);
    dialog.Choose(5, c.entry);
    dialog.fNegated[5] = c.negated;
    dialog.ToggleNegation(5);
    EXPECT_EQ(dialog.fDisabled[1], c.firstRowsOff);
    EXPECT_EQ(dialog.fDisabled[2], c.firstRowsOff);
    for (int16_t row : {6, 7, 8}) EXPECT_EQ(dialog.fDisabled[row], c.laterRowsOff);
  }

  // With the seventh value of row 5, a value read into row 2 belongs to row 7.
  TTestTagDialog parsed(Args(11, true));
  parsed.Setup();
  parsed.ParseInitialTag(u"[ADVERB -alpha v6]");
  EXPECT_EQ(parsed.fValue[5], 7);
  EXPECT_EQ(parsed.fValue[2], 1);
  EXPECT_EQ(parsed.fValue[7], 2);
  EXPECT_TRUE(parsed.fNegated[7]);
  EXPECT_FALSE(parsed.fNegationShown[2]);
  EXPECT_EQ(parsed.BuildTag(), u"[ADVERB v6 -alpha]");
}

TEST_F(TagInfoDialogTest, TheSecondRowOfTheSeventhPartOfSpeechRulesTheRowsBelow) {
  Put(6070, {"n1", "mood", "n3", "n4", "n5", "n6", "n7", "n8", "n9", "n10"});
  Put(6200, {"person", "number", "case", "tense", "mood"});
  Put(6205, {"m1", "m2", "m3", "m4", "m5", "m6", "m7", "m8", "m9"});
  struct Case {
    const char* what;
    bool masoretic;
    int32_t entry;
    bool negated;
    std::array<bool, 6> disabled;  // rows 3 to 8
  };
  const Case cases[] = {
      {"blank", false, 1, false, {false, false, false, false, true, false}},
      {"first group", false, 3, false, {false, false, false, false, true, false}},
      {"second group", false, 6, false, {true, true, true, false, true, false}},
      {"first group negated", false, 3, true, {true, true, true, false, true, false}},
      {"Masoretic, third group", true, 8, false, {true, false, false, false, false, true}},
      {"Masoretic, first group", true, 3, false, {false, false, false, true, false, false}},
      {"Masoretic, blank", true, 1, false, {false, false, false, false, false, false}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TTagInfoArgs args = Args(7, false);
    args.scheme.masoretic = c.masoretic;
    TTestTagDialog dialog(args);
    dialog.Setup();
    ASSERT_EQ(dialog.attributeCount, 8);
    dialog.Choose(2, c.entry);
    dialog.fNegated[2] = c.negated;
    dialog.ToggleNegation(2);
    for (int16_t row = 3; row <= 8; ++row) EXPECT_EQ(dialog.fDisabled[row], c.disabled[row - 3]) << "row " << row;
  }
}
