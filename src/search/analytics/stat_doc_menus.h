#pragma once
// The statistics window's two menus as plain data: the action popup (count
// modes and the key-number options) and the sort popup, and what a choice
// does to the window's settings.

#include <cstdint>
#include <vector>

class TStatisticsDisplayRec;

inline constexpr int16_t kStatActionTexts = 9525;
inline constexpr int16_t kStatSortTexts = 9486;
// The last action entry asks the application for the statistics settings.
inline constexpr int32_t kStatSettingsMenu = 140;
inline constexpr int32_t kStatSettingsItem = 1;

struct TStatMenuEntry {
  int16_t text = 0;  // entry of list 9525; 0: a separator
  bool enabled = true;
  bool checked = false;
  bool indented = false;
  bool markT = false;
};

// The action popup of the settings, top to bottom.
std::vector<TStatMenuEntry> StatActionMenuEntries(const TStatisticsDisplayRec& settings);

enum class EStatChoice { kNothing, kRebuild, kSettingsCommand };
// The choice of position (1-based) of the action popup.
EStatChoice ApplyStatActionChoice(TStatisticsDisplayRec& settings, int32_t position);

// Key numbers into every element list (appended) or out of all of them (a
// list left empty counts literal forms), as word position 1 decides.
void ToggleStatKeyNumbers(TStatisticsDisplayRec& settings);
// Key numbers to the front of every list that has them, or to its end when
// they already lead word position 1.
void ToggleStatKeyNumbersFirst(TStatisticsDisplayRec& settings);
