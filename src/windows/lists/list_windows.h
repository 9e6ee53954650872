#pragma once
// How the application reaches the verse-list and reference-list windows:
// the commands that make them, the verse-collection menus that fill a
// reference list, and the session and workspace entries of kind 5.

#include <string>
#include <vector>

class TDocument;
class TProtoRefList;
class TVersesDoc;

// The verses of the reference text (or, without one, of the list) in the
// named text: every recycling verse list of the same corpus that is not the
// front document (in its window when windows keep to themselves) switches
// to the text and takes them; without one a new recycling verse list is
// made. Nil when the text does not open or no window took the verses.
TVersesDoc* ShowVersesInWindow(const std::string& moduleName, const std::string& referenceText,
                               const TProtoRefList* list);

// A tool's Scripture links of the field in the source's selection go to
// the first recycling verse list other than the source, which keeps its
// text. Nil when no such window is open (the caller makes a new one).
TVersesDoc* ShowToolLinksInRecyclingList(TDocument* source, int32_t field);

// The verses a pane document's current pane has selected (a last one that
// the selection only touches at its start left out), in its text's
// numbering; the verses bookmarked in that text.
void SelectedPaneVerses(TDocument* document, std::vector<int32_t>& verses);
void BookmarkedPaneVerses(TDocument* document, std::vector<int32_t>& verses);

// Kind 5 windows are reference lists; the application's reference-list,
// verse-collection and show-verses commands open and fill them.
void InstallListWindows();
