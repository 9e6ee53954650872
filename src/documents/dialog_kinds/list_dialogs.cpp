#include "documents/dialog_kinds/list_dialogs.h"

#include <algorithm>

#include "documents/dialogs/ditl.h"
#include "foundation/string_access.h"
#include "foundation/string_edit.h"
#include "foundation/setting_descriptors.h"
#include "foundation/settings_cache.h"
#include "foundation/string_arrays.h"
#include "framework/application/application.h"
#include "framework/documents/control.h"
#include "framework/documents/item_operations.h"
#include "framework/services/alert_routing.h"
#include "platform/data/dialog_items.h"
#include "platform/data/dictionary.h"
#include "platform/data/list_columns.h"
#include "settings/files/pref_file.h"

std::vector<TDictionary*> gInterlinearSets;
std::vector<TDictionary*> gCombinedTexts;
TNewSettingsFile* (*gSetsSettingsFileHook)(bool interlinear) = nullptr;

namespace {

constexpr int16_t kListOkItem = 1;
constexpr int16_t kListCancelItem = 2;
constexpr int16_t kStringsListItem = 3;
constexpr int16_t kRemoveItem = 4;
constexpr int16_t kSetsListItem = 4;
constexpr int16_t kSetAddItem = 5;
constexpr int16_t kSetDeleteItem = 6;
constexpr int16_t kSetUpItem = 7;
constexpr int16_t kSetDownItem = 8;
constexpr int16_t kSetNameItem = 9;


}  // namespace

// ---- Removing strings ----

TRemoveStringsDlg::TRemoveStringsDlg(TUStrArray* strings, TObj* stringsOwner)
    : TDialogDoc(nullptr, kRemoveStringsDitl), fStrings(strings), fStringsOwner(stringsOwner) {}

TRemoveStringsDlg* TRemoveStringsDlg::Open(TDocument* owner, int16_t titleIndex, TUStrArray* strings) {
  auto* dialog = new TRemoveStringsDlg(strings, owner);
  TDialogOpening how;
  how.owner = owner;
  how.caption = true;
  how.titleList = 500;
  how.titleIndex = titleIndex;
  OpenDialogDoc(dialog, how);
  return dialog;
}

TControlItemInfo* TRemoveStringsDlg::GetItemInfo(int16_t item) {
  if (item == kRemoveItem) {
    auto* button = new TButtonItemInfo();
    button->fValue = 69;
    button->SetTitleRef(8318, 36);
    return button;
  }
  return TDialogDoc::GetItemInfo(item);
}

void TRemoveStringsDlg::AdjustItemInfo(int16_t item, TControlItemInfo* info) {
  if (item == kStringsListItem) {
    if (auto* list = dynamic_cast<TListControlItemInfo*>(info)) {
      list->fInvertedFlag = false;  // several rows may be removed at once
      if (TColumnDefRec* column = list->fColumnDefs->GetColumnDef(1)) {
        column->fColumnType = 6;
        column->fWidthA = 75;
        column->fWidthB = 13;
        column->fWidthC = -5;
        column->fValue = 5;
      }
    }
    return;
  }
  TDialogDoc::AdjustItemInfo(item, info);
}

void TRemoveStringsDlg::FillListItem(int16_t item, TPropertyIDGroup* cells) {
  if (item != kStringsListItem || cells == nullptr) return;
  cells->ClearRows();
  if (fStrings == nullptr) return;
  for (int32_t i = 1; i <= fStrings->Count(); ++i) cells->AddUStr(1, fStrings->Get(i));
}

void TRemoveStringsDlg::DoItemHit(int16_t item, const QuorvaEvent& event) {
  switch (item) {
    case kListOkItem: CloseDialog(false); break;
    case kListCancelItem: CloseDialog(true); break;
    case kRemoveItem: {
      int32_t first = 0;
      // The list itself keeps a neighbouring row selected, so Remove can be
      // pressed again; selecting row 0 would change nothing.
      DeleteSelectedItemRows(ItemView(), kStringsListItem, first);
      break;
    }
    default: break;
  }
}

bool TRemoveStringsDlg::AcceptDialog() {
  int32_t rows = 0;
  TPropertyIDGroup* cells = GetItemListData(ItemView(), kStringsListItem, rows);
  if (FindItemControl(ItemView(), kStringsListItem) == nullptr) return false;
  TUStrArray* column = nullptr;
  if (cells != nullptr && fStrings != nullptr && cells->GetUStrColumn(1, column)) {
    fStrings->Clear();
    for (int32_t row = 1; row <= rows; ++row) {
      std::u16string text;
      cells->GetUStr(1, row, text);
      fStrings->Add(text);
    }
    if (fStringsOwner != nullptr) fStringsOwner->HandleActionResponse(knUpdateAfterStringChange, TActionArgs{});
  }
  return true;
}

