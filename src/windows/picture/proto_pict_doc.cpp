#include "windows/picture/proto_pict_doc.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "documents/printing/document_printing.h"
#include "framework/application/application.h"
#include "framework/target/document_names.h"
#include "documents/printing/picture_print.h"
#include "foundation/setting_descriptors.h"
#include "foundation/settings_cache.h"
#include "foundation/typed_arrays.h"
#include "controls/control_factory.h"
#include "controls/scroll_control.h"
#include "framework/documents/control.h"
#include "framework/documents/item_operations.h"
#include "platform/data/dialog_items.h"
#include "text/user/user_text.h"
#include "platform/drawing/render.h"
#include "platform/menus/menus.h"
#include "platform/windows/model.h"
#include "windows/picture/picture_geometry.h"
#include "windows/picture/picture_menu.h"
#include "windows/text/simple_text_doc.h"

namespace {
constexpr int32_t kAtlasMenu = 180;
}  // namespace

TProtoPictDoc::TProtoPictDoc(TQuorvaModel* owner, int16_t kind, int16_t footerBoxWidth)
    : TTextViewController(owner, kind), fDocKind(kind), fFooterBoxWidth(footerBoxWidth) {
  fMeasurePoints = new TPointArray();
}

TProtoPictDoc::~TProtoPictDoc() {
  ForgetMovedPictureDocument(this);
  delete fMeasurePoints;
  fMeasurePoints = nullptr;
  // The owned object is stopped and freed by the document layer.
}

bool TProtoPictDoc::HasBar(bool horizontal) const {
  if (fDocKind == k3DDocKind) return false;
  if (horizontal)
    return fDocKind != kStackDocKind && fDocKind != kPaperDocKind && fDocKind != kOrganizeDocKind;
  return true;
}

int32_t TProtoPictDoc::GetBarMaximum(bool horizontal) const {
  // A missing bar answers 0, which pins the offset of its direction to 0.
  return HasBar(horizontal) ? fBarMaximum[horizontal ? 1 : 0] : 0;
}

void TProtoPictDoc::SetBarMaximum(bool horizontal, int32_t maximum) {
  if (!HasBar(horizontal)) return;
  fBarMaximum[horizontal ? 1 : 0] = std::max<int32_t>(maximum, 0);
  const int16_t item = horizontal ? kPictHBarItem : kPictVBarItem;
  if (TQuorvaView* view = GetView(); view != nullptr && HasItem(view, item))
    SetItemMaximum(view, item, fBarMaximum[horizontal ? 1 : 0]);
}

void TProtoPictDoc::ShowBar(bool horizontal, bool shown) {
  fBarShown[horizontal ? 1 : 0] = shown;
  const int16_t item = horizontal ? kPictHBarItem : kPictVBarItem;
  if (TQuorvaView* view = GetView(); view != nullptr && HasItem(view, item)) ShowItem(view, item, shown);
}

void TProtoPictDoc::ClampScrollOffset(bool horizontal) {
  int32_t& offset = horizontal ? fHOffset : fVOffset;
  offset = ClampOffsetToBar(offset, GetBarMaximum(horizontal));
}

void TProtoPictDoc::GetContentRect(Rect& r) {
  r = fModelBounds;
  r.top = static_cast<int16_t>(r.top + GetToolbarHeight());
  // A shown bar takes 15 pixels; its last pixel overlaps the content's edge.
  if (IsBarShown(false)) r.right = static_cast<int16_t>(r.right - 15);
  if (IsBarShown(true)) r.bottom = static_cast<int16_t>(r.bottom - 15);
}

TControlItemInfo* TProtoPictDoc::GetItemInfo(int16_t item) {
  if (item == kPictVBarItem) return new TScrollControlItemInfo(kPlainScrollBarItemKind);
  if (item == kPictHBarItem) return new TScrollControlItemInfo(kContentScrollBarItemKind);
  return TTextViewController::GetItemInfo(item);
}

int32_t TProtoPictDoc::GetScrollDelta(TControl* bar, int16_t part, bool lineUnits) {
  const int16_t item = bar != nullptr ? bar->GetItemNumber() : 0;
  if (item != kPictVBarItem && item != kPictHBarItem) return TTextViewController::GetScrollDelta(bar, part, lineUnits);
  auto* scroll = dynamic_cast<TScrollControl*>(bar);
  const int32_t previous = scroll != nullptr ? scroll->fLastPosition : bar->GetValue();
  return GetScrollDelta(item == kPictHBarItem, part, previous, bar->GetValue());
}

