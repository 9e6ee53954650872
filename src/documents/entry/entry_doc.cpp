#include "documents/entry/entry_doc.h"
#include "documents/entry/entry_view.h"

#include <algorithm>
#include <cstdint>

#include "controls/control_factory.h"
#include "documents/core/document_hooks.h"
#include "documents/entry/entry_view.h"
#include "documents/entry/search_history.h"
#include "foundation/setting_descriptors.h"
#include "foundation/settings_cache.h"
#include "foundation/string_access.h"
#include "foundation/text_convert.h"
#include "foundation/text_sizes_colours.h"
#include "foundation/threads.h"
#include "foundation/action_queue.h"
#include "foundation/debug_log.h"
#include "framework/documents/control.h"
#include "framework/documents/item_operations.h"
#include "framework/documents/window.h"
#include "platform/data/dialog_items.h"
#include "platform/windows/view.h"
#include "text/layout/text_object.h"
#include "text/user/error_record.h"
#include "text/user/user_text.h"

TEntryDocHooks gEntryDocHooks;
TEntryCommandHooks gEntryCommandHooks;

namespace {

std::vector<TEntryDoc*>& Registry() {
  static std::vector<TEntryDoc*> docs;
  return docs;
}

bool KindIn(int16_t kind, std::initializer_list<int16_t> kinds) {
  return std::find(kinds.begin(), kinds.end(), kind) != kinds.end();
}

bool HasHistoryKind(int16_t kind) {
  return KindIn(kind, {kEntrySearchTab, kEntryTool, kEntryParallel, kEntryNotes, kEntrySearchAll, kEntryUserModule,
                       kEntryWordStudy});
}

bool OnMainThread() { return IsMainThread(); }

bool Hooked(bool (*hook)()) { return hook != nullptr && hook(); }

// Whether the two documents share a non-nil window.
bool SameWindow(TDocument* a, TDocument* b) { return a->GetWindow() != nullptr && a->GetWindow() == b->GetWindow(); }

}  // namespace

const std::vector<TEntryDoc*>& OpenEntryDocs() { return Registry(); }

int16_t GetEntryLineHeight(int16_t language) {
  switch (language) {
    case 2:
      return 26;
    case 3:
    case 6:
    case 8:
      return 30;
    case 7:
      return 43;
    case 10:
      return 28;
    default:
      return 24;
  }
}

int16_t EntryRightOffset(int16_t kind) {
  switch (kind) {
    case kEntryTool:
    case kEntryUserModule:
      return -98;
    case kEntryParallel:
    case kEntryNotes:
    case kEntryWordStudy:
      return -35;
    case kEntrySearchAll:
      return -55;
    default:
      return -54;
  }
}

// ---- construction -----------------------------------------------------------------

TEntryDoc::TEntryDoc(TQuorvaModel* owner, int16_t kind, const std::string& fontName, int16_t fontSize,
                     uint8_t fieldOption, bool quiet)
    : TTextViewController(owner, kind), fKind(kind) {
  // The view was made while only the model base existed, so its cast to the
  // entry document came out empty: tell it now.
  if (auto* view = dynamic_cast<TEntryDocView*>(GetView())) view->fDocument = this;
  if (GetWindow() != nullptr && CanStaggerWindow()) StaggerWindow();
  fEntryHeight = GetEntryHeight();
  fEntryLanguage = 1;
  fEntryFontName = fontName;
  fEntryFontSize = fontSize;
  fFieldOption = fieldOption;
  if (UsesEntryText()) {
    RGBColor back;
    GetThemeBkgrColor(1, true, back);
    fEntryText.reset(CreateEntryText());
    fEntryText->Init(this, GetView(), BWRect{}, fontName, fontSize, RGBColor{}, false);
    fEntryText->fBackColor = back;
    if (GetItemControl(GetView(), kEntryFieldItem) == nullptr) CreateItemControl(GetView(), kEntryFieldItem);
  }
  if (gEntryDocHooks.makeRefListGroup != nullptr) fRefListGroup = gEntryDocHooks.makeRefListGroup();
  if (TQuorvaView* view = GetView()) {
    for (int16_t item : {kEntryLeftItem, kEntryRecycleItem, kEntryLinkIconItem, kEntryLinkCountItem})
      ResetItem(item, view);
  }
  fEntryAreaRect = Rect{};
  if (HasHistoryKind(kind)) fHistory = std::make_unique<THistory>(this);
  fError = std::make_unique<TError>(nullptr, 0, false);
  // The identity of the object gives the first identifier; it is made unique
  // among the open entry documents.
  fLinkId = (reinterpret_cast<uintptr_t>(this) >> 4) % 0x7FFFFFFEull;
  Registry().push_back(this);
  MakeLinkIdUnique();
  fQuiet = quiet;
}

TEntryDoc::~TEntryDoc() {
  for (TEntryDoc* other : std::vector<TEntryDoc*>(fLinkedDocs)) {
    if (other != this) other->RemoveLink(this);
  }
  fLinkedDocs.clear();
  auto& docs = Registry();
  docs.erase(std::remove(docs.begin(), docs.end(), this), docs.end());
  if (fRefListGroup != nullptr && gEntryDocHooks.freeRefListGroup != nullptr)
    gEntryDocHooks.freeRefListGroup(fRefListGroup);
  fRefListGroup = nullptr;
  if (fMainText == fEntryText.get()) fMainText = nullptr;
  if (fScrollText == fEntryText.get()) fScrollText = nullptr;
  fHistory.reset();
  fEntryText.reset();
}

