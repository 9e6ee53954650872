#include "search/construct/gram_doc.h"

#include <algorithm>

#include "framework/records/tutorial_events.h"
#include "framework/services/alert_routing.h"
#include "foundation/setting_descriptors.h"
#include "foundation/settings_cache.h"
#include "modules/text/proto_version.h"
#include "panes/panetext/pane_module_menus.h"
#include "panes/tagparse/syntax_labels.h"
#include "search/construct/gram_columns.h"
#include "search/construct/gram_coords.h"
#include "platform/services/alert_utils.h"
#include "platform/windows/dragging.h"
#include "search/construct/gram_info_rec.h"
#include "app/commands/new_windows.h"
#include "framework/documents/hybrid.h"
#include "framework/documents/item_operations.h"
#include "platform/menus/menu_items.h"
#include "platform/menus/menus.h"
#include "platform/text/string_lists.h"
#include "settings/records/module_headers.h"
#include "search/construct/gram_object.h"
#include "search/construct/gram_view.h"
#include "text/user/user_text.h"

TNewGramDocHook gNewGramDocHook = nullptr;
TGramDocHooks gGramDocHooks;
std::atomic<bool> gHitGraphBusy{false};

bool HitGraphBusy() {
  if (gGramDocHooks.hitGraphBusy != nullptr) return gGramDocHooks.hitGraphBusy();
  return gHitGraphBusy.load(std::memory_order_acquire);
}

namespace {
// Open construct windows by number; windows live on the main thread only.
std::vector<TGramDoc*>& OpenGramDocs() {
  static std::vector<TGramDoc*> docs;
  return docs;
}
uint64_t gNextGramWindowID = 1;
}  // namespace

TGramDoc* FindGramDocByID(uint64_t id) {
  for (TGramDoc* doc : OpenGramDocs())
    if (doc->fWindowID == id) return doc;
  return nullptr;
}

namespace {
TQuorvaModel* gNewGramDocOwner = nullptr;
}  // namespace

TGramDocOwnerScope::TGramDocOwnerScope(TQuorvaModel* owner) : fSaved(gNewGramDocOwner) { gNewGramDocOwner = owner; }
TGramDocOwnerScope::~TGramDocOwnerScope() { gNewGramDocOwner = fSaved; }

TGramDoc* NewGramDoc(int16_t kind, TDocument* source, TObj* module, bool recycling, bool useGivenModule,
                     bool restoring) {
  if (gNewGramDocHook == nullptr) return nullptr;
  return gNewGramDocHook(kind, source, module, recycling, useGivenModule, restoring);
}

std::vector<std::string> DepthMenuEntries() {
  std::vector<std::string> entries;
  for (char c = '0'; c <= '8'; ++c) entries.emplace_back(1, c);
  entries.emplace_back(1, static_cast<char>(0xB0));
  return entries;
}

void FillDepthMenu(TMenu* menu) {
  if (menu == nullptr) return;
  for (const std::string& entry : DepthMenuEntries()) AppendMenuItemMac(menu, entry);
}

