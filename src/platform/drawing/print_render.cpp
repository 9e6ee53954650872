#include "platform/drawing/print_render.h"

#include <cmath>
#include <numbers>

#include "platform/drawing/path.h"
#include "platform/drawing/view_units.h"

namespace {
constexpr int32_t kPointsPerInch = 72;
}

TWorldTransform CombineTransforms(const TWorldTransform& a, const TWorldTransform& b) {
  TWorldTransform r;
  r.m11 = a.m11 * b.m11 + a.m12 * b.m21;
  r.m12 = a.m11 * b.m12 + a.m12 * b.m22;
  r.m21 = a.m21 * b.m11 + a.m22 * b.m21;
  r.m22 = a.m21 * b.m12 + a.m22 * b.m22;
  r.dx = a.dx * b.m11 + a.dy * b.m21 + b.dx;
  r.dy = a.dx * b.m12 + a.dy * b.m22 + b.dy;
  return r;
}

void ApplyTransform(const TWorldTransform& t, float x, float y, float& outX, float& outY) {
  outX = x * t.m11 + y * t.m21 + t.dx;
  outY = x * t.m12 + y * t.m22 + t.dy;
}

TWorldTransform ScaleTransform(float s) {
  TWorldTransform t;
  t.m11 = t.m22 = s;
  return t;
}

TWorldTransform RotateAfter(const TWorldTransform& base, const PointF& center, double angle) {
  TWorldTransform toOrigin;
  toOrigin.dx = -center.h;
  toOrigin.dy = -center.v;
  double a = angle * std::numbers::pi / 180.0;
  TWorldTransform turn;
  turn.m11 = float(std::cos(a));
  turn.m12 = float(std::sin(a));
  turn.m21 = float(-std::sin(a));
  turn.m22 = float(std::cos(a));
  turn.dx = center.h;
  turn.dy = center.v;
  return CombineTransforms(CombineTransforms(base, toOrigin), turn);
}

void TPrintDevice::SetRotation(const PointF& center, double angle) {
  if (angle == 0) {
    SetWorldTransform(fBase);
    return;
  }
  // The centre in device dots.
  PointF scaled;
  ApplyTransform(fBase, center.h, center.v, scaled.h, scaled.v);
  SetWorldTransform(RotateAfter(fBase, scaled, angle));
}

void TPrintRender::SetPrintDC(std::unique_ptr<TPrintDevice> device, float zoom) {
  fPrintDevice = device.get();
  SetDevice(std::move(device));
  fZoom = zoom > 0 ? zoom : 1;
  fDeviceResolution = fPrintDevice != nullptr ? int16_t(fPrintDevice->DeviceResolution()) : 0;
  fBaseTransform = ScaleTransform(float(fDeviceResolution) * fZoom / kPointsPerInch);
  if (fPrintDevice == nullptr) return;
  fPrintDevice->SetBaseTransform(fBaseTransform);
  AcquireDC();
  fLockCount = 1;
  if (HasDC()) fPrintDevice->SetWorldTransform(fBaseTransform);
}

void TPrintRender::LockDrawing(bool lock) {
  TRender::LockDrawing(lock);
  if (lock && HasDC() && fPrintDevice != nullptr) fPrintDevice->SetWorldTransform(fBaseTransform);
}

int32_t TPrintRender::GetScaleFactor() {
  gLastScaleFactor = kPointsPerInch;
  return kPointsPerInch;
}

TPath* TPrintRender::NewPath() { return new TPath(); }

void TPrintRender::SetRotation(const PointF& center, double angle) {
  if (HasDC() && fPrintDevice != nullptr) fPrintDevice->SetRotation(center, angle);
}

bool TPrintRender::NewPage() {
  if (fPrintDevice == nullptr) return false;
  // The page's state starts afresh, as a new page of a printer does.
  while (StateDepth() > 0) RestoreState();
  if (!HasDC()) AcquireDC();
  if (!fPrintDevice->NewPage()) return false;
  fLockCount = 1;
  fPrintDevice->SetWorldTransform(fBaseTransform);
  return true;
}

bool TPrintRender::EndDocument() {
  if (fPrintDevice == nullptr) return false;
  return fPrintDevice->Finish();
}
