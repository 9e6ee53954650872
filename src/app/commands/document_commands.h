#pragma once
// Pieces of the document-menu commands that stand on their own.

#include <cstdint>
#include <string>

class TDocument;

// The verse-reference display of a pane switches between 5 and 2 (any other
// value goes to 5).
int32_t ToggledRefDisplay(int32_t refDisplay);

// What a reference-menu item inserts: "-" for item 6, the first two
// characters of the title for item 16, its first character otherwise.
std::u16string ReferenceMenuText(int16_t item, const std::u16string& title);

// The search-context menu (3001): items 1-8 set the number of verses shown
// around a hit, 10 one less, 11 one more (kept within 1-8), 13 switches
// between 1 and the number used before (the setting's number when none was).
void NextSearchContext(int16_t item, int64_t settingDefault, int32_t& number, int32_t& remembered);

// A search tab's context number and the number its switch remembers; the
// search layer installs them.
struct TSearchContextHooks {
  void (*get)(TDocument* document, int32_t& number, int32_t& remembered) = nullptr;
  void (*set)(TDocument* document, int32_t number, int32_t remembered) = nullptr;
};
extern TSearchContextHooks gSearchContextHooks;
