// The panes of a tool window: tool panes showing the tool, notes panes
// under them showing a user-notes file, the popup that adds either, and how
// the panes move the window (links, go-to box, scroll bar, browser strip).

#include <algorithm>
#include <cmath>
#include <vector>

#include "app/messages/document_messages.h"
#include "controls/icon_popup.h"
#include "foundation/debug_log.h"
#include "foundation/string_arrays.h"
#include "foundation/text_convert.h"
#include "foundation/typed_arrays.h"
#include "framework/modules/module_icons.h"
#include "framework/application/application.h"
#include "framework/documents/item_operations.h"
#include "modules/entry/module_entry.h"
#include "modules/notes/user_notes.h"
#include "modules/text/verse_match.h"
#include "modules/tools/helps_version.h"
#include "modules/tools/tool_refs.h"
#include "panes/core/pane_procedures.h"
#include "panes/core/proto_pane.h"
#include "panes/diagram/pane_diagram_viewer.h"
#include "panes/document/horiz_panes.h"
#include "panes/document/pane_layout.h"
#include "panes/navigation/goto_info.h"
#include "panes/navigation/tool_pane.h"
#include "panes/panetext/pane_module_menus.h"
#include "panes/userfiles/user_file_name_dialogs.h"
#include "platform/data/dialog_items.h"
#include "platform/data/dictionary.h"
#include "platform/files/file_types.h"
#include "platform/menus/menus.h"
#include "platform/text/string_lists.h"
#include "settings/records/pane_display_rec.h"
#include "text/layout/text_object.h"
#include "text/records/text_records.h"
#include "text/user/text_group.h"
#include "text/user/text_rows.h"
#include "windows/tools/helps_main_doc.h"
#include "windows/tools/tool_pane_records.h"
#include "windows/tools/helps_search_doc.h"

namespace {

// The popup's title, and the entries it adds after the notes files.
constexpr int16_t kNotesPopupTitleList = 300;
constexpr int16_t kNotesPopupTitleIndex = 137;
constexpr int16_t kNotesPopupHelpIndex = 138;
constexpr int16_t kAnotherToolPaneList = 8319;
constexpr int16_t kAnotherToolPaneIndex = 2;
constexpr int16_t kNewNotesFileList = 9000;
constexpr int16_t kNewNotesFileIndex = 21;
constexpr int32_t kNotesOpenFlags = 1;

// A notes file's name from the text its menu entry shows: the library may
// show a display name in place of the file's.
std::string NotesNameOfEntry(const std::u16string& shown) {
  const std::string name = UStrToMacRoman(shown);
  if (IsInstalledNotesName(name)) return name;
  const TSortedStringArray* modules = GetModuleNameList(kNotesModuleKind);
  const TSortedStringArray* display = GetDisplayNameListOfKind(kNotesModuleKind);
  if (modules == nullptr || display == nullptr || display->GetStrings() == nullptr) return name;
  for (int32_t n = 1; n <= modules->Count() && n <= display->GetStrings()->Count(); ++n)
    if (display->GetStrings()->Get(n) == name) return modules->Get(n);
  return name;
}

// The row text of a text group whose diagram records hold the record.
TText* TextHoldingDiagram(TUserText* owner, const TDiagramDataRec* record) {
  auto* group = dynamic_cast<TUserTextGrp*>(owner);
  if (group == nullptr || record == nullptr) return nullptr;
  for (int32_t n = 1; n <= group->RowCount(); ++n) {
    TMultiText* row = group->Row(n);
    for (int32_t column = 1; row != nullptr && column <= row->fTextCount; ++column) {
      TText* text = row->Text(column);
      if (text == nullptr || text->fDiagrams == nullptr) continue;
      for (int32_t d = 1; d <= text->fDiagrams->Count(); ++d)
        if (text->fDiagrams->GetRec(d) == record) return text;
    }
  }
  return nullptr;
}

}  // namespace

