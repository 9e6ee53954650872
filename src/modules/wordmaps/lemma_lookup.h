#pragma once
// Glosses of lexical forms (lemmas) from a gloss module, and the key numbers
// of a lemma typed in Latin letters: the gloss of a Hebrew pronominal suffix
// tag, the language prefix of a typed lemma, the lemma range of a language in
// the combined list, apostrophe removal and the Latin form of a legacy-font
// Greek or Hebrew lemma.

#include <cstdint>
#include <string>

class TGloss;
class TProtoModule;
class TProtoWordList;
class TVersion;
class TWdGroup;

// The module code whose glosses carry a German part that the
// "hidegermangloss" setting cuts off.
inline constexpr const char* kGermanGlossModuleCode = "BHS-W4";

// The gloss of a lemma, empty when none is found. unicodeText, homographMode
// and language come from the text the lemma belongs to (its Unicode display
// flag, its homograph-gloss flag and its language code); text may be nil.
// localise translates the gloss through the Greek or Hebrew word table.
void GetGloss(TGloss* gloss, std::string lemma, std::string tag, bool localise, bool noSemiticRetry,
              bool unicodeText, bool homographMode, const TProtoModule* text, int16_t language,
              std::u16string& result);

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
// The Latin letters of a legacy-font Greek (or Hebrew) lemma.
void TransliterateLemma(const std::string& lemma, std::string& text, bool hebrew);

// The word lists of a key-numbered text that the lemma look-up reads. Entry
// n of the combined list (every Greek lemma, then every Hebrew one) and of
// the key-text list belong together; a key text's key is its index in the
// main word list.
struct TLemmaKeyLists {
  TProtoWordList* mainWords = nullptr;
  TProtoWordList* keyTexts = nullptr;
  TProtoWordList* greekLemmas = nullptr;
  TProtoWordList* hebrewLemmas = nullptr;
  TProtoWordList* combined = nullptr;

  bool Complete() const {
    return mainWords != nullptr && keyTexts != nullptr && greekLemmas != nullptr && hebrewLemmas != nullptr &&
           combined != nullptr;
  }
};
// The lists of a text; incomplete for a text without key numbers.
TLemmaKeyLists LemmaKeyListsOf(const TVersion& text);

// Whether the combined-list entry d (candidate, changed on the way) matches
// the typed word: lower-cased, without apostrophes, or as the transliteration
// of its Greek or Hebrew lemma when the first two letters agree.
void MatchWordInList(int32_t index, TProtoWordList* greekLemmas, TProtoWordList* hebrewLemmas, bool& found,
                     std::string& candidate, const std::string& typed);
// Adds the keys of the (at most 16 first) lemmas that match a typed word to
// the group; without a match, the key of the lemma the typed word begins.
void LookUpLemmaKey(const TLemmaKeyLists& lists, TWdGroup* group, const std::string& typed, bool& found,
                    int32_t& key);
void LookUpLemmaKey(const TVersion& text, TWdGroup* group, const std::string& typed, bool& found, int32_t& key);
// The key of the first lemma that begins with the typed word, or with its
// longest shorter prefix of two characters or more (the first lemma of the
// range when none does); true only when the whole word matched.
bool LookUpLemmaKeyByPrefix(const TLemmaKeyLists& lists, const std::string& typed, int32_t& key);
bool LookUpLemmaKeyByPrefix(const TVersion& text, const std::string& typed, int32_t& key);
