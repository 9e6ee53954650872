#pragma once
// The lists and pop-up menus the main start-up step makes from the string
// lists: the search-command names and their menu, the book-name lists and
// the reference-word dictionary, the search-scope names, the syntax database
// names, and the empty pop-up menus later steps fill.

#include <cstdint>
#include <map>
#include <string>
#include <vector>

class TFile;

struct TCoreStringLists {
  // 23 names: "<" + word + ">" for 1-7, "[" + word + "]" for 8-23, "-" kept.
  std::vector<std::u16string> searchCommands;
  std::vector<std::u16string> bookNames;       // list 14303, 1-90
  std::vector<std::u16string> otherBookNames;  // list 14305, 1-90
  std::map<std::u16string, std::u16string> referenceWords;  // list 14306 pairs
  std::vector<std::u16string> searchScopes;    // list 9410, 1-6
  // The named search ranges: list 9000 entry 30 first, then the file's.
  std::vector<std::u16string> rangeNames;
  std::vector<std::string> rangeDefinitions;   // one per name after the first
};
// Empty before the main start-up step.
TCoreStringLists& CoreStringLists();
void LoadCoreStringLists();

// The search-command name of an entry of list 10800 (1-based).
std::u16string SearchCommandNameOf(int16_t entry, const std::u16string& word);

// The list name of a syntax database: "_diagram" for a diagram document
// (its name ending in the diagram suffix), "_<n>" for Hebrew database n.
std::string SyntaxDatabaseListName(const std::string& name, const std::u16string& documentName,
                                   const std::u16string& diagramSuffix, int32_t hebrewDatabase);

// The named search ranges of their settings file in the folder; a file without any is
// given the program's default ranges first.
void LoadSearchRanges(const TFile* preferencesFolder);

// The recent modules from their settings file in the folder (at most the list's length);
// a file that cannot be read gives an empty list. Released at shut-down.
void LoadRecentModules(const TFile* preferencesFolder);
void ReleaseRecentModules();

// Makes the start-up's pop-up menus (each once), the search-command menu's
// items and the 13 items of menu 3001.
void MakeStartupPopupMenus();
