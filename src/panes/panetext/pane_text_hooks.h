#pragma once
// What a pane's text asks of the parts built beside it: the element makers
// of the tool and notes kinds, and the highlight work a pane text hands on
// (drawing the marks over a row, the eraser, pen strokes, the live
// highlighter). Each hook may stay nil; the pane text then does without.

#include <cstdint>

#include "foundation/rect_record.h"

class TDictionary;
class TMultiText;
class TPaneText;
class TProtoPane;
class TRender;
struct TRowSetup;

// The element kinds a pane text makes rows of besides verse elements.
enum EPaneElemKind : int16_t {
  kPaneToolElem = 1,       // tool entries and notes (text kinds 6, 9 and 17)
  kPaneHorizToolElem = 2,  // entries of a horizontal tool pane beside a text
  kPaneElemKindCount = 3,
};

// Makes (not inserts, not builds) an element for a row of the pane text; the
// element must derive from TProtoTextElem. The flags are the module's.
using TPaneElemMaker = TMultiText* (*)(const TRowSetup& setup, TProtoPane* pane, TPaneText* paneText,
                                      bool extendedDisplay, bool tabTables);
void SetPaneElemMaker(EPaneElemKind kind, TPaneElemMaker maker);
TPaneElemMaker GetPaneElemMaker(EPaneElemKind kind);

struct TPaneTextHiliteHooks {
  // The highlights, pen marks and differences of a verse row, or of a tool row.
  void (*drawVerseExtras)(TPaneText* text, TMultiText* row, TRender* render, int16_t column, int32_t rowIndex,
                          const BWRect& r) = nullptr;
  void (*drawToolExtras)(TPaneText* text, TMultiText* row, TRender* render, int16_t column, int32_t rowIndex,
                         const BWRect& r) = nullptr;
  // Erases the pen marks inside the range; true when it deleted any.
  bool (*erasePenMarks)(TPaneText* text, int32_t firstUnit, int32_t lastUnit, int32_t endChar,
                        int32_t startChar) = nullptr;
  // One step of the eraser at a point of the pane text.
  void (*eraseAt)(TPaneText* text, const PointF& p) = nullptr;
  // The highlighter's live step over the selection: applies the style and
  // answers the unit it ended at. Nil: the pane applies the style to the
  // selected range itself.
  int32_t (*applyWordHilite)(TPaneText* text, int16_t style, bool forward, bool toolModule) = nullptr;
  // Drops records a live step left outside the selection.
  void (*trimHiliteEntries)(TPaneText* text, int32_t unit, bool toolModule, bool before, bool after) = nullptr;
};

// The interlinear rows of a pane text (actions of the grouped text: 1 after
// drawing, 2 after a row was made, 4 when a row goes).
using TPaneInterlinearAction = void (*)(TPaneText* text, int16_t kind, TDictionary* params);
extern TPaneInterlinearAction gPaneInterlinearAction;
extern TPaneTextHiliteHooks gPaneTextHiliteHooks;

// The highlight tool the palette has chosen (the pane views' click mode)
// and its current style. A pen stroke's mark comes from the pane views' pen
// maker.
enum EHiliteToolMode : int32_t {
  kHiliteToolNone = 0,
  kHiliteToolHighlighter = 1,
  kHiliteToolPen = 2,
  kHiliteToolEraser = 3,
};
int32_t GetHiliteToolMode();
// Installs a reader of this mode as the pane views' click mode (the palette
// may install its own reader instead).
void SetHiliteToolMode(int32_t mode);
int16_t GetCurrentHiliteStyle();
void SetCurrentHiliteStyle(int16_t style);
