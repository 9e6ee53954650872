#include "search/construct/gram_syntax.h"

#include <algorithm>

#include "foundation/setting_descriptors.h"
#include "foundation/settings_cache.h"
#include "foundation/text_convert.h"
#include "foundation/text_sizes_colours.h"
#include "framework/documents/hybrid.h"
#include "framework/services/alert_routing.h"
#include "platform/data/byte_buffer.h"
#include "platform/drawing/render.h"
#include "platform/text/search_operators.h"
#include "search/construct/gram_colours.h"
#include "search/construct/gram_columns.h"
#include "search/construct/gram_coords.h"
#include "search/construct/gram_doc.h"
#include "search/construct/gram_item_editors.h"
#include "search/construct/gram_search_term.h"
#include "search/construct/gram_syntax_dialogs.h"

namespace {

// The range dialog's title for syntax items (list 400).
constexpr int16_t kRangeTitleEntry = 222;

int16_t CurrentDatabase(const TGramDoc* doc) { return doc != nullptr ? doc->fSyntaxKind : kTellwickSyntax; }
bool HebrewWindow(const TGramDoc* doc) { return doc != nullptr && doc->fGramKind == kGramHebrew; }

// A record of size bytes: from the buffer at pos (no swapping), or from the
// file in its byte order. A record cut short fills only the fields it holds;
// the buffer position moves past the whole record in any case.
void ReadRecord(TFile* file, TByteBuffer* buffer, int32_t& pos, TRecord& rec, int32_t size) {
  const int64_t left = GramBytesLeft(file, buffer, pos);
  const int32_t n = static_cast<int32_t>(std::clamp<int64_t>(left, 0, size));
  const int32_t start = pos;
  TByteBuffer block;
  if (n > 0 && !GramReadBlock(file, buffer, pos, n, block)) return;
  int32_t at = 0;
  rec.ReadFromBuffer(n > 0 ? &block : nullptr, at, GramReadSwap(file));
  if (file == nullptr) pos = start + size;
}

void WriteRecord(TByteBuffer* buffer, bool swap, int32_t& pos, const TRecord& rec, int32_t size) {
  if (buffer == nullptr) return;
  GramEnsureRoom(buffer, pos, size);
  rec.WriteToBuffer(buffer, pos, swap);
}

TElements* ElementsOf(TGramDoc* doc, TGramObject* container) {
  if (container != nullptr) return container->GetClauseElements();
  return doc != nullptr ? doc->fElements.get() : nullptr;
}

TColumnList* ConnectorsOf(TGramDoc* doc, TGramObject* container) {
  if (container != nullptr) return container->GetClauseConnectors();
  return doc != nullptr ? doc->fConnectors.get() : nullptr;
}

template <class Visit>
void ForEachItem(TColumnList* list, Visit visit) {
  if (list == nullptr) return;
  for (int16_t row = 1; row <= list->fCount; ++row) {
    if (TGramObject* item = list->GetGramObject(row)) visit(item);
  }
}

template <class Visit>
void ForEachColumnItem(TElements* elements, Visit visit) {
  if (elements == nullptr) return;
  for (int16_t column = 1; column <= elements->fCount; ++column) ForEachItem(elements->GetColumnList(column), visit);
}

void SetInterfaceColour(TRender* render, int32_t kind, bool variant) {
  RGBColor colour;
  GetThemeBkgrColor(kind, variant, colour);
  render->SetForeColor(colour);
}

void PutTerm(TGramObject* item, std::string body, std::string& term, int16_t& textOffset) {
  term = item->fNegated ? "-" + body : std::move(body);
  textOffset = 0;
}

}  // namespace

// ---- TSyntaxGram ----

namespace {
Rect NewFrame(TGramDoc* doc, TGramObject* group, TGramObject* container, int16_t column, int16_t row) {
  Rect frame{};
  GetNewItemFrame(doc, group, container, column, row, frame);
  return frame;
}
}  // namespace

TSyntaxGram::TSyntaxGram(TGramDoc* doc, TGramObject* group, TGramObject* container, int16_t kind, int16_t column,
                         int16_t row, bool loading)
    : TGramObject(doc, group, kind, 1, NewFrame(doc, group, container, column, row)) {
  fPlacingColumn = column;
  fPlacingContainer = container;
  fElementCode = I16(kind % 500);
  FinishCreate(fElementCode == RangeElementCode(CurrentDatabase(doc)), loading);
  if (!loading && fDoc != nullptr) fDoc->ContentChanged();
  fPlacingColumn = 0;
  fPlacingContainer = nullptr;
}

bool TSyntaxGram::IsRangeElement() const { return fElementCode == RangeElementCode(CurrentDatabase(fDoc)); }

void TSyntaxGram::OpenRangeDialog(bool newItem) {
  if (gGramItemEditors.rangeDialog != nullptr)
    gGramItemEditors.rangeDialog(this, kRangeDialogText, kRangeTitleEntry, Text(), newItem, false, true);
}

void TSyntaxGram::SetElementKind(int16_t kind) {
  fKind = kind;
  fElementCode = I16(kind % 500);
}

void TSyntaxGram::SetDefaultTitle() {
  fTitle = MacRomanToUStr(SyntaxElementTitle(CurrentDatabase(fDoc), fElementCode, fVariant));
}

void TSyntaxGram::GetTextArea(Rect& r) {
  TGramObject::GetTextArea(r);
  r.left = I16(r.left + 25);
  r.top = I16(r.top + 24);
}

void TSyntaxGram::GetFrame(Rect& r) {
  r = fFrame;
  r.top = I16(r.top + 1);
}

void TSyntaxGram::Edit(bool newItem) {
  const int16_t database = CurrentDatabase(fDoc);
  if (database == kETCBCSyntax) {
    if (fElementCode == kETCBCRangeCode) {
      OpenRangeDialog(newItem);
    } else if (newItem) {
      if (CanPlaceItem(fDoc, kSyntaxFamily, 1, false, fPlacingColumn, fPlacingContainer, fGroup))
        OpenSyntaxElementDlg(this);
    } else if (IsETCBCPairCode(fElementCode)) {
      OpenETCBCElementDlg(this);
    } else if (fElementCode >= 27 && fElementCode <= 32) {
      OpenETCBCPredicateDlg(this);
    }
    return;
  }
  if (fElementCode == 14 || fElementCode == 15) return;
  if (fElementCode == kTellwickRangeCode) {
    OpenRangeDialog(newItem);
    return;
  }
  if (newItem && fElementCode >= 3 && fElementCode <= 9) {
    if (CanPlaceItem(fDoc, kSyntaxFamily, 1, false, fPlacingColumn, fPlacingContainer, fGroup))
      OpenSyntaxElementDlg(this);
    return;
  }
  OpenSyntaxCompoundDlg(this, newItem);
}

