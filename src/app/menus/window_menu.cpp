#include "app/menus/window_menu.h"

#include <memory>
#include <string>

#include "app/commands/menu_command.h"
#include "app/menus/document_menus.h"
#include "app/core/proto_prog.h"
#include "foundation/action_queue.h"
#include "foundation/threads.h"
#include "documents/dialog_kinds/module_menus.h"
#include "framework/documents/document.h"
#include "framework/documents/hybrid.h"
#include "framework/documents/window.h"
#include "framework/services/keyboard_shortcuts.h"
#include "platform/menus/menu_items.h"
#include "platform/menus/menu_shortcuts.h"
#include "platform/menus/menus.h"
#include "platform/text/string_lists.h"

TDocumentLinkHooks gDocumentLinkHooks;

namespace {

constexpr int16_t kWindowMenuTextsList = 9000;
constexpr int16_t kWorkspaceTitleList = 500;
constexpr int16_t kDefaultWorkspaceName = 100;

void AppendDisabled(TMenu* menu, const std::u16string& text) {
  AppendMenuItem(menu, text);
  DisableMenuItemByNum(menu, static_cast<int16_t>(menu->CountItems()));
}

std::vector<TDocument*> LinkedDocuments(TDocument* document) {
  std::vector<TDocument*> linked;
  if (document != nullptr && gDocumentLinkHooks.linkedDocuments != nullptr) {
    gDocumentLinkHooks.linkedDocuments(document, linked);
  }
  return linked;
}

// Menus emptied whenever the module lists change.
constexpr int16_t kClearedMenus[] = {204,  134,  2550, 255,  231,  2882, 2880, 2871,
                                     2875, 2876, 2877, 2878, 2879, 2872, 2873, 2874};

void ClearDynamicMenusNow() {
  // The menus that hold the folder submenus are emptied before the
  // submenus go, so that no item is left pointing at one.
  for (int16_t number : kClearedMenus) {
    if (TMenu* menu = GetMenuByNumber(number)) DeleteAllMenuItems(menu);
  }
  for (int16_t kind = 4; kind >= 1; --kind) ClearModuleSubmenus(kind);
  if (gMenuCommandHooks.clearPaneCaches != nullptr) gMenuCommandHooks.clearPaneCaches();
}

}  // namespace

bool IsLeftOutOfWindowMenu(TWindow* window) { return window == nullptr || window->fModal; }

std::u16string WindowMenuTitle(TWindow* window) {
  std::u16string title;
  TQuorvaWindow::GetTitle(window, false, title);
  if (window->IsWorkspace() && GetSubModelCount(window->GetRootModel()) == 1) {
    const std::u16string defaultName = ListText(kWorkspaceTitleList, kDefaultWorkspaceName);
    if (!defaultName.empty() && title.compare(0, defaultName.size(), defaultName) == 0) {
      if (TDocument* only = GetWindowDocument(window)) title = only->GetName();
    }
  }
  return title;
}

void RefreshWindowList(TMenu* menu, TApplication* app, bool usable, TDocument* current) {
  if (menu == nullptr) return;
  while (menu->CountItems() >= kFirstWindowMenuItem) DeleteMenuItem(menu, kFirstWindowMenuItem);
  if (app == nullptr || !usable || app->fWindows.GetCount() == 0) return;
  TWindow* currentWindow = current != nullptr ? current->GetWindow() : nullptr;
  // Each window goes in at the top of the list, so the list ends with the
  // first window.
  for (int32_t i = 1; i <= app->fWindows.GetCount(); ++i) {
    TWindow* window = app->fWindows.GetWindow(i);
    if (IsLeftOutOfWindowMenu(window)) continue;
    const std::u16string title = WindowMenuTitle(window);
    if (title.empty()) continue;
    InsertMenuItemW(menu, kFirstWindowMenuItem - 1, title);
    if (window == currentWindow) SetMenuItemChecked(menu, kFirstWindowMenuItem, true);
  }
}

bool IsLinkableKind(int16_t kind) {
  return kind == 1 || kind == 5 || kind == 6 || kind == 8 || kind == 9 || kind == 23;
}

std::vector<TDocument*>& TabMenuLinkCandidates() {
  static std::vector<TDocument*> candidates;
  return candidates;
}

std::vector<TDocument*>& OfferedReferenceWindows() {
  static std::vector<TDocument*> offered;
  return offered;
}

