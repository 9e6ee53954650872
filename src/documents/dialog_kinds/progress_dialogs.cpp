#include "documents/dialog_kinds/progress_dialogs.h"

#include <cmath>

#include "documents/dialogs/ditl.h"
#include "foundation/text_convert.h"
#include "foundation/threads.h"
#include "framework/documents/control.h"
#include "framework/documents/document.h"
#include "framework/documents/hybrid.h"
#include "framework/documents/item_operations.h"
#include "platform/data/dialog_items.h"
#include "platform/text/string_lists.h"
#include "framework/target/message_pump_progress.h"
#include "platform/text/text_services.h"

namespace {

constexpr int32_t kDialogDueTicks = 20;
constexpr int16_t kCancelCommand = 50;
constexpr int16_t kLocalisationTable = 1;

TControlItemInfo* BarInfo(bool indeterminate) {
  return new TSimpleControlItemInfo(indeterminate ? kMarqueeBarKind : kProgressBarKind);
}

// A periodic update is due once more than interval ticks have passed.
bool UpdateDue(int32_t now, int32_t& lastTick, int32_t interval) {
  if (now <= lastTick + interval) return false;
  lastTick = now;
  return true;
}

int32_t RoundPercent(double v) { return static_cast<int32_t>(std::lround(v)); }

}  // namespace

int32_t ProgressPercent(int32_t done, int32_t total) {
  return RoundPercent(static_cast<double>(done) / static_cast<double>(total) * 100.0);
}

// ---- TProgressDlg ------------------------------------------------------------

TProgressDlg::TProgressDlg(int16_t ditlId, bool indeterminate)
    : TDialogDoc(nullptr, ditlId), fIndeterminate(indeterminate) {}

TProgressDlg::~TProgressDlg() { fProgressBar = nullptr; }

TProgressDlg* TProgressDlg::Create(int16_t messageIndex, bool alternateLayout) {
  return CreateWithList(kProgressStringList, messageIndex, std::string(), alternateLayout, false, false);
}

TProgressDlg* TProgressDlg::CreateWithList(int16_t stringList, int16_t messageIndex, const std::string& insert,
                                           bool firstLayout, bool secondLayout, bool indeterminate) {
  const int16_t ditl =
      firstLayout ? kProgressDitlFirstAlternate : (secondLayout ? kProgressDitlSecondAlternate : kProgressDitl);
  auto* dialog = new TProgressDlg(ditl, indeterminate);
  dialog->BuildDialog(false, Point{}, true, false);
  if (messageIndex > 0) {
    dialog->SetMessage(stringList, messageIndex, insert, false);
    if (IsMainThread()) dialog->ShowWindow();
  }
  dialog->fProgressBar = FindItemControl(dialog->ItemView(), kProgressBarItem);
  dialog->fLastUpdateTick = static_cast<int32_t>(dialog->Now());
  return dialog;
}

uint32_t TProgressDlg::Now() { return TickCount60(); }

void TProgressDlg::SetBarValue(int32_t value) {
  if (fProgressBar != nullptr) fProgressBar->SetValue(value);
}

void TProgressDlg::InvalidateModel() {
  Rect r;
  GetModelBounds(this, r);
  InvalRect(r);
}

bool TProgressDlg::ShowProgressOK(int32_t done, int32_t total, bool force) {
  bool result = true;
  if (!force) force = UpdateDue(static_cast<int32_t>(Now()), fLastUpdateTick, kDialogDueTicks);
  if (force) {
    result = !fUserCancelled;
    // 64-bit product: a large done would overflow 32 bits before dividing.
    if (!fUserCancelled && total > 0)
      SetBarValue(static_cast<int32_t>(static_cast<int64_t>(done) * 100 / total));
    InvalidateModel();
  }
  return result;
}

void TProgressDlg::SetMessage(int16_t stringList, int16_t index, const std::string& insert, bool pump) {
  SetSheetItemMessage(this, kProgressMessageItem, stringList, index, MacRomanToUStr(insert), std::u16string(),
                      kLocalisationTable);
  if (fIndeterminate) InvalidateModel();
  (void)pump;  // the window's pending paints are handled by its event loop
}

