// What a click on one of the format toolbar's items does to the selection.

#include <algorithm>
#include <cmath>

#include "controls/control_factory.h"
#include "documents/views/text_view_controller.h"
#include "foundation/string_edit.h"
#include "foundation/text_sizes_colours.h"
#include "foundation/typed_arrays.h"
#include "framework/documents/item_operations.h"
#include "platform/data/style_records.h"
#include "platform/drawing/palette_colours.h"
#include "platform/fonts/system_font.h"
#include "foundation/text_convert.h"
#include "platform/menus/menu_items.h"
#include "platform/menus/menus.h"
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
  if (HasItem(view, kFontPopupItem)) GetItemTextWAsMac(view, kFontPopupItem, input.familyText);
  if (HasItem(view, kFontStylePopupItem)) GetItemTextWAsMac(view, kFontStylePopupItem, input.styleText);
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
      MakeFontSpec(in.familyText, in.newText, fontSpec);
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
  if (view != nullptr && item == kFontPopupItem && HasItem(view, kFontStylePopupItem)) {
    // A new family starts at its first face.
    SetItemValue(view, kFontStylePopupItem, 0);
  }
  if (view != nullptr && (item == kSuperscriptItem || item == kSubscriptItem) && input.value == 1) {
    SetItemValue(view, item == kSuperscriptItem ? kSubscriptItem : kSuperscriptItem, 0);
  }
  if (view != nullptr && item >= kLeftJustItem && item <= kRightJustItem) {
    for (int16_t i = kLeftJustItem; i <= kRightJustItem; ++i) SetItemValue(view, i, i == item ? 1 : 0);
  }
  document->ContentChanged();
  ToggleFormatState(view, item, state);
}

// ---- font lists -------------------------------------------------------------------------

namespace {

const char* const kProgramFonts[] = {"Corvessa", "Tamberin", "Olvanis", "Scrivel",
                                     "Orthane", "Qubrith", "Fennari", "Tobrenn"};

bool ContainsNoCase(const std::vector<std::string>& list, const std::string& value) {
  std::string wanted = value;
  LowerCaseMacRoman(wanted);
  for (std::string entry : list) {
    LowerCaseMacRoman(entry);
    if (entry == wanted) return true;
  }
  return false;
}

template <class T>
void AddOnce(std::vector<T>& list, const T& value) {
  if (std::find(list.begin(), list.end(), value) == list.end()) list.push_back(value);
}

}  // namespace

void ChooseFontList(TDocument* document, bool unicodeNotes, bool& useProgramList, bool& leaveOutProgramFonts) {
  useProgramList = false;
  leaveOutProgramFonts = false;
  if (document == nullptr) return;
  switch (document->GetDocKind()) {
    case 21: leaveOutProgramFonts = true; break;
    case 50: leaveOutProgramFonts = unicodeNotes; break;
    case 52: useProgramList = true; break;
    default: break;
  }
}

void AppendProgramFontMenu(TMenu* menu) {
  std::string system;
  DefaultFontName(system);
  AppendMenuItemMac(menu, system);
  for (const char* name : kProgramFonts) AppendMenuItemMac(menu, name);
}

void FillRecentFontMenu(TDocument* document, bool unicodeNotes, TMenu* menu, TNewSettingsFile* appearance) {
  if (menu == nullptr) return;
  bool useProgramList = false;
  bool leaveOut = false;
  ChooseFontList(document, unicodeNotes, useProgramList, leaveOut);
  if (useProgramList) {
    AppendProgramFontMenu(menu);
    return;
  }
  if (appearance != nullptr) {
    std::vector<std::string> entries;
    RecentFontMenuEntries(*appearance, leaveOut, entries);
    for (const std::string& entry : entries) {
      if (entry == "-") {
        AppendMenuItem(menu, u"-");
      } else {
        AppendMenuItemMac(menu, entry);
      }
    }
  }
  AppendFontMenuItems(menu, leaveOut);
}

// ---- the selection's format -------------------------------------------------------------

int32_t SizePositionOfStep(int32_t step) { return step > 2 ? step - 1 : step; }

