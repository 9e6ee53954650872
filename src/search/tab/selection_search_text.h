#pragma once
// Search entries built from a selection: the words of a verse as a lemma
// list or as key numbers, key numbers in the form the search language reads,
// exact forms marked with "=", and selected text cleaned of what would be
// search syntax.

#include <cstdint>
#include <string>
#include <vector>

// The words of a one-verse selection joined: one word alone, several as
// "(a, b, c)"; key numbers with keyCommand as "[KEY G26] [KEY G3588]" (a
// word continuing the previous code joined with "@").
struct TSelectionWord {
  std::string text;
  bool continuesPrevious = false;
};
std::string JoinSelectionWords(const std::vector<TSelectionWord>& words, bool keyMode, bool keyCommand);

// A stored key number ("G0026", "H00031") in the form a search reads: with
// keyCommand the bracketed key command, else the digits without the script
// letter and leading zeros. hebrewKey: the key begins with "H" and holds a digit.
std::string KeyNumberEntryText(const std::string& stored, bool keyCommand, bool& hebrewKey);
// A key number in number form: "G" or "H" and at least four digits (five for
// a Hebrew key of a module with G/K numbering).
std::string KeyNumberInNumberForm(int32_t number, bool hebrew, bool gkNumbering);

// "=" before the text; for Hebrew also after each blank or "_" that a word
// follows. Other languages leave a text with a blank unchanged.
void MarkExactForm(bool hebrew, std::string& text);

// Cleans 8-bit selected text for a search: word breaks go (in wildcard mode a
// "*" stands in their place), "_" becomes a blank. False (alert list 7003
// #15) when nothing is left.
bool CleanSearchWord(std::string& text, int16_t language, bool wildcard, bool keep);

// The words of the text joined with the separator; bracketed parts dropped
// when asked; several words in parentheses when asked (reversed for
// right-to-left languages).
std::string JoinWordsOfText(const std::string& text, const std::string& separator, int16_t language,
                            bool parenthesise, bool dropBrackets);