void TProgressDlg::SetMessageU(int16_t stringList, int16_t index, bool secondLine, bool pump,
                               const std::u16string& insert1, const std::u16string& insert2) {
  SetSheetItemMessage(this, secondLine ? kProgressSecondLineItem : kProgressMessageItem, stringList, index,
                      insert1, insert2, kLocalisationTable);
  if (fIndeterminate) InvalidateModel();
  (void)pump;
}

TControlItemInfo* TProgressDlg::GetItemInfo(int16_t item) {
  if (item == kProgressBarItem) return BarInfo(fIndeterminate);
  return TDialogDoc::GetItemInfo(item);
}

void TProgressDlg::DoItemHit(int16_t item, const QuorvaEvent& event) {
  if (item == kProgressCancelItem) {
    fUserCancelled = true;
    return;
  }
  TDialogDoc::DoItemHit(item, event);
}

void TProgressDlg::DoCancel(bool& handled) {
  if (fDitl != nullptr) ClickItem(ItemView(), kProgressCancelItem);
  fUserCancelled = true;
  handled = true;
}

// ---- TProgressSheetDialog ----------------------------------------------------

TProgressSheetDialog::TProgressSheetDialog(TDocument* owner, int16_t messageIndex, bool layoutFlag,
                                           bool indeterminate)
    : TModalSheetDialog(owner, layoutFlag ? kProgressDitlSecondAlternate : kProgressDitl, messageIndex),
      fIndeterminate(indeterminate) {
  if (messageIndex > 0) {
    std::string text;
    GetLocalizedListStringMac(0, kProgressStringList, messageIndex, text);
    fInitialText = MacRomanToUStr(text);
  }
}

TProgressSheetDialog* TProgressSheetDialog::Create(TDocument* owner, int16_t messageIndex, bool layoutFlag,
                                                   bool indeterminate) {
  auto* sheet = new TProgressSheetDialog(owner, messageIndex, layoutFlag, indeterminate);
  sheet->Build(0, kProgressMessageItem, sheet->fInitialText, std::u16string());
  sheet->fLastUpdateTick = static_cast<int32_t>(sheet->Now());
  return sheet;
}

uint32_t TProgressSheetDialog::Now() { return TickCount60(); }
int32_t TProgressSheetDialog::BarValue() { return GetItemValue(ItemView(), kProgressBarItem); }
void TProgressSheetDialog::SetBarValue(int32_t value) { SetItemValue(ItemView(), kProgressBarItem, value); }

void TProgressSheetDialog::InvalidateModel() {
  Rect r;
  GetModelBounds(this, r);
  InvalRect(r);
}

void TProgressSheetDialog::FlushRender() { InvalidateModel(); }

bool TProgressSheetDialog::ShowProgressOK(int32_t done, int32_t total, bool force) {
  bool result = true;
  if (!force) force = UpdateDue(static_cast<int32_t>(Now()), fLastUpdateTick, fInterval);
  if (force) {
    result = !fUserCancelled;
    if (!fUserCancelled && total > 0 && done >= 0 && done <= total)
      SetBarValue(static_cast<int32_t>(static_cast<int64_t>(done) * 100 / total));
  }
  return result;
}

bool TProgressSheetDialog::AdvanceProgressOK(int32_t done, int32_t total) {
  if (UpdateDue(static_cast<int32_t>(Now()), fLastUpdateTick, fInterval)) FlushRender();
  const bool result = !fUserCancelled;
  if (result && total > 0 && done >= 0 && done <= total) {
    const int32_t percent = ProgressPercent(done, total);
    if (percent == 0 || percent > BarValue()) SetBarValue(percent);
  }
  return result;
}

void TProgressSheetDialog::SetMessage(int16_t stringList, int16_t index, bool secondLine, bool redraw,
                                      const std::string& insert1, const std::string& insert2) {
  SetMessageU(stringList, index, secondLine, redraw, MacRomanToUStr(insert1), MacRomanToUStr(insert2));
}

void TProgressSheetDialog::SetMessageU(int16_t stringList, int16_t index, bool secondLine, bool redraw,
                                       const std::u16string& insert1, const std::u16string& insert2) {
  SetSheetItemMessage(this, secondLine ? kProgressSecondLineItem : kProgressMessageItem, stringList, index,
                      insert1, insert2, kLocalisationTable);
  if (fIndeterminate) InvalidateModel();
  if (redraw) InvalidateModel();
}

TControlItemInfo* TProgressSheetDialog::GetItemInfo(int16_t item) {
  if (item == kProgressBarItem) return BarInfo(fIndeterminate);
  return TDialogDoc::GetItemInfo(item);
}

