// The tool window base: the tool, its paragraph list and display copy, the
// result display modes, and the article arrows of its go-to bar.

#include "panes/navigation/helps_pane_doc.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "../../modules/tools/tool_file_writer.h"
#include "../core/pane_test_support.h"
#include "../../text/layout/fixed_metrics_render.h"
#include "text/layout/text_object.h"
#include "text/user/user_text.h"
#include "foundation/typed_arrays.h"
#include "platform/data/style_records.h"
#include "modules/tools/helps_version.h"
#include "modules/tools/tool_refs.h"
#include "panes/navigation/goto_info.h"
#include "panes/panetext/pane_text.h"
#include "platform/text/text_services.h"
#include "platform/windows/view.h"
#include "settings/records/pane_display_rec.h"
#include "support/temp_path_override.h"

using namespace panetest;

namespace {

int gHelpsBeeps = 0;
void CountHelpsBeep() { ++gHelpsBeeps; }

class TTestHelpsDoc : public THelpsPaneDoc {
 public:
  explicit TTestHelpsDoc(THelpsVersion* tool, int16_t kind = kEntryTool)
      : THelpsPaneDoc(nullptr, kind, "Test", 12, 0, true, tool) {}
  void DisplayResults(bool flag) override { fModesShown.push_back(fDisplayMode); }
  std::vector<int16_t> fModesShown;
};

class HelpsPaneDocTest : public PaneTest {
 protected:
  void SetUp() override {
    PaneTest::SetUp();
    gHelpsBeeps = 0;
    fSavedBeep = gErrorBeepHook;
    gErrorBeepHook = &CountHelpsBeep;
  }
  void TearDown() override {
    fDoc.reset();
    fTool.reset();
    gErrorBeepHook = fSavedBeep;
    PaneTest::TearDown();
  }
  // Six articles of two paragraphs each, titled one to six (the title list
  // is sorted).
  void OpenTool() {
    TToolFileSpec spec;
    spec.language = 1;
    spec.fields = {{"Words", 1, {"alpha"}, {}, {}}};
    spec.articleTitle = {3, 6, 5, 2, 1, 4};
    spec.titles = {"five", "four", "one", "six", "three", "two"};
    spec.articleStart = {1, 3, 5, 7, 9, 11};
    spec.entryWordTotals = std::vector<int32_t>(12, 1);
    const std::string path = fTemp.Path() + "Lex.tool";
    ASSERT_TRUE(WriteToolFile(spec).WriteFile(path));
    bool err = false;
    fTool = THelpsVersion::Create(OpenModuleTestFile(path), err, false, 0);
    ASSERT_FALSE(err);
    ASSERT_NE(fTool, nullptr);
    ASSERT_EQ(fTool->GetNumUnits(), 12);
  }
  void MakeDoc(THelpsVersion* tool) {
    fDoc = std::make_unique<TTestHelpsDoc>(tool);
    if (fDoc->fRefList != nullptr) fDoc->fRefList->Clear(true);
    fDoc->FinishGoToDocCreation(tool);
  }
  void Arrow(int16_t item, bool shift = false) {
    QuorvaEvent event;
    event.shift = shift;
    fDoc->DoItemHit(item, event);
  }

