#include "panes/textwindow/pane_doc.h"

#include <algorithm>
#include <cmath>

#include "app/core/registries.h"
#include "controls/control_factory.h"
#include "framework/documents/item_operations.h"
#include "foundation/setting_descriptors.h"
#include "foundation/settings_cache.h"
#include "framework/target/target_application.h"
#include "modules/entry/module_entry.h"
#include "modules/text/proto_version.h"
#include "modules/text/ref_list.h"
#include "modules/text/verse_match.h"
#include "modules/text/verse_table.h"
#include "modules/text/version.h"
#include "panes/core/proto_pane.h"
#include "panes/document/horiz_panes.h"
#include "panes/document/pane_layout.h"
#include "panes/document/text_pane.h"
#include "panes/document/pane_header_menu_hooks.h"
#include "panes/graphic/pane_view_classes.h"
#include "panes/lookup/pane_lookup.h"
#include "panes/navigation/goto_info.h"
#include "panes/panetext/pane_highlight_routines.h"
#include "panes/panetext/pane_text.h"
#include "panes/textwindow/pane_doc_saved_panes.h"
#include "panes/textwindow/pane_doc_session.h"
#include "panes/userfiles/user_file_name_dialogs.h"
#include "settings/records/pane_display_rec.h"

TPaneDocHooks gPaneDocHooks;

namespace {

constexpr int32_t kPlainVerseLimit = 0x7fff;

bool IsGraphicDocPane(int32_t kind) {
  return kind == kSyntaxTreePane || kind == kDiagramPane || kind == kInfoPane || kind == kAlignmentPane;
}

int32_t KindOf(TProtoPane* pane) { return pane != nullptr ? pane->GetPaneKind() : 0; }

// A verse of one text in another's numbering; texts of another corpus never
// convert.
bool ConvertBetweenTexts(const TProtoVersion* from, const TProtoVersion* to, int32_t& verse) {
  if (from == nullptr || to == nullptr) return false;
  if (from == to) return true;
  if (from->fCorpus != to->fCorpus) return false;
  bool ok = false;
  ConvertVerse(from->fVsMatch.get(), verse, to->fVsTable.get(), to->fVsMatch.get(), ok);
  return ok;
}

TProtoVersion* OpenTextByName(const std::string& name) {
  if (gPaneDocHooks.openText != nullptr) return gPaneDocHooks.openText(name);
  return GetTextModule(name, kOpenMayLocate);
}

}  // namespace

std::string LegacyTextFontFamily(int16_t language, int16_t displayLanguage) {
  if (displayLanguage == 10) return "Orthane";
  switch (language) {
    case 2: return "Corvessa";
    case 3: return "Tamberin";
    case 6: return "Qubrith";
    case 7: return "Fennari";
    case 8: return "Tobrenn";
    default: return {};
  }
}

// ---- construction -------------------------------------------------------------------

TPaneDoc::TPaneDoc(TQuorvaModel* owner, int16_t kind, TProtoVersion* mainModule, TDocument* source, bool quiet)
    : TGoToDoc(owner, kind, "", 12, 0, quiet), fSourceDoc(source) {
  fMainModule = mainModule;
  fCurrentList = std::make_unique<TRefList>(mainModule);
  fPreviousList = std::make_unique<TRefList>(mainModule);
  // A new window reads its whole text until a window kind installs a list.
  fCurrentList->Clear(true);
  fPreviousList->Clear(true);
  SetDefaultDisplay();
  FinishGoToDocCreation(mainModule);
  if (TQuorvaView* view = GetView()) {
    // The window's scroll bar: the wheel, Page Up and Page Down move the
    // current pane's text through it.
    view->SetupControls();
    if (GetDocKind() != kEntryTextBrowser && mainModule != nullptr) {
      CreateItemControls(view, kPaneDocModulePopupItem, kPaneDocModulePopupItem);
      ShowItem(view, kPaneDocModulePopupItem, true);
    }
    CreateItemControls(view, kPaneDocAddPaneItem, kPaneDocAddPaneItem);
    CreateItemControls(view, kPaneDocAllHorizontalItem, kPaneDocAllHorizontalItem);
    ResetPaneDocButtons(view);
    ShowItem(view, kPaneDocAddPaneItem, true);
    ShowItem(view, kPaneDocAllHorizontalItem, true);
  }
  fUsePrevious = false;
  fSourceDoc = nullptr;
}

TPaneDoc::~TPaneDoc() {
  if (auto* application = dynamic_cast<TTargetApplication*>(gApplication))
    application->ClearCrossHighlightsOnMainThread();
}

