#pragma once
// The one drawing interface of the program. Every coordinate is in view units
// (1/96 inch); a drawing state (colours, pen, font, opacity, clip) is kept on a
// stack bracketed by SaveState/RestoreState. The toolkit side (render_qt.h)
// gives the render a target to draw into.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "foundation/obj.h"
#include "foundation/rect_record.h"
#include "foundation/rgb_color.h"
#include "platform/drawing/geometry.h"

class TCachedFont;
class TFontFace;
class TNativeWindow;
class TPath;
class TRenderTarget;

// Pen modes.
enum : int16_t {
  kPenModeNormal = 0,
  kPenModeInvisible = 1,
  kPenModeHatchVertical = 3,
  kPenModeHatchHorizontal = 4,
  kPenModeHatchFalling = 5,
  kPenModeHatchRising = 6,
  kPenModeAlpha15 = 7,
  kPenModeAlpha30 = 8,
  kPenModeAlpha40 = 9,
  kPenModeAlpha60 = 10,
  kPenModeDashedHorizontal = 100,
  kPenModeDashedVertical = 101,
  kPenModeDashed = 102,
  kPenModeDottedVertical = 200,
  kPenModeDotted = 201,
};

// Font kinds of the program's own families.
enum : int16_t {
  kFontKindOther = 0,
  kFontKindTamberin = 1,
  kFontKindCorvessa = 2,
  kFontKindOlvanis = 3,
  kFontKindScrivel = 4,
  kFontKindOrthane = 5,
  kFontKindQubrith = 6,
  kFontKindFennari = 7,
};

// A picture a render can draw (an image of the toolkit side).
class TBitmapSource : public TObj {
 public:
  virtual int32_t Width() const = 0;
  virtual int32_t Height() const = 0;
};

// What the drawing surface fills with: a colour at an opacity, or a hatch
// pattern (kinds 0..5, opaque) in that colour.
struct TBrushSpec {
  TColorRef color = 0;
  float alpha = 1;
  int32_t hatch = -1;
  bool operator==(const TBrushSpec&) const = default;
};

enum class EStrokeDash : uint8_t { kSolid, kDashed, kDotted };

struct TPenSpec {
  TBrushSpec brush;
  float width = 1;
  EStrokeDash dash = EStrokeDash::kSolid;
};

struct TGradientStop {
  float position = 0;
  TColorRef color = 0;
  float alpha = 1;
};

// The drawing surface a render draws on, in view units. The toolkit side
// implements it for its targets (render_qt.h); a render without one keeps its
// state and measures text but draws nothing.
class TRenderDevice : public TObj {
 public:
  // Starts drawing; false when the surface cannot be drawn on.
  virtual bool Begin() = 0;
  // Ends drawing; rect (view units) is what may have changed.
  virtual void End(const TRect& changed) = 0;
  virtual bool IsActive() const = 0;
  // Saves the surface state (clip, transform); answers the new depth, from 1.
  virtual int32_t Save() = 0;
  // Undoes the saves down to below depth.
  virtual void RestoreTo(int32_t depth) = 0;
  virtual void LogicalSize(int32_t& width, int32_t& height) const = 0;
  virtual double DevicePixelRatio() const = 0;
  // Intersects the clip with a rectangle (replace: sets it).
  virtual void ClipRect(const BWRect& r, bool replace) = 0;
  virtual void ClipPath(TPath& path) = 0;
  // Rotation around a point, degrees clockwise on the screen; 0 = none.
  virtual void SetRotation(const PointF& center, double angle) = 0;
  virtual void FillRect(const BWRect& r, const TBrushSpec& brush) = 0;
  virtual void StrokeRect(const BWRect& r, const TPenSpec& pen) = 0;
  virtual void FillEllipse(const BWRect& r, const TBrushSpec& brush) = 0;
  virtual void StrokeEllipse(const BWRect& r, const TPenSpec& pen) = 0;
  virtual void DrawLine(const PointF& from, const PointF& to, const TPenSpec& pen) = 0;
  virtual void FillPath(TPath& path, const TBrushSpec& brush) = 0;
  virtual void StrokePath(TPath& path, const TPenSpec& pen) = 0;
  virtual void FillGradient(const BWRect& r, const PointF& from, const PointF& to,
                            const std::vector<TGradientStop>& stops, bool repeat) = 0;
  // The source drawn at exactly width x height device pixels into r.
  virtual void DrawBitmap(const BWRect& r, const TBitmapSource& source, int32_t width,
                          int32_t height, float opacity) = 0;
  // Text with the top-left of its first line at topLeft; lines wrap at
  // maxWidth.
  virtual void DrawText(TFontFace& face, const std::u16string& text, const PointF& topLeft,
                        float maxWidth, TColorRef color, float alpha) = 0;
  // The glyph outlines of one line stroked, built right to left when asked.
  virtual void StrokeTextOutline(TFontFace& face, const std::u16string& text,
                                 const PointF& topLeft, bool rightToLeft, const TPenSpec& pen) = 0;
  virtual TColorRef PenColor() const = 0;
};

