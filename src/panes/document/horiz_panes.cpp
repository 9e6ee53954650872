#include "panes/document/horiz_panes.h"

#include <algorithm>
#include <cstdint>

#include "foundation/text_convert.h"
#include "framework/documents/item_operations.h"
#include "framework/services/recent_modules.h"
#include "modules/entry/module_entry.h"
#include "modules/notes/user_notes.h"
#include "modules/text/proto_version.h"
#include "modules/text/ref_list.h"
#include "modules/tools/tool_refs.h"
#include "panes/core/pane_procedures.h"
#include "panes/core/proto_pane_doc.h"
#include "panes/diagram/pane_diagram_viewer.h"
#include "panes/panetext/pane_text.h"
#include "platform/data/dialog_items.h"
#include "platform/text/text_services.h"
#include "platform/windows/view.h"
#include "settings/records/pane_display_rec.h"
#include "modules/tools/helps_display_list.h"
#include "modules/tools/article_titles.h"
#include "modules/tools/helps_version.h"
#include "foundation/typed_arrays.h"
#include "panes/panetext/pane_highlight_routines.h"
#include "panes/panetext/text_pictures.h"
#include "settings/texts/notes_display_rec.h"
#include "settings/texts/tool_display_rec.h"

THorizPaneHooks gHorizPaneHooks;

bool ToolEntriesForVerse(TProtoVersion* tool, TProtoVersion* text, int32_t verse, bool wantLast, int32_t& first,
                         int32_t& last) {
  first = last = 0;
  auto* helps = dynamic_cast<THelpsVersion*>(tool);
  if (helps == nullptr || !helps->fArticleStart) return false;
  // A text's verses are 16-bit relative references.
  if (verse < INT16_MIN || verse >= INT16_MAX) return false;
  bool found = false;
  int32_t article = 0;
  if (!PlaceVerseInTool(static_cast<int16_t>(verse), text, helps, found, article)) return false;
  const int32_t units = helps->GetNumUnits();
  if (article < 1 || article > helps->fArticleCount || article > helps->fArticleStart->Count()) return false;
  first = helps->fArticleStart->Get(article);
  if (first < 1 || first > units) {
    first = 0;
    return false;
  }
  if (wantLast && found) {
    const bool lastArticle = article >= helps->fArticleCount || article >= helps->fArticleStart->Count();
    last = lastArticle ? units : std::clamp(helps->fArticleStart->Get(article + 1) - 1, first, units);
  }
  return true;
}

void InstallHorizPaneHooks() { gHorizPaneHooks.toolEntriesForVerse = &ToolEntriesForVerse; }

namespace {

constexpr int16_t kNotesSizeOffsetMax = 9;

TPaneText* PaneTextOfPane(TProtoPane* pane) { return dynamic_cast<TPaneText*>(pane->GetPaneText()); }

TProtoRefList* DocumentList(TProtoPaneDoc* doc) {
  return doc != nullptr ? dynamic_cast<TProtoRefList*>(doc->GetRefList()) : nullptr;
}

bool ModuleIsTool(const TProtoModule* module) {
  if (module == nullptr) return false;
  int32_t key = 0;
  std::string name;
  bool isTool = false;
  GetModuleNotesKey(module, key, name, isTool);
  return isTool;
}

// The 1-based place where value stands, or would stand, in the ascending
// items; found when it is there.
int32_t SortedPlace(const std::vector<int64_t>& items, int64_t value, bool& found) {
  auto it = std::lower_bound(items.begin(), items.end(), value);
  found = it != items.end() && *it == value;
  return static_cast<int32_t>(it - items.begin()) + 1;
}

}  // namespace

bool StepWithinRange(int16_t& value, bool smaller, int16_t lo, int16_t hi) {
  const int32_t next = value + (smaller ? -1 : 1);
  if (next < lo || next > hi) return false;
  value = static_cast<int16_t>(next);
  return true;
}

