#include "documents/word_tools/word_pick_list.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "controls/control_factory.h"
#include "controls/scroll_control.h"
#include "documents/dialog_kinds/module_popups.h"
#include "documents/dialogs/ditl.h"
#include "documents/word_tools/word_sources.h"
#include "foundation/setting_descriptors.h"
#include "foundation/settings_cache.h"
#include "foundation/string_edit.h"
#include "foundation/text_convert.h"
#include "framework/application/application.h"
#include "framework/documents/control.h"
#include "framework/documents/item_operations.h"
#include "framework/documents/window.h"
#include "framework/services/module_titles.h"
#include "framework/target/control_texts.h"
#include "framework/target/target_application.h"
#include "platform/data/dialog_items.h"
#include "platform/drawing/render.h"
#include "platform/fonts/system_font.h"
#include "platform/menus/menus.h"
#include "platform/text/string_lists.h"
#include "platform/text/text_services.h"
#include "settings/appearance/installed_modules.h"
#include "settings/records/display_rec.h"
#include "settings/records/folder_rec.h"

bool gPickEqualsTagged = true;
bool gPickEqualsUntagged = false;

namespace {

constexpr int16_t kPickTitleList = 500;
constexpr int16_t kEqualsTitleList = 300;
constexpr int16_t kPickPopupTitleList = 8318;
constexpr int16_t kReportButtonCode = 143;
constexpr int16_t kCorrectionCommand = static_cast<int16_t>(65503);
constexpr int16_t kCorrectionValue = 100;
constexpr int32_t kMaxShiftRows = 20;

std::string TrimmedPick(std::string s) {
  TrimSpaces(s);
  return s;
}

// The language kind of a text's list, and whether its rows run right to
// left although the font does not say so (Unicode texts).
int16_t TextListLanguage(TPickModule* module, bool lexical, bool headword, int16_t fieldIndex,
                         int16_t& fieldLanguage, bool& rowsRightToLeft) {
  rowsRightToLeft = false;
  if (module == nullptr) return 1;
  int16_t kind = 1;
  bool adjust = false;
  if (module->IsTool()) {
    kind = fieldLanguage = module->GetFieldLanguage(fieldIndex);
    adjust = true;
  } else if (module->IsParallel()) {
    kind = module->GetFieldLanguage(fieldIndex);
  } else if ((lexical && !module->IsTagged()) || headword) {
    kind = 1;
  } else {
    kind = module->GetLanguage();
    if (kind == kModuleLanguageGreek && !module->IsTagged() && module->GetEffectiveLanguage() == kModuleLanguageSecondGreek) kind = kModuleLanguageSecondGreek;
    adjust = true;
  }
  if (adjust && module->IsUnicode()) {
    rowsRightToLeft = IsRightToLeftKind(kind);
    kind = 1;
  }
  return kind;
}

}  // namespace

// ---- TCustomList -----------------------------------------------------------------

void TCustomList::Init(TWdPickList* dialog, int16_t item, bool rtl, int32_t initialRow, TPickWordList* list,
                       int16_t language) {
  itemNumber = item;
  listLanguage = language;
  wordList = list;
  owner = dialog;
  rightToLeft = rtl;
  fFirstRow = 1;
  InitList(dialog, dialog != nullptr ? dialog->ItemView() : nullptr, initialRow);
  textWidth = static_cast<int16_t>(fListRect.right - fListRect.left - 20);
  ChooseSecondTextSources();
  variantForms.Clear();
  variantPartners.Clear();
  variantCount = 0;
  if (dialog != nullptr && dialog->lexicalMode && language == kModuleLanguageGreek && dialog->module != nullptr &&
      dialog->module->GetName() == kVariantPairsModule) {
    LoadVariantPairs(kVariantPairsList, variantForms, variantPartners);
    variantCount = static_cast<int16_t>(variantForms.GetCount());
  }
}

void TCustomList::ChooseSecondTextSources() {
  gloss = nullptr;
  keyIndexList = keyLemmaList = nullptr;
  if (owner == nullptr || owner->module == nullptr || !owner->lexicalMode) return;
  if (owner->tagged) {
    if (!owner->rootsMode && !owner->sixthListMode && owner->module->HasGloss()) gloss = owner->module;
  } else {
    keyIndexList = owner->module->GetKeyList(1);
    keyLemmaList = owner->module->GetKeyList(4);
  }
}

