#pragma once
// The background jobs of the research windows, newest last. A job leaves the
// list before it is freed, so the list never holds a freed job.

#include <cstdint>

class TProtoThreadManager;

void AddResearchJob(TProtoThreadManager* job);
// Takes the job out of the list without freeing it; false when it was not there.
bool RemoveResearchJob(TProtoThreadManager* job);
int32_t CountResearchJobs();
// The newest job (nil when there is none).
TProtoThreadManager* LastResearchJob();
// Lets the newest job deliver everything: joins its worker once the job has
// ended or been asked to stop (no sleeping on the caller's thread), takes it
// out of the list and frees it. Nothing happens without a job.
void FinishLastResearchJob();
