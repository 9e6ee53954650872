#include "windows/text/edit_text_doc.h"

#include "controls/control_factory.h"
#include "foundation/text_convert.h"
#include "foundation/text_sizes_colours.h"
#include "foundation/typed_arrays.h"
#include "foundation/program_entry.h"
#include "framework/application/application.h"
#include "framework/documents/item_operations.h"
#include "framework/documents/window.h"
#include "framework/services/alert_routing.h"
#include "platform/data/dialog_items.h"
#include "platform/text/text_services.h"
#include "text/layout/text_object.h"
#include "text/user/user_text.h"
#include "windows/text/edit_doc_rules.h"
#include "windows/text/format_toolbar.h"
#include "windows/text/text_editing.h"
#include "modules/tools/link_detection.h"
#include "documents/export/single_verse.h"
#include "foundation/setting_descriptors.h"
#include "foundation/settings_cache.h"
#include "framework/records/hyper_pict.h"
#include "panes/tagparse/syntax_labels.h"
#include "panes/tagparse/tag_parse_manager.h"
#include "platform/data/dictionary.h"
#include "platform/data/style_records.h"
#include "platform/drawing/palette_colours.h"
#include "platform/drawing/render.h"
#include "platform/drawing/themed_painting.h"
#include "platform/files/file_types.h"
#include "platform/fonts/system_font.h"
#include "platform/menus/menu_items.h"
#include "platform/menus/menus.h"
#include "platform/text/string_lists.h"
#include "controls/icon_popup.h"
#include "app/core/app_core.h"
#include "platform/drawing/view_units.h"
#include "settings/files/general_settings.h"
#include "platform/images/pictures.h"
#include "panes/text/script_fonts_pass.h"
#include "windows/text/edit_doc_link_client.h"
#include "windows/dialogs/link_dialog_client.h"
#include "text/conversion/legacy_convert.h"
#include "text/scripts/script_codes.h"

#include <algorithm>
#include <iterator>

namespace {

constexpr char kArialFont[] = "Arial";

}  // namespace

TProtoEditDoc::TProtoEditDoc(TQuorvaModel* owner, int16_t kind, TProtoModule* module, TProtoUserNotes* notes)
    : TSimpleTextDoc(owner, kind), fModule(module), fNotesFile(notes), fFormatState(NewFormatState()) {}

TProtoEditDoc::~TProtoEditDoc() {
  // The editor opens where the user last left one of its kind, unless it sat
  // over a pane.
  if (!fOpenedFromPane && gDefaultRec != nullptr && GetWindow() != nullptr && !GetWindow()->fIsMainWindow) {
    Rect frame;
    GetWindow()->GetFrame(frame);
    if (frame.right > frame.left) {
      (GetDocKind() == 50 ? gDefaultRec->fUserNotesEditRect : gDefaultRec->fUserToolsEditRect) = frame;
      SaveGeneralSettings(false);
    }
  }
  if (fScrollText == fMainText) fScrollText = nullptr;
  delete fMainText;
  fMainText = nullptr;
  delete fFormatState;
}

void TProtoEditDoc::PlaceEditWindow() {
  TWindow* window = GetWindow();
  if (window == nullptr || window->fIsMainWindow) return;
  const bool noteEditor = GetDocKind() == 50;
  int32_t sameKind = 0;
  TDocumentList* all = nullptr;
  GetAllDocuments(all);
  for (int32_t n = 1; all != nullptr && n <= all->Count(); ++n) {
    auto* other = dynamic_cast<TProtoEditDoc*>(all->GetDoc(n));
    if (other != nullptr && (other->GetDocKind() == 50) == noteEditor) ++sameKind;
  }
  delete all;
  Rect workArea;
  GetScreenWorkArea(window->GetNativeWindow(), workArea);
  const Rect stored = gDefaultRec == nullptr ? Rect{}
                      : noteEditor          ? gDefaultRec->fUserNotesEditRect
                                            : gDefaultRec->fUserToolsEditRect;
  Rect placed;
  auto* application = dynamic_cast<TApplication*>(gApplication);
  const int16_t topOffset = application != nullptr ? application->fTopOffset : 0;
  if (StoredEditWindowRect(stored, sameKind, workArea, topOffset, placed)) {
    window->SetScreenFrame(placed);
    return;
  }
  window->SetDefaultSize(this, 600, 400);
  Rect frame;
  window->GetFrame(frame);
  window->MoveOuterTo(workArea.right - 8 - (frame.right - frame.left), workArea.top + 8 + 20 * std::max(0, sameKind - 1),
                      false);
}

void TProtoEditDoc::GetEditFont(std::string& name, float& size) {
  name = kArialFont;
  size = 12;
}

void TProtoEditDoc::MakeEditText() {
  if (fMainText != nullptr) return;
  auto* text = new TUserText();
  Rect r;
  GetTextRect(r);
  std::string font;
  float size = 12;
  GetEditFont(font, size);
  text->Init(this, GetView(), BWRect{float(r.left), float(r.right), float(r.top), float(r.bottom)}, font,
             static_cast<int16_t>(size), RGBColor{}, false);
  fMainText = text;
}

TText* TProtoEditDoc::EditText() const { return fMainText != nullptr ? fMainText->fText.get() : nullptr; }

void TProtoEditDoc::GetTextRect(Rect& r) { r = EditTextRect(LocalModelBounds(this), ShowsTitle()); }

