#include "windows/tools/tool_multi_field.h"

#include <string>

#include "controls/control_factory.h"
#include "foundation/text_sizes_colours.h"
#include "framework/documents/item_operations.h"
#include "modules/tools/tool_refs.h"
#include "platform/fonts/script_fonts.h"
#include "text/user/user_text.h"
#include "windows/tools/helps_main_doc.h"

namespace {

void RowFont(int16_t language, std::string& name, int16_t& size) { GetToolEntryFont(language, name, size); }

}  // namespace

TToolMultiField::TToolMultiField(THelpsMainDoc* owner) : fOwner(owner) {}

TToolMultiField::~TToolMultiField() = default;

TUserText* TToolMultiField::Text(int16_t n) const { return n >= 1 && n <= fCount ? fTexts[n - 1].get() : nullptr; }
int16_t TToolMultiField::Field(int16_t n) const { return n >= 1 && n <= fCount ? fFields[n - 1] : 0; }
int16_t TToolMultiField::Language(int16_t n) const { return n >= 1 && n <= fCount ? fLanguages[n - 1] : 1; }
int16_t TToolMultiField::Connective(int16_t n) const { return n >= 1 && n <= fCount ? fConnectives[n - 1] : 0; }

int16_t TToolMultiField::RowOfText(const TUserText* text) const {
  if (text == nullptr) return 0;
  for (int16_t n = 1; n <= fCount; ++n)
    if (fTexts[n - 1].get() == text) return n;
  return 0;
}

void TToolMultiField::AddRow(bool withControls) {
  if (fCount >= kToolMaxRows || fOwner == nullptr) return;
  ++fCount;
  fOwner->fConditionCount = fCount;
  const int16_t n = fCount;
  int16_t field = 1, language = 1;
  fOwner->DefaultRowField(field, language);
  fFields[n - 1] = field;
  fLanguages[n - 1] = language;
  fConnectives[n - 1] = 1;
  std::string fontName;
  int16_t fontSize = 0;
  RowFont(language, fontName, fontSize);
  fTexts[n - 1] = std::make_unique<TUserText>();
  TQuorvaView* view = withControls ? fOwner->GetView() : nullptr;
  Rect box;
  fOwner->GetExtraRowRect(static_cast<int16_t>(kToolRowBoxItem + n), box);
  fTexts[n - 1]->Init(fOwner, view, BWRect{float(box.left), float(box.right), float(box.top), float(box.bottom)},
                      fontName, fontSize, RGBColor{}, false);
  if (view == nullptr) return;
  RGBColor back;
  GetThemeBkgrColor(1, true, back);
  fTexts[n - 1]->fBackColor = back;
  CreateItemControl(view, static_cast<int16_t>(kToolRowBoxItem + n));
  CreateItemControl(view, static_cast<int16_t>(kToolRowConnectiveItem + n));
  SetItemValue(view, kToolRowConnectiveItem + n, 1);
  CreateItemControl(view, static_cast<int16_t>(kToolRowFieldItem + n));
  CreateItemControl(view, static_cast<int16_t>(kEntryRemoveConditionItem + n));
  if (n == 1) CreateItemControl(view, kEntryAddExtraConditionItem);
  SetItemValue(view, kToolRowFieldItem + n, field);
}

void TToolMultiField::RemoveRow(int16_t n, bool withControls) {
  if (fOwner == nullptr || n < 1 || n > fCount) return;
  TQuorvaView* view = withControls ? fOwner->GetView() : nullptr;
  // The focus leaves a text that goes.
  if (fOwner->fMainText != nullptr && fOwner->fMainText == fTexts[n - 1].get()) {
    fOwner->fMainText = fOwner->fEntryText.get();
    fOwner->fFocusItem = kEntryFieldItem;
    if (view != nullptr) fOwner->FocusItem(kEntryFieldItem, 1);
  }
  std::unique_ptr<TUserText> removed = std::move(fTexts[n - 1]);
  for (int16_t i = n; i < fCount; ++i) {
    fTexts[i - 1] = std::move(fTexts[i]);
    fLanguages[i - 1] = fLanguages[i];
    fConnectives[i - 1] = fConnectives[i];
    fFields[i - 1] = fFields[i];
    if (view != nullptr) {
      SetItemValue(view, kToolRowConnectiveItem + i, fConnectives[i - 1]);
      SetItemValue(view, kToolRowFieldItem + i, fFields[i - 1]);
      // The box of row i now shows the text that moved up into it.
      RecreateItemControl(view, static_cast<int16_t>(kToolRowBoxItem + i));
    }
  }
  if (view != nullptr) {
    for (int16_t item : std::initializer_list<int16_t>{kToolRowBoxItem, kToolRowConnectiveItem, kToolRowFieldItem, kEntryRemoveConditionItem})
      RemoveItem(view, item + fCount);
    if (fCount == 1) RemoveItem(view, kEntryAddExtraConditionItem);
  }
  removed.reset();
  fTexts[fCount - 1].reset();
  fLanguages[fCount - 1] = 0;
  fConnectives[fCount - 1] = 0;
  fFields[fCount - 1] = 0;
  --fCount;
  fOwner->fConditionCount = fCount;
}

void TToolMultiField::PrepareWalk(bool mainOnly) {
  fActiveRow = 0;
  if (mainOnly) {
    fLastRow = 0;
    return;
  }
  fLastRow = fCount;
  while (fLastRow > 0 && (fTexts[fLastRow - 1] == nullptr || !fTexts[fLastRow - 1]->HasText())) --fLastRow;
}
