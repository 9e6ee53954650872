#pragma once
// Pieces of the document-menu commands that stand on their own.

#include <cstdint>
#include <string>
#include <vector>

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

// Verse collections (menus 151 and 152) and the highlight commands, through
// the pane and highlight layers.
struct TVerseCollectionHooks {
  // The application's open reference windows, in menu order.
  void (*referenceWindows)(std::vector<TDocument*>& out) = nullptr;
  // The text module of the document's current pane (empty: none).
  std::string (*paneTextModule)(TDocument* document) = nullptr;
  // The document's active text is its current pane's text.
  bool (*activeTextIsPane)(TDocument* document) = nullptr;
  // The verses the current pane shows (a last one only partly shown left
  // out), and those of the bookmarks kept for its text.
  void (*paneVerses)(TDocument* document, std::vector<int32_t>& verses) = nullptr;
  void (*bookmarkVerses)(TDocument* document, std::vector<int32_t>& verses) = nullptr;
  // A verse in the versification of the pane's text (parallel documents);
  // false when it has none there.
  bool (*toPaneVersification)(TDocument* document, int32_t& verse) = nullptr;
  // Adds the verses (in the numbering of the source's current pane text) to
  // the reference window's list; it redisplays when any was added.
  void (*addVerses)(TDocument* referenceWindow, TDocument* source, const std::vector<int32_t>& verses) = nullptr;

  // Highlight styles: their number, the current one, and highlighting the
  // selection with a style (0 removes).
  int32_t (*hiliteStyleCount)() = nullptr;
  int32_t (*currentHiliteStyle)() = nullptr;
  void (*selectHiliteStyle)(int32_t style) = nullptr;
  void (*hiliteSelection)(TDocument* document, int32_t style) = nullptr;
  // Applies the font-bar setting to every open document.
  void (*applyFontBarState)(bool hidden) = nullptr;
  // Switches the highlights to the file of that name.
  void (*switchHiliteFile)(const std::string& fileName) = nullptr;

  // The search-type menu: whether the shortcut of the next-search-type
  // command (entry 4 of list 12805) holds Alt, and the search type of an
  // item (from 0) for the document's module.
  bool (*nextTypeShortcutUsesAlt)() = nullptr;
  int32_t (*searchTypeForItem)(TDocument* document, int32_t item) = nullptr;
  // The dialog that changes a whole user-notes or user-tool file.
  void (*modifyEntireUserFile)(TDocument* document) = nullptr;
};
extern TVerseCollectionHooks gVerseCollectionHooks;

// More verses than this go to a reference window only after the user was told.
inline constexpr int32_t kMaxCollectedVerses = 10000;
// The reference window a verse-collection item names: the item-th open
// one, or nil when a new one is to be made.
TDocument* ChosenReferenceWindow(const std::vector<TDocument*>& open, int16_t item);
// The style the highlight command uses: the current one, or 1 when that is
// past the last style; 0 when there are none.
int32_t HiliteStyleToUse(int32_t current, int32_t count);
