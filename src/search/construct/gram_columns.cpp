#include "search/construct/gram_columns.h"

#include <algorithm>
#include <cmath>

#include "framework/records/tutorial_events.h"
#include "framework/services/alert_routing.h"
#include "platform/data/byte_buffer.h"
#include "platform/data/record_fields.h"
#include "foundation/text_sizes_colours.h"
#include "platform/drawing/palette_colours.h"
#include "platform/drawing/render.h"
#include "platform/files/file_types.h"
#include "platform/files/file.h"
#include "platform/files/file_fields.h"
#include "search/construct/gram_coords.h"
#include "search/construct/gram_doc.h"
#include "search/construct/gram_info_rec.h"
#include "search/construct/gram_object.h"
#include "search/construct/gram_palette.h"

TClauseHooks gClauseHooks;

namespace {

bool IsContainerItem(TGramObject* item) { return item != nullptr && item->GetClauseElements() != nullptr; }

}  // namespace

// ---- reading helpers ----

void GramEnsureRoom(TByteBuffer* buffer, int32_t pos, int32_t count) {
  if (buffer != nullptr && buffer->GetSize() < pos + count) buffer->SetSize(pos + count);
}

bool GramReadSwap(TFile* file) { return file != nullptr && GetTFileSwap(file); }

int64_t GramBytesLeft(TFile* file, TByteBuffer* buffer, int32_t pos) {
  if (file != nullptr) {
    bool error = false;
    const int64_t at = GetTFilePos(file, error);
    if (error) return 0;
    // Probe by halves: the file layer answers only whether bytes are there.
    int64_t low = 0, high = int64_t{1} << 40;
    while (low < high) {
      const int64_t mid = low + (high - low + 1) / 2;
      if (TFileHoldsBytes(file, at, mid))
        low = mid;
      else
        high = mid - 1;
    }
    return low;
  }
  if (buffer == nullptr) return 0;
  return std::max<int64_t>(0, static_cast<int64_t>(buffer->GetSize()) - pos);
}

bool GramReadBlock(TFile* file, TByteBuffer* buffer, int32_t& pos, int32_t count, TByteBuffer& out) {
  if (count < 0) return false;
  if (file != nullptr) {
    if (!TFileHoldsBytes(file, -1, count)) return false;
    bool error = false;
    out.SetSize(count);
    ReadTFileToBuffer(file, out, -1, count, false, error);
    return !error;
  }
  if (buffer == nullptr || static_cast<int64_t>(buffer->GetSize()) - pos < count) return false;
  out.SetSize(count);
  if (count > 0) std::copy_n(buffer->data.begin() + pos, count, out.data.begin());
  pos += count;
  return true;
}

bool GramReadInt16(TFile* file, TByteBuffer* buffer, int32_t& pos, int16_t& value) {
  TByteBuffer block;
  if (!GramReadBlock(file, buffer, pos, 2, block)) return false;
  int32_t at = 0;
  return BufGetInt16(&block, GramReadSwap(file), value, at);
}

// ---- TColumnList ----

TColumnList::TColumnList(TGramDoc* doc, TGramObject* owner) : fDoc(doc), fOwner(owner) {}

TColumnList::~TColumnList() { FreeItems(); }

TGramObject* TColumnList::GetGramObject(int32_t n) const {
  if (n < 1 || n > static_cast<int32_t>(fItems.size())) return nullptr;
  return fItems[static_cast<size_t>(n - 1)];
}

int16_t TColumnList::RowOf(const TGramObject* item) const {
  for (int16_t row = 1; row <= fCount; ++row)
    if (GetGramObject(row) == item) return row;
  return 0;
}

void TColumnList::PutAt(int16_t row, TGramObject* item) {
  if (row < 1) return;
  if (fItems.size() < static_cast<size_t>(row)) fItems.resize(static_cast<size_t>(row), nullptr);
  fItems[static_cast<size_t>(row - 1)] = item;
}

void TColumnList::FreeItems() {
  const int16_t count = fCount;
  fCount = 0;
  for (int16_t row = count; row >= 1; --row) {
    TGramObject* item = GetGramObject(row);
    if (item == nullptr) continue;
    fItems[static_cast<size_t>(row - 1)] = nullptr;
    delete item;
  }
  fItems.clear();
}

bool TColumnList::HasSelected() {
  for (int16_t row = 1; row <= fCount; ++row)
    if (TGramObject* item = GetGramObject(row); item != nullptr && item->IsSelected()) return true;
  return false;
}

void TColumnList::CollectSelected(std::vector<TGramObject*>& list) {
  for (int16_t row = 1; row <= fCount; ++row)
    if (TGramObject* item = GetGramObject(row)) item->CollectSelected(list);
}

