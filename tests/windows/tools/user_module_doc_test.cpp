// The window of a user-made tool over real tool files: where it starts, what
// typing into it does, how it follows a rewritten tool, and which documents
// count as using a user file.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "../../modules/tools/tool_file_writer.h"
#include "../../panes/core/pane_test_support.h"
#include "tool_file_pane_test.h"
#include "documents/entry/entry_doc.h"
#include "modules/tools/helps_version.h"
#include "modules/tools/loaded_modules.h"
#include "modules/tools/tool_refs.h"
#include "panes/navigation/tool_pane.h"
#include "platform/text/text_services.h"
#include "support/temp_path_override.h"
#include "text/layout/text_object.h"
#include "text/user/text_group.h"
#include "text/user/user_document.h"
#include "text/user/user_text.h"
#include "windows/text/edit_text_doc.h"
#include "windows/tools/user_module_doc.h"

using namespace panetest;

namespace {

int gUserToolBeeps = 0;

// Three one-unit articles; the fields are named as given.
TToolFileSpec ArticlesTool(const std::vector<std::string>& fieldNames, int32_t articles = 3) {
  TToolFileSpec spec;
  spec.language = 1;
  for (const std::string& name : fieldNames) spec.fields.push_back({name, 1, {"alpha", "beta"}, {}, {{1001}, {2001}}});
  for (int32_t n = 1; n <= articles; ++n) {
    spec.articleTitle.push_back(n);
    spec.articleStart.push_back(n);
    spec.entryWordTotals.push_back(n);
  }
  return spec;
}

// A document of a given kind that uses one module.
class TKindDoc : public TDocument {
 public:
  TKindDoc(int16_t kind, TObj* module) : TDocument(nullptr, kind), fKindCode(kind), fModule(module) {}
  int16_t GetDocKind() override { return fKindCode; }
  bool UsesModule(TObj* module, bool) override { return module != nullptr && module == fModule; }
  int16_t fKindCode;
  TObj* fModule;
};

// A module editor of one tool whose save may leave changes behind.
class TFakeModuleEditor : public TProtoEditDoc {
 public:
  explicit TFakeModuleEditor(TObj* tool) : TProtoEditDoc(nullptr, kModuleEditorDocKind, nullptr, nullptr), fTool(tool) {}
  bool UsesModule(TObj* module, bool) override { return module == fTool; }
  bool NeedsSaving() override { return fUnsaved; }
  void SaveEdits(bool) override {
    ++fSaves;
    if (!fSaveFails) fUnsaved = false;
  }
  void GoToEntry(int32_t n) override { fEntries.push_back(n); }
  void DoTyping(char16_t ch, const std::u16string&, bool, bool) override { fTyped.push_back(ch); }
  TObj* fTool;
  bool fUnsaved = false;
  bool fSaveFails = false;
  int fSaves = 0;
  std::vector<int32_t> fEntries;
  std::u16string fTyped;
};

std::vector<TDocument*> gUserToolOpenDocs;
void UserToolOpenDocs(TDocumentList*& list) {
  list = new TDocumentList();
  for (TDocument* d : gUserToolOpenDocs) list->Add(d);
}

std::u16string gShownFile;
bool ShowsFile(TDocument*, const std::u16string& file) { return file == gShownFile; }

class UserModuleDocTest : public ToolFilePaneTest {
 protected:
  void SetUp() override {
    ToolFilePaneTest::SetUp();
    SetAllDocumentsProc(&UserToolOpenDocs);
    gUserToolBeeps = 0;
    fSavedBeep = gErrorBeepHook;
    gErrorBeepHook = [] { ++gUserToolBeeps; };
    fTool = OpenTool(ArticlesTool({"Titles", "English", "Greek"}), "Lex.tool");
  }
  void TearDown() override {
    gErrorBeepHook = fSavedBeep;
    gDocumentShowsUserFileHook = nullptr;
    SetAllDocumentsProc(&GetAllDocuments);
    gUserToolOpenDocs.clear();
    ToolFilePaneTest::TearDown();
  }
  std::unique_ptr<TUserModuleDoc> NewWindow(THelpsVersion* tool) {
    auto doc = std::make_unique<TUserModuleDoc>(nullptr, tool, false);
    doc->fRowsWithControls = false;
    return doc;
  }
  // A tool pane showing the window's tool, current, with a text to select in.
  static THelpsPane* AddToolPane(TUserModuleDoc& doc) {
    auto* pane = new THelpsPane(&doc);
    AppendSubModel(&doc, pane);
    pane->fModule = doc.fTool;
    pane->LoadDisplaySettings(true);
    if (pane->fPaneText == nullptr) pane->fPaneText = new TUserTextGrp();
    doc.fCurrentPane = pane;
    return pane;
  }
  static void SetEntry(TUserModuleDoc& doc, const std::string& text) {
    doc.SetEntryBytes(text, true);
    doc.EntryModified();
  }

