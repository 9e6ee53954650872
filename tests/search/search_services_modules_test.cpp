// Companion texts and word lists opened for the windows that work with
// searches, and the joining of a tool search window's field results.
#include <gtest/gtest.h>

#include <memory>

#include "foundation/string_arrays.h"
#include "framework/modules/module_icons.h"
#include "modules/text/version.h"
#include "modules/text/word_list.h"
#include "modules/tools/helps_version.h"
#include "modules/tools/loaded_modules.h"
#include "modules/tools/tool_file_writer.h"
#include "modules/tools/tool_refs.h"
#include "search/search_fixtures.h"
#include "search/search_services.h"

namespace {

class CompanionTextTest : public ::testing::Test {
 protected:
  void SetUp() override {
    SetModuleNameList(1, &fInstalled);
    SetLoadedModulesList(kLoadedTexts, &fTexts);
  }
  void TearDown() override {
    SetLoadedModulesList(kLoadedTexts, nullptr);
    SetModuleNameList(1, nullptr);
  }
  TVersion* Install(const std::string& name, bool keyNumbers) {
    TVerseWords words = EnglishVerses();
    if (keyNumbers) {
      words.keys.assign(words.verses.size(), {});
      words.keys[0] = {"H0001", "H0002"};
    }
    TTextModuleSpec spec = MakeWordsSpec(words);
    spec.moduleName = name;
    auto text = OpenSpec(spec, fFolder.Path(), name + ".qvt");
    EXPECT_NE(text, nullptr);
    TVersion* kept = text.get();
    fInstalled.Add(name);
    fTexts.AddModule(text.release());
    return kept;
  }

  TTempFolder fFolder;
  TSortedStringArray fInstalled;
  TLoadedModulesList fTexts{kLoadedTexts};
};

TEST_F(CompanionTextTest, TheCompanionOfAHebrewTextIsTheGreekOldTestament) {
  TVersion* module = nullptr;
  TProtoWordList* list = nullptr;
  bool failed = false;
  // Nothing installed: no companion, and nothing is opened.
  OpenCompanionText(3, false, module, failed, list);
  EXPECT_TRUE(failed);
  EXPECT_EQ(module, nullptr);
  EXPECT_EQ(list, nullptr);

  TVersion* lxx = Install("LXX", false);
  OpenCompanionText(3, false, module, failed, list);
  EXPECT_FALSE(failed);
  EXPECT_EQ(module, lxx);
  EXPECT_EQ(list, lxx->fTextWords.get());
  OpenCompanionText(3, true, module, failed, list);
  EXPECT_EQ(list, lxx->fLexicalForms.get());
  // A Greek text's companion is the Hebrew Old Testament, not installed here.
  OpenCompanionText(2, false, module, failed, list);
  EXPECT_TRUE(failed);
}

TEST_F(CompanionTextTest, TheLexicalListOfATextIsItsKeyNumbersWhenItHasThem) {
  TVersion* keyed = Install("KJVS", true);
  TVersion* plain = Install("KJV", false);
  ASSERT_TRUE(keyed->fKeyNumbers);
  TVersion* module = nullptr;
  TProtoWordList* list = nullptr;
  bool failed = true;
  OpenTextWordList("KJVS", true, module, failed, list);
  EXPECT_FALSE(failed);
  EXPECT_EQ(module, keyed);
  EXPECT_EQ(list, keyed->fTagWords.get());
  OpenTextWordList("KJVS", false, module, failed, list);
  EXPECT_EQ(list, keyed->fTextWords.get());
  OpenTextWordList("KJV", true, module, failed, list);
  EXPECT_EQ(module, plain);
  EXPECT_EQ(list, plain->fLexicalForms.get());
  OpenTextWordList("", true, module, failed, list);
  EXPECT_TRUE(failed);
  EXPECT_EQ(list, nullptr);
}

std::vector<int64_t> Items(const THelpsRefList& list) {
  std::vector<int64_t> out;
  for (int32_t n = 1; n <= list.fCount; ++n) out.push_back(list.Item(n));
  return out;
}

// A tool whose articles are one position each: AND keeps the positions in both lists.
class ToolAccumulationTest : public ::testing::Test {
 protected:
  void SetUp() override {
    TToolFileSpec spec;
    spec.positionsPerArticle = 1;
    spec.fields = {{"Title", 1, {"alpha", "beta"}, {}, {{1}, {2}}}};
    spec.articleTitle = {1, 2};
    spec.articleStart = {1, 2};
    spec.entryWordTotals = {2, 2};
    const std::string path = fFolder.Path() + "Tool.tool";
    ASSERT_TRUE(WriteToolFile(spec).WriteFile(path));
    bool err = false;
    fTool = THelpsVersion::Create(OpenModuleTestFile(path), err, false, 0);
    ASSERT_FALSE(err);
  }
  std::unique_ptr<THelpsRefList> List(const std::vector<int64_t>& items) {
    auto list = std::make_unique<THelpsRefList>(fTool.get());
    list->SetItems(items);
    return list;
  }
  TTempFolder fFolder;
  std::unique_ptr<THelpsVersion> fTool;
};

using R = std::vector<int64_t>;

TEST_F(ToolAccumulationTest, FieldsJoinByTheOperatorReadBeforeThem) {
  TToolAccumulation any;
  AccumulateToolResultOr(*List({1, 5}), any);
  EXPECT_FALSE(any.fFirstResult);
  AccumulateToolResultOr(*List({3, 5, 9}), any);
  EXPECT_EQ(Items(*any.fResult), (R{1, 3, 5, 9}));

  TToolAccumulation state;
  AccumulateToolResult(*List({2, 4, 6}), state);  // no operator yet: the first field's result
  EXPECT_EQ(Items(*state.fResult), (R{2, 4, 6}));
  struct Step {
    int16_t op;
    R list;
    R want;
  };
  const Step steps[] = {
      {1, {4, 6, 8}, {4, 6}},  // AND
      {2, {1, 6}, {1, 4, 6}},  // OR
      {3, {4}, {1, 6}},        // NOT
      {1, {}, {}},             // AND with nothing found empties the result
      {2, {7}, {7}},
  };
  for (const Step& s : steps) {
    SCOPED_TRACE(s.op);
    state.fOperators.push_back(s.op);
    AccumulateToolResult(*List(s.list), state);
    EXPECT_EQ(Items(*state.fResult), s.want);
  }
  EXPECT_FALSE(state.fResult->fEntireModule);
}

}  // namespace