void TCustomList::SetWordList(TPickWordList* list) {
  wordList = list;
  UpdateScrollRange();
}

void TCustomList::GetListFont(std::string& name, int32_t& size, bool& rtl) {
  const bool large = IsRightToLeftKind(listLanguage);
  int16_t size16 = 12;
  GetPickListFont(owner != nullptr ? owner->module : nullptr, owner != nullptr ? owner->listLanguage : 1, large,
                  rtl, size16, name);
  size = size16;
  if (!rtl) rtl = rightToLeft;
}

void TCustomList::CalcListRect() {
  if (owner == nullptr || owner->ItemView() == nullptr) return;
  GetItemBounds(owner->ItemView(), itemNumber, fListRect);
  fListRect = Rect{0, 0, static_cast<int16_t>(fListRect.bottom - fListRect.top),
                   static_cast<int16_t>(fListRect.right - fListRect.left)};
}

void TCustomList::UpdateScrollRange() {
  fFirstRow = 1;
  fLastRow = wordList != nullptr ? wordList->GetCount() : 0;
  fScrollStep = 1;
  SetScrollRange();
}

void TCustomList::GetWordText(int32_t row, bool raw, std::string& text) {
  text.clear();
  if (wordList != nullptr && row >= 1 && row <= wordList->GetCount()) wordList->GetWord(row, raw, text);
}

void TCustomList::GetRowText(int32_t row, std::u16string& text) {
  std::string word;
  const bool utf8 = wordList != nullptr && wordList->IsUtf8();
  GetWordText(row, utf8 || (owner != nullptr && owner->KeyMode()), word);
  text = utf8 ? AnsiToUStr(word) : MacRomanToUStr(word);
}

void TCustomList::DecorateRowText(std::u16string& text) {
  if (variantCount == 0) return;
  const std::string word = UStrToMacRoman(text);
  for (int32_t i = 1; i <= variantForms.GetCount(); ++i) {
    if (variantForms.Get(i) == word || variantPartners.Get(i) == word) {
      text += u" +";
      return;
    }
  }
}

bool TCustomList::GetSecondText(const std::string& word, std::string& text) {
  text.clear();
  if (gloss != nullptr) {
    if (!gloss->GetGloss(word, text)) return false;
    if (GetBoolSetting(kSettingHideGermanGloss)) text = text.substr(0, text.find('['));
    return !text.empty();
  }
  if (keyLemmaList != nullptr && keyIndexList != nullptr) {
    int32_t index = 0;
    if (!keyIndexList->FindWord(word, index)) return false;
    keyLemmaList->GetWord(index, true, text);
    return !text.empty();
  }
  return false;
}

void TCustomList::DrawRowExtras(int32_t baseline, int32_t width, const std::u16string& text) {
  std::string second;
  const std::string word = wordList != nullptr && wordList->IsUtf8() ? UStrToAnsi(text) : UStrToMacRoman(text);
  if (fRender == nullptr || !GetSecondText(word, second)) return;
  const bool rtlRows = fRightToLeft && gloss != nullptr;
  const int32_t place = rtlRows ? fListRect.left + 2 : fListRect.right - 18;
  const int32_t room = textWidth - width - 2;
  if (room <= 0) return;
  fRender->SaveState();
  std::string font;
  GetSystemFontName(font);
  fRender->SetFont(font, 0, 11.0f);
  std::u16string shown = AnsiToUStr(second);
  fRender->TruncateText(static_cast<float>(room), shown);
  const int32_t start = rtlRows ? place : place - fRender->TextWidth(shown);
  fRender->DrawText(shown, Point{static_cast<int16_t>(baseline), static_cast<int16_t>(start)});
  fRender->RestoreState();
}

// ---- TWdPickList ------------------------------------------------------------------

TWdPickList::TWdPickList(const TWdPickListArgs& args)
    : TDialogDoc(nullptr, kWordPickDitl),
      module(args.module),
      fieldIndex(args.fieldIndex),
      initialRow(args.initialRow),
      list(std::make_unique<TCustomList>()),
      lexicalMode(args.lexicalMode),
      sixthListMode(args.sixthListMode),
      allTextsMenu(args.allTextsMenu),
      rootsMode(args.rootsMode),
      headwordMode(args.headwordMode),
      equalsInitially(args.equalsChecked),
      ownerDocument(args.owner) {
  fCancelled = args.startCancelled;
  listLanguage = TextListLanguage(module, lexicalMode, headwordMode, fieldIndex, fieldLanguage, listRightToLeft);
  tagged = module != nullptr && module->IsTagged();
  bool rtl = false;
  GetPickListFont(module, listLanguage, false, rtl, fontSize, fontName);
  rightToLeft = rtl;
  list->owner = this;
}

