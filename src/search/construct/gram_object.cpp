#include "search/construct/gram_object.h"

#include <algorithm>
#include <memory>

#include "framework/records/tutorial_events.h"
#include "framework/services/alert_routing.h"
#include "platform/data/byte_buffer.h"
#include "foundation/text_sizes_colours.h"
#include "platform/drawing/palette_colours.h"
#include "platform/drawing/path.h"
#include "platform/drawing/render.h"
#include "platform/drawing/selection_painting.h"
#include "search/construct/gram_colours.h"
#include "search/construct/gram_columns.h"
#include "search/construct/gram_coords.h"
#include "search/construct/gram_doc.h"
#include "search/construct/gram_info_rec.h"
#include "search/construct/gram_search_term.h"
#include "text/layout/text_object.h"
#include "text/user/user_text.h"

TGramItemMakers gGramItemMakers;

TGramObject::TGramObject(TGramDoc* doc, TGramObject* group, int16_t kind, int16_t script, const Rect& frame)
    : fDoc(doc), fGroup(group), fKind(kind), fScript(script), fFrame(frame) {
  if (doc != nullptr) {
    fRender = doc->GetRender();
    fItemID = doc->fRecordDepth > 0 ? -1 : doc->NextItemID();
    fSyntaxKind = doc->fSyntaxKind;
  }
}

void TGramObject::FinishCreate(bool withText, bool loading) {
  SetDefaultTitle();
  if (withText) CreateTextField();
  Invalidate();
  if (!loading) Edit(true);
}

TGramObject::~TGramObject() {
  // A group refits around the members it keeps.
  TGramObject* group = fGroup;
  fGroup = nullptr;
  delete fText;
  fText = nullptr;
  if (group != nullptr && group->GetMembers() != nullptr && group->GetMembers()->RowOf(this) == 0)
    group->TextHeightChanged();
}

Point TGramObject::Centre() const {
  return Point{I16((fFrame.top + fFrame.bottom) / 2), I16((fFrame.left + fFrame.right) / 2)};
}

bool TGramObject::IsRightToLeftScript() const { return GetScriptFont(fScript).rightToLeft; }

void TGramObject::CollectSelected(std::vector<TGramObject*>& list) {
  if (fSelected) list.push_back(this);
}

void TGramObject::CreateTextField() {
  const TScriptFont font = GetScriptFont(fScript);
  Rect area;
  GetTextArea(area);
  BWRect r{static_cast<float>(area.left), static_cast<float>(area.right), static_cast<float>(area.top),
           static_cast<float>(area.bottom)};
  delete fText;
  fText = new TUserText();
  const std::string fontName = font.name.empty() ? std::string("Lato") : font.name;
  fText->Init(fDoc, nullptr, r, fontName, font.size, RGBColor{}, font.rightToLeft);
  if (fText->fText != nullptr && fText->fText->fRender == nullptr) fText->fText->fRender = fRender;
  int16_t change = 0;
  FitTextHeight(change);
}

void TGramObject::GetText(std::string& text) {
  text.clear();
  if (fText != nullptr) fText->GetRawText(text);
}

std::string TGramObject::Text() {
  std::string text;
  GetText(text);
  return text;
}

int32_t TGramObject::GetTextLength() {
  if (fText == nullptr) return 0;
  std::u16string text;
  fText->GetUnicodeText(text);
  return static_cast<int32_t>(text.size());
}

void TGramObject::SetText(const std::string& text) {
  if (fText == nullptr) return;
  fText->SetChars(reinterpret_cast<const uint8_t*>(text.data()), static_cast<int32_t>(text.size()));
}

void TGramObject::FitTextHeight(int16_t& change) {
  change = 0;
  if (fText == nullptr || fText->fText == nullptr || fText->fText->fRender == nullptr) return;
  InvalidateWhole();
  int32_t height = 0;
  fText->GetTextHeight(height);
  BWRect bounds;
  fText->GetBounds(bounds);
  bounds.bottom = bounds.top + static_cast<float>(height);
  fText->SetBounds(bounds, false);
  const int16_t oldBottom = fFrame.bottom;
  fFrame.bottom = I16(static_cast<int32_t>(bounds.bottom) + 6);
  change = I16(fFrame.bottom - oldBottom);
  InvalidateWhole();
}

void TGramObject::GetTextArea(Rect& r) {
  r = fFrame;
  r.top = I16(r.top + 2);
  r.bottom = I16(r.bottom - 2);
}

