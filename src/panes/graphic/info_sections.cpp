#include "panes/graphic/info_sections.h"

#include <algorithm>
#include <array>
#include <memory>

#include "foundation/typed_arrays.h"
#include "settings/appearance/appearance_settings_file.h"

namespace {

std::optional<TInfoOrder> ReadOrderFromAppearance() {
  TAppearanceSettingsFile file;
  bool error = false;
  std::unique_ptr<TLongIntArray> stored = file.GetLongIntArray(kInfoPaneOrderKey, error);
  if (error || !stored) return std::nullopt;
  TInfoOrder order;
  for (int32_t i = 1; i <= stored->GetCount(); ++i) order.push_back(stored->GetItem(i));
  return order;
}

void WriteOrderToAppearance(const TInfoOrder& order) {
  TAppearanceSettingsFile file;
  TLongIntArray values;
  for (int32_t v : order) values.AddItem(v);
  file.SetLongIntArray(kInfoPaneOrderKey, values, true);
}

std::optional<int32_t> ReadNumCommentariesFromAppearance() {
  TAppearanceSettingsFile file;
  if (!file.HasKey(kInfoPaneNumCommentariesKey)) return std::nullopt;
  bool error = false;
  int32_t value = file.GetLongInt(kInfoPaneNumCommentariesKey, 0, error);
  if (error) return std::nullopt;
  return value;
}

const TInfoSettingsStore kAppearanceStore{&ReadOrderFromAppearance, &WriteOrderToAppearance,
                                          &ReadNumCommentariesFromAppearance};
TInfoSettingsStore gStore = kAppearanceStore;

}  // namespace

const TInfoOrder& DefaultInfoSectionOrder() {
  static const TInfoOrder order{1, 7, 8, 10, 2, 9, 3, 4, 5, 6, 11};
  return order;
}

TInfoOrder AcceptInfoSectionOrder(const std::optional<TInfoOrder>& stored) {
  if (!stored || stored->size() != static_cast<size_t>(kInfoSectionCount)) return DefaultInfoSectionOrder();
  std::array<bool, kInfoSectionCount + 1> seen{};
  for (int32_t s : *stored) {
    if (s < 1 || s > kInfoSectionCount || seen[s]) return DefaultInfoSectionOrder();
    seen[s] = true;
  }
  return *stored;
}

void SetInfoSettingsStore(const TInfoSettingsStore& store) { gStore = store; }
void ResetInfoSettingsStore() { gStore = kAppearanceStore; }

TInfoOrder ReadInfoSectionOrder() {
  return AcceptInfoSectionOrder(gStore.readOrder ? gStore.readOrder() : std::nullopt);
}

void WriteInfoSectionOrder(const TInfoOrder& order) {
  if (gStore.writeOrder) gStore.writeOrder(order);
}

int32_t InitialInfoSectionLimit(int32_t given) {
  int32_t limit = given;
  if (limit == 0) limit = (gStore.readNumCommentaries ? gStore.readNumCommentaries() : std::nullopt).value_or(0);
  return std::clamp(limit, 2, 100);
}

int32_t StepInfoSectionLimit(int32_t limit, bool more, bool bookCovers) {
  const int32_t step = InfoLimitStep(bookCovers);
  return std::clamp(more ? limit + step : limit - step, 5, 100);
}

std::vector<bool> InfoExpandedFromMask(uint32_t mask, const TInfoOrder& order) {
  std::vector<bool> expanded(kInfoSectionCount, false);
  if (mask == 0) {
    if (!order.empty() && order.front() >= 1 && order.front() <= kInfoSectionCount) expanded[order.front() - 1] = true;
    return expanded;
  }
  for (int32_t s = 1; s <= kInfoSectionCount; ++s) expanded[s - 1] = (mask >> (s - 1)) & 1u;
  return expanded;
}

uint32_t InfoMaskFromExpanded(const std::vector<bool>& expanded) {
  uint32_t mask = 0;
  for (size_t i = 0; i < expanded.size() && i < static_cast<size_t>(kInfoSectionCount); ++i)
    if (expanded[i]) mask |= 1u << i;
  return mask;
}

bool InfoMoreLinkShown(const TInfoSectionState& s) {
  return s.expanded && s.visible && s.rows >= s.limit && s.limit < 100;
}

bool InfoFewerLinkShown(const TInfoSectionState& s, bool bookCovers) {
  return s.expanded && s.visible && s.rows > InfoLimitStep(bookCovers);
}

namespace {
// 1-based position of the section in the order; 0 when absent.
int32_t PositionOf(const TInfoOrder& order, int32_t section) {
  auto it = std::find(order.begin(), order.end(), section);
  return it == order.end() ? 0 : static_cast<int32_t>(it - order.begin()) + 1;
}
}  // namespace

int32_t InfoDropPosition(const TInfoOrder& order, int32_t draggedSection, int32_t bandPosition, bool lowerHalf) {
  const int32_t count = static_cast<int32_t>(order.size());
  if (bandPosition < 1 || bandPosition > count) return 0;
  if (order[bandPosition - 1] == draggedSection) return 0;
  const int32_t at = PositionOf(order, draggedSection);
  if (!lowerHalf) return at == bandPosition - 1 ? 0 : bandPosition;
  return at == bandPosition + 1 ? 0 : bandPosition + 1;
}

bool MoveInfoSection(TInfoOrder& order, int32_t draggedSection, int32_t dropPosition) {
  const int32_t count = static_cast<int32_t>(order.size());
  const int32_t at = PositionOf(order, draggedSection);
  if (at == 0 || dropPosition < 1 || dropPosition > count + 1) return false;
  if (dropPosition == at || dropPosition == at + 1) return false;
  order.insert(order.begin() + (dropPosition - 1), draggedSection);
  const int32_t old = at >= dropPosition ? at + 1 : at;
  order.erase(order.begin() + (old - 1));
  return true;
}

TInfoColumns InfoWordListColumns(const std::vector<int32_t>& widths, int32_t left, int32_t wrapEdge) {
  TInfoColumns result;
  const int32_t n = static_cast<int32_t>(widths.size());
  if (n == 0) return result;
  int32_t columns = std::max(1, (n + 5) / 6);
  auto rowsFor = [n](int32_t cols) { return (n + cols - 1) / cols; };
  auto fits = [&](int32_t cols) {
    const int32_t rows = rowsFor(cols);
    int64_t x = left;
    for (int32_t c = 0; c * rows < n; ++c) {
      int32_t widest = 0;
      for (int32_t r = c * rows; r < std::min(n, (c + 1) * rows); ++r) widest = std::max(widest, widths[r]);
      x += widest + kInfoColumnGap;
    }
    return x <= wrapEdge;
  };
  while (columns >= 2 && !fits(columns)) --columns;
  result.columns = columns;
  result.rowsPerColumn = rowsFor(columns);
  const int32_t fullColumns = n / result.rowsPerColumn;
  result.breakRow = fullColumns > 0 ? fullColumns * result.rowsPerColumn - 1 : -1;
  return result;
}
