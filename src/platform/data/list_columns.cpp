#include "platform/data/list_columns.h"

#include <algorithm>
#include <cstdint>
#include <unordered_set>
#include <vector>

#include "platform/data/dialog_items.h"

namespace {

bool IsOneOf(EColumnType type, std::initializer_list<EColumnType> types) {
  for (EColumnType t : types) {
    if (t == type) return true;
  }
  return false;
}

TObj* MakeValueArray(EColumnType type) {
  switch (type) {
    case kStrColumn: return new TStrArray();
    case kCheckboxColumn:
    case kIsActiveColumn: return new TBooleanArray();
    case kMixedCheckboxColumn: return new TLongIntArray();
    case kDateColumn: return new TDoubleArray();
    case kUStrColumn:
    case kUFileNameStringColumn: return new TUStrArray();
    default: return nullptr;
  }
}

// Calls f with the array under its own class.
template <class F>
void WithTypedArray(TObj* array, F&& f) {
  if (auto* a = dynamic_cast<TStrArray*>(array)) {
    f(*a);
  } else if (auto* b = dynamic_cast<TUStrArray*>(array)) {
    f(*b);
  } else if (auto* c = dynamic_cast<TBooleanArray*>(array)) {
    f(*c);
  } else if (auto* d = dynamic_cast<TLongIntArray*>(array)) {
    f(*d);
  } else if (auto* e = dynamic_cast<TDoubleArray*>(array)) {
    f(*e);
  }
}

}  // namespace

TPropertyIDGroup::TPropertyIDGroup(const TListControlItemInfo* info)
    : fColumnTypes(std::make_unique<TColumnTypeArray>()),
      fColumns(std::make_unique<TObjectArray>()),
      fRowValues(std::make_unique<TLongIntArray>()),
      fChildCounts(std::make_unique<TLongIntArray>()),
      fSecondValues(std::make_unique<TLongIntArray>()),
      fRowFlags(std::make_unique<TBooleanArray>()),
      fRowObjects(std::make_unique<TObjectArray>()) {
  std::unique_ptr<TListControlItemInfo> defaults;
  if (info == nullptr) {
    defaults = std::make_unique<TListControlItemInfo>();
    info = defaults.get();
  }
  fListKind = info->fListKind;
  fSecondColumn = info->fSecondColumn;
  fIsTree = info->fIsTree;
  auto typeOfDef = [info](int32_t column) {
    TColumnDefRec* def = info->fColumnDefs != nullptr ? info->fColumnDefs->GetColumnDef(column) : nullptr;
    return def != nullptr ? static_cast<EColumnType>(def->fColumnType) : kUnknownType;
  };
  if (IsSingleColumn()) {
    EColumnType type = typeOfDef(1);
    fColumnTypes->Add(type);
    fColumns->Add(type == kUStrColumn ? static_cast<TObj*>(new TUStrArray()) : new TStrArray());
  } else if (IsMultiColumn()) {
    for (int32_t column = 1; column <= info->fColumnCount; ++column) {
      EColumnType type = typeOfDef(column);
      fColumnTypes->Add(type);
      fColumns->Add(MakeValueArray(type));
    }
  }
}

TPropertyIDGroup::~TPropertyIDGroup() {
  fColumns->FreeAll();
  // The row objects are borrowed.
  fRowObjects->Clear();
}

bool TPropertyIDGroup::IsSingleColumn() const { return fListKind == kSingleColumnList; }
bool TPropertyIDGroup::IsMultiColumn() const { return fListKind == kMultiColumnList; }

EColumnType TPropertyIDGroup::TypeOf(int32_t column) const {
  return fColumnTypes->Get(IsSingleColumn() ? 1 : column);
}

TObj* TPropertyIDGroup::ArrayAt(int32_t column) const {
  if (column < 1) return nullptr;
  return fColumns->Get(IsSingleColumn() ? 1 : column);
}

// ---- Column access -----------------------------------------------------------------------------

bool TPropertyIDGroup::GetStrColumn(int32_t column, TStrArray*& values) const {
  auto* found = dynamic_cast<TStrArray*>(ArrayAt(column));
  if (found != nullptr) values = found;
  return found != nullptr;
}

