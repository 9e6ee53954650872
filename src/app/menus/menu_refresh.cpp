// Menus are brought up to date with the front window and its document just
// before they open.

#include "app/menus/menu_refresh.h"

#include "app/commands/companion_windows.h"
#include "app/commands/document_commands.h"
#include "app/commands/document_menu_items.h"
#include "app/commands/pane_zoom.h"
#include "app/menus/tutorials_menu.h"

#include <memory>
#include <string>

#include "app/commands/menu_command.h"
#include "app/core/proto_prog.h"
#include "app/menus/display_menus.h"
#include "app/messages/app_dialogs.h"
#include "app/messages/document_messages.h"
#include "app/commands/slide_show.h"
#include "app/menus/document_menus.h"
#include "app/menus/lookup_menus.h"
#include "app/menus/session_backups.h"
#include "app/menus/user_file_menus.h"
#include "app/menus/window_menu.h"
#include "controls/target_control.h"
#include "documents/workspace/workspace.h"
#include "documents/workspace/zone.h"
#include "framework/documents/document.h"
#include "framework/documents/hybrid.h"
#include "framework/documents/undo.h"
#include "foundation/setting_descriptors.h"
#include "foundation/settings_cache.h"
#include "foundation/string_arrays.h"
#include "foundation/text_convert.h"
#include "platform/files/file.h"
#include "platform/files/file_make.h"
#include "platform/files/folder_listing.h"
#include "settings/records/highlight_settings_file.h"
#include "framework/documents/window.h"
#include "framework/services/keyboard_shortcuts.h"
#include "framework/target/help_menu.h"
#include "framework/target/toolbar.h"
#include "platform/menus/menu_items.h"
#include "platform/menus/menu_shortcuts.h"
#include "platform/menus/menus.h"
#include "platform/text/string_lists.h"
#include "platform/windows/cursors.h"

TMenuRefreshHooks gMenuRefreshHooks;

namespace {

constexpr int32_t kCrowdedCount = 40;
constexpr int32_t kPlainZoneKind = 1000;
constexpr int16_t kFileTitlesList = 9209;
constexpr int16_t kMenuTextsList = 9000;
constexpr int16_t kWindowTitlesList = 9060;
constexpr int16_t kHighlightMenu = 184;
constexpr int16_t kHighlightFilesMenu = 185;
constexpr int16_t kHighlightTexts = 9180;
constexpr int16_t kDailyReadingMenu = 255;
constexpr int16_t kWorkspacesMenu = 1125;
constexpr int16_t kNotesMenu = 150;

bool Ask(bool (*hook)()) { return hook != nullptr && hook(); }
bool Ask(bool (*hook)(TWindow*), TWindow* window) { return hook != nullptr && window != nullptr && hook(window); }

TMenu* Menu(int32_t number) { return GetMenuByNumber(number); }

void Shortcut(TMenu* menu, int16_t item, int16_t shortcutList, int16_t entry) {
  ShortcutFromList(menu, item, shortcutList, entry);
}

void Title(TMenu* menu, int16_t item, int16_t list, int16_t entry) { TitleFromList(menu, item, list, entry); }

int32_t CountDocuments(TWindow* window) {
  TDocumentList* list = CollectWindowDocuments(window, nullptr, nullptr);
  std::unique_ptr<TDocumentList> owned(list);
  return list != nullptr ? list->Count() : 0;
}

bool IsWorkspace(TWindow* window) { return window != nullptr && window->IsWorkspace(); }

bool IsZoomed(TWindow* window) {
  auto* workspace = dynamic_cast<TWorkspace*>(window);
  return workspace != nullptr && workspace->fMagnified;
}

// Kinds whose documents can be duplicated, once their copy is built.
bool Duplicable(TDocument* document) {
  if (document == nullptr || !document->CanDuplicate()) return false;
  if (document->IsEntryDoc()) return true;
  const int16_t k = document->GetDocKind();
  return k == 3 || k == 4 || (k >= 10 && k <= 14) || k == 16 || (k >= 18 && k <= 22) || k == 51;
}

// Menu 1125 emptied and filled with the saved workspaces; false when it
// holds nothing.
bool FillWorkspacesMenu(TMenu* menu) {
  if (menu == nullptr) return false;
  DeleteAllMenuItems(menu);
  if (gLookupMenuHooks.fillWorkspaceMenu != nullptr) gLookupMenuHooks.fillWorkspaceMenu(menu);
  return menu->CountItems() > 0;
}

// Windows the user hid (Window > Hide Window) that Show Hidden Windows brings back.
bool AnyHiddenWindow(TApplication* app) {
  for (int32_t i = 1; i <= app->fWindows.GetCount(); ++i) {
    TWindow* w = app->fWindows.GetWindow(i);
    if (w != nullptr && !w->fClosing && !w->IsVisible()) return true;
  }
  return false;
}

// Another window stays on the screen when this one is hidden; hiding the
// last one would leave nothing to bring it back from.
bool OtherVisibleWindow(TApplication* app, TWindow* window) {
  for (int32_t i = 1; i <= app->fWindows.GetCount(); ++i) {
    TWindow* w = app->fWindows.GetWindow(i);
    if (w != nullptr && w != window && !w->fClosing && w->IsVisible()) return true;
  }
  return false;
}

int32_t ZoneKindOf(TQuorvaHybrid* zone) {
  auto* z = dynamic_cast<TZone*>(zone);
  return z != nullptr ? z->GetZoneKind() : kPlainZoneKind;
}

bool IsSpecialZone(TWindow* window, TQuorvaHybrid* zone) {
  TDocument* first = nullptr;
  if (zone == nullptr) return false;
  if (GetSubModelCount(zone) > 0) first = dynamic_cast<TDocument*>(GetSubModel(zone, 1));
  // The library (80) and instant details (81) live in zones of their own.
  return first != nullptr && (first->GetDocKind() == 80 || first->GetDocKind() == 81);
}

bool TabClose(TWindow* window) {
  if (!IsWorkspace(window)) return false;
  TDocument* current = GetWindowDocument(window);
  if (current == nullptr || !current->IsModelessWindow()) return false;
  TQuorvaHybrid* zone = window->GetActiveZone();
  if (zone != nullptr && GetSubModelCount(zone) > 1) return true;
  if (ZoneKindOf(zone) != kPlainZoneKind || IsSpecialZone(window, zone)) return false;
  TQuorvaHybrid* root = window->GetRootModel();
  int32_t ordinary = 0;
  for (int32_t i = 1; i <= GetSubModelCount(root); ++i) {
    auto* z = dynamic_cast<TQuorvaHybrid*>(GetSubModel(root, i));
    if (!IsSpecialZone(window, z)) ++ordinary;
  }
  return ordinary == 1;
}

bool SingleOrdinaryZone(TWindow* window) {
  TQuorvaHybrid* root = window->GetRootModel();
  if (GetSubModelCount(root) != 1) return false;
  return ZoneKindOf(dynamic_cast<TQuorvaHybrid*>(GetSubModel(root, 1))) == kPlainZoneKind;
}

}  // namespace

