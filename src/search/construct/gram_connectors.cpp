#include "search/construct/gram_connectors.h"

#include <algorithm>
#include <cmath>

#include "foundation/setting_descriptors.h"
#include "foundation/text_sizes_colours.h"
#include "foundation/settings_cache.h"
#include "framework/records/tutorial_events.h"
#include "framework/services/alert_routing.h"
#include "platform/data/byte_buffer.h"
#include "platform/drawing/palette_colours.h"
#include "platform/drawing/path.h"
#include "platform/drawing/render.h"
#include "platform/text/string_lists.h"
#include "platform/windows/cursors.h"
#include "search/construct/gram_colours.h"
#include "search/construct/gram_columns.h"
#include "search/construct/gram_coords.h"
#include "search/construct/gram_doc.h"
#include "search/construct/gram_info_rec.h"
#include "search/construct/gram_item_editors.h"
#include "search/construct/gram_item_records.h"
#include "search/construct/gram_palette.h"
#include "text/user/user_text.h"

namespace {

constexpr int32_t kConnectorSection = 1;
constexpr int16_t kConnectorLabelList = 5500;
constexpr int16_t kInterNoteList = 145;

Rect Grown(Rect r, int16_t h, int16_t v) {
  r.left = I16(r.left - h);
  r.right = I16(r.right + h);
  r.top = I16(r.top - v);
  r.bottom = I16(r.bottom + v);
  return r;
}

std::u16string ConnectorLabel(TGramDoc* doc, int16_t entry) {
  if (doc != nullptr && doc->fPalette && entry <= doc->fPalette->EntryCount(kConnectorSection))
    return doc->fPalette->Label(kConnectorSection, entry);
  std::u16string label;
  GetListString(kConnectorLabelList, entry, label);
  return label;
}

Rect InitialFrame(TGramDoc* doc, TConnectGram* self, int16_t kind, Point p) {
  Rect frame{};
  GetConnectorFrame(self, doc, kind, p, p, true, frame);
  return frame;
}

}  // namespace

// ---- placement ----

void PlaceConnectorFrame(TGramDoc* doc, TConnectGram* connector, Rect& frame) {
  if (doc == nullptr || connector == nullptr) return;
  int16_t a = 0, b = 0;
  connector->GetVisualSpan(a, b);
  PlaceConnectorFrameH(connector->ConnectorView(), a, b, connector->fBoxWidth, frame);
}

void GetConnectorFrame(TConnectGram* connector, TGramDoc* doc, int16_t kind, Point p, Point offset, bool isNew,
                       Rect& frame) {
  if (connector == nullptr) return;
  if (!isNew) frame = connector->fFrame;
  PlaceConnectorFrame(doc, connector, frame);
  if (isNew) {
    frame.top = I16(p.v - 30);
    frame.bottom = I16(frame.top + kNewConnectorHeight);
  } else {
    const int16_t height = I16(frame.bottom - frame.top);
    frame.top = I16(connector->fFrame.top + offset.v);
    frame.bottom = I16(frame.top + height);
  }
  if (doc == nullptr) return;
  ClampConnectorFrameV(connector->RowLowestTop(), I16(connector->FirstRowTop() - 5), frame);
}

// ---- TConnectGram ----

TConnectGram::TConnectGram(TGramDoc* doc, Point p, int16_t kind, int16_t firstColumn, TGramObject* owner,
                           bool withText)
    : TGramObject(doc, nullptr, kind, 1, Rect{}),
      fOwner(owner),
      fFirstColumn(firstColumn),
      fLastColumn(I16(firstColumn + 1)),
      fBoxWidth(GetConnectorBoxWidth(I16(kind % 100))) {
  fFrame = InitialFrame(doc, this, kind, p);
  AfterMove(false, false, 0, 0);
  (void)withText;
}

TConnectGram::TConnectGram(TLoaded, TGramDoc* doc, const Rect& frame, int16_t kind, int16_t script,
                           TGramObject* owner)
    : TGramObject(doc, nullptr, kind, script, frame), fOwner(owner), fBoxWidth(GetConnectorBoxWidth(I16(kind % 100))) {}

TConnectGram* TConnectGram::CreateLoaded(TGramDoc* doc, const Rect& frame, int16_t kind, int16_t script,
                                         TGramObject* owner, bool withText) {
  switch (kind) {
    case kWithinGramKind: return new TWithinGram(TLoaded{}, doc, frame, script, owner, withText);
    case kInterGramKind: return new TInterGram(TLoaded{}, doc, frame, script, owner);
    case kAgreeGramKind: return new TAgreeGram(TLoaded{}, doc, frame, script, owner, withText);
    default: return nullptr;
  }
}

