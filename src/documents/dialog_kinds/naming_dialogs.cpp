#include "documents/dialog_kinds/naming_dialogs.h"

#include "documents/dialogs/ditl.h"
#include "foundation/string_access.h"
#include "framework/documents/document.h"
#include "framework/documents/item_operations.h"
#include "framework/documents/window.h"
#include "framework/services/alert_routing.h"
#include "foundation/string_arrays.h"
#include "platform/data/dialog_items.h"
#include "platform/files/folder_listing.h"
#include "platform/text/string_lists.h"
#include "platform/text/text_services.h"

namespace {
constexpr int16_t kAlertList = 7500;
constexpr int16_t kWindowNameItem = 3;
constexpr int16_t kNewNameItem = 4;
constexpr int16_t kNamingOkItem = 1;
constexpr int16_t kNamingCancelItem = 2;
constexpr int16_t kPromptItem = 3;
}  // namespace

std::vector<std::u16string> gInterlinearSetNames;
TStoreInterlinearSetNameHook gStoreInterlinearSetNameHook = nullptr;
TFile* (*gPapersFolderHook)() = nullptr;
std::vector<std::u16string> (*gModuleGroupNamesHook)() = nullptr;

void StoreInterlinearSetName(TDocument* owner, int16_t kind, int32_t index, bool cancelled,
                             const std::u16string& name) {
  if (gStoreInterlinearSetNameHook != nullptr) gStoreInterlinearSetNameHook(owner, kind, index, cancelled, name);
}

std::vector<std::u16string> PaperNamesInFolder(const TFile* folder) {
  std::vector<std::u16string> names;
  if (folder == nullptr) return names;
  TUStrArray found;
  GetFileNamesInFolder(folder, kSearchPattern, u"*.apaper", 0, found, true);
  for (int32_t i = 1; i <= found.Count(); ++i) names.push_back(found.Get(i));
  return names;
}

TWindowNameStart WindowNameStart(const std::u16string& documentName, const std::u16string& windowTitle,
                                 bool saveCopy, bool renameWindow, bool workspace) {
  if (saveCopy) return {153, documentName + u" 1"};
  if (!workspace || renameWindow) return {14, windowTitle};
  return {19, documentName};
}

bool IsInvalidFileNameChar(char16_t c) {
  switch (c) {
    case u'*':
    case u'/':
    case u':':
    case u'<':
    case u'>':
    case u'?':
    case u'\\':
    case u'|': return true;
    default: return false;
  }
}

void CleanFileName(std::u16string& name, bool replace, bool& changed) {
  changed = name.size() > static_cast<size_t>(kMaxFileNameChars);
  if (changed) name.resize(kMaxFileNameChars);
  if (!replace) return;
  for (char16_t& c : name) {
    if (IsInvalidFileNameChar(c)) {
      c = u'-';
      changed = true;
    }
  }
}

// ---- TWindowNameDlg ------------------------------------------------------------

TWindowNameDlg::TWindowNameDlg(TDocument* document, TWindow* window, bool renameWindow, bool saveCopy,
                               bool fileNameRules)
    : TDialogDoc(nullptr, kWindowNameDitl),
      fSubjectDocument(document),
      fTargetWindow(document != nullptr ? document->GetWindow() : window),
      fRenameWindow(renameWindow),
      fSaveCopy(saveCopy),
      fFileNameRules(fileNameRules) {}

TWindowNameDlg* TWindowNameDlg::Create(TDocument* document, TWindow* window, bool renameWindow, bool saveCopy,
                                       bool fileNameRules, const std::u16string& startText) {
  auto* dialog = new TWindowNameDlg(document, window, renameWindow, saveCopy, fileNameRules);
  dialog->BuildDialog(false, Point{}, true, false);
  dialog->SetName(startText);
  dialog->DoSelectAll();
  dialog->ShowWindow();
  return dialog;
}

TWindowNameDlg* TWindowNameDlg::Open(TDocument* document, TWindow* window, bool renameWindow, bool saveCopy,
                                     bool fileNameRules) {
  auto* dialog = new TWindowNameDlg(document, window, renameWindow, saveCopy, fileNameRules);
  TWindow* target = dialog->fTargetWindow;
  std::u16string title;
  if (target != nullptr) TQuorvaWindow::GetTitle(target, target->IsWorkspace(), title);
  std::u16string docName;
  if (document != nullptr) docName = document->GetName();
  const TWindowNameStart start =
      WindowNameStart(docName, title, saveCopy, renameWindow, target != nullptr && target->IsWorkspace());
  TDialogOpening how;
  how.owner = document;
  how.caption = true;
  how.show = false;
  how.titleList = kNamingTitleList;
  how.titleIndex = start.titleIndex;
  OpenDialogDoc(dialog, how);
  dialog->SetName(start.text);
  dialog->DoSelectAll();
  dialog->ShowWindow();
  return dialog;
}

