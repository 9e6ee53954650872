#pragma once
// Finding the find text again in the front document, and taking the find
// text from its selection. The find/replace palette belongs to a later layer
// and is reached through its hooks.

#include <cstdint>
#include <string>

struct TFindPaletteHooks {
  // Nil functions stand for a palette that is not open.
  bool (*isOpen)() = nullptr;
  std::u16string (*searchText)() = nullptr;
  // The options of the palette's check boxes.
  int32_t (*options)() = nullptr;
  void (*setSearchText)(const std::u16string& text) = nullptr;
  void (*updateButtons)() = nullptr;
};
extern TFindPaletteHooks gFindPaletteHooks;

enum : int32_t {
  kFindWholeWords = 1,
  kFindIgnoreCase = 2,
  kFindIgnoreDiacritics = 4,
  kFindIgnoreSuperscripts = 8,
};

// The find text kept between finds.
extern std::u16string gFindText;

// The options of the find settings, when no palette is open.
int32_t FindOptionsFromSettings();
// What Find Next looks for: the open palette's text, else the kept one.
std::u16string CurrentFindText();
void FindAgain(bool backwards);
void UseSelectionForFind();