TWdPickList::~TWdPickList() = default;

TWdPickList* TWdPickList::Create(const TWdPickListArgs& args) {
  auto* dialog = new TWdPickList(args);
  dialog->Open();
  return dialog;
}

void TWdPickList::Close() {
  // While the dialog is whole: its items and the test doubles of them still answer.
  if (!fCancelled && !IsEqualsHidden()) (tagged ? gPickEqualsTagged : gPickEqualsUntagged) = IsEqualsOn();
  TDialogDoc::Close();
}

TPickListMode TWdPickList::Mode() const {
  TPickListMode m;
  m.tool = module != nullptr && (module->IsTool() || module->IsParallel());
  m.roots = rootsMode;
  m.headword = headwordMode;
  m.lexical = lexicalMode;
  m.sixth = sixthListMode;
  m.tagged = tagged;
  m.allTextsMenu = allTextsMenu;
  return m;
}

void TWdPickList::Open() {
  const TPickListMode mode = Mode();
  std::u16string title;
  GetListString(kPickTitleList, PickListTitleIndex(mode), title);
  std::u16string fieldName;
  std::u16string moduleName;
  if (mode.tool && module != nullptr) {
    fieldName = module->GetFieldName(fieldIndex);
    moduleName = AnsiToUStr(module->GetName());
  }
  TDialogOpening how;
  how.owner = ownerDocument;
  how.show = false;
  how.title = MergeTemplateText(title, fieldName, moduleName);
  const bool cancelled = fCancelled;
  OpenDialogDoc(this, how);
  fCancelled = cancelled;
  TQuorvaView* view = ItemView();
  SwitchTextItems();
  // Equals box.
  const bool hideEquals = rootsMode || headwordMode || mode.tool || KeyMode();
  ShowItem(view, kPickEqualsItem, !hideEquals);
  if (!hideEquals) {
    if (tagged) SetItemTextResource(view, kPickEqualsItem, lexicalMode ? 23 : 24, kEqualsTitleList);
    SetItemValue(view, kPickEqualsItem, equalsInitially ? 1 : 0);
  }
  TPickWordList* words = nullptr;
  if (rootsMode) {
    words = gWordToolHooks.rootsList != nullptr ? gWordToolHooks.rootsList(listLanguage) : nullptr;
  } else if (headwordMode) {
    words = gWordToolHooks.headwordList != nullptr ? gWordToolHooks.headwordList(module) : nullptr;
    if (HasItem(view, kPickReportItem)) ResetItem(kPickReportItem, view);
    else CreateItemControl(view, kPickReportItem);
    SizeItemToIdeal(view, kPickReportItem, 3);
    ShowItem(view, kPickReportItem, true);
  } else {
    words = ChooseWordList(module, fieldIndex);
  }
  list->Init(this, kPickListItem, listRightToLeft, initialRow, words, listLanguage);
  ApplyFieldFonts();
  ApplyUnicodeInput();
  // Recount the rows (the control's own -1 would add one).
  list->UpdateScrollRange();
  if (initialRow > 0) SetItemValue(view, kPickListItem, initialRow);
  ShowWindow();
}

void TWdPickList::SwitchTextItems() {
  TQuorvaView* view = ItemView();
  const bool hide = rootsMode || headwordMode || Mode().tool;
  if (hide) {
    ShowItem(view, kPickTextPopupItem, false);
    ShowItem(view, kPickPopupLabelItem, false);
    return;
  }
  RebuildItemMenu(view, kPickTextPopupItem, 0);
  // The popup shows the dialog's text: its entry is the text's display name.
  const TFlatModuleLists texts = InstalledTextLists();
  const std::string name = module != nullptr ? module->GetName() : std::string();
  for (int32_t n = 1; n <= texts.count && texts.moduleNames != nullptr && texts.displayNames != nullptr; ++n) {
    if (texts.moduleNames->Get(n) != name) continue;
    const int32_t entry = FindItemMenuItem(view, kPickTextPopupItem, texts.displayNames->Get(n));
    if (entry > 0) SetItemValue(view, kPickTextPopupItem, entry);
    break;
  }
}

