#pragma once
// The safe-mode dialog's document: check boxes of settings groups and files to
// reset; accepting carries the ticked ones out and start-up goes on.

#include <set>

#include "documents/dialogs/dialog_doc.h"

inline constexpr int16_t kSafeModeDitl = 2035;

class TSafeModeDialog : public TDialogDoc {
 public:
  TSafeModeDialog();
  // Start-up goes on once the dialog is gone.
  ~TSafeModeDialog() override;

  // Builds, hides the item that is never offered and shows the dialog.
  static TSafeModeDialog* Open();

  void DoItemHit(int16_t item, const QuorvaEvent& event) override;
  void GetHelpTopic(int16_t& topic) override { topic = kSafeModeHelpTopic; }
  bool AcceptDialog() override;
  // The section headings and the check boxes take the small size.
  void AdjustItemInfo(int16_t item, TControlItemInfo* info) override;
  std::string ClassName() const override { return "TSafeModeDialog"; }

  // The ticked check boxes.
  std::set<int16_t> TickedItems();
  // The dialog's items and question, apart for the dialog's tests.
  virtual bool IsItemTicked(int16_t item) { return IsDocItemOn(this, item); }
  virtual void Untick(int16_t item) { SetDocItemValue(this, item, false); }
  virtual bool ConfirmReset(int16_t question, int16_t detail);

  static constexpr int16_t kSafeModeHelpTopic = 131;
  static constexpr int16_t kHiddenItem = 23;
};

// Installs the dialog as the one the start-up opens with Alt held.
void InstallSafeModeDialog();