namespace {

struct TEditItemRow {
  int16_t item;
  const char* name;
  int16_t icon;  // 0: not an icon button
  int16_t list, index;
  int16_t placeItem, side, align, offsetH, offsetV;
};

// The top and bottom bar of an editable document.
constexpr TEditItemRow kEditItems[] = {
    {kEditUpdateItem, "updateBtn", 0, 8300, 20, 0, 3, 2, 22, 2},
    {kEditLinkItem, "linkBtn", 340, 8300, 21, 3, 4, 0, 10, -1},
    {kEditAutoLinkItem, "autoLinkBtn", 341, 8300, 51, 4, 4, 0, 10, 0},
    {kEditPictureItem, "pictureBtn", 342, 8300, 56, 0, 2, 0, 25, 14},
    {kEditLanguageItem, "languagePopup", 350, 8300, 57, 0, 0, 0, 25, 14},
    {kEditPriorNoteItem, "priorNoteBtn", 1007, 8314, 16, 0, 3, 0, 10, 3},
    {kEditNextNoteItem, "nextNoteBtn", 1008, 8314, 15, 10, 2, 0, 1, 2},
    {kEditAddPriorItem, "addPriorBtn", 1007, 8314, 18, 7, 2, 0, 10, 0},
    {kEditAddNextItem, "addNextBtn", 1008, 8314, 17, 11, 2, 0, 1, 2},
    {kEditPriorLabelItem, "", 0, 300, 101, 6, 2, 0, 1, -2},
    {kEditNextLabelItem, "", 0, 300, 102, 8, 2, 0, 1, -2},
};

void Place(TControlItemInfo* info, const TEditItemRow& row) {
  info->fName = row.name;
  info->fPlaceItem = row.placeItem;
  info->fSide = row.side;
  info->fAlign = row.align;
  info->fOffsetH = row.offsetH;
  info->fOffsetV = row.offsetV;
}

}  // namespace

int16_t EditItemCount(int16_t docKind) { return docKind == 50 ? kEditNextLabelItem : kEditNextNoteItem; }

TControlItemInfo* TProtoEditDoc::GetItemInfo(int16_t item) {
  if (TControlItemInfo* format = GetFormatItemInfo(this, 53, 0, item)) return format;
  if (item >= kEditUpdateItem && item <= EditItemCount(GetDocKind())) {
    const TEditItemRow& row = kEditItems[item - 1];
    TControlItemInfo* info = nullptr;
    if (item == kEditUpdateItem) {
      info = new TButtonItemInfo();
      info->SetTitleAndHelpRef(row.list, row.index);
    } else if (item == kEditPriorLabelItem || item == kEditNextLabelItem) {
      auto* label = new TStaticTextItemInfo();
      label->fTextListID = row.list;
      label->fTextIndex = row.index;
      info = label;
    } else if (item == kEditLanguageItem) {
      auto* popup = new TIconPopupInfo();
      popup->fIconNum = KeyboardLanguageIconNumber(fKeyboardLanguage);
      popup->fWidth = 28;
      popup->fHeight = 20;
      popup->SetHelpRef(row.list, row.index);
      info = popup;
    } else {
      auto* icon = new TIconItemInfo();
      icon->fIconNum = row.icon;
      icon->fWidth = 20;
      icon->fHeight = 20;
      icon->SetHelpRef(row.list, row.index);
      info = icon;
    }
    Place(info, row);
    // Other kinds step by entry with the next button beside the prior one.
    if (item == kEditNextNoteItem && GetDocKind() != 50) {
      info->fPlaceItem = kEditPriorNoteItem;
      info->fOffsetH = 4;
      info->fOffsetV = 0;
    }
    return info;
  }
  if (item == kSimpleTextItem) {
    auto* info = new TEditTextItemInfo(true);
    info->fName = "editText";
    GetTextRect(info->fPlaceRect);
    std::string font;
    GetEditFont(font, info->fFontSize);
    info->fFontName = font;
    info->fTextOwner = fMainText;
    return info;
  }
  return TSimpleTextDoc::GetItemInfo(item);
}

void TProtoEditDoc::DoItemHit(int16_t item, const QuorvaEvent& event) {
  switch (item) {
    case kEditUpdateItem:
      SaveEdits(true);
      return;
    case kEditLinkItem:
      if (event.alt) {
        LinkReferences(false, false, false);
      } else {
        OpenLinkDialog();
      }
      return;
    case kEditPictureItem:
      ChoosePictureFiles();
      return;
    case kEditLanguageItem: {
      const int32_t chosen = GetView() != nullptr ? GetItemValue(GetView(), kEditLanguageItem) : 0;
      if (chosen >= 1 && chosen <= 3) HandleActionResponse(knSetKeyboardLanguage, TActionArgs{chosen});
      return;
    }
    case kEditAutoLinkItem:
      LinkReferences(!event.alt, event.alt, true);
      return;
    case kEditPriorNoteItem:
    case kEditNextNoteItem:
      GoToAdjacentEntry(item == kEditPriorNoteItem, false);
      return;
    case kEditAddPriorItem:
    case kEditAddNextItem:
      GoToAdjacentEntry(item == kEditAddPriorItem, true);
      return;
    default:
      break;
  }
  if (item >= kFirstFormatItem && item <= kLastFormatItem && fFormatState != nullptr) {
    DoFormatItemHit(this, item, *fFormatState);
    return;
  }
  TSimpleTextDoc::DoItemHit(item, event);
}