int16_t ExportTitleEntry(int16_t kind, bool paneDocument, const TExportFacts& f) {
  if (kind == 11 && f.selectedObject) return 2;
  if (kind == 10 || kind == 18 || kind == 11 || kind == 51) return f.selection ? 6 : 2;
  if (kind == 14) return f.moviePlaying ? 11 : f.selection ? 6 : 2;
  if (kind == 2 || kind == 4 || kind == 80) return 2;
  if (paneDocument) {
    if (kind == 23 && !f.selection) return 17;
    return f.syntaxTreePane ? 2 : 1;
  }
  return f.selection ? 1 : 11;
}

void ShortcutFromList(TMenu* menu, int16_t item, int16_t shortcutList, int16_t entry) {
  SetMenuItemShortcut(menu, item, static_cast<int16_t>(shortcutList - kMenuShortcutNamesBase), entry);
}

void TitleFromList(TMenu* menu, int16_t item, int16_t list, int16_t entry) {
  SetMenuItemListText(menu, list, entry, item);
}

void EnableItem(TMenu* menu, int16_t item, bool enable) {
  if (menu == nullptr || item < 1 || MenuItemPosition(menu->fTheMenuID, item) > menu->CountItems()) return;
  if (enable) {
    EnableMenuItemIfAllowed(menu, item);
  } else {
    DisableMenuItemByNum(menu, item);
  }
}

TMenuContext TakeMenuContext(TProtoProg* app) {
  TMenuContext c;
  c.app = app;
  c.altHeld = IsAltKeyDown();
  TWindow* window = app->fWindows.GetFrontWindow();
  if (window != nullptr && window->fClosing) window = nullptr;
  c.window = window;
  c.document = gCommandDocumentProc != nullptr ? gCommandDocumentProc(window) : nullptr;
  c.disabled = (window != nullptr && window->fModal) || Ask(gMenuRefreshHooks.printDialogOpen);
  TWindow* docWindow = c.document != nullptr ? c.document->GetWindow() : window;
  const bool sheet = docWindow != nullptr && docWindow->fShownAsSheet;
  c.modal = sheet || (c.disabled && docWindow != nullptr && docWindow->HasModalChild());
  if (sheet) c.disabled = true;
  return c;
}

