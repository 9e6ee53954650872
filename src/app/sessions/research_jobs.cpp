#include "app/sessions/research_jobs.h"

#include <algorithm>
#include <vector>

#include "framework/jobs/thread_jobs.h"

namespace {

// Main thread only, like the research windows that own the jobs.
std::vector<TProtoThreadManager*>& Jobs() {
  static std::vector<TProtoThreadManager*> jobs;
  return jobs;
}

}  // namespace

void AddResearchJob(TProtoThreadManager* job) {
  if (job != nullptr && std::find(Jobs().begin(), Jobs().end(), job) == Jobs().end()) Jobs().push_back(job);
}

bool RemoveResearchJob(TProtoThreadManager* job) {
  auto found = std::find(Jobs().begin(), Jobs().end(), job);
  if (found == Jobs().end()) return false;
  Jobs().erase(found);
  return true;
}

int32_t CountResearchJobs() { return static_cast<int32_t>(Jobs().size()); }

TProtoThreadManager* LastResearchJob() { return Jobs().empty() ? nullptr : Jobs().back(); }

void FinishLastResearchJob() {
  TProtoThreadManager* job = LastResearchJob();
  if (job == nullptr) return;
  // The job ends by itself once its results are in; joining waits for that.
  job->WaitForEnd();
  RemoveResearchJob(job);
  delete job;
}
