#include "panes/graphic/custom_group_dialog.h"

#include <memory>

#include "documents/dialog_kinds/module_menus.h"
#include "documents/dialog_kinds/module_popups.h"
#include "foundation/string_arrays.h"
#include "foundation/text_convert.h"
#include "framework/documents/item_operations.h"
#include "framework/services/module_titles.h"
#include "panes/core/proto_pane_doc.h"
#include "panes/graphic/graphic_services.h"
#include "panes/graphic/info_pane.h"
#include "panes/graphic/info_sections.h"
#include "platform/data/dialog_items.h"
#include "platform/data/list_columns.h"
#include "platform/text/string_lists.h"
#include "platform/text/text_services.h"
#include "settings/appearance/appearance_settings_file.h"

namespace {

constexpr int16_t kOkItem = 1;
constexpr int16_t kCancelItem = 2;
constexpr int16_t kCaptionList = 300;
constexpr int16_t kTextsCaption = 217;
constexpr int16_t kToolsCaption = 218;
constexpr int16_t kUserToolsCaption = 219;
constexpr int16_t kTitleList = 500;
constexpr int16_t kToolSetTitle = 155;
constexpr int16_t kGroupTitle = 145;
constexpr int32_t kUserToolsMenu = 226;
constexpr int32_t kSecondPopupStyle = 2;

bool IsGroupPopup(int16_t item) {
  return item == kGroupTextPopupItem || item == kGroupToolPopupItem || item == kGroupUserToolPopupItem;
}

int16_t CaptionOf(int16_t item) {
  switch (item) {
    case kGroupTextPopupItem: return kTextsCaption;
    case kGroupToolPopupItem: return kToolsCaption;
    default: return kUserToolsCaption;
  }
}

TBevelPopupInfo* NewGroupPopup() {
  auto* popup = new TBevelPopupInfo();
  popup->fWidth = 100;
  popup->fHeight = 18;
  popup->fFlag1 = true;  // pops up its menu
  popup->fTitleIndex = 0;
  return popup;
}

}  // namespace

TCustomGroupDlg::TCustomGroupDlg(TStrArray* moduleNames, TGraphicPane* infoPane, bool forInfoPane)
    : TDialogDoc(nullptr, forInfoPane ? kCustomToolSetDitl : kCustomGroupDitl),
      fModuleNames(moduleNames),
      fInfoPane(infoPane),
      fForInfoPane(forInfoPane) {}

TCustomGroupDlg::~TCustomGroupDlg() = default;

TCustomGroupDlg* TCustomGroupDlg::OpenOwnTools(TInfoPane* pane) {
  if (pane == nullptr) return nullptr;
  auto names = std::make_unique<TStrArray>();
  for (const std::string& name : pane->fOwnTools) names->Add(name);
  TStrArray* list = names.get();
  TCustomGroupDlg* dialog = Create(list, pane->fDoc, pane, true);
  dialog->fOwnedNames = std::move(names);
  return dialog;
}

TCustomGroupDlg* TCustomGroupDlg::Create(TStrArray* moduleNames, TDocument* owner, TGraphicPane* infoPane,
                                         bool forInfoPane) {
  auto* dialog = new TCustomGroupDlg(moduleNames, infoPane, forInfoPane);
  TDialogOpening how;
  how.owner = owner;
  how.caption = true;
  how.show = false;
  how.titleList = kTitleList;
  how.titleIndex = forInfoPane ? kToolSetTitle : kGroupTitle;
  OpenDialogDoc(dialog, how);
  dialog->Setup();
  dialog->ShowWindow();
  return dialog;
}

void TCustomGroupDlg::Setup() {
  if (fForInfoPane) {
    for (int16_t item : {kGroupTextPopupItem, kGroupTextLabelItem, kGroupUserToolPopupItem, kGroupUserToolLabelItem,
                         kGroupSecondPopupItem})
      ShowItem(ItemView(), item, false);
  }
  SetListTitles(0);
}

TControlItemInfo* TCustomGroupDlg::GetItemInfo(int16_t item) {
  // The layouts give the popups a kind an item list does not build itself.
  if (IsGroupPopup(item) || item == kGroupSecondPopupItem) {
    TControlItemInfo* info = NewGroupPopup();
    AdjustItemInfo(item, info);
    return info;
  }
  return TDialogDoc::GetItemInfo(item);
}

void TCustomGroupDlg::AdjustItemKind(int16_t item, int32_t& kind) {
  if (IsGroupPopup(item)) kind = kBevelPopupItemKind;
}

void TCustomGroupDlg::AdjustItemInfo(int16_t item, TControlItemInfo* info) {
  if (info == nullptr) return;
  switch (item) {
    case kGroupTextPopupItem: info->fName = "textListPopup"; return;
    case kGroupToolPopupItem: info->fName = "toolListPopup"; return;
    case kGroupUserToolPopupItem: info->fName = "userToolListPopup"; return;
    case kGroupTextLabelItem:
    case kGroupToolLabelItem:
    case kGroupUserToolLabelItem:
      if (auto* label = dynamic_cast<TStaticTextItemInfo*>(info)) {
        label->fSmall = true;
        label->fFitToText = true;
      }
      return;
    case kGroupModuleListItem:
      info->fName = "moduleList";
      // Several rows can be selected and removed at once.
      if (auto* list = dynamic_cast<TListControlItemInfo*>(info)) list->fInvertedFlag = false;
      return;
    case kGroupSecondPopupItem:
      info->fName = "userToolListPopup";
      if (auto* popup = dynamic_cast<TBevelPopupInfo*>(info)) popup->fValue3 = kSecondPopupStyle;
      return;
    default: TDialogDoc::AdjustItemInfo(item, info);
  }
}

