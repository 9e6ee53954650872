#include "highlights/marks/tool_field_lookup.h"

#include <gtest/gtest.h>

#include <set>

#include "modules/text/word_list.h"
#include "modules/tools/tool_fields.h"

namespace {

// A word list that knows a fixed set of words and records what was asked.
class TSetWordList : public TProtoWordList {
 public:
  TSetWordList(std::set<std::string> words, int16_t language, bool failLoad = false)
      : fWords(std::move(words)), fFailLoad(failLoad) {
    fLanguage = language;
  }
  bool FindWord(const std::string& word, int32_t& index) override {
    asked.push_back(word);
    index = 0;
    return fWords.count(word) > 0;
  }
  void EnsureLoaded(bool& err) override { err = fFailLoad; }
  std::vector<std::string> asked;

 private:
  std::set<std::string> fWords;
  bool fFailLoad;
};

struct ToolFixture {
  // The fields own their lists; the array does not free them itself.
  ~ToolFixture() { fields.FreeAll(); }
  TWdListArray fields;
  TToolFieldSource Source(int32_t current, int16_t language) { return {&fields, current, language, nullptr, true}; }
  TSetWordList* Add(std::set<std::string> words, int16_t language, bool scripture = false, bool failLoad = false) {
    auto* list = new TSetWordList(std::move(words), language, failLoad);
    fields.AddField(list, nullptr, scripture, language, "field");
    return list;
  }
};

TEST(ToolFieldLookup, WordsOfASearchTextInAField) {
  ToolFixture tool;
  TSetWordList* english = tool.Add({"grace", "truth"}, 1);
  TSetWordList* greek = tool.Add({"logos"}, 2);
  bool err = true;

  EXPECT_TRUE(FindWordsInToolField(tool.Source(1, 1), 1, {"(grace, truth)", ""}, err));
  EXPECT_FALSE(err);
  EXPECT_EQ(english->asked, (std::vector<std::string>{"grace", "truth"})) << "brackets and comma are separators";

  english->asked.clear();
  EXPECT_FALSE(FindWordsInToolField(tool.Source(1, 1), 1, {"mercy grace truth", ""}, err));
  EXPECT_EQ(english->asked, std::vector<std::string>{"mercy"}) << "all-words mode stops at the first miss";

  // A Greek field of an English tool takes the text when any word is known.
  EXPECT_TRUE(FindWordsInToolField(tool.Source(1, 1), 2, {"the logos *", ""}, err));
  EXPECT_EQ(greek->asked, (std::vector<std::string>{"the", "logos"}));
  EXPECT_FALSE(FindWordsInToolField(tool.Source(1, 2), 2, {"the logos", ""}, err))
      << "a Greek tool needs every word";

  // The second form replaces a first pass that ended in a miss.
  EXPECT_TRUE(FindWordsInToolField(tool.Source(1, 1), 1, {"Grace", "grace"}, err));
}

TEST(ToolFieldLookup, CurrentFieldLooksAtTitlesFirstAndLoadErrorsAreReported) {
  ToolFixture tool;
  tool.Add({}, 1);
  tool.Add({}, 1, false, true);
  TSetWordList titles({"Abraham"}, 1);
  TToolFieldSource source = tool.Source(1, 1);
  source.titleList = &titles;
  bool err = false;
  EXPECT_TRUE(FindWordsInToolField(source, 1, {"Abraham", ""}, err));
  source.currentField = 2;
  EXPECT_FALSE(FindWordsInToolField(source, 1, {"Abraham", ""}, err)) << "titles count only in the current field";
  EXPECT_FALSE(FindWordsInToolField(source, 2, {"Abraham", ""}, err));
  EXPECT_TRUE(err);
}

bool ParseWhenListKnowsText(TProtoWordList* list, const std::string& text, int32_t) {
  int32_t index = 0;
  return list->FindWord(text, index);
}

TEST(ToolFieldLookup, ReferencesMoveToTheScriptureFieldThatTakesThem) {
  ToolFixture tool;
  tool.Add({"Gen 1:1"}, 1, false);
  tool.Add({}, 1, true);
  tool.Add({"Gen 1:1"}, 1, true);
  int32_t field = 1;
  EXPECT_FALSE(FindSelectionInTool(tool.Source(1, 1), {"Gen 1:1", ""}, 0, field, ParseWhenListKnowsText))
      << "a current field without scripture takes no reference";
  EXPECT_EQ(field, 1);

  field = 2;
  EXPECT_TRUE(FindSelectionInTool(tool.Source(2, 1), {"Gen 1:1", ""}, 0, field, ParseWhenListKnowsText));
  EXPECT_EQ(field, 3);

  field = 2;
  EXPECT_FALSE(FindSelectionInTool(tool.Source(2, 1), {"Exod 2:2", ""}, 0, field, ParseWhenListKnowsText));
  EXPECT_EQ(field, 2);
}

}  // namespace
