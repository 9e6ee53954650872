// Naming dialogs: the file-name cleaning rule, what typing lets through, and
// that every name reaching a file is cleaned before the document sees it.

#include "documents/dialog_kinds/naming_dialogs.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <string>
#include <vector>

#include "documents/core/target_document.h"
#include "framework/documents/window.h"
#include "foundation/text_convert.h"
#include "framework/documents/framework_fixture.h"
#include "platform/files/file.h"
#include "platform/files/file_make.h"
#include "support/temp_path_override.h"

namespace {

class TRenamedDoc : public TTargetDocument {
 public:
  TRenamedDoc() : TTargetDocument(nullptr, 1) {}
  bool IsValidName(const std::u16string& name) override { return name != u"Taken"; }
  void RenameFile(const std::u16string& name) override { fRenamed.push_back(name); }
  void SaveCopyAs(const std::u16string& name) override { fCopies.push_back(name); }
  std::vector<std::u16string> fRenamed, fCopies;
};

class TTestNameDlg : public TWindowNameDlg {
 public:
  using TWindowNameDlg::TWindowNameDlg;
  std::u16string GetName() override { return fName; }
  void SetName(const std::u16string& name) override { fName = name; }
  void RefusedName(const std::u16string& name) override { fRefused.push_back(name); }
  void SetWindowTitle(const std::u16string& name) override { fTitle = name; }
  std::u16string fName, fTitle;
  std::vector<std::u16string> fRefused;
};

class TTestNewNameDlg : public TNewUserFileNameDlg {
 public:
  using TNewUserFileNameDlg::TNewUserFileNameDlg;
  std::u16string GetName() override { return fName; }
  void SetName(const std::u16string& name) override { fName = name; }
  void RefusedName(int16_t index, const std::u16string&) override { fRefused.push_back(index); }
  std::u16string fName;
  std::vector<int16_t> fRefused;
};

}  // namespace

TEST(CleanFileName, CutsTo31AndReplacesInvalidCharacters) {
  struct Case {
    std::u16string in;
    bool replace;
    std::u16string want;
    bool changed;
  };
  const Case cases[] = {
      {std::u16string(40, u'x'), false, std::u16string(31, u'x'), true},
      {u"a/b:c", true, u"a-b-c", true},
      {u"a/b:c", false, u"a/b:c", false},
      {u"*<>?\\|", true, u"------", true},
      {u"Grüße ἀγάπη", true, u"Grüße ἀγάπη", false},
      {u"../../etc", true, u"..-..-etc", true},
  };
  for (const Case& c : cases) {
    std::u16string name = c.in;
    bool changed = false;
    CleanFileName(name, c.replace, changed);
    EXPECT_EQ(name, c.want);
    EXPECT_EQ(changed, c.changed);
  }
}

TEST(WindowNameDialog, ARenamedOrCopiedDocumentGetsACleanFileNameEvenWithoutTypingRules) {
  TRenamedDoc doc;
  TTestNameDlg rename(&doc, nullptr, false, false, false);
  rename.fName = u"notes/../../secret";
  EXPECT_TRUE(rename.AcceptDialog());
  EXPECT_EQ(doc.fRenamed, (std::vector<std::u16string>{u"notes-..-..-secret"}));

  TTestNameDlg copy(&doc, nullptr, false, true, false);
  copy.fName = u"a:b";
  EXPECT_TRUE(copy.AcceptDialog());
  EXPECT_EQ(doc.fCopies, (std::vector<std::u16string>{u"a-b"}));
  EXPECT_EQ(doc.fRenamed.size(), 1u);

  // A window title is no file name: it keeps what was typed.
  TTestNameDlg title(&doc, nullptr, true, false, false);
  title.fName = u"Study: John";
  EXPECT_TRUE(title.AcceptDialog());
  EXPECT_EQ(title.fTitle, u"Study: John");
  EXPECT_EQ(doc.fRenamed.size(), 1u);

  // Names the document refuses, and names that clean to nothing, stay in the dialog.
  TTestNameDlg refused(&doc, nullptr, false, false, false);
  refused.fName = u"Taken";
  EXPECT_FALSE(refused.AcceptDialog());
  refused.fName = u"";
  EXPECT_FALSE(refused.AcceptDialog());
  EXPECT_EQ(refused.fRefused.size(), 2u);
  EXPECT_EQ(doc.fRenamed.size(), 1u);
}

