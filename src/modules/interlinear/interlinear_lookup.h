#pragma once
// The Hebrew-Septuagint interlinear: one tool module that sets the Hebrew
// Bible beside the Septuagint verse by verse, in paragraphs whose Hebrew
// column (font 2) and Greek column (font 1) correspond, with raised code
// numbers marking the special cases. A lookup answers, for a word of a
// tagged Hebrew or Greek text, the words of the partner text in the other
// language that stand for it. Each thread keeps its own copy of the module;
// a lookup record belongs to one thread and one piece of work.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "modules/interlinear/verse_word_info.h"

class THelpsRefList;
class THelpsVersion;
class TProtoWordList;
class TVersion;

// The interlinear data file (with the extension "ainter") in the tool
// modules folder, and the parallel tool whose installed file serves when
// that file is missing.
inline constexpr const char* kInterlinearModuleName = "QHGI";
inline constexpr const char* kInterlinearFileExtension = ".ainter";
inline constexpr const char* kInterlinearToolName = "QHGIP";

// The calling thread's module, opened when the thread has none; on the main
// thread a failed open is tried again only after 30 seconds. Nil when it
// cannot be had.
THelpsVersion* OpenThreadInterlinearModule();
// The next open on the main thread does not wait (a module was installed).
void ForgetInterlinearOpenAttempt();
// The parallel tool is installed (the thread's module is then opened).
bool IsInterlinearToolInstalled();
// The text is a Septuagint or Hebrew Bible text and the module can be had.
bool IsInterlinearAvailable(const std::string& textName);

// One paragraph of a verse in the module.
struct TInterlinearParagraphInfoRec {
  int16_t kind = 0;       // 256: code 20 before the tab; +1 / +16: code 21 before / after it
  int32_t firstWord = 0;  // words of the verse's paragraphs before this one
  int32_t wordCount = 0;
  int32_t textLength = 0;
  int32_t styleRunCount = 0;
  int32_t handOuts = 0;
  int32_t greekMark = 0;   // word offset in the paragraph, 0 when none
  int32_t hebrewMark = 0;
  int32_t firstTab = -1;   // 0-based, -1 when none
  std::vector<int32_t> codes;   // every raised number, in order
  std::vector<int32_t> braces;  // 1-based positions, in pairs
  std::vector<int32_t> wordEnds;  // entry n: 1-based end of word n + 1
  std::string text;
  std::vector<TWordStyleRun> styles;
  bool used = false;

  bool HasCode(int32_t code) const;
  // The 1-based character position lies inside a recorded brace pair.
  bool InsideBraces(int32_t position) const;
};
using TInterlinearParagraphArray = std::vector<TInterlinearParagraphInfoRec>;

struct TSuffixInfoRec {
  int16_t wordNumber = 0;  // 999 once joined to the word before it
  std::string form;
  bool joined = false;  // the tag's second letter is "h" or "n"
};
using TSuffixInfoArray = std::vector<TSuffixInfoRec>;

// Suffix words (tag beginning with "S") of a verse, from its words' tags and
// forms (entry i for word i + 1).
void BuildSuffixInfo(const std::vector<std::string>& tags, const std::vector<std::string>& forms,
                     TSuffixInfoArray& suffixes);
// A "y" ending a word moves to the front of the suffix after it; a joined
// suffix is appended to the word before it and its own word becomes empty.
void MergeSuffixes(std::vector<std::string>& words, TSuffixInfoArray& suffixes);

struct TInterlinearLookup {
  TInterlinearLookup();
  ~TInterlinearLookup();
  TInterlinearLookup(TInterlinearLookup&&) noexcept;
  TInterlinearLookup& operator=(TInterlinearLookup&&) noexcept;

  int16_t language = 0;  // 2 Greek, 3 Hebrew
  int16_t ownField = 0;
  int16_t secondOwnField = 0;
  int16_t counterpartField = 0;
  int16_t sharedField = 0;
  int16_t currentParagraph = 0;
  int32_t moduleParagraph = 0;  // the verse's article
  int32_t paragraphCount = 0;
  THelpsVersion* module = nullptr;  // the thread's, not owned
  std::unique_ptr<THelpsRefList> verseRefs;
  // The module's field lists (not owned).
  TProtoWordList* ownList = nullptr;
  TProtoWordList* secondOwnList = nullptr;
  TProtoWordList* counterpartList = nullptr;
  TProtoWordList* sharedList = nullptr;
  std::vector<std::string> verseWords;  // prepared forms, entry i for word i + 1
  std::vector<std::string> partnerWords;  // the partner's verse: surface text,
  std::vector<std::string> partnerForms;  // prepared forms
  std::vector<std::string> partnerThird;  // and lexical forms
  bool partnerRead = false;
  bool glossWanted = false;
  TInterlinearParagraphArray paragraphs;
  TSuffixInfoArray suffixes;
  TSuffixInfoArray partnerSuffixes;
  std::vector<std::pair<int32_t, int32_t>> scriptureRecords;  // field 1 (book, verse), loaded on open

  bool Usable() const { return module != nullptr; }
};

void ClearInterlinearLookup(TInterlinearLookup& lookup);
// Opens the thread's module for a lookup of the language; without it the
// record stays unusable.
void OpenInterlinearLookup(TInterlinearLookup& lookup, int16_t language);
// Opens the lookup on a module the caller holds (not owned).
void OpenInterlinearLookupOn(TInterlinearLookup& lookup, int16_t language, THelpsVersion* module);
void CloseInterlinearLookup(TInterlinearLookup& lookup);

// Reads the verse's paragraphs from the module and prepares the verse's words
// and its partner's. own is the looked-up text's verse record; set holds
// records the caller has already read (the partner's is copied from there).
// False when the verse is not in the module or a read fails.
bool BuildInterlinearParagraphs(TInterlinearLookup& lookup, const TVerseWordInfo& own,
                                const std::vector<const TVerseWordInfo*>& set);

// Kinds of an answer.
inline constexpr int16_t kNoCounterpart = 1;
inline constexpr int16_t kHebrewCounterpart = 2;
inline constexpr int16_t kGreekCounterpart = 3;

struct TInterlinearAnswer {
  int16_t kind = kNoCounterpart;
  std::string counterpart = "--";
  std::string gloss;
  std::vector<int32_t> partnerIndexes;  // 1-based partner words
  int32_t position = 0;  // segments of the word's own column
};

// The counterpart of verse word n. mark: the paragraph may serve one answer
// only, and a column of several segments is narrowed to the word's segment.
// flag is cleared for a Greek word's answer.
void GetInterlinearCounterpart(int32_t wordNumber, TInterlinearLookup& lookup, bool mark,
                               TInterlinearAnswer& answer, bool& flag);
