#pragma once
// Free procedures over panes that every part dealing with panes calls: tests
// of the pane kind, a pane's module, font and display values, the width limit
// of a pane's text, the pane header's items and the lookup of user notes for
// a verse. Each accepts a nil pane where noted and never fails.

#include <cstdint>
#include <string>

#include "foundation/rect_record.h"

class TDocument;
class TLongIntArray;
class TObj;
class THelpsDisplayRec;
class TPaneDisplayRec;
class TProtoPane;
class TProtoPaneDoc;
class TProtoPaneView;
class TProtoRefList;
class TProtoVersion;
struct RGBColor;
struct TDisplaySourceRec;

// ---- kinds (nil answers false) ----
bool IsHorizToolPane(TProtoPane* pane);
bool IsHorizNotesPane(TProtoPane* pane);
bool IsHorizParallelPane(TProtoPane* pane);
bool IsSyntaxTreePane(TProtoPane* pane);
bool IsDiagramPane(TProtoPane* pane);
bool IsInfoPane(TProtoPane* pane);
bool IsAlignmentPane(TProtoPane* pane);
bool IsGraphicPane(TProtoPane* pane);
bool IsHorizPane(TProtoPane* pane);
// The kind, or -1 for a nil pane.
int32_t PaneKindOf(TProtoPane* pane);

// ---- modules ----
bool GetPaneModule(TProtoPane* pane, TProtoVersion*& module);
// A module that is neither a tool, nor a user module, nor a parallel.
bool GetPaneTextModule(TProtoPane* pane, TProtoVersion*& module);
bool GetPaneToolModule(TProtoPane* pane, TProtoVersion*& module);
TProtoVersion* GetPaneOrListModule(int16_t docKind, TProtoPane* pane, TProtoRefList* refList);
// Sets the module and refreshes what depends on it (interlinear button,
// related modules); nothing for a nil pane.
void SetPaneModule(TProtoPane* pane, TProtoVersion* module);
int32_t GetPaneRef(TProtoPane* pane, int32_t n);
bool DocHasRefs(TProtoPaneDoc* doc);

// Called by SetPaneModule after the module changed; the interlinear and the
// related-module parts install them. Nil: nothing.
using TPaneModuleChangedHook = void (*)(TProtoPane* pane);
extern TPaneModuleChangedHook gUpdateInterlinearButtonHook;
extern TPaneModuleChangedHook gUpdateRelatedModulesHook;

// ---- fonts and display values ----
void GetPaneFontName(TProtoPane* pane, std::string& fontName);
void GetPaneFontInfo(TProtoPane* pane, std::string& fontName, int16_t& pointSize, RGBColor& color);
int16_t GetPaneLinkDisplay(TProtoPane* pane);
bool IsPaneRightToLeft(TProtoPane* pane);
void UpdatePaneTextFont(TProtoPane* pane);
// With "usemaxpanetextwidth" on, narrows the rectangle to
// round(resolution x "panetextwidthinches") and centres it.
void LimitPaneTextWidth(TProtoPane* pane, Rect& r);
// The screen's pixels per inch (90 when it reports fewer than 48); the
// toolkit side installs the reader. Nil: 96.
using TScreenResolutionHook = int32_t (*)();
extern TScreenResolutionHook gScreenResolutionHook;
int32_t GetPaneScreenResolution();
// A new record owned by the caller.
THelpsDisplayRec* NewPaneDisplayRecCopy(TProtoPane* pane);
void SetPaneDisplayRec(TProtoPane* pane, const TPaneDisplayRec& record);
void ClearDisplaySource(TDisplaySourceRec& source);

// ---- notes margin ----
// The markers of user notes and bookmarks in a pane's notes margin: the
// notes part answers them for text and tool panes. Nil: none.
using TPaneNotesMarkerHook = bool (*)(TProtoPaneView* view, bool open, TObj*& notes, Point p,
                                      TLongIntArray& verses, Rect& r);
extern TPaneNotesMarkerHook gFindTextPaneNotesHook;
extern TPaneNotesMarkerHook gFindToolPaneNotesHook;
// Only for the document's current pane when it is not graphic; the point is
// in the pane view's coordinates.
bool FindNotesMarkerAt(TProtoPaneView* view, bool open, TObj*& notes, Point p, TLongIntArray& verses, Rect& r);

// ---- header items ----
bool PaneHasModulePopup(TProtoPane* pane);
void ArrangePaneHeaderItems(TProtoPaneView* view);
void PlacePaneSizeButtons(TProtoPaneView* view);
void UpdatePaneModuleTitle(TProtoPaneView* view, bool force);
// Whether the pane's close button may close it.
bool PaneCanClose(TProtoPane* pane);
void UpdatePaneCloseButtons(TProtoPaneView* view);
