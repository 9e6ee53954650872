#pragma once
// The program's menus: menu-bar menus, context menus, pop-up-menu controls and
// the dynamic menus the application fills. Items are addressed by menu number
// and 1-based position; the command of an item is menu number * 65536 +
// position. Texts come from the numbered string lists, translated through the
// menu table.
//
// A TMenu keeps the whole menu state in its own native-menu object (texts,
// command ids, state bits, sub-menus, pictures); a toolkit peer mirrors that
// state on screen and answers the choice when a menu is tracked. Without a
// peer factory menus live in memory only.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "foundation/obj.h"
#include "foundation/proto_array.h"
#include "foundation/rgb_color.h"
#include "platform/images/icon_cache.h"

class TMenu;
class TMenuItem;
class TNativeMenu;

// Command id of an item: menu number * 65536 + 1-based position.
constexpr int32_t MenuCommandId(int32_t menuNumber, int32_t position) {
  return menuNumber * 65536 + position;
}
constexpr int32_t CommandMenuNumber(int32_t commandId) { return commandId / 65536; }
constexpr int32_t CommandPosition(int32_t commandId) { return commandId % 65536; }

// Item state bits of a native item.
enum : uint32_t {
  kMenuItemGrayed = 1,
  kMenuItemDisabled = 2,
  kMenuItemChecked = 8,
};

// Kinds of item record.
enum : int16_t {
  kMenuItemPlain = 0,
  kMenuItemPicture = 1,  // owner-drawn with a picture
  kMenuItemSeparator = 4,
};

// One native item.
struct TNativeMenuItem {
  std::u16string fText;  // shown text: "&" marks the mnemonic, "&&" one "&", a tab the shortcut
  int32_t fId = 0;       // 0: none
  bool fSeparator = false;
  uint32_t fState = 0;
  TMenuItem* fData = nullptr;        // the item record (borrowed; the TMenu owns it)
  TNativeMenu* fSubMenu = nullptr;   // borrowed
  TIconHandle fPicture = 0;          // owner-drawn picture (borrowed from the icon cache)
};

// The toolkit side of one native menu. It is told of every change and shows
// the menu's state; it never changes the state itself.
class TMenuPeer : public TObj {
 public:
  virtual void ItemInserted(int32_t index) = 0;  // 0-based native index
  virtual void ItemRemoved(int32_t index) = 0;
  virtual void ItemChanged(int32_t index) = 0;
  virtual void StyleChanged() {}
  // Shows the menu at a screen point (pixels) until it closes; answers the
  // chosen item's id, 0 when nothing was chosen.
  virtual int32_t Track(int32_t x, int32_t y) = 0;
};

// The native pop-up menu (or the menu bar) of the program's own menu layer.
class TNativeMenu : public TObj {
 public:
  explicit TNativeMenu(bool menuBar = false);
  ~TNativeMenu() override;

  int32_t Count() const { return static_cast<int32_t>(fItems.size()); }
  // Nil outside 0..Count-1.
  const TNativeMenuItem* ItemAt(int32_t index) const;
  // Inserts before index (0-based); an index outside 0..Count appends.
  void InsertItem(int32_t index, const TNativeMenuItem& item);
  void RemoveItem(int32_t index);
  // Replaces an item's fields; nothing outside 0..Count-1.
  void SetItem(int32_t index, const TNativeMenuItem& item);
  void SetNotifyByPosition(bool flag);
  void SetNoCheckSpace(bool flag);
  // Answers the chosen id (0 for none); 0 without a peer.
  int32_t Track(int32_t x, int32_t y);

  bool IsMenuBar() const { return fMenuBar; }
  TMenuPeer* Peer() const { return fPeer.get(); }

  bool fNotifyByPosition = false;
  bool fNoCheckSpace = false;
  int32_t fMenuData = 0;   // the menu number
  TMenu* fOwner = nullptr;  // the menu object wrapping it, if any

 private:
  bool fMenuBar;
  std::vector<TNativeMenuItem> fItems;
  std::unique_ptr<TMenuPeer> fPeer;
};

// Makes the peer of a native menu; the toolkit layer installs it.
using TMenuPeerFactory = TMenuPeer* (*)(TNativeMenu* menu);
extern TMenuPeerFactory gMenuPeerFactory;

// The program's menu bar (made on first use).
TNativeMenu* MenuBar();
// Frees the menu bar (program end, tests).
void FreeMenuBar();

// A choice reaches the application as (menu number, position).
using TMenuChoiceProc = void (*)(int32_t menuNumber, int32_t position);
extern TMenuChoiceProc gMenuChoiceProc;
// Called by the toolkit when an item of a menu not being tracked was chosen:
// menus that notify by position name the item by its record, the others by
// its command id.
void MenuItemChosen(TNativeMenu* menu, int32_t index);
// A menu of the menu bar is about to open: the application brings the menus
// up to date first. Called with the opening menu's number.
extern void (*gMenuBarMenuOpeningProc)(int32_t menuNumber);
// Called by the toolkit before any menu shows; passes on only the menus
// that hang from the menu bar.
void MenuAboutToOpen(const TNativeMenu* menu);

