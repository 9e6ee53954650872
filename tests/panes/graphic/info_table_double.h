#pragma once
// The info pane's job double and settings store for tests: a job fills the
// worker sections from a table of row counts and hands them over at once;
// the section order lives in memory.

#include <algorithm>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "panes/graphic/info_pane.h"

namespace infotest {

// Rows per section (section → count); each row is a link 60 wide whose text
// names its section and number ("7:3;"), from module "M<section>".
inline std::map<int16_t, int32_t> gRows;
// The first section of every job started.
inline std::vector<int16_t> gJobs;

inline void FillFromTable(TInfoPane* pane, int16_t firstSection) {
  gJobs.push_back(firstSection);
  for (int16_t n = 1; n <= kInfoSectionCount; ++n) {
    if (firstSection != 0 && n != firstSection) continue;
    TInfoSectionBox& s = pane->WorkerSections()[n - 1];
    s.rows.clear();
    const int32_t count = gRows.count(n) ? gRows[n] : 0;
    const int32_t limit = pane->SectionStates()[n - 1].limit;
    for (int32_t i = 1; i <= std::min(count, limit); ++i) {
      TInfoRowBox row;
      row.width = 60;
      row.text = std::to_string(n) + ":" + std::to_string(i) + ";";
      row.module = "M" + std::to_string(n);
      s.rows.push_back(row);
    }
    s.visible = n == 11 || !s.rows.empty();
    pane->WorkerStates()[n - 1].usedModules = {"M" + std::to_string(n)};
  }
  pane->TakeInfoPaneResults(firstSection);
}

struct OrderStore {
  static inline std::optional<TInfoOrder> stored;
  static inline std::vector<TInfoOrder> writes;
  static std::optional<TInfoOrder> Read() { return stored; }
  static void Write(const TInfoOrder& order) { writes.push_back(order); }
  static std::optional<int32_t> ReadNum() { return 20; }
  // Empties the store and installs it.
  static void Install() {
    stored.reset();
    writes.clear();
    SetInfoSettingsStore({&Read, &Write, &ReadNum});
  }
};

}  // namespace infotest