void RefreshFileMenu(TMenu* menu, const TMenuContext& c) {
  if (menu == nullptr) return;
  TWindow* window = c.window;
  TDocument* doc = c.document;
  TApplication* app = c.app;
  const int32_t windows = app->fWindows.GetCount();
  const bool crowded =
      window != nullptr && (IsWorkspace(window) ? CountDocuments(window) > kCrowdedCount : windows > kCrowdedCount);
  const bool fresh = window == nullptr || !crowded;
  const bool freshModal = c.modal && !crowded;
  const bool anyWindow =
      windows > 0 && window != nullptr && !gAmplifyCommandRunning && window->IsModeless();
  const bool tabClose = TabClose(window);
  // A workspace without zones has no zone to close.
  const bool zoneClose = !tabClose && IsWorkspace(window) && !SingleOrdinaryZone(window) &&
                         GetSubModelCount(window->GetRootModel()) > 0;
  const bool copy = doc != nullptr && (doc->CanCopy() || doc->GetDocKind() == 23);
  const int16_t kind = doc != nullptr ? doc->GetDocKind() : 0;
  const bool printSelection = doc != nullptr && kind != 2 && kind != 4 && kind != 12 && doc->HasSelection();
  const bool panes = doc != nullptr && doc->HasTextPanes() && window != nullptr && window->GetPaneCount() > 1;
  TWindow* docWindow = doc != nullptr ? doc->GetWindow() : nullptr;
  const bool dialogWindow = docWindow != nullptr && docWindow->IsDialog();
  const bool print = doc != nullptr && !dialogWindow && anyWindow;

  for (int16_t item : {1, 2, 3, 7, 8}) EnableItem(menu, item, fresh || freshModal);
  // The saved workspaces come from the library layer; with nothing to list
  // the item would open an empty submenu.
  EnableItem(menu, 9, (fresh || freshModal) && FillWorkspacesMenu(Menu(kWorkspacesMenu)));
  Shortcut(menu, 2, 12800, 3);
  Shortcut(menu, 7, 12800, 9);
  SetItemSubmenu(menu, 3, 200);
  SetItemSubmenu(menu, 8, kSessionBackupMenu);
  SetItemSubmenu(menu, 9, kWorkspacesMenu);
  if (fresh || freshModal) {
    SetItemSubmenu(menu, 1, 204);
  } else {
    ClearItemSubmenu(menu, 1);
  }

  const bool duplicate = fresh && (IsWorkspace(window) || Duplicable(doc));
  const bool duplicateTab = fresh && IsWorkspace(window) && Duplicable(GetWindowDocument(window));
  EnableItem(menu, 4, duplicate);
  EnableItem(menu, 5, duplicateTab);
  RemoveItemShortcut(menu, 4);
  RemoveItemShortcut(menu, 5);
  Shortcut(menu, duplicateTab ? 5 : 4, 12800, 8);

  EnableItem(menu, 11, anyWindow);
  RemoveItemShortcut(menu, 11);
  RemoveItemShortcut(menu, 12);
  const bool closeTab = tabClose || zoneClose;
  EnableItem(menu, 12, closeTab);
  if (!closeTab) {
    Title(menu, 12, kFileTitlesList, 9);
    if (anyWindow) SetItemCtrlShortcut(menu, 11, 'W', 0);
  } else if (c.altHeld) {
    auto* workspace = dynamic_cast<TWorkspace*>(window);
    const bool toggle = workspace != nullptr && workspace->fPaneZoomed;
    Title(menu, 12, kFileTitlesList, tabClose ? 10 : toggle ? 15 : 14);
    SetItemCtrlShortcut(menu, 12, 'W', kShortcutAlt);
  } else {
    Title(menu, 12, kFileTitlesList, tabClose ? 9 : 14);
    SetItemCtrlShortcut(menu, 12, 'W', 0);
  }
  EnableItem(menu, 13, panes);
  Title(menu, 13, kFileTitlesList, c.altHeld ? 13 : 12);
  EnableItem(menu, 14, false);
  Shortcut(menu, 14, 12800, 10);
  EnableItem(menu, 16, window != nullptr && window->NeedsSaving());
  Shortcut(menu, 16, 12800, 11);
  TDocument* own = window != nullptr ? GetWindowDocument(window) : nullptr;
  EnableItem(menu, 17, own != nullptr && own->CanSave());
  EnableItem(menu, 18, own != nullptr && own->CanSave());
  Shortcut(menu, 17, 12800, 12);
  Shortcut(menu, 18, 12800, 13);
  EnableItem(menu, 19, anyWindow);
  Shortcut(menu, 19, 12800, 14);
  EnableItem(menu, 20, copy);
  if (!copy) {
    Title(menu, 20, kFileTitlesList, doc != nullptr && doc->IsProtoPaneDoc() ? 1 : 11);
    ClearItemSubmenu(menu, 20);
  } else {
    TExportFacts facts;
    facts.selection = doc->HasSelection();
    if (gMenuRefreshHooks.exportFacts != nullptr) gMenuRefreshHooks.exportFacts(doc, facts);
    const int16_t entry = ExportTitleEntry(kind, doc->IsProtoPaneDoc(), facts);
    Title(menu, 20, kFileTitlesList, entry);
    if (entry == 2 || entry == 6) {
      SetItemSubmenu(menu, 20, 170);
    } else {
      SetItemSubmenu(menu, 20, 160);
      if (TMenu* formats = Menu(160)) {
        while (formats->CountItems() > 2) DeleteMenuItem(formats, 3);
        if (kind == 21) {
          AppendListMenuItem(formats, 9127, 3);
        } else if (facts.notesAttached) {
          AppendListMenuItem(formats, 9127, 4);
        }
      }
    }
  }
  EnableItem(menu, 22, doc != nullptr && !dialogWindow);
  Shortcut(menu, 22, 12800, 15);
  EnableItem(menu, 23, !c.disabled);
  Shortcut(menu, 23, 12800, 16);
  EnableItem(menu, 24, print);
  Shortcut(menu, 24, 12800, 17);
  EnableItem(menu, 25, printSelection);
  Shortcut(menu, 25, 12800, 18);
  EnableItem(menu, 27, !c.disabled);
  SetItemCtrlShortcut(menu, 27, 'Q', 0);
}

