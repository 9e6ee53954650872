#pragma once
// Where a pane's header items stand, in the pane view's own coordinates, and
// which of them have room to show. ArrangePaneHeaderItems,
// PlacePaneSizeButtons and UpdatePaneModuleTitle (pane_procedures.h) apply
// these to the pane view's controls.

#include <cstdint>
#include <functional>
#include <string>

#include "foundation/rect_record.h"

struct TPaneHeaderInput {
  int16_t width = 0;   // of the pane's frame
  int16_t height = 0;
  bool stacked = false;
  int32_t kind = 0;
  bool hasPopup = true;
  bool offersInterlinear = false;
  bool offersDual = false;
  int16_t popupWidth = 100;
  int16_t popupHeight = 20;
};

struct TPaneHeaderRects {
  Rect popup{};        // 500
  Rect smaller{};      // 501
  Rect larger{};       // 502
  Rect close{};        // 503
  Rect dualText{};     // 504
  Rect interlinear{};  // 505
  Rect action{};       // 506
  Rect addParallel{};  // 530
  Rect versions{};     // 565, alignment panes only: beside 502, 506 after it
  Rect moduleName{};   // 550
};

struct TPaneHeaderShown {
  bool sizeButtons = true;
  bool action = true;
  bool interlinear = true;
  bool dualText = true;
  bool moduleName = true;
};

void ComputePaneHeaderRects(const TPaneHeaderInput& in, TPaneHeaderRects& out);
// Stacked panes too short for a row hide it; side by side, a button that
// would reach under the module popup is hidden (not in tool panes, and only
// while the popup has an area).
void ApplyPaneHeaderHiding(const TPaneHeaderInput& in, const TPaneHeaderRects& r, TPaneHeaderShown& shown);

// The module popup's title side by side: the detail or the full title when
// half its width (plus 20) still stays left of the pane's middle from the
// action button on; else the name. Answers whether the popup must be redone
// (the name does not fit the room between the action and close buttons).
struct TPaneTitleChoice {
  std::string name;
  std::string fullTitle;
  std::string detail;
  int32_t actionRight = 0;
  int32_t closeLeft = 0;
  int32_t popupWidth = 0;
  int32_t frameMiddle = 0;
};
bool ChoosePaneModuleTitle(const TPaneTitleChoice& in, const std::function<int32_t(const std::string&)>& measure,
                           std::string& title);
