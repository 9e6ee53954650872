#include "documents/dialog_kinds/naming_dialogs.h"

#include "documents/dialogs/ditl.h"
#include "foundation/string_access.h"
#include "framework/documents/document.h"
#include "framework/documents/item_operations.h"
#include "framework/documents/window.h"
#include "framework/services/alert_routing.h"
#include "platform/text/string_lists.h"
#include "platform/text/text_services.h"

namespace {
constexpr int16_t kAlertList = 7500;
constexpr int16_t kWindowNameItem = 3;
constexpr int16_t kNewNameItem = 4;
constexpr int16_t kOkItem = 1;
constexpr int16_t kCancelItem = 2;
}  // namespace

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
  SetItemDisabled(ItemView(), kOkItem, name.empty());
}

void TWindowNameDlg::DoItemHit(int16_t item, const QuorvaEvent& event) {
  if (item == kOkItem || item == kCancelItem) {
    CloseDialog(item == kCancelItem);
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
  } else if (fSubjectDocument != nullptr) {
    fSubjectDocument->SetName(name);
    fSubjectDocument->RenameFile(name);
  }
  if (fSubjectDocument != nullptr) fSubjectDocument->SetWindowChanged();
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
  SetItemDisabled(ItemView(), kOkItem, name.empty());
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
    return true;
  }
  return TDialogDoc::AcceptDialog();
}
