// A syntax-tree pane over a written Bible text and syntax databases of the
// three kinds: the database is chosen by number, its kind by name, and the
// tree is built from the text's words and the database's stream.

#include <gtest/gtest.h>

#include <filesystem>

#include "../alignment/alignment_fixture.h"
#include "documents/dialogs/about_box.h"
#include "foundation/setting_descriptors.h"
#include "foundation/settings_cache.h"
#include "framework/documents/control.h"
#include "framework/documents/item_operations.h"
#include "platform/menus/menu_items.h"
#include "platform/menus/menus.h"
#include "modules/text/companion_modules.h"
#include "modules/tools/helps_version.h"
#include "modules/tools/tool_file_writer.h"
#include "panes/core/pane_test_support.h"
#include "panes/syntaxtree/syntax_tree_pane.h"
#include "platform/files/file_names.h"
#include "settings/records/syntax_module_headers.h"
#include "settings/texts/syntax_records.h"
#include "support/module_writer.h"
#include "support/temp_path_override.h"
#include "syntax_tree_db_fixture.h"
#include "syntax_tree_fixture.h"

namespace {

using aligntest::kFirstVerse;

TEST_F(SyntaxTreeBuildTest, PlainDatabaseBuildsTheSentenceOverBothVerses) {
  AddDatabase(0, "Plain", {{"[N[S", "][P", ""}, {"", "][V"}});
  TSyntaxTreePane* pane = MakePane(1);
  EXPECT_EQ(pane->fSyntaxKind, kSyntaxKindPlain);
  BuildSyntaxTree(pane);
  EXPECT_FALSE(pane->fNeedsRebuild);
  const TSyntaxTreeData& tree = pane->fTree;
  EXPECT_EQ(tree.fFirstVerse, kFirstVerse);
  EXPECT_EQ(pane->VersesBefore(), 1);
  ASSERT_GE(tree.fWordNodes.Count(), 5);
  EXPECT_EQ(tree.fWordNodes.Get(1)->fLabel, "In");
  EXPECT_EQ(tree.fWordNodes.Get(4)->fVerse, kFirstVerse + 1);
  ASSERT_GE(tree.fNodes.Count(), 1);
  EXPECT_EQ(tree.fNodes.Get(1)->fLabel, "N");
  EXPECT_EQ(ChildLabels(tree.fNodes.Get(1)), "S P V");
  EXPECT_EQ(ChildLabels(tree.fNodes.Get(3)), "the beginning God");
  EXPECT_EQ(pane->fTreeHeight, 2);
}

TEST_F(SyntaxTreeBuildTest, HebrewDatabasesAreKnownByName) {
  AddDatabase(0, "HebA", {{"[NS [C0abcd12", "][NP-3", ""}, {"", ""}});
  AddDatabase(1, "HebB", {{"[NCxxxxx[PAxxxxx", "][TCabcdefg", ""}, {"", ""}});
  TSyntaxTreePane* first = MakePane(1);
  EXPECT_EQ(first->fSyntaxKind, kSyntaxKindFirstHebrew);
  BuildSyntaxTree(first);
  ASSERT_EQ(first->fTree.fNodes.Count(), 3);
  EXPECT_EQ(first->fTree.fNodes.Get(2)->fDetail, "abcd");
  EXPECT_EQ(first->fTree.fNodes.Get(3)->fNumber, 3);
  EXPECT_EQ(ChildLabels(first->fTree.fNodes.Get(1)), "C N");

  TSyntaxTreePane* second = MakePane(2);
  EXPECT_EQ(second->fSyntaxIndex, 1);
  EXPECT_EQ(second->fSyntaxKind, kSyntaxKindSecondHebrew);
  BuildSyntaxTree(second);
  ASSERT_GE(second->fTree.fNodes.Count(), 1);
  EXPECT_TRUE(second->fTree.fNodes.Get(1)->fPrefixed);
  EXPECT_EQ(second->fTree.fNodes.Get(1)->fLabel, "C");
}

TEST_F(SyntaxTreeBuildTest, ANumberOutsideTheListKeepsTheFirstDatabase) {
  AddDatabase(0, "Plain", {{"[N", "", ""}});
  TSyntaxTreePane* pane = MakePane(7);
  EXPECT_EQ(pane->fSyntaxIndex, 0);
  EXPECT_EQ(pane->fSyntaxKind, kSyntaxKindPlain);
  pane->fCurrentIndex = 0;
  BuildSyntaxTree(pane);
  EXPECT_EQ(pane->fTree.fWordNodes.Count(), 0) << "no current verse: nothing is built";
  EXPECT_FALSE(pane->fTree.fHasSyntax);
}

}  // namespace