bool TPropertyIDGroup::GetUStrColumn(int32_t column, TUStrArray*& values) const {
  auto* found = dynamic_cast<TUStrArray*>(ArrayAt(column));
  if (found != nullptr) values = found;
  return found != nullptr;
}

bool TPropertyIDGroup::GetBoolColumn(int32_t column, TBooleanArray*& values) const {
  TBooleanArray* found =
      column == kRowFlagColumn ? fRowFlags.get() : dynamic_cast<TBooleanArray*>(ArrayAt(column));
  if (found != nullptr) values = found;
  return found != nullptr;
}

bool TPropertyIDGroup::GetLongColumn(int32_t column, TLongIntArray*& values) const {
  TLongIntArray* found = nullptr;
  if (column == kRowValueColumn) {
    found = fRowValues.get();
  } else if (column == kChildCountColumn) {
    found = fChildCounts.get();
  } else {
    found = dynamic_cast<TLongIntArray*>(ArrayAt(column));
  }
  if (found != nullptr) values = found;
  return found != nullptr;
}

bool TPropertyIDGroup::GetDoubleColumn(int32_t column, TDoubleArray*& values) const {
  auto* found = dynamic_cast<TDoubleArray*>(ArrayAt(column));
  if (found != nullptr) values = found;
  return found != nullptr;
}

// ---- Typed arrays by accepted column kind ---------------------------------------------------------

TStrArray* TPropertyIDGroup::StrValues(int32_t column) const {
  if (column < 1 || (!IsSingleColumn() && !IsMultiColumn())) return nullptr;
  if (TypeOf(column) != kStrColumn) return nullptr;
  return dynamic_cast<TStrArray*>(ArrayAt(column));
}

TUStrArray* TPropertyIDGroup::UStrValues(int32_t column) const {
  if (column < 1) return nullptr;
  EColumnType type = TypeOf(column);
  if (IsSingleColumn() ? type != kUStrColumn
                       : !IsMultiColumn() || !IsOneOf(type, {kUStrColumn, kUFileNameStringColumn})) {
    return nullptr;
  }
  return dynamic_cast<TUStrArray*>(ArrayAt(column));
}

TBooleanArray* TPropertyIDGroup::BoolValues(int32_t column) const {
  if (column == kRowFlagColumn) return fRowFlags.get();
  if (column < 1 || !IsMultiColumn() || !IsOneOf(TypeOf(column), {kCheckboxColumn, kIsActiveColumn})) {
    return nullptr;
  }
  return dynamic_cast<TBooleanArray*>(ArrayAt(column));
}

TLongIntArray* TPropertyIDGroup::LongValues(int32_t column) const {
  switch (column) {
    case kRowValueColumn: return fRowValues.get();
    case kChildCountColumn: return fChildCounts.get();
    case kSecondValueColumn: return fSecondValues.get();
    default: break;
  }
  if (column < 1 || !IsMultiColumn() || TypeOf(column) != kMixedCheckboxColumn) return nullptr;
  return dynamic_cast<TLongIntArray*>(ArrayAt(column));
}

TDoubleArray* TPropertyIDGroup::DoubleValues(int32_t column) const {
  if (column < 1 || !IsMultiColumn() || TypeOf(column) != kDateColumn) return nullptr;
  return dynamic_cast<TDoubleArray*>(ArrayAt(column));
}

// ---- Value accessors --------------------------------------------------------------------------------

void TPropertyIDGroup::AddStr(int32_t column, const std::string& text) {
  if (TStrArray* values = StrValues(column)) values->Add(text);
}
void TPropertyIDGroup::InsertStr(int32_t column, int32_t row, const std::string& text) {
  if (TStrArray* values = StrValues(column)) values->Insert(text, row);
}
void TPropertyIDGroup::PutStr(int32_t column, int32_t row, const std::string& text) {
  if (TStrArray* values = StrValues(column)) values->Put(text, row);
}
void TPropertyIDGroup::GetStr(int32_t column, int32_t row, std::string& text) const {
  if (TStrArray* values = StrValues(column)) values->Get(row, text);
}

