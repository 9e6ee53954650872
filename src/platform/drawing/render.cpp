#include "platform/drawing/render.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <numbers>

#include "foundation/text_convert.h"
#include "foundation/utf8_chars.h"
#include "platform/fonts/font_cache.h"
#include "platform/windows/native_window.h"
#include "platform/drawing/path.h"
#include "platform/fonts/system_font.h"
#include "platform/drawing/view_units.h"

TSystemFonts gSystemFonts;

TRenderState::TRenderState() { GetLatoFontSpec(fFontName); }

TRenderState::TRenderState(const TRenderState& source, int)
    : fPenColor(source.fPenColor),
      fFillColor(source.fFillColor),
      fTextColor(source.fTextColor),
      fBackColor(source.fBackColor),
      fFontName(source.fFontName),
      fFontSize(source.fFontSize),
      fFontStyle(source.fFontStyle),
      fPenSize(source.fPenSize),
      fPenOpacity(source.fPenOpacity),
      fFillOpacity(source.fFillOpacity),
      fSavedDC(source.fSavedDC),
      fCachedFont(source.fCachedFont),
      fClipRect(source.fClipRect) {}

TRenderState::~TRenderState() = default;

std::string MapFontName(const std::string& name) {
  if (name.empty() || name == "Geneva" || name == "Helevetica" || name == "Palatino") {
    std::string spec;
    GetLatoFontSpec(spec);
    return spec;
  }
  return name;
}

void FontNameToSpec(const std::string& name, std::string& spec) {
  spec = name;
  if (name.find("PS-") != std::string::npos || name.find("PSMT") != std::string::npos) return;
  TFontBackend* backend = GetFontBackend();
  if (backend == nullptr) return;
  std::string face = name.substr(0, std::min<size_t>(name.size(), 31));
  // The longest installed family that the name starts with, followed by a blank.
  std::string best;
  for (const std::string& family : backend->FamilyNames(true)) {
    if (face.size() > family.size() + 1 && face.compare(0, family.size(), family) == 0 &&
        face[family.size()] == ' ' && family.size() > best.size()) {
      best = family;
    }
  }
  if (best.empty()) return;
  MakeFontSpec(best, face.substr(best.size() + 1), spec);
}

std::u16string DecodeRenderBytes(std::string_view bytes, bool nonMacRoman) {
  if (nonMacRoman && IsValidUTF8(bytes)) return AnsiToUStr(bytes);
  return MacRomanToUStr(bytes);
}

std::string EncodeRenderBytes(const std::u16string& text, std::string_view original,
                              bool nonMacRoman) {
  if (nonMacRoman && IsValidUTF8(original)) return UStrToAnsi(text);
  return UStrToMacRoman(text);
}

bool IsRightToLeftForOutline(const std::u16string& text) {
  if (text.empty()) return false;
  char16_t last = text.back();
  return (last >= 0x0590 && last <= 0x074F) || last == 0x25E6 || (last >= 0xFB20 && last <= 0xFDFF);
}

void InitSystemFonts() {
  std::string spec;
  GetSystemFontName(spec);
  TFontCache& cache = GetFontCache();
  gSystemFonts.small = cache.GetFont(spec, 0, 11);
  gSystemFonts.smallBold = cache.GetFont(spec, kFontStyleBold, 11);
  gSystemFonts.large = cache.GetFont(spec, 0, 13);
  gSystemFonts.largeBold = cache.GetFont(spec, kFontStyleBold, 13);
  gSystemFonts.tiny = cache.GetFont(spec, 0, 7);
  gSystemFonts.tinyBold = cache.GetFont(spec, kFontStyleBold, 7);
}

void RenderIdle() {}

// ---- The render ----------------------------------------------------------------

namespace {

BWRect RectF(const Rect& r) {
  BWRect f;
  RectToRectF(r, f);
  return f;
}

bool IsZero(const BWRect& r) { return r.left == 0 && r.right == 0 && r.top == 0 && r.bottom == 0; }

int16_t FontKindOf(const std::string& family) {
  static const char* const kKinds[] = {"Tamberin", "Corvessa", "Olvanis", "Scrivel",
                                       "Orthane",  "Qubrith",  "Fennari"};
  for (int16_t i = 0; i < 7; i++) {
    if (family == kKinds[i]) return int16_t(i + 1);
  }
  return kFontKindOther;
}

const TColorRef kShadowColor = 0;
const float kShadowAlpha = 0.3f;

}  // namespace

TRender::TRender() : fState(new TRenderState()) {}

TRender::TRender(TNativeWindow* window, TObj* owner) : TRender() {
  fTheWindow = window;
  fOwner = owner;
}

TRender::~TRender() {
  if (fDevice && fDevice->IsActive()) fDevice->End(fDrawingRect);
  delete fPath;
  delete fSavedPath;
  delete fState;
  for (TRenderState* s : fStateStack) delete s;
}

