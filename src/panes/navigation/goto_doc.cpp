#include "panes/navigation/goto_doc.h"

#include <algorithm>

#include "controls/control_factory.h"
#include "controls/quick_entry.h"
#include "documents/entry/entry_records.h"
#include "foundation/setting_descriptors.h"
#include "foundation/settings_cache.h"
#include "framework/application/application.h"
#include "framework/target/proto_pane_application.h"
#include "framework/documents/item_operations.h"
#include "framework/documents/window.h"
#include "foundation/debug_log.h"
#include "foundation/program_entry.h"
#include "modules/text/proto_version.h"
#include "modules/text/ref_list.h"
#include "panes/bookmarks/bookmarks.h"
#include "panes/core/pane_procedures.h"
#include "panes/core/proto_pane.h"
#include "panes/navigation/goto_info.h"
#include "panes/navigation/goto_steps.h"
#include "platform/data/dictionary.h"
#include "platform/menus/menus.h"
#include "platform/services/alerts.h"
#include "platform/text/text_services.h"
#include "platform/windows/cursors.h"
#include "platform/windows/view.h"
#include "text/layout/text_object.h"
#include "text/user/text_group.h"
#include "text/user/user_text.h"

namespace {

constexpr int16_t kLabelList = 400;

// Go-to commands: the arrow they stand for and whether they step by ten.
struct TGoToCommand {
  int16_t command;
  int16_t item;
  bool byTen;
};
constexpr TGoToCommand kGoToCommands[] = {
    {37, 401, false},  {38, 402, false},  {137, 401, true}, {138, 402, true}, {337, 403, false}, {338, 404, false},
    {537, 403, true},  {538, 404, true},  {637, 405, false}, {638, 406, false}, {737, 405, true}, {738, 406, true},
    {237, 407, false}, {238, 408, false}, {437, 407, true}, {438, 408, true},
};
constexpr int16_t kBackCommand = 239;
constexpr int16_t kForwardCommand = 240;

enum : int16_t { kLeftKey = 28, kRightKey = 29, kUpKey = 30, kDownKey = 31 };

void ClearCrossHighlights() {
  if (auto* app = dynamic_cast<TApplication*>(gApplication)) app->ClearCrossHighlights();
}

}  // namespace

TGoToDoc::TGoToDoc(TQuorvaModel* owner, int16_t kind, const std::string& fontName, int16_t fontSize,
                   uint8_t fieldOption, bool quiet)
    : TProtoPaneDoc(owner, kind, fontName, fontSize, fieldOption, quiet) {}

TGoToDoc::~TGoToDoc() {
  // An answer still being typed is kept; the view is not touched any more.
  StoreOpenBlankAnswer();
  fOpenBlank = 0;
  if (fGoToInfo != nullptr && fMainText == fGoToInfo->fGoToText.get()) fMainText = nullptr;
  delete fGoToInfo;
  fGoToInfo = nullptr;
}

void TGoToDoc::FinishGoToDocCreation(TObj* module) {
  TQuorvaView* view = GetView();
  if (fKind != kEntryTextBrowser && view != nullptr) {
    CreateItemControls(view, kGoToHitsLabelItem, kGoToVerseLabelItem);
    UpdateCountLabels();
    UpdateGoToButtons(false);
  }
  fBlankKeyboardLanguage = 1;
  MakeGoToInfo(module, fGoToInfo);
  if (fGoToInfo == nullptr) return;
  fGoToInfo->ArrangeGoToBar();
  if (view == nullptr) return;
  const bool entryLabel = ShowsEntryLabel();
  ShowItem(view, kGoToEntryLabelItem, entryLabel);
  ShowItem(view, kGoToVerseLabelItem, !entryLabel);
  const int16_t pairs = fGoToInfo->fPairCount;
  for (int16_t pair = 1; pair <= pairs; ++pair) {
    const bool shown = pair < pairs;
    ShowItem(view, 399 + 2 * pair, shown);
    ShowItem(view, 400 + 2 * pair, shown);
    ShowItem(view, 415 + pair, shown);
  }
  ShowItem(view, kGoToBookChooserItem, true);
}

TProtoRefList* TGoToDoc::GetGoToRefList() { return dynamic_cast<TProtoRefList*>(GetRefList()); }

bool TGoToDoc::IsGoToTextActive() {
  return fGoToInfo != nullptr && fMainText != nullptr && fMainText == fGoToInfo->fGoToText.get();
}

