// The contents browser inside a tool window: opening an article from a
// window limited to its hits, marking the article of the window's position,
// the context commands that select and print an article's section, the
// filter over titles in other scripts and per-article languages, typed
// Greek, and the label fonts by size setting.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "../../modules/tools/tool_file_writer.h"
#include "../../panes/core/pane_test_support.h"
#include "tool_file_pane_test.h"
#include "foundation/setting_descriptors.h"
#include "foundation/settings_cache.h"
#include "modules/tools/helps_version.h"
#include "modules/tools/tool_refs.h"
#include "panes/navigation/tool_pane.h"
#include "support/temp_path_override.h"
#include "support/test_tool_window_doc.h"
#include "text/user/text_group.h"
#include "windows/tools/contents_browser.h"
#include "windows/tools/contents_browser_view.h"

using namespace panetest;

namespace {

// The conversions the running program's application answers are left to
// the browser's own fallback here.
class TQuietConversionApp : public TRecordingPaneApp {
 public:
  TActionResult HandleActionResponse(EActionType kind, const TActionArgs& args) override {
    if (kind == knSimpleUnicodeToText || kind == knGetUTF16Value) return 0;
    return TRecordingPaneApp::HandleActionResponse(kind, args);
  }
};

// A window that notes its scrolls, resets, prints and searches.
class TNotingToolDoc : public TTestToolWindowDoc {
 public:
  using TTestToolWindowDoc::TTestToolWindowDoc;
  void ScrollToPosition(int32_t position, bool scroll, bool fromText, bool following, bool update) override {
    fScrolls.push_back(position);
    fCurrentVerse = position;
  }
  void ResetSearchField() override { ++fResets; }
  void DoPrint(bool selectionOnly) override { fPrinted.push_back({fRangeStart, fRangeEnd}); }
  bool RunToolSearch(bool mainOnly, bool option, TDocument* other) override {
    const bool ok = TTestToolWindowDoc::RunToolSearch(mainOnly, option, other);
    // A blank entry shows the whole tool.
    if (ok && fBlankShowsAll) fRefList->fEntireModule = true;
    return ok;
  }
  void SetCurrent(int32_t index) { fCurrentVerse = index; }

  std::vector<int32_t> fScrolls;
  std::vector<std::pair<int32_t, int32_t>> fPrinted;
  int fResets = 0;
  bool fBlankShowsAll = false;
};

// A surface with fixed metrics and the filter's text.
class TWindowTestSurface : public TBrowserSurface {
 public:
  int32_t ListHeight() override { return 400; }
  int32_t LabelWidth(const std::string& label, int16_t, bool) override { return 7 * static_cast<int32_t>(label.size()); }
  std::u16string FilterText() override { return fText; }
  std::u16string fText;
};

// A handbook of three top-level articles, the first with a sub-article;
// articles start at units 1, 3, 5, 6 of six units.
TToolFileSpec SectionedTool() {
  TToolFileSpec spec;
  spec.language = 1;
  spec.flags |= 1 << 1;
  spec.fields = {{"Titles", 1, {"alpha"}, {}, {}}};
  spec.titles = {"Alpha", "Alpine", "Beta", "Gamma"};
  spec.articleTitle = {1, 2, 3, 4};
  spec.articleLevels = {0, 1, 0, 0};
  spec.articleStart = {1, 3, 5, 6};
  spec.entryWordTotals = {1, 2, 3, 4, 5, 6};
  return spec;
}

// Titles in two scripts, each article naming its own language: Greek
// titles in the Greek font's letters, a Latin one, and a Greek field
// beside the title field.
TToolFileSpec TwoScriptTool() {
  TToolFileSpec spec;
  spec.language = 1;
  spec.flags |= (1 << 7) | (1 << 8);
  spec.fields = {{"Titles", 1, {"logic"}, {}, {}}, {"Greek", 2, {"logos"}, {}, {}}};
  spec.titles = {"logos", "logic", "loimos"};
  spec.titleLanguages = {2, 1, 2};
  spec.articleTitle = {1, 2, 3};
  spec.articleStart = {1, 2, 3};
  spec.entryWordTotals = {1, 2, 3};
  return spec;
}

class ContentsBrowserWindowTest : public ToolFilePaneTest {
 protected:
  void SetUp() override {
    ToolFilePaneTest::SetUp();
    gApplication = &fQuietApp;
  }
  std::unique_ptr<TBrowser> MakeBrowser(THelpsMainDoc& doc) {
    return std::make_unique<TBrowser>(&doc, 170, std::make_unique<TBrowserData>(doc.fTool), &fSurface);
  }
  std::vector<int32_t> FilterRows(TBrowser& browser, const std::u16string& typed) {
    fSurface.fText = typed;
    browser.ApplyBrowserFilter();
    return browser.fFilteredArticles;
  }