// A single laid-out text: the entry is one styled field.
TUserText* TEntryDoc::CreateEntryText() { return new TUserText(); }

TQuorvaView* TEntryDoc::GetContentView() { return GetView(); }

// ---- overrides --------------------------------------------------------------------

bool TEntryDoc::HasRecycleButton() {
  if (KindIn(fKind, {1, 2, 6, 7, 8, 9, 15, 17, 23, 24})) return true;
  return TTextViewController::HasRecycleButton();
}

bool TEntryDoc::GetKeyboardLanguage(int16_t& language) {
  language = fEntryLanguage;
  return fEntryText != nullptr && fMainText == fEntryText.get() && fEntryText->IsActive();
}

TUserText* TEntryDoc::GetUserTextForItem(int16_t item) {
  if (item == kEntryFieldItem) return fEntryText.get();
  return TTextViewController::GetUserTextForItem(item);
}

TUserText* TEntryDoc::GetMainUserText() {
  TUserText* text = TTextViewController::GetMainUserText();
  return text != nullptr ? text : fEntryText.get();
}

bool TEntryDoc::GetActiveUserText(TUserText*& text, bool usePoint, const PointF& p) {
  const bool inside = TTextViewController::GetActiveUserText(text, usePoint, p);
  if (text != nullptr) return inside;
  if (!usePoint || !UsesEntryText() || fEntryText == nullptr) return false;
  text = fEntryText.get();
  BWRect frame;
  fEntryText->GetBounds(frame);
  return p.h >= frame.left && p.h < frame.right && p.v >= frame.top && p.v < frame.bottom;
}

bool TEntryDoc::IsLeftToRight(bool flag) {
  return !(flag && fEntryText != nullptr && fMainText == fEntryText.get() && fEntryText->IsRightToLeft());
}

TControlItemInfo* TEntryDoc::GetItemInfo(int16_t item) {
  auto icon = [](const char* name, int16_t width, int16_t iconNum) {
    auto* info = new TIconItemInfo();
    info->fName = name;
    info->fWidth = width;
    info->fHeight = 20;
    info->fIconNum = iconNum;
    return info;
  };
  // The popups sit against the entry rectangle (side code, gap, vertical offset).
  auto popup = [this](const char* name, int16_t iconNum, int32_t side, int16_t gap, int16_t offsetV) {
    auto* info = new TIconPopupInfo();
    info->fName = name;
    info->fWidth = 30;
    info->fHeight = 20;
    info->fIconNum = iconNum;
    GetEntryRect(info->fPlaceRect);
    info->fSide = side;
    info->fOffsetH = gap;
    info->fOffsetV = offsetV;
    return info;
  };
  switch (item) {
    case kEntryOptionsItem: {
      TIconPopupInfo* info = popup("searchOptionsBtn", 520, 4, 5, 1);
      info->SetTitleRef(kEntryStringList, 10);
      info->SetHelpRef(kEntryHelpList, 148);
      return info;
    }
    case kEntryHistoryItem: {
      TIconPopupInfo* info = popup("historyBtn", 326, 2, 0, -1);
      info->SetTitleRef(kEntryStringList, 11);
      info->SetHelpRef(kEntryHelpList, 147);
      return info;
    }
    case kEntryRecycleItem: {
      TControlItemInfo* info = TTextViewController::GetItemInfo(item);
      if (info != nullptr) {
        info->fOffsetH = 6;
        info->fOffsetV = 4;
      }
      return info;
    }
    case kEntryQuickItem: {
      auto* info = new TQuickEntryInfo();
      info->fValue = kEntryQuickListItem;
      return info;
    }
    case kEntryQuickListItem:
      return new TScrollControlItemInfo(1026);
    case kEntryFieldItem: {
      if (fEntryText == nullptr) break;
      auto* info = new TEditTextItemInfo(true);
      info->fName = "entryBox";
      info->fFontName = fEntryFontName;
      info->fFontSize = fEntryFontSize;
      info->fTextOwner = fEntryText.get();
      // The field's option and inset are the edit control's to interpret.
      info->fTextFlag = fFieldOption != 0;
      info->fTextValue2 =
          KindIn(fKind, {kEntrySearchTab, kEntryTool, kEntryNotes, kEntrySearchAll, kEntryWordStudy}) ? 0 : 29;
      GetEntryRect(info->fPlaceRect);
      info->SetHelpRef(kEntryHelpList, 170);
      return info;
    }
    case kEntryAddConditionItem: {
      TIconItemInfo* info = icon("addCondition", 20, 1046);
      info->SetTitleAndHelpRef(kEntryStringList, fConditionCount == 0 ? 12 : 15);
      info->fPlaceItem = kEntryRecycleItem;
      info->fSide = kPlaceLeft;
      info->fOffsetH = 2;
      return info;
    }
    case kEntryAddExtraConditionItem: {
      TIconItemInfo* info = icon("addExtraCondition", 20, 1046);
      info->SetTitleRef(kEntryStringList, 13);
      info->SetHelpRef(kEntryHelpList, 145);
      return info;
    }
    default:
      break;
  }
  if (item >= kEntryRemoveConditionItem && item <= kEntryRemoveConditionItem + 9) {
    const int16_t row = static_cast<int16_t>(item - kEntryRemoveConditionItem);
    auto* info = icon("removeCondition", 20, 498);
    info->fName += std::to_string(row);
    info->SetTitleRef(kEntryStringList, 14);
    info->SetHelpRef(kEntryHelpList, 146);
    info->fOffsetH = 9;
    info->fOffsetV = static_cast<int16_t>(fEntryHeight - 33 - (fConditionCount - row) * 28);
    return info;
  }
  return TTextViewController::GetItemInfo(item);
}