// ---- Arranging saved sets ----

TArrangeSetsDlg::TArrangeSetsDlg(bool interlinear) : TDialogDoc(nullptr, kArrangeSetsDitl), fInterlinear(interlinear) {
  fStoredSets = interlinear ? &gInterlinearSets : &gCombinedTexts;
  fSetCount = static_cast<int32_t>(fStoredSets->size());
  fArrangement = std::make_unique<TSetArrangement>(fStoredSets,
                                                   interlinear ? kInterlinearSetNameKey : kCombinedTextNameKey);
}

TArrangeSetsDlg::~TArrangeSetsDlg() = default;

TArrangeSetsDlg* TArrangeSetsDlg::Open(bool interlinear) {
  auto* dialog = new TArrangeSetsDlg(interlinear);
  TDialogOpening how;
  how.caption = true;
  how.show = false;
  how.titleList = 500;
  how.titleIndex = interlinear ? 129 : 131;
  OpenDialogDoc(dialog, how);
  dialog->ShowWindow();
  // After showing: activation enables the items again.
  dialog->Setup();
  return dialog;
}

void TArrangeSetsDlg::Setup() {
  fCurrentRow = 0;
  UpdateSetButtons(true);
  SetItemDisabled(ItemView(), kListOkItem, true);
  ShowItem(ItemView(), kSetAddItem, false);
}

void TArrangeSetsDlg::AdjustItemInfo(int16_t item, TControlItemInfo* info) {
  if (info == nullptr) return;
  switch (item) {
    case kSetsListItem:
      info->fName = "setsList";
      if (auto* list = dynamic_cast<TListControlItemInfo*>(info)) {
        list->fSmallFont = false;
        if (TColumnDefRec* first = list->fColumnDefs->GetColumnDef(1)) first->fColumnType = 6;
      }
      break;
    case kSetAddItem: info->fName = "addBtn"; info->SetTitleRef(8323, 21); break;
    case kSetDeleteItem: info->fName = "deleteBtn"; info->SetTitleRef(8323, 22); break;
    case kSetUpItem: info->fName = "moveUpBtn"; info->SetTitleRef(8323, 23); break;
    case kSetDownItem: info->fName = "moveDownBtn"; info->SetTitleRef(8323, 24); break;
    case kSetNameItem: info->fName = "nameText"; break;
    default: TDialogDoc::AdjustItemInfo(item, info); break;
  }
}

void TArrangeSetsDlg::FillListItem(int16_t item, TPropertyIDGroup* cells) {
  if (item != kSetsListItem || cells == nullptr) return;
  cells->ClearRows();
  for (TDictionary* set : *fStoredSets) {
    std::u16string name;
    if (GetDictionaryUnicodeStringOK(set, fInterlinear ? kInterlinearSetNameKey : kCombinedTextNameKey, name))
      cells->AddUStr(1, name);
  }
}

int32_t TArrangeSetsDlg::SelectedRow() {
  int32_t row = 0;
  int32_t rows = 0;
  return GetNextSelectedItemRow(ItemView(), kSetsListItem, row, rows) ? row : 0;
}

void TArrangeSetsDlg::DoItemHit(int16_t item, const QuorvaEvent& event) {
  switch (item) {
    case kListOkItem: CloseDialog(false); return;
    case kListCancelItem: CloseDialog(true); return;
    case kSetsListItem:
      if (!fMoving) {
        CommitSetName();
        UpdateSetButtons(true);
      }
      return;
    case kSetDeleteItem:
      if (SelectedRow() > 0) {
        fMoving = true;
        int32_t first = 0;
        if (DeleteSelectedItemRows(ItemView(), kSetsListItem, first)) ContentChanged();
        UpdateSetButtons(true);
        fMoving = false;
      } else {
        SetsAlert(7500, 11, 0, std::u16string());
      }
      break;
    case kSetUpItem:
    case kSetDownItem:
      MoveSet(item == kSetUpItem);
      UpdateSetButtons(false);
      break;
    default: TDialogDoc::DoItemHit(item, event); break;
  }
  SetItemDisabled(ItemView(), kListOkItem, !fContentChanged);
}

