#pragma once
// The window in which the user keeps the named search ranges: a list of
// ranges, a name and a definition field, a text pop-up that decides how
// definitions are read, and buttons to add, delete, reorder and verify. It
// edits a working copy; saving writes the whole list back.

#include <cstdint>
#include <string>
#include <vector>

#include "documents/dialog_kinds/range_storage.h"
#include "documents/dialogs/dialog_doc.h"

class TNewSettingsFile;

inline constexpr int16_t kRangeDialogDitl = 700;
inline constexpr int32_t kMaxNamedRanges = 150;
// Items.
inline constexpr int16_t kRangeListItem = 2;
inline constexpr int16_t kRangeAddItem = 3;
inline constexpr int16_t kRangeDeleteItem = 4;
inline constexpr int16_t kRangeUpItem = 5;
inline constexpr int16_t kRangeDownItem = 6;
inline constexpr int16_t kRangeNameItem = 7;
inline constexpr int16_t kRangeDefinitionItem = 9;
inline constexpr int16_t kRangeModuleItem = 11;
inline constexpr int16_t kRangeVerifyItem = 13;

// The named ranges every search window's range menu offers after its fixed
// first entry: range number n + 1 is gNamedRanges[n - 1].
extern std::vector<TNamedRange> gNamedRanges;
// Where the saved list goes; installed by the settings layer's owner (nil:
// the list is kept in memory only).
extern TNewSettingsFile* (*gRangeSettingsFileHook)();
// Checks a definition with the text module's reference reader; answers false
// after showing the reader's alert. Installed by the module layer; without it
// every non-empty definition passes.
using TRangeDefinitionCheck = bool (*)(TObj* textModule, const std::u16string& definition, TDocument* dialog,
                                       int16_t item);
extern TRangeDefinitionCheck gRangeDefinitionCheck;
// Opens the text module chosen in the pop-up by its display name; nil when it
// cannot be opened. Installed by the module layer.
extern TObj* (*gOpenRangeTextModuleHook)(const std::u16string& displayName);
// The abbreviation of a text module; installed by the module layer.
extern std::string (*gRangeModuleNameHook)(TObj* textModule);
// Tells the search windows which range was touched last (range number).
extern void (*gRangesChangedHook)(int32_t rangeNumber);

// Which rows keep Move up and Move down enabled.
void RangeMoveButtons(int32_t selectedRow, int32_t rowCount, bool& upEnabled, bool& downEnabled);
// The row the last touched range is at after rows first + 1 .. first + count
// were deleted and rowsLeft remain: first when it still exists, else 0.
int32_t LastRowAfterDelete(int32_t firstRow, int32_t rowsLeft);

class TRangeDialog : public TDialogDoc {
 public:
  TRangeDialog(TQuorvaModel* owner, TObj* textModule);
  ~TRangeDialog() override;
  // Opens the one range dialog (or brings it to the front) on range number
  // rangeNumber (1 is the fixed entry).
  static TRangeDialog* Open(TObj* textModule, int32_t rangeNumber);
  // After the window and items exist: the working copy, the first row.
  void Setup(int32_t rangeNumber);

  void AdjustItemInfo(int16_t item, TControlItemInfo* info) override;
  bool IsModeless() override { return true; }
  void DoDefaultButton() override;
  void DoItemHit(int16_t item, const QuorvaEvent& event) override;
  void FillListItem(int16_t item, TPropertyIDGroup* cells) override;
  void ListRowsDeleted(int16_t item, TPropertyIDGroup* cells, int32_t firstRow, int32_t count) override;
  bool AllowListSelectionChange(int16_t item) override;
  void FillItemMenu(int16_t item, TMenu* menu) override;
  void TextChanged(bool typing) override;
  void ItemsEdited() override;
  bool CanClose() override;
  void AlertResult(int16_t list, int16_t index, intptr_t data, TQuorvaModel* model, int16_t button) override;
  bool AcceptDialog() override;
  void AdjustItemWidths() override;
  void GetHelpTopic(int16_t& topic) override { topic = 27; }
  std::string ClassName() const override { return "TRangeDialog"; }

  void AddRange();
  void UpdateListButtons(bool show, bool focus);
  void ShowSelectedRange(bool focus);
  void UpdateSaveButtons();
  bool CommitEntryOK();
  void MoveRange(bool up);
  int32_t RowCount();
  int32_t SelectedRow();

  TObj* fTextModule = nullptr;
  std::vector<std::u16string> fDefinitions;  // row i is fDefinitions[i - 1]
  std::u16string fPendingDefinition;
  int16_t fLastRow = 0;
  int16_t fCurrentRow = 0;
  bool fEntryEdited = false;

 protected:
  // Alerts of list 7500 (with detail when not 0); tests record them.
  virtual void RangeAlert(int16_t index, int16_t detail, const std::u16string& insert);
  virtual void AskToSave();
  // Writes the list; false when it could not be written.
  virtual bool SaveRanges(const std::vector<TNamedRange>& ranges);
};

// The open range dialog (one at a time); its destructor clears it.
extern TRangeDialog* gRangeDialog;