void RefreshEditMenu(TMenu* menu, const TMenuContext& c) {
  if (menu == nullptr) return;
  TDocument* doc = c.document;
  const bool sheet = c.window != nullptr && c.window->fShownAsSheet;
  const bool printing = Ask(gMenuRefreshHooks.printDialogOpen);
  TUndoManager* history = doc != nullptr ? doc->fUndoManager : nullptr;
  TUndo* undo = history != nullptr ? history->GetCurrent() : nullptr;
  TUndo* redo = history != nullptr ? history->GetNext() : nullptr;
  std::u16string text;
  if (GetUndoItemText(undo, false, text)) SetMenuItemText(menu, 1, text);
  if (GetUndoItemText(redo, true, text)) SetMenuItemText(menu, 2, text);
  EnableItem(menu, 1, undo != nullptr && !sheet && !printing);
  EnableItem(menu, 2, redo != nullptr && !sheet && !printing);
  Shortcut(menu, 1, 12803, 2);
  Shortcut(menu, 2, 12803, 3);
  const bool has = doc != nullptr;
  for (int16_t item : {4, 5, 6, 8, 9, 10}) EnableItem(menu, item, has);
  EnableItem(menu, 7, has && !(doc->GetDocKind() == 21 && !doc->HasSelection()));
  // Cut and Delete change the text the keyboard is in; the texts and tools
  // that panes show are read-only, so only copying applies to them.
  const bool changeable = has && !PaneMenuFactsOf(doc).keyboardTextReadOnly;
  for (int16_t item : {4, 8}) EnableItem(menu, item, changeable);
  Shortcut(menu, 4, 12803, 4);
  Shortcut(menu, 5, 12803, 5);
  Shortcut(menu, 7, 12803, 6);
  Shortcut(menu, 8, 12803, 7);
  if (has) {
    Title(menu, 6, kWindowTitlesList, c.altHeld ? 13 : 14);
    SetItemCtrlShortcut(menu, 6, 'V', 0);
    Shortcut(menu, 9, 12803, 8);
    SetItemSubmenu(menu, 10, 138);
  }
  SetItemCtrlShortcut(menu, 12, ',', 0);
}

void RefreshApplicationAndHelpMenus(const TMenuContext& c) {
  TMenu* help = Menu(230);
  TMenu* bar = Menu(232);
  EnableItem(help, 1, !(c.disabled && !c.modal));
  const int32_t helpCount = help != nullptr ? help->CountItems() : 0;
  if (c.disabled) {
    EnableItem(help, 2, false);
    const int32_t last = helpCount - (Ask(gMenuRefreshHooks.setupAssistantOpen) ? 2 : 0);
    for (int32_t i = 3; i <= last; ++i) EnableItem(bar, static_cast<int16_t>(i), false);
    return;
  }
  TDocument* doc = c.document;
  const int16_t kind = doc != nullptr ? doc->GetDocKind() : 0;
  int16_t entry = 35;
  bool enabled = doc != nullptr && doc->IsProtoPaneDoc();
  if (kind == 9 || kind == 17) enabled = false;
  if (kind == 10) entry = 36, enabled = true;
  if (kind == 18) entry = 58, enabled = true;
  Title(help, 2, kMenuTextsList, entry);
  EnableItem(help, 2, enabled);
  // Shortcuts of items 1-5 of the bar menu are set as the visit reaches
  // items 6, 5, 4, 7 and 9.
  for (int32_t i = 3; i <= helpCount; ++i) {
    const auto item = static_cast<int16_t>(i);
    bool on = true;
    if (item == 7) on = Ask(gMenuRefreshHooks.preferencesWritable);
    if (item == 9) on = Ask(gMenuRefreshHooks.cloudSyncPermitted);
    EnableItem(bar, item, on);
    switch (item) {
      case 4: Shortcut(bar, 3, 12801, 4); break;
      case 5: Shortcut(bar, 2, 12801, 3); break;
      case 6: Shortcut(bar, 1, 12801, 2); break;
      case 7: Shortcut(bar, 4, 12801, 5); break;
      case 9: Shortcut(bar, 5, 12801, 6); break;
      default: break;
    }
  }
}

