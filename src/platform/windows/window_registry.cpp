#include "platform/windows/window_registry.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "foundation/debug_log.h"
#include "foundation/text_convert.h"
#include "platform/windows/native_window.h"
#include "platform/drawing/view_units.h"
#include "platform/windows/window.h"

TNativeWindow* gModalDialogs[kDialogRegistrySlots] = {};
int16_t gModalDialogCount = -1;
std::pair<TNativeWindow*, TNativeWindow*> gOwnedDialogs[kDialogRegistrySlots] = {};
int16_t gOwnedDialogCount = -1;
std::vector<TNativeWindow*> gWorkspaceWindows;
TNativeWindow* gFrontWorkspaceWindow = nullptr;
TNativeControlHooks gNativeControlHooks;
int32_t gLastControlFontSize = 0;

void ResetDialogRegistries() {
  std::fill(std::begin(gModalDialogs), std::end(gModalDialogs), nullptr);
  std::fill(std::begin(gOwnedDialogs), std::end(gOwnedDialogs),
            std::pair<TNativeWindow*, TNativeWindow*>{nullptr, nullptr});
  gModalDialogCount = -1;
  gOwnedDialogCount = -1;
}

namespace {

template <class T>
bool RemoveSlot(T* slots, int16_t& count, int16_t slot) {
  if (count < 0 || slot < 0 || slot > count) return false;
  for (int16_t i = slot; i < count; ++i) slots[i] = slots[i + 1];
  slots[count] = T{};
  --count;
  return true;
}

}  // namespace

bool AddModalDialog(TNativeWindow* window) {
  if (gModalDialogCount >= kDialogRegistrySlots - 1) return false;
  gModalDialogs[++gModalDialogCount] = window;
  return true;
}

bool RemoveModalDialog(int16_t slot) { return RemoveSlot(gModalDialogs, gModalDialogCount, slot); }

int16_t FindModalDialog(const TNativeWindow* window) {
  for (int16_t i = 0; i <= gModalDialogCount; ++i) {
    if (gModalDialogs[i] == window) return i;
  }
  return -1;
}

bool AddOwnedDialog(TNativeWindow* dialog, TNativeWindow* owner) {
  if (gOwnedDialogCount >= kDialogRegistrySlots - 1) return false;
  gOwnedDialogs[++gOwnedDialogCount] = {dialog, owner};
  return true;
}

bool RemoveOwnedDialog(int16_t slot) { return RemoveSlot(gOwnedDialogs, gOwnedDialogCount, slot); }

int16_t FindOwnedDialogByOwner(const TNativeWindow* owner) {
  for (int16_t i = 0; i <= gOwnedDialogCount; ++i) {
    if (gOwnedDialogs[i].second == owner) return i;
  }
  return static_cast<int16_t>(gOwnedDialogCount + 1);
}

bool IsFloatingChildWindow(const TQuorvaWindow* window, bool includeWorkspace) {
  if (window == nullptr) return false;
  int16_t kind = window->GetKind();
  if (kind != kFirstFloatingKind && !(includeWorkspace && kind == kWorkspaceWindowKind)) return false;
  TNativeWindow* w = window->GetNativeWindow();
  return IsNativeWindow(w) && w->WindowClass() == "QuorvaFloatChild";
}

int32_t WorkspaceWindowIndex(const TNativeWindow* window) {
  for (size_t i = 0; i < gWorkspaceWindows.size(); ++i) {
    if (gWorkspaceWindows[i] == window) return static_cast<int32_t>(i);
  }
  return -1;
}

bool IsWorkspaceWindow(const TNativeWindow* window) { return WorkspaceWindowIndex(window) != -1; }

void BringWorkspaceWindowToFront(TNativeWindow* window, bool force) {
  if (!force && (gModalDialogCount != -1 || gOwnedDialogCount != -1)) return;
  int32_t index = WorkspaceWindowIndex(window);
  if (gWorkspaceWindows.empty()) {
    gWorkspaceWindows.push_back(window);
  } else if (index < 0) {
    gWorkspaceWindows.push_back(gWorkspaceWindows.front());
  } else {
    gWorkspaceWindows[static_cast<size_t>(index)] = gWorkspaceWindows.front();
  }
  gWorkspaceWindows.front() = window;
  gFrontWorkspaceWindow = window;
}

void RemoveWorkspaceWindow(int32_t index) {
  if (index < 0 || index >= static_cast<int32_t>(gWorkspaceWindows.size())) return;
  gWorkspaceWindows.erase(gWorkspaceWindows.begin() + index);
  if (index == 0) gFrontWorkspaceWindow = gWorkspaceWindows.empty() ? nullptr : gWorkspaceWindows.front();
}

