#include "windows/picture/picture_doc.h"

#include <algorithm>
#include <cmath>

#include "app/core/registries.h"
#include "app/sessions/session_records.h"
#include "documents/workspace/workspace.h"
#include "framework/application/application.h"
#include "framework/documents/window.h"
#include "foundation/setting_descriptors.h"
#include "foundation/settings_cache.h"
#include "foundation/text_sizes_colours.h"
#include "platform/data/style_records.h"
#include "platform/fonts/system_font.h"
#include "text/layout/text_object.h"
#include "text/user/user_text.h"
#include "text/user/user_text_utils.h"
#include "foundation/debug_log.h"
#include "foundation/text_convert.h"
#include "framework/services/alert_routing.h"
#include "platform/data/byte_buffer.h"
#include "platform/drawing/render.h"
#include "controls/control_factory.h"
#include "platform/data/dialog_items.h"
#include "platform/windows/cursors.h"
#include "framework/documents/item_operations.h"
#include "platform/drawing/themed_painting.h"
#include "platform/files/file_types.h"
#include "platform/files/file.h"
#include "platform/files/file_fields.h"
#include "platform/images/pictures.h"
#include "platform/services/clipboard.h"
#include "platform/text/text_services.h"
#include "windows/picture/picture_doc_record.h"
#include "windows/picture/picture_geometry.h"
#include "windows/picture/picture_navigation.h"
#include "windows/text/text_editing.h"

TPictureScreenRectHook gPictureScreenRectHook = nullptr;
TPictureLinkSourceHook gPictureLinkSourceHook = nullptr;
TNotePictureLinkSourceHook gNotePictureLinkSourceHook = nullptr;

namespace {

// The alert of a damaged workspace record (list 7008, damaged file).
constexpr int16_t kDamagedPictureAlertList = 7008;
constexpr int16_t kDamagedPictureAlertIndex = 3;
constexpr int32_t kDetachedMargin = 30;

Rect ScreenRectAt(Point p) {
  return gPictureScreenRectHook != nullptr ? gPictureScreenRectHook(p) : Rect{0, 0, 768, 1024};
}

}  // namespace

TPictureDoc::TPictureDoc(TQuorvaModel* owner, TQuorvaPic* picture, bool detached, bool fullScreen, TDocument* source)
    : TProtoPictDoc(owner, kPictureDocKind, 0),
      fPicture(picture),
      fSourceDoc(source),
      fDetached(detached),
      fFullScreen(fullScreen) {
  if (fDetached) fWindowRect = GetDefaultPictureRect();
  FitPicture(true, false);
  if (fDetached) fWindowRect = DetachedWindowRect();
  UpdateScrollRanges();
  MakeCaption();
}

TPictureDoc::~TPictureDoc() {
  if (fPicture != nullptr) fPicture->FreeIfNotCached();
  fPicture = nullptr;
  delete fMainText;
  fMainText = nullptr;
}

void TPictureDoc::MakeCaption() {
  std::string font;
  GetSystemFontName(font);
  int32_t size = 12;
  GetFontSizeForStep(4, size);
  const Rect r = CaptionRect();
  auto* text = new TUserText();
  text->Init(this, GetView(), BWRect{float(r.left), float(r.right), float(r.top), float(r.bottom)}, font,
             static_cast<int16_t>(size), RGBColor{}, false);
  // The detached form's caption stands under the picture with double lines.
  if (fDetached && text->fText != nullptr) text->fText->fLineSpacing = 200;
  fMainText = text;
}

TText* TPictureDoc::CaptionText() const { return fMainText != nullptr ? fMainText->fText.get() : nullptr; }

std::string TPictureDoc::CaptionChars() const {
  TText* text = CaptionText();
  return text != nullptr ? text->GetText() : std::string();
}

namespace {

TIconItemInfo* PictureButton(const char* name, int16_t icon, int16_t width, int16_t height, int16_t help) {
  auto* info = new TIconItemInfo();
  info->fName = name;
  info->fIconNum = icon;
  info->fWidth = width;
  info->fHeight = height;
  info->SetTitleRef(kPictureButtonHelpList, help);
  return info;
}

// Against the reference item's side, centred on the other axis.
void PlaceBeside(TControlItemInfo* info, int16_t item, int32_t side, int16_t gap) {
  info->fPlaceItem = item;
  info->fSide = side;
  info->fAlign = 0;
  info->fOffsetH = gap;
}

// Inside the view against one side, centred on the other axis.
void PlaceInside(TControlItemInfo* info, int32_t side, int16_t gap) {
  info->fSide = side;
  info->fInside = true;
  info->fAlign = 0;
  info->fOffsetH = gap;
}


}  // namespace

TControlItemInfo* TPictureDoc::GetItemInfo(int16_t item) {
  TControlItemInfo* info = nullptr;
  const bool vertical = IsBarShown(false);
  const bool horizontal = IsBarShown(true);
  switch (item) {
    case kZoomOutButtonItem:
      info = fDetached ? PictureButton("zoomOutBtn", 651, 20, 20, 6) : PictureButton("zoomOutBtn", 19, 20, 20, 6);
      if (fDetached) {
        PlaceBeside(info, kDetachButtonItem, kPlaceLeft, 26);
      } else {
        info->fSide = kPlaceNone;
        info->fOffsetH = 9;
        info->fOffsetV = 4;
      }
      break;
    case kZoomInButtonItem:
      info = fDetached ? PictureButton("zoomInBtn", 650, 20, 20, 1) : PictureButton("zoomInBtn", 18, 20, 20, 1);
      PlaceBeside(info, kZoomOutButtonItem, kPlaceRight, fDetached ? 3 : 9);
      break;
    case kDetachButtonItem:
      info = PictureButton("detachBtn", 641, 20, 20, 41);
      PlaceBeside(info, kFullScreenButtonItem, kPlaceLeft, 3);
      break;
    case kFullScreenButtonItem: {
      info = PictureButton("fullscreenBtn", static_cast<int16_t>(642 + (fFullScreen ? 1 : 0)), 20, 20, 42);
      // In the bottom-right corner, clear of the bars that show.
      const Rect b = fModelBounds;
      info->fSide = kPlaceNone;
      info->fOffsetH = static_cast<int16_t>(b.right - b.left - 34 - (vertical ? 16 : 0) - 20);
      info->fOffsetV = static_cast<int16_t>(b.bottom - b.top - 64 - (horizontal ? 16 : 0) - 20);
      break;
    }
    case kPriorPictureButtonItem:
      if (fDetached) {
        info = PictureButton("priorPictureBtn", 670, 52, 82, 40);
        PlaceInside(info, kPlaceLeft, 30);
      } else {
        info = PictureButton("priorPictureBtn", 1005, 20, 20, 40);
        PlaceBeside(info, kNextPictureButtonItem, kPlaceLeft, 5);
      }
      break;
    case kNextPictureButtonItem:
      if (fDetached) {
        info = PictureButton("nextPictureBtn", 671, 52, 82, 39);
        PlaceInside(info, kPlaceRight, static_cast<int16_t>(30 + (vertical ? 16 : 0)));
      } else {
        info = PictureButton("nextPictureBtn", 1006, 20, 20, 39);
        PlaceBeside(info, kRecycleButtonItem, kPlaceLeft, 10);
      }
      break;
    default:
      return TProtoPictDoc::GetItemInfo(item);
  }
  return info;
}