// One item record.
class TMenuItem : public TObj {
 public:
  int16_t fKind = kMenuItemPlain;
  int16_t fPosition = 0;
  int32_t fMenuNumber = 0;
  std::u16string fTitle;
  TIconHandle fPicture = 0;
  std::string ClassName() const override { return "TMenuItem"; }
};

class TMenuItemArray : public TProtoObjectArray<TMenuItem> {
 public:
  TMenuItemArray() : TProtoObjectArray<TMenuItem>(8) {}
};

// An ordered list of menus, 1-based. A list that owns its menus frees them
// with itself.
class TMenuRefArray : public TProtoObjectArray<TMenu> {
 public:
  TMenuRefArray() : TProtoObjectArray<TMenu>(8) {}
  ~TMenuRefArray() override;

  TMenu* GetMenu(int32_t index) const { return Get(index); }
  // Searches as Find does: start 0 looks at every position.
  bool IndexOf(TMenu* menu, int32_t start, int32_t& index) const { return Find(menu, start, index); }
  // Frees every menu of the list and leaves it empty.
  void FreeMenus();
  std::u16string ToUString(const std::u16string& prefix) const override;

  bool fOwnsMenus = false;
};

class TMenu : public TObj {
 public:
  TMenu();
  ~TMenu() override;

  int32_t CountItems() const;
  // The item record at a 1-based position; nil outside 1..count.
  TMenuItem* ItemRecord(int32_t position) const;
  // Appends the sub-menus under root (recursively) to root's sub-menu list
  // and gives their items the ids index * 65536 + position.
  void CollectSubMenus(TMenu* root);

  std::u16string ToUString(const std::u16string& prefix) const override;
  std::string ClassName() const override { return "TMenu"; }

  TNativeMenu* fTheHMenu = nullptr;  // owned
  int32_t fTheMenuID = -1;
  TMenuRefArray* fSubMenuArray = nullptr;  // owned; does not own its menus
  TMenuItemArray* fItems = nullptr;        // owned with its records
};

// Every menu NewPopupMenu made, in order of making.
TMenuRefArray* MenuRegistry();

// ---- Menus ------------------------------------------------------------------------

TMenu* NewPopupMenu(int32_t menuNumber, const std::string& title);
TMenu* NewUntitledPopupMenu();
// Deletes every item, frees the menu, sets the variable to nil.
void FreeMenu(TMenu*& menu);
int32_t GetMenuNumber(const TMenu* menu);
// The first registered menu with that number; nil when none.
TMenu* GetMenuByNumber(int32_t menuNumber);
void SetMenuNotifyByCommand(TMenu* menu, bool flag);
void SetMenuNoCheckSpace(TMenu* menu, int32_t argument, bool flag);
// Shows the menu at a screen point (view units, vertical first); answers the
// chosen command id, -1 when nothing was chosen.
int32_t TrackPopupMenuAt(TMenu* menu, int32_t v, int32_t h);
// Scale factor (DPI) used for a tracked menu's position; the toolkit layer
// installs a reader of the active window's DPI. Without one, 96.
extern int32_t (*gTrackScaleProc)();
void NewContextMenu(int32_t menuNumber, TMenu*& menu, TMenuRefArray*& subMenus);
void FreeContextMenu(int32_t menuNumber, TMenu* menu, TMenuRefArray*& subMenus);
// Makes views' context menus use these menus.
void InstallContextMenuHooks();

// ---- Items ------------------------------------------------------------------------

void AppendMenuItem(TMenu* menu, const std::u16string& text);
inline void AppendMenuItemW(TMenu* menu, const std::u16string& text) { AppendMenuItem(menu, text); }
void AppendMenuItemMac(TMenu* menu, const std::string& macText);
void AppendSeparator(TMenu* menu);
void AppendTranslatedMenuItem(TMenu* menu, const std::u16string& text, const std::u16string& extra);
void AppendTranslatedMenuItemW(TMenu* menu, const std::u16string& text);
void AppendTranslatedMenuItemMac(TMenu* menu, const std::string& macText);
void AppendTranslatedMenuItemMac2(TMenu* menu, const std::string& macText, const std::string& macExtra);

// Form suffixes of menu texts.
enum : int16_t {
  kMenuFormNone = 0,
  kMenuFormM = 1,
  kMenuFormF = 2,
  kMenuFormMP = 3,
  kMenuFormFP = 4,
  kMenuFormP = 5,
  kMenuFormAlt = 999,
};
std::u16string MenuFormSuffix(int16_t form);
void GetMenuListText(int16_t kind, int16_t listId, int16_t index, int16_t form,
                     const std::u16string& extra, std::u16string& text);
