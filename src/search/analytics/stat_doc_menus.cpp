#include "search/analytics/stat_doc_menus.h"

#include "search/analytics/stat_doc_counts.h"
#include "search/analytics/statistics_tally.h"
#include "settings/records/analysis_display_rec.h"

namespace {

constexpr int32_t kKeyNumbersPosition = 8;
constexpr int32_t kKeyFirstPosition = 10;
constexpr int32_t kSettingsPosition = 12;

bool FirstHasKeyNumbers(const TStatisticsDisplayRec& settings) {
  const TSortTypeArray* first = settings.GetOrder(1);
  return first != nullptr && first->Contains(kKeyNumberSort);
}

bool KeyNumbersLead(const TStatisticsDisplayRec& settings) {
  const TSortTypeArray* first = settings.GetOrder(1);
  return first != nullptr && first->Count() > 0 && first->Get(1) == kKeyNumberSort;
}

}  // namespace

std::vector<TStatMenuEntry> StatActionMenuEntries(const TStatisticsDisplayRec& settings) {
  const int16_t mode = settings.countmode;
  std::vector<TStatMenuEntry> entries;
  entries.push_back({11, false, false, false, false});
  entries.push_back({18, true, mode <= kCountHits, true, false});
  entries.push_back({19, true, mode == kCountPerThousand, true, false});
  entries.push_back({20, true, mode == kCountRelative, true, false});
  entries.push_back({21, true, mode == kCountRelativeTimesHits, true, false});
  entries.push_back({16, true, mode == kCountNone, true, false});
  entries.push_back({});
  entries.push_back({32, true, FirstHasKeyNumbers(settings), false, false});
  entries.push_back({});
  entries.push_back({48, FirstHasKeyNumbers(settings), KeyNumbersLead(settings), false, false});
  entries.push_back({});
  entries.push_back({1, true, false, false, true});
  return entries;
}

EStatChoice ApplyStatActionChoice(TStatisticsDisplayRec& settings, int32_t position) {
  if (position >= 2 && position <= 6) {
    settings.countmode = static_cast<int16_t>(position - 1);
  } else if (position == kKeyNumbersPosition) {
    ToggleStatKeyNumbers(settings);
  } else if (position == kKeyFirstPosition) {
    if (!FirstHasKeyNumbers(settings)) return EStatChoice::kNothing;
    ToggleStatKeyNumbersFirst(settings);
  } else if (position == kSettingsPosition) {
    return EStatChoice::kSettingsCommand;
  } else if (position < 1 || position > kSettingsPosition) {
    return EStatChoice::kNothing;
  }
  return EStatChoice::kRebuild;
}

void ToggleStatKeyNumbers(TStatisticsDisplayRec& settings) {
  const bool remove = FirstHasKeyNumbers(settings);
  for (int32_t n = 1; n <= TStatisticsDisplayRec::kElementCount; ++n) {
    TSortTypeArray* order = settings.GetOrder(n);
    if (order == nullptr) continue;
    if (!remove) {
      if (order->Count() < TStatisticsDisplayRec::kSortSlots) order->Add(kKeyNumberSort);
      continue;
    }
    for (int32_t i = order->Count(); i >= 1; --i)
      if (order->Get(i) == kKeyNumberSort) order->Delete(i);
    if (order->Count() == 0) order->Add(kLiteralSort);
  }
}

void ToggleStatKeyNumbersFirst(TStatisticsDisplayRec& settings) {
  const bool toEnd = KeyNumbersLead(settings);
  for (int32_t n = 1; n <= TStatisticsDisplayRec::kElementCount; ++n) {
    TSortTypeArray* order = settings.GetOrder(n);
    if (order == nullptr) continue;
    int32_t at = 0;
    if (!order->Find(kKeyNumberSort, 0, at)) continue;
    order->Delete(at);
    if (toEnd)
      order->Add(kKeyNumberSort);
    else
      order->Insert(kKeyNumberSort, 1);
  }
}