bool TGoToDoc::ShowsEntryLabel() { return fKind == kEntryTool && ShowsVerseReference(); }

// ---- the window kinds' operations ---------------------------------------------------

void TGoToDoc::ResetGoToBar(bool reset) {
  if (reset && fGoToInfo != nullptr) fGoToInfo->ResetHistory();
}

void TGoToDoc::UpdateGoToButtons(bool noRedraw) {
  TQuorvaView* view = GetView();
  if (view == nullptr) return;
  ShowHitsLabel();
  Rect r{};
  GetItemBounds(view, kGoToVerseLabelItem, r);
  InvalRect(r);
  if (!noRedraw) InvalidateItem(view, kGoToHitsLabelItem);
  if (!IsItemHiddenView(view, kGoToEntryLabelItem)) InvalidateItem(view, kGoToEntryLabelItem);
}

void TGoToDoc::ShowHitsLabel() {
  if (TQuorvaView* view = GetView())
    ShowItem(view, kGoToHitsLabelItem, HasHitCountText() && CanEnterGoToText() && HitsLabelFits());
}

bool TGoToDoc::HitsLabelFits() {
  TQuorvaView* view = GetView();
  if (view == nullptr || !HasItem(view, kGoToHitsLabelItem)) return true;
  Rect label{};
  GetItemBounds(view, kGoToHitsLabelItem, label);
  Rect bounds{};
  view->GetBounds(bounds);
  // Under the panes' scroll bar the bar runs to the window's edge.
  int32_t limit = bounds.right - 2;
  if (HasItem(view, kGoToBoxItem) && !IsItemHiddenView(view, kGoToBoxItem)) {
    Rect box{};
    GetItemBounds(view, kGoToBoxItem, box);
    // Only a label in the bar's own line can run into the box.
    if (label.top < box.bottom && box.top < label.bottom) limit = std::min<int32_t>(limit, box.left - 4);
  }
  return label.right <= limit;
}

void TGoToDoc::WriteEntryState(TFile* file, bool& error) { WriteEntryRecords(this, 1, file, error); }

void TGoToDoc::UpdateCountLabels() {
  TQuorvaView* view = GetView();
  if (!fHitCountText.empty()) {
    auto* module = dynamic_cast<TProtoVersion*>(GetVersion());
    const int32_t moduleKind = module != nullptr ? module->GetModuleType() : 0;
    const bool resultFlag = module != nullptr && (module->GetFlags() & 1) != 0;
    int16_t index = 165;
    if (fKind == kEntryReference) {
      index = 126;
    } else if (fHitCountText == "1") {
      index = fKind != kEntryTool && moduleKind == 3 && resultFlag && fSearchType == 3 ? 170 : 121;
    } else if (fKind == kEntryTool || moduleKind == 1) {
      index = fSearchType == 3 ? 115 : 85;
    } else if (moduleKind == 3 && resultFlag && fSearchType == 3) {
      index = 169;
    }
    const std::u16string count(fHitCountText.begin(), fHitCountText.end());
    // The count is the texts' second parameter; it goes first as well so that
    // a text with one plain "%@" shows it.
    GetListStringWithParams(2, kLabelList, index, count, count, fHitsLabelText);
    fShortHitsLabelText = fHitsLabelText;
    if (!CanEnterGoToText()) GetListStringWithParams(2, kLabelList, 126, count, count, fHitsLabelText);
    SetItemTextW(view, kGoToHitsLabelItem, fShortHitsLabelText);
    SizeItemToFit(view, kGoToHitsLabelItem, 3);
  }
  int32_t count = 0;
  GetRefCount(count);
  const std::string total = std::to_string(count), current = std::to_string(fCurrentVerse);
  std::u16string label;
  GetListStringWithParams(2, kLabelList, fKind == kEntryTool || fKind == kEntryUserModule ? 88 : 86,
                          std::u16string(total.begin(), total.end()), std::u16string(current.begin(), current.end()),
                          label);
  SetItemTextW(view, kGoToVerseLabelItem, label);
  SizeItemToFit(view, kGoToVerseLabelItem, 2);
}

