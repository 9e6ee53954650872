#pragma once
// What searching a tool yields: lists of tool positions (article *
// positions-per-article + word offset), the per-field index from each word to
// its positions, article ranges that restrict a search, and the operations
// the search engine applies to them (proximity, exclusion, word-offset
// filters, page labels).

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "foundation/pair_arrays.h"
#include "modules/text/ref_list.h"

class THelpsVersion;
class TLongIntArray;
class TProtoVersion;
class TProtoWordList;
class TWdGroup;

// Ascending, non-overlapping article ranges (first, last).
class TToolsRange : public TLongPairArray {
 public:
  TToolsRange() = default;
  int32_t GetCount() const { return GetPairCount(); }
  bool HasRanges() const { return GetPairCount() > 0; }
  void GetRange(int32_t n, int32_t& first, int32_t& last) const { GetPair(n, first, last); }
  bool FindRange(int32_t article, int32_t& n) const;
  bool SameRange(int32_t a, int32_t b) const;
  bool Overlaps(int32_t a, int32_t b, bool& inside) const;
  // Inserted in order; a range starting at most one article after the end of
  // the one before it is merged into it.
  void AddRange(int32_t first, int32_t last);
  // Cuts [first, last] out of the range that contains first.
  void RemoveRange(int32_t first, int32_t last);
};

class THelpsRefList : public TProtoRefList {
 public:
  explicit THelpsRefList(TProtoModule* module);
  int32_t GetCount() const override;
  int64_t GetRef(int32_t n, bool absolute) const override;
  // The list's own multiplier when set, else the tool's positions per
  // article; 1 for other modules.
  int32_t Multiplier() const;
};

void AppendRef(THelpsRefList& list, int64_t value);
void AppendRefs(THelpsRefList& list, const THelpsRefList& other);
void RemoveRefs(THelpsRefList& list, const THelpsRefList& other);
void ExpandRanges(THelpsRefList& list, const TToolsRange& ranges);
void RestrictToRanges(THelpsRefList& list, const TToolsRange& ranges);
// Proximity (or, with exclude, absence) of the other list's words in the same
// article; see the search engine's operators.
void CombineRefLists(THelpsRefList& list, const THelpsRefList& other, bool exclude, int32_t upper,
                     int32_t lower, bool useDistance, bool otherFirst, bool listFirst);
// Keeps the references whose offset from the article's start (mode 5) or
// distance from its end (other modes) lies within lower..upper (at most lower
// when upper is below 1); invert keeps the others.
void FilterByWordOffset(THelpsRefList& list, int32_t mode, bool invert, bool& err, int32_t upper,
                        int32_t lower);
// 1 plus the words of all display entries of the article.
void ArticleWordCount(THelpsVersion* tool, int32_t article, bool& err, int32_t& count);

// A page word: a number 1..7999 (a final A/B/a/b dropped) or a label of
// fewer than 8 characters starting with a Roman-numeral letter.
enum class EPageWord { kNone, kNumber, kLabel };
EPageWord ClassifyPageWord(const std::string& word);

// The positions of each word of one field.
class THelpsIndexList : public TObj {
 public:
  THelpsIndexList(TProtoVersion* tool, bool hasFile, bool& err);
  ~THelpsIndexList() override;
  std::string ClassName() const override { return "THelpsIndexList"; }

  // Word n's positions into the list; false on a read error or damage.
  bool ReadWordRefs(int32_t n, THelpsRefList& list);
  // The positions of the group's words joined into result, each word's
  // restricted to the ranges when there are any; an exact group leaves out
  // the positions of its second hits. A search that runs long shows progress
  // and may be cancelled (cancelled true, ok false).
  void SearchWords(const TWdGroup& group, THelpsRefList& result, bool& cancelled, bool& ok,
                   const TToolsRange* ranges);
  const TLongIntArray* GetStartTable(bool& err);
  const TLongIntArray* GetAllPositions(bool& err);
  // The page word in effect at a display entry and its text.
  void FindPageLabel(TProtoWordList* words, int32_t entry, int32_t& word, std::string& label);

  TProtoVersion* fTool = nullptr;  // not owned
  int32_t fWordCount = 0;
  int32_t fPositionCount = 0;
  int64_t fStartPos = 0;
  int64_t fPositionsPos = 0;
  bool fHasFile = false;
  std::unique_ptr<TLongIntArray> fPageEntries;
  std::unique_ptr<TLongIntArray> fPageWords;
  std::unique_ptr<TLongIntArray> fStartTable;
  std::unique_ptr<TLongIntArray> fPositions;

 private:
  void BuildPageIndex(TProtoWordList* words);
};

// The progress a long word search shows; false from ShowOK means cancelled.
class TToolSearchProgress {
 public:
  virtual ~TToolSearchProgress() = default;
  virtual bool ShowOK(int32_t done, int32_t total) = 0;
};
// Opens the progress window (a progress dialog unless replaced) and the tick
// clock (1/60 s) a search measures its time with.
using TToolSearchProgressFactory = std::unique_ptr<TToolSearchProgress> (*)();
extern TToolSearchProgressFactory gToolSearchProgressFactory;
// The progress of building a tool's contents index.
extern TToolSearchProgressFactory gToolIndexProgressFactory;
using TToolSearchTicks = uint32_t (*)();
extern TToolSearchTicks gToolSearchTicks;
