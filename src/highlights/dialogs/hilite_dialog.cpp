#include "highlights/dialogs/hilite_dialog.h"

#include <algorithm>

#include "app/core/registries.h"
#include "documents/dialogs/ditl.h"
#include "foundation/rect_record.h"
#include "foundation/setting_descriptors.h"
#include "foundation/settings_cache.h"
#include "foundation/string_edit.h"
#include "foundation/text_convert.h"
#include "foundation/text_sizes_colours.h"
#include "framework/application/application.h"
#include "framework/documents/item_operations.h"
#include "framework/documents/window.h"
#include "framework/services/alert_routing.h"
#include "highlights/color_hilite.h"
#include "highlights/hilite_data.h"
#include "highlights/hilite_drawing.h"
#include "highlights/hilite_files.h"
#include "highlights/new_hilite_file_dialog.h"
#include "platform/data/dialog_items.h"
#include "platform/data/list_columns.h"
#include "platform/drawing/palette_colours.h"
#include "platform/drawing/render.h"
#include "platform/menus/menus.h"
#include "platform/text/string_lists.h"
#include "settings/records/highlight_records.h"

THiliteDialog* gHiliteDialog = nullptr;

namespace {

constexpr int16_t kOkItem = 1;
constexpr int16_t kCancelItem = 2;
constexpr int16_t kAlertList = 7500;
constexpr int16_t kSwitchQuestionList = 160;
constexpr int16_t kSwitchQuestionIndex = 5;
constexpr int16_t kButtonTitles = 8323;
constexpr int16_t kWhiteColorCode = 13;
constexpr int16_t kStandardSampleColor = 3;
constexpr int16_t kHighlightMenuList = 9180;
constexpr int16_t kStylesCommandIndex = 4;

THiliteDialogClosedHook gClosedHook = nullptr;

bool AcceptNewFileName(const std::u16string& name, TQuorvaView*, int16_t) {
  THiliteDialog* dialog = THiliteDialog::Open();
  return dialog != nullptr && dialog->SwitchToFile(name);
}

std::u16string CurrentFileName() {
  return HighlightNameWithoutExtension(AnsiToUStr(GetStrSetting(kSettingCurrentHiliteFile)));
}

// The window is titled as the menu command that opens it, without its
// ellipsis and mnemonic.
std::u16string DialogTitleFromMenu() {
  std::u16string title;
  GetListString(kHighlightMenuList, kStylesCommandIndex, title);
  std::erase(title, u'&');
  if (!title.empty() && title.back() == u'\u2026') title.pop_back();
  return title;
}

}  // namespace

void SetHiliteDialogClosedHook(THiliteDialogClosedHook hook) { gClosedHook = hook; }

void InstallHiliteDialog() {
  TQuorvaViewClass c;
  c.create = [](TQuorvaView* parent, const Rect& bounds, TQuorvaModel* model) -> TQuorvaView* {
    return new THiliteDialogView(parent, model, bounds);
  };
  RegisterViewClass(kHiliteDialogDocKind, c);
  SetNewHiliteFileAcceptedHook(&AcceptNewFileName);
}

void DrawHiliteDialogSample(TRender& render, const THiliteStyle& style, Rect r, const std::u16string& text) {
  r.right = static_cast<int16_t>(r.left + kSampleWidth);
  render.SaveState();
  RGBColor white;
  GetColorCodeRGB(kWhiteColorCode, white);
  render.SetForeColor(white);
  render.DoPaintRect(r);
  r.top = static_cast<int16_t>(r.top + 1);
  BWRect band;
  band.left = r.left;
  band.right = r.right;
  band.top = r.top;
  band.bottom = static_cast<float>(r.bottom - 3);
  DrawHiliteStyle(render, style, band, 0, r.bottom - 6);
  RGBColor black;
  render.SetForeColor(black);
  render.DrawText(text, Point{static_cast<int16_t>(r.bottom - 6), static_cast<int16_t>(r.left + 2)});
  render.RestoreState();
}

// ---- THiliteDialog ---------------------------------------------------------------------------------

THiliteDialog::THiliteDialog(TQuorvaModel* owner) : TDialogDoc(owner, kHiliteDialogDitl, kHiliteDialogDocKind) {
  if (gColorHilite) {
    fEditor = std::make_unique<THiliteStyleEditor>(*gColorHilite);
    fFileGeneration = HighlightFileGeneration();
  }
}

