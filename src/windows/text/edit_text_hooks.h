#pragma once
// Installs what the editable texts and their dialogs ask of the layers
// around them: the reference finder of automatic linking, the module look-up
// and module list of the link dialog, whether a document sits in the main
// window, and the picture answers the text engine asks of a text's document.

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

class TProtoEditDoc;

void InstallEditTextHooks();

// The references automatic linking takes in a note's text (UTF-8 or 8-bit):
// a book name with chapter (and verse) that the book names of the edited
// text (else the default text) read as a reference, and each further part of
// a list after it ("John 3:16, 18" gives "John 3:16" and "18").
void FindNoteReferences(TProtoEditDoc* document, const std::string& text,
                        std::vector<std::pair<int32_t, int32_t>>& found);