void TRender::SetDevice(std::unique_ptr<TRenderDevice> device) {
  if (fDevice && fDevice->IsActive()) fDevice->End(TRect{});
  fDevice = std::move(device);
  fInPaint = false;
  fDeviceSaves = 0;
  fDeviceFace = nullptr;
  fLockCount = 0;
  if (!fDevice) fTarget = nullptr;
}

// ---- Paint cycle and locks -------------------------------------------------------

void TRender::BeginPaint(const Rect& updateRect) {
  AcquireDC();
  fInPaint = true;
  fLockCount = 1;
  RectToWinRect(updateRect, fDrawingRect);
  if (HasDC()) fDevice->ClipRect(RectF(updateRect), true);
  RectToRectF(updateRect, fState->fClipRect);
}

void TRender::EndPaint() {
  fLockCount = 0;
  fInPaint = false;
  if (HasDC()) {
    fDevice->End(fDrawingRect);
    fDeviceSaves = 0;
  }
}

bool TRender::InPaintCycle() const { return fInPaint; }

void TRender::LockDrawing(bool lock) {
  fLockCount += lock ? 1 : -1;
  if (fLockCount < 0) fLockCount = 0;
  // Only EndPaint ends the paint cycle's drawing.
  if (HasDC() && fLockCount == 0 && !fInPaint) ReleaseWindowDC();
  if (lock && fLockCount == 1) {
    if (!HasDC()) AcquireDC();
    SetPenMode(kPenModeNormal);
    fUnderline = fShadowOn = fOutline = fTextShadow = false;
    fState->fCachedFont = nullptr;
  }
}

bool TRender::AcquireDC() {
  if (!fDevice || fDevice->IsActive()) return HasDC();
  if (fDevice->Begin()) {
    fDeviceSaves = 0;
    fDeviceFace = nullptr;
    fAcquisitions++;
  }
  return HasDC();
}

void TRender::ReleaseWindowDC() {
  if (HasDC()) {
    int32_t w = 0, h = 0;
    fDevice->LogicalSize(w, h);
    fDevice->End(TRect{0, 0, w, h});
    fDeviceSaves = 0;
  }
  DropPenCache();
  fLockCount = 0;
}

bool TRender::HasDC() const { return fDevice && fDevice->IsActive(); }

int32_t TRender::SurfaceAcquisitions() const { return fAcquisitions; }

// ---- State stack -------------------------------------------------------------------

void TRender::SaveState() {
  BeginDrawing();
  auto* copy = new TRenderState(*fState, 0);
  copy->fSavedDC = 0;
  fStateStack.push_back(fState);
  fState = copy;
  if (HasDC()) {
    fDeviceSaves = fDevice->Save();
    copy->fSavedDC = fDeviceSaves;
  }
}

void TRender::RestoreState() {
  if (!fStateStack.empty()) {
    if (HasDC() && fState->fSavedDC > 0 && fDeviceSaves >= fState->fSavedDC) {
      // Back to the surface state before the matching save: this state's
      // clips go with it.
      fDevice->RestoreTo(fState->fSavedDC);
      fDeviceSaves = fState->fSavedDC - 1;
      fDeviceFace = nullptr;
    }
    delete fState;
    fState = fStateStack.back();
    fStateStack.pop_back();
    DropPenCache();
    DropFillBrush();
    DropTextBrush();
    DropBackBrush();
    DisposePath();
  }
  EndDrawing();
}

void TRender::GetClipRectF(BWRect& r) const { r = fState->fClipRect; }

// ---- Bounds, scale and coordinates ------------------------------------------------------

void TRender::GetDrawingBounds(Rect& r) {
  r = Rect{};
  if (fDevice) {
    int32_t w = 0, h = 0;
    fDevice->LogicalSize(w, h);
    r.right = int16_t(std::min(w, 32767));
    r.bottom = int16_t(std::min(h, 32767));
    return;
  }
  if (fTheWindow != nullptr && IsNativeWindow(fTheWindow)) {
    TRect client;
    GetClientRectOf(fTheWindow, client);
    int32_t s = GetScaleFactor();
    r.right = int16_t(DeviceToView(client.Right - client.Left, s));
    r.bottom = int16_t(DeviceToView(client.Bottom - client.Top, s));
  }
}

int32_t TRender::GetScaleFactor() {
  int32_t s = kViewUnitsPerInch;
  if (fDevice) {
    s = int32_t(std::lround(kViewUnitsPerInch * fDevice->DevicePixelRatio()));
  } else if (fTheWindow != nullptr) {
    s = GetDpiForWindow(fTheWindow);
  }
  gLastScaleFactor = s;
  return s;
}

void TRender::GlobalToLocal(Point& p) { ScreenToViewPoint(fTheWindow, GetScaleFactor(), p); }
void TRender::LocalToGlobal(Point& p) { ViewToScreenPoint(fTheWindow, GetScaleFactor(), p); }

