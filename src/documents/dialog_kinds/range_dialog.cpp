#include "documents/dialog_kinds/range_dialog.h"

#include <algorithm>

#include "documents/dialog_kinds/module_popups.h"
#include "documents/dialogs/ditl.h"
#include "foundation/string_access.h"
#include "foundation/string_edit.h"
#include "framework/application/application.h"
#include "framework/documents/item_operations.h"
#include "framework/documents/window.h"
#include "framework/services/alert_routing.h"
#include "framework/services/module_titles.h"
#include "platform/data/dialog_items.h"
#include "platform/data/list_columns.h"
#include "platform/text/string_lists.h"
#include "platform/drawing/geometry.h"
#include "platform/windows/cursors.h"

std::vector<TNamedRange> gNamedRanges;
TNewSettingsFile* (*gRangeSettingsFileHook)() = nullptr;
TRangeDefinitionCheck gRangeDefinitionCheck = nullptr;
TObj* (*gOpenRangeTextModuleHook)(const std::u16string& displayName) = nullptr;
void (*gRangesChangedHook)(int32_t rangeNumber) = nullptr;
TRangeDialog* gRangeDialog = nullptr;
std::string (*gRangeModuleNameHook)(TObj* textModule) = nullptr;

namespace {

constexpr int16_t kRangeDialogAlertList = 7500;
constexpr int16_t kSaveChangesList = 160;
constexpr int16_t kRangeOkItem = 1;
// Where the last range dialog stood when it closed (0,0: centre the next).
Point gRangeDialogPlace;


}  // namespace

void RangeMoveButtons(int32_t selectedRow, int32_t rowCount, bool& upEnabled, bool& downEnabled) {
  upEnabled = downEnabled = false;
  if (selectedRow < 1 || rowCount < 2) return;
  upEnabled = selectedRow > 1;
  downEnabled = selectedRow < rowCount;
}

int32_t LastRowAfterDelete(int32_t firstRow, int32_t rowsLeft) { return firstRow < rowsLeft ? firstRow : 0; }

TRangeDialog::TRangeDialog(TQuorvaModel* owner, TObj* textModule)
    : TDialogDoc(owner, kRangeDialogDitl), fTextModule(textModule) {}

TRangeDialog::~TRangeDialog() {
  if (GetWindow() != nullptr) {
    TRect frame;
    GetWindow()->GetRestoredContentRect(frame);
    gRangeDialogPlace = Point{static_cast<int16_t>(frame.Top), static_cast<int16_t>(frame.Left)};
  }
  if (gRangeDialog == this) gRangeDialog = nullptr;
}

TRangeDialog* TRangeDialog::Open(TObj* textModule, int32_t rangeNumber) {
  if (gRangeDialog != nullptr) {
    if (gRangeDialog->GetWindow() != nullptr) gRangeDialog->GetWindow()->BringToTop();
    return gRangeDialog;
  }
  auto* dialog = new TRangeDialog(nullptr, textModule);
  gRangeDialog = dialog;
  TDialogOpening how;
  how.centre = false;
  how.position = gRangeDialogPlace;
  how.titleList = 500;
  how.titleIndex = 43;
  how.show = true;
  OpenDialogDoc(dialog, how);
  dialog->Setup(rangeNumber);
  return dialog;
}

void TRangeDialog::Setup(int32_t rangeNumber) {
  fPendingDefinition.clear();
  if (fTextModule != nullptr) {
    std::string title;
    const std::string abbreviation = gRangeModuleNameHook != nullptr ? gRangeModuleNameHook(fTextModule) : "";
    if (!GetModuleTitle(abbreviation, title) || title.empty()) title = abbreviation;
    SetItemMenuItemText(ItemView(), kRangeModuleItem, title);
  }
  fDefinitions.clear();
  for (const TNamedRange& range : gNamedRanges) fDefinitions.push_back(range.definition);
  ReloadItemList(ItemView(), kRangeListItem, false);
  fLastRow = fCurrentRow = 0;
  fEntryEdited = false;
  const auto count = static_cast<int32_t>(fDefinitions.size());
  if (count == 0) {
    AddRange();
  } else if (rangeNumber > 1 && rangeNumber - 1 <= count) {
    fCurrentRow = static_cast<int16_t>(rangeNumber - 1);
    SelectItemRow(ItemView(), kRangeListItem, fCurrentRow);
  }
  UpdateListButtons(count > 0, true);
  UpdateSaveButtons();
}

