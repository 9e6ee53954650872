#include "panes/panetext/text_pictures.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "foundation/setting_descriptors.h"
#include "foundation/settings_cache.h"
#include "foundation/string_arrays.h"
#include "foundation/text_sizes_colours.h"
#include "framework/application/application.h"
#include "framework/modules/obj_cache.h"
#include "framework/records/hyper_pict.h"
#include "modules/text/proto_version.h"
#include "modules/tools/helps_display_list.h"
#include "modules/tools/helps_version.h"
#include "platform/data/byte_buffer.h"
#include "platform/drawing/palette_colours.h"
#include "platform/drawing/render.h"
#include "platform/images/pictures.h"
#include "settings/records/pane_display_rec.h"
#include "text/layout/text_object.h"
#include "text/user/text_group.h"
#include "text/user/text_rows.h"

namespace {

int32_t RoundPicture(double value) { return RoundSingleToInt(value); }

bool HasPreviews(const THelpsVersion* tool) {
  return tool != nullptr && tool->fHasSecondPictures && tool->fDisplayList != nullptr;
}

// A picture's bounds for fitting; a missing or empty picture counts as 10 x 10.
void FittingBounds(TQuorvaPic* picture, int32_t& width, int32_t& height) {
  width = height = 10;
  if (picture == nullptr || !picture->HasImage()) return;
  const Rect b = picture->GetBounds();
  if (b.right - b.left > 0 && b.bottom - b.top > 0) {
    width = b.right - b.left;
    height = b.bottom - b.top;
  }
}

Rect RectOf(int32_t left, int32_t top, int32_t right, int32_t bottom) {
  Rect r;
  r.left = static_cast<int16_t>(std::clamp(left, -32768, 32767));
  r.top = static_cast<int16_t>(std::clamp(top, -32768, 32767));
  r.right = static_cast<int16_t>(std::clamp(right, -32768, 32767));
  r.bottom = static_cast<int16_t>(std::clamp(bottom, -32768, 32767));
  return r;
}

TQuorvaPic* MissingPicture() {
  return gQuorvaPicCache != nullptr ? gQuorvaPicCache->GetIcon(kMissingPictureIcon, false, kMissingPictureIconSet)
                                    : nullptr;
}

// A shadow cast by a triangle along one edge of the frame.
void DrawEdgeShadow(TRender& render, const Rect& r, bool top, float offset, int32_t reach) {
  render.SaveState();
  render.SetShadow(0, offset, 5, 0.2f);
  render.DisposePath();
  const float edge = top ? r.top : r.bottom;
  const float inner = top ? edge + reach : edge - reach;
  render.MoveTo(r.left, edge);
  render.LineTo(r.right, edge);
  render.LineTo((r.left + r.right) / 2.0f, inner);
  render.LineTo(r.left, edge);
  render.FillPath();
  render.DisposePath();
  // The shadow is no part of the saved state.
  render.ClearShadow();
  render.RestoreState();
}

}  // namespace

void PictureBoxForSizeCode(int32_t sizeCode, int32_t& width, int32_t& height) {
  width = height = 0;
  if (sizeCode < 2) return;
  const int32_t shift = std::min<int32_t>(sizeCode, kLargestPictureSizeCode) - 2;
  width = 24 << shift;
  height = 16 << shift;
}

// ---- tool pictures -------------------------------------------------------------------