void TEntryDoc::FillItemMenu(int16_t item, TMenu* menu) {
  if (item == kEntryHistoryItem && fHistory) fHistory->FillMenu(menu);
}

int16_t TEntryDoc::GetColumnWidth(int16_t scrollItem) {
  if (scrollItem == kEntryQuickListItem) return 10;
  return TTextViewController::GetColumnWidth(scrollItem);
}

bool TEntryDoc::GetItemValues(int16_t item, int32_t& value, int32_t& maximum) {
  TControl* control = FindItemControl(GetView(), item);
  if (control == nullptr) return false;
  value = control->GetValue();
  maximum = control->GetMaximum();
  return true;
}

void TEntryDoc::SetItemValue(int16_t item, int32_t value) {
  if (TControl* control = FindItemControl(GetView(), item)) control->SetValue(value);
}

void TEntryDoc::DoItemHit(int16_t item, const QuorvaEvent& event) {
  int32_t value = 0;
  int32_t maximum = 0;
  switch (item) {
    case kEntryOptionsItem:
      GetItemValues(item, value, maximum);
      // The last entry of a search tab's or tool window's options popup does
      // not change what the entry searches.
      if ((fKind != kEntrySearchTab && fKind != kEntryTool) || value < maximum) EntryModified();
      return;
    case kEntryHistoryItem:
      if (!GetItemValues(item, value, maximum)) return;
      if (value >= maximum) {
        if (fHistory) fHistory->Clear();
        if (gEntryDocHooks.historyChanged != nullptr) gEntryDocHooks.historyChanged(this);
      } else if (value > 0) {
        RecallHistory(value - 1);
        SetItemValue(item, 0);
      }
      return;
    case kEntryQuickItem:
      TakeChosenSuggestion();
      return;
    case kEntryLinkIconItem:
      if (event.clickCount == 2)
        for (TEntryDoc* other : std::vector<TEntryDoc*>(fLinkedDocs)) other->SelectInWindow();
      return;
    case kEntryAddConditionItem:
      if (fConditionCount == 0)
        AddOrRemoveCondition(0, true, false, true);
      else
        SetConditionCount(0, true, false);
      EntryModified();
      return;
    case kEntryAddExtraConditionItem:
      AddOrRemoveCondition(0, true, false, true);
      EntryModified();
      return;
    default:
      break;
  }
  if (item >= kEntryRemoveConditionItem && item <= kEntryRemoveConditionItem + 9) {
    AddOrRemoveCondition(static_cast<int16_t>(item - kEntryRemoveConditionItem), false, false, true);
    EntryModified();
    return;
  }
  TTextViewController::DoItemHit(item, event);
}

bool TEntryDoc::DoArrowKey(bool down) {
  if (gDocumentLayerState.holdClick) {
    StopTimer(19);
    gDocumentLayerState.holdClick = false;
  }
  // While the suggestions show, the arrows walk them.
  ShowPendingQuickEntry();
  if (fQuickEntryShown) {
    if (TControl* quick = FindItemControl(GetView(), kEntryQuickItem)) {
      quick->DoKeyDown(down ? 31 : 30, 0, false);
      quick->Invalidate();
      return true;
    }
  }
  TControl* bar = FindItemControl(GetView(), kEntryContentBarItem);
  if (bar == nullptr) return false;
  bar->SetValue(bar->GetValue() + (down ? 1 : -1));
  QuorvaEvent event{};
  DoItemTrack(kEntryContentBarItem, event);
  return true;
}

void TEntryDoc::DoDefaultButton() {
  bool ok = false;
  DoOKButton(false, true, ok);
}

void TEntryDoc::HideQuickEntry() {
  fQuickEntryPending = false;
  if (!fQuickEntryShown) return;
  fQuickEntryShown = false;
  if (TControl* control = FindItemControl(GetView(), kEntryQuickItem)) control->Hide();
}

void TEntryDoc::QueueQuickEntry() {
  if (gActionQueue == nullptr) {
    RebuildQuickEntry();
    return;
  }
  if (fQuickEntryPending) return;
  fQuickEntryPending = true;
  gActionQueue->QueueMethod(MakeMethod<TEntryDoc>(this, &TEntryDoc::ShowPendingQuickEntry), true);
}

void TEntryDoc::ShowPendingQuickEntry() {
  if (!fQuickEntryPending) return;
  fQuickEntryPending = false;
  RebuildQuickEntry();
}

void TEntryDoc::DoCancel(bool& handled) {
  if (Hooked(gEntryDocHooks.paletteMode)) {
    if (gEntryDocHooks.doMenuCommand != nullptr) gEntryDocHooks.doMenuCommand(184, 1);
    handled = true;
    return;
  }
  handled = false;
  ShowPendingQuickEntry();
  if (!fHasQuickEntry) return;
  handled = fQuickEntryShown;
  HideQuickEntry();
}

void TEntryDoc::TakeChosenSuggestion() {
  // The list reports its chosen suggestion: text, action (value) and source
  // kind (maximum).
  if (TControl* quick = FindItemControl(GetView(), kEntryQuickItem)) {
    std::string text;
    quick->GetText(text);
    TakeQuickEntrySuggestion(text, static_cast<int16_t>(quick->GetValue()),
                             static_cast<int16_t>(quick->GetMaximum()));
  }
  HideQuickEntry();
}