void TColumnList::ShiftAll(int16_t dh) {
  for (int16_t row = 1; row <= fCount; ++row) {
    if (TGramObject* item = GetGramObject(row)) {
      int16_t h = dh, v = 0;
      item->MoveBy(h, v, false, false, false);
    }
  }
}

void TColumnList::ShiftItemsFrom(int16_t row, int16_t dh, int16_t dv, bool shift) {
  for (int16_t r = std::max<int16_t>(row, 1); r <= fCount; ++r) {
    if (TGramObject* item = GetGramObject(r)) {
      int16_t h = dh, v = dv;
      item->MoveBy(h, v, shift, true, true);
    }
  }
}

void TColumnList::MoveToFront(TGramObject* item) {
  const int16_t r = RowOf(item);
  if (r <= 1) return;
  for (int16_t i = r; i > 1; --i) fItems[static_cast<size_t>(i - 1)] = fItems[static_cast<size_t>(i - 2)];
  fItems[0] = item;
}

void TColumnList::InsertItem(TGramObject* item, TGramObject* container, int16_t column, int16_t row) {
  if (item == nullptr) return;
  fCount = I16(fCount + 1);
  row = std::clamp<int16_t>(row, 1, fCount);
  if (fItems.size() < static_cast<size_t>(fCount)) fItems.resize(static_cast<size_t>(fCount), nullptr);
  if (row < fCount) {
    for (int16_t i = fCount; i > row; --i) fItems[static_cast<size_t>(i - 1)] = fItems[static_cast<size_t>(i - 2)];
    fItems[static_cast<size_t>(row - 1)] = item;
    if (GramFamily(item->fKind) != 1) ShiftItemsFrom(I16(row + 1), 0, item->Height(), false);
  }
  fItems[static_cast<size_t>(row - 1)] = item;
  if (item->fGroup != nullptr) item->fGroup->TextHeightChanged();
  if (fDoc != nullptr && IsSyntaxContainer(item, fDoc)) {
    fHoldsClause = true;
    int16_t left = 0, right = 0;
    item->GetClauseExtent(left, right);
    int16_t w = I16(right - left - kColumnWidth);
    if (fDoc->IsHebrew()) w = I16(-w);
    if (gClauseHooks.shiftColumnsAfter != nullptr) gClauseHooks.shiftColumnsAfter(fDoc, w, container, column);
    if (gClauseHooks.refreshConnectors != nullptr) gClauseHooks.refreshConnectors(fDoc);
  }
}

void TColumnList::DeleteItem(int16_t row, int16_t column, TGramObject* container, bool free) {
  if (row < 1 || row > fCount) return;
  TGramObject* item = GetGramObject(row);
  if (item == nullptr) return;
  if (free) NotifyTutorialEx("delete", std::string(), item, nullptr, fDoc, 0);
  const bool clause = fHoldsClause;
  if (clause) {
    int16_t left = 0, right = 0;
    item->GetClauseExtent(left, right);
    int16_t w = I16(left - right + kColumnWidth);
    if (fDoc != nullptr && fDoc->IsHebrew()) w = I16(-w);
    if (gClauseHooks.shiftColumnsAfter != nullptr) gClauseHooks.shiftColumnsAfter(fDoc, w, container, column);
  } else if (GramFamily(item->fKind) != 1) {
    ShiftItemsFrom(I16(row + 1), 0, I16(-item->Height()), false);
  }
  for (int16_t i = row; i < fCount; ++i) fItems[static_cast<size_t>(i - 1)] = fItems[static_cast<size_t>(i)];
  fCount = I16(fCount - 1);
  CutToCount();
  if (free) {
    item->InvalidateWhole();
    delete item;
  }
  fHoldsClause = false;
  if (clause && fDoc != nullptr && gClauseHooks.refreshConnectors != nullptr) gClauseHooks.refreshConnectors(fDoc);
}

void TColumnList::RemoveItem(TGramObject* item) {
  const int16_t r = RowOf(item);
  if (r == 0) return;
  for (int16_t i = r; i < fCount; ++i) fItems[static_cast<size_t>(i - 1)] = fItems[static_cast<size_t>(i)];
  fCount = I16(fCount - 1);
  // The stale element beyond the count must not be freed with the list.
  fItems[static_cast<size_t>(fCount)] = nullptr;
}

void TColumnList::AppendItem(TGramObject* item) {
  fCount = I16(fCount + 1);
  PutAt(fCount, item);
}

void TColumnList::DeleteTarget(TGramObject* target, int16_t column) {
  for (int16_t row = fCount; row >= 1; --row)
    if (TGramObject* item = GetGramObject(row)) item->DeleteIfSelected(this, row, column, target);
}

void TColumnList::DeleteSelected(int16_t column) { DeleteTarget(nullptr, column); }