void TPictureDoc::LayoutAfterResize() {
  if (TQuorvaView* view = GetView()) {
    for (int16_t item : {int16_t{kFullScreenButtonItem}, int16_t{kDetachButtonItem}, int16_t{kZoomOutButtonItem},
                         int16_t{kZoomInButtonItem}, kRecycleButtonItem, int16_t{kNextPictureButtonItem},
                         int16_t{kPriorPictureButtonItem}})
      if (HasItem(view, item)) ResetItem(item, view);
  }
  if (TText* caption = CaptionText()) {
    const Rect r = CaptionRect();
    caption->fDestRect = caption->fViewRect = BWRect{float(r.left), float(r.right), float(r.top), float(r.bottom)};
    caption->MarkNeedsLayout();
  }
  UpdateScrollRanges();
}

bool TPictureDoc::CanEditText() {
  BeepOrAlert(25);
  return false;
}

void TPictureDoc::WriteToFile(TFile* file, int16_t format, bool& error) {
  if (format == 5) return;
  WriteDocumentText(this, nullptr, file, format == 2, error);
}

void TPictureDoc::DoSaveAs(int16_t format) {
  TUserText* caption = GetMainUserText();
  if (caption != nullptr && caption->IsActive() && caption->HasSelection()) {
    TTextViewController::DoSaveAs(format);
    return;
  }
  TProtoPictDoc::DoSaveAs(format);
}

void TPictureDoc::ShowPictureFrom(TQuorvaPic* picture, int32_t entryValue, int32_t pictureNumber,
                                  const std::string& moduleName, int16_t noteGroup) {
  SetSource(entryValue, pictureNumber, moduleName, noteGroup);
  ShowPicture(picture);
}

int32_t TPictureDoc::PictureWidth() const { return fPicture != nullptr ? static_cast<int32_t>(fPicture->fWidth) : 0; }
int32_t TPictureDoc::PictureHeight() const {
  return fPicture != nullptr ? static_cast<int32_t>(fPicture->fHeight) : 0;
}
int32_t TPictureDoc::ShownWidth() const { return RoundAway(PictureWidth() * double(fZoom) * fBaseScale); }
int32_t TPictureDoc::ShownHeight() const { return RoundAway(PictureHeight() * double(fZoom) * fBaseScale); }

void TPictureDoc::ShowPicture(TQuorvaPic* picture) {
  if (fPicture != nullptr) fPicture->FreeIfNotCached();
  fPicture = picture;
  FitPicture(false, false);
  InvalidateView();
  UpdateScrollRanges();
}

void TPictureDoc::GetContentRect(Rect& r) {
  TProtoPictDoc::GetContentRect(r);
  if (fDetached) {
    // A 30-pixel margin, and 30 more at the bottom for the caption.
    r.top = static_cast<int16_t>(fModelBounds.top + kDetachedMargin);
    r.left = static_cast<int16_t>(r.left + kDetachedMargin);
    r.right = static_cast<int16_t>(r.right - kDetachedMargin);
    r.bottom = static_cast<int16_t>(r.bottom - 2 * kDetachedMargin);
  } else {
    r.top = static_cast<int16_t>(fModelBounds.top + fCaptionHeight + 34);
  }
}

Rect TPictureDoc::GetDefaultPictureRect() {
  if (fSourceDoc == nullptr) return Rect{80, 150, 580, 750};
  Rect s;
  fSourceDoc->GetWindowScreenRect(s);
  const int32_t w = s.right - s.left;
  const int32_t h = s.bottom - s.top;
  Rect r;
  r.left = static_cast<int16_t>(s.left + RoundAway(w * 0.1f));
  r.right = static_cast<int16_t>(r.left + RoundAway((1 - 2 * 0.1f) * w));
  r.top = static_cast<int16_t>(s.top + RoundAway(h * 0.05f));
  r.bottom = static_cast<int16_t>(r.top + RoundAway((1 - 2 * 0.05f) * h));
  return r;
}

void TPictureDoc::FitPicture(bool resetZoom, bool useDefaultRect) {
  if (fPicture == nullptr || PictureWidth() <= 0 || PictureHeight() <= 0) return;
  const float b = BaseScaleForPicture(std::max(PictureWidth(), PictureHeight()));
  if (resetZoom || b * fZoom >= 1) {
    fZoom = 2.0f;
    fBaseScale = b;
  }
  Rect t;
  if (useDefaultRect)
    t = GetDefaultPictureRect();
  else
    GetContentRect(t);
  const float r = std::min(static_cast<float>(t.right - t.left) / PictureWidth(),
                           static_cast<float>(t.bottom - t.top) / PictureHeight());
  if (r > 1) {
    while (r > fZoom * kZoomStep * fBaseScale && fZoom < kMaxPictureZoom) fZoom *= kZoomStep;
  } else {
    while (r < fBaseScale * fZoom && fZoom > kMinPictureZoom) fZoom /= kZoomStep;
  }
  fZoom = ClampPictureZoom(fZoom);
  UpdateZoomButtons();
}

void TPictureDoc::UpdateZoomButtons() {
  fZoomInEnabled = !(fZoom + 0.000001f >= kMaxPictureZoom);
  fZoomOutEnabled = !(fZoom - 0.000001f <= kMinPictureZoom);
  if (TQuorvaView* view = GetView()) {
    if (HasItem(view, kZoomInButtonItem)) SetItemDisabled(view, kZoomInButtonItem, !fZoomInEnabled);
    if (HasItem(view, kZoomOutButtonItem)) SetItemDisabled(view, kZoomOutButtonItem, !fZoomOutEnabled);
  }
}

void TPictureDoc::EnableAdjacentButtons() {
  fAdjacentEnabled = fEntry != 0;
  if (TQuorvaView* view = GetView()) {
    for (int16_t item : {kPriorPictureButtonItem, kNextPictureButtonItem})
      if (HasItem(view, item)) SetItemDisabled(view, item, !fAdjacentEnabled);
  }
}

void TPictureDoc::AdjustDefaultWindowRect(Rect& r) {
  if (fPicture == nullptr) return;
  const Rect a = ScreenRectAt(Point{r.top, r.left});
  int32_t w = static_cast<int16_t>(ShownWidth() + 15);
  w = w < 200 ? 200 : std::min(w, a.right - a.left);
  int32_t h = static_cast<int16_t>(ShownHeight() + fCaptionHeight + 47);
  h = h < 100 ? 100 : std::min(h, a.bottom - a.top);
  r.right = static_cast<int16_t>(r.left + w);
  r.bottom = static_cast<int16_t>(r.top + h + 72);
}

void TPictureDoc::DoSelectAll() {
  HideSelection(true);
  Rect c;
  GetContentRect(c);
  const Rect d = PictureDrawRect(this);
  SelectInRect(Rect{std::max(d.top, c.top), std::max(d.left, c.left), std::min(d.bottom, c.bottom),
                    std::min(d.right, c.right)});
}

void TPictureDoc::GetPictureRect(bool scaled, bool whole, BWRect& r) {
  if (MarqueeVisible() || SavedMarquee()) {
    TProtoPictDoc::GetPictureRect(scaled, whole, r);
    return;
  }
  const float w = scaled ? static_cast<float>(ShownWidth()) : static_cast<float>(PictureWidth());
  const float h = scaled ? static_cast<float>(ShownHeight()) : static_cast<float>(PictureHeight());
  r = BWRect{0, w, 0, h};
}

void TPictureDoc::DrawToRender(const Rect& r, TRender* render, int32_t flags) {
  if (flags != 0 || MarqueeVisible() || SavedMarquee() || fPicture == nullptr || !fPicture->HasImage()) {
    TProtoPictDoc::DrawToRender(r, render, flags);
    return;
  }
  // Copies and picture exports take the picture itself, at its own size.
  if (render != nullptr)
    fPicture->Draw(Rect{0, 0, static_cast<int16_t>(std::min(PictureHeight(), 32767)),
                        static_cast<int16_t>(std::min(PictureWidth(), 32767))},
                   render);
}

