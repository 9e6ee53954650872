#include "text/records/text_records.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

#include "foundation/string_arrays.h"
#include "platform/data/byte_buffer.h"
#include "platform/data/record_fields.h"
#include "platform/data/style_records.h"
#include "platform/drawing/rgb_colour_ops.h"
#include "platform/files/file.h"

namespace {

TUStrArray* Names(std::initializer_list<const char16_t*> names) {
  auto* a = new TUStrArray();
  for (const char16_t* n : names) a->AddItem(n);
  return a;
}

}  // namespace

std::u16string TSkipTypeArray::ToUString(const std::u16string& prefix) const {
  std::u16string s = TProtoArray<ESkipType>::ToUString(prefix) + u", [";
  for (int32_t i = 1; i <= Count(); ++i) {
    if (i > 1) s += u", ";
    std::string n = std::to_string(static_cast<int32_t>(GetItem(i)));
    s.append(n.begin(), n.end());
  }
  return s + u"]";
}

TUStrArray* TIndexInfo::GetFieldNames() const { return Names({u"nChar", u"nLine"}); }

TUStrArray* TTextInvalArray::GetFieldNames() const { return Names({u"fromChar", u"toChar", u"charDelta"}); }

void TTextInvalArray::GetEntry(int32_t n, int32_t& from, int32_t& delta, int32_t& to) const {
  int32_t at = 3 * n - 2;
  from = GetItem(at);
  to = GetItem(at + 1);
  delta = GetItem(at + 2);
}

void TTextInvalArray::PutEntry(int32_t from, int32_t to, int32_t n, int32_t delta) {
  int32_t at = 3 * n - 2;
  PutItem(from, at);
  PutItem(to, at + 1);
  PutItem(delta, at + 2);
}

void TTextInvalArray::DeleteEntry(int32_t n) {
  if (n >= 1 && n <= EntryCount()) DeleteItems(3 * n - 2, 3);
}

bool TTextInvalArray::FindOverlap(int32_t from, int32_t to, int32_t& n, int32_t excluded) const {
  for (int32_t k = 1; k <= EntryCount(); ++k) {
    if (k == excluded) continue;
    int32_t f = GetItem(3 * k - 2), t = GetItem(3 * k - 1);
    if ((from >= f && from <= t) || (to >= f && to <= t) || (f >= from && t <= to)) {
      n = k;
      return true;
    }
  }
  n = EntryCount();
  return false;
}

void TTextInvalArray::AddRange(int32_t from, int32_t to, int32_t delta) {
  int32_t n = 0;
  if (!FindOverlap(from, to, n, 0)) {
    AddItem(from);
    AddItem(to);
    AddItem(delta);
    return;
  }
  int32_t f = 0, d = 0, t = 0;
  GetEntry(n, f, d, t);
  f = std::min(f, from);
  t = std::max(t, to);
  d += delta;
  // The other entries the new range meets are folded in, not dropped: their
  // characters still need layout and their shifts still apply.
  int32_t other = 0;
  while (FindOverlap(from, to, other, n)) {
    int32_t of = 0, od = 0, ot = 0;
    GetEntry(other, of, od, ot);
    f = std::min(f, of);
    t = std::max(t, ot);
    d += od;
    DeleteEntry(other);
    if (other < n) --n;
  }
  PutEntry(f, t, n, d);
}

void TTextInvalArray::SortByStart() {
  std::vector<std::array<int32_t, 3>> ranges;
  for (int32_t n = 1; n <= EntryCount(); ++n) {
    int32_t at = 3 * n - 2;
    ranges.push_back({GetItem(at), GetItem(at + 1), GetItem(at + 2)});
  }
  std::stable_sort(ranges.begin(), ranges.end(), [](const auto& a, const auto& b) { return a[0] > b[0]; });
  for (size_t k = 0; k < ranges.size(); ++k)
    for (int32_t v = 0; v < 3; ++v) PutItem(ranges[k][static_cast<size_t>(v)], static_cast<int32_t>(3 * k) + v + 1);
}

TUStrArray* TExtraWidthsArray::GetFieldNames() const { return Names({u"extraWidth", u"atChar"}); }

int32_t TExtraWidthsArray::FirstEntryFrom(int32_t pos) const {
  // Entries stand in increasing atChar order: a binary search keeps layout
  // of long texts with many reserved widths linear.
  int32_t lo = 1, hi = EntryCount() + 1;
  while (lo < hi) {
    int32_t mid = lo + (hi - lo) / 2;
    if (AtChar(mid) < pos) {
      lo = mid + 1;
    } else {
      hi = mid;
    }
  }
  return lo;
}

void TExtraWidthsArray::InsertEntry(int32_t width, int32_t at, int32_t n) {
  int32_t pos = 2 * n - 1;
  InsertItem(at, pos);
  InsertItem(width, pos);
}

