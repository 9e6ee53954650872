#include "windows/dialogs/link_dialog.h"

#include "foundation/text_convert.h"
#include "foundation/typed_arrays.h"
#include "framework/documents/item_operations.h"
#include "framework/target/file_dialogs.h"
#include "platform/data/dialog_items.h"
#include "platform/files/file.h"
#include "platform/fonts/script_fonts.h"
#include "platform/menus/menus.h"
#include "windows/dialogs/link_rules.h"

TLinkModuleLookup gLinkModuleLookupHook = nullptr;
TLinkModuleNames gLinkModuleNamesHook = nullptr;

namespace {
constexpr int16_t kOkItem = 1;
constexpr int16_t kCancelItem = 2;
constexpr int16_t kFirstKindItem = kScriptureLinkItem;
constexpr int16_t kLastKindItem = kToolLinkItem;
constexpr int16_t kFirstToolItem = 11;
constexpr int16_t kLastToolItem = 16;
constexpr int16_t kTargetLabel = 4;
constexpr int16_t kKindLabel = 10;
constexpr int16_t kShownLabel = 20;
// The text modules' field menu.
constexpr int16_t kTextFieldList = 9015;
constexpr int16_t kOpenFileTitleList = 400;
constexpr int16_t kOpenFileTitleIndex = 189;
constexpr int32_t kLinkFileDialogMode = 1;

std::u16string TrimmedBlanks(const std::u16string& s) {
  size_t first = s.find_first_not_of(u" \t");
  if (first == std::u16string::npos) return {};
  size_t last = s.find_last_not_of(u" \t");
  return s.substr(first, last - first + 1);
}

bool EqualsNoCase(const std::u16string& a, const std::u16string& b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    char16_t x = a[i], y = b[i];
    if (x >= u'A' && x <= u'Z') x = static_cast<char16_t>(x + 32);
    if (y >= u'A' && y <= u'Z') y = static_cast<char16_t>(y + 32);
    if (x != y) return false;
  }
  return true;
}
}  // namespace

TEditLinkDlg::TEditLinkDlg(TQuorvaModel* zone, TLinkDialogClient* client)
    : TDialogDoc(zone, kEditLinkDitl), fClient(client) {
  bool fallback = false, rightToLeft = false;
  GetDefaultLanguageFont(fValueLanguage, fValueFontName, fValueFontSize, fallback, rightToLeft, true, false);
  fValueFontFlag = fallback ? 1 : 0;
}

TEditLinkDlg::~TEditLinkDlg() = default;

TEditLinkDlg* TEditLinkDlg::Open(TLinkDialogClient* client) {
  auto* dialog = new TEditLinkDlg(nullptr, client);
  TDialogOpening how;
  how.owner = client != nullptr ? client->LinkDialogOwner() : nullptr;
  how.show = false;
  how.titleList = kEditLinkTitleList;
  how.titleIndex = kEditLinkTitleIndex;
  OpenDialogDoc(dialog, how);
  dialog->FillFromSelection();
  dialog->ShowWindow();
  return dialog;
}

bool TEditLinkDlg::LookUpModule(const std::u16string& name, TLinkModuleInfo& info) {
  info = TLinkModuleInfo{};
  return !name.empty() && gLinkModuleLookupHook != nullptr && gLinkModuleLookupHook(name, info);
}

void TEditLinkDlg::RebuildFieldMenu(const std::u16string& keepField) {
  fFieldNames.clear();
  TLinkModuleInfo info;
  if (LookUpModule(fModuleName, info)) {
    if (info.tool) {
      fFieldNames = info.fieldNames;
    } else {
      fFieldNames = {TextLinkField(1), TextLinkField(2)};
    }
  }
  fFieldEntry = 1;
  for (size_t i = 0; i < fFieldNames.size(); ++i) {
    if (!keepField.empty() && fFieldNames[i] == keepField) fFieldEntry = static_cast<int32_t>(i) + 1;
  }
  TQuorvaView* view = ItemView();
  SetItemMaximum(view, kFieldItem, static_cast<int32_t>(fFieldNames.size()));
  SetItemValue(view, kFieldItem, fFieldEntry);
}