  THelpsVersion* fTool = nullptr;
  TErrorBeepHook fSavedBeep = nullptr;
};

TEST_F(UserModuleDocTest, AToolWithoutEntriesStartsAtEntryOneAndKeepsItsEntryWhenCleared) {
  THelpsVersion* blank = fTool;
  blank->fArticleCount = 0;
  std::unique_ptr<TUserModuleDoc> doc = NewWindow(blank);
  EXPECT_EQ(doc->GetDocKind(), kEntryUserModule);
  int32_t start = 0;
  doc->GetStartEntry(start);
  EXPECT_EQ(start, 1);
  // Clearing has nothing to show again: the entry stays as typed.
  SetEntry(*doc, "beta");
  doc->ClearEntry();
  EXPECT_EQ(doc->EntryBytes(), "beta");

  // A tool with entries clears its entry and shows the tool again.
  blank->fArticleCount = 3;
  doc->ClearEntry();
  EXPECT_EQ(doc->EntryBytes(), "");
  EXPECT_EQ(doc->GetHitRefCount(), 3);

  // A start entry set for a redisplay comes before everything else.
  doc->fStartEntry = 2;
  doc->GetStartEntry(start);
  EXPECT_EQ(start, 2);
}

TEST_F(UserModuleDocTest, TypingGoesToTheEntryButIsRefusedInTheDisplayedText) {
  std::unique_ptr<TUserModuleDoc> doc = NewWindow(fTool);
  THelpsPane* pane = AddToolPane(*doc);

  // The search entry takes the key.
  doc->fMainText = doc->fEntryText.get();
  doc->DoTyping(u'a', u"a", false, false);
  EXPECT_EQ(doc->EntryBytes(), "a");
  EXPECT_EQ(gUserToolBeeps, 0);

  // The displayed text: with no editor to take it the key is refused, twice
  // with a beep and then with the alert, and nothing is typed anywhere.
  doc->fMainText = pane->GetPaneText();
  ASSERT_TRUE(doc->DisplayedTextIsActive());
  ASSERT_FALSE(doc->IsTypingIntoField());
  const size_t alertsBefore = fAlerts.fShown.size();
  for (int n = 0; n < 3; ++n) doc->DoTyping(u'x', u"x", false, false);
  EXPECT_EQ(gUserToolBeeps, 2);
  EXPECT_EQ(fAlerts.fShown.size(), alertsBefore + 1);
  EXPECT_EQ(doc->EntryBytes(), "a");

  // No active text at all: refused as well.
  doc->fMainText = nullptr;
  doc->DoTyping(u'y', u"y", false, false);
  EXPECT_EQ(gUserToolBeeps, 3);
  EXPECT_EQ(doc->EntryBytes(), "a");
}

TEST_F(UserModuleDocTest, ARewrittenToolKeepsTheWindowsEntryAndFieldByName) {
  const std::vector<std::string> oldFields = {"Titles", "English", "Greek"};
  struct Case {
    const char* name;
    int16_t field;
    std::vector<std::string> newFields;
    int16_t wantField;
  };
  const Case cases[] = {
      {"the field moved", 3, {"English", "Greek"}, 2},
      {"the field is gone", 1, {"English", "Greek"}, 1},
      {"the same fields", 2, {"Titles", "English", "Greek"}, 2},
  };
  int fileNumber = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::unique_ptr<TUserModuleDoc> doc = NewWindow(fTool);
    THelpsPane* pane = AddToolPane(*doc);
    doc->SetSearchField(c.field, true);
    doc->ScrollToPosition(2, true, false, false, true);
    ASSERT_EQ(doc->GetCurrentVerse(), 2);
    THelpsVersion* rewritten = OpenTool(ArticlesTool(c.newFields), "New" + std::to_string(++fileNumber) + ".tool");

    doc->Retarget(rewritten, oldFields, false);
    EXPECT_EQ(doc->fTool, rewritten);
    EXPECT_EQ(pane->fModule, rewritten);
    EXPECT_EQ(doc->fField, c.wantField);
    EXPECT_EQ(doc->GetCurrentVerse(), 2);
    EXPECT_EQ(doc->GetHitRefCount(), 3);
    // The start entry held only for that redisplay.
    EXPECT_EQ(doc->fStartEntry, 0);
  }
}