void TExtraWidthsArray::AddWidth(int32_t width, int32_t at) {
  if (width < 1) return;
  int32_t n = FirstEntryFrom(at);
  if (n > EntryCount()) {
    AddItem(width);
    AddItem(at);
  } else if (AtChar(n) == at) {
    SetWidth(Width(n) + width, n);
  } else {
    InsertEntry(width, at, n);
  }
}

int32_t TExtraWidthsArray::WidthInRange(int32_t start, int32_t count) const {
  int32_t sum = 0;
  for (int32_t n = FirstEntryFrom(start); n <= EntryCount() && AtChar(n) < start + count; ++n) sum += Width(n);
  return sum;
}

int32_t TExtraWidthsArray::FirstWidthInRange(int32_t start, int32_t count, int32_t& position) const {
  position = 0;
  int32_t n = FirstEntryFrom(start);
  if (n > EntryCount() || AtChar(n) >= start + count) return 0;
  position = AtChar(n);
  return Width(n);
}

int32_t TExtraWidthsArray::LastWidthInRange(int32_t start, int32_t count, int32_t& position) const {
  position = 0;
  int32_t n = FirstEntryFrom(start + count) - 1;
  if (n < 1 || AtChar(n) < start) return 0;
  position = AtChar(n);
  return Width(n);
}

TTabTableArray::TTabTableArray() : TIntArray(8 * kTabTableValues) {}

TTabTableArray* TTabTableArray::CreateWithTables(int32_t n) {
  auto* a = new TTabTableArray();
  a->SetGrowBy(static_cast<uint32_t>(std::max(n, 1) * kTabTableValues));
  return a;
}

TUStrArray* TTabTableArray::GetFieldNames() const {
  auto* a = new TUStrArray();
  a->SetGrowBy(kTabTableValues);
  a->AddItem(u"numTabs");
  for (int k = 1; k <= kMaxTabs; ++k) {
    std::string n = "Tab " + std::to_string(k);
    a->AddItem(std::u16string(n.begin(), n.end()));
  }
  return a;
}

TTabTableArray* TTabTableArray::Clone() const {
  auto* copy = new TTabTableArray();
  copy->SetCapacity(Count());
  copy->AssignFrom(*this);
  copy->SetGrowBy(GetGrowBy());
  return copy;
}

void TTabTableArray::GetTable(int32_t n, int16_t (&values)[kTabTableValues]) const {
  int32_t start = TableStart(n);
  values[0] = GetItem(start);
  int32_t tabs = std::clamp<int32_t>(values[0], 0, kMaxTabs);
  for (int32_t k = 1; k <= tabs; ++k) values[k] = GetItem(start + k);
}

void TTabTableArray::AddTable(const int16_t (&values)[kTabTableValues]) {
  int32_t tabs = std::clamp<int32_t>(values[0], 0, kMaxTabs);
  AddItem(values[0]);
  for (int32_t k = 1; k <= kMaxTabs; ++k) AddItem(k <= tabs ? values[k] : 0);
}

TByteBuffer* TTabTableArray::ToBuffer(bool swap) const {
  auto* buffer = new TByteBuffer(TableCount() * kStoredTabTableSize);
  int32_t cursor = 0;
  for (int32_t n = 1; n <= TableCount(); ++n) {
    int32_t start = TableStart(n);
    BufPutInt32(buffer, GetItem(start), swap, cursor);
    for (int32_t k = 1; k <= kMaxTabs; ++k) BufPutInt16(buffer, GetItem(start + k), swap, cursor);
  }
  return buffer;
}

namespace {

// Reads up to count records of size bytes from the file's position, no more
// than the file holds; false on a read error.
bool ReadRecords(TFile* file, int32_t count, int32_t size, TByteBuffer& buffer) {
  if (file == nullptr || count <= 0) return false;
  bool error = false;
  int64_t fileSize = GetTFileSize(file, error);
  int64_t position = GetTFilePos(file, error);
  if (error) return false;
  int64_t wanted = std::min<int64_t>(static_cast<int64_t>(count) * size, std::max<int64_t>(fileSize - position, 0));
  buffer.SetSize(static_cast<int32_t>(wanted));
  int64_t got = 0;
  if (wanted > 0 && !file->PosReadUpToOK(buffer.GetData(), -1, wanted, &got, false)) return false;
  buffer.SetSize(static_cast<int32_t>(got));
  return true;
}

}  // namespace

void TTabTableArray::ReadTables(TFile* file, int32_t count, bool swap) {
  TByteBuffer buffer;
  if (!ReadRecords(file, count, kStoredTabTableSize, buffer)) return;
  int32_t cursor = 0;
  for (int32_t n = 1; n <= count; ++n) {
    int32_t start = TableStart(n);
    int32_t tabs = 0;
    if (!BufGetInt32(&buffer, swap, tabs, cursor)) break;
    while (Count() < start + kMaxTabs) AddItem(0);
    PutItem(static_cast<int16_t>(tabs), start);
    for (int32_t k = 1; k <= kMaxTabs; ++k) {
      int16_t stop = 0;
      if (!BufGetInt16(&buffer, swap, stop, cursor)) return;
      PutItem(stop, start + k);
    }
  }
}