void TEditLinkDlg::ChooseModule(const std::u16string& name) {
  // The field chosen before stays chosen when the new module has it too.
  std::u16string keep;
  if (fFieldEntry >= 1 && fFieldEntry <= static_cast<int32_t>(fFieldNames.size())) keep = fFieldNames[fFieldEntry - 1];
  fModuleName = name;
  TLinkModuleInfo info;
  if (LookUpModule(name, info) && !info.title.empty()) SetItemTextW(ItemView(), kModuleItem, info.title);
  RebuildFieldMenu(keep);
  UpdateValueFont();
}

void TEditLinkDlg::ChooseField(int32_t entry) {
  fFieldEntry = entry;
  SetItemValue(ItemView(), kFieldItem, entry);
  UpdateValueFont();
}

void TEditLinkDlg::UpdateValueFont() {
  TLinkModuleInfo info;
  if (!LookUpModule(fModuleName, info)) return;
  fValueUnicode = info.unicode;
  int16_t language = 0;
  if (info.tool) {
    fToolFlag = true;
    const std::u16string field =
        fFieldEntry >= 1 && fFieldEntry <= static_cast<int32_t>(fFieldNames.size()) ? fFieldNames[fFieldEntry - 1] : u"";
    for (size_t i = 0; i < info.fieldNames.size() && i < info.fieldLanguages.size(); ++i) {
      if (info.fieldNames[i] == field) language = info.fieldLanguages[i];
    }
  } else {
    fToolFlag = false;
    language = fFieldEntry == 1 ? info.language : 1;
  }
  // A field that matches nothing keeps the language it had.
  if (language == 0) return;
  fValueLanguage = language;
  bool fallback = false, rightToLeft = false;
  GetDefaultLanguageFont(language, fValueFontName, fValueFontSize, fallback, rightToLeft, fValueUnicode, false);
  fValueFontFlag = fallback ? 1 : 0;
}

int16_t TEditLinkDlg::CheckedLinkKind() {
  for (int16_t item = kFirstKindItem; item <= kLastKindItem; ++item) {
    if (GetItemValue(ItemView(), item) != 0) return item;
  }
  return kScriptureLinkItem;
}

void TEditLinkDlg::CheckLinkKind(int16_t item) {
  for (int16_t other = kFirstKindItem; other <= kLastKindItem; ++other) {
    SetItemValue(ItemView(), other, other == item ? 1 : 0);
  }
}

void TEditLinkDlg::SetLinkKindControls() {
  TQuorvaView* view = ItemView();
  const int16_t kind = CheckedLinkKind();
  const bool tool = kind == kToolLinkItem;
  SetItemDisabled(view, kTargetItem, tool);
  ShowItems(view, kFirstToolItem, kLastToolItem, tool);
  FocusItem(tool ? kValueItem : kTargetItem, 3);
  ShowItem(view, kChooseFileItem, kind == kFileLinkItem);
}

void TEditLinkDlg::FillFromSelection() {
  std::u16string target, shown;
  bool found = false;
  if (fClient != nullptr) {
    found = fClient->FindSelectedLink(target, shown);
    if (!found) {
      shown = fClient->SelectedText();
      target = TrimmedBlanks(shown);
    }
  }
  if (gLinkModuleNamesHook != nullptr) fModuleNames = gLinkModuleNamesHook();
  if (!fModuleNames.empty()) fModuleName = fModuleNames.front();
  const int16_t kind = RecogniseLinkKind(target);
  if (kind == kToolLinkItem) {
    TToolLinkParts parts;
    SplitToolLinkParts(target, parts);
    fModuleName = parts.module;
    TLinkModuleInfo info;
    const bool known = LookUpModule(parts.module, info);
    if (known && !info.title.empty()) SetItemTextW(ItemView(), kModuleItem, info.title);
    RebuildFieldMenu(known && info.tool ? parts.field : u"");
    if (known && !info.tool) fFieldEntry = TextLinkFieldEntry(parts.field);
    SetItemValue(ItemView(), kFieldItem, fFieldEntry);
    UpdateValueFont();
    SetItemTextW(ItemView(), kValueItem, parts.value);
    target.clear();
  } else if (kind == kScriptureLinkItem) {
    RebuildFieldMenu(u"");
  }
  if (kind != kScriptureLinkItem) CheckLinkKind(kind);
  SetLinkKindControls();
  SetItemTextW(ItemView(), kTargetItem, target);
  SetItemTextW(ItemView(), kShownTextItem, shown);
}