TPickWordList* TWdPickList::ChooseWordList(TPickModule* m, int16_t field) {
  if (m == nullptr) return nullptr;
  if (m->IsTool() || m->IsParallel()) return m->GetFieldList(field);
  if (lexicalMode) return m->GetWordList(m->IsTagged() ? kPickLexicalList : kPickKeyList);
  if (sixthListMode && m->HasPartType(6)) return m->GetWordList(kPickSixthList);
  return m->GetWordList(kPickInflectedList);
}

std::string TWdPickList::GetFieldText(int16_t item) {
  std::u16string text;
  GetItemTextW(ItemView(), item, text);
  return unicodeInput ? UStrToAnsi(text) : UStrToMacRoman(text);
}

void TWdPickList::SetFieldText(int16_t item, const std::string& text) {
  SetItemTextW(ItemView(), item, unicodeInput ? AnsiToUStr(text) : MacRomanToUStr(text));
}

bool TWdPickList::IsEqualsHidden() { return ItemView() == nullptr || IsItemHidden(ItemView(), kPickEqualsItem); }

bool TWdPickList::IsEqualsOn() { return GetItemValue(ItemView(), kPickEqualsItem) == 1; }

bool TWdPickList::EqualsChecked() { return IsEqualsOn(); }

TPickModule* TWdPickList::OpenText(const std::string& moduleName) {
  return gWordToolHooks.openTextModule != nullptr ? gWordToolHooks.openTextModule(moduleName) : nullptr;
}

void TWdPickList::RestoreTextPopup() {
  TQuorvaView* view = ItemView();
  SetItemValue(view, kPickTextPopupItem, GetItemCheckedEntry(view, kPickTextPopupItem));
}

void TWdPickList::ApplyFieldFonts() {
  TQuorvaView* view = ItemView();
  if (view == nullptr) return;
  for (int16_t item : {kPickGoToItem, kPickPickedItem}) ResetItem(item, view);
  // The go-to field is one line of its font high.
  float ascent = 0;
  float descent = 0;
  float leading = 0;
  GetFontMetrics(fontName, 0, ascent, descent, leading, static_cast<float>(fontSize));
  Rect r;
  GetItemBounds(view, kPickGoToItem, r);
  r.bottom = static_cast<int16_t>(r.top + std::lround(ascent + descent + leading));
  SetItemFrame(view, kPickGoToItem, r);
}

void TWdPickList::GetTextFont(std::string& name, float& size, bool& rtl) {
  name = fontName;
  size = fontSize;
  rtl = rightToLeft;
}

void TWdPickList::GetLanguage(int16_t& language) {
  if (module == nullptr) language = listLanguage;
  else if (module->IsUnicode()) language = fieldLanguage;
  else language = module->GetLanguage();
}

void TWdPickList::GetHelpTopic(int16_t& topic) {
  const int16_t own = PickListHelpTopic(Mode());
  if (own != 0) topic = own;
}

void TWdPickList::ApplyUnicodeInput() {
  unicodeInput = (module != nullptr && module->IsUnicode()) || headwordMode;
  list->fSystemCodePage = unicodeInput;
  if (unicodeInput) listLanguage = 1;
}

void TWdPickList::SetLanguage(int16_t kind) {
  listLanguage = kind;
  SetFieldText(kPickPickedItem, "");
  SetFieldText(kPickGoToItem, "");
  bool rtl = false;
  GetPickListFont(module, kind, kind == kModuleLanguageHebrew, rtl, fontSize, fontName);
  rightToLeft = rtl;
  ApplyFieldFonts();
}

void TWdPickList::AddVariantPartner(std::string& text) {
  if (list->variantCount > 0) ::AddVariantPartner(list->variantForms, list->variantPartners, text);
}

void TWdPickList::AppendWord(const std::string& word) {
  const std::string picked = TrimmedPick(GetFieldText(kPickPickedItem));
  SetFieldText(kPickPickedItem, picked.empty() ? word : picked + (headwordMode ? "; " : ", ") + word);
}

void TWdPickList::AppendRow(int32_t row) {
  std::string word;
  list->GetWordText(list->fTop + row, KeyMode(), word);
  AddVariantPartner(word);
  AppendWord(word);
  FocusField(kPickGoToItem);
}

