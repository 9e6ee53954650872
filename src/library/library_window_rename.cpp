// The Library window's side of renaming rows in place, of the user groups
// and of the action menu: the rename box is item 660, the search field item
// 5, the filter button item 19; the context menu is the action menu.

#include <memory>
#include <string>

#include "documents/entry/entry_menus.h"
#include "foundation/debug_log.h"
#include "foundation/text_convert.h"
#include "framework/application/application.h"
#include "framework/documents/control.h"
#include "framework/documents/item_operations.h"
#include "framework/documents/window.h"
#include "framework/records/tutorial_events.h"
#include "library/library_action_menu.h"
#include "library/library_nodes.h"
#include "library/library_rename.h"
#include "library/library_search.h"
#include "library/library_window.h"
#include "platform/menus/menus.h"
#include "text/user/user_text.h"

namespace {

// Commands the application core carries out for the action menu's choices.
constexpr int16_t kLibraryCommandEvent = -27;
constexpr int16_t kAddToGroupCommandEvent = -28;
constexpr int16_t kFolderIconCommandEvent = -29;

Rect ToRect(const BWRect& r) {
  return Rect{static_cast<int16_t>(r.top), static_cast<int16_t>(r.left), static_cast<int16_t>(r.bottom),
              static_cast<int16_t>(r.right)};
}

}  // namespace

bool TOrganizeTree::GetTreeFrame(TLibraryTreeFrame& frame) {
  if (fDoc == nullptr || !fDoc->fVisible || fDoc->GetView() == nullptr) return false;
  frame = fDoc->MakeFrame();
  return true;
}

TObj* TOrganizeTree::RenameEditText() {
  if (fDoc == nullptr || !fDoc->fVisible) return nullptr;
  return fDoc->fRenameEditText;
}

void TOrganizeTree::ShowRenameBox(const BWRect& r, const std::u16string& text, int32_t textSize) {
  TQuorvaView* view = fDoc != nullptr ? fDoc->GetView() : nullptr;
  if (view == nullptr || !HasItem(view, kLibRenameItem)) return;
  fDoc->fFontSize = static_cast<int16_t>(textSize);
  SetItemLocalFrame(view, kLibRenameItem, ToRect(r));
  SetItemTextW(view, kLibRenameItem, text);
  if (TControl* box = FindItemControl(view, kLibRenameItem)) {
    Rect bounds;
    view->GetLocalBounds(bounds);
    box->SizeToFit(bounds, false);
  }
  ShowItem(view, kLibRenameItem, true);
  // The view's widget was placed while the box was hidden: placing it again
  // lifts the box over it.
  if (auto* organize = dynamic_cast<TOrganizeDocView*>(view); organize != nullptr && gLibraryViewHooks.placed)
    gLibraryViewHooks.placed(organize);
  fDoc->FocusItem(kLibRenameItem, 1);
}

std::u16string TOrganizeTree::RenameBoxText() {
  std::u16string text;
  if (TQuorvaView* view = fDoc != nullptr ? fDoc->GetView() : nullptr) GetItemTextW(view, kLibRenameItem, text);
  return text;
}

int16_t TOrganizeTree::HideRenameBox() {
  TQuorvaView* view = fDoc != nullptr ? fDoc->GetView() : nullptr;
  if (view == nullptr || !HasItem(view, kLibRenameItem)) return 0;
  Rect frame;
  GetItemLocalBounds(view, kLibRenameItem, frame);
  InvalidateItem(view, kLibRenameItem);
  SetItemKeyFocus(view, kLibRenameItem, 0, false);
  ShowItem(view, kLibRenameItem, false);
  if (fDoc->fFocusItem == kLibRenameItem) fDoc->fFocusItem = 0;
  return static_cast<int16_t>(frame.right - frame.left);
}

void TOrganizeTree::EmptySearchField() {
  if (fDoc == nullptr) return;
  if (TQuorvaView* view = fDoc->GetView()) SetItemTextW(view, kLibSearchFieldItem, u"");
  fDoc->fSearchText.clear();
  fLastFilterText.clear();
  fDoc->ClearFindMatches();
}

void TOrganizeTree::DropFieldFocus() {
  if (fDoc == nullptr) return;
  fDoc->EndFieldFocus();
  fDoc->fFocusItem = 0;
  fDoc->SetActiveText(nullptr);
}

bool TOrganizeTree::IsPopover() { return fDoc != nullptr && fDoc->fIsPopover; }

void TOrganizeTree::LayOutTree() {
  if (fDoc == nullptr) return;
  fDoc->UpdateScrollRanges();
  fDoc->ResetOverlayItems();
  fDoc->InvalidateView();
}