namespace {

// The document's scroll bar without a window.
class TSyntaxTestBar : public TControl {
 public:
  explicit TSyntaxTestBar(TQuorvaView* parent) : TControl(parent, 1002, 1002, Rect{}) {}
  int32_t GetValue() override { return fValue; }
  int32_t GetMaximum() override { return fMaximum; }
  void SetValue(int32_t value) override { fValue = value; }
  void SetMaximum(int32_t maximum) override { fMaximum = maximum; }
  int32_t fValue = 0;
  int32_t fMaximum = 0;
};

void WriteSyntaxDatabase(const std::string& path, int32_t number, const std::string& description,
                         const std::string& baseText = "KJVT") {
  TSyntaxFileSpec spec;
  spec.baseText = baseText;
  spec.syntaxNumber = number;
  spec.description = description;
  spec.verseWordChunks = {{"[N[S", "][P", ""}, {"", "][V"}};
  spec.verseWordChunks.resize(5);
  ASSERT_TRUE(WriteSyntaxFile(spec).WriteFile(path));
}

TEST_F(SyntaxTreeBuildTest, DatabasesAreNumberedByFileNameAndChosenByDisplayName) {
  // Name order, not the text's order: "Alpha" is number 1 though it is the
  // text's second database.
  AddDatabase(0, "Zeta", {{"[N", "", ""}});
  WriteSyntaxDatabase(fCompanions + "/Alpha.syntax", 1, "Alpha Clauses");
  fText->OpenSyntaxModule(1, "Alpha");
  EXPECT_EQ(ListSyntaxDatabaseFiles(), (std::vector<std::string>{"Alpha", "Zeta"}));
  TSyntaxTreePane* pane = MakePane(1);
  EXPECT_EQ(pane->fSyntaxIndex, 1);
  TAboutBoxInfo about;
  ASSERT_TRUE(GetSyntaxDatabaseAboutInfo(pane, about));
  EXPECT_EQ(about.shortName, "Alpha") << "the pane's own database, not the text's first";
  EXPECT_EQ(about.longName, "Alpha Clauses");

  TSyntaxTreePane* other = MakePane(2);
  EXPECT_EQ(other->fSyntaxIndex, 0);
  other->fVertOffset = 40;
  EXPECT_FALSE(ChooseSyntaxDatabaseByName(other, "No Such Syntax"));
  EXPECT_EQ(other->fSyntaxIndex, 0);
  EXPECT_EQ(other->fVertOffset, 40) << "a failed choice changes nothing";
  ASSERT_TRUE(ChooseSyntaxDatabaseByName(other, "Alpha Clauses"));
  EXPECT_EQ(other->fSyntaxIndex, 1);
  EXPECT_EQ(other->fModule, fText);
  EXPECT_EQ(other->fVertOffset, 0);
}

TEST_F(SyntaxTreeBuildTest, RestoringTakesTheSavedDatabaseByItsCode) {
  AddDatabase(0, "Plain", {{"[N", "", ""}});
  AddDatabase(1, "HebB", {{"[N", "", ""}});
  TSyntaxTreePane* pane = MakePane(0);
  TSyntaxStyleRec saved;
  saved.usestraightlines = true;
  RestoreSyntaxTreePane(pane, 12, "HebB", &saved, 84);
  EXPECT_EQ(pane->fZoomStep, 12);
  EXPECT_EQ(pane->fSyntaxIndex, 1);
  EXPECT_EQ(pane->fSyntaxKind, kSyntaxKindSecondHebrew);
  EXPECT_TRUE(pane->fDisplay->usestraightlines);
  EXPECT_EQ(pane->fVertOffset, 84);
  RestoreSyntaxTreePane(pane, 9, "Plain", nullptr, 0);
  EXPECT_EQ(pane->fSyntaxIndex, 0);
  EXPECT_EQ(pane->fSyntaxKind, kSyntaxKindPlain);
  EXPECT_TRUE(pane->fDisplay->usestraightlines) << "no saved record keeps the pane's";
}

TEST_F(SyntaxTreeBuildTest, WordScrollingMovesOnAfterTheVersesColumnsAndStopsAtTheLastWord) {
  AddDatabase(0, "Plain", {{"[N[S", "][P", ""}, {"", "][V"}});
  TSyntaxTreePane* pane = MakePane(1);
  auto* bar = new TSyntaxTestBar(fDoc->GetView());
  (void)bar;
  pane->fCurrentIndex = 1;  // the first verse: three words
  BuildSyntaxTree(pane);
  ASSERT_EQ(CountSentenceRows(pane), 3);
  int32_t verse = 0;
  EXPECT_TRUE(TrackSyntaxTree(pane, 0, 21, false, verse));
  EXPECT_EQ(pane->fCurrentIndex, 1) << "one 21-pixel column is not the verse";
  EXPECT_TRUE(TrackSyntaxTree(pane, 0, 42, false, verse));
  EXPECT_EQ(pane->fCurrentIndex, 2) << "past the verse's three columns";
  BuildSyntaxTree(pane);
  EXPECT_EQ(pane->fVertOffset, 0);
  EXPECT_EQ(CountSentenceRows(pane), 2);

  // The text's last verse, a single word: nothing follows it, and its word
  // stays at the top.
  const int32_t last = pane->GetUnitCount();
  ASSERT_GT(last, 2);
  pane->fCurrentIndex = last;
  pane->fNeedsLayout = true;
  BuildSyntaxTree(pane);
  EXPECT_EQ(CountSentenceRows(pane), 0) << "no verse follows the text's last";
  EXPECT_FALSE(TrackSyntaxTree(pane, 0, 21, false, verse));
  EXPECT_EQ(pane->fVertOffset, 0);
  EXPECT_EQ(pane->fCurrentIndex, last);

  // Back into the previous verse: the offset is where it was, yet it moved.
  EXPECT_TRUE(TrackSyntaxTree(pane, 0, -5, false, verse));
  EXPECT_EQ(pane->fCurrentIndex, last - 1);
}

}  // namespace