void RefillReferenceWindowSubmenus(int32_t corpus, TDocument* document) {
  TMenu* menus[] = {GetMenuByNumber(151), GetMenuByNumber(152)};
  for (TMenu* menu : menus) {
    while (menu != nullptr && menu->CountItems() > 1) DeleteMenuItem(menu, 2);
  }
  RemoveItemShortcut(menus[0], 1);
  std::vector<TDocument*>& offered = OfferedReferenceWindows();
  offered.clear();
  if (document != nullptr && document->HasTextPanes()) {
    TDocumentList* all = nullptr;
    GetAllDocuments(all);
    std::unique_ptr<TDocumentList> owned(all);
    for (int32_t i = 1; all != nullptr && i <= all->Count(); ++i) {
      TDocument* other = all->GetDoc(i);
      if (other == nullptr || other == document || other->GetDocKind() != 5) continue;
      TDocumentMenuFacts facts;
      if (gDocumentMenuFactsProc != nullptr) gDocumentMenuFactsProc(other, facts);
      if (facts.corpus != corpus) continue;
      // Each goes in after the ones before it, above the fixed item.
      const auto after = static_cast<int16_t>(offered.size());
      for (TMenu* menu : menus) {
        if (menu != nullptr) InsertMenuItemW(menu, after, other->GetName());
      }
      offered.push_back(other);
    }
    if (!offered.empty()) {
      for (TMenu* menu : menus) {
        if (menu != nullptr) InsertMenuItemW(menu, static_cast<int16_t>(offered.size()), u"-");
      }
    }
  }
  if (menus[0] != nullptr) SetMenuItemShortcut(menus[0], 1, 2810, 7);
  if (menus[1] != nullptr) SetMenuItemShortcut(menus[1], 1, 2810, 8);
}

bool TProtoProg::FillDocumentTabMenuItems(TDocument* document, TMenu* menu) {
  if (menu == nullptr) return false;
  DeleteAllMenuItems(menu);
  std::vector<TDocument*>& candidates = TabMenuLinkCandidates();
  candidates.clear();
  if (document == nullptr) return false;
  const bool linkable = IsLinkableKind(document->GetDocKind());
  const std::vector<TDocument*> linked = linkable ? LinkedDocuments(document) : std::vector<TDocument*>();
  if (!linked.empty()) {
    AppendDisabled(menu, ListText(kWindowMenuTextsList, 47));
    for (TDocument* other : linked) AppendMenuItem(menu, u"  " + other->GetName());
    AppendSeparator(menu);
  }
  if (linkable) {
    AppendDisabled(menu, ListText(kWindowMenuTextsList, 48));
    TDocumentList* all = nullptr;
    GetAllDocuments(all);
    std::unique_ptr<TDocumentList> owned(all);
    const std::u16string opening = ListText(kWindowMenuTextsList, 31);
    for (int32_t i = 1; all != nullptr && i <= all->Count(); ++i) {
      TDocument* other = all->GetDoc(i);
      if (other == nullptr || other == document || !IsLinkableKind(other->GetDocKind())) continue;
      bool already = false;
      for (TDocument* l : linked) already = already || l == other;
      if (already) continue;
      AppendMenuItem(menu, u"  " + opening + other->GetName() + u"\u201D");
      candidates.push_back(other);
    }
  }
  if (!linked.empty()) {
    AppendSeparator(menu);
    AppendMenuItem(menu, ListText(kWindowMenuTextsList, 49));
  }
  return menu->CountItems() > 0;
}

void TProtoProg::FillDocumentTabMenu(TDocument* document, TMenu* menu) { FillDocumentTabMenuItems(document, menu); }

void TProtoProg::DoDocumentTabMenuChoice(TDocument* document, int32_t item) {
  if (document == nullptr) return;
  const std::vector<TDocument*> linked = LinkedDocuments(document);
  const int32_t m = static_cast<int32_t>(linked.size());
  int32_t start = 0;
  if (m > 0) {
    if (item >= 2 && item <= m + 1) {
      linked[item - 2]->SelectInWindow();
      return;
    }
    start = m + 2;
  }
  const std::vector<TDocument*>& candidates = TabMenuLinkCandidates();
  const int32_t count = static_cast<int32_t>(candidates.size());
  const int32_t candidate = item - 1 - start;  // 1-based
  if (candidate >= 1 && candidate <= count) {
    document->LinkTo(candidates[candidate - 1]);
  } else if (m > 0 && item > start + count + 2) {
    document->UnlinkAll();
  }
}

void TProtoProg::ClearDynamicMenus() {
  if (!IsMainThread()) {
    if (gActionQueue != nullptr) gActionQueue->QueueMethod(MakeMethod<TProtoProg>(this, &TProtoProg::ClearDynamicMenus), true);
    return;
  }
  ClearDynamicMenusNow();
}
