#pragma once
// Free procedures that lay a pane document's panes out by their size
// shares, move the following panes to a verse, carry out a pending pane
// close, give a zoomed pane its reading text size and keep a few window
// items in step with the panes. A nil pane or document gives the neutral
// answer.

#include <cstdint>
#include <memory>

#include "foundation/rect_record.h"

class TProtoPane;
class TProtoPaneDoc;
class TPaneDisplayRec;
struct QuorvaEvent;

// Header inset: 2 for a horizontal parallel pane, 22 for any other, 0 for nil.
int16_t GetPaneHeaderInset(TProtoPane* pane);
// Turns the pane's bounds into its content area.
void GetPaneContentRect(TProtoPane* pane, Rect& r);
// False while another pane of the window is zoomed.
bool IsPaneShown(TProtoPane* pane);
bool IsNonParallelPane(TProtoPane* pane);
// Width share of a pane just added to a group now counted as firstCount or
// secondCount panes.
void SetNewPaneShare(TProtoPane* pane, int32_t firstCount, int32_t secondCount, bool inSecondGroup);
void LayOutFirstGroup(TProtoPaneDoc* doc, int32_t count, int32_t firstCount);
void LayOutSecondGroup(TProtoPaneDoc* doc, int32_t count, int32_t firstCount, bool newSplit);
void NormaliseStackedShares(TProtoPaneDoc* doc);
void LayOutPanes(TProtoPaneDoc* doc, int32_t count, int32_t firstCount, bool newSplit, bool secondGroup,
                 bool firstGroup);
// Moves the panes that follow the document to a verse.
// The document's scroll bar (item 1002) over a graphic pane: the pane
// scrolls and names the unit the document should follow (0: none); false
// for other panes. Installed with the graphic panes.
using TGraphicPaneScrollBarHook = bool (*)(TProtoPane* pane, const QuorvaEvent& event, int32_t& follow);
extern TGraphicPaneScrollBarHook gGraphicPaneScrollBarHook;
void SyncPanesToVerse(TProtoPaneDoc* doc, int32_t verse, int32_t unitCount, bool sideOnly, bool reset, bool force);
void DoPendingPaneClose(TProtoPaneDoc* doc);
// The reading text size step for a language (settings "readingdefaulttextsize").
int16_t ReadingTextStep(int16_t setting, int16_t language);
// What a window keeps while one of its panes is zoomed in reading mode.
struct TPaneZoomRecord {
  int16_t savedSize = 0;
  std::shared_ptr<TPaneDisplayRec> savedDisplay;
};
// Gives a zoomed text or tool pane its reading text size and settings, or
// takes them back.
void ApplyReadingTextSize(TProtoPane* pane, bool on, TPaneZoomRecord& zoom);
// The panes a compare can pair: neither horizontal nor graphic, counted up
// to limit.
int32_t CountComparablePanes(TProtoPaneDoc* doc, int32_t limit);
// Items 90 and 91 of the document view; tooFew when fewer than two text panes.
void UpdateCompareItems(TProtoPaneDoc* doc, bool& tooFew);
void UpdateItems93And94(TProtoPaneDoc* doc);
void InvalidateSameLanguagePanes(TProtoPaneDoc* doc, TProtoPane* pane);

// The smallest width share of a group (1.0 when stacked); secondGroup picks
// the group of a split document, all panes without one.
double GetSmallestPaneShare(TProtoPaneDoc* doc, bool secondGroup);
// True when there is no room for one more pane in the target group (or, with
// stackedTest, in the stacked column); alert 7500 #1 when asked.
bool NoRoomForPane(TProtoPaneDoc* doc, bool secondGroup, bool stackedTest, bool alert);
// Copies the pane arrangement and the panes' settings of one document into
// another that has no panes.
void CopyPaneLayout(TProtoPaneDoc* source, TProtoPaneDoc* target);

// Item 505 (the interlinear button) is shown on text and text-browser panes
// whose module can show an interlinear.
bool ShowsInterlinearButton(TProtoPane* pane);
void UpdateInterlinearButton(TProtoPane* pane);
// Item 504 (the dual-text button) is highlighted while the pane shows
// alternative modules; whether it is shown at all is the related-modules
// test's.
void UpdateDualModuleButton(TProtoPane* pane);
// Hands the two buttons to the pane core, which updates them whenever a
// pane's module changes. Called once at start-up.
void InstallPaneLayoutHooks();

// The application core's single-window mode (one window or zone shown alone).
using TSingleWindowModeHook = bool (*)();
extern TSingleWindowModeHook gSingleWindowModeHook;