TProtoVersion* TPaneDoc::MainText() const { return dynamic_cast<TProtoVersion*>(fMainModule); }

TObj* TPaneDoc::GetVersion() { return fMainModule; }

void TPaneDoc::GetModuleName(std::string& name) {
  name.clear();
  if (TProtoVersion* text = MainText()) name = text->GetModuleName();
}

TObj* TPaneDoc::GetRefList() { return fCurrentList.get(); }

void TPaneDoc::GetRefCount(int32_t& count) { count = fCurrentList != nullptr ? fCurrentList->GetCount() : 0; }

void TPaneDoc::GetLanguage(int16_t& language) {
  language = 1;
  if (UsesModuleLanguage())
    if (TProtoVersion* text = MainText()) language = text->fLang;
}

bool TPaneDoc::UsesModule(TObj* module, bool flag) {
  if (module == nullptr) return false;
  if (module == fMainModule || module == fPreviousMainModule) return true;
  if (fCurrentList != nullptr && module == fCurrentList->GetVersion()) return true;
  if (TGoToDoc::UsesModule(module, flag)) return true;
  auto* named = dynamic_cast<TProtoModule*>(module);
  for (int32_t n = 1; n <= GetPaneCount(); ++n) {
    TProtoPane* pane = GetPane(n);
    if (pane == nullptr) continue;
    if (pane->fModule == module) return true;
    if (named != nullptr && pane->UsesModule(named->GetModuleName())) return true;
  }
  return false;
}

// ---- reference lists ----------------------------------------------------------------

std::unique_ptr<TRefList> TPaneDoc::MakeRefList(TProtoVersion* module) {
  auto list = std::make_unique<TRefList>(module);
  if (fCurrentList->fEntireModule && !fUsePrevious) {
    list->FillEntireModule();
    return list;
  }
  TRefList* source = fUsePrevious ? fPreviousList.get() : fCurrentList.get();
  TProtoVersion* main = MainText();
  std::vector<int64_t> refs;
  for (int32_t n = 1; n <= source->GetCount(); ++n) {
    int64_t ref = source->RefAt(n);
    if (module == main) {
      refs.push_back(ref);
      continue;
    }
    int32_t verse = static_cast<int32_t>(ref);
    if (ref < kPlainVerseLimit && ConvertBetweenTexts(main, module, verse)) refs.push_back(verse);
  }
  list->SetItems(refs);
  return list;
}

int32_t TPaneDoc::VerseAtOrBefore(int32_t position) {
  const int32_t count = fCurrentList != nullptr ? fCurrentList->GetCount() : 0;
  if (count == 0) return 0;
  position = std::clamp(position, 1, count);
  while (position > 1 && fCurrentList->RefAt(position) >= kPlainVerseLimit) --position;
  return static_cast<int32_t>(fCurrentList->RefAt(position));
}

bool TPaneDoc::GetPositionVerse(int32_t position, int32_t& verse) {
  verse = 0;
  const int32_t count = fCurrentList != nullptr ? fCurrentList->GetCount() : 0;
  if (position < 1 || position > count) return false;
  const int64_t ref = fCurrentList->RefAt(position);
  if (ref >= kPlainVerseLimit) return false;
  verse = static_cast<int32_t>(ref);
  return true;
}

void TPaneDoc::SetDefaultDisplay() {
  fWindowDisplay = std::make_unique<TVerseDisplayRec>();
  auto* text = dynamic_cast<TVersion*>(fMainModule);
  if (text != nullptr && text->fVerseDisplay != nullptr) fWindowDisplay->Assign(*text->fVerseDisplay);
  TProtoVersion* main = MainText();
  if (main != nullptr && !main->IsUnicode()) {
    const std::string family = LegacyTextFontFamily(main->fLang, main->fDisplay);
    if (!family.empty()) fWindowDisplay->font = family;
  }
}

// ---- following a linked window ------------------------------------------------------