void TGramObject::TextHeightChanged() {
  int16_t change = 0;
  FitTextHeight(change);
  const Point centre = Centre();
  if (fGroup != nullptr) {
    if (TColumnList* members = fGroup->GetMembers()) {
      const int16_t row = fGroup->FindRowAt(centre.v);
      if (change != 0) members->ShiftItemsFrom(I16(row + 1), 0, change, false);
    }
    fGroup->TextHeightChanged();
    return;
  }
  if (fText == nullptr || fDoc == nullptr || change == 0) return;
  int16_t column = 0, row = 0;
  TGramObject* container = nullptr;
  TGramObject* group = nullptr;
  bool inRow = false;
  fDoc->FindDropTarget(column, row, centre, container, group, inRow, false);
  TElements* elements = container != nullptr ? container->GetClauseElements() : fDoc->fElements.get();
  if (elements == nullptr || column < 1 || column > elements->fCount) return;
  TColumnList* list = elements->GetColumnList(column);
  const int16_t at = list != nullptr ? list->RowOf(this) : 0;
  if (at > 0) list->ShiftItemsFrom(I16(at + 1), 0, change, false);
}

void TGramObject::MoveBy(int16_t& dh, int16_t& dv, bool shift, bool snap, bool redraw) {
  if (redraw) InvalidateWhole();
  fFrame.left = I16(fFrame.left + dh);
  fFrame.right = I16(fFrame.right + dh);
  fFrame.top = I16(fFrame.top + dv);
  fFrame.bottom = I16(fFrame.bottom + dv);
  if (fText != nullptr) {
    BWRect b;
    fText->GetBounds(b);
    fText->MoveTo(PointF{b.left + dh, b.top + dv});
  }
  AfterMove(shift, false, dh, dv);
  if (redraw) InvalidateWhole();
}

int16_t TGramObject::FindRowAt(int16_t v) {
  TColumnList* members = GetMembers();
  if (members == nullptr) return 0;
  for (int16_t row = 1; row <= members->fCount; ++row) {
    TGramObject* item = members->GetGramObject(row);
    if (item != nullptr && item->fFrame.bottom > v) return row;
  }
  return I16(members->fCount + 1);
}

void TGramObject::Invalidate() {
  if (fDoc == nullptr) return;
  Rect r = fFrame;
  r.top = I16(r.top - 21);
  r.bottom = I16(r.bottom + 1);
  fDoc->InvalViewRect(r);
}

void TGramObject::Draw(TRender* render, int16_t columnTop, const Rect* area, bool highlight) {
  if (render == nullptr) return;
  Rect frame;
  GetFrame(frame);
  if (area != nullptr && !RectsMeet(frame, *area)) return;
  render->PenNormal();
  const int16_t family = GramFamily(fKind);
  if (family == 1) {
    DrawOutline(render, true);
  } else if (family < 2 || family > 5) {
    render->DoEraseRect(frame);
  }
  if (fSelected) DrawSelection(render);
  if (fText != nullptr) {
    BWRect clip{static_cast<float>(frame.left), static_cast<float>(frame.right), static_cast<float>(frame.top),
                static_cast<float>(frame.bottom)};
    if (fText->fText != nullptr && fText->fText->fRender == render) fText->Draw(clip, true, false);
  }
  render->SaveState();
  RGBColor divider;
  GetThemeBkgrColor(9, highlight, divider);
  render->SetPenColor(divider);
  render->SetForeColor(divider);
  DrawOutline(render, false);
  if (!fTitle.empty()) DrawTitle(render);
  if (fNegated) DrawNegation(render);
  render->RestoreState();
}

void TGramObject::DrawSelection(TRender* render) {
  if (render == nullptr) return;
  Rect r = fFrame;
  r.top = I16(r.top + 1);
  PaintSelectionRect(render, r, fDoc != nullptr && !fDoc->fWindowFront);
}

void TGramObject::DrawOutline(TRender* render, bool firstPass) {
  if (render == nullptr || fDoc == nullptr) return;
  const Point o = fDoc->fPictureOrigin;
  const float left = static_cast<float>(fFrame.left + o.h - 1);
  const float right = static_cast<float>(fFrame.right + o.h);
  if (fGroup != nullptr) render->DoDrawLine(left, fFrame.top + o.v, right, fFrame.top + o.v);
  render->DoDrawLine(left, fFrame.bottom + o.v, right, fFrame.bottom + o.v);
}

