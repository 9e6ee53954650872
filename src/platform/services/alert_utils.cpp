#include "platform/services/alert_utils.h"

#include <set>

#include "foundation/string_arrays.h"
#include "foundation/text_convert.h"
#include "platform/services/alerts.h"
#include "platform/windows/cursors.h"
#include "platform/menus/menus.h"
#include "platform/text/string_lists.h"

namespace {

// Title indexes of list 140 for the alert core: one OK button.
constexpr int16_t kOKButtonTitle = 1;

struct TLibraryMenuEntry {
  int16_t listId;
  int16_t index;
};

// Entry 2 is the separator.
const TLibraryMenuEntry kLibraryMenu[kLibraryMenuEntryCount] = {
    {665, 1},  {0, -1},   {660, 16}, {665, 3},  {660, 15}, {660, 2},  {660, 8},  {660, 7},
    {660, 1},  {665, 9},  {665, 4},  {660, 5},  {665, 6},  {660, 3},  {660, 18}, {665, 10},
    {665, 7},  {660, 4},  {665, 11}, {660, 14}, {665, 13}, {660, 17}, {665, 12}, {665, 5},
    {665, 8},  {660, 22}, {660, 10}, {660, 11}, {660, 20}, {660, 19}, {660, 9},  {660, 12},
    {660, 21}, {660, 6},  {665, 2},  {660, 13},
};

int32_t LibraryEntryIcon(const TLibraryMenuEntry& entry) {
  if (entry.index < 1) return -1;
  if (entry.listId == kLibraryCategoryList) return 11599 + entry.index;
  return entry.index == 1 ? 11170 : 11622 + entry.index;
}

bool NativeMenuContains(const TNativeMenu* menu, int32_t menuNumber,
                        std::set<const TNativeMenu*>& visited) {
  if (menu == nullptr || !visited.insert(menu).second) return false;
  for (int32_t i = 0; i < menu->Count(); ++i) {
    const TNativeMenuItem* item = menu->ItemAt(i);
    if (item == nullptr || item->fSubMenu == nullptr) continue;
    if (item->fSubMenu->fMenuData == menuNumber) return true;
    if (NativeMenuContains(item->fSubMenu, menuNumber, visited)) return true;
  }
  return false;
}

}  // namespace

// ---- Alerts ----------------------------------------------------------------------------

void ShowListAlertCoreMac(int32_t kind, int16_t listId, int16_t index, int16_t detailIndex,
                          const std::string& textA, const std::string& textB) {
  ListAlertMac(kind, listId, index, detailIndex, kOKButtonTitle, 0, 0, textA, textB);
}

void ShowListAlertCore(int32_t kind, int16_t listId, int16_t index, int16_t detailIndex,
                       const std::u16string& textA, const std::u16string& textB) {
  ListAlert(kind, listId, index, detailIndex, kOKButtonTitle, 0, 0, textA, textB);
}

void ShowListAlertMac(int16_t listId, int16_t index, const std::string& text) {
  ShowListAlertCoreMac(kListAlertNote, listId, index, 0, text, std::string());
}

void ShowListAlert(int16_t listId, int16_t index, const std::u16string& text) {
  ShowListAlertCore(kListAlertNote, listId, index, 0, text, std::u16string());
}

void ShowListAlertDetailMac(int16_t listId, int16_t index, int16_t detailIndex,
                            const std::string& text) {
  ShowListAlertCoreMac(kListAlertNote, listId, index, detailIndex, text, std::string());
}

void ShowListAlertDetail2Mac(int16_t listId, int16_t index, int16_t detailIndex,
                             const std::string& textA, const std::string& textB) {
  ShowListAlertCoreMac(kListAlertNote, listId, index, detailIndex, textA, textB);
}

void ShowListAlertDetail(int16_t listId, int16_t index, int16_t detailIndex,
                         const std::u16string& text) {
  ShowListAlertCore(kListAlertNote, listId, index, detailIndex, text, std::u16string());
}

void ShowListAlertDetail2(int16_t listId, int16_t index, int16_t detailIndex,
                          const std::u16string& textA, const std::u16string& textB) {
  ShowListAlertCore(kListAlertNote, listId, index, detailIndex, textA, textB);
}

void ShowListCautionAlertMac(int16_t listId, int16_t index, const std::string& text) {
  ShowListAlertCoreMac(kListAlertCaution, listId, index, 0, text, std::string());
}

void ShowListCautionAlert(int16_t listId, int16_t index, const std::u16string& text) {
  ShowListAlertCore(kListAlertCaution, listId, index, 0, text, std::u16string());
}

void ShowListCautionAlertDetailMac(int16_t listId, int16_t index, int16_t detailIndex,
                                   const std::string& text) {
  ShowListAlertCoreMac(kListAlertCaution, listId, index, detailIndex, text, std::string());
}

void ShowCautionAlert145(int16_t index) {
  ShowListAlertCoreMac(kListAlertCaution, kCautionAlertList, index, 0, std::string(), std::string());
}

void ShowErrorAlert7008(int16_t index) {
  SetCursorByID(kArrowCursor);
  ShowListAlertCoreMac(kListAlertNote, kFileErrorAlertList, index, 0, std::string(), std::string());
}

// ---- List strings ----------------------------------------------------------------------

void GetLocalizedListStringMacIfFits(int16_t kind, int16_t listId, int16_t index,
                                     std::string& text) {
  std::string english;
  GetListStringMac(listId, index, english);
  std::u16string translated;
  LocalizeStringFromMac(english, kind, translated);
  text = CanConvertToMacRoman(translated) ? UStrToMacRoman(translated) : english;
}

void GetTranslatedListString(int16_t kind, int16_t listId, int16_t index, std::u16string& text) {
  std::u16string english;
  GetListString(listId, index, english);
  LocalizeString(english, kind, text);
}

TStrArray* GetListStringArray(int16_t listId) {
  auto* strings = new TStrArray();
  for (int32_t index = 1; index <= INT16_MAX; ++index) {
    bool found = false;
    std::string text;
    GetListStringUTF8(listId, static_cast<int16_t>(index), found, text);
    if (!found) break;
    strings->Add(text);
  }
  return strings;
}

// ---- Menus and the library menu ------------------------------------------------------------

bool MenuContainsSubmenu(TMenu* menu, int32_t menuNumber) {
  if (menu == nullptr) return false;
  // A menu tree put together by hand could hold a loop; each menu is walked once.
  std::set<const TNativeMenu*> visited;
  return NativeMenuContains(menu->fTheHMenu, menuNumber, visited);
}

int32_t GetLibraryKindIcon(int16_t kind) {
  if (kind >= 1 && kind <= 22) return 11599 + kind;
  if (kind == -1) return 11170;
  return -1;
}

void GetLibraryMenuEntry(int16_t entry, int32_t& icon, int16_t& index, int16_t& listId) {
  listId = kLibraryCategoryList;
  if (entry < 1 || entry > kLibraryMenuEntryCount) return;
  const TLibraryMenuEntry& e = kLibraryMenu[entry - 1];
  index = e.index;
  icon = LibraryEntryIcon(e);
  // The separator keeps list 660.
  if (e.listId != 0) listId = e.listId;
}
