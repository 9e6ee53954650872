#pragma once
// A stand-in for the search-all window: a document of kind 15 holding a
// hand-built result list (rows and shared vocabularies) that it hands to
// analyses by shared ownership.

#include <memory>
#include <string>

#include "framework/documents/document.h"
#include "panes/browse/search_all_lists.h"
#include "search/analytics/search_results.h"

class TFakeSearchAllDoc : public TDocument, public TSearchAllResultsSource {
 public:
  explicit TFakeSearchAllDoc(int16_t searchKind = 1, bool firstFlag = false, bool secondFlag = false)
      : TDocument(nullptr, 15),
        fList(std::make_shared<TSearchAllIndex>(this)),
        fSearchKind(searchKind),
        fFlags{firstFlag, secondFlag} {
    fList->fStandardLists = std::make_unique<TSearchAllStandardLists>(true);
    SetModelName(u"Search All");
  }
  int16_t GetDocKind() override { return 15; }

  // A text row (kind 0) or another kind with its hits at the positions.
  TSearchAllObj* AddRow(const std::string& module, int16_t kind, std::initializer_list<int64_t> positions) {
    auto* row = new TSearchAllObj();
    row->fModuleKind = kind;
    row->fModuleName = module;
    row->fTitle = module;
    row->fHitPositions = std::make_unique<TInt64Array>();
    for (int64_t p : positions) row->fHitPositions->Add(p);
    row->fHits = row->fPositions = static_cast<int32_t>(positions.size());
    fList->fResults.Add(row);
    return row;
  }

  std::shared_ptr<TSearchAllIndex> SharedResultList() override { return fList; }
  int16_t SearchAllKind() const override { return fSearchKind; }
  bool SearchAllFlag(int16_t which) const override { return which == 1 ? fFlags[0] : fFlags[1]; }

  std::shared_ptr<TSearchAllIndex> fList;
  int16_t fSearchKind;
  bool fFlags[2];
};
