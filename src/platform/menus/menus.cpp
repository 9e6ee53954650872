#include "platform/menus/menus.h"

#include <algorithm>

#include "foundation/lookup_tables.h"
#include "foundation/text_convert.h"
#include "foundation/text_sizes_colours.h"
#include "platform/menus/accel_list.h"
#include "platform/services/alerts.h"
#include "platform/images/icon_measure.h"
#include "platform/menus/menu_items.h"
#include "platform/text/string_lists.h"
#include "platform/windows/view.h"
#include "platform/drawing/view_units.h"

TMenuPeerFactory gMenuPeerFactory = nullptr;
TMenuChoiceProc gMenuChoiceProc = nullptr;
int32_t (*gTrackScaleProc)() = nullptr;
TMenuColorProcs gMenuColorProcs;

namespace {

TNativeMenu* gMenuBarNative = nullptr;
// The menu being tracked by TrackPopupMenuAt, nil otherwise.
TMenu* gTrackedMenu = nullptr;

std::u16string ItemDecimal(int64_t n) { return AnsiToUStr(std::to_string(n)); }

// The native item at a 1-based position; nil for a nil menu or outside.
const TNativeMenuItem* ItemAtPosition(const TMenu* menu, int32_t position) {
  if (menu == nullptr || menu->fTheHMenu == nullptr) return nullptr;
  return menu->fTheHMenu->ItemAt(position - 1);
}

// Gives the items from a 0-based index on the ids and record positions of
// their places. An id keeps its upper half (the menu number, or the sub-menu
// index CollectSubMenus gave it).
void RenumberFrom(TMenu* menu, int32_t index) {
  TNativeMenu* native = menu->fTheHMenu;
  for (int32_t i = std::max(index, 0); i < native->Count(); ++i) {
    TNativeMenuItem item = *native->ItemAt(i);
    int32_t position = i + 1;
    if (item.fData != nullptr) item.fData->fPosition = static_cast<int16_t>(position);
    if (item.fId != 0) {
      int32_t id = MenuCommandId(CommandMenuNumber(item.fId), position);
      if (id != item.fId) {
        item.fId = id;
        native->SetItem(i, item);
      }
    }
  }
}

// Adds an item after a 1-based position (count or more: at the end) with its
// record; text is the text to show.
void InsertShownItem(TMenu* menu, int32_t afterPosition, const std::u16string& text, bool separator,
                     bool withId) {
  if (menu == nullptr || menu->fTheHMenu == nullptr) return;
  int32_t count = menu->CountItems();
  int32_t after = std::clamp(afterPosition, 0, count);
  int32_t position = after + 1;
  auto* record = new TMenuItem();
  record->fKind = separator ? kMenuItemSeparator : kMenuItemPlain;
  record->fPosition = static_cast<int16_t>(position);
  record->fMenuNumber = menu->fTheMenuID;
  record->fTitle = separator ? std::u16string(u"-") : text;
  menu->fItems->Insert(record, position);
  TNativeMenuItem item;
  item.fText = separator ? std::u16string() : text;
  item.fSeparator = separator;
  item.fId = withId ? MenuCommandId(menu->fTheMenuID, position) : 0;
  item.fData = record;
  if (position <= count && gAccelList != nullptr) {
    // Shortcuts follow their items to the new places.
    gAccelList->ShiftMenuItems(menu->fTheMenuID, position, 1);
  }
  menu->fTheHMenu->InsertItem(after, item);
  if (position <= count) RenumberFrom(menu, position);
}

void AppendShownItem(TMenu* menu, const std::u16string& text, bool separator, bool withId) {
  if (menu == nullptr) return;
  InsertShownItem(menu, menu->CountItems(), text, separator, withId);
}

// Sets an item's shown text and its record's title, keeping its state.
void SetShownText(TMenu* menu, int32_t position, const std::u16string& text) {
  const TNativeMenuItem* found = ItemAtPosition(menu, position);
  if (found == nullptr) return;
  TNativeMenuItem item = *found;
  item.fText = text;
  if (item.fData != nullptr) item.fData->fTitle = text.substr(0, text.find(u'\t'));
  menu->fTheHMenu->SetItem(position - 1, item);
}

std::u16string MenuListText(int16_t listId, int16_t index, const std::u16string& extra) {
  std::u16string text;
  GetMenuListTextNoForm(kStringsMenus, listId, index, extra, text);
  return text;
}

// Whether menu is sub (or below it), so that attaching would make a loop.
bool ContainsMenu(const TNativeMenu* top, const TNativeMenu* wanted, int32_t depth) {
  if (top == wanted) return true;
  if (top == nullptr || depth > 64) return false;
  for (int32_t i = 0; i < top->Count(); ++i) {
    if (ContainsMenu(top->ItemAt(i)->fSubMenu, wanted, depth + 1)) return true;
  }
  return false;
}

// Takes a native menu out of every item that shows it as a sub-menu: the
// menu bar loses the item, other menus keep theirs without sub-menu.
void DetachEverywhere(TNativeMenu* native) {
  if (gMenuBarNative != nullptr) {
    for (int32_t i = gMenuBarNative->Count() - 1; i >= 0; --i) {
      if (gMenuBarNative->ItemAt(i)->fSubMenu == native) gMenuBarNative->RemoveItem(i);
    }
  }
  TMenuRefArray* registry = MenuRegistry();
  for (int32_t m = 1; m <= registry->Count(); ++m) {
    TMenu* other = registry->GetMenu(m);
    if (other == nullptr || other->fTheHMenu == nullptr || other->fTheHMenu == native) continue;
    for (int32_t i = 0; i < other->fTheHMenu->Count(); ++i) {
      if (other->fTheHMenu->ItemAt(i)->fSubMenu != native) continue;
      TNativeMenuItem item = *other->fTheHMenu->ItemAt(i);
      item.fSubMenu = nullptr;
      other->fTheHMenu->SetItem(i, item);
    }
  }
}

void ContextNew(int16_t menuNumber, TMenu*& menu, TMenuRefArray*& subMenus) {
  NewContextMenu(menuNumber, menu, subMenus);
}
void ContextFree(int16_t menuNumber, TMenu* menu, TMenuRefArray*& subMenus) {
  FreeContextMenu(menuNumber, menu, subMenus);
}

}  // namespace

