#pragma once
// The table of text themes: presets of fonts, styles and the two colour sets of
// a text pane, numbered 1 to 13 (entry 14 stays empty). Filled once at start-up
// and only read afterwards.

#include <cstdint>
#include <string>

#include "settings/records/pane_display_rec.h"

struct TextThemeRec {
  int16_t themeNumber = 0;  // 1..13, 0 for an empty entry
  int16_t refSizeDelta = 0;
  uint8_t themeHitsStyle = 0;
  uint8_t themeRefStyle = 0;
  uint8_t themeHyperStyle = 0;
  TColorSet dayColors;
  TColorSet nightColors;
  std::string themeFont;
  std::string themeRefFont;
  uint8_t themeRefSuperscript = 0;
};

constexpr int32_t kTextThemeCount = 13;
constexpr int32_t kTextThemeTableSize = 14;
constexpr int32_t kNoTextTheme = 15;

// 1-based: entry n is gTextThemes[n - 1].
extern TextThemeRec gTextThemes[kTextThemeTableSize];
