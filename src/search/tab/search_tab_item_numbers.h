#pragma once
// The search tab's items: the dialog-item numbers its layout, its saved state
// and its item handling share.

#include <cstdint>

inline constexpr int16_t kHistoryPopupItem = 1;
inline constexpr int16_t kTocButtonItem = 4;
inline constexpr int16_t kContextSliderItem = 5;
inline constexpr int16_t kSearchTypePopupItem = 6;
inline constexpr int16_t kAnalyticsItem = 9;
inline constexpr int16_t kRowChoiceItem = 20;  // + row
inline constexpr int16_t kRowKindItem = 30;    // + row
inline constexpr int16_t kRowLabelItem = 40;   // + row
inline constexpr int16_t kRowCloseItem = 50;   // + row
inline constexpr int16_t kOverflowItem = 60;
inline constexpr int16_t kCompareCheckItem = 90;
inline constexpr int16_t kHoverPickCheckItem = 93;
inline constexpr int16_t kAddRowItem = 269;
inline constexpr int16_t kRemoveRowEntry = 5;  // of list 9405, also the kind that removes
// The overflow button's value: the row's offset past the rows shown in full
// times this, plus the entry of its submenu.
inline constexpr int32_t kOverflowRowStep = 10000;
