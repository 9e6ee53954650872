#pragma once
// The pane, pane text and local point under a point of a pane document, and
// the marked word there (used by the instant details, the cross highlighting
// and the tool and notes windows).

#include <cstdint>
#include <string>

#include "foundation/rect_record.h"

class TDocument;
class TProtoPane;
class TProtoPaneDoc;
class TUserTextGrp;

// How far to the right a widened hit test reaches past a pane.
inline constexpr int16_t kPaneHitWidening = 15;

// The pane under the point (document-view coordinates). Nothing is found in
// the header band above the content, in a pane text without rows, or in any
// pane but the zoomed one while one is zoomed. local is the point in the
// pane's text control (item 520) when it has a pane text, else in its view.
bool FindPaneAtPoint(TProtoPaneDoc* doc, bool widen, TProtoPane*& pane, const Point& point, TUserTextGrp*& text,
                     PointF& local);

// The marked word under a pane's local point.
bool FindMarkedWord(TProtoPane* pane, int32_t& offset, int32_t& unit, const PointF& local, std::string& word,
                    BWRect* rect);
// The marked word under a point of a text pane (kinds 1, 5, 6 and 11) of the
// document.
bool FindMarkedWordAtPoint(TProtoPaneDoc* doc, int32_t& offset, int32_t& unit, const Point& point,
                           std::string& word, TProtoPane*& pane);

// Whether the document shows Scripture verses: a search tab does, a tool
// window when its panes show verse references; nothing else (nor nil).
bool ShowsScriptureVerses(TDocument* doc);
