#pragma once
// The phrase commands of the search entry: the words another search window
// found (window words), the inter-text phrase whose phrases come from another
// window's hits, and the partial phrase.

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "foundation/typed_arrays.h"

class TProtoWordList;
class TWdGroup;
class TWdSequence;

// Word kinds of the phrase commands.
inline constexpr int16_t kPhraseWordForms = -1;
inline constexpr int16_t kPhraseLexicalForms = -2;
inline constexpr int16_t kPhraseKeyNumbers = 17;
inline constexpr int16_t kMaxStopWords = 32;
inline constexpr int16_t kMaxIgnoredWords = 32;
// A phrase with more than this share of stop words is not kept.
inline constexpr double kStopWordShare = 0.50001;

// The argument of the inter-text phrase command.
struct TPhraseArgs {
  int16_t kind = kPhraseWordForms;
  int16_t length = 0;
  int16_t maxMissing = 0;
  int16_t window = 0;
  bool plus = false;
  std::string windowName;
};

// Reads "[=option ]n[,d[,m]][+] window" (the text up to "]"); 0 or an error
// of list 7000 (160 option, 177 form, 161 length, 174 missing, 163 spread).
int16_t ReadInterTextPhraseArgs(const std::string& argument, bool lexicalTagging, TPhraseArgs& args);
// The number of word slots a partial phrase may skip: 0 or 168 (nothing), 169 (not 1..13).
int16_t ReadPartialPhraseArg(const std::string& argument, int16_t& maxSkipped);
// The text from position up to the closing "]" (position is left after it).
std::string ReadCommandArgument(const std::string& entry, int16_t& position);

// What the checks of the other window need to know about both texts.
struct TPhraseTextInfo {
  int16_t language = 0;
  bool lexicalTagging = false;
  bool keyNumbers = false;
};
// 0, or 164 (windows), 78 (languages), 165 (lexical forms), 166 (key numbers).
int16_t CheckPhraseWindows(bool searchingIsSearchTab, bool otherIsSearchWindow, const TPhraseTextInfo& self,
                           const TPhraseTextInfo& other, int16_t kind);

// The stop words of a text's language and word kind, looked up in the list
// of that kind: every entry equal to a listed word after normalisation; a word
// not found stands as 0. specialKey: the key-number code counted alone.
std::vector<int32_t> CollectStopWords(TProtoWordList* list, int16_t language, int16_t kind, bool lexicalTagging,
                                      int32_t specialKey);
// The Hebrew words never taken into a phrase.
std::vector<int32_t> CollectIgnoredWords(TProtoWordList* list, int16_t kind);

// Phrases of n consecutive counted words within a verse; a phrase made mostly
// of stop words is dropped. Collected first, sorted and made unique once.
class TPhraseCollector {
 public:
  TPhraseCollector(int16_t length, std::vector<int32_t> stopWords, std::vector<int32_t> ignoredWords);
  // The counted words of one verse (phrases never cross verses).
  void AddVerse(const std::vector<int32_t>& words);
  // The sorted unique phrases, length values each; their count.
  int32_t Finish(TLongIntArray& phrases);

 private:
  bool IsStop(int32_t word) const;
  int16_t fLength;
  std::vector<int32_t> fStopWords;
  std::vector<int32_t> fIgnoredWords;
  std::vector<int32_t> fValues;
};

// Carries phrases into another text's word numbers. translate(word) gives the
// other text's number, 0 when it has none (stored as -1); each distinct word
// is translated once. Phrases with more untranslatable words than maxMissing
// are dropped; the table is sorted and unique again. Returns the count.
int32_t CarryPhrasesOver(TLongIntArray& phrases, int16_t length, int16_t maxMissing,
                         const std::function<int32_t(int32_t)>& translate);

// Whether the phrase (length words) is in the sorted table.
bool PhraseTableHolds(const TLongIntArray& phrases, int16_t length, const int32_t* phrase);

// Sets the term's phrase fields from the argument and the built table.
void ApplyPhraseTable(TWdSequence& term, const TPhraseArgs& args, std::unique_ptr<TLongIntArray> phrases,
                      int32_t count, const std::vector<int32_t>& stopWords);