bool TProtoEditDoc::DoMenuCommand(int16_t command) {
  switch (command) {
    case 11:
      OpenLinkDialog();
      return true;
    case 37:
    case 38:
      GoToAdjacentEntry(command == 37, false);
      return true;
    case 337:
    case 338:
      GoToAdjacentEntry(command == 337, true);
      return true;
    case 311:
    case 312:
      LinkReferences(false, false, false);
      return true;
    case 512:
      LinkReferences(false, true, true);
      return true;
    default:
      return TSimpleTextDoc::DoMenuCommand(command);
  }
}

bool TProtoEditDoc::NeedsSaving() { return fChanged; }

bool TProtoEditDoc::FlushEdits() {
  SaveEdits(false);
  return true;
}

void TProtoEditDoc::DoDefaultButton() { SaveEdits(true); }

bool TProtoEditDoc::DoTabKey(bool) {
  TText* text = EditText();
  if (text != nullptr) {
    text->InsertString("    ");
    ContentChanged();
  }
  return false;
}

void TProtoEditDoc::ContentChanged() {
  TSimpleTextDoc::ContentChanged();
  SetWindowChanged();
  if (GetView() != nullptr) SetItemDisabled(GetView(), kEditUpdateItem, false);
}

void TProtoEditDoc::SetWindowChanged() {
  fChanged = true;
  if (GetWindow() != nullptr) GetWindow()->SetChanged(true);
}

void TProtoEditDoc::ClearWindowChanged() {
  fChanged = false;
  if (GetWindow() != nullptr) GetWindow()->SetChanged(false);
}

bool TProtoEditDoc::CanClose() {
  if (!fChanged) return true;
  // The question is a sheet on this window: the answer comes to AlertResult.
  ShowAlertButtonsDetailW(this, kEditSaveAlertList, kEditSaveAlertIndex, 0, kEditSaveButtons, GetName(),
                          u"");
  return false;
}

void TProtoEditDoc::AlertResult(int16_t list, int16_t index, intptr_t data, TQuorvaModel* model, int16_t button) {
  if (list != kEditSaveAlertList || index != kEditSaveAlertIndex) {
    TSimpleTextDoc::AlertResult(list, index, data, model, button);
    return;
  }
  fLastSaveAnswer = button;
  if (button == 1) {
    SaveEdits(false);
    if (fChanged) return;  // the save failed: the window stays
    Close();
  } else if (button == 3) {
    ClearWindowChanged();
    Close();
  }
}

void TProtoEditDoc::GoToAdjacentEntry(bool previous, bool) {
  if (fChanged) SaveEdits(false);
  if (fChanged) return;
  if (previous ? fCurrentEntry > 1 : fCurrentEntry < GetEntryCount()) {
    GoToEntry(previous ? fCurrentEntry - 1 : fCurrentEntry + 1);
  } else {
    ErrorBeep();
  }
}

void TProtoEditDoc::SetCurrentEntry(int32_t n) {
  fCurrentEntry = ClampEntry(n, GetEntryCount());
  ClearUndo();
}

// ---- typing -----------------------------------------------------------------------------

int16_t KeyboardLanguageIconNumber(int16_t language) { return language == 2 ? 351 : language == 3 ? 352 : 350; }

void TProtoEditDoc::SetKeyboardLanguage(int16_t language) {
  fKeyboardLanguage = language;
  TQuorvaView* view = GetView();
  if (view == nullptr) return;
  if (auto* popup = dynamic_cast<TIconPopup*>(GetItemControl(view, kEditLanguageItem))) {
    popup->fFirstPicture = static_cast<int16_t>(10000 + KeyboardLanguageIconNumber(language));
  }
  InvalidateItem(view, kEditLanguageItem);
}

TActionResult TProtoEditDoc::HandleActionResponse(EActionType kind, const TActionArgs& args) {
  if (kind != knSetKeyboardLanguage) return TSimpleTextDoc::HandleActionResponse(kind, args);
  int16_t language = 1;
  if (!args.empty()) {
    if (const int32_t* chosen = std::get_if<int32_t>(&args.front())) language = static_cast<int16_t>(*chosen);
  }
  SetKeyboardLanguage(language);
  return 0;
}

void TProtoEditDoc::FillItemMenu(int16_t item, TMenu* menu) {
  if (item == kEditLanguageItem && menu != nullptr) {
    for (int16_t n = 1; n <= 3; ++n) {
      std::string title;
      GetListStringMac(9475, n, title);
      AppendMenuItemMac(menu, title.empty() ? std::string(" ") : title);
      SetMenuItemChecked(menu, n, n == fKeyboardLanguage);
    }
    return;
  }
  if (item >= kFontPopupItem && item <= kFontPopupItem + 3) {
    FillFormatPopup(this, GetView(), item, menu, fUnicodeText);
    return;
  }
  TSimpleTextDoc::FillItemMenu(item, menu);
}

void TProtoEditDoc::TranslateTypedKey(TControl* focused, int16_t key, std::u16string& text) {
  if (focused == nullptr || focused->GetItemNumber() != kSimpleTextItem || fMainText == nullptr) return;
  fMainText->ConvertTypedText(static_cast<char16_t>(key), text, fKeyboardLanguage, true, fConvertFontName,
                              fConvertFontSize);
}

void TProtoEditDoc::AfterKeyTyped(char16_t ch) {
  TText* text = EditText();
  if (text == nullptr || ch == 8) return;
  if (ch == 13) {
    // A new line after a link does not go on with the link.
    StyleTypedReturn(*text, fKeyboardLanguage, kLinkColour);
    UpdateFormatControls();
    return;
  }
  StyleTypedChars(*text, fKeyboardLanguage, 1, fTypingMemory);
}