void TPropertyIDGroup::AddUStr(int32_t column, const std::u16string& text) {
  if (TUStrArray* values = UStrValues(column)) values->Add(text);
}
void TPropertyIDGroup::InsertUStr(int32_t column, int32_t row, const std::u16string& text) {
  if (TUStrArray* values = UStrValues(column)) values->Insert(text, row);
}
void TPropertyIDGroup::PutUStr(int32_t column, int32_t row, const std::u16string& text) {
  if (TUStrArray* values = UStrValues(column)) values->Put(text, row);
}
void TPropertyIDGroup::GetUStr(int32_t column, int32_t row, std::u16string& text) const {
  if (TUStrArray* values = UStrValues(column)) values->Get(row, text);
}

void TPropertyIDGroup::AddBool(int32_t column, bool value) {
  if (TBooleanArray* values = BoolValues(column)) values->Add(value);
}
void TPropertyIDGroup::InsertBool(int32_t column, int32_t row, bool value) {
  if (TBooleanArray* values = BoolValues(column)) values->Insert(value, row);
}
void TPropertyIDGroup::PutBool(int32_t column, int32_t row, bool value) {
  if (TBooleanArray* values = BoolValues(column)) values->Put(value, row);
}
void TPropertyIDGroup::GetBool(int32_t column, int32_t row, bool& value) const {
  if (TBooleanArray* values = BoolValues(column)) value = values->Get(row);
}

void TPropertyIDGroup::AddLong(int32_t column, int32_t value) {
  if (TLongIntArray* values = LongValues(column)) values->Add(value);
}
void TPropertyIDGroup::PutLong(int32_t column, int32_t row, int32_t value) {
  if (TLongIntArray* values = LongValues(column)) values->Put(value, row);
}
void TPropertyIDGroup::GetLong(int32_t column, int32_t row, int32_t& value) const {
  if (TLongIntArray* values = LongValues(column)) value = values->Get(row);
}

void TPropertyIDGroup::PutDouble(int32_t column, int32_t row, double value) {
  if (TDoubleArray* values = DoubleValues(column)) values->Put(value, row);
}
void TPropertyIDGroup::GetDouble(int32_t column, int32_t row, double& value) const {
  if (TDoubleArray* values = DoubleValues(column)) value = values->Get(row);
}

void TPropertyIDGroup::AddObject(int32_t column, TObj* object) {
  if (column == kRowObjectColumn) fRowObjects->Add(object);
}
void TPropertyIDGroup::GetObject(int32_t column, int32_t row, TObj*& object) const {
  if (column == kRowObjectColumn) object = fRowObjects->Get(row);
}

// ---- Rows ------------------------------------------------------------------------------------------------

void TPropertyIDGroup::DeleteRow(int32_t column, int32_t row) {
  switch (column) {
    case kRowValueColumn: fRowValues->Delete(row); return;
    case kChildCountColumn: fChildCounts->Delete(row); return;
    case kRowFlagColumn: fRowFlags->Delete(row); return;
    case kRowObjectColumn: fRowObjects->Delete(row); return;
    case kSecondValueColumn: fSecondValues->Delete(row); return;
    default: break;
  }
  if (column < 1) return;
  if (IsSingleColumn() && !IsOneOf(TypeOf(column), {kStrColumn, kUStrColumn})) return;
  if (!IsSingleColumn() && !IsMultiColumn()) return;
  WithTypedArray(ArrayAt(column), [row](auto& values) { values.DeleteItem(row); });
}

int32_t TPropertyIDGroup::GetRowCount() const {
  if (IsSingleColumn() && !IsOneOf(TypeOf(1), {kStrColumn, kUStrColumn})) return 0;
  int32_t count = 0;
  WithTypedArray(ArrayAt(1), [&count](auto& values) { count = values.Count(); });
  return count;
}

