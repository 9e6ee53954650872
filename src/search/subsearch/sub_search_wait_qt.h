#pragma once
// The main thread's side of a sub-search wait: a local event loop that wakes
// every poll, the tick clock and the progress dialog of list 400.

#include <memory>

#include "search/subsearch/sub_search_job.h"

class QObject;

std::unique_ptr<TSubSearchWaitUI> NewGuiSubSearchWait();
// Guarded by owner, the tab or window that waits: once it is destroyed the
// wait stops the job and the search ends cancelled.
std::unique_ptr<TSubSearchWaitUI> NewGuiSubSearchWait(QObject* owner);