void CollectTextFormat(const TText& text, float textScale, TTextFormatSummary& summary) {
  summary = TTextFormatSummary{};
  std::vector<const TStyleElem*> styles;
  if (text.fSelStart >= text.fSelEnd && text.fTypingStyle != nullptr) {
    styles.push_back(text.fTypingStyle.get());
  } else {
    int32_t first = 0;
    int32_t last = 0;
    text.RunsOfSelection(first, last);
    for (int32_t run = first; run <= last && run >= 1 && run <= static_cast<int32_t>(text.fRuns.size()); ++run) {
      if (const TStyleElem* s = text.Style(text.fRuns[static_cast<size_t>(run - 1)].fStyle)) styles.push_back(s);
    }
  }
  for (const TStyleElem* style : styles) {
    std::string family;
    std::string face;
    ParseFontSpec(style->stFontName, family, face);
    if (!ContainsNoCase(summary.families, family)) summary.families.push_back(family);
    if (!ContainsNoCase(summary.styles, face)) summary.styles.push_back(face);
    const float scale = textScale > 0 ? textScale : 1.0f;
    int32_t step = 4;
    GetStepForFontSize(static_cast<int32_t>(std::lround(style->stSize / scale)), step);
    AddOnce(summary.sizePositions, SizePositionOfStep(step));
    int32_t code = 0;
    FindNearestPaletteColor(style->stColor, code);
    AddOnce(summary.colourCodes, code);
    if (style->stFace & 1) summary.state[0] = true;
    if (style->stFace & 2) summary.state[1] = true;
    if (style->stFace & 4) summary.state[2] = true;
    if (style->stUseSmallCaps) summary.state[3] = true;
    if (style->stSuperScript >= 1) summary.state[4] = true;
    if (style->stSuperScript < 0) summary.state[5] = true;
  }
  if (text.fParaFormats != nullptr) {
    const int32_t first = text.ParagraphAt(text.fSelStart);
    const int32_t last = text.ParagraphAt(text.fSelEnd);
    for (int32_t p = first; p <= last && p <= text.fParaFormats->Count(); ++p) {
      const int32_t value = text.fParaFormats->Get(p);
      summary.state[value == -1 ? 8 : value == 1 ? 7 : 6] = true;
    }
  }
}

// ---- the items in a view ----------------------------------------------------------------

void CreateFormatToolbar(TQuorvaView* view, int16_t docKind, bool unicodeText) {
  if (view == nullptr) return;
  int16_t first = 0;
  int16_t last = 0;
  bool leftPressed = false;
  FormatToolbarRange(docKind, unicodeText, first, last, leftPressed);
  for (int16_t item = first; item <= last; ++item) CreateItemControl(view, item);
  if (HasItem(view, kFontColorItem)) SetItemPicture(view, kFontColorItem, 257);
  if (leftPressed && HasItem(view, kLeftJustItem)) SetItemValue(view, kLeftJustItem, 1);
}

void UpdateTextFormatControls(TQuorvaView* view, const TText* text, float textScale, TBooleanArray* state) {
  if (text == nullptr) return;
  TTextFormatSummary summary;
  CollectTextFormat(*text, textScale, summary);
  TBooleanArray local(9);
  ClearFormatState(local);
  for (int32_t n = 1; n <= 9; ++n) local.Put(summary.state[static_cast<size_t>(n - 1)], n);
  if (state != nullptr) {
    ClearFormatState(*state);
    for (int32_t n = 1; n <= 9; ++n) state->Put(local.Get(n), n);
  }
  if (view == nullptr) return;
  for (int16_t item = kBoldItem; item <= kRightJustItem; ++item) UpdateFormatButton(view, local, item);
  if (HasItem(view, kFontPopupItem) && !summary.families.empty()) {
    SetItemTextW(view, kFontPopupItem,
                 summary.families.size() == 1 ? std::u16string(summary.families[0].begin(), summary.families[0].end())
                                              : std::u16string());
  }
  if (HasItem(view, kFontStylePopupItem)) {
    SetItemTextW(view, kFontStylePopupItem,
                 summary.styles.size() == 1 ? std::u16string(summary.styles[0].begin(), summary.styles[0].end())
                                            : std::u16string());
  }
  if (HasItem(view, kFontColorItem)) {
    SetItemPicture(view, kFontColorItem, summary.colourCodes.size() == 1 ? 256 + summary.colourCodes[0] : 256);
  }
}

// ---- the Format menus -------------------------------------------------------------------

namespace {

void UncheckAll(TMenu* menu) {
  if (menu == nullptr) return;
  for (int16_t n = 1; n <= menu->CountItems(); ++n) SetMenuItemChecked(menu, n, false);
}

void SetEntry(TMenu* menu, int16_t n, bool enabled, bool checked) {
  if (menu == nullptr || n > menu->CountItems()) return;
  SetMenuItemGrayed(menu, n, !enabled);
  SetMenuItemChecked(menu, n, enabled && checked);
}

}  // namespace

