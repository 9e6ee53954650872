// What a click on one of the format toolbar's items does to the selection.

#include <cmath>

#include "documents/views/text_view_controller.h"
#include "foundation/text_sizes_colours.h"
#include "foundation/typed_arrays.h"
#include "framework/documents/item_operations.h"
#include "platform/fonts/font_cache.h"
#include "platform/fonts/script_fonts.h"
#include "settings/appearance/appearance_settings_file.h"
#include "text/layout/text_object.h"
#include "text/user/user_text.h"
#include "windows/text/format_toolbar.h"

namespace {

// A size pop-up position p is ladder step p + 1 above position 1, else p.
int32_t StepOfSizePosition(int32_t position) { return position > 1 ? position + 1 : position; }

}  // namespace

TFormatItemInput ReadFormatItemInput(TQuorvaView* view, int16_t item) {
  TFormatItemInput input;
  if (view == nullptr || !HasItem(view, item)) return input;
  input.value = GetItemValue(view, item);
  if (item >= kFontPopupItem && item <= kFontColorItem) {
    GetItemTextWAsMac(view, item, input.newText);
    input.position = FindItemMenuItem(view, item, input.newText);
  }
  if (item == kFontPopupItem && HasItem(view, kFontStylePopupItem)) {
    GetItemTextWAsMac(view, kFontStylePopupItem, input.styleText);
  }
  return input;
}

void ApplyFormatItemToText(TText* text, int16_t item, const TFormatItemInput& in, float textScale,
                           TNewSettingsFile* appearance, std::string& fontSpec) {
  fontSpec.clear();
  const bool changed = in.newText != in.oldText;
  switch (item) {
    case kFontPopupItem:
      if (!changed) break;
      MakeFontSpec(in.newText, in.styleText, fontSpec);
      if (text != nullptr) text->SetFontName(fontSpec, IsRightToLeftFont(fontSpec));
      if (appearance != nullptr) MoveToRecentFonts(*appearance, in.newText);
      break;
    case kFontStylePopupItem:
      if (!changed) break;
      MakeFontSpec(in.oldText, in.newText, fontSpec);
      if (text != nullptr) text->SetFontName(fontSpec, IsRightToLeftFont(fontSpec));
      break;
    case kSizePopupItem: {
      if (!changed || text == nullptr) break;
      int32_t size = 12;
      GetFontSizeForStep(StepOfSizePosition(in.position), size);
      text->SetFontSize(static_cast<int16_t>(std::lround(size * textScale)));
      break;
    }
    case kFontColorItem: {
      if (text == nullptr) break;
      RGBColor colour;
      GetColorCodeRGB(MenuItemToColorCode(in.position), colour);
      text->SetColor(colour);
      break;
    }
    case kBoldItem:
    case kItalicItem:
    case kUnderlineItem:
      if (text != nullptr) text->ToggleFace(static_cast<uint8_t>(item == kBoldItem ? 1 : item == kItalicItem ? 2 : 4));
      break;
    case kSmallCapsItem:
      if (text != nullptr) text->SetSmallCaps(in.value == 1);
      break;
    case kSuperscriptItem:
    case kSubscriptItem:
      // Normal first, then one step the button's way: one step per click.
      if (text == nullptr) break;
      text->SetSuperscript(0);
      if (in.value == 1) text->SetSuperscript(item == kSuperscriptItem ? 1 : -1);
      break;
    case kLeftJustItem:
    case kCenterJustItem:
    case kRightJustItem:
      if (text != nullptr && text->fParaFormats != nullptr) {
        text->SetParagraphAlignment(item == kLeftJustItem ? 1 : item == kCenterJustItem ? 2 : 3);
      }
      break;
    default:
      break;
  }
}

void DoFormatItemHit(TTextViewController* document, int16_t item, TBooleanArray& state) {
  if (document == nullptr || item < kFirstFormatItem || item > kLastFormatItem) return;
  TQuorvaView* view = document->GetView();
  TFormatItemInput input = ReadFormatItemInput(view, item);
  TUserText* userText = document->GetMainUserText();
  TText* text = userText != nullptr ? userText->fText.get() : nullptr;
  if (text != nullptr) {
    document->AddTextUndo(89);
    document->RecordTextState(document->GetUndoObjectID(userText));
  }
  std::string spec;
  std::unique_ptr<TAppearanceSettingsFile> appearance;
  if (item == kFontPopupItem) appearance = std::make_unique<TAppearanceSettingsFile>();
  ApplyFormatItemToText(text, item, input, document->GetTextScale(), appearance.get(), spec);
  if (view != nullptr && (item == kSuperscriptItem || item == kSubscriptItem) && input.value == 1) {
    SetItemValue(view, item == kSuperscriptItem ? kSubscriptItem : kSuperscriptItem, 0);
  }
  if (view != nullptr && item >= kLeftJustItem && item <= kRightJustItem) {
    for (int16_t i = kLeftJustItem; i <= kRightJustItem; ++i) SetItemValue(view, i, i == item ? 1 : 0);
  }
  document->ContentChanged();
  ToggleFormatState(view, item, state);
}
