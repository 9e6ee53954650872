#include "framework/target/command_dispatch.h"

#include "foundation/action_queue.h"
#include "foundation/setting_descriptors.h"
#include "foundation/settings_cache.h"
#include "framework/target/target_application.h"
#include "platform/data/dictionary.h"
#include "platform/menus/menus.h"
#include "platform/windows/view.h"

TCommandDispatchHooks gCommandDispatchHooks;
void (*gDarkModeSwitchProc)() = nullptr;

namespace {

void Choose(int32_t menuNumber, int32_t item) {
  if (TApplication* app = TheApplication()) app->DoMenuCommand(menuNumber, item);
}

// The last item of a menu at the moment of the click (0 when it has none).
int32_t LastItemOf(int32_t menuNumber) {
  TMenu* menu = GetMenuByNumber(menuNumber);
  return menu != nullptr ? menu->CountItems() : 0;
}

// Sets the command record and runs it as a command event.
void RunCommandRecord(int16_t group, int16_t code) {
  TApplication* app = TheApplication();
  if (app == nullptr) return;
  if (TTargetApplication* target = TheTargetApplication()) {
    target->fCommandGroup = group;
    target->fCommandCode = code;
  }
  QuorvaEvent event;
  InitEventRecord(event);
  app->DoCommandEvent(event);
}

void SendToApplication(EActionType kind) {
  if (TApplication* app = TheApplication()) app->HandleActionResponseNoArgs(kind);
}

void OpenTextBrowser() {
  TApplication* app = TheApplication();
  if (app == nullptr) return;
  auto* answer = reinterpret_cast<TDictionary*>(app->HandleActionResponseNoArgs(knHasAmplifySelection));
  bool exists = false;
  if (answer != nullptr && !GetDictionaryBooleanOK(answer, u"generic.exists BOOLEAN", exists)) {
    exists = false;
  }
  FreeDictionary(answer);
  if (exists) {
    RunCommandRecord(-4, 11);
  } else {
    app->NewTextBrowser();
  }
}

void ChooseSplit(uint16_t commandId) {
  const int32_t menuNumber = commandId / 100;
  const int32_t item = commandId % 100;
  if (menuNumber == kBarApplicationMenu) {
    if (item == 8) {
      if (gCommandDispatchHooks.selectModuleLocation != nullptr) gCommandDispatchHooks.selectModuleLocation();
      return;
    }
    Choose(kApplicationMenu, item);
    return;
  }
  Choose(menuNumber, item);
}

}  // namespace

void DispatchCommandId(uint16_t commandId) {
  switch (commandId) {
    case kCmdLibrary: Choose(135, 1); break;
    case kCmdDailyReading: Choose(255, 1); break;
    case kCmdHighlight: Choose(184, 1); break;
    case kCmdSearchAll:
    case kCmdWebBrowser: Choose(204, LastItemOf(204)); break;
    case kCmdCharacterPalette: Choose(135, 5); break;
    case kCmdInstantDetails: Choose(135, 3); break;
    case kCmdConstruct: SendToApplication(knSmartConstruct); break;
    case kCmdReadyLoad: Choose(128, 4); break;
    case kCmdUpdates: Choose(128, 5); break;
    case kCmdSync:
      if (TApplication* app = TheApplication()) {
        if (gActionQueue != nullptr) {
          gActionQueue->QueueAction(knToolbarSyncButton, {app});
        } else {
          app->HandleActionResponseNoArgs(knToolbarSyncButton);
        }
      }
      break;
    case kCmdTimeline: SendToApplication(knOpenAmplifyTimeline); break;
    case kCmdPreferences: Choose(130, 12); break;
    case kCmdWindowHelp: Choose(135, 18); break;
    case kCmdSlideShow: Choose(135, 15); break;
    case kCmdPrint: Choose(129, 24); break;
    case kCmdContext: RunCommandRecord(-4, 9); break;
    case kCmdParsing: Choose(209, 1); break;
    case kCmdDiagram: Choose(209, 2); break;
    case kCmdSpeech: Choose(209, 3); break;
    case kCmdWordChart: Choose(209, 4); break;
    case kCmdSearchSelection: Choose(134, 1); break;
    case kCmdStack: Choose(2983, 1); break;
    case kCmdInfoPane: SendToApplication(knToggleInfoPane); break;
    case kCmdTextBrowser: OpenTextBrowser(); break;
    case kCmdDarkMode:
      // Turned off (and saved) even when it already was.
      SetBoolSetting(kSettingMatchSystemDarkMode, false);
      if (gDarkModeSwitchProc != nullptr) gDarkModeSwitchProc();
      break;
    default: ChooseSplit(commandId); break;
  }
}

void MenuBarChoice(int32_t menuNumber, int32_t item) {
  if (menuNumber == kBarApplicationMenu) {
    switch (item) {
      case 1: item = 4; break;
      case 2: item = 5; break;
      case 3: item = 6; break;
      case 5: item = 7; break;
      case 6: item = 9; break;
      default: break;
    }
    menuNumber = kApplicationMenu;
  }
  if (menuNumber == kApplicationMenu && item == 8) {
    if (gCommandDispatchHooks.selectModuleLocation != nullptr) gCommandDispatchHooks.selectModuleLocation();
    return;
  }
  if (menuNumber == kApplicationMenu && item == 10) {
    if (gCommandDispatchHooks.installFontRevision != nullptr) gCommandDispatchHooks.installFontRevision();
    return;
  }
  Choose(menuNumber, item);
}
