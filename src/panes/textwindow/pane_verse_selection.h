#pragma once
// What the copy commands learn of a pane window's selection: the verses of
// the window's list that the current pane's selection touches (or the whole
// list while the entry box holds the selection), and the kind of the current
// pane. Installed into the application core's copy hooks.

#include <cstdint>
#include <string>

class TDocument;
class TPaneText;
class TUserTextGrp;
struct TVerseSelection;

// False for a document without panes or without a verse list.
bool PaneVerseSelection(TDocument* document, TVerseSelection& selection);
// The kind of the document's current pane, 0 without one.
int16_t CurrentPaneKindOf(TDocument* document);
// The current pane's text when it is the document's active text and holds a
// selection; nil otherwise.
TPaneText* SelectedPaneText(TDocument* document);

// The characters of a verse (list position) as the pane shows it, labels and
// headings included; false when its row is not loaded.
bool ShownVerseChars(const TUserTextGrp& text, int32_t verse, std::string& chars);

void InstallPaneVerseSelection();
void RemovePaneVerseSelection();