void TGoToDoc::LogGoToBarPlace() {
  TQuorvaView* view = GetView();
  if (view == nullptr || fWindow == nullptr) return;
  Rect client{};
  fWindow->GetClientSizeRect(client);
  // The bar's lowest edge over its shown arrows, bookmarks and go-to box.
  int32_t barBottom = 0;
  for (int16_t item = kGoToFirstArrowItem; item <= kGoToBookChooserItem; ++item) {
    if (!HasItem(view, item) || IsItemHiddenView(view, item)) continue;
    Rect r{};
    GetItemBounds(view, item, r);
    if (r.bottom > r.top) barBottom = std::max<int32_t>(barBottom, r.bottom);
  }
  Rect label{};
  std::u16string text;
  const bool shown = HasItem(view, kGoToHitsLabelItem) && !IsItemHiddenView(view, kGoToHitsLabelItem);
  if (shown) {
    GetItemBounds(view, kGoToHitsLabelItem, label);
    GetItemTextW(view, kGoToHitsLabelItem, text);
  }
  const int16_t lastDown = fGoToInfo != nullptr ? fGoToInfo->LastArrowItem(false) : 0;
  const bool hitArrows = lastDown > 0 && HasItem(view, lastDown) && !IsItemHiddenView(view, lastDown);
  WriteDebugLog("Go-to bar: window " + std::to_string(client.right - client.left) + "x" +
                std::to_string(client.bottom - client.top) + ", bar bottom " + std::to_string(barBottom) +
                ", hits label " + (shown ? "\"" + LogTextFromUStr(text) + "\" at " + std::to_string(label.left) + "," +
                                               std::to_string(label.top) + "," + std::to_string(label.right) + "," +
                                               std::to_string(label.bottom)
                                         : std::string("hidden")) +
                ", last arrows " + (hitArrows ? "shown" : "hidden"));
}

// ---- overrides ------------------------------------------------------------------------

TUserText* TGoToDoc::GetUserTextForItem(int16_t item) {
  if (item == kGoToBoxItem) return fGoToInfo != nullptr ? fGoToInfo->fGoToText.get() : nullptr;
  if (item == kGoToBlankTextItem) return GetBlankText();
  return TProtoPaneDoc::GetUserTextForItem(item);
}

bool TGoToDoc::DoMenuCommand(int16_t command) {
  for (const TGoToCommand& c : kGoToCommands) {
    if (c.command != command) continue;
    ClearCrossHighlights();
    if (fGoToInfo != nullptr) fGoToInfo->HandleGoToItem(c.item, c.byTen, true);
    ClickItem(GetView(), c.item);
    InvalidateItem(GetView(), c.item);
    return true;
  }
  if (command == kBackCommand || command == kForwardCommand) {
    ClearCrossHighlights();
    const bool back = command == kBackCommand;
    const bool can = fGoToInfo != nullptr && (back ? fGoToInfo->fHistoryIndex >= 2
                                                   : fGoToInfo->fHistoryIndex < fGoToInfo->fHistory.Count());
    if (!can) {
      GoToBeep();
    } else {
      fGoToInfo->DoGoToItemHit(back ? kGoToBackItem : kGoToForwardItem, QuorvaEvent{});
    }
    return true;
  }
  return TProtoPaneDoc::DoMenuCommand(command);
}

void TGoToDoc::DoCursorKey(int16_t key, bool shift, bool option) {
  const bool entryActive = fEntryText != nullptr && fMainText == fEntryText.get();
  if (GetBoolSetting(kSettingArrowsNavigateModule) && fMainText != nullptr && !entryActive &&
      !IsGoToTextActive()) {
    if (key == kUpKey || key == kDownKey) {
      if (fGoToInfo != nullptr)
        fGoToInfo->HandleGoToItem(key == kUpKey ? kGoToVerseUpItem : kGoToVerseDownItem, shift, true);
      return;
    }
    if ((key == kLeftKey || key == kRightKey) && gApplication != nullptr) {
      // Left and Right zoom like "-" and "+"; the focus stays where it was.
      QuorvaEvent event;
      event.character = key == kLeftKey ? '-' : '+';
      event.text = std::string(1, static_cast<char>(event.character));
      event.shift = shift;
      event.alt = option;
      if (auto* app = dynamic_cast<TApplication*>(gApplication)) app->DoKeyDown(event);
      return;
    }
  } else if (entryActive && (key == kUpKey || key == kDownKey)) {
    TQuorvaView* view = GetView();
    if (HasItem(view, kEntryQuickItem) && !IsItemDisabled(view, kEntryQuickItem)) {
      DoArrowKey(key == kDownKey);
      return;
    }
  }
  TProtoPaneDoc::DoCursorKey(key, shift, option);
}