void TWdPickList::GetPickedText(std::string& text) {
  text = GetFieldText(kPickPickedItem);
  if (text.empty() && list->fSelectedRow >= 1 && list->fSelectedRow <= list->fLastRow) {
    list->GetWordText(list->fSelectedRow, false, text);
    AddVariantPartner(text);
  }
  if (!tagged || IsEqualsOn() || (module != nullptr && module->IsUnicode())) return;
  switch (listLanguage) {
    case kModuleLanguageSyriac:
    case kModuleLanguageArabic: KeepLettersOnly(text, listLanguage); break;
    case kModuleLanguagePaleoHebrew: break;
    default:
      if (list->wordList != nullptr) list->wordList->NormalizeWord(text);
      ApplyFinalLetters(text, listLanguage);
      break;
  }
}

void TWdPickList::SelectFromGoToText(bool force) {
  std::string text = TrimmedPick(GetFieldText(kPickGoToItem));
  TPickWordList* words = list->wordList;
  if (KeyMode()) {
    LowerCaseMacRoman(text);
  } else if (words != nullptr && words->NeedsTypedPreparation()) {
    words->PrepareTypedText(text);
  }
  int32_t row = 0;
  if (text.empty()) {
    if (!force) return;
    row = 1;
  } else if (words != nullptr) {
    bool found = false;
    bool keep = false;
    if (words->IsScriptureList()) {
      found = words->FindScriptureRow(text, row, keep);
      if (keep) row = list->fSelectedRow;
    } else {
      found = words->FindWord(text, row);
    }
    if (!found && KeyMode() && lexicalMode && module != nullptr) {
      int32_t keyRow = 0;
      if (module->FindKeyNumberByLemma(text, keyRow)) row = keyRow;
    }
  }
  list->fSelectedRow = row;
  list->UpdateSelection();
  list->ScrollTo(row - 1, force);
  lastClickedRow = 0;
}

void TWdPickList::TextChanged(bool) {
  if (fFocusItem != kPickGoToItem) return;
  TRender* render = GetWindow() != nullptr ? GetWindow()->GetRender() : nullptr;
  if (render != nullptr) render->LockDrawing(true);
  SelectFromGoToText(false);
  if (render != nullptr) render->LockDrawing(false);
}

bool TWdPickList::TrackScrollClick(const QuorvaEvent& event) {
  const int32_t pivotStart = event.shift ? list->fSelectedRow - list->fTop : 0;
  // The list counts from the top-left of its control.
  QuorvaEvent local = event;
  if (list->fControl != nullptr) list->fControl->GlobalToLocal(local.where);
  int32_t row = 0;
  bool doubleClick = false;
  if (!list->Click(local, row, doubleClick)) return false;
  if (doubleClick) {
    DoDefaultButton();
    return true;
  }
  if (row <= 0) return true;
  SetFieldText(kPickGoToItem, "");
  if (!event.shift) {
    AppendRow(row);
  } else {
    int32_t pivot = pivotStart;
    int32_t diff = row - pivot;
    if (std::abs(diff) > kMaxShiftRows) {
      diff = diff > 0 ? kMaxShiftRows : -kMaxShiftRows;
      pivot = row - diff;
      ErrorBeep();
    }
    // The pivot row came with the previous click; a first shift-click takes it too.
    const bool skipPivot = lastClickedRow > 0;
    const int32_t low = std::min(pivot, row);
    const int32_t high = std::max(pivot, row);
    for (int32_t r = low; r <= high; ++r) {
      if (r == pivot && skipPivot) continue;
      if (r < 1 - list->fTop) continue;
      AppendRow(r);
    }
  }
  FocusField(kPickListItem);
  lastClickedRow = row;
  return true;
}

void TWdPickList::DoItemHit(int16_t item, const QuorvaEvent& event) {
  switch (item) {
    case 1: CloseDialog(false); return;
    case 2: CloseDialog(true); return;
    case kPickListItem: {
      if (event.clickCount == 2) {
        DoDefaultButton();
        return;
      }
      const int32_t row = GetItemValue(ItemView(), kPickListItem);
      std::string word;
      list->GetWordText(row, KeyMode(), word);
      AddVariantPartner(word);
      AppendWord(word);
      list->fSelectedRow = row;
      list->UpdateSelection();
      return;
    }
    case kPickTextPopupItem: {
      std::u16string shown;
      GetItemTextW(ItemView(), kPickTextPopupItem, shown);
      SwitchModule(UStrToMacRoman(shown));
      return;
    }
    case kPickReportItem:
      if (TTargetApplication* app = TheTargetApplication()) {
        app->fCommandCode = kCorrectionCommand;
        app->fCommandValue = kCorrectionValue;
        app->DoCommandEvent(event);
      }
      return;
    default: TDialogDoc::DoItemHit(item, event);
  }
}

