#pragma once
// Relations between two word positions of a search term (within, agree,
// inter, pre/post), tested while the scan matches the term against a unit.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "foundation/obj.h"

class TProtoVersion;
class TProtoWordList;
class TSearchDocument;
class TTagSet;
class TWdSequence;
struct ScanDataRec;
struct TVerseWordIndex;

inline constexpr int16_t kWithinModifier = 1;
inline constexpr int16_t kAgreeModifier = 2;
inline constexpr int16_t kInterModifier = 3;
inline constexpr int16_t kPrePostModifier = 4;
// The error list of the construct window.
inline constexpr int16_t kConstructErrorList = 7002;
// The window a negated word is sought in when no within relation gives one.
inline constexpr int32_t kDefaultPrePostWindow = 100000;

// The word data a modifier reads from the scan record.
struct TModifierNeeds {
  bool part0 = false;
  bool part1 = false;
  bool part2 = false;
  bool code17 = false;
  bool syntax = false;
  bool interText = false;
};
// What the conditions of one word slot need read.
void NoteSlotNeeds(const TTagSet* tagSet, TModifierNeeds& needs);

// A construct error of list 7002 over characters start..end of the item's text.
struct TModifierError {
  int16_t index = 0;
  int32_t start = 0;
  int32_t end = 0;
};

class TParseModifier : public TObj {
 public:
  TParseModifier(int16_t kind, int16_t fromPos, int16_t toPos, TSearchDocument* document, TProtoVersion* module,
                 bool negated);
  ~TParseModifier() override;
  std::string ClassName() const override { return "TParseModifier"; }
  virtual void NoteDataNeeds(TModifierNeeds& needs) const {}
  // Whether the relation holds for the words the term's slots matched.
  virtual bool Test(ScanDataRec& rec, const TVerseWordIndex& index, TWdSequence* term) { return true; }

  int16_t fFromPos = 0;
  int16_t fToPos = 0;
  int16_t fKind = 0;
  TSearchDocument* fDocument = nullptr;
  TProtoVersion* fModule = nullptr;
  bool fNegated = false;
};

// Reads a relation's distance text: one number, or two with anything but
// digits between them. False when no number is there.
bool ReadDistanceText(const std::string& text, int32_t& first, int32_t& second);

class TWithinModifier : public TParseModifier {
 public:
  // Bounds as the creator gives them (second 0 for one number).
  TWithinModifier(int16_t fromPos, int16_t toPos, int32_t distance, int32_t distanceTo, bool negated,
                  TSearchDocument* document, TProtoVersion* module);
  // From a relation item's text: error 16 when its larger bound cannot span
  // the columns between the two positions (the modifier is then unusable).
  static std::unique_ptr<TWithinModifier> FromItemText(const std::string& text, int16_t fromPos, int16_t toPos,
                                                       bool negated, TSearchDocument* document,
                                                       TProtoVersion* module, TModifierError& error);
  std::string ClassName() const override { return "TWithinModifier"; }
  void NoteDataNeeds(TModifierNeeds& needs) const override;
  bool Test(ScanDataRec& rec, const TVerseWordIndex& index, TWdSequence* term) override;
  // The distance test between two matched words.
  bool DistanceHolds(int32_t distance, bool allowZero) const;

  int32_t fDistance = 0;
  int32_t fDistanceTo = 0;
  bool fTagged = false;
};

// Whether every word strictly between from and to meets the slot (or, negated,
// none does); meets(word) tests one word.
bool InterWordsHold(int32_t from, int32_t to, bool negated, const std::function<bool(int32_t)>& meets);

class TInterModifier : public TParseModifier {
 public:
  // Takes the sub-term over; its first slot describes the words between.
  TInterModifier(int16_t fromPos, int16_t toPos, std::unique_ptr<TWdSequence> subTerm, bool negated,
                 TSearchDocument* document, TProtoVersion* module);
  ~TInterModifier() override;
  std::string ClassName() const override { return "TInterModifier"; }
  void NoteDataNeeds(TModifierNeeds& needs) const override;
  bool Test(ScanDataRec& rec, const TVerseWordIndex& index, TWdSequence* term) override;

  std::unique_ptr<TWdSequence> fSubTerm;
  TTagSet* fSubTagSet = nullptr;
};

// Grammatical agreement features a relation item names.
struct TAgreeNames {
  // Pairs of (feature code, lower-case name) in the order they are tried.
  std::vector<std::pair<int16_t, std::string>> names;
};
// The feature names of a construct of the given window kind (1 simple,
// 2 Greek, 3 Hebrew, ...), from the string lists.
TAgreeNames LoadAgreeNames(int16_t constructKind, bool hasRoots);
// Splits the item's text at blanks and matches each word as the beginning of
// one name. Errors: 1 ambiguous, 2 unknown, 4 given twice, 28 key numbers in a
// simple construct over a text without them, 3 nothing given.
std::vector<int16_t> ReadAgreeFeatures(const std::string& text, const TAgreeNames& names, bool simple,
                                       bool moduleHasKeyNumbers, TModifierError& error);

// Agreement of two parse codes in feature 3 (part of speech) or 4 to 14.
bool ParseCodesAgree(int16_t feature, const std::string& a, const std::string& b, bool hebrew);

// Whether two root texts (parts separated by commas) agree: pair by pair in
// order when ordered, else any shared part; skipped parts never count.
bool RootTextsAgree(const std::string& a, const std::string& b, bool ordered, const std::vector<std::string>& skipped);

