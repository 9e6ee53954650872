#pragma once
// Joins the info pane to its worker: each pane gets one worker the first
// time it refreshes, a finished job's rows and pane-level results are copied
// into the pane on the main thread, and the pane's end stops the worker.

#include <cstdint>

class TInfoPane;
class TInfoPaneWorker;
class TInfoPaneThreadData;

// Sets the info pane's job starter and canceller. Call once at start-up
// (with InstallInfoPollTimerQt for the 10-ms poll).
void InstallInfoPaneWorker();

// The pane's worker, nil before its first refresh.
TInfoPaneWorker* InfoPaneWorkerOf(TInfoPane* pane);

// Copies a finished job into the pane: the rows of the sections the job
// refreshed (taken over from the job) into the pane's worker set, then the
// pane-level results, then TakeInfoPaneResults.
void TakeInfoJobResults(TInfoPane* pane, TInfoPaneThreadData& job);
