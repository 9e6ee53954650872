// The statistics of a term's hit words: word, tag and lexical codes, and the
// neighbouring parts of a divided word.
#include <gtest/gtest.h>

#include "modules/text/ref_list.h"
#include "modules/text/text_list.h"
#include "modules/text/version.h"
#include "panes/browse/word_stat_arrays.h"
#include "platform/text/search_operators.h"
#include "search/final_parse.h"
#include "search/parse_unit.h"
#include "search/scan_record.h"
#include "search/search_fixtures.h"
#include "search/search_run.h"
#include "search/search_term.h"
#include "support/shipped_string_lists.h"
#include "windows/search/word_stats.h"

namespace {

class HitStatisticsTest : public ShippedStringListsTest {
 protected:
  void SetUp() override {
    ShippedStringListsTest::SetUp();
    LoadOperatorNames();
    // A tagged Greek text whose verse 1 is "ab", a word written as "cd" and
    // "ef" (an end marker before its two codes), and "gh".
    TTextModuleSpec spec;
    spec.language = 2;
    spec.moduleName = "GNTT";
    spec.tagged = true;
    spec.textWords = {"ab", "cd", "ef", "gh"};
    spec.codes = {1, -1, 2, 3, 4, 1, 1, 1, 1, 1, 1, 1, 1};
    spec.verseStarts = {0, 5, 6, 7, 8, 9, 10, 11, 12};
    spec.tags = {"n-nsm", "v-pai", "x-a", "x-b"};
    spec.tagCodes = {1, -1, 3, 4, 2, 1, 1, 1, 1, 1, 1, 1, 1};
    spec.lexicalForms = {"alpha", "beta", "gamma"};
    spec.lexicalCodes = {1, -1, 2, 2, 3, 1, 1, 1, 1, 1, 1, 1, 1};
    for (int i = 0; i < 9; ++i) spec.entries.push_back({"x", {1}, {}});
    fText = OpenSpec(spec, fFolder.Path());
    ASSERT_NE(fText, nullptr);
    ASSERT_TRUE(fText->fTagged);
  }
  void TearDown() override {
    fText.reset();
    FreeOperatorNames();
    ShippedStringListsTest::TearDown();
  }
  TTempFolder fFolder;
  TFakeSearchDoc fDoc;
  std::unique_ptr<TVersion> fText;
};

TEST_F(HitStatisticsTest, ADividedWordCarriesItsOtherParts) {
  TSearchRun run;
  TSearchResult result;
  ASSERT_TRUE(RunTextSearch(&fDoc, fText.get(), "beta", run, result)) << fDoc.fError.fIndex;
  ASSERT_EQ(result.fRefs->GetCount(), 1);
  const TWdSequence& term = *result.fRoot->fTerm;
  ASSERT_EQ(term.fStatWords.size(), 1u);
  const TStatWords& stats = *term.fStatWords[0];
  ASSERT_EQ(stats.GetWordCount(), 1);
  TWdStatInfo info;
  stats.fWords->GetInfo(1, info);
  EXPECT_EQ(info.Word, 2);  // the first part, "cd"
  EXPECT_EQ(info.Tag, 3);
  EXPECT_EQ(info.Lex, 2);
  EXPECT_EQ(info.Tag2, 0);
  EXPECT_EQ(info.numVariants, 1);
  EXPECT_EQ(info.variantWds[0], 4);  // the second part's tag
  EXPECT_EQ(term.fHitCount, 1);
}

TEST_F(HitStatisticsTest, TheSecondPartListsThePreviousTag) {
  TParseUnit root(&fDoc, fText.get());
  TRefList list(fText.get());
  TSearchRun run;
  bool error = false;
  TFinalParse final(&root, &list, fText->fTextList.get(), run, error);
  ASSERT_FALSE(error);
  ScanDataRec rec;
  InitScanRecord(rec, &final, &root, fText.get(), &run, false, error);
  final.fUnit = 1 - 32767;
  for (int32_t part = 0; part < 3; ++part) {
    int32_t count = 0;
    final.ReadUnitWords(*rec.fWords[static_cast<size_t>(part)], error, part, count);
    rec.fNotLoaded[static_cast<size_t>(part)] = false;
  }
  ASSERT_FALSE(error);
  TWdSequence term;
  TWdStatInfo info;
  final.RecordHitWord(&term, 1, 1, 4, rec, 0, ' ', info, error);
  ASSERT_FALSE(error);
  EXPECT_EQ(info.Word, 3);  // "ef"
  EXPECT_EQ(info.Tag, 4);
  EXPECT_EQ(info.Tag2, 3);  // the tag of the part before it
  EXPECT_EQ(info.Lex2, 2);
  EXPECT_EQ(info.numVariants, 1);
  EXPECT_EQ(info.variantWds[0], 3);
  ReleaseScanRecord(rec);
}

TEST_F(HitStatisticsTest, AMissingWordListIsASearchErrorNamingTheText) {
  TTextModuleSpec spec;
  spec.language = 2;
  spec.moduleName = "NOLEX";
  spec.tagged = true;
  spec.textWords = {"ab"};
  spec.codes = {1, 1, 1, 1, 1, 1, 1, 1, 1};
  spec.verseStarts = {0, 1, 2, 3, 4, 5, 6, 7, 8};
  spec.tags = {"n-nsm"};
  spec.tagCodes = spec.codes;
  for (int i = 0; i < 9; ++i) spec.entries.push_back({"x", {1}, {}});
  auto text = OpenSpec(spec, fFolder.Path(), "nolex.qvt");
  ASSERT_NE(text, nullptr);
  ASSERT_EQ(text->fLexicalForms, nullptr);
  TSearchRun run;
  TSearchResult result;
  // A plain word of a tagged text is a lexical form, and this text has none.
  EXPECT_FALSE(RunTextSearch(&fDoc, text.get(), "ab", run, result));
  EXPECT_EQ(run.fFailure, ESearchFailure::kSearchError);
  EXPECT_EQ(fDoc.fError.fIndex, kModuleReadErrorIndex);
  EXPECT_EQ(fDoc.fError.fInsert, "NOLEX");
  EXPECT_EQ(fDoc.fShown, 1);
}

}  // namespace
