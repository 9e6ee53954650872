#include "app/menus/display_menus.h"

#include "app/menus/menu_refresh.h"
#include "app/menus/window_menu.h"
#include "foundation/setting_descriptors.h"
#include "foundation/settings_cache.h"
#include "framework/documents/document.h"
#include "framework/documents/window.h"
#include "framework/services/keyboard_shortcuts.h"
#include "platform/menus/menu_items.h"
#include "platform/menus/menu_shortcuts.h"
#include "platform/menus/menus.h"

void (*gPaneMenuFactsProc)(TDocument* document, TPaneMenuFacts& facts) = nullptr;

namespace {

constexpr int16_t kSelectionTitles = 9113;
constexpr int16_t kLookupTitles = 9302;
constexpr int16_t kDisplayTitles = 9210;
constexpr int16_t kWindowTitles = 9060;
constexpr int16_t kAddToStackMenu = 2983;
constexpr int16_t kShownVersesMenu = 151;
constexpr int16_t kBookmarkVersesMenu = 152;

bool IsTool(int16_t kind) { return kind == 6; }
bool IsUserTool(int16_t kind) { return kind == 17; }
bool OneOf(int16_t kind, std::initializer_list<int16_t> kinds) {
  for (int16_t k : kinds) {
    if (k == kind) return true;
  }
  return false;
}

// The document the tests are made for: none while its window runs modally.
TDocument* TestedDocument(const TMenuContext& c) {
  if (c.document == nullptr) return nullptr;
  TWindow* window = c.document->GetWindow();
  if (window != nullptr && window->fModal) return nullptr;
  return c.document;
}

// The current pane shows text laid out across (not a horizontal or graphic pane).
bool UprightTextPane(TDocument* d, const TPaneMenuFacts& f) {
  return d != nullptr && d->HasTextPanes() && f.hasCurrentPane && !f.paneHorizontal;
}

}  // namespace

TPaneMenuFacts PaneMenuFactsOf(TDocument* document) {
  TPaneMenuFacts facts;
  if (document != nullptr && gPaneMenuFactsProc != nullptr) gPaneMenuFactsProc(document, facts);
  return facts;
}

void RefreshSelectionMenu(TMenu* menu, const TMenuContext& c, const TPaneMenuFacts& f) {
  if (menu == nullptr) return;
  TDocument* d = TestedDocument(c);
  const int16_t kind = d != nullptr ? d->GetDocKind() : 0;
  const bool paneDoc = d != nullptr && d->IsProtoPaneDoc();
  const bool textPanes = d != nullptr && d->HasTextPanes();
  const bool pane = paneDoc && f.hasCurrentPane && !f.paneGraphic;
  const bool paneLaidOut = !f.hasCurrentPane || kind == 7 || (!f.paneHorizontal && !f.paneGraphic);
  const bool text = textPanes && paneLaidOut && f.verses;
  bool lookup = false;
  if (d != nullptr) {
    lookup = IsTool(kind) ? pane : kind == 15 ? true : pane && textPanes;
    lookup = lookup && !f.entryFocus && !(paneDoc && f.horizontalNotesPane);
  }
  const bool tagged = text && f.paneTagged;
  const bool amplify = tagged && pane && f.currentTextIsPane && f.amplifiable;
  const bool entryFilled = f.entryFocus && !f.entryEmpty;
  const bool entrySearch = entryFilled && OneOf(kind, {1, 6, 17});
  const bool entrySearchAll = entryFilled && OneOf(kind, {1, 6, 15, 17});
  const bool selectedName = OneOf(kind, {10, 18}) && f.namedItemSelected;
  bool toolLookup = IsTool(kind) ? f.hasCurrentPane && !f.paneHorizontal && f.verses : text;
  toolLookup = d != nullptr && toolLookup && f.currentTextIsPane;

  EnableItem(menu, 1, pane);
  EnableItem(menu, 2, lookup);
  EnableItem(menu, 3, lookup);
  EnableItem(menu, 4, text);
  EnableItem(menu, 5, pane);
  EnableItem(menu, 6, tagged);
  EnableItem(menu, 7, text && lookup && f.paneOptionFlag);
  const int16_t shortcuts[][2] = {{1, 2}, {2, 3}, {3, 4}, {4, 5}, {5, 6}, {6, 7}, {7, 8}, {12, 12}, {13, 13}};
  for (const auto& s : shortcuts) ShortcutFromList(menu, s[0], 12804, s[1]);
  // Amplifying the selection wins over searching the entry.
  if (amplify) {
    TitleFromList(menu, 9, kLookupTitles, 9);
    ShortcutFromList(menu, 9, 12804, 9);
  } else {
    TitleFromList(menu, 9, kSelectionTitles, 9);
    ShortcutFromList(menu, 9, 12804, 10);
  }
  EnableItem(menu, 9, amplify || entrySearch);
  TitleFromList(menu, 10, toolLookup ? kLookupTitles : kSelectionTitles, 10);
  EnableItem(menu, 10, entrySearchAll || selectedName || toolLookup);
  ShortcutFromList(menu, 10, 12804, 11);
  EnableItem(menu, 12, true);
  EnableItem(menu, 13, true);
}

