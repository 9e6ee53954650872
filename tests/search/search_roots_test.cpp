// "+" words read the program's shared roots modules once the provider is in
// place: the roots file in the companion folder, opened on first need.
#include <gtest/gtest.h>

#include <filesystem>

#include "foundation/char_array.h"
#include "modules/text/companions/companion_files.h"
#include "modules/text/version.h"
#include "modules/text/word_group.h"
#include "platform/files/file.h"
#include "search/search_fixtures.h"
#include "search/search_roots.h"
#include "search/search_services.h"
#include "search/search_term.h"
#include "settings/records/syntax_module_headers.h"
#include "support/module_writer.h"
#include "support/shipped_string_lists.h"

namespace {

class SearchRootsTest : public ShippedStringListsTest {
 protected:
  void SetUp() override {
    ShippedStringListsTest::SetUp();
    fCompanions = fFolder.Path() + "companions";
    std::filesystem::create_directories(fCompanions);
    fSavedFolder = gSyntaxModulesFolder;
    gSyntaxModulesFolder = UStrFromNativePath(fCompanions);
    InstallSearchRootsProvider();
  }
  void TearDown() override {
    RemoveSearchRootsProvider();
    FreeSharedCompanions();
    gSyntaxModulesFolder = fSavedFolder;
    ShippedStringListsTest::TearDown();
  }

  TTempFolder fFolder;
  std::string fCompanions;
  std::u16string fSavedFolder;
  TFakeSearchDoc fDoc;
};

TEST_F(SearchRootsTest, RootWordsComeFromTheInstalledRootsFile) {
  auto text = OpenSpec(GreekLexicalSpec(), fFolder.Path());
  ASSERT_NE(text, nullptr);
  TCharArray entry(std::string(""));
  TParseBuild build(&entry, 0, 0, text.get(), &fDoc, false, nullptr);
  auto look = [&](const std::string& typed, int16_t& error) {
    std::string t = typed;
    std::unique_ptr<TWdGroup> group(build.BuildWordGroup(t, -1, error, 0, &fDoc));
    return group ? group->HitWords() : std::vector<int32_t>{-1};
  };
  int16_t error = 0;
  // No roots file yet: the roots module counts as absent, and Hebrew has none either.
  EXPECT_EQ(gSearchServiceHooks.rootsModule(2), nullptr);
  EXPECT_EQ(look("+agape", error), (std::vector<int32_t>{-1}));
  EXPECT_EQ(error, 149);

  ASSERT_TRUE(WriteRootsFile(2, {"agape", "logos"}).WriteFile(fCompanions + "/Greek roots.aroots"));
  EXPECT_EQ(look("+agape", error), (std::vector<int32_t>{2}));
  EXPECT_EQ(error, 0);
  EXPECT_EQ(look("+*", error), (std::vector<int32_t>{}));  // every root: the all-words flag
  EXPECT_EQ(error, 0);
  EXPECT_EQ(look("+logos", error), (std::vector<int32_t>{3}));
  EXPECT_EQ(look("+zeta", error), (std::vector<int32_t>{-1}));
  EXPECT_EQ(std::abs(error), 150);
  EXPECT_EQ(gSearchServiceHooks.rootsModule(3), nullptr);
  EXPECT_EQ(gSearchServiceHooks.rootsModule(1), nullptr);
}

}  // namespace
