// Verses copied with their citation as plain text.

#include "search/tab/verse_citation.h"
#include "search/tab/verse_citation_copy.h"

#include <gtest/gtest.h>

#include <memory>

#include "../../panes/core/pane_test_support.h"
#include "app/commands/citation_copy.h"
#include "app/commands/verses_text.h"
#include "documents/export/single_verse.h"
#include "modules/text/ref_list.h"
#include "modules/text/references/name_rules.h"
#include "modules/text/version.h"
#include "platform/text/text_services.h"
#include "search/search_fixtures.h"
#include "search/tab/search_doc.h"
#include "support/temp_path_override.h"

namespace {

class VerseCitationTest : public ::testing::Test {
 protected:
  void SetUp() override {
    fText = OpenSpec(MakeWordsSpec(EnglishVerses()), fFolder.Path());
    ASSERT_NE(fText, nullptr);
  }
  // The list of the 1-based verses.
  std::unique_ptr<TRefList> List(std::initializer_list<int32_t> verses) {
    auto list = std::make_unique<TRefList>(fText.get());
    list->Clear(false);
    for (int32_t v : verses) list->AddRef(v - 32767);
    return list;
  }
  TTempFolder fFolder;
  std::unique_ptr<TVersion> fText;
};

TEST_F(VerseCitationTest, ASingleVerseGivesItsTextAndTheCitationOnTheNextLine) {
  auto list = List({1});
  TCitationSettings settings;
  std::string out;
  ASSERT_TRUE(BuildCitedVersesText(*fText, *list, 1, 1, settings, out));
  const size_t br = out.find('\r');
  ASSERT_NE(br, std::string::npos);
  EXPECT_EQ(out.substr(0, br), "in the beginning god created the heaven and the earth");
  const std::string cite = out.substr(br + 1);
  EXPECT_EQ(cite.front(), '(');
  EXPECT_EQ(cite.back(), ')');
  EXPECT_EQ(cite.rfind("(" + fText->GetModuleName() + " ", 0), 0u) << cite;
}

TEST_F(VerseCitationTest, SplitRunsGetACitationEach) {
  auto list = List({1, 2, 5});
  EXPECT_EQ(CitationRuns(*list, 1, 3, false).size(), 1u);
  const auto runs = CitationRuns(*list, 1, 3, true);
  ASSERT_EQ(runs.size(), 2u);
  EXPECT_EQ(runs[0], std::make_pair(1, 2));
  EXPECT_EQ(runs[1], std::make_pair(3, 3));
  TCitationSettings settings;
  settings.splitDiscontiguous = true;
  std::string out;
  ASSERT_TRUE(BuildCitedVersesText(*fText, *list, 1, 3, settings, out));
  EXPECT_NE(out.find("\r\r"), std::string::npos) << "a blank line between the two";
  size_t citations = 0;
  for (size_t at = out.find('('); at != std::string::npos; at = out.find('(', at + 1)) ++citations;
  EXPECT_EQ(citations, 2u);
}

TEST_F(VerseCitationTest, AVerseThatCannotBeReadCopiesNothing) {
  auto list = List({1, 40});
  TCitationSettings settings;
  std::string out = "old";
  EXPECT_FALSE(BuildCitedVersesText(*fText, *list, 1, 2, settings, out));
  EXPECT_TRUE(out.empty()) << "no partial text";
}

int gBeeps = 0;
void CountBeep() { ++gBeeps; }

// The citation's linked part: the text of each link and where it leads.
std::vector<std::pair<std::string, std::string>> Links(const TSingleVerse& fragment) {
  std::vector<std::pair<std::string, std::string>> links;
  for (int32_t k = 0; k < fragment.LinkCount(); ++k) {
    const TLinkRange& r = fragment.fLinkRanges[static_cast<size_t>(k)];
    links.emplace_back(fragment.Text().substr(static_cast<size_t>(r.first), static_cast<size_t>(r.last - r.first + 1)),
                       fragment.fLinkTargets[static_cast<size_t>(k)]);
  }
  return links;
}

std::string VerseLink(const TVersion& text, int32_t verse) {
  std::string link;
  MakeVerseLink(&text, static_cast<int16_t>(verse - 32767), link);
  return link;
}

TEST_F(VerseCitationTest, TheStyledCopyLinksEachCitationToItsRunsFirstVerse) {
  TCitationSettings settings;
  auto single = List({1});
  TSingleVerse one;
  ASSERT_TRUE(BuildCitedVersesFragment(*fText, *single, 1, 1, settings, false, one));
  std::string plain;
  ASSERT_TRUE(BuildCitedVersesText(*fText, *single, 1, 1, settings, plain));
  EXPECT_EQ(one.Text(), plain) << "the styled copy says what the plain one says";
  const auto links = Links(one);
  ASSERT_EQ(links.size(), 1u);
  EXPECT_EQ("(" + links[0].first + ")", plain.substr(plain.find('\r') + 1)) << "the marks stay outside the link";
  EXPECT_EQ(links[0].second, VerseLink(*fText, 1));
  EXPECT_FALSE(links[0].second.empty());

  settings.splitDiscontiguous = true;
  auto hits = List({1, 2, 5});
  TSingleVerse split;
  ASSERT_TRUE(BuildCitedVersesFragment(*fText, *hits, 1, 3, settings, false, split));
  const auto splitLinks = Links(split);
  ASSERT_EQ(splitLinks.size(), 2u);
  EXPECT_EQ(splitLinks[0].second, VerseLink(*fText, 1));
  EXPECT_EQ(splitLinks[1].second, VerseLink(*fText, 5));
  EXPECT_NE(split.Text().find("\r\r"), std::string::npos);

  settings.linkToVerse = false;
  TSingleVerse unlinked;
  ASSERT_TRUE(BuildCitedVersesFragment(*fText, *single, 1, 1, settings, false, unlinked));
  EXPECT_EQ(unlinked.LinkCount(), 0);
}

TEST_F(VerseCitationTest, AnUnreadableVerseLeavesTheTargetAsItWasAndSoundsTheError) {
  TErrorBeepHook saved = gErrorBeepHook;
  gErrorBeepHook = &CountBeep;
  gBeeps = 0;
  auto list = List({1, 2, 40});
  TSingleVerse target;
  target.AppendString("kept");
  EXPECT_FALSE(CopyVersesWithCitation(*fText, *list, 1, 3, false, &target));
  EXPECT_EQ(target.Text(), "kept");
  EXPECT_EQ(target.LinkCount(), 0);
  EXPECT_EQ(gBeeps, 1);

  auto good = List({3});
  EXPECT_TRUE(CopyVersesWithCitation(*fText, *good, 1, 1, false, &target));
  EXPECT_EQ(target.Text().rfind("kept\r\rand god said let there be light\r(", 0), 0u) << target.Text();
  EXPECT_EQ(gBeeps, 1);
  gErrorBeepHook = saved;
}

// The copies of the text windows and of the verses-as-text requests, as the
// search unit installs them.
class VerseCitationHooksTest : public panetest::PaneTest {
 protected:
  void SetUp() override {
    PaneTest::SetUp();
    fText = OpenSpec(MakeWordsSpec(EnglishVerses()), fFolder.Path());
    ASSERT_NE(fText, nullptr);
    InstallVerseCitationCopy();
  }
  void TearDown() override {
    RemoveVerseCitationCopy();
    fText.reset();
    PaneTest::TearDown();
  }
  TTempFolder fFolder;
  std::unique_ptr<TVersion> fText;
};

TEST_F(VerseCitationHooksTest, AWindowsCopyTakesPositionsOfItsListAndARequestTakesItsWholeList) {
  ASSERT_NE(gCitationCopyHooks.copyVersesWithCitation, nullptr);
  TSearchDoc tab(fText.get(), false, false, true);
  tab.fCurrentList = std::make_unique<TRefList>(fText.get());
  tab.fCurrentList->Clear(false);
  for (int32_t v : {3, 7, 8}) tab.fCurrentList->AddRef(v - 32767);
  TSingleVerse fragment;
  gCitationCopyHooks.copyVersesWithCitation(&tab, &fragment, false, TVerseRange{2, 3}, false, false);
  EXPECT_EQ(fragment.Text().rfind("love of god is 1,000 times better god is love and love is of god\r(", 0), 0u)
      << fragment.Text();
  EXPECT_EQ(fragment.LinkCount(), 1);

  ASSERT_NE(gVersesTextHooks.copyVersesWithCitation, nullptr);
  TRefList refs(fText.get());
  refs.Clear(false);
  refs.AddRef(3 - 32767);
  TSingleVerse requested;
  gVersesTextHooks.copyVersesWithCitation(fText.get(), refs, true, requested);
  EXPECT_EQ(requested.Text().rfind("and god said let there be light\r(", 0), 0u) << requested.Text();
}

}  // namespace
