#pragma once
// The inter-text sub-search: a whole search of another text module run in a
// hidden (headless) search document on a worker, answered as the verses of
// the searched module whose counterparts hit, with the other search's hits
// and a verse index kept for the word-level pass.

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "search/subsearch/sub_search_job.h"
#include "search/tools/tool_slot_match.h"

// A search document without widgets: entry, options, result and hit list.
// Made, run and closed on the worker that asked for it.
class THiddenSearchDoc {
 public:
  virtual ~THiddenSearchDoc() = default;
  virtual void SetSearchOptions(int32_t searchType, int16_t rangeChoice, int16_t optionMode) = 0;
  // The module whose versification MapVerseTo answers in.
  virtual void SetSearchedModule(const std::string& module) {}
  // The job's stop flag, which the run polls.
  virtual void SetCancelFlag(const std::atomic<bool>* cancel) {}
  virtual void SetEntry(const std::string& entry) = 0;
  // False when the search failed.
  virtual bool RunEntry() = 0;
  // The verses that hit (ascending) and the hit word positions (ascending).
  virtual std::vector<int32_t> GetRefList() const = 0;
  virtual std::vector<int64_t> GetHitPositions() const = 0;
  // The other module's word start of a verse (or sentence, by the document's
  // units); false when the start table cannot be loaded.
  virtual bool LoadEntryStarts() = 0;
  virtual int32_t WordStart(int32_t verse) const = 0;
  // The verse in the searched module's versification; false: none.
  virtual bool MapVerseTo(int32_t verse, int32_t& searched) const = 0;
  virtual void Close() {}
};

// Answers the application's hidden-document request (module name, type 1: a
// search tab). Null: none could be made. Set by start-up; tests set a fake.
using THiddenSearchDocFactory =
    std::function<std::unique_ptr<THiddenSearchDoc>(const std::string& module, int32_t type)>;
void SetHiddenSearchDocFactory(THiddenSearchDocFactory factory);
// A hidden document from the installed factory; nil without one or when the
// module cannot be searched. Call on the worker that will run and close it.
std::unique_ptr<THiddenSearchDoc> MakeHiddenSearchDoc(const std::string& module, int32_t type);

// What an inter-text item keeps between the verse-level and the word-level
// pass: the other search and what its run left.
struct TIntertextCache {
  std::string fOtherModule;
  std::string fEntry;
  bool fNegated = false;
  bool fFilled = false;
  std::vector<int64_t> fHits;
  std::vector<TVerseIndexEntry> fVerseMap;
};

// The searching document's side of an inter-text request.
struct TIntertextRequest {
  int16_t fRangeChoice = 0;
  int16_t fOptionMode = 0;
  int32_t fSearchType = 0;
  int32_t fSearchedLanguage = 1;
  int32_t fOtherLanguage = 1;  // 1 when the other module is not installed
  std::string fSearchedModule;
};

// The verses of the searched module; entire: it stands for every verse.
struct TIntertextVerses {
  std::vector<int32_t> fVerses;
  bool fEntire = false;
};

// Runs the other search on a worker and waits. A negated item stands for the
// whole module. A failure or cancel answers false (the run records which).
bool GetIntertextRefList(const TIntertextRequest& request, TIntertextCache& cache, TSearchRun& run,
                         TSubSearchWaitUI& ui, TIntertextVerses& list, int16_t& errorIndex, std::string& insert);
