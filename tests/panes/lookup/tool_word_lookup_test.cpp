#include "panes/lookup/tool_word_lookup.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "modules/tools/helps_version.h"
#include "modules/tools/tool_file_writer.h"
#include "platform/files/file.h"
#include "support/temp_path_override.h"

namespace {

// A tool whose fields hold given words; records every search.
class TFakeToolFields : public TToolWordFields {
 public:
  struct Field {
    std::string name;
    int16_t language;
    std::set<std::string> words;
  };
  std::vector<Field> fields;
  std::map<int32_t, int32_t> defaults;
  bool rightToLeft = false;
  std::set<std::string> secondModeOnly;  // found only by the second matching mode
  std::vector<std::pair<int32_t, std::string>> searched;

  int32_t FieldCount() const override { return static_cast<int32_t>(fields.size()); }
  std::string FieldName(int32_t field) const override { return fields[field - 1].name; }
  int16_t FieldLanguage(int32_t field) const override { return fields[field - 1].language; }
  int32_t DefaultField(int32_t kind) const override {
    auto it = defaults.find(kind);
    return it != defaults.end() ? it->second : 0;
  }
  bool RightToLeft() const override { return rightToLeft; }
  bool FindWord(int32_t field, const std::string& word, int32_t mode) override {
    searched.emplace_back(field, word);
    if (mode == 1 && secondModeOnly.count(word) != 0) return false;
    return fields[field - 1].words.count(word) != 0;
  }
};

struct Opened {
  int32_t field = 0;
  std::string word, extra;
};

TEST(ToolWordLookupTest, ParenthesesTurnWithTheToolsDirection) {
  const struct {
    const char* in;
    bool rtl;
    const char* want;
  } cases[] = {{"(a)", false, ")a("}, {"(a)", true, "(a)"}, {")a(", true, "(a)"},
               {")a(", false, ")a("}, {"a", false, "a"},    {"", true, ""}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.in);
    EXPECT_EQ(AdjustParentheses(c.in, c.rtl), c.want);
  }
}

TEST(ToolWordLookupTest, FieldsAreTriedGivenDefaultThenTheKindsOthers) {
  TFakeToolFields tool;
  tool.fields = {{"Title", 1, {}}, {"Greek", 2, {}}, {"", 2, {"logos"}}, {"Second Greek", 10, {}},
                 {"Hebrew", 3, {}}, {"Greek Forms", 2, {"logos"}}};
  tool.defaults = {{2, 2}};
  std::vector<Opened> opened;
  auto open = [&](int32_t field, const std::string& word, const std::string& extra) {
    opened.push_back({field, word, extra});
    return true;
  };
  TToolWordRequest request;
  request.word = "logos";
  request.kind = 2;
  request.field = 1;
  ASSERT_TRUE(LookUpWordInTool(tool, request, open));
  // Given field 1, default 2, then the named fields of language 2 or 10 (the
  // unnamed field 3 and the Hebrew field are passed over).
  std::vector<int32_t> order;
  for (const auto& [field, word] : tool.searched) order.push_back(field);
  EXPECT_EQ(order, (std::vector<int32_t>{1, 2, 4, 6}));
  ASSERT_EQ(opened.size(), 1u);
  EXPECT_EQ(opened[0].field, 6);

  tool.searched.clear();
  request.stopRetry = true;
  EXPECT_FALSE(LookUpWordInTool(tool, request, open));
  EXPECT_EQ(tool.searched.size(), 2u);

  // A default field of another language is not tried.
  tool.searched.clear();
  tool.defaults = {{2, 5}};
  request.stopRetry = true;
  EXPECT_FALSE(LookUpWordInTool(tool, request, open));
  EXPECT_EQ(tool.searched.size(), 1u);
}

TEST(ToolWordLookupTest, ReferencesTurnTheirParenthesesOnTheFirstTryOnly) {
  TFakeToolFields tool;
  tool.fields = {{"Refs", 3, {")12("}}, {"More", 3, {"(12)"}}};
  tool.defaults = {{3, 2}};
  std::vector<Opened> opened;
  auto open = [&](int32_t field, const std::string& word, const std::string& extra) {
    opened.push_back({field, word, extra});
    return true;
  };
  TToolWordRequest request;
  request.word = "(12)";
  request.kind = 3;
  request.field = 1;
  ASSERT_TRUE(LookUpWordInTool(tool, request, open));
  EXPECT_EQ(opened.back().word, ")12(");

  tool.rightToLeft = true;
  tool.fields[0].words.clear();
  ASSERT_TRUE(LookUpWordInTool(tool, request, open));
  EXPECT_EQ(opened.back().field, 2);
  EXPECT_EQ(opened.back().word, "(12)");
}