void TPropertyIDGroup::ClearRows() {
  if (fIsTree) {
    fRowValues->Clear();
    fChildCounts->Clear();
    fRowFlags->Clear();
  }
  if (fSecondColumn > 0) fSecondValues->Clear();
  fRowObjects->Clear();
  if (IsSingleColumn()) {
    if (IsOneOf(TypeOf(1), {kStrColumn, kUStrColumn})) {
      WithTypedArray(ArrayAt(1), [](auto& values) { values.Clear(); });
    }
  } else if (IsMultiColumn()) {
    for (int32_t column = 1; column <= fColumns->Count(); ++column) {
      WithTypedArray(fColumns->Get(column), [](auto& values) { values.Clear(); });
    }
  }
}

int32_t TPropertyIDGroup::GetTextColumnIndex() const {
  if (IsSingleColumn()) return 1;
  if (!IsMultiColumn()) return 0;
  for (int32_t column = 1; column <= fColumnTypes->Count(); ++column) {
    if (IsOneOf(fColumnTypes->Get(column), {kStrColumn, kUStrColumn, kUFileNameStringColumn})) return column;
  }
  return fColumnTypes->Count();
}

int32_t TPropertyIDGroup::GetIsActiveColumnIndex() const {
  if (!IsMultiColumn()) return 0;
  for (int32_t column = 1; column <= fColumnTypes->Count(); ++column) {
    if (fColumnTypes->Get(column) == kIsActiveColumn) return column;
  }
  return 0;
}

// ---- Tree and mixed check states ----------------------------------------------------------------------

int32_t TPropertyIDGroup::SubtreeSize(int32_t row) const {
  // Walks the depth-first layout instead of recursing, so a deep tree cannot
  // exhaust the stack. Each visited row adds its own children to those still
  // owed; rows past the end have none, so the rest are counted at once.
  int64_t owed = std::max(ChildCount(row), 0);
  int64_t total = 0;
  int64_t next = static_cast<int64_t>(row) + 1;
  int64_t last = fChildCounts->Count();
  while (owed > 0) {
    if (next > last || next < 1) {
      total += owed;
      break;
    }
    ++total;
    --owed;
    owed += std::max(ChildCount(static_cast<int32_t>(next)), 0);
    ++next;
  }
  return static_cast<int32_t>(std::min<int64_t>(total, INT32_MAX));
}

std::vector<int32_t> TPropertyIDGroup::SubtreeSizes() const {
  // One pass with a stack of open rows and the children each still owes; a row
  // is closed when it owes none, and its subtree is everything since it.
  const int32_t count = fChildCounts->Count();
  std::vector<int32_t> sizes(static_cast<size_t>(count) + 1, 0);
  struct Open {
    int32_t row;
    int64_t owed;
  };
  std::vector<Open> open;
  for (int32_t row = 1; row <= count; ++row) {
    while (!open.empty() && open.back().owed == 0) {
      sizes[static_cast<size_t>(open.back().row)] = row - 1 - open.back().row;
      open.pop_back();
    }
    if (!open.empty()) --open.back().owed;
    open.push_back({row, std::max(ChildCount(row), 0)});
  }
  // Rows still open at the end also count the children they (and their open
  // descendants) were owed, as the single-row count does.
  int64_t extra = 0;
  for (auto it = open.rbegin(); it != open.rend(); ++it) {
    extra += it->owed;
    int64_t size = static_cast<int64_t>(count) - it->row + extra;
    sizes[static_cast<size_t>(it->row)] = static_cast<int32_t>(std::min<int64_t>(size, INT32_MAX));
  }
  return sizes;
}

int32_t TPropertyIDGroup::SizeOf(int32_t row, const std::vector<int32_t>& sizes) const {
  if (row >= 1 && static_cast<size_t>(row) < sizes.size()) return sizes[static_cast<size_t>(row)];
  return SubtreeSize(row);
}

void TPropertyIDGroup::CountDescendants(int32_t row, int32_t& total) const {
  int64_t sum = static_cast<int64_t>(total) + SubtreeSize(row);
  total = static_cast<int32_t>(std::min<int64_t>(sum, INT32_MAX));
}

void TPropertyIDGroup::CollectParentRows(int32_t row, TLongIntArray*& rows) {
  TCollected collected;
  if (rows != nullptr) collected.present.insert(rows->begin(), rows->end());
  CollectRows(row, rows, SubtreeSizes(), collected);
}