namespace {

int16_t DisplayTitleEntry(TDocument* d, const TPaneMenuFacts& f) {
  const int16_t kind = d->GetDocKind();
  switch (kind) {
    case 6: case 17: return 8;
    case 11: return 9;
    case 10: return 10;
    case 18: return 11;
    case 9: return 12;
    case 21: return 14;
    case 24: return 17;
    case 4: return 5;
    case 3: return static_cast<int16_t>(d->GetSubKind() + 1);
    default: break;
  }
  if (d->IsProtoPaneDoc() && f.hasCurrentPane) {
    switch (f.paneKind) {
      case 3: return 8;
      case 4: return 12;
      case 8: return 16;
      case 10: return 13;
      case 12: return 15;
      default: break;
    }
  }
  return 1;
}

bool DisplaySettingsAllowed(TDocument* d, const TPaneMenuFacts& f) {
  const int16_t kind = d->GetDocKind();
  if (d->IsProtoPaneDoc() && d->HasTextPanes()) {
    if (kind == 23) return f.hasCurrentPane;
    if ((!f.paneGraphic && !f.horizontalNotesPane) || OneOf(f.paneKind, {3, 8, 10, 12})) return true;
  }
  if (kind == 3) return d->GetSubKind() != 7;
  return OneOf(kind, {4, 6, 17, 9, 10, 11, 18, 21, 24});
}

// Font, size, style, colour, alignment and keyboard hang from items 13-18.
constexpr int32_t kFormatSubmenus[] = {141, 142, 143, 144, 145, 149};

// The bar's lists give the items; their submenus hang on them here, and only
// submenus that exist.
void HangSubmenu(TMenu* menu, int16_t item, int32_t submenu) {
  TMenu* hanging = nullptr;
  if (item > menu->CountItems() || GetMenuByNumber(submenu) == nullptr) return;
  if (GetItemSubmenu(menu, item, hanging) && hanging == GetMenuByNumber(submenu)) return;
  SetItemSubmenu(menu, item, submenu);
}

}  // namespace

