#pragma once
// The rows of a search across the whole library (one per module, or per
// searched field of a tool, that has hits), the sorted list a search-all
// window keeps of them, and the preparation of a row's data for the hit-graph
// and word-statistics windows: hit positions laid on a standard canon of 84
// books and word numbers mapped into vocabularies every row shares.

#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <shared_mutex>
#include <string>
#include <vector>

#include "foundation/record.h"
#include "foundation/typed_arrays.h"

class TDocument;
class TProtoModule;
class TStrArray;
class TWdStatInfoArray;
class TSearchAllStandardLists;

// What a row's graph data needs of its module. The hit-graph window hands an
// adapter over the text it opened.
class TSearchAllModuleSource : public TObj {
 public:
  // Books in the module's order: each book's standard number and the word
  // position where the next book begins (the total word count for the last).
  virtual int32_t BookCount() const = 0;
  virtual int32_t StandardBookOf(int32_t book) const = 0;
  virtual int64_t BookEnd(int32_t book) const = 0;
  // Word lists: kind 0 words (the second words with `second`), 1 key
  // numbers, 2 lemmas.
  virtual int32_t WordListSize(int32_t kind, bool second) const = 0;
  // The word number of a stored code, or the code itself flagged as an end
  // marker or a special code.
  virtual int32_t ClassifyWordCode(int32_t kind, bool second, int32_t code, bool& isEnd, bool& isSpecial) const = 0;
  virtual std::string WordText(int32_t kind, bool second, int32_t number) const = 0;
  virtual bool IsUnicode() const = 0;
  virtual bool IsKeyNumbered() const = 0;
  // The module's information dictionary marks its key numbers as the
  // alternative scheme.
  virtual bool UsesAlternativeKeyScheme() const = 0;
  virtual int16_t ScriptCode() const = 0;
  // A legacy-font word as Unicode.
  virtual std::string LegacyToUnicode(const std::string& text) const = 0;
  // A key number's entry text and its Hebrew or Greek form; empty when absent.
  virtual std::string KeyEntryText(const std::string& key) const = 0;
  virtual std::string KeyForm(const std::string& key, bool hebrew) const = 0;
};

class TSearchAllObj : public TRecord {
 public:
  TSearchAllObj();
  ~TSearchAllObj() override;
  TRecord* Clone() const override;

  // Builds the book positions and the standard word statistics the row still
  // lacks; only when graph data is wanted.
  // The lists are made on first use; they are shared by every row of a search.
  void PrepareGraphData(const TSearchAllModuleSource& module, std::unique_ptr<TSearchAllStandardLists>& lists);
  // Relevance: hits / sqrt(module words); 0 for a module without words.
  long double Score() const;

  int16_t fModuleKind = 0;
  int16_t fField = 0;
  int16_t fPositionFlag = 0;
  int32_t fValue1 = 0;
  int32_t fValue2 = 0;
  int32_t fArrivalNum = 0;
  int32_t fGroup = 0;
  int32_t fModuleWords = 0;
  int32_t fMeasureA = 0;
  int32_t fMeasureB = 0;
  int32_t fMeasureC = 0;
  int32_t fHits = 0;
  int32_t fPositions = 0;
  int32_t fSecondCount = 0;
  std::string fModuleName;
  std::string fTitle;
  std::string fExtraText;
  std::u16string fGroupLabel;
  bool fFlagA = false;
  bool fFlagB = false;
  bool fFlagC = false;
  bool fFlagD = false;
  bool fBool1 = false;
  bool fBool2 = false;
  int16_t fKeyScheme = 0;
  int32_t fSpare = 0;
  int32_t fStandardStatsCount = 0;
  std::unique_ptr<TInt64Array> fHitPositions;
  // Per standard book a TInt64Array or nil; owned.
  std::unique_ptr<TObjectArray> fBookPositions;
  std::unique_ptr<TWdStatInfoArray> fWordStats;
  std::unique_ptr<TWdStatInfoArray> fStandardWordStats;
  bool fGraphDataWanted = false;
};

