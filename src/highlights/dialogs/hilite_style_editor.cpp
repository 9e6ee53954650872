#include "highlights/dialogs/hilite_style_editor.h"

#include <algorithm>
#include <set>

#include "foundation/debug_log.h"
#include "highlights/color_hilite.h"
#include "highlights/hilite_data.h"
#include "settings/records/highlight_records.h"

namespace {

std::u16string Trimmed(const std::u16string& s) {
  const auto first = s.find_first_not_of(u" \t");
  if (first == std::u16string::npos) return {};
  return s.substr(first, s.find_last_not_of(u" \t") - first + 1);
}

void CopyStyles(const THiliteStyleArray& from, THiliteStyleArray& to) {
  to.ClearDataAndFree();
  for (int32_t n = 1; n <= from.Count(); ++n) to.AddItem(from.GetStyle(n)->Clone());
}

}  // namespace

THiliteStyleEditor::THiliteStyleEditor(TColorHilite& file)
    : fFile(file), fEditStyles(std::make_unique<THiliteStyleArray>()) {}

THiliteStyleEditor::~THiliteStyleEditor() { fEditStyles->ClearDataAndFree(); }

int32_t THiliteStyleEditor::Count() const { return fEditStyles->Count(); }

THiliteStyle* THiliteStyleEditor::Style(int32_t row) const { return fEditStyles->GetStyle(row); }

void THiliteStyleEditor::Load(const std::u16string& newStyleName) {
  fSelectedRow = 0;
  if (fFile.fTheStyles) CopyStyles(*fFile.fTheStyles, *fEditStyles);
  else fEditStyles->ClearDataAndFree();
  fEditMaxAbsStyleNum = fFile.fMaxAbsoluteStyleNum;
  if (Count() > 0) {
    int16_t row = fFile.fLastDialogItem;
    if (row < 1 || row > Count()) row = 1;
    fSelectedRow = row;
  } else {
    Add(THiliteStyleFields{}, newStyleName);
  }
  fChanged = false;
}

THiliteStyleFields THiliteStyleEditor::FieldsOf(int32_t row) const {
  THiliteStyleFields f;
  if (const THiliteStyle* s = Style(row)) {
    f.name = s->name;
    f.color = s->color;
    f.customColor = s->customColor;
    f.intensity = s->intensity;
    f.vPattern = s->vPattern;
    f.hPattern = s->hPattern;
    f.shortcut = static_cast<char16_t>(s->shortcutChar);
  }
  return f;
}

EStyleEditResult THiliteStyleEditor::Store(const THiliteStyleFields& shown) {
  if (fSelectedRow < 1) return EStyleEditResult::kDone;
  const std::u16string name = Trimmed(shown.name);
  if (name.empty()) return EStyleEditResult::kEmptyName;
  for (int32_t row = 1; row <= Count(); ++row)
    if (row != fSelectedRow && Style(row)->name == name) return EStyleEditResult::kDuplicateName;
  THiliteStyle* s = Style(fSelectedRow);
  if (!s) return EStyleEditResult::kDone;
  s->name = name;
  s->color = shown.color;
  s->customColor = shown.color == THiliteStyle::kCustomColorCode ? shown.customColor : RGBColor{};
  s->intensity = shown.intensity;
  s->vPattern = shown.vPattern;
  s->hPattern = shown.hPattern;
  s->shortcutChar = shown.shortcut;
  s->lastModTime = GetAbsoluteTime();
  return EStyleEditResult::kDone;
}

void THiliteStyleEditor::RemoveRows(int32_t first, int32_t count) {
  for (int32_t row = first + count - 1; row >= first; --row) {
    THiliteStyle* s = Style(row);
    if (!s) continue;
    fEditStyles->DeleteItem(row);
    delete s;
    if (row == fSelectedRow) fSelectedRow = 0;
    else if (row < fSelectedRow) --fSelectedRow;
    fChanged = true;
  }
}