TConnectorView TConnectGram::ConnectorView() const {
  TConnectorView view;
  if (fDoc == nullptr) return view;
  Rect bounds;
  fDoc->GetViewBounds(bounds);
  view.viewLeft = bounds.left;
  view.viewRight = bounds.right;
  view.hScroll = fDoc->fHorzScroll;
  view.scrollHidden = fDoc->fVertBarHidden;
  view.hebrew = fDoc->IsHebrew();
  return view;
}

void TConnectGram::GetVisualSpan(int16_t& a, int16_t& b) const {
  a = fFirstColumn;
  b = fLastColumn;
  if (fDoc == nullptr) return;
  int16_t count = 0;
  fDoc->GetVisualColumn(fOwner, fFirstColumn, count, a);
  fDoc->GetVisualColumn(fOwner, fLastColumn, count, b);
}

int16_t TConnectGram::FirstRowTop() const {
  if (fDoc == nullptr) return 0;
  return fDoc->GetItemOrigin(nullptr, fOwner, 1, 1).v;
}

int16_t TConnectGram::RowLowestTop() const {
  if (fDoc == nullptr) return 0;
  if (fOwner == nullptr) return I16(fDoc->GetElementsTop(false) + 5);
  return I16(FirstRowTop() - fOwner->GetClauseAreaHeight() + 30);
}

void TConnectGram::SetLegs(const TConnectorLegs& legs) {
  fLeftLeg = legs.leftLeg;
  fRightLeg = legs.rightLeg;
  fLeftHandle = legs.leftHandle;
  fRightHandle = legs.rightHandle;
}

void TConnectGram::ComputeLegs() {
  if (fFirstColumn == 0 || fLastColumn == 0) return;
  int16_t a = 0, b = 0;
  GetVisualSpan(a, b);
  TConnectorLegs legs = Legs();
  ComputeConnectorLegs(ConnectorView(), a, b, fFrame, I16(FirstRowTop() - 3), legs);
  PlaceConnectorHandles(false, legs);
  SetLegs(legs);
}

void TConnectGram::AfterMove(bool shift, bool final, int16_t dh, int16_t dv) {
  if (fFirstColumn == 0 || fLastColumn == 0) return;
  TConnectorLegs legs = Legs();
  if (shift) {
    OffsetConnectorLegs(legs, dh, dv);
    SetLegs(legs);
    return;
  }
  if (!final) {
    int16_t a = 0, b = 0;
    GetVisualSpan(a, b);
    ComputeConnectorLegs(ConnectorView(), a, b, fFrame, I16(FirstRowTop() - 3), legs);
  }
  PlaceConnectorHandles(final, legs);
  SetLegs(legs);
}

void TConnectGram::MoveConnector(int16_t& dh, int16_t& dv, bool snap, bool redraw) {
  if (redraw) InvalidateWhole();
  if (snap && fDoc != nullptr) {
    const bool hebrew = fDoc->IsHebrew();
    const Point at{I16(fFrame.top + dv), I16((hebrew ? fRightLeg.right : fLeftLeg.left) + dh)};
    int16_t column = 0, row = 0;
    TGramObject* container = nullptr;
    TGramObject* group = nullptr;
    bool inRow = false;
    fDoc->FindDropTarget(column, row, at, container, group, inRow, false);
    const int16_t span = I16(fLastColumn - fFirstColumn);
    if (container == fOwner && column != fFirstColumn && column > 0 &&
        (fOwner == nullptr || fOwner->GetClauseColumnCount() >= column + span)) {
      fFirstColumn = column;
      fLastColumn = I16(column + span);
    }
    if (fOwner != nullptr) {
      fLastColumn = std::min(fLastColumn, fOwner->GetClauseColumnCount());
      if (fFirstColumn >= fLastColumn) fFirstColumn = I16(fLastColumn - 1);
    }
  }
  Rect frame = fFrame;
  GetConnectorFrame(this, fDoc, fKind, Point{dv, dh}, Point{dv, dh}, false, frame);
  dh = I16(frame.left - fFrame.left);
  dv = I16(frame.top - fFrame.top);
  fFrame = frame;
  if (fText != nullptr) {
    BWRect b;
    fText->GetBounds(b);
    fText->MoveTo(PointF{b.left + dh, b.top + dv});
  }
  AfterMove(false, false, 0, 0);
  if (redraw) InvalidateWhole();
}

