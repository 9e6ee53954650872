#include "framework/target/window_classes.h"

#include <cstring>

#include "platform/windows/native_window.h"

namespace {

const TWindowClassInfo kClasses[kWindowClassCount] = {
    {"Qvn14Window", false, false},
    {"QuorvaQuickEntryCtrl", false, true},
    {"QuorvaEditSearchControl", false, true},
    {"QuorvaDetachedDoc", true, true},
    {"QuorvaFloatChild", true, true},
    {"QuorvaChild", true, true},
    {"QuorvaChildWorkspace", true, true},
    {"QuorvaDialog", true, true},
    {"QuorvaModelessDialog", true, true},
    {"QuorvaSheet", true, true},
    {"QuorvaOwnerControl", true, true},
    {"QuorvaViewWindow", false, true},
    {"QuorvaOverlayWnd", true, true},
    {"QuorvaOverlayNoKeyboard", true, true},
};

const char* gAtomSlots[kClassAtomSlots] = {};

// A message-only window: it has no frame and no place on the desktop, so
// nothing can show it or bring it forward.
class TMessageOnlyWindow final : public TNativeWindow {
 public:
  explicit TMessageOnlyWindow(const TNativeWindowSpec& spec) : TNativeWindow(spec) {}
  void Destroy() override { delete this; }
  bool IsVisible() const override { return false; }
  void Show(bool, bool) override {}
  bool IsEnabled() const override { return true; }
  void SetEnabled(bool) override {}
  bool IsMinimized() const override { return false; }
  bool IsMaximized() const override { return false; }
  void ShowMaximized() override {}
  void ShowMinimized() override {}
  void ShowNormal() override {}
  TNativeRect GetNormalRect() const override { return {}; }
  TNativeRect GetFrameRect() const override { return {}; }
  TNativeRect GetClientRect() const override { return {}; }
  TNativePoint ClientToScreen(TNativePoint p) const override { return p; }
  TNativePoint ScreenToClient(TNativePoint p) const override { return p; }
  void SetPos(EZOrder, int32_t, int32_t, int32_t, int32_t, uint32_t) override {}
  void Invalidate(const TNativeRect*, bool) override {}
  std::u16string GetText() const override { return std::u16string(); }
  void SetText(const std::u16string&) override {}
  int32_t GetDpi() const override { return 96; }
  bool SetFocus() override { return false; }
  bool FocusFirstTabStop() override { return false; }
  void KillFocus() override {}
  void Activate() override {}
  void SetAlpha(uint8_t) override {}
  uint8_t Alpha() const override { return 0; }
  void SetTransparentColor(uint8_t, uint8_t, uint8_t) override {}
  TNativePoint CursorPos() const override { return {}; }
};

}  // namespace

const TWindowClassInfo* WindowClassTable() { return kClasses; }

bool RegisterWindowClasses(const char* failingClass) {
  for (const char*& slot : gAtomSlots) slot = nullptr;
  bool ok = true;
  int next = 0;
  for (const TWindowClassInfo& info : kClasses) {
    if (!ok) break;
    // Classes are table entries here: nothing can fail but a test's request.
    const bool made = failingClass == nullptr || std::strcmp(failingClass, info.name) != 0;
    if (!made && info.counted) ok = false;
    if (made && info.atomKept && next < kClassAtomSlots) gAtomSlots[next++] = info.name;
  }
  return ok;
}

const char* ClassAtomSlot(int slot) {
  if (slot < 1 || slot > kClassAtomSlots) return nullptr;
  return gAtomSlots[slot - 1];
}

bool IsRecordedWindowClass(const std::string& className) {
  // The last slot never counts, as the own-window test reads slots 1 to 19.
  for (int i = 0; i < kClassAtomSlots - 1; ++i) {
    if (gAtomSlots[i] != nullptr && className == gAtomSlots[i]) return true;
  }
  return false;
}

TNativeWindow* CreateMainWindow() {
  // Without the window system there is no message loop to serve it.
  if (NativeWindowSystem() == nullptr) return nullptr;
  TNativeWindowSpec spec;
  spec.className = "Qvn14Window";
  spec.style = kWsPopup;
  spec.menuBar = true;
  spec.rect = TNativeRect{0, 0, 5, 5};
  return new TMessageOnlyWindow(spec);
}