void TSyntaxGram::AppendSearchText(std::string& term, int16_t& textOffset, bool join, bool plus,
                                   bool unicodeModule, bool& flag1, bool& flag2, bool& error) {
  const std::string title = UStrToMacRoman(fTitle);
  if (IsRangeElement()) {
    TGramObject::AppendSearchText(term, textOffset, join, plus, unicodeModule, flag1, flag2, error);
    if (error) return;
    std::string head = "[" + title + " ";
    if (fNegated) head = "-" + head;
    term = head + term + "]";
    textOffset = I16(textOffset + static_cast<int32_t>(head.size()));
    return;
  }
  term.clear();
  flag1 = flag2 = error = false;
  PutTerm(this, SyntaxElementTerm(CurrentDatabase(fDoc), fElementCode, fVariant, title), term, textOffset);
}

void TSyntaxGram::WriteItem(TByteBuffer* buffer, bool swap, int32_t& pos) {
  TGramObject::WriteItem(buffer, swap, pos);
  TSyntaxItemRec rec;
  rec.fVariant = fVariant;
  WriteRecord(buffer, swap, pos, rec, kSyntaxItemRecSize);
}

void TSyntaxGram::ReadItemData(TFile* file, TByteBuffer* buffer, int32_t& pos, bool& error) {
  if (error) return;
  TSyntaxItemRec rec;
  rec.fVariant = fVariant;
  ReadRecord(file, buffer, pos, rec, kSyntaxItemRecSize);
  fVariant = rec.fVariant;
  SetDefaultTitle();
}

void TSyntaxGram::CopyItemData(TGramObject* other) {
  auto* copy = dynamic_cast<TSyntaxGram*>(other);
  if (copy == nullptr) return;
  copy->fVariant = fVariant;
  copy->SetDefaultTitle();
}

// ---- TAFSyntaxGram ----

TAFSyntaxGram::TAFSyntaxGram(TGramDoc* doc, TGramObject* group, TGramObject* container, int16_t kind,
                             int16_t column, int16_t row, bool loading)
    : TGramObject(doc, group, kind, 1, [&] {
        Rect frame = NewFrame(doc, group, container, column, row);
        if (kind < 510) frame.bottom = I16(frame.bottom + 30);
        return frame;
      }()) {
  fIsTextElement = kind < 510;
  fElementCode = fIsTextElement ? 0 : I16(kind - 510);
  FinishCreate(false, loading);
  if (!loading && fDoc != nullptr) fDoc->ContentChanged();
}

TAFTextFields TAFSyntaxGram::TextFields() const { return {fGenreGroup, fGenre, fSpeech, fSource, fSubsource}; }

void TAFSyntaxGram::SetDefaultTitle() {
  if (!fIsTextElement) {
    fTitle = AFElementTitle(fElementCode);
    return;
  }
  fTitle = MacRomanToUStr(AFTextElementTitle(TextFields()));
  RefitTextElementHeight();
}

void TAFSyntaxGram::RefitTextElementHeight() {
  const int16_t height = AFTextElementHeight(UStrToMacRoman(fTitle));
  const int16_t change = I16(height - (fFrame.bottom - fFrame.top));
  if (change == 0) return;
  Invalidate();
  fFrame.bottom = I16(fFrame.top + height);
  Invalidate();
  if (fDoc == nullptr) return;
  TColumnList* list = nullptr;
  int16_t index = 0;
  if (fDoc->FindItemColumn(this, list, index) && list != nullptr) {
    for (int16_t row = I16(index + 1); row <= list->fCount; ++row) {
      if (TGramObject* item = list->GetGramObject(row)) {
        int16_t dh = 0, dv = change;
        item->MoveBy(dh, dv, false, false, false);
      }
    }
  }
}

void TAFSyntaxGram::GetFrame(Rect& r) {
  r = fFrame;
  r.top = I16(r.top + 1);
}

void TAFSyntaxGram::Edit(bool newItem) {
  if (fIsTextElement) OpenAFSyntaxTextElementDlg(this, nullptr, newItem);
  else if (newItem) OpenAFSyntaxElementDlg(this);
}

void TAFSyntaxGram::Draw(TRender* render, int16_t columnTop, const Rect* area, bool highlight) {
  if (!fIsTextElement) {
    TGramObject::Draw(render, columnTop, area, highlight);
    return;
  }
  if (render == nullptr || fDoc == nullptr) return;
  Rect frame;
  GetFrame(frame);
  render->PenNormal();
  if (fSelected) DrawSelection(render);
  render->SaveState();
  SetInterfaceColour(render, 9, true);
  DrawOutline(render, false);
  DrawKindChip(fKind, *GetGradient(2, true), frame, *render, true);
  SetInterfaceColour(render, 9, true);
  DrawOutline(render, false);
  SetInterfaceColour(render, 12, true);
  const Point o = fDoc->fPictureOrigin;
  render->SetFont("Lato", 1, 11);
  std::u16string header = MacRomanToUStr(SyntaxListText(3150, 5));
  float width = 0, height = 0;
  render->MeasureText(header, width, height);
  const float headerBase = static_cast<float>(frame.top + o.v + 18);
  render->MoveTo(static_cast<float>(frame.right + o.h) - width - 24, headerBase);
  render->DrawTextRun(header, width, height, true);
  // The title, one line per blank.
  float baseline = headerBase + 16;
  size_t start = 0;
  while (start <= fTitle.size()) {
    const size_t blank = fTitle.find(u' ', start);
    const std::u16string line = fTitle.substr(start, blank == std::u16string::npos ? std::u16string::npos : blank - start);
    render->MoveTo(static_cast<float>(frame.left + o.h + 4), baseline);
    render->DrawTextRun(line, width, height, true);
    if (blank == std::u16string::npos) break;
    start = blank + 1;
    baseline += 14;
  }
  if (fNegated) DrawNegation(render);
  render->RestoreState();
}

void TAFSyntaxGram::AppendSearchText(std::string& term, int16_t& textOffset, bool join, bool plus,
                                     bool unicodeModule, bool& flag1, bool& flag2, bool& error) {
  flag1 = flag2 = error = false;
  PutTerm(this, fIsTextElement ? AFTextElementTerm(TextFields()) : AFElementTerm(fElementCode), term, textOffset);
}