void TPictureDoc::DrawForPrinting(TRender* render, PointF origin) {
  if (render == nullptr || fPicture == nullptr || !fPicture->HasImage()) return;
  float left = origin.h;
  float top = origin.v;
  if (MarqueeVisible() || SavedMarquee()) {
    // The printed rectangle is the marquee's part of the content: the
    // picture keeps its place relative to it.
    BWRect printed;
    TProtoPictDoc::GetPictureRect(true, false, printed);
    const Rect drawn = PictureDrawRect(this);
    left += drawn.left - printed.left;
    top += drawn.top - printed.top;
  }
  fPicture->DrawF(BWRect{left, left + ShownWidth(), top, top + ShownHeight()}, render);
}

void TPictureDoc::UpdateScrollRanges() {
  Rect c;
  GetContentRect(c);
  int32_t h = 0, v = 0;
  if (fPicture != nullptr) {
    h = std::max(0, ShownWidth() - (c.right - c.left));
    v = std::max(0, ShownHeight() - (c.bottom - c.top));
  }
  SetBarMaximum(true, h / kPictScrollUnit);
  SetBarMaximum(false, v / kPictScrollUnit);
  ShowBar(true, h / kPictScrollUnit > 0);
  ShowBar(false, v / kPictScrollUnit > 0);
  // Their places depend on the bars.
  if (TQuorvaView* view = GetView()) {
    for (int16_t item : {kFullScreenButtonItem, kDetachButtonItem, kZoomOutButtonItem, kZoomInButtonItem,
                         kNextPictureButtonItem})
      if (HasItem(view, item)) ResetItem(item, view);
  }
}

void TPictureDoc::KeepViewCenter() {
  Rect c;
  GetContentRect(c);
  const int32_t w = (c.right - c.left) / 2;
  const int32_t h = (c.bottom - c.top) / 2;
  const double k = fPreviousZoom > 0 ? double(fZoom) / fPreviousZoom : 1.0;
  fHOffset = RoundAway((w + fHOffset) * k - w);
  fVOffset = RoundAway((h + fVOffset) * k - h);
  UpdateScrollRanges();
  ClampScrollOffset(true);
  ClampScrollOffset(false);
  SyncScrollBars();
}

void TPictureDoc::CenterOnRect(const Rect& rect) {
  Rect c;
  GetContentRect(c);
  Rect r = rect;
  FitRectToAspect(c, r);
  const double k = fPreviousZoom > 0 ? double(fZoom) / fPreviousZoom : 1.0;
  fHOffset = RoundAway(((r.right + r.left) / 2 + fHOffset - c.left) * k - (c.right - c.left) / 2);
  fVOffset = RoundAway(((r.bottom + r.top) / 2 + fVOffset - c.top) * k - (c.bottom - c.top) / 2);
  UpdateScrollRanges();
  ClampScrollOffset(true);
  ClampScrollOffset(false);
  SyncScrollBars();
}

void TPictureDoc::Zoom(bool in) {
  fPreviousZoom = fZoom;
  const float zoom = ClampPictureZoom(in ? fZoom * kZoomStep : fZoom / kZoomStep);
  if (zoom == fZoom) return;
  fZoom = zoom;
  HideSelection(true);
  KeepViewCenter();
  InvalidateView();
}

void TPictureDoc::DoZoom(bool smaller, bool alternate) {
  if (smaller && alternate)
    ZoomOutToFit();
  else
    Zoom(!smaller);
  UpdateZoomButtons();
}

void TPictureDoc::ZoomOutToFit() {
  Rect c;
  GetContentRect(c);
  if (PictureWidth() <= 0 || PictureHeight() <= 0 || c.right <= c.left || c.bottom <= c.top) return;
  fPreviousZoom = fZoom;
  const double r = std::max(double(PictureWidth()) / (c.right - c.left), double(PictureHeight()) / (c.bottom - c.top));
  double f = fBaseScale * r;
  double g = 1;
  if (f >= 1) {
    do {
      f /= kZoomStep;
      g *= kZoomStep;
    } while (f > 1);
  } else {
    do {
      f *= kZoomStep;
      g /= kZoomStep;
    } while (f < 1);
  }
  double h = fZoom * g;
  if (g < 1) h *= kZoomStep;
  const bool fit = h > kZoomStep;
  const float zoom = ClampPictureZoom(static_cast<float>(fit ? fZoom / h : fZoom / kZoomStep));
  if (zoom == fZoom) return;
  fZoom = zoom;
  HideSelection(true);
  if (fit) {
    fHOffset = 0;
    fVOffset = 0;
    UpdateScrollRanges();
  } else {
    KeepViewCenter();
  }
  InvalidateView();
}

bool TPictureDoc::ZoomToArea(bool atPoint, Point p) {
  fPreviousZoom = fZoom;
  Rect c;
  GetContentRect(c);
  Rect r = atPoint ? Rect{p.v, p.h, static_cast<int16_t>(p.v + 1), static_cast<int16_t>(p.h + 1)} : fMarqueeRect;
  if (ShownWidth() < c.right - c.left) {
    const int32_t d = (c.left + ShownWidth() - c.right) / 2;
    r.left = static_cast<int16_t>(r.left + d);
    r.right = static_cast<int16_t>(r.right + d);
  }
  if (ShownHeight() < c.bottom - c.top) {
    const int32_t d = (c.top + ShownHeight() - c.bottom) / 2;
    r.top = static_cast<int16_t>(r.top + d);
    r.bottom = static_cast<int16_t>(r.bottom + d);
  }
  float zoom = fZoom;
  if (atPoint) {
    zoom *= 2;
  } else {
    double b = std::max(double(r.right - r.left) / std::max(1, c.right - c.left),
                        double(r.bottom - r.top) / std::max(1, c.bottom - c.top));
    double e = 1;
    while (b > 0 && b < 1) {
      b *= kZoomStep;
      e *= kZoomStep;
    }
    zoom = static_cast<float>(e * zoom / kZoomStep);
  }
  zoom = std::min(zoom, kMaxPictureZoom);
  if (zoom == fZoom) {
    ErrorBeep();
    return false;
  }
  fZoom = zoom;
  HideSelection(true);
  CenterOnRect(r);
  InvalidateView();
  UpdateZoomButtons();
  SetWindowChanged();
  return true;
}

void TPictureDoc::ClickAt(Point p, bool control, bool shift) {
  Rect c;
  GetContentRect(c);
  const bool inside = p.v >= c.top && p.v < c.bottom && p.h >= c.left && p.h < c.right;
  if (control && shift && inside) ZoomToArea(true, p);
}

bool TPictureDoc::Gesture(int32_t kind, double scale, int32_t amount, Point p) {
  if (kind == 1) {
    fPreviousZoom = fZoom;
    const float zoom = ClampPictureZoom(static_cast<float>(fZoom * (scale + 1)));
    if (zoom != fZoom) {
      fZoom = zoom;
      HideSelection(true);
      UpdateScrollRanges();
      Rect c;
      GetContentRect(c);
      if (IsBarShown(true)) fHOffset = PinchOffset(fHOffset, p.h - c.left, fZoom, fPreviousZoom);
      if (IsBarShown(false)) fVOffset = PinchOffset(fVOffset, p.v - c.top, fZoom, fPreviousZoom);
      ClampScrollOffset(true);
      ClampScrollOffset(false);
      SyncScrollBars();
      InvalidateView();
    }
    return true;
  }
  if (kind == 2) {
    if (amount != 0 && fEntry != 0) GoToAdjacentPicture(amount < 0);
    return true;
  }
  return false;
}