bool TEntryDoc::DoTabKey(bool forward) {
  ShowPendingQuickEntry();
  if (fQuickEntryShown) {
    TakeChosenSuggestion();
    return true;
  }
  bool allow = true;
  if (fEntryText != nullptr && fMainText == fEntryText.get() && fEntryText->fText) {
    const TText& t = *fEntryText->fText;
    if (t.fLength == 0 || (t.fSelStart == 0 && t.fSelEnd == t.fLength)) AllowEntryFocus(false, allow);
  }
  if (allow && fEntryText != nullptr) {
    FocusItem(kEntryFieldItem, 1);
    fEntryText->SelectAll(true);
  }
  return true;
}

void TEntryDoc::ContentChanged() { EntryModified(); }

void TEntryDoc::GetLinkButtonInfo(TControlItemInfo* info) {
  if (info == nullptr || fLinkedDocs.empty()) return;
  info->SetTitleRef(kEntryLinkButtonList, fLinkedDocs.size() == 1 ? 31 : 33);
  info->fText = fLinkedDocs.front()->GetName();
}

// ---- marks and errors ---------------------------------------------------------------

void TEntryDoc::RecolorEntry(int32_t colorKind) {
  if (fEntryText == nullptr || !fEntryText->fText) return;
  RGBColor color;
  GetThemeBkgrColor(colorKind, true, color);
  TText& t = *fEntryText->fText;
  t.SetRangeColor(color, 0, t.fLength);
  if (t.fTypingStyle) t.fTypingStyle->stColor = color;
  fEntryText->InvalidateView();
}

void TEntryDoc::MarkEntryModified() {
  fEntryModified = true;
  RecolorEntry(12);
}

void TEntryDoc::MarkEntryCurrent() {
  fEntryModified = false;
  if (fKind == kEntryConstruct || fKind == kEntryReference) return;
  RecolorEntry(11);
}

void TEntryDoc::ShowEntryError(bool noSelect) {
  TError& error = *fError;
  if (error.fSource == nullptr) {
    error.fSource = fEntryText.get();
    fErrorItem = kEntryFieldItem;
  }
  TUserText* text = error.fSource;
  if (text != nullptr && text != fMainText) {
    if (fMainText != nullptr) fMainText->Deactivate(false, false);
    FocusItem(fErrorItem, 1);
    SetActiveText(text);
    text->Activate();
  }
  if (error.fIndex == kErrorAlreadyShown || error.fIndex == -kErrorAlreadyShown) return;
  if (error.fIndex > 0) ShowInWindow();
  if (error.fStart >= 0 && !noSelect && text != nullptr) {
    text->SetSelection(error.fStart, error.fEnd);
    text->ScrollToSelection();
  }
  if (error.fIndex > 0 && gEntryDocHooks.showAlert != nullptr)
    gEntryDocHooks.showAlert(error.fListID, error.fIndex, error.fDetailIndex, error.fInsert);
}

TObj* TEntryDoc::RunAsSubSearch(bool flag, TEntryDoc* other, bool& failed) {
  ShowInWindow();
  if (gEntryDocHooks.showAlert != nullptr)
    gEntryDocHooks.showAlert(kSearchErrorList, kSubSearchRefusedAlertIndex, 0, UStrToMacRoman(GetName()));
  failed = true;
  return nullptr;
}

void TEntryDoc::ClearEntry() {
  SetEntryBytes(std::string(), true);
  if (fEntryText) fEntryText->SelectAll(false);
  EntryModified();
  bool ok = false;
  DoOKButton(false, true, ok);
}

// ---- conditions and history -------------------------------------------------------

void TEntryDoc::SetConditionCount(int16_t count, bool relayout, bool flag) {
  const int16_t current = fConditionCount;
  if (current == count) return;
  if (count > current) {
    for (int16_t row = current; row < count; ++row) AddOrRemoveCondition(row, true, flag, relayout);
  } else {
    for (int16_t row = current; row > count; --row) AddOrRemoveCondition(row, false, flag, relayout);
  }
  if (!flag && GetView() != nullptr) GetView()->ArrangeControls();
  Rect r;
  GetModelBounds(this, r);
  InvalRect(r);
}

void TEntryDoc::AddToHistory() {
  if (!fHistory || fEntryText == nullptr || !fEntryText->fText) return;
  fHistory->Add(*fEntryText->fText, fEntryLanguage == 6);
}

void TEntryDoc::RecallHistory(int32_t n) {
  if (!fHistory || fEntryText == nullptr) return;
  std::string bytes;
  bool alternative = false;
  bool moduleLanguage = false;
  int16_t setting1 = 1;
  int16_t setting2 = 0;
  int32_t length = 0;
  fHistory->GetEntry(n, bytes, alternative, moduleLanguage, setting2, setting1, length);
  SetEntryBytes(bytes, true);
  ApplyHistorySettings(setting1, setting2, moduleLanguage, alternative, false);
  RecodeEntryText(fEntryLanguage, kEntryFieldItem, fEntryLanguage != 1, false, '<');
  if (fEntryText->fText) fEntryText->fText->SetSelection(fEntryText->fText->fLength, fEntryText->fText->fLength);
  EntryModified();
  bool ok = false;
  DoOKButton(false, true, ok);
}