TEST(NewNameDialog, TypingReplacesOrKeepsInvalidCharactersAndStopsAtTheLimit) {
  struct Case {
    const char* what;
    int16_t kind;
    bool shortNames;
    size_t length;
    char16_t key, wantKey;
    bool passes, beep;
  };
  const Case cases[] = {
      {"paper: ? becomes -", kNamePaper, false, 3, u'?', u'-', true, true},
      {"interlinear set keeps ?", kNameInterlinearSet, false, 3, u'?', u'?', true, false},
      {"module group keeps :", kNameModuleGroup, false, 3, u':', u':', true, false},
      {"plain letter", kNameAny, false, 30, u'a', u'a', true, false},
      {"full name refuses letters", kNameAny, false, 31, u'a', u'a', false, true},
      {"short names: 28th refused", kNamePaper, true, 27, u'a', u'a', false, true},
      {"short names: backspace works", kNamePaper, true, 27, 8, 8, true, false},
      {"full name: Enter and Escape pass", kNameAny, false, 40, 3, 3, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    char16_t key = c.key;
    bool beep = false;
    EXPECT_EQ(TNewUserFileNameDlg::FilterTypedKey(c.kind, c.shortNames, c.length, key, beep), c.passes);
    EXPECT_EQ(key, c.wantKey);
    EXPECT_EQ(beep, c.beep);
  }
}

TEST(NewNameDialog, AcceptRefusesEmptyUnconvertibleAndTakenNames) {
  struct Case {
    const char* what;
    int16_t kind;
    std::u16string name;
    std::vector<int16_t> refused;
  };
  const Case cases[] = {
      {"empty", kNamePaper, u"", {255}},
      {"no MacRoman form where needed", kNameHighlightFile, u"ἀγάπη", {255}},
      {"Greek paper name is fine", kNamePaper, u"ἀγάπη", {}},
      {"taken, other case and accents", kNameInterlinearSet, u"genesis Étude", {158}},
      {"new set", kNameInterlinearSet, u"Exodus", {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TTestNewNameDlg dlg(nullptr, kUserFileNameDitl, 1, c.kind, 0);
    dlg.fTakenNames = {u"Genesis Etude"};
    dlg.fName = c.name;
    EXPECT_EQ(dlg.AcceptDialog(), c.refused.empty());
    EXPECT_EQ(dlg.fRefused, c.refused);
  }
  TTestNewNameDlg shortDlg(nullptr, kUserFileNameDitl, 144, kNamePaper, 0);
  EXPECT_TRUE(shortDlg.fShortNames);
}

TEST(WindowNameDialog, StartsWithTheTitleAndTextOfItsTask) {
  struct Case {
    const char* what;
    bool saveCopy, renameWindow, workspace;
    int16_t title;
    std::u16string text;
  };
  const Case cases[] = {
      {"copy", true, false, true, 153, u"Notes 1"},
      {"window outside a workspace", false, false, false, 14, u"Window"},
      {"the workspace window itself", false, true, true, 14, u"Window"},
      {"a document in a workspace", false, false, true, 19, u"Notes"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const TWindowNameStart start = WindowNameStart(u"Notes", u"Window", c.saveCopy, c.renameWindow, c.workspace);
    EXPECT_EQ(start.titleIndex, c.title);
    EXPECT_EQ(start.text, c.text);
  }
}

namespace {
struct TStoredName {
  int32_t index;
  bool cancelled;
  std::u16string name;
};
std::vector<TStoredName> gStored;
void RecordStoredName(TDocument*, int16_t, int32_t index, bool cancelled, const std::u16string& name) {
  gStored.push_back({index, cancelled, name});
}
}  // namespace

TEST(NewNameDialog, InterlinearSetIsNamedOnAcceptAndDroppedOnEveryCancel) {
  gStoreInterlinearSetNameHook = RecordStoredName;
  gStored.clear();
  {
    TTestNewNameDlg dlg(nullptr, kUserFileNameDitl, 1, kNameInterlinearSet, 4);
    dlg.fName = u"Exodus";
    EXPECT_TRUE(dlg.AcceptDialog());
    bool handled = false;
    dlg.DoCancel(handled);
    EXPECT_TRUE(handled);
  }
  {
    // Any other kind leaves the sets alone.
    TTestNewNameDlg paper(nullptr, kUserFileNameDitl, 1, kNamePaper, 4);
    paper.fName = u"Notes";
    EXPECT_TRUE(paper.AcceptDialog());
    bool handled = false;
    paper.DoCancel(handled);
  }
  gStoreInterlinearSetNameHook = nullptr;
  ASSERT_EQ(gStored.size(), 2u);
  EXPECT_EQ(gStored[0].index, 4);
  EXPECT_FALSE(gStored[0].cancelled);
  EXPECT_EQ(gStored[0].name, u"Exodus");
  EXPECT_TRUE(gStored[1].cancelled);
  EXPECT_TRUE(gStored[1].name.empty());
}

TEST(NewNameDialog, TakenSetNamesGoWithTheDialog) {
  gInterlinearSetNames = {u"Genesis"};
  {
    TTestNewNameDlg dlg(nullptr, kUserFileNameDitl, 1, kNameInterlinearSet, 1);
    EXPECT_EQ(TNewUserFileNameDlg::TakenNamesFor(kNameInterlinearSet), (std::vector<std::u16string>{u"Genesis"}));
  }
  EXPECT_TRUE(gInterlinearSetNames.empty());
}

TEST(NewNameDialog, DefaultNameFallsBackToTheEntryWithoutMacRomanForm) {
  EXPECT_EQ(TNewUserFileNameDlg::DefaultName(kNameHighlightFile, u"Highlights", u"ハイライト"), u"Highlights");
  EXPECT_EQ(TNewUserFileNameDlg::DefaultName(kNamePaper, u"Paper", u"ハイライト"), u"ハイライト");
  EXPECT_EQ(TNewUserFileNameDlg::DefaultName(kNameHighlightFile, u"Highlights", u"Surlignages"), u"Surlignages");
}

TEST(NewNameDialog, PaperNamesComeFromThePaperFilesOfTheFolder) {
  TTempFolder temp;
  for (const char* name : {"Sermon.apaper", "Notes.apaper", "Notes.txt"})
    std::ofstream(temp.Path() + name) << "x";
  TFile folder;
  folder.fIsFolder = true;
  InitTFile(&folder, AnsiToUStr(temp.Path().substr(0, temp.Path().size() - 1)));
  std::vector<std::u16string> names = PaperNamesInFolder(&folder);
  std::sort(names.begin(), names.end());
  EXPECT_EQ(names, (std::vector<std::u16string>{u"Notes", u"Sermon"}));
  EXPECT_TRUE(PaperNamesInFolder(nullptr).empty());
}

TEST(WindowNameDialog, RenamingKeepsTheUserNameAndMarksWhatMustBeSaved) {
  // A window without a document takes the name as its own and must be saved.
  TRecordingWindow window;
  TTestNameDlg dlg(nullptr, &window, true, false, false);
  dlg.fName = u"Study";
  EXPECT_TRUE(dlg.AcceptDialog());
  EXPECT_EQ(dlg.fTitle, u"Study");
  EXPECT_EQ(window.fUserName, u"Study");
  EXPECT_TRUE(window.fNeedsSaving);

  // A named document stops following its content; a copy leaves it as it was.
  TRenamedDoc doc;
  doc.fAutoNamed = true;
  TTestNameDlg copy(&doc, nullptr, false, true, false);
  copy.fName = u"Copy";
  EXPECT_TRUE(copy.AcceptDialog());
  EXPECT_TRUE(doc.fAutoNamed);
  TTestNameDlg rename(&doc, nullptr, false, false, false);
  rename.fName = u"Mine";
  EXPECT_TRUE(rename.AcceptDialog());
  EXPECT_FALSE(doc.fAutoNamed);

  // A refused name changes nothing.
  TRenamedDoc refusing;
  refusing.fAutoNamed = true;
  TTestNameDlg refused(&refusing, nullptr, false, false, false);
  refused.fName = u"Taken";
  EXPECT_FALSE(refused.AcceptDialog());
  EXPECT_TRUE(refusing.fAutoNamed);
}