  TQuietConversionApp fQuietApp;
  TWindowTestSurface fSurface;
};

}  // namespace

TEST_F(ContentsBrowserWindowTest, OpeningAnArticleFromAWindowLimitedToItsHits) {
  THelpsVersion* tool = OpenTool(SectionedTool(), "Hand.tool");
  struct Case {
    const char* what;
    bool entire;
    std::vector<int64_t> hits;
    bool blankShowsAll;
    int runs;
    std::vector<int32_t> scrolls;
  };
  const Case cases[] = {
      {"the whole tool shows: the pane goes to article 3's unit", true, {}, false, 0, {5}},
      {"hits show: nothing moves", false, {-32765}, false, 0, {}},
      {"no hits: a blank search brings the whole tool back first", false, {}, true, 1, {5}},
      {"no hits and the blank search still limits: nothing moves", false, {}, false, 1, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TNotingToolDoc doc(tool);
    doc.fRefList->fEntireModule = c.entire;
    doc.fRefList->SetItems(c.hits);
    doc.fBlankShowsAll = c.blankShowsAll;
    auto browser = MakeBrowser(doc);
    doc.fScrolls.clear();
    browser->GoToArticle(3);
    EXPECT_EQ(doc.fRuns, c.runs);
    EXPECT_EQ(doc.fScrolls, c.scrolls);
    EXPECT_EQ(doc.fResets, c.scrolls.empty() ? 0 : 1) << "the window goes back to its whole tool to move";
    EXPECT_EQ(browser->fCurrentArticle, c.scrolls.empty() ? 0 : 3);
  }
}

TEST_F(ContentsBrowserWindowTest, TheWindowsPositionMarksTheArticleThatHoldsIt) {
  THelpsVersion* tool = OpenTool(SectionedTool(), "Hand.tool");
  TNotingToolDoc doc(tool);
  auto browser = MakeBrowser(doc);
  struct Case {
    const char* what;
    bool entire;
    std::vector<int64_t> hits;
    int32_t index;
    int32_t article;
  };
  // Hit list entries are units less 32767.
  const Case cases[] = {
      {"whole tool, unit 4 lies in article 2", true, {}, 4, 2},
      {"whole tool, unit 6 is article 4", true, {}, 6, 4},
      {"hits at units 2 and 5: the second is article 3", false, {-32765, -32762}, 2, 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    doc.fRefList->fEntireModule = c.entire;
    doc.fRefList->SetItems(c.hits);
    doc.SetCurrent(c.index);
    browser->SyncWithPosition(false);
    EXPECT_EQ(browser->fCurrentArticle, c.article);
  }
}

TEST_F(ContentsBrowserWindowTest, ContextCommandsSelectAndPrintAnArticleWithItsSubArticles) {
  THelpsVersion* tool = OpenTool(SectionedTool(), "Hand.tool");
  TNotingToolDoc doc(tool);
  doc.fRefList->fEntireModule = true;
  auto* pane = new THelpsPane(&doc);
  doc.InsertSubModel(doc.GetPaneCount() + 1, pane);
  doc.InitPane(pane, 0, false, tool, 1, 1);
  if (pane->fPaneText == nullptr) pane->fPaneText = new TUserTextGrp();
  auto browser = MakeBrowser(doc);
  TBrowserView view(browser.get());
  view.SetHeight(435);
  ASSERT_GE(browser->GetRowCount(), 1);
  // Row 1 stands for "Alpha", whose section holds "Alpine": units 1-4.
  const Point onFirstRow{50, 60};

  view.DoContextMenuCommand(4, onFirstRow, TBrowserKeys{});
  EXPECT_EQ(doc.fPrinted, (std::vector<std::pair<int32_t, int32_t>>{{1, 4}}));
  EXPECT_TRUE(doc.fScrolls.empty()) << "printing leaves the pane where it was";

  view.DoContextMenuCommand(3, onFirstRow, TBrowserKeys{});
  EXPECT_EQ(doc.fScrolls, std::vector<int32_t>{1});
  TUserTextGrp* text = pane->GetPaneText();
  ASSERT_NE(text, nullptr);
  EXPECT_TRUE(text->fHasSelection);
  EXPECT_EQ(text->fSelStartVerse, 1);
  EXPECT_EQ(text->fSelStartOffset, 0);
  EXPECT_EQ(text->fSelEndVerse, 4);
  EXPECT_GT(text->fSelEndOffset, 0) << "through the end of the last paragraph";
  EXPECT_EQ(doc.fResets, 3) << "each command shows the whole tool first";
}

TEST_F(ContentsBrowserWindowTest, TheFilterComparesTitlesInTheirOwnScriptAndLanguage) {
  THelpsVersion* tool = OpenTool(TwoScriptTool(), "Scripts.tool");
  TNotingToolDoc doc(tool);
  auto browser = MakeBrowser(doc);
  struct Case {
    const char* what;
    std::u16string typed;
    std::vector<int32_t> rows;
  };
  const Case cases[] = {
      {"Latin letters find only the Latin title", u"lo", {2}},
      {"Greek letters find the Greek titles", u"\u03bb\u03bf", {1, 3}},
      {"a longer Greek start", u"\u03bb\u03bf\u03b3", {1}},
      {"Greek that no title starts with", u"\u03b1\u03b2", {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(FilterRows(*browser, c.typed), c.rows);
  }
  // Greek matches are told from the rest in the same form.
  FilterRows(*browser, u"\u03bb\u03bf\u03b3");
  EXPECT_TRUE(browser->LabelMatchesFilter("logos"));
  EXPECT_FALSE(browser->LabelMatchesFilter("loimos"));
  // The labels are set in their own language's font.
  EXPECT_EQ(browser->RowLanguage(1), 2);
  EXPECT_EQ(browser->RowLanguage(2), 1);
}

TEST_F(ContentsBrowserWindowTest, GreekAndHebrewChosenInTheFieldMenuTurnKeysIntoTheirLetters) {
  THelpsVersion* tool = OpenTool(TwoScriptTool(), "Scripts.tool");
  TNotingToolDoc doc(tool);
  auto browser = MakeBrowser(doc);
  struct Case {
    int16_t language;
    std::u16string typed;
    bool converted;
    std::u16string want;
  };
  const Case cases[] = {
      {2, u"lo", true, u"\u03bb\u03bf"},
      {1, u"lo", false, u"lo"},
      {2, u"\u015f", false, u"\u015f"},  // no MacRoman form: left as typed
      {2, u"", false, u""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.language);
    browser->fSearchLanguage = c.language;
    std::u16string text = c.typed;
    EXPECT_EQ(browser->ConvertTypedText(text), c.converted);
    EXPECT_EQ(text, c.want);
  }
  browser->fSearchLanguage = 3;
  std::u16string hebrew = u"b";
  ASSERT_TRUE(browser->ConvertTypedText(hebrew));
  EXPECT_EQ(hebrew, u"\u05d1");
}

TEST(ContentsBrowserFonts, LabelFontsFollowTheSizeSettingThroughTheScriptSizes) {
  struct Case {
    int level;
    int16_t language;
    const char* family;
    int32_t size;
    bool latin;
    bool rightToLeft;
  };
  const Case cases[] = {
      {3, 1, "LatoPS-400/FMT", 12, true, false}, {3, 2, "Corvessa", 16, false, false},
      {3, 3, "Tamberin", 21, false, true},       {3, 7, "Fennari", 24, false, true},
      {7, 1, "LatoPS-400/FMT", 21, true, false}, {7, 6, "Qubrith", 42, false, true},
      {1, 4, "Olvanis", 8, true, false},         {1, 8, "Tobrenn", 16, false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.level) + "/" + std::to_string(c.language));
    SetIntSetting(kSettingBrowserFontSize, c.level, true);
    const TBrowserRowFont font = GetBrowserRowFont(c.language);
    EXPECT_EQ(font.family, c.family);
    EXPECT_EQ(font.size, c.size);
    EXPECT_EQ(font.latin, c.latin);
    EXPECT_EQ(font.rightToLeft, c.rightToLeft);
  }
  SetIntSetting(kSettingBrowserFontSize, 3, true);
}