THiliteDialog::~THiliteDialog() {
  if (gHiliteDialog == this) gHiliteDialog = nullptr;
  if (OnOpenFile()) fEditor->Close();
  fEditor.reset();
  if (gClosedHook) gClosedHook();
}

THiliteDialog* THiliteDialog::Open() {
  if (gHiliteDialog) {
    if (gHiliteDialog->GetWindow()) gHiliteDialog->GetWindow()->BringToTop();
    return gHiliteDialog;
  }
  if (!gColorHilite) return nullptr;
  auto* dialog = new THiliteDialog(nullptr);
  gHiliteDialog = dialog;
  TDialogOpening how;
  how.show = true;
  how.title = DialogTitleFromMenu();
  OpenDialogDoc(dialog, how);
  dialog->Setup();
  return dialog;
}

void THiliteDialog::Setup() {
  TQuorvaView* view = ItemView();
  for (int16_t item = kHiliteColorItem; item <= kHilitePatternItem; ++item) RebuildItemMenu(view, item, 1);
  SetItemHidden(view, kHiliteSampleItem, true);
  std::u16string sample;
  GetLocalizedListString(2, 300, 71, sample);
  fSampleText = sample;
  GetColorCodeRGB(kStandardSampleColor, fCustomColor);
  LoadStyles();
}

void THiliteDialog::LoadStyles() {
  TQuorvaView* view = ItemView();
  if (gColorHilite && !OnOpenFile()) {
    fEditor = std::make_unique<THiliteStyleEditor>(*gColorHilite);
    fFileGeneration = HighlightFileGeneration();
  }
  fAddedRow = 0;
  std::vector<std::u16string> entries;
  int32_t checked = 0;
  const std::u16string current = CurrentFileName();
  GetHighlightFileMenuEntries(current, false, entries, checked);
  RebuildItemMenu(view, kHiliteFilePopupItem, checked);
  SetItemMenuItemText(view, kHiliteFilePopupItem, UStrToMacRoman(current));
  if (!fEditor) return;
  std::u16string newName;
  GetLocalizedListString(1, 400, 35, newName);
  fEditor->Load(newName);
  fUpdating = true;
  ReloadItemList(view, kHiliteStyleListItem, false);
  if (fEditor->SelectedRow() > 0) SelectItemRow(view, kHiliteStyleListItem, fEditor->SelectedRow());
  fUpdating = false;
  // Even the first style an empty file gets counts as unchanged: OK starts off.
  fContentChanged = false;
  ShowSelectedStyle();
  UpdateMoveButtons();
  UpdateOkButton();
}

void THiliteDialog::AdjustItemKind(int16_t item, int32_t& kind) {
  switch (item) {
    case kHiliteFilePopupItem:
    case kHiliteColorItem:
    case kHiliteIntensityItem:
    case kHiliteBandItem:
    case kHilitePatternItem: kind = kPopupMenuItemKind; break;
    case kHiliteStyleListItem: kind = kListItemKind; break;
    case kHiliteSampleItem: kind = kStaticTextItemKind; break;
    default: break;
  }
}

void THiliteDialog::AdjustItemInfo(int16_t item, TControlItemInfo* info) {
  if (!info) return;
  switch (item) {
    case kHiliteFilePopupItem:
      info->fName = "hiliteFilePopup";
      info->SetTitleRef(8318, 1);
      break;
    case kHiliteStyleListItem:
      info->fName = "styleList";
      if (auto* list = dynamic_cast<TListControlItemInfo*>(info)) {
        list->fSmallFont = false;
        if (TColumnDefRec* first = list->fColumnDefs->GetColumnDef(1)) first->fColumnType = 6;
      }
      break;
    case kHiliteAddItem: info->fName = "addBtn"; info->SetTitleRef(kButtonTitles, 17); break;
    case kHiliteDeleteItem: info->fName = "deleteBtn"; info->SetTitleRef(kButtonTitles, 18); break;
    case kHiliteMoveUpItem: info->fName = "moveUpBtn"; info->SetTitleRef(kButtonTitles, 19); break;
    case kHiliteMoveDownItem: info->fName = "moveDownBtn"; info->SetTitleRef(kButtonTitles, 20); break;
    case kHiliteNameItem: info->fName = "nameText"; break;
    case kHiliteColorItem: info->fName = "colorPopup"; break;
    case kHiliteIntensityItem: info->fName = "intensityPopup"; break;
    case kHiliteBandItem: info->fName = "VPatternPopup"; break;
    case kHilitePatternItem: info->fName = "HPatternPopup"; break;
    case kHiliteShortcutItem: info->fName = "shortcutText"; break;
    default: TDialogDoc::AdjustItemInfo(item, info); break;
  }
}

