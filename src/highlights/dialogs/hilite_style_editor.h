#pragma once
// What the highlight styles dialog edits: a copy of the file's styles that
// reaches the file only when the user accepts. The dialog shows the
// refusals below as alerts and leaves everything as it was.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "foundation/rgb_color.h"

class TColorHilite;
class THiliteStyle;
class THiliteStyleArray;

inline constexpr int32_t kMaxHiliteStyles = 100;

// The appearance fields of the shown style.
struct THiliteStyleFields {
  std::u16string name;
  int16_t color = 1;
  RGBColor customColor;
  int16_t intensity = 1;
  int16_t vPattern = 1;
  int16_t hPattern = 1;
  char16_t shortcut = 0;
};

enum class EStyleEditResult {
  kDone,
  kEmptyName,      // alert (7500, 96), detail 97
  kDuplicateName,  // alert (7500, 9), detail 10 with the name
  kTooManyStyles,  // alert (7500, 98) with "100"
  kNoSelection,    // alert (7500, 11)
  kKept,           // the user chose to keep a style in use
  kWriteFailed,
};

class THiliteStyleEditor {
 public:
  explicit THiliteStyleEditor(TColorHilite& file);
  ~THiliteStyleEditor();

  // Copies the file's styles again and shows the row last shown (adding a
  // first style to an empty file).
  void Load(const std::u16string& newStyleName);
  int32_t Count() const;
  // 1-based; null outside.
  THiliteStyle* Style(int32_t row) const;
  int16_t SelectedRow() const { return fSelectedRow; }
  TColorHilite& File() const { return fFile; }
  THiliteStyleFields FieldsOf(int32_t row) const;

  // Shows a row without storing (after the shown row was deleted).
  void SetSelectedRow(int16_t row) { fSelectedRow = row >= 1 && row <= Count() ? row : 0; }
  // Drops rows first .. first + count - 1 of the copy; a deleted shown row
  // leaves nothing shown.
  void RemoveRows(int32_t first, int32_t count);

  // Stores the shown fields into the selected row's style (a custom colour
  // only with the custom colour code, black otherwise).
  EStyleEditResult Store(const THiliteStyleFields& shown);
  // Stores the shown fields and then shows another row.
  EStyleEditResult Select(const THiliteStyleFields& shown, int16_t row);
  // A copy of the selected style after it, with its own new absolute number.
  EStyleEditResult Add(const THiliteStyleFields& shown, const std::u16string& newName);
  // Asks through canRemove (the style's number and name) for a style in use.
  EStyleEditResult Delete(const std::function<bool(int32_t absStyleNum, const std::u16string& name)>& canRemove);
  EStyleEditResult Move(const THiliteStyleFields& shown, bool up);
  bool CanMoveUp() const { return fSelectedRow > 1 && Count() >= 2; }
  bool CanMoveDown() const { return fSelectedRow >= 1 && fSelectedRow < Count(); }

  // Puts the copy into the file and writes it; highlights of styles that
  // were deleted go with them.
  EStyleEditResult Accept(const THiliteStyleFields& shown);
  // Remembers the shown row in the file for the next opening.
  void Close();

  bool fChanged = false;
  int32_t fEditMaxAbsStyleNum = 0;

 private:
  TColorHilite& fFile;
  std::unique_ptr<THiliteStyleArray> fEditStyles;
  int16_t fSelectedRow = 0;
};
