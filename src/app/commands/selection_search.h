#pragma once
// What a selection means to a search: the key field of a tool, a typed key
// number turned into a number search, whether a selection is a reference,
// and the research windows a search-all request goes to. The research
// windows belong to the search layer, which installs the hooks below.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

class TDocument;
class TTextChars;
class TWdListArray;
class TWindow;

// The first language-1 field whose name starts "G/K" or "GK " (texts keyed by
// G/K numbers) or "Key" or "Strong" (others) and that passes the text and tool
// pair's own check (nil: every field passes); 0 when none.
int32_t FindKeyField(const TWdListArray& fields, bool gkKeyNumbers,
                     const std::function<bool(int32_t field)>& accepts = nullptr);

// A key of "G" or "H" (either case) and digits only, searched in a tool whose
// header language is 0 (G) or 1 (H): the bare number without leading zeros
// (one digit kept). False for anything else.
bool KeyToNumberSearch(const std::u16string& key, int16_t toolHeaderLanguage, std::u16string& number);
// The field a number search goes to: the first whose name holds "Number" and
// "G/K" when there is one, else the first holding "Number"; 0 when none.
int32_t NumberField(const TWdListArray& fields);
// The first language-3 field whose name holds "aramaic" in any case; 0 when none.
int32_t AramaicField(const TWdListArray& fields);

// A selection of characters [start, end) with each character's reference
// flag. Mixed flags are trimmed of up to 3 blanks (space or byte 202) at the
// end, then up to 4 at the start, and looked at again.
struct TReferenceSelection {
  bool isReference = false;  // the flag of the last character looked at
  bool mixed = false;
  // The trimmed range when trimming made it uniform, else the given one.
  int32_t start = 0;
  int32_t end = 0;
};
TReferenceSelection ClassifyReferenceSelection(const std::string& text, const std::vector<bool>& isRef,
                                               int32_t start, int32_t end);

// One research window, seen from the application core.
class TResearchWindow {
 public:
  virtual ~TResearchWindow() = default;
  virtual bool Recycling() const = 0;
  virtual std::u16string Name() const = 0;
  virtual int16_t Kind() const = 0;
  virtual std::u16string ScopeText() const = 0;  // its item 2
  virtual void SetScope(const std::u16string& scope) = 0;
  virtual void SetKind(int16_t kind) = 0;
  // Takes the name and text and runs the search; answers whether the window
  // was left changed (the run failed).
  virtual bool Run(const std::u16string& name, const std::u16string& text) = 0;
  virtual bool OnScreen() const = 0;
  virtual void BringToFront() = 0;
  virtual TDocument* Document() = 0;
};

struct TResearchHooks {
  // The research windows of the workspace (nil: of all windows).
  void (*researchWindows)(TWindow* workspace, std::vector<TResearchWindow*>& out) = nullptr;
  // A new research window running the text; nil when it could not be made.
  // It is shown unless it was left changed, which removes it again.
  TResearchWindow* (*newResearchWindow)(const std::u16string& name, const std::u16string& text,
                                        const std::u16string& scope, int16_t kind, int16_t titleIndex) = nullptr;
  bool (*memoryAvailable)(int32_t kilobytes) = nullptr;  // nil: available
  bool (*backgroundSearchBusy)() = nullptr;
  void (*rebuildSearchCaches)() = nullptr;
  void (*rebuildSearchModuleList)() = nullptr;
  // Look-ups limited to the caller's window.
  bool (*sameWindowOnly)() = nullptr;
};
extern TResearchHooks gResearchHooks;

// Runs the search in every recycling research window that matches (by the
// title of list 500 when titleIndex > 0, else by kind and scope) or in a new
// one. ok turns false when a run leaves its window changed and stays false.
void RunSearchAll(TWindow* workspace, bool& ok, std::vector<TDocument*>* list, const std::u16string& name,
                  const std::u16string& text, const std::u16string& scope, int16_t kind, int16_t titleIndex);
// Rebuilds the research caches, or says the background search is busy.
void OpenResearch(TDocument* document);

// Starts an empty research window whose scope is the text, in the default
// research kind, with the research window's default title.
void SearchAllForText(const std::u16string& scope);

// ---- what a selection means --------------------------------------------------

// The module a pane document's current pane shows.
struct TPaneModuleFacts {
  std::string name;
  bool isTool = false;
  bool isText = false;
  int16_t language = 1;
  bool unicode = false;
  bool tagged = false;      // header flag bit 0
  bool keyNumbers = false;  // header flag bit 10
  bool gkKeyNumbers = false;
};

// A tool as a key-number search sees it.
struct TToolFacts {
  const TWdListArray* fields = nullptr;  // nil: no fields
  int16_t headerLanguage = 0;
  bool unicode = false;
  // The tool's field for the entries 1 (Latin text), 2 (Greek), 3 (Hebrew); 0 none.
  int32_t entryFields[3] = {0, 0, 0};
  // Whether a field's word list is empty (such a field counts as none).
  bool (*fieldEmpty)(const std::string& tool, int32_t field) = nullptr;
};

// The entry under a selection, as the entry look-up reads it.
enum class EEntryRead { kRead, kNone, kUnreadable };

struct TSelectionHooks {
  // The module of the document's current pane (false: not a pane document,
  // or its pane shows none).
  bool (*paneModule)(TDocument* document, TPaneModuleFacts& facts) = nullptr;
  // The entry number of the unit under the selection start.
  EEntryRead (*entryAtSelection)(TDocument* document, int32_t& entry) = nullptr;
  // The search text of the selection into the buffer (with its two flags);
  // false when none could be built.
  bool (*buildSearchText)(TDocument* document, TTextChars& buffer, int16_t option, bool fromSelection,
                          int32_t hebrewField, int32_t greekField, bool toolUnicode) = nullptr;
  // The selected word's key into the buffer; false when it has none.
  // hebrew tells the key's language.
  bool (*selectedKey)(TDocument* document, TTextChars& buffer, bool& hebrew) = nullptr;
  // The text and tool pair's own check of a key field (nil: every field passes).
  bool (*keyFieldAccepted)(const std::string& text, const std::string& tool, int32_t field) = nullptr;
  // A tool by name (as a user tool or a tool); false when it is not there or
  // its loaded-module list has a change pending.
  bool (*toolFacts)(const std::string& tool, TToolFacts& facts) = nullptr;
  // Research windows: the default kind of the research settings, and a new
  // empty one with the scope (shown and selected).
  int16_t (*defaultResearchKind)() = nullptr;
  void (*newEmptyResearchWindow)(const std::u16string& scope, int16_t kind) = nullptr;
};
extern TSelectionHooks gSelectionHooks;

// The entry the selection lies in: a text pane answers its language code.
// Unreadable: alert 7003/37 with the module (pane documents) or 7003/58;
// none: a beep. unicode is the pane module's flag.
bool GetSelectionEntry(TDocument* document, int32_t& entry, bool& unicode);
// For a pane whose module has key numbers: whether a search text can be
// built from the selection, and the builder's two flags.
bool GetSelectionSearchText(TDocument* document, bool& hebrew, bool& secondFlag);
// The tool field for a key-number search of the selection and the search
// text in buffer. Without a field, alert 7003/34 with alertText when
// alertFlag is set; a search text that could not be built sets alertFlag.
bool SearchKeyNumber(TDocument* document, const std::string& tool, int16_t option, bool fromSelection,
                     TTextChars& buffer, int32_t& entry, int32_t& field, const std::string& alertText,
                     bool& alertFlag);