void TRender::GlobalToLocalRect(Rect& r) {
  if (fTheWindow != nullptr && IsNativeWindow(fTheWindow) && fTheWindow->IsMinimized()) return;
  Point a = Pt(r.left, r.top), b = Pt(r.right, r.bottom);
  GlobalToLocal(a);
  GlobalToLocal(b);
  r = MakeRect(a.h, a.v, b.h, b.v);
}

void TRender::LocalToGlobalRect(Rect& r) {
  if (fTheWindow != nullptr && IsNativeWindow(fTheWindow) && fTheWindow->IsMinimized()) return;
  Point a = Pt(r.left, r.top), b = Pt(r.right, r.bottom);
  LocalToGlobal(a);
  LocalToGlobal(b);
  r = MakeRect(a.h, a.v, b.h, b.v);
}

void TRender::GlobalToLocalRectF(BWRect& r) {
  Rect q;
  RectFToRect(r, q);
  GlobalToLocalRect(q);
  RectToRectF(q, r);
}

void TRender::LocalToGlobalRectF(BWRect& r) {
  Rect q;
  RectFToRect(r, q);
  LocalToGlobalRect(q);
  RectToRectF(q, r);
}

// ---- Caret and window shape ----------------------------------------------------------------

void TRender::ShowCaret(int16_t height) {
  if (fCaretShown && fCaretHeight != height) HideCaret();
  fCaretShown = true;
  fCaretHeight = height;
  fCaretVisible = true;
}

void TRender::HideCaret() {
  fCaretShown = false;
  fCaretVisible = false;
}

void TRender::SetCaretRect(const BWRect& caret, const BWRect& clip) {
  Rect c, k, both;
  RectFToRect(caret, c);
  RectFToRect(clip, k);
  if (!SectRect(c, k, both)) {
    HideCaret();
    return;
  }
  int16_t height = int16_t(both.bottom - both.top);
  if (!fCaretShown || height != fCaretHeight) ShowCaret(height);
  fCaretPos = Pt(both.left, both.top);
}

void TRender::SetRoundWindowShape(const Rect& r) {
  fWindowShape = MakeRect(0, 0, int16_t(r.right - r.left), int16_t(r.bottom - r.top));
  fHasWindowShape = fTheWindow != nullptr;
}

// ---- Shadow settings ----------------------------------------------------------------------------

static uint32_t AlphaByte(float opacity) {
  return uint32_t(std::clamp(std::lround(opacity * 255), 0L, 255L));
}

void TRender::SetShadow(float offsetH, float offsetV, float blur, float opacity) {
  fShadowOn = true;
  fShadowOffsetH = offsetH;
  fShadowOffsetV = offsetV;
  fShadowBlur = blur;
  fShadowColor = AlphaByte(opacity) << 24;
}

void TRender::SetShadowWithColor(const RGBColor& color, float offsetH, float offsetV, float blur,
                                 float opacity) {
  fShadowOn = true;
  fShadowOffsetH = offsetH;
  fShadowOffsetV = offsetV;  // the same sense as SetShadow
  fShadowBlur = blur;
  TColorRef c = RGBToColorRef(color);
  fShadowColor = (AlphaByte(opacity) << 24) | (uint32_t(ColorRefRed(c)) << 16) |
                 (uint32_t(ColorRefGreen(c)) << 8) | ColorRefBlue(c);
}

// ---- Colours, pens and brushes ----------------------------------------------------------------------

void TRender::SetForeColor(const RGBColor& c) {
  TColorRef ref = RGBToColorRef(c);
  if (fState->fTextColor != ref) {
    fState->fTextColor = ref;
    DropTextBrush();
  }
  if (fState->fFillColor != ref) {
    fState->fFillColor = ref;
    DropFillBrush();
  }
  if (fState->fPenColor != ref) {
    fState->fPenColor = ref;
    DropPenCache();
  }
}

void TRender::GetForeColor(RGBColor& c) const { c = ColorRefToRGB(fState->fFillColor); }

void TRender::SetPenColor(const RGBColor& c) {
  const TColorRef ref = RGBToColorRef(c);
  if (fState->fPenColor == ref) return;
  fState->fPenColor = ref;
  DropPenCache();
}

void TRender::GetPenColor(RGBColor& c) const { c = ColorRefToRGB(fState->fPenColor); }

void TRender::ForeColorFromDC() {
  if (HasDC()) SetForeColor(ColorRefToRGB(fDevice->PenColor()));
}

void TRender::SetBackColor(const RGBColor& c) {
  TColorRef ref = RGBToColorRef(c);
  if (fState->fBackColor != ref) {
    fState->fBackColor = ref;
    DropBackBrush();
  }
}

void TRender::SetPenSize(float width, float height) {
  fState->fPenSize = std::max(width, height);
  DropPenCache();
}

void TRender::PenNormal() {
  SetPenMode(kPenModeNormal);
  SetPenSize(1, 1);
}

void TRender::SetPenMode(int16_t mode) {
  if (mode == fPenMode) return;
  DropFillBrush();
  DropPenCache();
  fPenMode = mode;
}

