#include "framework/records/tutorial_events.h"

#include "foundation/obj.h"
#include "foundation/setting_descriptors.h"
#include "foundation/settings_cache.h"
#include "framework/application/application.h"
#include "platform/windows/cursors.h"
#include "platform/windows/view.h"

std::atomic<TObj*> gRunningTutorial{nullptr};
std::atomic<TObj*> gTutorialRecording{nullptr};

namespace {

void Report(const std::string& verb, const std::string& detail, TObj* sender, TObj* extra, bool hasExtra,
            TQuorvaHybrid* model, int32_t value) {
  if (gRunningTutorial.load() == nullptr && gTutorialRecording.load() == nullptr) return;
  TEntryApplication* app = gApplication;
  if (app == nullptr) return;
  TQuorvaHybrid* modelVar = model;
  const TActionArgs args = {
      verb,
      detail,
      sender,
      hasExtra ? TActionArg(extra) : TActionArg(static_cast<void*>(nullptr)),
      static_cast<void*>(&modelVar),
      value,
      hasExtra,
  };
  app->HandleActionResponse(knCheckTutorialAction, args);
}

}  // namespace

void NotifyTutorial(const std::string& verb, const std::string& detail, TObj* sender, TQuorvaHybrid* model,
                    int32_t value) {
  Report(verb, detail, sender, nullptr, false, model, value);
}

void NotifyTutorialEx(const std::string& verb, const std::string& detail, TObj* sender, TObj* extra,
                      TQuorvaHybrid* model, int32_t value) {
  Report(verb, detail, sender, extra, true, model, value);
}

bool SameWindowOnly() {
  return GetBoolSetting(kSettingKeepSameHyperWorkspace) || gRunningTutorial.load() != nullptr;
}

void InitFrameworkEventRecord(QuorvaEvent& event) {
  InitEventRecord(event);
  event.clickCount = 1;
  event.textFlag = true;
  event.character = ' ';
}

void InitEventRecordWithModifiers(QuorvaEvent& event) {
  InitFrameworkEventRecord(event);
  event.control = IsControlKeyDown();
  event.windowsKey = IsWindowsKeyDown();
  event.shift = IsShiftKeyDown();
  event.alt = IsAltKeyDown();
}

void InitEventRecordWithMessage(int32_t message, bool flag, QuorvaEvent& event) {
  InitEventRecordWithModifiers(event);
  event.message = message;
  event.textFlag = flag;
}