void TOrganizeTree::InvalidateTree() {
  if (fDoc != nullptr) fDoc->InvalidateView();
}

void TOrganizeTree::RebuildOtherLibraries() {
  TDocumentList* all = nullptr;
  GetAllDocuments(all);
  std::unique_ptr<TDocumentList> owned(all);
  for (int32_t i = 1; all != nullptr && i <= all->Count(); ++i) {
    auto* other = dynamic_cast<TOrganizeDoc*>(all->GetDoc(i));
    if (other == nullptr || other == fDoc || !other->fVisible || other->fTree == nullptr) continue;
    other->fTree->ReloadLibrary(0);
    other->fTree->LayOutTree();
  }
}

void TOrganizeTree::SetFilterButton(bool enabled, bool highlighted) {
  TQuorvaView* view = fDoc != nullptr ? fDoc->GetView() : nullptr;
  if (view == nullptr || !HasItem(view, kLibFilterItem)) return;
  SetItemDisabled(view, kLibFilterItem, !enabled);
  SetItemValue(view, kLibFilterItem, highlighted ? 1 : 0);
  InvalidateItem(view, kLibFilterItem);
}

void TOrganizeDoc::BeginRename(TOrganizeNode* node) {
  if (!fVisible || node == nullptr || fTree == nullptr) return;
  ::BeginRename(*fTree, node);
}

void TOrganizeDoc::EndRename(bool apply) {
  if (fTree == nullptr || fTree->fRenameNode == nullptr) return;
  TOrganizeNode* node = fTree->fRenameNode;
  ::EndRename(*fTree, node, apply);
  if (fVisible) WriteDebugLogU(u"Library rename ended, the row reads \"" + node->fTheName + u"\"");
}

void TOrganizeDocView::RightClick(const QuorvaEvent& event) {
  MakeDocCurrent();
  if (!ShowContextMenu(event, 0)) return;
  // The choice waits as the program's pending command; run it now.
  if (TApplication* app = TheApplication()) app->DoCommandEvent(event);
}

bool TOrganizeDocView::BuildContextMenu(int16_t itemNumber, TMenu* menu, Point clickPoint, TMenuRefArray* subMenus,
                                        TDictionary* options) {
  (void)itemNumber;
  (void)subMenus;
  (void)options;
  TOrganizeDoc* doc = fOrganizeDoc;
  if (doc == nullptr || doc->fTree == nullptr) return false;
  Rect content;
  doc->GetContentRect(content);
  if (!PointInRect(clickPoint, content)) return false;
  const TLibraryTreeFrame frame = doc->MakeFrame();
  bool lower = false;
  TOrganizeNode* node = nullptr;
  if (FindNodeAtPoint(frame, false, lower, node, clickPoint) && node != nullptr && !node->fSelected) {
    DeselectAll(frame, 0);
    ToggleNodeSelection(frame, node, doc->fHOffset, doc->fVOffset);
  }
  if (menu != nullptr) FillActionMenu(*doc->fTree, menu, true);
  return true;
}

void TOrganizeDocView::DoContextMenuCommand(int16_t menuNumber, int16_t item, Point clickPoint, int16_t itemNumber,
                                            TMenu* menu, TMenuRefArray* subMenus, TDictionary* options) {
  (void)clickPoint;
  (void)subMenus;
  (void)options;
  if (item < 1) return;
  TPendingCommand command;
  command.set = true;
  command.item = item;
  if (menuNumber == kLibraryFolderIconMenu) {
    command.menu = kFolderIconCommandEvent;
  } else if (menuNumber == kLibraryGroupsMenu) {
    command.menu = kAddToGroupCommandEvent;
  } else if (item == 15) {
    command.menu = 130;
    command.item = 5;
  } else if (item == 16) {
    command.menu = 129;
    command.item = fOrganizeDoc != nullptr && fOrganizeDoc->HasSelection() ? 25 : 24;
  } else if (item <= 4 || item == 7 || item == 10 || item == 11 || item == 13 || item == 14) {
    command.menu = kLibraryCommandEvent;
  } else {
    command.set = false;
  }
  if (command.set && gPendingCommandHook != nullptr) gPendingCommandHook(command);
  std::string title;
  if (menu != nullptr && item <= menu->CountItems()) GetMenuItemTextMac(menu, item, title);
  TObj* sender = itemNumber >= 1 ? static_cast<TObj*>(FindItemControl(this, itemNumber)) : nullptr;
  NotifyTutorial("rightClick", title, sender != nullptr ? sender : this, nullptr, 0);
}
