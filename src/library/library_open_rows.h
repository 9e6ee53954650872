#pragma once
// Opening rows of the Library tree: the document each kind of row stands for,
// taken straight to the book, entry or author the search text matched.

#include <cstdint>
#include <string>
#include <vector>

#include "library/library_search.h"

class TDocument;
class TLibraryTree;
class TOrganizeNode;
class TWindow;

// What the opening needs of the Library window; a hidden library leaves the
// window nil and the search off.
struct TLibraryOpenSite {
  TLibraryTree* tree = nullptr;
  bool searchActive = false;    // the search field holds text
  std::u16string searchText;    // the search field's text
  const std::vector<TFindMatchRec>* matches = nullptr;
  int32_t clickSection = 0;     // section of the last pressed row
  bool isPopover = false;
  TWindow* window = nullptr;    // the Library's own window
};

// Opens the item the row stands for (section 1..6 and the row's sub-kind).
void OpenLibraryRow(TOrganizeNode* node, int32_t section, int32_t subKind, const TLibraryOpenSite& site,
                    const std::u16string& name);
// Opens every item below the folder (folders walked, dividers skipped).
void OpenAllInFolder(TOrganizeNode* folder, const TLibraryOpenSite& site);
// The document the Library acts on and its workspace window; nil when none.
void GetTargetDocument(const TLibraryOpenSite& site, TDocument*& document, TWindow*& targetWindow);
