#pragma once
// The decisions of the amplify commands that do not depend on the windows
// doing the searching: which open search window may take a request, how a
// failed word search is retried as a verse search, how a text is narrowed
// when a search finds nothing, and which tools an amplify by index asks.

#include <cstdint>
#include <string>
#include <vector>

class TDocument;
class TWindow;

// An open search window as a candidate for a request.
struct TSearchCandidate {
  bool recycling = false;
  std::string module;
  TWindow* window = nullptr;
  bool usesModuleLanguage = false;
  int16_t searchField = 0;
  int16_t searchType = 0;    // 1 verses, 2 words, 3 ...
  int16_t rangeChoice = 1;   // 1 the whole text
};

// The request and where it came from.
struct TSearchRequest {
  std::string module;
  int16_t searchField = 0;    // 1-7 word searches, 8 and above verses, 0 any
  TWindow* callerWindow = nullptr;
  bool limitToCaller = false; // the caller is a workspace and look-ups stay in it
  // The source is a search window in verse mode whose entry is empty or "*".
  bool sourceIsEmptyVerseSearch = false;
};

bool SearchWindowTakes(const TSearchCandidate& candidate, const TSearchRequest& request);

// Whether a word search left without a result is tried again as a verse
// search: not for texts beginning with a double quote or "+" (also after
// one parenthesis).
bool RetriesAsVerseSearch(const std::u16string& text);
// The text of that retry: " *" after a digit becomes ":", any other " *"
// becomes ". ".
std::u16string VerseSearchRetryText(const std::u16string& text);

// The proximity distance for a text of that many words (0: too few words).
int32_t ProximityDistance(int32_t words);
// The text cut before the character preceding the first search-command
// name; unchanged when the name is not in it.
bool CutBeforeSearchCommand(std::u16string& text, const std::u16string& commandName);

// One entry of the tool list.
struct TAmplifyToolEntry {
  std::string name;
  int16_t language = 0;
  bool folderOrDivider = false;
};
enum EToolAmplify { kToolAmplifyNone, kToolAmplifyFound, kToolAmplifyStop };
// Asks the tools from the named one (or the first of language 2) on, at most
// 21 entries, until one yields a window or asks to stop. Answers the result;
// lastName is the last tool asked and started whether there was a tool to
// start from.
EToolAmplify AmplifyByToolIndex(const std::vector<TAmplifyToolEntry>& tools, const std::string& name,
                                EToolAmplify (*ask)(const TAmplifyToolEntry& tool, void* data), void* data,
                                std::string& lastName, bool& started);

struct TAmplifyByIndexHooks {
  void (*toolList)(std::vector<TAmplifyToolEntry>& tools) = nullptr;
  EToolAmplify (*amplifyWithTool)(TDocument* document, const std::string& tool) = nullptr;
};
extern TAmplifyByIndexHooks gAmplifyByIndexHooks;
// Without a tool to start from an error beep; when no tool found anything,
// alert 7012/30 names the last one (not for a timeline).
void AmplifyToModuleByIndex(TDocument* document, const std::string& toolName);

// ---- the last item of the text amplify menus ----------------------------------

// The routine of the later layers that fits the document's kind: entries
// (kinds 3, 13, 19), places (10, 18) or the selection (any other).
enum ETextAmplifyRoutine { kAmplifyEntryToText, kAmplifyPlaceToText, kAmplifySelectionToText };
ETextAmplifyRoutine TextAmplifyRoutineFor(int16_t docKind);

// The same for the named searches: entries (3, 13, 16, 19), places (10,
// 18), web pages (22) or the selection.
enum ENamedSearchRoutine { kNamedSearchFromEntry, kNamedSearchFromPlace, kNamedSearchFromWebPage,
                           kNamedSearchFromSelection };
ENamedSearchRoutine NamedSearchRoutineFor(int16_t docKind);

struct TTextAmplifyHooks {
  // The text library list in its order (folders and dividers marked).
  void (*textList)(std::vector<TAmplifyToolEntry>& texts) = nullptr;
  // Searches the document's selection in the text without reporting
  // failures; handled ends the run, success is remembered.
  void (*amplifyToText)(ETextAmplifyRoutine routine, TDocument* document, const std::string& text, bool shift,
                        bool alt, bool& handled, bool& success) = nullptr;
  void (*namedSearch)(ENamedSearchRoutine routine, TDocument* document, const std::u16string& entry, bool shift,
                      bool alt) = nullptr;
};
extern TTextAmplifyHooks gTextAmplifyHooks;

// Searches the installed texts of the language one after another until one
// handles the selection; alert 7000/116 when none handled it or succeeded.
void AmplifyLanguageTexts(TDocument* document, int16_t language, bool shift, bool alt);
// A named search of the search-group entry with the routine of the document's kind.
void NamedSearch(TDocument* document, const std::u16string& entry, bool shift, bool alt);