TGramDoc::TGramDoc(int16_t kind, TDocument* source, TObj* module, bool recycling, bool useGivenModule,
                   bool restoring)
    : TEntryDoc(gNewGramDocOwner, kEntryConstruct, "System", 12, 0, false) {
  // The view was made while only the model base existed: it learns its
  // window now (the entry document told it of itself already).
  if (auto* view = dynamic_cast<TGramDocView*>(GetView())) view->fDoc = this;
  InstallConstructItemMakers();
  fWindowID = gNextGramWindowID++;
  OpenGramDocs().push_back(this);
  fGramKind = (kind >= kGramSimple && kind <= kGramHebrew) ? kind : kGramSimple;
  fSyntaxKind = kSyntaxTellwick;
  if (fGramKind == kGramHebrew) {
    const int16_t setting = gGramDocHooks.hebrewSyntaxSetting != nullptr
                                ? gGramDocHooks.hebrewSyntaxSetting()
                                : static_cast<int16_t>(GetIntSetting(kSettingHebrewSyntaxDatabase));
    if (setting == kSyntaxEtcbc || setting == kSyntaxAF) fSyntaxKind = setting;
  }
  ShowSyntaxDatabase();
  fSyntaxAvailable = fGramKind > kGramSimple && gGramDocHooks.syntaxFilesInstalled != nullptr &&
                     gGramDocHooks.syntaxFilesInstalled();
  std::u16string name;
  GetListString(500, static_cast<int16_t>(fGramKind + 2), name);
  if (!name.empty()) SetName(name);
  SetRecycling(recycling);
  fNewWindow = !restoring;
  GetListStringMac(400, 160, fLinkedPrefix);
  fElements = std::make_unique<TElements>(this, nullptr);
  fConnectors = std::make_unique<TColumnList>(this, nullptr);
  if (!restoring) CreatePalette();
  fItemTextFont = "System";
  fItemTextSize = 12;
  if (!restoring) {
    fAreaHeight = kDefaultAreaHeight;
    TObj* sourceModule = useGivenModule ? module : nullptr;
    if (!useGivenModule && source != nullptr && source->IsEntryDoc())
      static_cast<TEntryDoc*>(source)->TakeSearchTerm(fGramKind, std::string(), sourceModule);
    const auto* text = dynamic_cast<const TProtoVersion*>(sourceModule);
    const int16_t language = gGramDocHooks.moduleLanguage != nullptr ? gGramDocHooks.moduleLanguage(sourceModule)
                             : text != nullptr                        ? text->fLang
                                                                      : int16_t{0};
    if (sourceModule != nullptr && fGramKind == kGramHebrew && language == 3) {
      const int16_t syntaxKind = gGramDocHooks.moduleSyntaxKind != nullptr
                                     ? gGramDocHooks.moduleSyntaxKind(sourceModule)
                                     : GetSyntaxDatabaseKind(text, std::string(), false);
      if ((syntaxKind == kSyntaxTellwick || syntaxKind == kSyntaxEtcbc || syntaxKind == kSyntaxAF) &&
          syntaxKind != fSyntaxKind) {
        fSyntaxKind = syntaxKind;
        ShowSyntaxDatabase();
        fPalette.reset();
        CreatePalette();
      }
    }
  }
  UpdateLinkedWindows();
  NotifyTutorial("open", "construct" + std::to_string(fGramKind), this, nullptr, 0);
}

TGramDoc::~TGramDoc() {
  // What shows the window reads its fields while it goes.
  if (gGramDocHooks.viewGone != nullptr) gGramDocHooks.viewGone(this);
  auto& docs = OpenGramDocs();
  docs.erase(std::remove(docs.begin(), docs.end(), this), docs.end());
  fEditedItem = nullptr;
  fPendingItem = nullptr;
  fLinkedNames.clear();
  fPalette.reset();
  fConnectors.reset();
  fElements.reset();
  fItemText.reset();
}

int16_t TGramDoc::GetPaletteViewWidth() {
  Rect r;
  GetViewBounds(r);
  return I16(r.right - r.left);
}

int16_t TGramDoc::GetPaletteViewHeight() {
  Rect r;
  GetViewBounds(r);
  return I16(r.bottom - r.top);
}

void BringGramDocToFront(TGramDoc* doc) {
  if (doc == nullptr) return;
  if (gGramDocHooks.bringToFront != nullptr)
    gGramDocHooks.bringToFront(doc);
  else if (gEntryDocHooks.selectDocument != nullptr)
    gEntryDocHooks.selectDocument(doc, true);
}

int16_t TGramDoc::RangeTagKind() {
  if (fPalette) return I16(kTagGramBase + fPalette->EntryCount(2));
  TGramPalette counting(this, fGramKind, fSyntaxKind);
  return I16(kTagGramBase + counting.EntryCount(2));
}

void TGramDoc::CreatePalette() { fPalette = std::make_unique<TGramPalette>(this, fGramKind, fSyntaxKind); }

