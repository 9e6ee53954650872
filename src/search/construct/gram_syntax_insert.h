#pragma once
// The tag menu's syntax section: choosing a syntax element types its
// bracketed name into a search window's entry; the AF database's text
// element opens its dialog instead, which types the command itself.

#include <cstdint>
#include <string>

class TDocument;
class TWindow;

// The AF database's text element: its position in that database's section.
inline constexpr int16_t kAFTextElementPosition = 10;

// The entry of the syntax database's name list that a menu position names:
// the Tellwick section shows that list from its third name on.
int16_t SyntaxElementListEntry(int16_t syntaxKind, int16_t position, int16_t& list);

// Inserts "[" + the element's upper-cased name + "]" into the search
// document's entry, or for the AF text element opens its dialog on that
// document. Position: the element's place in the menu's syntax section
// (1 = the first element).
void InsertSyntaxElement(int16_t position, int16_t syntaxKind, TDocument* searchDoc, TWindow* window);

// Sets the tag menu's syntax hooks (the syntax database of a text by its
// name and the syntax items' command); start-up calls it once.
void InstallSyntaxElementInsertion();
