// The note editor in an offscreen workspace over a notes file on disk: it
// edits, saves, deletes a note saved empty, steps by note, finds with one
// wrap, replaces all in one undo step, and opens a note whose link table is
// damaged without it while the file stays as it was.

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <memory>

#include "app/core/registries.h"
#include "controls/control_factory.h"
#include "controls/control_windows_qt.h"
#include "documents/workspace/workspace.h"
#include "foundation/setting_descriptors.h"
#include "foundation/settings_cache.h"
#include "foundation/threads.h"
#include "framework/documents/item_operations.h"
#include "framework/documents/undo.h"
#include "windows/text/format_toolbar.h"
#include "framework/documents/window.h"
#include "framework/target/scoped_qt_windows.h"
#include "modules/notes/notes_file.h"
#include "modules/notes/user_notes.h"
#include "platform/services/alerts.h"
#include "support/recording_alert_sink.h"
#include "support/shipped_string_lists.h"
#include "support/temp_path_override.h"
#include "text/layout/text_object.h"
#include "windows/text/text_editing.h"
#include "windows/text/user_notes_editor.h"
#include "foundation/string_arrays.h"
#include "framework/modules/module_icons.h"
#include "platform/data/style_records.h"

#include <cctype>
#include <cstring>

namespace {

class TNotesToolModule : public TProtoModule {
 public:
  TNotesToolModule() { SetModuleName("Lexicon"); }
  bool IsToolModule() const override { return true; }
};

bool ArticleOf(const TProtoModule*, int32_t place, int32_t& article, int32_t& first) {
  article = place / 100;
  first = article * 100;
  return true;
}
bool FirstParagraph(const TProtoModule*, int32_t article, int32_t& first) {
  first = article * 100;
  return true;
}

TNoteTextInfoRec Note(const std::string& text) {
  TNoteTextInfoRec n;
  n.chars.assign(text.begin(), text.end());
  TNewNotesStyleRec s;
  s.fontName = "Corvessa";
  s.size = 12;
  n.styles = {s};
  return n;
}

std::string FileText(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

class TNoteEditorProg : public TDialogProg {
 public:
  TQuorvaViewClass GetViewClass(int16_t kind) override {
    TQuorvaViewClass c = ViewClassFor(kind);
    return c.create != nullptr ? c : TDialogProg::GetViewClass(kind);
  }
};

class NoteEditorQtTest : public ShippedStringListsTest {
 protected:
  void SetUp() override {
    ShippedStringListsTest::SetUp();
    if (!IsMainThread()) RegisterThreadName("Main Thread");
    fSavedApplication = gApplication;
    gApplication = &fProg;
    fProg.fStarted = true;
    fQt = std::make_unique<ScopedQtWindows>();
    InstallControlWindows();
    InstallNoteEditor();
    SetAlertSink(&fAlerts);
    fArticle = gNoteToolArticleHook;
    fFirst = gNoteToolFirstParagraphHook;
    gNoteToolArticleHook = ArticleOf;
    gNoteToolFirstParagraphHook = FirstParagraph;
  }
  void TearDown() override {
    while (fProg.fClosingWindows.Count() > 0) fProg.fClosingWindows.FreeFirst();
    while (fProg.fWindows.Count() > 0) {
      TWindow* w = fProg.fWindows.GetWindow(1);
      w->fClosing = true;
      delete w;
    }
    gNoteToolArticleHook = fArticle;
    gNoteToolFirstParagraphHook = fFirst;
    SetAlertSink(nullptr);
    RemoveControlWindows();
    fQt.reset();
    ClearClassRegistries();
    gApplication = fSavedApplication;
    ShippedStringListsTest::TearDown();
  }

  // A notes file with the tool's notes at places 150 and 205.
  void WriteFile(const TNoteTextInfoRec& second) {
    bool error = false;
    {
      std::ofstream(Path(), std::ios::binary) << std::string();
    }
    NotesFileImage empty;
    const std::vector<uint8_t> bytes = WriteNotesImage(empty);
    std::ofstream(Path(), std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    TNewUserNotes writer(Path(), error);
    ASSERT_FALSE(error);
    bool isNew = false;
    writer.StoreNote(150, 0, error, isNew, Note("earlier"), &fTool);
    writer.StoreNote(205, 0, error, isNew, second, &fTool);
    ASSERT_FALSE(error);
  }
  std::unique_ptr<TNewUserNotes> OpenNotes() {
    bool error = false;
    auto notes = std::make_unique<TNewUserNotes>(Path(), error);
    EXPECT_FALSE(error);
    return notes;
  }
  TEditUserNotesDoc* OpenEditor(TNewUserNotes* notes, int32_t place) {
    TWorkspace* workspace = NewWorkspaceForDocument();
    if (workspace == nullptr) return nullptr;
    auto* doc = new TEditUserNotesDoc(workspace->GetRootModel(), notes, &fTool, place, 0);
    if (!workspace->AddDocument(doc)) return nullptr;
    doc->SetUpView();
    doc->OpenNote();
    return doc;
  }
  std::string Path() const { return fPrefs.Path() + "Mine.zazorovo"; }
  std::string NoteOnDisk(int32_t place) {
    auto notes = OpenNotes();
    int32_t index = 0;
    if (!notes->FindNoteIndex(&fTool, place, index, false, 0)) return "<none>";
    TNoteTextInfoRec read;
    notes->ReadNote(1, index, true, read);
    return std::string(read.chars.begin(), read.chars.end());
  }

  TTempPathOverride fPrefs;
  TNoteEditorProg fProg;
  TEntryApplication* fSavedApplication = nullptr;
  std::unique_ptr<ScopedQtWindows> fQt;
  TRecordingAlertSink fAlerts;
  TNotesToolModule fTool;
  TNoteToolArticleProc fArticle = nullptr;
  TNoteToolFirstParagraphProc fFirst = nullptr;
};

TEST_F(NoteEditorQtTest, EditsSavesStepsAndDeletesAnEmptyNote) {
  WriteFile(Note("forty"));
  auto notes = OpenNotes();
  TEditUserNotesDoc* doc = OpenEditor(notes.get(), 205);
  ASSERT_NE(doc, nullptr);
  TText* text = doc->EditText();
  ASSERT_NE(text, nullptr);
  EXPECT_EQ(text->GetText(), "forty");
  EXPECT_EQ(doc->GetEntryCount(), 2);
  EXPECT_EQ(doc->fCurrentEntry, 2);
  EXPECT_FALSE(doc->NeedsSaving());
  // The bars and the edit field in the window.
  TQuorvaView* view = doc->GetView();
  ASSERT_NE(view, nullptr);
  for (int16_t item : {kEditUpdateItem, kEditNextLabelItem, kFontPopupItem, kSimpleTextItem}) {
    EXPECT_TRUE(HasItem(view, item)) << item;
  }
  Rect field, expected;
  GetItemLocalBounds(view, kSimpleTextItem, field);
  doc->GetTextRect(expected);
  EXPECT_EQ(field.top, expected.top);
  EXPECT_EQ(field.left, expected.left);
  EXPECT_EQ(field.right, expected.right);
  EXPECT_EQ(expected.top, 66);
  EXPECT_EQ(expected.left, 27);
  EXPECT_EQ(doc->GetName(), u"Lexicon  — Mine");

  text->SetSelection(text->fLength, text->fLength);
  text->InsertString(" more");
  doc->ContentChanged();
  EXPECT_TRUE(doc->NeedsSaving());
  // Stepping saves first, then shows the note before.
  doc->GoToAdjacentEntry(true, false);
  EXPECT_EQ(NoteOnDisk(205), "forty more");
  EXPECT_FALSE(doc->NeedsSaving());
  EXPECT_EQ(doc->fVerse, 150);
  EXPECT_EQ(text->GetText(), "earlier");
  // Nothing before the first note.
  doc->GoToAdjacentEntry(true, false);
  EXPECT_EQ(doc->fVerse, 150);
  doc->GoToAdjacentEntry(false, false);
  EXPECT_EQ(doc->fVerse, 205);
  EXPECT_EQ(text->GetText(), "forty more");

  // An emptied note is deleted on saving.
  text->SetSelection(0, text->fLength);
  text->InsertString("");
  doc->ContentChanged();
  doc->SaveEdits(false);
  EXPECT_EQ(NoteOnDisk(205), "<none>");
  EXPECT_EQ(OpenNotes()->GetNoteCount(&fTool), 1);

  // By verse: the next place without a note starts an empty one.
  doc->GoToAdjacentEntry(false, true);
  EXPECT_EQ(doc->fVerse, 206);
  EXPECT_EQ(text->fLength, 0);
}

TEST_F(NoteEditorQtTest, FindWrapsAndReplaceAllIsOneUndoStep) {
  WriteFile(Note("grace upon grace"));
  auto notes = OpenNotes();
  TEditUserNotesDoc* doc = OpenEditor(notes.get(), 205);
  ASSERT_NE(doc, nullptr);
  TText* text = doc->EditText();
  text->SetSelection(0, 5);
  doc->FindText(u"grace", 0, false);
  EXPECT_EQ(text->fSelStart, 11);
  doc->FindText(u"grace", 0, false);
  EXPECT_EQ(text->fSelStart, 0);  // wrapped to the start
  doc->FindText(u"GRACE", kFindCaseBlind, true);
  EXPECT_EQ(text->fSelStart, 11);  // backwards wraps to the end

  const int32_t before = doc->fUndoManager != nullptr ? doc->fUndoManager->Count() : 0;
  doc->ReplaceAll(u"grace", u"peace", 0);
  EXPECT_EQ(text->GetText(), "peace upon peace");
  ASSERT_NE(doc->fUndoManager, nullptr);
  EXPECT_EQ(doc->fUndoManager->Count(), before + 1);
  EXPECT_TRUE(doc->NeedsSaving());

  // Nothing selected: nothing to replace.
  text->SetSelection(3, 3);
  EXPECT_FALSE(doc->ReplaceSelection(u"x"));
}

// A notes file that hands over a link table pointing past its targets.
class TDamagedTableNotes : public TNewUserNotes {
 public:
  using TNewUserNotes::TNewUserNotes;
  bool ReadNote(int32_t group, int32_t note, bool isTool, TNoteTextInfoRec& content) const override {
    if (!TNewUserNotes::ReadNote(group, note, isTool, content)) return false;
    content.urlOffsets = {0, 40};
    content.urlChars = {'a', 'b', 'c'};
    return true;
  }
};

TEST_F(NoteEditorQtTest, ADamagedLinkTableIsLeftOutAndTheFileStaysUntilSaved) {
  WriteFile(Note("see here"));
  const std::string before = FileText(Path());
  bool error = false;
  TDamagedTableNotes notes(Path(), error);
  ASSERT_FALSE(error);
  TEditUserNotesDoc* doc = OpenEditor(&notes, 205);
  ASSERT_NE(doc, nullptr);
  EXPECT_EQ(doc->EditText()->GetText(), "see here");
  EXPECT_TRUE(doc->fDroppedSideTables);
  EXPECT_TRUE(doc->fUrlOffsets.empty());
  EXPECT_FALSE(fAlerts.fShown.empty());
  EXPECT_EQ(FileText(Path()), before);
}

TEST_F(NoteEditorQtTest, ClosingWithChangesAsksWithoutClosing) {
  WriteFile(Note("forty"));
  auto notes = OpenNotes();
  TEditUserNotesDoc* doc = OpenEditor(notes.get(), 205);
  ASSERT_NE(doc, nullptr);
  EXPECT_TRUE(doc->CanClose());
  doc->EditText()->InsertString("x");
  doc->ContentChanged();
  EXPECT_FALSE(doc->CanClose());
  // "Cancel" leaves the window and its changes alone.
  doc->AlertResult(kEditSaveAlertList, kEditSaveAlertIndex, 0, nullptr, 2);
  EXPECT_TRUE(doc->NeedsSaving());
  EXPECT_EQ(NoteOnDisk(205), "forty");
  // With saving on close, the note is written and the window may close.
  SetBoolSetting(kSettingAutosaveNotesOnEditClose, true, true);
  EXPECT_TRUE(doc->CanClose());
  SetBoolSetting(kSettingAutosaveNotesOnEditClose, false, true);
  EXPECT_EQ(NoteOnDisk(205), "xforty");
}

// The references of the test notes: every "Rom N:N" and "John N:N".
void FindTestReferences(TProtoEditDoc*, const std::string& text, std::vector<std::pair<int32_t, int32_t>>& found) {
  for (const char* book : {"Rom ", "John "}) {
    for (size_t at = text.find(book); at != std::string::npos; at = text.find(book, at + 1)) {
      size_t end = at + std::strlen(book);
      while (end < text.size() && (std::isdigit(static_cast<unsigned char>(text[end])) || text[end] == ':')) ++end;
      found.emplace_back(static_cast<int32_t>(at), static_cast<int32_t>(end - at));
    }
  }
}

TEST_F(NoteEditorQtTest, AutomaticLinkingIsOneStepAndLongSelectionsAreRefused) {
  TSortedStringArray tools;
  tools.Add("Lexicon");
  SetModuleNameList(2, &tools);
  gReferenceScanHook = FindTestReferences;
  WriteFile(Note("see John 3:16, Rom 8:28 and [Lexicon, word, grace]"));
  auto notes = OpenNotes();
  TEditUserNotesDoc* doc = OpenEditor(notes.get(), 205);
  ASSERT_NE(doc, nullptr);
  TText* text = doc->EditText();
  const std::string original = text->GetText();
  const int32_t steps = doc->fUndoManager != nullptr ? doc->fUndoManager->Count() : 0;
  doc->LinkReferences(false, false, true);
  ASSERT_NE(doc->fUndoManager, nullptr);
  EXPECT_EQ(doc->fUndoManager->Count(), steps + 1);
  auto linked = [&](int32_t at) {
    const TStyleElem* style = text->Style(text->fRuns[static_cast<size_t>(text->RunOfChar(at + 1) - 1)].fStyle);
    return style != nullptr && IsLinkStyle(*style, kLinkColour);
  };
  EXPECT_TRUE(linked(4));    // John 3:16
  EXPECT_TRUE(linked(15));   // Rom 8:28
  EXPECT_FALSE(linked(24));  // "and"
  EXPECT_TRUE(linked(29));   // the bracketed reference
  EXPECT_EQ(doc->fLinkPositions, (std::vector<int32_t>{28}));
  EXPECT_EQ(std::string(doc->fUrlChars.begin(), doc->fUrlChars.end()), "[Lexicon, word, grace]");
  EXPECT_EQ(text->GetText(), original);

  // One undo takes the links and their table back; a redo brings both again.
  doc->fUndoManager->Undo();
  EXPECT_FALSE(linked(4));
  EXPECT_FALSE(linked(29));
  EXPECT_TRUE(doc->fLinkPositions.empty());
  EXPECT_TRUE(doc->fUrlChars.empty());
  doc->fUndoManager->Redo();
  EXPECT_TRUE(linked(29));
  EXPECT_EQ(doc->fLinkPositions, (std::vector<int32_t>{28}));

  // The button with Alt removes the reference links; the bracketed one stays.
  QuorvaEvent alt;
  alt.alt = true;
  doc->DoItemHit(kEditAutoLinkItem, alt);
  EXPECT_FALSE(linked(4));
  EXPECT_FALSE(linked(15));
  EXPECT_TRUE(linked(29));

  // Saved with its target, read back with it.
  doc->SaveEdits(false);
  auto back = OpenNotes();
  TNoteTextInfoRec read;
  int32_t index = 0;
  ASSERT_TRUE(back->FindNoteIndex(&fTool, 205, index, false, 0));
  ASSERT_TRUE(back->ReadNote(1, index, true, read));
  EXPECT_EQ(std::string(read.urlChars.begin(), read.urlChars.end()), "[Lexicon, word, grace]");

  // 255 characters link, 256 are refused with a message.
  text->SetSelection(0, 0);
  text->InsertString(std::string(300, 'a'));
  fAlerts.fShown.clear();
  text->SetSelection(0, 256);
  doc->LinkSelection(false, false, true);
  EXPECT_FALSE(fAlerts.fShown.empty());
  EXPECT_FALSE(linked(0));
  text->SetSelection(0, 255);
  doc->LinkSelection(false, false, true);
  EXPECT_TRUE(linked(0));
  gReferenceScanHook = nullptr;
  SetModuleNameList(2, nullptr);
}

}  // namespace