void TGramDoc::ShowSyntaxDatabase() {
  std::string name;
  if (GetSyntaxDatabaseName(fSyntaxKind, std::string(), name)) fSyntaxPopupText = name;
}

void TGramDoc::ChooseSyntaxDatabase(const std::string& entryText) {
  ChangeSyntaxDatabase(GetSyntaxDatabaseNumber(entryText));
  ShowSyntaxDatabase();
}

bool TGramDoc::DropFromPalette(Point p) {
  Rect area;
  GetContentBounds(area);
  if (p.h < area.left || p.h >= area.right || p.v < area.top || p.v >= area.bottom || !fPalette) return false;
  AddUndoStep('R');
  const int16_t group = fPalette->fDragGroup;
  const int16_t number = group == 500 ? DraggedSyntaxNumber(*fPalette) : fPalette->fDragIndex;
  TGramObject* item = nullptr;
  DropPaletteItem(group, number, p, item);
  if (item != nullptr) SetUndoSelection(std::vector<TGramObject*>{item});
  SetWindowChanged();
  return true;
}

void TGramDoc::DropFromWindow(uint64_t sourceID, Point p) {
  if (TGramDoc* source = FindGramDocByID(sourceID)) DropConstructItems(source, p);
}

void TGramDoc::Drop(TDragRef drag, int32_t item, Point p) {
  auto* source = dynamic_cast<TGramDoc*>(gDragSourceModel);
  const bool items = source != nullptr && gCurrentDragKind == kGramDragKind;
  const bool palette = source == this && gCurrentDragKind == kPaletteDragKind;
  if (!items && !palette) {
    TEntryDoc::Drop(drag, item, p);
    return;
  }
  EndTextEditing();
  if (items)
    DropFromWindow(source->fWindowID, p);
  else
    DropFromPalette(p);
}

int32_t TGramDoc::AutoScrollSteps(Point p) {
  Rect area;
  GetContentBounds(area);
  if (p.h < area.left || p.h >= area.right) return 0;
  if (p.v >= area.top && p.v < area.top + 10) return -((p.v - area.top) / 5 + 1);
  if (p.v < area.bottom && p.v >= area.bottom - 10) return (area.bottom - 1 - p.v) / 5 + 1;
  return 0;
}

bool TGramDoc::AutoScroll(Point p) {
  const int32_t steps = AutoScrollSteps(p);
  if (steps == 0) return false;
  const int32_t old = fVertScroll;
  ScrollBy(kGramVertBarItem, steps * kVertScrollStep);
  return fVertScroll != old;
}

int16_t TGramDoc::DragCursor(Point p, bool alt) {
  Rect area;
  GetContentBounds(area);
  if (p.h < area.left || p.h >= area.right || p.v < area.top || p.v >= area.bottom) return 134;
  return alt ? 209 : 201;
}

void TGramDoc::GetDropHiliteRect(Rect& r) {
  GetContentBounds(r);
  r.top = I16(r.top + 2);
  r.left = I16(r.left + 2);
  r.bottom = I16(r.bottom - 2);
  r.right = I16(r.right - 2);
}

void TGramDoc::AfterKeyTyped(char16_t ch) {
  if (fEditedItem == nullptr) {
    TEntryDoc::AfterKeyTyped(ch);
    return;
  }
  fEditedItem->AfterTextTyped();
}

void TGramDoc::TextChanged(bool byTyping) {
  if (fEditedItem == nullptr) {
    TEntryDoc::TextChanged(byTyping);
    return;
  }
  TTextViewController::ReturnsToSeparators(this, false);
  fEditedItem->TextHeightChanged();
}

TUserText* TGramDoc::GetUserTextForItem(int16_t item) {
  if (item == kGramTextItem) return fEditedItem != nullptr ? fEditedItem->fText : nullptr;
  return TEntryDoc::GetUserTextForItem(item);
}