int32_t TPaneDoc::FindFollowPosition(int32_t target) {
  const int32_t count = fCurrentList != nullptr ? fCurrentList->GetCount() : 0;
  if (count == 0) return 0;
  auto plain = [&](int32_t n) { return fCurrentList->RefAt(n) < kPlainVerseLimit; };
  // Blocks of 100 find where to start; the last plain verse of a block
  // tells whether the target lies in it.
  int32_t blockStart = 1;
  int32_t blockEnd = std::min(count, 100);
  while (true) {
    int32_t last = blockEnd;
    while (last > blockStart && !plain(last)) --last;
    if (plain(last) && fCurrentList->RefAt(last) >= target) break;
    if (blockEnd + 100 > count) {
      blockStart = blockEnd + 1;
      break;
    }
    blockStart = blockEnd + 1;
    blockEnd += 100;
  }
  int32_t found = 0;
  for (int32_t n = std::min(blockStart, count); n <= count; ++n)
    if (plain(n) && fCurrentList->RefAt(n) >= target) {
      found = n;
      break;
    }
  // Past the list's end: its last position.
  if (found == 0) return count;
  if (fCurrentList->RefAt(found) == target || found == 1) return found;
  const int32_t current = GetCurrentVerse();
  if (found == current || found == current + 1) return 0;
  return found - 1;
}

void TPaneDoc::FollowLinkedDoc(TEntryDoc* source, int32_t position) {
  if (source == nullptr || source == this) return;
  auto* other = dynamic_cast<TPaneDoc*>(source);
  TProtoVersion* main = MainText();
  if (other == nullptr || other->MainText() == nullptr || main == nullptr) return;
  if (other->MainText()->fCorpus != main->fCorpus) return;
  int32_t verse = other->VerseAtOrBefore(position);
  if (verse == 0 || !ConvertBetweenTexts(other->MainText(), main, verse)) return;
  const int32_t target = FindFollowPosition(verse);
  if (target != 0 && target != GetCurrentVerse()) ScrollToPosition(target, true, false, true, false);
}

// ---- switching the main module ------------------------------------------------------

void TPaneDoc::ChooseModule(const std::string& moduleName, const QuorvaEvent& event) {
  if (GetDocKind() == kEntrySearchTab) return;
  SetModuleByName(moduleName);
}

void TPaneDoc::SetModuleByName(const std::string& name) {
  TProtoVersion* old = MainText();
  if (old != nullptr && old->GetModuleName() == name) return;
  TProtoVersion* text = OpenTextByName(name);
  if (text != nullptr && old != nullptr) {
    fPreviousMainModule = old;
    const int32_t verse = VerseAtOrBefore(GetCurrentVerse());
    // The visited places follow the new numbering; a place the new text
    // lacks is dropped.
    if (fGoToInfo != nullptr) {
      TLongIntArray& history = fGoToInfo->fHistory;
      for (int32_t n = history.Count(); n >= 1; --n) {
        int32_t ref = history.Get(n);
        if (ref < kPlainVerseLimit && ConvertBetweenTexts(old, text, ref)) {
          history.Put(ref, n);
        } else {
          history.Delete(n);
          if (fGoToInfo->fHistoryIndex >= n && fGoToInfo->fHistoryIndex > 0) --fGoToInfo->fHistoryIndex;
        }
      }
    }
    // The list is carried over while the old text is still the main one.
    auto list = MakeRefList(text);
    fMainModule = text;
    SetMainModule(text, old);
    ValidateOptionsForModule(text);
    const bool entire = fCurrentList->fEntireModule;
    fCurrentList = std::move(list);
    if (entire) fCurrentList->Clear(true);
    fPreviousList = std::make_unique<TRefList>(text);
    fPreviousList->Assign(*fCurrentList);
    if (fGoToInfo != nullptr)
      if (auto* info = dynamic_cast<TGoToInfo*>(fGoToInfo)) info->fText = text;
    int32_t converted = verse;
    int32_t position = GetCurrentVerse();
    if (verse != 0 && ConvertBetweenTexts(old, text, converted)) {
      int32_t found = 0;
      if (fCurrentList->FindRef(found, converted) && found > 0) position = found;
    }
    for (int32_t n = 1; n <= GetPaneCount(); ++n)
      if (KindOf(GetPane(n)) == kTextPane)
        if (TQuorvaView* view = GetPane(n)->GetView()) view->Invalidate();
    fPreviousMainModule = nullptr;
    if (position > 0) ScrollToPosition(position, true, false, false, false);
  }
  ResetMenuFlags(true);
}

// ---- panes --------------------------------------------------------------------------

void TPaneDoc::MakePane(int32_t kind, TProtoPane*& pane) {
  pane = nullptr;
  if (kind == kHorizToolPane || kind == kHorizNotesPane) {
    pane = gPaneDocHooks.makeSidePane != nullptr ? gPaneDocHooks.makeSidePane(this, kind)
                                                 : MakeHorizPaneOfKind(this, kind);
    return;
  }
  if (IsGraphicDocPane(kind)) {
    pane = MakeGraphicPaneOfKind(this, kind);
    return;
  }
  pane = MakeTextPaneOfKind(this, kTextPane);
}

