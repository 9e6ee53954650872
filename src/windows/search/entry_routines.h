#pragma once
// Small routines the search windows, verse lists and the application's
// selection commands share: the search-syntax test of an entry, references
// to other search windows inside an entry, the retries of a failed search
// and two operations on text windows by module name.

#include <cstdint>
#include <string>

class TCharArray;
class TDocument;
class TEntryDoc;
class TPaneDoc;
class TProtoRefList;

// list 7000: the windows an entry names refer to each other in a circle.
inline constexpr int16_t kWindowReferenceCycleIndex = 77;

// Any of ( ) < > [ ] { } " ' = * + , - . ? @ in the entry.
bool HasSearchSyntax(const std::string& chars);
bool HasSearchSyntax(const TCharArray& chars);

// How a window name is found: whole name first, then as a prefix, never the
// excluded document. Nil asks the application.
using TFindDocumentByName = TDocument* (*)(const std::u16string& name, const TDocument* excluded, bool wholeName);
extern TFindDocumentByName gFindDocumentByName;

// Replaces a leading "[L name]" by that search window's entry, as long as
// one is replaced. Answers false (entry as far as it got, cycleName set)
// when a window comes up a second time: windows naming each other would
// otherwise expand forever.
bool ExpandWindowReferences(TDocument* document, std::string& entry, std::string* cycleName = nullptr);

// Greek (2) final sigma (byte 167) -> "s", Hebrew (3) final capitals
// K M N P X -> lower case, in bytes that stand in the legacy font of that
// language; other languages change nothing. Answers whether a byte changed.
bool NormaliseFinalLetters(std::string& bytes, int16_t language);

// Code 1: the search type becomes 3 and the search runs again.
bool RetryAsSearchType3(TEntryDoc* document, int16_t code);

// When the text of that name opens: the module popup shows the name, the
// text becomes the window's main module and every text pane redraws its
// text. Answers whether it opened.
bool SetMainTextByName(TPaneDoc* document, const std::string& name);