bool TGramDoc::GetKeyboardLanguage(int16_t& language) {
  if (TEntryDoc::GetKeyboardLanguage(language)) return true;
  if (fEditedItem != nullptr && fEditedItem->fKind == kTextGramKind) {
    language = fEditedItem->fScript;
    return true;
  }
  return false;
}

void TGramDoc::GetEntryRect(Rect& r) {
  TEntryDoc::GetEntryRect(r);
  Rect model;
  GetModelBounds(this, model);
  r.left = I16(r.left + 8);
  r.right = I16(model.right - 33);
}

void TGramDoc::GetEntryPopupPoint(Point& p) {
  TEntryDoc::GetEntryPopupPoint(p);
  p.v = I16(p.v - 1);
}

// ---- ids and look-ups ----

TGramObject* TGramDoc::FindItemByID(int32_t id) {
  TGramObject* item = nullptr;
  if (fElements) fElements->FindByID(id, item);
  if (item == nullptr && fConnectors) fConnectors->FindByID(id, item);
  return item;
}

TGramObject* TGramDoc::FindItemByText(TUserText* text) {
  TGramObject* item = nullptr;
  if (text == nullptr) return nullptr;
  if (fElements) fElements->FindByText(text, item);
  if (item == nullptr && fConnectors) fConnectors->FindByText(text, item);
  return item;
}

int32_t TGramDoc::NextItemID() {
  // Gather the ids once, so a window of n items costs n log n, not n^2.
  std::vector<int32_t> ids;
  struct Walk {
    static void List(TColumnList* list, std::vector<int32_t>& ids) {
      if (list == nullptr) return;
      for (int16_t r = 1; r <= list->fCount; ++r) {
        TGramObject* item = list->GetGramObject(r);
        if (item == nullptr) continue;
        ids.push_back(item->fItemID);
        List(item->GetMembers(), ids);
        Elements(item->GetClauseElements(), ids);
        List(item->GetClauseConnectors(), ids);
      }
    }
    static void Elements(TElements* elements, std::vector<int32_t>& ids) {
      if (elements == nullptr) return;
      for (int16_t c = 1; c <= elements->fCount; ++c) List(elements->GetColumnList(c), ids);
    }
  };
  Walk::Elements(fElements.get(), ids);
  Walk::List(fConnectors.get(), ids);
  std::sort(ids.begin(), ids.end());
  int32_t next = 0;
  for (int32_t id : ids) {
    if (id < next) continue;
    if (id > next) break;
    ++next;
  }
  return next;
}

void TGramDoc::GetElementCount(int32_t& count) { count = NextItemID(); }

void TGramDoc::CollectSelected(std::vector<TGramObject*>& list) {
  if (fElements) fElements->CollectSelected(list);
  if (fConnectors) fConnectors->CollectSelected(list);
}

void TGramDoc::DeselectAll() {
  if (fElements) fElements->DeselectAll();
  if (fConnectors) fConnectors->DeselectAll();
}

bool TGramDoc::HasSelectedItem() {
  return (fElements && fElements->HasSelected()) || (fConnectors && fConnectors->HasSelected());
}

void TGramDoc::DeleteItem(TGramObject* item) {
  if (item == nullptr) return;
  TColumnList* list = nullptr;
  int16_t row = 0, column = 0;
  TGramObject* container = nullptr;
  if (!FindItemPlace(item, list, row, container, column)) return;
  list->DeleteItem(row, column, container, true);
}

// ---- undo and saving go to their files ----

void TGramDoc::AddUndoStep(char letter) {
  if (gGramDocHooks.addUndoStep != nullptr) gGramDocHooks.addUndoStep(this, letter);
}

void TGramDoc::SetUndoSelection(const std::vector<TGramObject*>& items) {
  if (gGramDocHooks.setUndoSelection != nullptr) gGramDocHooks.setUndoSelection(this, items);
}

void TGramDoc::SaveToWorkspace(TFile* file, bool& error) {
  if (gGramDocHooks.saveToWorkspace != nullptr) gGramDocHooks.saveToWorkspace(this, file, error);
}