class TSearchRoots;
// The root text of a lexical form from a roots module: the root whose lexical
// form it is, a numbering suffix ("_7") ignored. Unset without a module.
std::function<bool(const std::string& lexical, std::string& root)> RootsOfLexicalForms(TSearchRoots* roots);

class TAgreeModifier : public TParseModifier {
 public:
  TAgreeModifier(int16_t fromPos, int16_t toPos, std::vector<int16_t> features, bool simple, bool hebrew,
                 bool negated, TSearchDocument* document, TProtoVersion* module);
  std::string ClassName() const override { return "TAgreeModifier"; }
  void NoteDataNeeds(TModifierNeeds& needs) const override;
  bool Test(ScanDataRec& rec, const TVerseWordIndex& index, TWdSequence* term) override;
  // Whether the words at two code positions agree in every feature (not negated).
  bool WordsAgree(const ScanDataRec& rec, int32_t codeA, int32_t codeB) const;
  bool RootsAgree(const ScanDataRec& rec, int32_t codeA, int32_t codeB) const;

  std::vector<int16_t> fFeatures;
  // The root text of a lexical form from the roots module; unset without one.
  std::function<bool(const std::string& lexical, std::string& root)> fRootOf;
  // Parts of roots that do not count (feature 17).
  std::vector<std::string> fNames;
  TProtoWordList* fLexList = nullptr;
  TProtoWordList* fFormList = nullptr;
  TProtoWordList* fTagList = nullptr;
  bool fSimple = false;
  bool fHebrew = false;
};

// The window search of a negated word: steps i = 1, 2, ... from the pivot
// (down when backward), within limit and the unit's words; counts(word, i)
// says whether the visited word is the negated word. True when none is.
bool PrePostWindowHolds(int32_t pivot, int32_t wordCount, int32_t minDistance, int32_t maxDistance,
                        bool backward, int32_t betweenSpan, const std::function<bool(int32_t, int32_t)>& counts);

class TPrePostModifier : public TParseModifier {
 public:
  TPrePostModifier(int16_t position, std::unique_ptr<TWdSequence> subTerm, int32_t minDistance,
                   int32_t maxDistance, bool backward, bool between, TSearchDocument* document,
                   TProtoVersion* module);
  ~TPrePostModifier() override;
  std::string ClassName() const override { return "TPrePostModifier"; }
  void NoteDataNeeds(TModifierNeeds& needs) const override;
  bool Test(ScanDataRec& rec, const TVerseWordIndex& index, TWdSequence* term) override;
  // The test with the negated word sought only among words first..last of the
  // unit; alsoCounts, when given, must hold too for a word that met the slot.
  bool TestInRange(ScanDataRec& rec, const TVerseWordIndex& index, TWdSequence* term, int32_t first,
                   int32_t last, const std::function<bool(int32_t)>& alsoCounts = {});

  int32_t fMinDistance = 0;
  int32_t fMaxDistance = kDefaultPrePostWindow;
  std::unique_ptr<TWdSequence> fSubTerm;
  TTagSet* fSubTagSet = nullptr;
  // Agreement relations between the negated word and the pivot.
  std::vector<std::unique_ptr<TAgreeModifier>> fAgreements;
  int16_t fColumn = 0;
  int16_t fNegatedBefore = 0;
  bool fBackward = false;
  bool fBetween = false;
};

// A negated word of an inner construct, tested in the syntax units where its
// clause slot matched: each hit of the slot (its inner words) is tried in the
// syntax node that holds it, and hits with the negated word in reach are
// dropped from the slot. A word placed in the syntax tree counts only down to
// the hit's level plus the depth of the slot's syntax item; a negated word
// with an inner construct of its own only when its syntax value is the
// pivot's. True when a hit is left.
bool PrePostHoldsInClauseHits(TPrePostModifier& modifier, ScanDataRec& rec, const TVerseWordIndex& index,
                              TWdSequence& clauseTerm, TTagSet& slot);

// The term's within, agree and inter relations ending at position toPos, in
// that order; on a failure backTo is the failed relation's from position.
bool TestModifiersAt(const std::vector<std::unique_ptr<TParseModifier>>& modifiers, int16_t toPos,
                     ScanDataRec& rec, const TVerseWordIndex& index, TWdSequence* term, int16_t& backTo);
// The pre/post relations after the whole term matched.
bool TestPrePostModifiers(const std::vector<std::unique_ptr<TParseModifier>>& modifiers, ScanDataRec& rec,
                          const TVerseWordIndex& index, TWdSequence* term);

// A relation item of a construct as the negated-word planning reads it.
struct TConstructRelation {
  int16_t kind = 0;  // 101 within, 102 inter, 103 agree
  int16_t fromColumn = 0;
  int16_t toColumn = 0;
  std::string text;
};
// Where and how far a negated word of column `column` is sought.
struct TPrePostPlan {
  int32_t minDistance = 0;
  int32_t maxDistance = kDefaultPrePostWindow;
  int16_t position = 0;  // from and to position in the term
  bool backward = false;
  bool between = false;
  // Agreement relations touching the column, as (from, to) positions of the sub-term.
  std::vector<std::pair<int16_t, int16_t>> agreements;
};
// position: the term position the negated word stands before (1: before the first).
TPrePostPlan PlanPrePost(int16_t position, int16_t column, int16_t negatedBefore, int16_t columnCount,
                         const std::vector<TConstructRelation>& relations);
