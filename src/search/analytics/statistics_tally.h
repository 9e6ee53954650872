#pragma once
// The counting engine of the statistics window: the hit words of one search
// word are ordered by a list of analysis elements, records that agree on
// every element are merged into weighted entries, and each level of the
// breakdown can then be ordered by key or by frequency.
//
// Hit-word records are TWdHitStatInfo rows. The tally reads them as:
//   Word / Lex / Tag / Tag2 / Lex2 / Syntax   literal, lemma, tag (key number), ...
//   numVariants + variantWds[12]               further tag numbers of the word
//   numPhraseWds + phraseWds[10]               form codes of the word
//   numHits                                    the weight (hits the entry stands for)
//   numPairedWds + pairedWdsA / pairedWdsB     aligned lemmas / forms (count < 0: not collected)
//   groupWdsA / groupWdsB                      intertext lemma / word labels (record c = column c)
//   resultNum                                  the module sort key
//   hitInfo[12]                                frequency of the entry's group per level
//   SortItem/SortValue/TagValue/IsHebrew/isTransliterate/obj  the attribute cache

#include <cstdint>
#include <string>
#include <vector>

#include "foundation/obj.h"
#include "panes/browse/word_stat_arrays.h"
#include "settings/records/analysis_display_rec.h"

class TProtoVersion;
class TProtoWordList;
class TSearchDoc;
class TStatInfo;
class TStatWords;

// Analysis element types.
enum : ESortType {
  kModuleSort = -1,
  kUnknownSort = 0,
  kLexicalSort = 1,
  kLiteralSort = 2,
  kSyntaxSort = 3,
  kTagSort = 4,
  kPartSpeechSort = 5,
  kKeyNumberSort = 6,
  kPartSpeech2 = 7,
  kPartSpeech3 = 8,
  kPartSpeech4 = 9,
  kPartSpeech5 = 10,
  kPartSpeech6 = 11,
  kPartSpeech7 = 12,
  kPartSpeech8 = 13,
  kPartSpeech9 = 14,
  kPartSpeech10 = 15,
  kPartSpeech11 = 16,
  kAlignedLexSort = 1000,
  kAlignedInflectSort = 1001,
  kIntertextLex1 = 1101,
  kIntertextLex2 = 1102,
  kIntertextLex3 = 1103,
  kIntertextLex4 = 1104,
  kIntertextLex5 = 1105,
  kIntertextLex6 = 1106,
  kIntertextLexExtra1 = 1107,
  kIntertextLexExtra32 = 1138,
  kIntertextWord1 = 1201,
  kIntertextWord2 = 1202,
  kIntertextWord3 = 1203,
  kIntertextWord4 = 1204,
  kIntertextWord5 = 1205,
  kIntertextWord6 = 1206,
  kIntertextWordExtra1 = 1207,
  kIntertextWordExtra32 = 1238,
};

inline constexpr int32_t kTallyMaxLevels = 12;
inline constexpr int32_t kIntertextColumns = 38;

bool IsIntertextLexType(ESortType type);
bool IsIntertextWordType(ESortType type);
// The label column of an intertext type, 0 for other types.
int32_t IntertextColumnOf(ESortType type);

// What a tally reads besides the hit words: the module's facts, the sort
// settings and the scope of the search.
struct TTallySettings {
  bool fHebrew = false;    // the text's tags follow the Hebrew scheme
  bool fSecond = false;    // second flag of the attribute routines (language 4)
  bool fDatabase = false;  // the text belongs to a syntax database
  bool fKeyNumbers = false;
  bool fTool = false;
  const TProtoWordList* fTagTable = nullptr;  // nil for a tool
  int16_t fSort = 1;        // "stat.sort"
  int16_t fSecondSort = 1;  // "stat.secondsort"
  int16_t fCountMode = 1;   // "stat.countmode"
  double fScopeRatio = 1.0;
  // Whole-module counts (count modes 2-4): the searched module and, for a
  // tool search, its field (0 for a search tab).
  TProtoVersion* fModule = nullptr;
  int16_t fToolField = 0;
  // Stands in for the module's indexes (tests); nil: GetWholeModuleCount.
  int32_t (*fWholeModuleCount)(ESortType type, const TWdHitStatInfo& entry) = nullptr;
};

// Module facts and the statistics settings; hebrewTags is the fill record's flag.
void FillTallySettings(TTallySettings& settings, TProtoVersion* module, const TStatisticsDisplayRec& display,
                       bool hebrewTags, double scopeRatio, int16_t toolField);

// The plain key of an element (types 4-16 answer the tag number).
int32_t GetEntryKey(ESortType type, const TWdHitStatInfo& record);

// Attribute of a tag for types 5 and 7-16 (0 when the table has no such tag).
void GetTagAttribute(ESortType type, int32_t tagNumber, bool hebrew, int32_t& value, const TProtoWordList* tagTable,
                     bool database, bool second);
void GetTagAttributeCached(TWdHitStatInfo& record, ESortType type, int32_t tagNumber, bool& changed, int32_t& value,
                           const TTallySettings& settings);

// Entries of a tally. Each owns its group arrays.
class TTallyEntries : public TObj {
 public:
  TTallyEntries() = default;
  TTallyEntries(const TTallyEntries&) = delete;
  TTallyEntries& operator=(const TTallyEntries&) = delete;
  ~TTallyEntries() override;
  std::string ClassName() const override { return "TTallyEntries"; }

