#pragma once
// Where the text windows may still look for references to link: back from a
// run, past the runs that are links already, to the stretch of plain runs
// before them.

#include <cstdint>
#include <memory>
#include <vector>

#include "text/layout/text_object.h"

// Runs are 1-based; a run is a link run when its style is underlined in the
// link colour. While run is a link run it steps back and pos becomes that
// run's start; then, while run is not a link run, it steps back and
// stretchStart becomes that run's start (0 before the first run). The search
// then runs between stretchStart and pos.
void SkipLinkRuns(const TTextRuns& runs, const std::vector<std::unique_ptr<TStyleElem>>& styles, int32_t& run,
                  int32_t& stretchStart, int32_t& pos);