bool TGoToDoc::TypingGoesToPane() {
  const bool entryActive = fEntryText != nullptr && fMainText == fEntryText.get();
  if (entryActive || !IsHorizNotesPane(fCurrentPane) || IsGoToTextActive()) return false;
  return fKind != kEntryTool || fFocusItem != 70;
}

void TGoToDoc::DoTyping(char16_t ch, const std::u16string& text, bool flag, bool smartQuotes) {
  if (TypingGoesToPane()) {
    if (auto* app = dynamic_cast<TProtoPaneApplication*>(gApplication))
      app->EditToolEntry(nullptr, fCurrentPane, ch, flag);
    return;
  }
  TProtoPane* pane = fCurrentPane;
  if (ch == u' ' && pane != nullptr && !IsHorizNotesPane(pane) && fMainText != nullptr &&
      fMainText == static_cast<TUserText*>(pane->GetPaneText())) {
    QuorvaEvent event;
    event.shift = IsShiftKeyDown();
    DoPageKey(event.shift ? 11 : 12, event);
    return;
  }
  TProtoPaneDoc::DoTyping(ch, text, flag, smartQuotes);
}

void TGoToDoc::DoItemHit(int16_t item, const QuorvaEvent& event) {
  // A click on another item closes the answer field, keeping its answer.
  if (fOpenBlank != 0 && item != kGoToBlankTextItem && item != kGoToBlankLanguageItem) CloseBlankEditor();
  if (item == kGoToBlankTextItem) {
    // typing in the blank is the blank editor's
  } else if (item == kGoToBlankLanguageItem) {
    SetKeyboardLanguage(static_cast<int16_t>(GetItemValue(GetView(), item)));
  } else if (item == kGoToBookmarkItem) {
    fOpenBlank = 0;
    const int32_t chosen = GetItemValue(GetView(), item);
    TObjectArray* bookmarks = GetWindowBookmarks();
    TProtoRefList* list = GetGoToRefList();
    auto* bookmark = bookmarks != nullptr ? dynamic_cast<TDictionary*>(bookmarks->Get(chosen)) : nullptr;
    int32_t index = 0;
    int32_t position = 0;
    if (bookmark != nullptr && list != nullptr &&
        GetDictionaryLongIntOK(bookmark, kBookmarkIndexKey, index) && list->ContainsRef(index, position))
      ScrollToPosition(position, true, false, false, false);
    delete bookmarks;
    ::SetItemValue(GetView(), item, 0);
  } else {
    TProtoPaneDoc::DoItemHit(item, event);
  }
  if (fGoToInfo != nullptr) fGoToInfo->DoGoToItemHit(item, event);
}

TObjectArray* TGoToDoc::GetWindowBookmarks() {
  if (fKind == kEntryTextBrowser) return nullptr;
  std::string name;
  GetModuleName(name);
  TObjectArray* bookmarks = GetModuleBookmarks(name);
  RemoveBookmarksOutside(bookmarks, GetGoToRefList());
  if (bookmarks != nullptr && bookmarks->Count() == 0) {
    delete bookmarks;
    bookmarks = nullptr;
  }
  return bookmarks;
}

void TGoToDoc::FillItemMenu(int16_t item, TMenu* menu) {
  if (item == kGoToBlankLanguageItem) {
    FillKeyboardLanguageMenu(menu, true);
    return;
  }
  if (item != kGoToBookmarkItem) {
    TProtoPaneDoc::FillItemMenu(item, menu);
    return;
  }
  TObjectArray* bookmarks = GetWindowBookmarks();
  for (int32_t n = 1; bookmarks != nullptr && n <= bookmarks->Count(); ++n) {
    std::u16string text;
    GetBookmarkDisplayText(dynamic_cast<TDictionary*>(bookmarks->Get(n)), text);
    AppendMenuItem(menu, text.empty() ? u" " : text);
  }
  delete bookmarks;
}

bool TGoToDoc::CanEditText() {
  if (IsGoToTextActive()) {
    if (fGoToInfo->CanGoTo()) return true;
    BeepOrAlert(kGoToRefusedAlertIndex);
    return false;
  }
  return TProtoPaneDoc::CanEditText();
}

void TGoToDoc::TextChanged(bool byTyping) {
  if (IsGoToTextActive()) {
    // Lines pasted into the box become one list of places.
    TTextViewController::ReturnsToSeparators(this, false);
    return;
  }
  TProtoPaneDoc::TextChanged(byTyping);
}

