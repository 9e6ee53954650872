#pragma once
// Drag and drop out of the program's windows. The library keeps the drag's
// data object and its formats; running the drag itself belongs to the desktop
// toolkit, which the main program hands in as a provider at start-up. When a
// drag ends the library tells the window that started it the drop effect
// (message kQvnDragDoneMessage with the effect as first parameter).

#include <cstddef>
#include <cstdint>

#ifndef QVN_UTILS_EXPORT
#define QVN_UTILS_EXPORT __attribute__((visibility("default")))
#endif

extern "C" {

// Format kinds of a drag item.
enum {
  kQvnDragUnicodeText = 1,     // zero-terminated UTF-16 text, copied
  kQvnDragRichText = 2,        // zero-terminated byte string (RTF), copied
  kQvnDragDataObject = 3,      // the data value itself: the program's private object format
  kQvnDragDataDictionary = 4,  // the data value itself: the program's private dictionary format
};

// Drop effects.
enum { kQvnDropEffectNone = 0, kQvnDropEffectCopy = 1, kQvnDropEffectMove = 2 };

// Sent to the window that started a drag when the drop is over.
#define QVN_DRAG_DONE_MESSAGE 0xB9B0u

// Answers of PerformDragDrop / PerformDragDropEx when no drag ran.
enum { kQvnDragNotRun = -1 };

// One format of the data object. bytes: for text kinds the characters
// without the terminating zero (UTF-16 units in machine order for kind 1),
// for kinds 3 and 4 the pointer-sized data value in machine order.
typedef struct QvnDragFormat {
  int32_t kind;
  const void* bytes;
  size_t size;
} QvnDragFormat;

// What the toolkit does for the library. window is the program's native
// window handle, passed through untouched.
typedef struct QvnDragProvider {
  // Runs the modal drag of the formats with the allowed effects; answers the
  // drop effect (0 when nothing was dropped).
  int32_t (*performDrag)(void* window, const QvnDragFormat* formats, int32_t count,
                         uint32_t allowedEffects);
  // Delivers a message to the window and returns when it was handled.
  void (*sendMessage)(void* window, uint32_t message, intptr_t first, intptr_t second);
  // Makes the window a drop target; answers the target's handle, nil on failure.
  void* (*registerDropWindow)(void* window, int32_t flag);
  void (*unregisterDropWindow)(void* window, void* dropTarget);
} QvnDragProvider;

// Installs the provider (copied); nil removes it. Without a provider no drag
// runs and no window becomes a drop target.
QVN_UTILS_EXPORT void QvnUtilsSetDragProvider(const QvnDragProvider* provider);

// Offers data in the format of kind (1..4; any other kind offers nothing) and
// runs the drag with the copy effect allowed. When it ends the window gets
// QVN_DRAG_DONE_MESSAGE with the effect. Answers the effect, or
// kQvnDragNotRun when no drag could run (no provider, a drag already running).
QVN_UTILS_EXPORT int32_t PerformDragDrop(void* window, const void* data, int32_t kind);
// The multi-format variant. Step 0 starts a new pending data object with the
// data in the kind's format; step 1 adds the kind's format to it (a format of
// the same kind is replaced); step 2 runs the drag with it as PerformDragDrop
// does and releases it. Steps 0 and 1 answer 0; step 1 and 2 without a
// pending object, and any other step, answer kQvnDragNotRun and do nothing.
QVN_UTILS_EXPORT int32_t PerformDragDropEx(void* window, const void* data, int32_t kind,
                                           int32_t step);
// Makes the window a drop target; the target comes back in dropTarget.
// Answers 0 on success, -1 otherwise (dropTarget nil).
QVN_UTILS_EXPORT int32_t RegisterBWDropWindow(void* window, void** dropTarget, int32_t flag);
QVN_UTILS_EXPORT int32_t UnregisterBWDropWindow(void* window, void* dropTarget);

// Number of formats of the pending object (0 when there is none).
QVN_UTILS_EXPORT int32_t QvnPendingDragFormatCount(void);

}  // extern "C"
