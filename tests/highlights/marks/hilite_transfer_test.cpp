#include "highlights/marks/hilite_transfer.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "highlights/color_hilite.h"
#include "highlights/hilite_data.h"
#include "highlights/hilite_fixture.h"
#include "foundation/text_convert.h"
#include "framework/services/module_titles.h"
#include "highlights/hilite_apply.h"
#include "highlights/marks/module_info_helpers.h"
#include "modules/tools/helps_version.h"
#include "modules/tools/tool_file_writer.h"
#include "support/module_writer.h"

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

// Installed modules that carry on former names, through the module information.
class HiliteTransferMenuTest : public ColorHiliteTest {
 protected:
  void SetUp() override {
    ColorHiliteTest::SetUp();
    for (auto* lists : {&fInternal, &fLocal}) {
      lists->fTexts[{11000, 1}] = "name";
      lists->fTexts[{11000, 24}] = "formerNames";
      lists->fTexts[{9000, 59}] = "%@ to %@";
      lists->fTexts[{10451, 41}] = "Highlight Backups";
    }
    fSavedInfo = gModuleInfoList;
    gModuleInfoList = &fInfo;
    SetHiliteToolOpener([](const std::string&, const THelpsVersion*& tool) {
      tool = nullptr;
      return gToolAvailable;
    });
    gToolAvailable = true;
  }
  void TearDown() override {
    SetHiliteToolOpener(nullptr);
    fInfo.FreeAll();
    gModuleInfoList = fSavedInfo;
    ColorHiliteTest::TearDown();
  }
  void AddModule(const std::string& name, const std::vector<std::string>& former) {
    AddModuleInfo(fInfo, name, u"formerNames", former);
  }
  // Paragraphs of a tool record with their record counts.
  static std::vector<std::pair<int32_t, int32_t>> Entries(const THiliteToolInfoRec& tool) {
    std::vector<std::pair<int32_t, int32_t>> out;
    for (int32_t n = 1; n <= tool.GetNumParagraphs(); ++n) {
      int32_t first = 0, last = 0;
      tool.GetHiliteRange(n, first, last);
      out.push_back({tool.fParagraphs.Get(n), last - first + 1});
    }
    return out;
  }

  static inline bool gToolAvailable = true;
  TObjectArray fInfo;
  TObjectArray* fSavedInfo = nullptr;
};

TEST_F(HiliteTransferMenuTest, FormerNamesAreFoundWithTheRangesThatFollowThem) {
  AddModule("NewA", {"OLDA"});
  AddModule("NewT", {"Older", "OLDT", "-10-12", "5-6", "Other"});
  std::string module;
  std::vector<std::string> ranges{"stale"};
  ASSERT_TRUE(FindModuleForOldName("OLDT", module, &ranges));
  EXPECT_EQ(module, "NewT");
  EXPECT_EQ(ranges, (std::vector<std::string>{"-10-12", "5-6"}));
  ASSERT_TRUE(FindModuleForOldName("OLDA", module, &ranges));
  EXPECT_TRUE(ranges.empty());
  EXPECT_FALSE(FindModuleForOldName("olda", module, nullptr)) << "exact bytes";
  EXPECT_FALSE(FindModuleForOldName("NewA", module, nullptr));
}

TEST_F(HiliteTransferMenuTest, ItemsListTextsBeforeToolsAfterOneSeparator) {
  TColorHilite hl(u"");
  hl.fCorpusInfo.push_back(MakeCorpus(2, {"KJV", "OLDA"}, {}));
  hl.fCorpusInfo.push_back(MakeCorpus(3, {"OLDB"}, {}));
  hl.fToolInfo.push_back(MakeTool("OLDT", {}));
  hl.fToolInfo.push_back(MakeTool("BDAG", {}));
  TMenu* menu = NewPopupMenu(184, "");
  AppendMenuItem(menu, u"Styles");

  gModuleInfoList = nullptr;
  AppendHiliteTransferItems(hl, menu);
  EXPECT_EQ(menu->CountItems(), 1) << "no module information, no items";
  EXPECT_FALSE(TransferHiliteByIndex(1, hl));

  gModuleInfoList = &fInfo;
  AddModule("NewT", {"OLDT"});
  AddModule("NewA", {"OLDA"});
  AddModule("NewB", {"OLDB"});
  AppendHiliteTransferItems(hl, menu);
  EXPECT_EQ(MenuTexts(menu), (std::vector<std::u16string>{u"Styles", u"", u"OLDA to NewA", u"OLDB to NewB",
                                                       u"OLDT to NewT"}));
  FreeMenu(menu);

  EXPECT_FALSE(TransferHiliteByIndex(4, hl));
  ASSERT_TRUE(TransferHiliteByIndex(2, hl));
  EXPECT_EQ(hl.GetCorpusInfo(2)->fTheTexts.Get(1), "NewB");
  EXPECT_EQ(hl.GetCorpusInfo(1)->fTheTexts.Get(2), "OLDA") << "only the chosen item moves";
}

