#pragma once
// The search-command (148) and tag (147) submenus type their choice into the
// front document's search entry as text of the search language: bracketed
// commands, operators and tags, often with a part selected for the user to
// type over.

#include <cstdint>
#include <string>
#include <vector>

class TDocument;
class TWindow;

// Text to insert and the part to select afterwards: selectLength characters
// beginning selectFromEnd characters before the end of the inserted text.
struct TMenuEntryInsertion {
  std::u16string text;
  int32_t selectFromEnd = 0;
  int32_t selectLength = 0;
  int32_t flags = 0;  // kInsertTag for tags
};
inline constexpr int32_t kInsertTag = 64;

// Name of search command n (1-23): "<" + list 10800 entry + ">" for the
// operators 1-7, "[" + entry + "]" for the commands 8-23.
std::u16string SearchCommandName(int16_t command);
// Puts the text before the last character of the name ("[RANGE]" + " ?" ->
// "[RANGE ?]").
std::u16string BeforeLastCharacter(const std::u16string& name, const std::u16string& text);

// The documents that can stand as the argument of a command typed into the
// front document's entry, most fitting kinds first.
std::vector<TDocument*> ArgumentDocuments(TDocument* front, int16_t command);

// What the entry layer does for the insertion; nil does nothing.
struct TEntryInsertionHooks {
  void (*insertIntoEntry)(TDocument* document, TWindow* window, const TMenuEntryInsertion& insertion) = nullptr;
  void (*textFunctionDialog)(TDocument* document, TWindow* window) = nullptr;
  // The field command's dialog: the entry's document (nil for the toolbar's
  // field), the command and the window the finished command goes to.
  void (*fieldDialog)(TDocument* document, const std::u16string& text, TWindow* window) = nullptr;
  void (*linkDialog)(TDocument* document, const std::u16string& text, int16_t command, TWindow* window) = nullptr;
  // A tag item that opens the tag dialog (items shown with "…"), or a
  // syntax item.
  void (*tagDialog)(TDocument* document, int16_t item, int16_t language) = nullptr;
  void (*syntaxItem)(TDocument* document, TWindow* window, int16_t item, const std::string& moduleName) = nullptr;
};
extern TEntryInsertionHooks gEntryInsertionHooks;
