#include "panes/document/text_pane.h"

#include <memory>

#include "foundation/setting_descriptors.h"
#include "foundation/settings_cache.h"
#include "foundation/string_arrays.h"
#include "foundation/text_convert.h"
#include "foundation/threads.h"
#include "framework/application/application.h"
#include "framework/documents/item_operations.h"
#include "framework/services/module_titles.h"
#include "framework/services/recent_modules.h"
#include "highlights/color_hilite.h"
#include "highlights/hilite_apply.h"
#include "highlights/hilite_data.h"
#include "highlights/hilite_files.h"
#include "highlights/hilite_selection.h"
#include "modules/text/proto_version.h"
#include "modules/text/ref_list.h"
#include "modules/text/version.h"
#include "panes/core/pane_procedures.h"
#include "panes/core/proto_pane_doc.h"
#include "panes/core/proto_pane_view.h"
#include "panes/core/verse_notes.h"
#include "panes/document/pane_header_controls.h"
#include "panes/document/pane_layout.h"
#include "panes/lookup/book_lists.h"
#include "panes/lookup/pane_lookup.h"
#include "panes/panetext/combined_texts.h"
#include "panes/panetext/pane_highlight_routines.h"
#include "panes/panetext/pane_module_menus.h"
#include "panes/panetext/pane_text.h"
#include "panes/panetext/pane_text_factory.h"
#include "panes/panetext/pane_text_hooks.h"
#include "platform/fonts/script_fonts.h"
#include "platform/text/text_services.h"
#include "platform/windows/view.h"
#include "settings/records/pane_display_rec.h"
#include "text/layout/text_object.h"
#include "text/user/text_rows.h"

TTextPaneHooks gTextPaneHooks;

namespace {

// The document kind of parallel windows: their panes keep their own module.
constexpr int16_t kParallelTextDocKind = 7;
// The window's title item.
constexpr int16_t kDocTitleItem = 2;
// Kind of the recently used texts.
constexpr int16_t kRecentTextKind = 2;
// Values of a reference list from here on are book positions, not verses.
constexpr int32_t kFirstBookPosition = 32767;

bool HasHeaderControls(int32_t kind) { return kind != kHorizParallelPane && kind != kTextBrowserPane; }

TPaneText* PaneTextOf(TProtoPane* pane) { return dynamic_cast<TPaneText*>(pane->GetPaneText()); }

TProtoVersion* MainModuleOf(TProtoPaneDoc* doc) {
  auto* list = doc != nullptr ? dynamic_cast<TProtoRefList*>(doc->GetRefList()) : nullptr;
  return list != nullptr ? dynamic_cast<TProtoVersion*>(list->fModule) : nullptr;
}

// The selection of a pane's text as the highlight checks read it: offsets
// count in a unit's display text, whose inserted pieces (labels, headings)
// hold no highlight.
class TPaneSelection : public THiliteSelectionText {
 public:
  explicit TPaneSelection(TProtoPane* pane) : fPane(pane), fText(pane->GetPaneText()) {}
  void GetHiliteSelection(int32_t& firstUnit, int32_t& start, int32_t& lastUnit, int32_t& stop) const override {
    firstUnit = fText->fSelStartVerse;
    start = fText->fSelStartOffset;
    lastUnit = fText->fSelEndVerse;
    stop = fText->fSelEndOffset;
  }
  bool IsInInsertedRun(int32_t verse, int32_t displayPos) const override {
    TMultiText* row = nullptr;
    int32_t at = 0;
    if (!Locate(verse, displayPos, row, at)) return false;
    // The unit's inserted pieces count from the unit's start, not the row's.
    return CountInsertedBefore(displayPos + 1, verse, *row) > CountInsertedBefore(displayPos, verse, *row);
  }
  int32_t ToStoredPosition(int32_t verse, int32_t displayPos) const override {
    TMultiText* row = nullptr;
    int32_t at = 0;
    if (!Locate(verse, displayPos, row, at)) return displayPos;
    return displayPos - CountInsertedBefore(displayPos, verse, *row);
  }
  void GetWordBounds(int32_t verse, int32_t pos, int32_t& wordStart, int32_t& wordStop) const override {
    wordStart = wordStop = pos;
    TMultiText* row = nullptr;
    int32_t at = 0;
    if (!Locate(verse, pos, row, at) || row->Text(1) == nullptr) return;
    int32_t start = 0, end = 0;
    row->Text(1)->WordBounds(at, start, end, false);
    wordStart = start - (at - pos);
    wordStop = end - (at - pos);
  }