void TGramDoc::ReadFromWorkspace(TFile* file, bool& error) {
  if (gGramDocHooks.readFromWorkspace != nullptr) gGramDocHooks.readFromWorkspace(this, file, error);
}

// ---- keys and commands ----

void TGramDoc::PrepareToSave() { EndTextEditing(); }

bool TGramDoc::AllowTextLength(int32_t newLength, int16_t alertIndex) {
  if (fEditedItem == nullptr) return TEntryDoc::AllowTextLength(newLength, alertIndex);
  // Refused rather than cut when saved; the user sees why.
  if (newLength <= static_cast<int32_t>(kGramTextLimit)) return true;
  ShowListAlertMac(kTextLengthAlertList, alertIndex, std::to_string(kGramTextLimit));
  return false;
}

bool TGramDoc::UseSmartQuotes() { return !GetBoolSetting(kSettingUseNotesPlainQuotes); }

bool TGramDoc::DoDeleteKey() {
  if (fEditedItem != nullptr) return false;
  if (!HasSelectedItem()) return false;
  AddUndoStep('D');
  std::vector<TGramObject*> selected;
  CollectSelected(selected);
  SetUndoSelection(selected);
  fElements->DeleteSelected();
  fConnectors->DeleteSelected(0);
  UpdateConstructScrollBar(this);
  ContentChanged();
  return true;
}

void TGramDoc::DoTyping(char16_t ch, const std::u16string& text, bool flag, bool smartQuotes) {
  if (ch >= u'0' && ch <= u'9' && fEditedItem == nullptr && HasSelectedItem()) {
    fElements->SetTypedLevel(static_cast<int16_t>(ch - u'0'));
    ContentChanged();
    return;
  }
  TEntryDoc::DoTyping(ch, text, flag, smartQuotes);
}

bool TGramDoc::DoTabKey(bool forward) {
  if (fEditedItem != nullptr) {
    EndTextEditing();
    return true;
  }
  return TEntryDoc::DoTabKey(forward);
}

void TGramDoc::DoClear() {
  if (!DoDeleteKey()) TEntryDoc::DoClear();
}

void TGramDoc::ContentChanged() {
  if (fMainText != nullptr && fMainText == fEntryText.get()) {
    SetWindowChanged();
    return;
  }
  TEntryDoc::ContentChanged();
}

void TGramDoc::SelectInRect(const Rect& r) {
  if (!fShiftHeld) DeselectAll();
  fElements->SelectInRect(r);
  fConnectors->SelectInRect(r);
}

void TGramDoc::GetContentBounds(Rect& r) {
  GetViewBounds(r);
  r.top = I16(fEntryAreaBottom + 5);
  r.bottom = I16(r.bottom - kColumnBottomGap);
  const int16_t inset = I16(VertBarInset());
  if (IsHebrew())
    r.right = I16(r.right - kPaletteStripWidth - inset);
  else
    r.left = I16(r.left + kPaletteStripWidth + 1 + inset);
}

void TGramDoc::DoItemHit(int16_t item, const QuorvaEvent& event) {
  switch (item) {
    case kGramBothDirectionsItem:
      fBothDirections = !fBothDirections;
      ContentChanged();
      return;
    case kGramSearchItem: {
      bool ok = false;
      DoOKButton(false, true, ok);
      return;
    }
    case kGramHorzBarItem:
      EndTextEditing();
      return;
    case kGramSyntaxPopupItem: {
      // The popup's text is the chosen database's name.
      std::string chosen;
      GetItemTextWAsMac(GetView(), item, chosen);
      if (!chosen.empty()) ChooseSyntaxDatabase(chosen);
      return;
    }
    case kGramDepthItem: {
      const int32_t entry = GetItemValue(GetView(), item);
      if (entry >= 1) ChooseColumnDepth(I16(entry));
      return;
    }
    default:
      TEntryDoc::DoItemHit(item, event);
  }
}