// ---- Native menus -----------------------------------------------------------------

TNativeMenu::TNativeMenu(bool menuBar) : fMenuBar(menuBar) {
  if (gMenuPeerFactory != nullptr) fPeer.reset(gMenuPeerFactory(this));
}

TNativeMenu::~TNativeMenu() { fPeer.reset(); }

const TNativeMenuItem* TNativeMenu::ItemAt(int32_t index) const {
  if (index < 0 || index >= Count()) return nullptr;
  return &fItems[static_cast<size_t>(index)];
}

void TNativeMenu::InsertItem(int32_t index, const TNativeMenuItem& item) {
  if (index < 0 || index > Count()) index = Count();
  fItems.insert(fItems.begin() + index, item);
  if (fPeer) fPeer->ItemInserted(index);
}

void TNativeMenu::RemoveItem(int32_t index) {
  if (index < 0 || index >= Count()) return;
  fItems.erase(fItems.begin() + index);
  if (fPeer) fPeer->ItemRemoved(index);
}

void TNativeMenu::SetItem(int32_t index, const TNativeMenuItem& item) {
  if (index < 0 || index >= Count()) return;
  fItems[static_cast<size_t>(index)] = item;
  if (fPeer) fPeer->ItemChanged(index);
}

void TNativeMenu::SetNotifyByPosition(bool flag) {
  fNotifyByPosition = flag;
  if (fPeer) fPeer->StyleChanged();
}

void TNativeMenu::SetNoCheckSpace(bool flag) {
  fNoCheckSpace = flag;
  if (fPeer) fPeer->StyleChanged();
}

int32_t TNativeMenu::Track(int32_t x, int32_t y) { return fPeer ? fPeer->Track(x, y) : 0; }

TNativeMenu* MenuBar() {
  if (gMenuBarNative == nullptr) gMenuBarNative = new TNativeMenu(true);
  return gMenuBarNative;
}

void FreeMenuBar() { FreeAndNil(gMenuBarNative); }