void TGoToDoc::ContentChanged() {
  if (IsGoToTextActive()) {
    fGoToInfo->MarkPending();
    return;
  }
  TProtoPaneDoc::ContentChanged();
}

void TGoToDoc::DoDefaultButton() {
  if (fSkipNextReturn) {
    fSkipNextReturn = false;
    return;
  }
  if (fOpenBlank != 0) {
    CloseBlankEditor();
    fOpenBlank = 0;
    return;
  }
  if (IsGoToTextActive() && fGoToInfo->fPending) {
    fGoToInfo->ActIfPending();
    return;
  }
  const bool entryActive = fEntryText != nullptr && fMainText == fEntryText.get();
  if (fContentChanged || entryActive) {
    TQuorvaView* view = GetView();
    int32_t popupValue = 0;
    // Return takes a suggestion the user walked to with the arrows; the
    // row the list selected by itself leaves the entry as typed.
    const auto* quick = dynamic_cast<TQuickEntryControl*>(FindItemControl(view, kEntryQuickItem));
    if (fQuickEntryShown && quick != nullptr && quick->ChosenByKeys() && !IsItemDisabled(view, kEntryQuickItem)) {
      popupValue = GetItemValue(view, kEntryQuickItem);
      DoItemHit(kEntryQuickItem, QuorvaEvent{});
    }
    HideQuickEntry();
    if (popupValue != 1 && popupValue != 2) {
      fSearchFlags[0] = fSearchFlags[1] = false;
      bool ok = false;
      DoOKButton(false, true, ok);
    }
    return;
  }
  TProtoPane* pane = fCurrentPane;
  if (pane != nullptr && fMainText != nullptr && fMainText == static_cast<TUserText*>(pane->GetPaneText()) &&
      (pane->GetPaneKind() == kHorizNotesPane || pane->GetPaneKind() == 7 || fKind == kEntryUserModule))
    DoTyping(13, std::u16string(), false, false);
}

void TGoToDoc::AllowEntryFocus(bool flag, bool& allow) {
  allow = true;
  if (fGoToInfo == nullptr || IsGoToTextActive()) return;
  Rect box{};
  fGoToInfo->GetBoxRect(box);
  bool changed = false;
  if (fGoToInfo->GoToTextFits(box, changed)) {
    allow = false;
    FocusItem(kGoToBoxItem, 0);
  }
}

void TGoToDoc::UpdateNavigation() {
  TProtoPaneDoc::UpdateNavigation();
  if (fKind == kEntrySearchTab) return;
  if (fGoToInfo != nullptr) fGoToInfo->ShowHitArrows(!GetHitList().empty());
  if (GetView() != nullptr) {
    TObjectArray* bookmarks = GetWindowBookmarks();
    ShowItem(GetView(), kGoToBookmarkItem, bookmarks != nullptr);
    delete bookmarks;
  }
}

bool TGoToDoc::HasGoToBox(bool& active) {
  active = IsGoToTextActive() && fGoToInfo->fGoToText->IsActive();
  return fGoToInfo != nullptr;
}

void TGoToDoc::ScrollToPosition(int32_t position, bool scroll, bool fromText, bool following, bool update) {
  TProtoPaneDoc::ScrollToPosition(position, scroll, fromText, following, update);
  ShowRefIndex(position, false);
  const std::u16string hitsLabel = fShortHitsLabelText;
  UpdateCountLabels();
  UpdateGoToButtons(true);
  if (fShortHitsLabelText != hitsLabel && HasHitCountText()) {
    // A new count changes the label's width: it is placed in the bar again.
    ResetItem(kGoToHitsLabelItem, GetView());
    // Where it stands now it may no longer fit.
    ShowHitsLabel();
    LogGoToBarPlace();
  }
}

void TGoToDoc::WillDrawText() {
  ShowRefIndex(fCurrentVerse, false);
  TProtoPaneDoc::WillDrawText();
}

void TGoToDoc::SaveToWorkspace(TFile* file, bool& error) {
  if (error) return;
  CloseBlankEditor();
  std::string name;
  GetModuleName(name);
  WriteNavigationRecordHead(file, NavigationRecordKind(fKind), name, error);
  if (!error) WriteEntryState(file, error);
  if (!error) WriteDocState(file, error);
  if (!error) WritePaneInfo(file, error);
}
