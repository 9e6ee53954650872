#pragma once
// Two list dialogs: removing entries from a list of strings that belongs to
// the caller, and arranging saved sets (interlinear sets or combined texts):
// renaming, reordering and deleting them.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "documents/dialog_kinds/set_arrangement.h"
#include "documents/dialogs/dialog_doc.h"
#include "settings/lists/combined_texts.h"
#include "settings/lists/interlinear_sets.h"

class TDictionary;
class TNewSettingsFile;
class TUStrArray;

inline constexpr int16_t kRemoveStringsDitl = 1440;
inline constexpr int16_t kArrangeSetsDitl = 750;

class TRemoveStringsDlg : public TDialogDoc {
 public:
  // strings: the caller's list, rewritten only when the dialog is accepted;
  // stringsOwner hears of the change.
  TRemoveStringsDlg(TUStrArray* strings, TObj* stringsOwner);
  static TRemoveStringsDlg* Open(TDocument* owner, int16_t titleIndex, TUStrArray* strings);

  TControlItemInfo* GetItemInfo(int16_t item) override;
  void AdjustItemInfo(int16_t item, TControlItemInfo* info) override;
  void FillListItem(int16_t item, TPropertyIDGroup* cells) override;
  void DoItemHit(int16_t item, const QuorvaEvent& event) override;
  bool AcceptDialog() override;
  std::string ClassName() const override { return "TRemoveStringsDlg"; }

  TUStrArray* fStrings = nullptr;
  TObj* fStringsOwner = nullptr;
};

// The saved sets of each kind, shared with the panes that use them (the
// layer that loads them fills these lists).
extern std::vector<TDictionary*> gInterlinearSets;
extern std::vector<TDictionary*> gCombinedTexts;
// The settings file a kind is stored in (nil: not stored); installed by the
// layer that loads the sets.
extern TNewSettingsFile* (*gSetsSettingsFileHook)(bool interlinear);

class TArrangeSetsDlg : public TDialogDoc {
 public:
  explicit TArrangeSetsDlg(bool interlinear);
  ~TArrangeSetsDlg() override;
  static TArrangeSetsDlg* Open(bool interlinear);
  // After the items exist: buttons and the first state.
  void Setup();

  void AdjustItemInfo(int16_t item, TControlItemInfo* info) override;
  void FillListItem(int16_t item, TPropertyIDGroup* cells) override;
  void DoItemHit(int16_t item, const QuorvaEvent& event) override;
  void DoTyping(char16_t ch, const std::u16string& text, bool flag, bool smartQuotes) override;
  void ListRowsDeleted(int16_t item, TPropertyIDGroup* cells, int32_t firstRow, int32_t count) override;
  bool AllowListSelectionChange(int16_t item) override;
  void AdjustItemWidths() override;
  void GetHelpTopic(int16_t& topic) override { topic = fInterlinear ? 119 : 122; }
  bool AcceptDialog() override;
  void CloseDialog(bool cancelled) override;
  std::string ClassName() const override { return "TArrangeSetsDlg"; }

  void UpdateSetButtons(bool show);
  bool CommitSetName();
  void MoveSet(bool up);
  // Frees the sets deleted in an accepted dialog (a combined text with its
  // list of texts).
  void FreeDeletedSets();
  int32_t SelectedRow();

  std::unique_ptr<TSetArrangement> fArrangement;
  std::vector<TDictionary*> fDeletedSets;
  std::vector<TDictionary*>* fStoredSets = nullptr;
  int32_t fSetCount = 0;
  int16_t fCurrentRow = 0;
  bool fInterlinear = false;
  bool fMoving = false;

 protected:
  virtual void SetsAlert(int16_t list, int16_t index, int16_t detail, const std::u16string& insert);
};

inline constexpr int16_t kSyncTypeDitl = 1120;
// Whether the user is signed in to cloud sync; installed by the sync layer.
extern bool (*gSyncSignedInProc)();

// Asks which synchronisation to start, cloud or mobile, and can remember the
// answer in "preferredsynctype".
class TSyncTypeSelectDialog : public TDialogDoc {
 public:
  TSyncTypeSelectDialog();
  static TSyncTypeSelectDialog* Open();
  // The choice the signed-in state suggests.
  void CheckInitialChoice();
  void AdjustItemInfo(int16_t item, TControlItemInfo* info) override;
  void DoItemHit(int16_t item, const QuorvaEvent& event) override;
  bool AcceptDialog() override;
  std::string ClassName() const override { return "TSyncTypeSelectDialog"; }
};