TQuorvaView* TEntryDoc::ScrollToVerse(int32_t position, bool update) {
  ScrollToPosition(position, true, false, false, update);
  return GetView();
}

std::string TEntryDoc::EntryBytes() {
  return fEntryText != nullptr && fEntryText->fText ? fEntryText->fText->GetText() : std::string();
}

void TEntryDoc::SetEntryBytes(const std::string& bytes, bool redraw) {
  if (fEntryText == nullptr || !fEntryText->fText) return;
  TText& t = *fEntryText->fText;
  // The bytes keep the text's encoding.
  const bool utf8 = t.fUTF8;
  t.SetTextChars(reinterpret_cast<const uint8_t*>(bytes.data()), 0, static_cast<int32_t>(bytes.size()),
                 redraw && t.fRender != nullptr);
  t.fUTF8 = utf8;
}

bool TEntryDoc::EntryTextEquals(const std::string& bytes, int32_t count) {
  const std::string entry = EntryBytes();
  return static_cast<int32_t>(entry.size()) == count && count <= static_cast<int32_t>(bytes.size()) &&
         entry.compare(0, static_cast<size_t>(count), bytes, 0, static_cast<size_t>(count)) == 0;
}

// ---- geometry ---------------------------------------------------------------------

int16_t TEntryDoc::ModelTop() {
  Rect r;
  GetModelBounds(this, r);
  return static_cast<int16_t>(std::max<int32_t>(r.top, 0));
}

int16_t TEntryDoc::GetEntryTop() { return static_cast<int16_t>(ModelTop() + (fKind == kEntryConstruct ? 8 : 3)); }

int16_t TEntryDoc::GetEntryExtraHeight() { return fKind == kEntryParallel ? 46 : 2; }

int16_t TEntryDoc::GetEntryHeight() {
  int16_t language = 1;
  GetLanguage(language);
  return static_cast<int16_t>((GetEntryTop() - ModelTop()) + GetEntryLineHeight(language) + GetEntryExtraHeight());
}

int16_t TEntryDoc::GetEntryBottom() { return static_cast<int16_t>(fEntryHeight + ModelTop()); }

int16_t TEntryDoc::GetContentTop() { return static_cast<int16_t>(GetEntryBottom() + 5); }

int16_t TEntryDoc::GetContentTopInModel() { return static_cast<int16_t>(GetContentTop() - ModelTop()); }

void TEntryDoc::CalcContentRect() {
  GetModelBounds(this, fEntryAreaRect);
  int16_t margin = 0;
  GetContentTopMargin(margin);
  fEntryAreaRect.bottom = static_cast<int16_t>(GetContentTop() + margin);
  if (!KindIn(fKind, {kEntryConstruct, kEntryNotes, kEntrySearchAll}))
    fEntryAreaRect.bottom = static_cast<int16_t>(fEntryAreaRect.bottom - 5);
}

void TEntryDoc::GetEntryRect(Rect& r) {
  GetModelBounds(this, r);
  const int16_t modelLeft = r.left;
  const int16_t modelRight = r.right;
  const int16_t modelTop = ModelTop();
  if (fKind == kEntryConstruct) {
    r.left = static_cast<int16_t>(modelLeft + 8);
  } else {
    // An empty item rectangle stands for the model's own left edge: bounds are
    // window coordinates, and a zone beside others does not start at 0.
    Rect item{};
    GetItemRect(fKind == kEntryReference ? 340 : kEntryLeftItem, item);
    const bool none = item.right <= item.left || item.bottom <= item.top;
    r.left = static_cast<int16_t>((none ? modelLeft : item.right) + 8);
  }
  r.right = static_cast<int16_t>(modelRight + EntryRightOffset(fKind));
  r.bottom = static_cast<int16_t>(modelTop + fEntryHeight - GetEntryExtraHeight() - 4);
  r.top = GetEntryTop();
}

void TEntryDoc::GetEntryPopupPoint(Point& p) {
  BWRect frame;
  if (fEntryText != nullptr) fEntryText->GetBounds(frame);
  p.v = static_cast<int16_t>(static_cast<int32_t>(frame.top) - 4);
  p.h = static_cast<int16_t>(static_cast<int32_t>(frame.right) + 9);
}

int16_t TEntryDoc::GetBottomReserve() {
  if (fKind == kEntryTool || fKind == kEntryUserModule) return 28;
  if (fKind == kEntryParallel) return 0;
  return HasTextPanes() ? 28 : 0;
}

void TEntryDoc::ResizeEntryArea(int16_t delta, const Rect& limits) {
  Rect model;
  GetModelBounds(this, model);
  int32_t bottom = GetEntryBottom() + delta;
  if (bottom < limits.top) bottom = limits.top;
  if (bottom > model.bottom - 130) bottom = model.bottom - 130;
  const int32_t applied = bottom - GetEntryBottom();
  if (applied == 0) return;
  fEntryHeight = static_cast<int16_t>(fEntryHeight + applied);
  EntryAreaResized(static_cast<int16_t>(applied));
}

void TEntryDoc::AdjustEntryHeightForLanguage(int16_t newLanguage) {
  const int32_t area = fEntryHeight + ModelTop() - GetEntryTop() - GetEntryExtraHeight();
  int16_t current = 1;
  GetLanguage(current);
  // A taller area that the user dragged stays as it is.
  if (area == GetEntryLineHeight(newLanguage) || area < GetEntryLineHeight(current)) fEntryHeight = GetEntryHeight();
  Rect r;
  GetModelBounds(this, r);
  r.top = static_cast<int16_t>(r.top + fEntryHeight);
  InvalRect(r);
}