void MenuItemChosen(TNativeMenu* menu, int32_t index) {
  if (menu == nullptr || gMenuChoiceProc == nullptr) return;
  const TNativeMenuItem* item = menu->ItemAt(index);
  if (item == nullptr || item->fSeparator || item->fSubMenu != nullptr) return;
  if (menu->fNotifyByPosition && item->fData != nullptr) {
    gMenuChoiceProc(item->fData->fMenuNumber, item->fData->fPosition);
  } else if (item->fId != 0) {
    gMenuChoiceProc(CommandMenuNumber(item->fId), CommandPosition(item->fId));
  }
}

void (*gMenuBarMenuOpeningProc)(int32_t menuNumber) = nullptr;

void MenuAboutToOpen(const TNativeMenu* menu) {
  if (menu == nullptr || gMenuBarMenuOpeningProc == nullptr) return;
  const TNativeMenu* bar = MenuBar();
  for (int32_t i = 0; i < bar->Count(); ++i) {
    if (bar->ItemAt(i)->fSubMenu == menu) {
      gMenuBarMenuOpeningProc(menu->fMenuData);
      return;
    }
  }
}

// ---- Menu lists -------------------------------------------------------------------

TMenuRefArray::~TMenuRefArray() {
  if (fOwnsMenus) FreeMenus();
}

void TMenuRefArray::FreeMenus() {
  // Out of the list first, so that nothing freed is reached through it.
  std::vector<TMenu*> menus = ExtractItems(1, Count());
  for (TMenu* menu : menus) {
    if (menu == nullptr) continue;
    DeleteAllMenuItems(menu);
    delete menu;
  }
}

std::u16string TMenuRefArray::ToUString(const std::u16string& prefix) const {
  std::u16string s;
  for (int32_t i = 1; i <= Count(); ++i) {
    s += prefix + u"---" + ItemDecimal(i) + u"---\r";
    s += ObjectToUString(GetMenu(i), prefix + u"\t");
  }
  return s;
}

TMenuRefArray* MenuRegistry() {
  // Kept for the whole run: menus may be freed during the program's shut-down.
  static TMenuRefArray* registry = new TMenuRefArray();
  return registry;
}

// ---- Menus ------------------------------------------------------------------------

TMenu::TMenu() : fSubMenuArray(new TMenuRefArray()), fItems(new TMenuItemArray()) {}

TMenu::~TMenu() {
  if (gTrackedMenu == this) gTrackedMenu = nullptr;
  FreeAndNil(fSubMenuArray);
  MenuRegistry()->Remove(this);
  if (fTheHMenu != nullptr) {
    DetachEverywhere(fTheHMenu);
    FreeAndNil(fTheHMenu);
  }
  if (fItems != nullptr) fItems->FreeAll();
  FreeAndNil(fItems);
}

int32_t TMenu::CountItems() const { return fTheHMenu != nullptr ? fTheHMenu->Count() : 0; }

TMenuItem* TMenu::ItemRecord(int32_t position) const {
  const TNativeMenuItem* item = ItemAtPosition(this, position);
  return item != nullptr ? item->fData : nullptr;
}

void TMenu::CollectSubMenus(TMenu* root) {
  if (root == nullptr || fTheHMenu == nullptr) return;
  for (int32_t i = 0; i < fTheHMenu->Count(); ++i) {
    TNativeMenu* subNative = fTheHMenu->ItemAt(i)->fSubMenu;
    TMenu* sub = subNative != nullptr ? subNative->fOwner : nullptr;
    if (sub == nullptr || sub == root || root->fSubMenuArray->Contains(sub)) continue;
    root->fSubMenuArray->Add(sub);
    int32_t index = root->fSubMenuArray->Count();
    for (int32_t j = 0; j < subNative->Count(); ++j) {
      TNativeMenuItem item = *subNative->ItemAt(j);
      if (item.fSeparator) continue;
      item.fId = MenuCommandId(index, j + 1);
      subNative->SetItem(j, item);
    }
    sub->CollectSubMenus(root);
  }
}

std::u16string TMenu::ToUString(const std::u16string& prefix) const {
  std::u16string s;
  s += prefix + u"fTheMenuID: " + ItemDecimal(fTheMenuID) + u"\r";
  s += prefix + u"fTheHMenu: " + ItemDecimal(reinterpret_cast<intptr_t>(fTheHMenu)) + u"\r";
  s += prefix + u"NumMenuItems: " + ItemDecimal(CountItems()) + u"\r";
  for (int32_t i = 0; i < CountItems(); ++i) {
    s += prefix + ItemDecimal(i + 1) + u" " + fTheHMenu->ItemAt(i)->fText + u"\r";
  }
  s += prefix + u"fSubMenuArray:\r";
  if (fSubMenuArray != nullptr) s += fSubMenuArray->ToUString(prefix + u"\t");
  return s;
}

