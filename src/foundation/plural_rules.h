#pragma once
// English plural and singular of a word (MacRoman bytes) by a small fixed rule
// table: irregular words, uncountable nouns, then ordered suffix rules in which
// the first rule that applies gives the result. Results are always lower case.
// Common words that the suffix rules would get wrong (chief, moose, human,
// blouse, cafe, patriarch, lens, ...) are listed before the rules.

#include <string>

void PluralizeEnglish(const std::string& word, std::string& result);
void SingularizeEnglish(const std::string& word, std::string& result);
// word is lower case.
bool IsUncountableNoun(const std::string& word);