void TProgressSheetDialog::AdjustItemInfo(int16_t item, TControlItemInfo* info) {
  if (item == kProgressCancelItem) {
    if (auto* button = dynamic_cast<TButtonItemInfo*>(info)) button->fSizeToIdeal = 2;
    return;
  }
  TModalSheetDialog::AdjustItemInfo(item, info);
}

void TProgressSheetDialog::Cancelled(int16_t item) {
  if (fDitl != nullptr) ClickItem(ItemView(), item);
  fUserCancelled = true;
}

void TProgressSheetDialog::DoItemHit(int16_t item, const QuorvaEvent& event) {
  if (item == kProgressMessageItem || item == kProgressCancelItem) {
    Cancelled(item);
    if (fSheetOwner != nullptr) fSheetOwner->HandleActionResponseNoArgs(knProgressCancelled);
    return;
  }
  TModalSheetDialog::DoItemHit(item, event);
}

bool TProgressSheetDialog::DoMenuCommand(int16_t command) {
  if (command == kCancelCommand) {
    Cancelled(kProgressCancelItem);
    return true;
  }
  return TModalSheetDialog::DoMenuCommand(command);
}

// ---- TThreadManagerProgressBar -----------------------------------------------

TThreadManagerProgressBar::~TThreadManagerProgressBar() { CloseProgressWindows(); }

TProgressDlg* TThreadManagerProgressBar::MakeDialog(int16_t messageIndex) {
  return TProgressDlg::Create(messageIndex, false);
}

TProgressSheetDialog* TThreadManagerProgressBar::MakeSheet(TDocument* owner, int16_t messageIndex) {
  TProgressSheetDialog* sheet = TProgressSheetDialog::Create(owner, messageIndex, false, false);
  sheet->SetMessage(kProgressStringList, messageIndex, false, true, std::string(), std::string());
  return sheet;
}

void TThreadManagerProgressBar::ShowProgressWindow(int16_t messageIndex, TDocument* owner) {
  if (fProgressDialog != nullptr || fProgressSheet != nullptr) return;
  TDocument* shown = nullptr;
  if (owner != nullptr)
    shown = fProgressSheet = MakeSheet(owner, messageIndex);
  else
    shown = fProgressDialog = MakeDialog(messageIndex);
  if (shown != nullptr) shown->ShowWindow();
}

void TThreadManagerProgressBar::CheckProgress() {
  TProtoThreadManager::CheckProgress();
  if (fThreadData == nullptr) return;
  const float p = fThreadData->GetProgress();
  if (std::isnan(p) || p < 0) {
    delete this;
    return;
  }
  const int32_t percent = RoundPercent(static_cast<double>(p) * 100.0);
  bool cancel = false;
  if (fProgressDialog != nullptr)
    cancel = !fProgressDialog->ShowProgressOK(percent, 100, true);
  else if (fProgressSheet != nullptr)
    cancel = !fProgressSheet->ShowProgressOK(percent, 100, true);
  fThreadData->SetStopRequested(cancel);
}

void TThreadManagerProgressBar::CloseProgressWindows() {
  StopProgressTimer(kProgressTimerKind, this);
  if (fProgressDialog != nullptr) fProgressDialog->Close();
  if (fProgressSheet != nullptr) fProgressSheet->Close();
  fProgressDialog = nullptr;
  fProgressSheet = nullptr;
}

intptr_t (*gProgressPollTimerHook)(TProtoThreadManager* manager, int32_t intervalMs) = nullptr;

TThreadManagerProgressBar* StartThreadWithProgress(void (*proc)(TThreadData* data), int32_t intervalMs,
                                                   TThreadData* data, TDocument* owner, const std::string& name,
                                                   TThreadManagerProgressBar* manager) {
  if (proc == nullptr || data == nullptr) return nullptr;
  if (manager == nullptr) manager = new TThreadManagerProgressBar();
  manager->SetThreadData(data);
  if (data->fProgressKind > 0) manager->ShowProgressWindow(static_cast<int16_t>(data->fProgressKind), owner);
  if (gProgressPollTimerHook != nullptr) manager->fTimerID = gProgressPollTimerHook(manager, intervalMs);
  StartNamedThread(proc, data, name, manager);
  return manager;
}
