#pragma once
// Searching the Library: the search field's text turns the tree into a flat
// list of matching rows. Rows are matched by name or by what the library
// cache keeps about their modules (titles, authors, publishers, information
// strings, book and entry keys), in one of ten search modes.

#include <atomic>
#include <cstdint>
#include <string>
#include <unordered_set>
#include <vector>

#include "library/library_cache.h"

class TLibraryTree;
class TOrganizeNode;
class TStrArray;

// Search modes (the entries of the field's pop-up).
inline constexpr int32_t kSearchAllModes = 1;
inline constexpr int32_t kSearchNameWords = 2;
inline constexpr int32_t kSearchName = 3;
inline constexpr int32_t kSearchStoredTitle = 4;
inline constexpr int32_t kSearchModuleTitle = 5;
inline constexpr int32_t kSearchAuthor = 6;
inline constexpr int32_t kSearchPublisher = 7;
inline constexpr int32_t kSearchInfoStrings = 8;
inline constexpr int32_t kSearchTextKeys = 9;
inline constexpr int32_t kSearchToolKeys = 10;

// One row found: the row, the cache record that matched (0 for a name match)
// and the mode that matched.
struct TFindMatchRec {
  TOrganizeNode* fNode = nullptr;
  int32_t fCacheIndex = 0;
  int32_t fMode = 0;
};

// The field's text upper-cased and trimmed of blanks; apostrophe := whether
// it holds an apostrophe, whose other typed forms become U+0027.
std::u16string PrepareSearchText(const std::u16string& fieldText, bool& apostrophe);
// Every search word (cut at blanks and hyphens) equals or begins a word of
// the candidate, in order. Both MacRoman; the candidate is folded here.
bool MatchSearchWords(const std::string& searchText, const std::string& candidate, bool apostrophe);
// The sorted list holds the text or an entry beginning with it (ignoring case
// and accents); failing that, the same for text2 when it is not empty.
bool MatchSortedList(const TStrArray* list, const std::string& text, const std::string& text2);
// The value of the first "<author>" (kind 6, "<editor>" too) or "<publisher>"
// (kind 7) line of a bibliography entry's text; empty when none.
std::string GetCreditLine(int32_t kind, const std::string& text);

// Gives the row and every row below it its first cache index and record count.
void AttachCacheRanges(TOrganizeNode* row, const TLibraryCache& cache);
// Makes the missing cache records of the row and every row below it; the walk
// of a folder's children ends once the job is asked to stop.
void FillCacheForRow(TOrganizeNode* row, TLibraryCache& cache, const TLibraryCacheRecordMaker& maker,
                     const TThreadData& job);

// The search of one Library tree. The window keeps one and calls
// ApplySearchFilter with its field's text whenever that text changes.
class TLibrarySearch {
 public:
  // Without a maker the cache's own module reader makes missing records.
  TLibrarySearch(TLibraryTree& tree, TLibraryCache* cache, TLibraryCacheRecordMaker maker = nullptr);

  // What the window does after a call.
  struct TFilterResult {
    bool relayout = false;         // the result list changed: lay out and redraw
    bool scrollToTop = false;      // the field holds text
    TOrganizeNode* revealed = nullptr;  // emptied: scroll to this row
  };
  TFilterResult ApplySearchFilter(const std::u16string& fieldText);
  // Another mode (1..10) searches the same text again at the next call.
  void SetSearchMode(int32_t mode);
  // One matching pass over the searched sections, appending to fFindMatches.
  void FindInSections(int32_t mode, const std::u16string& text, bool apostrophe, bool allModes);
  // The field was emptied: opens the folders above every selected result row
  // and clears the list; answers the first selected result row.
  TOrganizeNode* RevealSelectedMatches();
  // Makes sure every module row of sections 2 to 6 has cache records, and
  // gives every row its current record range.
  void FillLibraryCache();

  // The cache the matches' record indexes point into.
  const TLibraryCache* Cache() const { return fCache; }

  std::vector<TFindMatchRec> fFindMatches;
  int32_t fSearchMode = kSearchAllModes;

 private:
  void WalkNode(TOrganizeNode* node, int32_t mode, bool allModes, bool asRow);
  void MatchRow(TOrganizeNode* row, int32_t mode);
  void Append(TOrganizeNode* row, int32_t cacheIndex, int32_t mode);

  TLibraryTree& fTree;
  TLibraryCache* fCache;
  TLibraryCacheRecordMaker fMaker;
  // The text of the pass under way, in both forms.
  std::u16string fText;
  std::string fMacText;
  std::string fMacText2;
  bool fInMacRoman = false;
  bool fApostrophe = false;
  // The rows of fFindMatches, so that passes over every mode skip them fast.
  std::unordered_set<const TOrganizeNode*> fListed;
};
