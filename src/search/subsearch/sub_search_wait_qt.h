#pragma once
// The main thread's side of a sub-search wait: a local event loop that wakes
// every poll, the tick clock and the progress dialog of list 400.

#include <memory>

#include "search/subsearch/sub_search_job.h"

std::unique_ptr<TSubSearchWaitUI> NewGuiSubSearchWait();
