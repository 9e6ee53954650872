#pragma once
// Dragging documents, tabs and selections out of the program's windows and
// following the mouse over them: the program-wide drag state, the drop
// highlight, the small feedback window that follows a drag, and the wrappers
// around the utility library's drag routines. The drag itself runs in the
// utility library through the toolkit's provider (dragging_qt.h).

#include <cstdint>
#include <string>

#include "foundation/rect_record.h"
#include "platform/windows/native_window.h"
#include "platform/windows/view.h"
#include "platform/windows/window.h"

class TQuorvaModel;
class TQuorvaWindow;
class TRender;

// Drag kinds the platform knows; other values come from the callers.
enum : int16_t {
  kTextDragKind = 1,       // a multi-format drag prepared with StartDragDropEx steps 0 and 1
  kDocumentDragKind = 14,
  kTabDragKind = 16,
};

// Phases of UpdateDragFeedback.
enum : int16_t { kDragFeedbackStart = 1, kDragFeedbackMove = 2, kDragFeedbackEnd = 3 };

// Cursors of the drag.
inline constexpr int16_t kDragFeedbackCursor = 138;

// The window's answer to "what would happen here", filled by DragOver.
struct TDragFeedback {
  Rect hiliteRect;    // where the drop would land
  Rect feedbackRect;  // where the feedback window goes, window view units
  bool hide = false;
  bool show = false;
  bool flag1 = false;  // cleared before the call, not read here
  bool frameOnly = false;
  bool release = false;  // free the feedback window afterwards
  bool ending = false;   // the drag is ending
  bool strong = false;   // 0.8 opaque
  bool captionStyle = false;
  bool flag2 = false;
  bool flag3 = false;
};

// AskDragFeedback calls the window's DragOver (drag, kDragFeedbackItem, point);
// during that call CurrentDragFeedback() is the record to fill (nil at any
// other time).
inline constexpr int32_t kDragFeedbackItem = -2;
TDragFeedback* CurrentDragFeedback();
// The item a drop on a window carries in DragOver/Drop.
inline constexpr int32_t kDropItem = 1;

// The program-wide drag state (gCurrentDragKind lives with the models).
extern bool gDragStartedInWindow;
extern TQuorvaWindow* gDragSourceWindow;
extern TQuorvaModel* gDragSourceModel;
extern TNativeWindow* gDragSourceHandle;
// What ShowDragFeedback remembered for painting.
extern Rect gDragFeedbackSize;
extern std::u16string gDragFeedbackText;
extern bool gDragFeedbackFrameOnly;
extern bool gDragFeedbackStrong;
extern bool gDragFeedbackCaptionStyle;

// Starts a drag from the window (the window's DoDrag). model may be nil: for
// every kind but the tab drag the model at index is taken. Returns when the
// drop is over; true when a drag was handed to the library.
bool DoDrag(TQuorvaWindow* window, const QuorvaEvent& event, TQuorvaModel* model, int32_t index,
            int16_t kind, bool startedInWindow);

// Record the window as the drag source and run the library's drag.
int32_t StartDragDrop(TNativeWindow* window, const void* data, int32_t formatKind);
int32_t StartDragDropEx(TNativeWindow* window, const void* data, int32_t formatKind, int32_t step);
bool IsDragSourceHandle(const TNativeWindow* window);

// Called while the mouse moves during a drag; screen point in device pixels.
void UpdateDragFeedback(TNativeWindow* handle, TNativePoint screen, TQuorvaWindow* window,
                        int16_t phase);
void AskDragFeedback(TQuorvaWindow* window, TDragRef drag, bool release, Point p, bool ending);
void ShowDragFeedback(TQuorvaWindow* window, TDragRef drag, const Rect& feedbackRect,
                      bool frameOnly, bool strong, bool captionStyle);
void HideDragFeedback(TQuorvaWindow* window);
void FreeDragFeedback(TQuorvaWindow* window);
// Paints the feedback window (its render, in the remembered size).
void PaintDragFeedback(TQuorvaWindow* feedbackWindow);
// The name of what is dragged: the source model for a tab drag, the model in
// the drag data for a document drag, otherwise empty.
void GetDragSourceTitle(TDragRef drag, std::u16string& text);

// The drop side. The toolkit's drop target of a registered window reports
// what happens over it; foreign (other program) drags bring their texts,
// which are put into the drag data store for the window's Drop.
enum : int16_t { kDropTargetEnter = 1, kDropTargetOver = 2, kDropTargetLeave = 3, kDropTargetDrop = 4 };
struct TDropOffer {
  bool foreign = false;  // not started in this program
  bool hasText = false;
  std::u16string text;
  bool hasRichText = false;
  std::string richText;
};
// handle: the registered window (a window's or a view's own). Answers the
// drop effect the target allows (0 none, 1 copy).
int32_t DropTargetEvent(TNativeWindow* handle, int16_t phase, TNativePoint screen,
                        const TDropOffer& offer);
// Drag data types foreign texts are stored under.
inline constexpr uint32_t kDropTextType = 6;      // "utxt": UTF-16 units
inline constexpr uint32_t kDropRichTextType = 4;  // "RTF ": bytes

// The end of a drag reaches the window that started it: the library sends
// 0xB9B0 with the effect, which becomes the window's DragFinished.
void DeliverDragMessage(TNativeWindow* handle, uint32_t message, intptr_t first, intptr_t second);
// Also told of finished drags, after the window; nil: nothing.
extern void (*gDragFinishedHook)(TQuorvaWindow* window, int32_t effect);

// Toolkit services the drag uses; nil members do nothing.
struct TDragToolkitHooks {
  // Shows the drag image at a pixel point of the native window.
  void (*dragImageEnter)(TNativeWindow* window, TNativePoint pixels) = nullptr;
  void (*releaseCapture)() = nullptr;
  // Whether a drag cursor of the drag-cursor table has been built.
  bool (*dragCursorBuilt)(int16_t cursor) = nullptr;
};
extern TDragToolkitHooks gDragToolkitHooks;
