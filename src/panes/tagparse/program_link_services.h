#pragma once
// What program links ask of the library: the word index behind word look-up
// links ("…/word/…?lookup": the English headwords of the key entry table with
// their qualifiers, an entry's line split into its fields, and the installed
// dictionary that holds an entry's headword, which the link opens at that
// entry), and the names of the search-all sets a research link may name.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

class THelpsVersion;
struct TLookupTool;

// At most this many dictionaries are asked for one entry.
inline constexpr size_t kMaxIndexEntryTools = 50;

// The entries (the index's row numbers) whose headword begins with the word,
// and those headwords; a qualifier in parentheses at the word's end (one of
// the program's categories) narrows them and is taken off the word. exact
// tells whether a headword equalled the word. False without the index.
bool FindWordIndexEntries(std::u16string& word, std::vector<int32_t>& entries,
                          std::vector<std::u16string>& headwords, bool& exact);

// The line of an entry: its tab-separated fields; false outside the index.
bool GetWordIndexLine(int32_t entry, std::u16string& line);

// The fields of a line: the headword (title), its qualifier (second name)
// and whatever follows a second tab.
struct TWordIndexLine {
  std::u16string title;
  std::u16string secondName;
  std::u16string rest;
};
TWordIndexLine SplitIndexLine(const std::u16string& line);

// Whether the tool has an article titled with the text (its title list, or
// without one the words of its first field), compared as the tool compares.
bool ToolHoldsTitle(THelpsVersion* tool, const std::u16string& title);

// The first usable dictionary, in library order from the preferred one (the
// first tool when it names none), of which holds answers true; at most
// kMaxIndexEntryTools are asked. False when none does.
bool FindToolForIndexEntry(const std::u16string& title, const std::vector<TLookupTool>& tools,
                           const std::string& preferred,
                           const std::function<bool(const std::string& tool, const std::u16string& title)>& holds,
                           std::string& toolName);

// The stored search-all sets' names in menu order.
std::vector<std::u16string> SearchAllSetTitles();

// The program-link hooks: the word index's entries, the installed dictionary
// that holds an entry with the text to open it at, and the set names.
void InstallProgramLinkServices();
void RemoveProgramLinkServices();