// ---- making and setting up panes --------------------------------------------------

void THelpsMainDoc::MakePane(int32_t kind, TProtoPane*& pane) {
  if (kind == kHorizNotesPane) {
    auto* notes = new THorizNotesPane(this);
    notes->fNotesModule = fNextNotesModule;
    fNextNotesModule = nullptr;
    pane = notes;
    return;
  }
  pane = new THelpsPane(this);
}

bool THelpsMainDoc::OpenPaneModuleByName(const std::string& name, int32_t kind, TProtoVersion*& module) {
  module = nullptr;
  if (kind == kHorizNotesPane) {
    // A stored or chosen name is only ever looked up among the notes files
    // the library knows, never taken as a path.
    fNextNotesModule = IsInstalledNotesName(name) ? GetUserNotesModule(name, kNotesOpenFlags) : nullptr;
    return fNextNotesModule != nullptr;
  }
  if (kind == kToolPane) {
    module = fTool != nullptr && name == fTool->GetModuleName() ? fTool : GetToolByName(name);
    return module != nullptr;
  }
  return THelpsPaneDoc::OpenPaneModuleByName(name, kind, module);
}

int32_t THelpsMainDoc::InitPane(TProtoPane* pane, int32_t moduleIndex, bool secondGroup, TProtoVersion* module,
                                double heightShare, double widthShare) {
  if (auto* notes = dynamic_cast<THorizNotesPane*>(pane)) {
    notes->Init(notes->fNotesModule, widthShare, heightShare, secondGroup, 0);
    WriteDebugLog("Tool window notes pane on " +
                  (notes->fNotesModule != nullptr ? notes->fNotesModule->GetModuleName() : std::string("no file")));
    return 0;
  }
  auto* toolPane = dynamic_cast<THelpsPane*>(pane);
  if (toolPane == nullptr) return 0;
  toolPane->Init(module != nullptr ? module : fTool, true, widthShare, heightShare);
  int32_t count = 0;
  GetRefCount(count);
  toolPane->SetTextUnitCount(count);
  return count;
}

void THelpsMainDoc::ClonePane(TProtoPane* source, TProtoPane* pane, int32_t popupValue, double runningShare,
                              TProtoPaneDoc* target) {
  if (source == nullptr || pane == nullptr || target == nullptr) return;
  const bool second = source->fInSecondGroup;
  if (source->GetPaneKind() == kHorizNotesPane) {
    auto* from = dynamic_cast<THorizNotesPane*>(source);
    auto* to = dynamic_cast<THorizNotesPane*>(pane);
    if (from == nullptr || to == nullptr) return;
    to->fNotesModule = from->fNotesModule;
    target->InitPane(to, 0, second, nullptr, source->fHeightShare, source->fWidthShare);
    to->fCurrentEntry = from->fCurrentEntry;
    to->fTextIndex = from->fTextIndex;
    if (source->GetDisplayRec() != nullptr && to->GetDisplayRec() != nullptr)
      to->GetDisplayRec()->Assign(*source->GetDisplayRec());
    return;
  }
  // A tool pane takes its settings through the window's display record,
  // from which a new tool pane loads its own.
  auto* window = dynamic_cast<THelpsPaneDoc*>(target);
  if (window != nullptr && window->fDisplayRec != nullptr && source->GetDisplayRec() != nullptr)
    window->fDisplayRec->Assign(*source->GetDisplayRec());
  target->InitPane(pane, 0, second, source->fModule, source->fHeightShare, source->fWidthShare);
}

// ---- adding panes -----------------------------------------------------------------

bool THelpsMainDoc::AddNotesPane(const std::string& notesName, bool secondGroup) {
  TProtoPane* pane = nullptr;
  bool ok = false;
  AddPaneByName(notesName, kHorizNotesPane, pane, secondGroup, true, ok);
  fNextNotesModule = nullptr;
  if (ok && pane != nullptr) WriteDebugLog("Tool window notes pane added for " + notesName);
  return ok && pane != nullptr;
}