TFormatMenuMarks MarkFormatMenus(TText* text, TDocument* document, bool useMenu2471, bool unicodeNotes) {
  TFormatMenuMarks marks;
  TMenu* fonts = GetMenuByNumber(141);
  TMenu* sizes = GetMenuByNumber(142);
  TMenu* styles = GetMenuByNumber(143);
  TMenu* colours = GetMenuByNumber(useMenu2471 ? 2471 : 144);
  TMenu* justification = GetMenuByNumber(145);
  const int16_t kind = document != nullptr ? document->GetDocKind() : 0;
  bool superSub = document != nullptr && kind != 10 && kind != 11;
  if (kind == 12) superSub = text != nullptr;
  if (fonts != nullptr) {
    DeleteAllMenuItems(fonts);
    bool useProgramList = false;
    bool leaveOut = false;
    ChooseFontList(document, unicodeNotes, useProgramList, leaveOut);
    if (useProgramList) {
      AppendProgramFontMenu(fonts);
    } else {
      AppendFontMenuItems(fonts, leaveOut);
    }
  }
  UncheckAll(sizes);
  UncheckAll(styles);
  UncheckAll(colours);
  UncheckAll(justification);
  const bool hasFormat = text != nullptr;
  if (styles != nullptr) {
    for (int16_t n = 1; n <= styles->CountItems(); ++n) SetMenuItemGrayed(styles, n, !hasFormat);
  }
  if (!hasFormat) return marks;
  std::string fontName;
  int16_t size = 0;
  uint8_t face = 0;
  RGBColor colour;
  int16_t offset = 0;
  bool same = false;
  bool smallCaps = false;
  int32_t alignment = 0;
  text->GetSelectionStyle(fontName, size, face, colour, offset, same, smallCaps, alignment);
  if (fonts != nullptr) {
    const int16_t at = FindMenuItemByTitle(fonts, std::u16string(fontName.begin(), fontName.end()));
    if (at > 0) {
      SetMenuItemChecked(fonts, at, true);
      marks.fontPosition = at;
    }
  }
  int32_t step = 0;
  GetStepForFontSize(size, step);
  if (step > 0) {
    if (sizes != nullptr) SetMenuItemChecked(sizes, static_cast<int16_t>(step), true);
    marks.sizeStep = step;
  }
  if (styles != nullptr) {
    SetEntry(styles, 1, true, face == 0);
    const uint8_t bits[] = {1, 2, 4, 8, 16};
    for (int16_t n = 2; n <= 6; ++n) SetEntry(styles, n, true, (face & bits[n - 2]) != 0);
    SetEntry(styles, 8, superSub, smallCaps);
    SetEntry(styles, 10, superSub, offset > 0);
    SetEntry(styles, 11, superSub, offset == 0);
    SetEntry(styles, 12, superSub, offset < 0);
  }
  int32_t code = 0;
  FindNearestPaletteColor(colour, code);
  marks.colourPosition = ColorCodeToMenuItem(code);
  if (colours != nullptr && marks.colourPosition > 0) {
    SetMenuItemChecked(colours, static_cast<int16_t>(marks.colourPosition), true);
  }
  if (justification != nullptr && alignment > 0) SetMenuItemChecked(justification, static_cast<int16_t>(alignment), true);
  return marks;
}

// ---- pop-up menus -----------------------------------------------------------------------

void FillPopupFromListText(TMenu* menu, const std::string& family) {
  if (menu == nullptr) return;
  DeleteAllMenuItems(menu);
  TFontBackend* backend = GetFontBackend();
  if (backend == nullptr) return;
  for (const std::string& face : backend->FaceNames(family)) AppendMenuItem(menu, AnsiToUStr(face));
}

void FillFormatPopup(TDocument* document, TQuorvaView* view, int16_t item, TMenu* menu, bool unicodeNotes) {
  if (menu == nullptr) return;
  switch (item) {
    case kFontPopupItem: {
      TAppearanceSettingsFile appearance;
      FillRecentFontMenu(document, unicodeNotes, menu, &appearance);
      break;
    }
    case kFontStylePopupItem: {
      std::string family;
      if (view != nullptr && HasItem(view, kFontPopupItem)) GetItemTextWAsMac(view, kFontPopupItem, family);
      if (!family.empty()) FillPopupFromListText(menu, family);
      break;
    }
    case kSizePopupItem:
      AppendStandardListItems(menu);
      break;
    case kFontColorItem:
      AppendStandardColorItems(menu);
      break;
    default:
      return;
  }
  SetMenuNoCheckSpace(menu, 0, false);
}