void TTabTableArray::ReadShortTables(TFile* file, int32_t count, bool swap) {
  TByteBuffer buffer;
  if (!ReadRecords(file, count, kStoredShortTabTableSize, buffer)) return;
  Clear();
  int32_t cursor = 0;
  for (int32_t n = 1; n <= count; ++n) {
    int32_t tabs = 0;
    if (!BufGetInt32(&buffer, swap, tabs, cursor)) break;
    int16_t values[kTabTableValues] = {};
    values[0] = static_cast<int16_t>(tabs);
    for (int32_t k = 1; k <= 10; ++k) BufGetInt16(&buffer, swap, values[k], cursor);
    AddItem(values[0]);
    for (int32_t k = 1; k <= kMaxTabs; ++k) AddItem(k <= 10 ? values[k] : 0);
  }
}

void TTabTableArray::AssignFrom(const TTabTableArray& other) {
  ResetCount();
  for (int32_t i = 1; i <= other.Count(); ++i) AddItem(other.GetItem(i));
}

TRecord* TDiagramDataRec::Clone() const {
  auto* copy = new TDiagramDataRec();
  copy->fDiagramNumber = fDiagramNumber;
  copy->fSecondValue = fSecondValue;
  return copy;
}

void TDiagramDataRec::ReadFromBuffer(TByteBuffer* buffer, int32_t& pos, bool swap) {
  int32_t reserved = 0;
  BufGetInt32(buffer, swap, fDiagramNumber, pos);
  BufGetInt32(buffer, swap, fSecondValue, pos);
  BufGetInt32(buffer, swap, reserved, pos);
  BufGetInt32(buffer, swap, reserved, pos);
}

void TDiagramDataRec::WriteToBuffer(TByteBuffer* buffer, int32_t& pos, bool swap) const {
  BufPutInt32(buffer, fDiagramNumber, swap, pos);
  BufPutInt32(buffer, fSecondValue, swap, pos);
  BufPutInt32(buffer, 0, swap, pos);
  BufPutInt32(buffer, 0, swap, pos);
}

void TDiagramDataRec::FreeDiagramObject() {
  delete fDiagramObject;
  fDiagramObject = nullptr;
}

TRecord* TInterlinearItem::Clone() const {
  auto* copy = new TInterlinearItem();
  copy->fValue1 = fValue1;
  copy->fValue2 = fValue2;
  copy->fFilled = fFilled;
  for (int k = 0; k < 6; ++k) copy->fZeroed[k] = fZeroed[k];
  copy->fText = fText;
  copy->fUText = fUText;
  copy->fUsesUText = fUsesUText;
  return copy;
}

TInterlinearColumn::TInterlinearColumn() : fCells(new TInterlinearItemArray()) {}

TInterlinearColumn::~TInterlinearColumn() {
  if (fCells != nullptr) fCells->FreeAll();
  delete fCells;
}

TRecord* TInterlinearColumn::Clone() const {
  auto* copy = new TInterlinearColumn();
  copy->fValue1 = fValue1;
  copy->fValue2 = fValue2;
  copy->fValue3 = fValue3;
  copy->fRect = fRect;
  if (fCells != nullptr) copy->fCells->AssignClones(*fCells);
  return copy;
}

TInterlinearInfo::TInterlinearInfo(int32_t value) : fValue(value) {}

TInterlinearInfo::~TInterlinearInfo() {
  if (fColumns != nullptr) fColumns->FreeAll();
  delete fColumns;
}

TRecord* TInterlinearInfo::Clone() const {
  auto* copy = new TInterlinearInfo(fValue);
  copy->fSourceValue = fSourceValue;
  copy->fColumnCount = fColumnCount;
  copy->fFlag = fFlag;
  if (fColumns != nullptr) {
    copy->fColumns = new TColumnArray();
    copy->fColumns->AssignClones(*fColumns);
  }
  return copy;
}

bool StylesEqual(const TStyleElem& a, const TStyleElem& b, bool ignoreFontCode) {
  if (a.stSize <= 1 || a.stFontName != b.stFontName) return false;
  if (a.stSize != b.stSize) return false;
  if (!ignoreFontCode) {
    if (b.stFontCode == 0 || b.stFontCode == 1) {
      if (a.stFontCode != 0 && a.stFontCode != 1) return false;
    } else if (a.stFontCode != b.stFontCode) {
      return false;
    }
  }
  return EqualRGBColor(a.stColor, b.stColor) && a.stSuperScript == b.stSuperScript &&
         a.stStyleID == b.stStyleID && a.stFace == b.stFace && a.stRev == b.stRev &&
         a.stUseSmallCaps == b.stUseSmallCaps && a.stForceUnicode == b.stForceUnicode;
}

void MirrorRectF(int32_t width, BWRect& r) {
  int32_t left = RoundSingleToInt(r.left);
  int32_t right = RoundSingleToInt(r.right);
  r.left = static_cast<float>(width - right);
  r.right = static_cast<float>(width - left);
}
