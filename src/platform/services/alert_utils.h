#pragma once
// The thin layer the program calls to show list-string messages (one or two
// inserts, with or without a detail line, as a note or a caution, 8-bit or
// UTF-16), to fetch translated list strings and whole lists, to search a menu
// tree for a submenu, and the table of the library's kind menu.

#include <cstdint>
#include <string>

class TMenu;
class TStrArray;

// Alert kinds handed to the alert core.
inline constexpr int32_t kListAlertNote = 0;
inline constexpr int32_t kListAlertCaution = 2;
// List of the fixed-list caution alerts (the error alerts use list 7008).
inline constexpr int16_t kCautionAlertList = 145;

// The two cores: every alert below goes through one of them with no owner
// window, a single OK button and the texts as the first and second inserts.
// The 8-bit form takes MacRoman texts.
void ShowListAlertCoreMac(int32_t kind, int16_t listId, int16_t index, int16_t detailIndex,
                          const std::string& textA, const std::string& textB);
void ShowListAlertCore(int32_t kind, int16_t listId, int16_t index, int16_t detailIndex,
                       const std::u16string& textA, const std::u16string& textB);

void ShowListAlertMac(int16_t listId, int16_t index, const std::string& text);
void ShowListAlert(int16_t listId, int16_t index, const std::u16string& text);
void ShowListAlertDetailMac(int16_t listId, int16_t index, int16_t detailIndex,
                            const std::string& text);
void ShowListAlertDetail2Mac(int16_t listId, int16_t index, int16_t detailIndex,
                             const std::string& textA, const std::string& textB);
void ShowListAlertDetail(int16_t listId, int16_t index, int16_t detailIndex,
                         const std::u16string& text);
void ShowListAlertDetail2(int16_t listId, int16_t index, int16_t detailIndex,
                          const std::u16string& textA, const std::u16string& textB);
void ShowListCautionAlertMac(int16_t listId, int16_t index, const std::string& text);
void ShowListCautionAlert(int16_t listId, int16_t index, const std::u16string& text);
void ShowListCautionAlertDetailMac(int16_t listId, int16_t index, int16_t detailIndex,
                                   const std::string& text);
// Caution of list 145 without inserts.
void ShowCautionAlert145(int16_t index);
// Note of list 7008 without inserts, after setting the arrow cursor.
void ShowErrorAlert7008(int16_t index);

// String (list, index) translated through the table of the kind, as MacRoman
// when every character of the translation has a MacRoman byte, else the
// untranslated string.
void GetLocalizedListStringMacIfFits(int16_t kind, int16_t listId, int16_t index,
                                     std::string& text);
void GetTranslatedListString(int16_t kind, int16_t listId, int16_t index, std::u16string& text);
// A new array (never nil; the caller frees it) of the list's strings as UTF-8
// from index 1 up to the first missing one.
TStrArray* GetListStringArray(int16_t listId);

// Some item of the menu, or of a menu below it, opens the submenu of that
// number (depth first, in item order).
bool MenuContainsSubmenu(TMenu* menu, int32_t menuNumber);

// Library kinds: 1-22 the categories of list 660, -1 the first entry of 665.
inline constexpr int16_t kLibraryCategoryList = 660;
inline constexpr int16_t kLibraryOtherKindsList = 665;
inline constexpr int32_t kLibraryMenuEntryCount = 36;
// Icon of a library kind (icon set 22): 11599 + kind for 1-22, 11170 for -1,
// else -1.
int32_t GetLibraryKindIcon(int16_t kind);
// Entry 1-36 of the library kind menu: its icon, list index (-1 for the
// separator at entry 2) and list. Outside 1-36 only the list is set (660).
void GetLibraryMenuEntry(int16_t entry, int32_t& icon, int16_t& index, int16_t& listId);
