#pragma once
// TTextView: the main view of a document edited through user texts and text
// controls. It places the document's scroll bar (item 1002), keeps the focus
// of the focused text control in step with activation, picks the cursor over
// dialog items and selected text, and turns double and triple clicks into
// word and paragraph selection.

#include <cstdint>

#include "documents/views/document_view.h"

class TUserDocument;
class TUserText;

// Items the text views handle.
constexpr int16_t kTextScrollBarItem = 1002;
constexpr int16_t kRecycleButtonItem = 260;
// Timer kind of a text document that runs while its view is active.
constexpr int16_t kTextViewTimerKind = 15;

// Cursor numbers of the hit record, in the order of its flags.
constexpr int16_t kCursorHit200 = 200;
constexpr int16_t kCursorIBeamAlternative = 130;
constexpr int16_t kCursorHit131 = 131;
constexpr int16_t kCursorHit135 = 135;
constexpr int16_t kCursorHit202 = 202;
constexpr int16_t kCursorHit210 = 210;
constexpr int16_t kCursorDragCopy = 139;

// What FindItemAt reports about the point.
struct TTextViewHit {
  Point point;
  Rect itemRect;
  bool cursor200 = false;
  bool iBeamAlternative = false;
  bool cursor131 = false;
  bool cursor135 = false;
  bool cursor202 = false;
  bool arrow = false;
  bool cursor210 = false;
  // The point lies on a button that opens a popup menu.
  bool popup = false;
};

class TTextView : public TDocumentView {
 public:
  TTextView(TQuorvaView* parent, TQuorvaModel* model, const Rect& bounds);
  std::string ClassName() const override { return "TTextView"; }

  void EnableControls(bool enabled) override;
  void Activate(bool active) override;
  void PlaceScrollBars() override;
  void ArrangeControls() override;
  void AdjustCursor(const QuorvaEvent& event, Point p) override;
  bool CanDragFrom(TQuorvaView* child, Point p) override;
  void DoubleClick(const QuorvaEvent& event, Point p) override;
  void TripleClick(const QuorvaEvent& event, int16_t itemNumber, Point p) override;
  // Item 1002 for a vertical bar when the view has it; else item 1000 (vertical)
  // or 1001.
  virtual int16_t FindScrollBar(bool horizontal);
  virtual bool FindItemAt(TTextViewHit& hit);
  virtual bool AdjustDragCursor(Point p);

  TUserDocument* GetUserDocument() const;

  TObj* fSubclassRef = nullptr;
};

// The double click: the word at the point in the document's main user text.
void SelectWordAtClick(TQuorvaView* view, Point p);
// Keeps the key focus of the document's focused text control in step with
// activation; false (and the focus item cleared) when there is none.
bool RefreshFocusKey(TUserDocument* document, TQuorvaView* view, bool activating, bool dropFocus);