bool TProtoPictDoc::ClampScroll(TControl* bar, int32_t& delta, int32_t& newValue) {
  const int16_t item = bar != nullptr ? bar->GetItemNumber() : 0;
  if (item != kPictVBarItem && item != kPictHBarItem) return TTextViewController::ClampScroll(bar, delta, newValue);
  const bool horizontal = item == kPictHBarItem;
  const int32_t offset = horizontal ? fHOffset : fVOffset;
  const int32_t target = ClampOffsetToBar(offset + delta, GetBarMaximum(horizontal));
  delta = target - offset;
  newValue = target / kPictScrollUnit;
  return delta != 0;
}

void TProtoPictDoc::DoItemTrack(int16_t item, const QuorvaEvent& event) {
  if (item != kPictVBarItem && item != kPictHBarItem) {
    TTextViewController::DoItemTrack(item, event);
    return;
  }
  ScrollByBar(item == kPictHBarItem, ScrollEventDelta(event));
}

bool TProtoPictDoc::CanSave() {
  switch (fDocKind) {
    case kAtlasDocKind:
    case kDiagramDocKind:
    case kSyntaxChartDocKind:
    case kPictureDocKind:
    case kTimeDocKind:
    case kStackDocKind:
    case kPaperDocKind:
      return true;
    default:
      return false;
  }
}

void TProtoPictDoc::DoCopy(int16_t format) {
  if (HasActiveText()) {
    TUserText* text = GetMainUserText();
    if (text != nullptr && text->HasSelection() && text->IsActive())
      TTextViewController::DoCopy(format);
    else
      CopyPicture(this, false);
    return;
  }
  // A focused text field copies its own selection.
  if (TControl* control = FocusedTextControl())
    control->Copy(false);
  else
    CopyPicture(this, false);
}

void TProtoPictDoc::DoSaveAs(int16_t format) { SaveAsPicture(this, format); }

void TProtoPictDoc::DoZoom(bool smaller, bool alternate) {
  Zoom(!smaller);
  UpdateZoomButtons();
}

void TProtoPictDoc::InvalidateView() {
  if (TQuorvaView* view = GetView()) view->Invalidate();
}

void TProtoPictDoc::SyncScrollBars() {
  if (TQuorvaView* view = GetView()) {
    if (HasItem(view, kPictHBarItem)) SetItemValue(view, kPictHBarItem, fHOffset / kPictScrollUnit);
    if (HasItem(view, kPictVBarItem)) SetItemValue(view, kPictVBarItem, fVOffset / kPictScrollUnit);
  }
  fMoved = true;
  NoteMovedPictureDocument(this);
}

int32_t TProtoPictDoc::GetScrollDelta(bool horizontal, int16_t partCode, int32_t previousValue, int32_t value) {
  Rect c;
  GetContentBounds(c);
  const int32_t page = (horizontal ? c.right - c.left : c.bottom - c.top) - kPictScrollUnit;
  switch (partCode) {
    case 0:
      return -kPictScrollUnit;
    case 1:
      return kPictScrollUnit;
    case 2:
      return -page;
    case 3:
      return page;
    case 5:
      return kPictScrollUnit * (value - previousValue);
    default:
      return 0;
  }
}

void TProtoPictDoc::ScrollByBar(bool horizontal, int32_t delta) {
  const int32_t oldH = fHOffset;
  const int32_t oldV = fVOffset;
  (horizontal ? fHOffset : fVOffset) += delta;
  ClampScrollOffset(horizontal);
  if (oldH != fHOffset || oldV != fVOffset) {
    HideSelection(true);
    SyncScrollBars();
    InvalidateView();
  }
}

void TProtoPictDoc::BeginHandScroll() {
  HideSelection(true);
  fHandMaximum[0] = GetBarMaximum(false);
  fHandMaximum[1] = GetBarMaximum(true);
}

bool TProtoPictDoc::TrackHandScroll(Point previous, Point current) {
  int32_t dh = current.h - previous.h;
  int32_t dv = current.v - previous.v;
  if (dh == 0 && dv == 0) return false;
  dh = CutHandScrollDelta(fHOffset, dh, fHandMaximum[1]);
  dv = CutHandScrollDelta(fVOffset, dv, fHandMaximum[0]);
  if (dh == 0 && dv == 0) return false;
  fHOffset -= dh;
  fVOffset -= dv;
  RedrawRulers();
  // update() only: the window repaints when the event loop next runs.
  InvalidateView();
  SyncScrollBars();
  return true;
}