void TGramObject::DrawTitle(TRender* render) {
  if (render == nullptr || fDoc == nullptr) return;
  const Point o = fDoc->fPictureOrigin;
  const int16_t inset = IsConnector() ? 10 : 25;
  const int16_t room = I16(fFrame.right - fFrame.left - inset);
  float start = static_cast<float>(fFrame.left + inset + o.h);
  const float baseline = static_cast<float>(fFrame.top + 18 + o.v);
  RGBColor colour;
  GetThemeBkgrColor(12, false, colour);
  render->SetForeColor(colour);
  if (!IsConnector()) {
    if (TGradientInfo* gradient = GetGradient(1, true)) DrawKindChip(fKind, *gradient, fFrame, *render, fDoc->IsHebrew());
  }
  render->SetFont("Lato", 1, 11);
  float width = 0, height = 0;
  render->MeasureText(fTitle, width, height);
  if (fDoc->IsHebrew()) start = start + room - width - 24;
  auto draw = [&](const std::u16string& text, float v) {
    float w = 0, h = 0;
    render->MoveTo(start, v);
    render->DrawTextRun(text, w, h, true);
  };
  const size_t blank = fTitle.find(u' ');
  if (width > room && blank != std::u16string::npos) {
    draw(fTitle.substr(0, blank), baseline - 6);
    draw(fTitle.substr(blank + 1), baseline + 7);
  } else {
    draw(fTitle, baseline);
  }
}

void TGramObject::DrawNegation(TRender* render) {
  if (render == nullptr || fDoc == nullptr) return;
  Rect r;
  GetDragRect(r);
  const Point o = fDoc->fPictureOrigin;
  RGBColor colour;
  if (IsNightMode())
    GetLightenedPaletteColor(3, colour, 1.2f);
  else
    GetDarkenedPaletteColor(3, colour, 2.0f);
  render->SetPenColor(colour);
  render->SetPenSize(4, 4);
  render->SetAlpha(true, 0.3f);
  render->DoDrawLine(static_cast<float>(r.left + o.h), static_cast<float>(r.top + 1 + o.v),
                     static_cast<float>(r.right + o.h), static_cast<float>(r.bottom + o.v));
  render->PenNormal();
}

void TGramObject::GetDragRect(Rect& r) {
  r = fFrame;
  r.bottom = I16(r.bottom - 2);
}

bool TGramObject::HitTestText(Rect& r, TGramObject*& item, Point p) {
  item = this;
  if (fText == nullptr) return false;
  BWRect b;
  fText->GetBounds(b);
  r = Rect{I16(static_cast<int32_t>(b.top)), I16(static_cast<int32_t>(b.left)), I16(static_cast<int32_t>(b.bottom)),
           I16(static_cast<int32_t>(b.right))};
  if (!PointIn(p, r)) return false;
  if (fDoc == nullptr) return true;
  Rect content;
  fDoc->GetContentBounds(content);
  return PointIn(p, content);
}

bool TGramObject::HitTest(Rect& r, TGramObject*& item, Point p) {
  item = this;
  r = fFrame;
  const bool hebrew = fDoc != nullptr && fDoc->IsHebrew();
  if (fText != nullptr) {
    BWRect b;
    fText->GetBounds(b);
    if (b.top < fFrame.top + 24) {
      if (hebrew)
        r.left = I16(static_cast<int32_t>(b.right) + 2);
      else
        r.right = I16(static_cast<int32_t>(b.left) - 2);
    } else {
      r.bottom = I16(static_cast<int32_t>(b.top));
    }
  }
  if (fDoc != nullptr) {
    Rect view;
    fDoc->GetViewBounds(view);
    const int16_t margin = I16(kPaletteStripWidth + fDoc->VertBarInset());
    if (hebrew)
      r.right = std::min<int16_t>(r.right, I16(view.right - margin));
    else
      r.left = std::max<int16_t>(r.left, I16(view.left + margin));
  }
  return PointIn(p, r);
}

void TGramObject::Select(bool bringToFront) {
  if (fSelected) return;
  NotifyTutorialEx("select", std::string(), this, fDoc, nullptr, 0);
  fSelected = true;
  Invalidate();
  if (IsConnector() && bringToFront && fDoc != nullptr && fDoc->fConnectors) fDoc->fConnectors->MoveToFront(this);
}

void TGramObject::SelectInRect(const Rect& r) {
  if (RectsMeet(fFrame, r)) Select(true);
}

void TGramObject::Deselect(bool members) {
  if (!fSelected) return;
  fSelected = false;
  if (fDoc != nullptr) {
    Rect r = fFrame;
    r.top = I16(r.top + 1);
    fDoc->InvalViewRect(r);
  }
}

