#include "windows/text/note_editor_opening.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "app/messages/document_messages.h"
#include "app/sessions/user_files.h"
#include "foundation/text_convert.h"
#include "framework/documents/control.h"
#include "framework/documents/document.h"
#include "framework/documents/item_operations.h"
#include "modules/entry/module_entry.h"
#include "modules/notes/user_notes.h"
#include "modules/text/proto_version.h"
#include "modules/text/ref_list.h"
#include "modules/tools/loaded_modules.h"
#include "modules/tools/tool_refs.h"
#include "panes/browse/browsing_doc.h"
#include "panes/core/pane_procedures.h"
#include "panes/core/proto_pane.h"
#include "panes/document/horiz_panes.h"
#include "panes/navigation/helps_pane_doc.h"
#include "panes/textwindow/pane_doc.h"
#include "platform/services/alert_utils.h"
#include "platform/windows/view.h"
#include "settings/records/pane_display_rec.h"
#include "text/user/text_group.h"
#include "windows/text/user_notes_editor.h"

namespace {

// The window's verse at its current position.
int32_t CurrentWindowVerse(TPaneDoc* window) {
  if (window == nullptr || window->fCurrentList == nullptr) return 0;
  return static_cast<int32_t>(window->fCurrentList->RefAt(std::max(window->GetCurrentVerse(), 1)));
}

// A tool window's place at its current position: the unit counted from 1,
// as the notes of a tool are placed.
int32_t CurrentToolUnit(THelpsPaneDoc* window) {
  if (window == nullptr || window->fRefList == nullptr || window->fRefList->GetCount() < 1) return 0;
  const int32_t position = std::clamp(window->GetCurrentVerse(), 1, window->fRefList->GetCount());
  return static_cast<int32_t>(window->fRefList->GetRef(position, true));
}

// The program's sample notes are never written into.
bool RefusedSampleNotes(TProtoUserNotes* notes) {
  const std::u16string name = MacRomanToUStr(notes->GetModuleName());
  if (!IsSampleNotesName(name)) return false;
  ShowListCautionAlertDetailMac(kSampleNotesAlertList, kSampleNotesAlert, kSampleNotesDetail, UStrToMacRoman(name));
  return true;
}

// The editor lies over the pane's notes area, in screen units.
void PlaceOverNotesPane(TEditUserNotesDoc* editor, TProtoPane* pane) {
  TQuorvaView* view = pane->GetView();
  TControl* control = view != nullptr ? FindItemControl(view, kPaneTextItem) : nullptr;
  if (editor == nullptr || control == nullptr || !control->HasWindow()) return;
  // The text control's own corners: its frame is kept in the pane view's
  // units, which lie inside the window, not at its corner.
  Rect frame{};
  control->GetDisplayBounds(frame);
  Point topLeft{0, 0};
  Point bottomRight{static_cast<int16_t>(frame.bottom - frame.top), static_cast<int16_t>(frame.right - frame.left)};
  control->LocalToGlobal(topLeft);
  control->LocalToGlobal(bottomRight);
  const Rect area{topLeft.v, topLeft.h, bottomRight.v, bottomRight.h};
  TUserTextGrp* text = pane->GetPaneText();
  const TPaneDisplayRec* display = pane->GetDisplayRec();
  const int16_t fontSize = text != nullptr && text->fFontSize > 0 ? text->fFontSize : 12;
  const int32_t leading = display != nullptr ? display->leading : 10;
  const auto lineHeight = static_cast<int16_t>(std::lround(fontSize * (1.0 + leading / 100.0)));
  const bool showsText = text != nullptr && text->fVerseCount > 0;
  const int16_t displayMode = display != nullptr ? display->versedisplay : 0;
  editor->PlaceOverPaneArea(area, lineHeight, showsText, displayMode, leading);
}

void ReloadNotesWindows(TProtoUserNotes* notes, int32_t verse, TProtoModule* module, bool added) {
  TDocumentList* open = nullptr;
  CollectAllDocuments(open);
  std::unique_ptr<TDocumentList> owned(open);
  for (int32_t n = 1; open != nullptr && n <= open->Count(); ++n) {
    auto* window = dynamic_cast<TBrowsingDoc*>(open->GetDoc(n));
    if (window != nullptr && window->GetDocKind() == kEntryNotes) window->ReloadNotes(notes, verse, module, added);
  }
}

}  // namespace