void TProtoPictDoc::SelectInRect(const Rect& r) {
  Rect c;
  GetContentRect(c);
  Rect s = r;
  s.top = std::max<int16_t>(s.top, 0);
  s.left = std::max<int16_t>(s.left, 0);
  s.bottom = std::min(s.bottom, c.bottom);
  s.right = std::min(s.right, c.right);
  if (s.bottom - s.top > 5 && s.right - s.left > 5) {
    SetMarqueeVisible(true);
    fMarqueeRect = s;
  } else {
    SetMarqueeVisible(false);
  }
}

void TProtoPictDoc::HideSelection(bool permanently) {
  if (GetView() != nullptr) {
    TTextViewController::HideSelection(permanently);
  } else {
    SetMarqueeVisible(false);
    if (permanently) fSelectionShownSaved[1] = false;
  }
}

bool TProtoPictDoc::DoMenuCommand(int16_t command) {
  switch (command) {
    case 12:
      // The atlas menu's entry of the view mode; nothing in mode 0.
      if (fViewMode > 0)
        if (TApplication* app = TheApplication()) app->DoMenuCommand(kAtlasMenu, fViewMode);
      return true;
    case 37:
    case 38:
      if (HasBar(false)) ScrollByBar(false, GetScrollDelta(false, command == 37 ? 0 : 1, 0, 0));
      return true;
    case 39:
    case 40:
      if (HasBar(true)) ScrollByBar(true, GetScrollDelta(true, command == 39 ? 0 : 1, 0, 0));
      return true;
    default:
      return TTextViewController::DoMenuCommand(command);
  }
}

void TProtoPictDoc::DoPageKey(int16_t key, const QuorvaEvent& event) {
  TQuorvaView* view = GetView();
  if ((view != nullptr && HasItem(view, kTextScrollBarItem)) || (HasActiveText() && fMainText != nullptr)) {
    TTextViewController::DoPageKey(key, event);
    return;
  }
  if (!HasBar(false)) return;
  switch (key) {
    case kHomeKey:
    case kEndKey: {
      fHOffset = 0;
      // End goes to the end of the vertical range, never outside it.
      fVOffset = key == kHomeKey ? 0 : kPictScrollUnit * GetBarMaximum(false);
      Rect c;
      GetContentBounds(c);
      InvalRect(c);
      InvalidateView();
      RedrawRulers();
      break;
    }
    case kPageUpKey:
    case kPageDownKey:
      ScrollByBar(false, GetScrollDelta(false, key == kPageUpKey ? 2 : 3, 0, 0));
      break;
    default:
      break;
  }
}

void TProtoPictDoc::CenterOnRect(const Rect& rect) {
  Rect c;
  GetContentRect(c);
  Rect r = rect;
  FitRectToAspect(c, r);
  const double fx = std::min(1.0, ((r.right + r.left) / 2 + fHOffset - c.left) /
                                      (kPictScrollUnit * (GetBarMaximum(true) + 1.0)));
  const double fy = std::min(1.0, ((r.bottom + r.top) / 2 + fVOffset - c.top) /
                                      (kPictScrollUnit * (GetBarMaximum(false) + 1.0)));
  UpdateScrollRanges();
  fHOffset = RoundAway(GetBarMaximum(true) * fx * kPictScrollUnit) - (c.right - c.left) / 2;
  ClampScrollOffset(true);
  fVOffset = RoundAway(GetBarMaximum(false) * fy * kPictScrollUnit) - (c.bottom - c.top) / 2;
  ClampScrollOffset(false);
  SyncScrollBars();
}