void RebuildHelpMenu(const TMenuContext& c) {
  TMenu* help = Menu(kHelpMenu);
  if (help == nullptr) return;
  DeleteAllMenuItems(help);
  const bool intro = Ask(gMenuCommandHooks.introductoryToolInstalled);
  BuildHelpMenu(help, intro);
  if (c.disabled && !c.modal) {
    for (int16_t item = 1; item <= help->CountItems(); ++item) SetMenuItemGrayed(help, item, true);
  }
}

void GreyUnavailableHelpItems(const TMenuContext& c) {
  TMenu* help = Menu(kHelpMenu);
  if (help == nullptr) return;
  const bool intro = Ask(gMenuCommandHooks.introductoryToolInstalled);
  const int16_t count = static_cast<int16_t>(help->CountItems());
  // Items whose command is not there are greyed; the handler counts a
  // position two higher, and one more past the getting-started entry
  // when that entry is missing.
  for (int16_t position = 1; position <= count; ++position) {
    int16_t command = static_cast<int16_t>(position + 2);
    if (!intro && command > 6) ++command;
    bool available = true;
    switch (command) {
      case 7: available = gMenuCommandHooks.openIntroductoryTool != nullptr; break;
      case 19: available = gMenuCommandHooks.showSetupAssistant != nullptr; break;
      case 20: available = c.document != nullptr; break;
      // The information on what the document shows comes with its about box.
      case 23: available = c.document != nullptr && gMenuCommandHooks.showDocumentInfo != nullptr; break;
      case 22: available = gAppDialogHooks.makeAboutBox != nullptr; break;
      default: break;
    }
    if (!available) SetMenuItemGrayed(help, position, true);
  }
}

bool CommandLayerPresent(int16_t menu, int16_t item) {
  const TMenuCommandHooks& h = gMenuCommandHooks;
  switch (menu) {
    case 128:
      if (item == 4 || item == 5) return h.openOnlineAccessWindow != nullptr;
      if (item == 7) return h.openSyncWindow != nullptr;
      return true;
    case 129: return item != 23 || h.showPrintDialog != nullptr;
    case 130: return item != 12 || gDocumentMessageHooks.openPreferences != nullptr;
    case 135:
      if (item == 1) return gCompanionWindowHooks.makeLibraryDocument != nullptr;
      if (item == 3) return gCompanionWindowHooks.showInstantDetails != nullptr;
      if (item == 5) return gCompanionWindowHooks.makeKeyCharPalette != nullptr;
      if (item == 7) return h.openDailyReading != nullptr;
      if (item == 14) return gSlideShowHooks.showGetVersesDialog != nullptr;
      // A slide show is stepped and ended from its palette.
      if (item == 15) return gSlideShowHooks.makePalette != nullptr;
      if (item == 16) return gPaneZoomHooks.layoutZones != nullptr && gPaneZoomHooks.applyZoom != nullptr;
      if (item == 19) return h.showLinkSourceOrZone != nullptr;
      return true;
    case 140: {
      const TDocumentItemHooks& d = gDocumentItemHooks;
      switch (item) {
        case 1: return d.openStyleDialog != nullptr;
        case 2:
        case 4: return d.paneDisplayValue != nullptr && d.setPaneDisplayValue != nullptr;
        case 3: return gSearchContextHooks.get != nullptr && gSearchContextHooks.set != nullptr;
        case 7: return d.openBookNames != nullptr;
        case 8: return d.openTextDifferences != nullptr;
        default: return true;
      }
    }
    case kNotesMenu: return item != 6 || h.addToStack != nullptr;
    case kHighlightMenu: return item != 1 || gCompanionWindowHooks.makeHilitePalette != nullptr;
    case kDailyReadingMenu: return h.openDailyReading != nullptr;
    default: return true;
  }
}

void GreyUnbuiltCommands(int16_t wanted) {
  // The bar's application menu (232) stands for menu 128 with its items renumbered.
  static constexpr int16_t kBarToApplication[][2] = {{1, 4}, {2, 5}, {5, 7}};
  auto grey = [wanted](int16_t number, int16_t item, int16_t command) {
    if (wanted != 0 && wanted != number) return;
    TMenu* menu = Menu(number);
    if (menu != nullptr && item <= menu->CountItems() && !CommandLayerPresent(number == 232 ? 128 : number, command)) {
      DisableMenuItemByNum(menu, item);
    }
  };
  for (const auto& pair : kBarToApplication) grey(232, pair[0], pair[1]);
  grey(129, 23, 23);
  grey(130, 12, 12);
  for (int16_t item : {1, 3, 5, 7, 14, 15, 16, 19}) grey(135, item, item);
  for (int16_t item : {1, 2, 3, 4, 7, 8}) grey(140, item, item);
  grey(kNotesMenu, 6, 6);
  grey(kHighlightMenu, 1, 1);
  if (TMenu* daily = Menu(kDailyReadingMenu)) {
    for (int16_t item = 1; item <= daily->CountItems(); ++item) grey(kDailyReadingMenu, item, item);
  }
}