void GetToolPictureBox(THelpsVersion* tool, THyperPictRec& rec, int16_t fontSize, bool& lineSize, bool& noCount,
                       int32_t& width, int32_t& height, int16_t& sizeCode) {
  lineSize = noCount = false;
  if (rec.doThumbSizeScaling) {
    height = 2 * fontSize;
    width = 3 * fontSize;
    lineSize = true;
  } else {
    if (sizeCode < 1) sizeCode = 3;
    if (rec.forceMaxThumbsize) sizeCode = 5;
    noCount = rec.theAspectRatio < 1;
    width = height = 0;
    if ((sizeCode >= 2 && sizeCode <= 7) || rec.theAspectRatio >= 1) {
      PictureBoxForSizeCode(sizeCode, width, height);
      if (sizeCode >= 2 && HasPreviews(tool)) {
        Rect bounds;
        GetToolPictureBounds(tool, rec, bounds, sizeCode);
        const int32_t w = bounds.right - bounds.left, h = bounds.bottom - bounds.top;
        // A picture that does not load keeps the box, so its placeholder shows.
        if (w > 0 && h > 0) {
          if (h < height || sizeCode == 7) height = h;
          if (w < width || sizeCode == 7) width = w;
        }
      }
    }
    if (rec.theAspectRatio >= 2 && sizeCode >= 3) {
      const double root = std::sqrt(static_cast<double>(rec.theAspectRatio));
      height = RoundPicture(height / root);
      width = RoundPicture(width * root);
    }
  }
  if (rec.maxWidth > 0 && rec.maxWidth < width) {
    height = RoundPicture(height * rec.maxWidth / width);
    width = RoundPicture(rec.maxWidth);
  }
}

void GetToolPictureBounds(THelpsVersion* tool, THyperPictRec& rec, Rect& bounds, int16_t sizeCode) {
  bounds = Rect{};
  if (rec.thePicture == nullptr && tool != nullptr && tool->fDisplayList != nullptr) {
    bool err = false;
    std::unique_ptr<TQuorvaPic> picture = HasPreviews(tool) && sizeCode <= 5
                                              ? tool->fDisplayList->ReadSecondPicture(rec.thePictNum, err)
                                              : tool->fDisplayList->ReadPicture(rec.thePictNum, err, false);
    if (!err && picture != nullptr) rec.thePicture = picture.release();
  }
  if (rec.thePicture != nullptr && rec.thePicture->HasImage()) bounds = rec.thePicture->GetBounds();
}

void DrawToolPictureAtPen(THelpsVersion* tool, TRender& render, THyperPictRec& rec, bool leftAlign, bool lineSize,
                          bool noCount, int32_t width, int32_t height, int16_t sizeCode) {
  const int32_t drop = lineSize ? RoundPicture(height * 0.25) : 0;
  PointF pen;
  render.GetPenPoint(pen);
  const int32_t left = RoundPicture(pen.h), bottom = RoundPicture(pen.v) + drop;
  const Rect r = RectOf(left, bottom - height, left + width, bottom);
  if (noCount) {
    if (sizeCode == 2) {
      if (TQuorvaPic* missing = MissingPicture()) missing->Draw(r, &render);
      return;
    }
    if (sizeCode < 3 || sizeCode > 7) return;
    lineSize = false;
  }
  DrawToolPicture(render, tool, rec, leftAlign, lineSize, true, r, sizeCode);
}

void DrawToolPicture(TRender& render, THelpsVersion* tool, THyperPictRec& rec, bool leftAlign, bool lineSize,
                     bool framed, const Rect& r, int16_t sizeCode) {
  Rect bounds;
  GetToolPictureBounds(tool, rec, bounds, sizeCode);
  if (rec.thePicture == nullptr || !rec.thePicture->HasImage()) {
    ReleasePicture(rec.thePicture);
    rec.thePicture = MissingPicture();
    if (rec.thePicture != nullptr) rec.thePicture->Draw(r, &render);
    return;
  }
  DrawPictureInText(render, sizeCode, rec.thePicture, leftAlign, lineSize, framed, r);
}

// ---- fitting and drawing -------------------------------------------------------------