void TProtoPictDoc::KeepViewCenter() {
  Rect c;
  GetContentRect(c);
  const int32_t w = c.right - c.left;
  const int32_t h = c.bottom - c.top;
  const int32_t oldH = GetBarMaximum(true);
  const int32_t oldV = GetBarMaximum(false);
  if (fHOffset == 0 && fVOffset == 0 &&
      (w >= kPictScrollUnit * (oldH + 1) || h >= kPictScrollUnit * (oldV + 1))) {
    UpdateScrollRanges();
    return;
  }
  // A direction whose old range was empty keeps its offset.
  const double fx = oldH > 0 ? std::min(1.0, (w / 2 + fHOffset) / (kPictScrollUnit * double(oldH))) : -1;
  const double fy = oldV > 0 ? std::min(1.0, (h / 2 + fVOffset) / (kPictScrollUnit * double(oldV))) : -1;
  UpdateScrollRanges();
  if (fx >= 0) fHOffset = RoundAway(GetBarMaximum(true) * fx * kPictScrollUnit) - w / 2;
  if (fy >= 0) fVOffset = RoundAway(GetBarMaximum(false) * fy * kPictScrollUnit) - h / 2;
  ClampScrollOffset(true);
  ClampScrollOffset(false);
  SyncScrollBars();
}

void TProtoPictDoc::GetPictureRect(bool selectionOnly, bool whole, BWRect& r) {
  Rect c;
  GetContentRect(c);
  if ((MarqueeVisible() || SavedMarquee()) && !whole) {
    c.top = std::max(c.top, fMarqueeRect.top);
    c.left = std::max(c.left, fMarqueeRect.left);
    c.bottom = std::min(c.bottom, fMarqueeRect.bottom);
    c.right = std::min(c.right, fMarqueeRect.right);
  }
  r = BWRect{static_cast<float>(c.left), static_cast<float>(c.right), static_cast<float>(c.top),
             static_cast<float>(c.bottom)};
}

bool TProtoPictDoc::DoMouseWheel(const QuorvaEvent& event, int32_t delta) {
  const bool handled = TTextViewController::DoMouseWheel(event, delta);
  if (!fMeasureActive || fMeasurePoints->Count() == 0) return handled;
  const Point last = fMeasurePoints->Get(fMeasurePoints->Count());
  const auto dv = static_cast<int16_t>(static_cast<uint32_t>(delta) >> 16);
  const auto dh = static_cast<int16_t>(static_cast<uint32_t>(delta) & 0xFFFF);
  const Point moved{static_cast<int16_t>(last.v + dv), static_cast<int16_t>(last.h + dh)};
  ExtendMeasuringLine(moved);
  TQuorvaView* view = GetView();
  return view != nullptr ? view->MouseMoved(event, moved) : handled;
}

TQuorvaView* TProtoPictDoc::CreatePrintView(bool selectionOnly, bool& failed) {
  bool ok = false;
  auto* view = new TPictPrintView(this, true, ok);
  failed = !ok;
  return view;
}

TPictPrintView::TPictPrintView(TProtoPictDoc* doc, bool printing, bool& ok)
    : TQuorvaView(doc->GetView(), doc, false, 0, ok), fDocument(doc) {
  if (!ok) return;
  bool error = false;
  fPrinter = new TPicturePrint(doc, error, printing, this);
  if (error) {
    ok = false;
    return;
  }
  // The printer draws into this view's render, not the window's.
  fPrinter->fRender = GetRender();
  if (GetBoolSetting(kSettingPrintScaleGraphics)) {
    GetPrintScale(doc, fSavedScale);
    SetPrintScale(doc, fPrinter->fScale * fSavedScale);
  }
}

TPictPrintView::~TPictPrintView() { FinishPrinting(); }

void TPictPrintView::DrawContent(PointF origin, bool, intptr_t) {
  if (TRender* render = GetRender()) fDocument->DrawForPrinting(render, origin);
}

void TPictPrintView::PrintPage(int16_t, bool skipOnly, bool, bool& done) {
  done = true;
  if (fPrinter != nullptr) fPrinter->PrintPage(skipOnly, done);
}

void TPictPrintView::FinishPrinting() {
  if (fPrinter == nullptr) return;
  if (GetBoolSetting(kSettingPrintScaleGraphics) && fSavedScale != 0) SetPrintScale(fDocument, fSavedScale);
  delete fPrinter;
  fPrinter = nullptr;
}

// ---- view ----

TProtoPictDocView::TProtoPictDocView(TQuorvaView* parent, TQuorvaModel* model, const Rect& bounds)
    : TTextView(parent, model, bounds) {}

TProtoPictDoc* TProtoPictDocView::PictDoc() const { return dynamic_cast<TProtoPictDoc*>(GetModel()); }