bool NotesPaneTarget(TProtoPane* pane, TPaneNoteTarget& target) {
  target = TPaneNoteTarget();
  auto* notesPane = dynamic_cast<THorizNotesPane*>(pane);
  if (notesPane == nullptr || notesPane->fNotesModule == nullptr) return false;
  target.notes = notesPane->fNotesModule;
  target.module = notesPane->DocumentModule();
  if (target.module == nullptr) return false;
  TUserTextGrp* text = pane->GetPaneText();
  int32_t verse = 0;
  if (text != nullptr && text->fSelStartVerse > 0 && NotesPaneVerse(pane, text->fSelStartVerse, verse)) {
    target.verse = verse;
  } else if (auto* tools = dynamic_cast<THelpsPaneDoc*>(pane->fDoc)) {
    target.verse = CurrentToolUnit(tools);
  } else {
    target.verse = CurrentWindowVerse(dynamic_cast<TPaneDoc*>(pane->fDoc));
  }
  return true;
}

TEditUserNotesDoc* EditNotesPaneNote(TProtoPane* pane, char16_t typed, bool flag) {
  TPaneNoteTarget target;
  if (!NotesPaneTarget(pane, target) || RefusedSampleNotes(target.notes)) return nullptr;
  TEditUserNotesDoc* editor = OpenNoteEditor(target.notes, target.module, target.verse, 0, false);
  if (editor == nullptr) return nullptr;
  // Shown only once it lies over the pane, so it never flashes elsewhere.
  PlaceOverNotesPane(editor, pane);
  editor->ShowWindow();
  if (typed != 0) editor->DoTyping(typed, std::u16string(1, typed), flag, editor->UseSmartQuotes());
  return editor;
}

bool EditPaneSelectionNote(TDocument* document, const std::u16string& notesName) {
  auto* window = dynamic_cast<TPaneDoc*>(document);
  TProtoPane* pane = window != nullptr ? window->fCurrentPane : nullptr;
  if (pane == nullptr || pane->GetPaneKind() != kTextPane || pane->fModule == nullptr) return false;
  TUserTextGrp* text = pane->GetPaneText();
  TProtoRefList* list = nullptr;
  pane->GetRefList(list);
  if (list == nullptr) list = window->fCurrentList.get();
  int32_t verse = 0;
  if (text != nullptr && list != nullptr && text->fSelStartVerse >= 1 && text->fSelStartVerse <= list->GetCount())
    verse = static_cast<int32_t>(list->RefAt(text->fSelStartVerse));
  else
    verse = CurrentWindowVerse(window);
  // Library names are MacRoman.
  TProtoUserNotes* notes = GetUserNotesModule(UStrToMacRoman(notesName), kOpenMayLocate);
  if (notes == nullptr || RefusedSampleNotes(notes)) return true;
  OpenNoteEditor(notes, pane->fModule, verse, 0);
  return true;
}

void InstallNoteEditorOpening() {
  gUserFileHooks.editPaneNote = [](TDocument*, TObj* pane, char16_t typed, bool flag) {
    EditNotesPaneNote(dynamic_cast<TProtoPane*>(pane), typed, flag);
  };
  gUserFileHooks.editPaneSelection = &EditPaneSelectionNote;
  gDocumentMessageHooks.openNotesEditor = [](TDocument* document, const std::string& notesName) {
    EditPaneSelectionNote(document, MacRomanToUStr(notesName));
  };
  if (gNotesWindowRefreshHook == nullptr) gNotesWindowRefreshHook = &ReloadNotesWindows;
}
