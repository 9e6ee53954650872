#pragma once
// The suggestions under a search or tool window's entry while the user
// types: search commands, grammatical tags, book names and words of the
// module's word lists that complete the word being typed. The rows go into
// the entry's quick-entry box (item 263); choosing one is the box's business.

#include <cstdint>
#include <string>
#include <vector>

class TEntryDoc;
class TProtoVersion;
class TProtoWordList;
class TQuickEntryArray;

// Row categories; a group opens with a separator (0) and a heading row.
enum : int16_t {
  kQuickSeparator = 0,
  kQuickCommands = 1,
  kQuickTags = 2,
  kQuickBooks = 3,
  kQuickWords = 4,
  kQuickSpelledForms = 5,
  kQuickNearbyWords = 6,
};

// The headings of the groups (entry = category) and the command
// descriptions beside command rows.
inline constexpr int16_t kQuickEntryHeadingList = 2839;
inline constexpr int16_t kQuickEntryCommandLabelList = 2806;
inline constexpr int32_t kMaxSpelledForms = 5;

// A playing tutorial step whose options hold "noQuickEntry" sets this; the
// tutorial player is not built yet (listed in src/app/wiring/README.md).
extern bool gQuickEntrySuppressed;

// Where the word being typed starts in the text (its end is the text's end).
int32_t QuickEntryWordStart(const std::string& text, int16_t language);
// 0 books and words, 1 books only, 2 words only.
int16_t DetectEntryMode(const std::string& text, int16_t language, bool toolWindow, bool scriptureField,
                        bool usesModuleLanguage);
// An open "<" or "[" that no ")", ">" or "]" after it closes (a bracket as
// the last character opens nothing yet).
bool IsInsideBrackets(const std::string& text);
// The smallest prefix that sorts after every word beginning with the prefix
// in the language's letter order; empty: the words run to the end of the
// list. lastCarriesOnly: only Hebrew, Syriac, paleo-Hebrew and Arabic carry
// over their last letter (the spelled forms' walk).
std::string NextWordPrefix(const std::string& prefix, int16_t language, bool lastCarriesOnly = false);

// What the list is built from; the window fills it.
struct TQuickEntryInput {
  std::string text;            // the active entry's bytes
  int32_t caret = 0;
  int16_t docKind = 0;         // 1 search window, 6 tool window
  int32_t searchType = 0;
  bool usesModuleLanguage = false;
  TProtoVersion* module = nullptr;
  // A tool window's active entry: its field's list, language and kind.
  bool hasActiveField = false;
  TProtoWordList* fieldList = nullptr;
  int16_t fieldLanguage = 1;
  bool scriptureField = false;
  // The search commands the window offers.
  std::vector<int16_t> commandCodes;
};

// Rebuilds rows; selected is the row to select, counted over rows with a
// text (0: none).
void BuildQuickEntryRows(const TQuickEntryInput& input, TQuickEntryArray& rows, int32_t& selected);

// The search commands a window of the kind offers in its entry.
std::vector<int16_t> QuickEntryCommandCodes(int16_t docKind);

// Rebuilds the document's list and shows it, or hides it when empty.
void ShowQuickEntry(TEntryDoc* document);
// Queues the document's ShowQuickEntry unless the setting "hidequickentry"
// is on or a tutorial step switched the list off.
void RefreshQuickEntry(TEntryDoc* document);