TMenu* NewPopupMenu(int32_t menuNumber, const std::string& /*title*/) {
  auto* menu = new TMenu();
  menu->fTheHMenu = new TNativeMenu(false);
  menu->fTheHMenu->fOwner = menu;
  menu->fTheHMenu->fMenuData = menuNumber;
  menu->fTheMenuID = menuNumber;
  menu->fTheHMenu->SetNotifyByPosition(true);
  MenuRegistry()->Add(menu);
  return menu;
}

TMenu* NewUntitledPopupMenu() { return NewPopupMenu(0, std::string()); }

void FreeMenu(TMenu*& menu) {
  if (menu == nullptr) return;
  DeleteAllMenuItems(menu);
  FreeAndNil(menu);
}

int32_t GetMenuNumber(const TMenu* menu) { return menu != nullptr ? menu->fTheMenuID : 0; }

TMenu* GetMenuByNumber(int32_t menuNumber) {
  TMenuRefArray* registry = MenuRegistry();
  for (int32_t i = 1; i <= registry->Count(); ++i) {
    TMenu* menu = registry->GetMenu(i);
    if (menu != nullptr && menu->fTheMenuID == menuNumber) return menu;
  }
  return nullptr;
}

void SetMenuNotifyByCommand(TMenu* menu, bool flag) {
  if (menu == nullptr || menu->fTheHMenu == nullptr) return;
  menu->fTheHMenu->SetNotifyByPosition(!flag);
}

void SetMenuNoCheckSpace(TMenu* menu, int32_t /*argument*/, bool flag) {
  if (!flag || menu == nullptr || menu->fTheHMenu == nullptr) return;
  menu->fTheHMenu->SetNoCheckSpace(true);
  menu->fTheHMenu->SetNotifyByPosition(true);
}

int32_t TrackPopupMenuAt(TMenu* menu, int32_t v, int32_t h) {
  if (menu == nullptr || menu->fTheHMenu == nullptr) return -1;
  SetMenuNotifyByCommand(menu, true);
  int32_t scale = gTrackScaleProc != nullptr ? gTrackScaleProc() : kViewUnitsPerInch;
  int32_t x = ViewToDevice(h, scale);
  int32_t y = ViewToDevice(v, scale);
  gTrackedMenu = menu;
  int32_t id = menu->fTheHMenu->Track(x, y);
  gTrackedMenu = nullptr;
  return id != 0 ? id : -1;
}

void NewContextMenu(int32_t menuNumber, TMenu*& menu, TMenuRefArray*& subMenus) {
  menu = NewPopupMenu(menuNumber, std::string());
  subMenus = new TMenuRefArray();
}

void FreeContextMenu(int32_t menuNumber, TMenu* menu, TMenuRefArray*& subMenus) {
  // The menu handed in is the one disposed of, even when an older menu has
  // the same number.
  int32_t index = 0;
  if (menu != nullptr && MenuRegistry()->IndexOf(menu, 0, index)) {
    FreeMenu(menu);
  } else {
    DeleteMenuByNumber(menuNumber);
  }
  if (subMenus != nullptr) {
    subMenus->FreeMenus();
    FreeAndNil(subMenus);
  }
}

void InstallContextMenuHooks() {
  gContextMenuHooks.newContextMenu = &ContextNew;
  gContextMenuHooks.trackPopupMenuAt = &TrackPopupMenuAt;
  gContextMenuHooks.freeContextMenu = &ContextFree;
}

// ---- Items ------------------------------------------------------------------------

void AppendMenuItem(TMenu* menu, const std::u16string& text) {
  if (menu == nullptr || text.empty()) return;
  if (text == u"-") {
    AppendSeparator(menu);
    return;
  }
  std::u16string shown = text;
  DoubleAmpersands(shown);
  AppendShownItem(menu, shown, false, true);
}

void AppendMenuItemMac(TMenu* menu, const std::string& macText) {
  AppendMenuItem(menu, MacRomanToUStr(macText));
}