bool TWdPickList::SwitchModule(const std::string& displayName) {
  std::string name;
  GetModuleDisplayName(displayName, 1, name);
  TPickModule* text = OpenText(name);
  TPickWordList* words = text != nullptr ? ChooseWordList(text, 0) : nullptr;
  if (text == nullptr || words == nullptr) {
    RestoreTextPopup();
    return false;
  }
  module = text;
  tagged = text->IsTagged();
  list->SetWordList(words);
  // The dialog follows the new text's language, so its fields, fonts and the
  // final-letter rules of the picked text fit the words now shown.
  int16_t newFieldLanguage = fieldLanguage;
  bool rowsRightToLeft = false;
  const int16_t language = TextListLanguage(text, lexicalMode, headwordMode, 0, newFieldLanguage, rowsRightToLeft);
  list->rightToLeft = rowsRightToLeft;
  if (language != listLanguage || list->listLanguage != language) {
    list->listLanguage = language;
    SetLanguage(language);
    list->CalcFontMetrics();
    list->CalcVisibleRows();
  }
  list->ChooseSecondTextSources();
  ApplyUnicodeInput();
  SelectFromGoToText(true);
  return true;
}

void TWdPickList::FillItemMenu(int16_t item, TMenu* menu) {
  if (item != kPickTextPopupItem || menu == nullptr) {
    TDialogDoc::FillItemMenu(item, menu);
    return;
  }
  if (allTextsMenu && !lexicalMode) {
    FillTextModulePopup(item, menu, ItemView());
    return;
  }
  const TFlatModuleLists texts = InstalledTextLists();
  const int16_t k = module != nullptr && module->IsUnicode() ? module->GetLanguage() : listLanguage;
  const TPickListMode mode = Mode();
  int32_t taken = 0;
  for (int32_t n = 1; n <= texts.count; ++n) {
    const TFolderRec* entry = texts.library != nullptr ? texts.library->GetFolderRec(n) : nullptr;
    if (entry != nullptr && !entry->IsModule()) continue;
    const TVersionTypeRec* type = texts.types != nullptr ? texts.types->GetInfo(n) : nullptr;
    if (type == nullptr || !PickMenuTakesText(mode, k, listLanguage, type->fVLang, type->fVFlags)) continue;
    AppendMenuItemMac(menu, texts.displayNames != nullptr ? texts.displayNames->Get(n) : std::string());
    ++taken;
  }
  SetItemMaximum(ItemView(), kPickTextPopupItem, taken);
}

TControlItemInfo* TWdPickList::GetItemInfo(int16_t item) {
  if (item == kPickListItem) {
    auto* info = new TFastListControlItemInfo();
    info->fName = "wordList";
    info->fFastList = list.get();
    return info;
  }
  // The list's own scroll bar: a plain vertical bar the control factory makes.
  if (item == kFastListScrollItem) return new TScrollControlItemInfo(kScrollBarItemKind);
  if (item == kPickReportItem) {
    auto* info = new TButtonItemInfo();
    info->fName = "reportCorrectionBtn";
    info->fValue = kReportButtonCode;
    info->fDefault = false;
    Rect bounds;
    GetModelBounds(this, bounds);
    Rect label;
    GetItemBounds(ItemView(), kPickPopupLabelItem, label);
    info->fPlaceRect = bounds;
    info->fInside = true;
    info->fSide = 1;
    info->fAlign = 2;
    info->fOffsetH = 15;
    info->fOffsetV = label.top;
    return info;
  }
  return TDialogDoc::GetItemInfo(item);
}

