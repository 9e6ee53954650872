#pragma once
// The parsing texts of a one-verse selection: the words' tags (lemmas, or
// key numbers in brackets) cut to their roots when a roots module is asked
// for, selected right-to-left text split at the verse's word boundaries, and
// the lemma-and-form pairs of words whose form is stored beside their lemma.

#include <cstdint>
#include <string>
#include <vector>

inline constexpr int16_t kTagTextAlertList = 7003;
inline constexpr int16_t kTagTextTooLong = 14;
inline constexpr int16_t kTagTextTooManyWords = 24;
inline constexpr int32_t kTagTextMaxWords = 14;
inline constexpr size_t kTagTextMaxLength = 200;

// Which roots module the tags are cut for.
enum class ERootsKind { kNone, kGreek, kHebrew };

// One selected word as its tag: the lemma, the key-number text, and whether
// the code is special (passed over).
struct TSelectedTag {
  std::string lemma;
  std::string key;
  bool special = false;
};

// A word's tag text: its lemma, or (no lemma, or tagTexts) the key text in
// brackets; without tagTexts a word without a lemma stands as the bracketed
// placeholder (list 6000 #6 for right-to-left texts, else list 5000 #3).
std::string TagWordText(const TSelectedTag& tag, bool tagTexts, bool rightToLeft);

// A tag cut to its root part: for the Hebrew roots the characters from the
// second to the one before "(", for the Greek ones those after "("; a text in
// brackets stays whole. For a tagged text every root is marked with "+" and
// several roots (a comma) are grouped in parentheses, mirrored for Hebrew.
std::string RootPartOfTag(const std::string& text, ERootsKind roots, bool tagged);

// The tags of the selected words joined by blanks, each "_" that no digit
// follows removed. False with alert 7003 #24 for more than 14 words and 7003
// #14 for a text of 200 characters or more.
bool SelectedWordTagsText(const std::vector<TSelectedTag>& tags, bool tagTexts, bool rightToLeft, ERootsKind roots,
                          bool tagged, std::string& text);

// Selected right-to-left text joined at the verse's word boundaries
// (offsets in the text where words begin) that nothing separates: a blank
// goes in, except that in Hebrew a word boundary before a non-consonant
// ends the text there. finalForms: k, p, x, m and n before a boundary take
// their final (capital) form.
std::string JoinAtWordBoundaries(std::string text, const std::vector<int32_t>& boundaries, int16_t language,
                                 bool finalForms);

// A selected word's codes for the lemma list: its lemma and text form,
// whether its code goes on in the next position, whether it is special, and
// its display position.
struct TSelectedWordCode {
  std::string lemma;
  std::string form;
  bool continued = false;
  bool special = false;
  int32_t displayPosition = 0;
  // False for the code after the selection, read only to pair the last word.
  bool selected = true;
};
// The lemma list of the selected word codes ("(a, b)", one word alone). A
// word whose next code shares its display position is given twice: by lemma
// and by text form; a lone such word yields the form, its lemma going to
// the alternative text.
void LemmaListWithForms(const std::vector<TSelectedWordCode>& codes, std::string& text, std::string& alternative);
