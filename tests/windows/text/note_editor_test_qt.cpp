// The note editor in an offscreen workspace over a notes file on disk: it
// edits, saves, deletes a note saved empty, steps by note, finds with one
// wrap, replaces all in one undo step, and opens a note whose link table is
// damaged without it while the file stays as it was.

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <memory>

#include "app/core/app_core.h"
#include "app/core/registries.h"
#include "foundation/text_convert.h"
#include "platform/files/file_make.h"
#include "settings/files/general_settings.h"
#include "controls/control_factory.h"
#include "controls/control_windows_qt.h"
#include "documents/workspace/workspace.h"
#include "foundation/setting_descriptors.h"
#include "foundation/settings_cache.h"
#include "foundation/threads.h"
#include "framework/documents/item_operations.h"
#include "framework/documents/undo.h"
#include "windows/program_windows_fixture.h"
#include "windows/text/format_toolbar.h"
#include "framework/documents/window.h"
#include "framework/target/scoped_qt_windows.h"
#include "modules/notes/notes_file.h"
#include "modules/notes/old_notes.h"
#include "modules/notes/user_notes.h"
#include "platform/drawing/view_units.h"
#include "platform/services/alerts.h"
#include "support/recording_alert_sink.h"
#include "support/shipped_string_lists.h"
#include "support/temp_path_override.h"
#include "text/layout/text_object.h"
#include "windows/text/text_editing.h"
#include "windows/text/user_notes_editor.h"
#include "windows/text/note_editor_opening.h"
#include "panes/document/horiz_panes.h"
#include "panes/textwindow/pane_doc.h"
#include "modules/text/ref_list.h"
#include "modules/text/verse_table.h"
#include "modules/text/version.h"
#include "support/module_writer.h"
#include "support/old_notes_writer.h"
#include "support/text_module_writer.h"
#include "foundation/string_arrays.h"
#include "framework/modules/module_icons.h"
#include "platform/data/style_records.h"

#include <cctype>
#include <cstring>

#include <QBuffer>
#include <QClipboard>
#include <QGuiApplication>
#include <QImage>
#include <QMimeData>

#include "controls/icon_popup.h"
#include "framework/records/hyper_pict.h"
#include "framework/services/ditl_resources.h"
#include "framework/strings_file.h"
#include "platform/data/byte_buffer.h"
#include "platform/fonts/script_fonts.h"
#include "platform/images/pictures.h"
#include "platform/images/pictures_qt.h"
#include "documents/export/single_verse.h"
#include "panes/tagparse/tag_parse_manager.h"
#include "platform/data/dictionary.h"
#include <map>
#include "text/user/layout_hooks.h"
#include "../../text/layout/fixed_metrics_render.h"
#include "platform/services/clipboard.h"
#include "platform/services/clipboard_qt.h"
#include "foundation/text_sizes_colours.h"
#include "windows/dialogs/link_rules.h"
#include "windows/dialogs/picture_size_dialog.h"
#include "windows/text/edit_doc_link_client.h"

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