void TProtoPictDocView::MouseDown(PointF p, const QuorvaEvent& event, int16_t& trackingKind, bool& autoScrollOff) {
  TProtoPictDoc* doc = PictDoc();
  if (doc == nullptr) {
    TTextView::MouseDown(p, event, trackingKind, autoScrollOff);
    return;
  }
  if (event.control) {
    doc->BeginHandScroll();
    trackingKind = kTrackHand;
    return;
  }
  Rect c;
  doc->GetContentRect(c);
  const Point at{static_cast<int16_t>(p.v), static_cast<int16_t>(p.h)};
  if (!event.alt && doc->GetDocKind() != kOrganizeDocKind && at.v >= c.top && at.v < c.bottom && at.h >= c.left &&
      at.h < c.right) {
    StartMarquee(doc, p, c);
    trackingKind = kTrackMarquee;
    return;
  }
  TTextView::MouseDown(p, event, trackingKind, autoScrollOff);
}

void TProtoPictDocView::MouseTrack(int16_t trackingKind, PointF& previous, PointF& current, bool& handled) {
  TProtoPictDoc* doc = PictDoc();
  if (doc == nullptr) return;
  if (trackingKind == kTrackMarquee) {
    TrackMarquee(doc, current);
    handled = true;
  } else if (trackingKind == kTrackMeasure) {
    doc->ExtendMeasuringLine(Point{static_cast<int16_t>(std::lround(current.v)), static_cast<int16_t>(std::lround(current.h))});
    handled = true;
  } else if (trackingKind == kTrackHand) {
    doc->TrackHandScroll(Point{static_cast<int16_t>(previous.v), static_cast<int16_t>(previous.h)},
                         Point{static_cast<int16_t>(current.v), static_cast<int16_t>(current.h)});
    handled = true;
  } else {
    TTextView::MouseTrack(trackingKind, previous, current, handled);
  }
}

bool TProtoPictDocView::EraseFooterBox(Rect& erased) {
  TProtoPictDoc* doc = PictDoc();
  if (doc == nullptr || !doc->HasBar(true) || doc->fFooterBoxWidth <= 0) return false;
  Rect b;
  GetLocalBounds(b);
  erased = Rect{static_cast<int16_t>(b.bottom - 14), b.left, b.bottom,
                static_cast<int16_t>(b.left + doc->fFooterBoxWidth - 1)};
  if (TRender* render = GetRender()) render->DoEraseRect(erased);
  return true;
}

bool TProtoPictDocView::MouseMoved(const QuorvaEvent& event, Point p) {
  const bool answer = TTextView::MouseMoved(event, p);
  if (TProtoPictDoc* doc = PictDoc()) doc->ExtendMeasuringLine(p);
  return answer;
}

void TProtoPictDocView::MouseUp(PointF p, int16_t trackingKind) {
  TProtoPictDoc* doc = PictDoc();
  if (doc == nullptr) return;
  if (trackingKind == kTrackMarquee)
    EndMarquee(doc);
  else if (trackingKind == kTrackHand)
    doc->SetWindowChanged();
  else
    TTextView::MouseUp(p, trackingKind);
}

void TProtoPictDocView::SetupControls() {
  TProtoPictDoc* doc = PictDoc();
  if (doc == nullptr || doc->GetDocKind() == k3DDocKind) return;
  const int16_t last = doc->HasBar(true) ? kPictHBarItem : kPictVBarItem;
  CreateItemControls(this, kPictVBarItem, last);
  PlaceScrollBars();
  for (int16_t item = kPictVBarItem; item <= last; ++item) ShowItem(this, item, true);
}

void TProtoPictDocView::PlaceScrollBars() {
  TProtoPictDoc* doc = PictDoc();
  if (doc == nullptr) return;
  Rect b;
  GetLocalBounds(b);
  if (HasItem(this, kPictVBarItem))
    SetItemLocalFrame(this, kPictVBarItem,
                      Rect{static_cast<int16_t>(b.top + doc->GetToolbarHeight()), static_cast<int16_t>(b.right - 16),
                           static_cast<int16_t>(b.bottom - 14), b.right});
  if (HasItem(this, kPictHBarItem))
    SetItemLocalFrame(this, kPictHBarItem,
                      Rect{static_cast<int16_t>(b.bottom - 16), static_cast<int16_t>(b.left + doc->fFooterBoxWidth),
                           b.bottom, static_cast<int16_t>(b.right - 14)});
}

