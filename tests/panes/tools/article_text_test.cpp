#include "panes/tools/article_text.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "foundation/pair_arrays.h"
#include "foundation/setting_descriptors.h"
#include "foundation/settings_cache.h"
#include "foundation/text_sizes_colours.h"
#include "foundation/string_arrays.h"
#include "foundation/typed_arrays.h"
#include "framework/records/hyper_pict.h"
#include "modules/tools/helps_display_list.h"
#include "modules/tools/helps_version.h"
#include "modules/tools/tool_file_writer.h"
#include "modules/usertools/module_edit_links.h"
#include "platform/data/style_records.h"
#include "support/temp_path_override.h"
#include "text/layout/text_object.h"
#include "text/user/user_text.h"

namespace {

// Three articles: entries 1-2, 3 and 4. Entry 2 carries a bracketed link
// whose target has its brackets, one whose target has none, and a paragraph
// link.
class ArticleTextTest : public ::testing::Test {
 protected:
  void SetUp() override {
    TToolFileSpec spec;
    spec.fields = {{"English", 1, {"word"}, {}}, {"Greek", 2, {"logos"}, {}}};
    spec.articleTitle = {1, 1, 1};
    spec.articleStart = {1, 3, 4};
    spec.entryWordTotals = {0, 0, 0, 0};
    spec.entryWordEnds = {{}, {}, {}, {}};
    spec.entryTexts = {"Alpha one\r", "see [x] and y or z\r", "Beta\r", "Gamma\r"};
    spec.entryStyles = {{{0, 1, 12, 0, 1, 0, 0}},
                        {{0, 0, 12, 0, 1, 0, 0}, {4, 2, 14, 0, 3, 2, 0}},
                        {{0, 0, 12, 0, 1, 0, 0}},
                        {{0, 0, 12, 0, 1, 0, 0}}};
    spec.linkTargets = {"[x]", "y", "z"};
    spec.hypers = {{}, {{4, 7, 999, 1, 0}, {12, 13, 999, 2, 0}, {17, 18, 998, 3, 0}}, {}, {}};
    const std::string path = fTemp.Path() + "Articles.tool";
    ASSERT_TRUE(WriteToolFile(spec).WriteFile(path));
    bool err = false;
    fTool = THelpsVersion::Create(OpenModuleTestFile(path), err, false, 0);
    ASSERT_FALSE(err);
    fText.Init(nullptr, nullptr, BWRect{0, 400, 0, 1000}, "Test", 12, RGBColor{}, false);
  }

