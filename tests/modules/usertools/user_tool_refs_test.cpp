#include "modules/usertools/user_tool_refs.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "modules/tools/tool_fields.h"
#include "modules/usertools/scripture_markup.h"
#include "modules/usertools/user_tool_build.h"
#include "modules/usertools/user_tool_test_support.h"
#include "modules/usertools/user_version.h"

namespace {

// Verse indexes of the test versification: Genesis 3 + 2 verses, Exodus 4.
constexpr int16_t kGen1v1 = -32766;
constexpr int16_t kGen2v2 = -32762;
constexpr int16_t kEx1v2 = -32760;
constexpr int16_t kEx1v3 = -32759;

// One reference per entry, each a single range.
std::vector<std::unique_ptr<ScriptureInfoRec>> References(const std::vector<std::pair<int16_t, int16_t>>& ranges) {
  std::vector<std::unique_ptr<ScriptureInfoRec>> refs;
  for (auto [first, last] : ranges) {
    refs.push_back(std::make_unique<ScriptureInfoRec>());
    refs.back()->ranges.AddRange(first, last);
  }
  return refs;
}

std::vector<std::pair<int16_t, int16_t>> Records(TScriptureList& list) {
  std::vector<std::pair<int16_t, int16_t>> records;
  for (int32_t n = 1; n <= list.GetCount(); ++n) {
    int16_t book = 0, verse = 0;
    EXPECT_TRUE(list.GetRecord(n, book, verse));
    records.emplace_back(book, verse);
  }
  return records;
}

TEST_F(UserToolTest, ReferencesEnterTheirFieldSortedAndCountInTheConcordance) {
  const std::string path = Path("Refs.amytool");
  WriteBytes(path, "");
  bool err = false;
  std::unique_ptr<TUserVersion> tool = TUserVersion::Create(OpenReadWrite(path), err, false, 1);
  ASSERT_NE(tool, nullptr);
  std::unique_ptr<TScriptureList> list(NewUserToolScriptureList(tool.get()));

  // In reading order: Ex 1:2-3, Gen 1:1, Gen 2:2, Ex 1:2 again, and a verse past the last book.
  const auto text =
      References({{kEx1v2, kEx1v3}, {kGen1v1, kGen1v1}, {kGen2v2, kGen2v2}, {kEx1v2, kEx1v2}, {-30000, -30000}});
  for (const auto& ref : text) AddScriptureRefs(tool.get(), *ref, *list, true, 0, nullptr);
  EXPECT_EQ(Records(*list), (std::vector<std::pair<int16_t, int16_t>>{{1, 1}, {1, 5}, {2, 2}, {2, 3}}));

  THelpsConcordUnit unit(list->GetCount(), kUserToolPositionsPerArticle, 4);
  for (bool counting : {true, false}) {
    int32_t word = 0;
    for (const auto& ref : text) AddScriptureRefs(tool.get(), *ref, *list, counting, 15001 + word++, &unit);
    if (counting) unit.ComputeStarts();
  }
  EXPECT_EQ(unit.Starts(), (std::vector<int32_t>{1, 2, 3, 5}));
  EXPECT_EQ(unit.Positions(), (std::vector<int32_t>{15002, 15003, 15001, 15004, 15001}));
}

}  // namespace
