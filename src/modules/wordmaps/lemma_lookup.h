#pragma once
// Pieces of the gloss and lemma look-ups that need no module: the gloss of
// a Hebrew pronominal suffix tag, the language prefix of a typed lemma, the
// lemma range of a language in the combined list, and apostrophe removal.

#include <cstdint>
#include <string>

// The gloss of a tag that begins "SUF" (its words are consumed); empty
// otherwise. MacRoman.
void GetHebrewSuffixGloss(std::string& tag, std::string& gloss);
// "g lemma" is Greek (2), "h lemma" Hebrew (3); a digit second character is a
// key-number form (not plain). The word comes back lower-cased.
void SplitLanguagePrefix(std::string& word, int16_t& language, bool& plain);
// The 1-based range of the language's lemmas in the combined list (Greek
// lemmas first, then Hebrew ones).
void GetLemmaRange(int16_t language, int32_t greekCount, int32_t combinedCount, int32_t& last, int32_t& first);
// Deletes straight apostrophes and the MacRoman curly single quotes.
void StripApostrophes(std::string& word);