void TGramDoc::FillItemMenu(int16_t item, TMenu* menu) {
  if (item == kGramSyntaxPopupItem) {
    if (menu == nullptr) return;
    if (gGramDocHooks.fillSyntaxMenu != nullptr)
      gGramDocHooks.fillSyntaxMenu(menu);
    else
      FillSyntaxDatabaseMenu(menu);
    fSyntaxEntryCount = I16(menu->CountItems());
    return;
  }
  if (item == kGramDepthItem) {
    FillDepthMenu(menu);
    if (const int16_t entry = DepthMenuCheckedEntry()) SetMenuItemChecked(menu, entry, true);
    return;
  }
  TEntryDoc::FillItemMenu(item, menu);
}

void TGramDoc::GetItemRect(int16_t item, Rect& r) {
  if (item < kGramCaptionFirstItem || item > kGramCaptionLastItem) {
    TEntryDoc::GetItemRect(item, r);
    return;
  }
  Rect model;
  GetModelBounds(this, model);
  r.top = I16(fEntryAreaBottom + 5);
  r.bottom = I16(model.bottom - kBottomBarHeight);
  const int16_t width = I16(kPaletteStripWidth + (fVertBarHidden ? 0 : kVertBarWidth));
  if (IsHebrew()) {
    r.right = I16(model.right - (fVertBarHidden ? 0 : kVertBarWidth));
    r.left = I16(r.right - kPaletteStripWidth);
  } else {
    r.left = model.left;
    r.right = I16(model.left + width);
  }
}

void TGramDoc::SetDepthClause(TGramObject* clause, int16_t column) {
  fDepthClause = clause;
  fDepthClauseID = clause != nullptr ? clause->fItemID : -1;
  fDepthColumn = clause != nullptr ? column : int16_t{0};
}

TGramObject* TGramDoc::LiveDepthClause() {
  if (fDepthClause == nullptr) return nullptr;
  // Found by number, so a freed clause is never touched.
  return FindItemByID(fDepthClauseID) == fDepthClause ? fDepthClause : nullptr;
}

int16_t TGramDoc::DepthMenuCheckedEntry() {
  TGramObject* clause = LiveDepthClause();
  if (clause == nullptr || fDepthColumn <= 0) return 0;
  return I16(clause->GetColumnDepth(fDepthColumn) + 1);
}

void TGramDoc::ChangeSyntaxDatabase(int16_t syntaxKind) {
  if (syntaxKind != kSyntaxEtcbc && syntaxKind != kSyntaxAF) syntaxKind = kSyntaxTellwick;
  fSyntaxKind = syntaxKind;
  fPalette.reset();
  CreatePalette();
  RemoveForeignSyntaxItems(this);
  ContentChanged();
}

void TGramDoc::ChooseColumnDepth(int16_t menuEntry) {
  if (LiveDepthClause() == nullptr || fDepthColumn <= 0) return;
  AddUndoStep('C');
  const int16_t depth = I16(std::clamp<int>(menuEntry - 1, 0, 9));
  fDepthClause->SetColumnDepth(fDepthColumn, depth);
  fDepthClause->SetDefaultDepth(depth);
  TElements* elements = fDepthClause->GetClauseElements();
  for (int16_t c = 1; c <= 16; ++c) {
    TColumnList* list = elements != nullptr ? elements->GetColumnList(c) : nullptr;
    if (c <= (elements != nullptr ? elements->fCount : 0) && list != nullptr && list->fCount > 0) continue;
    fDepthClause->SetColumnDepth(c, depth);
  }
  if (gGramDocHooks.invalidateView != nullptr) gGramDocHooks.invalidateView(this);
  ContentChanged();
  NotifyTutorialEx("controlSpecial", "construct", fDepthClause, nullptr, this, fDepthColumn);
}

void TGramDoc::EntryAreaResized(int16_t delta) {
  EndTextEditing();
  fEntryAreaBottom = I16(fEntryAreaBottom + delta);
  if (fPalette) fPalette->Layout();
  ShiftConstruct(0, delta, fElements.get(), fConnectors.get());
}

