#pragma once
// A desktop without a toolkit for the framework's window tests: native
// windows are plain records (frame equals client area, 96 DPI) on one monitor
// whose work area is 1920 x 1040.

#include <algorithm>
#include <vector>

#include "platform/windows/native_window.h"

class TFakeNativeWindow : public TNativeWindow {
 public:
  explicit TFakeNativeWindow(const TNativeWindowSpec& spec, std::vector<TFakeNativeWindow*>* live)
      : TNativeWindow(spec), fRect(spec.rect), fLive(live) {
    fVisible = (spec.style & kWsVisible) != 0;
    fLive->push_back(this);
  }
  ~TFakeNativeWindow() override { fLive->erase(std::remove(fLive->begin(), fLive->end(), this), fLive->end()); }

  void Destroy() override { delete this; }
  bool IsVisible() const override { return fVisible; }
  void Show(bool visible, bool) override { fVisible = visible; }
  bool IsEnabled() const override { return fEnabled; }
  void SetEnabled(bool enabled) override { fEnabled = enabled; }
  bool IsMinimized() const override { return fMinimized; }
  bool IsMaximized() const override { return fMaximized; }
  void ShowMaximized() override {
    fVisible = true;
    fMaximized = true;
    fMinimized = false;
  }
  void ShowMinimized() override { fMinimized = true; }
  void ShowNormal() override { fMinimized = fMaximized = false; }
  TNativeRect GetNormalRect() const override { return fRect; }
  TNativeRect GetFrameRect() const override { return fRect; }
  TNativeRect GetClientRect() const override { return TNativeRect{0, 0, fRect.Width(), fRect.Height()}; }
  TNativePoint ClientToScreen(TNativePoint p) const override { return {p.x + fRect.Left, p.y + fRect.Top}; }
  TNativePoint ScreenToClient(TNativePoint p) const override { return {p.x - fRect.Left, p.y - fRect.Top}; }
  void SetPos(EZOrder, int32_t x, int32_t y, int32_t width, int32_t height, uint32_t flags) override {
    if ((flags & kSwpNoMove) == 0) {
      const int32_t w = fRect.Width();
      const int32_t h = fRect.Height();
      fRect = TNativeRect{x, y, x + w, y + h};
    }
    if ((flags & kSwpNoSize) == 0) {
      fRect.Right = fRect.Left + width;
      fRect.Bottom = fRect.Top + height;
    }
    if (flags & kSwpShowWindow) fVisible = true;
    if (flags & kSwpHideWindow) fVisible = false;
  }
  void Invalidate(const TNativeRect*, bool) override {}
  std::u16string GetText() const override { return fText; }
  void SetText(const std::u16string& text) override { fText = text; }
  int32_t GetDpi() const override { return 96; }
  bool SetFocus() override { return true; }
  void KillFocus() override {}
  void Activate() override {}
  void SetAlpha(uint8_t) override {}
  uint8_t Alpha() const override { return 255; }
  void SetTransparentColor(uint8_t, uint8_t, uint8_t) override {}
  TNativePoint CursorPos() const override { return {}; }
  // Declared without override: the interface may or may not ask for it yet.
  bool FocusFirstTabStop() { return false; }

  TNativeRect fRect;
  std::u16string fText;
  bool fVisible = false;
  bool fEnabled = true;
  bool fMinimized = false;
  bool fMaximized = false;
  std::vector<TFakeNativeWindow*>* fLive;
};

class TFakeNativeSystem : public TNativeWindowSystem {
 public:
  TFakeNativeSystem() { SetNativeWindowSystem(this); }
  ~TFakeNativeSystem() override {
    SetNativeWindowSystem(nullptr);
    while (!fWindows.empty()) delete fWindows.back();
  }
  TNativeWindow* CreateWindow(const TNativeWindowSpec& spec) override {
    return new TFakeNativeWindow(spec, &fWindows);
  }
  TNativeWindow* ActiveWindow() const override { return nullptr; }
  TNativeWindow* FocusWindow() const override { return fFocus; }
  TNativeWindow* WindowFromPoint(TNativePoint) const override { return fUnderMouse; }
  TNativeWindow* ChildWindowFromPoint(TNativeWindow*, TNativePoint) const override { return nullptr; }
  TNativeWindow* WindowBelow(TNativeWindow*) const override { return nullptr; }
  TNativeWindow* TopWindow() const override { return nullptr; }
  TNativePoint CursorPos() const override { return {}; }
  TNativeRect MonitorRect(const TNativeRect&, bool workArea) const override {
    return TNativeRect{0, 0, 1920, workArea ? 1040 : 1080};
  }
  int32_t MonitorDpi(const TNativeRect&) const override { return 96; }
  bool IsMainThread() const override { return true; }

  std::vector<TFakeNativeWindow*> fWindows;
  TNativeWindow* fFocus = nullptr;
  TNativeWindow* fUnderMouse = nullptr;
};