void RefreshArrangeWindowsMenu(TMenu* menu, const TMenuContext& c) {
  if (menu == nullptr) return;
  for (int16_t item : {1, 2, 4, 5, 8, 10, 12}) EnableItem(menu, item, true);
  int32_t workspaces = 0;
  for (int32_t i = 1; i <= c.app->fWindows.GetCount(); ++i) {
    if (IsWorkspace(c.app->fWindows.GetWindow(i))) ++workspaces;
  }
  EnableItem(menu, 6, workspaces > 1);
  EnableItem(menu, 9, c.app->fWindows.GetCount() > 1);
  const int16_t entries[][2] = {{1, 2}, {2, 3}, {4, 4}, {5, 5}, {6, 6}, {8, 7}, {9, 8}, {10, 9}, {12, 10}};
  for (const auto& e : entries) Shortcut(menu, e[0], 12802, e[1]);
}

void RefreshWindowMenus(const TMenuContext& c) {
  TMenu* menu = Menu(kWindowMenu);
  TWindow* window = c.window;
  TDocument* doc = c.document;
  const bool usable = !c.disabled || (window != nullptr && window->fModal);
  const bool workspace = IsWorkspace(window) && !IsZoomed(window);
  const bool arrange = window != nullptr && !c.disabled && IsWorkspace(window) && !c.modal && !window->fClosing;
  const bool arrangeTabs = arrange && CountDocuments(window) > 0 && !IsZoomed(window);
  const int16_t kind = doc != nullptr ? doc->GetDocKind() : 0;
  if (menu != nullptr) {
    const bool companions = usable && window != nullptr;
    EnableItem(menu, 1, companions && workspace);
    SetMenuItemChecked(menu, 1, companions && Ask(gMenuRefreshHooks.libraryShown, window));
    EnableItem(menu, 3, companions && workspace);
    SetMenuItemChecked(menu, 3, companions && Ask(gMenuRefreshHooks.instantDetailsShown, window));
    EnableItem(menu, 5, companions && (IsWorkspace(window) || kind == 50 || kind == 52));
    SetMenuItemChecked(menu, 5, companions && Ask(gMenuRefreshHooks.keyCharPaletteOpen));
    Shortcut(menu, 1, 12812, 2);
    Shortcut(menu, 3, 12812, 3);
    Shortcut(menu, 5, 12812, 4);
    SetItemSubmenu(menu, 4, 184);
    TMenu* daily = Menu(kDailyReadingMenu);
    if (daily != nullptr && daily->CountItems() == 0) {
      // The key-character items follow once the highlighting brings its list.
      AppendListMenuItem(daily, kMenuTextsList, 43);
      Shortcut(daily, 1, 12812, 5);
      AppendSeparator(daily);
      for (int16_t item = 1; item <= daily->CountItems(); ++item) EnableItem(daily, item, true);
    }
    SetItemSubmenu(menu, 7, kDailyReadingMenu);
    EnableItem(menu, 7, daily != nullptr && daily->CountItems() >= 3 && !c.disabled);
    const int32_t windows = c.app->fWindows.GetCount();
    EnableItem(menu, 9, usable && windows > 0 && AnyHiddenWindow(c.app));
    EnableItem(menu, 10, doc != nullptr && !c.disabled && OtherVisibleWindow(c.app, doc->GetWindow()));
    EnableItem(menu, 11, true);
    SetItemSubmenu(menu, 11, 190);
    EnableItem(menu, 12, window != nullptr && !c.disabled && windows > 0);
    SetItemSubmenu(menu, 12, 192);
    EnableItem(menu, 13, arrange);
    EnableItem(menu, 14, !Ask(gMenuRefreshHooks.getVersesDialogOpen) && !c.disabled);
    EnableItem(menu, 15, arrangeTabs);
    // Zoom Zone: a pane document whose current pane is not the info pane.
    const bool documentItems = doc != nullptr && !c.disabled;
    const TPaneMenuFacts facts = documentItems ? PaneMenuFactsOf(doc) : TPaneMenuFacts();
    constexpr int16_t kInfoPaneKind = 10;
    EnableItem(menu, 16, documentItems && doc->IsProtoPaneDoc() && facts.hasCurrentPane &&
                             facts.paneKind != kInfoPaneKind);
    EnableItem(menu, 18, doc != nullptr);
    // Show Linked Zone: a search window of a module language, a tool or
    // search-all window, or an analysis of subtype 3, 5 or 6 and graphs.
    const int16_t subKind = doc != nullptr ? doc->GetSubKind() : 0;
    const bool analysis = (kind == 3 && (subKind == 3 || subKind == 5 || subKind == 6)) || kind == 4;
    EnableItem(menu, 19, documentItems && ((kind == 1 && doc->UsesModuleLanguage()) || kind == 6 || kind == 15 ||
                                           analysis));
    const bool docWorkspace = doc != nullptr && IsWorkspace(doc->GetWindow());
    EnableItem(menu, 20, docWorkspace && kind > 0 && kind != 3 && kind != 4 && kind != 50 && kind != 52 &&
                             !Ask(gMenuRefreshHooks.printDialogOpen));
    bool toolbarVisible = false;
    const bool toolbar = window != nullptr && gMenuRefreshHooks.hasToolbar != nullptr &&
                         gMenuRefreshHooks.hasToolbar(window, toolbarVisible);
    EnableItem(menu, 22, toolbar);
    EnableItem(menu, 23, toolbar);
    if (toolbarVisible) {
      Title(menu, 22, 9112, 22);
    } else {
      Title(menu, 22, kWindowTitlesList, 25);
    }
    const int16_t entries[][2] = {{9, 6}, {10, 7}, {13, 10}, {14, 11}, {15, 12}, {16, 13},
                                  {18, 14}, {19, 15}, {20, 16}, {22, 17}, {23, 18}};
    for (const auto& e : entries) Shortcut(menu, e[0], 12812, e[1]);
    RefreshWindowList(menu, c.app, usable, doc);
  }
  RefreshHighlightMenus(c, usable);

  if (TMenu* tabs = Menu(190); tabs != nullptr && window != nullptr && usable) {
    // Each item only when it has something to act on: another tab in the
    // current zone, another ordinary zone, tabs that can be copied.
    TWorkspace* space = dynamic_cast<TWorkspace*>(window);
    TZone* current = space != nullptr ? space->ActiveZone() : nullptr;
    const bool ordinary = current != nullptr && !current->IsSpecial();
    const int32_t tabCount = ordinary ? current->CountDocuments() : 0;
    const bool several = space != nullptr && CountNormalZones(space) > 1;
    const bool zones = workspace && doc != nullptr && ordinary;
    EnableItem(tabs, 1, zones && tabCount > 1);
    EnableItem(tabs, 2, zones && tabCount > 1);
    EnableItem(tabs, 3, zones && (tabCount > 1 || several) && Duplicable(current->GetDocument(current->GetFrontTab())));
    bool zoneCopies = ordinary && tabCount > 0;
    for (int32_t i = 1; zoneCopies && i <= tabCount; ++i) zoneCopies = Duplicable(current->GetDocument(i));
    EnableItem(tabs, 5, doc != nullptr && doc->HasRecycleButton());
    SetMenuItemChecked(tabs, 5, doc != nullptr && doc->HasRecycleButton() && doc->IsRecycling());
    EnableItem(tabs, 6, doc != nullptr && ((kind >= 1 && kind <= 2) || (kind >= 4 && kind <= 12) || kind == 14 ||
                                          kind == 15 || kind == 17 || kind == 18 || kind == 20 || kind == 21 ||
                                          (kind == 3 && doc->GetSubKind() != 7)));
    TMenu* tabMenu = Menu(3653);
    if (tabMenu == nullptr) tabMenu = NewPopupMenu(3653, "");
    const bool hasTabItems = doc != nullptr && workspace && c.app->FillDocumentTabMenuItems(doc, tabMenu);
    SetItemSubmenu(tabs, 7, 3653);
    EnableItem(tabs, 7, hasTabItems);
    EnableItem(tabs, 9, several);
    EnableItem(tabs, 10, several);
    EnableItem(tabs, 11, several && workspace && zoneCopies);
    EnableItem(tabs, 13, several && ordinary);
    SetMenuItemChecked(tabs, 13, several && IsZoomed(window));
    const int16_t entries[][2] = {{1, 2}, {2, 3}, {3, 4}, {5, 5}, {6, 6}, {9, 7}, {10, 8}, {11, 9}, {13, 10}};
    for (const auto& e : entries) Shortcut(tabs, e[0], 12813, e[1]);
  }

  if (TMenu* arrangeMenu = Menu(192)) {
    const bool on = window != nullptr && !c.disabled && c.app->fWindows.GetCount() > 0 && !IsZoomed(window);
    EnableItem(arrangeMenu, 1, on);
    EnableItem(arrangeMenu, 2, on);
    Shortcut(arrangeMenu, 1, 12812, 8);
    Shortcut(arrangeMenu, 2, 12812, 9);
  }
}