  TTempPathOverride fTemp;
  std::unique_ptr<THelpsVersion> fTool;
  std::unique_ptr<TTestHelpsDoc> fDoc;
  TErrorBeepHook fSavedBeep = nullptr;
};

TEST_F(HelpsPaneDocTest, DisplayModeStepsAndWraps) {
  MakeDoc(nullptr);
  EXPECT_EQ(fDoc->fDisplayMode, 0);
  fDoc->SetDisplayMode(1);
  for (int n = 0; n < 4; ++n) fDoc->SetDisplayMode(0);
  EXPECT_EQ(fDoc->fModesShown, (std::vector<int16_t>{1, 2, 3, 4, 1}));
  fDoc->SetDisplayMode(3);
  EXPECT_EQ(fDoc->fDisplayMode, 3);
}

TEST_F(HelpsPaneDocTest, AWindowWithoutToolIsEmptyAndSafe) {
  MakeDoc(nullptr);
  std::string name = "stale";
  fDoc->GetModuleName(name);
  EXPECT_EQ(name, "");
  int32_t count = -1;
  fDoc->GetRefCount(count);
  EXPECT_EQ(count, 0);
  EXPECT_EQ(fDoc->GetRefList(), nullptr);
  EXPECT_EQ(fDoc->GetCurrentPaneText(), nullptr);
  int16_t margin = 0;
  fDoc->GetContentTopMargin(margin);
  EXPECT_EQ(margin, 4);
  ASSERT_NE(fDoc->GetGoToInfo(), nullptr);
  // A tool's go-to box is the wide one.
  EXPECT_EQ(fDoc->GetGoToInfo()->fBoxWidth, 310);
  EXPECT_EQ(fDoc->GetGoToInfo()->fBoxOffset, -350);
  EXPECT_FALSE(fDoc->GetGoToInfo()->CanGoTo());
  for (int16_t item : {kGoToVerseUpItem, kGoToVerseDownItem, kGoToChapterDownItem}) Arrow(item);
  fDoc->GetGoToInfo()->GoToTypedText();
  EXPECT_EQ(fDoc->GetCurrentVerse(), 0);
}

TEST_F(HelpsPaneDocTest, ArticleArrowsLandOnAnArticlesFirstParagraph) {
  OpenTool();
  MakeDoc(fTool.get());
  std::string name;
  fDoc->GetModuleName(name);
  EXPECT_EQ(name, fTool->GetModuleName());
  int32_t count = 0;
  fDoc->GetRefCount(count);
  EXPECT_EQ(count, 12);
  struct Case {
    const char* what;
    int32_t from;
    int16_t item;
    bool shift;
    int32_t want;
    int beeps;
  };
  const Case cases[] = {
      {"next article", 1, kGoToVerseDownItem, false, 3, 0},
      {"next from an article's second paragraph", 4, kGoToVerseDownItem, false, 5, 0},
      {"previous article from mid-article", 4, kGoToVerseUpItem, false, 1, 0},
      {"ten on stops at the last article", 1, kGoToVerseDownItem, true, 11, 0},
      {"next from the last article beeps", 11, kGoToVerseDownItem, false, 11, 1},
      {"previous from the first beeps", 1, kGoToVerseUpItem, false, 1, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    gHelpsBeeps = 0;
    fDoc->ScrollToPosition(c.from, true, false, false, false);
    Arrow(c.item, c.shift);
    EXPECT_EQ(fDoc->GetCurrentVerse(), c.want);
    EXPECT_EQ(gHelpsBeeps, c.beeps);
  }
  // Article steps are remembered: back returns to where the last one began.
  EXPECT_TRUE(fDoc->DoMenuCommand(239));
  EXPECT_EQ(fDoc->GetCurrentVerse(), 1);
}

TEST_F(HelpsPaneDocTest, TheBoxFindsArticlesByTitle) {
  OpenTool();
  MakeDoc(fTool.get());
  TProtoGoToInfo& info = *fDoc->GetGoToInfo();
  struct Case {
    const char* typed;
    int32_t from, want;
  };
  const Case cases[] = {
      {"Three", 1, 5},
      {"one", 8, 1},
      {"Six", 12, 11},
      // Not a title: the article of the title it would come before.
      {"nothing", 5, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    fDoc->ScrollToPosition(c.from, true, false, false, false);
    info.SetGoToText(0, false, c.typed, false);
    info.MarkPending();
    info.ActIfPending();
    EXPECT_EQ(fDoc->GetCurrentVerse(), c.want);
    EXPECT_FALSE(info.fPending);
  }
  // An article chosen outside the box goes before the box's text.
  auto& tool = dynamic_cast<THelpsGoToInfo&>(info);
  tool.fChosenArticle = 4;
  tool.MarkPending();
  tool.ActIfPending();
  EXPECT_EQ(fDoc->GetCurrentVerse(), 7);
  EXPECT_EQ(tool.fChosenArticle, 0);
}

// A new tool window's box starts in the tool's first field language and
// font; the toggle switches between English and the original.
TEST_F(HelpsPaneDocTest, TheFieldToggleSwitchesBetweenEnglishAndTheOriginal) {
  struct Case {
    const char* what;
    std::vector<int32_t> languages;
    int16_t start;
    int16_t toggled;
  };
  const Case cases[] = {
      {"a Greek first field", {2, 1}, 2, 1},
      {"an English first field: the second", {1, 3}, 1, 3},
      {"one English field", {1}, 1, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TToolFileSpec spec;
    spec.language = 1;
    for (size_t n = 0; n < c.languages.size(); ++n)
      spec.fields.push_back({"F" + std::to_string(n), c.languages[n], {"alpha"}, {}, {}});
    spec.articleTitle = {1};
    spec.articleStart = {1};
    spec.entryWordTotals = {1};
    const std::string path = fTemp.Path() + "Fields.tool";
    ASSERT_TRUE(WriteToolFile(spec).WriteFile(path));
    bool err = false;
    std::unique_ptr<THelpsVersion> tool = THelpsVersion::Create(OpenModuleTestFile(path), err, false, 0);
    ASSERT_NE(tool, nullptr);
    MakeDoc(tool.get());
    auto& info = dynamic_cast<THelpsGoToInfo&>(*fDoc->GetGoToInfo());
    // The box is typed in the field language's font.
    auto expectFont = [&info](int16_t language) {
      std::string font;
      bool rightToLeft = false;
      float size = 12;
      info.GetGoToFont(language, font, rightToLeft, size);
      ASSERT_NE(info.fGoToText->fText->Style(1), nullptr);
      EXPECT_EQ(info.fGoToText->fText->Style(1)->stFontName, font);
      EXPECT_EQ(info.fGoToText->fText->fRightToLeft, language == 3);
    };
    EXPECT_EQ(info.fFieldLanguage, c.start);
    expectFont(c.start);
    Arrow(kGoToFieldToggleItem);
    EXPECT_EQ(info.fFieldLanguage, c.toggled);
    expectFont(c.toggled);
    std::string english, greek;
    bool rightToLeft = false;
    float size = 12;
    info.GetGoToFont(1, english, rightToLeft, size);
    info.GetGoToFont(2, greek, rightToLeft, size);
    EXPECT_NE(english, greek);
    Arrow(kGoToFieldToggleItem);
    EXPECT_EQ(info.fFieldLanguage, c.start);
    fDoc.reset();
  }
}

TEST_F(HelpsPaneDocTest, ASqueezedBoxGivesWayAndHidesBelowFortyPixels) {
  struct Case {
    const char* what;
    int16_t kind;
    int16_t windowWidth;
    bool fits;
    int16_t left;  // the box's left edge when it fits
  };
  const Case cases[] = {
      {"room for the whole box", kEntryTool, 816, true, 816 - 350},
      {"moved after the bar's items", kEntryTool, 300, true, 40},
      {"squeezed below 40", kEntryTool, 100, false, 0},
      {"no back and forward to make room for", kEntryUserModule, 100, true, 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    fDoc = std::make_unique<TTestHelpsDoc>(nullptr, c.kind);
    fDoc->FinishGoToDocCreation(nullptr);
    ASSERT_NE(fDoc->GetView(), nullptr);
    fDoc->GetView()->SetBounds(Rect{0, 0, 600, c.windowWidth});
    TProtoGoToInfo& info = *fDoc->GetGoToInfo();
    Rect box{};
    info.GetBoxRect(box);
    const Rect defaultBox = box;
    bool changed = false;
    EXPECT_EQ(info.GoToTextFits(box, changed), c.fits);
    EXPECT_EQ(box.left, c.fits ? c.left : defaultBox.left);
    EXPECT_EQ(box.right, defaultBox.right);
  }
}

}  // namespace

namespace {

TEST_F(HelpsPaneDocTest, EachCallMakesTheCurrentPaneAFurtherTextOfItsKind) {
  MakeDoc(fTool.get());
  auto* pane = new TTestPane(fDoc.get(), kToolPane);
  AppendSubModel(fDoc.get(), pane);
  fDoc->fCurrentPane = pane;
  std::unique_ptr<TUserText> first(fDoc->GetCurrentPaneText());
  std::unique_ptr<TUserText> second(fDoc->GetCurrentPaneText());
  auto* text = dynamic_cast<TPaneText*>(first.get());
  ASSERT_NE(text, nullptr);
  EXPECT_NE(first.get(), second.get());
  EXPECT_EQ(text->fPane, pane);
  EXPECT_EQ(text->fTextKind, kEntryTool);
  EXPECT_NE(pane->GetPaneText(), first.get());
}

}  // namespace

namespace {

TEST_F(HelpsPaneDocTest, ALongTitleIsCutToTheBox) {
  textlay::FixedMetricsScope metrics;
  textlay::TFixedMetricsRender render;
  MakeDoc(fTool.get());
  TProtoGoToInfo& info = *fDoc->GetGoToInfo();
  info.fGoToText->fText->fRender = &render;
  info.SetGoToText(0, false, "Short", false);
  EXPECT_EQ(info.fGoToText->fText->GetText(), "Short");
  const std::string longTitle(400, 'w');
  info.SetGoToText(0, false, longTitle, false);
  const std::string shown = info.fGoToText->fText->GetText();
  EXPECT_LT(shown.size(), longTitle.size());
  ASSERT_GE(shown.size(), 3u);
  EXPECT_EQ(shown.substr(shown.size() - 3), "\xE2\x80\xA6");
  info.fGoToText->fText->fRender = nullptr;
}

}  // namespace

namespace {

// The box names the shown article; a nested one carries its parent's title
// as the tool's outline mode (its kind code) finds the parent.
TEST_F(HelpsPaneDocTest, TheBoxNamesTheArticleWithTheOneItBelongsTo) {
  OpenTool();
  fTool->fHasArticleLevels = true;
  fTool->fArticleLevel = std::make_unique<TIntArray>();
  for (int level : {1, 2, 1, 2, 3, 0}) fTool->fArticleLevel->Add(level);
  MakeDoc(fTool.get());
  TProtoGoToInfo& info = *fDoc->GetGoToInfo();
  struct Case {
    const char* what;
    int16_t kind;
    int32_t article;
    std::string shown;
  };
  const Case cases[] = {
      {"a top article", 1, 1, "one"},
      {"a nested article", 1, 2, "one: two"},
      {"two levels down, to the last article at level 1", 1, 5, "three: five"},
      {"level 1 is the top up to mode 2", 2, 3, "three"},
      {"from mode 3 only level 0 is the top", 3, 3, "one: three"},
      {"mode 3 walks back to article 1", 3, 5, "one: five"},
      {"mode 4 stops more than 2 below a deep start", 4, 5, "three: five"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    fTool->fLang = c.kind;
    fDoc->ShowRefIndex(2 * c.article - 1, false);
    EXPECT_EQ(info.fGoToText->fText->GetText(), c.shown);
  }
}

// A lexicon whose titles each carry their language records one field per
// article: titles stand alone, and the box types each article in its
// language's font.
TEST_F(HelpsPaneDocTest, ATitleLanguageGivesTheArticleItsField) {
  TToolFileSpec spec;
  spec.language = 1;
  spec.flags = (1 << 13) | (1 << 7) | (1 << 8);
  spec.fields = {{"English", 1, {"alpha"}, {}, {}}, {"Greek", 2, {"alpha"}, {}, {}}};
  spec.articleTitle = {1, 2, 3};
  spec.titles = {"logos", "dabar", "word"};
  spec.titleLanguages = {2, 3, 1};
  spec.articleStart = {1, 2, 3};
  spec.entryWordTotals = {1, 2, 3};
  const std::string path = fTemp.Path() + "Words.tool";
  ASSERT_TRUE(WriteToolFile(spec).WriteFile(path));
  bool err = false;
  fTool = THelpsVersion::Create(OpenModuleTestFile(path), err, false, 0);
  ASSERT_FALSE(err);
  ASSERT_NE(fTool, nullptr);
  fTool->fHasArticleLevels = true;
  fTool->fArticleLevel = std::make_unique<TIntArray>();
  for (int level : {1, 2, 2}) fTool->fArticleLevel->Add(level);
  MakeDoc(fTool.get());
  auto& info = dynamic_cast<THelpsGoToInfo&>(*fDoc->GetGoToInfo());

  struct Case {
    int32_t article;
    int16_t language;
  };
  for (const Case& c : {Case{1, 2}, Case{2, 3}, Case{3, 1}, Case{0, 1}}) {
    SCOPED_TRACE(c.article);
    int16_t language = 0;
    info.GetFieldLanguage(c.article, language);
    EXPECT_EQ(language, c.language);
  }
  for (const Case& c : {Case{1, 2}, Case{2, 3}, Case{3, 1}}) {
    SCOPED_TRACE(c.article);
    fDoc->ShowRefIndex(c.article, false);
    // Not put behind a parent of another field.
    EXPECT_EQ(info.fGoToText->fText->GetText(), spec.titles[static_cast<size_t>(c.article - 1)]);
    EXPECT_EQ(info.fFieldLanguage, c.language);
    std::string font;
    bool rightToLeft = false;
    float size = 12;
    info.GetGoToFont(c.language, font, rightToLeft, size);
    ASSERT_NE(info.fGoToText->fText->Style(1), nullptr);
    EXPECT_EQ(info.fGoToText->fText->Style(1)->stFontName, font);
  }
  std::string english, hebrew;
  bool rightToLeft = false;
  float size = 12;
  info.GetGoToFont(1, english, rightToLeft, size);
  info.GetGoToFont(3, hebrew, rightToLeft, size);
  EXPECT_NE(english, hebrew);
  EXPECT_TRUE(rightToLeft);
}

}  // namespace
