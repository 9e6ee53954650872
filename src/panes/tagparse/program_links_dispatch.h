#pragma once
// Program links ("quorva://verb/module;params?query#scroll" and the web form):
// each verb only prepares its arguments and asks the application to open the
// document, run the search or show the alert.
//
// Links come from anywhere (web pages, other programs, the command line), so
// the maintenance verbs ("filer", "debug") act only after the user agrees to
// an alert naming what the link asks for, and tutorial and workspace names
// are looked up among the installed ones, never used as a path.

#include <cstdint>
#include <string>
#include <vector>

class TObj;

// Services of later layers (study, atlas, timeline, research) the dispatch
// calls; nil ones act as "none" or "not available".
struct TProgramLinkHooks {
  // Word index: the entry numbers and headwords of a word; exact tells
  // whether a headword equalled it. A qualifier the word ends in is taken off
  // it, so the headwords compare with the word itself. False when the index
  // is not there.
  bool (*findWordIndexEntries)(std::u16string& word, std::vector<int32_t>& entries,
                               std::vector<std::u16string>& headwords, bool& exact) = nullptr;
  // The tool (MacRoman name) holding the index entry and its entry text.
  bool (*toolForIndexEntry)(int32_t entry, std::string& toolName, std::u16string& entryText) = nullptr;
  // Research set titles in menu order (the first is the default set).
  std::vector<std::u16string> (*researchSetTitles)() = nullptr;
  // Nil: the program's fixed numbering of the research kinds.
  int32_t (*languageToResearchKind)(int16_t language) = nullptr;
  int32_t (*researchKindOfListPosition)(int32_t position) = nullptr;
  // Runs the research; nil: the application core's research windows.
  void (*runResearch)(const std::u16string& query, const std::u16string& setName, int32_t kind) = nullptr;
  // Nil: the application's answer to knIsTimelineInstalled; for the atlas
  // the installed-maps setting alone.
  bool (*timelineAvailable)(bool flag) = nullptr;
  bool (*atlasAvailable)(bool flag) = nullptr;
  // The names of the user notes and user tool files (they keep underscores).
  bool (*isUserFileName)(const std::string& name) = nullptr;
  // The test exceptions; nil: the foundation's own.
  void (*raiseTestException)() = nullptr;
  void (*raiseTestExceptionInThread)() = nullptr;
  // Installed tutorial names (nil: the tutorials menu's offered list).
  bool (*findTutorial)(const std::u16string& name, std::u16string& installedName) = nullptr;
  // Favourite workspace names (nil: the stems of the favourite paths).
  std::vector<std::u16string> (*favoriteWorkspaceNames)() = nullptr;
  // Whether an open window has that title (nil: the application's windows).
  bool (*isOpenWindowTitle)(const std::u16string& title) = nullptr;
  // The Ctrl key (nil: the platform's key state).
  bool (*controlKeyDown)() = nullptr;
};
extern TProgramLinkHooks gProgramLinkHooks;

// String lists the dispatch reads.
inline constexpr int16_t kLinkWordsList = 10620;
inline constexpr int16_t kLinkWordStudy = 7;
inline constexpr int16_t kLinkWordLookup = 8;
inline constexpr int16_t kLinkWordDailyReading = 9;
inline constexpr int16_t kLinkWordTimeline = 12;
inline constexpr int16_t kLinkWordDatabase = 14;
inline constexpr int16_t kResearchKindsList = 9550;
// Questions before a link's maintenance verb runs.
inline constexpr int16_t kLinkQuestionList = 151;
inline constexpr int16_t kLinkResetModulesQuestion = 70;
inline constexpr int16_t kLinkDevModeOnQuestion = 71;
inline constexpr int16_t kLinkDevModeOffQuestion = 72;
inline constexpr int16_t kLinkTestExceptionQuestion = 73;
// Module kinds the application answers for a link's module.
enum : int32_t { kLinkText = 1, kLinkTool = 2, kLinkParallel = 3, kLinkUserTool = 4, kLinkUserNotes = 5 };
// Library item kinds of TApplication::OpenLinkedItem.
enum : int32_t { kLinkedItemText = 1, kLinkedItemTool = 7, kLinkedItemUserTool = 15, kLinkedItemUserNotes = 16 };
// What OpenToolEntry's value asks (the application core's bits).
inline constexpr int32_t kLinkEntryAlerts = 1;
// The web-store search word of the atlas product group.
inline constexpr const char* kAtlasStoreWord = "atlas";

// Parses and carries out one link; silent when it does not parse.
void ProcessProgramLink(std::string link);

// The verbs, callable one by one.
void OpenLinkedModule(std::string module, std::string params, bool read, std::string scroll, std::string query);
bool GetExternalLinkModuleOK(const std::string& module, const std::string& params, const std::string& query,
                             TObj*& moduleObject, int32_t& kind);
// Underscores of a link text become blanks, except those of a Ugaritic
// database reference ("UDB12_3") when the module's name begins "UGAR".
void ConvertLinkUnderscores(const std::string& moduleName, std::string& text);
void OpenLinkedWorkspace(std::u16string name, std::string query);
void OpenLinkedWordStudy(std::u16string word, std::string params);
void OpenLinkedDatabaseSearch(std::string database, std::string scroll);
void RunLinkedResearch(int16_t language, std::string module, std::string query, std::string params);
int32_t GetResearchKindByName(const std::string& name);
void OpenLinkedAtlasPlace(std::string module, std::string params, std::string query);

// Makes knProcessURL, and links typed into a toolbar's search box, reach
// ProcessProgramLink.
void InstallProgramLinkHooks();