void RefreshHighlightMenus(const TMenuContext& c, bool usable) {
  TMenu* menu = Menu(kHighlightMenu);
  if (menu == nullptr) return;
  if (menu->CountItems() == 0) {
    for (int16_t entry = 1; entry <= 6; ++entry) AppendListMenuItem(menu, kHighlightTexts, entry);
    SetItemSubmenu(menu, 3, kHighlightFilesMenu);
    if (gMenuRefreshHooks.appendHighlightStyles != nullptr) gMenuRefreshHooks.appendHighlightStyles(menu);
  }
  const bool palette = usable || c.modal;
  EnableItem(menu, 1, palette);
  SetMenuItemChecked(menu, 1, palette && Ask(gMenuRefreshHooks.highlightPaletteShown));
  Shortcut(menu, 1, 12816, 2);
  for (int16_t item = 4; item <= menu->CountItems(); ++item) EnableItem(menu, item, usable);
  Shortcut(menu, 4, 12816, 3);
  Shortcut(menu, 5, 12816, 4);
  Shortcut(menu, 6, 12816, 5);
  if (TMenu* files = Menu(kHighlightFilesMenu)) FillHighlightFilesMenu(files, gHighlightFilesFolder);
}

void FillHighlightFilesMenu(TMenu* menu, const std::u16string& folderPath) {
  DeleteAllMenuItems(menu);
  std::u16string current = AnsiToUStr(GetStrSetting(kSettingCurrentHiliteFile));
  current = current.size() > 4 ? current.substr(0, current.size() - 4) : std::u16string();
  std::u16string path = folderPath;
  if (path.empty()) return;
  if (path.back() != u'/') path += u'/';
  TFile* folder = nullptr;
  int16_t err = 0;
  if (!GetFileFromFullPathOK(path, err, folder)) {
    DisposeTFile(folder);
    return;
  }
  TUStrArray names;
  GetFileNamesInFolder(folder, kSearchPattern, u"*.hlt", 0, names, true);
  DisposeTFile(folder);
  names.Sort();
  for (int32_t i = 1; i <= names.Count(); ++i) {
    AppendMenuItem(menu, names.Get(i));
    if (names.Get(i) == current) SetMenuItemChecked(menu, static_cast<int16_t>(menu->CountItems()), true);
  }
}