int32_t TPaneDoc::InitPane(TProtoPane* pane, int32_t moduleIndex, bool secondGroup, TProtoVersion* module,
                           double heightShare, double widthShare) {
  if (pane == nullptr) return 0;
  const int32_t kind = pane->GetPaneKind();
  if (kind == kTextPane) {
    if (auto* text = dynamic_cast<TPane*>(pane)) {
      text->Init(module != nullptr ? module : MainText(), true, widthShare, heightShare, secondGroup, 0);
      int32_t count = 0;
      GetRefCount(count);
      text->SetTextUnitCount(count);
    }
  } else if (kind == kHorizToolPane || kind == kHorizNotesPane) {
    if (gPaneDocHooks.initSidePane != nullptr)
      gPaneDocHooks.initSidePane(pane, module, secondGroup, heightShare, widthShare);
    else if (auto* tool = dynamic_cast<THorizHelpsPane*>(pane))
      tool->Init(module, widthShare, heightShare, secondGroup, 0);
    else if (auto* notes = dynamic_cast<THorizNotesPane*>(pane))
      notes->Init(notes->fNotesModule, widthShare, heightShare, secondGroup, 0);
  }
  // Graphic panes are set up by their own layer when made.
  return 0;
}

std::unique_ptr<TSavedPaneServices> TPaneDoc::MakePaneServices() {
  return std::make_unique<TTextWindowPaneServices>(this);
}

void TPaneDoc::WritePaneInfo(TFile* file, bool& error) {
  auto services = MakePaneServices();
  ::WritePaneInfo(this, *services, file, error);
}

void TPaneDoc::ReadPaneInfo(int32_t paneCount, int32_t splitIndex, bool& error, TFile* file, int32_t version) {
  // The panes are rebuilt into an empty window.
  if (GetPaneCount() > 0) return;
  auto services = MakePaneServices();
  fKeepReading = true;
  ::ReadPaneInfo(this, *services, paneCount, splitIndex, error, fKeepReading, file, version);
}

bool TPaneDoc::SelectionHasHilite() { return ::SelectionHasHilite(this); }

bool TPaneDoc::CompareAllowed() const {
  return CountComparablePanes(const_cast<TPaneDoc*>(this), 2) >= 2;
}

int32_t TPaneDoc::CountPanesOfKind(int32_t kind) const {
  int32_t count = 0;
  for (int32_t n = 1; n <= GetPaneCount(); ++n)
    if (KindOf(GetPane(n)) == kind) ++count;
  return count;
}

void TPaneDoc::ShowMainModuleHilites() {
  for (int32_t n = 1; n <= GetPaneCount(); ++n) {
    TProtoPane* pane = GetPane(n);
    if (KindOf(pane) != kTextPane || pane->fModule != fMainModule || pane->GetDisplayRec() == nullptr) continue;
    pane->GetDisplayRec()->hideversehilite = false;
    pane->GetDisplayRec()->hidewordhilite = false;
  }
}

bool TPaneDoc::CanCloseCurrentPane() const {
  if (GetPaneCount() <= 1 || fCurrentPane == nullptr) return false;
  if (fSplitIndex > 0 && GetPaneIndex(fCurrentPane) < fSplitIndex) return GetFirstGroupCount() >= 2;
  return true;
}

int16_t TPaneDoc::GetMinWindowExtent(bool vertical) {
  if (vertical) {
    if (fAllHorizontal) {
      double smallest = 1.0;
      for (int32_t n = 1; n <= GetPaneCount(); ++n)
        if (TProtoPane* pane = GetPane(n)) smallest = std::min(smallest, pane->fWidthShare);
      if (smallest <= 0.0) smallest = 1.0;
      return static_cast<int16_t>(200 + std::lround(32.0 / smallest));
    }
    return HasPaneSplit() ? 400 : 300;
  }
  double share = GetSmallestPaneShare(this, false);
  if (HasPaneSplit()) share = std::min(share, GetSmallestPaneShare(this, true));
  if (share <= 0.0) share = 1.0;
  const long extent = std::lround(160.0 / share);
  long total = extent;
  auto* source = dynamic_cast<TPaneDoc*>(fSourceDoc);
  if (source != nullptr && source->GetDocKind() != kEntryTextBrowser) {
    for (int32_t n = 1; n <= source->GetPaneCount(); ++n) {
      TProtoPane* pane = source->GetPane(n);
      if (KindOf(pane) == kTextPane && (pane->fModule == nullptr || pane->fModule != fMainModule)) total += extent;
    }
  }
  return static_cast<int16_t>(std::min<long>(total, INT16_MAX));
}