void TWindowNameDlg::AdjustItemInfo(int16_t item, TControlItemInfo* info) {
  if (item == kWindowNameItem && info != nullptr) {
    info->fName = "nameText";
    return;
  }
  TDialogDoc::AdjustItemInfo(item, info);
}

std::u16string TWindowNameDlg::GetName() {
  std::u16string name;
  GetItemTextW(ItemView(), kWindowNameItem, name);
  return name;
}

void TWindowNameDlg::SetName(const std::u16string& name) { SetItemTextW(ItemView(), kWindowNameItem, name); }

void TWindowNameDlg::RefusedName(const std::u16string& name) { ShowAlertW(kAlertList, 9, name); }

void TWindowNameDlg::SetWindowTitle(const std::u16string& name) {
  if (fTargetWindow != nullptr) fTargetWindow->SetTitle(name, fTargetWindow->IsWorkspace());
}

void TWindowNameDlg::TextChanged(bool byTyping) {
  if (!fFileNameRules) return;
  std::u16string name = GetName();
  bool changed = false;
  CleanFileName(name, true, changed);
  if (changed) {
    SetName(name);
    FocusItem(kWindowNameItem, 3);
    ErrorBeep();
  }
  SetItemDisabled(ItemView(), kNamingOkItem, name.empty());
}

void TWindowNameDlg::DoItemHit(int16_t item, const QuorvaEvent& event) {
  if (item == kNamingOkItem || item == kNamingCancelItem) {
    CloseDialog(item == kNamingCancelItem);
    return;
  }
  TDialogDoc::DoItemHit(item, event);
}

bool TWindowNameDlg::AcceptDialog() {
  std::u16string name = GetName();
  // A document's new name and a copy's name become file names whatever the
  // typing rules were, so no name can leave the document's folder.
  const bool namesFile = fSubjectDocument != nullptr && (fSaveCopy || !fRenameWindow);
  if (namesFile) {
    bool changed = false;
    CleanFileName(name, true, changed);
  }
  if (fSubjectDocument != nullptr && (!fSubjectDocument->IsValidName(name) || (namesFile && name.empty()))) {
    RefusedName(name);
    return false;
  }
  if (fSaveCopy) {
    fSubjectDocument->SaveCopyAs(name);
    return true;
  }
  if (fRenameWindow) {
    SetWindowTitle(name);
    if (fTargetWindow != nullptr) fTargetWindow->fUserName = name;
  } else if (fSubjectDocument != nullptr) {
    fSubjectDocument->SetName(name);
    fSubjectDocument->RenameFile(name);
  }
  if (fSubjectDocument != nullptr) {
    // The user's name stays: the program no longer names the document.
    fSubjectDocument->fAutoNamed = false;
    fSubjectDocument->SetWindowChanged();
  } else if (fTargetWindow != nullptr) {
    fTargetWindow->SetNeedsSaving(true);
  }
  return true;
}

// ---- TNewUserFileNameDlg -------------------------------------------------------

TNewUserFileNameDlg::TNewUserFileNameDlg(TDocument* owner, int16_t ditlId, int16_t titleIndex, int16_t kind,
                                         int32_t requestData)
    : TDialogDoc(nullptr, ditlId),
      fNameKind(kind),
      fRequestData(requestData),
      fOwnerDocument(owner),
      fShortNames(titleIndex == 73 || titleIndex == 144) {}

TNewUserFileNameDlg::~TNewUserFileNameDlg() { gInterlinearSetNames.clear(); }

std::vector<std::u16string> TNewUserFileNameDlg::TakenNamesFor(int16_t kind) {
  switch (kind) {
    case kNameInterlinearSet: return gInterlinearSetNames;
    case kNamePaper: return PaperNamesInFolder(gPapersFolderHook != nullptr ? gPapersFolderHook() : nullptr);
    case kNameModuleGroup:
      return gModuleGroupNamesHook != nullptr ? gModuleGroupNamesHook() : std::vector<std::u16string>();
    default: return {};
  }
}

std::u16string TNewUserFileNameDlg::DefaultName(int16_t kind, const std::u16string& entry,
                                                const std::u16string& translated) {
  if (NeedsMacRoman(kind) && !CanConvertToMacRoman(translated)) return entry;
  return translated;
}