void FitPictureInText(int16_t sizeCode, int32_t pictureWidth, int32_t pictureHeight, bool leftAlign, bool lineSize,
                      bool framed, const Rect& r, TPictureFit& fit) {
  fit = TPictureFit{};
  if (pictureWidth <= 0 || pictureHeight <= 0) pictureWidth = pictureHeight = 10;
  int32_t left = r.left, top = r.top, right = r.right, bottom = r.bottom;
  const int32_t mat = std::clamp(RoundPicture(0.06 * (bottom - top)), 4, 20);
  if (framed && mat < bottom - top && mat < right - left) {
    fit.framed = true;
    fit.mat = mat;
    left += mat, top += mat, right -= mat, bottom -= mat;
  }
  fit.inner = RectOf(left, top, right, bottom);
  const double width = right - left, height = bottom - top;
  if (width <= 0 || height <= 0) return;
  const double pw = pictureWidth, ph = pictureHeight;
  BWRect p{static_cast<float>(left), static_cast<float>(right), static_cast<float>(top), static_cast<float>(bottom)};
  if (sizeCode >= 7) {
    const double a = pw / ph, ratio = width / height;
    if (a >= ratio) {
      p.top = static_cast<float>(bottom - height * ratio / a);
    } else {
      const double w = width * a / ratio;
      p.left = leftAlign ? static_cast<float>(left) : static_cast<float>(left + (width - w) / 2);
      p.right = static_cast<float>(p.left + w);
    }
  } else if (!lineSize) {
    const double sH = height / ph, sW = width / pw;
    if (sH < sW) {
      const double w = pw * sH;
      p.left = static_cast<float>(left + (width - w) / 2);
      p.right = static_cast<float>(p.left + w);
    } else {
      const double h = ph * sW;
      p.top = static_cast<float>(top + (height - h) / 2);
      p.bottom = static_cast<float>(p.top + h);
    }
  }
  fit.picture = p;
}

void DrawPictureInText(TRender& render, int16_t sizeCode, TQuorvaPic* picture, bool leftAlign, bool lineSize,
                       bool framed, const Rect& r) {
  int32_t pw = 0, ph = 0;
  FittingBounds(picture, pw, ph);
  TPictureFit fit;
  FitPictureInText(sizeCode, pw, ph, leftAlign, lineSize, framed, r, fit);
  const bool simpleFrame = GetBoolSetting(kSettingUseSimplePictureFrame);
  const int32_t height = r.bottom - r.top;
  render.SaveState();
  if (fit.framed && !simpleFrame) {
    const int32_t half = RoundPicture(0.05 * height) / 2;
    const int32_t reach = RoundPicture(0.3 * height);
    DrawEdgeShadow(render, r, true, static_cast<float>(-half), reach);
    DrawEdgeShadow(render, r, false, static_cast<float>(half), reach);
    RGBColor fill, frame;
    GetColorCodeRGB(13, fill);
    GetLightenedPaletteColor(2, frame, 3);
    render.SetForeColor(fill);
    render.DoPaintRect(r);
    render.SetForeColor(frame);
    render.DoFrameRect(r);
  }
  const BWRect& p = fit.picture;
  if (picture != nullptr && p.right > p.left && p.bottom > p.top) {
    // The fitted rectangle can only shrink the box, never reach past it.
    BWRect clip{std::max<float>(p.left, r.left), std::min<float>(p.right, r.right), std::max<float>(p.top, r.top),
                std::min<float>(p.bottom, r.bottom)};
    render.ClipRectF(clip);
    picture->DrawF(p, &render);
  }
  render.RestoreState();
  if (fit.framed && simpleFrame && p.right > p.left) {
    RGBColor frame;
    GetLightenedPaletteColor(1, frame, 3);
    render.SaveState();
    render.SetLineSmoothing(false);
    render.SetForeColor(frame);
    render.FrameRectF(BWRect{p.left - 1, p.right, p.top - 1, p.bottom});
    render.SetLineSmoothing(true);
    render.RestoreState();
  }
}

// ---- pictures embedded in notes ------------------------------------------------------