void TConnectGram::MoveBy(int16_t& dh, int16_t& dv, bool shift, bool snap, bool redraw) {
  if (shift) {
    TGramObject::MoveBy(dh, dv, shift, snap, redraw);
    return;
  }
  MoveConnector(dh, dv, snap, redraw);
}

void TConnectGram::Invalidate() {
  if (fDoc != nullptr) fDoc->InvalViewRect(Grown(fFrame, 9, 3));
}

void TConnectGram::InvalidateWhole() {
  if (fDoc == nullptr) return;
  Rect r{I16(fFrame.top - 2), I16(fLeftLeg.left - 16), fLeftLeg.bottom, I16(fRightLeg.right + 16)};
  if (fFirstColumn == 0 || fLastColumn == 0) r = Grown(fFrame, 9, 3);
  fDoc->InvalViewRect(r);
}

void TConnectGram::GetTextArea(Rect& r) {
  TGramObject::GetTextArea(r);
  r = ItemTextArea(TTextAreaInput{r, fKind, true, false, 0});
}

void TConnectGram::TextHeightChanged() {
  int16_t change = 0;
  FitTextHeight(change);
  const int16_t limit = I16(FirstRowTop() - 8);
  if (fFrame.bottom < limit) {
    AfterMove(false, false, 0, 0);
    Invalidate();
  } else {
    int16_t dh = 0;
    int16_t dv = I16(limit - fFrame.bottom);
    TGramObject::MoveBy(dh, dv, true, false, true);
  }
}

void TConnectGram::DrawSelection(TRender* render) {
  if (render == nullptr) return;
  Rect r = Grown(fFrame, -5, -5);
  render->SaveState();
  render->SetAlpha(false, fDoc != nullptr && !fDoc->fWindowFront ? 0.15f : 0.3f);
  render->FillRoundRect(r, GramCorner(6), GramCorner(6), 15, true);
  render->RestoreState();
}

void TConnectGram::DrawOutline(TRender* render, bool firstPass) {
  if (render == nullptr || !firstPass) return;
  const Point o = fDoc != nullptr ? fDoc->fPictureOrigin : Point{};
  Rect frame = fFrame;
  frame.left = I16(frame.left + o.h);
  frame.right = I16(frame.right + o.h);
  frame.top = I16(frame.top + o.v);
  frame.bottom = I16(frame.bottom + o.v);
  RGBColor c;
  GetConnectorColor(I16(fKind % 100), c);
  TGradientInfo* fill = GetGradient(4, false);
  fill->fAngle = 90;
  fill->fRect = Grown(frame, 6, 0);
  fill->fStartColor = c;
  LightenRGBColor(fill->fStartColor, 6);
  fill->fEndColor = c;
  LightenRGBColor(fill->fEndColor, 3);
  // The label with its shadow, the gradient inside and the coloured rim.
  render->SaveState();
  render->SetShadow(4, -2, 0, 0.6f);
  render->SetForeColor(c);
  render->DisposePath();
  AddCalloutToPath(*render->GetPath(), frame, 5, 13, 6);
  render->FillPath();
  render->ClearShadow();
  render->PaintGradient(*fill);
  render->SetPenColor(c);
  AddCalloutToPath(*render->GetPath(), frame, 5, 13, 6);
  render->FramePath();
  render->RestoreState();
  // The inner plate and its two knobs.
  Rect inner = Grown(frame, -5, -5);
  inner.right = I16(inner.right + 1);
  render->SaveState();
  render->ClipRect(inner);
  RGBColor plate;
  GetThemeBkgrColor(1, false, plate);
  render->SetForeColor(plate);
  render->FillRoundRect(inner, GramCorner(6), GramCorner(6), 15, true);
  const int16_t middle = I16((frame.top + frame.bottom) / 2);
  render->DoPaintOval(Rect{I16(middle - 6), I16(frame.left - 6), I16(middle + 7), I16(frame.left + 7)});
  render->DoPaintOval(Rect{I16(middle - 6), I16(frame.right - 7), I16(middle + 7), I16(frame.right + 6)});
  render->RestoreState();
  DrawShadeBand(Grown(frame, 6, 0), *GetGradient(5, false), *render);
  TGradientInfo* gloss = GetGradient(6, true);
  GetThemeBkgrColor(1, false, gloss->fStartColor);
  gloss->fEndColor = gloss->fStartColor;
  gloss->fStartOpacity = 0;
  gloss->fEndOpacity = 0.15f;
  gloss->fAngle = 90;
  gloss->fRect = Rect{I16(frame.bottom - 8), frame.left, frame.bottom, frame.right};
  render->PaintGradient(*gloss);
}

