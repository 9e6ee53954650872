#include "panes/tagparse/syntax_labels.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "foundation/string_arrays.h"
#include "framework/strings_file.h"
#include "modules/text/words/syntax_word_info.h"
#include "platform/services/alert_utils.h"
#include "platform/text/string_lists.h"
#include "support/string_list_fakes.h"

namespace {

TEST(DetailSizes, StepsGiveTheTableSizes) {
  struct Case {
    int16_t step;
    bool same;
    int16_t text, small, word;
  };
  const Case cases[] = {{0, false, 18, 14, 24}, {4, false, 18, 14, 24}, {9, false, 18, 14, 24},
                        {-3, false, 18, 14, 24}, {1, false, 10, 8, 16},  {2, false, 14, 10, 18},
                        {7, false, 30, 21, 42},  {7, true, 30, 21, 30},  {4, true, 18, 14, 18}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.step << (c.same ? " same" : ""));
    int16_t text = 0, small = 0, word = 0;
    GetTextPointSizes(c.step, c.same, text, small, word);
    EXPECT_EQ(text, c.text);
    EXPECT_EQ(small, c.small);
    EXPECT_EQ(word, c.word);
  }
}

TEST(SyntaxDatabases, KindByNameAndLanguage) {
  struct Case {
    const char* name;
    bool greek;
    int16_t want;
  };
  const Case cases[] = {{"HebSyntax2", true, 0},  {"HebSyntax2", false, 4}, {"HebSyntax", false, 3},
                        {"HebSyntaxB", false, 3}, {"HebSynt", false, 0},    {"hebsyntax", false, 0},
                        {"", false, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(GetSyntaxDatabaseKind(nullptr, c.name, c.greek), c.want);
  }
}

TEST(SyntaxDatabases, PartOfSpeechIndexes) {
  EXPECT_EQ(GetPartOfSpeechIndex('V', true), 8);
  EXPECT_EQ(GetPartOfSpeechIndex('V', false), 6);
  EXPECT_EQ(GetPartOfSpeechIndex('S', false), 14);
  EXPECT_EQ(GetPartOfSpeechIndex('?', true), 0);
  EXPECT_EQ(GetPartOfSpeechIndex('?', false), 2);
}

// The labels read the shipped English lists.
class SyntaxLabelTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    SetStringsResourcesFolder(QVN_RESOURCES_DIR);
    sLocal = new TStrResource("MyLocalizable.strings");
    SetStringsResourcesFolder("");
  }
  static void TearDownTestSuite() {
    delete sLocal;
    sLocal = nullptr;
  }
  void SetUp() override {
    ASSERT_TRUE(sLocal->fLoadError.empty()) << sLocal->fLoadError;
    fSaved = gLocalizableStrResource;
    gLocalizableStrResource = sLocal;
  }
  void TearDown() override { gLocalizableStrResource = fSaved; }

  static int32_t Count(int16_t list) {
    std::unique_ptr<TStrArray> items(GetListStringArray(list));
    return items->Count();
  }

  static TStrResource* sLocal;
  TProtoStrResource* fSaved = nullptr;
};
TStrResource* SyntaxLabelTest::sLocal = nullptr;

TEST_F(SyntaxLabelTest, CodeTablesHaveThreeListsOfOneLength) {
  const int16_t triples[] = {3000, 3010, 3020, 3025, 3030, 3040, 3050, 3060, 3070, 3075, 3080,
                             3090, 3100, 3110, 3120, 3130, 3140, 3160, 3170, 3180, 3190, 3200};
  for (int16_t n : triples) {
    SCOPED_TRACE(n);
    EXPECT_GT(Count(n), 0);
    EXPECT_EQ(Count(n), Count(static_cast<int16_t>(n + 1)));
    EXPECT_EQ(Count(n), Count(static_cast<int16_t>(n + 2)));
  }
  EXPECT_GE(Count(5507), 20);
  EXPECT_GE(Count(5509), 20);
  EXPECT_GE(Count(5510), 20);
  EXPECT_GE(Count(5610), 56);
  EXPECT_EQ(Count(5610), Count(5611));
  EXPECT_GE(Count(3100), 10);
  EXPECT_EQ(Count(5604), Count(5609));
}