 private:
  // The row that shows the unit and the position in its text.
  bool Locate(int32_t unit, int32_t offset, TMultiText*& row, int32_t& at) const {
    TText* text = nullptr;
    TUnitPositionRec position;
    if (!FindUnitInPaneText(fPane, fText, unit, text, position, &row) || row == nullptr) return false;
    at = position.startChar + offset;
    return true;
  }
  TProtoPane* fPane;
  TUserTextGrp* fText;
};

}  // namespace

TPane::TPane(TProtoPaneDoc* doc, int32_t kind) : TProtoPane(doc, kind) {}

TPane::~TPane() = default;

void TPane::Init(TProtoVersion* module, bool addRecent, double widthShare, double heightShare, bool secondGroup,
                 int16_t thirdSize) {
  InitPane(module, true, widthShare, heightShare, secondGroup);
  fThirdSize = thirdSize;
  AttachPaneText(this);
  if (HasHeaderControls(GetPaneKind())) SetupPaneHeaderControls(this);
  const bool paused = gTextPaneHooks.longRunActive != nullptr && gTextPaneHooks.longRunActive();
  if (addRecent && module != nullptr && IsMainThread() && !paused)
    AddRecentModule(kRecentTextKind, module->GetModuleName());
}

int32_t TPane::GetPaneKind() { return TProtoPane::GetPaneKind(); }

void TPane::LoadDisplaySettings(bool fromDocument) {
  TPaneDisplayRec* display = GetDisplayRec();
  if (display == nullptr) return;
  display->SetDefaults();
  const TPaneDisplayRec* source = nullptr;
  if (fromDocument && gTextPaneHooks.documentDisplay != nullptr) source = gTextPaneHooks.documentDisplay(fDoc);
  if (source == nullptr)
    if (auto* text = dynamic_cast<TVersion*>(fModule); text != nullptr && text->fVerseDisplay) source = text->fVerseDisplay.get();
  if (source != nullptr) display->Assign(*source);
  if (fModule != nullptr && !fModule->IsUnicode()) {
    const int16_t language = fModule->fLang;
    switch (language) {
      case kModuleLanguageSecondGreek:
      case kModuleLanguageGreek:
      case kModuleLanguageHebrew:
      case kModuleLanguageSyriac:
      case kModuleLanguageArabic:
      case kModuleLanguagePaleoHebrew: {
        int16_t size = 0;
        bool rightToLeft = false;
        GetLanguageFontAndSize(language, 12, false, size, display->font, rightToLeft);
        break;
      }
      default: break;
    }
  }
  // A run-on paragraph that fell back to one verse a line gets its own mode back.
  if (TPaneText* text = PaneTextOf(this)) text->SetVersesOnLines(false);
}

void TPane::GetChosenModuleName(std::string& name) {
  name.clear();
  TQuorvaView* view = GetView();
  if (view == nullptr) return;
  std::u16string shown;
  GetItemTextW(view, kPaneModulePopupItem, shown);
  GetModuleDisplayName(UStrToMacRoman(shown), GetPaneKind() == kTextPane ? 1 : 2, name);
}

void TPane::RestoreModulePopup() {
  TQuorvaView* view = GetView();
  if (view == nullptr || !HasItem(view, kPaneModulePopupItem)) return;
  std::string name;
  GetModuleName(name);
  SetItemTextW(view, kPaneModulePopupItem, MacRomanToUStr(name));
}