void TRangeDialog::AdjustItemInfo(int16_t item, TControlItemInfo* info) {
  if (info == nullptr) return;
  switch (item) {
    case kRangeListItem:
      info->fName = "rangeList";
      if (auto* list = dynamic_cast<TListControlItemInfo*>(info)) {
        list->fSmallFont = false;
        if (TColumnDefRec* first = list->fColumnDefs->GetColumnDef(1)) first->fColumnType = 6;
      }
      break;
    case kRangeAddItem: info->fName = "addBtn"; info->SetTitleRef(8323, 1); break;
    case kRangeDeleteItem: info->fName = "deleteBtn"; info->SetTitleRef(8323, 2); break;
    case kRangeUpItem: info->fName = "moveUpBtn"; info->SetTitleRef(8323, 3); break;
    case kRangeDownItem: info->fName = "moveDownBtn"; info->SetTitleRef(8323, 4); break;
    case kRangeNameItem: info->fName = "nameText"; break;
    case kRangeDefinitionItem: info->fName = "definitionText"; break;
    case kRangeModuleItem: info->fName = "versionListPopup"; info->SetTitleRef(8318, 10); break;
    case kRangeVerifyItem:
      info->fName = "verifyBtn";
      info->SetTitleRef(8318, 11);
      if (auto* button = dynamic_cast<TButtonItemInfo*>(info)) button->fSizeToIdeal = 3;
      break;
    default: TDialogDoc::AdjustItemInfo(item, info); break;
  }
}

int32_t TRangeDialog::RowCount() {
  int32_t rows = 0;
  GetItemListData(ItemView(), kRangeListItem, rows);
  return rows;
}

int32_t TRangeDialog::SelectedRow() {
  int32_t row = 0;
  int32_t rows = 0;
  return GetNextSelectedItemRow(ItemView(), kRangeListItem, row, rows) ? row : 0;
}

void TRangeDialog::DoDefaultButton() {
  ClickItem(ItemView(), kRangeOkItem);
  AcceptDialog();
}

void TRangeDialog::DoItemHit(int16_t item, const QuorvaEvent& event) {
  switch (item) {
    case kRangeOkItem: AcceptDialog(); break;
    case kRangeListItem: UpdateListButtons(true, false); break;
    case kRangeAddItem:
      AddRange();
      UpdateListButtons(false, true);
      break;
    case kRangeDeleteItem: {
      int32_t first = 0;
      if (DeleteSelectedItemRows(ItemView(), kRangeListItem, first)) {
        ContentChanged();
        UpdateListButtons(true, false);
      }
      break;
    }
    case kRangeUpItem:
    case kRangeDownItem:
      MoveRange(item == kRangeUpItem);
      UpdateListButtons(false, false);
      break;
    case kRangeModuleItem: {
      std::u16string name;
      GetItemTextW(ItemView(), kRangeModuleItem, name);
      TObj* module = gOpenRangeTextModuleHook != nullptr ? gOpenRangeTextModuleHook(name) : nullptr;
      if (module != nullptr) {
        fTextModule = module;
        fEntryEdited = true;
        UpdateSaveButtons();
      } else {
        ResetItem(kRangeModuleItem, ItemView());
      }
      break;
    }
    case kRangeVerifyItem:
      if (CommitEntryOK()) FocusItem(kRangeNameItem, 3);
      break;
    default: TDialogDoc::DoItemHit(item, event); break;
  }
}

void TRangeDialog::FillListItem(int16_t item, TPropertyIDGroup* cells) {
  if (item != kRangeListItem || cells == nullptr) {
    TDialogDoc::FillListItem(item, cells);
    return;
  }
  cells->ClearRows();
  for (const TNamedRange& range : gNamedRanges) cells->AddUStr(1, range.name);
}

void TRangeDialog::ListRowsDeleted(int16_t item, TPropertyIDGroup* cells, int32_t firstRow, int32_t count) {
  if (item != kRangeListItem) return;
  for (int32_t row = firstRow + count; row > firstRow; --row) {
    if (row >= 1 && row <= static_cast<int32_t>(fDefinitions.size()))
      fDefinitions.erase(fDefinitions.begin() + (row - 1));
  }
  const int32_t rowsLeft = cells != nullptr ? cells->GetRowCount() : static_cast<int32_t>(fDefinitions.size());
  fLastRow = static_cast<int16_t>(LastRowAfterDelete(firstRow, rowsLeft));
  // The deleted row's entry is gone: nothing is left to commit.
  fCurrentRow = 0;
  fEntryEdited = false;
}

bool TRangeDialog::AllowListSelectionChange(int16_t) { return CommitEntryOK(); }

void TRangeDialog::FillItemMenu(int16_t item, TMenu* menu) {
  if (item == kRangeModuleItem) {
    FillTextModulePopup(kRangeModuleItem, menu, ItemView());
    return;
  }
  TDialogDoc::FillItemMenu(item, menu);
}