void TProtoEditDoc::TextChanged(bool byTyping) {
  TText* text = EditText();
  // Each script of a Unicode text shows in its own font again.
  if (text != nullptr && fUnicodeText) {
    ApplyUnicodeScriptFonts(text, GetDocKind() == 52 ? std::string(kArialFont) : std::string());
  }
  if (!byTyping) UpdateFormatControls();
}

void TProtoEditDoc::DoSelectAll() {
  TSimpleTextDoc::DoSelectAll();
  UpdateFormatControls();
}

void TProtoEditDoc::DoCursorKey(int16_t key, bool shift, bool option) {
  TSimpleTextDoc::DoCursorKey(key, shift, option);
  if (fMainText != nullptr) fMainText->SyncScrollBar(0);
  UpdateFormatControls();
}

void TProtoEditDoc::UpdateFormatControls() {
  TSimpleTextDoc::UpdateFormatControls();
  if (GetView() != nullptr) UpdateTextFormatControls(GetView(), EditText(), GetTextScale(), fFormatState);
}

namespace {

void AddPastedTarget(void* document, TText&, const std::string& target) {
  static_cast<TProtoEditDoc*>(document)->AddLinkTarget(target, true);
}

}  // namespace

void TProtoEditDoc::DoPaste(int16_t format, bool flag) {
  std::shared_ptr<TBitmapSource> bitmap;
  if (GetClipboardPicture(bitmap)) {
    InsertPicture(new TQuorvaPic(bitmap, true));
    return;
  }
  TText* text = EditText();
  if (text == nullptr) {
    TSimpleTextDoc::DoPaste(format, flag);
    return;
  }
  SaveEditState();
  TStyleElem defaultStyle;
  if (const TStyleElem* style = text->Style(1)) defaultStyle.CopyFrom(*style);
  const int32_t pasteStart = text->fSelStart;
  TSimpleTextDoc::DoPaste(format, flag);
  LinkPastedReferences(pasteStart, *text, this, AddPastedTarget, defaultStyle);
  RestoreEditState();
}

// ---- undo -------------------------------------------------------------------------------

TProtoEditDoc::TSideTables TProtoEditDoc::CurrentTables() const {
  return TSideTables{fLinkPositions, fUrlOffsets, fPictOffsets, fUrlChars, fPictBytes};
}

void TProtoEditDoc::SaveTextForUndo(TTextUndo* entry, bool after, TUserText* text) {
  TSimpleTextDoc::SaveTextForUndo(entry, after, text);
  if (entry == nullptr) return;
  auto& blocks = fUndoTables[entry];
  (after ? blocks.second : blocks.first) = CurrentTables();
}

void TProtoEditDoc::RestoreTextFromUndo(TUserText* text, bool redo, TTextUndo* entry) {
  TSimpleTextDoc::RestoreTextFromUndo(text, redo, entry);
  auto found = fUndoTables.find(entry);
  if (entry == nullptr || found == fUndoTables.end()) return;
  TSideTables& before = found->second.first;
  fLinkPositions = before.linkPositions;
  fUrlOffsets = before.urlOffsets;
  fUrlChars = before.urlChars;
  fPictOffsets = before.pictOffsets;
  fPictBytes = before.pictBytes;
  // The entry swaps its states next: what was after is what a redo restores.
  before = std::move(found->second.second);
  found->second.second = TSideTables{};
}

// ---- find and replace --------------------------------------------------------------------

void TProtoEditDoc::GetFindReplaceSupport(bool& canFind, bool& canReplace) { canFind = canReplace = true; }

std::string TProtoEditDoc::TextBytesOf(const std::u16string& text) const {
  const TText* t = EditText();
  return t != nullptr && t->fUTF8 ? UStrToAnsi(text) : UStrToMacRoman(text);
}

void TProtoEditDoc::FindText(const std::u16string& find, int32_t options, bool backwards) {
  TText* text = EditText();
  int32_t at = 0;
  const std::string needle = TextBytesOf(find);
  if (text == nullptr || !FindWithWrap(text->GetText(), needle, text->fSelStart, text->fSelEnd, backwards,
                                       (options & kFindCaseBlind) != 0, at)) {
    ErrorBeep();
    return;
  }
  fMainText->SetFoundSelection(at, at + static_cast<int32_t>(needle.size()));
}

bool TProtoEditDoc::ReplaceSelection(const std::u16string& replacement) {
  TText* text = EditText();
  if (text == nullptr || text->fSelStart >= text->fSelEnd) {
    ErrorBeep();
    return false;
  }
  AddTextUndo('P');
  const int32_t start = text->fSelStart;
  const int32_t end = text->fSelEnd;
  const std::string bytes = TextBytesOf(replacement);
  text->InsertString(bytes);
  AfterFieldTyping();
  ContentChanged();
  TextReplaced(start, end, false, static_cast<int32_t>(bytes.size()) - (end - start));
  text->SetSelection(start + static_cast<int32_t>(bytes.size()), start + static_cast<int32_t>(bytes.size()));
  fMainText->ScrollToSelection();
  return true;
}