// ---- THorizPane ------------------------------------------------------------------------

THorizPane::THorizPane(TProtoPaneDoc* doc, int32_t kind) : TPane(doc, kind) {}

void THorizPane::InitHoriz(TProtoVersion* module, double widthShare, double heightShare, bool secondGroup,
                           int16_t thirdSize) {
  TPane::Init(module, false, widthShare, heightShare, secondGroup, thirdSize);
  UpdatePosition(true, true, true, fDoc != nullptr ? fDoc->GetCurrentVerse() : 0, 0, 0);
}

TProtoVersion* THorizPane::DocumentModule() const {
  if (fDoc == nullptr) return nullptr;
  if (auto* main = dynamic_cast<TProtoVersion*>(fDoc->fMainModule)) return main;
  TProtoRefList* list = DocumentList(fDoc);
  return list != nullptr ? dynamic_cast<TProtoVersion*>(list->fModule) : nullptr;
}

int64_t THorizPane::DocumentRef(int32_t n) const {
  TProtoRefList* list = DocumentList(fDoc);
  if (list == nullptr || n < 1 || n > list->GetCount()) return 0;
  return list->GetRef(n, false);
}

void THorizPane::UpdatePosition(bool reset, bool force, bool map, int32_t verse, int32_t unitCount, int32_t entry) {
  if (reset) SetTextUnitCount(ResetUnitCount());
  if (verse == fTextIndex && !force) return;
  fTextIndex = verse;
  if (map) {
    int32_t found = 0, last = 0;
    FindEntryForVerse(verse, found, last, false);
    // Items that are no verse map to nothing: the pane stays where it was.
    if (found > 0) fCurrentEntry = found;
  } else if (entry != fCurrentEntry) {
    fCurrentEntry = entry;
  }
}

void THorizPane::AfterSizeStep() {
  UpdatePaneTextFont(this);
  ScrollToUnit(fCurrentEntry, false, false, false, true);
  if (fDoc != nullptr) fDoc->SetWindowChanged();
  if (TQuorvaView* view = GetView()) {
    view->Invalidate();
    view->ArrangeControls();
  }
}

void THorizPane::DoItemHit(int16_t item, const QuorvaEvent& event) { TPane::DoItemHit(item, event); }

// ---- THorizHelpsPane -------------------------------------------------------------------

THorizHelpsPane::THorizHelpsPane(TProtoPaneDoc* doc) : THorizPane(doc, kHorizToolPane) {}

THorizHelpsPane::~THorizHelpsPane() = default;

void THorizHelpsPane::Init(TProtoVersion* tool, double widthShare, double heightShare, bool secondGroup,
                           int16_t thirdSize) {
  InitHoriz(tool, widthShare, heightShare, secondGroup, thirdSize);
  if (tool != nullptr) AddRecentModule(kRecentToolKind, tool->GetModuleName());
  if (TQuorvaView* view = GetView()) {
    if (HasItem(view, kDiagramZoomInItem)) SetItemHidden(view, kDiagramZoomInItem, true);
    if (HasItem(view, kDiagramZoomOutItem)) SetItemHidden(view, kDiagramZoomOutItem, true);
  }
}

void THorizHelpsPane::LoadDisplaySettings(bool fromDocument) {
  TPaneDisplayRec* display = GetDisplayRec();
  if (display == nullptr) return;
  display->SetDefaults();
  const TPaneDisplayRec* source = nullptr;
  if (fromDocument && gHorizPaneHooks.documentToolDisplay != nullptr)
    source = gHorizPaneHooks.documentToolDisplay(fDoc);
  if (source == nullptr)
    if (auto* tool = dynamic_cast<THelpsVersion*>(fModule); tool != nullptr && tool->fDisplayRec)
      source = tool->fDisplayRec.get();
  if (source != nullptr) display->Assign(*source);
}