TEST_F(UserModuleDocTest, ARewrittenToolThatHadNoEntriesShowsTheNewFirstEntry) {
  THelpsVersion* empty = fTool;
  empty->fArticleCount = 0;
  std::unique_ptr<TUserModuleDoc> doc = NewWindow(empty);
  SetEntry(*doc, "beta");
  THelpsVersion* rewritten = OpenTool(ArticlesTool({"Titles"}), "Filled.tool");
  doc->Retarget(rewritten, {"Titles", "English", "Greek"}, true);
  EXPECT_EQ(doc->fTool, rewritten);
  EXPECT_EQ(doc->EntryBytes(), "");
  EXPECT_EQ(doc->GetHitRefCount(), 3);
  EXPECT_EQ(doc->GetCurrentVerse(), 1);
}

TEST_F(UserModuleDocTest, DocumentsUseAUserFileByTheirKind) {
  THelpsVersion* other = OpenTool(ArticlesTool({"Titles"}), "Other.tool");
  gShownFile = u"Journeys";
  gDocumentShowsUserFileHook = &ShowsFile;
  struct Case {
    const char* name;
    int16_t kind;
    TObj* uses;
    std::u16string map, stack;
    bool want;
  };
  const Case cases[] = {
      {"a window on the tool", 17, fTool, u"", u"", true},
      {"a window on another tool", 17, other, u"", u"", false},
      {"a map window showing the map", 10, nullptr, u"Journeys", u"", true},
      {"a map window showing another map", 10, nullptr, u"Kings", u"", false},
      // A map window counts by its map only, even when it uses the tool.
      {"a map window on the tool", 10, fTool, u"", u"", false},
      {"a stack on the file", 20, nullptr, u"", u"Journeys", true},
      {"a paper on the file", 21, nullptr, u"", u"Journeys", true},
      {"a paper asked about a map", 21, nullptr, u"Journeys", u"", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TKindDoc doc(c.kind, c.uses);
    EXPECT_EQ(DocumentUsesUserFile(&doc, fTool, nullptr, c.map, c.stack), c.want);
  }
  // Without the windows that show user files, none of them counts.
  gDocumentShowsUserFileHook = nullptr;
  TKindDoc map(10, nullptr);
  EXPECT_FALSE(DocumentUsesUserFile(&map, fTool, nullptr, u"Journeys", u""));
}

TEST_F(UserModuleDocTest, AnOpenEditorOfTheToolTakesTheKeyOnlyOnceItsChangesAreSaved) {
  THelpsVersion* other = OpenTool(ArticlesTool({"Titles"}), "Other.tool");
  struct Case {
    const char* name;
    bool sameTool, unsaved, saveFails;
    bool found, mayContinue;
  };
  const Case cases[] = {
      {"no editor of this tool", false, false, false, false, true},
      {"an editor without changes", true, false, false, true, true},
      {"an editor whose changes are saved", true, true, false, true, true},
      {"an editor whose changes stay", true, true, true, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TFakeModuleEditor editor(c.sameTool ? static_cast<TObj*>(fTool) : other);
    editor.fUnsaved = c.unsaved;
    editor.fSaveFails = c.saveFails;
    gUserToolOpenDocs = {&editor};
    std::unique_ptr<TUserModuleDoc> doc = NewWindow(fTool);
    THelpsPane* pane = AddToolPane(*doc);
    doc->ScrollToPosition(2, true, false, false, true);
    auto* shown = pane->GetPaneText();
    shown->fSelStartVerse = shown->fSelEndVerse = 3;
    doc->fMainText = shown;
    const int beepsBefore = gUserToolBeeps;

    bool mayContinue = false;
    EXPECT_EQ(FindModuleEditor(fTool, 2, mayContinue) != nullptr, c.found);
    EXPECT_EQ(mayContinue, c.mayContinue);
    EXPECT_EQ(editor.fSaves, c.unsaved ? 1 : 0);
    EXPECT_EQ(editor.fEntries, c.found && c.mayContinue ? std::vector<int32_t>{2} : std::vector<int32_t>{});

    // A letter typed at the selection (entry 3) lands in the editor, which
    // goes there first; kept changes stop it without a refusal; without an
    // editor it is refused.
    doc->DoTyping(u'q', u"q", false, false);
    EXPECT_EQ(editor.fTyped, c.found && c.mayContinue ? u"q" : u"");
    if (c.found && c.mayContinue) EXPECT_EQ(editor.fEntries, (std::vector<int32_t>{2, 3}));
    EXPECT_EQ(gUserToolBeeps - beepsBefore, c.found ? 0 : 1);
    EXPECT_EQ(doc->EntryBytes(), "");
  }
}

}  // namespace
