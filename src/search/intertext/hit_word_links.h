#pragma once
// What ties one hit word to other texts, for the statistics of the hit words:
// the counterparts that the word's inter-text conditions matched (elements
// 1 to 6) and the words of the search's mapped texts that a word map pairs
// with it (elements 7 to 38).

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "search/intertext/inter_text_records.h"

class TFinalParse;
class TPhraseWdArray;
class TStatWords;
class TTagSet;
class TVersion;

inline constexpr int32_t kMaxLinkedWords = 10;
// Elements 7 to 38 name the mapped texts.
inline constexpr int32_t kFirstMappedElement = kMaxInterTextCriteria + 1;

// Ten values per element: the linked words' part-0 codes, and their key
// numbers or lexical forms (for mapped texts their lexical forms).
struct THitWordLinks {
  THitWordLinks();
  ~THitWordLinks();
  std::unique_ptr<TPhraseWdArray> fWords;
  std::unique_ptr<TPhraseWdArray> fTags;
  // No element links a word: a word whose verse has no pair and one whose
  // pair maps to nothing are the same word to the statistics.
  bool LinksNothing() const;
  // Puts the values at an element (1-based), padded with zeros to ten.
  void Put(int32_t element, const std::vector<int32_t>& words, const std::vector<int32_t>& tags);
};

// The inter-text conditions of the slot: condition j names its other text in
// element j, and the counterparts of the word at code position c (of the
// unit) fill element j.
void AddInterTextValues(const TTagSet* slot, int32_t c, TStatWords& stats, THitWordLinks& links);

// The mapped texts of a search and the verse their words were read for.
class TMappedTextValues : public TObj {
 public:
  TMappedTextValues(const std::vector<std::string>& names, TMappedTextOpener opener);
  ~TMappedTextValues() override;
  std::string ClassName() const override { return "TMappedTextValues"; }
  // The words of each mapped text paired with word `position` of verse
  // `verse` of the searched text; each text names its element. False on a
  // read error.
  bool Add(const TVersion& text, int32_t verse, int32_t position, TStatWords& stats, THitWordLinks& links);

  TWordMapParseInfo fInfo;
  // The verse whose words are loaded; 0 before the first.
  int32_t fVerse = 0;
  bool fVerseLoaded = false;

 private:
  bool LoadVerse(const TVersion& text, int32_t verse);
  std::vector<int32_t> fThisCodes;
  std::vector<int32_t> fMappedVerses;
};

// The mapped texts of a search of the text: every text that an installed
// word map pairs with it, each once (letter case ignored), in the maps'
// order, at most 32.
std::vector<std::string> WordMapPartnersOf(const std::string& textName);

// The mapped-text opener of a search: the inter-text open hook, else the
// module entry's texts; nothing to release.
TMappedTextOpener SearchMappedTextOpener();