void THorizHelpsPane::GetDisplaySource(TObj*& displayList, TDisplaySourceRec& source) {
  ClearDisplaySource(source);
  auto* tool = dynamic_cast<THelpsVersion*>(fModule);
  displayList = tool != nullptr ? tool->fDisplayList.get() : nullptr;
}

void THorizHelpsPane::AddFontNames(TStrArray* names) {
  if (names == nullptr || GetDisplayRec() == nullptr) return;
  AddModuleFontNames(fModule, GetDisplayRec()->font, names);
}

void THorizHelpsPane::GetPaneTitle(std::string& name, std::string& title, std::string& detail) {
  TPane::GetPaneTitle(name, title, detail);
  std::string outline;
  if (gHorizPaneHooks.toolOutlineName != nullptr && fModule != nullptr && fCurrentEntry > 0 &&
      gHorizPaneHooks.toolOutlineName(fModule, fCurrentEntry, outline) && !outline.empty())
    detail = title + " (" + outline + ") ";
}

int32_t THorizHelpsPane::ResetUnitCount() { return fModule != nullptr ? fModule->GetNumUnits() : 0; }

void THorizHelpsPane::FindEntryForVerse(int32_t verse, int32_t& entry, int32_t& last, bool flag) {
  entry = last = 0;
  if (verse <= 0 || fDoc == nullptr || !fDoc->HasTextPanes()) return;
  // A text's verses are relative references, below zero; 0 is no entry.
  const int64_t ref = DocumentRef(verse);
  if (ref == 0 || ref >= kFirstNonVerseRef) return;
  if (gHorizPaneHooks.toolEntriesForVerse == nullptr || fModule == nullptr) return;
  // The verse is one of the list's text.
  TProtoRefList* list = DocumentList(fDoc);
  auto* text = list != nullptr ? dynamic_cast<TProtoVersion*>(list->fModule) : nullptr;
  if (text == nullptr) text = DocumentModule();
  int32_t first = 0, lastEntry = 0;
  if (!gHorizPaneHooks.toolEntriesForVerse(fModule, text, static_cast<int32_t>(ref), flag, first, lastEntry)) return;
  entry = first;
  if (flag) last = lastEntry;
}

bool THorizHelpsPane::HiliteSelection(int16_t style) {
  if (GetPaneText() == nullptr) return false;
  ::ApplyToolHilite(style, this);
  return true;
}

bool THorizHelpsPane::GetHiliteAt(int32_t unit, int32_t& set, int32_t& entry) {
  return GetToolHiliteAt(unit, this, set, entry);
}

void THorizHelpsPane::StepSize(bool smaller) {
  TPaneDisplayRec* display = GetDisplayRec();
  if (display == nullptr) return;
  // Only the text size moves: the reference size is the text window's.
  if (!StepWithinRange(display->size, smaller, kPaneSizeStepMin, kPaneSizeStepMax)) {
    ErrorBeep();
    return;
  }
  AfterSizeStep();
}

TControlItemInfo* THorizHelpsPane::GetItemInfo(int16_t item) {
  if (item != kDiagramZoomInItem && item != kDiagramZoomOutItem) return TPane::GetItemInfo(item);
  auto* info = new TIconItemInfo();
  info->fIconNum = item == kDiagramZoomInItem ? kDiagramZoomInIcon : kDiagramZoomOutIcon;
  info->fWidth = 20;
  info->fName = item == kDiagramZoomInItem ? "diagramZoomInBtn" : "diagramZoomOutBtn";
  return info;
}

bool THorizHelpsPane::ZoomDiagram(int32_t n) { return fDiagram != nullptr && fDiagram->StepZoom(n); }

