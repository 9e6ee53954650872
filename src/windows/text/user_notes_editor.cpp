#include "windows/text/user_notes_editor.h"

#include <climits>

#include "app/core/registries.h"
#include "documents/workspace/workspace.h"
#include "platform/drawing/view_units.h"
#include "foundation/setting_descriptors.h"
#include "foundation/settings_cache.h"
#include "controls/control_factory.h"
#include "framework/application/application.h"
#include "text/user/user_document.h"
#include "framework/documents/item_operations.h"
#include "framework/documents/window.h"
#include "framework/services/alert_routing.h"
#include "foundation/text_convert.h"
#include "modules/notes/note_text.h"
#include "platform/text/string_lists.h"
#include "modules/notes/user_notes.h"
#include "platform/text/text_services.h"
#include "text/layout/text_object.h"
#include "text/user/user_text.h"
#include "windows/text/edit_doc_rules.h"
#include "foundation/text_sizes_colours.h"
#include "framework/records/hyper_pict.h"
#include "modules/text/proto_version.h"
#include "panes/core/proto_pane_doc.h"
#include "settings/records/pane_display_rec.h"
#include "panes/notes/notes_pane_links.h"
#include "platform/data/style_records.h"
#include "platform/services/dates.h"

TNotePlaceRangeProc gNotePlaceRangeHook = nullptr;
TNotesWindowRefreshProc gNotesWindowRefreshHook = nullptr;

namespace {

constexpr char kDefaultNotesFont[] = "LatoPS-400/FMT";

// The group of the module in the notes file; false when it has none.
bool NotesGroup(const TProtoUserNotes* notes, const TProtoModule* module, int32_t& group, bool& isTool) {
  int32_t key = 0;
  std::string name;
  GetModuleNotesKey(module, key, name, isTool);
  return notes != nullptr && notes->FindGroup(key, name, group, isTool);
}

class TEditorQuestions : public TOtherEditorQuestions {
 public:
  TEditorQuestions(TEditUserNotesDoc* self, int32_t verse, int32_t secondKey)
      : fSelf(self), fVerse(verse), fSecondKey(secondKey) {}
  void* NextMatchingEditor() override {
    TDocumentList* all = nullptr;
    GetAllDocuments(all);
    std::vector<TDocument*> documents;
    if (all != nullptr) {
      for (int32_t n = 1; n <= all->Count(); ++n) documents.push_back(all->GetDoc(n));
    }
    delete all;
    for (TDocument* d : documents) {
      auto* other = dynamic_cast<TEditUserNotesDoc*>(d);
      if (other == nullptr || other == fSelf || other->fNotesFile != fSelf->fNotesFile) continue;
      if (other->fIsTool != fSelf->fIsTool || other->fVerse != fVerse) continue;
      if (fSelf->fIsTool && other->fSecondKey != fSecondKey) continue;
      return other;
    }
    return nullptr;
  }
  bool UserAgreesToClose(void*) override {
    // The note is named by its tool, or by the verse's reference.
    std::string name = fSelf->fModule != nullptr ? fSelf->fModule->GetModuleName() : std::string();
    const auto* version = dynamic_cast<const TProtoVersion*>(fSelf->fModule);
    if (!fSelf->fIsTool && version != nullptr && fVerse >= INT16_MIN && fVerse <= INT16_MAX) {
      version->GetVerseRefText(static_cast<int16_t>(fVerse), name);
    }
    return ConfirmMac(151, 14, name);
  }
  bool EditorCanClose(void* editor) override { return static_cast<TEditUserNotesDoc*>(editor)->CanClose(); }
  void CloseEditor(void* editor) override { static_cast<TEditUserNotesDoc*>(editor)->Close(); }

 private:
  TEditUserNotesDoc* fSelf;
  int32_t fVerse, fSecondKey;
};

}  // namespace

TEditUserNotesDoc::TEditUserNotesDoc(TQuorvaModel* owner, TProtoUserNotes* notes, TProtoModule* module,
                                     int32_t verse, int32_t secondKey)
    : TProtoEditDoc(owner, kNoteEditorDocKind, module, notes), fVerse(verse), fSecondKey(secondKey),
      fIsTool(module != nullptr && module->IsToolModule()) {
  fUnicodeText = notes != nullptr && notes->fIsUTF8;
}

bool TEditUserNotesDoc::IsCurrentFormat() const { return fNotesFile != nullptr && fNotesFile->fIsNewFormat; }