void TRender::SetAlpha(bool pen, float opacity) {
  if (pen) {
    if (fState->fPenOpacity != opacity) {
      fState->fPenOpacity = opacity;
      DropPenCache();
    }
  } else if (fState->fFillOpacity != opacity) {
    fState->fFillOpacity = opacity;
    DropFillBrush();
  }
}

float TRender::GetPenWidth() {
  if (fPenWidth <= 0) fPenWidth = fState->fPenSize;
  return fPenWidth;
}

void TRender::DropPenCache() { fPenWidth = 0; }
void TRender::DropFillBrush() { fHasFillBrush = false; }
// Text and background brushes are made from the state's colours at each use.
void TRender::DropTextBrush() {}
void TRender::DropBackBrush() {}
int32_t TRender::BrushBuilds() const { return fBrushBuilds; }

TBrushSpec TRender::FillBrush() {
  if (!fHasFillBrush) {
    fBrushBuilds++;
    TBrushSpec brush;
    brush.color = fState->fFillColor;
    brush.alpha = fState->fFillOpacity;
    switch (fPenMode) {
      case kPenModeHatchVertical: brush.hatch = 5; break;
      case kPenModeHatchHorizontal: brush.hatch = 4; break;
      case kPenModeHatchFalling: brush.hatch = 2; break;
      case kPenModeHatchRising: brush.hatch = 0; break;
      case kPenModeInvisible: brush.alpha = 0; break;
      case kPenModeAlpha15: brush.alpha = 0.15f; break;
      case kPenModeAlpha30: brush.alpha = 0.3f; break;
      case kPenModeAlpha40: brush.alpha = 0.4f; break;
      case kPenModeAlpha60: brush.alpha = 0.6f; break;
      default: break;
    }
    if (brush.hatch >= 0) brush.alpha = 1;  // hatches ignore the opacity
    fFillBrush = brush;
    fHasFillBrush = true;
  }
  return fFillBrush;
}

TColorRef TRender::TextColor() const { return fState->fTextColor; }

TPenSpec TRender::StrokePenWith(const TBrushSpec& brush, float width) {
  TPenSpec pen;
  pen.brush = brush;
  pen.width = width;
  if (fPenMode >= kPenModeDashedHorizontal && fPenMode <= kPenModeDashed) {
    pen.dash = EStrokeDash::kDashed;
  } else if (fPenMode == kPenModeDottedVertical || fPenMode == kPenModeDotted) {
    pen.dash = EStrokeDash::kDotted;
  }
  return pen;
}

TPenSpec TRender::StrokePen() { return StrokePenWith(FillBrush(), GetPenWidth()); }

// ---- Lines and shapes -----------------------------------------------------------------------------

void TRender::MoveTo(float h, float v) {
  GetPath()->MoveTo(h, v);
  fPen = PointF{h, v};
}

void TRender::Move(float dh, float dv) { MoveTo(fPen.h + dh, fPen.v + dv); }

void TRender::LineTo(float h, float v) {
  if (fPenMode == kPenModeDashedHorizontal) v = fPen.v;
  if (fPenMode == kPenModeDashedVertical || fPenMode == kPenModeDottedVertical) h = fPen.h;
  GetPath()->LineTo(h, v);
  fPen = PointF{h, v};
}

void TRender::Line(float dh, float dv) { LineTo(fPen.h + dh, fPen.v + dv); }

void TRender::GetPenPoint(PointF& p) const {
  p = PointF{float(RoundSingleToInt(fPen.h)), float(RoundSingleToInt(fPen.v))};
}

void TRender::DoDrawLine(float h1, float v1, float h2, float v2) {
  if (HasDC()) fDevice->DrawLine(PointF{h1, v1}, PointF{h2, v2}, StrokePen());
}

void TRender::DoPaintRect(const Rect& r) {
  if (HasDC()) fDevice->FillRect(RectF(r), FillBrush());
}

void TRender::DoFrameRect(const Rect& r) {
  if (HasDC()) fDevice->StrokeRect(RectF(r), StrokePen());
}

void TRender::DoEraseRect(const Rect& r) {
  if (HasDC()) fDevice->FillRect(RectF(r), TBrushSpec{fState->fBackColor, 1, -1});
}

void TRender::DoPaintOval(const Rect& r) {
  if (HasDC()) fDevice->FillEllipse(RectF(r), FillBrush());
}

void TRender::DoFrameOval(const Rect& r) {
  if (HasDC()) fDevice->StrokeEllipse(RectF(r), StrokePen());
}

void TRender::DoPaintArc(const Rect& r, float startAngle, float endAngle) {
  // An empty drawing rectangle (no paint cycle) limits nothing.
  TRect t, common;
  RectToWinRect(r, t);
  if (!IsTRectEmpty(fDrawingRect) && !IntersectTRect(t, fDrawingRect, common)) return;
  DisposePath();
  GetPath()->AddArc(r, true, startAngle, endAngle);
  FillPath();
  DisposePath();
}