void TAFSyntaxGram::WriteItem(TByteBuffer* buffer, bool swap, int32_t& pos) {
  TGramObject::WriteItem(buffer, swap, pos);
  TAFSyntaxItemRec rec;
  rec.fGenreGroup = fGenreGroup;
  rec.fGenre = fGenre;
  rec.fSpeech = fSpeech;
  rec.fSource = fSource;
  rec.fSubsource = fSubsource;
  rec.fElementCode = fElementCode;
  rec.fIsTextElement = fIsTextElement;
  WriteRecord(buffer, swap, pos, rec, kAFSyntaxItemRecSize);
}

void TAFSyntaxGram::ReadItemData(TFile* file, TByteBuffer* buffer, int32_t& pos, bool& error) {
  if (error) return;
  TAFSyntaxItemRec rec;
  rec.fGenreGroup = fGenreGroup;
  rec.fGenre = fGenre;
  rec.fSpeech = fSpeech;
  rec.fSource = fSource;
  rec.fSubsource = fSubsource;
  rec.fElementCode = fElementCode;
  rec.fIsTextElement = fIsTextElement;
  ReadRecord(file, buffer, pos, rec, kAFSyntaxItemRecSize);
  fGenreGroup = rec.fGenreGroup;
  fGenre = rec.fGenre;
  fSpeech = rec.fSpeech;
  fSource = rec.fSource;
  fSubsource = rec.fSubsource;
  fElementCode = rec.fElementCode;
  fIsTextElement = rec.fIsTextElement;
  SetDefaultTitle();
}

void TAFSyntaxGram::CopyItemData(TGramObject* other) {
  auto* copy = dynamic_cast<TAFSyntaxGram*>(other);
  if (copy == nullptr) return;
  copy->fGenreGroup = fGenreGroup;
  copy->fGenre = fGenre;
  copy->fSpeech = fSpeech;
  copy->fSource = fSource;
  copy->fSubsource = fSubsource;
  copy->fElementCode = fElementCode;
  copy->fIsTextElement = fIsTextElement;
  copy->SetDefaultTitle();
}

// ---- TProtoSyntaxClause ----

namespace {
Rect NewClauseFrame(TGramDoc* doc, TElements* containerElements, int16_t column) {
  Rect frame{};
  if (doc == nullptr) return frame;
  TGramObject* container = containerElements != nullptr ? containerElements->fOwner : nullptr;
  const Point origin = doc->GetItemOrigin(nullptr, container, column, 1);
  frame.top = origin.v;
  frame.left = origin.h;
  frame.bottom = I16(frame.top + kClauseHeadHeight);
  if (HebrewWindow(doc)) {
    frame.right = I16(frame.left + kNewItemWidth);
    frame.left = I16(frame.left - (kNewClauseColumns - 1) * kColumnWidth);
  } else {
    frame.right = I16(frame.left + kNewClauseColumns * kColumnWidth - 1);
  }
  return frame;
}
}  // namespace

TProtoSyntaxClause::TProtoSyntaxClause(TGramDoc* doc, TElements* containerElements, int16_t kind, int16_t column)
    : TGramObject(doc, nullptr, kind, 1, NewClauseFrame(doc, containerElements, column)) {
  fElements = std::make_unique<TElements>(doc, this);
  fConnectors = std::make_unique<TColumnList>(doc, this);
  fLimitDepth = GetBoolSetting(kSettingLimitDepthToClauseBoundaries);
  fAntecedent = !GetBoolSetting(kSettingShowSyntaxAntecedentInClause);
  fDefaultDepth = DefaultDepthFromSetting(static_cast<int32_t>(GetIntSetting(kSettingPhraseDefaultDepth)));
  fColumnDepths = std::make_unique<TSyntaxDepth>(fDefaultDepth);
  fContainer = containerElements != nullptr ? containerElements->fOwner : nullptr;
}

TProtoSyntaxClause::~TProtoSyntaxClause() {
  fConnectors.reset();
  fElements.reset();
  fColumnDepths.reset();
}

void TProtoSyntaxClause::FinishClause(TColumnList* list, int16_t column, bool loading) {
  FinishCreate(false, loading);
  if (list != nullptr) list->InsertItem(this, fContainer, column, 1);
  fContainer = nullptr;
  if (!loading && fDoc != nullptr) fDoc->ContentChanged();
}

void TProtoSyntaxClause::RefitWidth() {
  if (HebrewWindow(fDoc))
    fFrame.left = I16(fFrame.right - fColumnCount * kColumnWidth + 1);
  else
    fFrame.right = I16(fFrame.left + fColumnCount * kColumnWidth - 1);
}

TDepthBytes TProtoSyntaxClause::Depths() const {
  TDepthBytes depths{};
  for (int32_t i = 0; i < kClauseDepthCount; ++i) {
    depths[static_cast<size_t>(i)] =
        fColumnDepths != nullptr && i + 1 <= fColumnDepths->GetCount() ? fColumnDepths->Get(i + 1) : fDefaultDepth;
  }
  return depths;
}

void TProtoSyntaxClause::SetDepths(const TDepthBytes& depths) {
  if (fColumnDepths == nullptr) fColumnDepths = std::make_unique<TSyntaxDepth>(fDefaultDepth);
  for (int32_t i = 0; i < kClauseDepthCount; ++i) SetColumnDepth(I16(i + 1), depths[static_cast<size_t>(i)]);
}

void TProtoSyntaxClause::SetColumnDepth(int16_t column, int16_t depth) {
  if (fColumnDepths == nullptr || column < 1 || column > kClauseDepthCount) return;
  while (fColumnDepths->GetCount() < column) fColumnDepths->Add(fDefaultDepth);
  fColumnDepths->Put(depth, column);
}

int16_t TProtoSyntaxClause::GetColumnDepth(int16_t column) {
  if (fColumnDepths == nullptr || column < 1 || column > fColumnDepths->GetCount()) return fDefaultDepth;
  return fColumnDepths->Get(column);
}

void TProtoSyntaxClause::GetClauseExtent(int16_t& left, int16_t& right) { ::GetClauseExtent(this, left, right); }

bool TProtoSyntaxClause::IsSelected() {
  if (fSelected) return true;
  if (fElements != nullptr && fElements->HasSelected()) return true;
  return fConnectors != nullptr && fConnectors->HasSelected();
}

void TProtoSyntaxClause::CollectSelected(std::vector<TGramObject*>& list) {
  TGramObject::CollectSelected(list);
  if (fElements != nullptr) fElements->CollectSelected(list);
  if (fConnectors != nullptr) fConnectors->CollectSelected(list);
}