TPictureLinkSource* TPictureDoc::LinkSource() {
  TPictureLinkSource* source = gPictureLinkSourceHook != nullptr ? gPictureLinkSourceHook(fModuleName) : nullptr;
  if (source == nullptr && gNotePictureLinkSourceHook != nullptr)
    source = gNotePictureLinkSourceHook(fModuleName, fNoteGroup);
  return source;
}

bool TPictureDoc::GoToAdjacentPicture(bool next) {
  TPictureLinkSource* source = fEntry != 0 ? LinkSource() : nullptr;
  if (source == nullptr) {
    ErrorBeep();
    return false;
  }
  const TPictureStep step = FindAdjacentPicture(*source, fEntry, fLinkIndex, next);
  if (!step.found) {
    ErrorBeep();
    return false;
  }
  fEntry = step.entry;
  fLinkIndex = step.linkIndex;
  fPictureNumber = step.pictureNumber;
  TQuorvaPic* picture = source->ReadPicture(step.pictureNumber);
  if (picture == nullptr || !picture->HasImage()) {
    delete picture;
    ErrorBeep();
    return false;
  }
  if (fPicture != nullptr) fPicture->FreeIfNotCached();
  fPicture = picture;
  fHOffset = 0;
  fVOffset = 0;
  FitPicture(true, false);
  if (fDetached) fWindowRect = DetachedWindowRect();
  UpdateScrollRanges();
  InvalidateView();
  return true;
}

void TPictureDoc::DoCursorKey(int16_t key, bool shift, bool option) {
  constexpr int16_t kLeftArrow = 28;
  constexpr int16_t kRightArrow = 29;
  if ((key == kLeftArrow || key == kRightArrow) && fEntry != 0) GoToAdjacentPicture(key == kRightArrow);
}

void TPictureDoc::DoCancel(bool& handled) {
  handled = fDetached;
  if (handled && GetWindow() != nullptr) Close();
}

Rect TPictureDoc::DetachedWindowRect() {
  if (fFullScreen) {
    const Rect a = ScreenRectAt(Point{fWindowRect.top, fWindowRect.left});
    return Rect{static_cast<int16_t>(a.top - kDetachedMargin), static_cast<int16_t>(a.left - kDetachedMargin),
                static_cast<int16_t>(a.bottom), static_cast<int16_t>(a.right + kDetachedMargin)};
  }
  Rect s = fSourceDoc != nullptr ? Rect{} : ScreenRectAt(Point{fWindowRect.top, fWindowRect.left});
  if (fSourceDoc != nullptr) fSourceDoc->GetWindowScreenRect(s);
  const int32_t width = ShownWidth() + 2 * kDetachedMargin;
  const int32_t height = ShownHeight() + 3 * kDetachedMargin;
  const int32_t left = (s.right - s.left - width) / 2 + s.left;
  const int32_t top = (s.bottom - s.top - height) / 2 + s.top;
  return Rect{static_cast<int16_t>(top), static_cast<int16_t>(left), static_cast<int16_t>(top + height),
              static_cast<int16_t>(left + width)};
}

void TPictureDoc::ToggleFullScreen() {
  fFullScreen = !fFullScreen;
  if (fFullScreen) {
    fWindowRect = DetachedWindowRect();
    fModelBounds = Rect{0, 0, static_cast<int16_t>(fWindowRect.bottom - fWindowRect.top),
                        static_cast<int16_t>(fWindowRect.right - fWindowRect.left)};
    FitPicture(true, false);
  } else {
    FitPicture(true, true);
    fWindowRect = DetachedWindowRect();
  }
  UpdateScrollRanges();
  InvalidateView();
}

// ---- source, caption and name ----

void TPictureDoc::SetSource(int32_t entryValue, int32_t pictureNumber, const std::string& moduleName,
                            int16_t noteGroup) {
  fNoteGroup = noteGroup;
  fEntry = entryValue != 0 ? entryValue - 32767 : 0;
  fPictureNumber = pictureNumber;
  fModuleName = moduleName;
  fLinkIndex = 0;
  if (fEntry != 0) {
    TPictureLinkSource* source = LinkSource();
    std::vector<TPictureLink> links;
    if (source != nullptr && source->ReadEntryLinks(fEntry, links)) {
      for (size_t i = 0; i < links.size(); ++i) {
        if (IsPictureLinkType(links[i].type) && links[i].number == pictureNumber) {
          fLinkIndex = static_cast<int32_t>(i + 1);
          break;
        }
      }
    }
  }
  EnableAdjacentButtons();
}

void TPictureDoc::SetCaptionFromSource(const std::string& caption, bool unicode) {
  fCaptionUnicode = unicode;
  if (TText* text = CaptionText()) {
    // One run in the caption's first style: a new caption is plain.
    while (text->fStyles.size() > 1) text->fStyles.pop_back();
    text->fStyleCount = static_cast<int32_t>(text->fStyles.size());
    text->SetTextString(caption, false);
    text->fUTF8 = unicode;
    text->fRuns.assign(1, TRunPair{text->fLength, 1});
    text->fRunCount = 1;
    text->MarkNeedsLayout();
  }
  InvalidateView();
}

void TPictureDoc::ApplyWindowName(const std::u16string& name) {
  fWindowName = name;
  SetName(name);
}

void TPictureDoc::SetNameFromSource(const std::string& articleTitle) {
  if (!fAutoNamed) return;
  // The name helpers work on MacRoman; a UTF-8 caption goes over and back.
  const std::string caption = CaptionChars();
  const std::string mac = fCaptionUnicode ? AnsiToMacRoman(caption) : caption;
  ApplyWindowName(MacRomanToUStr(PictureNameFromCaption(mac, articleTitle)));
}

void TPictureDoc::SetNameFromSourceText(const std::string& title, bool unicode) {
  if (!fAutoNamed) return;
  ApplyWindowName(unicode ? AnsiToUStr(title) : MacRomanToUStr(title));
}

TPictureDoc* TPictureDoc::OpenCopy(bool fit, bool fullScreen) {
  TQuorvaPic* picture = nullptr;
  if (fPicture != nullptr && fPicture->HasImage()) {
    picture = new TQuorvaPic();
    picture->Assign(*fPicture);
  }
  auto* copy = new TPictureDoc(GetOwner(), picture, false, fullScreen, nullptr);
  if (CanStaggerWindow()) {
    copy->fWindowRect = Rect{static_cast<int16_t>(fWindowRect.top + 16), static_cast<int16_t>(fWindowRect.left + 16),
                             static_cast<int16_t>(fWindowRect.bottom + 16),
                             static_cast<int16_t>(fWindowRect.right + 16)};
  }
  copy->ApplyWindowName(fWindowName);
  copy->fRecycling = false;
  copy->fCaptionHeight = fCaptionHeight;
  copy->fModuleName = fModuleName;
  copy->fNoteGroup = fNoteGroup;
  copy->fLinkIndex = fLinkIndex;
  copy->fEntry = fEntry;
  copy->fPictureNumber = fPictureNumber;
  copy->EnableAdjacentButtons();
  copy->SetCaptionFromSource(CaptionChars(), fCaptionUnicode);
  if (fit) {
    copy->FitPicture(true, false);
  } else {
    copy->fZoom = fZoom;
    copy->fPreviousZoom = fZoom;
    copy->fBaseScale = fBaseScale;
    // Styles only go with a real picture: a copy without one is plain.
    if (picture != nullptr) CopyTextStyles(CaptionText(), copy->CaptionText());
    if (copy->fMainText != nullptr) copy->fMainText->Deactivate(true, false);
  }
  copy->UpdateZoomButtons();
  copy->UpdateScrollRanges();
  copy->ShowWindow();
  return copy;
}