void TRangeDialog::TextChanged(bool) { ItemsEdited(); }

void TRangeDialog::ItemsEdited() {
  fEntryEdited = true;
  SetItemDisabled(ItemView(), kRangeVerifyItem, false);
  SetItemDisabled(ItemView(), kRangeOkItem, !fContentChanged);
}

bool TRangeDialog::CanClose() {
  if (!fContentChanged) return true;
  SetCursorByID(0);
  AskToSave();
  return false;
}

void TRangeDialog::AskToSave() { ShowAlertButtonsMac(this, kSaveChangesList, 2, 11, std::string(), std::string()); }

void TRangeDialog::AlertResult(int16_t list, int16_t index, intptr_t data, TQuorvaModel* model, int16_t button) {
  if (list != kSaveChangesList) {
    TDialogDoc::AlertResult(list, index, data, model, button);
    return;
  }
  if (button == 1) {
    if (AcceptDialog()) Close();
  } else if (button == 3) {
    fContentChanged = false;
    Close();
  }
}

void TRangeDialog::AddRange() {
  if (RowCount() >= kMaxNamedRanges) {
    RangeAlert(39, 0, u"150");
    return;
  }
  if (!CommitEntryOK()) return;
  std::u16string name;
  std::u16string definition;
  GetLocalizedListString(1, 400, 15, name);
  GetLocalizedListString(1, 400, 16, definition);
  fPendingDefinition = definition;
  const int32_t row = SelectedRow() + 1;
  fDefinitions.insert(fDefinitions.begin() + std::min<int32_t>(row - 1, static_cast<int32_t>(fDefinitions.size())),
                      definition);
  fLastRow = fCurrentRow = static_cast<int16_t>(row);
  int32_t inserted = 0;
  int32_t rows = 0;
  InsertItemRowW(ItemView(), kRangeListItem, name, true, inserted, rows);
  SetItemTextW(ItemView(), kRangeNameItem, name);
  SetItemTextW(ItemView(), kRangeDefinitionItem, definition);
  FocusItem(kRangeNameItem, 1);
  ContentChanged();
  ItemsEdited();
}

void TRangeDialog::UpdateListButtons(bool show, bool focus) {
  bool up = false;
  bool down = false;
  RangeMoveButtons(SelectedRow(), RowCount(), up, down);
  SetItemDisabled(ItemView(), kRangeUpItem, !up);
  SetItemDisabled(ItemView(), kRangeDownItem, !down);
  if (show) ShowSelectedRange(focus);
}

void TRangeDialog::ShowSelectedRange(bool focus) {
  const int32_t row = SelectedRow();
  std::u16string name;
  int32_t rows = 0;
  if (row > 0) {
    if (TPropertyIDGroup* cells = GetItemListData(ItemView(), kRangeListItem, rows)) cells->GetUStr(1, row, name);
  }
  if (row > 0 && !name.empty() && row <= static_cast<int32_t>(fDefinitions.size())) {
    fCurrentRow = static_cast<int16_t>(row);
    SetItemTextW(ItemView(), kRangeNameItem, name);
    SetItemTextW(ItemView(), kRangeDefinitionItem, fDefinitions[static_cast<size_t>(row - 1)]);
    fEntryEdited = false;
    UpdateSaveButtons();
  } else {
    fCurrentRow = 0;
    SetItemTextW(ItemView(), kRangeNameItem, std::u16string());
    SetItemTextW(ItemView(), kRangeDefinitionItem, std::u16string());
  }
  if (focus) FocusItem(kRangeNameItem, 1);
}

void TRangeDialog::UpdateSaveButtons() {
  SetItemDisabled(ItemView(), kRangeVerifyItem, !fEntryEdited);
  if (IsItemDisabled(ItemView(), kRangeOkItem) == fContentChanged) SetItemDisabled(ItemView(), kRangeOkItem, !fContentChanged);
}

