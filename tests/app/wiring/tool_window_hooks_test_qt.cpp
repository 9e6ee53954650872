// What the amplify commands, the Search menu and the pane zoom get from the
// tool windows once start-up has installed them: a look-up opens a window on
// the named tool with the word typed in its entry, a recycling window takes
// the next word instead of a new window, the Scripture field is told, and a
// tool window's facts reach the menu while other documents keep theirs.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "../../modules/tools/tool_file_writer.h"
#include "../../panes/core/pane_test_support.h"
#include "app/commands/amplify_runs.h"
#include "app/commands/pane_zoom.h"
#include "app/menus/document_menus.h"
#include "app/wiring/tool_window_hooks.h"
#include "modules/tools/helps_version.h"
#include "modules/tools/loaded_modules.h"
#include "support/temp_path_override.h"
#include "text/user/text_chars.h"
#include "windows/program_windows_fixture.h"
#include "windows/tools/helps_search_doc.h"

namespace {

class ToolWindowHooksTest : public ProgramWindowsFixture<TDialogProg> {
 protected:
  void SetUp() override {
    ProgramWindowsFixture::SetUp();
    InstallToolWindowViews();
    SetLoadedModulesList(kLoadedTools, &fTools);
    TToolFileSpec spec;
    spec.docName = "Lexicon";
    spec.language = 1;
    // "logos" is listed but in no entry; "rhema" is in the first.
    spec.fields = {{"Headword", 1, {"logos", "rhema"}, {}, {{}, {1001}}}, {"Scripture", -1, {}, {{1, 3}}, {}}};
    spec.articleTitle = {1};
    spec.titles = {"logos"};
    spec.articleStart = {1};
    spec.entryWordTotals = {1};
    const std::string path = fTemp.Path() + "Lexicon.tool";
    ASSERT_TRUE(WriteToolFile(spec).WriteFile(path));
    bool err = false;
    auto tool = THelpsVersion::Create(OpenModuleTestFile(path), err, false, 0);
    ASSERT_FALSE(err);
    tool->SetModuleName("Lexicon");
    fTools.AddModule(tool.release());
    fSavedFacts = gDocumentMenuFactsProc;
    gDocumentMenuFactsProc = &OtherFacts;
    InstallToolWindowHooks();
  }
  void ClearHooks() override {
    RemoveToolWindowHooks();
    gDocumentMenuFactsProc = fSavedFacts;
  }
  void AfterApplication() override { SetLoadedModulesList(kLoadedTools, nullptr); }

  static void OtherFacts(TDocument*, TDocumentMenuFacts& facts) { facts.corpus = 77; }

  static std::string EntryOf(TDocument* doc) { return static_cast<TEntryDoc*>(doc)->EntryBytes(); }