void AppendSeparator(TMenu* menu) { AppendShownItem(menu, std::u16string(), true, false); }

void AppendTranslatedMenuItem(TMenu* menu, const std::u16string& text, const std::u16string& extra) {
  if (menu == nullptr) return;
  std::u16string translated;
  LocalizeString(text, kStringsMenus, translated);
  translated += extra;
  AppendMenuItem(menu, translated);
}

void AppendTranslatedMenuItemW(TMenu* menu, const std::u16string& text) {
  AppendTranslatedMenuItem(menu, text, std::u16string());
}

void AppendTranslatedMenuItemMac(TMenu* menu, const std::string& macText) {
  AppendTranslatedMenuItem(menu, MacRomanToUStr(macText), std::u16string());
}

void AppendTranslatedMenuItemMac2(TMenu* menu, const std::string& macText, const std::string& macExtra) {
  AppendTranslatedMenuItem(menu, MacRomanToUStr(macText), MacRomanToUStr(macExtra));
}

std::u16string MenuFormSuffix(int16_t form) {
  switch (form) {
    case kMenuFormM: return u"M";
    case kMenuFormF: return u"F";
    case kMenuFormMP: return u"MP";
    case kMenuFormFP: return u"FP";
    case kMenuFormP: return u"P";
    case kMenuFormAlt: return u"_alt";
    default: return std::u16string();
  }
}

void GetMenuListText(int16_t kind, int16_t listId, int16_t index, int16_t form,
                     const std::u16string& extra, std::u16string& text) {
  std::u16string key;
  GetListString(listId, index, key);
  key += MenuFormSuffix(form);
  LocalizeString(key, kind, text);
  text += extra;
}

void GetMenuListTextNoForm(int16_t kind, int16_t listId, int16_t index,
                           const std::u16string& extra, std::u16string& text) {
  GetMenuListText(kind, listId, index, kMenuFormNone, extra, text);
}

bool IsMenuBarList(int16_t listId) {
  static constexpr int16_t kLists[] = {9101, 9104, 9106, 9108, 9110, 9112, 9114, 9116,
                                       9119, 9121, 9123, 9125, 9128, 9130, 9132, 9138,
                                       9141, 9143, 9145, 9147, 9151, 9153, 9162, 9476};
  return std::find(std::begin(kLists), std::end(kLists), listId) != std::end(kLists);
}

void AppendListMenuItem(TMenu* menu, int16_t listId, int16_t index) {
  AppendListMenuItemWithExtra(menu, listId, index, std::u16string());
}

void AppendListMenuItemWithExtra(TMenu* menu, int16_t listId, int16_t index,
                                 const std::u16string& extra) {
  if (menu == nullptr) return;
  InsertListMenuItemWithExtra(menu, listId, index, static_cast<int16_t>(menu->CountItems()), extra);
}

void AppendListMenuItemForm(TMenu* menu, int16_t listId, int16_t index, int16_t form) {
  if (menu == nullptr) return;
  std::string text;
  GetListStringMac(listId, index, text);
  if (text == "-") {
    AppendSeparator(menu);
    return;
  }
  text += UStrToMacRoman(MenuFormSuffix(form));
  AppendTranslatedMenuItemMac(menu, text);
}

void InsertListMenuItem(TMenu* menu, int16_t listId, int16_t index, int16_t afterPosition) {
  InsertListMenuItemWithExtra(menu, listId, index, afterPosition, std::u16string());
}

void InsertListMenuItemWithExtra(TMenu* menu, int16_t listId, int16_t index, int16_t afterPosition,
                                 const std::u16string& extra) {
  if (menu == nullptr) return;
  std::u16string text = MenuListText(listId, index, extra);
  if (text == u"-") {
    InsertShownItem(menu, afterPosition, std::u16string(), true, false);
    return;
  }
  if (!IsMenuBarList(listId)) DoubleAmpersands(text);
  InsertShownItem(menu, afterPosition, text, false, true);
}

void InsertMenuItemMac(TMenu* menu, int16_t afterPosition, const std::string& macText) {
  if (menu == nullptr) return;
  if (macText == "-") {
    InsertShownItem(menu, afterPosition, std::u16string(), true, true);
    return;
  }
  InsertShownItem(menu, afterPosition, MacRomanToWideBuffer(macText), false, true);
}