namespace {

TEST_F(SyntaxTreeBuildTest, HebrewWordsAreCutFromTheVersesDisplayCharacters) {
  TTextModuleSpec spec = aligntest::TextSpec("HEBT", {{"ab ", "cd:"}});
  spec.language = 3;
  // The word list holds other forms: the display characters count.
  for (size_t n = 1; n < spec.textWords.size(); ++n) spec.textWords[n] = "zz";
  TVersion* hebrew = fTexts.Install(spec);
  ASSERT_NE(hebrew, nullptr);
  TSyntaxFileSpec database;
  database.baseText = "HEBT";
  database.verseWordChunks = {{"[N[S", "]"}};
  database.verseWordChunks.resize(5);
  ASSERT_TRUE(WriteSyntaxFile(database).WriteFile(fCompanions + "/HebPlain.syntax"));
  hebrew->OpenSyntaxModule(0, "HebPlain");
  ASSERT_NE(hebrew->SyntaxModule(0), nullptr);
  auto* pane = new TSyntaxTreePane(fDoc.get());
  AppendSubModel(fDoc.get(), pane);
  InitSyntaxTreePane(pane, 1, hebrew, false, false, 0, 1.0, 1.0);
  pane->fContentRect = Rect{0, 0, 400, 300};
  pane->fCurrentIndex = 1;
  BuildSyntaxTree(pane);
  ASSERT_GE(pane->fTree.fWordNodes.Count(), 2);
  EXPECT_EQ(pane->fTree.fWordNodes.Get(1)->fLabel, "ba") << "stored right to left";
  EXPECT_EQ(pane->fTree.fWordNodes.Get(2)->fLabel, ":dc") << "the verse's closing colon kept once";
}

}  // namespace