std::u16string TEditLinkDlg::TargetFromFields() {
  TQuorvaView* view = ItemView();
  const int16_t kind = CheckedLinkKind();
  std::u16string target;
  if (kind == kToolLinkItem) {
    TLinkModuleInfo info;
    const bool known = LookUpModule(fModuleName, info);
    TToolLinkParts parts;
    parts.module = known && !info.displayName.empty() ? AnsiToUStr(info.displayName) : fModuleName;
    if (known && !info.tool) {
      parts.field = TextLinkField(fFieldEntry);
    } else if (fFieldEntry >= 1 && fFieldEntry <= static_cast<int32_t>(fFieldNames.size())) {
      parts.field = fFieldNames[fFieldEntry - 1];
    }
    GetItemTextW(view, kValueItem, parts.value);
    return BuildToolLinkTarget(parts);
  }
  GetItemTextW(view, kTargetItem, target);
  if (kind == kWebLinkItem) target = NormaliseWebTarget(target);
  return target;
}

void TEditLinkDlg::AdjustItemInfo(int16_t item, TControlItemInfo* info) {
  if (info == nullptr) return;
  switch (item) {
    case kTargetItem:
    case kShownTextItem:
      info->fName = item == kTargetItem ? "contentsText" : "displayText";
      if (auto* edit = dynamic_cast<TEditTextItemInfo*>(info)) edit->fSmall = true;
      return;
    case kScriptureLinkItem: info->fName = "linkScriptureRadio"; return;
    case kWebLinkItem: info->fName = "linkURLRadio"; return;
    case kFileLinkItem: info->fName = "linkFileRadio"; return;
    case kToolLinkItem: info->fName = "linkToolRadio"; return;
    case kModuleItem: info->fName = "toolListPopup"; return;
    case kFieldItem: info->fName = "toolFieldPopup"; return;
    case kValueItem:
      info->fName = "toolSearchText";
      if (auto* edit = dynamic_cast<TEditTextItemInfo*>(info)) {
        edit->fFontName = fValueFontName;
        if (fValueFontSize > 0) edit->fFontSize = fValueFontSize;
      }
      return;
    case kChooseFileItem:
      info->fName = "chooseFileBtn";
      if (auto* button = dynamic_cast<TButtonItemInfo*>(info)) button->fSizeToIdeal = 2;
      return;
    case kRemoveItem:
      if (auto* button = dynamic_cast<TButtonItemInfo*>(info)) button->fSizeToIdeal = 3;
      return;
    case kTargetLabel:
    case kKindLabel:
    case kShownLabel:
    case 12:
    case 14:
    case 16:
      if (auto* label = dynamic_cast<TStaticTextItemInfo*>(info)) {
        label->fFitToText = true;
        label->fSmall = item >= 12 && item <= 16;
      }
      return;
    default: TDialogDoc::AdjustItemInfo(item, info); return;
  }
}

void TEditLinkDlg::AdjustItemKind(int16_t item, int32_t& kind) {
  if (item == kModuleItem) kind = kBevelPopupItemKind;
}

