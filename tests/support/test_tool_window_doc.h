#pragma once
// A tool window for tests: its search puts the given references into the
// window's list (or fails), and its width is set by the test.

#include <cstdint>
#include <string>
#include <vector>

#include "modules/tools/helps_version.h"
#include "modules/tools/tool_refs.h"
#include "windows/tools/helps_main_doc.h"

class TTestToolWindowDoc : public THelpsMainDoc {
 public:
  explicit TTestToolWindowDoc(THelpsVersion* tool, int16_t field = 1)
      : THelpsMainDoc(nullptr, kEntryTool, tool, 1, field, 0, true) {
    fRowsWithControls = false;
  }
  bool RunToolSearch(bool mainOnly, bool option, TDocument* other) override {
    ++fRuns;
    if (!fSearchSucceeds || fRefList == nullptr) return false;
    fRefList->SetItems(fFound);
    return true;
  }
  int16_t GetWindowWidth() override { return fWidth; }
  THelpsVersion* GetToolByName(const std::string& name) override {
    return fOtherTool != nullptr && name == fOtherTool->GetModuleName() ? fOtherTool : nullptr;
  }
  THelpsVersion* fOtherTool = nullptr;
  void DisplayResults(bool flag) override { ++fRedisplays; }

  std::vector<int64_t> fFound;
  bool fSearchSucceeds = true;
  int fRuns = 0;
  int fRedisplays = 0;
  int16_t fWidth = 800;
};