class NoteEditorQtTest : public ProgramWindowsFixture<TNoteEditorProg> {
 protected:
  void SetUp() override {
    ProgramWindowsFixture::SetUp();
    InstallNoteEditor();
    SetAlertSink(&fAlerts);
    fArticle = gNoteToolArticleHook;
    fFirst = gNoteToolFirstParagraphHook;
    gNoteToolArticleHook = ArticleOf;
    gNoteToolFirstParagraphHook = FirstParagraph;
  }
  void ClearHooks() override {
    gNoteToolArticleHook = fArticle;
    gNoteToolFirstParagraphHook = fFirst;
    SetAlertSink(nullptr);
  }
  void AfterQtWindows() override { ClearClassRegistries(); }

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

// Typing into a notes pane beside a text opens the note of the pane's verse
// in an editor that takes the typed character; the program's sample notes
// are refused.
TEST_F(NoteEditorQtTest, TypingIntoANotesPaneOpensTheNoteOfItsVerse) {
  TTextModuleSpec spec;
  spec.moduleName = "KJVT";
  spec.chapterVerses = {{5}};
  spec.textWords = {"word"};
  spec.verseStarts.clear();
  spec.codes.clear();
  for (int32_t v = 0; v < 5; ++v) {
    spec.verseStarts.push_back(v);
    spec.codes.push_back(1);
    spec.entries.push_back({"word", {4}, {}});
  }
  const std::string modulePath = fPrefs.Path() + "KJVT.qvt";
  ASSERT_TRUE(WriteTextModule(spec).WriteFile(modulePath));
  bool loadError = false;
  std::unique_ptr<TVersion> loaded = TVersion::Create(OpenModuleTestFile(modulePath), loadError, false, 1);
  ASSERT_FALSE(loadError);
  TVersion& text = *loaded;
  int16_t index = 0;
  bool beyond = false;
  text.fVsTable->MakeVerse(1, 1, 2, index, beyond);
  const int32_t verse = index;
  WriteFile(Note("forty"));
  {
    bool error = false, isNew = false;
    TNewUserNotes writer(Path(), error);
    ASSERT_FALSE(error);
    writer.StoreNote(verse, 0, error, isNew, Note("in the beginning"), &text);
    ASSERT_FALSE(error);
  }
  auto notes = OpenNotes();
  TPaneDoc window(nullptr, kEntryReference, &text);
  window.fCurrentList->Clear(false);
  window.fCurrentList->SetItems({verse});
  THorizNotesPane pane(&window);
  pane.fNotesModule = notes.get();

  TEditUserNotesDoc* editor = EditNotesPaneNote(&pane, u'!', false);
  ASSERT_NE(editor, nullptr);
  EXPECT_EQ(editor->fVerse, verse);
  EXPECT_EQ(editor->fModule, &text);
  const std::string typed = editor->EditText()->GetText();
  EXPECT_NE(typed.find("in the beginning"), std::string::npos) << typed;
  EXPECT_NE(typed.find('!'), std::string::npos) << typed;

  notes->SetModuleName("Sample notes");
  const size_t alerts = fAlerts.fShown.size();
  EXPECT_EQ(EditNotesPaneNote(&pane, 0, false), nullptr);
  EXPECT_EQ(fAlerts.fShown.size(), alerts + 1);
}

TEST_F(NoteEditorQtTest, EditorsReopenWhereTheLastOneClosedUnlessItSatOverAPane) {
  WriteFile(Note("forty"));
  auto notes = OpenNotes();
  TDefaultRec defaults;
  TDefaultRec* savedDefaults = gDefaultRec;
  gDefaultRec = &defaults;
  defaults.fUserNotesEditRect = Rect{100, 120, 500, 420};

  TFile* file = nullptr;
  int16_t err = 0;
  ASSERT_TRUE(GetFileFromFullPathOK(AnsiToUStr(Path()), err, file));
  notes->SetFromFile(file);
  TEditUserNotesDoc* doc = OpenNoteEditor(notes.get(), &fTool, 205, 0);
  ASSERT_NE(doc, nullptr);
  EXPECT_EQ(doc->EditText()->GetText(), "forty");
  // The same notes file's editor is reused for another place.
  EXPECT_EQ(OpenNoteEditor(notes.get(), &fTool, 150, 0), doc);
  EXPECT_EQ(doc->fVerse, 150);
  Rect frame;
  doc->GetWindow()->GetFrame(frame);
  EXPECT_EQ(frame.left, 120);
  EXPECT_EQ(frame.top, 100);

  // Closing stores the window's frame for the next editor.
  doc->GetWindow()->SetScreenFrame(Rect{60, 80, 460, 380});
  TWindow* window = doc->GetWindow();
  window->fClosing = true;
  delete window;
  EXPECT_EQ(defaults.fUserNotesEditRect.left, 80);
  EXPECT_EQ(defaults.fUserNotesEditRect.top, 60);

  // One opened over a pane leaves the stored frame alone.
  TEditUserNotesDoc* over = OpenNoteEditor(notes.get(), &fTool, 205, 0);
  ASSERT_NE(over, nullptr);
  over->PlaceOverPaneArea(Rect{200, 100, 400, 400}, 14, true, 1, 25);
  EXPECT_TRUE(over->fOpenedFromPane);
  EXPECT_EQ(over->EditText()->fLineSpacing, 25);
  over->GetWindow()->GetFrame(frame);
  EXPECT_EQ(frame.left, 73);
  window = over->GetWindow();
  window->fClosing = true;
  delete window;
  EXPECT_EQ(defaults.fUserNotesEditRect.left, 80);
  gDefaultRec = savedDefaults;
}

TEST_F(NoteEditorQtTest, AnotherEditorNearTheScreenBottomMovesBelowTheApplicationsTopOffset) {
  WriteFile(Note("forty"));
  auto notes = OpenNotes();
  TDefaultRec defaults;
  TDefaultRec* savedDefaults = gDefaultRec;
  gDefaultRec = &defaults;
  TEditUserNotesDoc* first = OpenEditor(notes.get(), 205);
  TEditUserNotesDoc* second = OpenEditor(notes.get(), 150);
  ASSERT_NE(first, nullptr);
  ASSERT_NE(second, nullptr);
  Rect work;
  GetScreenWorkArea(second->GetWindow()->GetNativeWindow(), work);
  // Stepped down by 20 it would pass the bottom less 72.
  const int16_t top = static_cast<int16_t>(work.bottom - 80);
  defaults.fUserNotesEditRect = Rect{top, 100, static_cast<int16_t>(top + 60), 400};
  fProg.fTopOffset = 5;
  second->PlaceEditWindow();
  Rect frame;
  second->GetWindow()->GetFrame(frame);
  EXPECT_EQ(frame.top, 72 + 5 + 20);
  EXPECT_EQ(frame.left, 120);
  gDefaultRec = savedDefaults;
}

TEST_F(NoteEditorQtTest, AnOlderFormatNotesFileIsEditedSavedAndLosesANoteSavedEmpty) {
  const std::string textPath = fPrefs.Path() + "Text.qvt";
  ASSERT_TRUE(WriteTextModule(MakeLongTextSpec(6, 3, "word")).WriteFile(textPath));
  bool error = false;
  std::unique_ptr<TVersion> text(TVersion::Create(OpenModuleTestFile(textPath), error, false, 0));
  ASSERT_FALSE(error);
  TOldFileSpec spec;
  spec.corpus = text->fCorpus;
  spec.notes = {{1, 1, "first", 10}, {1, 2, "second", 20}};
  const std::string path = fPrefs.Path() + "Old.notes";
  ASSERT_TRUE(WriteBytesFile(path, OldNotesBytes(spec)));
  auto open = [&] {
    auto notes = std::make_unique<TUserNotes>(path, error);
    EXPECT_FALSE(error);
    return notes;
  };
  int32_t place = 0;
  ASSERT_TRUE(NoteVersePlace(text.get(), text->fCorpus, NoteBookVerse{1, 2}, place));
  int32_t firstPlace = 0;
  ASSERT_TRUE(NoteVersePlace(text.get(), text->fCorpus, NoteBookVerse{1, 1}, firstPlace));
  auto onDisk = [&](int32_t atPlace) {
    auto notes = open();
    int32_t index = 0;
    if (!notes->FindNoteIndex(text.get(), atPlace, index, false, 0)) return std::string("<none>");
    TNoteTextInfoRec read;
    notes->ReadNote(1, index, false, read);
    return std::string(read.chars.begin(), read.chars.end());
  };

  auto notes = open();
  ASSERT_FALSE(notes->fIsNewFormat);
  TWorkspace* workspace = NewWorkspaceForDocument();
  ASSERT_NE(workspace, nullptr);
  auto* doc = new TEditUserNotesDoc(workspace->GetRootModel(), notes.get(), text.get(), place, 0);
  ASSERT_TRUE(workspace->AddDocument(doc));
  doc->SetUpView();
  doc->OpenNote();
  TText* edit = doc->EditText();
  ASSERT_NE(edit, nullptr);
  EXPECT_EQ(edit->GetText(), "second");
  EXPECT_EQ(doc->GetEntryCount(), 2);

  edit->SetSelection(edit->fLength, edit->fLength);
  edit->InsertString(" more");
  doc->ContentChanged();
  doc->SaveEdits(false);
  EXPECT_EQ(onDisk(place), "second more");
  EXPECT_EQ(onDisk(firstPlace), "first");

  // Emptied, the note leaves the file; the other stays.
  edit->SetSelection(0, edit->fLength);
  edit->InsertString("");
  doc->ContentChanged();
  doc->SaveEdits(false);
  EXPECT_EQ(onDisk(place), "<none>");
  EXPECT_EQ(onDisk(firstPlace), "first");
  EXPECT_EQ(open()->GetNoteCount(text.get()), 1);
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

// ---- pictures, typing and pasting ---------------------------------------------------------

std::string PngOf(int width, int height) {
  QImage image(width, height, QImage::Format_ARGB32);
  image.fill(Qt::darkBlue);
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  image.save(&buffer, "PNG");
  return std::string(bytes.constData(), static_cast<size_t>(bytes.size()));
}

TQuorvaPic* PictureOf(int width, int height) {
  const std::string png = PngOf(width, height);
  auto* buffer = new TByteBuffer(static_cast<int32_t>(png.size()));
  std::copy(png.begin(), png.end(), buffer->data.begin());
  auto* picture = new TQuorvaPic();
  picture->LoadFromBuffer(buffer);
  return picture;
}

// The picture's bytes: a stand-in of a set size for the picture itself, a
// real thumbnail of its shape, a copy of width × 10 bytes at a smaller width.
size_t gOriginalPictureBytes = 0;
std::vector<int32_t> gWidthsAsked;
std::string SizedEncode(TQuorvaPic* picture, int32_t width) {
  gWidthsAsked.push_back(width);
  if (width < 0) return PngOf(static_cast<int>(picture->fWidth), static_cast<int>(picture->fHeight));
  return std::string(width == 0 ? gOriginalPictureBytes : static_cast<size_t>(width) * 10, 'p');
}

class EditDocPicturesQtTest : public NoteEditorQtTest {
 protected:
  void SetUp() override {
    NoteEditorQtTest::SetUp();
    InstallQtPictureToolkit();
    SetStringsResourcesFolder(QVN_RESOURCES_DIR);
    ASSERT_TRUE(LoadDitlResources());
    gPictureEncoderHook = SizedEncode;
    gRememberedPictureSizeChoice = kPictureSizeAsk;
    gWidthsAsked.clear();
  }
  void TearDown() override {
    gPictureEncoderHook = nullptr;
    gRememberedPictureSizeChoice = kPictureSizeAsk;
    while (fProg.fFloatingWindows.Count() > 0) delete fProg.fFloatingWindows.GetWindow(1);
    ReleaseDitlResources();
    SetStringsResourcesFolder("");
    NoteEditorQtTest::TearDown();
  }
  static THyperPictRec* Element(TText* text, int32_t n) {
    return text->fHyperPicts != nullptr && n <= text->fHyperPicts->Count() ? text->fHyperPicts->GetRec(n) : nullptr;
  }
};

TEST_F(EditDocPicturesQtTest, PicturesGoInBesideTheTextWithThumbnailsAndOneUndoStep) {
  WriteFile(Note("x"));
  auto notes = OpenNotes();
  TEditUserNotesDoc* doc = OpenEditor(notes.get(), 205);
  ASSERT_NE(doc, nullptr);
  TText* text = doc->EditText();
  text->SetSelection(1, 1);
  const int32_t steps = doc->fUndoManager != nullptr ? doc->fUndoManager->Count() : 0;

  // 100000 bytes go in as they are, without asking.
  gOriginalPictureBytes = 100000;
  doc->InsertPicture(PictureOf(400, 100));
  ASSERT_EQ(text->fLength, 2);
  EXPECT_EQ(doc->fPictOffsets.size(), 2u);
  EXPECT_EQ(doc->PictureBlock(2).size(), 100000u);
  ASSERT_NE(Element(text, 1), nullptr);
  EXPECT_EQ(Element(text, 1)->theCharPos, 2);
  EXPECT_EQ(Element(text, 1)->thePictNum, 1);
  EXPECT_TRUE(doc->TriggersAutoSelect(0, 2));  // the placeholder is picked whole
  EXPECT_FALSE(doc->TriggersAutoSelect(0, 1));
  EXPECT_TRUE(doc->NeedsSaving());
  ASSERT_NE(doc->fUndoManager, nullptr);
  EXPECT_EQ(doc->fUndoManager->Count(), steps + 1);

  // The thumbnail boxes keep the picture's shape within 96 by 64.
  bool flagA = false, flagB = false;
  int16_t step = 0, height = 0, width = 0;
  TObj* reference = nullptr;
  doc->GetHyperlinkInfo(nullptr, Element(text, 1), flagA, flagB, step, height, width, reference);
  EXPECT_EQ(width, 96);
  EXPECT_EQ(height, 24);
  // The text's layout leaves that room at the placeholder.
  const TTextDocumentHooks savedHooks = gTextDocumentHooks;
  const TTextDrawHooks savedDraw = gTextDrawHooks;
  InstallEditTextElementHooks();
  int16_t room = 0;
  bool roomFlag = false;
  EXPECT_EQ(GetElementExtent(*text, 2, room, roomFlag), 96);
  EXPECT_EQ(room, 24);
  EXPECT_EQ(GetElementExtent(*text, 1, room, roomFlag), 0);
  gTextDocumentHooks = savedHooks;
  gTextDrawHooks = savedDraw;
  doc->InsertPicture(PictureOf(100, 400));
  doc->GetHyperlinkInfo(nullptr, Element(text, 2), flagA, flagB, step, height, width, reference);
  EXPECT_EQ(width, 16);
  EXPECT_EQ(height, 64);
  EXPECT_EQ(Element(text, 2)->thePictNum, 3);

  // 100001 bytes ask, and nothing goes in until the dialog answers.
  gOriginalPictureBytes = 100001;
  doc->InsertPicture(PictureOf(400, 100));
  EXPECT_EQ(doc->fPictOffsets.size(), 4u);
  // A remembered choice stores the copy of that width unasked.
  gRememberedPictureSizeChoice = kPictureSizeSmall;
  gWidthsAsked.clear();
  doc->InsertPicture(PictureOf(400, 100));
  EXPECT_EQ(gWidthsAsked, (std::vector<int32_t>{0, 100, -1}));
  ASSERT_EQ(doc->fPictOffsets.size(), 6u);
  EXPECT_EQ(doc->PictureBlock(6).size(), 1000u);

  // One undo takes the last picture out of the text and of the table.
  const std::vector<int32_t> offsets(doc->fPictOffsets.begin(), doc->fPictOffsets.begin() + 4);
  doc->fUndoManager->Undo();
  EXPECT_EQ(doc->fPictOffsets, offsets);
  EXPECT_EQ(doc->fPictBytes.size(), static_cast<size_t>(doc->fPictOffsets.back()) + doc->PictureBlock(4).size());
  EXPECT_EQ(text->fLength, 3);
}

TEST_F(EditDocPicturesQtTest, ASavedNoteDropsThePicturesItsTextNoLongerHolds) {
  WriteFile(Note("x"));
  auto notes = OpenNotes();
  TEditUserNotesDoc* doc = OpenEditor(notes.get(), 205);
  ASSERT_NE(doc, nullptr);
  TText* text = doc->EditText();
  gOriginalPictureBytes = 500;
  text->SetSelection(1, 1);
  doc->InsertPicture(PictureOf(40, 10));
  text->InsertString("y");
  doc->InsertPicture(PictureOf(10, 40));
  ASSERT_EQ(text->GetText(), "x y ");
  const std::string second = doc->PictureBlock(3);

  // Deleting the first placeholder leaves its record to be dropped on saving.
  text->SetSelection(1, 2);
  text->InsertString("");
  doc->ContentChanged();
  doc->SaveEdits(false);
  ASSERT_EQ(doc->fPictOffsets.size(), 2u);
  EXPECT_EQ(doc->PictureBlock(1), second);
  EXPECT_EQ(static_cast<int32_t>(doc->fPictBytes.size()), doc->fPictOffsets[1] + 500);
  ASSERT_NE(Element(text, 1), nullptr);
  EXPECT_EQ(Element(text, 1)->thePictNum, 1);

  // The file holds the one picture left, and it opens again with its thumbnail.
  auto back = OpenNotes();
  TEditUserNotesDoc* again = OpenEditor(back.get(), 205);
  ASSERT_NE(again, nullptr);
  EXPECT_EQ(again->EditText()->GetText(), "xy ");
  EXPECT_EQ(again->PictureBlock(1), second);
  ASSERT_NE(Element(again->EditText(), 1), nullptr);
  EXPECT_EQ(again->PictureElementBox(Element(again->EditText(), 1)).height, 64);
}

TEST_F(EditDocPicturesQtTest, TheLanguagePopupSwitchesTheKeyboardAndTypingTakesItsFont) {
  WriteFile(Note("abc"));
  auto notes = OpenNotes();
  TEditUserNotesDoc* doc = OpenEditor(notes.get(), 205);
  ASSERT_NE(doc, nullptr);
  TText* text = doc->EditText();
  const std::string plainFont = text->Style(text->fRuns[0].fStyle)->stFontName;
  auto* popup = dynamic_cast<TIconPopup*>(GetItemControl(doc->GetView(), kEditLanguageItem));
  ASSERT_NE(popup, nullptr);

  doc->HandleActionResponse(knSetKeyboardLanguage, TActionArgs{int32_t{2}});
  EXPECT_EQ(doc->fKeyboardLanguage, 2);
  EXPECT_EQ(popup->fFirstPicture, 10351);
  auto fontAt = [&](int32_t at) {
    return text->Style(text->fRuns[static_cast<size_t>(text->RunOfChar(at + 1) - 1)].fStyle)->stFontName;
  };
  text->SetSelection(3, 3);
  text->InsertString("a");
  doc->AfterKeyTyped(u'a');
  int32_t step = 4, size = 12;
  GetStepForFontSize(12, step);
  GetFontSizeForStep(step, size);
  int16_t greekSize = 0;
  std::string greekFont;
  bool rightToLeft = false;
  GetLanguageFontAndSize(2, static_cast<int16_t>(size), false, greekSize, greekFont, rightToLeft);
  EXPECT_EQ(fontAt(3), greekFont);

  // Back to no keyboard language: the earlier font comes back once.
  doc->HandleActionResponse(knSetKeyboardLanguage, TActionArgs{int32_t{1}});
  EXPECT_EQ(popup->fFirstPicture, 10350);
  text->InsertString("b");
  doc->AfterKeyTyped(u'b');
  EXPECT_EQ(fontAt(4), plainFont);
  EXPECT_TRUE(doc->fTypingMemory.fontName.empty());
}

TEST_F(EditDocPicturesQtTest, PastingLinksTwoToolReferencesAndPicturesOnlyWhenOfferedFirst) {
  TSortedStringArray tools;
  tools.Add("Lexicon");
  SetModuleNameList(2, &tools);
  InstallQtClipboard();
  RegisterClipboardFormats();
  ForgetClipboardWindow();
  WriteFile(Note("x"));
  auto notes = OpenNotes();
  TEditUserNotesDoc* doc = OpenEditor(notes.get(), 205);
  ASSERT_NE(doc, nullptr);
  TText* text = doc->EditText();
  text->SetSelection(1, 1);

  // Text listed before an image pastes as text.
  auto* mime = new QMimeData();
  mime->setText("[Lexicon, word, grace] and [Lexicon, word, peace]");
  QImage after(10, 10, QImage::Format_ARGB32);
  after.fill(Qt::green);
  mime->setImageData(after);
  QGuiApplication::clipboard()->setMimeData(mime);
  doc->DoPaste(0, false);
  EXPECT_EQ(text->GetText(), "x[Lexicon, word, grace] and [Lexicon, word, peace]");
  EXPECT_EQ(doc->fLinkPositions, (std::vector<int32_t>{1, 28}));
  EXPECT_EQ(doc->LinkTarget(1), "[Lexicon, word, grace]");
  EXPECT_EQ(doc->LinkTarget(2), "[Lexicon, word, peace]");
  EXPECT_TRUE(doc->fPictOffsets.empty());

  // An image offered before any text goes in as a picture.
  gOriginalPictureBytes = 300;
  auto* picture = new QMimeData();
  QImage image(30, 20, QImage::Format_ARGB32);
  image.fill(Qt::red);
  picture->setImageData(image);
  picture->setText("ignored");
  QGuiApplication::clipboard()->setMimeData(picture);
  const int32_t before = text->fLength;
  doc->DoPaste(0, false);
  EXPECT_EQ(text->fLength, before + 1);
  EXPECT_EQ(doc->fPictOffsets.size(), 2u);
  QGuiApplication::clipboard()->clear();
  SetClipboardAccess(nullptr);
  SetModuleNameList(2, nullptr);
}

TEST_F(EditDocPicturesQtTest, TheLinkDialogFindsAndRemovesTheLinkAtTheSelection) {
  WriteFile(Note("web and more"));
  auto notes = OpenNotes();
  TEditUserNotesDoc* doc = OpenEditor(notes.get(), 205);
  ASSERT_NE(doc, nullptr);
  TText* text = doc->EditText();
  text->SetSelection(8, 12);
  doc->AddLinkTarget("http://b.org");
  text->SetSelection(0, 3);
  doc->AddLinkTarget("http://a.org");
  ASSERT_EQ(doc->fLinkPositions, (std::vector<int32_t>{0, 8}));

  TLinkDialogClient* client = doc->LinkClient();
  std::u16string target, shown;
  text->SetSelection(9, 9);
  ASSERT_TRUE(client->FindSelectedLink(target, shown));
  EXPECT_EQ(target, u"http://b.org");
  EXPECT_EQ(shown, u"more");
  EXPECT_EQ(text->fSelStart, 8);

  // Removing the first link takes its target out and keeps the second whole.
  text->SetSelection(0, 3);
  client->RemoveSelectedLink();
  EXPECT_EQ(doc->fLinkPositions, (std::vector<int32_t>{8}));
  EXPECT_EQ(doc->LinkTarget(1), "http://b.org");
  EXPECT_EQ(doc->fUrlOffsets, (std::vector<int32_t>{0}));
  text->SetSelection(1, 1);
  EXPECT_FALSE(client->FindSelectedLink(target, shown));

  // A new target for part of a link takes the place of the link it lies in.
  text->SetSelection(9, 11);
  doc->AddLinkTarget("http://c.org");
  EXPECT_EQ(doc->fLinkPositions, (std::vector<int32_t>{9}));
  EXPECT_EQ(doc->LinkTarget(1), "http://c.org");
  EXPECT_EQ(doc->fUrlChars.size(), 12u);
}

TEST_F(EditDocPicturesQtTest, TheTitleAndDateOfACurrentNoteSitAboveTheText) {
  WriteFile(Note("forty"));
  auto notes = OpenNotes();
  TEditUserNotesDoc* doc = OpenEditor(notes.get(), 205);
  ASSERT_NE(doc, nullptr);
  // A tool note is titled by its place; the stored note has a date.
  EXPECT_FALSE(doc->fDateText.empty());
  bool drawn = false;
  doc->GetView()->Draw(drawn);
  EXPECT_TRUE(drawn);
  // A new note of a place without one has no date.
  doc->GoToAdjacentEntry(false, true);
  EXPECT_EQ(doc->fVerse, 206);
  EXPECT_TRUE(doc->fDateText.empty());
}

TEST_F(EditDocPicturesQtTest, InstantDetailsDescribeEachRunOnce) {
  WriteFile(Note("plain bold"));
  auto notes = OpenNotes();
  TEditUserNotesDoc* doc = OpenEditor(notes.get(), 205);
  ASSERT_NE(doc, nullptr);
  TText* text = doc->EditText();
  TStyleElem bold;
  bold.CopyFrom(*text->Style(text->fRuns[0].fStyle));
  bold.stFace = 1;
  text->SetStyleForRange(6, 10, bold);
  // Characters of a known width.
  textlay::FixedMetricsScope metrics;
  textlay::TFixedMetricsRender render;
  TRender* savedRender = text->fRender;
  text->fRender = &render;
  text->DropWidthCache();
  text->InvalidateAll();
  text->UpdateLayout();
  // A point of the window over each character of the first line.
  Rect field;
  GetItemLocalBounds(doc->GetView(), kSimpleTextItem, field);
  std::map<int32_t, Point> pointOf;
  for (int16_t h = 0; h < field.right - field.left; ++h) {
    bool pastEnd = false;
    const int32_t at = text->PointToChar(PointF{static_cast<float>(h), text->fDestRect.top + 4}, false, pastEnd);
    if (!pastEnd && pointOf.count(at) == 0) {
      pointOf[at] = Point{static_cast<int16_t>(field.top + text->fDestRect.top + 4), static_cast<int16_t>(field.left + h)};
    }
  }
  ASSERT_TRUE(pointOf.count(1) && pointOf.count(2) && pointOf.count(7));
  auto hover = [&](int32_t at, std::string& shown) {
    TSingleVerse details;
    TDictionary results;
    doc->GetView()->UpdateInstantDetails(nullptr, &details, PackDetailsPoint(pointOf[at]), &results);
    bool updated = false;
    GetDictionaryBooleanOK(&results, kDetailsDidUpdateKey, updated);
    shown = details.Text();
    return updated;
  };
  std::string shown;
  EXPECT_TRUE(hover(1, shown));
  EXPECT_EQ(shown, "Corvessa 12");
  EXPECT_FALSE(hover(2, shown));  // the same run: nothing new
  EXPECT_TRUE(hover(7, shown));
  EXPECT_EQ(shown, "Corvessa 12\rBold ");
  text->fRender = savedRender;
}

}  // namespace