void TRender::DoFrameArc(const Rect& r, float startAngle, float endAngle) {
  TRect t, common;
  RectToWinRect(r, t);
  if (!IsTRectEmpty(fDrawingRect) && !IntersectTRect(t, fDrawingRect, common)) return;
  DisposePath();
  GetPath()->AddArc(r, false, startAngle, endAngle);
  FramePath();
  DisposePath();
}

void TRender::PaintRectF(const BWRect& r) {
  Rect q;
  RectFToRect(r, q);
  DoPaintRect(q);
}

void TRender::FrameRectF(const BWRect& r) {
  Rect q;
  RectFToRect(r, q);
  DoFrameRect(q);
}

void TRender::EraseRectF(const BWRect& r) {
  Rect q;
  RectFToRect(r, q);
  DoEraseRect(q);
}

void TRender::FillRoundRect(const Rect& r, int16_t cornerSize, int16_t secondSize,
                            uint8_t corners, bool fill) {
  if (!fill) {
    ClipRect(r);
    return;
  }
  int16_t size = cornerSize != 0 ? cornerSize : secondSize;
  if (size == 0) size = 4;
  DisposePath();
  AddRoundRectToPath(r, size, corners, true, false);
  FillPath();
}

void TRender::FrameRoundRect(const Rect& r, int16_t cornerSize, int16_t secondSize,
                             uint8_t corners) {
  (void)secondSize;
  AddRoundRectToPath(r, cornerSize, corners, false, false);
  FramePath();
}

// ---- Paths ------------------------------------------------------------------------------------------

TPath* TRender::NewPath() { return new TPath(); }

TPath* TRender::GetPath() {
  if (fPath == nullptr) fPath = NewPath();
  return fPath;
}

void TRender::AddRectToPath(const Rect& r) { GetPath()->AddRect(RectF(r)); }

void TRender::AddRoundRectToPath(const Rect& r, int16_t cornerSize, uint8_t corners, bool fill,
                                 bool reverse) {
  GetPath()->AddRoundRect(r, cornerSize, corners, fill, reverse);
}

void TRender::AddPath(TPath* path) { GetPath()->AddPath(path); }

void TRender::DrawPath(bool fill, bool frame) {
  if (fPath != nullptr) {
    BWRect bounds;
    fPath->GetBounds(bounds);  // ends the open figure
    if (HasDC() && fPath->HasGeometry()) {
      if (fill) fDevice->FillPath(*fPath, FillBrush());
      if (frame) fDevice->StrokePath(*fPath, StrokePen());
    }
  }
  DisposePath();
}

void TRender::DisposePath() {
  if (fAutoDisposePath) {
    delete fPath;
    fPath = nullptr;
  }
}

void TRender::ResetPathAutoDispose() {
  fAutoDisposePath = true;
  DisposePath();
}

void TRender::SavePath() {
  if (fSavedPath == nullptr) fSavedPath = NewPath();
  if (fPath != nullptr) {
    fSavedPath->Assign(fPath);
  } else {
    fSavedPath->Reset();
  }
}

void TRender::OffsetSavedPath(float dh, float dv) {
  if (fSavedPath != nullptr) fSavedPath->Offset(dh, dv);
}

void TRender::RestorePath() {
  if (fSavedPath != nullptr) {
    GetPath()->Assign(fSavedPath);
  } else {
    GetPath()->Reset();
  }
}

// ---- Gradient and picture ---------------------------------------------------------------------------

void TRender::PaintGradient(TGradientInfo& info) {
  SaveState();
  if (info.fClip) {
    info.fRect.left = int16_t(info.fRect.left - 1);
    info.fRect.right = int16_t(info.fRect.right + 1);
    ClipRect(info.fRect);
  }
  const Rect& r = info.fRect;
  int32_t w = (r.right - r.left) / 2, h = (r.bottom - r.top) / 2;
  PointF center{float(r.left + w), float(r.top + h)};
  double degrees = std::fmod(std::abs(double(info.fAngle)), 180.0);
  double a = degrees * std::numbers::pi / 180.0;
  double half = (degrees > 45 && degrees < 135) ? h / std::sin(a) : w / std::cos(a);
  float dx = float(std::cos(a) * half), dy = float(std::sin(a) * half);
  std::vector<TGradientStop> stops;
  stops.push_back(TGradientStop{0, RGBToColorRef(info.fStartColor), info.fStartOpacity});
  if (info.fThreeColor) {
    stops.push_back(TGradientStop{0.5f, RGBToColorRef(info.fMiddleColor), info.fMiddleOpacity});
  }
  stops.push_back(TGradientStop{1, RGBToColorRef(info.fEndColor), info.fEndOpacity});
  if (HasDC()) {
    fDevice->FillGradient(RectF(r), PointF{center.h - dx, center.v - dy},
                          PointF{center.h + dx, center.v + dy}, stops, info.fRepeat);
  }
  RestoreState();
}