// One drawing state.
class TRenderState : public TObj {
 public:
  TRenderState();
  // Copies every field but the clip kinds; shares the cached font.
  explicit TRenderState(const TRenderState& source, int /*copyTag*/);
  ~TRenderState() override;
  std::string ClassName() const override { return "TRenderState"; }

  TColorRef fPenColor = 0;
  TColorRef fFillColor = 0x808080;
  TColorRef fTextColor = 0;
  TColorRef fBackColor = 0xFFFFFF;
  std::string fFontName;
  float fFontSize = 10;
  uint8_t fFontStyle = 0;
  float fPenSize = 1;
  float fPenOpacity = 1;
  float fFillOpacity = 1;
  int32_t fSavedDC = 0;
  TCachedFont* fCachedFont = nullptr;  // owned by the font cache
  std::unique_ptr<std::vector<bool>> fClipKinds;  // true = a path clip
  BWRect fClipRect;
};

// What PaintGradient draws.
class TGradientInfo : public TObj {
 public:
  RGBColor fStartColor;
  RGBColor fMiddleColor;
  RGBColor fEndColor;
  Rect fRect;
  int16_t fAngle = 0;
  float fStartOpacity = 1;
  float fMiddleOpacity = 1;
  float fEndOpacity = 1;
  bool fThreeColor = false;
  bool fClip = false;
  bool fRepeat = false;
};

class TRender : public TObj {
 public:
  TRender();
  // A window's render (owner may be nil for native controls).
  TRender(TNativeWindow* window, TObj* owner);
  ~TRender() override;
  std::string ClassName() const override { return "TRender"; }

  // The toolkit target drawn into (borrowed; render_qt.h). Setting it ends
  // any drawing.
  void SetTarget(TRenderTarget* target);
  TRenderTarget* GetTarget() const { return fTarget; }
  // The surface behind the target (owned); nil without one.
  void SetDevice(std::unique_ptr<TRenderDevice> device);
  TRenderDevice* GetDevice() const { return fDevice.get(); }
  TNativeWindow* fTheWindow = nullptr;
  TObj* fOwner = nullptr;

  // Paint cycle: updateRect in view units.
  void BeginPaint(const Rect& updateRect);
  void EndPaint();
  bool InPaintCycle() const;

  // Locks.
  virtual void LockDrawing(bool lock);
  void BeginDrawing() { LockDrawing(true); }
  void EndDrawing() { LockDrawing(false); }
  bool AcquireDC();
  void ReleaseWindowDC();
  bool HasDC() const;
  int32_t LockCount() const { return fLockCount; }
  // How often a drawing surface was acquired (each AcquireDC that began one).
  int32_t SurfaceAcquisitions() const;

  // State stack.
  void SaveState();
  void RestoreState();
  void GetClipRectF(BWRect& r) const;
  const TRenderState& CurrentState() const { return *fState; }
  size_t StateDepth() const { return fStateStack.size(); }

