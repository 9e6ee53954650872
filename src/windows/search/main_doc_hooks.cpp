// What a search window asks of the running application: whether it is the
// front document, whether there is memory for a run, whether the program is
// quitting, and the offer of a literal search.

#include "foundation/program_entry.h"
#include "framework/application/application.h"
#include "framework/application/window_list.h"
#include "framework/services/alert_routing.h"
#include "modules/text/proto_version.h"
#include "windows/search/entry_routines.h"
#include "windows/search/main_doc.h"

namespace {

TApplication* Application() { return dynamic_cast<TApplication*>(gApplication); }

}  // namespace

void InstallMainDocHooks() {
  gMainDocHooks.isFrontDocument = [](TMainDoc* doc) {
    TApplication* app = Application();
    return app == nullptr || app->fWindows.GetFrontDocument() == doc;
  };
  gMainDocHooks.checkMemory = [](TMainDoc* doc, int32_t kilobytes) {
    TApplication* app = Application();
    return app == nullptr || CheckMemoryOK(app, doc->MainText(), kilobytes);
  };
  gMainDocHooks.shuttingDown = [] {
    TApplication* app = Application();
    return app != nullptr && app->IsTerminating();
  };
  gMainDocHooks.askLiteralSwitch = [](TMainDoc* doc) {
    const int16_t button =
        AskQuestionMac(kLiteralSwitchAlertList, kLiteralSwitchAlertIndex, kLiteralSwitchDetailIndex, "", "");
    if (button != 1) return;
    doc->fLiteralSettled = true;
    RetryAsSearchType3(doc, 1);
  };
}

void RemoveMainDocHooks() { gMainDocHooks = TMainDocHooks(); }