void TEditUserNotesDoc::UpdateTitle() {
  std::u16string title;
  GetListString(500, 122, title);
  std::string notesName = fNotesFile != nullptr ? fNotesFile->GetModuleName() : std::string();
  if (const size_t dot = notesName.rfind('.'); dot != std::string::npos && dot > 0) notesName.resize(dot);
  const std::string inserts[] = {fModule != nullptr ? fModule->GetModuleName() : std::string(), fReferenceTitle,
                                 notesName};
  size_t at = 0;
  for (const std::string& insert : inserts) {
    at = title.find(u"%@", at);
    if (at == std::u16string::npos) break;
    const std::u16string text = AnsiToUStr(insert);
    title.replace(at, 2, text);
    at += text.size();
  }
  SetName(title);
}

void TEditUserNotesDoc::OpenNote() {
  UpdateReferenceTitle();
  MakeEditText();
  if (!fOpenedFromPane && EditText() != nullptr) EditText()->fLineSpacing = 10;
  if (GetView() != nullptr && fMainText != nullptr) {
    CreateItemControl(GetView(), kSimpleTextItem);
    SetScrollText(this, fMainText);
    GetView()->ArrangeControls();
    FocusItem(kSimpleTextItem, 0);
  }
  int32_t index = 0;
  if (!FindNote(index)) {
    StartNewNote();
    index = 0;
  }
  fCurrentEntry = index;
  UpdateDateText();
  ClearWindowChanged();
  if (GetView() != nullptr) SetItemDisabled(GetView(), kEditUpdateItem, index != 0);
  UpdateFormatControls();
}

void TEditUserNotesDoc::PlaceOverPaneArea(const Rect& screenArea, int16_t paneLineHeight, bool paneShowsText,
                                          int16_t displayMode, int32_t lineSpacing) {
  fOpenedFromPane = true;
  if (TText* text = EditText()) text->fLineSpacing = lineSpacing;
  TWindow* window = GetWindow();
  if (window == nullptr) return;
  const int16_t lineDown = IsCurrentFormat() && paneShowsText && displayMode == 1 ? paneLineHeight : 0;
  Rect screen;
  GetScreenWorkArea(window->GetNativeWindow(), screen);
  window->SetScreenFrame(EditorRectOverArea(screenArea, ShowsTitle(), lineDown, GetMinWindowExtent(false), screen));
  if (GetView() != nullptr) GetView()->ArrangeControls();
}

void TEditUserNotesDoc::UpdateReferenceTitle() {
  fReferenceTitle.clear();
  if (IsCurrentFormat() && fModule != nullptr) {
    if (fIsTool) {
      int32_t article = 0, first = 0;
      if (gNoteToolArticleHook != nullptr) gNoteToolArticleHook(fModule, fVerse, article, first);
      std::u16string place = gNotePlaceTextHook != nullptr ? gNotePlaceTextHook(fModule, fVerse, article) : u"";
      if (!place.empty() && place[0] == u'\u202A') place.erase(0, 1);
      fReferenceTitle = UStrToAnsi(place);
    } else if (gNoteVerseLabelHook != nullptr) {
      std::string label;
      int32_t linked = 0;
      gNoteVerseLabelHook(fModule, fVerse, TPaneDisplayRec(), label, linked);
      // The label without the separator it ends with in a pane.
      if (linked > 0 && static_cast<size_t>(linked) < label.size()) label.resize(static_cast<size_t>(linked));
      fReferenceTitle = MacRomanToUTF8(label);
    }
  }
  if (GetView() != nullptr) {
    // The edit field moves with the title; the header band shows it.
    GetView()->ArrangeControls();
    const Rect bounds = LocalModelBounds(this);
    InvalViewRect(Rect{static_cast<int16_t>(bounds.top + 50), bounds.left, static_cast<int16_t>(bounds.top + 84),
                       bounds.right});
  }
  UpdateTitle();
}

void TEditUserNotesDoc::UpdateDateText() {
  fDateText.clear();
  const double date = GetEntryDate();
  if (date > 0) {
    std::u16string format, when;
    GetListString(400, 188, format);
    ConvertDoubleTimeToUString(false, false, when, date);
    const size_t at = format.find(u"%@");
    fDateText = UStrToAnsi(at == std::u16string::npos ? when : format.replace(at, 2, when));
  }
  if (GetView() != nullptr) {
    const Rect bounds = LocalModelBounds(this);
    InvalViewRect(Rect{static_cast<int16_t>(bounds.top + 50), bounds.left, static_cast<int16_t>(bounds.top + 84),
                       bounds.right});
  }
}