void TProtoSyntaxClause::MoveBy(int16_t& dh, int16_t& dv, bool shift, bool snap, bool redraw) {
  TGramObject::MoveBy(dh, dv, shift, snap, redraw);
  // Each member moves by the clause's own distance, whatever a snapping
  // connector makes of its copy.
  ForEachColumnItem(fElements.get(), [&](TGramObject* item) {
    int16_t h = dh, v = dv;
    item->MoveBy(h, v, shift, snap, redraw);
  });
  ForEachItem(fConnectors.get(), [&](TGramObject* item) {
    int16_t h = dh, v = dv;
    item->MoveBy(h, v, shift, false, true);
  });
}

void TProtoSyntaxClause::Invalidate() {
  if (fDoc == nullptr) return;
  Rect model{};
  GetModelBounds(fDoc, model);
  Rect r = fFrame;
  r.top = I16(r.top - 1);
  r.bottom = I16(model.bottom - 15);
  if (HebrewWindow(fDoc))
    r.left = 0;
  else
    r.right = model.right;
  fDoc->InvalViewRect(r);
}

void TProtoSyntaxClause::GetTextArea(Rect& r) {
  TGramObject::GetTextArea(r);
  r.bottom = I16(fFrame.top + fAreaHeight - 5);
  r.top = I16(r.bottom - 20);
}

void TProtoSyntaxClause::GetFrame(Rect& r) {
  r = fFrame;
  r.top = I16(r.top - 1);
  if (fDoc != nullptr) {
    Rect model{};
    GetModelBounds(fDoc, model);
    r.bottom = I16(model.bottom - 15);
  }
}

void TProtoSyntaxClause::Draw(TRender* render, int16_t columnTop, const Rect* area, bool highlight) {
  if (render == nullptr || fDoc == nullptr) return;
  Rect frame;
  GetFrame(frame);
  const bool hebrew = HebrewWindow(fDoc);
  if (area == nullptr || RectsMeet(frame, *area)) {
    render->PenNormal();
    if (fSelected) DrawSelection(render);
    render->SaveState();
    render->SetFont("Lato", 1, 11);
    const Point o = fDoc->fPictureOrigin;
    float width = 0, height = 0;
    render->MeasureText(fTitle, width, height);
    const float start = hebrew ? static_cast<float>(frame.right + o.h) - width - 25
                               : static_cast<float>(frame.left + o.h + 25);
    DrawKindChip(fKind, *GetGradient(2, true), frame, *render, hebrew);
    SetInterfaceColour(render, 12, true);
    render->MoveTo(start, static_cast<float>(frame.top + o.v + 18));
    render->DrawTextRun(fTitle, width, height, true);
    if (fElements != nullptr && fElements->fCount > 0) {
      if (fLimitDepth) {
        RGBColor colour;
        GetColorCodeRGB(3, colour);
        render->SetForeColor(colour);
      } else {
        SetInterfaceColour(render, 12, true);
      }
      render->SetFontSize(13);
      const float baseline = static_cast<float>(frame.top + fAreaHeight - 6);
      for (int16_t n = 1; n <= fElements->fCount; ++n) {
        TColumnList* column = fElements->GetColumnList(n);
        TGramObject* first = column != nullptr && column->fCount > 0 ? column->GetGramObject(1) : nullptr;
        if (first == nullptr) continue;
        const int16_t depth = GetColumnDepth(n);
        const std::string label = depth == 9 ? std::string(1, static_cast<char>(kMacInfinity)) : std::to_string(depth);
        const float x = hebrew ? static_cast<float>(first->fFrame.right - 20) : static_cast<float>(first->fFrame.left + 9);
        render->MoveTo(x, baseline);
        render->DrawTextRun(MacRomanToUStr(label), width, height, true);
      }
    }
    if (fNegated) DrawNegation(render);
    render->RestoreState();
  }
  const int16_t top = I16(columnTop + fAreaHeight);
  if (fElements != nullptr) fElements->Draw(render, top, area, highlight);
  if (fConnectors != nullptr) fConnectors->DrawItems(render, top, area, true, highlight);
}

void TProtoSyntaxClause::ClearVisited() {
  TGramObject::ClearVisited();
  if (fElements != nullptr) fElements->ClearVisited();
  if (fConnectors != nullptr) fConnectors->ClearVisited();
}

bool TProtoSyntaxClause::HitTestText(Rect& r, TGramObject*& item, Point p) {
  TGramObject* hit = nullptr;
  auto ask = [&](TGramObject* member) {
    TGramObject* found = nullptr;
    if (hit == nullptr && member->HitTestText(r, found, p)) hit = found;
  };
  ForEachColumnItem(fElements.get(), ask);
  ForEachItem(fConnectors.get(), ask);
  item = hit;
  return hit != nullptr;
}

bool TProtoSyntaxClause::HitTest(Rect& r, TGramObject*& item, Point p) {
  // Members first: they lie inside the clause's band, which would hide them.
  TGramObject* hit = nullptr;
  Rect hitRect{};
  ForEachColumnItem(fElements.get(), [&](TGramObject* member) {
    TGramObject* found = nullptr;
    if (hit == nullptr && member->HitTest(hitRect, found, p)) hit = found;
  });
  if (hit == nullptr) {
    ForEachItem(fConnectors.get(), [&](TGramObject* member) {
      TGramObject* found = nullptr;
      if (hit == nullptr && member->HitTest(hitRect, found, p)) hit = found;
    });
  }
  if (hit != nullptr) {
    r = hitRect;
    item = hit;
    return true;
  }
  item = this;
  GetFrame(r);
  if (fDoc != nullptr) {
    Rect view;
    fDoc->GetViewBounds(view);
    const int16_t margin = I16(kPaletteStripWidth + fDoc->VertBarInset());
    if (HebrewWindow(fDoc))
      r.right = std::min<int16_t>(r.right, I16(view.right - margin));
    else
      r.left = std::max<int16_t>(r.left, I16(view.left + margin));
  }
  return PointIn(p, r);
}

bool TProtoSyntaxClause::HitTestHandle(TGramObject*& item, Point p) {
  bool hit = false;
  ForEachColumnItem(fElements.get(), [&](TGramObject* member) {
    if (!hit) hit = member->HitTestHandle(item, p);
  });
  ForEachItem(fConnectors.get(), [&](TGramObject* member) {
    if (!hit) hit = member->HitTestHandle(item, p);
  });
  return hit;
}

void TProtoSyntaxClause::SelectInRect(const Rect& r) {
  TGramObject::SelectInRect(r);
  if (fElements != nullptr) fElements->SelectInRect(r);
  if (fConnectors != nullptr) fConnectors->SelectInRect(r);
}