TEST_F(HiliteTransferMenuTest, ToolMovedToItsNewNameIsRenumberedMergedBackedUpAndWritten) {
  AddModule("NewT", {"OLDT", "-10-12"});
  std::string path;
  {
    TColorHilite hl(u"");
    path = hl.GetPath();
    hl.fToolInfo.push_back(MakeTool("OLDT", {{4, 1, {{0, 3, 1}}},
                                              {10, 1, {{0, 3, 1}}},
                                              {12, 1, {{0, 3, 1}}},
                                              {20, 1, {{5, 9, 1}}}}));
    hl.fToolInfo.push_back(MakeTool("NewT", {{17, 1, {{0, 2, 1}}}, {30, 1, {{0, 2, 1}}}}));
    bool error = false;
    hl.WriteFile(error);
    ASSERT_FALSE(error);

    ASSERT_TRUE(TransferHiliteByIndex(1, hl));
    ASSERT_EQ(hl.GetNumTools(), 1);
    const THiliteToolInfoRec& merged = *hl.GetToolInfo(1);
    EXPECT_EQ(merged.fHiliteInfo.toolName, "NewT");
    // 10 and 12 are gone, 20 became 17 and joins the entry already there.
    EXPECT_EQ(Entries(merged), (std::vector<std::pair<int32_t, int32_t>>{{4, 1}, {17, 2}, {30, 1}}));
  }
  TColorHilite reread(u"");
  ASSERT_EQ(reread.GetNumTools(), 1);
  EXPECT_EQ(reread.GetToolInfo(1)->fHiliteInfo.toolName, "NewT");
  const std::filesystem::path backup =
      std::filesystem::path(path).parent_path().parent_path() / "Highlight Backups" /
      std::filesystem::path(path).filename();
  ASSERT_TRUE(std::filesystem::exists(backup));
  TColorHilite before(UStrFromNativePath(backup.string()));
  EXPECT_EQ(before.GetNumTools(), 2) << "the backup holds the file as it was";
}

TEST_F(HiliteTransferMenuTest, MergingWaitsForTheTargetToolToOpen) {
  TColorHilite hl(u"");
  hl.fToolInfo.push_back(MakeTool("NewT", {{2, 1, {{0, 2, 1}}}}));
  hl.fToolInfo.push_back(MakeTool("OLDT", {{2, 1, {{4, 6, 1}}}, {9, 1, {{0, 1, 1}}}}));
  gToolAvailable = false;
  MergeToolInfoInto(hl, 1, 2);
  EXPECT_EQ(hl.GetNumTools(), 2);

  gToolAvailable = true;
  MergeToolInfoInto(hl, 1, 2);
  ASSERT_EQ(hl.GetNumTools(), 1);
  EXPECT_EQ(Entries(*hl.GetToolInfo(1)), (std::vector<std::pair<int32_t, int32_t>>{{2, 2}, {9, 1}}));
}

std::unique_ptr<THelpsVersion> WriteAndOpenTool(const std::string& path, std::vector<int32_t> articleStart,
                                                std::vector<int32_t> wordTotals) {
  TToolFileSpec spec;
  spec.fields = {{"Greek", 2, {"agape", "logos"}, {}}};
  spec.articleTitle = {1, 2, 1};
  spec.titles = {"Alpha", "Beta", "Gamma"};
  spec.articleStart = std::move(articleStart);
  spec.entryWordTotals = std::move(wordTotals);
  if (!WriteToolFile(spec).WriteFile(path)) return nullptr;
  bool error = false;
  return std::unique_ptr<THelpsVersion>(THelpsVersion::Create(OpenModuleTestFile(path), error, false, 0));
}

TEST_F(HiliteTextRenameTest, AToolHighlightFollowsItsArticleWhenTheToolGrows) {
  auto before = WriteAndOpenTool(Path("lex1.qvh"), {1, 3, 4}, {2, 5, 6, 9, 12});
  auto after = WriteAndOpenTool(Path("lex2.qvh"), {1, 5, 6}, {2, 5, 6, 9, 12, 14, 16});
  ASSERT_TRUE(before && after);
  TColorHilite hl(u"");
  THiliteToolInfoRec& tool = *GetToolHiliteInfo(hl, "LEX");
  // Paragraph 3 opens the second article; paragraph 4 opens the third.
  InsertToolParagraph(tool, before.get(), 1, 1, 3, 0, 4, 3, 3, 3, false);
  InsertToolParagraph(tool, before.get(), 1, 2, 4, 0, 4, 4, 4, 4, false);
  EXPECT_EQ(tool.fToolHiliteInfo.GetArticleNum(1), 2);
  EXPECT_EQ(tool.fToolHiliteInfo.GetNRelParagraph(1), 0) << "counted from the article's first paragraph";

  bool error = false;
  UpdateToolParagraphs(hl, after.get(), 1, error);
  ASSERT_FALSE(error);
  EXPECT_EQ(Paragraphs(*hl.GetToolInfo(1)), (std::vector<int32_t>{5, 6}));
}

}  // namespace