  // Bounds, scale and coordinates.
  virtual void GetDrawingBounds(Rect& r);
  virtual int32_t GetScaleFactor();
  // The update rectangle of the paint cycle (controls set their bounds).
  void SetDrawingRect(const TRect& r) { fDrawingRect = r; }
  const TRect& GetDrawingRect() const { return fDrawingRect; }
  void GlobalToLocal(Point& p);
  void LocalToGlobal(Point& p);
  void GlobalToLocalRect(Rect& r);
  void LocalToGlobalRect(Rect& r);
  void GlobalToLocalRectF(BWRect& r);
  void LocalToGlobalRectF(BWRect& r);

  // Caret, kept for the window to show.
  void ShowCaret(int16_t height);
  void HideCaret();
  void SetCaretRect(const BWRect& caret, const BWRect& clip);
  bool CaretShown() const { return fCaretShown; }
  bool CaretVisible() const { return fCaretVisible; }
  int16_t CaretHeight() const { return fCaretHeight; }
  Point CaretPosition() const { return fCaretPos; }

  // Window shape: the rounded rectangle (view units, at 0,0) the owner's
  // window takes.
  void SetRoundWindowShape(const Rect& r);
  bool HasWindowShape() const { return fHasWindowShape; }
  Rect WindowShape() const { return fWindowShape; }

  // Shadow settings (recorded only). Both setters take the vertical offset as
  // given: down is positive.
  void SetShadow(float offsetH, float offsetV, float blur, float opacity);
  void SetShadowWithColor(const RGBColor& color, float offsetH, float offsetV, float blur,
                          float opacity);
  void ClearShadow() { fShadowOn = false; }
  bool ShadowOn() const { return fShadowOn; }
  float ShadowOffsetH() const { return fShadowOffsetH; }
  float ShadowOffsetV() const { return fShadowOffsetV; }
  float ShadowBlur() const { return fShadowBlur; }
  uint32_t ShadowColor() const { return fShadowColor; }  // 0xAARRGGBB

  // Kept for callers; nothing to do here.
  void SetTextSmoothing(bool) {}
  void SetLineSmoothing(bool) {}
  void BracketDrawing(bool) {}
  void FlushDrawing() {}
  void NoteDrawRect(const BWRect&) {}
  void NoteTextRect(const BWRect&, const BWRect&, bool) {}
  void FlushText() {}

  // Colours, pens and brushes.
  void SetForeColor(const RGBColor& c);
  void GetForeColor(RGBColor& c) const;
  // The pen alone (lines and frames); SetForeColor sets it with the fill and text.
  void SetPenColor(const RGBColor& c);
  void GetPenColor(RGBColor& c) const;
  void ForeColorFromDC();
  void SetBackColor(const RGBColor& c);
  void SetPenSize(float width, float height);
  void SetHairline() { SetPenSize(0.5f, 0.5f); }
  void PenNormal();
  void SetPenMode(int16_t mode);
  int16_t GetPenMode() const { return fPenMode; }
  void SetAlpha(bool pen, float opacity);
  float GetPenWidth();
  void DropPenCache();
  void DropFillBrush();
  void DropTextBrush();
  void DropBackBrush();
  // How many brushes and pens were built (to see that caches hold).
  int32_t BrushBuilds() const;

  // Pen position and lines.
  void MoveTo(float h, float v);
  void Move(float dh, float dv);
  void LineTo(float h, float v);
  void Line(float dh, float dv);
  void GetPenPoint(PointF& p) const;
  float GetPenH() const { return fPen.h; }
  PointF PenPosition() const { return fPen; }
  virtual void DoDrawLine(float h1, float v1, float h2, float v2);

  // Shapes.
  virtual void DoPaintOval(const Rect& r);
  virtual void DoFrameOval(const Rect& r);
  virtual void DoPaintArc(const Rect& r, float startAngle, float endAngle);
  virtual void DoFrameArc(const Rect& r, float startAngle, float endAngle);
  virtual void DoPaintRect(const Rect& r);
  virtual void DoFrameRect(const Rect& r);
  virtual void DoEraseRect(const Rect& r);
  void PaintRectF(const BWRect& r);
  void FrameRectF(const BWRect& r);
  void EraseRectF(const BWRect& r);
  void FillRoundRect(const Rect& r, int16_t cornerSize, int16_t secondSize, uint8_t corners,
                     bool fill);
  void FrameRoundRect(const Rect& r, int16_t cornerSize, int16_t secondSize, uint8_t corners);

