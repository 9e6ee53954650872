#pragma once
// The context menu of a search tab's header band: the search range, the
// search options and the display of the results as sub-menus, and the
// compare items.

#include <cstdint>
#include <string>
#include <vector>

#include "foundation/obj.h"

class TMenu;
class TMenuRefArray;
class TProtoPaneDoc;
class TProtoVersion;

// What the menu needs of the search tab; the search tab installs it. Nil:
// every value 0, no range names and no module lists.
class TSearchTabMenuData : public TObj {
 public:
  // The value of an item of the document's view (90 the compare item; 3, 4
  // and 5 the range, option and display pop-ups).
  virtual int32_t ItemValue(TProtoPaneDoc* doc, int16_t item) = 0;
  virtual void SetItemMaximum(TProtoPaneDoc* doc, int16_t item, int32_t maximum) = 0;
  // The names the range pop-up (item 3) lists.
  virtual std::vector<std::u16string> RangeNames(TProtoPaneDoc* doc) = 0;
  virtual bool HasSecondFieldList(TProtoVersion* module) = 0;
  // Whether the module has its alternative list, and its alternative flag.
  virtual bool HasAlternativeList(TProtoVersion* module, bool& alternativeFlag) = 0;
  virtual int32_t OptionCount(TProtoPaneDoc* doc) = 0;
};
extern TSearchTabMenuData* gSearchTabMenuData;

inline constexpr int16_t kSearchTabHeaderList = 9300;
inline constexpr int16_t kSearchOptionsList = 9410;
inline constexpr int16_t kSearchDisplayList = 9250;
inline constexpr int16_t kSearchCompareItem = 90;
// Sub-menu kinds: the range names, the search options, the result display.
enum : int16_t { kSearchRangeMenu = 3, kSearchOptionsMenu = 4, kSearchDisplayMenu = 5 };

// Fills the header band's menu; subMenus receives the sub-menus it makes.
void BuildSearchTabHeaderMenu(TProtoPaneDoc* doc, TMenu* menu, TMenuRefArray* subMenus, bool singlePane, bool full);
// Makes menu 500 + n of the kind and hangs it at item n of menu.
void FillSearchTabSubmenu(int16_t n, int16_t kind, TMenu* menu, int16_t mode, int32_t optionCount,
                          TProtoVersion* module, TProtoPaneDoc* doc, TMenuRefArray* subMenus);
// Enables, checks or refills the sub-menu's items; false for kinds that
// have no sub-menu.
bool SetSearchTabSubmenuItems(TProtoPaneDoc* doc, TProtoVersion* module, int32_t optionCount, TMenu* menu,
                              int16_t kind, int16_t mode);
// The eight result-display entries.
void AppendSearchTabPopupItems(TMenu* menu);

// Makes the pane document view use this menu for a search tab's header.
void InstallSearchTabHeaderMenu();