void TArrangeSetsDlg::DoTyping(char16_t ch, const std::u16string& text, bool flag, bool smartQuotes) {
  TDialogDoc::DoTyping(ch, text, flag, smartQuotes);
  if (fDitl != nullptr && fDitl->fFocusItem == kSetNameItem) ContentChanged();
  SetItemDisabled(ItemView(), kListOkItem, !fContentChanged);
}

void TArrangeSetsDlg::ListRowsDeleted(int16_t item, TPropertyIDGroup* cells, int32_t firstRow, int32_t count) {
  if (item != kSetsListItem) return;
  for (int32_t row = firstRow + count; row > firstRow; --row) fArrangement->Delete(row);
  fSetCount = cells != nullptr ? cells->GetRowCount() : fArrangement->Count();
  fCurrentRow = 0;
}

bool TArrangeSetsDlg::AllowListSelectionChange(int16_t) { return CommitSetName(); }

void TArrangeSetsDlg::UpdateSetButtons(bool show) {
  const int32_t row = SelectedRow();
  int32_t rows = 0;
  TPropertyIDGroup* cells = GetItemListData(ItemView(), kSetsListItem, rows);
  const bool movable = row > 0 && rows >= 2;
  SetItemDisabled(ItemView(), kSetUpItem, !(movable && row > 1));
  SetItemDisabled(ItemView(), kSetDownItem, !(movable && row < rows));
  if (!show) return;
  std::u16string name;
  if (row > 0 && cells != nullptr) cells->GetUStr(1, row, name);
  if (row > 0 && !name.empty()) {
    fCurrentRow = static_cast<int16_t>(row);
    SetItemTextW(ItemView(), kSetNameItem, name);
  } else {
    fCurrentRow = 0;
    SetItemTextW(ItemView(), kSetNameItem, std::u16string());
  }
}

bool TArrangeSetsDlg::CommitSetName() {
  if (fCurrentRow <= 0) return true;
  std::u16string name;
  GetItemTextW(ItemView(), kSetNameItem, name);
  TrimSpacesU(name);
  if (name.empty()) {
    FocusItem(kSetNameItem, 1);
    SetsAlert(7010, 7, 8, std::u16string());
    return false;
  }
  int32_t rows = 0;
  TPropertyIDGroup* cells = GetItemListData(ItemView(), kSetsListItem, rows);
  for (int32_t row = 1; cells != nullptr && row <= rows; ++row) {
    if (row == fCurrentRow) continue;
    std::u16string other;
    cells->GetUStr(1, row, other);
    if (CompareUStrFlags(other, name, 1) == 0) {
      FocusItem(kSetNameItem, 1);
      SetsAlert(7500, 9, 10, name);
      return false;
    }
  }
  const bool changed = fContentChanged;
  SetItemRowTextW(ItemView(), kSetsListItem, name, fCurrentRow);
  if (fArrangement->NameOf(fCurrentRow) != name) fArrangement->Rename(fCurrentRow, name);
  fContentChanged = changed;
  return true;
}

void TArrangeSetsDlg::MoveSet(bool up) {
  if (!CommitSetName()) return;
  fMoving = true;
  int32_t row = 0;
  int32_t rows = 0;
  // The answer's row is the one the set moved from.
  const bool moved = MoveSelectedItemRow(ItemView(), kSetsListItem, up, row, rows);
  fMoving = false;
  if (!moved) return;
  fArrangement->Move(row, up);
  ContentChanged();
  UpdateSetButtons(true);
}

bool TArrangeSetsDlg::AcceptDialog() {
  if (!fContentChanged) return true;
  if (!CommitSetName()) return false;
  fDeletedSets = fArrangement->Accept();
  fSetCount = static_cast<int32_t>(fStoredSets->size());
  if (TNewSettingsFile* file = gSetsSettingsFileHook != nullptr ? gSetsSettingsFileHook(fInterlinear) : nullptr) {
    TDictionaryList copies;
    for (TDictionary* set : *fStoredSets) copies.push_back(TDictionaryPtr(CopyDictionary(set)));
    file->SetCountedObjArray(fInterlinear ? kInterlinearInfoDictKey : kCombinedTextInfoDictKey, std::move(copies),
                             true);
  }
  fContentChanged = false;
  return true;
}