void TPane::SetModule(const std::string& moduleName, const QuorvaEvent* event) {
  TProtoVersion* module = nullptr;
  if (fDoc == nullptr || !fDoc->OpenPaneModuleByName(moduleName, GetPaneKind(), module) || module == nullptr) {
    RestoreModulePopup();
    return;
  }
  if (module != fModule && gTextPaneHooks.resetHeader != nullptr) gTextPaneHooks.resetHeader(this);
  const bool zoomed = fDoc->GetZoomedPane() != nullptr;
  if (zoomed && gTextPaneHooks.leaveZoomLayout != nullptr) gTextPaneHooks.leaveZoomLayout(this, false);

  const int32_t verse = fDoc->GetCurrentVerse();
  TProtoVersion* oldModule = fModule;
  TProtoVersion* mainModule = MainModuleOf(fDoc);
  std::unique_ptr<TPaneDisplayRec> saved;
  if (GetDisplayRec() != nullptr) saved.reset(dynamic_cast<TPaneDisplayRec*>(GetDisplayRec()->Clone()));

  SetPaneModule(this, module);
  if (TPaneText* text = PaneTextOf(this)) text->AttachToPane(this, text->fTextKind);
  LoadDisplaySettings(false);
  UpdatePaneTextFont(this);
  UpdateInterlinearButton(this);

  if (ScrollToUnit(verse, false, false, false, true)) {
    fDoc->SetWindowChanged();
    for (int32_t n = 1; n <= fDoc->GetPaneCount(); ++n)
      if (TProtoPane* other = fDoc->GetPane(n); other != this && other != nullptr) other->InvalidateUnit(0);
    if (fDoc->GetPane(1) == this && event != nullptr) fDoc->ChooseModule(moduleName, *event);
    AddRecentModule(kRecentTextKind, module->GetModuleName());
    if (oldModule != nullptr && oldModule == mainModule && !GetBoolSetting(kSettingAllowSearchPaneToNotDisplay)) {
      // The window follows the pane: to its first real verse from here.
      auto* list = dynamic_cast<TProtoRefList*>(fDoc->GetRefList());
      int32_t position = fDoc->GetCurrentVerse();
      if (list != nullptr)
        while (position < list->GetCount() && list->RefAt(position) >= kFirstBookPosition) ++position;
      if (TQuorvaView* docView = fDoc->GetView(); docView != nullptr && HasItem(docView, kDocTitleItem)) {
        std::string title;
        if (!GetModuleTitle(module->GetModuleName(), title) || title.empty()) title = module->GetModuleName();
        SetItemText(docView, kDocTitleItem, title);
      }
      fDoc->SetModuleByName(module->GetModuleName());
      if (TQuorvaView* docView = fDoc->GetView()) docView->Invalidate();
      if (!fDoc->UsesModuleLanguage()) {
        bool done = false;
        fDoc->DoOKButton(false, false, done);
      }
      fDoc->ScrollToPosition(position, true, false, false, true);
    }
  } else {
    SetPaneModule(this, oldModule);
    if (TPaneText* text = PaneTextOf(this)) text->AttachToPane(this, text->fTextKind);
    if (saved != nullptr && GetDisplayRec() != nullptr) GetDisplayRec()->Assign(*saved);
    UpdatePaneTextFont(this);
    RestoreModulePopup();
    ScrollToUnit(verse, false, false, false, true);
  }
  if (zoomed && gTextPaneHooks.leaveZoomLayout != nullptr) gTextPaneHooks.leaveZoomLayout(this, true);
  if (TQuorvaView* view = GetView()) {
    view->Invalidate();
    view->ArrangeControls();
  }
}

void TPane::StepSize(bool smaller) {
  TPaneDisplayRec* display = GetDisplayRec();
  if (display == nullptr) return;
  const int16_t text = GetTextSize();
  if (display->refsize == 0) display->refsize = text;
  const int16_t ref = display->refsize;
  const bool allowed = smaller ? text > kPaneSizeStepMin && ref > kPaneSizeStepMin
                               : text < kPaneSizeStepMax && ref < kPaneSizeStepMax;
  if (!allowed) {
    ErrorBeep();
    return;
  }
  const int16_t step = smaller ? -1 : 1;
  display->size = static_cast<int16_t>(text + step);
  display->refsize = static_cast<int16_t>(ref + step);
  // The selection outlives the rows that are built again.
  TUserTextGrp* paneText = GetPaneText();
  int32_t startVerse = 0, startOffset = 0, endVerse = 0, endOffset = 0;
  bool hadSelection = false;
  if (paneText != nullptr) {
    startVerse = paneText->fSelStartVerse;
    startOffset = paneText->fSelStartOffset;
    endVerse = paneText->fSelEndVerse;
    endOffset = paneText->fSelEndOffset;
    hadSelection = paneText->fHasSelection;
  }
  UpdatePaneTextFont(this);
  if (fDoc != nullptr) ScrollToUnit(fDoc->GetCurrentVerse(), false, false, false, true);
  if (paneText != nullptr) {
    paneText->fSelStartVerse = startVerse;
    paneText->fSelStartOffset = startOffset;
    paneText->fSelEndVerse = endVerse;
    paneText->fSelEndOffset = endOffset;
    paneText->fHasSelection = hadSelection;
  }
  if (fDoc != nullptr) {
    fDoc->SetWindowChanged();
    fDoc->DisablePaneButtons();
  }
  if (TQuorvaView* view = GetView()) view->Invalidate();
}