void TProtoSyntaxClause::Deselect(bool members) {
  TGramObject::Deselect(members);
  if (!members) return;
  if (fElements != nullptr) fElements->DeselectAll();
  if (fConnectors != nullptr) fConnectors->DeselectAll();
}

void TProtoSyntaxClause::DeleteIfSelected(TColumnList* list, int16_t row, int16_t column, TGramObject* target) {
  if (target != nullptr ? target == this : fSelected) {
    if (list != nullptr) list->DeleteItem(row, column, list->fOwner, true);
    return;
  }
  if (fElements != nullptr) {
    if (target != nullptr) {
      for (int16_t n = fElements->fCount; n >= 1; --n) fElements->DeleteTargetInColumn(target, n);
    } else {
      fElements->DeleteSelected();
    }
  }
  if (fConnectors != nullptr) {
    if (target != nullptr)
      fConnectors->DeleteTarget(target, 0);
    else
      fConnectors->DeleteSelected(0);
  }
}

void TProtoSyntaxClause::SetTypedLevel(int16_t value) {
  if (fSelected) {
    if (fDoc != nullptr) {
      fDoc->AddUndoStep('C');
      fDoc->SetUndoSelection({this});
    }
    fDefaultDepth = value;
    if (fColumnDepths != nullptr) fColumnDepths->Reset(value);
    InvalidateWhole();
  }
  if (fElements != nullptr) fElements->SetTypedLevel(value);
}

void TProtoSyntaxClause::AddToDragOutline(TRegion* region, TPath* path, bool all) {
  TGramObject::AddToDragOutline(region, path, all);
  if (fElements != nullptr) fElements->AddToDragOutline(region, path);
  if (fConnectors != nullptr) fConnectors->AddToDragOutline(region, path);
}

void TProtoSyntaxClause::Duplicate(TColumnList* list, TGramObject* container, TGramObject* group,
                                   TDupContext& context) {
  TGramObject::Duplicate(list, container, group, context);
  auto* copy = dynamic_cast<TProtoSyntaxClause*>(context.fNewItem);
  if (copy == nullptr) return;
  const bool select = context.fSelect;
  const Point offset = context.fOffset;
  const int16_t column = context.fColumn;
  const int16_t row = context.fRow;
  context.fSelect = false;
  context.fOffset = Point{I16(copy->fFrame.top - fFrame.top), I16(copy->fFrame.left - fFrame.left)};
  if (fElements != nullptr) fElements->DuplicateInto(copy->fElements.get(), copy, nullptr, context);
  if (!context.fFailed && fConnectors != nullptr)
    fConnectors->DuplicateInto(copy->fConnectors.get(), copy, nullptr, context);
  copy->RefitWidth();
  const bool failed = context.fFailed;
  context.fSelect = select;
  context.fOffset = offset;
  context.fColumn = column;
  context.fRow = row;
  context.fNewItem = copy;
  context.fFailed = failed;
}

void TProtoSyntaxClause::FindSelectedNotVisited(TGramObject*& item, TGramObject*& owner, int16_t& column,
                                                int16_t& row) {
  TGramObject::FindSelectedNotVisited(item, owner, column, row);
  if (item == nullptr && fElements != nullptr) fElements->FindSelectedNotVisited(item, owner, column, row);
  if (item == nullptr && fConnectors != nullptr) fConnectors->FindSelectedNotVisited(item, owner, column, row);
  if (item != nullptr && item != this && owner == nullptr) owner = this;
}

int16_t TProtoSyntaxClause::GetRequiredVersion() {
  const int16_t columns = fElements != nullptr ? fElements->GetRequiredVersion() : 0;
  const int16_t connectors = fConnectors != nullptr ? fConnectors->GetRequiredVersion() : 0;
  return std::min<int16_t>(std::max(columns, connectors), 2);
}

int TProtoSyntaxClause::NestingDepth() {
  // Asked of the window each time: clauses move between containers.
  int depth = 0;
  TGramObject* item = this;
  while (fDoc != nullptr && depth <= kMaxClauseNesting) {
    TColumnList* list = nullptr;
    TGramObject* container = nullptr;
    int16_t row = 0, column = 0;
    if (!fDoc->FindItemPlace(item, list, row, container, column) || container == nullptr) break;
    ++depth;
    item = container;
  }
  return depth;
}

void TProtoSyntaxClause::WriteMembers(TByteBuffer* buffer, bool swap, int32_t& pos) {
  if (fElements != nullptr) fElements->Write(buffer, swap, pos);
  if (fConnectors != nullptr) fConnectors->Write(buffer, swap, pos);
}

void TProtoSyntaxClause::ReadMembers(int16_t columns, TFile* file, TByteBuffer* buffer, int32_t& pos,
                                     bool& error) {
  if (error) return;
  if (columns < 0 || NestingDepth() >= kMaxClauseNesting) {
    error = true;
    return;
  }
  // Each column needs at least its 2-byte count.
  if (GramBytesLeft(file, buffer, pos) < static_cast<int64_t>(columns) * 2 + 2) {
    error = true;
    return;
  }
  if (fElements != nullptr) fElements->Read(columns, file, buffer, pos, error);
  if (!error && fConnectors != nullptr) fConnectors->Read(0, nullptr, this, file, buffer, pos, error);
}

// ---- TSyntaxClause ----

TSyntaxClause::TSyntaxClause(TGramDoc* doc, TElements* containerElements, int16_t kind, int16_t column,
                             int16_t clauseKind, TColumnList* list, bool loading)
    : TProtoSyntaxClause(doc, containerElements, kind, column) {
  fClauseKind = clauseKind;
  fSegments = static_cast<int16_t>(GetIntSetting(kSettingSyntaxPhraseStructure));
  FinishClause(list, column, loading);
}

TSyntaxClauseFields TSyntaxClause::Fields() const {
  TSyntaxClauseFields f;
  f.clauseKind = fClauseKind;
  f.function = fFunction;
  f.segments = fSegments;
  f.status = fStatus;
  f.type = fType;
  f.relation = fRelation;
  f.speech = fSpeech;
  f.typeGroup = fTypeGroup;
  f.defaultDepth = fDefaultDepth;
  f.limitDepth = fLimitDepth;
  f.antecedent = fAntecedent;
  f.depths = Depths();
  return f;
}

void TSyntaxClause::SetDefaultTitle() { fTitle = MacRomanToUStr(SyntaxClauseTitle(fSyntaxKind, Fields())); }

void TSyntaxClause::Edit(bool newItem) { OpenSyntaxDlg(this, newItem); }