TEST(ToolWordLookupTest, AnOpeningThatRefusesTheExtraIsRepeatedWithout) {
  TFakeToolFields tool;
  tool.fields = {{"Words", 0, {"agape"}}};
  std::vector<Opened> opened;
  auto open = [&](int32_t field, const std::string& word, const std::string& extra) {
    opened.push_back({field, word, extra});
    return extra.empty();
  };
  TToolWordRequest request;
  request.word = "agape";
  request.field = 1;
  request.extra = "entry 3";
  ASSERT_TRUE(LookUpWordInTool(tool, request, open));
  ASSERT_EQ(opened.size(), 2u);
  EXPECT_EQ(opened[0].extra, "entry 3");
  EXPECT_EQ(opened[1].extra, "");
}

TEST(ToolWordLookupTest, FieldModeTriesTheSecondMatchingModeUnlessStopped) {
  TFakeToolFields tool;
  tool.fields = {{"Words", 1, {"Agape"}}};
  tool.secondModeOnly = {"Agape"};
  int opened = 0;
  auto open = [&](int32_t, const std::string&, const std::string&) { return ++opened > 0; };
  TToolWordRequest request;
  request.word = "Agape";
  request.field = 1;
  request.fieldMode = true;
  EXPECT_TRUE(LookUpWordInTool(tool, request, open));
  EXPECT_EQ(tool.searched.size(), 2u);
  request.stopRetry = true;
  EXPECT_FALSE(LookUpWordInTool(tool, request, open));
  EXPECT_EQ(opened, 1);
}

}  // namespace

// ---- the article unit of a Bible-reference tool ----

namespace {

std::unique_ptr<THelpsVersion> OpenTool(const TTempFolder& temp, const TToolFileSpec& spec) {
  const std::string path = temp.Path() + "tool.qvh";
  EXPECT_TRUE(WriteToolFile(spec).WriteFile(path));
  bool err = false;
  std::unique_ptr<THelpsVersion> tool = THelpsVersion::Create(OpenModuleTestFile(path), err, false, 1);
  EXPECT_FALSE(err);
  return tool;
}

// Three articles of one display entry each, keyed by Gen 1:1, Gen 1:2, Exod 1:1.
TToolFileSpec CommentarySpec() {
  TToolFileSpec spec;
  spec.docName = "COMM";
  spec.language = 3;
  spec.fields = {{"Scripture", -1, {}, {{1, 1}, {1, 2}, {2, 1}}, {}}};
  spec.articleTitle = {1, 2, 3};
  spec.secondTitleMap = {3, 1, 2};
  spec.articleStart = {1, 2, 3};
  spec.entryWordTotals = {1, 2, 3};
  return spec;
}

TEST(ToolArticleUnitTest, TheSecondTableGivesTheArticlesValueWithinItsCount) {
  TTempFolder temp;
  std::unique_ptr<THelpsVersion> tool = OpenTool(temp, CommentarySpec());
  ASSERT_NE(tool, nullptr);
  int32_t value = 0;
  ASSERT_TRUE(GetToolArticleValue(tool.get(), 1, value));
  EXPECT_EQ(value, 3);
  ASSERT_TRUE(GetToolArticleValue(tool.get(), 3, value));
  EXPECT_EQ(value, 2);
  tool->fSecondTitleMapCount = 2;  // the table's own count bounds it
  EXPECT_FALSE(GetToolArticleValue(tool.get(), 3, value));
  tool->fSecondTitleMapCount = 0;  // without a second table: the article titles
  ASSERT_TRUE(GetToolArticleValue(tool.get(), 3, value));
  EXPECT_EQ(value, 3);
  EXPECT_FALSE(GetToolArticleValue(nullptr, 1, value));
  // Without a verse table the Scripture field maps to no unit.
  EXPECT_EQ(GetToolArticleUnit(1, tool.get()), kNoToolArticleUnit);

  TToolFileSpec other = CommentarySpec();
  other.language = 2;
  std::unique_ptr<THelpsVersion> lexicon = OpenTool(temp, other);
  ASSERT_NE(lexicon, nullptr);
  EXPECT_EQ(GetToolArticleUnit(1, lexicon.get()), kNoToolArticleUnit);
  EXPECT_EQ(GetToolArticleUnit(1, nullptr), kNoToolArticleUnit);
}

}  // namespace
