#pragma once
// How the browser's rows are sized and how its printout lays the texts one
// after another on pages, without any drawing.

#include <cstdint>
#include <string>
#include <vector>

inline constexpr int32_t kBrowserTitleColumn = 151;   // title column left of the verses
inline constexpr int32_t kBrowserTitleOnlyRow = 18;   // a text without the passage's verses
inline constexpr int32_t kBrowserMinTextRow = 63;

// The list area of the window, in the window's local coordinates.
struct TBrowserClipRect {
  int32_t left = 0;
  int32_t top = 0;
  int32_t right = 0;
  int32_t bottom = 0;
};

// The list area inside the window's local bounds: from 4 pixels above the
// content top plus its margin down to 28 pixels above the bottom, 16 pixels
// narrower for the scroll bar when there are two texts or more.
TBrowserClipRect BrowserClipRect(const TBrowserClipRect& bounds, int32_t contentTop, int32_t contentTopMargin,
                                 int32_t textCount);

// Height of a row: title-only rows are 18 pixels; others 8 + the bottoms of
// their verse rows' last lines, at least 55, plus 8 below.
int32_t BrowserRowHeight(bool cannotShow, const std::vector<int32_t>& verseRowBottoms);

// One text of a printout: its title and the heights of its printed lines
// (none when it lacks the passage's verses: it prints its title only).
struct TBrowserPrintText {
  std::string title;
  std::vector<int32_t> lineHeights;
};

struct TBrowserPrintItem {
  int32_t page = 1;  // 1-based
  int32_t y = 0;
  int32_t text = 1;  // 1-based
  int32_t line = 0;  // 0 = the title, else the 1-based line
};

struct TBrowserPrintPlan {
  bool ok = false;
  int32_t alertList = 0;  // set when the page is too narrow
  int32_t alertIndex = 0;
  int32_t pages = 0;
  std::vector<TBrowserPrintItem> items;
};

// Lays out every text on pages with printable area top..bottom. With
// printWindowWidth the printable width must hold the window's list area less
// the title column; otherwise nothing is printed and alert 7500/31 is named.
TBrowserPrintPlan PlanBrowserPrint(const std::vector<TBrowserPrintText>& texts, int32_t pageTop, int32_t pageBottom,
                                   int32_t printableWidth, int32_t clipWidth, bool printWindowWidth);