void TProtoEditDoc::ReplaceAll(const std::u16string& find, const std::u16string& replacement, int32_t options) {
  TText* text = EditText();
  const std::string needle = TextBytesOf(find);
  const std::string bytes = TextBytesOf(replacement);
  const bool caseBlind = (options & kFindCaseBlind) != 0;
  int32_t from = 0, last = -1;
  while (text != nullptr && !needle.empty()) {
    const std::string chars = text->GetText();
    int32_t at = -1;
    // Only forwards from the last replacement: no wrap here.
    if (!FindWithWrap(chars, needle, from, from, false, caseBlind, at) || at < from) break;
    if (last < 0) AddTextUndo('A');  // the whole run is one step
    text->SetSelection(at, at + static_cast<int32_t>(needle.size()));
    text->InsertString(bytes);
    last = at;
    from = at + static_cast<int32_t>(bytes.size());
  }
  if (last < 0) {
    ErrorBeep();
    return;
  }
  text->InvalidateAll();
  text->SetSelection(last, last + static_cast<int32_t>(bytes.size()));
  AfterFieldTyping();
  ContentChanged();
  fMainText->ScrollToSelection();
}

// ---- links ------------------------------------------------------------------------------

TReferenceScanProc gReferenceScanHook = nullptr;

void TProtoEditDoc::LinkSelection(bool keepExisting, bool noNewLink, bool recordUndo) {
  TText* text = EditText();
  if (text == nullptr) return;
  const int32_t from = text->fSelStart, to = text->fSelEnd;
  if (to - from > kMaxLinkSelection) {
    ShowAlertMac(7001, 10, std::to_string(kMaxLinkSelection));
    return;
  }
  if (recordUndo) AddTextUndo('K');
  bool touched = false;
  int32_t first = 0, last = 0;
  text->RunsOfRange(from, to, first, last);
  for (int32_t run = first; run >= 1 && run <= last; ++run) {
    const TStyleElem* style = text->Style(text->fRuns[static_cast<size_t>(run - 1)].fStyle);
    if (style == nullptr || !IsLinkStyle(*style, kLinkColour)) continue;
    touched = true;
    if (keepExisting) break;
    TStyleElem plain;
    plain.CopyFrom(*style);
    plain.stFace = static_cast<uint8_t>(plain.stFace & ~kUnderlineFace);
    // The text colour of the mode the window is shown in.
    GetColorCodeRGB(IsNightMode() ? 13 : 1, plain.stColor);
    text->SetStyleForRange(text->RunStart(run), text->fRuns[static_cast<size_t>(run - 1)].fEnd, plain);
    break;
  }
  if (!touched && !noNewLink && from < to) {
    // A list of references becomes one link per reference (the note
    // editor links a selection whole).
    const std::u16string selected = TextToUnits(text->GetTextRange(from, to - from));
    for (const TTextPart& part :
         SplitLinkSelection(selected, GetDocKind() == 50, GetBoolSetting(kSettingUseEuropeanVerseNotation))) {
      const int32_t partStart = from + static_cast<int32_t>(TextBytesOf(selected.substr(0, static_cast<size_t>(part.start))).size());
      const int32_t partLength = static_cast<int32_t>(
          TextBytesOf(selected.substr(static_cast<size_t>(part.start), static_cast<size_t>(part.length))).size());
      text->SetSelection(partStart, partStart + partLength);
      ApplyLinkStyle(*text, kLinkColour);
    }
  }
  text->SetSelection(from, to);
  UpdateFormatControls();
  ContentChanged();
}

std::u16string TProtoEditDoc::TextToUnits(const std::string& bytes) const {
  const TText* t = EditText();
  return t != nullptr && t->fUTF8 ? AnsiToUStr(bytes) : MacRomanToUStr(bytes);
}

std::string LegacyToolLinkTarget(const std::string& target) {
  TToolLinkParts parts;
  if (target.size() < 2 || target.front() != '[' || target.back() != ']') return target;
  if (!SplitToolLinkParts(AnsiToUStr(target), parts) || gLinkModuleLookupHook == nullptr) return target;
  TLinkModuleInfo info;
  if (!gLinkModuleLookupHook(parts.module, info)) return target;
  int16_t language = 1;
  if (info.tool) {
    for (size_t i = 0; i < info.fieldNames.size() && i < info.fieldLanguages.size(); ++i) {
      if (info.fieldNames[i] == parts.field) {
        language = info.fieldLanguages[i];
        break;
      }
    }
  } else if (!parts.field.empty() && parts.field.front() == u'W') {
    language = info.language;
  }
  if (language == 1 || language == 0) return target;
  int16_t script = 0;
  std::string legacy;
  UnicodeToLegacyText(UStrToAnsi(parts.value), script, legacy);
  // A value no legacy font can show stays as it is.
  if (script == kScriptUTF8) return target;
  return "[" + UStrToAnsi(parts.module) + ", " + UStrToAnsi(parts.field) + ", " + MacRomanToUTF8(legacy) + "]";
}

void TProtoEditDoc::AddLinkTarget(const std::string& target, bool normalise) {
  TText* text = EditText();
  if (text == nullptr) return;
  // An empty selection takes the target's text as given.
  const bool legacy = normalise && text->fUTF8 && text->fSelStart < text->fSelEnd;
  RecordLinkTarget(legacy ? LegacyToolLinkTarget(target) : target);
  ApplyLinkStyle(*text, kLinkColour);
  AfterFieldTyping();
}

