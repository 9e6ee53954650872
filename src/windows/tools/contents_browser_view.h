#pragma once
// TBrowserView: what the contents browser's strip does with the mouse. It
// knows the strip's areas, which row and which part of a row lies under a
// point, and turns presses, drags, clicks and context commands into the
// model's operations. The tool window's view forwards events inside the
// strip here; the widget that paints the strip calls the same operations.

#include <cstdint>
#include <string>

#include "foundation/obj.h"
#include "foundation/rect_record.h"
#include "platform/windows/view.h"

class TBrowser;
class TBrowserDataRec;

enum : int16_t {
  kBrowserAreaWhole = 1,
  kBrowserAreaList = 2,
  kBrowserAreaBackground = 3,
  kBrowserAreaScrollBar = 4,
  kBrowserAreaHeader = 5,
  kBrowserAreaGrip = 6,
};

// Tracking kinds of the strip's presses.
enum : int16_t {
  kBrowserWidthTracking = 26,
  kBrowserSelectTracking = 27,
  kBrowserClickTracking = 28,
};

// Context menu entries (list 9305).
inline constexpr int16_t kBrowserMenuList = 9305;
inline constexpr int16_t kBrowserMenuCount = 8;

// Modifier keys of a press.
struct TBrowserKeys {
  bool alt = false;
  bool shift = false;
};

class TBrowserView : public TObj {
 public:
  explicit TBrowserView(TBrowser* browser) : fBrowser(browser) {}
  std::string ClassName() const override { return "TBrowserView"; }

  // The strip's height (its width is the browser's).
  void SetHeight(int32_t height) { fHeight = height; }
  void GetAreaRect(int16_t area, Rect& r) const;
  // The filter field's rectangle.
  void GetFilterRect(Rect& r) const;
  bool ScrollBarShown() const;

  // ---- mouse ----
  void MouseDown(Point p, TBrowserKeys keys, int16_t& trackingKind);
  void MouseTrack(int16_t trackingKind, Point p);
  void MouseUp(int16_t trackingKind, Point p);
  void Click(TBrowserKeys keys, bool& handled, Point p);
  bool HitTestAt(bool& handled, bool act, bool alt, Point p);
  bool HitTestDivider(int16_t& kind, Point p) const;
  // The cursor for the point (0: leave it as it is; see SetCursorByID).
  int16_t AdjustCursor(TBrowserKeys keys, Point p);

  // The same, as the tool window's view forwards its events (points in the
  // strip's coordinates).
  void MouseDown(PointF p, const QuorvaEvent& event, int16_t& trackingKind, bool& autoScrollOff);
  void MouseTrack(int16_t trackingKind, PointF& previous, PointF& current, bool& handled);
  void MouseUp(PointF p, int16_t trackingKind);
  void Click(const QuorvaEvent& event, bool& handled, Point p);
  int16_t AdjustCursor(const QuorvaEvent& event, Point p);

  bool DoRowClick(bool act, bool alt, bool command, bool force, bool shift, Point p);
  void ToggleRowAt(TBrowserDataRec* run, int32_t row, bool force, int32_t runNumber, Point p);
  bool CollapseParentAt(bool act, Point p);
  bool ClearSelectionAt(bool act, bool wholeView, Point p);
  // Context commands 3 (select in the pane) and 4 (print): the article
  // under the point and its sub-articles.
  void ShowArticleSection(int16_t command, Point p);
  // The section of an article as paragraphs; false without a tool.
  bool GetArticleSection(int32_t article, int32_t& first, int32_t& last) const;

  // ---- context menu ----
  // Whether the menu shows at the point, and which entries are enabled.
  bool BuildContextMenu(Point p, bool enabled[kBrowserMenuCount + 1]) const;
  void DoContextMenuCommand(int16_t command, Point p, TBrowserKeys keys);

  // The triangle's place for a row in view coordinates.
  void PlaceTriangle(int32_t row);
  int32_t RowTopInView(int32_t row) const;

  TBrowser* fBrowser = nullptr;
  int32_t fDragH = 0;
  int32_t fTrackRow = 0;
  Rect fTrackRect{};
  Rect fRepaintRect{};
  TBrowserDataRec* fTrackRun = nullptr;
  bool fTrackToggle = false;
  int32_t fHeight = 0;
};

// The view of a tool window's browser (its fBrowser), nil when none shows.
TBrowserView* BrowserViewOf(TObj* browser);
