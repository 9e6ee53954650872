#pragma once
// How items open their edit dialogs: the dialogs' file fills these, so the
// items do not depend on the dialogs (and tests can see which one opens).
// Nil entries open nothing.

#include <cstdint>
#include <string>

class TGramObject;
class TObj;

// Modes of the range dialog.
inline constexpr int16_t kRangeDialogWithin = 0;
inline constexpr int16_t kRangeDialogCharacters = 1;
inline constexpr int16_t kRangeDialogCount = 4;
inline constexpr int16_t kRangeDialogPlace = 5;
inline constexpr int16_t kRangeDialogText = 7;

struct TGramItemEditors {
  // titleEntry: of string list 400 (0 none); text: the item's text.
  void (*rangeDialog)(TGramObject* item, int16_t mode, int16_t titleEntry, const std::string& text, bool newItem,
                      bool equalBounds, bool unicode) = nullptr;
  void (*tagDialog)(TGramObject* item, bool newItem) = nullptr;
  void (*wordDialog)(TGramObject* item, TObj* module, bool newItem) = nullptr;
  void (*hitsDialog)(TGramObject* item, bool newItem) = nullptr;
  void (*textFunctionDialog)(TGramObject* item, bool newItem) = nullptr;
  // simple: the window is a simple construct (key-number agreement).
  void (*agreeDialog)(TGramObject* item, bool simple, bool newItem) = nullptr;
};
extern TGramItemEditors gGramItemEditors;
