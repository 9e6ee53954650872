#pragma once
// Procedures shared by the graphic panes and their callers: the zoom and size
// tables, scrolling a graphic pane by
// its unit or offset, the arrangement test, and the starters of the info
// pane's layout and refresh. Each accepts a nil pane and then does nothing.

#include <cstdint>
#include <string>
#include <vector>

#include "foundation/rect_record.h"

class TGraphicPane;
class TProtoPane;
class TCharArray;
class TLongIntArray;
class TProtoVersion;
class TVersion;
class TRender;
class TObjectArray;
class TProtoModule;
class TQuorvaPic;

// The zoom factor of a zoom step: 1..8 give 0.3 .. 0.9, 10..16 give
// 1.15 .. 2.5, anything else 1.0.
float GraphicZoomForStep(int16_t step);
void SetGraphicZoomForStep(int16_t step, TGraphicPane* pane);

// The row height of a graphic pane: 21, for a syntax-tree pane the point size
// of its zoom step; either doubled when it lies horizontally.
void GetGraphRowHeight(TGraphicPane* pane, int16_t& size);
// The point size of an info pane's text at a zoom step (smaller: two ladder
// steps less).
void GetInfoFontSize(int16_t step, bool smaller, int32_t& size);
// The scale of the info pane's tiles at a zoom step.
void GetInfoTileScale(int16_t step, float& scale);

// The top of the current unit: tops' entry at row (0 when row is below 1 or
// past the list), scaled by the zoom and rounded half away from zero, plus
// the scroll offset.
int32_t GetUnitTopScaled(const TLongIntArray& tops, int32_t row, float zoom, int32_t offset);

// Draws one item label with its baseline's left end at `at`: the Unicode
// text when given, else the byte text; cut with an ellipsis to maxWidth
// when that is above 0 (style 2 then draws lighter), and with centre moved
// right by half the room left. Smoothing is off while it draws.
void DrawLabelText(TRender* render, float fontSize, int32_t maxWidth, Point at, uint8_t style,
                   const std::string& text, const std::u16string& unicodeText, bool centre);

// One item of an info list as its labels are drawn: its rectangle, its
// label (the Unicode text when given, else the byte text), the second label
// under a picture, and its picture (not owned; nil for none).
struct TInfoListItem {
  Rect rect{};
  std::string label;
  std::u16string unicodeLabel;
  std::u16string secondLabel;
  TQuorvaPic* picture = nullptr;
};
// Draws the labels of the first shownCount items. With pictureLabels each
// item first draws its picture into its rectangle less 33 at the bottom and
// centres its label, as wide as the item, 23 above its bottom, the second
// label 10 lower and lighter. Without, a label starts at the item's
// bottom-left and is round(scale x 230) wide, the last of a row up to 8
// short of the visible right edge. Items outside the visible rectangle are
// skipped.
void DrawItemLabels(TRender* render, const std::vector<TInfoListItem>& items, int32_t shownCount, float fontSize,
                    bool pictureLabels, const Rect& visible, float scale);

// True when the pane is graphic and lies in the horizontal arrangement: its
// own setting or its document's stacked panes.
bool IsHorizontalGraphPane(TProtoPane* pane);

