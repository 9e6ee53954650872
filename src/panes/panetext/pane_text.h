#pragma once
// TPaneText: the text of one pane, a grouped text whose rows are the pane's
// elements (verses, tool entries, notes). It decides which element a row
// gets and builds it from a unit, maps units of the leading text into the
// pane's numbering, selects sentences and collects links in tool panes, and
// runs the highlight tools (highlighter, pen, eraser) with the mouse.

#include <cstdint>
#include <string>

#include "highlights/undo/hilite_undo.h"
#include "text/user/text_group.h"

class THiliteInsertCache;
class THyperArray;
class TPenHilite;
class TProtoHiliteUndo;
class TProtoPane;
class TTextPhrasing;

// Text kinds of the tool-style texts; every other kind (the document's kind
// number) gets verse elements.
enum : int16_t {
  kHorizToolTextKind = 6,
  kHorizNotesTextKind = 9,
  kToolTextKind = 17,
};
// The tracking kind while a highlight tool follows the mouse.
inline constexpr int16_t kHiliteToolTracking = 17;

// A text position: ordered by unit, then by offset.
struct TPanePosition {
  int32_t unit = 0;
  int32_t offset = 0;
};
// True when a lies before b.
bool ComparePanePositions(const TPanePosition& a, const TPanePosition& b);

class TPaneText : public TUserTextGrp, public THiliteUndoPane {
 public:
  TPaneText();
  ~TPaneText() override;
  std::string ClassName() const override { return "TPaneText"; }

  // Stores the pane and the text kind; a module that is no longer usable
  // leaves the text a single unit.
  void AttachToPane(TProtoPane* pane, int16_t textKind);

  // ---- operations of the grouped text ----
  void SelectSentence() override;
  void DoMouseDown(const PointF& p, int16_t clickCount, bool extend, bool wildcards, bool tripleWord,
                   TTextClickRec& click) override;
  void DoMouseTrack(const PointF& p, TTextClickRec& click, bool& outside) override;
  void DoMouseUp(TTextClickRec& click) override;
  void InvalidateView() override;
  float WidthForFontSize(float size) override;
  TObj* GetDisplayRecord() override;
  void HandleCommandChar(uint8_t ch) override { HandleCommandCharAt(ch, 0); }
  void SetActive(bool on) override;
  void ConvertElementNumber(int32_t& element) override { AdjustVerticalPosition(element); }
  void DrawPaneExtras(TMultiText* row, TRender* render, int16_t column, int32_t rowIndex, const BWRect& r) override;
  void DoInterlinearAction(int16_t kind, TDictionary* params) override;
  void MakeTextElements(int32_t rowIndex, int32_t unit, bool& failed, bool atFront, bool rowsAbove) override;
  void CreateTextElement(TMultiText*& row) override;
  // Erases the pen marks of the verse's range from..to; true when any went.
  bool RangeHasTaggedWords(int32_t verse, int32_t from, int32_t to) override;
  // Whether the pane's text has the verse of the leading text.
  bool IsVerseAvailable(int32_t verse) override;

  // ---- THiliteUndoPane ----
  void GetSelectedUnits(int32_t& first, int32_t& last) const override;
  void TextSelectionChanged() override;

  // The links of the selection (tool panes and horizontal tool panes only):
  // appended to links (made when nil); a non-zero index names a link of the
  // collected list and comes back as the unit that holds it.
  virtual void GetSelectedHyperlinks(THyperArray*& links, int32_t& index);
  // Highlight command characters for the selection (unit 0) or a unit.
  virtual void HandleCommandCharAt(uint8_t ch, int32_t unit);
  // A unit of the leading text in this pane's numbering.
  virtual void AdjustVerticalPosition(int32_t& unit) {}
  // Converts a verse of the leading text into the pane's text; false when the
  // pane's text lacks it (the verse is then 0).
  bool ConvertVerse(int32_t& verse);
  // The pane kind the extras are drawn for.
  virtual int32_t ExtrasPaneKind();

  // Selection steps of the highlight tools.
  void BeginHighlightDrag(const PointF& p);
  void ExtendSelectionTo(const PointF& p, bool& forward, bool& backward);
  bool SelectionMoved() const;
  void SaveSelectionState();
  void RestoreSelectionState();

  // The build state the verse elements share: after a run-on paragraph grew
  // too long the pane shows one verse a line until its display settings are
  // loaded again. Kept here, never in the pane's display record.
  bool VersesOnLines() const { return fVersesOnLines; }
  void SetVersesOnLines(bool on) { fVersesOnLines = on; }
  // Drops the built rows and builds the visible ones again from the top
  // unit, which keeps its place on screen: what a row took from the
  // document when it was built (the hits it marks) is read anew.
  void RebuildRows();

  TProtoPane* fPane = nullptr;  // not owned
  int16_t fTextKind = 0;
  // The phrasing marks the verse elements insert (not owned; nil: none) and
  // the pane's switch that turns them off.
  TTextPhrasing* fPhrasing = nullptr;
  bool fPhrasingOff = false;
  TPanePosition fPrevSelStart;
  TPanePosition fPrevSelEnd;
  TProtoHiliteUndo* fEraseEntry = nullptr;  // the document's undo list owns it
  TPenHilite* fPenMark = nullptr;           // owned during a stroke
  // The eraser's step at mouse down (a click inside a highlight splits it).
  bool fFirstEraseStep = false;
  int16_t fTrackingKind = 0;
  // Rows built and rows whose build failed (for the scrolling benchmarks and tests).
  int32_t fRowsBuilt = 0;
  int32_t fRowsFailed = 0;

 protected:
  // Makes the element object for a row of this text.
  virtual TMultiText* MakeElement();
  bool IsToolStyleKind() const;

 private:
  struct TSavedSelection {
    TPanePosition origin, start, end;
    int32_t row = 0;
    int16_t column = 0;
    bool has = false;
  };
  void ApplyLiveHighlight(bool forward, bool backward);
  // The highlight set of the pane's module (tool paragraphs or the verses of
  // its corpus); made when asked, else nil when there is none.
  THiliteInsertCache* HiliteSetOfModule(bool make);
  TSavedSelection fSavedSelection;
  bool fVersesOnLines = false;
};

// The text of a horizontal tool pane beside a text.
class THorizHelpsText : public TPaneText {
 public:
  std::string ClassName() const override { return "THorizHelpsText"; }
  void AdjustVerticalPosition(int32_t& unit) override;
  int32_t ExtrasPaneKind() override;

 protected:
  TMultiText* MakeElement() override;
};

// The text of a horizontal notes pane beside a text.
class THorizNotesText : public TPaneText {
 public:
  std::string ClassName() const override { return "THorizNotesText"; }
  void AdjustVerticalPosition(int32_t& unit) override;

 protected:
  TMultiText* MakeElement() override;
};