TNewUserFileNameDlg* TNewUserFileNameDlg::Open(TDocument* owner, int16_t ditlId, int16_t titleIndex,
                                               int16_t promptIndex, int16_t defaultNameIndex, int16_t kind,
                                               int32_t requestData) {
  auto* dialog = new TNewUserFileNameDlg(owner, ditlId, titleIndex, kind, requestData);
  TDialogOpening how;
  how.owner = owner;
  how.caption = true;
  how.show = false;
  how.titleList = kNamingTitleList;
  how.titleIndex = titleIndex;
  OpenDialogDoc(dialog, how);
  dialog->fTakenNames = TakenNamesFor(kind);
  TQuorvaView* view = dialog->ItemView();
  SetItemTextResource(view, kPromptItem, promptIndex, kNamingPromptList);
  SizeItemToIdealMode(view, kPromptItem, 2);
  if (defaultNameIndex > 0) {
    std::u16string entry;
    GetListString(kNamingPromptList, defaultNameIndex, entry);
    std::u16string translated;
    LocalizeString(entry, 1, translated);
    dialog->SetName(DefaultName(kind, entry, translated));
    dialog->DoSelectAll();
  }
  dialog->ShowWindow();
  return dialog;
}

void TNewUserFileNameDlg::AdjustItemInfo(int16_t item, TControlItemInfo* info) {
  if (item == kNewNameItem && info != nullptr) {
    info->fName = "nameText";
    return;
  }
  TDialogDoc::AdjustItemInfo(item, info);
}

void TNewUserFileNameDlg::DoItemHit(int16_t item, const QuorvaEvent& event) {
  if (item == kNamingOkItem) {
    CloseDialog(false);
  } else if (item == kNamingCancelItem) {
    CloseDialog(true);
    // The provisional set goes with the cancelled name.
    if (fNameKind == kNameInterlinearSet)
      StoreInterlinearSetName(fOwnerDocument, fNameKind, fRequestData, true, std::u16string());
  } else {
    TDialogDoc::DoItemHit(item, event);
  }
}

void TNewUserFileNameDlg::DoCancel(bool& handled) {
  if (fDitl != nullptr) ClickItem(fDitl->GetView(), kNamingCancelItem);
  CloseDialog(true);
  if (fNameKind == kNameInterlinearSet)
    StoreInterlinearSetName(fOwnerDocument, fNameKind, fRequestData, true, std::u16string());
  handled = true;
}

bool TNewUserFileNameDlg::FilterTypedKey(int16_t kind, bool shortNames, size_t length, char16_t& key, bool& beep) {
  beep = false;
  const size_t limit = shortNames ? kShortFileNameChars : kMaxFileNameChars;
  if (length >= limit) {
    if (key == 3 || key == 8 || key == 27) return true;
    beep = true;
    return false;
  }
  if (!KeepsInvalidChars(kind) && IsInvalidFileNameChar(key)) {
    key = u'-';
    beep = true;
  }
  return true;
}

std::u16string TNewUserFileNameDlg::GetName() {
  std::u16string name;
  GetItemTextW(ItemView(), kNewNameItem, name);
  return name;
}

void TNewUserFileNameDlg::SetName(const std::u16string& name) { SetItemTextW(ItemView(), kNewNameItem, name); }

void TNewUserFileNameDlg::RefusedName(int16_t index, const std::u16string& name) {
  ShowAlertDetailW(kAlertList, index, 159, name);
}

void TNewUserFileNameDlg::PassTyping(char16_t ch, const std::u16string& text) {
  TDialogDoc::DoTyping(ch, text, false, false);
}

void TNewUserFileNameDlg::DoTyping(char16_t ch, const std::u16string& text, bool flag, bool smartQuotes) {
  if (fFocusItem == 0) {
    ErrorBeep();
    return;
  }
  bool beep = false;
  const char16_t typed = ch;
  const bool passes = FilterTypedKey(fNameKind, fShortNames, GetName().size(), ch, beep);
  if (beep) ErrorBeep();
  if (passes) PassTyping(ch, ch == typed ? text : std::u16string(1, ch));
}

void TNewUserFileNameDlg::TextChanged(bool byTyping) {
  std::u16string name = GetName();
  bool changed = false;
  CleanFileName(name, !KeepsInvalidChars(fNameKind), changed);
  if (changed) {
    SetName(name);
    FocusItem(kNewNameItem, 3);
    ErrorBeep();
  }
  SetItemDisabled(ItemView(), kNamingOkItem, name.empty());
}

bool TNewUserFileNameDlg::AcceptDialog() {
  const std::u16string name = GetName();
  if (name.empty() || (NeedsMacRoman(fNameKind) && !CanConvertToMacRoman(name))) {
    RefusedName(255, name);
    return false;
  }
  if (fNameKind == kNameInterlinearSet || fNameKind == kNamePaper || fNameKind == kNameModuleGroup) {
    for (const std::u16string& taken : fTakenNames) {
      if (EqualUStrLoose(taken, name)) {
        RefusedName(158, name);
        return false;
      }
    }
    if (fNameKind == kNameInterlinearSet) StoreInterlinearSetName(fOwnerDocument, fNameKind, fRequestData, false, name);
    return true;
  }
  return TDialogDoc::AcceptDialog();
}