bool TRangeDialog::CommitEntryOK() {
  if (fCurrentRow <= 0 || !fEntryEdited) return true;
  TQuorvaView* view = ItemView();
  std::u16string name;
  GetItemTextW(view, kRangeNameItem, name);
  TrimSpacesU(name);
  bool error = false;
  if (name.empty()) {
    FocusItem(kRangeNameItem, 1);
    RangeAlert(13, 14, std::u16string());
    error = true;
  } else {
    int32_t rows = 0;
    TPropertyIDGroup* cells = GetItemListData(view, kRangeListItem, rows);
    for (int32_t row = 1; cells != nullptr && row <= rows && !error; ++row) {
      if (row == fCurrentRow) continue;
      std::u16string other;
      cells->GetUStr(1, row, other);
      if (CompareUStrFlags(other, name, 1) == 0) {
        FocusItem(kRangeNameItem, 1);
        RangeAlert(9, 10, name);
        error = true;
      }
    }
  }
  std::u16string definition;
  if (!error) {
    GetItemTextW(view, kRangeDefinitionItem, definition);
    if (definition.empty()) {
      FocusItem(kRangeDefinitionItem, 1);
      RangeAlert(15, 16, std::u16string());
      error = true;
    } else {
      FocusItem(kRangeDefinitionItem, 3);
      if (fTextModule != nullptr && gRangeDefinitionCheck != nullptr &&
          !gRangeDefinitionCheck(fTextModule, definition, this, kRangeDefinitionItem))
        error = true;
    }
  }
  if (!error) {
    fPendingDefinition = definition;
    SetItemRowTextW(view, kRangeListItem, name, fCurrentRow);
    if (fCurrentRow <= static_cast<int32_t>(fDefinitions.size()))
      fDefinitions[static_cast<size_t>(fCurrentRow - 1)] = definition;
    fLastRow = fCurrentRow;
    ContentChanged();
  }
  fEntryEdited = error;
  UpdateSaveButtons();
  return !error;
}

void TRangeDialog::MoveRange(bool up) {
  if (!CommitEntryOK()) return;
  int32_t old = 0;
  int32_t rows = 0;
  // The answer's row is the one the range moved from.
  if (!MoveSelectedItemRow(ItemView(), kRangeListItem, up, old, rows)) return;
  const int32_t other = up ? old - 1 : old + 1;
  if (old >= 1 && other >= 1 && old <= static_cast<int32_t>(fDefinitions.size()) &&
      other <= static_cast<int32_t>(fDefinitions.size()))
    std::swap(fDefinitions[static_cast<size_t>(old - 1)], fDefinitions[static_cast<size_t>(other - 1)]);
  fLastRow = static_cast<int16_t>(other);
  fCurrentRow = static_cast<int16_t>(other);
  ContentChanged();
}

bool TRangeDialog::AcceptDialog() {
  if (!fContentChanged) return true;
  if (!CommitEntryOK()) return false;
  FocusItem(kRangeNameItem, 3);
  int32_t rows = 0;
  TPropertyIDGroup* cells = GetItemListData(ItemView(), kRangeListItem, rows);
  if (cells == nullptr) return false;
  std::vector<TNamedRange> ranges;
  for (int32_t row = 1; row <= rows; ++row) {
    TNamedRange range;
    cells->GetUStr(1, row, range.name);
    if (row <= static_cast<int32_t>(fDefinitions.size())) range.definition = fDefinitions[static_cast<size_t>(row - 1)];
    ranges.push_back(std::move(range));
  }
  // A list that could not be written stays unsaved, and the menus keep theirs.
  if (!SaveRanges(ranges)) {
    fContentChanged = true;
    UpdateSaveButtons();
    return false;
  }
  gNamedRanges = ranges;
  if (gRangesChangedHook != nullptr) gRangesChangedHook(fLastRow + 1);
  fContentChanged = false;
  UpdateSaveButtons();
  return true;
}

bool TRangeDialog::SaveRanges(const std::vector<TNamedRange>& ranges) {
  TNewSettingsFile* file = gRangeSettingsFileHook != nullptr ? gRangeSettingsFileHook() : nullptr;
  return file == nullptr || SaveRangesOK(*file, ranges);
}

void TRangeDialog::RangeAlert(int16_t index, int16_t detail, const std::u16string& insert) {
  if (detail != 0) ShowAlertDetailW(kRangeDialogAlertList, index, detail, insert);
  else ShowAlertW(kRangeDialogAlertList, index, insert);
}

void TRangeDialog::AdjustItemWidths() {
  TQuorvaView* view = ItemView();
  int32_t width = 0;
  int32_t height = 0;
  // Delete's own width (exact), not the growth it needs.
  if (GetItemIdealSize(view, kRangeDeleteItem, true, width, height) && width > 0) {
    for (int16_t item : {kRangeDeleteItem, kRangeAddItem, kRangeUpItem, kRangeDownItem}) {
      Rect r;
      GetItemBounds(view, item, r);
      if (r.right == r.left) continue;
      const int32_t centre = (r.left + r.right) / 2;
      r.left = static_cast<int16_t>(centre - width / 2);
      r.right = static_cast<int16_t>(r.left + width);
      SetItemFrame(view, item, r);
    }
  }
  TDialogDoc::AdjustItemWidths();
}