void TEditUserNotesDoc::RefreshNotePanes(TProtoUserNotes* notes, int32_t verse, TProtoModule* module, bool added,
                                         bool removed) {
  TDocumentList* all = nullptr;
  GetAllDocuments(all);
  std::vector<TDocument*> documents;
  for (int32_t n = 1; all != nullptr && n <= all->Count(); ++n) documents.push_back(all->GetDoc(n));
  delete all;
  for (TDocument* document : documents) {
    if (!document->IsProtoPaneDoc() || document->GetDocKind() == 7) continue;
    auto* pane = dynamic_cast<TProtoPaneDoc*>(document);
    if (pane == nullptr) continue;
    if (added || removed) pane->UpdateNavigation();
    RefreshNotesPanes(pane, notes, verse, true);
  }
  if (gNotesWindowRefreshHook != nullptr) gNotesWindowRefreshHook(notes, verse, module, added);
}

bool TEditUserNotesDoc::UsesModule(TObj* module, bool flag) {
  if (module == nullptr) return false;
  return module == static_cast<TObj*>(fNotesFile) || module == static_cast<TObj*>(fModule);
}

void TEditUserNotesDoc::GetEditFont(std::string& name, float& size) {
  name = GetStrSetting(kSettingUserNotesFont);
  if (name.empty()) name = kDefaultNotesFont;
  int32_t points = 12;
  GetFontSizeForStep(static_cast<int32_t>(GetIntSetting(kSettingUserFontSize)), points);
  size = static_cast<float>(points);
}

bool TEditUserNotesDoc::UseSmartQuotes() { return !GetBoolSetting(kSettingUseNotesPlainQuotes); }

int32_t TEditUserNotesDoc::GetEntryCount() {
  return fNotesFile != nullptr ? fNotesFile->GetNoteCount(fModule) : 0;
}

void TEditUserNotesDoc::SetCurrentEntry(int32_t n) {
  TProtoEditDoc::SetCurrentEntry(n);
  int32_t charNum = 0, place = 0;
  if (fNotesFile != nullptr && fNotesFile->GetNotePosition(fModule, fCurrentEntry, charNum, place)) {
    fVerse = place;
    fSecondKey = charNum;
  }
}

double TEditUserNotesDoc::GetEntryDate() {
  int32_t note = 0, group = 0;
  bool isTool = false;
  if (!IsCurrentFormat() || !fNotesFile->FindNoteIndex(fModule, fVerse, note, false, fSecondKey)) return 0;
  if (!NotesGroup(fNotesFile, fModule, group, isTool)) return 0;
  return fNotesFile->GetNoteDate(group, note, isTool);
}

bool TEditUserNotesDoc::FindNote(int32_t& index) {
  index = 0;
  if (fNotesFile == nullptr) return false;
  if (!fNotesFile->FindNoteIndex(fModule, fVerse, index, false, fSecondKey)) return false;
  LoadNote(index);
  return true;
}

void TEditUserNotesDoc::LoadNote(int32_t index) {
  fLinkPositions.clear();
  fUrlOffsets.clear();
  fUrlChars.clear();
  fPictOffsets.clear();
  fPictBytes.clear();
  fDroppedSideTables = false;
  TText* text = EditText();
  int32_t group = 0;
  bool isTool = false;
  TNoteTextInfoRec note;
  if (text == nullptr || !NotesGroup(fNotesFile, fModule, group, isTool) ||
      !fNotesFile->ReadNote(group, index, isTool, note)) {
    return;
  }
  if (!NoteSideTablesValid(note)) {
    // Damaged tables are left out; the file keeps them until the note is saved.
    fDroppedSideTables = true;
    ClearNoteSideTables(note);
    note.hyperlinks.clear();
    ShowAlertDetailMac(7500, 117, 118, fNotesFile->GetModuleName());
  }
  FillTextFromNote(note, *text, fNotesFile->fIsUTF8);
  if (IsNightMode()) {
    // Black text would vanish on the night background.
    RGBColor night;
    GetColorCodeRGB(13, night);
    for (int32_t n = 1; n <= text->fStyleCount; ++n) {
      TStyleElem* style = text->Style(n);
      if (style != nullptr && style->stColor.red == 0 && style->stColor.green == 0 && style->stColor.blue == 0) {
        style->stColor = night;
      }
    }
  }
  FillHyperlinkLists(*text, note.hyperlinks, fLinkPositions);
  if (fLinkPositions.size() != note.urlOffsets.size()) {
    // Targets without their links (or the reverse) cannot be paired up.
    fLinkPositions.clear();
    note.urlOffsets.clear();
    note.urlChars.clear();
  }
  fUrlOffsets = std::move(note.urlOffsets);
  fUrlChars = std::move(note.urlChars);
  fPictOffsets = std::move(note.pictOffsets);
  fPictBytes = std::move(note.pictBytes);
  text->SetSelection(0, 0);
  text->InvalidateAll();
}

