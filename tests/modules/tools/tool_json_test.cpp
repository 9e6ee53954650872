#include "modules/tools/tool_json.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "foundation/record.h"
#include "framework/services/help_records.h"
#include "modules/tools/helps_display_list.h"
#include "modules/tools/helps_version.h"
#include "modules/tools/tool_file_writer.h"
#include "support/temp_path_override.h"

namespace {

// One article of four paragraphs: an indented entry word, a paragraph with a
// paragraph link and a tool-page link, a table row and a picture.
TToolFileSpec JsonSpec() {
  TToolFileSpec spec;
  spec.docName = "Lexicon";
  spec.language = 1;
  spec.flags = (1 << 2) | (1 << 10) | (1 << 13);
  spec.fields = {{"Scripture", -1, {}, {{1, 3}}, {{1008}}}, {"Entry w\x8Erd", 1, {"logos"}, {}, {{1001}}}};
  spec.articleTitle = {1};
  spec.articleStart = {1};
  spec.entryTexts = {"\tlogos word", "See here and there.", "A\tB", "x"};
  spec.entryWordEnds = {{5, 10}, {2, 7, 11, 18}, {0, 2}, {0}};
  spec.entryWordTotals = {2, 6, 8, 9};
  spec.entryStyles = {{{0, 0, 12, 0, 1, 0, 0}, {7, 0, 12, 0, 3, 0, 0}},
                      {{0, 0, 12, 0, 1, 0, 0}},
                      {{0, 0, 12, 0, 1, 0, 0}},
                      {{0, 0, 12, 0, 1, 0, 0}}};
  spec.paragraphCodes = {0, 24, -30001, 0};
  spec.tabTables = {{-3645, 150}};
  spec.hypers = {{}, {{4, 8, -5, 0, 7}, {13, 18, 999, 1, 0}}, {}, {{0, 1, 2005, 7, 0}}};
  spec.linkTargets = {"[Lexicon, page, 12]", "[Other Tool, Greek, caf\x8E]"};
  return spec;
}

std::string Style(int32_t colour) {
  THelpStyleRec run;
  run.size = 12;
  run.colorCode = colour;
  std::string text;
  FormatStyleCode(run, text, 12);
  return text;
}

class ToolJsonTest : public ::testing::Test {
 protected:
  void SetUp() override {
    const std::string path = fTemp.Path() + "Lexicon.tool";
    ASSERT_TRUE(WriteToolFile(JsonSpec()).WriteFile(path));
    bool err = false;
    fTool = THelpsVersion::Create(OpenModuleTestFile(path), err, false, 0);
    ASSERT_FALSE(err);
    ASSERT_NE(fTool, nullptr);
    fTool->fDisplayList->fPictureCount = 120;
  }
  nlohmann::json Paragraphs(int32_t first, int32_t count) {
    std::unique_ptr<nlohmann::json> json(CreateToolJsonRep(*fTool, first, count));
    return *json;
  }

