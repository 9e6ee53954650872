#include "search/analytics/graph/graph_jobs.h"

#include <chrono>
#include <cmath>
#include <memory>
#include <set>
#include <thread>
#include <utility>

#include "foundation/debug_log.h"
#include "foundation/typed_arrays.h"
#include "foundation/utf8_chars.h"
#include "framework/target/message_pump_progress.h"
#include "modules/text/proto_version.h"
#include "panes/browse/search_all_lists.h"
#include "search/analytics/graph/graph_data.h"
#include "search/analytics/graph/graph_doc.h"
#include "search/analytics/graph/graph_points.h"
#include "search/analytics/graph/graph_search_text.h"
#include "search/analytics/search_results.h"
#include "search/search_context.h"
#include "search/subsearch/hidden_search.h"
#include "text/user/text_chars.h"

namespace {

// A library row's "done" mark: its counts are known (found or not).
bool RowSearched(const TSearchAllObj& row) { return row.fBool1; }

bool IsTextModuleKind(int16_t kind) { return kind == 0 || kind == 10; }

// The row, when the library list still holds it (the list can drop rows
// while the job runs).
bool ListHoldsRow(const TSearchAllIndex& index, const TSearchAllObj* row) {
  for (int32_t n = 1; n <= index.fResults.Count(); ++n)
    if (index.fResults.GetObj(n) == row) return true;
  return false;
}

int32_t HiddenSearchType(const TSearchResults& results) {
  return results.fSearchTypeFlag ? kSearchVerses : kSearchWords;
}

// One hidden search on the calling worker; the job's stop flag cancels it.
void RunHiddenSearch(TNewGraphThreadData& job, TGraphJobSearch& search) {
  std::unique_ptr<THiddenSearchDoc> doc = MakeHiddenSearchDoc(search.module, 1);
  if (doc == nullptr) return;  // cannot be opened or has no word index
  doc->SetSearchOptions(job.fSearchType, 1, 1);
  doc->SetCancelFlag(&job.fStopRequested);
  doc->SetEntry(search.text);
  job.fSearchesRun.fetch_add(1);
  const bool ran = doc->RunEntry();
  if (ran && !job.IsStopRequested()) {
    search.found = true;
    search.hits = doc->GetHitPositions();
    search.verses = static_cast<int32_t>(doc->GetRefList().size());
  }
  doc->Close();
}

void HandOver(TNewGraphThreadData& job, TGraphJobSearch&& search) {
  {
    std::lock_guard<std::mutex> guard(job.fLock);
    job.fDone.push_back(std::move(search));
  }
  job.fResultsPending.store(true);
}

// Waits while another graph job's manager is ahead in the list of managers.
// False when a stop was asked for meanwhile.
bool WaitForTurn(TNewGraphThreadData& job) {
  if (LiveThreadManagerCount() < 2) return !job.IsStopRequested();
  constexpr auto kSlice = std::chrono::milliseconds(10);
  while (!job.IsStopRequested()) {
    TProtoThreadManager* first = FirstThreadManager();
    if (first == nullptr || first == job.fManager) return true;
    for (int32_t waited = 0; waited < kGraphJobTurnWaitMs && !job.IsStopRequested(); waited += 10)
      std::this_thread::sleep_for(kSlice);
  }
  return false;
}

TNewGraphThreadManager* RunningManager(const TNewGraphDoc& doc) {
  return dynamic_cast<TNewGraphThreadManager*>(doc.fThreadJob);
}

void StartGraphJob(TJobProc proc, TNewGraphThreadData* job, const std::string& name, bool showProgress,
                   TNewGraphDoc& doc) {
  auto* manager = new TNewGraphThreadManager();
  manager->SetThreadData(job);
  manager->fDoc = &doc;
  job->fDoc = &doc;
  doc.fThreadJob = manager;
  if (showProgress) manager->ShowProgress();
  StartNamedThread(proc, job, name, manager);
}

std::string WindowName(const TNewGraphDoc& doc) {
  const std::u16string& name = doc.GetName();
  std::string out;
  for (size_t i = 0; i < name.size(); ++i) {
    bool usedNext = false;
    CodeUnitToUTF8(name[i], i + 1 < name.size() ? name[i + 1] : u'\0', out, usedNext);
    if (usedNext) ++i;
  }
  return out;
}

}  // namespace