int32_t TGramDoc::GetScrollDelta(int16_t item, int16_t part, int32_t barLength, int32_t oldValue, int32_t newValue) {
  const int32_t step = item == kGramVertBarItem ? kVertScrollStep : kHalfColumn;
  switch (part) {
    case 0:
      return -step;
    case 1:
      return step;
    case 2:
      return -(barLength - step);
    case 3:
      return barLength - step;
    case 5:
      return (newValue - oldValue) * step;
    default:
      return 1;
  }
}

void TGramDoc::ScrollBy(int16_t item, int32_t delta) {
  if (item == kGramVertBarItem) {
    const int32_t old = fVertScroll;
    fVertScroll = std::clamp<int32_t>(fVertScroll + delta, 0, fVertBarMax * kVertScrollStep);
    if (fVertScroll == old) return;
    EndTextEditing();
    const int16_t d = I16(old - fVertScroll);
    if (fPalette) fPalette->Layout();
    ShiftConstruct(0, d, fElements.get(), fConnectors.get());
  } else if (item == kGramHorzBarItem) {
    if (IsHebrew()) delta = -delta;
    const int32_t old = fHorzScroll;
    fHorzScroll = std::clamp<int32_t>(fHorzScroll + delta, 0, fHorzBarMax * kHalfColumn);
    if (fHorzScroll == old) return;
    EndTextEditing();
    const int16_t d = IsHebrew() ? I16(fHorzScroll - old) : I16(old - fHorzScroll);
    ShiftConstruct(d, 0, fElements.get(), fConnectors.get());
  }
  if (gGramDocHooks.invalidateView != nullptr) gGramDocHooks.invalidateView(this);
}

// ---- item text editing ----

void TGramDoc::EndTextEditing() { SetActiveText(nullptr); }

void TGramDoc::SetActiveText(TUserText* text) {
  if (text != nullptr) DeselectAll();
  if (fEditedItem != nullptr && fEditedItem->fText != text) {
    TGramObject* item = fEditedItem;
    if (text == nullptr) fEditedItem = nullptr;
    item->TextHeightChanged();
  }
  if (text == nullptr) {
    fEditedItem = nullptr;
    TEntryDoc::SetActiveText(nullptr);
    return;
  }
  TGramObject* owner = FindItemByText(text);
  if (owner == nullptr && fPendingItem != nullptr && fPendingItem->fText == text) owner = fPendingItem;
  if (owner != nullptr) {
    fEditedItem = owner;
    return;
  }
  fEditedItem = nullptr;
  TEntryDoc::SetActiveText(text);
}

int32_t TGramDoc::GetUndoObjectID(TUserText* text) {
  if (TGramObject* item = FindItemByText(text)) return item->fItemID;
  return TEntryDoc::GetUndoObjectID(text);
}

TUserText* TGramDoc::GetTextForUndo(int32_t objectID) {
  TGramObject* item = FindItemByID(objectID);
  if (item == nullptr || item->fText == nullptr) return TEntryDoc::GetTextForUndo(objectID);
  if (item != fEditedItem) SetActiveText(item->fText);
  return item->fText;
}

// ---- linked windows ----

void TGramDoc::UpdateLinkedWindows() {
  fLinkedCount = 0;
  fLinkedNames.clear();
  {
    const std::u16string name = GetName();
    const std::vector<TEntryDoc*> docs =
        gGramDocHooks.allDocuments != nullptr ? gGramDocHooks.allDocuments() : OpenEntryDocs();
    for (TEntryDoc* doc : docs) {
      if (doc == nullptr || doc == this) continue;
      const int16_t k = doc->GetDocKind();
      if (k != 1 && k != 6 && k != 7 && k != 15 && k != 17) continue;
      bool found = false;
      if (doc->EntryRefersToDoc(name, nullptr, found, true) && !found && fLinkedCount < kMaxLinkedWindows) {
        fLinkedNames.push_back(doc->GetName());
        ++fLinkedCount;
      }
    }
  }
  if (!HitGraphBusy()) LayoutLinkedWindows();
  if (fLinkedCount > 0 && gGramDocHooks.invalidateView != nullptr) gGramDocHooks.invalidateView(this);
}

