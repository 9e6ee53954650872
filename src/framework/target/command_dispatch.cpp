#include "framework/target/command_dispatch.h"

#include "foundation/action_queue.h"
#include "foundation/setting_descriptors.h"
#include "foundation/settings_cache.h"
#include "framework/target/target_application.h"
#include "platform/data/dictionary.h"
#include "platform/menus/menu_items.h"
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

}  // namespace

bool CommandMenuChoice(uint16_t commandId, int32_t& menuNumber, int32_t& item) {
  auto pick = [&](int32_t m, int32_t i) {
    menuNumber = m;
    item = i;
    return true;
  };
  switch (commandId) {
    case kCmdLibrary: return pick(135, 1);
    case kCmdDailyReading: return pick(255, 1);
    case kCmdHighlight: return pick(184, 1);
    case kCmdSearchAll:
    case kCmdWebBrowser: return pick(204, LastItemOf(204));
    case kCmdCharacterPalette: return pick(135, 5);
    case kCmdInstantDetails: return pick(135, 3);
    case kCmdReadyLoad: return pick(128, 4);
    case kCmdUpdates: return pick(128, 5);
    case kCmdPreferences: return pick(130, 12);
    case kCmdWindowHelp: return pick(135, 18);
    case kCmdSlideShow: return pick(135, 15);
    case kCmdPrint: return pick(129, 24);
    case kCmdParsing: return pick(209, 1);
    case kCmdDiagram: return pick(209, 2);
    case kCmdSpeech: return pick(209, 3);
    case kCmdWordChart: return pick(209, 4);
    case kCmdSearchSelection: return pick(134, 1);
    case kCmdStack: return pick(2983, 1);
    case kCmdConstruct:
    case kCmdSync:
    case kCmdTimeline:
    case kCmdContext:
    case kCmdInfoPane:
    case kCmdTextBrowser:
    case kCmdDarkMode: return false;
    default: break;
  }
  const int32_t menu = commandId / 100;
  const int32_t split = commandId % 100;
  // Item 8 of the bar's application menu moves the support files.
  if (menu == kBarApplicationMenu) return split != 8 && pick(kApplicationMenu, split);
  return pick(menu, split);
}

void DispatchCommandId(uint16_t commandId) {
  switch (commandId) {
    case kCmdConstruct: SendToApplication(knSmartConstruct); return;
    case kCmdSync:
      if (TApplication* app = TheApplication()) {
        if (gActionQueue != nullptr) {
          gActionQueue->QueueAction(knToolbarSyncButton, {app});
        } else {
          app->HandleActionResponseNoArgs(knToolbarSyncButton);
        }
      }
      return;
    case kCmdTimeline: SendToApplication(knOpenAmplifyTimeline); return;
    case kCmdContext: RunCommandRecord(-4, 9); return;
    case kCmdInfoPane: SendToApplication(knToggleInfoPane); return;
    case kCmdTextBrowser: OpenTextBrowser(); return;
    case kCmdDarkMode:
      // Turned off (and saved) even when it already was.
      SetBoolSetting(kSettingMatchSystemDarkMode, false);
      if (gDarkModeSwitchProc != nullptr) gDarkModeSwitchProc();
      return;
    default: break;
  }
  int32_t menuNumber = 0;
  int32_t item = 0;
  if (CommandMenuChoice(commandId, menuNumber, item)) {
    Choose(menuNumber, item);
  } else if (gCommandDispatchHooks.selectModuleLocation != nullptr) {
    gCommandDispatchHooks.selectModuleLocation();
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
  // The Help menu's handler counts its items from 3 (the two numbers below
  // name its last items when they are enabled), so a position counts two more.
  if (menuNumber == kHelpMenuNumber) item += 2;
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
