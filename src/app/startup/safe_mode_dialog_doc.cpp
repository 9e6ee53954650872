#include "app/startup/safe_mode_dialog_doc.h"

#include "app/startup/safe_mode_dialog.h"
#include "framework/documents/item_operations.h"
#include "framework/services/alert_routing.h"
#include "platform/data/dialog_items.h"

namespace {

constexpr int16_t kOkItem = 1;
constexpr int16_t kSafeModeQuestionList = 151;
constexpr int16_t kCheckBoxes[] = {4, 5, 6, 9, 10, 11, 14, 15, 16, 19, 20, 21, 22, 26, 27};

// The resets that cannot be undone ask first: question and detail of each.
bool AsksFirst(int16_t item, int16_t& question, int16_t& detail) {
  switch (item) {
    case 9: question = 28; break;
    case 10: question = 30; break;
    case 11: question = 32; break;
    default: return false;
  }
  detail = static_cast<int16_t>(question + 1);
  return true;
}

}  // namespace

TSafeModeDialog::TSafeModeDialog() : TDialogDoc(nullptr, kSafeModeDitl) {}

TSafeModeDialog::~TSafeModeDialog() { ContinueAfterSafeMode(); }

TSafeModeDialog* TSafeModeDialog::Open() {
  auto* dialog = new TSafeModeDialog();
  TDialogOpening how;
  how.show = false;
  OpenDialogDoc(dialog, how);
  if (TQuorvaView* view = dialog->ItemView()) ShowItem(view, kHiddenItem, false);
  dialog->ShowWindow();
  return dialog;
}

void TSafeModeDialog::DoItemHit(int16_t item, const QuorvaEvent& event) {
  if (item == kOkItem) {
    CloseDialog(false);
    return;
  }
  TDialogDoc::DoItemHit(item, event);
  int16_t question = 0;
  int16_t detail = 0;
  if (AsksFirst(item, question, detail) && IsItemTicked(item) && !ConfirmReset(question, detail)) Untick(item);
}

void TSafeModeDialog::AdjustItemInfo(int16_t item, TControlItemInfo* info) {
  if (auto* text = dynamic_cast<TStaticTextItemInfo*>(info)) {
    if (item == 3 || item == 8 || item == 13 || item == 18 || item == 25) {
      text->fSmall = true;
      return;
    }
  }
  if (auto* box = dynamic_cast<TCheckBoxItemInfo*>(info)) {
    const bool resetItem = (item >= 4 && item <= 6) || (item >= 9 && item <= 11) || (item >= 14 && item <= 16) ||
                           (item >= 19 && item <= 23) || item == 26 || item == 27;
    if (resetItem) {
      box->fSmall = true;
      return;
    }
  }
  TDialogDoc::AdjustItemInfo(item, info);
}

bool TSafeModeDialog::ConfirmReset(int16_t question, int16_t detail) {
  return AskQuestionW(kSafeModeQuestionList, question, detail, u"", u"") == 1;
}

std::set<int16_t> TSafeModeDialog::TickedItems() {
  std::set<int16_t> ticked;
  for (int16_t item : kCheckBoxes) {
    if (item != kHiddenItem && IsItemTicked(item)) ticked.insert(item);
  }
  return ticked;
}

bool TSafeModeDialog::AcceptDialog() {
  ApplySafeModeChoices(TickedItems());
  return true;
}

void InstallSafeModeDialog() {
  gSafeModeDialogMaker = []() -> TObj* { return TSafeModeDialog::Open(); };
}