void TProtoEditDoc::RecordLinkTarget(const std::string& target) {
  TText* text = EditText();
  if (text == nullptr) return;
  int32_t from = text->fSelStart, to = text->fSelEnd;
  // Explicit links that overlap the selection give way to the new one: one
  // starting inside it, one whose run ends inside it, one whose run holds it.
  for (size_t n = fLinkPositions.size(); n-- > 0;) {
    const int32_t start = fLinkPositions[n];
    const int32_t run = start >= 0 && start < text->fLength ? std::clamp(text->RunOfChar(start + 1), 1, text->fRunCount) : 0;
    const int32_t runEnd = run > 0 ? text->fRuns[static_cast<size_t>(run - 1)].fEnd : start;
    const bool inside = start >= from && start < std::max(to, from + 1);
    if (inside || (run > 0 && LinkOverlapsSelection(start, runEnd, from, to))) {
      fLinkPositions.erase(fLinkPositions.begin() + static_cast<std::ptrdiff_t>(n));
      if (n < fUrlOffsets.size()) RecordDeleted(static_cast<int32_t>(n) + 1, 0);
    }
  }
  if (from == to) {
    text->InsertString(target);
    to = from + static_cast<int32_t>(target.size());
    text->SetSelection(from, to);
  }
  const size_t k = static_cast<size_t>(
      std::lower_bound(fLinkPositions.begin(), fLinkPositions.end(), from) - fLinkPositions.begin());
  const int32_t offset = k < fUrlOffsets.size() ? fUrlOffsets[k] : static_cast<int32_t>(fUrlChars.size());
  fUrlChars.insert(fUrlChars.begin() + offset, target.begin(), target.end());
  fUrlOffsets.insert(fUrlOffsets.begin() + static_cast<std::ptrdiff_t>(k), offset);
  for (size_t i = k + 1; i < fUrlOffsets.size(); ++i) fUrlOffsets[i] += static_cast<int32_t>(target.size());
  fLinkPositions.insert(fLinkPositions.begin() + static_cast<std::ptrdiff_t>(k), from);
}

namespace {

// Whether any run over [from, to) has the link look.
bool RangeHasLink(const TText& text, int32_t from, int32_t to) {
  int32_t first = 0, last = 0;
  text.RunsOfRange(from, to, first, last);
  for (int32_t run = first; run >= 1 && run <= last; ++run) {
    const TStyleElem* style = text.Style(text.fRuns[static_cast<size_t>(run - 1)].fStyle);
    if (style != nullptr && IsLinkStyle(*style, kLinkColour)) return true;
  }
  return false;
}

// Gives every range (ascending, apart) the link look in one pass over the
// runs, so a long text with many references is not re-split per reference.
void ApplyLinkStyleToRanges(TText& text, const std::vector<std::pair<int32_t, int32_t>>& ranges) {
  if (ranges.empty()) return;
  std::vector<int32_t> linkStyleOf;  // by style index; 0 not made yet
  auto linkStyle = [&](int32_t style) {
    if (style >= static_cast<int32_t>(linkStyleOf.size())) linkStyleOf.resize(static_cast<size_t>(style) + 1, 0);
    int32_t& made = linkStyleOf[static_cast<size_t>(style)];
    if (made == 0) {
      TStyleElem link;
      if (const TStyleElem* base = text.Style(style)) link.CopyFrom(*base);
      link.stFace = static_cast<uint8_t>(link.stFace | kUnderlineFace);
      link.stColor = kLinkColour;
      made = text.FindOrAddStyle(link);
    }
    return made;
  };
  TTextRuns runs;
  runs.reserve(text.fRuns.size() + ranges.size() * 2);
  auto push = [&](int32_t end, int32_t style) {
    if (!runs.empty() && runs.back().fEnd >= end) return;
    if (!runs.empty() && runs.back().fStyle == style) {
      runs.back().fEnd = end;
    } else {
      runs.push_back({end, style});
    }
  };
  size_t r = 0;
  int32_t pos = 0;
  for (const TRunPair& run : text.fRuns) {
    while (pos < run.fEnd) {
      while (r < ranges.size() && ranges[r].first + ranges[r].second <= pos) ++r;
      if (r < ranges.size() && ranges[r].first <= pos) {
        const int32_t end = std::min(run.fEnd, ranges[r].first + ranges[r].second);
        push(end, linkStyle(run.fStyle));
        pos = end;
      } else {
        const int32_t end = r < ranges.size() ? std::min(run.fEnd, ranges[r].first) : run.fEnd;
        push(end, run.fStyle);
        pos = end;
      }
    }
  }
  if (runs.empty()) return;
  runs.back().fEnd = text.fLength;
  text.fRuns = std::move(runs);
  text.fRunCount = static_cast<int32_t>(text.fRuns.size());
  text.InvalidateAll();
}

}  // namespace