void GetMenuListTextNoForm(int16_t kind, int16_t listId, int16_t index,
                           const std::u16string& extra, std::u16string& text);
// Menu-bar lists keep their "&" mnemonic markers.
bool IsMenuBarList(int16_t listId);

void AppendListMenuItem(TMenu* menu, int16_t listId, int16_t index);
void AppendListMenuItemWithExtra(TMenu* menu, int16_t listId, int16_t index,
                                 const std::u16string& extra);
void AppendListMenuItemForm(TMenu* menu, int16_t listId, int16_t index, int16_t form);
// Inserts after a 1-based position (0: at the top). The items after it move
// down one place and get the ids and positions of their new places.
void InsertListMenuItem(TMenu* menu, int16_t listId, int16_t index, int16_t afterPosition);
void InsertListMenuItemWithExtra(TMenu* menu, int16_t listId, int16_t index, int16_t afterPosition,
                                 const std::u16string& extra);
void InsertMenuItemMac(TMenu* menu, int16_t afterPosition, const std::string& macText);
void InsertMenuItemW(TMenu* menu, int16_t afterPosition, const std::u16string& text);
// Deletes the item, its record and its shortcut; the items after it move up
// one place and get the ids and positions of their new places.
void DeleteMenuItem(TMenu* menu, int16_t position);
void DeleteAllMenuItems(TMenu* menu);

void SetMenuItemFromList(TMenu* menu, int16_t listId, int16_t index, int16_t position,
                         const std::u16string& extra);
void SetMenuItemListText(TMenu* menu, int16_t listId, int16_t index, int16_t position);
void SetMenuItemFromListWithParam(TMenu* menu, int16_t listId, int16_t index,
                                  int16_t paramIndex, int16_t position);
void SetMenuItemFromListWithInsert(TMenu* menu, int16_t listId, int16_t index, int16_t position,
                                   const std::u16string& insert);
void SetMenuItemText(TMenu* menu, int16_t position, const std::u16string& text);
void SetMenuItemTextMac(TMenu* menu, int16_t position, const std::string& macText);
// Sets the native text as given (shortcut part included), keeping the state.
void SetMenuItemRawText(TMenu* menu, int16_t position, const std::u16string& text);
void GetMenuItemTitle(TMenu* menu, int16_t position, std::u16string& text);
void GetMenuItemTextMac(TMenu* menu, int16_t position, std::string& text);
// Native text of the item at a 0-based index, cleaned for showing elsewhere.
void GetMenuStringClean(const TNativeMenu* menu, int32_t index, std::u16string& text);
void IndentMenuItem(TMenu* menu, int16_t position);
void SetItemSubmenu(TMenu* menu, int16_t position, int32_t subMenuNumber);
void ClearItemSubmenu(TMenu* menu, int16_t position);
bool GetItemSubmenu(TMenu* menu, int16_t position, TMenu*& subMenu);
bool IsMenuItemEnabledByNumber(int32_t menuNumber, int16_t position);
void SetMenuItemColor(TMenu* menu, int16_t position, const RGBColor& color);
void SetMenuItemPicture(TMenu* menu, TIconHandle picture, int16_t position,
                        const std::u16string& title);
void SetItemIconFromCache(TMenu* menu, int16_t position, int16_t iconNumber, int16_t listId,
                          int16_t listIndex);
void SetItemStyle(TMenu* menu, int16_t position, int16_t style);
void MenuUpdateHook();
void MenuCommandHook();

// ---- List and colour menus ------------------------------------------------------------

// The list of menu titles.
constexpr int16_t kMenuTitlesList = 9101;
TMenu* BuildMenuFromList(int32_t menuNumber, int16_t listId, int16_t titleIndex, bool notInMenuBar);
TMenu* BuildMenuBarMenu(int32_t menuNumber, int16_t listId, bool notInMenuBar);

// Colours of the swatch menus by colour code; the layer that knows the
// program's colour tables installs them. Without one, the menu colour codes.
struct TMenuColorProcs {
  void (*swatch)(int32_t code, RGBColor& color) = nullptr;
  void (*timeline)(int32_t code, RGBColor& color) = nullptr;
  void (*graph)(int32_t code, RGBColor& color) = nullptr;
};
extern TMenuColorProcs gMenuColorProcs;

void AppendColorListItems(TMenu* menu, int16_t listId, int32_t mapping, int16_t first, int16_t last);
void AppendStandardColorItems(TMenu* menu);
void AppendList9003ColorItems(TMenu* menu);
void AppendList9005ColorItems(TMenu* menu);
void AppendList9006ColorItems(TMenu* menu);
void AppendList9040ColorItems(TMenu* menu);
void AppendStandardListItems(TMenu* menu);
