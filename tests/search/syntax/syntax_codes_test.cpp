// Decoding of syntax codes for the three syntax-database kinds.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <string_view>

#include "platform/text/search_operators.h"
#include "search/syntax/syntax_codes.h"
#include "support/string_list_fakes.h"

namespace {

class SyntaxCodesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    fSaved = gLocalizableStrResource;
    gLocalizableStrResource = &fLists;
    // The list of that number holds parse categories, never the kind letters.
    for (int16_t i = 1; i <= 5; ++i) fLists.fTexts[{3002, i}] = std::string(1, "PNARV"[i - 1]);
  }
  void TearDown() override { gLocalizableStrResource = fSaved; }
  void Set(int16_t list, int16_t index, const std::string& text) { fLists.fTexts[{list, index}] = text; }

  static std::unique_ptr<TOperatorRec> Item(int64_t code, int16_t firstDepth = 0) {
    auto item = std::make_unique<TOperatorRec>();
    item->fCode = code;
    item->fDepth->Put(firstDepth, 1);
    item->fDepth->Put(7, 16);
    return item;
  }

  TMapStrResource fLists;
  TProtoStrResource* fSaved = nullptr;
};

TEST_F(SyntaxCodesTest, GeneralKindLetterNumberedAndLevelCodes) {
  TSyntaxModifierRec r;
  DecodeGenericSyntaxCode(*Item(-5145, 4), r);
  EXPECT_EQ(r.fElement, '0');
  EXPECT_EQ(r.fLetter, 'A');
  EXPECT_EQ(r.fVariant, '5');
  EXPECT_EQ(r.fDepth, 0);

  r.Reset();
  DecodeGenericSyntaxCode(*Item(-5030, 4), r);
  EXPECT_EQ(r.fElement, 'S');
  EXPECT_EQ(r.fVariant, ' ');
  EXPECT_EQ(r.fDepth, 0);

  // Numbered: level 3, letter digit less one, options '3' set both options; depth 9 is any.
  r.Reset();
  DecodeGenericSyntaxCode(*Item(-5000 + 3213, 9), r);
  EXPECT_EQ(r.fElement, '_');
  EXPECT_EQ(r.fLevel, 3);
  EXPECT_EQ(r.fLetter, '1');
  EXPECT_TRUE(r.fSameInnerNode);
  EXPECT_TRUE(r.fWithPartner);
  EXPECT_EQ(r.fDepth, 100);
  EXPECT_EQ(r.fDepthList->Get(16), 7);

  // Level code: extra mode, letter, function, options from d1, d2, d4, d5.
  r.Reset();
  DecodeGenericSyntaxCode(*Item(-50000 + 31142, 2), r);
  EXPECT_EQ(r.fElement, 'L');
  EXPECT_EQ(r.fExtraMode, '2');
  EXPECT_EQ(r.fLetter, '0');
  EXPECT_EQ(r.fFunction, '3');
  EXPECT_FALSE(r.fSameInnerNode);
  EXPECT_TRUE(r.fWithPartner);
  EXPECT_EQ(r.fDepth, 2);

  // Below the level codes nothing is decoded.
  r.Reset();
  DecodeGenericSyntaxCode(*Item(-60000, 2), r);
  EXPECT_EQ(r.fElement, ' ');
  EXPECT_EQ(r.fDepth, 0);
}

TEST_F(SyntaxCodesTest, PhraseKindClassesByRange) {
  Set(5614, 2, "PS");
  Set(5614, 5, "Q");
  Set(5615, 2, "rP");
  struct Case {
    int64_t code;
    char cls;
    bool anyElement;
    char element;
    char element2;
  };
  const Case cases[] = {
      {-100, ' ', true, ' ', ' '},    {-102, ' ', false, 'P', 'S'},  {-105, ' ', false, 'Q', ' '},
      {-150, 'P', false, ' ', ' '},   {-8000, 'P', false, 'P', 'S'},  {-20000, 'P', false, ' ', ' '},
      {-20001, 'S', false, ' ', ' '},
      {-40000, 'N', false, ' ', ' '}, {-40001, 'L', false, ' ', ' '},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.code);
    TSyntaxModifierRec r;
    DecodePhraseSyntaxCode(*Item(c.code, 9), r);
    EXPECT_EQ(r.fClass, c.cls);
    EXPECT_EQ(r.fAnyElement, c.anyElement);
    if (c.element != ' ') {
      EXPECT_EQ(r.fElement, c.element);
      EXPECT_EQ(r.fElement2, c.element2);
    }
    EXPECT_EQ(r.fDepth, 9);  // no "any depth" in this kind
  }
}

