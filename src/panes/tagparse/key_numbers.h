#pragma once
// Key numbers and word matching over the word codes of one verse: the key
// numbers of a word and how often they occur, the words of the verse that
// share a word's key or match a typed word, and key-number search texts.
// Plain routines; positions are 1-based and codes outside an array read as 0.

#include <cstdint>
#include <string>
#include <vector>

class TIndexInfo;
class TIntArray;
class TLongIntArray;
class TProtoWordList;
class TTagParseManager;
class TVersion;

// Limits of the result lists.
inline constexpr size_t kMaxMatchedWords = 256;
inline constexpr size_t kMaxSameKeyWords = 32;
inline constexpr int32_t kMaxWordAlternatives = 4;

// The key numbers of the word at position (moved past the codes read);
// with all, every key of a word of several codes, joined by ",".
// continued: the word has several codes.
void ReadWordKeyNumbers(int32_t& position, const TVersion& module, const TLongIntArray& codes, bool all,
                        bool& continued, std::string& keyText, int32_t& code);

// A typed word cut at "," or blanks into at most four alternatives (the
// last one keeps what is left).
void SplitWordAlternatives(std::string text, std::vector<std::string>& texts);

// The comparison form of a key text: without a leading "-", cut before ".".
void TrimKeyVariant(std::string& text);

// The words of the verse that share the second key of the word at position;
// outline gets the further positions of dashed multi-part words. Both lists
// are appended to, up to their limits.
void CollectSameKeyWords(const TVersion& module, int32_t position, int32_t wordCount, std::vector<int32_t>& outline,
                         std::vector<int32_t>& words, TProtoWordList* secondList, const TIntArray* displayIndex,
                         const TLongIntArray& mainCodes, const TLongIntArray& secondCodes);

// The second-key data of a verse, for the routines that filter by it.
struct TSecondKeys {
  TProtoWordList* list = nullptr;
  const TLongIntArray* codes = nullptr;
  const TIntArray* displayIndex = nullptr;
  bool Usable() const { return list != nullptr && codes != nullptr; }
};

// The key text of a word and how often that key occurs in the verse up to it.
void GetKeyOccurrence(int32_t& position, int32_t wordCount, const TVersion& module, int32_t& occurrence, bool all,
                      bool& continued, std::string& keyText, int32_t& code, const TLongIntArray& mainCodes,
                      const TSecondKeys& second = {});

// How often the word's lexical form (and its very code) occurs in the verse
// up to it. cut drops the lexical form's "_" suffix.
void CountLexicalFormOccurrence(int32_t position, int32_t wordCount, const TVersion& module, int32_t& extraParts,
                                int32_t& sameForm, int32_t& sameCode, std::string& lexicalForm, bool cut,
                                const TLongIntArray& lexicalCodes);

// The Greek-side and Hebrew-side lemmas of a word's keys.
void GetKeySideTexts(int32_t position, int32_t wordCount, const TVersion& module, int32_t& offset,
                     int32_t& occurrence, int32_t& parts, std::string& keyText, std::string& hebrewText,
                     std::string& greekText, const TLongIntArray& mainCodes, const TSecondKeys& second = {});

// A key-number text ("3056" or "1234a, 25") as search text ("G03056 <AND> G0025")
// or, with display, as the keys' dictionary words in reading order.
void MakeKeyNumberSearchText(const TVersion* module, bool display, bool hebrew, std::string& text);

// Removes the characters the language skips when words are compared.
void StripLanguageMarks(bool hebrew, std::string& text);

// The character range [start, end) of word (1-based, stepped back over
// words that share a display end) inside text element `element` of a pane
// text whose row index is info (nil: no inserted pieces); elementText, when
// given, is the element's text for the blank adjustments.
void GetWordCharRange(const TIndexInfo* info, int32_t element, const TVersion& module, const TIntArray& displayIndex,
                      int32_t& end, int32_t& start, int32_t& word, const std::string* elementText);

// The word of an interlinear source verse whose text equals a typed word.
// occurrence: in, the display position asked for; out, the word found or 0.
void FindSourceWordByText(const TVersion& module, const std::string& typed, TProtoWordList* list,
                          int32_t& hitCount, int32_t& occurrence, const TIntArray* displayIndex,
                          const TLongIntArray& codes, int32_t wordCount);

// The parallel-database lookup of the manager (loads the module's parallel
// word data and asks for the positions linked to a word); nil until set.
using TParallelPositionsLookup = bool (*)(TTagParseManager& manager, const TVersion& module, int32_t wordNumber,
                                          const std::string& wordText, std::vector<int32_t>& positions);
void SetParallelPositionsLookup(TParallelPositionsLookup lookup);
// The words of another text linked to a word through the parallel database,
// ascending; false when the data is not available.
bool FindParallelWords(TTagParseManager& manager, const TVersion& module, int32_t wordNumber,
                       const std::string& wordText, std::vector<int32_t>& positions);

// What FindKeyWordsInVerse matches against.
struct TKeyWordQuery {
  const TVersion* module = nullptr;
  const TLongIntArray* codes = nullptr;  // the main codes of the verse
  int32_t wordCount = 0;
  bool keyNumbered = false;  // the codes are key codes of a key-numbered text
  bool hebrew = false;
  // The word list of the codes; nil takes the key-word list of a key-numbered
  // text, else the lexical forms.
  TProtoWordList* words = nullptr;
  TSecondKeys second;           // used with keyNumbered
  int32_t occurrence = 1;       // which of several equal words is meant
  int32_t requestedIndex = 0;   // taken for loose matches when within the hits
  int32_t contextCode = 0;      // a word two away with this code joins the hits
  std::string typed;
};
struct TKeyWordHits {
  std::vector<int32_t> hits;
  std::vector<int32_t> outline;
  bool secondPass = false;  // the match needed normalised texts
  int32_t shortenedTo = 0;  // length of the shortened alternative that matched, 0 when none
};
// The words of the verse whose key or text matches the typed word's
// alternatives, first as typed, then normalised, then by ever shorter
// beginnings of the first alternative. True when a word remains.
bool FindKeyWordsInVerse(const TKeyWordQuery& query, TKeyWordHits& result);