void TPropertyIDGroup::CollectRows(int32_t row, TLongIntArray*& rows, const std::vector<int32_t>& sizes,
                                   TCollected& collected) const {
  if (rows == nullptr) rows = new TLongIntArray();
  auto addOnce = [&](int32_t r) {
    if (collected.present.insert(r).second) rows->Add(r);
  };
  addOnce(row);
  // The subtree's rows in order are the depth-first walk; keep those with
  // children. A subtree collected before is skipped whole, so collecting each
  // ancestor in turn stays linear.
  int64_t end = std::min<int64_t>(static_cast<int64_t>(row) + SizeOf(row, sizes), fChildCounts->Count());
  for (int64_t r = static_cast<int64_t>(row) + 1; r <= end; ++r) {
    int32_t at = static_cast<int32_t>(r);
    if (collected.done.count(at) != 0) {
      r += SizeOf(at, sizes);
      continue;
    }
    if (ChildCount(at) > 0) addOnce(at);
  }
  collected.done.insert(row);
}

bool TPropertyIDGroup::TakesPart(int32_t row, int32_t activeColumn) const {
  if (activeColumn <= 0) return true;
  TBooleanArray* active = nullptr;
  return GetBoolColumn(activeColumn, active) && active->Get(row);
}

void TPropertyIDGroup::RecomputeMixedState(int32_t row, TLongIntArray* values) {
  RecomputeState(row, values, SubtreeSizes());
}

void TPropertyIDGroup::RecomputeState(int32_t row, TLongIntArray* values, const std::vector<int32_t>& sizes) {
  if (values == nullptr) return;
  int32_t activeColumn = GetIsActiveColumnIndex();
  bool decided = !fRowFlags->Get(row);
  int32_t state = kCheckOff;
  int32_t children = ChildCount(row);
  int64_t child = static_cast<int64_t>(row) + 1;
  for (int32_t k = 1; k <= children && child <= values->Count(); ++k) {
    int32_t c = static_cast<int32_t>(child);
    if (TakesPart(c, activeColumn)) {
      int32_t value = values->Get(c);
      if (!decided) {
        state = value;
        decided = true;
      } else if (value != state) {
        values->Put(kCheckMixed, row);
        return;
      }
    }
    child += 1 + static_cast<int64_t>(SizeOf(c, sizes));
  }
  values->Put(state, row);
}

void TPropertyIDGroup::PropagateMixedCheck(int32_t row, TLongIntArray*& changed) {
  changed = nullptr;
  if (!fIsTree || !IsMultiColumn()) return;
  int32_t mixedColumn = 0;
  for (int32_t column = 1; column <= fColumnTypes->Count() && mixedColumn == 0; ++column) {
    if (fColumnTypes->Get(column) == kMixedCheckboxColumn) mixedColumn = column;
  }
  TLongIntArray* values = nullptr;
  if (mixedColumn == 0 || !GetLongColumn(mixedColumn, values)) return;

  // The child counts do not change below, so the subtree sizes are measured once.
  const std::vector<int32_t> sizes = SubtreeSizes();
  TCollected collected;
  if (row > 0 && ChildCount(row) > 0) {
    CollectRows(row, changed, sizes, collected);
    int32_t activeColumn = GetIsActiveColumnIndex();
    int32_t descendants = SizeOf(row, sizes);
    int32_t value = values->Get(row);
    for (int32_t j = 1; j <= descendants && static_cast<int64_t>(row) + j <= values->Count(); ++j) {
      if (TakesPart(row + j, activeColumn)) values->Put(value, row + j);
    }
  }
  // Ancestors, nearest first. Rows past the end have no subtree, so the walk
  // starts at the last row.
  int32_t first = static_cast<int32_t>(std::min<int64_t>(static_cast<int64_t>(row) - 1, fChildCounts->Count()));
  for (int32_t parent = first; parent >= 1; --parent) {
    int32_t descendants = SizeOf(parent, sizes);
    if (descendants <= 0) continue;
    int64_t last = static_cast<int64_t>(parent) + descendants;
    if (last > values->Count() || row > last) continue;
    RecomputeState(parent, values, sizes);
    CollectRows(parent, changed, sizes, collected);
  }
}
