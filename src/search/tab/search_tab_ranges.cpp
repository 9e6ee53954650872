#include "search/tab/search_tab_ranges.h"

#include "documents/dialog_kinds/range_dialog.h"
#include "foundation/text_convert.h"
#include "search/tab/search_doc.h"

namespace {

const TNamedRange* RangeOfIndex(int16_t index) {
  if (index < 2 || static_cast<size_t>(index - 2) >= gNamedRanges.size()) return nullptr;
  return &gNamedRanges[static_cast<size_t>(index - 2)];
}

}  // namespace

bool SavedRangeDefinition(int16_t index, std::string& definition) {
  definition.clear();
  const TNamedRange* range = RangeOfIndex(index);
  if (range == nullptr) return false;
  definition = UStrToAnsi(range->definition);
  return true;
}

bool SavedRangeName(int16_t index, std::string& name) {
  name.clear();
  const TNamedRange* range = RangeOfIndex(index);
  if (range == nullptr) return false;
  name = UStrToMacRoman(range->name);
  return true;
}

void InstallSavedRangeHooks() {
  gSearchTabHooks.rangeDefinition = &SavedRangeDefinition;
  gSearchTabHooks.rangeName = &SavedRangeName;
}