void TRender::DrawPicture(const Rect& r, const TBitmapSource* source, float opacity) {
  if (source == nullptr || !HasDC() || source->Width() <= 0 || source->Height() <= 0) return;
  int32_t s = GetScaleFactor();
  int32_t width = ViewToDevice(r.right - r.left, s), height = ViewToDevice(r.bottom - r.top, s);
  if (width <= 0 || height <= 0) return;
  fDevice->DrawBitmap(RectF(r), *source, width, height, std::clamp(opacity, 0.0f, 1.0f));
}

// ---- Clipping and rotation -----------------------------------------------------------------------------

void TRender::NoteClip(bool path, const BWRect& bounds) {
  if (!fState->fClipKinds) fState->fClipKinds = std::make_unique<std::vector<bool>>();
  fState->fClipKinds->push_back(path);
  BWRect base = fState->fClipRect;
  if (IsZero(base) && !fInPaint) {
    Rect all;
    GetDrawingBounds(all);
    RectToRectF(all, base);
  }
  SectRectF(base, bounds, fState->fClipRect);
}

void TRender::ClipRectF(const BWRect& r) {
  if (HasDC()) fDevice->ClipRect(r, false);
  NoteClip(false, r);
}

void TRender::ClipRect(const Rect& r) { ClipRectF(RectF(r)); }

void TRender::ClipToPath() {
  TPath* path = GetPath();
  BWRect bounds;
  path->GetBounds(bounds);
  if (HasDC()) fDevice->ClipPath(*path);
  NoteClip(true, bounds);
  DisposePath();
}

void TRender::SetRotation(const PointF& center, double angle) {
  if (HasDC()) fDevice->SetRotation(center, angle);
}

// ---- Fonts -------------------------------------------------------------------------------------------------

void TRender::SetFont(const std::string& name, uint8_t style, float size) {
  SetFontName(name);
  SetFontSize(size);
  SetFontStyle(style);
}

void TRender::SetFontNameAndSize(const std::string& name, float size) {
  SetFontName(name);
  SetFontSize(size);
}

void TRender::SetFontName(const std::string& name) {
  std::string mapped = MapFontName(name);
  if (mapped != fState->fFontName) {
    fState->fCachedFont = nullptr;
    fState->fFontName = std::move(mapped);
  }
}

void TRender::SetFontSize(float size) {
  if (size == 0) return;
  if (size != fState->fFontSize) {
    fState->fCachedFont = nullptr;
    fState->fFontSize = size;
  }
}

void TRender::SetFontStyle(uint8_t style) {
  if (style != fState->fFontStyle) {
    fState->fCachedFont = nullptr;
    fState->fFontStyle = style;
  }
}

void TRender::SetDefaultFont() {
  std::string spec;
  DefaultFontName(spec);
  SetFont(spec, 0, 11);
}

void TRender::SetLargeDefaultFont() {
  std::string spec;
  DefaultFontName(spec);
  SetFont(spec, 0, 13);
}

void TRender::SetCachedFont(TCachedFont* font) {
  if (font == nullptr) return;
  fState->fCachedFont = font;
  fState->fFontSize = font->fSize;
  fState->fFontStyle = font->fStyle;
  fState->fFontName = font->fSpec;
  fUnderline = (font->fStyle & kFontStyleUnderline) != 0;
  fOutline = (font->fStyle & kFontStyleOutline) != 0;
  fTextShadow = (font->fStyle & kFontStyleShadow) != 0;
  fFontKind = FontKindOf(font->fFamily);
}

const std::string& TRender::GetFontName() const { return fState->fFontName; }
float TRender::GetFontSize() const { return fState->fFontSize; }
uint8_t TRender::GetFontStyle() const { return fState->fFontStyle; }

void TRender::GetFontInfo(float& ascent, float& descent, float& leading) {
  RealizeFont()->GetMetrics(ascent, descent, leading);
}

TCachedFont* TRender::RealizeFont() {
  TCachedFont* font = fState->fCachedFont;
  // The state keeps the font it was given; the locked cache is asked only
  // when name, size or style changed.
  if (font != nullptr && font->fSize == fState->fFontSize && font->fStyle == fState->fFontStyle &&
      font->fSpec == fState->fFontName) {
    return font;
  }
  uint8_t style = fState->fFontStyle;
  fUnderline = (style & kFontStyleUnderline) != 0;
  fOutline = (style & kFontStyleOutline) != 0;
  fTextShadow = (style & kFontStyleShadow) != 0;
  font = GetFontCache().GetFont(fState->fFontName, style, fState->fFontSize);
  fFontLookups++;
  // An empty name or size in the state takes what the cache made of it.
  fState->fFontName = font->fSpec;
  fState->fFontSize = font->fSize;
  fState->fCachedFont = font;
  fFontKind = FontKindOf(font->fFamily);
  return font;
}

// ---- Measuring and drawing text -----------------------------------------------------------------------------