void CopySearchToLibraryItem(const TGraphJobSearch& search, TSearchAllObj& item) {
  const int32_t hits = search.found ? static_cast<int32_t>(search.hits.size()) : 0;
  item.fHits = hits;
  item.fPositions = hits;
  item.fHitPositions = std::make_unique<TInt64Array>();
  for (int64_t hit : search.hits) item.fHitPositions->Add(hit);
  // Positions per book and the word statistics are rebuilt from the new hits.
  item.fBookPositions.reset();
  item.fBool1 = true;
}

// ---- the manager ------------------------------------------------------------------------

TNewGraphThreadManager::TNewGraphThreadManager() { StartProgressTimer(kProgressTimerKind, kGraphJobPollMs, this); }

TNewGraphThreadManager::~TNewGraphThreadManager() {
  StopProgressTimer(kProgressTimerKind, this);
  // The worker stops (the running search polls the flag) and is joined
  // before anything it writes is read or freed.
  if (fThreadData != nullptr && !fThreadData->HasEnded()) fThreadData->SetStopRequested(true);
  if (fThread != nullptr) {
    fThread->RequestStop();
    fThread->Join();
  }
  if (fDoc == nullptr) return;  // the window is going: it wants nothing more
  TNewGraphDoc& doc = *fDoc;
  if (TNewGraphThreadData* job = Job(); job != nullptr && job->fFromClick) {
    // What the click's search found, for the log.
    std::lock_guard<std::mutex> guard(job->fLock);
    const TGraphJobSearch* search = job->fDone.empty() ? nullptr : &job->fDone.front();
    std::string what = "no search";
    if (search != nullptr)
      what = "\"" + search->text + "\" in " + search->module +
             (search->found ? ", " + std::to_string(search->hits.size()) + " hits" : std::string(", not found"));
    WriteDebugLog("Graph click job ended: " + what);
  }
  if (TakeResults()) doc.fResultsPending.store(true);
  if (fShowsProgress) HideProgress();
  doc.fThreadJob = nullptr;
  UpdateGraph(true);
}

TNewGraphThreadData* TNewGraphThreadManager::Job() const {
  return static_cast<TNewGraphThreadData*>(fThreadData);
}

bool TNewGraphThreadManager::TakeResults() {
  TNewGraphThreadData* job = Job();
  if (job == nullptr || fDoc == nullptr || !job->fResultsPending.exchange(false)) return false;
  std::vector<TGraphJobSearch> done;
  {
    std::lock_guard<std::mutex> guard(job->fLock);
    done.swap(job->fDone);
  }
  TNewGraphDoc& doc = *fDoc;
  if (job->fFromClick) {
    // A click search with an error changes nothing.
    if (done.empty() || !done.front().found || doc.fSearchResults == nullptr) return false;
    TGraphJobSearch& search = done.front();
    std::unique_ptr<TSearchResults> results = doc.fSearchResults->Clone();
    results->fEntryText = search.text;
    results->fNHits = static_cast<int32_t>(search.hits.size());
    results->fHits = std::make_unique<TInt64Array>();
    for (int64_t hit : search.hits) results->fHits->Add(hit);
    // The hidden search reports no word statistics: the earlier ones would
    // count the wrong words.
    results->fWordStats.reset();
    results->fSortTypes.reset();
    results->fValues.reset();
    doc.PushResults(std::move(results));
    return true;
  }
  const TSearchResults* results = doc.fSearchResults.get();
  TSearchAllIndex* index = results != nullptr ? results->fSearchAllResults.get() : nullptr;
  if (index == nullptr) return false;
  for (TGraphJobSearch& search : done) {
    if (!ListHoldsRow(*index, search.row)) continue;
    CopySearchToLibraryItem(search, *search.row);
  }
  return !done.empty();
}