  TTempPathOverride fTemp;
  std::unique_ptr<THelpsVersion> fTool;
};

TEST_F(ToolJsonTest, FieldMapsMarkTheWordsOfEachIndexedPosition) {
  const std::vector<uint8_t>* map = fTool->GetFieldWordMap(1);
  ASSERT_NE(map, nullptr);
  EXPECT_EQ(*map, (std::vector<uint8_t>{0, 2, 0}));
  EXPECT_EQ(*fTool->GetFieldWordMap(3), (std::vector<uint8_t>{0, 0, 1}));
  EXPECT_EQ(*fTool->GetFieldWordMap(2), (std::vector<uint8_t>(5, 0)));
  EXPECT_EQ(fTool->GetFieldWordMap(5), nullptr);
}

TEST_F(ToolJsonTest, ParagraphsDescribeAlignmentChunksLinksAndFields) {
  const nlohmann::json first = Paragraphs(1, 2);
  const nlohmann::json want1 = {
      {"aln", "2.0 0.0"},
      {"words", {{{"wrd", "logos "}, {"stl", Style(1)}, {"tag", "Entry w\xC3\xA9rd"}}, {{"wrd", "word"}, {"stl", Style(3)}}}},
      {"lookup", "logos"}};
  ASSERT_EQ(first.size(), 2u);
  EXPECT_NO_THROW(first.dump());  // every text is valid UTF-8
  EXPECT_EQ(first[0], want1);
  const nlohmann::json want2 = {
      {"aln", "0.0 2.0"},
      {"words",
       {{{"wrd", "See "}, {"stl", Style(1)}},
        {{"wrd", "here"}, {"stl", Style(1)}, {"linktype", "para"}, {"link", "7"}},
        {{"wrd", " and "}, {"stl", Style(1)}},
        {{"wrd", "there"}, {"stl", Style(1)}, {"linktype", "toolpage"}, {"link", "lexicon 12"}},
        {{"wrd", "."}, {"stl", Style(1)}}}}};
  EXPECT_EQ(first[1], want2);
}

TEST_F(ToolJsonTest, TableRowsAndPicturesHaveTheirOwnForms) {
  const nlohmann::json rest = Paragraphs(3, 10);  // cut at the last paragraph
  ASSERT_EQ(rest.size(), 2u);
  const nlohmann::json row = {
      {"type", "tablerow"},
      {"cells",
       {{{"width", "45%"}, {"aln", "r"}, {"fill", "light"}, {"edges", "t"}, {"words", {{{"wrd", "A"}, {"stl", Style(1)}}}}},
        {{"width", "50%"}, {"aln", "c"}, {"words", {{{"wrd", "B"}, {"stl", Style(1)}}}}}}},
      {"lookup", ""}};
  EXPECT_EQ(rest[0], row);
  EXPECT_EQ(rest[1]["words"][0], (nlohmann::json{{"wrd", "007.png"}, {"stl", "i"}}));
}

TEST_F(ToolJsonTest, AParagraphThatCannotBeReadGivesAnErrorObjectInItsPlace) {
  fTool->fDisplayList->fHyperCount = 2;  // the picture paragraph's link now lies outside its block
  const nlohmann::json json = Paragraphs(3, 2);
  ASSERT_EQ(json.size(), 2u);
  EXPECT_EQ(json[0].value("type", ""), "tablerow");
  EXPECT_EQ(json[1], (nlohmann::json{{"error", "unreadable hyperlinks"}, {"charpos", 0}, {"sKey", "chars"}}));
}

TEST_F(ToolJsonTest, TheActionAnswersOnlyTwoIntegers) {
  auto answer = [&](const TActionArgs& args) { return fTool->HandleActionResponse(knCreateJsonRep, args); };
  const TActionResult result = answer({int32_t{2}, int32_t{1}});
  ASSERT_NE(result, 0);
  std::unique_ptr<nlohmann::json> json(reinterpret_cast<nlohmann::json*>(result));
  EXPECT_EQ(json->size(), 1u);
  EXPECT_EQ(answer({int32_t{2}}), 0);
  EXPECT_EQ(answer({int32_t{2}, std::string("1")}), 0);
  EXPECT_EQ(Paragraphs(1, 0), nlohmann::json::array());
  EXPECT_EQ(Paragraphs(5, 3), nlohmann::json::array());
  EXPECT_EQ(fTool->HandleActionResponse(knGetParaNumForVerseFootnote, {int32_t{1}, std::string("a")}), 0);
}

TEST_F(ToolJsonTest, LinkKindsFollowTheHyperlinkType) {
  struct Case {
    int32_t hyperType;
    int32_t numRange;
    int32_t typeIndex;
    std::string linkType;
    std::string link;
  };
  const Case cases[] = {
      {0, 0, -12, "para", "12"},
      {-997, 0, 3, "para", "3"},
      {998, 1, 0, "web", "[Lexicon, page, 12]"},
      {996, 1, 0, "answer", "[Lexicon, page, 12]"},
      {1000, 3, 0, "table", ""},
      {1500, 1, 0, "1500", "[Lexicon, page, 12]"},
      {2, 1, 0, "2", "[Lexicon, page, 12]"},  // a field that is not a Scripture field
      {999, 2, 0, "search", "other_tool caf\xC3\xA9"},  // the rest from MacRoman
      {998, 2, 0, "web", "[Other Tool, Greek, caf\xC3\xA9]"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.hyperType);
    std::string link, linkType;
    MakeLinkKind(fTool.get(), c.hyperType, c.numRange, link, linkType, c.typeIndex);
    EXPECT_EQ(linkType, c.linkType);
    EXPECT_EQ(link, c.link);
  }
}

}  // namespace
