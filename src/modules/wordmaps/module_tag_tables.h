#pragma once
// Small table-driven decisions that depend on the module in use: which string
// list names the values of a grammatical tag field, which key-numbered lexicon
// serves a text, whether a module keys its words by G/K numbers, the script
// code of a few special editions, and which Greek or Hebrew text is a text's
// source-language partner. None keeps state.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class TDictionary;
class TProtoVersion;
class TStrArray;
class TVsGroupArray;

// The strings 1..n of a string list (MacRoman); count := n.
void FillStrArrayFromList(int16_t listId, TStrArray& strings, int32_t& count);
// From the 1-based start, skips "*" and "?"; true at another character.
void HasNonWildcardFrom(const std::string& text, int32_t start, bool& found);
// Advances the 1-based position over blanks; pastEnd when it ran off the text.
void SkipBlanks(const std::string& text, int32_t& position, bool& pastEnd);

bool GetTagValueListID(int16_t wordKind, int16_t listId, int32_t count, int16_t& valueListId,
                       const std::string& abbreviation);
bool GetTagValueListIDEx(int16_t wordKind, int16_t listId, int32_t count, int16_t& valueListId,
                         const std::string& abbreviation, bool optionA, bool optionB, bool optionC, bool optionD);
bool GetTagKindListID(int16_t tagType, int16_t kind, int16_t& listId);

bool LexiconMatchesTextKeys(const std::string& textName, const std::string& lexiconName,
                            const TDictionary* settings);
bool UsesGKKeyNumbers(const std::string& moduleName);
int16_t GetSpecialScriptOfText(const std::string& textName);
// The source-language partner of a text (Greek or Hebrew) among the
// installed texts; false when none is installed.
bool FindOriginalLanguageText(std::string& textName, const TProtoVersion* text, bool greek);
// Makes the list when missing and, unless error is set, parses the
// references into it with the text.
void EnsureVerseRangeList(const std::string& references, const TProtoVersion* text, bool keep, bool& error,
                          std::unique_ptr<TVsGroupArray>& list);

// The names of the modules keyed by G/K numbers, from the module information
// (UTF-16); absent until the module information sets it.
void SetGKKeyedModuleNames(std::vector<std::u16string> names, bool present);
// The "usemodernverbaspectlabels" setting; the settings owner installs it.
using TBooleanSettingHook = bool (*)(const std::u16string& key);
void SetTagTableSettingHook(TBooleanSettingHook hook);