void TProtoEditDoc::LinkReferences(bool keepExisting, bool noNewLinks, bool wholeText) {
  TText* text = EditText();
  if (text == nullptr) return;
  if (!wholeText) {
    LinkSelection(keepExisting, noNewLinks, true);
    return;
  }
  const int32_t selStart = text->fSelStart, selEnd = text->fSelEnd;
  const std::string chars = text->GetText();
  bool undone = false;
  auto recordUndo = [&] {
    if (!undone) AddTextUndo('Y');
    undone = true;
  };
  std::vector<std::pair<int32_t, int32_t>> found;
  if (gReferenceScanHook != nullptr) gReferenceScanHook(this, chars, found);
  std::sort(found.begin(), found.end());
  // New links go in together; links already there are kept or, unless kept,
  // lose their look one by one.
  std::vector<std::pair<int32_t, int32_t>> toLink;
  std::vector<std::pair<int32_t, int32_t>> toUnlink;
  int32_t covered = 0;
  const bool checkParagraphs = ChecksExistingLinks();
  auto paragraphHasLink = [&](int32_t start) {
    for (int32_t p = start; p >= 0; --p) {
      if (IsLinkAt(p)) return true;
      if (p > 0 && chars[static_cast<size_t>(p - 1)] == '\r') break;
    }
    return false;
  };
  for (const auto& [start, length] : found) {
    if (start < covered || length <= 0 || length > kMaxLinkSelection || start + length > text->fLength) continue;
    if (checkParagraphs && paragraphHasLink(start)) continue;
    covered = start + length;
    if (RangeHasLink(*text, start, start + length)) {
      // Linking passes over the runs that are links already; only the
      // unlinking pass takes their look away.
      if (noNewLinks && !keepExisting) toUnlink.emplace_back(start, length);
    } else if (!noNewLinks) {
      toLink.emplace_back(start, length);
    }
  }
  // Bracketed tool references get their own text as explicit target.
  std::vector<std::pair<int32_t, int32_t>> brackets;
  for (int32_t p = static_cast<int32_t>(chars.size()) - 1; p >= 0; --p) {
    if (chars[static_cast<size_t>(p)] != '[') continue;
    int32_t at = p;
    std::string link;
    if (!ExtractBracketRef(chars, static_cast<int32_t>(chars.size()), at, link)) continue;
    recordUndo();
    text->SetSelection(at, at + static_cast<int32_t>(link.size()));
    RecordLinkTarget(link);
    brackets.emplace_back(at, static_cast<int32_t>(link.size()));
    p = at;
  }
  if (!toLink.empty() || !toUnlink.empty()) recordUndo();
  for (auto it = toUnlink.rbegin(); it != toUnlink.rend(); ++it) {
    text->SetSelection(it->first, it->first + it->second);
    LinkSelection(false, true, false);
  }
  // One pass for the new links and the bracketed ones (those a reference
  // overlaps are left to the bracket).
  std::vector<std::pair<int32_t, int32_t>> all;
  all.reserve(toLink.size() + brackets.size());
  std::merge(toLink.begin(), toLink.end(), brackets.rbegin(), brackets.rend(), std::back_inserter(all));
  std::vector<std::pair<int32_t, int32_t>> apart;
  for (const auto& range : all) {
    if (!apart.empty() && range.first < apart.back().first + apart.back().second) continue;
    apart.push_back(range);
  }
  ApplyLinkStyleToRanges(*text, apart);
  if (undone) {
    AfterFieldTyping();
    ContentChanged();
  }
  text->SetSelection(selStart, selEnd);
}

// ---- the view -----------------------------------------------------------------------------

TProtoEditDocView::TProtoEditDocView(TQuorvaView* parent, TQuorvaModel* model, const Rect& bounds)
    : TSimpleTextDocView(parent, model, bounds) {}

void TProtoEditDocView::SetupControls() {
  auto* doc = dynamic_cast<TProtoEditDoc*>(GetModel());
  if (doc != nullptr) {
    for (int16_t item = kEditUpdateItem; item <= EditItemCount(doc->GetDocKind()); ++item) {
      CreateItemControl(this, item);
    }
    CreateFormatToolbar(this, doc->GetDocKind(), doc->fUnicodeText);
    ShowFormatToolbar(this, doc->fToolbarShown);
  }
  TSimpleTextDocView::SetupControls();
}

void TProtoEditDocView::PlaceScrollBars() {
  if (!HasItem(this, kTextScrollBarItem)) return;
  SetItemLocalFrame(this, kTextScrollBarItem, EditScrollBarRect(LocalModelBounds(GetModel())));
}

void TProtoEditDocView::ArrangeControls() {
  TSimpleTextDocView::ArrangeControls();
  if (auto* doc = dynamic_cast<TProtoEditDoc*>(GetModel()); doc != nullptr && HasItem(this, kSimpleTextItem)) {
    Rect r;
    doc->GetTextRect(r);
    SetItemLocalFrame(this, kSimpleTextItem, r);
  }
  ArrangeEditorTopBar(this);
}

void ArrangeEditorTopBar(TQuorvaView* view) {
  if (view == nullptr) return;
  if (HasItem(view, kEditAddNextItem) && HasItem(view, kEditUpdateItem)) {
    Rect next, update;
    GetItemLocalBounds(view, kEditAddNextItem, next);
    GetItemLocalBounds(view, kEditUpdateItem, update);
    const bool fits = next.right <= update.left - 6;
    for (int16_t item : {kEditAddPriorItem, kEditNextLabelItem, kEditAddNextItem}) ShowItem(view, item, fits);
  }
  int16_t limit = 0;
  if (HasItem(view, kEditLinkItem)) {
    Rect link;
    GetItemLocalBounds(view, kEditLinkItem, link);
    limit = link.left;
  }
  if (HasItem(view, kFontPopupItem)) FitFormatToolbar(view, limit);
}

void SetFormatToolbarShown(TDocument* document, bool shown) {
  auto* doc = dynamic_cast<TProtoEditDoc*>(document);
  if (doc == nullptr || doc->fToolbarShown == shown) return;
  doc->fToolbarShown = shown;
  if (TQuorvaView* view = doc->GetView()) {
    ShowFormatToolbar(view, shown);
    doc->InvalViewRect(LocalModelBounds(doc));
  }
}