TControlItemInfo* TEditLinkDlg::GetItemInfo(int16_t item) {
  if (item == kModuleItem) {
    auto* popup = new TBevelPopupInfo();
    popup->fWidth = 100;
    popup->fHeight = 18;
    popup->fTitleIndex = 0;
    popup->fTitle = fModuleName;
    popup->fName = "toolListPopup";
    return popup;
  }
  return TDialogDoc::GetItemInfo(item);
}

void TEditLinkDlg::FillItemMenu(int16_t item, TMenu* menu) {
  if (menu == nullptr) return;
  if (item == kModuleItem) {
    DeleteAllMenuItems(menu);
    for (const std::u16string& name : fModuleNames) AppendMenuItem(menu, name);
    return;
  }
  if (item == kFieldItem) {
    DeleteAllMenuItems(menu);
    TLinkModuleInfo info;
    if (LookUpModule(fModuleName, info) && !info.tool) {
      AppendListMenuItem(menu, kTextFieldList, 1);
      AppendListMenuItem(menu, kTextFieldList, 2);
    } else {
      for (const std::u16string& name : fFieldNames) AppendMenuItem(menu, name);
    }
    SetItemMaximum(ItemView(), kFieldItem, static_cast<int32_t>(fFieldNames.size()));
    return;
  }
  TDialogDoc::FillItemMenu(item, menu);
}

std::u16string TEditLinkDlg::ChooseLinkFile() {
  TObjectArray files;
  std::u16string path;
  if (AskForOpenFiles(1, kLinkFileDialogMode, nullptr, kOpenFileTitleList, kOpenFileTitleIndex, u"", files) &&
      files.Count() >= 1) {
    path = TFileFullPath(static_cast<const TFile*>(files.Get(1)));
  }
  for (int32_t n = 1; n <= files.Count(); ++n) {
    TFile* file = static_cast<TFile*>(files.Get(n));
    DisposeTFile(file);
  }
  return path;
}

void TEditLinkDlg::DoItemHit(int16_t item, const QuorvaEvent& event) {
  switch (item) {
    case kOkItem: CloseDialog(false); return;
    case kCancelItem: CloseDialog(true); return;
    case kKindGroupItem: SetLinkKindControls(); return;
    case kScriptureLinkItem:
    case kWebLinkItem:
    case kFileLinkItem:
    case kToolLinkItem:
      // The kind buttons are one group.
      CheckLinkKind(item);
      SetLinkKindControls();
      return;
    case kModuleItem: {
      const int32_t entry = GetItemValue(ItemView(), kModuleItem);
      if (entry >= 1 && entry <= static_cast<int32_t>(fModuleNames.size())) ChooseModule(fModuleNames[entry - 1]);
      return;
    }
    case kFieldItem: ChooseField(GetItemValue(ItemView(), kFieldItem)); return;
    case kChooseFileItem: {
      const std::u16string path = ChooseLinkFile();
      if (!path.empty()) SetItemTextW(ItemView(), kTargetItem, path);
      return;
    }
    case kRemoveItem:
      if (fClient != nullptr) {
        fClient->RemoveSelectedLink();
        fClient->LinksChanged();
      }
      CloseDialog(true);
      return;
    default: TDialogDoc::DoItemHit(item, event); return;
  }
}

bool TEditLinkDlg::AcceptDialog() {
  if (fClient == nullptr) return true;
  const int16_t kind = CheckedLinkKind();
  const std::u16string target = TargetFromFields();
  fClient->RecordUndoStep('K');
  std::u16string shown;
  GetItemTextW(ItemView(), kShownTextItem, shown);
  if (shown.empty()) shown = target;
  if (!target.empty()) {
    if (shown != fClient->SelectedText()) fClient->ReplaceSelection(shown);
    // A passage that names itself needs no target of its own.
    if (kind == kScriptureLinkItem && target == shown) {
      fClient->ApplyLinkStyle();
    } else {
      fClient->AddLinkTarget(target);
    }
  } else {
    fClient->RemoveSelectedLink();
  }
  fClient->LinksChanged();
  return true;
}
