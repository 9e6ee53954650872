#pragma once
// What the search engine needs of the document it searches for, and the state
// of one search run. The engine runs on the main thread for a search tab and
// on workers for research, so nothing of a run lives in globals: the run
// context travels with the parse and the scan.

#include <atomic>
#include <cstdint>
#include <string>
#include <vector>

#include "text/user/error_record.h"

class TRefList;
class TVsGroupArray;
class TVsTable;
class TWordStreamCache;
class TSubSearchWaitUI;
class TParseUnit;
class TProtoVersion;

// Document kinds the engine tells apart.
inline constexpr int16_t kSearchTabKind = 1;
inline constexpr int16_t kSearchConstructKind = 2;
inline constexpr int16_t kReferenceWindowKind = 5;
inline constexpr int16_t kToolSearchKind = 6;
inline constexpr int16_t kSearchParallelKind = 7;
inline constexpr int16_t kVerseListWindowKind = 8;
inline constexpr int16_t kSearchUserToolKind = 17;

// Search types of a search tab.
inline constexpr int32_t kSearchVerses = 1;
inline constexpr int32_t kSearchWords = 2;
inline constexpr int32_t kSearchFlex = 3;
inline constexpr int32_t kSearchPericopes = 4;

// The code that ends a search without a message (the user cancelled).
inline constexpr int16_t kSearchCancelled = -10000;

// Errors of list 7000 that the engine adds to the language's own.
inline constexpr int16_t kModuleReadErrorIndex = 240;   // the module's words could not be read
inline constexpr int16_t kNotSearchableIndex = 241;     // an item this engine does not search yet
inline constexpr int16_t kEntryTooLongIndex = 242;      // an entry over 32,767 bytes
inline constexpr int16_t kSearchMemoryIndex = 243;      // the memory for the hits was refused
inline constexpr int16_t kNoDisplayTextIndex = 151;     // punctuation asked of a text without display text
inline constexpr int32_t kMaxEntryLength = 32767;

// The searching document as the engine sees it. The search tab and the tool
// windows implement it; tests use a small fake.
class TSearchDocument {
 public:
  virtual ~TSearchDocument() = default;
  virtual int16_t GetDocKind() const { return kSearchTabKind; }
  virtual int32_t GetSearchType() const { return kSearchWords; }
  // 0 verse, 1 chapter, 2 book.
  virtual int16_t GetScope() const { return 0; }
  // The option mode of a search tab: 3 tests each verse sentence by sentence.
  virtual int16_t GetOptionMode() const { return 1; }
  // Units are verses (not sentences).
  virtual bool UsesVerseUnits() const { return true; }
  // The unit table the scope counts in (verse or sentence table); nil: the text's verse table.
  virtual const TVsTable* GetUnitTable() const { return nullptr; }
  virtual bool FlexTypeChanged() const { return false; }
  virtual bool RunsQuietly() const { return false; }
  virtual std::string GetName() const { return std::string(); }
  // The search range as verse ranges; nil or empty: the whole text.
  virtual const TVsGroupArray* GetSearchRange() const { return nullptr; }
  virtual TError& GetError() = 0;
  // Shows the error in the record (selects its range unless runFlag).
  virtual void ShowEntryError(bool runFlag, bool equalsFlag, int16_t searchField) {}
  virtual void ShowAlert(int16_t list, int16_t index, const std::string& insert) {}
  virtual void Beep() {}
  // The document's copy of its text's word streams, kept across searches; nil: read the file.
  virtual TWordStreamCache* GetWordCache() { return nullptr; }
  // The open window of that name (this document's window first, then the
  // program's); nil when none.
  virtual TSearchDocument* FindDocumentForSearch(const std::string& name) { return nullptr; }
  // The verses this window shows as its result (of its own text); nil: none.
  virtual const TRefList* GetResultRefs() const { return nullptr; }
  // Bring the window forward (before an alert about it).
  virtual void ShowInWindow() {}
  // The module this window searches or shows; nil when it has none.
  virtual TProtoVersion* GetVersion() const { return nullptr; }
  // Whether this window's text is of a language the module covers.
  virtual bool UsesModuleLanguage(const TProtoVersion* module) const { return false; }
  // The searched text's pericope-title tool and its title field; false: the
  // text has no titles.
  virtual bool GetPericopeTitleTool(std::string& tool, int32_t& field) const { return false; }
  // How this document waits for a sub-search on its thread; nil: it cannot.
  virtual TSubSearchWaitUI* GetSubSearchWait() { return nullptr; }
  // The texts whose words a word map pairs with the hit words, for the
  // statistics (at most 32 are used).
  virtual std::vector<std::string> GetMappedTexts() const { return {}; }
  // Runs the open construct window of that name as a search for this
  // document: its tree (the caller owns it), or nil with found false when no
  // construct window has the name, or failed when it refused (it showed why).
  // False: constructs cannot be run from here.
  virtual bool CanRunConstructs() const { return false; }
  virtual TParseUnit* RunConstructWindow(const std::string& name, bool& found, bool& failed) {
    found = false;
    failed = false;
    return nullptr;
  }
};

// Why a run ended without a result.
enum class ESearchFailure : int16_t {
  kNone = 0,
  kCancelled,    // the user cancelled: nothing is shown
  kMemory,       // the application refused the memory the run needs
  kReadError,    // the module could not be read
  kSearchError,  // an error of the entry, already in the document's record
};

// The state of one run, handed down through the parse and the scan.
struct TSearchRun {
  // The user started the run: the first error is shown, later ones beep.
  bool fReportErrors = true;
  // A construct item error was shown in this run.
  bool fErrorShown = false;
  // Polled by the scan; set from any thread to stop the run.
  const std::atomic<bool>* fCancel = nullptr;
  // Asked once per 500 hits of a term; nil: memory is there.
  bool (*fCheckMemory)(int32_t kilobytes) = nullptr;
  ESearchFailure fFailure = ESearchFailure::kNone;
  // The tree goes on to another search, which scans it again: the final
  // pass keeps what the scan of the tree needs (the word sets).
  bool fTreeHandedOn = false;
  // The syntax database a Hebrew construct searches with (0, 3 or 4); -1: the text's own.
  int16_t fHebrewSyntaxChoice = -1;
  // Told how far the scan is (value of span, throttled); false cancels the
  // run. The search tab shows it once a scan takes long; workers pass it to their job.
  bool (*fProgress)(void* context, int32_t value, int32_t span) = nullptr;
  void* fProgressContext = nullptr;

  bool CancelRequested() const { return fCancel != nullptr && fCancel->load(std::memory_order_relaxed); }
  void Fail(ESearchFailure failure) {
    if (fFailure == ESearchFailure::kNone) fFailure = failure;
  }
};

// Writes an error of list 7000 into the document's record.
void PostSearchError(TSearchDocument* doc, int16_t index, int32_t start, int32_t end,
                     const std::string& insert, int32_t value = 0);
