#pragma once
// TPaneView: the view of a text pane and of the panes built on it. It sizes
// the module popup, turns a click on a link into the link's target and a
// short click on a word into the HoverPick click lookup (at once, or after
// the double-click time when the setting asks for it), and a double click
// cancels a lookup still waiting.

#include <cstdint>
#include <string>

#include "panes/core/proto_pane_view.h"

// Link clicks in the pane kinds beside a text; the parts that build them
// install these. Nil: the click is not taken.
struct TTextPaneViewHooks {
  // A tool pane's or horizontal tool pane's special hyperlink (the pane's
  // module, document, current index and the link kind).
  bool (*openToolLink)(TProtoPaneView* view, int16_t linkKind) = nullptr;
  // A horizontal notes pane's note link.
  bool (*followNotesLink)(TProtoPaneView* view, int16_t linkKind) = nullptr;
  // A click on a linked word object of a horizontal tool pane's diagram: the
  // unit the link names, false when there is none under the point.
  bool (*diagramLinkUnit)(TProtoPaneView* view, Point p, int32_t& unit) = nullptr;
  // A text pane's click with the verse-selection modifier: the document
  // selects the verse range of the selection. False: no such click.
  bool (*selectVerseRange)(TProtoPaneView* view, const QuorvaEvent& event) = nullptr;
  // A single click on a marked word: the parallel and tool lookups.
  bool (*lookUpMarkedWord)(TProtoPaneView* view, const std::string& word) = nullptr;
};
extern TTextPaneViewHooks gTextPaneViewHooks;

// The HoverPick click lookup's timer kind and the item of the window that
// turns the lookup on.
inline constexpr int16_t kClickLookupTimer = 20;
inline constexpr int16_t kHoverPickItem = 93;
// How far the mouse may move between press and release of a lookup click.
inline constexpr int32_t kClickLookupSlop = 3;

class TPaneView : public TProtoPaneView {
 public:
  using TProtoPaneView::TProtoPaneView;
  std::string ClassName() const override { return "TPaneView"; }

  void ArrangeControls() override;
  void MouseUp(PointF p, int16_t trackingKind) override;
  void ChildClick(TQuorvaView* child, const QuorvaEvent& event, intptr_t arg, int16_t trackingKind,
                  bool& handled) override;
  void ChildDoubleClick(int16_t itemNumber, const QuorvaEvent& event) override;

  // The click lookup: nothing unless the window's HoverPick item is on and a
  // lookup is enabled; deferred to the timer with "hoverpickinteraction" 2.
  // Answers whether a lookup ran or waits.
  bool ClickLookup(const QuorvaEvent& event);
  // The module popup's height for the document and the pane's layout flag.
  int16_t ModulePopupHeight();
};