bool THelpsMainDoc::AddPaneLikeCurrent() {
  // The current pane, or the first tool pane when a notes pane is current
  // and no copy of it is wanted.
  TProtoPane* source = fCurrentPane;
  if (source == nullptr || (source->GetPaneKind() != kToolPane && source->GetPaneKind() != kHorizNotesPane))
    return false;
  const bool second = source->fInSecondGroup;
  if (NoRoomForPane(this, second, fStackedPanes, true)) return false;
  TProtoPane* pane = nullptr;
  MakePane(source->GetPaneKind(), pane);
  if (pane == nullptr) return false;
  // Right after the source, in its group.
  const int32_t at = GetPaneIndex(source) + 1;
  if (!second && fSplitIndex > 0) ++fSplitIndex;
  InsertSubModel(at, pane);
  pane->fInSecondGroup = second;
  ClonePane(source, pane, 1, 0, this);
  const int32_t count = GetPaneCount();
  const int32_t firstCount = GetFirstGroupCount();
  SetNewPaneShare(pane, firstCount, count - firstCount, second);
  ArrangePanes();
  if (TQuorvaView* view = GetView()) view->ArrangeControls();
  pane->ScrollToUnit(source->GetPaneKind() == kToolPane ? GetCurrentVerse() : source->GetCurrentIndex(), true, false,
                     false, true);
  SetWindowChanged();
  WriteDebugLog("Tool window pane added beside pane " + std::to_string(at - 1) + ": " +
                std::to_string(count) + " panes");
  return true;
}

// ---- the popup that adds panes ----------------------------------------------------

void THelpsMainDoc::GetNotesPopupRect(Rect& r) {
  // As wide as its title needs, beside the table-of-contents button.
  std::u16string title;
  GetListString(kNotesPopupTitleList, kNotesPopupTitleIndex, title);
  const auto width = static_cast<int16_t>(title.size() * 7 + 25);
  Rect contents{};
  if (TQuorvaView* view = GetView()) GetItemBounds(view, kToolContentsItem, contents);
  const auto left = static_cast<int16_t>(contents.right + 6);
  const auto top = static_cast<int16_t>((contents.top + contents.bottom) / 2 - 10);
  r = Rect{top, left, static_cast<int16_t>(top + 20), static_cast<int16_t>(left + width)};
}

TControlItemInfo* THelpsMainDoc::GetNotesPopupInfo() {
  auto* info = new TBevelPopupInfo();
  info->fName = "addParallelPopup";
  info->fHeight = 20;
  info->fTitleIndex = kNotesPopupTitleIndex;
  info->SetHelpRef(kNotesPopupTitleList, kNotesPopupHelpIndex);
  // Beside the table-of-contents button, under the entry.
  info->fPlaceItem = kToolContentsItem;
  info->fSide = kPlaceRight;
  info->fAlign = kAlignCenter;
  info->fOffsetH = 6;
  return info;
}

void THelpsMainDoc::FillNotesPopup(TMenu* menu) {
  if (menu == nullptr) return;
  // The notes files change while the window is open: the list is made anew
  // (the library's notes menu starts from an empty menu).
  DeleteAllMenuItems(menu);
  FillTextModuleMenu(this, menu, nullptr, true, false, kCorpusNotesMenu, fTool != nullptr ? fTool->fCorpus : 0);
  if (menu->CountItems() > 0) AppendSeparator(menu);
  AppendListMenuItem(menu, kAnotherToolPaneList, kAnotherToolPaneIndex);
  AppendListMenuItem(menu, kNewNotesFileList, kNewNotesFileIndex);
}