void TWdPickList::AdjustItemInfo(int16_t item, TControlItemInfo* info) {
  if (info == nullptr) return;
  switch (item) {
    case kPickGoToItem:
    case kPickPickedItem:
      info->fName = item == kPickGoToItem ? "gotoText" : "pickedText";
      if (auto* edit = dynamic_cast<TEditTextItemInfo*>(info)) {
        edit->fFontName = fontName;
        edit->fFontSize = fontSize;
      }
      return;
    case kPickTextPopupItem:
      info->fName = "versionListBtn";
      info->SetTitleRef(kPickPopupTitleList, 18);
      return;
    case 7:
    case 9:
    case 11:
    case 12:
      if (auto* label = dynamic_cast<TStaticTextItemInfo*>(info)) {
        label->fSmall = true;
        if (item == kPickPopupLabelItem) label->fRightAligned = true;
      }
      return;
    default: TDialogDoc::AdjustItemInfo(item, info);
  }
}

int32_t TWdPickList::GetPageSize(TControl* bar, bool lineUnits) {
  if (bar != nullptr && bar->GetItemNumber() == kFastListScrollItem) return FastListPageSize(list.get());
  return TDialogDoc::GetPageSize(bar, lineUnits);
}

int32_t TWdPickList::GetScrollDelta(TControl* bar, int16_t part, bool lineUnits) {
  if (bar != nullptr && bar->GetItemNumber() == kFastListScrollItem) return FastListScrollDelta(list.get(), bar, part);
  return TDialogDoc::GetScrollDelta(bar, part, lineUnits);
}

bool TWdPickList::ClampScroll(TControl* bar, int32_t& delta, int32_t& newValue) {
  if (bar != nullptr && bar->GetItemNumber() == kFastListScrollItem)
    return ClampFastListScroll(list.get(), delta, newValue);
  return TDialogDoc::ClampScroll(bar, delta, newValue);
}

void TWdPickList::DoItemTrack(int16_t item, const QuorvaEvent& event) {
  if (item == kFastListScrollItem) {
    TrackFastListScroll(list.get(), GetItemControl(ItemView(), kFastListScrollItem), event);
    return;
  }
  TDialogDoc::DoItemTrack(item, event);
}

void TWdPickList::DoUpDownKey(int16_t key) {
  if (key != 30 && key != 31) {
    TDialogDoc::DoUpDownKey(key);
    return;
  }
  if (list->ArrowKey(key)) SetItemValue(ItemView(), kPickListItem, list->fSelectedRow);
  else ErrorBeep();
}

void TWdPickList::DoCursorKey(int16_t key, bool shift, bool option) {
  if (key == 30 || key == 31) DoUpDownKey(key);
  else TDialogDoc::DoCursorKey(key, shift, option);
}

void TWdPickList::DoPageKey(int16_t key, const QuorvaEvent& event) {
  switch (key) {
    case 1: list->ScrollTo(0, false); return;
    case 4: list->ScrollTo(list->fLastRow - 1, false); return;
    case 11:
    case 12:
      ScrollControlByPart(dynamic_cast<TScrollControl*>(GetItemControl(ItemView(), kFastListScrollItem)),
                          key == 11 ? kScrollPageUp : kScrollPageDown);
      return;
    default: TDialogDoc::DoPageKey(key, event);
  }
}

void TWdPickList::DoTyping(char16_t ch, const std::u16string& text, bool flag, bool smartQuotes) {
  if (fFocusItem == kPickListItem) FocusField(kPickGoToItem);
  TDialogDoc::DoTyping(ch, text, flag, smartQuotes);
}

// ---- TWdPickListView ------------------------------------------------------------

TWdPickListView::TWdPickListView(TQuorvaView* parent, TQuorvaModel* model, const Rect& bounds)
    : TDialogDocView(parent, model, bounds) {}

void TWdPickListView::Draw(bool& drawn) {
  drawn = true;
  TDialogDocView::Draw(drawn);
}

int16_t TWdPickListView::FindScrollBar(bool horizontal) {
  auto* dialog = dynamic_cast<TWdPickList*>(GetModel());
  if (!horizontal && dialog != nullptr && dialog->list != nullptr && dialog->list->wordList != nullptr)
    return kFastListScrollItem;
  return TDialogDocView::FindScrollBar(horizontal);
}

TQuorvaViewClass WordPickListViewClass() {
  TQuorvaViewClass c;
  c.create = [](TQuorvaView* parent, const Rect& bounds, TQuorvaModel* model) -> TQuorvaView* {
    return new TWdPickListView(parent, model, bounds);
  };
  return c;
}