void TGramObject::DeleteIfSelected(TColumnList* list, int16_t row, int16_t column, TGramObject* target) {
  if (list == nullptr) return;
  if (target != nullptr ? target == this : IsSelected()) list->DeleteItem(row, column, list->fOwner, true);
}

void TGramObject::AddToDragOutline(TRegion* region, TPath* path, bool all) {
  // The outline gathers the dragged frames; the window keeps their bounds.
  if (!fSelected && !all) return;
  if (fDoc == nullptr) return;
  Rect r = fFrame;
  if (IsConnector()) {
    r.right = I16(r.right + 3);
    r.bottom = I16(r.bottom + 3);
  } else {
    r.top = I16(r.top + 1);
  }
  if (path != nullptr)
    path->AddRect(BWRect{static_cast<float>(r.left), static_cast<float>(r.right), static_cast<float>(r.top),
                         static_cast<float>(r.bottom)});
  BWRect& b = fDoc->fDragBounds;
  if (b.right <= b.left) {
    b = BWRect{static_cast<float>(r.left), static_cast<float>(r.right), static_cast<float>(r.top),
               static_cast<float>(r.bottom)};
  } else {
    b.left = std::min<float>(b.left, r.left);
    b.right = std::max<float>(b.right, r.right);
    b.top = std::min<float>(b.top, r.top);
    b.bottom = std::max<float>(b.bottom, r.bottom);
  }
}

void TGramObject::AppendSearchText(std::string& term, int16_t& textOffset, bool join, bool plus, bool unicodeModule,
                                   bool& flag1, bool& flag2, bool& error) {
  term.clear();
  textOffset = 0;
  flag1 = flag2 = false;
  error = false;
  if (fText == nullptr) return;
  TGramTermRequest request;
  GetText(request.text);
  if (request.text.empty()) return;
  request.textIsUnicode = true;
  request.kind = fKind;
  request.script = fScript;
  request.negated = fNegated;
  request.plus = plus;
  request.unicodeModule = unicodeModule;
  const TGramTerm result = BuildGramSearchTerm(request);
  if (result.error) {
    if (result.alertIndex == kUnbalancedAlert && fDoc != nullptr) {
      BringGramDocToFront(fDoc);
      if (fText != nullptr) fText->SelectAll(false);
    }
    ShowAlertMac(kConstructAlertList, result.alertIndex, std::string());
    error = true;
    return;
  }
  term = result.term;
  textOffset = result.textOffset;
}

void TGramObject::FillInfoRecord(TGramInfoRec& rec) {
  rec.fKind = fKind;
  rec.fScript = fScript;
  rec.fItemID = fItemID;
  rec.fFrame = fFrame;
  rec.fHasText = fText != nullptr;
  rec.SetText(fText != nullptr ? Text() : std::string(), true);
  rec.fNegated = fNegated;
}

void TGramObject::WriteItem(TByteBuffer* buffer, bool swap, int32_t& pos) {
  TGramInfoRec rec;
  FillInfoRecord(rec);
  GramEnsureRoom(buffer, pos, kGramInfoRecSize);
  rec.WriteToBuffer(buffer, pos, swap);
}

void TGramObject::Duplicate(TColumnList* list, TGramObject* container, TGramObject* group, TDupContext& context) {
  TGramInfoRec rec;
  FillInfoRecord(rec);
  TGramObject* copy = nullptr;
  CreateItemFromRecord(context.fDoc, group, container, context.fColumn, context.fRow, list, false, rec, copy);
  context.fNewItem = copy;
  context.fFailed = copy == nullptr;
  if (copy == nullptr) return;
  CopyItemData(copy);
  copy->TextHeightChanged();
  Point centre = copy->Centre();
  centre.h = I16(centre.h + context.fOffset.h);
  centre.v = I16(centre.v + context.fOffset.v);
  copy->DropAt(false, true, context.fOffset, centre);
  if (context.fSelect) {
    Deselect(true);
    copy->Select(false);
  }
  fVisited = true;
  copy->fVisited = true;
  // Keep the source's number only where it is free: two items with one
  // number would let undo pick the wrong one.
  // The record gave the copy the source's number; the copy is left out of
  // the look-up while it is checked.
  if (context.fDoc != nullptr) {
    copy->fItemID = -1;
    TGramObject* holder = context.fDoc->FindItemByID(fItemID);
    copy->fItemID = holder == nullptr ? fItemID : context.fDoc->NextItemID();
  } else {
    copy->fItemID = fItemID;
  }
}

