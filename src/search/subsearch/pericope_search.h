#pragma once
// The pericope-title search: the entry is searched in the titles tool of the
// searched module's pericope list, in a hidden tool search window on a
// worker; every title hit gives the passage its first scripture link names.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "search/subsearch/sub_search_job.h"

// A title entry's link: its field, its reference index there and the verses
// the passage spans beyond its first.
struct TTitleLink {
  int32_t fField = 0;
  int32_t fRefIndex = 0;
  int32_t fVerseCount = 0;
};

// A tool search window without widgets, on the titles tool.
class THiddenToolSearchDoc {
 public:
  virtual ~THiddenToolSearchDoc() = default;
  // 0: the window has no tool module.
  virtual int32_t FieldCount() const = 0;
  // Selects the field, hit kind 2, a quiet run of entry; false: it failed.
  virtual bool RunTitleSearch(int32_t field, const std::string& entry) = 0;
  // The title entries hit, in order, and one entry's word hits (start, end).
  virtual std::vector<int32_t> HitEntries() const = 0;
  virtual std::vector<std::pair<int32_t, int32_t>> EntryHits(int32_t entry) const = 0;
  virtual std::vector<TTitleLink> EntryLinks(int32_t entry) const = 0;
  // The module the links' verses are given in; told before LinkVerse is asked.
  virtual void SetSearchedText(const std::string& module) {}
  // A scripture field whose list loads: the link's verse in the searched
  // module; false otherwise.
  virtual bool LinkVerse(const TTitleLink& link, int32_t& verse) const = 0;
  virtual void Close() {}
};

// The searched text module opened on the worker, with its pericope list.
class TPericopeModule {
 public:
  virtual ~TPericopeModule() = default;
  // The 1-based place, among the pericopes starting at first, of the one
  // ending at last (1 when one or none starts there or none matches).
  virtual int32_t PericopePosition(int32_t first, int32_t last) const = 0;
};

struct TPericopeHooks {
  std::function<std::unique_ptr<THiddenToolSearchDoc>(const std::string& tool)> fToolDoc;
  std::function<std::unique_ptr<TPericopeModule>(const std::string& module)> fModule;
};
// Set by start-up; tests set fakes.
void SetPericopeSearchHooks(TPericopeHooks hooks);

// The unit's pericope arrays, kept for the word-level pass.
struct TPericopeInfo {
  std::vector<int32_t> fFirstVerse;
  std::vector<int32_t> fFirstWordRecord;
  std::vector<int32_t> fWordStarts;
  std::vector<int32_t> fWordEnds;
  std::vector<int32_t> fPosition;
};

struct TPericopeRequest {
  std::string fModule;      // the searched module
  std::string fTitleTool;   // empty: the module has no pericope titles
  int32_t fTitleField = 0;
  std::string fEntry;       // as stored at the start of the run
  // Inclusive verse ranges of the searching document; empty: none.
  std::vector<std::pair<int32_t, int32_t>> fRange;
};

// The verses of every passage whose title matches; false with error 26 (of
// list 7000, insert: the module's name) when the module has no titles or
// nothing was found, and false on a failed or cancelled run.
bool GetPericopeRefList(const TPericopeRequest& request, TPericopeInfo& info, TSearchRun& run, TSubSearchWaitUI& ui,
                        std::vector<int32_t>& verses, int16_t& errorIndex, std::string& insert);