  int32_t GetCount() const { return static_cast<int32_t>(fEntries.size()); }
  // 1-based.
  TWdHitStatInfo& At(int32_t n) { return fEntries[static_cast<size_t>(n - 1)]; }
  const TWdHitStatInfo& At(int32_t n) const { return fEntries[static_cast<size_t>(n - 1)]; }
  // Copies the record (and its group arrays) in before position n.
  void InsertCopy(const TWdHitStatInfo& record, int32_t n);
  // Appends the record, taking over its group arrays (the record's are cleared).
  void AddTaken(TWdHitStatInfo& record);
  // Puts the entries in the order of order (1-based positions, each once).
  void Reorder(const std::vector<int32_t>& order);
  void Clear();
  // Takes the entries over, leaving other empty.
  void Swap(TTallyEntries& other) { fEntries.swap(other.fEntries); }

 private:
  std::vector<TWdHitStatInfo> fEntries;
};

// A deep copy: the group arrays are copied, not shared.
void CopyHitStat(const TWdHitStatInfo& from, TWdHitStatInfo& to);

// Compares a new record with an existing entry over the element list.
// existingCount / newCount are the whole-module counts of weighted modes.
// useSortModes false compares by keys at every level.
void CompareTallyEntries(const TTallySettings& settings, const TSortTypeArray& elements, bool useSortModes,
                         TWdHitStatInfo& existing, int32_t existingCount, TWdHitStatInfo& newRecord,
                         int32_t newCount, bool& equal, bool& goesAfter);
// One element by lemma (1) or literal (2, or any type of a tool).
void CompareTallyEntriesByType(ESortType type, bool tool, const TWdHitStatInfo& existing,
                               const TWdHitStatInfo& newRecord, bool& equal, bool& goesAfter);

struct TTallyInsert {
  bool fInsertAlways = true;
  ESortType fSingleType = kUnknownSort;  // compare by this type alone (concordance)
  bool fUseSortModes = false;
  int32_t fWholeModuleCount = 0;
};
// Sorted insertion by halving search; merges into an equal entry unless
// insert-always. moduleCounts (nil outside count modes 2-4) are kept in step.
// Returns the position.
int32_t InsertTallyEntry(TWdHitStatInfo& record, TTallyEntries& tally, const TTallySettings& settings,
                         const TSortTypeArray& elements, std::vector<int32_t>* moduleCounts,
                         const TTallyInsert& how);

// Orders the whole tally by the comparison of CompareTallyEntries, keeping
// the order of equal entries; moduleCounts (when given) move along. One sort
// instead of an insertion per entry: n log n comparisons and moves.
void SortTallyEntries(TTallyEntries& tally, const TTallySettings& settings, const TSortTypeArray& elements,
                      bool useSortModes, std::vector<int32_t>* moduleCounts);

// Whole-module count of an entry's element (count modes 2-4); 0 when unknown.
int32_t GetWholeModuleCount(const TTallySettings& settings, ESortType type, const TWdHitStatInfo& entry);

// Whether two records have the same keys for every element of the list.
bool SameElementKeys(const TTallySettings& settings, const TSortTypeArray& elements, TWdHitStatInfo& a,
                     TWdHitStatInfo& b, bool levelFlag);

class TStatisticsTally;
// Sum of the weights of the run of entries equal to the start entry.
// nextIndex: the first unequal entry after the run (last + 1 at the end).
void SumKeyGroup(TStatisticsTally& tally, const TSortTypeArray& elements, int32_t& total, int32_t& nextIndex,
                 int32_t lastIndex, int32_t startIndex, bool levelFlag, bool bothWays);

// The tally of one search word, as the statistics document keeps it.
class TStatisticsTally : public TObj {
 public:
  TStatisticsTally() = default;
  std::string ClassName() const override { return "TStatisticsTally"; }

  // Tallies the words of the term by fLevelTypes and groups the result.
  void TallyWordHits(const TStatWords& words);
  // Merges runs equal on the whole element list and orders by the sort settings.
  void GroupTally();

  int32_t GetCount() const { return fHitStats.GetCount(); }
  const TWdHitStatInfo& GetEntry(int32_t n) const { return fHitStats.At(n); }
  // Whole-module count of entry n (count modes 2-4), 0 otherwise.
  int32_t GetModuleCount(int32_t n) const;
  // Frequency of entry n's group at level (1-based), as ordered.
  int32_t GetLevelCount(int32_t n, int32_t level) const;
  // Comparisons made by the last tally (for the speed check).
  int64_t ComparisonCount() const { return fComparisons; }

  TTallySettings fSettings;
  TSortTypeArray fLevelTypes;
  TTallyEntries fHitStats;
  std::vector<int32_t> fModuleCounts;  // entry n at n - 1
  int64_t fComparisons = 0;
};

// ---- hit data a statistics build needs from the search ----

// Some collected record lacks aligned words / syntax.
bool HasMissingAlignment(const TStatInfo& info);
bool HasMissingSyntax(const TStatInfo& info);
// Clears names when every one already occurs among the extra column names
// (columns 7-38) of some word of some sequence.
void DropKnownIntertextColumns(const TStatInfo& info, std::vector<std::string>& names);
// Runs the tab's search again collecting what is asked; only when the tab
// has an entry text. False when nothing ran.
bool RerunSearchForExtraData(TSearchDoc& tab, const std::vector<std::string>& names, bool alignment, bool syntax);
// Before a build: asks the tab for syntax, aligned words and extra intertext
// columns that the element lists use and the last search did not collect.
// extraColumns: the module's extra intertext column names (columns 7-38).
// True when the search ran again.
bool CheckExtraSearchData(TSearchDoc& tab, const TStatisticsDisplayRec& display,
                          const std::vector<std::string>& extraColumns);