void TRender::LayoutText(const std::u16string& text, float& width, float& height, float maxWidth,
                         float maxHeight, bool draw) {
  (void)maxHeight;
  TCachedFont* font = RealizeFont();
  width = height = 0;
  if (text.empty()) return;
  TFontFace* face = font->fFace.get();
  if (face == nullptr) return;
  bool singleLine = text.find_first_of(u"\n\r\u2028") == std::u16string::npos;
  if (singleLine) {
    width = face->Advance(text);
    if (width > maxWidth) singleLine = false;
  }
  if (singleLine) {
    float ascent, descent, gap;
    font->GetMetrics(ascent, descent, gap);
    height = ascent + descent + gap;
  } else {
    face->LayoutSize(text, maxWidth, width, height);
  }
  if (draw && HasDC()) {
    float lineWidth = singleLine ? 1e6f : maxWidth;
    if (fTextShadow) {
      float d = fState->fFontSize * 0.06f + 2;
      PointF at{fPen.h + d, fPen.v + d / 2};
      if (fOutline) {
        TPenSpec shadow = StrokePenWith(TBrushSpec{kShadowColor, kShadowAlpha, -1}, GetPenWidth());
        fDevice->StrokeTextOutline(*face, text, at, IsRightToLeftForOutline(text), shadow);
      } else {
        fDevice->DrawText(*face, text, at, lineWidth, kShadowColor, kShadowAlpha);
      }
    }
    if (fOutline) {
      TPenSpec pen = StrokePenWith(TBrushSpec{TextColor(), 1, -1}, GetPenWidth());
      fDevice->StrokeTextOutline(*face, text, fPen, IsRightToLeftForOutline(text), pen);
    } else {
      fDevice->DrawText(*face, text, fPen, lineWidth, TextColor(), 1);
    }
  }
  if (draw) fPen.h += width;
}

void TRender::DrawTextRun(const std::u16string& text, float& width, float& height, bool draw) {
  LayoutText(text, width, height, 32767, 32767, draw);
}

void TRender::MeasureText(const std::u16string& text, float& width, float& height) {
  DrawTextRun(text, width, height, false);
}

void TRender::MeasureTextBox(const std::u16string& text, int32_t& width, int32_t& height,
                             float maxWidth, float maxHeight) {
  float w, h;
  LayoutText(text, w, h, maxWidth, maxHeight, false);
  width = RoundSingleToInt(w);
  height = RoundSingleToInt(h);
}

void TRender::MeasureTextInt(const std::u16string& text, int32_t& width, int32_t& height) {
  MeasureTextBox(text, width, height, 32767, 32767);
}

float TRender::TextWidthF(const std::u16string& text) {
  float w, h;
  MeasureText(text, w, h);
  return w;
}

int32_t TRender::TextWidth(const std::u16string& text) { return RoundSingleToInt(TextWidthF(text)); }

std::u16string TRender::DecodeBytes(std::string_view bytes) const {
  return DecodeRenderBytes(bytes, fNonMacRoman);
}

int32_t TRender::TextWidthAnsi(const std::string& text) { return TextWidth(DecodeBytes(text)); }

int32_t TRender::TextWidthAnsiPart(const std::string& text, int32_t first, int32_t count) {
  if (count <= 0 || first < 1 || size_t(first) > text.size()) return 0;
  return TextWidth(DecodeBytes(std::string_view(text).substr(size_t(first - 1), size_t(count))));
}

float TRender::MacRomanTextWidthF(const std::string& text) {
  if (text.empty()) return 0;
  return TextWidthF(MacRomanToUStr(text));
}

int32_t TRender::CharWidth(uint8_t macRomanChar) {
  return TextWidth(std::u16string(1, MacRomanToUnichar(macRomanChar)));
}

static std::u16string CharArrayText(std::string_view data, int32_t start, int32_t count,
                                    bool unicode, bool nonMacRoman) {
  if (count <= 0 || start < 0 || size_t(start) >= data.size()) return u"";
  std::string_view bytes = data.substr(size_t(start), size_t(count));
  if (!unicode) return DecodeRenderBytes(bytes, nonMacRoman);
  std::u16string text(bytes.size() / 2, u'\0');
  for (size_t i = 0; i < text.size(); i++) {
    char16_t unit;
    std::memcpy(&unit, bytes.data() + 2 * i, 2);
    text[i] = unit;
  }
  return text;
}

float TRender::CharArrayTextWidthF(std::string_view data, int32_t start, int32_t count,
                                   bool unicode) {
  if (count <= 0) return 0;
  return TextWidthF(CharArrayText(data, start, count, unicode, fNonMacRoman));
}

int32_t TRender::CharArrayTextWidth(std::string_view data, int32_t start, int32_t count,
                                    bool unicode) {
  return RoundSingleToInt(CharArrayTextWidthF(data, start, count, unicode));
}

