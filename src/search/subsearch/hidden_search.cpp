#include "search/subsearch/hidden_search.h"

#include <mutex>
#include <utility>

#include "search/search_context.h"

namespace {

std::mutex gFactoryLock;
THiddenSearchDocFactory gHiddenDocFactory;

THiddenSearchDocFactory CurrentFactory() {
  std::lock_guard<std::mutex> guard(gFactoryLock);
  return gHiddenDocFactory;
}

constexpr int16_t kNoHiddenDocument = 26;  // list 7000: the other module cannot be searched

class THiddenSearchThreadData : public TSubSearchJob {
 public:
  std::string ClassName() const override { return "THiddenSearchThreadData"; }
  int16_t fRangeChoice = 0;
  int16_t fOptionMode = 0;
  int32_t fSearchType = 0;
  std::string fModule;
  std::string fSearchedModule;
  std::string fEntry;
  // Written by the worker, read after the job ended.
  std::vector<int32_t> fResult;
  std::vector<int64_t> fHits;
  std::vector<TVerseIndexEntry> fVerseMap;
};

void RunHiddenIntertextSearch(TSubSearchJob* base) {
  auto* job = static_cast<THiddenSearchThreadData*>(base);
  THiddenSearchDocFactory factory = CurrentFactory();
  std::unique_ptr<THiddenSearchDoc> doc = factory ? factory(job->fModule, 1) : nullptr;
  if (doc == nullptr) {
    job->Finish(ESubSearchEnd::kFailed, kNoHiddenDocument, job->fModule);
    return;
  }
  doc->SetSearchOptions(job->fSearchType, job->fRangeChoice, job->fOptionMode);
  doc->SetSearchedModule(job->fSearchedModule);
  doc->SetCancelFlag(&job->fStopRequested);
  doc->SetEntry(job->fEntry);
  const bool ran = doc->RunEntry();
  if (job->IsStopRequested()) {
    doc->Close();
    job->Finish(ESubSearchEnd::kCancelled);
    return;
  }
  if (!ran || !doc->LoadEntryStarts()) {
    doc->Close();
    job->Finish(ESubSearchEnd::kFailed);
    return;
  }
  job->fHits = doc->GetHitPositions();
  const THiddenSearchDoc* d = doc.get();
  BuildVerseIndexMap(
      doc->GetRefList(), job->fHits, [d](int32_t other, int32_t& searched) { return d->MapVerseTo(other, searched); },
      [d](int32_t verse) { return d->WordStart(verse); }, job->fResult, job->fVerseMap);
  doc->Close();
  job->Finish(ESubSearchEnd::kDone);
}

}  // namespace

void SetHiddenSearchDocFactory(THiddenSearchDocFactory factory) {
  std::lock_guard<std::mutex> guard(gFactoryLock);
  gHiddenDocFactory = std::move(factory);
}

std::unique_ptr<THiddenSearchDoc> MakeHiddenSearchDoc(const std::string& module, int32_t type) {
  THiddenSearchDocFactory factory = CurrentFactory();
  return factory ? factory(module, type) : nullptr;
}

bool GetIntertextRefList(const TIntertextRequest& request, TIntertextCache& cache, TSearchRun& run,
                         TSubSearchWaitUI& ui, TIntertextVerses& list, int16_t& errorIndex, std::string& insert) {
  list = TIntertextVerses{};
  auto* job = new THiddenSearchThreadData;
  job->fRangeChoice = request.fRangeChoice;
  job->fOptionMode = request.fOptionMode;
  job->fSearchType = request.fSearchType;
  // A search of a first-language text from another language's searches by its own words.
  if (request.fSearchedLanguage != 1 && request.fOtherLanguage == 1) job->fSearchType = 3;
  job->fModule = cache.fOtherModule;
  job->fSearchedModule = request.fSearchedModule;
  job->fEntry = cache.fEntry;
  // The worker fills the job's own lists, taken over once it has ended.
  std::vector<int32_t> result;
  std::vector<int64_t> hits;
  std::vector<TVerseIndexEntry> verseMap;
  const ESubSearchEnd end =
      RunSubSearchJob(RunHiddenIntertextSearch, job, "GetIntertextRefList " + cache.fOtherModule, run, ui, errorIndex,
                      insert, [&](TSubSearchJob* finished) {
                        auto* j = static_cast<THiddenSearchThreadData*>(finished);
                        result = std::move(j->fResult);
                        hits = std::move(j->fHits);
                        verseMap = std::move(j->fVerseMap);
                      });
  if (end != ESubSearchEnd::kDone) return false;
  cache.fHits = std::move(hits);
  cache.fVerseMap = std::move(verseMap);
  cache.fFilled = true;
  if (cache.fNegated) {
    list.fEntire = true;
    return true;
  }
  list.fVerses = std::move(result);
  return true;
}