void TNewGraphThreadManager::CheckProgress() {
  TNewGraphThreadData* job = Job();
  if (job == nullptr || fDoc == nullptr) return;
  const float progress = job->GetProgress();
  if (progress >= 0.0f) {
    if (fShowsProgress) fProgressValue = static_cast<int32_t>(std::lround(progress * 100.0f));
    if (TakeResults()) fDoc->fResultsPending.store(true);
    if (fDoc->fResultsPending.load()) UpdateGraph(false);
    return;
  }
  // Finished or cancelled: the destructor hands over the rest.
  delete this;
}

void TNewGraphThreadManager::UpdateGraph(bool final) {
  TNewGraphDoc& doc = *fDoc;
  TNewGraphThreadData* job = Job();
  const bool fromClick = job != nullptr && job->fFromClick;
  if (doc.fResultsPending.load() && fromClick) {
    // The click's results show in the first class that gives two points;
    // when none does, the class stays as it was.
    const int32_t remembered = doc.Class();
    std::set<int32_t> tried;
    int32_t countClass = remembered;
    bool found = false;
    while (tried.insert(countClass).second) {
      doc.Recompute(false);
      const TPtsGroupRec* plot = doc.Graph()->Points()->Plot(1);
      if (plot != nullptr && plot->fNumPoints >= 2) {
        found = true;
        break;
      }
      countClass = doc.NextClass(countClass);
      doc.SetClass(countClass);
    }
    if (!found) doc.SetClass(remembered);
  }
  doc.fResultsPending.store(false);
  if (final) doc.UpdatePriorButtons();
  if (!fromClick) doc.ChooseClass();
  const int16_t kind = doc.Kind();
  if (kind == 3 || kind == kGraphBarChart || kind == kGraphPieChart || kind == kGraphFrequencyBars)
    doc.fControls.classPosition = doc.ClassToPopupPosition(doc.Class());
  doc.Recompute(false);
  if (fShowsProgress) {
    // The bar covers keep and clear until the job ends.
    doc.fControls.keepEnabled = false;
    doc.fControls.clearEnabled = false;
  }
}

void TNewGraphThreadManager::ShowProgress() {
  TNewGraphDoc& doc = *fDoc;
  fShowsProgress = true;
  fProgressValue = 0;
  doc.Graph()->fJobRunning = true;
  fKeepWasEnabled = doc.fControls.keepEnabled;
  fClearWasEnabled = doc.fControls.clearEnabled;
  doc.fControls.keepEnabled = false;
  doc.fControls.clearEnabled = false;
}

void TNewGraphThreadManager::HideProgress() {
  TNewGraphDoc& doc = *fDoc;
  fShowsProgress = false;
  doc.Graph()->fJobRunning = false;
  doc.fControls.keepEnabled = fKeepWasEnabled;
  doc.fControls.clearEnabled = fClearWasEnabled;
}

// ---- the job bodies ---------------------------------------------------------------------

void FillGraphPointsJob(TThreadData* data) {
  auto& job = static_cast<TNewGraphThreadData&>(*data);
  if (WaitForTurn(job)) {
    int32_t reached = 0;
    for (TGraphJobSearch& search : job.fToSearch) {
      if (job.IsStopRequested()) break;
      ++reached;
      if (job.fTotal > 0) job.SetProgress(static_cast<float>(reached) / static_cast<float>(job.fTotal));
      RunHiddenSearch(job, search);
      if (job.IsStopRequested()) break;
      HandOver(job, std::move(search));
    }
  }
  job.SetProgress(-1.0f);
}