void THelpsMainDoc::DoNotesPopupHit(const QuorvaEvent& event) {
  TQuorvaView* view = GetView();
  auto* popup = view != nullptr ? dynamic_cast<TIconPopup*>(FindItemControl(view, kToolNotesPopupItem)) : nullptr;
  if (popup == nullptr) return;
  const int32_t group = popup->fChoiceGroup;
  const int32_t value = popup->GetValue();
  const std::u16string choice = popup->fChoice;
  // The entries counted from the end: the notes files before them vary.
  const int32_t last = popup->fMenu != nullptr ? popup->fMenu->CountItems() : 0;
  WriteDebugLog("Tool window add-pane popup: entry " + std::to_string(value) + " of " + std::to_string(last) +
                (group != 0 ? " in group " + std::to_string(group) : std::string()));
  // The popup shows its own title again whatever was chosen.
  if (auto* bevel = dynamic_cast<TBevelPopup*>(popup)) {
    std::u16string title;
    GetListString(kNotesPopupTitleList, kNotesPopupTitleIndex, title);
    bevel->SetChoiceTextW(title);
    bevel->Invalidate();
  }
  if (group == 0 && value == last - 1) {
    AddPaneLikeCurrent();
  } else if (group == 0 && value == last) {
    if (TApplication* application = TheApplication()) {
      auto* params = new TDictionary();
      SetDictionaryPointer(params, u"generic.document TDocument", static_cast<TObj*>(this));
      application->HandleActionResponse(knNewUserNotesFile, TActionArgs{static_cast<TObj*>(params)});
      FreeDictionary(params);
    }
  } else if (!choice.empty()) {
    AddNotesPane(NotesNameOfEntry(choice), !event.shift);
  }
}

// ---- moving the window with its panes -----------------------------------------------

void THelpsMainDoc::ScrollPaneToUnit(TProtoPane* pane, int32_t value, int32_t unit) {
  if (fTool == nullptr) return;
  if (unit < 0) {
    // -n names article n: its first unit.
    const int32_t article = -unit;
    if (fTool->fArticleStart == nullptr || article > fTool->fArticleStart->Count()) return;
    unit = fTool->fArticleStart->Get(article);
  }
  unit = std::clamp(unit, 1, std::max(fTool->GetNumUnits(), 1));
  ResetSearchField();
  // The window's list may hold the hits only: the unit's place in it.
  int32_t position = unit;
  if (fRefList != nullptr && !fRefList->fEntireModule) {
    const int64_t relative = int64_t{unit} - kRefBase;
    if (!fRefList->FindRef(position, relative)) fRefList->FindRef(position, fRefList->NearestRef(relative));
    position = std::clamp(position, 1, std::max(fRefList->GetCount(), 1));
  }
  if (auto* info = dynamic_cast<THelpsGoToInfo*>(GetGoToInfo())) info->RecordHistory(position, GetCurrentVerse(), true);
  ScrollToPosition(position, true, false, false, true);
}

void THelpsMainDoc::SyncWithPane(bool force) {
  TProtoPane* pane = fCurrentPane;
  if (pane == nullptr || (!force && !IsHorizPane(pane))) return;
  TUserTextGrp* text = pane->GetPaneText();
  if (text == nullptr) return;
  text->SetupScrollBar();
  if (!IsScrollText(this, text)) return;
  const int32_t unit = std::max(text->GetTopVerse(), 1);
  text->SyncScrollBar(0);
  ShowRefIndex(unit, true);
}

void THelpsMainDoc::ShowRefIndex(int32_t position, bool flag) {
  THelpsPaneDoc::ShowRefIndex(position, flag);
  if (fRefList == nullptr || position < 1 || position > fRefList->GetCount()) return;
  // Each linked window follows once per move: the link marks stop the walk
  // from coming back here or reaching a window twice.
  if (!fLinkSuppressed && LinkCount() > 0) FollowLinks(this, position);
}