void InsertMenuItemW(TMenu* menu, int16_t afterPosition, const std::u16string& text) {
  InsertMenuItemMac(menu, afterPosition, UStrToMacRoman(text));
}

void DeleteMenuItem(TMenu* menu, int16_t position) {
  if (menu == nullptr || menu->fTheHMenu == nullptr) return;
  if (position < 1 || position > menu->CountItems()) return;
  const TNativeMenuItem* item = menu->fTheHMenu->ItemAt(position - 1);
  TMenuItem* record = item->fData;
  bool last = position == menu->CountItems();
  if (gAccelList != nullptr) {
    gAccelList->DeleteMenuItem(menu->fTheMenuID, position);
    if (!last) gAccelList->ShiftMenuItems(menu->fTheMenuID, position + 1, -1);
  }
  menu->fTheHMenu->RemoveItem(position - 1);
  int32_t recordIndex = 0;
  if (record != nullptr && menu->fItems->Find(record, 0, recordIndex)) menu->fItems->Delete(recordIndex);
  delete record;
  if (!last) RenumberFrom(menu, position - 1);
}

void DeleteAllMenuItems(TMenu* menu) {
  if (menu == nullptr) return;
  for (int32_t position = menu->CountItems(); position >= 1; --position) {
    DeleteMenuItem(menu, static_cast<int16_t>(position));
  }
}

void SetMenuItemFromList(TMenu* menu, int16_t listId, int16_t index, int16_t position,
                         const std::u16string& extra) {
  if (menu == nullptr) return;
  SetShownText(menu, MenuItemPosition(menu->fTheMenuID, position), MenuListText(listId, index, extra));
}

void SetMenuItemListText(TMenu* menu, int16_t listId, int16_t index, int16_t position) {
  SetMenuItemFromList(menu, listId, index, position, std::u16string());
}

void SetMenuItemFromListWithParam(TMenu* menu, int16_t listId, int16_t index, int16_t paramIndex,
                                  int16_t position) {
  if (menu == nullptr) return;
  std::u16string param = u" ";
  if (paramIndex >= 1) param = MenuListText(listId, paramIndex, std::u16string());
  std::u16string text;
  DoGetListStringWithParams(kStringsMenus, listId, index, param, std::u16string(), text);
  if (!IsMenuBarList(listId)) DoubleAmpersands(text);
  SetShownText(menu, position, text);
}

void SetMenuItemFromListWithInsert(TMenu* menu, int16_t listId, int16_t index, int16_t position,
                                   const std::u16string& insert) {
  if (menu == nullptr) return;
  std::u16string text;
  DoGetListStringWithParams(kStringsMenus, listId, index, insert, std::u16string(), text);
  SetShownText(menu, position, text);
}

void SetMenuItemText(TMenu* menu, int16_t position, const std::u16string& text) {
  std::u16string shown = text;
  DoubleAmpersands(shown);
  SetShownText(menu, position, shown);
}

void SetMenuItemTextMac(TMenu* menu, int16_t position, const std::string& macText) {
  SetShownText(menu, position, MacRomanToWideBuffer(macText));
}

void SetMenuItemRawText(TMenu* menu, int16_t position, const std::u16string& text) {
  SetShownText(menu, position, text);
}

void GetMenuItemTitle(TMenu* menu, int16_t position, std::u16string& text) {
  text.clear();
  const TNativeMenuItem* item = ItemAtPosition(menu, position);
  if (item == nullptr) return;
  text = item->fText.substr(0, item->fText.find(u'\t'));
}

void GetMenuItemTextMac(TMenu* menu, int16_t position, std::string& text) {
  std::u16string title;
  GetMenuItemTitle(menu, position, title);
  UndoubleAmpersands(title);
  text = UStrToMacRoman(title);
}

void GetMenuStringClean(const TNativeMenu* menu, int32_t index, std::u16string& text) {
  text.clear();
  const TNativeMenuItem* item = menu != nullptr ? menu->ItemAt(index) : nullptr;
  if (item == nullptr) return;
  text = item->fText.substr(0, 260);
  while (text.size() >= 2 && text[0] == u' ' && text[1] == u' ') text.erase(0, 2);
  text = text.substr(0, text.find(u'\t'));
  // The first "&" that is not half of a pair marks the mnemonic.
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] != u'&') continue;
    if (i + 1 < text.size() && text[i + 1] == u'&') {
      ++i;
      continue;
    }
    text.erase(i, 1);
    break;
  }
  UndoubleAmpersands(text);
}