void GetNotePictureBytes(const TNotePictureTable& row, int32_t position, int32_t pictureNum, bool& failed,
                         TByteBuffer*& buffer, bool large) {
  failed = false;
  buffer = nullptr;
  size_t unit = 0;  // 0-based
  while (unit + 1 < row.unitStarts.size() && row.unitStarts[unit + 1] <= position) ++unit;
  const int64_t before = unit < row.picturesBefore.size() ? row.picturesBefore[unit] : 0;
  const int64_t index = int64_t{pictureNum} + (large ? 1 : 0) + before;
  const int32_t count = row.PictureCount();
  if (index < 1 || index > count) return;
  const int64_t offset = row.offsets[static_cast<size_t>(index - 1)];
  const int64_t end = index < count ? row.offsets[static_cast<size_t>(index)] : row.total;
  const int64_t size = end - offset;
  // A damaged table can name bytes the row does not hold.
  if (size < 1 || offset < 0 || offset + size > static_cast<int64_t>(row.data.size())) {
    failed = true;
    return;
  }
  buffer = new TByteBuffer(static_cast<int32_t>(size));
  std::copy_n(row.data.begin() + offset, size, buffer->GetData());
}

void GetNotePictureBox(const TNotePictureTable* row, THyperPictRec& rec, int16_t& sizeCode, int32_t& width,
                       int32_t& height) {
  if (sizeCode < 1) sizeCode = 4;
  PictureBoxForSizeCode(sizeCode, width, height);
  if (rec.thePicture == nullptr && row != nullptr) {
    bool failed = false;
    TByteBuffer* bytes = nullptr;
    GetNotePictureBytes(*row, rec.theCharPos, rec.thePictNum, failed, bytes, sizeCode > 5);
    if (!failed && bytes != nullptr) {
      rec.thePicture = new TQuorvaPic();
      rec.thePicture->LoadFromBuffer(bytes);
    }
  }
  int32_t pw = 0, ph = 0;
  FittingBounds(rec.thePicture, pw, ph);
  if (height > 0) width = std::min(width, RoundPicture(static_cast<double>(pw) * height / ph));
  if (width > 0) height = std::min(height, RoundPicture(static_cast<double>(ph) * width / pw));
}

void GetNotePictureInfo(TUserTextGrp* group, TText* text, THyperPictRec& rec, int32_t& width, int32_t& height,
                        int16_t& sizeCode, const TPaneDisplayRec* display) {
  sizeCode = display != nullptr ? display->hyperpictdisplay : 0;
  width = height = 0;
  if (group == nullptr || text == nullptr) return;
  for (int32_t n = 1; n <= group->RowCount(); ++n) {
    TMultiText* row = group->Row(n);
    if (row == nullptr) continue;
    bool holds = false;
    for (int32_t column = 1; column <= row->fTextCount && !holds; ++column) holds = row->Text(column) == text;
    if (!holds) continue;
    const auto* pictures = dynamic_cast<const TNotePictureRow*>(row);
    GetNotePictureBox(pictures != nullptr ? pictures->GetNotePictures() : nullptr, rec, sizeCode, width, height);
    return;
  }
}

// ---- font lists and sizes ------------------------------------------------------------

void AddModuleFontNames(const TProtoVersion* module, const std::string& styleFontName, TStrArray* names) {
  if (names == nullptr) return;
  names->Add(styleFontName);
  names->Add("Olvanis");
  names->Add("Scrivel");
  if (module == nullptr) return;
  struct ScriptFont {
    int16_t language;
    const char* font;
  };
  static constexpr ScriptFont kScriptFonts[] = {{2, "Corvessa"}, {3, "Tamberin"}, {10, "Orthane"},
                                                {6, "Qubrith"},  {7, "Fennari"},  {8, "Tobrenn"}};
  for (const ScriptFont& script : kScriptFonts) {
    if (module->UsesLanguage(script.language)) names->Add(script.font);
  }
}

void StepFontSize(int16_t step, float& size) {
  if (step <= 0) step = 4;
  int32_t current = 0;
  GetStepForFontSize(RoundPicture(size), current);
  const int32_t wanted = std::clamp<int32_t>(current + (step - 4), 1, 19);
  if (wanted == current) return;
  int32_t points = 0;
  GetFontSizeForStep(wanted, points);
  size = static_cast<float>(points);
}