void THelpsMainDoc::ConvertRefToModule(int32_t& verse, TProtoVersion* module, bool& error) {
  error = false;
  if (module == nullptr || module == fTool) return;
  if (fTool == nullptr || fTool->fVsTable == nullptr || module->fVsTable == nullptr) {
    error = true;
    return;
  }
  bool ok = false;
  ConvertVerse(fTool->fVsMatch.get(), verse, module->fVsTable.get(), module->fVsMatch.get(), ok);
  error = !ok || verse == 0;
}

int16_t THelpsMainDoc::GetPaneAreaLeft() {
  return static_cast<int16_t>(THelpsPaneDoc::GetPaneAreaLeft() + (fBrowser != nullptr ? fBrowserWidth : 0));
}

// ---- pictures and diagrams in the panes' texts --------------------------------------

void THelpsMainDoc::GetHyperlinkInfo(TUserText* text, TObj* element, bool& lineSize, bool& noCount,
                                     int16_t& sizeCode, int16_t& height, int16_t& width, TObj*& reference) {
  GetPanePictureInfo(text, element, lineSize, noCount, sizeCode, height, width, reference, true);
}

void THelpsMainDoc::GetHyperlinkTarget(TUserText* text, TObj* element, int32_t penH, int32_t penV,
                                       int16_t& drawnWidth, int32_t lineEnds) {
  DrawPanePicture(text, element, penH, penV, drawnWidth, lineEnds, true);
}

void THelpsMainDoc::ShowHyperlinkPopup(TUserText* text, TObj* element, const PointF& p) {
  auto* record = dynamic_cast<TDiagramDataRec*>(element);
  TText* row = TextHoldingDiagram(text, record);
  if (row == nullptr || row->fRender == nullptr) return;
  // The viewer is made once and kept by the record; the text's diagram
  // drawing places it under its paragraph.
  if (ParagraphDiagramViewer(this, row, *record) == nullptr) return;
  for (int32_t paragraph = 1; row->fParaDiagrams != nullptr && paragraph <= row->fParaDiagrams->Count(); ++paragraph) {
    const int32_t number = row->fParaDiagrams->Get(paragraph);
    if (number < 1 || number > row->fDiagrams->Count() || row->fDiagrams->GetRec(number) != record) continue;
    const int32_t start = row->fParaStarts != nullptr && paragraph <= row->fParaStarts->Count()
                              ? row->fParaStarts->Get(paragraph)
                              : 0;
    DrawParagraphDiagram(this, row, start, p);
    return;
  }
}

int32_t THelpsMainDoc::GetObjectHeight(TObj* object) {
  auto* record = dynamic_cast<TDiagramDataRec*>(object);
  return record != nullptr ? ParagraphDiagramHeight(*record) : 0;
}

// ---- start-up ----------------------------------------------------------------------

void InstallToolWindowPanes() {
  // "New Notes File…" of a window's popup: the file is made and shown in a
  // notes pane of the window that asked.
  gDocumentMessageHooks.newNotesFile = [](TDocument* document) { BeginNewUserNotesFile(document, false); };
  // A notes pane under a tool window: the note at or after a unit of the
  // window's list (relative form), by its place among the tool's notes.
  gHorizPaneHooks.noteAtToolEntry = [](TProtoUserNotes* notes, TProtoVersion* tool, int64_t entry,
                                       int32_t& position) {
    position = 0;
    if (notes == nullptr || tool == nullptr) return false;
    std::vector<int64_t> places;
    const int32_t count = notes->GetNoteCount(tool);
    for (int32_t n = 1; n <= count; ++n) {
      int32_t charNum = 0, place = 0;
      if (notes->GetNotePosition(tool, n, charNum, place) && place != 0) places.push_back(place);
    }
    std::sort(places.begin(), places.end());
    places.erase(std::unique(places.begin(), places.end()), places.end());
    // Note places are units counted from 1; the list's entries lie 32767
    // below them.
    const int64_t unit = entry + kRefBase;
    const auto at = std::lower_bound(places.begin(), places.end(), unit);
    position = static_cast<int32_t>(at - places.begin()) + 1;
    return at != places.end() && *at == unit;
  };
}