void TColumnList::SetTypedLevel(int16_t value) {
  for (int16_t row = 1; row <= fCount; ++row)
    if (TGramObject* item = GetGramObject(row)) item->SetTypedLevel(value);
}

void TColumnList::SelectInRect(const Rect& r) {
  for (int16_t row = 1; row <= fCount; ++row)
    if (TGramObject* item = GetGramObject(row)) item->SelectInRect(r);
}

void TColumnList::DeselectAll() {
  for (int16_t row = 1; row <= fCount; ++row)
    if (TGramObject* item = GetGramObject(row)) item->Deselect(true);
}

void TColumnList::AddToDragOutline(TRegion* region, TPath* path) {
  for (int16_t row = 1; row <= fCount; ++row)
    if (TGramObject* item = GetGramObject(row)) item->AddToDragOutline(region, path, false);
}

void TColumnList::DropAll(Point offset, Point point) {
  for (int16_t row = 1; row <= fCount; ++row)
    if (TGramObject* item = GetGramObject(row)) item->DropAt(true, false, offset, point);
}

void TColumnList::DropSelected(Point offset, Point point) {
  if (fDoc == nullptr) return;
  bool moved = false;
  int16_t lastRow = 0;
  int16_t row = 1;
  while (row <= fCount) {
    TGramObject* item = GetGramObject(row);
    if (item == nullptr || !item->IsSelected() || item->fVisited) {
      ++row;
      continue;
    }
    Point target;
    target.h = I16(offset.h + (fDoc->IsHebrew() ? item->fFrame.right - kHalfColumn : item->fFrame.left + kHalfColumn));
    target.v = I16(offset.v + (item->fFrame.top + item->fFrame.bottom) / 2);
    if (!fHoldsClause || item->fSelected) {
      int16_t r = lastRow;
      fDoc->fElements->MoveItem(item, r, target, moved);
      item->fVisited = true;
      if (GetGramObject(row) != item) {
        moved = true;
        lastRow = r;
        continue;  // the item left the list; the next one took its row
      }
    } else {
      if (TElements* inner = item->GetClauseElements()) inner->DropSelected(offset, target);
      if (TColumnList* row2 = item->GetClauseConnectors()) row2->DropAll(offset, target);
      item->fVisited = true;
    }
    ++row;
  }
}

void TColumnList::StretchRows(int16_t change, TGramObject* container, bool uniform) {
  if (fDoc == nullptr) return;
  for (int16_t row = 1; row <= fCount; ++row) {
    TGramObject* item = GetGramObject(row);
    if (item == nullptr) continue;
    int16_t dv = change;
    if (!uniform) {
      int32_t d = 0, h = 0;
      if (container != nullptr) {
        d = item->fFrame.bottom - container->fFrame.bottom;
        h = container->GetClauseAreaHeight();
      } else {
        d = item->fFrame.bottom - fDoc->GetElementsTop(false);
        h = fDoc->fAreaHeight;
      }
      // Area heights are checked when read; a zero divisor moves nothing.
      if (h - change == 0) continue;
      dv = I16(static_cast<int32_t>(std::lround(static_cast<double>(change) * d / (h - change))));
    }
    Point centre = item->Centre();
    centre.v = I16(centre.v + dv);
    item->DropAt(false, false, Point{dv, 0}, centre);
  }
}

void TColumnList::ClearVisited() {
  for (int16_t row = 1; row <= fCount; ++row)
    if (TGramObject* item = GetGramObject(row)) item->ClearVisited();
}

void TColumnList::DrawItems(TRender* render, int16_t columnTop, const Rect* area, bool withConnectors,
                            bool highlight) {
  if (withConnectors)
    for (int16_t row = 1; row <= fCount; ++row)
      if (TGramObject* item = GetGramObject(row)) item->DrawConnector(render, area, highlight);
  for (int16_t row = fCount; row >= 1; --row)
    if (TGramObject* item = GetGramObject(row)) item->Draw(render, columnTop, area, highlight);
}

void TColumnList::ToggleNegationAt(Point p) {
  for (int16_t row = 1; row <= fCount; ++row) {
    TGramObject* item = GetGramObject(row);
    if (item == nullptr) continue;
    const Rect& f = item->fFrame;
    if (p.h >= f.left && p.h < f.right && p.v >= f.top && p.v < f.bottom) {
      item->ToggleNegation();
      return;
    }
  }
}

void TColumnList::HitTestItems(Rect& r, TGramObject*& item, Point p, bool& onHead) {
  item = nullptr;
  for (int16_t row = 1; row <= fCount; ++row) {
    TGramObject* candidate = GetGramObject(row);
    if (candidate == nullptr) continue;
    TGramObject* hit = nullptr;
    if (candidate->HitTestText(r, hit, p)) {
      item = hit;
      return;
    }
    if (candidate->HitTest(r, hit, p)) {
      item = hit;
      onHead = true;
      return;
    }
  }
}

