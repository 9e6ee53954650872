#pragma once
// Window-level services around the native windows: the overlay window, the two
// registries of open dialogs that keep dialogs in front, the workspace windows
// in front-to-back order, window opacity, window rectangles in view units, and
// the small get/set operations of the native control layer.

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "foundation/rect_record.h"
#include "platform/drawing/geometry.h"

class TNativeWindow;
class TQuorvaWindow;

// Registries hold up to this many windows (slots 0..50).
inline constexpr int16_t kDialogRegistrySlots = 51;

// Modal-dialog registry: count is the last slot in use, -1 when empty.
extern TNativeWindow* gModalDialogs[kDialogRegistrySlots];
extern int16_t gModalDialogCount;
// Owned-dialog registry: (dialog, owner) pairs.
extern std::pair<TNativeWindow*, TNativeWindow*> gOwnedDialogs[kDialogRegistrySlots];
extern int16_t gOwnedDialogCount;
// Workspace windows, front-most first; the first is also the front workspace
// window that alerts fall back on.
extern std::vector<TNativeWindow*> gWorkspaceWindows;
extern TNativeWindow* gFrontWorkspaceWindow;

// Empties both registries (start-up).
void ResetDialogRegistries();
bool AddModalDialog(TNativeWindow* window);
bool RemoveModalDialog(int16_t slot);
int16_t FindModalDialog(const TNativeWindow* window);
bool AddOwnedDialog(TNativeWindow* dialog, TNativeWindow* owner);
bool RemoveOwnedDialog(int16_t slot);
// The slot of the first pair with that owner, else count + 1.
int16_t FindOwnedDialogByOwner(const TNativeWindow* owner);

bool IsFloatingChildWindow(const TQuorvaWindow* window, bool includeWorkspace);

int32_t WorkspaceWindowIndex(const TNativeWindow* window);
bool IsWorkspaceWindow(const TNativeWindow* window);
void BringWorkspaceWindowToFront(TNativeWindow* window, bool force);
void RemoveWorkspaceWindow(int32_t index);
// Empties the workspace-window list (shut-down).
void ClearWorkspaceWindows();

// The overlay window (class "QuorvaOverlayNoKeyboard") at a pixel rectangle;
// false and a nil handle when it cannot be made.
bool CreateNewWindow(const std::u16string& name, int16_t kind, const Rect& pixels,
                     TNativeWindow*& handle);
// The overlay window with its window object (kind 320).
void CreateOverlayWindowObject(const Rect& pixels, TQuorvaWindow*& window, TNativeWindow*& handle);

void SetWindowOpacity(TQuorvaWindow* window, float opacity);
void AddSystemMenuStyle(TQuorvaWindow* window);
void GetWindowClientRectOnScreen(TQuorvaWindow* window, Rect& r);
void GetWindowFrameRect(TQuorvaWindow* window, Rect& r);

// Control data kinds of the native control layer.
enum : int16_t {
  kControlDataFont = 1,
  kControlDataAlignment = 3,
  kControlDataText = 8,
  kControlDataText2 = 9,
  kControlDataSelection = 11,
  kControlDataTextLength = 12,
  kControlDataIcon = 14,
  kControlDataInterfaceFont = 15,
};
// Reads control data into data (text as MacRoman bytes, the selection as two
// 32-bit values start, end); length is the number of bytes (or the text length
// for kind 12).
void GetNativeControlData(TNativeWindow* control, int16_t kind, int32_t& length,
                          std::string& data);
void SetNativeControlData(TNativeWindow* control, int16_t kind, const void* data, int32_t length);
void InvalidateWindow(TNativeWindow* window);
void ShowControlWindow(TNativeWindow* control, bool show);
bool CopyToWideBuffer(std::u16string& buffer, const std::u16string& text);
void SetWindowPosition(TNativeWindow* window, int32_t insertAfter, int32_t x, uint32_t flags,
                       int32_t height, int32_t width, int32_t y);
void MapLegacyControlKind(int16_t kind, int32_t a, int32_t b, bool& nativeFlag, int32_t& variant,
                          int32_t& controlKind, int32_t& number, int32_t c);

// The selection of an edit control (the toolkit side installs these).
struct TNativeControlHooks {
  bool (*getSelection)(TNativeWindow* control, int32_t& start, int32_t& end) = nullptr;
  void (*setSelection)(TNativeWindow* control, int32_t start, int32_t end) = nullptr;
  // font number 1 = 11 point, 4 = 7 point, anything else 13 point plain.
  void (*setInterfaceFont)(TNativeWindow* control, int32_t pointSize) = nullptr;
};
extern TNativeControlHooks gNativeControlHooks;
// The point size last given to a control by kind 15.
extern int32_t gLastControlFontSize;