class TSearchAllObjArray : public TObjectArray {
 public:
  // The row at n, nil outside 1..count.
  TSearchAllObj* GetObj(int32_t n) const;
};

// Vocabularies shared by every row of one search, so that word numbers of
// different modules count together. Ids are 1-based, one per distinct text;
// rows prepared on worker threads look up and add under one lock.
class TSearchAllStandardLists : public TObj {
 public:
  enum EKind { kWords = 0, kKeyNumbers = 1, kLemmas = 2, kSecondWords = 3 };
  explicit TSearchAllStandardLists(bool unicode) : fUnicode(unicode) {}
  TSearchAllStandardLists* Clone() const;

  // The id of the text, added when new. keyModule: a key number of a
  // key-numbered module, whose entry text and forms are stored with it.
  int32_t IdFor(EKind kind, const std::string& text, bool wordIsUnicode, const TSearchAllModuleSource* keyModule,
                bool alternativeKeys);

  int32_t Count(EKind kind) const;
  std::string Text(EKind kind, int32_t id) const;
  bool WordIsUnicode(int32_t id) const;
  std::string KeyEntry(int32_t id) const;
  std::string KeyHebrewForm(int32_t id) const;
  std::string KeyGreekForm(int32_t id) const;
  // Id of a key number by its trimmed Hebrew or Greek form; 0 when unknown.
  int32_t KeyIdOfForm(const std::string& form, bool hebrew) const;
  bool IsUnicode() const { return fUnicode; }

 private:
  struct TVocabulary {
    std::vector<std::string> byId;
    std::map<std::string, int32_t> sorted;
  };
  const TVocabulary& Vocabulary(EKind kind) const;

  mutable std::shared_mutex fLock;
  TVocabulary fVocab[4];
  std::vector<std::string> fKeyEntries, fKeyHebrew, fKeyGreek;
  std::map<std::string, int32_t> fSortedHebrew, fSortedGreek;
  std::vector<bool> fWordUnicode;
  bool fUnicode;
};

class TSearchAllIndex : public TObj {
 public:
  explicit TSearchAllIndex(TDocument* document);
  ~TSearchAllIndex() override;

  // Puts the row (taken over) where its group and the sort mode place it;
  // rows of a document of kind 5 compare texts by raw hit counts.
  void Insert(int32_t sortMode, TSearchAllObj* row);
  int32_t FindInsertPos(int32_t sortMode, const TSearchAllObj& row, bool countOnly) const;
  bool CountOnly() const;

  TSearchAllObjArray fResults;
  std::unique_ptr<TSearchAllStandardLists> fStandardLists;
  TDocument* fDocument;
  int32_t fMode = 2;
  std::string fText;
  std::unique_ptr<TStrArray> fStrings;

 private:
  // The runs of rows of one group, in list order: (group, rows). Rebuilt
  // whenever the results were changed behind the index's back.
  struct TBlock {
    int32_t group;
    int32_t count;
  };
  void CheckBlocks() const;
  mutable std::vector<TBlock> fBlocks;
};

// Whether x comes before r.
bool CompareByRank(const TSearchAllObj& x, const TSearchAllObj& r, bool countOnly);
bool CompareByKind(const TSearchAllObj& x, const TSearchAllObj& r);

int32_t SortModeToMenuPosition(int32_t mode);
int32_t MenuPositionToSortMode(int32_t position);

// The module a row opens, nil (failed) for none or an unknown kind.
TProtoModule* OpenResultModule(const TSearchAllObj& row, bool& failed);
TProtoModule* GetResultModule(const TSearchAllIndex& index, int32_t n, bool& failed);

// The standard canon: book lengths in words and where each book begins when
// the books run 1-39, 67-84, 40-66.
int32_t StandardBookLength(int32_t book);
int32_t StandardBookStart(int32_t book);
void ScaleBookPositions(TInt64Array& positions, int32_t standardBook, int64_t moduleBookLength);

void BuildBookPositions(TSearchAllObj& row, const TSearchAllModuleSource& module);
void BuildStandardWordStats(TSearchAllObj& row, const TSearchAllModuleSource& module,
                            std::unique_ptr<TSearchAllStandardLists>& lists);
