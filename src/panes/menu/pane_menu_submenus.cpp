// The submenus of a pane's right-click menu that the application core also
// uses for its own menus: highlight styles, parallel windows, layout modes,
// the syntax-dependent items and the verse-display entries.

#include "controls/target_control.h"
#include "framework/application/application.h"
#include "framework/application/window_list.h"
#include "framework/documents/window.h"
#include "framework/target/proto_pane_application.h"
#include "highlights/color_hilite.h"
#include "highlights/hilite_files.h"
#include "highlights/marks/hilite_menus.h"
#include "modules/imports/module_usability.h"
#include "modules/text/proto_version.h"
#include "modules/text/version.h"
#include "panes/core/proto_pane.h"
#include "panes/core/proto_pane_doc.h"
#include "panes/menu/pane_context_menu.h"
#include "platform/menus/menu_items.h"
#include "platform/menus/menu_shortcuts.h"
#include "platform/menus/menus.h"
#include "settings/records/highlight_records.h"
#include "settings/records/pane_display_rec.h"

namespace {

constexpr int16_t kMoreStylesEntry = 62;
// From this many styles the style menus start with the entry of the style
// menus instead of ending with it.
constexpr int32_t kLongStyleMenu = 50;

// The first pane of a document when it shows the document's pane text.
TProtoPane* FirstTextPane(TProtoPaneDoc* document) {
  if (document == nullptr || !document->HasTextPanes()) return nullptr;
  TProtoPane* pane = document->GetPane(1);
  return pane != nullptr && pane->GetPaneText() != nullptr ? pane : nullptr;
}

void AppendVerseDisplayEntries(TMenu* menu, const TProtoVersion* module) {
  int16_t first = 0, last = 0;
  GetVerseDisplayRange(module, first, last);
  for (int16_t entry = first; entry <= last; ++entry) AppendListMenuItem(menu, kVerseDisplayList, entry);
  if (!IsTaggedOrKeyNumbered(module)) DisableMenuItemByNum(menu, 2);
}

// The other windows of reading documents whose current pane shows a module
// of the corpus, in window order.
void OpenParallelWindows(TProtoPane* pane, int16_t corpus, std::vector<std::pair<std::u16string, TDocument*>>& windows) {
  TApplication* app = TheApplication();
  if (app == nullptr) return;
  for (int32_t n = 1; n <= app->fWindows.GetCount(); ++n) {
    TWindow* window = app->fWindows.GetWindow(n);
    if (window == nullptr || window->fClosing) continue;
    auto* doc = dynamic_cast<TProtoPaneDoc*>(GetWindowDocument(window));
    if (doc == nullptr || doc == pane->GetDoc() || doc->GetDocKind() != kEntryReference) continue;
    const TProtoPane* current = doc->GetCurrentPane();
    if (current == nullptr || current->fModule == nullptr || current->fModule->fCorpus != corpus) continue;
    std::u16string title;
    TQuorvaWindow::GetTitle(window, true, title);
    windows.emplace_back(title, doc);
  }
}

}  // namespace

void AttachSubmenu(TMenu* parent, int16_t item, TMenu* sub) {
  if (parent == nullptr || parent->fTheHMenu == nullptr || sub == nullptr || sub == parent) return;
  const TNativeMenuItem* found = parent->fTheHMenu->ItemAt(item - 1);
  if (found == nullptr || found->fSeparator) return;
  TNativeMenuItem changed = *found;
  changed.fSubMenu = sub->fTheHMenu;
  parent->fTheHMenu->SetItem(item - 1, changed);
}

TMenu* NewSlotSubmenu(int32_t slot, int16_t item, TMenuRefArray* menus, TMenu* parent) {
  if (menus == nullptr) return nullptr;
  TMenu* sub = NewPopupMenu(kPaneSubmenuBase + slot, std::string());
  while (menus->Count() < slot) menus->Add(nullptr);
  // A menu left at the slot is the list's to free.
  if (TMenu* old = menus->GetMenu(slot); old != nullptr && old != sub) FreeMenu(old);
  menus->Put(sub, slot);
  AttachSubmenu(parent, item, sub);
  return sub;
}

void GetHiliteStyleNames(std::vector<std::u16string>& names) {
  names.clear();
  if (gPaneMenuServices.hiliteStyleNames != nullptr) {
    gPaneMenuServices.hiliteStyleNames(names);
    return;
  }
  if (gColorHilite == nullptr || gColorHilite->fTheStyles == nullptr) return;
  for (int32_t n = 1; n <= gColorHilite->fTheStyles->Count(); ++n)
    if (const THiliteStyle* style = gColorHilite->fTheStyles->GetStyle(n)) names.push_back(style->name);
}

int16_t HiliteStyleMenuOffset(int32_t styleCount) { return styleCount >= kLongStyleMenu ? 2 : 0; }

TMenu* FillHiliteStyleSubmenu(int32_t n, TMenu* menu, TMenuRefArray* menus, bool tool) {
  if (menus == nullptr || (n != 6 && n != 7)) return nullptr;
  const int16_t item = n == 6 ? (tool ? 16 : 22) : (tool ? 18 : 24);
  const int32_t styleMenu = n == 6 ? kFirstStyleMenu : kSecondStyleMenu;
  TMenu* sub = NewSlotSubmenu(n, item, menus, menu);
  std::vector<std::u16string> names;
  GetHiliteStyleNames(names);
  const bool longMenu = HiliteStyleMenuOffset(static_cast<int32_t>(names.size())) > 0;
  if (longMenu) {
    AppendListMenuItem(sub, kPaneMenuItemList, kMoreStylesEntry);
    SetItemSubmenu(sub, 1, styleMenu);
    AppendSeparator(sub);
  }
  // A style without a name keeps its place, so that item n stays style n.
  for (const std::u16string& name : names) AppendMenuItem(sub, name.empty() ? u" " : name);
  if (!longMenu) {
    AppendSeparator(sub);
    AppendListMenuItem(sub, kPaneMenuItemList, kMoreStylesEntry);
    SetItemSubmenu(sub, static_cast<int16_t>(sub->CountItems()), styleMenu);
  }
  return sub;
}

