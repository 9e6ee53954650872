#pragma once
// The list control: a list box (one column) or a list view (columns, check
// boxes). Rows are 1-based; the value is the selected row, 0 for none.

#include <vector>

#include "controls/target_control.h"

class TListControlItemInfo;

class TListControl : public TTargetControl {
 public:
  TListControl(TQuorvaView* parent, const TListControlItemInfo& info, const Rect& bounds, int32_t itemNumber,
               bool listView);
  void GetCreateParams(std::u16string& title, uint32_t& exStyle, uint32_t& style,
                       std::string& className) override;
  bool IsList() override { return true; }
  int32_t GetValue() override { return fValue; }
  // Selects a row (0: none) and reports it to the model.
  void SetValue(int32_t row) override;
  void SelectRow(int32_t row) override;
  int32_t GetSelectedCount() override { return fValue > 0 ? 1 : 0; }
  bool GetNextSelectedRow(int32_t& row, int32_t& rowCount) override;
  bool InsertRowW(const std::u16string& text, bool afterSelection, int32_t& row, int32_t& rowCount) override;
  void SetRowTextW(const std::u16string& text, int32_t row) override;
  bool FindRowW(const std::u16string& text, int32_t column, int32_t& row) override;
  void ResetContents() override;
  std::string ClassName() const override { return "TListControl"; }

  int32_t RowCount() const { return static_cast<int32_t>(fRows.size()); }
  const std::u16string& RowText(int32_t row) const;
  // The widget's selection moved to a 0-based row (-1: none): one report.
  void NativeSelectionChanged(int32_t nativeRow);
  // A double click on a 0-based row.
  void NativeRowActivated(int32_t nativeRow);

  std::vector<std::u16string> fRows;
  bool fListView = false;
};