void TConnectGram::DrawConnector(TRender* render, const Rect* area, bool highlight) {
  if (render == nullptr || fFirstColumn == 0 || fLastColumn == 0) return;
  const Rect span{fLeftLeg.top, fLeftLeg.left, I16((fLeftLeg.top + fLeftLeg.bottom) / 2), fRightLeg.right};
  if (area != nullptr && !RectsMeet(span, *area)) return;
  const Point o = fDoc != nullptr ? fDoc->fPictureOrigin : Point{};
  auto moved = [&](Rect r) {
    r.left = I16(r.left + o.h);
    r.right = I16(r.right + o.h);
    r.top = I16(r.top + o.v);
    r.bottom = I16(r.bottom + o.v);
    return r;
  };
  RGBColor divider;
  GetThemeBkgrColor(9, highlight, divider);
  render->SetPenColor(divider);
  // Only the quarter of each ellipse between the box and the column shows.
  Rect leftClip = fLeftLeg;
  leftClip.right = I16((fLeftLeg.left + fLeftLeg.right) / 2 - 7);
  leftClip.bottom = I16((fLeftLeg.top + fLeftLeg.bottom) / 2 - 2);
  leftClip = Grown(leftClip, 9, 0);
  Rect rightClip = fRightLeg;
  rightClip.left = I16((fRightLeg.left + fRightLeg.right) / 2 + 7);
  rightClip.bottom = I16((fRightLeg.top + fRightLeg.bottom) / 2 - 2);
  rightClip = Grown(rightClip, 9, 0);
  render->SaveState();
  render->ClipRect(moved(leftClip));
  render->DoFrameArc(moved(fLeftLeg), 90, 180);
  render->RestoreState();
  render->SaveState();
  render->ClipRect(moved(rightClip));
  render->DoFrameArc(moved(fRightLeg), 0, 90);
  render->RestoreState();
  int16_t slot = 2;
  for (const Rect& handle : {fLeftHandle, fRightHandle}) {
    TGradientInfo* g = GetGradient(slot++, true);
    g->fRect = moved(handle);
    GetConnectorColor(I16(fKind % 100), g->fStartColor);
    g->fEndColor = g->fStartColor;
    DarkenRGBColor(g->fEndColor, 2);
    render->SaveState();
    render->ClipRect(moved(handle));
    render->PaintGradient(*g);
    render->RestoreState();
    render->SetPenColor(g->fEndColor);
    const int16_t w = I16(handle.right - handle.left);
    render->FrameRoundRect(moved(handle), w, w, 15);
  }
}

void TConnectGram::GetDragRect(Rect& r) {
  r = Grown(fFrame, -2, -2);
  r.right = I16(r.right - 2);
  r.bottom = I16(r.bottom - 2);
}

bool TConnectGram::HitTestHandle(TGramObject*& item, Point p) {
  if (fDoc != nullptr) {
    Rect content;
    fDoc->GetContentBounds(content);
    if (!PointIn(p, Grown(content, -1, -1))) return false;
  }
  if (PointIn(p, Grown(fLeftHandle, 2, 2)) || PointIn(p, Grown(fRightHandle, 2, 2))) {
    item = this;
    return true;
  }
  return false;
}

void TConnectGram::DropConnector(Point offset, Point point, bool keepOwner) {
  if (fDoc == nullptr) return;
  int16_t column = 0, row = 0;
  TGramObject* container = nullptr;
  TGramObject* group = nullptr;
  bool inRow = false;
  fDoc->FindDropTarget(column, row, point, container, group, inRow, false);
  if (fDoc->fDragSourceItem == this) {
    const bool hebrew = fDoc->IsHebrew();
    const Point end{I16(fFrame.top + offset.v), I16((hebrew ? fRightLeg.right : fLeftLeg.left) + offset.h)};
    int16_t legColumn = 0, legRow = 0;
    TGramObject* legContainer = nullptr;
    TGramObject* legGroup = nullptr;
    fDoc->FindDropTarget(legColumn, legRow, end, legContainer, legGroup, inRow, false);
    NotifyTutorialEx("drag", std::string(), this, group != nullptr ? group : container, fDoc, -legColumn);
  }
  if (container != fOwner && !keepOwner) {
    TColumnList* oldRow = fOwner != nullptr ? fOwner->GetClauseConnectors() : fDoc->fConnectors.get();
    TColumnList* newRow = container != nullptr ? container->GetClauseConnectors() : fDoc->fConnectors.get();
    if (oldRow != nullptr && newRow != nullptr) {
      oldRow->RemoveItem(this);
      newRow->AppendItem(this);
      fOwner = container;
    }
  }
  int16_t dh = offset.h;
  int16_t dv = offset.v;
  MoveBy(dh, dv, false, true, true);
  if (dh != 0) fDoc->ContentChanged();
  else fDoc->SetWindowChanged();
}

