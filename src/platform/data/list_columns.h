#pragma once
// The values a list control shows: one typed value array per column (column
// numbers from 1, rows 1-based) plus five per-row special columns addressed by
// negative numbers. Tree lists keep their rows depth-first, each parent
// directly followed by its subtree, with a child count per row, and carry the
// three-state check rule: checking a row passes its state down and every
// ancestor becomes checked, unchecked or mixed.

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_set>
#include <vector>

#include "foundation/obj.h"
#include "foundation/string_arrays.h"
#include "foundation/typed_arrays.h"
#include "platform/text/search_operators.h"

class TListControlItemInfo;

// Special columns.
constexpr int32_t kRowValueColumn = -1;    // a 32-bit value per row (TLongIntArray)
constexpr int32_t kChildCountColumn = -2;  // direct children of the row (TLongIntArray)
constexpr int32_t kRowFlagColumn = -3;     // a Boolean per row, read by the mixed-state rule
constexpr int32_t kRowObjectColumn = -4;   // a borrowed object per row
constexpr int32_t kSecondValueColumn = -5; // a 32-bit value per row (TLongIntArray)

// Values of a mixed check-box column.
constexpr int32_t kCheckOff = 0;
constexpr int32_t kCheckOn = 1;
constexpr int32_t kCheckMixed = 2;

class TPropertyIDGroup : public TObj {
 public:
  // The list kind, second column number, tree flag and column types come from
  // the description (a nil description reads as a default one).
  explicit TPropertyIDGroup(const TListControlItemInfo* info);
  // Frees the value arrays and the special arrays; the row objects are
  // borrowed and stay.
  ~TPropertyIDGroup() override;

  // The array at the column's place; false when there is none of that class.
  bool GetStrColumn(int32_t column, TStrArray*& values) const;
  bool GetUStrColumn(int32_t column, TUStrArray*& values) const;
  bool GetBoolColumn(int32_t column, TBooleanArray*& values) const;   // or -3
  bool GetLongColumn(int32_t column, TLongIntArray*& values) const;   // or -1, -2
  bool GetDoubleColumn(int32_t column, TDoubleArray*& values) const;

  // Value accessors. A column of another kind makes them do nothing (a get
  // then leaves its variable); rows outside 1..count read as empty values.
  void AddStr(int32_t column, const std::string& text);
  void InsertStr(int32_t column, int32_t row, const std::string& text);
  void PutStr(int32_t column, int32_t row, const std::string& text);
  void GetStr(int32_t column, int32_t row, std::string& text) const;
  void AddUStr(int32_t column, const std::u16string& text);
  void InsertUStr(int32_t column, int32_t row, const std::u16string& text);
  void PutUStr(int32_t column, int32_t row, const std::u16string& text);
  void GetUStr(int32_t column, int32_t row, std::u16string& text) const;
  void AddBool(int32_t column, bool value);
  void InsertBool(int32_t column, int32_t row, bool value);
  void PutBool(int32_t column, int32_t row, bool value);
  void GetBool(int32_t column, int32_t row, bool& value) const;
  void AddLong(int32_t column, int32_t value);
  void PutLong(int32_t column, int32_t row, int32_t value);
  void GetLong(int32_t column, int32_t row, int32_t& value) const;
  void PutDouble(int32_t column, int32_t row, double value);
  void GetDouble(int32_t column, int32_t row, double& value) const;
  void AddObject(int32_t column, TObj* object);
  void GetObject(int32_t column, int32_t row, TObj*& object) const;

  // Removes the row from that one column (an object is not freed).
  void DeleteRow(int32_t column, int32_t row);
  // The number of values in column 1.
  int32_t GetRowCount() const;
  void ClearRows();
  // 1 for a single-column list; else the first text column, or the column
  // count when there is none; 0 for other list kinds.
  int32_t GetTextColumnIndex() const;
  // The first is-active column of a multi-column list, else 0.
  int32_t GetIsActiveColumnIndex() const;

  // After the filler stored a row's new state in the mixed check-box column:
  // passes it to the row's descendants and recomputes the ancestors. changed
  // becomes a new array of the rows to redraw (the caller frees it), or nil
  // when nothing was done.
  void PropagateMixedCheck(int32_t row, TLongIntArray*& changed);
  void RecomputeMixedState(int32_t row, TLongIntArray* values);
  // Adds the row and every row of its subtree that has children, in row order.
  void CollectParentRows(int32_t row, TLongIntArray*& rows);
  // Adds the number of the row's descendants to total.
  void CountDescendants(int32_t row, int32_t& total) const;

  int32_t fListKind = 0;
  int32_t fSecondColumn = 0;
  std::unique_ptr<TColumnTypeArray> fColumnTypes;
  // One value array per column; a column of an unknown type keeps a nil
  // place so that the later columns keep their numbers.
  std::unique_ptr<TObjectArray> fColumns;
  std::unique_ptr<TLongIntArray> fRowValues;
  std::unique_ptr<TLongIntArray> fChildCounts;
  std::unique_ptr<TLongIntArray> fSecondValues;
  std::unique_ptr<TBooleanArray> fRowFlags;
  std::unique_ptr<TObjectArray> fRowObjects;
  bool fIsTree = false;

 private:
  bool IsSingleColumn() const;
  bool IsMultiColumn() const;
  EColumnType TypeOf(int32_t column) const;
  TObj* ArrayAt(int32_t column) const;
  // The typed array of a column when its type is one of those given.
  TStrArray* StrValues(int32_t column) const;
  TUStrArray* UStrValues(int32_t column) const;
  TBooleanArray* BoolValues(int32_t column) const;
  TLongIntArray* LongValues(int32_t column) const;
  TDoubleArray* DoubleValues(int32_t column) const;
  int32_t ChildCount(int32_t row) const { return fChildCounts->Get(row); }
  // Rows r+1..r+n form the subtree of r.
  int32_t SubtreeSize(int32_t row) const;
  // The subtree size of every row (index 0 unused), in one pass.
  std::vector<int32_t> SubtreeSizes() const;
  int32_t SizeOf(int32_t row, const std::vector<int32_t>& sizes) const;
  bool TakesPart(int32_t row, int32_t activeColumn) const;
  struct TCollected {
    std::unordered_set<int32_t> present;  // rows already in the array
    std::unordered_set<int32_t> done;     // rows whose subtree was collected
  };
  void CollectRows(int32_t row, TLongIntArray*& rows, const std::vector<int32_t>& sizes,
                   TCollected& collected) const;
  void RecomputeState(int32_t row, TLongIntArray* values, const std::vector<int32_t>& sizes);
};