void TEntryDoc::PlaceEntryField() {
  if (fEntryText == nullptr) return;
  Rect r;
  GetEntryRect(r);
  if (TControl* control = FindItemControl(GetView(), kEntryFieldItem)) control->SetFrame(r);
}

// ---- runs -------------------------------------------------------------------------

bool gChainErrorSeen = false;
bool gChainMayReport = false;

void TEntryDoc::ClearRunMarks() {
  for (TEntryDoc* doc : Registry()) {
    doc->fRanMark = false;
    doc->fRunCount = 0;
  }
}

void TEntryDoc::PrepareRun(bool linked) {
  if (linked) return;
  gChainErrorSeen = false;
  gChainMayReport = !fQuiet;
  ClearRunMarks();
}

void TEntryDoc::DoOKButton(bool linked, bool interactive, bool& ok) {
  ok = false;
  if (HasErrorInDataSource()) return;
  fRunStartTime = GetAbsoluteTime();
  fRunFlags[0] = false;
  ok = true;
  PrepareRun(linked);
  ++fRunCount;
  const bool alreadyRan = fRanMark;
  bool found = false;
  if (!alreadyRan) {
    fRanMark = true;
    RunLinkedEntries(linked, true, ok, found);
  }
  if (ok && !alreadyRan) {
    if (gEntryDocHooks.noteSearchStarted != nullptr) gEntryDocHooks.noteSearchStarted();
    ok = RunEntry(linked);
    if (ok) {
      AddToHistory();
      MarkEntryCurrent();
      if (ResetsAfterRun()) ResetAfterRun();
      AfterRun(interactive);
    } else if (!fQuiet) {
      EntryModified();
    }
  }
  fRanMark = true;
  const bool mainThread = OnMainThread();
  if (ok && !alreadyRan && mainThread) {
    RunLinkedEntries(linked, false, ok, found);
    if (ok && !found) {
      if (FixAndRetry())
        RunLinkedEntries(linked, false, ok, found);
      else
        ok = true;
    }
  }
  if (ok && interactive && mainThread && gEntryDocHooks.recordRecentModule != nullptr)
    gEntryDocHooks.recordRecentModule(this);
  if (mainThread && gEntryDocHooks.adjustCursor != nullptr) gEntryDocHooks.adjustCursor();
  if (!linked && gEntryDocHooks.activateWaitingWindow != nullptr) gEntryDocHooks.activateWaitingWindow();
  if (gEntryDocHooks.notifyTutorial != nullptr) gEntryDocHooks.notifyTutorial("search");
}

void TEntryDoc::RunLinkedEntries(bool linked, bool firstPass, bool& ok, bool& found) {
  const bool chainKind = KindIn(fKind, {1, 6, 7, 15, 17});
  found = false;
  ok = true;
  if (!chainKind && firstPass) return;
  std::vector<TEntryDoc*> list;
  for (TEntryDoc* doc : Registry()) {
    const int16_t kind = doc->GetDocKind();
    if (KindIn(kind, {1, 6, 7, 15, 17}) || (firstPass && kind == kEntryConstruct)) list.push_back(doc);
  }
  bool grouped = false;
  for (TEntryDoc* doc : list)
    if (doc != this && SameWindow(doc, this)) grouped = true;
  if (grouped)
    list.erase(std::remove_if(list.begin(), list.end(), [&](TEntryDoc* d) { return !SameWindow(d, this); }),
               list.end());
  for (TEntryDoc* other : list) {
    if (!ok) break;
    if (other == this) continue;
    bool refers = false;
    bool flagFound = false;
    if (firstPass)
      refers = EntryRefersToDoc(other->GetName(), other->GetWindow(), flagFound, true);
    else
      refers = other->EntryRefersToDoc(GetName(), GetWindow(), flagFound, true);
    if (!refers || other->fRunCount >= kMaxChainEntries) continue;
    ok = linked;
    if (!linked) ok = CheckUniqueName(this) && CheckUniqueName(other);
    if (ok) {
      found = true;
      if (other->IsEntryModified()) {
        bool otherOk = false;
        other->DoOKButton(true, true, otherOk);
      }
    }
  }
}

bool TEntryDoc::CheckUniqueName(TEntryDoc* other) {
  if (other == nullptr || !KindIn(other->GetDocKind(), {1, 2, 5, 8})) return true;
  bool grouped = false;
  for (TEntryDoc* doc : Registry())
    if (doc != this && SameWindow(doc, this)) grouped = true;
  for (TEntryDoc* doc : Registry()) {
    if (doc == other || !KindIn(doc->GetDocKind(), {1, 2, 5, 8})) continue;
    if (grouped && !SameWindow(doc, this)) continue;
    if (EqualUStrLoose(doc->GetName(), other->GetName())) {
      if (gEntryDocHooks.showAlert != nullptr)
        gEntryDocHooks.showAlert(kChainAlertList, kDuplicateNameAlertIndex, 0, UStrToMacRoman(other->GetName()));
      return false;
    }
  }
  return true;
}

void TEntryDoc::AfterRun(bool interactive) {
  if (!OnMainThread() || Hooked(gEntryDocHooks.copyingWindows)) return;
  if (!gChainErrorSeen && fKind == kEntryConstruct) return;
  if (gEntryDocHooks.selectDocument != nullptr) gEntryDocHooks.selectDocument(this, interactive);
}