void TGramObject::FindSelectedNotVisited(TGramObject*& item, TGramObject*& owner, int16_t& column, int16_t& row) {
  if (item == nullptr && IsSelected() && !fVisited) item = this;
}

void TGramObject::ClickInText(Point p, const QuorvaEvent& event, int16_t& trackingKind) {
  if (fText == nullptr || fDoc == nullptr) return;
  fDoc->SetActiveText(fText);
  trackingKind = 1;
}

void TGramObject::ToggleNegation() {
  std::string detail;
  if (fDoc != nullptr && fDoc->fPalette) detail = fDoc->fPalette->fDragName;
  NotifyTutorialEx("drag", detail, this, nullptr, fDoc, 0);
  fNegated = !fNegated;
  Invalidate();
  if (fDoc != nullptr) fDoc->ContentChanged();
}

void GetNewItemFrame(TGramDoc* doc, TGramObject* group, TGramObject* container, int16_t column, int16_t row,
                     Rect& frame) {
  Point origin{};
  if (doc != nullptr) origin = doc->GetItemOrigin(group, container, column, row);
  frame.top = origin.v;
  frame.bottom = I16(origin.v + kNewItemHeight);
  frame.left = origin.h;
  frame.right = I16(origin.h + (group != nullptr ? kNewGroupItemWidth : kNewItemWidth));
  if (group != nullptr) {
    frame.left = I16(frame.left + kGroupItemInset);
    frame.right = I16(frame.right - kGroupItemInset);
  }
}

void ApplyInfoRecord(TGramObject* item, const TGramInfoRec& rec, TColumnList* list, bool refit, bool place,
                     int16_t row) {
  if (item == nullptr) return;
  item->fItemID = rec.fItemID;
  item->fNegated = rec.fNegated;
  if (rec.fHasText && item->fText != nullptr) item->SetText(rec.fText);
  if (refit) item->TextHeightChanged();
  if (place && list != nullptr) {
    list->fCount = row;
    list->PutAt(row, item);
  }
}

void CreateItemFromRecord(TGramDoc* doc, TGramObject* group, TGramObject* container, int16_t column, int16_t row,
                          TColumnList* list, bool refit, const TGramInfoRec& rec, TGramObject*& item) {
  InstallConstructItemMakers();
  item = nullptr;
  // Items made from a record take its number, so none is searched for.
  struct TRecordDepth {
    TGramDoc* doc;
    explicit TRecordDepth(TGramDoc* d) : doc(d) {
      if (doc != nullptr) ++doc->fRecordDepth;
    }
    ~TRecordDepth() {
      if (doc != nullptr) --doc->fRecordDepth;
    }
  };
  auto depth = std::make_unique<TRecordDepth>(doc);
  const int16_t kind = rec.fKind;
  const int16_t variant = static_cast<int16_t>(kind % 100);
  bool placesItself = false;
  switch (GramFamily(kind)) {
    case 1:
      if (variant >= 1 && variant <= 3 && gGramItemMakers.makeConnector != nullptr)
        item = gGramItemMakers.makeConnector(doc, rec.fFrame, kind, rec.fScript, container, rec.fHasText);
      break;
    case 2:
      if (gGramItemMakers.makeTag != nullptr) item = gGramItemMakers.makeTag(doc, group, container, kind, column, row);
      break;
    case 3:
      if (kind >= kWordGramFirst && kind <= kWordGramLast && gGramItemMakers.makeWord != nullptr)
        item = gGramItemMakers.makeWord(doc, group, container, kind, rec.fScript, column, row);
      break;
    case 4:
      if (variant >= 1 && variant <= 5 && gGramItemMakers.makeOther != nullptr)
        item = gGramItemMakers.makeOther(doc, group, container, kind, rec.fScript, column, row);
      break;
    case 5: {
      const int16_t syntaxKind = doc != nullptr ? doc->fSyntaxKind : 0;
      if ((syntaxKind == 0 || syntaxKind == 3 || syntaxKind == 4) && gGramItemMakers.makeSyntax != nullptr)
        item = gGramItemMakers.makeSyntax(doc, group, container, kind, rec.fScript, column, row, list);
      placesItself = item != nullptr && item->PlacesItself();
      break;
    }
    default:
      break;
  }
  depth.reset();
  if (item != nullptr) ApplyInfoRecord(item, rec, list, refit, !placesItself, row);
}
