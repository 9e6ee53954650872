#pragma once
// TSearchResults: what a search tab, a tool-search window or a search-all
// window found, copied at one moment so that an analysis can run on it after
// the window has moved on or closed. Only the search-all result list is
// shared: a search-all window hands it out by shared ownership, so a clone or
// a graph keeps it alive after the window is gone.

#include <cstdint>
#include <memory>
#include <string>

#include "foundation/obj.h"

class TDocument;
class TInt64Array;
class TLongIntArray;
class TObj;
class TRefList;
class THelpsRefList;
class TSearchAllIndex;
class TSortTypeArray;
class TStrArray;
class TToolsRange;
class TVsGroupArray;
class TWdStatInfoArray;

inline constexpr int16_t kSearchWindow = 1;
inline constexpr int16_t kHelpsWindow = 6;
inline constexpr int16_t kSearchAllWindow = 15;
// fFlags: the searched module is tagged / carries syntax data.
inline constexpr int32_t kResultsTaggedFlag = 1;
inline constexpr int32_t kResultsSyntaxFlag = 1024;

// What a search-all window (document kind 15) gives its analyses.
class TSearchAllResultsSource {
 public:
  virtual ~TSearchAllResultsSource() = default;
  virtual std::shared_ptr<TSearchAllIndex> SharedResultList() = 0;
  // The window's search kind and its two per-kind flags.
  virtual int16_t SearchAllKind() const = 0;
  virtual bool SearchAllFlag(int16_t which) const = 0;
};

class TSearchResults : public TObj {
 public:
  TSearchResults();
  ~TSearchResults() override;
  std::string ClassName() const override { return "TSearchResults"; }

  // Every owned object copied deeply; the search-all list is shared.
  std::unique_ptr<TSearchResults> Clone() const;
  void FillFromWindow(TDocument* window);
  // Bit 0 tagged, bit 10 syntax data: the record's own, or for a search
  // across the library those of the leading run of text rows with hits.
  int32_t GetModuleFlags() const;
  std::u16string ToUString(const std::u16string& prefix) const override;

  int16_t fWindowKind = 0;
  int16_t fEntryMode = 0;
  int32_t fUserValue = 0;
  int32_t fNHits = 0;
  int32_t fFlags = 0;
  std::unique_ptr<TSortTypeArray> fSortTypes;
  std::unique_ptr<TLongIntArray> fValues;
  std::unique_ptr<TInt64Array> fHits;
  std::string fModuleName;
  std::string fEntryText;
  std::u16string fQuorvaModelTitle;
  bool fEntryFlag = false;
  int16_t fRangeIndex = 0;
  int16_t fSecondLanguage = 0;
  int32_t fNPhraseHits = 0;
  std::unique_ptr<TInt64Array> fPhraseHits;
  std::unique_ptr<TRefList> fRefList;
  std::unique_ptr<TWdStatInfoArray> fWordStats;
  std::unique_ptr<TVsGroupArray> fVerseRanges;
  std::unique_ptr<TToolsRange> fToolFields;
  std::u16string fRangeName;
  bool fExplicitRanges = false;
  bool fSearchTypeFlag = false;
  int16_t fToolField = 0;
  int32_t fToolRangeCount = 0;
  std::unique_ptr<THelpsRefList> fToolRefList;
  std::shared_ptr<TSearchAllIndex> fSearchAllResults;
  int32_t fExtraCount = 0;
  std::unique_ptr<TInt64Array> fExtraHits;
  std::unique_ptr<TStrArray> fExtraStrings;
  std::unique_ptr<TWdStatInfoArray> fExtraWordStats;

 private:
  void FillFromSearchTab(TDocument* window);
  void FillFromToolSearch(TDocument* window);
  void FillFromSearchAll(TDocument* window);
};
