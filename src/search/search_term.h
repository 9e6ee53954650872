#pragma once
// A search term (the word slots of one phrase with their conditions) and the
// parse state that the term reader and the bracket commands share while one
// entry is read.

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "foundation/obj.h"
#include "foundation/typed_arrays.h"

class TCharArray;
class THelpsVersion;
class TOperatorRec;
class TParseModifier;
class TProtoVersion;
class TTagSet;
class TVersion;
class TWdGroup;
struct ScanDataRec;
struct TSearchRun;
struct TVerseWordIndex;
class TSearchDocument;
class TStatWords;

inline constexpr int16_t kMaxTermSlots = 15;

class TWdSequence : public TObj {
 public:
  TWdSequence();
  ~TWdSequence() override;
  std::string ClassName() const override { return "TWdSequence"; }

  // Takes the slot over; the limit is checked by the term reader.
  void AddTagSet(TTagSet* tagSet);
  // Takes the relation over (tested by the scan in the order added).
  void AddModifier(TParseModifier* modifier);
  // 1-based; nil outside 1..count.
  TTagSet* GetTagSet(int32_t n) const;
  TTagSet* LastTagSet() const { return GetTagSet(fNumTagSets); }

  // Does word n of the unit meet slot s (or the given tag set)?
  bool MatchSlot(int32_t word, int16_t slot, TWdSequence* term, TTagSet* tagSet, ScanDataRec& rec,
                 const TVerseWordIndex& index);

  int16_t fNumTagSets = 0;
  int16_t fNumModifiers = 0;
  int16_t fNumStatWords = 0;
  int16_t fStartChar = 0;
  int16_t fEndChar = 0;
  int16_t fPhraseLength = 0;
  int16_t fPhraseMaxMissing = 0;
  int16_t fPhraseWindow = 0;
  int16_t fPhraseWordKind = 0;
  int16_t fMaxSkipped = 0;
  int16_t fNumStopWords = 0;
  int32_t fNumPhrases = 0;
  TSearchDocument* fDocument = nullptr;
  int32_t fHitCount = 0;
  std::vector<std::unique_ptr<TTagSet>> fTagSets;
  std::vector<std::unique_ptr<TParseModifier>> fModifiers;
  // One record per word position of the term's hits (index n for word n).
  std::vector<std::unique_ptr<TStatWords>> fStatWords;
  std::unique_ptr<TLongIntArray> fPhrases;
  std::array<int32_t, 33> fStopWords{};
  bool fPartialPhrase = false;
  bool fPhrasePlus = false;
};

// The parse state of one entry (or one construct item).
class TParseBuild : public TObj {
 public:
  TParseBuild(const TCharArray* entry, int16_t length, int16_t fieldNum, TProtoVersion* module,
              TSearchDocument* document, bool inQuotes, TSearchRun* run);
  ~TParseBuild() override;
  std::string ClassName() const override { return "TParseBuild"; }

  // ---- the term reader ----
  void ReadWordSlot(int16_t& position, int16_t& error, bool& atEnd, bool newSlot, TWdSequence* term,
                    TSearchDocument* document);
  void SkipBlanks(int16_t& position, bool& atEnd) const;

  // ---- bracket commands ----
  // Reads the operator or command at the position; isOperator for codes 1-7.
  void ReadCommand(int16_t& position, int16_t& error, bool& isOperator, TOperatorRec& command);
  void ReadBracketCommand(char bracket, int16_t& position, TOperatorRec& command, int16_t& error);
  // A grammatical tag typed in brackets, read by the module's tag parser into its tag code.
  void ReadTagPattern(int16_t& position, std::string& text, int16_t& error);
  // A highlight style typed in brackets: a criterion of the term's last word slot.
  void ReadHighlightCommand(TWdSequence* term, int16_t& position, int16_t& error, bool negated, int16_t itemStart);
  void ReadFrequencyCommand(TWdSequence* term, int16_t joiner, int16_t& error, int16_t& position, bool newSlot);

  // ---- the word look-up ----
  // A new group (the caller's) or nil with the error set and reported.
  TWdGroup* BuildWordGroup(std::string& text, int16_t code, int16_t& error, int16_t itemStart,
                           TSearchDocument* document);
  void AddCondition(TWdGroup* group, TWdSequence* term, int16_t& error, bool newSlot, int16_t joiner,
                    int16_t code);