void TSyntaxClause::AppendSearchText(std::string& term, int16_t& textOffset, bool join, bool plus,
                                     bool unicodeModule, bool& flag1, bool& flag2, bool& error) {
  flag1 = flag2 = error = false;
  PutTerm(this, SyntaxClauseTerm(fSyntaxKind, Fields()), term, textOffset);
}

void TSyntaxClause::WriteItem(TByteBuffer* buffer, bool swap, int32_t& pos) {
  TGramObject::WriteItem(buffer, swap, pos);
  TSyntaxClauseRec rec;
  rec.fAreaHeight = fAreaHeight;
  rec.fColumnCount = fColumnCount;
  rec.fElementColumns = fElements != nullptr ? fElements->fCount : 0;
  rec.fStatus = fStatus;
  rec.fFunction = fFunction;
  rec.fIsPhrase = fClauseKind == 2;
  rec.fIsSubphrase = fClauseKind == 3;
  rec.fSpeech = fSpeech;
  rec.fType = fType;
  rec.fLimitDepth = fLimitDepth;
  rec.fDefaultDepth = fDefaultDepth;
  rec.fSegments = fSegments;
  rec.fRelation = fRelation;
  rec.fTypeGroup = fTypeGroup;
  rec.fIsSentence = fClauseKind == 4;
  rec.fAntecedent = fAntecedent;
  rec.fDepths = Depths();
  WriteRecord(buffer, swap, pos, rec, kSyntaxClauseRecSize);
  WriteMembers(buffer, swap, pos);
}

void TSyntaxClause::ReadItemData(TFile* file, TByteBuffer* buffer, int32_t& pos, bool& error) {
  if (error) return;
  TSyntaxClauseRec rec;
  rec.fAreaHeight = fAreaHeight;
  rec.fColumnCount = fColumnCount;
  rec.fStatus = fStatus;
  rec.fFunction = fFunction;
  rec.fIsPhrase = fClauseKind == 2;
  rec.fIsSubphrase = fClauseKind == 3;
  rec.fIsSentence = fClauseKind == 4;
  rec.fSpeech = fSpeech;
  rec.fType = fType;
  rec.fLimitDepth = fLimitDepth;
  rec.fDefaultDepth = fDefaultDepth;
  rec.fSegments = fSegments;
  rec.fRelation = fRelation;
  rec.fTypeGroup = fTypeGroup;
  rec.fAntecedent = fAntecedent;
  rec.fDepths = Depths();
  ReadRecord(file, buffer, pos, rec, kSyntaxClauseRecSize);
  // StretchRows divides by the area height, and the width follows the count.
  if (rec.fAreaHeight <= 0 || rec.fColumnCount < 1 || rec.fColumnCount > kMaxClauseColumns) {
    error = true;
    return;
  }
  fAreaHeight = rec.fAreaHeight;
  fColumnCount = rec.fColumnCount;
  fStatus = rec.fStatus;
  fFunction = rec.fFunction;
  fSpeech = rec.fSpeech;
  fType = rec.fType;
  fRelation = rec.fRelation;
  fTypeGroup = rec.fTypeGroup;
  fClauseKind = rec.fIsPhrase ? 2 : rec.fIsSubphrase ? 3 : rec.fIsSentence ? 4 : 1;
  fDefaultDepth = rec.fDefaultDepth >= 0
                      ? rec.fDefaultDepth
                      : DefaultDepthFromSetting(static_cast<int32_t>(GetIntSetting(kSettingPhraseDefaultDepth)));
  fLimitDepth = rec.fLimitDepth;
  SetDepths(rec.fDepths);
  fAntecedent = rec.fAntecedent;
  fSegments = rec.fSegments > 0 ? rec.fSegments : 2;
  SetDefaultTitle();
  RefitWidth();
  ReadMembers(rec.fElementColumns, file, buffer, pos, error);
}

void TSyntaxClause::CopyItemData(TGramObject* other) {
  auto* copy = dynamic_cast<TSyntaxClause*>(other);
  if (copy == nullptr) return;
  copy->fAreaHeight = fAreaHeight;
  copy->fColumnCount = fColumnCount;
  copy->fFunction = fFunction;
  copy->fSegments = fSegments;
  copy->fStatus = fStatus;
  copy->fType = fType;
  copy->fRelation = fRelation;
  copy->fSpeech = fSpeech;
  copy->fTypeGroup = fTypeGroup;
  copy->fDefaultDepth = fDefaultDepth;
  copy->SetDepths(Depths());
  copy->fAntecedent = fAntecedent;
  copy->fLimitDepth = fLimitDepth;
  copy->SetDefaultTitle();
}

// ---- TAFSyntax ----

TAFSyntax::TAFSyntax(TGramDoc* doc, TElements* containerElements, int16_t kind, int16_t column, int16_t afKind,
                     int16_t category, TColumnList* list, bool loading)
    : TProtoSyntaxClause(doc, containerElements, kind, column) {
  fAFKind = afKind;
  fCategory = category;
  FinishClause(list, column, loading);
}

TAFSyntaxFields TAFSyntax::Fields() const {
  TAFSyntaxFields f;
  f.afKind = fAFKind;
  f.category = fCategory;
  f.licensing = fLicensing;
  f.licensingType = fLicensingType;
  f.form = fForm;
  f.gramGroup = fGramGroup;
  f.semRoleGroup = fSemRoleGroup;
  f.semRole = fSemRole;
  f.phraseLabel = fPhraseLabel;
  f.prepBody = fPrepBody;
  f.phraseSemantic = fPhraseSemantic;
  f.defaultDepth = fDefaultDepth;
  f.limitDepth = fLimitDepth;
  f.depths = Depths();
  return f;
}

void TAFSyntax::SetDefaultTitle() { fTitle = MacRomanToUStr(AFSyntaxTitle(Fields())); }

void TAFSyntax::Edit(bool newItem) { OpenAFSyntaxDlg(this, newItem); }

void TAFSyntax::AppendSearchText(std::string& term, int16_t& textOffset, bool join, bool plus, bool unicodeModule,
                                 bool& flag1, bool& flag2, bool& error) {
  flag1 = flag2 = error = false;
  PutTerm(this, AFSyntaxTerm(Fields()), term, textOffset);
}

