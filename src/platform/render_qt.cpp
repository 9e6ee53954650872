#include "platform/render_qt.h"

#include <QLinearGradient>
#include <QPainterPath>
#include <QRawFont>
#include <QTextLayout>
#include <algorithm>
#include <cmath>
#include <cstring>
#include <optional>

#include "foundation/text_convert.h"
#include "platform/font_cache.h"
#include "platform/font_cache_qt.h"
#include "platform/graphics_factories_qt.h"
#include "platform/native_window.h"
#include "platform/path_qt.h"
#include "platform/render_qt_private.h"
#include "platform/system_font.h"
#include "platform/view_units.h"

namespace {

QColor ColorOf(TColorRef c, float alpha = 1.0f) {
  QColor q(ColorRefRed(c), ColorRefGreen(c), ColorRefBlue(c));
  q.setAlphaF(std::clamp(alpha, 0.0f, 1.0f));
  return q;
}

QRectF RectFOf(const Rect& r) { return QRectF(r.left, r.top, r.right - r.left, r.bottom - r.top); }

QString QStr(const std::u16string& s) {
  return QString::fromUtf16(s.data(), qsizetype(s.size()));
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

TQtFontFace* FaceOf(const TCachedFont* font) {
  return font != nullptr ? static_cast<TQtFontFace*>(font->fFace.get()) : nullptr;
}

// Glyph outlines of the text with the top-left of its line at origin.
QPainterPath TextOutline(const QString& text, const QFont& font, bool rightToLeft,
                         QPointF origin) {
  QTextLayout layout(text, font, MetricsDevice());
  QTextOption option;
  option.setTextDirection(rightToLeft ? Qt::RightToLeft : Qt::LeftToRight);
  option.setAlignment(Qt::AlignLeft | Qt::AlignAbsolute);
  option.setWrapMode(QTextOption::NoWrap);
  layout.setTextOption(option);
  layout.beginLayout();
  QTextLine line = layout.createLine();
  if (line.isValid()) line.setLineWidth(1e6);
  layout.endLayout();
  QPainterPath outline;
  for (const QGlyphRun& run : layout.glyphRuns()) {
    QRawFont raw = run.rawFont();
    const QList<quint32> glyphs = run.glyphIndexes();
    const QList<QPointF> positions = run.positions();
    for (qsizetype i = 0; i < glyphs.size(); i++) {
      outline.addPath(raw.pathForGlyph(glyphs[i]).translated(positions[i] + origin));
    }
  }
  return outline;
}

}  // namespace

// ---- Target -----------------------------------------------------------------

TImageRenderTarget::TImageRenderTarget(QSize logicalSize, qreal devicePixelRatio, QColor fill)
    : fLogicalSize(logicalSize) {
  QSize pixels(int(std::ceil(logicalSize.width() * devicePixelRatio)),
               int(std::ceil(logicalSize.height() * devicePixelRatio)));
  fImage = QImage(pixels.expandedTo(QSize(1, 1)), QImage::Format_ARGB32_Premultiplied);
  fImage.setDevicePixelRatio(devicePixelRatio);
  fImage.setDotsPerMeterX(3780);
  fImage.setDotsPerMeterY(3780);
  fImage.fill(fill);
}

void TImageRenderTarget::Resize(QSize logicalSize, qreal devicePixelRatio) {
  if (logicalSize == fLogicalSize && devicePixelRatio == fImage.devicePixelRatio()) return;
  TImageRenderTarget fresh(logicalSize, devicePixelRatio);
  QPainter p(&fresh.fImage);
  p.drawImage(QPointF(0, 0), fImage);
  p.end();
  fLogicalSize = logicalSize;
  fImage = fresh.fImage;
}

void TImageRenderTarget::Changed(const QRect& rect) {
  if (fOnChanged) fOnChanged(rect);
}

QPainter* RenderPainter(TRender& render) { return render.Private()->Active(); }

// ---- Construction -------------------------------------------------------------

TRender::TRender() : fState(new TRenderState()), fPriv(std::make_unique<TRenderPrivate>()) {}

TRender::TRender(TNativeWindow* window, TObj* owner) : TRender() {
  fTheWindow = window;
  fOwner = owner;
}

TRender::~TRender() {
  if (fPriv->painter.isActive()) fPriv->painter.end();
  delete fPath;
  delete fSavedPath;
  delete fState;
  for (TRenderState* s : fStateStack) delete s;
}

void TRender::SetTarget(TRenderTarget* target) {
  if (fPriv->painter.isActive()) fPriv->painter.end();
  fPriv->inPaint = false;
  fPriv->painterSaves = 0;
  fPriv->target = target;
  fLockCount = 0;
}

TRenderTarget* TRender::GetTarget() const { return fPriv->target; }

// ---- Paint cycle and locks ------------------------------------------------------

void TRender::BeginPaint(const Rect& updateRect) {
  AcquireDC();
  fPriv->inPaint = true;
  fLockCount = 1;
  RectToWinRect(updateRect, fDrawingRect);
  if (QPainter* p = fPriv->Active()) p->setClipRect(RectFOf(updateRect), Qt::ReplaceClip);
  RectToRectF(updateRect, fState->fClipRect);
}

void TRender::EndPaint() {
  fLockCount = 0;
  fPriv->inPaint = false;
  if (fPriv->painter.isActive()) {
    fPriv->painter.end();
    fPriv->painterSaves = 0;
    if (fPriv->target != nullptr) {
      fPriv->target->Changed(QRect(fDrawingRect.Left, fDrawingRect.Top,
                                   fDrawingRect.Right - fDrawingRect.Left,
                                   fDrawingRect.Bottom - fDrawingRect.Top));
    }
  }
}

bool TRender::InPaintCycle() const { return fPriv->inPaint; }

void TRender::LockDrawing(bool lock) {
  fLockCount += lock ? 1 : -1;
  if (fLockCount < 0) fLockCount = 0;
  // Only EndPaint ends the paint cycle's painter.
  if (HasDC() && fLockCount == 0 && !fPriv->inPaint) ReleaseWindowDC();
  if (lock && fLockCount == 1) {
    if (!HasDC()) AcquireDC();
    SetPenMode(kPenModeNormal);
    fUnderline = fShadowOn = fOutline = fTextShadow = false;
    fState->fCachedFont = nullptr;
  }
}

bool TRender::AcquireDC() {
  if (fPriv->target == nullptr || fPriv->painter.isActive()) return HasDC();
  if (fPriv->painter.begin(fPriv->target->PaintDevice())) {
    fPriv->painter.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing |
                                  QPainter::SmoothPixmapTransform);
    fPriv->painterSaves = 0;
    fPriv->painterFont = nullptr;
    fPriv->acquisitions++;
  }
  return HasDC();
}