  // ---- syntax items (codes below -99) ----
  void ReadSyntaxItem(TOperatorRec& command, TWdSequence* term, bool newSlot, bool& stop, int16_t& error,
                      int16_t& position, int16_t joiner, int16_t& itemStart);
  void AddSyntaxCondition(int16_t kind, TOperatorRec& command, bool newSlot, bool& stop, int16_t& error,
                          int16_t& position, TWdSequence* term, int16_t& itemStart, int16_t joiner);
  void ReadSyntaxAttribute(TOperatorRec& command, int16_t& itemStart, std::string& insert, int16_t& wordEnd,
                           int16_t& wordStart, int16_t& error, int16_t& position);
  void ReadSyntaxFunctionList(int16_t kind, int16_t& itemStart, bool& stop, int16_t& error, int16_t& position,
                              TWdSequence* term);
  // The syntax-database kind of the module searched.
  int16_t SyntaxKind() const;

  uint8_t At(int32_t position) const;
  std::string ModuleName() const;
  std::string DocumentName() const;
  // Writes an error of list 7000 into the document's record.
  void Report(int16_t error, int32_t start, int32_t end, const std::string& insert, int32_t value = 0) const;
  TVersion* Text() const;

  int16_t fEntryLength = 0;
  int16_t fFieldNum = 0;
  const TCharArray* fEntry = nullptr;
  TProtoVersion* fModule = nullptr;
  TSearchDocument* fDocument = nullptr;
  TSearchRun* fRun = nullptr;
  bool fInQuotes = false;
  bool fKeyNumberDefault = false;
  bool fThirdListDefault = false;

 private:
  void ReadOpenParens(int16_t& position, int16_t& lastParen, bool atEnd, int16_t& error, int16_t& depth);
  void ClassifyItemStart(TOperatorRec& command, int16_t& position, int16_t& error, int16_t joiner,
                         int16_t depth, int64_t previousCode);
  void ReadPlainWord(int16_t code, int16_t& position, int16_t& error, std::string& text, int16_t& length);
  void AddItemText(int16_t position, int16_t joiner, bool newSlot, int16_t& error, int16_t itemStart,
                   TSearchDocument* document, std::string& text, TWdSequence* term, int16_t code);
  void ReadJoiner(int64_t code, int16_t& position, bool& atEnd, int16_t& joiner, int16_t& depth,
                  int16_t& error);
  void ReadPunctuation(int16_t joiner, int16_t itemStart, bool newSlot, int16_t& error, int16_t& position,
                       TWdSequence* term);
  bool ItemAmongAlternatives(int16_t position, int16_t joiner, int16_t itemStart) const;
  void LookUpTextWord(std::string& text, int16_t code, TWdGroup* group, bool& found, bool& invalid,
                      int32_t& nearest, int16_t& error);
  void LookUpRootWords(std::string& text, TWdGroup* group, bool& found, int32_t& nearest, int16_t& error);
  // A field of a tool, a column of a parallel, the pericope titles of a text.
  void LookUpToolWord(std::string& text, THelpsVersion* tool, int16_t field, int16_t itemStart,
                      TSearchDocument* document, TWdGroup* group, bool& found, bool& invalid, int32_t& nearest,
                      int16_t& error);
  void LookUpParallelWord(std::string& text, int16_t column, int16_t itemStart, TSearchDocument* document,
                          TWdGroup* group, bool& found, bool& invalid, int32_t& nearest, int16_t& error);
  void LookUpPericopeWord(std::string& text, int16_t itemStart, TSearchDocument* document, TWdGroup* group,
                          bool& found, bool& invalid, int32_t& nearest, int16_t& error);
  // The language of the tool field a code searches (1 when none).
  int16_t ToolFieldLanguage(int16_t field) const;
};

// Hebrew consonant class: every capital "C" becomes "?(cvC)".
void ExpandHebrewConsonantClass(std::string& text);
// Deletes the legacy Hebrew marks and the nine listed bytes.
void StripHebrewMarks(std::string& text);
// Cuts a trailing run of digits and underscores (a text made only of them stays).
void StripTrailingDigits(std::string& text);
// Key numbers as stored: cut at "]", every run of digits filled to four (five)
// digits with the letter before it in capitals; a pattern only gets capitals.
void NormalizeKeyNumberText(std::string& text, bool fiveDigits);
// A frequency argument ("5", "5+", "-5", "5-9", "+5") into its count range;
// 0 or a list-7000 error.
int16_t ReadFrequencyRange(const std::string& text, int32_t& minimum, int32_t& maximum, std::string& rest);