namespace {
void FillAFRecord(const TAFSyntax& clause, TAFSyntaxRec& rec) {
  rec.fColumnCount = clause.fColumnCount;
  rec.fAreaHeight = clause.fAreaHeight;
  rec.fDefaultDepth = clause.fDefaultDepth;
  rec.fElementColumns = clause.fElements != nullptr ? clause.fElements->fCount : 0;
  rec.fAFKind = clause.fAFKind;
  rec.fCategory = clause.fCategory;
  rec.fLicensing = clause.fLicensing;
  rec.fLicensingType = clause.fLicensingType;
  rec.fForm = clause.fForm;
  rec.fSemRoleGroup = clause.fSemRoleGroup;
  rec.fGramGroup = clause.fGramGroup;
  rec.fSemRole = clause.fSemRole;
  rec.fPhraseLabel = clause.fPhraseLabel;
  rec.fPrepBody = clause.fPrepBody;
  rec.fPhraseSemantic = clause.fPhraseSemantic;
  rec.fLimitDepth = clause.fLimitDepth;
  rec.fDepths = clause.Depths();
}
}  // namespace

void TAFSyntax::WriteItem(TByteBuffer* buffer, bool swap, int32_t& pos) {
  TGramObject::WriteItem(buffer, swap, pos);
  TAFSyntaxRec rec;
  FillAFRecord(*this, rec);
  WriteRecord(buffer, swap, pos, rec, kAFSyntaxRecSize);
  WriteMembers(buffer, swap, pos);
}

void TAFSyntax::ReadItemData(TFile* file, TByteBuffer* buffer, int32_t& pos, bool& error) {
  if (error) return;
  TAFSyntaxRec rec;
  FillAFRecord(*this, rec);
  rec.fElementColumns = 0;
  ReadRecord(file, buffer, pos, rec, kAFSyntaxRecSize);
  if (rec.fAreaHeight <= 0 || rec.fColumnCount < 1 || rec.fColumnCount > kMaxClauseColumns) {
    error = true;
    return;
  }
  fColumnCount = rec.fColumnCount;
  fAreaHeight = rec.fAreaHeight;
  fDefaultDepth = rec.fDefaultDepth >= 0
                      ? rec.fDefaultDepth
                      : DefaultDepthFromSetting(static_cast<int32_t>(GetIntSetting(kSettingPhraseDefaultDepth)));
  fAFKind = rec.fAFKind;
  fCategory = rec.fCategory;
  fLicensing = rec.fLicensing;
  fLicensingType = rec.fLicensingType;
  fForm = rec.fForm;
  fSemRoleGroup = rec.fSemRoleGroup;
  fGramGroup = rec.fGramGroup;
  fSemRole = rec.fSemRole;
  fPhraseLabel = rec.fPhraseLabel;
  fPrepBody = rec.fPrepBody;
  fPhraseSemantic = rec.fPhraseSemantic;
  fLimitDepth = rec.fLimitDepth;
  SetDepths(rec.fDepths);
  SetDefaultTitle();
  RefitWidth();
  ReadMembers(rec.fElementColumns, file, buffer, pos, error);
}

void TAFSyntax::CopyItemData(TGramObject* other) {
  auto* copy = dynamic_cast<TAFSyntax*>(other);
  if (copy == nullptr) return;
  copy->fColumnCount = fColumnCount;
  copy->fAreaHeight = fAreaHeight;
  copy->fDefaultDepth = fDefaultDepth;
  copy->SetDepths(Depths());
  copy->fLimitDepth = fLimitDepth;
  copy->fAFKind = fAFKind;
  copy->fCategory = fCategory;
  copy->fLicensing = fLicensing;
  copy->fLicensingType = fLicensingType;
  copy->fForm = fForm;
  copy->fGramGroup = fGramGroup;
  copy->fSemRoleGroup = fSemRoleGroup;
  copy->fSemRole = fSemRole;
  copy->fPhraseLabel = fPhraseLabel;
  copy->fPrepBody = fPrepBody;
  copy->fPhraseSemantic = fPhraseSemantic;
  copy->SetDefaultTitle();
}

// ---- operations on the construct ----

bool CanPlaceItem(TGramDoc* doc, int16_t familyCode, int16_t variant, bool alert, int16_t column,
                  TGramObject* container, TGramObject* group) {
  if (doc == nullptr) return false;
  const bool clausePlacement = familyCode == kSyntaxFamily && IsClausePlacementVariant(doc->fSyntaxKind, variant);
  TElements* elements = ElementsOf(doc, container);
  TColumnList* list = elements != nullptr && column >= 1 && elements->fCount >= column
                          ? elements->GetColumnList(column)
                          : nullptr;
  int16_t error = 0;
  if (clausePlacement) {
    if (group != nullptr)
      error = kClauseInGroupAlert;
    else if (list != nullptr && list->fCount > 0)
      error = kColumnHasItemsAlert;
  } else if (list != nullptr && group == nullptr && !(familyCode == 400 && variant == 6) && list->fHoldsClause) {
    error = kColumnHoldsClauseAlert;
  }
  if (error != 0 && alert) ShowAlertMac(kPlacementAlertList, error, std::string());
  return error == 0;
}

namespace {
struct TShiftWalk {
  TGramDoc* doc;
  int16_t dh;
  TGramObject* clause;
  int16_t column;
  bool found = false;
  bool chain = false;
  int depth = 0;

  void Walk(TGramObject* container) {
    TElements* elements = ElementsOf(doc, container);
    if (elements == nullptr || depth > kMaxClauseNesting) return;
    for (int16_t i = 1; i <= elements->fCount; ++i) {
      TColumnList* list = elements->GetColumnList(i);
      if (list == nullptr) continue;
      if (!found && container == clause) found = column < i;
      if (found) {
        list->ShiftItemsFrom(1, dh, 0, false);
      } else if (list->fHoldsClause) {
        chain = false;
        ++depth;
        Walk(list->GetGramObject(1));
        --depth;
      }
    }
    if (!found && container == clause && clause != nullptr) found = clause->GetClauseColumnCount() >= column;
    if (!chain) chain = container == clause;
    if (chain) {
      if (container != nullptr) {
        if (HebrewWindow(doc))
          container->fFrame.left = I16(container->fFrame.left + dh);
        else
          container->fFrame.right = I16(container->fFrame.right + dh);
        container->Invalidate();
      } else {
        chain = false;
      }
    }
  }
};

void RefreshIn(TGramDoc* doc, TGramObject* container, int depth) {
  if (depth > kMaxClauseNesting) return;
  ForEachItem(ConnectorsOf(doc, container), [](TGramObject* connector) {
    int16_t dh = 0, dv = 0;
    connector->MoveBy(dh, dv, false, false, false);
  });
  TElements* elements = ElementsOf(doc, container);
  if (elements == nullptr) return;
  for (int16_t i = 1; i <= elements->fCount; ++i) {
    TColumnList* list = elements->GetColumnList(i);
    if (list == nullptr) continue;
    ForEachItem(list, [&](TGramObject* item) {
      if (item->GetClauseElements() != nullptr) RefreshIn(doc, item, depth + 1);
    });
  }
}
}  // namespace