void TProtoEditDocView::Draw(bool& drawn) {
  drawn = true;
  TRender* render = GetRender();
  auto* doc = dynamic_cast<TProtoEditDoc*>(GetModel());
  if (render == nullptr) return;
  Rect bounds;
  GetLocalBounds(bounds);
  const bool active = IsActive();
  render->SaveState();
  RGBColor colour;
  GetThemeBkgrColor(1, true, colour);
  render->SetForeColor(colour);
  render->DoPaintRect(Rect{bounds.top, bounds.left, static_cast<int16_t>(bounds.bottom - 29), bounds.right});
  GetThemeBkgrColor(9, active, colour);
  render->SetForeColor(colour);
  render->DoDrawLine(static_cast<float>(bounds.left + 25), static_cast<float>(bounds.top + 49),
                     static_cast<float>(bounds.right - 25), static_cast<float>(bounds.top + 49));
  const Rect bar{static_cast<int16_t>(bounds.bottom - 29), bounds.left, bounds.bottom, bounds.right};
  PaintRectColorKind(*render, bar, active);
  DrawThemedLine(render, bar.top, bar.left, bar.top, bar.right, active);
  if (doc != nullptr && (!doc->fReferenceTitle.empty() || !doc->fDateText.empty())) {
    Rect field;
    doc->GetTextRect(field);
    if (HasItem(this, kSimpleTextItem)) GetItemLocalBounds(this, kSimpleTextItem, field);
    render->SetTextSmoothing(true);
    if (!doc->fReferenceTitle.empty()) {
      render->SetFont(kEditTitleFont, kItalicFace, 14);
      GetLightenedPaletteColor(1, colour, 1.4f);
      render->SetForeColor(colour);
      const PointF at{static_cast<float>(field.left - 12), static_cast<float>(field.top - 12)};
      render->DrawTextAtF(AnsiToUStr(doc->fReferenceTitle), at);
    }
    if (!doc->fDateText.empty()) {
      render->SetFont(kEditDateFont, 0, 10);
      GetLightenedPaletteColor(1, colour, 2.0f);
      render->SetForeColor(colour);
      const std::u16string date = AnsiToUStr(doc->fDateText);
      const float width = render->TextWidthF(date);
      const float baseline = static_cast<float>(field.top - (doc->fReferenceTitle.empty() ? 1 : 19));
      const PointF at{static_cast<float>(field.right) - width, baseline};
      render->DrawTextAtF(date, at);
    }
  }
  render->RestoreState();
}

void TProtoEditDocView::MouseUp(PointF p, int16_t trackingKind) {
  TSimpleTextDocView::MouseUp(p, trackingKind);
  if (trackingKind <= 1) {
    if (auto* doc = dynamic_cast<TProtoEditDoc*>(GetModel())) doc->UpdateFormatControls();
  }
}

void DescribeStyleForDetails(const TStyleElem& style, std::u16string& fontLine, std::u16string& faceLine) {
  fontLine = MacRomanToUStr(style.stFontName) + u" " + AnsiToUStr(std::to_string(style.stSize));
  faceLine.clear();
  if ((style.stFace & 1) != 0) faceLine += u"Bold ";
  if ((style.stFace & 2) != 0) faceLine += u"Italic ";
  if ((style.stFace & 4) != 0) faceLine += u"Underline ";
  if (style.stSuperScript > 0) faceLine += u"Superscript ";
  if (style.stSuperScript < 0) faceLine += u"Subscript ";
  if (style.stUseSmallCaps) faceLine += u"Small-Caps ";
}

void TProtoEditDocView::UpdateInstantDetails(TDictionary*, TObj* details, intptr_t arg, TDictionary* results) {
  auto* doc = dynamic_cast<TProtoEditDoc*>(GetModel());
  TText* text = doc != nullptr ? doc->EditText() : nullptr;
  if (text == nullptr || text->fRunCount < 1) return;
  const Point p = UnpackDetailsPoint(arg);
  Rect field;
  doc->GetTextRect(field);
  if (HasItem(this, kSimpleTextItem)) GetItemLocalBounds(this, kSimpleTextItem, field);
  if (p.v < field.top || p.v >= field.bottom || p.h < field.left || p.h >= field.right) return;
  // The text measures from its own field's corner.
  bool pastEnd = false;
  const int32_t offset = text->PointToChar(
      PointF{static_cast<float>(p.h - field.left), static_cast<float>(p.v - field.top)}, false, pastEnd);
  const int32_t run = std::clamp(text->RunOfChar(std::min(offset + 1, text->fLength)), 1, text->fRunCount);
  const TStyleElem* style = text->Style(text->fRuns[static_cast<size_t>(run - 1)].fStyle);
  if (style == nullptr) return;
  // Moving within one run describes it once.
  if (fDetailsText == text && fDetailsRun == run && fDetailsStyle == style) return;
  fDetailsText = text;
  fDetailsRun = run;
  fDetailsStyle = style;
  auto* fragment = dynamic_cast<TSingleVerse*>(details);
  if (fragment != nullptr) fragment->Clear();
  if (results != nullptr) SetDictionaryBoolean(results, kDetailsDidUpdateKey, true);
  if (fragment == nullptr) return;
  int16_t textSize = 12, smallSize = 10, wordSize = 12;
  GetTextPointSizes(static_cast<int16_t>(GetIntSetting(kSettingInstantFontSize)), false, textSize, smallSize,
                    wordSize);
  std::string systemFont;
  GetSystemFontName(systemFont);
  std::u16string fontLine, faceLine;
  DescribeStyleForDetails(*style, fontLine, faceLine);
  fragment->AppendStyledString(UStrToMacRoman(fontLine), systemFont, false, false, 0, smallSize);
  if (!faceLine.empty()) fragment->AppendStyledString("\r" + UStrToMacRoman(faceLine), systemFont, false, false, 0, smallSize);
}
