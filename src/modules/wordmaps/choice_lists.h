#pragma once
// Choice lists mirror the library's folders and dividers for pop-up menus and
// dialogs. After filtering, these steps remove the dividers and folders that
// the filter left empty or redundant.

#include <cstdint>
#include <string>

class TFolderArray;
class TIntArray;
class TStrArray;
class TUStrArray;

// Removes entry index (1-based; its record freed) and its text.
void DeleteChoiceListEntry(int32_t index, int16_t& count, TStrArray& names, TFolderArray& entries);
// Drops a divider that is first or last, follows a divider or a folder, or
// precedes another divider.
void PruneChoiceListDividers(int16_t& count, TStrArray& names, TFolderArray& entries);
// The text list's clean-up: dividers, then folders with nothing deeper after
// them, dividers again, then outer folders that hold everything.
void PruneTextChoiceList(int16_t& count, TStrArray& names, TFolderArray& entries);

// The installed texts as the library arranges them, filtered by language
// group (0 any; 1 languages 1 and 4; 2 languages 2 and 10; 3 the Semitic
// ones), with the empty folders and stray dividers removed. The caller frees
// the entries (FreeAll) and both arrays.
void BuildTextChoiceList(int16_t group, bool listedOnly, bool unlistedOnly, TFolderArray*& entries,
                         TStrArray*& names, int16_t& count, bool greekHebrewOnly, bool keyNumberedOnly);
// The installed tools of a language (-1 any) and corpus (-1 any), folders and
// dividers too when asked, by module or display name; folders left with
// nothing deeper and stray dividers go.
void BuildToolChoiceListEx(int16_t language, int16_t corpus, bool includeFolders, bool moduleNames,
                           TFolderArray*& entries, TStrArray*& names, int16_t& count);
// One backward pass of the tool list's clean-up.
void PruneToolChoiceList(int16_t& count, TStrArray& names, TFolderArray& entries);
void BuildToolChoiceList(int16_t language, int16_t corpus, bool includeFolders, TFolderArray*& entries,
                         TStrArray*& names, int16_t& count);
// The user-notes files as the library arranges them; with a language (-1
// any) only loaded files of the current format or of that language stay, as
// a file not loaded cannot be asked. No pruning.
void BuildUserNotesChoiceList(int16_t language, bool includeFolders, int16_t& count, TFolderArray*& entries,
                              TStrArray*& names);
// The module names of the user tools whose corpus value is value (-1 all);
// no folders or dividers. The caller frees names.
void BuildUserToolNameList(int16_t value, int16_t& count, TStrArray*& names);
// Appends the texts of a corpus (-1 any) in library order, folders and
// dividers too when asked, after a new divider when dividerFirst is set and
// something is appended.
void AppendTextsOfCorpus(int16_t corpus, bool includeFolders, int16_t& count, bool dividerFirst, bool moduleNames,
                         TFolderArray& entries, TStrArray& names);
// The texts of a corpus, then those of each further corpus (may be nil) with
// their folders and a leading divider; by module or display name.
void BuildTextListByCorpusEx(int16_t corpus, const TIntArray* furtherCorpora, bool includeFolders, bool moduleNames,
                             TFolderArray*& entries, TStrArray*& names, int16_t& count);
void BuildTextListByCorpus(int16_t corpus, const TIntArray* furtherCorpora, bool includeFolders,
                           TFolderArray*& entries, TStrArray*& names, int16_t& count);

// The stored paths of every user-notes file (the language is not used) and
// of every user tool, as new arrays the caller frees; files without a
// stored path are left out, and notFound tells whether the last one had none.
void GetUserNotesFolderPaths(int16_t language, TUStrArray*& paths, bool& notFound);
void GetUserToolFolderPaths(TUStrArray*& paths, bool& notFound);

// Which installed names count as listed (the module information's list A);
// nil (the default) when there is none.
using TListedTextTest = bool (*)(const std::string& name);
void SetListedTextTest(TListedTextTest test);

// Per-module answers from the installed lists; a folder, divider or name
// that is not installed counts as not found.
int16_t GetTextLanguage(const std::string& name);  // 1 when not found
int32_t GetTextFlags(const std::string& name);
int16_t GetToolLanguage(const std::string& name);
int16_t GetToolCorpus(const std::string& name);
// Whether a notes file is of a language: a loaded one by its own answer, one
// not loaded by its file's header. A current-format file names no language.
bool UserNotesHasLanguage(const std::string& notesName, int16_t language);