void TArrangeSetsDlg::CloseDialog(bool cancelled) {
  fCancelled = cancelled;
  if (cancelled) {
    // Names already committed into the shared sets go back as well.
    fArrangement->Cancel();
  } else {
    if (!AcceptDialog()) return;
    FreeDeletedSets();
  }
  Close();
}

void TArrangeSetsDlg::FreeDeletedSets() {
  for (TDictionary* set : fDeletedSets) {
    if (!fInterlinear) {
      TObj* versions = nullptr;
      if (GetDictionaryObjectOK(set, kCombinedTextVersionsKey, versions)) delete versions;
    }
    FreeDictionary(set);
  }
  fDeletedSets.clear();
}

void TArrangeSetsDlg::AdjustItemWidths() {
  TQuorvaView* view = ItemView();
  int32_t width = 0;
  int32_t height = 0;
  if (GetItemIdealSize(view, kSetDeleteItem, false, width, height)) {
    for (int16_t item : {kSetDeleteItem, kSetAddItem, kSetUpItem, kSetDownItem}) {
      Rect r;
      GetItemBounds(view, item, r);
      if (r.right == r.left) continue;
      r.right = static_cast<int16_t>(r.left + width);
      SetItemFrame(view, item, r);
    }
  }
  TDialogDoc::AdjustItemWidths();
}

void TArrangeSetsDlg::SetsAlert(int16_t list, int16_t index, int16_t detail, const std::u16string& insert) {
  if (detail != 0) ShowAlertDetailW(list, index, detail, insert);
  else ShowAlertW(list, index, insert);
}

// ---- Choosing the kind of synchronisation ----

bool (*gSyncSignedInProc)() = nullptr;

namespace {
constexpr int16_t kSyncGroupItem = 3;
constexpr int16_t kSyncCloudItem = 4;
constexpr int16_t kSyncMobileItem = 5;
constexpr int16_t kSyncDontAskItem = 6;
}  // namespace

TSyncTypeSelectDialog::TSyncTypeSelectDialog() : TDialogDoc(nullptr, kSyncTypeDitl) {}

TSyncTypeSelectDialog* TSyncTypeSelectDialog::Open() {
  auto* dialog = new TSyncTypeSelectDialog();
  TDialogOpening how;
  TApplication* app = TheApplication();
  how.owner = app != nullptr ? app->fWindows.GetFrontDocument() : nullptr;
  how.show = false;
  how.titleList = 500;
  how.titleIndex = 173;
  OpenDialogDoc(dialog, how);
  dialog->CheckInitialChoice();
  dialog->ShowWindow();
  return dialog;
}

void TSyncTypeSelectDialog::CheckInitialChoice() {
  const bool signedIn = gSyncSignedInProc != nullptr && gSyncSignedInProc();
  SetItemValue(ItemView(), kSyncCloudItem, signedIn ? 1 : 0);
  SetItemValue(ItemView(), kSyncMobileItem, signedIn ? 0 : 1);
}

void TSyncTypeSelectDialog::AdjustItemInfo(int16_t item, TControlItemInfo* info) {
  if (info == nullptr) return;
  switch (item) {
    case kSyncCloudItem:
    case kSyncMobileItem:
      info->fName = item == kSyncCloudItem ? "syncChoiceQuorvandel" : "syncChoiceMobile";
      if (auto* radio = dynamic_cast<TRadioButtonItemInfo*>(info)) {
        radio->fRadioGroupItem = kSyncGroupItem;
        radio->fSmall = false;
      }
      break;
    case kSyncDontAskItem:
      info->fName = "syncChoiceDontAsk";
      if (auto* box = dynamic_cast<TCheckBoxItemInfo*>(info)) box->fSmall = true;
      break;
    default: TDialogDoc::AdjustItemInfo(item, info); break;
  }
}

void TSyncTypeSelectDialog::DoItemHit(int16_t item, const QuorvaEvent& event) {
  switch (item) {
    case kListOkItem: CloseDialog(false); break;
    case kListCancelItem: CloseDialog(true); break;
    case kSyncGroupItem: break;
    default: TDialogDoc::DoItemHit(item, event); break;
  }
}

bool TSyncTypeSelectDialog::AcceptDialog() {
  const int32_t choice = GetItemValue(ItemView(), kSyncMobileItem) == 1 ? 2 : 1;
  if (GetItemValue(ItemView(), kSyncDontAskItem) == 1) SetIntSetting(kSettingPreferredSyncType, choice);
  if (TApplication* app = TheApplication()) app->DoMenuCommand(128, choice == 1 ? 9 : 7);
  return true;
}
