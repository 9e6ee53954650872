#include "framework/target/toolbar.h"

#include <algorithm>

#include "foundation/setting_descriptors.h"
#include "foundation/settings_cache.h"
#include "framework/application/application.h"
#include "framework/documents/window.h"
#include "framework/target/command_dispatch.h"
#include "framework/target/search_all.h"
#include "framework/target/target_application.h"
#include "platform/data/registry.h"
#include "platform/menus/menu_items.h"
#include "platform/menus/menus.h"
#include "platform/text/string_lists.h"

TToolbarPeerFactory gToolbarPeerFactory = nullptr;
void (*gToolbarCommandProc)(int32_t commandId) = [](int32_t commandId) {
  DispatchCommandId(static_cast<uint16_t>(commandId));
};
TToolbarStateProcs gToolbarStateProcs;
void (*gCustomizeToolbarProc)(TToolbarObj* toolbar) = nullptr;

namespace {

std::vector<TToolbarObj*> gToolbars;
std::vector<std::pair<const TWindow*, TToolbarObj*>> gWorkspaceToolbars;

constexpr int16_t kToolbarContextList = 9160;
constexpr int16_t kWindowMenuList = 9112;

void CloseTransientWindow() {
  if (gToolbarStateProcs.closeTransientWindow != nullptr) gToolbarStateProcs.closeTransientWindow();
}

// A tracked menu's answer (menu * 65536 + item; a bare item means the menu
// itself) carried out as a menu command; menu 232 stands for 128.
void DoPackedMenuChoice(int32_t ownMenu, int32_t choice) {
  if (choice <= 0) return;
  int32_t menu = CommandMenuNumber(choice);
  const int32_t item = CommandPosition(choice);
  if (menu == 0) menu = ownMenu;
  if (menu == 232) menu = 128;
  if (TApplication* app = TheApplication()) app->DoMenuCommand(menu, item);
}

bool NeedsMenuFix(int32_t command) {
  return command == 134 || command == 204 || command == 209 || command == 219 ||
         (command >= 2870 && command <= 2925);
}

// A window freed without detaching its toolbar is passed over, never touched.
bool UsableOwner(const TToolbarObj* toolbar) {
  return toolbar->Owner() != nullptr && IsLiveWindowObject(toolbar->Owner()) &&
         !toolbar->Owner()->fClosing;
}

// Shows one button pressed or released in every toolbar of a usable window.
void CheckInEveryToolbar(int32_t command, bool (*shownFor)(TWindow* window)) {
  for (TToolbarObj* toolbar : gToolbars) {
    if (!UsableOwner(toolbar)) continue;
    toolbar->SetCommandChecked(command, shownFor != nullptr && shownFor(toolbar->Owner()));
  }
}

}  // namespace

// ---- TToolbarObj ----

TToolbarObj::TToolbarObj(TWindow* owner) : fOwner(owner) {
  EnsureToolbarContextMenu();
  gToolbars.push_back(this);
  if (TTargetApplication* app = TheTargetApplication()) ++app->fToolbarCount;
  if (gToolbarPeerFactory != nullptr) fPeer.reset(gToolbarPeerFactory(this));
}

TToolbarObj::~TToolbarObj() {
  fPeer.reset();
  gToolbars.erase(std::remove(gToolbars.begin(), gToolbars.end(), this), gToolbars.end());
  TTargetApplication* app = TheTargetApplication();
  if (app != nullptr && app->fToolbarCount > 0) --app->fToolbarCount;
  // The shared context menu lives while a toolbar does.
  if (gToolbars.empty()) DeleteMenuByNumber(kToolbarContextMenu);
}

bool TToolbarObj::SetupToolbar() {
  if (GetMenuByNumber(kSearchAllMenu) == nullptr) NewPopupMenu(kSearchAllMenu, "");
  std::string text;
  if (GetRegistryStr(kRegToolbarNew, text)) {
    fLayout.Apply(ParseToolbarLayoutText(text, false));
  } else if (GetRegistryStr(kRegToolbar12, text)) {
    fLayout.Apply(ParseToolbarLayoutText(text, true));
  } else {
    fLayout.ApplyDefault();
  }
  fLastReadCount = static_cast<int16_t>(fLayout.Count());
  std::string rows;
  fTextRows = GetRegistryStr(kRegToolbarTextRows, rows) && rows == "1" ? 1 : 0;
  ShowRow();
  return fPeer != nullptr;
}