void TConnectGram::DropAt(bool onlyIfSelected, bool keepOwner, Point offset, Point point) {
  if (onlyIfSelected && !IsSelected()) return;
  DropConnector(offset, point, keepOwner);
}

void TConnectGram::WriteItem(TByteBuffer* buffer, bool swap, int32_t& pos) {
  TGramObject::WriteItem(buffer, swap, pos);
  TConnectInfoRec rec;
  rec.fFirstColumn = fFirstColumn;
  rec.fLastColumn = fLastColumn;
  GramEnsureRoom(buffer, pos, kConnectInfoRecSize);
  rec.WriteToBuffer(buffer, pos, swap);
}

void TConnectGram::ReadItemData(TFile* file, TByteBuffer* buffer, int32_t& pos, bool& error) {
  if (error) return;
  TByteBuffer block;
  if (!GramReadBlock(file, buffer, pos, kConnectInfoRecSize, block)) {
    error = true;
    return;
  }
  TConnectInfoRec rec;
  int32_t at = 0;
  rec.ReadFromBuffer(&block, at, GramReadSwap(file));
  // A span outside the owner's columns (or backwards) cannot be drawn or searched.
  const int16_t limit = fOwner != nullptr ? fOwner->GetClauseColumnCount() : kTopLevelColumns;
  if (rec.fFirstColumn < 1 || rec.fLastColumn < 1 || rec.fFirstColumn > limit || rec.fLastColumn > limit) {
    error = true;
    return;
  }
  fFirstColumn = rec.fFirstColumn;
  fLastColumn = rec.fLastColumn;
  ComputeLegs();
  const bool hebrew = fDoc != nullptr && fDoc->IsHebrew();
  const int16_t leftEnd = hebrew ? fLeftLeg.left : fLeftLeg.left;
  const int16_t rightEnd = fRightLeg.right;
  if (fFrame.left < leftEnd || fFrame.right > rightEnd) {
    Rect frame = fFrame;
    PlaceConnectorFrame(fDoc, this, frame);
    const int16_t dh = I16(frame.left - fFrame.left);
    fFrame.left = frame.left;
    fFrame.right = frame.right;
    if (fText != nullptr && dh != 0) {
      BWRect b;
      fText->GetBounds(b);
      fText->MoveTo(PointF{b.left + dh, b.top});
    }
  }
  ComputeLegs();
}

void TConnectGram::CopyItemData(TGramObject* other) {
  auto* copy = dynamic_cast<TConnectGram*>(other);
  if (copy == nullptr) return;
  copy->fFirstColumn = fFirstColumn;
  copy->fLastColumn = fLastColumn;
  copy->ComputeLegs();
}

// ---- TWithinGram and TAgreeGram ----

TWithinGram::TWithinGram(TGramDoc* doc, Point p, int16_t firstColumn, int16_t lastColumn, TGramObject* owner,
                         bool withText, bool loading)
    : TConnectGram(doc, p, kWithinGramKind, firstColumn, owner, withText) {
  if (lastColumn > firstColumn) {
    fLastColumn = lastColumn;
    Rect frame = fFrame;
    GetConnectorFrame(this, doc, fKind, p, p, true, frame);
    fFrame = frame;
    AfterMove(false, false, 0, 0);
  }
  FinishCreate(withText, loading);
}

TWithinGram::TWithinGram(TLoaded, TGramDoc* doc, const Rect& frame, int16_t script, TGramObject* owner,
                         bool withText)
    : TConnectGram(TLoaded{}, doc, frame, kWithinGramKind, script, owner) {
  FinishCreate(withText, true);
}

