#pragma once
// Progress windows of long operations: a dialog of its own or a sheet on a
// document's window, each with a message, a bar and Cancel, and the thread
// manager that shows one of them for a worker job. Cancel never closes the
// window: the press is recorded and the owner of the window stops the work.

#include <cstdint>
#include <string>

#include "documents/dialog_kinds/modal_sheet.h"
#include "documents/dialogs/dialog_doc.h"
#include "framework/jobs/thread_jobs.h"

class TDocument;

inline constexpr int16_t kProgressDocKind = 54;
inline constexpr int16_t kProgressStringList = 400;
// Item lists: the standard layout and two alternates.
inline constexpr int16_t kProgressDitl = 1000;
inline constexpr int16_t kProgressDitlFirstAlternate = 1001;
inline constexpr int16_t kProgressDitlSecondAlternate = 1002;
// Items.
inline constexpr int16_t kProgressMessageItem = 1;
inline constexpr int16_t kProgressCancelItem = 2;
inline constexpr int16_t kProgressBarItem = 3;
inline constexpr int16_t kProgressSecondLineItem = 4;
// Control kinds of the bar.
inline constexpr int32_t kProgressBarKind = 1024;
inline constexpr int32_t kMarqueeBarKind = 10015;

// Percent of done in total, rounded half away from zero (the sheet's bar).
int32_t ProgressPercent(int32_t done, int32_t total);

class TProgressDlg : public TDialogDoc {
 public:
  // The document only; Create builds, fills and shows it.
  TProgressDlg(int16_t ditlId, bool indeterminate);
  ~TProgressDlg() override;
  static TProgressDlg* Create(int16_t messageIndex, bool alternateLayout);
  static TProgressDlg* CreateWithList(int16_t stringList, int16_t messageIndex, const std::string& insert,
                                      bool firstLayout, bool secondLayout, bool indeterminate);

  // Without force the bar is touched at most every 20 ticks; a call that is
  // neither forced nor due answers true even after Cancel.
  bool ShowProgressOK(int32_t done, int32_t total, bool force);
  void SetMessage(int16_t stringList, int16_t index, const std::string& insert, bool pump);
  void SetMessageU(int16_t stringList, int16_t index, bool secondLine, bool pump, const std::u16string& insert1,
                   const std::u16string& insert2);

  TControlItemInfo* GetItemInfo(int16_t item) override;
  void DoItemHit(int16_t item, const QuorvaEvent& event) override;
  int16_t GetDocKind() override { return kProgressDocKind; }
  void DoCancel(bool& handled) override;
  void DoDefaultButton() override {}
  std::string ClassName() const override { return "TProgressDlg"; }

  int32_t fLastUpdateTick = 0;
  TControl* fProgressBar = nullptr;  // item 3's control, not owned
  bool fUserCancelled = false;
  bool fIndeterminate = false;

 protected:
  virtual uint32_t Now();
  virtual void SetBarValue(int32_t value);
  virtual void InvalidateModel();
};

// The same content as a sheet on a document's window.
class TProgressSheetDialog : public TModalSheetDialog {
 public:
  TProgressSheetDialog(TDocument* owner, int16_t messageIndex, bool layoutFlag, bool indeterminate);
  static TProgressSheetDialog* Create(TDocument* owner, int16_t messageIndex, bool layoutFlag, bool indeterminate);

  // Without force at most once every interval; a done value outside
  // 0..total leaves the bar alone.
  bool ShowProgressOK(int32_t done, int32_t total, bool force);
  // The bar never moves backwards except to 0.
  bool AdvanceProgressOK(int32_t done, int32_t total);
  void SetMessage(int16_t stringList, int16_t index, bool secondLine, bool redraw, const std::string& insert1,
                  const std::string& insert2);
  void SetMessageU(int16_t stringList, int16_t index, bool secondLine, bool redraw, const std::u16string& insert1,
                   const std::u16string& insert2);

  TControlItemInfo* GetItemInfo(int16_t item) override;
  void AdjustItemInfo(int16_t item, TControlItemInfo* info) override;
  void DoItemHit(int16_t item, const QuorvaEvent& event) override;
  bool DoMenuCommand(int16_t command) override;
  int16_t GetDocKind() override { return kProgressDocKind; }
  void DoDefaultButton() override {}
  std::string ClassName() const override { return "TProgressSheetDialog"; }

  int32_t fInterval = 60;
  int32_t fLastUpdateTick = 0;
  bool fUserCancelled = false;
  bool fIndeterminate = false;
  std::u16string fInitialText;

 protected:
  virtual uint32_t Now();
  virtual int32_t BarValue();
  virtual void SetBarValue(int32_t value);
  virtual void InvalidateModel();
  virtual void FlushRender();
  void Cancelled(int16_t item);
};

// Shows a progress window for a worker job and feeds it the job's progress;
// a finished job frees the manager and with it the window.
class TThreadManagerProgressBar : public TProtoThreadManager {
 public:
  TThreadManagerProgressBar() = default;
  ~TThreadManagerProgressBar() override;
  void ShowProgressWindow(int16_t messageIndex, TDocument* owner);
  void CheckProgress() override;
  void CloseProgressWindows();
  std::string ClassName() const override { return "TThreadManagerProgressBar"; }

  TProgressDlg* fProgressDialog = nullptr;
  TProgressSheetDialog* fProgressSheet = nullptr;

 protected:
  // Makers of the two windows (tests give their own).
  virtual TProgressDlg* MakeDialog(int16_t messageIndex);
  virtual TProgressSheetDialog* MakeSheet(TDocument* owner, int16_t messageIndex);
};

class TThreadData;
// Arms the main thread's polling of a manager every interval milliseconds
// (answers the timer's identifier); installed by the application layer.
extern intptr_t (*gProgressPollTimerHook)(TProtoThreadManager* manager, int32_t intervalMs);
// Starts a worker job under a progress manager: the manager and the job
// record are linked, a job that names a progress message (entry of list 400)
// shows its progress window at once (a sheet on the owner's window, or a free
// dialog without an owner), the manager is polled every interval, and the
// worker starts under the name. The manager frees itself when the job ends.
TThreadManagerProgressBar* StartThreadWithProgress(void (*proc)(TThreadData* data), int32_t intervalMs,
                                                   TThreadData* data, TDocument* owner, const std::string& name,
                                                   TThreadManagerProgressBar* manager = nullptr);