// The info pane lays its sections out again and the view adjusts its bars.
void RelayoutInfoPane(TGraphicPane* pane);
void GetInfoContentHeight(TGraphicPane* pane, int32_t& height);
// The open sections as the mask kept in "infopanedefaultopen": bit n - 1
// for each open section n.
int16_t GetOpenSectionMask(TGraphicPane* pane);
// True on the title line at the top of the info pane's content (false
// without a title): as high as the title's first line, as wide as the
// title where the content is wider.
bool HitTitleLine(TGraphicPane* pane, Point p);
// True on the title line (section -1) or a link row of a shown, open
// section (its section and row). On a section header it toggles the section
// when asked, keeps the open sections in "infopanedefaultopen", and lays
// out (closed) or refills the section (opened), answering false with both
// outs 0.
bool HitInfoPane(TGraphicPane* pane, bool toggle, int16_t& section, int32_t& row, Point p);
// For the cursor: hit on the title line or a link row; inPictures when that
// row is in section 6. Rows of closed or hidden sections keep their last
// rectangles, so they never count.
void HitInfoRow(TGraphicPane* pane, bool& hit, bool& inPictures, Point p);
inline constexpr int16_t kCrossRefSelectionTracking = 90;
// The drag over the cross references of section 7. Begin gives tracking
// kind 90, or 0 on a link row so the press stays that row's click; track
// selects the rows that carry a module from the first row the mouse reached
// to the row under it (the view only redraws, no events are pumped); get
// answers first and last in ascending order (0, 0: none); end shows the
// selected rows' references joined by "; " in the first one's module and
// clears the selection.
void BeginCrossRefSelection(TGraphicPane* pane, Point p, int16_t& trackingKind);
void TrackCrossRefSelection(TGraphicPane* pane, Point p);
void GetCrossRefSelection(TGraphicPane* pane, int32_t& first, int32_t& last);
void EndCrossRefSelection(TGraphicPane* pane);
// Starts refreshing the info pane's sections from firstSection (0: all).
void UpdateAllInfo(TGraphicPane* pane, int16_t firstSection);

// Scrolls a graphic pane through the document's vertical scroll bar (nothing
// without one). verse: the document's new position when the current unit
// moved, else 0.
void ScrollGraphicPane(TGraphicPane* pane, int32_t verticalDelta, int32_t horizontalDelta, int32_t& verse,
                       bool absolute);

// The place in the document's verse list that follows the pane's current
// unit after a scroll by delta (0: none). An alignment pane's unit is a list
// place already; the others' units are verses of the pane's text, carried to
// the list's text. A verse the list lacks gives its insertion place only
// when that lies beyond the document's position in the scroll's direction.
void GetFollowIndex(TGraphicPane* pane, int32_t delta, int32_t& index);

// A module by kind and name for the panes' workers. On the main thread it
// comes from the module entry. On a worker the given list (the worker's
// own) is searched first: kind 1 a module neither tool nor user-made, 2 a
// tool not user-made, 4 a user-made one, others any; a module the entry
// opens instead moves from the worker's thread cache to the list, which
// owns it from then on. Nil when it cannot be opened.
TProtoModule* FindOrOpenModule(int16_t kind, TObjectArray* modules, const std::string& name);

// The unit count of a pane's text (1 without a text).
int32_t GraphicPaneUnitCount(TGraphicPane* pane);

// One verse's syntax characters and the end of each of its words (counted
// from the verse's first character) from the text's syntax database n; entry
// is the verse's place in the database. On failure both arrays are emptied.
bool ReadVerseSyntax(TVersion* text, int32_t syntaxIndex, int32_t verse, int32_t& entry, TCharArray& chars,
                     TLongIntArray& wordEnds);

// ---- the databases the graphic panes draw from ----
// The database readers belong to the syntax-tree and diagram parts, which
// install these; until then the module popup lists nothing, a choice opens
// nothing and the about entry shows nothing.
struct TGraphicDatabaseServices {
  // Display names of the readable syntax (or diagram) database files.
  void (*listNames)(bool syntax, std::vector<std::u16string>& names) = nullptr;
  // The Bible text of the first diagram database with that display name,
  // opened; nil when none matches or the text does not open.
  TProtoVersion* (*openTextOf)(const std::u16string& displayName) = nullptr;
  // Opens the about dialog of the pane's database for the text.
  void (*showAbout)(TGraphicPane* pane, TProtoVersion* text) = nullptr;
};
extern TGraphicDatabaseServices gGraphicDatabaseServices;
void ListGraphicDatabaseNames(bool syntax, std::vector<std::u16string>& names);
TProtoVersion* OpenTextOfDiagramDatabase(const std::u16string& displayName);
void ShowGraphicDatabaseAbout(TGraphicPane* pane, TProtoVersion* text);