void TWithinGram::SetDefaultTitle() { fTitle = ConnectorLabel(fDoc, 1); }

void TWithinGram::Edit(bool newItem) {
  if (newItem && IsShiftKeyDown() && fText != nullptr) {
    // Shift skips the dialog: one word apart.
    if (fDoc != nullptr) fDoc->fEditedItem = this;
    SetText("1" + Text());
    if (fDoc != nullptr) {
      fDoc->ContentChanged();
      fDoc->fEditedItem = nullptr;
    }
    TextHeightChanged();
    return;
  }
  if (gGramItemEditors.rangeDialog != nullptr)
    gGramItemEditors.rangeDialog(this, kRangeDialogWithin, 11, Text(), newItem, true, false);
}

TAgreeGram::TAgreeGram(TGramDoc* doc, Point p, int16_t firstColumn, TGramObject* owner, bool loading)
    : TConnectGram(doc, p, kAgreeGramKind, firstColumn, owner, true) {
  FinishCreate(true, loading);
}

TAgreeGram::TAgreeGram(TLoaded, TGramDoc* doc, const Rect& frame, int16_t script, TGramObject* owner,
                       bool withText)
    : TConnectGram(TLoaded{}, doc, frame, kAgreeGramKind, script, owner) {
  FinishCreate(withText, true);
}

void TAgreeGram::SetDefaultTitle() { fTitle = ConnectorLabel(fDoc, 3); }

void TAgreeGram::Edit(bool newItem) {
  if (gGramItemEditors.agreeDialog != nullptr)
    gGramItemEditors.agreeDialog(this, fDoc != nullptr && fDoc->fGramKind == kGramSimple, newItem);
}

// ---- TInterGram ----

TInterGram::TInterGram(TGramDoc* doc, Point p, TGramObject* owner, int16_t firstColumn, bool loading)
    : TConnectGram(doc, p, kInterGramKind, firstColumn, owner, false) {
  fMembers = std::make_unique<TColumnList>(doc, this);
  FinishCreate(false, loading);
  InvalidateWhole();
}

TInterGram::TInterGram(TLoaded, TGramDoc* doc, const Rect& frame, int16_t script, TGramObject* owner)
    : TConnectGram(TLoaded{}, doc, frame, kInterGramKind, script, owner) {
  fMembers = std::make_unique<TColumnList>(doc, this);
  FinishCreate(false, true);
}

TInterGram::~TInterGram() {
  // Members ask their group to refit as they go; the group is going too.
  if (fMembers) {
    for (int16_t row = 1; row <= fMembers->fCount; ++row)
      if (TGramObject* item = fMembers->GetGramObject(row)) item->fGroup = nullptr;
  }
  fMembers.reset();
}

void TInterGram::SetDefaultTitle() { fTitle = ConnectorLabel(fDoc, 2); }

void TInterGram::Edit(bool newItem) {
  if (fDoc == nullptr) return;
  if (fDoc->fNewWindow && !GetBoolSetting(kSettingSuppressWarnings)) {
    ShowAlertMac(kInterNoteList, 1, std::string());
    fDoc->fNewWindow = false;
  }
  fDoc->ContentChanged();
}

void TInterGram::InsertMember(TGramObject* item, int16_t row) {
  if (item == nullptr) return;
  row = std::clamp<int16_t>(row, 1, I16(fMembers->fCount + 1));
  item->fGroup = this;
  fMembers->InsertItem(item, nullptr, 0, row);
}

void TInterGram::ToggleMemberNegation(int16_t row) {
  TGramObject* member = (row >= 1 && row <= fMembers->fCount) ? fMembers->GetGramObject(row) : nullptr;
  (member != nullptr ? member : this)->ToggleNegation();
}

bool TInterGram::IsSelected() { return fSelected || fMembers->HasSelected(); }

void TInterGram::CollectSelected(std::vector<TGramObject*>& list) {
  TGramObject::CollectSelected(list);
  fMembers->CollectSelected(list);
}

void TInterGram::MoveBy(int16_t& dh, int16_t& dv, bool shift, bool snap, bool redraw) {
  TConnectGram::MoveBy(dh, dv, shift, snap, redraw);
  for (int16_t row = 1; row <= fMembers->fCount; ++row) {
    if (TGramObject* item = fMembers->GetGramObject(row)) {
      int16_t h = dh, v = dv;
      item->MoveBy(h, v, shift, snap, redraw);
    }
  }
}