void THorizHelpsPane::SetModule(const std::string& moduleName, const QuorvaEvent* event) {
  TProtoVersion* tool = nullptr;
  if (fDoc == nullptr || !fDoc->OpenPaneModuleByName(moduleName, GetPaneKind(), tool) || tool == nullptr) {
    RestoreModulePopup();
    return;
  }
  const bool zoomed = fDoc->GetZoomedPane() != nullptr;
  if (zoomed && gTextPaneHooks.leaveZoomLayout != nullptr) gTextPaneHooks.leaveZoomLayout(this, false);
  if (tool != fModule && gTextPaneHooks.resetHeader != nullptr) gTextPaneHooks.resetHeader(this);
  TProtoVersion* oldTool = fModule;
  const int32_t oldEntry = fCurrentEntry;
  std::unique_ptr<TPaneDisplayRec> saved;
  if (GetDisplayRec() != nullptr) saved.reset(dynamic_cast<TPaneDisplayRec*>(GetDisplayRec()->Clone()));

  SetPaneModule(this, tool);
  if (TPaneText* text = PaneTextOfPane(this)) text->AttachToPane(this, text->fTextKind);
  LoadDisplaySettings(false);
  UpdatePaneTextFont(this);
  UpdatePosition(true, true, true, fTextIndex, 0, 0);
  fDoc->SyncWithPane(true);
  if (ScrollToUnit(fCurrentEntry, false, false, false, true)) {
    AddRecentModule(kRecentToolKind, tool->GetModuleName());
    fDoc->SetWindowChanged();
  } else {
    SetPaneModule(this, oldTool);
    if (TPaneText* text = PaneTextOfPane(this)) text->AttachToPane(this, text->fTextKind);
    if (saved != nullptr && GetDisplayRec() != nullptr) GetDisplayRec()->Assign(*saved);
    fCurrentEntry = oldEntry;
    SetTextUnitCount(ResetUnitCount());
    UpdatePaneTextFont(this);
    RestoreModulePopup();
    ScrollToUnit(fCurrentEntry, false, false, false, true);
  }
  if (zoomed && gTextPaneHooks.leaveZoomLayout != nullptr) gTextPaneHooks.leaveZoomLayout(this, true);
  if (TQuorvaView* view = GetView()) {
    view->Invalidate();
    view->ArrangeControls();
  }
}

void THorizHelpsPane::DoItemHit(int16_t item, const QuorvaEvent& event) {
  switch (item) {
    case kPaneModulePopupItem: {
      std::string name;
      GetChosenModuleName(name);
      delete fDualModules;
      fDualModules = nullptr;
      SetModule(name, &event);
      if (gTextPaneHooks.resetHeader != nullptr) gTextPaneHooks.resetHeader(this);
      fReuseFromInfo = false;
      break;
    }
    case kDiagramZoomInItem:
    case kDiagramZoomOutItem: {
      int32_t n = item == kDiagramZoomInItem ? 4 : -4;
      if (event.alt) n *= 10;
      if (ZoomDiagram(n)) {
        if (TQuorvaView* view = GetView()) {
          view->ArrangeControls();
          view->Invalidate();
        }
      }
      break;
    }
    default:
      THorizPane::DoItemHit(item, event);
  }
}

// ---- THorizNotesPane -------------------------------------------------------------------

THorizNotesPane::THorizNotesPane(TProtoPaneDoc* doc) : THorizPane(doc, kHorizNotesPane) {}

THorizNotesPane::~THorizNotesPane() = default;

void THorizNotesPane::Init(TProtoUserNotes* notes, double widthShare, double heightShare, bool secondGroup,
                           int16_t thirdSize) {
  fNotesModule = notes;
  InitHoriz(nullptr, widthShare, heightShare, secondGroup, thirdSize);
  RebuildNotesList();
  if (notes != nullptr) AddRecentModule(kRecentNotesKind, notes->GetModuleName());
  if (TPaneText* text = PaneTextOfPane(this); text != nullptr && notes != nullptr) text->fUnicode = notes->fIsUTF8;
}

void THorizNotesPane::LoadDisplaySettings(bool fromDocument) {
  TPaneDisplayRec* display = GetDisplayRec();
  if (display == nullptr) return;
  display->SetDefaults();
  if (fNotesModule != nullptr && fNotesModule->fDisplayRec) display->Assign(*fNotesModule->fDisplayRec);
}