void TColumnList::HitTestHandles(TGramObject*& item, Point p) {
  item = nullptr;
  for (int16_t row = 1; row <= fCount; ++row) {
    TGramObject* candidate = GetGramObject(row);
    TGramObject* hit = nullptr;
    if (candidate != nullptr && candidate->HitTestHandle(hit, p)) {
      item = hit;
      return;
    }
  }
}

void TColumnList::FindByText(TUserText* textField, TGramObject*& item) {
  for (int16_t row = 1; row <= fCount && item == nullptr; ++row) {
    TGramObject* candidate = GetGramObject(row);
    if (candidate == nullptr) continue;
    if (candidate->fText != nullptr && candidate->fText == textField) {
      item = candidate;
      return;
    }
    if (TColumnList* members = candidate->GetMembers()) members->FindByText(textField, item);
    if (item == nullptr)
      if (TElements* inner = candidate->GetClauseElements()) inner->FindByText(textField, item);
    if (item == nullptr)
      if (TColumnList* row2 = candidate->GetClauseConnectors()) row2->FindByText(textField, item);
  }
}

void TColumnList::FindByID(int32_t id, TGramObject*& item) {
  for (int16_t row = 1; row <= fCount && item == nullptr; ++row) {
    TGramObject* candidate = GetGramObject(row);
    if (candidate == nullptr) continue;
    if (candidate->fItemID == id) {
      item = candidate;
      return;
    }
    if (TColumnList* members = candidate->GetMembers()) members->FindByID(id, item);
    if (item == nullptr)
      if (TElements* inner = candidate->GetClauseElements()) inner->FindByID(id, item);
    if (item == nullptr)
      if (TColumnList* row2 = candidate->GetClauseConnectors()) row2->FindByID(id, item);
  }
}

void TColumnList::GetBottom(int16_t& bottom) {
  for (int16_t row = 1; row <= fCount; ++row) {
    TGramObject* item = GetGramObject(row);
    if (item == nullptr) continue;
    if (IsContainerItem(item)) {
      bottom = std::max<int16_t>(bottom, I16(item->fFrame.top + item->GetClauseAreaHeight()));
      item->GetClauseElements()->GetBottom(bottom);
      if (TColumnList* row2 = item->GetClauseConnectors()) row2->GetBottom(bottom);
    } else {
      bottom = std::max(bottom, item->fFrame.bottom);
    }
    if (TColumnList* members = item->GetMembers()) members->GetBottom(bottom);
  }
}

void TColumnList::FindGroupAt(TGramObject*& group, Point p) {
  group = nullptr;
  for (int16_t row = 1; row <= fCount; ++row) {
    TGramObject* item = GetGramObject(row);
    if (item == nullptr || item->fKind != kInterGramKind) continue;
    const Rect& f = item->fFrame;
    if (p.h >= f.left && p.h < f.right && p.v >= f.top && p.v < f.bottom) {
      group = item;
      return;
    }
  }
}

void TColumnList::Write(TByteBuffer* buffer, bool swap, int32_t& pos) {
  GramEnsureRoom(buffer, pos, 2);
  BufPutInt16(buffer, fCount, swap, pos);
  for (int16_t row = 1; row <= fCount; ++row)
    if (TGramObject* item = GetGramObject(row)) item->WriteItem(buffer, swap, pos);
}

void TColumnList::Read(int16_t column, TGramObject* group, TGramObject* container, TFile* file,
                       TByteBuffer* buffer, int32_t& pos, bool& error) {
  if (error) return;
  const bool swap = GramReadSwap(file);
  int16_t count = 0;
  if (!GramReadInt16(file, buffer, pos, count) || count < 0) {
    error = true;
    return;
  }
  // Every item takes at least its base record: a count the bytes cannot
  // hold is damage, refused before anything is made.
  if (static_cast<int64_t>(count) * kGramInfoRecSize > GramBytesLeft(file, buffer, pos)) {
    error = true;
    return;
  }
  FreeItems();
  for (int16_t row = 1; row <= count && !error; ++row) {
    TByteBuffer block;
    if (!GramReadBlock(file, buffer, pos, kGramInfoRecSize, block)) {
      error = true;
      break;
    }
    TGramInfoRec rec;
    int32_t at = 0;
    rec.ReadFromBuffer(&block, at, swap);
    if (rec.fKind == kTagGramBase + 12 && rec.fHasText && fDoc != nullptr) rec.fKind = fDoc->RangeTagKind();
    TGramObject* item = nullptr;
    CreateItemFromRecord(fDoc, group, container, column, row, this, true, rec, item);
    if (item == nullptr) {
      error = true;
      break;
    }
    if (GetGramObject(row) != item && !item->PlacesItself()) {
      // A maker that did not store the item: keep it so it is freed.
      fCount = row;
      PutAt(row, item);
    }
    item->ReadItemData(file, buffer, pos, error);
  }
}

