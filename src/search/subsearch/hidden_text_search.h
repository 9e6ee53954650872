#pragma once
// The hidden search document of an inter-text search: a search of a text
// module with no window at all (entry, options, result and hit list), made,
// run and closed on the worker that asked for it, with its modules opened
// on that worker.

#include <memory>
#include <string>

#include "search/search_context.h"
#include "search/subsearch/hidden_search.h"

class TVersion;
struct TSearchResult;

class THiddenTextSearchDoc : public THiddenSearchDoc, public TSearchDocument {
 public:
  // Texts by name on the calling thread; nil: it cannot be opened.
  using TOpenText = TVersion* (*)(const std::string& name);
  THiddenTextSearchDoc(TVersion* text, TOpenText openText);
  ~THiddenTextSearchDoc() override;

  // The headless document.
  void SetSearchOptions(int32_t searchType, int16_t rangeChoice, int16_t optionMode) override;
  void SetSearchedModule(const std::string& module) override;
  void SetCancelFlag(const std::atomic<bool>* cancel) override { fCancel = cancel; }
  void SetEntry(const std::string& entry) override { fEntry = entry; }
  bool RunEntry() override;
  std::vector<int32_t> GetRefList() const override;
  std::vector<int64_t> GetHitPositions() const override;
  bool LoadEntryStarts() override;
  int32_t WordStart(int32_t verse) const override;
  bool MapVerseTo(int32_t verse, int32_t& searched) const override;
  void Close() override;

  // The searching document the engine sees.
  int32_t GetSearchType() const override { return fSearchType; }
  int16_t GetOptionMode() const override { return fOptionMode; }
  bool RunsQuietly() const override { return true; }
  std::string GetName() const override;
  TError& GetError() override { return fError; }

 private:
  TVersion* fText;
  TVersion* fSearched = nullptr;
  TOpenText fOpenText;
  std::string fEntry;
  int32_t fSearchType = kSearchWords;
  int16_t fOptionMode = 1;
  const std::atomic<bool>* fCancel = nullptr;
  std::unique_ptr<TSearchResult> fResult;
  const class TLongIntArray* fStarts = nullptr;
  TError fError;
};

// Installs the hidden-document factory that searches texts by name (type 1),
// opening them with the module entry on the calling worker.
void InstallHiddenTextSearchDocs();