void FillParallelWindowsMenu(TMenu* menu, TProtoPane* pane) {
  if (menu == nullptr) return;
  for (int16_t position = static_cast<int16_t>(menu->CountItems()); position > 2; --position)
    DeleteMenuItem(menu, position);
  std::vector<TDocument*>& candidates = ParallelWindowCandidates();
  candidates.clear();
  if (pane == nullptr || pane->fModule == nullptr) return;
  std::vector<std::pair<std::u16string, TDocument*>> windows;
  if (gPaneMenuServices.parallelWindows != nullptr) gPaneMenuServices.parallelWindows(pane, pane->fModule->fCorpus, windows);
  else OpenParallelWindows(pane, pane->fModule->fCorpus, windows);
  int16_t inserted = 0;
  for (const auto& [title, document] : windows) {
    if (document == nullptr || document == pane->GetDoc()) continue;
    InsertMenuItemW(menu, inserted, title);
    candidates.push_back(document);
    ++inserted;
  }
  // A separator between the windows and the menu's own items.
  if (inserted > 0) InsertMenuItemW(menu, inserted, u"-");
}

void FillLayoutModeMenu(TMenu* menu, TProtoPane* pane) {
  const TPaneDisplayRec* record = pane != nullptr ? pane->GetDisplayRec() : nullptr;
  if (menu == nullptr || record == nullptr) return;
  for (int16_t item = 1; item <= 6 && item <= menu->CountItems(); ++item)
    SetMenuItemChecked(menu, item, record->versedisplay == item);
  if (record->refdisplay == 5) DisableMenuItemByNum(menu, 6);
  else EnableMenuItemIfAllowed(menu, 6);
}

void FillSyntaxDependentItems(TMenu* menu, TProtoPane* pane) {
  if (menu == nullptr) return;
  if (menu->CountItems() == 0)
    for (int16_t entry = 1; entry <= 4; ++entry) AppendListMenuItem(menu, kSyntaxItemList, entry);
  const int32_t kind = pane != nullptr ? pane->GetPaneKind() : -1;
  const TProtoVersion* module = pane != nullptr ? pane->fModule : nullptr;
  if ((kind == kTextPane || kind == kTextBrowserPane) && module != nullptr && !IsErrorVersion(module)) {
    EnableMenuItemByNum(menu, 1);
    const auto* text = dynamic_cast<const TVersion*>(module);
    const bool syntax = text != nullptr && text->HasSyntaxModules();
    for (int16_t item = 2; item <= 4; ++item) SetMenuItemGrayed(menu, item, !syntax);
  } else {
    for (int16_t item = 1; item <= 4; ++item) DisableMenuItemByNum(menu, item);
  }
}

void FillSyntaxDependentSubmenu(int32_t menuNumber, TProtoPaneDoc* document) {
  FillSyntaxDependentItems(GetMenuByNumber(menuNumber), FirstTextPane(document));
}

TMenu* BuildSyntaxDependentSubmenu(int32_t n, int16_t item, TMenu* menu, TProtoPane* pane, TMenuRefArray* menus) {
  if (menus == nullptr) return nullptr;
  TMenu* sub = NewSlotSubmenu(n, item, menus, menu);
  FillSyntaxDependentItems(sub, pane);
  return sub;
}

void GetVerseDisplayRange(const TProtoVersion* module, int16_t& first, int16_t& last) {
  if (module == nullptr || !module->fTagged) {
    first = 1;
    last = 2;
    return;
  }
  const int16_t language = module->fLang;
  const bool roots = (language == 2 || language == 3) && gPaneMenuServices.rootsLoaded != nullptr &&
                     gPaneMenuServices.rootsLoaded(language);
  first = 3;
  last = roots ? 5 : 4;
}

TMenu* BuildVerseDisplaySubmenu(int32_t n, const TProtoVersion* module, TMenu* menu, int16_t item,
                                TMenuRefArray* menus) {
  if (menus == nullptr) return nullptr;
  TMenu* sub = NewSlotSubmenu(n, item, menus, menu);
  AppendVerseDisplayEntries(sub, module);
  return sub;
}

void FillVerseDisplaySubmenu(TMenu* parent, int32_t menuNumber, int16_t parentItem, TProtoPaneDoc* document) {
  if (document == nullptr || !document->HasTextPanes()) return;
  TMenu* sub = GetMenuByNumber(menuNumber);
  TProtoPane* pane = document->GetPane(1);
  if (sub == nullptr || pane == nullptr) return;
  DeleteAllMenuItems(sub);
  AppendVerseDisplayEntries(sub, pane->fModule);
  if (parent != nullptr) EnableMenuItemIfAllowed(parent, parentItem);
}

void SetCopyToPaperItem(TMenu* menu, int16_t item, int16_t entry) {
  if (menu == nullptr) return;
  std::u16string paper;
  if (TProtoPaneApplication* app = GetPaneApplication()) app->GetCurrentPaperName(paper);
  SetMenuItemFromListWithInsert(menu, kPaneMenuItemList, entry, item, paper);
  SetItemCtrlShortcut(menu, item, 'K', kShortcutAlt);
}