void THorizNotesPane::GetDisplaySource(TObj*& displayList, TDisplaySourceRec& source) {
  ClearDisplaySource(source);
  displayList = nullptr;
  source.pointer = fNotesModule;
  if (fNotesModule == nullptr || !fNotesModule->fIsNewFormat) return;
  TProtoVersion* main = DocumentModule();
  if (main == nullptr) return;
  int32_t key = 0, group = 0;
  std::string toolName;
  bool isTool = false;
  GetModuleNotesKey(main, key, toolName, isTool);
  if (fNotesModule->FindGroup(key, toolName, group, isTool)) source.first = group;
}

void THorizNotesPane::GetModuleName(std::string& name) {
  name.clear();
  if (fNotesModule != nullptr) name = fNotesModule->GetModuleName();
}

void THorizNotesPane::GetUserNotes(TObj*& notes) { notes = fNotesModule; }

bool THorizNotesPane::ScrollToUnit(int32_t unit, bool map, bool rebuild, bool flag, bool notify) {
  if (fNotesModule != nullptr && (fNotesRefList == nullptr || fNotesRefList->GetCount() == 0)) return true;
  return THorizPane::ScrollToUnit(unit, map, rebuild, flag, notify);
}

std::vector<int64_t> THorizNotesPane::NotesListItems() const {
  std::vector<int64_t> items;
  if (fNotesRefList == nullptr) return items;
  for (int32_t n = 1; n <= fNotesRefList->fCount; ++n) items.push_back(fNotesRefList->Item(n));
  return items;
}

int32_t THorizNotesPane::RebuildNotesList() {
  TProtoVersion* main = DocumentModule();
  if (fNotesRefList == nullptr || fNotesRefList->fModule != main) {
    if (ModuleIsTool(main))
      fNotesRefList = std::make_unique<THelpsRefList>(main);
    else
      fNotesRefList = std::make_unique<TRefList>(main);
  }
  std::vector<int64_t> places;
  if (fNotesModule != nullptr && main != nullptr) {
    const int32_t count = fNotesModule->GetNoteCount(main);
    places.reserve(static_cast<size_t>(std::max(count, 0)));
    for (int32_t n = 1; n <= count; ++n) {
      int32_t charNum = 0, place = 0;
      if (fNotesModule->GetNotePosition(main, n, charNum, place) && place != 0) places.push_back(place);
    }
    // Several notes of one verse (or entry) list it once.
    std::sort(places.begin(), places.end());
    places.erase(std::unique(places.begin(), places.end()), places.end());
  }
  fNotesRefList->SetItems(places);
  const int32_t count = static_cast<int32_t>(places.size());
  SetTextUnitCount(count);
  if (fCurrentEntry > count) fCurrentEntry = count;
  return count;
}

void THorizNotesPane::FindEntryForVerse(int32_t verse, int32_t& entry, int32_t& second, bool flag) {
  entry = second = 0;
  if (verse <= 0 || fNotesModule == nullptr) return;
  TProtoVersion* main = DocumentModule();
  TProtoRefList* list = DocumentList(fDoc);
  if (main == nullptr || list == nullptr || fNotesModule->GetNoteCount(main) <= 0) return;
  const std::vector<int64_t> notes = NotesListItems();
  int32_t position = 0;
  bool found = false;
  bool realVerse = true;
  if (!ModuleIsTool(main)) {
    // Back to the nearest earlier item that is a real verse.
    int32_t index = std::min(verse, list->GetCount());
    while (index >= 1 && list->GetRef(index, false) >= kFirstNonVerseRef) --index;
    if (index < 1 && list->GetCount() > 1 && list->GetRef(2, false) < kFirstNonVerseRef) index = 2;
    realVerse = index >= 1;
    position = SortedPlace(notes, realVerse ? list->GetRef(index, false) : 0, found);
  } else {
    const int64_t ref = list->GetRef(std::min(verse, list->GetCount()), false);
    if (gHorizPaneHooks.noteAtToolEntry != nullptr) {
      int32_t atOrAfter = 0;
      found = gHorizPaneHooks.noteAtToolEntry(fNotesModule, main, ref, atOrAfter);
      position = atOrAfter;
    } else {
      position = SortedPlace(notes, ref, found);
    }
  }
  if (!found) {
    // No note here: the nearest earlier one, unless only an exact note will do.
    if (flag || !realVerse) return;
    --position;
  }
  entry = second = std::max(position, 0);
}

