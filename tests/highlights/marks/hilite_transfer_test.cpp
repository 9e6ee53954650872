#include "highlights/marks/hilite_transfer.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "highlights/color_hilite.h"
#include "highlights/hilite_data.h"
#include "highlights/hilite_fixture.h"

namespace {

// One record per paragraph, article 7 and relative paragraph 3 each.
void FillTool(THiliteToolInfoRec& tool, const std::vector<int32_t>& paragraphs) {
  int32_t r = 0;
  for (int32_t p : paragraphs) {
    ++r;
    tool.fParagraphs.Add(p);
    tool.fToolPtrs.Add(r);
    tool.fTimeStamps.Add(1.0);
    tool.fToolHiliteInfo.SetHilite(p, 1, 5, 1, 7, 3, r);
  }
}

std::vector<int32_t> Paragraphs(const THiliteToolInfoRec& tool) {
  std::vector<int32_t> out;
  for (int32_t n = 1; n <= tool.GetNumParagraphs(); ++n) {
    out.push_back(tool.fParagraphs.Get(n));
    int32_t first = 0, last = 0;
    tool.GetHiliteRange(n, first, last);
    for (int32_t r = first; r <= last; ++r) EXPECT_EQ(tool.fToolHiliteInfo.GetAbsParagraphNum(r), out.back());
  }
  return out;
}

TEST(HiliteTransfer, RangeTexts) {
  const std::string enDash(1, char(208));
  const struct {
    std::string text;
    bool isRange, parses;
    int32_t first, last;
  } cases[] = {
      {"10-12", true, true, 10, 12}, {"-10-12", true, true, 10, 12}, {"7", true, true, 7, 7},
      {"3" + enDash + "4", true, true, 3, 4}, {enDash + "5", true, true, 5, 5}, {"", true, false, 0, 0},
      {"Gen", false, false, 0, 0},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(IsRangeText(c.text), c.isRange) << c.text;
    int32_t first = 0, last = 0;
    EXPECT_EQ(ParseNumberRange(c.text, first, last), c.parses) << c.text;
    if (c.parses) {
      EXPECT_EQ(first, c.first) << c.text;
      EXPECT_EQ(last, c.last) << c.text;
    }
  }
}

TEST(HiliteTransfer, RemovedParagraphsLoseTheirHighlightsAndLaterOnesMoveDown) {
  THiliteToolInfoRec tool;
  FillTool(tool, {4, 10, 11, 12, 20});
  RemapToolParagraphs({"-10-12", "Note"}, tool, nullptr);
  EXPECT_EQ(Paragraphs(tool), (std::vector<int32_t>{4, 17}));
  EXPECT_EQ(tool.fToolHiliteInfo.GetArticleNum(2), 0) << "moved records are re-derived later";
  EXPECT_EQ(tool.fToolHiliteInfo.GetArticleNum(1), 7);
}

TEST(HiliteTransfer, InsertedParagraphsPushLaterOnesUp) {
  THiliteToolInfoRec tool;
  FillTool(tool, {4, 5, 9});
  RemapToolParagraphs({"5-6"}, tool, [](int32_t p) { return p == 5 ? 2 : 3; });
  EXPECT_EQ(Paragraphs(tool), (std::vector<int32_t>{4, 7, 11}));
  EXPECT_EQ(tool.fToolHiliteInfo.GetArticleNum(1), 7);
  EXPECT_EQ(tool.fToolHiliteInfo.GetArticleNum(2), 9) << "two articles were inserted before it";

  THiliteToolInfoRec offline;
  FillTool(offline, {5});
  RemapToolParagraphs({"5-6"}, offline, [](int32_t) { return 0; });
  EXPECT_EQ(Paragraphs(offline), std::vector<int32_t>{7});
  EXPECT_EQ(offline.fToolHiliteInfo.GetArticleNum(1), 7) << "without the new module articles stay";
}

TEST(HiliteTransfer, RemovedTextNameHandsItsHighlightsToTheSurvivor) {
  THiliteVerseInfoRec corpus;
  corpus.fTheTexts.Add("ESV");
  corpus.fTheTexts.Add("KJV");
  corpus.fTheTexts.Add("NIV");
  for (const char* name : {"ESV", "KJV", "NIV"}) corpus.AddHilite(5, name, false, false, 9, 7, 100, 1);
  corpus.AddHilite(6, "KJV", false, true, 65534, 0, 100, 1);
  std::vector<int32_t> before;
  for (int32_t r = 1; r <= corpus.fVerseHiliteInfo.GetHiliteCount(); ++r)
    before.push_back(corpus.fVerseHiliteInfo.GetTextIndex(r));

  RemoveTextName(corpus, 1, 3);  // ESV goes, NIV survives
  ASSERT_EQ(corpus.fTheTexts.Count(), 2);
  EXPECT_EQ(corpus.fTheTexts.Get(1), "KJV");
  std::vector<int32_t> after;
  for (int32_t r = 1; r <= corpus.fVerseHiliteInfo.GetHiliteCount(); ++r)
    after.push_back(corpus.fVerseHiliteInfo.GetTextIndex(r));
  std::vector<int32_t> expected;
  for (int32_t index : before) expected.push_back(index == 0 ? 0 : index == 1 ? 2 : index - 1);
  EXPECT_EQ(after, expected);
}

class HiliteTextRenameTest : public ColorHiliteTest {};

TEST_F(HiliteTextRenameTest, FormerTextNameIsRenamedOrMergedIntoTheNewOne) {
  TColorHilite hl(u"");
  hl.fCorpusInfo.push_back(MakeCorpus(2, {"OldKJV", "ESV"}, {{1, 1, 1.0, {{1, 1, 5, 1}, {2, 6, 9, 1}}}}));
  hl.fCorpusInfo.push_back(MakeCorpus(3, {"oldkjv", "KJV"}, {{1, 1, 1.0, {{1, 1, 5, 1}, {2, 6, 9, 1}}}}));

  EXPECT_FALSE(RenameHiliteText(hl, "NASB", "NASB2"));
  ASSERT_TRUE(RenameHiliteText(hl, "oldKJV", "KJV"));
  EXPECT_EQ(hl.GetCorpusInfo(1)->fTheTexts.Get(1), "KJV") << "renamed in place in the first corpus";
  EXPECT_EQ(hl.GetCorpusInfo(2)->fTheTexts.Count(), 2) << "only the first corpus with the name changes";

  ASSERT_TRUE(RenameHiliteText(hl, "OLDKJV", "kjv"));  // now only the second corpus has it
  THiliteVerseInfoRec& merged = *hl.GetCorpusInfo(2);
  ASSERT_EQ(merged.fTheTexts.Count(), 1);
  EXPECT_EQ(merged.fTheTexts.Get(1), "KJV");
  EXPECT_EQ(merged.fVerseHiliteInfo.GetTextIndex(1), 1);
  EXPECT_EQ(merged.fVerseHiliteInfo.GetTextIndex(2), 1);
}

TEST_F(HiliteTextRenameTest, BackupsKeepEarlierCopiesUnderNumberedNames) {
  namespace fs = std::filesystem;
  const fs::path folder = Path("Highlights");
  const fs::path file = folder / "Mine.hlt";
  PutBytes(file.string(), {1, 2, 3});
  ASSERT_TRUE(BackUpHighlightFile(file.string(), "Backups"));
  const fs::path backups = folder.parent_path() / "Backups";
  EXPECT_EQ(FileBytes((backups / "Mine.hlt").string()), (Bytes{1, 2, 3}));

  PutBytes(file.string(), {4, 5});
  ASSERT_TRUE(BackUpHighlightFile(file.string(), "Backups"));
  EXPECT_EQ(FileBytes((backups / "Mine.hlt").string()), (Bytes{4, 5}));
  EXPECT_EQ(FileBytes((backups / "Mine1.hlt").string()), (Bytes{1, 2, 3})) << "the first backup is kept";
  EXPECT_FALSE(fs::exists(backups / "Mine.hlt.tmp"));

  EXPECT_FALSE(BackUpHighlightFile((folder / "Missing.hlt").string(), "Backups"));
}

TEST_F(HiliteTextRenameTest, ToolParagraphsAreReDerivedFromTheirArticles) {
  TColorHilite hl(u"");
  auto tool = std::make_unique<THiliteToolInfoRec>();
  tool->fHiliteInfo.toolName = "BDAG";
  FillTool(*tool, {40, 90});  // both records: article 7, relative paragraph 3
  tool->fToolHiliteInfo.SetArticleNum(2, 0);
  hl.fToolInfo.push_back(std::move(tool));
  hl.fHiliteToolsToUpdate = {"LSJ", "BDAG"};
  hl.fNumHiliteToolsToUpdate = 2;

  // Article k holds paragraphs 10k .. 10k + 9 of the changed tool.
  TToolArticles articles{[](int32_t p) { return p / 10; }, [](int32_t a) { return 10 * a; }};
  bool error = true;
  UpdateToolParagraphs(hl, 1, articles, error);
  EXPECT_FALSE(error);
  const THiliteToolInfoRec& t = *hl.GetToolInfo(1);
  EXPECT_EQ(t.fParagraphs.Get(1), 73) << "article 7 starts at 70, plus 3";
  EXPECT_EQ(t.fToolHiliteInfo.GetAbsParagraphNum(1), 73);
  EXPECT_EQ(t.fParagraphs.Get(2), 90) << "a record without an article keeps its paragraph";
  EXPECT_EQ(t.fToolHiliteInfo.GetArticleNum(2), 9);
  EXPECT_EQ(t.fToolHiliteInfo.GetNRelParagraph(2), 0);
  EXPECT_EQ(hl.fHiliteToolsToUpdate, std::vector<std::string>{"LSJ"});
  EXPECT_EQ(hl.fNumHiliteToolsToUpdate, 1);
}

}  // namespace
