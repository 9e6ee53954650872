#pragma once
// What the word look-up asks of modules it does not own: the roots modules of
// Greek and Hebrew and a text's key-number index. The tool-module layer
// installs them; without them roots and index look-ups find nothing.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class TProtoVersion;
class TProtoWordList;
class TWdGroup;

// A roots module: its root list, its second list of further spellings, and
// the lexical form each root stands for.
class TSearchRoots {
 public:
  virtual ~TSearchRoots() = default;
  virtual TProtoWordList* RootList() = 0;
  virtual TProtoWordList* SecondList() = 0;
  // The text of root n (its lexical form, possibly with a numbering suffix).
  virtual std::string RootText(int32_t root) = 0;
};

// One highlight of a verse as the search reads it: the text it was made in
// (0: every text of the corpus), its characters and its style.
struct TSearchHighlightMark {
  int32_t textIndex = 0;
  int32_t start = 0;
  int32_t stop = 0;
  int32_t style = 0;
};

// The highlight file as the search sees it. Records are the file's groups
// of Bible texts, 1-based; verses are listed ascending within a record.
class TSearchHighlights {
 public:
  virtual ~TSearchHighlights() = default;
  // A style typed in a search entry ("*" any style): a style of the file
  // (its number) or a standard symbol (its number); false when none is meant.
  virtual bool FindStyle(const std::string& typed, int32_t& style, int32_t& symbol) = 0;
  // The record of the text's corpus; 0 when the file has none.
  virtual int32_t FindTextRecord(const TProtoVersion* module) = 0;
  // The two indexes under which the record lists the text (0 when absent).
  virtual void ModuleKeys(int32_t record, const TProtoVersion* module, int32_t& key1, int32_t& key2) = 0;
  virtual int32_t VerseCount(int32_t record) = 0;
  // Verse n of the record: its book and verse and its highlights.
  virtual void ReadVerse(int32_t record, int32_t n, int16_t& book, int16_t& verse,
                         std::vector<TSearchHighlightMark>& marks) = 0;
};

// The program's data collection (named entries with verse lists) as the data
// command reads it.
class TSearchDataCollection {
 public:
  virtual ~TSearchDataCollection() = default;
  // The entries whose name begins with the text (a kind name in parentheses at
  // its end restricts the kind); exact: one of the names equals the text.
  virtual void LookUpDataNames(const std::string& text, std::vector<int32_t>& ids, bool& exact,
                               std::vector<std::string>& names) = 0;
  // Adds the verses of an entry, in the module's own numbering.
  virtual void AddDataEntryVerses(int32_t id, const TProtoVersion* module, std::vector<int32_t>& verses) = 0;
  // The row of the name in the collection's name list; 0 when absent.
  virtual int32_t DataNameRow(const std::string& name) = 0;
};

struct TSearchServiceHooks {
  // The roots module of a language (2 Greek, 3 Hebrew); nil when not loaded.
  TSearchRoots* (*rootsModule)(int16_t language) = nullptr;
  // Adds the words of a key number that the text's fourth list lacks; true when found.
  bool (*lookUpKeyNumberIndex)(TProtoVersion* module, TWdGroup& group, const std::string& key,
                               int32_t& index) = nullptr;
  // The highlight file searched by the highlight command; nil: the current
  // highlight file of the program.
  TSearchHighlights* (*highlights)() = nullptr;
  // The data collection of the data command; nil: it has no entries.
  TSearchDataCollection* (*dataCollection)() = nullptr;
};
extern TSearchServiceHooks gSearchServiceHooks;

// ---- small services of the engine and the windows that work with searches ----

class TParseUnit;
class TProtoVersion;

// Where grammatical feature 1..11 sits in a morphology tag (1-based byte);
// 0 when the part of speech has no such feature.
void GreekTagFeaturePos(int16_t feature, char letter, int16_t& position, bool participle);
void HebrewTagFeaturePos(int16_t feature, char letter, char stemLetter, int16_t& position);

// A command name from the position up to "+", ".", "]", "=", ">" or a blank
// after a non-blank; the position stops on the ending byte (or the limit).
void ReadCommandWord(int16_t& position, const std::string& entry, int16_t limit, std::string& text);
// The text up to the first ">" or "]" (or the entry's last byte), blanks trimmed;
// the position stops on the ending byte.
void ReadBracketText(const std::string& entry, int16_t& position, std::string& text);

// Word n's characters from an offset table whose entry n is where word n ends
// (1-based; the table holds entries 1..count at indexes 0..count-1).
void WordCharRangeForward(int32_t n, const std::vector<int32_t>& offsets, int32_t& end, int32_t& start);
void WordCharRangeBackward(int32_t n, const std::vector<int32_t>& offsets, int32_t& start, int32_t& end);
// Does the word at characters start..end of the verse text stand inside brackets?
bool WordInBrackets(int32_t start, int32_t end, const std::string& text, const TProtoVersion* module,
                    int32_t length);

// One plain phrase of several single-condition words, no operators, groups or commands.
bool IsPlainPhraseEntry(const TParseUnit* root, const std::string& entry);

// ---- companion texts, word lists and tool-search accumulation ----

class THelpsRefList;
class TVersion;

// Module codes of the default Old Testament companions, first installed wins.
bool DefaultCompanionTextName(bool greek, std::string& name);
// The Greek Old Testament text beside a Hebrew one (language 3), else the
// Hebrew beside a Greek; failed when none opens. The list is the text's
// lexical forms with lemma, else its word forms.
void OpenCompanionText(int16_t language, bool lemma, TVersion*& module, bool& failed, TProtoWordList*& wordList);
// The named text and its word forms, or with lexical its key numbers (lexical
// forms when it has none).
void OpenTextWordList(const std::string& name, bool lexical, TVersion*& module, bool& failed,
                      TProtoWordList*& wordList);

// The results of a tool search window's fields joined one by one.
struct TToolAccumulation {
  bool fFirstResult = true;
  TProtoVersion* fTool = nullptr;  // whose entries the lists count
  std::unique_ptr<THelpsRefList> fResult;
  // The operators read so far: 1 AND, 2 OR, 3 NOT.
  std::vector<int16_t> fOperators;
  TToolAccumulation();
  ~TToolAccumulation();
};
void AccumulateToolResultOr(const THelpsRefList& list, TToolAccumulation& state);
void AccumulateToolResult(const THelpsRefList& list, TToolAccumulation& state);