void TPane::FindUserNotesAt(int32_t verse, TObj* text, TStrArray*& names) {
  auto* module = dynamic_cast<TProtoModule*>(text);
  for (int32_t n = 1; n <= GetOpenNotesFileCount(); ++n) {
    std::string name;
    if (!GetVerseNoteFileName(n, verse, module, name)) continue;
    if (names == nullptr) names = new TStrArray();
    names->Add(name);
  }
}

void TPane::ApplyHilite(int16_t style, int32_t firstUnit, int32_t lastUnit, int32_t start, int32_t end,
                        int32_t value1, int32_t value2, bool& notFound) {
  notFound = false;
  if (gColorHilite == nullptr) return;
  const bool parallel = fDoc != nullptr && fDoc->GetDocKind() == kParallelTextDocKind;
  TProtoRefList* list = nullptr;
  GetRefList(list);
  auto* own = dynamic_cast<TVersion*>(fModule);
  TVersion* text = parallel || list == nullptr ? own : dynamic_cast<TVersion*>(list->fModule);
  if (text == nullptr) text = own;
  if (text == nullptr) return;
  THiliteVerseInfoRec* set = GetVerseHiliteInfo(*gColorHilite, text);
  if (set == nullptr) return;
  const std::string name = own != nullptr ? own->GetModuleName() : text->GetModuleName();
  const bool wholeUnit = value1 != 0;
  const bool single = firstUnit == lastUnit;
  TApplication* app = TheApplication();
  for (int32_t unit = firstUnit; unit <= lastUnit; ++unit) {
    int32_t verse = list != nullptr && list->GetCount() > 0 ? static_cast<int32_t>(list->RefAt(unit)) : unit;
    if (parallel) {
      bool converted = false;
      ConvertReference(verse, converted);
      if (!converted) continue;
    }
    int32_t from = start, to = end;
    ClipRangeToUnit(unit, firstUnit, lastUnit, from, to);
    int32_t index = 1;
    if (set->fAbsRefList.IndexOfVerse(verse, text, index)) {
      bool nothing = false;
      ApplyVerseHilite(*set, name, style, index, verse, from, to, wholeUnit || !single, single, false, nothing);
      if (nothing && single) notFound = true;
    } else if (style != 0) {
      InsertHiliteVerse(*set, style, text, name, index, verse, from, to, wholeUnit || !single, false);
    } else if (single) {
      notFound = true;
    }
    if (app != nullptr) app->RedrawHighlights(unit);
  }
  TPaneDisplayRec* display = GetDisplayRec();
  if (display != nullptr && (display->hideversehilite || display->hidewordhilite)) {
    display->hideversehilite = false;
    display->hidewordhilite = false;
    if (TQuorvaView* view = GetView()) InvalidateItem(view, kPaneTextItem);
  }
}