void RefreshDisplayMenu(TMenu* menu, const TMenuContext& c, const TPaneMenuFacts& f) {
  if (menu == nullptr) return;
  TDocument* d = c.document;
  const int16_t kind = d != nullptr ? d->GetDocKind() : 0;

  const bool settings = d != nullptr && DisplaySettingsAllowed(d, f);
  TitleFromList(menu, 1, kDisplayTitles, settings ? DisplayTitleEntry(d, f) : 1);
  EnableItem(menu, 1, settings);
  if (d != nullptr && f.takesTypedText) {
    RemoveItemShortcut(menu, 1);
  } else {
    SetItemCtrlShortcut(menu, 1, 'T', 0);
  }

  TMenu* sizes = GetMenuByNumber(146);
  if (UprightTextPane(d, f)) {
    EnableItem(menu, 2, true);
    for (int16_t item = 1; item <= 6; ++item) SetMenuItemChecked(sizes, item, item == f.textSizeStep);
    EnableItem(sizes, 6, f.displayMode != 5);
    for (int16_t item = 1; item <= 4; ++item) ShortcutFromList(sizes, item, 12807, static_cast<int16_t>(item + 2));
    const bool largest = f.textSizeStep == 6;
    EnableItem(menu, 4, !largest);
    SetMenuItemChecked(menu, 4, !largest && f.displayMode == 5);
    ShortcutFromList(menu, 4, 12807, 7);
  } else {
    EnableItem(menu, 2, false);
    EnableItem(menu, 4, false);
    SetMenuItemChecked(menu, 4, false);
  }

  EnableItem(menu, 3, kind == 1);
  HangSubmenu(menu, 2, 146);
  HangSubmenu(menu, 3, 3001);
  for (int16_t item = 13; item <= 18; ++item) HangSubmenu(menu, item, kFormatSubmenus[item - 13]);
  HangSubmenu(menu, 10, 180);
  HangSubmenu(menu, 11, 181);

  TMenu* layout = GetMenuByNumber(182);
  TMenu* graphs = GetMenuByNumber(183);
  const bool graph = kind == 4 && (d->GetSubKind() == 2 || d->GetSubKind() == 3);
  HangSubmenu(menu, 5, graph || OneOf(kind, {10, 14, 18}) ? 183 : 182);
  if (UprightTextPane(d, f) || OneOf(kind, {1, 3, 6, 9, 13, 17, 19})) {
    EnableItem(menu, 5, true);
    const int16_t items[][2] = {{1, 8}, {2, 9}, {4, 10}, {5, 11}};
    for (const auto& i : items) {
      EnableItem(layout, i[0], true);
      ShortcutFromList(layout, i[0], 12807, i[1]);
    }
  } else if (graph || OneOf(kind, {10, 14, 18})) {
    EnableItem(menu, 5, true);
    EnableItem(graphs, 1, true);
    EnableItem(graphs, 2, true);
    ShortcutFromList(graphs, 1, 12807, 8);
    ShortcutFromList(graphs, 2, 12807, 9);
  } else {
    EnableItem(menu, 5, false);
    for (int16_t item : {1, 2, 4, 5}) EnableItem(layout, item, false);
    EnableItem(graphs, 1, false);
    EnableItem(graphs, 2, false);
  }

  EnableItem(menu, 7, kind == 1 && f.hasCurrentPane && !f.paneGraphic && !f.paneHorizontal);
  ShortcutFromList(menu, 7, 12807, 12);
  EnableItem(menu, 8, kind == 1 && f.textPaneCount >= 2);
  ShortcutFromList(menu, 8, 12807, 13);

  const bool usable = !c.disabled || c.modal;
  EnableItem(menu, 10, GetBoolSetting(kSettingHasMapsInstalled) && usable && !f.modalMapWindow);
  EnableItem(menu, 11, GetBoolSetting(kSettingHasTimesInstalled) && usable && !f.modalMapWindow);
  if (TMenu* modes = GetMenuByNumber(181)) {
    for (int16_t item = 1; item <= 4; ++item) {
      ShortcutFromList(modes, item, 12809, kind == 18 && item == f.timelineMode ? 2 : static_cast<int16_t>(item + 2));
    }
  }

  const bool styled = OneOf(kind, {10, 11, 12}) ? f.activeText : f.selectedElement;
  for (int16_t item = 13; item <= 16; ++item) EnableItem(menu, item, d != nullptr && styled);
  TMenu* styles = GetMenuByNumber(143);
  const uint8_t styleKeys[] = {'T', 'B', 'I', 'U'};
  for (int16_t item = 1; item <= 4; ++item) {
    if (!(d != nullptr && styled)) EnableItem(styles, item, false);
    SetItemCtrlShortcut(styles, item, styleKeys[item - 1], 0);
  }
  if (!(d != nullptr && styled) && styles != nullptr) {
    for (int16_t item = 5; item <= styles->CountItems(); ++item) EnableItem(styles, item, false);
  }
  EnableItem(menu, 17, kind == 52 && f.selectedElement);

  EnableItem(menu, 18, OneOf(kind, {6, 21, 50, 52, 108}));
  if (TMenu* choices = GetMenuByNumber(149)) {
    for (int16_t item = 1; item <= choices->CountItems(); ++item) {
      SetMenuItemChecked(choices, item, item == f.currentChoice);
    }
    for (int16_t item = 1; item <= 3; ++item) ShortcutFromList(choices, item, 12814, static_cast<int16_t>(item + 1));
  }
  const bool fonts = (kind == 10 && f.selectedLayer) || kind == 11 || kind == 12;
  EnableItem(menu, 19, fonts);
  SetMenuItemChecked(menu, 19, fonts && !GetBoolSetting(kSettingHideFontBar));
  ShortcutFromList(menu, 19, 12807, 15);
}