TEST_F(SyntaxLabelTest, ParseCodesAreDescribedFieldByField) {
  struct Case {
    const char* a;
    const char* b;
    const char* c;
    const char* want;
  };
  const Case cases[] = {
      {"N", "C", "MS-a", "noun com. m.s. abs. "},
      {"N", "C", "0S-a", "noun com. abs. "},          // a piece starting with 0 is left out
      {"A", "D", "MS-G", "adj. descr. m.s. "},        // G is no case
      {"A", "D", "MS-n", "adj. descr. m.s. nom. (var.)"},  // a small letter for a capital code
      {"R", "P", "3P-SFE-D", "pron. pers. 3rd sing. fem. dat. "},
      {"V", "Q", "pf-s", "verb simple act. perf. suff. "},
      {"V", "P", "wa-a", "verb int. act. seq. w. art. abs. "},
      {"V", "P", "w3-a", "verb int. act. seq. 3s suff. abs. "},
      {"V", "S", "1N-a", "verb shaph. parag. n 1s suff. abs. "},
      {"V", "S", "1x-a", "verb shaph. abs. "},  // no verb form "1x"
      {"Z", "C", "MS-a", ""},
      {"", "", "", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.a << c.b << "," << c.c);
    EXPECT_EQ(DescribeParseCode(c.a, c.b, c.c), c.want);
  }
  std::string text;
  FormatParseCode("N", "C", "MS-a", text, true);
  EXPECT_EQ(text, "NC,MS-a");
  FormatParseCode("N", "C", "MS-a", text, false);
  EXPECT_EQ(text, "NC,MS-a - noun com. m.s. abs. ");
}

TEST_F(SyntaxLabelTest, SyntaxLabelsFromCodes) {
  struct Case {
    const char* code;
    const char* second;
    int32_t levels;
    bool compact, alternative;
    const char* want;
  };
  const Case cases[] = {
      {"S", "", 0, false, false, "Subject"},
      {"(A", "", 0, false, false, "Indirect object"},  // item 6, the rest in small letters
      {"I", "", 0, false, false, ""},
      {"P", "", 0, true, false, "Pred"},
      {"S", "", 0, false, true, "Subject"},
      {"N", "S", 1, false, false, "Sentence\rSubject"},
      {"N", "S", 1, true, false, "Sent"},
      {"L", "Q", 0, false, false, "Node"},
      {"?", "", 0, false, false, ""},
      {"", "", 0, false, false, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.code << "/" << c.second);
    std::string text = "old";
    GetSyntaxLabel(c.code, c.second, c.levels, text, c.compact, c.alternative);
    EXPECT_EQ(text, c.want);
  }
}

TEST_F(SyntaxLabelTest, ClauseLabelsWithPersonAndState) {
  std::string text;
  GetClauseLabel("P", "C", "", text, false, false, 0);
  EXPECT_EQ(text, "Predicate Complement");
  GetClauseLabel("P", "C", "", text, false, true, 0);
  EXPECT_EQ(text, "PCmpl");
  GetClauseLabel("N", "", "x031", text, false, false, 0);
  EXPECT_EQ(text, "Noun Phrase (singular)\rdefective clause");
  GetClauseLabel("N", "", "NmCl", text, true, false, 3);
  EXPECT_EQ(text, "Noun Phrase (singular, plural)\rnominal clause");
  GetClauseLabel("Y", "t", "", text, false, false, 0);
  EXPECT_EQ(text, "Clause (temporal, marked)");
  GetClauseLabel("Y", "?", "", text, false, false, 0);
  EXPECT_EQ(text, "");
  GetClauseLabel("Z", "", "", text, false, false, 0);
  EXPECT_EQ(text, "");
}