void ClearWorkspaceWindows() {
  gWorkspaceWindows.clear();
  gWorkspaceWindows.shrink_to_fit();
  gFrontWorkspaceWindow = nullptr;
}

bool CreateNewWindow(const std::u16string& /*name*/, int16_t kind, const Rect& pixels,
                     TNativeWindow*& handle) {
  handle = nullptr;
  TNativeWindowSystem* sys = NativeWindowSystem();
  TNativeWindowSpec spec;
  spec.className = "QuorvaOverlayNoKeyboard";
  spec.style = kWsPopup;
  spec.exStyle = kWsExNoActivate | kWsExComposited | kWsExLayered | kWsExTransparent | kWsExTopmost;
  spec.rect = TNativeRect{pixels.left, pixels.top, pixels.right, pixels.bottom};
  if (sys != nullptr) handle = sys->CreateWindow(spec);
  if (handle == nullptr) {
    TraceCallFailure("CreateNewWindow", "CreateWindowEx", "QuorvaOverlayNoKeyboard", 0);
    return false;
  }
  handle->SetExStyle(handle->ExStyle() &
                     ~(kWsExAppWindow | kWsExStaticEdge | kWsExClientEdge | kWsExDlgModalFrame));
  handle->SetPos(EZOrder::kKeep, 0, 0, 0, 0,
                 kSwpFrameChanged | kSwpNoMove | kSwpNoSize | kSwpNoZOrder | kSwpNoActivate |
                     kSwpNoRedraw);
  handle->SetAlpha(64);
  return true;
}

void CreateOverlayWindowObject(const Rect& pixels, TQuorvaWindow*& window, TNativeWindow*& handle) {
  window = nullptr;
  if (!CreateNewWindow(u"QuorvaOverlayWnd", kOverlayObjectKind, pixels, handle)) return;
  window = new TQuorvaWindow(handle, kOverlayObjectKind);
  handle->SetUserData(window);
}

void SetWindowOpacity(TQuorvaWindow* window, float opacity) {
  if (!TQuorvaWindow::HasNativeWindow(window)) return;
  TNativeWindow* w = window->GetNativeWindow();
  w->SetExStyle(w->ExStyle() | kWsExLayered);
  w->SetPos(EZOrder::kKeep, 0, 0, 0, 0,
            kSwpFrameChanged | kSwpNoMove | kSwpNoSize | kSwpNoZOrder | kSwpNoActivate);
  float clamped = std::clamp(opacity, 0.0f, 1.0f);
  w->SetAlpha(static_cast<uint8_t>(std::lround(clamped * 255.0f)));
}

void AddSystemMenuStyle(TQuorvaWindow* window) {
  if (!TQuorvaWindow::HasNativeWindow(window)) return;
  TNativeWindow* w = window->GetNativeWindow();
  w->SetStyle(w->Style() | kWsSysMenu);
  w->SetPos(EZOrder::kKeep, 0, 0, 0, 0,
            kSwpFrameChanged | kSwpNoMove | kSwpNoSize | kSwpNoZOrder | kSwpNoActivate);
}

namespace {

void NativeToViewRect(TQuorvaWindow* window, const TNativeRect& n, Rect& r) {
  TRect view;
  DeviceRectToView32(TRect{n.Left, n.Top, n.Right, n.Bottom}, window->GetScaleFactor(), view);
  WinRectToRect(view, r);
}

}  // namespace

void GetWindowClientRectOnScreen(TQuorvaWindow* window, Rect& r) {
  r = Rect{};
  if (!TQuorvaWindow::HasNativeWindow(window)) return;
  TNativeWindow* w = window->GetNativeWindow();
  TNativeRect c = w->GetClientRect();
  TNativePoint tl = w->ClientToScreen({c.Left, c.Top});
  TNativePoint br = w->ClientToScreen({c.Right, c.Bottom});
  NativeToViewRect(window, TNativeRect{tl.x, tl.y, br.x, br.y}, r);
}

void GetWindowFrameRect(TQuorvaWindow* window, Rect& r) {
  r = Rect{};
  if (!TQuorvaWindow::HasNativeWindow(window)) return;
  NativeToViewRect(window, window->GetNativeWindow()->GetFrameRect(), r);
}

