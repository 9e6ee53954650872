// Verses copied with their citation as plain text.

#include "search/tab/verse_citation.h"

#include <gtest/gtest.h>

#include <memory>

#include "modules/text/ref_list.h"
#include "modules/text/version.h"
#include "search/search_fixtures.h"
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

}  // namespace
