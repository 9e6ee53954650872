#include "search/tab/condition_rows.h"

int16_t TConditionRows::NextKind() const {
  for (int16_t k = kRangeRow; k <= kThirdOptionRow; ++k) {
    bool used = false;
    for (const TConditionRow& row : fRows) used = used || row.kind == k;
    if (!used) return k;
  }
  return kRangeRow;
}

bool TConditionRows::Add(int16_t choice) {
  if (Count() >= kMaxConditionRows) return false;
  fRows.push_back({NextKind(), choice < 1 ? int16_t{1} : choice});
  return true;
}

bool TConditionRows::SetKind(int32_t n, int16_t kind, int16_t choice) {
  if (n < 1 || n > Count() || kind < kRangeRow || kind > kThirdOptionRow) return false;
  for (int32_t other = 1; other <= Count(); ++other)
    if (other != n && Row(other).kind == kind) return false;
  fRows[static_cast<size_t>(n - 1)] = {kind, choice < 1 ? int16_t{1} : choice};
  return true;
}

bool TConditionRows::Remove(int32_t r) {
  if (r < 1 || r > Count()) return false;
  fRows.erase(fRows.begin() + (r - 1));
  return true;
}

void TConditionRows::SetChoice(int32_t n, int16_t choice) {
  if (n < 1 || n > Count()) return;
  fRows[static_cast<size_t>(n - 1)].choice = choice < 1 ? int16_t{1} : choice;
}

void TConditionRows::ReadValues(int16_t& range, int16_t& optionMode, int16_t& thirdOption) const {
  range = optionMode = thirdOption = 1;
  for (const TConditionRow& row : fRows) {
    if (row.kind == kRangeRow) range = row.choice;
    if (row.kind == kOptionModeRow) optionMode = row.choice;
    if (row.kind == kThirdOptionRow) thirdOption = row.choice;
  }
}

bool TConditionRows::AddOfKind(int16_t kind, int16_t choice) {
  if (Count() >= kMaxConditionRows || kind < kRangeRow || kind > kThirdOptionRow) return false;
  for (const TConditionRow& row : fRows)
    if (row.kind == kind) return false;
  fRows.push_back({kind, choice < 1 ? int16_t{1} : choice});
  return true;
}

int32_t TConditionRows::RowsShownInFull(const std::vector<int32_t>& choiceRight, int32_t limit) {
  const auto count = static_cast<int32_t>(choiceRight.size());
  if (count == 0) return 0;
  for (int32_t n = count; n >= 1; --n)
    if (choiceRight[static_cast<size_t>(n - 1)] < limit) return n;
  return 1;
}

std::vector<int32_t> TConditionRows::OverflowRows(int32_t shownInFull) const {
  std::vector<int32_t> rows;
  for (int32_t n = shownInFull + 1; n <= Count(); ++n) rows.push_back(n);
  return rows;
}