void IndentMenuItem(TMenu* menu, int16_t position) {
  const TNativeMenuItem* item = ItemAtPosition(menu, position);
  if (item == nullptr || item->fSeparator) return;
  // The shown text already has its ampersands doubled and may carry a
  // shortcut: indent it as it is.
  SetShownText(menu, position, u"  " + item->fText);
}

void SetItemSubmenu(TMenu* menu, int16_t position, int32_t subMenuNumber) {
  if (subMenuNumber == 0) {
    ClearItemSubmenu(menu, position);
    return;
  }
  const TNativeMenuItem* found = ItemAtPosition(menu, position);
  TMenu* sub = GetMenuByNumber(subMenuNumber);
  if (found == nullptr || sub == nullptr || found->fSubMenu == sub->fTheHMenu) return;
  // A "-" stays a separator: with a sub-menu the toolkit would draw it as a
  // blank row that opens a menu.
  if (found->fSeparator) return;
  // A menu cannot show itself or a menu above it.
  if (ContainsMenu(sub->fTheHMenu, menu->fTheHMenu, 0)) return;
  TNativeMenuItem item = *found;
  item.fSubMenu = sub->fTheHMenu;
  menu->fTheHMenu->SetItem(position - 1, item);
}

void ClearItemSubmenu(TMenu* menu, int16_t position) {
  const TNativeMenuItem* found = ItemAtPosition(menu, position);
  if (found == nullptr || found->fSubMenu == nullptr) return;
  TNativeMenuItem item = *found;
  item.fSubMenu = nullptr;
  menu->fTheHMenu->SetItem(position - 1, item);
}

bool GetItemSubmenu(TMenu* menu, int16_t position, TMenu*& subMenu) {
  subMenu = nullptr;
  const TNativeMenuItem* item = ItemAtPosition(menu, position);
  if (item == nullptr || item->fSubMenu == nullptr) return false;
  TMenuRefArray* registry = MenuRegistry();
  for (int32_t i = 1; i <= registry->Count(); ++i) {
    TMenu* candidate = registry->GetMenu(i);
    if (candidate != nullptr && candidate->fTheHMenu == item->fSubMenu) {
      subMenu = candidate;
      return true;
    }
  }
  return false;
}

bool IsMenuItemEnabledByNumber(int32_t menuNumber, int16_t position) {
  if (position < 1) return false;
  const TNativeMenuItem* item = ItemAtPosition(GetMenuByNumber(menuNumber), position);
  return item != nullptr && (item->fState & kMenuItemGrayed) == 0;
}

void SetMenuItemColor(TMenu* menu, int16_t position, const RGBColor& color) {
  if (menu == nullptr) return;
  SetMenuItemPicture(menu, GetColorSwatchIcon(gIconCache, color), position, std::u16string());
}

void SetMenuItemPicture(TMenu* menu, TIconHandle picture, int16_t position,
                        const std::u16string& title) {
  const TNativeMenuItem* found = ItemAtPosition(menu, position);
  if (found == nullptr) return;
  TNativeMenuItem item = *found;
  TMenuItem* record = item.fData;
  if (record == nullptr) {
    record = new TMenuItem();
    record->fMenuNumber = menu->fTheMenuID;
    menu->fItems->Put(record, position);
    item.fData = record;
  }
  record->fKind = kMenuItemPicture;
  record->fPicture = picture;
  // The record keeps the item's own position, like every other record.
  record->fPosition = static_cast<int16_t>(position);
  if (!title.empty()) {
    record->fTitle = title;
    item.fText = title;
  }
  item.fPicture = picture;
  menu->fTheHMenu->SetItem(position - 1, item);
}

void SetItemIconFromCache(TMenu* menu, int16_t position, int16_t iconNumber, int16_t listId,
                          int16_t listIndex) {
  if (menu == nullptr) return;
  // Menu pictures are of the 22-pixel icon kind, at the current DPI.
  TIconHandle icon = GetIconHandle(gIconCache, iconNumber, 22, true, gLastScaleFactor);
  std::u16string title;
  if (listIndex > 0) title = MenuListText(listId, listIndex, std::u16string());
  SetMenuItemPicture(menu, icon, position, title);
}