void TToolbarObj::ShowRow() {
  if (fPeer == nullptr) return;
  fPeer->Rebuild();
  fPeer->PlaceSearchAllBox();
  if (fPeer->IsShown()) fToolbarHeight = fPeer->Height();
}

void TToolbarObj::SaveToolbarLayout() const {
  SetRegistryStr(kRegToolbarNew, FormatToolbarLayoutText(fLayout.Entries()));
}

void TToolbarObj::ResetToolbar() {
  fLayout.ApplyDefault();
  fLastReadCount = static_cast<int16_t>(fLayout.Count());
  ShowRow();
}

void TToolbarObj::BeginCustomize() {
  CloseTransientWindow();
  fCustomizing = true;
  if (fPeer != nullptr) fPeer->PlaceSearchAllBox();
}

bool TToolbarObj::InsertButton(int32_t index, int32_t descriptor) {
  if (!fLayout.InsertButton(index, descriptor)) return false;
  if (fPeer != nullptr) fPeer->Rebuild();
  return true;
}

bool TToolbarObj::DeleteButton(int32_t index) {
  if (!fLayout.DeleteButton(index)) return false;
  if (fPeer != nullptr) fPeer->Rebuild();
  return true;
}

bool TToolbarObj::MoveButton(int32_t from, int32_t to) {
  if (!fLayout.MoveButton(from, to)) return false;
  if (fPeer != nullptr) fPeer->Rebuild();
  return true;
}

void TToolbarObj::CustomizeReset() {
  ResetToolbar();
  ResetAllToolbars(fOwner);
  SaveToolbarLayout();
}

void TToolbarObj::EndCustomize() {
  fCustomizing = false;
  fLayout.CleanSeparators(true);
  fLastReadCount = static_cast<int16_t>(fLayout.Count());
  ShowRow();
  SetToolbarButtonText(std::string(kToolbarItemPrefix) + "searchall");
  UpdateLibraryButtons();
  UpdateInstantDetailsButtons();
  SaveToolbarLayout();
}

void TToolbarObj::ButtonClicked(int32_t index) {
  if (index < 0 || index >= fLayout.Count() || fCustomizing) return;
  const TToolbarButton& b = fLayout.Button(index);
  if (b.IsSeparator()) return;
  if (b.IsDropDown()) {
    if (b.fCommand == kStackMenu) return;  // press and release decide (StackButtonPressed)
    Rect r;
    Point below;
    if (fPeer != nullptr && fPeer->GlobalButtonRect(index, r)) below = Point{r.bottom, r.left};
    CloseTransientWindow();
    ShowToolbarButtonMenu(b.fCommand, below);
    return;
  }
  if (gToolbarCommandProc != nullptr) gToolbarCommandProc(b.fCommand);
}

void TToolbarObj::StackButtonPressed(bool longPress) {
  CloseTransientWindow();
  if (!longPress) {
    if (TApplication* app = TheApplication()) app->DoMenuCommand(kStackShortClickMenu, 1);
    return;
  }
  const int32_t index = fLayout.FindButtonByCommand(kStackMenu);
  Rect r;
  Point below;
  if (fPeer != nullptr && fPeer->GlobalButtonRect(index, r)) below = Point{r.bottom, r.left};
  ShowToolbarButtonMenu(kStackMenu, below);
}