void THiliteDialog::AdjustItemWidths() {
  TQuorvaView* view = ItemView();
  int32_t width = 0, height = 0;
  if (GetItemIdealSize(view, kHiliteDeleteItem, false, width, height) && width > 0) {
    Rect first;
    GetItemBounds(view, kHiliteAddItem, first);
    int32_t left = first.left;
    for (int16_t item = kHiliteAddItem; item <= kHiliteMoveDownItem; ++item) {
      Rect r;
      GetItemBounds(view, item, r);
      if (r.right == r.left) continue;
      r.left = static_cast<int16_t>(left);
      r.right = static_cast<int16_t>(left + width);
      SetItemFrame(view, item, r);
      left += width + 4;
    }
  }
  TDialogDoc::AdjustItemWidths();
}

void THiliteDialog::FillItemMenu(int16_t item, TMenu* menu) {
  switch (item) {
    case kHiliteFilePopupItem: {
      std::vector<std::u16string> entries;
      int32_t checked = 0;
      GetHighlightFileMenuEntries(CurrentFileName(), false, entries, checked);
      for (const std::u16string& entry : entries) {
        if (entry == u"-") AppendSeparator(menu);
        else AppendMenuItem(menu, entry);
      }
      break;
    }
    case kHiliteColorItem:
      AppendStandardColorItems(menu);
      AppendSeparator(menu);
      AppendListMenuItem(menu, 9000, 1);
      SetMenuItemColor(menu, kCustomColorEntry, fCustomColor);
      AppendListMenuItem(menu, 9000, 2);
      break;
    case kHiliteIntensityItem:
      for (int16_t entry = 1; entry <= 4; ++entry) {
        AppendListMenuItem(menu, 9600, entry);
        SetItemIconFromCache(menu, entry, static_cast<int16_t>(339 + entry), 0, 0);
      }
      break;
    case kHiliteBandItem:
    case kHilitePatternItem: {
      const int16_t count = item == kHiliteBandItem ? 28 : 10;
      const int16_t firstPicture = item == kHiliteBandItem ? 350 : 380;
      for (int16_t entry = 1; entry <= count; ++entry) {
        AppendMenuItem(menu, u" ");
        SetItemIconFromCache(menu, entry, static_cast<int16_t>(firstPicture + entry - 1), 0, 0);
      }
      break;
    }
    default: TDialogDoc::FillItemMenu(item, menu); break;
  }
}

void THiliteDialog::FillListItem(int16_t item, TPropertyIDGroup* cells) {
  if (item != kHiliteStyleListItem || !cells) {
    TDialogDoc::FillListItem(item, cells);
    return;
  }
  cells->ClearRows();
  if (!fEditor) return;
  for (int32_t row = 1; row <= fEditor->Count(); ++row) cells->AddUStr(1, fEditor->Style(row)->name);
}

bool THiliteDialog::OnOpenFile() const {
  return fEditor && gColorHilite && &fEditor->File() == gColorHilite && fFileGeneration == HighlightFileGeneration();
}

bool THiliteDialog::FollowOpenFile() {
  if (OnOpenFile()) return true;
  fEditor.reset();
  if (!gColorHilite) return false;
  LoadStyles();
  return false;
}

bool THiliteDialog::AllowListSelectionChange(int16_t item) {
  if (item != kHiliteStyleListItem || fUpdating) return true;
  if (!FollowOpenFile()) return true;
  return StoreShownOK();
}

void THiliteDialog::ListRowsDeleted(int16_t item, TPropertyIDGroup*, int32_t firstRow, int32_t count) {
  if (item != kHiliteStyleListItem || !OnOpenFile()) return;
  fEditor->RemoveRows(firstRow + 1, count);
}

