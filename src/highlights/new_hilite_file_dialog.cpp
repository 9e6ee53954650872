#include "highlights/new_hilite_file_dialog.h"

#include "documents/dialogs/dialog_doc.h"
#include "documents/dialogs/ditl.h"
#include "framework/documents/item_operations.h"
#include "highlights/hilite_files.h"
#include "platform/text/string_lists.h"

namespace {

TNewHiliteFileAcceptedHook gAcceptedHook = nullptr;

constexpr int16_t kTitleIndex = 1;
constexpr int16_t kPromptItem = 3;
constexpr int16_t kPromptIndex = 53;
constexpr int16_t kDefaultNameIndex = 105;

}  // namespace

void SetNewHiliteFileAcceptedHook(TNewHiliteFileAcceptedHook hook) { gAcceptedHook = hook; }

TNewHiliteFileDlg::TNewHiliteFileDlg(TDocument* owner, TQuorvaView* view, int16_t popupItem)
    : TNewUserFileNameDlg(owner, kUserFileNameDitl, kTitleIndex, kNameHighlightFile, 0),
      fView(view),
      fPopupItem(popupItem) {}

TNewHiliteFileDlg* TNewHiliteFileDlg::Open(TDocument* owner, TQuorvaView* view, int16_t popupItem) {
  auto* dialog = new TNewHiliteFileDlg(owner, view, popupItem);
  TDialogOpening how;
  how.owner = owner;
  how.caption = true;
  how.show = false;
  how.titleList = kNamingTitleList;
  how.titleIndex = kTitleIndex;
  OpenDialogDoc(dialog, how);
  TQuorvaView* items = dialog->ItemView();
  SetItemTextResource(items, kPromptItem, kPromptIndex, kNamingPromptList);
  SizeItemToIdealMode(items, kPromptItem, 2);
  std::u16string entry, translated;
  GetListString(kNamingPromptList, kDefaultNameIndex, entry);
  LocalizeString(entry, 1, translated);
  dialog->SetName(DefaultName(kNameHighlightFile, entry, translated));
  dialog->DoSelectAll();
  dialog->ShowWindow();
  return dialog;
}

bool TNewHiliteFileDlg::AcceptDialog() {
  std::u16string name = GetName();
  if (name.empty()) {
    RefusedName(255, name);
    return false;
  }
  if (!AcceptNewHighlightFileName(name)) return false;
  SetName(name);
  if (gAcceptedHook != nullptr) return gAcceptedHook(name, fView, fPopupItem);
  SelectHighlightFile(name);
  return true;
}