// The word group of command 11: the other window's found words, carried into
// this text's list when the texts differ (or the kind is word forms).
// otherWords: word numbers of the other list in found order; 0 or error 158.
int16_t FillWindowWordGroup(TWdGroup& group, const std::vector<int32_t>& otherWords, TProtoWordList* thisList,
                            TProtoWordList* otherList, bool sameText, int16_t kind, int32_t otherSpecialKey);

class TParseBuild;
class TSearchDocument;

class TVersion;

// Another open search window as the window-words and phrase commands see it.
class TPhraseWindow {
 public:
  virtual ~TPhraseWindow() = default;
  // A search tab (document kind 1).
  virtual bool IsSearchTab() const = 0;
  // A search tab or a window of document kind 5 or 8.
  virtual bool IsSearchWindow() const = 0;
  virtual bool IsDocument(const TSearchDocument* document) const = 0;
  virtual TVersion* Text() = 0;
  // Nested runs under way; more than two refuse the command (error 77).
  virtual int16_t NestedRuns() const = 0;
  // Runs the window's entry when it changed since its last run (raising its
  // nesting count); false when that run failed.
  virtual bool RunIfNeeded() = 0;
  // The verses of its result (its kept copy, else the list itself) as
  // reference lists hold them.
  virtual std::vector<int32_t> ResultVerses() = 0;
  // The word numbers of the kind of its found words, term by term.
  virtual std::vector<int32_t> FoundWords(int16_t kind) = 0;
  // Progress of a phrase build (the dialog after 90 ticks); false: stopped.
  virtual bool KeepGoing(int32_t done, int32_t total) { return true; }
};

// Finds the window of a name for the searching document (nil: none). Installed
// by the search tab; without it the command is not searched.
using TFindPhraseWindowHook = TPhraseWindow* (*)(TSearchDocument* searching, const std::string& name);
extern TFindPhraseWindowHook gFindPhraseWindowHook;

// The inter-text phrase command on the current term, from the position after
// its name to after "]"; error 0 or of list 7000 (-1: the window's own run failed).
void ReadInterTextPhraseCommand(TParseBuild& build, TWdSequence* term, int16_t& error, int16_t& position);
// The partial phrase command on the current term.
void ReadPartialPhraseCommand(TParseBuild& build, TWdSequence* term, int16_t& error, int16_t& position);
// The window-words command: the group of the words the named window found
// (the caller adds it with code), or nil with error set (list 7000; -1 the
// window's own run failed, -10000 no word list).
TWdGroup* ReadWindowWordsCommand(TParseBuild& build, int16_t& error, int16_t& position, int16_t& code);

// Cuts the words of the kind of the text's verses (references as the
// text's reference lists hold them) into the
// collector's phrases. keepGoing(done, total) is asked after every verse (the
// progress dialog); false stops the build with -10000. A read error is 240.
int16_t CollectTextPhrases(TVersion& text, const std::vector<int32_t>& verses, int16_t kind,
                           TPhraseCollector& collector, const std::function<bool(int32_t, int32_t)>& keepGoing);
// The text's word list of a phrase word kind (nil for any other kind).
TProtoWordList* PhraseWordList(const TVersion& text, int16_t kind);

// The whole table of the inter-text phrase command: the stop words (and the
// Hebrew ignored words) of the other text, the phrases of its verses, carried
// into this text's numbers when the texts differ, set on the term. 0, -10000
// (stopped) or 240 (read error); the term is left unchanged on an error.
int16_t BuildPhraseTable(TVersion& thisText, TVersion& otherText, const std::vector<int32_t>& verses,
                         TWdSequence& term, const TPhraseArgs& args,
                         const std::function<bool(int32_t, int32_t)>& keepGoing);
// The word group of the window-words command in the kind's word list (error
// -10000 when the kind has none; 158 a damaged number).
TWdGroup* BuildWindowWordGroup(TVersion& thisText, TPhraseWindow& other, int16_t& error, int16_t kind);
