#include "search/subsearch/pericope_search.h"

#include <algorithm>
#include <mutex>

#include "search/search_context.h"

namespace {

constexpr int16_t kNoPericopeTitles = 26;

std::mutex gHooksLock;
TPericopeHooks gHooks;

TPericopeHooks CurrentHooks() {
  std::lock_guard<std::mutex> guard(gHooksLock);
  return gHooks;
}

class THiddenPericopeSearchThreadData : public TSubSearchJob {
 public:
  std::string ClassName() const override { return "THiddenPericopeSearchThreadData"; }
  int32_t fTitleField = 0;
  std::string fTitleTool;
  std::string fModule;
  std::string fEntry;
  std::vector<std::pair<int32_t, int32_t>> fRange;
  // Written by the worker, read after the job ended.
  std::vector<int32_t> fResult;
  TPericopeInfo fInfo;
};

bool InRange(const std::vector<std::pair<int32_t, int32_t>>& range, int32_t verse) {
  if (range.empty()) return true;
  return std::any_of(range.begin(), range.end(),
                     [verse](const auto& r) { return verse >= r.first && verse <= r.second; });
}

void RunHiddenPericopeSearch(TSubSearchJob* base) {
  auto* job = static_cast<THiddenPericopeSearchThreadData*>(base);
  const TPericopeHooks hooks = CurrentHooks();
  std::unique_ptr<THiddenToolSearchDoc> doc = hooks.fToolDoc ? hooks.fToolDoc(job->fTitleTool) : nullptr;
  if (doc == nullptr || doc->FieldCount() < 1 || job->fTitleField < 1 || job->fTitleField > doc->FieldCount()) {
    if (doc != nullptr) doc->Close();
    job->Finish(ESubSearchEnd::kFailed);
    return;
  }
  const bool ran = doc->RunTitleSearch(job->fTitleField, job->fEntry);
  std::unique_ptr<TPericopeModule> module = ran && hooks.fModule ? hooks.fModule(job->fModule) : nullptr;
  if (!ran || module == nullptr) {
    doc->Close();
    job->Finish(job->IsStopRequested() ? ESubSearchEnd::kCancelled : ESubSearchEnd::kFailed);
    return;
  }
  doc->SetSearchedText(job->fModule);
  const int32_t fieldCount = doc->FieldCount();
  for (int32_t entry : doc->HitEntries()) {
    if (job->IsStopRequested()) break;
    const std::vector<TTitleLink> links = doc->EntryLinks(entry);
    auto link = std::find_if(links.begin(), links.end(),
                             [fieldCount](const TTitleLink& l) { return l.fField >= 1 && l.fField <= fieldCount; });
    if (link == links.end()) continue;
    int32_t first = 0;
    if (!doc->LinkVerse(*link, first) || !InRange(job->fRange, first)) continue;
    const int32_t last = first + std::max(link->fVerseCount, 0);
    for (int32_t v = first; v <= last; ++v) job->fResult.push_back(v);
    TPericopeInfo& info = job->fInfo;
    info.fFirstVerse.push_back(first);
    info.fFirstWordRecord.push_back(static_cast<int32_t>(info.fWordStarts.size()));
    for (const auto& [start, end] : doc->EntryHits(entry)) {
      info.fWordStarts.push_back(start);
      info.fWordEnds.push_back(end);
    }
    info.fPosition.push_back(module->PericopePosition(first, last));
  }
  doc->Close();
  job->Finish(job->IsStopRequested() ? ESubSearchEnd::kCancelled : ESubSearchEnd::kDone);
}

}  // namespace

void SetPericopeSearchHooks(TPericopeHooks hooks) {
  std::lock_guard<std::mutex> guard(gHooksLock);
  gHooks = std::move(hooks);
}

bool GetPericopeRefList(const TPericopeRequest& request, TPericopeInfo& info, TSearchRun& run, TSubSearchWaitUI& ui,
                        std::vector<int32_t>& verses, int16_t& errorIndex, std::string& insert) {
  verses.clear();
  errorIndex = 0;
  insert.clear();
  if (request.fTitleTool.empty()) {
    errorIndex = kNoPericopeTitles;
    insert = request.fModule;
    run.Fail(ESearchFailure::kSearchError);
    return false;
  }
  auto* job = new THiddenPericopeSearchThreadData;
  job->fTitleField = request.fTitleField;
  job->fTitleTool = request.fTitleTool;
  job->fModule = request.fModule;
  job->fEntry = request.fEntry;
  job->fRange = request.fRange;
  TPericopeInfo found;
  const ESubSearchEnd end =
      RunSubSearchJob(RunHiddenPericopeSearch, job, "GetPericopeRefList " + request.fModule, run, ui, errorIndex,
                      insert, [&](TSubSearchJob* finished) {
                        auto* j = static_cast<THiddenPericopeSearchThreadData*>(finished);
                        verses = std::move(j->fResult);
                        found = std::move(j->fInfo);
                      });
  if (end != ESubSearchEnd::kDone) {
    verses.clear();
    return false;
  }
  std::sort(verses.begin(), verses.end());
  verses.erase(std::unique(verses.begin(), verses.end()), verses.end());
  if (verses.empty()) {
    errorIndex = kNoPericopeTitles;
    insert = request.fModule;
    run.Fail(ESearchFailure::kSearchError);
    return false;
  }
  // Appended to what earlier runs of the unit left.
  const int32_t wordBase = static_cast<int32_t>(info.fWordStarts.size());
  for (size_t n = 0; n < found.fFirstVerse.size(); ++n) {
    info.fFirstVerse.push_back(found.fFirstVerse[n]);
    info.fFirstWordRecord.push_back(found.fFirstWordRecord[n] + wordBase);
    info.fPosition.push_back(found.fPosition[n]);
  }
  info.fWordStarts.insert(info.fWordStarts.end(), found.fWordStarts.begin(), found.fWordStarts.end());
  info.fWordEnds.insert(info.fWordEnds.end(), found.fWordEnds.begin(), found.fWordEnds.end());
  return true;
}