void TRender::TruncateText(float maxWidth, std::u16string& text) {
  if (text.empty()) return;
  float full = TextWidthF(text);
  if (full <= maxWidth) return;
  float remaining = maxWidth - TextWidthF(u"\u2026");
  if (remaining < 11) {
    text.clear();
    return;
  }
  const size_t length = text.size();
  auto cut = [&](size_t n) {
    // Never split a surrogate pair.
    if (n > 0 && n < length && text[n - 1] >= 0xD800 && text[n - 1] <= 0xDBFF) n--;
    return text.substr(0, n);
  };
  size_t guess = size_t(std::clamp<long>(std::lround(double(length) * remaining / full), 0L,
                                         long(length)));
  std::u16string piece = cut(guess);
  float w = TextWidthF(piece);
  if (w < remaining) {
    while (w < remaining && piece.size() < length) {
      size_t next = piece.size() + 1;
      if (next < length && text[next - 1] >= 0xD800 && text[next - 1] <= 0xDBFF) next++;
      piece = text.substr(0, next);
      w = TextWidthF(piece);
    }
    if (w >= remaining && !piece.empty()) {
      piece = cut(piece.size() - 1);
      w = TextWidthF(piece);
    }
  }
  while (w > remaining && !piece.empty()) {
    piece = cut(piece.size() - 1);
    w = TextWidthF(piece);
  }
  if (piece.size() < length) {
    size_t b = piece.find_first_not_of(u' ');
    size_t e = piece.find_last_not_of(u' ');
    piece = b == std::u16string::npos ? std::u16string() : piece.substr(b, e - b + 1);
    if (piece.empty()) {
      text.clear();
      return;
    }
    text = piece + u"\u2026";
  }
}

void TRender::TruncateTextAnsi(float maxWidth, std::string& text) {
  std::u16string decoded = DecodeBytes(text);
  std::u16string truncated = decoded;
  TruncateText(maxWidth, truncated);
  if (truncated == decoded) return;
  text = EncodeRenderBytes(truncated, text, fNonMacRoman);
}

void TRender::DrawText(const std::u16string& text, const Point& start, double angle) {
  PointF at{float(start.h), float(start.v)};
  DrawUText(text, &at, angle, 0);
}

void TRender::DrawAnsiText(const std::string& text, const Point& start, double angle) {
  PointF at{float(start.h), float(start.v)};
  DrawUText(DecodeBytes(text), &at, angle, 0);
}

void TRender::DrawTextAtF(const std::u16string& text, const PointF& start, double angle) {
  DrawUText(text, &start, angle, 0);
}

void TRender::DrawAnsiTextAtF(const std::string& text, const PointF& start, double angle) {
  DrawUText(DecodeBytes(text), &start, angle, 0);
}

void TRender::DrawTextAtPen(const std::u16string& text, double angle) {
  DrawUText(text, nullptr, angle, 0);
}

void TRender::DrawAnsiTextAtPen(const std::string& text, double angle) {
  DrawUText(DecodeBytes(text), nullptr, angle, 0);
}

void TRender::DrawCharArrayText(std::string_view data, int32_t start, int32_t count, bool unicode,
                                const PointF* at, double angle, float extraUnderline) {
  if (count <= 0) return;
  DrawUText(CharArrayText(data, start, count, unicode, fNonMacRoman), at, angle, extraUnderline);
}

void TRender::DrawUText(std::u16string text, const PointF* at, double angle, float extraUnderline) {
  if (text.empty() && extraUnderline <= 0) return;
  LockDrawing(true);
  TCachedFont* font = RealizeFont();
  std::erase(text, u'\0');
  PointF start = at != nullptr ? *at : fPen;
  SaveState();
  if (angle != 0) SetRotation(start, -angle);
  float width = 0, height = 0;
  if (!text.empty()) {
    float ascent, descent, gap;
    font->GetMetrics(ascent, descent, gap);
    fPen = PointF{start.h, start.v - ascent};
    DrawTextRun(text, width, height, true);
    fPen = PointF{start.h + width, start.v};
  }
  if (angle != 0) SetRotation(start, 0);

  if (HasDC() && (fUnderline || extraUnderline > 0) && width > 0) {
    // Along the (possibly turned) baseline, offset perpendicular below it.
    double a = angle * std::numbers::pi / 180.0;
    float alongH = float(std::cos(a)), alongV = float(-std::sin(a));
    float belowH = float(std::sin(a)), belowV = float(std::cos(a));
    auto line = [&](float offset, const TPenSpec& pen, float shiftH, float shiftV) {
      PointF from{start.h + belowH * offset + shiftH, start.v + belowV * offset + shiftV};
      PointF to{from.h + alongH * width, from.v + alongV * width};
      fDevice->DrawLine(from, to, pen);
    };
    TPenSpec thin;
    thin.brush = FillBrush();
    thin.width = 1;
    if (fUnderline) {
      if (fTextShadow) {
        float d = fState->fFontSize * 0.06f + 2;
        TPenSpec shadow;
        shadow.brush = TBrushSpec{kShadowColor, kShadowAlpha, -1};
        shadow.width = GetPenWidth();
        line(3, shadow, d, d / 2);
      }
      line(3, thin, 0, 0);
    }
    if (extraUnderline > 0) line(extraUnderline, thin, 0, 0);
  }
  PointF end = fPen;
  RestoreState();
  fPen = end;
  LockDrawing(false);
}
