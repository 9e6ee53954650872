#pragma once
// Drawing the Library tree row by row and finding the row under the mouse.
// The window fills a TLibraryTreeFrame with what these routines read of it
// (search state, content area, row buttons, scroll position); the row
// positions (fLeft, fBottom, fRowHeight, fTextWidth) come from its layout.
// Tree coordinates are view coordinates plus the scroll position in pixels.

#include <cstdint>
#include <vector>

#include "foundation/rect_record.h"

class TLibraryTree;
class TOrganizeNode;
class TQuorvaPic;
class TRender;

// The view side the routines need besides drawing: a row band that cannot be
// drawn at once is invalidated for the next paint.
class TLibraryTreeCanvas {
 public:
  virtual ~TLibraryTreeCanvas() = default;
  virtual void InvalidateBand(const BWRect& band) = 0;
};

struct TLibraryTreeFrame {
  TLibraryTree* tree = nullptr;
  bool searchActive = false;    // the search field holds text: matches are listed
  bool textsCollapsed = false;  // the texts section shows five entries only
  bool viewActive = true;       // tinted colours while the view is active
  Rect content;                 // the content area in view coordinates
  Point scroll;                 // the scroll position in pixels
  // Left edge of the first shown row button of the tree's fAmplifyNode; 0
  // when none is shown.
  int16_t rowButtonsLeft = 0;
  TQuorvaPic* folderIcon = nullptr;           // for folders without their own icon
  const TOrganizeNode* renaming = nullptr;    // the row whose name is being edited
  std::vector<TOrganizeNode*> findMatches;    // the rows listed while searching
  TLibraryTreeCanvas* canvas = nullptr;
};

// The tree's frame as its window fills it; a tree without a window gets an
// empty frame that names the tree.
TLibraryTreeFrame TreeFrameOf(TLibraryTree& tree);

// Set by every GetRowMetrics call: 3 x the "browserfontsize" setting.
extern int32_t gLibraryRowPadding;

// Text size and row height for the "browserfontsize" setting.
void GetRowMetrics(bool searchActive, bool sectionTitle, bool twoLine, int32_t& textSize, int32_t& rowHeight);
// The rectangle of the row's icon and name in view coordinates; zero for nil.
void GetNodeTextRect(const TOrganizeNode* node, int32_t scrollX, int32_t scrollY, BWRect& r);

// Draws the row and, unless rowOnly, an open folder's rows below it.
// position is the node's 1-based place among its parent's children;
// sectionOfRoot the section when the node is a section root, else 0.
void DrawNodeRow(TOrganizeNode* node, TRender& render, const TLibraryTreeFrame& frame, int32_t scrollX,
                 int32_t scrollY, bool skipSelectionFill, bool rowOnly, const BWRect& clipRect, int32_t depth,
                 int32_t sectionOfRoot, int32_t position);
// The row's selection band across the content area. With drawNow (and a
// render) it is filled, unless unselected, and with withContent the row is
// drawn over it. Answers false when the band lies outside the content; else
// band is what to invalidate when it was not drawn now.
bool RedrawNodeSelection(TOrganizeNode* node, TRender* render, const TLibraryTreeFrame& frame, int32_t scrollX,
                         int32_t scrollY, bool drawNow, bool unselected, bool withContent, BWRect& band);

// Ends a rename in the subtree (keeping the edited name) and unselects every
// selected row below node, and node itself with includeNode.
void ClearSelection(const TLibraryTreeFrame& frame, TOrganizeNode* node, int32_t scrollX, int32_t scrollY,
                    bool includeNode);
// section <= 0: every section but section -section, roots included;
// section > 0: that section below its root.
void DeselectAll(const TLibraryTreeFrame& frame, int32_t section);
// Flips the row's selection; a row that became selected is told to a
// running or recording tutorial.
void ToggleNodeSelection(const TLibraryTreeFrame& frame, TOrganizeNode* node, int32_t scrollX, int32_t scrollY);

// Zones of a hit: 1 the disclosure strip, 2 the row beside the name, 3 the
// icon and name (or anywhere on the row while dragging).
inline constexpr int32_t kNoZone = 0;
inline constexpr int32_t kTriangleZone = 1;
inline constexpr int32_t kRowZone = 2;
inline constexpr int32_t kNameZone = 3;

// point is in tree coordinates. textRight > 0 replaces each row's own right
// limit of the name zone.
void HitTestNode(const TLibraryTreeFrame& frame, int32_t textRight, const Point& point, TOrganizeNode* node,
                 TOrganizeNode*& dropTarget, TOrganizeNode*& hitNode, bool& lowerHalf, int32_t& zone,
                 bool intoParent, bool dragMode);
// The match row under the point (tree coordinates) while searching.
void FindMatchRowAt(const TLibraryTreeFrame& frame, const Point& point, TOrganizeNode*& node, bool& found);
// The row whose icon or name lies under the point (view coordinates).
bool FindNodeAtPoint(const TLibraryTreeFrame& frame, bool useContentRight, bool& inLowerSections,
                     TOrganizeNode*& node, Point point);
// The scroll value (in 16-pixel units, 0..maximum) that brings the row into
// view; the current one when it already lies between 10% and 90% of the
// view's height, or while maximum is below 1.
int32_t ScrollToNode(const TLibraryTreeFrame& frame, const TOrganizeNode* node, bool centre, int32_t scrollValue,
                     int32_t maximum);
// Mode 20 shows every section, 21..26 only one; the databases section only
// while it has entries.
bool IsSectionShown(int32_t section, const TLibraryTree* tree);