void TEditUserNotesDoc::StartNewNote() {
  if (fNotesFile == nullptr) return;
  fLinkPositions.clear();
  fUrlOffsets.clear();
  fUrlChars.clear();
  fPictOffsets.clear();
  fPictBytes.clear();
  TText* text = EditText();
  if (text == nullptr) return;
  if (text->fHyperPicts) text->fHyperPicts->FreeAll();
  text->SetTextString(std::string(), false);
  text->SetSelection(0, 0);
  const auto* version = dynamic_cast<const TProtoVersion*>(fModule);
  if (!IsCurrentFormat() && version != nullptr && fVerse >= INT16_MIN && fVerse <= INT16_MAX) {
    // Older notes hold their reference as the first line.
    std::string reference;
    version->GetVerseRefText(static_cast<int16_t>(fVerse), reference);
    if (fNotesFile->fIsUTF8) reference = MacRomanToUTF8(reference);
    text->InsertString(reference + "\r");
    TStyleElem style;
    if (const TStyleElem* base = text->Style(1)) style.CopyFrom(*base);
    style.stFontName = GetStrSetting(kSettingUserNotesFont);
    if (style.stFontName.empty()) style.stFontName = kDefaultNotesFont;
    int32_t points = 12;
    GetFontSizeForStep(static_cast<int32_t>(GetIntSetting(kSettingUserRefFontSize)), points);
    style.stSize = static_cast<int16_t>(points);
    style.stFace = static_cast<uint8_t>(GetIntSetting(kSettingUserRefStyle));
    GetColorCodeRGB(static_cast<int32_t>(GetIntSetting(kSettingUserRefColor)), style.stColor);
    text->UpdateStyleMetrics(style);
    text->SetStyleForRange(0, static_cast<int32_t>(reference.size()), style);
    text->SetSelection(text->fLength, text->fLength);
  }
  text->InvalidateAll();
}

void TEditUserNotesDoc::SaveEdits(bool close) {
  if (fChanged && fNotesFile != nullptr && EditText() != nullptr) {
    TText& text = *EditText();
    bool error = false, added = false, removed = false;
    if (text.fLength == 0) {
      bool found = false;
      fNotesFile->DeleteNote(fVerse, fSecondKey, error, removed, found, fModule);
    } else {
      // Pictures whose placeholder was deleted are not written.
      DropUnusedPictures();
      TNoteTextInfoRec note;
      NoteFromText(text, note, &fLinkPositions);
      // Link targets the text no longer has are cut off with their characters.
      int32_t links = 0;
      for (const NoteHyperRec& h : note.hyperlinks) {
        if (h.hyperType == 998) ++links;
      }
      TrimLinkTable(fUrlOffsets, fUrlChars, links);
      note.urlOffsets = fUrlOffsets;
      note.urlChars = fUrlChars;
      note.pictOffsets = fPictOffsets;
      note.pictBytes = fPictBytes;
      fNotesFile->StoreNote(fVerse, fSecondKey, error, added, note, fModule);
      UpdateDateText();
    }
    if (!error) {
      RefreshNotePanes(fNotesFile, fVerse, fModule, added, removed);
      fDroppedSideTables = false;
      int32_t index = 0;
      if (fNotesFile->FindNoteIndex(fModule, fVerse, index, false, fSecondKey)) fCurrentEntry = index;
      ClearWindowChanged();
      if (GetView() != nullptr) SetItemDisabled(GetView(), kEditUpdateItem, true);
    }
  }
  if (close && fOpenedFromPane) Close();
}

bool TEditUserNotesDoc::CanClose() {
  if (!fChanged) return true;
  if (!GetBoolSetting(kSettingAutosaveNotesOnEditClose)) return TProtoEditDoc::CanClose();
  SaveEdits(false);
  // A failed save asks rather than lose the note; the caller closes after true.
  return fChanged ? TProtoEditDoc::CanClose() : true;
}

