#include "search/tab/stat_info.h"

#include "framework/documents/document.h"
#include "app/core/link_zone.h"
#include "framework/documents/window.h"
#include "search/parse_unit.h"
#include "search/search_functions.h"
#include "search/search_term.h"
#include "search/tab/link_zone_records.h"
#include "search/tab/search_doc.h"
#include "windows/search/word_stats.h"

TWdSequenceInfo::TWdSequenceInfo() = default;
TWdSequenceInfo::~TWdSequenceInfo() = default;

uint64_t MakeUniqueLinkId(uint64_t start, const std::function<bool(uint64_t)>& taken) {
  uint64_t id = start;
  // Unsigned arithmetic carries from the low half into the high one.
  while (taken && taken(id)) ++id;
  return id;
}

namespace {

bool IdOfAnotherTab(const TDocument* owner, uint64_t id) {
  TDocumentList* all = nullptr;
  GetAllDocuments(all);
  std::unique_ptr<TDocumentList> owned(all);
  for (int32_t n = 1; all != nullptr && n <= all->Count(); ++n) {
    auto* tab = dynamic_cast<TSearchDoc*>(all->GetDoc(n));
    if (tab != nullptr && tab != owner && tab->fStatInfo != nullptr && tab->fStatInfo->fLinkId == id) return true;
  }
  return false;
}

void Notify(TDocumentList* list, bool results) {
  for (int32_t n = 1; list != nullptr && n <= list->Count(); ++n) {
    TDocument* doc = list->GetDoc(n);
    if (doc == nullptr) continue;
    if (results)
      doc->SearchResultsChanged();
    else
      doc->SearchSettingsChanged();
  }
}

}  // namespace

TStatInfo::TStatInfo(TDocument* owner, const std::function<bool(uint64_t)>& takenId)
    : fOwner(owner),
      fAnalysisWindows(std::make_unique<TDocumentList>()),
      fGraphWindows(std::make_unique<TDocumentList>()),
      fWordFreqWindows(std::make_unique<TDocumentList>()),
      fConcordWindows(std::make_unique<TDocumentList>()) {
  const auto start = static_cast<uint64_t>(reinterpret_cast<uintptr_t>(this));
  if (takenId)
    fLinkId = MakeUniqueLinkId(start, takenId);
  else
    fLinkId = MakeUniqueLinkId(start, [owner](uint64_t id) { return IdOfAnotherTab(owner, id); });
}

TStatInfo::~TStatInfo() {
  // Link zones keep only a reference: they let go of a record that goes.
  ForEachLinkZoneOf(this, [](TLinkZone* zone) { zone->SetLinkRecord(nullptr, nullptr, zone->fLinkId); });
  // The linked windows keep their reports but stop following a search that
  // is gone; they leave the lists as they are told, so the lists are copied.
  std::vector<TDocument*> linked;
  for (TDocumentList* list : {fAnalysisWindows.get(), fGraphWindows.get(), fWordFreqWindows.get(),
                              fConcordWindows.get()})
    for (int32_t n = 1; list != nullptr && n <= list->Count(); ++n) linked.push_back(list->GetDoc(n));
  for (TDocument* doc : linked) doc->ResetResults();
}

void TStatInfo::AddAnalysisWindow(TDocument* doc) { fAnalysisWindows->AddUnique(doc); }
void TStatInfo::AddGraphWindow(TDocument* doc) { fGraphWindows->AddUnique(doc); }
void TStatInfo::AddWordFreqWindow(TDocument* doc) { fWordFreqWindows->AddUnique(doc); }
void TStatInfo::AddConcordWindow(TDocument* doc) { fConcordWindows->AddUnique(doc); }
void TStatInfo::RemoveAnalysisWindow(TDocument* doc) { fAnalysisWindows->Remove(doc); }
void TStatInfo::RemoveGraphWindow(TDocument* doc) { fGraphWindows->Remove(doc); }
void TStatInfo::RemoveWordFreqWindow(TDocument* doc) { fWordFreqWindows->Remove(doc); }
void TStatInfo::RemoveConcordWindow(TDocument* doc) { fConcordWindows->Remove(doc); }

bool TStatInfo::HasLinkedWindows() const {
  return fAnalysisWindows->Count() + fGraphWindows->Count() + fWordFreqWindows->Count() + fConcordWindows->Count() >
         0;
}

void TStatInfo::ClearTermRecords() { fTerms.clear(); }

void TStatInfo::RebuildTermRecords(TProtoParseUnit* node, bool top) {
  if (top) ClearTermRecords();
  if (node != nullptr) {
    if (!node->IsLeaf()) {
      RebuildTermRecords(node->fLeft.get(), false);
      auto* both = dynamic_cast<TANDFunction*>(node->fFunction.get());
      if (both == nullptr || !both->fNot) RebuildTermRecords(node->fRight.get(), false);
    } else if (node->fTerm != nullptr) {
      auto info = std::make_unique<TWdSequenceInfo>();
      TWdSequence& term = *node->fTerm;
      info->fDocument = term.fDocument;
      info->fStartChar = term.fStartChar;
      info->fEndChar = term.fEndChar;
      info->fNumStatWords = term.fNumStatWords;
      info->fConstructOrder = node->fConstructOrder;
      info->fHitCount = term.fHitCount;
      info->fStatistics = std::move(term.fStatWords);
      term.fStatWords.clear();
      fTerms.push_back(std::move(info));
    }
  }
  if (top && !RerunningForAnalysis()) NotifyResultsChanged();
}

void TStatInfo::NotifyResultsChanged() {
  for (TDocumentList* list : {fAnalysisWindows.get(), fGraphWindows.get(), fWordFreqWindows.get(),
                              fConcordWindows.get()})
    Notify(list, true);
}

void TStatInfo::NotifySettingsChanged() {
  for (TDocumentList* list : {fAnalysisWindows.get(), fGraphWindows.get(), fWordFreqWindows.get(),
                              fConcordWindows.get()})
    Notify(list, false);
  // The link zones tied to this search redraw.
  ForEachLinkZoneOf(this, [](TLinkZone* zone) {
    if (TQuorvaView* view = zone->GetView()) view->Invalidate();
  });
}

TWdSequenceInfo* TStatInfo::GetInfo(int32_t n) const {
  if (n < 1 || n > TermCount()) return nullptr;
  return fTerms[static_cast<size_t>(n - 1)].get();
}

int32_t TStatInfo::TotalHitCount() const {
  int32_t sum = 0;
  for (const auto& term : fTerms) sum += term->fHitCount;
  return sum;
}