void TPictureDoc::Duplicate() { OpenCopy(false, false); }

void TPictureDoc::DoItemHit(int16_t item, const QuorvaEvent& event) {
  switch (item) {
    case kZoomOutButtonItem:
    case kZoomInButtonItem:
      Zoom(item == kZoomInButtonItem);
      UpdateZoomButtons();
      SetWindowChanged();
      break;
    case kDetachButtonItem:
      OpenCopy(true, false);
      // The floating form gives way to its docked copy.
      if (fDetached && GetWindow() != nullptr) Close();
      break;
    case kFullScreenButtonItem: ToggleFullScreen(); break;
    case kPriorPictureButtonItem:
    case kNextPictureButtonItem: GoToAdjacentPicture(item == kNextPictureButtonItem); break;
    default: TProtoPictDoc::DoItemHit(item, event); break;
  }
}

bool TPictureDoc::CopyPictureNumber() {
  const std::string text = std::to_string(fPictureNumber);
  return ClearAndPutTextOK(nullptr, text.data(), 0, static_cast<int32_t>(text.size()));
}

// ---- caption strip ----

Rect TPictureDoc::CaptionRect() {
  const Rect b = fModelBounds;
  if (fDetached || fFullScreen)
    return Rect{static_cast<int16_t>(b.bottom - 60), static_cast<int16_t>(b.left + 30),
                static_cast<int16_t>(b.bottom - 15), static_cast<int16_t>(b.right - 30)};
  return Rect{static_cast<int16_t>(b.top + 31), static_cast<int16_t>(b.left + 2),
              static_cast<int16_t>(b.top + fCaptionHeight + 26), static_cast<int16_t>(b.right - 2)};
}

bool TPictureDoc::HitTestCaptionDivider(const Rect& bounds, Point p) {
  if (fDetached) return false;
  // One pixel more than the strip at the bottom: the line under it counts.
  return p.v >= bounds.top + fCaptionHeight + 27 && p.v <= bounds.top + fCaptionHeight + 36 &&
         p.h >= bounds.left && p.h < bounds.right;
}

void TPictureDoc::BeginCaptionDrag(const Rect& bounds, int16_t v) {
  fDividerTop = static_cast<int16_t>(bounds.top + 47);
  fDividerBottom = static_cast<int16_t>((fDividerTop + bounds.bottom) / 2);
  fDividerPos = v;
}

bool TPictureDoc::TrackCaptionDrag(int16_t v) {
  // The caption may neither vanish nor take more than half the window.
  const int32_t target = std::clamp<int32_t>(v, fDividerTop, std::max(fDividerTop, fDividerBottom));
  const int32_t move = target - fDividerPos;
  if (move == 0) return false;
  fCaptionHeight = static_cast<int16_t>(fCaptionHeight + move);
  fDividerPos = static_cast<int16_t>(target);
  HideSelection(true);
  UpdateScrollRanges();
  InvalidateView();
  return true;
}

// ---- detached buttons ----

bool TPictureDoc::UpdateDetachedButtons(Point p, const Rect& bounds) {
  if (!fDetached) return false;
  const bool inside = p.v >= bounds.top && p.v < bounds.bottom && p.h >= bounds.left && p.h < bounds.right;
  const int32_t third = (bounds.right - bounds.left) / 3;
  fPriorShown = inside && fAdjacentEnabled && p.h < bounds.left + third;
  fNextShown = inside && fAdjacentEnabled && p.h >= bounds.right - third;
  if (TQuorvaView* view = GetView()) {
    for (int16_t item = kZoomOutButtonItem; item <= kFullScreenButtonItem; ++item)
      if (HasItem(view, item)) ShowItem(view, item, inside);
    if (HasItem(view, kPriorPictureButtonItem)) ShowItem(view, kPriorPictureButtonItem, fPriorShown);
    if (HasItem(view, kNextPictureButtonItem)) ShowItem(view, kNextPictureButtonItem, fNextShown);
  }
  if (inside == fButtonsShown) return false;
  fButtonsShown = inside;
  InvalidateView();
  return true;
}

// ---- workspace ----

void TPictureDoc::WriteWorkspaceData(TByteBuffer& buffer, int32_t& pos, bool swap, bool& error) {
  if (error) return;
  TByteBuffer pictureData;
  if (fPicture != nullptr && fPicture->HasImage()) fPicture->GetData(pictureData);
  TPictureDocRec rec;
  rec.fWindowRect = fWindowRect;
  rec.fName = UStrToMacRoman(fWindowName).substr(0, 255);
  rec.fCaptionHeight = fCaptionHeight;
  rec.fHOffset = StoredScrollOffset(fHOffset);
  rec.fVOffset = StoredScrollOffset(fVOffset);
  rec.fRecycling = fRecycling;
  rec.fAutoName = fAutoNamed;
  rec.fZoom = fZoom;
  rec.fBaseScale = fBaseScale;
  rec.fModuleName = fModuleName;
  rec.fPictureSize = pictureData.GetSize();
  TText* text = CaptionText();
  const std::string caption = CaptionChars();
  rec.fCaptionLength = static_cast<int32_t>(caption.size());
  rec.fStyleCount = text != nullptr ? static_cast<int32_t>(text->fStyles.size()) : 0;
  rec.fRunCount = text != nullptr && rec.fStyleCount > 0 ? static_cast<int32_t>(text->fRuns.size()) : 0;
  rec.fLinkIndex = fLinkIndex;
  rec.fEntry = fEntry;
  buffer.SetSize(pos + kPictureDocRecSize + static_cast<int32_t>(PictureRecordDataSize(rec)));
  rec.WriteToBuffer(&buffer, pos, swap);
  for (char c : caption) buffer.PutByte(pos++, static_cast<uint8_t>(c));
  if (rec.fStyleCount > 0) {
    // Without the white background a white caption would vanish on the dark
    // one: white is stored as the plain text colour.
    const bool white = GetBoolSetting(kSettingUseWhitePictureBackground);
    RGBColor background, plain;
    GetColorCodeRGB(13, background);
    GetColorCodeRGB(1, plain);
    for (const auto& style : text->fStyles) {
      TStyleElem stored;
      stored.CopyFrom(*style);
      if (!white && stored.stColor.red == background.red && stored.stColor.green == background.green &&
          stored.stColor.blue == background.blue)
        stored.stColor = plain;
      stored.WriteToBufferVersion(&buffer, 1, pos, swap);
    }
    for (int32_t n = 0; n < rec.fRunCount; ++n) {
      const TRunPair& run = text->fRuns[static_cast<size_t>(n)];
      buffer.PutInt32(pos, run.fEnd, swap);
      buffer.PutInt32(pos + 4, run.fStyle, swap);
      pos += kCaptionRunRecordSize;
    }
  }
  for (int32_t i = 0; i < pictureData.GetSize(); ++i) buffer.PutByte(pos++, pictureData.GetByte(i));
}