int16_t THiliteDialog::SelectedListRow() {
  int32_t row = 0, rows = 0;
  return GetNextSelectedItemRow(ItemView(), kHiliteStyleListItem, row, rows) ? static_cast<int16_t>(row) : 0;
}

THiliteStyleFields THiliteDialog::ShownFields() {
  TQuorvaView* view = ItemView();
  THiliteStyleFields f;
  GetItemTextW(view, kHiliteNameItem, f.name);
  const int32_t colorEntry = GetItemValue(view, kHiliteColorItem);
  f.color = static_cast<int16_t>(MenuItemToColorCode(colorEntry));
  f.customColor = fCustomColor;
  f.intensity = static_cast<int16_t>(std::max(1, GetItemValue(view, kHiliteIntensityItem)));
  f.vPattern = static_cast<int16_t>(std::max(1, GetItemValue(view, kHiliteBandItem)));
  f.hPattern = static_cast<int16_t>(std::max(1, GetItemValue(view, kHilitePatternItem)));
  std::u16string shortcut;
  GetItemTextW(view, kHiliteShortcutItem, shortcut);
  f.shortcut = shortcut.empty() ? 0 : shortcut[0];
  return f;
}

bool THiliteDialog::StoreShownOK() {
  if (!fEditor || fEditor->SelectedRow() < 1) return true;
  const THiliteStyleFields shown = ShownFields();
  switch (fEditor->Store(shown)) {
    case EStyleEditResult::kEmptyName:
      FocusItem(kHiliteNameItem, 1);
      StyleAlert(96, 97, std::u16string());
      return false;
    case EStyleEditResult::kDuplicateName: {
      std::u16string name = shown.name;
      TrimSpacesU(name);
      FocusItem(kHiliteNameItem, 1);
      StyleAlert(9, 10, name);
      return false;
    }
    default: break;
  }
  fAddedRow = 0;
  // The row shows the stored name; typing already marked the dialog changed.
  const bool changed = fContentChanged;
  SetItemRowTextW(ItemView(), kHiliteStyleListItem, fEditor->Style(fEditor->SelectedRow())->name,
                  fEditor->SelectedRow());
  fContentChanged = changed;
  return true;
}

void THiliteDialog::ShowSelectedStyle() {
  TQuorvaView* view = ItemView();
  const int16_t row = fEditor ? fEditor->SelectedRow() : 0;
  const THiliteStyleFields f = row > 0 ? fEditor->FieldsOf(row) : THiliteStyleFields{};
  const bool changed = fContentChanged;
  SetItemTextW(view, kHiliteNameItem, f.name);
  if (f.color == THiliteStyle::kCustomColorCode) {
    fCustomColor = f.customColor;
    RebuildItemMenu(view, kHiliteColorItem, kCustomColorEntry);
  }
  fCheckedColorEntry = ColorCodeToMenuItem(f.color);
  SetItemValue(view, kHiliteColorItem, fCheckedColorEntry);
  SetItemValue(view, kHiliteIntensityItem, f.intensity);
  SetItemValue(view, kHiliteBandItem, f.vPattern);
  SetItemValue(view, kHilitePatternItem, f.hPattern);
  SetItemTextW(view, kHiliteShortcutItem, f.shortcut ? std::u16string(1, f.shortcut) : std::u16string());
  fContentChanged = changed;
  RedrawSample();
}

void THiliteDialog::UpdateMoveButtons() {
  TQuorvaView* view = ItemView();
  SetItemDisabled(view, kHiliteMoveUpItem, !fEditor || !fEditor->CanMoveUp());
  SetItemDisabled(view, kHiliteMoveDownItem, !fEditor || !fEditor->CanMoveDown());
}

void THiliteDialog::UpdateOkButton() { SetItemDisabled(ItemView(), kOkItem, !fContentChanged); }

void THiliteDialog::AddStyle() {
  if (!fEditor) return;
  if (fEditor->Count() >= kMaxHiliteStyles) {
    StyleAlert(98, 0, AnsiToUStr(std::to_string(kMaxHiliteStyles)));
    return;
  }
  if (!StoreShownOK()) return;
  std::u16string name;
  GetLocalizedListString(1, 400, 35, name);
  if (fEditor->Add(ShownFields(), name) != EStyleEditResult::kDone) return;
  TQuorvaView* view = ItemView();
  int32_t inserted = 0, rows = 0;
  fUpdating = true;
  InsertItemRowW(view, kHiliteStyleListItem, name, true, inserted, rows);
  SelectItemRow(view, kHiliteStyleListItem, fEditor->SelectedRow());
  fUpdating = false;
  fAddedRow = fEditor->SelectedRow();
  ShowSelectedStyle();
  FocusItem(kHiliteNameItem, 1);
  ContentChanged();
}