void TColumnList::DuplicateInto(TColumnList* target, TGramObject* container, TGramObject* group,
                                TDupContext& context) {
  if (target == nullptr) return;
  if (target->fItems.size() > static_cast<size_t>(fCount)) target->fItems.resize(static_cast<size_t>(fCount));
  for (int16_t row = 1; row <= fCount && !context.fFailed; ++row) {
    context.fRow = row;
    if (TGramObject* item = GetGramObject(row)) item->Duplicate(target, container, group, context);
  }
}

void TColumnList::FindSelectedNotVisited(TGramObject*& item, TGramObject*& owner, int16_t& column, int16_t& row) {
  for (int16_t r = 1; r <= fCount && item == nullptr; ++r) {
    if (TGramObject* candidate = GetGramObject(r)) {
      candidate->FindSelectedNotVisited(item, owner, column, row);
      if (item != nullptr && row == 0) row = r;
    }
  }
}

int16_t TColumnList::GetRequiredVersion() {
  int16_t version = 0;
  for (int16_t row = 1; row <= fCount && version < 2; ++row)
    if (TGramObject* item = GetGramObject(row)) version = std::max(version, item->GetRequiredVersion());
  return std::min<int16_t>(version, 2);
}

// ---- TElements ----

TElements::TElements(TGramDoc* doc, TGramObject* owner) : fDoc(doc), fOwner(owner) {}

TElements::~TElements() { FreeColumns(); }

TColumnList* TElements::GetColumnList(int32_t n) const {
  if (n < 1 || n > static_cast<int32_t>(fColumns.size())) return nullptr;
  return fColumns[static_cast<size_t>(n - 1)];
}

void TElements::FreeColumns() {
  for (size_t i = fColumns.size(); i > 0; --i) delete fColumns[i - 1];
  fColumns.clear();
  fCount = 0;
}

#define FOR_COLUMNS(body)                                   \
  for (int16_t c = 1; c <= fCount; ++c) {                   \
    if (TColumnList* list = GetColumnList(c)) { body; }     \
  }

bool TElements::HasSelected() {
  FOR_COLUMNS(if (list->HasSelected()) return true);
  return false;
}
void TElements::CollectSelected(std::vector<TGramObject*>& out) { FOR_COLUMNS(list->CollectSelected(out)); }
void TElements::ClearVisited() { FOR_COLUMNS(list->ClearVisited()); }
void TElements::SetTypedLevel(int16_t value) { FOR_COLUMNS(list->SetTypedLevel(value)); }
void TElements::SelectInRect(const Rect& r) { FOR_COLUMNS(list->SelectInRect(r)); }
void TElements::DeselectAll() { FOR_COLUMNS(list->DeselectAll()); }
void TElements::AddToDragOutline(TRegion* region, TPath* path) { FOR_COLUMNS(list->AddToDragOutline(region, path)); }
void TElements::HitTestItems(Rect& r, TGramObject*& item, Point p, bool& onHead) {
  item = nullptr;
  FOR_COLUMNS(list->HitTestItems(r, item, p, onHead); if (item != nullptr) return);
}
void TElements::HitTestHandles(TGramObject*& item, Point p) {
  item = nullptr;
  FOR_COLUMNS(if (list->fHoldsClause && list->GetGramObject(1) != nullptr) {
    TGramObject* hit = nullptr;
    if (list->GetGramObject(1)->HitTestHandle(hit, p)) {
      item = hit;
      return;
    }
  });
}
void TElements::FindByText(TUserText* textField, TGramObject*& item) {
  FOR_COLUMNS(list->FindByText(textField, item); if (item != nullptr) return);
}
void TElements::FindByID(int32_t id, TGramObject*& item) {
  FOR_COLUMNS(list->FindByID(id, item); if (item != nullptr) return);
}
void TElements::GetBottom(int16_t& bottom) { FOR_COLUMNS(list->GetBottom(bottom)); }
void TElements::FindSelectedNotVisited(TGramObject*& item, TGramObject*& owner, int16_t& column, int16_t& row) {
  FOR_COLUMNS(list->FindSelectedNotVisited(item, owner, column, row); if (item != nullptr) {
    if (column == 0) column = c;
    return;
  });
}
int16_t TElements::GetRequiredVersion() {
  int16_t version = 0;
  FOR_COLUMNS(version = std::max(version, list->GetRequiredVersion()); if (version >= 2) return 2);
  return version;
}
void TElements::Write(TByteBuffer* buffer, bool swap, int32_t& pos) { FOR_COLUMNS(list->Write(buffer, swap, pos)); }