  TTempPathOverride fTemp;
  std::unique_ptr<THelpsVersion> fTool;
  TUserText fText;
};

TEST_F(ArticleTextTest, ArticlesLoadWhileTheyFitTheLimitAndTheFirstAlways) {
  const std::string first = "Alpha one\rsee [x] and y or z\r";
  struct Case {
    int32_t limit;
    int32_t articles;
    std::string text;
  };
  const Case cases[] = {{0, 1, first},
                        {static_cast<int32_t>(first.size()) + 4, 1, first},
                        {static_cast<int32_t>(first.size()) + 5, 2, first + "Beta\r"},
                        {100000, 3, first + "Beta\rGamma\r"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.limit);
    TModuleEditLinkStore links;
    TLongPairArray levels;
    int32_t lines = 0, articles = 0;
    LoadArticlesIntoText(1, c.limit, &fText, lines, articles, links, levels, fTool.get());
    EXPECT_EQ(articles, c.articles);
    EXPECT_EQ(fText.fText->GetText(), c.text);
    // One line per paragraph, one separator per further article, one at the end.
    const int32_t paragraphs = c.articles == 1 ? 2 : c.articles == 2 ? 3 : 4;
    EXPECT_EQ(lines, paragraphs + (c.articles - 1) + 1);
    EXPECT_EQ(levels.GetPairCount(), lines);
  }
  // Loading again starts from an empty text.
  TModuleEditLinkStore links;
  TLongPairArray levels;
  int32_t lines = 0, articles = 0;
  LoadArticlesIntoText(3, 0, &fText, lines, articles, links, levels, fTool.get());
  EXPECT_EQ(fText.fText->GetText(), "Gamma\r");
  EXPECT_EQ(links.GetLinkCount(), 0);
}

// The text takes the level of each line once the articles are loaded; a
// load that fails leaves none from the load before.
TEST_F(ArticleTextTest, TheTextTakesTheLineLevels) {
  InstallArticleTextLevels();
  fTool->fArticleLevel = std::make_unique<TIntArray>();
  for (int level : {0, 2, 1}) fTool->fArticleLevel->Add(level);
  TModuleEditLinkStore links;
  TLongPairArray levels;
  int32_t lines = 0, articles = 0;
  LoadArticlesIntoText(1, 100000, &fText, lines, articles, links, levels, fTool.get());
  ASSERT_EQ(articles, 3);
  std::vector<int16_t> want;
  for (int32_t line = 1; line <= lines; ++line) want.push_back(static_cast<int16_t>(levels.GetSecond(line)));
  EXPECT_EQ(fText.fParagraphLevels, want);
  // Article 2's paragraph and the separator line before article 3.
  EXPECT_EQ(want, (std::vector<int16_t>{0, 0, 2, 2, 1, 1, 1}));
  EXPECT_EQ(fText.ParagraphLevel(3), 2);
  EXPECT_EQ(fText.ParagraphLevel(0), 0);
  EXPECT_EQ(fText.ParagraphLevel(lines + 1), 0);

  fTool->fDisplayList.reset();  // every paragraph read fails now
  TModuleEditLinkStore none;
  TLongPairArray noLevels;
  lines = articles = 0;
  LoadArticlesIntoText(1, 100000, &fText, lines, articles, none, noLevels, fTool.get());
  EXPECT_EQ(articles, 0);
  EXPECT_TRUE(fText.fParagraphLevels.empty());
  SetTextLineLevelsProc(nullptr);
}

TEST_F(ArticleTextTest, LinksShowTheirTargetsBracketedOnceAtTheirStarts) {
  TModuleEditLinkStore links;
  TLongPairArray levels;
  int32_t lines = 0, articles = 0;
  LoadArticlesIntoText(1, 0, &fText, lines, articles, links, levels, fTool.get());
  ASSERT_EQ(links.GetLinkCount(), 3);
  std::vector<std::string> targets;
  for (int32_t n = 1; n <= 3; ++n) {
    std::string target;
    links.GetLinkTarget(n, target);
    targets.push_back(target);
  }
  EXPECT_EQ(targets, (std::vector<std::string>{"[x]", "[y]", "z"}));
  TText& text = *fText.fText;
  ASSERT_NE(text.fMarkedRangeStarts, nullptr);
  const int32_t base = 10;  // the first paragraph's length
  EXPECT_EQ(text.fMarkedRangeStarts->Get(1), base + 4);
  EXPECT_EQ(text.fMarkedRangeStarts->Get(3), base + 17);
  // Link characters are underlined in the link colour; the rest keeps its style.
  const TStyleElem* link = text.Style(text.fRuns[static_cast<size_t>(text.RunOfChar(base + 5) - 1)].fStyle);
  const TStyleElem* plain = text.Style(text.fRuns[static_cast<size_t>(text.RunOfChar(base + 9) - 1)].fStyle);
  ASSERT_NE(link, nullptr);
  ASSERT_NE(plain, nullptr);
  EXPECT_TRUE((link->stFace & 4) != 0);
  EXPECT_EQ(link->stColor.red, gLinkColor.red);
  EXPECT_EQ(link->stColor.green, gLinkColor.green);
  EXPECT_EQ(link->stColor.blue, gLinkColor.blue);
  EXPECT_EQ(link->stFontCode, plain->stFontCode);
  EXPECT_EQ(plain->stFontCode, 2);  // the second run's font
  EXPECT_EQ(plain->stSize, 14);
  EXPECT_FALSE((plain->stFace & 4) != 0);
}

TEST_F(ArticleTextTest, DarkTextTakesItsNightColourInNightMode) {
  const bool saved = GetBoolSetting(kSettingIsNightMode);
  for (bool night : {false, true}) {
    SCOPED_TRACE(night);
    SetBoolSetting(kSettingIsNightMode, night, true);
    TModuleEditLinkStore links;
    TLongPairArray levels;
    int32_t lines = 0, articles = 0;
    LoadArticlesIntoText(2, 0, &fText, lines, articles, links, levels, fTool.get());
    RGBColor want;
    GetColorCodeRGB(night ? 13 : 1, want);
    const TStyleElem* style = fText.fText->Style(fText.fText->fRuns.front().fStyle);
    ASSERT_NE(style, nullptr);
    EXPECT_EQ(style->stColor.red, want.red);
    EXPECT_EQ(style->stColor.green, want.green);
    EXPECT_EQ(style->stColor.blue, want.blue);
  }
  SetBoolSetting(kSettingIsNightMode, saved, true);
}

// A Scripture link keeps a text that already reads as its reference; any
// other text gets the reference written out.
TEST(ArticleTextScripture, ALinkTextThatReadsAsItsReferenceStays) {
  TTempPathOverride temp;
  TToolFileSpec spec;
  spec.versification = {{3, 2}, {4}};
  spec.fields = {{"Scripture", -1, {}, {{1, 2}}}};
  spec.articleTitle = {1};
  spec.articleStart = {1};
  spec.entryWordTotals = {0};
  spec.entryWordEnds = {{}};
  spec.entryTexts = {"see Gen 1:2 and here\r"};
  spec.entryStyles = {{{0, 0, 12, 0, 1, 0, 0}}};
  spec.hypers = {{{4, 11, 1, 0, 1}, {16, 20, 1, 1, 1}}};
  const std::string path = temp.Path() + "Refs.tool";
  ASSERT_TRUE(WriteToolFile(spec).WriteFile(path));
  bool err = false;
  std::unique_ptr<THelpsVersion> tool = THelpsVersion::Create(OpenModuleTestFile(path), err, false, 0);
  ASSERT_FALSE(err);
  TUserText text;
  text.Init(nullptr, nullptr, BWRect{0, 400, 0, 1000}, "Test", 12, RGBColor{}, false);
  TModuleEditLinkStore links;
  TLongPairArray levels;
  int32_t lines = 0, articles = 0;
  LoadArticlesIntoText(1, 0, &text, lines, articles, links, levels, tool.get());
  ASSERT_EQ(links.GetLinkCount(), 1);
  std::string target;
  links.GetLinkTarget(1, target);
  EXPECT_EQ(target.substr(target.size() > 5 ? target.size() - 5 : 0), "1:2-3");
  ASSERT_NE(text.fText->fMarkedRangeStarts, nullptr);
  EXPECT_EQ(text.fText->fMarkedRangeStarts->Get(1), 16);
}

// In a verse-keyed tool (kind 3) the first paragraph of an article reads its
// Scripture links through the first field alone; later paragraphs, and
// other tools, try every Scripture field.
TEST(ArticleTextScripture, AVerseKeyedToolsFirstParagraphUsesItsFirstFieldOnly) {
  struct Case {
    int32_t kind;
    std::vector<int32_t> starts;  // where the recorded link texts stand
  };
  const Case cases[] = {{3, {13}}, {1, {4, 13}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.kind);
    TTempPathOverride temp;
    TToolFileSpec spec;
    spec.language = c.kind;
    spec.versification = {{3, 2}, {4}};
    // Entry 2 is in the second field only.
    spec.fields = {{"Titles", -1, {}, {{1, 1}}}, {"Scripture", -1, {}, {{1, 1}, {1, 2}}}};
    spec.articleTitle = {1};
    spec.articleStart = {1};
    spec.entryWordTotals = {0, 0};
    spec.entryWordEnds = {{}, {}};
    spec.entryTexts = {"see here\r", "and there\r"};
    spec.entryStyles = {{{0, 0, 12, 0, 1, 0, 0}}, {{0, 0, 12, 0, 1, 0, 0}}};
    spec.hypers = {{{4, 8, 1, 0, 2}}, {{4, 9, 1, 0, 2}}};
    const std::string path = temp.Path() + "Verses.tool";
    ASSERT_TRUE(WriteToolFile(spec).WriteFile(path));
    bool err = false;
    std::unique_ptr<THelpsVersion> tool = THelpsVersion::Create(OpenModuleTestFile(path), err, false, 0);
    ASSERT_FALSE(err);
    ASSERT_NE(tool, nullptr);
    TUserText text;
    text.Init(nullptr, nullptr, BWRect{0, 400, 0, 1000}, "Test", 12, RGBColor{}, false);
    TModuleEditLinkStore links;
    TLongPairArray levels;
    int32_t lines = 0, articles = 0;
    LoadArticlesIntoText(1, 0, &text, lines, articles, links, levels, tool.get());
    ASSERT_EQ(links.GetLinkCount(), static_cast<int32_t>(c.starts.size()));
    std::vector<int32_t> starts;
    for (int32_t n = 1; n <= links.GetLinkCount(); ++n) starts.push_back(text.fText->fMarkedRangeStarts->Get(n));
    EXPECT_EQ(starts, c.starts);
    std::string target;
    links.GetLinkTarget(links.GetLinkCount(), target);
    EXPECT_EQ(target.substr(target.size() > 3 ? target.size() - 3 : 0), "1:2");
  }
}

TEST(ArticleTextPictures, APictureLinkKeepsBothPartsAndItsPlace) {
  TTempPathOverride temp;
  TToolFileSpec spec;
  spec.flags |= 1 << 4;
  spec.fields = {{"English", 1, {"word"}, {}}};
  spec.articleTitle = {1};
  spec.articleStart = {1};
  spec.entryWordTotals = {0};
  spec.entryWordEnds = {{}};
  spec.entryTexts = {"Map: * here\r"};
  spec.entryStyles = {{{0, 0, 12, 0, 1, 0, 0}, {7, 2, 14, 0, 1, 0, 0}}};
  spec.hypers = {{{5, 6, 2000, 0, 1}}};
  spec.pictureStarts = {0, 4};
  spec.pictureData = "PICTmore";
  const std::string path = temp.Path() + "Pictures.tool";
  ASSERT_TRUE(WriteToolFile(spec).WriteFile(path));
  bool err = false;
  std::unique_ptr<THelpsVersion> tool = THelpsVersion::Create(OpenModuleTestFile(path), err, false, 0);
  ASSERT_FALSE(err);
  TUserText text;
  text.Init(nullptr, nullptr, BWRect{0, 400, 0, 1000}, "Test", 12, RGBColor{}, false);
  for (int load = 1; load <= 2; ++load) {  // loading again drops the earlier pictures
    TModuleEditLinkStore links;
    TLongPairArray levels;
    int32_t lines = 0, articles = 0;
    LoadArticlesIntoText(1, 0, &text, lines, articles, links, levels, tool.get());
    ASSERT_EQ(links.GetPictureCount(), 1);
    std::string first, second;
    ASSERT_TRUE(links.GetPictureParts(1, first, second));
    EXPECT_EQ(first, "PICT");
    ASSERT_NE(text.fText->fHyperPicts, nullptr);
    ASSERT_EQ(text.fText->fHyperPicts->Count(), 1);
    EXPECT_EQ(text.fText->fHyperPicts->GetRec(1)->theCharPos, 5);
    EXPECT_EQ(text.fText->fHyperPicts->GetRec(1)->thePictNum, 1);
    EXPECT_EQ(links.GetLinkCount(), 0);
  }
}

TEST(ArticleTextRules, BracketsAndLevelEntries) {
  struct Bracket {
    const char* in;
    const char* want;
  };
  const Bracket brackets[] = {{"x", "[x]"}, {"[x]", "[x]"}, {"[x", "[x]"}, {"x]", "[x]"}, {"", "[]"}, {"[", "[]"}};
  for (const Bracket& b : brackets) EXPECT_EQ(BracketLinkText(b.in), b.want) << b.in;

  struct Level {
    int32_t before;  // level of the line before (-1: none, line 1)
    bool indent;
    bool levelRule;
    int32_t want;
  };
  const Level cases[] = {{-1, false, false, 0}, {3, false, false, 0}, {-1, true, true, 0}, {3, true, true, 2},
                         {0, true, true, 0},    {-1, false, true, 1}, {0, false, true, 1}, {3, false, true, 3}};
  for (const Level& c : cases) {
    SCOPED_TRACE(testing::Message() << c.before << c.indent << c.levelRule);
    TLongPairArray levels;
    int32_t count = 0, line = 1;
    if (c.before >= 0) {
      levels.AddPair(9, c.before);
      count = 1;
      line = 2;
    }
    AddLevelEntry(levels, 7, line, count, c.indent, c.levelRule);
    EXPECT_EQ(count, line);
    EXPECT_EQ(levels.GetFirst(line), 7);
    EXPECT_EQ(levels.GetSecond(line), c.want);
  }
}

TEST_F(ArticleTextTest, FieldNamesComeInFieldOrder) {
  std::unique_ptr<TStrArray> names = GetToolFieldNames(fTool.get());
  ASSERT_GE(names->Count(), 2);
  EXPECT_EQ(names->Get(1), "English");
  EXPECT_EQ(names->Get(2), "Greek");
}

}  // namespace