void THorizNotesPane::StepSize(bool smaller) {
  TPaneDisplayRec* display = GetDisplayRec();
  if (display == nullptr) return;
  const bool standardized =
      gHorizPaneHooks.notesStandardizeFonts == nullptr || gHorizPaneHooks.notesStandardizeFonts();
  const bool stepped = standardized
                           ? StepWithinRange(display->size, smaller, kPaneSizeStepMin, kPaneSizeStepMax)
                           : StepWithinRange(display->sizeoffset, smaller, 1, kNotesSizeOffsetMax);
  if (!stepped) {
    ErrorBeep();
    return;
  }
  AfterSizeStep();
}

void THorizNotesPane::SetModule(const std::string& moduleName, const QuorvaEvent* event) {
  TProtoUserNotes* notes = nullptr;
  if (!moduleName.empty())
    notes = gHorizPaneHooks.openNotes != nullptr ? gHorizPaneHooks.openNotes(moduleName)
                                                  : GetUserNotesModule(moduleName, 0);
  if (notes == nullptr && !moduleName.empty()) {
    RestoreModulePopup();
    return;
  }
  if (notes != fNotesModule && gTextPaneHooks.resetHeader != nullptr) gTextPaneHooks.resetHeader(this);
  TProtoUserNotes* oldNotes = fNotesModule;
  const int32_t oldEntry = fCurrentEntry;
  fNotesModule = notes;
  if (TPaneText* text = PaneTextOfPane(this); text != nullptr && notes != nullptr) text->fUnicode = notes->fIsUTF8;
  UpdatePosition(true, true, true, fTextIndex, 0, 0);
  if (fDoc != nullptr) fDoc->SyncWithPane(true);
  if (ScrollToUnit(fCurrentEntry, false, false, false, true)) {
    if (notes != nullptr) AddRecentModule(kRecentNotesKind, notes->GetModuleName());
    if (fDoc != nullptr) fDoc->SetWindowChanged();
  } else {
    fNotesModule = oldNotes;
    fCurrentEntry = oldEntry;
    RebuildNotesList();
    fCurrentEntry = oldEntry;
    RestoreModulePopup();
    ScrollToUnit(fCurrentEntry, false, false, false, true);
  }
  if (TQuorvaView* view = GetView()) {
    view->Invalidate();
    view->ArrangeControls();
  }
}

void THorizNotesPane::DoItemHit(int16_t item, const QuorvaEvent& event) {
  if (item != kPaneModulePopupItem) {
    THorizPane::DoItemHit(item, event);
    return;
  }
  std::string name;
  if (TQuorvaView* view = GetView()) {
    std::u16string shown;
    GetItemTextW(view, kPaneModulePopupItem, shown);
    name = UStrToMacRoman(shown);
  }
  SetModule(name, &event);
  if (gTextPaneHooks.resetHeader != nullptr) gTextPaneHooks.resetHeader(this);
}

TProtoPane* MakeHorizPaneOfKind(TProtoPaneDoc* doc, int32_t kind) {
  switch (kind) {
    case kHorizToolPane:
      return new THorizHelpsPane(doc);
    case kHorizNotesPane:
      return new THorizNotesPane(doc);
    default:
      return nullptr;
  }
}