std::u16string LinkedSeparator(int32_t index, int32_t count, bool compact) {
  if (count <= 1) return std::u16string();
  if (compact) return u", ";
  if (count == 2) return u" and ";
  return index == count - 2 ? u", and " : u", ";
}

void TGramDoc::LayoutLinkedWindows() {
  Rect view;
  GetViewBounds(view);
  const auto width = [this](const std::u16string& text) -> int32_t {
    if (gGramDocHooks.textWidth != nullptr) return gGramDocHooks.textWidth(this, text);
    return static_cast<int32_t>(text.size()) * 6;
  };
  int32_t x = view.left + 42;
  int32_t total = 0;
  if (!fLinkedCompact) {
    std::u16string prefix(fLinkedPrefix.begin(), fLinkedPrefix.end());
    x += width(prefix);
    total += width(prefix);
  }
  const int16_t baseline = I16(view.bottom - 14);
  const int32_t count = static_cast<int32_t>(fLinkedNames.size());
  for (int32_t i = 0; i < count && i < kMaxLinkedWindows; ++i) {
    const int32_t w = width(fLinkedNames[static_cast<size_t>(i)]);
    fLinkedRects[static_cast<size_t>(i)] = Rect{I16(baseline - 11), I16(x), baseline, I16(x + w)};
    const int32_t sep = width(LinkedSeparator(i, count, fLinkedCompact));
    x += w + sep;
    total += w + sep;
  }
  if (!fLinkedCompact) fLinkedWidth = I16(total);
}

std::u16string TGramDoc::LinkedLineText() {
  std::u16string line;
  if (!fLinkedCompact) line.assign(fLinkedPrefix.begin(), fLinkedPrefix.end());
  const int32_t count = static_cast<int32_t>(fLinkedNames.size());
  for (int32_t i = 0; i < count; ++i) {
    line += fLinkedNames[static_cast<size_t>(i)];
    if (i + 1 < count) line += LinkedSeparator(i, count, fLinkedCompact);
  }
  return line;
}

bool TGramDoc::FixAndRetry() {
  std::string chosen = fSearchTextName;
  std::string lastExamined;
  if (chosen.empty() && gGramDocHooks.installedTexts != nullptr) {
    const int16_t language = fGramKind;
    for (const TGramDocHooks::TInstalledText& text : gGramDocHooks.installedTexts()) {
      if (text.libraryFlag1 != 0 || text.libraryFlag2 != 0 || text.language != language) continue;
      lastExamined = text.name;
      bool fits = false;
      if (fGramKind == kGramGreek) {
        fits = (text.versionFlags & 1u) != 0;
      } else if (fGramKind == kGramHebrew) {
        const int codeIndex = fSyntaxKind == kSyntaxEtcbc ? 1 : fSyntaxKind == kSyntaxAF ? 2 : 0;
        const std::string code = gGramDocHooks.syntaxTextCode != nullptr ? gGramDocHooks.syntaxTextCode(fSyntaxKind)
                                                                          : gTaggedHebrewTextCodes[codeIndex];
        const bool named = !code.empty() && (fSyntaxKind == kSyntaxEtcbc ? text.name.compare(0, code.size(), code) == 0
                                                                         : text.name == code);
        fits = (text.versionFlags & 1u) != 0 && named;
      } else {
        fits = (text.versionFlags & (1u << 10)) != 0;
      }
      if (fits) {
        chosen = text.name;
        break;
      }
    }
  }
  if (chosen.empty()) {
    ShowAlertMac(kGramAlertList, 21, lastExamined);
    return false;
  }
  if (gGramDocHooks.openCommandSearch != nullptr) return gGramDocHooks.openCommandSearch(this, chosen);
  return OpenCommandSearch(chosen, GetName());
}