void TPictureDoc::ReadWorkspaceData(const TByteBuffer& buffer, int32_t& pos, bool swap, bool& accepted,
                                    bool& error) {
  accepted = false;
  if (error) return;
  const int64_t left = int64_t(buffer.GetSize()) - pos;
  if (pos < 0 || left < kPictureDocRecSize) {
    error = true;
    return;
  }
  TPictureDocRec rec;
  rec.ReadFromBuffer(const_cast<TByteBuffer*>(&buffer), pos, swap);
  // Counts come from the file: each must fit in what is left before any
  // of it is read or allocated.
  const int64_t rest = int64_t(buffer.GetSize()) - pos;
  const int64_t need = PictureRecordDataSize(rec);
  if (need < 0 || need > rest || rec.fCaptionHeight < 0) {
    WriteDebugLog("TPictureDoc: damaged picture record in workspace");
    ShowAlertMac(kDamagedPictureAlertList, kDamagedPictureAlertIndex, "");
    error = true;
    return;
  }
  accepted = rec.fSaveVersion <= GetSaveVersion();
  if (!accepted) {
    pos += static_cast<int32_t>(need);
    return;
  }
  const int32_t start = pos;
  std::string caption(static_cast<size_t>(rec.fCaptionLength), '\0');
  for (int32_t i = 0; i < rec.fCaptionLength; ++i) caption[size_t(i)] = static_cast<char>(buffer.GetByte(pos++));
  std::vector<std::unique_ptr<TStyleElem>> styles;
  const int32_t styleVersion = rec.fSaveVersion != 0 ? 1 : 0;
  for (int32_t n = 0; n < rec.fStyleCount; ++n) {
    auto style = std::make_unique<TStyleElem>();
    int32_t at = pos;
    style->ReadFromBufferVersion(const_cast<TByteBuffer*>(&buffer), styleVersion, at, swap);
    pos += CaptionStyleRecordSize(rec.fSaveVersion);
    styles.push_back(std::move(style));
  }
  TTextRuns runs;
  bool runsSound = true;
  for (int32_t n = 0; n < rec.fRunCount; ++n) {
    TRunPair run{buffer.GetInt32(pos, swap), buffer.GetInt32(pos + 4, swap)};
    pos += kCaptionRunRecordSize;
    // Older saves count their styles from 0.
    if (rec.fSaveVersion < 2) ++run.fStyle;
    const int32_t previousEnd = runs.empty() ? 0 : runs.back().fEnd;
    runsSound = runsSound && run.fStyle >= 1 && run.fStyle <= rec.fStyleCount && run.fEnd >= previousEnd &&
                run.fEnd <= rec.fCaptionLength;
    runs.push_back(run);
  }
  if (!runsSound) {
    // Runs that name missing styles or leave the text would be followed
    // into nothing: the record is damaged.
    WriteDebugLog("TPictureDoc: damaged caption runs in workspace");
    ShowAlertMac(kDamagedPictureAlertList, kDamagedPictureAlertIndex, "");
    pos = start;
    accepted = false;
    error = true;
    return;
  }
  fWindowRect = rec.fWindowRect;
  fWindowName = MacRomanToUStr(rec.fName);
  fCaptionHeight = rec.fCaptionHeight;
  fRecycling = rec.fRecycling;
  fAutoNamed = rec.fAutoName;
  fZoom = ClampPictureZoom(rec.fZoom);
  fBaseScale = rec.fBaseScale > 0 ? rec.fBaseScale : 1.0f;
  fModuleName = rec.fModuleName;
  fLinkIndex = rec.fLinkIndex;
  fEntry = rec.fEntry;
  EnableAdjacentButtons();
  fNoteGroup = rec.fNoteGroup;
  bool unicode = false;
  for (const auto& style : styles) unicode = unicode || style->stForceUnicode;
  SetCaptionFromSource(caption, unicode);
  if (TText* text = CaptionText(); text != nullptr && !styles.empty() && !runs.empty()) {
    runs.back().fEnd = text->fLength;
    text->fStyles = std::move(styles);
    text->fStyleCount = static_cast<int32_t>(text->fStyles.size());
    text->fRuns = std::move(runs);
    text->fRunCount = static_cast<int32_t>(text->fRuns.size());
    text->MarkNeedsLayout();
  }
  auto* data = new TByteBuffer(rec.fPictureSize);
  for (int32_t i = 0; i < rec.fPictureSize; ++i) data->PutByte(i, buffer.GetByte(pos++));
  auto* picture = new TQuorvaPic();
  picture->LoadFromBuffer(data);
  if (!picture->HasImage()) {
    delete picture;
    error = true;
    return;
  }
  if (fPicture != nullptr) fPicture->FreeIfNotCached();
  fPicture = picture;
  UpdateZoomButtons();
  UpdateScrollRanges();
  const int32_t unit = rec.fOffsetsInPixels != 0 ? 1 : kPictScrollUnit;
  fHOffset = rec.fHOffset * unit;
  fVOffset = rec.fVOffset * unit;
  ClampScrollOffset(true);
  ClampScrollOffset(false);
  SyncScrollBars();
}

void TPictureDoc::SaveToWorkspace(TFile* file, bool& error) {
  if (error || file == nullptr) return;
  TByteBuffer buffer(4);
  int32_t pos = 0;
  buffer.PutInt32(pos, kPictureWorkspaceRecordKind, file->fSwap);
  pos += 4;
  WriteWorkspaceData(buffer, pos, file->fSwap, error);
  if (!error) WriteTFileFromBuffer(file, buffer, -1, pos, true, error);
}

void TPictureDoc::ReadFromWorkspace(TFile* file, bool& accepted, bool& error) {
  accepted = false;
  if (error || file == nullptr) return;
  if (!TFileHoldsBytes(file, -1, kPictureDocRecSize)) {
    error = true;
    return;
  }
  TByteBuffer head(kPictureDocRecSize);
  ReadTFileToBuffer(file, head, -1, kPictureDocRecSize, true, error);
  if (error) return;
  TPictureDocRec rec;
  int32_t at = 0;
  rec.ReadFromBuffer(&head, at, file->fSwap);
  const int64_t need = PictureRecordDataSize(rec);
  if (need < 0 || need > INT32_MAX - kPictureDocRecSize || !TFileHoldsBytes(file, -1, need)) {
    WriteDebugLog("TPictureDoc: damaged picture record in workspace");
    ShowAlertMac(kDamagedPictureAlertList, kDamagedPictureAlertIndex, "");
    error = true;
    return;
  }
  TByteBuffer all(static_cast<int32_t>(kPictureDocRecSize + need));
  for (int32_t i = 0; i < kPictureDocRecSize; ++i) all.PutByte(i, head.GetByte(i));
  TByteBuffer tail(static_cast<int32_t>(need));
  if (need > 0) ReadTFileToBuffer(file, tail, -1, static_cast<int32_t>(need), true, error);
  if (error) return;
  for (int32_t i = 0; i < need; ++i) all.PutByte(kPictureDocRecSize + i, tail.GetByte(i));
  int32_t pos = 0;
  ReadWorkspaceData(all, pos, file->fSwap, accepted, error);
}

// ---- view ----

Rect PictureDrawRect(TPictureDoc* doc) {
  Rect c;
  doc->GetContentRect(c);
  const int32_t w = doc->ShownWidth();
  const int32_t h = doc->ShownHeight();
  int32_t left = c.left - doc->fHOffset;
  int32_t top = c.top - doc->fVOffset;
  if (w < c.right - c.left) left = c.left + (c.right - c.left - w) / 2;
  if (h < c.bottom - c.top) top = c.top + (c.bottom - c.top - h) / 2;
  return Rect{static_cast<int16_t>(std::clamp(top, -32768, 32767)), static_cast<int16_t>(std::clamp(left, -32768, 32767)),
              static_cast<int16_t>(std::clamp(top + h, -32768, 32767)),
              static_cast<int16_t>(std::clamp(left + w, -32768, 32767))};
}