void THiliteDialog::DeleteStyle() {
  if (!fEditor) return;
  THiliteStyle* style = fEditor->Style(fEditor->SelectedRow());
  if (!style) {
    StyleAlert(11, 0, std::u16string());
    return;
  }
  if (!StyleMayGo(style->absStyleNum, style->name)) return;
  int32_t first = 0;
  fUpdating = true;
  // The list reports the deleted rows back (ListRowsDeleted), which drops their styles.
  const bool deleted = DeleteSelectedItemRows(ItemView(), kHiliteStyleListItem, first);
  fUpdating = false;
  if (!deleted) return;
  fEditor->SetSelectedRow(SelectedListRow());
  ShowSelectedStyle();
  ContentChanged();
}

void THiliteDialog::MoveStyle(bool up) {
  if (!fEditor || !StoreShownOK()) return;
  if (fEditor->Move(ShownFields(), up) != EStyleEditResult::kDone) return;
  int32_t row = 0, rows = 0;
  fUpdating = true;
  MoveSelectedItemRow(ItemView(), kHiliteStyleListItem, up, row, rows);
  fUpdating = false;
  ContentChanged();
}

void THiliteDialog::DoItemHit(int16_t item, const QuorvaEvent& event) {
  TQuorvaView* view = ItemView();
  // A copy of a file that is no longer open is dropped; the dialog shows the open one.
  if (item != kCancelItem && !FollowOpenFile()) {
    UpdateOkButton();
    return;
  }
  switch (item) {
    case kOkItem: CloseDialog(false); return;
    case kCancelItem: CloseDialog(true); return;
    case kHiliteFilePopupItem: {
      const int32_t entry = GetItemValue(view, kHiliteFilePopupItem);
      if (entry == GetItemMaximum(view, kHiliteFilePopupItem)) {
        OpenNewFileDialog();
        LoadStyles();
      } else {
        std::string name;
        GetItemMenuItemText(view, kHiliteFilePopupItem, entry, name);
        if (!SwitchToFile(MacRomanToUStr(name))) LoadStyles();
      }
      return;
    }
    case kHiliteStyleListItem: {
      if (fUpdating) return;
      const int16_t row = SelectedListRow();
      if (!StoreShownOK()) {
        fUpdating = true;
        SelectItemRow(view, kHiliteStyleListItem, fEditor->SelectedRow());
        fUpdating = false;
        return;
      }
      if (fEditor) fEditor->SetSelectedRow(row);
      UpdateMoveButtons();
      ShowSelectedStyle();
      return;
    }
    case kHiliteAddItem: AddStyle(); break;
    case kHiliteDeleteItem: DeleteStyle(); break;
    case kHiliteMoveUpItem:
    case kHiliteMoveDownItem: MoveStyle(item == kHiliteMoveUpItem); break;
    case kHiliteColorItem: {
      const int32_t entry = GetItemValue(view, kHiliteColorItem);
      if (entry == kOtherColorEntry) {
        RGBColor chosen = fCustomColor;
        if (ChooseColor(chosen)) {
          fCustomColor = chosen;
          RebuildItemMenu(view, kHiliteColorItem, kCustomColorEntry);
          SetItemValue(view, kHiliteColorItem, kCustomColorEntry);
          fCheckedColorEntry = kCustomColorEntry;
          ContentChanged();
        } else {
          SetItemValue(view, kHiliteColorItem, fCheckedColorEntry);
        }
      } else {
        fCheckedColorEntry = entry;
        ContentChanged();
      }
      if (entry == kCustomColorEntry || entry == kOtherColorEntry) SetItemValue(view, kHiliteIntensityItem, 1);
      RedrawSample();
      break;
    }
    case kHiliteIntensityItem:
    case kHiliteBandItem:
    case kHilitePatternItem:
      ContentChanged();
      RedrawSample();
      break;
    default: TDialogDoc::DoItemHit(item, event); break;
  }
  if (item == kHiliteAddItem || item == kHiliteDeleteItem || item == kHiliteMoveUpItem ||
      item == kHiliteMoveDownItem)
    UpdateMoveButtons();
  UpdateOkButton();
}