TEST_F(SyntaxCodesTest, PhraseKindSubphraseAndLevelFields) {
  Set(5615, 2, "rP");
  TSyntaxModifierRec r;
  // n = 31 - 10 = 21: relation 2, case as written; d4 '1' same inner node.
  DecodePhraseSyntaxCode(*Item(-30000 + 3101), r);
  EXPECT_EQ(r.fClass, 'S');
  EXPECT_EQ(r.fElement, 'P');
  EXPECT_FALSE(r.fAnyCase);
  EXPECT_TRUE(r.fSameInnerNode);
  r.Reset();
  DecodePhraseSyntaxCode(*Item(-30000 + 3200), r);  // n = 22: lower case
  EXPECT_EQ(r.fElement, 'p');
  r.Reset();
  DecodePhraseSyntaxCode(*Item(-30000 + 1000), r);  // n = 0: any element, any case
  EXPECT_TRUE(r.fAnyElement);
  EXPECT_TRUE(r.fAnyCase);

  r.Reset();
  DecodePhraseSyntaxCode(*Item(312053201 - 1000000000LL), r);
  EXPECT_EQ(r.fClass, 'L');
  EXPECT_EQ(r.fLevelKind, 2);
  EXPECT_EQ(r.fLevelValue, 12);
  EXPECT_EQ(r.fFunctionNumber, 5);
  EXPECT_EQ(r.fThirdLetterMode, 3);
  EXPECT_EQ(r.fCaseMode, 2);
  EXPECT_TRUE(r.fSameInnerNode);

  r.Reset();
  DecodePhraseSyntaxCode(*Item(-40000 + 11), r);
  EXPECT_EQ(r.fClass, 'N');
  EXPECT_EQ(r.fLevelKind, 1);
  EXPECT_TRUE(r.fSameInnerNode);
}

int64_t ElementCode(const std::string& digits) { return std::stoll(digits) - kSyntax4CodeBase; }

TEST_F(SyntaxCodesTest, ElementKindFieldsDepthAndMarks) {
  Set(3012, 3, "Dx");
  Set(3032, 2, "m");
  Set(3142, 3, "Cmode");
  TSyntaxModifierRec r;
  // D, letter 3, mark 2 with mode 2, same inner node (d14).
  DecodeElementSyntaxCode(*Item(ElementCode("103000000022010"), 9), r);
  EXPECT_EQ(r.fElementRec->fKind, 'D');
  EXPECT_EQ(r.fElementRec->fLetter, 'D');
  EXPECT_EQ(r.fElementRec->fMarkLetter, 'm');
  EXPECT_EQ(r.fElementRec->fMarkMode, 'C');
  EXPECT_TRUE(r.fSameInnerNode);
  EXPECT_EQ(r.fDepth, 100);

  // T and W leave the depth alone.
  for (const char* digits : {"600000000000000", "710000000000000"}) {
    SCOPED_TRACE(digits);
    r.Reset();
    DecodeElementSyntaxCode(*Item(ElementCode(digits), 9), r);
    EXPECT_EQ(r.fDepth, 0);
  }
  EXPECT_EQ(r.fElementRec->fKind, 'W');
  EXPECT_EQ(r.fElementRec->fLetter, 'D');

  // A missing kind entry decodes to a letter no record holds.
  r.Reset();
  DecodeElementSyntaxCode(*Item(ElementCode("900000000000000")), r);
  EXPECT_EQ(r.fElementRec->fKind, '\0');
}

TEST_F(SyntaxCodesTest, ElementKindLettersComeFromTheCodeNotTheParseCategoryList) {
  const std::string_view kinds = "DLPRSTW";
  for (size_t k = 0; k < kinds.size(); ++k) {
    TSyntaxModifierRec r;
    DecodeElementSyntaxCode(*Item(ElementCode(std::to_string(k + 1) + "00000000000000")), r);
    EXPECT_EQ(r.fElementRec->fKind, kinds[k]) << k + 1;
  }
}

TEST_F(SyntaxCodesTest, ElementKindPhrasePairsAreCompleted) {
  Set(3102, 1, "S");
  Set(3102, 2, "V");
  Set(3112, 1, "n");
  Set(3112, 2, "a");
  Set(3112, 3, "*");
  Set(3112, 4, "xy");
  Set(3122, 1, "q");
  Set(3132, 1, "b");
  struct Case {
    const char* digits;
    const char* pair;
  };
  const Case cases[] = {
      {"302010001000000", "bn"},  // "n" gets B before it
      {"302010000000000", "*n"},  // without B a star
      {"302020100000000", "aq"},  // a letter gets A after it
      {"302020000000000", "a*"},
      {"302030001000000", "*b"},  // "*" gets B
      {"302040101000000", "xy"},  // two letters stay
      {"301000001000000", "b*"},  // no pair, letter S: B and a star
      {"302000100000000", "q*"},  // no pair, other letter: A first
      {"302000001000000", "*b"},
      {"302000000000000", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.digits);
    TSyntaxModifierRec r;
    DecodeElementSyntaxCode(*Item(ElementCode(c.digits)), r);
    EXPECT_EQ(r.fElementRec->fKind, 'P');
    EXPECT_EQ(r.fElementRec->fPair, c.pair);
  }
}

}  // namespace