namespace {

TEST_F(SyntaxTreeBuildTest, WithGlossesShownEachWordTakesItsLexicalFormsGloss) {
  SetText(10400, 13, " Gloss");
  TTextModuleSpec spec = aligntest::TextSpec("GLST", {{"In ", "the ", "word "}});
  spec.tagged = true;
  spec.tags = {"X"};
  spec.tagCodes.assign(spec.codes.size(), 1);
  // Each text word's lexical form is the word list's entry of the same code.
  spec.lexicalForms = spec.textWords;
  spec.lexicalForms[3] = "logos";
  spec.lexicalCodes = spec.codes;
  ASSERT_TRUE(WriteGlossFile(1, {"logos"}, {"word of God"}).WriteFile(fCompanions + "/GLST Gloss.agloss"));
  TVersion* text = fTexts.Install(spec);
  ASSERT_NE(text, nullptr);
  text->FindGlossAndRoots();
  ASSERT_NE(text->fGloss, nullptr);
  TSyntaxFileSpec database;
  database.baseText = "GLST";
  database.verseWordChunks = {{"[N", "", ""}};
  database.verseWordChunks.resize(5);
  ASSERT_TRUE(WriteSyntaxFile(database).WriteFile(fCompanions + "/GlossPlain.syntax"));
  text->OpenSyntaxModule(0, "GlossPlain");
  auto* pane = new TSyntaxTreePane(fDoc.get());
  AppendSubModel(fDoc.get(), pane);
  InitSyntaxTreePane(pane, 1, text, false, false, 0, 1.0, 1.0);
  pane->fContentRect = Rect{0, 0, 400, 300};
  pane->fCurrentIndex = 1;
  for (bool shown : {false, true}) {
    SCOPED_TRACE(shown ? "glosses shown" : "glosses off");
    pane->fDisplay->showwdgloss = shown;
    pane->fNeedsRebuild = true;
    BuildSyntaxTree(pane);
    ASSERT_GE(pane->fTree.fWordNodes.Count(), 3);
    const TSyntaxNode* word = pane->fTree.fWordNodes.Get(3);
    EXPECT_EQ(word->fLabel, "word ");
    EXPECT_EQ(word->fGloss[0], shown ? u"word of God" : u"");
    EXPECT_EQ(word->fGlossLineCount, shown ? 1 : 0);
  }
}

}  // namespace

namespace {

TEST_F(SyntaxTreeBuildTest, TheTreesLinkNamesItsDatabaseWithBlanksAsUnderscores) {
  AddDatabase(0, "Old Syntax", {{"[N", "", ""}});
  SetText(10620, 6, "study");
  SetText(10620, 14, "tree");
  TSyntaxTreePane* pane = MakePane(1);
  const bool saved = GetBoolSetting(kSettingExportAsQuorva);
  SetBoolSetting(kSettingExportAsQuorva, true, true);
  EXPECT_EQ(MakeSyntaxLinkText(pane, "Gen 1:1"), "quorva://study/tree?Old_Syntax#Gen_1:1");
  EXPECT_EQ(MakeSyntaxLinkText(pane, ""), "quorva://study/tree?Old_Syntax") << "no verse under the mouse";
  SetBoolSetting(kSettingExportAsQuorva, false, true);
  EXPECT_EQ(MakeSyntaxLinkText(pane, "Gen 1:1").find("quorva://"), std::string::npos);
  EXPECT_NE(MakeSyntaxLinkText(pane, "Gen 1:1").find("/link/study/tree?Old_Syntax#Gen_1:1"), std::string::npos);
  SetBoolSetting(kSettingExportAsQuorva, saved, true);
}

}  // namespace

