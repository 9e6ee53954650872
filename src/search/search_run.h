#pragma once
// One search of a text module from the entry to the verses that hit, the
// positions of the hit words and the tree with its terms: parse, verse-level
// evaluation and the final pass by the document's scope.

#include <cstdint>
#include <memory>
#include <string>

class THitList;
class TParseUnit;
class TRefList;
class TSearchDocument;
class TVersion;
struct TSearchRun;

struct TSearchResult {
  TSearchResult();
  ~TSearchResult();
  TSearchResult(TSearchResult&&) noexcept;
  TSearchResult& operator=(TSearchResult&&) noexcept;
  std::unique_ptr<TRefList> fRefs;
  std::unique_ptr<THitList> fHitList;
  std::unique_ptr<TParseUnit> fRoot;
  int32_t fHitUnitCount = 0;
};

// False when the entry has an error (in the document's record), the run was
// cancelled or the module could not be read; run.fFailure says which.
bool RunTextSearch(TSearchDocument* doc, TVersion* text, const std::string& entry, TSearchRun& run,
                   TSearchResult& result);