void TRender::ReleaseWindowDC() {
  if (fPriv->painter.isActive()) {
    fPriv->painter.end();
    fPriv->painterSaves = 0;
    if (fPriv->target != nullptr) {
      QSize size = fPriv->target->LogicalSize();
      fPriv->target->Changed(QRect(QPoint(0, 0), size));
    }
  }
  DropPenCache();
  fLockCount = 0;
}

bool TRender::HasDC() const { return fPriv->painter.isActive(); }

int32_t TRender::SurfaceAcquisitions() const { return fPriv->acquisitions; }

// ---- State stack ------------------------------------------------------------------

void TRender::SaveState() {
  BeginDrawing();
  auto* copy = new TRenderState(*fState, 0);
  copy->fSavedDC = 0;
  fStateStack.push_back(fState);
  fState = copy;
  if (QPainter* p = fPriv->Active()) {
    p->save();
    copy->fSavedDC = ++fPriv->painterSaves;
  }
}

void TRender::RestoreState() {
  if (!fStateStack.empty()) {
    QPainter* p = fPriv->Active();
    if (p != nullptr && fState->fSavedDC > 0) {
      // Back to what the painter had before the matching save: the clips of
      // this state go with it.
      while (fPriv->painterSaves >= fState->fSavedDC) {
        p->restore();
        fPriv->painterSaves--;
      }
      fPriv->painterFont = nullptr;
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

// ---- Bounds, scale and coordinates ---------------------------------------------------

void TRender::GetDrawingBounds(Rect& r) {
  r = Rect{};
  if (fPriv->target != nullptr) {
    QSize size = fPriv->target->LogicalSize();
    r.right = int16_t(std::min(size.width(), 32767));
    r.bottom = int16_t(std::min(size.height(), 32767));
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
  if (fPriv->target != nullptr) {
    s = int32_t(std::lround(kViewUnitsPerInch * fPriv->target->DevicePixelRatio()));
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

// ---- Caret and window shape -------------------------------------------------------------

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

// ---- Shadow -------------------------------------------------------------------------------

void TRender::SetShadow(float offsetH, float offsetV, float blur, float opacity) {
  fShadowOn = true;
  fShadowOffsetH = offsetH;
  fShadowOffsetV = offsetV;
  fShadowBlur = blur;
  uint32_t alpha = uint32_t(std::clamp(std::lround(opacity * 255), 0L, 255L));
  fShadowColor = alpha << 24;
}

void TRender::SetShadowWithColor(const RGBColor& color, float offsetH, float offsetV, float blur,
                                 float opacity) {
  fShadowOn = true;
  fShadowOffsetH = offsetH;
  fShadowOffsetV = offsetV;  // same sense as SetShadow
  fShadowBlur = blur;
  TColorRef c = RGBToColorRef(color);
  uint32_t alpha = uint32_t(std::clamp(std::lround(opacity * 255), 0L, 255L));
  fShadowColor = (alpha << 24) | (uint32_t(ColorRefRed(c)) << 16) |
                 (uint32_t(ColorRefGreen(c)) << 8) | ColorRefBlue(c);
}

// ---- Colours, pens and brushes ----------------------------------------------------------------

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

void TRender::ForeColorFromDC() {
  QPainter* p = fPriv->Active();
  if (p == nullptr) return;
  QColor q = p->pen().color();
  SetForeColor(ColorRefToRGB(MakeColorRef(uint8_t(q.red()), uint8_t(q.green()), uint8_t(q.blue()))));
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
void TRender::DropFillBrush() { fPriv->fillBrush.reset(); }
void TRender::DropTextBrush() { fPriv->textBrush.reset(); }
void TRender::DropBackBrush() { fPriv->backBrush.reset(); }
int32_t TRender::BrushBuilds() const { return fPriv->brushBuilds; }

namespace {

const QBrush& FillBrushOf(TRender& r, TRenderPrivate& priv, const TRenderState& state,
                          int16_t mode) {
  if (!priv.fillBrush) {
    priv.brushBuilds++;
    int32_t hatch = -1;
    switch (mode) {
      case kPenModeHatchVertical: hatch = 5; break;
      case kPenModeHatchHorizontal: hatch = 4; break;
      case kPenModeHatchFalling: hatch = 2; break;
      case kPenModeHatchRising: hatch = 0; break;
      default: break;
    }
    if (hatch >= 0) {
      priv.fillBrush = QBrush(MakeHatchImage(hatch, ColorOf(state.fFillColor)));
    } else {
      float alpha = state.fFillOpacity;
      switch (mode) {
        case kPenModeInvisible: alpha = 0; break;
        case kPenModeAlpha15: alpha = 0.15f; break;
        case kPenModeAlpha30: alpha = 0.3f; break;
        case kPenModeAlpha40: alpha = 0.4f; break;
        case kPenModeAlpha60: alpha = 0.6f; break;
        default: break;
      }
      priv.fillBrush = QBrush(ColorOf(state.fFillColor, alpha));
    }
  }
  (void)r;
  return *priv.fillBrush;
}

const QBrush& TextBrushOf(TRenderPrivate& priv, const TRenderState& state) {
  if (!priv.textBrush) {
    priv.brushBuilds++;
    priv.textBrush = QBrush(ColorOf(state.fTextColor));
  }
  return *priv.textBrush;
}

const QBrush& BackBrushOf(TRenderPrivate& priv, const TRenderState& state) {
  if (!priv.backBrush) {
    priv.brushBuilds++;
    priv.backBrush = QBrush(ColorOf(state.fBackColor));
  }
  return *priv.backBrush;
}

QPen StrokePenOf(const QBrush& brush, float width, int16_t mode) {
  QPen pen(brush, width, Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin);
  pen.setMiterLimit(10);
  if (mode >= kPenModeDashedHorizontal && mode <= kPenModeDashed) {
    pen.setDashPattern({5, 4});
  } else if (mode == kPenModeDottedVertical || mode == kPenModeDotted) {
    pen.setCapStyle(Qt::RoundCap);
    pen.setJoinStyle(Qt::RoundJoin);
    pen.setDashPattern({0.01, 3});
  }
  return pen;
}

}  // namespace

// ---- Lines and shapes ------------------------------------------------------------------------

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
  QPainter* p = fPriv->Active();
  if (p == nullptr) return;
  p->setPen(StrokePenOf(FillBrushOf(*this, *fPriv, *fState, fPenMode), GetPenWidth(), fPenMode));
  p->drawLine(QPointF(h1, v1), QPointF(h2, v2));
}

void TRender::DoPaintRect(const Rect& r) {
  if (QPainter* p = fPriv->Active()) p->fillRect(RectFOf(r), FillBrushOf(*this, *fPriv, *fState, fPenMode));
}

void TRender::DoFrameRect(const Rect& r) {
  QPainter* p = fPriv->Active();
  if (p == nullptr) return;
  p->setPen(StrokePenOf(FillBrushOf(*this, *fPriv, *fState, fPenMode), GetPenWidth(), fPenMode));
  p->setBrush(Qt::NoBrush);
  p->drawRect(RectFOf(r));
}

void TRender::DoEraseRect(const Rect& r) {
  if (QPainter* p = fPriv->Active()) p->fillRect(RectFOf(r), BackBrushOf(*fPriv, *fState));
}

void TRender::DoPaintOval(const Rect& r) {
  QPainter* p = fPriv->Active();
  if (p == nullptr) return;
  p->setPen(Qt::NoPen);
  p->setBrush(FillBrushOf(*this, *fPriv, *fState, fPenMode));
  p->drawEllipse(RectFOf(r));
}

void TRender::DoFrameOval(const Rect& r) {
  QPainter* p = fPriv->Active();
  if (p == nullptr) return;
  p->setPen(StrokePenOf(FillBrushOf(*this, *fPriv, *fState, fPenMode), GetPenWidth(), fPenMode));
  p->setBrush(Qt::NoBrush);
  p->drawEllipse(RectFOf(r));
}

void TRender::DoPaintArc(const Rect& r, float startAngle, float endAngle) {
  // An empty drawing rectangle (no paint cycle) limits nothing.
  TRect t;
  RectToWinRect(r, t);
  TRect common;
  if (!IsTRectEmpty(fDrawingRect) && !IntersectTRect(t, fDrawingRect, common)) return;
  DisposePath();
  GetPath()->AddArc(r, true, startAngle, endAngle);
  FillPath();
  DisposePath();
}

void TRender::DoFrameArc(const Rect& r, float startAngle, float endAngle) {
  TRect t;
  RectToWinRect(r, t);
  TRect common;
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

// ---- Paths ---------------------------------------------------------------------------------------

TPath* TRender::NewPath() { return new TPath(); }

TPath* TRender::GetPath() {
  if (fPath == nullptr) fPath = NewPath();
  return fPath;
}

void TRender::AddRectToPath(const Rect& r) {
  BWRect f;
  RectToRectF(r, f);
  GetPath()->AddRect(f);
}

void TRender::AddRoundRectToPath(const Rect& r, int16_t cornerSize, uint8_t corners, bool fill,
                                 bool reverse) {
  GetPath()->AddRoundRect(r, cornerSize, corners, fill, reverse);
}

void TRender::AddPath(TPath* path) { GetPath()->AddPath(path); }

void TRender::DrawPath(bool fill, bool frame) {
  if (fPath != nullptr) {
    BWRect bounds;
    fPath->GetBounds(bounds);  // closes the open figure
    QPainter* p = fPriv->Active();
    if (p != nullptr && fPath->HasGeometry()) {
      const QPainterPath& geometry = PathGeometry(*fPath);
      const QBrush& brush = FillBrushOf(*this, *fPriv, *fState, fPenMode);
      if (fill) p->fillPath(geometry, brush);
      if (frame) p->strokePath(geometry, StrokePenOf(brush, GetPenWidth(), fPenMode));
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

// ---- Gradient and picture ------------------------------------------------------------------------

void TRender::PaintGradient(TGradientInfo& info) {
  SaveState();
  if (info.fClip) {
    info.fRect.left = int16_t(info.fRect.left - 1);
    info.fRect.right = int16_t(info.fRect.right + 1);
    ClipRect(info.fRect);
  }
  const Rect& r = info.fRect;
  int32_t w = (r.right - r.left) / 2, h = (r.bottom - r.top) / 2;
  QPointF center(r.left + w, r.top + h);
  double degrees = std::fmod(std::abs(double(info.fAngle)), 180.0);
  double a = degrees * M_PI / 180.0;
  double half = (degrees > 45 && degrees < 135) ? h / std::sin(a) : w / std::cos(a);
  QPointF delta(std::cos(a) * half, std::sin(a) * half);
  QLinearGradient gradient(center - delta, center + delta);
  auto colorOf = [](const RGBColor& c, float opacity) {
    return ColorOf(RGBToColorRef(c), opacity);
  };
  gradient.setColorAt(0, colorOf(info.fStartColor, info.fStartOpacity));
  if (info.fThreeColor) gradient.setColorAt(0.5, colorOf(info.fMiddleColor, info.fMiddleOpacity));
  gradient.setColorAt(1, colorOf(info.fEndColor, info.fEndOpacity));
  gradient.setSpread(info.fRepeat ? QGradient::RepeatSpread : QGradient::PadSpread);
  if (QPainter* p = fPriv->Active()) p->fillRect(RectFOf(r), QBrush(gradient));
  RestoreState();
}

void TRender::DrawPicture(const Rect& r, const TBitmapSource* source, float opacity) {
  auto* bitmap = dynamic_cast<const TQtBitmap*>(source);
  QPainter* p = fPriv->Active();
  if (bitmap == nullptr || bitmap->fImage.isNull() || p == nullptr) return;
  int32_t s = GetScaleFactor();
  int32_t width = ViewToDevice(r.right - r.left, s), height = ViewToDevice(r.bottom - r.top, s);
  if (width <= 0 || height <= 0) return;
  QImage image = bitmap->fImage;
  if (image.width() != width || image.height() != height) image = ScaleBitmap(image, width, height);
  p->save();
  p->setRenderHint(QPainter::Antialiasing, false);
  p->setRenderHint(QPainter::SmoothPixmapTransform, false);
  p->setOpacity(std::clamp(opacity, 0.0f, 1.0f));
  p->drawImage(RectFOf(r), image);
  p->restore();
}

// ---- Clipping and rotation ---------------------------------------------------------------------------

void TRender::ClipRectF(const BWRect& r) {
  if (QPainter* p = fPriv->Active()) {
    QRectF q(r.left, r.top, r.right - r.left, r.bottom - r.top);
    p->setClipRect(q, p->hasClipping() ? Qt::IntersectClip : Qt::ReplaceClip);
  }
  if (!fState->fClipKinds) fState->fClipKinds = std::make_unique<std::vector<bool>>();
  BWRect base = fState->fClipRect;
  if (IsZero(base) && !fPriv->inPaint) {
    Rect bounds;
    GetDrawingBounds(bounds);
    RectToRectF(bounds, base);
  }
  fState->fClipKinds->push_back(false);
  SectRectF(base, r, fState->fClipRect);
}

void TRender::ClipRect(const Rect& r) {
  BWRect f;
  RectToRectF(r, f);
  ClipRectF(f);
}

void TRender::ClipToPath() {
  TPath* path = GetPath();
  BWRect bounds;
  path->GetBounds(bounds);
  if (QPainter* p = fPriv->Active()) {
    p->setClipPath(PathGeometry(*path), p->hasClipping() ? Qt::IntersectClip : Qt::ReplaceClip);
  }
  if (!fState->fClipKinds) fState->fClipKinds = std::make_unique<std::vector<bool>>();
  fState->fClipKinds->push_back(true);
  BWRect base = fState->fClipRect;
  if (IsZero(base) && !fPriv->inPaint) {
    Rect b;
    GetDrawingBounds(b);
    RectToRectF(b, base);
  }
  SectRectF(base, bounds, fState->fClipRect);
  DisposePath();
}

void TRender::SetRotation(const PointF& center, double angle) {
  QPainter* p = fPriv->Active();
  if (p == nullptr) return;
  if (angle == 0) {
    p->resetTransform();
    return;
  }
  QTransform t;
  t.translate(center.h, center.v);
  t.rotate(angle);
  t.translate(-center.h, -center.v);
  p->setTransform(t);
}

// ---- Fonts ------------------------------------------------------------------------------------------------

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
  // A state with an empty name or size is filled with what the cache made.
  fState->fFontName = font->fSpec;
  fState->fFontSize = font->fSize;
  fState->fCachedFont = font;
  fFontKind = FontKindOf(font->fFamily);
  return font;
}

// ---- Measuring and drawing text ------------------------------------------------------------------------

void TRender::LayoutText(const std::u16string& text, float& width, float& height, float maxWidth,
                         float maxHeight, bool draw) {
  (void)maxHeight;
  TCachedFont* font = RealizeFont();
  width = height = 0;
  if (text.empty()) return;
  TQtFontFace* face = FaceOf(font);
  if (face == nullptr) return;
  QString s = QStr(text);
  const QFontMetricsF& fm = face->fMetrics;
  bool singleLine = !s.contains(QChar('\n')) && !s.contains(QChar('\r')) &&
                    !s.contains(QChar(0x2028));
  std::optional<QTextLayout> layout;
  if (singleLine) {
    width = float(face->Advance(s));
    if (width > maxWidth) singleLine = false;
  }
  if (singleLine) {
    height = float(fm.ascent() + fm.descent() + fm.leading());
  } else {
    layout.emplace(s, face->fFont, MetricsDevice());
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout->setTextOption(option);
    layout->beginLayout();
    float y = 0;
    width = 0;
    for (;;) {
      QTextLine line = layout->createLine();
      if (!line.isValid()) break;
      line.setLineWidth(maxWidth);
      line.setPosition(QPointF(0, y));
      y += float(line.height());
      width = std::max(width, float(line.horizontalAdvance()));
    }
    layout->endLayout();
    height = y;
  }

  QPainter* p = draw ? fPriv->Active() : nullptr;
  if (p != nullptr) {
    QPointF topLeft(fPen.h, fPen.v);
    QPainterPath outline;
    if (fOutline) outline = TextOutline(s, face->fFont, IsRightToLeftForOutline(text), topLeft);
    if (fPriv->painterFont != face) {
      p->setFont(face->fFont);
      fPriv->painterFont = face;
    }
    auto drawPlain = [&](QPointF at, const QColor& color) {
      p->setPen(QPen(color));
      if (layout) {
        layout->draw(p, at);
      } else {
        p->drawText(QPointF(at.x(), at.y() + fm.ascent()), s);
      }
    };
    if (fTextShadow) {
      float d = fState->fFontSize * 0.06f + 2;
      QColor shadow(0, 0, 0);
      shadow.setAlphaF(0.3);
      if (fOutline) {
        p->strokePath(outline.translated(d, d / 2), QPen(shadow, GetPenWidth()));
      } else {
        drawPlain(topLeft + QPointF(d, d / 2), shadow);
      }
    }
    const QBrush& textBrush = TextBrushOf(*fPriv, *fState);
    if (fOutline) {
      p->strokePath(outline, StrokePenOf(textBrush, GetPenWidth(), fPenMode));
    } else {
      drawPlain(topLeft, textBrush.color());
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
  size_t length = text.size();
  auto cut = [&](size_t n) {
    // Never split a surrogate pair.
    if (n > 0 && n < length && text[n - 1] >= 0xD800 && text[n - 1] <= 0xDBFF) n--;
    return text.substr(0, n);
  };
  size_t n = size_t(std::clamp<long>(std::lround(double(length) * remaining / full), 0L, long(length)));
  std::u16string piece = cut(n);
  float w = TextWidthF(piece);
  if (w < remaining) {
    while (w < remaining && piece.size() < length) {
      piece = cut(piece.size() + 1);
      if (piece.size() < length && piece.size() == n) piece = text.substr(0, piece.size() + 2);
      n = piece.size();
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
  text.erase(std::remove(text.begin(), text.end(), u'\0'), text.end());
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

  QPainter* p = fPriv->Active();
  if (p != nullptr && (fUnderline || extraUnderline > 0) && width > 0) {
    // Along the (possibly turned) baseline, offset perpendicular below it.
    double a = angle * M_PI / 180.0;
    QPointF along(std::cos(a), -std::sin(a)), below(std::sin(a), std::cos(a));
    QPointF origin(start.h, start.v);
    auto line = [&](float offset, const QPen& pen, QPointF shift) {
      p->setPen(pen);
      QPointF from = origin + below * offset + shift;
      p->drawLine(from, from + along * width);
    };
    const QBrush& brush = FillBrushOf(*this, *fPriv, *fState, fPenMode);
    if (fUnderline) {
      if (fTextShadow) {
        float d = fState->fFontSize * 0.06f + 2;
        QColor shadow(0, 0, 0);
        shadow.setAlphaF(0.3);
        line(3, QPen(shadow, GetPenWidth(), Qt::SolidLine, Qt::FlatCap), QPointF(d, d / 2));
      }
      line(3, QPen(brush, 1, Qt::SolidLine, Qt::FlatCap), QPointF());
    }
    if (extraUnderline > 0) line(extraUnderline, QPen(brush, 1, Qt::SolidLine, Qt::FlatCap), QPointF());
  }
  PointF end = fPen;
  RestoreState();
  fPen = end;
  LockDrawing(false);
}
