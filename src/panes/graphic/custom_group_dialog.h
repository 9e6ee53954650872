#pragma once
// The dialog in which the user puts together a custom group of modules:
// popups to pick modules from, the list of those chosen and a button that
// removes the selected ones. The info pane edits its own tool set with it
// (kept in the appearance settings, shown in its last section); research
// edits a group of texts and tools through a subclass.

#include <cstdint>
#include <memory>
#include <string>

#include "documents/dialogs/dialog_doc.h"

class TGraphicPane;
class TInfoPane;
class TStrArray;

inline constexpr int16_t kCustomGroupDitl = 1500;
inline constexpr int16_t kCustomToolSetDitl = 1501;

// Items beside OK and Cancel.
inline constexpr int16_t kGroupTextPopupItem = 3;
inline constexpr int16_t kGroupTextLabelItem = 4;
inline constexpr int16_t kGroupToolPopupItem = 5;
inline constexpr int16_t kGroupToolLabelItem = 6;
inline constexpr int16_t kGroupUserToolPopupItem = 7;
inline constexpr int16_t kGroupUserToolLabelItem = 8;
inline constexpr int16_t kGroupModuleListItem = 9;
inline constexpr int16_t kGroupRemoveItem = 10;
inline constexpr int16_t kGroupSecondPopupItem = 11;

// The info pane's section its own tools are shown in.
inline constexpr int16_t kOwnToolsSection = 11;

class TCustomGroupDlg : public TDialogDoc {
 public:
  // moduleNames: the caller's list (may be nil), read now and rewritten only
  // when the dialog is accepted. infoPane: the pane whose tool set is edited
  // (nil for research); forInfoPane picks the tool-set variant.
  TCustomGroupDlg(TStrArray* moduleNames, TGraphicPane* infoPane, bool forInfoPane);
  ~TCustomGroupDlg() override;
  // Opens the dialog modal with a caption on the owner, titled for its
  // variant, and shows it.
  static TCustomGroupDlg* Create(TStrArray* moduleNames, TDocument* owner, TGraphicPane* infoPane,
                                 bool forInfoPane);
  // The info pane's own tool set: the dialog keeps its own copy of the
  // pane's list, since the modal dialog outlives this call.
  static TCustomGroupDlg* OpenOwnTools(TInfoPane* pane);
  // Once the items exist: the tool-set variant hides what only research
  // uses; the popups get their captions.
  void Setup();

  TControlItemInfo* GetItemInfo(int16_t item) override;
  void AdjustItemKind(int16_t item, int32_t& kind) override;
  void AdjustItemInfo(int16_t item, TControlItemInfo* info) override;
  void FillItemMenu(int16_t item, TMenu* menu) override;
  void FillListItem(int16_t item, TPropertyIDGroup* cells) override;
  void DoItemHit(int16_t item, const QuorvaEvent& event) override;
  bool AcceptDialog() override;
  std::string ClassName() const override { return "TCustomGroupDlg"; }

  // Gives popup 3, 5 or 7 its caption again; 0 all three.
  void SetListTitles(int16_t item);
  // Adds the popup's module as a new row unless a row already holds exactly
  // that text.
  void AddChosenModule(int16_t popupItem);

  TStrArray* fModuleNames = nullptr;
  TGraphicPane* fInfoPane = nullptr;
  bool fForInfoPane = false;

 private:
  std::unique_ptr<TStrArray> fOwnedNames;
};
