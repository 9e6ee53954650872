// Whole searches with syntax conditions over a tagged text with syntax data.
#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <vector>

#include "modules/text/companion_modules.h"
#include "modules/text/ref_list.h"
#include "modules/text/version.h"
#include "search/search_fixtures.h"
#include "platform/text/search_operators.h"
#include "search/search_run.h"
#include "support/module_writer.h"
#include "support/shipped_string_lists.h"

namespace {

class SyntaxSearchTest : public ShippedStringListsTest {
 protected:
  void SetUp() override {
    ShippedStringListsTest::SetUp();
    LoadOperatorNames();
    // Verses 1 and 2 hold two words, the others one.
    TTextModuleSpec spec;
    spec.language = 2;
    spec.moduleName = "GNTT";
    spec.tagged = true;
    spec.textWords = {"ab", "cd"};
    spec.codes = {1, 2, 1, 2, 1, 1, 1, 1, 1, 1, 1};
    spec.verseStarts = {0, 2, 4, 5, 6, 7, 8, 9, 10};
    spec.tags = {"n-nsm", "v-pai"};
    spec.tagCodes = spec.codes;
    spec.lexicalForms = {"alpha", "beta"};
    spec.lexicalCodes = spec.codes;
    for (int i = 0; i < 9; ++i) spec.entries.push_back({"x", {1}, {}});
    fText = OpenSpec(spec, fFolder.Path());
    ASSERT_NE(fText, nullptr);
    // Subject and predicate in verse 1, two predicates in verse 2, a subject in verse 3.
    AddSyntax(0, {{"N [S", " ] [P"}, {"N [P", " ] [P"}, {"N [S"}, {"N [P"}, {"N [P"}});
  }
  void AddSyntax(int32_t number, const std::vector<std::vector<std::string>>& chunks) {
    TSyntaxFileSpec syntax;
    syntax.baseText = "GNTT";
    syntax.verseWordChunks = chunks;
    const std::string path = fFolder.Path() + "GNTT" + std::to_string(number) + ".syn";
    ASSERT_TRUE(WriteSyntaxFile(syntax).WriteFile(path));
    bool error = false;
    fText->fSyntaxModules->PutSyntax(number, std::make_unique<TSyntax>(OpenModuleTestFile(path), error, fText.get()));
    ASSERT_FALSE(error);
  }
  void TearDown() override {
    fText.reset();
    FreeOperatorNames();
    ShippedStringListsTest::TearDown();
  }

  std::vector<int32_t> Verses(const std::string& entry, int16_t syntaxChoice = -1) {
    TSearchResult result;
    TSearchRun run;
    run.fHebrewSyntaxChoice = syntaxChoice;
    run.fCancel = &fCancel;
    fDoc.fError.Reset(nullptr, 0, false);
    if (!RunTextSearch(&fDoc, fText.get(), entry, run, result)) return {-static_cast<int32_t>(fDoc.fError.fIndex)};
    std::vector<int32_t> verses;
    for (int32_t n = 1; n <= result.fRefs->GetCount(); ++n)
      verses.push_back(static_cast<int32_t>(result.fRefs->RefAt(n)) + 32767);
    return verses;
  }

  TTempFolder fFolder;
  TFakeSearchDoc fDoc;
  std::unique_ptr<TVersion> fText;
  std::atomic<bool> fCancel{false};
};

TEST_F(SyntaxSearchTest, SyntaxConditionsKeepTheVersesWhoseWordsHoldThem) {
  EXPECT_EQ(Verses("[Subject]"), (V{1, 3}));
  EXPECT_EQ(Verses("[Predicate]"), (V{1, 2, 4, 5}));
  // A slot of a word and a syntax condition: "cd" as a predicate.
  EXPECT_EQ(Verses("beta@[Predicate]"), (V{1, 2}));
  EXPECT_EQ(Verses("alpha@[Subject]"), (V{1, 3}));
  EXPECT_EQ(Verses("alpha@-[Subject]"), (V{2, 4, 5, 6, 7, 8, 9}));
}

TEST_F(SyntaxSearchTest, ChapterAndBookUnitsReadTheRecordsOfAllTheirVerses) {
  for (int16_t scope : {1, 2}) {
    SCOPED_TRACE(scope);
    fDoc.fScope = scope;
    EXPECT_EQ(Verses("[Subject]"), (V{1, 3}));
    EXPECT_EQ(Verses("beta@[Predicate]"), (V{1, 2}));
  }
}

TEST_F(SyntaxSearchTest, TheRunsHebrewDatabaseChoicePicksTheSyntaxModule) {
  // A second database where only verse 4 holds a subject.
  AddSyntax(3, {{"N [P", " ] [P"}, {"N [P", " ] [P"}, {"N [P"}, {"N [S"}, {"N [P"}});
  fText->fLang = 1;
  EXPECT_EQ(Verses("[Subject]"), (V{1, 3}));
  EXPECT_EQ(Verses("[Subject]", 3), (V{4}));
  // A database the text lacks falls back to its first one.
  EXPECT_EQ(Verses("[Subject]", 4), (V{1, 3}));
  // The other Hebrew database, once there, is read for its own choice.
  AddSyntax(4, {{"N [P", " ] [P"}, {"N [S", " ] [P"}, {"N [P"}, {"N [P"}, {"N [P"}});
  EXPECT_EQ(Verses("[Subject]", 4), (V{2}));
  EXPECT_EQ(Verses("[Subject]", 3), (V{4}));
  // Greek texts always read their first database.
  fText->fLang = 2;
  EXPECT_EQ(Verses("[Subject]", 3), (V{1, 3}));
}

}  // namespace