namespace {

// A header item that keeps its text and value.
class TKeepingControl : public TControl {
 public:
  using TControl::TControl;
  int32_t GetValue() override { return fValue; }
  void SetValue(int32_t value) override { fValue = value; }
  void GetTextW(std::u16string& text) override { text = fText; }
  void SetTextW(const std::u16string& text) override { fText = text; }
  int32_t fValue = 0;
  std::u16string fText;
};

class TKeepingControlApp : public panetest::TRecordingPaneApp {
 public:
  void MakeDialogControl(TQuorvaView* view, int16_t item, TControlItemInfo*) override {
    new TKeepingControl(view, item, item, Rect{});
  }
};

TEST_F(SyntaxTreeBuildTest, TheModulePopupListsDatabasesByDisplayNameAndChoosesOne) {
  TKeepingControlApp app;
  gApplication = &app;
  AddDatabase(0, "Zeta", {{"[N", "", ""}});
  WriteSyntaxDatabase(fCompanions + "/Alpha.syntax", 1, "Alpha Clauses");
  fText->OpenSyntaxModule(1, "Alpha");
  TSyntaxTreePane* pane = MakePane(2);
  TQuorvaView* view = pane->GetView();
  ASSERT_NE(view, nullptr);
  ASSERT_EQ(pane->fSyntaxIndex, 0);

  TMenu* menu = NewPopupMenu(kPaneModulePopupItem, std::string());
  pane->FillItemMenu(kPaneModulePopupItem, menu);
  ASSERT_EQ(menu->CountItems(), 2);
  std::string first;
  GetMenuItemTextMac(menu, 1, first);
  EXPECT_EQ(first, "Alpha Clauses") << "the files in name order, by their display names";
  FreeMenu(menu);

  QuorvaEvent event{};
  SetItemTextW(view, kPaneModulePopupItem, u"Alpha Clauses");
  pane->DoItemHit(kPaneModulePopupItem, event);
  EXPECT_EQ(pane->fSyntaxIndex, 1);
  SetItemTextW(view, kPaneModulePopupItem, u"No Such Syntax");
  pane->DoItemHit(kPaneModulePopupItem, event);
  EXPECT_EQ(pane->fSyntaxIndex, 1);
  std::u16string shown;
  GetItemTextW(view, kPaneModulePopupItem, shown);
  EXPECT_NE(shown, u"No Such Syntax") << "the popup shows the pane's module again";
  fDoc.reset();
  gApplication = &fApp;
}

}  // namespace

namespace {

TEST_F(SyntaxTreeBuildTest, TheSecondHebrewDatabaseTakesGlossesFromItsGlossTool) {
  AddDatabase(1, "HebB", {{"[N", "", ""}, {"", ""}});
  // One article per verse, found through the Scripture field; one entry per
  // word, its gloss before the tab.
  TToolFileSpec spec;
  spec.docName = "HebB Glosses";
  spec.language = 1;
  spec.fields = {{"Scripture", -1, {}, {{1, 1}, {1, 2}}, {{1001}, {2001}}}};
  spec.articleTitle = {1, 2};
  spec.articleStart = {1, 4};
  spec.entryTexts = {"in\tprep", "the", "start\tnoun", "God", "made"};
  spec.entryWordEnds = {{2}, {3}, {5}, {3}, {4}};
  spec.entryWordTotals = {1, 2, 3, 4, 5};
  const std::string path = fTemp.Path() + "HebB Glosses.tool";
  ASSERT_TRUE(WriteToolFile(spec).WriteFile(path));
  bool err = false;
  std::unique_ptr<THelpsVersion> tool = THelpsVersion::Create(OpenModuleTestFile(path), err, false, 0);
  ASSERT_FALSE(err);
  ASSERT_NE(tool, nullptr);

  TSyntaxTreePane* pane = MakePane(1);
  ASSERT_EQ(pane->fSyntaxKind, kSyntaxKindSecondHebrew);
  pane->fDisplay->showwdgloss = true;
  pane->fGlossTool = tool.get();
  pane->fCurrentIndex = 1;
  pane->fNeedsRebuild = true;
  BuildSyntaxTree(pane);
  const TSyntaxNodeArray& words = pane->fTree.fWordNodes;
  ASSERT_GE(words.Count(), 5);
  const char16_t* want[] = {u"in", u"the", u"start", u"God", u"made"};
  for (int32_t n = 1; n <= 5; ++n) EXPECT_EQ(words.Get(n)->fGloss[0], want[n - 1]) << words.Get(n)->fLabel;

  // Without the tool the words keep no gloss of it.
  pane->fGlossTool = nullptr;
  pane->fNeedsRebuild = true;
  BuildSyntaxTree(pane);
  EXPECT_EQ(pane->fTree.fWordNodes.Get(1)->fGloss[0], u"");
}

}  // namespace
