// The lemmas of a pane's selected words in a tagged text: a word whose
// display position the next word code shares is given by lemma and form.

#include "search/tab/pane_selection_search.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <set>
#include <string>

#include "../../panes/core/pane_test_support.h"
#include "framework/strings_file.h"
#include "modules/text/version.h"
#include "panes/textwindow/pane_doc.h"
#include "search/search_fixtures.h"
#include "search/search_services.h"
#include "search/tab/selection_tag_texts.h"
#include "support/temp_path_override.h"
#include "text/user/text_group.h"

using namespace panetest;

namespace {

const std::map<std::string, std::string> kLemmas = {
    {"god", "theos"}, {"is", "eimi"}, {"love", "agape"}, {"and", "kai"}, {"of", "ek_2"}};

class PaneSelectionFormsTest : public PaneTest {
 protected:
  void SetUp() override {
    PaneTest::SetUp();
    TTextModuleSpec spec = MakeWordsSpec(EnglishVerses());
    spec.tagged = true;
    std::set<std::string> lemmas;
    for (const auto& [word, lemma] : kLemmas) lemmas.insert(lemma);
    spec.lexicalForms.assign(lemmas.begin(), lemmas.end());
    for (int32_t code : spec.codes) {
      const auto it = kLemmas.find(spec.textWords[static_cast<size_t>(code - 1)]);
      int32_t lemma = -2;
      if (it != kLemmas.end())
        lemma = static_cast<int32_t>(std::distance(spec.lexicalForms.begin(),
                                                   std::find(spec.lexicalForms.begin(), spec.lexicalForms.end(),
                                                             it->second)) + 1);
      spec.lexicalCodes.push_back(lemma);
    }
    // Verse 8, "god is love and love is of god": the first "love" and the
    // "and" after it stand at one display position.
    std::vector<int16_t>& ends = spec.entries[7].wordEnds;
    ends[3] = ends[2];
    fText = OpenSpec(spec, fFolder.Path(), "tagged.qvt");
    ASSERT_NE(fText, nullptr);
    ASSERT_TRUE(fText->fTagged);
    fDoc = std::make_unique<TPaneDoc>(nullptr, kEntryVerseList, fText.get());
    fPane = new TTestPane(fDoc.get(), kTextPane);
    AppendSubModel(fDoc.get(), fPane);
    fPane->fModule = fText.get();
    fPane->fPaneText = new TUserTextGrp();
    fDoc->fCurrentPane = fPane;
  }
  void TearDown() override {
    gSearchServiceHooks.rootsModule = nullptr;
    fDoc.reset();
    fText.reset();
    PaneTest::TearDown();
  }
  void Select(int32_t start, int32_t end) {
    TUserTextGrp* text = fPane->fPaneText;
    text->fSelStartVerse = text->fSelEndVerse = 8;
    text->fSelStartOffset = start;
    text->fSelEndOffset = end;
  }

  TTempFolder fFolder;
  std::unique_ptr<TVersion> fText;
  std::unique_ptr<TPaneDoc> fDoc;
  TProtoPane* fPane = nullptr;
};

TEST_F(PaneSelectionFormsTest, AWordSharingItsDisplayPositionIsSearchedByFormWithItsLemmaSecond) {
  struct Case {
    int32_t start, end;
    const char* text;
    const char* alternative;
  } cases[] = {
      {0, 6, "(theos, eimi)", ""},                 // "god is": one code each
      {8, 11, "love", "agape"},                // the shared position: the form, its lemma second
      {9, 10, "love", "agape"},
      {8, 20, "(love, kai, agape)", "agape"},  // "love and love": the next code joins the list
      {21, 26, "(agape, eimi, ek)", ""},       // a sense number ("_2") goes
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.start) + "-" + std::to_string(c.end));
    Select(c.start, c.end);
    std::string text, alternative;
    bool hebrew = true;
    ASSERT_TRUE(SelectedWordsSearchText(fDoc.get(), false, false, text, hebrew, &alternative));
    EXPECT_EQ(text, c.text);
    EXPECT_EQ(alternative, c.alternative);
    EXPECT_FALSE(hebrew);
  }
}

TEST_F(PaneSelectionFormsTest, TheSelectionSearchHookGivesTheLemmasAsTagged) {
  std::string text;
  Select(8, 20);
  ASSERT_TRUE(BuildSelectionSearchText(fDoc.get(), nullptr, false, false, text));
  EXPECT_EQ(text, "(agape, kai, agape)");
  // By root without a roots module: the text has no key numbers to stand in.
  EXPECT_TRUE(BuildSelectionSearchText(fDoc.get(), nullptr, true, true, text));
  EXPECT_EQ(text, "(agape, kai, agape)");
}

class TRootsStub : public TSearchRoots {
 public:
  TProtoWordList* RootList() override { return nullptr; }
  TProtoWordList* SecondList() override { return nullptr; }
  std::string RootText(int32_t) override { return std::string(); }
};
TRootsStub gGreekRoots;

TEST_F(PaneSelectionFormsTest, ByRootATaggedGreekSelectionGivesItsRootsMarked) {
  fText->fLang = 2;
  gSearchServiceHooks.rootsModule = [](int16_t language) -> TSearchRoots* {
    return language == 2 ? &gGreekRoots : nullptr;
  };
  std::string text;
  Select(8, 20);
  EXPECT_TRUE(BuildSelectionSearchText(fDoc.get(), nullptr, true, true, text));
  EXPECT_EQ(text, "+agape +kai +agape");
  // By key number alone the roots stay out.
  EXPECT_TRUE(BuildSelectionSearchText(fDoc.get(), nullptr, false, true, text));
  EXPECT_EQ(text, "(agape, kai, agape)");
}

}  // namespace
