#pragma once
// Clicks on the hyperlinks of tool texts, in a tool window or in a tool pane
// beside a text: a link decides by its kind whether the pane scrolls to
// another unit of the tool, the answer field opens over a blank, media plays,
// a web page, another tool's entry, a table or a picture opens, or the
// selection is shown in a text or a tool. Also the answer field's place over
// a blank and the key under which a blank's answer is kept.

#include <cstdint>
#include <string>

#include "foundation/rect_record.h"

class TGoToDoc;
class TMultiText;
class TProtoPane;
class TProtoPaneDoc;
class TProtoVersion;
class TText;
class TUserTextGrp;

// Link kinds with a meaning of their own (their negatives too, except where
// said).
enum : int32_t {
  kToolLinkLowestUnitKind = -997,  // -997 to 0: a unit of the same tool
  kToolLinkBlank = 996,            // positive only
  kToolLinkMedia = 997,
  kToolLinkWeb = 998,
  kToolLinkOtherTool = 999,
  kToolLinkTable = 1000,
  kToolLinkFirstPicture = 2000,
  kToolLinkLastPicture = 2020,
};
// Media kinds of a media link.
enum : int32_t { kToolMediaSound = 1, kToolMediaAudio = 2, kToolMediaVideo = 3, kToolMediaWebPage = 4 };
// The context of a click from a tool pane beside a text; tool windows pass
// their own.
inline constexpr int32_t kToolLinkTextWindowContext = 1;
inline constexpr int32_t kToolLinkToolWindowContext = 2;
// Alert (list, index) of a table link outside a text window's tool pane.
inline constexpr int16_t kToolLinkAlertList = 7500;
inline constexpr int16_t kTableOutsideTextWindowAlert = 88;

// What the clicks reach beyond the pane layer; each may stay nil.
struct TToolLinkHooks {
  // Closes the document's open answer field, storing its text (the blanks
  // part installs it). Nil: nothing is open to close.
  void (*closeBlankEditor)(TGoToDoc* doc) = nullptr;
  // The stored answer of the blank keyed (unit, position) in the pane's tool;
  // the blanks part may move an answer found only under an earlier key.
  // Nil: the tool's answers store is asked directly.
  bool (*readBlankAnswer)(TProtoPane* pane, int32_t unit, int32_t position, std::string& answer) = nullptr;
  // Shows the document's answer field (item 362, its language popup 363
  // beside it) at the rectangle, holding the answer, with the focus in it;
  // the document's side of the field installs it. Nil: the document's open
  // blank is set but no field shows.
  void (*showBlankField)(TGoToDoc* doc, const Rect& field, const std::string& answer) = nullptr;
};
extern TToolLinkHooks gToolLinkHooks;

// Carries out a click on a tool hyperlink: kind and the link's first, second
// and third numbers as the text element reports them; context 1 for a tool
// pane of a text window; pressedUnit is the unit the press was on; the scroll
// argument goes on to the document unchanged.
void HandleToolHyperlinkClick(int16_t kind, int32_t context, int32_t third, TProtoVersion* module,
                              TProtoPaneDoc* doc, TProtoPane* pane, int32_t first, int32_t scrollArg,
                              int32_t pressedUnit, int32_t second);
// Plays or shows the media of link n; a number outside the link table or an
// unusable link beeps.
void OpenToolMediaLink(int32_t n, int32_t mediaKind, TProtoPane* pane, TProtoVersion* module);
// Opens the entry another tool's link n names; beeps when it does not split.
void OpenToolEntryLink(int32_t n, TProtoPaneDoc* doc, TProtoVersion* module);
// "clickOpenTextBrowser" is 2, inverted while Shift is held.
bool ClickOpensTextBrowser();
// The type index of the link of that kind starting at start in the row under
// the point (the tool elements report no record number); 0 when none.
int32_t ToolLinkTypeIndexAt(TUserTextGrp* paneText, PointF p, int16_t kind, int32_t start);
// Link text n of the tool's link table (1-based); false outside the table.
bool GetToolLinkText(TProtoVersion* module, int32_t n, std::string& text);

// ---- the answer field over a blank ----
// The offset of element n (1-based) in its row: the lengths + 1 of the
// elements before it.
int32_t GetElementOffsetInRow(TMultiText* row, int32_t n);
// The row of the pane text and the 1-based index in it of the text element.
bool FindElementRow(TUserTextGrp* paneText, const TText* element, TMultiText*& row, int32_t& index);
// The document's first tool pane (kind 2 or a horizontal tool pane) showing
// this pane text.
bool FindToolPaneOfText(TProtoPaneDoc* doc, const TUserTextGrp* paneText, TProtoPane*& pane);
// The key of a position of the row's text (the row offset of the position):
// the unit that holds the position and the offset from that unit's start, so
// a key does not depend on how units are grouped into rows. In a tool search
// window (document kind 6) the unit becomes the reference list's absolute
// reference.
void GetBlankKey(TMultiText* row, TProtoPaneDoc* doc, int32_t& unitKey, int32_t& position);

// The answer field's rectangle in the window's content view. p is the
// blank's point (pane-area coordinates), blankWidth and blankHeight its size,
// lineHeight the line height of the field's font, descentLeading its descent
// plus leading, extraSpace and extraHeight the element's extra line space and
// the field font's share of it, spaceWidth a no-break space's width,
// paneRight the right edge of the pane's frame.
Rect BlankFieldRect(int32_t placementMode, PointF p, float blankWidth, float blankHeight, float lineHeight,
                    float descentLeading, float extraSpace, float extraHeight, float spaceWidth, int32_t paneRight);

// Opens the answer field over the blank at position of the pane text's
// current element (row 0) or of element elementIndex of row row.
void OpenBlankAnswerField(TProtoPaneDoc* doc, TProtoPane* pane, int32_t elementIndex, int32_t row, int32_t position,
                          int32_t placementMode);

// A click on a link of a tool pane (context 2) or a horizontal tool pane
// (context 1) goes to the dispatcher above through the text pane view's
// link hook; start-up calls it.
void InstallToolLinkHooks();