void TEntryDoc::EntryModified() {
  MarkEntryModified();
  SetWindowChanged();
  if (!OnMainThread()) return;
  for (TEntryDoc* other : Registry()) {
    if (other == this || other->IsEntryModified()) continue;
    const int16_t theirs = other->GetDocKind();
    bool found = false;
    bool depends = false;
    switch (fKind) {
      case kEntrySearchTab:
        if (KindIn(theirs, {1, 6, 15}))
          depends = other->EntryRefersToDoc(GetName(), GetWindow(), found, true);
        else if (theirs == kEntryConstruct)
          depends = EntryRefersToDoc(other->GetName(), other->GetWindow(), found, false);
        break;
      case kEntryConstruct:
        if (KindIn(theirs, {1, 15})) depends = other->EntryRefersToDoc(GetName(), GetWindow(), found, true);
        break;
      case kEntryTool:
      case kEntryUserModule:
        if (KindIn(theirs, {6, 15, 17})) depends = other->EntryRefersToDoc(GetName(), GetWindow(), found, true);
        break;
      case kEntryParallel:
        if (theirs == kEntryParallel) depends = other->EntryRefersToDoc(GetName(), GetWindow(), found, true);
        break;
      default:
        break;
    }
    // One level only: the dependent's own run re-runs its dependents.
    if (depends) {
      other->MarkEntryModified();
      other->SetWindowChanged();
    }
  }
}

// ---- links ------------------------------------------------------------------------

TEntryDoc* TEntryDoc::LinkedDoc(int32_t n) const {
  return n >= 1 && n <= LinkCount() ? fLinkedDocs[static_cast<size_t>(n - 1)] : nullptr;
}

void TEntryDoc::AddLink(TEntryDoc* other) {
  if (other == nullptr) return;
  fLinkedDocs.push_back(other);
  if (fLinkedDocs.size() >= 2 && gEntryDocHooks.setLinkCountText != nullptr)
    gEntryDocHooks.setLinkCountText(this, std::to_string(fLinkedDocs.size()));
  UpdateLinkMark();
  other->UpdateLinkMark();
}

void TEntryDoc::RemoveLink(TEntryDoc* other) {
  fLinkedDocs.erase(std::remove(fLinkedDocs.begin(), fLinkedDocs.end(), other), fLinkedDocs.end());
  UpdateLinkMark();
  if (other != nullptr) other->UpdateLinkMark();
}

void TEntryDoc::UpdateLinkMark() {
  if (gEntryDocHooks.showTabLinkMark == nullptr) return;
  int32_t position = 1;
  if (TWindow* window = GetWindow()) {
    int32_t found = 0;
    if (window->FindDocumentIndex(this, found) && found >= 1) position = found;
  }
  gEntryDocHooks.showTabLinkMark(this, position, !fLinkedDocs.empty());
}

void TEntryDoc::LinkTo(TDocument* document) {
  auto* other = dynamic_cast<TEntryDoc*>(document);
  if (other == nullptr || other == this) return;
  other->AddLink(this);
  AddLink(other);
  if (fKind == kEntryNotes) return;
  int32_t verse = 0;
  if (gEntryDocHooks.currentListVerse != nullptr && !gEntryDocHooks.currentListVerse(this, verse)) verse = 0;
  if (!Hooked(gEntryDocHooks.reopeningSession)) FollowLinks(this, verse);
}

void TEntryDoc::UnlinkAll() {
  for (auto it = fLinkedDocs.rbegin(); it != fLinkedDocs.rend(); ++it)
    if (*it != this) (*it)->RemoveLink(this);
  fLinkedDocs.clear();
  UpdateLinkMark();
}

void TEntryDoc::AdoptStateFrom(TDocument* replaced, int32_t& position) {
  TTextViewController::AdoptStateFrom(replaced, position);
  position = 0;
  auto* old = dynamic_cast<TEntryDoc*>(replaced);
  if (old == nullptr) return;
  for (TEntryDoc* other : std::vector<TEntryDoc*>(old->fLinkedDocs)) {
    if (other == this) continue;
    other->AddLink(this);
    AddLink(other);
  }
  if (old->IsProtoPaneDoc()) position = old->fCurrentVerse;
}

void TEntryDoc::FollowLinks(TEntryDoc* source, int32_t position) {
  if (fLinkSuppressed) return;
  // The window the move came from is never followed back.
  if (source == this) fLinkMark = 1;
  for (TEntryDoc* other : std::vector<TEntryDoc*>(fLinkedDocs)) {
    if (other->fLinkMark != 0) continue;
    other->fLinkMark = 1;
    other->FollowLinkedDoc(source, position);
    other->FollowLinks(source, position);
  }
}

void TEntryDoc::ScrollToPosition(int32_t position, bool scroll, bool fromText, bool following, bool update) {
  TTextViewController::ScrollToPosition(position, scroll, fromText, following, update);
  if (!following && !fLinkSuppressed) MarkLinkLeader();
}