void TPictureDocView::DrawContent(PointF origin, bool printing, intptr_t arg) {
  auto* doc = dynamic_cast<TPictureDoc*>(GetModel());
  TRender* render = GetRender();
  if (doc == nullptr || render == nullptr) return;
  Rect c;
  doc->GetContentRect(c);
  if (!printing) {
    // The background, with the box below the vertical bar when a bar shows.
    RGBColor background;
    GetColorCodeRGB(GetBoolSetting(kSettingUseWhitePictureBackground) ? 13 : 1, background);
    render->SaveState();
    render->SetForeColor(background);
    render->DoPaintRect(c);
    if (doc->IsBarShown(false) || doc->IsBarShown(true)) {
      const Rect b = doc->fModelBounds;
      render->DoPaintRect(Rect{static_cast<int16_t>(b.bottom - 15), static_cast<int16_t>(b.right - 15), b.bottom,
                               b.right});
    }
    render->RestoreState();
  }
  if (doc->fPicture == nullptr) return;
  // Floats: at zoom 4 a large picture passes the 16-bit rectangle.
  const int32_t w = doc->ShownWidth();
  const int32_t h = doc->ShownHeight();
  const float left = w < c.right - c.left ? c.left + (c.right - c.left - w) / 2 : c.left - doc->fHOffset;
  const float top = h < c.bottom - c.top ? c.top + (c.bottom - c.top - h) / 2 : c.top - doc->fVOffset;
  render->SaveState();
  render->ClipRect(c);
  if (!DrawVisiblePart(doc, render, c, left, top)) doc->fPicture->DrawF(BWRect{left, left + w, top, top + h}, render);
  render->RestoreState();
}

bool TPictureDocView::DrawVisiblePart(TPictureDoc* doc, TRender* render, const Rect& content, float left,
                                      float top) {
  TQuorvaPic* picture = doc->fPicture;
  TPictureToolkit* toolkit = GetPictureToolkit();
  const int32_t w = doc->ShownWidth();
  const int32_t h = doc->ShownHeight();
  const int32_t pw = doc->PictureWidth();
  const int32_t ph = doc->PictureHeight();
  if (toolkit == nullptr || picture->fBitmap == nullptr || w <= 0 || h <= 0 || pw <= 0 || ph <= 0)
    return false;
  // The part of the shown picture inside the content, in view units.
  const double visLeft = std::max<double>(left, content.left);
  const double visTop = std::max<double>(top, content.top);
  const double visRight = std::min<double>(left + w, content.right);
  const double visBottom = std::min<double>(top + h, content.bottom);
  if (visRight <= visLeft || visBottom <= visTop) return true;
  // The same part in the picture's own pixels, widened to whole pixels.
  const double sx = double(pw) / w;
  const double sy = double(ph) / h;
  const int32_t x0 = std::clamp(static_cast<int32_t>(std::floor((visLeft - left) * sx)), 0, pw - 1);
  const int32_t y0 = std::clamp(static_cast<int32_t>(std::floor((visTop - top) * sy)), 0, ph - 1);
  const int32_t x1 = std::clamp(static_cast<int32_t>(std::ceil((visRight - left) * sx)), x0 + 1, pw);
  const int32_t y1 = std::clamp(static_cast<int32_t>(std::ceil((visBottom - top) * sy)), y0 + 1, ph);
  uint8_t* bits = nullptr;
  int32_t stride = 0;
  if (!toolkit->LockPixels(*picture->fBitmap, bits, stride) || bits == nullptr) return false;
  // Only this part is scaled, whatever the picture's size.
  std::shared_ptr<TBitmapSource> part =
      toolkit->FromPixels(x1 - x0, y1 - y0, stride, bits + int64_t(y0) * stride + int64_t(x0) * 4);
  if (part == nullptr) return false;
  const Rect target{static_cast<int16_t>(std::lround(top + y0 / sy)), static_cast<int16_t>(std::lround(left + x0 / sx)),
                    static_cast<int16_t>(std::lround(top + y1 / sy)), static_cast<int16_t>(std::lround(left + x1 / sx))};
  render->DrawPicture(target, part.get(), picture->fOpacity);
  return true;
}

namespace {
constexpr int16_t kTrackCaptionDivider = 10;
}  // namespace

void TPictureDocView::SetupControls() {
  TProtoPictDocView::SetupControls();
  auto* doc = dynamic_cast<TPictureDoc*>(GetModel());
  if (doc == nullptr) return;
  // The recycle button first: the next-picture button stands left of it.
  if (doc->HasRecycleButton() && !HasItem(this, kRecycleButtonItem)) {
    CreateItemControl(this, kRecycleButtonItem);
    ResetItem(kRecycleButtonItem, this);
    ShowItem(this, kRecycleButtonItem, true);
  }
  std::vector<int16_t> items = {kZoomOutButtonItem, kZoomInButtonItem};
  if (doc->fDetached) items.insert(items.begin(), {kFullScreenButtonItem, kDetachButtonItem});
  items.insert(items.end(), {kNextPictureButtonItem, kPriorPictureButtonItem});
  for (int16_t item : items) CreateItemControl(this, item);
  for (int16_t item : items) ResetItem(item, this);
  // The floating form shows its buttons only while the mouse is over it.
  for (int16_t item : items) ShowItem(this, item, !doc->fDetached);
  doc->EnableAdjacentButtons();
  doc->UpdateZoomButtons();
}

void TPictureDocView::PlaceScrollBars() {
  auto* doc = dynamic_cast<TPictureDoc*>(GetModel());
  if (doc == nullptr || !doc->fDetached) {
    TProtoPictDocView::PlaceScrollBars();
    return;
  }
  Rect b;
  GetLocalBounds(b);
  if (HasItem(this, kPictVBarItem))
    SetItemLocalFrame(this, kPictVBarItem,
                      Rect{static_cast<int16_t>(b.top + 30), static_cast<int16_t>(b.right - 46),
                           static_cast<int16_t>(b.bottom - 75), static_cast<int16_t>(b.right - 30)});
  if (HasItem(this, kPictHBarItem))
    SetItemLocalFrame(this, kPictHBarItem,
                      Rect{static_cast<int16_t>(b.bottom - 76), static_cast<int16_t>(b.left + 30),
                           static_cast<int16_t>(b.bottom - 60), static_cast<int16_t>(b.right - 45)});
}

void TPictureDocView::Draw(bool& drawn) {
  TProtoPictDocView::Draw(drawn);
  auto* doc = dynamic_cast<TPictureDoc*>(GetModel());
  TRender* render = GetRender();
  if (doc == nullptr || render == nullptr) return;
  Rect bounds;
  GetLocalBounds(bounds);
  if (!doc->fDetached) {
    // The title band, then the caption strip on the white of colour code 13.
    render->SaveState();
    PaintRectColorKind(*render, Rect{bounds.top, bounds.left, static_cast<int16_t>(bounds.top + 28), bounds.right},
                       IsActive());
    DrawThemedLine(render, static_cast<int16_t>(bounds.top + 28), bounds.left,
                   static_cast<int16_t>(bounds.top + 28), bounds.right, true);
    RGBColor white;
    GetColorCodeRGB(13, white);
    render->SetForeColor(white);
    render->DoPaintRect(Rect{static_cast<int16_t>(bounds.top + 29), bounds.left,
                             static_cast<int16_t>(bounds.top + 29 + doc->fCaptionHeight), bounds.right});
    render->RestoreState();
  }
  if (TUserText* caption = doc->GetMainUserText()) {
    const Rect r = doc->CaptionRect();
    const BWRect area{float(r.left), float(r.right), float(r.top), float(r.bottom)};
    if (caption->fText != nullptr) {
      caption->fText->fDestRect = caption->fText->fViewRect = area;
      caption->fText->fRender = render;
    }
    caption->Draw(area, false, !caption->IsActive());
  }
}

bool TPictureDocView::HitTestDivider(int16_t& kind, Point p) {
  kind = 0;
  auto* doc = dynamic_cast<TPictureDoc*>(GetModel());
  if (doc == nullptr) return false;
  Rect bounds;
  GetLocalBounds(bounds);
  return doc->HitTestCaptionDivider(bounds, p);
}

