#pragma once
// The dialog that makes, changes or removes the link at the selection of an
// editable text: a Bible passage, a web address, a file or a reference into a
// tool ("[module, field, value]").

#include <cstdint>
#include <string>
#include <vector>

#include "documents/dialogs/dialog_doc.h"
#include "windows/dialogs/link_dialog_client.h"

inline constexpr int16_t kEditLinkDitl = 2026;
inline constexpr int16_t kEditLinkTitleList = 500;
inline constexpr int16_t kEditLinkTitleIndex = 141;

class TEditLinkDlg : public TDialogDoc {
 public:
  // Items.
  static constexpr int16_t kTargetItem = 3;
  static constexpr int16_t kKindGroupItem = 5;
  static constexpr int16_t kModuleItem = 11;
  static constexpr int16_t kFieldItem = 13;
  static constexpr int16_t kValueItem = 15;
  static constexpr int16_t kChooseFileItem = 17;
  static constexpr int16_t kShownTextItem = 19;
  static constexpr int16_t kRemoveItem = 21;

  // zone: where the window's items live (nil until OpenDialogDoc places it).
  TEditLinkDlg(TQuorvaModel* zone, TLinkDialogClient* client);
  ~TEditLinkDlg() override;
  // Opens the dialog on the client's selection (a sheet on its document's
  // window when it can).
  static TEditLinkDlg* Open(TLinkDialogClient* client);

  // Fills the fields from the selection and sets the controls to the kind.
  void FillFromSelection();
  // Item 3 for the kind, items 11-16 for a tool link, item 17 for a file.
  void SetLinkKindControls();
  // The checked kind radio (6-9).
  int16_t CheckedLinkKind();
  void CheckLinkKind(int16_t item);
  // Takes the module, its field menu and the value field's font.
  void ChooseModule(const std::u16string& name);
  void ChooseField(int32_t entry);
  void UpdateValueFont();
  // The target the fields make (tool links assembled, web links completed).
  std::u16string TargetFromFields();

  void AdjustItemInfo(int16_t item, TControlItemInfo* info) override;
  void AdjustItemKind(int16_t item, int32_t& kind) override;
  TControlItemInfo* GetItemInfo(int16_t item) override;
  void FillItemMenu(int16_t item, TMenu* menu) override;
  void DoItemHit(int16_t item, const QuorvaEvent& event) override;
  bool CanEditText() override { return true; }
  bool AcceptDialog() override;
  std::string ClassName() const override { return "TEditLinkDlg"; }

  TLinkDialogClient* fClient = nullptr;
  // The value field's language and font (from the language's default font).
  int16_t fValueLanguage = 1;
  int16_t fValueFontSize = 0;
  std::string fValueFontName;
  uint8_t fValueFontFlag = 0;
  bool fValueUnicode = true;
  bool fToolFlag = false;
  // The module menu's entries, the chosen module and its field menu.
  std::vector<std::u16string> fModuleNames;
  std::u16string fModuleName;
  std::vector<std::u16string> fFieldNames;
  int32_t fFieldEntry = 1;

 protected:
  // The user picks one file; its full path (empty when cancelled).
  virtual std::u16string ChooseLinkFile();
  bool LookUpModule(const std::u16string& name, TLinkModuleInfo& info);
  void RebuildFieldMenu(const std::u16string& keepField);
};