void TInterGram::TextHeightChanged() {
  TGramObject* last = fMembers->fCount > 0 ? fMembers->GetGramObject(fMembers->fCount) : nullptr;
  fFrame.bottom = last != nullptr ? I16(last->fFrame.bottom + 15) : I16(fFrame.top + kEmptyInterHeight);
  int16_t limit = 0;
  if (fOwner != nullptr) limit = I16(fOwner->fFrame.top + fOwner->GetClauseAreaHeight());
  else if (fDoc != nullptr) limit = fDoc->GetElementsTop(true);
  if (fFrame.bottom < limit || fDoc == nullptr) {
    AfterMove(false, false, 0, 0);
    InvalidateWhole();
  } else {
    int16_t dh = 0;
    int16_t dv = I16(limit - fFrame.bottom - 3);
    MoveBy(dh, dv, true, false, true);
  }
}

void TInterGram::Draw(TRender* render, int16_t columnTop, const Rect* area, bool highlight) {
  TGramObject::Draw(render, columnTop, area, highlight);
  fMembers->DrawItems(render, columnTop, area, false, highlight);
  if (render == nullptr || fMembers->fCount == 0) return;
  const Point o = fDoc != nullptr ? fDoc->fPictureOrigin : Point{};
  RGBColor grey;
  GetThemeBkgrColor(2, false, grey);
  render->SetPenColor(grey);
  const float left = static_cast<float>(fFrame.left + 1 + o.h);
  const float right = left + static_cast<float>(fFrame.right - fFrame.left - 3);
  const float top = static_cast<float>(fMembers->GetGramObject(1)->fFrame.top + o.v);
  const float bottom = static_cast<float>(fMembers->GetGramObject(fMembers->fCount)->fFrame.bottom + o.v);
  render->DoDrawLine(left, top, right, top);
  render->DoDrawLine(left, bottom, right, bottom);
}

void TInterGram::GetDragRect(Rect& r) {
  if (fMembers->fCount == 0) {
    TConnectGram::GetDragRect(r);
    return;
  }
  r = Grown(fFrame, -2, -2);
  r.bottom = I16(fMembers->GetGramObject(1)->fFrame.top - 2);
}

void TInterGram::ClearVisited() {
  fVisited = false;
  fMembers->ClearVisited();
}

void TInterGram::DropAt(bool onlyIfSelected, bool keepOwner, Point offset, Point point) {
  if (fSelected || !onlyIfSelected) {
    DropConnector(offset, point, keepOwner);
    return;
  }
  fMembers->DropSelected(offset, point);
}

bool TInterGram::HitTestText(Rect& r, TGramObject*& item, Point p) {
  for (int16_t row = 1; row <= fMembers->fCount; ++row) {
    TGramObject* member = fMembers->GetGramObject(row);
    if (member != nullptr && member->HitTestText(r, item, p)) return true;
  }
  item = this;
  return false;
}

bool TInterGram::HitTest(Rect& r, TGramObject*& item, Point p) {
  item = this;
  r = fFrame;
  r.bottom = I16(r.top + 22);
  if (fDoc != nullptr) {
    Rect view;
    fDoc->GetViewBounds(view);
    const int16_t margin = I16(kPaletteStripWidth + fDoc->VertBarInset());
    if (fDoc->IsHebrew()) r.right = std::min<int16_t>(r.right, I16(view.right - margin));
    else r.left = std::max<int16_t>(r.left, I16(view.left + margin));
  }
  if (PointIn(p, r)) return true;
  for (int16_t row = 1; row <= fMembers->fCount; ++row) {
    TGramObject* member = fMembers->GetGramObject(row);
    if (member != nullptr && member->HitTest(r, item, p)) return true;
  }
  item = this;
  return false;
}

void TInterGram::Select(bool bringToFront) {
  TGramObject::Select(bringToFront);
  for (int16_t row = 1; row <= fMembers->fCount; ++row)
    if (TGramObject* item = fMembers->GetGramObject(row)) item->Select(false);
}

void TInterGram::SelectInRect(const Rect& r) {
  TGramObject::SelectInRect(r);
  fMembers->SelectInRect(r);
}

void TInterGram::Deselect(bool members) {
  TGramObject::Deselect(members);
  if (members) fMembers->DeselectAll();
}

void TInterGram::DeleteIfSelected(TColumnList* list, int16_t row, int16_t column, TGramObject* target) {
  if (target != nullptr ? target == this : fSelected) {
    if (list != nullptr) list->DeleteItem(row, column, list->fOwner, true);
    return;
  }
  if (target != nullptr) fMembers->DeleteTarget(target, 0);
  else fMembers->DeleteSelected(0);
}

