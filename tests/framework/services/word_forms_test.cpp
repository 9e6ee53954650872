#include <gtest/gtest.h>

#include <fstream>
#include <memory>

#include "foundation/string_arrays.h"
#include "foundation/typed_arrays.h"
#include "framework/services/services_fixture.h"
#include "framework/services/word_forms.h"
#include "framework/strings_file.h"
#include "support/temp_path_override.h"

namespace {

std::vector<std::string> ToVector(const TStrArray& list) {
  std::vector<std::string> out;
  for (int32_t i = 1; i <= list.Count(); ++i) out.push_back(list.Get(i));
  return out;
}

class WordFormsTest : public ServicesTest {
 protected:
  void SetUp() override {
    ServicesTest::SetUp();
    SetStringsResourcesFolder(fTemp.Path());
    Text(10453, kWordFormTableNameIndex, "Word Forms.txt");
  }
  void TearDown() override {
    ReleaseWordFormTable();
    SetStringsResourcesFolder("");
    ServicesTest::TearDown();
  }
  void WriteTable(const std::string& bytes) {
    std::ofstream(fTemp.Path() + "Word Forms.txt", std::ios::binary) << bytes;
  }
  std::vector<std::string> Forms(const std::string& word) {
    std::unique_ptr<TStrArray> forms(GetWordForms(word));
    return ToVector(*forms);
  }
  TTempFolder fTemp;
};

TEST_F(WordFormsTest, TableLinesEndWithCrLfOrBoth) {
  std::unique_ptr<TObjectArray> groups(ParseWordFormTable("go\twent/gone\r\nbe/was/were/was\rsee/saw\n\nchild/children"));
  ASSERT_EQ(groups->Count(), 4);
  const std::vector<std::vector<std::string>> want = {
      {"go", "went", "gone"}, {"be", "was", "were"}, {"see", "saw"}, {"child", "children"}};
  for (int32_t i = 1; i <= 4; ++i) {
    EXPECT_EQ(ToVector(*dynamic_cast<TStrArray*>(groups->Get(i))), want[i - 1]);
  }
  groups->FreeAll();
}

TEST_F(WordFormsTest, TableWordsGiveTheirGroupAndStemsInItAddNothing) {
  WriteTable("go/went/gone/goes/going\r\nchild/children\r\n");
  EXPECT_EQ(Forms("Went"), (std::vector<std::string>{"go", "went", "gone", "goes", "going"}));
  EXPECT_TRUE(Forms("wents").empty());  // stem "went" belongs to the table
}

TEST_F(WordFormsTest, EndingRulesBuildTheForms) {
  // No table file: the rules alone.
  struct Case {
    const char* word;
    std::vector<std::string> want;
  };
  const Case cases[] = {
      {"carry", {"carry", "carrying", "carried", "carries", "carrier", "carriest"}},
      {"is", {"is", "ised", "ising", "ises", "iser", "isest", "isers"}},
      {"eve", {"eve", "eved", "eves", "evest", "evers", "eving"}},
      {"walked",
       {"walk", "walked", "walking", "walks", "walker", "walkers", "walkest", "walkness", "walke", "walked",
        "walkes", "walker", "walkest", "walkers", "walking"}},
      {"hoped",
       {"hop", "hoped", "hopped", "hoping", "hopping", "hops", "hoper", "hopper", "hopers", "hoppers", "hopest",
        "hoppest", "hope", "hoped", "hopes", "hoper", "hopest", "hopers", "hoping"}},
      {"boxes", {"boxe", "boxed", "boxes", "boxer", "boxest", "boxers", "boxing"}},
      {"a", {}},
      {"", {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.word);
    EXPECT_EQ(Forms(c.word), c.want);
  }
  const std::vector<std::string> carried = Forms("carried");
  EXPECT_EQ(carried.front(), "carri");
  EXPECT_EQ(carried.back(), "carriing");
  EXPECT_EQ(carried.size(), 15u);
  const std::vector<std::string> beer = Forms("beer");
  EXPECT_EQ(beer.front(), "beer");  // never cut to "be"
  EXPECT_EQ(std::count(beer.begin(), beer.end(), "be"), 0);
}

TEST_F(WordFormsTest, MissingTableIsTriedAgainOnTheNextRequest) {
  EXPECT_EQ(Forms("went").size(), 8u);  // the regular forms of "went"
  EXPECT_EQ(gWordFormGroups, nullptr);
  WriteTable("go/went\n");
  EXPECT_EQ(Forms("went"), (std::vector<std::string>{"go", "went"}));
  EXPECT_NE(gWordFormGroups, nullptr);
}

}  // namespace