void TToolbarObj::ContextClick(int32_t buttonIndex, Point global) {
  if (buttonIndex >= 0 && buttonIndex < fLayout.Count() &&
      !fLayout.Button(buttonIndex).IsSeparator() && fLayout.Button(buttonIndex).fCommand == kStackMenu) {
    Rect r;
    Point below = global;
    if (fPeer != nullptr && fPeer->GlobalButtonRect(buttonIndex, r)) below = Point{r.bottom, r.left};
    ShowToolbarButtonMenu(kStackMenu, below);
    return;
  }
  EnsureToolbarContextMenu();
  const int32_t choice = TrackPopupMenuAt(GetMenuByNumber(kToolbarContextMenu), global.v, global.h);
  if (choice > 0) DoContextMenuChoice(CommandPosition(choice));
}

void TToolbarObj::DoContextMenuChoice(int32_t item) {
  if (item == 1) {
    if (TApplication* app = TheApplication()) app->DoMenuCommand(135, 23);
    return;
  }
  if (item != 2 && item != 3) return;
  ToggleWorkspaceToolbar(fOwner, true);
  SetTextRows(item == 2 ? 1 : 0);
  SetRegistryStr(kRegToolbarTextRows, item == 2 ? "1" : "0");
  ToggleWorkspaceToolbar(fOwner, true);
  SetToolbarButtonText(std::string(kToolbarItemPrefix) + "searchall");
  if (fPeer != nullptr) fPeer->Invalidate();
}

void TToolbarObj::SetTextRows(int16_t rows) {
  fTextRows = rows > 0 ? 1 : 0;
  ShowRow();
}

std::u16string TToolbarObj::ButtonLabel(int32_t index) const {
  if (index < 0 || index >= fLayout.Count()) return {};
  const TToolbarButton& b = fLayout.Button(index);
  if (b.IsSeparator()) return {};
  if (b.fData == kSearchAllDescriptor && !fSearchAllText.empty()) return fSearchAllText;
  const TToolbarButtonInfo* info = ToolbarButtonInfo(b.fData);
  std::u16string label;
  if (info != nullptr && info->fLabel != 0) {
    GetLocalizedListString(kStringsControls, kToolbarLabelList, info->fLabel, label);
  }
  return label;
}

std::u16string TToolbarObj::ButtonTooltip(int32_t index) const {
  if (index >= 0 && index < fLayout.Count() && fLayout.Button(index).fData == kSearchAllDescriptor) {
    return GetSearchAllLabel();
  }
  return ButtonLabel(index);
}

bool TToolbarObj::IsButtonChecked(int32_t index) const {
  if (index < 0 || index >= fLayout.Count() || fLayout.Button(index).IsSeparator()) return false;
  return std::find(fChecked.begin(), fChecked.end(), fLayout.Button(index).fCommand) != fChecked.end();
}

bool TToolbarObj::IsButtonEnabled(int32_t index) const {
  if (index < 0 || index >= fLayout.Count() || fLayout.Button(index).IsSeparator()) return true;
  return std::find(fDisabled.begin(), fDisabled.end(), fLayout.Button(index).fCommand) == fDisabled.end();
}

void TToolbarObj::UpdateButtonEnabling() {
  std::vector<int32_t> disabled;
  for (const TToolbarButton& b : fLayout.Buttons()) {
    if (b.IsSeparator() || b.fData == kSearchAllDescriptor) continue;
    if (b.IsDropDown()) {
      if (gToolbarStateProcs.dropDownOffers != nullptr && !gToolbarStateProcs.dropDownOffers(b.fCommand))
        disabled.push_back(b.fCommand);
      continue;
    }
    if (!ToolbarCommandEnabled(b.fCommand)) disabled.push_back(b.fCommand);
  }
  if (disabled == fDisabled) return;
  fDisabled = disabled;
  if (fPeer == nullptr) return;
  for (int32_t i = 0; i < fLayout.Count(); ++i) fPeer->SetButtonEnabled(i, IsButtonEnabled(i));
}

void TToolbarObj::SetCommandChecked(int32_t command, bool checked) {
  auto at = std::find(fChecked.begin(), fChecked.end(), command);
  if (checked == (at != fChecked.end())) return;
  if (checked) {
    fChecked.push_back(command);
  } else {
    fChecked.erase(at);
  }
  if (fPeer == nullptr) return;
  for (int32_t i = 0; i < fLayout.Count(); ++i) {
    if (!fLayout.Button(i).IsSeparator() && fLayout.Button(i).fCommand == command) {
      fPeer->SetButtonChecked(i, checked);
    }
  }
}

