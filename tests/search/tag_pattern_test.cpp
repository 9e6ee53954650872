// Grammatical tags typed in brackets: read by the tag parser into tag codes
// and searched in a tagged text's tag list.
#include <gtest/gtest.h>

#include "modules/text/ref_list.h"
#include "modules/text/version.h"
#include "platform/text/search_operators.h"
#include "search/search_fixtures.h"
#include "search/search_run.h"
#include "support/shipped_string_lists.h"

namespace {

class TagPatternTest : public ShippedStringListsTest {
 protected:
  void SetUp() override {
    ShippedStringListsTest::SetUp();
    LoadOperatorNames();
    // Nine one-word verses of a tagged Greek text.
    TTextModuleSpec spec;
    spec.language = 2;
    spec.moduleName = "GNTT";
    spec.tagged = true;
    spec.textWords = {"ab", "cd", "ef", "gh"};
    spec.codes = {1, 2, 3, 4, 1, 2, 3, 4, 1};
    spec.verseStarts = {0, 1, 2, 3, 4, 5, 6, 7, 8};
    spec.tags = {"afsd", "nfsgc", "nmpnc", "vpaim"};
    spec.tagCodes = {3, 2, 1, 4, 3, 1, 2, 4, 3};
    spec.lexicalForms = {"alpha", "beta", "delta", "gamma"};
    spec.lexicalCodes = spec.codes;
    for (int i = 0; i < 9; ++i) spec.entries.push_back({"x", {1}, {}});
    fText = OpenSpec(spec, fFolder.Path());
    ASSERT_NE(fText, nullptr);
  }
  void TearDown() override {
    fText.reset();
    FreeOperatorNames();
    ShippedStringListsTest::TearDown();
  }

  // The verses found ("1 5 9"), or "E<index> <start>-<end> <insert>".
  std::string Search(TVersion* text, const std::string& entry) {
    fDoc.fError.Reset(nullptr, 0, false);
    TSearchRun run;
    TSearchResult result;
    if (!RunTextSearch(&fDoc, text, entry, run, result)) {
      const TError& e = fDoc.fError;
      std::string s = "E" + std::to_string(e.fIndex) + " " + std::to_string(e.fStart) + "-" + std::to_string(e.fEnd);
      if (!e.fInsert.empty()) s += " " + e.fInsert;
      return s;
    }
    std::string verses;
    for (int32_t n = 1; n <= result.fRefs->GetCount(); ++n) {
      if (!verses.empty()) verses += " ";
      verses += std::to_string(result.fRefs->RefAt(n) + 32767);
    }
    return verses;
  }

  TTempFolder fFolder;
  TFakeSearchDoc fDoc;
  std::unique_ptr<TVersion> fText;
};

TEST_F(TagPatternTest, TypedTagsGoThroughTheTagParser) {
  struct Case {
    const char* entry;
    const char* want;
  };
  const Case cases[] = {
      {"[noun masculine plural]", "1 5 9"},
      {"[NOUN Masc Pl]", "1 5 9"},
      {"[noun (masculine, feminine)]", "1 2 5 7 9"},
      {"[noun -masculine]", "2 7"},
      {"[article feminine dative singular]", "3 6"},
      {"[noun masculine plural] [article]", ""},  // no article after a noun here
      {"[noun aorist]", "E49 1-12 aorist"},
      {"[noun dative]", "E58 1-13 GNTT"},
      {"alpha@[noun masculine]", "1 5 9"},
      {"alpha@-[noun masculine]", ""},
      {"beta@-[noun masculine]", "2 6"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.entry);
    EXPECT_EQ(Search(fText.get(), c.entry), c.want);
  }
}

TEST_F(TagPatternTest, UntaggedTextsRefuseTags) {
  auto english = OpenSpec(MakeWordsSpec(EnglishVerses()), fFolder.Path(), "english.qvt");
  ASSERT_NE(english, nullptr);
  EXPECT_EQ(Search(english.get(), "[noun]").substr(0, 4), "E38 ");
}

}  // namespace
