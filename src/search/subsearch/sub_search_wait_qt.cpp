#include "search/subsearch/sub_search_wait_qt.h"

#include <QEventLoop>
#include <QPointer>
#include <QTimer>

#include "documents/dialog_kinds/progress_dialogs.h"
#include "platform/text/text_services.h"

namespace {

class TGuiSubSearchWait : public TSubSearchWaitUI {
 public:
  TGuiSubSearchWait() = default;
  explicit TGuiSubSearchWait(QObject* owner) : fOwner(owner), fGuarded(true) {}
  ~TGuiSubSearchWait() override { CloseProgress(); }
  bool OwnerClosed() override { return fGuarded && fOwner.isNull(); }
  uint32_t Ticks() override { return TickCount60(); }
  // The main thread keeps handling its events (and the dialog's Cancel)
  // instead of sleeping between polls.
  void PumpFor(uint32_t ticks) override {
    QEventLoop loop;
    QTimer::singleShot(static_cast<int>(ticks * 1000 / 60), &loop, &QEventLoop::quit);
    loop.exec();
  }
  void OpenProgress() override {
    if (fDialog == nullptr) fDialog = TProgressDlg::Create(kSubSearchProgressMessage, false);
  }
  bool ShowProgress(int32_t done) override {
    return fDialog == nullptr || fDialog->ShowProgressOK(done, 100, true);
  }
  void CloseProgress() override {
    if (fDialog != nullptr) fDialog->CloseDialog(false);
    fDialog = nullptr;
  }

 private:
  TProgressDlg* fDialog = nullptr;
  QPointer<QObject> fOwner;
  bool fGuarded = false;
};

}  // namespace

std::unique_ptr<TSubSearchWaitUI> NewGuiSubSearchWait() { return std::make_unique<TGuiSubSearchWait>(); }

std::unique_ptr<TSubSearchWaitUI> NewGuiSubSearchWait(QObject* owner) {
  return std::make_unique<TGuiSubSearchWait>(owner);
}