void RefreshMenus(int16_t menu, const TMenuContext& c) {
  auto wants = [menu](std::initializer_list<int16_t> numbers) {
    if (menu == 0) return true;
    for (int16_t n : numbers) {
      if (n == menu) return true;
    }
    return false;
  };
  auto later = [&c](int16_t number) {
    if (gMenuRefreshHooks.refreshMenu != nullptr) gMenuRefreshHooks.refreshMenu(number, c);
  };
  if (TMenu* searchIn = Menu(204); searchIn != nullptr && searchIn->CountItems() == 0) {
    BuildSearchInMenu(204, c.document, c.window, c.disabled);
  }
  if (wants({201})) RefreshAnalysisWindowsMenu(Menu(201));
  if (wants({1129})) FillStacksMenu(Menu(1129), 2, c.document, false);
  if (wants({1128})) FillRecentPapersMenu(Menu(1128));
  if (wants({230})) RebuildHelpMenu(c);
  if (wants({128, 230})) RefreshApplicationAndHelpMenus(c);
  if (wants({230})) GreyUnavailableHelpItems(c);
  if (wants({231})) BuildTutorialsMenu(231, 2);
  if (wants({129})) {
    RefreshFileMenu(Menu(129), c);
    c.app->FillSessionBackupMenu();
  }
  if (wants({200})) RefreshArrangeWindowsMenu(Menu(200), c);
  if (wants({130})) RefreshEditMenu(Menu(130), c);
  const bool paneMenus = wants({138, 140, 150});
  const TPaneMenuFacts paneFacts = paneMenus ? PaneMenuFactsOf(c.document) : TPaneMenuFacts();
  if (wants({138})) RefreshSelectionMenu(Menu(138), c, paneFacts);
  if (wants({131, 148})) {
    const bool sheet = c.window != nullptr && c.window->fShownAsSheet;
    UpdateDocumentMenus(c.document, c.disabled, sheet);
    later(131);
  }
  if (wants({140})) {
    RefreshDisplayMenu(Menu(140), c, paneFacts);
    RefreshMapMenu(Menu(180), c.document, paneFacts, IsShiftKeyDown());
  }
  if (wants({150})) RefreshNavigationMenu(Menu(150), c, paneFacts);
  if (wants({135, 190, 192, 184})) RefreshWindowMenus(c);
  if (wants({134})) BuildAmplifyMenu(134, c.document, c.window, c.disabled);
  GreyUnbuiltCommands(menu);
  // The workspace toolbars follow the menu items their buttons choose.
  if (menu == 0) UpdateToolbarButtonEnabling();
}

void TProtoProg::RebuildMenus(int16_t menu) {
  if (IsTerminating() || !IsProgramStarted()) return;
  RefreshMenus(menu, TakeMenuContext(this));
}
