#pragma once
// The name dialog of a new highlight file, opened from the new-file entry of
// a highlight-file popup (the styles dialog's).

#include <cstdint>
#include <string>

#include "documents/dialog_kinds/naming_dialogs.h"

class TQuorvaView;

// Takes an accepted name (without extension) for the popup that opened the
// dialog; the styles dialog installs it to settle its unsaved changes first.
// Answers false when the switch was cancelled. Without it the file is made
// and opened at once.
using TNewHiliteFileAcceptedHook = bool (*)(const std::u16string& name, TQuorvaView* view, int16_t popupItem);
void SetNewHiliteFileAcceptedHook(TNewHiliteFileAcceptedHook hook);

class TNewHiliteFileDlg : public TNewUserFileNameDlg {
 public:
  TNewHiliteFileDlg(TDocument* owner, TQuorvaView* view, int16_t popupItem);
  // Opens it with its prompt and the default name selected.
  static TNewHiliteFileDlg* Open(TDocument* owner, TQuorvaView* view, int16_t popupItem);
  // A name cut to 28 characters, in MacRoman and not yet used; then the switch.
  bool AcceptDialog() override;
  std::string ClassName() const override { return "TNewHiliteFileDlg"; }

  TQuorvaView* fView = nullptr;
  int16_t fPopupItem = 0;
};