#undef FOR_COLUMNS

void TElements::DeleteSelected() {
  for (int16_t c = fCount; c >= 1; --c)
    if (TColumnList* list = GetColumnList(c)) list->DeleteSelected(c);
}

void TElements::DeleteTargetInColumn(TGramObject* target, int16_t column) {
  if (TColumnList* list = column <= fCount ? GetColumnList(column) : nullptr) list->DeleteTarget(target, column);
}

void TElements::InsertColumn(int16_t n) {
  n = std::clamp<int16_t>(n, 1, I16(fCount + 1));
  fColumns.insert(fColumns.begin() + (n - 1), new TColumnList(fDoc, fOwner));
  fCount = I16(fCount + 1);
}

void TElements::AddItem(TGramObject* item, int16_t column, int16_t row) {
  EnsureColumns(fDoc, std::max(column, fCount));
  TColumnList* list = GetColumnList(column);
  if (list == nullptr) return;
  list->InsertItem(item, fOwner, column, std::min<int16_t>(row, I16(list->fCount + 1)));
}

void TElements::EnsureColumns(TGramDoc* doc, int16_t count) {
  while (static_cast<int16_t>(fColumns.size()) < count) fColumns.push_back(new TColumnList(doc, fOwner));
  if (count > fCount) fCount = count;
}

void TElements::ShiftAllVertical(int16_t dv) {
  for (int16_t c = 1; c <= fCount; ++c) {
    TColumnList* list = GetColumnList(c);
    if (list == nullptr) continue;
    for (int16_t r = 1; r <= list->fCount; ++r) {
      if (TGramObject* item = list->GetGramObject(r)) {
        int16_t h = 0, v = dv;
        item->MoveBy(h, v, false, true, true);
      }
    }
  }
}

void TElements::ShiftAllHorizontal(int16_t dh) {
  for (int16_t c = 1; c <= fCount; ++c)
    if (TColumnList* list = GetColumnList(c)) list->ShiftAll(dh);
}

void TElements::IsNestedIn(TGramObject* item, TGramObject* container, bool& found) {
  if (item == nullptr || found) return;
  if (item == container) {
    found = true;
    return;
  }
  TElements* inner = item->GetClauseElements();
  if (inner == nullptr) return;
  for (int16_t c = 1; c <= inner->fCount && !found; ++c) {
    TColumnList* list = inner->GetColumnList(c);
    if (list != nullptr && list->fHoldsClause) IsNestedIn(list->GetGramObject(1), container, found);
  }
}

void TElements::MoveItem(TGramObject* item, int16_t& row, Point p, bool flag) {
  if (fDoc == nullptr || item == nullptr) return;
  TGramDoc* doc = fDoc;
  // Where it is now.
  TColumnList* oldList = nullptr;
  int16_t oldRow = 0, oldColumn = 0;
  TGramObject* oldContainer = nullptr;
  doc->FindItemPlace(item, oldList, oldRow, oldContainer, oldColumn);
  // Where it goes.
  int16_t column = 0, targetRow = 0;
  TGramObject* container = nullptr;
  TGramObject* group = nullptr;
  bool inConnectorRow = false;
  doc->FindDropTarget(column, targetRow, p, container, group, inConnectorRow, false);
  item->fVisited = true;
  if (column < 1) return;  // beyond the last column: nothing is placed
  if (inConnectorRow && group == nullptr) return;
  if (flag) targetRow = I16(row + 1);
  if (column == oldColumn && targetRow == oldRow && container == oldContainer && group == item->fGroup) return;
  const bool isClause = IsSyntaxContainer(item, doc);
  if (isClause) {
    if (inConnectorRow || group != nullptr) {
      ShowAlertMac(kPlacementAlertList, 4, std::string());
      return;
    }
    TElements* elements = container != nullptr ? container->GetClauseElements() : doc->fElements.get();
    TColumnList* list = elements != nullptr ? elements->GetColumnList(column) : nullptr;
    if (list != nullptr && list->fCount > 0 && list != oldList) {
      ShowAlertMac(kPlacementAlertList, 2, std::string());
      return;
    }
    bool nested = false;
    if (container != nullptr) IsNestedIn(item, container, nested);
    if (nested) {
      ShowAlertMac(kPlacementAlertList, 5, std::string());
      return;
    }
  } else if (group == nullptr) {
    TElements* elements = container != nullptr ? container->GetClauseElements() : doc->fElements.get();
    TColumnList* list = elements != nullptr ? elements->GetColumnList(column) : nullptr;
    if (list != nullptr && list->fHoldsClause) {
      ShowAlertMac(kPlacementAlertList, 7, std::string());
      return;
    }
  }
  NotifyTutorialEx("drag", std::string(), item, group != nullptr ? group : container, doc, targetRow * 30 + column);
  doc->MoveItemTo(item, oldContainer, container, oldColumn, oldRow, column, targetRow, group);
  row = targetRow;
}