void TToolbarObj::SetSearchAllText(const std::u16string& text) {
  fSearchAllText = text;
  if (fPeer != nullptr && fCustomizing) fPeer->Rebuild();
}

bool TToolbarObj::IsShown() const { return fPeer != nullptr && fPeer->IsShown(); }

// ---- Workspace windows ----

TToolbarObj* AttachWorkspaceToolbar(TWindow* window) {
  if (window == nullptr || window->GetKind() != kWorkspaceWindowKind) return nullptr;
  if (TToolbarObj* existing = WorkspaceToolbar(window)) return existing;
  auto* toolbar = new TToolbarObj(window);
  gWorkspaceToolbars.emplace_back(window, toolbar);
  toolbar->UpdateButtonEnabling();
  toolbar->SetupToolbar();
  if (toolbar->Peer() != nullptr && GetBoolSetting(kSettingHideNewWindowToolbar)) {
    toolbar->Peer()->SetShown(false);
    toolbar->fToolbarHeight = 0;
  }
  return toolbar;
}

void DetachWorkspaceToolbar(TWindow* window) {
  for (auto it = gWorkspaceToolbars.begin(); it != gWorkspaceToolbars.end(); ++it) {
    if (it->first == window) {
      TToolbarObj* toolbar = it->second;
      gWorkspaceToolbars.erase(it);
      delete toolbar;
      return;
    }
  }
}

TToolbarObj* WorkspaceToolbar(const TWindow* window) {
  for (const auto& [w, toolbar] : gWorkspaceToolbars) {
    if (w == window) return toolbar;
  }
  return nullptr;
}

const std::vector<TToolbarObj*>& AllWorkspaceToolbars() { return gToolbars; }

bool HasWorkspaceToolbar(const TWindow* window) {
  const TToolbarObj* toolbar = WorkspaceToolbar(window);
  return toolbar != nullptr && toolbar->Peer() != nullptr;
}

bool IsWorkspaceToolbarVisible(const TWindow* window) {
  return HasWorkspaceToolbar(window) && WorkspaceToolbar(window)->IsShown();
}

int16_t WorkspaceToolbarHeight(const TWindow* window) {
  const TToolbarObj* toolbar = WorkspaceToolbar(window);
  return toolbar == nullptr ? 0 : toolbar->fToolbarHeight;
}

void ToggleWorkspaceToolbar(TWindow* window, bool remember) {
  if (!HasWorkspaceToolbar(window)) return;
  TToolbarObj* toolbar = WorkspaceToolbar(window);
  const bool wasShown = toolbar->IsShown();
  toolbar->Peer()->SetShown(!wasShown);
  toolbar->fToolbarHeight = wasShown ? 0 : toolbar->Peer()->Height();
  if (!wasShown) toolbar->Peer()->PlaceSearchAllBox();
  if (gToolbarStateProcs.relayoutWorkspaces != nullptr) gToolbarStateProcs.relayoutWorkspaces();
  if (remember) {
    SetBoolSetting(kSettingHideNewWindowToolbar, wasShown);
  }
}

void CustomizeWorkspaceToolbar(TWindow* window) {
  if (!HasWorkspaceToolbar(window) || gCustomizeToolbarProc == nullptr) return;
  gCustomizeToolbarProc(WorkspaceToolbar(window));
}

void ResetToolbar(TWindow* window) {
  if (TToolbarObj* toolbar = WorkspaceToolbar(window)) toolbar->ResetToolbar();
}

void ResetAllToolbars(TWindow* skip) {
  for (TToolbarObj* toolbar : gToolbars) {
    if (toolbar->Owner() != skip) toolbar->ResetToolbar();
  }
  SetToolbarButtonText(std::string(kToolbarItemPrefix) + "searchall");
  UpdateLibraryButtons();
  UpdateInstantDetailsButtons();
  UpdateHighlightButtons();
}