  // Paths.
  virtual TPath* NewPath();
  TPath* GetPath();
  void AddRectToPath(const Rect& r);
  void AddRoundRectToPath(const Rect& r, int16_t cornerSize, uint8_t corners, bool fill,
                          bool reverse);
  void AddPath(TPath* path);
  virtual void DrawPath(bool fill, bool frame);
  void FramePath() { DrawPath(false, true); }
  void FillPath() { DrawPath(true, false); }
  virtual void DisposePath();
  void ResetPathAutoDispose();
  void SetPathAutoDispose(bool on) { fAutoDisposePath = on; }
  bool HasPath() const { return fPath != nullptr; }
  void SavePath();
  void OffsetSavedPath(float dh, float dv);
  void RestorePath();

  // Gradient and picture.
  virtual void PaintGradient(TGradientInfo& info);
  virtual void DrawPicture(const Rect& r, const TBitmapSource* source, float opacity);

  // Clipping; undone by the matching RestoreState.
  virtual void ClipRectF(const BWRect& r);
  void ClipRect(const Rect& r);
  virtual void ClipToPath();

  // Rotation around a point, degrees, clockwise on the screen; 0 = none.
  virtual void SetRotation(const PointF& center, double angle);

  // Fonts.
  void SetFont(const std::string& name, uint8_t style, float size);
  void SetFontNameAndSize(const std::string& name, float size);
  void SetFontName(const std::string& name);
  void SetFontSize(float size);
  void SetFontStyle(uint8_t style);
  void SetDefaultFont();
  void SetLargeDefaultFont();
  void SetCachedFont(TCachedFont* font);
  const std::string& GetFontName() const;
  float GetFontSize() const;
  uint8_t GetFontStyle() const;
  void GetFontInfo(float& ascent, float& descent, float& leading);
  TCachedFont* RealizeFont();
  int16_t FontKind() const { return fFontKind; }
  // How often the font cache was asked (the state keeps its font otherwise).
  int32_t FontLookups() const { return fFontLookups; }
  bool UnderlineOn() const { return fUnderline; }
  bool OutlineOn() const { return fOutline; }
  bool TextShadowOn() const { return fTextShadow; }

  // Byte strings given to the byte-string text operations are not MacRoman.
  void SetNonMacRomanText(bool on) { fNonMacRoman = on; }
  bool NonMacRomanText() const { return fNonMacRoman; }
  void SetCharExtra(int16_t extra) { fCharExtra = extra; }
  int16_t GetCharExtra() const { return fCharExtra; }

  // Measuring, in view units.
  virtual void LayoutText(const std::u16string& text, float& width, float& height,
                          float maxWidth, float maxHeight, bool draw);
  virtual void DrawTextRun(const std::u16string& text, float& width, float& height, bool draw);
  void MeasureText(const std::u16string& text, float& width, float& height);
  void MeasureTextBox(const std::u16string& text, int32_t& width, int32_t& height,
                      float maxWidth, float maxHeight);
  void MeasureTextInt(const std::u16string& text, int32_t& width, int32_t& height);
  float TextWidthF(const std::u16string& text);
  int32_t TextWidth(const std::u16string& text);
  int32_t TextWidthAnsi(const std::string& text);
  // first is 1-based.
  int32_t TextWidthAnsiPart(const std::string& text, int32_t first, int32_t count);
  float MacRomanTextWidthF(const std::string& text);
  int32_t CharWidth(uint8_t macRomanChar);
  // count bytes of data from start (0-based); unicode: the bytes are UTF-16
  // code units in the machine's order.
  float CharArrayTextWidthF(std::string_view data, int32_t start, int32_t count, bool unicode);
  int32_t CharArrayTextWidth(std::string_view data, int32_t start, int32_t count, bool unicode);

  // Truncation with an ellipsis.
  void TruncateText(float maxWidth, std::u16string& text);
  void TruncateTextAnsi(float maxWidth, std::string& text);