void TProtoPictDocView::EnableControls(bool enabled) {
  for (int16_t item : {kPictVBarItem, kPictHBarItem})
    if (HasItem(this, item)) SetItemDisabled(this, item, !enabled);
}

void TProtoPictDocView::Activate(bool active) {
  TProtoPictDoc* doc = PictDoc();
  if (doc == nullptr) {
    TTextView::Activate(active);
    return;
  }
  if (active) {
    if (!doc->MarqueeVisible() && doc->SavedMarquee()) doc->SetMarqueeVisible(true);
    if (doc->MarqueeVisible())
      doc->StartTimer(kMarqueeTimerKind);
    else
      TTextView::Activate(true);
  } else {
    if (doc->MarqueeVisible()) {
      doc->HideSelection(false);
      doc->SetMarqueeVisible(false);
    }
    TTextView::Activate(false);
  }
  Invalidate();
}

void TProtoPictDocView::Click(const QuorvaEvent& event, bool& handled, Point p) {
  TTextView::Click(event, handled, p);
  TProtoPictDoc* doc = PictDoc();
  if (doc == nullptr) return;
  Rect c;
  doc->GetContentRect(c);
  handled = PointInRect(p, c);
  TUserText* text = doc->HasActiveText() ? doc->GetMainUserText() : nullptr;
  if (handled && text != nullptr) text->Deactivate(false, false);
  const int16_t kind = doc->GetDocKind();
  if (kind == kDiagramDocKind || kind == kSyntaxChartDocKind || kind == kOrganizeDocKind) {
    if (text != nullptr) {
      text->Activate();
      text->ClickAt(PointF{static_cast<float>(p.v), static_cast<float>(p.h)}, event.shift, false);
    }
    return;
  }
  doc->HideSelection(!(doc->MarqueeVisible() && PointInRect(p, doc->fMarqueeRect)));
}

void TProtoPictDocView::ArrangeControls() {
  TProtoPictDoc* doc = PictDoc();
  if (doc == nullptr) return;
  Rect b;
  GetLocalBounds(b);
  doc->SetModelBounds(b);
  PlaceScrollBars();
  doc->LayoutAfterResize();
  UpdatePageSizes(this);
  Rect content;
  doc->GetContentBounds(content);
  doc->ContentBoundsChanged(content);
}

void TProtoPictDocView::Draw(bool& drawn) {
  drawn = true;
  DrawContent(PointF{0, 0}, false, 0);
  if (TProtoPictDoc* doc = PictDoc(); doc != nullptr && doc->MarqueeVisible()) doc->DrawMarquee();
}

bool TProtoPictDocView::BuildContextMenu(int16_t itemNumber, TMenu* menu, Point clickPoint, TMenuRefArray* subMenus,
                                         TDictionary* options) {
  TProtoPictDoc* doc = PictDoc();
  if (doc == nullptr) return true;
  BuildPictureContextMenu(doc, itemNumber, menu, clickPoint, options, subMenus);
  return true;
}

void TProtoPictDocView::DoContextMenuCommand(int16_t menuNumber, int16_t item, Point clickPoint, int16_t itemNumber,
                                             TMenu* menu, TMenuRefArray* subMenus, TDictionary* options) {
  if (TProtoPictDoc* doc = PictDoc())
    DoPictureContextMenuCommand(doc, menuNumber, item, clickPoint, itemNumber, options,
                                ContextChoiceText(menu, menuNumber, item, subMenus));
}

// ---- measuring line ----

void TProtoPictDoc::StartMeasuringLine(Point p) {
  fMeasurePoints->Clear();
  fMeasurePoints->AddItem(p);
  fMeasurePoints->AddItem(p);
  fMeasureLength = 0;
  fMeasureActive = true;
}

void TProtoPictDoc::AddMeasuringCorner(Point p) {
  if (fMeasureActive) fMeasurePoints->AddItem(p);
}

bool TProtoPictDoc::ExtendMeasuringLine(Point p) {
  if (!fMeasureActive || fMeasurePoints->Count() == 0) return false;
  fMeasurePoints->SetItem(fMeasurePoints->Count(), p);
  InvalidateView();
  return true;
}

void TProtoPictDoc::EndMeasuringLine() {
  if (fMeasureActive) {
    InvalidateView();
    fMarqueeRect = Rect{};
    SetMarqueeVisible(false);
  }
  fMeasurePoints->Clear();
  fMeasureActive = false;
}
