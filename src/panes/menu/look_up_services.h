#pragma once
// What the look-ups of a selected text read from the pane layer: the
// document's selected text (a pane's selection first, else the document's
// own text), the selected word of a text pane and the user's external web
// sites.

#include <cstdint>
#include <string>

class TDocument;

// The selected text of the document and the language of the module it
// comes from (1 outside a pane); false when nothing is selected.
bool LookUpSelectedText(TDocument* document, std::u16string& text, int16_t& language);

void InstallLookUpServices();
void RemoveLookUpServices();
