#pragma once
// The inflected forms of an English word for widened searches: irregular
// words from the word-form table that ships in the Resources folder, all
// others by stripping a known ending and applying English inflection rules.

#include <cstdint>
#include <string>
#include <string_view>

class TObjectArray;
class TStrArray;

inline constexpr int16_t kWordFormTableNameIndex = 26;  // of list 10453

// The groups of forms, each a TStrArray, in file order; nil until loaded.
extern TObjectArray* gWordFormGroups;

// Reads the table file; nothing when it is missing or unreadable (the next
// request tries again).
void LoadWordFormTable();
void ReleaseWordFormTable();
// Parses table text: one group a line (CR, LF or CR LF ends it), the forms
// separated by tabs or "/". The caller frees the groups and the array.
TObjectArray* ParseWordFormTable(std::string_view bytes);

// A new list (the caller frees it); empty for words shorter than two.
TStrArray* GetWordForms(const std::string& word);
// The forms of the table's first group that holds the word (ignoring case),
// added to group; nothing when no group holds it. Loads the table first when
// it is not loaded.
void GetWordFormGroup(const std::string& word, TStrArray& group);
void AddFormsOfStem(const std::string& stem, const std::string& word, TStrArray& forms);
void AddRegularForms(const std::string& stem, TStrArray& forms);