  // Drawing text: the start point is the left end of the baseline; positive
  // angles (degrees) turn the text counter-clockwise around it. The pen ends
  // at the start point moved right by the (unrotated) width.
  void DrawText(const std::u16string& text, const Point& start, double angle = 0);
  void DrawAnsiText(const std::string& text, const Point& start, double angle = 0);
  void DrawTextAtF(const std::u16string& text, const PointF& start, double angle = 0);
  void DrawAnsiTextAtF(const std::string& text, const PointF& start, double angle = 0);
  void DrawTextAtPen(const std::u16string& text, double angle = 0);
  void DrawAnsiTextAtPen(const std::string& text, double angle = 0);
  // The common core: at is nil for the pen position; extraUnderline > 0 adds a
  // line that far below the baseline.
  void DrawCharArrayText(std::string_view data, int32_t start, int32_t count, bool unicode,
                         const PointF* at, double angle, float extraUnderline);

 protected:
  void DrawUText(std::u16string text, const PointF* at, double angle, float extraUnderline);
  std::u16string DecodeBytes(std::string_view bytes) const;

  bool fCaretShown = false;
  bool fCaretVisible = false;
  int16_t fCaretHeight = 0;
  Point fCaretPos;
  PointF fPen;
  int32_t fLockCount = 0;
  TRenderState* fState;
  std::vector<TRenderState*> fStateStack;
  TPath* fPath = nullptr;
  TPath* fSavedPath = nullptr;
  float fPenWidth = 0;
  int16_t fPenMode = 0;
  int16_t fFontKind = 0;
  int16_t fCharExtra = 0;
  bool fUnderline = false;
  bool fOutline = false;
  bool fTextShadow = false;
  bool fShadowOn = false;
  bool fNonMacRoman = false;
  bool fAutoDisposePath = true;
  float fShadowOffsetH = 0;
  float fShadowOffsetV = 0;
  float fShadowBlur = 0;
  uint32_t fShadowColor = 0x7F808080;
  TRect fDrawingRect;
  bool fHasWindowShape = false;
  Rect fWindowShape;
  int32_t fFontLookups = 0;

 private:
  TBrushSpec FillBrush();
  TColorRef TextColor() const;
  TPenSpec StrokePen();
  TPenSpec StrokePenWith(const TBrushSpec& brush, float width);
  void NoteClip(bool path, const BWRect& bounds);

  TRenderTarget* fTarget = nullptr;
  std::unique_ptr<TRenderDevice> fDevice;
  bool fInPaint = false;
  int32_t fDeviceSaves = 0;
  int32_t fAcquisitions = 0;
  int32_t fBrushBuilds = 0;
  bool fHasFillBrush = false;
  TBrushSpec fFillBrush;
  const TFontFace* fDeviceFace = nullptr;
};

// Names the render replaces by the interface default.
std::string MapFontName(const std::string& name);
// A family with a style name ("Lato Bold") to a specification; specifications
// and unknown names come back unchanged.
void FontNameToSpec(const std::string& name, std::string& spec);

// Byte texts: MacRoman, or with nonMacRoman UTF-8 when valid and MacRoman
// otherwise. Measuring and drawing both decode through here.
std::u16string DecodeRenderBytes(std::string_view bytes, bool nonMacRoman);
// Encodes back the way DecodeRenderBytes decoded.
std::string EncodeRenderBytes(const std::u16string& text, std::string_view original,
                              bool nonMacRoman);
// Outlines run right to left when the text's last character is Hebrew, Syriac
// or Arabic (U+0590..U+074F, U+25E6, U+FB20..U+FDFF).
bool IsRightToLeftForOutline(const std::u16string& text);

// The six shared interface fonts: small caption 11 plain/bold, caption 13
// plain/bold, caption 7 plain/bold. Realised once at start-up.
struct TSystemFonts {
  TCachedFont* small = nullptr;
  TCachedFont* smallBold = nullptr;
  TCachedFont* large = nullptr;
  TCachedFont* largeBold = nullptr;
  TCachedFont* tiny = nullptr;
  TCachedFont* tinyBold = nullptr;
};
extern TSystemFonts gSystemFonts;
void InitSystemFonts();

void RenderIdle();