TEST_F(SyntaxLabelTest, WordSyntaxTextOfTheGeneralDatabase) {
  TSyntaxArray syntax;
  auto* subject = new TTellwickWdInfo();
  subject->fD = 1;
  subject->fBracketLabels[0] = 'S';
  syntax.Add(subject);
  auto* node = new TTellwickWdInfo();
  node->fD = 1;
  node->fBracketLabels[0] = 'N';
  syntax.Add(node);
  auto* blank = new TTellwickWdInfo();
  blank->fL = 1;
  syntax.Add(blank);
  std::string text;
  GetWordSyntaxText(1, kSyntaxDatabaseGeneral, syntax, text, false, false);
  EXPECT_EQ(text, "(Subject)");
  GetWordSyntaxText(1, kSyntaxDatabaseGeneral, syntax, text, true, false);
  EXPECT_EQ(text, " (Subject)");
  GetWordSyntaxText(1, kSyntaxDatabaseGeneral, syntax, text, true, true);
  EXPECT_EQ(text, "Subj");
  GetWordSyntaxText(2, kSyntaxDatabaseGeneral, syntax, text, true, false);
  EXPECT_EQ(text, "");
  GetWordSyntaxText(3, kSyntaxDatabaseGeneral, syntax, text, true, false);
  EXPECT_EQ(text, "");
  // Outside the array, or a kind whose word information is another dialect.
  GetWordSyntaxText(9, kSyntaxDatabaseGeneral, syntax, text, true, false);
  EXPECT_EQ(text, "");
  GetWordSyntaxText(1, kSyntaxDatabaseSecondHebrew, syntax, text, true, false);
  EXPECT_EQ(text, "");
  syntax.Clear();
}

TEST_F(SyntaxLabelTest, ThirdDatabaseWordCodes) {
  std::string text;
  FormatAfWordCodes('H', 'C', ' ', 'q', "subj", text);
  EXPECT_EQ(text, "head content subj. quot.");
  FormatAfWordCodes('?', '?', ' ', ' ', "", text);
  EXPECT_EQ(text, "");
}

TEST_F(SyntaxLabelTest, PhraseFunctionsOfTheThirdDatabase) {
  TSyntaxArray syntax;
  auto* word = new TAFWdInfo();
  word->fD = 4;
  word->fElementKinds[1] = 'S';
  word->fElementTypes[1] = 'O';
  word->fCodeLetters[0][1] = 'o';
  word->fCodeLetters[1][1] = 'i';
  word->fElementKinds[2] = 'P';  // phrases are stepped over
  word->fTextChars = {'H', 'C', ' ', 'q'};
  word->fTextCode = "subj";
  syntax.Add(word);
  EXPECT_EQ(GetPhraseFunctionIndex(*word), 5);
  std::string text;
  GetWordSyntaxText(1, kSyntaxDatabaseThirdHebrew, syntax, text, true, false);
  EXPECT_EQ(text, " (Recipient head content subj. quot.)");
  word->fCodeLetters[1][1] = 'b';
  EXPECT_EQ(GetPhraseFunctionIndex(*word), 4);
  // Nothing but phrases down to the second level names no function.
  word->fElementKinds[1] = 'P';
  EXPECT_EQ(GetPhraseFunctionIndex(*word), 0);
  GetPhraseFunctionLabel(*word, text);
  EXPECT_EQ(text, "");
  syntax.Clear();
}

TEST(SyntaxLabels, ContinuedMarkGoesBeforeTheDash) {
  TMapStrResource lists;
  lists.fTexts[{5509, 3}] = std::string("SUBJECT ") + "\xE2\x80\x94" + " LEFT";
  lists.fTexts[{5509, 19}] = "CONT";
  TProtoStrResource* saved = gLocalizableStrResource;
  gLocalizableStrResource = &lists;
  std::string text;
  GetSyntaxLabel("S", "+", 0, text, false, true);
  EXPECT_EQ(text, "SubjectCont \xD1 left");
  GetSyntaxLabel("S", "", 0, text, false, true);
  EXPECT_EQ(text, "Subject \xD1 left");
  gLocalizableStrResource = saved;
}

}  // namespace
