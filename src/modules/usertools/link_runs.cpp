#include "modules/usertools/link_runs.h"

#include <algorithm>

namespace {

bool IsLinkRun(const TTextRuns& runs, const std::vector<std::unique_ptr<TStyleElem>>& styles, int32_t run) {
  if (run < 1 || run > static_cast<int32_t>(runs.size())) return false;
  const int32_t style = runs[static_cast<size_t>(run - 1)].fStyle;
  if (style < 1 || style > static_cast<int32_t>(styles.size())) return false;
  return IsLinkStyleElem(styles[static_cast<size_t>(style - 1)].get());
}

// The end of run n; 0 before the first run.
int32_t RunEnd(const TTextRuns& runs, int32_t run) {
  return run >= 1 && run <= static_cast<int32_t>(runs.size()) ? runs[static_cast<size_t>(run - 1)].fEnd : 0;
}

}  // namespace

void SkipLinkRuns(const TTextRuns& runs, const std::vector<std::unique_ptr<TStyleElem>>& styles, int32_t& run,
                  int32_t& stretchStart, int32_t& pos) {
  run = std::min(run, static_cast<int32_t>(runs.size()));
  while (run >= 1 && IsLinkRun(runs, styles, run)) {
    --run;
    pos = RunEnd(runs, run);
  }
  stretchStart = RunEnd(runs, run - 1);
  while (run >= 1 && !IsLinkRun(runs, styles, run)) {
    --run;
    stretchStart = RunEnd(runs, run);
  }
}