EStyleEditResult THiliteStyleEditor::Select(const THiliteStyleFields& shown, int16_t row) {
  const EStyleEditResult r = Store(shown);
  if (r != EStyleEditResult::kDone) return r;
  if (row >= 1 && row <= Count()) fSelectedRow = row;
  return r;
}

EStyleEditResult THiliteStyleEditor::Add(const THiliteStyleFields& shown, const std::u16string& newName) {
  if (Count() >= kMaxHiliteStyles) return EStyleEditResult::kTooManyStyles;
  const EStyleEditResult r = Store(shown);
  if (r != EStyleEditResult::kDone) return r;
  THiliteStyle* style;
  if (const THiliteStyle* selected = Style(fSelectedRow)) {
    style = static_cast<THiliteStyle*>(selected->Clone());
  } else {
    style = new THiliteStyle();
    style->InitDefaultStyle(1, "en");
  }
  style->name = newName;
  style->lastModTime = GetAbsoluteTime();
  style->absStyleNum = ++fEditMaxAbsStyleNum;
  const int16_t row = static_cast<int16_t>(Count() == 0 ? 1 : std::max<int32_t>(fSelectedRow, 0) + 1);
  fEditStyles->InsertItem(style, row);
  fSelectedRow = row;
  fChanged = true;
  return EStyleEditResult::kDone;
}

EStyleEditResult THiliteStyleEditor::Delete(
    const std::function<bool(int32_t absStyleNum, const std::u16string& name)>& canRemove) {
  THiliteStyle* s = Style(fSelectedRow);
  if (!s) return EStyleEditResult::kNoSelection;
  if (canRemove && !canRemove(s->absStyleNum, s->name)) return EStyleEditResult::kKept;
  fEditStyles->DeleteItem(fSelectedRow);
  delete s;
  fSelectedRow = static_cast<int16_t>(std::min<int32_t>(fSelectedRow, Count()));
  fChanged = true;
  return EStyleEditResult::kDone;
}

EStyleEditResult THiliteStyleEditor::Move(const THiliteStyleFields& shown, bool up) {
  if (up ? !CanMoveUp() : !CanMoveDown()) return EStyleEditResult::kDone;
  const EStyleEditResult r = Store(shown);
  if (r != EStyleEditResult::kDone) return r;
  const int16_t other = static_cast<int16_t>(fSelectedRow + (up ? -1 : 1));
  THiliteStyle* a = Style(fSelectedRow);
  THiliteStyle* b = Style(other);
  fEditStyles->PutItem(b, fSelectedRow);
  fEditStyles->PutItem(a, other);
  fSelectedRow = other;
  fChanged = true;
  return r;
}

EStyleEditResult THiliteStyleEditor::Accept(const THiliteStyleFields& shown) {
  if (!fChanged) return EStyleEditResult::kDone;
  const EStyleEditResult r = Store(shown);
  if (r != EStyleEditResult::kDone) return r;
  std::set<int32_t> kept;
  for (int32_t row = 1; row <= Count(); ++row) kept.insert(Style(row)->absStyleNum);
  if (!fFile.fTheStyles) fFile.fTheStyles = std::make_unique<THiliteStyleArray>();
  for (int32_t n = 1; n <= fFile.fTheStyles->Count(); ++n) {
    const int32_t num = fFile.fTheStyles->GetStyle(n)->absStyleNum;
    if (!kept.count(num)) RemoveStyleHilites(fFile, num);
  }
  CopyStyles(*fEditStyles, *fFile.fTheStyles);
  fFile.fNumStyles = Count();
  fFile.fMaxAbsoluteStyleNum = fEditMaxAbsStyleNum;
  bool error = false;
  fFile.WriteFile(error);
  if (error) return EStyleEditResult::kWriteFailed;
  fChanged = false;
  return EStyleEditResult::kDone;
}

void THiliteStyleEditor::Close() { fFile.fLastDialogItem = fSelectedRow; }
