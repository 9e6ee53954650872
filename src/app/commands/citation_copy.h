#pragma once
// Copying the selected verses of a text or search window, plain or with a
// reference citation, and a selected tool passage with its citation, to the
// clipboard or into a fragment a paper supplies. The panes, the verse text
// and the citation makers belong to later layers, which install the hooks.

#include <cstdint>

class TDocument;
class TSingleVerse;

// The verses a selection touches, as the document layer sees them.
struct TVerseSelection {
  int32_t verseCount = 0;      // verses of the document's list (0: no list)
  bool entryBoxHolds = false;  // the entry box holds the selection
  int32_t first = 0;           // first and last verse touched (list positions)
  int32_t last = 0;
  int32_t endOffset = 0;       // where the selection ends in its last verse
  bool firstPartBlank = false; // selected part of the first verse: blanks and returns only
  bool lastPartBlank = false;  // the same for the last verse
};

struct TVerseRange {
  int32_t first = 0;  // 0: nothing to copy
  int32_t last = 0;
};
// The verses a copy takes: every verse when the entry box holds the
// selection; otherwise the touched ones, less a last verse the selection only
// reaches at its start (plain) or first and last verses whose selected part is
// blank (with citation).
TVerseRange ChooseVerseRange(const TVerseSelection& selection, bool withCitation);

// What a tool passage copy does beyond its text, from the citation settings.
struct TToolCitationCopy {
  bool citationOnly = false;
  bool hideSuperscripts = false;
  bool withLocationLink = false;
  int32_t linkShift = 0;       // the bibliography prefix moves the link's start
  bool asFootnote = false;     // to the clipboard: a footnote, else appended
  int16_t paperMode = 2;       // into a target: 0 a footnote of the paper, 2 appended
  bool fromSearchAll = false;  // the selection is a hit of a search-all window
};

struct TCitationCopyHooks {
  bool (*verseSelection)(TDocument* document, TVerseSelection& selection) = nullptr;
  // The kind of the document's current pane (0 for other documents).
  int16_t (*currentPaneKind)(TDocument* document) = nullptr;
  void (*copyVersesWithCitation)(TDocument* document, TSingleVerse* target, bool citationOnly,
                                 const TVerseRange& range, bool fullBookNames, bool splitAtGaps) = nullptr;
  void (*copyVersesPlain)(TDocument* document, const TVerseRange& range, bool fullBookNames) = nullptr;
  void (*copyToolPassage)(TDocument* document, TSingleVerse* target, TSingleVerse* paper,
                          const TToolCitationCopy& how) = nullptr;
};
extern TCitationCopyHooks gCitationCopyHooks;

// Nothing happens for a document without verses; verses with citation while
// the entry box holds the selection are refused (alert 7500/105).
void CopySelectionToPaper(TDocument* document, TSingleVerse* target, bool citationOnly, bool withCitation);
// Text panes copy their verses with citation; tool panes (2, 3) and search-all
// windows (kind 15) their passage; other documents nothing.
void CopyWithCitation(TDocument* document, TSingleVerse* target, bool citationOnly, TSingleVerse* paper);

// Raises one of the copy flags of the text export while a copy runs.
class TScopedCopyFlag {
 public:
  explicit TScopedCopyFlag(bool& flag) : fFlag(flag), fWas(flag) { fFlag = true; }
  ~TScopedCopyFlag() { fFlag = fWas; }
  TScopedCopyFlag(const TScopedCopyFlag&) = delete;
  TScopedCopyFlag& operator=(const TScopedCopyFlag&) = delete;

 private:
  bool& fFlag;
  bool fWas;
};
