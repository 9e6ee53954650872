#pragma once
// Opening rows of the Library tree: the document each kind of row stands for,
// taken straight to the book, entry or author the search text matched.

#include <cstdint>
#include <string>
#include <vector>

#include "library/library_search.h"

class TDocument;
class TLibraryCache;
class TLibraryCacheRec;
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
  const TLibraryCache* cache = nullptr;  // the records the matches point into
};

// Opens the item the row stands for (section 1..6 and the row's sub-kind).
void OpenLibraryRow(TOrganizeNode* node, int32_t section, int32_t subKind, const TLibraryOpenSite& site,
                    const std::u16string& name);
// Opens every item below the folder (folders walked, dividers skipped).
void OpenAllInFolder(TOrganizeNode* folder, const TLibraryOpenSite& site);
// The document the Library acts on and its workspace window; nil when none.
void GetTargetDocument(const TLibraryOpenSite& site, TDocument*& document, TWindow*& targetWindow);

// The match listed for the node; nil when none.
const TFindMatchRec* FindMatchOfNode(const TLibraryOpenSite& site, const TOrganizeNode* node);
// The entry name the search text stands for in a tool's or text's record:
// a blank as second character is dropped ("1 Jn" looks up "1Jn"); without
// an exact key the entry at the insertion place. Empty when the record has
// no entries.
std::string MatchedEntryName(const TLibraryCacheRec& record, std::string searchText);
// A text search window runs the entry name, a tool window searches its first
// field for it; other documents stay as they are.
void OpenAtMatchedEntry(TDocument* document, const TFindMatchRec& match, const TLibraryOpenSite& site);

// The searches that find an author's works in a tool: as written, with the
// parts around ", " swapped, every word required, the matched word alone.
// Empty when the search text does not occur in the author entry.
std::vector<std::string> AuthorSearchAttempts(const std::string& author, const std::string& searchText);
// What the author search asks of a tool window.
class TAuthorSearchSite {
 public:
  virtual ~TAuthorSearchSite() = default;
  virtual bool HasAuthorField() = 0;
  // Searches the AUTHOR field; false when nothing was found.
  virtual bool SearchAuthorField(const std::string& text) = 0;
  virtual void SaveFieldAndPosition() = 0;
  // Back to the saved field (its entry cleared) and position.
  virtual void RestoreFieldAndPosition() = 0;
};
void SearchAuthorInTool(TAuthorSearchSite& tool, const TFindMatchRec& match, const TLibraryOpenSite& site);
// The attempts in turn until one finds; none found: back where it was.
void RunAuthorSearch(TAuthorSearchSite& tool, const std::string& author, const std::string& searchText);