bool GetToolbarButtonRect(TWindow* window, const std::string& itemName, Rect& r) {
  r = Rect{};
  if (!HasWorkspaceToolbar(window)) return false;
  const int32_t command = ToolbarCommandForItemName(itemName);
  if (command == 0) return false;
  TToolbarObj* toolbar = WorkspaceToolbar(window);
  const int32_t index = toolbar->Layout().FindButtonByCommand(command);
  if (index < 0) return false;
  if (!toolbar->Peer()->GlobalButtonRect(index, r)) {
    r = Rect{};
    return false;
  }
  return true;
}

void SetToolbarButtonText(const std::string& itemName) {
  if (ToolbarCommandForItemName(itemName) != kSearchAllCommand) return;
  const std::u16string text = GetSearchAllLabel();
  if (text.empty()) return;
  for (TToolbarObj* toolbar : gToolbars) {
    if (toolbar->Layout().FindSearchAllButton() < 0) continue;
    toolbar->SetSearchAllText(text);
    if (toolbar->Peer() != nullptr && !toolbar->Peer()->SearchFieldHasFocus()) {
      toolbar->Peer()->UpdateSearchAllField();
    }
  }
}

bool ToolbarCommandEnabled(int32_t command) {
  int32_t menuNumber = 0;
  int32_t item = 0;
  if (!CommandMenuChoice(static_cast<uint16_t>(command), menuNumber, item)) return true;
  // Before the menus are built there is nothing to judge by.
  if (MenuBar()->Count() == 0) return true;
  TMenu* menu = GetMenuByNumber(menuNumber);
  if (menu == nullptr || item < 1 || item > menu->CountItems()) return false;
  return IsMenuItemEnabledByNumber(menuNumber, static_cast<int16_t>(item));
}

void UpdateToolbarButtonEnabling() {
  for (TToolbarObj* toolbar : gToolbars) {
    if (UsableOwner(toolbar)) toolbar->UpdateButtonEnabling();
  }
}

void UpdateLibraryButtons() { CheckInEveryToolbar(kLibraryCommand, gToolbarStateProcs.libraryShown); }

void UpdateInstantDetailsButtons() {
  CheckInEveryToolbar(kInstantDetailsCommand, gToolbarStateProcs.instantDetailsShown);
}

void UpdateHighlightButtons() {
  const bool open =
      gToolbarStateProcs.highlightPaletteOpen != nullptr && gToolbarStateProcs.highlightPaletteOpen();
  for (TToolbarObj* toolbar : gToolbars) {
    if (UsableOwner(toolbar)) toolbar->SetCommandChecked(kHighlightCommand, open);
  }
}

void InvalidateWorkspaceToolbars() {
  for (TToolbarObj* toolbar : gToolbars) {
    if (UsableOwner(toolbar) && toolbar->Peer() != nullptr) toolbar->Peer()->Invalidate();
  }
}

void ShowToolbarButtonMenu(int32_t command, Point global) {
  TApplication* app = TheApplication();
  // The menu exists before it is filled: the fillers fill only menus they find.
  TMenu* menu = GetMenuByNumber(command);
  if (menu == nullptr) menu = NewPopupMenu(command, "");
  if (app != nullptr && NeedsMenuFix(command)) {
    app->HandleActionResponse(knFixPopupMenu, TActionArgs{TActionArg(command)});
  }
  DoPackedMenuChoice(command, TrackPopupMenuAt(menu, global.v, global.h));
}

void EnsureToolbarContextMenu() {
  if (GetMenuByNumber(kToolbarContextMenu) != nullptr) return;
  TMenu* menu = NewPopupMenu(kToolbarContextMenu, "");
  AppendListMenuItem(menu, kWindowMenuList, 23);
  AppendListMenuItem(menu, kToolbarContextList, 1);
  AppendListMenuItem(menu, kToolbarContextList, 2);
}

void DeleteLegacyToolbarLayout() { DeleteRegistryStr(kRegToolbar12); }
