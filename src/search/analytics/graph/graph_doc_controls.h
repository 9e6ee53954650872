#pragma once
// The controls of a hit-graph window that need no view: the density
// slider's scale and range, the count-class popup's lines and positions, the
// options popup of each kind and what its entries do, and the caption.

#include <cstdint>
#include <vector>

class TGraphicsDisplayRec;
class TMenu;
class TSearchResults;

// Items of the graph window.
inline constexpr int16_t kGraphKeepItem = 1;
inline constexpr int16_t kGraphClearItem = 2;
inline constexpr int16_t kGraphClassItem = 3;
inline constexpr int16_t kGraphDensityItem = 4;
inline constexpr int16_t kGraphOptionsItem = 5;
inline constexpr int16_t kGraphPriorItem = 6;
inline constexpr int16_t kGraphPriorLabelItem = 7;
inline constexpr int16_t kGraphCaptionItem = 8;
inline constexpr int16_t kGraphResultTypeItem = 9;
inline constexpr int16_t kGraphCompareItem = 10;
inline constexpr int16_t kGraphCompareLabelItem = 11;
inline constexpr int16_t kGraphZoomInItem = 12;
inline constexpr int16_t kGraphZoomOutItem = 13;
inline constexpr int16_t kGraphScrollLeftItem = 14;
inline constexpr int16_t kGraphScrollRightItem = 15;
inline constexpr int16_t kGraphProgressItem = 20;

// The graph window's own string list: lines of its menus whose texts in the
// shared lists belong to other windows, and the band's labels.
inline constexpr int16_t kGraphBandList = 9531;

// Count classes the window handles by name.
inline constexpr int32_t kGraphByModuleClass = -1;
inline constexpr int32_t kGraphIntertextDialogClass = 1100;
// The class popup of a search across the library starts with the by-module
// line and a separator.
inline constexpr int32_t kGraphLibraryLines = 2;

// Densities of the slider, in words per step.
inline constexpr int32_t kGraphToolDensityMin = 5;
inline constexpr int32_t kGraphToolDensityMax = 5000;

// Whether a graph of the kind has the item (20, the progress bar, is made
// by a worker job while it runs).
bool GraphKindHasItem(int16_t kind, int16_t item);

// The density of slider value v: 10^(v / 100) rounded half up, kept to two
// significant digits (345 -> 2818 -> 2800).
int32_t GraphSliderDensity(int32_t sliderValue);

// The densities the slider runs between: a tool search 5..5000; a text
// search by the verses searched (d = verses / 5 within 1..100, c = 2000 d up
// to 100000); 100..100000 without verse ranges.
void GraphDensityRange(const TSearchResults* results, bool toolSearch, int32_t& low, int32_t& high);

// One line of a popup menu: list 0 is a separator.
struct TGraphMenuEntry {
  int16_t list = 0;
  int16_t index = 0;
  bool enabled = true;
  bool checked = false;
  bool indented = false;
  uint8_t mark = 0;
};

// What decides the lines of the class popup.
struct TGraphClassMenuFacts {
  int16_t kind = 2;
  bool searchAll = false;
  bool hasResults = false;
  bool tagged = false;
  bool syntax = false;
  int16_t entryMode = 0;
  // The search defines intertext slots, or the module has aligned data.
  bool intertextDefined = false;
  bool alignedData = false;
};
std::vector<TGraphMenuEntry> GraphClassMenuEntries(const TGraphClassMenuFacts& facts);

// The class popup in both directions. Kind 13 uses the class as the
// position. A search across the library: line 1 is the by-module class -1
// both ways, the others are shifted by its two extra lines.
int32_t GraphClassToPosition(int32_t countClass, int16_t kind, bool tagged, bool searchAll);
int32_t GraphPositionToClass(int32_t position, int16_t kind, bool tagged, bool searchAll);

// The options popup of a kind, check marks from the settings; byModule: a
// search across the library counted by module.
std::vector<TGraphMenuEntry> GraphOptionsEntries(int16_t kind, const TGraphicsDisplayRec& display, bool byModule);

enum class EGraphOption {
  kNothing,
  kRecompute,
  // The dark background changed: controls drawn with it are made again.
  kRebuildControls,
  kSettingsCommand,
  kExportHitWords,
  kExportVerseWords,
};
// Applies the entry at position (1-based) to the settings.
EGraphOption ApplyGraphOption(int16_t kind, TGraphicsDisplayRec& display, bool byModule, int32_t position);

// Text formats of the two exports.
inline constexpr int16_t kGraphHitWordsFormat = 6;
inline constexpr int16_t kGraphVerseWordsFormat = 7;

// The height of the legend band of a graph along the text: rows of 150-pixel
// cells across the width (one a row when narrower), one entry a plot and one
// for the sum of several plots when shown; 1 to 4 rows of 23 and 12 more.
int16_t GraphLegendHeight(int32_t width, int32_t plots, bool showTotal);

// The index in list 400 of the caption of a bar or pie chart.
int16_t GraphCaptionIndex(bool moduleTagged, bool searchAll, int32_t countClass);

// Lines of the entries into a menu, emptied first.
void FillGraphMenu(TMenu* menu, const std::vector<TGraphMenuEntry>& entries);