void SetItemStyle(TMenu* /*menu*/, int16_t /*position*/, int16_t /*style*/) {}
void MenuUpdateHook() {}
void MenuCommandHook() {}

// ---- List and colour menus ------------------------------------------------------------

TMenu* BuildMenuFromList(int32_t menuNumber, int16_t listId, int16_t titleIndex, bool notInMenuBar) {
  std::u16string title;
  if (titleIndex >= 1) title = MenuListText(kMenuTitlesList, titleIndex, std::u16string());
  TMenu* menu = NewPopupMenu(menuNumber, UStrToMacRoman(title));
  if (listId > 0) {
    int16_t count = CountListStrings(listId);
    for (int16_t i = 1; i <= count; ++i) {
      if (menuNumber == 9475 && (i == 2 || i == 3)) {
        AppendListMenuItemForm(menu, listId, i, kMenuFormM);
      } else {
        AppendListMenuItem(menu, listId, i);
      }
    }
  }
  if (!notInMenuBar) {
    TNativeMenuItem item;
    item.fText = title;
    item.fId = menuNumber;
    item.fSubMenu = menu->fTheHMenu;
    MenuBar()->InsertItem(-1, item);
  }
  return menu;
}

TMenu* BuildMenuBarMenu(int32_t menuNumber, int16_t listId, bool notInMenuBar) {
  return BuildMenuFromList(menuNumber, listId, 0, notInMenuBar);
}

namespace {

void CodeColor(void (*proc)(int32_t, RGBColor&), int32_t code, RGBColor& color) {
  if (proc != nullptr) {
    proc(code, color);
  } else {
    GetColorCodeRGB(code, color);
  }
}

// Appends the items of codes 1..n of a list with swatches of their colours.
void AppendSwatchItems(TMenu* menu, int16_t listId, int16_t n, int16_t (*toCode)(int16_t),
                       void (*colorProc)(int32_t, RGBColor&)) {
  if (menu == nullptr) return;
  for (int16_t i = 1; i <= n; ++i) {
    int16_t code = toCode(i);
    AppendListMenuItem(menu, listId, code);
    RGBColor color{};
    CodeColor(colorProc, code, color);
    SetMenuItemPicture(menu, GetColorSwatchIcon(gIconCache, color),
                       static_cast<int16_t>(menu->CountItems()),
                       MenuListText(listId, code, std::u16string()));
  }
}

}  // namespace

void AppendColorListItems(TMenu* menu, int16_t listId, int32_t mapping, int16_t first, int16_t last) {
  if (menu == nullptr) return;
  for (int16_t i = first; i <= last; ++i) {
    int32_t code = 0;
    switch (mapping) {
      case 257: code = MenuItemToColorCode(i); break;
      case -1: code = MenuItemToCode13(i); break;
      case -2: code = MenuItemToCode6(i); break;
      case -3: code = MenuItemToCode7(i); break;
      default: code = MenuItemToCodeStd(i); break;
    }
    AppendListMenuItem(menu, listId, static_cast<int16_t>(code));
    // The item just appended, wherever the run started.
    SetItemIconFromCache(menu, static_cast<int16_t>(menu->CountItems()),
                         static_cast<int16_t>(9999 + mapping + code), listId,
                         static_cast<int16_t>(code));
  }
}

void AppendStandardColorItems(TMenu* menu) { AppendColorListItems(menu, 9002, 257, 1, 21); }
void AppendList9003ColorItems(TMenu* menu) { AppendColorListItems(menu, 9003, 0, 1, 8); }
void AppendList9005ColorItems(TMenu* menu) {
  AppendSwatchItems(menu, 9005, 13, &MenuItemToCode13, gMenuColorProcs.swatch);
}
void AppendList9006ColorItems(TMenu* menu) {
  AppendSwatchItems(menu, 9006, 6, &MenuItemToCode6, gMenuColorProcs.timeline);
}
void AppendList9040ColorItems(TMenu* menu) {
  AppendSwatchItems(menu, 9040, 7, &MenuItemToCode7, gMenuColorProcs.graph);
}

void AppendStandardListItems(TMenu* menu) {
  for (int16_t i = 1; i <= 18; ++i) AppendListMenuItem(menu, kFontSizesList, i);
}
