#include "panes/graphic/info_worker_pane.h"

#include <algorithm>
#include <map>
#include <memory>
#include <string>

#include "panes/graphic/info_pane.h"
#include "panes/graphic/info_rows.h"
#include "panes/graphic/info_worker.h"

namespace {

// Main thread only: panes start, poll and end their workers there.
std::map<TInfoPane*, std::unique_ptr<TInfoPaneWorker>>& Workers() {
  static auto* workers = new std::map<TInfoPane*, std::unique_ptr<TInfoPaneWorker>>();
  return *workers;
}

// The pane measures its rows in their fonts once it draws; until then a
// row is 7 pixels a character.
int32_t EstimateRowWidth(const TInfoDataRec& row) {
  size_t chars = row.GetText().size();
  if (const auto* word = dynamic_cast<const TWordListRec*>(&row))
    chars = word->fWord.size() + word->fLemma.size() + word->fThirdText.size() + 2;
  return static_cast<int32_t>(std::max<size_t>(chars, 1) * 7);
}

void Take(TGraphicPane* pane, TInfoPaneThreadData& job) {
  if (auto* info = dynamic_cast<TInfoPane*>(pane)) TakeInfoJobResults(info, job);
}

std::string PaneName(TInfoPane* pane) {
  std::string name, title, detail;
  pane->GetPaneTitle(name, title, detail);
  return name.empty() ? std::string("Info") : name;
}

void StartJob(TInfoPane* pane, int16_t firstSection) {
  if (pane == nullptr) return;
  std::unique_ptr<TInfoPaneWorker>& worker = Workers()[pane];
  const std::string name = PaneName(pane);
  if (worker == nullptr) worker = std::make_unique<TInfoPaneWorker>(pane, "UpdateAllInfo " + name, &Take);
  auto* job = new TInfoPaneThreadData(pane, firstSection);
  job->fVerse = pane->GetCurrentIndex();
  job->fPaneName = name;
  worker->Start(job);
}

// The pane goes (or gives up its worker): the running job is cancelled and
// waited for, the worker's module cache freed on its thread and the thread
// joined. A later refresh starts a new worker.
void EndWorker(TInfoPane* pane) {
  auto& workers = Workers();
  auto it = workers.find(pane);
  if (it == workers.end()) return;
  std::unique_ptr<TInfoPaneWorker> worker = std::move(it->second);
  workers.erase(it);
  worker.reset();
}

}  // namespace

void InstallInfoPaneWorker() {
  gInfoJobStarter = &StartJob;
  gInfoJobCanceller = &EndWorker;
}

TInfoPaneWorker* InfoPaneWorkerOf(TInfoPane* pane) {
  auto& workers = Workers();
  auto it = workers.find(pane);
  return it != workers.end() ? it->second.get() : nullptr;
}

void TakeInfoJobResults(TInfoPane* pane, TInfoPaneThreadData& job) {
  if (pane == nullptr) return;
  for (int16_t n = 1; n <= kInfoSectionCount; ++n) {
    if (!job.Refreshes(n)) continue;
    TInfoSectionBox& section = pane->WorkerSections()[n - 1];
    std::vector<std::string>& used = pane->WorkerStates()[n - 1].usedModules;
    section.rows.clear();
    used.clear();
    std::vector<TInfoDataRec*>& rows = job.fSections[n - 1];
    for (size_t i = 0; i < rows.size(); ++i) {
      TInfoDataRec* row = rows[i];
      rows[i] = nullptr;
      const std::string module = row->GetModuleName();
      TInfoRowBox box = MakeInfoRowBox(std::shared_ptr<TInfoDataRec>(row));
      box.width = EstimateRowWidth(*box.rec);
      if (!module.empty() && std::find(used.begin(), used.end(), module) == used.end()) used.push_back(module);
      section.rows.push_back(std::move(box));
    }
    rows.clear();
    // The own-tools section always shows (its customise link); the others
    // only with rows.
    section.visible = n == kInfoSectionCount || !section.rows.empty();
  }
  if (job.Refreshes(1)) pane->SetFirstSectionTitle(job.fAlternativeFirstTitle);
  pane->fTitleLabel = job.fTitleLabel;
  pane->fSecondTitle = job.fSecondTitle;
  pane->fHeadingFromText = job.fHeadingFromText;
  pane->fModulesInUse = job.fModulesInUse;
  pane->fCurrentIndex = std::max<int32_t>(job.fCurrentIndex, 1);
  if (job.fResetVertOffset) pane->fVertOffset = 0;
  pane->TakeInfoPaneResults(job.fFirstSection);
}