bool TPaneDoc::DoMenuCommand(int16_t command) {
  switch (command) {
    case 25:
    case 325:
      if (CanCloseCurrentPane()) {
        if (command == 325) {
          // Closed at the next idle turn, after the menu has gone.
          fPaneToClose = fCurrentPane;
          fCloseOtherPanes = false;
        } else {
          RequestPaneClose(nullptr, false);
        }
      }
      return true;
    case 518:
      if (auto* application = dynamic_cast<TApplication*>(gApplication)) application->DoMenuCommand(138, 4);
      return true;
    case -2:
      DoItemHit(kPaneDocHoverPickOptionsItem, QuorvaEvent{});
      return true;
    case -1:
      ToggleHoverPick();
      return true;
    default:
      return TGoToDoc::DoMenuCommand(command);
  }
}

// ---- position -----------------------------------------------------------------------

void TPaneDoc::MakeGoToInfo(TObj* module, TProtoGoToInfo*& info) {
  info = new TGoToInfo(this, dynamic_cast<TProtoVersion*>(module));
}

void TPaneDoc::ResetGoToBar(bool reset) {
  if (auto* info = dynamic_cast<TGoToInfo*>(fGoToInfo)) info->fText = MainText();
  TGoToDoc::ResetGoToBar(reset);
}

void TPaneDoc::ShowRefIndex(int32_t position, bool fromPane) {
  int32_t verse = 0;
  bool found = false;
  TProtoPane* current = fCurrentPane;
  const int32_t kind = KindOf(current);
  if (fromPane && current != nullptr && IsGraphicDocPane(kind)) {
    if (kInfoPane != kind) {
      int32_t unit = current->GetCurrentIndex() - kPlainVerseLimit;
      if (current->GetCurrentIndex() >= 1 && fCurrentList->GetCount() > 0) {
        TProtoVersion* paneText = current->fModule;
        found = paneText == nullptr || ConvertBetweenTexts(paneText, MainText(), unit);
        verse = unit;
      }
    }
  } else if (fromPane && (kind == kHorizToolPane || kind == kHorizNotesPane)) {
    found = gPaneDocHooks.sidePaneVerse != nullptr && gPaneDocHooks.sidePaneVerse(current, position, verse);
    current->UpdatePosition(false, false, false, position, 0, current->GetTextIndex());
  } else {
    found = GetPositionVerse(position, verse);
  }
  std::string label;
  TProtoVersion* text = MainText();
  if (found && text != nullptr && verse < kPlainVerseLimit) {
    text->GetVerseRefText(static_cast<int16_t>(verse), label);
    while (!label.empty() && label.back() == ' ') label.pop_back();
    while (!label.empty() && label.front() == ' ') label.erase(label.begin());
  }
  if (fGoToInfo != nullptr) fGoToInfo->SetGoToText(0, false, label, false);
  if (found && GetZoomedPane() == nullptr) FollowLinks(this, position);
}

int32_t TPaneDoc::FindVerseOrBookNeighbour(int32_t verse) {
  const int32_t count = fCurrentList != nullptr ? fCurrentList->GetCount() : 0;
  if (count == 0) return 0;
  int32_t index = 0;
  if (fCurrentList->FindRef(index, verse) && index >= 1) return index;
  // The entry before the verse's place in the list, when in the same book.
  int32_t before = 0;
  for (int32_t n = 1; n <= count; ++n) {
    const int64_t ref = fCurrentList->RefAt(n);
    if (ref >= kPlainVerseLimit) continue;
    if (ref > verse) break;
    before = n;
  }
  TProtoVersion* text = MainText();
  if (before == 0 || text == nullptr || text->fVsTable == nullptr) return 0;
  int32_t book = 0, neighbourBook = 0;
  text->fVsTable->GetBookOfVerse(static_cast<int16_t>(verse), book);
  text->fVsTable->GetBookOfVerse(static_cast<int16_t>(fCurrentList->RefAt(before)), neighbourBook);
  return book == neighbourBook && book != 0 ? before : 0;
}