bool TPane::HiliteSelection(int16_t style) {
  if (GetPaneText() == nullptr) return false;
  TPaneSelection selection(this);
  int32_t firstUnit = 0, lastUnit = 0, start = 0, stop = 0;
  bool wholeUnit = false, ok = false;
  CheckTextHiliteSelection(style, selection, firstUnit, lastUnit, start, stop, wholeUnit, ok);
  if (!ok) return false;
  bool notFound = false;
  ApplyHilite(style, firstUnit, lastUnit, start, stop, wholeUnit ? 1 : 0, 0, notFound);
  bool failed = notFound;
  if (style == 0) {
    TPaneText* text = PaneTextOf(this);
    const bool removed = text != nullptr && gPaneTextHiliteHooks.erasePenMarks != nullptr &&
                         gPaneTextHiliteHooks.erasePenMarks(text, firstUnit, lastUnit, stop, start);
    failed = notFound && !removed;
    if (failed) ErrorBeep();
  }
  if (gColorHilite != nullptr) {
    bool error = false;
    gColorHilite->WriteFile(error);
  }
  return !failed;
}

bool TPane::GetHiliteAt(int32_t unit, int32_t& set, int32_t& entry) {
  return GetTextPaneHiliteAt(this, unit, set, entry);
}

void TPane::FillItemMenu(int16_t item, TMenu* menu) {
  if (menu == nullptr) return;
  if (item != kPaneModulePopupItem) {
    if (gTextPaneHooks.fillHeaderMenu != nullptr) gTextPaneHooks.fillHeaderMenu(this, item, menu);
    return;
  }
  TProtoVersion* main = MainModuleOf(fDoc);
  int16_t corpus = main == nullptr ? 0 : (main->IsToolModule() ? -2 : main->fCorpus);
  const int32_t kind = GetPaneKind();
  int16_t menuKind = kCorpusTextsMenu;
  if (kind == kHorizToolPane)
    menuKind = kCorpusToolsMenu;
  else if (kind == kHorizNotesPane)
    menuKind = kCorpusNotesMenu;
  // The menu keeps the texts that share a book with the window's main text
  // (the menu's filter compares book numbers).
  std::unique_ptr<TIntArray> books(menuKind == kCorpusTextsMenu && main != nullptr ? CopyBookListOf(main) : nullptr);
  const bool current = fDoc != nullptr && fDoc->GetCurrentPane() == this;
  FillTextModuleMenu(fDoc, menu, books.get(), true, current, menuKind, corpus);
}

void TPane::DoItemHit(int16_t item, const QuorvaEvent& event) {
  switch (item) {
    case kPaneModulePopupItem: {
      std::string name;
      GetChosenModuleName(name);
      if (event.shift) {
        AddPaneVersion(this, name, false);
      } else {
        delete fDualModules;
        fDualModules = nullptr;
        SetModule(name, &event);
      }
      UpdateRelatedModulesButton(this);
      if (TQuorvaView* view = GetView()) view->ArrangeControls();
      if (fDoc != nullptr) fDoc->RefreshAfterPaneChange();
      break;
    }
    case kPaneSmallerItem:
    case kPaneLargerItem: {
      const bool smaller = item == kPaneSmallerItem;
      if (event.alt && fDoc != nullptr) {
        for (int32_t n = 1; n <= fDoc->GetPaneCount(); ++n)
          if (TProtoPane* pane = fDoc->GetPane(n)) pane->StepSize(smaller);
      } else {
        StepSize(smaller);
      }
      break;
    }
    case kPaneCloseItem:
      // The header's close button (its title says so): the pane may be freed
      // here, so nothing follows.
      if (fDoc != nullptr) fDoc->RequestPaneClose(this, event.alt);
      break;
    case kPaneInterlinearItem:
      ChooseInterlinear(false);
      break;
    case kPaneDualTextItem:
    case kPaneActionItem:
    case kPaneActionSubmenuItem:
      if (gTextPaneHooks.headerMenuHit != nullptr) gTextPaneHooks.headerMenuHit(this, item, event);
      break;
    default: TProtoPane::DoItemHit(item, event); break;
  }
}

void TPane::RebuildContents() {
  if (auto* text = dynamic_cast<TPaneText*>(GetPaneText())) text->RebuildRows();
  if (GetView() != nullptr) GetView()->Invalidate();
}

void TPane::ChooseInterlinear(bool toggle) {
  if (gTextPaneHooks.chooseInterlinear != nullptr) gTextPaneHooks.chooseInterlinear(this, toggle);
}

TProtoPane* MakeTextPaneOfKind(TProtoPaneDoc* doc, int32_t kind) {
  return kind == kTextPane ? new TPane(doc, kind) : nullptr;
}