void RefreshNavigationMenu(TMenu* menu, const TMenuContext& c, const TPaneMenuFacts& f) {
  if (menu == nullptr) return;
  TDocument* d = TestedDocument(c);
  const int16_t kind = d != nullptr ? d->GetDocKind() : 0;
  const bool hits = d != nullptr && (d->HasTextPanes() || IsTool(kind) || IsUserTool(kind));
  const bool bookmarks = hits && f.bookmarks;
  bool synced = hits && f.currentTextIsPane;
  if (synced && f.paneHorizontal && !f.horizontalNotesPane) synced = IsTool(kind);
  if (synced && !f.horizontalNotesPane) synced = f.refCount > 0;
  const bool follow = synced && !f.horizontalNotesPane && !f.paneGraphic && kind != 7;
  const bool range = (hits || OneOf(kind, {5, 8, 23})) && f.selectionInOrder;
  const bool notes = kind == 9 && f.noteFieldFocus;
  const bool userTool = IsUserTool(kind);

  EnableItem(menu, 1, follow);
  ShortcutFromList(menu, 1, 12810, 2);
  EnableItem(menu, 2, bookmarks);
  ShortcutFromList(menu, 2, 12810, 3);
  EnableItem(menu, 3, range);
  EnableItem(menu, 4, range);
  ShortcutFromList(menu, 3, 12810, 4);
  ShortcutFromList(menu, 4, 12810, 5);
  EnableItem(menu, 6, !c.disabled);
  SetItemSubmenu(menu, 6, kAddToStackMenu);
  EnableItem(menu, 7, !IsTool(kind) && !notes && !userTool);
  RefillReferenceWindowSubmenus(f.paneCorpus, d);
  SetItemSubmenu(menu, 7, kShownVersesMenu);
  EnableItem(menu, 8, bookmarks && !IsTool(kind) && !notes);
  SetItemSubmenu(menu, 8, kBookmarkVersesMenu);
  EnableItem(menu, 9, kind == 5 && synced);
  ShortcutFromList(menu, 9, 12810, 9);
  TitleFromList(menu, 11, kWindowTitles, userTool ? 10 : 9);
  // A notes window opens its own file, a window of a text or a tool the notes
  // file that fits it. A user tool's entry editing is not reached from here yet.
  EnableItem(menu, 11, notes || (d != nullptr && !userTool && (d->HasTextPanes() || IsTool(kind))));
  ShortcutFromList(menu, 11, 12810, 10);
  TitleFromList(menu, 12, kWindowTitles, userTool ? 28 : 27);
  EnableItem(menu, 12, kind == 9 || userTool);
  ShortcutFromList(menu, 12, 12810, 11);
  EnableItem(menu, 13, (kind == 21 && f.currentElement) || kind == 50 || kind == 52);
  ShortcutFromList(menu, 13, 12810, 12);
  EnableItem(menu, 14, kind == 50 || kind == 52);
  ShortcutFromList(menu, 14, 12810, 13);
  EnableItem(menu, 16, kind == 11 && f.selectedObject);
  ShortcutFromList(menu, 16, 12810, 14);
  EnableItem(menu, 17, kind == 11 && f.selectedObject && f.selectedObjectCount > 0);
  ShortcutFromList(menu, 17, 12810, 15);
  EnableItem(menu, 19, kind == 21 && f.currentElement);
}