void THiliteDialog::DoTyping(char16_t ch, const std::u16string& text, bool flag, bool smartQuotes) {
  TDialogDoc::DoTyping(ch, text, flag, smartQuotes);
  UpdateOkButton();
}

bool THiliteDialog::AcceptDialog() {
  if (!fContentChanged) return true;
  if (!FollowOpenFile()) return false;
  if (!StoreShownOK()) return false;
  fEditor->fChanged = true;
  if (fEditor->Accept(ShownFields()) != EStyleEditResult::kDone) {
    // The changes stay in the dialog; the file error was shown by the write.
    UpdateOkButton();
    return false;
  }
  if (TApplication* app = TheApplication()) app->RedrawHighlights(0);
  fContentChanged = false;
  UpdateOkButton();
  return true;
}

bool THiliteDialog::SwitchToFile(const std::u16string& name) {
  if (fContentChanged) {
    const int16_t button = AskSaveBeforeSwitch(CurrentFileName());
    if (button == 1 && !AcceptDialog()) return false;
    if (button == 2) return false;
  }
  if (OnOpenFile()) fEditor->Close();
  fEditor.reset();
  SelectHighlightFile(name);
  LoadStyles();
  fContentChanged = false;
  UpdateOkButton();
  return true;
}

void THiliteDialog::DrawSample(TRender& render) {
  if (!OnOpenFile() || fEditor->SelectedRow() < 1) return;
  const THiliteStyle* shown = fEditor->Style(fEditor->SelectedRow());
  if (!shown || !fDitl) return;
  std::unique_ptr<THiliteStyle> sample(static_cast<THiliteStyle*>(shown->Clone()));
  const THiliteStyleFields f = ShownFields();
  sample->color = f.color;
  sample->customColor = f.color == THiliteStyle::kCustomColorCode ? fCustomColor : RGBColor{};
  sample->intensity = f.intensity;
  sample->vPattern = f.vPattern;
  sample->hPattern = f.hPattern;
  Rect r;
  GetItemBounds(ItemView(), kHiliteSampleItem, r);
  DrawHiliteDialogSample(render, *sample, r, fSampleText);
}

void THiliteDialog::StyleAlert(int16_t index, int16_t detail, const std::u16string& insert) {
  if (detail != 0) ShowAlertDetailW(kAlertList, index, detail, insert);
  else ShowAlertW(kAlertList, index, insert);
}

bool THiliteDialog::StyleMayGo(int32_t absStyleNum, const std::u16string& name) {
  return !gColorHilite || StyleCanBeRemoved(*gColorHilite, absStyleNum, name);
}

int16_t THiliteDialog::AskSaveBeforeSwitch(const std::u16string& fileName) {
  int16_t b1 = 0, b2 = 0, b3 = 0;
  GetQuestionButtons(kSwitchQuestionList, kSwitchQuestionIndex, b1, b2, b3);
  return DoShowAlert(1, kSwitchQuestionList, kSwitchQuestionIndex, 0, b1, b2, b3, "", "", fileName, u"", this);
}

bool THiliteDialog::ChooseColor(RGBColor& colour) {
  TWindow* window = GetWindow();
  return ChooseRGBColor(window ? window->GetNativeWindow() : nullptr, colour);
}

void THiliteDialog::OpenNewFileDialog() { TNewHiliteFileDlg::Open(this, ItemView(), kHiliteFilePopupItem); }

void THiliteDialog::RedrawSample() {
  if (TQuorvaView* view = GetView()) view->Invalidate();
}

// ---- THiliteDialogView -----------------------------------------------------------------------------

THiliteDialogView::THiliteDialogView(TQuorvaView* parent, TQuorvaModel* model, const Rect& bounds)
    : TDialogDocView(parent, model, bounds) {}

void THiliteDialogView::Draw(bool& drawn) {
  TDialogDocView::Draw(drawn);
  auto* dialog = dynamic_cast<THiliteDialog*>(GetModel());
  if (TRender* render = GetRender(); dialog && render) dialog->DrawSample(*render);
}