  TTempPathOverride fTemp;
  TLoadedModulesList fTools{kLoadedTools};
  void (*fSavedFacts)(TDocument*, TDocumentMenuFacts&) = nullptr;
};

TEST_F(ToolWindowHooksTest, ALookUpOpensTheToolWithTheWordTypedAndARecyclingWindowTakesTheNext) {
  TTextChars word(false, false);
  SetBufferText(word, u"logos");
  bool ok = true;
  std::vector<TDocument*> made;
  AmplifyToTool(nullptr, nullptr, "Lexicon", ok, false, &made, 1, nullptr, &word);
  EXPECT_TRUE(ok);
  ASSERT_EQ(made.size(), 1u);
  auto* doc = dynamic_cast<THelpsSearchDoc*>(made.front());
  ASSERT_NE(doc, nullptr);
  EXPECT_EQ(doc->fTool->GetModuleName(), "Lexicon");
  EXPECT_EQ(doc->fField, 1);
  EXPECT_EQ(EntryOf(doc), "logos");
  ASSERT_NE(doc->GetWindow(), nullptr);
  EXPECT_TRUE(doc->GetWindow()->IsVisible());

  std::vector<TAmplifyToolWindow*> open;
  gAmplifyWindowHooks.toolWindows(open);
  ASSERT_EQ(open.size(), 1u);
  EXPECT_EQ(open.front()->Document(), doc);
  EXPECT_EQ(open.front()->Tool(), "Lexicon");
  EXPECT_EQ(open.front()->Kind(), kEntryTool);

  // A recycling window on the same tool and field takes the next word.
  doc->SetRecycling(true);
  SetBufferText(word, u"rhema");
  made.clear();
  AmplifyToTool(nullptr, nullptr, "Lexicon", ok, false, &made, 1, nullptr, &word);
  EXPECT_TRUE(ok);
  ASSERT_EQ(made.size(), 1u);
  EXPECT_EQ(made.front(), doc);
  EXPECT_EQ(EntryOf(doc), "rhema");
  gAmplifyWindowHooks.toolWindows(open);
  EXPECT_EQ(open.size(), 1u);

  // Another field is another window.
  made.clear();
  AmplifyToTool(nullptr, nullptr, "Lexicon", ok, false, &made, 2, nullptr, &word);
  ASSERT_EQ(made.size(), 1u);
  EXPECT_NE(made.front(), doc);
  EXPECT_EQ(static_cast<THelpsSearchDoc*>(made.front())->fField, 2);
  gAmplifyWindowHooks.toolWindows(open);
  EXPECT_EQ(open.size(), 2u);

  // A tool that is not installed opens nothing.
  made.clear();
  AmplifyToTool(nullptr, nullptr, "Missing", ok, false, &made, 1, nullptr, &word);
  EXPECT_TRUE(made.empty());
}

TEST_F(ToolWindowHooksTest, ALookUpTriesItsSecondTextOnlyWhenTheFirstFindsNothing) {
  struct Case {
    const char16_t* first;
    const char* alternative;
    const char* entry;
  };
  const Case cases[] = {{u"rhema", "logos", "rhema"}, {u"logos", "rhema", "rhema"}, {u"logos", "", "logos"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.entry);
    TTextChars word(false, false);
    SetBufferText(word, c.first);
    if (*c.alternative != 0) word.AppendSecond(c.alternative);
    bool ok = true;
    std::vector<TDocument*> made;
    AmplifyToTool(nullptr, nullptr, "Lexicon", ok, false, &made, 1, nullptr, &word);
    ASSERT_EQ(made.size(), 1u);
    EXPECT_EQ(EntryOf(made.front()), c.entry);
    EXPECT_EQ(static_cast<THelpsSearchDoc*>(made.front())->HitPositions().empty(),
              std::string(c.entry) == "logos");
  }
}

TEST_F(ToolWindowHooksTest, ToolFactsAndTheSearchMenuFactsOfAToolWindow) {
  EXPECT_EQ(gAmplifyWindowHooks.toolHeaderLanguage("Lexicon"), 1);
  EXPECT_EQ(gAmplifyWindowHooks.toolHeaderLanguage("Missing"), 0);
  struct Case {
    int32_t field;
    bool scripture;
  };
  for (const Case& c : {Case{1, false}, Case{2, true}, Case{3, false}, Case{0, false}}) {
    SCOPED_TRACE(c.field);
    EXPECT_EQ(gAmplifyWindowHooks.isScriptureField("Lexicon", c.field), c.scripture);
  }

  THelpsSearchDoc* doc = THelpsSearchDoc::Open(fTools.GetModule(1) != nullptr
                                                 ? dynamic_cast<THelpsVersion*>(fTools.GetModule(1))
                                                 : nullptr,
                                             nullptr, kEntryTool, false);
  ASSERT_NE(doc, nullptr);
  for (const Case& c : {Case{1, false}, Case{2, true}}) {
    SCOPED_TRACE(c.field);
    doc->SetSearchField(static_cast<int16_t>(c.field), true);
    TDocumentMenuFacts facts;
    gDocumentMenuFactsProc(doc, facts);
    EXPECT_TRUE(facts.fieldInRange);
    EXPECT_EQ(facts.scripture, c.scripture);
    EXPECT_EQ(facts.corpus, 0);  // the other documents' facts are not asked
  }
  // Every other document still gets the facts installed before.
  TDocumentMenuFacts other;
  gDocumentMenuFactsProc(nullptr, other);
  EXPECT_EQ(other.corpus, 77);
}

TEST_F(ToolWindowHooksTest, TheContentsBrowserIsTheSidePanelAZoomPutsAside) {
  auto* tool = dynamic_cast<THelpsVersion*>(fTools.GetModule(1));
  THelpsSearchDoc* doc = THelpsSearchDoc::Open(tool, nullptr, kEntryTool, false);
  ASSERT_NE(doc, nullptr);
  EXPECT_FALSE(gPaneZoomHooks.sidePanelOn(doc));
  doc->fShowBrowser = true;
  EXPECT_TRUE(gPaneZoomHooks.sidePanelOn(doc));
  gPaneZoomHooks.setSidePanel(doc, false);
  EXPECT_FALSE(doc->fShowBrowser);
  gPaneZoomHooks.setSidePanel(doc, false);
  EXPECT_FALSE(doc->fShowBrowser);
  EXPECT_FALSE(gPaneZoomHooks.sidePanelOn(nullptr));
}

}  // namespace