void ShiftColumnsAfter(TGramDoc* doc, int16_t dh, TGramObject* clause, int16_t column) {
  if (doc == nullptr || dh == 0) return;
  TShiftWalk walk{doc, dh, clause, column};
  walk.Walk(nullptr);
}

void RefreshConnectors(TGramDoc* doc, TGramObject* clause) {
  if (doc == nullptr) return;
  RefreshIn(doc, clause, 0);
}

void GetClauseExtent(TGramObject* clause, int16_t& left, int16_t& right) {
  left = right = 0;
  if (clause == nullptr || clause->fDoc == nullptr) return;
  TGramDoc* doc = clause->fDoc;
  // Column 0 answers the clause's span and the last screen column of it.
  int16_t count = 0, last = 0;
  doc->GetVisualColumn(clause, 0, count, last);
  const int16_t n = std::max<int16_t>(count, 1);
  const int16_t first = I16(last - n + 1);
  Rect view;
  doc->GetViewBounds(view);
  const int16_t bar = doc->fVertBarHidden ? kVertBarWidth : 0;
  const int32_t scroll = doc->fHorzScroll;
  if (HebrewWindow(doc)) {
    right = I16(view.right - 137 - bar + scroll - first * kColumnWidth + kColumnWidth);
    left = I16(right - n * kColumnWidth);
  } else {
    left = I16(view.left + first * kColumnWidth - scroll + 20 + bar);
    right = I16(left + n * kColumnWidth);
  }
}

void FillEmptyColumnDepths(TProtoSyntaxClause* clause) {
  if (clause == nullptr) return;
  for (int16_t n = 1; n <= kClauseDepthCount; ++n) {
    TColumnList* list =
        clause->fElements != nullptr && n <= clause->fElements->fCount ? clause->fElements->GetColumnList(n) : nullptr;
    if (list == nullptr || list->fCount == 0) clause->SetColumnDepth(n, clause->fDefaultDepth);
  }
}

TGramObject* NewSyntaxItem(TGramDoc* doc, TGramObject* group, TGramObject* container, int16_t kind, int16_t column,
                           int16_t row, TColumnList* list, bool loading) {
  if (doc == nullptr) return nullptr;
  const TSyntaxKindMapping mapping = MapSyntaxKind(doc->fSyntaxKind, kind);
  TElements* elements = ElementsOf(doc, container);
  switch (mapping.itemClass) {
    case ESyntaxClass::kElement: return new TSyntaxGram(doc, group, container, kind, column, row, loading);
    case ESyntaxClass::kAFElement: {
      const int16_t afKind = kind % 100 == 6 ? kAFTextElementKind : I16(500 + kind % 100);
      return new TAFSyntaxGram(doc, group, container, afKind, column, row, loading);
    }
    case ESyntaxClass::kClause:
      return new TSyntaxClause(doc, elements, kind, column, mapping.clauseKind, list, loading);
    case ESyntaxClass::kAFClause:
      return new TAFSyntax(doc, elements, kind, column, mapping.clauseKind, 0, list, loading);
    case ESyntaxClass::kNone: break;
  }
  return nullptr;
}

TGramObject* NewPaletteSyntaxItem(TGramDoc* doc, TGramObject* group, TGramObject* container, int16_t itemNumber,
                                  int16_t column, int16_t row) {
  if (doc == nullptr || column < 1) return nullptr;
  const int16_t database = doc->fSyntaxKind;
  TElements* elements = ElementsOf(doc, container);
  // A clause opens its own columns in the column it is dropped into.
  auto clauseList = [&]() -> TColumnList* {
    if (elements == nullptr) return nullptr;
    if (elements->fCount < column) elements->EnsureColumns(doc, column);
    return elements->GetColumnList(column);
  };
  const int16_t n = itemNumber;
  switch (database) {
    case kTellwickSyntax:
      if (n == 1 || n == 2) {
        TColumnList* list = clauseList();
        if (list == nullptr) return nullptr;
        return new TSyntaxClause(doc, elements, I16(500 + n), column, n, list, false);
      }
      return new TSyntaxGram(doc, group, container, I16(500 + n), column, row, false);
    case kETCBCSyntax:
      if (n >= 1 && n <= 4) {
        static constexpr int16_t kClauseKinds[] = {4, 1, 2, 3};
        TColumnList* list = clauseList();
        if (list == nullptr) return nullptr;
        return new TSyntaxClause(doc, elements, I16(500 + n), column, kClauseKinds[n - 1], list, false);
      }
      return new TSyntaxGram(doc, group, container, MapEtcbcSyntaxItem(I16(500 + n)), column, row, false);
    case kAFSyntax: {
      int16_t clauseKind = 0;
      switch (n) {
        case 1: clauseKind = 501; break;
        case 4: clauseKind = 504; break;
        case 10: clauseKind = 503; break;
        case 13: clauseKind = 505; break;
        default: break;
      }
      if (clauseKind != 0) {
        TColumnList* list = clauseList();
        if (list == nullptr) return nullptr;
        return new TAFSyntax(doc, elements, clauseKind, column, I16(clauseKind - 500), 0, list, false);
      }
      int16_t kind = 510;
      if (n == 2 || n == 3) kind = I16(509 + n);
      else if (n >= 5 && n <= 9) kind = I16(508 + n);
      else if (n == 11 || n == 12) kind = I16(507 + n);
      else if (n == 14) kind = kAFTextElementKind;
      return new TAFSyntaxGram(doc, group, container, kind, column, row, false);
    }
    default: return nullptr;
  }
}

void InstallSyntaxItems() {
  gGramDocHooks.newSyntax = NewPaletteSyntaxItem;
  gGramDocHooks.syntaxPlacementOK = [](TGramDoc* doc, int16_t group, int16_t itemNumber, TGramObject* container,
                                       int16_t column, TGramObject* connector) {
    return CanPlaceItem(doc, group, itemNumber, true, column, container, connector);
  };
  gGramItemMakers.makeSyntax = [](TGramDoc* doc, TGramObject* group, TGramObject* container, int16_t kind,
                                  int16_t script, int16_t column, int16_t row, TColumnList* list) {
    return NewSyntaxItem(doc, group, container, kind, column, row, list, true);
  };
  gClauseHooks.shiftColumnsAfter = ShiftColumnsAfter;
  gClauseHooks.refreshConnectors = [](TGramDoc* doc) { RefreshConnectors(doc, nullptr); };
}