void TCustomGroupDlg::FillItemMenu(int16_t item, TMenu* menu) {
  switch (item) {
    case kGroupTextPopupItem: FillTextModulePopup(item, menu, ItemView()); return;
    case kGroupToolPopupItem: FillToolModulePopup(-1, 0, item, ItemView(), menu); return;
    case kGroupUserToolPopupItem: {
      const TFolderArray* library = nullptr;
      const TStrArray* names = nullptr;
      const TStrArray* otherNames = nullptr;
      int32_t count = 0;
      if (menu != nullptr && gModuleKindListProc != nullptr &&
          gModuleKindListProc(kUserToolsMenu, library, names, otherNames) && library != nullptr)
        AppendModuleNamesMac(menu, 0, names, count, library, otherNames);
      SetItemMaximum(ItemView(), item, count);
      return;
    }
    default: TDialogDoc::FillItemMenu(item, menu);
  }
}

void TCustomGroupDlg::FillListItem(int16_t item, TPropertyIDGroup* cells) {
  if (item != kGroupModuleListItem || cells == nullptr) {
    TDialogDoc::FillListItem(item, cells);
    return;
  }
  cells->ClearRows();
  if (fModuleNames == nullptr) return;
  for (int32_t i = 1; i <= fModuleNames->Count(); ++i) {
    std::string text = fModuleNames->Get(i);
    std::string title;
    if (fForInfoPane && GetModuleTitle(text, title) && !title.empty()) text = title;
    cells->AddStr(1, text);
  }
}

void TCustomGroupDlg::AddChosenModule(int16_t popupItem) {
  TQuorvaView* view = ItemView();
  std::u16string chosen;
  GetItemTextW(view, popupItem, chosen);
  if (chosen.empty()) return;
  int32_t rows = 0;
  GetItemListData(view, kGroupModuleListItem, rows);
  for (int32_t row = 1; row <= rows; ++row) {
    std::u16string text;
    GetItemListCellTextW(view, kGroupModuleListItem, row, text);
    if (text == chosen) return;  // exact comparison: no case or accent folding
  }
  int32_t row = 0;
  InsertItemRowW(view, kGroupModuleListItem, chosen, false, row, rows);
}

void TCustomGroupDlg::DoItemHit(int16_t item, const QuorvaEvent& event) {
  if (item == kOkItem || item == kCancelItem) {
    CloseDialog(item == kCancelItem);
    return;
  }
  if (IsGroupPopup(item)) {
    AddChosenModule(item);
    SetListTitles(item);
    return;
  }
  if (item == kGroupRemoveItem) {
    int32_t first = 0;
    if (!DeleteSelectedItemRows(ItemView(), kGroupModuleListItem, first)) ErrorBeep();
    return;
  }
  TDialogDoc::DoItemHit(item, event);
}

bool TCustomGroupDlg::AcceptDialog() {
  TQuorvaView* view = ItemView();
  int32_t rows = 0;
  GetItemListData(view, kGroupModuleListItem, rows);
  if (fModuleNames != nullptr) fModuleNames->Clear();
  if (!fForInfoPane) {
    for (int32_t row = 1; row <= rows; ++row) {
      std::string text;
      GetItemListCellText(view, kGroupModuleListItem, row, text);
      if (fModuleNames != nullptr) fModuleNames->Add(text);
    }
    return true;
  }
  TStrArray stored(static_cast<uint32_t>(rows > 0 ? rows : 1));
  for (int32_t row = 1; row <= rows; ++row) {
    std::string title;
    GetItemListCellText(view, kGroupModuleListItem, row, title);
    std::string name;
    GetModuleDisplayName(title, 0, name);
    if (fModuleNames != nullptr) fModuleNames->Add(name);
    stored.Add(MacRomanToUTF8(name));
  }
  TAppearanceSettingsFile file;
  file.SetStrArray(kInfoPaneMyToolsetKey, stored, true);
  // The pane may have closed while the dialog was up.
  if (fInfoPane == nullptr || !gPaneList.Contains(fInfoPane)) return true;
  if (auto* pane = dynamic_cast<TInfoPane*>(fInfoPane)) pane->ReadOwnTools();
  UpdateAllInfo(fInfoPane, kOwnToolsSection);
  return true;
}

void TCustomGroupDlg::SetListTitles(int16_t item) {
  for (int16_t popup : {kGroupTextPopupItem, kGroupToolPopupItem, kGroupUserToolPopupItem}) {
    if (item != 0 && item != popup) continue;
    std::u16string caption;
    GetListString(kCaptionList, CaptionOf(popup), caption);
    SetItemTextW(ItemView(), popup, caption);
  }
}