void TInterGram::AddToDragOutline(TRegion* region, TPath* path, bool all) {
  TGramObject::AddToDragOutline(region, path, all);
  if (!fSelected && !all) fMembers->AddToDragOutline(region, path);
}

void TInterGram::WriteItem(TByteBuffer* buffer, bool swap, int32_t& pos) {
  TConnectGram::WriteItem(buffer, swap, pos);
  fMembers->Write(buffer, swap, pos);
}

void TInterGram::ReadItemData(TFile* file, TByteBuffer* buffer, int32_t& pos, bool& error) {
  TConnectGram::ReadItemData(file, buffer, pos, error);
  if (error) return;
  fMembers->Read(0, this, nullptr, file, buffer, pos, error);
  if (!error) TextHeightChanged();
}

void TInterGram::Duplicate(TColumnList* list, TGramObject* container, TGramObject* group, TDupContext& context) {
  TGramObject::Duplicate(list, container, group, context);
  auto* copy = dynamic_cast<TInterGram*>(context.fNewItem);
  if (copy == nullptr) return;
  const bool select = context.fSelect;
  context.fSelect = false;
  fMembers->DuplicateInto(copy->fMembers.get(), nullptr, copy, context);
  context.fSelect = select;
  context.fNewItem = copy;
  copy->TextHeightChanged();
}

void TInterGram::FindSelectedNotVisited(TGramObject*& item, TGramObject*& owner, int16_t& column, int16_t& row) {
  TGramObject::FindSelectedNotVisited(item, owner, column, row);
  if (item == nullptr) fMembers->FindSelectedNotVisited(item, owner, column, row);
}

int16_t TInterGram::GetRequiredVersion() { return std::min<int16_t>(fMembers->GetRequiredVersion(), 2); }

// ---- the factory ----

namespace {

TGramObject* MakeConnector(TGramDoc* doc, const Rect& frame, int16_t kind, int16_t script, TGramObject* container,
                           bool hasText) {
  return TConnectGram::CreateLoaded(doc, frame, kind, script, container, hasText);
}

TGramObject* NewConnector(TGramDoc* doc, TGramObject* container, int16_t kind, int16_t column, Point p) {
  switch (kind) {
    case kWithinGramKind: return new TWithinGram(doc, p, column, I16(column + 1), container, true, false);
    case kInterGramKind: return new TInterGram(doc, p, container, column);
    case kAgreeGramKind: return new TAgreeGram(doc, p, column, container, false);
    default: return nullptr;
  }
}

}  // namespace

void AddCalloutToPath(TPath& path, const Rect& r, int16_t radius, int16_t notchWidth, int16_t notchDepth) {
  const float l = r.left;
  const float t = r.top;
  const float rr = r.right;
  const float tip = r.bottom;
  const float b = std::max(t, tip - static_cast<float>(std::max<int16_t>(notchDepth, 0)));
  const float m = std::clamp(static_cast<float>(radius), 0.0f, std::min((rr - l) / 2, (b - t) / 2));
  const float cx = (l + rr) / 2;
  const float half = std::clamp(static_cast<float>(notchWidth) / 2, 0.0f, std::max(0.0f, (rr - l) / 2 - m));
  // A quarter circle in four steps, counter-clockwise from the angle given.
  const auto corner = [&path, m](float h, float v, float fromDegrees) {
    for (int step = 1; step <= 4; ++step) {
      const double a = (fromDegrees + 22.5 * step) * 3.14159265358979 / 180.0;
      path.LineTo(h + m * static_cast<float>(std::cos(a)), v - m * static_cast<float>(std::sin(a)));
    }
  };
  path.MoveTo(l + m, t);
  corner(l + m, t + m, 90);
  path.LineTo(l, b - m);
  corner(l + m, b - m, 180);
  path.LineTo(cx - half, b);
  path.LineTo(cx, tip);
  path.LineTo(cx + half, b);
  path.LineTo(rr - m, b);
  corner(rr - m, b - m, 270);
  path.LineTo(rr, t + m);
  corner(rr - m, t + m, 0);
  path.CloseFigure();
}

void InstallGramConnectorMakers() {
  gGramItemMakers.makeConnector = MakeConnector;
  gGramDocHooks.newConnector = NewConnector;
}