void TPaneDoc::ScrollToPosition(int32_t position, bool scroll, bool fromText, bool following, bool update) {
  TProtoPane* current = fCurrentPane;
  const int32_t kind = KindOf(current);
  const bool side = kind == kHorizToolPane || kind == kHorizNotesPane;
  if (!side || (scroll && !fromText)) {
    TGoToDoc::ScrollToPosition(position, scroll, fromText, following, update);
    return;
  }
  if (following || update) return;
  int32_t verse = 0;
  int32_t found = 0;
  if (gPaneDocHooks.sidePaneVerse != nullptr && gPaneDocHooks.sidePaneVerse(current, position, verse))
    found = FindVerseOrBookNeighbour(verse);
  if (kind == kHorizToolPane) {
    if (found > 0) {
      current->UpdatePosition(false, false, false, found, 0, current->GetCurrentIndex());
      TGoToDoc::ScrollToPosition(found, scroll, fromText, true, false);
    }
    ShowRefIndex(position, true);
    return;
  }
  if (found > 0 && found != GetCurrentVerse()) {
    current->UpdatePosition(false, false, false, found, 0, current->GetCurrentIndex());
    TGoToDoc::ScrollToPosition(found, scroll, fromText, true, false);
  }
  if (found > 0 && GetCurrentVerse() != found) ShowRefIndex(position, true);
}

// ---- registration -------------------------------------------------------------------

bool NotesPaneVerse(TProtoPane* pane, int32_t position, int32_t& verse) {
  verse = 0;
  auto* notes = dynamic_cast<THorizNotesPane*>(pane);
  TProtoVersion* main = notes != nullptr ? notes->DocumentModule() : nullptr;
  if (main == nullptr || main->IsToolModule()) return false;
  const std::vector<int64_t> places = notes->NotesListItems();
  if (position < 1 || position > static_cast<int32_t>(places.size())) return false;
  const int64_t place = places[static_cast<size_t>(position) - 1];
  if (place == 0 || place >= kFirstNonVerseRef) return false;
  verse = static_cast<int32_t>(place);
  return true;
}

void InstallTextWindowClasses() {
  InstallTextWindowSessionRecords();
  gTextPaneHooks.documentDisplay = [](TProtoPaneDoc* doc) -> const TVerseDisplayRec* {
    auto* window = dynamic_cast<TPaneDoc*>(doc);
    return window != nullptr ? window->GetWindowDisplay() : nullptr;
  };
  // A zoomed window is unzoomed around a pane's module change and zoomed
  // again after it.
  gTextPaneHooks.leaveZoomLayout = [](TProtoPane* pane, bool restore) {
    auto* window = pane != nullptr ? dynamic_cast<TPaneDoc*>(pane->fDoc) : nullptr;
    if (window == nullptr) return;
    if (auto* application = dynamic_cast<TApplication*>(gApplication)) application->ZoomPane(window);
  };
  // After a module change the header's buttons follow the new module.
  if (gTextPaneHooks.resetHeader == nullptr)
    gTextPaneHooks.resetHeader = [](TProtoPane* pane) {
      if (pane == nullptr) return;
      UpdateInterlinearButton(pane);
      if (TQuorvaView* view = pane->GetView()) {
        view->ArrangeControls();
        view->Invalidate();
      }
    };
  // The combined-text popup offers the texts the pane's own text lacks.
  if (gCombinedCandidatesHook == nullptr) gCombinedCandidatesHook = &CombinedTextCandidates;
  if (gPaneDocHooks.sidePaneVerse == nullptr) gPaneDocHooks.sidePaneVerse = &NotesPaneVerse;
  // The action menu's edits go through the window's caret editing.
  if (gPaneEditAtCaretHook == nullptr)
    gPaneEditAtCaretHook = [](TProtoPane* pane, int16_t key) {
      auto* window = pane != nullptr ? dynamic_cast<TPaneDoc*>(pane->fDoc) : nullptr;
      if (window == nullptr) return;
      window->SetCurrentPane(pane);
      window->EditTextAtCaret(key);
    };
  if (gPaneDocHooks.hasNotesFile == nullptr)
    gPaneDocHooks.hasNotesFile = [] { return gUserNotesNamesHook != nullptr && !gUserNotesNamesHook().empty(); };
  if (gPaneDocHooks.beginNewNotesFile == nullptr)
    gPaneDocHooks.beginNewNotesFile = [](TPaneDoc* doc) { BeginNewUserNotesFile(doc, false); };
  RegisterDocumentClass(kEntryReference,
                        [](TQuorvaModel* owner) -> TDocument* { return MakeTextWindow(owner, nullptr); });
}