void TPictureDocView::MouseDown(PointF p, const QuorvaEvent& event, int16_t& trackingKind, bool& autoScrollOff) {
  auto* doc = dynamic_cast<TPictureDoc*>(GetModel());
  int16_t kind = 0;
  const Point at{static_cast<int16_t>(std::lround(p.v)), static_cast<int16_t>(std::lround(p.h))};
  if (doc != nullptr && HitTestDivider(kind, at)) {
    Rect bounds;
    GetLocalBounds(bounds);
    doc->BeginCaptionDrag(bounds, at.v);
    trackingKind = kTrackCaptionDivider;
    return;
  }
  TProtoPictDocView::MouseDown(p, event, trackingKind, autoScrollOff);
}

void TPictureDocView::MouseTrack(int16_t trackingKind, PointF& previous, PointF& current, bool& handled) {
  auto* doc = dynamic_cast<TPictureDoc*>(GetModel());
  if (trackingKind == kTrackCaptionDivider && doc != nullptr) {
    if (doc->TrackCaptionDrag(static_cast<int16_t>(std::lround(current.v)))) ArrangeControls();
    handled = true;
    return;
  }
  TProtoPictDocView::MouseTrack(trackingKind, previous, current, handled);
}

void TPictureDocView::MouseUp(PointF p, int16_t trackingKind) {
  if (trackingKind == kTrackCaptionDivider) return;
  TProtoPictDocView::MouseUp(p, trackingKind);
}

void TPictureDocView::Click(const QuorvaEvent& event, bool& handled, Point p) {
  auto* doc = dynamic_cast<TPictureDoc*>(GetModel());
  if (doc == nullptr) return;
  int16_t kind = 0;
  handled = HitTestDivider(kind, p);
  Rect c;
  doc->GetContentRect(c);
  const Rect captionRect = doc->CaptionRect();
  TUserText* caption = doc->GetMainUserText();
  const bool onCaption = PointInRect(p, captionRect);
  if (!handled) {
    doc->ClickAt(p, event.control, event.shift);
    if (onCaption && caption != nullptr) {
      doc->fTextClicked = true;
      handled = true;
      doc->HideSelection(true);
      caption->Activate();
    } else {
      doc->fTextClicked = false;
      handled = PointInRect(p, c);
      if (caption != nullptr) caption->Deactivate(false, false);
    }
  }
  doc->HideSelection(!(doc->MarqueeVisible() && PointInRect(p, doc->fMarqueeRect)));
  if (caption == nullptr) return;
  if (onCaption)
    caption->ClickAt(PointF{static_cast<float>(p.v), static_cast<float>(p.h)}, event.shift, false);
  else
    caption->Deactivate(false, false);
}

void TPictureDocView::DoubleClick(const QuorvaEvent& event, Point p) {
  auto* doc = dynamic_cast<TPictureDoc*>(GetModel());
  if (doc != nullptr && (doc->MarqueeVisible() || doc->SavedMarquee()) && PointInRect(p, doc->fMarqueeRect)) {
    doc->ZoomToArea(false, p);
    return;
  }
  TProtoPictDocView::DoubleClick(event, p);
}

void TPictureDocView::AdjustCursor(const QuorvaEvent& event, Point p) {
  auto* doc = dynamic_cast<TPictureDoc*>(GetModel());
  int16_t kind = 0;
  if (doc == nullptr) return;
  Rect c;
  doc->GetContentRect(c);
  if (HitTestDivider(kind, p))
    SetCursorByID(207);
  else if (PointInRect(p, c) && event.control && event.shift)
    SetCursorByID(131);
  else if (PointInRect(p, c) && event.control)
    SetCursorByID(200);
  else
    SetCursorByID(kArrowCursor);
}

bool TPictureDocView::Gesture(const QuorvaEvent& event, int32_t gestureId, int64_t a, int64_t b, int64_t c,
                              int64_t d) {
  auto* doc = dynamic_cast<TPictureDoc*>(GetModel());
  if (doc == nullptr || gestureId < 1 || gestureId > 2) return false;
  return doc->Gesture(gestureId, static_cast<double>(a) / 1e6, static_cast<int32_t>(d),
                      Point{static_cast<int16_t>(c), static_cast<int16_t>(b)});
}

namespace {

template <class View>
TQuorvaViewClass PictViewClass() {
  TQuorvaViewClass c;
  c.create = [](TQuorvaView* parent, const Rect& bounds, TQuorvaModel* model) -> TQuorvaView* {
    return new View(parent, model, bounds);
  };
  return c;
}

}  // namespace

TPictureDoc* MakePlacedPictureDoc(TWorkspace* into) {
  if (into == nullptr) {
    TApplication* app = TheApplication();
    TWindow* front = app != nullptr ? app->fWindows.GetFrontWindow() : nullptr;
    into = front != nullptr ? AsWorkspace(front) : nullptr;
  }
  if (into == nullptr) into = NewWorkspaceForDocument();
  if (into == nullptr) return nullptr;
  auto* doc = new TPictureDoc(into->GetRootModel());
  if (!into->AddDocument(doc)) {
    delete doc;
    return nullptr;
  }
  if (TQuorvaView* view = doc->GetView()) {
    view->SetupControls();
    view->ArrangeControls();
  }
  return doc;
}

bool OpenPictureSessionRecord(TByteBuffer& buffer, int32_t& pos, bool swap, const TSessionOpenRequest& request,
                              bool& ok, TDocument*& made) {
  made = nullptr;
  ok = true;
  // The record is read into a document of no window first: a skipped,
  // refused or damaged record makes no window.
  TPictureDoc reader(nullptr);
  int32_t at = pos + 4;
  bool accepted = false, error = false;
  reader.ReadWorkspaceData(buffer, at, swap, accepted, error);
  if (error) return false;
  const int32_t start = pos + 4;
  pos = at;
  ok = accepted;
  if (request.fMode == ESessionOpenMode::kSkip || !accepted) return true;
  TPictureDoc* doc =
      MakePlacedPictureDoc(request.fMode == ESessionOpenMode::kIntoWorkspace ? request.fInto : nullptr);
  if (doc == nullptr) return false;
  int32_t again = start;
  doc->ReadWorkspaceData(buffer, again, swap, accepted, error);
  doc->LayoutAfterResize();
  made = doc;
  return !error;
}

namespace {

void WritePictureSessionRecord(TDocument* document, TByteBuffer& buffer, int32_t& pos, bool swap, bool& error) {
  auto* picture = dynamic_cast<TPictureDoc*>(document);
  if (picture == nullptr) {
    error = true;
    return;
  }
  if (buffer.GetSize() < pos + 4) buffer.SetSize(pos + 4);
  buffer.PutInt32(pos, kPictureWorkspaceRecordKind, swap);
  pos += 4;
  picture->WriteWorkspaceData(buffer, pos, swap, error);
}

}  // namespace

void InstallPictureWindows() {
  RegisterViewClass(kPictureDocKind, PictViewClass<TPictureDocView>());
  RegisterDocumentClass(kPictureDocKind, [](TQuorvaModel* owner) -> TDocument* { return new TPictureDoc(owner); });
  SetSessionDocumentOpener(kPictureWorkspaceRecordKind,
                           [](int32_t, TByteBuffer& buffer, int32_t& pos, bool swap,
                              const TSessionOpenRequest& request, bool& ok, TDocument*& made) {
                             return OpenPictureSessionRecord(buffer, pos, swap, request, ok, made);
                           });
  SetSessionDocumentWriter(kPictureDocKind, &WritePictureSessionRecord);
}