void TEntryDoc::MarkLinkLeader() {
  // Walk the connected link group; each reached document's mark becomes 1
  // for the leader and 0 for the rest, and the walk goes on only through
  // documents whose mark changed.
  auto linkable = [](TEntryDoc* d) { return KindIn(d->GetDocKind(), {1, 5, 6, 8, 9, 23}); };
  auto linked = [](TEntryDoc* a, TEntryDoc* b) {
    return std::find(a->fLinkedDocs.begin(), a->fLinkedDocs.end(), b) != a->fLinkedDocs.end() ||
           std::find(b->fLinkedDocs.begin(), b->fLinkedDocs.end(), a) != b->fLinkedDocs.end();
  };
  std::vector<TEntryDoc*> pending{this};
  std::vector<TEntryDoc*> seen{this};
  fLinkMark = 1;
  while (!pending.empty()) {
    TEntryDoc* doc = pending.back();
    pending.pop_back();
    for (TEntryDoc* other : Registry()) {
      if (other == doc || !linkable(other) || !linked(doc, other)) continue;
      if (std::find(seen.begin(), seen.end(), other) != seen.end()) continue;
      seen.push_back(other);
      other->fLinkMark = 0;
      pending.push_back(other);
    }
  }
}

void TEntryDoc::MakeLinkIdUnique() {
  for (;;) {
    bool clash = false;
    for (TEntryDoc* doc : Registry())
      if (doc != this && doc->fLinkId == fLinkId) clash = true;
    if (!clash) return;
    if (fLinkId >= 0x7FFFFFFEull)
      fLinkId = 1;
    else
      ++fLinkId;
  }
}

// ---- analyses ---------------------------------------------------------------------

int32_t AnalysisBitForCode(int16_t code) {
  switch (code) {
    case 2: return 1;
    case 3: return 2;
    case 7: return 4;
    case 8: return 8;
    case 13: return 16;
    case 6: return 32;
    case 9: return 64;
    case 12: return 128;
    case 15: return 256;
    default: return 0;
  }
}

int32_t AnalysisBitsFromSettings(int16_t kind) {
  int32_t bits = 0;
  const bool graphs = GetBoolSetting(kSettingShowSearchGraph);
  const bool searchOrAll = kind == kEntrySearchTab || kind == kEntrySearchAll;
  if (graphs) {
    if (GetBoolSetting(kSettingShowHitsGraph)) bits |= 1;
    if (searchOrAll && GetBoolSetting(kSettingShowAnalysisGraph)) bits |= 2;
    if (searchOrAll && GetBoolSetting(kSettingShowAnalysisBarGraph)) bits |= 4;
    if (searchOrAll && GetBoolSetting(kSettingShowAnalysisPieGraph)) bits |= 8;
    if (kind == kEntrySearchTab && GetBoolSetting(kSettingShowBookBarGraph)) bits |= 16;
    // The graph group is on: without any graph chosen the hits graph shows.
    if ((bits & (1 | 2 | 4 | 8 | 16)) == 0) bits |= 1;
  }
  if (kind == kEntrySearchTab && GetBoolSetting(kSettingShowSearchAnalysis)) bits |= 32;
  if (kind == kEntrySearchTab && GetBoolSetting(kSettingShowSearchConcord)) bits |= 64;
  if ((kind == kEntrySearchTab || kind == kEntryTool) && GetBoolSetting(kSettingShowSearchTable)) bits |= 128;
  return bits;
}

bool gNoAnalysisAlertShown = false;

void TEntryDoc::OpenSearchAnalyses(int16_t request) {
  if (!KindIn(fKind, {kEntrySearchTab, kEntryTool, kEntrySearchAll})) return;
  if (gEntryDocHooks.analysisButtonShown == nullptr || !gEntryDocHooks.analysisButtonShown(this)) return;
  const int32_t bits = request >= 1 ? AnalysisBitForCode(request) : AnalysisBitsFromSettings(fKind);
  const bool hasZone = gEntryDocHooks.hasLinkZone != nullptr && gEntryDocHooks.hasLinkZone(this);
  if (!hasZone && bits == 0) {
    if (!gNoAnalysisAlertShown && gEntryDocHooks.showAlert != nullptr) {
      gNoAnalysisAlertShown = true;
      gEntryDocHooks.showAlert(kChainAlertList, kNoAnalysisAlertIndex, 0, std::string());
    }
    return;
  }
  if (hasZone && request < 1) return;
  struct Step {
    int32_t bit;
    int16_t kind, subKind;
  };
  static const Step kSteps[] = {{1, 1, 2},  {2, 1, 3},  {4, 1, 7},  {8, 1, 8},
                                {16, 1, 13}, {32, 2, 0}, {64, 3, 0}, {128, 4, 0}};
  for (const Step& step : kSteps) {
    if ((bits & step.bit) == 0) continue;
    if (gEntryDocHooks.openLinkZone == nullptr || !gEntryDocHooks.openLinkZone(this, step.kind, step.subKind)) break;
  }
}

int64_t EntryLinkId(TDocument* document) {
  const auto* entry = dynamic_cast<TEntryDoc*>(document);
  return entry != nullptr ? static_cast<int64_t>(entry->LinkId()) : 0;
}

void LinkedEntryDocuments(TDocument* document, std::vector<TDocument*>& linked) {
  linked.clear();
  const auto* entry = dynamic_cast<TEntryDoc*>(document);
  if (entry == nullptr) return;
  for (int32_t n = 1; n <= entry->LinkCount(); ++n) linked.push_back(entry->LinkedDoc(n));
}

void TieEntryDocuments(TDocument* first, TDocument* second) {
  auto* entry = dynamic_cast<TEntryDoc*>(first);
  if (entry == nullptr || second == nullptr || second == first) return;
  for (int32_t n = 1; n <= entry->LinkCount(); ++n) {
    if (entry->LinkedDoc(n) == second) return;
  }
  entry->LinkTo(second);
}