void TElements::DropSelected(Point offset, Point point) {
  if (fDoc == nullptr) return;
  const bool hebrew = fDoc->IsHebrew();
  const bool fromFirst = hebrew ? offset.h > 0 : offset.h <= 0;
  if (fromFirst) {
    for (int16_t c = 1; c <= fCount; ++c)
      if (TColumnList* list = GetColumnList(c)) list->DropSelected(offset, point);
  } else {
    for (int16_t c = fCount; c >= 1; --c)
      if (TColumnList* list = GetColumnList(c)) list->DropSelected(offset, point);
  }
}

void TElements::Draw(TRender* render, int16_t columnTop, const Rect* area, bool highlight) {
  if (render == nullptr || fDoc == nullptr) return;
  Rect view;
  fDoc->GetViewBounds(view);
  const Point o = fDoc->fPictureOrigin;
  const bool hebrew = fDoc->IsHebrew();
  const int16_t e = fDoc->VertBarInset();
  RGBColor divider;
  GetThemeBkgrColor(9, highlight, divider);
  RGBColor lastRule;
  GetLightenedPaletteColor(18, lastRule, 1.5f);
  // 1. The separator band above the columns.
  Rect band;
  band.top = I16(columnTop - 4 + o.v);
  band.bottom = I16(band.top + 5);
  if (fOwner != nullptr) {
    int16_t left = 0, right = 0;
    fOwner->GetClauseExtent(left, right);
    band.left = left;
    band.right = right;
  } else if (hebrew) {
    band.left = view.left;
    band.right = I16(view.right - kPaletteStripWidth - e);
  } else {
    band.left = I16(view.left + kPaletteStripWidth + e);
    band.right = view.right;
  }
  band.left = I16(band.left + o.h);
  band.right = I16(band.right + o.h);
  render->SaveState();
  render->SetForeColor(divider);
  render->DoPaintRect(band);
  if (fOwner != nullptr) {
    const float edge = static_cast<float>(hebrew ? band.left : band.right);
    render->SetPenColor(lastRule);
    render->DoDrawLine(edge, static_cast<float>(band.bottom), edge,
                       static_cast<float>(band.bottom - fOwner->GetClauseAreaHeight()));
  }
  render->RestoreState();
  // 2. The columns.
  const int16_t n = fOwner != nullptr ? fOwner->GetClauseColumnCount() : kTopLevelColumns;
  const bool night = IsNightMode();
  for (int16_t c = 1; c <= n; ++c) {
    TColumnList* list = GetColumnList(c);
    if (list != nullptr && list->fHoldsClause) {
      list->DrawItems(render, I16(columnTop + 1), area, false, highlight);
      continue;
    }
    Rect r;
    GetColumnRect(fDoc, fOwner, c, I16(columnTop + 1), r);
    if (hebrew ? r.right <= 0 : r.right >= view.right) break;
    const bool meets = area == nullptr || (r.left < area->right && area->left < r.right && r.top < area->bottom &&
                                           area->top < r.bottom);
    if (!meets) continue;
    r.left = I16(r.left + o.h);
    r.right = I16(r.right + o.h);
    r.top = I16(r.top + o.v + 1);
    r.bottom = I16(r.bottom + o.v);
    render->SaveState();
    render->SetPenColor(c == n ? lastRule : divider);
    const float edge = static_cast<float>(hebrew ? r.left : r.right);
    render->DoDrawLine(edge, static_cast<float>(r.top - 1), edge, static_cast<float>(r.bottom));
    if (c % 2 == 0) {
      RGBColor shade{};
      LightenRGBColor(shade, fOwner == nullptr ? (night ? 1.3f : 24.0f) : (night ? 1.45f : 14.0f));
      Rect fill = r;
      fill.left = I16(fill.left + 1);
      render->SetForeColor(shade);
      render->DoPaintRect(fill);
    }
    render->RestoreState();
    if (list == nullptr) continue;
    list->DrawItems(render, I16(columnTop + 1), area, false, highlight);
    TGramObject* last = list->GetGramObject(list->fCount);
    if (last != nullptr && GramFamily(last->fKind) == 2) {
      const int16_t v = I16(last->fFrame.bottom + o.v);
      DrawThemedLine(render, v, r.left, v, r.right, highlight);
    }
  }
}

