// The interlinear data as the inter-text mapping reads them: a Greek text's
// words set onto the words of its Hebrew partner through the interlinear
// module of the calling thread.

#include "search/intertext/interlinear_pair_map.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "foundation/string_arrays.h"
#include "framework/modules/module_icons.h"
#include "modules/interlinear/interlinear_fixture.h"
#include "modules/text/version.h"
#include "modules/tools/helps_version.h"
#include "modules/tools/loaded_modules.h"
#include "modules/wordmaps/thread_callbacks.h"
#include "support/temp_path_override.h"
#include "support/text_module_writer.h"

namespace {

class InterlinearPairMapTest : public ::testing::Test {
 protected:
  void SetUp() override {
    SetModuleNameList(1, &fInstalled);
    SetLoadedModulesList(kLoadedTexts, &fTexts);
    const std::string path = fTemp.Path() + "interlinear.tool";
    ASSERT_TRUE(WriteToolFile(interlinear_fixture::InterlinearSpec()).WriteFile(path));
    bool err = false;
    std::unique_ptr<THelpsVersion> module = THelpsVersion::Create(OpenModuleTestFile(path), err, false, 0);
    ASSERT_FALSE(err);
    ASSERT_NE(module, nullptr);
    module->fCorpus = 1;  // the Bible texts' corpus
    // The thread's slot keeps the module and frees it when cleared.
    SetThreadInterlinearModule(module.release());
  }
  void TearDown() override {
    SetThreadInterlinearModule(nullptr);
    SetLoadedModulesList(kLoadedTexts, nullptr);
    SetModuleNameList(1, nullptr);
    ForgetInterlinearOpenAttempt();
  }
  // The Hebrew (language 3) or Greek text of the interlinear module.
  TVersion* AddText(const std::string& name, int32_t language) {
    const std::string path = fTemp.Path() + name + ".qvt";
    EXPECT_TRUE(WriteTextModule(interlinear_fixture::PartnerTextSpec(name, language)).WriteFile(path));
    bool err = false;
    auto text = TVersion::Create(OpenModuleTestFile(path), err, false, 0);
    EXPECT_FALSE(err);
    TVersion* kept = text.get();
    fInstalled.Add(name);
    fTexts.AddModule(text.release());
    return kept;
  }
  static int32_t Gen1(int32_t verse) { return -32767 + verse; }

  TTempPathOverride fTemp;
  TSortedStringArray fInstalled;
  TLoadedModulesList fTexts{kLoadedTexts};
};

TEST_F(InterlinearPairMapTest, AGreekWordStandsForTheWordsOfItsHebrewPartnerInTheData) {
  TVersion* hebrew = AddText("QHMT", 3);
  TVersion* greek = AddText("QLXX", 2);
  TVersion* english = AddText("KJVT", 1);
  auto map = NewInterlinearPairMap();
  // The Greek text's hits are mapped onto its partner, never onto another text.
  EXPECT_FALSE(map->Covers(*english, *greek));
  ASSERT_TRUE(map->Covers(*hebrew, *greek));
  ASSERT_TRUE(map->LoadVerse(*greek, Gen1(2), *hebrew, Gen1(2)));
  int32_t spread = 0;
  // "logos" beside "dbr", word 1 of the Hebrew verse.
  EXPECT_EQ(map->Positions(1, spread), (std::vector<int32_t>{1}));
  EXPECT_GE(spread, 1);
  // "qeou" stands beside a word the Hebrew verse does not have.
  EXPECT_TRUE(map->Positions(2, spread).empty());
  // A verse the data do not hold maps nothing.
  EXPECT_FALSE(map->LoadVerse(*greek, Gen1(9), *hebrew, Gen1(9)));
  EXPECT_TRUE(map->Positions(1, spread).empty());
}

}  // namespace