void GetNativeControlData(TNativeWindow* control, int16_t kind, int32_t& length, std::string& data) {
  length = 0;
  data.clear();
  if (!IsNativeWindow(control)) return;
  switch (kind) {
    case kControlDataText:
    case kControlDataText2: {
      std::u16string text = control->GetText();
      for (char16_t c : text) {
        uint8_t b = 0;
        data.push_back(UnicharToMacRoman(c, b) && (b != 0 || c == 0) ? static_cast<char>(b) : '?');
      }
      length = static_cast<int32_t>(data.size());
      break;
    }
    case kControlDataSelection: {
      int32_t start = 0, end = 0;
      if (gNativeControlHooks.getSelection != nullptr) {
        gNativeControlHooks.getSelection(control, start, end);
      }
      data.resize(8);
      std::memcpy(data.data(), &start, 4);
      std::memcpy(data.data() + 4, &end, 4);
      length = 8;
      break;
    }
    case kControlDataTextLength:
      length = static_cast<int32_t>(control->GetText().size());
      break;
    default:
      break;
  }
}

void SetNativeControlData(TNativeWindow* control, int16_t kind, const void* data, int32_t length) {
  if (!IsNativeWindow(control) || kind <= 0) return;
  switch (kind) {
    case kControlDataText: {
      std::string bytes;
      if (data != nullptr && length > 0) bytes.assign(static_cast<const char*>(data), static_cast<size_t>(length));
      control->SetText(MacRomanToUStr(bytes));
      control->Invalidate(nullptr, true);
      break;
    }
    case kControlDataSelection: {
      if (data == nullptr || length < 8) return;
      int32_t start = 0, end = 0;
      std::memcpy(&start, data, 4);
      std::memcpy(&end, static_cast<const char*>(data) + 4, 4);
      if (gNativeControlHooks.setSelection != nullptr) gNativeControlHooks.setSelection(control, start, end);
      break;
    }
    case kControlDataInterfaceFont: {
      int32_t which = 0;
      if (data != nullptr && length >= 4) std::memcpy(&which, data, 4);
      int32_t size = which == 1 ? 11 : which == 4 ? 7 : 13;
      gLastControlFontSize = size;
      if (gNativeControlHooks.setInterfaceFont != nullptr) gNativeControlHooks.setInterfaceFont(control, size);
      break;
    }
    default:
      // Alignment, colour and icon kinds: the toolkit's controls draw their own
      // text and icons.
      break;
  }
}

void InvalidateWindow(TNativeWindow* window) {
  if (IsNativeWindow(window)) window->Invalidate(nullptr, false);
}

void ShowControlWindow(TNativeWindow* control, bool show) {
  if (!IsNativeWindow(control)) return;
  control->Show(show, false);
  if (show) control->Invalidate(nullptr, false);
}

bool CopyToWideBuffer(std::u16string& buffer, const std::u16string& text) {
  buffer = text;
  return !text.empty();
}

void SetWindowPosition(TNativeWindow* window, int32_t insertAfter, int32_t x, uint32_t flags,
                       int32_t height, int32_t width, int32_t y) {
  if (!IsNativeWindow(window)) return;
  EZOrder z = insertAfter == 0 ? EZOrder::kTop
              : insertAfter == 1 ? EZOrder::kBottom
              : insertAfter == -1 ? EZOrder::kTopmost
              : insertAfter == -2 ? EZOrder::kNoTopmost
                                  : EZOrder::kKeep;
  window->SetPos(z, x, y, width, height, flags);
}

void MapLegacyControlKind(int16_t kind, int32_t a, int32_t b, bool& nativeFlag, int32_t& variant,
                          int32_t& controlKind, int32_t& number, int32_t c) {
  nativeFlag = false;
  variant = 0;
  controlKind = 0;
  number = 0;
  switch (kind) {
    case -110:
    case -12:
    case -11:
      number = a + 10000;
      controlKind = 132;
      break;
    case -72:
    case -71:
    case -70:
    case -7:
    case -3:
    case -2:
    case -1:
      nativeFlag = true;
      break;
    case -55:
      number = c;
      controlKind = 512;
      break;
    case -44:
    case -43:
    case -42:
    case -41:
    case -40:
      controlKind = b;
      break;
    case -37:
      number = a;
      controlKind = b;
      variant = c;
      break;
    case -25:
      number = a;
      controlKind = 132;
      variant = 119;
      break;
    case -24:
      number = a + 10000;
      controlKind = 132;
      variant = 120;
      break;
    case -23:
      number = a + 10000;
      controlKind = 132;
      variant = 0;
      break;
    case -22:
      number = a + 10000;
      controlKind = 132;
      variant = 256;
      break;
    case -21:
    case -20:
      controlKind = 2;
      variant = c;
      break;
    case -10:
      number = a;
      controlKind = 2;
      break;
    case -6:
      number = a;
      nativeFlag = true;
      break;
    case -4:
      number = a;
      break;
    default:
      break;
  }
}