void TElements::Read(int16_t count, TFile* file, TByteBuffer* buffer, int32_t& pos, bool& error) {
  FreeColumns();
  if (count < 0) {
    error = true;
    return;
  }
  // Each column takes at least its two-byte count.
  if (static_cast<int64_t>(count) * 2 > GramBytesLeft(file, buffer, pos)) {
    error = true;
    return;
  }
  for (int16_t c = 1; c <= count && !error; ++c) {
    fCount = c;
    auto* list = new TColumnList(fDoc, fOwner);
    fColumns.push_back(list);
    list->Read(c, nullptr, fOwner, file, buffer, pos, error);
  }
}

void TElements::DuplicateInto(TElements* target, TGramObject* container, TGramObject* group, TDupContext& context) {
  if (target == nullptr) return;
  target->EnsureColumns(context.fDoc, fCount);
  for (int16_t c = 1; c <= fCount && !context.fFailed; ++c) {
    context.fColumn = c;
    if (TColumnList* list = GetColumnList(c)) list->DuplicateInto(target->GetColumnList(c), container, group, context);
  }
}

// ---- free routines ----

bool IsSyntaxContainer(const TGramObject* item, const TGramDoc* doc) {
  if (item == nullptr || doc == nullptr) return false;
  const int16_t k = item->fKind;
  switch (doc->fSyntaxKind) {
    case kSyntaxTellwick:
      return k == 501 || k == 502;
    case kSyntaxEtcbc:
      return k >= 501 && k <= 504;
    case kSyntaxAF:
      return k >= 501 && k <= 505;
    default:
      return false;
  }
}

void GetColumnRect(TGramDoc* doc, TGramObject* container, int16_t column, int16_t top, Rect& r) {
  if (doc == nullptr) return;
  Rect view;
  doc->GetViewBounds(view);
  int16_t count = 0, d = 0;
  doc->GetVisualColumn(container, column, count, d);
  int16_t left = 0, right = 0;
  doc->GetScreenColumnEdges(d, left, right);
  r.left = left;
  r.right = right;
  r.top = top;
  r.bottom = I16(view.bottom - kColumnBottomGap);
}

void ShiftConstruct(int16_t dh, int16_t dv, TElements* elements, TColumnList* connectors) {
  if (elements != nullptr) {
    if (dh != 0) elements->ShiftAllHorizontal(dh);
    if (dv != 0) elements->ShiftAllVertical(dv);
  }
  if (connectors == nullptr) return;
  for (int16_t row = 1; row <= connectors->fCount; ++row) {
    if (TGramObject* item = connectors->GetGramObject(row)) {
      int16_t h = dh, v = dv;
      item->MoveBy(h, v, false, false, false);
    }
  }
}

void UpdateConstructScrollBar(TGramDoc* doc) {
  if (doc == nullptr) return;
  Rect view;
  doc->GetViewBounds(view);
  int32_t paletteBottom = 0;
  if (doc->fPalette) {
    for (int32_t s = kPaletteSections; s >= 1; --s) {
      const int16_t n = doc->fPalette->EntryCount(s);
      if (n > 0) {
        paletteBottom = doc->fPalette->ButtonRect(s, n).bottom - view.top;
        break;
      }
    }
  }
  int16_t bottom = 0;
  if (doc->fElements) doc->fElements->GetBottom(bottom);
  int32_t content = std::max<int32_t>(paletteBottom, bottom + doc->fVertScroll) + doc->fEntryAreaHeight + 25;
  const int32_t overflow = content + view.top - view.bottom + kBottomBarHeight;
  const int32_t steps = overflow > 0 ? overflow / kVertScrollStep : 0;
  doc->fVertBarMax = steps;
  const bool hidden = steps <= 0;
  if (hidden == doc->fVertBarHidden) return;
  doc->fVertBarHidden = hidden;
  if (doc->fPalette) doc->fPalette->Layout();
  int16_t dh = hidden ? -kVertBarWidth : kVertBarWidth;
  if (doc->IsHebrew()) dh = I16(-dh);
  ShiftConstruct(dh, 0, doc->fElements.get(), doc->fConnectors.get());
}

void RemoveForeignSyntaxItems(TGramDoc* doc) {
  if (doc == nullptr || !doc->fElements) return;
  TElements* elements = doc->fElements.get();
  for (int16_t c = elements->fCount; c >= 1; --c) {
    TColumnList* list = elements->GetColumnList(c);
    if (list == nullptr) continue;
    for (int16_t r = list->fCount; r >= 1; --r) {
      TGramObject* item = list->GetGramObject(r);
      if (item != nullptr && GramFamily(item->fKind) == 5 && item->fSyntaxKind != doc->fSyntaxKind)
        list->DeleteItem(r, c, nullptr, true);
    }
  }
}