bool TEditUserNotesDoc::CloseOtherEditors(int32_t n, int32_t verse, int32_t secondKey, bool lookUp) {
  if (lookUp) {
    int32_t charNum = 0, place = 0;
    if (fNotesFile == nullptr || !fNotesFile->GetNotePosition(fModule, n, charNum, place)) return true;
    verse = place;
    secondKey = charNum;
  }
  TEditorQuestions questions(this, verse, secondKey);
  return CloseMatchingEditors(questions);
}

void TEditUserNotesDoc::ShowNoteOfVerse(int32_t verse, int32_t secondKey) {
  if (!CloseOtherEditors(0, verse, secondKey, false)) return;
  fVerse = verse;
  fSecondKey = secondKey;
  int32_t index = 0;
  if (!FindNote(index)) StartNewNote();
  fCurrentEntry = index;
  UpdateReferenceTitle();
  UpdateDateText();
  ClearWindowChanged();
  ClearUndo();
}

void TEditUserNotesDoc::ShowNoteNumber(int32_t n) {
  if (!CloseOtherEditors(n, 0, 0, true)) return;
  GoToEntry(n);
  UpdateReferenceTitle();
  UpdateDateText();
  if (fNotesFile != nullptr) LoadNote(fCurrentEntry);
  ClearWindowChanged();
}

void TEditUserNotesDoc::GoToAdjacentEntry(bool previous, bool byVerse) {
  if (fChanged) SaveEdits(false);
  if (fChanged) return;
  int32_t target = 0;
  if (byVerse) {
    int32_t first = 1, last = INT32_MAX;
    if (gNotePlaceRangeHook != nullptr) gNotePlaceRangeHook(fModule, first, last);
    if (!VerseStepTarget(fVerse, first, last, previous, target)) {
      ErrorBeep();
      return;
    }
    ShowNoteOfVerse(target, 0);
    return;
  }
  int32_t index = 0;
  const bool hasNote = fNotesFile != nullptr && fNotesFile->FindNoteIndex(fModule, fVerse, index, false, fSecondKey);
  if (hasNote) fCurrentEntry = index;
  if (!NoteStepTarget(hasNote, fCurrentEntry, GetEntryCount(), previous, target)) {
    ErrorBeep();
    return;
  }
  ShowNoteNumber(target);
}

bool TEditUserNotesDoc::EditsNotesFile(const TFile* notesFile) {
  return fNotesFile != nullptr && fNotesFile->GetFromFile() == notesFile;
}

bool TEditUserNotesDoc::NoteVerseIn(TProtoModule* module, int32_t& verse) {
  if (module != fModule) return false;
  verse = fVerse;
  return true;
}

void TEditUserNotesDoc::ShowNoteOf(TProtoModule* module, int32_t verse, int32_t secondKey) {
  if (module != nullptr && module != fModule) return;
  ShowNoteOfVerse(verse, secondKey);
}

TEditUserNotesDoc* OpenNoteEditor(TProtoUserNotes* notes, TProtoModule* module, int32_t verse, int32_t secondKey,
                                  bool show) {
  TDocument* found = nullptr;
  if (notes != nullptr && FindNoteEditor(notes->GetFromFile(), module, verse, secondKey, found)) {
    // The editor already open comes to the front.
    if (found != nullptr && show) found->ShowWindow();
    return dynamic_cast<TEditUserNotesDoc*>(found);
  }
  TWorkspace* workspace = NewWorkspaceForDocument();
  if (workspace == nullptr) return nullptr;
  auto* doc = new TEditUserNotesDoc(workspace->GetRootModel(), notes, module, verse, secondKey);
  if (!workspace->AddDocument(doc)) {
    delete doc;
    return nullptr;
  }
  doc->SetUpView();
  doc->PlaceEditWindow();
  doc->OpenNote();
  // A new workspace window stays hidden until shown: without this the
  // editor opened from the Notes menu never appeared.
  if (show) doc->ShowWindow();
  return doc;
}

void InstallNoteEditor() {
  TQuorvaViewClass c;
  c.create = [](TQuorvaView* parent, const Rect& bounds, TQuorvaModel* model) -> TQuorvaView* {
    return new TProtoEditDocView(parent, model, bounds);
  };
  RegisterViewClass(kNoteEditorDocKind, c);
}