void ClickSearchJob(TThreadData* data) {
  auto& job = static_cast<TNewGraphThreadData&>(*data);
  if (!job.fToSearch.empty() && !job.IsStopRequested()) {
    TGraphJobSearch& search = job.fToSearch.front();
    RunHiddenSearch(job, search);
    if (!job.IsStopRequested()) HandOver(job, std::move(search));
  }
  job.SetProgress(-1.0f);
}

// ---- the window's side ------------------------------------------------------------------

bool StartGraphFillJob(TNewGraphDoc& doc) {
  if (doc.fThreadJob != nullptr || doc.fSearchResults == nullptr) return false;
  const TSearchResults& results = *doc.fSearchResults;
  TSearchAllIndex* index = results.fSearchAllResults.get();
  if (index == nullptr) return false;
  auto job = std::make_unique<TNewGraphThreadData>();
  job->fSearchType = HiddenSearchType(results);
  for (int32_t n = 1; n <= index->fResults.Count(); ++n) {
    TSearchAllObj* row = index->fResults.GetObj(n);
    if (row == nullptr || !IsTextModuleKind(row->fModuleKind)) break;
    if (RowSearched(*row)) continue;
    TGraphJobSearch search;
    search.row = row;
    search.module = row->fModuleName;
    std::unique_ptr<TTextChars> itemBuffer;
    TTextChars* text = nullptr;
    ItemSearchText(nullptr, results.fEntryText, *row, itemBuffer, text);
    search.text = text->GetText();
    job->fToSearch.push_back(std::move(search));
  }
  job->fTotal = static_cast<int32_t>(job->fToSearch.size());
  if (job->fTotal == 0) {
    // Nothing to search: the window's finishing step at once.
    doc.fResultsPending.store(false);
    doc.UpdatePriorButtons();
    doc.ChooseClass();
    doc.Recompute(false);
    return true;
  }
  TNewGraphThreadData* record = job.release();
  StartGraphJob(&FillGraphPointsJob, record, "DoFillGraphPoints" + WindowName(doc), true, doc);
  return true;
}

bool StartGraphClickJob(TNewGraphDoc& doc, int32_t item) {
  if (doc.fThreadJob != nullptr || doc.fSearchResults == nullptr) return false;
  const TSearchResults& results = *doc.fSearchResults;
  bool tagged = false;
  bool syntax = false;
  doc.GetTagFlags(tagged, syntax);
  const auto* module = doc.Graph()->fModule;
  if (module != nullptr) tagged = module->fTagged;
  std::string text;
  std::string refused;
  if (!ElementSearchText(*doc.Graph(), item, tagged, text, false, false, refused) || text.empty()) return false;
  auto* job = new TNewGraphThreadData();
  job->fClickedItem = item;
  job->fTotal = 1;
  job->fFromClick = true;
  job->fSearchType = HiddenSearchType(results);
  TGraphJobSearch search;
  search.module = module != nullptr ? module->GetModuleName() : results.fModuleName;
  search.text = text;
  job->fToSearch.push_back(std::move(search));
  StartGraphJob(&ClickSearchJob, job, "UpdateSearchDocSearchFromClick " + WindowName(doc), false, doc);
  return true;
}

void CheckGraphJob(TNewGraphDoc& doc) {
  if (TNewGraphThreadManager* manager = RunningManager(doc)) manager->PollProgress();
}

void StopGraphJob(TNewGraphDoc& doc) {
  TNewGraphThreadManager* manager = RunningManager(doc);
  doc.fThreadJob = nullptr;
  if (manager == nullptr) return;
  manager->fDoc = nullptr;
  delete manager;
}

bool GraphJobProgressShown(const TNewGraphDoc& doc) {
  const TNewGraphThreadManager* manager = RunningManager(doc);
  return manager != nullptr && manager->fShowsProgress;
}

int32_t GraphJobProgressValue(const TNewGraphDoc& doc) {
  const TNewGraphThreadManager* manager = RunningManager(doc);
  return manager != nullptr ? manager->fProgressValue : 0;
}
